#include "shell/tallvanedoc.h"

#include "base/longpath.h"
#include "foldertree/dirtreeview.h"
#include "framework/messagebox.h"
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

std::wstring MissingFolderText(const std::wstring& path)
{
    return path + L"\n\nThe folder does not exist. Check the spelling and try again.";
}

BOOL CTallvaneDoc::OnOpenDocument(const std::wstring& path)
{
    const std::wstring extended = ExtendedLengthPath(path);
    const DWORD dwAttributes = ::GetFileAttributesW(extended.c_str());
    const DWORD dwError = dwAttributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : ERROR_SUCCESS;
    // Opened as a file, a missing folder would be told as a file not found.
    // A server that does not answer is another matter: the default opening
    // says that.
    if ((dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND) && !IsNetworkPath(path)) {
        AfxMessageBox(MissingFolderText(path), MB_ICONEXCLAMATION);
        return FALSE;
    }
    const bool bFolder =
        dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (bFolder && !IsNetworkPath(path)) {
        // The tree's selection shows it: from a kept scan, or by a walk.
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
