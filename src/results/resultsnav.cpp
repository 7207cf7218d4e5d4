// CTallvaneView: going down into a sub-folder and back up, and the shell's
// menu of a sub-folder row. The view never reaches the tree: it asks its
// frame to open a folder (PN_OPENFOLDER, PN_OPENPARENT), and the frame takes
// the usual road through the tree, which starts the scan.
#include "results/tallvaneview.h"

#include <utility>

#include "model/folderpath.h"
#include "shellmenu/shellcontextmenu.h"

BOOL CTallvaneView::OpenSubFolder(int nItem)
{
    const std::wstring* pName = m_wndReport.GetSubFolderName(nItem);
    if (!pName || m_strFolder.empty())
        return FALSE;
    const std::wstring path = ChildFolder(m_strFolder, *pName);
    NMFOLDERCHOSEN nm{};
    nm.pszPath = path.c_str();
    NotifyFrame(PN_OPENFOLDER, nm.hdr);
    return TRUE;
}

void CTallvaneView::OpenParent()
{
    NMHDR nm{};
    NotifyFrame(PN_OPENPARENT, nm);
}

BOOL CTallvaneView::ShowSubFolderMenu(int nItem, POINT ptList)
{
    const std::wstring* pName = m_wndReport.GetSubFolderName(nItem);
    if (!pName || m_strFolder.empty())
        return FALSE;
    const std::wstring path = ChildFolder(m_strFolder, *pName);
    // A folder of a scan file is on no disk here: the shell has no menu for it.
    if (IsOpenedScanPath(path))
        return TRUE;
    // The menu belongs to the view, as the tree's belongs to the tree's view.
    POINT pt = ptList;
    ::MapWindowPoints(m_wndReport.m_hWnd, m_hWnd, &pt, 1);
    std::wstring verb;
    ShowShellContextMenu(m_hWnd, path, pt.x, pt.y, &verb);
    // The rows stay as they are: only the user starts a scan again.
    if (VerbMayChangeDisk(verb)) {
        NMFOLDERCHOSEN nm{};
        nm.pszPath = path.c_str();
        NotifyFrame(PN_FOLDERCHANGED, nm.hdr);
    }
    return TRUE;
}

LRESULT CTallvaneView::OnReportDblClick(NMREPORT& nm)
{
    return OpenSubFolder(nm.iItem) ? 1 : 0;
}

LRESULT CTallvaneView::OnReportKeyDown(NMREPORT& nm)
{
    // Enter and Backspace navigate only when pressed alone (Alt+Up has its
    // own road, PreTranslateMessage).
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_MENU) < 0)
        return 0;
    switch (nm.nKeys) {
    case VK_RETURN:
        return OpenSubFolder(nm.iItem) ? 1 : 0;
    case VK_BACK:
        OpenParent();
        return 1;
    default:
        return 0;
    }
}

LRESULT CTallvaneView::OnReportRightClick(NMREPORT& nm)
{
    if (!m_wndReport.GetSubFolderName(nm.iItem))
        return 0; // the list selects the row as for any other press
    // With Shift or Ctrl held the selection stays as the user built it, and a
    // click on a row that is already selected keeps it too, as Explorer does:
    // Ctrl+C after the menu copies what was selected. Otherwise the row the
    // menu is for becomes the selected one. The menu is the clicked row's.
    const bool bModifier = (nm.nKeys & (MK_SHIFT | MK_CONTROL)) != 0;
    const bool bSelected = (m_wndReport.GetRowState(m_wndReport.ItemToRow(nm.iItem)) & RCIS_SELECTED) != 0;
    if (!bModifier && !bSelected)
        m_wndReport.FocusItem(nm.iItem);
    ShowSubFolderMenu(nm.iItem, nm.pt);
    return 1;
}

void CTallvaneView::OnContextMenu(HWND, POINT ptScreen)
{
    // A right button's menu was shown at the press; only the keyboard's
    // request, at (-1, -1), is answered here.
    if (ptScreen.x != -1 || ptScreen.y != -1)
        return;
    const int nItem = m_wndReport.GetFocusItem();
    if (!m_wndReport.GetSubFolderName(nItem))
        return;
    m_wndReport.EnsureVisible(nItem, TRUE);
    RECT rc{};
    if (!m_wndReport.GetItemRect(nItem, 0, rc, RCIR_BOUNDS))
        return;
    ShowSubFolderMenu(nItem, POINT{rc.left + m_wndReport.GetCellMargin(), rc.bottom});
}

BOOL CTallvaneView::PreTranslateMessage(MSG* pMsg)
{
    const bool bAltUp = pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_UP &&
                        (pMsg->lParam & (1 << 29)) != 0;
    if (bAltUp && m_wndReport.m_hWnd && pMsg->hwnd == m_wndReport.m_hWnd) {
        OpenParent();
        // The key still reaches the default handling: the system then knows
        // Alt was not pressed alone, and its release leaves the menu bar be.
        return FALSE;
    }
    return CView::PreTranslateMessage(pMsg);
}

void CTallvaneView::KeepPlaceFor(const std::wstring& path)
{
    m_strCameFrom = m_strFolder.empty() ? std::wstring() : SubFolderTowards(path, m_strFolder);
    m_nKeptItem = -1;
    m_strFolder = path;
}

void CTallvaneView::FocusIfCameFrom(int nItem)
{
    if (m_strCameFrom.empty())
        return;
    const std::wstring* pName = m_wndReport.GetSubFolderName(nItem);
    if (!pName || !SameName(*pName, m_strCameFrom))
        return;
    m_strCameFrom.clear();
    // The user may have moved on while the scan ran; the place is kept only
    // for a list nobody has touched.
    if (m_wndReport.GetFocusItem() != -1)
        return;
    m_wndReport.FocusItem(nItem);
    m_nKeptItem = nItem;
}

void CTallvaneView::ScrollKeptPlaceIntoView()
{
    const int nItem = std::exchange(m_nKeptItem, -1);
    m_strCameFrom.clear();
    if (nItem >= 0 && m_wndReport.GetFocusItem() == nItem)
        m_wndReport.EnsureVisible(nItem, TRUE);
}
