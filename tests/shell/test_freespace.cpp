// The free-space text: whole units, grouping, the percentage without overflow.
#include <gtest/gtest.h>

#include "shell/freespace.h"

namespace {
constexpr ULONGLONG GiB = 1ULL << 30;
constexpr ULONGLONG TiB = 1ULL << 40;
}

TEST(FreeSpaceTest, TextForKnownVolumes)
{
    const struct {
        ULONGLONG total, free;
        // The free byte count is shifted right by this many bits, so 30 gives whole GiB, 20 MiB
        // and 10 KiB; 100 GiB shifted by 20 is 102,400.
        int shift;
        const wchar_t* unit;
        const wchar_t* text;
    } cases[] = {
        {400 * GiB, 100 * GiB, 30, L"GB", L"100 GB (25%)"},
        {400 * GiB, 100 * GiB, 20, L"MB", L"102,400 MB (25%)"},
        {4 * GiB, GiB * 19 / 10, 30, L"GB", L"1 GB (47%)"},          // truncated, not rounded
        {100 * TiB, 50 * TiB, 30, L"GB", L"51,200 GB (50%)"},        // kilobytes x 100 fits
        {16 * TiB, 8 * TiB, 10, L"KB", L"8,589,934,592 KB (50%)"},   // beyond 32 bits
        {1000, 500, 10, L"KB", L"0 KB (0%)"},                         // total below 1 KB
        {400 * GiB, 100 * GiB, 999, L"", L"0  (25%)"},                // a damaged unit setting
    };
    for (const auto& c : cases) {
        // Marks the query as succeeded, so the text is built from the given sizes.
        FreeSpaceQuery q{TRUE, c.total, c.free};
        EXPECT_EQ(FormatFreeSpaceText(q, c.shift, c.unit), c.text) << c.text;
    }
}

TEST(FreeSpaceTest, UnqueryableVolumeGivesAQuestionMark)
{
    // A value-initialised query counts as failed: the number becomes "?" but the unit is still
    // appended.
    EXPECT_EQ(FormatFreeSpaceText(FreeSpaceQuery{}, 20, L"MB"), L"? MB");
    const FreeSpaceQuery gone = QueryFreeSpace(L"Q:\\nowhere\\");
    EXPECT_FALSE(gone.bOk);
    // Assumes the test machine has a C: drive.
    const FreeSpaceQuery here = QueryFreeSpace(L"C:\\");
    EXPECT_TRUE(here.bOk);
    EXPECT_LE(here.nTotalFreeBytes, here.nTotalBytes);
}
