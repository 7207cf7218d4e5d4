// CTreemapPane: the treemap below the lists, as the results view shows it:
// the kept folder shown, coloured by the file types of its whole scan (the
// colours the file types pane shows too), or a line that says why there is
// no map; and what the status bar says of the tile pointed at. A click, a
// double-click and the menu are its host's (CTreemapWnd's callbacks).
// User-interface thread only.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "results/filelistrows.h"
#include "results/treemapwnd.h"
#include "results/typeranks.h"

class CTreemapPane : public CTreemapWnd {
public:
    // The folder nFolder of a kept scan: its map, and what the file panes
    // count it from (Shown()).
    void ShowFolder(const std::shared_ptr<CScanStore>& pStore, uint32_t nFolder, bool bOnDisk);
    // No kept folder to show: while a scan runs, or its rows are still to
    // come, the map waits for it (bPending); otherwise it says why it has none.
    void ShowNoFolder(bool bPending, bool bOnDisk);

    // The kept folder shown (pStore null for none), with the store's files by folder.
    const ShownKeptFolder& Shown() const { return m_shown; }
    // The colour rank of every type of the kept scan shown.
    const CScanTypeRanks& TypeRanks() const { return m_typeRanks; }
    // The full path of a file of the kept scan shown; empty for none.
    std::wstring FilePath(uint32_t nFile) const;
    // What the status bar says of a file pointed at: its path as the user
    // reads it and its size in the unit chosen; empty for none.
    std::wstring HoverText(uint32_t nFile) const;

    // Set by the host: a path as the user reads it.
    std::function<std::wstring(const std::wstring&)> userPath;

private:
    // The store's files by folder, made once per store (and again after a splice).
    std::shared_ptr<const CFolderFiles> FilesOf(const std::shared_ptr<CScanStore>& pStore);

    ShownKeptFolder m_shown;
    CScanTypeRanks m_typeRanks;                // the colours: of the whole kept scan shown
    std::shared_ptr<CScanStore> m_pFilesStore; // the store m_pFolderFiles was made of
    uint32_t m_nFilesSplices = 0;              // its splices then
    std::shared_ptr<const CFolderFiles> m_pFolderFiles;
};
