// CWinApp: the profile under the application's registry key and the recent-file list.
#include "framework/winapp.h"

#include <algorithm>

#include "framework/document.h"
#include "framework/handles.h"

namespace {

constexpr const wchar_t* kRecentSection = L"Recent File List";
// A cap on the recent-file list whatever LoadStdProfileSettings is asked for.
constexpr int kMaxRecentFiles = 16;
// The longest string value GetProfileString will read, in characters, excluding the terminator.
constexpr DWORD kMaxProfileChars = 32767;

std::wstring SectionPath(const std::wstring& root, LPCWSTR lpszSection)
{
    // A null or empty section means the application's key itself; with a root of
    // "Software\\Co\\App" and section "Recent File List" the key is "Software\\Co\\App\\Recent
    // File List".
    return lpszSection && *lpszSection ? root + L"\\" + lpszSection : root;
}

} // namespace

void CWinApp::AddToRecentFileList(const std::wstring& path)
{
    // A limit of zero or less disables the list, and empty paths are never stored.
    if (m_nMaxRecentFiles <= 0 || path.empty())
        return;
    // An entry naming the same file by AfxIsSamePath is removed, so the path moves to the front
    // and is never listed twice.
    auto it = std::find_if(m_recentFiles.begin(), m_recentFiles.end(),
                           [&](const std::wstring& s) { return AfxIsSamePath(s, path); });
    if (it != m_recentFiles.end())
        m_recentFiles.erase(it);
    m_recentFiles.insert(m_recentFiles.begin(), path);
    // Drops the oldest entries; with a limit of 4 and four entries, adding a fifth discards the
    // last one.
    if (m_recentFiles.size() > static_cast<size_t>(m_nMaxRecentFiles))
        m_recentFiles.resize(static_cast<size_t>(m_nMaxRecentFiles));
}

void CWinApp::SetRegistryKey(LPCWSTR lpszCompany)
{
    // A null company leaves the key empty, so GetAppRegistryPath returns empty and every profile
    // read falls back to its default and every write fails.
    m_strRegistryKey = lpszCompany ? lpszCompany : L"";
    // The profile name is copied from the application name at this call; a later change of
    // m_strAppName is not seen.
    m_strProfileName = m_strAppName;
}

std::wstring CWinApp::GetAppRegistryPath() const
{
    if (m_strRegistryKey.empty() || m_strProfileName.empty())
        return std::wstring();
    // A path under HKEY_CURRENT_USER, as every profile method opens it.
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
    // The first query passes no buffer and only learns the type and size in bytes; non-string
    // values and ones longer than kMaxProfileChars plus a terminator give the default.
    if (::RegQueryValueExW(key.Get(), lpszEntry, nullptr, &dwType, nullptr, &cbData) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ) || cbData > (kMaxProfileChars + 1) * sizeof(wchar_t))
        return fallback;
    // One spare character: a stored string need not end in a zero.
    std::wstring value(cbData / sizeof(wchar_t) + 1, L'\0');
    // In bytes; RegQueryValueExW replaces it with the number of bytes it wrote.
    DWORD cbRead = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    // The type is checked again because the value may change between the two queries.
    if (::RegQueryValueExW(key.Get(), lpszEntry, nullptr, &dwType,
                           reinterpret_cast<BYTE*>(value.data()), &cbRead) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return fallback;
    // Bytes to characters, never more than the buffer; e.g. "abc" stored with its zero is 8 bytes,
    // so a 5-character buffer shrinks to 4.
    value.resize(std::min<size_t>(cbRead / sizeof(wchar_t), value.size()));
    // Cuts at the first zero, removing the stored terminator; "abc\0" becomes "abc".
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
    // A null entry deletes the whole section; with a null or empty section that is the
    // application's entire key.
    if (!lpszEntry)
        return ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS;
    CRegKey key;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                          key.Put(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    // A null value deletes just that entry.
    if (!lpszValue)
        return ::RegDeleteValueW(key.Get(), lpszEntry) == ERROR_SUCCESS;
    // The byte count includes the terminating zero.
    const DWORD cb = static_cast<DWORD>((::lstrlenW(lpszValue) + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.Get(), lpszEntry, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(lpszValue), cb) == ERROR_SUCCESS;
}

UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) const
{
    const std::wstring root = GetAppRegistryPath();
    // The default is returned as UINT, so a default of -1 comes back as 0xFFFFFFFF.
    if (root.empty() || !lpszEntry)
        return static_cast<UINT>(nDefault);
    CRegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(root, lpszSection).c_str(), 0, KEY_READ,
                        key.Put()) != ERROR_SUCCESS)
        return static_cast<UINT>(nDefault);
    DWORD dwType = 0, dwValue = 0, cb = sizeof(dwValue);
    // Only a four-byte REG_DWORD is accepted; any other type or size gives the default.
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
    // A negative value is stored as its bit pattern and GetProfileInt returns it as an unsigned
    // number.
    const DWORD dwValue = static_cast<DWORD>(nValue);
    return ::RegSetValueExW(key.Get(), lpszEntry, 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue)) == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Clamped to kMaxRecentFiles; asking for 20 gives 16.
    m_nMaxRecentFiles = static_cast<int>(std::min<UINT>(nMaxMRU, kMaxRecentFiles));
    // SaveStdProfileSettings writes only after this, so an application that never loaded the list
    // never erases the stored one.
    m_bProfileLoaded = TRUE;
    m_recentFiles.clear();
    // Oldest first, so that each entry ends up in its stored place and a
    // duplicate keeps its more recent one.
    for (int i = m_nMaxRecentFiles; i >= 1; --i) {
        // Entries are named File1 to FileN, File1 being the most recent.
        const std::wstring entry = L"File" + std::to_wstring(i);
        const std::wstring path = GetProfileString(kRecentSection, entry.c_str(), L"");
        // Missing or empty entries are skipped, so gaps in the stored numbering close up.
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
    // m_recentFiles[0], the most recent path, becomes File1; failures of single writes are
    // ignored.
    for (size_t i = 0; i < m_recentFiles.size(); ++i) {
        const std::wstring entry = L"File" + std::to_wstring(i + 1);
        WriteProfileString(kRecentSection, entry.c_str(), m_recentFiles[i].c_str());
    }
}
