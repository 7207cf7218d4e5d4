// CFolderListPane: how a scan row becomes a list row, the size column in a
// unit, and the rows as records for the clipboard and the export.
#include "results/folderlistpane.h"

#include <utility>

#include "model/folderpath.h"
#include "model/numberformat.h"
#include "model/sizetext.h"
#include "results/columnlayout.h"
#include "results/filelistrows.h"
#include "results/resultscolumns.h"
#include "settings/regsettings.h"

BOOL CFolderListPane::Create(HWND hParent, UINT nID)
{
    if (!CResultsList::Create(WS_VISIBLE, RECT{0, 0, 0, 0}, hParent, nID))
        return FALSE;
    for (int i = 0; i < kResultsColumnCount; ++i)
        InsertColumn(i, ResultsColumn(i));
    for (int i = 0; i < kResultsColumnCount; ++i)
        ShowColumn(i, i);
    // Every row carries its kind, so a folder named "Total" is not pinned.
    SetPinByRowKind(TRUE);
    // The kept layout; a part that is missing or damaged is the table's.
    CColumnLayout layout = ParseColumnLayout(CRegSettings().GetColumnLayout(), kResultsColumnCount);
    for (int i = 0; layout.widths.empty() && i < kResultsColumnCount; ++i)
        layout.widths.push_back(kResultsColumns[i].nWidth);
    ApplyColumnLayout(*this, layout);
    return TRUE;
}

void CFolderListPane::SaveColumnLayout()
{
    const CColumnLayout layout = ReadColumnLayout(*this);
    if (!layout.widths.empty())
        CRegSettings().SetColumnLayout(FormatColumnLayout(layout));
}

void CFolderListPane::KeepPlaceFor(const std::wstring& path)
{
    m_strCameFrom = m_strFolder.empty() ? std::wstring() : SubFolderTowards(path, m_strFolder);
    m_nKeptItem = -1;
    m_strFolder = path;
}

void CFolderListPane::AppendRows(const std::vector<ScanRow>& rows)
{
    // One scroll range and one repaint for the whole batch: per row, the list
    // would redraw its scroll bar and query its header each time.
    CReportCtrl::CBatch batch(*this);
    ReserveRows(GetItemCount() + static_cast<int>(rows.size()));
    for (const ScanRow& row : rows)
        AppendRow(row);
}

void CFolderListPane::FinishRows()
{
    SettleBarTotal();
    SortByHeaderMark();
    ScrollKeptPlaceIntoView();
}

void CFolderListPane::ShowSizeOnDisk(bool bOnDisk, int nUnitShift, const std::wstring& unitName)
{
    SetSizeOnDisk(bOnDisk);
    ReformatSizes(nUnitShift, unitName);
    SettleBarTotal();
    SortByHeaderMark();
}

void CFolderListPane::AppendRow(const ScanRow& row)
{
    const bool bOnDisk = IsSizeOnDisk();
    const ULONGLONG nShown = bOnDisk ? row.nAlloc : row.nSize;
    const ULONGLONG nBarTotal = bOnDisk ? row.nBarTotalAlloc : row.nBarTotalBytes;
    SetBarTotal(static_cast<UINT>(nBarTotal / 1024));
    SetBarTotalBytes(nBarTotal);
    const bool bSeparator = row.nKind == RK_SEPARATOR;
    const std::wstring subDirs = bSeparator ? L"" : std::to_wstring(static_cast<int>(row.nSubDirs));
    const std::wstring files = bSeparator ? L"" : std::to_wstring(static_cast<int>(row.nFiles));
    const std::wstring size =
        bSeparator ? L""
                   : FormatSizeText(ScaleToUnit(static_cast<double>(static_cast<LONGLONG>(nShown)), row.nUnitShift));

    // Every cell in one insertion: a folder of many thousand sub-folders is
    // shown from a kept scan in one go.
    const int nItem = GetItemCount();
    REPORTITEM cells[5]{};
    const std::pair<int, const std::wstring*> texts[] = {
        {0, &row.strName}, {1, &subDirs}, {2, &files}, {kSizeColumn, &size}};
    for (size_t i = 0; i < 4; ++i) {
        cells[i].nMask = RCIF_TEXT;
        cells[i].iSubItem = texts[i].first;
        cells[i].pszText = const_cast<LPWSTR>(texts[i].second->c_str());
    }
    REPORTITEM& value = cells[4];
    value.nMask = RCIF_PARAM | RCIF_VALUE;
    value.iSubItem = kProportionColumn;
    value.lParam = bSeparator ? RC_ROWKIND_SEPARATOR : row.nKind == RK_TOTAL ? RC_ROWKIND_TOTAL : RC_ROWKIND_BAR;
    value.nValue = bSeparator ? 0 : static_cast<UINT>(nShown / 1024);
    for (REPORTITEM& cell : cells) {
        cell.iItem = nItem;
        cell.iTextColor = cell.iImage = cell.iCheck = cell.iBkColor = cell.nIndent = -1;
    }
    if (InsertItem(cells, 5) != nItem)
        return;
    SetRowFacts(nItem, {row.nKind, row.nSubDirs, row.nFiles}, row.nSize, row.strName);
    SetRowAlloc(nItem, row.nAlloc);
    if (row.nKind == RK_SUBFOLDER)
        FocusIfCameFrom(nItem);
}

void CFolderListPane::ReformatSizes(int nUnitShift, const std::wstring& unitName)
{
    const int n = GetItemCount();
    // The proportion column holds the values; found by its place, not by a
    // value in it: rows of nothing but zeros (empty folders, sparse files on
    // disk) have none, and must still be written again.
    const int nValueColumn = n > 0 ? kProportionColumn : -1;
    if (nValueColumn > 0) {
        for (int i = 0; i < n; ++i) {
            REPORTITEM item{};
            item.nMask = RCIF_PARAM | RCIF_VALUE;
            item.iItem = i;
            item.iSubItem = nValueColumn;
            if (!GetItem(item) || item.lParam == RC_ROWKIND_SEPARATOR)
                continue;
            // The exact byte count where the row has one; the kilobyte value
            // holds only 32 bits.
            ULONGLONG nBytes = 0;
            double value = static_cast<UINT>(item.nValue);
            if (GetRowBytes(i, nBytes))
                value = ScaleToUnit(static_cast<double>(nBytes), nUnitShift);
            else if (nUnitShift != 10)
                value = ScaleToUnit(value, nUnitShift - 10);
            const std::wstring text = FormatSizeText(value);
            REPORTITEM cell{};
            cell.nMask = RCIF_TEXT;
            cell.iItem = i;
            cell.iSubItem = nValueColumn - 1;
            cell.pszText = const_cast<LPWSTR>(text.c_str());
            SetItem(cell);
        }
    }
    SetColumnCaption(kSizeColumn, SizeColumnCaption(IsSizeOnDisk(), unitName));
}

// --- The rows and the folders of the kept scan shown ----------------------------------

void CFolderListPane::LinkToFolders(const CScanStore* pStore, uint32_t nShown)
{
    const int nItems = GetItemCount();
    // The rows of a folder come in the order its sub-folders are kept, so
    // each row is first tried against the next sub-folder (a row keeps at
    // most kMaxRowName characters of a name); a row that is not that one is
    // looked up by its name.
    const auto rowNameOf = [pStore](uint32_t nFolder) {
        std::wstring name = pStore->FolderName(nFolder);
        if (name.size() > kMaxRowName)
            name.resize(kMaxRowName);
        return name;
    };
    uint32_t nChild = pStore ? pStore->GetFolder(nShown).nFirstChild : CScanStore::kNone;
    for (int nItem = 0; nItem < nItems; ++nItem) {
        const std::wstring* pName = pStore ? GetSubFolderName(nItem) : nullptr;
        uint32_t nFolder = kNoFolder;
        if (pName) {
            if (nChild != CScanStore::kNone && rowNameOf(nChild) == *pName)
                nFolder = nChild;
            else
                nFolder = pStore->FindFolder(ChildFolder(pStore->FolderPath(nShown), *pName));
            if (nFolder != kNoFolder)
                nChild = pStore->GetFolder(nFolder).nNextSibling;
        }
        SetRowFolder(nItem, nFolder);
    }
}

bool CFolderListPane::SelectRowOf(uint32_t nFolder)
{
    int nItem = -1;
    if (nFolder != kNoFolder) {
        nItem = FindItemOfFolder(nFolder);
    } else {
        for (int i = 0; nItem < 0 && i < GetItemCount(); ++i)
            if (GetRowCounts(i).nKind == RK_SELECTED)
                nItem = i;
    }
    if (nItem < 0)
        return false;
    const int nRow = ItemToRow(nItem);
    SetSelection(nRow, nRow, TRUE, FALSE, FALSE, TRUE);
    EnsureVisible(nItem, TRUE);
    return true;
}

std::vector<uint32_t> CFolderListPane::SelectedFolders() const
{
    std::vector<uint32_t> folders;
    for (const int nItem : GetSelectedItems()) {
        const uint32_t nFolder = GetRowFolder(nItem);
        if (nFolder != kNoFolder)
            folders.push_back(nFolder);
    }
    return folders;
}

// --- The rows for copies and exports -----------------------------------------------------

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

CFolderListPane::RowRecord RecordOf(const CResultsList& list, int nItem)
{
    const CResultsList::RowCounts counts = list.GetRowCounts(nItem);
    CFolderListPane::RowRecord record;
    record.strName = CellText(list, nItem, 0);
    record.nKind = counts.nKind;
    record.nSubDirs = counts.nSubDirs;
    record.nFiles = counts.nFiles;
    list.GetRowSizes(nItem, record.nBytes, record.nAlloc);
    record.strSizeText = CellText(list, nItem, CResultsList::kSizeColumn);
    return record;
}

} // namespace

std::vector<CFolderListPane::RowRecord> CFolderListPane::GetSelectedRows() const
{
    std::vector<RowRecord> rows;
    // The selection is kept in the order of the clicks; a copy follows the screen.
    const int nRows = GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow) {
        if (!(GetRowState(nRow) & RCIS_SELECTED))
            continue;
        const int nItem = RowToItem(nRow);
        if (GetRowCounts(nItem).nKind != RK_SEPARATOR)
            rows.push_back(RecordOf(*this, nItem));
    }
    return rows;
}

BOOL CFolderListPane::HasSelectedRows() const
{
    // Only the separator row can be skipped, so the answer is among the first two.
    for (const int nItem : GetSelectedItems())
        if (GetRowCounts(nItem).nKind != RK_SEPARATOR)
            return TRUE;
    return FALSE;
}

std::vector<CFolderListPane::RowRecord> CFolderListPane::GetAllRows() const
{
    std::vector<RowRecord> rows;
    const int nItems = GetItemCount();
    rows.reserve(static_cast<size_t>(nItems));
    for (int nItem = 0; nItem < nItems; ++nItem)
        rows.push_back(RecordOf(*this, nItem));
    return rows;
}

BOOL CFolderListPane::HasCompleteRows() const
{
    const int nItems = GetItemCount();
    return nItems > 0 && GetRowCounts(nItems - 1).nKind == RK_TOTAL;
}

std::wstring CFolderListPane::GetSizeCaption() const
{
    // The header is only asked; the list hands it out for changes too.
    CFlatHeaderCtrl* pHeader = const_cast<CFolderListPane*>(this)->GetHeaderCtrl();
    const int nPos = FindColumnPosition(CResultsList::kSizeColumn);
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
