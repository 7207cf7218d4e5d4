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
    // The panes side by side with the bar between them.
    int cx = dpi.Scale(kTreeMin96 + kResultsMin96) + m_wndSplitter.GetSplitterWidth();
    // Every band in a row of its own still shows its whole bar.
    if (m_wndReBar.m_hWnd) {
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
        }
    }
    // Heights as the bars have them now: a narrower window gives the rebar
    // more rows, and asks again as it is sized.
    int cy = dpi.Scale(kPanesMinHeight96);
    for (const CWnd* pBar : {static_cast<const CWnd*>(&m_wndReBar), static_cast<const CWnd*>(&m_wndStatusBar)}) {
        if (pBar->m_hWnd && ::IsWindowVisible(pBar->m_hWnd)) {
            RECT rc{};
            ::GetWindowRect(pBar->m_hWnd, &rc);
            cy += rc.bottom - rc.top;
        }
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
