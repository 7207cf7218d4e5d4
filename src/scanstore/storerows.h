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
