// The running figures of a scan, which the walker publishes as it goes and the
// frame reads on its status timer: folders, files and bytes counted so far.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>

// Shared by the worker (writer) and the user-interface thread (reader), and
// kept alive by both, since the worker's job ends before the last reading.
// Relaxed atomics: each figure is whole by itself, and the three need not be
// of one instant for a progress text.
struct CScanProgress {
    std::atomic<uint32_t> nFolders{0};
    std::atomic<uint32_t> nFiles{0};
    std::atomic<uint64_t> nBytes{0};
    std::atomic<uint64_t> nAllocBytes{0};
};
