// CWinApp: the application object, its message loop with PreTranslateMessage,
// accelerators and idle-time command updates, and the framework's message box.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/wnd.h"

class CDocTemplate;
class CDocument;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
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

    // --- Documents -------------------------------------------------------------------
    // Takes ownership of the program's one document template.
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    // Opens path through the template (made full; the current path again does
    // nothing and returns the open document). Null when there is no template or
    // the opening failed.
    virtual CDocument* OpenDocumentFile(const std::wstring& path);

    // --- Recent files ----------------------------------------------------------------
    // Puts path first in the recent-file list (once, compared without regard to
    // case), dropping the oldest beyond the list's size. Nothing without a list.
    virtual void AddToRecentFileList(const std::wstring& path);
    const std::vector<std::wstring>& GetRecentFileList() const { return m_recentFiles; }

protected:
    // Messages that make idle processing run again afterwards.
    virtual BOOL IsIdleMessage(const MSG& msg);

    MSG m_msgCur{}; // the message PumpMessage handled last

    std::unique_ptr<CDocTemplate> m_pDocTemplate;
    std::vector<std::wstring> m_recentFiles; // most recent first
    int m_nMaxRecentFiles = 0;               // 0: no list is kept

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
