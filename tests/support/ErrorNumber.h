#pragma once
// The number an esd::Error carries, or 0 when the call did not fail; any other exception fails
// the test that made the call.
#include <cstdint>
#include <utility>

#include "platform/values/Error.h"

namespace esd::test {

template <class Call>
std::int32_t errorNumberOf(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const Error& error) {
        return error.number();
    }
    return 0;
}

}  // namespace esd::test
