// The static splitter: panes made by run-time class, GetPane, layout,
// dragging the bar between the panes, and the focus going from pane to pane.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "framework/document.h"
#include "framework/frame.h"
#include "framework/splitter.h"
#include "framework/view.h"
#include "framework/test_resource.h"

namespace {

class CLeftPane : public CView {
    DECLARE_DYNCREATE(CLeftPane)
};
IMPLEMENT_DYNCREATE(CLeftPane, CView)

class CRightPane : public CView {
    DECLARE_DYNCREATE(CRightPane)
};
IMPLEMENT_DYNCREATE(CRightPane, CView)

// Lays out a splitter as its client, as the main frame does.
class CSplitFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;
    CDocument* m_pDoc = nullptr;
    BOOL m_bCreated = FALSE;
    BOOL OnCreateClient(CREATESTRUCTW&, CCreateContext* pContext) override
    {
        const RECT rc = GetClientRect();
        const SIZE size{rc.right / 2 - ::GetSystemMetrics(SM_CXBORDER),
                        rc.bottom - ::GetSystemMetrics(SM_CYBORDER)};
        if (!m_wndSplitter.CreateStatic(m_hWnd, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
            return FALSE;
        m_bCreated = m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CLeftPane), size, pContext) &&
                     m_wndSplitter.CreateView(0, 1, L"CRightPane", size, pContext);
        if (!m_bCreated)
            m_wndSplitter.DestroyWindow();
        return m_bCreated;
    }
};

RECT PaneRect(const CSplitterWnd& splitter, CWnd* pPane)
{
    RECT rc{};
    ::GetWindowRect(*pPane, &rc);
    ::MapWindowPoints(nullptr, splitter, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

} // namespace

TEST(SplitterTest, PanesByClassSideBySideWithABarBetween)
{
    CDocument doc;
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    CSplitFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
    ::SetWindowPos(frame, nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    CSplitterWnd& splitter = frame.m_wndSplitter;

    CWnd* pLeft = splitter.GetPane(0, 0);
    CWnd* pRight = splitter.GetPane(0, 1);
    ASSERT_NE(DynamicDowncast<CLeftPane>(pLeft), nullptr);
    ASSERT_NE(DynamicDowncast<CRightPane>(pRight), nullptr);
    EXPECT_EQ(DynamicDowncast<CRightPane>(pLeft), nullptr);
    for (auto rc : {std::pair<int, int>{0, 2}, {1, 0}, {-1, 0}, {0, -1}})
        EXPECT_EQ(splitter.GetPane(rc.first, rc.second), nullptr);
    EXPECT_EQ(pLeft->GetDlgCtrlID(), static_cast<int>(CSplitterWnd::IdFromRowCol(0, 0)));
    EXPECT_EQ(pRight->GetDlgCtrlID(), static_cast<int>(CSplitterWnd::IdFromRowCol(0, 1)));
    EXPECT_EQ(doc.GetViews().size(), 2u);
    EXPECT_EQ(static_cast<CView*>(pLeft)->GetDocument(), &doc);
    EXPECT_EQ(static_cast<CView*>(pLeft)->GetParentFrame(), &frame);

    // The splitter fills the frame's client; the right pane takes what the left leaves.
    const RECT rcClient = frame.GetClientRect();
    const RECT rcSplit = splitter.GetClientRect();
    EXPECT_EQ(rcSplit.right, rcClient.right);
    EXPECT_EQ(rcSplit.bottom, rcClient.bottom);
    RECT rcL = PaneRect(splitter, pLeft), rcR = PaneRect(splitter, pRight);
    EXPECT_EQ(rcL.left, 0);
    EXPECT_EQ(rcR.left, rcL.right + splitter.GetSplitterWidth());
    EXPECT_EQ(rcR.right, rcSplit.right);
    EXPECT_EQ(rcL.bottom, rcSplit.bottom);

    // A pane exists once; a class that is unknown or not a view makes none.
    const SIZE size{10, 10};
    EXPECT_FALSE(splitter.CreateView(0, 0, RUNTIME_CLASS(CLeftPane), size, nullptr));
    CSplitterWnd other;
    ASSERT_TRUE(other.CreateStatic(frame, 1, 3, WS_CHILD, 0xE9F0));
    EXPECT_FALSE(other.CreateView(0, 0, L"CNoSuchPane", size, nullptr));
    EXPECT_FALSE(other.CreateView(0, 1, L"CFrameWnd", size, nullptr));
    EXPECT_FALSE(other.CreateView(0, 3, RUNTIME_CLASS(CLeftPane), size, nullptr));
    EXPECT_EQ(other.GetPane(0, 0), nullptr);
    CSplitterWnd twoRows;
    EXPECT_FALSE(twoRows.CreateStatic(frame, 2, 2));
}

TEST(SplitterTest, DraggingTheBarMovesTheBorderWithinTheSplitter)
{
    CSplitFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW));
    ::SetWindowPos(frame, nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    CSplitterWnd& splitter = frame.m_wndSplitter;
    splitter.SetColumnInfo(0, 200);
    splitter.RecalcLayout();
    EXPECT_EQ(splitter.GetColumnWidth(0), 200);
    const int cxSplit = splitter.GetClientRect().right;
    EXPECT_EQ(splitter.GetColumnWidth(1), cxSplit - 200 - splitter.GetSplitterWidth());

    EXPECT_EQ(splitter.HitTestBar(POINT{199, 10}), -1);
    EXPECT_EQ(splitter.HitTestBar(POINT{202, 10}), 0);
    EXPECT_EQ(splitter.HitTestBar(POINT{200 + splitter.GetSplitterWidth(), 10}), -1);

    auto drag = [&](int xFrom, int xTo) {
        splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xFrom, 10));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(xTo, 10));
        splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(xTo, 10));
    };
    drag(202, 262);
    EXPECT_EQ(splitter.GetColumnWidth(0), 260);
    EXPECT_EQ(PaneRect(splitter, splitter.GetPane(0, 1)).left, 260 + splitter.GetSplitterWidth());
    // Dragged past either edge, the bar stops there.
    drag(262, cxSplit + 500);
    EXPECT_EQ(splitter.GetColumnWidth(0), cxSplit - splitter.GetSplitterWidth());
    EXPECT_EQ(splitter.GetColumnWidth(1), 0);
    const int xBar = splitter.GetColumnWidth(0) + 1;
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xBar, 10));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-300, 10));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-300, 10));
    EXPECT_EQ(splitter.GetColumnWidth(0), 0);
    // A press away from the bar drags nothing.
    drag(100, 150);
    EXPECT_EQ(splitter.GetColumnWidth(0), 0);
    EXPECT_NE(::GetCapture(), splitter.m_hWnd);
}

namespace {

HWND MakeChild(LPCWSTR lpszClass, HWND hParent, int y)
{
    return ::CreateWindowExW(0, lpszClass, L"", WS_CHILD | WS_VISIBLE, 0, y, 100, 20, hParent,
                             nullptr, nullptr, nullptr);
}

// Panes that hold controls, as the program's views do: a caption strip over a
// list, and a label beside an edit field. The strip and the label come first.
class CListPane : public CView {
    DECLARE_DYNCREATE(CListPane)
public:
    HWND m_hList = nullptr;
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID) override
    {
        if (!CView::Create(dwStyle, rect, hParent, nID))
            return FALSE;
        m_hList = MakeChild(L"LISTBOX", m_hWnd, 20);
        ::SetWindowPos(MakeChild(WC_HEADERW, m_hWnd, 0), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return m_hList != nullptr;
    }
};
IMPLEMENT_DYNCREATE(CListPane, CView)

class CEditPane : public CView {
    DECLARE_DYNCREATE(CEditPane)
public:
    HWND m_hEdit = nullptr;
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID) override
    {
        if (!CView::Create(dwStyle, rect, hParent, nID))
            return FALSE;
        m_hEdit = MakeChild(L"EDIT", m_hWnd, 20);
        ::SetWindowPos(MakeChild(L"STATIC", m_hWnd, 0), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return m_hEdit != nullptr;
    }
};
IMPLEMENT_DYNCREATE(CEditPane, CView)

class CFocusFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;
    BOOL OnCreateClient(CREATESTRUCTW&, CCreateContext* pContext) override
    {
        const SIZE size{200, 200};
        return m_wndSplitter.CreateStatic(m_hWnd, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) &&
               m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CListPane), size, pContext) &&
               m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CEditPane), size, pContext);
    }
};

} // namespace

TEST(SplitterTest, PaneCommandsMoveTheFocusIntoTheNextPanesControl)
{
    CFocusFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW));
    ::SetWindowPos(frame, nullptr, 0, 0, 600, 400, SWP_NOZORDER);
    ::ShowWindow(frame, SW_SHOW);
    ::SetForegroundWindow(frame);
    ::SetFocus(frame);
    if (::GetFocus() != frame.m_hWnd)
        GTEST_SKIP() << "no focus in this environment";
    auto* pList = DynamicDowncast<CListPane>(frame.m_wndSplitter.GetPane(0, 0));
    auto* pEdit = DynamicDowncast<CEditPane>(frame.m_wndSplitter.GetPane(0, 1));
    ASSERT_TRUE(pList && pEdit);

    const struct {
        UINT nID;
        HWND hFocus;
        CView* pActive;
    } steps[] = {
        {ID_NEXT_PANE_CMD, pList->m_hList, pList}, // from outside the panes: the first one
        {ID_NEXT_PANE_CMD, pEdit->m_hEdit, pEdit},
        {ID_NEXT_PANE_CMD, pList->m_hList, pList}, // round again
        {ID_PREV_PANE_CMD, pEdit->m_hEdit, pEdit},
        {ID_PREV_PANE_CMD, pList->m_hList, pList},
    };
    int nStep = 0;
    for (const auto& step : steps) {
        frame.SendMessage(WM_COMMAND, step.nID, 0);
        EXPECT_EQ(::GetFocus(), step.hFocus) << "step " << nStep;
        EXPECT_EQ(frame.GetActiveView(), step.pActive) << "step " << nStep;
        ++nStep;
    }
    // Backwards from outside the panes: the last one.
    ::SetFocus(frame);
    frame.SendMessage(WM_COMMAND, ID_PREV_PANE_CMD, 0);
    EXPECT_EQ(::GetFocus(), pEdit->m_hEdit);
    // A view given the focus directly hands it on too.
    ::SetFocus(*pList);
    EXPECT_EQ(::GetFocus(), pList->m_hList);
}

// --- One column of rows ------------------------------------------------------------------

namespace {

// Holds a splitter of rows whose panes are plain windows given to it, as the
// results view holds its lists and its treemap; counts what reaches it of the
// panes' notifications and commands.
class CRowHost : public CWnd {
public:
    CSplitterWnd m_wndSplitter;
    HWND m_hPanes[3] = {};
    int m_nNotifies = 0;
    int m_nCommands = 0;

    // nRows panes in a splitter of 400 x 300, the bar 5 (96-DPI) high.
    BOOL Create(int nRows)
    {
        RegisterWndClass(L"TvRowHost", 0, nullptr, nullptr);
        if (!CreateEx(0, L"TvRowHost", L"", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0) ||
            !m_wndSplitter.CreateStatic(m_hWnd, nRows, 1, WS_CHILD | WS_VISIBLE, 0xE900))
            return FALSE;
        m_wndSplitter.SetSplitterSize(5);
        ::SetWindowPos(m_wndSplitter, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        for (int row = 0; row < nRows; ++row) {
            m_hPanes[row] = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                              m_wndSplitter, nullptr, nullptr, nullptr);
            m_wndSplitter.SetPane(row, 0, m_hPanes[row]);
        }
        return TRUE;
    }
    RECT PaneRect(int row) const
    {
        RECT rc{};
        ::GetWindowRect(m_hPanes[row], &rc);
        ::MapWindowPoints(nullptr, m_wndSplitter, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    void Drag(int yFrom, int yTo)
    {
        m_wndSplitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, yFrom));
        m_wndSplitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, yTo));
        m_wndSplitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, yTo));
    }

    BEGIN_MSG_MAP(CRowHost)
        ON_MESSAGE(WM_NOTIFY, OnNotify)
        ON_MESSAGE(WM_COMMAND, OnCommand)
    END_MSG_MAP_CHAIN(CWnd)

private:
    LRESULT OnNotify(WPARAM, LPARAM)
    {
        ++m_nNotifies;
        return 42;
    }
    LRESULT OnCommand(WPARAM, LPARAM)
    {
        ++m_nCommands;
        return 0;
    }
};

} // namespace

static bool operator==(const RECT& a, const RECT& b)
{
    return ::EqualRect(&a, &b) != FALSE;
}

static std::ostream& operator<<(std::ostream& os, const RECT& rc)
{
    return os << "{" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << "}";
}

TEST(SplitterRowsTest, RowsStackThePanesAndTheFillPaneTakesWhatIsLeft)
{
    CRowHost host;
    ASSERT_TRUE(host.Create(2));
    CSplitterWnd& splitter = host.m_wndSplitter;
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_EQ(splitter.GetPane(1, 0), nullptr) << "a plain window given to a pane has no wrapper";
    EXPECT_EQ(splitter.GetPane(0, 1), nullptr);
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);

    // The first row takes what the second, 100 high, leaves; the bar between.
    splitter.SetFillPane(0, 0);
    splitter.SetRowInfo(1, 100);
    splitter.RecalcLayout();
    EXPECT_EQ(host.PaneRect(0), (RECT{0, 0, 400, 195}));
    EXPECT_EQ(host.PaneRect(1), (RECT{0, 200, 400, 300}));
    EXPECT_EQ(splitter.BarRect(0), (RECT{0, 195, 400, 200}));
    EXPECT_EQ(splitter.GetRowHeight(0), 195);
    EXPECT_EQ(splitter.GetColumnWidth(0), 400);
    EXPECT_EQ(splitter.HitTestBar(POINT{200, 194}), -1);
    EXPECT_EQ(splitter.HitTestBar(POINT{200, 197}), 0);

    // Not proportional: the second row keeps its height as the splitter shrinks.
    ::SetWindowPos(splitter, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(host.PaneRect(0), (RECT{0, 0, 300, 95}));
    EXPECT_EQ(host.PaneRect(1), (RECT{0, 100, 300, 200}));

    // A hidden row takes no room and has no bar; shown again, it has its height back.
    splitter.SetPaneHidden(1, 0, TRUE);
    EXPECT_EQ(host.PaneRect(0), (RECT{0, 0, 300, 200}));
    const RECT rcNoBar = splitter.BarRect(0);
    EXPECT_TRUE(::IsRectEmpty(&rcNoBar));
    EXPECT_EQ(splitter.HitTestBar(POINT{150, 97}), -1);
    splitter.SetPaneHidden(1, 0, FALSE);
    EXPECT_EQ(host.PaneRect(1), (RECT{0, 100, 300, 200}));

    // A window of the splitter's parent given to a pane lies over it, in
    // the parent's coordinates.
    const HWND hSibling = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, host, nullptr,
                                            nullptr, nullptr);
    ::SetWindowPos(splitter, nullptr, 0, 20, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    splitter.SetPane(1, 0, hSibling);
    RECT rcSibling{};
    ::GetWindowRect(hSibling, &rcSibling);
    ::MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rcSibling), 2);
    EXPECT_EQ(rcSibling, (RECT{0, 120, 300, 220}));

    // One column of rows, or one row of columns: no other shape.
    for (const auto& shape : {std::pair<int, int>{2, 2}, {17, 1}, {0, 1}, {1, 0}}) {
        CSplitterWnd other;
        EXPECT_FALSE(other.CreateStatic(host, shape.first, shape.second)) << shape.first << " x " << shape.second;
    }
}

TEST(SplitterRowsTest, ABarDraggedSizesThePaneAwayFromTheFillPaneWithinTheLeastHeights)
{
    CRowHost host;
    ASSERT_TRUE(host.Create(2));
    CSplitterWnd& splitter = host.m_wndSplitter;
    int nDragged = 0;
    splitter.onBarDragged = [&] { ++nDragged; };
    splitter.SetFillPane(0, 0);
    splitter.SetRowInfo(1, 100);
    splitter.SetRowMin(0, 30);
    splitter.SetRowMin(1, 40);
    splitter.RecalcLayout();

    // The bar follows the mouse; the second row takes the height.
    host.Drag(197, 147);
    EXPECT_EQ(splitter.GetRowHeight(0), 145);
    EXPECT_EQ(splitter.GetRowHeight(1), 150);
    EXPECT_EQ(host.PaneRect(1).top, 150);
    EXPECT_EQ(nDragged, 1);
    // Past either end, each row keeps its least height.
    host.Drag(147, -100);
    EXPECT_EQ(splitter.GetRowHeight(0), 30);
    EXPECT_EQ(splitter.GetRowHeight(1), 265);
    host.Drag(32, 1000);
    EXPECT_EQ(splitter.GetRowHeight(1), 40);
    EXPECT_EQ(splitter.GetRowHeight(0), 255);
    // A press away from the bar drags nothing.
    host.Drag(100, 150);
    EXPECT_EQ(splitter.GetRowHeight(1), 40);
    EXPECT_EQ(nDragged, 3);
    EXPECT_NE(::GetCapture(), splitter.m_hWnd);

    // Three rows, the last the fill: a drag of the first bar sizes the first
    // row, the middle one keeps its height and the last gives the room.
    CRowHost three;
    ASSERT_TRUE(three.Create(3));
    three.m_wndSplitter.SetRowInfo(0, 50);
    three.m_wndSplitter.SetRowInfo(1, 60);
    three.m_wndSplitter.RecalcLayout();
    three.Drag(52, 102);
    EXPECT_EQ(three.m_wndSplitter.GetRowHeight(0), 100);
    EXPECT_EQ(three.m_wndSplitter.GetRowHeight(1), 60);
    EXPECT_EQ(three.m_wndSplitter.GetRowHeight(2), 300 - 100 - 60 - 2 * 5);
}

TEST(SplitterRowsTest, AtAnotherDpiTheHeightsAndTheBarScaleFromTheirDesignSizes)
{
    CRowHost host;
    ASSERT_TRUE(host.Create(2));
    CSplitterWnd& splitter = host.m_wndSplitter;
    splitter.SendMessage(WM_DPICHANGED_AFTERPARENT, 96, 0); // from a known start, whatever the screen's
    splitter.SetFillPane(0, 0);
    splitter.SetRowInfo(1, 100);
    splitter.SetRowMin(0, 30);
    splitter.RecalcLayout();

    splitter.SendMessage(WM_DPICHANGED_AFTERPARENT, 192, 0);
    EXPECT_EQ(splitter.GetSplitterWidth(), 10);
    EXPECT_EQ(splitter.GetRowHeight(1), 200);
    EXPECT_EQ(host.PaneRect(0), (RECT{0, 0, 400, 90}));
    // The least height scales too: the second row cannot push the first below 60.
    splitter.SetRowInfo(1, 1000);
    splitter.RecalcLayout();
    EXPECT_EQ(splitter.GetRowHeight(0), 60);
    EXPECT_EQ(splitter.GetRowHeight(1), 300 - 60 - 10);
}

TEST(SplitterRowsTest, WhatThePanesTellTheSplitterReachesItsParent)
{
    CRowHost host;
    ASSERT_TRUE(host.Create(2));
    NMHDR hdr{host.m_hPanes[0], 7, NM_CLICK};
    EXPECT_EQ(host.m_wndSplitter.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&hdr)), 42);
    host.m_wndSplitter.SendMessage(WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(host.m_hPanes[1]));
    EXPECT_EQ(host.m_nNotifies, 1);
    EXPECT_EQ(host.m_nCommands, 1);
}
