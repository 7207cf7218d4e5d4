// The program end to end, in-process: the application object started as a
// user starts it, driven through its commands, bars and tree, closed and
// started again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <set>
#include <regex>
#include <string>
#include <vector>

#include "foldertree/dirtreeview.h"
#include "foldertree/treeseams.h"
#include "framework/doctemplate.h"
#include "framework/document.h"
#include "framework/handles.h"
#include "results/resultscolumns.h"
#include "results/tallvaneview.h"
#include "scan/scanseams.h"
#include "settings/regsettings.h"
#include "shell/mainframe.h"
#include "shell/openscandialog.h"
#include "shell/tallvaneapp.h"
#include "shell/tallvanedoc.h"
#include "shellmenu/shellcontextmenu.h"
#include "support/dibcanvas.h"
#include "support/reportcells.h"
#include "support/testsupport.h"
#include "shell/runningapp.h"

using testsupport::TempDir;

namespace {

// Collects column 0 of every item in item-index order, not in the order the list shows them;
// ShownNames below reads the shown order.
std::vector<std::wstring> RowNames()
{
    std::vector<std::wstring> names;
    for (int i = 0; i < ReportList().GetItemCount(); ++i)
        names.push_back(testsupport::CellText(ReportList(), i, 0));
    return names;
}

std::wstring Cell(int item, int sub)
{
    return testsupport::CellText(ReportList(), item, sub);
}

// Column 3 is the size column; its caption carries the current unit.
std::wstring SizeCaption()
{
    return testsupport::ColumnCaption(ReportList(), 3);
}

// regex_match must match the whole text, so the pattern has to cover the free-space text from
// start to end.
bool Matches(const std::wstring& text, const wchar_t* pattern)
{
    return std::regex_match(text, std::wregex(pattern));
}

using AppTest = RunningAppTest;

} // namespace

TEST_F(AppTest, FolderOnTheCommandLineIsScannedAndUnitsSwitch)
{
    TempDir dir;
    MakeTree(dir);
    // The folder is passed as a command-line argument, as when a user starts the program on a
    // folder.
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished")) << testsupport::WideToUtf8(run.Frame().GetStatusText());

    // After a scan the rows are the subfolders, then a separator row, a row for the selected
    // folder itself, and a total row.
    const std::vector<std::wstring> names{L"alpha", L"beta", L"\u00AD\u00AD\u00AD", L"Selected folder", L"Total"};
    EXPECT_EQ(RowNames(), names);
    // alpha holds 3 MB, shown in megabytes with three decimals.
    EXPECT_EQ(Cell(0, 3), L"3.000");
    EXPECT_EQ(Cell(4, 2), L"3");
    EXPECT_EQ(SizeCaption(), L"Size (MB)");
    // The pattern is a digit followed by digits and grouping characters, then the unit, then a
    // percentage in parentheses.
    EXPECT_TRUE(Matches(run.Frame().FreeSpaceBar().GetFreeSpaceText(), LR"(\d[\d,. ]* MB \(\d+%\))"))
        << testsupport::WideToUtf8(run.Frame().FreeSpaceBar().GetFreeSpaceText());
    EXPECT_EQ(::IsZoomed(run.Frame().m_hWnd), TRUE) << "first start: maximized";
    const RECT rcTree = run.Tree().GetWindowRect();
    const RECT rcFrame = run.Frame().GetWindowRect();
    // The tree pane must take more than a quarter of the frame's width, so a collapsed pane fails.
    EXPECT_GT(rcTree.right - rcTree.left, (rcFrame.right - rcFrame.left) / 4) << "the tree pane is shown";
    // Idle runs the update handlers, so the toolbar buttons reflect the current unit and scan
    // state before they are checked.
    run.Idle();
    EXPECT_TRUE(run.Frame().ToolBar().IsButtonChecked(ID_UNIT_MB));
    EXPECT_FALSE(run.Frame().ToolBar().IsButtonEnabled(ID_SCAN_ABORT));
    EXPECT_TRUE(run.Frame().ToolBar().IsButtonEnabled(ID_SCAN_REFRESH));

    // Switching to KB gives 3 MB times 1024, which is 3072 KB, shown as "3,072.000" with grouping.
    run.Command(ID_UNIT_KB);
    EXPECT_EQ(SizeCaption(), L"Size (KB)");
    EXPECT_EQ(Cell(0, 3), L"3,072.000");
    // The KB choice is written to the settings as 10.
    EXPECT_EQ(CRegSettings().GetUnit(), 10);
    EXPECT_TRUE(Matches(run.Frame().FreeSpaceBar().GetFreeSpaceText(), LR"(\d[\d,. ]* KB \(\d+%\))"));
    run.Idle();
    EXPECT_TRUE(run.Frame().ToolBar().IsButtonChecked(ID_UNIT_KB));
    EXPECT_FALSE(run.Frame().ToolBar().IsButtonChecked(ID_UNIT_MB));

    // Refresh scans the tree's folder again.
    run.Command(ID_SCAN_REFRESH);
    EXPECT_TRUE(run.WaitForStatus(L"Scan finished"));
    EXPECT_EQ(RowNames(), names);
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

namespace {

// The rows as the list shows them, top to bottom.
std::vector<std::wstring> ShownNames()
{
    // Row r on screen is mapped through RowToItem to its item, so the names follow the sort the
    // header shows.
    std::vector<std::wstring> names;
    for (int r = 0; r < ReportList().GetItemCount(); ++r)
        names.push_back(testsupport::CellText(ReportList(), ReportList().RowToItem(r), 0));
    return names;
}

void ClickColumnHeader(int nColumn)
{
    // The logical column is turned into its display position and then into the header item. The
    // click therefore lands on the right header even after the columns were reordered.
    CFlatHeaderCtrl* pHeader = ReportList().GetHeaderCtrl();
    const WPARAM nItem = static_cast<WPARAM>(
        pHeader->SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(ReportList().FindColumnPosition(nColumn))));
    RECT rc{};
    pHeader->SendMessage(HDM_GETITEMRECT, nItem, reinterpret_cast<LPARAM>(&rc));
    // Clicking at the centre of the item rectangle keeps the click clear of the divider, which
    // would start a resize instead.
    const LPARAM pt = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
    pHeader->SendMessage(WM_LBUTTONUP, 0, pt);
}

} // namespace

TEST_F(AppTest, AScanWithoutTheNativeCallsSaysSoInTheProgramsBox)
{
    // Should the program not route the scan's failure box to its own, this
    // one takes it (rather than a real box, which would hold up the test).
    std::atomic<int> nUnrouted{0};
    // The guard uninstalls the hook when it goes out of scope. While installed, it counts any
    // failure box that bypasses the program's own box and answers it with IDOK.
    const auto unrouted = scanseams::FailureBoxHook().Install([&](const std::wstring&, UINT) {
        ++nUnrouted;
        return IDOK;
    });
    // The native module hook names a DLL that does not exist, so the scan cannot load its native
    // calls.
    const auto module =
        scanseams::NativeModuleHook().Install([] { return std::wstring(L"tv-no-such-module.dll"); });
    TempDir dir;
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    // Even without the native calls the scan reaches the finished state and does not hang.
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    const auto boxes = testsupport::TakeCapturedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Operation failed");
    // The box goes through the program's own box function: it has the application's name as
    // caption and the error icon.
    EXPECT_EQ(boxes[0].caption, run.App().m_strAppName);
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(nUnrouted, 0);
}

TEST_F(AppTest, ClickingSizeSortsBothWaysWithTheSummaryRowsLast)
{
    TempDir dir;
    MakeTree(dir);
    dir.MakeDir(L"gamma");
    // 2 << 20 bytes is 2 MB, which places gamma between beta (1 MB) and alpha (3 MB).
    dir.MakeFile(L"gamma\\g.bin", 2 << 20);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    const std::wstring sep = L"\u00AD\u00AD\u00AD";
    // The first click sorts ascending by size: Selected folder, then beta, gamma and alpha. The
    // separator and total rows stay last in both directions.
    ClickColumnHeader(3);
    EXPECT_EQ(ShownNames(), (std::vector<std::wstring>{L"Selected folder", L"beta", L"gamma", L"alpha", sep, L"Total"}));
    ClickColumnHeader(3);
    EXPECT_EQ(ShownNames(), (std::vector<std::wstring>{L"alpha", L"gamma", L"beta", L"Selected folder", sep, L"Total"}));
    // A scan started again keeps the order the header shows.
    run.Command(ID_SCAN_REFRESH);
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    EXPECT_EQ(ShownNames(), (std::vector<std::wstring>{L"alpha", L"gamma", L"beta", L"Selected folder", sep, L"Total"}));
}

TEST_F(AppTest, AbortingALargeScan)
{
    TempDir big;
    MakeBigTree(big);
    // Starts with no folder, then opens the big tree through OpenDocumentFile, so the scan starts
    // from a document open.
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    ASSERT_NE(run.App().OpenDocumentFile(big.Path()), nullptr);
    // Scanning is already set when OpenDocumentFile returns, so the abort below cannot run before
    // the scan starts.
    ASSERT_TRUE(run.Frame().IsScanning());
    run.Idle();
    EXPECT_TRUE(run.Frame().ToolBar().IsButtonEnabled(ID_SCAN_ABORT));
    EXPECT_FALSE(run.Frame().ToolBar().IsButtonEnabled(ID_SCAN_REFRESH));
    // rfind(..., 0) == 0 is a starts-with test: the status shows "Scanning ", the scanned path and
    // a backslash, followed by the folder currently being read.
    EXPECT_EQ(run.Frame().GetStatusText().rfind(L"Scanning " + big.Path() + L"\\", 0), 0u)
        << testsupport::WideToUtf8(run.Frame().GetStatusText());

    run.Command(ID_SCAN_ABORT);
    // The status changes at once on the abort command.
    EXPECT_EQ(run.Frame().GetStatusText(), L"Scan aborted");
    testsupport::PumpMessages();
    // After pumping, no late message from the worker has replaced the aborted text.
    EXPECT_EQ(run.Frame().GetStatusText(), L"Scan aborted");
    run.Idle();
    EXPECT_FALSE(run.Frame().ToolBar().IsButtonEnabled(ID_SCAN_ABORT));
    EXPECT_TRUE(run.Frame().ToolBar().IsButtonEnabled(ID_SCAN_REFRESH));
    const auto names = RowNames();
    // An aborted scan adds no Total row.
    EXPECT_TRUE(std::find(names.begin(), names.end(), L"Total") == names.end()) << "aborted: no total row";
}

TEST_F(AppTest, ClosingInTheMiddleOfAScan)
{
    TempDir big;
    MakeBigTree(big);
    const ULONGLONG start = ::GetTickCount64();
    {
        RunningApp run({big.Path()});
        ASSERT_TRUE(run.Started());
        // Waits until the frame reports a scan in progress.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Frame().IsScanning(); }));
        // Waits up to 10 s for the first rows. The result is ignored; this only gives the worker
        // time to be in the middle of its walk.
        testsupport::PumpUntil([] { return ReportList().GetItemCount() > 0; }, 10000);
    } // closed while the worker walks
    // After RunningApp is destroyed, the global scan flag is false: the close stopped the worker
    // instead of leaving it running.
    EXPECT_FALSE(g_bScanRunning);
    EXPECT_LT(::GetTickCount64() - start, 30000u) << "the close waited for the whole walk";
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

TEST_F(AppTest, ScanningTextGrowsByADotAndStartsOverAfter120)
{
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    const std::wstring path = L"C:\\somewhere\\";
    // Sets the scanning state directly with a path, so the status text can be driven through timer
    // ticks without a real scan.
    run.Frame().SetScanState(TRUE, &path, 20);
    EXPECT_EQ(run.Frame().GetStatusText(), L"Scanning C:\\somewhere\\");
    // Each status timer tick adds one dot: after 119 ticks there are 119 dots.
    for (int tick = 1; tick <= 119; ++tick)
        run.Frame().SendMessage(WM_TIMER, CMainFrame::kStatusTimer);
    EXPECT_EQ(run.Frame().GetStatusText(), L"Scanning C:\\somewhere\\" + std::wstring(119, L'.'));
    run.Frame().SendMessage(WM_TIMER, CMainFrame::kStatusTimer); // the 120th dot is shown, then cut
    // Tick 121 finds 120 dots and starts over with a single dot.
    run.Frame().SendMessage(WM_TIMER, CMainFrame::kStatusTimer);
    EXPECT_EQ(run.Frame().GetStatusText(), L"Scanning C:\\somewhere\\.");
    run.Frame().SetScanState(FALSE, nullptr, 0);
    // Clearing the scan state also clears IsScanning.
    EXPECT_FALSE(run.Frame().IsScanning());
}

TEST_F(AppTest, TypedPathAndPlacementSurviveARestart)
{
    TempDir dir;
    MakeTree(dir);
    // Typed as a subfolder of the tree, so the path bar's path is what gets scanned.
    const std::wstring typed = dir.Path() + L"\\alpha";
    WINDOWPLACEMENT wp{};
    {
        RunningApp run({});
        ASSERT_TRUE(run.Started());
        HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
        ASSERT_NE(hCombo, nullptr);
        ::SetWindowTextW(hCombo, typed.c_str());
        run.Idle(); // the "Set path" button follows the typed text
        // The combo's edit child receives the key when there is one; otherwise the key goes to the
        // combo itself.
        HWND hEdit = ::GetWindow(hCombo, GW_CHILD);
        ::PostMessageW(hEdit ? hEdit : hCombo, WM_KEYDOWN, VK_RETURN, 0);
        // PumpMessage runs the posted key through the program's own loop, where the path bar gets
        // to handle Enter.
        ASSERT_TRUE(run.App().PumpMessage());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        // The tree selects the typed folder and reports its path with a trailing backslash.
        EXPECT_EQ(run.Tree().GetSelectedPath(), typed + L"\\");
        EXPECT_EQ(RowNames().front(), L"inner");

        wp.length = sizeof(wp);
        ::GetWindowPlacement(run.Frame().m_hWnd, &wp);
        // A normal, non-maximized placement at a known rectangle. Closing the window stores it,
        // and the next start must bring it back.
        wp.showCmd = SW_SHOWNORMAL;
        wp.rcNormalPosition = RECT{40, 30, 840, 630};
        ::SetWindowPlacement(run.Frame().m_hWnd, &wp);
    }
    // Second start with no arguments: placement and path history come only from what the first run
    // stored.
    RunningApp again({});
    ASSERT_TRUE(again.Started());
    WINDOWPLACEMENT now{};
    now.length = sizeof(now);
    ::GetWindowPlacement(again.Frame().m_hWnd, &now);
    EXPECT_EQ(now.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(now.rcNormalPosition.left, 40);
    EXPECT_EQ(now.rcNormalPosition.right, 840);
    HWND hCombo = again.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
    wchar_t first[300] = {};
    ::SendMessageW(hCombo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_EQ(std::wstring(first), typed);
}

namespace {

int HeaderWidth(int nItem)
{
    // The width is read by header item index, that is by column and not by display position.
    HDITEMW hdi{};
    hdi.mask = HDI_WIDTH;
    ReportList().GetHeaderCtrl()->SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&hdi));
    return hdi.cxy;
}

// Names of the rows from top to bottom.
std::vector<std::wstring> RowsShown()
{
    // Same as ShownNames: the shown order, through RowToItem.
    std::vector<std::wstring> names;
    for (int r = 0; r < ReportList().GetItemCount(); ++r)
        names.push_back(testsupport::CellText(ReportList(), ReportList().RowToItem(r), 0));
    return names;
}

} // namespace

// Widths, order and sort of the folder list come back at the next start; a
// damaged stored layout starts with today's defaults.
TEST_F(AppTest, ColumnLayoutSurvivesARestart)
{
    TempDir dir;
    MakeTree(dir); // alpha (3 MB), beta (1 MB)
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        // With nothing stored, column 0 has its default width of 100.
        EXPECT_EQ(HeaderWidth(0), 100) << "the default";
        CFlatHeaderCtrl* pHeader = ReportList().GetHeaderCtrl();
        HDITEMW hdi{};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = 173;
        pHeader->SendMessage(HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&hdi));
        // "Size" dragged to the front.
        int order[5] = {3, 0, 1, 2, 4};
        // HDM_SETORDERARRAY by itself raises no drag notification. The end of a drag is therefore
        // sent to the list by hand, and the order synced, as after a real drag of "Size" to the
        // front.
        pHeader->SendMessage(HDM_SETORDERARRAY, 5, reinterpret_cast<LPARAM>(order));
        NMHEADERW nm{};
        nm.hdr.hwndFrom = pHeader->m_hWnd;
        nm.hdr.code = HDN_ENDDRAG;
        nm.iItem = 3;
        ReportList().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
        ReportList().SyncColumnOrder();
        // Sorted by name, descending.
        ReportList().SortItems(0, FALSE);
        pHeader->SetSortMark(0, FALSE);
        EXPECT_EQ(RowsShown(), (std::vector<std::wstring>{L"Selected folder", L"beta", L"alpha", L"\u00AD\u00AD\u00AD", L"Total"}));
    }
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        // The second start brings back the width, the order (Size first, then Name) and the
        // descending sort mark on column 0.
        EXPECT_EQ(HeaderWidth(0), 173);
        EXPECT_EQ(ReportList().GetColumnAtPosition(0), 3);
        EXPECT_EQ(ReportList().GetColumnAtPosition(1), 0);
        BOOL bAscending = TRUE;
        EXPECT_EQ(ReportList().GetHeaderCtrl()->GetSortMark(&bAscending), 0);
        EXPECT_FALSE(bAscending);
        EXPECT_EQ(RowsShown(), (std::vector<std::wstring>{L"Selected folder", L"beta", L"alpha", L"\u00AD\u00AD\u00AD", L"Total"}))
            << "the new scan's rows come sorted as they were left";
    }
    {
        // The stored layout has a width that is not a number and a column order that repeats a
        // column. It must be rejected as a whole, not partly applied.
        CRegSettings().SetColumnLayout(L"173,x;9,9,9;0,7");
        RunningApp run({});
        ASSERT_TRUE(run.Started());
        // The rejected layout gives the default width, the default order and no sort mark (-1).
        EXPECT_EQ(HeaderWidth(0), 100);
        EXPECT_EQ(ReportList().GetColumnAtPosition(0), 0);
        EXPECT_EQ(ReportList().GetHeaderCtrl()->GetSortMark(), -1);
    }
    // Every column at width 0: the list and its header would be blank at
    // every start. It starts with the default widths, and keeps those.
    {
        // Five zero widths, an identity order and sort -1,1. The sort part is valid; only the
        // widths are unusable.
        CRegSettings().SetColumnLayout(L"0,0,0,0,0;0,1,2,3,4;-1,1");
        {
            RunningApp run({});
            ASSERT_TRUE(run.Started());
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(HeaderWidth(c), kResultsColumns[c].nWidth) << "column " << c;
        }
        // The stored layout now holds the default widths 100,50,50,90,300, with the order and sort
        // that were read.
        EXPECT_EQ(CRegSettings().GetColumnLayout(), L"100,50,50,90,300;0,1,2,3,4;-1,1");
    }
}

TEST_F(AppTest, FileAndMissingPathsScanNothing)
{
    TempDir dir;
    // A 10-byte file is not a valid scan file, so reading it must fail.
    const std::wstring file = dir.MakeFile(L"plain.txt", 10);
    {
        RunningApp run({file});
        ASSERT_TRUE(run.Started());
        // A file is read as a scan file, on a worker; one that is none is
        // told in one box, and nothing is scanned.
        std::vector<testsupport::CapturedBox> fileBoxes;
        // Boxes are collected while pumping until one has arrived and the worker has stopped
        // reading. A box taken before the read ends would otherwise be lost from the count.
        testsupport::PumpUntil([&] {
            for (auto& box : testsupport::TakeCapturedBoxes())
                fileBoxes.push_back(std::move(box));
            return !fileBoxes.empty() && !run.Frame().IsReadingScanFile();
        });
        EXPECT_FALSE(run.Frame().IsScanning());
        EXPECT_EQ(ReportList().GetItemCount(), 0);
        ASSERT_EQ(fileBoxes.size(), 1u);
        // The failure box names the file it could not open.
        EXPECT_NE(fileBoxes[0].text.find(L"The scan file " + file + L" cannot be opened"), std::wstring::npos)
            << testsupport::WideToUtf8(fileBoxes[0].text);
    }
    const std::wstring missing = dir.Path() + L"\\missing\\folder";
    RunningApp run({missing});
    ASSERT_TRUE(run.Started());
    testsupport::PumpMessages();
    // A missing folder starts no scan and leaves the list empty.
    EXPECT_FALSE(run.Frame().IsScanning());
    EXPECT_EQ(ReportList().GetItemCount(), 0);
    const auto boxes = testsupport::TakeCapturedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The missing-folder box text comes from the shared MissingFolderText helper.
    EXPECT_EQ(boxes[0].text, MissingFolderText(missing));
}

TEST_F(AppTest, DamagedSettingsStartWithDefaults)
{
    const struct {
        const wchar_t* what;
        DWORD type;
        std::vector<BYTE> dfmt;
        std::vector<BYTE> placement;
        const wchar_t* caption;
    } cases[] = {
        {L"text unit, short placement", REG_SZ, {'2', 0, '0', 0, 0, 0}, std::vector<BYTE>(10, 7), L"Size (MB)"},
        {L"unit 999, long placement", REG_DWORD, {0xE7, 0x03, 0, 0}, std::vector<BYTE>(60, 1), L"Size (MB)"},
        {L"unit 7", REG_DWORD, {7, 0, 0, 0}, std::vector<BYTE>(44, 0), L"Size (MB)"},
        {L"unit 64", REG_DWORD, {64, 0, 0, 0}, std::vector<BYTE>(2, 0), L"Size (MB)"},
        {L"unit 0xFFFFFFFF", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, std::vector<BYTE>(1, 0), L"Size (MB)"},
    };
    for (const auto& c : cases) {
        // Each case starts from empty settings, so no earlier case's values mix in.
        testsupport::DeleteAppRegistry();
        {
            CRegKey key;
            ::RegCreateKeyExW(HKEY_CURRENT_USER, CRegSettings::kRootKey, 0, nullptr, 0, KEY_WRITE, nullptr, key.Put(), nullptr);
            ::RegSetValueExW(key.Get(), L"dfmt", 0, c.type, c.dfmt.data(), static_cast<DWORD>(c.dfmt.size()));
            ::RegSetValueExW(key.Get(), L"WindowPlacement", 0, REG_BINARY, c.placement.data(),
                             static_cast<DWORD>(c.placement.size()));
        }
        CRegSettings history;
        // The path history is filled with one 10,000-character entry and 999 more, so start-up
        // must also cope with an oversized history.
        history.SetSubKey(L"MRU\\1000", TRUE);
        history.WriteString(L"01", std::wstring(10000, L'x'));
        for (int i = 2; i <= 1000; ++i)
            history.WriteString(std::to_wstring(i).c_str(), L"C:\\p" + std::to_wstring(i));

        RunningApp run({});
        ASSERT_TRUE(run.Started()) << testsupport::WideToUtf8(c.what);
        // A rejected placement falls back to a maximized window, as on a first start.
        EXPECT_EQ(::IsZoomed(run.Frame().m_hWnd), TRUE) << testsupport::WideToUtf8(c.what);
        EXPECT_EQ(SizeCaption(), c.caption) << testsupport::WideToUtf8(c.what);
        run.Idle();
        // A damaged unit reads as megabytes, its button pressed.
        EXPECT_TRUE(run.Frame().ToolBar().IsButtonChecked(ID_UNIT_MB)) << testsupport::WideToUtf8(c.what);
    }
}

namespace {

// The folders the tree lists while it lives, and whether the main window was
// visible at each listing.
class BranchReads {
public:
    BranchReads() = default;
    BranchReads(const BranchReads&) = delete;
    BranchReads& operator=(const BranchReads&) = delete;

    size_t Count(const std::wstring& path) const
    {
        // Counts the reads whose normalized path equals the normalized argument.
        return static_cast<size_t>(std::count_if(m_reads.begin(), m_reads.end(),
                                                 [&](const Read& r) { return r.path == Normal(path); }));
    }
    size_t MostForOnePath() const
    {
        // The highest number of reads of any single path; 1 means no folder was listed twice.
        size_t most = 0;
        for (const Read& r : m_reads)
            most = std::max(most, Count(r.path));
        return most;
    }
    // Uses the first matching read. A path never read gives false, so a missing read also fails
    // the visibility check.
    bool VisibleAtFirstRead(const std::wstring& path) const
    {
        for (const Read& r : m_reads)
            if (r.path == Normal(path))
                return r.bVisible;
        return false;
    }
    void Clear() { m_reads.clear(); }

private:
    struct Read {
        std::wstring path;
        bool bVisible;
    };
    // Adds a trailing backslash and uppercases, so "C:\a" and "c:\A\" both become "C:\A\" and
    // compare equal.
    static std::wstring Normal(std::wstring path)
    {
        if (path.empty() || path.back() != L'\\')
            path += L'\\';
        ::CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
        return path;
    }
    std::vector<Read> m_reads;
    // Declared after m_reads, so m_reads exists before the hook can fire. Members are destroyed in
    // reverse order, so the guard uninstalls the hook before m_reads goes away.
    const CHook<treeseams::QueryObserverFn>::CGuard m_observer = treeseams::QueryObserverHook().Install(
        [this](treeseams::TreeQuery query, const std::wstring& path) {
            if (query != treeseams::TreeQuery::ListBranch)
                return;
            // Before the frame exists AfxGetMainWnd may return null; such reads count as not
            // visible.
            HWND hMain = AfxGetMainWnd();
            m_reads.push_back({Normal(path), hMain && ::IsWindowVisible(hMain)});
        });
};

void MakeWideFolder(const TempDir& dir, int nSubFolders)
{
    // Creates subfolders s0 to s(n-1) under "wide"; 200 of them make listing the branch take
    // noticeable work.
    for (int i = 0; i < nSubFolders; ++i)
        dir.MakeDir(L"wide\\s" + std::to_wstring(i));
}

// The toolbar's bitmap strip as the resource holds it, 0x00RRGGBB, top-down.
struct ToolbarStrip {
    int cx = 0, cy = 0;
    std::vector<uint32_t> px;
    // Pixels are stored row by row, cx per row. The top byte is masked off, leaving only the RGB
    // part.
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * cx + x] & 0xFFFFFF; }
};

ToolbarStrip LoadToolbarStrip()
{
    ToolbarStrip strip;
    // LR_CREATEDIBSECTION keeps the bitmap's own colours, without mapping them to the display.
    CBitmap bitmap(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP bm{};
    if (!bitmap || !::GetObjectW(bitmap.Get(), sizeof(bm), &bm))
        return strip;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for a top-down layout, so y = 0 is the strip's top row.
    bmi.bmiHeader.biHeight = -bm.bmHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    strip.px.resize(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    CMemDC dc(::CreateCompatibleDC(nullptr));
    // cx and cy stay 0 unless every row was copied, so a failed load shows up as the size asserts
    // in the caller failing.
    if (::GetDIBits(dc.Get(), bitmap.Get(), 0, bm.bmHeight, strip.px.data(), &bmi, DIB_RGB_COLORS) == bm.bmHeight) {
        strip.cx = bm.bmWidth;
        strip.cy = bm.bmHeight;
    }
    return strip;
}

uint32_t PixelOf(COLORREF cr)
{
    // COLORREF holds 0x00BBGGRR. The bytes are reordered into the strip's 0x00RRGGBB, so canvas
    // and strip pixels compare directly.
    return (uint32_t(GetRValue(cr)) << 16) | (uint32_t(GetGValue(cr)) << 8) | GetBValue(cr);
}

} // namespace

TEST_F(AppTest, WindowShowsBeforeTheCommandLineFolderIsRead)
{
    TempDir dir;
    MakeWideFolder(dir, 200);
    const std::wstring wide = dir.Path() + L"\\wide";
    // Created before the program starts, so it records the listings made during start-up.
    BranchReads reads;
    RunningApp run({wide});
    ASSERT_TRUE(run.Started());
    EXPECT_TRUE(::IsWindowVisible(run.Frame().m_hWnd)) << "start-up returned with the window shown";
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    // The command-line folder is listed exactly once, and only after the window became visible.
    EXPECT_EQ(reads.Count(wide), 1u);
    EXPECT_TRUE(reads.VisibleAtFirstRead(wide)) << "the branch was filled while the window was hidden";
    EXPECT_EQ(reads.MostForOnePath(), 1u);
    EXPECT_EQ(run.Tree().GetSelectedPath(), wide + L"\\");
    // 200 subfolder rows plus the separator, selected-folder and total rows.
    EXPECT_EQ(ReportList().GetItemCount(), 200 + 3);
}

TEST_F(AppTest, EveryRoadOfThePathBarReadsTheBranchOnce)
{
    TempDir dir;
    MakeWideFolder(dir, 200);
    dir.MakeDir(L"other");
    const std::wstring wide = dir.Path() + L"\\wide";
    const std::wstring other = dir.Path() + L"\\other";
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    CPathBar& bar = run.Frame().PathBar();
    HWND hCombo = bar.GetDlgItem(IDC_PATHCOMBO);
    ASSERT_NE(hCombo, nullptr);
    ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(other.c_str()));

    // Types a path, then presses Enter or clicks the "Set path" button. Enter is drained through
    // the program's own loop so that the bar's key handling runs.
    auto typeAndPress = [&](const std::wstring& path, bool bEnter) {
        ::SetWindowTextW(hCombo, path.c_str());
        run.Idle(); // the "Set path" button follows the typed text
        if (bEnter) {
            HWND hEdit = ::GetWindow(hCombo, GW_CHILD);
            ::PostMessageW(hEdit ? hEdit : hCombo, WM_KEYDOWN, VK_RETURN, 0);
            // Keys reach the bar through the program's own message loop.
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
                run.App().PumpMessage();
        } else {
            ::PostMessageW(bar.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SETPATH, BN_CLICKED),
                           reinterpret_cast<LPARAM>(bar.GetDlgItem(IDC_SETPATH)));
        }
    };
    // CB_SETCURSEL sends no selection notification, so CBN_SELCHANGE is posted as a user's choice
    // would send it.
    auto chooseFromList = [&](const std::wstring& path) {
        const LRESULT index = ::SendMessageW(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(path.c_str()));
        ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::PostMessageW(bar.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_PATHCOMBO, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hCombo));
    };
    const struct {
        const char* what;
        std::function<void()> act;
    } roads[] = {
        {"typed, Enter", [&] { typeAndPress(wide, true); }},
        {"typed, the button", [&] { typeAndPress(wide, false); }},
        {"chosen from the list", [&] { chooseFromList(wide); }},
        {"typed with a final backslash, Enter", [&] { typeAndPress(wide + L"\\", true); }},
    };
    for (const auto& road : roads) {
        // From another folder each time, so that the document really opens the path.
        ASSERT_NE(run.App().OpenDocumentFile(other), nullptr);
        ASSERT_TRUE(run.WaitForShown());
        // A new recorder for each road, so the counts belong to that road alone.
        BranchReads reads;
        road.act();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == wide + L"\\"; }))
            << road.what;
        ASSERT_TRUE(run.WaitForShown()) << road.what;
        testsupport::PumpMessages();
        // Once the first road's scan of it was kept, the tree fills the
        // folder from that scan instead.
        EXPECT_EQ(reads.Count(wide), &road == &roads[0] ? 1u : 0u) << road.what;
        EXPECT_LE(reads.MostForOnePath(), 1u) << road.what;
    }
}

// The strip is drawn on silver; on the white rebar nothing of that silver may
// show, and a disabled button still shows its glyph, greyed.
TEST_F(AppTest, ToolbarGlyphsSitOnTheWhiteRebarAndDisabledOnesAreGreyed)
{
    const uint32_t kWhite = 0xFFFFFF, kSilver = 0xC0C0C0;
    const ToolbarStrip strip = LoadToolbarStrip();
    // 200 pixels wide means ten 20-pixel images, one per non-separator button, which nImage must
    // reach (index 9) below.
    ASSERT_EQ(strip.cy, 19);
    ASSERT_EQ(strip.cx, 200);
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    run.Idle();
    CToolBar& tb = run.Frame().ToolBar();

    for (BOOL bScanning : {FALSE, TRUE}) {
        tb.EnableButton(ID_SCAN_ABORT, bScanning);
        tb.EnableButton(ID_SCAN_REFRESH, !bScanning);
        const RECT rcBar = tb.GetClientRect();
        DibCanvas canvas(rcBar.right, rcBar.bottom);
        ASSERT_TRUE(canvas.Ok());
        // Magenta is neither white nor a glyph colour, so anything the erase and the paint leave
        // uncovered is visible.
        canvas.Fill(RGB(255, 0, 255));
        // The transparent toolbar has its parent, the white rebar, erase behind it.
        tb.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()));
        tb.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
        // The bottom-right pixel lies outside every button. It being white shows the rebar's erase
        // covered the toolbar.
        EXPECT_EQ(canvas.At(rcBar.right - 1, rcBar.bottom - 1), RGB(255, 255, 255));

        // nImage counts only non-separator buttons (id 0 is a separator), so it indexes the
        // strip's images in order.
        int nImage = -1;
        for (int i = 0; i < tb.GetCount(); ++i) {
            const UINT nID = tb.GetItemID(i);
            if (nID == 0)
                continue;
            ++nImage;
            if (tb.IsButtonChecked(nID))
                continue; // a pressed button has a face of its own
            const BOOL bEnabled = tb.IsButtonEnabled(nID);
            SCOPED_TRACE(testing::Message() << "button " << nID << (bEnabled ? " enabled" : " disabled"));
            RECT rc{};
            ASSERT_TRUE(tb.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc)));

            // Where the glyph landed: what is not white in the button, against
            // what is neither silver nor white in the strip's image.
            RECT glyph{1000, 1000, -1, -1}, shown{1000, 1000, -1, -1};
            for (int y = 0; y < strip.cy; ++y)
                for (int x = 0; x < 20; ++x) {
                    const uint32_t p = strip.At(nImage * 20 + x, y);
                    if (p != kSilver && p != kWhite)
                        glyph = RECT{std::min<LONG>(glyph.left, x), std::min<LONG>(glyph.top, y),
                                     std::max<LONG>(glyph.right, x + 1), std::max<LONG>(glyph.bottom, y + 1)};
                }
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x)
                    if (PixelOf(canvas.At(x, y)) != kWhite)
                        shown = RECT{std::min<LONG>(shown.left, x), std::min<LONG>(shown.top, y),
                                     std::max<LONG>(shown.right, x + 1), std::max<LONG>(shown.bottom, y + 1)};
            const SIZE sizeShown{shown.right - shown.left, shown.bottom - shown.top};
            const SIZE sizeGlyph{glyph.right - glyph.left, glyph.bottom - glyph.top};
            EXPECT_EQ(sizeShown.cx, sizeGlyph.cx) << "no tile around the glyph";
            EXPECT_EQ(sizeShown.cy, sizeGlyph.cy) << "no tile around the glyph";
            // If the sizes differ the offsets below would not line up, so the pixel-by-pixel
            // comparison is skipped.
            if (sizeShown.cx != sizeGlyph.cx || sizeShown.cy != sizeGlyph.cy)
                continue;

            // This offset lays the strip image over the painted button, so each source pixel meets
            // its painted pixel.
            const int dx = shown.left - glyph.left, dy = shown.top - glyph.top;
            std::set<uint32_t> colours;
            int nGlyph = 0, nFaded = 0;
            for (int y = 0; y < strip.cy; ++y)
                for (int x = 0; x < 20; ++x) {
                    const uint32_t source = strip.At(nImage * 20 + x, y);
                    const uint32_t painted = PixelOf(canvas.At(x + dx, y + dy));
                    colours.insert(painted);
                    // Silver is the strip's backdrop and must be painted as the rebar's white.
                    if (source == kSilver) {
                        EXPECT_EQ(painted, kWhite) << x << "," << y;
                    } else if (bEnabled) {
                        EXPECT_EQ(painted, source) << x << "," << y;
                    } else {
                        ++nGlyph;
                        // For a disabled button every non-silver source pixel counts. It is faded
                        // when painted neither white nor in its own colour.
                        nFaded += painted != kWhite && painted != source;
                    }
                }
            if (!bEnabled) {
                EXPECT_GE(colours.size(), 2u) << "a greyed glyph on white, not a uniform square";
                // At least half must be faded: with 40 such pixels, 20 must be faded.
                EXPECT_GE(nFaded * 2, nGlyph) << "most of the glyph shows, in other colours";
            }
        }
        EXPECT_EQ(nImage, 9);
    }
}

namespace {

// Counts the shell menus the program asks to show; shows none.
class ShellMenuWatch {
public:
    int Shown() const { return m_nShown; }

private:
    int m_nShown = 0;
    // Counts each request to show a shell menu and returns 0, so no menu appears.
    const CHook<ContextMenuTrackerFn>::CGuard m_tracker =
        ContextMenuTrackerHook().Install([this](HMENU, HWND, POINT, const std::wstring&) {
            ++m_nShown;
            return 0u;
        });
};

// The framework's box as its modal loop runs while a close arrives: the close
// is posted to the box's owner (the frame) and the loop dispatches it.
class BoxThatClosesTheProgram {
public:
    BoxThatClosesTheProgram()
        : m_box(MessageBoxHook().Install([this](HWND hOwner, const std::wstring& text, const std::wstring&, UINT) {
              m_texts.push_back(text);
              ::PostMessageW(hOwner, WM_CLOSE, 0, 0);
              MSG msg;
              while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                  if (msg.message == WM_QUIT) {
                      ::PostQuitMessage(static_cast<int>(msg.wParam)); // as a real box does
                      break;
                  }
                  ::TranslateMessage(&msg);
                  ::DispatchMessageW(&msg);
              }
              // The box always reports IDOK.
              return IDOK;
          }))
    {
    }
    const std::vector<std::wstring>& Texts() const { return m_texts; }

private:
    std::vector<std::wstring> m_texts;
    CHook<MessageBoxFn>::CGuard m_box;
};

} // namespace

TEST_F(AppTest, ACloseWhileAnOpeningShowsItsBoxWaitsUntilTheOpeningIsDone)
{
    TempDir dir;
    const std::wstring locked = dir.MakeFile(L"locked.bin", 10);
    // Share mode 0 makes any other open of the file fail while this handle is held.
    CFileHandle lock(::CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock) << "held without sharing: it exists, but cannot be opened";
    const struct {
        const wchar_t* what;
        std::wstring path;
        bool bFromPathBar; // typed into the path bar and Enter pressed, else the command line
    } cases[] = {
        {L"missing folder", dir.Path() + L"\\missing\\folder", false}, // "... The folder does not exist."
        {L"30,000 characters", L"C:\\" + std::wstring(30000, L'x'), false}, // "Failed to open document."
        {L"locked file, path bar", locked, true}, // read as a scan file, on a worker
    };
    for (const auto& c : cases) {
        const std::string what = testsupport::WideToUtf8(c.what);
        WINDOWPLACEMENT stored{};
        stored.length = sizeof(stored);
        stored.showCmd = SW_SHOWNORMAL;
        stored.rcNormalPosition = RECT{40, 30, 840, 630};
        // A known normal placement is stored before each case, so that the placement saved by the
        // close can be checked against it.
        ASSERT_TRUE(CRegSettings().WriteBinary(L"WindowPlacement", &stored, sizeof(stored)));

        // The hook is installed before start-up, so a box raised while the program starts is
        // caught too.
        BoxThatClosesTheProgram box;
        RunningApp run(c.bFromPathBar ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.path});
        ASSERT_TRUE(run.Started()) << what;
        if (c.bFromPathBar) {
            // The path bar's own key handling opens the path, outside any
            // message of the frame: its bar is part of the frame.
            HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
            ::SetWindowTextW(hCombo, c.path.c_str());
            run.Idle(); // the "Set path" button follows the typed text
            HWND hEdit = ::GetWindow(hCombo, GW_CHILD);
            ::PostMessageW(hEdit ? hEdit : hCombo, WM_KEYDOWN, VK_RETURN, 0);
            ASSERT_TRUE(run.App().PumpMessage()) << what;
            // A file is read as a scan file on a worker: its box comes when
            // the read has failed.
            MSG msg;
            // At most 500 rounds of pumping, or sleeping 10 ms when nothing is queued, waiting for
            // the worker's failure box.
            for (int i = 0; i < 500 && box.Texts().empty(); ++i) {
                if (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
                    ASSERT_TRUE(run.App().PumpMessage()) << what;
                else
                    ::Sleep(10);
            }
            ASSERT_EQ(box.Texts().size(), 1u) << what;
            // The close posted from inside the box has not destroyed the frame: it waits until the
            // opening is done.
            EXPECT_TRUE(::IsWindowVisible(run.Frame().m_hWnd)) << what << ": the frame outlived the box";
        }
        // A command-line folder opens from the message loop, once the window shows.
        EXPECT_TRUE(run.RunUntilQuit()) << what << ": then the close is carried out";
        EXPECT_EQ(box.Texts().size(), 1u) << what;
        // The close stored the placement of the window that was shown.
        WINDOWPLACEMENT now{};
        // The stored placement is the normal one, so the close did not store the state of a window
        // that was never shown.
        ASSERT_TRUE(ReadStoredPlacement(now)) << what;
        EXPECT_EQ(now.rcNormalPosition.left, 40) << what;
        EXPECT_EQ(now.rcNormalPosition.right, 840) << what;
        EXPECT_EQ(now.showCmd, static_cast<UINT>(SW_SHOWNORMAL)) << what;
    }
}

TEST_F(AppTest, CtrlNMakesAnEmptyDocumentAndNoKeyOpensAShellMenu)
{
    TempDir dir;
    MakeTree(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    ASSERT_EQ(run.Document()->GetPathName(), dir.Path());
    const int nRows = ReportList().GetItemCount();
    // Installed after the scan, so it counts only the menus the keys below would open.
    ShellMenuWatch menus;

    run.PressKey('N', FCONTROL);
    EXPECT_EQ(menus.Shown(), 0) << "no shell menu of C:\\";
    // Ctrl+N gives the framework's new, empty document with no path name. The rows and status of
    // the last scan stay as they were.
    EXPECT_EQ(run.Document()->GetPathName(), L"") << "the framework's new, empty document";
    EXPECT_FALSE(run.Frame().IsScanning());
    EXPECT_EQ(run.Frame().GetStatusText(), L"Scan finished");
    EXPECT_EQ(ReportList().GetItemCount(), nRows);
    // The folder is no longer the open document: opening it again shows it
    // again, from the scan that was kept.
    ASSERT_NE(run.App().OpenDocumentFile(dir.Path()), nullptr);
    ASSERT_TRUE(run.WaitForShown());
    // The prefix shows the folder was shown from the kept scan, without scanning it again.
    EXPECT_EQ(run.Frame().GetStatusText().rfind(L"From the scan of " + dir.Path() + L" at ", 0), 0u);

    // Every key of the accelerator table, with the focus in the tree and in
    // the list; Ctrl+O's file dialog is answered as cancelled.
    int nOpenDialogs = 0;
    // Counts each Ctrl+O file dialog and answers it as cancelled, so no dialog waits for input.
    const CHook<OpenScanDialogFn>::CGuard cancelled = OpenScanDialogHook().Install([&](HWND, std::wstring&) {
        ++nOpenDialogs;
        return FALSE;
    });
    HACCEL hAccel = run.App().m_hAccelTable;
    ASSERT_NE(hAccel, nullptr);
    // With a null buffer CopyAcceleratorTableW returns the number of entries, which sizes the
    // vector.
    std::vector<ACCEL> accels(static_cast<size_t>(::CopyAcceleratorTableW(hAccel, nullptr, 0)));
    ASSERT_FALSE(accels.empty());
    ::CopyAcceleratorTableW(hAccel, accels.data(), static_cast<int>(accels.size()));
    // The same keys are pressed once with the focus in the tree and once in the list, since either
    // view may handle them first.
    for (HWND hFocus : {run.Tree().m_wndTree.m_hWnd, ReportList().m_hWnd}) {
        for (const ACCEL& accel : accels) {
            ::SetFocus(hFocus);
            run.PressKey(accel.key, accel.fVirt);
            EXPECT_EQ(menus.Shown(), 0) << "key " << accel.key << " modifiers " << int(accel.fVirt);
            ASSERT_TRUE(run.WaitForShown()) << "F5 scans again; going up or down shows a folder";
        }
        // The context-menu key and Shift+F10 arrive as WM_CONTEXTMENU at (-1, -1).
        ::SendMessageW(hFocus, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hFocus), MAKELPARAM(-1, -1));
        EXPECT_EQ(menus.Shown(), 0) << "the context-menu key";
    }
    // Two dialogs: one Ctrl+O for each of the two focus windows.
    EXPECT_EQ(nOpenDialogs, 2) << "Ctrl+O asks for a scan file, once for each focus";
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

TEST_F(AppTest, F6AndShiftF6MoveTheFocusBetweenTheTreeAndTheList)
{
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
    HWND hPathEdit = ::GetWindow(hCombo, GW_CHILD);
    ::SetFocus(hPathEdit ? hPathEdit : hCombo);
    // Without a desktop that grants focus the key steps cannot be checked, so the test is skipped.
    if (::GetFocus() != (hPathEdit ? hPathEdit : hCombo))
        GTEST_SKIP() << "no focus in this environment";
    const HWND hTree = run.Tree().m_wndTree.m_hWnd;
    const HWND hList = ReportList().m_hWnd;

    const struct {
        // F6 moves forward between the panes and Shift+F6 moves back; with two panes both
        // alternate between the tree and the list.
        BYTE fModifiers;
        HWND hFocus;
    } steps[] = {
        {0, hTree}, // from the path bar: the first pane
        {0, hList}, {0, hTree}, {FSHIFT, hList}, {FSHIFT, hTree},
    };
    int nStep = 0;
    for (const auto& step : steps) {
        run.PressKey(VK_F6, step.fModifiers);
        EXPECT_EQ(::GetFocus(), step.hFocus) << "step " << nStep;
        ++nStep;
    }
    // The pane with the focus is the active view: its commands come first.
    EXPECT_EQ(run.Frame().GetActiveView(), &run.Tree());
}

TEST_F(AppTest, TheListRereadsTheWheelSettingWhenTheSystemReportsAChange)
{
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    CRegKey desktop;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                                KEY_READ | KEY_WRITE, nullptr, desktop.Put(), nullptr),
              ERROR_SUCCESS);
    wchar_t saved[64] = {};
    // One character less than the buffer leaves room for a terminating zero if the stored value
    // fills it.
    DWORD cbSaved = sizeof(saved) - sizeof(wchar_t);
    const bool bHadValue = ::RegQueryValueExW(desktop.Get(), L"WheelScrollLines", nullptr, nullptr,
                                              reinterpret_cast<BYTE*>(saved), &cbSaved) == ERROR_SUCCESS;
    const int nBefore = ReportList().GetWheelLines();
    // Picks 9 when the current value is 7, and 7 otherwise, so the new value always differs from
    // the old one.
    const std::wstring changed = std::to_wstring(nBefore == 7 ? 9 : 7);
    ::RegSetValueExW(desktop.Get(), L"WheelScrollLines", 0, REG_SZ, reinterpret_cast<const BYTE*>(changed.c_str()),
                     static_cast<DWORD>((changed.size() + 1) * sizeof(wchar_t)));

    // What the system sends to top-level windows only.
    run.Frame().SendMessage(WM_SETTINGCHANGE, SPI_SETWHEELSCROLLLINES, 0);
    EXPECT_EQ(std::to_wstring(ReportList().GetWheelLines()), changed);

    // Restores the user's own value, or removes it if there was none.
    if (bHadValue)
        ::RegSetValueExW(desktop.Get(), L"WheelScrollLines", 0, REG_SZ, reinterpret_cast<const BYTE*>(saved), cbSaved);
    else
        ::RegDeleteValueW(desktop.Get(), L"WheelScrollLines");
}

TEST_F(AppTest, RestoreAndMaximizeEndWithTheFinalLayout)
{
    // A normal placement so narrow that the rebar gives each band a row of its own.
    WINDOWPLACEMENT stored{};
    stored.length = sizeof(stored);
    stored.showCmd = SW_SHOWMAXIMIZED;
    // A normal width of 330 pixels is narrow enough that each rebar band gets its own row, three
    // rows in all.
    stored.rcNormalPosition = RECT{0, 0, 330, 480};
    ASSERT_TRUE(CRegSettings().WriteBinary(L"WindowPlacement", &stored, sizeof(stored)));
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    CMainFrame& frame = run.Frame();
    const HWND hReBar = frame.GetDlgItem(AFX_IDW_REBAR);
    const HWND hStatus = frame.GetDlgItem(AFX_IDW_STATUS_BAR);
    // Maps a child's screen rectangle into the frame's client coordinates.
    auto childRect = [&](HWND hChild) {
        RECT rc{};
        ::GetWindowRect(hChild, &rc);
        ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    const struct {
        int nShow;
        int nRows; // 0: fewer than restored
    } steps[] = {{SW_RESTORE, 3}, {SW_MAXIMIZE, 0}, {SW_RESTORE, 3}, {SW_MAXIMIZE, 0}};
    for (const auto& step : steps) {
        ::ShowWindow(frame.m_hWnd, step.nShow);
        const RECT rcClient = frame.GetClientRect();
        const RECT rcReBar = childRect(hReBar);
        const RECT rcSplit = childRect(frame.Splitter().m_hWnd);
        const RECT rcStatus = childRect(hStatus);
        const int nRows = static_cast<int>(::SendMessageW(hReBar, RB_GETROWCOUNT, 0, 0));
        if (step.nRows)
            EXPECT_EQ(nRows, step.nRows) << step.nShow;
        else
            EXPECT_LT(nRows, 3) << step.nShow;
        // The rebar window is exactly as tall as its bands.
        EXPECT_EQ(rcReBar.bottom - rcReBar.top, static_cast<int>(::SendMessageW(hReBar, RB_GETBARHEIGHT, 0, 0)));
        // The splitter fills the space from the rebar down to the status bar, and the status bar
        // spans the bottom edge of the client area.
        EXPECT_EQ(rcSplit.top, rcReBar.bottom) << step.nShow;
        EXPECT_EQ(rcSplit.bottom, rcStatus.top) << step.nShow;
        EXPECT_EQ(rcStatus.bottom, rcClient.bottom) << step.nShow;
        EXPECT_EQ(rcStatus.right, rcClient.right) << step.nShow;
        EXPECT_EQ(rcStatus.left, 0) << step.nShow;
    }
}

// A window closed while minimized starts as it would have been restored: a
// program that starts as a button on the task bar looks as if it never
// started. Other show commands start as they were kept.
TEST_F(AppTest, AStoredMinimizedWindowStartsRestored)
{
    // The five minimized forms must start visible and not minimized. The one restoring to
    // maximized, and a stored maximized window, start maximized.
    const struct {
        const char* what;
        UINT showCmd;
        UINT flags;
        BOOL bMaximized;
    } cases[] = {
        {"minimized", SW_SHOWMINIMIZED, 0, FALSE},
        {"minimized from maximized", SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED, TRUE},
        {"minimize", SW_MINIMIZE, 0, FALSE},
        {"minimized, not active", SW_SHOWMINNOACTIVE, 0, FALSE},
        {"forced minimized", SW_FORCEMINIMIZE, 0, FALSE},
        {"normal", SW_SHOWNORMAL, 0, FALSE},
        {"maximized", SW_SHOWMAXIMIZED, 0, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty settings, with only the placement under test stored.
        testsupport::DeleteAppRegistry();
        WINDOWPLACEMENT stored{};
        stored.length = sizeof(stored);
        stored.showCmd = c.showCmd;
        stored.flags = c.flags;
        stored.rcNormalPosition = RECT{40, 30, 840, 630};
        ASSERT_TRUE(CRegSettings().WriteBinary(L"WindowPlacement", &stored, sizeof(stored)));
        RunningApp run({});
        ASSERT_TRUE(run.Started());
        EXPECT_TRUE(::IsWindowVisible(run.Frame().m_hWnd));
        EXPECT_FALSE(::IsIconic(run.Frame().m_hWnd));
        EXPECT_EQ(::IsZoomed(run.Frame().m_hWnd), c.bMaximized);
        WINDOWPLACEMENT now{};
        now.length = sizeof(now);
        ::GetWindowPlacement(run.Frame().m_hWnd, &now);
        // The stored normal rectangle is kept in every case.
        EXPECT_EQ(now.rcNormalPosition.left, 40);
        EXPECT_EQ(now.rcNormalPosition.right, 840);
    }
}
