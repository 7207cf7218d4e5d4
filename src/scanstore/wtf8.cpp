#include "scanstore/wtf8.h"

void AppendWtf8(std::string& out, const wchar_t* pText, size_t nChars)
{
    for (size_t i = 0; i < nChars; ++i) {
        unsigned int c = static_cast<unsigned short>(pText[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < nChars) {
            const unsigned int low = static_cast<unsigned short>(pText[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // A lone surrogate lands here too, as the three bytes of its value.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

std::wstring DecodeWtf8(const char* pBytes, size_t nBytes)
{
    std::wstring text;
    text.reserve(nBytes);
    const auto* p = reinterpret_cast<const unsigned char*>(pBytes);
    size_t i = 0;
    // Continuation bytes after a lead byte; a damaged sequence gives U+FFFD.
    const auto follow = [&](size_t nCount, unsigned int& c) {
        if (i + nCount > nBytes)
            return false;
        for (size_t k = 0; k < nCount; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        i += nCount;
        return true;
    };
    while (i < nBytes) {
        const unsigned int b = p[i++];
        unsigned int c = 0;
        bool bOk = true;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            bOk = follow(1, c);
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            bOk = follow(2, c);
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            bOk = follow(3, c) && c <= 0x10FFFF;
        } else {
            bOk = false;
        }
        if (!bOk) {
            text += L'\xFFFD';
        } else if (c >= 0x10000) {
            c -= 0x10000;
            text += static_cast<wchar_t>(0xD800 + (c >> 10));
            text += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            text += static_cast<wchar_t>(c);
        }
    }
    return text;
}
