/*
 * Implements the top-level frame. LoadFrame builds the window from one resource id. OnCreate then
 * creates the client pane through OnCreateClient and CreateView and lays it out, and
 * InitialUpdateFrame picks the active view and starts every view. RecalcLayout repeats
 * PlaceBarsAndPane while bars resize themselves during a layout. WM_COMMAND is reflected to the
 * child first, then routed from the active view to the frame, document and application, and
 * finally handed to a focused edit field. Menu messages drive the status text and command-UI
 * updates, close holds defer WM_CLOSE, and OnDestroy ends the program when the frame is the main
 * window.
 */
#include "framework/frame.h"

#include <algorithm>

#include "framework/controlbar.h"
#include "framework/document.h"
#include "framework/rebar.h"
#include "framework/statusbar.h"
#include "framework/resstring.h"
#include "framework/splitter.h"
#include "framework/view.h"
#include "framework/winapp.h"

namespace {
constexpr const wchar_t* kFrameClass = L"TvFrame";
// Caps the rounds RecalcLayout repeats when bars keep resizing themselves.
constexpr int kMaxLayoutRounds = 4;
}

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

CFrameWnd::~CFrameWnd()
{
    // Bars that outlive the frame are detached here, so they hold no pointer to it.
    DetachControlBars();
}

void CFrameWnd::DetachControlBars()
{
    // Runs from both OnDestroy and the destructor; the second call finds the list already empty.
    for (CControlBar* pBar : m_bars)
        pBar->DetachFromFrame();
    m_bars.clear();
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, HWND hParent,
                          CCreateContext* pContext)
{
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    m_nIDResource = nIDResource;
    // The caption is the first field of string nIDResource, not the whole string.
    m_strTitle = AfxExtractSubString(AfxLoadString(nIDResource), 0);
    // Shared resource icon: the system keeps it for the life of the module.
    m_hIcon = ::LoadIconW(hInst, MAKEINTRESOURCEW(nIDResource));
    // A registration failure returns before the menu is loaded, so nothing needs freeing.
    if (!RegisterWndClass(kFrameClass, CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
        return FALSE;

    CREATESTRUCTW cs{};
    cs.lpszClass = kFrameClass;
    cs.lpszName = m_strTitle.c_str();
    // The bars and the pane cover the client area: the frame never paints
    // under them (after a maximize it would erase a moved bar's copied bits).
    cs.style = dwDefaultStyle | WS_CLIPCHILDREN;
    cs.x = CW_USEDEFAULT;
    cs.y = CW_USEDEFAULT;
    cs.cx = CW_USEDEFAULT;
    cs.cy = CW_USEDEFAULT;
    cs.hwndParent = hParent;
    cs.hInstance = hInst;
    cs.lpCreateParams = pContext;
    // The menu belongs to the window once created; destroyed with it.
    cs.hMenu = ::LoadMenuW(hInst, MAKEINTRESOURCEW(nIDResource));
    // PreCreateWindow may edit cs; on FALSE no window owns the menu yet, so it is destroyed here.
    if (!PreCreateWindow(cs)) {
        if (cs.hMenu)
            ::DestroyMenu(cs.hMenu);
        return FALSE;
    }
    // CreateEx takes a rectangle, so size becomes right and bottom. Example: x 100 and cx 640 give
    // right 740; CW_USEDEFAULT passes through unchanged for the system to choose.
    const RECT rc{cs.x, cs.y,
                  cs.cx == static_cast<int>(CW_USEDEFAULT) ? cs.cx : cs.x + cs.cx,
                  cs.cy == static_cast<int>(CW_USEDEFAULT) ? cs.cy : cs.y + cs.cy};
    if (!CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, rc, cs.hwndParent,
                  reinterpret_cast<UINT_PTR>(cs.hMenu), cs.lpCreateParams)) {
        // Only a handle that is still a menu is destroyed.
        if (cs.hMenu && ::IsMenu(cs.hMenu))
            ::DestroyMenu(cs.hMenu);
        return FALSE;
    }
    if (m_hIcon) {
        // The same icon serves both the big and the small slot.
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    }
    if (CWinApp* pApp = AfxGetApp()) {
        // The first frame's accelerators are loaded; an application table already set is kept.
        if (!pApp->m_hAccelTable)
            pApp->m_hAccelTable = ::LoadAcceleratorsW(hInst, MAKEINTRESOURCEW(nIDResource));
    }
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW&)
{
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCTW& cs)
{
    auto* pContext = static_cast<CCreateContext*>(cs.lpCreateParams);
    // Remembered so that GetActiveDocument has an answer before any view is active or attached.
    if (pContext)
        m_pInitialDoc = pContext->m_pCurrentDoc;
    // A failing client returns -1, which makes CreateEx fail.
    if (!OnCreateClient(cs, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTW&, CCreateContext* pContext)
{
    // Without a view class no pane is created, and creation still succeeds.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // The frame's window must exist, because it is the view's parent.
    if (!pContext || !pContext->m_pNewViewClass || !m_hWnd)
        return nullptr;
    CCmdTarget* pObject = pContext->m_pNewViewClass->CreateObject();
    CView* pView = DynamicDowncast<CView>(pObject);
    // An object of a class that is not a view is deleted, and creation reports null.
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    // The view is attached before its window exists, so the document is set while the window is
    // created.
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(pView);
    // The zero rectangle is resized by the RecalcLayout that follows in OnCreate.
    const RECT rc{0, 0, 0, 0};
    if (!pView->Create(WS_CHILD | WS_VISIBLE, rc, m_hWnd, nID)) {
        delete pView; // leaves the document on its way out
        return nullptr;
    }
    // Auto-deletion is set only after the window exists; a failed Create is deleted above instead.
    pView->m_bAutoDelete = TRUE;
    return pView;
}

static void CollectViews(HWND hParent, std::vector<CView*>& views)
{
    // Depth first, each child before its descendants, so views nested in splitters are found too.
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (CView* pView = CWnd::FromHandleAs<CView>(h))
            views.push_back(pView);
        CollectViews(h, views);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL)
{
    // A null pDoc keeps the document given at creation.
    if (pDoc)
        m_pInitialDoc = pDoc;
    std::vector<CView*> views;
    CollectViews(m_hWnd, views);
    // An active view set earlier is kept. Otherwise the pane with the first id is chosen, then the
    // first view in tree order, and bNotify FALSE means no OnActivateView is sent.
    if (!m_pActiveView) {
        CView* pFirst = CWnd::FromHandleAs<CView>(GetDlgItem(AFX_IDW_PANE_FIRST));
        SetActiveView(pFirst ? pFirst : (views.empty() ? nullptr : views.front()), FALSE);
    }
    // Every view found gets OnInitialUpdate, whichever document it shows.
    for (CView* pView : views)
        pView->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CFrameWnd::ReleaseClose()
{
    // Example: with 2 holds a release leaves 1 and returns. From 1 to 0 with a deferred close, a
    // WM_CLOSE is posted. A release with no holds is ignored.
    if (m_nCloseHolds <= 0 || --m_nCloseHolds > 0 || !m_bCloseDeferred)
        return;
    // Cleared before posting, so the deferral is posted only once.
    m_bCloseDeferred = FALSE;
    // Carried out by the message loop, once the callers are done with us.
    PostMessage(WM_CLOSE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!m_hWnd)
        return;
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
    std::wstring caption = m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    // The FWS_ bits are read from the live style; an empty document title leaves the plain
    // application title.
    if (bAddToTitle && (dwStyle & FWS_ADDTOTITLE) && pDoc && !pDoc->GetTitle().empty()) {
        // Example: application "Editor" and document "a.txt" give "a.txt - Editor" with the prefix
        // bit, otherwise "Editor - a.txt".
        if (dwStyle & FWS_PREFIXTITLE)
            caption = pDoc->GetTitle() + L" - " + m_strTitle;
        else
            caption = m_strTitle + L" - " + pDoc->GetTitle();
    }
    // The caption is set only when the text differs.
    if (GetWindowText() != caption)
        SetWindowText(caption);
}

void CFrameWnd::SetActiveView(CView* pView, BOOL bNotify)
{
    CView* pOld = m_pActiveView;
    if (pOld == pView)
        return;
    m_pActiveView = pView;
    // Without notification only the pointer changes; neither view is told.
    if (!bNotify)
        return;
    // The old view is deactivated before the new one is activated, and both calls name both views.
    if (pOld)
        pOld->OnActivateView(FALSE, pView, pOld);
    if (pView)
        pView->OnActivateView(TRUE, pView, pOld);
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    // An active view without a document falls back to the creation document.
    if (m_pActiveView && m_pActiveView->GetDocument())
        return m_pActiveView->GetDocument();
    return m_pInitialDoc;
}

void CFrameWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    if (m_bInRecalcLayout) {
        // A bar changed its size while this layout placed it (a rebar whose
        // bands wrap into more rows at its new width, RBN_HEIGHTCHANGE): the
        // sizes read before are stale, so the running layout goes round again.
        m_bLayoutStale = TRUE;
        return;
    }
    // The flag makes nested calls only mark the layout stale, which the loop below picks up.
    m_bInRecalcLayout = TRUE;
    // Each round can only settle the bars further; a few rounds are enough for
    // any real bar, and the bound keeps a bar that never settles from hanging us.
    for (int nRound = 0; nRound < kMaxLayoutRounds; ++nRound) {
        // Cleared before each round, so only a resize during this round asks for another.
        m_bLayoutStale = FALSE;
        PlaceBarsAndPane();
        if (!m_bLayoutStale)
            break;
    }
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::PlaceBarsAndPane()
{
    // Starts from the whole client area, which each placed bar shrinks from its edge.
    RECT rc = GetClientRect();
    for (CControlBar* pBar : m_bars) {
        // Bars inside a rebar are the rebar's to place; hidden ones take no room.
        if (!pBar->m_hWnd || pBar->GetParent() != m_hWnd || !::IsWindowVisible(pBar->m_hWnd))
            continue;
        const DWORD dwAlign = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
        // A bar with no alignment bits takes no edge and is not moved.
        if (!dwAlign)
            continue;
        const SIZE size = pBar->CalcFixedSize();
        RECT rcBar = rc;
        // Tested top, bottom, left, else right, so a bar takes the first of its bits. Example:
        // client height 600 and a top bar of cy 30 give the bar rows 0 to 30, and rc.top becomes
        // 30. The min and max stop a bar exceeding the room left.
        if (dwAlign & CBRS_ALIGN_TOP) {
            rcBar.bottom = std::min(rc.top + size.cy, rc.bottom);
            rc.top = rcBar.bottom;
        } else if (dwAlign & CBRS_ALIGN_BOTTOM) {
            rcBar.top = std::max(rc.bottom - size.cy, rc.top);
            rc.bottom = rcBar.top;
        } else if (dwAlign & CBRS_ALIGN_LEFT) {
            rcBar.right = std::min(rc.left + size.cx, rc.right);
            rc.left = rcBar.right;
        } else {
            rcBar.left = std::max(rc.right - size.cx, rc.left);
            rc.right = rcBar.left;
        }
        ::SetWindowPos(pBar->m_hWnd, nullptr, rcBar.left, rcBar.top, rcBar.right - rcBar.left,
                       rcBar.bottom - rcBar.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Recorded even when no pane exists.
    m_rcClient = rc;
    if (HWND hPane = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        ::SetWindowPos(hPane, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // Null and already registered bars are ignored.
    if (pBar && std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end())
        m_bars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    // Removes every occurrence; a bar not in the list is no error.
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CControlBar* pBar : m_bars) {
        // Bars without a window are skipped, and the first match in creation order wins.
        if (pBar->m_hWnd && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    // A bar inside a rebar is shown or hidden as its band, which the rebar lays out.
    if (CReBar* pReBar = CWnd::FromHandleAs<CReBar>(pBar->GetParent())) {
        pReBar->ShowBand(pReBar->FindBand(pBar->m_hWnd), bShow);
    } else {
        ::ShowWindow(pBar->m_hWnd, bShow ? SW_SHOWNA : SW_HIDE);
    }
    // The frame lays out again either way, since the room the bars take has changed.
    RecalcLayout();
}

std::wstring CFrameWnd::GetIdleText()
{
    std::wstring text = AfxLoadString(AFX_IDS_IDLEMESSAGE);
    // An empty or missing string falls back to "Ready".
    return text.empty() ? std::wstring(L"Ready") : text;
}

void CFrameWnd::SetMessageText(const std::wstring& text)
{
    auto* pStatus = DynamicDowncast<CStatusBar>(GetControlBar(AFX_IDW_STATUS_BAR));
    // Without a status bar of that id, the text goes nowhere.
    if (pStatus)
        pStatus->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    // Sent as a message, so the id takes the same path as a text and m_nIDLastMessage stays
    // current.
    SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // The id shown before is returned so a caller can put it back.
    const UINT nIDLast = m_nIDLastMessage;
    if (lParam) {
        SetMessageText(std::wstring(reinterpret_cast<LPCWSTR>(lParam)));
        // 0 marks that a literal text is shown.
        m_nIDLastMessage = 0;
    } else {
        const UINT nID = static_cast<UINT>(wParam);
        // The idle id goes through GetIdleText for its fallback; other ids show the first field of
        // their string.
        SetMessageText(nID == AFX_IDS_IDLEMESSAGE ? GetIdleText()
                                                  : AfxExtractSubString(AfxLoadString(nID), 0));
        m_nIDLastMessage = nID;
    }
    return nIDLast;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT nItem = LOWORD(wParam);
    const UINT nFlags = HIWORD(wParam);
    // Flags of 0xFFFF with no menu mean the menu has closed.
    if (nFlags == 0xFFFF && lParam == 0) {
        SetMessageText(AFX_IDS_IDLEMESSAGE); // the menu closed
    } else if (nFlags & (MF_POPUP | MF_SEPARATOR)) {
        // Pop-ups and separators have no prompt, so the pane is cleared.
        SetMessageText(std::wstring());
    } else {
        SetMessageText(nItem);
    }
    return 0;
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    // The message also goes on to default processing.
    SetMsgHandled(FALSE);
    return 0;
}

namespace {

// The idle update of one menu item, by its position in the pop-up.
class CMenuCmdUI : public CCmdUI {
public:
    CMenuCmdUI(UINT nID, HMENU hMenu, UINT nIndex) : CCmdUI(nID), m_hMenu(hMenu), m_nIndex(nIndex) {}
    void Enable(BOOL bOn = TRUE) override
    {
        // The base keeps its own record of the call before the menu item itself changes.
        CCmdUI::Enable(bOn);
        ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    }
    void SetCheck(int nCheck = 1) override
    {
        CCmdUI::SetCheck(nCheck);
        ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }

private:
    HMENU m_hMenu;
    UINT m_nIndex;
};

} // namespace

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    HMENU hMenu = reinterpret_cast<HMENU>(wParam);
    // A nonzero high word marks the window menu, which is left to the system.
    if (HIWORD(lParam)) { // the window menu is the system's
        SetMsgHandled(FALSE);
        return 0;
    }
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = ::GetMenuItemID(hMenu, i);
        // GetMenuItemID gives -1 for sub-menus and 0 for separators.
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue; // separators and sub-menus
        CMenuCmdUI cmdUI(nID, hMenu, static_cast<UINT>(i));
        const BOOL bUpdated = UpdateCommandUI(cmdUI);
        // Auto-enabling applies only when no update handler set the state. Example: with no update
        // handler, an item is enabled only if some command handler for its id exists.
        if (m_bAutoMenuEnable && !cmdUI.m_bEnableChanged)
            cmdUI.Enable(bUpdated || HasCommandHandler(nID));
    }
    return 0;
}

void CFrameWnd::OnBarCheck(UINT nID)
{
    // Any id but the toolbar command means the status bar.
    const UINT nBarID = nID == ID_VIEW_TOOLBAR_CMD ? AFX_IDW_TOOLBAR : AFX_IDW_STATUS_BAR;
    if (CControlBar* pBar = GetControlBar(nBarID))
        ShowControlBar(pBar, !(::GetWindowLongW(pBar->m_hWnd, GWL_STYLE) & WS_VISIBLE));
}

void CFrameWnd::OnNextPane(UINT nID)
{
    // Only a splitter client has panes to cycle; ID_PREV_PANE_CMD goes backwards.
    if (auto* pSplitter = CWnd::FromHandleAs<CSplitterWnd>(GetDlgItem(AFX_IDW_PANE_FIRST)))
        pSplitter->ActivateNext(nID == ID_PREV_PANE_CMD);
}

void CFrameWnd::OnSysColorChange()
{
    // The frame passes the notice on and leaves it to default processing as well.
    SendMessageToDescendants(WM_SYSCOLORCHANGE);
    SetMsgHandled(FALSE);
}

void CFrameWnd::OnSettingChange(UINT uFlags, LPCWSTR lpszSection)
{
    SendMessageToDescendants(WM_SETTINGCHANGE, uFlags, reinterpret_cast<LPARAM>(lpszSection));
    SetMsgHandled(FALSE);
}

void CFrameWnd::OnUpdateBarCheck(CCmdUI& cmdUI)
{
    const UINT nBarID = cmdUI.m_nID == ID_VIEW_TOOLBAR_CMD ? AFX_IDW_TOOLBAR : AFX_IDW_STATUS_BAR;
    CControlBar* pBar = GetControlBar(nBarID);
    if (!pBar) {
        // A missing bar greys the item and sets no check.
        cmdUI.Enable(FALSE); // nothing to show or hide
        return;
    }
    cmdUI.SetCheck((::GetWindowLongW(pBar->m_hWnd, GWL_STYLE) & WS_VISIBLE) ? 1 : 0);
}

BOOL CFrameWnd::ForwardEditCommand(UINT nID)
{
    // The edit accelerators (Ctrl+C, Shift+Insert, ...) are translated before
    // the focused control sees the keys; when nothing along the route takes
    // the command, an edit field with the focus still gets its clipboard operation.
    UINT uEditMsg = 0;
    switch (nID) {
    case ID_EDIT_COPY_CMD:
        uEditMsg = WM_COPY;
        break;
    case ID_EDIT_CUT_CMD:
        uEditMsg = WM_CUT;
        break;
    case ID_EDIT_PASTE_CMD:
        uEditMsg = WM_PASTE;
        break;
    case ID_EDIT_UNDO_CMD:
        uEditMsg = WM_UNDO;
        break;
    default:
        return FALSE;
    }
    HWND hFocus = ::GetFocus();
    // The focus must be in this frame, so a window elsewhere is never sent the command.
    if (!hFocus || (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus)))
        return FALSE;
    wchar_t szClass[16] = {};
    // The buffer is too short for a longer name to come back whole, and a truncated name cannot
    // match; the comparison ignores case.
    if (!::GetClassNameW(hFocus, szClass, ARRAYSIZE(szClass)) || ::lstrcmpiW(szClass, L"Edit") != 0)
        return FALSE;
    ::SendMessageW(hFocus, uEditMsg, 0, 0);
    return TRUE;
}

BOOL CFrameWnd::RouteCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // The active view gets the first chance, then the frame's own map.
    if (m_pActiveView && m_pActiveView->RouteCommand(uMsg, wParam, lParam, lResult))
        return TRUE;
    if (ProcessWindowMessage(m_hWnd, uMsg, wParam, lParam, lResult))
        return TRUE;
    if (CDocument* pDoc = GetActiveDocument()) {
        if (pDoc->RouteCommand(uMsg, wParam, lParam, lResult))
            return TRUE;
    }
    if (CWinApp* pApp = AfxGetApp()) {
        if (pApp->RouteCommand(uMsg, wParam, lParam, lResult))
            return TRUE;
    }
    return FALSE;
}

LRESULT CFrameWnd::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Ahead of every map: a derived close handler must not run (nor store
    // anything of a window not even shown yet) while an opening holds us.
    if (uMsg == WM_CLOSE && m_nCloseHolds > 0) {
        // ReleaseClose posts the close again once the last hold ends.
        m_bCloseDeferred = TRUE;
        return 0;
    }
    if (uMsg == WM_COMMAND) {
        LRESULT lResult = 0;
        // A control's WM_COMMAND notification is first offered back to that control.
        if (ReflectChildNotify(uMsg, wParam, lParam, lResult))
            return lResult;
        if (RouteCommand(uMsg, wParam, lParam, lResult))
            return lResult;
        // lParam 0 marks a menu or accelerator command, not a control notification.
        if (lParam == 0 && ForwardEditCommand(LOWORD(wParam)))
            return 0;
        return DefWindowProc(uMsg, wParam, lParam);
    }
    return CWnd::WindowProc(uMsg, wParam, lParam);
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // Minimizing does not lay out again.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(HWND)
{
    // The focus is passed straight on to the active view.
    if (m_pActiveView && m_pActiveView->m_hWnd)
        ::SetFocus(m_pActiveView->m_hWnd);
}

void CFrameWnd::OnClose()
{
    CDocument* pDoc = GetActiveDocument();
    // FALSE from SaveModified cancels the close.
    if (pDoc && !pDoc->SaveModified())
        return;
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    m_pActiveView = nullptr;
    DetachControlBars(); // the bars' windows go with the frame's
    CWinApp* pApp = AfxGetApp();
    // Destroying the main window clears the application's pointer and ends the message loop.
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The base handlers still see WM_DESTROY.
    SetMsgHandled(FALSE);
}

void CFrameWnd::PostNcDestroy()
{
    // After this delete nothing may touch the frame, which is why CCloseHold checks the handle's
    // owner first.
    if (m_bAutoDelete)
        delete this;
}
