#include "foldertree/folderlisting.h"

#include <windows.h>

#include "foldertree/pathsort.h"
#include "foldertree/treeseams.h"
#include "framework/handles.h"

namespace {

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
    return pattern + L"*.*";
}

} // namespace

std::vector<std::wstring> ReadSubFolderNames(const std::wstring& folder)
{
    treeseams::ReportQuery(treeseams::TreeQuery::ListBranch, folder);
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd{};
    // No short names: the tree never shows them, and making them costs time
    // on every entry of a big folder.
    CFindHandle hFind(::FindFirstFileExW(SearchPattern(folder).c_str(), FindExInfoBasic, &fd,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!hFind)
        return names;
    do {
        if (IsSubFolderEntry(fd))
            names.emplace_back(fd.cFileName);
    } while (::FindNextFileW(hFind.Get(), &fd));
    // Every name follows the same folder, so names sort as their paths would.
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
