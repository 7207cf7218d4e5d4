// Names made to collide under a fixed hash, as a hostile scan file would
// carry them: FNV-1a (64-bit) of every one agrees in its low 32 bits, the
// bits that pick a slot in any table of fewer than 2^32 slots.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scanjsontest {

uint64_t Fnv1a64(std::string_view bytes);

// 2^nStages distinct names of 4 * nStages ASCII letters and digits each,
// the same ones on every call. Built as a multicollision: each stage is two
// 4-byte blocks that take the low 32 bits of the hash from one state to the
// same state, so any choice of one block per stage ends in that state.
std::vector<std::string> FnvCollidingNames(int nStages);

} // namespace scanjsontest
