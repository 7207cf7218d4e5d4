/*
 * Turns a store into text lines for comparing two stores. DumpStore walks the folders from the
 * root, building each path from its parent's path and the folder name in WTF-8. Each folder
 * becomes a "D" line with its figures, and each file an "F" line with its sizes. With
 * LinksAsFiles, each link folder becomes an "F" line, and a per-folder count of links below it
 * shifts its ancestors' figures. DumpDifference compares two such sorted dumps.
 */
#include "storedump.h"

#include <algorithm>
#include <iterator>

#include "scanstore/folderfiles.h"
#include "scanstore/wtf8.h"

namespace scanjsontest {

namespace {
std::string Bytes(const std::wstring& text)
{
    std::string bytes;
    AppendWtf8(bytes, text.data(), text.size());
    return bytes;
}
} // namespace

std::vector<std::string> DumpStore(const CScanStore& store, const LinksAsFiles* pLinksAsFiles)
{
    std::vector<std::string> lines;
    const CFolderFiles files(store);
    std::vector<std::string> paths(store.FolderCount());
    // By folder: the links below it that are dumped as files.
    std::vector<uint64_t> linksBelow(store.FolderCount(), 0);
    // Each link adds one to every ancestor up to the root, not to itself: a link at /r/a/l counts
    // for a and for the root.
    if (pLinksAsFiles)
        for (uint32_t n = 0; n < store.FolderCount(); ++n)
            if (store.GetFolder(n).nFlags & CScanStore::kLink)
                for (uint32_t up = store.GetFolder(n).nParent; up != CScanStore::kNone;
                     up = store.GetFolder(up).nParent)
                    ++linksBelow[up];
    // paths[n] reads its parent's path, so each parent must be visited before its children; the
    // root's path stays empty.
    CFolderFiles::ForEachFolderBelow(store, CScanStore::kRoot, [&](uint32_t n) {
        const CScanStore::Folder& folder = store.GetFolder(n);
        if (n != CScanStore::kRoot)
            paths[n] = paths[folder.nParent] + "/" + Bytes(store.FolderName(n));
        if (pLinksAsFiles && (folder.nFlags & CScanStore::kLink)) {
            lines.push_back("F " + paths[n] + " bytes=" + std::to_string(pLinksAsFiles->nBytes) +
                            " alloc=" + std::to_string(pLinksAsFiles->nAlloc));
            // A link gets no "D" line and no file lines of its own.
            return;
        }
        const uint64_t nLinks = linksBelow[n];
        const uint64_t nBytes = pLinksAsFiles ? nLinks * pLinksAsFiles->nBytes : 0;
        const uint64_t nAlloc = pLinksAsFiles ? nLinks * pLinksAsFiles->nAlloc : 0;
        // Two links below, each with nBytes 10, give folders minus 2, files plus 2 and bytes plus
        // 20.
        lines.push_back("D " + paths[n] + " flags=" + std::to_string(folder.nFlags) + " folders=" +
                        std::to_string(folder.nFoldersBelow - nLinks) + " files=" +
                        std::to_string(folder.nFilesBelow + nLinks) + " bytes=" +
                        std::to_string(folder.nBytesBelow + nBytes) + " alloc=" +
                        std::to_string(folder.nAllocBelow + nAlloc));
        for (const uint32_t* p = files.Begin(n); p != files.End(n); ++p)
            lines.push_back("F " + paths[n] + "/" + std::string(store.FileNameBytes(*p)) + " bytes=" +
                            std::to_string(store.FileBytes(*p)) + " alloc=" + std::to_string(store.FileAlloc(*p)));
    });
    // Sorting makes the dump independent of the order the entries were added in.
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string DumpDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    std::vector<std::string> missing, extra;
    // set_difference needs both inputs sorted, as DumpStore returns them.
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    std::string text;
    for (const std::string& line : missing)
        text += "  missing: " + line + "\n";
    for (const std::string& line : extra)
        text += "  extra:   " + line + "\n";
    return text;
}

} // namespace scanjsontest
