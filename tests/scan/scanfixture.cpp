/*
 * Helpers of the scan tests. A recording job takes each row the walker reports through a static
 * callback into its own list and may run a test's action at that point. A warning capture routes
 * the walker's warning boxes into one shared list under a mutex, and the test drains that list
 * with Take. Under Wine, the Unix name function from kernel32 converts paths, and RunShell runs
 * /bin/sh scripts and polls a marker file for their exit status. HoldByFileId opens a folder entry
 * found by its file id.
 */
#include "scan/scanfixture.h"

#include <mutex>
#include <sstream>

#include "framework/handles.h"
#include "framework/messagebox.h"
#include "support/testsupport.h"

namespace scantest {

namespace {
// A scan's failure box joins the boxes every test program captures, as the
// program routes it to its own box.
const auto g_failureBoxRoute = scanseams::FailureBoxHook().Install(
    [](const std::wstring& text, UINT type) { return AfxMessageBox(text, type); });

// Every access to g_warnings, from the installed hook and from Take, holds this lock.
std::mutex g_warningLock;
std::vector<CapturedWarning> g_warnings;

// Signature of kernel32's wine_get_unix_file_name: a wide Windows path in, a narrow Unix path out.
typedef char*(CDECL* PFNWINEGETUNIXFILENAME)(LPCWSTR);

// Returns null when kernel32 has no such export, that is outside Wine. The cast goes through a
// plain function pointer to change the type of the address GetProcAddress returns.
PFNWINEGETUNIXFILENAME UnixNameFunction()
{
    HMODULE hKernel = ::GetModuleHandleW(L"kernel32.dll");
    return reinterpret_cast<PFNWINEGETUNIXFILENAME>(
        reinterpret_cast<void (*)()>(::GetProcAddress(hKernel, "wine_get_unix_file_name")));
}
} // namespace

// One line per row, for test failure messages.
std::string Describe(const std::vector<Row>& rows)
{
    std::ostringstream out;
    for (const Row& row : rows)
        out << "\n  [" << row.nKind << "] " << testsupport::WideToUtf8(row.name) << " subdirs="
            << row.nSubDirs << " files=" << row.nFiles << " bytes=" << row.nSize;
    return out.str();
}

Row SubRow(const std::wstring& name, DWORD nSubDirs, DWORD nFiles, ULONGLONG nSize)
{
    return Row{name, nSubDirs, nFiles, nSize, RK_SUBFOLDER};
}
Row SelectedRow(DWORD nFiles, ULONGLONG nSize)
{
    return Row{kSelectedRowName, 0, nFiles, nSize, RK_SELECTED};
}
Row TotalRow(DWORD nSubDirs, DWORD nFiles, ULONGLONG nSize)
{
    return Row{kTotalRowName, nSubDirs, nFiles, nSize, RK_TOTAL};
}

// The walker calls m_pfnRowCallback for each row, so setting it here routes every row to OnRow.
CRecordingJob::CRecordingJob(const std::wstring& path)
{
    m_strPath = path;
    m_pfnRowCallback = &CRecordingJob::OnRow;
}

// A test can pass a flag through m_pDestroyed to see when the walker has destroyed the job.
CRecordingJob::~CRecordingJob()
{
    if (m_pDestroyed)
        *m_pDestroyed = true;
}

// The cast is valid because only the CRecordingJob constructor installs this callback. The row is
// recorded before the optional action runs, so the action sees it as m_rows.back(). The return
// value is the number of rows so far.
int CRecordingJob::OnRow(const wchar_t* pszName, CThreadData* pJob)
{
    auto* pSelf = static_cast<CRecordingJob*>(pJob);
    pSelf->m_rows.push_back(
        Row{pszName, pJob->m_nSubDirs, pJob->m_nFiles, pJob->m_nSize, pJob->m_nRowKind,
            pJob->m_nTotalSize, pJob->m_nAlloc});
    if (pSelf->m_pfnOnRow)
        pSelf->m_pfnOnRow(*pSelf, pSelf->m_rows.back());
    return static_cast<int>(pSelf->m_rows.size());
}

// The separator's counters are zeroed so that comparisons ignore them.
std::vector<Row> Meaningful(const std::vector<Row>& rows)
{
    std::vector<Row> out = rows;
    for (Row& row : out) {
        if (row.nKind == RK_SEPARATOR) {
            row.nSubDirs = 0;
            row.nFiles = 0;
            row.nSize = 0;
        }
    }
    return out;
}

CWarningCapture::CWarningCapture()
    : m_capture(scanseams::WarningBoxHook().Install(
          [](const std::wstring& text, const std::wstring& caption, UINT type) {
              std::lock_guard<std::mutex> lock(g_warningLock);
              g_warnings.push_back(CapturedWarning{text, caption, type});
              return IDOK;
          }))
{
    // The warning list is shared by all captures; this Take discards warnings collected before
    // this capture existed.
    Take();
}

CWarningCapture::~CWarningCapture() = default;

// Swapping hands over the collected warnings and leaves the shared list empty.
std::vector<CapturedWarning> CWarningCapture::Take()
{
    std::lock_guard<std::mutex> lock(g_warningLock);
    std::vector<CapturedWarning> out;
    out.swap(g_warnings);
    return out;
}

bool HaveUnixSide()
{
    return UnixNameFunction() != nullptr;
}

// An empty string means the conversion was not possible. The returned buffer is released with
// HeapFree on the process heap after it is copied.
std::string UnixPath(const std::wstring& windowsPath)
{
    const PFNWINEGETUNIXFILENAME pfn = UnixNameFunction();
    if (!pfn)
        return std::string();
    char* psz = pfn(windowsPath.c_str());
    if (!psz)
        return std::string();
    std::string out = psz;
    ::HeapFree(::GetProcessHeap(), 0, psz);
    return out;
}

// Wine starts a Unix program without a process handle to wait on, so the
// script leaves its exit status in a marker file, renamed into place only once
// complete, and the test polls for it.
bool RunShell(const std::string& script)
{
    // The process id and this counter give each call its own marker name.
    static LONG s_nCounter = 0;
    wchar_t szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    const std::wstring marker = std::wstring(szTemp) + L"tvshell-" +
                                std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                std::to_wstring(::InterlockedIncrement(&s_nCounter)) + L".done";
    const std::string unixMarker = UnixPath(marker);
    if (unixMarker.empty())
        return false;
    // The script runs in a subshell. Its status is written to a .tmp file and renamed into place
    // with mv, so the poller never reads a half-written marker. A double quote in the script would
    // end the quoted argument.
    std::wstring cmd = L"/bin/sh -c \"(" + testsupport::Utf8ToWide(script) + L"); echo $? > '" +
                       testsupport::Utf8ToWide(unixMarker) + L".tmp' && mv '" +
                       testsupport::Utf8ToWide(unixMarker) + L".tmp' '" +
                       testsupport::Utf8ToWide(unixMarker) + L"'\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    // Whatever Wine hands back for a Unix program is closed, never waited on.
    CKernelHandle hProcess(pi.hProcess);
    CKernelHandle hThread(pi.hThread);
    // A script may run up to 120 seconds before RunShell gives up.
    const ULONGLONG tEnd = ::GetTickCount64() + 120000;
    while (::GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (::GetTickCount64() > tEnd)
            return false;
        ::Sleep(10);
    }
    CFileHandle hMarker(::CreateFileW(marker.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    char szStatus[16] = {};
    DWORD cb = 0;
    // When the marker cannot be opened, cb stays 0 and the result is false.
    if (hMarker)
        ::ReadFile(hMarker.Get(), szStatus, sizeof(szStatus) - 1, &cb, nullptr);
    hMarker.Reset();
    ::DeleteFileW(marker.c_str());
    // Only an exit status of exactly 0 counts as success.
    return std::string(szStatus, cb) == "0\n";
}

ExportRow ExportRowOf(const Row& row)
{
    ExportRow out;
    out.strName = row.name;
    // Any kind other than separator, selected or total maps to ERK_SUBFOLDER.
    out.nKind = row.nKind == RK_SEPARATOR  ? ERK_SEPARATOR
                : row.nKind == RK_SELECTED ? ERK_SELECTED
                : row.nKind == RK_TOTAL    ? ERK_TOTAL
                                           : ERK_SUBFOLDER;
    out.nSubDirs = row.nSubDirs;
    out.nFiles = row.nFiles;
    out.nBytes = row.nSize;
    out.nAllocBytes = row.nAlloc;
    return out;
}

// The folder is listed through its handle and the entry is opened relative to it by file id, so a
// name that no path can reach is still found. It returns an empty handle when the folder cannot be
// opened or no entry matches.
CFileHandle HoldByFileId(const std::wstring& folder, const std::wstring& name)
{
    CFileHandle hFolder(::CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!hFolder)
        return CFileHandle();
    // The alignment suits the FILE_ID_BOTH_DIR_INFO records read from the buffer.
    alignas(8) BYTE buffer[16384];
    FILE_INFO_BY_HANDLE_CLASS infoClass = FileIdBothDirectoryRestartInfo;
    while (::GetFileInformationByHandleEx(hFolder.Get(), infoClass, buffer, sizeof(buffer))) {
        // The first call restarts the listing; later calls continue it until no entries are left.
        infoClass = FileIdBothDirectoryInfo;
        for (const BYTE* p = buffer;;) {
            const auto* pInfo = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(p);
            // FileNameLength is in bytes, so it is divided by the size of a wide character.
            if (std::wstring(pInfo->FileName, pInfo->FileNameLength / sizeof(wchar_t)) == name) {
                FILE_ID_DESCRIPTOR id{};
                id.dwSize = sizeof(id);
                id.Type = FileIdType;
                id.FileId = pInfo->FileId;
                // A share mode of 0 holds the entry without sharing while the handle lives.
                return CFileHandle(::OpenFileById(hFolder.Get(), &id, GENERIC_READ, 0, nullptr,
                                                  FILE_FLAG_BACKUP_SEMANTICS));
            }
            // An offset of 0 marks the last record in this buffer.
            if (pInfo->NextEntryOffset == 0)
                break;
            p += pInfo->NextEntryOffset;
        }
    }
    return CFileHandle();
}

} // namespace scantest
