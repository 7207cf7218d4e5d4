#include "treemap/squarify.h"

#include <algorithm>
#include <vector>

namespace {

// The worst aspect ratio in a row of total rowSum whose largest and smallest
// tiles are nLargest and nSmallest. scale is depth / (remaining * side): a
// tile r of the row is r / rowSum * side long and rowSum * scale * side deep,
// so its ratio of depth to length is rowSum^2 * scale / r.
double WorstRatio(double rowSum, double nLargest, double nSmallest, double scale)
{
    const double squared = rowSum * rowSum * scale;
    return std::max(squared / nSmallest, nLargest / squared);
}

} // namespace

void SquarifyEdges(const uint64_t* sizes, size_t n, const CTileEdges& area, CTileEdges* out)
{
    size_t nPositive = n;
    while (nPositive > 0 && sizes[nPositive - 1] == 0)
        --nPositive;
    uint64_t nRemaining = 0;
    for (size_t i = 0; i < nPositive; ++i)
        nRemaining += sizes[i];

    CTileEdges rest = area;
    rest.right = std::max(rest.right, rest.left);
    rest.bottom = std::max(rest.bottom, rest.top);
    size_t i = 0;
    while (i < nPositive) {
        // A wide rest takes a column at its left, a tall one a row at its top:
        // the row runs along the shorter side.
        const bool bColumn = rest.right - rest.left >= rest.bottom - rest.top;
        const double side = bColumn ? rest.bottom - rest.top : rest.right - rest.left;
        const double depth = bColumn ? rest.right - rest.left : rest.bottom - rest.top;
        const double remaining = static_cast<double>(nRemaining);

        size_t end = i + 1;
        uint64_t nRowSum = sizes[i];
        // With no side to lie along, every tile is a line whatever the rows:
        // one a row keeps their depths in proportion.
        if (side > 0) {
            const double scale = depth / (remaining * side);
            const double largest = static_cast<double>(sizes[i]);
            double worst = WorstRatio(static_cast<double>(nRowSum), largest, largest, scale);
            while (end < nPositive) {
                const uint64_t nWider = nRowSum + sizes[end];
                const double ratio =
                    WorstRatio(static_cast<double>(nWider), largest, static_cast<double>(sizes[end]), scale);
                if (ratio > worst)
                    break;
                worst = ratio;
                nRowSum = nWider;
                ++end;
            }
        }

        const double nearEdge = bColumn ? rest.left : rest.top;
        const double farEdge = bColumn ? rest.right : rest.bottom;
        const double rowEdge = end == nPositive
                                   ? farEdge
                                   : std::min(farEdge, nearEdge + depth * (static_cast<double>(nRowSum) / remaining));
        const double rowSum = static_cast<double>(nRowSum);
        const double sideEnd = bColumn ? rest.bottom : rest.right;
        double pos = bColumn ? rest.top : rest.left;
        for (size_t j = i; j < end; ++j) {
            const double next =
                j + 1 == end ? sideEnd : std::min(sideEnd, pos + side * (static_cast<double>(sizes[j]) / rowSum));
            out[j] = bColumn ? CTileEdges{nearEdge, pos, rowEdge, next} : CTileEdges{pos, nearEdge, next, rowEdge};
            pos = next;
        }
        if (bColumn)
            rest.left = rowEdge;
        else
            rest.top = rowEdge;
        nRemaining -= nRowSum;
        i = end;
    }
    for (size_t j = nPositive; j < n; ++j)
        out[j] = CTileEdges{rest.right, rest.bottom, rest.right, rest.bottom};
}

void Squarify(const uint64_t* sizes, size_t n, const CTileRect& area, CTileRect* out)
{
    const CTileEdges edges{area.x, area.y, area.x + std::max(area.w, 0.0), area.y + std::max(area.h, 0.0)};
    std::vector<CTileEdges> tiles(n);
    SquarifyEdges(sizes, n, edges, tiles.data());
    for (size_t i = 0; i < n; ++i)
        out[i] = CTileRect{tiles[i].left, tiles[i].top, tiles[i].right - tiles[i].left, tiles[i].bottom - tiles[i].top};
}
