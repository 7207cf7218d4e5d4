// CReportModel: the report list's data without its window: columns, items with
// their encoded cells, the row order, the item-to-row map, the selection list
// and the focus row. User-interface thread only (callers serialise).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "reportctrl/reportdefs.h"
#include "reportctrl/subitemcodec.h"

class CReportModel {
public:
    struct Column {
        UINT nFormat = 0;
        int nWidth = 0;
        int nMinWidth = 0;
        int nMaxWidth = 0;
        int iImage = 0;
        std::wstring strText;
        // The width the column was defined with, in 96-DPI units (-1: none).
        // While the column has that width (bSized false) it is laid out anew
        // at each DPI, and its caption always fits.
        int nDefaultWidth96 = -1;
        bool bSized = false;
    };

    struct Item {
        std::wstring strSubItems; // one entry per column, see subitemcodec.h
        int iBkColor = -1;
        int nExtraHeight = 0;
        int nIndent = -1;
        UINT nState = 0;
        LPARAM lParam = 0;
    };

    CReportModel();

    // --- Columns ---
    // Inserts a column definition at nColumn (0..count) and an empty cell for it
    // in every item. Returns nColumn, -1 on memory exhaustion.
    int InsertColumn(int nColumn, const REPORTCOLUMN& col, int nDefaultWidth);
    int GetColumnCount() const { return static_cast<int>(m_arrColumns.size()); }
    // Throws std::invalid_argument outside the defined columns.
    Column& GetColumn(int nColumn);
    const Column& GetColumn(int nColumn) const;

    // --- Items ---
    int GetItemCount() const { return static_cast<int>(m_arrItems.size()); }
    // Inserts an item at item.iItem (0..count) and its row at the same row
    // position. Returns the index, -2 on memory exhaustion; throws
    // std::invalid_argument for an index or column outside the arrays.
    int InsertItem(const REPORTITEM& item);
    // The same with several cells of the new item (pCells[0].iItem), written
    // in order as SetItem would; columns without a cell stay empty. Throws
    // std::invalid_argument also for cells of different items.
    int InsertItem(const REPORTITEM* pCells, int nCells);
    // Room for nItems items in all, so that appending up to them moves none.
    void ReserveItems(int nItems);
    // Writes one cell and the item's fields (see REPORTITEM). A cell written
    // without RCIF_VALUE loses its value. Throws std::invalid_argument for an
    // item (other than -1, the spare) or column outside the arrays.
    void SetItem(const REPORTITEM& item);
    // Reads one cell and the item's fields and rewrites nMask to what it holds;
    // false for an item or column outside the arrays.
    bool GetItem(REPORTITEM& item) const;
    // Decodes one cell; false for an item or column outside the arrays.
    bool GetCell(int nItem, int nSubItem, CSubItemEntry& entry) const;
    // Item -1 is the spare record. Throws std::invalid_argument outside the arrays.
    const Item& GetItemRecord(int nItem) const;
    Item& GetItemRecord(int nItem);
    void DeleteAllItems();

    int FindItem(const REPORTFINDINFO& find, int nSubItem, int nStart) const;
    // True when some item has a value other than 0 and "none" in the column.
    bool ColumnHasValue(int nColumn) const;

    // --- Rows ---
    int GetRowCount() const { return static_cast<int>(m_arrRows.size()); }
    int ItemToRow(int nItem) const;
    int RowToItem(int nRow) const;
    // The row order for sorting; call RowsChanged after permuting it.
    std::vector<int>& Rows() { return m_arrRows; }
    void RowsChanged() { m_bRowMapDirty = true; }
    // Height of row nRow: nRowHeight plus, with bVariable, its item's extra height.
    int RowHeight(int nRow, int nRowHeight, bool bVariable) const;

    // --- Focus and selection (renumbered by InsertItem) ---
    int m_iFocusRow = -1;
    std::vector<int> m_listSelected; // item indices, in the order they were selected

private:
    void RebuildDefaultItem();
    // A new item's cells, all in one string, and its fields.
    void ComposeItem(const REPORTITEM* pCells, int nCells, Item& rec);
    static void ApplyCell(const REPORTITEM& item, CSubItemEntry& e);
    static void ApplyItemFields(const REPORTITEM& item, Item& rec);

    std::vector<Column> m_arrColumns;
    std::vector<Item> m_arrItems;
    Item m_itemSpare; // item -1: starts with no entries
    // ComposeItem's working room, kept from one item to the next.
    std::wstring m_strComposed;
    CSubItemEntry m_entryComposed;
    std::vector<int> m_arrRows; // row -> item
    // Item -> row, rebuilt on the first lookup after the row order changed.
    // An append keeps it current instead, so a growing list never rebuilds it.
    mutable std::vector<int> m_mapItemToRow;
    mutable bool m_bRowMapDirty = false;
    std::wstring m_strDefaultItem; // one default entry per column
};
