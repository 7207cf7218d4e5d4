// Which scan file File > Open scan opens: the common open dialog behind a
// seam, so that tests can answer it at once.
#pragma once
#include <windows.h>

#include <string>

#include "base/hook.h"

// TRUE with the chosen file's full path; "*.json" offered first.
using OpenScanDialogFn = BOOL(HWND hOwner, std::wstring& strPath);
CHook<OpenScanDialogFn>& OpenScanDialogHook();
