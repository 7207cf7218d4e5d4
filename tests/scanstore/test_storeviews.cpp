// File types and largest files below a folder against a count made without
// the store: the fixture notes each file as it adds it (the folders open
// around it, the extension its name was written with, its sizes), and the
// expected types and files come from those notes alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "scanstore/filetypes.h"
#include "scanstore/folderfiles.h"
#include "scanstore/largestfiles.h"
#include "scanstore/scanstore.h"

namespace {

// Names of every kind the extension rule meets, each with the extension it
// counts under, written out by hand.
const struct {
    const wchar_t* name;
    const wchar_t* ext;
} kNames[] = {
    {L"a.TXT", L"txt"},
    {L"b.txt", L"txt"},
    {L"noext", L""},
    {L"trail.", L""},
    {L".profile", L"profile"},
    {L"x.tar.gz", L"gz"},
    {L"photo.JPG", L"jpg"},
    {L"r\u00E9sum\u00E9.Doc", L"doc"},
    {L"c.txt", L"txt"},
    {L"d.bin", L"bin"},
    {L"\u00E9t\u00E9.\u00C9T\u00C9", L"\u00C9t\u00C9"}, // only A-Z fold
};
constexpr size_t kNameCount = std::size(kNames);

// Three levels of folders, files added before and after each sub-folder's,
// their names drawn from kNames; sizes repeat, so that ties are met too.
// Some sizes differ on disk.
struct Fixture {
    CScanStore store{L"C:\\v"};
    std::vector<uint32_t> folders;
    struct Made {
        std::vector<uint32_t> open; // the folder the file is in and every one above it
        std::wstring ext;
        uint64_t nBytes = 0;
        uint64_t nAlloc = 0;
    };
    std::vector<Made> made; // by file index: files are numbered as they are added
    size_t nameUses[kNameCount] = {};

    Fixture()
    {
        uint32_t nSeed = 7;
        // The high bits: the low ones of this generator alternate.
        auto next = [&] { return (nSeed = nSeed * 1103515245u + 12345u) >> 16; };
        std::vector<uint32_t> open;
        auto addFiles = [&](int n) {
            for (int i = 0; i < n; ++i) {
                const size_t k = next() % kNameCount;
                ++nameUses[k];
                const std::wstring name = std::to_wstring(i) + kNames[k].name;
                const uint64_t nBytes = next() % 7 * 1000;
                const uint64_t nAlloc = nBytes + static_cast<uint64_t>(i % 3) * 4096;
                store.AddFile(open.back(), name.c_str(), name.size(), nBytes, nAlloc);
                made.push_back({open, kNames[k].ext, nBytes, nAlloc});
            }
        };
        open.push_back(store.AddFolder(CScanStore::kNone, L"", 0));
        folders.push_back(open.back());
        addFiles(5);
        for (int a = 0; a < 3; ++a) {
            const std::wstring an = L"a" + std::to_wstring(a);
            open.push_back(store.AddFolder(open.back(), an.c_str(), an.size()));
            folders.push_back(open.back());
            addFiles(4);
            for (int b = 0; b < 2; ++b) {
                const std::wstring bn = L"b" + std::to_wstring(b);
                open.push_back(store.AddFolder(open.back(), bn.c_str(), bn.size()));
                folders.push_back(open.back());
                addFiles(30);
                store.EndFolder(open.back());
                open.pop_back();
            }
            addFiles(4);
            store.EndFolder(open.back());
            open.pop_back();
        }
        addFiles(5);
        store.EndFolder(open.back());
        store.Finish();
    }

    bool IsBelow(uint32_t nFile, uint32_t nFolder) const
    {
        const std::vector<uint32_t>& open = made[nFile].open;
        return std::find(open.begin(), open.end(), nFolder) != open.end();
    }
};

} // namespace

TEST(StoreViews, ExtensionsAreTheTextAfterTheLastPeriodWithAsciiLettersFolded)
{
    const struct {
        const wchar_t* name;
        const wchar_t* ext;
    } cases[] = {
        {L"a.TXT", L"txt"}, {L"x.tar.gz", L"gz"}, {L".profile", L"profile"}, {L"noext", L""},
        {L"trail.", L""},   {L"r\u00E9s.D\u00C9C", L"d\u00C9c"}, {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionOf(c.name), c.ext) << testing::PrintToString(std::wstring(c.name));
    for (const auto& n : kNames)
        EXPECT_EQ(ExtensionOf(n.name), n.ext) << testing::PrintToString(std::wstring(n.name));
}

TEST(StoreViews, TheFixtureMeetsEveryName)
{
    const Fixture fx;
    for (size_t k = 0; k < kNameCount; ++k)
        EXPECT_GT(fx.nameUses[k], 0u) << testing::PrintToString(std::wstring(kNames[k].name));
}

TEST(StoreViews, FileTypesAndLargestFilesMatchTheFixturesNotes)
{
    const Fixture fx;
    const CFolderFiles grouped(fx.store);
    for (const uint32_t nFolder : fx.folders) {
        for (const bool bOnDisk : {false, true}) {
            SCOPED_TRACE(testing::Message() << "folder " << nFolder << (bOnDisk ? " on disk" : ""));
            std::map<std::wstring, CFileType> tally;
            std::vector<CLargeFile> all;
            uint64_t nFiles = 0, nBytes = 0;
            for (uint32_t i = 0; i < fx.made.size(); ++i) {
                if (!fx.IsBelow(i, nFolder))
                    continue;
                const Fixture::Made& m = fx.made[i];
                const uint64_t n = bOnDisk ? m.nAlloc : m.nBytes;
                CFileType& t = tally[m.ext];
                t.strExtension = m.ext;
                ++t.nFiles;
                t.nBytes += n;
                ++nFiles;
                nBytes += n;
                all.push_back({i, n});
            }
            // The largest first; equal sizes by extension.
            std::vector<CFileType> expected;
            for (const auto& [ext, t] : tally)
                expected.push_back(t);
            std::stable_sort(expected.begin(), expected.end(),
                             [](const CFileType& a, const CFileType& b) { return a.nBytes > b.nBytes; });

            const size_t nRanked = 3;
            const CFileTypes types = CountFileTypes(fx.store, grouped, nFolder, bOnDisk, nRanked);
            ASSERT_EQ(types.types.size(), expected.size());
            for (size_t r = 0; r < expected.size(); ++r) {
                SCOPED_TRACE(testing::PrintToString(expected[r].strExtension));
                EXPECT_EQ(types.types[r].strExtension, expected[r].strExtension);
                EXPECT_EQ(types.types[r].nFiles, expected[r].nFiles);
                EXPECT_EQ(types.types[r].nBytes, expected[r].nBytes);
            }
            EXPECT_EQ(types.nFiles, nFiles);
            EXPECT_EQ(types.nBytes, nBytes);
            ASSERT_EQ(types.rankOfFile.size(), fx.made.size());
            for (uint32_t i = 0; i < fx.made.size(); ++i) {
                size_t nRank = nRanked;
                for (size_t r = 0; r < nRanked && r < expected.size(); ++r)
                    if (fx.IsBelow(i, nFolder) && expected[r].strExtension == fx.made[i].ext)
                        nRank = r;
                ASSERT_EQ(types.rankOfFile[i], nRank) << "file " << i;
            }

            std::sort(all.begin(), all.end(), [](const CLargeFile& a, const CLargeFile& b) {
                return a.nBytes != b.nBytes ? a.nBytes > b.nBytes : a.nFile < b.nFile;
            });
            for (const size_t nMax : {size_t{0}, size_t{1}, size_t{10}, size_t{1000}}) {
                const std::vector<CLargeFile> largest = LargestFiles(fx.store, grouped, nFolder, bOnDisk, nMax);
                ASSERT_EQ(largest.size(), std::min(nMax, all.size())) << nMax;
                for (size_t i = 0; i < largest.size(); ++i) {
                    EXPECT_EQ(largest[i].nFile, all[i].nFile) << nMax << " #" << i;
                    EXPECT_EQ(largest[i].nBytes, all[i].nBytes) << nMax << " #" << i;
                }
            }
        }
    }
}
