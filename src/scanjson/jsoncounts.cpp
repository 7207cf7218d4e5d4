#include "scanjson/jsoncounts.h"

#include <algorithm>
#include <cstring>

#include "scanjson/bytescan.h"

using scanjson::FindAny;

void CJsonCounter::Feed(const char* p, size_t nBytes)
{
    const char* const pEnd = p + nBytes;
    while (p < pEnd) {
        if (m_bInString) {
            if (m_bEscape) {
                m_bEscape = false;
                ++m_nLength;
                ++p;
                continue;
            }
            // Most of a file is strings: run to the next quote or backslash.
            const char* q = FindAny<'"', '\\'>(p, pEnd);
            if (m_nLength == 0 && q - p >= static_cast<ptrdiff_t>(sizeof(m_head))) {
                std::memcpy(m_head, p, sizeof(m_head)); // the usual case, in one move
            } else {
                for (const char* h = p; h < q && m_nLength + static_cast<uint64_t>(h - p) < sizeof(m_head); ++h)
                    m_head[m_nLength + static_cast<uint64_t>(h - p)] = *h;
            }
            m_nLength += static_cast<uint64_t>(q - p);
            p = q;
            if (p == pEnd)
                break;
            if (*p++ == '\\') {
                m_bEscape = true;
                m_nLength += 2; // the stored form may take more than the escape's two bytes
                continue;
            }
            m_bInString = false;
            if (m_nState == kNameValue) {
                m_nNameBytes += m_nLength + (m_nLength > 127 ? 2 : 1);
                m_nState = kNone;
            } else {
                m_nState = m_nLength == 4 && std::memcmp(m_head, "name", 4) == 0 ? kNameKey : kNone;
            }
            continue;
        }
        // Between a key "name" and its value every byte counts (a colon,
        // blanks, anything else undoes it); otherwise only a quote or a
        // bracket changes anything, and numbers, commas, colons and blanks
        // are passed over in runs.
        if (m_nState == kNone) {
            p = FindAny<'"', '{', '['>(p, pEnd);
            if (p == pEnd)
                break;
        }
        switch (*p++) {
        case '"':
            m_bInString = true;
            m_nLength = 0;
            m_nState = m_nState == kColon ? kNameValue : kNone;
            break;
        case ':':
            m_nState = m_nState == kNameKey ? kColon : kNone;
            break;
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            break;
        case '{':
            ++m_nObjects;
            m_nState = kNone;
            break;
        case '[':
            ++m_nArrays;
            m_nState = kNone;
            break;
        default:
            m_nState = kNone;
            break;
        }
    }
}

void CJsonCounter::Add(const CJsonCounter& later)
{
    m_nObjects += later.m_nObjects;
    m_nArrays += later.m_nArrays;
    m_nNameBytes += later.m_nNameBytes;
}

size_t SplitPoint(const char* p, size_t nBytes, size_t nFrom)
{
    const char* const pEnd = p + nBytes;
    for (const char* q = p + std::min(nFrom, nBytes); (q = FindAny<'\n'>(q, pEnd)) != pEnd; ++q) {
        if (q + 1 < pEnd && (q[1] == '{' || q[1] == '['))
            return static_cast<size_t>(q + 1 - p);
    }
    return static_cast<size_t>(-1);
}
