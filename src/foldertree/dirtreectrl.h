// CDirTreeCtrl: the tree of drives and folders in the left pane, read from disk
// lazily as items are expanded and dropped again when they are collapsed.
// User-interface thread only.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/wnd.h"

// What an item stands for is its text: a drive item shows the root exactly as
// the system lists it ("C:\"), a folder item its last path component, and a
// placeholder child (empty text, image 0) only gives a not yet read folder its
// expand button. Items carry no data of their own.
class CDirTreeCtrl : public CWnd {
public:
    CDirTreeCtrl() = default;
    ~CDirTreeCtrl() override;

    // Creates the tree-view window (WC_TREEVIEWW) and binds this object to it.
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID);

    // Empties the tree, attaches the system small-icon list and inserts the
    // drives. FALSE, with m_strError set, when either cannot be had.
    BOOL DisplayTree();

    // The item's full path, always ending in a backslash; empty for null.
    std::wstring GetItemPath(HTREEITEM hItem) const;

    // Expands the tree down to the folder through the displayed names and
    // selects it, which notifies the parent exactly once. FALSE when the path
    // cannot be reached; the tree then stays expanded as far as it got and the
    // selection is what it was, without any notification.
    BOOL SelectPath(const std::wstring& strPath);

    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    std::wstring GetItemText(HTREEITEM hItem) const;
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL SelectItem(HTREEITEM hItem);

    std::wstring m_strError; // text of the last failure; never shown by the control

    BEGIN_MSG_MAP(CDirTreeCtrl)
        ON_NOTIFY_REFLECT_T(TVN_ITEMEXPANDEDW, NMTREEVIEWW, OnItemExpanded)
        ON_NOTIFY_REFLECT_T(TVN_SELCHANGINGW, NMTREEVIEWW, OnSelChangeWhileWalking)
        ON_NOTIFY_REFLECT_T(TVN_SELCHANGEDW, NMTREEVIEWW, OnSelChangeWhileWalking)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    LRESULT OnItemExpanded(NMTREEVIEWW& nm);
    // While SelectPath walks, re-reading an expanded folder can move the caret
    // (the tree selects a collapsed item's ancestor of the caret, or a
    // neighbour of a deleted one). Those moves are the walk's own business and
    // must not reach the parent, where every selection change starts a scan.
    LRESULT OnSelChangeWhileWalking(NMTREEVIEWW& nm);

    BOOL AttachSystemImageList();
    BOOL InsertDrives();
    HTREEITEM InsertFolderItem(HTREEITEM hParent, const std::wstring& strPath);
    HTREEITEM InsertPlaceholder(HTREEITEM hParent);
    static BOOL HasSubFolders(const std::wstring& strPath);
    void FillBranch(HTREEITEM hItem, const std::wstring& strPath);
    void RefreshBranch(HTREEITEM hItem);
    void DeleteChildren(HTREEITEM hItem);
    static std::wstring GetLastPathComponent(const std::wstring& strPath);
    HTREEITEM FindChildItem(HTREEITEM hParent, const std::wstring& strUpperText) const;
    // Follows the components from the drive item down, expanding each item
    // found (re-reading it first when bRefresh and it was expanded before).
    // Returns the last item, or null when a component is not shown.
    HTREEITEM ExpandAlong(const std::vector<std::wstring>& components, BOOL bRefresh);

    // WM_SETREDRAW off for the outermost of nested fills and walks.
    class CRedrawOff {
    public:
        explicit CRedrawOff(CDirTreeCtrl& tree);
        ~CRedrawOff();
        CRedrawOff(const CRedrawOff&) = delete;
        CRedrawOff& operator=(const CRedrawOff&) = delete;

    private:
        CDirTreeCtrl& m_tree;
    };

    // Keeps the tree's own selection moves from the parent while it lives.
    class CWalkGuard {
    public:
        explicit CWalkGuard(CDirTreeCtrl& tree);
        ~CWalkGuard();
        CWalkGuard(const CWalkGuard&) = delete;
        CWalkGuard& operator=(const CWalkGuard&) = delete;

    private:
        CDirTreeCtrl& m_tree;
    };

    HIMAGELIST m_imageList = nullptr; // the system small-icon list: borrowed, never destroyed
    int m_nRedrawOff = 0;
    int m_nWalking = 0; // SelectPath walks in progress
};
