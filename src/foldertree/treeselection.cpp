// CDirTreeView: the folder open in the list stays marked in the tree while
// another pane has the focus. The tree's own inactive selection (the button
// face) is all but white in today's light schemes; it is drawn in the same
// colours as the list's instead.
#include "foldertree/dirtreeview.h"

#include <commctrl.h>

#include "framework/selectioncolours.h"

BOOL CDirTreeView::ColourInactiveSelection(NMTVCUSTOMDRAW& cd)
{
    const HWND hTree = m_wndTree.m_hWnd;
    const auto hItem = reinterpret_cast<HTREEITEM>(cd.nmcd.dwItemSpec);
    if (!hItem || ::GetFocus() == hTree ||
        hItem != reinterpret_cast<HTREEITEM>(::SendMessageW(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0)))
        return FALSE;
    const CSelectionColours colours = InactiveSelectionColours();
    cd.clrTextBk = colours.crBack;
    cd.clrText = colours.crText;
    return TRUE;
}
