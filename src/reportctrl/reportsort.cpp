// CReportCtrl: sorting the rows by a column from a header click, and keeping
// the summary rows at the bottom.
#include "reportctrl/reportctrl.h"

#include <algorithm>
#include <utility>

LRESULT CReportCtrl::OnHeaderItemClick(NMHEADERW& nm)
{
    if (nm.hdr.hwndFrom != m_wndHeader.m_hWnd) {
        SetMsgHandled(FALSE);
        return 0;
    }
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    if (NotifyColumn(RCN_COLUMNCLICK, nm.iItem))
        return 0;
    BOOL bAscending = FALSE;
    const int nSortItem = m_wndHeader.GetSortMark(&bAscending);
    // The first click on a column sorts ascending, the next ones reverse.
    const BOOL bNew = nm.iItem != nSortItem ? TRUE : !bAscending;
    SortItems(HeaderItemColumn(nm.iItem), bNew);
    return 0;
}

BOOL CReportCtrl::SortByHeaderMark()
{
    BOOL bAscending = FALSE;
    const int nSortItem = m_wndHeader.IsWindow() ? m_wndHeader.GetSortMark(&bAscending) : -1;
    if (nSortItem < 0)
        return FALSE;
    return SortItems(HeaderItemColumn(nSortItem), bAscending);
}

BOOL CReportCtrl::SortItems(int nColumn, BOOL bAscending)
{
    const int p = FindColumnPosition(nColumn);
    if (p < 0)
        return FALSE;
    m_wndHeader.SetSortMark(m_arrOrder[static_cast<size_t>(p)], bAscending);
    const int n = m_model.GetRowCount();
    if (n == 0)
        return FALSE;
    const int nFocusItem = RowToItemOrNone(m_model.m_iFocusRow);

    {
        // Sort keys live for this one sort, however it ends; the rows have
        // moved either way.
        struct SortScope {
            CReportCtrl& list;
            ~SortScope()
            {
                list.m_nSortKeyColumn = -1;
                std::vector<CSortKey>().swap(list.m_arrSortKeys);
                list.m_model.RowsChanged();
            }
        } scope{*this};
        m_nSortKeyColumn = nColumn;
        QuickSort(nColumn, 0, n - 1, bAscending);
    }
    PinSummaryRows();
    if (nFocusItem >= 0) {
        m_model.m_iFocusRow = ItemToRow(nFocusItem);
        ScrollFocusRowIntoView();
    }
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

void CReportCtrl::ScrollFocusRowIntoView()
{
    if (!m_hWnd || m_model.m_iFocusRow < 0)
        return;
    // Forward from the focus row as far as whole rows fit, then back from the
    // last of them: the focus row leads the view unless the list ends first.
    int nTop = m_model.m_iFocusRow;
    int nLast = nTop - 1;
    CountVisibleRows(TRUE, &nTop, &nLast, FALSE);
    int nNewTop = 0;
    CountVisibleRows(TRUE, &nNewTop, &nLast, TRUE);
    SetScrollPosition(SB_VERT, nNewTop);
}

void CReportCtrl::QuickSort(int nColumn, int nLow, int nHigh, BOOL bAscending)
{
    std::vector<int>& rows = m_model.Rows();
    nLow = std::max(nLow, 0);
    nHigh = std::min(nHigh, static_cast<int>(rows.size()) - 1);
    // The smaller side recurses and the larger one loops, so the depth stays
    // logarithmic whatever the order; every range is partitioned exactly as a
    // plain recursion would, so the result is the same.
    while (nLow < nHigh) {
        const int nPivot = rows[static_cast<size_t>(nLow + (nHigh - nLow) / 2)];
        // Whether the item at row r belongs before (nWant < 0) or after (> 0) the pivot.
        const auto beyondPivot = [&](int r, int nWant) {
            const int c = CompareItems(rows[static_cast<size_t>(r)], nColumn, nPivot, nColumn);
            return bAscending ? (nWant < 0 ? c < 0 : c > 0) : (nWant < 0 ? c > 0 : c < 0);
        };
        int i = nLow;
        int j = nHigh;
        do {
            while (i < nHigh && beyondPivot(i, -1))
                ++i;
            while (j > nLow && beyondPivot(j, 1))
                --j;
            if (i <= j) {
                if (i != j)
                    std::swap(rows[static_cast<size_t>(i)], rows[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);

        if (j - nLow < nHigh - i) {
            if (nLow < j)
                QuickSort(nColumn, nLow, j, bAscending);
            nLow = i;
        } else {
            if (i < nHigh)
                QuickSort(nColumn, i, nHigh, bAscending);
            nHigh = j;
        }
    }
}

int CReportCtrl::CompareItems(int nItem1, int nSubItem1, int nItem2, int nSubItem2)
{
    const int nItems = m_model.GetItemCount();
    if (m_nSortKeyColumn >= 0 && nSubItem1 == m_nSortKeyColumn && nSubItem2 == m_nSortKeyColumn &&
        nItem1 >= 0 && nItem2 >= 0 && nItem1 < nItems && nItem2 < nItems) {
        if (m_arrSortKeys.size() != static_cast<size_t>(nItems)) {
            m_arrSortKeys.clear();
            m_arrSortKeys.reserve(static_cast<size_t>(nItems));
            for (int i = 0; i < nItems; ++i) {
                CSubItemEntry e;
                m_model.GetCell(i, m_nSortKeyColumn, e);
                m_arrSortKeys.push_back(reportcompare::MakeSortKey(e));
            }
        }
        return reportcompare::CompareKeys(m_arrSortKeys[static_cast<size_t>(nItem1)],
                                          m_arrSortKeys[static_cast<size_t>(nItem2)]);
    }
    CSubItemEntry a, b;
    m_model.GetCell(nItem1, nSubItem1, a);
    m_model.GetCell(nItem2, nSubItem2, b);
    return reportcompare::CompareKeys(reportcompare::MakeSortKey(a), reportcompare::MakeSortKey(b));
}

void CReportCtrl::MoveItemToRow(int nItem, int nTarget)
{
    std::vector<int>& rows = m_model.Rows();
    const int n = static_cast<int>(rows.size());
    if (nTarget < 0 || nTarget >= n)
        return;
    const auto it = std::find(rows.begin(), rows.end(), nItem);
    if (it == rows.end())
        return;
    const int r = static_cast<int>(it - rows.begin());
    if (r < nTarget)
        std::rotate(rows.begin() + r, rows.begin() + r + 1, rows.begin() + nTarget + 1);
    else if (r > nTarget)
        std::rotate(rows.begin() + nTarget, rows.begin() + r, rows.begin() + r + 1);
    m_model.RowsChanged();
}

void CReportCtrl::PinRowByText(LPCWSTR pszText, int nTargetRow)
{
    REPORTFINDINFO find;
    find.nFlags = RCFI_TEXT;
    find.pszText = pszText;
    for (int c = 0; c < m_model.GetColumnCount() && FindColumnPosition(c) >= 0; ++c) {
        const int nItem = m_model.FindItem(find, c, -1);
        if (nItem >= 0) {
            MoveItemToRow(nItem, nTargetRow);
            return;
        }
    }
}

void CReportCtrl::PinSummaryRows()
{
    const int n = m_model.GetItemCount();
    if (!m_bPinByRowKind) {
        PinRowByText(RC_TOTAL_TEXT, n - 1);
        PinRowByText(RC_SEPARATOR_TEXT, n - 2);
        return;
    }
    int nTotal = -2, nSeparator = -2;
    for (int i = 0; i < n && (nTotal == -2 || nSeparator == -2); ++i) {
        const LPARAM kind = m_model.GetItemRecord(i).lParam;
        if (kind == RC_ROWKIND_TOTAL && nTotal == -2)
            nTotal = i;
        if (kind == RC_ROWKIND_SEPARATOR && nSeparator == -2)
            nSeparator = i;
    }
    if (nTotal >= 0)
        MoveItemToRow(nTotal, n - 1);
    if (nSeparator >= 0)
        MoveItemToRow(nSeparator, n - 2);
}
