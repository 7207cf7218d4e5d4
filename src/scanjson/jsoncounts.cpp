#include "scanjson/jsoncounts.h"

#include <cstring>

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
            const char* q = p;
            while (q < pEnd && *q != '"' && *q != '\\')
                ++q;
            for (const char* h = p; h < q && m_nLength + static_cast<uint64_t>(h - p) < sizeof(m_head); ++h)
                m_head[m_nLength + static_cast<uint64_t>(h - p)] = *h;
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
