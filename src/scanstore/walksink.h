// CWalkSink: what a walk records, folder by folder, depth first. The scan
// store keeps it in memory; the scan-file writer streams it to a file.
#pragma once
#include <cstddef>
#include <cstdint>

class CWalkSink {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    // Folder flags, given with EndFolder.
    static constexpr uint32_t kUnreadable = 1; // could not be opened: counted, empty
    static constexpr uint32_t kLink = 2;       // a link: counted as a folder, not entered
    // Some of its sub-folders were left out of the walk (names beginning with
    // a period, by the scan's option): its list of sub-folders is not all
    // the disk holds.
    static constexpr uint32_t kSubFoldersLeftOut = 4;

    virtual ~CWalkSink() = default;
    // A folder below nParent (kNone for the root, which must come first);
    // returns the index that later calls name it by.
    virtual uint32_t AddFolder(uint32_t nParent, const wchar_t* pName, size_t nChars) = 0;
    virtual void AddFile(uint32_t nFolder, const wchar_t* pName, size_t nChars, uint64_t nBytes,
                         uint64_t nAlloc) = 0;
    // The folder is done: everything inside it has been recorded.
    virtual void EndFolder(uint32_t nFolder, uint32_t nFlags) = 0;
};
