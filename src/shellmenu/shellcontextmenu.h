// The shell's own context menu of a file-system path, shown at a point of an
// owner window, with the chosen command carried out. User-interface thread
// only; COM must be initialised on it.
#pragma once
#include <windows.h>
#include <shtypes.h>

#include <string>

#include "base/hook.h"

// Shows the menu at (x, y) in hOwner's client coordinates. TRUE only when a
// command was chosen and the shell carried it out; every failure of the shell
// calls ends quietly with FALSE. pVerb, when given, receives the chosen
// command's canonical verb ("open", "delete", ...), also when carrying it out
// failed part of the way; it is empty when nothing was chosen or the shell
// names no verb for the command.
BOOL ShowShellContextMenu(HWND hOwner, const std::wstring& strPath, int x, int y,
                          std::wstring* pVerb = nullptr);

// TRUE for the verbs whose command may add, remove or move what lies in or
// under the item (delete, rename, cut, paste, link); compared case-insensitively.
BOOL VerbMayChangeDisk(const std::wstring& verb);

// How the filled menu is tracked: returns the chosen command id, 0 for none.
// The default runs TrackPopupMenu (TPM_RETURNCMD | TPM_RIGHTBUTTON), which is
// modal; tests install one that looks at the menu and returns at once.
// strPath is the full path the menu stands for.
using ContextMenuTrackerFn = UINT(HMENU hMenu, HWND hOwner, POINT ptScreen, const std::wstring& strPath);
CHook<ContextMenuTrackerFn>& ContextMenuTrackerHook();

// Item identifier lists: a run of items, each starting with its size in bytes
// as an unsigned 16-bit number, ended by a size of 0.
// The number of items before the terminator; 0 for null.
UINT CountIdListItems(LPCITEMIDLIST pidl);
// The item at index (0-based) of a list that has more than index items.
LPCITEMIDLIST GetIdListItem(LPCITEMIDLIST pidl, UINT nIndex);
