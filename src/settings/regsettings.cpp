#include "settings/regsettings.h"

#include <cwchar>

#include "base/uniquehandle.h"

CRegSettings::CRegSettings() : m_strKey(kRootKey) {}

CRegSettings::~CRegSettings() = default;

void CRegSettings::SetSubKey(const std::wstring& name, BOOL bFromRoot)
{
    if (bFromRoot)
        m_strKey = std::wstring(kRootKey) + L"\\";
    m_strKey += name;
}

LONG CRegSettings::CreateKeyPath(HKEY hParent, const std::wstring& path, REGSAM access,
                                 HKEY* phKey)
{
    *phKey = nullptr;
    CRegKey current; // empty while the current key is the caller's hParent
    LONG result = ERROR_INVALID_PARAMETER;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos)
            end = path.size();
        const std::wstring component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty())
            continue;
        HKEY hNext = nullptr;
        result = ::RegCreateKeyExW(current ? current.Get() : hParent, component.c_str(), 0,
                                   nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &hNext,
                                   nullptr);
        if (result != ERROR_SUCCESS)
            return result; // closes the key made so far
        current.Reset(hNext);
    }
    *phKey = current.Release();
    return result;
}

HKEY CRegSettings::OpenKey(REGSAM access) const
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, m_strKey.c_str(), 0, access, &hKey) == ERROR_SUCCESS)
        return hKey;
    CreateKeyPath(HKEY_CURRENT_USER, m_strKey, access, &hKey);
    return hKey;
}

LONG CRegSettings::ReadDword(LPCWSTR name, DWORD* pValue) const
{
    CRegKey key(OpenKey(KEY_READ));
    if (!key)
        return ERROR_PATH_NOT_FOUND;
    DWORD type = 0;
    DWORD value = 0;
    DWORD cb = sizeof(value);
    LONG result = ::RegQueryValueExW(key.Get(), name, nullptr, &type,
                                     reinterpret_cast<BYTE*>(&value), &cb);
    // A damaged value of another type or size must not leave half a number behind.
    if (result == ERROR_SUCCESS && (type != REG_DWORD || cb != sizeof(value)))
        result = ERROR_INVALID_DATA;
    if (result == ERROR_SUCCESS)
        *pValue = value;
    return result;
}

LONG CRegSettings::ReadValue(LPCWSTR name, void* pData, DWORD* pcbData) const
{
    CRegKey key(OpenKey(KEY_READ));
    if (!key)
        return ERROR_PATH_NOT_FOUND;
    return ::RegQueryValueExW(key.Get(), name, nullptr, nullptr, static_cast<BYTE*>(pData),
                              pcbData);
}

void CRegSettings::WriteDword(LPCWSTR name, DWORD value) const
{
    CRegKey key(OpenKey(KEY_WRITE));
    if (key)
        ::RegSetValueExW(key.Get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                         sizeof(value));
}

void CRegSettings::WriteString(LPCWSTR name, const std::wstring& value) const
{
    CRegKey key(OpenKey(KEY_WRITE));
    if (key)
        ::RegSetValueExW(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

BOOL CRegSettings::WriteBinary(LPCWSTR name, const void* pData, DWORD cbData, HKEY hKey) const
{
    CRegKey owned;
    if (!hKey) {
        owned.Reset(OpenKey(KEY_WRITE));
        if (!owned)
            return FALSE;
        hKey = owned.Get();
    }
    return ::RegSetValueExW(hKey, name, 0, REG_BINARY, static_cast<const BYTE*>(pData), cbData) ==
           ERROR_SUCCESS;
}

LONG CRegSettings::DeleteSubKey(const std::wstring& subKey) const
{
    CRegKey key(OpenKey(KEY_WRITE));
    if (!key)
        return ERROR_PATH_NOT_FOUND;
    return ::RegDeleteKeyW(key.Get(), subKey.c_str());
}

int CRegSettings::GetUnit() const
{
    DWORD value = kDefaultUnit;
    ReadDword(L"dfmt", &value);
    // A damaged value would size the rows in units of 2^7 or 2^-1 bytes under
    // an empty caption: only the three units the program offers are taken.
    if (value != 10 && value != 20 && value != 30)
        value = kDefaultUnit;
    return static_cast<int>(value);
}

void CRegSettings::SetUnit(int nUnitShift) const
{
    WriteDword(L"dfmt", static_cast<DWORD>(nUnitShift));
}

BOOL CRegSettings::ReadSwitch(LPCWSTR name, BOOL bDefault) const
{
    // A damaged value reads as the default: on unless 0, or off unless 1.
    DWORD value = bDefault ? 1 : 0;
    ReadDword(name, &value);
    return bDefault ? value != 0 : value == 1;
}

BOOL CRegSettings::GetIncludeDotNames() const
{
    return ReadSwitch(L"dotnames", FALSE);
}

void CRegSettings::SetIncludeDotNames(BOOL bInclude) const
{
    WriteDword(L"dotnames", bInclude ? 1 : 0);
}

BOOL CRegSettings::GetWarnEachUnreadable() const
{
    return ReadSwitch(L"warnunreadable", TRUE);
}

void CRegSettings::SetWarnEachUnreadable(BOOL bWarn) const
{
    WriteDword(L"warnunreadable", bWarn ? 1 : 0);
}

std::wstring CRegSettings::GetColumnLayout() const
{
    CRegKey key(OpenKey(KEY_READ));
    if (!key)
        return std::wstring();
    wchar_t text[256] = {};
    DWORD cbText = sizeof(text) - sizeof(wchar_t); // room for a terminator the value may lack
    DWORD type = 0;
    if (::RegQueryValueExW(key.Get(), L"columns", nullptr, &type, reinterpret_cast<BYTE*>(text), &cbText) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::wstring();
    return std::wstring(text, wcsnlen(text, cbText / sizeof(wchar_t)));
}

DWORD CRegSettings::GetKeptScansMegabytes() const
{
    DWORD value = 512;
    ReadDword(L"keptmb", &value);
    return value >= 16 && value <= 65536 ? value : 512;
}

BOOL CRegSettings::GetSizeOnDisk() const
{
    return ReadSwitch(L"ondisk", FALSE);
}

void CRegSettings::SetSizeOnDisk(BOOL bOnDisk) const
{
    WriteDword(L"ondisk", bOnDisk ? 1 : 0);
}

BOOL CRegSettings::GetTreeSizes() const
{
    return ReadSwitch(L"treesizes", TRUE);
}

void CRegSettings::SetTreeSizes(BOOL bShow) const
{
    WriteDword(L"treesizes", bShow ? 1 : 0);
}

BOOL CRegSettings::GetTreemap() const
{
    return ReadSwitch(L"treemap", TRUE);
}

void CRegSettings::SetTreemap(BOOL bShow) const
{
    WriteDword(L"treemap", bShow ? 1 : 0);
}

DWORD CRegSettings::GetTreemapHeight() const
{
    DWORD value = 0;
    ReadDword(L"treemapheight", &value);
    return value >= 1 && value <= 10000 ? value : 0;
}

void CRegSettings::SetTreemapHeight(DWORD nHeight) const
{
    WriteDword(L"treemapheight", nHeight);
}

void CRegSettings::SetColumnLayout(const std::wstring& text) const
{
    WriteString(L"columns", text);
}

std::wstring CRegSettings::GetUnitName(int nUnitShift)
{
    switch (nUnitShift) {
    case 10: return L"KB";
    case 20: return L"MB";
    case 30: return L"GB";
    default: return std::wstring();
    }
}
