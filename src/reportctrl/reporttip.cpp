#include "reportctrl/reporttip.h"

#include <windowsx.h>

#include "reportctrl/reportctrl.h"

IMPLEMENT_DYNAMIC(CReportTipCtrl, CWnd)

namespace {

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

struct LayeredApi {
    bool bAvailable = false;
    SetLayeredWindowAttributesFn pfnSetAttributes = nullptr;
};

// Looked up once per process: systems without layered windows show the tip
// without fading.
const LayeredApi& Layered()
{
    static const LayeredApi api = [] {
        LayeredApi a;
        if (HMODULE hUser = ::GetModuleHandleW(L"USER32.DLL")) {
            // The plain function-pointer type keeps -Wcast-function-type quiet.
            a.bAvailable = ::GetProcAddress(hUser, "UpdateLayeredWindow") != nullptr;
            a.pfnSetAttributes = reinterpret_cast<SetLayeredWindowAttributesFn>(
                reinterpret_cast<void (*)()>(::GetProcAddress(hUser, "SetLayeredWindowAttributes")));
        }
        a.bAvailable = a.bAvailable && a.pfnSetAttributes;
        return a;
    }();
    return api;
}

constexpr UINT kFadeStepMs = 20;
constexpr UINT kFadeStep = 10;
// A tip shown again within this time after a hide appears at once, unfaded.
constexpr UINT kRefadeDelayMs = 100;
constexpr COLORREF kNoColorKey = RGB(0xFF, 0x00, 0xFF);
constexpr DWORD kNoClick = 0xFFFFFFFF;

} // namespace

CReportTipCtrl::CReportTipCtrl()
{
    m_bLayered = Layered().bAvailable;
    m_nDblClickTime = ::GetDoubleClickTime();
}

BOOL CReportTipCtrl::Create(CReportCtrl* pOwner)
{
    if (!CWnd::RegisterWndClass(kReportTipClass, CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1))))
        return FALSE;
    m_pOwner = pOwner;
    // A layered window stays invisible until its opacity is set, so only a
    // system that can set it gets the style.
    const DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | (m_bLayered ? WS_EX_LAYERED : 0);
    const RECT rcEmpty{};
    return CreateEx(dwExStyle, kReportTipClass, nullptr, WS_POPUP | WS_BORDER, rcEmpty,
                    pOwner ? pOwner->m_hWnd : nullptr, 0);
}

BOOL CReportTipCtrl::IsShown() const
{
    return m_hWnd && (::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_VISIBLE);
}

BOOL CReportTipCtrl::Show(RECT rcCell, LPCWSTR pszText, HFONT hFont)
{
    if (!m_hWnd || !m_pOwner || !m_pOwner->m_hWnd)
        return FALSE;
    // Without the focus the program is in the background: no tip there.
    if (::IsRectEmpty(&rcCell) || !::GetFocus() || !pszText) {
        Hide();
        return FALSE;
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);

    const int nMargin = m_pOwner->GetCellMargin();
    m_rectHover = RECT{-1 - nMargin, -1, rcCell.right - rcCell.left + 1 + nMargin,
                       rcCell.bottom - rcCell.top + 1};
    ::MapWindowPoints(m_pOwner->m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcCell), 2);

    CClientDC dc(m_hWnd);
    if (!hFont)
        hFont = reinterpret_cast<HFONT>(m_pOwner->SendMessage(WM_GETFONT));
    CSelectObject font(dc, hFont);
    const int nLen = static_cast<int>(::wcslen(pszText));
    SIZE sz{};
    ::GetTextExtentPoint32W(dc, pszText, nLen, &sz);
    if (rcCell.left + sz.cx <= rcCell.right) {
        Hide();
        return FALSE;
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, rcCell.left - nMargin, rcCell.top, sz.cx + 2 * nMargin,
                   rcCell.bottom - rcCell.top, SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    // The tip has no paint handler: the background goes first, the text once.
    ::UpdateWindow(m_hWnd);
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutW(dc, nMargin - 1, 1, pszText, nLen);

    if (m_bLayered) {
        // Fading in, or up at once within the wait after a hide: that wait is
        // for a hidden tip and ends here, or its end would reset a shown tip.
        if (m_nAlpha < 255)
            ::SetTimer(m_hWnd, kTimerId, kFadeStepMs, nullptr);
        else
            ::KillTimer(m_hWnd, kTimerId);
        ApplyAlpha();
    }
    return TRUE;
}

void CReportTipCtrl::Hide()
{
    // A hidden tip has nothing to watch: hiding it again (every cell write and
    // every scroll does) starts no timer.
    if (!IsShown())
        return;
    if (m_bLayered) {
        m_nAlpha = 255;
        ::SetTimer(m_hWnd, kTimerId, kRefadeDelayMs, nullptr);
    }
    ::ShowWindow(m_hWnd, SW_HIDE);
}

void CReportTipCtrl::ApplyAlpha()
{
    if (const auto pfn = Layered().pfnSetAttributes)
        pfn(m_hWnd, kNoColorKey, static_cast<BYTE>(m_nAlpha), LWA_ALPHA);
}

void CReportTipCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerId) {
        if (m_nAlpha >= 255) {
            // The wait after a hide is over: the next tip fades in again.
            m_nAlpha = 0;
            ::KillTimer(m_hWnd, kTimerId);
        } else {
            m_nAlpha += kFadeStep;
            if (m_nAlpha >= 255) {
                m_nAlpha = 255;
                ::KillTimer(m_hWnd, kTimerId);
            }
            ApplyAlpha();
        }
    }
    SetMsgHandled(FALSE);
}

HWND CReportTipCtrl::TargetAt(POINT ptScreen) const
{
    HWND hTarget = ::WindowFromPoint(ptScreen);
    if (!hTarget || hTarget == m_hWnd)
        hTarget = m_pOwner ? m_pOwner->m_hWnd : nullptr;
    return hTarget;
}

void CReportTipCtrl::OnMouseMove(UINT nKeys, POINT pt)
{
    if (::PtInRect(&m_rectHover, pt))
        return; // still over the cell
    Hide();
    ::ClientToScreen(m_hWnd, &pt);
    HWND hTarget = TargetAt(pt);
    if (!hTarget)
        return;
    const LRESULT nHit = ::SendMessageW(hTarget, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (nHit == HTCLIENT) {
        ::ScreenToClient(hTarget, &pt);
        ::PostMessageW(hTarget, WM_MOUSEMOVE, nKeys, MAKELPARAM(pt.x, pt.y));
    } else {
        ::PostMessageW(hTarget, WM_NCMOUSEMOVE, static_cast<WPARAM>(nHit), MAKELPARAM(pt.x, pt.y));
    }
}

BOOL CReportTipCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || pMsg->hwnd != m_hWnd)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        if (m_pOwner && m_pOwner->m_hWnd)
            ::PostMessageW(m_pOwner->m_hWnd, pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        bool bDouble = false;
        if (pMsg->message == WM_LBUTTONDOWN) {
            const DWORD dwNow = ::GetTickCount();
            bDouble = m_dwLastClick != kNoClick && dwNow - m_dwLastClick <= m_nDblClickTime;
            m_dwLastClick = dwNow;
        }
        POINT pt{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        ::ClientToScreen(m_hWnd, &pt);
        HWND hTarget = TargetAt(pt);
        Hide();
        if (!hTarget)
            return TRUE;
        UINT uMsg = pMsg->message;
        WPARAM wParam = pMsg->wParam;
        const LRESULT nHit = ::SendMessageW(hTarget, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        if (nHit == HTCLIENT) {
            ::ScreenToClient(hTarget, &pt);
        } else {
            uMsg = uMsg == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                   : uMsg == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                            : WM_NCMBUTTONDOWN;
            wParam = static_cast<WPARAM>(nHit);
        }
        if (bDouble)
            uMsg = nHit == HTCLIENT ? WM_LBUTTONDBLCLK : WM_NCLBUTTONDBLCLK;
        ::PostMessageW(hTarget, uMsg, wParam, MAKELPARAM(pt.x, pt.y));
        return TRUE;
    }
    default:
        if (::GetFocus())
            return FALSE;
        // The program went to the background with the tip up. The timer and
        // painting must still run: a swallowed timer would fire for ever, a
        // swallowed paint would be offered again at once.
        Hide();
        return pMsg->message != WM_TIMER && pMsg->message != WM_PAINT;
    }
}

LRESULT CReportTipCtrl::OnActivateApp(WPARAM bActive, LPARAM)
{
    if (!bActive)
        Hide();
    return 0;
}
