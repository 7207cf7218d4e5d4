// The report list under the mouse: the four kinds of left press, the right
// press, the double click, presses that meet no row, and the header's right press.
#include <gtest/gtest.h>

#include <vector>

#include "framework/selectioncolours.h"
#include "reportctrl/reportfixture.h"

namespace {

struct ClickCase {
    const char* what;
    UINT nKeys;
    int nFocus;
    int nAnchor;
    std::vector<int> selected;
};

} // namespace

TEST_F(ReportWindowTest, LeftPressKinds)
{
    // Before each press: rows 1 and 2 selected, anchor on row 2 (Shift from 1... set below).
    const ClickCase cases[] = {
        {"plain", 0, 6, 6, {6}},
        {"Shift: the anchor's row through the press, others dropped", MK_SHIFT, 6, 2, {2, 3, 4, 5, 6}},
        {"Ctrl: the row toggles, the others stay", MK_CONTROL, 6, 6, {1, 2, 6}},
        {"Ctrl+Shift: the range is added", MK_CONTROL | MK_SHIFT, 6, 6, {1, 2, 3, 4, 5, 6}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_list.DeleteAllItems();
        AddRows(10);
        Click(1);
        Click(2, MK_CONTROL); // selected {1, 2}, anchor 2
        ASSERT_EQ((std::vector<int>{1, 2}), SelectedRows());
        Click(6, c.nKeys);
        EXPECT_EQ(c.nFocus, m_list.GetFocusRow());
        EXPECT_EQ(c.nAnchor, m_list.GetAnchorRow());
        EXPECT_EQ(c.selected, SelectedRows());
    }
    // Ctrl on a selected row deselects just that row and moves the anchor there.
    Click(2, MK_CONTROL);
    EXPECT_EQ((std::vector<int>{1, 3, 4, 5, 6}), SelectedRows());
    EXPECT_EQ(2, m_list.GetAnchorRow());
}

TEST_F(ReportWindowTest, ShiftPressBeforeAnyOtherStartsFromRowZero)
{
    AddRows(8);
    Click(3, MK_SHIFT);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), SelectedRows());
    EXPECT_EQ(3, m_list.GetFocusRow());
}

TEST_F(ReportWindowTest, RightPressSelectsOnlyWithoutKeys)
{
    AddRows(8);
    Click(1);
    Click(3, MK_CONTROL, WM_RBUTTONDOWN);
    EXPECT_EQ(std::vector<int>{1}, SelectedRows()) << "Ctrl keeps the selection";
    Click(4, 0, WM_RBUTTONDOWN);
    EXPECT_EQ(std::vector<int>{4}, SelectedRows());
    EXPECT_EQ(4, m_list.GetAnchorRow());
    const auto rclicks = Received(RCN_RCLICK);
    ASSERT_EQ(2u, rclicks.size());
    EXPECT_EQ(4, rclicks[1].iItem);
    EXPECT_EQ(UINT{MK_RBUTTON}, rclicks[1].nKeys);
}

TEST_F(ReportWindowTest, DoubleClickOnlyNotifies)
{
    AddRows(4);
    Click(1);
    Click(2, 0, WM_LBUTTONDBLCLK);
    EXPECT_EQ(1, m_list.GetFocusRow());
    EXPECT_EQ(std::vector<int>{1}, SelectedRows());
    const auto dbl = Received(RCN_DBLCLICK);
    ASSERT_EQ(1u, dbl.size());
    EXPECT_EQ(2, dbl[0].iItem);
    EXPECT_EQ(RC_ROWKIND_BAR, dbl[0].lParam);
}

TEST_F(ReportWindowTest, PressBelowTheRowsOrRefusedChangesNothing)
{
    AddRows(3);
    Click(1);
    RECT rc{};
    ASSERT_TRUE(m_list.GetRowRect(2, 0, rc, RCIR_BOUNDS));
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, rc.bottom + 30));
    EXPECT_EQ(1, m_list.GetFocusRow());
    EXPECT_EQ(std::vector<int>{1}, SelectedRows());
    EXPECT_EQ(-2, Received(RCN_CLICK).back().iItem);

    s_answer = [](const ReceivedNotify& n) { return n.code == RCN_CLICK || n.code == RCN_RCLICK ? 1 : 0; };
    Click(2);
    Click(0, 0, WM_RBUTTONDOWN);
    EXPECT_EQ(1, m_list.GetFocusRow()) << "the parent handled the presses";
    EXPECT_EQ(std::vector<int>{1}, SelectedRows());
}

TEST_F(ReportWindowTest, SelectedRowsShowInTheFocusedColoursAfterAPress)
{
    AddRows(3);
    ::ShowWindow(m_hParent, SW_SHOW);
    Click(1);
    Paint();
    RECT rc{};
    ASSERT_TRUE(m_list.GetRowRect(1, 4, rc, RCIR_BOUNDS));
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), Pixel(rc.right - 2, (rc.top + rc.bottom) / 2));
    ::SetFocus(m_hParent);
    Paint();
    EXPECT_EQ(InactiveSelectionColours().crBack, Pixel(rc.right - 2, (rc.top + rc.bottom) / 2))
        << "without the focus a selected row keeps the inactive selection's colour";
    ::ShowWindow(m_hParent, SW_HIDE);
}

TEST_F(ReportWindowTest, HeaderRightPressNamesTheColumn)
{
    CFlatHeaderCtrl* pHeader = m_list.GetHeaderCtrl();
    RECT rc{};
    pHeader->SendMessage(HDM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rc));
    pHeader->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM((rc.left + rc.right) / 2, rc.top + 3));
    pHeader->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(620, rc.top + 3)); // right of every item
    const auto clicks = Received(RCN_HEADERRCLICK);
    ASSERT_EQ(2u, clicks.size());
    EXPECT_EQ(3, clicks[0].iColumn);
    EXPECT_EQ(-1, clicks[1].iColumn);
}

TEST_F(ReportWindowTest, CursorIsAlwaysTheArrow)
{
    ::SetCursor(nullptr);
    m_list.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_list.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), ::GetCursor());
}
