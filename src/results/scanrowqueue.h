// The hand-over of scan rows from the worker thread to the user-interface
// thread, which alone touches the report list.
//
// Why marshalling and not a lock around the list: the list's own operations
// (scroll ranges, invalidation, header messages) call into the window
// manager, and a worker holding a lock while the window manager talks to the
// user-interface thread, which waits for the same lock in its paint handler,
// is a deadlock. Here the worker only appends to a vector under a short lock
// and posts one wake-up; it never waits for the user-interface thread, so it
// cannot block StopScan's wait either.
//
// Every scan has a generation number: rows of an older scan still in the queue
// (or pushed by a worker that has not noticed its stop yet) are dropped, so a
// new scan's list never shows an old scan's row.
#pragma once
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "scan/threaddata.h"

struct ScanRow {
    std::wstring strName;     // display name (after the last backslash)
    ERowKind nKind = RK_SUBFOLDER;
    DWORD nSubDirs = 0;
    DWORD nFiles = 0;
    ULONGLONG nSize = 0;      // bytes
    int nUnitShift = 20;
    UINT nBarTotal = 0;       // the bar total when the row was made, whole KB
    ULONGLONG nBarTotalBytes = 0; // the same, exact
};

class CScanRowQueue {
public:
    // Starts a new generation: drops queued rows; wake-ups go to hNotify.
    UINT BeginGeneration(HWND hNotify);
    // Worker thread: queues a row of generation nGeneration; returns FALSE when
    // that generation is no longer current (the row is dropped).
    BOOL Push(UINT nGeneration, ScanRow&& row);
    // User-interface thread: takes every queued row of the current generation.
    std::vector<ScanRow> TakeAll();
    // User-interface thread, for a caller that polls while rows keep coming:
    // takes every queued row and returns TRUE with the wake-up still counted
    // as posted, so the worker posts no more (the caller promises to call
    // again soon); when nothing is queued, re-arms the wake-up and returns FALSE.
    BOOL TakeBatch(std::vector<ScanRow>& rows);

private:
    mutable std::mutex m_lock;
    std::vector<ScanRow> m_rows;
    UINT m_nGeneration = 0;
    HWND m_hNotify = nullptr;
    BOOL m_bWakeUpPosted = FALSE;
};
