// The rows a walk of a folder reports, made from a store instead: each
// sub-folder in the order the walk met it, the separator, the files lying
// directly in the folder ("Selected folder") and the total.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scanstore/scanstore.h"

struct CStoreRow {
    enum EKind { kSubFolder, kSeparator, kSelected, kTotal };
    std::wstring strName; // the sub-folder's name; empty for the other kinds
    EKind nKind = kSubFolder;
    uint32_t nSubDirs = 0;
    uint32_t nFiles = 0;
    uint64_t nBytes = 0;
    uint64_t nAlloc = 0;
};

std::vector<CStoreRow> StoreRows(const CScanStore& store, uint32_t nFolder);

// A sub-folder as the folder tree shows it: its name, and whether it has
// sub-folders of its own where the store can tell.
struct CStoreSubFolder {
    enum EHasSubFolders { kNo, kYes, kUnknown };
    std::wstring strName;
    // kUnknown for a link, a folder that could not be read and one whose
    // own sub-folders were not all walked: the disk must answer for those.
    EHasSubFolders nHasSubFolders = kUnknown;
};

// The folder's sub-folders in the order the walk met them; false when the
// store's list may not be all the disk held at the time (the folder is a
// link, could not be read, or had sub-folders left out of the walk).
bool StoreSubFolders(const CScanStore& store, uint32_t nFolder, std::vector<CStoreSubFolder>& subFolders);
