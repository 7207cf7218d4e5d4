/*
 * Tells whether a name in a folder is a symbolic link on a Linux host under Wine, by asking the
 * host kernel through readlink. Bind looks up Wine's host version and, only on Linux, the function
 * that maps a Windows path to a host path; until that succeeds Ready stays false. FolderPathOf
 * turns an open folder handle into its host path, AppendFolder extends such a path by a
 * sub-folder's name for the descent, and IsLink builds each name's full host path in
 * caller-provided scratch and tries a one-byte readlink. Bind must come before FolderPathOf, whose
 * result feeds the two static helpers.
 */
#include "scan/hostlinks.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "scan/nativeapi.h"

namespace {

using PFNWINEGETHOSTVERSION = void(CDECL*)(const char** ppszSysName, const char** ppszRelease);

#if defined(__x86_64__)
constexpr bool kHostCallsBuiltIn = true;

// readlink(2) by the host's own system call number: Wine hands a Windows
// program no way to ask for it. Returns the byte count or -errno.
long HostReadLink(const char* pszPath, char* pBuffer, unsigned long cbBuffer)
{
    constexpr long kSysReadLink = 89; // x86_64 Linux
    long nResult;
    // The kernel takes the call number in rax and arguments in rdi, rsi and rdx, answers in rax
    // and overwrites rcx and r11; "memory" because it writes pBuffer.
    __asm__ volatile("syscall"
                     : "=a"(nResult)
                     : "a"(kSysReadLink), "D"(pszPath), "S"(pBuffer), "d"(cbBuffer)
                     : "rcx", "r11", "memory");
    return nResult;
}
#else
// Without the inline system call Bind never binds, so IsLink is never asked here.
constexpr bool kHostCallsBuiltIn = false;

long HostReadLink(const char*, char*, unsigned long)
{
    return -1;
}
#endif

} // namespace

void CHostFileLinks::Bind(HMODULE hNtDll)
{
    // Cleared first so that a Bind that fails also leaves Ready false after an earlier success.
    m_pfnUnixFileName = nullptr;
    if (!kHostCallsBuiltIn || !hNtDll)
        return;
    const auto pfnHostVersion = nativeapi::ProcAddress<PFNWINEGETHOSTVERSION>(hNtDll, "wine_get_host_version");
    if (!pfnHostVersion)
        return;
    const char* pszSysName = nullptr;
    const char* pszRelease = nullptr;
    pfnHostVersion(&pszSysName, &pszRelease);
    // The system call number is the Linux one, so any other host stays unready.
    if (!pszSysName || std::strcmp(pszSysName, "Linux") != 0)
        return;
    const HMODULE hKernel32 = ::GetModuleHandleW(L"kernel32.dll");
    if (hKernel32)
        m_pfnUnixFileName = nativeapi::ProcAddress<PFNWINEGETUNIXFILENAME>(hKernel32, "wine_get_unix_file_name");
}

std::string CHostFileLinks::FolderPathOf(HANDLE hDir) const
{
    if (!m_pfnUnixFileName)
        return std::string();
    // Called first without a buffer only to learn the size needed.
    const DWORD nChars = ::GetFinalPathNameByHandleW(hDir, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (nChars == 0)
        return std::string();
    std::vector<wchar_t> dosPath(nChars + 1);
    if (::GetFinalPathNameByHandleW(hDir, dosPath.data(), nChars + 1, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS) ==
        0)
        return std::string();
    char* const pszUnix = m_pfnUnixFileName(dosPath.data());
    if (!pszUnix)
        return std::string();
    std::string strFolder(pszUnix);
    ::HeapFree(::GetProcessHeap(), 0, pszUnix); // Wine allocates it on the process heap
    // A trailing '/' lets IsLink append a name directly; a root "/" is left as it is.
    if (strFolder.empty() || strFolder.back() != '/')
        strFolder += '/';
    return strFolder;
}

namespace {

// Appends the UTF-8 of a UTF-16 name, as Wine spells names on the host.
bool AppendUtf8(std::string& str, const wchar_t* pName, size_t nChars)
{
    // WC_ERR_INVALID_CHARS makes an unpaired surrogate fail the sizing call, as an empty name
    // does, so neither gets a spelling.
    const int cbName = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, pName, static_cast<int>(nChars),
                                             nullptr, 0, nullptr, nullptr);
    if (cbName <= 0)
        return false;
    const size_t nAt = str.size();
    str.resize(nAt + static_cast<size_t>(cbName));
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, pName, static_cast<int>(nChars), &str[nAt], cbName,
                          nullptr, nullptr);
    return true;
}

} // namespace

bool CHostFileLinks::AppendFolder(std::string& strFolder, const wchar_t* pszName)
{
    if (!AppendUtf8(strFolder, pszName, std::wcslen(pszName)))
        return false;
    strFolder += '/';
    return true;
}

CHostFileLinks::EAnswer CHostFileLinks::IsLink(std::string& strPath, const std::string& strFolder,
                                               const wchar_t* pName, size_t nChars)
{
    strPath.assign(strFolder);
    // A name that is not valid UTF-16 has no host spelling this could build.
    if (!AppendUtf8(strPath, pName, nChars))
        return EAnswer::kNotLink;
    char cTarget;
    // Only whether readlink succeeds matters, so one byte suffices; a longer target is cut short,
    // not refused.
    const long nResult = HostReadLink(strPath.c_str(), &cTarget, 1);
    constexpr long kNoEntry = -2, kNotDirectory = -20; // -ENOENT, -ENOTDIR
    if (nResult >= 0)
        return EAnswer::kLink;
    // Any other refusal, such as the name not being a link, reads as kNotLink.
    return nResult == kNoEntry || nResult == kNotDirectory ? EAnswer::kNotFound : EAnswer::kNotLink;
}
