// The toucher of a store's room against the reader that fills it: the
// toucher takes the first touch of pages the reader has not claimed, and
// never writes a byte the reader claimed, however the two threads interleave;
// a scan file big enough to start it reads whole, with names that fit the
// count and with names that outgrow it (the pool moves mid-read).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scanjson/pagetoucher.h"
#include "scanjson/scanjsonreader.h"

TEST(ScanJsonPageToucher, NeverWritesWhatTheWriterClaimed)
{
    // Three spans filled in step, claimed a little at a time as the reader
    // does, each byte written once with a value that is never 0 (what the
    // toucher writes); a span begins off a page's start, as an array may.
    constexpr size_t kBytes = 12 << 20;
    std::vector<char> memory(3 * kBytes + 100);
    CPageToucher::CSpan spans[3];
    for (size_t i = 0; i < 3; ++i)
        spans[i] = {memory.data() + 17 + i * kBytes, memory.data() + 17 + (i + 1) * kBytes};
    {
        CPageToucher toucher(spans, 3);
        constexpr size_t kStep = 3000; // not a page
        for (size_t nDone = 0; nDone < kBytes; nDone += kStep) {
            for (size_t i = 0; i < 3; ++i) {
                char* const p = spans[i].pBegin + nDone;
                const size_t n = std::min(kStep, kBytes - nDone);
                toucher.Claim(i, p + n);
                for (size_t k = 0; k < n; ++k)
                    p[k] = static_cast<char>(1 + (nDone + k) % 251);
            }
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        size_t nWrong = 0, nFirst = 0;
        for (size_t k = 0; k < kBytes; ++k) {
            if (spans[i].pBegin[k] != static_cast<char>(1 + k % 251) && nWrong++ == 0)
                nFirst = k;
        }
        EXPECT_EQ(nWrong, 0u) << "span " << i << ", first at byte " << nFirst;
    }
}

TEST(ScanJsonPageToucher, AStopWhileFarBehindOrAheadEndsIt)
{
    std::vector<char> memory(64 << 20);
    const CPageToucher::CSpan span{memory.data(), memory.data() + memory.size()};
    CPageToucher behind(&span, 1);
    behind.Claim(0, span.pEnd); // the writer at the end at once: nothing left to touch
    behind.Stop();
    CPageToucher ahead(&span, 1); // nothing claimed: it waits kLeadBytes ahead
    ahead.Stop();
    ahead.Stop(); // a second stop is nothing
    SUCCEED();
}

namespace {

// A scan file of nFolders folders of nFiles files each; with Latin-1 names
// each name takes two bytes more in the store than the count allowed for
// (its é becomes three bytes), so the pool of names outgrows its room.
std::string BigFile(int nFolders, int nFiles, bool bLatin1)
{
    std::string text = "[1,2,{\"progname\":\"ncdu\"},\n[{\"name\":\"/big\"}";
    char sz[96];
    for (int d = 0; d < nFolders; ++d) {
        std::snprintf(sz, sizeof(sz), ",\n[{\"name\":\"folder-%d\"}", d);
        text += sz;
        for (int f = 0; f < nFiles; ++f) {
            std::snprintf(sz, sizeof(sz), ",\n{\"name\":\"file-%d-%d%s\",\"asize\":%d,\"dsize\":4096}", d, f,
                          bLatin1 ? "\xE9" : "", d * 1000 + f);
            text += sz;
        }
        text += "]";
    }
    return text + "]]\n";
}

} // namespace

TEST(ScanJsonPageToucher, ABigFileReadsWholeWithTheToucherAtWork)
{
    constexpr int kFolders = 400, kFiles = 500; // the store's room: about 5 MB
    for (const bool bLatin1 : {false, true}) {
        SCOPED_TRACE(bLatin1 ? "Latin-1 names: the pool outgrows the count" : "names as counted");
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring error;
        ASSERT_TRUE(ReadScanJsonBytes(BigFile(kFolders, kFiles, bLatin1), pStore, info, {}, error)) << error;
        ASSERT_EQ(pStore->FolderCount(), size_t{kFolders} + 1);
        ASSERT_EQ(pStore->FileCount(), size_t{kFolders} * kFiles);
        size_t nWrong = 0;
        std::wstring firstWrong;
        for (size_t i = 0; i < pStore->FileCount(); ++i) {
            const uint32_t nFolder = pStore->FileFolder(i);
            const int d = static_cast<int>(nFolder) - 1, f = static_cast<int>(i) % kFiles;
            const std::wstring expected = L"file-" + std::to_wstring(d) + L"-" + std::to_wstring(f) +
                                          (bLatin1 ? L"\xDCE9" : L"");
            if ((pStore->FileName(i) != expected || pStore->FileBytes(i) != static_cast<uint64_t>(d * 1000 + f) ||
                 pStore->FolderName(nFolder) != L"folder-" + std::to_wstring(d)) &&
                nWrong++ == 0)
                firstWrong = pStore->FileName(i) + L" in " + pStore->FolderName(nFolder);
        }
        EXPECT_EQ(nWrong, 0u) << "first: " << testing::PrintToString(firstWrong);
        EXPECT_EQ(pStore->GetFolder(CScanStore::kRoot).nFilesBelow, uint32_t{kFolders} * kFiles);
    }
}
