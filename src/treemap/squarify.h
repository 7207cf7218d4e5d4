// The squarified layout (Bruls, Huizing and van Wijk, 2000): siblings go into
// rows along the shorter side of what is left, and a row takes one more tile
// only while that makes its worst tile more square, so that small files stay
// boxes instead of the slivers that cutting in strips gives.
#pragma once
#include <cstddef>
#include <cstdint>

struct CTileRect {
    double x, y, w, h;
};

// A tile by its edges (left <= right, top <= bottom). The treemap lays out in
// edges: two neighbours then hold the very same number for the edge they
// share, and the pixel rule (treemap/pixelbox.h) gives every pixel on it to
// exactly one of them.
struct CTileEdges {
    double left, top, right, bottom;
};

// Squarified layout of sizes sorted descending into area; out[i] gets the
// rectangle of sizes[i], its area in proportion to sizes[i]. Sizes of zero
// (at the end) get an empty rectangle; an area of no width or no height gives
// tiles of none either, and never divides by zero.
void Squarify(const uint64_t* sizes, size_t n, const CTileRect& area, CTileRect* out);

// The same layout in edges. The first tile of each row starts on the edge of
// what is left and the last one ends on its far edge exactly, so the tiles
// cover area without a gap and never reach past it.
void SquarifyEdges(const uint64_t* sizes, size_t n, const CTileEdges& area, CTileEdges* out);
