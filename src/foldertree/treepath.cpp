/*
 * Decides which drive-letter paths the tree can walk to, and cuts a path into the upper-case item
 * texts on the way there. BuildSelectPathCopy doubles the backslash after the colon so that
 * SplitSelectPathCopy, which cuts only at a backslash not followed by another, keeps "C:\" whole.
 */
#include "foldertree/treepath.h"

#include <windows.h>

bool IsTreeSelectablePath(const std::wstring& path)
{
    const size_t len = path.size();
    // Paths past MAX_PATH are fine (the tree reads them in their extended
    // form); past the longest path the system knows they are not.
    if (len < 2 || len >= 32767)
        return false;
    const wchar_t drive = path[0];
    if (!((drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z')) || path[1] != L':')
        return false;
    if (len > 2 && path[2] != L'\\')
        return false;
    // The scan starts past the drive's colon, so any later colon fails.
    for (size_t i = 2; i < len; ++i) {
        const wchar_t ch = path[i];
        if (ch < 32 || ch == L'/' || ch == L':' || ch == L'*' || ch == L'?' || ch == L'"' ||
            ch == L'<' || ch == L'>' || ch == L'|')
            return false;
    }
    // Components after "X:\"; only the last may be empty (a trailing backslash).
    size_t start = 3;
    // For "C:\a\" the last component ends at index 4 and start becomes 5, the length, so a
    // trailing backslash adds no empty component; "C:\a\\b" fails on its empty one.
    while (start < len) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos)
            end = len;
        const std::wstring component = path.substr(start, end - start);
        if (component.empty() || component == L"." || component == L".." || component.size() > 255)
            return false;
        start = end + 1;
    }
    return true;
}

std::wstring BuildSelectPathCopy(const std::wstring& path)
{
    const size_t colon = path.find(L':');
    if (colon == std::wstring::npos)
        return std::wstring();
    std::wstring copy;
    copy.reserve(path.size() + 4);
    copy.append(path, 0, colon);
    // The separator after the colon is skipped below, so "c:\windows" becomes "C:\\WINDOWS\".
    copy += L":\\\\";
    // For "C:" nothing follows, and the copy already ends in a backslash.
    if (path.size() > 2 && colon + 2 < path.size())
        copy.append(path, colon + 2, std::wstring::npos);
    copy = ToUpperText(std::move(copy));
    if (copy.back() != L'\\')
        copy += L'\\';
    return copy;
}

std::vector<std::wstring> SplitSelectPathCopy(const std::wstring& copy)
{
    std::vector<std::wstring> components;
    size_t start = 0;
    for (size_t i = 0; i < copy.size(); ++i) {
        if (copy[i] != L'\\' || (i + 1 < copy.size() && copy[i + 1] == L'\\'))
            continue;
        components.push_back(copy.substr(start, i - start));
        start = i + 1;
    }
    return components;
}

std::wstring ToUpperText(std::wstring text)
{
    if (!text.empty())
        ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::wstring WithBackslash(std::wstring path)
{
    if (path.empty() || path.back() != L'\\')
        path += L'\\';
    return path;
}
