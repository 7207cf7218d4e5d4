// The treemap tests' fixture: a store built in code, folder by folder and
// file by file, and what the tests read back from a map.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"
#include "treemap/treemap.h"

namespace treemaptest {

class CTestTree {
public:
    CTestTree();

    uint32_t Root() const { return CScanStore::kRoot; }
    uint32_t Folder(uint32_t nParent);
    // A file and its index; the size on disk is the logical size unless given.
    uint32_t File(uint32_t nFolder, uint64_t nBytes);
    uint32_t File(uint32_t nFolder, uint64_t nBytes, uint64_t nAlloc);
    // Ends every folder (children before parents) and groups the files; the
    // tree takes nothing more afterwards.
    void Finish();

    const CScanStore& Store() const { return m_store; }
    const CFolderFiles& Files() const { return *m_pFiles; }
    // Builds map on nFolder in width x height pixels, every file in palette[0].
    void Build(CTreemap& map, uint32_t nFolder, int width, int height, bool bOnDisk = false) const;

private:
    CScanStore m_store{L"C:\\treemap"};
    std::vector<uint32_t> m_folders; // in the order they were made
    std::unique_ptr<CFolderFiles> m_pFiles;
};

// The sum of a pixel's three channels (0x00RRGGBB).
int Brightness(uint32_t pixel);
uint32_t PixelAt(const CTreemap& map, int x, int y);
bool Contains(const RECT& rc, int x, int y);
// rc lies inside outer (an empty rc anywhere on or inside its edges).
bool Inside(const RECT& rc, const RECT& outer);
long Area(const RECT& rc);

} // namespace treemaptest
