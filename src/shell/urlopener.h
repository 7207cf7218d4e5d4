// The one road by which the link controls open their targets. It normally
// leads to GotoURL; tests put a replacement on it so that no browser or mail
// program is ever started from a test.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

using UrlOpener = std::function<INT_PTR(const std::wstring& url, int nShowCmd)>;

// GotoURL, or the installed replacement. A result above 32 means success.
INT_PTR OpenLinkTarget(const std::wstring& url, int nShowCmd);
// Installs a replacement (empty = GotoURL again); returns the previous one.
// User-interface thread only.
UrlOpener SetUrlOpener(UrlOpener opener);
