// UTF-16 to UTF-8 for text that leaves the program.
#pragma once
#include <string>

namespace tvexport {

// An unpaired surrogate, which an NTFS name may hold, becomes U+FFFD rather
// than failing the whole conversion: a row must never lose its name.
std::string Utf8FromWide(const std::wstring& text);

} // namespace tvexport
