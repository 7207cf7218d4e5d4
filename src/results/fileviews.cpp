// CTallvaneView: the two other views of the pane, each a report list in the
// list's place: the largest files below the folder shown, and its file types
// with their colours in the treemap. Both come from the kept scan, with no
// walk; a double-click on a file opens its folder, a right click its menu,
// and selecting a type highlights its tiles.
#include "results/tallvaneview.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "model/folderpath.h"
#include "results/typecolours.h"
#include "settings/regsettings.h"

namespace {

struct ColumnDef {
    const wchar_t* pszCaption;
    UINT nFormat;
    int nWidth;
};

constexpr ColumnDef kLargestColumns[] = {
    {L"Name", HDF_STRING | HDF_LEFT, 220},
    {L"Folder", HDF_STRING | HDF_LEFT, 320},
    {L"Size (MB)", HDF_STRING | HDF_RIGHT, 90},
};
constexpr ColumnDef kTypeColumns[] = {
    {L"Extension", HDF_STRING | HDF_LEFT, 120},
    {L"Colour", HDF_STRING | HDF_LEFT, 60},
    {L"Files", HDF_STRING | HDF_RIGHT, 70},
    {L"Size (MB)", HDF_STRING | HDF_RIGHT, 90},
    {L"Share", HDF_STRING | HDF_RIGHT, 70},
};
constexpr int kSizeColumn = 2;       // of the largest files
constexpr int kTypeColourColumn = 1; // of the file types
constexpr int kTypeSizeColumn = 3;
// The swatch leaves this much of the row above and below it, at 96 DPI.
constexpr int kSwatchInset96 = 2;

template <size_t N>
void DefineColumns(CReportCtrl& list, const ColumnDef (&defs)[N])
{
    for (size_t i = 0; i < N; ++i) {
        REPORTCOLUMN col;
        col.nFormat = defs[i].nFormat;
        col.nWidth = defs[i].nWidth;
        col.pszText = defs[i].pszCaption;
        list.InsertColumn(static_cast<int>(i), col);
        list.ShowColumn(static_cast<int>(i), static_cast<int>(i));
    }
}

// A row of texts; lParam tells the row's record apart after a sort. A row
// with a colour column is owner-drawn: the view draws that cell itself.
void AppendTextRow(CReportCtrl& list, const std::vector<std::wstring>& texts, LPARAM lParam, int nColourColumn = -1,
                   int nColour = -1)
{
    std::vector<REPORTITEM> cells(texts.size());
    const int nItem = list.GetItemCount();
    for (size_t i = 0; i < texts.size(); ++i) {
        REPORTITEM& cell = cells[i];
        cell.nMask = RCIF_TEXT;
        cell.iItem = nItem;
        cell.iSubItem = static_cast<int>(i);
        cell.pszText = const_cast<LPWSTR>(texts[i].c_str());
        if (static_cast<int>(i) == nColourColumn) {
            cell.nMask |= RCIF_TEXTCOLOR;
            cell.iTextColor = nColour;
        }
    }
    cells[0].nMask |= RCIF_PARAM;
    cells[0].lParam = lParam;
    if (nColourColumn >= 0) {
        cells[0].nMask |= RCIF_STATE;
        cells[0].nState = RCIS_OWNERDRAW;
    }
    list.InsertItem(cells.data(), static_cast<int>(cells.size()));
}

} // namespace

void CTallvaneView::CreateFileViews()
{
    if (m_wndLargest.Create(0, RECT{0, 0, 0, 0}, m_hWnd, kLargestFilesId))
        DefineColumns(m_wndLargest, kLargestColumns);
    if (m_wndTypes.Create(0, RECT{0, 0, 0, 0}, m_hWnd, kFileTypesId)) {
        DefineColumns(m_wndTypes, kTypeColumns);
        m_wndTypes.SetColorTable(TypePalette());
    }
}

CReportCtrl& CTallvaneView::ShownList()
{
    switch (m_nPaneView) {
    case kLargestFilesView: return m_wndLargest;
    case kFileTypesView: return m_wndTypes;
    default: return m_wndReport;
    }
}

void CTallvaneView::ShowPaneView(EPaneView nView)
{
    m_nPaneView = nView;
    for (CReportCtrl* pList : {static_cast<CReportCtrl*>(&m_wndReport), &m_wndLargest, &m_wndTypes})
        if (pList->m_hWnd)
            ::ShowWindow(pList->m_hWnd, pList == &ShownList() ? SW_SHOWNA : SW_HIDE);
    LayoutPanes();
    FillShownFileView();
    if (nView != kFileTypesView)
        m_wndTreemap.SetHighlightedRank(-1);
    if (ShownList().m_hWnd)
        ::SetFocus(ShownList().m_hWnd);
}

void CTallvaneView::MarkFileViewsDue()
{
    m_bLargestDue = m_bTypesDue = true;
    FillShownFileView();
}

void CTallvaneView::FillShownFileView()
{
    if (m_nPaneView == kLargestFilesView && std::exchange(m_bLargestDue, false))
        FillLargestFiles();
    else if (m_nPaneView == kFileTypesView && std::exchange(m_bTypesDue, false))
        FillFileTypes();
}

void CTallvaneView::FillLargestFiles()
{
    if (!m_wndLargest.m_hWnd)
        return;
    const CScanStore* pStore = m_pViewsStore.get();
    m_wndLargest.DeleteAllItems();
    // The unit is read once: the settings are the registry. The caption names it.
    const int nUnit = CRegSettings().GetUnit();
    m_wndLargest.SetColumnCaption(kSizeColumn,
                                  SizeCaption(m_wndReport.IsSizeOnDisk(), CRegSettings::GetUnitName(nUnit)));
    if (!pStore)
        return;
    CReportCtrl::CBatch batch(m_wndLargest);
    m_wndLargest.ReserveItems(static_cast<int>(m_largest.size()));
    for (size_t i = 0; i < m_largest.size(); ++i) {
        const uint32_t nFile = m_largest[i].nFile;
        const std::wstring size = SizeNumberText(m_largest[i].nBytes, nUnit);
        AppendTextRow(m_wndLargest,
                      {pStore->FileName(nFile), UserPath(pStore->FolderPath(pStore->FileFolder(nFile))), size},
                      static_cast<LPARAM>(i));
    }
}

void CTallvaneView::FillFileTypes()
{
    if (!m_wndTypes.m_hWnd)
        return;
    m_wndTypes.DeleteAllItems();
    const int nUnit = CRegSettings().GetUnit();
    m_wndTypes.SetColumnCaption(kTypeSizeColumn,
                                SizeCaption(m_wndReport.IsSizeOnDisk(), CRegSettings::GetUnitName(nUnit)));
    CReportCtrl::CBatch batch(m_wndTypes);
    for (size_t r = 0; r < m_types.types.size(); ++r) {
        const CFileType& type = m_types.types[r];
        const std::wstring size = SizeNumberText(type.nBytes, nUnit);
        wchar_t share[32] = L"";
        std::swprintf(share, 32, L"%.1f%%",
                      m_types.nBytes ? 100.0 * static_cast<double>(type.nBytes) / static_cast<double>(m_types.nBytes)
                                     : 0.0);
        // The colour the map gives the type in the whole kept scan.
        const int nColour = static_cast<int>(m_typeRanks.RankOf(type.strExtension));
        AppendTextRow(m_wndTypes,
                      {type.strExtension.empty() ? L"(none)" : L"." + type.strExtension, L"",
                       std::to_wstring(type.nFiles), size, share},
                      static_cast<LPARAM>(r), kTypeColourColumn, nColour);
    }
}

LRESULT CTallvaneView::OnFileTypeChanged(NMREPORT&)
{
    // The selected type's tiles keep their colour; every other tile greys.
    int nRank = -1;
    const std::vector<int>& selected = m_wndTypes.GetSelectedItems();
    if (!selected.empty()) {
        REPORTITEM item;
        item.nMask = RCIF_PARAM;
        item.iItem = selected.back();
        if (m_wndTypes.GetItem(item) && item.lParam >= 0 && static_cast<size_t>(item.lParam) < m_types.types.size())
            nRank = static_cast<int>(m_typeRanks.RankOf(m_types.types[static_cast<size_t>(item.lParam)].strExtension));
    }
    m_wndTreemap.SetHighlightedRank(nRank);
    return 0;
}

LRESULT CTallvaneView::OnFileTypeDrawCell(NMREPORTDRAWSUBITEM& nm)
{
    // A box of the type's colour, filled: text glyphs for one (a full block)
    // are missing from the fonts Wine offers and show as hollow boxes.
    if (!nm.pItem || nm.pItem->iSubItem != kTypeColourColumn)
        return 0;
    RECT rc = nm.rcCell;
    const int nInset = m_wndTypes.GetDpi().Scale(kSwatchInset96);
    rc.top += nInset;
    rc.bottom -= nInset;
    if (rc.right > rc.left && rc.bottom > rc.top) {
        const CBrush brush(::CreateSolidBrush(TypeColour(static_cast<size_t>(std::max(0, nm.pItem->iTextColor)))));
        ::FillRect(nm.hDC, &rc, brush.Get());
    }
    return 1;
}

uint32_t CTallvaneView::LargeFileOf(int nItem) const
{
    REPORTITEM item;
    item.nMask = RCIF_PARAM;
    item.iItem = nItem;
    if (nItem < 0 || !m_wndLargest.GetItem(item) || static_cast<size_t>(item.lParam) >= m_largest.size())
        return CTreemap::kNone;
    return m_largest[static_cast<size_t>(item.lParam)].nFile;
}

LRESULT CTallvaneView::OnLargestFileDblClick(NMREPORT& nm)
{
    const uint32_t nFile = LargeFileOf(nm.iItem);
    if (nFile == CTreemap::kNone)
        return 0;
    OpenFolderOfFile(nFile);
    return 1;
}

LRESULT CTallvaneView::OnLargestFileRightClick(NMREPORT& nm)
{
    const uint32_t nFile = LargeFileOf(nm.iItem);
    if (nFile == CTreemap::kNone)
        return 0;
    POINT pt = nm.pt;
    ::ClientToScreen(m_wndLargest.m_hWnd, &pt);
    ShowFileMenu(nFile, pt);
    return 1;
}

LRESULT CTallvaneView::OnFileViewKeyDown(NMREPORT& nm)
{
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_MENU) < 0)
        return 0;
    if (nm.nKeys == VK_BACK) {
        OpenParent();
        return 1;
    }
    if (nm.nKeys == VK_RETURN && nm.hdr.idFrom == kLargestFilesId) {
        const uint32_t nFile = LargeFileOf(nm.iItem);
        if (nFile != CTreemap::kNone) {
            OpenFolderOfFile(nFile);
            return 1;
        }
    }
    return 0;
}

std::vector<CTallvaneView::LargeFileRecord> CTallvaneView::GetSelectedLargeFiles() const
{
    // As the folder list copies: the rows selected, in the order shown.
    std::vector<LargeFileRecord> records;
    const CScanStore* pStore = m_pViewsStore.get();
    if (!pStore)
        return records;
    const int nUnit = CRegSettings().GetUnit();
    const int nRows = m_wndLargest.GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow) {
        if (!(m_wndLargest.GetRowState(nRow) & RCIS_SELECTED))
            continue;
        REPORTITEM item;
        item.nMask = RCIF_PARAM;
        item.iItem = m_wndLargest.RowToItem(nRow);
        if (!m_wndLargest.GetItem(item) || static_cast<size_t>(item.lParam) >= m_largest.size())
            continue;
        const CLargeFile& file = m_largest[static_cast<size_t>(item.lParam)];
        LargeFileRecord record;
        record.strName = pStore->FileName(file.nFile);
        record.strFolder = UserPath(pStore->FolderPath(pStore->FileFolder(file.nFile)));
        record.nBytes = file.nBytes;
        record.strSizeText = SizeNumberText(file.nBytes, nUnit) + L" " + CRegSettings::GetUnitName(nUnit);
        records.push_back(std::move(record));
    }
    return records;
}
