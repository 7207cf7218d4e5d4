#include "shell/logolink.h"

#include "framework/resstring.h"
#include "res/resource.h"
#include "shell/urlopener.h"

BOOL CLogoLink::Attach(HWND hStatic)
{
    if (!SubclassWindow(hStatic))
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, ::GetWindowLongPtrW(m_hWnd, GWL_STYLE) | SS_NOTIFY);
    if (m_ToolTip.Create(m_hWnd)) {
        m_ToolTip.AddTool(m_hWnd, AfxLoadString(IDS_LOGO_TIP));
        m_ToolTip.Activate(TRUE);
    }
    return TRUE;
}

BOOL CLogoLink::OnSetCursor(HWND, UINT, UINT)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

void CLogoLink::OnClicked()
{
    // The web address is the program's own string; a failure is not reported.
    OpenLinkTarget(AfxLoadString(IDS_WEB_ADDRESS), SW_SHOW);
}

BOOL CLogoLink::PreTranslateMessage(MSG* pMsg)
{
    m_ToolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}
