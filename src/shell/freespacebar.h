// CFreeSpaceBar: the third band of the main frame's rebar: the free space of
// the volume being looked at (its text set by the frame) and the maker's logo.
#pragma once
#include <windows.h>

#include <string>

#include "framework/dialogbar.h"
#include "shell/logolink.h"
#include "shell/whitebackground.h"

class CFreeSpaceBar : public CDialogBar {
public:
    CFreeSpaceBar() = default;
    // The logo must let go of its window while the window is still there.
    ~CFreeSpaceBar() override;

    // Create it as CDialogBar::Create(hFrame, IDD_FREESPACEBAR, CBRS_TOP, AFX_IDW_DIALOGBAR).

    // The text of control 1003, e.g. "12,345 MB (24%)" or "? MB"; the bar
    // grows when the text needs more room than the control has.
    void SetFreeSpaceText(const std::wstring& text);
    std::wstring GetFreeSpaceText() const;

    CLogoLink& GetLogo() { return m_wndLogo; }

    BEGIN_MSG_MAP(CFreeSpaceBar)
        ON_WM_INITDIALOG(OnInitDialog)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
        ON_WM_CTLCOLOR(OnCtlColor)
    END_MSG_MAP_CHAIN(CDialogBar)

protected:
    BOOL OnInitDialog(HWND hFocus, LPARAM lInitParam);
    BOOL OnEraseBkgnd(HDC hDC) { return m_background.Erase(m_hWnd, hDC); }
    HBRUSH OnCtlColor(HDC hDC, HWND, UINT nCtlType) { return m_background.CtlColor(hDC, nCtlType); }

private:
    CLogoLink m_wndLogo;
    CWhiteBackground m_background;
};
