// CTallvaneView: what its panes ask of it on the way down and up, and the
// shell's menus. The view never reaches the tree: it asks its frame to open a
// folder (PN_OPENFOLDER, PN_OPENPARENT), and the frame takes the usual road
// through the tree, which starts the scan.
#include "results/tallvaneview.h"

#include "model/folderpath.h"
#include "shellmenu/shellcontextmenu.h"

void CTallvaneView::SetUpFolderList()
{
    m_wndReport.onOpenFolder = [this](const std::wstring& path) {
        NMFOLDERCHOSEN nm{};
        nm.pszPath = path.c_str();
        NotifyFrame(PN_OPENFOLDER, nm.hdr);
    };
    m_wndReport.onOpenParent = [this] { OpenParent(); };
    // The rows stay as they are after a command: only the user starts a scan again.
    m_wndReport.onFolderMenu = [this](const std::wstring& path, POINT ptScreen) {
        ShowShellMenu(path, path, ptScreen);
    };
}

void CTallvaneView::OpenParent()
{
    NMHDR nm{};
    NotifyFrame(PN_OPENPARENT, nm);
}

void CTallvaneView::ShowShellMenu(const std::wstring& path, const std::wstring& changed, POINT ptScreen)
{
    // A folder or file of a scan file is on no disk here: the shell has no menu for it.
    if (IsOpenedScanPath(path))
        return;
    // The menus belong to the view, as the tree's belongs to the tree's view.
    POINT pt = ptScreen;
    ::ScreenToClient(m_hWnd, &pt);
    std::wstring verb;
    ShowShellContextMenu(m_hWnd, path, pt.x, pt.y, &verb);
    if (VerbMayChangeDisk(verb)) {
        NMFOLDERCHOSEN nm{};
        nm.pszPath = changed.c_str();
        NotifyFrame(PN_FOLDERCHANGED, nm.hdr);
    }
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
