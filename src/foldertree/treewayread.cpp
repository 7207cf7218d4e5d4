// Deep paths on disk: their folders read on a worker while the window stays
// with the user (see SelectPath).
#include "foldertree/dirtreectrl.h"

#include "base/longpath.h"
#include "foldertree/treepath.h"
#include "foldertree/treeseams.h"

std::shared_ptr<CWayReading> CDirTreeCtrl::StartWayReading(const std::wstring& strPath)
{
    std::vector<std::wstring> components = SplitSelectPathCopy(BuildSelectPathCopy(strPath));
    if (components.size() <= treeseams::WayReadDepth())
        return nullptr; // a few opens: at once, here
    // A kept scan answers for the folders it holds, without the disk.
    std::vector<CKnownSubFolder> known;
    if (m_fnKnownBranch && m_fnKnownBranch(WithBackslash(strPath), known))
        return nullptr;
    return CWayReading::Start(std::move(components), m_hWnd, kWayReadMessage, ++m_nWayGeneration);
}

LRESULT CDirTreeCtrl::OnWayRead(WPARAM nGeneration, LPARAM)
{
    if (!m_pWayPending || nGeneration != m_nWayGeneration)
        return 0; // a read dropped meanwhile
    std::shared_ptr<const CWayReading> pAnswers = std::move(m_pWayPending);
    m_pWayPending.reset();
    const std::wstring strPath = std::move(m_strWayPath);
    m_strWayPath.clear();
    // Gone while it was read: nothing is chosen, as SelectPath would have refused it.
    if (PathAttributes(strPath) == INVALID_FILE_ATTRIBUTES) {
        ArmLookupTimer();
        return 0;
    }
    StopExpandAll();
    WalkAndSelect(strPath, std::move(pAnswers));
    ArmLookupTimer();
    return 0;
}

void CDirTreeCtrl::DropWayReading()
{
    if (!m_pWayPending)
        return;
    m_pWayPending->Cancel();
    m_pWayPending.reset();
    m_strWayPath.clear();
    ArmLookupTimer();
    // The pointer shows the work is over.
    POINT pt{};
    if (::GetCursorPos(&pt) && ::WindowFromPoint(pt) == m_hWnd)
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

BOOL CDirTreeCtrl::OnSetCursor(HWND hWnd, UINT nHitTest, UINT message)
{
    if (m_pWayPending && nHitTest == HTCLIENT) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_APPSTARTING));
        return TRUE;
    }
    (void)hWnd;
    (void)message;
    SetMsgHandled(FALSE);
    return FALSE;
}
