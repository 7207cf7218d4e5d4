/*
 * Wraps the common tooltip control. Every per-tool call builds its TOOLINFOW through MakeToolInfo
 * and sends the matching TTM_ message. MakeToolInfo names a tool either by its window alone (id 0,
 * TTF_IDISHWND) or by window and id. DelTool, UpdateTipText and GetToolText must name a tool the
 * same way it was added.
 */
#include "framework/tooltipctrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(HWND hOwner, DWORD dwStyle)
{
    const RECT rc{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                  WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | dwStyle, rc, hOwner, 0))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

TOOLINFOW CToolTipCtrl::MakeToolInfo(HWND hWnd, UINT_PTR nIDTool) const
{
    TOOLINFOW ti{};
    // The size every version of the control understands.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = hWnd;
    if (nIDTool == 0) {
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    } else {
        ti.uId = nIDTool;
    }
    return ti;
}

BOOL CToolTipCtrl::AddTool(HWND hWnd, const std::wstring& text, const RECT* pRect,
                           UINT_PTR nIDTool)
{
    if (!m_hWnd || !hWnd)
        return FALSE;
    // A rectangle tool cannot be known by its window alone, so id 0 becomes 1; such a tool is
    // later reached with nIDTool 1, not 0.
    TOOLINFOW ti = MakeToolInfo(hWnd, pRect ? (nIDTool ? nIDTool : 1) : nIDTool);
    if (pRect)
        ti.rect = *pRect;
    // TTF_SUBCLASS lets the control watch hWnd's mouse messages itself, so these tools need no
    // RelayEvent.
    ti.uFlags |= TTF_SUBCLASS;
    ti.lpszText = const_cast<LPWSTR>(text.c_str());
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
}

void CToolTipCtrl::DelTool(HWND hWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti = MakeToolInfo(hWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(const std::wstring& text, HWND hWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti = MakeToolInfo(hWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(text.c_str());
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

std::wstring CToolTipCtrl::GetToolText(HWND hWnd, UINT_PTR nIDTool) const
{
    TOOLINFOW ti = MakeToolInfo(hWnd, nIDTool);
    // Asking for the tool first means an unknown tool returns empty without a text request.
    if (!SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)))
        return std::wstring();
    // The control copies at most 80 characters (its documented limit).
    wchar_t buffer[1024] = {};
    ti.lpszText = buffer;
    SendMessage(TTM_GETTEXTW, static_cast<WPARAM>(ARRAYSIZE(buffer)), reinterpret_cast<LPARAM>(&ti));
    return buffer;
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}

void CToolTipCtrl::RelayEvent(MSG* pMsg)
{
    if (m_hWnd && pMsg)
        SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
}
