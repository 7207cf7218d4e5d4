// The program's own window messages, and the notifications its panes send to
// the frame that holds them, in one place. Never renumber one: the numbers are
// the contract between the threads and windows that use them. A new message
// takes the next free WM_USER number, a new notification the next PN_ code.
#pragma once
#include <windows.h>

// --- Private messages --------------------------------------------------------------------

// Sent by the scan worker to its job's frame window when a scan ends in any way;
// wParam: folders that could not be read, lParam: names beginning with a
// period that were left out.
constexpr UINT WM_SCANFINISHED = WM_USER + 1;
// Posted by the scan worker to the results view when rows wait in its queue.
constexpr UINT WM_SCANROWS = WM_USER + 2;
// Posted by the main frame to itself: open the path it holds, now that the
// window shows.
constexpr UINT WM_OPENPATHLATER = WM_USER + 3;
// Posted by a scan file's reader (CScanFileJob) to the main frame when the
// read has ended in any way; wParam names the read.
constexpr UINT WM_SCANFILEREAD = WM_USER + 4;

// --- Pane notifications (WM_NOTIFY sent to the frame that holds the pane) -----------------
//
// The panes never reach each other: each tells its frame what happened, and
// the frame's message map passes it on. Code n is PN_FIRST - n, a range no
// common control uses.
constexpr UINT PN_FIRST = 0U - 3000U;
// The folder tree view: the user (or an opened path) chose a folder. NMFOLDERCHOSEN.
constexpr UINT PN_FOLDERCHOSEN = PN_FIRST - 0;
// The results view: a scan started or ended. NMSCANSTATE.
constexpr UINT PN_SCANSTATE = PN_FIRST - 1;
// The results view: the user asks to open a sub-folder of the folder shown. NMFOLDERCHOSEN.
constexpr UINT PN_OPENFOLDER = PN_FIRST - 2;
// The results view: the user asks to open the parent of the folder shown. NMHDR.
constexpr UINT PN_OPENPARENT = PN_FIRST - 3;
// Either pane: a shell command that may add, remove or move files was carried
// out on the folder pszPath. NMFOLDERCHOSEN.
constexpr UINT PN_FOLDERCHANGED = PN_FIRST - 4;
// The results view: a text for the status bar while the pointer is on the
// treemap; pszText null when it left, and the status bar says again what it
// said before. NMSTATUSTEXT.
constexpr UINT PN_STATUSTEXT = PN_FIRST - 5;

struct NMFOLDERCHOSEN {
    NMHDR hdr;
    const wchar_t* pszPath; // the folder's full path (from the tree: ending in a backslash)
};

struct NMSTATUSTEXT {
    NMHDR hdr;
    const wchar_t* pszText;
};

struct NMSCANSTATE {
    NMHDR hdr;
    BOOL bScanning;         // TRUE: the scan of pszPath started; FALSE: the scan ended
    const wchar_t* pszPath; // null when the scan ended
    int nUnitShift;         // the unit of the scan's rows (10, 20, 30); 0 when it ended
};
