// Saving a file so that a failure never leaves a partial one.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

namespace tvexport {

// Writes the bytes to a new temporary file in the target's folder and renames
// it over the target, so the target is either the old file or the complete new
// one. Returns ERROR_SUCCESS or the Win32 error of the step that failed, for a
// message: a missing folder, a folder that cannot be written, a full disk.
// A read-only target is refused with ERROR_ACCESS_DENIED. Nothing is left
// behind on failure.
DWORD WriteFileReplacing(const std::wstring& strTarget, const std::string& bytes);

// The same for contents written as they come (a walk streamed to a scan
// file), which need not fit in memory: a stream on a new temporary file
// beside the target, put in the target's place by Commit only. Until then
// the target is untouched, and an object destroyed without a successful
// Commit deletes its temporary file, so that an early return or an exception
// leaves nothing behind.
class CReplacingFile {
public:
    // Creates the temporary file at once, so that a target that cannot be
    // written is known before any work is done: File() is null then and
    // Error() says why (a read-only target is ERROR_ACCESS_DENIED).
    explicit CReplacingFile(std::wstring strTarget);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // Binary; owned: close it only through Commit or Discard.
    FILE* File() const { return m_pFile; }
    DWORD Error() const { return m_dwError; }
    // Flushes everything to the disk and renames the temporary file over the
    // target. ERROR_SUCCESS, or the error of the step that failed, and then
    // the temporary file is gone and the target as it was.
    DWORD Commit();
    // Closes and deletes the temporary file; the target stays as it was.
    void Discard();

private:
    std::wstring m_strTarget;
    std::wstring m_strTemp;
    FILE* m_pFile = nullptr;
    DWORD m_dwError = ERROR_SUCCESS;
};

} // namespace tvexport
