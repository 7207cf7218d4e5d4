// Replaceable points of the scan engine: where its warning box goes, and which
// module the native entry points are looked up in. Tests use them so that no
// test blocks on a modal box and so that a failed binding can be provoked.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace scanseams {

using WarningBoxHook =
    std::function<int(const std::wstring& text, const std::wstring& caption, UINT type)>;

// Installs a replacement for the walker's warning box (empty = real boxes);
// returns the previous one. The hook runs on the worker thread.
WarningBoxHook SetWarningBoxHook(WarningBoxHook hook);

// Shows the walker's box without an owner window, or hands it to the hook.
int ShowWarningBox(const std::wstring& text, const std::wstring& caption, UINT type);

// The module that provides the native entry points; empty restores ntdll.dll.
// Returns the previous name.
std::wstring SetNativeModuleName(std::wstring name);
std::wstring NativeModuleName();

} // namespace scanseams
