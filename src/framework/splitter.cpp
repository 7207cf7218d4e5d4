/*
 * A splitter of one row or one column that lays its panes out in a line, with a bar between each
 * two shown panes that the user can drag. Each pane has a wanted size (m_ideal), a least size in
 * 96-DPI units (m_min96) and a hidden flag. One shown pane, the fill pane, takes whatever room the
 * others leave. PaneSizes turns all this into pixel sizes, and layout, painting, hit-testing and
 * dragging all work from its result. In proportional mode the wanted sizes are scaled by the
 * present room over m_nReference, the room they were taken at, so panes keep their shares as the
 * window resizes.
 */
#include "framework/splitter.h"

#include <algorithm>

#include "framework/document.h"
#include "framework/frame.h"
#include "framework/handles.h"
#include "framework/view.h"

namespace {
constexpr const wchar_t* kSplitterClass = L"TvSplitter";
}

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BOOL CSplitterWnd::CreateStatic(HWND hParent, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // Accepted shapes are one row of 1 to kMaxColumns panes, or one column of 2 to kMaxRows panes.
    // A single pane counts as columns.
    const bool bColumns = nRows == 1 && nCols >= 1 && nCols <= kMaxColumns;
    const bool bRows = nCols == 1 && nRows >= 2 && nRows <= kMaxRows;
    if (m_hWnd || (!bColumns && !bRows))
        return FALSE;
    if (!RegisterWndClass(kSplitterClass, CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                          reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1)))
        return FALSE;
    const size_t nPanes = static_cast<size_t>(bRows ? nRows : nCols);
    m_bRows = bRows;
    // The four per-pane vectors are indexed in parallel by pane number everywhere else, so all of
    // them get one entry per pane here.
    m_ideal.assign(nPanes, 0);
    m_min96.assign(nPanes, 0);
    m_hidden.assign(nPanes, false);
    m_panes.assign(nPanes, nullptr);
    m_nReference = 0;
    if (!CreateEx(0, kSplitterClass, L"", dwStyle | WS_CHILD | WS_CLIPCHILDREN, RECT{0, 0, 0, 0},
                  hParent, nID)) {
        // Back to the uncreated state, so that CreateStatic can be tried again.
        m_ideal.clear();
        m_min96.clear();
        m_hidden.clear();
        m_panes.clear();
        m_bRows = false;
        return FALSE;
    }
    m_dpi = CDpi::OfWindow(m_hWnd);
    m_cxSplitter = m_dpi.Scale(m_nSplitter96);
    return TRUE;
}

LRESULT CSplitterWnd::OnDpiChangedAfterParent(WPARAM wParam, LPARAM)
{
    // A non-zero wParam is the new DPI. Otherwise the DPI is read from the window.
    const CDpi dpi = wParam ? CDpi(static_cast<int>(wParam)) : CDpi::OfWindow(m_hWnd);
    if (dpi == m_dpi)
        return 0;
    // Through 96-DPI units, as a start at the new DPI would have them.
    for (int& n : m_ideal)
        n = dpi.Scale(m_dpi.Unscale(n));
    // The reference room is converted as well, so proportional shares survive. For example, a
    // wanted size of 150 and a reference of 600 at 96 DPI become 300 and 1200 at 192 DPI. m_min96
    // is kept at 96 DPI and needs no conversion.
    if (m_nReference > 0)
        m_nReference = dpi.Scale(m_dpi.Unscale(m_nReference));
    m_dpi = dpi;
    m_cxSplitter = dpi.Scale(m_nSplitter96);
    RecalcLayout();
    return 0;
}

LRESULT CSplitterWnd::OnNotifyToParent(WPARAM wParam, LPARAM lParam)
{
    // Panes are children of the splitter, so their notifications land here. They go on to the
    // splitter's own parent.
    const HWND hParent = ::GetParent(m_hWnd);
    return hParent ? ::SendMessageW(hParent, WM_NOTIFY, wParam, lParam) : 0;
}

LRESULT CSplitterWnd::OnCommandToParent(WPARAM wParam, LPARAM lParam)
{
    const HWND hParent = ::GetParent(m_hWnd);
    return hParent ? ::SendMessageW(hParent, WM_COMMAND, wParam, lParam) : 0;
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    const int nPane = PaneIndex(row, col);
    // Refuses a pane outside the layout, one already filled, a missing window, or no class.
    if (!m_hWnd || nPane < 0 || GetPane(row, col) || !pViewClass)
        return FALSE;
    CCmdTarget* pObject = pViewClass->CreateObject();
    CView* pView = DynamicDowncast<CView>(pObject);
    // A class that is not a view is deleted again and refused.
    if (!pView) {
        delete pObject;
        return FALSE;
    }
    // Only the extent along the split is kept as the wanted size: cy for rows, cx for columns.
    SetIdeal(nPane, m_bRows ? sizeInit.cy : sizeInit.cx);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(pView);
    if (!pView->Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, sizeInit.cx, sizeInit.cy}, m_hWnd,
                       IdFromRowCol(row, col))) {
        delete pView; // leaves the document on its way out
        return FALSE;
    }
    pView->m_bAutoDelete = TRUE;
    RecalcLayout();
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, LPCWSTR lpszViewClassName, SIZE sizeInit,
                              CCreateContext* pContext)
{
    return CreateView(row, col, CRuntimeClass::FromName(lpszViewClassName), sizeInit, pContext);
}

void CSplitterWnd::SetPane(int row, int col, HWND hWnd)
{
    const int nPane = PaneIndex(row, col);
    if (!m_hWnd || nPane < 0)
        return;
    // A window given here wins over the child that PaneHandle would otherwise find by control ID.
    m_panes[static_cast<size_t>(nPane)] = hWnd;
    RecalcLayout();
}

int CSplitterWnd::PaneIndex(int row, int col) const
{
    // Only coordinates along the line are valid: row 0 for columns, column 0 for rows. In a 1 by 3
    // splitter, (0, 2) gives pane 2 and (1, 0) gives -1.
    const int nPane = m_bRows ? (col == 0 ? row : -1) : (row == 0 ? col : -1);
    return nPane >= 0 && nPane < PaneCount() ? nPane : -1;
}

HWND CSplitterWnd::PaneHandle(int nPane) const
{
    if (!m_hWnd || nPane < 0 || nPane >= PaneCount())
        return nullptr;
    if (const HWND hPane = m_panes[static_cast<size_t>(nPane)])
        return hPane;
    // Without a set window, the pane is the child with the control ID that CreateView gives it.
    const UINT nID = m_bRows ? IdFromRowCol(nPane, 0) : IdFromRowCol(0, nPane);
    return GetDlgItem(static_cast<int>(nID));
}

CWnd* CSplitterWnd::PaneWindow(int nPane) const
{
    const HWND hPane = PaneHandle(nPane);
    return hPane ? CWnd::FromHandle(hPane) : nullptr;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return PaneWindow(PaneIndex(row, col));
}

void CSplitterWnd::SetIdeal(int nPane, int nIdeal)
{
    if (nPane < 0 || nPane >= PaneCount())
        return;
    // The size given is one at the present room: the other panes' shares
    // are taken there too.
    TakeCurrentSizes();
    // A negative size counts as 0.
    m_ideal[static_cast<size_t>(nPane)] = std::max(0, nIdeal);
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal)
{
    // Ignored in a splitter of rows, whose panes have no separate widths.
    if (!m_bRows)
        SetIdeal(col, cxIdeal);
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal)
{
    if (m_bRows)
        SetIdeal(row, cyIdeal);
}

void CSplitterWnd::SetColumnMin(int col, int cxMin96)
{
    const int nPane = PaneIndex(0, col);
    // Kept in 96-DPI units and scaled at each use, so a DPI change needs no conversion.
    if (nPane >= 0)
        m_min96[static_cast<size_t>(nPane)] = std::max(0, cxMin96);
}

void CSplitterWnd::SetRowMin(int row, int cyMin96)
{
    const int nPane = PaneIndex(row, 0);
    if (nPane >= 0 && m_bRows)
        m_min96[static_cast<size_t>(nPane)] = std::max(0, cyMin96);
}

void CSplitterWnd::SetFillPane(int row, int col)
{
    const int nPane = PaneIndex(row, col);
    // No layout happens here. The next layout uses the new fill pane.
    if (nPane >= 0)
        m_nFill = nPane;
}

void CSplitterWnd::SetPaneHidden(int row, int col, BOOL bHidden)
{
    const int nPane = PaneIndex(row, col);
    // Setting the state a pane already has does nothing, and avoids a new layout.
    if (nPane < 0 || m_hidden[static_cast<size_t>(nPane)] == (bHidden != FALSE))
        return;
    m_hidden[static_cast<size_t>(nPane)] = bHidden != FALSE;
    RecalcLayout();
}

void CSplitterWnd::SetSplitterSize(int n96)
{
    m_nSplitter96 = std::max(0, n96);
    m_cxSplitter = m_dpi.Scale(m_nSplitter96);
    RecalcLayout();
}

void CSplitterWnd::SetProportional(BOOL bProportional)
{
    m_bProportional = bProportional;
    // The present room becomes the reference. Before the window exists it is 0, and OnSize takes
    // the first non-zero size instead.
    m_nReference = bProportional && m_hWnd ? Room() : 0;
}

int CSplitterWnd::Room() const
{
    if (!m_hWnd)
        return 0;
    const RECT rc = GetClientRect();
    // The client rectangle starts at 0, so right or bottom is the room along the split.
    return static_cast<int>(m_bRows ? rc.bottom : rc.right);
}

int CSplitterWnd::FillIndex() const
{
    // The fill pane asked for while it shows; otherwise the last one shown.
    if (m_nFill >= 0 && m_nFill < PaneCount() && !m_hidden[static_cast<size_t>(m_nFill)])
        return m_nFill;
    for (int i = PaneCount() - 1; i >= 0; --i)
        if (!m_hidden[static_cast<size_t>(i)])
            return i;
    return -1;
}

int CSplitterWnd::NextShown(int nPane) const
{
    for (int i = nPane + 1; i < PaneCount(); ++i)
        if (!m_hidden[static_cast<size_t>(i)])
            return i;
    return -1;
}

void CSplitterWnd::TakeCurrentSizes()
{
    const int nRoom = Room();
    if (!m_bProportional || m_nReference <= 0 || nRoom <= 0)
        return;
    // Shown panes other than the fill pane take their present pixel sizes as their wanted sizes,
    // and the reference becomes the present room. For example, a wanted 200 at reference 800 shows
    // as 250 in a room of 1000. Afterwards the pane wants 250 at reference 1000, and nothing
    // changes on screen.
    const std::vector<int> sizes = PaneSizes();
    const int nFill = FillIndex();
    for (int i = 0; i < PaneCount(); ++i)
        if (i != nFill && !m_hidden[static_cast<size_t>(i)])
            m_ideal[static_cast<size_t>(i)] = sizes[static_cast<size_t>(i)];
    m_nReference = nRoom;
}

std::vector<int> CSplitterWnd::PaneSizes() const
{
    const int nPanes = PaneCount();
    std::vector<int> sizes(static_cast<size_t>(nPanes), 0);
    const int nFill = FillIndex();
    // Without a shown pane or a window, every size is 0.
    if (nFill < 0 || !m_hWnd)
        return sizes;
    const int nRoom = Room();
    int nShown = 0;
    for (int i = 0; i < nPanes; ++i)
        nShown += m_hidden[static_cast<size_t>(i)] ? 0 : 1;
    // Bars lie only between shown panes: three shown panes have two bars.
    const int nBars = (nShown - 1) * m_cxSplitter;
    // Each pane in turn, the fill pane last: a pane never takes what the
    // panes not yet placed need at least.
    int nMinsLeft = 0;
    for (int i = 0; i < nPanes; ++i)
        if (!m_hidden[static_cast<size_t>(i)])
            nMinsLeft += m_dpi.Scale(m_min96[static_cast<size_t>(i)]);
    int nPlaced = 0;
    for (int i = 0; i < nPanes; ++i) {
        const size_t n = static_cast<size_t>(i);
        if (m_hidden[n] || i == nFill)
            continue;
        const int nMin = m_dpi.Scale(m_min96[n]);
        nMinsLeft -= nMin;
        int nWanted = m_ideal[n];
        if (m_bProportional && m_nReference > 0)
            nWanted = ::MulDiv(nWanted, nRoom, m_nReference);
        // For example, in a room of 1000 with two 5-pixel bars, nothing placed yet, and later
        // panes needing 100 at least, this pane may take at most 890.
        const int nMost = std::max(0, nRoom - nPlaced - nBars - nMinsLeft);
        // When the room cannot hold even this pane's least size, the least drops to the most. That
        // keeps std::clamp's lower bound no higher than its upper bound.
        const int nLeast = std::min(nMin, nMost);
        sizes[n] = std::clamp(nWanted, nLeast, nMost);
        nPlaced += sizes[n];
    }
    // The fill pane gets the rest, never below 0. Hidden panes keep size 0.
    sizes[static_cast<size_t>(nFill)] = std::max(0, nRoom - nPlaced - nBars);
    return sizes;
}

int CSplitterWnd::PaneStart(int nPane) const
{
    const std::vector<int> sizes = PaneSizes();
    int n = 0;
    for (int i = 0; i < nPane && i < PaneCount(); ++i)
        if (!m_hidden[static_cast<size_t>(i)])
            n += sizes[static_cast<size_t>(i)] + m_cxSplitter;
    return n;
}

int CSplitterWnd::PaneSize(int nPane) const
{
    if (nPane < 0 || nPane >= PaneCount())
        return 0;
    return PaneSizes()[static_cast<size_t>(nPane)];
}

int CSplitterWnd::GetColumnWidth(int col) const
{
    if (m_bRows)
        return col == 0 && m_hWnd ? static_cast<int>(GetClientRect().right) : 0;
    return PaneSize(PaneIndex(0, col));
}

int CSplitterWnd::GetRowHeight(int row) const
{
    if (!m_bRows)
        return row == 0 && m_hWnd ? static_cast<int>(GetClientRect().bottom) : 0;
    return PaneSize(PaneIndex(row, 0));
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    const RECT rc = GetClientRect();
    const std::vector<int> sizes = PaneSizes();
    int nStart = 0;
    for (int i = 0; i < PaneCount(); ++i) {
        if (m_hidden[static_cast<size_t>(i)])
            continue;
        const int nSize = sizes[static_cast<size_t>(i)];
        if (const HWND hPane = PaneHandle(i)) {
            // The pane spans the full width across the split, from nStart along it.
            RECT rcPane = m_bRows ? RECT{0, nStart, rc.right, nStart + nSize} : RECT{nStart, 0, nStart + nSize, rc.bottom};
            // A pane of the parent's lies over the splitter: in the parent's coordinates.
            const HWND hPaneParent = ::GetParent(hPane);
            if (hPaneParent != m_hWnd)
                ::MapWindowPoints(m_hWnd, hPaneParent, reinterpret_cast<POINT*>(&rcPane), 2);
            ::SetWindowPos(hPane, nullptr, rcPane.left, rcPane.top, rcPane.right - rcPane.left,
                           rcPane.bottom - rcPane.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Hidden panes are skipped, so they add neither size nor a bar.
        nStart += nSize + m_cxSplitter;
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

RECT CSplitterWnd::BarRect(int nBar) const
{
    // Bar nBar follows pane nBar. A hidden pane, or the last shown pane, has no bar after it, and
    // gets an empty rectangle.
    if (nBar < 0 || nBar >= PaneCount() || m_hidden[static_cast<size_t>(nBar)] || NextShown(nBar) < 0)
        return RECT{};
    const int nAt = PaneStart(nBar) + PaneSize(nBar);
    const RECT rc = GetClientRect();
    return m_bRows ? RECT{0, nAt, rc.right, nAt + m_cxSplitter} : RECT{nAt, 0, nAt + m_cxSplitter, rc.bottom};
}

int CSplitterWnd::HitTestBar(POINT pt) const
{
    // Bars without a rectangle are empty and are never hit.
    for (int nBar = 0; nBar + 1 < PaneCount(); ++nBar) {
        const RECT rcBar = BarRect(nBar);
        if (::PtInRect(&rcBar, pt))
            return nBar;
    }
    return -1;
}

CWnd* CSplitterWnd::GetNextPane(HWND hWnd, BOOL bPrev) const
{
    std::vector<CWnd*> panes;
    int nCurrent = -1;
    for (int i = 0; i < PaneCount(); ++i) {
        CWnd* pPane = PaneWindow(i);
        if (!pPane)
            continue;
        // The focus in any descendant of a pane counts as that pane.
        if (hWnd && (hWnd == pPane->m_hWnd || ::IsChild(pPane->m_hWnd, hWnd)))
            nCurrent = static_cast<int>(panes.size());
        panes.push_back(pPane);
    }
    const int nCount = static_cast<int>(panes.size());
    if (nCount == 0)
        return nullptr;
    int nNext;
    if (nCurrent < 0)
        nNext = bPrev ? nCount - 1 : 0;
    else
        nNext = (nCurrent + (bPrev ? nCount - 1 : 1)) % nCount;
    return panes[static_cast<size_t>(nNext)];
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    CWnd* pPane = GetNextPane(::GetFocus(), bPrev);
    if (!pPane)
        return;
    CView* pView = DynamicDowncast<CView>(pPane);
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    if (pFrame)
        pFrame->SetActiveView(pView);
    // A view hands the focus on to its control (CView::OnSetFocus).
    const HWND hFocus = ::GetFocus();
    // The focus is set to the pane itself only when activation left it outside the pane.
    if (hFocus != pPane->m_hWnd && !::IsChild(pPane->m_hWnd, hFocus))
        ::SetFocus(pPane->m_hWnd);
}

void CSplitterWnd::OnSize(UINT, int cx, int cy)
{
    // The first real size is the one the wanted sizes were meant for.
    const int nRoom = m_bRows ? cy : cx;
    // Taken only while there is no reference yet. Later sizes scale against it.
    if (m_bProportional && m_nReference <= 0 && nRoom > 0)
        m_nReference = nRoom;
    RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(m_hWnd);
    for (int nBar = 0; nBar + 1 < PaneCount(); ++nBar) {
        RECT rcBar = BarRect(nBar);
        // Skips bars with no shown pane after them.
        if (::IsRectEmpty(&rcBar))
            continue;
        ::FillRect(dc, &rcBar, ::GetSysColorBrush(COLOR_3DFACE));
        ::DrawEdge(dc, &rcBar, EDGE_RAISED, m_bRows ? BF_TOP | BF_BOTTOM : BF_LEFT | BF_RIGHT);
    }
}

BOOL CSplitterWnd::OnSetCursor(HWND hWnd, UINT nHitTest, UINT)
{
    POINT pt{};
    // The size cursor shows over a bar, or anywhere in the client area during a drag. Otherwise
    // the message is marked unhandled, so default handling picks the cursor.
    if (hWnd == m_hWnd && nHitTest == HTCLIENT && ::GetCursorPos(&pt) &&
        ::ScreenToClient(m_hWnd, &pt) && (m_nDragBar >= 0 || HitTestBar(pt) >= 0)) {
        ::SetCursor(::LoadCursorW(nullptr, m_bRows ? IDC_SIZENS : IDC_SIZEWE));
        return TRUE;
    }
    SetMsgHandled(FALSE);
    return FALSE;
}

void CSplitterWnd::OnLButtonDown(UINT, POINT pt)
{
    const int nBar = HitTestBar(pt);
    if (nBar < 0)
        return;
    m_nDragBar = nBar;
    const RECT rcBar = BarRect(nBar);
    // The offset of the grab point inside the bar keeps the bar from jumping to the mouse.
    m_nDragOffset = m_bRows ? pt.y - rcBar.top : pt.x - rcBar.left;
    ::SetCapture(m_hWnd);
    ::SetCursor(::LoadCursorW(nullptr, m_bRows ? IDC_SIZENS : IDC_SIZEWE));
}

void CSplitterWnd::OnMouseMove(UINT, POINT pt)
{
    if (m_nDragBar < 0)
        return;
    const int nBefore = m_nDragBar;
    const int nAfter = NextShown(nBefore);
    const int nFill = FillIndex();
    if (nAfter < 0 || nFill < 0)
        return;
    // The bar follows the mouse: the pane on the side away from the fill
    // pane takes the size, and the fill pane gives or takes the difference,
    // keeping its least size.
    const int nSized = nFill > nBefore ? nBefore : nAfter;
    const std::vector<int> sizes = PaneSizes();
    const int nBarAt = static_cast<int>(m_bRows ? pt.y : pt.x) - m_nDragOffset;
    // Sizing the pane before the bar gives the bar position less the pane's start. Sizing the pane
    // after it gives that pane's end less the bar's far edge.
    const int nWanted = nSized == nBefore
                            ? nBarAt - PaneStart(nBefore)
                            : PaneStart(nAfter) + sizes[static_cast<size_t>(nAfter)] - (nBarAt + m_cxSplitter);
    // The sized pane may grow only by what the fill pane has above its least size.
    const int nMost = std::max(0, sizes[static_cast<size_t>(nSized)] + sizes[static_cast<size_t>(nFill)] -
                                      m_dpi.Scale(m_min96[static_cast<size_t>(nFill)]));
    const int nLeast = std::min(m_dpi.Scale(m_min96[static_cast<size_t>(nSized)]), nMost);
    const int nNew = std::clamp(nWanted, nLeast, nMost);
    // A move that leaves the size unchanged causes no layout.
    if (nNew != sizes[static_cast<size_t>(nSized)]) {
        // Dragged to a size at this room: that is the share kept from now on.
        TakeCurrentSizes();
        m_ideal[static_cast<size_t>(nSized)] = nNew;
        RecalcLayout();
    }
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, POINT pt)
{
    if (m_nDragBar < 0)
        return;
    // The last mouse position is applied before the drag ends. onBarDragged runs only after
    // capture is released.
    OnMouseMove(nFlags, pt);
    m_nDragBar = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (onBarDragged)
        onBarDragged();
}

LRESULT CSplitterWnd::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) != m_hWnd)
        m_nDragBar = -1;
    return 0;
}
