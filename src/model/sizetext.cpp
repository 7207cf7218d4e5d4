/*
 * Byte counts become text the user reads: the count is scaled by a power of two, printed with
 * three decimals, then grouped with the user's separators.
 */
#include "model/sizetext.h"

#include <cmath>
#include <cwchar>

#include "model/numberformat.h"

double ScaleToUnit(double value, int nShift)
{
    // ldexp multiplies by 2^-nShift, so 1,572,864 bytes with shift 20 gives 1.5.
    return std::ldexp(value, -nShift);
}

std::wstring FormatSizeText(double value)
{
    // Room for the grouped form of the longest text "%.3f" may give here.
    wchar_t buf[512];
    if (std::swprintf(buf, 256, L"%.3f", value) < 0)
        buf[0] = L'\0';
    // The text stays within 256 characters, which leaves room for grouping in the 512.
    buf[255] = L'\0';
    return FormatNumberString(buf);
}

std::wstring SizeNumberText(uint64_t nBytes, int nUnitShift)
{
    return FormatSizeText(ScaleToUnit(static_cast<double>(nBytes), nUnitShift));
}

std::wstring UnitName(int nUnitShift)
{
    switch (nUnitShift) {
    case 10: return L"KB";
    case 20: return L"MB";
    case 30: return L"GB";
    default: return std::wstring();
    }
}
