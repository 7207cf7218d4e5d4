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
    std::vector<int>& selected = m_model.m_listSelected;

    if (bSelect) {
        bool bDeselected = false;
        for (int r = first; r <= last; ++r) {
            const int nItem = m_model.RowToItem(r);
            const UINT nOld = m_model.GetItemRecord(nItem).nState;
            const UINT nNew = bToggle ? nOld ^ RCIS_SELECTED : nOld | RCIS_SELECTED;
            if (nNew == nOld)
                continue;
            if (bNotify && NotifyItem(RCN_ITEMCHANGING, nItem, -1, nNew, 0))
                continue;
            // The state bit tells membership: an item gains the bit exactly
            // when it joins the list, so no search is needed.
            if (nNew & RCIS_SELECTED)
                selected.push_back(nItem);
            else
                bDeselected = true;
            SetRowState(r, nNew, RCIS_SELECTED);
            if (bNotify)
                NotifyItem(RCN_ITEMCHANGED, nItem, -1, nNew, 0);
        }
        if (bDeselected) {
            // One pass over the list instead of a removal from its middle per row.
            selected.erase(std::remove_if(selected.begin(), selected.end(),
                                          [this](int i) {
                                              return !(m_model.GetItemRecord(i).nState & RCIS_SELECTED);
                                          }),
                           selected.end());
        }
        if (first == last)
            RepaintRow(first, nTop, nLastVisible);
        else if (first < last)
            InvalidateRows(first, last, FALSE);
    } else if (nFocusRow != -2) {
        RepaintRow(nFocusRow, nTop, nLastVisible);
    }

    if (bSelect && !bKeepOthers) {
        std::vector<int> kept;
        kept.reserve(selected.size());
        // The list may grow while the parent is told (it can call back); walk a copy.
        const std::vector<int> walk = selected;
        for (int nItem : walk) {
            const int r = m_model.ItemToRow(nItem);
            const UINT nState = m_model.GetItemRecord(nItem).nState;
            if ((r >= first && r <= last) || !(nState & RCIS_SELECTED)) {
                kept.push_back(nItem);
                continue;
            }
            const UINT nNew = nState & ~RCIS_SELECTED;
            if (bNotify && NotifyItem(RCN_ITEMCHANGING, nItem, -1, nNew, 0)) {
                kept.push_back(nItem);
                continue;
            }
            UINT& nStored = m_model.GetItemRecord(nItem).nState;
            nStored = (nStored & ~RCIS_SELECTED) | (nNew & RCIS_SELECTED);
            if (bNotify)
                NotifyItem(RCN_ITEMCHANGED, nItem, -1, nNew, 0);
            RepaintRow(r, nTop, nLastVisible);
        }
        selected.swap(kept);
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
