/*
 * A dialog-template control bar that records its layout at creation and lays itself out again for
 * other DPIs. Create snapshots each child's rectangle and the bar's size at the system DPI. SetDpi
 * always scales from that snapshot with the template's font rescaled, then fits the static texts
 * and tells a parent rebar. FitTextsToFont may grow m_sizeDefault, which CalcFixedSize reports.
 */
#include "framework/dialogbar.h"

#include <algorithm>

#include "framework/dialog.h"
#include "framework/frame.h"
#include "framework/rebar.h"
#include "framework/textfit.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BOOL CDialogBar::Create(HWND hParent, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (m_hWnd)
        return FALSE;
    // Bar style bits are kept in the bar, masked to CBRS_ALL.
    m_dwBarStyle = nStyle & CBRS_ALL;
    if (!CreateFromTemplate(nIDTemplate, hParent))
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    const RECT rc = GetWindowRect();
    m_sizeDefault = SIZE{rc.right - rc.left, rc.bottom - rc.top};
    // Dialog units resolve at the system DPI: the layout made is for it.
    m_dpiMade = m_dpi = CDpi::OfSystem();
    m_sizeMade = m_sizeDefault;
    m_made.clear();
    // Only direct children are recorded. Their rectangles are mapped from screen to the bar's
    // client coordinates.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        RECT rcChild{};
        ::GetWindowRect(hChild, &rcChild);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcChild), 2);
        m_made.push_back({hChild, rcChild});
    }
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    AttachToFrame();
    // On a monitor whose DPI differs from the system's, the bar is laid out again at once.
    const CDpi dpi = CDpi::OfWindow(m_hWnd);
    if (dpi != m_dpi)
        SetDpi(dpi);
    return TRUE;
}

void CDialogBar::SetDpi(CDpi dpi)
{
    // An unchanged DPI needs nothing. Without a window, m_dpi stays as it was.
    if (dpi == m_dpi || !m_hWnd)
        return;
    m_dpi = dpi;
    const int nTo = dpi.Get(), nFrom = m_dpiMade.Get();
    // Worked example from 96 to 144 DPI: a left edge of 10 becomes MulDiv(10,144,96) = 15. Edges
    // are scaled separately so that neighbouring controls stay touching.
    auto scale = [&](LONG n) { return static_cast<LONG>(::MulDiv(n, nTo, nFrom)); };
    // The template's font, as the dialog manager made it, at the new DPI.
    CFont font;
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // Back at the made DPI no font is created: the controls get the dialog's own font, and
    // m_fontAtDpi becomes empty.
    if (dpi != m_dpiMade && hFont) {
        LOGFONTW lf{};
        if (::GetObjectW(hFont, sizeof(lf), &lf)) {
            // A negative lfHeight (character height) keeps its sign through MulDiv.
            lf.lfHeight = ::MulDiv(lf.lfHeight, nTo, nFrom);
            font.Reset(::CreateFontIndirectW(&lf));
        }
    }
    HFONT hControlFont = font ? font.Get() : hFont;
    for (const CMadeControl& made : m_made) {
        // Controls destroyed since creation are skipped.
        if (!::IsWindow(made.hWnd))
            continue;
        if (hControlFont)
            ::SendMessageW(made.hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hControlFont), FALSE);
        ::SetWindowPos(made.hWnd, nullptr, scale(made.rc.left), scale(made.rc.top),
                       scale(made.rc.right) - scale(made.rc.left), scale(made.rc.bottom) - scale(made.rc.top),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The controls drop the old font only now; it may be ours.
    m_fontAtDpi = std::move(font);
    // Scaling from the made size, not the current one, keeps rounding from piling up over repeated
    // changes.
    m_sizeDefault = SIZE{scale(m_sizeMade.cx), scale(m_sizeMade.cy)};
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_sizeDefault.cx, m_sizeDefault.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    TellChildrenDpi(m_hWnd, dpi);
    FitTextsToFont();
    if (auto* pReBar = FromHandleAs<CReBar>(GetParent()))
        pReBar->UpdateBandSize(this);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CDialogBar::OnDpiChangedAfterParent(WPARAM wParam, LPARAM)
{
    SetDpi(wParam ? CDpi(static_cast<int>(wParam)) : CDpi::OfWindow(m_hWnd));
    return 0;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    UpdateDialogControls(pTarget);
}

BOOL CDialogBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessageW(m_hWnd, pMsg);
    return FALSE;
}

void CDialogBar::FitTextsToFont()
{
    // A rebar band may have stretched the window: the margins are the
    // template's, kept within the bar's own size.
    const RECT rcWindow = GetWindowRect();
    const RECT rcClient = GetClientRect();
    // The non-client thickness is the window size minus the client size.
    const SIZE frame{(rcWindow.right - rcWindow.left) - rcClient.right,
                     (rcWindow.bottom - rcWindow.top) - rcClient.bottom};
    // m_sizeDefault includes the frame, so the frame is taken off to get the designed client size.
    // A zero default falls back to the current client area.
    const SIZE designed = m_sizeDefault.cx > 0 && m_sizeDefault.cy > 0
                              ? SIZE{m_sizeDefault.cx - frame.cx, m_sizeDefault.cy - frame.cy}
                              : SIZE{rcClient.right, rcClient.bottom};
    const SIZE needed = LayOutStaticTexts(m_hWnd, designed);
    if (needed.cx == designed.cx && needed.cy == designed.cy)
        return;
    m_sizeDefault = SIZE{needed.cx + frame.cx, needed.cy + frame.cy};
    // The window only grows, never shrinks, so a band-stretched bar keeps its width. For example,
    // a client 200 wide that needs 230 becomes 230 plus the frame.
    if (rcClient.right < needed.cx || rcClient.bottom < needed.cy)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, std::max(rcClient.right, needed.cx) + frame.cx,
                       std::max(rcClient.bottom, needed.cy) + frame.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (auto* pReBar = FromHandleAs<CReBar>(GetParent()))
        pReBar->UpdateBandSize(this);
}
