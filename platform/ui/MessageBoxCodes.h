#pragma once
// The classic message-box style and answer codes. Callers combine one button set, one icon and one
// default-button code exactly as the classic MsgBox style argument did; ModalSeam::messageBox takes
// the three parts separately so that a test log can compare each of them on its own.
#include <span>

namespace esd::ui {

// Button sets.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;

// Icons (0 = none).
inline constexpr int vbNoIcon = 0;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;

// Default button: the first, second or third button of the set.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The answers a button set offers, in the order its buttons stand (empty for an unknown set).
// The answer of default button k (vbDefaultButton1..3) is entry k of this list.
std::span<const int> answersOf(int buttons);

// The answer the default button gives (what Enter does); the first button when the default code
// names a button the set does not have.
int defaultAnswer(int buttons, int defaultButton);

}  // namespace esd::ui
