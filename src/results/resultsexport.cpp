// CTallvaneView: the list's rows as records for the clipboard and the export.
#include "results/tallvaneview.h"

namespace {

std::wstring CellText(const CResultsList& list, int nItem, int nSubItem)
{
    wchar_t buf[RC_MAXTEXT + 1] = {};
    REPORTITEM item{};
    item.nMask = RCIF_TEXT;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = buf;
    item.cchTextMax = RC_MAXTEXT + 1;
    if (!list.GetItem(item))
        return std::wstring();
    return buf;
}

CTallvaneView::RowRecord RecordOf(const CResultsList& list, int nItem)
{
    const CResultsList::RowCounts counts = list.GetRowCounts(nItem);
    CTallvaneView::RowRecord record;
    record.strName = CellText(list, nItem, 0);
    record.nKind = counts.nKind;
    record.nSubDirs = counts.nSubDirs;
    record.nFiles = counts.nFiles;
    list.GetRowSizes(nItem, record.nBytes, record.nAlloc);
    record.strSizeText = CellText(list, nItem, CResultsList::kSizeColumn);
    return record;
}

} // namespace

std::vector<CTallvaneView::RowRecord> CTallvaneView::GetSelectedRows() const
{
    std::vector<RowRecord> rows;
    // The selection is kept in the order of the clicks; a copy follows the screen.
    const int nRows = m_wndReport.GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow) {
        if (!(m_wndReport.GetRowState(nRow) & RCIS_SELECTED))
            continue;
        const int nItem = m_wndReport.RowToItem(nRow);
        if (m_wndReport.GetRowCounts(nItem).nKind != RK_SEPARATOR)
            rows.push_back(RecordOf(m_wndReport, nItem));
    }
    return rows;
}

BOOL CTallvaneView::HasSelectedRows() const
{
    // Only the separator row can be skipped, so the answer is among the first two.
    for (const int nItem : m_wndReport.GetSelectedItems())
        if (m_wndReport.GetRowCounts(nItem).nKind != RK_SEPARATOR)
            return TRUE;
    return FALSE;
}

std::vector<CTallvaneView::RowRecord> CTallvaneView::GetAllRows() const
{
    std::vector<RowRecord> rows;
    const int nItems = m_wndReport.GetItemCount();
    rows.reserve(static_cast<size_t>(nItems));
    for (int nItem = 0; nItem < nItems; ++nItem)
        rows.push_back(RecordOf(m_wndReport, nItem));
    return rows;
}

BOOL CTallvaneView::HasCompleteRows() const
{
    const int nItems = m_wndReport.GetItemCount();
    return nItems > 0 && m_wndReport.GetRowCounts(nItems - 1).nKind == RK_TOTAL;
}

std::wstring CTallvaneView::GetSizeCaption() const
{
    // The header is only asked; the list hands it out for changes too.
    CFlatHeaderCtrl* pHeader = const_cast<CResultsList&>(m_wndReport).GetHeaderCtrl();
    const int nPos = m_wndReport.FindColumnPosition(CResultsList::kSizeColumn);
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
