// A store as sorted lines, paths relative to its root: every folder with its
// flags and figures, every file with its sizes. Two stores of the same tree
// give the same lines whatever order their entries came in.
#pragma once
#include <string>
#include <vector>

#include "scanstore/scanstore.h"

namespace scanjsontest {

std::vector<std::string> DumpStore(const CScanStore& store);
// For a failed comparison: the lines one has and the other lacks.
std::string DumpDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

} // namespace scanjsontest
