#include "reportctrl/reportbar.h"

#include <algorithm>
#include <cwchar>

CBarLayout ComputeBarLayout(ULONGLONG nValue, ULONGLONG nTotal, const RECT& rc, int cxAveChar, int nCellMargin,
                            int nBarInset, int cxPercent)
{
    CBarLayout b;
    // A total of nothing (empty folders, rows met before any byte) shares out nothing.
    double f = nTotal == 0 ? 0.0 : static_cast<double>(nValue) / static_cast<double>(nTotal);
    if (f > 1.0)
        f = 1.0;
    b.f = f;
    const int a = cxAveChar;
    TRIVERTEX& l = b.vert[0];
    TRIVERTEX& r = b.vert[1];
    const LONG xStart = std::max<LONG>(rc.left - a, rc.left - nCellMargin);
    l.x = xStart;
    l.y = rc.top + nBarInset;
    l.Red = 0;
    l.Green = 0xFF00;
    l.Blue = 0;
    l.Alpha = 0;
    r.y = rc.bottom - nBarInset;
    r.Red = static_cast<COLOR16>(static_cast<int>(f * 65280.0));
    r.Green = static_cast<COLOR16>(static_cast<int>((1.0 - f) * 65280.0));
    r.Blue = 0;
    r.Alpha = 0;
    b.bDrawBar = f > kBarMinFraction;
    if (b.bDrawBar)
        r.x = rc.left + static_cast<int>((rc.right - std::max(6 * a, cxPercent) - rc.left) * f);
    else
        r.x = xStart;
    // A cell too narrow for six characters leaves no room for a bar at all.
    if (r.x <= l.x)
        b.bDrawBar = false;
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%ls%.1f%%", b.bDrawBar || f > kBarMinFraction ? L" " : L"", f * 100.0);
    b.strText = buf;
    b.rcText = RECT{r.x, rc.top, rc.right, rc.bottom};
    return b;
}
