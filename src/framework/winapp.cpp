#include "framework/winapp.h"

#include <algorithm>
#include <mutex>

#include <commdlg.h>

#include "framework/doctemplate.h"
#include "framework/document.h"
#include "framework/handles.h"
#include "framework/resstring.h"

namespace {

CWinApp* g_pApp = nullptr;

std::mutex g_boxLock;
MessageBoxHook g_boxHook;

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
    m_pDocTemplate.reset(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const std::wstring& path)
{
    if (!m_pDocTemplate)
        return nullptr;
    return m_pDocTemplate->OpenDocumentFile(path.c_str(), TRUE);
}

void CWinApp::AddToRecentFileList(const std::wstring& path)
{
    if (m_nMaxRecentFiles <= 0 || path.empty())
        return;
    auto it = std::find_if(m_recentFiles.begin(), m_recentFiles.end(),
                           [&](const std::wstring& s) { return AfxIsSamePath(s, path); });
    if (it != m_recentFiles.end())
        m_recentFiles.erase(it);
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > static_cast<size_t>(m_nMaxRecentFiles))
        m_recentFiles.resize(static_cast<size_t>(m_nMaxRecentFiles));
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

// --- Profile -------------------------------------------------------------------------

namespace {

constexpr const wchar_t* kRecentSection = L"Recent File List";
constexpr int kMaxRecentFiles = 16;
constexpr DWORD kMaxProfileChars = 32767;

std::wstring SectionPath(const std::wstring& root, LPCWSTR lpszSection)
{
    return lpszSection && *lpszSection ? root + L"\\" + lpszSection : root;
}

} // namespace

void CWinApp::SetRegistryKey(LPCWSTR lpszCompany)
{
    m_strRegistryKey = lpszCompany ? lpszCompany : L"";
    m_strProfileName = m_strAppName;
}

std::wstring CWinApp::GetAppRegistryPath() const
{
    if (m_strRegistryKey.empty() || m_strProfileName.empty())
        return std::wstring();
    return L"Software\\" + m_strRegistryKey + L"\\" + m_strProfileName;
}

std::wstring CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry,
                                       LPCWSTR lpszDefault) const
{
    const std::wstring fallback = lpszDefault ? lpszDefault : L"";
    const std::wstring root = GetAppRegistryPath();
    if (root.empty() || !lpszEntry)
        return fallback;
    CRegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(root, lpszSection).c_str(), 0, KEY_READ,
                        key.Put()) != ERROR_SUCCESS)
        return fallback;
    DWORD dwType = 0, cbData = 0;
    if (::RegQueryValueExW(key.Get(), lpszEntry, nullptr, &dwType, nullptr, &cbData) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ) || cbData > (kMaxProfileChars + 1) * sizeof(wchar_t))
        return fallback;
    // One spare character: a stored string need not end in a zero.
    std::wstring value(cbData / sizeof(wchar_t) + 1, L'\0');
    DWORD cbRead = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (::RegQueryValueExW(key.Get(), lpszEntry, nullptr, &dwType,
                           reinterpret_cast<BYTE*>(value.data()), &cbRead) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return fallback;
    value.resize(std::min<size_t>(cbRead / sizeof(wchar_t), value.size()));
    const size_t nul = value.find(L'\0');
    if (nul != std::wstring::npos)
        value.resize(nul);
    return value;
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue)
{
    const std::wstring root = GetAppRegistryPath();
    if (root.empty())
        return FALSE;
    const std::wstring path = SectionPath(root, lpszSection);
    if (!lpszEntry)
        return ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS;
    CRegKey key;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                          key.Put(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    if (!lpszValue)
        return ::RegDeleteValueW(key.Get(), lpszEntry) == ERROR_SUCCESS;
    const DWORD cb = static_cast<DWORD>((::lstrlenW(lpszValue) + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.Get(), lpszEntry, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(lpszValue), cb) == ERROR_SUCCESS;
}

UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) const
{
    const std::wstring root = GetAppRegistryPath();
    if (root.empty() || !lpszEntry)
        return static_cast<UINT>(nDefault);
    CRegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(root, lpszSection).c_str(), 0, KEY_READ,
                        key.Put()) != ERROR_SUCCESS)
        return static_cast<UINT>(nDefault);
    DWORD dwType = 0, dwValue = 0, cb = sizeof(dwValue);
    if (::RegQueryValueExW(key.Get(), lpszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue),
                           &cb) != ERROR_SUCCESS ||
        dwType != REG_DWORD || cb != sizeof(dwValue))
        return static_cast<UINT>(nDefault);
    return dwValue;
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue)
{
    const std::wstring root = GetAppRegistryPath();
    if (root.empty() || !lpszEntry)
        return FALSE;
    CRegKey key;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(root, lpszSection).c_str(), 0, nullptr, 0,
                          KEY_WRITE, nullptr, key.Put(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    const DWORD dwValue = static_cast<DWORD>(nValue);
    return ::RegSetValueExW(key.Get(), lpszEntry, 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue)) == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_nMaxRecentFiles = static_cast<int>(std::min<UINT>(nMaxMRU, kMaxRecentFiles));
    m_bProfileLoaded = TRUE;
    m_recentFiles.clear();
    // Oldest first, so that each entry ends up in its stored place and a
    // duplicate keeps its more recent one.
    for (int i = m_nMaxRecentFiles; i >= 1; --i) {
        const std::wstring entry = L"File" + std::to_wstring(i);
        const std::wstring path = GetProfileString(kRecentSection, entry.c_str(), L"");
        if (!path.empty())
            AddToRecentFileList(path);
    }
}

void CWinApp::SaveStdProfileSettings()
{
    if (!m_bProfileLoaded || m_nMaxRecentFiles <= 0 || GetAppRegistryPath().empty())
        return;
    // Rewritten whole, so that no stale entry of a longer list survives.
    WriteProfileString(kRecentSection, nullptr, nullptr);
    for (size_t i = 0; i < m_recentFiles.size(); ++i) {
        const std::wstring entry = L"File" + std::to_wstring(i + 1);
        WriteProfileString(kRecentSection, entry.c_str(), m_recentFiles[i].c_str());
    }
}

// --- Command line and standard commands -----------------------------------------------

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    rCmdInfo.ParseArguments(CCommandLineInfo::SplitArguments(::GetCommandLineW()));
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        break;
    }
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CWinApp::OnFileOpen()
{
    std::wstring path;
    if (DoPromptFileName(path))
        OpenDocumentFile(path);
}

void CWinApp::OnAppExit()
{
    if (HWND hMain = AfxGetMainWnd())
        ::PostMessageW(hMain, WM_CLOSE, 0, 0);
}

BOOL CWinApp::DoPromptFileName(std::wstring& path)
{
    std::wstring filter;
    std::wstring name, ext;
    if (m_pDocTemplate && m_pDocTemplate->GetDocString(name, CDocTemplate::filterName) &&
        m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt))
        filter = name + L'\0' + L'*' + ext + L'\0';
    filter += std::wstring(L"All Files (*.*)") + L'\0' + L"*.*" + L'\0';
    std::wstring buffer(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = AfxGetMainWnd();
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!::GetOpenFileNameW(&ofn))
        return FALSE;
    path = buffer.c_str();
    return !path.empty();
}

int CWinApp::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    for (;;) {
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        if (!PumpMessage())
            break;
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
        if (pt.x == m_ptLastMouseMove.x && pt.y == m_ptLastMouseMove.y)
            return FALSE;
        m_ptLastMouseMove = pt;
        return TRUE;
    }
    // WM_PAINT and the caret's system timer would run idle work continuously.
    return msg.message != WM_PAINT && msg.message != 0x0118;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(g_boxLock);
    MessageBoxHook old = std::move(g_boxHook);
    g_boxHook = std::move(hook);
    return old;
}

int AfxMessageBox(const std::wstring& text, UINT nType)
{
    CWinApp* pApp = CWinApp::GetApp();
    std::wstring caption = pApp ? pApp->m_strAppName : std::wstring();
    // A box owned by a window of another thread would tie the two threads'
    // input together; the scan worker shows its boxes without an owner.
    HWND hOwner = AfxGetMainWnd();
    if (hOwner && ::GetWindowThreadProcessId(hOwner, nullptr) != ::GetCurrentThreadId())
        hOwner = nullptr;
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(g_boxLock);
        hook = g_boxHook;
    }
    if (hook)
        return hook(hOwner, text, caption, nType);
    return ::MessageBoxW(hOwner, text.c_str(), caption.empty() ? nullptr : caption.c_str(), nType);
}
