#include "shell/tallvaneapp.h"

#include <commctrl.h>
#include <ole2.h>

#include "foldertree/scanstarter.h"
#include "framework/doctemplate.h"
#include "results/tallvanedoc.h"
#include "results/tallvaneview.h"
#include "shell/aboutdlg.h"
#include "shell/mainframe.h"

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
    // A folder chosen in the tree starts its scan in the results view.
    SetScanStarter([](CTallvaneView& view, const std::wstring& path) { view.StartScan(path); });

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
    SetScanStarter(nullptr);
    return CWinApp::ExitInstance();
}

void CTallvaneApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}
