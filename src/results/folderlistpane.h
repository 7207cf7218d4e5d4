// CFolderListPane: the folder list of the results view: the walker's rows
// turned into cells, the size column in a unit, going down into a sub-folder
// and back up (the row of the folder come from focused), the shell's menu of
// a sub-folder row, the rows for copies and exports, and the column layout
// kept between runs. What it cannot do itself (open a folder, show a menu)
// it asks its host through the callbacks. User-interface thread only.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/msgmap.h"
#include "results/resultslist.h"
#include "results/scanbridge.h"
#include "scanstore/scanstore.h"

class CFolderListPane : public CResultsList {
public:
    // Made with the program's columns and the column layout kept.
    BOOL Create(HWND hParent, UINT nID);
    using CResultsList::Create;
    // Keeps the column layout for the next run.
    void SaveColumnLayout();

    // --- Rows (folderlistrows.cpp) ---
    // path is the folder shown next: coming up from one of its sub-folders,
    // that sub-folder's row takes the focus when it comes.
    void KeepPlaceFor(const std::wstring& path);
    // The folder shown (or being walked), as KeepPlaceFor was given it.
    const std::wstring& Folder() const { return m_strFolder; }
    // Appends one of the worker's rows, and rows in one batch of the list
    // (one layout, one repaint).
    void AppendRow(const ScanRow& row);
    void AppendRows(const std::vector<ScanRow>& rows);
    // Every bar a share of one total, the order the header's mark shows, and
    // the row focused on arrival in view again.
    void FinishRows();
    // Sizes on disk instead of logical sizes (or back), in the unit.
    void ShowSizeOnDisk(bool bOnDisk, int nUnitShift, const std::wstring& unitName);
    // Re-formats the size column from the stored values and sets its caption.
    void ReformatSizes(int nUnitShift, const std::wstring& unitName);

    // --- The rows and the folders of the kept scan shown (folderlistrows.cpp) ---
    // Each sub-folder row learns its folder in pStore, the kept scan shown
    // (nShown the folder shown in it), so that the treemap's tiles and the
    // rows find each other whatever the names; null: no kept scan is shown.
    void LinkToFolders(const CScanStore* pStore, uint32_t nShown);
    // Makes the row of nFolder (kNoFolder: the row of the folder's own
    // files) the only one selected and scrolls it into view; false when no
    // row stands for it.
    bool SelectRowOf(uint32_t nFolder);
    // The folders of the rows selected.
    std::vector<uint32_t> SelectedFolders() const;

    // --- The rows for copies and exports (folderlistrows.cpp) ---
    // One row with the walker's exact figures and its size as the list shows it.
    struct RowRecord {
        std::wstring strName;
        ERowKind nKind = RK_SUBFOLDER;
        DWORD nSubDirs = 0;
        DWORD nFiles = 0;
        ULONGLONG nBytes = 0;     // logical
        ULONGLONG nAlloc = 0;     // on disk
        std::wstring strSizeText; // in the unit shown, grouped as shown
    };
    // The selected rows in the order the list shows them; the separator row,
    // whose figures mean nothing, is left out.
    std::vector<RowRecord> GetSelectedRows() const;
    // Whether GetSelectedRows would give any row; cheap enough for every idle
    // update, however many rows are selected.
    BOOL HasSelectedRows() const;
    // Every row in the order the walker reported it, the separator included.
    std::vector<RowRecord> GetAllRows() const;
    // The list holds the rows of a scan that ran to its end (the total row
    // came); false while empty, and after an abort.
    BOOL HasCompleteRows() const;
    // The size column's caption as its header shows it: "Size (MB)".
    std::wstring GetSizeCaption() const;

    // --- Going down and up, the folder's shell menu (folderlistnav.cpp) ---
    // Asks the host to open the sub-folder of the item; FALSE for the other rows.
    BOOL OpenSubFolder(int nItem);
    // The shell's context menu of the item's sub-folder at pt (client
    // coordinates of the list); FALSE for the other rows.
    BOOL ShowSubFolderMenu(int nItem, POINT ptList);

    // Set by the host: a folder to be opened; the parent of the folder shown
    // to be opened; the shell's menu of a folder at a point of the screen.
    std::function<void(const std::wstring&)> onOpenFolder;
    std::function<void()> onOpenParent;
    std::function<void(const std::wstring&, POINT)> onFolderMenu;

    BEGIN_MSG_MAP(CFolderListPane)
        ON_NOTIFY_REFLECT_T(RCN_DBLCLICK, NMREPORT, OnDblClick)
        ON_NOTIFY_REFLECT_T(RCN_KEYDOWN, NMREPORT, OnKeyDown)
        ON_NOTIFY_REFLECT_T(RCN_RCLICK, NMREPORT, OnRightClick)
        ON_WM_CONTEXTMENU(OnContextMenu)
    END_MSG_MAP_CHAIN(CResultsList)

private:
    LRESULT OnDblClick(NMREPORT& nm);
    LRESULT OnKeyDown(NMREPORT& nm);
    LRESULT OnRightClick(NMREPORT& nm);
    // The context-menu key and Shift+F10: the menu of the focused row, at the row.
    void OnContextMenu(HWND hWnd, POINT ptScreen);
    void OpenParent();
    // The row just appended is the one to focus when the user came up from it.
    void FocusIfCameFrom(int nItem);
    // After the final sort: the row focused on arrival is scrolled into view again.
    void ScrollKeptPlaceIntoView();

    std::wstring m_strFolder;   // the folder of the current or last scan
    std::wstring m_strCameFrom; // sub-folder whose row is to take the focus on arrival
    int m_nKeptItem = -1;       // the row that took it, until the scan ends
};
