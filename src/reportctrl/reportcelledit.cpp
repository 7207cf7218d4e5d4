// CReportCtrl: starting and ending the in-place edit of one cell, with the
// parent told at both ends and free to supply its own editor.
#include "reportctrl/reportctrl.h"

#include <memory>

#include "reportctrl/reportedit.h"

BOOL CReportCtrl::IsEditTargetValid() const
{
    return m_iEditItem >= 0 && m_iEditItem < m_model.GetItemCount() && m_iEditSubItem >= 0 &&
           m_iEditSubItem < m_model.GetColumnCount();
}

void CReportCtrl::ApplyInitialKey(HWND hEditor, UINT nChar)
{
    const WPARAM nLen = static_cast<WPARAM>(::GetWindowTextLengthW(hEditor));
    // A press, Enter and Backspace continue the text; Tab, the space and the
    // punctuation up to '(' select it without typing; any other character
    // replaces it.
    const bool bContinue = nChar == RC_EDITKEY_MOUSE || nChar == VK_RETURN || nChar == VK_BACK;
    const bool bSelectOnly = nChar == VK_TAB || (nChar >= 32 && nChar <= 40);
    if (bContinue)
        ::SendMessageW(hEditor, EM_SETSEL, nLen, -1);
    else
        ::SendMessageW(hEditor, EM_SETSEL, 0, -1);
    ::SendMessageW(hEditor, EM_SCROLLCARET, 0, 0);
    if (nChar == VK_BACK || (!bContinue && !bSelectOnly))
        ::SendMessageW(hEditor, WM_CHAR, nChar, 1);
}

BOOL CReportCtrl::EditItem(int nRow, int nPosition, UINT nChar)
{
    if (!m_hWnd || nRow < 0 || nPosition < 0 || nRow >= m_model.GetRowCount() ||
        nPosition >= static_cast<int>(m_arrOrder.size()))
        return FALSE;
    // One editor at a time: a start over an open edit ends that one first.
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    const int nItem = RowToItem(nRow);
    const int nColumn = GetColumnAtPosition(nPosition);
    wchar_t szText[RC_MAXTEXT + 1] = {};
    REPORTITEM item;
    item.nMask = RCIF_TEXT | RCIF_STATE | RCIF_PARAM;
    item.iItem = nItem;
    item.iSubItem = nColumn;
    item.pszText = szText;
    item.cchTextMax = RC_MAXTEXT + 1;
    if (nColumn < 0 || !GetItem(item) || (item.nState & RCIS_READONLY))
        return FALSE;
    const bool bHasText = (item.nMask & RCIF_TEXT) != 0;

    NMREPORTEDIT nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = RCN_BEGINEDIT;
    nm.iItem = nItem;
    nm.iSubItem = nColumn;
    if (!GetRowRect(ItemToRow(nItem), FindColumnPosition(nColumn), nm.rcCell, RCIR_BOUNDS))
        return FALSE; // scrolled out of view
    nm.nKey = nChar;
    nm.pszText = bHasText ? szText : nullptr;
    nm.lParam = item.lParam;

    HWND hEditor = nullptr;
    if (GetParent() && Notify(&nm.hdr)) {
        // The parent edits with a window of its own, or refuses.
        if (!nm.hwndEditor || !::IsWindow(nm.hwndEditor))
            return FALSE;
        hEditor = nm.hwndEditor;
    } else {
        if (!bHasText)
            return FALSE;
        RECT rc{};
        if (!GetItemRect(nItem, nColumn, rc, RCIR_LABEL))
            return FALSE;
        rc.top += 2;
        auto pEdit = std::make_unique<CReportEdit>(nItem, nColumn, nm.bButton);
        if (!pEdit->Create(rc, m_hWnd))
            return FALSE;
        CReportEdit* pOwnedByWindow = pEdit.release();
        hEditor = pOwnedByWindow->m_hWnd;
        const HFONT hFont = (item.nState & RCIS_BOLD) && m_fontBold ? m_fontBold.Get() : GetCtrlFont();
        ::SendMessageW(hEditor, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        ::SetWindowTextW(hEditor, szText);
        ApplyInitialKey(hEditor, nChar);
    }
    m_iEditItem = nItem;
    m_iEditSubItem = nColumn;
    m_hEditWnd = hEditor;
    ::SetFocus(hEditor);
    return TRUE;
}

void CReportCtrl::EndEdit(BOOL bCommit, const NMREPORTEDIT* pInfo)
{
    if (bCommit && IsEditTargetValid()) {
        if (pInfo) {
            SetItemText(m_iEditItem, m_iEditSubItem, pInfo->pszText);
        } else if (m_hEditWnd) {
            // Room for the longest text a cell keeps, and its terminator.
            wchar_t szText[RC_MAXTEXT + 1] = {};
            ::SetLastError(ERROR_SUCCESS);
            const int n = ::GetWindowTextW(m_hEditWnd, szText, RC_MAXTEXT + 1);
            if (n > 0 || ::GetLastError() == ERROR_SUCCESS)
                SetItemText(m_iEditItem, m_iEditSubItem, szText);
        }
    }
    if (m_hEditWnd && ::IsWindow(m_hEditWnd))
        ::PostMessageW(m_hEditWnd, WM_CLOSE, 0, 0);
    m_hEditWnd = nullptr;
    HWND hFocus = ::GetFocus();
    if (hFocus && hFocus != m_hWnd)
        m_bFocus = FALSE;
    const int F = m_model.m_iFocusRow;
    if (F >= 0 && RowExists(F))
        InvalidateRows(F, F, FALSE);
}

LRESULT CReportCtrl::OnEditorEndEdit(NMREPORTEDIT& in)
{
    // An editor that was closed before another one opened reports too late:
    // the edit it belonged to has ended and stored its text already.
    if (m_hEditWnd && in.hdr.hwndFrom != m_hEditWnd && in.hwndEditor != m_hEditWnd)
        return 0;
    if (!IsEditTargetValid()) {
        // The edited item is gone; there is nothing left to store or report.
        if (m_hEditWnd)
            EndEdit(FALSE, nullptr);
        return 0;
    }
    NMREPORTEDIT nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = RCN_ENDEDIT;
    nm.iItem = m_iEditItem;
    nm.iSubItem = m_iEditSubItem;
    nm.hwndEditor = in.hwndEditor;
    nm.nKey = in.nKey;
    nm.pszText = in.pszText;
    nm.lParam = in.lParam;
    if (GetParent() && Notify(&nm.hdr))
        EndEdit(FALSE, nullptr); // the parent dealt with the result
    else
        EndEdit(in.nKey != VK_ESCAPE, &nm);
    return 0;
}

void CReportCtrl::OnHeaderPress()
{
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
}
