// CFlatHeaderCtrl mouse handling: hover tracking, divider drags kept within the
// items' width limits, and column drag and drop with a drag image and a drop
// marker. The header does the column drag itself: mouse moves reach the common
// control only while a divider is dragged, so its own drag and hot tracking
// never run and HDN_BEGINDRAG/HDN_ENDDRAG arrive once, from here.
#include "flatheader/flatheaderctrl.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

#include "flatheader/droporder.h"
#include "flatheader/flatheaderdragwnd.h"
#include "flatheader/flatheaderdropwnd.h"

namespace {

// Stands in for a missing maximum width.
constexpr int kNoMaxWidth = 16384;

// A release the control takes for no click: away from every item and farther
// from any press than its drag distance.
constexpr POINT kNoClickPoint{-30000, -30000};

LPARAM PointParam(POINT pt)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(pt.x)), static_cast<WORD>(static_cast<short>(pt.y)));
}

} // namespace

// --- Hover ----------------------------------------------------------------------------

void CFlatHeaderCtrl::UpdateHover(POINT pt)
{
    m_hitHover = HDHITTESTINFO{};
    m_hitHover.pt = pt;
    const LRESULT nHit = ::SendMessageW(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&m_hitHover));
    m_nHoverItem = (nHit >= 0 && m_hitHover.flags & (HHT_ONHEADER | HHT_ONDIVIDER | HHT_ONDIVOPEN))
                       ? m_hitHover.iItem
                       : -1;
    if (m_nHoverItem < 0)
        return;
    HDITEMW item{};
    item.mask = HDI_ORDER;
    if (::SendMessageW(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(m_nHoverItem),
                       reinterpret_cast<LPARAM>(&item)))
        m_nHoverOrder = item.iOrder;
    HEADERITEMINFO info;
    m_bHoverSizable = GetItemInfo(m_nHoverItem, info) ? !(info.nFlags & HIF_FIXEDWIDTH) : TRUE;
}

LRESULT CFlatHeaderCtrl::OnNcHitTest(POINT ptScreen)
{
    // A press, a drag or a divider drag works with the item of the press; a hit
    // test sent meanwhile (WindowFromPoint, for one) must not swap it.
    if (!m_bPressed && !m_bColumnDrag && !m_bSizing) {
        POINT pt = ptScreen;
        ::ScreenToClient(m_hWnd, &pt);
        UpdateHover(pt);
    }
    return DefWindowProc(WM_NCHITTEST, 0, PointParam(ptScreen));
}

int CFlatHeaderCtrl::DropPositionAt(POINT pt) const
{
    HDHITTESTINFO hit{};
    hit.pt = pt;
    const int nItem = static_cast<int>(::SendMessageW(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (nItem < 0)
        return -1;
    HDITEMW item{};
    item.mask = HDI_ORDER;
    RECT rc{};
    if (!::SendMessageW(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)) ||
        !::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rc)))
        return -1;
    return item.iOrder + (pt.x > (rc.left + rc.right) / 2 ? 1 : 0);
}

void CFlatHeaderCtrl::InvalidateItem(int nItem)
{
    RECT rc{};
    if (nItem >= 0 && ::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(nItem),
                                      reinterpret_cast<LPARAM>(&rc)))
        ::InvalidateRect(m_hWnd, &rc, FALSE);
}

// --- Fixed dividers -------------------------------------------------------------------

BOOL CFlatHeaderCtrl::OnSetCursor(HWND, UINT, UINT)
{
    if (m_nHoverItem >= 0 && IsHoverOnDivider() && !m_bHoverSizable) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    SetMsgHandled(FALSE);
    return FALSE;
}

void CFlatHeaderCtrl::OnLButtonDblClk(UINT, POINT pt)
{
    UpdateHover(pt);
    // The control would fit the column to its contents.
    if (m_nHoverItem >= 0 && IsHoverOnDivider() && !m_bHoverSizable)
        return;
    SetMsgHandled(FALSE);
}

// --- Press, move, release -------------------------------------------------------------

void CFlatHeaderCtrl::OnLButtonDown(UINT nFlags, POINT pt)
{
    // A gesture whose release never arrived ends before a new one starts.
    if (m_bColumnDrag || m_bSizing || m_bPressed)
        CancelMouseTracking();
    EndControlTracking();
    m_nPressFlags = nFlags;
    m_ptPress = pt;
    // The hit test that precedes every real press has set the hover members;
    // a press sent without one finds its item here.
    UpdateHover(pt);
    if (m_nHoverItem < 0) {
        SetMsgHandled(FALSE);
        return;
    }

    m_szDragText[0] = L'\0';
    m_itemDrag = HDITEMW{};
    m_itemDrag.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE | HDI_ORDER;
    m_itemDrag.pszText = m_szDragText;
    m_itemDrag.cchTextMax = static_cast<int>(std::size(m_szDragText));
    ::SendMessageW(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(m_nHoverItem), reinterpret_cast<LPARAM>(&m_itemDrag));
    m_infoDrag = HEADERITEMINFO{};
    GetItemInfo(m_nHoverItem, m_infoDrag);

    if (IsHoverOnItem()) {
        InvalidateItem(m_nHoverItem); // repaints pressed
        m_bPressed = TRUE;
        m_bControlPressed = TRUE;
    } else if (IsHoverOnDivider()) {
        if (!m_bHoverSizable)
            return; // swallowed: the control starts no resizing
        m_bPressed = TRUE;
        BeginSizing(pt);
        // The control captures the mouse and tracks the divider, unless the
        // parent refuses the drag (HDN_BEGINTRACK): then no release is sure to
        // come, and neither the confinement nor the gesture may outlive the press.
        DefWindowProc(WM_LBUTTONDOWN, nFlags, PointParam(pt));
        if (::GetCapture() != m_hWnd) {
            ReleaseCursorClip();
            m_bPressed = FALSE;
            m_bSizing = FALSE;
            m_bLimitSizing = FALSE;
            m_bControlTracking = FALSE;
        }
        return;
    }
    SetMsgHandled(FALSE); // the control captures the mouse and tracks the click
}

void CFlatHeaderCtrl::OnMouseMove(UINT nFlags, POINT pt)
{
    if (!m_bPressed || !(m_nPressFlags & MK_LBUTTON) || m_nHoverItem < 0)
        return;
    if (m_bSizing) {
        m_ptSizing = POINT{ClampSizingX(pt.x), pt.y};
        DefWindowProc(WM_MOUSEMOVE, nFlags, PointParam(m_ptSizing));
        return;
    }
    if (!IsHoverOnItem())
        return;
    if (m_bColumnDrag) {
        TrackColumnDrag(pt);
        return;
    }
    if (!(::GetWindowLongW(m_hWnd, GWL_STYLE) & HDS_DRAGDROP))
        return;
    const int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
    const RECT rcDrag{m_ptPress.x - cx, m_ptPress.y - cy, m_ptPress.x + cx, m_ptPress.y + cy};
    if (::PtInRect(&rcDrag, pt))
        return;
    BeginColumnDrag(pt);
}

void CFlatHeaderCtrl::OnLButtonUp(UINT nFlags, POINT pt)
{
    const BOOL bWasPressed = m_bPressed;
    m_nPressFlags = nFlags;
    m_ptPress = pt;
    m_bPressed = FALSE;
    // The control sees the release where the gesture ended for it.
    POINT ptControl = pt;
    if (m_bControlTracking && !m_bSizing)
        ptControl = m_ptSizing; // divider drag cancelled: the width stays where it stopped
    else if (m_bControlPressed && !bWasPressed)
        ptControl = kNoClickPoint; // press cancelled: no click
    if (m_bSizing)
        ptControl.x = ClampSizingX(pt.x);
    ReleaseCursorClip(); // no release leaves the cursor confined
    if (m_nHoverItem >= 0) {
        if (IsHoverOnItem() && m_bColumnDrag) {
            EndColumnDrag();
            ptControl = kNoClickPoint; // a drag is never also a click
        } else if (IsHoverOnItem() && bWasPressed) {
            InvalidateItem(m_nHoverItem); // repaints unpressed
        }
    }
    m_bControlTracking = FALSE;
    m_bControlPressed = FALSE;
    DefWindowProc(WM_LBUTTONUP, nFlags, PointParam(ptControl));
    m_bSizing = FALSE;
    m_bLimitSizing = FALSE;
}

// --- Divider drags --------------------------------------------------------------------

void CFlatHeaderCtrl::BeginSizing(POINT pt)
{
    m_bLimitSizing = FALSE;
    HEADERITEMINFO info;
    RECT rcItem{};
    if (GetItemInfo(m_nHoverItem, info) &&
        ::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(m_nHoverItem), reinterpret_cast<LPARAM>(&rcItem)) &&
        (info.nMinWidth > 0 || info.nMaxWidth > 0)) {
        // The control sizes the item to (pointer x - press x) + its width at the
        // press; these are the pointer positions that keep it within its limits.
        const int nWidth = rcItem.right - rcItem.left;
        const int nMin = std::max(info.nMinWidth, 0);
        const int nMax = info.nMaxWidth > 0 ? info.nMaxWidth : kNoMaxWidth;
        m_xSizeMin = pt.x - nWidth + nMin;
        m_xSizeMax = pt.x - nWidth + nMax;
        m_bLimitSizing = TRUE;

        POINT ptScreen = pt;
        ::ClientToScreen(m_hWnd, &ptScreen);
        RECT rcClip{};
        ::GetClipCursor(&rcClip);
        rcClip.left = ptScreen.x - nWidth + nMin;
        rcClip.right = ptScreen.x - nWidth + nMax + 1; // the right edge is excluded
        if (::ClipCursor(&rcClip))
            m_bCursorClipped = TRUE;
    }
    m_bSizing = TRUE;
    m_bControlTracking = TRUE;
    m_ptSizing = pt;
}

int CFlatHeaderCtrl::ClampSizingX(int x) const
{
    // The cursor confinement keeps a real pointer in range; this keeps the width
    // in range whatever the moves say.
    return m_bLimitSizing ? std::clamp(x, m_xSizeMin, m_xSizeMax) : x;
}

void CFlatHeaderCtrl::EndControlTracking()
{
    if (!m_bControlTracking)
        return;
    m_bControlTracking = FALSE;
    DefWindowProc(WM_LBUTTONUP, 0, PointParam(m_ptSizing));
}

void CFlatHeaderCtrl::ReleaseCursorClip()
{
    if (!m_bCursorClipped)
        return;
    m_bCursorClipped = FALSE;
    ::ClipCursor(nullptr);
}

// --- Column drags ---------------------------------------------------------------------

LRESULT CFlatHeaderCtrl::NotifyParent(UINT nCode)
{
    HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return 0;
    NMHEADERW nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    nm.hdr.code = nCode;
    nm.iItem = m_nHoverItem;
    nm.iButton = 0;
    nm.pitem = &m_itemDrag;
    return ::SendMessageW(hParent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void CFlatHeaderCtrl::BeginColumnDrag(POINT pt)
{
    const BOOL bVetoed = NotifyParent(HDN_BEGINDRAG) != 0;
    if (!m_bPressed)
        return; // the parent's handling cancelled the press (a box took the mouse)
    if (!bVetoed) {
        RECT rc{};
        ::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(m_nHoverItem), reinterpret_cast<LPARAM>(&rc));
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        std::unique_ptr<CFlatHeaderDragWnd> pDragWnd(new (std::nothrow) CFlatHeaderDragWnd);
        // Without the image the drag shows nothing and marks no position.
        if (pDragWnd && pDragWnd->Create(rc, this, m_nHoverItem, &m_itemDrag, &m_pDragWnd))
            m_pDragWnd = pDragWnd.release(); // hidden until the next move places it
    }
    ::SetCapture(m_hWnd);
    m_bColumnDrag = TRUE;
    // A release before the next move reports where this drag started, not where
    // the last one ended.
    m_nDropState = DropPositionAt(pt) >= 0 ? FHDS_HEADER
                   : (m_infoDrag.nFlags & HIF_NOREMOVE) ? FHDS_NOREMOVE
                                                        : FHDS_OUTSIDE;
}

void CFlatHeaderCtrl::TrackColumnDrag(POINT pt)
{
    if (!m_pDragWnd)
        return;
    POINT ptScreen = pt;
    ::ClientToScreen(m_hWnd, &ptScreen);
    const RECT rcWnd = m_pDragWnd->GetWindowRect();
    const int cx = rcWnd.right - rcWnd.left, cy = rcWnd.bottom - rcWnd.top;
    ::SetWindowPos(m_pDragWnd->m_hWnd, HWND_TOP, ptScreen.x - cx / 2, ptScreen.y - cy / 2, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);

    int nDrop = DropPositionAt(pt);
    if (nDrop >= 0) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        m_nDropState = FHDS_HEADER;
    } else {
        ::SetCursor(::LoadCursorW(nullptr, IDC_NO));
        m_nDropState = (m_infoDrag.nFlags & HIF_NOREMOVE) ? FHDS_NOREMOVE : FHDS_OUTSIDE;
    }
    if (nDrop == m_nHoverOrder || nDrop == m_nHoverOrder + 1)
        nDrop = -1; // the item's own place
    if (nDrop != m_nDropOrder)
        OnSetHotDivider(FALSE, nDrop);
}

void CFlatHeaderCtrl::EndColumnDrag()
{
    const LRESULT lAnswer = NotifyParent(HDN_ENDDRAG);
    if (lAnswer == 0 && m_bColumnDrag && m_nDropOrder >= 0)
        ApplyDrop();
    // Cleared before the capture goes, so that the capture change finds no drag to cancel.
    m_bColumnDrag = FALSE;
    if (m_pDragWnd)
        m_pDragWnd->DestroyWindow();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    OnSetHotDivider(FALSE, -1);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CFlatHeaderCtrl::ApplyDrop()
{
    const int n = static_cast<int>(::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
    if (n <= 0)
        return;
    try {
        std::vector<int> order(static_cast<size_t>(n));
        if (!::SendMessageW(m_hWnd, HDM_GETORDERARRAY, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(order.data())))
            return;
        if (MoveToDropPosition(order, m_nHoverOrder, m_nDropOrder))
            ::SendMessageW(m_hWnd, HDM_SETORDERARRAY, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(order.data()));
    } catch (const std::bad_alloc&) {
        // No memory for the order arrays: the order stays as it was.
    }
}

// --- Ending without a release ---------------------------------------------------------

void CFlatHeaderCtrl::CancelMouseTracking()
{
    // Everything is cleared before the capture is released: the capture change
    // that follows comes back here and must find nothing left to do.
    const BOOL bWasPressedOnItem = m_bPressed && IsHoverOnItem();
    const BOOL bWasDragging = m_bColumnDrag;
    m_bPressed = FALSE;
    m_bColumnDrag = FALSE;
    m_bSizing = FALSE;
    m_bLimitSizing = FALSE;
    m_nPressFlags = 0;
    ReleaseCursorClip();
    if (bWasDragging) {
        if (m_pDragWnd)
            m_pDragWnd->DestroyWindow();
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        OnSetHotDivider(FALSE, -1);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    } else if (bWasPressedOnItem) {
        InvalidateItem(m_nHoverItem); // repaints unpressed
    }
}

void CFlatHeaderCtrl::OnCancelMode()
{
    DefWindowProc(WM_CANCELMODE, 0, 0);
    CancelMouseTracking();
}

void CFlatHeaderCtrl::OnCaptureChanged(HWND hNewCapture)
{
    DefWindowProc(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hNewCapture));
    if (hNewCapture != m_hWnd)
        CancelMouseTracking();
}

void CFlatHeaderCtrl::OnDestroy()
{
    CancelMouseTracking();
    DestroyPopups();
    SetMsgHandled(FALSE);
}

void CFlatHeaderCtrl::DestroyPopups()
{
    // Each pop-up clears its pointer here as its window goes.
    if (m_pDragWnd)
        m_pDragWnd->DestroyWindow();
    if (m_pDropWnd)
        m_pDropWnd->DestroyWindow();
}

// --- Drop marker ----------------------------------------------------------------------

LRESULT CFlatHeaderCtrl::OnSetHotDividerMsg(WPARAM wParam, LPARAM lParam)
{
    return OnSetHotDivider(wParam != 0, lParam);
}

int CFlatHeaderCtrl::OnSetHotDivider(BOOL bByPoint, LPARAM lValue)
{
    LPARAM lPos = -1;
    if (bByPoint) {
        // Signed: screens left of or above the primary one have negative coordinates.
        POINT pt{static_cast<short>(LOWORD(lValue)), static_cast<short>(HIWORD(lValue))};
        ::ScreenToClient(m_hWnd, &pt);
        lPos = DropPositionAt(pt);
    } else {
        lPos = lValue;
    }
    // The position is checked before it is kept: a drop applies it to the order
    // array, which has no room beyond the item count.
    const int nCount = static_cast<int>(::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
    if (lPos < 0 || lPos > nCount || nCount <= 0) {
        m_nDropOrder = -1;
        if (m_pDropWnd)
            m_pDropWnd->DestroyWindow();
        return -1;
    }
    const int nPos = static_cast<int>(lPos);
    m_nDropOrder = nPos;

    const RECT rcClient = GetClientRect();
    if (!m_pDropWnd) {
        std::unique_ptr<CFlatHeaderDropWnd> pDropWnd(new (std::nothrow) CFlatHeaderDropWnd);
        // Without the marker the position is still kept and applied at the drop.
        if (!pDropWnd || !pDropWnd->Create(m_clrDropMark, rcClient.bottom - rcClient.top, m_dpi, &m_pDropWnd))
            return nPos;
        m_pDropWnd = pDropWnd.release();
    }
    POINT pt{0, (rcClient.bottom - rcClient.top) / 2};
    RECT rcItem{};
    if (nPos < nCount) {
        const int nItem = static_cast<int>(::SendMessageW(m_hWnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(nPos), 0));
        ::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rcItem));
        pt.x = rcItem.left - 1;
    } else {
        const int nItem = static_cast<int>(::SendMessageW(m_hWnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(nCount - 1), 0));
        ::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&rcItem));
        pt.x = rcItem.right;
    }
    ::ClientToScreen(m_hWnd, &pt);
    ::SetWindowPos(m_pDropWnd->m_hWnd, HWND_TOP, pt.x - m_pDropWnd->GetWidth() / 2,
                   pt.y - m_pDropWnd->GetHeight() / 2, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    return nPos;
}
