#pragma once
// How a failing Col accessor reports: error number -2147211505 (the object-error base plus 9999),
// the accessor's source text, and the description of the failure that was pending. The component
// keeps no message resources, so the resource text for 9999 never applies; a failure without a
// description reads "An unknown error has occurred!".
//
// Internal to the column model; a separate header so that the translation can be exercised with
// injected failures, which the plain accessors cannot produce on demand.
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/values/Error.h"

namespace esd::columns {

inline constexpr std::int32_t ColErrorNumber = errc::ObjectErrorBase + 9999;

// The error reported for `pending` (any exception, or none) raised inside the accessor `source`.
Error colMemberError(const char* source, std::exception_ptr pending);

// Runs an accessor body; whatever it throws leaves as the Col error of `source`.
template <class Body>
auto guardColMember(const char* source, Body&& body) -> decltype(body()) {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        throw colMemberError(source, std::current_exception());
    }
}

}  // namespace esd::columns
