/*
 * Bars register with the frame that lays them out and unregister when destroyed. Idle updates and
 * the commands of the bar's children go to a command target: the owner frame, else the nearest
 * frame among the parents.
 */
#include "framework/controlbar.h"

#include "framework/frame.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::~CControlBar()
{
    // Unregistering keeps the frame from holding a pointer to a deleted bar. DetachFromFrame
    // clears this pointer when the frame goes first.
    if (m_pDockFrame)
        m_pDockFrame->RemoveControlBar(this);
}

void CControlBar::AttachToFrame()
{
    // Only the direct parent is registered with. Under a parent that has no CFrameWnd object, such
    // as a rebar, nothing is registered.
    CFrameWnd* pFrame = CWnd::FromHandleAs<CFrameWnd>(GetParent());
    if (pFrame) {
        m_pDockFrame = pFrame;
        pFrame->AddControlBar(this);
    }
}

SIZE CControlBar::CalcFixedSize() const
{
    const RECT rc = GetWindowRect();
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

CFrameWnd* CControlBar::GetCommandTarget() const
{
    if (m_pOwnerFrame)
        return m_pOwnerFrame;
    // Parents without a CFrameWnd object are skipped, so a bar inside a rebar still reaches the
    // frame above it.
    for (HWND h = GetParent(); h; h = ::GetParent(h)) {
        if (CFrameWnd* pFrame = CWnd::FromHandleAs<CFrameWnd>(h))
            return pFrame;
    }
    return nullptr;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden bars skip the idle update.
    if (::IsWindowVisible(m_hWnd)) {
        if (CFrameWnd* pTarget = GetCommandTarget())
            OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    }
    return 0;
}

LRESULT CControlBar::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // What the bar's children report and the bar does not handle itself is
    // the frame's business, wherever the bar sits (a rebar would keep it).
    if (uMsg == WM_COMMAND || uMsg == WM_NOTIFY || uMsg == WM_DRAWITEM ||
        uMsg == WM_MEASUREITEM) {
        LRESULT lResult = 0;
        // The order is: reflection to the child's own object, then the bar's own map, then the
        // frame.
        if (ReflectChildNotify(uMsg, wParam, lParam, lResult))
            return lResult;
        if (ProcessWindowMessage(m_hWnd, uMsg, wParam, lParam, lResult))
            return lResult;
        CFrameWnd* pTarget = GetCommandTarget();
        // Only commands and notifications go on to the frame. Unhandled draw and measure messages
        // get default processing.
        if (pTarget && pTarget->m_hWnd && (uMsg == WM_COMMAND || uMsg == WM_NOTIFY))
            return pTarget->SendMessage(uMsg, wParam, lParam);
        return DefWindowProc(uMsg, wParam, lParam);
    }
    return CWnd::WindowProc(uMsg, wParam, lParam);
}
