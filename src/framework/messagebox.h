// The framework's message box: the application's name as caption, the main
// window as owner when called on its thread. Tests install a hook so that no
// test ever blocks on a modal box.
#pragma once
#include <windows.h>

#include <string>

#include "base/hook.h"

int AfxMessageBox(const std::wstring& text, UINT nType = MB_OK);

// What shows the box (by default MessageBoxW); it may run on any thread.
using MessageBoxFn = int(HWND hOwner, const std::wstring& text, const std::wstring& caption,
                         UINT nType);
CHook<MessageBoxFn>& MessageBoxHook();
