#include "framework/wnd.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <unordered_map>

namespace {

// HWND -> wrapper. Windows of every thread share it; each entry is only
// touched by the thread that owns the window.
std::mutex g_mapLock;
std::unordered_map<HWND, CWnd*> g_handleMap;

// The wrapper whose window CreateEx is creating on this thread: bound on the
// window's first message, before WM_NCCREATE's handler runs.
thread_local CWnd* t_pWndInit = nullptr;

// The wrapper whose system-class window CreateBoundEx is creating on this
// thread: bound by the creation hook before the window's first message.
thread_local CWnd* t_pWndHooked = nullptr;

} // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd()
{
    if (!m_hWnd)
        return;
    if (m_bOwnsWindow && ::IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd); // WM_NCDESTROY unbinds
    } else if (m_pfnSuper) {
        UnsubclassWindow();
    }
    if (m_hWnd)
        Unbind();
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    std::lock_guard<std::mutex> lock(g_mapLock);
    auto it = g_handleMap.find(hWnd);
    return it == g_handleMap.end() ? nullptr : it->second;
}

void CWnd::Bind(HWND hWnd)
{
    m_hWnd = hWnd;
    std::lock_guard<std::mutex> lock(g_mapLock);
    g_handleMap[hWnd] = this;
}

void CWnd::Unbind()
{
    {
        std::lock_guard<std::mutex> lock(g_mapLock);
        auto it = g_handleMap.find(m_hWnd);
        if (it != g_handleMap.end() && it->second == this)
            g_handleMap.erase(it);
    }
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    m_bOwnsWindow = FALSE;
}

BOOL CWnd::RegisterWndClass(LPCWSTR lpszClass, UINT nStyle, HCURSOR hCursor,
                            HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (::GetClassInfoExW(hInst, lpszClass, &wc))
        return TRUE;
    wc.cbSize = sizeof(wc);
    wc.style = nStyle;
    wc.lpfnWndProc = &CWnd::WndProc;
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = lpszClass;
    return ::RegisterClassExW(&wc) != 0;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClass, LPCWSTR lpszName, DWORD dwStyle,
                    const RECT& rect, HWND hParent, UINT_PTR nIDOrMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CWnd* pOuter = t_pWndInit;
    t_pWndInit = this;
    // CW_USEDEFAULT in the right or bottom edge asks for the default size, not
    // a size computed from it.
    const int cx = rect.right == static_cast<int>(CW_USEDEFAULT) ? static_cast<int>(CW_USEDEFAULT)
                                                                 : rect.right - rect.left;
    const int cy = rect.bottom == static_cast<int>(CW_USEDEFAULT) ? static_cast<int>(CW_USEDEFAULT)
                                                                  : rect.bottom - rect.top;
    HWND hWnd = ::CreateWindowExW(dwExStyle, lpszClass, lpszName, dwStyle, rect.left, rect.top,
                                  cx, cy, hParent,
                                  reinterpret_cast<HMENU>(nIDOrMenu),
                                  ::GetModuleHandleW(nullptr), lpParam);
    t_pWndInit = pOuter;
    if (!hWnd) {
        // WM_NCCREATE may have bound us before the creation failed.
        if (m_hWnd)
            Unbind();
        return FALSE;
    }
    if (m_hWnd != hWnd) {
        // A system class: it never ran our procedure, so subclass it now.
        if (!SubclassWindow(hWnd)) {
            ::DestroyWindow(hWnd);
            return FALSE;
        }
    }
    m_bOwnsWindow = TRUE;
    return TRUE;
}

LRESULT CALLBACK CWnd::CreationHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The first window created after the hook went in is ours: the class's
    // procedure is set, but no message has reached it yet.
    if (nCode == HCBT_CREATEWND && t_pWndHooked) {
        CWnd* pWnd = t_pWndHooked;
        t_pWndHooked = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        pWnd->Bind(hWnd);
        pWnd->m_pfnSuper = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::WndProc)));
        if (!pWnd->m_pfnSuper) {
            pWnd->Unbind();
            return 1; // refuse the creation rather than run a window nobody handles
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

BOOL CWnd::CreateBoundEx(const CREATESTRUCTW& cs)
{
    if (m_hWnd)
        return FALSE;
    HHOOK hHook = ::SetWindowsHookExW(WH_CBT, &CWnd::CreationHookProc, nullptr, ::GetCurrentThreadId());
    if (!hHook)
        return FALSE;
    // A window created from inside this one's WM_CREATE hooks its own creation.
    CWnd* pOuter = t_pWndHooked;
    t_pWndHooked = this;
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                                  cs.cy, cs.hwndParent, cs.hMenu, ::GetModuleHandleW(nullptr),
                                  cs.lpCreateParams);
    t_pWndHooked = pOuter;
    ::UnhookWindowsHookEx(hHook);
    if (!hWnd) {
        // A refusal in WM_CREATE destroyed the window, which unbound us on WM_NCDESTROY.
        if (m_hWnd)
            Unbind();
        return FALSE;
    }
    if (m_hWnd != hWnd) {
        // Never bound (a hook of another module swallowed the notice): the map
        // would see nothing; do not pretend otherwise.
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    m_bOwnsWindow = TRUE;
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (m_hWnd || !hWnd || FromHandle(hWnd))
        return FALSE;
    Bind(hWnd);
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::WndProc)));
    if (!m_pfnSuper) {
        Unbind();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, HWND hParent)
{
    return SubclassWindow(::GetDlgItem(hParent, static_cast<int>(nID)));
}

HWND CWnd::UnsubclassWindow()
{
    HWND hWnd = m_hWnd;
    if (!hWnd || !m_pfnSuper)
        return nullptr;
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Unbind();
    return hWnd;
}

LRESULT CALLBACK CWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = FromHandle(hWnd);
    if (!pWnd && t_pWndInit && !t_pWndInit->m_hWnd) {
        pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        pWnd->Bind(hWnd);
    }
    if (!pWnd)
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);

    ++pWnd->m_nMsgDepth;
    const BOOL bOuterHandled = pWnd->m_bMsgHandled;
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(uMsg, wParam, lParam);
    } catch (...) {
        // The handler's "handled" flag was left mid-message.
        pWnd->m_bMsgHandled = bOuterHandled;
        ReportHandlerException(hWnd, uMsg);
        lResult = DefaultAfterException(pWnd, hWnd, uMsg, wParam, lParam);
    }
    --pWnd->m_nMsgDepth;
    if (uMsg == WM_NCDESTROY && pWnd->m_hWnd == hWnd) {
        if (pWnd->m_pfnSuper)
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pWnd->m_pfnSuper));
        pWnd->Unbind();
        pWnd->m_bNcDestroyPending = TRUE;
    }
    // A window destroyed from inside one of its own handlers (a close command)
    // is finished only when that outer message returns: the handler's caller
    // still uses the object after DestroyWindow.
    if (pWnd->m_bNcDestroyPending && pWnd->m_nMsgDepth == 0) {
        pWnd->m_bNcDestroyPending = FALSE;
        try {
            pWnd->PostNcDestroy(); // may delete pWnd
        } catch (...) {
            ReportHandlerException(hWnd, WM_NCDESTROY);
        }
    }
    return lResult;
}

LRESULT CWnd::DefaultAfterException(CWnd* pWnd, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A window whose creation handler failed must not live on half made.
    if (uMsg == WM_NCCREATE)
        return FALSE;
    if (uMsg == WM_CREATE)
        return -1;
    try {
        if (pWnd->m_hWnd == hWnd)
            return pWnd->DefWindowProc(uMsg, wParam, lParam);
    } catch (...) {
        ReportHandlerException(hWnd, uMsg);
        return 0;
    }
    // Unbound inside the handler (destroyed or unsubclassed): the window's
    // procedure now is the system's or the one it had before us.
    if (!::IsWindow(hWnd))
        return 0;
    const auto pfn = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    if (!pfn || pfn == &CWnd::WndProc)
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    return ::CallWindowProcW(pfn, hWnd, uMsg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (ReflectChildNotify(uMsg, wParam, lParam, lResult))
        return lResult;
    if (ProcessWindowMessage(m_hWnd, uMsg, wParam, lParam, lResult))
        return lResult;
    return DefWindowProc(uMsg, wParam, lParam);
}

BOOL CWnd::ReflectChildNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    HWND hChild = nullptr;
    switch (uMsg) {
    case WM_NOTIFY:
        hChild = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
        break;
    case WM_COMMAND:
        hChild = reinterpret_cast<HWND>(lParam); // null for menus and accelerators
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        hChild = reinterpret_cast<HWND>(lParam);
        break;
    case WM_DRAWITEM: {
        auto* pDis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (pDis->CtlType != ODT_MENU)
            hChild = pDis->hwndItem;
        break;
    }
    default:
        return FALSE;
    }
    // Only a direct child's notification is reflected, never one passed up the chain.
    if (!hChild || hChild == m_hWnd || ::GetParent(hChild) != m_hWnd)
        return FALSE;
    CWnd* pChild = FromHandle(hChild);
    if (!pChild)
        return FALSE;
    return pChild->ProcessWindowMessage(hChild, WM_TV_REFLECT_BASE + uMsg, wParam, lParam, lResult);
}

LRESULT CWnd::DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, uMsg, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, uMsg, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::RouteCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    return ProcessWindowMessage(m_hWnd, uMsg, wParam, lParam, lResult);
}

RECT CWnd::GetClientRect() const
{
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    return rc;
}

RECT CWnd::GetWindowRect() const
{
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    return rc;
}

void CWnd::CenterWindow(HWND hAlternateOwner)
{
    if (!m_hWnd || (::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CHILD))
        return;
    HWND hOwner = hAlternateOwner ? hAlternateOwner : ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (!::GetMonitorInfoW(::MonitorFromWindow(hOwner ? hOwner : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    const RECT& rcWork = mi.rcWork;
    // A hidden or minimized owner has no place worth centring on.
    RECT rcCenter = rcWork;
    if (hOwner && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner))
        ::GetWindowRect(hOwner, &rcCenter);
    const RECT rc = GetWindowRect();
    const LONG cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    LONG x = rcCenter.left + ((rcCenter.right - rcCenter.left) - cx) / 2;
    LONG y = rcCenter.top + ((rcCenter.bottom - rcCenter.top) - cy) / 2;
    x = std::max(rcWork.left, std::min(x, rcWork.right - cx));
    y = std::max(rcWork.top, std::min(y, rcWork.bottom - cy));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring CWnd::GetWindowText() const
{
    int n = ::GetWindowTextLengthW(m_hWnd);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    n = ::GetWindowTextW(m_hWnd, text.data(), n + 1);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

static void SendToDescendants(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        ::SendMessageW(hChild, uMsg, wParam, lParam);
        SendToDescendants(hChild, uMsg, wParam, lParam);
    }
}

void CWnd::SendMessageToDescendants(UINT uMsg, WPARAM wParam, LPARAM lParam) const
{
    SendToDescendants(m_hWnd, uMsg, wParam, lParam);
}

HWND CWnd::FindFocusTarget(HWND hParent)
{
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild) || !::IsWindowEnabled(hChild))
            continue;
        wchar_t szClass[32] = {};
        ::GetClassNameW(hChild, szClass, ARRAYSIZE(szClass));
        const bool bHeader = ::lstrcmpiW(szClass, WC_HEADERW) == 0;
        const bool bStatic = (::SendMessageW(hChild, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0;
        // A window that holds focusable windows of its own hands the focus on.
        if (HWND hInner = FindFocusTarget(hChild))
            return hInner;
        if (!bHeader && !bStatic)
            return hChild;
    }
    return nullptr;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget)
{
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        const int nID = ::GetDlgCtrlID(hChild);
        if (nID <= 0 || nID > 0xFFFF)
            continue;
        CCmdUI cmdUI(static_cast<UINT>(nID));
        if (!pTarget->UpdateCommandUI(cmdUI))
            continue;
        if (cmdUI.m_bEnableChanged && !::IsWindowEnabled(hChild) != !cmdUI.m_bEnabled)
            ::EnableWindow(hChild, cmdUI.m_bEnabled);
        if (cmdUI.m_bCheckChanged)
            ::SendMessageW(hChild, BM_SETCHECK, static_cast<WPARAM>(cmdUI.m_nCheck), 0);
    }
}

// --- Exceptions that escape a handler --------------------------------------------------

namespace {

std::wstring HexText(unsigned long long value, int nMinDigits)
{
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value || static_cast<int>(text.size()) < nMinDigits);
    return text;
}

std::wstring DescribeCurrentException()
{
    const std::exception_ptr pCurrent = std::current_exception();
    if (!pCurrent)
        return L"no exception";
    try {
        std::rethrow_exception(pCurrent);
    } catch (const std::exception& e) {
        const char* what = e.what();
        const int cch = ::MultiByteToWideChar(CP_ACP, 0, what, -1, nullptr, 0);
        std::wstring text(cch > 0 ? static_cast<size_t>(cch) : 0, L'\0');
        if (cch > 0)
            ::MultiByteToWideChar(CP_ACP, 0, what, -1, text.data(), cch);
        text.resize(cch > 0 ? static_cast<size_t>(cch - 1) : 0);
        return text;
    } catch (...) {
        return L"an exception of no standard type";
    }
}

} // namespace

CHook<HandlerExceptionReport>& HandlerExceptionHook()
{
    static CHook<HandlerExceptionReport> s_hook;
    return s_hook;
}

void ReportHandlerException(HWND hWnd, UINT uMsg) noexcept
{
    try {
        const std::wstring what = DescribeCurrentException();
        const std::wstring line = L"Exception in the handler of message 0x" + HexText(uMsg, 4) +
                                  L" of window 0x" +
                                  HexText(reinterpret_cast<UINT_PTR>(hWnd), 1) + L": " + what +
                                  L"\n";
        ::OutputDebugStringW(line.c_str());
        if (HandlerExceptionHook())
            HandlerExceptionHook()(hWnd, uMsg, what);
    } catch (...) {
        // Nothing more can be said: the report itself failed.
    }
}
