// CScanStore: everything one walk counted, kept so that any folder inside it
// can be shown again without touching the disk. Folders and files are
// records in arrays addressed by index, their names in one pool of compact
// bytes (scanstore/wtf8.h); no record owns a pointer or a heap block.
//
// One thread builds a store (the scan's worker); once the walk is done it is
// handed over whole and only read, or spliced (ReplaceBranch), by the
// user-interface thread.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scanstore/walksink.h"

// kNone and the folder flags (kUnreadable, kLink, kSubFoldersLeftOut) come
// from CWalkSink.
class CScanStore : public CWalkSink {
public:
    static constexpr uint32_t kRoot = 0;

#pragma pack(push, 4)
    struct Folder {
        uint32_t nName = 0;             // offset of the name in the pool
        uint32_t nParent = kNone;
        uint32_t nFirstChild = kNone;   // sub-folders, in the order the walk met them
        uint32_t nNextSibling = kNone;
        uint32_t nFoldersBelow = 0;     // every folder below, links and unreadable ones included
        uint32_t nFilesBelow = 0;       // every file below, its own included
        uint64_t nBytesBelow = 0;       // logical sizes
        uint64_t nAllocBelow = 0;       // sizes on disk
        uint32_t nFlags = 0;
    };
#pragma pack(pop)

    // rootPath: the folder the walk began at, as the program names it.
    explicit CScanStore(std::wstring rootPath);
    // Its indexes point into its own names: never copied, only shared.
    CScanStore(const CScanStore&) = delete;
    CScanStore& operator=(const CScanStore&) = delete;

    // --- Building: the walk, depth first ---
    // A folder below nParent (kNone for the root, which must come first).
    uint32_t AddFolder(uint32_t nParent, const wchar_t* pName, size_t nChars) override;
    void AddFile(uint32_t nFolder, const wchar_t* pName, size_t nChars, uint64_t nBytes, uint64_t nAlloc) override;
    // The same with the name as the store keeps it (WTF-8, see wtf8.h), for
    // a reader that has it so: no conversion there and back.
    uint32_t AddFolderWtf8(uint32_t nParent, std::string_view name);
    void AddFileWtf8(uint32_t nFolder, std::string_view name, uint64_t nBytes, uint64_t nAlloc);
    // The same in two steps, for a reader that meets a name before it knows
    // what the name is of: the name goes into the pool as it comes (it is
    // not copied in between), then its entry takes it by its offset.
    uint32_t AddNameWtf8(std::string_view name) { return AddNameBytes(name); }
    uint32_t AddFolderNamed(uint32_t nParent, uint32_t nName);
    void AddFileNamed(uint32_t nFolder, uint32_t nName, uint64_t nBytes, uint64_t nAlloc);
    std::string_view NameBytes(uint32_t nName) const { return NameBytesAt(nName); }
    // The folder is done: its figures join its parent's.
    void EndFolder(uint32_t nFolder, uint32_t nFlags = 0) override;
    // Room for what a reader expects to add (a file's size says roughly how
    // much): growing by doubling would touch every page twice over.
    void Reserve(size_t nFolders, size_t nFiles, size_t nNameBytes);
    // The room reserved and not used yet, as bytes, one span for each array
    // (folders, files, the pool of names): for a helper thread that touches
    // its pages before the writer comes (scanjson/pagetoucher.h). The spans
    // hold while nothing is added past them.
    struct CRoom {
        char* pUsedEnd;
        char* pEnd;
    };
    static constexpr size_t kFolderArray = 0, kFileArray = 1, kNamePool = 2, kArrays = 3;
    CRoom Room(size_t nArray);
    // What a file's record takes in its array.
    static constexpr size_t kFileRecordBytes = 20;
    // The walk is over: sub-folders in walk order, spare room given back.
    void Finish();
    bool IsFinished() const { return m_bFinished; }

    // --- Reading ---
    const std::wstring& RootPath() const { return m_strRoot; }
    // Moves the whole scan under another root path (a scan read from a file
    // gets a path of its own in the program).
    void SetRootPath(std::wstring rootPath);
    size_t FolderCount() const { return m_folders.size(); }
    size_t FileCount() const { return m_files.size(); }
    const Folder& GetFolder(uint32_t nFolder) const { return m_folders[nFolder]; }
    std::wstring FolderName(uint32_t nFolder) const { return NameAt(m_folders[nFolder].nName); }
    std::string_view FolderNameBytes(uint32_t nFolder) const { return NameBytesAt(m_folders[nFolder].nName); }
    // A file: the folder it lies in, its sizes and its name (as stored: WTF-8).
    uint32_t FileFolder(size_t nFile) const { return m_files[nFile].nFolder; }
    uint64_t FileBytes(size_t nFile) const;
    uint64_t FileAlloc(size_t nFile) const;
    std::wstring FileName(size_t nFile) const { return NameAt(m_files[nFile].nName); }
    std::string_view FileNameBytes(size_t nFile) const { return NameBytesAt(m_files[nFile].nName); }
    // The files directly in a folder: count and bytes (the "Selected folder" row).
    void OwnFiles(uint32_t nFolder, uint32_t& nFiles, uint64_t& nBytes, uint64_t& nAlloc) const;
    // The folder a path names (letter case aside, a final backslash or none),
    // kNone when it is not inside this store. Where two sub-folders differ
    // only in case, the one spelled exactly as the path is taken.
    uint32_t FindFolder(const std::wstring& path) const;
    // The path of a folder, as the program names it.
    std::wstring FolderPath(uint32_t nFolder) const;
    // Bytes held by the store's arrays and pool.
    size_t MemoryBytes() const;

    // --- Bringing a branch up to date ---
    // The folder takes the figures, the own files and the sub-tree of fresh (a
    // store of a new walk of that same folder); every folder above it follows.
    // Costs the size of fresh, the folder's depth and a glance at every file.
    void ReplaceBranch(uint32_t nFolder, const CScanStore& fresh);
    // How many branches were replaced so far: what was worked out from the
    // store (files grouped by folder, types ranked) is stale when it changes.
    uint32_t Splices() const { return m_nSplices; }

private:
#pragma pack(push, 1)
    struct File {
        uint32_t nName;
        uint32_t nFolder;
        uint8_t bytes[6]; // little-endian; kWide: see m_wideSizes
        uint8_t alloc[6];
    };
#pragma pack(pop)
    static_assert(sizeof(File) == kFileRecordBytes, "a file's record, as a reader claims room for it");
    static constexpr uint64_t kWide = (uint64_t{1} << 48) - 1;

    uint32_t AddName(const wchar_t* pName, size_t nChars);
    uint32_t AddNameBytes(std::string_view bytes);
    std::wstring NameAt(uint32_t nOffset) const;
    // The stored bytes of a name, without its length.
    std::string_view NameBytesAt(uint32_t nOffset) const;
    bool NameEquals(uint32_t nOffset, const std::wstring& name) const;
    // The sub-folder of nParent with exactly this name (any case when no
    // name matches exactly); kNone when there is none.
    uint32_t FindChild(uint32_t nParent, const std::wstring& name) const;
    // Forgets every index of children by name (their names moved or changed).
    void DropChildIndexes() const;
    // Moves the files lying directly in nFolder to a folder record of their
    // own that no folder lists, so that nothing groups them under it again.
    void DetachOwnFiles(uint32_t nFolder);
    // Copies every sub-folder and file of from (its root's files included)
    // below nTarget, whose own list of sub-folders it replaces.
    void CopyChildren(const CScanStore& from, uint32_t nTarget);

    std::wstring m_strRoot;
    std::vector<Folder> m_folders;
    std::vector<File> m_files;
    std::string m_names;
    std::string m_scratch; // a name's bytes while it is added
    // Sizes of 256 TB and more, by file index (sparse files can claim them).
    std::unordered_map<uint64_t, uint64_t> m_wideSizes; // key: file index * 2, + 1 for the size on disk
    bool m_bFinished = false;
    uint32_t m_nSplices = 0;
    // The children of big folders by their exact names, made when a path is
    // looked up through them: drawing the rows of a folder of many thousand
    // sub-folders looks each one up. Keys point into m_names.
    mutable std::unordered_map<uint32_t, std::unordered_map<std::string_view, uint32_t>> m_childIndexes;
};

inline CScanStore::CRoom CScanStore::Room(size_t nArray)
{
    const auto span = [](auto& items) {
        char* p = reinterpret_cast<char*>(items.data());
        return CRoom{p + items.size() * sizeof(items[0]), p + items.capacity() * sizeof(items[0])};
    };
    return nArray == kFolderArray ? span(m_folders) : nArray == kFileArray ? span(m_files) : span(m_names);
}
