// CMainFrame: copying the selected rows, exporting the list as CSV, saving the
// kept scan as a scan file, and the View choices that change how the figures
// are counted or shown (names beginning with a period, size on disk, sizes in
// the tree, a box for each unreadable folder).
#include "shell/mainframe.h"

#include "export/csvwriter.h"
#include "export/safewrite.h"
#include "framework/messagebox.h"
#include "results/tallvaneview.h"
#include "scanjson/storejson.h"
#include "settings/regsettings.h"
#include "shell/clipboardtext.h"
#include "shell/exportdialog.h"
#include "shell/rowexport.h"

namespace {

// The frame's edit forwarding gives an edit field with the focus (the path
// bar's) its own copy when no handler takes the command.
bool EditFieldHasFocus(HWND hFrame)
{
    HWND hFocus = ::GetFocus();
    if (!hFocus || (hFocus != hFrame && !::IsChild(hFrame, hFocus)))
        return false;
    wchar_t szClass[16] = {};
    return ::GetClassNameW(hFocus, szClass, ARRAYSIZE(szClass)) && ::lstrcmpiW(szClass, L"Edit") == 0;
}

std::wstring SystemErrorText(DWORD dwError)
{
    wchar_t* pszText = nullptr;
    const DWORD cch = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                           FORMAT_MESSAGE_IGNORE_INSERTS,
                                       nullptr, dwError, 0, reinterpret_cast<LPWSTR>(&pszText), 0, nullptr);
    std::wstring text = cch && pszText ? std::wstring(pszText, cch) : std::wstring();
    if (pszText)
        ::LocalFree(pszText);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    if (text.empty())
        text = L"Error " + std::to_wstring(dwError) + L".";
    return text;
}

std::wstring ExportFailureText(const std::wstring& strPath, DWORD dwError)
{
    std::wstring reason;
    switch (dwError) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        reason = L"The folder does not exist.";
        break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        reason = L"The file is open in another program. Close it there, then export again.";
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        reason = L"The folder cannot be written to, or a read-only file of that name is in the way.";
        break;
    default:
        break;
    }
    std::wstring text = L"The list could not be saved to\n" + strPath + L"\n\n";
    if (!reason.empty())
        text += reason + L"\n";
    text += SystemErrorText(dwError) + L"\n\nNothing was written. Choose another folder or name.";
    return text;
}

// A kept scan's time as a scan file's metadata gives it: seconds since 1970;
// -1 (now) for a time before then, which no scan was made at.
int64_t UnixTimeOf(const FILETIME& ft)
{
    constexpr uint64_t kEpochDifference = 116444736000000000ULL; // 1601 to 1970, in 100 ns
    const uint64_t n = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return n > kEpochDifference ? static_cast<int64_t>((n - kEpochDifference) / 10000000ULL) : -1;
}

} // namespace

void CMainFrame::OnEditCopy()
{
    if (EditFieldHasFocus(m_hWnd)) {
        SetMsgHandled(FALSE);
        return;
    }
    CTallvaneView* pView = GetResultsView();
    if (!pView)
        return;
    if (pView->GetPaneView() == CTallvaneView::kLargestFilesView) {
        const std::vector<CTallvaneView::LargeFileRecord> files = pView->GetSelectedLargeFiles();
        if (!files.empty() && !PutTextOnClipboard(m_hWnd, SpreadsheetText(files)))
            ShowStatus(L"The rows could not be copied: another program is using the clipboard");
        return;
    }
    const std::vector<CTallvaneView::RowRecord> rows = pView->GetSelectedRows();
    // Nothing selected copies nothing: what the clipboard held stays there.
    if (rows.empty())
        return;
    if (!PutTextOnClipboard(m_hWnd, SpreadsheetText(rows, pView->GetSizeCaption())))
        ShowStatus(L"The rows could not be copied: another program is using the clipboard");
}

void CMainFrame::OnUpdateEditCopy(CCmdUI& cmdUI)
{
    CTallvaneView* pView = GetResultsView();
    const bool bLargest = pView && pView->GetPaneView() == CTallvaneView::kLargestFilesView;
    cmdUI.Enable(EditFieldHasFocus(m_hWnd) ||
                 (pView && (bLargest ? !pView->LargestFilesList().GetSelectedItems().empty()
                                     : pView->HasSelectedRows())));
}

BOOL CMainFrame::CanExport()
{
    // A running scan's rows have no total yet, and an aborted scan's never
    // get one: a file of either would pass for a whole folder's figures.
    CTallvaneView* pView = GetResultsView();
    return !m_bScanning && pView && pView->HasCompleteRows();
}

void CMainFrame::OnFileExport()
{
    if (!CanExport())
        return;
    CTallvaneView* pView = GetResultsView();
    std::wstring path;
    const std::wstring name = SuggestedListName(pView->UserPath(GetShownFolder()));
    if (!SaveListDialogHook()(m_hWnd, name, path) || path.empty())
        return;
    // The rows in the walker's order, whatever the list's sort: the same file
    // as the console scanner's for the same folder.
    const std::string bytes = tvexport::CsvDocument(ExportRowsOf(pView->GetAllRows()));
    const DWORD dwError = tvexport::WriteFileReplacing(path, bytes);
    if (dwError != ERROR_SUCCESS) {
        AfxMessageBox(ExportFailureText(path, dwError), MB_ICONERROR);
        return;
    }
    ShowStatus(L"List saved to " + path);
}

void CMainFrame::OnUpdateFileExport(CCmdUI& cmdUI)
{
    cmdUI.Enable(CanExport());
}

void CMainFrame::OnFileSaveScan()
{
    CTallvaneView* pView = GetResultsView();
    std::shared_ptr<CScanStore> pStore;
    uint32_t nFolder = CScanStore::kNone;
    if (m_bScanning || !pView || !pView->ShownStoreFolder(pStore, nFolder))
        return;
    std::wstring path;
    const std::wstring shown = pView->UserPath(GetShownFolder());
    if (!SaveScanDialogHook()(m_hWnd, SuggestedFileName(shown, L".json"), path) || path.empty())
        return;
    // The file says when the scan was made (a walk's end, or the time the
    // opened file gave), not when it was saved.
    uint32_t nKeptFolder = CScanStore::kNone;
    const CKeptScan* pKept = GetModel()->Peek(pStore->FolderPath(nFolder), nKeptFolder);
    const int64_t nTaken = pKept && pKept->pStore == pStore ? UnixTimeOf(pKept->ftTaken) : -1;
    std::wstring error;
    bool bSaved = false;
    {
        const CWaitCursor waitCursor;
        // A scan read from a file keeps the root's name that file gave it.
        bSaved = WriteStoreJson(*pStore, nFolder, path, error, pView->UserPath(pStore->FolderPath(nFolder)),
                                nTaken);
    }
    if (!bSaved) {
        AfxMessageBox(L"The scan could not be saved to " + path + L".\n\n" + error, MB_ICONERROR);
        return;
    }
    ShowStatus(L"Scan saved to " + path);
}

void CMainFrame::OnUpdateFileSaveScan(CCmdUI& cmdUI)
{
    CTallvaneView* pView = GetResultsView();
    std::shared_ptr<CScanStore> pStore;
    uint32_t nFolder = CScanStore::kNone;
    cmdUI.Enable(!m_bScanning && pView && pView->ShownStoreFolder(pStore, nFolder));
}

void CMainFrame::OnViewDotNames()
{
    const CRegSettings settings;
    settings.SetIncludeDotNames(!settings.GetIncludeDotNames());
    // The rows shown, and every kept scan, were counted the other way.
    if (CDiskModel* pModel = GetModel())
        pModel->DropWalkedScans();
    ReadFigureOptions();
    // A scan file's folder holds what its file says: nothing to count again.
    if (!IsOpenedScanPath(GetShownFolder()))
        OnRefresh();
}

void CMainFrame::OnUpdateViewDotNames(CCmdUI& cmdUI)
{
    cmdUI.SetCheck(CRegSettings().GetIncludeDotNames() ? 1 : 0);
}

void CMainFrame::OnViewSizeOnDisk()
{
    // Both sizes of every row are at hand: nothing is walked again.
    const CRegSettings settings;
    const BOOL bOnDisk = !settings.GetSizeOnDisk();
    settings.SetSizeOnDisk(bOnDisk);
    if (CTallvaneView* pView = GetResultsView())
        pView->SetSizeOnDisk(bOnDisk);
    ReadFigureOptions();
    ShowScanProgress();
}

void CMainFrame::OnUpdateViewSizeOnDisk(CCmdUI& cmdUI)
{
    const CTallvaneView* pView = GetResultsView();
    cmdUI.SetCheck(pView && pView->ReportList().IsSizeOnDisk() ? 1 : 0);
}

void CMainFrame::OnViewTreeSizes()
{
    const CRegSettings settings;
    settings.SetTreeSizes(!settings.GetTreeSizes());
    ReadFigureOptions();
}

void CMainFrame::OnUpdateViewTreeSizes(CCmdUI& cmdUI)
{
    const CDiskModel* pModel = GetModel();
    cmdUI.SetCheck(pModel && pModel->Options().bTreeSizes ? 1 : 0);
}

void CMainFrame::OnViewWarnUnreadable()
{
    // Counted either way: the next scan reads the choice, nothing is scanned again.
    const CRegSettings settings;
    settings.SetWarnEachUnreadable(!settings.GetWarnEachUnreadable());
    ReadFigureOptions();
}

void CMainFrame::OnUpdateViewWarnUnreadable(CCmdUI& cmdUI)
{
    cmdUI.SetCheck(CRegSettings().GetWarnEachUnreadable() ? 1 : 0);
}
