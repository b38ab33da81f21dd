/*
 * Writes statement values as text: each function converts its value, then formats it with a named
 * form or a fixed pattern through the platform's Vb formatting.
 */
#include "timecard/StatementText.h"

#include "platform/values/Vb.h"

namespace esd::statement {

std::string decimal(std::int32_t number) {
    return std::to_string(number);
}

std::string dayText(const Variant& day) {
    return vb::format(Variant(vb::toDate(day)), "Short Date");
}

std::string timeText(const Variant& time) {
    return vb::format(Variant(vb::toDate(time)), "Long Time");
}

// The fixed pattern keeps this text apart from the short date form.
std::string fixedDayText(DateTime day) {
    return vb::format(Variant(day), "mm/dd/yyyy");
}

}  // namespace esd::statement
