// Voluntary context switches of the process's first thread, under Wine on
// Linux: a thread blocks once in each round trip to the Wine server, so the
// count is a cheap tally of a thread's calls into the window system. Used by
// the tests and the whole-program benchmark, whose first thread runs the
// program's interface.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

#include "base/uniquehandle.h"

namespace testsupport {

// Voluntary context switches of the interface thread, which is this process's
// first thread (Linux /proc through Wine's Z: drive). Under Wine the server
// opens the file, so /proc/self would be the server's: the process is found
// by its command line, which names this executable. -1 where /proc cannot be
// read.
inline long long MainThreadSwitches()
{
    using CFile = std::unique_ptr<FILE, int (*)(FILE*)>;
    const auto open = [](const std::wstring& path, const wchar_t* mode) {
        return CFile(_wfopen(path.c_str(), mode), &std::fclose);
    };
    static long long s_nPid = -1;
    if (s_nPid < 0) {
        wchar_t module[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        const wchar_t* pszSlash = std::wcsrchr(module, L'\\');
        char exe[MAX_PATH] = {};
        ::WideCharToMultiByte(CP_UTF8, 0, pszSlash ? pszSlash + 1 : module, -1, exe, MAX_PATH, nullptr, nullptr);
        WIN32_FIND_DATAW fd;
        const CFindHandle hFind(::FindFirstFileW(L"Z:\\proc\\*", &fd));
        if (!hFind)
            return -1;
        do {
            const long long nPid = std::wcstoll(fd.cFileName, nullptr, 10);
            if (nPid <= 0)
                continue;
            const CFile f = open(L"Z:\\proc\\" + std::to_wstring(nPid) + L"\\cmdline", L"rb");
            if (!f)
                continue;
            char cmd[1024] = {};
            const size_t n = std::fread(cmd, 1, sizeof(cmd) - 1, f.get());
            // The arguments are separated by NULs; the first names the program.
            if (n > 0 && std::strstr(cmd, exe) && !std::strstr(cmd, "wineserver")) {
                s_nPid = nPid;
                break;
            }
        } while (::FindNextFileW(hFind.Get(), &fd));
        if (s_nPid < 0)
            return -1;
    }
    const std::wstring pid = std::to_wstring(s_nPid);
    const CFile f = open(L"Z:\\proc\\" + pid + L"\\task\\" + pid + L"\\status", L"r");
    if (!f)
        return -1;
    char line[256];
    long long n = -1;
    while (std::fgets(line, sizeof(line), f.get()))
        if (std::sscanf(line, "voluntary_ctxt_switches: %lld", &n) == 1)
            break;
    return n;
}

} // namespace testsupport
