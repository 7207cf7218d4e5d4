#include "scanjson/filecount.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Counts [nBegin, nEnd) of the file.
CJsonCounter CountPart(const ReadAtFn& readAt, uint64_t nBegin, uint64_t nEnd, const std::atomic<bool>* pCancel)
{
    CJsonCounter counts;
    std::vector<char> block(256 << 10); // two at once, while the store is not made yet: kept small
    for (uint64_t nAt = nBegin; nAt < nEnd;) {
        if (pCancel && pCancel->load(std::memory_order_relaxed))
            break; // the read stops at once too
        const size_t nGot =
            readAt(nAt, block.data(), static_cast<size_t>(std::min<uint64_t>(block.size(), nEnd - nAt)));
        if (nGot == 0)
            break;
        counts.Feed(block.data(), nGot);
        nAt += nGot;
    }
    return counts;
}

} // namespace

CJsonCounter CountScanFile(const ReadAtFn& readAt, uint64_t nTotal, const std::atomic<bool>* pCancel)
{
    if (nTotal < kSplitCountFrom)
        return CountPart(readAt, 0, nTotal, pCancel);
    // A line that begins with an entry, near the middle.
    std::vector<char> probe(64 << 10);
    const uint64_t nMiddle = nTotal / 2;
    const size_t nGot = readAt(nMiddle, probe.data(), probe.size());
    const size_t nSplit = SplitPoint(probe.data(), nGot, 0);
    if (nSplit == static_cast<size_t>(-1))
        return CountPart(readAt, 0, nTotal, pCancel); // no such line: one pass
    const uint64_t nAt = nMiddle + nSplit;
    CJsonCounter later;
    std::thread second([&] { later = CountPart(readAt, nAt, nTotal, pCancel); });
    struct CJoin {
        std::thread& thread;
        ~CJoin()
        {
            if (thread.joinable())
                thread.join(); // also when the first part throws
        }
    } join{second};
    CJsonCounter counts = CountPart(readAt, 0, nAt, pCancel);
    second.join();
    counts.Add(later);
    return counts;
}
