#include "scan/scanthread.h"

#include <memory>
#include <new>

#include "base/tvmessages.h"
#include "scan/dirwalker.h"
#include "scan/scanseams.h"
#include "scan/threaddata.h"

DWORD WINAPI ScanThreadProc(LPVOID pParam)
{
    std::unique_ptr<CThreadData> job(static_cast<CThreadData*>(pParam));
    {
        CDirWalker walker;
        try {
            walker.Run(*job);
        } catch (const EDirNTDLLErr&) {
            scanseams::FailureBoxHook()(L"Operation failed", MB_ICONERROR);
        } catch (const EDirAbortErr&) {
            // Aborted on request: the rows made so far stay, nothing to say.
        } catch (const std::bad_alloc&) {
            // The walk's path lives on the heap; an exception leaving the
            // thread would end the whole program.
            scanseams::FailureBoxHook()(L"Operation failed", MB_ICONERROR);
        }
    }
    if (job->m_hWndFrame)
        ::SendMessageW(job->m_hWndFrame, WM_SCANFINISHED, job->m_nUnreadable,
                       static_cast<LPARAM>(job->m_nDotNamesLeftOut));
    job.reset();
    return 0;
}
