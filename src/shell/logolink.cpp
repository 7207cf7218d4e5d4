#include "shell/logolink.h"

#include "framework/resstring.h"
#include "res/resource.h"
#include "shell/urlopener.h"

CLogoLink::~CLogoLink()
{
    if (m_bmpLogo && IsWindow())
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, 0);
}

BOOL CLogoLink::Attach(HWND hStatic)
{
    if (!SubclassWindow(hStatic))
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, ::GetWindowLongPtrW(m_hWnd, GWL_STYLE) | SS_NOTIFY);
    if ((::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
        m_bmpLogo.Reset(::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_LOGO)));
        if (m_bmpLogo) {
            // The previous picture is handed back to us to delete.
            CBitmap previous(reinterpret_cast<HBITMAP>(
                SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bmpLogo.Get()))));
        }
    }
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
