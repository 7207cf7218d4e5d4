#include "scanstore/keptscans.h"

#include <algorithm>

namespace {

bool IsSameOrAbove(const CScanStore& store, uint32_t nAbove, uint32_t nFolder)
{
    for (uint32_t n = nFolder; n != CScanStore::kNone; n = store.GetFolder(n).nParent)
        if (n == nAbove)
            return true;
    return false;
}

} // namespace

void CKeptScans::Keep(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken)
{
    if (!pStore || !pStore->IsFinished() || pStore->FolderCount() == 0)
        return;
    const std::wstring& root = pStore->RootPath();
    // Inside a kept scan: that scan's branch is walked again.
    for (CKeptScan& kept : m_scans) {
        const uint32_t nFolder = kept.pStore->FindFolder(root);
        if (nFolder == CScanStore::kNone || nFolder == CScanStore::kRoot)
            continue;
        kept.pStore->ReplaceBranch(nFolder, *pStore);
        const CScanStore& store = *kept.pStore;
        kept.changed.erase(std::remove_if(kept.changed.begin(), kept.changed.end(),
                                          [&](uint32_t n) { return IsSameOrAbove(store, nFolder, n); }),
                           kept.changed.end());
        kept.nLastShown = ++m_nClock;
        KeepWithinBudget(kept.pStore.get());
        return;
    }
    // The same folder, or one inside the new scan: replaced.
    m_scans.erase(std::remove_if(m_scans.begin(), m_scans.end(),
                                 [&](const CKeptScan& kept) {
                                     return pStore->FindFolder(kept.pStore->RootPath()) != CScanStore::kNone;
                                 }),
                  m_scans.end());
    CKeptScan kept;
    kept.pStore = std::move(pStore);
    kept.ftTaken = ftTaken;
    kept.nLastShown = ++m_nClock;
    m_scans.push_back(std::move(kept));
    KeepWithinBudget(m_scans.back().pStore.get());
}

CKeptScan* CKeptScans::Find(const std::wstring& path, uint32_t& nFolder)
{
    for (CKeptScan& kept : m_scans) {
        nFolder = kept.pStore->FindFolder(path);
        if (nFolder == CScanStore::kNone)
            continue;
        // A link or a folder that could not be read holds nothing to show.
        if (kept.pStore->GetFolder(nFolder).nFlags & (CScanStore::kLink | CScanStore::kUnreadable))
            return nullptr;
        kept.nLastShown = ++m_nClock;
        return &kept;
    }
    nFolder = CScanStore::kNone;
    return nullptr;
}

const CKeptScan* CKeptScans::Peek(const std::wstring& path, uint32_t& nFolder) const
{
    for (const CKeptScan& kept : m_scans) {
        nFolder = kept.pStore->FindFolder(path);
        if (nFolder != CScanStore::kNone)
            return &kept;
    }
    nFolder = CScanStore::kNone;
    return nullptr;
}

void CKeptScans::MarkChanged(const std::wstring& path)
{
    for (CKeptScan& kept : m_scans) {
        // The deepest kept folder on the way to path: a new or deleted folder
        // is not in the store, its parent is.
        std::wstring probe = path;
        uint32_t nFolder = kept.pStore->FindFolder(probe);
        while (nFolder == CScanStore::kNone) {
            const size_t nSlash = probe.find_last_of(L'\\');
            if (nSlash == std::wstring::npos || nSlash < 2)
                break;
            probe.resize(nSlash);
            nFolder = kept.pStore->FindFolder(probe);
        }
        if (nFolder != CScanStore::kNone)
            kept.changed.push_back(nFolder);
    }
}

bool CKeptScans::IsChanged(const CKeptScan& kept, uint32_t nFolder)
{
    return std::any_of(kept.changed.begin(), kept.changed.end(),
                       [&](uint32_t n) { return IsSameOrAbove(*kept.pStore, nFolder, n); });
}

size_t CKeptScans::MemoryBytes() const
{
    size_t n = 0;
    for (const CKeptScan& kept : m_scans)
        n += kept.pStore->MemoryBytes();
    return n;
}

void CKeptScans::KeepWithinBudget(const CScanStore* pNewest)
{
    while (m_scans.size() > 1 && MemoryBytes() > m_nBudget) {
        auto oldest = m_scans.end();
        for (auto it = m_scans.begin(); it != m_scans.end(); ++it)
            if (it->pStore.get() != pNewest && (oldest == m_scans.end() || it->nLastShown < oldest->nLastShown))
                oldest = it;
        if (oldest == m_scans.end())
            return;
        m_scans.erase(oldest);
    }
}
