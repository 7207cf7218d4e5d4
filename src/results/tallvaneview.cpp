#include "results/tallvaneview.h"

#include <cmath>
#include <cwchar>

#include "framework/winapp.h"
#include "results/numberformat.h"
#include "scan/scanthread.h"
#include "shell/framelink.h"
#include "shell/regsettings.h"

std::atomic<bool> g_bScanRunning{false};
CResultsList g_wndReport;

IMPLEMENT_DYNCREATE(CTallvaneView, CView)

namespace {

// The view's rows travel through this queue; the job carries the generation
// of the scan it belongs to.
CScanRowQueue g_rowQueue;

class CScanJob : public CThreadData {
public:
    UINT m_nGeneration = 0;
};

// Row batches while a scan streams rows; short enough to look immediate.
constexpr UINT_PTR kRowPollTimer = 1;
constexpr UINT kRowPollMs = 50;
constexpr LPARAM kRowFolder = RC_ROWKIND_BAR, kRowSeparator = RC_ROWKIND_SEPARATOR,
                 kRowTotal = RC_ROWKIND_TOTAL;

struct ColumnDef {
    const wchar_t* caption;
    UINT nFormat;
    int nWidth;
};
constexpr ColumnDef kColumns[] = {
    {L"Directory", 0x4000, 100}, {L"SubDirs", 0x4000, 50}, {L"Files", 0x4000, 50},
    {L"Size (MB)", 0x4001, 90},  {L"Proportion", 0x4000, 300},
};

// value / 2^shift in floating point; a damaged unit setting gives 0 or a
// huge number, never undefined behaviour.
double ScaleToUnit(double value, int nShift)
{
    return std::ldexp(value, -nShift);
}

// Groups the digits of a size in the given unit: 1536 bytes in KB -> "1.500".
std::wstring FormatSizeText(double value)
{
    // Room for the grouped form of the longest text "%.3f" may give here.
    wchar_t buf[512];
    if (std::swprintf(buf, 256, L"%.3f", value) < 0)
        buf[0] = L'\0';
    buf[255] = L'\0';
    return FormatNumberString(buf);
}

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
    if (!CView::Create(dwStyle, rect, hParent, nID))
        return FALSE;
    if (!g_wndReport.Create(WS_VISIBLE, RECT{0, 0, 0, 0}, m_hWnd, kReportId))
        return FALSE;
    // The list object outlives its window; only the first view of the process
    // defines the columns.
    if (g_wndReport.GetColumnCount() == 0) {
        for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
            REPORTCOLUMN col{};
            col.nFormat = kColumns[i].nFormat;
            col.nWidth = kColumns[i].nWidth;
            col.pszText = kColumns[i].caption;
            g_wndReport.InsertColumn(i, col);
        }
    }
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        g_wndReport.ShowColumn(i, i);
    return TRUE;
}

void CTallvaneView::OnDraw(HDC)
{
    // The list covers the whole view.
}

void CTallvaneView::OnSize(UINT nType, int cx, int cy)
{
    DefWindowProc(WM_SIZE, nType, MAKELPARAM(cx, cy));
    if (g_wndReport.m_hWnd)
        ::SetWindowPos(g_wndReport.m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE);
}

void CTallvaneView::NotifyScanState(BOOL bScanning, const std::wstring* pPath, int nUnitShift)
{
    if (IFrameLink* pLink = GetFrameLink())
        pLink->SetScanState(bScanning, pPath, nUnitShift);
}

void CTallvaneView::StartScan(std::wstring path)
{
    StopScan();
    if (!m_hAbortEvent) {
        m_hAbortEvent.Reset(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
        if (m_hAbortEvent)
            ::WaitForSingleObject(m_hAbortEvent.Get(), 0);
    } else {
        ::ResetEvent(m_hAbortEvent.Get());
    }
    g_wndReport.ResetRows();
    const int nUnit = CRegSettings().GetUnit();

    auto* pJob = new CScanJob;
    pJob->m_bRecursive = TRUE;
    pJob->m_strPath = path;
    pJob->m_pfnRowCallback = &CTallvaneView::OnScanRow;
    pJob->m_nUnitShift = nUnit;
    pJob->m_hAbortEvent = m_hAbortEvent.Get();
    IFrameLink* pLink = GetFrameLink();
    pJob->m_hWndFrame = pLink ? pLink->GetFrameHwnd() : AfxGetMainWnd();
    pJob->m_nGeneration = g_rowQueue.BeginGeneration(m_hWnd);

    g_bScanRunning = true;
    ::Sleep(0);
    m_hThread.Reset(::CreateThread(nullptr, 0, ScanThreadProc, pJob, 0, nullptr));
    if (!m_hThread) {
        // No worker, no rows: leave the scanning state at once and say so,
        // rather than showing "Scanning" until the next stop.
        delete pJob;
        g_bScanRunning = false;
        NotifyScanState(FALSE, nullptr, 0);
        AfxMessageBox(L"Unable to start the scan: the system could not create its thread.",
                      MB_ICONERROR);
        return;
    }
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
    // The worker may be blocked sending WM_SCANFINISHED to this thread: wake on
    // sent messages and deliver them. Posted messages (user input among them)
    // are left in the queue: dispatching them here would let a click start
    // another scan in the middle of this stop.
    HANDLE hThread = m_hThread.Get();
    for (;;) {
        const DWORD wait = ::MsgWaitForMultipleObjects(1, &hThread, FALSE, 500, QS_SENDMESSAGE);
        if (wait == WAIT_OBJECT_0 || wait == WAIT_FAILED)
            break;
        MSG msg;
        // Any peek delivers pending sent messages; the empty filter retrieves nothing.
        ::PeekMessageW(&msg, nullptr, WM_SCANROWS + 0x7000, WM_SCANROWS + 0x7000, PM_NOREMOVE);
    }
    m_hThread.Reset();
    m_bStopping = FALSE;
}

int CTallvaneView::OnScanRow(const wchar_t* pszName, CThreadData* pJob)
{
    if (!g_bScanRunning)
        return 0;
    auto* pScanJob = static_cast<CScanJob*>(pJob);
    ScanRow row;
    row.nBarTotal = static_cast<UINT>(pJob->m_nTotalSize / 1024);
    row.nBarTotalBytes = pJob->m_nTotalSize;
    const wchar_t* pszLast = std::wcsrchr(pszName, L'\\');
    row.strName = pszLast ? pszLast + 1 : pszName;
    if (row.strName.size() > 259)
        row.strName.resize(259);
    row.nKind = pJob->m_nRowKind;
    row.nSubDirs = pJob->m_nSubDirs;
    row.nFiles = pJob->m_nFiles;
    row.nSize = pJob->m_nSize;
    row.nUnitShift = pJob->m_nUnitShift;
    // The walker reports the total row last; nothing after it is wanted.
    if (row.nKind == RK_TOTAL)
        g_bScanRunning = false;
    g_rowQueue.Push(pScanJob->m_nGeneration, std::move(row));
    return 1;
}

LRESULT CTallvaneView::OnScanRows(WPARAM, LPARAM)
{
    DeliverRowBatch();
    return 0;
}

void CTallvaneView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRowPollTimer)
        DeliverRowBatch();
    else
        SetMsgHandled(FALSE);
}

void CTallvaneView::DeliverRowBatch()
{
    // A fast walk makes a row faster than this thread appends one, so a
    // wake-up per row (a post, a queue round trip and a list update each)
    // would cost as much again as the walk. While rows keep coming they are
    // fetched on a short timer and the worker posts nothing; the first empty
    // fetch stops the timer and the next row posts a wake-up again.
    std::vector<ScanRow> rows;
    if (!g_rowQueue.TakeBatch(rows)) {
        ::KillTimer(m_hWnd, kRowPollTimer);
        return;
    }
    // Without a timer, a posted wake-up keeps the polling alive instead.
    if (!::SetTimer(m_hWnd, kRowPollTimer, kRowPollMs, nullptr))
        ::PostMessageW(m_hWnd, WM_SCANROWS, 0, 0);
    for (const ScanRow& row : rows)
        AppendRow(row);
}

void CTallvaneView::DeliverPendingRows()
{
    for (const ScanRow& row : g_rowQueue.TakeAll())
        AppendRow(row);
}

void CTallvaneView::FinishRows()
{
    DeliverPendingRows();
    g_wndReport.SettleBarTotal();
    g_wndReport.SortByHeaderMark();
}

void CTallvaneView::AppendRow(const ScanRow& row)
{
    g_wndReport.SetBarTotal(row.nBarTotal);
    g_wndReport.SetBarTotalBytes(row.nBarTotalBytes);
    const int nItem = g_wndReport.InsertItem(g_wndReport.GetItemCount(), row.strName.c_str());
    const bool bSeparator = row.nKind == RK_SEPARATOR;
    if (!bSeparator)
        g_wndReport.SetRowBytes(nItem, row.nSize);

    REPORTITEM item{};
    item.nMask = RCIF_TEXT;
    item.iItem = nItem;
    item.iTextColor = item.iImage = item.iCheck = item.iBkColor = item.nIndent = -1;
    std::wstring text;
    item.iSubItem = 1;
    text = bSeparator ? L"" : std::to_wstring(static_cast<int>(row.nSubDirs));
    item.pszText = const_cast<LPWSTR>(text.c_str());
    g_wndReport.SetItem(item);

    item.iSubItem = 2;
    text = bSeparator ? L"" : std::to_wstring(static_cast<int>(row.nFiles));
    item.pszText = const_cast<LPWSTR>(text.c_str());
    g_wndReport.SetItem(item);

    item.iSubItem = 3;
    text = bSeparator ? L""
                      : FormatSizeText(ScaleToUnit(static_cast<double>(static_cast<LONGLONG>(row.nSize)),
                                                   row.nUnitShift));
    item.pszText = const_cast<LPWSTR>(text.c_str());
    g_wndReport.SetItem(item);

    item.iSubItem = 4;
    item.nMask = RCIF_PARAM | RCIF_VALUE;
    item.pszText = nullptr;
    if (bSeparator) {
        item.lParam = kRowSeparator;
        item.nValue = 0;
    } else {
        item.lParam = row.nKind == RK_TOTAL ? kRowTotal : kRowFolder;
        item.nValue = static_cast<UINT>(row.nSize / 1024);
    }
    g_wndReport.SetItem(item);
}

void CTallvaneView::ReformatSizes(int nUnitShift, const std::wstring& unitName)
{
    const int n = g_wndReport.GetItemCount();
    const int nValueColumn = n > 0 ? g_wndReport.FindValueColumn() : -1;
    if (nValueColumn > 0) {
        for (int i = 0; i < n; ++i) {
            REPORTITEM item{};
            item.nMask = RCIF_PARAM | RCIF_VALUE;
            item.iItem = i;
            item.iSubItem = nValueColumn;
            if (!g_wndReport.GetItem(item) || item.lParam == kRowSeparator)
                continue;
            // The exact byte count where the row has one; the kilobyte value
            // holds only 32 bits.
            ULONGLONG nBytes = 0;
            double value = static_cast<UINT>(item.nValue);
            if (g_wndReport.GetRowBytes(i, nBytes))
                value = ScaleToUnit(static_cast<double>(nBytes), nUnitShift);
            else if (nUnitShift != 10)
                value = ScaleToUnit(value, nUnitShift - 10);
            const std::wstring text = FormatSizeText(value);
            REPORTITEM cell{};
            cell.nMask = RCIF_TEXT;
            cell.iItem = i;
            cell.iSubItem = nValueColumn - 1;
            cell.pszText = const_cast<LPWSTR>(text.c_str());
            g_wndReport.SetItem(cell);
        }
    }
    CFlatHeaderCtrl* pHeader = g_wndReport.GetHeaderCtrl();
    if (!pHeader)
        return;
    std::wstring caption = L"Size (" + unitName + L")";
    HDITEMW hdi{};
    hdi.mask = HDI_TEXT;
    hdi.pszText = caption.data();
    const int nPos = g_wndReport.FindColumnPosition(3);
    // FindColumnPosition gives a header position; the message wants the item index.
    const int nHeaderItem = nPos >= 0 ? static_cast<int>(pHeader->SendMessage(HDM_ORDERTOINDEX, nPos)) : -1;
    if (nHeaderItem >= 0)
        pHeader->SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nHeaderItem), reinterpret_cast<LPARAM>(&hdi));
}
