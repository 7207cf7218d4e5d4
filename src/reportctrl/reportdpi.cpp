// CReportCtrl: every pixel size of the list at the window's DPI.
#include "reportctrl/reportctrl.h"

#include <vector>

namespace {

// A size of one DPI at another, through 96-DPI units: the same figure a start
// at the new DPI gives, whatever DPIs the window passed on its way.
int Rescale(int nPixels, CDpi from, CDpi to)
{
    return to.Scale(from.Unscale(nPixels));
}

// Limits of 0 or less mean "none" and stay so.
int RescaleLimit(int nPixels, CDpi from, CDpi to)
{
    return nPixels > 0 ? Rescale(nPixels, from, to) : nPixels;
}

} // namespace

void CReportCtrl::SetDpi(CDpi dpi)
{
    if (dpi == m_dpi)
        return;
    const CDpi old = m_dpi;
    m_dpi = dpi;
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    HideTip();
    m_nCellMargin = dpi.Scale(kCellMargin96);
    m_nDefaultColumnWidth = dpi.Scale(kDefaultColumnWidth96);

    // The widths each column will have; a shown column's width goes through
    // its header item, whose change notification updates the record.
    // The font first: the captions are measured with it.
    CFont font = m_bSystemFont ? CreateGuiFont(dpi) : CreateFontAtDpi(m_font.Get(), old, dpi);
    if (font)
        ApplyFont(font.Get(), FALSE);
    if (m_wndHeader.IsWindow()) {
        m_wndHeader.SetDpi(dpi);
        m_wndHeader.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetCtrlFont()), FALSE);
    }

    const int nColumns = m_model.GetColumnCount();
    std::vector<int> widths(static_cast<size_t>(nColumns));
    for (int c = 0; c < nColumns; ++c) {
        CReportModel::Column& col = m_model.GetColumn(c);
        widths[static_cast<size_t>(c)] =
            col.nDefaultWidth96 >= 0 && !col.bSized ? dpi.Scale(col.nDefaultWidth96) : Rescale(col.nWidth, old, dpi);
        col.nMinWidth = RescaleLimit(col.nMinWidth, old, dpi);
        col.nMaxWidth = RescaleLimit(col.nMaxWidth, old, dpi);
    }
    std::vector<bool> shown(static_cast<size_t>(nColumns), false);
    if (m_wndHeader.IsWindow()) {
        COwnWidthChange own(*this);
        const int nItems = static_cast<int>(m_wndHeader.SendMessage(HDM_GETITEMCOUNT));
        for (int i = 0; i < nItems; ++i) {
            const int c = HeaderItemColumn(i);
            if (c < 0 || c >= nColumns)
                continue;
            shown[static_cast<size_t>(c)] = true;
            // The new limits first: the old ones would clamp the new width.
            HEADERITEMINFO info;
            m_wndHeader.GetItemInfo(i, info);
            info.nMinWidth = m_model.GetColumn(c).nMinWidth;
            info.nMaxWidth = m_model.GetColumn(c).nMaxWidth;
            const int nFlags = info.nFlags;
            info.nFlags &= ~HIF_FITCONTENT; // the width below is the one wanted
            m_wndHeader.SetItemInfo(i, info);
            HDITEMW hdi{};
            hdi.mask = HDI_WIDTH;
            hdi.cxy = widths[static_cast<size_t>(c)];
            m_wndHeader.SendMessage(HDM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hdi));
            if (nFlags != info.nFlags) {
                info.nFlags = nFlags;
                m_wndHeader.SetItemInfo(i, info);
            }
            FitDefaultWidth(i);
        }
    }
    for (int c = 0; c < nColumns; ++c)
        if (!shown[static_cast<size_t>(c)])
            m_model.GetColumn(c).nWidth = widths[static_cast<size_t>(c)];
    m_nTotalWidth = 0;
    for (int c = 0; c < nColumns; ++c)
        if (shown[static_cast<size_t>(c)])
            m_nTotalWidth += m_model.GetColumn(c).nWidth;

    if (m_hWnd) {
        const RECT rc = GetClientRect();
        Layout(rc.right - rc.left, rc.bottom - rc.top);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void CReportCtrl::FitDefaultWidth(int nHeaderItem)
{
    const int nColumn = HeaderItemColumn(nHeaderItem);
    // At every DPI, 96 too: a font of other metrics (or a caption longer than
    // the one the width was chosen for) cuts a caption just the same.
    if (nColumn < 0 || nColumn >= m_model.GetColumnCount())
        return;
    const CReportModel::Column& col = m_model.GetColumn(nColumn);
    if (col.nDefaultWidth96 < 0 || col.bSized)
        return;
    int nWidth = m_wndHeader.CalcItemWidth(nHeaderItem, FALSE);
    if (col.nMaxWidth > 0 && nWidth > col.nMaxWidth)
        nWidth = col.nMaxWidth;
    if (nWidth <= HeaderItemWidth(nHeaderItem))
        return;
    COwnWidthChange own(*this);
    HDITEMW hdi{};
    hdi.mask = HDI_WIDTH;
    hdi.cxy = nWidth;
    m_wndHeader.SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nHeaderItem), reinterpret_cast<LPARAM>(&hdi));
}

LRESULT CReportCtrl::OnDpiChangedAfterParent(WPARAM wParam, LPARAM)
{
    SetDpi(wParam ? CDpi(static_cast<int>(wParam)) : CDpi::OfWindow(m_hWnd));
    return 0;
}
