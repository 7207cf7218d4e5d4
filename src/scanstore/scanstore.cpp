#include "scanstore/scanstore.h"

#include <algorithm>

#include "scanstore/wtf8.h"

namespace {

void PutSize48(uint8_t* p, uint64_t n)
{
    for (int i = 0; i < 6; ++i)
        p[i] = static_cast<uint8_t>(n >> (8 * i));
}

uint64_t GetSize48(const uint8_t* p)
{
    uint64_t n = 0;
    for (int i = 0; i < 6; ++i)
        n |= static_cast<uint64_t>(p[i]) << (8 * i);
    return n;
}

bool SameText(const std::wstring& a, const std::wstring& b)
{
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                  TRUE) == CSTR_EQUAL;
}

// Spare room goes back only when there is much of it (a walk's arrays grown
// by doubling): giving it back copies the whole array, and holds it twice
// while it does, which for a store reserved to its size (a scan file read)
// costs more time and a higher peak than the little room is worth.
template <class T>
void GiveBackSpareRoom(T& items)
{
    if (items.capacity() - items.size() > items.capacity() / 16)
        items.shrink_to_fit();
}

// A path without its final backslash, except a drive's root ("C:\").
std::wstring Trimmed(std::wstring path)
{
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    if (path.size() == 2 && path[1] == L':')
        path += L'\\';
    return path;
}

} // namespace

CScanStore::CScanStore(std::wstring rootPath) : m_strRoot(Trimmed(std::move(rootPath))) {}

void CScanStore::SetRootPath(std::wstring rootPath)
{
    m_strRoot = Trimmed(std::move(rootPath));
}

uint32_t CScanStore::AddName(const wchar_t* pName, size_t nChars)
{
    // One buffer for every name: the walk adds one per file.
    m_scratch.clear();
    AppendWtf8(m_scratch, pName, nChars);
    return AddNameBytes(m_scratch);
}

uint32_t CScanStore::AddNameBytes(std::string_view bytes)
{
    const uint32_t nOffset = static_cast<uint32_t>(m_names.size());
    // The length as a base-128 number, low digits first.
    size_t n = bytes.size();
    do {
        m_names += static_cast<char>((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
        n >>= 7;
    } while (n);
    m_names += bytes;
    return nOffset;
}

std::string_view CScanStore::NameBytesAt(uint32_t nOffset) const
{
    size_t n = 0;
    int nShift = 0;
    size_t i = nOffset;
    for (;;) {
        const auto b = static_cast<unsigned char>(m_names[i++]);
        n |= static_cast<size_t>(b & 0x7F) << nShift;
        nShift += 7;
        if (!(b & 0x80))
            break;
    }
    return std::string_view(m_names.data() + i, n);
}

std::wstring CScanStore::NameAt(uint32_t nOffset) const
{
    const std::string_view bytes = NameBytesAt(nOffset);
    return DecodeWtf8(bytes.data(), bytes.size());
}

bool CScanStore::NameEquals(uint32_t nOffset, const std::wstring& name) const
{
    return SameText(NameAt(nOffset), name);
}

uint32_t CScanStore::AddFolder(uint32_t nParent, const wchar_t* pName, size_t nChars)
{
    return AddFolderNamed(nParent, AddName(pName, nChars));
}

uint32_t CScanStore::AddFolderWtf8(uint32_t nParent, std::string_view name)
{
    return AddFolderNamed(nParent, AddNameBytes(name));
}

void CScanStore::AddFile(uint32_t nFolder, const wchar_t* pName, size_t nChars, uint64_t nBytes, uint64_t nAlloc)
{
    AddFileNamed(nFolder, AddName(pName, nChars), nBytes, nAlloc);
}

void CScanStore::AddFileWtf8(uint32_t nFolder, std::string_view name, uint64_t nBytes, uint64_t nAlloc)
{
    AddFileNamed(nFolder, AddNameBytes(name), nBytes, nAlloc);
}

uint32_t CScanStore::AddFolderNamed(uint32_t nParent, uint32_t nName)
{
    Folder folder;
    folder.nName = nName;
    folder.nParent = nParent;
    const uint32_t nIndex = static_cast<uint32_t>(m_folders.size());
    if (nParent != kNone) {
        // Put first; Finish turns every list round into walk order.
        folder.nNextSibling = m_folders[nParent].nFirstChild;
        m_folders[nParent].nFirstChild = nIndex;
    }
    m_folders.push_back(folder);
    return nIndex;
}

void CScanStore::AddFileNamed(uint32_t nFolder, uint32_t nName, uint64_t nBytes, uint64_t nAlloc)
{
    File file{};
    file.nName = nName;
    file.nFolder = nFolder;
    const uint64_t nIndex = m_files.size();
    PutSize48(file.bytes, std::min(nBytes, kWide));
    PutSize48(file.alloc, std::min(nAlloc, kWide));
    if (nBytes >= kWide)
        m_wideSizes[nIndex * 2] = nBytes;
    if (nAlloc >= kWide)
        m_wideSizes[nIndex * 2 + 1] = nAlloc;
    m_files.push_back(file);
    Folder& folder = m_folders[nFolder];
    ++folder.nFilesBelow;
    folder.nBytesBelow += nBytes;
    folder.nAllocBelow += nAlloc;
}

void CScanStore::EndFolder(uint32_t nFolder, uint32_t nFlags)
{
    Folder& folder = m_folders[nFolder];
    folder.nFlags |= nFlags;
    if (folder.nParent == kNone)
        return;
    Folder& parent = m_folders[folder.nParent];
    parent.nFoldersBelow += 1 + folder.nFoldersBelow;
    parent.nFilesBelow += folder.nFilesBelow;
    parent.nBytesBelow += folder.nBytesBelow;
    parent.nAllocBelow += folder.nAllocBelow;
}

void CScanStore::Reserve(size_t nFolders, size_t nFiles, size_t nNameBytes)
{
    m_folders.reserve(nFolders);
    m_files.reserve(nFiles);
    m_names.reserve(nNameBytes);
}

void CScanStore::Finish()
{
    for (Folder& folder : m_folders) {
        uint32_t nPrevious = kNone;
        uint32_t n = folder.nFirstChild;
        while (n != kNone) {
            const uint32_t nNext = m_folders[n].nNextSibling;
            m_folders[n].nNextSibling = nPrevious;
            nPrevious = n;
            n = nNext;
        }
        folder.nFirstChild = nPrevious;
    }
    GiveBackSpareRoom(m_folders);
    GiveBackSpareRoom(m_files);
    GiveBackSpareRoom(m_names);
    DropChildIndexes();
    m_bFinished = true;
}

void CScanStore::OwnFiles(uint32_t nFolder, uint32_t& nFiles, uint64_t& nBytes, uint64_t& nAlloc) const
{
    const Folder& folder = m_folders[nFolder];
    nFiles = folder.nFilesBelow;
    nBytes = folder.nBytesBelow;
    nAlloc = folder.nAllocBelow;
    for (uint32_t n = folder.nFirstChild; n != kNone; n = m_folders[n].nNextSibling) {
        nFiles -= m_folders[n].nFilesBelow;
        nBytes -= m_folders[n].nBytesBelow;
        nAlloc -= m_folders[n].nAllocBelow;
    }
}

uint64_t CScanStore::FileBytes(size_t nFile) const
{
    const uint64_t n = GetSize48(m_files[nFile].bytes);
    if (n != kWide)
        return n;
    const auto it = m_wideSizes.find(uint64_t{nFile} * 2);
    return it != m_wideSizes.end() ? it->second : n;
}

uint64_t CScanStore::FileAlloc(size_t nFile) const
{
    const uint64_t n = GetSize48(m_files[nFile].alloc);
    if (n != kWide)
        return n;
    const auto it = m_wideSizes.find(uint64_t{nFile} * 2 + 1);
    return it != m_wideSizes.end() ? it->second : n;
}

uint32_t CScanStore::FindFolder(const std::wstring& path) const
{
    if (m_folders.empty())
        return kNone;
    const std::wstring wanted = Trimmed(path);
    if (SameText(wanted, m_strRoot))
        return kRoot;
    const std::wstring prefix = m_strRoot.back() == L'\\' ? m_strRoot : m_strRoot + L'\\';
    if (wanted.size() <= prefix.size() || !SameText(wanted.substr(0, prefix.size()), prefix))
        return kNone;
    uint32_t nFolder = kRoot;
    size_t start = prefix.size();
    while (start < wanted.size()) {
        size_t end = wanted.find(L'\\', start);
        if (end == std::wstring::npos)
            end = wanted.size();
        const uint32_t n = FindChild(nFolder, wanted.substr(start, end - start));
        if (n == kNone)
            return kNone;
        nFolder = n;
        start = end + 1;
    }
    return nFolder;
}

uint32_t CScanStore::FindChild(uint32_t nParent, const std::wstring& name) const
{
    // Small folders are searched; big ones get an index on first use.
    constexpr size_t kIndexFrom = 64;
    // Past this many indexes they all go: memory stays bounded however many
    // big folders are browsed.
    constexpr size_t kMaxIndexes = 16;
    auto it = m_childIndexes.find(nParent);
    if (it == m_childIndexes.end()) {
        size_t nChildren = 0;
        for (uint32_t n = m_folders[nParent].nFirstChild; n != kNone && nChildren < kIndexFrom;
             n = m_folders[n].nNextSibling)
            ++nChildren;
        if (nChildren >= kIndexFrom) {
            if (m_childIndexes.size() >= kMaxIndexes)
                m_childIndexes.clear();
            std::unordered_map<std::string_view, uint32_t> index;
            for (uint32_t n = m_folders[nParent].nFirstChild; n != kNone; n = m_folders[n].nNextSibling)
                index.emplace(NameBytesAt(m_folders[n].nName), n); // the first of equal names wins, as a search
            it = m_childIndexes.emplace(nParent, std::move(index)).first;
        }
    }
    std::string bytes;
    AppendWtf8(bytes, name.data(), name.size());
    if (it != m_childIndexes.end()) {
        const auto found = it->second.find(bytes);
        if (found != it->second.end())
            return found->second;
    } else {
        for (uint32_t n = m_folders[nParent].nFirstChild; n != kNone; n = m_folders[n].nNextSibling)
            if (NameBytesAt(m_folders[n].nName) == bytes)
                return n;
    }
    // Letter case aside: the first sub-folder whose name matches.
    uint32_t n = m_folders[nParent].nFirstChild;
    while (n != kNone && !NameEquals(m_folders[n].nName, name))
        n = m_folders[n].nNextSibling;
    return n;
}

void CScanStore::DropChildIndexes() const
{
    m_childIndexes.clear();
}

std::wstring CScanStore::FolderPath(uint32_t nFolder) const
{
    std::vector<uint32_t> chain;
    for (uint32_t n = nFolder; n != kNone && n != kRoot; n = m_folders[n].nParent)
        chain.push_back(n);
    std::wstring path = m_strRoot;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (path.back() != L'\\')
            path += L'\\';
        path += FolderName(*it);
    }
    return path;
}

size_t CScanStore::MemoryBytes() const
{
    return sizeof(*this) + m_folders.capacity() * sizeof(Folder) + m_files.capacity() * sizeof(File) +
           m_names.capacity() + m_wideSizes.size() * (sizeof(uint64_t) * 2 + 2 * sizeof(void*)) +
           m_strRoot.capacity() * sizeof(wchar_t);
}

void CScanStore::CopyChildren(const CScanStore& from, uint32_t nTarget)
{
    // Iterative, so that a deep branch cannot exhaust the stack. copied maps
    // the source's folders to their copies; the source's root is nTarget.
    std::vector<uint32_t> copied(from.m_folders.size(), kNone);
    std::vector<uint32_t> lastChild(from.m_folders.size(), kNone); // by source folder: its last copied child
    copied[kRoot] = nTarget;
    std::vector<uint32_t> pending;
    const auto pushChildren = [&](uint32_t nSource) {
        const size_t nMark = pending.size();
        for (uint32_t c = from.m_folders[nSource].nFirstChild; c != kNone; c = from.m_folders[c].nNextSibling)
            pending.push_back(c);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(nMark), pending.end());
    };
    m_folders[nTarget].nFirstChild = kNone;
    pushChildren(kRoot);
    while (!pending.empty()) {
        const uint32_t nSource = pending.back();
        pending.pop_back();
        const Folder& source = from.m_folders[nSource];
        Folder folder = source;
        const std::wstring name = from.FolderName(nSource);
        folder.nName = AddName(name.c_str(), name.size());
        folder.nParent = copied[source.nParent];
        folder.nFirstChild = kNone;
        folder.nNextSibling = kNone;
        const uint32_t nIndex = static_cast<uint32_t>(m_folders.size());
        m_folders.push_back(folder);
        copied[nSource] = nIndex;
        uint32_t& nLast = lastChild[source.nParent];
        if (nLast == kNone)
            m_folders[folder.nParent].nFirstChild = nIndex;
        else
            m_folders[nLast].nNextSibling = nIndex;
        nLast = nIndex;
        pushChildren(nSource);
    }
    for (size_t i = 0; i < from.m_files.size(); ++i) {
        const File& source = from.m_files[i];
        File file = source;
        const std::wstring name = from.NameAt(source.nName);
        file.nName = AddName(name.c_str(), name.size());
        file.nFolder = copied[source.nFolder];
        const uint64_t nIndex = m_files.size();
        for (uint64_t k = 0; k < 2; ++k) {
            const auto it = from.m_wideSizes.find(i * 2 + k);
            if (it != from.m_wideSizes.end())
                m_wideSizes[nIndex * 2 + k] = it->second;
        }
        m_files.push_back(file);
    }
}

void CScanStore::DetachOwnFiles(uint32_t nFolder)
{
    // Only a folder's own files name it: those of its old sub-folders name
    // folders that no longer hang below anything. Files are not grouped by
    // folder in the store, so finding them takes one pass over all of them.
    uint32_t nDetached = kNone;
    for (File& file : m_files) {
        if (file.nFolder != nFolder)
            continue;
        if (nDetached == kNone) {
            nDetached = static_cast<uint32_t>(m_folders.size());
            m_folders.push_back(Folder{});
        }
        file.nFolder = nDetached;
    }
}

void CScanStore::ReplaceBranch(uint32_t nFolder, const CScanStore& fresh)
{
    if (nFolder >= m_folders.size() || fresh.m_folders.empty())
        return;
    // The folder keeps its name, parent and place among its siblings and takes
    // the fresh walk's figures and sub-tree; the old sub-tree and the old own
    // files stay behind, unreachable.
    ++m_nSplices;
    const Folder before = m_folders[nFolder];
    DropChildIndexes(); // the pool may move, and the folder's children change
    DetachOwnFiles(nFolder);
    CopyChildren(fresh, nFolder);
    Folder& folder = m_folders[nFolder];
    const Folder& root = fresh.m_folders[kRoot];
    folder.nFoldersBelow = root.nFoldersBelow;
    folder.nFilesBelow = root.nFilesBelow;
    folder.nBytesBelow = root.nBytesBelow;
    folder.nAllocBelow = root.nAllocBelow;
    folder.nFlags = root.nFlags;
    const Folder after = folder;
    for (uint32_t n = after.nParent; n != kNone; n = m_folders[n].nParent) {
        Folder& up = m_folders[n];
        up.nFoldersBelow = up.nFoldersBelow - before.nFoldersBelow + after.nFoldersBelow;
        up.nFilesBelow = up.nFilesBelow - before.nFilesBelow + after.nFilesBelow;
        up.nBytesBelow = up.nBytesBelow - before.nBytesBelow + after.nBytesBelow;
        up.nAllocBelow = up.nAllocBelow - before.nAllocBelow + after.nAllocBelow;
    }
}
