// The scan worker thread's procedure.
#pragma once
#include <windows.h>

// Takes ownership of a heap-allocated CThreadData (new CThreadData), runs the
// walker on it, reports "Operation failed" through the failure box seam
// (scanseams.h) when the native calls are missing or memory runs out,
// sends WM_SCANFINISHED to the job's frame window (skipped when it is null),
// deletes the job and returns 0.
//
// The send is synchronous: whoever waits for this thread to end must deliver
// the messages sent to it meanwhile.
DWORD WINAPI ScanThreadProc(LPVOID pJob);
