// A store as sorted lines, paths relative to its root: every folder with its
// flags and figures, every file with its sizes. Two stores of the same tree
// give the same lines whatever order their entries came in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scanstore/scanstore.h"

namespace scanjsontest {

// A peer lists a link this program counts as a folder (a symbolic link to a
// folder) as a file of the link's own size: the store's link folders dumped
// as such files, their parents' figures changed to match.
struct LinksAsFiles {
    uint64_t nBytes;
    uint64_t nAlloc;
};

std::vector<std::string> DumpStore(const CScanStore& store, const LinksAsFiles* pLinksAsFiles = nullptr);
// For a failed comparison: the lines one has and the other lacks.
std::string DumpDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

} // namespace scanjsontest
