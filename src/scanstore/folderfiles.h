// CFolderFiles: the files of every folder of a store, grouped by folder. A
// walk adds a folder's files between those of its sub-folders, so a folder's
// own files are scattered through the store; views that go through a
// branch folder by folder (the treemap, file types, largest files) group
// them once. Built in two passes over the files (a counting sort): 4 bytes
// a file and 4 a folder, next to the store, never inside it.
#pragma once
#include <cstdint>
#include <vector>

#include "scanstore/scanstore.h"

class CFolderFiles {
public:
    explicit CFolderFiles(const CScanStore& store);

    // The indexes of the files lying directly in a folder, in walk order.
    const uint32_t* Begin(uint32_t nFolder) const { return m_files.data() + m_offsets[nFolder]; }
    const uint32_t* End(uint32_t nFolder) const { return m_files.data() + m_offsets[nFolder + 1]; }

    // Calls fn(nFolder) for the folder and every folder below it, parents
    // before their children; iterative, so a deep branch cannot exhaust the stack.
    template <typename Fn>
    static void ForEachFolderBelow(const CScanStore& store, uint32_t nFolder, Fn fn)
    {
        std::vector<uint32_t> pending{nFolder};
        while (!pending.empty()) {
            const uint32_t n = pending.back();
            pending.pop_back();
            fn(n);
            for (uint32_t c = store.GetFolder(n).nFirstChild; c != CScanStore::kNone;
                 c = store.GetFolder(c).nNextSibling)
                pending.push_back(c);
        }
    }

private:
    std::vector<uint32_t> m_offsets; // by folder, one more: where its files begin in m_files
    std::vector<uint32_t> m_files;
};
