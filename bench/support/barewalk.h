// The walk alone, as the benchmarks' yardstick: the walker on a worker thread
// through the program's own thread procedure, with a row callback that only
// counts.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>

#include "scan/scanthread.h"
#include "scan/threaddata.h"
#include "support/benchclock.h"

inline std::atomic<int> g_nBareWalkRows{0};

inline int CountBareWalkRow(const wchar_t*, CThreadData*)
{
    ++g_nBareWalkRows;
    return 1;
}

// Seconds from the thread's start to its end (-1 without a thread); nRows
// gets the rows the walker reported.
inline double BareWalk(const std::wstring& root, int& nRows)
{
    g_nBareWalkRows = 0;
    auto* pJob = new CThreadData;
    pJob->m_strPath = root;
    pJob->m_bRecursive = TRUE;
    pJob->m_pfnRowCallback = &CountBareWalkRow;
    const double t0 = Now();
    HANDLE hThread = ::CreateThread(nullptr, 0, ScanThreadProc, pJob, 0, nullptr);
    if (!hThread) {
        delete pJob;
        return -1;
    }
    ::WaitForSingleObject(hThread, INFINITE);
    const double t = Now() - t0;
    ::CloseHandle(hThread);
    nRows = g_nBareWalkRows;
    return t;
}
