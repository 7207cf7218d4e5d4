/*
 * Computes row, cell and part rectangles and hit-tests points from one CReportGeometry value, with
 * no window involved. Rows stack down from nTopRow by the rowHeight callback, and header positions
 * lie side by side in columns order, shifted left by nHPos. GetRowRect gives a row band or a cell,
 * which NarrowToPart then cuts down to its image, check or label. HitTest walks the same layout
 * itself. All three give a row's cells only the base nRowHeight, and the rest of the row's full
 * height is its extra area.
 */
#include "reportctrl/reportgeometry.h"

#include <stdexcept>

// Every row whose top lies inside the area counts, so a half-cut bottom row is included: an area
// of 50 with rows of 20 from row 0 gives row 2.
int CReportGeometry::LastVisibleRow() const
{
    int nLast = nTopRow - 1;
    reportlayout::CountRowsDown(rcItems.bottom - rcItems.top, nRowCount, nTopRow, false, &nLast,
                                rowHeight);
    return nLast;
}

int CReportGeometry::ColumnLeft(int nPos) const
{
    if (nPos < 0 || nPos >= static_cast<int>(columns.size()))
        throw std::invalid_argument("header position out of range");
    int x = rcItems.left - nHPos;
    for (int p = 0; p < nPos; ++p)
        x += columns[static_cast<size_t>(p)].nWidth;
    return x;
}

int CReportGeometry::FindPosition(int iColumn) const
{
    for (size_t p = 0; p < columns.size(); ++p)
        if (columns[p].iColumn == iColumn)
            return static_cast<int>(p);
    return -1;
}

namespace reportgeometry {

bool GetRowRect(const CReportGeometry& g, int nRow, int nPos, RECT& rc, int nCode)
{
    // Only RCIR_BOUNDS may ask for the whole row band, which is a negative position.
    if (nPos < 0 && nCode != RCIR_BOUNDS)
        return false;
    if (nRow == -1) {
        rc = RECT{g.rcItems.left, g.rcItems.top, g.rcItems.left, g.rcItems.top};
        return true;
    }
    if (nRow < g.nTopRow || nRow > g.LastVisibleRow())
        return false;
    rc = g.rcItems;
    // The rows above add their full height, extra included, yet this rectangle is only nRowHeight
    // tall, which leaves the row's extra area below it.
    for (int r = g.nTopRow; r < nRow; ++r)
        rc.top += g.rowHeight(r);
    rc.bottom = rc.top + g.nRowHeight;
    rc.left -= g.nHPos;
    rc.right -= g.nHPos;
    if (nPos < 0)
        return true;
    rc.left = g.ColumnLeft(nPos);
    // A row label runs from its cell to the right end of all the columns.
    rc.right = nCode == RCIR_ROWLABEL ? g.rcItems.left - g.nHPos + g.nTotalWidth
                                      : rc.left + g.columns[static_cast<size_t>(nPos)].nWidth;
    return true;
}

bool NarrowToPart(const CReportGeometry& g, const CCellParts& parts, int nPos, RECT& rc, int nCode)
{
    const int m = g.nCellMargin;
    // Only position 0 is indented, by one row height per level: level 2 with nRowHeight 18 moves
    // the left edge 36 pixels. Bounds keep the full cell.
    if (nCode != RCIR_BOUNDS && nPos == 0 && parts.nIndent >= 0) {
        rc.left += parts.nIndent * g.nRowHeight;
        if (rc.right < rc.left)
            return false;
    }
    switch (nCode) {
    case RCIR_BOUNDS:
        return true;
    case RCIR_IMAGE:
    case RCIR_CHECK: {
        const int nRight = rc.right;
        if (nCode == RCIR_IMAGE) {
            if (!parts.bHasImage)
                return false;
            rc.left += m;
            rc.right = rc.left + g.cxImage;
        } else {
            if (!parts.bHasCheck)
                return false;
            rc.left += m;
            if (parts.bHasImage)
                rc.left += g.cxImage + m;
            rc.right = rc.left + g.cxCheck;
        }
        // The part must end at least one margin inside the cell's right edge.
        return rc.right <= nRight - m;
    }
    case RCIR_LABEL:
    case RCIR_ROWLABEL:
        // A cell from 100 to 200 with margin 6 and a 16-pixel image gets a label from 128 to 194.
        // A zero-width label still succeeds.
        rc.left += m;
        if (parts.bHasImage)
            rc.left += g.cxImage + m;
        if (parts.bHasCheck)
            rc.left += g.cxCheck + m;
        if (rc.right - m < rc.left)
            return false;
        rc.right -= m;
        return true;
    default:
        return false;
    }
}

int HitTest(const CReportGeometry& g, REPORTHITTEST& ht)
{
    ht.nFlags = 0;
    ht.pReserved = nullptr;
    ht.iItem = -2;
    ht.iRow = -2;
    ht.iSubItem = -1;
    ht.iPos = -1;
    const POINT pt = ht.pt;
    const RECT& a = g.rcItems;
    // Outside the item area, a flag is set for each side the point lies beyond.
    if (!::PtInRect(&a, pt)) {
        if (pt.y < a.top)
            ht.nFlags |= RCHT_ABOVE;
        if (pt.y > a.bottom)
            ht.nFlags |= RCHT_BELOW;
        if (pt.x < a.left)
            ht.nFlags |= RCHT_TOLEFT;
        if (pt.x > a.right)
            ht.nFlags |= RCHT_TORIGHT;
        return -2;
    }
    const int nLast = g.LastVisibleRow();
    if (nLast < g.nTopRow) {
        ht.nFlags = RCHT_NOWHERE;
        return -2;
    }
    const int xRow = a.left - g.nHPos;
    int top = a.top;
    int nHitRow = -2;
    int nHitTop = 0, nHitBottom = 0;
    // A point in a row's extra area still finds that row; a point right of the last column finds
    // none.
    for (int r = g.nTopRow; r <= nLast; ++r) {
        const int bottom = top + g.rowHeight(r);
        if (pt.x >= xRow && pt.x < xRow + g.nTotalWidth && pt.y >= top && pt.y < bottom) {
            nHitRow = r;
            nHitTop = top;
            nHitBottom = bottom;
            break;
        }
        top = bottom;
    }
    if (nHitRow < 0) {
        ht.nFlags = RCHT_NOWHERE;
        return -2;
    }
    (void)nHitBottom;
    ht.iRow = nHitRow;
    ht.iItem = g.rowToItem(nHitRow);
    if (pt.y >= nHitTop + g.nRowHeight) {
        ht.nFlags |= RCHT_ONEXTRA;
        return ht.iItem;
    }

    const int x = pt.x - a.left + g.nHPos; // in header coordinates
    int left = 0;
    int nPos = -1;
    for (size_t p = 0; p < g.columns.size(); ++p) {
        const int w = g.columns[p].nWidth;
        if (left <= x && x < left + w) {
            nPos = static_cast<int>(p);
            break;
        }
        left += w;
    }
    if (nPos < 0) {
        ht.nFlags = RCHT_NOWHERE;
        return ht.iItem;
    }
    const CColumnSlot& slot = g.columns[static_cast<size_t>(nPos)];
    ht.iSubItem = slot.iColumn;
    ht.iPos = nPos;
    ht.rcCell = RECT{left - g.nHPos + a.left, nHitTop, left - g.nHPos + a.left + slot.nWidth,
                     nHitTop + g.nRowHeight};
    const CCellParts parts = g.cellParts ? g.cellParts(ht.iItem, slot.iColumn) : CCellParts{};
    if (nPos == 0 && parts.nIndent >= 0)
        ht.rcCell.left += parts.nIndent * g.nRowHeight;

    // Each part's zone runs from the cell's left edge to its own right margin, so the leading
    // margin and any indent count as the image or the check. With neither part, the first margin
    // is nowhere.
    const int m = g.nCellMargin;
    int xPart = ht.rcCell.left + m;
    if (parts.bHasImage) {
        xPart += g.cxImage + m;
        if (pt.x < xPart) {
            ht.nFlags |= RCHT_ONIMAGE;
            return ht.iItem;
        }
    }
    if (parts.bHasCheck) {
        xPart += g.cxCheck + m;
        if (pt.x < xPart) {
            ht.nFlags |= RCHT_ONCHECK;
            return ht.iItem;
        }
    } else if (pt.x < xPart) {
        ht.nFlags = RCHT_NOWHERE;
        return ht.iItem;
    }
    if (pt.x < ht.rcCell.right - m)
        ht.nFlags |= RCHT_ONLABEL;
    else
        ht.nFlags = RCHT_NOWHERE;
    return ht.iItem;
}

} // namespace reportgeometry
