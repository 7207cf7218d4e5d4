// A parent window for the folder tree in tests: reflects the tree's own
// notifications back to it (as a real view does) and records its selection
// changes.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "foldertree/dirtreectrl.h"
#include "framework/wnd.h"

namespace treetest {

constexpr UINT ID_TREE = 130;

class CTreeHost : public CWnd {
public:
    explicit CTreeHost(RECT rcTree = RECT{0, 0, 400, 600})
    {
        RegisterWndClass(L"TvTreeTestHost", 0, nullptr, nullptr);
        CreateEx(0, L"TvTreeTestHost", L"", WS_POPUP, RECT{0, 0, 400, 600}, nullptr, 0);
        m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                          TVS_SHOWSELALWAYS,
                      rcTree, m_hWnd, ID_TREE);
    }

    CDirTreeCtrl m_tree;
    std::vector<std::wstring> m_aSelChanges; // path of the new item of each TVN_SELCHANGEDW

    BEGIN_MSG_MAP(CTreeHost)
        ON_NOTIFY_T(TVN_SELCHANGEDW, ID_TREE, NMTREEVIEWW, OnSelChanged)
    END_MSG_MAP_CHAIN(CWnd)

    LRESULT OnSelChanged(NMTREEVIEWW& nm)
    {
        m_aSelChanges.push_back(m_tree.GetItemPath(nm.itemNew.hItem));
        return 0;
    }
};

// Texts of an item's children, in display order.
inline std::vector<std::wstring> ChildTexts(const CDirTreeCtrl& tree, HTREEITEM hItem)
{
    std::vector<std::wstring> texts;
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h))
        texts.push_back(tree.GetItemText(h));
    return texts;
}

// The item of a path reached through the items already in the tree, case-blind.
inline HTREEITEM FindShownItem(const CDirTreeCtrl& tree, const std::wstring& path)
{
    std::wstring want = path;
    if (want.empty() || want.back() != L'\\')
        want += L'\\';
    HTREEITEM hParent = nullptr;
    for (;;) {
        HTREEITEM hMatch = nullptr;
        for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h)) {
            const std::wstring p = tree.GetItemPath(h);
            if (p.size() <= want.size() &&
                ::CompareStringOrdinal(p.c_str(), static_cast<int>(p.size()), want.c_str(),
                                       static_cast<int>(p.size()), TRUE) == CSTR_EQUAL) {
                hMatch = h;
                break;
            }
        }
        if (!hMatch)
            return nullptr;
        if (tree.GetItemPath(hMatch).size() == want.size())
            return hMatch;
        hParent = hMatch;
    }
}

} // namespace treetest
