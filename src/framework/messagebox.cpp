#include "framework/messagebox.h"

#include "framework/winapp.h"

CHook<MessageBoxFn>& MessageBoxHook()
{
    static CHook<MessageBoxFn> s_hook(
        [](HWND hOwner, const std::wstring& text, const std::wstring& caption, UINT nType) {
            return ::MessageBoxW(hOwner, text.c_str(), caption.empty() ? nullptr : caption.c_str(),
                                 nType);
        });
    return s_hook;
}

int AfxMessageBox(const std::wstring& text, UINT nType)
{
    CWinApp* pApp = CWinApp::GetApp();
    const std::wstring caption = pApp ? pApp->m_strAppName : std::wstring();
    // A box owned by a window of another thread would tie the two threads'
    // input together; the scan worker shows its boxes without an owner.
    HWND hOwner = AfxGetMainWnd();
    if (hOwner && ::GetWindowThreadProcessId(hOwner, nullptr) != ::GetCurrentThreadId())
        hOwner = nullptr;
    return MessageBoxHook()(hOwner, text, caption, nType);
}
