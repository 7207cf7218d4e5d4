// The folders on the way to a deep path, read on a worker thread.
//
// Selecting a path reads every folder on its way. Each read opens a folder n
// levels deep, which costs the system about n (under Wine, far more), so a
// path hundreds of levels deep can take seconds, and a window that read them
// itself would hang meanwhile. The worker reads them as the tree's walk would
// (CFolderWalkReader, each folder inside the one above it, the next chosen in
// each listing by its upper-case name) and posts a message when done; the
// tree then walks the way with these listings, on its own thread, in one go.
#pragma once
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/uniquehandle.h"
#include "foldertree/treeseams.h"

class CWayReading {
public:
    // components: the drive item's text ("C:\") and then the upper-case
    // names on the way (SplitSelectPathCopy). When all is read, or the read
    // stopped, nMsg is posted to hNotify with nGeneration as its wParam.
    // Null when no thread can be started.
    static std::shared_ptr<CWayReading> Start(std::vector<std::wstring> components, HWND hNotify, UINT nMsg,
                                              WPARAM nGeneration);
    CWayReading(const CWayReading&) = delete;
    CWayReading& operator=(const CWayReading&) = delete;

    // TRUE when the worker has finished within nMs.
    bool Wait(DWORD nMs) const;
    // Asks the worker to stop after the folder it is reading; it still posts.
    void Cancel() { m_bCancel = true; }

    // The sub-folders of folder (with its final backslash) as the worker read
    // them; the reports of that read are told now. False when the worker did
    // not read that folder (it stopped before it, or the way went elsewhere).
    // Only after Wait said it has finished.
    bool Take(const std::wstring& folder, std::vector<std::wstring>& names) const;

private:
    CWayReading() = default;
    static DWORD WINAPI ThreadProc(LPVOID pParam);
    void Read();

    struct CLevel {
        std::wstring strFolder; // with a final backslash
        std::vector<std::wstring> names;
        treeseams::CQueryCollector::Reports reports;
    };
    std::vector<std::wstring> m_components;
    std::vector<CLevel> m_levels; // written by the worker until m_hDone is set
    HWND m_hNotify = nullptr;
    UINT m_nMsg = 0;
    WPARAM m_nGeneration = 0;
    mutable size_t m_nNextTake = 0; // where Take looks first
    std::atomic<bool> m_bCancel{false};
    CKernelHandle m_hDone; // manual-reset, set when the worker is done
};
