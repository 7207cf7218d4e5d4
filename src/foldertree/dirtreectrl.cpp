#include "foldertree/dirtreectrl.h"

#include <shellapi.h>

#include "foldertree/pathsort.h"
#include "foldertree/treepath.h"
#include "framework/handles.h"

namespace {

constexpr size_t kTextBufferSize = MAX_PATH + 1;

bool IsDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

bool IsSubFolderEntry(const WIN32_FIND_DATAW& fd)
{
    return (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsDotEntry(fd.cFileName);
}

std::wstring WithBackslash(std::wstring path)
{
    if (path.empty() || path.back() != L'\\')
        path += L'\\';
    return path;
}

// The wait cursor while a branch is read from disk.
class CWaitCursor {
public:
    CWaitCursor() : m_hOld(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { ::SetCursor(m_hOld); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    HCURSOR m_hOld;
};

// The system index of a path's small icon, and of its open-state small icon.
// The icon handles SHGetFileInfoW hands out with them are destroyed at once.
bool GetSmallIconIndexes(const std::wstring& path, int& nImage, int& nSelectedImage)
{
    SHFILEINFOW sfi{};
    if (!::SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi), SHGFI_ICON | SHGFI_SMALLICON))
        return false;
    CIconHandle iconNormal(sfi.hIcon);
    nImage = sfi.iIcon;
    sfi = SHFILEINFOW{};
    if (!::SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi),
                          SHGFI_ICON | SHGFI_OPENICON | SHGFI_SMALLICON))
        return false;
    CIconHandle iconOpen(sfi.hIcon);
    nSelectedImage = sfi.iIcon;
    return true;
}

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

CDirTreeCtrl::~CDirTreeCtrl()
{
    // The tree never destroys its image lists; dropping the borrowed handle is all.
    m_imageList = nullptr;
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
    TreeView_DeleteItem(m_hWnd, TVI_ROOT);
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
    if (!hList) {
        m_strError = L"Cannot retrieve the Handle of SystemImageList!";
        return FALSE;
    }
    m_imageList = hList;
    TreeView_SetImageList(m_hWnd, m_imageList, TVSIL_NORMAL);
    return TRUE;
}

BOOL CDirTreeCtrl::InsertDrives()
{
    wchar_t szDrives[128] = {};
    const DWORD nLength = ::GetLogicalDriveStringsW(128, szDrives);
    if (nLength == 0) {
        m_strError = L"Error Getting Logical DriveStrings!";
        return FALSE;
    }
    // A list longer than the buffer reports its needed size; take what fits whole.
    const wchar_t* const pEnd = szDrives + (nLength < 128 ? nLength : 127);
    for (const wchar_t* pDrive = szDrives; pDrive < pEnd && *pDrive; pDrive += wcslen(pDrive) + 1) {
        const std::wstring strDrive(pDrive);
        HTREEITEM hItem = InsertFolderItem(TVI_ROOT, strDrive);
        if (hItem && HasSubFolders(strDrive))
            InsertPlaceholder(hItem);
    }
    return TRUE;
}

HTREEITEM CDirTreeCtrl::InsertFolderItem(HTREEITEM hParent, const std::wstring& strPath)
{
    const std::wstring strFull = WithBackslash(strPath);
    int nImage = 0, nSelectedImage = 0;
    if (!GetSmallIconIndexes(strFull, nImage, nSelectedImage)) {
        m_strError = L"Error Gettting SystemFileInfo!";
        return nullptr;
    }
    std::wstring strText = (hParent == TVI_ROOT) ? strFull : GetLastPathComponent(strFull);

    TVINSERTSTRUCTW tvis{};
    tvis.hParent = hParent;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tvis.item.pszText = strText.data();
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    return TreeView_InsertItem(m_hWnd, &tvis);
}

HTREEITEM CDirTreeCtrl::InsertPlaceholder(HTREEITEM hParent)
{
    wchar_t szEmpty[1] = {L'\0'};
    TVINSERTSTRUCTW tvis{};
    tvis.hParent = hParent;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tvis.item.pszText = szEmpty;
    return TreeView_InsertItem(m_hWnd, &tvis);
}

BOOL CDirTreeCtrl::HasSubFolders(const std::wstring& strPath)
{
    const std::wstring strPattern = WithBackslash(strPath) + L"*.*";
    WIN32_FIND_DATAW fd{};
    CFindHandle hFind(::FindFirstFileW(strPattern.c_str(), &fd));
    if (!hFind)
        return FALSE;
    do {
        if (IsSubFolderEntry(fd))
            return TRUE;
    } while (::FindNextFileW(hFind.Get(), &fd));
    return FALSE;
}

void CDirTreeCtrl::FillBranch(HTREEITEM hItem, const std::wstring& strPath)
{
    const std::wstring strFolder = WithBackslash(strPath);
    std::vector<std::wstring> aPaths;
    {
        WIN32_FIND_DATAW fd{};
        CFindHandle hFind(::FindFirstFileW((strFolder + L"*.*").c_str(), &fd));
        if (hFind) {
            do {
                if (IsSubFolderEntry(fd))
                    aPaths.push_back(strFolder + fd.cFileName);
            } while (::FindNextFileW(hFind.Get(), &fd));
        }
    }
    SortPaths(aPaths);

    CRedrawOff redrawOff(*this);
    CWaitCursor waitCursor;
    for (const std::wstring& strChild : aPaths) {
        HTREEITEM hChild = InsertFolderItem(hItem, strChild);
        if (hChild && HasSubFolders(strChild))
            InsertPlaceholder(hChild);
    }
}

void CDirTreeCtrl::DeleteChildren(HTREEITEM hItem)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetChildItem(hItem)) {
        if (!TreeView_DeleteItem(m_hWnd, hChild))
            break;
    }
}

void CDirTreeCtrl::RefreshBranch(HTREEITEM hItem)
{
    DeleteChildren(hItem);
    FillBranch(hItem, GetItemPath(hItem));
}

LRESULT CDirTreeCtrl::OnItemExpanded(NMTREEVIEWW& nm)
{
    HTREEITEM hItem = nm.itemNew.hItem;
    if (!hItem)
        return 0;
    // The item's state now, not the action asked for: a toggle or an expand of
    // an item without children may end either way.
    if (GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) {
        RefreshBranch(hItem);
    } else {
        DeleteChildren(hItem);
        InsertPlaceholder(hItem);
    }
    return 0;
}

// --- Paths ------------------------------------------------------------------------------

std::wstring CDirTreeCtrl::GetLastPathComponent(const std::wstring& strPath)
{
    std::wstring str = strPath;
    if (!str.empty() && str.back() == L'\\')
        str.pop_back();
    const size_t nSlash = str.rfind(L'\\');
    return nSlash == std::wstring::npos ? str : str.substr(nSlash + 1);
}

std::wstring CDirTreeCtrl::GetItemPath(HTREEITEM hItem) const
{
    std::vector<std::wstring> aTexts;
    for (HTREEITEM h = hItem; h; h = TreeView_GetParent(m_hWnd, h))
        aTexts.push_back(GetItemText(h));
    std::wstring strPath;
    for (auto it = aTexts.rbegin(); it != aTexts.rend(); ++it)
        strPath += WithBackslash(*it);
    return strPath;
}

HTREEITEM CDirTreeCtrl::FindChildItem(HTREEITEM hParent, const std::wstring& strUpperText) const
{
    for (HTREEITEM hChild = GetChildItem(hParent); hChild; hChild = GetNextSiblingItem(hChild)) {
        if (ToUpperText(GetItemText(hChild)) == strUpperText)
            return hChild;
    }
    return nullptr;
}

HTREEITEM CDirTreeCtrl::ExpandAlong(const std::vector<std::wstring>& components, BOOL bRefresh)
{
    HTREEITEM hParent = TVI_ROOT;
    HTREEITEM hItem = nullptr;
    for (const std::wstring& strComponent : components) {
        hItem = FindChildItem(hParent, strComponent);
        if (!hItem)
            return nullptr;
        const UINT nState = GetItemState(hItem, TVIS_EXPANDED | TVIS_EXPANDEDONCE);
        if ((nState & TVIS_EXPANDED) && !bRefresh) {
            hParent = hItem;
            continue;
        }
        if (nState & TVIS_EXPANDEDONCE) {
            // An item expanded once no longer notifies on TVM_EXPAND; the reset
            // collapse clears that, so the expansion below reads it afresh.
            Expand(hItem, TVE_EXPAND);
            // The reset drops the children without the care a deletion takes of
            // the first visible item; some tree controls (Wine's) then fault.
            // Scrolling the item itself to the top keeps that item out of harm.
            TreeView_SelectSetFirstVisible(m_hWnd, hItem);
            Expand(hItem, TVE_COLLAPSE | TVE_COLLAPSERESET);
            InsertPlaceholder(hItem);
        }
        Expand(hItem, TVE_EXPAND);
        hParent = hItem;
    }
    return hItem;
}

BOOL CDirTreeCtrl::SelectPath(const std::wstring& strPath)
{
    if (!m_hWnd || !IsTreeSelectablePath(strPath))
        return FALSE;
    if (::GetFileAttributesW(strPath.c_str()) == INVALID_FILE_ATTRIBUTES)
        return FALSE;

    CRedrawOff redrawOff(*this);
    HTREEITEM hFound = nullptr;
    {
        // Re-reading a folder on the way deletes its children, and the tree then
        // moves the caret by itself (with or without telling). Whatever it does
        // is the walk's own business: the parent hears only of the final choice.
        CWalkGuard walking(*this);
        const std::wstring strOldPath = GetItemPath(GetSelectedItem());
        hFound = ExpandAlong(SplitSelectPathCopy(BuildSelectPathCopy(strPath)), TRUE);
        if (!hFound) {
            // Put the caret back on the folder it showed: the results still
            // belong to that folder.
            if (GetItemPath(GetSelectedItem()) != strOldPath) {
                HTREEITEM hOld = nullptr;
                if (!strOldPath.empty())
                    hOld = ExpandAlong(SplitSelectPathCopy(BuildSelectPathCopy(strOldPath)), FALSE);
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
        SetMsgHandled(FALSE);
        return 0;
    }
    (void)nm;
    return 0; // never veto the tree's own move
}
