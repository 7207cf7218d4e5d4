#include "shell/tallvanedoc.h"

#include "base/longpath.h"
#include "foldertree/dirtreeview.h"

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
    // Opens it as a file and reads nothing; on failure the user sees why.
    CDocument::OnOpenDocument(path);
    return TRUE;
}

void CTallvaneDoc::Serialize(HANDLE, BOOL) {}
