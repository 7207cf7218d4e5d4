#include "shell/scanfilejob.h"

#include <utility>

CScanFileJob::CScanFileJob(std::wstring path, HWND hWnd, UINT nMsg, WPARAM nCookie)
    : m_strPath(std::move(path)), m_hWnd(hWnd), m_nMsg(nMsg), m_nCookie(nCookie)
{
}

CScanFileJob::~CScanFileJob()
{
    Cancel();
    Wait();
}

bool CScanFileJob::Start()
{
    m_hThread.Reset(::CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr));
    if (!m_hThread)
        m_strError = L"the system could not create a thread to read it";
    return static_cast<bool>(m_hThread);
}

void CScanFileJob::Wait()
{
    if (m_hThread)
        ::WaitForSingleObject(m_hThread.Get(), INFINITE);
}

int CScanFileJob::PercentRead() const
{
    const uint64_t nTotal = m_nTotal;
    if (nTotal == 0)
        return 0;
    const uint64_t nRead = m_nRead;
    return nRead >= nTotal ? 100 : static_cast<int>(nRead * 100 / nTotal);
}

DWORD WINAPI CScanFileJob::ThreadProc(void* pParam)
{
    auto* pJob = static_cast<CScanFileJob*>(pParam);
    CReadProgress progress;
    progress.pBytesRead = &pJob->m_nRead;
    progress.pBytesTotal = &pJob->m_nTotal;
    progress.pCancel = &pJob->m_bCancel;
    std::shared_ptr<CScanStore> pStore;
    if (ReadScanJson(pJob->m_strPath, pStore, pJob->m_info, progress, pJob->m_strError))
        pJob->m_pStore = std::move(pStore);
    // The window may be gone already; the job's owner waits for this thread
    // before it lets the job go, so nothing here outlives it.
    ::PostMessageW(pJob->m_hWnd, pJob->m_nMsg, pJob->m_nCookie, 0);
    return 0;
}
