#include "benchwalkers.h"

#include <cstring>
#include <memory>

#include "scan/nativeapi.h"

using namespace nativeapi;

namespace benchwalk {

namespace {

struct Native {
    PFNRTLINITUNICODESTRING pfnInit;
    PFNNTOPENFILE pfnOpen;
    PFNNTQUERYDIRECTORYFILE pfnQuery;
    PFNNTCLOSE pfnClose;
    Native()
    {
        HMODULE h = ::GetModuleHandleW(L"ntdll.dll");
        pfnInit = ProcAddress<PFNRTLINITUNICODESTRING>(h, "RtlInitUnicodeString");
        pfnOpen = ProcAddress<PFNNTOPENFILE>(h, "NtOpenFile");
        pfnQuery = ProcAddress<PFNNTQUERYDIRECTORYFILE>(h, "NtQueryDirectoryFile");
        pfnClose = ProcAddress<PFNNTCLOSE>(h, "NtClose");
    }
    HANDLE Open(HANDLE hParent, const wchar_t* pszName) const
    {
        UNICODE_STRING name;
        pfnInit(&name, pszName);
        OBJECT_ATTRIBUTES oa{};
        oa.Length = sizeof(oa);
        oa.RootDirectory = hParent;
        oa.ObjectName = &name;
        oa.Attributes = kObjCaseInsensitive;
        IO_STATUS_BLOCK iosb{};
        HANDLE h = nullptr;
        return pfnOpen(&h, kListDirectoryAccess, &oa, &iosb, kShareRead, kOpenDirectorySynchronous) == 0
                   ? h
                   : nullptr;
    }
};

const Native& Api()
{
    static const Native api;
    return api;
}

template <class T>
T Field(const BYTE* p, size_t offset)
{
    T v;
    std::memcpy(&v, p + offset, sizeof(v));
    return v;
}

struct Totals {
    DWORD nFiles = 0;
    DWORD nSubDirs = 0;
};

void Fold(CThreadData& job, Totals& totals, bool bReset)
{
    totals.nFiles += job.m_nFiles;
    if (job.m_nSubDirs > 0)
        totals.nSubDirs += job.m_nSubDirs - 1;
    job.m_nTotalSize += job.m_nSize;
    if (bReset) {
        job.m_nFiles = 0;
        job.m_nSubDirs = 0;
        job.m_nSize = 0;
    }
}

void Row(CThreadData& job, const wchar_t* pszName, ERowKind nKind, int& nResult)
{
    job.m_nRowKind = nKind;
    nResult = job.m_pfnRowCallback ? job.m_pfnRowCallback(pszName, &job) : 1;
}

struct RecursiveWalker {
    ULONG cbBuffer;
    bool bWait;
    Totals totals;
    int nResult = 1;

    int Walk(HANDLE hParent, const wchar_t* pszName, CThreadData& job, int nDepth)
    {
        const Native& api = Api();
        HANDLE hDir = api.Open(hParent, pszName);
        if (!hDir)
            return 0;
        std::unique_ptr<BYTE[]> buffer(new BYTE[cbBuffer]);
        std::memset(buffer.get(), 0, cbBuffer);
        wchar_t szName[260];
        for (;;) {
            if (bWait)
                ::WaitForSingleObject(hDir, INFINITE);
            IO_STATUS_BLOCK iosb{};
            const NTSTATUS status = api.pfnQuery(hDir, nullptr, nullptr, nullptr, &iosb, buffer.get(),
                                                 cbBuffer, kFileBothDirectoryInformation, FALSE,
                                                 nullptr, FALSE);
            if (status != 0)
                break;
            const BYTE* p = buffer.get();
            for (;;) {
                const ULONG cbName = Field<ULONG>(p, kRecFileNameLength);
                const wchar_t* pName = reinterpret_cast<const wchar_t*>(p + kRecFileName);
                if (cbName && pName[0] != L'.') {
                    std::memcpy(szName, pName, cbName);
                    szName[cbName / 2] = 0;
                    const DWORD dwAttr = Field<DWORD>(p, kRecFileAttributes);
                    if (!(dwAttr & FILE_ATTRIBUTE_DIRECTORY)) {
                        ++job.m_nFiles;
                        job.m_nSize += Field<ULONGLONG>(p, kRecEndOfFile);
                    } else if (job.m_bRecursive) {
                        if (nDepth == 0)
                            Fold(job, totals, true);
                        Walk(hDir, szName, job, nDepth + 1);
                        if (nDepth == 0)
                            Row(job, szName, RK_SUBFOLDER, nResult);
                        ++job.m_nSubDirs;
                    }
                }
                const ULONG nNext = Field<ULONG>(p, kRecNextEntryOffset);
                if (!nNext)
                    break;
                p += nNext;
            }
        }
        api.pfnClose(hDir);
        if (nDepth == 0)
            Fold(job, totals, false);
        return 1;
    }
};

template <class WalkFn>
int TwoPasses(CThreadData& job, Totals& totals, int& nResult, WalkFn walk)
{
    job.m_nFiles = job.m_nSubDirs = 0;
    job.m_nSize = 0;
    if (!walk())
        return 0;
    Row(job, kSeparatorRowName, RK_SEPARATOR, nResult);
    const Totals saved = totals;
    const ULONGLONG nSavedSize = job.m_nTotalSize;
    job.m_nFiles = job.m_nSubDirs = 0;
    job.m_nSize = 0;
    job.m_bRecursive = FALSE;
    walk();
    Row(job, kSelectedRowName, RK_SELECTED, nResult);
    job.m_nTotalSize = job.m_nSize = nSavedSize;
    job.m_nFiles = saved.nFiles;
    job.m_nSubDirs = saved.nSubDirs;
    Row(job, kTotalRowName, RK_TOTAL, nResult);
    return nResult;
}

struct FindWalker {
    Totals totals;
    int nResult = 1;

    int Walk(const std::wstring& path, CThreadData& job, int nDepth)
    {
        WIN32_FIND_DATAW fd;
        HANDLE hFind = ::FindFirstFileExW((path + L"\\*").c_str(), FindExInfoBasic, &fd,
                                          FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (hFind == INVALID_HANDLE_VALUE)
            return 0;
        do {
            if (!fd.cFileName[0] || fd.cFileName[0] == L'.')
                continue;
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                ++job.m_nFiles;
                job.m_nSize += (static_cast<ULONGLONG>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
            } else if (job.m_bRecursive) {
                if (nDepth == 0)
                    Fold(job, totals, true);
                Walk(path + L"\\" + fd.cFileName, job, nDepth + 1);
                if (nDepth == 0)
                    Row(job, fd.cFileName, RK_SUBFOLDER, nResult);
                ++job.m_nSubDirs;
            }
        } while (::FindNextFileW(hFind, &fd));
        ::FindClose(hFind);
        if (nDepth == 0)
            Fold(job, totals, false);
        return 1;
    }
};

unsigned long long RawCount(HANDLE hParent, const wchar_t* pszName, std::vector<std::unique_ptr<BYTE[]>>& pool,
                            size_t nLevel)
{
    const Native& api = Api();
    HANDLE hDir = api.Open(hParent, pszName);
    if (!hDir)
        return 0;
    constexpr ULONG cb = 64 * 1024;
    if (pool.size() <= nLevel)
        pool.resize(nLevel + 1);
    if (!pool[nLevel])
        pool[nLevel].reset(new BYTE[cb]);
    BYTE* buffer = pool[nLevel].get();
    unsigned long long n = 0;
    IO_STATUS_BLOCK iosb{};
    while (api.pfnQuery(hDir, nullptr, nullptr, nullptr, &iosb, buffer, cb,
                        kFileBothDirectoryInformation, FALSE, nullptr, FALSE) == 0) {
        for (const BYTE* p = buffer;;) {
            const ULONG cbName = Field<ULONG>(p, kRecFileNameLength);
            const wchar_t* pName = reinterpret_cast<const wchar_t*>(p + kRecFileName);
            if (cbName && pName[0] != L'.') {
                ++n;
                if (Field<DWORD>(p, kRecFileAttributes) & FILE_ATTRIBUTE_DIRECTORY) {
                    wchar_t szName[260];
                    std::memcpy(szName, pName, cbName);
                    szName[cbName / 2] = 0;
                    n += RawCount(hDir, szName, pool, nLevel + 1);
                }
            }
            const ULONG nNext = Field<ULONG>(p, kRecNextEntryOffset);
            if (!nNext)
                break;
            p += nNext;
        }
    }
    api.pfnClose(hDir);
    return n;
}

} // namespace

int RecursiveNativeWalk(CThreadData& job, ULONG cbBuffer, bool bWaitBeforeQuery)
{
    RecursiveWalker walker{cbBuffer, bWaitBeforeQuery, {}};
    const std::wstring native = L"\\??\\" + job.m_strPath;
    return TwoPasses(job, walker.totals, walker.nResult,
                     [&] { return walker.Walk(nullptr, native.c_str(), job, 0); });
}

int FindFirstWalk(CThreadData& job)
{
    FindWalker walker;
    return TwoPasses(job, walker.totals, walker.nResult,
                     [&] { return walker.Walk(job.m_strPath, job, 0); });
}

unsigned long long RawNativeCount(const std::wstring& path)
{
    std::vector<std::unique_ptr<BYTE[]>> pool;
    return RawCount(nullptr, (L"\\??\\" + path).c_str(), pool, 0);
}

} // namespace benchwalk
