// CMainFrame: going down and up between folders, the folder shown in the
// caption and the path bar, and results that a shell command may have made
// stale. Every road into a folder goes through the tree, whose selection
// starts the scan, so the tree always shows the folder of the results.
#include "shell/mainframe.h"

#include "foldertree/dirtreeview.h"
#include "framework/document.h"
#include "model/folderpath.h"
#include "results/tallvaneview.h"
#include "scanstore/keptscans.h"

namespace {

constexpr wchar_t kTitleSeparator[] = L" \u2013 ";

} // namespace

void CMainFrame::OnUpdateFrameTitle(BOOL)
{
    if (!m_hWnd)
        return;
    const std::wstring caption =
        GetShownFolder().empty() ? m_strTitle : ShownFolderText() + kTitleSeparator + m_strTitle;
    if (GetWindowText() != caption)
        SetWindowText(caption);
}

void CMainFrame::ShowFolder(const std::wstring& path)
{
    if (CDiskModel* pModel = GetModel())
        pModel->SetLocation(path);
    OnUpdateFrameTitle(TRUE);
    m_wndPathBar.ShowPath(ShownFolderText());
    // The document stands for the folder shown, whichever road opened it, so
    // that opening another folder the document opened before is no "already
    // open" for the framework.
    if (CDocument* pDoc = GetActiveDocument())
        pDoc->SetPathName(path, FALSE);
}

std::wstring CMainFrame::ShownFolderText()
{
    // A scan file's folder is named as that file names it ("/home/docs").
    const CDiskModel* pModel = GetModel();
    if (pModel && IsOpenedScanPath(GetShownFolder()))
        return pModel->DisplayPath(GetShownFolder());
    return FolderDisplayText(GetShownFolder());
}

BOOL CMainFrame::OpenFolder(const std::wstring& path)
{
    CDirTreeView* pTree = GetTreeView();
    if (pTree && pTree->SelectPath(path))
        return TRUE;
    ShowStatus(L"Cannot open " + path);
    return FALSE;
}

LRESULT CMainFrame::OnOpenFolder(NMFOLDERCHOSEN& nm)
{
    if (nm.pszPath)
        OpenFolder(nm.pszPath);
    return 0;
}

LRESULT CMainFrame::OnOpenParent(NMHDR&)
{
    OnGoUp();
    return 0;
}

void CMainFrame::OnGoUp()
{
    // The results view keeps the place of the folder left: its row takes the
    // focus when the parent's scan reports it.
    const std::wstring parent = ParentFolder(GetShownFolder());
    if (!parent.empty())
        OpenFolder(parent);
}

void CMainFrame::OnUpdateGoUp(CCmdUI& cmdUI)
{
    cmdUI.Enable(!ParentFolder(GetShownFolder()).empty());
}

LRESULT CMainFrame::OnFolderChanged(NMFOLDERCHOSEN& nm)
{
    if (!nm.pszPath)
        return 0;
    CDiskModel* pModel = GetModel();
    if (!pModel)
        return 0;
    // What lies in the folder shown, or a folder around it (renamed, cut,
    // deleted), is no longer what the rows say.
    const bool bShownBefore = pModel->Location().bChangedSince;
    pModel->MarkChanged(nm.pszPath);
    if (bShownBefore || !pModel->Location().bChangedSince)
        return 0;
    // A running scan says so when it ends; its dots would overwrite it now.
    if (!m_bScanning)
        ShowStatus(kFolderChangedText);
    return 0;
}

std::wstring CMainFrame::ScanEndText(const wchar_t* pszText)
{
    const CDiskModel* pModel = GetModel();
    return pModel && pModel->Location().bChangedSince ? std::wstring(kFolderChangedText) : std::wstring(pszText);
}
