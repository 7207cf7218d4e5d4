// Names in scan files. A name is written as UTF-8; a lone UTF-16 surrogate,
// which UTF-8 cannot carry and which an NTFS name may hold, is written as the
// three bytes of its code point (ED A0 80 to ED BF BF), as WTF-8 does and as
// the scan store keeps names. Reading takes UTF-8 and those three-byte
// sequences, each standing alone (two that would make a pair are refused,
// since a pair is always written as its four-byte UTF-8 form), and nothing
// else, so every name written reads back as the same UTF-16 text.
#pragma once
#include <cstddef>
#include <string>

namespace scanjson {

// The bytes of a name as written.
void AppendNameBytes(std::string& out, const wchar_t* pName, size_t nChars);

// True when the bytes are UTF-8, lone surrogates allowed as above.
bool IsWtf8(const char* pBytes, size_t nBytes);

} // namespace scanjson
