#include "framework/dialogbar.h"

#include <algorithm>

#include "framework/dialog.h"
#include "framework/frame.h"
#include "framework/rebar.h"
#include "framework/textfit.h"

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

void CDialogBar::FitTextsToFont()
{
    // A rebar band may have stretched the window: the margins are the
    // template's, kept within the bar's own size.
    const RECT rcWindow = GetWindowRect();
    const RECT rcClient = GetClientRect();
    const SIZE frame{(rcWindow.right - rcWindow.left) - rcClient.right,
                     (rcWindow.bottom - rcWindow.top) - rcClient.bottom};
    const SIZE designed = m_sizeDefault.cx > 0 && m_sizeDefault.cy > 0
                              ? SIZE{m_sizeDefault.cx - frame.cx, m_sizeDefault.cy - frame.cy}
                              : SIZE{rcClient.right, rcClient.bottom};
    const SIZE needed = LayOutStaticTexts(m_hWnd, designed);
    if (needed.cx == designed.cx && needed.cy == designed.cy)
        return;
    m_sizeDefault = SIZE{needed.cx + frame.cx, needed.cy + frame.cy};
    if (rcClient.right < needed.cx || rcClient.bottom < needed.cy)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, std::max(rcClient.right, needed.cx) + frame.cx,
                       std::max(rcClient.bottom, needed.cy) + frame.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (auto* pReBar = FromHandleAs<CReBar>(GetParent()))
        pReBar->UpdateBandSize(this);
}
