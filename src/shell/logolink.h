// CLogoLink: the maker's logo as a picture link to the maker's web site, with
// the system's hand cursor and a fixed tooltip. A failed opening is silent.
#pragma once
#include <windows.h>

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
    // owns, since not every system frees a static's own bitmap.
    BOOL Attach(HWND hStatic);

    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BEGIN_MSG_MAP(CLogoLink)
        ON_WM_SETCURSOR(OnSetCursor)
        ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    void OnClicked();

private:
    CBitmap m_bmpLogo;
    CToolTipCtrl m_ToolTip;
};
