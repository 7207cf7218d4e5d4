// Where the list is exported to: the common save dialog behind a seam, and
// the file name it suggests.
#pragma once
#include <windows.h>

#include <string>

#include "base/hook.h"

// Asks where to save the list; TRUE with the chosen full path. The default
// shows the common save dialog (modal, asking before it replaces a file);
// tests install one that answers at once.
using SaveListDialogFn = BOOL(HWND hOwner, const std::wstring& strSuggestedName, std::wstring& strPath);
CHook<SaveListDialogFn>& SaveListDialogHook();
// The same for a scan file (File > Save scan): "*.json" offered.
CHook<SaveListDialogFn>& SaveScanDialogHook();

// The name offered for the list of a folder: its own name with ".csv"
// ("C:\Users\" gives "Users.csv", "D:\" gives "D.csv"); "Tallvane.csv" when
// the path gives none. Characters no file name may hold become "_".
std::wstring SuggestedListName(const std::wstring& strFolder);
// The same name with another extension (".json").
std::wstring SuggestedFileName(const std::wstring& strFolder, const std::wstring& extension);
