// CReportCtrl: shown columns, header order and the header's notifications.
#include "reportctrl/reportctrl.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The tip text is a wide format with one "%ls" (and "%%"), but the caption
// goes in by substitution, so that a '%' in a caption stays text.
std::wstring ExpandSortTip(const std::wstring& pattern, const std::wstring& caption)
{
    // Other characters are copied as they stand, and the caption is never scanned, so the caption
    // "Size (%)" gives "Sort by: Size (%)".
    std::wstring tip;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // compare clamps the count at the pattern's end, so a trailing "%l" matches nothing and is
        // copied as text.
        if (pattern.compare(i, 3, L"%ls") == 0) {
            tip += caption;
            i += 2;
        } else if (pattern.compare(i, 2, L"%%") == 0) {
            tip += L'%';
            ++i;
        } else {
            tip += pattern[i];
        }
    }
    return tip;
}

} // namespace

int CReportCtrl::HeaderItemColumn(int nHeaderItem) const
{
    // Returns the model column that ShowColumn stored in the item's lParam; -1 without a header
    // window, for a negative index or for an unreadable item.
    if (!m_wndHeader.IsWindow() || nHeaderItem < 0)
        return -1;
    HDITEMW hdi{};
    hdi.mask = HDI_LPARAM;
    if (!m_wndHeader.SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nHeaderItem),
                                 reinterpret_cast<LPARAM>(&hdi)))
        return -1;
    return static_cast<int>(hdi.lParam);
}

int CReportCtrl::HeaderItemWidth(int nHeaderItem) const
{
    HDITEMW hdi{};
    hdi.mask = HDI_WIDTH;
    if (!m_wndHeader.SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nHeaderItem),
                                 reinterpret_cast<LPARAM>(&hdi)))
        return 0;
    return hdi.cxy;
}

CFlatHeaderCtrl* CReportCtrl::GetHeaderCtrl()
{
    // Null while the header has no window.
    return m_wndHeader.IsWindow() ? &m_wndHeader : nullptr;
}

int CReportCtrl::ShowColumn(int nColumn, int nOrder)
{
    // Throws for a bad column even when there is no header window.
    CReportModel::Column& col = m_model.GetColumn(nColumn); // throws outside the columns
    if (!m_wndHeader.IsWindow())
        return -1;
    const int nCount = static_cast<int>(m_wndHeader.SendMessage(HDM_GETITEMCOUNT));
    // A column shows at most once: -1 when an item already carries it.
    for (int i = 0; i < nCount; ++i)
        if (HeaderItemColumn(i) == nColumn)
            return -1;

    HDITEMW hdi{};
    // The item is appended at index nCount but shown at position nOrder. The low 16 bits of
    // nFormat are header format bits; the high 16 are the list's flags, handed to SetItemInfo
    // below.
    hdi.mask = HDI_WIDTH | HDI_FORMAT | HDI_LPARAM | HDI_ORDER;
    hdi.cxy = col.nWidth;
    hdi.fmt = static_cast<int>(col.nFormat & 0xFFFF);
    hdi.lParam = nColumn;
    hdi.iOrder = nOrder;
    if (col.nFormat & HDF_IMAGE) {
        hdi.mask |= HDI_IMAGE;
        hdi.iImage = col.iImage;
    }
    if (col.nFormat & HDF_STRING) {
        hdi.mask |= HDI_TEXT;
        hdi.pszText = const_cast<LPWSTR>(col.strText.c_str());
        hdi.cchTextMax = static_cast<int>(col.strText.size());
    }
    // Until the function returns, the insertion, the clamping and the fitting count as the list's
    // own sizing, so the column's bSized is left alone.
    COwnWidthChange own(*this);
    const int nItem = static_cast<int>(
        m_wndHeader.SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(nCount), reinterpret_cast<LPARAM>(&hdi)));
    if (nItem < 0)
        return nItem;
    m_nTotalWidth += col.nWidth;

    HEADERITEMINFO info;
    info.nFlags = static_cast<int>((col.nFormat & RCCF_HEADERFLAGS_MASK) >> 16);
    info.nMinWidth = col.nMinWidth;
    info.nMaxWidth = col.nMaxWidth;
    if (col.nFormat & RCCF_SORTTIP)
        info.strTip = ExpandSortTip(m_strSortTip, col.strText);
    // The header clamps the width to the limits and reports the change back to us.
    m_wndHeader.SetItemInfo(nItem, info);
    FitDefaultWidth(nItem);
    const int nWidth = HeaderItemWidth(nItem);
    // The total grows by the final width exactly once. For a width of 50 clamped to 80, the
    // addition above adds 50; this line then adds 30, or 0 when the header's report has already
    // moved col.nWidth to 80.
    m_nTotalWidth += nWidth - col.nWidth;
    col.nWidth = nWidth;

    // The order has changed, so it is read again before the horizontal position is clamped to the
    // new total.
    SyncColumnOrder();
    SetScrollPosition(SB_HORZ, std::min(GetHScrollPos(), m_nTotalWidth));
    return nItem;
}

void CReportCtrl::SyncColumnOrder()
{
    // With no window or no items, the order is emptied and the cell focus dropped.
    const int n = m_wndHeader.IsWindow() ? static_cast<int>(m_wndHeader.SendMessage(HDM_GETITEMCOUNT)) : 0;
    if (n <= 0) {
        m_arrOrder.clear();
        m_iFocusSubItem = -1;
        m_bHeaderDirty = FALSE;
        return;
    }
    if (m_iFocusSubItem > n - 1)
        m_iFocusSubItem = n - 1;
    // The focused column is found through the old order before it is replaced. An item keeps its
    // lParam through a drag, so focus on position 2 showing column 5 becomes position 0 once
    // column 5 is dragged to the front, and -1 if the column is no longer shown.
    int nFocusColumn = -1;
    if (m_iFocusSubItem >= 0 && m_iFocusSubItem < static_cast<int>(m_arrOrder.size()))
        nFocusColumn = HeaderItemColumn(m_arrOrder[static_cast<size_t>(m_iFocusSubItem)]);
    std::vector<int> order(static_cast<size_t>(n));
    if (!m_wndHeader.SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(n),
                                 reinterpret_cast<LPARAM>(order.data())))
        return; // m_bHeaderDirty stays set: the next paint reads the order again
    m_arrOrder.swap(order);
    if (m_iFocusSubItem >= 0)
        m_iFocusSubItem = FindColumnPosition(nFocusColumn);
    m_bHeaderDirty = FALSE;
}

int CReportCtrl::FindColumnPosition(int nColumn) const
{
    // Sends one header message per position; -1 for a negative or unshown column.
    if (nColumn < 0)
        return -1;
    for (size_t p = 0; p < m_arrOrder.size(); ++p)
        if (HeaderItemColumn(m_arrOrder[p]) == nColumn)
            return static_cast<int>(p);
    return -1;
}

int CReportCtrl::GetColumnAtPosition(int nPos) const
{
    if (nPos < 0)
        return -1;
    // m_arrOrder lags the header after a drag until SyncColumnOrder runs.
    if (nPos >= static_cast<int>(m_arrOrder.size()))
        throw std::invalid_argument("header position out of range");
    return HeaderItemColumn(m_arrOrder[static_cast<size_t>(nPos)]);
}

BOOL CReportCtrl::MeasureCell(int nItem, int nSubItem, RECT& rc, BOOL bTextOnly)
{
    // Starts from the default width and the row height, which is the result for nSubItem -1.
    // Otherwise left stays 0 and right becomes the width.
    rc = RECT{0, 0, m_nDefaultColumnWidth, m_nRowHeight};
    if (nSubItem == -1)
        return TRUE;
    CSubItemEntry e;
    m_model.GetCell(nItem, nSubItem, e);
    // With margin 6, an image 16 wide and text 40 wide: 6 + 16 + 6 + 6 + 40 = 74. bTextOnly leaves
    // out the image and check parts.
    rc.right = m_nCellMargin;
    if (!bTextOnly) {
        if (e.iImage >= 0)
            rc.right += m_cxImage + m_nCellMargin;
        if (e.iCheck >= 0)
            rc.right += m_cxCheck + m_nCellMargin;
    }
    if (e.bHasText) {
        // The bold font is used only for a bold row and only when that font exists; otherwise the
        // control font is used.
        const bool bBold = nItem >= -1 && nItem < m_model.GetItemCount() &&
                           (m_model.GetItemRecord(nItem).nState & RCIS_BOLD);
        CClientDC dc(m_hWnd);
        CSelectObject font(dc, bBold && m_fontBold ? m_fontBold.Get() : GetCtrlFont());
        SIZE sz{};
        ::GetTextExtentPoint32W(dc, e.strText.c_str(), static_cast<int>(e.strText.size()), &sz);
        rc.right += m_nCellMargin + sz.cx;
    }
    return TRUE;
}

// --- Header notifications ---------------------------------------------------------------

LRESULT CReportCtrl::OnHeaderItemChanged(NMHEADERW& nm)
{
    // Notifications from any other header go on unhandled.
    if (nm.hdr.hwndFrom != m_wndHeader.m_hWnd) {
        SetMsgHandled(FALSE);
        return 0;
    }
    // An open edit is committed and closed first.
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    const int nColumn = HeaderItemColumn(nm.iItem);
    if (nColumn < 0 || nColumn >= m_model.GetColumnCount())
        return 0;
    CReportModel::Column& col = m_model.GetColumn(nColumn);
    // Without the changed fields in the record, take both from the header.
    HDITEMW now{};
    const HDITEMW* pItem = nm.pitem;
    if (!pItem) {
        now.mask = HDI_WIDTH | HDI_FORMAT;
        m_wndHeader.SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nm.iItem), reinterpret_cast<LPARAM>(&now));
        pItem = &now;
    }
    // Only the two justification bits are taken from the header.
    if (pItem->mask & HDI_FORMAT)
        col.nFormat = (col.nFormat & ~3u) | (static_cast<UINT>(pItem->fmt) & 3u);
    if (pItem->mask & HDI_WIDTH) {
        // Sized by someone else than the list's own layout: the default width
        // only if it is the defined one (a kept layout gives it back so).
        const bool bOtherWidth = !m_bOwnWidthChange && pItem->cxy != col.nWidth;
        if (bOtherWidth)
            col.bSized = m_dpi.Unscale(pItem->cxy) != col.nDefaultWidth96;
        // A total of 500, with a width changing from 120 to 150, gives 530.
        m_nTotalWidth += pItem->cxy - col.nWidth;
        col.nWidth = pItem->cxy;
        // Sized back to its defined width, the column widens to its caption again.
        if (bOtherWidth && !col.bSized)
            FitDefaultWidth(nm.iItem);
    }
    SetScrollPosition(SB_HORZ, std::min(GetHScrollPos(), m_nTotalWidth));
    NotifyItem(RCN_COLUMNCHANGED, -2, nColumn, 0, 0);
    return 0;
}

LRESULT CReportCtrl::OnHeaderDividerDblClick(NMHEADERW& nm)
{
    if (nm.hdr.hwndFrom != m_wndHeader.m_hWnd) {
        SetMsgHandled(FALSE);
        return 0;
    }
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    // A nonzero answer means the parent handled the double click.
    if (NotifyColumn(RCN_DIVIDERDBLCLICK, nm.iItem))
        return 0;
    const int nColumn = HeaderItemColumn(nm.iItem);
    if (nColumn < 0 || nColumn >= m_model.GetColumnCount())
        return 0;
    if (m_model.GetColumn(nColumn).nFormat & RCCF_FIXEDWIDTH)
        return 0;
    const int n = m_model.GetItemCount();
    if (n == 0)
        return 0;
    int nWidth = 0;
    // Takes the widest cell over all items, with image and check included; each text cell costs a
    // device context and a measurement.
    for (int i = 0; i < n; ++i) {
        RECT rc;
        MeasureCell(i, nColumn, rc, FALSE);
        nWidth = std::max(nWidth, static_cast<int>(rc.right - rc.left));
    }
    HDITEMW hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = nWidth;
    // The header reports the change with HDN_ITEMCHANGEDW, which updates the record.
    m_wndHeader.SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nm.iItem), reinterpret_cast<LPARAM>(&hdi));
    return 0;
}

LRESULT CReportCtrl::OnHeaderBeginDrag(NMHEADERW& nm)
{
    if (nm.hdr.hwndFrom != m_wndHeader.m_hWnd) {
        SetMsgHandled(FALSE);
        return 0;
    }
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    return 0;
}

LRESULT CReportCtrl::OnHeaderEndDrag(NMHEADERW& nm)
{
    if (nm.hdr.hwndFrom != m_wndHeader.m_hWnd) {
        SetMsgHandled(FALSE);
        return 0;
    }
    if (m_wndHeader.GetDropState() == FHDS_OUTSIDE)
        return 1; // the column keeps its place
    // The header applies the new order after we return; the next paint reads it.
    m_bHeaderDirty = TRUE;
    // A full repaint, so the cells follow the new order.
    Invalidate(TRUE);
    return 0;
}

BOOL CReportCtrl::SetColumnCaption(int nColumn, const std::wstring& caption)
{
    CFlatHeaderCtrl* pHeader = GetHeaderCtrl();
    // FALSE without a header window or when the column is not shown.
    const int nPos = FindColumnPosition(nColumn);
    if (!pHeader || nPos < 0)
        return FALSE;
    // FindColumnPosition gives a header position; the message wants the item index.
    const int nHeaderItem = static_cast<int>(pHeader->SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nPos)));
    // Copied, since HDITEMW wants writable text.
    std::wstring text = caption;
    HDITEMW hdi{};
    hdi.mask = HDI_TEXT;
    hdi.pszText = text.data();
    if (!pHeader->SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nHeaderItem), reinterpret_cast<LPARAM>(&hdi)))
        return FALSE;
    // A longer caption ("On disk (MB)" for "Size (MB)") widens a column left
    // at its default width until it reads in full.
    FitDefaultWidth(nHeaderItem);
    return TRUE;
}
