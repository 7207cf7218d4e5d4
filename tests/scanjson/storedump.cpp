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

std::vector<std::string> DumpStore(const CScanStore& store)
{
    std::vector<std::string> lines;
    const CFolderFiles files(store);
    std::vector<std::string> paths(store.FolderCount());
    CFolderFiles::ForEachFolderBelow(store, CScanStore::kRoot, [&](uint32_t n) {
        const CScanStore::Folder& folder = store.GetFolder(n);
        if (n != CScanStore::kRoot)
            paths[n] = paths[folder.nParent] + "/" + Bytes(store.FolderName(n));
        lines.push_back("D " + paths[n] + " flags=" + std::to_string(folder.nFlags) + " folders=" +
                        std::to_string(folder.nFoldersBelow) + " files=" + std::to_string(folder.nFilesBelow) +
                        " bytes=" + std::to_string(folder.nBytesBelow) + " alloc=" +
                        std::to_string(folder.nAllocBelow));
        for (const uint32_t* p = files.Begin(n); p != files.End(n); ++p)
            lines.push_back("F " + paths[n] + "/" + std::string(store.FileNameBytes(*p)) + " bytes=" +
                            std::to_string(store.FileBytes(*p)) + " alloc=" + std::to_string(store.FileAlloc(*p)));
    });
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string DumpDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    std::vector<std::string> missing, extra;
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
