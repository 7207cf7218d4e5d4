// CMainFrame: moving to a screen of another DPI.
#include "shell/mainframe.h"

#include "framework/dpi.h"

void CMainFrame::OnDpiChanged(int nDpi, const RECT& rcSuggested)
{
    const CDpi dpi(nDpi);
    // Every control below lays itself out and makes its fonts again; the
    // system tells them itself only on per-monitor systems, and not under Wine.
    TellChildrenDpi(m_hWnd, dpi);
    // The bands take their bars' new sizes.
    m_wndReBar.UpdateBandSize(&m_wndPathBar);
    m_wndReBar.UpdateBandSize(&m_wndToolBar);
    m_wndReBar.UpdateBandSize(&m_wndFreeSpaceBar);
    // The system's rectangle keeps the window's size in proportion on the new screen.
    ::SetWindowPos(m_hWnd, nullptr, rcSuggested.left, rcSuggested.top, rcSuggested.right - rcSuggested.left,
                   rcSuggested.bottom - rcSuggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcLayout();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
}
