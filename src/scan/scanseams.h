// Replaceable points of the scan engine: where its boxes go, which module the
// native entry points are looked up in, and who is told of every folder the
// walker opens. The program routes its failure box to its own box; tests use
// them so that no test blocks on a modal box, so that a failed binding can be
// provoked and so that a test can act at a precise folder of the walk. Every
// hook here is called on the worker thread.
#pragma once
#include <windows.h>

#include <string>

#include "base/hook.h"

namespace scanseams {

// The walker's warning box. With nothing installed the walker shows a real box.
using WarningBoxFn = int(const std::wstring& text, const std::wstring& caption, UINT type);
CHook<WarningBoxFn>& WarningBoxHook();

// Shows the walker's box without an owner window, or hands it to the hook.
// A real box is closed by the program, with the result IDABORT, as soon as
// hAbortEvent (if any) is found signalled; the signal is consumed then. A
// hook is not given the event.
int ShowWarningBox(const std::wstring& text, const std::wstring& caption, UINT type,
                   HANDLE hAbortEvent = nullptr);

// How often a real box looks at its abort event.
constexpr UINT kBoxAbortPollMs = 50;

// The box that says a scan failed as a whole. By default an owner-less box
// without a caption of its own; the program routes it to its framework's box.
using FailureBoxFn = int(const std::wstring& text, UINT type);
CHook<FailureBoxFn>& FailureBoxHook();

// The module that provides the native entry points: what the hook answers,
// ntdll.dll when that is empty or nothing is installed.
CHook<std::wstring()>& NativeModuleHook();
std::wstring NativeModuleName();

// Told the name of every folder the walker is about to open (the native path
// of the selected folder, the bare name of every folder below it).
using FolderOpenFn = void(const wchar_t* pszName);
CHook<FolderOpenFn>& FolderOpenHook();
void NotifyFolderOpen(const wchar_t* pszName);

} // namespace scanseams
