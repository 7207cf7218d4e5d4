// CKeptFolderFinder: the kept folder of a path, for a caller that goes down
// one level at a time (the folder tree reads the branches of a path from the
// top down). A folder one level below the last one found is looked for among
// that folder's sub-folders, not by following its whole path from the root
// again, which for a path n folders deep costs n lookups a level.
// User-interface thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "scanstore/keptscans.h"

class CKeptFolderFinder {
public:
    // As CKeptScans::Peek.
    const CKeptScan* Peek(const CKeptScans& kept, const std::wstring& path, uint32_t& nFolder);

private:
    // The sub-folder of nParent named name; kNone when it has none, or when
    // it has too many for a search by name here (the store indexes those).
    static uint32_t SmallFolderChild(const CScanStore& store, uint32_t nParent, const std::wstring& name);

    std::weak_ptr<CScanStore> m_pStore; // of the last folder found; never keeps a dropped scan alive
    uint32_t m_nSplices = 0;            // the store's splices then: a splice moves its folders
    std::wstring m_strPath;             // the last path found, with a final backslash
    uint32_t m_nFolder = 0;
};
