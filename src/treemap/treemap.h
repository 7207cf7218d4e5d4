// CTreemap: the cushion treemap of one folder of a scan store, computed into
// a pixel buffer for a view to blit, and which file lies under a pixel. Pure
// computation: no window and no drawing call.
//
// Every file of a size above zero below the folder gets a tile, its area in
// proportion to its size; a folder's tile holds its sub-folders' tiles and
// its own files' tiles, laid out squarified (treemap/squarify.h) and shaded
// as cushions (treemap/cushion.h). Layout and rendering go through the tree
// with a stack of their own, so neither a branch 10,000 folders deep nor a
// folder of 100,000 files can exhaust the thread's stack.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"
#include "treemap/branchsizes.h"
#include "treemap/cushion.h"
#include "treemap/pixelbox.h"
#include "treemap/squarify.h"

class CTreemap {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    // Widths and heights above this are cut to it (pixel boxes keep 16 bits a side).
    static constexpr int kMaxSide = 16384;
    // The colour of pixels no tile covers (a folder of size zero shows nothing), 0x00RRGGBB.
    static constexpr uint32_t kBackground = 0x00000000;
    // The colour of a file whose palette index is past the palette's end.
    static constexpr COLORREF kUnknownColour = RGB(160, 160, 160);

    // Lays out every file with a size above zero below nFolder (sizes on disk
    // when bOnDisk), nested by folder, and renders them as cushions into width
    // x height pixels. colourOfFile[i] is an index into palette for file i (an
    // array of store.FileCount() entries, or null for palette[0] everywhere);
    // palette holds COLORREF values. The map keeps nothing of the store: it
    // answers on its own until the next Build.
    void Build(const CScanStore& store, const CFolderFiles& files, uint32_t nFolder, int width, int height,
               bool bOnDisk, const uint8_t* colourOfFile, const COLORREF* palette, size_t nPalette);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Top-down 32-bit pixels, Width() * Height(), each 0x00RRGGBB: what a
    // 32-bpp top-down DIB section holds.
    const uint32_t* Pixels() const { return m_pixels.data(); }

    // The file whose tile covers pixel (x, y) (its centre lies inside the
    // tile); kNone outside every tile or outside the area. One array read.
    uint32_t FileAt(int x, int y) const;
    // The pixel rectangle of a file's or a folder's tile (the folder shown
    // covers the whole area); false when it has none (size zero, not below
    // the folder shown). A tile too small to hold a pixel centre gives true
    // and an empty rectangle where it lies; below a folder whose tile holds
    // no pixel centre, every tile gets that folder's empty rectangle.
    bool FileRect(uint32_t nFile, RECT& rc) const;
    bool FolderRect(uint32_t nFolder, RECT& rc) const;
    // The folder directly below the folder shown that holds the file (to
    // select its row), or kNone when the file lies directly in the folder
    // shown or is not below it.
    uint32_t TopFolderOf(uint32_t nFile) const;

    // The folder the map shows; kNone before the first Build.
    uint32_t ShownFolder() const { return m_nShown; }
    // Bytes the map keeps between builds: pixels, the file under each pixel,
    // a box for each file and folder of the store and each file's top
    // folder, and the lists the next Build reuses.
    size_t MemoryBytes() const;

private:
    // A folder whose tile is known and whose contents wait to be laid out.
    struct CPending {
        CTileEdges tile;
        CCushion cushion; // the ridges of every folder above it, not its own
        double height;    // its own ridge's
        uint32_t nFolder;
    };
    // A file or a sub-folder of the folder being laid out.
    struct CItem {
        uint64_t nSize;
        uint32_t nIndex;
        bool bFolder;
    };

    // Lays out the contents of one folder: its files are shaded, its
    // sub-folders join m_pending.
    void LayOut(const CPending& folder, const CScanStore& store, const CFolderFiles& files, bool bOnDisk,
                const uint8_t* colourOfFile, const COLORREF* palette, size_t nPalette);
    // Gives every tile below a folder that holds no pixel centre the
    // folder's own (empty) box.
    void PlaceHidden(uint32_t nFolder, const CPixelBox& box, const CScanStore& store, const CFolderFiles& files,
                     bool bOnDisk);
    static bool ToRect(const std::vector<CPixelBox>& boxes, uint32_t n, RECT& rc);

    int m_width = 0;
    int m_height = 0;
    uint32_t m_nShown = kNone;
    std::vector<uint32_t> m_pixels;
    std::vector<uint32_t> m_owners;         // by pixel: the file whose tile holds its centre
    std::vector<CPixelBox> m_fileBoxes;     // by file of the store
    std::vector<CPixelBox> m_folderBoxes;   // by folder of the store
    std::vector<uint32_t> m_topFolders;     // by file of the store

    // Kept from one Build to the next so that a rebuild (a resize) writes
    // into memory it already has (see CBranchSizes).
    CBranchSizes m_branch;
    CCushionShader m_shader;
    std::vector<CPending> m_pending;
    std::vector<CItem> m_items;
    std::vector<uint64_t> m_sizes;
    std::vector<CTileEdges> m_tiles;
    std::vector<uint32_t> m_hidden;
};
