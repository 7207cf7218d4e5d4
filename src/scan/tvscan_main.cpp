// tvscan: runs the scan walker on one folder and prints every row as the row
// callback receives it, one line each, UTF-8, tab-separated:
//   name <TAB> SubDirs <TAB> Files <TAB> bytes
// Exit codes: 0 rows printed, 1 usage, 2 the folder cannot be opened,
// 3 the native directory calls are missing.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "scan/dirwalker.h"
#include "scan/scanseams.h"
#include "scan/threaddata.h"

namespace {

std::string ToUtf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int cb = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(cb), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], cb,
                          nullptr, nullptr);
    return out;
}

void WriteText(FILE* pStream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), pStream);
}

int PrintRow(const wchar_t* pszName, CThreadData* pJob)
{
    std::string line = ToUtf8(pszName);
    line += '\t' + std::to_string(pJob->m_nSubDirs) + '\t' + std::to_string(pJob->m_nFiles) +
            '\t' + std::to_string(pJob->m_nSize) + '\n';
    WriteText(stdout, line);
    return 1;
}

} // namespace

int main()
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv || argc != 2) {
        WriteText(stderr, "usage: tvscan <folder>\n");
        if (argv)
            ::LocalFree(argv);
        return 1;
    }
    // The walker needs an absolute path beginning with a drive letter.
    std::wstring strPath(MAX_PATH, L'\0');
    DWORD cch = ::GetFullPathNameW(argv[1], static_cast<DWORD>(strPath.size()), &strPath[0], nullptr);
    if (cch >= strPath.size()) {
        strPath.resize(cch);
        cch = ::GetFullPathNameW(argv[1], cch, &strPath[0], nullptr);
    }
    strPath.resize(cch);
    if (strPath.empty())
        strPath = argv[1];
    ::LocalFree(argv);

    ::SetConsoleOutputCP(CP_UTF8);
    // The rows are UTF-8 bytes with "\n" line ends; no text-mode translation.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // A console program that scripts run must never wait on a modal box: the
    // walker's warnings go to standard error instead.
    scanseams::SetWarningBoxHook([](const std::wstring& text, const std::wstring& caption, UINT) {
        WriteText(stderr, "tvscan: " + ToUtf8(caption) + ": " + ToUtf8(text) + "\n");
        return IDOK;
    });

    CThreadData job;
    job.m_strPath = strPath;
    job.m_pfnRowCallback = &PrintRow;
    CDirWalker walker;
    int nResult = 0;
    try {
        nResult = walker.Run(job);
    } catch (const EDirNTDLLErr&) {
        WriteText(stderr, "tvscan: Operation failed: the native directory calls are missing\n");
        return 3;
    } catch (const EDirAbortErr&) {
        return 3; // no abort event is ever set here
    }
    std::fflush(stdout);
    if (nResult == 0) {
        WriteText(stderr, "tvscan: cannot open the folder " + ToUtf8(strPath) + "\n");
        return 2;
    }
    return 0;
}
