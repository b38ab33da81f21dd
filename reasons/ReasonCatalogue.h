#pragma once
// The reason catalogue: the reason type codes with their category captions, the fixed type lists,
// and every statement the component issues on ReaTable. The component only reads reasons, except
// for their display order, which the user changes in the reason window.
//
// A reason is one ReaTable row: ReaID (the key, stored in time records and as list item data),
// ReaDes (description), ReaTyp (type code), ReaCat ("InReason" marks a clock-in reason) and
// ReaDisSeq (display order within its type).
//
// The statements are literal texts, built piece by piece; numbers are written in plain decimal.
// A type list (ReaTypes) is spliced into its statement as given, so that the other parts of the
// suite see the text they expect; it is therefore accepted only when it holds nothing but digits,
// commas and blanks (or is "ALL"), and anything else is refused with error 5 before any statement
// is sent. Database errors are not trapped here: they reach the caller.
//
// Holds the services only by reference; the owner keeps them alive. User-interface thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace esd {

class GlobalServices;
class ReasonList;

namespace data {
class Recordset;
}

// Reason type codes (ReaTyp).
namespace reasontype {
inline constexpr std::int16_t EndOfDay = 255;
inline constexpr std::int16_t ClockOut = 11;
inline constexpr std::int16_t Vacation = 1;
inline constexpr std::int16_t Sick = 2;
inline constexpr std::int16_t Personal = 3;
inline constexpr std::int16_t Business = 4;
inline constexpr std::int16_t AdditionalPayroll = 21;

// Type lists travel as text: codes joined by commas, no blanks.
// Every clock-out category, the chooser's "ALL".
inline constexpr std::string_view AllClockOutList = "255,11,3,2,1,4";
// The grid's clock-out reason column.
inline constexpr std::string_view GridClockOutList = "1,2,3,4,11,255";
// Every clock-out category except End of Day, for a user without the right to all of them.
inline constexpr std::string_view RestrictedClockOutList = "11,3,2,1,4";
// The chooser's word for AllClockOutList; compared exactly, case-sensitive.
inline constexpr std::string_view All = "ALL";

// The category tab's caption with its keyboard accelerator ("&End of Day"); "" for a code
// without a caption.
std::string caption(std::int32_t code);
// "Reason Category = " + the caption without its first character; "" for a code without one.
std::string toolTip(std::int32_t code);
}  // namespace reasontype

class ReasonCatalogue {
public:
    // What counting the qualifying reasons of a type list gives: how many there are and the
    // first of them, the single candidate when there is only one (0 and "" when none).
    struct QualifyingReasons {
        std::int32_t count = 0;
        std::int32_t firstReaId = 0;
        std::string firstReaDes;
    };

    explicit ReasonCatalogue(GlobalServices& services);

    // Counts the reasons whose type is in reaTypes ("ALL", one code, or codes joined by commas,
    // inserted as given). Opened as a snapshot on the services' Database and closed at once.
    QualifyingReasons countQualifying(std::string_view reaTypes);

    // Clears list and fills it with the reasons of one type, in display order (ReaDisSeq, ties
    // by description): text = trimmed ReaDes, item data = ReaID. The first entry becomes the
    // selected one when there is any.
    void fillReasonList(std::int32_t typeCode, ReasonList& list);

    // Makes the order of reaIds the display order of those reasons (ReaDisSeq 1, 2, ...), in one
    // transaction on the services' Connection: on failure nothing is changed and the error
    // reaches the caller. The database engine is given idle time afterwards, so that the next
    // fill reads the new order.
    void saveDisplayOrder(const std::vector<std::int32_t>& reaIds);

    // The grid's reason lookups on the services' Connection (static cursor, read-only): every
    // column of ReaTable plus ReaDes again as "Reason". Clock-in reasons are those of category
    // "InReason", clock-out reasons those of GridClockOutList. The caller closes them.
    std::shared_ptr<data::Recordset> openInReasons();
    std::shared_ptr<data::Recordset> openOutReasons();

    // One reason by number, as a snapshot on the services' Database; empty when there is none.
    // The caller closes it.
    std::shared_ptr<data::Recordset> openReason(std::int32_t reaId);

private:
    std::shared_ptr<data::Recordset> openSnapshot(const std::string& sql);

    GlobalServices& m_services;
};

}  // namespace esd
