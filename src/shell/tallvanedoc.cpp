#include "shell/tallvanedoc.h"

#include "base/longpath.h"
#include "foldertree/dirtreeview.h"
#include "framework/winapp.h"
#include "shell/mainframe.h"

IMPLEMENT_DYNCREATE(CTallvaneDoc, CDocument)

bool IsNetworkPath(const std::wstring& path)
{
    return path.size() > 1 && path[0] == L'\\' && path[1] == L'\\';
}

BOOL CTallvaneDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetTitle(std::wstring());
    return TRUE;
}

BOOL CTallvaneDoc::OnOpenDocument(const std::wstring& path)
{
    const DWORD dwAttributes = PathAttributes(path);
    const bool bFolder =
        dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (bFolder && !IsNetworkPath(path)) {
        // The tree's selection change starts the scan.
        for (CView* pView : GetViews()) {
            CDirTreeView* pTree = DynamicDowncast<CDirTreeView>(pView);
            if (pTree && pTree->SelectPath(path))
                return TRUE;
        }
    }
    // A file is a scan file to read (ncdu's, gdu's or this program's); the
    // frame says so in a box when it is none.
    const bool bFile = dwAttributes != INVALID_FILE_ATTRIBUTES && !bFolder;
    if (bFile)
        if (CMainFrame* pFrame = CWnd::FromHandleAs<CMainFrame>(AfxGetMainWnd())) {
            pFrame->OpenScanFile(path);
            return TRUE;
        }
    // Opens it as a file and reads nothing; on failure the user sees why.
    CDocument::OnOpenDocument(path);
    return TRUE;
}

void CTallvaneDoc::Serialize(HANDLE, BOOL) {}
