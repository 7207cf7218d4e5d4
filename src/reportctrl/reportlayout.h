// Scroll arithmetic of the report list, free of any window: how many rows fit
// in the item area, where each scroll-bar code and wheel notch takes the view.
#pragma once
#include <windows.h>

#include <functional>

namespace reportlayout {

// Height in pixels of row nRow (rows outside the list have the plain height).
using RowHeightFn = std::function<int(int nRow)>;

// Counts rows downward from nTop while they start inside an area nAreaHeight
// high; with bComplete only rows that leave at least one pixel below them.
// *pnLast gets the last row counted (nTop - 1 when none).
int CountRowsDown(int nAreaHeight, int nRowCount, int nTop, bool bComplete, int* pnLast,
                  const RowHeightFn& rowHeight);

// Counts rows upward from nLast; *pnTop gets the highest row such that the
// rows from it down to nLast fit (0 when nLast < 0).
int CountRowsUp(int nAreaHeight, int nLast, bool bComplete, int* pnTop,
                const RowHeightFn& rowHeight);

// New first visible row for a WM_VSCROLL code; -1 when the code does nothing.
// nThumbTop is the position the bar accepted for the thumb codes.
int VScrollTarget(UINT nCode, int nTop, int nThumbTop, int nAreaHeight, int nRowCount,
                  const RowHeightFn& rowHeight);

// New horizontal position for a WM_HSCROLL code (not yet clamped; the bar
// clamps); false when the code does nothing.
bool HScrollTarget(UINT nCode, int nPos, int nTotalWidth, int nAreaWidth, int nThumbPos,
                   int& nNewPos);

// The WM_VSCROLL messages that one WM_MOUSEWHEEL turns into: nCount times nCode.
// A remainder of less than one line is dropped.
struct WheelSteps {
    UINT nCode = SB_ENDSCROLL;
    int nCount = 0;
};
WheelSteps WheelToScroll(int nWheelLines, int zDelta);

} // namespace reportlayout
