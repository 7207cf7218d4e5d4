// The treemap below the list and the two other views of the pane, in the
// whole program: tiles lead to their rows and folders, the views list the
// scan's largest files and types, and the map says when it has nothing to
// show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "reportctrl/reportctrl.h"
#include "results/tallvaneview.h"
#include "settings/regsettings.h"
#include "shell/runningapp.h"
#include "support/reportcells.h"
#include "support/testsupport.h"

using testsupport::TempDir;

namespace {

class TreemapViewTest : public RunningAppTest {};

// The store's index of the file whose name is given; kNone when absent.
uint32_t FileNamed(const CScanStore& store, const std::wstring& name)
{
    for (uint32_t i = 0; i < store.FileCount(); ++i)
        if (store.FileName(i) == name)
            return i;
    return CScanStore::kNone;
}

POINT CentreOf(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

LPARAM PointParam(POINT pt)
{
    return MAKELPARAM(pt.x, pt.y);
}

// Clicks a row of a list the way a user does: down and up, twice for a double-click.
void ClickRow(CReportCtrl& list, int nItem, bool bDouble)
{
    list.EnsureVisible(nItem, TRUE);
    RECT rc{};
    list.GetItemRect(nItem, 0, rc, RCIR_BOUNDS);
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list.SendMessage(WM_LBUTTONUP, 0, at);
    if (bDouble) {
        list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        list.SendMessage(WM_LBUTTONUP, 0, at);
    }
}

std::vector<std::wstring> SelectedNames()
{
    std::vector<std::wstring> names;
    for (const int nItem : ReportList().GetSelectedItems())
        names.push_back(testsupport::CellText(ReportList(), nItem, 0));
    return names;
}

} // namespace

// After a scan, every file with a size is a tile that leads to itself; a
// click selects the row of the sub-folder holding the file, a double-click
// opens that folder from the kept scan, and pointing says the file's path and
// size in the status bar until the pointer leaves.
TEST_F(TreemapViewTest, TilesLeadToTheirRowsTheirFoldersAndTheStatusBar)
{
    TempDir dir;
    MakeTree(dir);
    dir.MakeFile(L"root.bin", 1 << 20); // top.bin is too small to cover a pixel centre
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    CTreemapWnd& map = run.Results().Treemap();
    ASSERT_TRUE(::IsWindowVisible(map.m_hWnd)) << "shown by default";
    ASSERT_GT(run.Results().GetTreemapHeight(), 20);
    ASSERT_TRUE(map.HasMap());
    map.EnsureLaidOut();
    const CScanStore& store = *map.Content().pStore;

    const struct {
        const wchar_t* file;
        const wchar_t* row; // the row a click selects
    } cases[] = {{L"a.bin", L"alpha"}, {L"b.bin", L"beta"}, {L"root.bin", L"Selected folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::WideToUtf8(c.file));
        const uint32_t nFile = FileNamed(store, c.file);
        ASSERT_NE(nFile, CScanStore::kNone);
        RECT rc{};
        ASSERT_TRUE(map.Map().FileRect(nFile, rc));
        ASSERT_FALSE(::IsRectEmpty(&rc)) << "every file of this size shows in " << map.Map().Width() << " x "
                                         << map.Map().Height();
        const POINT pt = CentreOf(rc);
        EXPECT_EQ(map.FileAt(pt), nFile);
        map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt));
        map.SendMessage(WM_LBUTTONUP, 0, PointParam(pt));
        EXPECT_EQ(SelectedNames(), std::vector<std::wstring>{c.row});
        map.SendMessage(WM_MOUSEMOVE, 0, PointParam(pt));
        const std::wstring status = run.Frame().GetStatusText();
        EXPECT_EQ(status.rfind(store.FolderPath(store.FileFolder(nFile)), 0), 0u) << testsupport::WideToUtf8(status);
        EXPECT_NE(status.find(std::wstring(c.file) + L" \u2013 "), std::wstring::npos);
        EXPECT_EQ(status.substr(status.size() - 3), L" MB");
    }
    map.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(run.Frame().GetStatusText(), L"Scan finished") << "what the bar said before";

    // A double-click opens the folder that holds the file, from the scan.
    const uint32_t nA = FileNamed(store, L"a.bin");
    RECT rcA{};
    ASSERT_TRUE(map.Map().FileRect(nA, rcA));
    const POINT ptA = CentreOf(rcA);
    map.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(ptA));
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return run.Tree().GetSelectedPath() == dir.Path() + L"\\alpha\\inner\\"; }));
    ASSERT_TRUE(run.WaitForShown());
    EXPECT_EQ(run.Frame().GetStatusText().rfind(L"From the scan of ", 0), 0u);
    ASSERT_TRUE(map.HasMap()) << "a kept folder has its map at once";
    map.EnsureLaidOut();
    RECT rcWhole{};
    ::GetClientRect(map.m_hWnd, &rcWhole);
    EXPECT_EQ(map.FileAt(POINT{rcWhole.right / 2, rcWhole.bottom / 2}), FileNamed(store, L"a.bin"))
        << "the only file of the folder takes the whole map";
}

// The largest files and the file types come from the kept scan; each view
// takes the list's place, and the treemap can be switched off and stays so.
TEST_F(TreemapViewTest, TheViewsListTheScansFilesAndTheMapSwitchesOff)
{
    TempDir dir;
    MakeTree(dir);
    dir.MakeFile(L"beta\\notes.TXT", 5000);
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        CTallvaneView& view = run.Results();

        run.Command(ID_VIEW_LARGESTFILES);
        EXPECT_EQ(view.GetPaneView(), CTallvaneView::kLargestFilesView);
        EXPECT_TRUE(::IsWindowVisible(view.LargestFilesList().m_hWnd));
        EXPECT_FALSE(::IsWindowVisible(ReportList().m_hWnd));
        CReportCtrl& largest = view.LargestFilesList();
        ASSERT_EQ(largest.GetItemCount(), 4);
        const std::vector<std::wstring> names = {L"a.bin", L"b.bin", L"notes.TXT", L"top.bin"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(testsupport::CellText(largest, largest.RowToItem(i), 0), names[static_cast<size_t>(i)]);
        EXPECT_EQ(testsupport::CellText(largest, largest.RowToItem(0), 1), dir.Path() + L"\\alpha\\inner");
        EXPECT_EQ(testsupport::CellText(largest, largest.RowToItem(0), 2), L"3.000");

        // Ctrl+C copies the file selected with its folder, exact bytes and
        // size as shown; a double-click opens the file's folder from the scan.
        ClickRow(largest, largest.RowToItem(1), false);
        run.Command(ID_EDIT_COPY);
        EXPECT_EQ(testsupport::ClipboardText(), L"Name\tFolder\tBytes\tSize\r\nb.bin\t" + dir.Path() + L"\\beta\t1048576\t1.000 MB\r\n");
        ClickRow(largest, largest.RowToItem(1), true);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == dir.Path() + L"\\beta\\"; }));
        ASSERT_TRUE(run.WaitForShown());
        EXPECT_EQ(run.Frame().GetStatusText().rfind(L"From the scan of ", 0), 0u);
        ASSERT_EQ(largest.GetItemCount(), 2) << "the views follow the folder shown";
        ::SetFocus(largest.m_hWnd);
        run.PressKey(VK_BACK);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return run.Tree().GetSelectedPath() == dir.Path() + L"\\"; }));
        ASSERT_TRUE(run.WaitForShown());

        run.Command(ID_VIEW_FILETYPES);
        CReportCtrl& types = view.FileTypesList();
        ASSERT_EQ(types.GetItemCount(), 2);
        EXPECT_EQ(testsupport::CellText(types, types.RowToItem(0), 0), L".bin");
        EXPECT_EQ(testsupport::CellText(types, types.RowToItem(0), 2), L"3");
        EXPECT_EQ(testsupport::CellText(types, types.RowToItem(1), 0), L".txt");
        EXPECT_EQ(testsupport::CellText(types, types.RowToItem(1), 2), L"1");

        // Selecting a type keeps its tiles' colour and greys every other tile.
        const auto isGrey = [&](const wchar_t* file) {
            CTreemapWnd& map = view.Treemap();
            map.EnsureLaidOut();
            const CScanStore& store = *map.Content().pStore;
            uint32_t nFile = CScanStore::kNone;
            for (uint32_t i = 0; i < store.FileCount(); ++i)
                if (store.FileName(i) == file)
                    nFile = i;
            RECT rc{};
            EXPECT_TRUE(map.Map().FileRect(nFile, rc));
            const POINT pt = CentreOf(rc);
            const uint32_t px = map.Map().Pixels()[pt.y * map.Map().Width() + pt.x];
            const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            return std::abs(r - g) <= 2 && std::abs(g - b) <= 2;
        };
        EXPECT_FALSE(isGrey(L"a.bin"));
        ClickRow(types, types.RowToItem(1), false); // .txt
        EXPECT_TRUE(isGrey(L"a.bin"));
        EXPECT_FALSE(isGrey(L"notes.TXT"));

        run.Command(ID_VIEW_FOLDERS);
        EXPECT_TRUE(::IsWindowVisible(ReportList().m_hWnd));
        EXPECT_FALSE(isGrey(L"a.bin")) << "the folder list shows every type's colour again";
        EXPECT_FALSE(::IsWindowVisible(types.m_hWnd));

        RECT rcList{};
        ::GetClientRect(ReportList().m_hWnd, &rcList);
        run.Command(ID_VIEW_TREEMAP);
        EXPECT_FALSE(::IsWindowVisible(view.Treemap().m_hWnd));
        RECT rcFull{};
        ::GetClientRect(ReportList().m_hWnd, &rcFull);
        EXPECT_GT(rcFull.bottom, rcList.bottom) << "the list takes the map's place";
    }
    EXPECT_FALSE(CRegSettings().GetTreemap()) << "the choice is kept";
    RunningApp again({dir.Path()});
    ASSERT_TRUE(again.Started());
    EXPECT_FALSE(::IsWindowVisible(again.Results().Treemap().m_hWnd));
}

// While a scan runs, and after it was aborted, there is no kept scan to draw:
// the map says so in one line.
TEST_F(TreemapViewTest, WithoutAFinishedScanTheMapSaysWhy)
{
    {
        // A finished scan of nothing that takes space has nothing to draw.
        TempDir empty;
        empty.MakeDir(L"sub");
        empty.MakeFile(L"sub\\zero.txt", 0);
        RunningApp run({empty.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        EXPECT_FALSE(run.Results().Treemap().HasMap());
        EXPECT_EQ(run.Results().Treemap().Text(), L"No file below this folder takes any space");
        run.Command(ID_VIEW_LARGESTFILES);
        EXPECT_EQ(run.Results().LargestFilesList().GetItemCount(), 1) << "the empty file is still a file";
    }
    TempDir big;
    MakeBigTree(big);
    RunningApp run({big.Path()});
    ASSERT_TRUE(run.Started());
    CTreemapWnd& map = run.Results().Treemap();
    EXPECT_FALSE(map.HasMap());
    EXPECT_NE(map.Text().find(L"once its scan has finished"), std::wstring::npos)
        << testsupport::WideToUtf8(map.Text());
    run.Command(ID_SCAN_ABORT);
    EXPECT_FALSE(map.HasMap());
    EXPECT_NE(map.Text().find(L"ran to its end"), std::wstring::npos) << testsupport::WideToUtf8(map.Text());
}
