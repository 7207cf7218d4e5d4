// Reading a scan file in the JSON export format of ncdu and gdu (format
// 1.x) into a scan store, streaming: RapidJSON's SAX reader, iterative so
// that no depth of nesting can exhaust the stack, feeds the store entry by
// entry; there is no document tree, and apart from the store only the names
// of the folders open on the current path are held (to refuse duplicates).
//
// The figures follow this program's rules, not ncdu's (README.md in this
// folder lists every difference):
// - a folder's own asize/dsize are not added to any sum (the walk counts
//   files only); their totals are kept aside in CScanJsonInfo;
// - a hard-linked file (hlnkc, ino, nlink) counts in full wherever it is
//   listed, as the walk counts every name of a file;
// - a non-regular entry (notreg: a symbolic link, a FIFO, a device) and one
//   excluded by a pattern are files of the sizes they carry; an entry
//   excluded as another file system (otherfs, kernfs, frmlnk), one a folder's
//   array marks so, and this program's own folder links become link folders
//   (kLink): counted as sub-folders, never entered, no bytes;
// - names are the file's bytes, those that are not UTF-8 read as lone
//   surrogates U+DC80 to U+DCFF (scanjson/jsonnames.h);
// - a folder with read_error: true is kUnreadable; what it lists still counts.
//
// Bad input gives false, an error that names the byte offset and the reason,
// and no store: nothing half-read reaches the caller.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scanstore/scanstore.h"

struct CScanJsonInfo {
    int nMajor = 0;
    int nMinor = 0;
    std::wstring strProgName;   // empty when the metadata has none
    std::wstring strProgVer;
    int64_t nTimestamp = 0;     // seconds since 1970; 0 when the metadata has none
    // What this program leaves out of its figures, for whoever wants to say so.
    uint64_t nFolderOwnBytes = 0; // the folders' own asize, summed
    uint64_t nFolderOwnAlloc = 0; // the folders' own dsize, summed
    uint64_t nHardLinked = 0;     // entries marked as hard links, each counted in full
    uint64_t nLinks = 0;          // excluded and non-regular entries read as link folders
    uint64_t nNonRegularFiles = 0; // excluded and non-regular entries read as files
};

// Progress for a reader on a worker thread: the user-interface thread polls
// the counters and may set the cancel flag; each is looked at or updated
// every 256 KB of the file. Every pointer may be null.
struct CReadProgress {
    std::atomic<uint64_t>* pBytesRead = nullptr;
    std::atomic<uint64_t>* pBytesTotal = nullptr; // set once the file is open
    const std::atomic<bool>* pCancel = nullptr;   // read gives false with "cancelled"
};

// Reads the file at path. On success store holds the scan, finished, its root
// path the root's name in the file ("/home"); on failure store is untouched
// and error says "byte N: why" (or why the file cannot be opened).
bool ReadScanJson(const std::wstring& path, std::shared_ptr<CScanStore>& store, CScanJsonInfo& info,
                  const CReadProgress& progress, std::wstring& error);
// The same from bytes in memory.
bool ReadScanJsonBytes(std::string_view bytes, std::shared_ptr<CScanStore>& store, CScanJsonInfo& info,
                       const CReadProgress& progress, std::wstring& error);
