// Painting through WM_PRINTCLIENT into a DIB: proportion bars, the empty-list
// text, cell texts drawn whole and as written, and selection colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "reportctrl/reportbar.h"
#include "reportctrl/reportfixture.h"
#include "framework/selectioncolours.h"
#include "support/dibcanvas.h"

namespace {

bool IsGreenish(COLORREF c)
{
    return GetGValue(c) > 0x80 && GetRValue(c) < 0x60 && GetBValue(c) < 0x60;
}

// Any pixel of the bar's gradient: blue 0 and some red or green.
bool IsBarColour(COLORREF c)
{
    return GetBValue(c) < 0x10 && (GetRValue(c) > 0x40 || GetGValue(c) > 0x40);
}

} // namespace

TEST(ReportBarLayout, GeometryColoursAndText)
{
    const RECT rc{106, 20, 394, 36}; // a 300-pixel cell less its margins
    const int a = 6;
    CBarLayout half = ComputeBarLayout(500, 1000, rc, a, 6);
    EXPECT_TRUE(half.bDrawBar);
    EXPECT_EQ(100, half.vert[0].x);
    EXPECT_EQ(22, half.vert[0].y);
    EXPECT_EQ(0xFF00, half.vert[0].Green);
    EXPECT_EQ(106 + (394 - 36 - 106) / 2, half.vert[1].x);
    EXPECT_EQ(34, half.vert[1].y);
    EXPECT_EQ(0x7F80, half.vert[1].Red);
    EXPECT_EQ(0x7F80, half.vert[1].Green);
    EXPECT_EQ(L" 50.0%", half.strText);
    EXPECT_EQ(half.vert[1].x, half.rcText.left);

    const CBarLayout tiny = ComputeBarLayout(3, 1000, rc, a, 6);
    EXPECT_FALSE(tiny.bDrawBar);
    EXPECT_EQ(L"0.3%", tiny.strText);
    EXPECT_EQ(100, tiny.rcText.left);

    const CBarLayout over = ComputeBarLayout(2000, 1000, rc, a, 6);
    EXPECT_EQ(106 + 394 - 36 - 106, over.vert[1].x);
    EXPECT_EQ(0xFF00, over.vert[1].Red);
    EXPECT_EQ(0, over.vert[1].Green);
    EXPECT_EQ(L" 100.0%", over.strText);
    // No total: nothing is shared out, whatever the row's value.
    for (UINT nValue : {0u, 1u, 5000u}) {
        const CBarLayout none = ComputeBarLayout(nValue, 0, rc, a, 6);
        EXPECT_FALSE(none.bDrawBar) << nValue;
        EXPECT_EQ(0.0, none.f) << nValue;
        EXPECT_EQ(L"0.0%", none.strText) << nValue;
        EXPECT_EQ(100, none.rcText.left) << nValue;
    }

    // Exactly the threshold draws no bar.
    EXPECT_FALSE(ComputeBarLayout(4, 1000, rc, a, 6).bDrawBar);
    EXPECT_TRUE(ComputeBarLayout(5, 1000, rc, a, 6).bDrawBar);
    // A cell too narrow for the percentage gets no bar but keeps its text.
    const CBarLayout narrow = ComputeBarLayout(500, 1000, RECT{106, 20, 130, 36}, a, 6);
    EXPECT_FALSE(narrow.bDrawBar);
    EXPECT_EQ(L" 50.0%", narrow.strText);

    // A font wider than the margin: the bar and the text start at the cell's
    // edge, not in the column before it.
    for (ULONGLONG nValue : {0ull, 500ull}) {
        const CBarLayout wide = ComputeBarLayout(nValue, 1000, rc, 9, 6);
        EXPECT_EQ(100, wide.vert[0].x) << nValue;
        EXPECT_GE(wide.rcText.left, 100) << nValue;
    }
    EXPECT_EQ(100, ComputeBarLayout(0, 1000, rc, 9, 6).rcText.left);
}

class ReportDrawTest : public ReportWindowTest {
protected:
    // Content rectangle of the proportion cell of item nItem.
    RECT BarCell(int nItem)
    {
        RECT rc{};
        EXPECT_TRUE(m_list.GetItemRect(nItem, 4, rc, RCIR_BOUNDS));
        rc.left += 6;
        rc.right -= 6;
        return rc;
    }
    int MidY(const RECT& rc) { return (rc.top + rc.bottom) / 2; }
    void SetColumnWidth(int nColumn, int cx)
    {
        HDITEMW hdi{};
        hdi.mask = HDI_WIDTH;
        hdi.cxy = cx;
        m_list.GetHeaderCtrl()->SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nColumn),
                                            reinterpret_cast<LPARAM>(&hdi));
    }
    // How a text looks drawn whole and as written: the list's font and text colour on
    // the row background, laid out by DrawTextW in rc, with no prefix and no clipping.
    void PaintReference(DibCanvas& ref, LPCWSTR text, RECT rc, UINT nAlign, UINT nNoPrefix = DT_NOPREFIX)
    {
        ref.Fill(::GetSysColor(COLOR_WINDOW));
        CSelectObject font(ref.Dc(), reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)));
        ::SetBkMode(ref.Dc(), TRANSPARENT);
        ::SetTextColor(ref.Dc(), ::GetSysColor(COLOR_WINDOWTEXT));
        ::DrawTextW(ref.Dc(), text, -1, &rc, nAlign | DT_SINGLELINE | DT_VCENTER | nNoPrefix | DT_NOCLIP);
    }
    // Pixels of rc where the list's paint differs from the reference.
    int CountDifferences(const DibCanvas& ref, const RECT& rc)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += Pixel(x, y) != ref.At(x, y);
        return n;
    }
    // First and last columns of rc holding anything but the row background; (-1, -1) if none.
    template <typename PixelAt>
    static std::pair<int, int> InkColumns(const RECT& rc, PixelAt at)
    {
        std::pair<int, int> ink{-1, -1};
        for (int x = rc.left; x < rc.right; ++x)
            for (int y = rc.top; y < rc.bottom; ++y)
                if (at(x, y) != ::GetSysColor(COLOR_WINDOW)) {
                    if (ink.first < 0)
                        ink.first = x;
                    ink.second = x;
                    break;
                }
        return ink;
    }
    bool AnyBarPixel(const RECT& rc)
    {
        for (int x = rc.left - 10; x < rc.right; ++x)
            if (IsBarColour(Pixel(x, MidY(rc))) && IsGreenish(Pixel(x, MidY(rc))))
                return true;
        return false;
    }
};

TEST_F(ReportDrawTest, BarEndsWhereTheShareSays)
{
    m_list.SetBarTotal(1000);
    AddRow(L"half", 500);
    AddRow(L"full", 5000);
    Paint();
    const int a = AveCharWidth();
    const RECT rc = BarCell(0);
    const int y = MidY(rc);
    const int xEnd = rc.left + (rc.right - 6 * a - rc.left) / 2;
    // Pure green at the left end, which starts one average character left of
    // the content, or at the cell's edge when the font is wider than the margin.
    const int xStart = std::max(rc.left - a, rc.left - 6);
    EXPECT_EQ(RGB(0, 0xFF, 0), Pixel(xStart, y));
    EXPECT_NE(m_list.Model().GetItemCount(), 0);
    EXPECT_TRUE(IsBarColour(Pixel(xEnd - 1, y)));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), Pixel(xEnd, y)); // the text begins with a space
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), Pixel(xStart - 1, y));
    // Only the bar's band between top + 2 and bottom - 2 is filled.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), Pixel(rc.left, rc.top + 1));
    EXPECT_TRUE(IsBarColour(Pixel(rc.left, rc.top + 2)));

    // f = 1: full length, red at the right end.
    const RECT rcFull = BarCell(1);
    const int xFull = rcFull.left + (rcFull.right - 6 * a - rcFull.left);
    const COLORREF right = Pixel(xFull - 1, MidY(rcFull));
    EXPECT_GE(GetRValue(right), 0xF0);
    EXPECT_LE(GetGValue(right), 0x10);
    EXPECT_EQ(0, GetBValue(right));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), Pixel(xFull, MidY(rcFull)));
}

TEST_F(ReportDrawTest, NoBarForTinySharesAndSummaryRows)
{
    m_list.SetBarTotal(1000);
    AddRow(L"tiny", 3);
    AddRow(L"four", 4);
    AddRow(L"\u00AD\u00AD\u00AD", 0, 241);
    AddRow(L"Total", 1000, 242);
    AddRow(L"big", 900);
    Paint();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(AnyBarPixel(BarCell(i))) << "item " << i;
    EXPECT_TRUE(AnyBarPixel(BarCell(4)));
    // The summary rows show no percentage either: their proportion cells stay blank.
    for (int i = 2; i < 4; ++i) {
        const RECT rc = BarCell(i);
        for (int x = rc.left - 10; x < rc.right; ++x)
            ASSERT_EQ(::GetSysColor(COLOR_WINDOW), Pixel(x, MidY(rc))) << "item " << i << " x " << x;
    }
}

TEST_F(ReportDrawTest, ZeroTotalShowsNoBarAndZeroPercent)
{
    // A folder of empty folders, and a row that arrives before the total has grown.
    m_list.SetBarTotal(0);
    AddRow(L"empty", 0);
    AddRow(L"first", 7);
    Paint();
    const int a = AveCharWidth();
    DibCanvas ref(m_cx, m_cy);
    ASSERT_TRUE(ref.Ok());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const RECT rc = BarCell(i);
        const RECT rcBand{rc.left - a, rc.top, rc.right + 6, rc.bottom};
        int nBarPixels = 0;
        for (int y = rcBand.top; y < rcBand.bottom; ++y)
            for (int x = rcBand.left; x < rcBand.right; ++x)
                nBarPixels += IsBarColour(Pixel(x, y));
        EXPECT_EQ(0, nBarPixels);
        // The text "0.0%", without a leading space, where a bar would have started.
        PaintReference(ref, L"0.0%", RECT{std::max(rc.left - a, rc.left - 6), rc.top, rc.right, rc.bottom}, DT_LEFT);
        EXPECT_EQ(0, CountDifferences(ref, rcBand));
    }
}

TEST_F(ReportDrawTest, PercentageStaysInsideItsCellAsTheFirstColumn)
{
    // Proportion dragged before all other columns: its cell starts at the
    // list's left edge, and a bar-less percentage must not begin left of it.
    int order[5] = {4, 0, 1, 2, 3};
    m_list.GetHeaderCtrl()->SendMessage(HDM_SETORDERARRAY, 5, reinterpret_cast<LPARAM>(order));
    NMHEADERW nm{};
    nm.hdr.hwndFrom = m_list.GetHeaderCtrl()->m_hWnd;
    nm.hdr.code = HDN_ENDDRAG;
    nm.iItem = 4;
    m_list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    m_list.SetBarTotal(0);
    AddRow(L"empty", 0);
    Paint();
    ASSERT_EQ(0, m_list.FindColumnPosition(4));
    RECT cell{};
    ASSERT_TRUE(m_list.GetItemRect(0, 4, cell, RCIR_BOUNDS));
    ASSERT_EQ(0, cell.left);

    // Wherever the text starts, it is the whole of "0.0%": as many ink
    // columns as the text drawn alone, none of them cut at the left edge.
    DibCanvas ref(m_cx, m_cy);
    ASSERT_TRUE(ref.Ok());
    const int xShift = 40; // room on the left, so the reference is never cut
    PaintReference(ref, L"0.0%", RECT{xShift, cell.top, cell.right + xShift, cell.bottom}, DT_LEFT);
    const RECT rcWide{0, cell.top, m_cx, cell.bottom};
    const auto refInk = InkColumns(rcWide, [&ref](int x, int y) { return ref.At(x, y); });
    const auto listInk = InkColumns(cell, [this](int x, int y) { return Pixel(x, y); });
    ASSERT_GE(refInk.first, 0);
    ASSERT_GE(listInk.first, 0);
    EXPECT_GE(listInk.first, cell.left);
    EXPECT_EQ(refInk.second - refInk.first, listInk.second - listInk.first) << "the text lost a column";
    EXPECT_EQ(refInk.first - xShift, listInk.first - std::max<int>(cell.left, cell.left + 6 - AveCharWidth()))
        << "the text starts at the cell's edge, or where the bar would start when that is inside";
}

TEST_F(ReportDrawTest, AmpersandInANameIsDrawnAsWritten)
{
    SetColumnWidth(0, 250);
    const LPCWSTR names[] = {L"R\u00E9sum\u00E9s & letters", L"Tom&Jerry", L"&&double&"};
    for (LPCWSTR name : names)
        AddRow(name, 1);
    Paint();
    DibCanvas ref(m_cx, m_cy);
    ASSERT_TRUE(ref.Ok());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RECT cell{};
        ASSERT_TRUE(m_list.GetItemRect(i, 0, cell, RCIR_BOUNDS));
        const RECT rc{cell.left + 6, cell.top, cell.right - 6, cell.bottom};
        PaintReference(ref, names[i], rc, DT_LEFT);
        EXPECT_EQ(0, CountDifferences(ref, cell));
        // The name read as a mnemonic ("Résumés _letters") looks different.
        PaintReference(ref, names[i], rc, DT_LEFT, 0);
        EXPECT_GT(CountDifferences(ref, cell), 0);
    }
}

TEST_F(ReportDrawTest, RightAlignedSizesKeepTheirLastInkColumn)
{
    // Glyphs after a comma can land a pixel right of the measured extent; that last
    // ink column belongs in the cell's margin, not clipped at the text box.
    SetColumnWidth(3, 180);
    const LPCWSTR sizes[] = {L"1,428.599", L"1,668.000", L"428.599", L"12,345,678.000"};
    for (LPCWSTR size : sizes)
        AddRow(L"folder", 1, 0, size); // rows without a bar: only the size text is compared
    Paint();
    DibCanvas ref(m_cx, m_cy);
    ASSERT_TRUE(ref.Ok());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        RECT cell{};
        ASSERT_TRUE(m_list.GetItemRect(i, 3, cell, RCIR_BOUNDS));
        PaintReference(ref, sizes[i], RECT{cell.left + 6, cell.top, cell.right - 6, cell.bottom}, DT_RIGHT);
        // Drawn whole, the text keeps all its ink inside the cell...
        const RECT rcWide{cell.left, cell.top, cell.right + 20, cell.bottom};
        const auto refInk = InkColumns(rcWide, [&ref](int x, int y) { return ref.At(x, y); });
        ASSERT_GE(refInk.first, cell.left);
        EXPECT_LT(refInk.second, cell.right);
        // ...and the list draws exactly that, up to the last column.
        EXPECT_EQ(refInk, InkColumns(cell, [this](int x, int y) { return Pixel(x, y); }));
        EXPECT_EQ(0, CountDifferences(ref, cell));
    }
}

TEST_F(ReportDrawTest, EmptyListShowsItsTextInOneRowBelowTheHeader)
{
    Paint();
    const int top = m_list.GetItemsRect().top;
    const int rh = m_list.GetRowHeight();
    const COLORREF bg = ::GetSysColor(COLOR_WINDOW);
    int minX = m_cx, maxX = -1, minY = m_cy, maxY = -1;
    for (int y = top; y < m_cy; ++y)
        for (int x = 0; x < m_cx; ++x)
            if (Pixel(x, y) != bg) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_GE(minY, top + 2);
    EXPECT_LT(maxY, top + 2 + rh);
    // Centred over the 590 pixels of columns.
    SIZE sz{};
    {
        CClientDC dc(m_list.m_hWnd);
        CSelectObject sel(dc, reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)));
        ::GetTextExtentPoint32W(dc, L"No directory selected", 21, &sz);
    }
    // The ink starts where the centred text box starts and stays inside it.
    EXPECT_NEAR(295 - sz.cx / 2, minX, 2);
    EXPECT_LE(maxX, 295 + sz.cx / 2 + 1);
    // Columns wider than the window: centred over the window instead.
    Resize(400, 300);
    Paint();
    minX = m_cx;
    maxX = -1;
    for (int y = top; y < m_cy; ++y)
        for (int x = 0; x < m_cx; ++x)
            if (Pixel(x, y) != bg) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_NEAR(200 - sz.cx / 2, minX, 2);
    EXPECT_LE(maxX, 200 + sz.cx / 2 + 1);
}

TEST_F(ReportDrawTest, SelectionColoursFollowTheFocus)
{
    AddRow(L"a", 1);
    AddRow(L"b", 1);
    m_list.m_model.GetItemRecord(1).nState |= RCIS_SELECTED;
    RECT rc{};
    ASSERT_TRUE(m_list.GetItemRect(1, 2, rc, RCIR_BOUNDS));
    const POINT blank{rc.right - 3, rc.top + 1}; // inside the cell, away from its text

    m_list.SendMessage(WM_SETFOCUS);
    Paint();
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), Pixel(blank.x, blank.y));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), Pixel(blank.x, blank.y - m_list.GetRowHeight()));
    // Text in the highlighted row is in the highlight text colour.
    bool bHighlightText = false;
    RECT rcText{};
    m_list.GetItemRect(1, 0, rcText, RCIR_LABEL);
    for (int y = rcText.top; y < rcText.bottom; ++y)
        for (int x = rcText.left; x < rcText.left + 10; ++x)
            bHighlightText |= Pixel(x, y) == ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    EXPECT_TRUE(bHighlightText);

    // Without the focus the row stays marked, in the inactive colours, and
    // the unselected row above keeps the window's.
    m_list.SendMessage(WM_KILLFOCUS);
    Paint();
    const CSelectionColours inactive = InactiveSelectionColours();
    EXPECT_EQ(inactive.crBack, Pixel(blank.x, blank.y));
    // ... which stand out from the window's at a glance (Wine's button face,
    // 245 grey on white, does not).
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    const int nDifference = std::abs(GetRValue(inactive.crBack) - GetRValue(crWindow)) +
                            std::abs(GetGValue(inactive.crBack) - GetGValue(crWindow)) +
                            std::abs(GetBValue(inactive.crBack) - GetBValue(crWindow));
    EXPECT_GE(nDifference, 60);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), Pixel(blank.x, blank.y - m_list.GetRowHeight()));
    bool bHighlightLeft = false, bInactiveText = false;
    for (int y = rcText.top; y < rcText.bottom; ++y)
        for (int x = rcText.left; x < rcText.left + 10; ++x) {
            bHighlightLeft |= Pixel(x, y) == ::GetSysColor(COLOR_HIGHLIGHT) ||
                              Pixel(x, y) == ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            bInactiveText |= Pixel(x, y) == inactive.crText;
        }
    EXPECT_FALSE(bHighlightLeft);
    EXPECT_TRUE(bInactiveText);
    // The focus back: the highlight again.
    m_list.SendMessage(WM_SETFOCUS);
    Paint();
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), Pixel(blank.x, blank.y));
}

TEST_F(ReportDrawTest, RowHeightComesFromTheFont)
{
    CClientDC dc(m_list.m_hWnd);
    CSelectObject sel(dc, reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading + 2, m_list.GetRowHeight());
    // A bigger font makes taller rows.
    LOGFONTW lf{};
    ::GetObjectW(reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)), sizeof(lf), &lf);
    lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight * 2 : -30;
    CFont big(::CreateFontIndirectW(&lf));
    const int nOld = m_list.GetRowHeight();
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(big.Get()), TRUE);
    EXPECT_GT(m_list.GetRowHeight(), nOld);
    // The control keeps its own copy, not the caller's font.
    EXPECT_NE(big.Get(), reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT)));
}
