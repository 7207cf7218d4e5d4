// The report list's selection model through its keyboard: the key table, the
// move rule, notifications and vetoes, cell focus, and keys that meet no row.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "reportctrl/reportfixture.h"

namespace {

// "C+" holds Ctrl, "S+" holds Shift, "CS+" both.
struct KeyCase {
    // Keys pressed, then the focus row, the anchor row and the selected rows that should follow.
    const char* keys;
    int nFocus;
    int nAnchor;
    std::vector<int> selected;
};

// Maps a key name of a KeyCase to its virtual key; an unknown name fails the test and gives 0.
UINT VirtualKey(const std::string& name)
{
    static const struct {
        const char* name;
        UINT vk;
    } keys[] = {{"Down", VK_DOWN}, {"Up", VK_UP},         {"Home", VK_HOME},  {"End", VK_END},
                {"PgDn", VK_NEXT}, {"PgUp", VK_PRIOR},    {"Space", VK_SPACE}, {"Left", VK_LEFT},
                {"Right", VK_RIGHT}, {"Esc", VK_ESCAPE}, {"A", 'A'}};
    for (const auto& k : keys)
        if (name == k.name)
            return k.vk;
    ADD_FAILURE() << "unknown key " << name;
    return 0;
}

// The rows from first to last, both included; empty when first is greater than last.
std::vector<int> Range(int first, int last)
{
    std::vector<int> v;
    for (int r = first; r <= last; ++r)
        v.push_back(r);
    return v;
}

class ReportKeyboardTest : public ReportWindowTest {
protected:
    // Tokens are split on whitespace; the part before a '+' holds the modifiers, where 'C' means
    // Ctrl and 'S' means Shift, as in "CS+Down".
    void Press(const std::string& sequence)
    {
        std::istringstream in(sequence);
        std::string token;
        while (in >> token) {
            bool bCtrl = false, bShift = false;
            const size_t plus = token.find('+');
            if (plus != std::string::npos) {
                const std::string mods = token.substr(0, plus);
                bCtrl = mods.find('C') != std::string::npos;
                bShift = mods.find('S') != std::string::npos;
                token = token.substr(plus + 1);
            }
            Key(VirtualKey(token), bCtrl, bShift);
        }
    }
    // The last completely visible row with the list scrolled to the top.
    int LastFullRow() const
    {
        // Starts from the current top row, not row 0, and gets the last full row back through
        // nLast.
        int nTop = m_list.GetTopRow(), nLast = -1;
        m_list.CountVisibleRows(TRUE, &nTop, &nLast, FALSE);
        return nLast;
    }
};

} // namespace

TEST_F(ReportKeyboardTest, KeyTableAndMoveRule)
{
    // Every case starts from 40 fresh rows with the focus at -1 and the anchor at 0, so row 39 is
    // the last row.
    const KeyCase cases[] = {
        {"", -1, 0, {}},
        {"Down", 0, 0, {0}},
        {"Up", -1, 0, {}},              // nothing above a fresh list's focus
        {"Home", -1, 0, {}},            // a focus of -1 is not past row 0
        {"Down Up", 0, 0, {0}},         // Up on row 0 does nothing
        {"Down Down Down S+Down S+Down S+Down", 5, 2, {2, 3, 4, 5}},
        {"Down Down Down S+Down S+Down S+Down Down", 6, 6, {6}},
        {"Down C+Down C+Down", 2, 2, {0}},          // Ctrl moves the focus only
        {"Down C+Down C+Down Space", 2, 2, {0, 2}}, // Space adds the focus row
        {"Down C+Down C+Down Space C+Space", 2, 2, {0}},
        {"Down Down Down S+Up S+Up S+Up", 0, 2, {0, 1, 2}},
        {"Down Down Down CS+Down", 3, 3, {2}}, // Ctrl is tested first: the focus moves alone
        {"Down Down Down Down Down S+End", 39, 4, Range(4, 39)},
        {"End", 39, 39, {39}},
        {"End C+Home", 0, 0, {39}}, // Ctrl+Home moves the focus and the anchor only
        {"End Up Up S+Home", 0, 37, Range(0, 37)},
        {"Down Left Right Esc A", 0, 0, {0}}, // keys that leave the selection alone
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys);
        m_list.DeleteAllItems();
        // A fresh list, not one after a rescan.
        m_list.m_model.m_iFocusRow = -1;
        m_list.m_iAnchorRow = 0;
        AddRows(40);
        Press(c.keys);
        EXPECT_EQ(c.nFocus, m_list.GetFocusRow());
        EXPECT_EQ(c.nAnchor, m_list.GetAnchorRow());
        EXPECT_EQ(c.selected, SelectedRows());
        // The focus row also carries the RCIS_FOCUSED state bit.
        if (c.nFocus >= 0) {
            EXPECT_EQ(RCIS_FOCUSED, m_list.GetRowState(c.nFocus) & RCIS_FOCUSED);
        }
    }
}

TEST_F(ReportKeyboardTest, PageKeysMoveToTheViewEdgeFirstThenScroll)
{
    AddRows(200);
    // nPage rows fit on one screen, so the last full row with the list at the top is nPage - 1.
    const int nPage = LastFullRow() + 1; // complete rows on one screen
    ASSERT_GT(nPage, 3);
    Press("Down PgDn");
    EXPECT_EQ(nPage - 1, m_list.GetFocusRow()) << "the first Page Down only moves to the last full row";
    EXPECT_EQ(0, m_list.GetTopRow());
    Press("PgDn");
    // After the scroll, the focus is on the new last full row and is the only selected row.
    const int nTop = m_list.GetTopRow();
    EXPECT_GT(nTop, 0) << "the second one scrolls";
    EXPECT_EQ(LastFullRow(), m_list.GetFocusRow());
    EXPECT_EQ(std::vector<int>{m_list.GetFocusRow()}, SelectedRows());

    Press("PgUp");
    // The first Page Up stops at the current top row; only the second one scrolls.
    EXPECT_EQ(nTop, m_list.GetFocusRow()) << "Page Up below the top row moves to the top row";
    Press("PgUp");
    EXPECT_LT(m_list.GetTopRow(), nTop);
    EXPECT_EQ(m_list.GetTopRow(), m_list.GetFocusRow());

    Press("S+End");
    EXPECT_EQ(199, m_list.GetFocusRow());
    EXPECT_EQ(LastFullRow(), 199) << "End scrolls to the bottom";
    Press("Home");
    EXPECT_EQ(0, m_list.GetTopRow());
    EXPECT_EQ(std::vector<int>{0}, SelectedRows());
}

TEST_F(ReportKeyboardTest, LeftAndRightScrollByAnEighthWithoutTouchingTheSelection)
{
    // Each Right scrolls 50 pixels, an eighth of 400; the end is at 590 - 400 = 190.
    Resize(400, 300); // 590 pixels of columns in 400
    AddRows(5);
    Press("Down");
    Press("Right");
    EXPECT_EQ(50, m_list.GetHScrollPos());
    // From 50, five more steps would reach 300, so the scroll stops at 190; one Left then gives
    // 140.
    Press("Right Right Right Right Right");
    EXPECT_EQ(190, m_list.GetHScrollPos()) << "stops at the end";
    Press("Left");
    EXPECT_EQ(140, m_list.GetHScrollPos());
    EXPECT_EQ(0, m_list.GetFocusRow());
    EXPECT_EQ(std::vector<int>{0}, SelectedRows());
}

TEST_F(ReportKeyboardTest, KeyDownIsOfferedToTheParentFirst)
{
    AddRows(5);
    Press("Down Down");
    s_notifies.clear();
    // A nonzero answer to RCN_KEYDOWN consumes the key, so none of the three keys moves or
    // selects.
    s_answer = [](const ReceivedNotify& n) { return n.code == RCN_KEYDOWN ? 1 : 0; };
    Press("Down End Space");
    EXPECT_EQ(1, m_list.GetFocusRow()) << "a consumed key changes nothing";
    EXPECT_EQ(std::vector<int>{1}, SelectedRows());
    // Each key is reported once, with the focus row 1, subitem -1, and nothing else is sent.
    const auto keys = Received(RCN_KEYDOWN);
    ASSERT_EQ(3u, keys.size());
    EXPECT_EQ(UINT{VK_DOWN}, keys[0].nKeys);
    EXPECT_EQ(1, keys[0].iItem);
    EXPECT_EQ(-1, keys[0].iSubItem);
    EXPECT_EQ(RC_ROWKIND_BAR, keys[0].lParam);
    EXPECT_EQ(s_notifies.size(), keys.size()) << "nothing else was sent";
}

TEST_F(ReportKeyboardTest, ParentCanRefuseOneItemOfARange)
{
    AddRows(6);
    // Only row 2's change is vetoed; Shift+End still selects the rest of 0 to 5.
    s_answer = [](const ReceivedNotify& n) { return n.code == RCN_ITEMCHANGING && n.iItem == 2 ? 1 : 0; };
    Press("Down S+End");
    EXPECT_EQ(5, m_list.GetFocusRow()) << "the focus moves regardless";
    EXPECT_EQ((std::vector<int>{0, 1, 3, 4, 5}), SelectedRows());
    EXPECT_EQ((std::vector<int>{0, 1, 3, 4, 5}), m_list.GetSelectedItems());
    // Every change was announced and confirmed with the new state.
    const auto changed = Received(RCN_ITEMCHANGED);
    // Five confirmed changes, one for each of rows 0, 1, 3, 4 and 5, all with the selected bit and
    // a subitem of -1.
    ASSERT_EQ(5u, changed.size());
    for (const auto& n : changed) {
        EXPECT_EQ(RCIS_SELECTED, n.nState & RCIS_SELECTED);
        EXPECT_EQ(-1, n.iSubItem);
    }
    // Row 0 cannot leave either: a Down keeps it selected beside the new row.
    s_answer = [](const ReceivedNotify& n) { return n.code == RCN_ITEMCHANGING && n.iItem == 0 ? 1 : 0; };
    Press("Home");
    Press("Down");
    EXPECT_EQ((std::vector<int>{0, 1}), SelectedRows());
}

TEST_F(ReportKeyboardTest, SelectionListKeepsTheOrderOfSelectingAndMatchesTheStates)
{
    AddRows(10);
    // Ctrl-clicks add rows in click order, not in row order; a second Ctrl-click on a row removes
    // it.
    Click(5, MK_CONTROL);
    Click(2, MK_CONTROL);
    Click(8, MK_CONTROL);
    EXPECT_EQ((std::vector<int>{5, 2, 8}), m_list.GetSelectedItems());
    Click(2, MK_CONTROL);
    EXPECT_EQ((std::vector<int>{5, 8}), m_list.GetSelectedItems());
    // The range rows are appended after the ones already listed.
    Click(6, MK_CONTROL | MK_SHIFT); // adds the range from the anchor (2) to 6
    EXPECT_EQ((std::vector<int>{5, 8, 2, 3, 4, 6}), m_list.GetSelectedItems());
    // Shift+End leaves rows 6 to 9; 8 and 6 keep their places and 7 and 9 come after them.
    Press("S+End");
    EXPECT_EQ((std::vector<int>{6, 7, 8, 9}), SelectedRows());
    EXPECT_EQ((std::vector<int>{8, 6, 7, 9}), m_list.GetSelectedItems()) << "the survivors keep their order";
}

// A parent may read or change the selection from inside a change notice; the
// selected bit and the selection list must agree whenever it looks.
TEST_F(ReportKeyboardTest, SelectionStaysWholeWhenTheParentChangesItFromANotice)
{
    AddRows(8);
    // The selection list has no duplicates and, sorted, equals the rows whose RCIS_SELECTED bit is
    // set, checked over all 8 rows.
    const auto listAgreesWithBits = [this]() {
        const std::vector<int>& listed = m_list.GetSelectedItems();
        std::vector<int> sorted = listed;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return false;
        std::vector<int> bits;
        for (int i = 0; i < 8; ++i)
            if (m_list.m_model.GetItemRecord(i).nState & RCIS_SELECTED)
                bits.push_back(i);
        return bits == sorted;
    };
    Click(1, MK_CONTROL);
    Click(3, MK_CONTROL);
    Click(6, MK_CONTROL);

    std::vector<bool> agreedInNotice;
    bool bSelectedFive = false;
    // The check runs inside every change notice; once, on the first deselection, the parent
    // selects row 5 itself.
    s_answer = [&](const ReceivedNotify& n) -> LRESULT {
        if (n.code != RCN_ITEMCHANGED && n.code != RCN_ITEMCHANGING)
            return 0;
        agreedInNotice.push_back(listAgreesWithBits());
        // On the first deselection, the parent selects another row itself.
        if (n.code == RCN_ITEMCHANGED && !(n.nState & RCIS_SELECTED) && !bSelectedFive) {
            bSelectedFive = true;
            m_list.SetSelection(5, 5, TRUE, TRUE, FALSE, FALSE);
        }
        return 0;
    };
    // One plain click on row 0 selects it and deselects rows 1, 3 and 6, sending several notices
    // in one operation.
    Click(0); // selects row 0 and deselects 1, 3 and 6
    EXPECT_TRUE(bSelectedFive);
    EXPECT_TRUE(std::all_of(agreedInNotice.begin(), agreedInNotice.end(), [](bool b) { return b; }))
        << "the list disagreed with the bits inside a notice";
    EXPECT_TRUE(listAgreesWithBits());
    EXPECT_EQ((std::vector<int>{0, 5}), SelectedRows());
    EXPECT_EQ((std::vector<int>{0, 5}), m_list.GetSelectedItems())
        << "the row the parent selected is in the list (and so copied by Ctrl+C)";

    // A toggled-off row has left the list when its change is announced.
    std::vector<int> listedAtChange;
    s_answer = [&](const ReceivedNotify& n) -> LRESULT {
        if (n.code == RCN_ITEMCHANGED && n.iItem == 5)
            listedAtChange = m_list.GetSelectedItems();
        return 0;
    };
    Click(5, MK_CONTROL);
    EXPECT_EQ(std::vector<int>{0}, listedAtChange);
    EXPECT_TRUE(listAgreesWithBits());
}

TEST_F(ReportKeyboardTest, SingleSelectionSelectsOnlyTheFocusRow)
{
    CTestReportCtrl single;
    // A second list with single selection, built with the same columns as the fixture's list.
    ASSERT_TRUE(single.Create(WS_VISIBLE | RCS_SINGLESEL, RECT{}, m_hParent, 132));
    for (int i = 0; i < kResultColumnCount; ++i) {
        single.InsertColumn(i, ResultColumn(i));
        single.ShowColumn(i, i);
    }
    ::SetWindowPos(single.m_hWnd, nullptr, 0, 0, 640, 400, SWP_NOZORDER | SWP_NOMOVE);
    for (int i = 0; i < 5; ++i)
        single.InsertItem(i, L"x");
    // Shift is set in the thread's keyboard state only for the two middle Down keys.
    BYTE keys[256] = {};
    ::SetKeyboardState(keys);
    single.SendMessage(WM_KEYDOWN, VK_DOWN);
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    single.SendMessage(WM_KEYDOWN, VK_DOWN);
    single.SendMessage(WM_KEYDOWN, VK_DOWN);
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    // With single selection, Shift+Down only moves the focus and the selection to it; no range is
    // made.
    EXPECT_EQ(2, single.GetFocusRow());
    EXPECT_EQ(std::vector<int>{2}, single.GetSelectedItems());
    single.DestroyWindow();
}

TEST_F(ReportKeyboardTest, CellFocusStepsOverColumnsThatTakeNoFocus)
{
    CTestReportCtrl cells;
    ASSERT_TRUE(cells.Create(WS_VISIBLE | RCS_CELLFOCUS, RECT{}, m_hParent, 133));
    for (int i = 0; i < kResultColumnCount; ++i) {
        REPORTCOLUMN c = ResultColumn(i);
        // Header positions 1 and 2 take no focus.
        if (i == 1 || i == 2)
            c.nFormat |= RCCF_NOFOCUS;
        cells.InsertColumn(i, c);
        cells.ShowColumn(i, i);
    }
    ::SetWindowPos(cells.m_hWnd, nullptr, 0, 0, 300, 300, SWP_NOZORDER | SWP_NOMOVE);
    cells.InsertItem(0, L"x");
    const auto right = [&] { cells.SendMessage(WM_KEYDOWN, VK_RIGHT); return cells.GetFocusSubItem(); };
    const auto left = [&] { cells.SendMessage(WM_KEYDOWN, VK_LEFT); return cells.GetFocusSubItem(); };
    // Right from the whole row goes to cell 0, skips 1 and 2, and stops at 4.
    EXPECT_EQ(0, right());
    EXPECT_EQ(3, right()) << "positions 1 and 2 take no focus";
    EXPECT_EQ(4, right());
    EXPECT_EQ(4, right()) << "stays on the last position";
    EXPECT_GT(cells.GetHScrollPos(), 0) << "the focused column is scrolled into view";
    EXPECT_EQ(3, left());
    EXPECT_EQ(0, left());
    // Left from cell 0 returns to the whole row, -1.
    EXPECT_EQ(-1, left()) << "back to the whole row";
    EXPECT_EQ(-1, cells.GetFocusRow()) << "Left and Right leave the rows alone";

    // A press picks the cell under it, unless its column takes no focus.
    RECT rc{};
    // Scrolled back so the cell rects are inside the view for the presses.
    cells.SendMessage(WM_HSCROLL, SB_TOP);
    ASSERT_TRUE(cells.GetRowRect(0, 1, rc, RCIR_BOUNDS));
    cells.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, rc.top + 3));
    // A press on a column that takes no focus leaves the focus on the whole row.
    EXPECT_EQ(-1, cells.GetFocusSubItem());
    ASSERT_TRUE(cells.GetRowRect(0, 0, rc, RCIR_BOUNDS));
    cells.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, rc.top + 3));
    EXPECT_EQ(0, cells.GetFocusSubItem());
    EXPECT_EQ(0, cells.GetFocusRow());
    cells.DestroyWindow();
}

TEST_F(ReportKeyboardTest, KeysAndClicksAfterARescanTouchNoMissingRow)
{
    AddRows(30);
    // End then two Ups leaves the anchor on row 27 of 30.
    Press("End Up Up"); // anchor on row 27
    ASSERT_EQ(27, m_list.GetAnchorRow());
    m_list.DeleteAllItems();
    AddRows(5);
    // After the rows are replaced the focus row is -2, which is no row.
    ASSERT_EQ(-2, m_list.GetFocusRow());
    Press("Space");
    EXPECT_TRUE(SelectedRows().empty()) << "Space with no focused row does nothing";
    EXPECT_EQ(-2, m_list.GetFocusRow());
    // The old anchor 27 is outside the 5 new rows, so it is held to row 4 and Shift-click on 2
    // selects 2 to 4.
    Click(2, MK_SHIFT);
    EXPECT_EQ((std::vector<int>{2, 3, 4}), SelectedRows()) << "the anchor is kept inside the list";
    m_list.DeleteAllItems();
    AddRows(3);
    Press("S+End");
    EXPECT_EQ(2, m_list.GetFocusRow());
    // None of these keys may touch a row outside the three.
    Press("S+Home C+Space S+PgDn S+PgUp");
    m_list.DeleteAllItems();
    // On an empty list none of these keys selects anything.
    Press("Space S+Down End PgDn PgUp");
    EXPECT_EQ(-1, m_list.GetFocusRow()) << "an empty list moves the focus to the spare record";
    // Direct calls with rows that do not exist change nothing.
    AddRows(2);
    // Rows 7 to 9 do not exist among the two rows, so neither call selects anything or moves the
    // focus.
    m_list.SetSelection(7, 9, TRUE, FALSE, FALSE, TRUE);
    m_list.SetRowState(7, RCIS_SELECTED, RCIS_SELECTED);
    EXPECT_EQ(0u, m_list.GetRowState(7));
    EXPECT_EQ(-1, m_list.GetFocusRow());
}

TEST_F(ReportKeyboardTest, TypingStartsNoEditingWithoutCellFocus)
{
    // Counts all child windows, the header included, so only the change from nBefore matters.
    const auto children = [&] {
        int n = 0;
        for (HWND h = ::GetWindow(m_list.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            ++n;
        return n;
    };
    AddRows(3);
    const int nBefore = children();
    Press("Down A");
    m_list.SendMessage(WM_CHAR, 'a', 1);
    Click(0);
    EXPECT_EQ(nBefore, children()) << "no editor window appeared";
    // Without cell focus the list asks only for the arrow keys.
    EXPECT_EQ(LRESULT{DLGC_WANTARROWS}, m_list.SendMessage(WM_GETDLGCODE));
}

TEST_F(ReportKeyboardTest, FocusInsideTheListKeepsTheFocusedColours)
{
    AddRows(3);
    ::ShowWindow(m_hParent, SW_SHOW);
    Click(1);
    EXPECT_EQ(m_list.m_hWnd, ::GetFocus()) << "a press takes the keyboard focus";
    EXPECT_TRUE(m_list.HasFocus());
    // A child of the list (as the in-place editor will be) keeps the focus colours.
    HWND hChild = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, m_list.m_hWnd,
                                    nullptr, nullptr, nullptr);
    ::SetFocus(hChild);
    EXPECT_TRUE(m_list.HasFocus());
    ::SetFocus(m_list.m_hWnd);
    // A window outside the list; taking the focus away to it clears HasFocus.
    HWND hOther = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 700, 0, 20, 20, m_hParent,
                                    nullptr, nullptr, nullptr);
    ::SetFocus(hOther);
    EXPECT_FALSE(m_list.HasFocus());
    ::DestroyWindow(hChild);
    ::DestroyWindow(hOther);
    ::ShowWindow(m_hParent, SW_HIDE);
}
