// CScanFileJob: one scan file read into a scan store on a worker thread, so
// that a file of a million entries leaves the window free to show how far the
// read has come and to take the user's cancel. The worker posts the window a
// message when it is done, in any way; the window then takes the result.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "base/uniquehandle.h"
#include "scanjson/scanjsonreader.h"
#include "scanstore/scanstore.h"

class CScanFileJob {
public:
    // When done, the worker posts nMsg to hWnd with wParam nCookie.
    CScanFileJob(std::wstring path, HWND hWnd, UINT nMsg, WPARAM nCookie);
    // Cancels a read still running and waits for its worker.
    ~CScanFileJob();
    CScanFileJob(const CScanFileJob&) = delete;
    CScanFileJob& operator=(const CScanFileJob&) = delete;

    // Starts the worker; false (with Error() set) when it cannot be had.
    bool Start();
    // Asks the read to stop; it ends with "cancelled" within 256 KB.
    void Cancel() { m_bCancel = true; }
    // The share of the file read so far, 0 to 100.
    int PercentRead() const;
    const std::wstring& Path() const { return m_strPath; }

    // Once the message came (the worker has ended): the result.
    bool Succeeded() const { return m_pStore != nullptr; }
    const std::shared_ptr<CScanStore>& Store() const { return m_pStore; }
    const CScanJsonInfo& Info() const { return m_info; }
    const std::wstring& Error() const { return m_strError; }
    // Waits for the worker to end.
    void Wait();

private:
    static DWORD WINAPI ThreadProc(void* pParam);

    const std::wstring m_strPath;
    const HWND m_hWnd;
    const UINT m_nMsg;
    const WPARAM m_nCookie;
    std::atomic<uint64_t> m_nRead{0};
    std::atomic<uint64_t> m_nTotal{0};
    std::atomic<bool> m_bCancel{false};
    // Written by the worker before it posts, read by the window after.
    std::shared_ptr<CScanStore> m_pStore;
    CScanJsonInfo m_info;
    std::wstring m_strError;
    CKernelHandle m_hThread;
};
