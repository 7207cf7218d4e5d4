#include "shell/freespace.h"

#include <cwchar>

#include "model/numberformat.h"

FreeSpaceQuery QueryFreeSpace(const std::wstring& path)
{
    FreeSpaceQuery q;
    ULARGE_INTEGER avail{}, total{}, free{};
    q.bOk = ::GetDiskFreeSpaceExW(path.c_str(), &avail, &total, &free);
    if (q.bOk) {
        q.nTotalBytes = total.QuadPart;
        q.nTotalFreeBytes = free.QuadPart;
    }
    return q;
}

std::wstring FormatFreeSpaceText(const FreeSpaceQuery& query, int nUnitShift,
                                 const std::wstring& unitName)
{
    if (!query.bOk)
        return L"? " + unitName;
    // The whole 64-bit amount: cut to 32 bits, 8 TiB free in KB would read as a
    // few kilobytes. A stored unit outside 0..63 cannot be a shift at all.
    const ULONGLONG amount =
        nUnitShift >= 0 && nUnitShift < 64 ? query.nTotalFreeBytes >> nUnitShift : 0;
    wchar_t digits[64];
    std::swprintf(digits, 64, L"%llu", amount);
    FormatNumberString(digits);
    // Kilobytes first, so that free * 100 cannot overflow for any real volume.
    const ULONGLONG totalKB = query.nTotalBytes / 1024;
    const ULONGLONG percent = totalKB ? (query.nTotalFreeBytes / 1024) * 100 / totalKB : 0;
    wchar_t text[160];
    std::swprintf(text, 160, L"%ls %ls (%d%%)", digits, unitName.c_str(), static_cast<int>(percent));
    return text;
}
