// The squarified layout on its own, over a table of size lists and areas:
// the tiles partition the area in proportion to the sizes, and their worst
// aspect ratio is never worse than cutting the area in strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "treemap/squarify.h"

namespace {

struct CSizeList {
    const char* pszName;
    std::vector<uint64_t> sizes; // descending
};

std::vector<uint64_t> Repeated(size_t n, uint64_t size)
{
    return std::vector<uint64_t>(n, size);
}

std::vector<uint64_t> OneHugeManyTiny()
{
    std::vector<uint64_t> sizes{uint64_t{1} << 40};
    sizes.resize(2000, 1);
    return sizes;
}

// Log-uniform from 1 byte to 4 GB, as a disk's files spread.
std::vector<uint64_t> Spread()
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> logSize(0, std::log(4e9));
    std::vector<uint64_t> sizes(300);
    for (uint64_t& s : sizes)
        s = 1 + static_cast<uint64_t>(std::exp(logSize(random)));
    std::sort(sizes.begin(), sizes.end(), std::greater<uint64_t>());
    return sizes;
}

const CSizeList kSizeLists[] = {
    {"OneFile", {42}},
    {"ManyEqual", Repeated(500, 7)},
    {"OneHugeManyTiny", OneHugeManyTiny()},
    {"Spread", Spread()},
    {"WithZeros", {50, 30, 20, 0, 0}},
    // Near the top of 64 bits: squares of sizes or their sum in integers would overflow.
    {"NearTheTop", {uint64_t{1} << 62, uint64_t{1} << 62, uint64_t{1} << 61, 3}},
};

struct CArea {
    const char* pszName;
    CTileRect rect;
};

const CArea kAreas[] = {
    {"Wide", {0, 0, 1200, 400}},     {"Tall", {0, 0, 400, 1200}},  {"Offset", {10.25, 3.5, 300, 170}},
    {"OnePixel", {0, 0, 1, 1}},      {"OneByN", {0, 0, 1, 500}},   {"NByOne", {0, 0, 500, 1}},
    {"NoPixel", {5, 5, 0, 0}},       {"NoHeight", {0, 0, 300, 0}},
};

using CCase = std::tuple<CSizeList, CArea>;

class SquarifyTable : public ::testing::TestWithParam<CCase> {
protected:
    const std::vector<uint64_t>& Sizes() const { return std::get<0>(GetParam()).sizes; }
    const CTileRect& AreaRect() const { return std::get<1>(GetParam()).rect; }
    std::vector<CTileRect> Layout() const
    {
        std::vector<CTileRect> out(Sizes().size(), CTileRect{-1, -1, -1, -1});
        Squarify(Sizes().data(), Sizes().size(), AreaRect(), out.data());
        return out;
    }
};

double Overlap(const CTileRect& a, const CTileRect& b)
{
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The worst ratio of a tile's longer side to its shorter one. Tiles of size
// zero do not count, nor those below a 1e-14 share: placed next to others a
// double cannot hold their width (3 bytes among 2^63 is 3e-16 pixels at
// x = 1200, where one step of a double is 2e-13).
double WorstAspect(const std::vector<CTileRect>& tiles, const std::vector<uint64_t>& sizes)
{
    double total = 0;
    for (uint64_t s : sizes)
        total += static_cast<double>(s);
    double worst = 1;
    for (size_t i = 0; i < tiles.size(); ++i)
        if (static_cast<double>(sizes[i]) > 1e-14 * total)
            worst = std::max(worst, std::max(tiles[i].w, tiles[i].h) / std::min(tiles[i].w, tiles[i].h));
    return worst;
}

// The reference: cut the area in strips across its longer side, one per size.
std::vector<CTileRect> SliceAndDice(const std::vector<uint64_t>& sizes, const CTileRect& area)
{
    double total = 0;
    for (uint64_t s : sizes)
        total += static_cast<double>(s);
    std::vector<CTileRect> tiles;
    double pos = 0;
    for (uint64_t s : sizes) {
        if (area.w >= area.h) {
            const double w = area.w * static_cast<double>(s) / total;
            tiles.push_back({area.x + pos, area.y, w, area.h});
            pos += w;
        } else {
            const double h = area.h * static_cast<double>(s) / total;
            tiles.push_back({area.x, area.y + pos, area.w, h});
            pos += h;
        }
    }
    return tiles;
}

TEST_P(SquarifyTable, TilesPartitionTheAreaInProportion)
{
    const std::vector<uint64_t>& sizes = Sizes();
    const CTileRect& area = AreaRect();
    const std::vector<CTileRect> tiles = Layout();
    const double areaSize = area.w * area.h;
    double total = 0;
    for (uint64_t s : sizes)
        total += static_cast<double>(s);
    // Floating-point slack, relative to the area's extent.
    const double eps = 1e-9 * std::max(1.0, area.w + area.h);

    double covered = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const CTileRect& t = tiles[i];
        SCOPED_TRACE("tile " + std::to_string(i));
        ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.w) && std::isfinite(t.h));
        EXPECT_GE(t.w, 0);
        EXPECT_GE(t.h, 0);
        EXPECT_GE(t.x, area.x - eps);
        EXPECT_GE(t.y, area.y - eps);
        EXPECT_LE(t.x + t.w, area.x + area.w + eps);
        EXPECT_LE(t.y + t.h, area.y + area.h + eps);
        EXPECT_NEAR(t.w * t.h, areaSize * static_cast<double>(sizes[i]) / total, eps * std::max(1.0, areaSize));
        if (sizes[i] == 0) {
            EXPECT_EQ(t.w * t.h, 0);
        }
        covered += t.w * t.h;
    }
    EXPECT_NEAR(covered, areaSize, eps * std::max(1.0, areaSize));
    // No two tiles share more than rounding: with the total equal to the
    // area, they then cover it.
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            ASSERT_LE(Overlap(tiles[i], tiles[j]), eps) << "tiles " << i << " and " << j;
    if (sizes.size() == 1) {
        EXPECT_EQ(tiles[0].x, area.x);
        EXPECT_EQ(tiles[0].y, area.y);
        EXPECT_EQ(tiles[0].w, area.w);
        EXPECT_EQ(tiles[0].h, area.h);
    }
}

// The same table without the areas of no width or height: those have no aspect ratio.
class SquarifyAspect : public SquarifyTable {};

std::vector<CArea> AreasWithExtent()
{
    std::vector<CArea> areas;
    for (const CArea& area : kAreas)
        if (area.rect.w > 0 && area.rect.h > 0)
            areas.push_back(area);
    return areas;
}

TEST_P(SquarifyAspect, NoWorseThanSliceAndDice)
{
    const CTileRect& area = AreaRect();
    const double squarified = WorstAspect(Layout(), Sizes());
    const double strips = WorstAspect(SliceAndDice(Sizes(), area), Sizes());
    EXPECT_LE(squarified, strips * (1 + 1e-9));
}

std::string CaseName(const ::testing::TestParamInfo<CCase>& info)
{
    return std::string(std::get<0>(info.param).pszName) + "_" + std::get<1>(info.param).pszName;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SquarifyTable,
                         ::testing::Combine(::testing::ValuesIn(kSizeLists), ::testing::ValuesIn(kAreas)), CaseName);
INSTANTIATE_TEST_SUITE_P(Sizes, SquarifyAspect,
                         ::testing::Combine(::testing::ValuesIn(kSizeLists), ::testing::ValuesIn(AreasWithExtent())),
                         CaseName);

// The point of squarifying: equal sizes in a square come out square, where
// strips would be 1:100 slivers.
TEST(Squarify, EqualSizesInASquareComeOutSquare)
{
    const std::vector<uint64_t> sizes(100, 1);
    std::vector<CTileRect> tiles(sizes.size());
    Squarify(sizes.data(), sizes.size(), CTileRect{0, 0, 100, 100}, tiles.data());
    EXPECT_LE(WorstAspect(tiles, sizes), 1.5);
}

} // namespace
