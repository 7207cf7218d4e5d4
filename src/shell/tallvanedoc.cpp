#include "shell/tallvanedoc.h"

#include "base/longpath.h"
#include "foldertree/dirtreeview.h"
#include "framework/messagebox.h"
#include "framework/winapp.h"
#include "shell/mainframe.h"

IMPLEMENT_DYNCREATE(CTallvaneDoc, CModelDocument)

bool IsNetworkPath(const std::wstring& path)
{
    if (path.size() < 2 || path[0] != L'\\' || path[1] != L'\\')
        return false;
    // "\\.\" names a device, which the scan-file open refuses with its
    // reason. A long path ("\\?\") goes the way of a server's: the tree
    // knows drives and servers, not that spelling.
    return !(path.size() >= 4 && path[2] == L'.' && path[3] == L'\\');
}

BOOL CTallvaneDoc::OnNewDocument()
{
    if (!CModelDocument::OnNewDocument())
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
        if (CMainFrame* pFrame = CWnd::FromHandleAs<CMainFrame>(AfxGetMainWnd()))
            pFrame->KeepFocusOffAnUnchosenTree();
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
    // frame says so in a box when it is none. So is a local path whose
    // attributes cannot be had: Wine gives none for a FIFO or a device, and
    // the scan-file open tells the user why it reads nothing of them.
    const bool bFile = !bFolder && (dwAttributes != INVALID_FILE_ATTRIBUTES || !IsNetworkPath(path));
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
