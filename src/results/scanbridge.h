// CScanBridge: the hand-over of scan rows from the worker thread to the
// user-interface thread, which alone touches the report list.
//
// Why the hand-over cannot deadlock:
// - Marshalling, not a lock around the list. The list's own operations (scroll
//   ranges, invalidation, header messages) call into the window manager; a
//   worker holding a lock while the window manager talks to the user-interface
//   thread, which waits for the same lock in its paint handler, would be a
//   deadlock. Here the worker only appends to a vector under a lock that
//   guards nothing but that vector and is never held across a call out.
// - The worker never waits for the user-interface thread on account of a row:
//   it posts (never sends) one wake-up, WM_SCANROWS, per batch.
// - The worker's one synchronous message is WM_SCANFINISHED to the frame, at
//   its very end (ScanThreadProc). The user-interface thread waits for a
//   worker only in WaitForWorker, which delivers the messages sent to it
//   meanwhile, so that send completes and the worker ends. Posted messages
//   (user input among them) stay queued: dispatching them there would let a
//   click start another scan in the middle of a stop.
//
// Every scan has a generation number: rows of an older scan still in the
// queue (or pushed by a worker that has not noticed its stop yet) are dropped,
// so a new scan's list never shows an old scan's row. The queue is shared by
// the bridge and its jobs, so a worker never outlives what it pushes into.
#pragma once
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "scan/threaddata.h"

// Rows of the current scan are still wanted. Set when a scan starts, cleared
// by its stop and by its total row; read by the row callback first thing.
extern std::atomic<bool> g_bScanRunning;

// Longest row name kept (whole names of sub-folders are kept beside the list).
constexpr size_t kMaxRowName = 259;

struct ScanRow {
    std::wstring strName;     // display name (after the last backslash)
    ERowKind nKind = RK_SUBFOLDER;
    DWORD nSubDirs = 0;
    DWORD nFiles = 0;
    ULONGLONG nSize = 0;      // bytes
    ULONGLONG nAlloc = 0;     // bytes on disk
    int nUnitShift = 20;
    UINT nBarTotal = 0;       // the bar total when the row was made, whole KB
    ULONGLONG nBarTotalBytes = 0; // the same, exact
    ULONGLONG nBarTotalAlloc = 0; // the same on disk
};

class CScanBridge {
public:
    CScanBridge();
    ~CScanBridge();
    CScanBridge(const CScanBridge&) = delete;
    CScanBridge& operator=(const CScanBridge&) = delete;

    // User-interface thread: a job for a new scan, with the row callback set,
    // whose wake-ups go to hNotify; queued rows of earlier scans are dropped.
    // The caller fills in the rest and hands it to the worker, which deletes it.
    std::unique_ptr<CThreadData> NewJob(HWND hNotify);

    // The row callback of the bridge's jobs (worker thread): nothing while
    // g_bScanRunning is clear; otherwise queues a copy of the row (the total
    // row clears the flag: nothing after it is wanted) and returns 1.
    static int OnScanRow(const wchar_t* pszName, CThreadData* pJob);

    // User-interface thread: drops every queued row, and those the running
    // worker still pushes: a new generation begins without a job of its own.
    void DropQueued();

    // User-interface thread: takes every queued row of the current scan.
    std::vector<ScanRow> TakeAll();
    // User-interface thread, for a caller that polls while rows keep coming:
    // takes every queued row and returns TRUE with the wake-up still counted
    // as posted, so the worker posts no more (the caller promises to call
    // again soon); when nothing is queued, re-arms the wake-up and returns FALSE.
    BOOL TakeBatch(std::vector<ScanRow>& rows);

    // User-interface thread: waits until hThread has ended, delivering the
    // messages other threads send to this one meanwhile and no others.
    static void WaitForWorker(HANDLE hThread);

private:
    class CQueue;
    class CJob;
    std::shared_ptr<CQueue> m_pQueue;
};
