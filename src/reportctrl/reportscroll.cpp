// CReportCtrl: layout, scroll bars, scrolling messages and the wheel.
#include "reportctrl/reportctrl.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "reportctrl/reportlayout.h"

namespace {

SCROLLINFO MakeScrollInfo(UINT fMask)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = fMask;
    return si;
}

} // namespace

int CReportCtrl::GetTopRow() const
{
    if (!m_hWnd)
        return 0;
    SCROLLINFO si = MakeScrollInfo(SIF_POS);
    if (!::GetScrollInfo(m_hWnd, SB_VERT, &si))
        return 0;
    return std::clamp(si.nPos, 0, m_model.GetRowCount());
}

int CReportCtrl::GetHScrollPos() const
{
    if (!m_hWnd)
        return 0;
    SCROLLINFO si = MakeScrollInfo(SIF_POS);
    if (!::GetScrollInfo(m_hWnd, SB_HORZ, &si))
        return 0;
    return std::clamp(si.nPos, 0, std::max(m_nTotalWidth, 0));
}

int CReportCtrl::CountVisibleRows(BOOL bComplete, int* pnTop, int* pnLast, BOOL bUpward) const
{
    const int nHeight = m_rectItems.bottom - m_rectItems.top;
    if (bUpward) {
        int nTop = 0;
        const int nCount = reportlayout::CountRowsUp(nHeight, pnLast ? *pnLast : -1, bComplete != FALSE,
                                                     &nTop, RowHeightFunction());
        if (pnTop)
            *pnTop = nTop;
        return nCount;
    }
    const int nTop = pnTop ? *pnTop : GetTopRow();
    return reportlayout::CountRowsDown(nHeight, m_model.GetRowCount(), nTop, bComplete != FALSE, pnLast,
                                       RowHeightFunction());
}

void CReportCtrl::SetScrollPosition(int nBar, int nPos)
{
    if (!m_hWnd)
        return;
    const int W = m_rectItems.right - m_rectItems.left;
    const int H = m_rectItems.bottom - m_rectItems.top;
    if (W <= 0 || H <= 0)
        return;
    HideTip();
    if (nBar == SB_HORZ) {
        SCROLLINFO si = MakeScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
        si.nMin = 0;
        si.nMax = W < m_nTotalWidth ? m_nTotalWidth - 1 : 0;
        si.nPage = static_cast<UINT>(W);
        si.nPos = nPos;
        ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
        // Showing or hiding a bar re-enters Layout through WM_SIZE; use the area as it is now.
        const int P = GetHScrollPos();
        if (m_wndHeader.IsWindow())
            ::SetWindowPos(m_wndHeader.m_hWnd, HWND_TOP, -P, m_rectHeader.top,
                           std::max(static_cast<int>(m_rectItems.right - m_rectItems.left), m_nTotalWidth),
                           m_rectHeader.bottom - m_rectHeader.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    } else if (nBar == SB_VERT) {
        int nLast = nPos - 1;
        int nTop = nPos;
        CountVisibleRows(TRUE, &nTop, &nLast, FALSE);
        const int nPage = nLast - nPos + 1;
        const int nRows = m_model.GetRowCount();
        SCROLLINFO si = MakeScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
        si.nMin = 0;
        si.nMax = nPage < nRows ? nRows - 1 : 0;
        si.nPage = static_cast<UINT>(std::max(nPage, 0));
        si.nPos = nPos;
        ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    }
    ::InvalidateRect(m_hWnd, &m_rectItems, TRUE);
}

BOOL CReportCtrl::EnsureVisible(int nItem, BOOL bComplete)
{
    int nTop = GetTopRow();
    const int r = ItemToRow(nItem);
    if (r < 0)
        return FALSE;
    int nLast = nTop - 1;
    CountVisibleRows(bComplete, &nTop, &nLast, FALSE);
    if (r < nTop) {
        SetScrollPosition(SB_VERT, r);
    } else if (nLast < r) {
        int nNewTop = 0;
        int nEnd = r;
        CountVisibleRows(bComplete, &nNewTop, &nEnd, TRUE);
        SetScrollPosition(SB_VERT, nNewTop);
    }
    return TRUE;
}

void CReportCtrl::Layout(int cx, int cy)
{
    m_rectItems = RECT{0, 0, cx, cy};
    if (!m_wndHeader.IsWindow())
        return;
    HideTip();
    WINDOWPOS wp{};
    HDLAYOUT hdl{&m_rectItems, &wp};
    m_wndHeader.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&hdl));
    m_rectHeader = RECT{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    SetScrollPosition(SB_HORZ, std::min(GetHScrollPos(), m_nTotalWidth));
    SetScrollPosition(SB_VERT, GetTopRow());
}

void CReportCtrl::OnSize(UINT nType, int, int)
{
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    DefWindowProc(WM_SIZE, nType, 0);
    const RECT rc = GetClientRect();
    Layout(rc.right - rc.left, rc.bottom - rc.top);
}

void CReportCtrl::OnVScroll(UINT nCode, UINT, HWND)
{
    const int nTop = GetTopRow();
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    int nThumbTop = nTop;
    if (nCode == SB_THUMBTRACK || nCode == SB_THUMBPOSITION) {
        SCROLLINFO si = MakeScrollInfo(SIF_TRACKPOS);
        ::GetScrollInfo(m_hWnd, SB_VERT, &si);
        SCROLLINFO pos = MakeScrollInfo(SIF_POS);
        pos.nPos = std::min(si.nTrackPos, m_model.GetRowCount());
        ::SetScrollInfo(m_hWnd, SB_VERT, &pos, FALSE);
        nThumbTop = GetTopRow();
    }
    const int nNewTop = reportlayout::VScrollTarget(nCode, nTop, nThumbTop,
                                                    m_rectItems.bottom - m_rectItems.top,
                                                    m_model.GetRowCount(), RowHeightFunction());
    if (nNewTop >= 0)
        SetScrollPosition(SB_VERT, nNewTop);
}

void CReportCtrl::OnHScroll(UINT nCode, UINT nPos, HWND)
{
    const int P = GetHScrollPos();
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    int nNew = 0;
    if (reportlayout::HScrollTarget(nCode, P, m_nTotalWidth, m_rectItems.right - m_rectItems.left,
                                    static_cast<int>(nPos), nNew))
        SetScrollPosition(SB_HORZ, nNew);
}

BOOL CReportCtrl::OnMouseWheel(UINT nKeys, short zDelta, POINT pt)
{
    const reportlayout::WheelSteps steps = reportlayout::WheelToScroll(m_nWheelLines, zDelta);
    // Posting more line steps than there are rows would only flood the queue.
    const int nCount = steps.nCode == SB_LINEUP || steps.nCode == SB_LINEDOWN
                           ? std::min(steps.nCount, m_model.GetRowCount() + 1)
                           : steps.nCount;
    for (int i = 0; i < nCount; ++i)
        PostMessage(WM_VSCROLL, MAKEWPARAM(steps.nCode, 0), 0);
    return static_cast<BOOL>(DefWindowProc(WM_MOUSEWHEEL, MAKEWPARAM(nKeys, zDelta),
                                           MAKELPARAM(pt.x, pt.y)));
}

int CReportCtrl::ReadWheelLines()
{
    CRegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE, key.Put()) !=
        ERROR_SUCCESS)
        return 3;
    BYTE buf[256 + sizeof(wchar_t)] = {};
    DWORD cb = 256;
    DWORD type = 0;
    if (::RegQueryValueExW(key.Get(), L"WheelScrollLines", nullptr, &type, buf, &cb) != ERROR_SUCCESS)
        return 3;
    if (type == REG_DWORD && cb == sizeof(DWORD)) {
        DWORD v;
        std::memcpy(&v, buf, sizeof(v));
        return static_cast<int>(v);
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return 3;
    // The buffer has room for a terminator beyond the 256 bytes read.
    return static_cast<int>(std::wcstol(reinterpret_cast<const wchar_t*>(buf), nullptr, 10));
}

void CReportCtrl::OnSettingChange(UINT uFlags, LPCWSTR lpszSection)
{
    DefWindowProc(WM_SETTINGCHANGE, uFlags, reinterpret_cast<LPARAM>(lpszSection));
    m_nWheelLines = ReadWheelLines();
}
