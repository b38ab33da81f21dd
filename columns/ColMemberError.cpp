/*
 * Turns whatever was pending inside a Col accessor into the Col error. The description comes from
 * an esd::Error or a std::exception, with fixed text for anything else.
 */
#include "columns/ColMemberError.h"

#include <string>

namespace esd::columns {

namespace {
constexpr const char* UnknownErrorText = "An unknown error has occurred!";
}

Error colMemberError(const char* source, std::exception_ptr pending) {
    std::string description;
    try {
        // A null pending throws nothing here, so the description stays empty and falls back.
        if (pending) {
            std::rethrow_exception(pending);
        }
    } catch (const Error& error) {
        description = error.description();
    } catch (const std::exception& error) {
        description = error.what();
    } catch (...) {
        // A failure that carries no text: the fallback below describes it.
    }
    // This also covers an exception whose own text is empty.
    if (description.empty()) {
        description = UnknownErrorText;
    }
    return Error(ColErrorNumber, source, std::move(description));
}

}  // namespace esd::columns
