/*
 * Lists the largest files below a folder of a kept scan and turns clicks and keys on that list
 * into calls to the host's callbacks. SetFolder works out the files at once (at most kMostFiles)
 * and only marks the list due. FillIfDue writes it into the control later, once, when a window
 * exists. Each item's param is its index into m_largest, which FileOf, the handlers and
 * GetSelectedFiles use to get back to a file number in the store. The shared pointer keeps that
 * store alive for as long as the pane holds it.
 */
#include "results/largestfilespane.h"

#include <iterator>
#include <utility>

#include "model/sizetext.h"
#include "results/modifierkeys.h"
#include "settings/regsettings.h"

namespace {

constexpr FileListColumn kColumns[] = {
    {L"Name", HDF_STRING | HDF_LEFT, 220},
    {L"Folder", HDF_STRING | HDF_LEFT, 320},
    {L"Size (MB)", HDF_STRING | HDF_RIGHT, 90},
};
// Index into kColumns of the size column, whose caption is rewritten with the unit and the on-disk
// choice on each fill.
constexpr int kSizeColumn = 2;

} // namespace

BOOL CLargestFilesPane::Create(HWND hParent, UINT nID)
{
    if (!CReportCtrl::Create(0, RECT{0, 0, 0, 0}, hParent, nID))
        return FALSE;
    DefineFileListColumns(*this, kColumns, std::size(kColumns));
    return TRUE;
}

void CLargestFilesPane::SetFolder(const ShownKeptFolder& shown)
{
    m_pStore = shown.pStore;
    m_bOnDisk = shown.bOnDisk;
    // Without a store or a file set the list is emptied, yet still marked due, so the next fill
    // clears the control too.
    if (m_pStore && shown.pFiles)
        m_largest = LargestFiles(*m_pStore, *shown.pFiles, shown.nFolder, shown.bOnDisk, kMostFiles);
    else
        m_largest.clear();
    m_bDue = true;
}

void CLargestFilesPane::FillIfDue()
{
    // Without a window the exchange is never reached and the flag stays set, so the fill waits for
    // the window; otherwise the flag is cleared as it is read.
    if (!m_hWnd || !std::exchange(m_bDue, false))
        return;
    // Items are deleted and the caption set even when there is no store, so a pane cleared by
    // SetFolder shows no old rows.
    DeleteAllItems();
    // The unit is read once: the settings are the registry. The caption names it.
    const int nUnit = CRegSettings().GetUnit();
    SetColumnCaption(kSizeColumn, SizeColumnCaption(m_bOnDisk, CRegSettings::GetUnitName(nUnit)));
    const CScanStore* pStore = m_pStore.get();
    if (!pStore)
        return;
    CReportCtrl::CBatch batch(*this);
    ReserveItems(static_cast<int>(m_largest.size()));
    // The param i ties each item to m_largest[i]; rows may be reordered on screen, so the index
    // travels with the item.
    for (size_t i = 0; i < m_largest.size(); ++i) {
        const uint32_t nFile = m_largest[i].nFile;
        AppendFileListRow(*this,
                          {pStore->FileName(nFile), UserPath(pStore->FolderPath(pStore->FileFolder(nFile))),
                           SizeNumberText(m_largest[i].nBytes, nUnit)},
                          static_cast<LPARAM>(i));
    }
}

uint32_t CLargestFilesPane::FileOf(int nItem) const
{
    const LPARAM lParam = FileListRowParam(*this, nItem);
    // A param that is negative or past the end of m_largest gives kNone, so the handlers then do
    // nothing and return 0.
    if (lParam < 0 || static_cast<size_t>(lParam) >= m_largest.size())
        return CScanStore::kNone;
    return m_largest[static_cast<size_t>(lParam)].nFile;
}

LRESULT CLargestFilesPane::OnDblClick(NMREPORT& nm)
{
    const uint32_t nFile = FileOf(nm.iItem);
    if (nFile == CScanStore::kNone || !onOpenFolderOf)
        return 0;
    onOpenFolderOf(nFile);
    return 1;
}

LRESULT CLargestFilesPane::OnRightClick(NMREPORT& nm)
{
    const uint32_t nFile = FileOf(nm.iItem);
    if (nFile == CScanStore::kNone || !onFileMenu)
        return 0;
    // The notification gives a point in the list's client area; the menu callback takes screen
    // coordinates.
    POINT pt = nm.pt;
    ::ClientToScreen(m_hWnd, &pt);
    onFileMenu(nFile, pt);
    return 1;
}

LRESULT CLargestFilesPane::OnKeyDown(NMREPORT& nm)
{
    // With Ctrl, Shift or Alt held, no key is handled here.
    if (AnyModifierKeyDown())
        return 0;
    if (nm.nKeys == VK_BACK && onOpenParent) {
        onOpenParent();
        return 1;
    }
    // Enter on an item with no file falls through to 0.
    if (nm.nKeys == VK_RETURN && onOpenFolderOf) {
        const uint32_t nFile = FileOf(nm.iItem);
        if (nFile != CScanStore::kNone) {
            onOpenFolderOf(nFile);
            return 1;
        }
    }
    return 0;
}

std::vector<CLargestFilesPane::Record> CLargestFilesPane::GetSelectedFiles() const
{
    // As the folder list copies: the rows selected, in the order shown.
    std::vector<Record> records;
    const CScanStore* pStore = m_pStore.get();
    if (!pStore)
        return records;
    // The unit is read anew, so a copy uses the current unit.
    const int nUnit = CRegSettings().GetUnit();
    const int nRows = GetItemCount();
    // Screen rows are walked rather than the selection, so records come in the order shown; items
    // whose param lies outside m_largest are skipped.
    for (int nRow = 0; nRow < nRows; ++nRow) {
        if (!(GetRowState(nRow) & RCIS_SELECTED))
            continue;
        const LPARAM lParam = FileListRowParam(*this, RowToItem(nRow));
        if (lParam < 0 || static_cast<size_t>(lParam) >= m_largest.size())
            continue;
        const CLargeFile& file = m_largest[static_cast<size_t>(lParam)];
        Record record;
        record.strName = pStore->FileName(file.nFile);
        record.strFolder = UserPath(pStore->FolderPath(pStore->FileFolder(file.nFile)));
        record.nBytes = file.nBytes;
        // Unlike the list cell, which holds only the number, the text adds the unit's name after a
        // space.
        record.strSizeText = SizeNumberText(file.nBytes, nUnit) + L" " + CRegSettings::GetUnitName(nUnit);
        records.push_back(std::move(record));
    }
    return records;
}
