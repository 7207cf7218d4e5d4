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

#include "base/hook.h"
#include "base/uniquehandle.h"
#include "scanjson/scanjsonreader.h"
#include "scanstore/scanstore.h"

// What the worker reads the file with (ReadScanJson): a seam, so that a test
// can stand in a read that the system never ends.
using ReadScanFileFn = bool(const std::wstring& path, std::shared_ptr<CScanStore>& store, CScanJsonInfo& info,
                            const CReadProgress& progress, std::wstring& error);
CHook<ReadScanFileFn>& ReadScanFileHook();

class CScanFileJob {
public:
    // When done, the worker posts nMsg to hWnd with wParam nCookie.
    CScanFileJob(std::wstring path, HWND hWnd, UINT nMsg, WPARAM nCookie);
    // Cancels a read still running and waits for its worker; a worker that a
    // read of the system holds past kLetGoAfterMs is let go (it owns all it
    // touches), so that neither a cancel nor the program's end can hang on it.
    ~CScanFileJob();
    CScanFileJob(const CScanFileJob&) = delete;
    CScanFileJob& operator=(const CScanFileJob&) = delete;

    // A cancelled read ends within 256 KB, a few milliseconds on a disk; a
    // worker still busy after this long is inside a read the system does not end.
    static constexpr DWORD kLetGoAfterMs = 2000;

    // Starts the worker; false (with Error() set) when it cannot be had.
    bool Start();
    // Asks the read to stop; it ends with "cancelled" within 256 KB.
    void Cancel() { m_pShared->bCancel = true; }
    // The share of the file read so far, 0 to 100.
    int PercentRead() const;
    const std::wstring& Path() const { return m_pShared->strPath; }

    // Once the message came (the worker has ended): the result.
    bool Succeeded() const { return m_pShared->pStore != nullptr; }
    const std::shared_ptr<CScanStore>& Store() const { return m_pShared->pStore; }
    const CScanJsonInfo& Info() const { return m_pShared->info; }
    const std::wstring& Error() const { return m_pShared->strError; }
    // Waits for the worker to end; once its message came, it has no more to do.
    void Wait();

private:
    // What the worker and the job share; the worker holds its own reference,
    // so a worker let go never touches freed memory.
    struct CShared {
        std::wstring strPath;
        HWND hWnd = nullptr;
        UINT nMsg = 0;
        WPARAM nCookie = 0;
        std::atomic<uint64_t> nRead{0};
        std::atomic<uint64_t> nTotal{0};
        std::atomic<bool> bCancel{false};
        // Written by the worker before it posts, read by the window after.
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring strError;
    };
    static DWORD WINAPI ThreadProc(void* pParam);
    static void Read(CShared& shared);

    std::shared_ptr<CShared> m_pShared;
    CKernelHandle m_hThread;
};
