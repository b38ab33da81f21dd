/*
 * Derives a message box's buttons and its default answer from the classic codes. defaultAnswer
 * reads the list that answersOf returns, so both agree on button order.
 */
#include "platform/ui/MessageBoxCodes.h"

#include <array>

namespace esd::ui {

std::span<const int> answersOf(int buttons) {
    // Static storage, so the returned span stays valid for the whole program.
    static constexpr std::array okOnly{vbOK};
    static constexpr std::array okCancel{vbOK, vbCancel};
    static constexpr std::array abortRetryIgnore{vbAbort, vbRetry, vbIgnore};
    static constexpr std::array yesNoCancel{vbYes, vbNo, vbCancel};
    static constexpr std::array yesNo{vbYes, vbNo};
    static constexpr std::array retryCancel{vbRetry, vbCancel};
    switch (buttons) {
    case vbOKOnly: return okOnly;
    case vbOKCancel: return okCancel;
    case vbAbortRetryIgnore: return abortRetryIgnore;
    case vbYesNoCancel: return yesNoCancel;
    case vbYesNo: return yesNo;
    case vbRetryCancel: return retryCancel;
    default: return {};
    }
}

int defaultAnswer(int buttons, int defaultButton) {
    const auto answers = answersOf(buttons);
    // An unknown set falls back to OK.
    if (answers.empty()) {
        return vbOK;
    }
    // 0, 256 and 512 give positions 0, 1 and 2. vbYesNo with vbDefaultButton3 gives position 2,
    // beyond the two answers, so the answer is vbYes.
    const auto position = static_cast<std::size_t>(defaultButton / vbDefaultButton2);
    return position < answers.size() ? answers[position] : answers.front();
}

}  // namespace esd::ui
