// Cushion shading: each tile is a bump, brighter at its middle than at its
// edges; each nesting level adds a ridge, lower level by level, so a deep
// branch is still a lit cushion; and each file takes its palette colour,
// 0x00RRGGBB as a DIB section holds it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "treemapfixture.h"

using namespace treemaptest;

namespace {

// The mean brightness of the pixels on the border of rc.
double BorderBrightness(const CTreemap& map, const RECT& rc)
{
    double sum = 0;
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (x == rc.left || x == rc.right - 1 || y == rc.top || y == rc.bottom - 1) {
                sum += Brightness(PixelAt(map, x, y));
                ++n;
            }
    return sum / n;
}

int CentreBrightness(const CTreemap& map, const RECT& rc)
{
    return Brightness(PixelAt(map, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

struct CShape {
    const char* pszName;
    int width, height;
    // Fills the tree; returns the files to look at.
    std::function<std::vector<uint32_t>(CTestTree&)> make;
};

const CShape kShapes[] = {
    {"OneFile", 200, 120, [](CTestTree& t) { return std::vector<uint32_t>{t.File(t.Root(), 5)}; }},
    {"FourInASquare", 256, 256,
     [](CTestTree& t) {
         std::vector<uint32_t> files;
         for (int i = 0; i < 4; ++i)
             files.push_back(t.File(t.Root(), 10));
         return files;
     }},
    {"FourInARow", 400, 100,
     [](CTestTree& t) {
         std::vector<uint32_t> files;
         for (int i = 0; i < 4; ++i)
             files.push_back(t.File(t.Root(), 10));
         return files;
     }},
    // Each file in a folder of its own: three ridges on every tile.
    {"NestedInASquare", 256, 256,
     [](CTestTree& t) {
         std::vector<uint32_t> files;
         for (int i = 0; i < 4; ++i)
             files.push_back(t.File(t.Folder(t.Folder(t.Root())), 10));
         return files;
     }},
};

// A tile is a bump on its parents' cushions. Far from their middles their
// slope outweighs its own ridge (a tile at the foot of its parents is darker
// at its lower edge than at its upper one, and may be darker in its middle
// than its border on average), so these shapes keep each tile where its
// parents are gentle: the tile's own ridge is what the test sees.
class CushionShape : public ::testing::TestWithParam<CShape> {};

TEST_P(CushionShape, MiddleOfEachTileIsBrighterThanItsBorder)
{
    CTestTree tree;
    const std::vector<uint32_t> files = GetParam().make(tree);
    tree.Finish();
    CTreemap map;
    tree.Build(map, tree.Root(), GetParam().width, GetParam().height);
    for (uint32_t f : files) {
        RECT rc;
        ASSERT_TRUE(map.FileRect(f, rc));
        ASSERT_GE(rc.right - rc.left, 8);
        ASSERT_GE(rc.bottom - rc.top, 8);
        EXPECT_GT(CentreBrightness(map, rc), BorderBrightness(map, rc) + 30) << "file " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CushionShape, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<CShape>& info) { return std::string(info.param.pszName); });

// A file alone is one bump lit from the upper left: its middle outshines
// every edge pixel, and its slopes facing up and left outshine those facing
// down and right (a dish, the bump turned inside out, would light the other
// way round).
TEST(CushionShading, LoneFileIsABumpLitFromTheUpperLeft)
{
    CTestTree tree;
    const uint32_t nFile = tree.File(tree.Root(), 1);
    tree.Finish();
    CTreemap map;
    tree.Build(map, tree.Root(), 101, 61);
    RECT rc;
    ASSERT_TRUE(map.FileRect(nFile, rc));
    const int centre = CentreBrightness(map, rc);
    for (int x = 0; x < 101; ++x) {
        EXPECT_LT(Brightness(PixelAt(map, x, 0)), centre);
        EXPECT_LT(Brightness(PixelAt(map, x, 60)), centre);
    }
    for (int y = 0; y < 61; ++y) {
        EXPECT_LT(Brightness(PixelAt(map, 0, y)), centre);
        EXPECT_LT(Brightness(PixelAt(map, 100, y)), centre);
    }
    EXPECT_GT(Brightness(PixelAt(map, 25, 30)), Brightness(PixelAt(map, 75, 30)));
    EXPECT_GT(Brightness(PixelAt(map, 50, 15)), Brightness(PixelAt(map, 50, 45)));
}

// The same two tiles, first as files side by side, then each in folders of
// its own: every folder level adds a ridge, so the edges darken against the
// middle as the nesting deepens.
TEST(CushionShading, EachNestingLevelAddsARidge)
{
    double previous = 0;
    for (int levels = 0; levels <= 3; ++levels) {
        CTestTree tree;
        std::vector<uint32_t> files;
        for (int i = 0; i < 2; ++i) {
            uint32_t folder = tree.Root();
            for (int l = 0; l < levels; ++l)
                folder = tree.Folder(folder);
            files.push_back(tree.File(folder, 1));
        }
        tree.Finish();
        CTreemap map;
        tree.Build(map, tree.Root(), 256, 128);
        RECT rc;
        ASSERT_TRUE(map.FileRect(files[0], rc));
        ASSERT_EQ(rc.right, 128) << "the tiles must stay where they were";
        const double contrast = CentreBrightness(map, rc) - BorderBrightness(map, rc);
        EXPECT_GT(contrast, previous + 5) << levels << " levels";
        previous = contrast;
    }
}

// Ridges fall by a factor per level: 10,000 levels add up to a bounded
// height, and the tile still shades like a cushion. Without the fall every
// pixel off the middle would face away at a steep angle and show only the
// ambient light.
TEST(CushionShading, DeepBranchIsStillALitCushion)
{
    CTestTree tree;
    uint32_t folder = tree.Root();
    for (int i = 0; i < 10000; ++i)
        folder = tree.Folder(folder);
    const uint32_t nFile = tree.File(folder, 1);
    tree.Finish();
    CTreemap map;
    tree.Build(map, tree.Root(), 200, 200);
    RECT rc;
    ASSERT_TRUE(map.FileRect(nFile, rc));
    const int centre = CentreBrightness(map, rc);
    const int quarter = Brightness(PixelAt(map, 50, 100));
    // The palette grey lit by the ambient light alone: 3 * 128 * 40 / (40 + 215 * 0.9759).
    const double ambientOnly = 3 * 128 * 40 / (40 + 215 * 0.9759);
    EXPECT_GT(centre, 3 * 120);
    EXPECT_GT(quarter, 2 * ambientOnly);
    EXPECT_LT(quarter, centre);
}

TEST(CushionShading, ColoursFollowThePalette)
{
    CTestTree tree;
    const uint32_t nRed = tree.File(tree.Root(), 40);
    const uint32_t nBlue = tree.File(tree.Root(), 30);
    const uint32_t nGreen = tree.File(tree.Root(), 20);
    const uint32_t nPastTheEnd = tree.File(tree.Root(), 10);
    tree.Finish();
    // COLORREF is 0x00BBGGRR: RGB(200, 60, 10) is 0x000A3CC8.
    const COLORREF palette[] = {RGB(10, 60, 200), RGB(200, 60, 10), RGB(20, 180, 40)};
    std::vector<uint8_t> colours(tree.Store().FileCount());
    colours[nRed] = 1;
    colours[nBlue] = 0;
    colours[nGreen] = 2;
    colours[nPastTheEnd] = 3;
    CTreemap map;
    map.Build(tree.Store(), tree.Files(), tree.Root(), 200, 100, false, colours.data(), palette, 3);

    struct CExpected {
        uint32_t nFile;
        COLORREF colour;
    };
    const CExpected expected[] = {{nRed, palette[1]}, {nBlue, palette[0]}, {nGreen, palette[2]},
                                  {nPastTheEnd, CTreemap::kUnknownColour}};
    for (const CExpected& e : expected) {
        RECT rc;
        ASSERT_TRUE(map.FileRect(e.nFile, rc));
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const uint32_t pixel = PixelAt(map, x, y);
                ASSERT_EQ(pixel >> 24, 0u);
                const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                // Light scales the three channels alike: the palette's
                // proportions hold, to a unit of rounding per channel.
                const double light = static_cast<double>(r + g + b) /
                                     (GetRValue(e.colour) + GetGValue(e.colour) + GetBValue(e.colour));
                ASSERT_NEAR(r, GetRValue(e.colour) * light, 2) << "file " << e.nFile << " at " << x << "," << y;
                ASSERT_NEAR(g, GetGValue(e.colour) * light, 2) << "file " << e.nFile << " at " << x << "," << y;
                ASSERT_NEAR(b, GetBValue(e.colour) * light, 2) << "file " << e.nFile << " at " << x << "," << y;
            }
    }
}

} // namespace
