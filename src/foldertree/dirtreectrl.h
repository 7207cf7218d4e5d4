// CDirTreeCtrl: the tree of drives and folders in the left pane, read from disk
// lazily as items are expanded and dropped again when they are collapsed.
// User-interface thread only.
//
// A folder may hold tens of thousands of sub-folders, and the shell answers an
// icon request slowly. So a branch costs one listing and one sort; each
// folder item asks for its icons and for its expand button (a probe for a
// first sub-folder) only when the tree draws it, through the tree's callback
// values, and keeps the answers. The drawing itself looks at no folder: a row
// shows a folder's general icons and a button meanwhile, and the lookups of
// the rows drawn run from a timer right after, a few at a time.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foldertree/foldericons.h"
#include "foldertree/folderlisting.h"
#include "foldertree/wayreading.h"
#include "framework/wnd.h"

// A sub-folder known without reading the disk: its name and its expand
// button (0 or 1; I_CHILDRENCALLBACK to probe the disk when it is drawn).
struct CKnownSubFolder {
    std::wstring strName;
    int cChildren = I_CHILDRENCALLBACK;
};

// Fills subFolders (in any order) with the sub-folders of a folder when they
// are known without reading it; false when the disk must be read.
using KnownBranchSource = std::function<bool(const std::wstring& folder, std::vector<CKnownSubFolder>& subFolders)>;

// What an item stands for is its text: a drive item shows the root exactly as
// the system lists it ("C:\"), a folder item its last path component. Items
// carry no data of their own. An item not read yet has no children; its
// expand button comes from its children value (the probe's answer, or 1 once
// it was read and collapsed again), and expanding it reads it.
class CDirTreeCtrl : public CWnd {
public:
    CDirTreeCtrl() = default;

    // Creates the tree-view window (WC_TREEVIEWW) and binds this object to it.
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID);

    // Empties the tree, attaches the system small-icon list and inserts the
    // drives. FALSE when either cannot be had.
    BOOL DisplayTree();

    // The item's full path, always ending in a backslash; empty for null.
    std::wstring GetItemPath(HTREEITEM hItem) const;

    // Expands the tree down to the folder through the displayed names and
    // selects it, which notifies the parent exactly once. FALSE when the path
    // cannot be reached; the tree then stays expanded as far as it got and the
    // selection is what it was, without any notification.
    //
    // A path on disk more than treeseams::WayReadDepth() levels deep (64) has
    // its folders read on a worker (CWayReading). When they are not all read
    // within treeseams::WayReadWait() (300 ms), SelectPath returns TRUE with nothing changed
    // yet, and the walk and its one notification follow when they are; the
    // window stays with the user meanwhile. Esc in the tree, another
    // SelectPath, a selection by the user or DisplayTree drop that walk.
    BOOL SelectPath(const std::wstring& strPath);
    // TRUE while a walk waits for its folders to be read.
    BOOL IsReadingWay() const { return m_pWayPending != nullptr; }

    // Reads again from disk the item's branch and every branch expanded
    // below it, as a walk reads the folders on its way: folders gone go,
    // new ones come, and those still there stay expanded as they were. The
    // selection stays where it is, unheard. Nothing for a scan item.
    void RefreshExpandedBranches(HTREEITEM hItem);

    // Expands the item and every folder below it, as the numpad's * does. A
    // slice of kExpandAllSlice items at a time runs from a timer while the
    // branch stays collapsed, out of sight, where the tree lays nothing out:
    // a branch of any size leaves the window alive. The branch shows when
    // all is read, or as far as it got when Esc or StopExpandAll ends it.
    void ExpandAll(HTREEITEM hItem);
    void StopExpandAll();
    BOOL IsExpandingAll() const { return m_hExpandAllRoot != nullptr; }
    static constexpr size_t kExpandAllSlice = 500;
    // Up to this many items in the tree a slice takes kExpandAllSlice
    // folders; past it, proportionally fewer.
    static constexpr size_t kExpandAllFullSliceItems = 10000;

    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    std::wstring GetItemText(HTREEITEM hItem) const;
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL SelectItem(HTREEITEM hItem);
    // Where a branch comes from when the disk need not be read (a kept scan
    // holds it); without a source every branch is read from disk.
    void SetKnownBranchSource(KnownBranchSource source) { m_fnKnownBranch = std::move(source); }
    // A scan that is not of this machine (read from a file): a root item
    // after the drives, showing caption, that stands for rootPath. Its
    // branches come from the known-branch source only, and nothing below it
    // is looked for on disk. Null when the item cannot be inserted.
    HTREEITEM AddScanRoot(const std::wstring& caption, const std::wstring& rootPath);
    // TRUE for an item below (or of) such a root.
    BOOL IsScanItem(HTREEITEM hItem) const;
    // TRUE while rows drawn wait for their own icons or expand button.
    BOOL HasDeferredLookups() const { return !m_mapLookupPending.empty(); }

    BEGIN_MSG_MAP(CDirTreeCtrl)
        ON_NOTIFY_REFLECT_T(TVN_GETDISPINFOW, NMTVDISPINFOW, OnGetDispInfo)
        ON_NOTIFY_REFLECT_T(TVN_ITEMEXPANDINGW, NMTREEVIEWW, OnItemExpanding)
        ON_NOTIFY_REFLECT_T(TVN_ITEMEXPANDEDW, NMTREEVIEWW, OnItemExpanded)
        ON_NOTIFY_REFLECT_T(TVN_SELCHANGINGW, NMTREEVIEWW, OnSelChangeWhileWalking)
        ON_NOTIFY_REFLECT_T(TVN_SELCHANGEDW, NMTREEVIEWW, OnSelChangeWhileWalking)
        ON_NOTIFY_REFLECT_T(TVN_DELETEITEMW, NMTREEVIEWW, OnDeleteItem)
        ON_WM_PAINT(OnPaint)
        ON_WM_PRINTCLIENT(OnPrintClient)
        ON_WM_TIMER(OnTimer)
        ON_WM_KEYDOWN(OnKeyDown)
        ON_WM_SETCURSOR(OnSetCursor)
        ON_MESSAGE(kWayReadMessage, OnWayRead)
        ON_WM_DESTROY(OnDestroy)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    // The icons and the expand button of an item about to be drawn.
    LRESULT OnGetDispInfo(NMTVDISPINFOW& nm);
    // An expansion reads the branch; a collapse drops it again.
    LRESULT OnItemExpanding(NMTREEVIEWW& nm);
    LRESULT OnItemExpanded(NMTREEVIEWW& nm);
    // While SelectPath walks, re-reading an expanded folder can move the caret
    // (the tree selects a collapsed item's ancestor of the caret, or a
    // neighbour of a deleted one). Those moves are the walk's own business and
    // must not reach the parent, where every selection change starts a scan.
    LRESULT OnSelChangeWhileWalking(NMTREEVIEWW& nm);
    LRESULT OnDeleteItem(NMTREEVIEWW& nm);
    // The tree's own drawing, marked so that the callbacks it makes defer lookups.
    void OnPaint();
    void OnPrintClient(HDC hDC, UINT nFlags);
    void OnTimer(UINT_PTR nIDEvent);
    // * expands all (in slices, see ExpandAll); Esc stops it.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The control deletes its items as it goes: the deep ones first.
    void OnDestroy();

    // --- Deep paths read on a worker (treewayread.cpp) ---
    // Past the tree control's own messages (WM_USER and up).
    static constexpr UINT kWayReadMessage = WM_APP + 0x54;
    // The worker reading strPath's way when it is deep and on disk, not held
    // by a kept scan; null otherwise.
    std::shared_ptr<CWayReading> StartWayReading(const std::wstring& strPath);
    // The walk and the selection of SelectPath, the branches on the way
    // taken from pAnswers where it read them.
    BOOL WalkAndSelect(const std::wstring& strPath, std::shared_ptr<const CWayReading> pAnswers);
    // The folders of the walk waiting for them have been read.
    LRESULT OnWayRead(WPARAM nGeneration, LPARAM);
    // Forgets the walk waiting for its folders, and stops their read.
    void DropWayReading();
    // The pointer says that work goes on while a walk waits.
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    std::shared_ptr<CWayReading> m_pWayPending; // the read a walk waits for
    std::wstring m_strWayPath;                  // the path of that walk
    WPARAM m_nWayGeneration = 0;                // of the last read started
    std::shared_ptr<const CWayReading> m_pWayAnswers; // the listings of the walk under way
    // The system's tree control deletes a branch recursing once a level, so
    // a branch tens of thousands deep overflows the stack. Deleting its deep
    // parts first, the deepest first, keeps each deletion within
    // kDeleteStep levels. hBranch null: the whole tree.
    void DeleteDeepPartsFirst(HTREEITEM hBranch);
    static constexpr int kDeleteStep = 1000;
    // One slice of an expand-all; TRUE when nothing is left.
    BOOL RunExpandAllSlice();
    // Shows the branch of an expand-all, done or stopped.
    void EndExpandAll();

    // The callback values (TVIF_CHILDREN, TVIF_IMAGE, TVIF_SELECTEDIMAGE) of
    // an item drawn before they were known: queued, to be looked up after the
    // drawing. Outside a drawing (TVM_GETITEM) they are looked up at once.
    void DeferLookup(HTREEITEM hItem, UINT nMask);
    // An item's values known by other means need no lookup any more.
    void ForgetLookup(HTREEITEM hItem, UINT nMask);
    // The folder's own values for the fields in item.mask.
    void LookUp(const std::wstring& strPath, TVITEMW& item);
    // Starts the timer of the queued lookups unless it runs, none are
    // queued, or a walk waits for its folders (it starts it when it ends).
    void ArmLookupTimer();
    // Runs queued lookups for a short while; TRUE when none are left.
    BOOL RunDeferredLookups();

    BOOL AttachSystemImageList();
    BOOL InsertDrives();
    // A drive item gets its icons at once and is left out when the shell has
    // none; a folder item (InsertItem with I_IMAGECALLBACK) asks for them when
    // it is drawn.
    HTREEITEM InsertDriveItem(const std::wstring& strRoot);
    HTREEITEM InsertItem(HTREEITEM hParent, const std::wstring& strText, int nImage, int nSelectedImage,
                         int cChildren);
    // Reads the folder's sub-folders into the item, which must have no
    // children, from the known-branch source or else from disk (always from
    // disk while m_nDiskOnly is set, except below a scan root). Without any,
    // the item loses its expand button. pReader: the reader of the walk the
    // item lies on, which opens a folder inside the one it read before; null
    // opens the folder by its full path.
    void FillBranch(HTREEITEM hItem, const std::wstring& strPath, CFolderWalkReader* pReader = nullptr);
    // Drops a collapsed item's children, keeps its button and makes the next
    // expansion, by the user or by TVM_EXPAND, read it afresh.
    void ForgetBranch(HTREEITEM hItem);
    void DeleteChildren(HTREEITEM hItem);
    void SetChildrenValue(HTREEITEM hItem, int cChildren);
    HTREEITEM FindChildItem(HTREEITEM hParent, const std::wstring& strUpperText) const;
    // Follows the components from the drive item down, reading each item
    // found (unless it is expanded and not bRefresh) and adding it to aWay,
    // each folder opened inside the one above it. Returns the last item, or
    // null when a component is not shown.
    HTREEITEM ReadAlong(const std::vector<std::wstring>& components, BOOL bRefresh, std::vector<HTREEITEM>& aWay);
    // The same from a scan's root item, through the exact names below it
    // (the case of a name counts there, as it does where the scan was made).
    HTREEITEM ReadAlongScan(HTREEITEM hRoot, const std::vector<std::wstring>& names, BOOL bRefresh,
                            std::vector<HTREEITEM>& aWay);
    // Expands the tree down to path (a drive path or one below a scan root).
    HTREEITEM WalkTo(const std::wstring& strPath, BOOL bRefresh);
    // Expands the items a walk read, the deepest first: each expands while
    // its parent is still collapsed, out of sight, where the tree lays
    // nothing out; only the top one brings the whole way into view, in one
    // layout.
    void OpenTheWay(const std::vector<HTREEITEM>& aWay);
    // Reads one item of a walk again, leaving it collapsed, or keeps it when
    // it is expanded and not bRefresh; FALSE when kept. strFolder is its
    // path. bFresh: the item was inserted by this walk (collapsed, without
    // children), which saves asking the tree about it. pReader as FillBranch's.
    BOOL ReadOnTheWay(HTREEITEM hItem, const std::wstring& strFolder, BOOL bRefresh, BOOL bFresh,
                      CFolderWalkReader* pReader = nullptr);
    // The scan root that path lies below, and the names below it; null for a
    // drive path.
    HTREEITEM ScanRootFor(const std::wstring& strPath, std::vector<std::wstring>& names) const;
    // The root item an item hangs from.
    HTREEITEM TopItemOf(HTREEITEM hItem) const;
    // The child of a walk's item showing strUpperText. A branch a kept scan
    // gave is read again from disk when the name is not in it: a folder made
    // since the scan is only there. strParent is hParent's path.
    HTREEITEM FindChildOnTheWay(HTREEITEM hParent, const std::wstring& strParent, const std::wstring& strUpperText,
                                CFolderWalkReader* pReader = nullptr);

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

    // What the tree knows of an item, kept on this side: every message about
    // an item makes the control search all its items for the handle, so a
    // path built through messages costs the depth times the tree's size.
    struct CItemNode {
        HTREEITEM hParent = nullptr; // null for a top item
        HTREEITEM hTop = nullptr;    // the drive or scan root it hangs from
        std::wstring strText;
        int nDepth = 0; // 0 for a top item
    };
    std::unordered_map<HTREEITEM, CItemNode> m_mapItems;
    int m_nDeepest = 0; // the deepest item inserted since the tree was last shown whole

    KnownBranchSource m_fnKnownBranch;
    std::unordered_map<HTREEITEM, std::wstring> m_mapScanRoots; // root item -> its path, with a final backslash
    std::unordered_set<HTREEITEM> m_setKnownBranches; // items whose children the known-branch source gave
    int m_nDiskOnly = 0; // branches filled now come from disk, whatever the source knows
    HIMAGELIST m_imageList = nullptr; // the system small-icon list: borrowed, never destroyed
    CFolderIcons m_icons;
    int m_nRedrawOff = 0;
    int m_nWalking = 0; // SelectPath walks in progress
    int m_nOpening = 0; // OpenTheWay in progress: its items are read already
    int m_nKeepOnCollapse = 0; // a collapse hides the branch without dropping it
    // An item an expand-all has still to read and expand, with its path.
    struct CPendingExpand {
        HTREEITEM hItem;
        std::wstring strPath;
    };
    std::vector<CPendingExpand> m_aExpandAll; // the next one last
    HTREEITEM m_hExpandAllRoot = nullptr;     // the item an expand-all started at
    int m_nDrawing = 0; // the tree's WM_PAINT or WM_PRINTCLIENT in progress
    std::vector<HTREEITEM> m_arrLookupQueue;               // drawn items waiting for their values, in order
    std::unordered_map<HTREEITEM, UINT> m_mapLookupPending; // the same items, with the values they wait for
    BOOL m_bLookupTimer = FALSE;
};
