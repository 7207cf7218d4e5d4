#include "shell/urlopener.h"

#include "shell/gotourl.h"

CHook<UrlOpenerFn>& UrlOpenerHook()
{
    static CHook<UrlOpenerFn> s_hook(
        [](const std::wstring& url, int nShowCmd) { return GotoURL(url, nShowCmd); });
    return s_hook;
}

INT_PTR OpenLinkTarget(const std::wstring& url, int nShowCmd)
{
    return UrlOpenerHook()(url, nShowCmd);
}
