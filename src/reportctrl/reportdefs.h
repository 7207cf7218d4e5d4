// Records, flags and notification codes of the report list (CReportCtrl) that
// its callers and its parent see.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <stdexcept>

// --- Column record ----------------------------------------------------------------------

// Bits of REPORTCOLUMN::nFormat above the header format word.
constexpr UINT RCCF_HEADERFLAGS_MASK = 0x00FF0000; // handed to HEADERITEMINFO::nFlags
constexpr UINT RCCF_FIXEDWIDTH = 0x00040000;       // no automatic width on divider double-click
constexpr UINT RCCF_SORTTIP = 0x00080000;          // header tip "Sort by: %ls"
constexpr UINT RCCF_IMAGESPACE = 0x01000000;       // cells reserve image space
constexpr UINT RCCF_CHECKSPACE = 0x02000000;       // cells reserve check-box space
constexpr UINT RCCF_NOFOCUS = 0x04000000;          // cells never take the focus

struct REPORTCOLUMN {
    UINT nFormat = 0;      // low word: HDF_ format (nFormat & 3 aligns the cells)
    // Widths in 96-DPI units; the list scales them to its window's DPI.
    int nWidth = -1;       // negative: the control's default column width
    int nMinWidth = 0;
    int nMaxWidth = 0;     // 0 or less: no limit
    int iImage = 0;        // used only with HDF_IMAGE
    LPCWSTR pszText = nullptr; // caption; null = empty
};

// --- Item access record -----------------------------------------------------------------

constexpr UINT RCIF_TEXT = 0x001;
constexpr UINT RCIF_TEXTCOLOR = 0x002;
constexpr UINT RCIF_IMAGE = 0x004;
constexpr UINT RCIF_CHECK = 0x008;
constexpr UINT RCIF_BKCOLOR = 0x010;
constexpr UINT RCIF_EXTRAHEIGHT = 0x020;
constexpr UINT RCIF_STATE = 0x040;
constexpr UINT RCIF_PARAM = 0x080;
constexpr UINT RCIF_INDENT = 0x100;
constexpr UINT RCIF_OVERLAY = 0x200;
constexpr UINT RCIF_VALUE = 0x400;

constexpr UINT RCIS_FOCUSED = 0x01;
constexpr UINT RCIS_SELECTED = 0x02;
constexpr UINT RCIS_BOLD = 0x04;
constexpr UINT RCIS_READONLY = 0x08;
constexpr UINT RCIS_OWNERDRAW = 0x10;
// Bits that SetItem never changes: focus and selection belong to SetSelection,
// 0x20 and 0x40 are reserved.
constexpr UINT RCIS_KEPTBYSETITEM = RCIS_FOCUSED | RCIS_SELECTED | 0x20 | 0x40;

constexpr UINT RC_NOVALUE = 0xFFFFFFFF;

// Row kinds that a caller may keep in an item's lParam. Only items of the bar
// kind get a proportion bar; the summary kinds stay at the bottom after a sort
// (the separator second-last, the total last), whatever their texts.
constexpr LPARAM RC_ROWKIND_BAR = 240;
constexpr LPARAM RC_ROWKIND_SEPARATOR = 241;
constexpr LPARAM RC_ROWKIND_TOTAL = 242;
// The texts that mark the summary rows in lists whose items carry no kind.
constexpr wchar_t RC_TOTAL_TEXT[] = L"Total";
constexpr wchar_t RC_SEPARATOR_TEXT[] = L"\u00AD\u00AD\u00AD";
// Longest cell text kept; longer texts are cut.
constexpr int RC_MAXTEXT = 255;

struct REPORTITEM {
    UINT nMask = 0;
    int iItem = 0;
    int iSubItem = 0;
    LPWSTR pszText = nullptr; // get: buffer of cchTextMax characters; set: text, null = none
    int cchTextMax = 0;
    int iTextColor = -1;
    int iImage = -1;
    int iCheck = -1;
    int iBkColor = -1;
    int nExtraHeight = 0;
    int nIndent = -1;
    UINT nState = 0;
    LPARAM lParam = 0;
    int iOverlay = -1;
    UINT nValue = RC_NOVALUE;
};

// --- Find record ------------------------------------------------------------------------

constexpr UINT RCFI_TEXT = 0x001;
constexpr UINT RCFI_PARTIAL = 0x002;
constexpr UINT RCFI_IMAGE = 0x004;
constexpr UINT RCFI_CHECK = 0x008;
constexpr UINT RCFI_PARAM = 0x010;
constexpr UINT RCFI_WRAP = 0x100;
constexpr UINT RCFI_BACKWARD = 0x200;

struct REPORTFINDINFO {
    UINT nFlags = 0;
    LPCWSTR pszText = nullptr;
    int iImage = -1;
    int iCheck = -1;
    LPARAM lParam = 0;
};

// --- Hit testing and rectangles ---------------------------------------------------------

constexpr UINT RCHT_NOWHERE = 0x001;
constexpr UINT RCHT_ONIMAGE = 0x002;
constexpr UINT RCHT_ONCHECK = 0x004;
constexpr UINT RCHT_ONLABEL = 0x008;
constexpr UINT RCHT_ONEXTRA = 0x010;
constexpr UINT RCHT_ABOVE = 0x100;
constexpr UINT RCHT_BELOW = 0x200;
constexpr UINT RCHT_TORIGHT = 0x400;
constexpr UINT RCHT_TOLEFT = 0x800;

struct REPORTHITTEST {
    POINT pt{};
    UINT nFlags = 0;
    void* pReserved = nullptr;
    int iItem = -2;
    int iSubItem = -1;
    int iRow = -2;
    int iPos = -1;
    RECT rcCell{};
};

constexpr int RCIR_BOUNDS = 0;
constexpr int RCIR_IMAGE = 1;
constexpr int RCIR_CHECK = 2;
constexpr int RCIR_LABEL = 3;
constexpr int RCIR_ROWLABEL = 4;

// --- Control styles (low word of the window style) --------------------------------------

constexpr DWORD RCS_SINGLESEL = 0x0001;
constexpr DWORD RCS_CELLFOCUS = 0x1000;
constexpr DWORD RCS_CELLTIPS = 0x2000;

// --- Notifications (WM_NOTIFY to the parent) --------------------------------------------

// Code n is RCN_FIRST - n; bit n of the control's notify mask enables it.
constexpr UINT RCN_FIRST = 0U - 2048U;
constexpr UINT RCN_DRAWEXTRA = RCN_FIRST - 0;
constexpr UINT RCN_CLICK = RCN_FIRST - 1;
constexpr UINT RCN_DBLCLICK = RCN_FIRST - 2;
constexpr UINT RCN_ITEMCHANGING = RCN_FIRST - 3;
constexpr UINT RCN_ITEMCHANGED = RCN_FIRST - 4;
constexpr UINT RCN_COLUMNCLICK = RCN_FIRST - 5;
constexpr UINT RCN_COLUMNCHANGED = RCN_FIRST - 6;
constexpr UINT RCN_DELETEITEM = RCN_FIRST - 7;
constexpr UINT RCN_BEGINEDIT = RCN_FIRST - 9;
constexpr UINT RCN_ENDEDIT = RCN_FIRST - 10;
constexpr UINT RCN_KEYDOWN = RCN_FIRST - 11;
constexpr UINT RCN_DIVIDERDBLCLICK = RCN_FIRST - 12;
constexpr UINT RCN_RCLICK = RCN_FIRST - 13;
constexpr UINT RCN_EDITBUTTON = RCN_FIRST - 14;
constexpr UINT RCN_DRAWSUBITEM = RCN_FIRST - 15;
constexpr UINT RCN_HEADERRCLICK = RCN_FIRST - 18;

struct NMREPORT {
    NMHDR hdr{};
    UINT nKeys = 0;   // mouse: MK_ flags; RCN_KEYDOWN: virtual key
    POINT pt{};       // mouse: client point
    UINT nFlags = 0;  // mouse: RCHT_ flags; RCN_KEYDOWN: high word of the key's lParam
    UINT nReserved = 0;
    int iItem = -2;
    int iSubItem = -1;
    UINT nState = 0;
    LPARAM lParam = 0;
};

// RCN_DRAWSUBITEM: a cell of an RCIS_OWNERDRAW item is about to be drawn; a
// nonzero answer means the parent drew it.
struct NMREPORTDRAWSUBITEM {
    NMHDR hdr{};
    const REPORTITEM* pItem = nullptr; // the cell, with its text
    HDC hDC = nullptr;
    RECT rcCell{};                      // inside the cell margins
};

// RCN_DRAWEXTRA: the extra area below a row whose item has extra height.
struct NMREPORTDRAWEXTRA {
    NMHDR hdr{};
    UINT nReserved = 0;
    int iItem = -1;
    UINT nState = 0;
    HDC hDC = nullptr;
    RECT rcExtra{};
    UINT nReserved2 = 0;
    LPARAM lParam = 0;
};

// RCN_BEGINEDIT (the control asks its parent), RCN_ENDEDIT (the editor tells
// the control, the control tells its parent) and RCN_EDITBUTTON (the "..."
// button was pressed). Fields a code does not name are 0.
struct NMREPORTEDIT {
    NMHDR hdr{};
    UINT nReserved = 0;
    int iItem = 0;
    int iSubItem = 0;
    BOOL bButton = FALSE;       // RCN_BEGINEDIT: the parent may ask for the "..." button
    HWND hwndEditor = nullptr;  // RCN_BEGINEDIT: a parent answering nonzero puts its editor here
    RECT rcCell{};              // RCN_BEGINEDIT: the cell, client coordinates
    UINT nKey = 0;              // begin: the starting character (1 = a press); end: the ending key
    LPWSTR pszText = nullptr;   // RCN_EDITBUTTON: a buffer of RC_EDITBUTTON_TEXTMAX characters
    LPARAM lParam = 0;          // the item's lParam (RCN_BEGINEDIT, RCN_ENDEDIT to the parent)
};
// Characters in the buffer of RCN_EDITBUTTON, its terminator included. A parent
// that answers 1 leaves its text there; nothing beyond is ever read.
constexpr int RC_EDITBUTTON_TEXTMAX = 256;
// The editor's starting character for a press on the focused cell.
constexpr UINT RC_EDITKEY_MOUSE = 1;

struct NMREPORTCOLUMN {
    NMHDR hdr{};
    int iColumn = -1; // column index of the header item concerned, -1 = none
};

#if !defined(_WIN64)
// The notification records as parents built elsewhere read them (32-bit):
// a member added or moved must not silently shift what they see.
static_assert(sizeof(NMREPORT) == 48, "NMREPORT is 48 bytes");
static_assert(offsetof(NMREPORT, iItem) == 32, "NMREPORT's iItem is at 32");
static_assert(sizeof(NMREPORTCOLUMN) == 16, "NMREPORTCOLUMN is 16 bytes");
static_assert(sizeof(NMREPORTDRAWSUBITEM) == 36, "NMREPORTDRAWSUBITEM is 36 bytes");
static_assert(sizeof(NMREPORTDRAWEXTRA) == 52, "NMREPORTDRAWEXTRA is 52 bytes");
#endif

// --- Failures ---------------------------------------------------------------------------
// Out-of-range indices throw std::invalid_argument. A window class that cannot
// be registered fails the control's Create.
