// The colours of file types: the largest types each get one, distinct and
// readable as a cushion (neither too dark to shade nor too light to see);
// every other type shares one grey. The treemap and the file types view
// use the same ones.
#pragma once
#include <windows.h>

#include <cstddef>
#include <iterator>
#include <vector>

inline constexpr COLORREF kTypeColours[] = {
    RGB(31, 119, 180), RGB(255, 127, 14), RGB(44, 160, 44), RGB(214, 39, 40),
    RGB(148, 103, 189), RGB(140, 86, 75), RGB(227, 119, 194), RGB(23, 190, 207),
    RGB(188, 189, 34), RGB(255, 187, 120), RGB(152, 223, 138), RGB(174, 199, 232),
};
inline constexpr COLORREF kOtherTypesColour = RGB(154, 154, 154);
// How many types get a colour of their own.
inline constexpr size_t kRankedTypeCount = std::size(kTypeColours);

// The colour of a rank; the grey of the others past the ranked ones.
inline COLORREF TypeColour(size_t nRank)
{
    return nRank < kRankedTypeCount ? kTypeColours[nRank] : kOtherTypesColour;
}

// The colour of every rank, the grey of the others last (at kRankedTypeCount).
inline std::vector<COLORREF> TypePalette()
{
    std::vector<COLORREF> palette(std::begin(kTypeColours), std::end(kTypeColours));
    palette.push_back(kOtherTypesColour);
    return palette;
}
