// CReportCtrl: mouse presses over the item area and the header, and the cursor.
// A press selects at once; the control never captures the mouse.
#include "reportctrl/reportctrl.h"

BOOL CReportCtrl::OfferPress(UINT uMsg, UINT nCode, UINT nKeys, POINT pt, REPORTHITTEST& ht)
{
    ht.pt = pt;
    HitTest(ht);
    if (!NotifyHit(nCode, nKeys, ht))
        return FALSE;
    DefWindowProc(uMsg, nKeys, MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

void CReportCtrl::SelectOnly(int nRow)
{
    SetSelection(nRow, nRow, TRUE, FALSE, FALSE, TRUE);
    m_iAnchorRow = nRow;
}

void CReportCtrl::OnLButtonDown(UINT nKeys, POINT pt)
{
    ::SetFocus(m_hWnd);
    REPORTHITTEST ht;
    if (OfferPress(WM_LBUTTONDOWN, RCN_CLICK, nKeys, pt, ht))
        return;
    const int nOldRow = m_model.m_iFocusRow;
    const int nOldPos = m_iFocusSubItem;
    m_iFocusSubItem = (m_dwStyle & RCS_CELLFOCUS) && IsFocusablePosition(ht.iPos) ? ht.iPos : -1;
    if (ht.iItem == -2)
        return;
    const int r = ItemToRow(ht.iItem);
    if (!RowExists(r))
        return;
    const bool bShift = (nKeys & MK_SHIFT) != 0;
    const bool bCtrl = (nKeys & MK_CONTROL) != 0;
    if (bShift && bCtrl) {
        SetSelection(r, m_iAnchorRow, TRUE, TRUE, FALSE, TRUE);
        m_iAnchorRow = r;
    } else if (bShift) {
        SetSelection(r, m_iAnchorRow, TRUE, FALSE, FALSE, TRUE);
    } else if (bCtrl) {
        SetSelection(r, r, TRUE, TRUE, TRUE, TRUE);
        m_iAnchorRow = r;
    } else {
        SelectOnly(r);
        // A press on the cell that already had the focus edits it.
        if ((m_dwStyle & RCS_CELLFOCUS) && m_model.m_iFocusRow == nOldRow && m_iFocusSubItem == nOldPos)
            EditItem(m_model.m_iFocusRow, m_iFocusSubItem, RC_EDITKEY_MOUSE);
    }
}

void CReportCtrl::OnRButtonDown(UINT nKeys, POINT pt)
{
    ::SetFocus(m_hWnd);
    REPORTHITTEST ht;
    if (OfferPress(WM_RBUTTONDOWN, RCN_RCLICK, nKeys, pt, ht))
        return;
    if (ht.iItem == -2 || (nKeys & (MK_SHIFT | MK_CONTROL)))
        return;
    const int r = ItemToRow(ht.iItem);
    if (RowExists(r))
        SelectOnly(r);
}

void CReportCtrl::OnLButtonDblClk(UINT nKeys, POINT pt)
{
    REPORTHITTEST ht;
    OfferPress(WM_LBUTTONDBLCLK, RCN_DBLCLICK, nKeys, pt, ht);
}

BOOL CReportCtrl::OnSetCursor(HWND hWnd, UINT nHitTest, UINT message)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return static_cast<BOOL>(
        DefWindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(nHitTest, message)));
}

BOOL CReportCtrl::ShowTipAt(POINT pt)
{
    REPORTHITTEST ht;
    ht.pt = pt;
    if (HitTest(ht) < 0 || !(ht.nFlags & RCHT_ONLABEL))
        return FALSE;
    wchar_t szText[RC_MAXTEXT + 1] = {};
    REPORTITEM item;
    item.nMask = RCIF_TEXT | RCIF_STATE;
    item.iItem = ht.iItem;
    item.iSubItem = ht.iSubItem;
    item.pszText = szText;
    item.cchTextMax = RC_MAXTEXT + 1;
    if (!GetItem(item) || !(item.nMask & RCIF_TEXT) || !szText[0])
        return FALSE;
    RECT rc{};
    if (!GetItemRect(ht.iItem, ht.iSubItem, rc, RCIR_LABEL))
        return FALSE;
    const HFONT hFont = (item.nState & RCIS_BOLD) && m_fontBold ? m_fontBold.Get() : GetCtrlFont();
    return m_wndTip.Show(rc, szText, hFont);
}

void CReportCtrl::OnMouseMove(UINT nKeys, POINT pt)
{
    // Only a plain move (no button, no modifier) over a focused list shows a tip.
    const bool bMayShow = m_bFocus && nKeys == 0 && (m_dwStyle & RCS_CELLTIPS) && !m_hEditWnd;
    if (!(bMayShow && ShowTipAt(pt)) && m_wndTip.IsShown())
        m_wndTip.Hide();
    SetMsgHandled(FALSE);
}

BOOL CReportCtrl::OnHeaderRButtonDown(POINT pt)
{
    HDHITTESTINFO hit{};
    hit.pt = pt;
    const int nHeaderItem = static_cast<int>(
        m_wndHeader.SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    NMREPORTCOLUMN nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = RCN_HEADERRCLICK;
    nm.iColumn = HeaderItemColumn(nHeaderItem);
    return Notify(&nm.hdr) != 0;
}

void CReportHeaderCtrl::OnLButtonDown(UINT, POINT)
{
    if (auto* pReport = CWnd::FromHandleAs<CReportCtrl>(::GetParent(m_hWnd)))
        pReport->OnHeaderPress();
    SetMsgHandled(FALSE);
}

void CReportHeaderCtrl::OnRButtonDown(UINT, POINT pt)
{
    if (auto* pReport = CWnd::FromHandleAs<CReportCtrl>(::GetParent(m_hWnd))) {
        pReport->OnHeaderPress();
        if (pReport->OnHeaderRButtonDown(pt))
            return;
    }
    SetMsgHandled(FALSE);
}
