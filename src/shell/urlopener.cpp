#include "shell/urlopener.h"

#include <utility>

#include "shell/gotourl.h"

namespace {
UrlOpener g_opener;
}

INT_PTR OpenLinkTarget(const std::wstring& url, int nShowCmd)
{
    if (g_opener)
        return g_opener(url, nShowCmd);
    return GotoURL(url, nShowCmd);
}

UrlOpener SetUrlOpener(UrlOpener opener)
{
    std::swap(g_opener, opener);
    return opener;
}
