#include "shell/whitebackground.h"

CWhiteBackground::CWhiteBackground() : m_brush(::CreateSolidBrush(RGB(255, 255, 255))) {}

BOOL CWhiteBackground::Erase(HWND hWnd, HDC hDC) const
{
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    ::FillRect(hDC, &rc, m_brush.Get());
    return TRUE;
}

HBRUSH CWhiteBackground::CtlColor(HDC hDC, UINT nCtlType) const
{
    if (nCtlType == CTLCOLOR_STATIC)
        ::SetBkMode(hDC, TRANSPARENT);
    return m_brush.Get();
}
