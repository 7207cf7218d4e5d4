// Where rows, cells and their parts lie in the report list's client area, and
// what lies under a point. Pure arithmetic over a snapshot of the layout, so
// hit-testing needs no window.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "reportctrl/reportdefs.h"
#include "reportctrl/reportlayout.h"

// One shown column, in header order.
struct CColumnSlot {
    int iColumn = -1;     // column index (the header item's lParam)
    int nWidth = 0;
    int iHeaderItem = -1; // header item index
};

// What a cell holds that shifts its label.
struct CCellParts {
    bool bHasImage = false;
    bool bHasCheck = false;
    int nIndent = -1; // the item's indent level (first header position only)
};

struct CReportGeometry {
    RECT rcItems{};   // item area, client coordinates
    int nHPos = 0;    // horizontal scroll position, pixels
    int nTopRow = 0;  // first visible row
    int nRowCount = 0;
    int nRowHeight = 10;
    int nTotalWidth = 0;
    int nCellMargin = 6;
    int cxImage = 0;
    int cxCheck = 8;
    std::vector<CColumnSlot> columns;
    reportlayout::RowHeightFn rowHeight;           // full height of a row (with extra)
    std::function<int(int nRow)> rowToItem;
    std::function<CCellParts(int nItem, int nColumn)> cellParts;

    // Last row that starts inside the item area (nTopRow - 1 when none).
    int LastVisibleRow() const;
    // Left edge of header position nPos in client coordinates; throws
    // std::invalid_argument beyond the shown columns.
    int ColumnLeft(int nPos) const;
    // Header position of a column, -1 when it is not shown.
    int FindPosition(int iColumn) const;
};

namespace reportgeometry {

// Rectangle of row nRow at header position nPos (-1: the row band across the
// item area) for a RCIR_ code. False when the row is not visible.
bool GetRowRect(const CReportGeometry& g, int nRow, int nPos, RECT& rc, int nCode);

// Narrows a cell rectangle (from GetRowRect) to the part nCode names; false
// when the part does not exist or does not fit.
bool NarrowToPart(const CReportGeometry& g, const CCellParts& parts, int nPos, RECT& rc, int nCode);

// Fills ht from ht.pt and returns ht.iItem.
int HitTest(const CReportGeometry& g, REPORTHITTEST& ht);

} // namespace reportgeometry
