#include "results/resultslist.h"

#include "results/folderpath.h"

namespace {

constexpr ULONGLONG kNoBytes = ~0ULL;

} // namespace

void CResultsList::ResetRows()
{
    DeleteAllItems();
    m_arrBytes.clear();
    m_arrSubFolders.clear();
    m_arrIsSubFolder.clear();
    m_arrCounts.clear();
    m_nBarTotalBytes = 0;
}

void CResultsList::SetSubFolderName(int nItem, const std::wstring& name)
{
    if (nItem < 0)
        return;
    const size_t i = static_cast<size_t>(nItem);
    if (i >= m_arrSubFolders.size()) {
        m_arrSubFolders.resize(i + 1);
        m_arrIsSubFolder.resize(i + 1, false);
    }
    m_arrSubFolders[i] = name;
    m_arrIsSubFolder[i] = true;
}

const std::wstring* CResultsList::GetSubFolderName(int nItem) const
{
    if (nItem < 0 || static_cast<size_t>(nItem) >= m_arrIsSubFolder.size() ||
        !m_arrIsSubFolder[static_cast<size_t>(nItem)])
        return nullptr;
    return &m_arrSubFolders[static_cast<size_t>(nItem)];
}

int CResultsList::FindSubFolder(const std::wstring& name) const
{
    for (size_t i = 0; i < m_arrIsSubFolder.size(); ++i)
        if (m_arrIsSubFolder[i] && SameName(m_arrSubFolders[i], name))
            return static_cast<int>(i);
    return -1;
}

void CResultsList::FocusItem(int nItem)
{
    const int nRow = ItemToRow(nItem);
    if (nItem < 0 || nItem >= GetItemCount() || nRow < 0)
        return;
    SetSelection(nRow, nRow, TRUE, FALSE, FALSE, TRUE);
    m_iAnchorRow = nRow;
    if (m_hWnd)
        EnsureVisible(nItem, TRUE);
}

int CResultsList::GetFocusItem() const
{
    const int nRow = GetFocusRow();
    return nRow >= 0 && nRow < GetItemCount() ? RowToItem(nRow) : -1;
}

void CResultsList::SetRowBytes(int nItem, ULONGLONG nBytes)
{
    if (nItem < 0)
        return;
    if (static_cast<size_t>(nItem) >= m_arrBytes.size())
        m_arrBytes.resize(static_cast<size_t>(nItem) + 1, kNoBytes);
    m_arrBytes[static_cast<size_t>(nItem)] = nBytes;
}

bool CResultsList::GetRowBytes(int nItem, ULONGLONG& nBytes) const
{
    if (nItem < 0 || static_cast<size_t>(nItem) >= m_arrBytes.size() ||
        m_arrBytes[static_cast<size_t>(nItem)] == kNoBytes)
        return false;
    nBytes = m_arrBytes[static_cast<size_t>(nItem)];
    return true;
}

void CResultsList::SetRowCounts(int nItem, const RowCounts& counts)
{
    if (nItem < 0)
        return;
    if (static_cast<size_t>(nItem) >= m_arrCounts.size())
        m_arrCounts.resize(static_cast<size_t>(nItem) + 1);
    m_arrCounts[static_cast<size_t>(nItem)] = counts;
}

CResultsList::RowCounts CResultsList::GetRowCounts(int nItem) const
{
    if (nItem < 0 || static_cast<size_t>(nItem) >= m_arrCounts.size())
        return RowCounts();
    return m_arrCounts[static_cast<size_t>(nItem)];
}

void CResultsList::SettleBarTotal()
{
    ULONGLONG nSum = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        ULONGLONG n = 0;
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
    const bool bSizeColumn = nSubItem1 == nSubItem2 &&
                             (nSubItem1 == kSizeColumn || nSubItem1 == kProportionColumn);
    if (bSizeColumn && GetRowBytes(nItem1, a) && GetRowBytes(nItem2, b))
        return a < b ? -1 : a > b ? 1 : 0;
    return CReportCtrl::CompareItems(nItem1, nSubItem1, nItem2, nSubItem2);
}

ULONGLONG CResultsList::GetBarValue(const REPORTITEM& item) const
{
    ULONGLONG n = 0;
    if (GetRowBytes(item.iItem, n))
        return n;
    // A row without a byte count has only its kilobytes.
    return static_cast<ULONGLONG>(item.nValue == RC_NOVALUE ? 0 : item.nValue) * 1024;
}
