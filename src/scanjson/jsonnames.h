// Names in scan files. A name is written as UTF-8; a lone UTF-16 surrogate,
// which UTF-8 cannot carry and which an NTFS name may hold, is written as the
// three bytes of its code point (ED A0 80 to ED BF BF), as WTF-8 does and as
// the scan store keeps names.
//
// ncdu writes a Linux name as the bytes the file system holds, UTF-8 or not
// (a Latin-1 name of an old archive). Reading a name, each byte that is not
// part of UTF-8 (or of such a lone surrogate) becomes one lone surrogate,
// U+DC80 to U+DCFF, as Python's "surrogateescape" does, and writing a name
// turns those back into their bytes: ncdu's file survives a round trip byte
// for byte. Only names are read so: a key or any other string that is not
// UTF-8 is refused.
//
// Two rules keep every name exact both ways:
// - a lone high surrogate read from its three bytes would pair with a low
//   one that follows (an escaped byte is one), and the pair would be another
//   character: such a run of high surrogates is read as escaped bytes too;
// - a name whose U+DC80 to U+DCFF did not come from bytes (an NTFS name may
//   hold them) could, as raw bytes, read back as other text (U+DCC3 U+DCA9
//   as the two bytes of "é"): such a name is written as WTF-8 throughout.
// What is lost: a Linux name holding the three bytes ED B2 80 to ED B3 BF
// (a lone U+DC80 to U+DCFF written as WTF-8) reads as that surrogate and is
// written back as its one byte. No UTF-8 writer makes such bytes.
#pragma once
#include <cstddef>
#include <string>

namespace scanjson {

// The bytes of a name as written.
void AppendNameBytes(std::string& out, const wchar_t* pName, size_t nChars);

// A name as a file holds it, in the store's form (WTF-8 of its UTF-16 text,
// bytes that are not UTF-8 escaped as above), appended to out.
void AppendNameFromFile(std::string& out, const char* pBytes, size_t nBytes);

// True when the bytes are UTF-8, lone surrogates allowed as above, none of
// them a high one followed by a low one: what the store keeps as it is.
bool IsWtf8(const char* pBytes, size_t nBytes);

} // namespace scanjson
