#include "results/scanbridge.h"

#include <cwchar>
#include <mutex>

#include "base/tvmessages.h"

std::atomic<bool> g_bScanRunning{false};

namespace {

// No window of the program is ever posted this number: a peek filtered on it
// retrieves nothing, yet delivers the messages sent to the thread meanwhile.
constexpr UINT kSentMessagesOnlyFilter = WM_SCANROWS + 0x7000;

// The longest name a list cell keeps.

} // namespace

class CScanBridge::CQueue {
public:
    UINT BeginGeneration(HWND hNotify)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_rows.clear();
        m_hNotify = hNotify;
        m_bWakeUpPosted = FALSE;
        return ++m_nGeneration;
    }

    void DropQueued()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_rows.clear();
        m_bWakeUpPosted = FALSE;
        ++m_nGeneration;
    }

    // Worker thread: FALSE when nGeneration is no longer current (the row is dropped).
    BOOL Push(UINT nGeneration, ScanRow&& row)
    {
        HWND hWake = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (nGeneration != m_nGeneration)
                return FALSE;
            m_rows.push_back(std::move(row));
            if (!m_bWakeUpPosted) {
                m_bWakeUpPosted = TRUE;
                hWake = m_hNotify;
            }
        }
        // One wake-up per batch: rows arriving before the user-interface
        // thread empties the queue ride along with it.
        if (hWake)
            ::PostMessageW(hWake, WM_SCANROWS, 0, 0);
        return TRUE;
    }

    std::vector<ScanRow> TakeAll()
    {
        std::vector<ScanRow> rows;
        std::lock_guard<std::mutex> lock(m_lock);
        rows.swap(m_rows);
        m_bWakeUpPosted = FALSE;
        return rows;
    }

    BOOL TakeBatch(std::vector<ScanRow>& rows)
    {
        rows.clear();
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_rows.empty()) {
            m_bWakeUpPosted = FALSE;
            return FALSE;
        }
        rows.swap(m_rows);
        return TRUE;
    }

private:
    std::mutex m_lock;
    std::vector<ScanRow> m_rows;
    UINT m_nGeneration = 0;
    HWND m_hNotify = nullptr;
    BOOL m_bWakeUpPosted = FALSE;
};

// The job carries the queue and the generation of the scan it belongs to.
class CScanBridge::CJob : public CThreadData {
public:
    std::shared_ptr<CQueue> m_pQueue;
    UINT m_nGeneration = 0;
};

CScanBridge::CScanBridge() : m_pQueue(std::make_shared<CQueue>()) {}

CScanBridge::~CScanBridge() = default;

std::unique_ptr<CThreadData> CScanBridge::NewJob(HWND hNotify)
{
    auto pJob = std::make_unique<CJob>();
    pJob->m_pfnRowCallback = &CScanBridge::OnScanRow;
    pJob->m_pQueue = m_pQueue;
    pJob->m_nGeneration = m_pQueue->BeginGeneration(hNotify);
    return pJob;
}

int CScanBridge::OnScanRow(const wchar_t* pszName, CThreadData* pJob)
{
    if (!g_bScanRunning)
        return 0;
    auto* pBridgeJob = static_cast<CJob*>(pJob);
    ScanRow row;
    row.nBarTotal = static_cast<UINT>(pJob->m_nTotalSize / 1024);
    row.nBarTotalBytes = pJob->m_nTotalSize;
    const wchar_t* pszLast = std::wcsrchr(pszName, L'\\');
    row.strName = pszLast ? pszLast + 1 : pszName;
    if (row.strName.size() > kMaxRowName)
        row.strName.resize(kMaxRowName);
    row.nKind = pJob->m_nRowKind;
    row.nSubDirs = pJob->m_nSubDirs;
    row.nFiles = pJob->m_nFiles;
    row.nSize = pJob->m_nSize;
    row.nAlloc = pJob->m_nAlloc;
    row.nBarTotalAlloc = pJob->m_nTotalAlloc;
    row.nUnitShift = pJob->m_nUnitShift;
    // The walker reports the total row last; nothing after it is wanted.
    if (row.nKind == RK_TOTAL)
        g_bScanRunning = false;
    pBridgeJob->m_pQueue->Push(pBridgeJob->m_nGeneration, std::move(row));
    return 1;
}

void CScanBridge::DropQueued()
{
    m_pQueue->DropQueued();
}

std::vector<ScanRow> CScanBridge::TakeAll()
{
    return m_pQueue->TakeAll();
}

BOOL CScanBridge::TakeBatch(std::vector<ScanRow>& rows)
{
    return m_pQueue->TakeBatch(rows);
}

void CScanBridge::WaitForWorker(HANDLE hThread)
{
    for (;;) {
        const DWORD wait = ::MsgWaitForMultipleObjects(1, &hThread, FALSE, 500, QS_SENDMESSAGE);
        if (wait == WAIT_OBJECT_0 || wait == WAIT_FAILED)
            break;
        MSG msg;
        ::PeekMessageW(&msg, nullptr, kSentMessagesOnlyFilter, kSentMessagesOnlyFilter, PM_NOREMOVE);
    }
}
