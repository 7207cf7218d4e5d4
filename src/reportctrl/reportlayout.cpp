/*
 * Row-counting and scroll arithmetic for the report list, free of any window, with row heights
 * taken from a RowHeightFn callback. CountRowsDown and CountRowsUp fit rows into an area height
 * from a start row. VScrollTarget combines them to turn a scroll code into a new top row.
 * HScrollTarget and WheelToScroll do the same for pixel positions and wheel deltas.
 */
#include "reportctrl/reportlayout.h"

namespace reportlayout {

// Without bComplete a row counts when its top is inside the area; with it, a row counts only if
// some height is left after it. An area of 60 with rows of 20 gives 3 without bComplete and 2 with
// it. *pnLast gets the last row counted, or else the start row less one.
int CountRowsDown(int nAreaHeight, int nRowCount, int nTop, bool bComplete, int* pnLast,
                  const RowHeightFn& rowHeight)
{
    int r = nTop < 0 ? 0 : nTop;
    int nCount = 0;
    if (r < nRowCount) {
        int h = nAreaHeight;
        while (h > 0) {
            h -= rowHeight(r);
            if (bComplete && h <= 0)
                break;
            ++nCount;
            if (++r >= nRowCount)
                break;
        }
    }
    if (pnLast)
        *pnLast = r - 1;
    return nCount;
}

// *pnTop gets the highest row counted, or else nLast + 1, and never goes below 0.
int CountRowsUp(int nAreaHeight, int nLast, bool bComplete, int* pnTop, const RowHeightFn& rowHeight)
{
    int top = nLast;
    int nCount = 0;
    if (top >= 0) {
        int h = nAreaHeight;
        while (h > 0) {
            h -= rowHeight(top);
            if (bComplete && h <= 0)
                break;
            ++nCount;
            if (--top < 0)
                break;
        }
    }
    ++top;
    if (top < 0)
        top = 0;
    if (pnTop)
        *pnTop = top;
    return nCount;
}

// Returns -1 for an unhandled code. Page Down aligns to the bottom: with an area of 60, rows of 20
// and top 0, rows 0 and 1 fill the page. The next page's last complete row is 3, and the top that
// ends there is 2.
int VScrollTarget(UINT nCode, int nTop, int nThumbTop, int nAreaHeight, int nRowCount,
                  const RowHeightFn& rowHeight)
{
    int nLast = 0;
    const int b = CountRowsDown(nAreaHeight, nRowCount, nTop, true, &nLast, rowHeight);
    // The top row that makes nEnd the last completely visible row.
    auto topEndingAt = [&](int nEnd) {
        int t = 0;
        CountRowsUp(nAreaHeight, nEnd, true, &t, rowHeight);
        return t;
    };
    switch (nCode) {
    case SB_LINEUP:
        return nTop > 0 ? nTop - 1 : nTop;
    case SB_LINEDOWN:
        return nTop + b < nRowCount ? nTop + 1 : nTop;
    case SB_PAGEUP: {
        const int u = topEndingAt(nTop);
        return u - 1 > 0 ? u - 1 : 0;
    }
    case SB_PAGEDOWN:
        CountRowsDown(nAreaHeight, nRowCount, nTop + b, true, &nLast, rowHeight);
        return topEndingAt(nLast);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        CountRowsDown(nAreaHeight, nRowCount, nThumbTop, true, &nLast, rowHeight);
        return topEndingAt(nLast);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return topEndingAt(nRowCount - 1);
    default:
        return -1;
    }
}

bool HScrollTarget(UINT nCode, int nPos, int nTotalWidth, int nAreaWidth, int nThumbPos,
                   int& nNewPos)
{
    // A line is an eighth of the width, so a width of 400 pixels steps 50 at a time.
    const int step = nAreaWidth >> 3;
    switch (nCode) {
    case SB_LINELEFT:
        nNewPos = nPos < step ? 0 : nPos - step;
        return true;
    case SB_LINERIGHT:
        nNewPos = nTotalWidth - nAreaWidth - nPos < step ? nTotalWidth - nAreaWidth : nPos + step;
        return true;
    case SB_PAGELEFT:
        nNewPos = nPos - nAreaWidth >= 0 ? nPos - nAreaWidth : 0;
        return true;
    case SB_PAGERIGHT:
        nNewPos = nTotalWidth >= nPos + nAreaWidth ? nPos + nAreaWidth : nTotalWidth;
        return true;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nNewPos = nThumbPos;
        return true;
    case SB_LEFT:
        nNewPos = 0;
        return true;
    case SB_RIGHT:
        nNewPos = nTotalWidth;
        return true;
    default:
        return false;
    }
}

// A line count of -1 scrolls whole pages. A positive delta scrolls up, and partial deltas
// truncate, so 3 lines with zDelta 60 give 1 step.
WheelSteps WheelToScroll(int nWheelLines, int zDelta)
{
    WheelSteps s;
    long long n;
    if (nWheelLines == -1) {
        n = zDelta / WHEEL_DELTA;
        s.nCode = n > 0 ? SB_PAGEUP : SB_PAGEDOWN;
    } else {
        // 64-bit: an absurd registry value must not overflow into the other direction.
        n = static_cast<long long>(nWheelLines) * zDelta / WHEEL_DELTA;
        s.nCode = n > 0 ? SB_LINEUP : SB_LINEDOWN;
    }
    if (n < 0)
        n = -n;
    // More steps than this cannot move a list of int rows any further.
    s.nCount = n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
    return s;
}

} // namespace reportlayout
