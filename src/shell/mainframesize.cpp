// CMainFrame: how small the window may get and how the tree and the results
// share its width. The tree keeps its share of the width as the window is
// sized, and neither pane nor any band of the rebar is squeezed out of sight.
#include "shell/mainframe.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/dpi.h"

namespace {

// Least widths of the panes at 96 DPI: the tree shows a drive and a few
// levels below it, the results the folder name, the size and part of the bar.
constexpr int kTreeMin96 = 140;
constexpr int kResultsMin96 = 300;
// The least height of the panes at 96 DPI: a few rows of the list and a map
// below them.
constexpr int kPanesMinHeight96 = 200;

} // namespace

void CMainFrame::SetUpPaneWidths()
{
    m_wndSplitter.SetColumnMin(0, kTreeMin96);
    m_wndSplitter.SetColumnMin(1, kResultsMin96);
    m_wndSplitter.SetProportional(TRUE);
}

SIZE CMainFrame::MinClientSize() const
{
    const CDpi dpi = CDpi::OfWindow(m_hWnd);
    // The panes side by side with the bar between them, and their height.
    int cx = dpi.Scale(kTreeMin96 + kResultsMin96) + m_wndSplitter.GetSplitterWidth();
    int cy = dpi.Scale(kPanesMinHeight96);
    // At the least width every band may have a row of its own: wide enough
    // for the widest bar, and as high as all of them one above the other.
    // The style bit, not IsWindowVisible: the frame is asked before it shows.
    if (m_wndReBar.m_hWnd && (::GetWindowLongPtrW(m_wndReBar.m_hWnd, GWL_STYLE) & WS_VISIBLE)) {
        const HWND hReBar = m_wndReBar.m_hWnd;
        const int nBands = static_cast<int>(::SendMessageW(hReBar, RB_GETBANDCOUNT, 0, 0));
        for (int i = 0; i < nBands; ++i) {
            REBARBANDINFOW band{};
            band.cbSize = sizeof(band);
            band.fMask = RBBIM_CHILDSIZE | RBBIM_STYLE;
            RECT rcBorders{};
            if (!::SendMessageW(hReBar, RB_GETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&band)) ||
                (band.fStyle & RBBS_HIDDEN))
                continue;
            ::SendMessageW(hReBar, RB_GETBANDBORDERS, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rcBorders));
            cx = std::max(cx, static_cast<int>(band.cxMinChild + rcBorders.left + rcBorders.right));
            // The rows' dividing lines take two pixels each.
            cy += static_cast<int>(band.cyMinChild + rcBorders.top + rcBorders.bottom) + 2;
        }
    }
    if (m_wndStatusBar.m_hWnd && (::GetWindowLongPtrW(m_wndStatusBar.m_hWnd, GWL_STYLE) & WS_VISIBLE)) {
        RECT rc{};
        ::GetWindowRect(m_wndStatusBar.m_hWnd, &rc);
        cy += rc.bottom - rc.top;
    }
    return SIZE{cx, cy};
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO& info)
{
    if (!m_wndSplitter.m_hWnd)
        return;
    // The frame around the client area as it is now (its menu may wrap).
    RECT rcWindow{}, rcClient{};
    ::GetWindowRect(m_hWnd, &rcWindow);
    ::GetClientRect(m_hWnd, &rcClient);
    const SIZE minClient = MinClientSize();
    info.ptMinTrackSize.x = std::max<LONG>(info.ptMinTrackSize.x, minClient.cx + (rcWindow.right - rcWindow.left) -
                                                                      rcClient.right);
    info.ptMinTrackSize.y = std::max<LONG>(info.ptMinTrackSize.y, minClient.cy + (rcWindow.bottom - rcWindow.top) -
                                                                      rcClient.bottom);
}
