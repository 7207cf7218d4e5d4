#include "scan/dirwalker.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>

#include "scan/scanseams.h"

using namespace nativeapi;

namespace {

constexpr wchar_t kSystemVolumeInformation[] = L"System Volume Information";
constexpr wchar_t kOpenFailureCaption[] = L"Unable to open directory";
constexpr size_t kNameChars = 260;

// A folder as the user names it: the selected folder is opened by its native
// path ("\??\C:\a", "\??\UNC\server\share"), which means nothing to a reader.
std::wstring ShownFolderName(const wchar_t* pszName)
{
    const std::wstring name = pszName;
    if (name.compare(0, 8, L"\\??\\UNC\\") == 0)
        return L"\\\\" + name.substr(8);
    if (name.compare(0, 4, L"\\??\\") == 0)
        return name.substr(4);
    return name;
}

// Owns one folder handle opened with NtOpenFile.
class CNtHandle {
public:
    CNtHandle() = default;
    CNtHandle(HANDLE h, PFNNTCLOSE pfnClose) noexcept : m_h(h), m_pfnClose(pfnClose) {}
    ~CNtHandle() { Reset(); }
    CNtHandle(CNtHandle&& other) noexcept
        : m_h(std::exchange(other.m_h, nullptr)), m_pfnClose(other.m_pfnClose)
    {
    }
    CNtHandle& operator=(CNtHandle&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_h = std::exchange(other.m_h, nullptr);
            m_pfnClose = other.m_pfnClose;
        }
        return *this;
    }
    CNtHandle(const CNtHandle&) = delete;
    CNtHandle& operator=(const CNtHandle&) = delete;

    HANDLE Get() const noexcept { return m_h; }
    explicit operator bool() const noexcept { return m_h != nullptr; }
    void Reset() noexcept
    {
        if (m_h)
            m_pfnClose(m_h);
        m_h = nullptr;
    }

private:
    HANDLE m_h = nullptr;
    PFNNTCLOSE m_pfnClose = nullptr;
};

template <class T>
T ReadField(const BYTE* pRecord, size_t offset)
{
    T value;
    std::memcpy(&value, pRecord + offset, sizeof(value));
    return value;
}

// "." and ".." always; with them, unless the job wants them, every name
// beginning with a period. The name is not aligned in the record.
bool IsSkippedName(const wchar_t* pName, ULONG nNameChars, BOOL bIncludeDotNames)
{
    wchar_t chars[3] = {};
    std::memcpy(chars, pName, std::min<ULONG>(nNameChars, 3) * sizeof(wchar_t));
    if (nNameChars == 0 || chars[0] == 0)
        return true;
    if (chars[0] != L'.')
        return false;
    if (!bIncludeDotNames)
        return true;
    return nNameChars == 1 || (nNameChars == 2 && chars[1] == L'.');
}

} // namespace

// Volume and file id: what makes two open handles the same directory.
struct CDirWalker::CDirIdentity {
    bool bKnown = false;
    DWORD dwVolume = 0;
    ULONGLONG nFileIndex = 0;

    bool SameAs(const CDirIdentity& other) const
    {
        return bKnown && other.bKnown && dwVolume == other.dwVolume &&
               nFileIndex == other.nFileIndex;
    }
};

// One open folder on the current path of the walk.
struct CDirWalker::CFolderLevel {
    CNtHandle hDir;
    int nDepth = 0;
    BYTE* pBuffer = nullptr; // borrowed from the walker's pool for this level
    ULONG cbBuffer = 0;
    ULONG cbBatch = 0;       // bytes of the current batch
    ULONG nNext = 0;         // offset of the next record to read in the batch
    bool bInBatch = false;
    bool bEnded = false;     // the folder has no more entries
    CDirIdentity id;         // filled only when a link needs the loop test
    uint32_t nStored = CWalkSink::kNone; // this folder in the job's sink, if it records into one
    uint32_t nStoreFlags = 0;             // what the store learns of it when it ends
    wchar_t szName[kNameChars] = {}; // the sub-folder being walked below this level
    std::wstring strFinalName;       // this folder's real path, once a file link test needed it
    // Its host's path (Wine on Linux), once a file needed it: built from its
    // parent's and its name, or asked of the handle where that fails.
    std::string strHostPath;
    bool bHostPathKnown = false;
    bool bHostPathAsked = false; // asked of the handle: no better source
};

CDirWalker::CDirWalker(ULONG cbRecordBuffer)
    : m_cbFixedBuffer(std::max(cbRecordBuffer, kMinRecordBuffer))
{
}

CDirWalker::~CDirWalker() = default;

void CDirWalker::BindNativeApi()
{
    if (!m_hNtDll)
        m_hNtDll = ::GetModuleHandleW(scanseams::NativeModuleName().c_str());
    if (!m_hNtDll)
        throw EDirNTDLLErr();
    if (!m_pfnRtlInitUnicodeString)
        m_pfnRtlInitUnicodeString = ProcAddress<PFNRTLINITUNICODESTRING>(m_hNtDll, "RtlInitUnicodeString");
    if (!m_pfnNtOpenFile)
        m_pfnNtOpenFile = ProcAddress<PFNNTOPENFILE>(m_hNtDll, "NtOpenFile");
    if (!m_pfnNtQueryDirectoryFile)
        m_pfnNtQueryDirectoryFile = ProcAddress<PFNNTQUERYDIRECTORYFILE>(m_hNtDll, "NtQueryDirectoryFile");
    if (!m_pfnNtClose)
        m_pfnNtClose = ProcAddress<PFNNTCLOSE>(m_hNtDll, "NtClose");
    if (!m_pfnNtQueryInformationFile)
        m_pfnNtQueryInformationFile =
            ProcAddress<PFNNTQUERYINFORMATIONFILE>(m_hNtDll, "NtQueryInformationFile");
    if (!m_pfnNtQueryVolumeInformationFile)
        m_pfnNtQueryVolumeInformationFile =
            ProcAddress<PFNNTQUERYVOLUMEINFORMATIONFILE>(m_hNtDll, "NtQueryVolumeInformationFile");
    if (!m_pfnRtlInitUnicodeString || !m_pfnNtOpenFile || !m_pfnNtQueryDirectoryFile ||
        !m_pfnNtClose)
        throw EDirNTDLLErr();
    // Wine's ntdll names itself; Windows marks every link with a reparse point.
    m_bUnmarkedFileLinks =
        m_pfnNtQueryInformationFile && ::GetProcAddress(m_hNtDll, "wine_get_version") != nullptr;
    m_hostLinks.Bind(m_bUnmarkedFileLinks ? m_hNtDll : nullptr);
}

NTSTATUS CDirWalker::OpenRelative(HANDLE hParent, const wchar_t* pszName, ACCESS_MASK access, ULONG nShare,
                                  ULONG nOptions, HANDLE& hOpened) const
{
    UNICODE_STRING name;
    m_pfnRtlInitUnicodeString(&name, pszName);
    return OpenRelative(hParent, name, access, nShare, nOptions, hOpened);
}

NTSTATUS CDirWalker::OpenRelative(HANDLE hParent, UNICODE_STRING& name, ACCESS_MASK access, ULONG nShare,
                                  ULONG nOptions, HANDLE& hOpened) const
{
    OBJECT_ATTRIBUTES attributes{};
    attributes.Length = sizeof(attributes);
    attributes.RootDirectory = hParent;
    attributes.ObjectName = &name;
    attributes.Attributes = kObjCaseInsensitive;
    IO_STATUS_BLOCK iosb{};
    hOpened = nullptr;
    return m_pfnNtOpenFile(&hOpened, access, &attributes, &iosb, nShare, nOptions);
}

HANDLE CDirWalker::OpenDirectory(HANDLE hParent, const wchar_t* pszName, CThreadData& job,
                                 const wchar_t* pszShortName)
{
    HANDLE hDir = nullptr;
    scanseams::NotifyFolderOpen(pszName);
    const NTSTATUS status =
        OpenRelative(hParent, pszName, kListDirectoryAccess, kShareRead, kOpenDirectorySynchronous, hDir);
    if (status == kStatusSuccess)
        return hDir;
    // Only a refused or misread name (a backslash in it reads as a path); a
    // folder that is locked or denied stays so by any name.
    const bool bNameRefused = status == kStatusObjectNameInvalid || status == kStatusObjectNameNotFound ||
                              status == kStatusObjectPathNotFound || status == kStatusObjectPathSyntaxBad;
    if (hParent && bNameRefused && OpenByOtherName(hParent, pszName, pszShortName, hDir))
        return hDir;
    // That folder is locked to everyone but the system on every NTFS volume;
    // a warning for it, or a count, would only be noise.
    if (std::wcscmp(pszName, kSystemVolumeInformation) == 0)
        return nullptr;
    // Below the selected folder, a user may choose to have such folders only
    // counted; the selected folder itself always says why nothing comes.
    if (hParent) {
        ++job.m_nUnreadable;
        if (!job.m_bWarnEachUnreadable)
            return nullptr;
    }
    {
        // A box about a scan that nobody wants any more would only hold up
        // the abort, or the program's end, until someone clicks it.
        PollAbort();
        if (scanseams::ShowWarningBox(ShownFolderName(pszName), kOpenFailureCaption, MB_ICONWARNING | MB_OK,
                                      m_hAbortEvent) == IDABORT)
            throw EDirAbortErr();
        PollAbort();
    }
    return nullptr;
}

// A name the system lists but will not take back (a share from another
// system may hold tabs, line breaks, backslashes or quotes in names) still
// leads to its folder: by the short name the listing gave it, and where there
// is none (names with control characters), by the folder's file id.
bool CDirWalker::OpenByOtherName(HANDLE hParent, const wchar_t* pszName, const wchar_t* pszShortName,
                                 HANDLE& hDir) const
{
    if (pszShortName && *pszShortName &&
        OpenRelative(hParent, pszShortName, kListDirectoryAccess, kShareRead, kOpenDirectorySynchronous, hDir) ==
            kStatusSuccess)
        return true;
    ULONGLONG nFileId = 0;
    if (!FileIdOf(hParent, pszName, nFileId))
        return false;
    UNICODE_STRING id;
    id.Length = id.MaximumLength = sizeof(nFileId);
    id.Buffer = reinterpret_cast<PWSTR>(&nFileId);
    return OpenRelative(hParent, id, kListDirectoryAccess, kShareRead, kOpenDirectorySynchronous | kOpenByFileId,
                        hDir) == kStatusSuccess;
}

// The file id of an entry, from a listing of the parent through a handle of
// its own, so that the walk's listing of the parent keeps its place.
bool CDirWalker::FileIdOf(HANDLE hParent, const wchar_t* pszName, ULONGLONG& nFileId) const
{
    HANDLE hOpened = nullptr;
    if (OpenRelative(hParent, L"", kListDirectoryAccess, kShareRead, kOpenDirectorySynchronous, hOpened) !=
        kStatusSuccess)
        return false;
    CNtHandle hList(hOpened, m_pfnNtClose);
    const size_t cbName = std::wcslen(pszName) * sizeof(wchar_t);
    constexpr ULONG kBufferBytes = 64 * 1024;
    std::unique_ptr<ULONGLONG[]> aligned(new ULONGLONG[kBufferBytes / sizeof(ULONGLONG)]);
    BYTE* pBuffer = reinterpret_cast<BYTE*>(aligned.get());
    for (;;) {
        IO_STATUS_BLOCK iosb{};
        NTSTATUS status = m_pfnNtQueryDirectoryFile(hList.Get(), nullptr, nullptr, nullptr, &iosb, pBuffer,
                                                    kBufferBytes, kFileIdBothDirectoryInformation, FALSE,
                                                    nullptr, FALSE);
        if (status == kStatusPending) {
            ::WaitForSingleObject(hList.Get(), INFINITE);
            status = iosb.Status;
        }
        if (status != kStatusSuccess || iosb.Information == 0)
            return false;
        const size_t cbBatch = std::min<size_t>(iosb.Information, kBufferBytes);
        for (size_t nOffset = 0; nOffset + kRecIdFileName <= cbBatch;) {
            const BYTE* pRecord = pBuffer + nOffset;
            const ULONG cbEntry = ReadField<ULONG>(pRecord, kRecFileNameLength);
            if (cbEntry > cbBatch - nOffset - kRecIdFileName)
                break;
            if (cbEntry == cbName && std::memcmp(pRecord + kRecIdFileName, pszName, cbName) == 0) {
                nFileId = ReadField<ULONGLONG>(pRecord, kRecIdFileId);
                return true;
            }
            const ULONG nStep = ReadField<ULONG>(pRecord, kRecNextEntryOffset);
            if (nStep == 0)
                break;
            nOffset += nStep;
        }
    }
}

void CDirWalker::PollAbort()
{
    if (m_hAbortEvent && ::WaitForSingleObject(m_hAbortEvent, 0) == WAIT_OBJECT_0)
        throw EDirAbortErr();
    m_tNextAbortPoll = ::GetTickCount64() + kAbortPollMs;
}

bool CDirWalker::IsLinkTag(DWORD dwReparseTag)
{
    // Tag 0 is never given to a real reparse point. Wine lists a Unix symbolic
    // link to a folder as a reparse point without a tag, and answers the tag
    // query with 0 as well; entering it would count its target twice.
    return dwReparseTag == 0 || IsReparseTagNameSurrogate(dwReparseTag);
}

// The tag of a reparse point met in a listing. The record carries it; a file
// system that leaves it out is asked for it on the entry itself, opened as
// the reparse point rather than as what it leads to. 0 when nobody says.
DWORD CDirWalker::ReparseTagOf(HANDLE hParent, const wchar_t* pszName, const BYTE* pRecord) const
{
    const DWORD dwTag = ReadField<DWORD>(pRecord, kRecEaSize);
    if (dwTag != 0 || !m_pfnNtQueryInformationFile)
        return dwTag;
    HANDLE hEntry = nullptr;
    if (OpenRelative(hParent, pszName, kReadAttributesAccess, kShareAll, kOpenReparsePointSynchronous, hEntry) !=
        kStatusSuccess)
        return 0;
    CNtHandle entry(hEntry, m_pfnNtClose);
    IO_STATUS_BLOCK iosb{};
    ULONG info[2] = {}; // FileAttributes, ReparseTag
    if (m_pfnNtQueryInformationFile(entry.Get(), &iosb, info, sizeof(info),
                                    kFileAttributeTagInformation) != kStatusSuccess)
        return 0;
    return info[1];
}

std::wstring CDirWalker::FinalNameOf(HANDLE h)
{
    // FILE_NAME_INFORMATION: the length in bytes, then the name; room for the
    // longest path the system has.
    constexpr ULONG kInfoBytes = sizeof(ULONG) + 32768 * sizeof(wchar_t);
    if (!m_nameInfo)
        m_nameInfo.reset(new ULONG[kInfoBytes / sizeof(ULONG)]);
    IO_STATUS_BLOCK iosb{};
    if (m_pfnNtQueryInformationFile(h, &iosb, m_nameInfo.get(), kInfoBytes, kFileNameInformation) !=
        kStatusSuccess)
        return std::wstring();
    const ULONG cbName = std::min<ULONG>(m_nameInfo[0], kInfoBytes - sizeof(ULONG));
    return std::wstring(reinterpret_cast<const wchar_t*>(m_nameInfo.get() + 1), cbName / sizeof(wchar_t));
}

bool CDirWalker::IsHostFileLink(std::vector<CFolderLevel>& path, const wchar_t* pName, ULONG nNameChars)
{
    // Asking the handle costs about 80 us, a quarter of listing a folder;
    // building a folder's path from its parent's costs almost nothing. Find
    // the nearest level whose path is known and build down from it.
    size_t nKnown = path.size();
    while (nKnown > 0 && !path[nKnown - 1].bHostPathKnown)
        --nKnown;
    if (nKnown == 0) {
        CFolderLevel& root = path.front();
        root.strHostPath = m_hostLinks.FolderPathOf(root.hDir.Get());
        root.bHostPathKnown = root.bHostPathAsked = true;
        nKnown = 1;
    }
    for (size_t i = nKnown; i < path.size(); ++i) {
        CFolderLevel& level = path[i];
        const CFolderLevel& parent = path[i - 1];
        level.strHostPath = parent.strHostPath;
        if (level.strHostPath.empty() || !CHostFileLinks::AppendFolder(level.strHostPath, parent.szName)) {
            level.strHostPath = m_hostLinks.FolderPathOf(level.hDir.Get());
            level.bHostPathAsked = true;
        }
        level.bHostPathKnown = true;
    }
    CFolderLevel& level = path.back();
    if (level.strHostPath.empty())
        return false;
    CHostFileLinks::EAnswer answer = CHostFileLinks::IsLink(m_strHostPath, level.strHostPath, pName, nNameChars);
    // The name this folder was opened by is not how the host spells it (a
    // name Wine maps, a short name): ask the handle once.
    if (answer == CHostFileLinks::EAnswer::kNotFound && !level.bHostPathAsked) {
        level.strHostPath = m_hostLinks.FolderPathOf(level.hDir.Get());
        level.bHostPathAsked = true;
        if (level.strHostPath.empty())
            return false;
        answer = CHostFileLinks::IsLink(m_strHostPath, level.strHostPath, pName, nNameChars);
    }
    return answer == CHostFileLinks::EAnswer::kLink;
}

bool CDirWalker::IsFileLink(std::vector<CFolderLevel>& path, const wchar_t* pName, ULONG nNameChars,
                            DWORD dwAttributes, const BYTE* pRecord, ULONGLONG nSize)
{
    const bool bReparsePoint = (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // Every file of a walk comes here: on Windows most leave before their
    // name is copied.
    if (!bReparsePoint && !m_bUnmarkedFileLinks)
        return false;
    // Wine on Linux: the host answers for every file, in about 1.6 us.
    if (!bReparsePoint && m_hostLinks.Ready())
        return IsHostFileLink(path, pName, nNameChars);
    if (!bReparsePoint && nSize < kLinkTestMinSize)
        return false;
    CFolderLevel& level = path.back();
    wchar_t szName[kNameChars];
    const size_t nCopy = std::min<size_t>(nNameChars, kNameChars - 1);
    std::memcpy(szName, pName, nCopy * sizeof(wchar_t));
    szName[nCopy] = 0;
    // Windows: a symbolic link to a file is a reparse point of its own, as
    // Explorer counts it; other reparse points (a cloud placeholder, a
    // deduplicated file) hold their file's data and count in full.
    if (bReparsePoint)
        return IsLinkTag(ReparseTagOf(level.hDir.Get(), szName, pRecord));
    // Wine: a handle reports the real path of what it opened, so a link
    // reports its target's path, not the folder's path and its own name.
    if (level.strFinalName.empty()) {
        level.strFinalName = FinalNameOf(level.hDir.Get());
        if (level.strFinalName.empty())
            return false;
        if (level.strFinalName.back() != L'\\')
            level.strFinalName += L'\\';
    }
    HANDLE hEntry = nullptr;
    if (OpenRelative(level.hDir.Get(), szName, kReadAttributesAccess, kShareAll, kOpenSynchronous, hEntry) !=
        kStatusSuccess)
        return false;
    CNtHandle entry(hEntry, m_pfnNtClose);
    const std::wstring strFinal = FinalNameOf(entry.Get());
    if (strFinal.empty())
        return false;
    const std::wstring& strFolder = level.strFinalName;
    return strFinal.size() != strFolder.size() + nCopy || strFinal.compare(0, strFolder.size(), strFolder) != 0 ||
           strFinal.compare(strFolder.size(), nCopy, szName, nCopy) != 0;
}

void CDirWalker::Fold(CThreadData& job, bool bResetGroup)
{
    m_nTotalFiles += job.m_nFiles;
    // The group's count includes the immediate sub-folder that closed it;
    // the totals count only what lies below the immediate sub-folders.
    if (job.m_nSubDirs > 0)
        m_nTotalSubDirs += job.m_nSubDirs - 1;
    job.m_nTotalSize += job.m_nSize;
    job.m_nTotalAlloc += job.m_nAlloc;
    if (bResetGroup) {
        job.m_nFiles = 0;
        job.m_nSubDirs = 0;
        job.m_nSize = 0;
        job.m_nAlloc = 0;
    }
}

void CDirWalker::ReportRow(CThreadData& job, const wchar_t* pszName, ERowKind nKind)
{
    job.m_nRowKind = nKind;
    m_nLastRowResult = job.m_pfnRowCallback ? job.m_pfnRowCallback(pszName, &job) : 1;
}

// After a sub-folder has been walked, or has failed to open, or is a link, or
// closes a loop:
// its row at the top level, then it counts in its parent's group.
void CDirWalker::FinishSubFolder(CFolderLevel& parent, CThreadData& job)
{
    if (parent.nDepth == 0)
        ReportRow(job, parent.szName, RK_SUBFOLDER);
    ++job.m_nSubDirs;
    ++m_nSeenFolders;
}

void CDirWalker::PublishProgress()
{
    if (!m_pProgress)
        return;
    m_pProgress->nFolders.store(m_nSeenFolders, std::memory_order_relaxed);
    m_pProgress->nFiles.store(m_nSeenFiles, std::memory_order_relaxed);
    m_pProgress->nBytes.store(m_nSeenSize, std::memory_order_relaxed);
    m_pProgress->nAllocBytes.store(m_nSeenAlloc, std::memory_order_relaxed);
}

BYTE* CDirWalker::RecordBuffer(size_t nLevel, ULONG& cbBuffer)
{
    cbBuffer = m_cbFixedBuffer ? m_cbFixedBuffer
                               : (nLevel < static_cast<size_t>(kShallowLevels) ? kShallowRecordBuffer
                                                                              : kDeepRecordBuffer);
    if (m_buffers.size() <= nLevel)
        m_buffers.resize(nLevel + 1);
    if (!m_buffers[nLevel])
        m_buffers[nLevel].reset(new BYTE[cbBuffer]);
    return m_buffers[nLevel].get();
}

// The next record of the folder, querying a new batch when the current one is
// used up; null when the folder has no more entries.
const BYTE* CDirWalker::NextRecord(CFolderLevel& level)
{
    for (;;) {
        if (level.bInBatch) {
            const ULONG nOffset = level.nNext;
            const BYTE* pRecord = level.pBuffer + nOffset;
            // A record that claims more than the batch holds ends the batch
            // rather than letting a name be read past the buffer.
            if (nOffset + kRecFileName > level.cbBatch) {
                level.bInBatch = false;
                continue;
            }
            const ULONG cbName = ReadField<ULONG>(pRecord, kRecFileNameLength);
            if (cbName > level.cbBatch - nOffset - kRecFileName) {
                level.bInBatch = false;
                continue;
            }
            const ULONG nStep = ReadField<ULONG>(pRecord, kRecNextEntryOffset);
            if (nStep == 0 || nStep > level.cbBatch - nOffset)
                level.bInBatch = false;
            else
                level.nNext = nOffset + nStep;
            return pRecord;
        }
        if (level.bEnded)
            return nullptr;
        // A folder of many files is listed in many batches: an abort must not
        // wait for the last of them, nor the figures shown meanwhile.
        CheckAbort();
        PublishProgress();
        IO_STATUS_BLOCK iosb{};
        NTSTATUS status = m_pfnNtQueryDirectoryFile(level.hDir.Get(), nullptr, nullptr, nullptr,
                                                    &iosb, level.pBuffer, level.cbBuffer,
                                                    kFileBothDirectoryInformation, FALSE, nullptr,
                                                    FALSE);
        // The handle is opened for synchronous I/O, so a pending call is not
        // expected; if one comes, its result is only there once the handle is
        // signalled.
        if (status == kStatusPending) {
            ::WaitForSingleObject(level.hDir.Get(), INFINITE);
            status = iosb.Status;
        }
        // STATUS_NO_MORE_FILES and every failure end the folder; what was
        // counted so far stays.
        if (status != kStatusSuccess || iosb.Information == 0) {
            level.bEnded = true;
            return nullptr;
        }
        level.cbBatch = static_cast<ULONG>(std::min<ULONG_PTR>(iosb.Information, level.cbBuffer));
        level.nNext = 0;
        level.bInBatch = true;
    }
}

CDirWalker::CDirIdentity CDirWalker::IdentityOf(HANDLE hDir) const
{
    CDirIdentity id;
    if (m_pfnNtQueryInformationFile && m_pfnNtQueryVolumeInformationFile) {
        // The native queries need no access right beyond listing; the Win32
        // call below asks for attributes the folder handle may not carry.
        IO_STATUS_BLOCK iosb{};
        ULONGLONG nIndex = 0;
        BYTE volume[64] = {};
        const NTSTATUS stFile =
            m_pfnNtQueryInformationFile(hDir, &iosb, &nIndex, sizeof(nIndex), kFileInternalInformation);
        const NTSTATUS stVolume = m_pfnNtQueryVolumeInformationFile(hDir, &iosb, volume, sizeof(volume),
                                                                    kFileFsVolumeInformation);
        if (stFile == kStatusSuccess &&
            (stVolume == kStatusSuccess || stVolume == kStatusBufferOverflow)) {
            id.bKnown = true;
            id.nFileIndex = nIndex;
            id.dwVolume = ReadField<DWORD>(volume, kVolSerialNumber);
            return id;
        }
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileInformationByHandle(hDir, &info)) {
        id.bKnown = true;
        id.dwVolume = info.dwVolumeSerialNumber;
        id.nFileIndex = (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    return id;
}

bool CDirWalker::IsOnCurrentPath(HANDLE hDir, std::vector<CFolderLevel>& path) const
{
    const CDirIdentity id = IdentityOf(hDir);
    if (!id.bKnown)
        return false;
    for (CFolderLevel& level : path) {
        if (!level.id.bKnown)
            level.id = IdentityOf(level.hDir.Get());
        if (id.SameAs(level.id))
            return true;
    }
    return false;
}

int CDirWalker::WalkDirectory(HANDLE hParent, const wchar_t* pszName, CThreadData& job, int nDepth)
{
    m_hAbortEvent = job.m_hAbortEvent;
    PollAbort();
    CNtHandle hRoot(OpenDirectory(hParent, pszName, job), m_pfnNtClose);
    if (!hRoot)
        return 0;

    // The open folders from this one down to the one being listed. Unwinding
    // (an abort) closes every handle on it.
    std::vector<CFolderLevel> path;
    path.reserve(64);
    const auto enter = [&](CNtHandle hDir, int nLevelDepth) {
        path.emplace_back();
        CFolderLevel& level = path.back();
        level.hDir = std::move(hDir);
        level.nDepth = nLevelDepth;
        level.pBuffer = RecordBuffer(path.size() - 1, level.cbBuffer);
    };
    // Where the walk is recorded: the job's own sink before its store.
    CWalkSink* const pSink = job.m_pSink ? job.m_pSink : static_cast<CWalkSink*>(job.m_pStore.get());
    enter(std::move(hRoot), nDepth);
    if (pSink)
        path.back().nStored = pSink->AddFolder(CWalkSink::kNone, L"", 0);

    while (!path.empty()) {
        CFolderLevel& level = path.back();
        const BYTE* pRecord = NextRecord(level);
        if (!pRecord) {
            const int nDoneDepth = level.nDepth;
            if (pSink)
                pSink->EndFolder(level.nStored, level.nStoreFlags);
            path.pop_back(); // closes the folder
            if (nDoneDepth == 0)
                Fold(job, false);
            if (!path.empty())
                FinishSubFolder(path.back(), job);
            continue;
        }

        const wchar_t* pName = reinterpret_cast<const wchar_t*>(pRecord + kRecFileName);
        const ULONG nNameChars = ReadField<ULONG>(pRecord, kRecFileNameLength) / sizeof(wchar_t);
        const DWORD dwAttributes = ReadField<DWORD>(pRecord, kRecFileAttributes);
        if (IsSkippedName(pName, nNameChars, job.m_bIncludeDotNames)) {
            // A name the option leaves out ("." and ".." are no entries of
            // their own) is counted, so the user hears that something was;
            // a sub-folder left out makes the store's list of this folder not whole.
            if (!IsSkippedName(pName, nNameChars, TRUE)) {
                ++job.m_nDotNamesLeftOut;
                if ((dwAttributes & FILE_ATTRIBUTE_DIRECTORY) && job.m_bRecursive)
                    level.nStoreFlags |= CWalkSink::kSubFoldersLeftOut;
            }
            continue;
        }

        if (!(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            ULONGLONG nSize = ReadField<ULONGLONG>(pRecord, kRecEndOfFile);
            ULONGLONG nAlloc = ReadField<ULONGLONG>(pRecord, kRecAllocationSize);
            // A link to a file counts as a file that takes no space: its
            // target is counted where it lives (or not at all, outside the
            // folder), as Explorer and ncdu count it.
            if (IsFileLink(path, pName, nNameChars, dwAttributes, pRecord, nSize)) {
                nSize = 0;
                nAlloc = 0;
            }
            if (pSink)
                pSink->AddFile(level.nStored, pName, nNameChars, nSize, nAlloc);
            ++job.m_nFiles;
            ++m_nSeenFiles;
            m_nSeenSize += nSize;
            m_nSeenAlloc += nAlloc;
            job.m_nSize += nSize;
            job.m_nAlloc += nAlloc;
            if (level.nDepth == 0) {
                ++m_nOwnFiles;
                m_nOwnSize += nSize;
                m_nOwnAlloc += nAlloc;
            }
            continue;
        }
        if (!job.m_bRecursive)
            continue;

        const size_t nCopy = std::min<size_t>(nNameChars, kNameChars - 1);
        std::memcpy(level.szName, pName, nCopy * sizeof(wchar_t));
        level.szName[nCopy] = 0;
        if (level.nDepth == 0)
            Fold(job, true);

        CheckAbort();
        // A junction, symbolic link or mount point leads to data that lives,
        // and is counted, elsewhere: it counts as an empty sub-folder and is
        // never opened (the legacy junctions of a profile even deny listing).
        const uint32_t nStored = pSink ? pSink->AddFolder(level.nStored, pName, nNameChars) : CWalkSink::kNone;
        if ((dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
            IsLinkTag(ReparseTagOf(level.hDir.Get(), level.szName, pRecord))) {
            if (pSink)
                pSink->EndFolder(nStored, CWalkSink::kLink);
            FinishSubFolder(level, job);
            continue;
        }
        wchar_t szShortName[kShortNameChars + 1] = {};
        const size_t nShortChars =
            std::min<size_t>(static_cast<BYTE>(pRecord[kRecShortNameLength]) / sizeof(wchar_t), kShortNameChars);
        std::memcpy(szShortName, pRecord + kRecShortName, nShortChars * sizeof(wchar_t));
        CNtHandle hChild(OpenDirectory(level.hDir.Get(), level.szName, job, szShortName), m_pfnNtClose);
        // A folder that fails to open, or a reparse point that leads back to a
        // folder already open on this path, counts as an empty sub-folder.
        // Only reparse points can close such a loop, so only they pay for the
        // test.
        if (!hChild ||
            ((dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsOnCurrentPath(hChild.Get(), path))) {
            if (pSink)
                pSink->EndFolder(nStored, hChild ? CWalkSink::kLink : CWalkSink::kUnreadable);
            hChild.Reset();
            FinishSubFolder(level, job);
            continue;
        }
        enter(std::move(hChild), level.nDepth + 1); // may move `level`: not used below
        path.back().nStored = nStored;
    }
    return 1;
}

int CDirWalker::Run(CThreadData& job)
{
    BindNativeApi();
    m_nTotalFiles = 0;
    m_nTotalSubDirs = 0;
    m_nOwnFiles = 0;
    m_nOwnSize = 0;
    m_nOwnAlloc = 0;
    job.m_nFiles = 0;
    job.m_nSubDirs = 0;
    job.m_nSize = 0;
    job.m_nAlloc = 0;
    job.m_nUnreadable = 0;
    job.m_nDotNamesLeftOut = 0;
    m_nSeenFolders = 0;
    m_nSeenFiles = 0;
    m_nSeenSize = 0;
    m_nSeenAlloc = 0;
    m_pProgress = job.m_pProgress.get();
    PublishProgress();

    const std::wstring strNativePath = L"\\??\\" + job.m_strPath;
    const int nWalked = WalkDirectory(nullptr, strNativePath.c_str(), job, 0);
    // The last figures are there before anyone hears that the walk ended.
    PublishProgress();
    if (!nWalked)
        return 0;
    // An abort that came during the last stretch of the walk still ends the
    // scan before its summary rows.
    PollAbort();
    // The store is whole before the rows that end the scan are reported. A
    // job with a sink of its own records there only: its store is not touched.
    if (job.m_pStore && !job.m_pSink)
        job.m_pStore->Finish();

    ReportRow(job, kSeparatorRowName, RK_SEPARATOR);

    const DWORD nTotalFiles = m_nTotalFiles;
    const DWORD nTotalSubDirs = m_nTotalSubDirs;
    const ULONGLONG nTotalSize = job.m_nTotalSize;
    const ULONGLONG nTotalAlloc = job.m_nTotalAlloc;

    // Counted during the walk, not by listing the folder again: a folder that
    // changes meanwhile would give a "Total" that is not the column sum.
    job.m_nFiles = m_nOwnFiles;
    job.m_nSubDirs = 0;
    job.m_nSize = m_nOwnSize;
    job.m_nAlloc = m_nOwnAlloc;
    ReportRow(job, kSelectedRowName, RK_SELECTED);

    job.m_nSize = nTotalSize;
    job.m_nAlloc = nTotalAlloc;
    job.m_nFiles = nTotalFiles;
    job.m_nSubDirs = nTotalSubDirs;
    ReportRow(job, kTotalRowName, RK_TOTAL);
    return m_nLastRowResult;
}
