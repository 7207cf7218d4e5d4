// Geometry, colours and percentage text of a proportion bar, free of any DC.
#pragma once
#include <windows.h>

#include <string>

struct CBarLayout {
    double f = 0.0;       // the row's share, 0..1
    bool bDrawBar = false;
    TRIVERTEX vert[2]{};  // left (pure green) and right end of the horizontal gradient
    RECT rcText{};        // where the percentage text goes
    std::wstring strText; // " 50.0%", or "0.3%" without the space when no bar is drawn
};

// Shares of at most this much draw no bar, only the percentage.
constexpr double kBarMinFraction = 0.004;

// rc is the cell's content rectangle (cell less nCellMargin on each side);
// cxAveChar the average character width of the DC's font. The bar starts one
// average character left of the content, but never left of the cell: a font
// wider than the margin would put the bar's first pixel column and the
// percentage's first glyph column in the column before, or off the list. A total of 0 gives every row 0 %.
CBarLayout ComputeBarLayout(ULONGLONG nValue, ULONGLONG nTotal, const RECT& rc, int cxAveChar, int nCellMargin);
