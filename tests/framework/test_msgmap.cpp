// Message maps, default processing, reflection and subclassing, on real
// (headless) windows.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/wnd.h"

namespace {

// A private message number that only these test maps handle.
constexpr UINT WM_TEST_RAW = WM_APP + 1;
// ID_FIRST to ID_LAST is the inclusive command range 200 to 202. ID_CHILD is the control ID a
// child gets when Create is given a parent.
constexpr UINT ID_FIRST = 200, ID_LAST = 202, ID_SINGLE = 300, ID_CHILD = 77;

// Records handler calls in order. The fixture clears it before each test, and the tests clear it
// again after window creation.
std::vector<std::string> g_log;

RECT Rect0() { return RECT{0, 0, 100, 100}; }

class CBaseTestWnd : public CWnd {
public:
    // With a parent, the window is a child with ID_CHILD. Without one, it is a popup with ID 0.
    BOOL Create(HWND hParent = nullptr)
    {
        RegisterWndClass(L"TvTestWnd", 0, nullptr, nullptr);
        return CreateEx(0, L"TvTestWnd", L"", hParent ? WS_CHILD : WS_POPUP, Rect0(), hParent,
                        hParent ? ID_CHILD : 0);
    }
    // The base map handles WM_TIMER and WM_TEST_RAW and passes everything else on to CWnd.
    BEGIN_MSG_MAP(CBaseTestWnd)
        ON_WM_TIMER(OnTimer)
        ON_MESSAGE(WM_TEST_RAW, OnRaw)
    END_MSG_MAP_CHAIN(CWnd)

    void OnTimer(UINT_PTR id) { g_log.push_back("base timer " + std::to_string(id)); }
    // Returns wParam + 1, so an answer of 2 to wParam 1 shows that the base entry answered.
    LRESULT OnRaw(WPARAM w, LPARAM) { g_log.push_back("base raw"); return static_cast<LRESULT>(w) + 1; }
    // Logged so the tests can check that PostNcDestroy runs once, after the window is gone.
    void PostNcDestroy() override { g_log.push_back("postncdestroy"); }
};

class CDerivedTestWnd : public CBaseTestWnd {
public:
    BOOL m_bPassRaw = FALSE;
    // This map is searched before CBaseTestWnd's, so its WM_TEST_RAW entry hides the base one
    // unless it passes the message on.
    BEGIN_MSG_MAP(CDerivedTestWnd)
        ON_WM_CREATE(OnCreate)
        ON_WM_SIZE(OnSize)
        ON_COMMAND(ID_SINGLE, OnSingle)
        ON_COMMAND_RANGE(ID_FIRST, ID_LAST, OnRange)
        ON_NOTIFY_T(NM_CLICK, ID_CHILD, NMMOUSE, OnChildClick)
        ON_CONTROL(STN_CLICKED, ID_CHILD, OnChildStnClicked)
        ON_MESSAGE(WM_TEST_RAW, OnRaw2)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
    END_MSG_MAP_CHAIN(CBaseTestWnd)

    int OnCreate(CREATESTRUCTW& cs) { g_log.push_back("create " + std::to_string(cs.cx)); return 0; }
    void OnSize(UINT type, int cx, int cy)
    {
        g_log.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnSingle() { g_log.push_back("single"); }
    void OnRange(UINT id) { g_log.push_back("range " + std::to_string(id)); }
    // Returns 5, unlike the child's 7, so the WM_NOTIFY result shows whether the parent or the
    // child answered.
    LRESULT OnChildClick(NMMOUSE& nm) { g_log.push_back("parent click " + std::to_string(nm.pt.x)); return 5; }
    void OnChildStnClicked() { g_log.push_back("parent stn"); }
    LRESULT OnRaw2(WPARAM, LPARAM)
    {
        g_log.push_back("derived raw");
        // SetMsgHandled(FALSE) makes the dispatcher drop the 99 and go on to the base entry, which
        // answers 2 for wParam 1.
        if (m_bPassRaw)
            SetMsgHandled(FALSE);
        return 99;
    }
    // Returns 42 through BOOL. The test expects that value unchanged as the LRESULT of
    // WM_ERASEBKGND.
    BOOL OnEraseBkgnd(HDC) { return 42; }
};

// A control that answers its own notifications (reflected from its parent).
class CSelfHandlingChild : public CBaseTestWnd {
public:
    // When FALSE, the child declines reflected clicks, and the parent's own entry runs.
    BOOL m_bTakeClicks = TRUE;
    // A stock brush, so the test can compare handles without creating or freeing one.
    HBRUSH m_hBrush = reinterpret_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    // Reflected entries: WM_NOTIFY, WM_COMMAND and WM_CTLCOLOR messages that the parent gets from
    // this child are offered to the child's map first.
    BEGIN_MSG_MAP(CSelfHandlingChild)
        ON_NOTIFY_REFLECT_T(NM_CLICK, NMMOUSE, OnReflectedClick)
        ON_CONTROL_REFLECT(STN_CLICKED, OnReflectedStn)
        ON_CTLCOLOR_REFLECT(OnCtlColor)
    END_MSG_MAP_CHAIN(CBaseTestWnd)

    LRESULT OnReflectedClick(NMMOUSE&)
    {
        g_log.push_back("child click");
        if (!m_bTakeClicks)
            SetMsgHandled(FALSE);
        return 7;
    }
    void OnReflectedStn() { g_log.push_back("child stn"); }
    // For WM_CTLCOLORSTATIC, the test expects type 6 here. The brush returned becomes the parent's
    // answer.
    HBRUSH OnCtlColor(HDC, UINT type) { g_log.push_back("child color " + std::to_string(type)); return m_hBrush; }
};

class MsgMapTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
};

// The NMMOUSE lives on the stack, which works because SendMessageW does not return until the
// message is handled. hwndFrom decides whether the notification is reflected.
LRESULT SendClick(HWND hParent, HWND hFrom, UINT_PTR id, LONG x)
{
    NMMOUSE nm{};
    nm.hdr.hwndFrom = hFrom;
    nm.hdr.idFrom = id;
    nm.hdr.code = NM_CLICK;
    nm.pt.x = x;
    return ::SendMessageW(hParent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
}

} // namespace

TEST_F(MsgMapTest, TypedHandlersReceiveCrackedArguments)
{
    CDerivedTestWnd wnd;
    ASSERT_TRUE(wnd.Create());
    // WM_CREATE reaches OnCreate with the cracked CREATESTRUCTW, whose cx is 100 from Rect0.
    EXPECT_EQ(g_log.front(), "create 100");
    g_log.clear();

    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_SINGLE, 0), 0);
    // A high word of 1 marks an accelerator, and the same ON_COMMAND entry still runs.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_SINGLE, 1), 0); // accelerator
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(201, 0), 0);
    // 203 is outside 200 to 202 and not mapped, so it logs nothing.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_LAST + 1, 0), 0); // outside the range
    EXPECT_EQ(wnd.SendMessage(WM_ERASEBKGND), 42);

    const std::vector<std::string> expected{"size 0 640x480", "single", "single", "range 201"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(MsgMapTest, UnhandledMessagesChainToBaseThenDefault)
{
    CDerivedTestWnd wnd;
    ASSERT_TRUE(wnd.Create());
    g_log.clear();

    // WM_TIMER is not in the derived map, so it reaches the base entry with id 17.
    wnd.SendMessage(WM_TIMER, 17);
    EXPECT_EQ(wnd.SendMessage(WM_TEST_RAW, 1), 99); // derived entry handles it
    wnd.m_bPassRaw = TRUE;
    // Passed on, so the base OnRaw answers 1 + 1 = 2 after the derived handler has logged.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_RAW, 1), 2); // passed on to the base entry
    // Nothing maps WM_SETTEXT: the default window procedure stores the text.
    ::SetWindowTextW(wnd, L"hello");
    // With nothing mapped for WM_SETTEXT, the default window procedure stored the text.
    EXPECT_EQ(wnd.GetWindowText(), L"hello");

    const std::vector<std::string> expected{"base timer 17", "derived raw", "derived raw", "base raw"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(MsgMapTest, ControlNotificationsAreReflectedToTheChildFirst)
{
    CDerivedTestWnd parent;
    ASSERT_TRUE(parent.Create());
    CSelfHandlingChild child;
    ASSERT_TRUE(child.Create(parent));
    g_log.clear();

    // The child's reflected handler answers 7, and the parent's OnChildClick does not run.
    EXPECT_EQ(SendClick(parent, child, ID_CHILD, 3), 7);
    // The lParam is the child's HWND, which marks the WM_COMMAND and the WM_CTLCOLORSTATIC as
    // coming from this child.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, STN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
    const HBRUSH hbr = reinterpret_cast<HBRUSH>(
        parent.SendMessage(WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(child.m_hWnd)));
    EXPECT_EQ(hbr, child.m_hBrush);

    // A child that declines its notification leaves it to the parent's own map.
    child.m_bTakeClicks = FALSE;
    // The declined click runs both handlers, and the parent's answer of 5 is returned.
    EXPECT_EQ(SendClick(parent, child, ID_CHILD, 9), 5);

    const std::vector<std::string> expected{"child click", "child stn", "child color 6",
                                            "child click", "parent click 9"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(MsgMapTest, NotificationsOfNonChildrenAreNotReflected)
{
    CDerivedTestWnd parent;
    ASSERT_TRUE(parent.Create());
    CSelfHandlingChild stranger; // a top-level window, not parent's child
    ASSERT_TRUE(stranger.Create());
    g_log.clear();

    // stranger is not parent's child, so the parent's entry answers at once and the stranger's map
    // is never asked.
    EXPECT_EQ(SendClick(parent, stranger, ID_CHILD, 4), 5);
    const std::vector<std::string> expected{"parent click 4"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(MsgMapTest, HandleMapFollowsTheWindowsLife)
{
    auto* pWnd = new CDerivedTestWnd;
    ASSERT_TRUE(pWnd->Create());
    const HWND hWnd = pWnd->m_hWnd;
    EXPECT_EQ(CWnd::FromHandle(hWnd), pWnd);
    g_log.clear();

    ::DestroyWindow(hWnd);
    // Once the window is destroyed, its handle no longer maps to the object, m_hWnd is null and
    // PostNcDestroy ran once.
    EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
    EXPECT_EQ(pWnd->m_hWnd, nullptr);
    EXPECT_EQ(g_log, std::vector<std::string>{"postncdestroy"});
    // m_hWnd is already null, so the destructor only frees the object.
    delete pWnd; // nothing left to destroy

    // An object that still owns its window destroys it.
    HWND hOwned;
    {
        // This object still owns a live window when it goes out of scope, so its destructor
        // destroys the window.
        CDerivedTestWnd owned;
        ASSERT_TRUE(owned.Create());
        hOwned = owned.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hOwned));
}

namespace {

class CSubclassedButton : public CWnd {
public:
    int m_nClicks = 0;
    BEGIN_MSG_MAP(CSubclassedButton)
        ON_WM_LBUTTONDOWN(OnLButtonDown)
    END_MSG_MAP_CHAIN(CWnd)
    void OnLButtonDown(UINT, POINT) { ++m_nClicks; }
};

} // namespace

TEST_F(MsgMapTest, SubclassedControlKeepsItsOwnBehaviour)
{
    HWND hButton = ::CreateWindowExW(0, L"BUTTON", L"Press", WS_POPUP | BS_PUSHBUTTON, 0, 0, 80,
                                     20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hButton, nullptr);
    // The button's own window procedure, which must be back in place once the object is gone.
    const LONG_PTR original = ::GetWindowLongPtrW(hButton, GWLP_WNDPROC);
    {
        CSubclassedButton button;
        ASSERT_TRUE(button.SubclassWindow(hButton));
        // A second object cannot bind a window that is already subclassed.
        EXPECT_FALSE(CSubclassedButton().SubclassWindow(hButton)) << "bound twice";
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_EQ(button.m_nClicks, 1);
        // Unmapped messages reach the button's own procedure.
        wchar_t text[16] = {};
        button.SendMessage(WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, L"Press");
        // The popup was created without an ID, so GetDlgCtrlID gives 0.
        EXPECT_EQ(button.GetDlgCtrlID(), 0);
    }
    // The object's end gives the window its own procedure back, and leaves it alive.
    EXPECT_TRUE(::IsWindow(hButton));
    // The button's own procedure is back, and the handle no longer maps to any object.
    EXPECT_EQ(::GetWindowLongPtrW(hButton, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandle(hButton), nullptr);
    ::DestroyWindow(hButton);
}

TEST_F(MsgMapTest, CreatedSystemControlIsSubclassed)
{
    CSubclassedButton button;
    // CreateEx with the system class "BUTTON" binds the object to the new window, so this class's
    // map gets the window's messages.
    ASSERT_TRUE(button.CreateEx(0, L"BUTTON", L"x", WS_POPUP, Rect0(), nullptr, 0));
    EXPECT_EQ(CWnd::FromHandle(button), &button);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(button.m_nClicks, 1);
}

TEST_F(MsgMapTest, DefaultPositionAndSizeAreLeftToTheSystem)
{
    CBaseTestWnd wnd;
    CBaseTestWnd::RegisterWndClass(L"TvTestWnd", 0, nullptr, nullptr);
    // CW_USEDEFAULT in all four fields must reach the system as it stands. If the size were worked
    // out as right minus left, the width would be d - d = 0.
    const int d = static_cast<int>(CW_USEDEFAULT);
    ASSERT_TRUE(wnd.CreateEx(0, L"TvTestWnd", L"", WS_OVERLAPPEDWINDOW, RECT{d, d, d, d}, nullptr, 0));
    const RECT rc = wnd.GetWindowRect();
    EXPECT_GT(rc.right - rc.left, 100) << "a default width, not CW_USEDEFAULT minus itself";
    EXPECT_GT(rc.bottom - rc.top, 100);
}

namespace {

// A window whose handlers throw where a test asks them to.
class CThrowingWnd : public CBaseTestWnd {
public:
    BOOL m_bThrowOnCreate = FALSE;
    BOOL m_bDestroyBeforeThrow = FALSE;
    BOOL m_bPassOuter = FALSE;
    BEGIN_MSG_MAP(CThrowingWnd)
        ON_WM_CREATE(OnCreate)
        ON_MESSAGE(WM_SETTEXT, OnSetText)
        ON_MESSAGE(WM_TEST_RAW, OnOuter)
    END_MSG_MAP_CHAIN(CBaseTestWnd)

    int OnCreate(CREATESTRUCTW&)
    {
        // The throw escapes the WM_CREATE handler. The test expects it to be reported and the
        // creation to fail.
        if (m_bThrowOnCreate)
            throw std::runtime_error("no room");
        return 0;
    }
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        // Destroys its own window and then throws, so the window is gone while an outer message is
        // still being handled.
        if (m_bDestroyBeforeThrow)
            ::DestroyWindow(m_hWnd);
        throw std::invalid_argument("bad text");
    }
    // Sends a message whose handler throws from inside this one, then goes on.
    LRESULT OnOuter(WPARAM, LPARAM)
    {
        g_log.push_back("outer before");
        if (m_bPassOuter)
            SetMsgHandled(FALSE);
        const HWND hWnd = m_hWnd;
        ::SetWindowTextW(hWnd, L"inner");
        g_log.push_back("outer after");
        // 5 is the answer whenever this handler keeps the message. If it passed the message on,
        // the base answers wParam + 1.
        return 5;
    }
};

// One reported handler exception: the window, the message and the exception text.
struct SeenException {
    HWND hWnd;
    UINT uMsg;
    std::wstring what;
};

class HandlerExceptionTest : public MsgMapTest {
protected:
    std::vector<SeenException> m_seen;
    // Installed when the fixture is built and restored when it is destroyed. m_seen is declared
    // first, so it exists before the hook can call the lambda and lasts until the guard has
    // restored the hook.
    CHook<HandlerExceptionReport>::CGuard m_hook = HandlerExceptionHook().Install(
        [this](HWND hWnd, UINT uMsg, const std::wstring& what) { m_seen.push_back({hWnd, uMsg, what}); });
};

} // namespace

TEST_F(HandlerExceptionTest, TheMessageGetsItsDefaultProcessingAndTheWindowGoesOn)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.Create());
    g_log.clear();

    // The handler threw, yet SetWindowTextW succeeds, and one report names this window, WM_SETTEXT
    // and the text "bad text".
    EXPECT_TRUE(::SetWindowTextW(wnd, L"after"));
    EXPECT_EQ(wnd.GetWindowText(), L"after") << "the default processing stored the text";
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].hWnd, wnd.m_hWnd);
    EXPECT_EQ(m_seen[0].uMsg, static_cast<UINT>(WM_SETTEXT));
    EXPECT_EQ(m_seen[0].what, L"bad text");

    // A throw inside a message sent from a handler ends at the inner message.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_RAW, 1), 5);
    // The inner WM_SETTEXT threw, yet its text was stored, and the outer handler went on to log
    // "outer after" and return 5.
    EXPECT_EQ(wnd.GetWindowText(), L"inner");
    // The outer handler's own "not handled" survives the inner throw.
    wnd.m_bPassOuter = TRUE;
    // The SetMsgHandled(FALSE) made before the inner throw still holds, so the base answers 1 + 1
    // = 2.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_RAW, 1), 2) << "passed on to the base's entry";
    // The window still dispatches normally after three handler exceptions.
    wnd.SendMessage(WM_TIMER, 3);

    const std::vector<std::string> expected{"outer before", "outer after", "outer before",
                                            "outer after", "base raw", "base timer 3"};
    EXPECT_EQ(g_log, expected);
    // Three reports: the direct WM_SETTEXT and the two inner ones.
    EXPECT_EQ(m_seen.size(), 3u);
}

TEST_F(HandlerExceptionTest, AWindowDestroyedByAThrowingHandlerIsFinishedOnce)
{
    auto* pWnd = new CThrowingWnd;
    ASSERT_TRUE(pWnd->Create());
    const HWND hWnd = pWnd->m_hWnd;
    pWnd->m_bDestroyBeforeThrow = TRUE;
    g_log.clear();

    // The inner handler destroys the window and throws. The outer handler still finishes and
    // returns 5.
    EXPECT_EQ(::SendMessageW(hWnd, WM_TEST_RAW, 0, 0), 5);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
    // Finished only when the outer message returned, and once.
    const std::vector<std::string> expected{"outer before", "outer after", "postncdestroy"};
    // postncdestroy comes after "outer after" and appears only once, so the window was finished
    // when the outer message returned, and only then.
    EXPECT_EQ(g_log, expected);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].uMsg, static_cast<UINT>(WM_SETTEXT));
    // The window is already gone, so deleting only frees the object.
    delete pWnd;
}

TEST_F(HandlerExceptionTest, AThrowingCreationHandlerFailsTheCreation)
{
    CThrowingWnd wnd;
    wnd.m_bThrowOnCreate = TRUE;
    // The exception from WM_CREATE makes Create fail and leaves m_hWnd null. One WM_CREATE report
    // carries "no room".
    EXPECT_FALSE(wnd.Create());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].uMsg, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(m_seen[0].what, L"no room");

    wnd.m_bThrowOnCreate = FALSE;
    // After the failed attempt, the same object can still create a window.
    EXPECT_TRUE(wnd.Create()) << "the object can make its window again";
}
