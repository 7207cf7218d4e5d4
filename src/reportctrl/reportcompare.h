// How two cells of a column compare when the rows are sorted: numbers by
// magnitude, other texts case-folded, cells without text by check kind or
// value. Pure functions over decoded cells, so the order needs no window.
#pragma once
#include <windows.h>

#include <string>

#include "reportctrl/subitemcodec.h"

// What the comparison needs of one cell, worked out once per cell so that a
// sort does not decode and scan the same text again for every comparison.
struct CSortKey {
    bool bHasText = false;
    bool bStartsWithDigit = false;  // the first character is '0'-'9'
    bool bLetterAfterFirst = false; // an 'A'-'Z' or 'a'-'z' after the first character
    std::wstring strDigits;         // every decimal digit of the text, leading zeros dropped
    std::wstring strFolded;         // the text with only 'A'-'Z' folded to lower case
    int iCheck = -1;
    UINT nValue = RC_NOVALUE;
};

namespace reportcompare {

CSortKey MakeSortKey(const CSubItemEntry& cell);

// Negative, 0 or positive as a sorts before, with or after b. The numeric case
// is decided by a's first character, as the list has always done: the order
// is not antisymmetric for every pair of texts, and the sort copes with that.
int CompareKeys(const CSortKey& a, const CSortKey& b);

// Two digit strings without leading zeros, by magnitude and of any length.
int CompareDigitStrings(const std::wstring& a, const std::wstring& b);

} // namespace reportcompare
