#include "foldertree/dirtreectrl.h"

#include <shellapi.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "base/longpath.h"
#include "foldertree/folderlisting.h"
#include "foldertree/pathsort.h"
#include "foldertree/treepath.h"
#include "foldertree/treeseams.h"
#include "framework/handles.h"

namespace {

constexpr size_t kTextBufferSize = MAX_PATH + 1;

// The timer that runs the lookups deferred by a drawing; an id of our own, since
// the tree control keeps timers of its own in the same window.
constexpr UINT_PTR kLookupTimerId = 0x5450;
// The timer that runs the slices of an expand-all.
constexpr UINT_PTR kExpandAllTimerId = 0x5451;
// How long one turn of deferred lookups may hold the interface thread.
constexpr ULONGLONG kLookupSliceMs = 30;
// The callback values a folder item has.
constexpr UINT kLookupMask = TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;

// Counts a state (a drawing in progress, branches read from disk only) for
// as long as it lives.
class CCountedWhile {
public:
    explicit CCountedWhile(int& nCount) : m_nCount(nCount) { ++m_nCount; }
    ~CCountedWhile() { --m_nCount; }
    CCountedWhile(const CCountedWhile&) = delete;
    CCountedWhile& operator=(const CCountedWhile&) = delete;

private:
    int& m_nCount;
};

} // namespace

CDirTreeCtrl::CRedrawOff::CRedrawOff(CDirTreeCtrl& tree) : m_tree(tree)
{
    if (m_tree.m_nRedrawOff++ == 0)
        m_tree.SendMessage(WM_SETREDRAW, FALSE);
}

CDirTreeCtrl::CRedrawOff::~CRedrawOff()
{
    if (--m_tree.m_nRedrawOff == 0)
        m_tree.SendMessage(WM_SETREDRAW, TRUE);
}

CDirTreeCtrl::CWalkGuard::CWalkGuard(CDirTreeCtrl& tree) : m_tree(tree)
{
    ++m_tree.m_nWalking;
}

CDirTreeCtrl::CWalkGuard::~CWalkGuard()
{
    --m_tree.m_nWalking;
}

BOOL CDirTreeCtrl::Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID)
{
    return CreateEx(0, WC_TREEVIEWW, L"", dwStyle, rect, hParent, nID);
}

// --- Thin wrappers of the tree-view messages ------------------------------------------

HTREEITEM CDirTreeCtrl::GetSelectedItem() const
{
    return TreeView_GetSelection(m_hWnd);
}

HTREEITEM CDirTreeCtrl::GetRootItem() const
{
    return TreeView_GetRoot(m_hWnd);
}

HTREEITEM CDirTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    if (!hItem || hItem == TVI_ROOT)
        return TreeView_GetRoot(m_hWnd);
    return TreeView_GetChild(m_hWnd, hItem);
}

HTREEITEM CDirTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    return TreeView_GetNextSibling(m_hWnd, hItem);
}

std::wstring CDirTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    wchar_t szText[kTextBufferSize] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = szText;
    item.cchTextMax = static_cast<int>(kTextBufferSize);
    if (!hItem || !TreeView_GetItem(m_hWnd, &item))
        return std::wstring();
    return item.pszText ? std::wstring(item.pszText) : std::wstring();
}

UINT CDirTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    return TreeView_GetItemState(m_hWnd, hItem, nStateMask);
}

BOOL CDirTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    return TreeView_Expand(m_hWnd, hItem, nCode);
}

BOOL CDirTreeCtrl::SelectItem(HTREEITEM hItem)
{
    return TreeView_SelectItem(m_hWnd, hItem);
}

// --- Filling ----------------------------------------------------------------------------

BOOL CDirTreeCtrl::DisplayTree()
{
    StopExpandAll();
    DropWayReading();
    DeleteDeepPartsFirst(nullptr);
    TreeView_DeleteItem(m_hWnd, TVI_ROOT);
    m_mapScanRoots.clear();
    m_mapItems.clear();
    m_nDeepest = 0;
    if (!AttachSystemImageList())
        return FALSE;
    return InsertDrives();
}

BOOL CDirTreeCtrl::AttachSystemImageList()
{
    // A list the tree already uses is the system's own: let go of it, never destroy it.
    if (TreeView_GetImageList(m_hWnd, TVSIL_NORMAL))
        m_imageList = nullptr;
    SHFILEINFOW sfi{};
    const auto hList = reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(
        L"C:\\", 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (!hList)
        return FALSE;
    m_imageList = hList;
    m_icons.Reset();
    TreeView_SetImageList(m_hWnd, m_imageList, TVSIL_NORMAL);
    return TRUE;
}

BOOL CDirTreeCtrl::InsertDrives()
{
    wchar_t szDrives[128] = {};
    const DWORD nLength = ::GetLogicalDriveStringsW(128, szDrives);
    if (nLength == 0)
        return FALSE;
    // A list longer than the buffer reports its needed size; take what fits whole.
    const wchar_t* const pEnd = szDrives + (nLength < 128 ? nLength : 127);
    for (const wchar_t* pDrive = szDrives; pDrive < pEnd && *pDrive; pDrive += wcslen(pDrive) + 1) {
        InsertDriveItem(std::wstring(pDrive));
    }
    return TRUE;
}

HTREEITEM CDirTreeCtrl::InsertDriveItem(const std::wstring& strRoot)
{
    const std::wstring strFull = WithBackslash(strRoot);
    int nImage = 0, nSelectedImage = 0;
    if (!m_icons.GetIndex(strFull, false, nImage) || !m_icons.GetIndex(strFull, true, nSelectedImage))
        return nullptr;
    return InsertItem(TVI_ROOT, strFull, nImage, nSelectedImage, I_CHILDRENCALLBACK);
}

HTREEITEM CDirTreeCtrl::AddScanRoot(const std::wstring& caption, const std::wstring& rootPath)
{
    int nImage = 0, nSelectedImage = 0;
    if (!m_icons.GetGenericIndex(false, nImage))
        nImage = 0;
    if (!m_icons.GetGenericIndex(true, nSelectedImage))
        nSelectedImage = 0;
    const std::wstring strPath = WithBackslash(rootPath);
    std::vector<CKnownSubFolder> aSubFolders;
    const bool bChildren = m_fnKnownBranch && m_fnKnownBranch(strPath, aSubFolders) && !aSubFolders.empty();
    HTREEITEM hItem = InsertItem(TVI_ROOT, caption, nImage, nSelectedImage, bChildren ? 1 : 0);
    if (hItem)
        m_mapScanRoots[hItem] = strPath;
    return hItem;
}

HTREEITEM CDirTreeCtrl::TopItemOf(HTREEITEM hItem) const
{
    const auto it = m_mapItems.find(hItem);
    return it != m_mapItems.end() ? it->second.hTop : hItem;
}

BOOL CDirTreeCtrl::IsScanItem(HTREEITEM hItem) const
{
    return hItem && !m_mapScanRoots.empty() && m_mapScanRoots.count(TopItemOf(hItem)) != 0;
}

HTREEITEM CDirTreeCtrl::InsertItem(HTREEITEM hParent, const std::wstring& strText, int nImage,
                                   int nSelectedImage, int cChildren)
{
    TVINSERTSTRUCTW tvis{};
    tvis.hParent = hParent;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    tvis.item.pszText = const_cast<LPWSTR>(strText.c_str());
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.cChildren = cChildren;
    HTREEITEM hItem = TreeView_InsertItem(m_hWnd, &tvis);
    if (hItem) {
        CItemNode& node = m_mapItems[hItem];
        node.hParent = hParent == TVI_ROOT ? nullptr : hParent;
        const auto it = node.hParent ? m_mapItems.find(node.hParent) : m_mapItems.end();
        node.hTop = it != m_mapItems.end() ? it->second.hTop : hItem;
        node.nDepth = it != m_mapItems.end() ? it->second.nDepth + 1 : 0;
        m_nDeepest = std::max(m_nDeepest, node.nDepth);
        node.strText = strText;
    }
    return hItem;
}

void CDirTreeCtrl::SetChildrenValue(HTREEITEM hItem, int cChildren)
{
    ForgetLookup(hItem, TVIF_CHILDREN);
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_CHILDREN;
    item.hItem = hItem;
    item.cChildren = cChildren;
    TreeView_SetItem(m_hWnd, &item);
}

void CDirTreeCtrl::FillBranch(HTREEITEM hItem, const std::wstring& strPath, CFolderWalkReader* pReader)
{
    // A walk passes paths that end in a backslash: no copy of a long path per level.
    std::wstring strCopy;
    const std::wstring& strFolder =
        !strPath.empty() && strPath.back() == L'\\' ? strPath : (strCopy = WithBackslash(strPath));
    std::vector<CKnownSubFolder> aSubFolders;
    // Nothing of a scan read from a file is on this machine's disks.
    const bool bScan = IsScanItem(hItem) != FALSE;
    const bool bKnown = m_fnKnownBranch && (bScan || m_nDiskOnly == 0) && m_fnKnownBranch(strFolder, aSubFolders);
    if (bKnown)
        m_setKnownBranches.insert(hItem);
    else
        m_setKnownBranches.erase(hItem);
    if (bKnown) {
        // Stable, like the listing's sort: names that differ only in case
        // keep the order the disk gave them in.
        std::stable_sort(aSubFolders.begin(), aSubFolders.end(),
                         [](const CKnownSubFolder& a, const CKnownSubFolder& b) {
                             return CompareFolderPaths(a.strName, b.strName) < 0;
                         });
    } else if (bScan) {
        aSubFolders.clear();
    } else {
        CWaitCursor waitCursor;
        aSubFolders.clear();
        std::vector<std::wstring> names;
        if (!m_pWayAnswers || !m_pWayAnswers->Take(strFolder, names))
            names = pReader ? pReader->ReadSubFolderNames(strFolder) : ReadSubFolderNames(strFolder);
        for (std::wstring& strName : names)
            aSubFolders.push_back({std::move(strName), I_CHILDRENCALLBACK});
    }

    CRedrawOff redrawOff(*this);
    // The item is still collapsed here, so each insertion is cheap: the tree
    // lays the rows out once, when it expands the item afterwards.
    bool bAny = false;
    for (const CKnownSubFolder& sub : aSubFolders)
        bAny = InsertItem(hItem, sub.strName, I_IMAGECALLBACK, I_IMAGECALLBACK,
                          sub.cChildren == I_CHILDRENCALLBACK && bScan ? 0 : sub.cChildren) != nullptr ||
               bAny;
    SetChildrenValue(hItem, bAny ? 1 : 0);
}

void CDirTreeCtrl::DeleteDeepPartsFirst(HTREEITEM hBranch)
{
    if (m_nDeepest < kDeleteStep)
        return;
    const auto itBranch = hBranch ? m_mapItems.find(hBranch) : m_mapItems.end();
    if (hBranch && itBranch == m_mapItems.end())
        return;
    const int nFrom = hBranch ? itBranch->second.nDepth : -1;
    const auto isBelowBranch = [&](HTREEITEM hItem) {
        if (!hBranch)
            return true;
        for (auto it = m_mapItems.find(hItem); it != m_mapItems.end() && it->second.nDepth > nFrom;
             it = m_mapItems.find(it->second.hParent))
            if (it->second.hParent == hBranch)
                return true;
        return false;
    };
    std::vector<std::pair<int, HTREEITEM>> aCuts;
    for (const auto& [hItem, node] : m_mapItems)
        if (node.nDepth - nFrom >= kDeleteStep && node.nDepth % kDeleteStep == 0 && isBelowBranch(hItem))
            aCuts.emplace_back(node.nDepth, hItem);
    std::sort(aCuts.begin(), aCuts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& cut : aCuts)
        TreeView_DeleteItem(m_hWnd, cut.second);
}

void CDirTreeCtrl::OnDestroy()
{
    DropWayReading();
    m_aExpandAll.clear();
    DeleteDeepPartsFirst(nullptr);
    SetMsgHandled(FALSE);
}

void CDirTreeCtrl::DeleteChildren(HTREEITEM hItem)
{
    DeleteDeepPartsFirst(hItem);
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetChildItem(hItem)) {
        if (!TreeView_DeleteItem(m_hWnd, hChild))
            break;
    }
}

void CDirTreeCtrl::ForgetBranch(HTREEITEM hItem)
{
    {
        CRedrawOff redrawOff(*this);
        DeleteChildren(hItem);
    }
    SetChildrenValue(hItem, 1);
    // An item expanded once is not reported again when expanded by TVM_EXPAND,
    // and would show no children at all.
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_STATE;
    item.hItem = hItem;
    item.stateMask = TVIS_EXPANDEDONCE;
    TreeView_SetItem(m_hWnd, &item);
}

LRESULT CDirTreeCtrl::OnGetDispInfo(NMTVDISPINFOW& nm)
{
    TVITEMW& item = nm.item;
    const UINT nAsked = item.mask & kLookupMask;
    if (!nAsked)
        return 0;
    if (IsScanItem(item.hItem)) {
        // No folder to look at: the general icons, and the buttons the scan gave.
        if (nAsked & TVIF_CHILDREN)
            item.cChildren = 0;
        for (const bool bOpen : {false, true}) {
            int nIndex = 0;
            if ((nAsked & (bOpen ? TVIF_SELECTEDIMAGE : TVIF_IMAGE)) && m_icons.GetGenericIndex(bOpen, nIndex))
                (bOpen ? item.iSelectedImage : item.iImage) = nIndex;
        }
        item.mask |= TVIF_DI_SETITEM;
        return 0;
    }
    if (m_nDrawing > 0) {
        // Looking at the folder now would hold up the drawing of every row.
        DeferLookup(item.hItem, nAsked);
        if (nAsked & TVIF_CHILDREN)
            item.cChildren = 1;
        for (const bool bOpen : {false, true}) {
            if (!(nAsked & (bOpen ? TVIF_SELECTEDIMAGE : TVIF_IMAGE)))
                continue;
            int nIndex = 0;
            if (!m_icons.GetGenericIndex(bOpen, nIndex))
                nIndex = 0; // the first image rather than none
            (bOpen ? item.iSelectedImage : item.iImage) = nIndex;
        }
        return 0; // not kept: asked again until the lookup has answered
    }
    ForgetLookup(item.hItem, nAsked);
    LookUp(GetItemPath(item.hItem), item);
    // Kept by the tree: each value is asked for once per item.
    item.mask |= TVIF_DI_SETITEM;
    return 0;
}

void CDirTreeCtrl::LookUp(const std::wstring& strPath, TVITEMW& item)
{
    if (item.mask & TVIF_CHILDREN)
        item.cChildren = HasSubFolders(strPath) ? 1 : 0;
    // Both images of a folder follow from one look at it.
    const bool bPlain = (item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) && CFolderIcons::IsPlainFolder(strPath);
    for (const bool bOpen : {false, true}) {
        if (!(item.mask & (bOpen ? TVIF_SELECTEDIMAGE : TVIF_IMAGE)))
            continue;
        int nIndex = 0;
        if (!m_icons.GetIndex(strPath, bOpen, bPlain, nIndex)) {
            // Drawn already: it shows the first image rather than vanishing.
            nIndex = 0;
        }
        (bOpen ? item.iSelectedImage : item.iImage) = nIndex;
    }
}

void CDirTreeCtrl::DeferLookup(HTREEITEM hItem, UINT nMask)
{
    UINT& nPending = m_mapLookupPending[hItem];
    if (nPending == 0)
        m_arrLookupQueue.push_back(hItem);
    nPending |= nMask;
    ArmLookupTimer();
}

void CDirTreeCtrl::ArmLookupTimer()
{
    if (!m_bLookupTimer && !m_arrLookupQueue.empty() && !m_pWayPending)
        m_bLookupTimer = ::SetTimer(m_hWnd, kLookupTimerId, 0, nullptr) != 0;
}

void CDirTreeCtrl::ForgetLookup(HTREEITEM hItem, UINT nMask)
{
    const auto it = m_mapLookupPending.find(hItem);
    if (it != m_mapLookupPending.end() && (it->second &= ~nMask) == 0)
        m_mapLookupPending.erase(it);
}

BOOL CDirTreeCtrl::RunDeferredLookups()
{
    const ULONGLONG tStart = ::GetTickCount64();
    size_t nDone = 0;
    while (nDone < m_arrLookupQueue.size()) {
        HTREEITEM hItem = m_arrLookupQueue[nDone++];
        // Gone, read or answered since it was drawn: nothing to ask.
        const auto it = m_mapLookupPending.find(hItem);
        if (it == m_mapLookupPending.end())
            continue;
        TVITEMW item{};
        item.mask = TVIF_HANDLE | it->second;
        item.hItem = hItem;
        m_mapLookupPending.erase(it);
        LookUp(GetItemPath(hItem), item);
        TreeView_SetItem(m_hWnd, &item);
        if (::GetTickCount64() - tStart >= kLookupSliceMs)
            break;
    }
    m_arrLookupQueue.erase(m_arrLookupQueue.begin(), m_arrLookupQueue.begin() + static_cast<std::ptrdiff_t>(nDone));
    return m_arrLookupQueue.empty();
}

void CDirTreeCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kExpandAllTimerId) {
        if (RunExpandAllSlice())
            EndExpandAll();
        return;
    }
    if (nIDEvent != kLookupTimerId) {
        SetMsgHandled(FALSE);
        return;
    }
    // The folders of a deep walk are being read: lookups of deep folders
    // would wait behind them (under Wine, behind every open of the worker).
    if (m_pWayPending || RunDeferredLookups()) {
        ::KillTimer(m_hWnd, kLookupTimerId);
        m_bLookupTimer = FALSE;
    }
}

void CDirTreeCtrl::OnPaint()
{
    CCountedWhile drawing(m_nDrawing);
    DefWindowProc(WM_PAINT, 0, 0);
}

void CDirTreeCtrl::OnPrintClient(HDC hDC, UINT nFlags)
{
    CCountedWhile drawing(m_nDrawing);
    DefWindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), nFlags);
}

LRESULT CDirTreeCtrl::OnDeleteItem(NMTREEVIEWW& nm)
{
    // A deleted item's handle may come back for a new item: its lookup must not.
    m_mapLookupPending.erase(nm.itemOld.hItem);
    m_mapScanRoots.erase(nm.itemOld.hItem);
    m_setKnownBranches.erase(nm.itemOld.hItem);
    m_mapItems.erase(nm.itemOld.hItem);
    return 0;
}

LRESULT CDirTreeCtrl::OnItemExpanding(NMTREEVIEWW& nm)
{
    HTREEITEM hItem = nm.itemNew.hItem;
    // An item that shows its children already keeps them: no second read.
    if (!hItem || (nm.action & TVE_TOGGLE) != TVE_EXPAND || m_nOpening > 0 ||
        (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED))
        return 0;
    DeleteChildren(hItem);
    FillBranch(hItem, GetItemPath(hItem));
    return 0; // an item left without children simply does not expand
}

LRESULT CDirTreeCtrl::OnItemExpanded(NMTREEVIEWW& nm)
{
    HTREEITEM hItem = nm.itemNew.hItem;
    // The item's state now, not the action asked for: a toggle may end either way.
    if (hItem && m_nOpening == 0 && m_nKeepOnCollapse == 0 && !(GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED))
        ForgetBranch(hItem);
    return 0;
}

// --- Expand-all -----------------------------------------------------------------------

void CDirTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_MULTIPLY) {
        ExpandAll(GetSelectedItem());
        return;
    }
    if (nChar == VK_ESCAPE && (IsExpandingAll() || IsReadingWay())) {
        StopExpandAll();
        DropWayReading();
        return;
    }
    (void)nRepCnt;
    (void)nFlags;
    SetMsgHandled(FALSE);
}

void CDirTreeCtrl::ExpandAll(HTREEITEM hItem)
{
    StopExpandAll();
    if (!hItem || !m_mapItems.count(hItem))
        return;
    m_hExpandAllRoot = hItem;
    m_aExpandAll.push_back({hItem, GetItemPath(hItem)});
    if (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) {
        // Out of sight while it grows: each item expanded in view would lay
        // out every row below it again.
        CCountedWhile keep(m_nKeepOnCollapse);
        Expand(hItem, TVE_COLLAPSE);
    }
    if (RunExpandAllSlice())
        EndExpandAll();
    else
        ::SetTimer(m_hWnd, kExpandAllTimerId, 0, nullptr);
}

void CDirTreeCtrl::StopExpandAll()
{
    if (!IsExpandingAll())
        return;
    m_aExpandAll.clear();
    EndExpandAll();
}

BOOL CDirTreeCtrl::RunExpandAllSlice()
{
    CRedrawOff redrawOff(*this);
    // Under Wine every message about an item searches all the items for its
    // handle: past kExpandAllFullSliceItems items a slice takes fewer
    // folders, so that it holds the thread about as long.
    const size_t nItems = std::max(m_mapItems.size(), kExpandAllFullSliceItems);
    const size_t nSlice = std::max<size_t>(kExpandAllSlice * kExpandAllFullSliceItems / nItems, 20);
    std::vector<HTREEITEM> aChildren;
    // A folder is read right after its parent: a chain opens each folder
    // inside the one above. No handle outlives the slice.
    CFolderWalkReader reader;
    for (size_t nDone = 0; !m_aExpandAll.empty() && nDone < nSlice;) {
        CPendingExpand next = std::move(m_aExpandAll.back());
        m_aExpandAll.pop_back();
        if (!m_mapItems.count(next.hItem))
            continue; // gone meanwhile
        ++nDone;
        // An item expanded before keeps its children; any other is read now.
        if (!GetChildItem(next.hItem))
            FillBranch(next.hItem, next.strPath, &reader);
        if (next.hItem != m_hExpandAllRoot && !(GetItemState(next.hItem, TVIS_EXPANDED) & TVIS_EXPANDED)) {
            CCountedWhile opening(m_nOpening);
            Expand(next.hItem, TVE_EXPAND);
        }
        aChildren.clear();
        for (HTREEITEM h = GetChildItem(next.hItem); h; h = GetNextSiblingItem(h))
            aChildren.push_back(h);
        // The first child on top; the last one takes over the parent's path
        // (a chain of single folders copies no path).
        for (size_t i = aChildren.size(); i-- > 0;) {
            const auto it = m_mapItems.find(aChildren[i]);
            const std::wstring& strText = it != m_mapItems.end() ? it->second.strText : std::wstring();
            std::wstring strPath;
            if (i == 0)
                strPath = std::move(next.strPath);
            else
                strPath = next.strPath;
            strPath += strText;
            strPath += L'\\';
            m_aExpandAll.push_back({aChildren[i], std::move(strPath)});
        }
    }
    return m_aExpandAll.empty();
}

void CDirTreeCtrl::EndExpandAll()
{
    ::KillTimer(m_hWnd, kExpandAllTimerId);
    HTREEITEM hRoot = std::exchange(m_hExpandAllRoot, nullptr);
    m_aExpandAll.clear();
    // The whole branch comes into view in one layout.
    if (hRoot && m_mapItems.count(hRoot) && GetChildItem(hRoot)) {
        CCountedWhile opening(m_nOpening);
        Expand(hRoot, TVE_EXPAND);
    }
}

// --- Paths ------------------------------------------------------------------------------

std::wstring CDirTreeCtrl::GetItemPath(HTREEITEM hItem) const
{
    std::vector<const std::wstring*> aTexts;
    HTREEITEM hTop = nullptr;
    for (HTREEITEM h = hItem; h;) {
        const auto it = m_mapItems.find(h);
        if (it == m_mapItems.end())
            return std::wstring(); // not an item of this tree
        aTexts.push_back(&it->second.strText);
        hTop = h;
        h = it->second.hParent;
    }
    // A scan root's text is its caption; the path it stands for is kept aside.
    const auto it = hTop ? m_mapScanRoots.find(hTop) : m_mapScanRoots.end();
    if (it != m_mapScanRoots.end())
        aTexts.back() = &it->second;
    size_t nLength = 0;
    for (const std::wstring* pText : aTexts)
        nLength += pText->size() + 1;
    std::wstring strPath;
    strPath.reserve(nLength);
    for (auto itText = aTexts.rbegin(); itText != aTexts.rend(); ++itText) {
        strPath += **itText;
        if (strPath.empty() || strPath.back() != L'\\')
            strPath += L'\\';
    }
    return strPath;
}

HTREEITEM CDirTreeCtrl::FindChildItem(HTREEITEM hParent, const std::wstring& strUpperText) const
{
    for (HTREEITEM hChild = GetChildItem(hParent); hChild; hChild = GetNextSiblingItem(hChild)) {
        const auto it = m_mapItems.find(hChild);
        if (ToUpperText(it != m_mapItems.end() ? it->second.strText : GetItemText(hChild)) == strUpperText)
            return hChild;
    }
    return nullptr;
}

HTREEITEM CDirTreeCtrl::ReadAlong(const std::vector<std::wstring>& components, BOOL bRefresh,
                                  std::vector<HTREEITEM>& aWay)
{
    HTREEITEM hParent = TVI_ROOT;
    HTREEITEM hItem = nullptr;
    std::wstring strFolder;
    BOOL bFresh = FALSE; // the drives stay, and may be expanded
    CFolderWalkReader reader;
    for (const std::wstring& strComponent : components) {
        hItem = FindChildOnTheWay(hParent, strFolder, strComponent, &reader);
        if (!hItem)
            return nullptr;
        // The item's own text: the component is upper case.
        const auto it = m_mapItems.find(hItem);
        strFolder += it != m_mapItems.end() ? it->second.strText : GetItemText(hItem);
        if (strFolder.back() != L'\\')
            strFolder += L'\\';
        bFresh = ReadOnTheWay(hItem, strFolder, bRefresh, bFresh, &reader);
        if (bFresh)
            aWay.push_back(hItem);
        hParent = hItem;
    }
    return hItem;
}

BOOL CDirTreeCtrl::ReadOnTheWay(HTREEITEM hItem, const std::wstring& strFolder, BOOL bRefresh, BOOL bFresh,
                                CFolderWalkReader* pReader)
{
    if (bFresh) {
        FillBranch(hItem, strFolder, pReader);
        return TRUE;
    }
    if (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) {
        if (!bRefresh)
            return FALSE;
        // Collapsed first, the children go without the tree laying out the
        // rows below them again for every one.
        Expand(hItem, TVE_COLLAPSE);
    }
    // Also a folder that had no sub-folders when it was read, or when it
    // was probed, is read again: the path may run through a new one.
    ForgetBranch(hItem);
    FillBranch(hItem, strFolder, pReader);
    return TRUE;
}

void CDirTreeCtrl::OpenTheWay(const std::vector<HTREEITEM>& aWay)
{
    CCountedWhile opening(m_nOpening);
    for (auto it = aWay.rbegin(); it != aWay.rend(); ++it)
        Expand(*it, TVE_EXPAND);
}

HTREEITEM CDirTreeCtrl::FindChildOnTheWay(HTREEITEM hParent, const std::wstring& strParent,
                                          const std::wstring& strUpperText, CFolderWalkReader* pReader)
{
    HTREEITEM hItem = FindChildItem(hParent, strUpperText);
    // Below a scan root there is no disk to ask: what the scan does not hold is not there.
    if (hItem || hParent == TVI_ROOT || !m_setKnownBranches.count(hParent) || IsScanItem(hParent))
        return hItem;
    {
        CCountedWhile diskOnly(m_nDiskOnly);
        ReadOnTheWay(hParent, strParent, TRUE, FALSE, pReader);
    }
    return FindChildItem(hParent, strUpperText);
}

HTREEITEM CDirTreeCtrl::ScanRootFor(const std::wstring& strPath, std::vector<std::wstring>& names) const
{
    const std::wstring strFull = WithBackslash(strPath);
    for (const auto& [hRoot, root] : m_mapScanRoots) {
        if (strFull.compare(0, root.size(), root) != 0)
            continue;
        names.clear();
        for (size_t start = root.size(); start < strFull.size();) {
            const size_t end = strFull.find(L'\\', start);
            if (end > start)
                names.push_back(strFull.substr(start, end - start));
            start = end + 1;
        }
        return hRoot;
    }
    return nullptr;
}

HTREEITEM CDirTreeCtrl::ReadAlongScan(HTREEITEM hRoot, const std::vector<std::wstring>& names, BOOL bRefresh,
                                      std::vector<HTREEITEM>& aWay)
{
    std::wstring strFolder = m_mapScanRoots[hRoot];
    BOOL bFresh = ReadOnTheWay(hRoot, strFolder, bRefresh, FALSE);
    if (bFresh)
        aWay.push_back(hRoot);
    HTREEITEM hItem = hRoot;
    for (const std::wstring& strName : names) {
        HTREEITEM hChild = GetChildItem(hItem);
        const auto textOf = [this](HTREEITEM h) {
            const auto it = m_mapItems.find(h);
            return it != m_mapItems.end() ? it->second.strText : GetItemText(h);
        };
        while (hChild && textOf(hChild) != strName)
            hChild = GetNextSiblingItem(hChild);
        if (!hChild)
            hChild = FindChildItem(hItem, ToUpperText(strName));
        if (!hChild)
            return nullptr;
        strFolder += textOf(hChild);
        strFolder += L'\\';
        bFresh = ReadOnTheWay(hChild, strFolder, bRefresh, bFresh);
        if (bFresh)
            aWay.push_back(hChild);
        hItem = hChild;
    }
    return hItem;
}

HTREEITEM CDirTreeCtrl::WalkTo(const std::wstring& strPath, BOOL bRefresh)
{
    std::vector<std::wstring> names;
    std::vector<HTREEITEM> aWay;
    HTREEITEM hItem = nullptr;
    if (HTREEITEM hRoot = ScanRootFor(strPath, names))
        hItem = ReadAlongScan(hRoot, names, bRefresh, aWay);
    else
        hItem = ReadAlong(SplitSelectPathCopy(BuildSelectPathCopy(strPath)), bRefresh, aWay);
    // A walk that stops short stays expanded as far as it got.
    OpenTheWay(aWay);
    return hItem;
}

void CDirTreeCtrl::RefreshExpandedBranches(HTREEITEM hItem)
{
    if (!hItem || IsScanItem(hItem) || !(GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED))
        return;
    // The expanded items from hItem down, each after its parent, by name:
    // the items themselves go with the branches read again.
    struct CExpanded {
        size_t nParent;
        std::wstring strName;
    };
    std::vector<CExpanded> aExpanded{{0, std::wstring()}};
    std::vector<std::pair<HTREEITEM, size_t>> aStack{{hItem, 0}};
    while (!aStack.empty()) {
        const auto [hParent, nParent] = aStack.back();
        aStack.pop_back();
        for (HTREEITEM hChild = GetChildItem(hParent); hChild; hChild = GetNextSiblingItem(hChild)) {
            if (!(GetItemState(hChild, TVIS_EXPANDED) & TVIS_EXPANDED))
                continue;
            aExpanded.push_back({nParent, GetItemText(hChild)});
            aStack.emplace_back(hChild, aExpanded.size() - 1);
        }
    }

    CRedrawOff redrawOff(*this);
    CWalkGuard walking(*this);
    // What a kept scan says of these folders is what F5 is about to replace.
    CCountedWhile diskOnly(m_nDiskOnly);
    std::vector<HTREEITEM> aItems(aExpanded.size(), nullptr); // null: gone
    std::unordered_set<HTREEITEM> setRead;
    std::vector<HTREEITEM> aRead;
    CFolderWalkReader reader; // a folder after its parent is opened inside it
    for (size_t i = 0; i < aExpanded.size(); ++i) {
        HTREEITEM h = i == 0 ? hItem : aItems[aExpanded[i].nParent];
        if (h && i > 0)
            h = FindChildItem(h, ToUpperText(aExpanded[i].strName));
        if (!h || !setRead.insert(h).second)
            continue;
        aItems[i] = h;
        ReadOnTheWay(h, GetItemPath(h), TRUE, i > 0, &reader);
        aRead.push_back(h);
    }
    // Parents come before their children: the deepest open first.
    OpenTheWay(aRead);
}

BOOL CDirTreeCtrl::SelectPath(const std::wstring& strPath)
{
    if (!m_hWnd)
        return FALSE;
    // A walk re-reads branches an expand-all may be filling.
    StopExpandAll();
    // The latest choice wins over a walk still waiting for its folders.
    DropWayReading();
    std::vector<std::wstring> names;
    if (ScanRootFor(strPath, names))
        return WalkAndSelect(strPath, nullptr);
    if (!IsTreeSelectablePath(strPath) || PathAttributes(strPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    std::shared_ptr<CWayReading> pReading = StartWayReading(strPath);
    if (pReading && !pReading->Wait(treeseams::WayReadWait())) {
        m_pWayPending = std::move(pReading);
        m_strWayPath = strPath;
        return TRUE;
    }
    return WalkAndSelect(strPath, std::move(pReading));
}

BOOL CDirTreeCtrl::WalkAndSelect(const std::wstring& strPath, std::shared_ptr<const CWayReading> pAnswers)
{
    m_pWayAnswers = std::move(pAnswers);
    struct CAnswersEnd {
        std::shared_ptr<const CWayReading>& pAnswers;
        ~CAnswersEnd() { pAnswers.reset(); }
    } answersEnd{m_pWayAnswers};
    CRedrawOff redrawOff(*this);
    HTREEITEM hFound = nullptr;
    {
        // Re-reading a folder on the way deletes its children, and the tree then
        // moves the caret by itself (with or without telling). Whatever it does
        // is the walk's own business: the parent hears only of the final choice.
        CWalkGuard walking(*this);
        const std::wstring strOldPath = GetItemPath(GetSelectedItem());
        hFound = WalkTo(strPath, TRUE);
        if (!hFound) {
            // Put the caret back on the folder it showed: the results still
            // belong to that folder.
            if (GetItemPath(GetSelectedItem()) != strOldPath) {
                HTREEITEM hOld = nullptr;
                if (!strOldPath.empty())
                    hOld = WalkTo(strOldPath, FALSE);
                SelectItem(hOld);
            }
            return FALSE;
        }
        // Selecting the caret item again would not notify at all.
        if (GetSelectedItem() == hFound)
            SelectItem(nullptr);
    }
    SelectItem(hFound);
    return TRUE;
}

LRESULT CDirTreeCtrl::OnSelChangeWhileWalking(NMTREEVIEWW& nm)
{
    if (m_nWalking == 0) {
        // A folder chosen meanwhile is the latest choice.
        if (nm.hdr.code == TVN_SELCHANGEDW)
            DropWayReading();
        SetMsgHandled(FALSE);
        return 0;
    }
    return 0; // never veto the tree's own move
}
