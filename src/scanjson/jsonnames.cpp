#include "scanjson/jsonnames.h"

#include <cstdint>
#include <cstring>

#include "scanstore/wtf8.h"

namespace scanjson {

namespace {

// The length of the UTF-8 sequence at p (a lone surrogate's three bytes
// included), its code point in c; 0 when the bytes there are no such
// sequence (a stray byte, an overlong form, past U+10FFFF, cut short).
size_t SequenceAt(const unsigned char* p, const unsigned char* pEnd, unsigned int& c)
{
    const unsigned char b = *p;
    if (b < 0x80) {
        c = b;
        return 1;
    }
    size_t nFollow;
    unsigned int lowest;
    if (b >= 0xC2 && b <= 0xDF) {
        nFollow = 1, lowest = 0x80, c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        nFollow = 2, lowest = 0x800, c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        nFollow = 3, lowest = 0x10000, c = b & 0x07;
    } else {
        return 0;
    }
    if (static_cast<size_t>(pEnd - p) <= nFollow)
        return 0;
    for (size_t k = 1; k <= nFollow; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[k] & 0x3F);
    }
    return c < lowest || c > 0x10FFFF ? 0 : nFollow + 1;
}

bool IsHigh(unsigned int c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLow(unsigned int c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The surrogates that stand for bytes: U+DC80 to U+DCFF.
bool IsEscape(unsigned int c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

// A byte that is not UTF-8, as the WTF-8 of its lone surrogate.
void AppendEscape(std::string& out, unsigned char b)
{
    const unsigned int c = 0xDC00u + b;
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

} // namespace

void AppendNameFromFile(std::string& out, const char* pBytes, size_t nBytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pBytes);
    const unsigned char* const pEnd = p + nBytes;
    while (p < pEnd) {
        unsigned int c = 0;
        const size_t n = SequenceAt(p, pEnd, c);
        if (n == 0) {
            AppendEscape(out, *p++);
            continue;
        }
        if (!IsHigh(c)) {
            out.append(reinterpret_cast<const char*>(p), n);
            p += n;
            continue;
        }
        // A run of lone high surrogates stays one only when what follows it
        // reads as no low surrogate; else, in UTF-16, its last one would pair
        // with that, and every one before it with the escaped bytes after.
        const unsigned char* pRunEnd = p + n;
        unsigned int next = 0;
        size_t nNext = 0;
        while (pRunEnd < pEnd && (nNext = SequenceAt(pRunEnd, pEnd, next)) != 0 && IsHigh(next))
            pRunEnd += nNext;
        const bool bKept = pRunEnd == pEnd || (nNext != 0 && !IsLow(next));
        if (bKept)
            out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(pRunEnd - p));
        else
            for (; p < pRunEnd; ++p)
                AppendEscape(out, *p);
        p = pRunEnd;
    }
}

void AppendNameBytes(std::string& out, const wchar_t* pName, size_t nChars)
{
    // Most names hold no escaped byte: WTF-8 as the store has them.
    bool bEscapes = false;
    for (size_t i = 0; i < nChars && !bEscapes; ++i)
        bEscapes = IsEscape(static_cast<unsigned short>(pName[i])) &&
                   !(i > 0 && IsHigh(static_cast<unsigned short>(pName[i - 1])));
    if (!bEscapes) {
        AppendWtf8(out, pName, nChars);
        return;
    }
    // A lone U+DC80 to U+DCFF goes out as its byte; what lies between such
    // ones (never half of a pair: a pair's low half follows its high one) as
    // WTF-8.
    const size_t nStart = out.size();
    size_t nFrom = 0;
    for (size_t i = 0; i < nChars; ++i) {
        const unsigned int c = static_cast<unsigned short>(pName[i]);
        if (IsEscape(c) && !(i > 0 && IsHigh(static_cast<unsigned short>(pName[i - 1])))) {
            AppendWtf8(out, pName + nFrom, i - nFrom);
            out += static_cast<char>(c & 0xFF);
            nFrom = i + 1;
        }
    }
    AppendWtf8(out, pName + nFrom, nChars - nFrom);
    // Bytes that read back as other text (escaped bytes that together make
    // UTF-8) cannot stand for this name: it goes out as WTF-8 throughout.
    std::string readBack, expected;
    AppendNameFromFile(readBack, out.data() + nStart, out.size() - nStart);
    AppendWtf8(expected, pName, nChars);
    if (readBack != expected) {
        out.resize(nStart);
        out += expected;
    }
}

bool IsWtf8(const char* pBytes, size_t nBytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pBytes);
    const unsigned char* const pEnd = p + nBytes;
    // Keys and most names are ASCII: eight bytes at a time until one is not.
    for (uint64_t word; pEnd - p >= 8; p += 8) {
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    bool bAfterHighSurrogate = false;
    while (p < pEnd) {
        unsigned int c = 0;
        const size_t n = SequenceAt(p, pEnd, c);
        if (n == 0)
            return false;
        if (IsLow(c) && bAfterHighSurrogate)
            return false; // a pair split in two: not what a writer of this form makes
        bAfterHighSurrogate = IsHigh(c);
        p += n;
    }
    return true;
}

} // namespace scanjson
