// CMainFrame: scan files. A file that ncdu, gdu or this program saved is read
// on a worker (CScanFileJob) while the status bar shows how far it has come;
// its scan then joins the kept scans under a path of its own and a root item
// of its own in the tree, and is browsed like any kept scan. Nothing in it is
// on this machine's disks, so nothing of it is walked, asked of the shell or
// measured for free space.
#include "shell/mainframe.h"

#include <shellapi.h>

#include <cwchar>
#include <utility>

#include "foldertree/dirtreeview.h"
#include "framework/messagebox.h"
#include "framework/winapp.h"
#include "results/tallvaneview.h"
#include "scanstore/keptscans.h"
#include "shell/openscandialog.h"
#include "shell/scanfilejob.h"

namespace {

// Seconds since 1970 as a FILETIME.
FILETIME FileTimeOfUnixTime(int64_t nSeconds)
{
    constexpr uint64_t kEpochDifference = 116444736000000000ULL; // 1601 to 1970, in 100 ns
    const uint64_t n = kEpochDifference + static_cast<uint64_t>(nSeconds) * 10000000ULL;
    FILETIME ft{};
    ft.dwLowDateTime = static_cast<DWORD>(n);
    ft.dwHighDateTime = static_cast<DWORD>(n >> 32);
    return ft;
}

// "2026-12-16 14:02", local time.
std::wstring DateText(const FILETIME& ft)
{
    FILETIME ftLocal{};
    SYSTEMTIME st{};
    if (!::FileTimeToLocalFileTime(&ft, &ftLocal) || !::FileTimeToSystemTime(&ftLocal, &st))
        return std::wstring();
    wchar_t sz[32] = L"";
    std::swprintf(sz, 32, L"%04u-%02u-%02u %02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
    return sz;
}

// The file's timestamp, when it says one a scan can have been made at (not
// before 1970, nor past the year 30000).
bool HasTakenTime(const CScanJsonInfo& info)
{
    return info.nTimestamp > 0 && info.nTimestamp < (int64_t{1} << 40);
}

// Who made the scan and when, as far as the file says: "ncdu 1.18,
// 2026-12-16 14:02"; the file's own name when it says neither.
std::wstring MadeByText(const CScanJsonInfo& info, const std::wstring& file)
{
    std::wstring text = info.strProgName;
    if (!info.strProgVer.empty())
        text += (text.empty() ? L"" : L" ") + info.strProgVer;
    if (HasTakenTime(info)) {
        const std::wstring date = DateText(FileTimeOfUnixTime(info.nTimestamp));
        if (!date.empty())
            text += (text.empty() ? L"" : L", ") + date;
    }
    if (text.empty()) {
        const size_t nSlash = file.find_last_of(L"\\/");
        text = nSlash == std::wstring::npos ? file : file.substr(nSlash + 1);
    }
    return text;
}

// Gives the drop back to the system on every path.
class CDropHandle {
public:
    explicit CDropHandle(HDROP hDrop) : m_hDrop(hDrop) {}
    ~CDropHandle() { ::DragFinish(m_hDrop); }
    CDropHandle(const CDropHandle&) = delete;
    CDropHandle& operator=(const CDropHandle&) = delete;
    HDROP Get() const { return m_hDrop; }

private:
    HDROP m_hDrop;
};


} // namespace

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

void CMainFrame::OpenScanFile(const std::wstring& path)
{
    CancelScanFileRead();
    auto pJob = std::make_unique<CScanFileJob>(path, m_hWnd, WM_SCANFILEREAD, ++m_nScanFileCookie);
    if (!pJob->Start()) {
        AfxMessageBox(L"The scan file " + path + L" cannot be opened: " + pJob->Error() + L".", MB_ICONERROR);
        return;
    }
    m_pScanFileJob = std::move(pJob);
    ShowReadProgress();
    ::SetTimer(m_hWnd, kReadTimer, 100, nullptr);
}

void CMainFrame::ShowReadProgress()
{
    if (m_pScanFileJob)
        ShowStatus(L"Reading " + m_pScanFileJob->Path() + L" \u2013 " +
                   std::to_wstring(m_pScanFileJob->PercentRead()) + L"% (Esc to stop)");
}

BOOL CMainFrame::CancelScanFileRead()
{
    if (!m_pScanFileJob)
        return FALSE;
    m_pScanFileJob.reset(); // stops the read within 256 KB and waits for it
    if (m_hWnd) {
        ::KillTimer(m_hWnd, kReadTimer);
        ShowStatus(L"Opening the scan file stopped");
    }
    return TRUE;
}

LRESULT CMainFrame::OnScanFileRead(WPARAM nCookie, LPARAM)
{
    // The message of a read stopped since is left over: nothing to take.
    if (!m_pScanFileJob || nCookie != m_nScanFileCookie)
        return 0;
    std::unique_ptr<CScanFileJob> pJob = std::move(m_pScanFileJob);
    pJob->Wait();
    // A box's loop may carry out a close of this frame: it waits for the handler.
    const CCloseHold hold(this);
    ::KillTimer(m_hWnd, kReadTimer);
    if (!pJob->Succeeded()) {
        ShowStatus(L"The scan file was not opened");
        KeepFocusOffAnUnchosenTree();
        AfxMessageBox(L"The scan file " + pJob->Path() + L" cannot be opened.\n\n" + pJob->Error(), MB_ICONERROR);
        return 0;
    }
    ShowScanFile(*pJob);
    return 0;
}

void CMainFrame::ShowScanFile(CScanFileJob& job)
{
    CTallvaneView* pView = GetResultsView();
    CDirTreeView* pTree = GetTreeView();
    if (!pView || !pTree)
        return;
    const CScanJsonInfo& info = job.Info();
    CScanOrigin origin;
    origin.strFile = job.Path();
    origin.strRoot = job.Store()->RootPath();
    // Paths the file names are joined as where it was made: a Windows path
    // (this program's own files) with backslashes, any other with slashes.
    const bool bWindowsRoot =
        origin.strRoot.find(L'\\') != std::wstring::npos && origin.strRoot.find(L'/') == std::wstring::npos;
    origin.cSeparator = bWindowsRoot ? L'\\' : L'/';
    origin.strCaption = origin.strRoot + L" (" + MadeByText(info, job.Path()) + L")";
    FILETIME ftTaken{};
    if (HasTakenTime(info))
        ftTaken = FileTimeOfUnixTime(info.nTimestamp);
    else
        ::GetSystemTimeAsFileTime(&ftTaken);
    const std::wstring caption = origin.strCaption;
    const std::wstring root = pView->Model() ? pView->Model()->KeepOpened(job.Store(), ftTaken, std::move(origin)) : std::wstring();
    if (root.empty() || !pTree->m_wndTree.AddScanRoot(caption, root)) {
        AfxMessageBox(L"The scan file " + job.Path() + L" was read, but its scan cannot be shown.", MB_ICONERROR);
        return;
    }
    OpenFolder(root);
}

void CMainFrame::KeepFocusOffAnUnchosenTree()
{
    CDirTreeView* pTree = GetTreeView();
    CTallvaneView* pView = GetResultsView();
    if (pTree && pView && pTree->GetSelectedPath().empty() && GetActiveView() == pTree)
        SetActiveView(pView, FALSE); // a click on the tree makes it the active view again
}

BOOL CMainFrame::RefuseRescan(const std::wstring& path)
{
    if (!IsOpenedScanPath(path))
        return FALSE;
    const CCloseHold hold(this);
    const CDiskModel* pModel = GetModel();
    const CKeptScan* pKept = pModel ? pModel->FindOpened(path) : nullptr;
    const std::wstring file = pKept ? pKept->pOrigin->strFile : std::wstring(L"a scan file");
    const std::wstring shown = pModel ? pModel->DisplayPath(path) : path;
    AfxMessageBox(shown + L" was read from " + file +
                      L": it is not on this computer and cannot be scanned again here.\n\n"
                      L"Scan it again where it lies (for example with ncdu -o or gdu -o) and open the new file.",
                  MB_ICONINFORMATION);
    return TRUE;
}

void CMainFrame::OnFileOpenScan()
{
    std::wstring path;
    if (OpenScanDialogHook()(m_hWnd, path) && !path.empty())
        OpenScanFile(path);
}

LRESULT CMainFrame::OnDropFiles(WPARAM wParam, LPARAM)
{
    std::wstring path;
    {
        const CDropHandle drop(reinterpret_cast<HDROP>(wParam));
        // The first of several: one folder or one scan is shown at a time.
        if (::DragQueryFileW(drop.Get(), 0xFFFFFFFF, nullptr, 0) == 0)
            return 0;
        const UINT nChars = ::DragQueryFileW(drop.Get(), 0, nullptr, 0);
        path.resize(nChars + 1);
        path.resize(::DragQueryFileW(drop.Get(), 0, path.data(), nChars + 1));
    }
    // A folder opens as one typed in the path bar; a file is read as a scan file.
    if (!path.empty())
        if (CWinApp* pApp = AfxGetApp())
            pApp->OpenDocumentFile(path);
    return 0;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (m_pScanFileJob && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        CancelScanFileRead();
        return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}
