// CReportCtrl: the self-drawn multi-column report list (window class
// "MFCReportCtrl") with its own item storage, flat header, proportion bars and
// scrolling. User-interface thread only; callers on other threads serialise
// every use with that thread.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/dpi.h"
#include "framework/handles.h"
#include "framework/wnd.h"
#include "reportctrl/reportcompare.h"
#include "reportctrl/reportdefs.h"
#include "reportctrl/reportgeometry.h"
#include "reportctrl/reportheader.h"
#include "reportctrl/reportmodel.h"
#include "reportctrl/reporttip.h"

constexpr wchar_t kReportCtrlClass[] = L"MFCReportCtrl";

class CReportCtrl : public CWnd {
    DECLARE_DYNAMIC(CReportCtrl)
public:
    // The object alone; Create registers the window class and makes the window.
    CReportCtrl();
    ~CReportCtrl() override;

    // --- Creation ---
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID);
    virtual BOOL Initialize();

    // --- Columns ---
    // col's widths and limits are in 96-DPI units; the list keeps them in
    // pixels of its DPI.
    int InsertColumn(int nColumn, const REPORTCOLUMN& col);
    int ShowColumn(int nColumn, int nOrder);
    int FindColumnPosition(int nColumn) const;
    // The caption of a shown column (by its index, wherever it is shown);
    // FALSE when the column is not shown.
    BOOL SetColumnCaption(int nColumn, const std::wstring& caption);
    int GetColumnAtPosition(int nPos) const;
    CFlatHeaderCtrl* GetHeaderCtrl();
    void SyncColumnOrder();
    BOOL MeasureCell(int nItem, int nSubItem, RECT& rc, BOOL bTextOnly);
    int FindValueColumn() const;
    int GetColumnCount() const { return m_model.GetColumnCount(); }
    int GetTotalWidth() const { return m_nTotalWidth; }

    // --- Items ---
    int GetItemCount() const { return m_model.GetItemCount(); }
    int InsertItem(int nItem, LPCWSTR pszText, int iImage = -1, int iCheck = -1,
                   int iTextColor = -1);
    int InsertItem(const REPORTITEM& item);
    // A new item with several of its cells at once (see CReportModel).
    int InsertItem(const REPORTITEM* pCells, int nCells);
    // Room for nItems items in all: a known number of rows is appended
    // without moving the ones before.
    void ReserveItems(int nItems) { m_model.ReserveItems(nItems); }
    BOOL SetItem(const REPORTITEM& item);
    BOOL SetItemText(int nItem, int nSubItem, LPCWSTR pszText);
    BOOL GetItem(REPORTITEM& item) const;
    BOOL DeleteAllItems();
    int FindItem(const REPORTFINDINFO& find, int nSubItem, int nStart) const;
    int ItemToRow(int nItem) const { return m_model.ItemToRow(nItem); }
    int RowToItem(int nRow) const { return m_model.RowToItem(nRow); }
    // The colours a cell's colour index (iTextColor, iBkColor) picks from.
    void SetColorTable(std::vector<COLORREF> colors) { m_arrColors = std::move(colors); }
    void SetBarTotal(UINT nTotal) { m_nBarTotal = nTotal; }
    UINT GetBarTotal() const { return m_nBarTotal; }

    // Rows added in bulk. While a batch is open, InsertItem and SetItem change
    // only the stored items: no scroll range, no invalidation, no call into the
    // window system. Closing the outermost batch lays out the scroll range and
    // invalidates the item area once when anything changed. A row costs the
    // same however many rows the list holds, and the list repaints at most
    // once per batch, never inside it.
    void BeginBatch() { ++m_nBatchDepth; }
    void EndBatch();
    BOOL IsInBatch() const { return m_nBatchDepth > 0; }
    class CBatch {
    public:
        explicit CBatch(CReportCtrl& list) : m_list(list) { m_list.BeginBatch(); }
        ~CBatch() { m_list.EndBatch(); }
        CBatch(const CBatch&) = delete;
        CBatch& operator=(const CBatch&) = delete;

    private:
        CReportCtrl& m_list;
    };

    // --- Geometry (client coordinates) ---
    BOOL GetRowRect(int nRow, int nPos, RECT& rc, int nCode) const;
    BOOL GetItemRect(int nItem, int nSubItem, RECT& rc, int nCode) const;
    int HitTest(REPORTHITTEST& ht) const;
    void RedrawItems(int nFirstItem, int nLastItem);
    void InvalidateRows(int nFirstRow, int nLastRow, BOOL bUpdate);
    const RECT& GetItemsRect() const { return m_rectItems; }
    const RECT& GetHeaderRect() const { return m_rectHeader; }
    int GetRowHeight() const { return m_nRowHeight; }

    // --- Scrolling and layout ---
    int CountVisibleRows(BOOL bComplete, int* pnTop, int* pnLast, BOOL bUpward) const;
    void SetScrollPosition(int nBar, int nPos);
    BOOL EnsureVisible(int nItem, BOOL bComplete);
    void Layout(int cx, int cy);
    virtual int ReadWheelLines();
    int GetWheelLines() const { return m_nWheelLines; }
    int GetTopRow() const;    // vertical scroll position, at most the row count
    int GetHScrollPos() const; // horizontal scroll position, at most the total width

    // --- Selection and focus (rows are display positions) ---
    // The only writer of the focus row, the selection states and the selected
    // items. Rows that do not exist are never touched: a focus row outside the
    // list leaves everything as it is, and the anchor is kept inside the list.
    virtual void SetSelection(int nFocusRow, int nAnchorRow, BOOL bSelect, BOOL bKeepOthers,
                              BOOL bToggle, BOOL bNotify);
    UINT GetRowState(int nRow) const;
    void SetRowState(int nRow, UINT nValue, UINT nMask);
    void EnsureColumnVisible(int nPosition);
    int GetFocusRow() const { return m_model.m_iFocusRow; }
    int GetAnchorRow() const { return m_iAnchorRow; }
    int GetFocusSubItem() const { return m_iFocusSubItem; }
    // Item indices in the order they became selected.
    const std::vector<int>& GetSelectedItems() const { return m_model.m_listSelected; }
    DWORD GetCtrlStyle() const { return m_dwStyle; }

    // --- Sorting (permutes the rows; items keep their indices) ---
    BOOL SortItems(int nColumn, BOOL bAscending);
    // Sorts again by the header's sort mark; FALSE when there is none.
    BOOL SortByHeaderMark();
    virtual void QuickSort(int nColumn, int nLow, int nHigh, BOOL bAscending);
    virtual int CompareItems(int nItem1, int nSubItem1, int nItem2, int nSubItem2);
    // Moves the row of the first item showing pszText (exactly) in the first
    // shown column that has one to nTargetRow.
    void PinRowByText(LPCWSTR pszText, int nTargetRow);
    // A list whose items carry the row kinds (RC_ROWKIND_*) in their lParam
    // may have its summary rows pinned by kind, so that a folder named
    // "Total" sorts with the others. Off by default: other lists' lParams are
    // their own, and their summary rows are found by text.
    void SetPinByRowKind(BOOL bByKind) { m_bPinByRowKind = bByKind; }

    // --- Drawing ---
    virtual void DrawItems(HDC hDC);
    virtual void DrawRow(HDC hDC, const RECT& rcRow, const RECT& rcClip, int nRow,
                         const REPORTITEM& item, BOOL bOdd);
    virtual void DrawSubItem(HDC hDC, RECT rc, const REPORTITEM& item);
    virtual int DrawBar(HDC hDC, RECT rc, const REPORTITEM& item);
    virtual int DrawCellText(HDC hDC, RECT rc, const REPORTITEM& item);
    // A bar row's share is GetBarValue / GetBarTotal64: the cell's value and the
    // bar total, unless a list keeps exacter figures of its own.
    virtual ULONGLONG GetBarValue(const REPORTITEM& item) const { return item.nValue; }
    virtual ULONGLONG GetBarTotal64() const { return m_nBarTotal; }
    virtual void LoadSysColors();

    // --- Notifications to the parent ---
    virtual LRESULT Notify(NMHDR* pHdr);
    LRESULT NotifyItem(UINT nCode, int nItem, int nSubItem, UINT nState, LPARAM lParam);
    LRESULT NotifyHit(UINT nCode, UINT nKeys, const REPORTHITTEST& ht);
    LRESULT NotifyColumn(UINT nCode, int nHeaderItem);

    // The header's right press (the header hands it over); TRUE when the
    // parent took it.
    BOOL OnHeaderRButtonDown(POINT pt);
    // Any press on the header: an open edit ends first, its text stored.
    void OnHeaderPress();

    // --- In-place editing (cells of focusable columns, with RCS_CELLFOCUS) ---
    // Starts editing the cell at (row, header position); nChar is the typed
    // character, or RC_EDITKEY_MOUSE for a press on the focused cell. The parent
    // may refuse or supply its own editor (RCN_BEGINEDIT). FALSE: no editor.
    virtual BOOL EditItem(int nRow, int nPosition, UINT nChar);
    // Ends the edit: stores the text (pInfo's, else the editor window's) when
    // bCommit and the edited cell still exists, and closes the editor.
    virtual void EndEdit(BOOL bCommit, const NMREPORTEDIT* pInfo);
    HWND GetEditWnd() const { return m_hEditWnd; }
    int GetEditItem() const { return m_iEditItem; }
    int GetEditSubItem() const { return m_iEditSubItem; }
    int GetCellMargin() const { return m_nCellMargin; }

    // --- DPI ---
    // Lays the list out at dpi: margins, bar inset, the default width, every
    // column's width and limits, and the font when it is the system's. Widths
    // pass through 96-DPI units, so that any way to a DPI ends in the same
    // widths as a start there.
    void SetDpi(CDpi dpi);
    CDpi GetDpi() const { return m_dpi; }

    // The data without the window (read access for tests and the drawing code).
    const CReportModel& Model() const { return m_model; }
    BOOL HasFocus() const { return m_bFocus; }

    BEGIN_MSG_MAP(CReportCtrl)
        ON_WM_PAINT(OnPaint)
        ON_WM_PRINTCLIENT(OnPrintClient)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
        ON_WM_SIZE(OnSize)
        ON_WM_VSCROLL(OnVScroll)
        ON_WM_HSCROLL(OnHScroll)
        ON_WM_MOUSEWHEEL(OnMouseWheel)
        ON_WM_SETTINGCHANGE(OnSettingChange)
        ON_WM_SETFONT(OnSetFont)
        ON_WM_GETFONT(OnGetFont)
        ON_WM_SYSCOLORCHANGE(OnSysColorChange)
        ON_WM_SETFOCUS(OnSetFocus)
        ON_WM_KILLFOCUS(OnKillFocus)
        ON_WM_DESTROY(OnDestroy)
        ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
        ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
        ON_NOTIFY_CODE_T(HDN_ITEMCHANGEDW, NMHEADERW, OnHeaderItemChanged)
        ON_NOTIFY_CODE_T(HDN_DIVIDERDBLCLICKW, NMHEADERW, OnHeaderDividerDblClick)
        ON_NOTIFY_CODE_T(HDN_BEGINDRAG, NMHEADERW, OnHeaderBeginDrag)
        ON_NOTIFY_CODE_T(HDN_ENDDRAG, NMHEADERW, OnHeaderEndDrag)
        ON_NOTIFY_CODE_T(HDN_ITEMCLICKW, NMHEADERW, OnHeaderItemClick)
        ON_NOTIFY_T(RCN_ENDEDIT, 0, NMREPORTEDIT, OnEditorEndEdit)
        ON_WM_KEYDOWN(OnKeyDown)
        ON_WM_CHAR(OnChar)
        ON_WM_GETDLGCODE(OnGetDlgCode)
        ON_WM_LBUTTONDOWN(OnLButtonDown)
        ON_WM_RBUTTONDOWN(OnRButtonDown)
        ON_WM_LBUTTONDBLCLK(OnLButtonDblClk)
        ON_WM_SETCURSOR(OnSetCursor)
        ON_WM_MOUSEMOVE(OnMouseMove)
        ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    void OnPaint();
    void OnPrintClient(HDC hDC, UINT nFlags);
    BOOL OnEraseBkgnd(HDC hDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnVScroll(UINT nCode, UINT nPos, HWND hScrollBar);
    void OnHScroll(UINT nCode, UINT nPos, HWND hScrollBar);
    BOOL OnMouseWheel(UINT nKeys, short zDelta, POINT pt);
    void OnSettingChange(UINT uFlags, LPCWSTR lpszSection);
    void OnSetFont(HFONT hFont, BOOL bRedraw);
    HFONT OnGetFont();
    void OnSysColorChange();
    void OnSetFocus(HWND hOther);
    void OnKillFocus(HWND hOther);
    void OnDestroy();
    LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnHeaderItemChanged(NMHEADERW& nm);
    LRESULT OnHeaderDividerDblClick(NMHEADERW& nm);
    LRESULT OnHeaderBeginDrag(NMHEADERW& nm);
    LRESULT OnHeaderEndDrag(NMHEADERW& nm);
    LRESULT OnHeaderItemClick(NMHEADERW& nm);
    LRESULT OnEditorEndEdit(NMREPORTEDIT& nm);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnLButtonDown(UINT nKeys, POINT pt);
    void OnRButtonDown(UINT nKeys, POINT pt);
    void OnLButtonDblClk(UINT nKeys, POINT pt);
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nKeys, POINT pt);
    // wParam: the new DPI, or 0 to ask the window's own.
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);

    void HideTip() { m_wndTip.Hide(); }
    // Shows the tip over a cut-off cell under the mouse; FALSE when none shows.
    BOOL ShowTipAt(POINT pt);
    // The edited cell still exists (the items may have gone meanwhile).
    BOOL IsEditTargetValid() const;
    // Puts the typed start character into a new editor.
    static void ApplyInitialKey(HWND hEditor, UINT nChar);

    // Mouse helpers: hit-tests a press and offers it to the parent (TRUE: the
    // parent took it and the press had its default processing); selects only
    // one row and anchors there.
    BOOL OfferPress(UINT uMsg, UINT nCode, UINT nKeys, POINT pt, REPORTHITTEST& ht);
    void SelectOnly(int nRow);

    // Keyboard helpers.
    void MoveFocusTo(int nRow);   // Up, Down, Page Up, Page Down
    void StepCellFocus(BOOL bRight);
    BOOL IsFocusablePosition(int nPos) const;
    // RowToItem without the exception: -2 for a row outside the list.
    int RowToItemOrNone(int nRow) const;
    BOOL RowExists(int nRow) const { return nRow >= -1 && nRow < m_model.GetRowCount(); }
    // Repaints a row's band when it is on screen; rows outside the view need nothing.
    void RepaintRow(int nRow, int nTop, int nLastVisible);
    // Sets or clears an item's selected bit and its place in the selection
    // list together; nWhere is where the item is expected in the list.
    void ChangeSelectedBit(int nItem, bool bSelected, size_t nWhere = 0);
    // Moves an item's row to nTarget, shifting the rows between.
    void MoveItemToRow(int nItem, int nTarget);
    // Puts the separator and the total row back at the bottom after a sort.
    void PinSummaryRows();
    // Scrolls so that the focus row leads the view, or the last page shows.
    void ScrollFocusRowIntoView();

    // Paints the item area into hDC (WM_PAINT and WM_PRINTCLIENT).
    void PaintTo(HDC hDC);
    // The font answered to WM_GETFONT: the own copy, else the stock GUI font.
    HFONT GetCtrlFont() const;
    // Applies a font: copies, bold copy, row height (the WM_SETFONT handler's work).
    void ApplyFont(HFONT hFont, BOOL bRedraw);
    // Snapshot of the layout for the geometry functions.
    CReportGeometry BuildGeometry() const;
    // A column at its defined width is at least as wide as its caption, at
    // every DPI (text does not grow exactly with the DPI) and whatever caption
    // it is given later. Widens header item nHeaderItem when needed.
    void FitDefaultWidth(int nHeaderItem);
    // While the list itself sizes a header item, the change keeps the
    // column's default width (a user's sizing ends it).
    class COwnWidthChange {
    public:
        explicit COwnWidthChange(CReportCtrl& list) : m_list(list), m_bOld(list.m_bOwnWidthChange)
        {
            list.m_bOwnWidthChange = TRUE;
        }
        ~COwnWidthChange() { m_list.m_bOwnWidthChange = m_bOld; }
        COwnWidthChange(const COwnWidthChange&) = delete;
        COwnWidthChange& operator=(const COwnWidthChange&) = delete;

    private:
        CReportCtrl& m_list;
        BOOL m_bOld;
    };
    // lParam (column) of a header item, -1 when it cannot be read.
    int HeaderItemColumn(int nHeaderItem) const;
    int HeaderItemWidth(int nHeaderItem) const;
    int RowHeightOf(int nRow) const { return m_model.RowHeight(nRow, m_nRowHeight, m_bVariableHeight != FALSE); }
    reportlayout::RowHeightFn RowHeightFunction() const
    {
        return [this](int nRow) { return RowHeightOf(nRow); };
    }
    COLORREF ColorFromIndex(int iColor, COLORREF crDefault) const;
    void RecomputeVerticalRange() { SetScrollPosition(SB_VERT, GetTopRow()); }

    CReportModel m_model;
    CReportHeaderCtrl m_wndHeader;

    BOOL m_bDoubleBuffer = TRUE;
    BOOL m_bRedrawOnSet = TRUE;
    BOOL m_bVariableHeight = TRUE;
    BOOL m_bFocus = FALSE;
    BOOL m_bHeaderDirty = FALSE;
    static constexpr int kCellMargin96 = 6;
    static constexpr int kDefaultColumnWidth96 = 200;
    CDpi m_dpi;                  // what every pixel size below is scaled to
    BOOL m_bSystemFont = TRUE;   // the font is the system's, made anew for each DPI
    BOOL m_bOwnWidthChange = FALSE; // see COwnWidthChange
    int m_cxPercentText = 0;        // kWidestPercentText in the font (normal weight)
    int m_nCellMargin = kCellMargin96;
    int m_nWheelLines = 3;
    DWORD m_dwStyle = 0;
    UINT m_nBarTotal = 0;
    int m_nDefaultColumnWidth = kDefaultColumnWidth96;
    int m_nRowHeight = 10;
    int m_nTotalWidth = 0;
    int m_iFocusSubItem = -1;
    int m_iAnchorRow = 0;
    BOOL m_bEditOnChar = FALSE;
    int m_nBatchDepth = 0;          // open BeginBatch calls
    BOOL m_bPinByRowKind = FALSE;   // summary rows told apart by kind, not text
    BOOL m_bBatchChanged = FALSE;   // an item was inserted or written inside them
    // While SortItems runs: the column it sorts, and its cells' sort keys by
    // item, made on the first comparison that needs them (a list that compares
    // the column its own way never makes them).
    int m_nSortKeyColumn = -1;
    std::vector<CSortKey> m_arrSortKeys;
    DWORD m_dwNotifyMask = 0xFFFFFFFF;
    HWND m_hEditWnd = nullptr; // the active editor (built-in or the parent's); null = not editing
    // The cell being edited, kept after the edit ends for the editor's late end
    // report; -2 once the items it pointed to have gone.
    int m_iEditItem = -2;
    int m_iEditSubItem = -1;
    CReportTipCtrl m_wndTip; // its window is made by Initialize and destroyed with ours

    CFont m_font;     // owned copy; null until a font is applied = the stock GUI font
    CFont m_fontBold; // owned
    HIMAGELIST m_hImageList = nullptr; // never attached in this program
    int m_cxImage = 0, m_cyImage = 0;
    int m_cxCheck = 8, m_cyCheck = 8;

    COLORREF m_crWindow = 0, m_crHighlight = 0, m_crWindowText = 0, m_crHighlightText = 0;
    COLORREF m_crInactive = 0, m_crInactiveText = 0; // a selected row while the list lacks the focus
    std::vector<COLORREF> m_arrColors; // colour table for the cells' colour indices

    std::wstring m_strEmptyText = L"No directory selected";
    std::wstring m_strSortTip = L"Sort by: %ls"; // a wide format: %ls is the caption

    std::vector<int> m_arrOrder; // header position -> header item index
    RECT m_rectHeader{};
    RECT m_rectItems{};
};
