// Entry point of KR-Tallvane.exe.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/winapp.h"
#include "res/resource.h"

namespace {

std::wstring LoadResString(UINT nID)
{
    const wchar_t* p = nullptr;
    const int n = ::LoadStringW(::GetModuleHandleW(nullptr), nID, reinterpret_cast<LPWSTR>(&p), 0);
    return n > 0 ? std::wstring(p, static_cast<size_t>(n)) : std::wstring();
}

// The top-level window; its panes and bars come with the main frame.
class CMainWindow : public CWnd {
public:
    BOOL Create(const std::wstring& title)
    {
        static const wchar_t kClass[] = L"KRTallvaneMain";
        if (!RegisterWndClass(kClass, CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                              reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return FALSE;
        RECT rc{80, 60, 1040, 700};
        return CreateEx(0, kClass, title.c_str(), WS_OVERLAPPEDWINDOW, rc, nullptr, 0);
    }

    BEGIN_MSG_MAP(CMainWindow)
        ON_WM_DESTROY(OnDestroy)
    END_MSG_MAP_CHAIN(CWnd)

private:
    void OnDestroy() { ::PostQuitMessage(0); }
};

class CTallvaneApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        m_strAppName = LoadResString(IDS_APP_TITLE);
        if (!m_wndMain.Create(m_strAppName))
            return FALSE;
        m_pMainWnd = &m_wndMain;
        ::ShowWindow(m_wndMain, m_nCmdShow);
        ::UpdateWindow(m_wndMain);
        return TRUE;
    }

private:
    CMainWindow m_wndMain;
};

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow)
{
    CTallvaneApp app;
    app.m_strCmdLine = lpCmdLine ? lpCmdLine : L"";
    app.m_nCmdShow = nCmdShow;
    if (!app.InitInstance())
        return app.ExitInstance();
    return app.Run();
}
