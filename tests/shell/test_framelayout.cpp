// The main window's least size and the panes' shares of its width: sized
// small, every pane and every band still shows; sized up and down, the tree
// keeps its share of the width; a dragged bar sets a new share.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

#include "framework/dpi.h"
#include "settings/regsettings.h"
#include "shell/runningapp.h"

namespace {

// A window's rectangle in the frame's client coordinates.
RECT InFrame(CMainFrame& frame, HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

int Width(const RECT& rc)
{
    return rc.right - rc.left;
}

int Height(const RECT& rc)
{
    return rc.bottom - rc.top;
}

// The tree, the list, the treemap, the three bands and the status bar all
// show, each pane at least its least size.
void ExpectEveryPaneAndBarShown(RunningApp& run)
{
    CMainFrame& frame = run.Frame();
    const CDpi dpi = CDpi::OfWindow(frame.m_hWnd);
    const RECT rcClient = frame.GetClientRect();
    const RECT rcTree = InFrame(frame, run.Tree().m_hWnd);
    const RECT rcResults = InFrame(frame, run.Results().m_hWnd);
    const RECT rcList = InFrame(frame, ReportList().m_hWnd);
    const RECT rcMap = InFrame(frame, run.Results().Treemap().m_hWnd);
    EXPECT_GE(Width(rcTree), dpi.Scale(140));
    EXPECT_GE(Width(rcResults), dpi.Scale(300));
    EXPECT_LE(rcResults.right, rcClient.right);
    EXPECT_GT(Height(rcList), ReportList().GetHeaderRect().bottom + 2 * ReportList().GetRowHeight())
        << "the header and a few rows";
    EXPECT_GT(Height(rcMap), dpi.Scale(30));
    EXPECT_LE(rcMap.bottom, rcClient.bottom);
    EXPECT_TRUE(::IsWindowVisible(run.Results().Treemap().m_hWnd));

    // Every band shows its whole bar inside the rebar.
    const HWND hReBar = frame.GetDlgItem(AFX_IDW_REBAR);
    RECT rcReBar{};
    ::GetClientRect(hReBar, &rcReBar);
    const int nBands = static_cast<int>(::SendMessageW(hReBar, RB_GETBANDCOUNT, 0, 0));
    ASSERT_EQ(nBands, 3);
    for (CWnd* pBar : {static_cast<CWnd*>(&frame.PathBar()), static_cast<CWnd*>(&frame.ToolBar()),
                       static_cast<CWnd*>(&frame.FreeSpaceBar())}) {
        RECT rcBar{};
        ::GetWindowRect(pBar->m_hWnd, &rcBar);
        ::MapWindowPoints(nullptr, hReBar, reinterpret_cast<POINT*>(&rcBar), 2);
        EXPECT_TRUE(::IsWindowVisible(pBar->m_hWnd));
        EXPECT_GE(rcBar.left, 0);
        EXPECT_LE(rcBar.right, rcReBar.right) << pBar->GetDlgCtrlID();
    }
    const RECT rcStatus = InFrame(frame, frame.GetDlgItem(AFX_IDW_STATUS_BAR));
    EXPECT_EQ(rcStatus.bottom, rcClient.bottom);
    EXPECT_GE(rcStatus.top, rcMap.bottom);
}

class FrameLayoutTest : public RunningAppTest {
protected:
    void SizeFrame(RunningApp& run, int cx, int cy)
    {
        ::ShowWindow(run.Frame().m_hWnd, SW_RESTORE);
        ::SetWindowPos(run.Frame().m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
    int TreeWidth(RunningApp& run) { return Width(InFrame(run.Frame(), run.Tree().m_hWnd)); }
};

} // namespace

TEST_F(FrameLayoutTest, ASmallWindowKeepsEveryPaneAndBar)
{
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    CMainFrame& frame = run.Frame();
    // Far below the least size: the window stops there.
    SizeFrame(run, 200, 120);
    RECT rcWindow{};
    ::GetWindowRect(frame.m_hWnd, &rcWindow);
    EXPECT_GT(Width(rcWindow), 200);
    EXPECT_GT(Height(rcWindow), 120);
    // The least size is what the system asks for.
    MINMAXINFO info{};
    frame.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, Width(rcWindow));
    EXPECT_EQ(info.ptMinTrackSize.y, Height(rcWindow));

    ExpectEveryPaneAndBarShown(run);
}

// A placement kept from before, smaller than the least size, opens at the
// least size: the frame is asked before it shows, its bars not yet visible.
TEST_F(FrameLayoutTest, ASmallStoredPlacementOpensAtTheLeastSize)
{
    WINDOWPLACEMENT stored{};
    stored.length = sizeof(stored);
    stored.showCmd = SW_SHOWNORMAL;
    stored.rcNormalPosition = RECT{10, 10, 310, 210};
    ASSERT_TRUE(CRegSettings().WriteBinary(L"WindowPlacement", &stored, sizeof(stored)));
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    ExpectEveryPaneAndBarShown(run);
}

TEST_F(FrameLayoutTest, TheTreeKeepsItsShareOfTheWidth)
{
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    CMainFrame& frame = run.Frame();
    const CDpi dpi = CDpi::OfWindow(frame.m_hWnd);
    SizeFrame(run, 1200, 700);
    const int nWide = TreeWidth(run);
    const int cxWide = frame.GetClientRect().right;
    ASSERT_GT(nWide, 0);
    const struct {
        int cx;
    } widths[] = {{900}, {700}, {1400}, {1200}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.cx);
        SizeFrame(run, w.cx, 700);
        const int cxClient = frame.GetClientRect().right;
        const int nWanted = ::MulDiv(nWide, cxClient, cxWide);
        const int nTree = TreeWidth(run);
        EXPECT_LE(std::abs(nTree - nWanted), 2) << "tree " << nTree << " of " << cxClient;
        EXPECT_GE(nTree, dpi.Scale(140));
        EXPECT_GE(Width(InFrame(frame, run.Results().m_hWnd)), dpi.Scale(300));
    }
    EXPECT_EQ(TreeWidth(run), nWide) << "back at the first width, the first layout";

    // At the least width each pane keeps its least, whatever the share.
    SizeFrame(run, 100, 700);
    EXPECT_GE(TreeWidth(run), dpi.Scale(140));
    EXPECT_GE(Width(InFrame(frame, run.Results().m_hWnd)), dpi.Scale(300));
}

TEST_F(FrameLayoutTest, ADraggedBarSetsTheShareKeptFromThen)
{
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    CMainFrame& frame = run.Frame();
    SizeFrame(run, 1000, 700);
    CSplitterWnd& splitter = frame.Splitter();
    const RECT rcBar = splitter.BarRect(0);
    const int y = (rcBar.top + rcBar.bottom) / 2;
    const int cxSplit = splitter.GetClientRect().right;
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcBar.left + 1, y));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cxSplit / 4 + 1, y));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cxSplit / 4 + 1, y));
    ASSERT_EQ(splitter.GetColumnWidth(0), cxSplit / 4);

    SizeFrame(run, 1400, 700);
    const int cxNow = splitter.GetClientRect().right;
    EXPECT_LE(std::abs(splitter.GetColumnWidth(0) - ::MulDiv(cxSplit / 4, cxNow, cxSplit)), 1);
    // Dragged far to the right, the results keep their least width.
    const RECT rcBarNow = splitter.BarRect(0);
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcBarNow.left + 1, y));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cxNow + 300, y));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cxNow + 300, y));
    EXPECT_GE(splitter.GetColumnWidth(1), CDpi::OfWindow(frame.m_hWnd).Scale(300));
}
