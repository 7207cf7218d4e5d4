/*
 * Builds the columns and rows of the two file panes on a CReportCtrl. DefineFileListColumns lays
 * out a FileListColumn table, and AppendFileListRow adds one row of texts at the end with its
 * lParam on the first cell. FileListRowParam reads that lParam back, so a pane can find a row's
 * record after the list has been sorted.
 */
#include "results/filelistrows.h"

void DefineFileListColumns(CReportCtrl& list, const FileListColumn* pColumns, size_t nColumns)
{
    for (size_t i = 0; i < nColumns; ++i) {
        REPORTCOLUMN col;
        col.nFormat = pColumns[i].nFormat;
        col.nWidth = pColumns[i].nWidth;
        col.pszText = pColumns[i].pszCaption;
        list.InsertColumn(static_cast<int>(i), col);
        // Each column is shown at its own index, so the table's order is the order on screen.
        list.ShowColumn(static_cast<int>(i), static_cast<int>(i));
    }
}

void AppendFileListRow(CReportCtrl& list, const std::vector<std::wstring>& texts, LPARAM lParam, int nColourColumn,
                       int nColour)
{
    // One REPORTITEM per text. texts must hold at least one text, since the row's lParam and state
    // go on cells[0].
    std::vector<REPORTITEM> cells(texts.size());
    const int nItem = list.GetItemCount();
    for (size_t i = 0; i < texts.size(); ++i) {
        REPORTITEM& cell = cells[i];
        cell.nMask = RCIF_TEXT;
        cell.iItem = nItem;
        cell.iSubItem = static_cast<int>(i);
        // The cells point into the buffers of texts, which stay whole until InsertItem returns.
        cell.pszText = const_cast<LPWSTR>(texts[i].c_str());
        if (static_cast<int>(i) == nColourColumn) {
            cell.nMask |= RCIF_TEXTCOLOR;
            cell.iTextColor = nColour;
        }
    }
    cells[0].nMask |= RCIF_PARAM;
    cells[0].lParam = lParam;
    // Any colour column makes the whole row owner-drawn through its first cell, so that the pane
    // can draw the colour cell itself.
    if (nColourColumn >= 0) {
        cells[0].nMask |= RCIF_STATE;
        cells[0].nState = RCIS_OWNERDRAW;
    }
    list.InsertItem(cells.data(), static_cast<int>(cells.size()));
}

LPARAM FileListRowParam(const CReportCtrl& list, int nItem)
{
    REPORTITEM item;
    item.nMask = RCIF_PARAM;
    item.iItem = nItem;
    // A negative index is refused before GetItem is asked.
    if (nItem < 0 || !list.GetItem(item))
        return -1;
    return item.lParam;
}

std::wstring SizeColumnCaption(bool bOnDisk, const std::wstring& unitName)
{
    // Example: true and "GB" give "On disk (GB)".
    return (bOnDisk ? L"On disk (" : L"Size (") + unitName + L")";
}
