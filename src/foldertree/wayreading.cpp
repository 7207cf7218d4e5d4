/*
 * Reads each folder on the way to a path on a thread of its own, and keeps every listing together
 * with the query reports it caused. The thread holds its own shared_ptr, sets the done event, then
 * posts the message; Take serves listings only after that event is set.
 */
#include "foldertree/wayreading.h"

#include <utility>

#include "foldertree/folderlisting.h"
#include "foldertree/treepath.h"

std::shared_ptr<CWayReading> CWayReading::Start(std::vector<std::wstring> components, HWND hNotify, UINT nMsg,
                                                WPARAM nGeneration)
{
    std::shared_ptr<CWayReading> pReading(new CWayReading);
    pReading->m_components = std::move(components);
    pReading->m_hNotify = hNotify;
    pReading->m_nMsg = nMsg;
    pReading->m_nGeneration = nGeneration;
    // Manual reset, so once the event is set every later Wait succeeds, including Take's Wait(0).
    pReading->m_hDone.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!pReading->m_hDone)
        return nullptr;
    // The worker holds the reading alive: the tree may drop it at any time.
    auto* pHeld = new std::shared_ptr<CWayReading>(pReading);
    CKernelHandle hThread(::CreateThread(nullptr, 0, &CWayReading::ThreadProc, pHeld, 0, nullptr));
    if (!hThread) {
        delete pHeld;
        return nullptr;
    }
    return pReading;
}

DWORD WINAPI CWayReading::ThreadProc(LPVOID pParam)
{
    std::unique_ptr<std::shared_ptr<CWayReading>> pHeld(static_cast<std::shared_ptr<CWayReading>*>(pParam));
    CWayReading& reading = **pHeld;
    // Because the event is set before the post, the window that handles the message finds Wait(0)
    // true and m_levels no longer being written.
    reading.Read();
    ::SetEvent(reading.m_hDone.Get());
    // A window gone meanwhile just refuses the post.
    ::PostMessageW(reading.m_hNotify, reading.m_nMsg, reading.m_nGeneration, 0);
    return 0;
}

void CWayReading::Read()
{
    CFolderWalkReader reader;
    std::wstring strFolder;
    // Cancel is checked before each level, so the current read finishes. For "C:\", "WINDOWS",
    // "SYSTEM32" it reads "C:\", "C:\Windows\" and "C:\Windows\System32\", each name spelled as
    // its parent listed it.
    for (size_t i = 0; i < m_components.size() && !m_bCancel; ++i) {
        if (i == 0) {
            strFolder = m_components[0];
        } else {
            // The way goes on through the name as its folder spells it.
            const std::vector<std::wstring>& names = m_levels.back().names;
            const std::wstring* pName = nullptr;
            for (const std::wstring& name : names) {
                if (ToUpperText(name) == m_components[i]) {
                    pName = &name;
                    break;
                }
            }
            // When no listed name matches, the deeper folders stay unread and Take fails for them.
            if (!pName)
                break;
            strFolder += *pName;
        }
        strFolder = WithBackslash(std::move(strFolder));
        CLevel level;
        level.strFolder = strFolder;
        {
            treeseams::CQueryCollector collector(level.reports);
            level.names = reader.ReadSubFolderNames(strFolder);
        }
        m_levels.push_back(std::move(level));
    }
}

bool CWayReading::Wait(DWORD nMs) const
{
    return ::WaitForSingleObject(m_hDone.Get(), nMs) == WAIT_OBJECT_0;
}

bool CWayReading::Take(const std::wstring& folder, std::vector<std::wstring>& names) const
{
    if (!Wait(0))
        return false;
    // A walk takes the levels in order: look where the last one was taken first.
    for (size_t n = 0; n < m_levels.size(); ++n) {
        // A walk that takes levels 0, 1, 2 in order finds each on the first probe; the modulo
        // wraps around for a folder asked for again.
        const size_t i = (m_nNextTake + n) % m_levels.size();
        const CLevel& level = m_levels[i];
        if (level.strFolder != folder)
            continue;
        treeseams::ReportQueries(level.reports);
        names = level.names;
        m_nNextTake = i + 1;
        return true;
    }
    return false;
}
