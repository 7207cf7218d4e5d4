/*
 * Finds the system small-icon indexes for folder tree rows. A folder that IsPlainFolder rejects is
 * asked of the shell on every call. Plain folders share one closed and one open index, learnt from
 * the first plain folder asked and kept in m_nPlain. GetGenericIndex keeps its own pair, got from
 * a name and attributes only. Reset sets both pairs back to -1 so they are asked again.
 */
#include "foldertree/foldericons.h"

#include <windows.h>
#include <shellapi.h>

#include "foldertree/treeseams.h"

bool CFolderIcons::GetIndex(const std::wstring& path, bool bOpen, int& nIndex)
{
    return GetIndex(path, bOpen, IsPlainFolder(path), nIndex);
}

bool CFolderIcons::GetIndex(const std::wstring& path, bool bOpen, bool bPlain, int& nIndex)
{
    if (!bPlain)
        return AskShell(path, bOpen, nIndex);
    // Slot 0 is the closed icon and slot 1 the open one. A failed ask leaves -1, so the next plain
    // folder asks the shell again.
    int& nPlain = m_nPlain[bOpen ? 1 : 0];
    if (nPlain < 0) {
        int nAsked = 0;
        if (!AskShell(path, bOpen, nAsked))
            return false;
        nPlain = nAsked;
    }
    nIndex = nPlain;
    return true;
}

bool CFolderIcons::GetGenericIndex(bool bOpen, int& nIndex)
{
    int& nGeneric = m_nGeneric[bOpen ? 1 : 0];
    if (nGeneric < 0) {
        // Only the name's attributes count: the shell looks at nothing on disk.
        SHFILEINFOW sfi{};
        const UINT uFlags =
            SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | (bOpen ? SHGFI_OPENICON : 0u);
        if (!::SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &sfi, sizeof(sfi), uFlags))
            return false;
        nGeneric = sfi.iIcon;
    }
    nIndex = nGeneric;
    return true;
}

void CFolderIcons::Reset()
{
    m_nPlain[0] = m_nPlain[1] = -1;
    m_nGeneric[0] = m_nGeneric[1] = -1;
}

bool CFolderIcons::AskShell(const std::wstring& path, bool bOpen, int& nIndex)
{
    treeseams::ReportQuery(treeseams::TreeQuery::ShellIcon, path);
    // The index alone: no icon handle is made only to be destroyed again.
    SHFILEINFOW sfi{};
    const UINT uFlags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (bOpen ? SHGFI_OPENICON : 0u);
    if (!::SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi), uFlags))
        return false;
    nIndex = sfi.iIcon;
    return true;
}

bool CFolderIcons::IsPlainFolder(const std::wstring& path)
{
    std::wstring folder = path;
    // The trailing backslash turns "C:" into "C:\" (3 characters, a root) and lets "desktop.ini"
    // be appended directly; "C:\Temp" becomes "C:\Temp\" (8).
    if (folder.empty() || folder.back() != L'\\')
        folder += L'\\';
    if (folder.size() <= 3) // a drive root shows its drive's icon
        return false;
    const DWORD dwAttributes = ::GetFileAttributesW(folder.c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (dwAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    // Plain only when the folder has no desktop.ini.
    return ::GetFileAttributesW((folder + L"desktop.ini").c_str()) == INVALID_FILE_ATTRIBUTES;
}
