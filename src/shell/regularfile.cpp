#include "shell/regularfile.h"

#include <windows.h>

#include "base/uniquehandle.h"

std::wstring WhyNotADiskFile(const std::wstring& path)
{
    // Opened as the reader opens it, so that both see the same thing. Under
    // Wine the open of a FIFO does not wait for a writer; it is the read that
    // would.
    CFileHandle hFile(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!hFile)
        return std::wstring();
    switch (::GetFileType(hFile.Get())) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_PIPE:
        return path + L" is a pipe (a FIFO), not a file: it has no end to read to.";
    case FILE_TYPE_CHAR:
        return path + L" is a device, not a file: it has no end to read to.";
    default:
        return path + L" is not a file on a disk.";
    }
    FILE_STANDARD_INFO info{};
    if (::GetFileInformationByHandleEx(hFile.Get(), FileStandardInfo, &info, sizeof(info)) && info.Directory)
        return path + L" is a folder, not a file.";
    return std::wstring();
}
