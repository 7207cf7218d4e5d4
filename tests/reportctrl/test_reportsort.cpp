// Sorting the report list: the order of two cells, header clicks in both
// directions, the summary rows kept at the bottom, the focus followed, and a
// sort that stays shallow and gives the same order as the plain recursion.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "reportctrl/reportcompare.h"
#include "reportctrl/reportfixture.h"
#include "support/reportcells.h"

namespace {

const std::wstring kSep = L"\u00AD\u00AD\u00AD";

CSortKey TextKey(const std::wstring& text)
{
    CSubItemEntry e;
    e.bHasText = true;
    e.strText = text;
    return reportcompare::MakeSortKey(e);
}

int Sign(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

} // namespace

TEST(ReportCompareTest, TextsCompareAsNumbersOrCaseFoldedTexts)
{
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        int expected;
    } cases[] = {
        {L"5.000", L"12.500", -1},
        {L"12.500", L"1,024.000", -1},
        {L"1,024.000", L"5.000", 1},
        {L"3,145,728.000", L"1.000", 1},          // 3 GiB in KB: past 32 bits once the decimals count
        {L"2,097,152.000", L"2,097,151.999", 1},  // 2 GiB, where a signed 32-bit sum turns negative
        {L"5,368,709,120.000", L"4,294,967,296.000", 1},
        {L"12,345,678,901,234,567,890.000", L"9.000", 1},
        {L"007", L"7", 0},                         // leading zeros are no magnitude
        {L"0.000", L"", 0},                        // no digits at all read as 0
        {L"9", L"10", -1},
        {L"10", L"9a", -1},                        // a letter after the first character: texts
        {L"beta", L"Alpha", 1},
        {L"Alpha", L"gamma", -1},
        {L"ALPHA", L"alpha", 0},
        {L"abc", L"abcd", -1},                     // a prefix is smaller
        {L"_x", L"ax", -1},                        // only A-Z fold: '_' (0x5F) stays below 'a'
        {L"\u00C4", L"\u00E4", -1},                // no folding outside A-Z
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b);
        EXPECT_EQ(c.expected, Sign(reportcompare::CompareKeys(TextKey(c.a), TextKey(c.b))));
    }
    // The numeric case is decided by the first text: "a5" against "7" compares as text.
    EXPECT_EQ(1, Sign(reportcompare::CompareKeys(TextKey(L"a5"), TextKey(L"7"))));
    EXPECT_EQ(1, Sign(reportcompare::CompareKeys(TextKey(L"7"), TextKey(L"a5"))))
        << "the other way round it is numeric: 7 against the digits 5";
}

TEST(ReportCompareTest, CellsWithoutTextCompareByCheckThenValue)
{
    CSubItemEntry none, small, big, check;
    small.nValue = 5;
    big.nValue = 0x80000000u; // compared unsigned
    check.iCheck = 2;
    const auto cmp = [](const CSubItemEntry& a, const CSubItemEntry& b) {
        return Sign(reportcompare::CompareKeys(reportcompare::MakeSortKey(a), reportcompare::MakeSortKey(b)));
    };
    EXPECT_EQ(-1, cmp(small, big));
    EXPECT_EQ(1, cmp(none, big)) << "a missing value reads as the largest";
    EXPECT_EQ(1, cmp(check, small)) << "a check kind decides: 2 against -1";
}

namespace {

class ReportSortTest : public ReportWindowTest {
protected:
    void ClickHeader(int nColumn)
    {
        CFlatHeaderCtrl* pHeader = m_list.GetHeaderCtrl();
        const int nItem = static_cast<int>(
            pHeader->SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(m_list.FindColumnPosition(nColumn))));
        RECT rc{};
        pHeader->SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rc));
        const LPARAM pt = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
        pHeader->SendMessage(WM_LBUTTONUP, 0, pt);
    }
    std::vector<std::wstring> Column(int nColumn)
    {
        std::vector<std::wstring> v;
        for (int r = 0; r < m_list.GetItemCount(); ++r)
            v.push_back(testsupport::CellText(m_list, m_list.RowToItem(r), nColumn));
        return v;
    }
    // A scan's rows: folders, the separator, "Selected folder" and "Total".
    void AddScanRows(const std::vector<std::pair<std::wstring, std::wstring>>& folders, bool bKinds = true)
    {
        for (const auto& f : folders)
            AddRow(f.first.c_str(), 1, bKinds ? RC_ROWKIND_BAR : 0, f.second.c_str());
        AddRow(kSep.c_str(), 0, bKinds ? RC_ROWKIND_SEPARATOR : 0, L"");
        AddRow(L"Selected folder", 1, bKinds ? RC_ROWKIND_BAR : 0, L"3.000");
        AddRow(L"Total", 9, bKinds ? RC_ROWKIND_TOTAL : 0, L"2,000.000");
    }
};

} // namespace

TEST_F(ReportSortTest, HeaderClicksSortBothWaysWithTheSummaryRowsLast)
{
    for (bool bKinds : {true, false}) {
        SCOPED_TRACE(bKinds ? "rows with kinds" : "rows told apart by text");
        m_list.DeleteAllItems();
        m_list.SetPinByRowKind(bKinds);
        m_list.GetHeaderCtrl()->SetSortMark(-1, FALSE);
        AddScanRows({{L"a", L"1,024.000"}, {L"b", L"5.000"}, {L"c", L"12.500"}}, bKinds);
        ClickHeader(3);
        EXPECT_EQ((std::vector<std::wstring>{L"3.000", L"5.000", L"12.500", L"1,024.000", L"", L"2,000.000"}),
                  Column(3))
            << "'Selected folder' sorts with the folders";
        BOOL bAscending = FALSE;
        EXPECT_EQ(3, m_list.GetHeaderCtrl()->GetSortMark(&bAscending));
        EXPECT_TRUE(bAscending);
        ClickHeader(3);
        EXPECT_EQ((std::vector<std::wstring>{L"1,024.000", L"12.500", L"5.000", L"3.000", L"", L"2,000.000"}),
                  Column(3));
        EXPECT_EQ(3, m_list.GetHeaderCtrl()->GetSortMark(&bAscending));
        EXPECT_FALSE(bAscending);
        ClickHeader(0);
        EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c", L"Selected folder", kSep, L"Total"}), Column(0));
    }
    EXPECT_EQ(6u, Received(RCN_COLUMNCLICK).size());
    EXPECT_EQ(0, Received(RCN_COLUMNCLICK).back().iColumn);
}

TEST_F(ReportSortTest, NamesSortCaseFoldedAndDigitOnlyNamesByValue)
{
    for (const wchar_t* name : {L"beta", L"Alpha", L"gamma", L"10", L"9", L"9a"})
        AddRow(name, 1);
    ClickHeader(0);
    EXPECT_EQ((std::vector<std::wstring>{L"9", L"10", L"9a", L"Alpha", L"beta", L"gamma"}), Column(0));
}

TEST_F(ReportSortTest, FoldersNamedLikeSummaryRowsSortWithTheFolders)
{
    m_list.SetPinByRowKind(TRUE);
    AddRow(L"Total", 1, RC_ROWKIND_BAR, L"900.000");
    AddRow(kSep.c_str(), 1, RC_ROWKIND_BAR, L"800.000");
    AddScanRows({{L"m", L"1.000"}});
    ClickHeader(3);
    EXPECT_EQ((std::vector<std::wstring>{L"m", L"Selected folder", kSep, L"Total", kSep, L"Total"}), Column(0));
    EXPECT_EQ(RC_ROWKIND_TOTAL, m_list.Model().GetItemRecord(m_list.RowToItem(5)).lParam);
    EXPECT_EQ(RC_ROWKIND_SEPARATOR, m_list.Model().GetItemRecord(m_list.RowToItem(4)).lParam);
    EXPECT_EQ(RC_ROWKIND_BAR, m_list.Model().GetItemRecord(m_list.RowToItem(3)).lParam);
}

// A list that has not opted into row kinds keeps its lParams to itself: values
// that happen to equal the kinds pin nothing, and the summary rows are found
// by their texts.
TEST_F(ReportSortTest, ListsWithoutRowKindsPinByTextWhateverTheirParams)
{
    AddRow(L"b", 1, RC_ROWKIND_TOTAL, L"5.000");
    AddRow(L"Total", 9, 7, L"2,000.000");
    AddRow(L"a", 1, RC_ROWKIND_SEPARATOR, L"4.000");
    AddRow(kSep.c_str(), 0, RC_ROWKIND_BAR, L"");
    AddRow(L"c", 1, RC_ROWKIND_BAR, L"3.000");
    ClickHeader(0);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c", kSep, L"Total"}), Column(0));
    ClickHeader(0);
    EXPECT_EQ((std::vector<std::wstring>{L"c", L"b", L"a", kSep, L"Total"}), Column(0));
}

TEST_F(ReportSortTest, SummaryRowsAloneAndAnAbortedScanWithoutTotal)
{
    AddScanRows({});
    ClickHeader(3);
    EXPECT_EQ((std::vector<std::wstring>{L"Selected folder", kSep, L"Total"}), Column(0));
    ClickHeader(3);
    EXPECT_EQ((std::vector<std::wstring>{L"Selected folder", kSep, L"Total"}), Column(0));

    m_list.DeleteAllItems();
    AddRow(L"x", 1, RC_ROWKIND_BAR, L"7.000");
    AddRow(kSep.c_str(), 0, RC_ROWKIND_SEPARATOR, L"");
    AddRow(L"y", 1, RC_ROWKIND_BAR, L"1.000");
    ClickHeader(0);
    EXPECT_EQ((std::vector<std::wstring>{L"x", kSep, L"y"}), Column(0)) << "the separator goes second-last";
}

TEST_F(ReportSortTest, FocusFollowsItsItemAndIsScrolledIntoView)
{
    for (int i = 0; i < 150; ++i)
        AddRow((L"n" + std::to_wstring(1000 + i)).c_str(), 1, RC_ROWKIND_BAR, std::to_wstring(i).c_str());
    Click(2); // item 2, size "2"
    ClickHeader(3);
    ClickHeader(3); // descending: item 2 goes to row 147
    ASSERT_EQ(147, m_list.ItemToRow(2));
    EXPECT_EQ(147, m_list.GetFocusRow());
    EXPECT_EQ(RCIS_FOCUSED | RCIS_SELECTED, m_list.GetRowState(147) & (RCIS_FOCUSED | RCIS_SELECTED));
    int nTop = m_list.GetTopRow(), nLast = -1;
    m_list.CountVisibleRows(TRUE, &nTop, &nLast, FALSE);
    EXPECT_EQ(149, nLast) << "the rows after the focus do not fill a page: the last page shows";
    EXPECT_LE(nTop, 147);

    m_list.SendMessage(WM_VSCROLL, SB_TOP);
    Click(m_list.ItemToRow(140));
    ClickHeader(3); // ascending: item 140 to row 140
    EXPECT_EQ(140, m_list.GetFocusRow());
    EXPECT_EQ(std::vector<int>{140}, SelectedRows());
}

TEST_F(ReportSortTest, RefusedColumnClickAndHiddenOrEmptyCases)
{
    AddScanRows({{L"b", L"2.000"}, {L"a", L"1.000"}});
    s_answer = [](const ReceivedNotify& n) { return n.code == RCN_COLUMNCLICK ? 1 : 0; };
    ClickHeader(0);
    EXPECT_EQ(L"b", Column(0)[0]) << "the parent took the click";
    EXPECT_EQ(-1, m_list.GetHeaderCtrl()->GetSortMark());
    EXPECT_FALSE(m_list.SortItems(7, TRUE)) << "no such column";
    m_list.DeleteAllItems();
    EXPECT_FALSE(m_list.SortItems(2, TRUE));
    EXPECT_EQ(2, m_list.GetHeaderCtrl()->GetSortMark()) << "an empty list still moves the mark";
}

namespace {

// The sort with the rows' comparisons laid open: the depth it reaches, and a
// comparison that can be made hostile.
class CProbeReportCtrl : public CTestReportCtrl {
public:
    void QuickSort(int nColumn, int nLow, int nHigh, BOOL bAscending) override
    {
        ++m_nDepth;
        m_nMaxDepth = std::max(m_nMaxDepth, m_nDepth);
        CTestReportCtrl::QuickSort(nColumn, nLow, nHigh, bAscending);
        --m_nDepth;
    }
    int CompareItems(int nItem1, int nSubItem1, int nItem2, int nSubItem2) override
    {
        // "The pivot is smaller than everything else": every partition
        // splits one row off, the worst case of the pivot rule.
        if (m_bHostile)
            return nItem1 == nItem2 ? 0 : 1;
        return CTestReportCtrl::CompareItems(nItem1, nSubItem1, nItem2, nSubItem2);
    }
    bool m_bHostile = false;
    int m_nDepth = 0, m_nMaxDepth = 0;
};

// The plain recursion the sort must agree with, over the same keys.
void ReferenceQuickSort(std::vector<int>& rows, const std::vector<CSortKey>& keys, int lo, int hi, bool bAsc)
{
    const int pivot = rows[static_cast<size_t>((lo + hi) / 2)];
    const auto cmp = [&](int r) {
        const int c = reportcompare::CompareKeys(keys[static_cast<size_t>(rows[static_cast<size_t>(r)])],
                                                 keys[static_cast<size_t>(pivot)]);
        return bAsc ? c : -c;
    };
    int i = lo, j = hi;
    do {
        while (i < hi && cmp(i) < 0)
            ++i;
        while (j > lo && cmp(j) > 0)
            --j;
        if (i <= j) {
            if (i != j)
                std::swap(rows[static_cast<size_t>(i)], rows[static_cast<size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j)
        ReferenceQuickSort(rows, keys, lo, j, bAsc);
    if (i < hi)
        ReferenceQuickSort(rows, keys, i, hi, bAsc);
}

} // namespace

TEST_F(ReportWindowTest, SortStaysShallowAndKeepsThePlainRecursionsOrder)
{
    CProbeReportCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, RECT{0, 0, 400, 300}, m_hParent, 140));
    for (int i = 0; i < kResultColumnCount; ++i) {
        list.InsertColumn(i, ResultColumn(i));
        list.ShowColumn(i, i);
    }
    // Sizes with many ties, names with digits and letters: equal keys are where
    // a different partition would show.
    std::mt19937 rng(7);
    std::vector<CSortKey> keys;
    for (int i = 0; i < 3000; ++i) {
        const std::wstring size = std::to_wstring(rng() % 40) + L"." + std::to_wstring(100 + rng() % 3);
        list.InsertItem(i, (L"f" + std::to_wstring(rng() % 500)).c_str());
        list.SetItemText(i, 3, size.c_str());
        keys.push_back(TextKey(size));
    }
    for (BOOL bAsc : {TRUE, FALSE}) {
        std::vector<int> expected = list.m_model.Rows();
        ReferenceQuickSort(expected, keys, 0, static_cast<int>(expected.size()) - 1, bAsc != FALSE);
        ASSERT_TRUE(list.SortItems(3, bAsc));
        EXPECT_EQ(expected, list.m_model.Rows());
    }
    list.m_nMaxDepth = 0;
    list.m_bHostile = true;
    ASSERT_TRUE(list.SortItems(0, TRUE));
    EXPECT_LE(list.m_nMaxDepth, 2) << "the larger side of every partition is looped, not recursed";
    list.DestroyWindow();
}
