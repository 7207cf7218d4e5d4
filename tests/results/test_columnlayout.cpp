// The folder list's column layout as the settings keep it: written and read
// back whole, every damaged part falling back to its default alone, and its
// widths kept in 96-DPI units whatever the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dpi.h"
#include "reportctrl/reportctrl.h"
#include "results/columnlayout.h"

namespace {

const std::vector<int> kWidths{120, 40, 0, 90, 300};
const std::vector<int> kOrder{4, 0, 1, 2, 3};

} // namespace

TEST(ColumnLayout, WrittenAndReadBackWhole)
{
    CColumnLayout layout;
    layout.widths = kWidths;
    layout.order = kOrder;
    layout.nSortColumn = 3;
    layout.bAscending = FALSE;
    const std::wstring text = FormatColumnLayout(layout);
    EXPECT_EQ(text, L"120,40,0,90,300;4,0,1,2,3;3,0");
    const CColumnLayout back = ParseColumnLayout(text, 5);
    EXPECT_EQ(back.widths, kWidths);
    EXPECT_EQ(back.order, kOrder);
    EXPECT_EQ(back.nSortColumn, 3);
    EXPECT_FALSE(back.bAscending);
}

TEST(ColumnLayout, EachDamagedPartFallsBackAlone)
{
    struct Case {
        const char* what;
        std::wstring text;
        bool bWidths, bOrder, bSort; // which parts survive
    };
    const Case cases[] = {
        {"empty", L"", false, false, false},
        {"one part", L"120,40,0,90,300", false, false, false},
        {"four parts", L"120,40,0,90,300;4,0,1,2,3;3,0;x", false, false, false},
        {"a width too many", L"120,40,0,90,300,5;4,0,1,2,3;3,0", false, true, true},
        {"a width too few", L"120,40,0,90;4,0,1,2,3;3,0", false, true, true},
        {"a negative width", L"120,-40,0,90,300;4,0,1,2,3;3,0", false, true, true},
        {"a width past the limit", L"120,40,0,90,10001;4,0,1,2,3;3,0", false, true, true},
        {"a width in letters", L"120,4O,0,90,300;4,0,1,2,3;3,0", false, true, true},
        {"a huge number", L"120,40,0,90,99999999999;4,0,1,2,3;3,0", false, true, true},
        {"an empty field", L"120,,0,90,300;4,0,1,2,3;3,0", false, true, true},
        {"a trailing comma in the widths", L"120,40,0,90,300,;4,0,1,2,3;3,0", false, true, true},
        {"a leading comma in the widths", L",120,40,0,90,300;4,0,1,2,3;3,0", false, true, true},
        {"a trailing comma in the order", L"120,40,0,90,300;4,0,1,2,3,;3,0", true, false, true},
        {"a trailing comma in the sort", L"120,40,0,90,300;4,0,1,2,3;3,0,", true, true, false},
        {"a blank in a width", L"120, 40,0,90,300;4,0,1,2,3;3,0", false, true, true},
        {"a plus sign", L"120,+40,0,90,300;4,0,1,2,3;3,0", false, true, true},
        {"a minus sign alone", L"120,-,0,90,300;4,0,1,2,3;3,0", false, true, true},
        {"no widths at all", L";4,0,1,2,3;3,0", false, true, true},
        {"a trailing semicolon", L"120,40,0,90,300;4,0,1,2,3;3,0;", false, false, false},
        {"a column twice", L"120,40,0,90,300;4,0,1,1,3;3,0", true, false, true},
        {"a column past the last", L"120,40,0,90,300;5,0,1,2,3;3,0", true, false, true},
        {"sort column past the last", L"120,40,0,90,300;4,0,1,2,3;5,1", true, true, false},
        {"sort direction 2", L"120,40,0,90,300;4,0,1,2,3;3,2", true, true, false},
        {"sort column -2", L"120,40,0,90,300;4,0,1,2,3;-2,1", true, true, false},
        {"unsorted", L"120,40,0,90,300;4,0,1,2,3;-1,1", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CColumnLayout layout = ParseColumnLayout(c.text, 5);
        EXPECT_EQ(layout.widths, c.bWidths ? kWidths : std::vector<int>{});
        EXPECT_EQ(layout.order, c.bOrder ? kOrder : std::vector<int>{});
        if (!c.bSort) {
            EXPECT_EQ(layout.nSortColumn, -1);
            EXPECT_TRUE(layout.bAscending);
        }
    }
}

// A layout kept on a 144-DPI screen reads back the same in 96-DPI units, and
// shows at one and a half times its widths there.
TEST(ColumnLayout, WidthsAreKeptIn96DpiUnits)
{
    const auto dpi = WindowDpiHook().Install([](HWND) { return 144u; });
    HWND hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 900, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hParent, nullptr);
    {
        CReportCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD, RECT{0, 0, 900, 300}, hParent, 1));
        for (int c = 0; c < 5; ++c) {
            REPORTCOLUMN col;
            col.nFormat = HDF_STRING | HDF_LEFT;
            col.nWidth = 50;
            col.pszText = L"C";
            list.InsertColumn(c, col);
            list.ShowColumn(c, c);
        }
        CColumnLayout layout;
        layout.widths = kWidths;
        layout.order = kOrder;
        ApplyColumnLayout(list, layout);
        CFlatHeaderCtrl* pHeader = list.GetHeaderCtrl();
        ASSERT_NE(pHeader, nullptr);
        for (int c = 0; c < 5; ++c) {
            HDITEMW hdi{};
            hdi.mask = HDI_WIDTH;
            pHeader->SendMessage(HDM_GETITEMW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hdi));
            EXPECT_EQ(hdi.cxy, kWidths[static_cast<size_t>(c)] * 3 / 2) << "column " << c;
        }
        EXPECT_EQ(ReadColumnLayout(list).widths, kWidths);
    }
    ::DestroyWindow(hParent);
}

// Widths that leave nothing to see (the header and the list blank, with no
// divider left to drag) or a column below its minimum read as the defaults;
// the order and sort kept beside them stay.
TEST(ColumnLayout, WidthsThatShowNothingReadAsTheDefaults)
{
    const std::vector<int> kMins{30, 0, 0, 20, 0};
    struct Case {
        const char* what;
        std::wstring widths;
        std::vector<int> minWidths;
        std::vector<int> expected; // empty: the defaults
    };
    const Case cases[] = {
        {"every column zero", L"0,0,0,0,0", {}, {}},
        {"every column a sliver", L"15,15,15,15,15", {}, {}},
        {"one column just seen", L"0,0,16,0,0", {}, {0, 0, 16, 0, 0}},
        {"zeros beside a seen column", L"120,0,0,0,0", {}, {120, 0, 0, 0, 0}},
        {"a column below its minimum", L"29,40,0,90,300", kMins, {}},
        {"another column below its minimum", L"120,40,0,19,300", kMins, {}},
        {"every column at its minimum", L"30,0,0,20,0", kMins, {30, 0, 0, 20, 0}},
        {"minimums, and nothing else", L"120,40,0,90,300", kMins, {120, 40, 0, 90, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CColumnLayout layout = ParseColumnLayout(c.widths + L";0,1,2,3,4;2,0", 5, c.minWidths);
        EXPECT_EQ(layout.widths, c.expected);
        EXPECT_EQ(layout.order, (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(layout.nSortColumn, 2);
        EXPECT_FALSE(layout.bAscending);
    }
}
