// CFlatHeaderCtrl: the flat column header of the report list and the caption
// strip of the folder tree, over the common header control, with its own column
// dragging and width limits. User-interface thread only.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/dpi.h"
#include "framework/handles.h"
#include "framework/runtimeclass.h"
#include "framework/wnd.h"

class CFlatHeaderDragWnd;
class CFlatHeaderDropWnd;

// Per-item flags of HEADERITEMINFO::nFlags (low 8 bits used).
constexpr int HIF_FITCONTENT = 0x01;  // SetItemInfo fits the width to the content
constexpr int HIF_FITSORTMARK = 0x02; // ...with room for the sort mark
constexpr int HIF_FIXEDWIDTH = 0x04;  // the user cannot change the width
constexpr int HIF_OWNERFLAG = 0x08;   // stored for the owner, not interpreted
constexpr int HIF_NOREMOVE = 0x10;    // cannot be dragged off the header

// The header styles of both flat headers of the program (the report list's
// columns, the folder tree's caption): buttons, columns dragged with their
// full image, along the top of the parent.
constexpr DWORD FHS_STANDARD = HDS_BUTTONS | HDS_DRAGDROP | HDS_FULLDRAG | CCS_TOP;

// Where the last column drag was released (GetDropState).
constexpr int FHDS_HEADER = 0;
constexpr int FHDS_NOREMOVE = 2;
constexpr int FHDS_OUTSIDE = -1;

struct HEADERITEMINFO {
    int nFlags = 0;
    int nMinWidth = 0; // 0 or less: no minimum
    int nMaxWidth = 0; // 0 or less: no maximum
    std::wstring strTip;
};

class CFlatHeaderCtrl : public CWnd {
    DECLARE_DYNCREATE(CFlatHeaderCtrl)
public:
    CFlatHeaderCtrl();
    ~CFlatHeaderCtrl() override;

    // Creates the header control window (WC_HEADERW) and binds this object to it.
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID);

    BOOL SetItemInfo(int nItem, const HEADERITEMINFO& info);
    BOOL GetItemInfo(int nItem, HEADERITEMINFO& info) const;
    void SetSortMark(int nItem, BOOL bAscending);
    int GetSortMark(BOOL* pbAscending = nullptr) const;
    // Height forced on the next HDM_LAYOUT (0 or less: the natural height). Only
    // the answered WINDOWPOS gets it; the layout rectangle keeps the natural cut.
    void SetHeight(int nHeight) { m_nFixedHeight = nHeight; }
    // Where the pointer was at the last move of the current or last column drag:
    // FHDS_HEADER over an item, else FHDS_OUTSIDE, or FHDS_NOREMOVE for an item
    // with HIF_NOREMOVE. A parent asks it while it handles HDN_ENDDRAG.
    int GetDropState() const { return m_nDropState; }
    BOOL IsAdjustingWidths() const { return FALSE; }

    // Gaps and the sort mark at dpi (they are written for 96 DPI), and the
    // font when it is the system's. Item widths belong to the owner.
    void SetDpi(CDpi dpi);
    CDpi GetDpi() const { return m_dpi; }

    // Width that an item's content needs (gap, image, bitmap, sort mark, caption).
    int CalcItemWidth(int nItem, BOOL bSortMark) const;

    // Draws one item's content inside rc (already shrunk by the gap).
    virtual void DrawHeaderItem(HDC hDC, RECT rc, const HDITEMW& item, BOOL bSortMark,
                                BOOL bAscending);
    // Owner-drawn items: draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT& dis);
    // The drag image of an item: the item raised on the face colour, filling rc.
    void DrawDragImage(HDC hDC, const RECT& rc, const HDITEMW& item, int nItem);

    // Marks the divider at a display position (bByPoint FALSE) or under a screen
    // point (TRUE; x in the low, y in the high word) with the drop marker. Only a
    // position from 0 to the item count is kept; anything else removes the marker.
    // Returns the position kept, -1 for none.
    int OnSetHotDivider(BOOL bByPoint, LPARAM lValue);

    BEGIN_MSG_MAP(CFlatHeaderCtrl)
        ON_MESSAGE(HDM_INSERTITEMA, OnInsertItemA)
        ON_MESSAGE(HDM_INSERTITEMW, OnInsertItem)
        ON_MESSAGE(HDM_DELETEITEM, OnDeleteItem)
        ON_MESSAGE(HDM_SETIMAGELIST, OnSetImageList)
        ON_MESSAGE(HDM_LAYOUT, OnLayout)
        ON_WM_PAINT(OnPaint)
        ON_WM_PRINTCLIENT(OnPrintClient)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
        ON_WM_SYSCOLORCHANGE(OnSysColorChange)
        ON_WM_SETFONT(OnSetFont)
        ON_WM_GETFONT(OnGetFont)
        ON_MESSAGE(HDM_SETHOTDIVIDER, OnSetHotDividerMsg)
        ON_WM_NCHITTEST(OnNcHitTest)
        ON_WM_SETCURSOR(OnSetCursor)
        ON_WM_LBUTTONDOWN(OnLButtonDown)
        ON_WM_LBUTTONDBLCLK(OnLButtonDblClk)
        ON_WM_MOUSEMOVE(OnMouseMove)
        ON_WM_LBUTTONUP(OnLButtonUp)
        ON_WM_CANCELMODE(OnCancelMode)
        ON_WM_CAPTURECHANGED(OnCaptureChanged)
        ON_WM_DESTROY(OnDestroy)
        ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);  // HDM_INSERTITEMW
    LRESULT OnInsertItemA(WPARAM wParam, LPARAM lParam); // HDM_INSERTITEMA
    // Keeps a default record beside the item the control inserts.
    LRESULT InsertItemWithRecord(UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnPrintClient(HDC hDC, UINT nFlags);
    BOOL OnEraseBkgnd(HDC hDC);
    void OnSysColorChange();
    void OnSetFont(HFONT hFont, BOOL bRedraw);
    HFONT OnGetFont();
    LRESULT OnSetHotDividerMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(POINT ptScreen);
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT uMsg);
    void OnLButtonDown(UINT nFlags, POINT pt);
    void OnLButtonDblClk(UINT nFlags, POINT pt);
    void OnMouseMove(UINT nFlags, POINT pt);
    void OnLButtonUp(UINT nFlags, POINT pt);
    void OnCancelMode();
    void OnCaptureChanged(HWND hNewCapture);
    void OnDestroy();
    // wParam: the new DPI, or 0 to ask the window's own.
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);

    // Hit-tests the control at a client point into the hover members.
    void UpdateHover(POINT pt);
    BOOL IsHoverOnDivider() const { return (m_hitHover.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0; }
    BOOL IsHoverOnItem() const { return (m_hitHover.flags & HHT_ONHEADER) != 0; }
    // The divider position under a client point: the item's display position, one
    // more on its right half; -1 when no item is there.
    int DropPositionAt(POINT pt) const;
    LRESULT NotifyParent(UINT nCode);
    void BeginSizing(POINT pt);
    // A divider drag's x kept where the item's width stays within its limits.
    int ClampSizingX(int x) const;
    // Ends the control's divider tracking left over from a cancelled divider drag.
    void EndControlTracking();
    void ReleaseCursorClip();
    void BeginColumnDrag(POINT pt);
    void TrackColumnDrag(POINT pt);
    void EndColumnDrag();
    void ApplyDrop();
    // Ends whatever the left button started, without notifications: the system
    // cancelled the gesture or the mouse capture went elsewhere.
    void CancelMouseTracking();
    void InvalidateItem(int nItem);
    void DestroyPopups();
    // Reads an item's width, caption (into szText), format, bitmap and image.
    BOOL ReadItem(int nItem, HDITEMW& item, WCHAR (&szText)[80]) const;
    HFONT GetHeaderFont() const;

    // The whole header into hDC (through a COffscreenDC).
    void Paint(HDC hDC);
    int DrawItemImage(HDC hDC, RECT rc, const HDITEMW& item, BOOL bRight);
    int DrawItemBitmap(HDC hDC, RECT rc, const HDITEMW& item, HBITMAP hBitmap, BOOL bRight);
    int DrawSortMark(HDC hDC, RECT rc, BOOL bAscending, BOOL bRight);
    int DrawItemText(HDC hDC, RECT rc, const HDITEMW& item);
    void LoadColors();

    static constexpr int kGap96 = 6;
    static constexpr int kSortMark96 = 8;
    CDpi m_dpi;
    int m_nGap = kGap96;
    int m_cxImage = 0, m_cyImage = 0;
    int m_cxSortMark = kSortMark96, m_cySortMark = kSortMark96;
    int m_nDropState = FHDS_HEADER;
    int m_nHoverItem = -1;
    int m_nHoverOrder = 0;
    BOOL m_bHoverSizable = FALSE;
    HDHITTESTINFO m_hitHover{};
    HDITEMW m_itemDrag{};          // the pressed item; its caption is m_szDragText
    HEADERITEMINFO m_infoDrag;     // the pressed item's record
    WCHAR m_szDragText[80]{};
    BOOL m_bSizing = FALSE;        // a divider is dragged
    BOOL m_bLimitSizing = FALSE;   // ...of an item with width limits
    int m_xSizeMin = 0, m_xSizeMax = 0; // client x range of that divider drag
    BOOL m_bCursorClipped = FALSE; // the header confined the cursor and must free it
    // The control tracks a divider or a pressed item until it sees a release;
    // after a cancelled gesture it is told where the gesture stopped.
    BOOL m_bControlTracking = FALSE;
    BOOL m_bControlPressed = FALSE; // the control saw a press on an item and no release yet
    POINT m_ptSizing{};            // the last point of a divider drag given to the control
    int m_nDropOrder = -1;         // marked drop position in display order
    COLORREF m_clrDropMark = RGB(255, 0, 0);
    CFlatHeaderDropWnd* m_pDropWnd = nullptr; // deletes itself with its window
    BOOL m_bPressed = FALSE;       // the left button went down on an item or divider
    BOOL m_bColumnDrag = FALSE;    // an item is dragged
    CFlatHeaderDragWnd* m_pDragWnd = nullptr; // deletes itself with its window
    UINT m_nPressFlags = 0;
    POINT m_ptPress{};
    BOOL m_bSortAscending = FALSE;
    int m_nSortItem = -1;
    std::vector<HEADERITEMINFO> m_aItemInfo; // one per header item, in item-index order
    COLORREF m_clrLight = 0, m_clrDark = 0, m_clrFace = 0, m_clrText = 0;
    CFont m_fontHeader; // own copy; null = the stock DEFAULT_GUI_FONT
    BOOL m_bSystemFont = TRUE; // no caller set a font: the system's at each DPI
    CPen m_penLight, m_penDark; // owned, follow the colours
    int m_nFixedHeight = -1;
};
