// Whether Ctrl, Shift or Alt is held: the lists' own keys (Backspace, Enter,
// the menu key) act only when pressed alone.
#pragma once
#include <windows.h>

inline bool AnyModifierKeyDown()
{
    return ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_MENU) < 0;
}
