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
        item.cxy = ScaleFor(m_hWnd, 100);
        item.fmt = HDF_LEFT;
        item.pszText = szCaption;
        item.cchTextMax = 8;
        m_wndHeader.SendMessage(HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }

    if (m_wndTree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                             TVS_SHOWSELALWAYS,
                         RECT{0, 0, 0, 0}, m_hWnd, IDC_DIRTREE))
        m_wndTree.DisplayTree();
    // Lays the children out too: the size the view was created with came
    // before they existed.
    ApplyDpi(CDpi::OfWindow(m_hWnd));
    AnswerFromModel();
    return TRUE;
}

void CDirTreeView::ApplyDpi(CDpi dpi)
{
    // 17 and 21 pixels at 96 DPI: the caption strip and the tree's top.
    if (m_wndHeader.IsWindow())
        m_wndHeader.SetHeight(dpi.Scale(17));
    m_nHeaderHeight = dpi.Scale(21);
    if (m_wndTree.IsWindow()) {
        if (!m_bTreeFontKnown) {
            m_hTreeFont = reinterpret_cast<HFONT>(m_wndTree.SendMessage(WM_GETFONT));
            m_bTreeFontKnown = true;
        }
        // The font goes only after the tree has taken the next one.
        if (dpi != CDpi::OfSystem()) {
            CFont font = CreateGuiFont(dpi);
            m_wndTree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
            m_treeFont = std::move(font);
        } else if (m_treeFont) {
            m_wndTree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hTreeFont), TRUE);
            m_treeFont.Reset();
        }
        // 19 pixels at 96 DPI, the control's own indent there.
        if (dpi.Get() != CDpi::kDesign || TreeView_GetIndent(m_wndTree.m_hWnd) != 19)
            TreeView_SetIndent(m_wndTree.m_hWnd, dpi.Scale(19));
    }
    const RECT rcClient = GetClientRect();
    OnSize(SIZE_RESTORED, rcClient.right, rcClient.bottom);
}

LRESULT CDirTreeView::OnDpiChangedAfterParent(WPARAM wParam, LPARAM)
{
    ApplyDpi(wParam ? CDpi(static_cast<int>(wParam)) : CDpi::OfWindow(m_hWnd));
    return 0;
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
        ::SetWindowPos(m_wndTree.m_hWnd, nullptr, 0, m_nHeaderHeight, cx, cyTree, SWP_NOZORDER);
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
