#include "reportctrl/reportmodel.h"

#include <algorithm>
#include <new>
#include <stdexcept>

CReportModel::CReportModel()
{
    RebuildDefaultItem();
}

void CReportModel::RebuildDefaultItem()
{
    std::wstring s;
    s.reserve(subitems::DefaultEntry().size() * m_arrColumns.size());
    for (size_t i = 0; i < m_arrColumns.size(); ++i)
        s += subitems::DefaultEntry();
    m_strDefaultItem.swap(s);
}

int CReportModel::InsertColumn(int nColumn, const REPORTCOLUMN& col, int nDefaultWidth)
{
    if (nColumn < 0 || nColumn > GetColumnCount())
        throw std::invalid_argument("column index out of range");
    Column rec;
    rec.nFormat = col.nFormat;
    rec.nWidth = col.nWidth < 0 ? nDefaultWidth : col.nWidth;
    rec.nMinWidth = col.nMinWidth;
    rec.nMaxWidth = col.nMaxWidth;
    rec.iImage = (col.nFormat & HDF_IMAGE) ? col.iImage : 0;
    try {
        if (col.pszText)
            rec.strText = col.pszText;
        // Build every new string first so that a failure leaves all items as they were.
        std::vector<std::wstring> arrNew;
        arrNew.reserve(m_arrItems.size());
        for (const Item& item : m_arrItems) {
            arrNew.push_back(item.strSubItems);
            subitems::InsertEntry(arrNew.back(), nColumn, subitems::DefaultEntry());
        }
        std::wstring strSpare = m_itemSpare.strSubItems;
        if (!strSpare.empty())
            subitems::InsertEntry(strSpare, nColumn, subitems::DefaultEntry());
        m_arrColumns.insert(m_arrColumns.begin() + nColumn, std::move(rec));
        for (size_t i = 0; i < m_arrItems.size(); ++i)
            m_arrItems[i].strSubItems.swap(arrNew[i]);
        m_itemSpare.strSubItems.swap(strSpare);
        RebuildDefaultItem();
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return nColumn;
}

CReportModel::Column& CReportModel::GetColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        throw std::invalid_argument("column index out of range");
    return m_arrColumns[static_cast<size_t>(nColumn)];
}

const CReportModel::Column& CReportModel::GetColumn(int nColumn) const
{
    return const_cast<CReportModel*>(this)->GetColumn(nColumn);
}

const CReportModel::Item& CReportModel::GetItemRecord(int nItem) const
{
    return const_cast<CReportModel*>(this)->GetItemRecord(nItem);
}

CReportModel::Item& CReportModel::GetItemRecord(int nItem)
{
    if (nItem == -1)
        return m_itemSpare;
    if (nItem < 0 || nItem >= GetItemCount())
        throw std::invalid_argument("item index out of range");
    return m_arrItems[static_cast<size_t>(nItem)];
}

int CReportModel::InsertItem(const REPORTITEM& item)
{
    return InsertItem(&item, 1);
}

int CReportModel::InsertItem(const REPORTITEM* pCells, int nCells)
{
    if (!pCells || nCells <= 0)
        throw std::invalid_argument("no cells to insert");
    const int n = GetItemCount();
    const int nItem = pCells[0].iItem;
    if (nItem < 0 || nItem > n)
        throw std::invalid_argument("item index out of range");
    for (int i = 0; i < nCells; ++i) {
        if (pCells[i].iItem != nItem)
            throw std::invalid_argument("cells of different items");
        if (pCells[i].iSubItem < 0 || pCells[i].iSubItem >= GetColumnCount())
            throw std::invalid_argument("column index out of range");
    }

    try {
        Item rec;
        ComposeItem(pCells, nCells, rec);
        m_arrItems.insert(m_arrItems.begin() + nItem, std::move(rec));
    } catch (const std::bad_alloc&) {
        return -2;
    }
    try {
        m_arrRows.insert(m_arrRows.begin() + nItem, -1);
    } catch (const std::bad_alloc&) {
        m_arrItems.erase(m_arrItems.begin() + nItem);
        return -2;
    }
    if (nItem < n) {
        // Only a real insertion renumbers: on an append no entry can be at or above nItem.
        for (int& r : m_arrRows)
            if (r >= nItem)
                ++r;
        for (int& s : m_listSelected)
            if (s >= nItem)
                ++s;
        m_bRowMapDirty = true;
    } else if (!m_bRowMapDirty) {
        try {
            m_mapItemToRow.push_back(nItem);
        } catch (const std::bad_alloc&) {
            m_bRowMapDirty = true;
        }
    }
    m_arrRows[static_cast<size_t>(nItem)] = nItem;
    if (m_iFocusRow >= 0 && nItem <= m_iFocusRow)
        ++m_iFocusRow;
    return nItem;
}

void CReportModel::ReserveItems(int nItems)
{
    if (nItems <= GetItemCount())
        return;
    // Never less than doubling: a scan's rows arrive in many batches, and
    // each one reserving only what it needs would copy every item each time.
    const auto grow = [nItems](auto& arr) {
        const size_t n = static_cast<size_t>(nItems);
        if (n > arr.capacity())
            arr.reserve(std::max(n, arr.capacity() * 2));
    };
    try {
        grow(m_arrItems);
        grow(m_arrRows);
        if (!m_bRowMapDirty)
            grow(m_mapItemToRow);
    } catch (const std::bad_alloc&) {
        // Only a hint: the items still grow one by one.
    }
}

void CReportModel::ComposeItem(const REPORTITEM* pCells, int nCells, Item& rec)
{
    // The whole string in one piece, composed where the last one was: a list
    // filled with thousands of rows would otherwise copy and re-read each
    // item once per cell.
    std::wstring& strItem = m_strComposed;
    strItem.clear();
    CSubItemEntry& e = m_entryComposed;
    for (int nColumn = 0; nColumn < GetColumnCount(); ++nColumn) {
        bool bWritten = false;
        for (int i = 0; i < nCells; ++i) {
            if (pCells[i].iSubItem != nColumn)
                continue;
            if (!bWritten) {
                e.iImage = e.iOverlay = e.iCheck = e.iTextColor = -1;
                e.bHasText = false;
                e.strText.clear();
                e.nValue = RC_NOVALUE;
            }
            bWritten = true;
            ApplyCell(pCells[i], e);
        }
        if (bWritten)
            subitems::AppendEntry(strItem, e);
        else
            strItem += subitems::DefaultEntry();
    }
    rec.strSubItems.assign(strItem); // no more room than it needs
    for (int i = 0; i < nCells; ++i)
        ApplyItemFields(pCells[i], rec);
}

void CReportModel::ApplyCell(const REPORTITEM& item, CSubItemEntry& e)
{
    if (item.nMask & RCIF_TEXT) {
        e.bHasText = item.pszText != nullptr;
        if (item.pszText)
            e.strText.assign(item.pszText, ::wcsnlen(item.pszText, RC_MAXTEXT));
        else
            e.strText.clear();
    }
    if (item.nMask & RCIF_TEXTCOLOR)
        e.iTextColor = item.iTextColor;
    if (item.nMask & RCIF_IMAGE)
        e.iImage = item.iImage;
    if (item.nMask & RCIF_OVERLAY)
        e.iOverlay = item.iOverlay;
    if (item.nMask & RCIF_CHECK)
        e.iCheck = item.iCheck;
    e.nValue = (item.nMask & RCIF_VALUE) ? item.nValue : RC_NOVALUE;
}

void CReportModel::ApplyItemFields(const REPORTITEM& item, Item& rec)
{
    if (item.nMask & RCIF_BKCOLOR)
        rec.iBkColor = item.iBkColor;
    if (item.nMask & RCIF_EXTRAHEIGHT)
        rec.nExtraHeight = item.nExtraHeight;
    if (item.nMask & RCIF_INDENT)
        rec.nIndent = item.nIndent;
    if (item.nMask & RCIF_PARAM)
        rec.lParam = item.lParam;
    if (item.nMask & RCIF_STATE)
        rec.nState = (item.nState & ~RCIS_KEPTBYSETITEM) | (rec.nState & RCIS_KEPTBYSETITEM);
}

void CReportModel::SetItem(const REPORTITEM& item)
{
    Item& rec = GetItemRecord(item.iItem);
    if (item.iSubItem < 0 || item.iSubItem >= GetColumnCount())
        throw std::invalid_argument("column index out of range");

    // The spare record starts without entries; it gets them on its first write.
    if (item.iItem == -1 && rec.strSubItems.empty())
        rec.strSubItems = m_strDefaultItem;

    CSubItemEntry e = subitems::DecodeEntry(rec.strSubItems, item.iSubItem);
    ApplyCell(item, e);

    std::wstring strItem = rec.strSubItems;
    subitems::ReplaceEntry(strItem, item.iSubItem, subitems::FormatEntry(e));
    rec.strSubItems.swap(strItem);
    ApplyItemFields(item, rec);
}

bool CReportModel::GetCell(int nItem, int nSubItem, CSubItemEntry& entry) const
{
    if (nItem < -1 || nItem >= GetItemCount() || nSubItem < 0 || nSubItem >= GetColumnCount())
        return false;
    entry = subitems::DecodeEntry(GetItemRecord(nItem).strSubItems, nSubItem);
    return true;
}

bool CReportModel::GetItem(REPORTITEM& item) const
{
    CSubItemEntry e;
    if (!GetCell(item.iItem, item.iSubItem, e))
        return false;
    const Item& rec = GetItemRecord(item.iItem);

    const bool bWantText = (item.nMask & RCIF_TEXT) != 0;
    if (bWantText && item.pszText && item.cchTextMax > 0) {
        const size_t n = std::min(e.strText.size(), static_cast<size_t>(item.cchTextMax - 1));
        e.strText.copy(item.pszText, n);
        item.pszText[n] = L'\0';
    }
    item.iImage = e.iImage;
    item.iOverlay = e.iOverlay;
    item.iCheck = e.iCheck;
    item.iTextColor = e.iTextColor;
    item.nValue = e.nValue;
    item.iBkColor = rec.iBkColor;
    item.nExtraHeight = rec.nExtraHeight;
    item.nIndent = rec.nIndent;
    item.nState = rec.nState;
    item.lParam = rec.lParam;

    UINT nMask = RCIF_STATE | RCIF_PARAM;
    if (rec.iBkColor >= 0)
        nMask |= RCIF_BKCOLOR;
    if (rec.nExtraHeight != 0)
        nMask |= RCIF_EXTRAHEIGHT;
    if (rec.nIndent >= 0)
        nMask |= RCIF_INDENT;
    if (bWantText && e.bHasText)
        nMask |= RCIF_TEXT;
    if (e.iImage >= 0)
        nMask |= RCIF_IMAGE;
    if (e.iOverlay >= 0)
        nMask |= RCIF_OVERLAY;
    if (e.iCheck >= 0)
        nMask |= RCIF_CHECK;
    if (e.iTextColor >= 0)
        nMask |= RCIF_TEXTCOLOR;
    if (e.nValue != RC_NOVALUE)
        nMask |= RCIF_VALUE;
    item.nMask = nMask;
    return true;
}

void CReportModel::DeleteAllItems()
{
    std::vector<Item>().swap(m_arrItems);
    std::vector<int>().swap(m_arrRows);
    m_mapItemToRow.clear();
    m_listSelected.clear();
    m_bRowMapDirty = false;
    m_iFocusRow = -2;
}

int CReportModel::FindItem(const REPORTFINDINFO& find, int nSubItem, int nStart) const
{
    const int n = GetItemCount();
    if (n == 0 || nSubItem < 0 || nSubItem >= GetColumnCount())
        return -2;
    const bool bBackward = (find.nFlags & RCFI_BACKWARD) != 0;
    const bool bWrap = (find.nFlags & RCFI_WRAP) != 0;
    const std::wstring strFind = find.pszText ? find.pszText : L"";

    // The positions -1 .. n-1 form a ring when wrapping; -1 is no item and is
    // passed over. Every item is visited at most once, so the search ends even
    // when nStart lies outside the items.
    int i = nStart;
    for (int nVisited = 0; nVisited <= n;) {
        i += bBackward ? -1 : 1;
        if (i == nStart)
            break;
        if (i >= n || i < -1) {
            if (!bWrap)
                break;
            i = bBackward ? n - 1 : -1;
            if (i == nStart)
                break;
        }
        if (i == -1)
            continue;
        ++nVisited;
        const CSubItemEntry e = subitems::DecodeEntry(m_arrItems[static_cast<size_t>(i)].strSubItems,
                                                      nSubItem);
        if (find.nFlags & RCFI_TEXT) {
            if (!e.bHasText)
                continue;
            if (find.nFlags & RCFI_PARTIAL) {
                if (e.strText.compare(0, strFind.size(), strFind) != 0)
                    continue;
            } else if (e.strText != strFind) {
                continue;
            }
        }
        if ((find.nFlags & RCFI_IMAGE) && (e.iImage < 0 || e.iImage != find.iImage))
            continue;
        if ((find.nFlags & RCFI_CHECK) && (e.iCheck < 0 || e.iCheck != find.iCheck))
            continue;
        if ((find.nFlags & RCFI_PARAM) && m_arrItems[static_cast<size_t>(i)].lParam != find.lParam)
            continue;
        return i;
    }
    return -2;
}

bool CReportModel::ColumnHasValue(int nColumn) const
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return false;
    for (const Item& item : m_arrItems) {
        const UINT v = subitems::DecodeEntry(item.strSubItems, nColumn).nValue;
        if (v != 0 && v != RC_NOVALUE)
            return true;
    }
    return false;
}

int CReportModel::ItemToRow(int nItem) const
{
    if (nItem == -1)
        return -1;
    if (m_arrRows.empty())
        return -2;
    if (m_bRowMapDirty) {
        m_mapItemToRow.assign(m_arrItems.size(), -2);
        for (size_t r = 0; r < m_arrRows.size(); ++r) {
            const int i = m_arrRows[r];
            if (i >= 0 && static_cast<size_t>(i) < m_mapItemToRow.size())
                m_mapItemToRow[static_cast<size_t>(i)] = static_cast<int>(r);
        }
        m_bRowMapDirty = false;
    }
    if (nItem < 0 || static_cast<size_t>(nItem) >= m_mapItemToRow.size())
        return -2;
    return m_mapItemToRow[static_cast<size_t>(nItem)];
}

int CReportModel::RowToItem(int nRow) const
{
    if (nRow == -1 || nRow == -2)
        return nRow;
    if (nRow < 0 || nRow >= GetRowCount())
        throw std::invalid_argument("row index out of range");
    return m_arrRows[static_cast<size_t>(nRow)];
}

int CReportModel::RowHeight(int nRow, int nRowHeight, bool bVariable) const
{
    if (!bVariable || nRow < 0 || nRow >= GetRowCount())
        return nRowHeight;
    return nRowHeight + m_arrItems[static_cast<size_t>(m_arrRows[static_cast<size_t>(nRow)])].nExtraHeight;
}
