// Saving a file so that a failure never leaves a partial one.
#pragma once
#include <windows.h>

#include <string>

namespace tvexport {

// Writes the bytes to a new temporary file in the target's folder and renames
// it over the target, so the target is either the old file or the complete new
// one. Returns ERROR_SUCCESS or the Win32 error of the step that failed, for a
// message: a missing folder, a folder that cannot be written, a full disk.
// A read-only target is refused with ERROR_ACCESS_DENIED. Nothing is left
// behind on failure.
DWORD WriteFileReplacing(const std::wstring& strTarget, const std::string& bytes);

} // namespace tvexport
