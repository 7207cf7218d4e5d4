#include "shell/aboutdlg.h"

#include "framework/resstring.h"
#include "framework/textfit.h"
#include "res/maker.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg(HWND hParent) : CDialog(IDD_ABOUTBOX, hParent) {}

std::wstring CAboutDlg::GetSupportMailTarget()
{
    return L"mailto:" L"" TV_MAKER_SUPPORT_EMAIL L"?subject=Support%20Request";
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndMailLink.Attach(GetDlgItem(IDC_MAILLINK));
    m_wndWebLink.Attach(GetDlgItem(IDC_WEBLINK));
    m_wndLogo.Attach(GetDlgItem(IDC_LOGO));
    m_wndMailLink.SetURL(GetSupportMailTarget());
    m_wndWebLink.SetURL(AfxLoadString(IDS_WEB_ADDRESS));
    // After the links have sized themselves to their texts, so that their
    // neighbours make room for them too.
    FitStaticTexts(m_hWnd);
    return TRUE;
}

LRESULT CAboutDlg::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC) {
        LRESULT lResult = 0;
        if (ProcessWindowMessage(m_hWnd, uMsg, wParam, lParam, lResult))
            return lResult;
    }
    return CDialog::WindowProc(uMsg, wParam, lParam);
}
