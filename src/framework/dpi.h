// Pixel sizes written for 96 DPI and scaled to the DPI a window is shown at,
// and the system's GUI font at that DPI.
#pragma once
#include <windows.h>

#include "base/hook.h"
#include "framework/handles.h"

// WM_DPICHANGED_AFTERPARENT as the headers of newer systems name it: the frame
// sends it to its children itself, with the new DPI in wParam, because a
// system without per-monitor awareness (or Wine) never does. The system's own
// copy carries 0 there; the child then asks CDpi::OfWindow.
#ifndef WM_DPICHANGED_AFTERPARENT
#define WM_DPICHANGED_AFTERPARENT 0x02E3
#endif
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// A DPI as a value: 96 is the design size, where every Scale is the identity.
class CDpi {
public:
    static constexpr int kDesign = 96;

    constexpr CDpi() = default;
    constexpr explicit CDpi(int nDpi) : m_nDpi(nDpi > 0 ? nDpi : kDesign) {}

    // The DPI of hWnd's monitor: GetDpiForWindow where user32 has it (loaded
    // by name, so that Windows 7 still starts), else the system DPI.
    static CDpi OfWindow(HWND hWnd);
    // The screen's logical DPI (GetDeviceCaps LOGPIXELSX), the DPI of the
    // stock fonts and of dialog units.
    static CDpi OfSystem();

    constexpr int Get() const { return m_nDpi; }
    // A 96-DPI size at this DPI, rounded to the nearest pixel (halves away
    // from zero), so that 96-DPI sizes at twice the DPI are exactly doubled.
    int Scale(int n96) const { return m_nDpi == kDesign ? n96 : ::MulDiv(n96, m_nDpi, kDesign); }
    // A size in pixels of this DPI back in 96-DPI units; Unscale(Scale(n)) is n
    // at 96 DPI and above.
    int Unscale(int nPixels) const { return m_nDpi == kDesign ? nPixels : ::MulDiv(nPixels, kDesign, m_nDpi); }

    constexpr bool operator==(CDpi other) const { return m_nDpi == other.m_nDpi; }
    constexpr bool operator!=(CDpi other) const { return m_nDpi != other.m_nDpi; }

private:
    int m_nDpi = kDesign;
};

// The DPI of a window's monitor as the system reports it (GetDpiForWindow);
// 0 when it cannot say. Tests put a window on a screen of another DPI here,
// as a second monitor would, without changing the system DPI.
using WindowDpiFn = UINT(HWND hWnd);
CHook<WindowDpiFn>& WindowDpiHook();

// Sends WM_DPICHANGED_AFTERPARENT with dpi to every window below hParent, so
// that each control lays itself out again; a frame's WM_DPICHANGED does it.
void TellChildrenDpi(HWND hParent, CDpi dpi);

// A 96-DPI size at hWnd's DPI.
inline int ScaleFor(HWND hWnd, int n96)
{
    return CDpi::OfWindow(hWnd).Scale(n96);
}

// The stock GUI font (DEFAULT_GUI_FONT) at dpi: the same face, its height
// scaled from the system DPI, which the stock font is made for. At the system
// DPI it measures exactly as the stock font does.
CFont CreateGuiFont(CDpi dpi);
// The same face as hFont, made for from, at to: its height scaled. Null
// when hFont is null or not a font.
CFont CreateFontAtDpi(HFONT hFont, CDpi from, CDpi to);
