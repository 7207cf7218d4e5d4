// The native directory walker: measures one folder's sub-tree with the ntdll
// directory calls and reports one row per immediate sub-folder, a separator,
// "Selected folder" and "Total" through the job's row callback.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "scan/hostlinks.h"
#include "scan/nativeapi.h"
#include "scan/threaddata.h"

// Thrown by value when ntdll.dll or one of its four entry points is missing.
class EDirNTDLLErr {};
// Thrown by value when the abort event is found signalled.
class EDirAbortErr {};

// Lives for one Run on the scan worker thread. The walk keeps its path in a
// heap stack, so its depth does not depend on the thread's stack size.
class CDirWalker {
public:
    // Record buffer of each open folder: the shallow levels, where large
    // folders sit and a scan spends its time, get a large buffer so that a
    // folder is usually listed in one call; deep levels get a small one so
    // that a pathologically deep tree does not hold megabytes per level.
    static constexpr ULONG kMinRecordBuffer = 616; // one record with a 255-character name
    static constexpr ULONG kShallowRecordBuffer = 64 * 1024;
    static constexpr ULONG kDeepRecordBuffer = 4 * 1024;
    static constexpr int kShallowLevels = 16;
    // The abort event is looked at when at least this long has passed since
    // the last look, at every folder and every batch of records: a wait is a
    // kernel call, too dear for every folder, but the clock is not. Together
    // with the clock's own step (up to 16 ms) an abort is noticed well within
    // a tenth of a second, however wide or deep the tree.
    static constexpr ULONGLONG kAbortPollMs = 20;

    CDirWalker() = default;
    // For measurements: one buffer size for every level (at least kMinRecordBuffer).
    explicit CDirWalker(ULONG cbRecordBuffer);
    ~CDirWalker();
    CDirWalker(const CDirWalker&) = delete;
    CDirWalker& operator=(const CDirWalker&) = delete;

    // The walk and all rows. 0 when the selected folder cannot be opened
    // (no row reported), else the result of the "Total" row's callback.
    // Throws EDirNTDLLErr and EDirAbortErr.
    int Run(CThreadData& job);

    // Binds each entry point that is still unbound; throws EDirNTDLLErr.
    void BindNativeApi();
    // Opens one folder relative to hParent (or by its native path when
    // hParent is null), by the short name the listing gave it when its own
    // name fails. Null when both fail, after the warning box.
    // Each sub-folder that cannot be opened counts in the job's m_nUnreadable.
    HANDLE OpenDirectory(HANDLE hParent, const wchar_t* pszName, CThreadData& job,
                         const wchar_t* pszShortName = nullptr);
    bool OpenByOtherName(HANDLE hParent, const wchar_t* pszName, const wchar_t* pszShortName, HANDLE& hDir) const;
    bool FileIdOf(HANDLE hParent, const wchar_t* pszName, ULONGLONG& nFileId) const;
    // Walks one folder and everything below it; 0 when it cannot be opened.
    int WalkDirectory(HANDLE hParent, const wchar_t* pszName, CThreadData& job, int nDepth);

    // A folder entry that is a reparse point with this tag is a link to a
    // folder that lives elsewhere, counted but never entered: a name
    // surrogate (junction, symbolic link, mount point), or no tag at all.
    static bool IsLinkTag(DWORD dwReparseTag);

    // Wine lists a Unix symbolic link to a file as the file it leads to: no
    // attribute, no tag, the target's size and file id. Where the host cannot
    // be asked (CHostFileLinks), only the name a handle to it reports (the
    // target's real path) gives it away, and asking costs three calls into the
    // Wine server, about 175 us, against a few us for listing a file. So there
    // only files of this size or more are asked: they hold the bytes a link
    // would count twice, and they are few (1 in 15 in /usr).
    static constexpr ULONGLONG kLinkTestMinSize = 64 * 1024;

private:
    struct CFolderLevel;

    void PollAbort();
    // Stores the running figures into the job's progress record, if any.
    void PublishProgress();
    void CheckAbort()
    {
        if (::GetTickCount64() >= m_tNextAbortPoll)
            PollAbort();
    }
    // Opens pszName relative to the folder hParent (names are case-insensitive).
    NTSTATUS OpenRelative(HANDLE hParent, const wchar_t* pszName, ACCESS_MASK access, ULONG nShare,
                          ULONG nOptions, HANDLE& hOpened) const;
    // The same with the name given whole (a file id is 8 bytes, not a string).
    NTSTATUS OpenRelative(HANDLE hParent, UNICODE_STRING& name, ACCESS_MASK access, ULONG nShare, ULONG nOptions,
                          HANDLE& hOpened) const;
    DWORD ReparseTagOf(HANDLE hParent, const wchar_t* pszName, const BYTE* pRecord) const;
    // A file entry that is a link: it counts as a file of no size.
    // path is the open folders from the walk's root down to the one listed.
    bool IsFileLink(std::vector<CFolderLevel>& path, const wchar_t* pName, ULONG nNameChars, DWORD dwAttributes,
                    const BYTE* pRecord, ULONGLONG nSize);
    // Wine on Linux: whether the host says the name in the last folder of
    // path is a link.
    bool IsHostFileLink(std::vector<CFolderLevel>& path, const wchar_t* pName, ULONG nNameChars);
    // The path the system gives an open handle (for a link, its target's);
    // empty when it will not say.
    std::wstring FinalNameOf(HANDLE h);
    void Fold(CThreadData& job, bool bResetGroup);
    void ReportRow(CThreadData& job, const wchar_t* pszName, ERowKind nKind);
    void FinishSubFolder(CFolderLevel& parent, CThreadData& job);
    const BYTE* NextRecord(CFolderLevel& level);
    BYTE* RecordBuffer(size_t nLevel, ULONG& cbBuffer);
    bool IsOnCurrentPath(HANDLE hDir, std::vector<CFolderLevel>& path) const;
    struct CDirIdentity;
    CDirIdentity IdentityOf(HANDLE hDir) const;

    DWORD m_nTotalFiles = 0;
    DWORD m_nTotalSubDirs = 0;
    // Files lying directly in the selected folder, from the same listing as
    // every sub-folder row.
    DWORD m_nOwnFiles = 0;
    ULONGLONG m_nOwnSize = 0;
    ULONGLONG m_nOwnAlloc = 0;
    // Everything counted so far, for the progress record: every sub-folder
    // (walked, a link or unreadable) and every file, at any depth.
    DWORD m_nSeenFolders = 0;
    DWORD m_nSeenFiles = 0;
    ULONGLONG m_nSeenSize = 0;
    ULONGLONG m_nSeenAlloc = 0;
    CScanProgress* m_pProgress = nullptr; // the job's, borrowed for the walk
    HANDLE m_hAbortEvent = nullptr; // the job's, borrowed for the walk
    ULONGLONG m_tNextAbortPoll = 0;  // GetTickCount64 time of the next look at it
    HMODULE m_hNtDll = nullptr; // not referenced: ntdll.dll stays loaded for the process
    nativeapi::PFNRTLINITUNICODESTRING m_pfnRtlInitUnicodeString = nullptr;
    nativeapi::PFNNTOPENFILE m_pfnNtOpenFile = nullptr;
    nativeapi::PFNNTQUERYDIRECTORYFILE m_pfnNtQueryDirectoryFile = nullptr;
    nativeapi::PFNNTCLOSE m_pfnNtClose = nullptr;
    // Optional: without them the loop test falls back to GetFileInformationByHandle
    // and a reparse point that does not list its tag counts as a link.
    nativeapi::PFNNTQUERYINFORMATIONFILE m_pfnNtQueryInformationFile = nullptr;
    nativeapi::PFNNTQUERYVOLUMEINFORMATIONFILE m_pfnNtQueryVolumeInformationFile = nullptr;

    ULONG m_cbFixedBuffer = 0; // 0: sizes by level as above
    // The file system lists links to files unmarked (Wine): the host is
    // asked about every file, or where it cannot be, big files are asked for
    // their real path (kLinkTestMinSize).
    bool m_bUnmarkedFileLinks = false;
    std::unique_ptr<ULONG[]> m_nameInfo; // FILE_NAME_INFORMATION, made when first needed
    // Wine on Linux: the host tells a link from a file, for every file.
    CHostFileLinks m_hostLinks;
    std::string m_strHostPath; // scratch for the host's path of one file
    int m_nLastRowResult = 1;
    // One buffer per level of the path, reused by every folder at that level.
    std::vector<std::unique_ptr<BYTE[]>> m_buffers;
};
