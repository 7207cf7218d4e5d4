// The tip window of a list created with cell tips: shown exactly over a cut-off
// cell and as wide as its text, never over a fitting one; hidden by scrolling,
// layout, cell writes, the focus leaving and the mouse leaving; presses and keys
// passed on to the list; the fade, and no timer left running once hidden.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "reportctrl/reportfixture.h"
#include "support/testsupport.h"

namespace {

// Rows 0 and 2 hold this text, which is cut off in column 0 at the fixture's width, while row 1's
// "ab" fits, so a move from row 0 to 1 to 2 shows, hides and moves the tip.
constexpr wchar_t kLongText[] = L"A folder name far too long for its column";

// The base fixture creates the list with the style that ListStyle returns, so this override is
// what turns cell tips on for every test here.
class ReportTipTest : public ReportWindowTest {
protected:
    DWORD ListStyle() const override { return RCS_CELLTIPS; }

    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // A shown, focused list: tips show only while the program has the focus.
        ::ShowWindow(m_hParent, SW_SHOW);
        AddRow(kLongText, 1);
        AddRow(L"ab", 1);
        AddRow(kLongText, 1);
        ::SetFocus(m_list.m_hWnd);
        // A fatal failure in SetUp skips the test body, so no test runs against a list that lacks
        // the focus.
        ASSERT_TRUE(m_list.HasFocus());
    }

    CReportTipCtrl& Tip() { return m_list.m_wndTip; }
    RECT Label(int nItem, int nSubItem) const
    {
        RECT rc{};
        // EXPECT rather than ASSERT, so a cell without a label records a failure but still returns
        // the zeroed rectangle to the caller.
        EXPECT_TRUE(m_list.GetItemRect(nItem, nSubItem, rc, RCIR_LABEL));
        return rc;
    }
    // A plain mouse move into the label of a cell (item = row here).
    void MoveOver(int nItem, int nSubItem, UINT nKeys = 0)
    {
        const RECT rc = Label(nItem, nSubItem);
        // Four pixels past the label's left edge and halfway down the row puts the point on the
        // text, not in the cell margin, where no tip shows.
        m_list.SendMessage(WM_MOUSEMOVE, nKeys, MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2));
    }
    int TextWidth(LPCWSTR text, HFONT hFont) const
    {
        CClientDC dc(m_list.m_hWnd);
        // The width is measured as the list must measure it: on the list's own DC with the given
        // font selected, in pixels.
        CSelectObject sel(dc, hFont);
        SIZE sz{};
        ::GetTextExtentPoint32W(dc, text, static_cast<int>(::wcslen(text)), &sz);
        return sz.cx;
    }
    HFONT ListFont() const { return reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)); }
    void SetColumnWidth(int nHeaderItem, int cx)
    {
        HDITEMW hdi{};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = cx;
        // The width is set through the header, as a drag would set it, so the list has to pick the
        // new width up from its header.
        m_list.GetHeaderCtrl()->SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nHeaderItem),
                                            reinterpret_cast<LPARAM>(&hdi));
    }
    // The screen rectangle where a tip over the label of (item, column) belongs.
    RECT ExpectedTipRect(int nItem, int nSubItem, int nTextWidth) const
    {
        // The label is mapped to screen coordinates and widened by one margin on each side. With a
        // margin of 6, a label at screen x 106 and a text 250 wide, the tip spans x 100 to 362.
        RECT rc = Label(nItem, nSubItem);
        ::MapWindowPoints(m_list.m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        const int m = m_list.GetCellMargin();
        return RECT{rc.left - m, rc.top, rc.left + nTextWidth + m, rc.bottom};
    }
    // KillTimer returns nonzero only if the timer existed, and it also stops that timer, so a
    // second call in a row always returns FALSE.
    BOOL TimerRunning() { return ::KillTimer(Tip().m_hWnd, CReportTipCtrl::kTimerId); }
    HWND MakeOtherWindow()
    {
        // An edit child of the same parent gives the focus a place inside the program other than
        // the list.
        return ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 700, 500, 40, 20, m_hParent, nullptr,
                                 nullptr, nullptr);
    }
};

} // namespace

TEST_F(ReportTipTest, ACutOffCellShowsTheTipExactlyOverItsText)
{
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    EXPECT_EQ(ExpectedTipRect(0, 0, TextWidth(kLongText, ListFont())), Tip().GetWindowRect());
    // Only the listed bits are compared: a visible popup with a border, which is neither a child
    // nor captioned.
    EXPECT_EQ(DWORD{WS_POPUP | WS_BORDER | WS_VISIBLE},
              static_cast<DWORD>(::GetWindowLongPtrW(Tip().m_hWnd, GWL_STYLE)) &
                  (WS_POPUP | WS_CHILD | WS_BORDER | WS_VISIBLE | WS_CAPTION));
    const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongPtrW(Tip().m_hWnd, GWL_EXSTYLE));
    EXPECT_EQ(DWORD{WS_EX_TOOLWINDOW | WS_EX_TOPMOST}, dwExStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    // The layered style must appear exactly when IsLayered reports it.
    EXPECT_EQ(Tip().IsLayered() ? DWORD{WS_EX_LAYERED} : 0u, dwExStyle & WS_EX_LAYERED);
    wchar_t szClass[64] = {};
    ::GetClassNameW(Tip().m_hWnd, szClass, 64);
    EXPECT_STREQ(L"MFCReportTipCtrl", szClass);
    EXPECT_EQ(m_hParent, ::GetWindow(Tip().m_hWnd, GW_OWNER)) << "a child cannot own: its top-level window does";
    EXPECT_EQ(m_list.m_hWnd, ::GetFocus()) << "showing the tip takes nothing from the list";

    // Row 1's text fits, so the same tip hides; row 2 then shows it again at row 2's place.
    MoveOver(1, 0);
    EXPECT_FALSE(Tip().IsShown()) << "a fitting text shows no tip";
    MoveOver(2, 0);
    ASSERT_TRUE(Tip().IsShown());
    EXPECT_EQ(ExpectedTipRect(2, 0, TextWidth(kLongText, ListFont())), Tip().GetWindowRect())
        << "the next cut-off cell moves the tip there";
}

TEST_F(ReportTipTest, ATextExactlyAsWideAsTheLabelFits)
{
    const int w = TextWidth(kLongText, ListFont());
    const int nMargins = 2 * m_list.GetCellMargin();
    // A column of text width plus both margins leaves a label exactly as wide as the text. With a
    // text 250 wide and a margin of 6, the column is 262 and the label 250; at 261 the label is
    // 249 and the text is cut.
    SetColumnWidth(0, w + nMargins);
    MoveOver(0, 0);
    EXPECT_FALSE(Tip().IsShown()) << "exactly as wide as the label";
    SetColumnWidth(0, w + nMargins - 1);
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown()) << "one pixel wider than the label";
    // The tip is sized from the text width w, not from the narrower label.
    EXPECT_EQ(ExpectedTipRect(0, 0, w), Tip().GetWindowRect());
}

TEST_F(ReportTipTest, ABoldItemIsMeasuredWithTheBoldFont)
{
    REPORTITEM it;
    it.nMask = RCIF_STATE | RCIF_TEXT;
    it.iItem = 0;
    it.pszText = const_cast<LPWSTR>(kLongText);
    // Only the state changes; the text stays the same, so any change in the tip's width comes from
    // the font.
    it.nState = RCIS_BOLD;
    m_list.SetItem(it);
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    LOGFONTW lf{};
    ::GetObjectW(ListFont(), sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    CFont bold(::CreateFontIndirectW(&lf));
    const int nBold = TextWidth(kLongText, bold.Get());
    // This guard ensures the bold width differs, so a tip measured with the plain font would fail
    // the next check.
    ASSERT_NE(nBold, TextWidth(kLongText, ListFont()));
    EXPECT_EQ(ExpectedTipRect(0, 0, nBold), Tip().GetWindowRect());
}

TEST_F(ReportTipTest, MovesThatShowNoTip)
{
    HWND hOther = MakeOtherWindow();
    const struct {
        const char* what;
        std::function<void()> arrange;
        UINT nKeys;
    } cases[] = {
        {"Shift held", [] {}, MK_SHIFT},
        {"a button held", [] {}, MK_LBUTTON},
        {"Ctrl held", [] {}, MK_CONTROL},
        {"the list without the focus", [&] { ::SetFocus(hOther); }, 0},
        {"an editor open", [&] { ASSERT_TRUE(m_list.EditItem(1, 0, RC_EDITKEY_MOUSE)); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::SetFocus(m_list.m_hWnd);
        c.arrange();
        MoveOver(0, 0, c.nKeys);
        EXPECT_FALSE(Tip().IsShown());
        // An editor left open by the last case is closed so that the next case starts without one.
        if (m_list.GetEditWnd())
            m_list.EndEdit(FALSE, nullptr);
        PumpLikeTheApp();
    }
    // Over the margin of a cut-off cell, below the rows, right of the columns.
    ::SetFocus(m_list.m_hWnd);
    RECT rc{};
    ASSERT_TRUE(m_list.GetRowRect(0, 0, rc, RCIR_BOUNDS));
    // The three points are two pixels into row 0's left margin, below the three rows, and past the
    // 590 pixels of columns.
    for (POINT pt : {POINT{rc.left + 2, rc.top + 3}, POINT{20, 380}, POINT{620, rc.top + 3}}) {
        m_list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_FALSE(Tip().IsShown()) << pt.x << "," << pt.y;
    }
    ::DestroyWindow(hOther);
}

// This test uses the base fixture, so the list is created without RCS_CELLTIPS.
TEST_F(ReportWindowTest, AListWithoutCellTipsShowsNone)
{
    ::ShowWindow(m_hParent, SW_SHOW);
    AddRow(kLongText, 1);
    ::SetFocus(m_list.m_hWnd);
    RECT rc{};
    ASSERT_TRUE(m_list.GetItemRect(0, 0, rc, RCIR_LABEL));
    m_list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 4, rc.top + 4));
    EXPECT_FALSE(m_list.m_wndTip.IsShown());
    EXPECT_TRUE(::IsWindow(m_list.m_wndTip.m_hWnd)) << "the tip window exists all the same";
    // Writing cells and scrolling hide a tip that is not there: no timer for that.
    for (int i = 0; i < 5; ++i)
        m_list.SetItemText(0, 1, L"x");
    // Five cell writes and a scroll each hide a tip that never showed; the check below proves that
    // none of them started the tip's timer.
    m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_FALSE(::KillTimer(m_list.m_wndTip.m_hWnd, CReportTipCtrl::kTimerId));
}

TEST_F(ReportTipTest, EverythingThatMovesOrChangesTheCellHidesTheTip)
{
    HWND hOther = MakeOtherWindow();
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"vertical scroll", [&] { m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN); }},
        {"horizontal scroll", [&] { m_list.SendMessage(WM_HSCROLL, SB_LINERIGHT); }},
        {"resize", [&] { Resize(600, 380); }},
        {"a cell written", [&] { m_list.SetItemText(1, 1, L"z"); }},
        {"an item inserted", [&] { m_list.InsertItem(m_list.GetItemCount(), L"new"); }},
        {"the focus to another window", [&] { ::SetFocus(hOther); }},
        {"the mouse over a fitting cell", [&] { MoveOver(1, 0); }},
        {"the mouse with Shift held", [&] { MoveOver(0, 0, MK_SHIFT); }},
        // Another program activated: the topmost tip must not stay over it.
        {"the program deactivated", [&] { Tip().SendMessage(WM_ACTIVATEAPP, FALSE, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Size, horizontal scroll and focus are reset before each case, because earlier cases
        // resize, scroll and move the focus.
        Resize(640, 400);
        m_list.SendMessage(WM_HSCROLL, SB_LEFT);
        ::SetFocus(m_list.m_hWnd);
        MoveOver(0, 0);
        ASSERT_TRUE(Tip().IsShown());
        c.act();
        EXPECT_FALSE(Tip().IsShown());
    }
    // The focus going to the tip itself (a press on it) keeps it up for the press.
    ::SetFocus(m_list.m_hWnd);
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    // A WM_KILLFOCUS whose wParam is the tip, as when the tip is pressed, leaves the tip shown so
    // that the press can reach it.
    m_list.SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(Tip().m_hWnd));
    EXPECT_TRUE(Tip().IsShown());
    ::DestroyWindow(hOther);
}

TEST_F(ReportTipTest, AHiddenTipKeepsNoTimer)
{
    // Hiding a tip that is not shown: every cell write and scroll does it.
    m_list.SetItemText(1, 1, L"z");
    m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_FALSE(TimerRunning());

    // A hidden tip waits once, then stops.
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    // This hide starts the wait after a hide.
    m_list.SetItemText(1, 1, L"y");
    ASSERT_FALSE(Tip().IsShown());
    for (int i = 0; i < 10; ++i)
        m_list.SetItemText(1, 1, L"w"); // hiding again does not prolong the wait
    // 300 ms outlasts the wait, which ends within 250 ms of a hide, as the fade test shows.
    PumpLikeTheAppFor(300);
    EXPECT_FALSE(TimerRunning());
    // After the wait the alpha drops back to 0, so the next tip starts transparent.
    EXPECT_EQ(0u, Tip().GetAlpha()) << "the next tip fades in again";
}

TEST_F(ReportTipTest, TheTipStopsItsTimerWhenTheProgramGoesToTheBackground)
{
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    ::SetFocus(nullptr); // no window of the program has the focus
    // This counts the timer messages the tip window gets in 600 ms. Two at most shows that the
    // timer is not left firing while the program has no focus.
    const int nTimers = PumpLikeTheAppFor(600, Tip().m_hWnd);
    EXPECT_FALSE(Tip().IsShown());
    EXPECT_LE(nTimers, 2) << "timer messages over 600 ms";
    EXPECT_FALSE(TimerRunning());
    // Show refuses outright while no window of the program holds the focus.
    EXPECT_FALSE(Tip().Show(Label(0, 0), kLongText, nullptr)) << "no tip while in the background";
}

TEST_F(ReportTipTest, TheTipFadesInOnceAndAtOnceRightAfterAHide)
{
    if (!Tip().IsLayered())
        GTEST_SKIP() << "no layered windows on this system";
    // This reads the alpha actually applied to the window, to compare with the alpha the control
    // reports.
    const auto alphaOfWindow = [&] {
        BYTE alpha = 0;
        DWORD dwFlags = 0;
        COLORREF crKey = 0;
        ::GetLayeredWindowAttributes(Tip().m_hWnd, &crKey, &alpha, &dwFlags);
        return static_cast<UINT>(alpha);
    };
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    EXPECT_EQ(0u, Tip().GetAlpha()) << "starts transparent";
    EXPECT_EQ(0u, alphaOfWindow());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Tip().GetAlpha() == 255; }, 3000));
    EXPECT_EQ(255u, alphaOfWindow());
    EXPECT_FALSE(TimerRunning()) << "the fade ends its timer";

    // Shown again within the wait after a hide: opaque at once.
    m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    EXPECT_EQ(255u, Tip().GetAlpha());
    EXPECT_FALSE(TimerRunning()) << "a shown, opaque tip waits for nothing";
    PumpLikeTheAppFor(150);
    EXPECT_EQ(255u, Tip().GetAlpha()) << "the wait's end does not reset a shown tip";
    // After this hide, 250 ms lets the wait run out, so the next show fades in from 0.
    m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    PumpLikeTheAppFor(250);
    MoveOver(0, 0);
    EXPECT_EQ(0u, Tip().GetAlpha()) << "after the wait it fades in again";
}

TEST_F(ReportTipTest, KeysAndPressesOnTheTipReachTheList)
{
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    ::PostMessageW(Tip().m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    PumpLikeTheApp();
    EXPECT_FALSE(Tip().IsShown());
    EXPECT_EQ(0, m_list.GetFocusRow()) << "Down reached the list";

    // A press on the tip selects the row below it.
    MoveOver(2, 0);
    ASSERT_TRUE(Tip().IsShown());
    ::PostMessageW(Tip().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 4));
    PumpLikeTheApp();
    EXPECT_FALSE(Tip().IsShown());
    EXPECT_EQ(2, m_list.GetFocusRow());
    EXPECT_EQ(std::vector<int>{2}, SelectedRows());
    EXPECT_TRUE(Received(RCN_DBLCLICK).empty());

    // A second press within the double-click time arrives as a double click.
    MoveOver(2, 0);
    ASSERT_TRUE(Tip().IsShown());
    ::PostMessageW(Tip().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 4));
    PumpLikeTheApp();
    const auto dbl = Received(RCN_DBLCLICK);
    ASSERT_EQ(1u, dbl.size());
    EXPECT_EQ(2, dbl[0].iItem);

    // A right press goes on as a right press.
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    ::PostMessageW(Tip().m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 4));
    PumpLikeTheApp();
    EXPECT_FALSE(Tip().IsShown());
    const auto rclicks = Received(RCN_RCLICK);
    ASSERT_EQ(1u, rclicks.size());
    EXPECT_EQ(0, rclicks[0].iItem);
}

TEST_F(ReportTipTest, TheMouseLeavingTheCellHidesTheTipAndMovesOverTheList)
{
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    const RECT rcLabel = Label(0, 0);
    const int w = rcLabel.right - rcLabel.left;
    const int m = m_list.GetCellMargin();
    // Inside the hover rectangle, in the tip's client coordinates.
    for (POINT pt : {POINT{0, 0}, POINT{w + m, 1}, POINT{-m - 1, -1}}) {
        Tip().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_TRUE(Tip().IsShown()) << pt.x << "," << pt.y;
    }
    PumpLikeTheApp();
    // One pixel beyond its right edge.
    POINT ptOut{w + m + 1, 2};
    Tip().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptOut.x, ptOut.y));
    EXPECT_FALSE(Tip().IsShown());
    ::ClientToScreen(Tip().m_hWnd, &ptOut);
    HWND hUnder = ::WindowFromPoint(ptOut);
    ASSERT_EQ(m_list.m_hWnd, hUnder) << "the list lies below the tip";
    ::ScreenToClient(m_list.m_hWnd, &ptOut);
    MSG msg{};
    // The move is posted to the list, and its coordinates are converted through the screen, so the
    // list sees the same screen point that left the tip.
    ASSERT_TRUE(::PeekMessageW(&msg, m_list.m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(MAKELPARAM(ptOut.x, ptOut.y), msg.lParam) << "the list gets the move at the same screen point";
}

TEST_F(ReportTipTest, TheTipGoesWithTheListsWindow)
{
    MoveOver(0, 0);
    ASSERT_TRUE(Tip().IsShown());
    const HWND hOldTip = Tip().m_hWnd;
    // The tip is destroyed along with the list's window, and Create builds a fresh one that starts
    // hidden.
    m_list.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hOldTip));
    ASSERT_TRUE(m_list.Create(WS_VISIBLE | RCS_CELLTIPS, RECT{0, 0, 300, 200}, m_hParent, 131))
        << "a new window for the same list gets a new tip";
    EXPECT_TRUE(::IsWindow(Tip().m_hWnd));
    EXPECT_FALSE(Tip().IsShown());
}
