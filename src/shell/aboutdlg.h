// CAboutDlg: the about box (dialog 100): product, version, the maker's logo and
// two links, one writing to the support address and one to the web site.
#pragma once
#include <windows.h>

#include <string>

#include "framework/dialog.h"
#include "shell/linklabel.h"
#include "shell/logolink.h"
#include "shell/whitebackground.h"

class CAboutDlg : public CDialog {
public:
    // Show it with DoModal(); the owner is hParent, else the main window.
    explicit CAboutDlg(HWND hParent = nullptr);

    // The mail link's target: the support address with a subject.
    static std::wstring GetSupportMailTarget();

    BOOL OnInitDialog() override;

    CLinkLabel& GetMailLink() { return m_wndMailLink; }
    CLinkLabel& GetWebLink() { return m_wndWebLink; }
    CLogoLink& GetLogo() { return m_wndLogo; }

    BEGIN_MSG_MAP(CAboutDlg)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
        ON_WM_CTLCOLOR(OnCtlColor)
    END_MSG_MAP_CHAIN(CDialog)

protected:
    // The box chooses the colours of all its static controls, the links'
    // included, before any of them is asked.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(HDC hDC) { return m_background.Erase(m_hWnd, hDC); }
    HBRUSH OnCtlColor(HDC hDC, HWND, UINT nCtlType) { return m_background.CtlColor(hDC, nCtlType); }

private:
    CLinkLabel m_wndMailLink;
    CLinkLabel m_wndWebLink;
    CLogoLink m_wndLogo;
    CWhiteBackground m_background;
};
