#pragma once
// Names under which the practice database stores what the services object reads: the users'
// rights (UsrRigTable.UsrRigNam) and the suite-wide switches (OfsTable, section SuiteSection).
// The seeder writes them and PracticeServices reads them; nothing is granted by the code itself.
namespace esd::suite {

// May choose clock-out reasons of every category (AllReasonsRight).
inline constexpr const char* RightAllReasons = "TIMECARD_ALL_REASONS";
// May delete time records, and may add them (clock in/out, insert): the host's
// RightToDeleteRow / RightToAddRow for the component.
inline constexpr const char* RightDeleteRow = "TIMECARD_DELETE_ROW";
inline constexpr const char* RightAddRow = "TIMECARD_ADD_ROW";

// Office settings of the suite itself; stored for office 0 (the whole practice) unless an office
// overrides them.
inline constexpr const char* SuiteSection = "SUITE_SETUP";
// "1": a printer is found by its name alone; "0": its port must match too.
inline constexpr const char* PrinterMatchNameOnlyKey = "PRINTER_MATCH_NAME_ONLY";
// "1": the KTS edition of the suite (help file KTS.CHM); "0": the other edition.
inline constexpr const char* SuiteEditionKey = "SUITE_EDITION_KTS";
// The ReaID the time clock stamps on an ordinary clock-out (a reason of type 11), so that
// reordering the reason list for display does not change it.
inline constexpr const char* ClockOutReasonKey = "TIME_CLOCK_OUT_REASON";

// The section and key prefixes of the office hours.
inline constexpr const char* OfficeSetupSection = "KTS_OFFICE_SETUP";
inline constexpr const char* OfficeStartKey = "OFFICE_START_TIME_";
inline constexpr const char* OfficeCloseKey = "OFFICE_CLOSE_TIME_";

}  // namespace esd::suite
