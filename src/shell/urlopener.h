// The one road by which the link controls open their targets. It normally
// leads to GotoURL; tests put a replacement on it so that no browser or mail
// program is ever started from a test.
#pragma once
#include <windows.h>

#include <string>

#include "base/hook.h"

// Opens url (GotoURL unless a replacement is installed); above 32 means success.
using UrlOpenerFn = INT_PTR(const std::wstring& url, int nShowCmd);
CHook<UrlOpenerFn>& UrlOpenerHook();

// What the link controls call: the installed opener.
INT_PTR OpenLinkTarget(const std::wstring& url, int nShowCmd);
