#include "export/safewrite.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "base/uniquehandle.h"

namespace tvexport {

namespace {

constexpr int kTempNameAttempts = 100;
// Contents of any size go to the stream in pieces of this many bytes.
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

bool TargetInUse(const std::wstring& strTarget)
{
    CFileHandle hProbe(::CreateFileW(strTarget.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return !hProbe && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// Windows refuses to rename over a read-only file, Wine does not; both
// answer the same here.
bool IsReadOnly(const std::wstring& strTarget)
{
    const DWORD dwAttributes = ::GetFileAttributesW(strTarget.c_str());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY);
}

} // namespace

CReplacingFile::CReplacingFile(std::wstring strTarget) : m_strTarget(std::move(strTarget))
{
    if (IsReadOnly(m_strTarget)) {
        m_dwError = ERROR_ACCESS_DENIED;
        return;
    }
    const std::wstring strFolder = FolderPrefix(m_strTarget);
    CFileHandle hTemp;
    for (int i = 0; i < kTempNameAttempts && !hTemp; ++i) {
        m_strTemp = TempNameIn(strFolder);
        hTemp.Reset(::CreateFileW(m_strTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
        if (!hTemp) {
            const DWORD dwError = LastErrorOr(ERROR_CANNOT_MAKE);
            if (dwError != ERROR_FILE_EXISTS && dwError != ERROR_ALREADY_EXISTS) {
                m_dwError = dwError;
                return;
            }
        }
    }
    if (!hTemp) {
        m_dwError = ERROR_CANNOT_MAKE;
        return;
    }
    // The descriptor takes the handle over, and the stream the descriptor.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(hTemp.Get()), _O_BINARY | _O_WRONLY);
    if (fd == -1) {
        hTemp.Reset();
        ::DeleteFileW(m_strTemp.c_str());
        m_dwError = ERROR_TOO_MANY_OPEN_FILES;
        return;
    }
    hTemp.Release();
    m_pFile = ::_fdopen(fd, "wb");
    if (!m_pFile) {
        ::_close(fd);
        ::DeleteFileW(m_strTemp.c_str());
        m_dwError = ERROR_NOT_ENOUGH_MEMORY;
    }
}

CReplacingFile::~CReplacingFile()
{
    Discard();
}

void CReplacingFile::Discard()
{
    if (!m_pFile)
        return;
    std::fclose(m_pFile);
    m_pFile = nullptr;
    ::DeleteFileW(m_strTemp.c_str());
}

DWORD CReplacingFile::Commit()
{
    if (!m_pFile)
        return m_dwError != ERROR_SUCCESS ? m_dwError : ERROR_INVALID_HANDLE;
    DWORD dwError = ERROR_SUCCESS;
    // A write that failed earlier (a full disk) leaves the stream's error set,
    // even when what was left in its buffer went out.
    ::SetLastError(ERROR_SUCCESS);
    if (std::fflush(m_pFile) != 0 || std::ferror(m_pFile))
        dwError = LastErrorOr(ERROR_WRITE_FAULT);
    // The data must be on the disk before the rename makes it the target: a
    // crash in between would otherwise leave an empty file under its name.
    else if (!::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(m_pFile)))))
        dwError = LastErrorOr(ERROR_WRITE_FAULT);
    if (std::fclose(m_pFile) != 0 && dwError == ERROR_SUCCESS)
        dwError = LastErrorOr(ERROR_WRITE_FAULT);
    m_pFile = nullptr;
    if (dwError == ERROR_SUCCESS && IsReadOnly(m_strTarget))
        dwError = ERROR_ACCESS_DENIED; // made so while the contents were written
    if (dwError == ERROR_SUCCESS &&
        !::MoveFileExW(m_strTemp.c_str(), m_strTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        dwError = LastErrorOr(ERROR_ACCESS_DENIED);
    if (dwError != ERROR_SUCCESS)
        ::DeleteFileW(m_strTemp.c_str());
    // A file that another program holds open refuses the replacement as
    // "access denied" on some systems; asking for the right to delete it
    // tells that apart from a folder or file nobody may change.
    if (dwError == ERROR_ACCESS_DENIED && TargetInUse(m_strTarget))
        dwError = ERROR_SHARING_VIOLATION;
    m_dwError = dwError;
    return dwError;
}

DWORD WriteFileReplacing(const std::wstring& strTarget, const std::string& bytes)
{
    CReplacingFile file(strTarget);
    if (!file.File())
        return file.Error();
    size_t nDone = 0;
    while (nDone < bytes.size()) {
        const size_t cbChunk = std::min(bytes.size() - nDone, kWriteChunk);
        ::SetLastError(ERROR_SUCCESS);
        if (std::fwrite(bytes.data() + nDone, 1, cbChunk, file.File()) != cbChunk) {
            const DWORD dwError = LastErrorOr(ERROR_WRITE_FAULT);
            file.Discard();
            return dwError;
        }
        nDone += cbChunk;
    }
    return file.Commit();
}

} // namespace tvexport
