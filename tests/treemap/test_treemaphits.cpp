// Hit tests: a pixel belongs to the tile its centre lies in, so on a shared
// edge the pixel goes to the tile to its right (or below); outside the area
// there is no file; and FileRect, FolderRect and TopFolderOf tell the same
// story as FileAt through nested folders.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "treemapfixture.h"

using namespace treemaptest;

namespace {

// Two files whose shared edge falls at a known place: on a pixel boundary,
// on a pixel centre, or either side of one. Powers of two keep the edge exact.
struct CEdgeCase {
    const char* pszName;
    uint64_t nFirst, nSecond; // the first is the larger: it lies left (or above)
    bool bVertical;           // the edge is a vertical line
    int firstOfSecond;        // the first pixel column (or row) of the second file
};

const CEdgeCase kEdgeCases[] = {
    {"OnAPixelBoundary", 1, 1, true, 128},   // edge at 128.0: pixel 128's centre 128.5 is past it
    {"OnAPixelCentre", 257, 255, true, 128}, // edge at 128.5: the centre on it goes to the right
    {"BeforeACentre", 513, 511, true, 128},  // edge at 128.25
    {"PastACentre", 515, 509, true, 129},    // edge at 128.75: pixel 128 stays left
    {"RowsOnACentre", 257, 255, false, 128}, // the same, one above the other
    {"RowsPastACentre", 515, 509, false, 129},
};

class SharedEdge : public ::testing::TestWithParam<CEdgeCase> {};

TEST_P(SharedEdge, PixelOnTheEdgeGoesToTheTileRightOfIt)
{
    const CEdgeCase& c = GetParam();
    CTestTree tree;
    const uint32_t nFirst = tree.File(tree.Root(), c.nFirst);
    const uint32_t nSecond = tree.File(tree.Root(), c.nSecond);
    tree.Finish();
    const int width = c.bVertical ? 256 : 128;
    const int height = c.bVertical ? 128 : 256;
    CTreemap map;
    tree.Build(map, tree.Root(), width, height);
    const auto at = [&](int along, int across) { return c.bVertical ? map.FileAt(along, across) : map.FileAt(across, along); };
    for (int across = 0; across < 128; ++across) {
        EXPECT_EQ(at(c.firstOfSecond - 1, across), nFirst) << "across " << across;
        EXPECT_EQ(at(c.firstOfSecond, across), nSecond) << "across " << across;
    }
    RECT first, second;
    ASSERT_TRUE(map.FileRect(nFirst, first) && map.FileRect(nSecond, second));
    EXPECT_EQ(c.bVertical ? first.right : first.bottom, c.firstOfSecond);
    EXPECT_EQ(c.bVertical ? second.left : second.top, c.firstOfSecond);
}

INSTANTIATE_TEST_SUITE_P(Edges, SharedEdge, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<CEdgeCase>& info) { return std::string(info.param.pszName); });

TEST(TreemapHits, OutsideTheAreaThereIsNoFile)
{
    CTreemap unbuilt;
    RECT rc;
    EXPECT_EQ(unbuilt.FileAt(0, 0), CTreemap::kNone);
    EXPECT_FALSE(unbuilt.FileRect(0, rc));
    EXPECT_FALSE(unbuilt.FolderRect(0, rc));
    EXPECT_EQ(unbuilt.TopFolderOf(0), CTreemap::kNone);

    CTestTree tree;
    const uint32_t nFile = tree.File(tree.Root(), 10);
    tree.Finish();
    CTreemap map;
    tree.Build(map, tree.Root(), 40, 30);
    const POINT outside[] = {{-1, 0}, {0, -1}, {40, 0}, {0, 30}, {40, 30}, {INT_MIN, 5}, {5, INT_MAX}};
    for (const POINT& pt : outside)
        EXPECT_EQ(map.FileAt(pt.x, pt.y), CTreemap::kNone) << pt.x << "," << pt.y;
    EXPECT_EQ(map.FileAt(0, 0), nFile);
    EXPECT_EQ(map.FileAt(39, 29), nFile);
    EXPECT_FALSE(map.FileRect(nFile + 1, rc));
    EXPECT_FALSE(map.FolderRect(CTreemap::kNone, rc));

    // A folder that is not in the store shows nothing.
    map.Build(tree.Store(), tree.Files(), 99, 40, 30, false, nullptr, nullptr, 0);
    EXPECT_EQ(map.FileAt(0, 0), CTreemap::kNone);
    EXPECT_FALSE(map.FileRect(nFile, rc));
}

// root: a{a1, a2}, b{c{c1}, b1}, r1. Shown from the root, then from b.
TEST(TreemapHits, NestedFoldersAgreeWithFileAt)
{
    CTestTree tree;
    const uint32_t a = tree.Folder(tree.Root());
    const uint32_t b = tree.Folder(tree.Root());
    const uint32_t c = tree.Folder(b);
    const uint32_t a1 = tree.File(a, 400), a2 = tree.File(a, 300);
    const uint32_t c1 = tree.File(c, 500);
    const uint32_t b1 = tree.File(b, 200);
    const uint32_t r1 = tree.File(tree.Root(), 600);
    tree.Finish();

    CTreemap map;
    tree.Build(map, tree.Root(), 200, 100);
    EXPECT_EQ(map.ShownFolder(), tree.Root());
    EXPECT_EQ(map.TopFolderOf(a1), a);
    EXPECT_EQ(map.TopFolderOf(a2), a);
    EXPECT_EQ(map.TopFolderOf(c1), b);
    EXPECT_EQ(map.TopFolderOf(b1), b);
    EXPECT_EQ(map.TopFolderOf(r1), CTreemap::kNone);
    RECT ra, rb, rc;
    ASSERT_TRUE(map.FolderRect(a, ra) && map.FolderRect(b, rb) && map.FolderRect(c, rc));
    EXPECT_TRUE(Inside(rc, rb));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint32_t f = map.FileAt(x, y);
            ASSERT_NE(f, CTreemap::kNone);
            RECT rf;
            ASSERT_TRUE(map.FileRect(f, rf));
            ASSERT_TRUE(Contains(rf, x, y));
            // The row FileAt's file selects is the folder whose tile holds the pixel.
            const uint32_t top = map.TopFolderOf(f);
            ASSERT_EQ(top == a, Contains(ra, x, y)) << x << "," << y;
            ASSERT_EQ(top == b, Contains(rb, x, y)) << x << "," << y;
            ASSERT_EQ(f == c1, Contains(rc, x, y)) << x << "," << y;
        }

    // Shown from b: b covers the area, a and its files are gone.
    tree.Build(map, b, 200, 100);
    ASSERT_TRUE(map.FolderRect(b, rb));
    EXPECT_EQ(rb.left, 0);
    EXPECT_EQ(rb.top, 0);
    EXPECT_EQ(rb.right, 200);
    EXPECT_EQ(rb.bottom, 100);
    EXPECT_FALSE(map.FolderRect(a, ra));
    EXPECT_FALSE(map.FolderRect(tree.Root(), ra));
    EXPECT_FALSE(map.FileRect(a1, ra));
    EXPECT_FALSE(map.FileRect(r1, ra));
    EXPECT_EQ(map.TopFolderOf(c1), c);
    EXPECT_EQ(map.TopFolderOf(b1), CTreemap::kNone);
    EXPECT_EQ(map.TopFolderOf(a1), CTreemap::kNone);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint32_t f = map.FileAt(x, y);
            ASSERT_TRUE(f == c1 || f == b1) << x << "," << y;
        }
}

} // namespace
