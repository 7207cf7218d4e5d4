// A parent window for the folder tree in tests: reflects the tree's own
// notifications back to it (as a real view does) and records its selection
// changes.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foldertree/dirtreectrl.h"
#include "foldertree/treeseams.h"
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

// Whether the tree gives the item an expand button: its children value, asked
// the way drawing asks for it.
inline bool HasButton(const CDirTreeCtrl& tree, HTREEITEM hItem)
{
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_CHILDREN;
    item.hItem = hItem;
    if (!TreeView_GetItem(tree.m_hWnd, &item))
        return false;
    return item.cChildren > 0;
}

// Records what the tree asks of the disk and the shell while it lives.
// Where SelectPath reads a deep path's folders, while it lives: from how
// many levels on it goes to a worker, and how long it waits there.
class CWayReadSeams {
public:
    CWayReadSeams(size_t nDepth, DWORD nWaitMs)
        : m_nDepth(treeseams::WayReadDepth()), m_nWait(treeseams::WayReadWait())
    {
        treeseams::WayReadDepth() = nDepth;
        treeseams::WayReadWait() = nWaitMs;
    }
    ~CWayReadSeams()
    {
        treeseams::WayReadDepth() = m_nDepth;
        treeseams::WayReadWait() = m_nWait;
    }
    CWayReadSeams(const CWayReadSeams&) = delete;
    CWayReadSeams& operator=(const CWayReadSeams&) = delete;

private:
    size_t m_nDepth;
    DWORD m_nWait;
};

class CQueryLog {
public:
    using TreeQuery = treeseams::TreeQuery;
    CQueryLog() = default;
    CQueryLog(const CQueryLog&) = delete;
    CQueryLog& operator=(const CQueryLog&) = delete;

    // Queries of one kind; with a path, only those of that folder (with or
    // without its final backslash, any case).
    size_t Count(TreeQuery query, const std::wstring& path = std::wstring()) const
    {
        size_t n = 0;
        for (const auto& entry : m_log)
            n += entry.first == query && (path.empty() || SamePath(entry.second, path));
        return n;
    }
    // The most times one folder was asked the query.
    size_t MostForOnePath(TreeQuery query) const
    {
        size_t most = 0;
        for (const auto& entry : m_log)
            if (entry.first == query)
                most = std::max(most, Count(query, entry.second));
        return most;
    }
    void Clear() { m_log.clear(); }

    std::vector<std::pair<TreeQuery, std::wstring>> m_log;

private:
    static bool SamePath(std::wstring a, std::wstring b)
    {
        if (a.empty() || a.back() != L'\\')
            a += L'\\';
        if (b.empty() || b.back() != L'\\')
            b += L'\\';
        return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                      static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
    }
    const CHook<treeseams::QueryObserverFn>::CGuard m_observer =
        treeseams::QueryObserverHook().Install(
            [this](TreeQuery query, const std::wstring& path) { m_log.push_back({query, path}); });
};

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
