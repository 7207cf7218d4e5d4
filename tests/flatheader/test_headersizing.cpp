// Divider drags on the flat header: width limits, fixed widths, and a cursor that
// is never left confined, driven by real press, move and release messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "headermouse.h"

namespace {

// Reads the rectangle the cursor is currently confined to; the zero-initialised RECT is what comes
// back if the query fails.
RECT ClipRect()
{
    RECT rc{};
    ::GetClipCursor(&rc);
    return rc;
}

} // namespace

using HeaderSizingTest = HeaderMouseTest;

TEST_F(HeaderSizingTest, DividerDragsStayWithinTheWidthLimits)
{
    const RECT rcScreen = ClipRect();
    // Starts from an unconfined cursor, so every later comparison with rcScreen means the cursor
    // is free.
    ASSERT_EQ(WholeScreen(), rcScreen);
    // X spans 100..200; its divider is gripped at 196, 4 pixels left of its edge.
    struct Case {
        const char* name;
        int nFlags, nMin, nMax;
        bool clipped;
        int clipLeft, clipRight; // relative to the press point's screen x
        struct Step {
            int x;
            int width;
        } steps[4];
    } cases[] = {
        {"50..200", 0, 50, 200, true, -50, 101, {{500, 200}, {-300, 50}, {216, 120}, {295, 199}}},
        {"minimum only", 0, 50, 0, true, -50, 16285, {{30000, 16384}, {-300, 50}, {1196, 1100}, {146, 50}}},
        {"maximum only", 0, 0, 200, true, -100, 101, {{500, 200}, {-300, 0}, {100, 4}, {96, 0}}},
        {"no limits", 0, 0, 0, false, 0, 0, {{500, 404}, {216, 120}, {100, 4}, {-300, 0}}},
        {"fixed width", HIF_FIXEDWIDTH, 50, 200, false, 0, 0, {{500, 100}, {150, 100}, {30, 100}, {196, 100}}},
    };
    // X's width follows the pointer as x - 96 (press at 196 on a 100-wide item), then is clamped.
    // For example, 216 gives 120 and 500 gives 404 with no limits. With no maximum, the "minimum
    // only" case shows the cap at 16384. With no minimum, the floor is 0.
    for (const Case& c : cases) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = 100;
        // Each case starts X at width 100 again, because the previous case released at a different
        // width.
        m_header.SendMessage(HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
        HEADERITEMINFO info;
        info.nFlags = c.nFlags;
        info.nMinWidth = c.nMin;
        info.nMaxWidth = c.nMax;
        ASSERT_TRUE(m_header.SetItemInfo(1, info)) << c.name;
        ASSERT_EQ(100, ItemWidth(1)) << c.name;
        s_notes.clear();

        HitTest(196);
        Press(196);
        const int xPress = ToScreen(196, kMid).x;
        // The clip edges are the pointer positions of the limit widths. For 50..200, a width of 50
        // sits at 146 (xPress - 50), and a width of 200 sits at 296, so the exclusive right edge
        // is xPress + 101.
        if (c.clipped) {
            // The cursor is held where the width stays within the limits; the
            // system cuts the rectangle to the screen.
            RECT rcExpected = rcScreen;
            rcExpected.left = std::max<LONG>(rcScreen.left, xPress + c.clipLeft);
            rcExpected.right = std::min<LONG>(rcScreen.right, xPress + c.clipRight);
            EXPECT_EQ(rcExpected, ClipRect()) << c.name;
        } else {
            EXPECT_EQ(rcScreen, ClipRect()) << c.name;
        }
        // The first three steps are moves and the fourth is the release, so the width is also
        // checked at the point where the drag ends.
        for (int i = 0; i < 3; ++i) {
            Move(c.steps[i].x);
            EXPECT_EQ(c.steps[i].width, ItemWidth(1)) << c.name << " at " << c.steps[i].x;
        }
        Release(c.steps[3].x);
        EXPECT_EQ(c.steps[3].width, ItemWidth(1)) << c.name << " released at " << c.steps[3].x;
        EXPECT_EQ(rcScreen, ClipRect()) << c.name << ": the cursor is free after the release";
        // A fixed-width item starts no tracking, so HDN_BEGINTRACKW is sent only for sizable
        // items, and never a drag of the item itself.
        EXPECT_EQ(c.nFlags & HIF_FIXEDWIDTH ? 0u : 1u, Notes(HDN_BEGINTRACKW).size()) << c.name;
        EXPECT_TRUE(Notes(HDN_BEGINDRAG).empty()) << c.name;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.name;
    }
}

// Point 204 lies right of X's edge at 200 but still grips X's divider. Point 96 grips W's divider,
// which stays sizable.
TEST_F(HeaderSizingTest, FixedDividerShowsTheArrowAndIgnoresDoubleClicks)
{
    HEADERITEMINFO fixed;
    fixed.nFlags = HIF_FIXEDWIDTH;
    ASSERT_TRUE(m_header.SetItemInfo(1, fixed));
    const HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    struct Case {
        int x;
        bool arrowForced; // the header answers WM_SETCURSOR itself
        bool fits;        // a double click reaches the control's divider handling
    } cases[] = {
        {196, true, false},  // X's divider, X fixed
        {204, true, false},  // the same divider, gripped right of the edge
        {96, false, true},   // W's divider, W sizable
        {150, false, false}, // X itself
    };
    for (const Case& c : cases) {
        s_notes.clear();
        HitTest(c.x);
        ::SetCursor(nullptr);
        const LRESULT lSet = m_header.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_header.m_hWnd),
                                                  MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.arrowForced, lSet != 0) << c.x;
        if (c.arrowForced) {
            EXPECT_EQ(hArrow, ::GetCursor()) << c.x;
        }
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, c.x, kMid);
        // The release ends the gesture the double click began, so each case starts without a press
        // pending.
        Release(c.x);
        EXPECT_EQ(c.fits ? 1u : 0u, Notes(HDN_DIVIDERDBLCLICKW).size()) << c.x;
    }
    // No double click on any divider changed X's width.
    EXPECT_EQ(100, ItemWidth(1));
}

TEST_F(HeaderSizingTest, CancelledDividerDragFreesTheCursor)
{
    // A second window gives SetCapture somewhere else to move the capture to, away from the
    // header.
    HWND hOther = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hOther);
    const RECT rcScreen = ClipRect();
    HEADERITEMINFO limits;
    limits.nMinWidth = 50;
    limits.nMaxWidth = 200;
    ASSERT_TRUE(m_header.SetItemInfo(1, limits));
    struct Case {
        const char* name;
        std::function<void()> cancel;
    } cases[] = {
        {"cancel mode", [&] { m_header.SendMessage(WM_CANCELMODE); }},
        {"capture taken", [&] { ::SetCapture(hOther); }},
        {"capture released", [&] { ::ReleaseCapture(); }},
    };
    for (const Case& c : cases) {
        Press(196);
        Move(250);
        // Moving from 196 to 250 gives 250 - 96 = 154, which lies inside the 50..200 limits. The
        // clip is therefore already in force before the cancel.
        ASSERT_EQ(154, ItemWidth(1)) << c.name;
        ASSERT_NE(rcScreen, ClipRect()) << c.name;
        c.cancel();
        EXPECT_EQ(rcScreen, ClipRect()) << c.name << ": the cursor must not stay confined";
        // Moves of the dead gesture no longer size the item.
        Move(280);
        // Without the cancel, 280 would give 184. Keeping 154 shows the gesture is over.
        EXPECT_EQ(154, ItemWidth(1)) << c.name;
        ::ReleaseCapture();
        Release(280);
        EXPECT_EQ(154, ItemWidth(1)) << c.name << ": a late release keeps the width of the cancel";
        EXPECT_EQ(rcScreen, ClipRect()) << c.name;
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = 100;
        // X goes back to width 100 so the next case's move to 250 again gives 154.
        m_header.SendMessage(HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    }
    ::DestroyWindow(hOther);
}

TEST_F(HeaderSizingTest, RefusedDividerDragLeavesTheCursorFree)
{
    const RECT rcScreen = ClipRect();
    HEADERITEMINFO limits;
    limits.nMinWidth = 50;
    limits.nMaxWidth = 200;
    ASSERT_TRUE(m_header.SetItemInfo(1, limits));
    // Answering 1 to HDN_BEGINTRACKW refuses the drag for as long as this handler is installed.
    s_answer = [](const HeaderNote& n) -> LRESULT { return n.code == HDN_BEGINTRACKW ? 1 : 0; };
    HitTest(196);
    Press(196);
    EXPECT_EQ(1u, Notes(HDN_BEGINTRACKW).size());
    EXPECT_EQ(nullptr, ::GetCapture()) << "the control takes no capture for a refused drag";
    EXPECT_EQ(rcScreen, ClipRect()) << "no release will come to free the cursor";
    Move(250);
    EXPECT_EQ(100, ItemWidth(1)) << "moves after a refused press size nothing";

    // The next drag, allowed, confines and sizes as usual.
    Release(250);
    // With the handler removed, the notification is answered 0 and the drag is allowed.
    s_answer = nullptr;
    HitTest(196);
    Press(196);
    EXPECT_NE(rcScreen, ClipRect());
    Move(250);
    EXPECT_EQ(154, ItemWidth(1));
    Release(250);
    EXPECT_EQ(rcScreen, ClipRect());
}

// Only a minimum is set, so the press alone confines the cursor. The test then checks that
// destroying the window frees it with no release ever arriving.
TEST_F(HeaderSizingTest, DestroyingTheHeaderMidDragFreesTheCursor)
{
    const RECT rcScreen = ClipRect();
    HEADERITEMINFO limits;
    limits.nMinWidth = 50;
    ASSERT_TRUE(m_header.SetItemInfo(1, limits));
    Press(196);
    ASSERT_NE(rcScreen, ClipRect());
    m_header.DestroyWindow();
    EXPECT_EQ(rcScreen, ClipRect());
}
