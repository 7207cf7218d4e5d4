// The free-space bar's text for a volume: "12,345 MB (24%)", or "? MB" when
// the volume cannot be queried.
#pragma once
#include <windows.h>

#include <string>

struct FreeSpaceQuery {
    BOOL bOk = FALSE;
    ULONGLONG nTotalBytes = 0;
    ULONGLONG nTotalFreeBytes = 0;
};

// GetDiskFreeSpaceExW for the volume of path.
FreeSpaceQuery QueryFreeSpace(const std::wstring& path);
std::wstring FormatFreeSpaceText(const FreeSpaceQuery& query, int nUnitShift,
                                 const std::wstring& unitName);
