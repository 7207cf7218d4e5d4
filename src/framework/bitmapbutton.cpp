/*
 * Loads up to four resource bitmaps and, when the reflected owner-draw message arrives, copies the
 * bitmap chosen for the item's state onto the button's rectangle. BitmapForState picks a bitmap by
 * state priority and falls back to the normal one; DrawItem copies it unscaled through a memory
 * DC. LoadBitmaps repaints an existing window so that the new set shows at once.
 */
#include "framework/bitmapbutton.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CWnd)

static HBITMAP LoadResourceBitmap(UINT nID)
{
    // Id 0 leaves that state's slot empty, so BitmapForState falls back for it.
    if (nID == 0)
        return nullptr;
    return static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nID),
                                             IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDNormal, UINT nIDSelected, UINT nIDFocus,
                                UINT nIDDisabled)
{
    // Every slot is replaced, so a later call with 0 for a state empties that slot instead of
    // keeping the earlier bitmap.
    m_bmpNormal.Reset(LoadResourceBitmap(nIDNormal));
    m_bmpSelected.Reset(LoadResourceBitmap(nIDSelected));
    m_bmpFocus.Reset(LoadResourceBitmap(nIDFocus));
    m_bmpDisabled.Reset(LoadResourceBitmap(nIDDisabled));
    if (m_hWnd)
        Invalidate();
    return static_cast<bool>(m_bmpNormal);
}

void CBitmapButton::SizeToContent()
{
    BITMAP bm{};
    // Without a window, without a normal bitmap, or when GetObjectW cannot read it, the size stays
    // as it was.
    if (!m_hWnd || !m_bmpNormal || !::GetObjectW(m_bmpNormal.Get(), sizeof(bm), &bm))
        return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, bm.bmWidth, bm.bmHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HBITMAP CBitmapButton::BitmapForState(UINT nItemState) const
{
    // The order sets the priority: disabled before pressed before focused. For example,
    // ODS_SELECTED|ODS_FOCUS with both bitmaps loaded draws the selected one. A state whose bitmap
    // is missing falls through to the next check.
    if ((nItemState & ODS_DISABLED) && m_bmpDisabled)
        return m_bmpDisabled.Get();
    if ((nItemState & ODS_SELECTED) && m_bmpSelected)
        return m_bmpSelected.Get();
    if ((nItemState & ODS_FOCUS) && m_bmpFocus)
        return m_bmpFocus.Get();
    return m_bmpNormal.Get();
}

LRESULT CBitmapButton::OnReflectedDrawItem(WPARAM, LPARAM lParam)
{
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}

void CBitmapButton::DrawItem(const DRAWITEMSTRUCT& dis)
{
    HBITMAP hBitmap = BitmapForState(dis.itemState);
    if (!hBitmap)
        return;
    // The copy is 1:1 from the bitmap's top-left corner, with width and height taken from the item
    // rectangle. SizeToContent makes these match the normal bitmap.
    CMemDC memDC(::CreateCompatibleDC(dis.hDC));
    if (!memDC)
        return;
    CSelectObject select(memDC.Get(), hBitmap);
    const RECT& rc = dis.rcItem;
    ::BitBlt(dis.hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, memDC.Get(), 0, 0,
             SRCCOPY);
}
