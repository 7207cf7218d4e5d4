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
    if (m_hWnd || nRows != 1 || nCols < 1 || nCols > kMaxColumns)
        return FALSE;
    if (!RegisterWndClass(kSplitterClass, CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                          reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1)))
        return FALSE;
    m_cxIdeal.assign(static_cast<size_t>(nCols), 0);
    m_cxMin96.assign(static_cast<size_t>(nCols), 0);
    m_cxReference = 0;
    if (!CreateEx(0, kSplitterClass, L"", dwStyle | WS_CHILD | WS_CLIPCHILDREN, RECT{0, 0, 0, 0},
                  hParent, nID)) {
        m_cxIdeal.clear();
        m_cxMin96.clear();
        return FALSE;
    }
    m_dpi = CDpi::OfWindow(m_hWnd);
    m_cxSplitter = m_dpi.Scale(kSplitter96);
    return TRUE;
}

LRESULT CSplitterWnd::OnDpiChangedAfterParent(WPARAM wParam, LPARAM)
{
    const CDpi dpi = wParam ? CDpi(static_cast<int>(wParam)) : CDpi::OfWindow(m_hWnd);
    if (dpi == m_dpi)
        return 0;
    // Through 96-DPI units, as a start at the new DPI would have them.
    for (int& cx : m_cxIdeal)
        cx = dpi.Scale(m_dpi.Unscale(cx));
    if (m_cxReference > 0)
        m_cxReference = dpi.Scale(m_dpi.Unscale(m_cxReference));
    m_dpi = dpi;
    m_cxSplitter = dpi.Scale(kSplitter96);
    RecalcLayout();
    return 0;
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    if (!m_hWnd || row != 0 || col < 0 || col >= GetColumnCount() || GetPane(row, col) ||
        !pViewClass)
        return FALSE;
    CCmdTarget* pObject = pViewClass->CreateObject();
    CView* pView = DynamicDowncast<CView>(pObject);
    if (!pView) {
        delete pObject;
        return FALSE;
    }
    SetColumnInfo(col, sizeInit.cx);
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

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (!m_hWnd || row != 0 || col < 0 || col >= GetColumnCount())
        return nullptr;
    return CWnd::FromHandle(GetDlgItem(static_cast<int>(IdFromRowCol(row, col))));
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    // The width given is one at the present width: the other columns' shares
    // are taken there too.
    TakeCurrentWidths();
    m_cxIdeal[static_cast<size_t>(col)] = std::max(0, cxIdeal);
}

void CSplitterWnd::SetColumnMin(int col, int cxMin96)
{
    if (col >= 0 && col < GetColumnCount())
        m_cxMin96[static_cast<size_t>(col)] = std::max(0, cxMin96);
}

void CSplitterWnd::SetProportional(BOOL bProportional)
{
    m_bProportional = bProportional;
    m_cxReference = bProportional && m_hWnd ? static_cast<int>(GetClientRect().right) : 0;
}

void CSplitterWnd::TakeCurrentWidths()
{
    const int cxClient = m_hWnd ? static_cast<int>(GetClientRect().right) : 0;
    if (!m_bProportional || m_cxReference <= 0 || cxClient <= 0)
        return;
    const std::vector<int> widths = ColumnWidths();
    for (size_t i = 0; i + 1 < widths.size(); ++i)
        m_cxIdeal[i] = widths[i];
    m_cxReference = cxClient;
}

std::vector<int> CSplitterWnd::ColumnWidths() const
{
    const int nCols = GetColumnCount();
    std::vector<int> widths(static_cast<size_t>(nCols), 0);
    if (nCols == 0 || !m_hWnd)
        return widths;
    const int cxClient = static_cast<int>(GetClientRect().right);
    // What the columns right of each need at least, with their bars: a
    // column left of them never takes that.
    std::vector<int> cxNeededAfter(static_cast<size_t>(nCols) + 1, 0);
    for (int col = nCols - 1; col > 0; --col)
        cxNeededAfter[static_cast<size_t>(col) - 1] =
            cxNeededAfter[static_cast<size_t>(col)] + m_cxSplitter + m_dpi.Scale(m_cxMin96[static_cast<size_t>(col)]);
    int x = 0;
    for (int col = 0; col + 1 < nCols; ++col) {
        const size_t i = static_cast<size_t>(col);
        int cxWanted = m_cxIdeal[i];
        if (m_bProportional && m_cxReference > 0)
            cxWanted = ::MulDiv(cxWanted, cxClient, m_cxReference);
        const int cxMost = std::max(0, cxClient - x - cxNeededAfter[i]);
        const int cxLeast = std::min(m_dpi.Scale(m_cxMin96[i]), cxMost);
        widths[i] = std::clamp(cxWanted, cxLeast, cxMost);
        x += widths[i] + m_cxSplitter;
    }
    widths.back() = std::max(0, cxClient - x);
    return widths;
}

int CSplitterWnd::ColumnLeft(int col) const
{
    const std::vector<int> widths = ColumnWidths();
    int x = 0;
    for (int i = 0; i < col && i < static_cast<int>(widths.size()); ++i)
        x += widths[static_cast<size_t>(i)] + m_cxSplitter;
    return x;
}

int CSplitterWnd::GetColumnWidth(int col) const
{
    if (col < 0 || col >= GetColumnCount())
        return 0;
    return ColumnWidths()[static_cast<size_t>(col)];
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    const RECT rc = GetClientRect();
    for (int col = 0; col < GetColumnCount(); ++col) {
        if (CWnd* pPane = GetPane(0, col)) {
            ::SetWindowPos(pPane->m_hWnd, nullptr, ColumnLeft(col), 0, GetColumnWidth(col),
                           rc.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

RECT CSplitterWnd::BarRect(int nBar) const
{
    const int xBar = ColumnLeft(nBar) + GetColumnWidth(nBar);
    return RECT{xBar, 0, xBar + m_cxSplitter, GetClientRect().bottom};
}

int CSplitterWnd::HitTestBar(POINT pt) const
{
    for (int nBar = 0; nBar + 1 < GetColumnCount(); ++nBar) {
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
    for (int col = 0; col < GetColumnCount(); ++col) {
        CWnd* pPane = GetPane(0, col);
        if (!pPane)
            continue;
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
    if (hFocus != pPane->m_hWnd && !::IsChild(pPane->m_hWnd, hFocus))
        ::SetFocus(pPane->m_hWnd);
}

void CSplitterWnd::OnSize(UINT, int cx, int)
{
    // The first real width is the one the wanted widths were meant for.
    if (m_bProportional && m_cxReference <= 0 && cx > 0)
        m_cxReference = cx;
    RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(m_hWnd);
    for (int nBar = 0; nBar + 1 < GetColumnCount(); ++nBar) {
        RECT rcBar = BarRect(nBar);
        ::FillRect(dc, &rcBar, ::GetSysColorBrush(COLOR_3DFACE));
        ::DrawEdge(dc, &rcBar, EDGE_RAISED, BF_LEFT | BF_RIGHT);
    }
}

BOOL CSplitterWnd::OnSetCursor(HWND hWnd, UINT nHitTest, UINT)
{
    POINT pt{};
    if (hWnd == m_hWnd && nHitTest == HTCLIENT && ::GetCursorPos(&pt) &&
        ::ScreenToClient(m_hWnd, &pt) && (m_nDragBar >= 0 || HitTestBar(pt) >= 0)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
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
    m_nDragOffset = pt.x - BarRect(nBar).left;
    ::SetCapture(m_hWnd);
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
}

void CSplitterWnd::OnMouseMove(UINT, POINT pt)
{
    if (m_nDragBar < 0)
        return;
    // The bar follows the mouse, within the room between its neighbours.
    const RECT rc = GetClientRect();
    const int xLeft = ColumnLeft(m_nDragBar);
    int cxRoom = static_cast<int>(rc.right) - xLeft - m_cxSplitter;
    for (int col = m_nDragBar + 1; col + 1 < GetColumnCount(); ++col)
        cxRoom -= GetColumnWidth(col) + m_cxSplitter;
    // The last column, which takes what is left, keeps its least width.
    const int cxMost = std::max(0, cxRoom - m_dpi.Scale(m_cxMin96.back()));
    const int cxLeast = std::min(m_dpi.Scale(m_cxMin96[static_cast<size_t>(m_nDragBar)]), cxMost);
    const int cxNew = std::clamp(static_cast<int>(pt.x) - m_nDragOffset - xLeft, cxLeast, cxMost);
    if (cxNew != GetColumnWidth(m_nDragBar)) {
        // Dragged to a width at this size: that is the share kept from now on.
        TakeCurrentWidths();
        m_cxIdeal[static_cast<size_t>(m_nDragBar)] = cxNew;
        RecalcLayout();
    }
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, POINT pt)
{
    if (m_nDragBar < 0)
        return;
    OnMouseMove(nFlags, pt);
    m_nDragBar = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

LRESULT CSplitterWnd::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) != m_hWnd)
        m_nDragBar = -1;
    return 0;
}
