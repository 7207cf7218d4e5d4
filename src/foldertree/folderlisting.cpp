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

// The folder opened by its full path to be listed, as the tree always
// opened it; invalid when it cannot be.
CFileHandle OpenFolderByPath(const std::wstring& folder)
{
    treeseams::ReportQuery(treeseams::TreeQuery::OpenByFullPath, folder);
    return CFileHandle(::CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// Reads the open folder in batches of many entries: a big folder costs a
// few calls instead of one per entry, and no short names are made (the tree
// never shows them). FALSE when the system cannot read a folder this way
// (before Windows 8): nothing was read then.
bool ReadBatched(HANDLE hFolder, std::vector<std::wstring>& names)
{
    // FILE_FULL_DIR_INFO holds 64-bit members: the buffer is aligned for them.
    std::vector<ULONGLONG> buffer(kListingBatchBytes / sizeof(ULONGLONG));
    const DWORD cbBuffer = static_cast<DWORD>(buffer.size() * sizeof(ULONGLONG));
    bool bFirst = true;
    while (::GetFileInformationByHandleEx(hFolder, FileFullDirectoryInfo, buffer.data(), cbBuffer)) {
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

// The names of the open folder, sorted; the search by path where the system
// cannot read in batches.
std::vector<std::wstring> ListOpenFolder(HANDLE hFolder, const std::wstring& folder)
{
    std::vector<std::wstring> names;
    if (!ReadBatched(hFolder, names))
        return ReadSubFolderNamesOneByOne(folder);
    // Every name follows the same folder, so names sort as their paths would.
    SortPaths(names);
    return names;
}

// TRUE for names [first, last) (components between backslashes) that a full
// path reaches exactly as they are, so that opening them inside their parent
// opens the same folder: a path's components lose a final dot or space, and
// some characters are not a name's at all in a path (a colon names a stream).
bool ArePlainNames(const wchar_t* first, const wchar_t* last)
{
    const wchar_t* pStart = first;
    for (const wchar_t* p = first; p <= last; ++p) {
        if (p == last || *p == L'\\') {
            const size_t nLength = static_cast<size_t>(p - pStart);
            if (nLength == 0 || pStart[nLength - 1] == L'.' || pStart[nLength - 1] == L' ')
                return false;
            pStart = p + 1;
            continue;
        }
        const wchar_t ch = *p;
        if (ch < 32 || ch == L'/' || ch == L':' || ch == L'*' || ch == L'?' || ch == L'"' || ch == L'<' ||
            ch == L'>' || ch == L'|')
            return false;
    }
    return true;
}

// TRUE when a full path's components after the root ("C:\\") are all plain.
bool IsPlainPath(const std::wstring& folder)
{
    const size_t nRoot = folder.size() >= 3 && folder[1] == L':' && folder[2] == L'\\' ? 3 : std::wstring::npos;
    if (nRoot == std::wstring::npos)
        return false; // a server's path, a device: never opened inside a parent
    size_t nEnd = folder.size();
    if (nEnd > nRoot && folder[nEnd - 1] == L'\\')
        --nEnd;
    return nEnd == nRoot || ArePlainNames(folder.c_str() + nRoot, folder.c_str() + nEnd);
}

} // namespace

std::vector<std::wstring> ReadSubFolderNames(const std::wstring& folder)
{
    treeseams::ReportQuery(treeseams::TreeQuery::ListBranch, folder);
    CFileHandle hFolder = OpenFolderByPath(folder);
    if (!hFolder)
        return std::vector<std::wstring>(); // cannot be listed either way
    return ListOpenFolder(hFolder.Get(), folder);
}

std::vector<std::wstring> CFolderWalkReader::ReadSubFolderNames(const std::wstring& folder)
{
    treeseams::ReportQuery(treeseams::TreeQuery::ListBranch, folder);
    const size_t nEnd = !folder.empty() && folder.back() == L'\\' ? folder.size() - 1 : folder.size();
    CFileHandle hFolder;
    const bool bBelowLast = m_hLast && nEnd > m_strLast.size() &&
                            folder.compare(0, m_strLast.size(), m_strLast) == 0 &&
                            ArePlainNames(folder.c_str() + m_strLast.size(), folder.c_str() + nEnd);
    if (bBelowLast)
        hFolder = treeseams::RelativeOpenHook()(m_hLast.Get(), folder.substr(m_strLast.size(), nEnd - m_strLast.size()));
    const bool bRelative = static_cast<bool>(hFolder);
    if (!bRelative)
        hFolder = OpenFolderByPath(folder);
    if (!hFolder) {
        m_hLast.Reset();
        return std::vector<std::wstring>(); // cannot be listed either way
    }
    std::vector<std::wstring> names = ListOpenFolder(hFolder.Get(), folder);
    // Only a handle whose path names it exactly stands for the folders below it.
    if (bRelative) {
        m_strLast.append(folder, m_strLast.size(), nEnd - m_strLast.size());
    } else if (IsPlainPath(folder)) {
        m_strLast.assign(folder, 0, nEnd);
    } else {
        m_hLast.Reset();
        return names;
    }
    m_strLast += L'\\';
    m_hLast = std::move(hFolder);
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
