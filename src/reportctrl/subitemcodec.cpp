#include "reportctrl/subitemcodec.h"

#include <initializer_list>

namespace subitems {

namespace {

// Reads a decimal number (optional '-') at p; returns false when none is there.
bool ReadNumber(const wchar_t*& p, const wchar_t* pEnd, long long& value)
{
    bool bNegative = false;
    if (p < pEnd && *p == L'-') {
        bNegative = true;
        ++p;
    }
    if (p >= pEnd || *p < L'0' || *p > L'9')
        return false;
    unsigned long long v = 0;
    while (p < pEnd && *p >= L'0' && *p <= L'9') {
        if (v < 0x100000000ULL * 10) // enough for every 32-bit field; more is corrupt anyway
            v = v * 10 + static_cast<unsigned>(*p - L'0');
        ++p;
    }
    value = bNegative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}

struct EntryHeader {
    long long aNumbers[6] = {-1, -1, -1, -1, -1, RC_NOVALUE};
    int nNumbers = 0;
    size_t textBegin = 0; // index just after ')'
};

// Parses "(n,n,n,n,n[,u])" at pos. Stops at the first ')', which no number holds.
bool ReadHeader(const std::wstring& s, size_t pos, EntryHeader& h)
{
    const wchar_t* p = s.data() + pos;
    const wchar_t* pEnd = s.data() + s.size();
    if (p >= pEnd || *p != L'(')
        return false;
    ++p;
    while (h.nNumbers < 6) {
        long long v = 0;
        if (!ReadNumber(p, pEnd, v))
            break;
        h.aNumbers[h.nNumbers++] = v;
        if (p < pEnd && *p == L',')
            ++p;
        else
            break;
    }
    while (p < pEnd && *p != L')')
        ++p;
    if (p >= pEnd)
        return false;
    h.textBegin = static_cast<size_t>(p - s.data()) + 1;
    return true;
}

// End of the entry that starts at pos (one past its separator), using the text
// length so that a '|' inside the text is skipped. An entry whose length does
// not land on a separator (not written by FormatEntry) ends at the next one.
size_t EntryEnd(const std::wstring& s, size_t pos)
{
    EntryHeader h;
    if (ReadHeader(s, pos, h)) {
        size_t after = h.textBegin;
        if (h.nNumbers >= 5 && h.aNumbers[4] > 0)
            after += static_cast<size_t>(h.aNumbers[4]);
        if (after < s.size() && s[after] == kSeparator)
            return after + 1;
        pos = h.textBegin;
    }
    const size_t sep = s.find(kSeparator, pos);
    return sep == std::wstring::npos ? s.size() : sep + 1;
}

// The decimal digits of n, with a minus sign when negative.
void AppendDecimal(std::wstring& s, long long n)
{
    wchar_t digits[24];
    size_t i = sizeof(digits) / sizeof(digits[0]);
    unsigned long long v = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
        digits[--i] = static_cast<wchar_t>(L'0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (n < 0)
        digits[--i] = L'-';
    s.append(digits + i, sizeof(digits) / sizeof(digits[0]) - i);
}

} // namespace

const std::wstring& DefaultEntry()
{
    // The separator is a wide character: appended, not formatted (a wide "%c"
    // takes a narrow one).
    static const std::wstring s_strDefault = std::wstring(L"(-1,-1,-1,-1,-1)") + kSeparator;
    return s_strDefault;
}

void AppendEntry(std::wstring& s, const CSubItemEntry& entry)
{
    // Written by hand: a list of many thousand rows formats every cell, and
    // the C library's formatted output costs several times as much.
    const int nLen = entry.bHasText ? static_cast<int>(entry.strText.size()) : -1;
    s += L'(';
    for (const int n : {entry.iImage, entry.iOverlay, entry.iCheck, entry.iTextColor, nLen}) {
        AppendDecimal(s, n);
        s += L',';
    }
    AppendDecimal(s, entry.nValue);
    s += L')';
    if (entry.bHasText)
        s += entry.strText;
    s += kSeparator;
}

std::wstring FormatEntry(const CSubItemEntry& entry)
{
    std::wstring s;
    s.reserve(kMaxEntryHeadChars + entry.strText.size());
    AppendEntry(s, entry);
    return s;
}

bool LocateEntry(const std::wstring& strItem, int nIndex, size_t& begin, size_t& end)
{
    if (nIndex < 0)
        return false;
    size_t pos = 0;
    for (int i = 0; i < nIndex; ++i) {
        if (pos >= strItem.size())
            return false;
        pos = EntryEnd(strItem, pos);
    }
    if (pos >= strItem.size())
        return false;
    begin = pos;
    end = EntryEnd(strItem, pos);
    return true;
}

CSubItemEntry DecodeEntry(const std::wstring& strItem, int nIndex)
{
    CSubItemEntry e;
    size_t begin = 0, end = 0;
    if (!LocateEntry(strItem, nIndex, begin, end))
        return e;
    EntryHeader h;
    if (!ReadHeader(strItem, begin, h))
        return e;
    e.iImage = static_cast<int>(h.aNumbers[0]);
    e.iOverlay = static_cast<int>(h.aNumbers[1]);
    e.iCheck = static_cast<int>(h.aNumbers[2]);
    e.iTextColor = static_cast<int>(h.aNumbers[3]);
    const long long nLen = h.aNumbers[4];
    if (nLen >= 0) {
        e.bHasText = true;
        const size_t avail = end > h.textBegin ? end - 1 - h.textBegin : 0;
        e.strText.assign(strItem, h.textBegin,
                         static_cast<size_t>(nLen) < avail ? static_cast<size_t>(nLen) : avail);
    }
    if (h.nNumbers >= 6)
        e.nValue = static_cast<UINT>(h.aNumbers[5]);
    return e;
}

void ReplaceEntry(std::wstring& strItem, int nIndex, const std::wstring& strEntry)
{
    size_t begin = 0, end = 0;
    if (LocateEntry(strItem, nIndex, begin, end))
        strItem.replace(begin, end - begin, strEntry);
    else if (CountEntries(strItem) == nIndex)
        strItem += strEntry;
}

void InsertEntry(std::wstring& strItem, int nIndex, const std::wstring& strEntry)
{
    size_t begin = 0, end = 0;
    if (LocateEntry(strItem, nIndex, begin, end))
        strItem.insert(begin, strEntry);
    else
        strItem += strEntry;
}

int CountEntries(const std::wstring& strItem)
{
    int n = 0;
    for (size_t pos = 0; pos < strItem.size(); pos = EntryEnd(strItem, pos))
        ++n;
    return n;
}

} // namespace subitems
