#pragma once
// When a person counts as clocked in on a day, as the practice's time records say it: the person
// has an open ordinary record of that day (its TimInDat), at any office location, whatever its
// TimRecSeq. Ordinary: TimTyp Null or 0. Open: the clock-out date or the clock-out time is not a
// valid date (Null included).
//
// One rule for the time clock, which writes clock-ins and clock-outs by it, and for the time
// record store, whose answer the control shows ("Clock in" or "Clock out") and checks after
// clocking: were they to judge differently, the control would offer an action the clock refuses.
// Header-only so that the component can use it without linking the suite library.
#include <cstdint>

#include "platform/values/Variant.h"
#include "platform/values/Vb.h"

namespace esd::suite::open_record {

// The condition on TimTable that keeps ordinary records, in the desktop-database dialect.
inline constexpr const char* OrdinaryCondition = "((TimTyp is null) or TimTyp=0)";

inline bool isOrdinary(const Variant& type) {
    return type.isNull() || vb::equals(type, Variant(std::int32_t{0})) == true;
}

// Whether a record of the person's day, given its TimTyp, TimOutDat and TimOutTim, makes the
// person clocked in.
inline bool isOpen(const Variant& type, const Variant& outDate, const Variant& outTime) {
    return isOrdinary(type) && (!vb::isDate(outDate) || !vb::isDate(outTime));
}

}  // namespace esd::suite::open_record
