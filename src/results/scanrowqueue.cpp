/*
 * Rows pass under one mutex: BeginGeneration starts a generation and clears the queue, the worker
 * pushes rows stamped with it, and the user-interface thread takes them all by a swap, so the lock
 * covers only a clear, an append or a swap.
 */
#include "results/scanrowqueue.h"

#include "framework/messages.h"

UINT CScanRowQueue::BeginGeneration(HWND hNotify)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_rows.clear();
    m_hNotify = hNotify;
    m_bWakeUpPosted = FALSE;
    return ++m_nGeneration;
}

BOOL CScanRowQueue::Push(UINT nGeneration, ScanRow&& row)
{
    // The handle is read under the lock but posted only after the lock is released.
    HWND hWake = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A row pushed after a newer BeginGeneration is dropped here.
        if (nGeneration != m_nGeneration)
            return FALSE;
        m_rows.push_back(std::move(row));
        if (!m_bWakeUpPosted) {
            m_bWakeUpPosted = TRUE;
            hWake = m_hNotify;
        }
    }
    // One wake-up per batch: rows arriving before the user-interface thread
    // empties the queue ride along with it.
    if (hWake)
        ::PostMessageW(hWake, WM_SCANROWS, 0, 0);
    return TRUE;
}

std::vector<ScanRow> CScanRowQueue::TakeAll()
{
    std::vector<ScanRow> rows;
    std::lock_guard<std::mutex> lock(m_lock);
    // The swap hands over the whole vector and leaves the queue empty.
    rows.swap(m_rows);
    m_bWakeUpPosted = FALSE;
    return rows;
}

BOOL CScanRowQueue::TakeBatch(std::vector<ScanRow>& rows)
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
