#include "shell/scanfilejob.h"

#include <utility>

#include "shell/regularfile.h"

CHook<ReadScanFileFn>& ReadScanFileHook()
{
    static CHook<ReadScanFileFn> hook(ReadScanJson);
    return hook;
}

CScanFileJob::CScanFileJob(std::wstring path, HWND hWnd, UINT nMsg, WPARAM nCookie)
    : m_pShared(std::make_shared<CShared>())
{
    m_pShared->strPath = std::move(path);
    m_pShared->hWnd = hWnd;
    m_pShared->nMsg = nMsg;
    m_pShared->nCookie = nCookie;
}

CScanFileJob::~CScanFileJob()
{
    Cancel();
    // A worker let go still posts its message at the end; the window drops it
    // (its cookie is old), or it is gone and the post fails.
    if (m_hThread)
        ::WaitForSingleObject(m_hThread.Get(), kLetGoAfterMs);
}

bool CScanFileJob::Start()
{
    // The worker's own reference, handed over with the thread.
    auto* pWorkerShare = new std::shared_ptr<CShared>(m_pShared);
    m_hThread.Reset(::CreateThread(nullptr, 0, ThreadProc, pWorkerShare, 0, nullptr));
    if (!m_hThread) {
        delete pWorkerShare;
        m_pShared->strError = L"the system could not create a thread to read it";
    }
    return static_cast<bool>(m_hThread);
}

void CScanFileJob::Wait()
{
    if (m_hThread)
        ::WaitForSingleObject(m_hThread.Get(), INFINITE);
}

int CScanFileJob::PercentRead() const
{
    const uint64_t nTotal = m_pShared->nTotal;
    if (nTotal == 0)
        return 0;
    const uint64_t nRead = m_pShared->nRead;
    return nRead >= nTotal ? 100 : static_cast<int>(nRead * 100 / nTotal);
}

void CScanFileJob::Read(CShared& shared)
{
    // A pipe or a device is refused before a byte is read: a read of it could
    // wait for ever, and nothing ends such a read here.
    shared.strError = WhyNotADiskFile(shared.strPath);
    if (!shared.strError.empty())
        return;
    CReadProgress progress;
    progress.pBytesRead = &shared.nRead;
    progress.pBytesTotal = &shared.nTotal;
    progress.pCancel = &shared.bCancel;
    std::shared_ptr<CScanStore> pStore;
    if (ReadScanFileHook()(shared.strPath, pStore, shared.info, progress, shared.strError))
        shared.pStore = std::move(pStore);
}

DWORD WINAPI CScanFileJob::ThreadProc(void* pParam)
{
    const std::unique_ptr<std::shared_ptr<CShared>> pWorkerShare(static_cast<std::shared_ptr<CShared>*>(pParam));
    CShared& shared = **pWorkerShare;
    Read(shared);
    // The window may be gone already: the post then fails, and what the
    // worker wrote lives as long as its own reference.
    ::PostMessageW(shared.hWnd, shared.nMsg, shared.nCookie, 0);
    return 0;
}
