// Strings of the program's string table, and the "\n"-separated fields that
// the document template and the command prompts keep in one string.
#pragma once
#include <windows.h>

#include <string>

// String nID of the program's module; empty when there is none.
std::wstring AfxLoadString(UINT nID);
// Field nIndex (from 0) of text split at chSep; empty when there are fewer fields.
std::wstring AfxExtractSubString(const std::wstring& text, int nIndex, wchar_t chSep = L'\n');
