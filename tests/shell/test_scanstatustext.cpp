// The status bar's texts of a walk: the progress pane's figures and the words
// after "Scan finished".
#include <gtest/gtest.h>

#include "shell/scanstatustext.h"

// Each row gives folder and file counts, a byte total, the shift that picks the unit (10 KB, 20
// MB, 30 GB) and the elapsed milliseconds. Counts get thousands separators, and the size gets one
// decimal in that unit: 1288490189 at shift 30 reads 1.2 GB. The time is whole seconds, cut down
// rather than rounded, so 999 ms reads 0:00, and 3,662,000 ms reads 1:01:02.
TEST(ScanStatusTextTest, ProgressFiguresGroupedInTheUnitWithTheTime)
{
    const struct {
        uint32_t nFolders, nFiles;
        uint64_t nBytes;
        int nShift;
        ULONGLONG nMs;
        const wchar_t* text;
    } cases[] = {
        {0, 0, 0, 20, 0, L"0 folders   0 files   0.0 MB   0:00"},
        {1, 1, 1ull << 20, 20, 999, L"1 folder   1 file   1.0 MB   0:00"},
        {12345, 98765, 1288490189, 30, 17000, L"12,345 folders   98,765 files   1.2 GB   0:17"},
        {2, 3, 5ull << 40, 20, 59999, L"2 folders   3 files   5,242,880.0 MB   0:59"}, // beyond 32 bits
        {2, 3, 1536, 10, 61000, L"2 folders   3 files   1.5 KB   1:01"},
        {4000000000u, 4000000000u, 0, 30, 3600000 + 62000, L"4,000,000,000 folders   4,000,000,000 files   0.0 GB   1:01:02"},
        {0, 0, 3ull << 20, 999, 0, L"0 folders   0 files   3.0 MB   0:00"}, // a damaged unit reads as MB
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanProgressText(c.nFolders, c.nFiles, c.nBytes, c.nShift, c.nMs), c.text);
}

// With both counts zero only the bare words remain. Otherwise an en dash follows, and each nonzero
// count adds its clause, singular for 1 and with separators. When both are present the unreadable
// folders come first, joined to the names by a comma.
TEST(ScanStatusTextTest, FinishedSaysWhatWasNotReadAndWhatWasLeftOut)
{
    const struct {
        WPARAM nUnreadable;
        LPARAM nDotNames;
        const wchar_t* text;
    } cases[] = {
        {0, 0, L"Scan finished"},
        {1, 0, L"Scan finished \u2013 1 folder could not be read"},
        {37, 0, L"Scan finished \u2013 37 folders could not be read"},
        {0, 1, L"Scan finished \u2013 1 name beginning with a period left out"},
        {0, 1234, L"Scan finished \u2013 1,234 names beginning with a period left out"},
        {2, 12, L"Scan finished \u2013 2 folders could not be read, 12 names beginning with a period left out"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanFinishedText(c.nUnreadable, c.nDotNames), c.text);
}
