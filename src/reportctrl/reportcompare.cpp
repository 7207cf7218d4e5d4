/*
 * Turns a decoded cell into a sort key once, then orders two keys: number-like texts by the
 * magnitude of their digits, other texts by their code units with only 'A'-'Z' folded, and cells
 * without text by check index, then by value.
 */
#include "reportctrl/reportcompare.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

int Sign(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

} // namespace

namespace reportcompare {

CSortKey MakeSortKey(const CSubItemEntry& cell)
{
    CSortKey key;
    key.bHasText = cell.bHasText;
    key.iCheck = cell.iCheck;
    key.nValue = cell.nValue;
    if (!cell.bHasText)
        return key;
    const std::wstring& s = cell.strText;
    key.bStartsWithDigit = !s.empty() && IsDigit(s[0]);
    key.strFolded.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (i > 0 && IsLetter(c))
            key.bLetterAfterFirst = true;
        // Digits are gathered across separators, with zeros before the first nonzero digit
        // dropped: "0,050" gives "50" and "1,024" gives "1024".
        if (IsDigit(c) && !(key.strDigits.empty() && c == L'0'))
            key.strDigits.push_back(c);
        key.strFolded.push_back(c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c);
    }
    return key;
}

int CompareDigitStrings(const std::wstring& a, const std::wstring& b)
{
    // Sizes carry three decimals, so a folder of a few GiB shown in KB already
    // has more digits than 32 bits hold: compare by length, then digit by digit.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}

int CompareKeys(const CSortKey& a, const CSortKey& b)
{
    if (a.bHasText || b.bHasText) {
        // Numbers are compared only when a starts with a digit and neither text has a letter after
        // its first character.
        if (a.bStartsWithDigit && !a.bLetterAfterFirst && !b.bLetterAfterFirst)
            return CompareDigitStrings(a.strDigits, b.strDigits);
        return Sign(a.strFolded.compare(b.strFolded));
    }
    if (a.iCheck >= 0 || b.iCheck >= 0)
        return Sign(a.iCheck < b.iCheck ? -1 : a.iCheck > b.iCheck ? 1 : 0);
    return a.nValue < b.nValue ? -1 : a.nValue > b.nValue ? 1 : 0;
}

} // namespace reportcompare
