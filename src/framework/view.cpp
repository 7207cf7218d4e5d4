/*
 * Implements the base view window. Create fills a CREATESTRUCTW and lets PreCreateWindow change or
 * cancel it. It registers the default class only when that class is still the one used. Painting
 * and WM_PRINTCLIENT both go to OnDraw. A mouse click makes the view active through the parent
 * frame's SetActiveView, and WM_DESTROY stops it being the active view; the document link is
 * dropped after the window is gone and again in the destructor.
 */
#include "framework/view.h"

#include "framework/document.h"
#include "framework/frame.h"
#include "framework/handles.h"

namespace {
constexpr const wchar_t* kViewClass = L"TvView";
}

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTW&)
{
    return TRUE;
}

BOOL CView::Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID)
{
    CREATESTRUCTW cs{};
    cs.lpszClass = kViewClass;
    cs.lpszName = L"";
    cs.style = dwStyle | WS_CHILD;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = hParent;
    // For a child window the menu field carries the control id, which GetDlgCtrlID later reads
    // back.
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
    cs.hInstance = ::GetModuleHandleW(nullptr);
    if (!PreCreateWindow(cs))
        return FALSE;
    // A pointer comparison: registration happens only when PreCreateWindow left lpszClass pointing
    // at kViewClass, and a replaced class name is used as given.
    if (cs.lpszClass == kViewClass &&
        !RegisterWndClass(kViewClass, CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                          reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
        return FALSE;
    return CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style,
                    RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy}, cs.hwndParent,
                    reinterpret_cast<UINT_PTR>(cs.hMenu), cs.lpCreateParams);
}

void CView::OnDraw(HDC) {}

void CView::OnInitialUpdate()
{
    Invalidate();
}

void CView::OnUpdate(CView*, LPARAM, void*)
{
    if (m_hWnd)
        Invalidate();
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // The active view takes the focus unless something inside it already has it.
    if (bActivate && pActivateView == this && m_hWnd) {
        HWND hFocus = ::GetFocus();
        if (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus))
            ::SetFocus(m_hWnd);
    }
}

CFrameWnd* CView::GetParentFrame() const
{
    for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h)) {
        // Parents without an attached CFrameWnd object are passed over, so a view nested inside
        // other child windows still finds its frame.
        if (CFrameWnd* pFrame = CWnd::FromHandleAs<CFrameWnd>(h))
            return pFrame;
    }
    return nullptr;
}

HWND CView::GetFrameWindow() const
{
    const HWND hRoot = m_hWnd ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr;
    // GA_ROOT returns the window itself when it has no parent, and that case is reported as null.
    return hRoot != m_hWnd ? hRoot : nullptr;
}

LRESULT CView::NotifyFrame(UINT nCode, NMHDR& hdr) const
{
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    hdr.code = nCode;
    const HWND hFrame = GetFrameWindow();
    return hFrame ? ::SendMessageW(hFrame, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr))
                  : 0;
}

LRESULT CView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Whatever a derived map does with WM_DESTROY, the frame must not keep
    // routing commands to a view that is going away.
    if (uMsg == WM_DESTROY) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame && pFrame->GetActiveView() == this)
            pFrame->SetActiveView(nullptr, FALSE);
    }
    return CWnd::WindowProc(uMsg, wParam, lParam);
}

void CView::PostNcDestroy()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    // An auto-deleting view is freed here, once its window is gone; no pointer to it may be used
    // after the window is destroyed.
    if (m_bAutoDelete)
        delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(m_hWnd);
    OnDraw(dc);
}

void CView::OnPrintClient(HDC hDC, UINT)
{
    OnDraw(hDC);
}

LRESULT CView::OnMouseActivate(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = DefWindowProc(WM_MOUSEACTIVATE, wParam, lParam);
    // When the default handling refuses activation, the view is not made active either.
    if (lResult == MA_NOACTIVATE || lResult == MA_NOACTIVATEANDEAT)
        return lResult;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetActiveView(this);
    return lResult;
}

void CView::OnSetFocus(HWND)
{
    if (HWND hTarget = FindFocusTarget(m_hWnd))
        ::SetFocus(hTarget);
}
