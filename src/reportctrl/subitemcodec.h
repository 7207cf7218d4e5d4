// The one-string-per-item encoding of a report item's cells: one entry per
// column, "(image,overlay,check,textcolor,textlen,value)text|".
//
// Guard for '|' in texts: an entry is located and read by its header and its
// text length (the fifth number), never by counting '|' alone, so a cell text
// may hold '|' verbatim: it neither ends its entry early nor shifts the later
// cells, and the stored form of texts without '|' is unchanged. Nothing is
// rejected or altered, so a folder whose name holds '|' keeps its row and its
// exact name.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

#include "reportctrl/reportdefs.h"

struct CSubItemEntry {
    int iImage = -1;
    int iOverlay = -1;
    int iCheck = -1;
    int iTextColor = -1;
    bool bHasText = false; // false: no text at all (length -1), unlike an empty text
    std::wstring strText;
    UINT nValue = RC_NOVALUE;
};

namespace subitems {

constexpr wchar_t kSeparator = L'|';

// "(-1,-1,-1,-1,-1)|": no text and, having no sixth number, no value.
const std::wstring& DefaultEntry();

// The longest head an entry can have: "(" six numbers of up to 11 characters,
// five commas and ")".
constexpr size_t kMaxEntryHeadChars = 1 + 6 * 11 + 5 + 1;

std::wstring FormatEntry(const CSubItemEntry& entry);
// The same, added to the end of s.
void AppendEntry(std::wstring& s, const CSubItemEntry& entry);

// Finds entry nIndex; [begin, end) covers it including its closing separator.
bool LocateEntry(const std::wstring& strItem, int nIndex, size_t& begin, size_t& end);

// Decodes entry nIndex; a missing entry reads as the default (no text, no value).
CSubItemEntry DecodeEntry(const std::wstring& strItem, int nIndex);

// Replaces entry nIndex, or appends when the string has exactly nIndex entries.
void ReplaceEntry(std::wstring& strItem, int nIndex, const std::wstring& strEntry);

// Inserts strEntry before entry nIndex (or at the end when there are nIndex entries).
void InsertEntry(std::wstring& strItem, int nIndex, const std::wstring& strEntry);

int CountEntries(const std::wstring& strItem);

} // namespace subitems
