#include "scanjson/jsonnames.h"

#include "scanstore/wtf8.h"

namespace scanjson {

void AppendNameBytes(std::string& out, const wchar_t* pName, size_t nChars)
{
    AppendWtf8(out, pName, nChars);
}

bool IsWtf8(const char* pBytes, size_t nBytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pBytes);
    const unsigned char* const pEnd = p + nBytes;
    bool bAfterHighSurrogate = false;
    while (p < pEnd) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            bAfterHighSurrogate = false;
            continue;
        }
        size_t nFollow;
        unsigned int lowest;
        unsigned int c;
        if (b >= 0xC2 && b <= 0xDF) {
            nFollow = 1, lowest = 0x80, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            nFollow = 2, lowest = 0x800, c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            nFollow = 3, lowest = 0x10000, c = b & 0x07;
        } else {
            return false;
        }
        if (static_cast<size_t>(pEnd - p) <= nFollow)
            return false;
        for (size_t k = 1; k <= nFollow; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[k] & 0x3F);
        }
        if (c < lowest || c > 0x10FFFF)
            return false; // overlong, or past Unicode
        const bool bHigh = c >= 0xD800 && c <= 0xDBFF;
        const bool bLow = c >= 0xDC00 && c <= 0xDFFF;
        if (bLow && bAfterHighSurrogate)
            return false; // a pair split in two: not what a writer of this form makes
        bAfterHighSurrogate = bHigh;
        p += nFollow + 1;
    }
    return true;
}

} // namespace scanjson
