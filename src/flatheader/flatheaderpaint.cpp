// CFlatHeaderCtrl drawing: the flat strip, the grooves, the raised frame around
// the items and each item's image, bitmap, caption and sort mark.
#include "flatheader/flatheaderctrl.h"

#include <algorithm>

#include "flatheader/datatext.h"
#include "flatheader/offscreendc.h"

namespace {

void FillSolidRect(HDC hDC, const RECT& rc, COLORREF clr)
{
    const COLORREF clrOld = ::SetBkColor(hDC, clr);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(hDC, clrOld);
}

// One-pixel raised frame: top and left light, bottom and right dark.
void Draw3dRect(HDC hDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The light top and left edges stop one pixel short, so the dark right and bottom edges own
    // the far corners. For rc {0,0,10,5}, the top runs x 0–8, the right is column 9 for rows 0–4,
    // and the bottom is row 4 across x 0–9.
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    FillSolidRect(hDC, {rc.left, rc.top, rc.right - 1, rc.top + 1}, clrTopLeft);
    FillSolidRect(hDC, {rc.left, rc.top, rc.left + 1, rc.bottom - 1}, clrTopLeft);
    if (cx > 0)
        FillSolidRect(hDC, {rc.right - 1, rc.top, rc.right, rc.bottom}, clrBottomRight);
    if (cy > 0)
        FillSolidRect(hDC, {rc.left, rc.bottom - 1, rc.right, rc.bottom}, clrBottomRight);
}

void Line(HDC hDC, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(hDC, x1, y1, nullptr);
    ::LineTo(hDC, x2, y2);
}

// Moves an edge inwards past a part that took w pixels, and past the gap after it.
int Advance(int w, int nGap)
{
    // A part that drew nothing takes no gap either; for example, w 16 with gap 4 moves the edge
    // 20, while w 0 moves it 0.
    return w > 0 ? w + nGap : 0;
}

int FloorHalf(int n)
{
    // This rounds towards minus infinity, where C++ division truncates. For example, -3 gives -2,
    // not -1. This keeps a sort mark taller than its row overhanging evenly.
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

} // namespace

void CFlatHeaderCtrl::OnPaint()
{
    CPaintDC dc(m_hWnd);
    Paint(dc);
}

void CFlatHeaderCtrl::OnPrintClient(HDC hDC, UINT)
{
    Paint(hDC);
}

BOOL CFlatHeaderCtrl::OnEraseBkgnd(HDC)
{
    return TRUE; // the paint covers every pixel
}

void CFlatHeaderCtrl::DrawItem(DRAWITEMSTRUCT&)
{
}

// Paint draws into a COffscreenDC, so each paint reaches the window in one copy. It fills the clip
// box with the face colour, then draws the items left to right in display order, the grooves
// between neighbours, and last the raised frame around all the items. Text and background colours
// are put back explicitly at the end.
void CFlatHeaderCtrl::Paint(HDC hDestDC)
{
    COffscreenDC dc(hDestDC);
    RECT rcClip{};
    // When the clip box cannot be read, nothing is drawn at all.
    if (::GetClipBox(dc, &rcClip) == ERROR)
        return;
    FillSolidRect(dc, rcClip, m_clrFace);

    CSelectObject font(dc, GetHeaderFont());
    CSelectObject pen(dc, m_penLight.Get());
    const COLORREF clrOldBk = ::SetBkColor(dc, m_clrFace);
    const COLORREF clrOldText = ::SetTextColor(dc, m_clrText);

    const int nCount = static_cast<int>(::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
    int nTotalWidth = 0;
    // HDM_ORDERTOINDEX turns the display position into the item index, so a dragged-in order is
    // drawn as the user sees it.
    for (int nOrder = 0; nOrder < nCount; ++nOrder) {
        const int nItem =
            static_cast<int>(::SendMessageW(m_hWnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder), 0));
        WCHAR szText[80];
        HDITEMW item;
        // An item that cannot be read is skipped, and its width is left out of the frame as well.
        if (!ReadItem(nItem, item, szText))
            continue;
        RECT rc{};
        ::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rc));

        if (item.fmt & HDF_OWNERDRAW) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_HEADER;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
            dis.itemID = static_cast<UINT>(nItem);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.hwndItem = m_hWnd;
            dis.hDC = dc;
            dis.rcItem = rc;
            DrawItem(dis);
        } else {
            RECT rcContent = rc;
            rcContent.left += m_nGap;
            rcContent.right -= m_nGap;
            DrawHeaderItem(dc, rcContent, item, nItem == m_nSortItem, m_bSortAscending);
            // The pressed look inverts the whole item. It applies only while the press that set
            // m_nPressFlags held the left button and landed on this item's body rather than a
            // divider. OnLButtonUp stores the release flags, which lack MK_LBUTTON, so the next
            // paint shows it raised again.
            if ((m_nPressFlags & MK_LBUTTON) && nItem == m_nHoverItem &&
                (m_hitHover.flags & HHT_ONHEADER))
                ::InvertRect(dc, &rc);
        }

        // There is a groove between neighbours only, never after the last item: a dark line on the
        // item's last column and a light line on the next item's first, both 2 pixels short of the
        // top and bottom.
        if (nOrder < nCount - 1) {
            ::SelectObject(dc, m_penDark.Get());
            Line(dc, rc.right - 1, rc.top + 2, rc.right - 1, rc.bottom - 2);
            ::SelectObject(dc, m_penLight.Get());
            Line(dc, rc.right, rc.top + 2, rc.right, rc.bottom - 2);
        }
        // The frame spans the sum of the widths from the client's left edge; for example, widths
        // 100 and 60 give a frame from 0 to 160.
        nTotalWidth += item.cxy;
    }

    if (nTotalWidth > 0) {
        RECT rcFrame = GetClientRect();
        rcFrame.right = rcFrame.left + nTotalWidth;
        Draw3dRect(dc, rcFrame, m_clrLight, m_clrDark);
    }
    ::SetTextColor(dc, clrOldText);
    ::SetBkColor(dc, clrOldBk);
}

// The drag window's picture is the item as a raised button on its own, with the same content
// layout that Paint uses.
void CFlatHeaderCtrl::DrawDragImage(HDC hDC, const RECT& rc, const HDITEMW& item, int nItem)
{
    FillSolidRect(hDC, rc, m_clrFace);
    Draw3dRect(hDC, rc, m_clrLight, m_clrDark);
    CSelectObject font(hDC, GetHeaderFont());
    CSelectObject pen(hDC, m_penLight.Get()); // the sort mark changes pens
    const COLORREF clrOldBk = ::SetBkColor(hDC, m_clrFace);
    const COLORREF clrOldText = ::SetTextColor(hDC, m_clrText);
    RECT rcContent = rc;
    rcContent.left += m_nGap;
    rcContent.right -= m_nGap;
    DrawHeaderItem(hDC, rcContent, item, nItem == m_nSortItem, m_bSortAscending);
    ::SetTextColor(hDC, clrOldText);
    ::SetBkColor(hDC, clrOldBk);
}

// r.left and r.right close in as each part is drawn. Each Draw* helper returns the width it used,
// or 0 when it drew nothing. The alignment decides which parts go at which edge.
void CFlatHeaderCtrl::DrawHeaderItem(HDC hDC, RECT rc, const HDITEMW& item, BOOL bSortMark,
                                     BOOL bAscending)
{
    const int G = m_nGap;
    const int M = m_cxSortMark;
    HBITMAP hBitmap = nullptr;
    // Only a handle that GetObjectW accepts is used as the bitmap.
    if ((item.fmt & HDF_BITMAP) && item.hbm) {
        BITMAP bm{};
        if (::GetObjectW(item.hbm, sizeof(bm), &bm))
            hBitmap = item.hbm;
    }
    const bool bNeedsImage = (item.fmt & HDF_IMAGE) != 0;
    RECT r = rc; // r.left and r.right are the working edges
    int w = 0;

    switch (item.fmt & HDF_JUSTIFYMASK) {
    case HDF_LEFT:
        w = DrawItemImage(hDC, r, item, FALSE);
        r.left += Advance(w, G);
        // An item that asks for an image but gets none drawn shows nothing else either, for
        // example when the header has no image list.
        if (bNeedsImage && w == 0)
            return;
        {
            RECT rcText = r;
            // Room for the mark and its gap is kept at the right, so the caption's ellipsis stops
            // before the mark.
            rcText.right -= bSortMark ? M + G : 0;
            r.left += Advance(DrawItemText(hDC, rcText, item), G);
        }
        if (bSortMark)
            r.left += DrawSortMark(hDC, r, bAscending, FALSE) + G;
        DrawItemBitmap(hDC, r, item, hBitmap, TRUE);
        break;

    case HDF_RIGHT:
        if (!(item.fmt & HDF_BITMAP_ON_RIGHT))
            r.left += Advance(DrawItemBitmap(hDC, r, item, hBitmap, FALSE), G);
        w = DrawItemImage(hDC, r, item, FALSE);
        r.left += Advance(w, G);
        if (bNeedsImage && w == 0)
            return;
        if (item.fmt & HDF_BITMAP_ON_RIGHT) {
            RECT rcBitmap = r;
            // Pushing the bitmap's left edge in by the mark's room can make the bitmap too wide to
            // fit; it is then not drawn and takes no room.
            rcBitmap.left += bSortMark ? M + G : 0;
            r.right -= Advance(DrawItemBitmap(hDC, rcBitmap, item, hBitmap, TRUE), G);
        }
        // The mark takes its width plus a gap on either side from the right edge. The caption is
        // right- or centre-aligned in whatever remains.
        if (bSortMark)
            r.right -= DrawSortMark(hDC, r, bAscending, TRUE) + 2 * G;
        DrawItemText(hDC, r, item);
        break;

    case HDF_CENTER:
        w = DrawItemImage(hDC, r, item, FALSE);
        r.left += Advance(w, G);
        if (bNeedsImage && w == 0)
            return;
        {
            RECT rcBitmap = r;
            rcBitmap.left += bSortMark ? M + G : 0;
            r.right -= Advance(DrawItemBitmap(hDC, rcBitmap, item, hBitmap, TRUE), G);
        }
        if (bSortMark)
            r.right -= DrawSortMark(hDC, r, bAscending, TRUE) + 2 * G;
        DrawItemText(hDC, r, item);
        break;

    default: // the fourth alignment value means nothing: draw nothing
        break;
    }
}

int CFlatHeaderCtrl::DrawItemImage(HDC hDC, RECT rc, const HDITEMW& item, BOOL bRight)
{
    if (!(item.mask & HDI_IMAGE) || !(item.fmt & HDF_IMAGE) || rc.right - rc.left <= 0)
        return 0;
    auto hList = reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, HDM_GETIMAGELIST, 0, 0));
    if (!hList)
        return 0;
    IMAGELISTDRAWPARAMS params{};
    params.cbSize = sizeof(params);
    params.himl = hList;
    params.i = item.iImage;
    params.hdcDst = hDC;
    // The image is clipped to the rectangle, but the full image width is still returned. For
    // example, a rectangle 12 wide with a 16-wide image draws 12 columns and returns 16.
    params.x = bRight ? rc.right - m_cxImage : rc.left;
    params.y = (rc.top + rc.bottom) / 2 - m_cyImage / 2;
    params.cx = std::min<int>(rc.right - rc.left, m_cxImage);
    params.cy = m_cyImage;
    params.rgbBk = CLR_DEFAULT;
    params.rgbFg = CLR_DEFAULT;
    params.fStyle = ILD_NORMAL;
    params.dwRop = SRCCOPY;
    ::ImageList_DrawIndirect(&params);
    return m_cxImage;
}

int CFlatHeaderCtrl::DrawItemBitmap(HDC hDC, RECT rc, const HDITEMW&, HBITMAP hBitmap, BOOL bRight)
{
    BITMAP bm{};
    // A bitmap wider than the space left is skipped whole rather than clipped.
    if (!hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm))
        return 0;
    const int cx = rc.right - rc.left;
    if (cx <= 0 || bm.bmWidth > cx)
        return 0;
    CMemDC memDC(::CreateCompatibleDC(hDC));
    if (!memDC)
        return 0;
    CSelectObject select(memDC.Get(), hBitmap);
    const int x = bRight ? rc.right - bm.bmWidth : rc.left;
    const int y = (rc.top + rc.bottom) / 2 - bm.bmHeight / 2;
    if (!::BitBlt(hDC, x, y, bm.bmWidth, bm.bmHeight, memDC.Get(), 0, 0, SRCCOPY))
        return 0;
    return bm.bmWidth;
}

int CFlatHeaderCtrl::DrawSortMark(HDC hDC, RECT rc, BOOL bAscending, BOOL bRight)
{
    const int cx = rc.right - rc.left;
    if (cx <= 0 || cx < m_cxSortMark)
        return 0;
    const int W = m_cxSortMark, H = m_cySortMark;
    // h is the apex column. For W 9, h is 4: the dark edge meets the apex at x0+4 and the light
    // edge at x0+5.
    const int h = (W - 1) / 2;
    const int x0 = bRight ? rc.right - W : rc.left;
    // This centres the mark vertically. For a row 20 high and H 7, (20-7-1)/2 gives 6, so y0 is
    // top+6. A row 5 high gives FloorHalf(-3), which is -2, and the mark overhangs by 2.
    const int y0 = rc.top + FloorHalf(rc.bottom - rc.top - H - 1);

    CSelectObject pen(hDC, m_penLight.Get());
    // Ascending points up: the light right edge, then the base leftwards, and the dark left edge.
    // Descending flips it, and its dark top base ends at x0+W, which LineTo leaves out.
    if (bAscending) {
        Line(hDC, x0 + h + 1, y0, x0 + W - 1, y0 + H - 1);
        ::LineTo(hDC, x0, y0 + H - 1);
        ::SelectObject(hDC, m_penDark.Get());
        Line(hDC, x0 + h, y0, x0, y0 + H - 1);
    } else {
        Line(hDC, x0 + h + 1, y0 + H - 1, x0 + W - 1, y0);
        ::SelectObject(hDC, m_penDark.Get());
        Line(hDC, x0 + h, y0 + H - 1, x0, y0);
        ::LineTo(hDC, x0 + W, y0);
    }
    return W;
}

int CFlatHeaderCtrl::DrawItemText(HDC hDC, RECT rc, const HDITEMW& item)
{
    const int cx = rc.right - rc.left;
    // A caption is drawn only when the item was read with text, is formatted as a string and has a
    // buffer.
    if (cx <= 0 || !(item.mask & HDI_TEXT) || !(item.fmt & HDF_STRING) || !item.pszText)
        return 0;
    UINT nAlign = 0;
    switch (item.fmt & HDF_JUSTIFYMASK) {
    case HDF_LEFT: nAlign = DT_LEFT; break;
    case HDF_RIGHT: nAlign = DT_RIGHT; break;
    case HDF_CENTER: nAlign = DT_CENTER; break;
    default: return 0;
    }
    const int nLength = static_cast<int>(wcslen(item.pszText));
    SIZE size{};
    ::GetTextExtentPoint32W(hDC, item.pszText, nLength, &size);
    // The gap on either side of the caption's box takes the ink that overhangs it.
    DrawDataText(hDC, item.pszText, nLength, rc, m_nGap,
                 DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | nAlign);
    // The returned width is the measured caption clipped to the rectangle. For example, text 120
    // wide in 80 returns 80, so an ellipsised caption counts as filling the space.
    const int nWidth = std::min<int>(size.cx, cx);
    return nWidth > 0 ? nWidth : 0;
}
