#include "shell/tallvaneapp.h"

#include <commctrl.h>
#include <ole2.h>

#include "framework/doctemplate.h"
#include "results/tallvaneview.h"
#include "shell/aboutdlg.h"
#include "shell/mainframe.h"
#include "shell/tallvanedoc.h"

CTallvaneApp::CTallvaneApp() = default;

CTallvaneApp::~CTallvaneApp()
{
    if (m_bComInitialized)
        ::OleUninitialize();
}

BOOL CTallvaneApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    // The shell's context menus need an apartment on this thread.
    m_bComInitialized = SUCCEEDED(::OleInitialize(nullptr));

    SetRegistryKey(L"Vellacort");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTallvaneDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTallvaneView)));
    // A failed scan says so in the program's own box, with its name as caption.
    m_failureBoxRoute.emplace(scanseams::FailureBoxHook().Install(
        [](const std::wstring& text, UINT type) { return AfxMessageBox(text, type); }));

    CCommandLineInfo cmdInfo;
    if (m_testArguments)
        cmdInfo.ParseArguments(*m_testArguments);
    else
        ParseCommandLine(cmdInfo);
    // A path on the command line is opened once the window shows: reading the
    // folder's branch and starting its scan must never keep the window hidden.
    std::wstring strOpenLater;
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen) {
        strOpenLater = cmdInfo.m_strFileName;
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    }
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    auto* pFrame = DynamicDowncast<CMainFrame>(m_pMainWnd);
    if (!pFrame)
        return FALSE;

    WINDOWPLACEMENT wp{};
    if (ReadStoredPlacement(wp))
        ::SetWindowPlacement(m_pMainWnd->m_hWnd, &wp);
    else
        ::ShowWindow(m_pMainWnd->m_hWnd, SW_SHOWMAXIMIZED);
    ::UpdateWindow(m_pMainWnd->m_hWnd);
    if (!strOpenLater.empty())
        pFrame->OpenPathLater(strOpenLater);
    return TRUE;
}

int CTallvaneApp::ExitInstance()
{
    m_failureBoxRoute.reset();
    return CWinApp::ExitInstance();
}

void CTallvaneApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}
