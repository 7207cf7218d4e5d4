// The largest files below a folder of a store.
#pragma once
#include <cstdint>
#include <vector>

#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"

struct CLargeFile {
    uint32_t nFile = 0;
    uint64_t nBytes = 0; // on disk when asked for
};

// At most nMax files below nFolder, the largest first (equal sizes in the
// order of the files' indexes); sizes on disk when bOnDisk. Costs the files
// below times log nMax.
std::vector<CLargeFile> LargestFiles(const CScanStore& store, const CFolderFiles& files, uint32_t nFolder,
                                     bool bOnDisk, size_t nMax);
