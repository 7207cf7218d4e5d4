#include "framework/ctrlwnd.h"

IMPLEMENT_DYNAMIC(CCtrlWnd, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CCtrlWnd)
IMPLEMENT_DYNAMIC(CButton, CCtrlWnd)

BOOL CCtrlWnd::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID,
                      DWORD dwExStyle)
{
    CREATESTRUCTW cs{};
    cs.hInstance = ::GetModuleHandleW(nullptr);
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
    cs.hwndParent = hParent;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszText;
    cs.lpszClass = SystemClassName();
    cs.dwExStyle = dwExStyle;
    if (!PreCreateWindow(cs))
        return FALSE;
    return CreateBoundEx(cs);
}

BOOL CCtrlWnd::PreCreateWindow(CREATESTRUCTW&)
{
    return TRUE;
}
