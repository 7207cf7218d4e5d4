// Names as compact bytes: UTF-16 to a UTF-8 form that also carries lone
// surrogates (each as its own three-byte sequence, as "WTF-8" does), so that
// any name a file system lists comes back exactly.
#pragma once
#include <string>

void AppendWtf8(std::string& out, const wchar_t* pText, size_t nChars);
std::wstring DecodeWtf8(const char* pBytes, size_t nBytes);
