/*
 * Orders sibling folder names by 16-bit code with only A to Z folded, so "_tmp" (95) comes before
 * "Alpha" (folded to 97); SortPaths sorts by this comparison with a stable sort.
 */
#include "foldertree/pathsort.h"

#include <algorithm>

namespace {

unsigned FoldAsciiLetter(wchar_t ch)
{
    // Going through unsigned short makes each character compare as its 16-bit code, whatever the
    // sign of wchar_t.
    const unsigned code = static_cast<unsigned short>(ch);
    return (code >= L'A' && code <= L'Z') ? code + (L'a' - L'A') : code;
}

} // namespace

int CompareFolderPaths(const std::wstring& a, const std::wstring& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned ca = FoldAsciiLetter(a[i]);
        const unsigned cb = FoldAsciiLetter(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

void SortPaths(std::vector<std::wstring>& paths)
{
    std::stable_sort(paths.begin(), paths.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareFolderPaths(a, b) < 0;
    });
}
