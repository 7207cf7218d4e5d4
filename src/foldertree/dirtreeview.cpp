#include "foldertree/dirtreeview.h"

#include "base/tvmessages.h"
#include "shellmenu/shellcontextmenu.h"

IMPLEMENT_DYNCREATE(CDirTreeView, CView)

CDirTreeView::~CDirTreeView() = default;

BOOL CDirTreeView::Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID)
{
    if (!CView::Create(dwStyle, rect, hParent, nID))
        return FALSE;

    const RECT rcEmpty{0, 0, 0, 0};
    if (m_wndHeader.Create(WS_CHILD | WS_VISIBLE | FHS_STANDARD, rcEmpty, m_hWnd, 0)) {
        wchar_t szCaption[] = L"Folders";
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = 100;
        item.fmt = HDF_LEFT;
        item.pszText = szCaption;
        item.cchTextMax = 8;
        m_wndHeader.SendMessage(HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        m_wndHeader.SetHeight(static_cast<int>(::GetSystemMetrics(SM_CYDLGFRAME) * 5.7));
    }
    m_nHeaderHeight = 7 * ::GetSystemMetrics(SM_CYDLGFRAME);

    if (m_wndTree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                             TVS_SHOWSELALWAYS,
                         RECT{0, m_nHeaderHeight, 0, m_nHeaderHeight}, m_hWnd, IDC_DIRTREE))
        m_wndTree.DisplayTree();
    // The size the view was created with came before its children existed.
    const RECT rcClient = GetClientRect();
    OnSize(SIZE_RESTORED, rcClient.right, rcClient.bottom);
    return TRUE;
}

void CDirTreeView::OnDraw(HDC)
{
    // The children cover the view; the gap under the header shows the background.
}

void CDirTreeView::OnSize(UINT nType, int cx, int cy)
{
    DefWindowProc(WM_SIZE, nType, MAKELPARAM(cx, cy));
    if (m_wndHeader.IsWindow()) {
        RECT rc{0, 0, cx, 0};
        WINDOWPOS wp{};
        HDLAYOUT layout{&rc, &wp};
        m_wndHeader.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
        ::SetWindowPos(m_wndHeader.m_hWnd, HWND_TOP, 0, 0, wp.x + wp.cx, wp.y + wp.cy,
                       SWP_SHOWWINDOW);
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = cx;
        m_wndHeader.SendMessage(HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    if (m_wndTree.IsWindow()) {
        const int cyTree = cy > m_nHeaderHeight ? cy - m_nHeaderHeight : 0;
        ::SetWindowPos(m_wndTree.m_hWnd, nullptr, 0, 0, cx, cyTree, SWP_NOMOVE | SWP_NOZORDER);
    }
}

LRESULT CDirTreeView::OnTreeSelChanged(NMTREEVIEWW& nm)
{
    // Clearing the selection leaves no folder to scan.
    if (!nm.itemNew.hItem)
        return 0;
    // The frame starts the scan in the results view.
    const std::wstring path = m_wndTree.GetItemPath(nm.itemNew.hItem);
    NMFOLDERCHOSEN chosen{};
    chosen.pszPath = path.c_str();
    NotifyFrame(PN_FOLDERCHOSEN, chosen.hdr);
    return 0;
}

LRESULT CDirTreeView::OnTreeRightClick(NMHDR&)
{
    const DWORD dwPos = ::GetMessagePos();
    ShowContextMenuAt(POINT{static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos))});
    // Answered here: the tree must not go on to WM_CONTEXTMENU.
    return 1;
}

BOOL CDirTreeView::ShowContextMenuAt(POINT ptScreen)
{
    TVHITTESTINFO hit{};
    hit.pt = ptScreen;
    ::ScreenToClient(m_wndTree.m_hWnd, &hit.pt);
    HTREEITEM hItem = TreeView_HitTest(m_wndTree.m_hWnd, &hit);
    if (!hItem || !(hit.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
        return FALSE;
    // A folder of a scan file is on no disk here: the shell has no menu for it.
    if (m_wndTree.IsScanItem(hItem))
        return FALSE;
    POINT pt = ptScreen;
    ::ScreenToClient(m_hWnd, &pt);
    const std::wstring path = m_wndTree.GetItemPath(hItem);
    std::wstring verb;
    const BOOL bDone = ::ShowShellContextMenu(m_hWnd, path, pt.x, pt.y, &verb);
    // The frame decides whether the results shown are affected.
    if (VerbMayChangeDisk(verb)) {
        NMFOLDERCHOSEN changed{};
        changed.pszPath = path.c_str();
        NotifyFrame(PN_FOLDERCHANGED, changed.hdr);
    }
    return bDone;
}

BOOL CDirTreeView::SelectPath(const std::wstring& strPath)
{
    return m_wndTree.SelectPath(strPath);
}

std::wstring CDirTreeView::GetSelectedPath() const
{
    return m_wndTree.GetItemPath(m_wndTree.GetSelectedItem());
}

BOOL CDirTreeView::ShowShellContextMenu(HWND hOwner, const std::wstring& strPath, int x, int y)
{
    return ::ShowShellContextMenu(hOwner, strPath, x, y);
}
