#pragma once
// Choosing a clock-out reason: the one entry point for every caller that needs a reason picked
// from the tabbed reason window (ZAD_Reason_List.h).
//
// ReaTypes is "ALL", one reason type code, or codes joined by commas. When AlwaysShow is false and
// fewer than two reasons of those types exist, the answer comes without a window: the one
// reason, or none. Otherwise the window opens on the tab PreselectTag names ("" = Clock Out),
// shows Prompt, and offers Cancel when CancelVisible.
//
// Returns the chosen ReaID, 0 when none was chosen; ReaDes receives its description ("" when
// none; whatever it held is discarded). Errors of the database and of the host services reach
// the caller; without host services held by IGlobalHelper the call fails with error 91.
// User-interface thread only; the window is modal and gone when the call returns.
#include <QString>
#include <cstdint>

namespace esd {

std::int32_t ChooseReason(const QString& ReaTypes, QString& ReaDes, const QString& Prompt,
                          bool CancelVisible, const QString& PreselectTag, bool AlwaysShow);

}  // namespace esd
