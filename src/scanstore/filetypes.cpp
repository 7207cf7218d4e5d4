#include "scanstore/filetypes.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "scanstore/wtf8.h"

namespace {

// The extension's stored bytes, A-Z folded: the names are WTF-8, where a
// period and the ASCII letters are single bytes that no longer sequence
// holds, so they can be found and folded without decoding the name.
void ExtensionBytes(std::string_view name, std::string& out)
{
    out.clear();
    const size_t nDot = name.rfind('.');
    if (nDot == std::string_view::npos || nDot + 1 == name.size())
        return;
    out.assign(name.substr(nDot + 1));
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

} // namespace

std::wstring ExtensionOf(const std::wstring& name)
{
    std::string bytes;
    AppendWtf8(bytes, name.c_str(), name.size());
    std::string ext;
    ExtensionBytes(bytes, ext);
    return DecodeWtf8(ext.data(), ext.size());
}

CFileTypes CountFileTypes(const CScanStore& store, const CFolderFiles& files, uint32_t nFolder, bool bOnDisk,
                          size_t nRanked)
{
    nRanked = std::min<size_t>(nRanked, 255);
    CFileTypes result;
    // Without ranks nothing is kept per file: a folder's counts cost no
    // memory in proportion to the whole store.
    const bool bRanks = nRanked > 0;
    if (bRanks)
        result.rankOfFile.assign(store.FileCount(), static_cast<uint8_t>(nRanked));
    struct Count {
        uint64_t nFiles = 0;
        uint64_t nBytes = 0;
    };
    std::unordered_map<std::string, uint32_t> indexOf;
    std::vector<std::string> extensions;
    std::vector<Count> counts;
    std::vector<uint32_t> typeOfFile; // by position in the walk below, then ranked
    std::vector<uint32_t> visited;
    std::string ext; // short extensions stay in its own room: no allocation a file
    CFolderFiles::ForEachFolderBelow(store, nFolder, [&](uint32_t n) {
        for (const uint32_t* p = files.Begin(n); p != files.End(n); ++p) {
            ExtensionBytes(store.FileNameBytes(*p), ext);
            auto it = indexOf.find(ext);
            if (it == indexOf.end()) {
                it = indexOf.emplace(ext, static_cast<uint32_t>(counts.size())).first;
                extensions.push_back(ext);
                counts.emplace_back();
            }
            Count& count = counts[it->second];
            ++count.nFiles;
            count.nBytes += bOnDisk ? store.FileAlloc(*p) : store.FileBytes(*p);
            if (bRanks) {
                visited.push_back(*p);
                typeOfFile.push_back(it->second);
            }
        }
    });

    std::vector<uint32_t> order(counts.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (counts[a].nBytes != counts[b].nBytes)
            return counts[a].nBytes > counts[b].nBytes;
        return extensions[a] < extensions[b];
    });
    std::vector<uint8_t> rankOfType(counts.size(), static_cast<uint8_t>(nRanked));
    result.types.reserve(order.size());
    for (size_t r = 0; r < order.size(); ++r) {
        const uint32_t t = order[r];
        if (r < nRanked)
            rankOfType[t] = static_cast<uint8_t>(r);
        CFileType type;
        type.strExtension = DecodeWtf8(extensions[t].data(), extensions[t].size());
        type.nFiles = counts[t].nFiles;
        type.nBytes = counts[t].nBytes;
        result.nFiles += type.nFiles;
        result.nBytes += type.nBytes;
        result.types.push_back(std::move(type));
    }
    for (size_t i = 0; i < visited.size(); ++i)
        result.rankOfFile[visited[i]] = rankOfType[typeOfFile[i]];
    return result;
}
