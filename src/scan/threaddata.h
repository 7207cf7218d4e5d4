// The scan job: input of one scan, its running counters and the row callback.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "scan/scanprogress.h"
#include "scanstore/scanstore.h"
#include "scanstore/walksink.h"

class CThreadData;

// Called on the worker thread once per row; reads the job's counters and must
// not change them. The walker ignores the result, except that Run returns the
// last one.
typedef int (*PFNSCANROWCALLBACK)(const wchar_t* pszName, CThreadData* pJob);

// Which row a callback is receiving. A sub-folder may be called "Total" or
// "Selected folder", so the name alone cannot tell the summary rows apart.
enum ERowKind {
    RK_SUBFOLDER, // an immediate sub-folder of the selected folder
    RK_SEPARATOR, // the separator row (three U+00AD); counters are meaningless
    RK_SELECTED,  // "Selected folder": files lying directly in the selected folder
    RK_TOTAL,     // "Total": the column sums, always the last row
};

// The name of the separator row: three SOFT HYPHEN characters.
constexpr const wchar_t* kSeparatorRowName = L"\u00AD\u00AD\u00AD";
constexpr const wchar_t* kSelectedRowName = L"Selected folder";
constexpr const wchar_t* kTotalRowName = L"Total";

// Filled on the user-interface thread before the worker starts; from then on
// used by the worker thread only, which destroys it when the scan ends.
class CThreadData {
public:
    CThreadData() = default;
    virtual ~CThreadData() = default;
    CThreadData(const CThreadData&) = delete;
    CThreadData& operator=(const CThreadData&) = delete;

    HANDLE m_hAbortEvent = nullptr;  // borrowed from the view, polled by the walker
    std::wstring m_strPath;          // absolute Win32 path beginning with a drive letter
    DWORD m_nFiles = 0;              // current group: files
    DWORD m_nSubDirs = 0;            // current group: sub-folders
    ULONGLONG m_nSize = 0;           // current group: bytes (logical sizes)
    ULONGLONG m_nAlloc = 0;          // current group: bytes on disk (allocation sizes)
    BOOL m_bRecursive = TRUE;        // descend into sub-folders; without it only files count
    // Count and enter names beginning with a period (".git", ".cache") like
    // other names; without it they are left out of every row.
    BOOL m_bIncludeDotNames = FALSE;
    // Stop with a warning box for each folder that cannot be opened; without
    // it such folders are only counted. The selected folder itself always warns.
    BOOL m_bWarnEachUnreadable = TRUE;
    DWORD m_nUnreadable = 0;         // folders below the selected one that could not be opened
    DWORD m_nDotNamesLeftOut = 0;    // names beginning with a period met and left out (not "." and "..")
    // When set, the walker publishes its running figures here, once per batch
    // of records, for a reader on another thread.
    std::shared_ptr<CScanProgress> m_pProgress;
    int m_nUnitShift = 20;           // 10 = KB, 20 = MB, 30 = GB; read by the view only
    ULONGLONG m_nTotalSize = 0;      // bytes of all groups folded so far
    ULONGLONG m_nTotalAlloc = 0;     // the same on disk
    PFNSCANROWCALLBACK m_pfnRowCallback = nullptr;
    HWND m_hWndFrame = nullptr;      // told with WM_SCANFINISHED when the scan ends; may be null
    ERowKind m_nRowKind = RK_SUBFOLDER; // set by the walker before every row callback
    // When set, the walker records every folder and file it counts here and
    // finishes it before the summary rows; the user-interface thread reads it
    // only once the worker has ended (or is blocked in WM_SCANFINISHED).
    std::shared_ptr<CScanStore> m_pStore;
    // When set, the walker records into this sink instead of m_pStore (a
    // scan written to a file as it goes); borrowed, it must outlive the walk.
    CWalkSink* m_pSink = nullptr;
};
