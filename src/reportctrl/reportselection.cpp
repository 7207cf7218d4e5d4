// CReportCtrl: the selection model (focus row, anchor, selected items) and
// the one routine that changes it.
#include "reportctrl/reportctrl.h"

#include <algorithm>

int CReportCtrl::RowToItemOrNone(int nRow) const
{
    return RowExists(nRow) || nRow == -2 ? m_model.RowToItem(nRow) : -2;
}

UINT CReportCtrl::GetRowState(int nRow) const
{
    if (!RowExists(nRow))
        return 0;
    return m_model.GetItemRecord(m_model.RowToItem(nRow)).nState;
}

void CReportCtrl::SetRowState(int nRow, UINT nValue, UINT nMask)
{
    if (!RowExists(nRow))
        return;
    UINT& nState = m_model.GetItemRecord(m_model.RowToItem(nRow)).nState;
    nState = (nState & ~nMask) | (nValue & nMask);
}

void CReportCtrl::RepaintRow(int nRow, int nTop, int nLastVisible)
{
    if (nRow >= nTop && nRow <= nLastVisible)
        InvalidateRows(nRow, nRow, FALSE);
}

void CReportCtrl::ChangeSelectedBit(int nItem, bool bSelected, size_t nWhere)
{
    // The bit is set exactly while the item is in the list, and the list is
    // brought up to date before the parent hears of the change: a parent that
    // reads the selection, or changes it, from inside a notice sees it whole.
    UINT& nState = m_model.GetItemRecord(nItem).nState;
    if (((nState & RCIS_SELECTED) != 0) == bSelected)
        return;
    std::vector<int>& selected = m_model.m_listSelected;
    if (bSelected) {
        selected.push_back(nItem);
        nState |= RCIS_SELECTED;
        return;
    }
    // nWhere is where the caller expects the item; a search is the fallback
    // for a list that a parent changed meanwhile.
    auto it = nWhere < selected.size() && selected[nWhere] == nItem
                  ? selected.begin() + static_cast<std::ptrdiff_t>(nWhere)
                  : std::find(selected.begin(), selected.end(), nItem);
    if (it != selected.end())
        selected.erase(it);
    nState &= ~RCIS_SELECTED;
}

void CReportCtrl::SetSelection(int nFocusRow, int nAnchorRow, BOOL bSelect, BOOL bKeepOthers, BOOL bToggle,
                               BOOL bNotify)
{
    const int n = m_model.GetRowCount();
    // -2 is "no row"; anything else outside the list is not a row at all.
    if (nFocusRow != -2 && !RowExists(nFocusRow))
        return;
    if (m_dwStyle & RCS_SINGLESEL) {
        nAnchorRow = nFocusRow;
        bKeepOthers = FALSE;
    }
    // The anchor survives a rescan unchanged and may point past fewer new rows.
    nAnchorRow = std::clamp(nAnchorRow, -1, std::max(n - 1, -1));

    // Only rows on screen need repainting; with thousands of rows changing,
    // invalidating each off-screen band would cost more than the change.
    int nTop = GetTopRow();
    int nLastVisible = nTop - 1;
    if (m_hWnd)
        CountVisibleRows(FALSE, &nTop, &nLastVisible, FALSE);

    int& nFocus = m_model.m_iFocusRow;
    if (nFocus >= -1 && nFocusRow != nFocus) {
        SetRowState(nFocus, 0, RCIS_FOCUSED);
        RepaintRow(nFocus, nTop, nLastVisible);
    }
    nFocus = nFocusRow;
    SetRowState(nFocusRow, RCIS_FOCUSED, RCIS_FOCUSED);

    // A focus of -2 selects no range; with bKeepOthers false it still clears the others.
    const int first = nFocusRow == -2 ? 0 : std::min(nFocusRow, nAnchorRow);
    const int last = nFocusRow == -2 ? -1 : std::max(nFocusRow, nAnchorRow);

    if (bSelect) {
        for (int r = first; r <= last; ++r) {
            const int nItem = m_model.RowToItem(r);
            const UINT nOld = m_model.GetItemRecord(nItem).nState;
            const UINT nNew = bToggle ? nOld ^ RCIS_SELECTED : nOld | RCIS_SELECTED;
            if (nNew == nOld)
                continue;
            if (bNotify && NotifyItem(RCN_ITEMCHANGING, nItem, -1, nNew, 0))
                continue;
            ChangeSelectedBit(nItem, (nNew & RCIS_SELECTED) != 0);
            if (bNotify)
                NotifyItem(RCN_ITEMCHANGED, nItem, -1, nNew, 0);
        }
        if (first == last)
            RepaintRow(first, nTop, nLastVisible);
        else if (first < last)
            InvalidateRows(first, last, FALSE);
    } else if (nFocusRow != -2) {
        RepaintRow(nFocusRow, nTop, nLastVisible);
    }

    if (bSelect && !bKeepOthers) {
        // The parent may select or deselect rows while it is told, so walk a
        // copy and look at each item's state as it is when its turn comes.
        // Without such calls the items that stay make up the list's head, so
        // the next item to leave is found at once even among thousands.
        const std::vector<int> walk = m_model.m_listSelected;
        size_t nStaying = 0;
        for (int nItem : walk) {
            const int r = m_model.ItemToRow(nItem);
            const UINT nState = m_model.GetItemRecord(nItem).nState;
            if (!(nState & RCIS_SELECTED))
                continue;
            if (r >= first && r <= last) {
                ++nStaying;
                continue;
            }
            const UINT nNew = nState & ~RCIS_SELECTED;
            if (bNotify && NotifyItem(RCN_ITEMCHANGING, nItem, -1, nNew, 0)) {
                ++nStaying;
                continue;
            }
            ChangeSelectedBit(nItem, false, nStaying);
            if (bNotify)
                NotifyItem(RCN_ITEMCHANGED, nItem, -1, nNew, 0);
            RepaintRow(r, nTop, nLastVisible);
        }
    }
    if (m_hWnd)
        ::UpdateWindow(m_hWnd);
}

BOOL CReportCtrl::IsFocusablePosition(int nPos) const
{
    if (nPos < 0 || nPos >= static_cast<int>(m_arrOrder.size()))
        return FALSE;
    const int nColumn = HeaderItemColumn(m_arrOrder[static_cast<size_t>(nPos)]);
    return nColumn >= 0 && nColumn < m_model.GetColumnCount() &&
           !(m_model.GetColumn(nColumn).nFormat & RCCF_NOFOCUS);
}

void CReportCtrl::EnsureColumnVisible(int nPosition)
{
    if (nPosition < 0 || nPosition >= static_cast<int>(m_arrOrder.size()))
        return;
    int nLeft = 0;
    for (int p = 0; p < nPosition; ++p)
        nLeft += HeaderItemWidth(m_arrOrder[static_cast<size_t>(p)]);
    const int nWidth = HeaderItemWidth(m_arrOrder[static_cast<size_t>(nPosition)]);
    const int P = GetHScrollPos();
    const int W = m_rectItems.right - m_rectItems.left;
    if (nLeft + nWidth > P + W || nLeft < P)
        SetScrollPosition(SB_HORZ, nLeft);
}
