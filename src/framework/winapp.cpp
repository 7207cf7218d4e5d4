// CWinApp: the application object, its documents and its message loop. The
// profile and recent files are in winappprofile.cpp, the command line and the
// standard commands in winappcommands.cpp.
#include "framework/winapp.h"

#include "framework/doctemplate.h"
#include "framework/resstring.h"

namespace {

// The most recently constructed application; GetApp and AfxGetMainWnd read it.
CWinApp* g_pApp = nullptr;

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCWSTR lpszAppName)
{
    g_pApp = this;
    m_hInstance = ::GetModuleHandleW(nullptr);
    if (lpszAppName)
        m_strAppName = lpszAppName;
    else
        m_strAppName = AfxLoadString(57344);
}

CWinApp::~CWinApp()
{
    // Cleared only when this object is still the registered one, so destroying an older
    // application leaves a newer one in place.
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* CWinApp::GetApp()
{
    return g_pApp;
}

HWND AfxGetMainWnd()
{
    CWinApp* pApp = CWinApp::GetApp();
    return pApp && pApp->m_pMainWnd ? pApp->m_pMainWnd->m_hWnd : nullptr;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // reset deletes any template added before, so only the latest is kept.
    m_pDocTemplate.reset(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const std::wstring& path)
{
    if (!m_pDocTemplate)
        return nullptr;
    return m_pDocTemplate->OpenDocumentFile(path.c_str(), TRUE);
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    // The exit code is WM_QUIT's wParam; otherwise 0.
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

// --- The message loop ----------------------------------------------------------------

int CWinApp::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    for (;;) {
        // Idle work runs only while the queue is empty, with a rising count, until OnIdle returns
        // FALSE; then GetMessage blocks. With the default OnIdle that is two calls: count 0 sends
        // the updates and returns TRUE, and count 1 returns FALSE.
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        if (!PumpMessage())
            break;
        // Only messages that count as activity restart the idle cycle at count 0.
        if (IsIdleMessage(m_msgCur)) {
            bIdle = TRUE;
            lIdleCount = 0;
        }
    }
    return ExitInstance();
}

BOOL CWinApp::PumpMessage()
{
    const BOOL bRet = ::GetMessageW(&m_msgCur, nullptr, 0, 0);
    if (bRet == 0 || bRet == -1)
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // The target window gets the first chance, then each parent in turn, so a window's own
    // PreTranslateMessage sees keys before the main window's accelerators.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    HWND hMain = AfxGetMainWnd();
    if (m_hAccelTable && hMain && ::TranslateAcceleratorW(hMain, m_hAccelTable, pMsg))
        return TRUE;
    return FALSE;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount > 0)
        return FALSE;
    if (m_pMainWnd && m_pMainWnd->m_hWnd) {
        m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
    }
    return TRUE;
}

BOOL CWinApp::IsIdleMessage(const MSG& msg)
{
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        const POINT pt = msg.pt;
        // A mouse move to the same point as the last one is not activity; otherwise repeated moves
        // at a resting cursor would rerun the idle updates.
        if (pt.x == m_ptLastMouseMove.x && pt.y == m_ptLastMouseMove.y)
            return FALSE;
        m_ptLastMouseMove = pt;
        return TRUE;
    }
    // WM_PAINT and the caret's system timer would run idle work continuously.
    return msg.message != WM_PAINT && msg.message != 0x0118;
}
