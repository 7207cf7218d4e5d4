#include "treemap/treemap.h"

#include <algorithm>

namespace {

// The ridge of the folder shown, and how much lower each level below makes
// its own (the paper's f): deeper tiles are flatter bumps on their parents.
constexpr double kTopHeight = 0.5;
constexpr double kFalloff = 0.75;
// Past this a ridge changes no pixel: a branch thousands of levels deep would
// otherwise compute with subnormal numbers.
constexpr double kFlattest = 1e-12;

} // namespace

void CTreemap::Build(const CScanStore& store, const CFolderFiles& files, uint32_t nFolder, int width, int height,
                     bool bOnDisk, const uint8_t* colourOfFile, const COLORREF* palette, size_t nPalette)
{
    m_width = std::clamp(width, 0, kMaxSide);
    m_height = std::clamp(height, 0, kMaxSide);
    m_nShown = nFolder < store.FolderCount() ? nFolder : kNone;
    const size_t nPixels = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_pixels.assign(nPixels, kBackground);
    m_owners.assign(nPixels, kNone);
    m_fileBoxes.assign(store.FileCount(), kNoPixelBox);
    m_folderBoxes.assign(store.FolderCount(), kNoPixelBox);
    m_branch.Measure(store, files, nFolder, bOnDisk, m_topFolders);
    if (m_nShown == kNone || m_branch.SizeOf(nFolder) == 0)
        return;

    m_pending.assign(1, CPending{CTileEdges{0, 0, static_cast<double>(m_width), static_cast<double>(m_height)},
                                 CCushion{}, kTopHeight, nFolder});
    while (!m_pending.empty()) {
        const CPending folder = m_pending.back();
        m_pending.pop_back();
        const CPixelBox box = PixelBoxOf(folder.tile, m_width, m_height);
        m_folderBoxes[folder.nFolder] = box;
        // No pixel centre inside: nothing below can own one either. Most
        // folders of a million-file map are such, and sorting their contents
        // would be most of the work; all they need is a place.
        if (box.IsEmpty())
            PlaceHidden(folder.nFolder, box, store, files, bOnDisk);
        else
            LayOut(folder, store, files, bOnDisk, colourOfFile, palette, nPalette);
    }
}

void CTreemap::LayOut(const CPending& folder, const CScanStore& store, const CFolderFiles& files, bool bOnDisk,
                      const uint8_t* colourOfFile, const COLORREF* palette, size_t nPalette)
{
    m_items.clear();
    for (uint32_t c = store.GetFolder(folder.nFolder).nFirstChild; c != CScanStore::kNone;
         c = store.GetFolder(c).nNextSibling)
        if (m_branch.SizeOf(c) > 0)
            m_items.push_back({m_branch.SizeOf(c), c, true});
    for (const uint32_t* p = files.Begin(folder.nFolder); p != files.End(folder.nFolder); ++p) {
        const uint64_t nSize = FileSize(store, *p, bOnDisk);
        if (nSize > 0)
            m_items.push_back({nSize, *p, false});
    }
    // The larger first; among equals, folders first, then by index: the same
    // store always gives the same picture.
    std::sort(m_items.begin(), m_items.end(), [](const CItem& a, const CItem& b) {
        if (a.nSize != b.nSize)
            return a.nSize > b.nSize;
        if (a.bFolder != b.bFolder)
            return a.bFolder;
        return a.nIndex < b.nIndex;
    });
    m_sizes.resize(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i)
        m_sizes[i] = m_items[i].nSize;
    m_tiles.resize(m_items.size());
    SquarifyEdges(m_sizes.data(), m_sizes.size(), folder.tile, m_tiles.data());

    CCushion cushion = folder.cushion;
    cushion.AddRidge(folder.tile, folder.height);
    const double childHeight = folder.height * kFalloff > kFlattest ? folder.height * kFalloff : 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const CItem& item = m_items[i];
        if (item.bFolder) {
            m_pending.push_back({m_tiles[i], cushion, childHeight, item.nIndex});
            continue;
        }
        const CPixelBox box = PixelBoxOf(m_tiles[i], m_width, m_height);
        m_fileBoxes[item.nIndex] = box;
        if (box.IsEmpty())
            continue;
        CCushion fileCushion = cushion;
        fileCushion.AddRidge(m_tiles[i], childHeight);
        const size_t nColour = colourOfFile ? colourOfFile[item.nIndex] : 0;
        const COLORREF colour = palette && nColour < nPalette ? palette[nColour] : kUnknownColour;
        m_shader.Shade(fileCushion, box, colour, m_pixels.data(), m_width);
        for (int y = box.top; y < box.bottom; ++y)
            std::fill_n(m_owners.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width) + box.left,
                        box.right - box.left, item.nIndex);
    }
}

void CTreemap::PlaceHidden(uint32_t nFolder, const CPixelBox& box, const CScanStore& store,
                           const CFolderFiles& files, bool bOnDisk)
{
    m_hidden.assign(1, nFolder);
    while (!m_hidden.empty()) {
        const uint32_t n = m_hidden.back();
        m_hidden.pop_back();
        m_folderBoxes[n] = box;
        for (uint32_t c = store.GetFolder(n).nFirstChild; c != CScanStore::kNone; c = store.GetFolder(c).nNextSibling)
            if (m_branch.SizeOf(c) > 0)
                m_hidden.push_back(c);
        for (const uint32_t* p = files.Begin(n); p != files.End(n); ++p)
            if (FileSize(store, *p, bOnDisk) > 0)
                m_fileBoxes[*p] = box;
    }
}

uint32_t CTreemap::FileAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return kNone;
    return m_owners[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

bool CTreemap::ToRect(const std::vector<CPixelBox>& boxes, uint32_t n, RECT& rc)
{
    if (n >= boxes.size() || boxes[n].IsNone())
        return false;
    const CPixelBox& box = boxes[n];
    rc = RECT{box.left, box.top, box.right, box.bottom};
    return true;
}

bool CTreemap::FileRect(uint32_t nFile, RECT& rc) const
{
    return ToRect(m_fileBoxes, nFile, rc);
}

bool CTreemap::FolderRect(uint32_t nFolder, RECT& rc) const
{
    return ToRect(m_folderBoxes, nFolder, rc);
}

uint32_t CTreemap::TopFolderOf(uint32_t nFile) const
{
    return nFile < m_topFolders.size() ? m_topFolders[nFile] : kNone;
}

size_t CTreemap::MemoryBytes() const
{
    return (m_pixels.capacity() + m_owners.capacity() + m_topFolders.capacity() + m_hidden.capacity()) *
               sizeof(uint32_t) +
           (m_fileBoxes.capacity() + m_folderBoxes.capacity()) * sizeof(CPixelBox) + m_branch.MemoryBytes() +
           m_pending.capacity() * sizeof(CPending) + m_items.capacity() * sizeof(CItem) +
           m_sizes.capacity() * sizeof(uint64_t) + m_tiles.capacity() * sizeof(CTileEdges);
}
