// The program end to end, in-process: going down into a sub-folder from the
// list and back up, the shell menu of a row, the caption and the path bar
// naming the folder shown, and the path history of the path bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "base/hook.h"
#include "foldertree/treeseams.h"
#include "reportctrl/reportctrl.h"
#include "model/folderpath.h"
#include "results/tallvaneview.h"
#include "scan/scanseams.h"
#include "settings/regsettings.h"
#include "shell/runningapp.h"
#include "shell/tallvanedoc.h"
#include "shellmenu/shellcontextmenu.h"
#include "support/reportcells.h"
#include "support/testsupport.h"

using testsupport::TempDir;

namespace {

constexpr wchar_t kAppTitle[] = L"Quenmoor KR-Tallvane";
constexpr wchar_t kChangedText[] = L"Folder changed: press F5 to scan again";

// The item showing name in the first column; -1 when none.
int ItemNamed(const std::wstring& name)
{
    for (int i = 0; i < ReportList().GetItemCount(); ++i)
        if (testsupport::CellText(ReportList(), i, 0) == name)
            return i;
    return -1;
}

std::wstring FocusedName()
{
    const int nRow = ReportList().GetFocusRow();
    if (nRow < 0 || nRow >= ReportList().GetItemCount())
        return L"<none>";
    return testsupport::CellText(ReportList(), ReportList().RowToItem(nRow), 0);
}

// The middle of the item's name cell, in the list's client coordinates.
POINT RowPoint(int nItem)
{
    ReportList().EnsureVisible(nItem, TRUE);
    RECT rc{};
    ReportList().GetItemRect(nItem, 0, rc, RCIR_BOUNDS);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

void DoubleClickRow(int nItem)
{
    const POINT pt = RowPoint(nItem);
    ReportList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ReportList().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ReportList().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ReportList().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

void RightClickRow(int nItem, UINT nKeys = 0)
{
    const POINT pt = RowPoint(nItem);
    ReportList().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON | nKeys, MAKELPARAM(pt.x, pt.y));
    ReportList().SendMessage(WM_RBUTTONUP, nKeys, MAKELPARAM(pt.x, pt.y));
}

void ClickRow(int nItem, UINT nKeys = 0)
{
    const POINT pt = RowPoint(nItem);
    ReportList().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeys, MAKELPARAM(pt.x, pt.y));
    ReportList().SendMessage(WM_LBUTTONUP, nKeys, MAKELPARAM(pt.x, pt.y));
}

// The selected rows' names, in the order they became selected.
std::vector<std::wstring> SelectedNames()
{
    std::vector<std::wstring> names;
    for (const int nItem : ReportList().GetSelectedItems())
        names.push_back(testsupport::CellText(ReportList(), nItem, 0));
    return names;
}

// Whether the item's whole row lies in the list's rows area now.
bool RowOnScreen(int nItem)
{
    int nTop = ReportList().GetTopRow();
    int nLast = nTop - 1;
    ReportList().CountVisibleRows(TRUE, &nTop, &nLast, FALSE);
    const int nRow = ReportList().ItemToRow(nItem);
    return nRow >= nTop && nRow <= nLast;
}

// The shell menus the program asks to show, with the folder each stands for;
// chooses the entry the test names (by its text without '&'), or none.
class ShellMenuSpy {
public:
    struct Seen {
        std::wstring path;
        HWND hOwner;
        POINT ptScreen;
    };
    std::vector<Seen> m_seen;
    std::wstring m_strChoose; // the entry to choose; empty: as if Escape was pressed
    bool m_bFoundChoice = false;

private:
    const CHook<ContextMenuTrackerFn>::CGuard m_tracker = ContextMenuTrackerHook().Install(
        [this](HMENU hMenu, HWND hOwner, POINT pt, const std::wstring& path) -> UINT {
            m_seen.push_back({path, hOwner, pt});
            const int nEntry = m_strChoose.empty() ? -1 : testsupport::FindMenuEntry(hMenu, m_strChoose);
            m_bFoundChoice = nEntry >= 0;
            return m_bFoundChoice ? ::GetMenuItemID(hMenu, nEntry) : 0u; // none: as if Escape was pressed
        });
};

class DrillDownTest : public RunningAppTest {
protected:
    static std::wstring Title(RunningApp& run) { return run.Frame().GetWindowText(); }
};

} // namespace

TEST_F(DrillDownTest, DoubleClickAndEnterGoDownBackspaceAltUpAndUpComeBackToTheRowLeft)
{
    TempDir dir;
    MakeTree(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());

    const struct {
        const char* what;
        std::wstring down;                  // the row to open
        std::function<void(int)> goDown;    // given the row's item
        std::function<void()> goUp;
    } roads[] = {
        {"double click, Backspace", L"alpha", [](int nItem) { DoubleClickRow(nItem); },
         [&] { run.PressKey(VK_BACK); }},
        {"Enter, Alt+Up", L"beta",
         [&](int nItem) {
             ReportList().FocusItem(nItem);
             run.PressKey(VK_RETURN);
         },
         [&] { run.PressKey(VK_UP, FALT); }},
        {"double click, the Up button", L"alpha", [](int nItem) { DoubleClickRow(nItem); },
         [&] { run.Command(ID_GO_UP); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        const int nItem = ItemNamed(road.down);
        ASSERT_GE(nItem, 0);
        ::SetFocus(ReportList().m_hWnd);
        ASSERT_EQ(::GetFocus(), ReportList().m_hWnd);
        road.goDown(nItem);
        const std::wstring below = dir.Path() + L"\\" + road.down;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == below + L"\\"; }))
            << testsupport::WideToUtf8(run.Tree().GetSelectedPath());
        ASSERT_TRUE(run.WaitForShown());
        EXPECT_EQ(run.Results().GetFolder(), below + L"\\");
        EXPECT_EQ(Title(run), below + L" \u2013 " + kAppTitle);
        EXPECT_EQ(run.Frame().PathBar().GetPathText(), below);

        ::SetFocus(ReportList().m_hWnd);
        road.goUp();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == dir.Path() + L"\\"; }))
            << testsupport::WideToUtf8(run.Tree().GetSelectedPath());
        ASSERT_TRUE(run.WaitForShown());
        EXPECT_EQ(FocusedName(), road.down) << "the row of the folder left has the focus";
        EXPECT_EQ(ReportList().GetSelectedItems(), std::vector<int>{ItemNamed(road.down)});
    }
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

TEST_F(DrillDownTest, SummaryRowsOpenNothingAndADriveRootHasNoParent)
{
    TempDir dir;
    MakeTree(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());
    const std::wstring shown = dir.Path() + L"\\";

    for (const std::wstring& name : {std::wstring(L"\u00AD\u00AD\u00AD"), std::wstring(L"Selected folder"),
                                    std::wstring(L"Total")}) {
        const int nItem = ItemNamed(name);
        ASSERT_GE(nItem, 0) << testsupport::WideToUtf8(name);
        DoubleClickRow(nItem);
        ReportList().FocusItem(nItem);
        ::SetFocus(ReportList().m_hWnd);
        run.PressKey(VK_RETURN);
        testsupport::PumpMessages();
        EXPECT_FALSE(run.Frame().IsScanning()) << testsupport::WideToUtf8(name);
        EXPECT_EQ(run.Tree().GetSelectedPath(), shown) << testsupport::WideToUtf8(name);
        EXPECT_EQ(run.Frame().GetStatusText(), L"Scan finished");
    }
    run.Idle();
    EXPECT_TRUE(run.Frame().ToolBar().IsButtonEnabled(ID_GO_UP));

    // A scan of a drive's root as the frame hears of it: there is no parent.
    const std::wstring root = L"C:\\";
    NMSCANSTATE nm{};
    nm.hdr.hwndFrom = run.Results().m_hWnd;
    nm.hdr.code = PN_SCANSTATE;
    nm.bScanning = TRUE;
    nm.pszPath = root.c_str();
    nm.nUnitShift = 20;
    run.Frame().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    run.Frame().SetScanState(FALSE, nullptr, 0);
    EXPECT_EQ(Title(run), std::wstring(L"C:\\ \u2013 ") + kAppTitle);
    run.Idle();
    EXPECT_FALSE(run.Frame().ToolBar().IsButtonEnabled(ID_GO_UP));
    run.Command(ID_GO_UP);
    testsupport::PumpMessages();
    EXPECT_FALSE(run.Frame().IsScanning());
    EXPECT_EQ(run.Tree().GetSelectedPath(), shown);
}

TEST_F(DrillDownTest, GoingUpScrollsTheRowLeftIntoViewAmongMany)
{
    TempDir dir;
    for (int i = 0; i < 300; ++i)
        dir.MakeDir(L"wide\\s" + std::to_wstring(1000 + i));
    const std::wstring wide = dir.Path() + L"\\wide";
    RunningApp run({wide});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());
    ASSERT_EQ(ReportList().GetItemCount(), 303);
    // The last sub-folder row, far below the first screenful.
    const std::wstring last = testsupport::CellText(ReportList(), ReportList().RowToItem(299), 0);
    DoubleClickRow(ReportList().RowToItem(299));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Results().GetFolder() == wide + L"\\" + last + L"\\"; }));
    ASSERT_TRUE(run.WaitForShown());

    run.Command(ID_GO_UP);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == wide + L"\\"; }));
    ASSERT_TRUE(run.WaitForShown());
    ASSERT_EQ(ReportList().GetItemCount(), 303);
    EXPECT_EQ(FocusedName(), last);
    EXPECT_TRUE(RowOnScreen(ItemNamed(last)));
    EXPECT_GT(ReportList().GetTopRow(), 0) << "the list was scrolled down to the row";
}

TEST_F(DrillDownTest, RightClickAndTheMenuKeyShowTheShellMenuOfTheRowsFolder)
{
    TempDir dir;
    MakeTree(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());
    ShellMenuSpy spy;

    const int nBeta = ItemNamed(L"beta");
    RightClickRow(nBeta);
    ASSERT_EQ(spy.m_seen.size(), 1u);
    EXPECT_TRUE(SameName(spy.m_seen[0].path, dir.Path() + L"\\beta")) << testsupport::WideToUtf8(spy.m_seen[0].path);
    EXPECT_EQ(spy.m_seen[0].hOwner, run.Results().m_hWnd);
    POINT ptClick = RowPoint(nBeta);
    ::ClientToScreen(ReportList().m_hWnd, &ptClick);
    EXPECT_EQ(spy.m_seen[0].ptScreen.x, ptClick.x);
    EXPECT_EQ(spy.m_seen[0].ptScreen.y, ptClick.y);
    EXPECT_EQ(FocusedName(), L"beta") << "the row of the menu is the selected one";

    // The summary rows have no folder of their own.
    for (const wchar_t* name : {L"Selected folder", L"Total", L"\u00AD\u00AD\u00AD"})
        RightClickRow(ItemNamed(name));
    EXPECT_EQ(spy.m_seen.size(), 1u);

    // The context-menu key and Shift+F10 arrive as WM_CONTEXTMENU at (-1, -1):
    // the focused row's menu, at the row.
    const int nAlpha = ItemNamed(L"alpha");
    ReportList().FocusItem(nAlpha);
    ReportList().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ReportList().m_hWnd), MAKELPARAM(-1, -1));
    ASSERT_EQ(spy.m_seen.size(), 2u);
    EXPECT_TRUE(SameName(spy.m_seen[1].path, dir.Path() + L"\\alpha"));
    RECT rcRow{};
    ReportList().GetItemRect(nAlpha, 0, rcRow, RCIR_BOUNDS);
    ::MapWindowPoints(ReportList().m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcRow), 2);
    EXPECT_GE(spy.m_seen[1].ptScreen.y, rcRow.top);
    EXPECT_LE(spy.m_seen[1].ptScreen.y, rcRow.bottom);
    EXPECT_GE(spy.m_seen[1].ptScreen.x, rcRow.left);
    ReportList().FocusItem(ItemNamed(L"Total"));
    ReportList().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ReportList().m_hWnd), MAKELPARAM(-1, -1));
    EXPECT_EQ(spy.m_seen.size(), 2u);
    EXPECT_FALSE(run.Frame().IsScanning());
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

TEST_F(DrillDownTest, ARightClickKeepsASelectionBuiltWithModifiersAndNavigationKeysWantNoModifiers)
{
    TempDir dir;
    MakeTree(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());
    ShellMenuSpy spy;
    const int nAlpha = ItemNamed(L"alpha"), nBeta = ItemNamed(L"beta");
    using Names = std::vector<std::wstring>;

    const struct {
        const char* what;
        int nItem;
        UINT nKeys;
        Names selectedAfter; // alpha and beta selected before each right-click
    } cases[] = {
        {"with Ctrl", nBeta, MK_CONTROL, Names{L"alpha", L"beta"}},
        {"with Shift", nAlpha, MK_SHIFT, Names{L"alpha", L"beta"}},
        {"alone, on a selected row", nAlpha, 0, Names{L"alpha", L"beta"}},
        {"alone, on a row outside the selection", ItemNamed(L"Selected folder"), 0, Names{L"Selected folder"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickRow(nAlpha);
        ClickRow(nBeta, MK_CONTROL);
        ASSERT_EQ(SelectedNames(), (Names{L"alpha", L"beta"}));
        RightClickRow(c.nItem, c.nKeys);
        EXPECT_EQ(SelectedNames(), c.selectedAfter);
    }
    // Each sub-folder row's menu was its own row's folder's.
    ASSERT_EQ(spy.m_seen.size(), 3u);
    EXPECT_TRUE(SameName(spy.m_seen[0].path, dir.Path() + L"\\beta"));
    EXPECT_TRUE(SameName(spy.m_seen[1].path, dir.Path() + L"\\alpha"));
    EXPECT_TRUE(SameName(spy.m_seen[2].path, dir.Path() + L"\\alpha"));
    // A row outside the selection, alone: it becomes the selection.
    ClickRow(nAlpha);
    RightClickRow(nBeta);
    EXPECT_EQ(SelectedNames(), (Names{L"beta"}));

    // Enter and Backspace with a modifier held neither go down nor up.
    const std::wstring shown = run.Frame().GetShownFolder();
    ReportList().FocusItem(nAlpha);
    for (const BYTE mods : {BYTE(FCONTROL), BYTE(FSHIFT)}) {
        run.PressKey(VK_RETURN, mods);
        run.PressKey(VK_BACK, mods);
        testsupport::PumpMessages();
        EXPECT_EQ(run.Frame().GetShownFolder(), shown) << int(mods);
    }
    EXPECT_FALSE(run.Frame().IsScanning());
}

TEST_F(DrillDownTest, ACommandThatMayChangeTheDiskMarksTheResultsStaleAndScansNothing)
{
    TempDir dir;
    MakeTree(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());
    const std::vector<std::wstring> rowsBefore = [] {
        std::vector<std::wstring> names;
        for (int i = 0; i < ReportList().GetItemCount(); ++i)
            names.push_back(testsupport::CellText(ReportList(), i, 0));
        return names;
    }();
    ShellMenuSpy spy;

    // Copy leaves the disk as it is.
    spy.m_strChoose = L"Copy";
    RightClickRow(ItemNamed(L"beta"));
    if (!spy.m_bFoundChoice)
        GTEST_SKIP() << "this shell's menu has no Copy";
    EXPECT_EQ(run.Frame().GetStatusText(), L"Scan finished");

    spy.m_strChoose = L"Cut";
    RightClickRow(ItemNamed(L"beta"));
    ASSERT_TRUE(spy.m_bFoundChoice);
    EXPECT_EQ(run.Frame().GetStatusText(), kChangedText);
    testsupport::PumpMessages();
    EXPECT_FALSE(run.Frame().IsScanning()) << "nothing is scanned behind the user's back";
    EXPECT_EQ(ReportList().GetItemCount(), static_cast<int>(rowsBefore.size()));

    // F5 scans again and the results are current.
    run.Command(ID_SCAN_REFRESH);
    ASSERT_TRUE(run.WaitForShown());
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

TEST_F(DrillDownTest, OnlyAChangeInOrAroundTheFolderShownMakesItStale)
{
    TempDir dir;
    MakeTree(dir);
    RunningApp run({dir.Path() + L"\\alpha"});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());
    const struct {
        std::wstring path;
        bool bStale;
    } cases[] = {
        {dir.Path() + L"\\beta", false},
        {dir.Path() + L"\\alphabet", false},
        {dir.Path() + L"\\ALPHA\\inner", true},
        {dir.Path() + L"\\alpha\\", true},
        {dir.Path(), true},
    };
    for (const auto& c : cases) {
        run.Command(ID_SCAN_REFRESH);
        ASSERT_TRUE(run.WaitForShown());
        NMFOLDERCHOSEN nm{};
        nm.hdr.hwndFrom = run.Tree().m_hWnd;
        nm.hdr.code = PN_FOLDERCHANGED;
        nm.pszPath = c.path.c_str();
        run.Frame().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
        EXPECT_EQ(run.Frame().GetStatusText(), c.bStale ? kChangedText : L"Scan finished")
            << testsupport::WideToUtf8(c.path);
    }
    // Said again at the end of a scan that was running when it changed.
    run.Command(ID_SCAN_REFRESH);
    ASSERT_TRUE(run.Frame().IsScanning());
    NMFOLDERCHOSEN nm{};
    nm.hdr.code = PN_FOLDERCHANGED;
    const std::wstring inner = dir.Path() + L"\\alpha\\inner";
    nm.pszPath = inner.c_str();
    run.Frame().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    ASSERT_TRUE(run.WaitForStatus(kChangedText));
    EXPECT_FALSE(run.Frame().IsScanning());
}

TEST_F(DrillDownTest, CaptionAndPathBarNameTheFolderShownWhicheverRoadOpenedIt)
{
    TempDir dir;
    MakeTree(dir);
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    EXPECT_EQ(Title(run), kAppTitle) << "nothing shown yet";
    HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
    const LRESULT nEntries = ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0);

    // The tree.
    ASSERT_TRUE(run.Tree().SelectPath(dir.Path() + L"\\beta"));
    ASSERT_TRUE(run.WaitForShown());
    EXPECT_EQ(Title(run), dir.Path() + L"\\beta \u2013 " + kAppTitle);
    EXPECT_EQ(run.Frame().PathBar().GetPathText(), dir.Path() + L"\\beta");
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0), nEntries) << "the history is not touched";

    // The path bar, typed with a final backslash.
    ::SetWindowTextW(hCombo, (dir.Path() + L"\\alpha\\").c_str());
    run.Idle();
    run.Frame().PathBar().OnSetPath();
    ASSERT_TRUE(run.WaitForShown());
    EXPECT_EQ(Title(run), dir.Path() + L"\\alpha \u2013 " + kAppTitle);
    EXPECT_EQ(run.Frame().PathBar().GetPathText(), dir.Path() + L"\\alpha");

    // Down from the list, then back through the path bar to the folder the
    // path bar opened before: the document follows the folder shown, so it
    // is no "already open".
    DoubleClickRow(ItemNamed(L"inner"));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == dir.Path() + L"\\alpha\\inner\\"; }));
    ASSERT_TRUE(run.WaitForShown());
    EXPECT_EQ(Title(run), dir.Path() + L"\\alpha\\inner \u2013 " + kAppTitle);
    ::SetWindowTextW(hCombo, (dir.Path() + L"\\alpha\\").c_str());
    run.Idle();
    run.Frame().PathBar().OnSetPath();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == dir.Path() + L"\\alpha\\"; }))
        << testsupport::WideToUtf8(run.Tree().GetSelectedPath());
    ASSERT_TRUE(run.WaitForShown());
    EXPECT_EQ(Title(run), dir.Path() + L"\\alpha \u2013 " + kAppTitle);
    EXPECT_EQ(run.Frame().PathBar().GetPathText(), dir.Path() + L"\\alpha");
}

TEST_F(DrillDownTest, EveryTypedFolderJoinsTheHistoryAtOnceOnceAndIsSaved)
{
    TempDir dir;
    MakeTree(dir);
    const std::wstring alpha = dir.Path() + L"\\alpha", beta = dir.Path() + L"\\beta",
                       inner = dir.Path() + L"\\alpha\\inner";
    auto entries = [](HWND hCombo) {
        std::vector<std::wstring> list;
        for (LRESULT i = 0; i < ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0); ++i) {
            wchar_t text[MAX_PATH] = {};
            ::SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            list.push_back(text);
        }
        return list;
    };
    const std::vector<std::wstring> expected{alpha, inner, beta}; // the list is sorted
    {
        RunningApp run({});
        ASSERT_TRUE(run.Started());
        HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
        HWND hEdit = ::GetWindow(hCombo, GW_CHILD);
        for (const std::wstring& typed : {alpha, beta + L"\\", inner, std::wstring(dir.Path() + L"\\BETA")}) {
            ::SetWindowTextW(hCombo, typed.c_str());
            run.Idle(); // the "Set path" button follows the typed text
            ::PostMessageW(hEdit ? hEdit : hCombo, WM_KEYDOWN, VK_RETURN, 0);
            ASSERT_TRUE(run.App().PumpMessage());
            ASSERT_TRUE(run.WaitForShown());
        }
        EXPECT_EQ(entries(hCombo), expected) << "in the drop-down in the same session, each once";
        // A folder opened another way is shown, never stored.
        ASSERT_TRUE(run.Tree().SelectPath(dir.MakeDir(L"gamma")));
        ASSERT_TRUE(run.WaitForShown());
        EXPECT_EQ(entries(hCombo), expected);
    }
    CRegSettings settings;
    settings.SetSubKey(L"MRU\\1000", TRUE);
    wchar_t stored[MAX_PATH] = {};
    DWORD cb = sizeof(stored);
    EXPECT_EQ(settings.ReadValue(L"00", stored, &cb), ERROR_FILE_NOT_FOUND) << "no typed-path value: all are entries";
    // Numbered in the order of use, each folder once.
    std::vector<std::wstring> saved;
    for (const wchar_t* pszName : {L"01", L"02", L"03"}) {
        cb = sizeof(stored);
        ASSERT_EQ(settings.ReadValue(pszName, stored, &cb), ERROR_SUCCESS);
        saved.push_back(stored);
    }
    EXPECT_EQ(saved.front(), alpha);
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, expected);
    cb = sizeof(stored);
    EXPECT_EQ(settings.ReadValue(L"04", stored, &cb), ERROR_FILE_NOT_FOUND);

    RunningApp again({});
    ASSERT_TRUE(again.Started());
    EXPECT_EQ(entries(again.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO)), expected);
}

TEST_F(DrillDownTest, APathBeyondMaxPathOpensFromThePathBarAndOnlyOpenedPathsJoinTheHistory)
{
    TempDir dir;
    MakeTree(dir);
    std::wstring relative;
    for (int i = 0; (dir.Path() + L"\\" + relative).size() < 600; ++i)
        relative += (relative.empty() ? L"" : L"\\") + std::to_wstring(i) + std::wstring(80, L'x');
    const std::wstring deep = dir.MakeDir(relative + L"\\bottom");
    const std::wstring longPath = deep.substr(0, deep.size() - 7); // the folder holding "bottom"
    ASSERT_GE(longPath.size(), 600u);
    auto entries = [](HWND hCombo) {
        std::vector<std::wstring> list;
        for (LRESULT i = 0; i < ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0); ++i) {
            std::wstring text(static_cast<size_t>(::SendMessageW(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
            ::SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
            list.push_back(text.c_str());
        }
        return list;
    };

    RunningApp run({});
    ASSERT_TRUE(run.Started());
    HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
    HWND hEdit = ::GetWindow(hCombo, GW_CHILD);
    auto typeAndEnter = [&](const std::wstring& typed) {
        ::SetWindowTextW(hCombo, typed.c_str());
        run.Idle(); // the "Set path" button follows the typed text
        const bool bEnabled = ::IsWindowEnabled(run.Frame().PathBar().GetDlgItem(IDC_SETPATH)) != FALSE;
        ::PostMessageW(hEdit ? hEdit : hCombo, WM_KEYDOWN, VK_RETURN, 0);
        run.App().PumpMessage();
        return bEnabled;
    };

    EXPECT_TRUE(typeAndEnter(longPath)) << "the whole path is checked, not its first 259 characters";
    ASSERT_TRUE(run.WaitForShown());
    EXPECT_EQ(Title(run), longPath + L" \u2013 " + kAppTitle);
    EXPECT_GE(ItemNamed(L"bottom"), 0) << "the long folder's own sub-folder is listed";
    EXPECT_EQ(entries(hCombo), std::vector<std::wstring>{longPath});

    // An existing folder written in a form the program does not open: no
    // history entry, and the folder shown stays.
    (void)testsupport::TakeCapturedBoxes();
    typeAndEnter(L"\\\\?\\" + dir.Path() + L"\\alpha");
    run.Idle();
    (void)testsupport::TakeCapturedBoxes();
    EXPECT_EQ(Title(run), longPath + L" \u2013 " + kAppTitle);
    EXPECT_EQ(entries(hCombo), std::vector<std::wstring>{longPath}) << "only opened paths join the history";
}

namespace {

// Every cell of every row, top to bottom.
std::vector<std::vector<std::wstring>> Cells()
{
    std::vector<std::vector<std::wstring>> rows;
    for (int r = 0; r < ReportList().GetItemCount(); ++r) {
        std::vector<std::wstring> cells;
        for (int c = 0; c < 4; ++c)
            cells.push_back(testsupport::CellText(ReportList(), ReportList().RowToItem(r), c));
        rows.push_back(cells);
    }
    return rows;
}

std::atomic<int> g_nFolderOpens{0};

bool MenuChecked(RunningApp& run, UINT nID)
{
    HMENU hView = ::GetSubMenu(::GetMenu(run.Frame().m_hWnd), 2);
    ::SendMessageW(run.Frame().m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hView), 2);
    return (::GetMenuState(hView, nID, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

} // namespace

// A scan that ran to its end is kept: going down and up inside it opens no
// folder on disk and shows the rows a walk would give; F5 walks again, and a
// shell command's change shows as such.
TEST_F(DrillDownTest, InsideAKeptScanFoldersOpenFromMemoryWithTheRowsOfAWalk)
{
    TempDir dir;
    MakeTree(dir);
    const std::wstring alpha = dir.Path() + L"\\alpha";
    // What walks of each folder show.
    std::vector<std::vector<std::wstring>> walkedRoot, walkedAlpha;
    {
        RunningApp run({alpha});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        walkedAlpha = Cells();
    }
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    walkedRoot = Cells();

    const auto counter = scanseams::FolderOpenHook().Install([](const wchar_t*) { ++g_nFolderOpens; });
    g_nFolderOpens = 0;
    // The tree opens the kept folders from the scan as well.
    std::vector<std::wstring> listed;
    const auto listings = treeseams::QueryObserverHook().Install(
        [&](treeseams::TreeQuery query, const std::wstring& path) {
            if (query == treeseams::TreeQuery::ListBranch)
                listed.push_back(path);
        });
    const auto timesListed = [&](const std::wstring& path) {
        size_t n = 0;
        for (const std::wstring& p : listed)
            n += ::CompareStringOrdinal(p.c_str(), -1, (path + L"\\").c_str(), -1, TRUE) == CSTR_EQUAL;
        return n;
    };
    DoubleClickRow(ItemNamed(L"alpha"));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == alpha + L"\\"; }));
    ASSERT_TRUE(run.WaitForShown());
    EXPECT_EQ(run.Frame().GetStatusText().rfind(L"From the scan of " + dir.Path() + L" at ", 0), 0u)
        << testsupport::WideToUtf8(run.Frame().GetStatusText());
    EXPECT_EQ(run.Frame().GetStatusText().find(L"press F5 to scan again") == std::wstring::npos, false);
    EXPECT_EQ(Cells(), walkedAlpha);
    CDirTreeCtrl& tree = run.Tree().m_wndTree;
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(tree.GetSelectedItem())), L"inner");
    EXPECT_EQ(timesListed(alpha), 0u) << "the tree filled it from the scan";
    ::SetFocus(ReportList().m_hWnd);
    run.PressKey(VK_BACK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == dir.Path() + L"\\"; }));
    ASSERT_TRUE(run.WaitForShown());
    EXPECT_EQ(Cells(), walkedRoot);
    EXPECT_EQ(FocusedName(), L"alpha") << "the row left has the focus, as after a walk";
    EXPECT_EQ(g_nFolderOpens.load(), 0) << "no folder was opened on disk";
    EXPECT_EQ(timesListed(dir.Path()), 0u) << "the tree filled it from the scan";

    // F5 walks the folder shown again.
    run.Command(ID_SCAN_REFRESH);
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    EXPECT_GT(g_nFolderOpens.load(), 0);
    EXPECT_EQ(Cells(), walkedRoot);

    // A change reported inside a kept branch shows when that branch is shown.
    run.Results().Model()->MarkChanged(alpha + L"\\inner");
    listed.clear();
    ASSERT_TRUE(run.Tree().SelectPath(alpha));
    EXPECT_EQ(timesListed(alpha), 1u) << "a branch that may have changed is read from disk";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Frame().GetStatusText() == kChangedText; }))
        << testsupport::WideToUtf8(run.Frame().GetStatusText());
    ASSERT_TRUE(run.Tree().SelectPath(dir.Path() + L"\\beta"));
    EXPECT_EQ(timesListed(dir.Path() + L"\\beta"), 0u);
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return run.Frame().GetStatusText().rfind(L"From the scan of ", 0) == 0; }))
        << "a branch beside the change is as it was";
}

namespace {

// Types text into the path bar and presses Enter, through the program's loop.
void TypeAndEnter(RunningApp& run, const std::wstring& text)
{
    HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
    HWND hEdit = ::GetWindow(hCombo, GW_CHILD);
    ::SetWindowTextW(hCombo, text.c_str());
    run.Idle(); // the "Set path" button follows the typed text
    ::PostMessageW(hEdit ? hEdit : hCombo, WM_KEYDOWN, VK_RETURN, 0);
    // Keys reach the bar through the program's own message loop.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
        run.App().PumpMessage();
}

std::vector<std::wstring> HistoryEntries(RunningApp& run)
{
    HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
    std::vector<std::wstring> list;
    for (LRESULT i = 0; i < ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0); ++i) {
        wchar_t text[MAX_PATH] = {};
        ::SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        list.push_back(text);
    }
    return list;
}

} // namespace

// Folders made after the scan that holds them was kept: the scan does not
// know them, so they open from the disk, from the path bar and from the tree,
// with the rows a walk of them gives. The kept folder above one then says it
// changed, and its branch in the tree comes from the disk.
TEST_F(DrillDownTest, AFolderMadeAfterAKeptScanOpensFromDiskWithTheRowsOfAWalk)
{
    TempDir dir;
    MakeTree(dir);
    const std::wstring fresh = dir.Path() + L"\\fresh", later = dir.Path() + L"\\alpha\\later";
    std::vector<std::pair<std::wstring, std::vector<std::vector<std::wstring>>>> shown;
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        dir.MakeDir(L"fresh\\sub");
        dir.MakeDir(L"alpha\\later\\x");
        dir.MakeFile(L"fresh\\sub\\f.bin", 5000);
        dir.MakeFile(L"fresh\\g.bin", 700);
        dir.MakeFile(L"alpha\\later\\x\\h.bin", 300);

        TypeAndEnter(run, fresh);
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished", 20000)) << testsupport::WideToUtf8(run.Frame().GetStatusText());
        EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
        EXPECT_EQ(Title(run), fresh + L" \u2013 " + kAppTitle);
        EXPECT_EQ(run.Tree().GetSelectedPath(), fresh + L"\\");
        EXPECT_GE(ItemNamed(L"sub"), 0);
        EXPECT_EQ(HistoryEntries(run), std::vector<std::wstring>{fresh});
        shown.emplace_back(fresh, Cells());

        // Up: the kept folder no longer holds all there is.
        run.Command(ID_GO_UP);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Frame().GetStatusText() == kChangedText; }))
            << testsupport::WideToUtf8(run.Frame().GetStatusText());
        CDirTreeCtrl& tree = run.Tree().m_wndTree;
        std::vector<std::wstring> children;
        for (HTREEITEM h = tree.GetChildItem(tree.GetSelectedItem()); h; h = tree.GetNextSiblingItem(h))
            children.push_back(tree.GetItemText(h));
        EXPECT_EQ(children, (std::vector<std::wstring>{L"alpha", L"beta", L"fresh"}));

        // The tree, below a kept folder that is still as it was.
        ASSERT_TRUE(run.Tree().SelectPath(later));
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished", 20000)) << testsupport::WideToUtf8(run.Frame().GetStatusText());
        EXPECT_GE(ItemNamed(L"x"), 0);
        shown.emplace_back(later, Cells());
    }
    for (const auto& [path, cells] : shown) {
        RunningApp walk({path});
        ASSERT_TRUE(walk.Started());
        ASSERT_TRUE(walk.WaitForStatus(L"Scan finished"));
        EXPECT_EQ(Cells(), cells) << testsupport::WideToUtf8(path);
    }
}

// A folder the scan left out on purpose (a name beginning with a period) is
// not in it either, yet says nothing new about the folder holding it: after
// a walk of it, that folder shows from the scan as it was.
TEST_F(DrillDownTest, AFolderTheScanLeftOutOnPurposeLeavesItsKeptParentAsItWas)
{
    TempDir dir;
    MakeTree(dir);
    dir.MakeDir(L".git");
    dir.MakeFile(L".git\\pack", 4096);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());
    ASSERT_LT(ItemNamed(L".git"), 0) << "left out by default";
    TypeAndEnter(run, dir.Path() + L"\\.git");
    ASSERT_TRUE(run.WaitForShown(20000)) << testsupport::WideToUtf8(run.Frame().GetStatusText());
    EXPECT_EQ(Title(run), dir.Path() + L"\\.git \u2013 " + kAppTitle);
    run.Command(ID_GO_UP);
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return run.Frame().GetStatusText().rfind(L"From the scan of " + dir.Path() + L" at ", 0) == 0; }))
        << testsupport::WideToUtf8(run.Frame().GetStatusText());
}

// A path typed that is not there is told in a box; the folder shown stays,
// and the text stays in the path bar, selected, to be corrected. It joins no
// history, now or at the next start.
TEST_F(DrillDownTest, ATypedPathThatIsNotThereIsToldAndLeftSelectedForCorrecting)
{
    TempDir dir;
    MakeTree(dir);
    const std::wstring missing = dir.Path() + L"\\alpha\\not there";
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
        for (int nTime = 0; nTime < 2; ++nTime) {
            TypeAndEnter(run, missing);
            testsupport::PumpMessages();
            const auto boxes = testsupport::TakeCapturedBoxes();
            ASSERT_EQ(boxes.size(), 1u) << "time " << nTime;
            EXPECT_EQ(boxes[0].text, MissingFolderText(missing));
            EXPECT_FALSE(run.Frame().IsScanning());
            EXPECT_EQ(Title(run), dir.Path() + L" \u2013 " + kAppTitle);
            EXPECT_EQ(run.Frame().PathBar().GetPathText(), missing);
            DWORD nStart = 1, nEnd = 0;
            ::SendMessageW(hCombo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
            EXPECT_EQ(nStart, 0u);
            EXPECT_EQ(nEnd, missing.size());
            EXPECT_TRUE(HistoryEntries(run).empty());
        }
    }
    RunningApp again({});
    ASSERT_TRUE(again.Started());
    EXPECT_TRUE(HistoryEntries(again).empty());
}

// The tree hears the model through the document: a kept scan that comes or
// goes, or an option, has its sizes drawn again; another folder shown, which
// changes no size, repaints nothing.
TEST_F(DrillDownTest, TheTreeRedrawsItsSizesWhenTheModelSaysTheyChanged)
{
    TempDir dir;
    MakeTree(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    CDiskModel* pModel = run.Results().Model();
    ASSERT_NE(pModel, nullptr);
    const HWND hTree = run.Frame().GetTreeView()->m_wndTree.m_hWnd;
    const auto redrawn = [&](const std::function<void()>& change) {
        testsupport::PumpMessages();
        ::ValidateRect(hTree, nullptr);
        change();
        RECT rc{};
        return ::GetUpdateRect(hTree, &rc, FALSE) != FALSE;
    };
    CFigureOptions options = pModel->Options();
    options.nUnitShift = options.nUnitShift == 10 ? 20 : 10;
    EXPECT_TRUE(redrawn([&] { pModel->SetOptions(options); })) << "an option";
    EXPECT_TRUE(redrawn([&] { pModel->DropWalkedScans(); })) << "the kept scans";
    EXPECT_FALSE(redrawn([&] { pModel->SetLocation(pModel->Location().strPath); })) << "the folder shown";
}

// Folders of a kept scan show their size after their name in the tree, in the
// unit chosen; View > Folder sizes in the tree switches them, and is kept.
TEST_F(DrillDownTest, TreeSizesFollowTheUnitAndTheChoice)
{
    TempDir dir;
    MakeTree(dir); // alpha 3 MB, beta 1 MB, top.bin 2 KB
    const std::wstring alpha = dir.Path() + L"\\alpha";
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Results().Model()->TreeSizeText(alpha), L"") << "nothing kept yet";
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        EXPECT_EQ(run.Results().Model()->TreeSizeText(alpha), L"3.000 MB");
        EXPECT_EQ(run.Results().Model()->TreeSizeText(alpha + L"\\inner\\"), L"3.000 MB");
        EXPECT_EQ(run.Results().Model()->TreeSizeText(dir.Path()), L"4.002 MB");
        EXPECT_EQ(run.Results().Model()->TreeSizeText(L"C:\\"), L"") << "outside the kept scan";
        run.Command(ID_UNIT_KB);
        EXPECT_EQ(run.Results().Model()->TreeSizeText(alpha), L"3,072.000 KB");
        EXPECT_TRUE(MenuChecked(run, ID_VIEW_TREESIZES));
        run.Command(ID_VIEW_TREESIZES);
        EXPECT_EQ(run.Results().Model()->TreeSizeText(alpha), L"");
        EXPECT_FALSE(MenuChecked(run, ID_VIEW_TREESIZES));
    }
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    EXPECT_EQ(run.Results().Model()->TreeSizeText(alpha), L"") << "switched off, and kept so";
    run.Command(ID_VIEW_TREESIZES);
    EXPECT_EQ(run.Results().Model()->TreeSizeText(alpha), L"3,072.000 KB");
}
