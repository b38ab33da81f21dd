#pragma once
// The two pattern languages of Format, used by vb::format once it knows what kind of value and
// pattern it has. Internal to the values layer.
#include <string>
#include <string_view>

#include "platform/values/DateTime.h"

namespace esd::vb::detail {

// True when the pattern holds a date or time placeholder (d, m, y, h, n, s, w, q, c, t or an
// AM/PM designator) outside quotes and escapes.
bool isDatePattern(std::string_view pattern);

// A user-defined date/time pattern: "mm/dd/yyyy", "hh:nn am/pm", "h:mm:ss AM/PM", ...
std::string formatDatePattern(DateTime value, std::string_view pattern);

// A user-defined number pattern: "0", "0.00", "#,##0.00", "0%", with up to three sections
// (positive;negative;zero).
std::string formatNumberPattern(double value, std::string_view pattern);

}  // namespace esd::vb::detail
