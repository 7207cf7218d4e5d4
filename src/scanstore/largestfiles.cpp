#include "scanstore/largestfiles.h"

#include <algorithm>

namespace {

// Larger first; of equal sizes, the file added first.
bool Before(const CLargeFile& a, const CLargeFile& b)
{
    return a.nBytes != b.nBytes ? a.nBytes > b.nBytes : a.nFile < b.nFile;
}

} // namespace

std::vector<CLargeFile> LargestFiles(const CScanStore& store, const CFolderFiles& files, uint32_t nFolder,
                                     bool bOnDisk, size_t nMax)
{
    // A heap of the best so far whose top is the one to drop first.
    std::vector<CLargeFile> heap;
    if (nMax == 0)
        return heap;
    heap.reserve(nMax);
    CFolderFiles::ForEachFolderBelow(store, nFolder, [&](uint32_t n) {
        for (const uint32_t* p = files.Begin(n); p != files.End(n); ++p) {
            const CLargeFile file{*p, bOnDisk ? store.FileAlloc(*p) : store.FileBytes(*p)};
            if (heap.size() < nMax) {
                heap.push_back(file);
                std::push_heap(heap.begin(), heap.end(), Before);
            } else if (Before(file, heap.front())) {
                std::pop_heap(heap.begin(), heap.end(), Before);
                heap.back() = file;
                std::push_heap(heap.begin(), heap.end(), Before);
            }
        }
    });
    std::sort(heap.begin(), heap.end(), Before);
    return heap;
}
