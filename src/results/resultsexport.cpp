// CTallvaneView: the list's rows as records for the clipboard and the export.
#include "results/tallvaneview.h"

namespace {

std::wstring CellText(int nItem, int nSubItem)
{
    wchar_t buf[RC_MAXTEXT + 1] = {};
    REPORTITEM item{};
    item.nMask = RCIF_TEXT;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = buf;
    item.cchTextMax = RC_MAXTEXT + 1;
    if (!g_wndReport.GetItem(item))
        return std::wstring();
    return buf;
}

CTallvaneView::RowRecord RecordOf(int nItem)
{
    const CResultsList::RowCounts counts = g_wndReport.GetRowCounts(nItem);
    CTallvaneView::RowRecord record;
    record.strName = CellText(nItem, 0);
    record.nKind = counts.nKind;
    record.nSubDirs = counts.nSubDirs;
    record.nFiles = counts.nFiles;
    g_wndReport.GetRowSizes(nItem, record.nBytes, record.nAlloc);
    record.strSizeText = CellText(nItem, CResultsList::kSizeColumn);
    return record;
}

} // namespace

std::vector<CTallvaneView::RowRecord> CTallvaneView::GetSelectedRows() const
{
    std::vector<RowRecord> rows;
    // The selection is kept in the order of the clicks; a copy follows the screen.
    const int nRows = g_wndReport.GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow) {
        if (!(g_wndReport.GetRowState(nRow) & RCIS_SELECTED))
            continue;
        const int nItem = g_wndReport.RowToItem(nRow);
        if (g_wndReport.GetRowCounts(nItem).nKind != RK_SEPARATOR)
            rows.push_back(RecordOf(nItem));
    }
    return rows;
}

BOOL CTallvaneView::HasSelectedRows() const
{
    // Only the separator row can be skipped, so the answer is among the first two.
    for (const int nItem : g_wndReport.GetSelectedItems())
        if (g_wndReport.GetRowCounts(nItem).nKind != RK_SEPARATOR)
            return TRUE;
    return FALSE;
}

std::vector<CTallvaneView::RowRecord> CTallvaneView::GetAllRows() const
{
    std::vector<RowRecord> rows;
    const int nItems = g_wndReport.GetItemCount();
    rows.reserve(static_cast<size_t>(nItems));
    for (int nItem = 0; nItem < nItems; ++nItem)
        rows.push_back(RecordOf(nItem));
    return rows;
}

BOOL CTallvaneView::HasCompleteRows() const
{
    const int nItems = g_wndReport.GetItemCount();
    return nItems > 0 && g_wndReport.GetRowCounts(nItems - 1).nKind == RK_TOTAL;
}

std::wstring CTallvaneView::GetSizeCaption() const
{
    CFlatHeaderCtrl* pHeader = g_wndReport.GetHeaderCtrl();
    const int nPos = g_wndReport.FindColumnPosition(CResultsList::kSizeColumn);
    if (!pHeader || nPos < 0)
        return std::wstring();
    const LRESULT nHeaderItem = pHeader->SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nPos));
    wchar_t buf[RC_MAXTEXT + 1] = {};
    HDITEMW hdi{};
    hdi.mask = HDI_TEXT;
    hdi.pszText = buf;
    hdi.cchTextMax = RC_MAXTEXT + 1;
    if (!pHeader->SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nHeaderItem), reinterpret_cast<LPARAM>(&hdi)))
        return std::wstring();
    return buf;
}
