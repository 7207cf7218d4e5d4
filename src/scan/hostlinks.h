#pragma once

#include <windows.h>

#include <string>

// Under Wine on Linux a symbolic link to a file is listed exactly like the
// file it leads to: the same attributes, no reparse tag, the target's sizes
// and file id. No Win32 or native call tells them apart cheaply; the host
// does. readlink(2) answers for a link and refuses anything else, in about
// 1.6 us, so every file of a walk can be asked. This asks the Linux kernel
// directly, which a 64-bit process under Wine is, and only there: on Windows,
// on another host or in a 32-bit process the test is never ready.
class CHostFileLinks {
public:
    // Ready when hNtDll is Wine's, on a Linux host, in a 64-bit process.
    void Bind(HMODULE hNtDll);
    bool Ready() const { return m_pfnUnixFileName != nullptr; }

    // The host's path of an open folder, ending in '/'; empty when it has none.
    std::string FolderPathOf(HANDLE hDir) const;
    // strFolder + the name, as the host spells it, ending in '/'; false when
    // the name has no host spelling this could build.
    static bool AppendFolder(std::string& strFolder, const wchar_t* pszName);

    enum class EAnswer { kLink, kNotLink, kNotFound };
    // Whether the name in the folder at strFolder (from FolderPathOf) is a
    // symbolic link on the host. kNotFound says the folder's host path was
    // spelt wrong. strPath is scratch space, kept by the caller so that no
    // file costs an allocation.
    static EAnswer IsLink(std::string& strPath, const std::string& strFolder, const wchar_t* pName, size_t nChars);

private:
    using PFNWINEGETUNIXFILENAME = char*(CDECL*)(LPCWSTR);
    PFNWINEGETUNIXFILENAME m_pfnUnixFileName = nullptr;
};
