// CTallvaneView: the treemap below the list, the bar between them that sizes
// it, and what the map does with the mouse: a tile pointed at says its path
// and size in the status bar, a click selects the row of the sub-folder that
// holds the file, a double-click opens that folder as a drill-down does, and
// a right click opens the file's shell menu. Rows selected in the list are
// outlined in the map.
#include "results/tallvaneview.h"

#include <algorithm>

#include "framework/dpi.h"
#include "model/folderpath.h"
#include "results/typecolours.h"
#include "settings/regsettings.h"
#include "shellmenu/shellcontextmenu.h"

namespace {

constexpr int kBarHeight96 = 5; // the splitter bar between the list and the map, at 96 DPI
constexpr int kMinPane96 = 30;  // neither pane is dragged smaller

constexpr wchar_t kWaitingText[] = L"The treemap shows the folder once its scan has finished";
constexpr wchar_t kNothingToDrawText[] = L"No file below this folder takes any space";
constexpr wchar_t kNotKeptText[] =
    L"The treemap shows only folders of a scan that ran to its end: press F5 to scan again";

} // namespace

void CTallvaneView::CreatePanes()
{
    CRegSettings settings;
    m_bTreemap = settings.GetTreemap();
    m_nTreemapHeight = static_cast<int>(settings.GetTreemapHeight());
    if (m_wndTreemap.Create(m_hWnd, kTreemapId)) {
        m_wndTreemap.onHover = [this](uint32_t nFile) { OnTreemapHover(nFile); };
        m_wndTreemap.onClick = [this](uint32_t nFile) { OnTreemapClick(nFile); };
        m_wndTreemap.onOpen = [this](uint32_t nFile) { OpenFolderOfFile(nFile); };
        m_wndTreemap.onMenu = [this](uint32_t nFile, POINT pt) { ShowFileMenu(nFile, pt); };
        m_wndTreemap.ShowText(kWaitingText);
        ::ShowWindow(m_wndTreemap.m_hWnd, m_bTreemap ? SW_SHOWNA : SW_HIDE);
    }
    CreateFileViews();
    LayoutPanes();
}

void CTallvaneView::ShowTreemap(BOOL bShow)
{
    m_bTreemap = bShow;
    CRegSettings().SetTreemap(bShow);
    if (m_wndTreemap.m_hWnd)
        ::ShowWindow(m_wndTreemap.m_hWnd, bShow ? SW_SHOWNA : SW_HIDE);
    LayoutPanes();
}

int CTallvaneView::GetTreemapHeight() const
{
    if (!m_bTreemap || !m_wndTreemap.m_hWnd)
        return 0;
    RECT rc{};
    ::GetClientRect(m_wndTreemap.m_hWnd, &rc);
    return rc.bottom;
}

void CTallvaneView::LayoutPanes()
{
    const int nBarHeight = ScaleFor(m_hWnd, kBarHeight96);
    const int nMinPane = ScaleFor(m_hWnd, kMinPane96);
    if (!m_hWnd)
        return;
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    const int cx = static_cast<int>(rc.right), cy = static_cast<int>(rc.bottom);
    int nMap = 0;
    if (m_bTreemap) {
        // A third of the pane until the user sizes it; never more than
        // leaves the list its least.
        const int nWanted = m_nTreemapHeight > 0 ? m_nTreemapHeight : cy / 3;
        nMap = std::max(0, std::min(nWanted, cy - nBarHeight - nMinPane));
    }
    const int nList = m_bTreemap ? std::max(0, cy - nMap - nBarHeight) : cy;
    for (CReportCtrl* pList : {static_cast<CReportCtrl*>(&m_wndReport), static_cast<CReportCtrl*>(&m_wndLargest),
                               static_cast<CReportCtrl*>(&m_wndTypes)})
        if (pList->m_hWnd)
            ::SetWindowPos(pList->m_hWnd, nullptr, 0, 0, cx, nList, SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_wndTreemap.m_hWnd && m_bTreemap)
        ::SetWindowPos(m_wndTreemap.m_hWnd, nullptr, 0, nList + nBarHeight, cx, nMap,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT rcBar = SplitterBarRect();
    ::InvalidateRect(m_hWnd, &rcBar, TRUE);
}

RECT CTallvaneView::SplitterBarRect() const
{
    const int nBarHeight = ScaleFor(m_hWnd, kBarHeight96);
    RECT rc{};
    if (!m_bTreemap || !m_wndTreemap.m_hWnd)
        return rc;
    RECT rcMap{};
    ::GetWindowRect(m_wndTreemap.m_hWnd, &rcMap);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcMap), 2);
    RECT rcClient{};
    ::GetClientRect(m_hWnd, &rcClient);
    return RECT{0, rcMap.top - nBarHeight, rcClient.right, rcMap.top};
}

BOOL CTallvaneView::OnEraseBkgnd(HDC hDC)
{
    // Only the bar shows between the panes.
    const RECT rcBar = SplitterBarRect();
    ::FillRect(hDC, &rcBar, ::GetSysColorBrush(COLOR_3DFACE));
    return TRUE;
}

BOOL CTallvaneView::OnSetCursor(HWND hWnd, UINT nHitTest, UINT message)
{
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    const RECT rcBar = SplitterBarRect();
    if (hWnd == m_hWnd && nHitTest == HTCLIENT && ::PtInRect(&rcBar, pt)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    }
    (void)message;
    SetMsgHandled(FALSE);
    return FALSE;
}

void CTallvaneView::OnLButtonDown(UINT, POINT pt)
{
    const RECT rcBar = SplitterBarRect();
    if (!::PtInRect(&rcBar, pt))
        return;
    m_nDragOffset = pt.y - rcBar.top;
    ::SetCapture(m_hWnd);
}

void CTallvaneView::OnMouseMove(UINT, POINT pt)
{
    const int nBarHeight = ScaleFor(m_hWnd, kBarHeight96);
    const int nMinPane = ScaleFor(m_hWnd, kMinPane96);
    if (m_nDragOffset < 0 || ::GetCapture() != m_hWnd)
        return;
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    const int nBarTop = pt.y - m_nDragOffset;
    const int nHeight = static_cast<int>(rc.bottom);
    m_nTreemapHeight = std::max(nMinPane, std::min(nHeight - nBarTop - nBarHeight, nHeight - nBarHeight - nMinPane));
    LayoutPanes();
}

void CTallvaneView::OnLButtonUp(UINT, POINT)
{
    if (m_nDragOffset < 0)
        return;
    m_nDragOffset = -1;
    ::ReleaseCapture();
    CRegSettings().SetTreemapHeight(static_cast<DWORD>(std::max(1, m_nTreemapHeight)));
}

void CTallvaneView::OnCaptureChanged(HWND)
{
    m_nDragOffset = -1;
}

// --- What the map shows -----------------------------------------------------------------

bool CTallvaneView::ShownStoreFolder(std::shared_ptr<CScanStore>& pStore, uint32_t& nFolder) const
{
    if (m_strFolder.empty() || !HasCompleteRows())
        return false;
    const CDiskModel* pModel = Model();
    const CKeptScan* pKept = pModel ? pModel->Peek(m_strFolder, nFolder) : nullptr;
    if (!pKept || (pKept->pStore->GetFolder(nFolder).nFlags & (CScanStore::kLink | CScanStore::kUnreadable)))
        return false;
    pStore = pKept->pStore;
    return true;
}

std::shared_ptr<const CFolderFiles> CTallvaneView::FilesOf(const std::shared_ptr<CScanStore>& pStore)
{
    // A splice may add folders and no file, or move old files away: the
    // count of files cannot tell.
    if (pStore != m_pFilesStore || pStore->Splices() != m_nFilesSplices || !m_pFolderFiles) {
        m_pFolderFiles = std::make_shared<CFolderFiles>(*pStore);
        m_pFilesStore = pStore;
        m_nFilesSplices = pStore->Splices();
    }
    return m_pFolderFiles;
}

void CTallvaneView::UpdateFolderViews()
{
    std::shared_ptr<CScanStore> pStore;
    uint32_t nFolder = CScanStore::kNone;
    const bool bShown = ShownStoreFolder(pStore, nFolder);
    m_pViewsStore = bShown ? pStore : nullptr;
    m_nViewsFolder = bShown ? nFolder : CScanStore::kNone;
    const bool bOnDisk = m_wndReport.IsSizeOnDisk();
    if (!bShown) {
        m_wndLargest.SetFolder(ShownKeptFolder{nullptr, nullptr, CScanStore::kNone, bOnDisk});
        m_wndTypes.SetFolder(ShownKeptFolder{nullptr, nullptr, CScanStore::kNone, bOnDisk}, m_typeRanks);
        m_wndTreemap.ShowText(g_bScanRunning || !m_bRowsFinished ? kWaitingText : kNotKeptText);
        MarkFileViewsDue();
        return;
    }
    const std::shared_ptr<const CFolderFiles> pFiles = FilesOf(pStore);
    // Colours by the types of the whole kept scan, so that a type keeps its
    // colour from folder to folder; the file types list the folder's own counts.
    m_typeRanks.Update(pStore, *pFiles, bOnDisk, kRankedTypeCount);
    const ShownKeptFolder shown{pStore, pFiles, nFolder, bOnDisk};
    m_wndTypes.SetFolder(shown, m_typeRanks);
    m_wndLargest.SetFolder(shown);

    const CScanStore::Folder& folder = pStore->GetFolder(nFolder);
    if ((bOnDisk ? folder.nAllocBelow : folder.nBytesBelow) == 0) {
        // A map of nothing would be one empty colour: say so instead.
        m_wndTreemap.ShowText(kNothingToDrawText);
    } else {
        CTreemapWnd::CContent content;
        content.pStore = pStore;
        content.pFiles = pFiles;
        content.nFolder = nFolder;
        content.bOnDisk = bOnDisk;
        content.pRanks = m_typeRanks.RankOfFile();
        content.palette = TypePalette();
        m_wndTreemap.ShowContent(std::move(content));
    }
    MarkFileViewsDue();
    OutlineSelectedRows();
}

std::wstring CTallvaneView::FilePath(uint32_t nFile) const
{
    const CScanStore* pStore = m_pViewsStore.get();
    if (!pStore || nFile >= pStore->FileCount())
        return std::wstring();
    return ChildFolder(pStore->FolderPath(pStore->FileFolder(nFile)), pStore->FileName(nFile));
}

void CTallvaneView::OnTreemapHover(uint32_t nFile)
{
    const CScanStore* pStore = m_pViewsStore.get();
    NMSTATUSTEXT nm{};
    std::wstring text;
    if (pStore && nFile != CTreemapWnd::kNone) {
        const uint64_t nBytes = m_wndReport.IsSizeOnDisk() ? pStore->FileAlloc(nFile) : pStore->FileBytes(nFile);
        text = UserPath(FilePath(nFile)) + L" \u2013 " + SizeText(nBytes);
        nm.pszText = text.c_str();
    }
    NotifyFrame(PN_STATUSTEXT, nm.hdr);
}

void CTallvaneView::OnTreemapClick(uint32_t nFile)
{
    const CScanStore* pStore = m_pViewsStore.get();
    if (!pStore)
        return;
    const uint32_t nTop = m_wndTreemap.Map().TopFolderOf(nFile);
    const std::wstring name = nTop != CTreemap::kNone ? pStore->FolderName(nTop) : std::wstring();
    for (int nItem = 0; nItem < m_wndReport.GetItemCount(); ++nItem) {
        const std::wstring* pName = m_wndReport.GetSubFolderName(nItem);
        const bool bMatch = nTop != CTreemap::kNone ? (pName && *pName == name)
                                                   : m_wndReport.GetRowCounts(nItem).nKind == RK_SELECTED;
        if (!bMatch)
            continue;
        const int nRow = m_wndReport.ItemToRow(nItem);
        m_wndReport.SetSelection(nRow, nRow, TRUE, FALSE, FALSE, TRUE);
        m_wndReport.EnsureVisible(nItem, TRUE);
        return;
    }
}

void CTallvaneView::OpenFolderOfFile(uint32_t nFile)
{
    const CScanStore* pStore = m_pViewsStore.get();
    if (!pStore || nFile >= pStore->FileCount())
        return;
    const std::wstring path = pStore->FolderPath(pStore->FileFolder(nFile));
    NMFOLDERCHOSEN nm{};
    nm.pszPath = path.c_str();
    NotifyFrame(PN_OPENFOLDER, nm.hdr);
}

void CTallvaneView::ShowFileMenu(uint32_t nFile, POINT ptScreen)
{
    const std::wstring path = FilePath(nFile);
    // A file of a scan file is on no disk here: the shell has no menu for it.
    if (path.empty() || IsOpenedScanPath(path))
        return;
    POINT pt = ptScreen;
    ::ScreenToClient(m_hWnd, &pt);
    std::wstring verb;
    ShowShellContextMenu(m_hWnd, path, pt.x, pt.y, &verb);
    if (VerbMayChangeDisk(verb)) {
        const std::wstring folder = ParentFolder(path);
        NMFOLDERCHOSEN nm{};
        nm.pszPath = folder.c_str();
        NotifyFrame(PN_FOLDERCHANGED, nm.hdr);
    }
}

LRESULT CTallvaneView::OnReportItemChanged(NMREPORT&)
{
    // A selection of thousands of rows changes each one: the outlines follow
    // once, when the changes are done.
    ::SetTimer(m_hWnd, kOutlineTimer, 0, nullptr);
    SetMsgHandled(FALSE);
    return 0;
}

void CTallvaneView::OutlineSelectedRows()
{
    const CScanStore* pStore = m_pViewsStore.get();
    std::vector<uint32_t> folders;
    if (pStore) {
        const std::wstring shown = pStore->FolderPath(m_nViewsFolder);
        for (const int nItem : m_wndReport.GetSelectedItems()) {
            const std::wstring* pName = m_wndReport.GetSubFolderName(nItem);
            const uint32_t n = pName ? pStore->FindFolder(ChildFolder(shown, *pName)) : CScanStore::kNone;
            if (n != CScanStore::kNone)
                folders.push_back(n);
        }
    }
    m_wndTreemap.SetOutlinedFolders(std::move(folders));
}
