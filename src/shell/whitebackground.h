// The plain white look of the path bar, the free-space bar and the about box:
// the window's background and its controls' backgrounds painted white with one
// brush that lives as long as the window's owner object.
#pragma once
#include <windows.h>

#include "framework/handles.h"

class CWhiteBackground {
public:
    CWhiteBackground();

    // WM_ERASEBKGND: fills the whole client area of hWnd; always TRUE.
    BOOL Erase(HWND hWnd, HDC hDC) const;
    // WM_CTLCOLOR*: the white brush; static controls also get a transparent
    // text background so that their text sits on the white.
    HBRUSH CtlColor(HDC hDC, UINT nCtlType) const;

    HBRUSH GetBrush() const { return m_brush.Get(); }

private:
    CBrush m_brush;
};
