// CFolderListPane: going down into a sub-folder and back up, and the shell's
// menu of a sub-folder row. The list never reaches the tree: it asks its host
// to open a folder, and the host asks the frame, which takes the usual road
// through the tree and starts the scan.
#include "results/folderlistpane.h"

#include <utility>

#include "model/folderpath.h"
#include "results/modifierkeys.h"

BOOL CFolderListPane::OpenSubFolder(int nItem)
{
    const std::wstring* pName = GetSubFolderName(nItem);
    if (!pName || m_strFolder.empty())
        return FALSE;
    if (onOpenFolder)
        onOpenFolder(ChildFolder(m_strFolder, *pName));
    return TRUE;
}

void CFolderListPane::OpenParent()
{
    if (onOpenParent)
        onOpenParent();
}

BOOL CFolderListPane::ShowSubFolderMenu(int nItem, POINT ptList)
{
    const std::wstring* pName = GetSubFolderName(nItem);
    if (!pName || m_strFolder.empty())
        return FALSE;
    POINT pt = ptList;
    ::ClientToScreen(m_hWnd, &pt);
    if (onFolderMenu)
        onFolderMenu(ChildFolder(m_strFolder, *pName), pt);
    return TRUE;
}

LRESULT CFolderListPane::OnDblClick(NMREPORT& nm)
{
    return OpenSubFolder(nm.iItem) ? 1 : 0;
}

LRESULT CFolderListPane::OnKeyDown(NMREPORT& nm)
{
    // Enter and Backspace navigate only when pressed alone (Alt+Up has its
    // own road, the host's PreTranslateMessage).
    if (AnyModifierKeyDown())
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

LRESULT CFolderListPane::OnRightClick(NMREPORT& nm)
{
    if (!GetSubFolderName(nm.iItem))
        return 0; // the list selects the row as for any other press
    // With Shift or Ctrl held the selection stays as the user built it, and a
    // click on a row that is already selected keeps it too, as Explorer does:
    // Ctrl+C after the menu copies what was selected. Otherwise the row the
    // menu is for becomes the selected one. The menu is the clicked row's.
    const bool bModifier = (nm.nKeys & (MK_SHIFT | MK_CONTROL)) != 0;
    const bool bSelected = (GetRowState(ItemToRow(nm.iItem)) & RCIS_SELECTED) != 0;
    if (!bModifier && !bSelected)
        FocusItem(nm.iItem);
    ShowSubFolderMenu(nm.iItem, nm.pt);
    return 1;
}

void CFolderListPane::OnContextMenu(HWND, POINT ptScreen)
{
    // A right button's menu was shown at the press; only the keyboard's
    // request, at (-1, -1), is answered here.
    if (ptScreen.x != -1 || ptScreen.y != -1)
        return;
    const int nItem = GetFocusItem();
    if (!GetSubFolderName(nItem))
        return;
    EnsureVisible(nItem, TRUE);
    RECT rc{};
    if (!GetItemRect(nItem, 0, rc, RCIR_BOUNDS))
        return;
    ShowSubFolderMenu(nItem, POINT{rc.left + GetCellMargin(), rc.bottom});
}

void CFolderListPane::FocusIfCameFrom(int nItem)
{
    if (m_strCameFrom.empty())
        return;
    const std::wstring* pName = GetSubFolderName(nItem);
    if (!pName || !SameName(*pName, m_strCameFrom))
        return;
    m_strCameFrom.clear();
    // The user may have moved on while the scan ran; the place is kept only
    // for a list nobody has touched.
    if (GetFocusItem() != -1)
        return;
    FocusItem(nItem);
    m_nKeptItem = nItem;
}

void CFolderListPane::ScrollKeptPlaceIntoView()
{
    const int nItem = std::exchange(m_nKeptItem, -1);
    m_strCameFrom.clear();
    if (nItem >= 0 && GetFocusItem() == nItem)
        EnsureVisible(nItem, TRUE);
}
