// The pixels a tile owns: those whose centres lie inside it, its left and top
// edges included and its right and bottom ones not. Two tiles that share an
// edge hold the same number for it (treemap/squarify.h), so every pixel on
// the edge goes to exactly one of them and none between them is lost.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "treemap/squarify.h"

// A tile's pixels, right and bottom exclusive; empty when the tile holds no
// pixel centre. 16 bits a side keep a box to 8 bytes: one is kept per file.
struct CPixelBox {
    uint16_t left, top, right, bottom;

    bool IsNone() const { return left == kNoneMark; }
    bool IsEmpty() const { return left >= right || top >= bottom; }

    // The mark of a file or folder that has no tile at all.
    static constexpr uint16_t kNoneMark = 0xFFFF;
};

constexpr CPixelBox kNoPixelBox{CPixelBox::kNoneMark, CPixelBox::kNoneMark, CPixelBox::kNoneMark,
                                CPixelBox::kNoneMark};

// The first pixel whose centre lies at or past edge, within [0, limit]. The
// treemap's sides stay below kNoneMark.
inline uint16_t PixelEdge(double edge, int limit)
{
    const double first = std::ceil(edge - 0.5);
    // NaN fails both tests and lands on 0.
    if (!(first > 0))
        return 0;
    return static_cast<uint16_t>(std::min(first, static_cast<double>(limit)));
}

inline CPixelBox PixelBoxOf(const CTileEdges& tile, int width, int height)
{
    return CPixelBox{PixelEdge(tile.left, width), PixelEdge(tile.top, height), PixelEdge(tile.right, width),
                     PixelEdge(tile.bottom, height)};
}
