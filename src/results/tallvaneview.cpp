#include "results/tallvaneview.h"

#include <utility>

#include "framework/messagebox.h"
#include "scan/scanthread.h"
#include "settings/regsettings.h"

IMPLEMENT_DYNCREATE(CTallvaneView, CView)

namespace {

// Row batches while a scan streams rows: short enough to look immediate, long
// enough that the list, which repaints once per batch, repaints at most about
// ten times a second.
constexpr UINT_PTR kRowPollTimer = 1;
constexpr UINT kRowPollMs = 100;

} // namespace

CTallvaneView::~CTallvaneView()
{
    StopScan();
    m_hAbortEvent.Reset();
    // A worker that has just sent its last message may still be leaving.
    ::Sleep(1000);
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

BOOL CTallvaneView::Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID)
{
    if (!CView::Create(dwStyle, rect, hParent, nID) || !CreateSplitter())
        return FALSE;
    SetUpFolderList();
    if (!m_wndReport.Create(m_hWnd, kReportId))
        return FALSE;
    CreatePanes();
    return TRUE;
}

void CTallvaneView::OnUpdate(CView*, LPARAM, void*) {}

void CTallvaneView::OnDraw(HDC)
{
    // The splitter covers the whole view.
}

void CTallvaneView::OnDestroy()
{
    // The list is still there: a parent hears of its end before its children.
    m_wndReport.SaveColumnLayout();
    SetMsgHandled(FALSE);
}

void CTallvaneView::OnSize(UINT nType, int cx, int cy)
{
    DefWindowProc(WM_SIZE, nType, MAKELPARAM(cx, cy));
    LayoutPanes();
}

void CTallvaneView::NotifyScanState(BOOL bScanning, const std::wstring* pPath, int nUnitShift)
{
    NMSCANSTATE nm{};
    nm.bScanning = bScanning;
    nm.pszPath = pPath ? pPath->c_str() : nullptr;
    nm.nUnitShift = nUnitShift;
    NotifyFrame(PN_SCANSTATE, nm.hdr);
}

void CTallvaneView::LeaveShownFolder(const std::wstring& path)
{
    // The rows of the scan being replaced go before it stops: its end
    // (FinishRows, when its worker's last message arrives) then finds nothing
    // to append or sort, and what the worker still queues is dropped.
    m_bridge.DropQueued();
    m_wndReport.ResetRows();
    StopScan();
    m_pScanStore.reset();
    m_bRowsFinished = FALSE;
    m_wndReport.KeepPlaceFor(path);
}

void CTallvaneView::StartScan(std::wstring path)
{
    LeaveShownFolder(path);
    UpdateFolderViews();
    if (!m_hAbortEvent) {
        m_hAbortEvent.Reset(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
        if (m_hAbortEvent)
            ::WaitForSingleObject(m_hAbortEvent.Get(), 0);
    } else {
        ::ResetEvent(m_hAbortEvent.Get());
    }
    const int nUnit = CRegSettings().GetUnit();

    std::unique_ptr<CThreadData> pJob = m_bridge.NewJob(m_hWnd);
    pJob->m_bRecursive = TRUE;
    pJob->m_strPath = path;
    pJob->m_nUnitShift = nUnit;
    pJob->m_bIncludeDotNames = CRegSettings().GetIncludeDotNames();
    pJob->m_bWarnEachUnreadable = CRegSettings().GetWarnEachUnreadable();
    pJob->m_hAbortEvent = m_hAbortEvent.Get();
    pJob->m_hWndFrame = GetFrameWindow();
    m_pScanStore = std::make_shared<CScanStore>(path);
    pJob->m_pStore = m_pScanStore;
    m_pProgress = std::make_shared<CScanProgress>();
    pJob->m_pProgress = m_pProgress;

    g_bScanRunning = true;
    ::Sleep(0);
    m_hThread.Reset(::CreateThread(nullptr, 0, ScanThreadProc, pJob.get(), 0, nullptr));
    if (!m_hThread) {
        // No worker, no rows: leave the scanning state at once and say so,
        // rather than showing "Scanning" until the next stop.
        g_bScanRunning = false;
        NotifyScanState(FALSE, nullptr, 0);
        AfxMessageBox(L"Unable to start the scan: the system could not create its thread.",
                      MB_ICONERROR);
        return;
    }
    pJob.release(); // the worker's now
    NotifyScanState(TRUE, &path, nUnit);
}

void CTallvaneView::StopScan()
{
    g_bScanRunning = false;
    if (!m_hThread || m_bStopping)
        return;
    m_bStopping = TRUE;
    if (m_hAbortEvent)
        ::SetEvent(m_hAbortEvent.Get());
    // The worker may be blocked sending WM_SCANFINISHED to this thread.
    CScanBridge::WaitForWorker(m_hThread.Get());
    m_hThread.Reset();
    m_bStopping = FALSE;
}

LRESULT CTallvaneView::OnScanRows(WPARAM, LPARAM)
{
    DeliverRowBatch();
    return 0;
}

void CTallvaneView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRowPollTimer) {
        DeliverRowBatch();
    } else if (nIDEvent == kOutlineTimer) {
        ::KillTimer(m_hWnd, kOutlineTimer);
        OutlineSelectedRows();
    } else {
        SetMsgHandled(FALSE);
    }
}

void CTallvaneView::DeliverRowBatch()
{
    // A fast walk makes a row faster than this thread appends one, so a
    // wake-up per row (a post, a queue round trip and a list update each)
    // would cost as much again as the walk. While rows keep coming they are
    // fetched on a short timer and the worker posts nothing; the first empty
    // fetch stops the timer and the next row posts a wake-up again.
    std::vector<ScanRow> rows;
    if (!m_bridge.TakeBatch(rows)) {
        ::KillTimer(m_hWnd, kRowPollTimer);
        return;
    }
    // Without a timer, a posted wake-up keeps the polling alive instead.
    if (!::SetTimer(m_hWnd, kRowPollTimer, kRowPollMs, nullptr))
        ::PostMessageW(m_hWnd, WM_SCANROWS, 0, 0);
    AppendRows(rows);
}

void CTallvaneView::DeliverPendingRows()
{
    AppendRows(m_bridge.TakeAll());
}

void CTallvaneView::AppendRows(const std::vector<ScanRow>& rows)
{
    if (!rows.empty())
        m_bRowsFinished = FALSE; // rows to finish again
    m_wndReport.AppendRows(rows);
}

void CTallvaneView::FinishRows()
{
    // An abort ends a scan twice: inside StopScan, where the worker's
    // WM_SCANFINISHED arrives, and in the abort command right after. The rows
    // are sorted once: a second sort may swap rows that compare equal.
    if (std::exchange(m_bRowsFinished, TRUE))
        return;
    DeliverPendingRows();
    KeepFinishedScan();
    m_wndReport.FinishRows();
    UpdateFolderViews();
}
