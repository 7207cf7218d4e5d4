// CKeptScans: the finished scans kept for browsing, within a memory budget.
// - A scan of a folder that holds kept scans (or is one) replaces them.
// - A scan of a folder inside a kept scan brings that branch up to date.
// - Past the budget, the scans shown least recently go, never the newest.
// - A folder a shell command may have changed is marked: it and every folder
//   above it show figures that may be stale, until that branch is walked again.
// User-interface thread only.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scanstore/scanstore.h"

struct CKeptScan {
    std::shared_ptr<CScanStore> pStore;
    FILETIME ftTaken{};                // when its walk ended
    ULONGLONG nLastShown = 0;          // a counter: higher is more recent
    std::vector<uint32_t> changed;     // folders a shell command touched since
};

class CKeptScans {
public:
    static constexpr size_t kDefaultBudget = size_t{512} << 20;

    explicit CKeptScans(size_t nBudgetBytes = kDefaultBudget) : m_nBudget(nBudgetBytes) {}

    // A finished walk (its store finished) of the store's root folder.
    void Keep(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken);
    // The kept scan holding path and the folder there; it counts as shown now.
    // Null when no kept scan holds it.
    CKeptScan* Find(const std::wstring& path, uint32_t& nFolder);
    // The same lookup for a glance (a folder's size in the tree): not shown.
    const CKeptScan* Peek(const std::wstring& path, uint32_t& nFolder) const;
    // path (and so every folder above it) may have changed on disk.
    void MarkChanged(const std::wstring& path);
    // Whether the folder's figures may be stale: it, or a folder below it,
    // was marked.
    static bool IsChanged(const CKeptScan& kept, uint32_t nFolder);
    void Clear() { m_scans.clear(); }
    size_t Count() const { return m_scans.size(); }
    size_t MemoryBytes() const;
    void SetBudget(size_t nBytes) { m_nBudget = nBytes; }

private:
    void KeepWithinBudget(const CScanStore* pNewest);

    std::vector<CKeptScan> m_scans;
    size_t m_nBudget;
    ULONGLONG m_nClock = 0;
};
