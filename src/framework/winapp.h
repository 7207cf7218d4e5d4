// CWinApp: the application object, its message loop with PreTranslateMessage,
// accelerators and idle-time command updates, and the framework's message box.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "framework/wnd.h"

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // The one application object of the process (null when none exists).
    static CWinApp* GetApp();

    HINSTANCE m_hInstance = nullptr;
    std::wstring m_strCmdLine;
    int m_nCmdShow = SW_SHOWNORMAL;
    std::wstring m_strAppName;
    CWnd* m_pMainWnd = nullptr;     // borrowed
    HACCEL m_hAccelTable = nullptr; // translated for the main window; not owned

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // The message loop; returns ExitInstance's result after WM_QUIT.
    virtual int Run();

    // Offers a queued message to its target window and the target's parents,
    // then to the accelerator table. TRUE when the message was consumed.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called while the queue is empty: count 0 updates command items (toolbar
    // buttons, dialog-bar controls). Returns TRUE while more idle work remains.
    virtual BOOL OnIdle(LONG lCount);
    // Removes and dispatches one message; FALSE on WM_QUIT.
    BOOL PumpMessage();

protected:
    // Messages that make idle processing run again afterwards.
    virtual BOOL IsIdleMessage(const MSG& msg);

    MSG m_msgCur{}; // the message PumpMessage handled last

private:
    POINT m_ptLastMouseMove{-1, -1};
};

inline CWinApp* AfxGetApp() { return CWinApp::GetApp(); }
HWND AfxGetMainWnd();

// The framework's message box: the application's name as caption, the main
// window as owner when called on its thread. Tests install a hook so that no
// test ever blocks on a modal box.
int AfxMessageBox(const std::wstring& text, UINT nType = MB_OK);
using MessageBoxHook = std::function<int(HWND hOwner, const std::wstring& text,
                                         const std::wstring& caption, UINT nType)>;
// Installs a replacement for the box (empty = show real boxes); returns the previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
