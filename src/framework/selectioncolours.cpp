#include "framework/selectioncolours.h"

#include <cstdlib>

namespace {

// Luma of a colour on the 0-255 scale (ITU-R BT.601 weights).
int Luma(COLORREF c)
{
    return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
}

BYTE Mix(BYTE a, BYTE b, int nPartsA, int nParts)
{
    return static_cast<BYTE>((a * nPartsA + b * (nParts - nPartsA)) / nParts);
}

// Below this difference of luma the face cannot be told from the window at a
// glance (white against 240, 240, 240 is 15).
constexpr int kLeastLumaDifference = 24;

} // namespace

CSelectionColours InactiveSelectionColours()
{
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    if (std::abs(Luma(crFace) - Luma(crWindow)) >= kLeastLumaDifference)
        return {crFace, ::GetSysColor(COLOR_BTNTEXT)};
    const COLORREF crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    return {RGB(Mix(GetRValue(crHighlight), GetRValue(crWindow), 1, 3),
                Mix(GetGValue(crHighlight), GetGValue(crWindow), 1, 3),
                Mix(GetBValue(crHighlight), GetBValue(crWindow), 1, 3)),
            ::GetSysColor(COLOR_WINDOWTEXT)};
}
