// Control bars in a frame: toolbar buttons and their idle updates, tooltips
// and fly-by prompts, the status bar's message pane, the rebar's bands, the
// frame's layout, command routing and menu updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/document.h"
#include "framework/frame.h"
#include "framework/handles.h"
#include "framework/rebar.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "framework/view.h"
#include "framework/winapp.h"
#include "framework/toolbarimages.h"
#include "support/dibcanvas.h"
#include "support/testsupport.h"
#include "framework/test_resource.h"

namespace {

// Each handler in the routing test appends the name of its layer here, so after one WM_COMMAND the
// vector shows which layer ran and whether more than one did; the test clears it before every
// command.
std::vector<std::string> g_route;

// The frame owns its three bars as members, so they are destroyed with it. The two state fields
// below are read only by the update handlers, which lets a test change them and then see the
// result through an idle update or a menu update.
class CBarsFrame : public CFrameWnd {
public:
    // OnUnit stores the id of the last ID_TEST_ONE..ID_TEST_TWO command here, and OnUpdateUnit
    // checks only the button whose id equals it. Starting at ID_TEST_ONE means the first idle
    // update checks ONE and unchecks TWO.
    UINT m_nUnit = ID_TEST_ONE; // the pressed one of the check group
    // Read only by OnUpdateThree; while FALSE, every update greys ID_TEST_THREE until a test sets
    // it.
    BOOL m_bThreeEnabled = FALSE;
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CReBar m_wndReBar;

    // The menu test takes the first popup from the menu this resource gives the frame, and the
    // routing test loads the same resource.
    BOOL Create() { return LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW); }
    // The toolbar must exist and be loaded before AddBar, which takes the existing window into the
    // rebar. The status bar comes next, and RecalcLayout runs last so the layout sees every bar.
    // The first failing step returns FALSE and leaves the bars made so far in place. With bInReBar
    // FALSE the toolbar stays a direct child of the frame.
    BOOL CreateBars(BOOL bInReBar)
    {
        // CCS_NORESIZE keeps the common control from giving itself a default size, so the height
        // set just below is the one that holds.
        if (!m_wndToolBar.CreateEx(m_hWnd, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | CCS_NORESIZE) ||
            !m_wndToolBar.LoadToolBar(IDR_TEST_TOOLBAR))
            return FALSE;
        // The first test reads this value back as CalcFixedSize().cy == 25.
        m_wndToolBar.SetHeight(25);
        if (bInReBar) {
            if (!m_wndReBar.Create(m_hWnd, RBS_BANDBORDERS,
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP) ||
                !m_wndReBar.AddBar(&m_wndToolBar))
                return FALSE;
        }
        // A single separator indicator gives one pane, index 0. It is the message pane that
        // WM_SETMESSAGESTRING, WM_MENUSELECT and fly-by prompts write into.
        const UINT indicators[] = {ID_SEPARATOR};
        if (!m_wndStatusBar.Create(m_hWnd) || !m_wndStatusBar.SetIndicators(indicators, 1))
            return FALSE;
        // These flags are added after creation. The tooltip test shows the effect of
        // CBRS_TOOLTIPS: once it is cleared, the toolbar answers TTN_GETDISPINFOW with an empty
        // string.
        m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        RecalcLayout();
        return TRUE;
    }

    // ON_COMMAND_RANGE sends every id from ID_TEST_ONE through ID_TEST_TWO to OnUnit with the id
    // as its argument. ID_TEST_NOHANDLER has no entry here or in the range, and that absence is
    // what the idle and menu updates use to grey it. Messages not in the map chain to CFrameWnd,
    // which handles the view-bar commands.
    BEGIN_MSG_MAP(CBarsFrame)
        ON_COMMAND_RANGE(ID_TEST_ONE, ID_TEST_TWO, OnUnit)
        ON_UPDATE_COMMAND_UI(ID_TEST_ONE, OnUpdateUnit)
        ON_UPDATE_COMMAND_UI(ID_TEST_TWO, OnUpdateUnit)
        ON_UPDATE_COMMAND_UI(ID_TEST_THREE, OnUpdateThree)
    END_MSG_MAP_CHAIN(CFrameWnd)
    void OnUnit(UINT nID) { m_nUnit = nID; }
    // The comparison passes 1 for the stored unit and 0 for the other button, so each update
    // leaves exactly one of the two checked.
    void OnUpdateUnit(CCmdUI& ui) { ui.SetCheck(ui.m_nID == m_nUnit); }
    void OnUpdateThree(CCmdUI& ui) { ui.Enable(m_bThreeEnabled); }
};

// GetWindowRect gives screen coordinates. Mapping with a count of 2 treats the RECT as two POINTs
// (top-left, bottom-right) and converts both into hParent's client coordinates. If the call fails,
// the rectangle stays all zeros.
RECT ChildRect(HWND hParent, HWND hChild)
{
    RECT rc{};
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

} // namespace

// The toolbar resource yields five items, with a separator of id 0 at index 2.
TEST(ToolBarTest, LoadsButtonsAndSeparatorsFromTheResource)
{
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ASSERT_TRUE(frame.CreateBars(FALSE));
    CToolBar& tb = frame.m_wndToolBar;
    ASSERT_EQ(tb.GetCount(), 5);
    const UINT expected[] = {ID_TEST_ONE, ID_TEST_TWO, 0, ID_TEST_THREE, ID_TEST_NOHANDLER};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tb.GetItemID(i), expected[i]) << i;
    EXPECT_TRUE(tb.GetButtonStyle(2) & BTNS_SEP);
    EXPECT_EQ(tb.CommandToIndex(ID_TEST_THREE), 3);
    // CommandToIndex returns -1 for an id that no button carries.
    EXPECT_EQ(tb.CommandToIndex(12345), -1);
    EXPECT_EQ(tb.CalcFixedSize().cy, 25);
    // TB_GETBUTTONSIZE packs the width into the low word and the height into the high word.
    const LRESULT buttonSize = tb.SendMessage(TB_GETBUTTONSIZE);
    EXPECT_EQ(LOWORD(buttonSize), 16 + 7);
    EXPECT_EQ(HIWORD(buttonSize), 15 + 6);

    // CreateEx on the frame with default arguments succeeds. LoadToolBar with an id that has no
    // toolbar resource must fail.
    CToolBar missing;
    ASSERT_TRUE(missing.CreateEx(frame));
    EXPECT_FALSE(missing.LoadToolBar(29997));
}

TEST(ToolBarTest, IdleUpdateChecksTheGroupAndEnablesButtons)
{
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ASSERT_TRUE(frame.CreateBars(FALSE));
    CToolBar& tb = frame.m_wndToolBar;
    // Adding BTNS_CHECKGROUP to buttons 0 and 1 makes them one radio-like group. Which of them is
    // pressed is then decided by the idle update below.
    for (int i = 0; i < 2; ++i)
        tb.SetButtonStyle(i, static_cast<BYTE>(tb.GetButtonStyle(i) | BTNS_CHECKGROUP));
    EXPECT_EQ(tb.GetButtonStyle(0) & BTNS_CHECKGROUP, BTNS_CHECKGROUP);
    ::ShowWindow(frame, SW_SHOWNA);

    // With wParam TRUE, the idle update runs the frame's update handler for each button. The frame
    // was shown just before this.
    tb.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(tb.IsButtonChecked(ID_TEST_ONE));
    EXPECT_FALSE(tb.IsButtonChecked(ID_TEST_TWO));
    // OnUpdateThree enables with m_bThreeEnabled, which is still FALSE here.
    EXPECT_FALSE(tb.IsButtonEnabled(ID_TEST_THREE));
    // Nothing handles this one: disabled while idle, as no click could do anything.
    EXPECT_FALSE(tb.IsButtonEnabled(ID_TEST_NOHANDLER));
    EXPECT_TRUE(tb.IsButtonEnabled(ID_TEST_ONE));

    // A click on the second button runs the command; the next idle update moves the check.
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_TWO, BN_CLICKED), reinterpret_cast<LPARAM>(tb.m_hWnd));
    // The BN_CLICKED command from the toolbar went through ON_COMMAND_RANGE to
    // OnUnit(ID_TEST_TWO). From the next update on, OnUpdateUnit gives SetCheck(0) to ONE and
    // SetCheck(1) to TWO.
    EXPECT_EQ(frame.m_nUnit, ID_TEST_TWO);
    // This is set before the second update, so OnUpdateThree now enables the button.
    frame.m_bThreeEnabled = TRUE;
    tb.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(tb.IsButtonChecked(ID_TEST_ONE));
    EXPECT_TRUE(tb.IsButtonChecked(ID_TEST_TWO));
    EXPECT_TRUE(tb.IsButtonEnabled(ID_TEST_THREE));

    // The check can also be set directly (the frame presses the stored unit at start).
    tb.SendMessage(TB_CHECKBUTTON, ID_TEST_ONE, MAKELPARAM(TRUE, 0));
    // The direct check is separate from the update handlers, which would move the check back to
    // TWO on the next idle update.
    EXPECT_TRUE(tb.IsButtonChecked(ID_TEST_ONE));
}

TEST(ToolBarTest, TooltipsAndFlyByPromptsComeFromTheStringTable)
{
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ASSERT_TRUE(frame.CreateBars(FALSE));
    CToolBar& tb = frame.m_wndToolBar;
    // Both static getters read the string table by command id. ID_TEST_NOHANDLER has a prompt ("No
    // handler", as the status bar test shows) but an empty tip part.
    EXPECT_EQ(CToolBar::GetPromptText(ID_TEST_ONE), L"Prompt one");
    EXPECT_EQ(CToolBar::GetTipText(ID_TEST_TWO), L"Tip two");
    EXPECT_EQ(CToolBar::GetTipText(ID_TEST_NOHANDLER), L"");

    // This builds the notification the toolbar's own tooltip control would send: it comes from the
    // tooltip window, carries the hovered command id and asks for display text. The toolbar fills
    // lpszText in place.
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = reinterpret_cast<HWND>(tb.SendMessage(TB_GETTOOLTIPS));
    info.hdr.idFrom = ID_TEST_TWO;
    info.hdr.code = TTN_GETDISPINFOW;
    tb.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"Tip two");

    tb.SetBarStyle(tb.GetBarStyle() & ~CBRS_TOOLTIPS);
    // lpszText is reset so the check below shows that the toolbar wrote an empty string rather
    // than leaving the pointer untouched.
    info.lpszText = nullptr;
    tb.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"");

    // Over a button: its prompt; off every button: the idle text again.
    RECT rcButton{};
    // TB_GETITEMRECT returns the button's rectangle in toolbar client coordinates. The move lands
    // 3 pixels inside its top-left corner, which puts it over button 0 (ID_TEST_ONE).
    tb.SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcButton));
    tb.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcButton.left + 3, rcButton.top + 3));
    EXPECT_EQ(frame.m_wndStatusBar.GetPaneText(0), L"Prompt one");
    // Index 3 is ID_TEST_THREE, because index 2 is the separator, which has no prompt.
    tb.SendMessage(TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rcButton));
    tb.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcButton.left + 3, rcButton.top + 3));
    EXPECT_EQ(frame.m_wndStatusBar.GetPaneText(0), L"Prompt three");
    // Leaving the toolbar puts the idle text back into pane 0.
    tb.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(frame.m_wndStatusBar.GetPaneText(0), L"Ready");
}

TEST(StatusBarTest, MessagePaneShowsTextsPromptsAndTheIdleText)
{
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ASSERT_TRUE(frame.CreateBars(FALSE));
    CStatusBar& sb = frame.m_wndStatusBar;
    EXPECT_EQ(sb.GetCount(), 1);
    // An index past the single pane returns an empty string rather than failing.
    EXPECT_EQ(sb.GetPaneText(5), L"");

    const std::wstring scanning = L"Scanning C:\\Windows\\...";
    // With wParam 0 the text pointed to by lParam is shown as given.
    frame.SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(scanning.c_str()));
    EXPECT_EQ(sb.GetPaneText(0), scanning);

    // Each WM_MENUSELECT overwrites pane 0. A highlighted command shows its prompt. An id with no
    // string, or a popup (MF_POPUP, id 0), shows an empty text. Flags 0xFFFF with a null menu
    // handle is the system's menu-closed notification, which restores the idle text.
    const struct {
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* text;
    } menuCases[] = {
        {MAKEWPARAM(ID_TEST_ONE, MF_HILITE), 1, L"Prompt one"},
        {MAKEWPARAM(ID_TEST_NOHANDLER, MF_HILITE), 1, L"No handler"},
        {MAKEWPARAM(ID_TEST_NOSTRING, MF_HILITE), 1, L""},
        {MAKEWPARAM(0, MF_POPUP | MF_HILITE), 1, L""},
        {MAKEWPARAM(0, 0xFFFF), 0, L"Ready"}, // the menu closed
    };
    for (const auto& c : menuCases) {
        frame.SendMessage(WM_MENUSELECT, c.wParam, c.lParam);
        EXPECT_EQ(sb.GetPaneText(0), c.text) << LOWORD(c.wParam);
    }

    // With lParam 0, wParam is taken as a string id and its prompt is loaded.
    frame.SendMessage(WM_SETMESSAGESTRING, ID_TEST_TWO, 0);
    EXPECT_EQ(sb.GetPaneText(0), L"Prompt two");
    // AFX_IDS_IDLEMESSAGE names the idle string. The static GetIdleText returns the same "Ready".
    frame.SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    EXPECT_EQ(sb.GetPaneText(0), L"Ready");
    EXPECT_EQ(CFrameWnd::GetIdleText(), L"Ready");
}

TEST(FrameLayoutTest, BarsAtTheEdgesAndTheClientBetween)
{
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ::SetWindowPos(frame, nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame is sized to 640 x 480 before the bars exist, so the first layout already has a
    // real client area.
    ASSERT_TRUE(frame.CreateBars(TRUE));
    CWnd pane;
    // The AFX_IDW_PANE_FIRST id marks this child as the pane that RecalcLayout fits into the space
    // the bars leave.
    ASSERT_TRUE(pane.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, frame,
                              AFX_IDW_PANE_FIRST));
    ::ShowWindow(frame, SW_SHOWNA);
    frame.RecalcLayout();

    // The toolbar became the rebar's only band, with the default band style.
    EXPECT_EQ(frame.m_wndReBar.GetBandCount(), 1);
    // AddBar made the rebar the toolbar's parent.
    EXPECT_EQ(frame.m_wndToolBar.GetParent(), frame.m_wndReBar.m_hWnd);
    REBARBANDINFOW band{};
    // cbSize must be set before RB_GETBANDINFOW. The V3 size covers the style and child fields
    // that fMask asks for.
    band.cbSize = REBARBANDINFOW_V3_SIZE;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD;
    ASSERT_TRUE(frame.m_wndReBar.SendMessage(RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band)));
    EXPECT_EQ(band.fStyle & 0xA0u, 0xA0u);
    EXPECT_EQ(band.hwndChild, frame.m_wndToolBar.m_hWnd);

    // All four rectangles are in the frame's client coordinates. The rebar fills the top edge at
    // full width, the status bar ends at the bottom edge, and the pane fills the gap between them
    // with no overlap or space.
    const RECT rcClient = frame.GetClientRect();
    const RECT rcReBar = ChildRect(frame, frame.m_wndReBar);
    const RECT rcStatus = ChildRect(frame, frame.m_wndStatusBar);
    const RECT rcPane = ChildRect(frame, pane);
    EXPECT_EQ(rcReBar.top, 0);
    EXPECT_GT(rcReBar.bottom, 0);
    EXPECT_EQ(rcReBar.right, rcClient.right);
    EXPECT_EQ(rcStatus.bottom, rcClient.bottom);
    EXPECT_GT(rcStatus.bottom - rcStatus.top, 0);
    EXPECT_EQ(rcPane.top, rcReBar.bottom);
    EXPECT_EQ(rcPane.bottom, rcStatus.top);
    EXPECT_EQ(rcPane.left, 0);
    EXPECT_EQ(rcPane.right, rcClient.right);

    // The show/hide commands take the bars out of the layout and back, with their checks.
    CCmdUI statusUI(ID_VIEW_STATUS_BAR_CMD);
    // UpdateCommandUI runs the frame's own handler for the status-bar command. m_nCheck is 1 while
    // the bar is visible.
    ASSERT_TRUE(frame.UpdateCommandUI(statusUI));
    EXPECT_EQ(statusUI.m_nCheck, 1);
    // The toggle hides the bar, and the next line shows that the layout handed its height to the
    // pane.
    frame.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR_CMD, 0);
    EXPECT_FALSE(::IsWindowVisible(frame.m_wndStatusBar));
    EXPECT_EQ(ChildRect(frame, pane).bottom, rcClient.bottom);
    CCmdUI hiddenUI(ID_VIEW_STATUS_BAR_CMD);
    frame.UpdateCommandUI(hiddenUI);
    EXPECT_EQ(hiddenUI.m_nCheck, 0);

    // The toolbar is hidden inside its rebar band. The check of its command follows visibility in
    // the same way.
    frame.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR_CMD, 0);
    EXPECT_FALSE(::IsWindowVisible(frame.m_wndToolBar));
    CCmdUI toolUI(ID_VIEW_TOOLBAR_CMD);
    frame.UpdateCommandUI(toolUI);
    EXPECT_EQ(toolUI.m_nCheck, 0);
    // A second toggle of each command shows both bars again, and the pane once more ends where the
    // status bar starts.
    frame.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR_CMD, 0);
    frame.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR_CMD, 0);
    EXPECT_TRUE(::IsWindowVisible(frame.m_wndToolBar));
    EXPECT_TRUE(::IsWindowVisible(frame.m_wndStatusBar));
    EXPECT_EQ(ChildRect(frame, pane).bottom, ChildRect(frame, frame.m_wndStatusBar).top);
}

TEST(FrameLayoutTest, EveryResizeEndsWithTheRebarsFinalHeight)
{
    // Three bands that share one row in a wide frame and wrap in a narrow one:
    // the rebar changes its height while the frame places it.
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ::SetWindowPos(frame, nullptr, 0, 0, 1200, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    // Here the rebar is created without a toolbar, and its three bands are plain statics of 250 x
    // 24.
    ASSERT_TRUE(frame.m_wndReBar.Create(frame, RBS_BANDBORDERS,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP));
    CWnd bands[3];
    for (CWnd& band : bands) {
        // Three bands of 250 each fit one row at 1200, need two rows at 700 and three at 420, as
        // the sizes table expects.
        ASSERT_TRUE(band.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 250, 24}, frame, 0));
        ASSERT_TRUE(frame.m_wndReBar.AddBar(&band));
    }
    CWnd pane;
    ASSERT_TRUE(pane.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, frame,
                              AFX_IDW_PANE_FIRST));
    ::ShowWindow(frame, SW_SHOWNA);
    frame.RecalcLayout();

    // The widths alternate between growing and shrinking, so a rebar that gets taller and one that
    // gets shorter are both checked. Layout here comes only from SetWindowPos, with no
    // RecalcLayout call.
    const struct {
        int cx;
        int nRows;
    } sizes[] = {{1200, 1}, {420, 3}, {1200, 1}, {700, 2}, {420, 3}, {1200, 1}};
    for (const auto& size : sizes) {
        ::SetWindowPos(frame, nullptr, 0, 0, size.cx, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT rcReBar = ChildRect(frame, frame.m_wndReBar);
        // RB_GETBARHEIGHT gives the height the bands need after wrapping. The rebar window must
        // match it, and the pane must start right under it, at every width.
        const int cyBands = static_cast<int>(frame.m_wndReBar.SendMessage(RB_GETBARHEIGHT));
        EXPECT_EQ(static_cast<int>(frame.m_wndReBar.SendMessage(RB_GETROWCOUNT)), size.nRows) << size.cx;
        EXPECT_EQ(rcReBar.bottom - rcReBar.top, cyBands) << size.cx;
        EXPECT_EQ(ChildRect(frame, pane).top, rcReBar.bottom) << size.cx << ": the pane starts under the rebar";
    }
}

TEST(FrameLayoutTest, TheFramePaintsNothingUnderItsBarsAndPane)
{
    // After a maximize the system moves a bar with its old bits and asks the
    // frame to paint the uncovered area; a frame that painted under its
    // children would wipe the moved bar out.
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ::SetWindowPos(frame, nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(frame.CreateBars(TRUE));
    CWnd pane;
    ASSERT_TRUE(pane.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, frame,
                              AFX_IDW_PANE_FIRST));
    ::ShowWindow(frame, SW_SHOWNA);
    frame.RecalcLayout();

    // GetRandomRgn with SYSRGN gives the DC's visible region in screen coordinates, and returns 1
    // when it has a region.
    CClientDC dc(frame);
    CRgn visible(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_EQ(::GetRandomRgn(dc, visible.Get(), SYSRGN), 1);
    // Each child's centre must be missing from the frame's visible region, meaning the frame's
    // drawing is clipped away wherever the rebar, the status bar or the pane lies.
    for (HWND hChild : {frame.m_wndReBar.m_hWnd, frame.m_wndStatusBar.m_hWnd, pane.m_hWnd}) {
        RECT rc{};
        ::GetWindowRect(hChild, &rc); // screen coordinates, as the region's
        EXPECT_FALSE(::PtInRegion(visible.Get(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2))
            << ::GetDlgCtrlID(hChild);
    }
}

namespace {

// Records the colour and setting changes it hears of.
class CChangeListener : public CWnd {
public:
    // One entry per message, in arrival order, so the broadcast test can compare whole sequences.
    std::vector<std::wstring> m_heard;
    BOOL Create(HWND hParent)
    {
        return CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, hParent, 0);
    }
    BEGIN_MSG_MAP(CChangeListener)
        ON_WM_SYSCOLORCHANGE(OnSysColorChange)
        ON_WM_SETTINGCHANGE(OnSettingChange)
    END_MSG_MAP_CHAIN(CWnd)
    void OnSysColorChange() { m_heard.push_back(L"colours"); }
    // The entry is the flags as a decimal number, a space, then the section name, or "-" when
    // lParam carried no string.
    void OnSettingChange(UINT uFlags, LPCWSTR lpszSection)
    {
        m_heard.push_back(std::to_wstring(uFlags) + L" " + (lpszSection ? lpszSection : L"-"));
    }
};

} // namespace

TEST(FrameBroadcastTest, ColourAndSettingChangesReachEveryDescendant)
{
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ASSERT_TRUE(frame.CreateBars(TRUE));
    // There are three depths: a direct child, a grandchild, and a listener inside the toolbar,
    // which is itself inside the rebar.
    CChangeListener child, grandchild, inBar;
    ASSERT_TRUE(child.Create(frame));
    ASSERT_TRUE(grandchild.Create(child));
    ASSERT_TRUE(inBar.Create(frame.m_wndToolBar)); // the toolbar sits in the rebar

    // The messages are sent only to the frame, so each listener hears them only if the frame
    // passes them down through every level.
    frame.SendMessage(WM_SYSCOLORCHANGE);
    frame.SendMessage(WM_SETTINGCHANGE, SPI_SETWHEELSCROLLLINES, 0);
    frame.SendMessage(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));

    // The second change carries no section and so reads as "-". The third has flags 0 and the
    // section "intl".
    const std::vector<std::wstring> expected{L"colours", std::to_wstring(SPI_SETWHEELSCROLLLINES) + L" -",
                                             L"0 intl"};
    EXPECT_EQ(child.m_heard, expected);
    EXPECT_EQ(grandchild.m_heard, expected);
    EXPECT_EQ(inBar.m_heard, expected);
}

namespace {

// The view handles id 100 and also greys it through its update handler. Because the view is first
// in the route, id 100 never reaches the frame, document or application while a view is active.
class CRouteView : public CView {
    DECLARE_DYNCREATE(CRouteView)
public:
    BEGIN_MSG_MAP(CRouteView)
        ON_COMMAND(100, OnCmd)
        ON_UPDATE_COMMAND_UI(100, OnUpdate)
    END_MSG_MAP_CHAIN(CView)
    void OnCmd() { g_route.push_back("view"); }
    void OnUpdate(CCmdUI& ui) { ui.Enable(FALSE); }
};
IMPLEMENT_DYNCREATE(CRouteView, CView)

class CRouteDoc : public CDocument {
    DECLARE_DYNCREATE(CRouteDoc)
public:
    // The document handles 100 to 102, but only 102 is left for it: the view takes 100 and the
    // frame takes 101 first.
    BEGIN_MSG_MAP(CRouteDoc)
        ON_COMMAND(100, OnCmd)
        ON_COMMAND(101, OnCmd)
        ON_COMMAND(102, OnCmd)
    END_MSG_MAP_CHAIN(CDocument)
    void OnCmd() { g_route.push_back("doc"); }
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)

class CRouteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CRouteFrame)
public:
    // The frame handles 100 and 101. While a view is active, only 101 reaches it.
    BEGIN_MSG_MAP(CRouteFrame)
        ON_COMMAND(100, OnCmd)
        ON_COMMAND(101, OnCmd)
    END_MSG_MAP_CHAIN(CFrameWnd)
    void OnCmd() { g_route.push_back("frame"); }
};
IMPLEMENT_DYNCREATE(CRouteFrame, CFrameWnd)

class CRouteApp : public CWinApp {
public:
    CRouteApp() : CWinApp(L"Route") {}
    // The application handles 100 to 103 and comes last, so only 103 is left for it.
    BEGIN_MSG_MAP(CRouteApp)
        ON_COMMAND(100, OnCmd)
        ON_COMMAND(101, OnCmd)
        ON_COMMAND(102, OnCmd)
        ON_COMMAND(103, OnCmd)
    END_MSG_MAP_CHAIN(CWinApp)
    void OnCmd() { g_route.push_back("app"); }
};

} // namespace

TEST(FrameRoutingTest, ViewThenFrameThenDocumentThenApplication)
{
    CRouteApp app;
    CRouteDoc doc;
    // The context gives LoadFrame the document and the view class to create. The asserts after
    // InitialUpdateFrame show that the view exists and is bound to this document.
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CRouteView);
    CRouteFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
    // The title is set before InitialUpdateFrame, so the frame title built there already includes
    // "TestDoc".
    doc.SetTitle(L"TestDoc");
    frame.InitialUpdateFrame(&doc, TRUE);
    ASSERT_NE(frame.GetActiveView(), nullptr);
    EXPECT_EQ(frame.GetActiveView()->GetDocument(), &doc);
    EXPECT_EQ(frame.GetActiveDocument(), &doc);
    // With FWS_ADDTOTITLE the application title comes first, then " - ", then the document title.
    EXPECT_EQ(frame.GetWindowText(), L"Test Frame - TestDoc");
    // The title bits: the document first, or only the application title.
    const LONG style = ::GetWindowLongW(frame, GWL_STYLE);
    ::SetWindowLongW(frame, GWL_STYLE, style | static_cast<LONG>(FWS_PREFIXTITLE));
    // OnUpdateFrameTitle re-reads the style bits on each call. FWS_PREFIXTITLE reverses the order,
    // and clearing every FWS_TITLEMASK bit leaves only the application title.
    frame.OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(frame.GetWindowText(), L"TestDoc - Test Frame");
    ::SetWindowLongW(frame, GWL_STYLE, style & ~static_cast<LONG>(FWS_TITLEMASK));
    frame.OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(frame.GetWindowText(), L"Test Frame");

    const struct {
        UINT nID;
        const char* who;
    } cases[] = {{100, "view"}, {101, "frame"}, {102, "doc"}, {103, "app"}, {104, nullptr}};
    for (const auto& c : cases) {
        g_route.clear();
        frame.SendMessage(WM_COMMAND, c.nID, 0);
        if (c.who)
            EXPECT_EQ(g_route, std::vector<std::string>{c.who}) << c.nID;
        else
            EXPECT_TRUE(g_route.empty());
        // HasCommandHandler must agree with whether the command actually ran somewhere along the
        // route.
        EXPECT_EQ(frame.HasCommandHandler(c.nID), c.who != nullptr) << c.nID;
    }
    // An accelerator of the frame's resource went into the application's table.
    EXPECT_NE(app.m_hAccelTable, nullptr);

    // Without an active view the route starts at the frame.
    frame.SetActiveView(nullptr);
    // With no active view, id 100 goes to the frame, whose handler comes before the document's and
    // the application's.
    g_route.clear();
    frame.SendMessage(WM_COMMAND, 100, 0);
    EXPECT_EQ(g_route, std::vector<std::string>{"frame"});
    // The table pointer the frame's resource put into the application is cleared before the
    // application object goes away.
    app.m_hAccelTable = nullptr;
}

TEST(FrameRoutingTest, MenuItemsAreUpdatedWhenTheirMenuOpens)
{
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ASSERT_TRUE(frame.CreateBars(FALSE));
    // This is the first popup of the frame's menu, which must contain the test ids used below.
    HMENU hPopup = ::GetSubMenu(::GetMenu(frame), 0);
    ASSERT_NE(hPopup, nullptr);
    auto isEnabled = [&](UINT nID) {
        return !(::GetMenuState(hPopup, nID, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    };
    auto isChecked = [&](UINT nID) { return (::GetMenuState(hPopup, nID, MF_BYCOMMAND) & MF_CHECKED) != 0; };

    // Switched off (as the program does), an item that nothing handles stays enabled.
    frame.m_bAutoMenuEnable = FALSE;
    // WM_INITMENUPOPUP runs the update handler for each item in the popup. The checks still come
    // from OnUpdateUnit (m_nUnit is ID_TEST_ONE) and from the frame's status-bar handler.
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
    EXPECT_TRUE(isEnabled(ID_TEST_NOHANDLER));
    EXPECT_TRUE(isChecked(ID_TEST_ONE));
    EXPECT_FALSE(isChecked(ID_TEST_TWO));
    EXPECT_TRUE(isChecked(ID_VIEW_STATUS_BAR_CMD));

    // With auto-enable on, an item with no command handler is greyed. ONE and TWO stay enabled
    // because OnUnit handles them.
    frame.m_bAutoMenuEnable = TRUE;
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
    EXPECT_FALSE(isEnabled(ID_TEST_NOHANDLER));
    EXPECT_TRUE(isEnabled(ID_TEST_ONE));
    EXPECT_TRUE(isEnabled(ID_TEST_TWO));
}

TEST(FrameRoutingTest, UnhandledEditCommandsReachTheFocusedEditField)
{
    CBarsFrame frame;
    ASSERT_TRUE(frame.Create());
    ::ShowWindow(frame, SW_SHOWNA);
    // This is a raw system edit with no framework wrapper, so the edit commands can reach it only
    // through the frame's fallback.
    HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"abc", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 100,
                                   20, frame, nullptr, nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    ::SetFocus(hEdit);
    // Without real focus the fallback has no target, so the test is skipped instead of failing.
    if (::GetFocus() != hEdit)
        GTEST_SKIP() << "no focus in this environment";
    auto text = [&] {
        wchar_t buf[64] = {};
        ::GetWindowTextW(hEdit, buf, 64);
        return std::wstring(buf);
    };
    ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
    // CBarsFrame's map has no cut handler, so the frame hands the command to the focused edit.
    // With all of "abc" selected, the cut empties it and leaves "abc" on the clipboard.
    frame.SendMessage(WM_COMMAND, ID_EDIT_CUT_CMD, 0); // as Ctrl+X arrives
    EXPECT_EQ(text(), L"");
    frame.SendMessage(WM_COMMAND, ID_EDIT_UNDO_CMD, 0);
    EXPECT_EQ(text(), L"abc");
    ::SendMessageW(hEdit, EM_SETSEL, 3, 3);
    // The caret sits after the third character, and pasting the cut "abc" there gives "abcabc".
    // This relies on the clipboard still holding the cut text.
    frame.SendMessage(WM_COMMAND, ID_EDIT_PASTE_CMD, 0);
    EXPECT_EQ(text(), L"abcabc");

    // Without an edit field in focus the command does nothing.
    ::SetFocus(frame);
    // With the frame focused, nothing receives the paste and the text stays unchanged.
    frame.SendMessage(WM_COMMAND, ID_EDIT_PASTE_CMD, 0);
    EXPECT_EQ(text(), L"abcabc");
}

TEST(FrameLayoutTest, FramesWithBarsLeaveNothingBehind)
{
    // Each call builds a frame with bars, runs one idle update and one prompt, then destroys all
    // of it when the lambda returns. An ASSERT failing inside returns only from the lambda, but
    // the failure is still recorded.
    auto cycle = [] {
        CBarsFrame frame;
        ASSERT_TRUE(frame.Create());
        ASSERT_TRUE(frame.CreateBars(TRUE));
        ::ShowWindow(frame, SW_SHOWNA);
        frame.m_wndToolBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        frame.SendMessage(WM_SETMESSAGESTRING, ID_TEST_ONE, 0);
    };
    // The first cycle runs before the counts are taken, so one-time setup is not counted as a
    // leak.
    cycle(); // classes registered, shared resources loaded once
    // Pending messages are processed before each count, so work still queued from destroyed
    // windows does not skew the numbers.
    testsupport::PumpMessages();
    const testsupport::ResourceCounts before = testsupport::CurrentResources();
    // Ten cycles turn any per-cycle leak into a difference of at least ten in one of the three
    // counts.
    for (int i = 0; i < 10; ++i)
        cycle();
    testsupport::PumpMessages();
    const testsupport::ResourceCounts after = testsupport::CurrentResources();
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
    EXPECT_EQ(after.handles, before.handles);
}

namespace {

// A top-down 32-bit strip whose pixels are given row by row.
CBitmap MakeStrip(int cx, int cy, const std::vector<COLORREF>& pixels)
{
    // MakeBitmap returns the DIB's pixel pointer through px. Rows run top-down, so pixel (x, y) is
    // px[y * cx + x]. At most pixels.size() entries are written, and the caller must not pass more
    // than cx * cy of them.
    uint32_t* px = nullptr;
    CBitmap bitmap = DibCanvas::MakeBitmap(cx, cy, &px);
    for (size_t i = 0; px && i < pixels.size(); ++i)
        px[i] = DibCanvas::ToPixel(pixels[i]);
    return bitmap;
}

} // namespace

TEST(ToolBarImagesTest, SilverShowsTheBackgroundAndDisabledGlyphsAreGreyed)
{
    const COLORREF S = TOOLBAR_IMAGE_BACKGROUND, navy = RGB(0, 0, 128), white = RGB(255, 255, 255),
                   red = RGB(224, 0, 0), pale = RGB(171, 171, 171); // pale greys to silver
    // Two images of 3 x 2: navy and white on silver; red and pale.
    const CBitmap strip = MakeStrip(6, 2, {S, navy, white, red, S, pale,
                                           S, S, S, S, S, S});
    CToolBarImages images;
    // A 6-wide strip with images of 3 x 2 yields two images. S is the colour treated as
    // transparent in both lists.
    ASSERT_TRUE(MakeToolBarImages(strip.Get(), SIZE{3, 2}, S, images));
    EXPECT_EQ(::ImageList_GetImageCount(images.normal.Get()), 2);
    EXPECT_EQ(::ImageList_GetImageCount(images.disabled.Get()), 2);

    // The backdrop colour appears nowhere in the strip, so it shows through exactly where an image
    // is transparent.
    const COLORREF backdrop = RGB(255, 0, 255);
    // The canvas is refilled before every draw, so each check sees only the last image drawn.
    auto draw = [&](HIMAGELIST list, int nImage, DibCanvas& canvas) {
        canvas.Fill(backdrop);
        ::ImageList_Draw(list, nImage, canvas.Dc(), 0, 0, ILD_NORMAL);
    };
    DibCanvas normal(3, 2), disabled(3, 2);
    draw(images.normal.Get(), 0, normal);
    draw(images.disabled.Get(), 0, disabled);
    for (int x = 0; x < 3; ++x) {
        // Row 1 of image 0 is all S, so it must be fully transparent in both lists.
        EXPECT_EQ(normal.At(x, 1), backdrop) << x;
        EXPECT_EQ(disabled.At(x, 1), backdrop) << x;
    }
    EXPECT_EQ(normal.At(0, 0), backdrop);
    EXPECT_EQ(normal.At(1, 0), navy);
    EXPECT_EQ(normal.At(2, 0), white);
    EXPECT_EQ(disabled.At(0, 0), backdrop);
    const COLORREF greyNavy = disabled.At(1, 0), greyWhite = disabled.At(2, 0);
    for (COLORREF grey : {greyNavy, greyWhite}) {
        // A disabled glyph pixel is a grey, with equal red, green and blue parts.
        EXPECT_EQ(GetRValue(grey), GetGValue(grey));
        EXPECT_EQ(GetGValue(grey), GetBValue(grey));
        EXPECT_NE(grey, backdrop);
    }
    EXPECT_LT(GetRValue(greyNavy), GetRValue(greyWhite)) << "dark stays darker than light";
    EXPECT_NE(greyWhite, white) << "a white glyph part still shows on white";

    // A glyph colour whose grey would be the mask colour still shows.
    draw(images.disabled.Get(), 1, disabled);
    // In image 1, pale at x 2 and red at x 0 must still show in the disabled list, while the
    // silver at x 1 stays transparent.
    EXPECT_NE(disabled.At(2, 0), backdrop);
    EXPECT_NE(disabled.At(0, 0), backdrop);
    EXPECT_EQ(disabled.At(1, 0), backdrop);

    CToolBarImages none;
    // Three inputs are refused: a null bitmap, an image width of 7 that is wider than the 6-pixel
    // strip, and a zero width. After the refusals the output's normal list is still empty.
    EXPECT_FALSE(MakeToolBarImages(nullptr, SIZE{3, 2}, S, none));
    EXPECT_FALSE(MakeToolBarImages(strip.Get(), SIZE{7, 2}, S, none)) << "narrower than one image";
    EXPECT_FALSE(MakeToolBarImages(strip.Get(), SIZE{0, 2}, S, none));
    EXPECT_FALSE(none.normal);
}
