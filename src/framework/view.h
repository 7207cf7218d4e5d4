// CView: a child window that shows a document: created by run-time class
// (the template, the splitter), paints through OnDraw, and knows its document.
#pragma once
#include <windows.h>

#include "framework/wnd.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    // Leaves the document's list of views.
    ~CView() override;

    // Creates the view window (class "TvView" unless PreCreateWindow changes it)
    // as a child of hParent; WS_CHILD is always added.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID);
    // Last chance to change the creation parameters; FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
    // Paints the view; hDC is the paint DC of WM_PAINT or the DC of WM_PRINTCLIENT.
    virtual void OnDraw(HDC hDC);
    // Called once the frame, the document and all views exist (first showing).
    virtual void OnInitialUpdate();
    // The document changed: lHint and pHint say what (the document's own
    // codes); pSender is the view that made the change, null for none. The
    // default repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, void* pHint);
    // The frame made this view active (bActivate) or another one.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    CDocument* GetDocument() const { return m_pDocument; }
    // The nearest frame window among the parents, or null.
    CFrameWnd* GetParentFrame() const;
    // The top-level window that holds the view: the frame its notifications
    // go to. Null when the view has no parent.
    HWND GetFrameWindow() const;
    // Sends hdr, filled with this view's window, id and nCode, to the frame
    // window as WM_NOTIFY. Views never call each other: each tells its frame,
    // whose message map passes the news on. 0 when there is no frame.
    LRESULT NotifyFrame(UINT nCode, NMHDR& hdr) const;

    // Views made by the framework from their run-time class delete themselves
    // when their window is destroyed; views that live elsewhere keep FALSE.
    BOOL m_bAutoDelete = FALSE;

    BEGIN_MSG_MAP(CView)
        ON_WM_PAINT(OnPaint)
        ON_WM_PRINTCLIENT(OnPrintClient)
        ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
        ON_WM_SETFOCUS(OnSetFocus)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    void OnPaint();
    void OnPrintClient(HDC hDC, UINT nFlags);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    // A view that holds controls hands the focus to the one that takes keys
    // (FindFocusTarget); a view without any keeps it.
    void OnSetFocus(HWND hOld);

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr; // borrowed; set by CDocument::AddView
};
