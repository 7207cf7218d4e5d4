// CMainFrame: the program's one top-level window: rebar with the path bar,
// toolbar and free-space bar, the status bar with the scan's progress, and the
// splitter with the folder tree and the results. The two panes meet only
// here: each notifies the frame (base/tvmessages.h), and the frame's message
// map calls the other. User-interface thread only.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "base/tvmessages.h"
#include "framework/frame.h"
#include "framework/splitter.h"
#include "framework/statusbar.h"
#include "foldertree/dirtreectrl.h"
#include "framework/toolbar.h"
#include "res/resource.h"
#include "shell/freespacebar.h"
#include "shell/pathbar.h"
#include "shell/whiterebar.h"

class CTallvaneView;
class CDiskModel;
class CDirTreeView;
class CScanFileJob;

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr UINT_PTR kStatusTimer = 0;
    static constexpr int kMaxDots = 120;
    static constexpr int kProgressPane = 1;

    CMainFrame();
    ~CMainFrame() override;

    // The splitter's panes (0, 1) and (0, 0); null when absent.
    CTallvaneView* GetResultsView();
    CDirTreeView* GetTreeView();
    // What the program knows of the disk: the document's model, reached
    // through the results view's document; null before there is one.
    CDiskModel* GetModel();
    // bScanning TRUE with the scanned path when a scan starts; FALSE, null, 0
    // when it ends.
    void SetScanState(BOOL bScanning, const std::wstring* pPath, int nUnitShift);

    // Opens path through the application after the messages already queued,
    // so that a window shown before it is drawn first. A close before then
    // opens nothing.
    void OpenPathLater(const std::wstring& path);
    // After an open that showed nothing, while nothing is shown: the focus
    // that comes back when its box closes goes to the list, not to the tree,
    // which would choose its first drive for it and walk that.
    void KeepFocusOffAnUnchosenTree();
    // Opens a path typed in the path bar; TRUE when it is the folder shown now.
    // A path that is not there (on disk, or in the scan file it names) is
    // told in a box, and FALSE.
    BOOL OpenTypedPath(const std::wstring& path);
    // TRUE for a path as a scan file opened names it ("/srv/data") when the
    // file holds that folder.
    BOOL IsScanFileFolder(const std::wstring& path);

    // The options that change figures, as the settings hold them, into the
    // model (each command that changes one writes the setting, then this);
    // the views that show them hear it from the model.
    void ReadFigureOptions();

    // Recomputes the free-space text for the volume of path.
    void UpdateFreeSpace(int nUnitShift, const std::wstring& unitName, const std::wstring& path);

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL OnCreateClient(CREATESTRUCTW& cs, CCreateContext* pContext) override;

    // --- The folder shown (mainframenav.cpp) ---
    // The folder of the current or last scan; empty before the first.
    // The folder shown (the model's location); empty before the first.
    const std::wstring& GetShownFolder();
    // The caption names the folder shown before the application's title.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Opens the folder through the tree, which starts its scan; FALSE (and a
    // word in the status bar) when the tree cannot reach it.
    BOOL OpenFolder(const std::wstring& path);

    // --- Scan files (mainframeopen.cpp) ---
    // Reads a scan file (ncdu's and gdu's format) on a worker, the share read
    // in the status bar, Esc or Abort to stop. Once read it shows under a root
    // of its own in the tree; a file that cannot be read is told in a box.
    void OpenScanFile(const std::wstring& path);
    BOOL IsReadingScanFile() const { return m_pScanFileJob != nullptr; }
    // Esc stops a scan file's read.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // For the program's tests: the bars and the scanning state.
    BOOL IsScanning() const { return m_bScanning; }
    std::wstring GetStatusText() const { return m_wndStatusBar.GetPaneText(0); }
    // The pane at the right: the walk's folders, files, bytes and time.
    std::wstring GetProgressText() const { return m_wndStatusBar.GetPaneText(kProgressPane); }
    CToolBar& ToolBar() { return m_wndToolBar; }
    CPathBar& PathBar() { return m_wndPathBar; }
    CFreeSpaceBar& FreeSpaceBar() { return m_wndFreeSpaceBar; }
    CSplitterWnd& Splitter() { return m_wndSplitter; }

    BEGIN_MSG_MAP(CMainFrame)
        ON_WM_CREATE(OnCreate)
        ON_WM_CLOSE(OnClose)
        ON_WM_DESTROY(OnDestroy)
        ON_WM_TIMER(OnTimer)
        ON_WM_DPICHANGED(OnDpiChanged) // mainframedpi.cpp
        ON_WM_GETMINMAXINFO(OnGetMinMaxInfo) // mainframesize.cpp
        ON_MESSAGE(WM_SCANFINISHED, OnScanFinished)
        ON_MESSAGE(WM_OPENPATHLATER, OnOpenPathLater)
        ON_NOTIFY_CODE_T(PN_FOLDERCHOSEN, NMFOLDERCHOSEN, OnFolderChosen)
        ON_NOTIFY_CODE_T(PN_SCANSTATE, NMSCANSTATE, OnScanState)
        ON_COMMAND_RANGE(ID_UNIT_KB, ID_UNIT_GB, OnUnit)
        ON_COMMAND(ID_SCAN_ABORT, OnAbort)
        ON_COMMAND(ID_SCAN_REFRESH, OnRefresh)
        ON_UPDATE_COMMAND_UI(ID_SCAN_ABORT, OnUpdateAbort)
        ON_UPDATE_COMMAND_UI(ID_SCAN_REFRESH, OnUpdateRefresh)
        // Going down and up, the folder shown, a changed folder (mainframenav.cpp)
        ON_NOTIFY_CODE_T(PN_OPENFOLDER, NMFOLDERCHOSEN, OnOpenFolder)
        ON_NOTIFY_CODE_T(PN_OPENPARENT, NMHDR, OnOpenParent)
        ON_NOTIFY_CODE_T(PN_FOLDERCHANGED, NMFOLDERCHOSEN, OnFolderChanged)
        ON_COMMAND(ID_GO_UP, OnGoUp)
        ON_UPDATE_COMMAND_UI(ID_GO_UP, OnUpdateGoUp)
        // Copy, export, save scan and the View choices of counting (mainframeexport.cpp).
        ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
        ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
        ON_COMMAND(ID_FILE_EXPORT, OnFileExport)
        ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT, OnUpdateFileExport)
        ON_COMMAND(ID_FILE_SAVESCAN, OnFileSaveScan)
        ON_UPDATE_COMMAND_UI(ID_FILE_SAVESCAN, OnUpdateFileSaveScan)
        ON_COMMAND(ID_VIEW_DOTNAMES, OnViewDotNames)
        ON_UPDATE_COMMAND_UI(ID_VIEW_DOTNAMES, OnUpdateViewDotNames)
        ON_COMMAND(ID_VIEW_SIZEONDISK, OnViewSizeOnDisk)
        ON_UPDATE_COMMAND_UI(ID_VIEW_SIZEONDISK, OnUpdateViewSizeOnDisk)
        ON_COMMAND(ID_VIEW_TREESIZES, OnViewTreeSizes)
        ON_UPDATE_COMMAND_UI(ID_VIEW_TREESIZES, OnUpdateViewTreeSizes)
        ON_COMMAND(ID_VIEW_TREEMAP, OnViewTreemap)
        ON_UPDATE_COMMAND_UI(ID_VIEW_TREEMAP, OnUpdateViewTreemap)
        ON_COMMAND_RANGE(ID_VIEW_FOLDERS, ID_VIEW_FILETYPES, OnViewPane)
        ON_UPDATE_COMMAND_UI(ID_VIEW_FOLDERS, OnUpdateViewPane)
        ON_UPDATE_COMMAND_UI(ID_VIEW_LARGESTFILES, OnUpdateViewPane)
        ON_UPDATE_COMMAND_UI(ID_VIEW_FILETYPES, OnUpdateViewPane)
        ON_NOTIFY_CODE_T(PN_STATUSTEXT, NMSTATUSTEXT, OnStatusText)
        ON_COMMAND(ID_VIEW_WARNUNREADABLE, OnViewWarnUnreadable)
        ON_UPDATE_COMMAND_UI(ID_VIEW_WARNUNREADABLE, OnUpdateViewWarnUnreadable)
        // Scan files: opened, dropped, read (mainframeopen.cpp)
        ON_COMMAND(ID_FILE_OPENSCAN, OnFileOpenScan)
        ON_MESSAGE(WM_SCANFILEREAD, OnScanFileRead)
        ON_MESSAGE(WM_DROPFILES, OnDropFiles)
    END_MSG_MAP_CHAIN(CFrameWnd)

private:
    int OnCreate(CREATESTRUCTW& cs);
    void OnClose();
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    // The window moved to a screen of another DPI (mainframedpi.cpp).
    void OnDpiChanged(int nDpi, const RECT& rcSuggested);
    // --- The window's least size, the panes' shares of its width (mainframesize.cpp) ---
    void SetUpPaneWidths();
    // The client area below which a pane or a bar would go out of sight.
    SIZE MinClientSize() const;
    void OnGetMinMaxInfo(MINMAXINFO& info);
    LRESULT OnScanFinished(WPARAM, LPARAM);
    LRESULT OnOpenPathLater(WPARAM, LPARAM);
    LRESULT OnFolderChosen(NMFOLDERCHOSEN& nm);
    LRESULT OnScanState(NMSCANSTATE& nm);
    void OnUnit(UINT nID);
    void OnAbort();
    void OnRefresh();
    void OnUpdateAbort(CCmdUI& cmdUI);
    void OnUpdateRefresh(CCmdUI& cmdUI);
    void ShowStatus(const std::wstring& text);
    // The walk's running figures in the progress pane (on the status timer,
    // and once more when the walk ends).
    void ShowScanProgress();

    // --- Going down and up, the folder shown, a changed folder (mainframenav.cpp) ---
    LRESULT OnOpenFolder(NMFOLDERCHOSEN& nm);
    LRESULT OnOpenParent(NMHDR& nm);
    LRESULT OnFolderChanged(NMFOLDERCHOSEN& nm);
    void OnGoUp();
    void OnUpdateGoUp(CCmdUI& cmdUI);
    // The folder shown as the caption and the path bar name it.
    std::wstring ShownFolderText();
    // A scan of path started: the caption, the path bar and the document follow.
    void ShowFolder(const std::wstring& path);
    // The text for the end of a scan: "Scan finished" or "Scan aborted",
    // unless the folder changed since the scan started.
    std::wstring ScanEndText(const wchar_t* pszText);

    // Copy, export, save scan and the View choices of counting (mainframeexport.cpp).
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI& cmdUI);
    void OnFileExport();
    void OnUpdateFileExport(CCmdUI& cmdUI);
    void OnViewDotNames();
    void OnUpdateViewDotNames(CCmdUI& cmdUI);
    void OnViewSizeOnDisk();
    void OnUpdateViewSizeOnDisk(CCmdUI& cmdUI);
    void OnViewTreeSizes();
    void OnUpdateViewTreeSizes(CCmdUI& cmdUI);
    // File > Save scan: the kept scan of the folder shown as a scan file.
    void OnFileSaveScan();
    void OnUpdateFileSaveScan(CCmdUI& cmdUI);
    void OnViewWarnUnreadable();
    void OnUpdateViewWarnUnreadable(CCmdUI& cmdUI);

    // The treemap, the three views of the right pane, the map's status texts
    // (mainframeviews.cpp).
    void OnViewTreemap();
    void OnUpdateViewTreemap(CCmdUI& cmdUI);
    void OnViewPane(UINT nID);
    void OnUpdateViewPane(CCmdUI& cmdUI);
    LRESULT OnStatusText(NMSTATUSTEXT& nm);
    std::wstring m_strStatusBeforeMap; // what the status bar said before the pointer came onto the map
    bool m_bMapStatus = false;
    // --- Scan files (mainframeopen.cpp) ---
    static constexpr UINT_PTR kReadTimer = 1;
    void OnFileOpenScan();
    LRESULT OnScanFileRead(WPARAM nCookie, LPARAM);
    LRESULT OnDropFiles(WPARAM hDrop, LPARAM);
    // The share read, in the status bar (on kReadTimer).
    void ShowReadProgress();
    // The read's scan joins the kept scans and the tree, and is shown.
    void ShowScanFile(CScanFileJob& job);
    // Stops a read still running; nothing of it is shown. FALSE when none ran.
    BOOL CancelScanFileRead();
    // F5 on a scan file's folder: says why it is not walked. TRUE when path is one.
    BOOL RefuseRescan(const std::wstring& path);
    std::unique_ptr<CScanFileJob> m_pScanFileJob;
    WPARAM m_nScanFileCookie = 0; // names the read running; a message of an earlier one is dropped

    // The list holds a finished scan's rows, which an export saves.
    BOOL CanExport();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CWhiteReBar m_wndReBar;
    CFreeSpaceBar m_wndFreeSpaceBar;
    CSplitterWnd m_wndSplitter;
    BOOL m_bScanning = FALSE;
    std::wstring m_strStatus;
    int m_nTicks = 0;
    // GetTickCount64 when the walk shown in the progress pane began (0: the
    // pane shows no walk) and ended (0: it runs).
    ULONGLONG m_tScanStart = 0;
    ULONGLONG m_tScanEnd = 0;
    CPathBar m_wndPathBar;
    std::wstring m_strPathToOpen;
};

// Reads the stored window placement; FALSE when there is none or it is damaged.
BOOL ReadStoredPlacement(WINDOWPLACEMENT& wp);
