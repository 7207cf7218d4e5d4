// CReportCtrl: row and cell rectangles, hit-testing and row invalidation,
// through the window-free geometry of reportgeometry.h.
#include "reportctrl/reportctrl.h"

#include <stdexcept>

// Rebuilt on each call from the control's state. Columns come from the header in m_arrOrder's
// order, each with its width and with lParam as the column index. With no header window there are
// no columns, so no point lands on a cell. The lambdas capture this, so the result must not
// outlive the control.
CReportGeometry CReportCtrl::BuildGeometry() const
{
    CReportGeometry g;
    g.rcItems = m_rectItems;
    g.nHPos = GetHScrollPos();
    g.nTopRow = GetTopRow();
    g.nRowCount = m_model.GetRowCount();
    g.nRowHeight = m_nRowHeight;
    g.nTotalWidth = m_nTotalWidth;
    g.nCellMargin = m_nCellMargin;
    g.cxImage = m_cxImage;
    g.cxCheck = m_cxCheck;
    if (m_wndHeader.IsWindow()) {
        g.columns.reserve(m_arrOrder.size());
        for (int iHeaderItem : m_arrOrder) {
            HDITEMW hdi{};
            hdi.mask = HDI_WIDTH | HDI_LPARAM;
            m_wndHeader.SendMessage(HDM_GETITEMW, static_cast<WPARAM>(iHeaderItem),
                                    reinterpret_cast<LPARAM>(&hdi));
            g.columns.push_back(CColumnSlot{static_cast<int>(hdi.lParam), hdi.cxy, iHeaderItem});
        }
    }
    g.rowHeight = RowHeightFunction();
    g.rowToItem = [this](int nRow) { return m_model.RowToItem(nRow); };
    // Image or check space counts when the cell has one or when its column format reserves it. A
    // missing cell gives no image, no check and no indent.
    g.cellParts = [this](int nItem, int nColumn) {
        CCellParts parts;
        CSubItemEntry e;
        if (!m_model.GetCell(nItem, nColumn, e))
            return parts;
        const UINT nFormat = m_model.GetColumn(nColumn).nFormat;
        parts.bHasImage = e.iImage >= 0 || (nFormat & RCCF_IMAGESPACE);
        parts.bHasCheck = e.iCheck >= 0 || (nFormat & RCCF_CHECKSPACE);
        parts.nIndent = m_model.GetItemRecord(nItem).nIndent;
        return parts;
    };
    return g;
}

BOOL CReportCtrl::GetRowRect(int nRow, int nPos, RECT& rc, int nCode) const
{
    return reportgeometry::GetRowRect(BuildGeometry(), nRow, nPos, rc, nCode);
}

BOOL CReportCtrl::GetItemRect(int nItem, int nSubItem, RECT& rc, int nCode) const
{
    const CReportGeometry g = BuildGeometry();
    const int nRow = ItemToRow(nItem);
    // A row label always starts at header position 0.
    const int nPos = nCode == RCIR_ROWLABEL ? 0 : g.FindPosition(nSubItem);
    // A row below -1, or a column that is not shown, gives no rectangle.
    if (nRow < -1 || nPos < 0)
        return FALSE;
    if (!reportgeometry::GetRowRect(g, nRow, nPos, rc, nCode))
        return FALSE;
    if (nRow < 0)
        return TRUE; // the spare item has no cells
    return reportgeometry::NarrowToPart(g, g.cellParts(nItem, nSubItem), nPos, rc, nCode);
}

int CReportCtrl::HitTest(REPORTHITTEST& ht) const
{
    return reportgeometry::HitTest(BuildGeometry(), ht);
}

void CReportCtrl::RedrawItems(int nFirstItem, int nLastItem)
{
    if (!m_hWnd)
        return;
    // A single item, or a range ending at -2, repaints only that item's row; any other range
    // repaints the whole item area.
    if (nFirstItem == nLastItem || nLastItem == -2) {
        InvalidateRows(ItemToRow(nFirstItem), -2, FALSE);
        return;
    }
    ::InvalidateRect(m_hWnd, &m_rectItems, TRUE);
}

void CReportCtrl::InvalidateRows(int nFirstRow, int nLastRow, BOOL bUpdate)
{
    // Both ends at -2 name no row at all.
    if (!m_hWnd || (nFirstRow == -2 && nLastRow == -2))
        return;
    if (nFirstRow == nLastRow || nLastRow == -2) {
        RECT rc;
        if (nFirstRow >= 0 && GetRowRect(nFirstRow, -1, rc, RCIR_BOUNDS)) {
            // The row rectangle covers only the base height, so the item's extra height is added
            // to it.
            rc.bottom += m_model.GetItemRecord(RowToItem(nFirstRow)).nExtraHeight;
            // The band spans the item area, whatever the horizontal position.
            rc.left = m_rectItems.left;
            rc.right = m_rectItems.right;
            ::InvalidateRect(m_hWnd, &rc, TRUE);
        }
    } else {
        ::InvalidateRect(m_hWnd, &m_rectItems, TRUE);
    }
    // bUpdate paints at once rather than waiting for WM_PAINT.
    if (bUpdate)
        ::UpdateWindow(m_hWnd);
}
