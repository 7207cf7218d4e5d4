// CSplitterWnd: a static splitter of one row and several columns: the panes
// (views made from their run-time class) side by side, with a bar between
// each two that the user drags to share the width between them.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/createcontext.h"
#include "framework/dpi.h"
#include "framework/wnd.h"

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    static constexpr int kMaxColumns = 16;

    // One row and nCols (1 to 16) columns; FALSE for any other shape.
    BOOL CreateStatic(HWND hParent, int nRows, int nCols,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = 0xE900);
    // Creates pane (row, col) as a view of the given class (by record or by
    // registered name) with sizeInit.cx as the column's width; the view joins
    // pContext's document and deletes itself with its window.
    BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                    CCreateContext* pContext);
    BOOL CreateView(int row, int col, LPCWSTR lpszViewClassName, SIZE sizeInit,
                    CCreateContext* pContext);

    // The pane's window wrapper, or null for a pane that does not exist.
    CWnd* GetPane(int row, int col) const;
    // The window id of pane (row, col).
    static UINT IdFromRowCol(int row, int col) { return 0xE900u + static_cast<UINT>(row * 16 + col); }
    int GetRowCount() const { return m_hWnd ? 1 : 0; }
    int GetColumnCount() const { return static_cast<int>(m_cxIdeal.size()); }

    // The width a column is given (the last one takes what is left).
    void SetColumnInfo(int col, int cxIdeal);
    // The least width of a column, in 96-DPI units (0 at first): a resize or
    // a drag of a bar leaves each column at least this wide while the
    // splitter has the room.
    void SetColumnMin(int col, int cxMin96);
    // Proportional: the columns keep their share of the width as the
    // splitter grows and shrinks (the share they had when last set or
    // dragged); otherwise each keeps its width in pixels.
    void SetProportional(BOOL bProportional);
    int GetColumnWidth(int col) const;
    int GetSplitterWidth() const { return m_cxSplitter; }
    // Places the panes and the bars in the client area.
    void RecalcLayout();
    // The bar (0 = between columns 0 and 1) at a client point, or -1.
    int HitTestBar(POINT pt) const;
    // Where bar nBar lies in the client area: painted, hit and dragged there.
    RECT BarRect(int nBar) const;
    // The pane after (bPrev: before) the one that holds hWnd, wrapping round;
    // for a window in no pane, the first (last) one. Null without panes.
    CWnd* GetNextPane(HWND hWnd, BOOL bPrev) const;
    // Makes the next (previous) pane, counted from the one with the focus, the
    // frame's active view and gives it the focus.
    void ActivateNext(BOOL bPrev);

    BEGIN_MSG_MAP(CSplitterWnd)
        ON_WM_SIZE(OnSize)
        ON_WM_PAINT(OnPaint)
        ON_WM_SETCURSOR(OnSetCursor)
        ON_WM_LBUTTONDOWN(OnLButtonDown)
        ON_WM_MOUSEMOVE(OnMouseMove)
        ON_WM_LBUTTONUP(OnLButtonUp)
        ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
        ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, POINT pt);
    void OnMouseMove(UINT nFlags, POINT pt);
    void OnLButtonUp(UINT nFlags, POINT pt);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    // The bar's width and the panes' wanted widths at the new DPI (wParam, or
    // 0 to ask the window's own).
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);

    // Left edge of column col in the current layout.
    int ColumnLeft(int col) const;
    // Every column's width at the splitter's present width.
    std::vector<int> ColumnWidths() const;
    // The wanted widths rewritten as the columns stand now, at the present
    // width: what a share is taken from before one of them changes.
    void TakeCurrentWidths();

    std::vector<int> m_cxIdeal; // wanted width per column
    std::vector<int> m_cxMin96; // least width per column, 96-DPI units
    BOOL m_bProportional = FALSE;
    int m_cxReference = 0;      // proportional: the width m_cxIdeal was wanted at; 0 before the first
    static constexpr int kSplitter96 = 6;
    CDpi m_dpi;
    int m_cxSplitter = kSplitter96;
    int m_nDragBar = -1;        // the bar being dragged, -1 when none
    int m_nDragOffset = 0;      // where in the bar the mouse took it
};
