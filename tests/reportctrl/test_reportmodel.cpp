// The report list's data model without a window: cells, masks, defaults,
// truncation, insertion order, the row map and FindItem.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "reportctrl/reportfixture.h"
#include "reportctrl/reportmodel.h"

namespace {

// The results view's five columns.
void AddResultColumns(CReportModel& m)
{
    for (int i = 0; i < kResultColumnCount; ++i)
        ASSERT_EQ(i, m.InsertColumn(i, ResultColumn(i), 200));
}

int Append(CReportModel& m, LPCWSTR text)
{
    REPORTITEM it;
    it.nMask = RCIF_TEXT;
    it.iItem = m.GetItemCount();
    it.pszText = const_cast<LPWSTR>(text);
    return m.InsertItem(it);
}

void SetText(CReportModel& m, int nItem, int nSubItem, LPCWSTR text)
{
    REPORTITEM it;
    it.nMask = RCIF_TEXT;
    it.iItem = nItem;
    it.iSubItem = nSubItem;
    it.pszText = const_cast<LPWSTR>(text);
    m.SetItem(it);
}

void SetValue(CReportModel& m, int nItem, int nSubItem, UINT nValue, LPARAM lParam = 240)
{
    REPORTITEM it;
    it.nMask = RCIF_PARAM | RCIF_VALUE;
    it.iItem = nItem;
    it.iSubItem = nSubItem;
    it.nValue = nValue;
    it.lParam = lParam;
    m.SetItem(it);
}

std::wstring Text(const CReportModel& m, int nItem, int nSubItem)
{
    CSubItemEntry e;
    EXPECT_TRUE(m.GetCell(nItem, nSubItem, e));
    return e.bHasText ? e.strText : L"<none>";
}

std::wstring RowTexts(const CReportModel& m)
{
    std::wstring s;
    for (int r = 0; r < m.GetRowCount(); ++r)
        s += Text(m, m.RowToItem(r), 0) + L" ";
    return s;
}

class ReportModelTest : public testing::Test {
protected:
    void SetUp() override { AddResultColumns(m); }
    CReportModel m;
};

} // namespace

TEST_F(ReportModelTest, ColumnRecordsKeepCallerFieldsAndDefaults)
{
    REPORTCOLUMN c;
    c.nFormat = 0x4002;
    c.nWidth = -5;
    c.iImage = 7; // ignored without HDF_IMAGE
    EXPECT_EQ(5, m.InsertColumn(5, c, 200));
    EXPECT_EQ(200, m.GetColumn(5).nWidth);
    EXPECT_EQ(0, m.GetColumn(5).iImage);
    EXPECT_EQ(L"", m.GetColumn(5).strText);
    c.nFormat = 0x4000 | HDF_IMAGE;
    EXPECT_EQ(0, m.InsertColumn(0, c, 200));
    EXPECT_EQ(7, m.GetColumn(0).iImage);
    EXPECT_EQ(L"Directory", m.GetColumn(1).strText);
    EXPECT_THROW(m.InsertColumn(9, c, 200), std::invalid_argument);
    EXPECT_THROW(m.GetColumn(7), std::invalid_argument);
}

TEST_F(ReportModelTest, UnwrittenCellReadsEmpty)
{
    Append(m, L"a");
    wchar_t buf[32] = L"junk";
    REPORTITEM it;
    it.nMask = RCIF_TEXT;
    it.iItem = 0;
    it.iSubItem = 2;
    it.pszText = buf;
    it.cchTextMax = 32;
    it.iImage = 5;
    ASSERT_TRUE(m.GetItem(it));
    EXPECT_EQ(RCIF_STATE | RCIF_PARAM, it.nMask);
    EXPECT_EQ(RC_NOVALUE, it.nValue);
    EXPECT_EQ(-1, it.iImage);
    EXPECT_EQ(-1, it.iOverlay);
    EXPECT_EQ(-1, it.iCheck);
    EXPECT_EQ(-1, it.iTextColor);
    EXPECT_EQ(-1, it.iBkColor);
    EXPECT_EQ(-1, it.nIndent);
    EXPECT_EQ(0, it.nExtraHeight);
    EXPECT_EQ(L"", std::wstring(buf));
}

TEST_F(ReportModelTest, GetItemRewritesMaskToWhatTheCellHolds)
{
    Append(m, L"a");
    REPORTITEM w;
    w.nMask = RCIF_TEXT | RCIF_IMAGE | RCIF_OVERLAY | RCIF_CHECK | RCIF_TEXTCOLOR | RCIF_BKCOLOR |
              RCIF_EXTRAHEIGHT | RCIF_INDENT | RCIF_VALUE | RCIF_PARAM;
    w.iItem = 0;
    w.iSubItem = 1;
    w.pszText = const_cast<LPWSTR>(L"x");
    w.iImage = 1;
    w.iOverlay = 2;
    w.iCheck = 3;
    w.iTextColor = 4;
    w.iBkColor = 5;
    w.nExtraHeight = 6;
    w.nIndent = 0;
    w.nValue = 0;
    w.lParam = 241;
    m.SetItem(w);

    struct Case {
        UINT maskIn;
        UINT maskOut;
    } cases[] = {
        {0, 0x7FE & ~RCIF_TEXT},        // text not asked for: RCIF_TEXT stays clear
        {RCIF_TEXT, 0x7FF},             // everything the cell holds
        {RCIF_VALUE | RCIF_PARAM, 0x7FE & ~RCIF_TEXT},
    };
    for (const Case& c : cases) {
        wchar_t buf[8] = L"";
        REPORTITEM r;
        r.nMask = c.maskIn;
        r.iItem = 0;
        r.iSubItem = 1;
        r.pszText = buf;
        r.cchTextMax = 8;
        ASSERT_TRUE(m.GetItem(r));
        EXPECT_EQ(c.maskOut, r.nMask) << "mask in " << c.maskIn;
        EXPECT_EQ(0u, r.nValue); // a value of 0 is a value
        EXPECT_EQ(241, r.lParam);
        EXPECT_EQ(6, r.nExtraHeight);
        EXPECT_EQ(c.maskIn & RCIF_TEXT ? std::wstring(L"x") : std::wstring(), std::wstring(buf));
    }
}

TEST_F(ReportModelTest, SetItemWithoutValueClearsTheValueButKeepsText)
{
    Append(m, L"a");
    SetValue(m, 0, 4, 1234);
    SetText(m, 0, 4, L"t");
    CSubItemEntry e;
    ASSERT_TRUE(m.GetCell(0, 4, e));
    EXPECT_EQ(RC_NOVALUE, e.nValue);
    // A write without RCIF_TEXT keeps the text that is there.
    SetValue(m, 0, 4, 9);
    ASSERT_TRUE(m.GetCell(0, 4, e));
    EXPECT_EQ(L"t", e.strText);
    EXPECT_EQ(9u, e.nValue);
    // A null text removes it.
    SetText(m, 0, 4, nullptr);
    ASSERT_TRUE(m.GetCell(0, 4, e));
    EXPECT_FALSE(e.bHasText);
}

TEST_F(ReportModelTest, LongTextsAreCutAndSmallBuffersTerminated)
{
    const std::wstring longText(300, L'x');
    Append(m, longText.c_str());
    EXPECT_EQ(255u, Text(m, 0, 0).size());
    wchar_t buf[10];
    REPORTITEM r;
    r.nMask = RCIF_TEXT;
    r.pszText = buf;
    r.cchTextMax = 10;
    ASSERT_TRUE(m.GetItem(r));
    EXPECT_EQ(std::wstring(9, L'x'), std::wstring(buf));
}

TEST_F(ReportModelTest, SetItemStateKeepsFocusAndSelectionBits)
{
    Append(m, L"a");
    m.GetItemRecord(0).nState = RCIS_SELECTED | RCIS_FOCUSED;
    REPORTITEM w;
    w.nMask = RCIF_STATE;
    w.nState = RCIS_BOLD;
    m.SetItem(w);
    EXPECT_EQ(RCIS_BOLD | RCIS_SELECTED | RCIS_FOCUSED, m.GetItemRecord(0).nState);
    w.nState = RCIS_READONLY | RCIS_SELECTED | 0x40;
    m.GetItemRecord(0).nState = 0;
    m.SetItem(w);
    EXPECT_EQ(RCIS_READONLY, m.GetItemRecord(0).nState);
}

TEST_F(ReportModelTest, OutOfRangeIndices)
{
    Append(m, L"a");
    REPORTITEM it;
    it.iItem = 1;
    EXPECT_FALSE(m.GetItem(it));
    it.iItem = -2;
    EXPECT_FALSE(m.GetItem(it));
    it.iItem = 0;
    it.iSubItem = 5;
    EXPECT_FALSE(m.GetItem(it));
    EXPECT_THROW(m.SetItem(it), std::invalid_argument);
    it.iSubItem = 0;
    it.iItem = 3;
    EXPECT_THROW(m.SetItem(it), std::invalid_argument);
    EXPECT_THROW(m.InsertItem(it), std::invalid_argument); // beyond the end
    it.iItem = 0;
    it.iSubItem = 9;
    EXPECT_THROW(m.InsertItem(it), std::invalid_argument);
    EXPECT_EQ(1, m.GetItemCount()); // nothing half-inserted
    EXPECT_EQ(1, m.GetRowCount());
    EXPECT_THROW(m.RowToItem(1), std::invalid_argument);
    EXPECT_EQ(-2, m.RowToItem(-2));
    EXPECT_EQ(-1, m.RowToItem(-1));
    EXPECT_EQ(-2, m.ItemToRow(5));
}

// A whole row in one insertion stores exactly what an insertion followed by
// one write per cell stores: the cells, the empty ones and the item's fields.
TEST_F(ReportModelTest, RowInsertedWholeEqualsRowWrittenCellByCell)
{
    REPORTITEM cells[6];
    cells[0].nMask = RCIF_TEXT | RCIF_IMAGE;
    cells[0].pszText = const_cast<LPWSTR>(L"we|ird (name)");
    cells[0].iImage = 3;
    cells[1].nMask = RCIF_TEXT;
    cells[1].iSubItem = 1;
    cells[1].pszText = nullptr; // no text at all, unlike an empty one
    cells[2].nMask = RCIF_TEXT;
    cells[2].iSubItem = 3;
    cells[2].pszText = const_cast<LPWSTR>(L"");
    cells[3].nMask = RCIF_PARAM | RCIF_VALUE | RCIF_TEXTCOLOR;
    cells[3].iSubItem = 4;
    cells[3].nValue = 77;
    cells[3].lParam = 242;
    cells[3].iTextColor = 5;
    cells[4].nMask = RCIF_CHECK | RCIF_STATE; // a second write of the same cell
    cells[4].iSubItem = 4;
    cells[4].iCheck = 1;
    cells[4].nState = RCIS_BOLD | RCIS_SELECTED; // the selection bit is not the caller's
    cells[5].nMask = RCIF_TEXT | RCIF_VALUE; // the last write of a cell wins
    cells[5].iSubItem = 3;
    cells[5].pszText = const_cast<LPWSTR>(L"1,234.5");
    cells[5].nValue = 9;

    CReportModel byCell;
    AddResultColumns(byCell);
    Append(byCell, L"first");
    Append(m, L"first");
    for (const int nItem : {0, 2}) { // before the first row, and appended
        for (REPORTITEM& c : cells)
            c.iItem = nItem;
        ASSERT_EQ(nItem, m.InsertItem(cells, 6));
        ASSERT_EQ(nItem, byCell.InsertItem(cells[0]));
        for (size_t i = 1; i < 6; ++i)
            byCell.SetItem(cells[i]);
    }
    ASSERT_EQ(byCell.GetItemCount(), m.GetItemCount());
    for (int i = 0; i < m.GetItemCount(); ++i) {
        const CReportModel::Item& a = m.GetItemRecord(i);
        const CReportModel::Item& b = byCell.GetItemRecord(i);
        EXPECT_EQ(b.strSubItems, a.strSubItems) << i;
        EXPECT_EQ(b.lParam, a.lParam) << i;
        EXPECT_EQ(b.nState, a.nState) << i;
        EXPECT_EQ(m.ItemToRow(i), byCell.ItemToRow(i)) << i;
    }
    EXPECT_EQ(L"we|ird (name)", Text(m, 0, 0));
    EXPECT_EQ(L"<none>", Text(m, 0, 1));
    EXPECT_EQ(L"<none>", Text(m, 0, 2)); // not written
    EXPECT_EQ(L"1,234.5", Text(m, 2, 3));
    EXPECT_EQ(L"first", Text(m, 1, 0));
    EXPECT_EQ(RCIS_BOLD, m.GetItemRecord(0).nState);
}

TEST_F(ReportModelTest, RowWithCellsOfAnotherItemIsRefusedWhole)
{
    Append(m, L"a");
    REPORTITEM cells[2];
    cells[0].nMask = cells[1].nMask = RCIF_TEXT;
    cells[0].pszText = cells[1].pszText = const_cast<LPWSTR>(L"b");
    cells[0].iItem = 1;
    cells[1].iItem = 0;
    EXPECT_THROW(m.InsertItem(cells, 2), std::invalid_argument);
    cells[1].iItem = 1;
    cells[1].iSubItem = kResultColumnCount;
    EXPECT_THROW(m.InsertItem(cells, 2), std::invalid_argument);
    EXPECT_THROW(m.InsertItem(cells, 0), std::invalid_argument);
    EXPECT_EQ(1, m.GetItemCount());
    EXPECT_EQ(1, m.GetRowCount());
}

TEST_F(ReportModelTest, SpareItemStartsEmptyAndCanBeWritten)
{
    REPORTITEM r;
    r.iItem = -1;
    r.nMask = RCIF_TEXT;
    wchar_t buf[16] = L"junk";
    r.pszText = buf;
    r.cchTextMax = 16;
    ASSERT_TRUE(m.GetItem(r));
    EXPECT_EQ(0u, r.nMask & RCIF_TEXT);
    SetText(m, -1, 3, L"spare");
    EXPECT_EQ(L"spare", Text(m, -1, 3));
    EXPECT_EQ(0, m.GetItemCount());
    EXPECT_EQ(-1, m.ItemToRow(-1));
}

TEST_F(ReportModelTest, InsertingItemZeroIntoSortedRowsKeepsTheirOrder)
{
    for (LPCWSTR t : {L"a", L"b", L"c"})
        Append(m, t);
    // A sort left the rows as c, a, b.
    m.Rows() = {2, 0, 1};
    m.RowsChanged();
    m.m_iFocusRow = 1; // on "a"
    m.m_listSelected = {0, 2};
    REPORTITEM it;
    it.nMask = RCIF_TEXT;
    it.iItem = 0;
    it.pszText = const_cast<LPWSTR>(L"new");
    ASSERT_EQ(0, m.InsertItem(it));
    EXPECT_EQ(L"new c a b ", RowTexts(m));
    EXPECT_EQ(2, m.m_iFocusRow); // still on "a"
    EXPECT_EQ(L"a", Text(m, m.RowToItem(m.m_iFocusRow), 0));
    EXPECT_EQ((std::vector<int>{1, 3}), m.m_listSelected);
    EXPECT_EQ(0, m.ItemToRow(0));
    EXPECT_EQ(2, m.ItemToRow(1));
    EXPECT_EQ(3, m.ItemToRow(2));
    EXPECT_EQ(1, m.ItemToRow(3));
    // An insertion below the focus row leaves it alone.
    it.iItem = 4;
    m.InsertItem(it);
    EXPECT_EQ(2, m.m_iFocusRow);
}

TEST_F(ReportModelTest, AppendsKeepTheRowMapCurrent)
{
    for (int i = 0; i < 300; ++i)
        Append(m, std::to_wstring(i).c_str());
    for (int i : {0, 1, 127, 128, 299})
        EXPECT_EQ(i, m.ItemToRow(i));
    REPORTITEM it;
    it.nMask = RCIF_TEXT;
    it.iItem = 150;
    it.pszText = const_cast<LPWSTR>(L"mid");
    m.InsertItem(it);
    Append(m, L"tail");
    EXPECT_EQ(150, m.ItemToRow(150));
    EXPECT_EQ(151, m.ItemToRow(151));
    EXPECT_EQ(301, m.ItemToRow(301));
    EXPECT_EQ(L"tail", Text(m, m.RowToItem(301), 0));
}

TEST_F(ReportModelTest, ColumnDefinedAfterItemsGivesEmptyCells)
{
    Append(m, L"a");
    SetText(m, 0, 3, L"12.500");
    SetValue(m, 0, 4, 77);
    REPORTCOLUMN c;
    c.pszText = L"Extra";
    ASSERT_EQ(2, m.InsertColumn(2, c, 200));
    EXPECT_EQ(L"<none>", Text(m, 0, 2));
    EXPECT_EQ(L"12.500", Text(m, 0, 4));
    CSubItemEntry e;
    m.GetCell(0, 5, e);
    EXPECT_EQ(77u, e.nValue);
    // New items get the extra column too.
    Append(m, L"b");
    EXPECT_EQ(L"<none>", Text(m, 1, 5));
}

TEST_F(ReportModelTest, FolderNameWithSeparatorKeepsItsRowAndCells)
{
    Append(m, L"odd|name|");
    SetText(m, 0, 1, L"3");
    SetText(m, 0, 3, L"1.000");
    SetValue(m, 0, 4, 1024);
    EXPECT_EQ(L"odd|name|", Text(m, 0, 0));
    EXPECT_EQ(L"3", Text(m, 0, 1));
    EXPECT_EQ(L"<none>", Text(m, 0, 2));
    EXPECT_EQ(L"1.000", Text(m, 0, 3));
    CSubItemEntry e;
    m.GetCell(0, 4, e);
    EXPECT_EQ(1024u, e.nValue);
    REPORTFINDINFO f;
    f.nFlags = RCFI_TEXT;
    f.pszText = L"odd|name|";
    EXPECT_EQ(0, m.FindItem(f, 0, -1));
    EXPECT_TRUE(m.ColumnHasValue(4));
}

TEST_F(ReportModelTest, FindItemVisitsInOrderWithWrapAndBackward)
{
    for (LPCWSTR t : {L"total", L"Total", L"x", L"Total", L"Totality"})
        Append(m, t);
    REPORTFINDINFO f;
    f.pszText = L"Total";
    struct Case {
        UINT flags;
        int start;
        int expected;
    } cases[] = {
        {RCFI_TEXT, -1, 1},                                 // lowest exact, case-sensitive
        {RCFI_TEXT, 1, 3},
        {RCFI_TEXT, 3, -2},                                 // no wrap: stops at the end
        {RCFI_TEXT | RCFI_WRAP, 3, 1},
        {RCFI_TEXT | RCFI_WRAP, 1, 3},
        {RCFI_TEXT | RCFI_PARTIAL, 3, 4},
        {RCFI_TEXT | RCFI_BACKWARD, 3, 1},
        {RCFI_TEXT | RCFI_BACKWARD, 1, -2},
        {RCFI_TEXT | RCFI_BACKWARD | RCFI_WRAP, 1, 3},
        {RCFI_TEXT | RCFI_BACKWARD | RCFI_WRAP, -1, 3},     // from the end
        {RCFI_TEXT | RCFI_WRAP, 42, 1},                     // a start beyond the items ends
        {RCFI_TEXT | RCFI_BACKWARD | RCFI_WRAP, -7, 3},
    };
    for (const Case& c : cases) {
        f.nFlags = c.flags;
        EXPECT_EQ(c.expected, m.FindItem(f, 0, c.start)) << "flags " << c.flags << " from " << c.start;
    }

    // The only match is the start itself: even a wrapping search does not return it.
    f.pszText = L"x";
    f.nFlags = RCFI_TEXT | RCFI_WRAP;
    EXPECT_EQ(-2, m.FindItem(f, 0, 2));
    EXPECT_EQ(2, m.FindItem(f, 0, -1));

    // A criterion whose field the cell lacks fails; lParam is compared.
    SetValue(m, 2, 4, 5, 241);
    f.nFlags = RCFI_PARAM;
    f.lParam = 241;
    EXPECT_EQ(2, m.FindItem(f, 4, -1));
    f.nFlags = RCFI_IMAGE;
    f.iImage = -1;
    EXPECT_EQ(-2, m.FindItem(f, 0, -1));
    f.nFlags = RCFI_TEXT;
    EXPECT_EQ(-2, m.FindItem(f, 1, -1)); // column 1 has no texts
    EXPECT_EQ(-2, m.FindItem(f, 9, -1));
}

TEST_F(ReportModelTest, ValueColumnIgnoresZeroAndMissingValues)
{
    Append(m, L"a");
    Append(m, L"b");
    EXPECT_FALSE(m.ColumnHasValue(4));
    SetValue(m, 0, 4, 0, 241);
    EXPECT_FALSE(m.ColumnHasValue(4));
    SetValue(m, 1, 4, 3);
    EXPECT_TRUE(m.ColumnHasValue(4));
    EXPECT_FALSE(m.ColumnHasValue(3));
}

TEST_F(ReportModelTest, DeleteAllItemsEmptiesRowsAndSelection)
{
    Append(m, L"a");
    m.m_listSelected = {0};
    m.m_iFocusRow = 0;
    m.DeleteAllItems();
    EXPECT_EQ(0, m.GetItemCount());
    EXPECT_EQ(0, m.GetRowCount());
    EXPECT_TRUE(m.m_listSelected.empty());
    EXPECT_EQ(-2, m.m_iFocusRow);
    EXPECT_EQ(-2, m.ItemToRow(0));
    Append(m, L"b");
    EXPECT_EQ(0, m.ItemToRow(0));
}
