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

// Where an opened scan file came from. Such a scan is not of this machine:
// it lives in the program under a path of its own, "\\:scan\N" (no server
// can be named so), which every folder path inside it starts with, while the
// user sees the paths the file names ("/home/docs").
struct CScanOrigin {
    std::wstring strFile;    // the scan file as it was opened
    std::wstring strRoot;    // the root's path in the file: "/home", "C:\Data"
    wchar_t cSeparator = L'/'; // how paths below that root are joined for the user
    std::wstring strCaption; // the tree's root item: "/home (ncdu 1.18, 2026-12-16 14:02)"
};

// The prefix of every path inside an opened scan.
constexpr wchar_t kOpenedScanPrefix[] = L"\\\\:scan\\";
// TRUE for a path inside an opened scan file: there is nothing on disk to
// walk, open or ask the shell about.
bool IsOpenedScanPath(const std::wstring& path);

struct CKeptScan {
    std::shared_ptr<CScanStore> pStore;
    FILETIME ftTaken{};                // when its walk ended
    ULONGLONG nLastShown = 0;          // a counter: higher is more recent
    std::vector<uint32_t> changed;     // folders a shell command touched since
    std::shared_ptr<const CScanOrigin> pOrigin; // set for a scan opened from a file
};

class CKeptScans {
public:
    static constexpr size_t kDefaultBudget = size_t{512} << 20;

    explicit CKeptScans(size_t nBudgetBytes = kDefaultBudget) : m_nBudget(nBudgetBytes) {}

    // A finished walk (its store finished) of the store's root folder.
    void Keep(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken);
    // A scan read from a file: kept under a new path of its own (returned),
    // beside the walks, never replaced by one and never dropped for the budget.
    std::wstring KeepOpened(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken, CScanOrigin origin);
    // The opened scan that path lies in; null for any other path.
    const CKeptScan* FindOpened(const std::wstring& path) const;
    // The same, with the part of path below its root ("docs\\x").
    const CKeptScan* FindOpened(const std::wstring& path, std::wstring& rest) const;
    // A path as the user reads it: inside an opened scan the path the file
    // names ("\\:scan\1\docs" -> "/home/docs"); any other path as it is.
    std::wstring DisplayPath(const std::wstring& path) const;
    // The way back: a path the user typed that lies inside an opened scan
    // ("/home/docs"), as the program names it; empty when it lies in none.
    // Only a scan whose paths are joined with slashes answers: a Windows
    // path means this computer's disk.
    std::wstring PathFromDisplay(const std::wstring& text) const;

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
    // Every walk's scan goes; a scan file's stays, as it cannot be walked again.
    void Clear();
    size_t Count() const { return m_scans.size(); }
    size_t MemoryBytes() const;
    void SetBudget(size_t nBytes) { m_nBudget = nBytes; }

private:
    void KeepWithinBudget(const CScanStore* pNewest);

    std::vector<CKeptScan> m_scans;
    size_t m_nBudget;
    ULONGLONG m_nClock = 0;
    unsigned m_nOpened = 0; // scan files opened so far: each gets the next number
};
