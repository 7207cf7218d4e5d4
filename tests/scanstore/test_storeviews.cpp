// File types and largest files below a folder against a brute-force count of
// a fixture store: every file checked for being below the folder by its chain
// of parents, the types tallied in a map, the files sorted whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scanstore/filetypes.h"
#include "scanstore/folderfiles.h"
#include "scanstore/largestfiles.h"
#include "scanstore/scanstore.h"

namespace {

// Three levels of folders, files added before and after each sub-folder's,
// with names of every kind an extension rule meets; sizes repeat, so that
// ties are met too. Some sizes differ on disk.
struct Fixture {
    CScanStore store{L"C:\\v"};
    std::vector<uint32_t> folders;

    Fixture()
    {
        const wchar_t* names[] = {L"a.TXT", L"b.txt", L"noext", L"trail.", L".profile", L"x.tar.gz",
                                  L"photo.JPG", L"r\u00E9sum\u00E9.Doc", L"c.txt", L"d.bin"};
        uint32_t nSeed = 7;
        auto next = [&] { return nSeed = nSeed * 1103515245u + 12345u; };
        const uint32_t nRoot = store.AddFolder(CScanStore::kNone, L"", 0);
        folders.push_back(nRoot);
        auto addFiles = [&](uint32_t nFolder, int n) {
            for (int i = 0; i < n; ++i) {
                const std::wstring name = std::to_wstring(i) + names[next() % 10];
                const uint64_t nBytes = (next() >> 8) % 7 * 1000;
                store.AddFile(nFolder, name.c_str(), name.size(), nBytes, nBytes + (i % 3) * 4096);
            }
        };
        addFiles(nRoot, 5);
        for (int a = 0; a < 3; ++a) {
            const std::wstring an = L"a" + std::to_wstring(a);
            const uint32_t nA = store.AddFolder(nRoot, an.c_str(), an.size());
            folders.push_back(nA);
            addFiles(nA, 4);
            for (int b = 0; b < 2; ++b) {
                const std::wstring bn = L"b" + std::to_wstring(b);
                const uint32_t nB = store.AddFolder(nA, bn.c_str(), bn.size());
                folders.push_back(nB);
                addFiles(nB, 30);
                store.EndFolder(nB);
            }
            addFiles(nA, 4);
            store.EndFolder(nA);
        }
        addFiles(nRoot, 5);
        store.EndFolder(nRoot);
        store.Finish();
    }

    bool IsBelow(uint32_t nFile, uint32_t nFolder) const
    {
        for (uint32_t n = store.FileFolder(nFile); n != CScanStore::kNone; n = store.GetFolder(n).nParent)
            if (n == nFolder)
                return true;
        return false;
    }
};

std::wstring BruteExtension(const std::wstring& name)
{
    const size_t nDot = name.rfind(L'.');
    if (nDot == std::wstring::npos || nDot + 1 == name.size())
        return L"";
    std::wstring ext = name.substr(nDot + 1);
    for (wchar_t& c : ext)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return ext;
}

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
}

TEST(StoreViews, FileTypesAndLargestFilesMatchABruteForceCount)
{
    const Fixture fx;
    const CFolderFiles grouped(fx.store);
    for (const uint32_t nFolder : fx.folders) {
        for (const bool bOnDisk : {false, true}) {
            SCOPED_TRACE(testing::Message() << "folder " << nFolder << (bOnDisk ? " on disk" : ""));
            std::map<std::wstring, std::pair<uint64_t, uint64_t>> tally; // files, bytes
            std::vector<CLargeFile> all;
            for (uint32_t i = 0; i < fx.store.FileCount(); ++i) {
                if (!fx.IsBelow(i, nFolder))
                    continue;
                const uint64_t n = bOnDisk ? fx.store.FileAlloc(i) : fx.store.FileBytes(i);
                auto& t = tally[BruteExtension(fx.store.FileName(i))];
                ++t.first;
                t.second += n;
                all.push_back({i, n});
            }
            const size_t nRanked = 3;
            const CFileTypes types = CountFileTypes(fx.store, grouped, nFolder, bOnDisk, nRanked);
            ASSERT_EQ(types.types.size(), tally.size());
            uint64_t nFiles = 0, nBytes = 0;
            for (size_t r = 0; r < types.types.size(); ++r) {
                const CFileType& t = types.types[r];
                ASSERT_EQ(tally.count(t.strExtension), 1u);
                EXPECT_EQ(t.nFiles, tally[t.strExtension].first);
                EXPECT_EQ(t.nBytes, tally[t.strExtension].second);
                if (r > 0) {
                    const CFileType& before = types.types[r - 1];
                    EXPECT_TRUE(before.nBytes > t.nBytes ||
                                (before.nBytes == t.nBytes && before.strExtension < t.strExtension));
                }
                nFiles += t.nFiles;
                nBytes += t.nBytes;
            }
            EXPECT_EQ(types.nFiles, nFiles);
            EXPECT_EQ(types.nBytes, nBytes);
            for (uint32_t i = 0; i < fx.store.FileCount(); ++i) {
                size_t nRank = nRanked;
                if (fx.IsBelow(i, nFolder)) {
                    const std::wstring ext = BruteExtension(fx.store.FileName(i));
                    for (size_t r = 0; r < nRanked && r < types.types.size(); ++r)
                        if (types.types[r].strExtension == ext)
                            nRank = r;
                }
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
