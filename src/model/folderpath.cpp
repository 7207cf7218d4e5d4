/*
 * Windows paths are worked on as text, with no call to the file system: RootLength finds where a
 * drive or share root ends, and the other functions trim, join, split and compare around that
 * root. Every comparison goes through SameName, and a final backslash is added before prefix tests
 * so that a name's end is always a separator.
 */
#include "model/folderpath.h"

#include <windows.h>

namespace {

// Where the root of the path ends (the index after its final backslash, or
// after its end when it has none); 0 when the path has no root.
size_t RootLength(const std::wstring& path)
{
    // "C:" gives 2 and "C:\x" gives 3, but a drive-relative "C:x" gives 0: it has no root here.
    if (path.size() >= 2 && path[1] == L':') {
        if (path.size() == 2)
            return 2;
        return path[2] == L'\\' ? 3 : 0;
    }
    if (path.size() > 2 && path[0] == L'\\' && path[1] == L'\\') {
        // \\server\share\ ; \\?\ and \\.\ prefixes are followed by a drive or UNC\server\share.
        size_t start = 2;
        // "\\?\C:\a" is measured on "C:\a" plus the 4 prefix characters, giving 7;
        // "\\?\UNC\srv\sh" continues as a share with the server name starting at 8.
        if (path.size() > 4 && (path[2] == L'?' || path[2] == L'.') && path[3] == L'\\') {
            const std::wstring rest = path.substr(4);
            if (rest.size() >= 2 && rest[1] == L':')
                return 4 + RootLength(rest);
            if (rest.size() > 4 && SameName(rest.substr(0, 4), L"UNC\\"))
                start = 8;
            else
                return 0;
        }
        const size_t server = path.find(L'\\', start);
        // A server name must be present and must be followed by a backslash, so "\\srv" alone has
        // no root.
        if (server == std::wstring::npos || server == start)
            return 0;
        const size_t share = path.find(L'\\', server + 1);
        if (share == server + 1)
            return 0;
        // "\\srv\sh" without a final backslash is wholly root, so its length is returned.
        return share == std::wstring::npos ? path.size() : share + 1;
    }
    return 0;
}

} // namespace

bool SameName(const std::wstring& a, const std::wstring& b)
{
    // Ordinal comparison with case ignored: code units are compared without the user's locale, and
    // texts of different lengths never match.
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring WithFinalBackslash(std::wstring path)
{
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path;
}

std::wstring FolderDisplayText(const std::wstring& path)
{
    std::wstring text = path;
    const size_t nRoot = RootLength(text);
    while (!text.empty() && text.back() == L'\\' && text.size() > nRoot)
        text.pop_back();
    if (nRoot > 0 && text.size() < nRoot)
        text = path.substr(0, nRoot);
    return text;
}

bool IsRootFolder(const std::wstring& path)
{
    const size_t nRoot = RootLength(path);
    // Both sides get a final backslash so that "C:" and "C:\" are both roots while "C:\a" (5
    // characters against 3) is not.
    return nRoot > 0 && WithFinalBackslash(path).size() <= WithFinalBackslash(path.substr(0, nRoot)).size();
}

std::wstring ParentFolder(const std::wstring& path)
{
    const size_t nRoot = RootLength(path);
    if (nRoot == 0 || IsRootFolder(path))
        return std::wstring();
    const std::wstring folder = FolderDisplayText(path);
    const size_t pos = folder.find_last_of(L'\\');
    // The cut must keep the whole root: "C:\a" cuts after index 2, which gives "C:\".
    if (pos == std::wstring::npos || pos + 1 < nRoot)
        return std::wstring();
    return WithFinalBackslash(folder.substr(0, pos + 1));
}

std::wstring ChildFolder(const std::wstring& folder, const std::wstring& name)
{
    return WithFinalBackslash(folder) + name;
}

std::wstring SubFolderTowards(const std::wstring& folder, const std::wstring& path)
{
    const std::wstring base = WithFinalBackslash(folder);
    const std::wstring deeper = WithFinalBackslash(path);
    if (base.empty() || deeper.size() <= base.size() || !SameName(deeper.substr(0, base.size()), base))
        return std::wstring();
    const size_t end = deeper.find(L'\\', base.size());
    // "C:\a" and "C:\a\b\c" give "b"; deeper ends in a backslash, so a separator is always found.
    return deeper.substr(base.size(), end - base.size());
}

bool IsSameOrBelow(const std::wstring& a, const std::wstring& b)
{
    const std::wstring folder = WithFinalBackslash(b);
    const std::wstring path = WithFinalBackslash(a);
    // The final backslashes keep "C:\ab" from counting as below "C:\a".
    return !folder.empty() && path.size() >= folder.size() && SameName(path.substr(0, folder.size()), folder);
}
