#include "treemap/branchsizes.h"

void CBranchSizes::Measure(const CScanStore& store, const CFolderFiles& files, uint32_t nFolder, bool bOnDisk,
                           std::vector<uint32_t>& topFolders)
{
    topFolders.assign(store.FileCount(), CScanStore::kNone);
    // Only the branch's entries are written (and read): no need to clear the rest.
    m_folderSizes.resize(store.FolderCount());
    m_visits.clear();
    if (nFolder >= store.FolderCount())
        return;

    m_visits.push_back({nFolder, CScanStore::kNone, CScanStore::kNone});
    for (size_t i = 0; i < m_visits.size(); ++i) {
        const CVisit visit = m_visits[i];
        m_folderSizes[visit.nFolder] = 0;
        for (uint32_t c = store.GetFolder(visit.nFolder).nFirstChild; c != CScanStore::kNone;
             c = store.GetFolder(c).nNextSibling)
            m_visits.push_back({c, static_cast<uint32_t>(i), i == 0 ? c : visit.nTop});
    }

    // Children come after their parents in the list: going through it
    // backwards adds each folder into its parent once it is complete.
    for (size_t i = m_visits.size(); i-- > 0;) {
        const CVisit& visit = m_visits[i];
        uint64_t nSize = m_folderSizes[visit.nFolder];
        for (const uint32_t* p = files.Begin(visit.nFolder); p != files.End(visit.nFolder); ++p) {
            nSize += FileSize(store, *p, bOnDisk);
            topFolders[*p] = visit.nTop;
        }
        m_folderSizes[visit.nFolder] = nSize;
        if (visit.nParent != CScanStore::kNone)
            m_folderSizes[m_visits[visit.nParent].nFolder] += nSize;
    }
}

size_t CBranchSizes::MemoryBytes() const
{
    return m_folderSizes.capacity() * sizeof(uint64_t) + m_visits.capacity() * sizeof(CVisit);
}
