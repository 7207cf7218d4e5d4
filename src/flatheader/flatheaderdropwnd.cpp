// CFlatHeaderDropWnd: a pop-up cut to two arrows by its window region and filled
// with the marker colour.
#include "flatheader/flatheaderdropwnd.h"

namespace {
constexpr wchar_t kClassName[] = L"MFCFHDropWnd";
}

BOOL CFlatHeaderDropWnd::Create(COLORREF clrMark, int nClientHeight, CDpi dpi, CFlatHeaderDropWnd** ppSelf)
{
    // No class brush: every marker erases with its own brush, and a class brush
    // would belong to whichever marker registered the class first and die with it.
    if (!RegisterWndClass(kClassName, CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr))
        return FALSE;
    m_brush.Reset(::CreateSolidBrush(clrMark));
    if (!m_brush)
        return FALSE;
    m_dpi = dpi;
    m_nHeight = nClientHeight + 2 * dpi.Scale(kOverhang);
    m_ppSelf = ppSelf;
    if (!CreateEx(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP | WS_DISABLED,
                  RECT{0, 0, GetWidth(), m_nHeight}, nullptr, 0))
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
    // The arrows as drawn at 96 DPI, measured from the top and from the bottom.
    const int H = m_nHeight;
    auto s = [this](int n) { return m_dpi.Scale(n); };
    const POINT down[] = {{s(8), 0}, {s(8), s(4)}, {s(11), s(4)}, {s(6), s(9)}, {s(1), s(4)}, {s(4), s(4)}, {s(4), 0}};
    const POINT up[] = {{s(4), H},          {s(4), H - s(4)}, {0, H - s(4)},    {s(6), H - s(10)},
                        {s(12), H - s(4)}, {s(8), H - s(4)}, {s(8), H}};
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
    const RECT rc{0, 0, GetWidth(), m_nHeight};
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
