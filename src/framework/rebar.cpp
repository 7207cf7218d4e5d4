/*
 * Puts the common rebar control to work as a control bar whose bands each hold another bar's
 * window. Create makes the control and attaches it to the frame. AddBar appends a band sized by
 * BarSize. UpdateBandSize finds that band again by its child window through FindBand and resizes
 * it. Adding, showing and hiding bands, and changes in the control's height, end in the frame's
 * RecalcLayout. The rebar's own height comes from RB_GETBARHEIGHT in CalcFixedSize.
 */
#include "framework/rebar.h"

#include "framework/frame.h"

IMPLEMENT_DYNAMIC(CReBar, CControlBar)

BOOL CReBar::Create(HWND hParent, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (m_hWnd)
        return FALSE;
    // CBRS_ bits stay with the object as the bar style and are taken out of the window style.
    // CCS_NOPARENTALIGN keeps the control from moving itself to the parent's edge.
    m_dwBarStyle = dwStyle & CBRS_ALL;
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | WS_CHILD | CCS_NOPARENTALIGN |
                             CCS_NODIVIDER;
    if (!CWnd::CreateEx(0, REBARCLASSNAMEW, nullptr, dwWndStyle, RECT{0, 0, 100, 30}, hParent, nID))
        return FALSE;
    REBARINFO info{};
    info.cbSize = sizeof(info);
    // An empty REBARINFO (fMask zero) sets no image list for the bands.
    SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    AttachToFrame();
    return TRUE;
}

BOOL CReBar::AddBar(CWnd* pBar, LPCWSTR lpszText, HBITMAP hbmBack, DWORD dwStyle)
{
    if (!m_hWnd || !pBar || !pBar->m_hWnd)
        return FALSE;
    // The bar's fixed size is both the band's least child size and its starting width, so the band
    // cannot be dragged narrower than the bar.
    const SIZE size = BarSize(pBar);
    REBARBANDINFOW band{};
    // The size every version of the control understands.
    band.cbSize = REBARBANDINFOW_V3_SIZE;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
    band.fStyle = dwStyle;
    band.hwndChild = pBar->m_hWnd;
    band.cxMinChild = size.cx;
    band.cyMinChild = size.cy;
    band.cx = size.cx;
    band.wID = static_cast<UINT>(pBar->GetDlgCtrlID());
    if (lpszText) {
        band.fMask |= RBBIM_TEXT;
        band.lpText = const_cast<LPWSTR>(lpszText);
    }
    if (hbmBack) {
        band.fMask |= RBBIM_BACKGROUND;
        band.hbmBack = hbmBack;
    }
    // Index -1 appends the band after all others.
    if (!SendMessage(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)))
        return FALSE;
    // A bar inside the rebar is laid out by it, not by the frame.
    if (CFrameWnd* pFrame = GetCommandTarget())
        pFrame->RecalcLayout();
    return TRUE;
}

SIZE CReBar::BarSize(CWnd* pBar)
{
    // A control bar reports its own fixed size. Any other window gives its present window size,
    // for example a 200 by 24 edit gives {200, 24}.
    if (auto* pControlBar = DynamicDowncast<CControlBar>(pBar))
        return pControlBar->CalcFixedSize();
    const RECT rc = pBar->GetWindowRect();
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

int CReBar::GetBandCount() const
{
    // Before Create there is no control, and the count is 0.
    return m_hWnd ? static_cast<int>(SendMessage(RB_GETBANDCOUNT)) : 0;
}

int CReBar::FindBand(HWND hChild) const
{
    const int nCount = GetBandCount();
    // Linear search over the bands, asking only for each band's child window.
    for (int i = 0; i < nCount; ++i) {
        REBARBANDINFOW band{};
        band.cbSize = REBARBANDINFOW_V3_SIZE;
        band.fMask = RBBIM_CHILD;
        if (SendMessage(RB_GETBANDINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&band)) &&
            band.hwndChild == hChild)
            return i;
    }
    return -1;
}

BOOL CReBar::ShowBand(int nBand, BOOL bShow)
{
    if (nBand < 0 || nBand >= GetBandCount())
        return FALSE;
    const BOOL bOk = SendMessage(RB_SHOWBAND, static_cast<WPARAM>(nBand), bShow) != 0;
    if (CFrameWnd* pFrame = GetCommandTarget())
        pFrame->RecalcLayout();
    return bOk;
}

BOOL CReBar::UpdateBandSize(CWnd* pBar)
{
    // A null bar, or one not in any band, gives FALSE.
    const int nBand = pBar ? FindBand(pBar->m_hWnd) : -1;
    if (nBand < 0)
        return FALSE;
    const SIZE size = BarSize(pBar);
    REBARBANDINFOW band{};
    band.cbSize = REBARBANDINFOW_V3_SIZE;
    band.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE;
    band.cxMinChild = size.cx;
    band.cyMinChild = size.cy;
    band.cx = size.cx;
    return SendMessage(RB_SETBANDINFOW, static_cast<WPARAM>(nBand), reinterpret_cast<LPARAM>(&band)) != 0;
}

SIZE CReBar::CalcFixedSize() const
{
    const RECT rc = GetWindowRect();
    SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    // The width stays the window's own. The height is that of the band rows, and the window's
    // height is kept only when the control reports none.
    const int cyBar = static_cast<int>(SendMessage(RB_GETBARHEIGHT));
    if (cyBar > 0)
        size.cy = cyBar;
    return size;
}

// Rows wrapping or unwrapping change the rebar's height, so the frame lays its bars out again.
LRESULT CReBar::OnHeightChange(NMHDR&)
{
    if (CFrameWnd* pFrame = GetCommandTarget())
        pFrame->RecalcLayout();
    return 0;
}
