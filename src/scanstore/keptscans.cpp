#include "scanstore/keptscans.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsSameOrAbove(const CScanStore& store, uint32_t nAbove, uint32_t nFolder)
{
    for (uint32_t n = nFolder; n != CScanStore::kNone; n = store.GetFolder(n).nParent)
        if (n == nAbove)
            return true;
    return false;
}

// The part of path below root ("docs\\x"), without a final backslash;
// false when path is not root or below it.
bool PathBelow(const std::wstring& path, const std::wstring& root, std::wstring& rest)
{
    if (path.compare(0, root.size(), root) != 0)
        return false;
    if (path.size() > root.size() && path[root.size()] != L'\\')
        return false;
    rest = path.substr(std::min(path.size(), root.size() + 1));
    while (!rest.empty() && rest.back() == L'\\')
        rest.pop_back();
    return true;
}

} // namespace

bool IsOpenedScanPath(const std::wstring& path)
{
    return path.compare(0, std::size(kOpenedScanPrefix) - 1, kOpenedScanPrefix) == 0;
}

std::wstring CKeptScans::KeepOpened(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken, CScanOrigin origin)
{
    if (!pStore || !pStore->IsFinished() || pStore->FolderCount() == 0)
        return std::wstring();
    pStore->SetRootPath(kOpenedScanPrefix + std::to_wstring(++m_nOpened));
    CKeptScan kept;
    kept.pStore = std::move(pStore);
    kept.ftTaken = ftTaken;
    kept.nLastShown = ++m_nClock;
    kept.pOrigin = std::make_shared<const CScanOrigin>(std::move(origin));
    m_scans.push_back(std::move(kept));
    const std::wstring root = m_scans.back().pStore->RootPath();
    KeepWithinBudget(m_scans.back().pStore.get());
    return root;
}

const CKeptScan* CKeptScans::FindOpened(const std::wstring& path, std::wstring& rest) const
{
    if (!IsOpenedScanPath(path))
        return nullptr;
    for (const CKeptScan& kept : m_scans)
        if (kept.pOrigin && PathBelow(path, kept.pStore->RootPath(), rest))
            return &kept;
    return nullptr;
}

const CKeptScan* CKeptScans::FindOpened(const std::wstring& path) const
{
    std::wstring rest;
    return FindOpened(path, rest);
}

std::wstring CKeptScans::DisplayPath(const std::wstring& path) const
{
    std::wstring rest;
    const CKeptScan* pKept = FindOpened(path, rest);
    if (!pKept)
        return path;
    const CScanOrigin& origin = *pKept->pOrigin;
    if (rest.empty())
        return origin.strRoot;
    std::replace(rest.begin(), rest.end(), L'\\', origin.cSeparator);
    if (!origin.strRoot.empty() && origin.strRoot.back() == origin.cSeparator)
        return origin.strRoot + rest;
    return origin.strRoot + origin.cSeparator + rest;
}

std::wstring CKeptScans::PathFromDisplay(const std::wstring& text) const
{
    // Two files may hold the path ("/" of one server and "/home" of
    // another, or two servers' "/home"): one that has the folder wins over
    // one that has not, then the one shown last.
    std::wstring best;
    bool bBestHas = false;
    ULONGLONG nBestShown = 0;
    for (const CKeptScan& kept : m_scans) {
        // A Windows path typed means this computer's disk, even where a scan
        // file of the same folder is open.
        if (!kept.pOrigin || kept.pOrigin->cSeparator != L'/')
            continue;
        const CScanOrigin& origin = *kept.pOrigin;
        std::wstring root = origin.strRoot;
        while (root.size() > 1 && root.back() == L'/')
            root.pop_back();
        if (text.compare(0, root.size(), root) != 0)
            continue;
        std::wstring rest = text.substr(root.size());
        if (!rest.empty() && rest.front() != L'/' && root.back() != L'/')
            continue; // "/homework" is not below "/home"
        while (!rest.empty() && rest.front() == L'/')
            rest.erase(rest.begin());
        while (!rest.empty() && rest.back() == L'/')
            rest.pop_back();
        std::replace(rest.begin(), rest.end(), L'/', L'\\');
        std::wstring path = kept.pStore->RootPath();
        if (!rest.empty())
            path += L'\\' + rest;
        const bool bHas = kept.pStore->FindFolder(path) != CScanStore::kNone;
        if (best.empty() || (bHas && !bBestHas) || (bHas == bBestHas && kept.nLastShown > nBestShown)) {
            best = std::move(path);
            bBestHas = bHas;
            nBestShown = kept.nLastShown;
        }
    }
    return best;
}

void CKeptScans::Keep(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken)
{
    if (!pStore || !pStore->IsFinished() || pStore->FolderCount() == 0)
        return;
    const std::wstring& root = pStore->RootPath();
    // Inside a kept scan: that scan's branch is walked again.
    for (CKeptScan& kept : m_scans) {
        if (kept.pOrigin)
            continue; // a file's scan is never walked here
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
                                     return !kept.pOrigin &&
                                            pStore->FindFolder(kept.pStore->RootPath()) != CScanStore::kNone;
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
        // A link or a folder that could not be read holds nothing to show; a
        // walk of it shows what there is now. A scan file's is shown as the
        // file has it: there is nothing else to show.
        if (!kept.pOrigin && (kept.pStore->GetFolder(nFolder).nFlags & (CScanStore::kLink | CScanStore::kUnreadable)))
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

void CKeptScans::Clear()
{
    m_scans.erase(std::remove_if(m_scans.begin(), m_scans.end(), [](const CKeptScan& kept) { return !kept.pOrigin; }),
                  m_scans.end());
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
            if (it->pStore.get() != pNewest && !it->pOrigin &&
                (oldest == m_scans.end() || it->nLastShown < oldest->nLastShown))
                oldest = it;
        if (oldest == m_scans.end())
            return;
        m_scans.erase(oldest);
    }
}
