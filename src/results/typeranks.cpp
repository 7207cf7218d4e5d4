#include "results/typeranks.h"

#include <algorithm>

void CScanTypeRanks::Update(const std::shared_ptr<CScanStore>& pStore, const CFolderFiles& files, bool bOnDisk,
                            size_t nRanked)
{
    if (pStore && m_pStore.lock() == pStore && m_nSplices == pStore->Splices() && m_bOnDisk == bOnDisk &&
        m_nRanked == nRanked && m_pRanks)
        return;
    Reset();
    if (!pStore || pStore->FolderCount() == 0)
        return;
    m_pStore = pStore;
    m_nSplices = pStore->Splices();
    m_bOnDisk = bOnDisk;
    m_nRanked = nRanked;
    m_whole = CountFileTypes(*pStore, files, CScanStore::kRoot, bOnDisk, nRanked);
    m_pRanks = std::make_shared<const std::vector<uint8_t>>(std::move(m_whole.rankOfFile));
    m_whole.rankOfFile.clear();
    for (size_t r = 0; r < m_whole.types.size() && r < nRanked; ++r)
        m_ranked.push_back(m_whole.types[r].strExtension);
}

void CScanTypeRanks::Reset()
{
    m_pStore.reset();
    m_pRanks.reset();
    m_ranked.clear();
    m_whole = CFileTypes();
}

size_t CScanTypeRanks::RankOf(const std::wstring& extension) const
{
    const auto it = std::find(m_ranked.begin(), m_ranked.end(), extension);
    return it != m_ranked.end() ? static_cast<size_t>(it - m_ranked.begin()) : m_nRanked;
}
