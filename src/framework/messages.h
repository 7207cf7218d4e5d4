// The framework's own message numbers. Never renumber one: the numbers are
// part of the contract between windows. The program's messages are in
// base/tvmessages.h.
#pragma once
#include <windows.h>

// Shows a text in the status bar's message pane (lParam = the text).
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Sent while idle so that bars can enable and check their command items.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

// Asks a command target's map for the update handler of one command id:
// wParam = the id, lParam = the CCmdUI. Never posted; only routed.
constexpr UINT WM_TV_UPDATECMDUI = WM_APP + 0x100;

// Asks a command target's map whether it carries out command wParam (answers
// TRUE without running the handler). Never posted; only routed.
constexpr UINT WM_TV_HASCOMMAND = WM_APP + 0x101;

// Control notifications reflected back to the control's own wrapper arrive as
// WM_TV_REFLECT_BASE + the original message number.
constexpr UINT WM_TV_REFLECT_BASE = 0x2000; // WM_USER + 0x1C00
