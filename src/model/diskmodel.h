// CDiskModel: what the program knows of the disk, with no window of its own:
// the kept scans (walks that ran to their end and scans read from files), the
// folder shown, and the answers every pane asks of them. Each change is told, with its hint, to
// the one observer (the document), which tells the views.
// User-interface thread only.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/keptfolderfinder.h"
#include "model/modelhint.h"
#include "scanstore/keptscans.h"
#include "scanstore/storerows.h"

// The options that change the figures shown, one set for every pane.
struct CFigureOptions {
    int nUnitShift = 20;              // sizes in KB (10), MB (20) or GB (30)
    bool bSizeOnDisk = false;         // the space allocated rather than the files' lengths
    bool bDotNames = false;           // names beginning with a period counted
    bool bTreeSizes = true;           // folder sizes after the names in the tree
    bool bWarnEachUnreadable = false; // a box for each folder a walk cannot read
    bool operator==(const CFigureOptions& o) const
    {
        return nUnitShift == o.nUnitShift && bSizeOnDisk == o.bSizeOnDisk && bDotNames == o.bDotNames &&
               bTreeSizes == o.bTreeSizes && bWarnEachUnreadable == o.bWarnEachUnreadable;
    }
    bool operator!=(const CFigureOptions& o) const { return !(*this == o); }
};

// The folder shown: one for the whole program.
struct CLocation {
    std::wstring strPath;       // as the program names it; empty before the first
    bool bChangedSince = false; // a shell command may have changed it since it was shown
};

class CDiskModel {
public:
    explicit CDiskModel(size_t nKeptBudgetBytes = CKeptScans::kDefaultBudget) : m_kept(nKeptBudgetBytes) {}
    CDiskModel(const CDiskModel&) = delete;
    CDiskModel& operator=(const CDiskModel&) = delete;

    // Null for none; the observer outlives the model or is set back to null.
    void SetObserver(IModelObserver* pObserver) { m_pObserver = pObserver; }

    // --- Changes (each is told: kKeptScansChanged or kFiguresChanged) ---
    // A walk that ran to its end (its store finished), taken at ftTaken,
    // within a budget of the kept scans' memory. A folder of an older kept
    // scan that should hold the walk's root but does not (it was made after
    // that scan) is marked changed.
    void KeepWalk(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken, size_t nBudgetBytes);
    // A scan read from a file; the path the program names its root by.
    std::wstring KeepOpened(std::shared_ptr<CScanStore> pStore, const FILETIME& ftTaken, CScanOrigin origin);
    // A shell command may have changed path on disk: the kept scans' folders
    // on its way, and the folder shown when path is it, lies in it or holds it
    // (what was renamed, cut or deleted around it).
    void MarkChanged(const std::wstring& path);
    // Another folder is shown (kLocationChanged); nothing changed in it yet.
    void SetLocation(const std::wstring& path);
    const CLocation& Location() const { return m_location; }
    // Options set; told (kOptionsChanged) only when one of them differs.
    void SetOptions(const CFigureOptions& options);
    const CFigureOptions& Options() const { return m_options; }
    // Every walk's scan goes (what a scan holds has changed); a scan file's stays.
    void DropWalkedScans();

    // --- Questions ---
    // The kept scan holding path and the folder there, which counts as shown
    // now; null when none holds it.
    const CKeptScan* ShowFrom(const std::wstring& path, uint32_t& nFolder) { return m_kept.Find(path, nFolder); }
    // The same for a glance: nothing counts as shown.
    const CKeptScan* Peek(const std::wstring& path, uint32_t& nFolder) const { return m_kept.Peek(path, nFolder); }
    const CKeptScan* FindOpened(const std::wstring& path) const { return m_kept.FindOpened(path); }
    // A path as the user reads it, and the way back (see CKeptScans).
    std::wstring DisplayPath(const std::wstring& path) const { return m_kept.DisplayPath(path); }
    std::wstring PathFromDisplay(const std::wstring& text) const { return m_kept.PathFromDisplay(text); }
    // A folder's size in a kept scan (on disk, or logical); FALSE when no
    // kept scan holds the folder.
    BOOL KeptFolderBytes(const std::wstring& path, bool bOnDisk, uint64_t& nBytes) const;
    // A folder's size after its name in the tree, as the options say (the
    // unit, on disk or not) with the unit's name ("252.000 MB"); empty when
    // sizes in the tree are off or no kept scan holds the folder.
    std::wstring TreeSizeText(const std::wstring& path) const;
    // The sub-folders of a folder inside a kept scan, for the folder tree,
    // which asks for a path's levels from the top down; FALSE when no kept
    // scan knows them all as they are (none holds the folder, its list was
    // not whole, or a shell command touched it since).
    BOOL KeptSubFolders(const std::wstring& path, std::vector<CStoreSubFolder>& subFolders);
    size_t KeptCount() const { return m_kept.Count(); }
    size_t KeptMemoryBytes() const { return m_kept.MemoryBytes(); }

private:
    void Tell(EModelHint nHint) const
    {
        if (m_pObserver)
            m_pObserver->OnModelUpdate(nHint);
    }

    CKeptScans m_kept;
    CKeptFolderFinder m_finder; // the tree asks for a path's branches one level at a time
    CLocation m_location;
    CFigureOptions m_options;
    IModelObserver* m_pObserver = nullptr;
};
