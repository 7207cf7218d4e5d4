/*
 * Splits a command line into arguments and reads them into a shell command. The first argument
 * that is not a flag becomes the file to open and switches FileNew to FileOpen.
 */
#include "framework/cmdlineinfo.h"

#include <shellapi.h>

void CCommandLineInfo::ParseArguments(const std::vector<std::wstring>& args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        // A lone "/" or "-" has size 1, so it counts as a plain argument, not a flag.
        const BOOL bFlag = arg.size() > 1 && (arg[0] == L'/' || arg[0] == L'-');
        ParseParam(bFlag ? arg.substr(1) : arg, bFlag, i + 1 == args.size());
    }
}

void CCommandLineInfo::ParseParam(const std::wstring& param, BOOL bFlag, BOOL)
{
    // Once a name is set, later plain arguments are ignored: "a.txt b.txt" opens a.txt.
    if (bFlag || param.empty() || !m_strFileName.empty())
        return;
    m_strFileName = param;
    m_nShellCommand = FileOpen;
}

std::vector<std::wstring> CCommandLineInfo::SplitArguments(LPCWSTR lpszCommandLine)
{
    std::vector<std::wstring> args;
    if (!lpszCommandLine || !*lpszCommandLine)
        return args;
    int nArgs = 0;
    LPWSTR* argv = ::CommandLineToArgvW(lpszCommandLine, &nArgs);
    if (!argv)
        return args;
    // Index 0 is the program name and is skipped.
    for (int i = 1; i < nArgs; ++i)
        args.emplace_back(argv[i]);
    ::LocalFree(argv);
    return args;
}
