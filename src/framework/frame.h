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
class CControlBar;

// Frame styles kept in the low word of the window style.
constexpr DWORD FWS_ADDTOTITLE = 0x8000;  // caption shows the document's title
constexpr DWORD FWS_PREFIXTITLE = 0x4000; // ... in front of the application title
constexpr DWORD FWS_TITLEMASK = 0xC000;

// Child window ids the frame lays out.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// The status bar's idle text ("Ready") in the string table.
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
// The show/hide commands of the toolbar and the status bar.
constexpr UINT ID_VIEW_TOOLBAR_CMD = 59392;
constexpr UINT ID_VIEW_STATUS_BAR_CMD = 59393;
// The edit commands of the standard accelerators.
constexpr UINT ID_EDIT_COPY_CMD = 57634;
constexpr UINT ID_EDIT_CUT_CMD = 57635;
constexpr UINT ID_EDIT_PASTE_CMD = 57637;
constexpr UINT ID_EDIT_UNDO_CMD = 57643;
// The pane commands of the standard accelerators (F6, Shift+F6).
constexpr UINT ID_NEXT_PANE_CMD = 57680;
constexpr UINT ID_PREV_PANE_CMD = 57681;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    // Bars that outlive the frame must not call back into it.
    ~CFrameWnd() override;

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
    // While a document template opens a document in this frame (the program's
    // start-up among them), the opening may show boxes whose message loops
    // would carry out a close while the template, the document and whoever
    // asked for the opening still use the frame. Such a close waits until the
    // last hold is released, and then comes again as a posted message. Nests.
    void HoldClose() { ++m_nCloseHolds; }
    void ReleaseClose();
    // Sets the caption from the application title and, by the FWS_ bits, the document.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pView, BOOL bNotify = TRUE);
    // The active view's document, or the one the frame was created for.
    virtual CDocument* GetActiveDocument() const;

    // Positions the control bars and gives the rest to the client pane.
    virtual void RecalcLayout();
    // The rectangle the last layout left to the client pane.
    RECT GetClientPaneRect() const { return m_rcClient; }

    // Bars register themselves when created as children of the frame.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // A registered bar by its window id (inside a rebar or not), or null.
    CControlBar* GetControlBar(UINT nID) const;
    // Shows or hides a bar (its band when it sits in a rebar) and lays out again.
    void ShowControlBar(CControlBar* pBar, BOOL bShow);

    // Shows text in the status bar's message pane.
    void SetMessageText(const std::wstring& text);
    // Shows the prompt of command nID (the text before "\n" of its string),
    // or the idle text for AFX_IDS_IDLEMESSAGE.
    void SetMessageText(UINT nID);
    // The idle text of the status bar: string AFX_IDS_IDLEMESSAGE, else "Ready".
    static std::wstring GetIdleText();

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
        ON_WM_CLOSE(OnClose)
        ON_WM_SYSCOLORCHANGE(OnSysColorChange)
        ON_WM_SETTINGCHANGE(OnSettingChange)
        ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
        ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
        ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
        ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
        ON_COMMAND_RANGE(ID_VIEW_TOOLBAR_CMD, ID_VIEW_STATUS_BAR_CMD, OnBarCheck)
        ON_COMMAND_RANGE(ID_NEXT_PANE_CMD, ID_PREV_PANE_CMD, OnNextPane)
        ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR_CMD, OnUpdateBarCheck)
        ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR_CMD, OnUpdateBarCheck)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // A derived frame's own WM_CREATE handler calls this first: it creates the
    // client pane (OnCreateClient) and lays it out; -1 fails the creation.
    int OnCreate(CREATESTRUCTW& cs);
    // The framework's close: asks the document (SaveModified), then destroys the
    // frame, which ends the program when it is the main window. A derived
    // WM_CLOSE handler calls this last.
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(HWND hOld);
    void OnDestroy();
    // wParam: a string id (lParam 0) or lParam: the text. Answers the id shown before.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    void OnBarCheck(UINT nID);
    // Moves the focus to the next (previous) pane of a splitter client.
    void OnNextPane(UINT nID);
    // Only top-level windows hear of changed colours and settings; the
    // controls that cache them are further down.
    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCWSTR lpszSection);
    void OnUpdateBarCheck(CCmdUI& cmdUI);

    // The rectangle left for the client pane after the bars.
    RECT m_rcClient{};
    UINT m_nIDResource = 0;

private:
    void DetachControlBars();
    // Hands an unhandled copy, cut, paste or undo to the focused edit field.
    BOOL ForwardEditCommand(UINT nID);
    std::vector<CControlBar*> m_bars;     // borrowed, in creation order
    UINT m_nIDLastMessage = 0;            // the string id shown last (0: a text)
    // One round of RecalcLayout: the bars along the edges, then the pane.
    void PlaceBarsAndPane();
    BOOL m_bInRecalcLayout = FALSE;
    BOOL m_bLayoutStale = FALSE;          // a bar resized itself during the running layout
    int m_nCloseHolds = 0;                // openings running in this frame
    BOOL m_bCloseDeferred = FALSE;        // a WM_CLOSE arrived while held
    CView* m_pActiveView = nullptr;       // borrowed
    CDocument* m_pInitialDoc = nullptr;   // borrowed: the document of the creation context
    HICON m_hIcon = nullptr;              // shared resource icon, never destroyed
};

// Holds a frame's close while it lives (CFrameWnd::HoldClose): for an opening,
// or a handler of the frame that shows a box.
class CCloseHold {
public:
    explicit CCloseHold(CFrameWnd* pFrame)
        : m_pFrame(pFrame), m_hWnd(pFrame ? pFrame->m_hWnd : nullptr)
    {
        if (m_pFrame)
            m_pFrame->HoldClose();
    }
    ~CCloseHold()
    {
        // A frame destroyed meanwhile (a failed first opening) has deleted itself.
        if (m_pFrame && CWnd::FromHandle(m_hWnd) == m_pFrame)
            m_pFrame->ReleaseClose();
    }
    CCloseHold(const CCloseHold&) = delete;
    CCloseHold& operator=(const CCloseHold&) = delete;

private:
    CFrameWnd* m_pFrame;
    HWND m_hWnd;
};
