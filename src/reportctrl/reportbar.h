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
// nBarInset keeps the bar off the row's top and bottom: 2 pixels at 96 DPI,
// scaled with the list. The bar leaves six average characters for the
// percentage, or cxPercent (the width of kWidestPercentText in the font) when
// that is more: a font's digits do not grow exactly with its average width.
CBarLayout ComputeBarLayout(ULONGLONG nValue, ULONGLONG nTotal, const RECT& rc, int cxAveChar, int nCellMargin,
                            int nBarInset = 2, int cxPercent = 0);
// The widest percentage a bar row shows.
constexpr wchar_t kWidestPercentText[] = L" 100.0%";
