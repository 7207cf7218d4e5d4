// Replaceable points of the scan engine: where its warning box goes, which
// module the native entry points are looked up in, and who is told of every
// folder the walker opens. Tests use them so that no test blocks on a modal
// box, so that a failed binding can be provoked and so that a test can act at
// a precise folder of the walk.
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
// A real box is closed by the program, with the result IDABORT, as soon as
// hAbortEvent (if any) is found signalled; the signal is consumed then. A
// hook is not given the event.
int ShowWarningBox(const std::wstring& text, const std::wstring& caption, UINT type,
                   HANDLE hAbortEvent = nullptr);

// How often a real box looks at its abort event.
constexpr UINT kBoxAbortPollMs = 50;

// The module that provides the native entry points; empty restores ntdll.dll.
// Returns the previous name.
std::wstring SetNativeModuleName(std::wstring name);
std::wstring NativeModuleName();

// Called on the worker thread with the name of every folder the walker is
// about to open (the native path of the selected folder, the bare name of
// every folder below it). A plain function, read without a lock: the walk
// calls it for every folder. Returns the previous one; null = nobody.
using FolderOpenObserver = void (*)(const wchar_t* pszName);
FolderOpenObserver SetFolderOpenObserver(FolderOpenObserver pfnObserver);
void NotifyFolderOpen(const wchar_t* pszName);

} // namespace scanseams
