#pragma once
// How the seeder hands dates and times to a bulk INSERT: as ISO text, which is the stored form on
// SQLite (by the column's declared type) and which PostgreSQL types from the DATE or TIME column
// it lands in. Minutes and day numbers of -1 stand for NULL.
#include <cstdint>

#include "platform/data/IsoDateText.h"
#include "platform/values/Variant.h"

namespace esd::suite {

inline Variant isoDate(std::int32_t dayNumber) {
    if (dayNumber < 0) {
        return Variant::Null;
    }
    return Variant(data::isoDateText(dayNumber));
}

inline Variant isoTime(std::int32_t minuteOfDay) {
    if (minuteOfDay < 0) {
        return Variant::Null;
    }
    return Variant(data::isoTimeText(minuteOfDay * 60));
}

inline Variant optionalInteger(std::int32_t value) {
    return value < 0 ? Variant(Variant::Null) : Variant(value);
}

}  // namespace esd::suite
