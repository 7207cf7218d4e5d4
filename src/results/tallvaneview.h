// CTallvaneView: the right pane. Hosts the report list, owns the scan's worker
// thread and abort event, and turns the walker's rows into list rows. It tells
// its frame when a scan starts and ends (PN_SCANSTATE); the worker tells the
// frame when it is done (WM_SCANFINISHED). A finished scan goes to the disk
// model of its document, which it shows kept folders from. User-interface
// thread only.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "base/tvmessages.h"
#include "framework/handles.h"
#include "framework/splitter.h"
#include "framework/view.h"
#include "reportctrl/reportctrl.h"
#include "model/keptfolderfinder.h"
#include "results/filetypespane.h"
#include "results/folderlistpane.h"
#include "results/largestfilespane.h"
#include "results/modeldocument.h"
#include "results/resultslist.h"
#include "results/scanbridge.h"
#include "results/treemappane.h"
#include "results/typeranks.h"
#include "scanstore/folderfiles.h"
#include "scanstore/keptscans.h"
#include "scanstore/storerows.h"

// What the status bar says of results that a shell command may have made stale.
constexpr wchar_t kFolderChangedText[] = L"Folder changed: press F5 to scan again";

class CTallvaneView : public CView {
    DECLARE_DYNCREATE(CTallvaneView)
public:
    static constexpr UINT kReportId = 131;

    CTallvaneView() = default;
    // Stops a running scan, closes the abort event and gives a finished worker
    // a moment to leave; then the ordinary view destruction.
    ~CTallvaneView() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID) override;
    // The folder list this view shows (owned; its window is a child of the view).
    CFolderListPane& ReportList() { return m_wndReport; }
    const CFolderListPane& ReportList() const { return m_wndReport; }
    void OnDraw(HDC hDC) override;
    // The model's changes: the rows, the map and the file views are written
    // by the road that showed a folder, so no hint repaints the pane.
    void OnUpdate(CView* pSender, LPARAM lHint, void* pHint) override;

    // Stops any running scan, empties the list and starts scanning path.
    void StartScan(std::wstring path);
    // Asks the running scan to stop and waits until its thread has ended,
    // delivering messages sent to this thread meanwhile. Safe without a scan.
    void StopScan();
    // Sizes on disk instead of logical sizes (or back): the size column, its
    // caption, the bars, the total and the order follow, without a walk.
    void SetSizeOnDisk(BOOL bOnDisk);
    // A size in the unit chosen, with the unit's name ("12.345 MB").
    std::wstring SizeText(uint64_t nBytes) const;
    // The number alone, in a unit given (10, 20 or 30): for rows by the
    // thousand, which read the unit once.
    static std::wstring SizeNumberText(uint64_t nBytes, int nUnitShift);
    // A size column's caption: "Size (MB)", or "On disk (MB)".
    static std::wstring SizeCaption(bool bOnDisk, const std::wstring& unitName);
    // Re-formats the size column from the stored kilobyte values and sets its caption.
    void ReformatSizes(int nUnitShift, const std::wstring& unitName);
    // Appends the rows the worker has queued so far (the frame calls it when
    // the scan has finished, so that the list is complete before "Scan finished").
    void DeliverPendingRows();
    // The scan has ended (finished or aborted): appends what is still queued,
    // gives every bar the same total and puts the rows in the order the
    // header's sort mark shows.
    void FinishRows();

    // --- Kept scans (keptfolders.cpp) ---
    // Shows path from a kept scan when one holds it: the rows a walk would
    // have given then, at once; no worker, and no scan state told to the
    // frame (the frame shows the folder as its caller). FALSE when none holds it.
    BOOL ShowKeptFolder(const std::wstring& path);
    // What the status bar says about the folder ShowKeptFolder showed.
    const std::wstring& GetKeptStatus() const { return m_strKeptStatus; }
    // The running figures of the current or last walk; null before the first.
    const CScanProgress* GetScanProgress() const { return m_pProgress.get(); }
    // The disk model of the view's document; null for a view without one
    // (then nothing is kept and nothing is known beyond the rows).
    CDiskModel* Model() const { return ModelOf(*this); }
    // A path as the user reads it (see CDiskModel::DisplayPath).
    std::wstring UserPath(const std::wstring& path) const
    {
        const CDiskModel* pModel = Model();
        return pModel ? pModel->DisplayPath(path) : path;
    }

    // Appends one of the worker's rows to the list (the rows arrive through
    // the bridge; tests hand rows in here directly).
    void AppendRow(const ScanRow& row);
    // Appends rows in one batch of the list (one layout, one repaint).
    void AppendRows(const std::vector<ScanRow>& rows);

    // The row callback of every job (worker thread); see CScanBridge.
    static int OnScanRow(const wchar_t* pszName, CThreadData* pJob)
    {
        return CScanBridge::OnScanRow(pszName, pJob);
    }

    HANDLE GetThreadHandle() const { return m_hThread.Get(); }

    // --- Going down and up, the shell's menus (resultsnav.cpp) ---
    // The folder of the current or last scan, as StartScan was given it.
    const std::wstring& GetFolder() const { return m_wndReport.Folder(); }
    // Asks the frame to open the sub-folder of the item; FALSE for the other rows.
    BOOL OpenSubFolder(int nItem) { return m_wndReport.OpenSubFolder(nItem); }
    // Asks the frame to open the parent of the folder shown.
    void OpenParent();
    // Alt+Up in the list opens the parent, as Backspace does; the key is
    // dispatched as usual afterwards.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The folder list's rows for copies and exports (CFolderListPane) ---
    using RowRecord = CFolderListPane::RowRecord;
    std::vector<RowRecord> GetSelectedRows() const { return m_wndReport.GetSelectedRows(); }
    BOOL HasSelectedRows() const { return m_wndReport.HasSelectedRows(); }
    std::vector<RowRecord> GetAllRows() const { return m_wndReport.GetAllRows(); }
    BOOL HasCompleteRows() const { return m_wndReport.HasCompleteRows(); }
    std::wstring GetSizeCaption() const { return m_wndReport.GetSizeCaption(); }

    // --- The treemap below the list (treemappane.cpp) ---
    // Shows or hides the treemap (kept in the settings).
    void ShowTreemap(BOOL bShow);
    BOOL IsTreemapShown() const { return m_bTreemap; }
    CTreemapPane& Treemap() { return m_wndTreemap; }
    // The treemap's height in pixels as the view lays it out now; 0 hidden.
    int GetTreemapHeight() const;
    // The treemap, the file types and the largest files follow the folder shown.
    void UpdateFolderViews();
    // The kept scan of the folder shown and the folder in it; false while a
    // scan runs, after an abort, or when no kept scan holds the folder.
    bool ShownStoreFolder(std::shared_ptr<CScanStore>& pStore, uint32_t& nFolder) const;

    // --- The three views of the pane (fileviews.cpp) ---
    enum EPaneView { kFoldersView, kLargestFilesView, kFileTypesView };
    void ShowPaneView(EPaneView nView);
    EPaneView GetPaneView() const { return m_nPaneView; }
    CReportCtrl& LargestFilesList() { return m_wndLargest; }
    CReportCtrl& FileTypesList() { return m_wndTypes; }
    // The list of the view shown (the folder list by default).
    CReportCtrl& ShownList();
    // The largest files selected, in the order shown, for a copy.
    using LargeFileRecord = CLargestFilesPane::Record;
    std::vector<LargeFileRecord> GetSelectedLargeFiles() const { return m_wndLargest.GetSelectedFiles(); }

    BEGIN_MSG_MAP(CTallvaneView)
        ON_WM_SIZE(OnSize)
        ON_WM_DESTROY(OnDestroy)
        ON_MESSAGE(WM_SCANROWS, OnScanRows)
        ON_WM_TIMER(OnTimer)
        // The treemap follows the rows selected
        ON_NOTIFY_T(RCN_ITEMCHANGED, kReportId, NMREPORT, OnReportItemChanged)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
    END_MSG_MAP_CHAIN(CView)

    static constexpr UINT kTreemapId = 132;
    static constexpr UINT kLargestFilesId = 133;
    static constexpr UINT kFileTypesId = 134;
    static constexpr UINT kSplitterId = 135;

private:
    void OnSize(UINT nType, int cx, int cy);
    // Keeps the list's column layout for the next run.
    void OnDestroy();
    LRESULT OnScanRows(WPARAM, LPARAM);
    void OnTimer(UINT_PTR nIDEvent);
    // Appends the queued rows; while they keep coming, polls on a timer.
    void DeliverRowBatch();
    // Tells the frame (PN_SCANSTATE); pPath is null when the scan ended.
    void NotifyScanState(BOOL bScanning, const std::wstring* pPath, int nUnitShift);

    // The folder list's requests: a folder opened, a folder's shell menu.
    void SetUpFolderList();
    // The shell's menu of path at a point of the screen; a command that may
    // have changed the disk is told to the frame as a change of changed.
    void ShowShellMenu(const std::wstring& path, const std::wstring& changed, POINT ptScreen);

    BOOL m_bRowsFinished = FALSE; // FinishRows has run since the last row came

    // Ends what the list shows before another folder is shown: the queued
    // rows and the list emptied, a running scan stopped, the place kept for
    // coming back up to path.
    void LeaveShownFolder(const std::wstring& path);
    // The running scan's store; kept when the scan runs to its end.
    void KeepFinishedScan();
    std::shared_ptr<CScanStore> m_pScanStore;
    std::shared_ptr<CScanProgress> m_pProgress; // the last walk's running figures, shared with its worker
    std::wstring m_strKeptStatus;

    // --- The panes, the treemap and the other views (resultspanes.cpp, fileviews.cpp) ---
    // The splitter that lays out the list shown over the treemap.
    BOOL CreateSplitter();
    void LayoutPanes();
    void CreatePanes();
    void CreateFileViews();
    static constexpr UINT_PTR kOutlineTimer = 2;
    LRESULT OnReportItemChanged(NMREPORT& nm);
    // The splitter covers the whole view: nothing to erase.
    BOOL OnEraseBkgnd(HDC) { return TRUE; }
    void OnTreemapHover(uint32_t nFile);
    void OnTreemapClick(uint32_t nFile);
    void OnTreemapOpen(uint32_t nFile);
    void ShowFileMenu(uint32_t nFile, POINT ptScreen);
    void OpenFolderOfFile(uint32_t nFile);
    // The two other views are written when shown: a folder shown, a unit or
    // the sizes switched mark them, and the one on view is written at once.
    void MarkFileViewsDue();
    void FillShownFileView();
    void OutlineSelectedRows();

    CSplitterWnd m_wndSplit;
    CFolderListPane m_wndReport;
    CTreemapPane m_wndTreemap;
    CLargestFilesPane m_wndLargest;
    CFileTypesPane m_wndTypes;
    EPaneView m_nPaneView = kFoldersView;
    BOOL m_bTreemap = TRUE;
    int m_nTreemapHeight = 0;  // as the user sized it (kept); 0: a third of the pane

    CScanBridge m_bridge;        // the rows of this view's scans
    CKernelHandle m_hThread;     // worker of the current or last scan
    CKernelHandle m_hAbortEvent; // auto-reset; created by the first StartScan
    BOOL m_bStopping = FALSE;
};
