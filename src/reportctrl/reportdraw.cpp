// CReportCtrl: painting of the item area, fonts, row height and colours.
#include "reportctrl/reportctrl.h"

#include <algorithm>
#include <iterator>

#include "flatheader/datatext.h"
#include "flatheader/offscreendc.h"
#include "framework/selectioncolours.h"
#include "reportctrl/reportbar.h"

// Uses the stock DEFAULT_GUI_FONT whenever no font object is held, so painting and measuring
// always have a font to select.
HFONT CReportCtrl::GetCtrlFont() const
{
    return m_font ? m_font.Get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

HFONT CReportCtrl::OnGetFont()
{
    return GetCtrlFont();
}

// A null hFont leaves m_font as it is, because ApplyFont copies only a real font. It then only
// re-measures the row height and text widths with the current font.
void CReportCtrl::OnSetFont(HFONT hFont, BOOL bRedraw)
{
    DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), bRedraw);
    // A caller's font: a change of DPI scales it rather than replacing it.
    m_bSystemFont = hFont == nullptr;
    ApplyFont(hFont, bRedraw);
}

// Copies hFont's LOGFONT into a normal and a bold font. Both are replaced only when the normal
// copy succeeds. The bold one may still be null, and DrawRow then keeps the normal font for bold
// items.
void CReportCtrl::ApplyFont(HFONT hFont, BOOL bRedraw)
{
    if (hFont) {
        LOGFONTW lf{};
        if (::GetObjectW(hFont, sizeof(lf), &lf)) {
            // Copy before replacing: hFont may be our own m_font.
            CFont font(::CreateFontIndirectW(&lf));
            lf.lfWeight = FW_BOLD;
            CFont bold(::CreateFontIndirectW(&lf));
            if (font) {
                m_font = std::move(font);
                m_fontBold = std::move(bold);
            }
        }
    }
    // Measures with the control's own font through a client DC. When no DC is available, the
    // previous row height and percent-text width stay.
    CClientDC dc(m_hWnd);
    if (dc.Get()) {
        CSelectObject sel(dc, GetCtrlFont());
        TEXTMETRICW tm{};
        if (::GetTextMetricsW(dc, &tm))
            m_nRowHeight = tm.tmHeight + tm.tmExternalLeading + 2;
        SIZE size{};
        // The length leaves out the array's terminating null.
        if (::GetTextExtentPoint32W(dc, kWidestPercentText, static_cast<int>(std::size(kWidestPercentText)) - 1, &size))
            m_cxPercentText = size.cx;
    }
    // Rows must fit an image one pixel taller: with 16-pixel images, a 15-pixel row grows to 17.
    if (m_hImageList)
        m_nRowHeight = std::max(m_nRowHeight, m_cyImage + 1);
    // The check box is a square 2 pixels smaller than the row, so it is 13 for a 15-pixel row.
    m_cxCheck = m_cyCheck = m_nRowHeight - 2;
    // Only a redraw request re-lays out the control; SetDpi passes FALSE and does its own Layout
    // afterwards.
    if (m_hWnd && bRedraw) {
        const RECT rc = GetClientRect();
        Layout(rc.right - rc.left, rc.bottom - rc.top);
    }
}

// Caches the system colours used by DrawRow and DrawItems; the inactive pair colours a selection
// while the control lacks the focus.
void CReportCtrl::LoadSysColors()
{
    m_crWindow = ::GetSysColor(COLOR_WINDOW);
    m_crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    const CSelectionColours inactive = InactiveSelectionColours();
    m_crInactive = inactive.crBack;
    m_crInactiveText = inactive.crText;
}

void CReportCtrl::OnSysColorChange()
{
    DefWindowProc(WM_SYSCOLORCHANGE, 0, 0);
    LoadSysColors();
}

LRESULT CReportCtrl::OnQueryNewPalette(WPARAM wParam, LPARAM lParam)
{
    Invalidate(TRUE);
    return DefWindowProc(WM_QUERYNEWPALETTE, wParam, lParam);
}

LRESULT CReportCtrl::OnPaletteChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = DefWindowProc(WM_PALETTECHANGED, wParam, lParam);
    // A palette change this window caused needs no repaint; repainting it would realize the
    // palette again.
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
        Invalidate(TRUE);
    return lResult;
}

BOOL CReportCtrl::OnEraseBkgnd(HDC)
{
    // Reporting the background as erased avoids a flash, since DrawItems fills the clip box
    // itself.
    return TRUE; // DrawItems paints every pixel of the item area
}

// iColor indexes the control's colour table; -1 or any index past its end gives crDefault.
COLORREF CReportCtrl::ColorFromIndex(int iColor, COLORREF crDefault) const
{
    if (iColor >= 0 && iColor < static_cast<int>(m_arrColors.size()))
        return m_arrColors[static_cast<size_t>(iColor)];
    return crDefault;
}

void CReportCtrl::OnPaint()
{
    CPaintDC dc(m_hWnd);
    PaintTo(dc);
}

void CReportCtrl::OnPrintClient(HDC hDC, UINT)
{
    // The DC is saved and restored because PaintTo excludes the header, and perhaps the editor,
    // from its clip region.
    const int nSaved = ::SaveDC(hDC);
    PaintTo(hDC);
    ::RestoreDC(hDC, nSaved);
}

// The header area is clipped out first, so row painting never covers the header window.
void CReportCtrl::PaintTo(HDC hDC)
{
    ::ExcludeClipRect(hDC, m_rectHeader.left, m_rectHeader.top, m_rectHeader.right, m_rectHeader.bottom);
    if (m_bDoubleBuffer) {
        COffscreenDC offscreen(hDC);
        DrawItems(offscreen);
        // This exclusion is made on the target DC while the offscreen copy is still in scope.
        if (m_hEditWnd && ::IsWindow(m_hEditWnd)) {
            // Keep the editor from being painted over by the copy.
            RECT rc{};
            ::GetWindowRect(m_hEditWnd, &rc);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
            ::ExcludeClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
        }
    } else {
        DrawItems(hDC);
    }
}

void CReportCtrl::DrawItems(HDC hDC)
{
    RECT rcClip{};
    // An empty or failed clip box means there is nothing to paint.
    if (::GetClipBox(hDC, &rcClip) == ERROR || ::IsRectEmpty(&rcClip))
        return;
    const int nHPos = GetHScrollPos();
    const int nTop = GetTopRow();

    ::SetBkColor(hDC, m_crWindow);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rcClip, nullptr, 0, nullptr);
    // The font comes through WM_GETFONT, which OnGetFont answers with GetCtrlFont.
    CSelectObject font(hDC, reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    ::SetBkMode(hDC, TRANSPARENT);

    // m_arrOrder must match the header's current column order before DrawRow walks it.
    if (m_bHeaderDirty)
        SyncColumnOrder();

    const int nRows = m_model.GetRowCount();
    if (nRows == 0) {
        // With no rows, the empty text sits in the first row's slot, 2 pixels down. When the
        // columns are narrower than the client, it is centred over them and follows the horizontal
        // scroll: a total width of 300 in a 500-wide client spans from left - nHPos to left -
        // nHPos + 300.
        if (!m_strEmptyText.empty()) {
            const RECT rcClient = GetClientRect();
            RECT rc{m_rectItems.left, m_rectItems.top + 2, rcClient.right, m_rectItems.top + 2 + m_nRowHeight};
            if (m_nTotalWidth < rcClient.right - rcClient.left) {
                rc.left = m_rectItems.left - nHPos;
                rc.right = rc.left + m_nTotalWidth;
            }
            ::SetTextColor(hDC, m_crWindowText);
            ::DrawTextW(hDC, m_strEmptyText.c_str(), static_cast<int>(m_strEmptyText.size()), &rc,
                        DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        return;
    }

    const int xRow = m_rectItems.left - nHPos;
    int top = m_rectItems.top;
    wchar_t szText[RC_MAXTEXT + 1];
    // The walk starts at the top visible row and stops at the first row that begins below the clip
    // box.
    for (int r = nTop; r < nRows && top < rcClip.bottom; ++r) {
        REPORTITEM item;
        item.nMask = RCIF_TEXT;
        item.iItem = RowToItem(r);
        item.iSubItem = 0;
        item.pszText = szText;
        item.cchTextMax = RC_MAXTEXT + 1;
        m_model.GetItem(item);
        // Extra height counts only in variable-height mode; a 15-pixel row with extra height 20
        // ends 35 pixels down.
        const int bottom = top + m_nRowHeight + (m_bVariableHeight ? item.nExtraHeight : 0);
        // Rows that end above the clip box are not drawn, but top still advances past them.
        if (bottom >= rcClip.top) {
            const RECT rcRow{xRow, top, xRow + m_nTotalWidth, bottom};
            DrawRow(hDC, rcRow, rcClip, r, item, r & 1);
            // The focus rectangle is hidden while an editor is open and while the control lacks
            // the focus.
            if (m_bFocus && !m_hEditWnd && r == m_model.m_iFocusRow) {
                ::SetBkColor(hDC, m_crWindow);
                ::SetTextColor(hDC, m_crWindowText);
                ::DrawFocusRect(hDC, &rcRow);
            }
            if (m_bVariableHeight && item.nExtraHeight > 0) {
                NMREPORTDRAWEXTRA nm;
                nm.hdr.hwndFrom = m_hWnd;
                nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
                nm.hdr.code = RCN_DRAWEXTRA;
                nm.iItem = item.iItem;
                nm.nState = item.nState;
                nm.hDC = hDC;
                // The extra area is the part of the row below the normal row height, across the
                // full row width.
                nm.rcExtra = RECT{rcRow.left, top + m_nRowHeight, rcRow.right, bottom};
                nm.lParam = item.lParam;
                Notify(&nm.hdr);
            }
        }
        top = bottom;
    }
}

void CReportCtrl::DrawRow(HDC hDC, const RECT& rcRow, const RECT& rcClip, int, const REPORTITEM& item, BOOL)
{
    // A selection stays in sight when the focus goes elsewhere (to the tree,
    // or the treemap whose click selected the row), in the quieter colours.
    const bool bSelected = (item.nState & RCIS_SELECTED) != 0;
    // The item's own background colour applies only to unselected rows.
    COLORREF crBack = ColorFromIndex(item.iBkColor, m_crWindow);
    if (bSelected)
        crBack = m_bFocus ? m_crHighlight : m_crInactive;
    ::SetBkColor(hDC, crBack);
    ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rcRow, nullptr, 0, nullptr);

    const bool bBold = (item.nState & RCIS_BOLD) && m_fontBold;
    CSelectObject bold(hDC, bBold ? m_fontBold.Get() : nullptr);

    wchar_t szText[RC_MAXTEXT + 1];
    int x = rcRow.left;
    // Cells go in header display order; each width and subitem index comes from the header item
    // (its lParam). Drawing stops once x passes the clip box's right edge.
    for (size_t p = 0; p < m_arrOrder.size() && x < rcClip.right; ++p) {
        HDITEMW hdi{};
        hdi.mask = HDI_WIDTH | HDI_LPARAM;
        m_wndHeader.SendMessage(HDM_GETITEMW, static_cast<WPARAM>(m_arrOrder[p]), reinterpret_cast<LPARAM>(&hdi));
        // Cells span only the normal row height, so the extra area stays free for RCN_DRAWEXTRA.
        const RECT rcCell{x, rcRow.top, x + hdi.cxy, rcRow.top + m_nRowHeight};
        if (rcCell.right > rcClip.left) {
            REPORTITEM cell;
            cell.nMask = RCIF_TEXT;
            cell.iItem = item.iItem;
            cell.iSubItem = static_cast<int>(hdi.lParam);
            cell.pszText = szText;
            cell.cchTextMax = RC_MAXTEXT + 1;
            // Cleared so a cell the model leaves unwritten cannot show the previous cell's text.
            szText[0] = L'\0';
            if (m_model.GetItem(cell)) {
                COLORREF crText = ColorFromIndex(cell.iTextColor, m_crWindowText);
                if (bSelected)
                    crText = m_bFocus ? m_crHighlightText : m_crInactiveText;
                ::SetTextColor(hDC, crText);
                RECT rc = rcCell;
                rc.left += m_nCellMargin;
                rc.right -= m_nCellMargin;
                DrawSubItem(hDC, rc, cell);
            }
        }
        // x advances past cells left of the clip box too, keeping later cells at their right
        // place.
        x = rcCell.right;
    }
}

void CReportCtrl::DrawSubItem(HDC hDC, RECT rc, const REPORTITEM& item)
{
    // For owner-drawn items, a nonzero answer from the parent skips the control's own bar and
    // text.
    if (item.nState & RCIS_OWNERDRAW) {
        NMREPORTDRAWSUBITEM nm;
        nm.hdr.hwndFrom = m_hWnd;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        nm.hdr.code = RCN_DRAWSUBITEM;
        nm.pItem = &item;
        nm.hDC = hDC;
        nm.rcCell = rc;
        if (Notify(&nm.hdr))
            return;
    }
    // No image list is attached and no cell has a check kind: the content starts at rc.left.
    rc.left += DrawBar(hDC, rc, item);
    DrawCellText(hDC, rc, item);
}

int CReportCtrl::DrawBar(HDC hDC, RECT rc, const REPORTITEM& item)
{
    // Only value-carrying items whose lParam marks the bar row kind get a bar; all others draw
    // none.
    if (!(item.nMask & RCIF_VALUE) || item.lParam != RC_ROWKIND_BAR)
        return 0;
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hDC, &tm);
    CBarLayout bar = ComputeBarLayout(GetBarValue(item), GetBarTotal64(), rc, tm.tmAveCharWidth, m_nCellMargin,
                                     m_dpi.Scale(2), m_cxPercentText);
    // The bar is a horizontal two-vertex gradient from ComputeBarLayout; the percent text is drawn
    // whether or not the bar is.
    if (bar.bDrawBar) {
        GRADIENT_RECT gr{0, 1};
        ::GradientFill(hDC, bar.vert, 2, &gr, 1, GRADIENT_FILL_RECT_H);
    }
    ::DrawTextW(hDC, bar.strText.c_str(), static_cast<int>(bar.strText.size()), &bar.rcText,
                DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    return 0;
}

int CReportCtrl::DrawCellText(HDC hDC, RECT rc, const REPORTITEM& item)
{
    const int nWidth = rc.right - rc.left;
    if (nWidth <= 0 || !(item.nMask & RCIF_TEXT) || !item.pszText)
        return 0;
    // The column format's low two bits pick the alignment: 0 left, 1 right, 2 centre; 3 draws no
    // text.
    const UINT nAlign = m_model.GetColumn(item.iSubItem).nFormat & 3;
    if (nAlign == 3)
        return 0;
    const int nLen = static_cast<int>(::wcslen(item.pszText));
    SIZE sz{};
    ::GetTextExtentPoint32W(hDC, item.pszText, nLen, &sz);
    const UINT nFlags = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER |
                        (nAlign == 1 ? DT_RIGHT : nAlign == 2 ? DT_CENTER : DT_LEFT);
    // The cell margin beside the text box takes the ink that overhangs it.
    DrawDataText(hDC, item.pszText, nLen, rc, m_nCellMargin, nFlags);
    // Returns the text's width capped at the cell width: 120 pixels of text in an 80-pixel cell
    // gives 80.
    return std::min(static_cast<int>(sz.cx), nWidth);
}
