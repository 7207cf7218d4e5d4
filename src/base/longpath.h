// Paths longer than MAX_PATH: the file functions take them only in their
// extended form ("\\?\C:\...", "\\?\UNC\server\share\..."), which the system
// passes on without the length check (and without folding "." and "..", so
// only full paths are given that form).
#pragma once
#include <windows.h>

#include <string>

inline std::wstring ExtendedLengthPath(const std::wstring& path)
{
    if (path.size() < MAX_PATH)
        return path;
    const bool bDrive = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
    if (bDrive)
        return L"\\\\?\\" + path;
    const bool bUnc = path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'?' && path[2] != L'.';
    if (bUnc)
        return L"\\\\?\\UNC\\" + path.substr(2);
    return path;
}

// GetFileAttributesW for a path of any length.
inline DWORD PathAttributes(const std::wstring& path)
{
    return ::GetFileAttributesW(ExtendedLengthPath(path).c_str());
}
