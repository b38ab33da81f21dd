#pragma once
// The one way to let a step fail without stopping the operation around it.
//
// Some steps are best effort: a requery whose result nobody waits for, moving the grid back to
// where it was, a statement in a walk that must go on when one row refuses. Such a step runs
// inside droppingErrors<Kind>: a failure of that kind is dropped and logged under the category
// "esd.dropped" (debug level; QT_LOGGING_RULES="esd.dropped.debug=true" shows them), every other
// exception still reaches the caller. Kind is never wider than esd::Error: a programming error
// (std::logic_error), an exhausted allocator and the like are never dropped.
//
// Not for the user-action boundary (guardUserAction reports every failure) and not for closing a
// recordset (data::Recordset::closeNoThrow).
#include <QLoggingCategory>
#include <type_traits>
#include <utility>

#include "platform/data/DataError.h"

namespace esd::ui {

Q_DECLARE_LOGGING_CATEGORY(droppedErrors)

// Logs that `step` failed with `error` and the failure was dropped. Never throws.
void logDroppedError(const char* step, const esd::Error& error) noexcept;

// Runs step; true when it ended normally, false when it failed with Kind (logged and dropped).
template <class Kind = data::DataError, class Step>
bool droppingErrors(const char* step, Step&& body) {
    static_assert(std::is_base_of_v<esd::Error, Kind>,
                  "only the component's own runtime errors may be dropped");
    try {
        std::forward<Step>(body)();
        return true;
    } catch (const Kind& error) {
        logDroppedError(step, error);
        return false;
    }
}

}  // namespace esd::ui
