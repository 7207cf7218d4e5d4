// Scan files written by this program read back as what was written: a walk
// streamed to a file as it goes, a finished store saved whole, names that
// UTF-8 cannot carry, and a tree deeper than any stack.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <string>
#include <vector>

#include "jsonbytes.h"
#include "scan/dirwalker.h"
#include "scan/scanfixture.h"
#include "scanjson/scanjsonreader.h"
#include "scanjson/scanjsonwriter.h"
#include "scanjson/storejson.h"
#include "storedump.h"
#include "support/testsupport.h"

using namespace scantest;
using namespace scanjsontest;

namespace {

// Walks path into a store, or into a sink; the rows either way.
std::vector<Row> Walk(const std::wstring& path, std::shared_ptr<CScanStore> pStore, CWalkSink* pSink = nullptr)
{
    CRecordingJob job(path);
    job.m_bIncludeDotNames = TRUE;
    job.m_bWarnEachUnreadable = FALSE;
    job.m_pStore = std::move(pStore);
    job.m_pSink = pSink;
    CDirWalker walker;
    walker.Run(job);
    return Meaningful(job.m_rows);
}

std::shared_ptr<CScanStore> ReadBack(const std::wstring& path, CScanJsonInfo* pInfo = nullptr)
{
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    EXPECT_TRUE(ReadScanJson(path, pStore, info, CReadProgress(), error)) << testsupport::WideToUtf8(error);
    if (pInfo)
        *pInfo = info;
    return pStore;
}

} // namespace

TEST(ScanJsonRoundTrip, AWalkWrittenAsItGoesReadsBackAsTheStoreOfTheSameWalk)
{
    testsupport::TempDir dir;
    CUnixRemoval removal(dir.Path());
    dir.MakeFile(L"root file.txt", 1234);
    dir.MakeFile(L"odd {json} [chars], 'quote' \\u0041.txt", 1);
    dir.MakeDir(L"empty");
    dir.MakeDir(L"nested\\also empty");
    dir.MakeDir(L"nested\\deep\\deeper");
    dir.MakeFile(L"nested\\deep\\deeper\\x.bin", 70000);
    dir.MakeFile(L"nested\\n.txt", 3);
    dir.MakeFile(L"\u65E5\u672C \U0001F600.txt", 9);
    dir.MakeDir(L"held");
    dir.MakeFile(L"held\\inside", 10);
    // A name no UTF-8 can carry, where the file system takes one.
    const std::wstring lone = std::wstring(L"lone") + L'\xD800';
    const HANDLE hLone = ::CreateFileW((dir.Path() + L"\\" + lone).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       0, nullptr);
    if (hLone != INVALID_HANDLE_VALUE)
        ::CloseHandle(hLone);
    const bool bLink = HaveUnixSide() && RunShell("ln -s nested '" + UnixPath(dir.Path()) + "/link'");
    CLockedFolders locked({dir.Path() + L"\\held"});
    ASSERT_TRUE(locked.Held());

    auto pWalked = std::make_shared<CScanStore>(dir.Path());
    const std::vector<Row> rows = Walk(dir.Path(), pWalked);
    const std::vector<std::string> walked = DumpStore(*pWalked);
    ASSERT_NE(pWalked->FindFolder(dir.Path() + L"\\held"), CScanStore::kNone);
    EXPECT_TRUE(pWalked->GetFolder(pWalked->FindFolder(dir.Path() + L"\\held")).nFlags & CScanStore::kUnreadable);
    if (bLink) {
        EXPECT_TRUE(pWalked->GetFolder(pWalked->FindFolder(dir.Path() + L"\\link")).nFlags & CScanStore::kLink);
    }

    // The same walk into the writer: the rows are the walker's own, the store
    // untouched, and the file reads back as the store.
    testsupport::TempDir out;
    const std::wstring file = out.Path() + L"\\walk.json";
    FILE* pFile = ::_wfopen(file.c_str(), L"wb");
    ASSERT_NE(pFile, nullptr);
    auto pUntouched = std::make_shared<CScanStore>(dir.Path());
    {
        CScanJsonWriter writer(pFile, dir.Path());
        EXPECT_EQ(Walk(dir.Path(), pUntouched, &writer), rows) << Describe(rows);
        EXPECT_TRUE(writer.IsComplete());
    }
    std::fclose(pFile);
    EXPECT_EQ(pUntouched->FolderCount(), 0u) << "a job with a sink records there only";
    CScanJsonInfo info;
    const std::shared_ptr<CScanStore> pRead = ReadBack(file, &info);
    ASSERT_TRUE(pRead);
    EXPECT_EQ(DumpStore(*pRead), walked) << DumpDifference(walked, DumpStore(*pRead));
    EXPECT_EQ(pRead->RootPath(), dir.Path());
    EXPECT_EQ(info.strProgName, L"KR-Tallvane");
    EXPECT_EQ(info.nMajor, 1);
    EXPECT_EQ(info.nMinor, 2);
    EXPECT_GT(info.nTimestamp, 1600000000);
    EXPECT_EQ(info.nLinks, bLink ? 1u : 0u);

    // Saved whole from the store, and one branch of it.
    const std::wstring saved = out.Path() + L"\\saved.json";
    std::wstring error;
    ASSERT_TRUE(WriteStoreJson(*pWalked, CScanStore::kRoot, saved, error)) << testsupport::WideToUtf8(error);
    const std::shared_ptr<CScanStore> pSaved = ReadBack(saved);
    ASSERT_TRUE(pSaved);
    EXPECT_EQ(DumpStore(*pSaved), walked) << DumpDifference(walked, DumpStore(*pSaved));
    const uint32_t nNested = pWalked->FindFolder(dir.Path() + L"\\nested");
    ASSERT_TRUE(WriteStoreJson(*pWalked, nNested, saved, error)) << testsupport::WideToUtf8(error);
    auto pBranchWalk = std::make_shared<CScanStore>(dir.Path() + L"\\nested");
    Walk(dir.Path() + L"\\nested", pBranchWalk);
    const std::shared_ptr<CScanStore> pBranch = ReadBack(saved);
    ASSERT_TRUE(pBranch);
    EXPECT_EQ(pBranch->RootPath(), dir.Path() + L"\\nested");
    EXPECT_EQ(DumpStore(*pBranch), DumpStore(*pBranchWalk));
    EXPECT_EQ(::GetFileAttributesW((saved + L".part").c_str()), INVALID_FILE_ATTRIBUTES) << "no partial file left";
}

TEST(ScanJsonRoundTrip, EveryNameComesBackExactly)
{
    const std::wstring names[] = {
        std::wstring(1, L'\xD800'),          // a lone high surrogate
        L"a\xDC00z",                         // a lone low one inside
        std::wstring(L"\xDBFF") + L"\xDBFF", // two high ones: no pair
        std::wstring(L"\xDC00") + L"\xD800", // low before high: no pair
        L"emoji \U0001F600",                 // a real pair
        L"tab\there, line\nbreak, \x01, quote \" and backslash \\",
        L"R\u00E9sum\u00E9 \u65E5\u672C",
        std::wstring(255, L'\uFFFD'),
    };
    CScanStore store(L"C:\\names \xD800");
    const uint32_t nRoot = store.AddFolder(CScanStore::kNone, L"", 0);
    for (const std::wstring& name : names) {
        const uint32_t n = store.AddFolder(nRoot, name.c_str(), name.size());
        store.AddFile(n, name.c_str(), name.size(), 1, 2);
        store.EndFolder(n);
    }
    store.EndFolder(nRoot);
    store.Finish();
    testsupport::TempDir out;
    std::wstring error;
    ASSERT_TRUE(WriteStoreJson(store, CScanStore::kRoot, out.Path() + L"\\names.json", error));
    const std::shared_ptr<CScanStore> pRead = ReadBack(out.Path() + L"\\names.json");
    ASSERT_TRUE(pRead);
    EXPECT_EQ(pRead->RootPath(), store.RootPath());
    ASSERT_EQ(pRead->FolderCount(), store.FolderCount());
    for (uint32_t n = 1; n < store.FolderCount(); ++n) {
        // A backslash (no Windows name holds one; a Linux name may) reads as
        // U+FF3C, since it joins folders in the program's paths.
        std::wstring expected = store.FolderName(n);
        std::replace(expected.begin(), expected.end(), L'\\', L'\uFF3C');
        EXPECT_EQ(pRead->FolderName(n), expected) << n;
        EXPECT_EQ(pRead->FileName(n - 1), expected) << n;
    }
}

TEST(ScanJsonRoundTrip, AHundredThousandLevelsOfNestingReadAndWrite)
{
    constexpr uint32_t kDepth = 100000;
    std::string text = "[1,2,{},[{\"name\":\"/deep\"}";
    for (uint32_t i = 0; i < kDepth; ++i)
        text += ",[{\"name\":\"d\"}";
    text += ",{\"name\":\"f\",\"asize\":5,\"dsize\":8}";
    text += std::string(kDepth + 2, ']');
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(ReadScanJsonBytes(text, pStore, info, CReadProgress(), error)) << testsupport::WideToUtf8(error);
    EXPECT_EQ(pStore->FolderCount(), kDepth + 1);
    EXPECT_EQ(pStore->GetFolder(CScanStore::kRoot).nFoldersBelow, kDepth);
    EXPECT_EQ(pStore->GetFolder(CScanStore::kRoot).nBytesBelow, 5u);
    // And written again: the store's branch, as deep, streams out.
    testsupport::TempDir out;
    ASSERT_TRUE(WriteStoreJson(*pStore, CScanStore::kRoot, out.Path() + L"\\deep.json", error));
    const std::shared_ptr<CScanStore> pAgain = ReadBack(out.Path() + L"\\deep.json");
    ASSERT_TRUE(pAgain);
    // One folder in each, the file at the bottom (a path dump would be
    // quadratic in the depth).
    ASSERT_EQ(pAgain->FolderCount(), kDepth + 1);
    uint32_t nDepth = 0;
    for (uint32_t n = CScanStore::kRoot; pAgain->GetFolder(n).nFirstChild != CScanStore::kNone;
         n = pAgain->GetFolder(n).nFirstChild)
        ++nDepth;
    EXPECT_EQ(nDepth, kDepth);
    ASSERT_EQ(pAgain->FileCount(), 1u);
    EXPECT_EQ(pAgain->FileFolder(0), kDepth);
    EXPECT_EQ(pAgain->GetFolder(CScanStore::kRoot).nBytesBelow, 5u);
    EXPECT_EQ(pAgain->GetFolder(CScanStore::kRoot).nAllocBelow, 8u);
}

// A link counted as a folder is written as the non-regular entry ncdu and
// gdu write for a symbolic link, with a key of this program's own: the key
// alone makes it a link folder again (also in a file another program copied
// with it); without the key only a file this program wrote says so, and any
// other is a file of 0 bytes, as a peer reads it.
TEST(ScanJsonRoundTrip, AFolderLinkIsMarkedSoThatThisProgramReadsItAsOne)
{
    CScanStore store(L"C:\\links");
    const uint32_t nRoot = store.AddFolder(CScanStore::kNone, L"", 0);
    const uint32_t nLink = store.AddFolder(nRoot, L"junction", 8);
    store.EndFolder(nLink, CScanStore::kLink);
    store.AddFile(nRoot, L"f", 1, 5, 8);
    store.EndFolder(nRoot);
    store.Finish();
    testsupport::TempDir out;
    const std::wstring path = out.Path() + L"\\links.json";
    std::wstring error;
    ASSERT_TRUE(WriteStoreJson(store, CScanStore::kRoot, path, error)) << testsupport::WideToUtf8(error);
    const std::string saved = FileBytes(path);
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string copied = replaced(saved, "\"KR-Tallvane\"", "\"another\"");
    const std::string unmarked = replaced(saved, ",\"tv_folder_link\":true", "");
    const std::string asLink = "D /junction flags=2 folders=0 files=0 bytes=0 alloc=0";
    const std::string asFile = "F /junction bytes=0 alloc=0";
    const struct {
        const char* pszWhat;
        std::string text;
        const std::string& line;
    } cases[] = {
        {"as written", saved, asLink},
        {"by another program, the mark kept", copied, asLink},
        {"by this program, without the mark", unmarked, asLink},
        {"by another program, without the mark", replaced(copied, ",\"tv_folder_link\":true", ""), asFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::shared_ptr<CScanStore> pRead;
        CScanJsonInfo info;
        ASSERT_TRUE(ReadScanJsonBytes(c.text, pRead, info, CReadProgress(), error)) << testsupport::WideToUtf8(error);
        const std::vector<std::string> lines = DumpStore(*pRead);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.text;
    }
}

// A peer's file may list what it could read inside a folder it marks
// unreadable, and says when its scan was made. Saved again, both stay: the
// entries inside the unreadable folders, still marked so, and the scan's
// time, not the time of saving. ncdu reads the saved file with those entries.
TEST(ScanJsonRoundTrip, APeersUnreadableFolderKeepsItsEntriesAndTheScanItsTime)
{
    const std::string peer = "[1,2,{\"progname\":\"ncdu\",\"progver\":\"1.18\",\"timestamp\":1700000000},\n"
                             "[{\"name\":\"/srv\",\"asize\":4096,\"dsize\":4096},\n"
                             " [{\"name\":\"locked\",\"asize\":4096,\"dsize\":4096,\"read_error\":true},\n"
                             "  {\"name\":\"seen.txt\",\"asize\":10,\"dsize\":4096},\n"
                             "  [{\"name\":\"sub\",\"asize\":4096,\"dsize\":4096},{\"name\":\"deep\",\"asize\":5,"
                             "\"dsize\":8}]],\n"
                             " [{\"name\":\"shut\",\"asize\":4096,\"dsize\":4096,\"read_error\":true}],\n"
                             " {\"name\":\"top\",\"asize\":1,\"dsize\":512}]]\n";
    std::shared_ptr<CScanStore> pPeer;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(ReadScanJsonBytes(peer, pPeer, info, CReadProgress(), error)) << testsupport::WideToUtf8(error);
    const std::vector<std::string> expected = DumpStore(*pPeer);
    ASSERT_EQ(pPeer->GetFolder(CScanStore::kRoot).nBytesBelow, 16u) << "the reader keeps what was inside";

    testsupport::TempDir out;
    const std::wstring saved = out.Path() + L"\\saved.json";
    ASSERT_TRUE(WriteStoreJson(*pPeer, CScanStore::kRoot, saved, error, std::wstring(), info.nTimestamp))
        << testsupport::WideToUtf8(error);
    CScanJsonInfo savedInfo;
    const std::shared_ptr<CScanStore> pSaved = ReadBack(saved, &savedInfo);
    ASSERT_TRUE(pSaved);
    EXPECT_EQ(DumpStore(*pSaved), expected) << DumpDifference(expected, DumpStore(*pSaved));
    EXPECT_EQ(pSaved->GetFolder(CScanStore::kRoot).nBytesBelow, 16u);
    EXPECT_EQ(savedInfo.nTimestamp, 1700000000);
    const std::string bytes = FileBytes(saved);
    EXPECT_NE(bytes.find("[{\"name\":\"locked\",\"asize\":0,\"dsize\":0,\"read_error\":true},"), std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("[{\"name\":\"shut\",\"asize\":0,\"dsize\":0,\"read_error\":true}]"), std::string::npos)
        << bytes;

    // ncdu reads it back and writes it out again with the same entries.
    if (!HaveUnixSide() || !RunShell("command -v ncdu >/dev/null"))
        return;
    const std::wstring again = out.Path() + L"\\ncdu-again.json";
    ASSERT_TRUE(RunShell("ncdu -f '" + UnixPath(saved) + "' -o '" + UnixPath(again) + "' 2>/dev/null"));
    std::shared_ptr<CScanStore> pAgain;
    CScanJsonInfo againInfo;
    ASSERT_TRUE(ReadScanJson(again, pAgain, againInfo, CReadProgress(), error)) << testsupport::WideToUtf8(error);
    EXPECT_EQ(DumpStore(*pAgain), expected) << DumpDifference(expected, DumpStore(*pAgain));
}
