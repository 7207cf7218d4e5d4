// The tiles a map gives a branch of a store: each folder's pixels divide
// exactly among its sub-folders and files, in proportion to their sizes
// within a pixel per side; nothing of size zero gets a tile; and a folder of
// 100,000 files or a branch 10,000 folders deep goes through.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "treemapfixture.h"

using namespace treemaptest;

namespace {

// A spread of nested folders, with what breaks naive code mixed in: files of
// size zero, an empty folder, a folder of only zero-size files, a folder
// holding one file, sizes from 1 byte to 4 GB.
class RandomTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::mt19937 random(17);
        std::uniform_real_distribution<double> logSize(0, std::log(4e9));
        std::vector<uint32_t> folders{tree.Root()};
        for (int i = 0; i < 120; ++i)
            folders.push_back(tree.Folder(folders[random() % folders.size()]));
        for (int i = 0; i < 2000; ++i) {
            const uint64_t nBytes = random() % 20 == 0 ? 0 : static_cast<uint64_t>(std::exp(logSize(random)));
            tree.File(folders[random() % folders.size()], nBytes);
        }
        nEmpty = tree.Folder(tree.Root());
        nZero = tree.Folder(folders[3]);
        tree.File(nZero, 0);
        nSingle = tree.Folder(folders[5]);
        nSingleFile = tree.File(nSingle, 12345);
        tree.Finish();
    }

    // The bytes of every file below nFolder, counted here.
    uint64_t SizeBelow(uint32_t nFolder) const
    {
        const CScanStore& store = tree.Store();
        uint64_t n = 0;
        CFolderFiles::ForEachFolderBelow(store, nFolder, [&](uint32_t f) {
            for (const uint32_t* p = tree.Files().Begin(f); p != tree.Files().End(f); ++p)
                n += store.FileBytes(*p);
        });
        return n;
    }
    // nFolder is nTop or lies below it.
    bool IsBelow(uint32_t nFolder, uint32_t nTop) const
    {
        for (uint32_t f = nFolder; f != CScanStore::kNone; f = tree.Store().GetFolder(f).nParent)
            if (f == nTop)
                return true;
        return false;
    }

    CTestTree tree;
    uint32_t nEmpty = 0, nZero = 0, nSingle = 0, nSingleFile = 0;
};

struct CSize {
    int width, height;
};

// Every pixel of every folder shown goes to one file below it, whose tile
// and whose every folder's tile hold that pixel; a tile owns exactly as many
// pixels as its rectangle has; sub-tiles lie inside their parents and fill
// them; and each tile's area is its share of the map within a pixel per side.
TEST_F(RandomTree, EachFolderDividesExactlyAmongWhatItHolds)
{
    const CScanStore& store = tree.Store();
    const CSize sizes[] = {{300, 200}, {7, 3}, {1, 1}, {1, 57}, {57, 1}, {0, 0}};
    const uint32_t shownFolders[] = {tree.Root(), 3, 5};
    for (const CSize& size : sizes) {
        for (const uint32_t nShown : shownFolders) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " showing folder " +
                         std::to_string(nShown));
            CTreemap map;
            tree.Build(map, nShown, size.width, size.height);
            ASSERT_EQ(map.Width(), size.width);
            ASSERT_EQ(map.Height(), size.height);
            const double total = static_cast<double>(SizeBelow(nShown));
            const double pixels = static_cast<double>(size.width) * size.height;

            RECT shown;
            ASSERT_TRUE(map.FolderRect(nShown, shown));
            EXPECT_EQ(shown.left, 0);
            EXPECT_EQ(shown.top, 0);
            EXPECT_EQ(shown.right, size.width);
            EXPECT_EQ(shown.bottom, size.height);

            std::vector<long> owned(store.FileCount(), 0);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    const uint32_t f = map.FileAt(x, y);
                    ASSERT_NE(f, CTreemap::kNone) << "pixel " << x << "," << y << " has no file";
                    ++owned[f];
                    RECT rc;
                    ASSERT_TRUE(map.FileRect(f, rc));
                    ASSERT_TRUE(Contains(rc, x, y));
                    for (uint32_t d = store.FileFolder(f); d != nShown; d = store.GetFolder(d).nParent) {
                        ASSERT_NE(d, CScanStore::kNone) << "file " << f << " is not below the folder shown";
                        ASSERT_TRUE(map.FolderRect(d, rc));
                        ASSERT_TRUE(Contains(rc, x, y));
                    }
                }

            for (uint32_t f = 0; f < store.FileCount(); ++f) {
                RECT rc;
                const bool bBelow = IsBelow(store.FileFolder(f), nShown);
                const uint64_t nBytes = store.FileBytes(f);
                ASSERT_EQ(map.FileRect(f, rc), bBelow && nBytes > 0) << "file " << f;
                if (!bBelow || nBytes == 0)
                    continue;
                EXPECT_EQ(owned[f], Area(rc)) << "file " << f;
                const long w = rc.right - rc.left, h = rc.bottom - rc.top;
                const double expected = pixels * static_cast<double>(nBytes) / total;
                EXPECT_GE(expected, static_cast<double>(std::max(w - 1, 0L) * std::max(h - 1, 0L))) << "file " << f;
                EXPECT_LE(expected, static_cast<double>((w + 1) * (h + 1))) << "file " << f;
            }

            // A folder's own files and sub-folders fill it, inside its edges.
            for (uint32_t d = 0; d < store.FolderCount(); ++d) {
                RECT rc;
                if (d == nShown || !map.FolderRect(d, rc))
                    continue;
                ASSERT_TRUE(IsBelow(d, nShown));
                RECT parent;
                ASSERT_TRUE(map.FolderRect(store.GetFolder(d).nParent, parent));
                EXPECT_TRUE(Inside(rc, parent)) << "folder " << d;
                long filled = 0;
                for (const uint32_t* p = tree.Files().Begin(d); p != tree.Files().End(d); ++p) {
                    RECT child;
                    if (map.FileRect(*p, child))
                        filled += Area(child);
                }
                for (uint32_t c = store.GetFolder(d).nFirstChild; c != CScanStore::kNone;
                     c = store.GetFolder(c).nNextSibling) {
                    RECT child;
                    if (map.FolderRect(c, child))
                        filled += Area(child);
                }
                EXPECT_EQ(filled, Area(rc)) << "folder " << d;
            }
        }
    }
}

TEST_F(RandomTree, NothingOfSizeZeroGetsATile)
{
    CTreemap map;
    tree.Build(map, tree.Root(), 300, 200);
    RECT rc;
    EXPECT_FALSE(map.FolderRect(nEmpty, rc));
    EXPECT_FALSE(map.FolderRect(nZero, rc));
    for (uint32_t f = 0; f < tree.Store().FileCount(); ++f)
        if (tree.Store().FileBytes(f) == 0) {
            EXPECT_FALSE(map.FileRect(f, rc)) << "file " << f;
        }

    // A folder of size zero shown: no tile at all, the background everywhere.
    tree.Build(map, nZero, 30, 20);
    EXPECT_FALSE(map.FolderRect(nZero, rc));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            EXPECT_EQ(map.FileAt(x, y), CTreemap::kNone);
            EXPECT_EQ(PixelAt(map, x, y), CTreemap::kBackground);
        }
}

TEST_F(RandomTree, OneFileTakesTheWholeRectangle)
{
    CTreemap map;
    tree.Build(map, nSingle, 31, 17);
    RECT rc;
    ASSERT_TRUE(map.FileRect(nSingleFile, rc));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 31);
    EXPECT_EQ(rc.bottom, 17);
    // The same file seen from the root fills its folder's tile.
    tree.Build(map, tree.Root(), 300, 200);
    RECT folder;
    ASSERT_TRUE(map.FolderRect(nSingle, folder));
    ASSERT_TRUE(map.FileRect(nSingleFile, rc));
    EXPECT_TRUE(EqualRect(&rc, &folder));
}

// Sizes on disk and logical sizes can rank files the other way round.
TEST(TreemapTiles, SizesOnDiskWhenAsked)
{
    CTestTree tree;
    const uint32_t nSparse = tree.File(tree.Root(), 3000, 1000);   // large, little on disk
    const uint32_t nPadded = tree.File(tree.Root(), 1000, 3000);   // small, a whole cluster more
    tree.Finish();
    CTreemap map;
    RECT sparse, padded;
    tree.Build(map, tree.Root(), 400, 100, false);
    ASSERT_TRUE(map.FileRect(nSparse, sparse) && map.FileRect(nPadded, padded));
    EXPECT_EQ(Area(sparse), 30000);
    EXPECT_EQ(Area(padded), 10000);
    tree.Build(map, tree.Root(), 400, 100, true);
    ASSERT_TRUE(map.FileRect(nSparse, sparse) && map.FileRect(nPadded, padded));
    EXPECT_EQ(Area(sparse), 10000);
    EXPECT_EQ(Area(padded), 30000);
}

// 100,000 files directly in one folder: every pixel is owned, and the tiles
// that own pixels add up to the whole map.
TEST(TreemapTiles, FolderOfAHundredThousandFiles)
{
    CTestTree tree;
    for (uint32_t i = 0; i < 100000; ++i)
        tree.File(tree.Root(), 1 + (i * 7919) % 100000);
    tree.Finish();
    CTreemap map;
    tree.Build(map, tree.Root(), 1200, 400);
    long total = 0;
    for (uint32_t f = 0; f < 100000; ++f) {
        RECT rc;
        ASSERT_TRUE(map.FileRect(f, rc));
        total += Area(rc);
        if (Area(rc) > 0) {
            ASSERT_EQ(map.FileAt(rc.left, rc.top), f);
        }
    }
    EXPECT_EQ(total, 1200L * 400L);
}

// A branch 10,000 folders deep, one file and one sub-folder at each level:
// each folder's tile holds the next, and the deepest file belongs to the top
// folder's row.
TEST(TreemapTiles, BranchTenThousandFoldersDeep)
{
    CTestTree tree;
    std::vector<uint32_t> chain{tree.Root()};
    std::vector<uint32_t> files;
    for (int i = 0; i < 10000; ++i) {
        files.push_back(tree.File(chain.back(), 1));
        chain.push_back(tree.Folder(chain.back()));
    }
    files.push_back(tree.File(chain.back(), 1000000));
    tree.Finish();
    CTreemap map;
    tree.Build(map, tree.Root(), 400, 300);
    RECT outer;
    ASSERT_TRUE(map.FolderRect(chain[0], outer));
    for (size_t i = 1; i < chain.size(); ++i) {
        RECT rc;
        ASSERT_TRUE(map.FolderRect(chain[i], rc)) << "level " << i;
        ASSERT_TRUE(Inside(rc, outer)) << "level " << i;
        outer = rc;
    }
    EXPECT_EQ(map.TopFolderOf(files.back()), chain[1]);
    EXPECT_EQ(map.TopFolderOf(files.front()), CTreemap::kNone);
    RECT deepest;
    ASSERT_TRUE(map.FileRect(files.back(), deepest));
    EXPECT_GT(Area(deepest), 0);
    EXPECT_EQ(map.FileAt((deepest.left + deepest.right) / 2, (deepest.top + deepest.bottom) / 2), files.back());
}

} // namespace
