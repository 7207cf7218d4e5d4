// CFrameWnd: the top-level window of a document: made from one resource id
// (menu, accelerators, icon, title), lays out its control bars around the
// client pane, and routes commands to the active view, itself, the document
// and the application.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/createcontext.h"
#include "framework/wnd.h"

class CView;
class CDocument;

// Frame styles kept in the low word of the window style.
constexpr DWORD FWS_ADDTOTITLE = 0x8000;  // caption shows the document's title
constexpr DWORD FWS_PREFIXTITLE = 0x4000; // ... in front of the application title
constexpr DWORD FWS_TITLEMASK = 0xC000;

// Child window ids the frame lays out.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    // Creates the frame from resource nIDResource: the menu and icon of that id,
    // its accelerators into the application's table, its caption from the first
    // field of string nIDResource. pContext (borrowed) names the document and
    // the view class for OnCreateClient.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           HWND hParent = nullptr, CCreateContext* pContext = nullptr);
    // Last chance to change the creation parameters; FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
    // Creates the client pane: by default one view of pContext's view class.
    virtual BOOL OnCreateClient(CREATESTRUCTW& cs, CCreateContext* pContext);
    // A view of pContext's class as a child with id nID (deletes itself with its window).
    CView* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // Sends OnInitialUpdate to every view of the frame and picks an active view.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Sets the caption from the application title and, by the FWS_ bits, the document.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pView, BOOL bNotify = TRUE);
    // The active view's document, or the one the frame was created for.
    virtual CDocument* GetActiveDocument() const;

    // Positions the control bars and gives the rest to the client pane.
    virtual void RecalcLayout();

    // Commands go to the active view, then this frame, then the document,
    // then the application.
    BOOL RouteCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    // Frames made by the framework from their run-time class delete themselves
    // when their window is destroyed.
    BOOL m_bAutoDelete = FALSE;
    // With TRUE, menu items that no handler along the route updates or carries
    // out are disabled when their menu opens.
    BOOL m_bAutoMenuEnable = TRUE;
    // The application title shown in the caption.
    std::wstring m_strTitle;

    BEGIN_MSG_MAP(CFrameWnd)
        ON_WM_CREATE(OnCreate)
        ON_WM_SIZE(OnSize)
        ON_WM_SETFOCUS(OnSetFocus)
        ON_WM_DESTROY(OnDestroy)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    int OnCreate(CREATESTRUCTW& cs);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(HWND hOld);
    void OnDestroy();

    // The rectangle left for the client pane after the bars.
    RECT m_rcClient{};
    UINT m_nIDResource = 0;

private:
    CView* m_pActiveView = nullptr;       // borrowed
    CDocument* m_pInitialDoc = nullptr;   // borrowed: the document of the creation context
    HICON m_hIcon = nullptr;              // shared resource icon, never destroyed
};
