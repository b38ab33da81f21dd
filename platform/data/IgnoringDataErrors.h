#pragma once
// The one place where a step may fail without stopping the operation around it.
//
// Some multi-step operations (the walk that deletes a day's later records, the
// row loop of a deletion) must go on when one statement fails: a statement that fails leaves its
// rows in place and the next step still runs, so the user keeps as much of the intended change as
// the database allowed. Only failures of the database layer are swallowed; anything else (a
// programming error, an exhausted allocator) still reaches the caller.
#include "platform/data/DataError.h"

namespace esd::data {

// Runs step; returns false when it failed with a database-layer error, true otherwise.
template <typename Step>
bool ignoringDataErrors(Step&& step) {
    try {
        step();
        return true;
    } catch (const DataError&) {
        return false;
    }
}

}  // namespace esd::data
