// The sizes of the folders of a branch of a store, summed from their files.
// The layout needs every folder to be exactly the sum of what it holds; the
// store's own totals are what the walk counted, and a walk aborted inside a
// folder never added that folder to its parent's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"

inline uint64_t FileSize(const CScanStore& store, uint32_t nFile, bool bOnDisk)
{
    return bOnDisk ? store.FileAlloc(nFile) : store.FileBytes(nFile);
}

// Keeps its lists from one measure to the next: a map rebuilt at each resize
// of its window then writes into memory it already has instead of fresh pages
// (which cost more than the sums themselves for a million files).
class CBranchSizes {
public:
    // Measures the branch below nFolder (sizes on disk when bOnDisk), going
    // through it with a list of its own, not by recursion. topFolders gets,
    // for every file of the store, the folder directly below nFolder that
    // holds it; CScanStore::kNone for files directly in nFolder and outside
    // the branch.
    void Measure(const CScanStore& store, const CFolderFiles& files, uint32_t nFolder, bool bOnDisk,
                 std::vector<uint32_t>& topFolders);

    // The bytes below a folder of the branch (only those: others are stale).
    uint64_t SizeOf(uint32_t nFolder) const { return m_folderSizes[nFolder]; }
    size_t MemoryBytes() const;

private:
    struct CVisit {
        uint32_t nFolder;
        uint32_t nParent; // its parent's place in m_visits; kNone for the top
        uint32_t nTop;    // the folder directly below the top that holds it
    };

    std::vector<uint64_t> m_folderSizes; // by folder of the store
    std::vector<CVisit> m_visits;        // the branch, parents before their children
};
