#include "foldertree/pathsort.h"

#include <utility>

namespace {

unsigned FoldAsciiLetter(wchar_t ch)
{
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
    bool bSwapped = true;
    while (bSwapped && paths.size() > 1) {
        bSwapped = false;
        for (size_t i = 0; i + 1 < paths.size(); ++i) {
            if (CompareFolderPaths(paths[i], paths[i + 1]) > 0) {
                std::swap(paths[i], paths[i + 1]);
                bSwapped = true;
            }
        }
    }
}
