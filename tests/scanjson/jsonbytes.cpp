/*
 * Reads a scan file whole and pulls out the raw bytes of each name value, for byte-for-byte checks
 * of what the writer produced.
 */
#include "jsonbytes.h"

#include <algorithm>
#include <cstdio>

namespace scanjsontest {

std::string FileBytes(const std::wstring& path)
{
    std::string bytes;
    FILE* pFile = ::_wfopen(path.c_str(), L"rb");
    // A file that cannot be opened gives an empty string, just as an empty file does.
    if (!pFile)
        return bytes;
    char buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pFile)) > 0)
        bytes.append(buffer, n);
    std::fclose(pFile);
    return bytes;
}

std::vector<std::string> NameBytesIn(const std::string& json)
{
    static const std::string kKey = "\"name\":\"";
    std::vector<std::string> names;
    for (size_t at = json.find(kKey); at != std::string::npos; at = json.find(kKey, at)) {
        size_t end = at + kKey.size();
        // A backslash skips the byte after it, so an escaped quote does not end the name.
        while (end < json.size() && json[end] != '"')
            end += json[end] == '\\' ? 2 : 1;
        names.push_back(json.substr(at + kKey.size(), end - at - kKey.size()));
        at = end;
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace scanjsontest
