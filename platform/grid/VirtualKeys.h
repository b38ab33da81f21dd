#pragma once
// Qt keys to the classic virtual-key codes the component's handlers compare with (digits 48-57,
// keypad digits 96-105, Delete 46, arrows 37-40, ...), and Qt modifiers to the classic shift mask
// (1 Shift, 2 Ctrl, 4 Alt). The one place where this mapping lives.
#include <Qt>

namespace esd::grid {

inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKey0 = 48;
inline constexpr int vbKeyNumpad0 = 96;
inline constexpr int vbKeyF4 = 115;
inline constexpr int vbKeyF10 = 121;
// The context-menu (application) key.
inline constexpr int vbKeyApps = 93;

// The classic shift mask's bits.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// 0 when the key has no classic code.
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int shiftMask(Qt::KeyboardModifiers modifiers);
// The keys that press a cell's button (F4, Alt+Down) and that open a context menu (the menu key,
// Shift+F10), in classic codes and shift mask.
bool pressesCellButton(int keyCode, int shift);
bool opensContextMenu(int keyCode, int shift);
// Classic button code of a Qt mouse button (1 left, 2 right, 4 middle, 0 other).
int mouseButtonCode(Qt::MouseButton button);

}  // namespace esd::grid
