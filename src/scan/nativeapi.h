// Signatures and constants of the four ntdll entry points the walker binds at
// run time, and the fixed offsets of a FileBothDirectoryInformation record.
#pragma once
#include <windows.h>
#include <winternl.h>

namespace nativeapi {

typedef VOID(NTAPI* PFNRTLINITUNICODESTRING)(PUNICODE_STRING DestinationString, PCWSTR SourceString);
typedef NTSTATUS(NTAPI* PFNNTOPENFILE)(PHANDLE FileHandle, ACCESS_MASK DesiredAccess,
                                       POBJECT_ATTRIBUTES ObjectAttributes,
                                       PIO_STATUS_BLOCK IoStatusBlock, ULONG ShareAccess,
                                       ULONG OpenOptions);
typedef NTSTATUS(NTAPI* PFNNTQUERYDIRECTORYFILE)(HANDLE FileHandle, HANDLE Event,
                                                 PIO_APC_ROUTINE ApcRoutine, PVOID ApcContext,
                                                 PIO_STATUS_BLOCK IoStatusBlock,
                                                 PVOID FileInformation, ULONG Length,
                                                 FILE_INFORMATION_CLASS FileInformationClass,
                                                 BOOLEAN ReturnSingleEntry,
                                                 PUNICODE_STRING FileName, BOOLEAN RestartScan);
typedef NTSTATUS(NTAPI* PFNNTCLOSE)(HANDLE Handle);
// Used only to read a reparse point's tag and to tell whether a link leads back
// into the current path.
typedef NTSTATUS(NTAPI* PFNNTQUERYINFORMATIONFILE)(HANDLE FileHandle, PIO_STATUS_BLOCK IoStatusBlock,
                                                   PVOID FileInformation, ULONG Length,
                                                   FILE_INFORMATION_CLASS FileInformationClass);
typedef NTSTATUS(NTAPI* PFNNTQUERYVOLUMEINFORMATIONFILE)(HANDLE FileHandle,
                                                         PIO_STATUS_BLOCK IoStatusBlock,
                                                         PVOID FsInformation, ULONG Length,
                                                         ULONG FsInformationClass);

constexpr NTSTATUS kStatusSuccess = 0;
constexpr NTSTATUS kStatusPending = 0x103;
constexpr NTSTATUS kStatusNoMoreFiles = static_cast<NTSTATUS>(0x80000006);
constexpr NTSTATUS kStatusObjectNameInvalid = static_cast<NTSTATUS>(0xC0000033);
constexpr NTSTATUS kStatusObjectNameNotFound = static_cast<NTSTATUS>(0xC0000034);
constexpr NTSTATUS kStatusObjectPathNotFound = static_cast<NTSTATUS>(0xC000003A);
constexpr NTSTATUS kStatusObjectPathSyntaxBad = static_cast<NTSTATUS>(0xC000003B);
constexpr NTSTATUS kStatusBufferOverflow = static_cast<NTSTATUS>(0x80000005);

constexpr ACCESS_MASK kListDirectoryAccess = 0x100001; // SYNCHRONIZE | FILE_LIST_DIRECTORY
constexpr ULONG kShareRead = 1;
constexpr ULONG kOpenDirectorySynchronous = 0x21; // FILE_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT
constexpr ULONG kObjCaseInsensitive = 0x40;
// Opening a reparse point itself, not what it leads to, to read its tag.
constexpr ACCESS_MASK kReadAttributesAccess = 0x100080; // SYNCHRONIZE | FILE_READ_ATTRIBUTES
constexpr ULONG kShareAll = 7;
constexpr ULONG kOpenReparsePointSynchronous = 0x200020; // FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT
constexpr ULONG kOpenSynchronous = 0x20;                 // FILE_SYNCHRONOUS_IO_NONALERT
constexpr ULONG kOpenByFileId = 0x2000;                  // FILE_OPEN_BY_FILE_ID: the name is an 8-byte file id
constexpr FILE_INFORMATION_CLASS kFileBothDirectoryInformation =
    static_cast<FILE_INFORMATION_CLASS>(3);
constexpr FILE_INFORMATION_CLASS kFileInternalInformation = static_cast<FILE_INFORMATION_CLASS>(6);
constexpr FILE_INFORMATION_CLASS kFileNameInformation = static_cast<FILE_INFORMATION_CLASS>(9);
// FILE_ID_BOTH_DIR_INFORMATION: FILE_BOTH_DIR_INFORMATION with the file id
// (8 bytes, at 96) before the name (at 104).
constexpr FILE_INFORMATION_CLASS kFileIdBothDirectoryInformation = static_cast<FILE_INFORMATION_CLASS>(37);
constexpr size_t kRecIdFileId = 96;
constexpr size_t kRecIdFileName = 104;
// FILE_ATTRIBUTE_TAG_INFORMATION: FileAttributes, then ReparseTag.
constexpr FILE_INFORMATION_CLASS kFileAttributeTagInformation = static_cast<FILE_INFORMATION_CLASS>(35);
constexpr ULONG kFileFsVolumeInformation = 1;
// FILE_FS_VOLUME_INFORMATION: VolumeSerialNumber follows the 8-byte creation time.
constexpr size_t kVolSerialNumber = 8;

// FILE_BOTH_DIR_INFORMATION: the same layout for 32-bit and 64-bit processes.
constexpr size_t kRecNextEntryOffset = 0;
constexpr size_t kRecEndOfFile = 40;
constexpr size_t kRecAllocationSize = 48;
constexpr size_t kRecFileAttributes = 56;
constexpr size_t kRecFileNameLength = 60;
// EaSize: for an entry with FILE_ATTRIBUTE_REPARSE_POINT, its reparse tag.
constexpr size_t kRecEaSize = 64;
// ShortNameLength (one byte, in bytes) and ShortName (12 characters, not terminated).
constexpr size_t kRecShortNameLength = 68;
constexpr size_t kRecShortName = 70;
constexpr size_t kShortNameChars = 12;
constexpr size_t kRecFileName = 94;

// GetProcAddress returns a generic FARPROC; going through a plain function
// pointer type keeps -Wcast-function-type quiet for the real signature.
template <class Fn>
Fn ProcAddress(HMODULE hModule, const char* pszName)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(::GetProcAddress(hModule, pszName)));
}

} // namespace nativeapi
