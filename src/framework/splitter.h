// CSplitterWnd: a static splitter of one row of several columns, or of one
// column of several rows: the panes side by side (or one above the other),
// with a bar between each two that the user drags to share the room between
// them. A pane is a view made from its run-time class, or a window of the
// owner's given to it. What the panes tell their parent (WM_NOTIFY,
// WM_COMMAND) and the splitter does not answer goes on to its own parent.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "framework/createcontext.h"
#include "framework/dpi.h"
#include "framework/wnd.h"

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    static constexpr int kMaxColumns = 16;
    static constexpr int kMaxRows = 16;

    // One row and nCols (1 to 16) columns, or one column and nRows (2 to 16)
    // rows; FALSE for any other shape.
    BOOL CreateStatic(HWND hParent, int nRows, int nCols,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = 0xE900);
    // Creates pane (row, col) as a view of the given class (by record or by
    // registered name) with sizeInit.cx as the column's width (sizeInit.cy as
    // the row's height); the view joins pContext's document and deletes
    // itself with its window.
    BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                    CCreateContext* pContext);
    BOOL CreateView(int row, int col, LPCWSTR lpszViewClassName, SIZE sizeInit,
                    CCreateContext* pContext);
    // Makes hWnd (owned by the caller) pane (row, col) in place of the window
    // with the pane's id, and lays it out; null gives the pane back to that
    // window. hWnd is a child of the splitter, or of the splitter's parent:
    // then it lies over the splitter, which is to be made WS_CLIPSIBLINGS and
    // kept below its panes (its bars show between them). A window no longer a
    // pane keeps its place and its visibility: hiding it is the caller's.
    void SetPane(int row, int col, HWND hWnd);

    // The pane's window wrapper, or null for a pane that does not exist (or
    // a window given to it that has none).
    CWnd* GetPane(int row, int col) const;
    // The window id of pane (row, col).
    static UINT IdFromRowCol(int row, int col) { return 0xE900u + static_cast<UINT>(row * 16 + col); }
    int GetRowCount() const { return !m_hWnd ? 0 : m_bRows ? PaneCount() : 1; }
    int GetColumnCount() const { return m_bRows ? 1 : PaneCount(); }

    // The width a column is given (the last one takes what is left).
    void SetColumnInfo(int col, int cxIdeal);
    // The height a row is given (the last one takes what is left, unless
    // another is made to: SetFillPane).
    void SetRowInfo(int row, int cyIdeal);
    // The least width of a column (height of a row), in 96-DPI units (0 at
    // first): a resize or a drag of a bar leaves each pane at least this big
    // while the splitter has the room.
    void SetColumnMin(int col, int cxMin96);
    void SetRowMin(int row, int cyMin96);
    // The pane that takes the room the others leave; the last one unless set.
    void SetFillPane(int row, int col);
    // A hidden pane takes no room and has no bar beside it (its window is
    // the caller's to hide or show).
    void SetPaneHidden(int row, int col, BOOL bHidden);
    // Proportional: the panes keep their share of the room as the splitter
    // grows and shrinks (the share they had when last set or dragged);
    // otherwise each keeps its size in pixels.
    void SetProportional(BOOL bProportional);
    int GetColumnWidth(int col) const;
    int GetRowHeight(int row) const;
    // The bar's thickness, in 96-DPI units (6 unless set).
    void SetSplitterSize(int n96);
    int GetSplitterWidth() const { return m_cxSplitter; }
    // Places the panes and the bars in the client area.
    void RecalcLayout();
    // The bar (0 = after the first pane) at a client point, or -1.
    int HitTestBar(POINT pt) const;
    // Where bar nBar lies in the client area: painted, hit and dragged there.
    RECT BarRect(int nBar) const;
    // The pane after (bPrev: before) the one that holds hWnd, wrapping round;
    // for a window in no pane, the first (last) one. Null without panes.
    CWnd* GetNextPane(HWND hWnd, BOOL bPrev) const;
    // Makes the next (previous) pane, counted from the one with the focus, the
    // frame's active view and gives it the focus.
    void ActivateNext(BOOL bPrev);

    // Called when the user has let go of a bar he dragged (to keep the sizes).
    std::function<void()> onBarDragged;

    BEGIN_MSG_MAP(CSplitterWnd)
        ON_WM_SIZE(OnSize)
        ON_WM_PAINT(OnPaint)
        ON_WM_SETCURSOR(OnSetCursor)
        ON_WM_LBUTTONDOWN(OnLButtonDown)
        ON_WM_MOUSEMOVE(OnMouseMove)
        ON_WM_LBUTTONUP(OnLButtonUp)
        ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
        ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
        ON_MESSAGE(WM_NOTIFY, OnNotifyToParent)
        ON_MESSAGE(WM_COMMAND, OnCommandToParent)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, POINT pt);
    void OnMouseMove(UINT nFlags, POINT pt);
    void OnLButtonUp(UINT nFlags, POINT pt);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    // The bar's width and the panes' wanted sizes at the new DPI (wParam, or
    // 0 to ask the window's own).
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    // A pane's notification or command the splitter has no use for: its
    // parent placed the pane and is the one to hear it.
    LRESULT OnNotifyToParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandToParent(WPARAM wParam, LPARAM lParam);

    int PaneCount() const { return static_cast<int>(m_ideal.size()); }
    // The pane's place in the split, or -1 when (row, col) is none.
    int PaneIndex(int row, int col) const;
    HWND PaneHandle(int nPane) const;
    // Its wrapper; null for a window without one.
    CWnd* PaneWindow(int nPane) const;
    // The splitter's room along the split (its width, or its height for rows).
    int Room() const;
    int FillIndex() const;
    // The next pane after nPane that is not hidden; -1 for none.
    int NextShown(int nPane) const;
    // Where pane nPane begins along the split in the current layout.
    int PaneStart(int nPane) const;
    // Every pane's size along the split at the splitter's present room
    // (0 for a hidden one).
    std::vector<int> PaneSizes() const;
    int PaneSize(int nPane) const;
    // The wanted sizes rewritten as the panes stand now, at the present
    // room: what a share is taken from before one of them changes.
    void TakeCurrentSizes();
    void SetIdeal(int nPane, int nIdeal);

    bool m_bRows = false;       // one column of rows rather than one row of columns
    std::vector<int> m_ideal;   // wanted size per pane
    std::vector<int> m_min96;   // least size per pane, 96-DPI units
    std::vector<bool> m_hidden; // per pane
    std::vector<HWND> m_panes;  // the windows given to panes (borrowed); null: the pane's id
    int m_nFill = -1;           // the pane that takes what is left; -1: the last
    BOOL m_bProportional = FALSE;
    int m_nReference = 0;       // proportional: the room m_ideal was wanted at; 0 before the first
    static constexpr int kSplitter96 = 6;
    int m_nSplitter96 = kSplitter96;
    CDpi m_dpi;
    int m_cxSplitter = kSplitter96;
    int m_nDragBar = -1;        // the bar being dragged, -1 when none
    int m_nDragOffset = 0;      // where in the bar the mouse took it
};
