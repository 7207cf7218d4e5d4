#include "shell/scanstatustext.h"

#include <cwchar>

#include "model/numberformat.h"
#include "settings/regsettings.h"

namespace {

std::wstring Grouped(uint64_t n)
{
    wchar_t digits[64]; // room for the grouping
    std::swprintf(digits, 32, L"%llu", static_cast<unsigned long long>(n));
    return FormatNumberString(digits);
}

std::wstring Counted(uint64_t n, const wchar_t* pszOne, const wchar_t* pszMany)
{
    return Grouped(n) + L" " + (n == 1 ? pszOne : pszMany);
}

} // namespace

std::wstring ScanProgressText(uint32_t nFolders, uint32_t nFiles, uint64_t nBytes, int nUnitShift,
                              ULONGLONG nElapsedMs)
{
    if (nUnitShift != 10 && nUnitShift != 20 && nUnitShift != 30)
        nUnitShift = 20;
    // One decimal, rounded, in integers: a double would lose the last
    // bytes of a large total. The grouping routine wants three decimals,
    // of which the last two go again.
    const unsigned nShift = static_cast<unsigned>(nUnitShift);
    uint64_t nWhole = nBytes >> nShift;
    uint64_t nTenth = (((nBytes & ((1ull << nShift) - 1)) * 10) + (1ull << (nShift - 1))) >> nShift;
    if (nTenth == 10) {
        ++nWhole;
        nTenth = 0;
    }
    wchar_t size[64]; // room for the grouping
    std::swprintf(size, 32, L"%llu.%u00", static_cast<unsigned long long>(nWhole), static_cast<unsigned>(nTenth));
    FormatNumberString(size);
    size[std::wcslen(size) - 2] = 0;

    const ULONGLONG nSeconds = nElapsedMs / 1000;
    wchar_t elapsed[32];
    if (nSeconds >= 3600)
        std::swprintf(elapsed, 32, L"%llu:%02u:%02u", nSeconds / 3600, static_cast<unsigned>(nSeconds / 60 % 60),
                      static_cast<unsigned>(nSeconds % 60));
    else
        std::swprintf(elapsed, 32, L"%u:%02u", static_cast<unsigned>(nSeconds / 60),
                      static_cast<unsigned>(nSeconds % 60));

    // Three spaces keep the four figures apart without separators that a
    // reader might take for part of a number.
    return Counted(nFolders, L"folder", L"folders") + L"   " + Counted(nFiles, L"file", L"files") + L"   " +
           size + L" " + CRegSettings::GetUnitName(nUnitShift) + L"   " + elapsed;
}

std::wstring ScanFinishedText(WPARAM nUnreadable, LPARAM nDotNamesLeftOut)
{
    std::wstring text = L"Scan finished";
    if (nUnreadable > 0)
        text += L" \u2013 " + Counted(nUnreadable, L"folder", L"folders") + L" could not be read";
    if (nDotNamesLeftOut > 0)
        text += std::wstring(nUnreadable > 0 ? L", " : L" \u2013 ") +
                Counted(static_cast<uint64_t>(nDotNamesLeftOut), L"name", L"names") +
                L" beginning with a period left out";
    return text;
}
