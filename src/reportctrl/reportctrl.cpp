// CReportCtrl: construction, creation and the item operations.
#include "reportctrl/reportctrl.h"

#include <utility>

IMPLEMENT_DYNAMIC(CReportCtrl, CWnd)

CReportCtrl::CReportCtrl()
{
    LoadSysColors();
    m_nWheelLines = ReadWheelLines();
}

CReportCtrl::~CReportCtrl()
{
    // Destroy the window while this object's handlers still exist.
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

BOOL CReportCtrl::Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID)
{
    // The background brush is never used: the control paints every pixel itself.
    if (!CWnd::RegisterWndClass(kReportCtrlClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                ::LoadCursorW(nullptr, IDC_ARROW),
                                reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1))))
        return FALSE;
    if (!CreateEx(0, kReportCtrlClass, nullptr, dwStyle | WS_CHILD, rect, hParent, nID))
        return FALSE;
    return Initialize();
}

BOOL CReportCtrl::Initialize()
{
    const RECT rcEmpty{};
    // Shown by the first layout.
    if (!m_wndHeader.Create(WS_CHILD | FHS_STANDARD, rcEmpty, m_hWnd, 0))
        return FALSE;
    if (!m_wndTip.Create(this))
        return FALSE;

    // Columns inserted before the window existed were sized for 96 DPI.
    const CDpi dpi = CDpi::OfWindow(m_hWnd);
    if (dpi != m_dpi) {
        m_bSystemFont = FALSE; // SetDpi leaves the font to the lines below
        SetDpi(dpi);
    }
    CFont fontAtDpi;
    HFONT hFont = m_font.Get();
    if (HWND hParent = GetParent()) {
        if (HFONT hParentFont = reinterpret_cast<HFONT>(::SendMessageW(hParent, WM_GETFONT, 0, 0)))
            hFont = hParentFont;
    }
    m_bSystemFont = hFont == nullptr;
    if (!hFont) {
        fontAtDpi = CreateGuiFont(m_dpi);
        hFont = fontAtDpi ? fontAtDpi.Get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    ApplyFont(hFont, FALSE);
    m_wndHeader.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetCtrlFont()), FALSE);

    m_dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)) & 0xFFFF;
    const RECT rc = GetClientRect();
    Layout(rc.right - rc.left, rc.bottom - rc.top);
    LoadSysColors();
    return TRUE;
}

// --- Items ------------------------------------------------------------------------------

int CReportCtrl::InsertColumn(int nColumn, const REPORTCOLUMN& col)
{
    REPORTCOLUMN scaled = col;
    if (scaled.nWidth >= 0)
        scaled.nWidth = m_dpi.Scale(scaled.nWidth);
    scaled.nMinWidth = m_dpi.Scale(scaled.nMinWidth);
    if (scaled.nMaxWidth > 0)
        scaled.nMaxWidth = m_dpi.Scale(scaled.nMaxWidth);
    const int nResult = m_model.InsertColumn(nColumn, scaled, m_nDefaultColumnWidth);
    if (nResult >= 0)
        m_model.GetColumn(nResult).nDefaultWidth96 = col.nWidth >= 0 ? col.nWidth : kDefaultColumnWidth96;
    if (nResult >= 0 && m_iEditSubItem >= nResult)
        ++m_iEditSubItem; // the edited cell's column moved up with the others
    if (nResult < 0 || !m_wndHeader.IsWindow())
        return nResult;
    // Shown columns at or after the new one move up by one.
    const int nCount = static_cast<int>(m_wndHeader.SendMessage(HDM_GETITEMCOUNT));
    for (int i = 0; i < nCount; ++i) {
        HDITEMW hdi{};
        hdi.mask = HDI_LPARAM;
        if (m_wndHeader.SendMessage(HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&hdi)) &&
            hdi.lParam >= nColumn) {
            ++hdi.lParam;
            m_wndHeader.SendMessage(HDM_SETITEMW, i, reinterpret_cast<LPARAM>(&hdi));
        }
    }
    return nResult;
}

int CReportCtrl::FindValueColumn() const
{
    for (int c = 0; c < m_model.GetColumnCount() && FindColumnPosition(c) >= 0; ++c)
        if (m_model.ColumnHasValue(c))
            return c;
    return -1;
}

int CReportCtrl::InsertItem(int nItem, LPCWSTR pszText, int iImage, int iCheck, int iTextColor)
{
    REPORTITEM item;
    item.nMask = RCIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(pszText);
    if (iTextColor >= 0) {
        item.nMask |= RCIF_TEXTCOLOR;
        item.iTextColor = iTextColor;
    }
    if (iImage >= 0) {
        item.nMask |= RCIF_IMAGE;
        item.iImage = iImage;
    }
    if (iCheck >= 0) {
        item.nMask |= RCIF_CHECK;
        item.iCheck = iCheck;
    }
    return InsertItem(item);
}

int CReportCtrl::InsertItem(const REPORTITEM& item)
{
    return InsertItem(&item, 1);
}

int CReportCtrl::InsertItem(const REPORTITEM* pCells, int nCells)
{
    HideTip();
    const int nResult = m_model.InsertItem(pCells, nCells);
    if (nResult >= 0) {
        if (m_iEditItem >= nResult)
            ++m_iEditItem; // the edited item moved up with the others
        if (m_nBatchDepth > 0)
            m_bBatchChanged = TRUE;
        else
            RecomputeVerticalRange();
    }
    return nResult;
}

BOOL CReportCtrl::SetItem(const REPORTITEM& item)
{
    HideTip();
    m_model.SetItem(item);
    if (m_nBatchDepth > 0) {
        m_bBatchChanged = TRUE;
        return TRUE;
    }
    // Only a row's height can change the vertical range; the bar calls are the
    // dearest part of a cell write, so a plain cell write skips them.
    if (item.nMask & RCIF_EXTRAHEIGHT)
        RecomputeVerticalRange();
    if (m_bRedrawOnSet)
        RedrawItems(item.iItem, -2);
    return TRUE;
}

void CReportCtrl::EndBatch()
{
    if (m_nBatchDepth == 0 || --m_nBatchDepth > 0)
        return;
    if (!std::exchange(m_bBatchChanged, FALSE))
        return;
    // The range follows the rows; SetScrollPosition invalidates the item area.
    RecomputeVerticalRange();
}

BOOL CReportCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR pszText)
{
    REPORTITEM item;
    item.nMask = RCIF_TEXT;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(pszText);
    return SetItem(item);
}

BOOL CReportCtrl::GetItem(REPORTITEM& item) const
{
    return m_model.GetItem(item);
}

BOOL CReportCtrl::DeleteAllItems()
{
    // An open edit ends while its cell still exists; the editor's end report,
    // which comes later, then finds no cell to write to.
    if (m_hEditWnd)
        EndEdit(TRUE, nullptr);
    m_iEditItem = -2;
    m_iEditSubItem = -1;
    for (int i = 0; i < m_model.GetItemCount(); ++i)
        NotifyItem(RCN_DELETEITEM, i, 0, 0, m_model.GetItemRecord(i).lParam);
    m_model.DeleteAllItems();
    SetScrollPosition(SB_VERT, 0);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, &m_rectItems, TRUE);
    m_nBarTotal = 0;
    return TRUE;
}

int CReportCtrl::FindItem(const REPORTFINDINFO& find, int nSubItem, int nStart) const
{
    return m_model.FindItem(find, nSubItem, nStart);
}

// --- Focus and lifetime -----------------------------------------------------------------

void CReportCtrl::OnDestroy()
{
    DeleteAllItems();
    // A pop-up is owned by the top-level window, not by this child: it would
    // outlive the list's window and block the next Create.
    m_wndTip.DestroyWindow();
    // The header's items go with its window; a later Create shows the defined
    // columns afresh, so the shown width starts from nothing again.
    m_nTotalWidth = 0;
    SetMsgHandled(FALSE);
}

// --- Notifications ----------------------------------------------------------------------

LRESULT CReportCtrl::Notify(NMHDR* pHdr)
{
    const UINT n = (RCN_FIRST - pHdr->code) & 31;
    if (!(m_dwNotifyMask & (1u << n)) || !m_hWnd)
        return 0;
    HWND hParent = GetParent();
    if (!hParent)
        return 0;
    return ::SendMessageW(hParent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(pHdr));
}

LRESULT CReportCtrl::NotifyItem(UINT nCode, int nItem, int nSubItem, UINT nState, LPARAM lParam)
{
    NMREPORT nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(m_hWnd ? GetDlgCtrlID() : 0);
    nm.hdr.code = nCode;
    nm.iItem = nItem;
    nm.iSubItem = nSubItem;
    nm.nState = nState;
    nm.lParam = lParam;
    return Notify(&nm.hdr);
}

LRESULT CReportCtrl::NotifyHit(UINT nCode, UINT nKeys, const REPORTHITTEST& ht)
{
    NMREPORT nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(m_hWnd ? GetDlgCtrlID() : 0);
    nm.hdr.code = nCode;
    nm.nKeys = nKeys;
    nm.pt = ht.pt;
    nm.nFlags = ht.nFlags;
    nm.iItem = ht.iItem;
    nm.iSubItem = ht.iSubItem;
    if (ht.iItem >= 0 && ht.iItem < m_model.GetItemCount())
        nm.lParam = m_model.GetItemRecord(ht.iItem).lParam;
    return Notify(&nm.hdr);
}

LRESULT CReportCtrl::NotifyColumn(UINT nCode, int nHeaderItem)
{
    NMREPORTCOLUMN nm;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(m_hWnd ? GetDlgCtrlID() : 0);
    nm.hdr.code = nCode;
    nm.iColumn = HeaderItemColumn(nHeaderItem);
    return Notify(&nm.hdr);
}
