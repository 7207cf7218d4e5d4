// CFlatHeaderDropWnd: a pop-up cut to two arrows by its window region and filled
// with the marker colour.
#include "flatheader/flatheaderdropwnd.h"

namespace {
constexpr wchar_t kClassName[] = L"MFCFHDropWnd";
}

BOOL CFlatHeaderDropWnd::Create(COLORREF clrMark, int nClientHeight, CFlatHeaderDropWnd** ppSelf)
{
    // No class brush: every marker erases with its own brush, and a class brush
    // would belong to whichever marker registered the class first and die with it.
    if (!RegisterWndClass(kClassName, CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr))
        return FALSE;
    m_brush.Reset(::CreateSolidBrush(clrMark));
    if (!m_brush)
        return FALSE;
    m_nHeight = nClientHeight + 2 * kOverhang;
    m_ppSelf = ppSelf;
    if (!CreateEx(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP | WS_DISABLED,
                  RECT{0, 0, kWidth, m_nHeight}, nullptr, 0))
        return FALSE;
    m_bAutoDelete = TRUE;
    CRgn rgn(CreateArrowsRegion());
    // The window owns the region once SetWindowRgn accepts it.
    if (rgn && ::SetWindowRgn(m_hWnd, rgn.Get(), FALSE))
        rgn.Release();
    return TRUE;
}

HRGN CFlatHeaderDropWnd::CreateArrowsRegion() const
{
    const int H = m_nHeight;
    const POINT down[] = {{8, 0}, {8, 4}, {11, 4}, {6, 9}, {1, 4}, {4, 4}, {4, 0}};
    const POINT up[] = {{4, H}, {4, H - 4}, {0, H - 4}, {6, H - 10}, {12, H - 4}, {8, H - 4}, {8, H}};
    CRgn rgnDown(::CreatePolygonRgn(down, 7, ALTERNATE));
    CRgn rgnUp(::CreatePolygonRgn(up, 7, ALTERNATE));
    if (!rgnDown || !rgnUp)
        return nullptr;
    if (::CombineRgn(rgnDown.Get(), rgnDown.Get(), rgnUp.Get(), RGN_OR) == ERROR)
        return nullptr;
    return rgnDown.Release();
}

BOOL CFlatHeaderDropWnd::OnEraseBkgnd(HDC hDC)
{
    const RECT rc{0, 0, kWidth, m_nHeight};
    ::FillRect(hDC, &rc, m_brush.Get());
    return TRUE;
}

void CFlatHeaderDropWnd::PostNcDestroy()
{
    if (!m_bAutoDelete)
        return; // creation failed: the caller deletes the object
    if (m_ppSelf && *m_ppSelf == this)
        *m_ppSelf = nullptr;
    delete this;
}
