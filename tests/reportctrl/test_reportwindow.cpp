// The report list as a window: columns and header, layout and scroll ranges,
// scrolling messages, the wheel, geometry and hit-testing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "reportctrl/reportfixture.h"
#include "support/testsupport.h"

namespace {

SCROLLINFO ScrollInfo(HWND hWnd, int nBar)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ::GetScrollInfo(hWnd, nBar, &si);
    return si;
}

} // namespace

TEST_F(ReportWindowTest, ShowsTheFiveColumnsInOrder)
{
    EXPECT_EQ(590, m_list.GetTotalWidth());
    EXPECT_EQ(3, m_list.FindColumnPosition(3));
    EXPECT_EQ(1, m_list.GetColumnAtPosition(1));
    EXPECT_EQ(-1, m_list.FindColumnPosition(-1));
    EXPECT_EQ(-1, m_list.GetColumnAtPosition(-1));
    EXPECT_THROW(m_list.GetColumnAtPosition(5), std::invalid_argument);
    EXPECT_EQ(-1, m_list.ShowColumn(2, 0)); // already shown
    EXPECT_THROW(m_list.ShowColumn(5, 0), std::invalid_argument);
    ASSERT_NE(nullptr, m_list.GetHeaderCtrl());
    EXPECT_EQ(5, m_list.GetHeaderCtrl()->SendMessage(HDM_GETITEMCOUNT));
    // The header sits on top, the items below it.
    EXPECT_EQ(0, m_list.GetHeaderRect().top);
    EXPECT_GT(m_list.GetHeaderRect().bottom, 0);
    EXPECT_EQ(m_list.GetHeaderRect().bottom, m_list.GetItemsRect().top);
    EXPECT_EQ(400, m_list.GetItemsRect().bottom);
}

TEST_F(ReportWindowTest, NewColumnRenumbersShownColumnsAndValueColumnIsFound)
{
    AddRow(L"a", 0, 241);
    EXPECT_EQ(-1, m_list.FindValueColumn()); // only a zero value
    AddRow(L"b", 12);
    EXPECT_EQ(4, m_list.FindValueColumn());
    REPORTCOLUMN c;
    c.pszText = L"Extra";
    ASSERT_EQ(1, m_list.InsertColumn(1, c));
    // The columns after it moved up; the header follows them.
    EXPECT_EQ(4, m_list.FindColumnPosition(5));
    EXPECT_EQ(-1, m_list.FindColumnPosition(1));
    EXPECT_EQ(0, m_list.FindColumnPosition(0));
    // Column 1 is not shown, so the search stops before reaching the values.
    EXPECT_EQ(-1, m_list.FindValueColumn());
}

TEST_F(ReportWindowTest, WideningAColumnExtendsTotalWidthAndHorizontalRange)
{
    Resize(400, 300);
    SCROLLINFO si = ScrollInfo(m_list.m_hWnd, SB_HORZ);
    EXPECT_EQ(589, si.nMax);
    EXPECT_EQ(400u, si.nPage);
    HDITEMW hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = 90 + 40;
    m_list.GetHeaderCtrl()->SendMessage(HDM_SETITEMW, 3, reinterpret_cast<LPARAM>(&hdi));
    EXPECT_EQ(630, m_list.GetTotalWidth());
    EXPECT_EQ(130, m_list.Model().GetColumn(3).nWidth);
    si = ScrollInfo(m_list.m_hWnd, SB_HORZ);
    EXPECT_EQ(629, si.nMax);
    // A change is reported to the parent with the column.
    ASSERT_FALSE(s_notifies.empty());
    EXPECT_EQ(RCN_COLUMNCHANGED, s_notifies.back().code);
    EXPECT_EQ(-2, s_notifies.back().iItem);
    EXPECT_EQ(3, s_notifies.back().iSubItem);
    // Columns that fit leave no horizontal range; SB_LINERIGHT then stays at 0.
    Resize(1000, 300);
    EXPECT_EQ(0, ScrollInfo(m_list.m_hWnd, SB_HORZ).nMax);
    m_list.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(0, m_list.GetHScrollPos());
}

TEST_F(ReportWindowTest, VerticalRangeFollowsRowsAndPageCountsCompleteRows)
{
    const int rh = m_list.GetRowHeight();
    const int hh = m_list.GetHeaderRect().bottom;
    // Exactly four rows end on the bottom edge: only three count as complete.
    Resize(640, hh + 4 * rh);
    for (int i = 0; i < 3; ++i)
        AddRow(std::to_wstring(i).c_str(), 1);
    EXPECT_EQ(0, ScrollInfo(m_list.m_hWnd, SB_VERT).nMax); // all fit: no range
    m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(0, m_list.GetTopRow());
    for (int i = 3; i < 100; ++i)
        AddRow(std::to_wstring(i).c_str(), 1);
    SCROLLINFO si = ScrollInfo(m_list.m_hWnd, SB_VERT);
    EXPECT_EQ(99, si.nMax);
    EXPECT_EQ(3u, si.nPage);
    // One pixel more and the fourth row is complete.
    Resize(640, hh + 4 * rh + 1);
    EXPECT_EQ(4u, ScrollInfo(m_list.m_hWnd, SB_VERT).nPage);

    struct Step {
        UINT code;
        int expectedTop;
    } steps[] = {
        {SB_PAGEDOWN, 4}, {SB_PAGEDOWN, 8}, {SB_LINEDOWN, 9}, {SB_LINEUP, 8},
        {SB_PAGEUP, 4},   // the old top row stays partly visible at the bottom
        {SB_BOTTOM, 96},  // rows 96..99 completely visible
        {SB_PAGEDOWN, 96}, {SB_LINEDOWN, 96}, {SB_TOP, 0}, {SB_LINEUP, 0}, {SB_ENDSCROLL, 0},
    };
    for (const Step& s : steps) {
        m_list.SendMessage(WM_VSCROLL, s.code);
        EXPECT_EQ(s.expectedTop, m_list.GetTopRow()) << "code " << s.code;
    }
}

TEST_F(ReportWindowTest, RowsAddedInABatchAreLaidOutAndInvalidatedOnceAtItsEnd)
{
    // Shown: a hidden window keeps no invalid area.
    ::ShowWindow(m_hParent, SW_SHOWNA);
    const int rh = m_list.GetRowHeight();
    Resize(640, m_list.GetHeaderRect().bottom + 10 * rh);
    AddRows(5);
    ::ValidateRect(m_list.m_hWnd, nullptr);
    RECT rcUpdate{};
    {
        CReportCtrl::CBatch outer(m_list);
        {
            // Batches nest: only the outermost end lays the rows out.
            CReportCtrl::CBatch inner(m_list);
            for (int i = 5; i < 200; ++i)
                AddRow(std::to_wstring(i).c_str(), 1);
        }
        EXPECT_TRUE(m_list.IsInBatch());
        // Inside the batch: the items are stored, nothing else is touched.
        EXPECT_EQ(200, m_list.GetItemCount());
        EXPECT_EQ(0, ScrollInfo(m_list.m_hWnd, SB_VERT).nMax) << "the range waits for the batch's end";
        EXPECT_FALSE(::GetUpdateRect(m_list.m_hWnd, &rcUpdate, FALSE)) << "nothing invalidated inside the batch";
    }
    EXPECT_FALSE(m_list.IsInBatch());
    EXPECT_EQ(199, ScrollInfo(m_list.m_hWnd, SB_VERT).nMax);
    EXPECT_TRUE(::GetUpdateRect(m_list.m_hWnd, &rcUpdate, FALSE));

    // A batch that changes nothing invalidates nothing; an unmatched end is harmless.
    testsupport::PumpMessages(); // the new scroll bar's own layout
    ::ValidateRect(m_list.m_hWnd, nullptr);
    { CReportCtrl::CBatch empty(m_list); }
    m_list.EndBatch();
    EXPECT_FALSE(::GetUpdateRect(m_list.m_hWnd, &rcUpdate, FALSE));
    EXPECT_FALSE(m_list.IsInBatch());
    // Outside a batch each row is laid out at once, as before.
    AddRow(L"last", 1);
    EXPECT_EQ(200, ScrollInfo(m_list.m_hWnd, SB_VERT).nMax);
}

TEST_F(ReportWindowTest, EnsureVisibleScrollsTheRowIntoView)
{
    const int rh = m_list.GetRowHeight();
    Resize(640, m_list.GetHeaderRect().bottom + 4 * rh + 1);
    for (int i = 0; i < 50; ++i)
        AddRow(std::to_wstring(i).c_str(), 1);
    EXPECT_TRUE(m_list.EnsureVisible(20, TRUE));
    EXPECT_EQ(17, m_list.GetTopRow()); // row 20 becomes the last complete row
    EXPECT_TRUE(m_list.EnsureVisible(5, TRUE));
    EXPECT_EQ(5, m_list.GetTopRow());
    EXPECT_TRUE(m_list.EnsureVisible(7, TRUE));
    EXPECT_EQ(5, m_list.GetTopRow()); // already visible
    EXPECT_FALSE(m_list.EnsureVisible(50, TRUE));
}

TEST_F(ReportWindowTest, HorizontalScrollCodesMoveTheHeaderWithTheCells)
{
    Resize(400, 300);
    struct Step {
        UINT code;
        int expected;
    } steps[] = {
        {SB_LINERIGHT, 50}, {SB_LINERIGHT, 100}, {SB_LINELEFT, 50}, {SB_PAGERIGHT, 190},
        {SB_PAGELEFT, 0},   {SB_RIGHT, 190},     {SB_LEFT, 0},
    };
    for (const Step& s : steps) {
        m_list.SendMessage(WM_HSCROLL, s.code);
        EXPECT_EQ(s.expected, m_list.GetHScrollPos()) << "code " << s.code;
    }
    m_list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40));
    EXPECT_EQ(40, m_list.GetHScrollPos());
    RECT rc = m_list.GetHeaderCtrl()->GetWindowRect();
    ::MapWindowPoints(nullptr, m_list.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(-40, rc.left);
    EXPECT_EQ(590, rc.right - rc.left);
}

TEST_F(ReportWindowTest, HitTestsCellsMarginsAndOutsideAreas)
{
    AddRow(L"a", 1);
    AddRow(L"b", 1);
    const int top = m_list.GetItemsRect().top;
    const int rh = m_list.GetRowHeight();
    const int y1 = top + rh + rh / 2; // middle of row 1
    struct Case {
        int x, y;
        UINT flags;
        int item, sub, row, pos;
    } cases[] = {
        {100 + 3, y1, RCHT_NOWHERE, 1, 1, 1, 1},   // left margin of "SubDirs"
        {100 + 10, y1, RCHT_ONLABEL, 1, 1, 1, 1},
        {150 - 3, y1, RCHT_NOWHERE, 1, 1, 1, 1},   // right margin
        {0, top, RCHT_NOWHERE, 0, 0, 0, 0},
        {6, top, RCHT_ONLABEL, 0, 0, 0, 0},
        {600, y1, RCHT_NOWHERE, -2, -1, -2, -1},   // right of the last column
        {50, top + 5 * rh, RCHT_NOWHERE, -2, -1, -2, -1}, // below the last row
        {50, 401, RCHT_BELOW, -2, -1, -2, -1},     // below the item area
        {50, top - 1, RCHT_ABOVE, -2, -1, -2, -1},
        {-1, y1, RCHT_TOLEFT, -2, -1, -2, -1},
        {641, y1, RCHT_TORIGHT, -2, -1, -2, -1},
    };
    for (const Case& c : cases) {
        REPORTHITTEST ht;
        ht.pt = POINT{c.x, c.y};
        EXPECT_EQ(c.item, m_list.HitTest(ht)) << c.x << "," << c.y;
        EXPECT_EQ(c.flags, ht.nFlags) << c.x << "," << c.y;
        EXPECT_EQ(c.sub, ht.iSubItem) << c.x << "," << c.y;
        EXPECT_EQ(c.row, ht.iRow) << c.x << "," << c.y;
        EXPECT_EQ(c.pos, ht.iPos) << c.x << "," << c.y;
    }
    REPORTHITTEST ht;
    ht.pt = POINT{160, y1};
    m_list.HitTest(ht);
    EXPECT_EQ((RECT{150, top + rh, 200, top + 2 * rh}), ht.rcCell);
}

TEST_F(ReportWindowTest, HitTestFollowsHorizontalScrollAndColumnOrder)
{
    AddRow(L"a", 1);
    Resize(400, 300);
    const int y = m_list.GetItemsRect().top + 2;
    m_list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40));
    REPORTHITTEST ht;
    ht.pt = POINT{70, y}; // content x 110: "SubDirs"
    m_list.HitTest(ht);
    EXPECT_EQ(1, ht.iSubItem);
    EXPECT_EQ(RCHT_ONLABEL, ht.nFlags);
    EXPECT_EQ(60, ht.rcCell.left);
    m_list.SendMessage(WM_HSCROLL, SB_LEFT);

    // "Files" dragged before "Directory"; the order is read at the next paint.
    int order[5] = {2, 0, 1, 3, 4};
    m_list.GetHeaderCtrl()->SendMessage(HDM_SETORDERARRAY, 5, reinterpret_cast<LPARAM>(order));
    NMHEADERW nm{};
    nm.hdr.hwndFrom = m_list.GetHeaderCtrl()->m_hWnd;
    nm.hdr.code = HDN_ENDDRAG;
    nm.iItem = 2;
    EXPECT_EQ(0, m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)));
    Paint();
    EXPECT_EQ(0, m_list.FindColumnPosition(2));
    EXPECT_EQ(0, m_list.GetColumnAtPosition(1));
    ht.pt = POINT{10, y};
    m_list.HitTest(ht);
    EXPECT_EQ(2, ht.iSubItem);
    EXPECT_EQ(0, ht.iPos);
    ht.pt = POINT{60, y};
    m_list.HitTest(ht);
    EXPECT_EQ(0, ht.iSubItem);
    EXPECT_EQ(1, ht.iPos);
}

TEST_F(ReportWindowTest, RowAndItemRectangles)
{
    const int rh = m_list.GetRowHeight();
    const int top = m_list.GetItemsRect().top;
    Resize(640, top + 3 * rh + rh / 2); // three and a half rows
    for (int i = 0; i < 10; ++i)
        AddRow(std::to_wstring(i).c_str(), 1);
    RECT rc;
    EXPECT_TRUE(m_list.GetRowRect(3, 1, rc, RCIR_BOUNDS)); // partly visible
    EXPECT_EQ((RECT{100, top + 3 * rh, 150, top + 4 * rh}), rc);
    EXPECT_FALSE(m_list.GetRowRect(4, 1, rc, RCIR_BOUNDS));
    EXPECT_TRUE(m_list.GetRowRect(0, -1, rc, RCIR_BOUNDS));
    // The vertical bar has appeared and narrowed the item area.
    EXPECT_EQ((RECT{0, top, m_list.GetItemsRect().right, top + rh}), rc);
    EXPECT_LT(m_list.GetItemsRect().right, 640);
    EXPECT_FALSE(m_list.GetRowRect(0, -1, rc, RCIR_LABEL));
    EXPECT_THROW(m_list.GetRowRect(0, 5, rc, RCIR_BOUNDS), std::invalid_argument);
    EXPECT_TRUE(m_list.GetRowRect(0, 1, rc, RCIR_ROWLABEL));
    EXPECT_EQ(590, rc.right);
    m_list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_FALSE(m_list.GetRowRect(0, 0, rc, RCIR_BOUNDS)); // scrolled out of view
    EXPECT_TRUE(m_list.GetItemRect(1, 0, rc, RCIR_BOUNDS));
    EXPECT_EQ(top, rc.top);

    // A 40-pixel cell has a 28-pixel label; a 10-pixel one has none.
    HDITEMW hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = 40;
    m_list.GetHeaderCtrl()->SendMessage(HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&hdi));
    ASSERT_TRUE(m_list.GetItemRect(1, 1, rc, RCIR_LABEL));
    EXPECT_EQ(28, rc.right - rc.left);
    EXPECT_EQ(106, rc.left);
    hdi.cxy = 10;
    m_list.GetHeaderCtrl()->SendMessage(HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&hdi));
    EXPECT_FALSE(m_list.GetItemRect(1, 1, rc, RCIR_LABEL));
    EXPECT_FALSE(m_list.GetItemRect(1, 1, rc, RCIR_IMAGE)); // no image
}

TEST_F(ReportWindowTest, DividerDoubleClickFitsTheColumnToItsCells)
{
    NMHEADERW nm{};
    nm.hdr.hwndFrom = m_list.GetHeaderCtrl()->m_hWnd;
    nm.hdr.code = HDN_DIVIDERDBLCLICKW;
    nm.iItem = 3;
    m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(90, m_list.Model().GetColumn(3).nWidth); // empty list: unchanged

    AddRow(L"a", 1, 240, L"12.500");
    AddRow(L"b", 1, 240, L"1,024.000");
    SIZE sz{};
    {
        CClientDC dc(m_list.m_hWnd);
        CSelectObject sel(dc, reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)));
        ::GetTextExtentPoint32W(dc, L"1,024.000", 9, &sz);
    }
    m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(sz.cx + 12, m_list.Model().GetColumn(3).nWidth);
    EXPECT_EQ(500 + sz.cx + 12, m_list.GetTotalWidth());
    nm.iItem = 4; // the proportion column has no texts
    m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(6, m_list.Model().GetColumn(4).nWidth);
}

TEST_F(ReportWindowTest, ReleasingADraggedColumnOutsideKeepsTheOrder)
{
    CFlatHeaderCtrl* pHeader = m_list.GetHeaderCtrl();
    ASSERT_NE(nullptr, pHeader);
    const int y = m_list.GetHeaderRect().bottom / 2;
    auto mouse = [&](UINT uMsg, int x, int yAt) {
        pHeader->SendMessage(uMsg, uMsg == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                             MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(yAt)));
    };
    // "Files" (150..200) dragged over the left half of "Directory", where it could
    // land, then out below the header and released there.
    mouse(WM_LBUTTONDOWN, 175, y);
    mouse(WM_MOUSEMOVE, 185, y);
    mouse(WM_MOUSEMOVE, 20, y);
    mouse(WM_MOUSEMOVE, 20, y + 150);
    mouse(WM_LBUTTONUP, 20, y + 150);
    EXPECT_EQ(FHDS_OUTSIDE, pHeader->GetDropState());
    // In that state the list answers the end of the drag by keeping the column.
    NMHEADERW nm{};
    nm.hdr.hwndFrom = pHeader->m_hWnd;
    nm.hdr.code = HDN_ENDDRAG;
    nm.iItem = 2;
    EXPECT_EQ(1, m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)));
    Paint();
    EXPECT_EQ(2, m_list.FindColumnPosition(2));
    EXPECT_EQ(0, m_list.GetColumnAtPosition(0));

    // Released over "Directory" instead, it lands before it, and the cells follow
    // at the next paint.
    mouse(WM_LBUTTONDOWN, 175, y);
    mouse(WM_MOUSEMOVE, 185, y);
    mouse(WM_MOUSEMOVE, 20, y);
    mouse(WM_LBUTTONUP, 20, y);
    EXPECT_EQ(FHDS_HEADER, pHeader->GetDropState());
    Paint();
    EXPECT_EQ(0, m_list.FindColumnPosition(2));
    EXPECT_EQ(0, m_list.GetColumnAtPosition(1));
    // A drag is no click: nothing was sorted.
    EXPECT_TRUE(Received(RCN_COLUMNCLICK).empty());
}

TEST_F(ReportWindowTest, DeleteAllItemsNotifiesEachItemInOrder)
{
    EXPECT_TRUE(m_list.DeleteAllItems());
    EXPECT_TRUE(s_notifies.empty());
    AddRow(L"a", 1, 240);
    AddRow(L"b", 1, 241);
    AddRow(L"c", 1, 242);
    m_list.SetBarTotal(99);
    s_notifies.clear();
    EXPECT_TRUE(m_list.DeleteAllItems());
    ASSERT_EQ(3u, s_notifies.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RCN_DELETEITEM, s_notifies[static_cast<size_t>(i)].code);
        EXPECT_EQ(i, s_notifies[static_cast<size_t>(i)].iItem);
        EXPECT_EQ(0, s_notifies[static_cast<size_t>(i)].iSubItem);
        EXPECT_EQ(240 + i, s_notifies[static_cast<size_t>(i)].lParam);
    }
    EXPECT_EQ(0, m_list.GetItemCount());
    EXPECT_EQ(0u, m_list.GetBarTotal());
    EXPECT_EQ(0, m_list.GetTopRow());
}

TEST_F(ReportWindowTest, WheelPostsScrollStepsAndRereadsTheSetting)
{
    for (int i = 0; i < 40; ++i)
        AddRow(std::to_wstring(i).c_str(), 1);
    auto countPosted = [&](UINT code) {
        int n = 0;
        MSG msg;
        while (::PeekMessageW(&msg, m_list.m_hWnd, WM_VSCROLL, WM_VSCROLL, PM_REMOVE))
            n += LOWORD(msg.wParam) == code ? 1 : 100;
        return n;
    };
    auto setWheelLines = [&](LPCWSTR value) {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                                                   KEY_SET_VALUE, nullptr, key.Put(), nullptr));
        if (value)
            ::RegSetValueExW(key.Get(), L"WheelScrollLines", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                             static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
        else
            ::RegDeleteValueW(key.Get(), L"WheelScrollLines");
        m_list.SendMessage(WM_SETTINGCHANGE, 0, 0);
    };

    setWheelLines(nullptr);
    EXPECT_EQ(3, m_list.GetWheelLines()); // missing value
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(3, countPosted(SB_LINEUP));
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    EXPECT_EQ(6, countPosted(SB_LINEDOWN));
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 30), 0);
    EXPECT_EQ(0, countPosted(SB_LINEUP)); // less than one line is dropped

    setWheelLines(L"-1");
    EXPECT_EQ(-1, m_list.GetWheelLines());
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(1, countPosted(SB_PAGEUP));

    setWheelLines(L"3");
    EXPECT_EQ(3, m_list.GetWheelLines());
    // Posted steps really scroll once pumped.
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    testsupport::PumpMessages();
    EXPECT_EQ(3, m_list.GetTopRow());
}

// A column at its defined width reads its caption in full, at 96 DPI too and
// after its caption grows ("On disk (MB)" for "Size (MB)"); a width the user
// chose stays as it is, and a shorter caption never narrows a column.
TEST_F(ReportWindowTest, ColumnsAtTheirDefaultWidthFitTheirCaptions)
{
    CFlatHeaderCtrl* pHeader = m_list.GetHeaderCtrl();
    ASSERT_NE(nullptr, pHeader);
    const int nSize = 3; // "Size (MB)", 90 pixels wide
    auto width = [&] { return m_list.Model().GetColumn(nSize).nWidth; };
    auto needed = [&] { return pHeader->CalcItemWidth(nSize, FALSE); };
    const struct {
        const wchar_t* caption;
    } growing[] = {{L"On disk (MB)"}, {L"On disk (KB)"}, {L"Allocated on the disk, in kilobytes (KB)"}};
    for (const auto& c : growing) {
        SCOPED_TRACE(testsupport::WideToUtf8(c.caption));
        ASSERT_TRUE(m_list.SetColumnCaption(nSize, c.caption));
        EXPECT_GE(width(), needed());
        EXPECT_EQ(500 + width(), m_list.GetTotalWidth()) << "the total follows";
    }
    const int nWide = width();
    EXPECT_GT(nWide, 90);
    ASSERT_TRUE(m_list.SetColumnCaption(nSize, L"KB"));
    EXPECT_EQ(nWide, width()) << "a shorter caption leaves the width";

    // A column inserted narrower than its caption widens at once.
    REPORTCOLUMN col = ResultColumn(1);
    col.pszText = L"Folders and files below";
    col.nWidth = 20;
    const int nNew = m_list.InsertColumn(kResultColumnCount, col);
    ASSERT_GE(nNew, 0);
    EXPECT_GE(m_list.Model().GetColumn(nNew).nWidth, pHeader->CalcItemWidth(nNew, FALSE));

    // Sized by the user: the caption may be cut, the width is theirs.
    HDITEMW hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = 40;
    pHeader->SendMessage(HDM_SETITEMW, nSize, reinterpret_cast<LPARAM>(&hdi));
    ASSERT_TRUE(m_list.SetColumnCaption(nSize, L"On disk (GB)"));
    EXPECT_EQ(40, width());
}
