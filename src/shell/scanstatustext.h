// The status bar's texts of a walk: the running figures in the progress pane
// and the words after "Scan finished".
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// "12,345 folders   98,765 files   1,234.5 MB   0:17": digits grouped with
// the user's separators, the bytes in the unit chosen (10, 20 or 30; any
// other reads as MB), the time as m:ss, or h:mm:ss from an hour on.
std::wstring ScanProgressText(uint32_t nFolders, uint32_t nFiles, uint64_t nBytes, int nUnitShift,
                              ULONGLONG nElapsedMs);

// "Scan finished", followed by how many folders could not be read and how
// many names beginning with a period were left out, when any were.
std::wstring ScanFinishedText(WPARAM nUnreadable, LPARAM nDotNamesLeftOut);
