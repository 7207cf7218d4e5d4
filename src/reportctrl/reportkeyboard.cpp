// CReportCtrl: the keyboard and the keyboard focus.
#include "reportctrl/reportctrl.h"

#include <algorithm>

namespace {

// Reads the high bit of GetKeyState, which is set when the key is down as of the message being
// handled.
bool KeyHeld(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

} // namespace

// Ctrl moves the anchor to nRow. Shift selects from the kept anchor to nRow. A plain move selects
// nRow alone and moves the anchor there.
void CReportCtrl::MoveFocusTo(int nRow)
{
    if (KeyHeld(VK_CONTROL)) {
        SetSelection(nRow, nRow, FALSE, FALSE, FALSE, TRUE);
        m_iAnchorRow = nRow;
    } else if (KeyHeld(VK_SHIFT)) {
        SetSelection(nRow, m_iAnchorRow, TRUE, FALSE, FALSE, TRUE);
    } else {
        m_iAnchorRow = nRow;
        SetSelection(nRow, nRow, TRUE, FALSE, FALSE, TRUE);
    }
}

// Steps over header positions that IsFocusablePosition rejects. Moving left from the first
// focusable position gives -1, the row with no cell; moving right with none left keeps p. For
// example, with four positions, p = 3 and positions 0 to 2 unfocusable, moving left gives -1.
void CReportCtrl::StepCellFocus(BOOL bRight)
{
    const int c = static_cast<int>(m_arrOrder.size());
    int p = m_iFocusSubItem;
    if (!bRight) {
        if (p <= 0) {
            p = -1;
        } else {
            for (--p; p >= 0 && !IsFocusablePosition(p); --p) {
            }
        }
    } else if (p >= c - 1) {
        p = c - 1;
    } else {
        for (int q = p + 1; q < c; ++q) {
            if (IsFocusablePosition(q)) {
                p = q;
                break;
            }
        }
    }
    m_iFocusSubItem = p;
    EnsureColumnVisible(p);
    const int F = m_model.m_iFocusRow;
    if (RowExists(F) && F >= 0)
        InvalidateRows(F, F, FALSE);
}

void CReportCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int n = m_model.GetRowCount();
    int nTop = GetTopRow();
    int nLast = nTop - 1;
    CountVisibleRows(TRUE, &nTop, &nLast, FALSE);

    NMREPORT nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = RCN_KEYDOWN;
    nm.nKeys = nChar;
    nm.nFlags = nFlags;
    // The parent is told the focused item and the column at the focused position, or -1 when that
    // position is out of range. A nonzero reply skips all the built-in handling below.
    nm.iItem = RowToItemOrNone(m_model.m_iFocusRow);
    nm.iSubItem = m_iFocusSubItem >= 0 && m_iFocusSubItem < static_cast<int>(m_arrOrder.size())
                      ? GetColumnAtPosition(m_iFocusSubItem)
                      : -1;
    if (nm.iItem != -2)
        nm.lParam = m_model.GetItemRecord(nm.iItem).lParam;
    // Cleared on each key. Only keys that reach the default branch without Ctrl let the next
    // WM_CHAR start an edit.
    m_bEditOnChar = FALSE;
    const auto defaultProcessing = [&] {
        DefWindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    };
    if (Notify(&nm.hdr)) {
        defaultProcessing();
        return;
    }

    const int F = m_model.m_iFocusRow;
    const bool bCtrl = KeyHeld(VK_CONTROL);
    const bool bShift = KeyHeld(VK_SHIFT);
    switch (nChar) {
    case VK_SPACE:
        // No focused row (after a rescan): nothing to select.
        if (RowExists(F))
            SetSelection(F, F, TRUE, TRUE, bCtrl, TRUE);
        return;
    case VK_PRIOR: {
        int T = nTop;
        // The focus first moves to the top visible row; only when it is already there does a page
        // scroll happen.
        if (F == nTop) {
            SendMessage(WM_VSCROLL, SB_PAGEUP);
            T = GetTopRow();
        }
        MoveFocusTo(std::min(T, nLast));
        return;
    }
    case VK_NEXT: {
        int T = nLast;
        // When the focus is already on the last visible row, scroll a page and recount the last
        // visible row from the new top.
        if (F == nLast) {
            SendMessage(WM_VSCROLL, SB_PAGEDOWN);
            int nNewTop = GetTopRow();
            T = nNewTop - 1;
            CountVisibleRows(TRUE, &nNewTop, &T, FALSE);
        }
        MoveFocusTo(T);
        return;
    }
    case VK_END:
        if (F < n) {
            SendMessage(WM_VSCROLL, SB_BOTTOM);
            // Without Shift the anchor jumps to the last row, so only that row is selected; with
            // Shift the range runs from the old anchor.
            if (!bShift)
                m_iAnchorRow = n - 1;
            SetSelection(n - 1, m_iAnchorRow, !bCtrl, FALSE, FALSE, TRUE);
        }
        defaultProcessing();
        return;
    case VK_HOME:
        // Does nothing of its own when the focus is on row 0 or absent (-2).
        if (F > 0) {
            SendMessage(WM_VSCROLL, SB_TOP);
            if (!bShift)
                m_iAnchorRow = 0;
            SetSelection(0, m_iAnchorRow, !bCtrl, FALSE, FALSE, TRUE);
        }
        defaultProcessing();
        return;
    case VK_LEFT:
    case VK_RIGHT:
        if (m_dwStyle & RCS_CELLFOCUS)
            StepCellFocus(nChar == VK_RIGHT);
        else
            SendMessage(WM_HSCROLL, nChar == VK_RIGHT ? SB_LINERIGHT : SB_LINELEFT);
        return;
    case VK_UP:
        if (F >= 1) {
            MoveFocusTo(F - 1);
            EnsureVisible(RowToItemOrNone(F - 1), TRUE);
        }
        return;
    case VK_DOWN:
        if (F < n - 1) {
            // With no focused row, Down starts at row 0: F = -2 and n = 5 give nFrom = -1.
            const int nFrom = F == -2 && n > 0 ? -1 : F;
            MoveFocusTo(nFrom + 1);
            EnsureVisible(RowToItemOrNone(nFrom + 1), TRUE);
        }
        return;
    case VK_ESCAPE:
        defaultProcessing();
        return;
    default:
        m_bEditOnChar = !bCtrl;
        defaultProcessing();
        return;
    }
}

void CReportCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // When EditItem declines, the character falls through to default handling.
    if (m_bEditOnChar && m_iFocusSubItem != -1 && EditItem(m_model.m_iFocusRow, m_iFocusSubItem, nChar))
        return;
    DefWindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
}

UINT CReportCtrl::OnGetDlgCode()
{
    // Only arrows are claimed, so a dialog keeps Tab and Enter for itself.
    return DLGC_WANTARROWS;
}

void CReportCtrl::OnSetFocus(HWND hOther)
{
    DefWindowProc(WM_SETFOCUS, reinterpret_cast<WPARAM>(hOther), 0);
    // Selection colours show only while the control has the focus.
    m_bFocus = TRUE;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CReportCtrl::OnKillFocus(HWND hNew)
{
    DefWindowProc(WM_KILLFOCUS, reinterpret_cast<WPARAM>(hNew), 0);
    // The focus moving into a child of ours (the in-place editor) keeps the
    // selection in its focused colours.
    if (!hNew || !::IsChild(m_hWnd, hNew))
        m_bFocus = FALSE;
    // The tip itself taking the focus (a press on it) must not hide it before
    // the press is passed on to the window below.
    if (!m_bFocus && hNew && hNew != m_wndTip.m_hWnd)
        HideTip();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
