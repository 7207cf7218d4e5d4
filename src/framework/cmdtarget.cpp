/*
 * Base command routing. A target without its own map handles nothing. Update and has-handler
 * queries go through RouteCommand as private messages, so derived maps answer them like any other
 * message.
 */
#include "framework/cmdtarget.h"

#include "framework/messages.h"

const CRuntimeClass* CCmdTarget::GetThisClass()
{
    static const CRuntimeClass s_class{L"CCmdTarget", nullptr, nullptr};
    return &s_class;
}

const CRuntimeClass* CCmdTarget::GetRuntimeClass() const
{
    return GetThisClass();
}

BOOL CCmdTarget::ProcessWindowMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&)
{
    return FALSE;
}

BOOL CCmdTarget::RouteCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // Routing only consults this object's own map, with no window handle.
    return ProcessWindowMessage(nullptr, uMsg, wParam, lParam, lResult);
}

BOOL CCmdTarget::UpdateCommandUI(CCmdUI& cmdUI)
{
    LRESULT lResult = 0;
    return RouteCommand(WM_TV_UPDATECMDUI, cmdUI.m_nID, reinterpret_cast<LPARAM>(&cmdUI), lResult);
}

BOOL CCmdTarget::HasCommandHandler(UINT nID)
{
    LRESULT lResult = 0;
    return RouteCommand(WM_TV_HASCOMMAND, nID, 0, lResult);
}
