#include "shell/gotourl.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "framework/handles.h"

namespace {

// Default value of a key under HKEY_CLASSES_ROOT, at most 260 bytes.
bool ReadClassesRootDefault(const std::wstring& subKey, std::wstring& value)
{
    CRegKey key;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, key.Put()) !=
        ERROR_SUCCESS)
        return false;
    wchar_t buf[131] = {};
    DWORD cb = 260;
    DWORD type = 0;
    if (::RegQueryValueExW(key.Get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    buf[130] = L'\0';
    value = buf;
    return true;
}

} // namespace

std::string BuildBrowserCommand(const std::wstring& association, const std::wstring& url)
{
    std::wstring cmd = association;
    size_t cut = cmd.find(L"\"%1\"");
    if (cut == std::wstring::npos)
        cut = cmd.find(L"%1");
    if (cut != std::wstring::npos)
        cmd.resize(cut);
    cmd += L" " + url;
    const int n = ::WideCharToMultiByte(CP_ACP, 0, cmd.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(n > 0 ? n : 1), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, cmd.c_str(), -1, ansi.data(), n, nullptr, nullptr);
    ansi.resize(std::strlen(ansi.c_str()));
    return ansi;
}

INT_PTR GotoURL(const std::wstring& url, int nShowCmd)
{
    const INT_PTR result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, nShowCmd));
    if (result > 32)
        return result;
    std::wstring htmClass, command;
    if (!ReadClassesRootDefault(L".htm", htmClass))
        return result;
    if (!ReadClassesRootDefault(htmClass + L"\\shell\\open\\command", command))
        return result;
    return static_cast<INT_PTR>(::WinExec(BuildBrowserCommand(command, url).c_str(), static_cast<UINT>(nShowCmd)));
}

std::wstring LinkErrorText(INT_PTR code)
{
    const wchar_t* text = nullptr;
    switch (code) {
    case 0: text = L"The operating system is out\nof memory or resources."; break;
    case SE_ERR_FNF: text = L"The specified file was not found."; break;
    case SE_ERR_PNF: text = L"The specified path was not found."; break;
    case SE_ERR_ACCESSDENIED: text = L"The operating system denied\naccess to the specified file."; break;
    case SE_ERR_OOM: text = L"There was not enough memory to complete the operation."; break;
    case ERROR_BAD_FORMAT: text = L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."; break;
    case SE_ERR_SHARE: text = L"A sharing violation occurred. "; break;
    case SE_ERR_ASSOCINCOMPLETE: text = L"The filename association is\nincomplete or invalid."; break;
    case SE_ERR_DDETIMEOUT: text = L"The DDE transaction could not\nbe completed because the request timed out."; break;
    case SE_ERR_DDEFAIL: text = L"The DDE transaction failed."; break;
    case SE_ERR_DDEBUSY: text = L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."; break;
    case SE_ERR_NOASSOC: text = L"There is no application associated\nwith the given filename extension."; break;
    case SE_ERR_DLLNOTFOUND: text = L"The specified dynamic-link library was not found."; break;
    default: {
        wchar_t buf[64];
        std::swprintf(buf, 64, L"Unknown Error (%d) occurred.", static_cast<int>(code));
        return std::wstring(L"Unable to open hyperlink:\n\n") + buf;
    }
    }
    return std::wstring(L"Unable to open hyperlink:\n\n") + text;
}
