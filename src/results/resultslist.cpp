/*
 * Keeps a record beside each report item in m_arrFacts, indexed by item number rather than screen
 * row: its kind, counts, byte sizes, sub-folder name and folder number. Callers insert an item and
 * then write its facts with SetRowFacts, then SetRowAlloc, and later link it with SetRowFolder.
 * Readers go through FactsOf, which gives null for an item outside the array, so missing facts
 * read as defaults. GetRowBytes picks the logical or the allocated size by m_bOnDisk. Sorting, the
 * bar total and the bar values all use it, so exact 64-bit sizes win over the 32-bit kilobyte
 * value stored in the cells.
 */
#include "results/resultslist.h"

#include <algorithm>
#include <new>

// Items and facts are cleared together so that item numbers and fact indexes stay in step.
void CResultsList::ResetRows()
{
    DeleteAllItems();
    m_arrFacts.clear();
    m_nBarTotalBytes = 0;
}

void CResultsList::SetRowFacts(int nItem, const RowCounts& counts, ULONGLONG nBytes, const std::wstring& name)
{
    if (nItem < 0)
        return;
    // The array grows to reach nItem; any skipped slots hold default facts.
    if (static_cast<size_t>(nItem) >= m_arrFacts.size())
        m_arrFacts.resize(static_cast<size_t>(nItem) + 1);
    RowFacts& facts = m_arrFacts[static_cast<size_t>(nItem)];
    facts.counts = counts;
    facts.nBytes = nBytes;
    // Only sub-folder rows keep a name, for GetSubFolderName. nFolder is reset, so a rewritten
    // slot holds no old link until SetRowFolder.
    facts.strSubFolder = counts.nKind == RK_SUBFOLDER ? name : std::wstring();
    facts.nFolder = kNoFolder;
}

void CResultsList::SetRowFolder(int nItem, uint32_t nFolder)
{
    if (nItem >= 0 && static_cast<size_t>(nItem) < m_arrFacts.size())
        m_arrFacts[static_cast<size_t>(nItem)].nFolder = nFolder;
}

uint32_t CResultsList::GetRowFolder(int nItem) const
{
    const RowFacts* pFacts = FactsOf(nItem);
    return pFacts ? pFacts->nFolder : kNoFolder;
}

int CResultsList::FindItemOfFolder(uint32_t nFolder) const
{
    if (nFolder == kNoFolder)
        return -1;
    // A linear search returning the first item linked to nFolder.
    for (size_t i = 0; i < m_arrFacts.size(); ++i)
        if (m_arrFacts[i].nFolder == nFolder)
            return static_cast<int>(i);
    return -1;
}

const CResultsList::RowFacts* CResultsList::FactsOf(int nItem) const
{
    if (nItem < 0 || static_cast<size_t>(nItem) >= m_arrFacts.size())
        return nullptr;
    return &m_arrFacts[static_cast<size_t>(nItem)];
}

const std::wstring* CResultsList::GetSubFolderName(int nItem) const
{
    const RowFacts* pFacts = FactsOf(nItem);
    return pFacts && pFacts->counts.nKind == RK_SUBFOLDER ? &pFacts->strSubFolder : nullptr;
}

void CResultsList::FocusItem(int nItem)
{
    const int nRow = ItemToRow(nItem);
    // An item out of range, or one the list shows in no row, is ignored.
    if (nItem < 0 || nItem >= GetItemCount() || nRow < 0)
        return;
    SetSelection(nRow, nRow, TRUE, FALSE, FALSE, TRUE);
    m_iAnchorRow = nRow;
    // The selection is set even without a window; only the scrolling needs one.
    if (m_hWnd)
        EnsureVisible(nItem, TRUE);
}

int CResultsList::GetFocusItem() const
{
    const int nRow = GetFocusRow();
    return nRow >= 0 && nRow < GetItemCount() ? RowToItem(nRow) : -1;
}

bool CResultsList::GetRowBytes(int nItem, ULONGLONG& nBytes) const
{
    ULONGLONG nLogical = 0, nAlloc = 0;
    if (!GetRowSizes(nItem, nLogical, nAlloc))
        return false;
    nBytes = m_bOnDisk ? nAlloc : nLogical;
    return true;
}

bool CResultsList::GetRowSizes(int nItem, ULONGLONG& nBytes, ULONGLONG& nAlloc) const
{
    const RowFacts* pFacts = FactsOf(nItem);
    // Separator rows and items without facts report no sizes, so callers fall back to the kilobyte
    // value.
    if (!pFacts || pFacts->counts.nKind == RK_SEPARATOR)
        return false;
    nBytes = pFacts->nBytes;
    nAlloc = pFacts->nAlloc;
    return true;
}

void CResultsList::ReserveRows(int nRows)
{
    ReserveItems(nRows);
    // Doubling at least, as the items do.
    if (nRows > 0 && static_cast<size_t>(nRows) > m_arrFacts.capacity()) {
        try {
            m_arrFacts.reserve(std::max(static_cast<size_t>(nRows), m_arrFacts.capacity() * 2));
        } catch (const std::bad_alloc&) {
        }
    }
}

void CResultsList::SetRowAlloc(int nItem, ULONGLONG nAlloc)
{
    if (nItem >= 0 && static_cast<size_t>(nItem) < m_arrFacts.size())
        m_arrFacts[static_cast<size_t>(nItem)].nAlloc = nAlloc;
}

CResultsList::RowCounts CResultsList::GetRowCounts(int nItem) const
{
    const RowFacts* pFacts = FactsOf(nItem);
    return pFacts ? pFacts->counts : RowCounts();
}

void CResultsList::SettleBarTotal()
{
    ULONGLONG nSum = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        ULONGLONG n = 0;
        // Only bar rows are summed, so the selected-folder and total rows stay out of the total
        // the bars are measured against; for example, bar rows of 2048 and 1024 bytes give 3072
        // bytes and a bar total of 3.
        if (Model().GetItemRecord(i).lParam == RC_ROWKIND_BAR && GetRowBytes(i, n))
            nSum += n;
    }
    m_nBarTotalBytes = nSum;
    SetBarTotal(static_cast<UINT>(nSum / 1024));
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, &GetItemsRect(), TRUE);
}

int CResultsList::CompareItems(int nItem1, int nSubItem1, int nItem2, int nSubItem2)
{
    ULONGLONG a = 0, b = 0;
    // Exact bytes decide only when both sides are the size or proportion column and both rows have
    // sizes; otherwise, as for a separator, the base comparison applies.
    const bool bSizeColumn = nSubItem1 == nSubItem2 &&
                             (nSubItem1 == kSizeColumn || nSubItem1 == kProportionColumn);
    if (bSizeColumn && GetRowBytes(nItem1, a) && GetRowBytes(nItem2, b))
        return a < b ? -1 : a > b ? 1 : 0;
    return CReportCtrl::CompareItems(nItem1, nSubItem1, nItem2, nSubItem2);
}

ULONGLONG CResultsList::GetBarValue(const REPORTITEM& item) const
{
    ULONGLONG n = 0;
    // Otherwise the kilobyte value is scaled, with RC_NOVALUE as zero; for example, 5 gives 5120.
    if (GetRowBytes(item.iItem, n))
        return n;
    // A row without a byte count has only its kilobytes.
    return static_cast<ULONGLONG>(item.nValue == RC_NOVALUE ? 0 : item.nValue) * 1024;
}
