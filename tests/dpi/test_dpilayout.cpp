// The program on screens of 96, 120, 144 and 192 DPI. The executable runs once
// per DPI, each time in a Wine prefix whose screen has that DPI (LogPixels;
// tests/dpi/CMakeLists.txt), and checks what a user there would see: every
// caption and cell whole, a gap between a size and its percentage, toolbar
// images of the DPI's size, the bars on one rebar row. A window moved to a
// screen of another DPI (WM_DPICHANGED) is laid out as one started there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/dpi.h"
#include "reportctrl/reportbar.h"
#include "results/resultscolumns.h"
#include "results/tallvaneview.h"
#include "shell/mainframe.h"
#include "support/dibcanvas.h"
#include "support/reportcells.h"
#include "support/testsupport.h"
#include "shell/runningapp.h"

using testsupport::TempDir;

namespace {

// The DPI the prefix was made with (TV_WINE_DPI), 96 for the shared prefix.
int PrefixDpi()
{
    const char* psz = std::getenv("TV_WINE_DPI");
    return psz && *psz ? std::atoi(psz) : 96;
}

// What each DPI gives, written out (96-DPI sizes scaled, halves rounded up),
// so that a fault in the scaling itself shows: the toolbar's drawing (the
// nearest of 100, 150 and 200 %), the list's cell margin (6 at 96 DPI; the
// header keeps the same gap beside a caption), the gap between a size and
// its percentage (4), the bar's inset (2), the tree's indent (19) and top
// (21), and the 1280 x 800 screen of the pictures at that DPI.
struct DpiCase {
    int nDpi;
    SIZE sizeImage;
    int nCellMargin;
    int nSizeGap;
    int nBarInset;
    int nTreeIndent;
    int nTreeTop;
    SIZE sizeScreen;
};
const DpiCase kDpiCases[] = {
    {96, {20, 19}, 6, 4, 2, 19, 21, {1280, 800}},
    {120, {30, 29}, 8, 5, 3, 24, 26, {1600, 1000}},
    {144, {30, 29}, 9, 6, 3, 29, 32, {1920, 1200}},
    {192, {40, 38}, 12, 8, 4, 38, 42, {2560, 1600}},
};

const DpiCase& CaseForPrefix()
{
    for (const DpiCase& c : kDpiCases)
        if (c.nDpi == PrefixDpi())
            return c;
    ADD_FAILURE() << "no expectations for " << PrefixDpi() << " DPI";
    return kDpiCases[0];
}

SIZE TextExtent(HFONT hFont, const std::wstring& text)
{
    CClientDC dc(nullptr);
    CSelectObject sel(dc, hFont);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

int HeaderItemWidth(CFlatHeaderCtrl& header, int nItem)
{
    HDITEMW hdi{};
    hdi.mask = HDI_WIDTH;
    header.SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&hdi));
    return hdi.cxy;
}

// Everything of the window whose size the DPI decides (not the screen: the
// window's own size and the split between the panes follow the screen).
struct DpiLayout {
    std::vector<int> columnWidths;
    int nRowHeight = 0;
    int nHeaderHeight = 0;
    int nCellMargin = 0;
    SIZE sizeImage{};
    LRESULT nButtonSize = 0;
    std::vector<SIZE> bars; // path bar, toolbar, free-space bar
    int cxSplitter = 0;
    int nTreeIndent = 0;
    int nTreeTop = 0;        // below the "Folders" caption strip
    int nTreeItemHeight = 0; // follows the tree's font

    bool operator==(const DpiLayout& o) const
    {
        auto same = [](SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; };
        return columnWidths == o.columnWidths && nRowHeight == o.nRowHeight && nHeaderHeight == o.nHeaderHeight &&
               nCellMargin == o.nCellMargin && same(sizeImage, o.sizeImage) && nButtonSize == o.nButtonSize &&
               bars.size() == o.bars.size() && std::equal(bars.begin(), bars.end(), o.bars.begin(), same) &&
               cxSplitter == o.cxSplitter && nTreeIndent == o.nTreeIndent && nTreeTop == o.nTreeTop &&
               nTreeItemHeight == o.nTreeItemHeight;
    }
};

std::ostream& operator<<(std::ostream& os, const DpiLayout& l)
{
    os << "widths";
    for (int w : l.columnWidths)
        os << ' ' << w;
    os << "; row " << l.nRowHeight << ", header " << l.nHeaderHeight << ", margin " << l.nCellMargin << "; images "
       << l.sizeImage.cx << 'x' << l.sizeImage.cy << ", buttons " << LOWORD(l.nButtonSize) << 'x'
       << HIWORD(l.nButtonSize) << "; bars";
    for (SIZE s : l.bars)
        os << ' ' << s.cx << 'x' << s.cy;
    return os << "; splitter " << l.cxSplitter << "; tree indent " << l.nTreeIndent << ", top " << l.nTreeTop
              << ", item height " << l.nTreeItemHeight;
}

SIZE ImageListSize(CToolBar& toolBar)
{
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(toolBar.SendMessage(TB_GETIMAGELIST)), &cx, &cy);
    return SIZE{cx, cy};
}

DpiLayout ReadLayout(RunningApp& run)
{
    DpiLayout l;
    CFlatHeaderCtrl* pHeader = ReportList().GetHeaderCtrl();
    for (int i = 0; pHeader && i < static_cast<int>(pHeader->SendMessage(HDM_GETITEMCOUNT)); ++i)
        l.columnWidths.push_back(HeaderItemWidth(*pHeader, i));
    l.nRowHeight = ReportList().GetRowHeight();
    l.nHeaderHeight = ReportList().GetHeaderRect().bottom - ReportList().GetHeaderRect().top;
    l.nCellMargin = ReportList().GetCellMargin();
    l.sizeImage = ImageListSize(run.Frame().ToolBar());
    l.nButtonSize = run.Frame().ToolBar().SendMessage(TB_GETBUTTONSIZE);
    l.bars = {run.Frame().PathBar().CalcFixedSize(), run.Frame().ToolBar().CalcFixedSize(),
              run.Frame().FreeSpaceBar().CalcFixedSize()};
    l.cxSplitter = run.Frame().Splitter().GetSplitterWidth();
    const HWND hTree = run.Tree().m_wndTree.m_hWnd;
    l.nTreeIndent = static_cast<int>(TreeView_GetIndent(hTree));
    l.nTreeTop = testsupport::RectInParent(hTree).top;
    l.nTreeItemHeight = static_cast<int>(TreeView_GetItemHeight(hTree));
    return l;
}

class DpiLayoutTest : public RunningAppTest {
protected:
    // Rows whose texts are the longest of their kind at the default widths:
    // a name with a comma, a quote and a semicolon, a size of four digits and
    // a share of 100.0 %, one of 0.0 % (no bar), and "Selected folder".
    static void MakeFixture(const TempDir& dir)
    {
        dir.MakeDir(L"we,ird 'n;ame");
        dir.MakeDir(L"Documents");
        dir.MakeDir(L"Footage");
        dir.MakeFile(L"Footage\\take.mov", 1000ull << 20);
        dir.MakeFile(L"we,ird 'n;ame\\a.txt", 100);
        dir.MakeFile(L"top.txt", 10);
    }
};

} // namespace

// The prefix's screen has the DPI its name says: without it, every test below
// would check 96 DPI again.
TEST_F(DpiLayoutTest, TheScreenHasThePrefixDpi)
{
    EXPECT_EQ(CDpi::OfSystem().Get(), PrefixDpi());
}

TEST_F(DpiLayoutTest, CaptionsAndCellsFitTheirColumnsAtTheDefaultWidths)
{
    TempDir dir;
    MakeFixture(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());
    ASSERT_EQ(ReportList().GetItemCount(), 6); // three folders, separator, selected folder, total
    CFlatHeaderCtrl* pHeader = ReportList().GetHeaderCtrl();
    ASSERT_NE(pHeader, nullptr);
    const HFONT hHeaderFont = reinterpret_cast<HFONT>(pHeader->SendMessage(WM_GETFONT));
    const HFONT hListFont = reinterpret_cast<HFONT>(ReportList().SendMessage(WM_GETFONT));
    const DpiCase& expected = CaseForPrefix();
    const int nGap = expected.nCellMargin; // the header's gap beside a caption
    const int m = ReportList().GetCellMargin();
    EXPECT_EQ(m, expected.nCellMargin);

    for (int c = 0; c < kResultsColumnCount; ++c) {
        const std::wstring caption = testsupport::ColumnCaption(ReportList(), c);
        SCOPED_TRACE(testing::Message() << "column \"" << testsupport::WideToUtf8(caption) << '"');
        const int nWidth = HeaderItemWidth(*pHeader, c);
        EXPECT_LE(TextExtent(hHeaderFont, caption).cx + 2 * nGap, nWidth);
        if (c == CResultsList::kProportionColumn)
            continue;
        for (int i = 0; i < ReportList().GetItemCount(); ++i) {
            const std::wstring text = testsupport::CellText(ReportList(), i, c);
            SCOPED_TRACE(testing::Message() << "cell \"" << testsupport::WideToUtf8(text) << '"');
            EXPECT_LE(TextExtent(hListFont, text).cx + 2 * m, nWidth);
        }
    }

    // The percentage goes where the bar ends, with the room the list gives it.
    TEXTMETRICW tm{};
    {
        CClientDC dc(nullptr);
        CSelectObject sel(dc, hListFont);
        ::GetTextMetricsW(dc, &tm);
    }
    const int nProportion = HeaderItemWidth(*pHeader, CResultsList::kProportionColumn);
    const RECT rcContent{m, 0, nProportion - m, ReportList().GetRowHeight()};
    for (const ULONGLONG nValue : {1000ull, 999ull, 1ull, 0ull}) {
        const CBarLayout bar = ComputeBarLayout(nValue, 1000, rcContent, tm.tmAveCharWidth, m, expected.nBarInset,
                                                TextExtent(hListFont, kWidestPercentText).cx);
        SCOPED_TRACE(testsupport::WideToUtf8(bar.strText));
        EXPECT_LE(TextExtent(hListFont, bar.strText).cx, bar.rcText.right - bar.rcText.left);
    }
}

// The folder tree: its indent, its caption strip and its rows follow the DPI
// (19, 21 and the font's height at 96 DPI).
TEST_F(DpiLayoutTest, TheTreeFollowsTheDpi)
{
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    const DpiCase& expected = CaseForPrefix();
    const DpiLayout l = ReadLayout(run);
    EXPECT_EQ(l.nTreeIndent, expected.nTreeIndent);
    EXPECT_EQ(l.nTreeTop, expected.nTreeTop);
    const CFont font = CreateGuiFont(CDpi::OfSystem());
    EXPECT_GE(l.nTreeItemHeight, TextExtent(font.Get(), L"Program Files (x86)").cy);
}

TEST_F(DpiLayoutTest, SizeAndPercentageKeepAGap)
{
    TempDir dir;
    MakeFixture(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForShown());
    const RECT rc = ReportList().GetClientRect();
    DibCanvas canvas(rc.right, rc.bottom);
    ASSERT_TRUE(canvas.Ok());
    canvas.Fill(RGB(255, 255, 255));
    ReportList().SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    const COLORREF crBackground = ::GetSysColor(COLOR_WINDOW);
    const int nGapWanted = CaseForPrefix().nSizeGap;
    int nRowsChecked = 0;
    for (int i = 0; i < ReportList().GetItemCount(); ++i) {
        RECT rcSize{}, rcShare{};
        if (!ReportList().GetItemRect(i, CResultsList::kSizeColumn, rcSize, RCIR_BOUNDS) ||
            !ReportList().GetItemRect(i, CResultsList::kProportionColumn, rcShare, RCIR_BOUNDS))
            continue;
        if (testsupport::CellText(ReportList(), i, CResultsList::kSizeColumn).empty() ||
            (ReportList().GetRowState(ReportList().ItemToRow(i)) & RCIS_SELECTED))
            continue;
        SCOPED_TRACE(testsupport::WideToUtf8(testsupport::CellText(ReportList(), i, 0)));
        auto inkIn = [&](int x) {
            for (int y = rcSize.top + 1; y < rcSize.bottom - 1; ++y)
                if (canvas.At(x, y) != crBackground)
                    return true;
            return false;
        };
        // Outwards from the divider: the size's last ink and what follows it.
        const int xDivider = rcSize.right;
        int xLeft = xDivider - 1;
        while (xLeft > rcSize.left && !inkIn(xLeft))
            --xLeft;
        int xRight = xDivider;
        while (xRight < rcShare.right - 1 && !inkIn(xRight))
            ++xRight;
        EXPECT_GE(xRight - xLeft - 1, nGapWanted) << "size ink ends at " << xLeft << ", next ink at " << xRight;
        ++nRowsChecked;
    }
    EXPECT_GE(nRowsChecked, 4);
}

TEST_F(DpiLayoutTest, ToolbarImagesFollowTheDpiAndTheBarsShareOneRow)
{
    const DpiCase& expected = CaseForPrefix();
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    testsupport::PumpMessages();
    CToolBar& toolBar = run.Frame().ToolBar();
    const SIZE size = ImageListSize(toolBar);
    EXPECT_EQ(size.cx, expected.sizeImage.cx);
    EXPECT_EQ(size.cy, expected.sizeImage.cy);
    EXPECT_EQ(toolBar.GetImageSize().cx, expected.sizeImage.cx);
    const LRESULT nButton = toolBar.SendMessage(TB_GETBUTTONSIZE);
    EXPECT_GE(static_cast<int>(LOWORD(nButton)), size.cx);
    EXPECT_GE(static_cast<int>(HIWORD(nButton)), size.cy);

    // The bands on one row in the default window on a screen of the same
    // physical size as the 1280 x 800 one of the pictures at 96 DPI. The
    // test's screen may be smaller than that: the rebar's own sums decide.
    HWND hReBar = ::GetParent(toolBar.m_hWnd);
    ASSERT_EQ(::SendMessageW(hReBar, RB_GETBANDCOUNT, 0, 0), 3);
    RECT rcFrame{0, 0, expected.sizeScreen.cx, expected.sizeScreen.cy};
    const RECT rcWindow = run.Frame().GetWindowRect(), rcClient = run.Frame().GetClientRect();
    const int cxRow = (rcFrame.right - rcFrame.left) - ((rcWindow.right - rcWindow.left) - rcClient.right);
    int cxBands = 0;
    for (int nBand = 0; nBand < 3; ++nBand) {
        REBARBANDINFOW band{};
        band.cbSize = REBARBANDINFOW_V3_SIZE;
        band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE;
        ::SendMessageW(hReBar, RB_GETBANDINFOW, static_cast<WPARAM>(nBand), reinterpret_cast<LPARAM>(&band));
        RECT rcBorders{};
        ::SendMessageW(hReBar, RB_GETBANDBORDERS, static_cast<WPARAM>(nBand), reinterpret_cast<LPARAM>(&rcBorders));
        cxBands += static_cast<int>(band.cxMinChild) + rcBorders.left + rcBorders.right;
        // Each bar whole in its band.
        RECT rcChild{};
        ::GetWindowRect(band.hwndChild, &rcChild);
        EXPECT_GE(rcChild.right - rcChild.left, static_cast<LONG>(band.cxMinChild)) << "band " << nBand;
    }
    EXPECT_LE(cxBands, cxRow);
}

// The window moved to a 144-DPI screen and back, as a start on each screen
// would lay it out. The starts are on a screen of that DPI next to the
// system's (the window DPI seam), as on a computer with two screens.
TEST_F(DpiLayoutTest, MovingToAnotherDpiLaysOutAsAStartThere)
{
    UINT nWindowDpi = 144;
    const auto guard = WindowDpiHook().Install([&](HWND) { return nWindowDpi; });
    DpiLayout started144, started96;
    // Each start without the column widths the one before kept.
    {
        RunningApp run({});
        ASSERT_TRUE(run.Started());
        testsupport::PumpMessages();
        started144 = ReadLayout(run);
    }
    nWindowDpi = 96;
    testsupport::DeleteAppRegistry();
    {
        RunningApp run({});
        ASSERT_TRUE(run.Started());
        testsupport::PumpMessages();
        started96 = ReadLayout(run);
    }
    ASSERT_FALSE(started144 == started96) << started144;
    // The widths the 96-DPI start kept are the defined ones: a start on the
    // 144-DPI screen still fits the captions to them.
    nWindowDpi = 144;
    {
        RunningApp run({});
        ASSERT_TRUE(run.Started());
        testsupport::PumpMessages();
        EXPECT_EQ(ReadLayout(run), started144);
    }

    nWindowDpi = 96;
    testsupport::DeleteAppRegistry();
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    testsupport::PumpMessages();
    EXPECT_EQ(ReadLayout(run), started96);
    for (const UINT nDpi : {144u, 96u}) {
        SCOPED_TRACE(nDpi);
        nWindowDpi = nDpi;
        RECT rc{};
        ::GetWindowRect(run.Frame().m_hWnd, &rc);
        run.Frame().SendMessage(WM_DPICHANGED, MAKEWPARAM(nDpi, nDpi), reinterpret_cast<LPARAM>(&rc));
        testsupport::PumpMessages();
        EXPECT_EQ(ReadLayout(run), nDpi == 144 ? started144 : started96);
    }
}
