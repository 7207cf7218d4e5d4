// Helpers of the scan tests: a job that records its rows, a capture of the
// walker's warning boxes, and fixture pieces made from the Linux side of Wine.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "base/uniquehandle.h"
#include "export/exportrow.h"
#include "scan/scanseams.h"
#include "scan/threaddata.h"

namespace scantest {

struct Row {
    std::wstring name;
    DWORD nSubDirs = 0;
    DWORD nFiles = 0;
    ULONGLONG nSize = 0;
    ERowKind nKind = RK_SUBFOLDER;
    ULONGLONG nTotalSize = 0; // the job's running total at the callback; not compared
    ULONGLONG nAlloc = 0;     // bytes on disk; not compared (they depend on the file system)
    bool operator==(const Row& other) const
    {
        return name == other.name && nSubDirs == other.nSubDirs && nFiles == other.nFiles &&
               nSize == other.nSize && nKind == other.nKind;
    }
};
std::string Describe(const std::vector<Row>& rows);
// The row as the export library receives it, the kind mapped here on its own
// so that the program's mapping is checked against it.
ExportRow ExportRowOf(const Row& row);

Row SubRow(const std::wstring& name, DWORD nSubDirs, DWORD nFiles, ULONGLONG nSize);
Row SelectedRow(DWORD nFiles, ULONGLONG nSize);
Row TotalRow(DWORD nSubDirs, DWORD nFiles, ULONGLONG nSize);

// A job whose callback appends every row; an optional action runs inside the
// callback (after the row is recorded) to change the tree or set the abort
// event at a precise point of the walk.
class CRecordingJob : public CThreadData {
public:
    explicit CRecordingJob(const std::wstring& path);
    ~CRecordingJob() override;

    std::vector<Row> m_rows;
    void (*m_pfnOnRow)(CRecordingJob& job, const Row& row) = nullptr;
    void* m_pContext = nullptr;
    bool* m_pDestroyed = nullptr; // set when the job is destroyed

private:
    static int OnRow(const wchar_t* pszName, CThreadData* pJob);
};

// The rows without the separator's counters, which carry no meaning.
std::vector<Row> Meaningful(const std::vector<Row>& rows);

// Captures the walker's warning boxes while alive.
struct CapturedWarning {
    std::wstring text;
    std::wstring caption;
    UINT type = 0;
};
class CWarningCapture {
public:
    CWarningCapture();
    ~CWarningCapture();
    CWarningCapture(const CWarningCapture&) = delete;
    CWarningCapture& operator=(const CWarningCapture&) = delete;
    std::vector<CapturedWarning> Take();

private:
    CHook<scanseams::WarningBoxFn>::CGuard m_capture;
};

// Folders that are listed but cannot be opened: each is held open without
// sharing while the object lives, so every other open, by any name, fails
// (as on Windows for a folder another program holds). Works for root too,
// which the permission bits do not stop.
class CLockedFolders {
public:
    explicit CLockedFolders(const std::vector<std::wstring>& paths)
    {
        for (const std::wstring& path : paths) {
            CFileHandle h(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
            m_bHeld = m_bHeld && static_cast<bool>(h);
            m_handles.push_back(std::move(h));
        }
    }
    bool Held() const { return m_bHeld; }

private:
    std::vector<CFileHandle> m_handles;
    bool m_bHeld = true;
};

// Holds an entry of a folder without sharing, found by its file id: for names
// that no path can reach (a tab, a line break). Empty when it cannot.
CFileHandle HoldByFileId(const std::wstring& folder, const std::wstring& name);

// Linux side of Wine: the tests make links, names Windows forbids and deep
// chains of folders with /bin/sh, which Wine starts like any program. The
// Unix path of a Windows path comes from kernel32's wine_get_unix_file_name.
// Both exist only under Wine: on Windows the tests that need them skip.
bool HaveUnixSide();
std::string UnixPath(const std::wstring& windowsPath);
// Runs a /bin/sh script; true when it exits with 0. No double quotes or
// backslashes in the script.
bool RunShell(const std::string& script);

// Removes a fixture folder from the Linux side when it goes out of scope:
// names Windows forbids, and paths beyond MAX_PATH, defeat the Win32 removal.
class CUnixRemoval {
public:
    explicit CUnixRemoval(const std::wstring& windowsPath) : m_path(UnixPath(windowsPath)) {}
    ~CUnixRemoval()
    {
        if (!m_path.empty())
            RunShell("rm -rf '" + m_path + "'");
    }
    CUnixRemoval(const CUnixRemoval&) = delete;
    CUnixRemoval& operator=(const CUnixRemoval&) = delete;

private:
    std::string m_path;
};

} // namespace scantest
