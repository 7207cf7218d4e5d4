// Opening a folder by its name inside a folder already open (NtOpenFile with
// the open folder as the root of the name): the system looks up only the
// names given, where a full path makes it look up every folder above again,
// so reading a path n folders deep level by level costs about n opens of one
// name instead of n opens of paths up to n long.
#pragma once
#include <windows.h>
#include <winternl.h>

#include <string>

#include "base/uniquehandle.h"

namespace relativeopen {

using PFNNTOPENFILE = NTSTATUS(NTAPI*)(PHANDLE FileHandle, ACCESS_MASK DesiredAccess,
                                      POBJECT_ATTRIBUTES ObjectAttributes, PIO_STATUS_BLOCK IoStatusBlock,
                                      ULONG ShareAccess, ULONG OpenOptions);

// ntdll's NtOpenFile, bound once; null where the system has none.
inline PFNNTOPENFILE NtOpenFileEntry()
{
    static const PFNNTOPENFILE s_pfn = [] {
        HMODULE hNtDll = ::GetModuleHandleW(L"ntdll.dll");
        // GetProcAddress returns a generic FARPROC; a plain function pointer
        // in between keeps -Wcast-function-type quiet for the real signature.
        return hNtDll ? reinterpret_cast<PFNNTOPENFILE>(
                            reinterpret_cast<void (*)()>(::GetProcAddress(hNtDll, "NtOpenFile")))
                      : nullptr;
    }();
    return s_pfn;
}

// The folder at name (one or more components separated by backslashes, no
// leading or trailing one) below the open folder hParent, opened for
// listing its entries as CreateFileW with FILE_FLAG_BACKUP_SEMANTICS opens
// it: synchronous, shared for reading, writing and deleting, the name
// compared without case, links and junctions followed. Invalid when it
// cannot be opened so; the caller may still try the full path then.
inline CFileHandle OpenFolderBelow(HANDLE hParent, const std::wstring& name)
{
    const PFNNTOPENFILE pfnOpen = NtOpenFileEntry();
    // A UNICODE_STRING counts its bytes in 16 bits.
    if (!pfnOpen || !hParent || hParent == INVALID_HANDLE_VALUE || name.empty() ||
        name.size() * sizeof(wchar_t) > 0xFFFE)
        return CFileHandle();
    UNICODE_STRING ustrName;
    ustrName.Buffer = const_cast<PWSTR>(name.c_str());
    ustrName.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    ustrName.MaximumLength = ustrName.Length;
    OBJECT_ATTRIBUTES attributes{};
    attributes.Length = sizeof(attributes);
    attributes.RootDirectory = hParent;
    attributes.ObjectName = &ustrName;
    attributes.Attributes = OBJ_CASE_INSENSITIVE;
    IO_STATUS_BLOCK iosb{};
    HANDLE hOpened = INVALID_HANDLE_VALUE;
    const NTSTATUS status =
        pfnOpen(&hOpened, SYNCHRONIZE | FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, &attributes, &iosb,
                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                FILE_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT);
    if (status < 0 || !hOpened || hOpened == INVALID_HANDLE_VALUE)
        return CFileHandle();
    return CFileHandle(hOpened);
}

} // namespace relativeopen
