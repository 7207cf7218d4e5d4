// Column drag and drop on the flat header, driven by real press, move and
// release messages: the drag distance, drop positions and the marker, releases
// outside, the reorder rule, vetoes, cancelling, and what a drag leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "flatheader/droporder.h"
#include "headermouse.h"
#include "support/dibcanvas.h"
#include "support/testsupport.h"

namespace {

// Both pop-ups are top-level windows, so tests find them by class through ThreadWindow rather than
// as children of the header.
constexpr wchar_t kDragClass[] = L"MFCFHDragWnd";
constexpr wchar_t kDropClass[] = L"MFCFHDropWnd";

RECT WindowRect(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

} // namespace

using HeaderDragTest = HeaderMouseTest;

TEST_F(HeaderDragTest, DragStartsOnlyOutsideTheDragRectangleAndIsNeverAlsoAClick)
{
    // The cases fix the drag rectangle at x - cx to x + cx and y - cy to y + cy, right and bottom
    // edges excluded: with cx of 4, dx of -4 or 3 stays a click, while 4 or -5 starts a drag.
    const int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
    struct Case {
        int dx, dy;
        bool drags;
    } cases[] = {
        {0, 0, false},      {cx - 1, 0, false}, {-cx, 0, false}, {0, cy - 1, false}, {0, -cy, false},
        {cx, 0, true},      {-cx - 1, 0, true}, {0, cy, true},   {0, -cy - 1, true},
    };
    // Each case releases inside X again, so a drag ends where nothing moves and the order stays
    // WXYZ for the next case.
    for (const Case& c : cases) {
        s_notes.clear();
        Press(150, kMid);
        Move(150 + c.dx, kMid + c.dy);
        EXPECT_EQ(c.drags ? 1u : 0u, Notes(HDN_BEGINDRAG).size()) << c.dx << "," << c.dy;
        Release(150 + c.dx, kMid + c.dy);
        if (c.drags) {
            ASSERT_EQ(1u, Notes(HDN_ENDDRAG).size()) << c.dx << "," << c.dy;
            EXPECT_EQ(1, Notes(HDN_ENDDRAG)[0].iItem);
            EXPECT_TRUE(Notes(HDN_ITEMCLICKW).empty()) << c.dx << "," << c.dy;
        } else {
            EXPECT_TRUE(Notes(HDN_ENDDRAG).empty()) << c.dx << "," << c.dy;
            ASSERT_EQ(1u, Notes(HDN_ITEMCLICKW).size()) << c.dx << "," << c.dy;
            EXPECT_EQ(1, Notes(HDN_ITEMCLICKW)[0].iItem);
        }
        EXPECT_EQ(L"WXYZ", Order());
    }
    // The notifications carry the pressed item, once each: the control's own
    // drag never runs beside the header's.
    s_notes.clear();
    // 170 is past the threshold and 320 lies in Z's left half, drop position 3, so X lands before
    // Z; exactly two notes means no click and no second drag beside the header's own.
    Press(150);
    Move(170);
    Move(320);
    Release(320);
    ASSERT_EQ(2u, s_notes.size());
    EXPECT_EQ(static_cast<UINT>(HDN_BEGINDRAG), s_notes[0].code);
    EXPECT_EQ(L"X", s_notes[0].text);
    EXPECT_EQ(100, s_notes[0].cxy);
    EXPECT_EQ(1, s_notes[0].iOrder);
    EXPECT_EQ(static_cast<UINT>(HDN_ENDDRAG), s_notes[1].code);
    EXPECT_EQ(L"WYXZ", Order());
}

TEST_F(HeaderDragTest, MarkerStandsAtTheDividerOfTheHalfUnderThePointer)
{
    // The press at 150 is in X, which spans 100 to 200; the move to 160 starts the drag.
    Press(150);
    Move(160);
    HWND hDrag = ThreadWindow(kDragClass);
    ASSERT_TRUE(hDrag) << "the drag image exists from the start of the drag";
    EXPECT_FALSE(::IsWindowVisible(hDrag)) << "...and shows at the next move";

    // Dragging X (display position 1); -1: no marker.
    struct Case {
        int x;
        int drop;     // marked position
        int xDivider; // client x the marker points at
        int state;
    } cases[] = {
        {310, 3, 299, FHDS_HEADER}, {390, 4, 400, FHDS_HEADER}, {20, 0, -1, FHDS_HEADER},
        {405, 4, 400, FHDS_HEADER}, // the last divider's grip still belongs to Z
        {60, -1, 0, FHDS_HEADER},   // W's right half: the divider before X
        {120, -1, 0, FHDS_HEADER},  {180, -1, 0, FHDS_HEADER}, // X itself
        {220, -1, 0, FHDS_HEADER},  // Y's left half: the divider after X
        {280, 3, 299, FHDS_HEADER}, {450, -1, 0, FHDS_OUTSIDE}, // the empty strip
    };
    // Drop positions 1 and 2 are either side of X itself and would change nothing, so they show no
    // marker; the expected divider x is -1 for position 0, 299 for 3 and 400 for 4.
    for (const Case& c : cases) {
        Move(c.x);
        EXPECT_EQ(c.state, m_header.GetDropState()) << c.x;
        // The image follows the pointer with its centre.
        const POINT pt = ToScreen(c.x, kMid);
        // The image is the item's size, 100 by 24, so its centre on the pointer gives 50 to either
        // side and 12 up and down.
        EXPECT_EQ((RECT{pt.x - 50, pt.y - 12, pt.x + 50, pt.y + 12}), WindowRect(hDrag)) << c.x;
        EXPECT_TRUE(::IsWindowVisible(hDrag));
        HWND hDrop = ThreadWindow(kDropClass);
        if (c.drop < 0) {
            EXPECT_EQ(nullptr, hDrop) << c.x;
            continue;
        }
        ASSERT_TRUE(hDrop) << c.x;
        EXPECT_TRUE(::IsWindowVisible(hDrop));
        // 12 by (24 + 20), centred on the divider: 10 pixels above and below the header.
        const POINT ptDivider = ToScreen(c.xDivider, kMid);
        // With kMid 12, the top at pt.y - 22 lies 10 pixels above the header's top edge and the
        // bottom 10 pixels below its bottom edge.
        EXPECT_EQ((RECT{ptDivider.x - 6, ptDivider.y - 22, ptDivider.x + 6, ptDivider.y + 22}), WindowRect(hDrop))
            << c.x;
    }

    const LONG style = ::GetWindowLongW(hDrag, GWL_STYLE);
    EXPECT_EQ(static_cast<LONG>(WS_POPUP | WS_DISABLED), style & (WS_POPUP | WS_DISABLED | WS_CHILD));
    EXPECT_EQ(static_cast<LONG>(WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              ::GetWindowLongW(hDrag, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    // The header holds capture for the whole drag, so moves and the release outside its client
    // area still reach it.
    EXPECT_EQ(m_header.m_hWnd, ::GetCapture());

    // Released over X's own place: the drag ends and nothing moves.
    Move(180);
    // Released in X, the drag still sends HDN_ENDDRAG, then the pop-ups are destroyed and capture
    // is released.
    Release(180);
    EXPECT_EQ(L"WXYZ", Order());
    ASSERT_EQ(1u, Notes(HDN_ENDDRAG).size());
    EXPECT_EQ(FHDS_HEADER, Notes(HDN_ENDDRAG)[0].nDropState);
    EXPECT_EQ(nullptr, ThreadWindow(kDragClass));
    EXPECT_EQ(nullptr, ThreadWindow(kDropClass));
    EXPECT_EQ(nullptr, ::GetCapture());
}

// Unlike the drag image, the marker has no topmost style; its window region holds an arrow in the
// 10 rows above the header and one in the 10 rows below, and the 24 rows between, including H / 2,
// are empty so the header shows through.
TEST_F(HeaderDragTest, MarkerIsTwoArrowsOutsideTheHeader)
{
    Press(150);
    Move(160);
    Move(310);
    HWND hDrop = ThreadWindow(kDropClass);
    ASSERT_TRUE(hDrop);
    EXPECT_EQ(static_cast<LONG>(WS_POPUP | WS_DISABLED),
              ::GetWindowLongW(hDrop, GWL_STYLE) & (WS_POPUP | WS_DISABLED | WS_CHILD));
    EXPECT_EQ(static_cast<LONG>(WS_EX_TOOLWINDOW),
              ::GetWindowLongW(hDrop, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    CRgn rgn(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(ERROR, ::GetWindowRgn(hDrop, rgn.Get()));
    const int H = kHeight + 20;
    struct Probe {
        int x, y;
        bool inside;
    } probes[] = {
        {6, 1, true},      {5, 3, true},      {2, 6, false},  {6, 7, true},   {10, 4, true},
        {6, 10, false},    {6, H / 2, false}, {1, 1, false},  // nothing over the header itself
        {6, H - 2, true},  {6, H - 8, true},  {1, H - 5, true}, {10, H - 5, true},
        {1, H - 2, false}, {6, H - 11, false}, {10, H - 7, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.inside, ::PtInRegion(rgn.Get(), p.x, p.y) != FALSE) << p.x << "," << p.y;
    Release(310);
}

// At twice the DPI the marker is twice as wide and its arrows twice as big,
// standing twice as far above and below the header.
TEST_F(HeaderDragTest, MarkerFollowsTheHeadersDpi)
{
    m_header.SetDpi(CDpi(192));
    Press(150);
    Move(160);
    Move(310);
    HWND hDrop = ThreadWindow(kDropClass);
    ASSERT_TRUE(hDrop);
    RECT rc{};
    ::GetWindowRect(hDrop, &rc);
    // The header keeps its 24 pixels, so only the extent above and below doubles, to 20 each, and
    // the width becomes 24.
    const int H = kHeight + 40;
    EXPECT_EQ(rc.right - rc.left, 24);
    EXPECT_EQ(rc.bottom - rc.top, H);
    CRgn rgn(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(ERROR, ::GetWindowRgn(hDrop, rgn.Get()));
    const struct {
        int x, y;
        bool inside;
    } probes[] = {
        {12, 2, true}, {18, 10, true}, {2, 2, false}, {12, 20, false}, {12, H / 2, false},
        {12, H - 4, true}, {4, H - 10, true}, {2, H - 4, false}, {12, H - 22, false},
    };
    for (const auto& p : probes)
        EXPECT_EQ(p.inside, ::PtInRegion(rgn.Get(), p.x, p.y) != FALSE) << p.x << "," << p.y;
    Release(310);
}

TEST_F(HeaderDragTest, ReleaseOutsideTheItemsReportsWhereAndKeepsTheOrder)
{
    // System cursors loaded this way are shared handles, so comparing with GetCursor works.
    const HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR hNo = ::LoadCursorW(nullptr, IDC_NO);
    struct Case {
        int nFlags;
        int x, y;
        int state;
    } cases[] = {
        {0, 150, 100, FHDS_OUTSIDE},   {0, 150, -40, FHDS_OUTSIDE}, {0, 460, kMid, FHDS_OUTSIDE},
        {HIF_NOREMOVE, 150, 100, FHDS_NOREMOVE},
    };
    for (const Case& c : cases) {
        HEADERITEMINFO info;
        info.nFlags = c.nFlags;
        // With HIF_NOREMOVE set on X, the point below the header reports FHDS_NOREMOVE where the
        // others report FHDS_OUTSIDE.
        ASSERT_TRUE(m_header.SetItemInfo(1, info));
        s_notes.clear();
        Press(150);
        Move(160);
        Move(310); // a marked position on the way out
        EXPECT_EQ(hArrow, ::GetCursor());
        ASSERT_TRUE(ThreadWindow(kDropClass));
        Move(c.x, c.y);
        EXPECT_EQ(hNo, ::GetCursor()) << c.x << "," << c.y;
        EXPECT_EQ(c.state, m_header.GetDropState());
        EXPECT_EQ(nullptr, ThreadWindow(kDropClass)) << "no marker outside";
        Release(c.x, c.y);
        ASSERT_EQ(1u, Notes(HDN_ENDDRAG).size());
        // ParentProc read the drop state while handling HDN_ENDDRAG, before the header went back
        // to its idle state.
        EXPECT_EQ(c.state, Notes(HDN_ENDDRAG)[0].nDropState) << "what the parent sees while it decides";
        EXPECT_EQ(L"WXYZ", Order());
    }

    // The next drag starts from "over the header", not from the last drag's end.
    s_notes.clear();
    // A short drag ending in X must report FHDS_HEADER, showing the state is reset at drag start
    // and not left at the last case's outside state.
    Press(150);
    Move(160);
    Release(160);
    ASSERT_EQ(1u, Notes(HDN_ENDDRAG).size());
    EXPECT_EQ(FHDS_HEADER, Notes(HDN_ENDDRAG)[0].nDropState);
}

// Y to 20 is position 0, giving YWXZ; Z to 120 is X's left half, position 1, giving WZXY; W to 390
// is position 4, after Z.
TEST_F(HeaderDragTest, DropsFollowTheReorderRule)
{
    struct Case {
        int xFrom, xTo;
        LRESULT answer; // the parent's answer to HDN_ENDDRAG
        const wchar_t* order;
    } cases[] = {
        {150, 310, 0, L"WYXZ"}, // X to position 3
        {250, 20, 0, L"YWXZ"},  // Y to position 0
        {50, 390, 0, L"XYZW"},  // W to position 4
        {350, 120, 0, L"WZXY"}, // Z to position 1
        {150, 310, 1, L"WXYZ"}, // the parent keeps the order
    };
    for (const Case& c : cases) {
        ResetOrder();
        // The lambda holds c by reference, which is valid for the whole iteration that uses it.
        s_answer = [&](const HeaderNote& n) { return n.code == static_cast<UINT>(HDN_ENDDRAG) ? c.answer : 0; };
        Press(c.xFrom);
        Move(c.xFrom + 10);
        Move(c.xTo);
        Release(c.xTo);
        EXPECT_EQ(c.order, Order()) << c.xFrom << " to " << c.xTo;
    }
    // In the new order the positions are the displayed ones: W Z X Y, drag X (at
    // 200..300) before W.
    s_answer = nullptr;
    ResetOrder();
    // W Z X Y puts X at display position 2, pixels 200 to 300; a 10-pixel move starts the drag and
    // 20 is position 0, so X goes first.
    int order[4] = {0, 3, 1, 2};
    m_header.SendMessage(HDM_SETORDERARRAY, 4, reinterpret_cast<LPARAM>(order));
    Press(250);
    Move(240);
    Move(20);
    Release(20);
    EXPECT_EQ(L"XWZY", Order());
}

TEST_F(HeaderDragTest, HitTestsDuringADragKeepThePressedItem)
{
    // The hit tests at 20 and 450 land mid-drag, and the drop must still move X, not whatever lies
    // under those points.
    HitTest(150);
    Press(150);
    Move(160);
    HitTest(20); // WindowFromPoint and friends send these to any window of the thread
    HitTest(450);
    Move(310);
    Release(310);
    EXPECT_EQ(L"WYXZ", Order());
}

TEST_F(HeaderDragTest, VetoedDragShowsNothingAndStillEnds)
{
    // A nonzero answer to HDN_BEGINDRAG vetoes the drag: no pop-ups, yet HDN_ENDDRAG still comes
    // once at release, and the gesture never counts as a click.
    s_answer = [](const HeaderNote& n) { return n.code == static_cast<UINT>(HDN_BEGINDRAG) ? 1 : 0; };
    Press(150);
    Move(160);
    Move(310);
    EXPECT_EQ(nullptr, ThreadWindow(kDragClass));
    EXPECT_EQ(nullptr, ThreadWindow(kDropClass));
    EXPECT_EQ(m_header.m_hWnd, ::GetCapture()) << "the mouse stays with the header until release";
    Release(310);
    EXPECT_EQ(1u, Notes(HDN_ENDDRAG).size());
    EXPECT_TRUE(Notes(HDN_ITEMCLICKW).empty());
    EXPECT_EQ(L"WXYZ", Order());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(HeaderDragTest, CancelledDragLeavesNothingAndSendsNoEnd)
{
    HWND hOther = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hOther);
    struct Case {
        const char* name;
        std::function<void()> cancel;
    } cases[] = {
        {"cancel mode", [&] { m_header.SendMessage(WM_CANCELMODE); }},
        {"capture taken", [&] { ::SetCapture(hOther); }},
        {"capture released", [&] { ::ReleaseCapture(); }},
    };
    // Each case loses the gesture another way: cancel mode sent to the header, capture taken by
    // another window, or capture simply released.
    for (const Case& c : cases) {
        s_notes.clear();
        Press(150);
        Move(160);
        Move(310);
        ASSERT_TRUE(ThreadWindow(kDragClass)) << c.name;
        ASSERT_TRUE(ThreadWindow(kDropClass)) << c.name;
        c.cancel();
        EXPECT_EQ(nullptr, ThreadWindow(kDragClass)) << c.name;
        EXPECT_EQ(nullptr, ThreadWindow(kDropClass)) << c.name;
        EXPECT_NE(m_header.m_hWnd, ::GetCapture()) << c.name;
        // The rest of the gesture is dead, and no click either, even back at the press point.
        Move(390);
        EXPECT_EQ(nullptr, ThreadWindow(kDragClass)) << c.name;
        ::ReleaseCapture();
        // The ReleaseCapture before it frees capture the "capture taken" case left with hOther; a
        // release at the press point must still not count as a click.
        Release(150);
        EXPECT_TRUE(Notes(HDN_ENDDRAG).empty()) << c.name;
        EXPECT_TRUE(Notes(HDN_ITEMCLICKW).empty()) << c.name;
        EXPECT_EQ(L"WXYZ", Order()) << c.name;
    }
    ::DestroyWindow(hOther);
}

// With wParam FALSE the value is a divider position, with TRUE a screen point; the answer is the
// position kept, or -1, and the marker exists only while one is kept.
TEST_F(HeaderDragTest, DropPositionIsCheckedBeforeItIsKept)
{
    Press(150);
    Move(160);
    Move(390); // position 4, after Z
    ASSERT_TRUE(ThreadWindow(kDropClass));
    // Past the item count: not kept, and the marker goes.
    EXPECT_EQ(-1, m_header.SendMessage(HDM_SETHOTDIVIDER, FALSE, 5));
    EXPECT_EQ(nullptr, ThreadWindow(kDropClass));
    Release(390);
    ASSERT_EQ(1u, Notes(HDN_ENDDRAG).size());
    EXPECT_EQ(L"WXYZ", Order());

    struct Case {
        BOOL bByPoint;
        LPARAM value;
        int kept;
    } cases[] = {
        {FALSE, -7, -1}, {FALSE, 4, 4}, {FALSE, 0, 0}, {FALSE, 1000, -1},
        {TRUE, 0, 3}, // filled in below: a screen point over Z's left half
        {TRUE, 0, -1}, // ...and one below the header
    };
    // MAKELPARAM keeps 16 bits of each screen coordinate.
    const POINT ptZ = ToScreen(310, kMid), ptBelow = ToScreen(310, 100);
    cases[4].value = MAKELPARAM(ptZ.x, ptZ.y);
    cases[5].value = MAKELPARAM(ptBelow.x, ptBelow.y);
    for (const Case& c : cases) {
        EXPECT_EQ(c.kept, m_header.SendMessage(HDM_SETHOTDIVIDER, static_cast<WPARAM>(c.bByPoint), c.value))
            << c.value;
        EXPECT_EQ(c.kept >= 0, ThreadWindow(kDropClass) != nullptr) << c.value;
    }
}

// Moving from 1 to drop 3 takes index 1 out, giving {0, 2, 3}, and puts it back before the old
// item 3, giving {0, 2, 1, 3}; drops of from and from + 1 change nothing and answer false, like
// positions outside 0 to count.
TEST(DropOrderTest, MovesTheItemBeforeTheTargetAndRejectsPositionsOutOfRange)
{
    struct Case {
        int from, drop;
        bool moved;
        std::vector<int> order;
    } cases[] = {
        {1, 3, true, {0, 2, 1, 3}}, {2, 0, true, {2, 0, 1, 3}}, {0, 4, true, {1, 2, 3, 0}},
        {3, 0, true, {3, 0, 1, 2}}, {1, 1, false, {0, 1, 2, 3}}, {1, 2, false, {0, 1, 2, 3}},
        {1, 5, false, {0, 1, 2, 3}}, {1, -1, false, {0, 1, 2, 3}}, {4, 0, false, {0, 1, 2, 3}},
        {-1, 0, false, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> order{0, 1, 2, 3};
        EXPECT_EQ(c.moved, MoveToDropPosition(order, c.from, c.drop)) << c.from << " to " << c.drop;
        EXPECT_EQ(c.order, order) << c.from << " to " << c.drop;
    }
    std::vector<int> empty;
    EXPECT_FALSE(MoveToDropPosition(empty, 0, 0));
}

TEST_F(HeaderDragTest, DragImageIsTheItemRaised)
{
    // The sort mark on X makes the test below see a mark in the dragged image.
    m_header.SetSortMark(1, TRUE);
    Press(150);
    Move(160);
    Move(310);
    HWND hDrag = ThreadWindow(kDragClass);
    ASSERT_TRUE(hDrag);
    // The canvas is the drag window's 100 by 24, printed through its own paint code.
    DibCanvas canvas(100, kHeight);
    canvas.Fill(RGB(255, 0, 255));
    ::SendMessageW(hDrag, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), light = ::GetSysColor(COLOR_BTNHIGHLIGHT),
                   dark = ::GetSysColor(COLOR_BTNSHADOW);
    // A raised edge: highlight on the left and top, shadow on the right and bottom, button face
    // within.
    EXPECT_EQ(light, canvas.At(0, 5));
    EXPECT_EQ(light, canvas.At(50, 0));
    EXPECT_EQ(dark, canvas.At(99, 5));
    EXPECT_EQ(dark, canvas.At(50, kHeight - 1));
    EXPECT_EQ(face, canvas.At(60, 3));
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    int nText = 0, nMark = 0, nUnpainted = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < 100; ++x) {
            const COLORREF c = canvas.At(x, y);
            // The one-pixel border is excluded, so highlight or shadow counted inside can only
            // come from the sort mark.
            const bool bInside = x > 0 && x < 99 && y > 0 && y < kHeight - 1;
            nText += bInside && c == text ? 1 : 0;
            nMark += bInside && (c == light || c == dark) ? 1 : 0;
            nUnpainted += c == RGB(255, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(nText, 0) << "the caption";
    EXPECT_GT(nMark, 0) << "the sort mark of the marked item";
    EXPECT_EQ(0, nUnpainted);
    Release(310);
}

TEST_F(HeaderDragTest, FullDragsLeakNothing)
{
    // Each full drag passes through a marker, the empty strip, below the header and position 0,
    // painting both pop-ups once, then drops X first.
    auto fullDrag = [&] {
        Press(150);
        Move(160);
        Move(310);
        // UpdateWindow forces the pending paint now, so paint-time GDI objects are part of what is
        // counted.
        if (HWND hDrag = ThreadWindow(kDragClass))
            ::UpdateWindow(hDrag);
        Move(390);
        Move(150, 100);
        Move(20);
        if (HWND hDrop = ThreadWindow(kDropClass))
            ::UpdateWindow(hDrop);
        Release(20);
        // Pumping lets messages posted during the drag run before counts are read.
        testsupport::PumpMessages();
    };
    // Run before the baseline so one-time class registration and cursor loading are not counted as
    // leaks.
    fullDrag(); // the first drag registers the classes and loads cursors
    ResetOrder();
    HEADERITEMINFO limits;
    limits.nMinWidth = 50;
    limits.nMaxWidth = 200;
    ASSERT_TRUE(m_header.SetItemInfo(0, limits));
    s_notes.clear();
    const testsupport::ResourceCounts before = testsupport::CurrentResources();
    for (int i = 0; i < 5; ++i) {
        fullDrag();
        ResetOrder();
    }
    // A drag cancelled half-way and a divider drag within limits as well.
    Press(150);
    Move(160);
    Move(310);
    m_header.SendMessage(WM_CANCELMODE);
    Release(310);
    // 98 is on W's right divider, since W spans 0 to 100; dragging it to 300 asks for about 298
    // pixels, which the 200 maximum set above clamps.
    Press(98);
    Move(300);
    Release(300);
    testsupport::PumpMessages();
    const testsupport::ResourceCounts after = testsupport::CurrentResources();
    EXPECT_EQ(before.gdi, after.gdi);
    EXPECT_EQ(before.user, after.user);
    // Only the five full drags end with HDN_ENDDRAG; the cancelled drag sends none and the divider
    // drag is not a column drag.
    EXPECT_EQ(5u, Notes(HDN_ENDDRAG).size());
    EXPECT_EQ(200, ItemWidth(0));
}
