#pragma once
// The data kind of a grid column. The values follow the field data types of the desktop database
// engine, so hosts that copy a field's type into a descriptor get the right kind; the two reason
// kinds reuse the values of "char" and "numeric": a column of 18 is always the in-reason column
// and one of 19 the out-reason column (there is no separate char or numeric behaviour). Values 13
// and 14 are not used.
#include <cstdint>

namespace esd {

enum ColTyp : std::int32_t {
    ctBoolean = 1,
    ctByte = 2,
    ctInteger = 3,
    ctLong = 4,
    ctCurrency = 5,
    ctSingle = 6,
    ctDouble = 7,
    ctDate = 8,
    ctBinary = 9,
    ctText = 10,
    ctLongBinary = 11,
    ctMemo = 12,
    ctGuid = 15,
    ctBigInt = 16,
    ctVarBinary = 17,
    ctchar = 18,
    ctInReason = 18,
    ctNumeric = 19,
    ctOutReason = 19,
    ctDecimal = 20,
    ctFloat = 21,
    ctTime = 22,
    ctTimeStamp = 23,
};

}  // namespace esd
