// CLogoLink: the maker's logo as a picture link to the maker's web site, with
// the system's hand cursor and a fixed tooltip. A failed opening is silent.
#pragma once
#include <windows.h>

#include "framework/dpi.h"
#include "framework/handles.h"
#include "framework/tooltipctrl.h"
#include "framework/wnd.h"

class CLogoLink : public CWnd {
public:
    CLogoLink() = default;
    // Takes the picture back from a window that outlives this object.
    ~CLogoLink() override;

    // Binds to the logo's static control: SS_NOTIFY and the tooltip. The
    // picture the control loaded for itself is swapped for one this object
    // owns, since not every system frees a static's own bitmap. The picture
    // is the drawing for the system DPI, which dialog templates are made at.
    BOOL Attach(HWND hStatic);
    // Shows the drawing of the logo nearest dpi (16, 24, 32 or 48 px high
    // in the same proportions); the control takes the picture's size.
    void SetDpi(CDpi dpi);
    CDpi GetDpi() const { return m_dpi; }

    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BEGIN_MSG_MAP(CLogoLink)
        ON_WM_SETCURSOR(OnSetCursor)
        ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
        ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    void OnClicked();
    // wParam: the new DPI, or 0 to ask the window's own.
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);

private:
    CBitmap m_bmpLogo;
    CDpi m_dpi;
    CToolTipCtrl m_ToolTip;
};
