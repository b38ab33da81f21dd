/*
 * Translates Qt key and mouse input into the classic codes and shift mask. pressesCellButton and
 * opensContextMenu then test the code and mask that virtualKeyCode and shiftMask produce for the
 * same event against exact shortcut combinations.
 */
#include "platform/grid/VirtualKeys.h"

namespace esd::grid {

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Qt gives a keypad key the same key value as its main-keyboard twin and sets this flag, so
    // the flag alone picks the code for digits and operators.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // Qt's digit keys are consecutive: Key_7 gives 96 + 7 = 103 on the keypad and 48 + 7 = 55
        // otherwise.
        return (keypad ? vbKeyNumpad0 : vbKey0) + (qtKey - Qt::Key_0);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        // Qt reports a letter key with the same value with or without Shift, so Key_C gives 65 + 2
        // = 67 either way.
        return 65 + (qtKey - Qt::Key_A);  // letters are their upper-case code
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        // Key_F4 gives 112 + 3 = 115 and Key_F10 gives 121, equal to vbKeyF4 and vbKeyF10.
        return 112 + (qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Qt sends Backtab for Shift+Tab; Shift then appears only in the shift mask.
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Menu: return vbKeyApps;
    // Without the keypad flag the asterisk has no code here and gives 0.
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

// Only Shift, Ctrl and Alt count; Ctrl+Shift gives 2 | 1 = 3.
int shiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        mask |= vbShiftMask;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        mask |= vbCtrlMask;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        mask |= vbAltMask;
    }
    return mask;
}

bool pressesCellButton(int keyCode, int shift) {
    // The mask must match exactly: Shift+F4 or Ctrl+Alt+Down do not press the button.
    return (keyCode == vbKeyF4 && shift == 0) || (keyCode == vbKeyDown && shift == vbAltMask);
}

bool opensContextMenu(int keyCode, int shift) {
    return (keyCode == vbKeyApps && shift == 0) || (keyCode == vbKeyF10 && shift == vbShiftMask);
}

// Takes one button; any button other than these three gives 0.
int mouseButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

}  // namespace esd::grid
