#include "reportctrl/reportedit.h"

#include <algorithm>
#include <string>

#include "reportctrl/reportctrl.h"

IMPLEMENT_DYNAMIC(CReportEdit, CEdit)

CReportEdit::CReportEdit(int nItem, int nSubItem, BOOL bButton)
    : m_iItem(nItem), m_iSubItem(nSubItem), m_bButton(bButton)
{
}

BOOL CReportEdit::Create(const RECT& rc, HWND hParent)
{
    if (!CEdit::Create(nullptr, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rc, hParent, 0))
        return FALSE;
    m_bDeleteWithWindow = TRUE;
    return TRUE;
}

BOOL CReportEdit::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The button is a square of the editor's height; an editor too narrow to
    // give that up goes without.
    if (m_bButton && cs.cx > cs.cy + 10)
        cs.cx -= cs.cy;
    else
        m_bButton = FALSE;
    return TRUE;
}

int CReportEdit::OnCreate(CREATESTRUCTW& cs)
{
    if (DefWindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
        return -1;
    if (m_bButton) {
        const RECT rcButton{cs.x + cs.cx, cs.y, cs.x + cs.cx + cs.cy, cs.y + cs.cy};
        if (!m_wndButton.Create(L"...", WS_CHILD | WS_VISIBLE, rcButton, cs.hwndParent, 0))
            return -1;
        m_wndButton.SendMessage(WM_SETFONT, static_cast<WPARAM>(::SendMessageW(cs.hwndParent, WM_GETFONT, 0, 0)),
                                FALSE);
    }
    return 0;
}

void CReportEdit::PostNcDestroy()
{
    if (m_bDeleteWithWindow)
        delete this; // the button window goes with its owner object
}

UINT CReportEdit::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

BOOL CReportEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd != m_hWnd)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        m_nEndKey = static_cast<UINT>(pMsg->wParam);
        // Losing the focus sends the end report with this key.
        ::SetFocus(GetParent());
        return TRUE;
    }
    return pMsg->message == WM_SYSCHAR;
}

void CReportEdit::OnKillFocus(HWND hNew)
{
    DefWindowProc(WM_KILLFOCUS, reinterpret_cast<WPARAM>(hNew), 0);
    // The button takes the focus with the press that clicks it; its own click
    // message comes too late to keep the editor open.
    if (m_bButton && hNew && hNew == m_wndButton.m_hWnd)
        PressButton();
    else
        ReportEnd();
}

HWND CReportEdit::ReportTarget() const
{
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    return hOwner ? hOwner : GetParent();
}

void CReportEdit::ReportEnd()
{
    if (m_bEnding)
        return;
    m_bEnding = TRUE;
    std::wstring text = GetWindowText();
    NMREPORTEDIT nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = RCN_ENDEDIT;
    nm.iItem = m_iItem;
    nm.iSubItem = m_iSubItem;
    nm.bButton = m_bButton;
    nm.hwndEditor = m_hWnd;
    nm.nKey = m_nEndKey;
    nm.pszText = text.data();
    ::SendMessageW(ReportTarget(), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    // The list may have destroyed us meanwhile; a null window would post to the thread.
    if (m_hWnd)
        PostMessage(WM_CLOSE);
}

void CReportEdit::PressButton()
{
    if (CReportCtrl* pReport = CWnd::FromHandleAs<CReportCtrl>(ReportTarget())) {
        // The buffer comes first: whatever the parent leaves in it, the text is
        // read from it alone, never past its end.
        struct {
            wchar_t szText[RC_EDITBUTTON_TEXTMAX];
            NMREPORTEDIT nm;
        } request{};
        ::GetWindowTextW(m_hWnd, request.szText, RC_EDITBUTTON_TEXTMAX);
        NMREPORTEDIT& nm = request.nm;
        nm.hdr.hwndFrom = pReport->m_hWnd;
        nm.hdr.idFrom = static_cast<UINT_PTR>(pReport->GetDlgCtrlID());
        nm.hdr.code = RCN_EDITBUTTON;
        nm.iItem = m_iItem;
        nm.iSubItem = m_iSubItem;
        nm.bButton = m_bButton;
        nm.hwndEditor = m_hWnd;
        nm.pszText = request.szText;
        if (pReport->Notify(&nm.hdr) == 1 && m_hWnd) {
            const wchar_t* pEnd = std::find(request.szText, request.szText + RC_EDITBUTTON_TEXTMAX, L'\0');
            SetWindowText(std::wstring(static_cast<const wchar_t*>(request.szText), pEnd));
        }
    }
    if (m_hWnd)
        ::SetFocus(m_hWnd);
}
