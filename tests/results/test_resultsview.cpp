// The results view: a scan fills the list with its rows in the chosen unit,
// a unit change re-formats them, stops and restarts keep the list right.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resultsfixture.h"
#include "support/dibcanvas.h"
#include "support/reportcells.h"
#include "model/numberformat.h"
#include "settings/regsettings.h"
#include "support/testsupport.h"

using testsupport::TempDir;

namespace {

// Name of the separator row, three soft hyphens; FoldersNamedLikeSummaryRowsAreOrdinaryRows also
// makes a real folder with this name.
const std::wstring kSep = L"\u00AD\u00AD\u00AD";

// Each test gets a fresh results pane and starts from a deleted application registry, so a unit
// set with CRegSettings in one test does not carry into the next.
class ResultsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is cleared before the pane is made, so the pane sees the settings as they
        // are when no value is stored.
        testsupport::DeleteAppRegistry();
        m_pane.emplace();
    }
    // The order matters: the scan is stopped and the messages it already posted are pumped while
    // the pane still exists, and only then is the pane destroyed and the registry cleared.
    void TearDown() override
    {
        View().StopScan();
        testsupport::PumpMessages();
        m_pane.reset();
        testsupport::DeleteAppRegistry();
    }
    // S\A (a.bin 1536 B, B\b.bin 1024 B), S\C (empty), S\s.bin (100 B).
    static void MakeSmallTree(const TempDir& dir)
    {
        dir.MakeDir(L"A\\B");
        dir.MakeDir(L"C");
        dir.MakeFile(L"A\\a.bin", 1536);
        dir.MakeFile(L"A\\B\\b.bin", 1024);
        dir.MakeFile(L"s.bin", 100);
    }

    // Emplaced in SetUp and reset in TearDown, so the pane's lifetime is exactly one test.
    std::optional<CResultsPane> m_pane;
};

// Builds the expected text of one list row: name, subfolders, files and size cells, then the row's
// kind and its whole-unit value.
RowText Row(const std::wstring& name, const std::wstring& sub, const std::wstring& files,
            const std::wstring& size, LPARAM kind, UINT value)
{
    return RowText{name, sub, files, size, kind, value};
}

} // namespace

// The unit is a shift: 10 divides bytes by 1024. A holds 1536 + 1024 = 2560 B, 2.500 KB; the
// selected folder's own 100 B give 0.098; the total 2660 B gives 2.598. At shift 20 these are
// 0.002 and 0.003, and at 30 all read 0.000. The last column is the whole-unit value: 2560 >> 10 =
// 2.
TEST_F(ResultsViewTest, SmallTreeInEachUnit)
{
    TempDir dir;
    MakeSmallTree(dir);
    const struct {
        int unit;
        const wchar_t *a, *c, *sel, *total;
    } cases[] = {
        {10, L"2.500", L"0.000", L"0.098", L"2.598"},
        {20, L"0.002", L"0.000", L"0.000", L"0.003"},
        {30, L"0.000", L"0.000", L"0.000", L"0.000"},
    };
    for (const auto& c : cases) {
        CRegSettings().SetUnit(c.unit);
        // Each case scans the same tree again, so the list must hold only the newest scan's rows.
        ScanAndWait(dir.Path());
        const std::vector<RowText> expected{
            Row(L"A", L"1", L"2", c.a, 240, 2),
            Row(L"C", L"0", L"0", c.c, 240, 0),
            Row(kSep, L"", L"", L"", 241, 0),
            Row(L"Selected folder", L"0", L"1", c.sel, 240, 0),
            Row(L"Total", L"1", L"3", c.total, 242, 2),
        };
        EXPECT_EQ(ListRows(), expected) << "unit " << c.unit;
        EXPECT_EQ(Frame().m_startedPaths.back(), dir.Path());
        EXPECT_FALSE(g_bScanRunning) << "the total row ends the acceptance of rows";
    }
}

// A finished scan goes to the document's model, and a folder inside it is
// then shown from there: its rows at once, with no scan started or ended
// for the frame to show.
TEST_F(ResultsViewTest, AKeptFolderIsShownWithoutAScan)
{
    TempDir dir;
    MakeSmallTree(dir);
    CRegSettings().SetUnit(10);
    ScanAndWait(dir.Path());
    // One finished scan leaves exactly one kept result in the model.
    ASSERT_NE(View().Model(), nullptr);
    EXPECT_EQ(View().Model()->KeptCount(), 1u);
    // Counts taken before showing the kept folder; equal counts afterwards prove no scan started
    // or finished.
    const size_t nStarted = Frame().m_startedPaths.size();
    const int nFinished = Frame().m_nFinished;

    ASSERT_TRUE(View().ShowKeptFolder(dir.Path() + L"\\A"));
    testsupport::PumpMessages();
    // Inside A: B with 1024 B reads 1.000, A's own a.bin 1536 B is the selected folder's 1.500,
    // and their 2560 B make the 2.500 total.
    const std::vector<RowText> expected{
        Row(L"B", L"0", L"1", L"1.000", 240, 1),
        Row(kSep, L"", L"", L"", 241, 0),
        Row(L"Selected folder", L"0", L"1", L"1.500", 240, 1),
        Row(L"Total", L"0", L"2", L"2.500", 242, 2),
    };
    EXPECT_EQ(ListRows(), expected);
    EXPECT_EQ(Frame().m_startedPaths.size(), nStarted);
    EXPECT_EQ(Frame().m_nFinished, nFinished);
    EXPECT_FALSE(Frame().m_bScanning);
    // A folder no kept scan holds is not shown from one.
    EXPECT_FALSE(View().ShowKeptFolder(dir.Path() + L"-elsewhere"));
}

// Sizes are re-formatted from the stored byte counts, not from the shown text, so a round trip KB
// to MB to KB gives back the same digits: 1536 B is 0.001 MB but again 1.500 KB.
TEST_F(ResultsViewTest, UnitChangesReformatFromExactBytes)
{
    TempDir dir;
    dir.MakeDir(L"k");
    dir.MakeFile(L"k\\f.bin", 1536);
    dir.MakeDir(L"small");
    dir.MakeFile(L"small\\f.bin", 1023);
    CRegSettings().SetUnit(10);
    ScanAndWait(dir.Path());
    auto rows = ListRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].size, L"1.500");
    // 1023 / 1024 = 0.99902, shown with three decimals as 0.999, while the whole-unit value is
    // 1023 >> 10 = 0.
    EXPECT_EQ(rows[1].size, L"0.999");
    EXPECT_EQ(rows[1].value, 0u) << "1023 bytes are 0 whole kilobytes";

    View().ReformatSizes(20, L"MB");
    EXPECT_EQ(ListRows()[0].size, L"0.001");
    EXPECT_EQ(SizeCaption(), L"Size (MB)");
    View().ReformatSizes(10, L"KB");
    rows = ListRows();
    EXPECT_EQ(rows[0].size, L"1.500") << "a change back shows the size exactly as before";
    EXPECT_EQ(rows[1].size, L"0.999");
    EXPECT_EQ(rows[2].size, L"") << "the separator keeps its empty cells";
    // The total is 1536 + 1023 = 2559 B, 2.499 KB, and its value 2559 >> 10 = 2.
    EXPECT_EQ(rows[4].size, L"2.499");
    EXPECT_EQ(rows[4].value, 2u) << "the list still keeps whole kilobytes as the value";
    EXPECT_EQ(SizeCaption(), L"Size (KB)");
}

// 2^30 B at shift 20 is 1024 MB, long enough to get a thousands separator; the value is the size
// in whole kilobytes, 2^30 >> 10 = 2^20.
TEST_F(ResultsViewTest, OneGibibyteInMegabytesIsGrouped)
{
    TempDir dir;
    dir.MakeDir(L"big");
    dir.MakeFile(L"big\\sparse.bin", 1ULL << 30);
    CRegSettings().SetUnit(20);
    ScanAndWait(dir.Path());
    const auto rows = ListRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].size, L"1,024.000");
    EXPECT_EQ(rows[0].value, 1u << 20);
}

TEST_F(ResultsViewTest, UnitChangeOnAnEmptyListChangesOnlyTheCaption)
{
    // A path that does not exist ends the scan with no rows, so the unit change has only the
    // caption to change.
    View().StartScan(L"C:\\does-not-exist-tallvane\\");
    ASSERT_TRUE(testsupport::PumpUntil([] { return !Frame().m_bScanning; }, 20000));
    ASSERT_EQ(ReportList().GetItemCount(), 0);
    View().ReformatSizes(30, L"GB");
    EXPECT_EQ(SizeCaption(), L"Size (GB)");
    EXPECT_EQ(ReportList().GetItemCount(), 0);
    // A unit name that is empty still yields the caption with empty brackets.
    View().ReformatSizes(25, L"");
    EXPECT_EQ(SizeCaption(), L"Size ()");
    testsupport::TakeCapturedBoxes(); // the walker's warning for the missing folder
}

// The frame's callback is called directly, after StopScan, with a job claiming a 999 MiB running
// total; neither the rows nor the bar total may change.
TEST_F(ResultsViewTest, RowCallbackAfterStopChangesNothing)
{
    TempDir dir;
    MakeSmallTree(dir);
    ScanAndWait(dir.Path());
    const auto before = ListRows();
    const UINT barBefore = ReportList().GetBarTotal();
    View().StopScan();

    CThreadData job;
    job.m_nTotalSize = 999ULL << 20;
    job.m_nSize = 5;
    EXPECT_EQ(CTallvaneView::OnScanRow(L"late", &job), 0);
    testsupport::PumpMessages();
    // Delivers anything the callback might have queued, so an unchanged list proves nothing was
    // accepted.
    View().DeliverPendingRows();
    EXPECT_EQ(ListRows(), before);
    EXPECT_EQ(ReportList().GetBarTotal(), barBefore);
}

TEST_F(ResultsViewTest, FoldersNamedLikeSummaryRowsAreOrdinaryRows)
{
    TempDir dir;
    dir.MakeDir(L"Total");
    dir.MakeFile(L"Total\\t.bin", 2048);
    dir.MakeDir(kSep);
    dir.MakeDir(L"Selected folder");
    dir.MakeDir(L"zz after");
    CRegSettings().SetUnit(10);
    ScanAndWait(dir.Path());
    const auto rows = ListRows();
    // Four real folders, then the separator, the selected folder and the total.
    ASSERT_EQ(rows.size(), 7u);
    // Wine lists names case-insensitively sorted; the soft hyphens sort last.
    int totals = 0;
    // Only the first four rows, the real folders, are checked; the last three are the summary
    // rows.
    for (size_t i = 0; i + 3 < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, 240) << rows[i];
        EXPECT_NE(rows[i].subDirs, L"") << "a folder named like the separator keeps its numbers";
        totals += rows[i].name == L"Total";
    }
    EXPECT_EQ(totals, 1);
    EXPECT_EQ(rows[rows.size() - 3].kind, 241);
    // The real Total folder holds the only file, 2048 B, which is 2.000 KB.
    EXPECT_EQ(rows.back(), Row(L"Total", L"0", L"1", L"2.000", 242, 2));
}

// The big tree of 2400 folders keeps the first scan running when the second one starts.
TEST_F(ResultsViewTest, RestartDuringAScanLeavesOnlyTheNewRows)
{
    TempDir big;
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 40; ++j)
            big.MakeDir(L"d" + std::to_wstring(i) + L"\\e" + std::to_wstring(j));
    TempDir small;
    MakeSmallTree(small);
    CRegSettings().SetUnit(10);
    const int finishedBefore = Frame().m_nFinished;
    View().StartScan(big.Path());
    // Waits until the big scan has put rows in the list, so the restart replaces a list that
    // already has content.
    testsupport::PumpUntil([] { return ReportList().GetItemCount() >= 3; }, 20000);
    ScanAndWait(small.Path());
    // Both the aborted big scan and the small scan report their end to the frame.
    EXPECT_EQ(Frame().m_nFinished, finishedBefore + 2) << "the old worker's end was delivered";
    const auto rows = ListRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, L"A");
    EXPECT_EQ(rows[1].name, L"C");
}

// Each case shows the input grouped with '.' as decimal and ',' as thousands, then the other way
// round; input without a decimal part and empty input are covered.
TEST(NumberFormatTest, GroupsWithTheGivenSeparators)
{
    const struct { const wchar_t *in, *dotComma, *commaDot; } cases[] = {
        {L"1234567.891", L"1,234,567.891", L"1.234.567,891"},
        {L"123.000", L"123.000", L"123,000"},
        {L"0.500", L"0.500", L"0,500"},
        {L"1234", L"1,234", L"1.234"},
        {L"123", L"123", L"123"},
        {L"", L"", L""},
        {L"1024.000", L"1,024.000", L"1.024,000"},
    };
    for (const auto& c : cases) {
        wchar_t buf[64];
        // The buffer is refilled from the input before each call, so both separator pairs start
        // from the same text.
        wcscpy(buf, c.in);
        EXPECT_STREQ(FormatNumberStringWith(buf, L'.', L','), c.dotComma);
        wcscpy(buf, c.in);
        EXPECT_STREQ(FormatNumberStringWith(buf, L',', L'.'), c.commaDot);
    }
}

TEST(NumberFormatTest, UsesTheUsersLocale)
{
    // Only the first character of the locale's decimal and thousands strings is used to build the
    // expected text.
    wchar_t dec[20] = {}, thou[20] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, dec, 19);
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thou, 19);
    wchar_t buf[64] = L"1234567.891";
    const std::wstring expected = std::wstring(L"1") + thou[0] + L"234" + thou[0] + L"567" + dec[0] + L"891";
    EXPECT_EQ(std::wstring(FormatNumberString(buf)), expected);
}

namespace {

// Makes a row as a scan would deliver it, with fixed counters and shift 10; the bar total is given
// both in 32-bit whole kilobytes and in exact bytes.
ScanRow MakeRow(const std::wstring& name, ERowKind kind, ULONGLONG nSize, ULONGLONG nRunningTotal)
{
    ScanRow row;
    row.strName = name;
    row.nKind = kind;
    row.nSubDirs = 1;
    row.nFiles = 2;
    row.nSize = nSize;
    row.nUnitShift = 10;
    row.nBarTotal = static_cast<UINT>(nRunningTotal / 1024);
    row.nBarTotalBytes = nRunningTotal;
    return row;
}

// Length of the first run of bar pixels in the proportion cell of a row.
int BarLength(int nRow)
{
    // Column 4 is the proportion cell; -1 means its bounds could not be read.
    RECT rc{};
    if (!ReportList().GetRowRect(nRow, 4, rc, RCIR_BOUNDS))
        return -1;
    const RECT client = ReportList().GetClientRect();
    // The list paints its client area into a bitmap of its own size, whose pixels are then read.
    DibCanvas canvas(client.right, client.bottom);
    ReportList().SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    const uint32_t* bits = canvas.Bits();
    // Pixels are read along the middle line of the row.
    const int y = (rc.top + rc.bottom) / 2;
    // The cell's right end is background: the percentage ends well before it.
    const uint32_t bk =
        bits[static_cast<size_t>(y) * static_cast<size_t>(client.right) + static_cast<size_t>(rc.right - 2)];
    // Background pixels at the cell's left are skipped, then the run of other pixels is counted as
    // the bar.
    int x = rc.left;
    while (x < rc.right && bits[static_cast<size_t>(y) * static_cast<size_t>(client.right) + static_cast<size_t>(x)] == bk)
        ++x;
    const int start = x;
    while (x < rc.right && bits[static_cast<size_t>(y) * static_cast<size_t>(client.right) + static_cast<size_t>(x)] != bk)
        ++x;
    return x - start;
}

} // namespace

// With 6 TiB, 2 TiB and 8 TiB sizes the sizes, bars and sort must come from the full 64-bit byte
// counts.
TEST_F(ResultsViewTest, SizesOfManyTebibytesDisplayBarAndSortRight)
{
    const ULONGLONG TiB = 1ULL << 40;
    ReportList().ResetRows();
    // 6 TiB and 2 TiB: in whole kilobytes cut to 32 bits both read 2^31, and
    // the total of 8 TiB reads 0.
    View().AppendRow(MakeRow(L"six", RK_SUBFOLDER, 6 * TiB, 6 * TiB));
    View().AppendRow(MakeRow(L"two", RK_SUBFOLDER, 2 * TiB, 8 * TiB));
    View().AppendRow(MakeRow(L"tiny", RK_SUBFOLDER, 1024, 8 * TiB + 1024));
    View().AppendRow(MakeRow(kSep, RK_SEPARATOR, 0, 8 * TiB + 1024));
    View().AppendRow(MakeRow(L"Selected folder", RK_SELECTED, 0, 8 * TiB + 1024));
    View().AppendRow(MakeRow(L"Total", RK_TOTAL, 8 * TiB + 1024, 8 * TiB + 1024));
    View().FinishRows();
    // At shift 10, 6 TiB is 6 * 2^30 = 6,442,450,944 KB.
    EXPECT_EQ(ListRows()[0].size, L"6,442,450,944.000");

    View().ReformatSizes(20, L"MB");
    auto rows = ListRows();
    EXPECT_EQ(rows[0].size, L"6,291,456.000");
    EXPECT_EQ(rows[1].size, L"2,097,152.000");
    // The total is 8 TiB + 1024 B: 8,388,608 MB plus 1024 / 2^20 = 0.000977, shown as .001.
    EXPECT_EQ(rows[5].size, L"8,388,608.001");
    View().ReformatSizes(30, L"GB");
    // At shift 30, 6 TiB is 6 * 1024 = 6144 GB.
    EXPECT_EQ(ListRows()[0].size, L"6,144.000");

    const int six = BarLength(0), two = BarLength(1);
    EXPECT_GT(two, 0);
    // A bar starts a character left of its cell's content, so three times the
    // share is a little less than three times the length.
    EXPECT_GT(six, 2.5 * two) << six << " against " << two;
    EXPECT_LE(six, 3 * two) << six << " against " << two;

    ASSERT_TRUE(ReportList().SortItems(4, TRUE));
    std::vector<std::wstring> names;
    for (int r = 0; r < ReportList().GetItemCount(); ++r)
        names.push_back(testsupport::CellText(ReportList(), ReportList().RowToItem(r), 0));
    // Sorted ascending by size, the selected folder with 0 bytes comes first, while the separator
    // and the total stay at the end.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Selected folder", L"tiny", L"two", L"six", kSep, L"Total"}));
    ReportList().GetHeaderCtrl()->SetSortMark(-1, FALSE);
}

// The sort mark is set to column 3 descending before the scan; the finished scan must then be
// ordered by it: b 30000, c 5000, a 1000, the selected folder 100.
TEST_F(ResultsViewTest, FinishedScanFollowsTheSortMarkWithBarsOfOneTotal)
{
    TempDir dir;
    dir.MakeDir(L"a");
    dir.MakeFile(L"a\\f.bin", 1000);
    dir.MakeDir(L"b");
    dir.MakeFile(L"b\\f.bin", 30000);
    dir.MakeDir(L"c");
    dir.MakeFile(L"c\\f.bin", 5000);
    dir.MakeFile(L"top.bin", 100);
    CRegSettings().SetUnit(10);
    ReportList().ResetRows();
    ReportList().SortItems(3, FALSE); // an empty list: only the mark moves
    ScanAndWait(dir.Path());
    BOOL bAsc = TRUE;
    ASSERT_EQ(3, ReportList().GetHeaderCtrl()->GetSortMark(&bAsc));
    ASSERT_FALSE(bAsc);
    std::vector<std::wstring> names;
    for (int r = 0; r < ReportList().GetItemCount(); ++r)
        names.push_back(testsupport::CellText(ReportList(), ReportList().RowToItem(r), 0));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"b", L"c", L"a", L"Selected folder", kSep, L"Total"}))
        << "the rows arrive in listing order and are sorted once the scan is done";
    // 1000 + 30000 + 5000 + 100 = 36100, the sum of the folder rows and the selected folder's own
    // files.
    EXPECT_EQ(ReportList().GetBarTotalBytes(), 36100u) << "every bar is a share of the rows shown";
    ReportList().GetHeaderCtrl()->SetSortMark(-1, FALSE);
}

TEST_F(ResultsViewTest, AScanEndReachedTwiceSortsOnceAndKeepsTheOrderOfEqualRows)
{
    // An abort ends the scan inside StopScan and again in the abort command.
    // The sort is not stable: sorting again could swap rows of equal size.
    ReportList().ResetRows();
    ReportList().SortItems(3, FALSE); // an empty list: only the mark moves
    // Rows 0, 7, …, 56 get 4096 B, the other 51 get 1024 B, so many rows tie on size.
    for (int i = 0; i < 60; ++i)
        View().AppendRow(MakeRow(L"same" + std::to_wstring(i), RK_SUBFOLDER, i % 7 == 0 ? 4096 : 1024,
                                 static_cast<ULONGLONG>(i + 1) * 1024));
    const auto shownNames = [] {
        std::vector<std::wstring> names;
        for (int r = 0; r < ReportList().GetItemCount(); ++r)
            names.push_back(testsupport::CellText(ReportList(), ReportList().RowToItem(r), 0));
        return names;
    };
    View().FinishRows();
    const std::vector<std::wstring> once = shownNames();
    ASSERT_EQ(once.size(), 60u);
    // The first row after a descending sort is one of the 4096 B rows.
    EXPECT_EQ(once[0].rfind(L"same", 0), 0u);
    // A second end of the same scan must leave the order as it is.
    View().FinishRows();
    EXPECT_EQ(shownNames(), once);
    // A row that comes after the end makes the next end sort again.
    View().AppendRow(MakeRow(L"big", RK_SUBFOLDER, 1 << 20, 2 << 20));
    View().FinishRows();
    EXPECT_EQ(shownNames().front(), L"big");
    ReportList().GetHeaderCtrl()->SetSortMark(-1, FALSE);
}

// The running totals end at 1500, but the rows shown add to 1000 + 100 + 110 = 1210.
TEST_F(ResultsViewTest, AbortedScanBarsShareTheSumOfTheRowsShown)
{
    // Each row came with the running total of its moment; the walk had
    // already counted bytes of a folder it never reported.
    ReportList().ResetRows();
    View().AppendRow(MakeRow(L"a", RK_SUBFOLDER, 1000, 1000));
    View().AppendRow(MakeRow(L"b", RK_SUBFOLDER, 100, 1100));
    View().AppendRow(MakeRow(L"c", RK_SUBFOLDER, 110, 1500));
    EXPECT_EQ(ReportList().GetBarTotalBytes(), 1500u);
    View().FinishRows();
    // After FinishRows the bar total is the sum of the shown rows, 1210 B.
    EXPECT_EQ(ReportList().GetBarTotalBytes(), 1210u) << "the shares add up to 100 %";
    const int a = BarLength(0), b = BarLength(1);
    EXPECT_GT(a, 0);
    // a has 1000 / 1210 of the share and b has 100 / 1210, ten times less; the test requires more
    // than five times.
    EXPECT_GT(a, 5 * b);
}
