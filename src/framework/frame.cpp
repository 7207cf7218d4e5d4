#include "framework/frame.h"

#include "framework/document.h"
#include "framework/resstring.h"
#include "framework/view.h"
#include "framework/winapp.h"

namespace {
constexpr const wchar_t* kFrameClass = L"TvFrame";
}

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, HWND hParent,
                          CCreateContext* pContext)
{
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    m_nIDResource = nIDResource;
    m_strTitle = AfxExtractSubString(AfxLoadString(nIDResource), 0);
    // Shared resource icon: the system keeps it for the life of the module.
    m_hIcon = ::LoadIconW(hInst, MAKEINTRESOURCEW(nIDResource));
    if (!RegisterWndClass(kFrameClass, CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
        return FALSE;

    CREATESTRUCTW cs{};
    cs.lpszClass = kFrameClass;
    cs.lpszName = m_strTitle.c_str();
    cs.style = dwDefaultStyle;
    cs.x = CW_USEDEFAULT;
    cs.y = CW_USEDEFAULT;
    cs.cx = CW_USEDEFAULT;
    cs.cy = CW_USEDEFAULT;
    cs.hwndParent = hParent;
    cs.hInstance = hInst;
    cs.lpCreateParams = pContext;
    // The menu belongs to the window once created; destroyed with it.
    cs.hMenu = ::LoadMenuW(hInst, MAKEINTRESOURCEW(nIDResource));
    if (!PreCreateWindow(cs)) {
        if (cs.hMenu)
            ::DestroyMenu(cs.hMenu);
        return FALSE;
    }
    const RECT rc{cs.x, cs.y,
                  cs.cx == static_cast<int>(CW_USEDEFAULT) ? cs.cx : cs.x + cs.cx,
                  cs.cy == static_cast<int>(CW_USEDEFAULT) ? cs.cy : cs.y + cs.cy};
    if (!CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, rc, cs.hwndParent,
                  reinterpret_cast<UINT_PTR>(cs.hMenu), cs.lpCreateParams)) {
        if (cs.hMenu && ::IsMenu(cs.hMenu))
            ::DestroyMenu(cs.hMenu);
        return FALSE;
    }
    if (m_hIcon) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    }
    if (CWinApp* pApp = AfxGetApp()) {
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
    if (pContext)
        m_pInitialDoc = pContext->m_pCurrentDoc;
    if (!OnCreateClient(cs, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTW&, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass || !m_hWnd)
        return nullptr;
    CCmdTarget* pObject = pContext->m_pNewViewClass->CreateObject();
    CView* pView = DynamicDowncast<CView>(pObject);
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(pView);
    const RECT rc{0, 0, 0, 0};
    if (!pView->Create(WS_CHILD | WS_VISIBLE, rc, m_hWnd, nID)) {
        delete pView; // leaves the document on its way out
        return nullptr;
    }
    pView->m_bAutoDelete = TRUE;
    return pView;
}

static void CollectViews(HWND hParent, std::vector<CView*>& views)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (CView* pView = CWnd::FromHandleAs<CView>(h))
            views.push_back(pView);
        CollectViews(h, views);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL)
{
    if (pDoc)
        m_pInitialDoc = pDoc;
    std::vector<CView*> views;
    CollectViews(m_hWnd, views);
    if (!m_pActiveView) {
        CView* pFirst = CWnd::FromHandleAs<CView>(GetDlgItem(AFX_IDW_PANE_FIRST));
        SetActiveView(pFirst ? pFirst : (views.empty() ? nullptr : views.front()), FALSE);
    }
    for (CView* pView : views)
        pView->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!m_hWnd)
        return;
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
    std::wstring caption = m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && (dwStyle & FWS_ADDTOTITLE) && pDoc && !pDoc->GetTitle().empty()) {
        if (dwStyle & FWS_PREFIXTITLE)
            caption = pDoc->GetTitle() + L" - " + m_strTitle;
        else
            caption = m_strTitle + L" - " + pDoc->GetTitle();
    }
    if (GetWindowText() != caption)
        SetWindowText(caption);
}

void CFrameWnd::SetActiveView(CView* pView, BOOL bNotify)
{
    CView* pOld = m_pActiveView;
    if (pOld == pView)
        return;
    m_pActiveView = pView;
    if (!bNotify)
        return;
    if (pOld)
        pOld->OnActivateView(FALSE, pView, pOld);
    if (pView)
        pView->OnActivateView(TRUE, pView, pOld);
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    if (m_pActiveView && m_pActiveView->GetDocument())
        return m_pActiveView->GetDocument();
    return m_pInitialDoc;
}

void CFrameWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    m_rcClient = GetClientRect();
    if (HWND hPane = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        ::SetWindowPos(hPane, nullptr, m_rcClient.left, m_rcClient.top,
                       m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CFrameWnd::RouteCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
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
    if (uMsg == WM_COMMAND) {
        LRESULT lResult = 0;
        if (ReflectChildNotify(uMsg, wParam, lParam, lResult))
            return lResult;
        if (RouteCommand(uMsg, wParam, lParam, lResult))
            return lResult;
        return DefWindowProc(uMsg, wParam, lParam);
    }
    return CWnd::WindowProc(uMsg, wParam, lParam);
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(HWND)
{
    if (m_pActiveView && m_pActiveView->m_hWnd)
        ::SetFocus(m_pActiveView->m_hWnd);
}

void CFrameWnd::OnDestroy()
{
    m_pActiveView = nullptr;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    SetMsgHandled(FALSE);
}

void CFrameWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}
