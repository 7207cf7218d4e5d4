/*
 * Lists the file types of the shown folder in a report list, one row per CFileType, with a colour
 * swatch the pane draws itself. SetFolder counts the types and marks the list due. FillIfDue
 * writes them into the list later, so SetFolder or MarkDue must come first for a fill to happen.
 * Each row's lParam is its index in m_types, which OnItemChanged uses to pass the selected type's
 * colour rank to the host.
 */
#include "results/filetypespane.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "framework/handles.h"
#include "model/sizetext.h"
#include "results/modifierkeys.h"
#include "results/typecolours.h"
#include "settings/regsettings.h"

namespace {

// The order of this table fixes kColourColumn and kSizeColumn. FillIfDue replaces the "Size (MB)"
// caption with the unit and the kind of size in use.
constexpr FileListColumn kColumns[] = {
    {L"Extension", HDF_STRING | HDF_LEFT, 120},
    {L"Colour", HDF_STRING | HDF_LEFT, 60},
    {L"Files", HDF_STRING | HDF_RIGHT, 70},
    {L"Size (MB)", HDF_STRING | HDF_RIGHT, 90},
    {L"Share", HDF_STRING | HDF_RIGHT, 70},
};
constexpr int kColourColumn = 1;
constexpr int kSizeColumn = 3;
// The swatch leaves this much of the row above and below it, at 96 DPI.
constexpr int kSwatchInset96 = 2;

} // namespace

BOOL CFileTypesPane::Create(HWND hParent, UINT nID)
{
    if (!CReportCtrl::Create(0, RECT{0, 0, 0, 0}, hParent, nID))
        return FALSE;
    DefineFileListColumns(*this, kColumns, std::size(kColumns));
    SetColorTable(TypePalette());
    return TRUE;
}

void CFileTypesPane::SetFolder(const ShownKeptFolder& shown, const CScanTypeRanks& ranks)
{
    m_pRanks = &ranks;
    m_bOnDisk = shown.bOnDisk;
    // Without a kept scan, an empty CFileTypes empties the list at the next fill.
    if (!shown.pStore || !shown.pFiles)
        m_types = CFileTypes();
    else if (shown.nFolder == CScanStore::kRoot)
        m_types = ranks.WholeScan(); // counted already for the colours
    else
        m_types = CountFileTypes(*shown.pStore, *shown.pFiles, shown.nFolder, shown.bOnDisk, 0);
    // Nothing is written here; the list changes at the next FillIfDue.
    m_bDue = true;
}

size_t CFileTypesPane::RankOf(const std::wstring& extension) const
{
    // Before the first SetFolder, every type gets kRankedTypeCount.
    return m_pRanks ? m_pRanks->RankOf(extension) : kRankedTypeCount;
}

void CFileTypesPane::FillIfDue()
{
    // With no window the || stops before std::exchange, so the due flag survives for a later fill.
    // Once it is cleared, a second call writes nothing until SetFolder or MarkDue.
    if (!m_hWnd || !std::exchange(m_bDue, false))
        return;
    DeleteAllItems();
    // The unit is read from the settings at each fill, so MarkDue after a change of unit is
    // enough.
    const int nUnit = CRegSettings().GetUnit();
    SetColumnCaption(kSizeColumn, SizeColumnCaption(m_bOnDisk, CRegSettings::GetUnitName(nUnit)));
    CReportCtrl::CBatch batch(*this);
    for (size_t r = 0; r < m_types.types.size(); ++r) {
        const CFileType& type = m_types.types[r];
        wchar_t share[32] = L"";
        // The share of the folder's bytes, with one decimal: 250 of 1000 bytes gives "25.0%". A
        // folder of zero bytes gives "0.0%" and avoids dividing by zero.
        std::swprintf(share, 32, L"%.1f%%",
                      m_types.nBytes ? 100.0 * static_cast<double>(type.nBytes) / static_cast<double>(m_types.nBytes)
                                     : 0.0);
        // The colour the map gives the type in the whole kept scan.
        const int nColour = static_cast<int>(RankOf(type.strExtension));
        // The colour cell's text is empty. Its rank travels as the cell's text colour, which
        // OnDrawCell reads back as iTextColor, and lParam r is the type's index in m_types.
        AppendFileListRow(*this,
                          {type.strExtension.empty() ? L"(none)" : L"." + type.strExtension, L"",
                           std::to_wstring(type.nFiles), SizeNumberText(type.nBytes, nUnit), share},
                          static_cast<LPARAM>(r), kColourColumn, nColour);
    }
}

LRESULT CFileTypesPane::OnItemChanged(NMREPORT&)
{
    // The selected type's tiles keep their colour; every other tile greys.
    int nRank = -1;
    const std::vector<int>& selected = GetSelectedItems();
    if (!selected.empty()) {
        // The last selected item decides. Its lParam is checked against m_types.types, and one
        // that does not index it leaves the rank at -1.
        const LPARAM lParam = FileListRowParam(*this, selected.back());
        if (lParam >= 0 && static_cast<size_t>(lParam) < m_types.types.size())
            nRank = static_cast<int>(RankOf(m_types.types[static_cast<size_t>(lParam)].strExtension));
    }
    if (onTypeSelected)
        onTypeSelected(nRank);
    return 0;
}

LRESULT CFileTypesPane::OnDrawCell(NMREPORTDRAWSUBITEM& nm)
{
    // A box of the type's colour, filled: text glyphs for one (a full block)
    // are missing from the fonts Wine offers and show as hollow boxes.
    if (!nm.pItem || nm.pItem->iSubItem != kColourColumn)
        return 0;
    RECT rc = nm.rcCell;
    // The inset is scaled to the list's DPI, so the swatch keeps the same margins on any screen.
    const int nInset = GetDpi().Scale(kSwatchInset96);
    rc.top += nInset;
    rc.bottom -= nInset;
    // A row too short for both insets gets no swatch.
    if (rc.right > rc.left && rc.bottom > rc.top) {
        // std::max turns a missing colour of -1 into rank 0.
        const CBrush brush(::CreateSolidBrush(TypeColour(static_cast<size_t>(std::max(0, nm.pItem->iTextColor)))));
        ::FillRect(nm.hDC, &rc, brush.Get());
    }
    return 1;
}

LRESULT CFileTypesPane::OnKeyDown(NMREPORT& nm)
{
    // With any modifier held, the key is left to the list.
    if (AnyModifierKeyDown())
        return 0;
    // Backspace alone opens the parent only when the host has set onOpenParent. Otherwise the key
    // is left to the list, like any other key.
    if (nm.nKeys == VK_BACK && onOpenParent) {
        onOpenParent();
        return 1;
    }
    return 0;
}
