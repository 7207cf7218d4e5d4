/*
 * Wraps the common status control as a control bar. SetIndicators gives it one pane per id,
 * measuring each fixed pane's string in the bar's font, and SetParts turns those widths into the
 * right edges the control wants. m_ids and m_widths run in parallel, one entry per pane, with -1
 * for a pane that stretches. SetParts runs again on each resize while there are panes, and the
 * pane text calls fail until SetIndicators has made panes.
 */
#include "framework/statusbar.h"

#include "framework/handles.h"
#include "framework/resstring.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BOOL CStatusBar::Create(HWND hParent, DWORD dwStyle, UINT nID)
{
    if (m_hWnd)
        return FALSE;
    // The CBRS_ bits are kept as the bar style and taken out of the window style;
    // CCS_NOPARENTALIGN and CCS_NORESIZE stop the control from placing or sizing itself.
    m_dwBarStyle = dwStyle & CBRS_ALL;
    const DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE;
    // The control's own height for its font: the frame keeps it in the layout.
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEW, nullptr, dwWndStyle, RECT{0, 0, 100, 20}, hParent, nID))
        return FALSE;
    AttachToFrame();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* pIDs, int nCount)
{
    // A count outside 1 to 255 fails and leaves the old panes as they were.
    if (!m_hWnd || nCount <= 0 || nCount > 255)
        return FALSE;
    // Every pane starts as a stretching separator, so null pIDs gives nCount message panes.
    m_ids.assign(static_cast<size_t>(nCount), ID_SEPARATOR);
    m_widths.assign(static_cast<size_t>(nCount), -1);
    CClientDC dc(m_hWnd);
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // Measuring in the control's font, or DEFAULT_GUI_FONT when it reports none, makes the width
    // match the drawn text.
    CSelectObject selFont(dc, hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = pIDs ? pIDs[i] : ID_SEPARATOR;
        m_ids[static_cast<size_t>(i)] = nID;
        if (nID == ID_SEPARATOR)
            continue;
        const std::wstring text = AfxLoadString(nID);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        // 8 pixels of margin: a string measuring 30 pixels gets a pane 38 wide.
        m_widths[static_cast<size_t>(i)] = size.cx + 8;
    }
    // The parts are set before the loop below, so each index it passes names a part.
    SetParts();
    for (int i = 0; i < nCount; ++i) {
        const UINT nID = m_ids[static_cast<size_t>(i)];
        SetPaneText(i, nID == ID_SEPARATOR ? std::wstring() : AfxLoadString(nID));
    }
    return TRUE;
}

BOOL CStatusBar::SetPaneWidthForText(int nIndex, const std::wstring& sample)
{
    if (!m_hWnd || nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    CClientDC dc(m_hWnd);
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    CSelectObject selFont(dc, hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, sample.c_str(), static_cast<int>(sample.size()), &size);
    // The same margin as SetIndicators, so a sample equal to the pane's string gives the same
    // width.
    m_widths[static_cast<size_t>(nIndex)] = size.cx + 8;
    SetParts();
    return TRUE;
}

void CStatusBar::SetParts()
{
    // Fixed panes keep their width at the right; stretching panes share the rest.
    const RECT rc = GetClientRect();
    int nFixed = 0, nStretch = 0;
    for (int w : m_widths) {
        if (w < 0)
            ++nStretch;
        else
            nFixed += w;
    }
    const int cxFree = (rc.right - rc.left) - nFixed;
    std::vector<int> edges(m_widths.size());
    int x = 0;
    for (size_t i = 0; i < m_widths.size(); ++i) {
        // Client width 400 and widths {-1, 50, 60}: nFixed 110, cxFree 290, so the edges are 290,
        // 340, 400. Two stretching panes would get 145 each, with the remainder dropped. When the
        // fixed panes are wider than the bar, the stretching ones get 0.
        const int w = m_widths[i] >= 0 ? m_widths[i] : (nStretch ? (cxFree > 0 ? cxFree : 0) / nStretch : 0);
        x += w;
        edges[i] = x;
    }
    if (!edges.empty())
        edges.back() = -1; // the last pane reaches the right edge
    SendMessage(SB_SETPARTS, static_cast<WPARAM>(edges.size()), reinterpret_cast<LPARAM>(edges.data()));
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    // An index out of range reads as ID_SEPARATOR, like a message pane.
    return nIndex >= 0 && nIndex < GetCount() ? m_ids[static_cast<size_t>(nIndex)] : ID_SEPARATOR;
}

int CStatusBar::CommandToIndex(UINT nID) const
{
    // With duplicate ids the first pane wins; ID_SEPARATOR finds the first stretching pane.
    for (size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] == nID)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, const std::wstring& text)
{
    if (!m_hWnd || nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    return SendMessage(SB_SETTEXTW, static_cast<WPARAM>(nIndex),
                       reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

std::wstring CStatusBar::GetPaneText(int nIndex) const
{
    if (!m_hWnd || nIndex < 0 || nIndex >= GetCount())
        return std::wstring();
    const LRESULT r = SendMessage(SB_GETTEXTLENGTHW, static_cast<WPARAM>(nIndex));
    // The low word of the result is the length; the buffer has room for the terminator and is then
    // trimmed to the length.
    std::wstring text(static_cast<size_t>(LOWORD(r)) + 1, L'\0');
    SendMessage(SB_GETTEXTW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(r));
    return text;
}

SIZE CStatusBar::CalcFixedSize() const
{
    // The control knows the height its font needs: ask it by a zero-size layout.
    const RECT rc = GetWindowRect();
    // Only the height is worked out; the width stays that of the window.
    SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    int borders[3] = {};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    CClientDC dc(m_hWnd);
    CSelectObject selFont(dc, hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    if (::GetTextMetricsW(dc, &tm))
        size.cy = tm.tmHeight + 2 * borders[1] + 2 * ::GetSystemMetrics(SM_CYBORDER) + 4;
    return size;
}

void CStatusBar::OnSize(UINT, int, int)
{
    // Not handled, so the control also gets WM_SIZE.
    SetMsgHandled(FALSE);
    if (!m_widths.empty())
        SetParts();
}
