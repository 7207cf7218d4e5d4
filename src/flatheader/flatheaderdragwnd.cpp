// CFlatHeaderDragWnd: a borderless pop-up that shows the dragged item as the
// header draws it, raised.
#include "flatheader/flatheaderdragwnd.h"

#include "flatheader/flatheaderctrl.h"
#include "flatheader/offscreendc.h"

namespace {
constexpr wchar_t kClassName[] = L"MFCFHDragWnd";
}

BOOL CFlatHeaderDragWnd::Create(const RECT& rcScreen, CFlatHeaderCtrl* pHeader, int nItem,
                                const HDITEMW* pItem, CFlatHeaderDragWnd** ppSelf)
{
    if (!pHeader || !pItem)
        return FALSE;
    // CS_SAVEBITS: the windows below are restored from saved bits as the image moves.
    if (!RegisterWndClass(kClassName, CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))))
        return FALSE;
    m_pHeader = pHeader;
    m_nItem = nItem;
    m_pItem = pItem;
    m_ppSelf = ppSelf;
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, L"", WS_POPUP | WS_DISABLED,
                  rcScreen, nullptr, 0))
        return FALSE;
    m_bAutoDelete = TRUE;
    return TRUE;
}

BOOL CFlatHeaderDragWnd::OnEraseBkgnd(HDC)
{
    return TRUE; // the paint covers every pixel
}

void CFlatHeaderDragWnd::OnPaint()
{
    CPaintDC dc(m_hWnd);
    Paint(dc);
}

void CFlatHeaderDragWnd::OnPrintClient(HDC hDC, UINT)
{
    Paint(hDC);
}

void CFlatHeaderDragWnd::Paint(HDC hDestDC)
{
    COffscreenDC dc(hDestDC);
    m_pHeader->DrawDragImage(dc, GetClientRect(), *m_pItem, m_nItem);
}

void CFlatHeaderDragWnd::PostNcDestroy()
{
    if (!m_bAutoDelete)
        return; // creation failed: the caller deletes the object
    if (m_ppSelf && *m_ppSelf == this)
        *m_ppSelf = nullptr;
    delete this;
}
