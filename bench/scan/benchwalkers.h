// The walker forms the scan benchmark sets side by side with the shipped one.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "scan/threaddata.h"

namespace benchwalk {

// The walk as first designed: recursive, a record buffer of cbBuffer bytes
// zeroed per folder, a wait on the folder handle before every query, every
// name copied. With 616 bytes and bWaitBeforeQuery it is the original form.
int RecursiveNativeWalk(CThreadData& job, ULONG cbBuffer, bool bWaitBeforeQuery);

// The same folds and rows over FindFirstFileExW (FindExInfoBasic,
// FIND_FIRST_EX_LARGE_FETCH) with full paths.
int FindFirstWalk(CThreadData& job);

// The fastest enumeration loop: native calls, 64 KiB buffer, no rows, no
// bookkeeping beyond counting. Returns the number of entries below the folder.
unsigned long long RawNativeCount(const std::wstring& path);

} // namespace benchwalk
