/*
 * Makes a bitmap static a link to the program's web address. Attach adds SS_NOTIFY, loads the logo
 * for the system DPI through SetDpi and adds a fixed tooltip. A DPI change loads a new picture,
 * and a click opens the address.
 */
#include "shell/logolink.h"

#include "framework/resstring.h"
#include "framework/toolbarimages.h"
#include "res/resource.h"
#include "shell/urlopener.h"

CLogoLink::~CLogoLink()
{
    // The control is emptied so it holds no handle to the bitmap that m_bmpLogo is about to
    // delete.
    if (m_bmpLogo && IsWindow())
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, 0);
}

BOOL CLogoLink::Attach(HWND hStatic)
{
    if (!SubclassWindow(hStatic))
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, ::GetWindowLongPtrW(m_hWnd, GWL_STYLE) | SS_NOTIFY);
    SetDpi(CDpi::OfSystem());
    if (m_ToolTip.Create(m_hWnd)) {
        m_ToolTip.AddTool(m_hWnd, AfxLoadString(IDS_LOGO_TIP));
        m_ToolTip.Activate(TRUE);
    }
    return TRUE;
}

void CLogoLink::SetDpi(CDpi dpi)
{
    // The first call always loads, because m_bmpLogo is still empty; a control not of the
    // SS_BITMAP type is never given a picture.
    if ((dpi == m_dpi && m_bmpLogo) || (::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP)
        return;
    m_dpi = dpi;
    UINT nID = IDB_LOGO;
    // A scale outside the list falls through to IDB_LOGO.
    switch (NearestImageScale(dpi, {150, 200, 300})) {
    case 150: nID = IDB_LOGO_150; break;
    case 200: nID = IDB_LOGO_200; break;
    case 300: nID = IDB_LOGO_300; break;
    default: break;
    }
    CBitmap bitmap(::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nID)));
    if (!bitmap)
        return;
    // The previous picture is handed back to us to delete; ours goes after
    // the control has let go of it.
    CBitmap previous(reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.Get()))));
    // If the control hands back our own picture, previous lets go of it so only m_bmpLogo owns it;
    // any other picture is deleted when previous goes out of scope.
    if (previous.Get() == m_bmpLogo.Get())
        previous.Release();
    m_bmpLogo = std::move(bitmap);
}

LRESULT CLogoLink::OnDpiChangedAfterParent(WPARAM wParam, LPARAM)
{
    // A zero wParam asks the window for its own DPI.
    SetDpi(wParam ? CDpi(static_cast<int>(wParam)) : CDpi::OfWindow(m_hWnd));
    return 0;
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
