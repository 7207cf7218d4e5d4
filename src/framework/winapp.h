// CWinApp: the application object, its message loop with PreTranslateMessage,
// accelerators and idle-time command updates, its profile and recent files,
// and the command line. AfxMessageBox comes with it (messagebox.h).
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/cmdlineinfo.h"
#include "framework/messagebox.h"
#include "framework/wnd.h"

class CDocTemplate;
class CDocument;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Without a name the application is named by string 57344 (the window title).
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
    // Saves the profile settings (the recent-file list) when they were loaded;
    // returns the exit code of the message loop.
    virtual int ExitInstance();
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

    // --- Profile ---------------------------------------------------------------------
    // Profile data lives under HKCU\Software\<lpszCompany>\<profile name>; the
    // profile name is the application name.
    void SetRegistryKey(LPCWSTR lpszCompany);
    const std::wstring& GetRegistryKey() const { return m_strRegistryKey; }
    // "Software\<company>\<profile name>", empty before SetRegistryKey.
    std::wstring GetAppRegistryPath() const;
    // Reads the recent-file list of nMaxMRU entries (at most 16; 0 keeps none)
    // and arranges for ExitInstance to save it.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    // Values under the profile key's sub-key lpszSection. Missing values, other
    // types and strings longer than 32,767 characters read as the default.
    std::wstring GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry,
                                  LPCWSTR lpszDefault = L"") const;
    // A null lpszValue deletes the value; a null lpszEntry deletes the section.
    BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);
    UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) const;
    BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);

    // --- Command line ----------------------------------------------------------------
    // Fills rCmdInfo from the process's command line.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // A new document, or the path opened; FALSE when that failed (the program
    // should end).
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // --- Standard commands -----------------------------------------------------------
    virtual void OnFileNew();
    // Asks for a file (DoPromptFileName) and opens it.
    virtual void OnFileOpen();
    // Closes the main window, which ends the message loop.
    virtual void OnAppExit();
    // The system's file-open dialog; TRUE with the chosen path.
    virtual BOOL DoPromptFileName(std::wstring& path);

    BEGIN_MSG_MAP(CWinApp)
        ON_COMMAND(0xE100, OnFileNew)  // ID_FILE_NEW
        ON_COMMAND(0xE101, OnFileOpen) // ID_FILE_OPEN
        ON_COMMAND(0xE141, OnAppExit)  // ID_APP_EXIT
    END_MSG_MAP_CHAIN(CCmdTarget)

protected:
    // Messages that make idle processing run again afterwards.
    virtual BOOL IsIdleMessage(const MSG& msg);

    MSG m_msgCur{}; // the message PumpMessage handled last

    std::unique_ptr<CDocTemplate> m_pDocTemplate;
    std::vector<std::wstring> m_recentFiles; // most recent first
    int m_nMaxRecentFiles = 0;               // 0: no list is kept
    BOOL m_bProfileLoaded = FALSE;
    std::wstring m_strRegistryKey;
    std::wstring m_strProfileName;

private:
    POINT m_ptLastMouseMove{-1, -1};
};

inline CWinApp* AfxGetApp() { return CWinApp::GetApp(); }
HWND AfxGetMainWnd();
