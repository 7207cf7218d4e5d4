// CTallvaneView: how a scan row becomes a list row, and the size column in a unit.
#include "results/tallvaneview.h"

#include <cmath>
#include <cwchar>
#include <utility>

#include "model/numberformat.h"
#include "model/sizetext.h"
#include "settings/regsettings.h"

void CTallvaneView::SetSizeOnDisk(BOOL bOnDisk)
{
    m_wndReport.SetSizeOnDisk(bOnDisk != FALSE);
    const int nUnit = CRegSettings().GetUnit();
    ReformatListSizes(nUnit, CRegSettings::GetUnitName(nUnit));
    m_wndReport.SettleBarTotal();
    m_wndReport.SortByHeaderMark();
    // The other views count again with the other sizes, and are written once.
    UpdateFolderViews();
}

std::wstring CTallvaneView::SizeText(uint64_t nBytes) const
{
    const int nUnit = CRegSettings().GetUnit();
    return SizeNumberText(nBytes, nUnit) + L" " + CRegSettings::GetUnitName(nUnit);
}

std::wstring CTallvaneView::SizeNumberText(uint64_t nBytes, int nUnitShift)
{
    return ::SizeNumberText(nBytes, nUnitShift);
}

std::wstring CTallvaneView::SizeCaption(bool bOnDisk, const std::wstring& unitName)
{
    return SizeColumnCaption(bOnDisk, unitName);
}

void CTallvaneView::AppendRow(const ScanRow& row)
{
    m_bRowsFinished = FALSE; // rows to finish again
    const bool bOnDisk = m_wndReport.IsSizeOnDisk();
    const ULONGLONG nShown = bOnDisk ? row.nAlloc : row.nSize;
    const ULONGLONG nBarTotal = bOnDisk ? row.nBarTotalAlloc : row.nBarTotalBytes;
    m_wndReport.SetBarTotal(static_cast<UINT>(nBarTotal / 1024));
    m_wndReport.SetBarTotalBytes(nBarTotal);
    const bool bSeparator = row.nKind == RK_SEPARATOR;
    const std::wstring subDirs = bSeparator ? L"" : std::to_wstring(static_cast<int>(row.nSubDirs));
    const std::wstring files = bSeparator ? L"" : std::to_wstring(static_cast<int>(row.nFiles));
    const std::wstring size =
        bSeparator ? L""
                   : FormatSizeText(ScaleToUnit(static_cast<double>(static_cast<LONGLONG>(nShown)), row.nUnitShift));

    // Every cell in one insertion: a folder of many thousand sub-folders is
    // shown from a kept scan in one go.
    const int nItem = m_wndReport.GetItemCount();
    REPORTITEM cells[5]{};
    const std::pair<int, const std::wstring*> texts[] = {
        {0, &row.strName}, {1, &subDirs}, {2, &files}, {CResultsList::kSizeColumn, &size}};
    for (size_t i = 0; i < 4; ++i) {
        cells[i].nMask = RCIF_TEXT;
        cells[i].iSubItem = texts[i].first;
        cells[i].pszText = const_cast<LPWSTR>(texts[i].second->c_str());
    }
    REPORTITEM& value = cells[4];
    value.nMask = RCIF_PARAM | RCIF_VALUE;
    value.iSubItem = CResultsList::kProportionColumn;
    value.lParam = bSeparator ? RC_ROWKIND_SEPARATOR : row.nKind == RK_TOTAL ? RC_ROWKIND_TOTAL : RC_ROWKIND_BAR;
    value.nValue = bSeparator ? 0 : static_cast<UINT>(nShown / 1024);
    for (REPORTITEM& cell : cells) {
        cell.iItem = nItem;
        cell.iTextColor = cell.iImage = cell.iCheck = cell.iBkColor = cell.nIndent = -1;
    }
    if (m_wndReport.InsertItem(cells, 5) != nItem)
        return;
    m_wndReport.SetRowFacts(nItem, {row.nKind, row.nSubDirs, row.nFiles}, row.nSize, row.strName);
    m_wndReport.SetRowAlloc(nItem, row.nAlloc);
    if (row.nKind == RK_SUBFOLDER)
        FocusIfCameFrom(nItem);
}

void CTallvaneView::ReformatSizes(int nUnitShift, const std::wstring& unitName)
{
    ReformatListSizes(nUnitShift, unitName);
    // The other views write their sizes in the unit too.
    MarkFileViewsDue();
}

void CTallvaneView::ReformatListSizes(int nUnitShift, const std::wstring& unitName)
{
    const int n = m_wndReport.GetItemCount();
    // The proportion column holds the values; found by its place, not by a
    // value in it: rows of nothing but zeros (empty folders, sparse files on
    // disk) have none, and must still be written again.
    const int nValueColumn = n > 0 ? CResultsList::kProportionColumn : -1;
    if (nValueColumn > 0) {
        for (int i = 0; i < n; ++i) {
            REPORTITEM item{};
            item.nMask = RCIF_PARAM | RCIF_VALUE;
            item.iItem = i;
            item.iSubItem = nValueColumn;
            if (!m_wndReport.GetItem(item) || item.lParam == RC_ROWKIND_SEPARATOR)
                continue;
            // The exact byte count where the row has one; the kilobyte value
            // holds only 32 bits.
            ULONGLONG nBytes = 0;
            double value = static_cast<UINT>(item.nValue);
            if (m_wndReport.GetRowBytes(i, nBytes))
                value = ScaleToUnit(static_cast<double>(nBytes), nUnitShift);
            else if (nUnitShift != 10)
                value = ScaleToUnit(value, nUnitShift - 10);
            const std::wstring text = FormatSizeText(value);
            REPORTITEM cell{};
            cell.nMask = RCIF_TEXT;
            cell.iItem = i;
            cell.iSubItem = nValueColumn - 1;
            cell.pszText = const_cast<LPWSTR>(text.c_str());
            m_wndReport.SetItem(cell);
        }
    }
    m_wndReport.SetColumnCaption(CResultsList::kSizeColumn, SizeCaption(m_wndReport.IsSizeOnDisk(), unitName));
}
