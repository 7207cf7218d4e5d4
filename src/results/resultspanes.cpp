// CTallvaneView: its panes, one above the other in the framework's splitter:
// the list shown (the folders, the largest files or the file types) over the
// treemap, with the bar between them that sizes the map. What the map does
// with the mouse: a tile pointed at says its path and size in the status
// bar, a click selects the row of the sub-folder that holds the file, a
// double-click opens that folder as a drill-down does, and a right click
// opens the file's shell menu. Rows selected in the list are outlined in the
// map; rows and tiles find each other by the folder's index in the store.
#include "results/tallvaneview.h"

#include <algorithm>

#include "model/folderpath.h"
#include "settings/regsettings.h"

namespace {

constexpr int kBarHeight96 = 5; // the splitter bar between the list and the map, at 96 DPI
constexpr int kMinPane96 = 30;  // neither pane is dragged smaller
constexpr int kListRow = 0;
constexpr int kMapRow = 1;

} // namespace

BOOL CTallvaneView::CreateSplitter()
{
    // The panes are the view's children, laid out over the splitter, which
    // shows only its bar between them: as children of the splitter, every
    // delivery of rows cost the list a few hundred calls into the wineserver
    // (the display's settings asked again and again).
    if (!m_wndSplit.CreateStatic(m_hWnd, 2, 1, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kSplitterId))
        return FALSE;
    m_wndSplit.SetSplitterSize(kBarHeight96);
    // The map keeps its height as the pane is sized; the list takes the rest.
    m_wndSplit.SetFillPane(kListRow, 0);
    m_wndSplit.SetRowMin(kListRow, kMinPane96);
    m_wndSplit.SetRowMin(kMapRow, kMinPane96);
    m_wndSplit.onBarDragged = [this] {
        m_nTreemapHeight = m_wndSplit.GetRowHeight(kMapRow);
        CRegSettings().SetTreemapHeight(static_cast<DWORD>(std::max(1, m_nTreemapHeight)));
    };
    return TRUE;
}

void CTallvaneView::CreatePanes()
{
    CRegSettings settings;
    m_bTreemap = settings.GetTreemap();
    m_nTreemapHeight = static_cast<int>(settings.GetTreemapHeight());
    if (m_nTreemapHeight > 0)
        m_wndSplit.SetRowInfo(kMapRow, m_nTreemapHeight);
    if (m_wndTreemap.Create(m_hWnd, kTreemapId)) {
        m_wndTreemap.userPath = [this](const std::wstring& path) { return UserPath(path); };
        m_wndTreemap.onHover = [this](uint32_t nFile) { OnTreemapHover(nFile); };
        m_wndTreemap.onClick = [this](uint32_t nFile) { OnTreemapClick(nFile); };
        m_wndTreemap.onOpen = [this](uint32_t nFile) { OpenFolderOfFile(nFile); };
        m_wndTreemap.onMenu = [this](uint32_t nFile, POINT pt) { ShowFileMenu(nFile, pt); };
        m_wndTreemap.ShowNoFolder(true, m_wndReport.IsSizeOnDisk());
        ::ShowWindow(m_wndTreemap.m_hWnd, m_bTreemap ? SW_SHOWNA : SW_HIDE);
        m_wndSplit.SetPane(kMapRow, 0, m_wndTreemap.m_hWnd);
    }
    CreateFileViews();
    // Under its panes, so that they clip its painting and take the focus first.
    ::SetWindowPos(m_wndSplit.m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
    if (!m_hWnd || !m_wndSplit.m_hWnd)
        return;
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    // A third of the pane until the user sizes it.
    if (m_nTreemapHeight <= 0)
        m_wndSplit.SetRowInfo(kMapRow, rc.bottom / 3);
    m_wndSplit.SetPane(kListRow, 0, ShownList().m_hWnd);
    m_wndSplit.SetPaneHidden(kMapRow, 0, !m_bTreemap || !m_wndTreemap.m_hWnd);
    ::SetWindowPos(m_wndSplit.m_hWnd, nullptr, 0, 0, rc.right, rc.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndSplit.RecalcLayout();
}

// --- What the map shows -----------------------------------------------------------------

bool CTallvaneView::ShownStoreFolder(std::shared_ptr<CScanStore>& pStore, uint32_t& nFolder) const
{
    if (GetFolder().empty() || !HasCompleteRows())
        return false;
    const CDiskModel* pModel = Model();
    const CKeptScan* pKept = pModel ? pModel->Peek(GetFolder(), nFolder) : nullptr;
    if (!pKept || (pKept->pStore->GetFolder(nFolder).nFlags & (CScanStore::kLink | CScanStore::kUnreadable)))
        return false;
    pStore = pKept->pStore;
    return true;
}

void CTallvaneView::UpdateFolderViews()
{
    std::shared_ptr<CScanStore> pStore;
    uint32_t nFolder = CScanStore::kNone;
    const bool bOnDisk = m_wndReport.IsSizeOnDisk();
    if (ShownStoreFolder(pStore, nFolder))
        m_wndTreemap.ShowFolder(pStore, nFolder, bOnDisk);
    else
        m_wndTreemap.ShowNoFolder(g_bScanRunning || !m_bRowsFinished, bOnDisk);
    const ShownKeptFolder& shown = m_wndTreemap.Shown();
    m_wndTypes.SetFolder(shown, m_wndTreemap.TypeRanks());
    m_wndLargest.SetFolder(shown);
    m_wndReport.LinkToFolders(shown.pStore.get(), shown.nFolder);
    MarkFileViewsDue();
    if (shown.pStore)
        OutlineSelectedRows();
}

void CTallvaneView::OnTreemapHover(uint32_t nFile)
{
    NMSTATUSTEXT nm{};
    const std::wstring text = m_wndTreemap.HoverText(nFile);
    if (!text.empty())
        nm.pszText = text.c_str();
    NotifyFrame(PN_STATUSTEXT, nm.hdr);
}

void CTallvaneView::OnTreemapClick(uint32_t nFile)
{
    if (m_wndTreemap.Shown().pStore)
        m_wndReport.SelectRowOf(m_wndTreemap.Map().TopFolderOf(nFile));
}

void CTallvaneView::OpenFolderOfFile(uint32_t nFile)
{
    const CScanStore* pStore = m_wndTreemap.Shown().pStore.get();
    if (!pStore || nFile >= pStore->FileCount())
        return;
    const std::wstring path = pStore->FolderPath(pStore->FileFolder(nFile));
    NMFOLDERCHOSEN nm{};
    nm.pszPath = path.c_str();
    NotifyFrame(PN_OPENFOLDER, nm.hdr);
}

void CTallvaneView::ShowFileMenu(uint32_t nFile, POINT ptScreen)
{
    const std::wstring path = m_wndTreemap.FilePath(nFile);
    if (!path.empty())
        ShowShellMenu(path, ParentFolder(path), ptScreen);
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
    m_wndTreemap.SetOutlinedFolders(m_wndTreemap.Shown().pStore ? m_wndReport.SelectedFolders()
                                                                 : std::vector<uint32_t>());
}
