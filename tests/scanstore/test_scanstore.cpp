// The scan store against the walker it records: every folder of a fixture
// shows the rows a fresh walk of it gives, names come back exactly, and a
// branch brought up to date carries its parents along.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scan/dirwalker.h"
#include "scan/scanfixture.h"
#include "scanstore/folderfiles.h"
#include "scanstore/keptscans.h"
#include "scanstore/scanstore.h"
#include "scanstore/storerows.h"
#include "scanstore/wtf8.h"
#include "support/testsupport.h"

using namespace scantest;

namespace {

std::vector<Row> RowsFromStore(const CScanStore& store, uint32_t nFolder)
{
    std::vector<Row> rows;
    for (const CStoreRow& r : StoreRows(store, nFolder)) {
        switch (r.nKind) {
        case CStoreRow::kSubFolder:
            rows.push_back(SubRow(r.strName, r.nSubDirs, r.nFiles, r.nBytes));
            break;
        case CStoreRow::kSeparator:
            rows.push_back(Row{kSeparatorRowName, 0, 0, 0, RK_SEPARATOR});
            break;
        case CStoreRow::kSelected:
            rows.push_back(SelectedRow(r.nFiles, r.nBytes));
            break;
        case CStoreRow::kTotal:
            rows.push_back(TotalRow(r.nSubDirs, r.nFiles, r.nBytes));
            break;
        }
    }
    return rows;
}

// A walk of path; with a store, it records into it.
std::vector<Row> WalkRows(const std::wstring& path, bool bDotNames, std::shared_ptr<CScanStore> pStore = nullptr)
{
    CRecordingJob job(path);
    job.m_bIncludeDotNames = bDotNames ? TRUE : FALSE;
    job.m_bWarnEachUnreadable = FALSE;
    job.m_pStore = std::move(pStore);
    CDirWalker walker;
    walker.Run(job);
    return Meaningful(job.m_rows);
}

// Every folder a store holds that a walk can enter: neither a link nor unreadable.
std::vector<uint32_t> EnterableFolders(const CScanStore& store)
{
    std::vector<uint32_t> folders;
    std::vector<uint32_t> pending{CScanStore::kRoot};
    while (!pending.empty()) {
        const uint32_t n = pending.back();
        pending.pop_back();
        folders.push_back(n);
        for (uint32_t c = store.GetFolder(n).nFirstChild; c != CScanStore::kNone; c = store.GetFolder(c).nNextSibling)
            if (!(store.GetFolder(c).nFlags & (CScanStore::kLink | CScanStore::kUnreadable)))
                pending.push_back(c);
    }
    return folders;
}

// The names of a folder's sub-folders as the disk lists them, sorted.
std::vector<std::wstring> DiskSubFolders(const std::wstring& path)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd{};
    const HANDLE hFind = ::FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = fd.cFileName;
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
            names.push_back(name);
    } while (::FindNextFileW(hFind, &fd));
    ::FindClose(hFind);
    std::sort(names.begin(), names.end());
    return names;
}

// root: files directly in it, empty folders, names beginning with a period,
// a folder held open (unreadable) and, from the Linux side, a link.
void MakeFixture(const testsupport::TempDir& dir)
{
    dir.MakeFile(L"top.txt", 120);
    dir.MakeFile(L".profile", 33);
    dir.MakeDir(L"empty");
    dir.MakeDir(L"docs\\empty too");
    dir.MakeFile(L"docs\\a.txt", 1000);
    dir.MakeFile(L"docs\\b.txt", 2000);
    dir.MakeDir(L"docs\\deep\\deeper\\deepest");
    dir.MakeFile(L"docs\\deep\\deeper\\deepest\\x.bin", 4096);
    dir.MakeFile(L"docs\\deep\\d.bin", 7);
    dir.MakeDir(L".git\\objects");
    dir.MakeFile(L".git\\objects\\pack", 50000);
    dir.MakeFile(L".git\\HEAD", 23);
    dir.MakeDir(L"src\\.cache");
    dir.MakeFile(L"src\\.cache\\c", 500);
    dir.MakeFile(L"src\\main.c", 800);
    dir.MakeDir(L"held");
    dir.MakeFile(L"held\\inside", 10);
}

} // namespace

TEST(ScanStore, EveryFolderShowsTheRowsAFreshWalkGives)
{
    testsupport::TempDir dir;
    MakeFixture(dir);
    CUnixRemoval removal(dir.Path());
    const bool bLink = HaveUnixSide() && RunShell("ln -s docs '" + UnixPath(dir.Path()) + "/link'");
    CLockedFolders locked({dir.Path() + L"\\held"});
    ASSERT_TRUE(locked.Held());
    for (const bool bDotNames : {false, true}) {
        SCOPED_TRACE(bDotNames ? "names beginning with a period counted" : "left out");
        auto pStore = std::make_shared<CScanStore>(dir.Path());
        const std::vector<Row> rootRows = WalkRows(dir.Path(), bDotNames, pStore);
        ASSERT_TRUE(pStore->IsFinished());
        EXPECT_EQ(RowsFromStore(*pStore, CScanStore::kRoot), rootRows) << Describe(rootRows);
        const std::vector<uint32_t> folders = EnterableFolders(*pStore);
        EXPECT_EQ(folders.size(), bDotNames ? 11u : 8u) << "every folder but the link and the held one";
        for (uint32_t n : folders) {
            const std::wstring path = pStore->FolderPath(n);
            SCOPED_TRACE(testsupport::WideToUtf8(path));
            EXPECT_EQ(pStore->FindFolder(path), n);
            EXPECT_EQ(pStore->FindFolder(path + L"\\"), n) << "a final backslash names the same folder";
            const std::vector<Row> fresh = WalkRows(path, bDotNames);
            EXPECT_EQ(RowsFromStore(*pStore, n), fresh) << Describe(fresh);
        }
        // The folder tree takes a kept folder's sub-folders from the store
        // only where they are all the disk held: not where the option left
        // names out.
        for (uint32_t n : folders) {
            const std::wstring path = pStore->FolderPath(n);
            SCOPED_TRACE(testsupport::WideToUtf8(path));
            std::vector<CStoreSubFolder> subs;
            const bool bLeftOut = !bDotNames && (n == CScanStore::kRoot || path == dir.Path() + L"\\src");
            ASSERT_EQ(StoreSubFolders(*pStore, n, subs), !bLeftOut);
            if (bLeftOut)
                continue;
            std::vector<std::wstring> names;
            for (const CStoreSubFolder& sub : subs)
                names.push_back(sub.strName);
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, DiskSubFolders(path));
        }
        std::vector<CStoreSubFolder> docs;
        ASSERT_TRUE(StoreSubFolders(*pStore, pStore->FindFolder(dir.Path() + L"\\docs"), docs));
        for (const CStoreSubFolder& sub : docs) {
            SCOPED_TRACE(testsupport::WideToUtf8(sub.strName));
            EXPECT_EQ(sub.nHasSubFolders, sub.strName == L"deep" ? CStoreSubFolder::kYes : CStoreSubFolder::kNo);
        }
        if (bDotNames) {
            std::vector<CStoreSubFolder> root;
            ASSERT_TRUE(StoreSubFolders(*pStore, CScanStore::kRoot, root));
            for (const CStoreSubFolder& sub : root) {
                SCOPED_TRACE(testsupport::WideToUtf8(sub.strName));
                const bool bUnknown = sub.strName == L"held" || sub.strName == L"link";
                const bool bHas = sub.strName == L"docs" || sub.strName == L".git" || sub.strName == L"src";
                EXPECT_EQ(sub.nHasSubFolders, bUnknown ? CStoreSubFolder::kUnknown
                                              : bHas   ? CStoreSubFolder::kYes
                                                       : CStoreSubFolder::kNo);
            }
            std::vector<CStoreSubFolder> none;
            EXPECT_FALSE(StoreSubFolders(*pStore, pStore->FindFolder(dir.Path() + L"\\held"), none))
                << "a folder that could not be read lists nothing for sure";
        }
        if (bLink) {
            const uint32_t nLink = pStore->FindFolder(dir.Path() + L"\\LINK");
            ASSERT_NE(nLink, CScanStore::kNone) << "found whatever the letter case";
            EXPECT_TRUE(pStore->GetFolder(nLink).nFlags & CScanStore::kLink);
        }
        EXPECT_TRUE(pStore->GetFolder(pStore->FindFolder(dir.Path() + L"\\held")).nFlags & CScanStore::kUnreadable);
        EXPECT_EQ(pStore->FindFolder(dir.Path() + L"\\missing"), CScanStore::kNone);
        EXPECT_EQ(pStore->FindFolder(dir.Path() + L"x"), CScanStore::kNone) << "a sibling with a longer name";
    }
}

TEST(ScanStore, NamesComeBackExactlyLoneSurrogatesIncluded)
{
    const std::wstring names[] = {
        L"plain", L"", L"R\u00E9sum\u00E9", L"\u65E5\u672C", L"emoji \U0001F600",
        std::wstring(1, L'\xD800'), L"a\xDC00z", std::wstring(L"\xDBFF") + L"x", std::wstring(255, L'\u00FF'),
    };
    CScanStore store(L"C:\\root");
    const uint32_t nRoot = store.AddFolder(CScanStore::kNone, L"", 0);
    for (const std::wstring& name : names) {
        std::string bytes;
        AppendWtf8(bytes, name.c_str(), name.size());
        EXPECT_EQ(DecodeWtf8(bytes.data(), bytes.size()), name);
        const uint32_t n = store.AddFolder(nRoot, name.c_str(), name.size());
        store.EndFolder(n);
        EXPECT_EQ(store.FolderName(n), name);
    }
    // Ordinary names take one byte a character, as UTF-8 does.
    std::string ascii;
    AppendWtf8(ascii, L"plain", 5);
    EXPECT_EQ(ascii, "plain");
}

TEST(ScanStore, SizesPastWhatARecordHoldsStayExact)
{
    CScanStore store(L"C:\\");
    const uint32_t nRoot = store.AddFolder(CScanStore::kNone, L"", 0);
    const uint32_t nSub = store.AddFolder(nRoot, L"sparse", 6);
    const uint64_t nHuge = (uint64_t{1} << 60) + 12345;
    store.AddFile(nSub, L"big", 3, nHuge, 4096);
    store.EndFolder(nSub);
    store.EndFolder(nRoot);
    store.Finish();
    EXPECT_EQ(store.GetFolder(nRoot).nBytesBelow, nHuge);
    EXPECT_EQ(store.GetFolder(nRoot).nAllocBelow, 4096u);
    EXPECT_EQ(store.FileBytes(0), nHuge);
    EXPECT_EQ(store.FileAlloc(0), 4096u);
    EXPECT_EQ(store.FileName(0), L"big");
    EXPECT_EQ(store.FileFolder(0), nSub);
}

// A walk adds a folder's own files before and after those of its
// sub-folders; grouped, each folder has exactly its own, in walk order.
TEST(ScanStore, FilesGroupedByFolderAreEachFoldersOwn)
{
    CScanStore store(L"C:\\g");
    const uint32_t nRoot = store.AddFolder(CScanStore::kNone, L"", 0);
    store.AddFile(nRoot, L"r1", 2, 1, 0);
    const uint32_t nA = store.AddFolder(nRoot, L"a", 1);
    store.AddFile(nA, L"a1", 2, 10, 0);
    const uint32_t nEmpty = store.AddFolder(nA, L"empty", 5);
    store.EndFolder(nEmpty);
    store.AddFile(nA, L"a2", 2, 20, 0);
    store.EndFolder(nA);
    store.AddFile(nRoot, L"r2", 2, 2, 0);
    store.EndFolder(nRoot);
    store.Finish();
    const CFolderFiles grouped(store);
    const auto names = [&](uint32_t nFolder) {
        std::vector<std::wstring> result;
        for (const uint32_t* p = grouped.Begin(nFolder); p != grouped.End(nFolder); ++p)
            result.push_back(store.FileName(*p));
        return result;
    };
    EXPECT_EQ(names(nRoot), (std::vector<std::wstring>{L"r1", L"r2"}));
    EXPECT_EQ(names(nA), (std::vector<std::wstring>{L"a1", L"a2"}));
    EXPECT_TRUE(names(nEmpty).empty());
    std::vector<uint32_t> below;
    CFolderFiles::ForEachFolderBelow(store, nA, [&](uint32_t n) { below.push_back(n); });
    EXPECT_EQ(below, (std::vector<uint32_t>{nA, nEmpty}));
}

// A folder of many sub-folders is looked up through an index of exact names;
// the answers stay those of a search: exact names first, then any letter
// case, and right again after a branch below it was replaced.
TEST(ScanStore, PathsThroughBigFoldersFindTheirFolders)
{
    CScanStore store(L"C:\\big");
    const uint32_t nRoot = store.AddFolder(CScanStore::kNone, L"", 0);
    std::vector<std::wstring> names;
    for (int i = 0; i < 200; ++i)
        names.push_back(L"k" + std::to_wstring(i));
    // Names a case-sensitive disk may hold side by side, and one no UTF-16
    // text can spell.
    names.insert(names.end(), {L"Dup", L"dup", std::wstring(1, L'\xD800') + L"x", L"\u00C9t\u00E9"});
    std::vector<uint32_t> folders;
    for (const std::wstring& name : names) {
        folders.push_back(store.AddFolder(nRoot, name.c_str(), name.size()));
        store.EndFolder(folders.back());
    }
    const uint32_t nInner = store.AddFolder(folders[7], L"inner", 5);
    store.EndFolder(nInner);
    // The same rule in a small folder, which is searched.
    const uint32_t nSame = store.AddFolder(folders[8], L"Same", 4);
    store.EndFolder(nSame);
    const uint32_t nSameLower = store.AddFolder(folders[8], L"same", 4);
    store.EndFolder(nSameLower);
    store.EndFolder(nRoot);
    store.Finish();

    const struct {
        std::wstring relative;
        uint32_t nExpected;
    } cases[] = {
        {L"k0", folders[0]},
        {L"k199", folders[199]},
        {L"K150", folders[150]}, // any letter case
        {L"Dup", folders[200]},
        {L"dup", folders[201]},  // the exact name, though "Dup" comes first
        {L"DUP", folders[200]},  // no exact name: the first in any case
        {names[202], folders[202]},
        {L"\u00C9T\u00C9", folders[203]},
        {L"k7\\inner", nInner},
        {L"k7\\INNER\\", nInner},
        {L"k200", CScanStore::kNone},
        {L"k1\\inner", CScanStore::kNone},
        {L"k8\\same", nSameLower},
        {L"k8\\SAME", nSame},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases)
            EXPECT_EQ(store.FindFolder(L"C:\\big\\" + c.relative), c.nExpected)
                << testsupport::WideToUtf8(c.relative) << " round " << round;
        // A branch replaced below the big folder moves the names' bytes.
        CScanStore fresh(L"C:\\big\\k9");
        const uint32_t nFreshRoot = fresh.AddFolder(CScanStore::kNone, L"", 0);
        for (int i = 0; i < 5000; ++i) {
            const std::wstring name = L"fresh" + std::to_wstring(i);
            fresh.EndFolder(fresh.AddFolder(nFreshRoot, name.c_str(), name.size()));
        }
        fresh.EndFolder(nFreshRoot);
        fresh.Finish();
        store.ReplaceBranch(folders[9], fresh);
        EXPECT_NE(store.FindFolder(L"C:\\big\\k9\\fresh4999"), CScanStore::kNone);
    }
}

// F5 on a folder inside a kept scan walks that branch again and splices it in:
// the branch and every folder above show the new figures, the others are as
// they were, and all of them equal a fresh walk.
TEST(ScanStore, ABranchBroughtUpToDateCarriesItsParents)
{
    testsupport::TempDir dir;
    MakeFixture(dir);
    CLockedFolders locked({dir.Path() + L"\\held"});
    auto pStore = std::make_shared<CScanStore>(dir.Path());
    WalkRows(dir.Path(), false, pStore);
    const uint32_t nDocs = pStore->FindFolder(dir.Path() + L"\\docs");
    const std::vector<Row> srcBefore = RowsFromStore(*pStore, pStore->FindFolder(dir.Path() + L"\\src"));

    dir.MakeDir(L"docs\\deep\\new");
    dir.MakeFile(L"docs\\deep\\new\\n.bin", 999);
    testsupport::RemoveTree(dir.Path() + L"\\docs\\empty too");
    auto pFresh = std::make_shared<CScanStore>(dir.Path() + L"\\docs");
    WalkRows(dir.Path() + L"\\docs", false, pFresh);
    pStore->ReplaceBranch(nDocs, *pFresh);

    EXPECT_EQ(pStore->FindFolder(dir.Path() + L"\\docs"), nDocs) << "the folder keeps its place";
    EXPECT_EQ(pStore->FindFolder(dir.Path() + L"\\docs\\empty too"), CScanStore::kNone);
    for (const wchar_t* relative : {L"", L"\\docs", L"\\docs\\deep", L"\\docs\\deep\\new", L"\\src"}) {
        const std::wstring path = dir.Path() + relative;
        SCOPED_TRACE(testsupport::WideToUtf8(path));
        const uint32_t n = pStore->FindFolder(path);
        ASSERT_NE(n, CScanStore::kNone);
        const std::vector<Row> fresh = WalkRows(path, false);
        EXPECT_EQ(RowsFromStore(*pStore, n), fresh) << Describe(fresh);
    }
    EXPECT_EQ(RowsFromStore(*pStore, pStore->FindFolder(dir.Path() + L"\\src")), srcBefore);
}

namespace {

// A finished store of root with sub-folders "a" and "b", each holding
// nBytes in one file, and "a\inner".
std::shared_ptr<CScanStore> MadeStore(const std::wstring& root, uint64_t nBytes, int nPadding = 0)
{
    auto pStore = std::make_shared<CScanStore>(root);
    const uint32_t nRoot = pStore->AddFolder(CScanStore::kNone, L"", 0);
    const uint32_t nA = pStore->AddFolder(nRoot, L"a", 1);
    const uint32_t nInner = pStore->AddFolder(nA, L"inner", 5);
    pStore->AddFile(nInner, L"f", 1, nBytes, nBytes);
    pStore->EndFolder(nInner);
    pStore->EndFolder(nA);
    const uint32_t nB = pStore->AddFolder(nRoot, L"b", 1);
    pStore->AddFile(nB, L"g", 1, nBytes, nBytes);
    for (int i = 0; i < nPadding; ++i)
        pStore->AddFile(nB, L"padding-file-name", 17, 0, 0);
    pStore->EndFolder(nB);
    pStore->EndFolder(nRoot);
    pStore->Finish();
    return pStore;
}

} // namespace

TEST(KeptScans, ContainingScansReplaceInnerOnesRefreshInsideAndTheBudgetDropsTheLeastShown)
{
    const FILETIME ft{};
    CKeptScans kept;
    uint32_t n = 0;
    kept.Keep(MadeStore(L"C:\\data\\a", 1), ft);
    kept.Keep(MadeStore(L"D:\\", 1), ft);
    EXPECT_EQ(kept.Count(), 2u);
    kept.Keep(MadeStore(L"C:\\data", 10), ft);
    EXPECT_EQ(kept.Count(), 2u) << "C:\\data holds the kept C:\\data\\a, which goes";
    ASSERT_NE(kept.Find(L"C:\\data\\a\\inner", n), nullptr);
    EXPECT_EQ(kept.Find(L"C:\\data\\a\\inner", n)->pStore->RootPath(), L"C:\\data");

    // A walk inside a kept scan brings that branch up to date, and its parents.
    kept.Keep(MadeStore(L"C:\\data\\b", 100), ft);
    EXPECT_EQ(kept.Count(), 2u);
    CKeptScan* pData = kept.Find(L"C:\\data", n);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->pStore->GetFolder(n).nBytesBelow, 10u + 200u);

    // Changes: the folder touched and those above it; not the ones beside.
    kept.MarkChanged(L"C:\\data\\a\\inner\\new folder");
    CKeptScan* pKept = kept.Find(L"C:\\data\\a", n);
    EXPECT_TRUE(CKeptScans::IsChanged(*pKept, n));
    pKept = kept.Find(L"C:\\data", n);
    EXPECT_TRUE(CKeptScans::IsChanged(*pKept, n));
    pKept = kept.Find(L"C:\\data\\b", n);
    EXPECT_FALSE(CKeptScans::IsChanged(*pKept, n));
    // A new walk of the branch clears its mark.
    kept.Keep(MadeStore(L"C:\\data\\a", 1), ft);
    pKept = kept.Find(L"C:\\data", n);
    EXPECT_FALSE(CKeptScans::IsChanged(*pKept, n));

    // Past the budget the root shown least recently goes, never the newest.
    kept.Find(L"D:\\", n);
    kept.Find(L"C:\\data", n); // D: is now the least recently shown
    auto pE = MadeStore(L"E:\\", 1, 2000);
    kept.SetBudget(kept.MemoryBytes() + pE->MemoryBytes() - 1); // one byte short
    kept.Keep(pE, ft);
    EXPECT_EQ(kept.Count(), 2u);
    EXPECT_EQ(kept.Find(L"D:\\x", n), nullptr);
    EXPECT_NE(kept.Find(L"E:\\b", n), nullptr);
    EXPECT_NE(kept.Find(L"C:\\data", n), nullptr);
    // A scan that was not finished is not kept.
    auto pPartial = std::make_shared<CScanStore>(L"F:\\");
    pPartial->AddFolder(CScanStore::kNone, L"", 0);
    kept.Keep(pPartial, ft);
    EXPECT_EQ(kept.Find(L"F:\\", n), nullptr);
}

namespace {

CScanOrigin Origin(const std::wstring& root, wchar_t cSeparator)
{
    CScanOrigin origin;
    origin.strFile = L"C:\\scans\\server.json";
    origin.strRoot = root;
    origin.cSeparator = cSeparator;
    origin.strCaption = root + L" (test)";
    return origin;
}

} // namespace

// Scans read from files live under paths of their own, named for the user as
// their files name them, and no walk, clearing or budget takes them away.
TEST(KeptScans, ScanFilesLiveUnderTheirOwnPathsBesideTheWalks)
{
    const FILETIME ft{};
    CKeptScans kept;
    uint32_t n = 0;
    kept.Keep(MadeStore(L"C:\\data", 1), ft);
    const std::wstring home = kept.KeepOpened(MadeStore(L"/home", 5), ft, Origin(L"/home", L'/'));
    const std::wstring whole = kept.KeepOpened(MadeStore(L"/", 7), ft, Origin(L"/", L'/'));
    const std::wstring win = kept.KeepOpened(MadeStore(L"C:\\data", 9), ft, Origin(L"C:\\data", L'\\'));
    ASSERT_TRUE(IsOpenedScanPath(home));
    EXPECT_NE(home, whole);
    EXPECT_NE(whole, win);
    EXPECT_FALSE(IsOpenedScanPath(L"C:\\data"));
    EXPECT_FALSE(IsOpenedScanPath(L"\\\\server\\share"));

    // The same folder of a walk and of a file are two scans.
    ASSERT_NE(kept.Find(L"C:\\data\\a", n), nullptr);
    EXPECT_EQ(kept.Find(L"C:\\data\\a", n)->pOrigin, nullptr);
    ASSERT_NE(kept.Find(win + L"\\a\\inner", n), nullptr);
    EXPECT_EQ(kept.Find(win + L"\\a\\inner", n)->pStore->GetFolder(n).nBytesBelow, 9u);

    const struct {
        std::wstring path;
        std::wstring shown;
    } shownCases[] = {
        {home, L"/home"},
        {home + L"\\", L"/home"},
        {home + L"\\a\\inner\\", L"/home/a/inner"},
        {whole, L"/"},
        {whole + L"\\a", L"/a"},
        {win + L"\\a", L"C:\\data\\a"},
        {L"C:\\data\\a", L"C:\\data\\a"},
        {L"D:\\", L"D:\\"},
    };
    for (const auto& c : shownCases)
        EXPECT_EQ(kept.DisplayPath(c.path), c.shown) << testsupport::WideToUtf8(c.path);

    const struct {
        std::wstring typed;
        std::wstring path; // empty: this computer's disk
    } typedCases[] = {
        {L"/home", home},
        {L"/home/", home},
        {L"/home/a/inner", home + L"\\a\\inner"},
        {L"/a/inner", whole + L"\\a\\inner"},
        {L"/", whole},
        {L"/homework/a", whole + L"\\homework\\a"}, // not below "/home"; "/" has no such folder either
        {L"C:\\data\\a", L""},                     // a Windows path is the disk's
        {L"relative/a", L""},
    };
    for (const auto& c : typedCases)
        EXPECT_EQ(kept.PathFromDisplay(c.typed), c.path) << testsupport::WideToUtf8(c.typed);

    // "/home/a" is in both "/home" and "/" (as /home/a): the scan that has
    // it wins, then the one shown last.
    EXPECT_EQ(kept.PathFromDisplay(L"/home/a"), home + L"\\a") << "\"/\" has no folder home";

    // Walks, clearing and the budget leave the files' scans be.
    kept.Keep(MadeStore(L"C:\\", 1), ft);
    EXPECT_NE(kept.Find(win, n), nullptr);
    kept.SetBudget(0);
    kept.Keep(MadeStore(L"E:\\", 1), ft);
    EXPECT_EQ(kept.Find(L"C:\\data", n), nullptr) << "the walk goes for the budget";
    EXPECT_NE(kept.Find(home, n), nullptr);
    EXPECT_NE(kept.Find(whole, n), nullptr);
    kept.Clear();
    EXPECT_EQ(kept.Find(L"E:\\a", n), nullptr);
    EXPECT_EQ(kept.Count(), 3u);
    ASSERT_NE(kept.FindOpened(home + L"\\a"), nullptr);
    EXPECT_EQ(kept.FindOpened(home + L"\\a")->pOrigin->strRoot, L"/home");
    EXPECT_EQ(kept.FindOpened(L"C:\\data"), nullptr);
}
