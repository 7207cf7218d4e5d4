#include "framework/dialogbar.h"

#include "framework/dialog.h"
#include "framework/frame.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BOOL CDialogBar::Create(HWND hParent, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (m_hWnd)
        return FALSE;
    m_dwBarStyle = nStyle & CBRS_ALL;
    if (!CreateFromTemplate(nIDTemplate, hParent))
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    const RECT rc = GetWindowRect();
    m_sizeDefault = SIZE{rc.right - rc.left, rc.bottom - rc.top};
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    AttachToFrame();
    return TRUE;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    UpdateDialogControls(pTarget);
}

BOOL CDialogBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessageW(m_hWnd, pMsg);
    return FALSE;
}
