// The kinds of files below a folder of a store, by extension: how many files
// and bytes each holds, the largest first. The treemap colours its tiles by
// the same ranking.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"

struct CFileType {
    std::wstring strExtension; // after the last period, letters A-Z in lower case; empty: none
    uint64_t nFiles = 0;
    uint64_t nBytes = 0;
};

struct CFileTypes {
    std::vector<CFileType> types; // by bytes, the largest first; equal ones by extension
    uint64_t nFiles = 0;
    uint64_t nBytes = 0;
    // For every file of the store, the rank of its type when it is among the
    // nRanked largest, else nRanked (every other type); files outside the
    // folder keep nRanked. Empty when nRanked is 0.
    std::vector<uint8_t> rankOfFile;
};

// The extension a file name counts under: the text after its last period
// ("archive.tar.gz" gives "gz", ".profile" gives "profile"), A-Z folded to
// lower case; empty when the name has no period or ends with one.
std::wstring ExtensionOf(const std::wstring& name);

// Counts the files below nFolder (sizes on disk when bOnDisk); nRanked is at
// most 255.
CFileTypes CountFileTypes(const CScanStore& store, const CFolderFiles& files, uint32_t nFolder, bool bOnDisk,
                          size_t nRanked);
