/*
 * Turns a subclassed static control into a clickable text link. Attach sets SS_NOTIFY and fills
 * the target or the text from each other. It then gives the window its own copy of its font, with
 * or without underline, shrinks the window to the text and adds a tooltip showing the target.
 * Hover is tracked with mouse capture: the first move over the control lights it and captures the
 * mouse, a move outside or a lost capture ends it. The reflected colour message picks hover,
 * visited or link colour. A click opens the target, and a failure beeps and calls ReportError.
 */
#include "shell/linklabel.h"

#include "framework/winapp.h"
#include "shell/gotourl.h"
#include "shell/urlopener.h"

namespace {

constexpr UINT_PTR kToolID = 1;
constexpr UINT kLinkCursorID = 106;

} // namespace

HCURSOR LoadCursorCopyFromModule(const std::wstring& path, UINT nID)
{
    // Loaded as a data file, so none of the module's code runs; CModule frees it when this
    // function returns.
    CModule module(::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module)
        return nullptr;
    HCURSOR hCursor = ::LoadCursorW(module.Get(), MAKEINTRESOURCEW(nID));
    // The module's own cursor goes away with the module; the copy is ours.
    return hCursor ? ::CopyIcon(hCursor) : nullptr;
}

CLinkLabel::~CLinkLabel()
{
    // Only when this object installed a font of its own is the window's original handle restored,
    // and that handle may be null.
    if (m_font && IsWindow())
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hOriginalFont), FALSE);
}

LinkCursorSource CLinkLabel::GetLinkCursorSource() const
{
    wchar_t dir[MAX_PATH] = {};
    const UINT n = ::GetWindowsDirectoryW(dir, MAX_PATH);
    // Zero means failure, and a value of MAX_PATH or more is the size a larger buffer would need;
    // either way the empty source means no link cursor.
    if (n == 0 || n >= MAX_PATH)
        return {};
    return LinkCursorSource{std::wstring(dir) + L"\\winhlp32.exe", kLinkCursorID};
}

BOOL CLinkLabel::Attach(HWND hStatic)
{
    if (!SubclassWindow(hStatic))
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, ::GetWindowLongPtrW(m_hWnd, GWL_STYLE) | SS_NOTIFY);

    const std::wstring text = GetWindowText();
    // A target set by SetURL before Attach wins over the window text; with an empty text the
    // target is shown instead, and if both are empty both stay empty.
    if (m_strURL.empty())
        m_strURL = text;
    if (text.empty())
        SetWindowText(m_strURL);

    // The font must be in place first, because PositionWindow measures the text with m_font.
    SetDefaultFont();
    PositionWindow();

    // A cursor loaded by an earlier Attach is kept rather than loaded again.
    if (!m_hLinkCursor) {
        const LinkCursorSource source = GetLinkCursorSource();
        if (!source.module.empty())
            m_hLinkCursor.Reset(LoadCursorCopyFromModule(source.module, source.nID));
    }

    if (m_ToolTip.Create(m_hWnd)) {
        // The tool covers the client area as it is now, after PositionWindow has resized the
        // window.
        const RECT rc = GetClientRect();
        m_ToolTip.AddTool(m_hWnd, m_strURL, &rc, kToolID);
    }
    return TRUE;
}

void CLinkLabel::SetDefaultFont()
{
    m_hOriginalFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // A null original font means the system font is in use, so the stock GUI font's description is
    // copied instead.
    HGDIOBJ hSource = m_hOriginalFont ? static_cast<HGDIOBJ>(m_hOriginalFont)
                                      : ::GetStockObject(DEFAULT_GUI_FONT);
    LOGFONTW lf{};
    if (!::GetObjectW(hSource, sizeof(lf), &lf))
        return;
    lf.lfUnderline = static_cast<BYTE>(m_bUnderline ? TRUE : FALSE);
    CFont font(::CreateFontIndirectW(&lf));
    if (!font)
        return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    m_font = std::move(font); // the previous copy, if any, is no longer in use
}

void CLinkLabel::SetURL(const std::wstring& url)
{
    m_strURL = url;
    // Without a window only the target is stored; Attach uses it later.
    if (!IsWindow())
        return;
    PositionWindow();
    m_ToolTip.UpdateTipText(m_strURL, m_hWnd, kToolID);
}

void CLinkLabel::PositionWindow()
{
    if (!m_bAdjustToFit || !IsWindow())
        return;
    const std::wstring text = GetWindowText();
    SIZE extent{};
    {
        CClientDC dc(m_hWnd);
        HFONT hFont = m_font ? m_font.Get() : reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        CSelectObject selFont(dc.Get(), hFont);
        ::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    }

    RECT rc = GetWindowRect();
    ::MapWindowPoints(nullptr, GetParent(), reinterpret_cast<POINT*>(&rc), 2);
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);

    if (style & SS_CENTERIMAGE)
        rc.top += ((rc.bottom - rc.top) - extent.cy) / 2;
    rc.bottom = rc.top + extent.cy;

    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        // For example width 200 and text 120 wide: left moves right 40 and right becomes left +
        // 120.
        rc.left += ((rc.right - rc.left) - extent.cx) / 2;
        rc.right = rc.left + extent.cx;
        break;
    case SS_RIGHT:
        // A right-aligned control keeps its right edge; every other alignment keeps its left edge.
        rc.left = rc.right - extent.cx;
        break;
    default:
        rc.right = rc.left + extent.cx;
        break;
    }
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

COLORREF CLinkLabel::GetCurrentTextColor() const
{
    // Hover wins over visited.
    if (m_bOverControl)
        return m_crHover;
    return m_bVisited ? m_crVisited : m_crLink;
}

HBRUSH CLinkLabel::OnCtlColor(HDC hDC, UINT)
{
    ::SetTextColor(hDC, GetCurrentTextColor());
    ::SetBkMode(hDC, TRANSPARENT);
    // With a transparent mode and a null brush, no background is painted behind the text.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CLinkLabel::OnSetCursor(HWND, UINT, UINT)
{
    if (!m_hLinkCursor) {
        // Without a link cursor, the message goes on to default handling.
        SetMsgHandled(FALSE); // the ordinary cursor
        return FALSE;
    }
    ::SetCursor(m_hLinkCursor.Get());
    return TRUE;
}

void CLinkLabel::RedrawNow()
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLinkLabel::SetHover(BOOL bOver)
{
    m_bOverControl = bOver;
    RedrawNow();
}

void CLinkLabel::OnMouseMove(UINT nFlags, POINT pt)
{
    // The static's default handling runs before the hover logic.
    DefWindowProc(WM_MOUSEMOVE, nFlags, MAKELPARAM(pt.x, pt.y));
    // While lit, the capture keeps moves outside the control coming here, so a point outside the
    // client area ends the hover.
    if (m_bOverControl) {
        const RECT rc = GetClientRect();
        if (!::PtInRect(&rc, pt)) {
            SetHover(FALSE);
            ::ReleaseCapture();
        }
    } else {
        SetHover(TRUE);
        ::SetCapture(m_hWnd);
    }
}

LRESULT CLinkLabel::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    // Capture taken away by someone else (a menu, another window, a box):
    // without it the link would never see the mouse leave and stay lit.
    if (m_bOverControl && reinterpret_cast<HWND>(lParam) != m_hWnd)
        SetHover(FALSE);
    // The message still goes on to default handling.
    SetMsgHandled(FALSE);
    return 0;
}

void CLinkLabel::OnClicked()
{
    // Hover is cleared before opening, so a success redraws in the visited colour.
    m_bOverControl = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    const INT_PTR result = OpenLinkTarget(m_strURL, SW_SHOW);
    // A result above 32 counts as success; any other value is beeped and passed to ReportError.
    m_bVisited = result > 32;
    if (!m_bVisited) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        ReportError(result);
    } else {
        RedrawNow();
    }
}

void CLinkLabel::ReportError(INT_PTR code)
{
    AfxMessageBox(LinkErrorText(code), MB_ICONEXCLAMATION);
}

BOOL CLinkLabel::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees the mouse messages before they are dispatched.
    m_ToolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}
