// Opening the maker's web address or support mail address. Targets come only
// from the program's own resources; nothing from outside ever reaches here.
#pragma once
#include <windows.h>

#include <string>

// Opens url with the shell, falling back to the browser registered for .htm.
// A result above 32 means success.
INT_PTR GotoURL(const std::wstring& url, int nShowCmd);
// The text of the link error box for a GotoURL result.
std::wstring LinkErrorText(INT_PTR code);
// The fallback's command line: the .htm association's command with everything
// from its "%1" (quoted or not) cut off, then a space and url.
std::string BuildBrowserCommand(const std::wstring& association, const std::wstring& url);
