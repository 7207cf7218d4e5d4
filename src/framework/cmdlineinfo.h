// CCommandLineInfo: what the program was asked to do at start: a new, empty
// document, or the opening of the one path on its command line.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    virtual ~CCommandLineInfo() = default;

    // Reads the arguments after the program name: the first one that is not a
    // flag ("/x" or "-x") is the path to open; flags are not used.
    void ParseArguments(const std::vector<std::wstring>& args);
    // One argument; bFlag with its "/" or "-" removed.
    virtual void ParseParam(const std::wstring& param, BOOL bFlag, BOOL bLast);

    // The arguments of a command line as the system splits them (quotes
    // group, backslashes before a quote escape it), without the program name.
    static std::vector<std::wstring> SplitArguments(LPCWSTR lpszCommandLine);

    ShellCommand m_nShellCommand = FileNew;
    std::wstring m_strFileName;
};
