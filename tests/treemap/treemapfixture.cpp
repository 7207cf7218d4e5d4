#include "treemapfixture.h"

namespace treemaptest {

namespace {
const COLORREF kGrey = RGB(128, 128, 128);
}

CTestTree::CTestTree()
{
    m_folders.push_back(m_store.AddFolder(CScanStore::kNone, L"", 0));
}

uint32_t CTestTree::Folder(uint32_t nParent)
{
    m_folders.push_back(m_store.AddFolder(nParent, L"d", 1));
    return m_folders.back();
}

uint32_t CTestTree::File(uint32_t nFolder, uint64_t nBytes)
{
    return File(nFolder, nBytes, nBytes);
}

uint32_t CTestTree::File(uint32_t nFolder, uint64_t nBytes, uint64_t nAlloc)
{
    const auto nIndex = static_cast<uint32_t>(m_store.FileCount());
    m_store.AddFile(nFolder, L"f", 1, nBytes, nAlloc);
    return nIndex;
}

void CTestTree::Finish()
{
    // A folder is always made after its parent: backwards, children end first.
    for (size_t i = m_folders.size(); i-- > 0;)
        m_store.EndFolder(m_folders[i]);
    m_store.Finish();
    m_pFiles = std::make_unique<CFolderFiles>(m_store);
}

void CTestTree::Build(CTreemap& map, uint32_t nFolder, int width, int height, bool bOnDisk) const
{
    map.Build(m_store, *m_pFiles, nFolder, width, height, bOnDisk, nullptr, &kGrey, 1);
}

int Brightness(uint32_t pixel)
{
    return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
}

uint32_t PixelAt(const CTreemap& map, int x, int y)
{
    return map.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(map.Width()) + static_cast<size_t>(x)];
}

bool Contains(const RECT& rc, int x, int y)
{
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

bool Inside(const RECT& rc, const RECT& outer)
{
    return rc.left >= outer.left && rc.top >= outer.top && rc.right <= outer.right && rc.bottom <= outer.bottom;
}

long Area(const RECT& rc)
{
    return rc.right > rc.left && rc.bottom > rc.top ? (rc.right - rc.left) * (rc.bottom - rc.top) : 0;
}

} // namespace treemaptest
