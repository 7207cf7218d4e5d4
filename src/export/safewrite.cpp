#include "export/safewrite.h"

#include <algorithm>
#include <string>

#include "base/uniquehandle.h"

namespace tvexport {

namespace {

constexpr int kTempNameAttempts = 100;
// WriteFile takes a DWORD count; larger contents go in pieces.
constexpr size_t kWriteChunk = 1u << 30;

DWORD LastErrorOr(DWORD dwFallback)
{
    const DWORD dwError = ::GetLastError();
    return dwError != ERROR_SUCCESS ? dwError : dwFallback;
}

// The folder part of a path with its trailing separator ("" for a bare
// name, "C:" for a drive-relative one), so that the temporary file lies on
// the target's volume, where a rename cannot turn into a copy.
std::wstring FolderPrefix(const std::wstring& strPath)
{
    const size_t nSlash = strPath.find_last_of(L"\\/");
    if (nSlash != std::wstring::npos)
        return strPath.substr(0, nSlash + 1);
    if (strPath.size() >= 2 && strPath[1] == L':')
        return strPath.substr(0, 2);
    return std::wstring();
}

// A short name, so that a target whose own name is near the length limit
// still gets a temporary file beside it.
std::wstring TempNameIn(const std::wstring& strFolder)
{
    static LONG s_nCounter = 0;
    return strFolder + L"~tv" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(::InterlockedIncrement(&s_nCounter)) + L".tmp";
}

DWORD WriteAll(HANDLE hFile, const std::string& bytes)
{
    size_t nDone = 0;
    while (nDone < bytes.size()) {
        const DWORD cbChunk = static_cast<DWORD>(std::min(bytes.size() - nDone, kWriteChunk));
        DWORD cbWritten = 0;
        if (!::WriteFile(hFile, bytes.data() + nDone, cbChunk, &cbWritten, nullptr))
            return LastErrorOr(ERROR_WRITE_FAULT);
        if (cbWritten == 0)
            return ERROR_WRITE_FAULT;
        nDone += cbWritten;
    }
    // The data must be on the disk before the rename makes it the target: a
    // crash in between would otherwise leave an empty file under its name.
    if (!::FlushFileBuffers(hFile))
        return LastErrorOr(ERROR_WRITE_FAULT);
    return ERROR_SUCCESS;
}

bool TargetInUse(const std::wstring& strTarget)
{
    CFileHandle hProbe(::CreateFileW(strTarget.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return !hProbe && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace

DWORD WriteFileReplacing(const std::wstring& strTarget, const std::string& bytes)
{
    // Windows refuses to rename over a read-only file, Wine does not; both
    // answer the same here.
    const DWORD dwAttributes = ::GetFileAttributesW(strTarget.c_str());
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY))
        return ERROR_ACCESS_DENIED;

    const std::wstring strFolder = FolderPrefix(strTarget);
    std::wstring strTemp;
    CFileHandle hTemp;
    for (int i = 0; i < kTempNameAttempts && !hTemp; ++i) {
        strTemp = TempNameIn(strFolder);
        hTemp.Reset(::CreateFileW(strTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!hTemp) {
            const DWORD dwError = LastErrorOr(ERROR_CANNOT_MAKE);
            if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS)
                return dwError;
        }
    }
    if (!hTemp)
        return ERROR_CANNOT_MAKE;

    DWORD dwError = WriteAll(hTemp.Get(), bytes);
    hTemp.Reset();
    if (dwError == ERROR_SUCCESS &&
        !::MoveFileExW(strTemp.c_str(), strTarget.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        dwError = LastErrorOr(ERROR_ACCESS_DENIED);
    if (dwError != ERROR_SUCCESS)
        ::DeleteFileW(strTemp.c_str());
    // A file that another program holds open refuses the replacement as
    // "access denied" on some systems; asking for the right to delete it
    // tells that apart from a folder or file nobody may change.
    if (dwError == ERROR_ACCESS_DENIED && TargetInUse(strTarget))
        dwError = ERROR_SHARING_VIOLATION;
    return dwError;
}

} // namespace tvexport
