// CMainFrame: the treemap below the list, the three views of the right pane
// (folders, largest files, file types) and what the map puts in the status bar.
#include "shell/mainframe.h"

#include "results/tallvaneview.h"

void CMainFrame::OnViewTreemap()
{
    if (CTallvaneView* pView = GetResultsView())
        pView->ShowTreemap(!pView->IsTreemapShown());
}

void CMainFrame::OnUpdateViewTreemap(CCmdUI& cmdUI)
{
    CTallvaneView* pView = GetResultsView();
    cmdUI.SetCheck(pView && pView->IsTreemapShown() ? 1 : 0);
}

void CMainFrame::OnViewPane(UINT nID)
{
    CTallvaneView* pView = GetResultsView();
    if (!pView)
        return;
    pView->ShowPaneView(nID == ID_VIEW_LARGESTFILES ? CTallvaneView::kLargestFilesView
                        : nID == ID_VIEW_FILETYPES  ? CTallvaneView::kFileTypesView
                                                    : CTallvaneView::kFoldersView);
}

void CMainFrame::OnUpdateViewPane(CCmdUI& cmdUI)
{
    CTallvaneView* pView = GetResultsView();
    const CTallvaneView::EPaneView nShown = pView ? pView->GetPaneView() : CTallvaneView::kFoldersView;
    const UINT nShownId = nShown == CTallvaneView::kLargestFilesView ? ID_VIEW_LARGESTFILES
                          : nShown == CTallvaneView::kFileTypesView  ? ID_VIEW_FILETYPES
                                                                     : ID_VIEW_FOLDERS;
    cmdUI.SetCheck(cmdUI.m_nID == nShownId ? 1 : 0);
}

LRESULT CMainFrame::OnStatusText(NMSTATUSTEXT& nm)
{
    // The first text of a visit to the map keeps what the bar said, to be
    // said again when the pointer leaves.
    if (nm.pszText) {
        if (!m_bMapStatus)
            m_strStatusBeforeMap = GetStatusText();
        m_bMapStatus = true;
        ShowStatus(nm.pszText);
    } else if (m_bMapStatus) {
        m_bMapStatus = false;
        ShowStatus(m_strStatusBeforeMap);
    }
    return 0;
}
