#pragma once
// The demo's date pickers hold QDates; the control takes day-count dates.
#include <QDate>

#include "platform/values/DateTime.h"

namespace esd::demo {

inline QDate toQDate(DateTime day) {
    return QDate(day.year(), day.month(), day.day());
}
inline DateTime toDateTime(QDate day) {
    return DateTime::fromDate(day.year(), day.month(), day.day());
}

}  // namespace esd::demo
