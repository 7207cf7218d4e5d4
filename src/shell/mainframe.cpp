#include "shell/mainframe.h"

#include <shellapi.h>

#include <utility>

#include "foldertree/dirtreeview.h"
#include "framework/document.h"
#include "framework/messagebox.h"
#include "framework/winapp.h"
#include "model/folderpath.h"
#include "model/sizetext.h"
#include "results/tallvaneview.h"
#include "scanstore/keptscans.h"
#include "settings/regsettings.h"
#include "shell/freespace.h"
#include "shell/scanfilejob.h"
#include "shell/scanstatustext.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

constexpr DWORD kToolBarCtrlStyle = TBSTYLE_FLAT | TBSTYLE_TRANSPARENT | TBSTYLE_CUSTOMERASE | CCS_NORESIZE;
constexpr DWORD kReBarWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP;
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;

UINT UnitButton(int nUnitShift)
{
    switch (nUnitShift) {
    case 10: return ID_UNIT_KB;
    case 20: return ID_UNIT_MB;
    case 30: return ID_UNIT_GB;
    default: return 0;
    }
}

} // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The caption names the folder shown (OnUpdateFrameTitle), never the
    // document's name.
    cs.style &= ~FWS_TITLEMASK;
    return TRUE;
}

int CMainFrame::OnCreate(CREATESTRUCTW& cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;

    // The strip drawn at 150, 200 and 300 % for screens above 96 DPI.
    m_wndToolBar.AddImageScale(150, IDB_TOOLBAR_150);
    m_wndToolBar.AddImageScale(200, IDB_TOOLBAR_200);
    m_wndToolBar.AddImageScale(300, IDB_TOOLBAR_300);
    if (!m_wndToolBar.CreateEx(m_hWnd, kToolBarCtrlStyle, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                               AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    m_wndToolBar.SetHeight(25);

    if (!m_wndFreeSpaceBar.Create(m_hWnd, IDD_FREESPACEBAR, 0, AFX_IDW_DIALOGBAR) ||
        !m_wndPathBar.Create(m_hWnd, IDD_PATHBAR, 0, AFX_IDW_DIALOGBAR))
        return -1;
    m_wndPathBar.SetOpenPathHandler([this](const std::wstring& path) { return OpenTypedPath(path); });
    m_wndPathBar.SetKnownPathHandler([this](const std::wstring& path) { return IsScanFileFolder(path); });

    if (!m_wndReBar.Create(m_hWnd, RBS_BANDBORDERS, kReBarWindowStyle, AFX_IDW_REBAR) ||
        !m_wndReBar.AddBar(&m_wndPathBar) || !m_wndReBar.AddBar(&m_wndToolBar) ||
        !m_wndReBar.AddBar(&m_wndFreeSpaceBar))
        return -1;

    // The message pane, and at the right the walk's running figures.
    const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
    if (!m_wndStatusBar.Create(m_hWnd, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, 2) ||
        !m_wndStatusBar.SetPaneWidthForText(kProgressPane,
                                            L"999,999 folders   9,999,999 files   99,999.9 MB   0:00:00"))
        return -1;

    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // A folder or a scan file dropped on the window opens.
    ::DragAcceptFiles(m_hWnd, TRUE);

    if (const UINT nButton = UnitButton(CRegSettings().GetUnit()))
        m_wndToolBar.CheckButton(nButton, TRUE);
    for (int i = 0; i < 3; ++i)
        m_wndToolBar.SetButtonStyle(i, static_cast<BYTE>(m_wndToolBar.GetButtonStyle(i) | BTNS_CHECKGROUP));
    // The three views of the right pane: one of them is always down.
    for (const UINT nID : {ID_VIEW_FOLDERS, ID_VIEW_LARGESTFILES, ID_VIEW_FILETYPES}) {
        const int i = m_wndToolBar.CommandToIndex(nID);
        if (i >= 0)
            m_wndToolBar.SetButtonStyle(i, static_cast<BYTE>(m_wndToolBar.GetButtonStyle(i) | BTNS_CHECKGROUP));
    }

    // Menu items without a handler of their own stay enabled.
    m_bAutoMenuEnable = FALSE;
    ReadFigureOptions();
    RecalcLayout();
    return 0;
}

CDiskModel* CMainFrame::GetModel()
{
    CTallvaneView* pView = GetResultsView();
    return pView ? pView->Model() : nullptr;
}

const std::wstring& CMainFrame::GetShownFolder()
{
    static const std::wstring none;
    const CDiskModel* pModel = GetModel();
    return pModel ? pModel->Location().strPath : none;
}

void CMainFrame::ReadFigureOptions()
{
    const CRegSettings settings;
    CFigureOptions options;
    options.nUnitShift = settings.GetUnit();
    options.bSizeOnDisk = settings.GetSizeOnDisk() != FALSE;
    options.bDotNames = settings.GetIncludeDotNames() != FALSE;
    options.bTreeSizes = settings.GetTreeSizes() != FALSE;
    options.bWarnEachUnreadable = settings.GetWarnEachUnreadable() != FALSE;
    if (CDiskModel* pModel = GetModel())
        pModel->SetOptions(options);
}

BOOL CMainFrame::OnCreateClient(CREATESTRUCTW&, CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(m_hWnd, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // The creation record may still say CW_USEDEFAULT; the window's own client
    // area is what the panes share.
    const RECT rc = GetClientRect();
    const SIZE size{(rc.right - rc.left) / 2 - ::GetSystemMetrics(SM_CXBORDER),
                    (rc.bottom - rc.top) - ::GetSystemMetrics(SM_CYBORDER)};
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CDirTreeView), size, pContext) ||
        !m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CTallvaneView), size, pContext)) {
        m_wndSplitter.DestroyWindow();
        return FALSE;
    }
    SetUpPaneWidths();
    const int nUnit = CRegSettings().GetUnit();
    if (CTallvaneView* pView = GetResultsView()) {
        pView->ReportList().SetSizeOnDisk(CRegSettings().GetSizeOnDisk() != FALSE);
        pView->ReformatSizes(nUnit, CRegSettings::GetUnitName(nUnit));
    }
    return TRUE;
}

CTallvaneView* CMainFrame::GetResultsView()
{
    return DynamicDowncast<CTallvaneView>(m_wndSplitter.GetPane(0, 1));
}

CDirTreeView* CMainFrame::GetTreeView()
{
    return DynamicDowncast<CDirTreeView>(m_wndSplitter.GetPane(0, 0));
}

void CMainFrame::ShowStatus(const std::wstring& text)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CMainFrame::OnFolderChosen(NMFOLDERCHOSEN& nm)
{
    CTallvaneView* pView = GetResultsView();
    if (!pView)
        return 0;
    // A folder inside a kept scan is shown from it at once; F5 walks it.
    if (pView->ShowKeptFolder(nm.pszPath)) {
        // Shown from memory: no scan runs now (one that ran was stopped),
        // and the folder shown is another.
        SetScanState(FALSE, nullptr, 0);
        ShowFolder(nm.pszPath);
        if (const CDiskModel* pModel = GetModel())
            UpdateFreeSpace(pModel->Options().nUnitShift, UnitName(pModel->Options().nUnitShift), nm.pszPath);
        ShowStatus(pView->GetKeptStatus());
        // The last walk's figures are not this folder's.
        m_tScanStart = 0;
        m_wndStatusBar.SetPaneText(kProgressPane, std::wstring());
    }
    else if (!IsOpenedScanPath(nm.pszPath)) // nothing on disk to walk
        pView->StartScan(nm.pszPath);
    return 0;
}

LRESULT CMainFrame::OnScanState(NMSCANSTATE& nm)
{
    const std::wstring path = nm.pszPath ? nm.pszPath : L"";
    if (nm.bScanning && nm.pszPath)
        ShowFolder(path);
    SetScanState(nm.bScanning, nm.pszPath ? &path : nullptr, nm.nUnitShift);
    return 0;
}

void CMainFrame::SetScanState(BOOL bScanning, const std::wstring* pPath, int nUnitShift)
{
    m_bScanning = bScanning;
    if (pPath) {
        UpdateFreeSpace(nUnitShift, CRegSettings::GetUnitName(nUnitShift), *pPath);
        m_nTicks = 0;
        m_strStatus = L"Scanning " + *pPath;
        ShowStatus(m_strStatus);
        m_tScanStart = ::GetTickCount64();
        m_tScanEnd = 0;
        ShowScanProgress();
        ::SetTimer(m_hWnd, kStatusTimer, 100, nullptr);
    }
    if (!bScanning) {
        ::KillTimer(m_hWnd, kStatusTimer);
        // The figures the walk ended with, and its time, stay until the next.
        if (m_tScanStart && !m_tScanEnd) {
            m_tScanEnd = ::GetTickCount64();
            ShowScanProgress();
        }
    }
}

void CMainFrame::ShowScanProgress()
{
    CTallvaneView* pView = GetResultsView();
    const CDiskModel* pModel = GetModel();
    const CScanProgress* pProgress = pView ? pView->GetScanProgress() : nullptr;
    if (!pProgress || !pModel || !m_tScanStart)
        return;
    // The bytes are those the list counts: with View > Size on disk, the allocation.
    const CFigureOptions& options = pModel->Options();
    const std::atomic<uint64_t>& bytes = options.bSizeOnDisk ? pProgress->nAllocBytes : pProgress->nBytes;
    m_wndStatusBar.SetPaneText(
        kProgressPane, ScanProgressText(pProgress->nFolders.load(std::memory_order_relaxed),
                                        pProgress->nFiles.load(std::memory_order_relaxed),
                                        bytes.load(std::memory_order_relaxed), options.nUnitShift,
                                        (m_tScanEnd ? m_tScanEnd : ::GetTickCount64()) - m_tScanStart));
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kReadTimer) {
        ShowReadProgress();
        return;
    }
    m_strStatus += L".";
    ShowStatus(m_strStatus);
    // Three times a second is often enough to read, and cheap to draw.
    if (m_nTicks % 3 == 0)
        ShowScanProgress();
    if (++m_nTicks == kMaxDots) {
        m_strStatus.resize(m_strStatus.size() - kMaxDots);
        m_nTicks = 0;
    }
    SetMsgHandled(FALSE);
}

LRESULT CMainFrame::OnScanFinished(WPARAM nUnreadable, LPARAM nDotNamesLeftOut)
{
    // The worker's last rows may still wait in the view's queue; the list is
    // complete before it counts as finished.
    if (CTallvaneView* pView = GetResultsView())
        pView->FinishRows();
    SetScanState(FALSE, nullptr, 0);
    ShowStatus(ScanEndText(ScanFinishedText(nUnreadable, nDotNamesLeftOut).c_str()));
    return 0;
}

void CMainFrame::OpenPathLater(const std::wstring& path)
{
    m_strPathToOpen = path;
    ::PostMessageW(m_hWnd, WM_OPENPATHLATER, 0, 0);
}

BOOL CMainFrame::OpenTypedPath(const std::wstring& path)
{
    // A path of a scan file opened ("/home/docs") goes to that scan.
    if (const CDiskModel* pModel = GetModel()) {
        const std::wstring inScan = pModel->PathFromDisplay(path);
        if (!inScan.empty()) {
            CDirTreeView* pTree = GetTreeView();
            // The tree falls back on a name in other letters where the file
            // has no exact one: that folder is the one opened.
            if (pTree && pTree->SelectPath(inScan))
                return AfxIsSamePath(FolderDisplayText(GetShownFolder()), FolderDisplayText(inScan));
            // Nothing of a scan file is on this computer: a folder the file
            // does not hold is nowhere to be looked for.
            const CCloseHold hold(this);
            const CKeptScan* pKept = pModel->FindOpened(inScan);
            AfxMessageBox(path + L"\n\nThe folder is not in the scan file " +
                              (pKept ? pKept->pOrigin->strFile : std::wstring()) + L".",
                          MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->OpenDocumentFile(path))
        return FALSE;
    // The document answers even when it could not show the folder (it says
    // why in a box); what counts is the folder shown now.
    return AfxIsSamePath(FolderDisplayText(GetShownFolder()), FolderDisplayText(AfxFullPath(path)));
}

BOOL CMainFrame::IsScanFileFolder(const std::wstring& path)
{
    const CDiskModel* pModel = GetModel();
    const std::wstring inScan = pModel ? pModel->PathFromDisplay(path) : std::wstring();
    uint32_t nFolder = 0;
    return !inScan.empty() && pModel->Peek(inScan, nFolder) != nullptr;
}

LRESULT CMainFrame::OnOpenPathLater(WPARAM, LPARAM)
{
    const std::wstring path = std::exchange(m_strPathToOpen, std::wstring());
    if (!path.empty())
        if (CWinApp* pApp = AfxGetApp())
            pApp->OpenDocumentFile(path);
    return 0;
}

void CMainFrame::OnAbort()
{
    if (CancelScanFileRead())
        return;
    SetScanState(FALSE, nullptr, 0);
    if (CTallvaneView* pView = GetResultsView()) {
        pView->StopScan();
        pView->FinishRows();
    }
    ShowStatus(ScanEndText(L"Scan aborted"));
}

void CMainFrame::OnRefresh()
{
    CTallvaneView* pView = GetResultsView();
    CDirTreeView* pTree = GetTreeView();
    if (!pView || !pTree)
        return;
    const std::wstring path = pTree->GetSelectedPath();
    if (path.empty() || RefuseRescan(path))
        return;
    // The tree shows what the disk holds now, as the list will.
    pTree->RefreshBranches();
    pView->StartScan(path);
}

void CMainFrame::OnUnit(UINT nID)
{
    const int nUnitShift = nID == ID_UNIT_KB ? 10 : nID == ID_UNIT_MB ? 20 : 30;
    CRegSettings().SetUnit(nUnitShift);
    const std::wstring name = CRegSettings::GetUnitName(nUnitShift);
    if (CTallvaneView* pView = GetResultsView())
        pView->ReformatSizes(nUnitShift, name);
    m_wndToolBar.CheckButton(nID, TRUE);
    ReadFigureOptions(); // the tree writes its sizes in the new unit
    ShowScanProgress(); // its bytes in the new unit
    if (CDirTreeView* pTree = GetTreeView()) {
        const std::wstring path = pTree->GetSelectedPath();
        if (!path.empty())
            UpdateFreeSpace(nUnitShift, name, path);
    }
}

void CMainFrame::OnUpdateAbort(CCmdUI& cmdUI)
{
    cmdUI.Enable(m_bScanning || m_pScanFileJob);
}

void CMainFrame::OnUpdateRefresh(CCmdUI& cmdUI)
{
    cmdUI.Enable(!m_bScanning);
}

void CMainFrame::UpdateFreeSpace(int nUnitShift, const std::wstring& unitName, const std::wstring& path)
{
    // A scan file's folder lies on no volume of this machine.
    const FreeSpaceQuery query = IsOpenedScanPath(path) ? FreeSpaceQuery{} : QueryFreeSpace(path);
    m_wndFreeSpaceBar.SetFreeSpaceText(FormatFreeSpaceText(query, nUnitShift, unitName));
}

void CMainFrame::OnClose()
{
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (::GetWindowPlacement(m_hWnd, &wp))
        CRegSettings().WriteBinary(L"WindowPlacement", &wp, sizeof(wp));
    CFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    ::KillTimer(m_hWnd, kStatusTimer);
    ::KillTimer(m_hWnd, kReadTimer);
    m_pScanFileJob.reset(); // stops a read still running and waits for it
    SetMsgHandled(FALSE);
}

BOOL ReadStoredPlacement(WINDOWPLACEMENT& wp)
{
    static_assert(sizeof(WINDOWPLACEMENT) == 44, "the stored record is 44 bytes");
    WINDOWPLACEMENT stored{};
    DWORD cb = sizeof(stored);
    if (CRegSettings().ReadValue(L"WindowPlacement", &stored, &cb) != ERROR_SUCCESS)
        return FALSE;
    // A value of another size or with another length field is not a placement.
    if (cb != sizeof(stored) || stored.length != sizeof(stored))
        return FALSE;
    // A damaged show command must not start the program invisible, nor a
    // window closed while minimized start as a button on the task bar: it
    // starts as it would have been restored, maximized or normal.
    switch (stored.showCmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        stored.showCmd = (stored.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        break;
    default:
        if (stored.showCmd == SW_HIDE || stored.showCmd > SW_MAX)
            stored.showCmd = SW_SHOWNORMAL;
        break;
    }
    wp = stored;
    return TRUE;
}
