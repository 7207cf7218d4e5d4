// The walker's rows for small fixture trees: folds, callbacks and their order,
// the summary rows, aborts, folders that cannot be opened, links.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <optional>

#include "scan/dirwalker.h"
#include "framework/handles.h"
#include "scan/scanfixture.h"
#include "support/testsupport.h"

using namespace scantest;

namespace {

constexpr wchar_t kCaption[] = L"Unable to open directory";

struct WalkResult {
    int nResult = -1;
    std::vector<Row> rows;
};

WalkResult Walk(CRecordingJob& job)
{
    CDirWalker walker;
    WalkResult result;
    result.nResult = walker.Run(job);
    result.rows = Meaningful(job.m_rows);
    return result;
}

WalkResult Walk(const std::wstring& path)
{
    CRecordingJob job(path);
    return Walk(job);
}

std::vector<Row> WithSummary(std::vector<Row> subRows, Row selected, Row total)
{
    subRows.push_back(Row{kSeparatorRowName, 0, 0, 0, RK_SEPARATOR});
    subRows.push_back(selected);
    subRows.push_back(total);
    return subRows;
}

// The "Total" row is the column sum of the rows above it.
void ExpectTotalIsColumnSum(const std::vector<Row>& rows)
{
    ASSERT_GE(rows.size(), 3u);
    DWORD nSubDirs = 0, nFiles = 0;
    ULONGLONG nSize = 0;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].nKind == RK_SEPARATOR)
            continue;
        nSubDirs += rows[i].nSubDirs;
        nFiles += rows[i].nFiles;
        nSize += rows[i].nSize;
    }
    const Row& total = rows.back();
    EXPECT_EQ(total.nKind, RK_TOTAL);
    EXPECT_EQ(total.nSubDirs, nSubDirs);
    EXPECT_EQ(total.nFiles, nFiles);
    EXPECT_EQ(total.nSize, nSize);
}

#define SKIP_WITHOUT_UNIX_SIDE()                                                   \
    do {                                                                           \
        if (!HaveUnixSide())                                                       \
            GTEST_SKIP() << "needs Wine's Linux side to make links and odd names"; \
    } while (0)

// Quoted for /bin/sh: the fixture paths hold no single quotes.
std::string Q(const std::string& s)
{
    return "'" + s + "'";
}

} // namespace

TEST(DirWalkerRows, EmptyFolderGivesOnlyTheSummaryRows)
{
    testsupport::TempDir dir;
    const WalkResult r = Walk(dir.Path());
    EXPECT_EQ(r.nResult, 3); // the callback's result for the "Total" row, the third row
    EXPECT_EQ(r.rows, WithSummary({}, SelectedRow(0, 0), TotalRow(0, 0, 0))) << Describe(r.rows);
}

TEST(DirWalkerRows, FilesOnlyGiveEqualSelectedAndTotal)
{
    testsupport::TempDir dir;
    dir.MakeFile(L"a.bin", 5);
    dir.MakeFile(L"b.bin", 0);
    dir.MakeFile(L"c.bin", 7000);
    const WalkResult r = Walk(dir.Path());
    EXPECT_EQ(r.rows, WithSummary({}, SelectedRow(3, 7005), TotalRow(0, 3, 7005)))
        << Describe(r.rows);
}

TEST(DirWalkerRows, NestedChainCountsEverythingBelowTheImmediateSubFolder)
{
    testsupport::TempDir dir; // S\A\B\C with one file in each
    dir.MakeDir(L"A\\B\\C");
    dir.MakeFile(L"s.bin", 1);
    dir.MakeFile(L"A\\a.bin", 10);
    dir.MakeFile(L"A\\B\\b.bin", 100);
    dir.MakeFile(L"A\\B\\C\\c.bin", 1000);
    const WalkResult r = Walk(dir.Path());
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"A", 2, 3, 1110)}, SelectedRow(1, 1), TotalRow(2, 4, 1111)))
        << Describe(r.rows);
}

namespace {

// Names beginning with a period at the top and below: .git\objects\x (500),
// .profile (50), a\.cache\y (60), a\.b (70), and a\c (3) and top (4).
void MakePeriodNames(const testsupport::TempDir& dir)
{
    dir.MakeDir(L".git\\objects");
    dir.MakeFile(L".git\\objects\\x", 500);
    dir.MakeFile(L".profile", 50);
    dir.MakeDir(L"a\\.cache");
    dir.MakeFile(L"a\\.cache\\y", 60);
    dir.MakeFile(L"a\\.b", 70);
    dir.MakeFile(L"a\\c", 3);
    dir.MakeFile(L"top", 4);
}

} // namespace

TEST(DirWalkerRows, NamesBeginningWithAPeriodAreNeitherCountedNorEntered)
{
    testsupport::TempDir dir;
    MakePeriodNames(dir);
    CRecordingJob job(dir.Path());
    job.m_nDotNamesLeftOut = 99; // a count from before the walk does not stay
    const WalkResult r = Walk(job);
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"a", 0, 1, 3)}, SelectedRow(1, 4), TotalRow(0, 2, 7)))
        << Describe(r.rows);
    // .git, .profile, a\.cache and a\.b: the names met, not what lies in them.
    EXPECT_EQ(job.m_nDotNamesLeftOut, 4u);
}

// With the job's flag they count like other names; "." and ".." are still
// never entered, and a name that only begins with two periods is a name.
TEST(DirWalkerRows, NamesBeginningWithAPeriodCountAndAreEnteredWhenTheJobIncludesThem)
{
    testsupport::TempDir dir;
    dir.MakeDir(L"..x");
    dir.MakeFile(L"..x\\f", 7);
    MakePeriodNames(dir);
    CRecordingJob job(dir.Path());
    job.m_bIncludeDotNames = TRUE;
    const WalkResult r = Walk(job);
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"..x", 0, 1, 7), SubRow(L".git", 1, 1, 500),
                                   SubRow(L"a", 1, 3, 133)},
                                  SelectedRow(2, 54), TotalRow(2, 7, 694)))
        << Describe(r.rows);
    ExpectTotalIsColumnSum(r.rows);
    EXPECT_EQ(job.m_nDotNamesLeftOut, 0u) << "\".\" and \"..\" are no names left out";
}

// The figures a progress pane reads while the walk goes: every folder and
// file below the selected folder, published as the walk goes, not only when
// it ends, and whole by the time the last row is made.
TEST(DirWalkerRows, ProgressFiguresArePublishedAsTheWalkGoes)
{
    testsupport::TempDir dir;
    dir.MakeDir(L"A\\B");
    dir.MakeDir(L"C");
    dir.MakeFile(L"A\\a", 10);
    dir.MakeFile(L"A\\B\\b1", 100);
    dir.MakeFile(L"A\\B\\b2", 1000);
    dir.MakeFile(L"C\\c", 10000);
    dir.MakeFile(L"top", 5);
    CRecordingJob job(dir.Path());
    job.m_pProgress = std::make_shared<CScanProgress>();
    struct Seen {
        uint32_t nFolders, nFiles;
        uint64_t nBytes;
    };
    static std::vector<Seen> s_seen;
    s_seen.clear();
    job.m_pfnOnRow = [](CRecordingJob& j, const Row&) {
        s_seen.push_back({j.m_pProgress->nFolders.load(), j.m_pProgress->nFiles.load(),
                          j.m_pProgress->nBytes.load()});
    };
    const WalkResult r = Walk(job);
    ASSERT_EQ(s_seen.size(), 5u) << Describe(r.rows);
    // At A's row everything below A has been published.
    EXPECT_GE(s_seen[0].nFolders, 1u);
    EXPECT_GE(s_seen[0].nFiles, 3u);
    EXPECT_GE(s_seen[0].nBytes, 1110u);
    // At the summary rows: all of it, A, B and C, and the five files.
    for (size_t i = 2; i < s_seen.size(); ++i) {
        EXPECT_EQ(s_seen[i].nFolders, 3u);
        EXPECT_EQ(s_seen[i].nFiles, 5u);
        EXPECT_EQ(s_seen[i].nBytes, 11115u);
    }
}

TEST(DirWalkerRows, SparseFilesCountWithTheirLogicalSizeBeyond32Bits)
{
    testsupport::TempDir dir;
    const ULONGLONG k5GiB = 5ull << 30;
    dir.MakeDir(L"A");
    dir.MakeFile(L"A\\big", k5GiB);
    dir.MakeFile(L"big", k5GiB);
    dir.MakeFile(L"small", 1);
    const WalkResult r = Walk(dir.Path());
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"A", 0, 1, k5GiB)}, SelectedRow(2, k5GiB + 1),
                                  TotalRow(0, 3, 2 * k5GiB + 1)))
        << Describe(r.rows);
}

// Files lying directly in the selected folder between its sub-folders join
// whichever group is open; each fold must still count every file once.
TEST(DirWalkerRows, TotalIsTheColumnSumAndRunningTotalExcludesTheRowsOwnBytes)
{
    testsupport::TempDir dir;
    dir.MakeFile(L"0-first", 1);
    dir.MakeDir(L"A\\x\\y");
    dir.MakeFile(L"A\\a1", 10);
    dir.MakeFile(L"A\\x\\x1", 20);
    dir.MakeFile(L"A\\x\\y\\y1", 40);
    dir.MakeFile(L"A\\x\\y\\y2", 80);
    dir.MakeFile(L"b-between", 2);
    dir.MakeDir(L"C\\p");
    dir.MakeDir(L"C\\q");
    dir.MakeFile(L"C\\q\\q1", 400);
    dir.MakeDir(L"D");
    dir.MakeFile(L"z-last", 4);
    const WalkResult r = Walk(dir.Path());
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"A", 2, 4, 150), SubRow(L"C", 2, 1, 400),
                                   SubRow(L"D", 0, 0, 0)},
                                  SelectedRow(3, 7), TotalRow(4, 8, 557)))
        << Describe(r.rows);
    ExpectTotalIsColumnSum(r.rows);

    // The view draws each bar against the running total: the groups folded
    // before the row, without the row's own bytes.
    ASSERT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(r.rows[0].nTotalSize, 1u);       // "0-first"
    EXPECT_EQ(r.rows[1].nTotalSize, 1u + 150 + 2); // A and "b-between" folded
    EXPECT_EQ(r.rows[2].nTotalSize, 553u);     // C folded
    EXPECT_EQ(r.rows[5].nTotalSize, 557u);     // restored grand total
}

// A sub-folder may be called like a summary row; only the kind tells them apart.
TEST(DirWalkerRows, RowKindTellsSummaryRowsFromSubFoldersWithTheSameNames)
{
    testsupport::TempDir dir;
    dir.MakeDir(L"Selected folder");
    dir.MakeFile(L"Selected folder\\f", 9);
    dir.MakeDir(L"Total");
    const WalkResult r = Walk(dir.Path());
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"Selected folder", 0, 1, 9), SubRow(L"Total", 0, 0, 0)},
                                  SelectedRow(0, 0), TotalRow(0, 1, 9)))
        << Describe(r.rows);
}

// Another program creates and deletes files in the selected folder while it
// is scanned. "Selected folder" and "Total" must come from the listing that
// made the sub-folder rows, whenever the change comes.
TEST(DirWalkerRows, SelectedFolderAndTotalComeFromOneListingWhileTheFolderChanges)
{
    struct Case {
        const char* why;
        ERowKind nChangeAfter; // the row whose callback changes the folder
    };
    const Case cases[] = {
        {"changed while a sub-folder row is made", RK_SUBFOLDER},
        {"changed once the walk is over, before the summary rows", RK_SEPARATOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::TempDir dir;
        dir.MakeFile(L"s1", 1);
        dir.MakeDir(L"A");
        dir.MakeFile(L"A\\a", 10);
        dir.MakeFile(L"s2", 100);
        dir.MakeDir(L"B");
        dir.MakeFile(L"B\\b", 1000);

        CRecordingJob job(dir.Path());
        struct Context {
            const testsupport::TempDir* pDir;
            ERowKind nChangeAfter;
            bool bChanged;
        } context{&dir, c.nChangeAfter, false};
        job.m_pContext = &context;
        job.m_pfnOnRow = [](CRecordingJob& j, const Row& row) {
            auto* pContext = static_cast<Context*>(j.m_pContext);
            if (pContext->bChanged || row.nKind != pContext->nChangeAfter)
                return;
            pContext->bChanged = true;
            pContext->pDir->MakeFile(L"s3-new", 5000);
            ::DeleteFileW((pContext->pDir->Path() + L"\\s2").c_str());
        };
        const WalkResult r = Walk(job);
        ASSERT_TRUE(context.bChanged);
        ExpectTotalIsColumnSum(r.rows);
        if (c.nChangeAfter == RK_SEPARATOR) {
            EXPECT_EQ(r.rows, WithSummary({SubRow(L"A", 0, 1, 10), SubRow(L"B", 0, 1, 1000)},
                                          SelectedRow(2, 101), TotalRow(0, 4, 1111)))
                << Describe(r.rows);
        }
    }
}

TEST(DirWalkerRows, NoCallbackStillWalksAndReturnsNonZero)
{
    testsupport::TempDir dir;
    dir.MakeDir(L"A");
    CThreadData job;
    job.m_strPath = dir.Path();
    CDirWalker walker;
    EXPECT_NE(walker.Run(job), 0);
    EXPECT_EQ(job.m_nRowKind, RK_TOTAL);
}

TEST(DirWalkerFailures, SelectedFolderThatCannotBeOpenedGivesOneBoxAndNoRows)
{
    CWarningCapture boxes;
    testsupport::TempDir dir;
    const std::wstring missing = dir.Path() + L"\\missing";
    const WalkResult r = Walk(missing);
    EXPECT_EQ(r.nResult, 0);
    EXPECT_TRUE(r.rows.empty()) << Describe(r.rows);
    const auto shown = boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, missing) << "the folder as the user names it, not its native path";
    EXPECT_EQ(shown[0].caption, kCaption);
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_ICONWARNING | MB_OK));
}

TEST(DirWalkerFailures, MissingNativeCallsThrowBeforeAnyRow)
{
    struct Case {
        const wchar_t* module;
        const char* why;
    };
    const Case cases[] = {
        {L"tv-no-such-module.dll", "module not loaded"},
        {L"kernel32.dll", "module without the entry points"},
    };
    testsupport::TempDir dir;
    dir.MakeDir(L"A");
    CWarningCapture boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CRecordingJob job(dir.Path());
        {
            const auto module =
                scanseams::NativeModuleHook().Install([&] { return std::wstring(c.module); });
            CDirWalker walker;
            EXPECT_THROW(walker.Run(job), EDirNTDLLErr);
        }
        EXPECT_TRUE(job.m_rows.empty());
        EXPECT_TRUE(boxes.Take().empty());
    }
    EXPECT_NE(Walk(dir.Path()).nResult, 0) << "the binding works again once restored";
}

// The callback of an earlier row removes a later sibling, which the walker has
// already listed (Wine lists names sorted): the open fails as it would for a
// folder deleted by someone else between listing and opening.
TEST(DirWalkerFailures, SubFolderDeletedAfterBeingListedGivesZeroRowAndOneBox)
{
    struct Case {
        const wchar_t* victim;
        bool bBox;
    };
    const Case cases[] = {
        {L"B", true},
        {L"System Volume Information", false}, // never warned about
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::WideToUtf8(c.victim));
        CWarningCapture boxes;
        testsupport::TempDir dir;
        dir.MakeDir(L"A");
        dir.MakeFile(L"A\\a", 1);
        dir.MakeDir(std::wstring(c.victim) + L"\\deeper");
        dir.MakeFile(std::wstring(c.victim) + L"\\deeper\\v", 1000);
        dir.MakeDir(L"Z");
        dir.MakeFile(L"Z\\z", 100);

        CRecordingJob job(dir.Path());
        struct Context {
            std::wstring victim;
        } context{dir.Path() + L"\\" + c.victim};
        job.m_pContext = &context;
        job.m_pfnOnRow = [](CRecordingJob& j, const Row& row) {
            if (row.name == L"A")
                testsupport::RemoveTree(static_cast<Context*>(j.m_pContext)->victim);
        };
        const WalkResult r = Walk(job);
        EXPECT_EQ(r.rows, WithSummary({SubRow(L"A", 0, 1, 1), SubRow(c.victim, 0, 0, 0),
                                       SubRow(L"Z", 0, 1, 100)},
                                      SelectedRow(0, 0), TotalRow(0, 2, 101)))
            << Describe(r.rows);
        const auto shown = boxes.Take();
        if (c.bBox) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.victim);
            EXPECT_EQ(shown[0].caption, kCaption);
            EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_ICONWARNING | MB_OK));
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
}

// A name Windows forbids cannot be opened by that name: a deterministic
// "cannot be opened" folder, made from the Linux side.
TEST(DirWalkerFailures, FolderThatCannotBeOpenedCountsAsEmptyWithOneBox)
{
    CWarningCapture boxes;
    testsupport::TempDir dir;
    dir.MakeDir(L"A\\fine");
    dir.MakeFile(L"A\\fine\\f", 3);
    dir.MakeDir(L"C");
    dir.MakeDir(L"B bad");
    dir.MakeFile(L"B bad\\inside", 5);
    dir.MakeDir(L"A\\x y");
    dir.MakeFile(L"A\\x y\\inside", 3);
    CLockedFolders locked({dir.Path() + L"\\B bad", dir.Path() + L"\\A\\x y"});
    ASSERT_TRUE(locked.Held());
    // Warned about one by one (the default), or only counted.
    for (const BOOL bWarn : {TRUE, FALSE}) {
        SCOPED_TRACE(bWarn ? "warning about each" : "only counting");
        CRecordingJob job(dir.Path());
        job.m_bWarnEachUnreadable = bWarn;
        const WalkResult r = Walk(job);
        EXPECT_EQ(r.rows, WithSummary({SubRow(L"A", 2, 1, 3), SubRow(L"B bad", 0, 0, 0),
                                       SubRow(L"C", 0, 0, 0)},
                                      SelectedRow(0, 0), TotalRow(2, 1, 3)))
            << Describe(r.rows);
        EXPECT_EQ(job.m_nUnreadable, 2u);
        const auto shown = boxes.Take();
        if (bWarn) {
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[0].text, L"x y"); // met first: A is walked before B
            EXPECT_EQ(shown[1].text, L"B bad");
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
    // The selected folder itself always says why no row comes, and is no
    // folder below it that could not be read.
    CLockedFolders lockedRoot({dir.Path() + L"\\C"});
    CRecordingJob job(dir.Path() + L"\\C");
    job.m_bWarnEachUnreadable = FALSE;
    EXPECT_EQ(Walk(job).nResult, 0);
    EXPECT_EQ(boxes.Take().size(), 1u);
    EXPECT_EQ(job.m_nUnreadable, 0u);
}

// Names the system lists but will not take back, as a share from another
// system may hold them: each folder is still walked, by its short name or,
// for names with control characters (which get none), by its file id.
TEST(DirWalkerFailures, FoldersWhoseNamesTheSystemRefusesAreStillWalked)
{
    SKIP_WITHOUT_UNIX_SIDE();
    CWarningCapture boxes;
    testsupport::TempDir dir;
    CUnixRemoval removal(dir.Path());
    const std::string root = UnixPath(dir.Path());
    // Each holds a file of 5 bytes and a sub-folder with a file of 2 bytes.
    // The names are printf formats (\042 is a double quote); IFS= and set -f
    // keep the shell from splitting or expanding them.
    std::string script = "cd " + Q(root) + " && IFS= && set -f";
    for (const char* name : {"t\\tab", "l\\nf", "c\\rr", "back\\\\slash", "q\\042uote", "b|ar", "ok"})
        script += std::string(" && d=$(printf '") + name + "') && mkdir -p -- $d/sub && printf 12345 > $d/f" +
                  " && printf 12 > $d/sub/g";
    ASSERT_TRUE(RunShell(script));
    const WalkResult r = Walk(dir.Path());
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"back\\slash", 1, 2, 7), SubRow(L"b|ar", 1, 2, 7),
                                   SubRow(L"c\rr", 1, 2, 7), SubRow(L"l\nf", 1, 2, 7), SubRow(L"ok", 1, 2, 7),
                                   SubRow(L"q\"uote", 1, 2, 7), SubRow(L"t\tab", 1, 2, 7)},
                                  SelectedRow(0, 0), TotalRow(7, 14, 49)))
        << Describe(r.rows);
    EXPECT_TRUE(boxes.Take().empty());
}

namespace {

// Lets the clock pass the walker's interval between two looks at the abort
// event (plus the clock's own step): from then on the next folder or batch
// must notice a pending abort.
void WaitOutAbortPoll()
{
    ::Sleep(static_cast<DWORD>(CDirWalker::kAbortPollMs) + 40);
}

std::vector<std::wstring> RowNames(const std::vector<Row>& rows)
{
    std::vector<std::wstring> names;
    for (const Row& row : rows)
        names.push_back(row.name);
    return names;
}

// Every folder the walk held open was closed while it unwound: each open
// handle shares no deletion, so removing the tree proves it.
void ExpectTreeRemovable(const std::wstring& path)
{
    testsupport::RemoveTree(path);
    EXPECT_EQ(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Raises the abort when the walker is about to open one named folder, and
// records every folder it opens after that.
struct OpenWatch {
    std::wstring trigger;
    HANDLE hAbort = nullptr;
    bool bRaised = false;
    std::vector<std::wstring> openedAfter;
};
OpenWatch g_openWatch;

void RaiseAbortAtOpen(const wchar_t* pszName)
{
    if (g_openWatch.bRaised) {
        g_openWatch.openedAfter.push_back(pszName);
    } else if (g_openWatch.trigger == pszName) {
        g_openWatch.bRaised = true;
        ::SetEvent(g_openWatch.hAbort);
        WaitOutAbortPoll();
    }
}

class CFolderOpenObserver {
public:
    explicit CFolderOpenObserver(scanseams::FolderOpenFn* pfn)
        : m_observer(scanseams::FolderOpenHook().Install(pfn))
    {
    }

private:
    CHook<scanseams::FolderOpenFn>::CGuard m_observer;
};

} // namespace

// A close during a wide, shallow scan: the abort must be noticed at once
// wherever the walk is, not only on entry to every third level.
TEST(DirWalkerAbort, NoticedBeforeAnyFurtherFolderIsOpenedAtAnyDepth)
{
    struct Case {
        const char* why;
        const wchar_t* trigger;
        std::vector<const wchar_t*> rowNames;
    };
    const Case cases[] = {
        {"in the middle of a wide folder at depth 2", L"w040", {}},
        {"an immediate sub-folder", L"B", {L"A"}},
        {"deep in a chain, at depth 5", L"c5", {L"A", L"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::TempDir dir;
        for (int i = 0; i < 100; ++i) {
            wchar_t szName[16];
            std::swprintf(szName, 16, L"A\\w%03d", i);
            dir.MakeDir(szName);
        }
        dir.MakeDir(L"B\\b2");
        dir.MakeDir(L"C\\c2\\c3\\c4\\c5\\c6");
        dir.MakeDir(L"D");
        CKernelHandle hAbort(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
        g_openWatch = OpenWatch{c.trigger, hAbort.Get(), false, {}};
        CRecordingJob job(dir.Path());
        job.m_hAbortEvent = hAbort.Get();
        {
            CFolderOpenObserver observer(&RaiseAbortAtOpen);
            CDirWalker walker;
            EXPECT_THROW(walker.Run(job), EDirAbortErr);
        }
        EXPECT_TRUE(g_openWatch.bRaised);
        EXPECT_TRUE(g_openWatch.openedAfter.empty())
            << g_openWatch.openedAfter.size() << " folders opened after the abort, the first "
            << testsupport::WideToUtf8(g_openWatch.openedAfter.front());
        EXPECT_EQ(RowNames(job.m_rows), std::vector<std::wstring>(c.rowNames.begin(), c.rowNames.end()))
            << Describe(job.m_rows);
        ExpectTreeRemovable(dir.Path() + L"\\A");
        ExpectTreeRemovable(dir.Path() + L"\\C");
    }
}

// The walker's own unconditional looks: before the walk and before the
// summary rows, so an abort asked for at those moments never gets one more row.
TEST(DirWalkerAbort, NoticedOnEntryAndBeforeTheSummaryRows)
{
    struct Case {
        const char* why;
        bool bSetBeforeRun;
        const wchar_t* setAtRow; // row whose callback asks for the abort
        std::vector<const wchar_t*> rowNames;
    };
    const Case cases[] = {
        {"signalled before the walk", true, nullptr, {}},
        {"asked for at the last sub-folder row", false, L"C", {L"A", L"B", L"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::TempDir dir;
        dir.MakeDir(L"A");
        dir.MakeFile(L"A\\a", 1);
        dir.MakeDir(L"B\\b2");
        dir.MakeDir(L"C");
        dir.MakeFile(L"top", 1);
        CKernelHandle hAbort(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
        CRecordingJob job(dir.Path());
        job.m_hAbortEvent = hAbort.Get();
        job.m_pContext = const_cast<wchar_t*>(c.setAtRow);
        job.m_pfnOnRow = [](CRecordingJob& j, const Row& row) {
            if (j.m_pContext && row.name == static_cast<const wchar_t*>(j.m_pContext))
                ::SetEvent(j.m_hAbortEvent);
        };
        if (c.bSetBeforeRun)
            ::SetEvent(hAbort.Get());
        CDirWalker walker;
        EXPECT_THROW(walker.Run(job), EDirAbortErr);
        EXPECT_EQ(RowNames(job.m_rows), std::vector<std::wstring>(c.rowNames.begin(), c.rowNames.end()))
            << Describe(job.m_rows);
        ExpectTreeRemovable(dir.Path() + L"\\B");
    }
}

// Seven folders that cannot be opened, at depths 1 and 2. Once an abort has
// been asked for, not one more warning box may come: a close would otherwise
// wait for every one of them to be answered.
TEST(DirWalkerAbort, NoWarningBoxOnceAnAbortIsAskedFor)
{
    SKIP_WITHOUT_UNIX_SIDE();
    struct Case {
        const char* why;
        bool bAbortAtFirstRow; // asked for before the first box
        size_t nBoxes;
        std::vector<const wchar_t*> rowNames;
    };
    const Case cases[] = {
        {"asked for before the first failing folder", true, 0, {L"A"}},
        {"asked for while the first box is up", false, 1, {L"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::TempDir dir;
        dir.MakeDir(L"A");
        dir.MakeFile(L"A\\a", 1);
        std::vector<std::wstring> lockedPaths;
        for (const wchar_t* name : {L"B 1", L"C 2", L"D\\x 3", L"D\\x 4", L"D\\x 5", L"E 6", L"F 7"})
            lockedPaths.push_back(dir.MakeDir(name));
        CLockedFolders locked(lockedPaths);
        ASSERT_TRUE(locked.Held());
        CKernelHandle hAbort(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
        static HANDLE s_hAbort;
        static size_t s_nBoxes;
        s_hAbort = hAbort.Get();
        s_nBoxes = 0;
        std::optional<CHook<scanseams::WarningBoxFn>::CGuard> boxes(
            scanseams::WarningBoxHook().Install([](const std::wstring&, const std::wstring&, UINT) {
                ++s_nBoxes;
                ::SetEvent(s_hAbort); // the user closes the program during the box
                return IDOK;
            }));
        CRecordingJob job(dir.Path());
        job.m_hAbortEvent = hAbort.Get();
        if (c.bAbortAtFirstRow) {
            job.m_pfnOnRow = [](CRecordingJob& j, const Row& row) {
                if (row.name == L"A")
                    ::SetEvent(j.m_hAbortEvent);
            };
        }
        CDirWalker walker;
        EXPECT_THROW(walker.Run(job), EDirAbortErr);
        boxes.reset();
        EXPECT_EQ(s_nBoxes, c.nBoxes);
        EXPECT_EQ(RowNames(job.m_rows), std::vector<std::wstring>(c.rowNames.begin(), c.rowNames.end()))
            << Describe(job.m_rows);
    }
}

// A link to a folder leads to data that is counted where it lives: counted as
// one sub-folder, never entered. Wine shows a Unix symbolic link to a folder
// as a reparse point without a tag.
TEST(DirWalkerLinks, LinksCountAsSubFoldersAndAreNeverEntered)
{
    SKIP_WITHOUT_UNIX_SIDE();
    CWarningCapture boxes;
    testsupport::TempDir dir;
    dir.MakeDir(L"S\\A\\B");
    dir.MakeFile(L"S\\s", 1);
    dir.MakeFile(L"S\\A\\a", 10);
    dir.MakeFile(L"S\\A\\B\\b", 100);
    dir.MakeDir(L"S\\M");
    dir.MakeDir(L"T\\t2");
    dir.MakeFile(L"T\\t", 1000);
    dir.MakeFile(L"T\\t2\\u", 10000);
    CUnixRemoval removal(dir.Path()); // a dangling link is invisible to the Win32 removal
    const std::string s = UnixPath(dir.Path() + L"\\S");
    ASSERT_FALSE(s.empty());
    ASSERT_TRUE(RunShell("ln -s A " + Q(s + "/Lib") +                 // a sibling: counted twice before
                         " && ln -s ../.. " + Q(s + "/A/B/up") +      // B -> S: a loop
                         " && ln -s ../.. " + Q(s + "/A/B/up2") +     // the same loop again
                         " && ln -s .. " + Q(s + "/A/back") +         // A -> S: a loop
                         " && ln -s . " + Q(s + "/self") +            // S -> S at depth 0
                         " && ln -s ../../T " + Q(s + "/M/ext") +     // outside the selected folder
                         " && ln -s ../nowhere " + Q(s + "/dead")));  // dangling: not listed
    const WalkResult r = Walk(dir.Path() + L"\\S");
    // A: B, up, up2, back; M: ext; Lib and self: nothing below them.
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"A", 4, 2, 110), SubRow(L"Lib", 0, 0, 0),
                                   SubRow(L"M", 1, 0, 0), SubRow(L"self", 0, 0, 0)},
                                  SelectedRow(1, 1), TotalRow(5, 3, 111)))
        << Describe(r.rows);
    EXPECT_TRUE(boxes.Take().empty());
}

// A link to a file counts as a file of no size, as Explorer and ncdu count
// it: what it leads to counts where it lives, or not at all. Wine lists a Unix
// symbolic link to a file as its target, unmarked; on a Linux host the walker
// asks the host about every file, small ones too. A hard link is a name of the
// file itself and counts in full.
TEST(DirWalkerLinks, LinksToFilesCountAsFilesOfNoSize)
{
    SKIP_WITHOUT_UNIX_SIDE();
    CWarningCapture boxes;
    constexpr ULONGLONG kBig = 10ull << 20, kA = 1ull << 20, kFar = 3ull << 20, kSmall = 100;
    testsupport::TempDir dir;
    dir.MakeDir(L"S\\A");
    dir.MakeDir(L"T");
    dir.MakeFile(L"S\\big", kBig);
    dir.MakeFile(L"S\\A\\a", kA);
    dir.MakeFile(L"T\\far", kFar);
    dir.MakeFile(L"S\\small", kSmall);
    CUnixRemoval removal(dir.Path());
    const std::string s = UnixPath(dir.Path() + L"\\S");
    ASSERT_FALSE(s.empty());
    ASSERT_TRUE(RunShell("ln -s big " + Q(s + "/lbig") +             // beside its target, listed first
                         " && ln -s ../big " + Q(s + "/A/la") +        // to a file in another folder
                         " && ln -s A/a " + Q(s + "/0first") +         // met before its target
                         " && ln -s ../../T/far " + Q(s + "/A/lfar") + // outside the selected folder
                         " && ln -s nowhere " + Q(s + "/dead") +       // dangling: Wine does not list it
                         " && ln -s A " + Q(s + "/ld") +               // a folder link, as before
                         " && ln -s small " + Q(s + "/lsmall") +       // a small file's link
                         " && ln -s small " + Q(s + "/l\xc3\xa9 \xe2\x82\xac") +  // and one with a name beyond ASCII
                         " && ln " + Q(s + "/big") + " " + Q(s + "/A/hard")));
    CRecordingJob job(dir.Path() + L"\\S");
    job.m_pStore = std::make_shared<CScanStore>(job.m_strPath);
    const WalkResult r = Walk(job);
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"A", 0, 4, kA + kBig), SubRow(L"ld", 0, 0, 0)},
                                  SelectedRow(6, kBig + kSmall), TotalRow(0, 10, kA + 2 * kBig + kSmall)))
        << Describe(r.rows);
    // The store, which the list, the largest files, the file types and the
    // treemap read, holds the links at no size too.
    const CScanStore& store = *job.m_pStore;
    ASSERT_TRUE(store.IsFinished());
    ASSERT_EQ(store.FileCount(), 10u);
    ULONGLONG nStored = 0;
    for (size_t i = 0; i < store.FileCount(); ++i)
        nStored += store.FileBytes(i);
    EXPECT_EQ(nStored, kA + 2 * kBig + kSmall);
    EXPECT_EQ(store.GetFolder(0).nBytesBelow, kA + 2 * kBig + kSmall);
    EXPECT_TRUE(boxes.Take().empty());
}

// The host is asked by the path of each file as the host spells it, built
// down from the selected folder's: links are found in folders at any depth,
// whatever their names hold.
TEST(DirWalkerLinks, LinksToFilesAreFoundInFoldersAtAnyDepth)
{
    SKIP_WITHOUT_UNIX_SIDE();
    CWarningCapture boxes;
    testsupport::TempDir dir;
    dir.MakeDir(L"S");
    CUnixRemoval removal(dir.Path());
    const std::string s = UnixPath(dir.Path() + L"\\S");
    ASSERT_FALSE(s.empty());
    const std::string ab = s + "/a:b", c = ab + "/\xc3\xa9 c"; // "a:b", then "é c" below it
    ASSERT_TRUE(RunShell("mkdir -p " + Q(c) + " && printf 1234567 > " + Q(ab + "/f") + " && printf 12345678901 > " +
                         Q(c + "/g") + " && ln -s f " + Q(ab + "/lf") + " && ln -s g " + Q(c + "/lg")));
    CRecordingJob job(dir.Path() + L"\\S");
    job.m_pStore = std::make_shared<CScanStore>(job.m_strPath);
    const WalkResult r = Walk(job);
    ASSERT_FALSE(r.rows.empty());
    EXPECT_EQ(r.rows.back(), TotalRow(1, 4, 18)) << Describe(r.rows);
    ASSERT_TRUE(job.m_pStore->IsFinished());
    EXPECT_EQ(job.m_pStore->GetFolder(0).nBytesBelow, 18u);
    EXPECT_TRUE(boxes.Take().empty());
}

TEST(DirWalkerLinks, SelectedFolderIsWalkedEvenWhenItIsALink)
{
    SKIP_WITHOUT_UNIX_SIDE();
    CWarningCapture boxes;
    testsupport::TempDir dir;
    dir.MakeDir(L"T\\x");
    dir.MakeFile(L"T\\x\\f", 5);
    dir.MakeFile(L"T\\t", 1);
    CUnixRemoval removal(dir.Path());
    const std::string root = UnixPath(dir.Path());
    ASSERT_TRUE(RunShell("ln -s T " + Q(root + "/Slink") + " && ln -s x " + Q(root + "/T/in")));
    const WalkResult r = Walk(dir.Path() + L"\\Slink");
    EXPECT_EQ(r.rows, WithSummary({SubRow(L"in", 0, 0, 0), SubRow(L"x", 0, 1, 5)},
                                  SelectedRow(1, 1), TotalRow(0, 2, 6)))
        << Describe(r.rows);
    EXPECT_TRUE(boxes.Take().empty());
}

namespace {

// A junction made the way the system's own tools make one: an empty folder
// given a mount-point reparse point. Needs no privilege on Windows.
bool MakeJunction(const std::wstring& link, const std::wstring& target)
{
    if (!::CreateDirectoryW(link.c_str(), nullptr))
        return false;
    CFileHandle hLink(::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    const std::wstring substitute = L"\\??\\" + target;
    const USHORT cbSubstitute = static_cast<USHORT>(substitute.size() * sizeof(wchar_t));
    // REPARSE_DATA_BUFFER for a mount point: tag, data length, reserved, then
    // the substitute name and an empty print name, each terminated.
    std::vector<BYTE> data(16 + cbSubstitute + 2 * sizeof(wchar_t), 0);
    const DWORD dwTag = IO_REPARSE_TAG_MOUNT_POINT;
    const USHORT cbData = static_cast<USHORT>(data.size() - 8);
    const USHORT fields[4] = {0, cbSubstitute, static_cast<USHORT>(cbSubstitute + sizeof(wchar_t)), 0};
    std::memcpy(&data[0], &dwTag, 4);
    std::memcpy(&data[4], &cbData, 2);
    std::memcpy(&data[8], fields, sizeof(fields));
    std::memcpy(&data[16], substitute.c_str(), cbSubstitute);
    DWORD cbReturned = 0;
    const bool bMade = hLink && ::DeviceIoControl(hLink.Get(), FSCTL_SET_REPARSE_POINT, data.data(),
                                                  static_cast<DWORD>(data.size()), nullptr, 0,
                                                  &cbReturned, nullptr);
    hLink.Reset();
    if (!bMade)
        ::RemoveDirectoryW(link.c_str());
    return bMade;
}

bool IsReparsePoint(const std::wstring& path)
{
    const DWORD dwAttributes = ::GetFileAttributesW(path.c_str());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace

// The Windows case: "Documents and Settings" and the legacy junctions of a
// profile, directory symbolic links. Wine 8 makes neither through Win32
// (CreateSymbolicLinkW reports success and makes nothing; setting a reparse
// point is not supported), so there this test can only skip.
TEST(DirWalkerLinks, JunctionsAndSymbolicLinksMadeThroughWin32AreNotEntered)
{
    CWarningCapture boxes;
    testsupport::TempDir dir;
    dir.MakeDir(L"A\\inner");
    dir.MakeFile(L"A\\a", 10);
    dir.MakeFile(L"A\\inner\\i", 100);
    std::vector<Row> subRows{SubRow(L"A", 1, 2, 110)};
    if (MakeJunction(dir.Path() + L"\\J", dir.Path() + L"\\A") && IsReparsePoint(dir.Path() + L"\\J"))
        subRows.push_back(SubRow(L"J", 0, 0, 0));
    const std::wstring link = dir.Path() + L"\\L";
    ::CreateSymbolicLinkW(link.c_str(), (dir.Path() + L"\\A").c_str(),
                          SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    if (IsReparsePoint(link))
        subRows.push_back(SubRow(L"L", 0, 0, 0));
    if (subRows.size() == 1)
        GTEST_SKIP() << "this system makes neither a junction nor a directory symbolic link";
    const WalkResult r = Walk(dir.Path());
    EXPECT_EQ(r.rows, WithSummary(subRows, SelectedRow(0, 0), TotalRow(1, 2, 110))) << Describe(r.rows);
    EXPECT_TRUE(boxes.Take().empty());
}

// Which reparse points count as links. Only junctions and links can be made
// here; the others are what a Windows volume holds.
TEST(DirWalkerLinks, OnlyNameSurrogatesAndTaglessReparsePointsAreLinks)
{
    struct Case {
        DWORD dwTag;
        bool bLink;
        const char* what;
    };
    const Case cases[] = {
        {0xA0000003, true, "junction or volume mount point"},
        {0xA000000C, true, "symbolic link"},
        {0xA000001D, true, "WSL symbolic link"},
        {0xA0000027, true, "container (WCI) link"},
        {0, true, "no tag: Wine's Unix symbolic link"},
        {0x9000001A, false, "cloud-file placeholder"},
        {0x9000601A, false, "cloud-file placeholder, another provider"},
        {0x80000013, false, "deduplicated"},
        {0x80000017, false, "compressed (WOF)"},
        {0xC0000004, false, "hierarchical storage"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDirWalker::IsLinkTag(c.dwTag), c.bLink) << c.what;
}
