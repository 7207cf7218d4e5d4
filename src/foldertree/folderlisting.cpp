#include "foldertree/folderlisting.h"

#include <windows.h>

#include "base/longpath.h"
#include "foldertree/pathsort.h"
#include "foldertree/treeseams.h"
#include "framework/handles.h"

namespace {

// One call's worth of a folder's entries: about 800 names of 20 characters.
constexpr size_t kListingBatchBytes = 64 * 1024;

bool IsDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

bool IsSubFolderEntry(const WIN32_FIND_DATAW& fd)
{
    return (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsDotEntry(fd.cFileName);
}

std::wstring SearchPattern(const std::wstring& folder)
{
    std::wstring pattern = folder;
    if (pattern.empty() || pattern.back() != L'\\')
        pattern += L'\\';
    return ExtendedLengthPath(pattern + L"*.*");
}

} // namespace

namespace {

// Reads the folder through a handle to it, in batches of many entries: a big
// folder costs a few calls instead of one per entry, and no short names are
// made (the tree never shows them). FALSE when the system cannot read a
// folder this way (before Windows 8): nothing was read then.
bool ReadBatched(const std::wstring& folder, std::vector<std::wstring>& names)
{
    CFileHandle hFolder(::CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!hFolder)
        return true; // cannot be listed either way
    // FILE_FULL_DIR_INFO holds 64-bit members: the buffer is aligned for them.
    std::vector<ULONGLONG> buffer(kListingBatchBytes / sizeof(ULONGLONG));
    const DWORD cbBuffer = static_cast<DWORD>(buffer.size() * sizeof(ULONGLONG));
    bool bFirst = true;
    while (::GetFileInformationByHandleEx(hFolder.Get(), FileFullDirectoryInfo, buffer.data(), cbBuffer)) {
        bFirst = false;
        const BYTE* pEntry = reinterpret_cast<const BYTE*>(buffer.data());
        for (;;) {
            const auto& info = *reinterpret_cast<const FILE_FULL_DIR_INFO*>(pEntry);
            std::wstring name(info.FileName, info.FileNameLength / sizeof(wchar_t));
            if ((info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsDotEntry(name.c_str()))
                names.push_back(std::move(name));
            if (info.NextEntryOffset == 0)
                break;
            pEntry += info.NextEntryOffset;
        }
    }
    return !(bFirst && ::GetLastError() == ERROR_INVALID_PARAMETER);
}

} // namespace

std::vector<std::wstring> ReadSubFolderNames(const std::wstring& folder)
{
    treeseams::ReportQuery(treeseams::TreeQuery::ListBranch, folder);
    std::vector<std::wstring> names;
    if (!ReadBatched(folder, names))
        return ReadSubFolderNamesOneByOne(folder);
    // Every name follows the same folder, so names sort as their paths would.
    SortPaths(names);
    return names;
}

std::vector<std::wstring> ReadSubFolderNamesOneByOne(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    if (folder.empty()) // not the current drive's root, as a search for "\\*.*" would read
        return names;
    WIN32_FIND_DATAW fd{};
    CFindHandle hFind(::FindFirstFileExW(SearchPattern(folder).c_str(), FindExInfoBasic, &fd,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!hFind)
        return names;
    do {
        if (IsSubFolderEntry(fd))
            names.emplace_back(fd.cFileName);
    } while (::FindNextFileW(hFind.Get(), &fd));
    SortPaths(names);
    return names;
}

bool HasSubFolders(const std::wstring& folder)
{
    treeseams::ReportQuery(treeseams::TreeQuery::ProbeSubFolders, folder);
    WIN32_FIND_DATAW fd{};
    CFindHandle hFind(::FindFirstFileExW(SearchPattern(folder).c_str(), FindExInfoBasic, &fd,
                                         FindExSearchNameMatch, nullptr, 0));
    if (!hFind)
        return false;
    do {
        if (IsSubFolderEntry(fd))
            return true;
    } while (::FindNextFileW(hFind.Get(), &fd));
    return false;
}
