// CTallvaneView: which of its three lists the pane shows in the list's place
// (the folders, the largest files, the file types) and what the two file
// panes ask of it: a file's folder opened, its shell menu, the parent opened,
// the treemap's tiles of the type selected.
#include "results/tallvaneview.h"

#include <utility>

void CTallvaneView::CreateFileViews()
{
    m_wndLargest.userPath = [this](const std::wstring& path) { return UserPath(path); };
    m_wndLargest.onOpenFolderOf = [this](uint32_t nFile) { OpenFolderOfFile(nFile); };
    m_wndLargest.onFileMenu = [this](uint32_t nFile, POINT ptScreen) { ShowFileMenu(nFile, ptScreen); };
    m_wndLargest.onOpenParent = [this] { OpenParent(); };
    m_wndLargest.Create(m_hWnd, kLargestFilesId);
    m_wndTypes.onTypeSelected = [this](int nRank) { m_wndTreemap.SetHighlightedRank(nRank); };
    m_wndTypes.onOpenParent = [this] { OpenParent(); };
    m_wndTypes.Create(m_hWnd, kFileTypesId);
}

CReportCtrl& CTallvaneView::ShownList()
{
    switch (m_nPaneView) {
    case kLargestFilesView: return m_wndLargest;
    case kFileTypesView: return m_wndTypes;
    default: return m_wndReport;
    }
}

void CTallvaneView::ShowPaneView(EPaneView nView)
{
    m_nPaneView = nView;
    for (CReportCtrl* pList : {static_cast<CReportCtrl*>(&m_wndReport), static_cast<CReportCtrl*>(&m_wndLargest),
                               static_cast<CReportCtrl*>(&m_wndTypes)})
        if (pList->m_hWnd)
            ::ShowWindow(pList->m_hWnd, pList == &ShownList() ? SW_SHOWNA : SW_HIDE);
    LayoutPanes();
    FillShownFileView();
    if (nView != kFileTypesView)
        m_wndTreemap.SetHighlightedRank(-1);
    if (ShownList().m_hWnd)
        ::SetFocus(ShownList().m_hWnd);
}

void CTallvaneView::MarkFileViewsDue()
{
    m_wndLargest.MarkDue();
    m_wndTypes.MarkDue();
    FillShownFileView();
}

void CTallvaneView::FillShownFileView()
{
    // The two other views are written when shown: a folder shown, a unit or
    // the sizes switched mark them, and the one on view is written at once.
    if (m_nPaneView == kLargestFilesView)
        m_wndLargest.FillIfDue();
    else if (m_nPaneView == kFileTypesView)
        m_wndTypes.FillIfDue();
}
