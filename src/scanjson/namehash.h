// Hashes of the names in a scan file, for the reader's table of each big
// folder's names (to refuse a second entry of one name). Scan files come
// from other machines, so their names are chosen by whoever wrote the file:
// with a fixed hash, names made to agree in the bits that pick a slot all
// land in one and every look-up walks all of them (a million such names took
// a quarter of an hour to read). SipHash under a key drawn at random for
// each process leaves a writer nothing to aim at.
#pragma once
#include <cstdint>
#include <string_view>

namespace scanjson {

struct CHashKey {
    uint64_t k0 = 0;
    uint64_t k1 = 0;
};

// SipHash-1-3 (one round per word, three at the end): the variant hash
// tables use, a few times cheaper than SipHash-2-4 and still keyed.
uint64_t SipHash13(const CHashKey& key, std::string_view bytes);
// SipHash-2-4, the variant its authors published test values for: the same
// code with more rounds.
uint64_t SipHash24(const CHashKey& key, std::string_view bytes);

// This process's key, drawn from the system's random numbers on first use.
const CHashKey& ProcessHashKey();

} // namespace scanjson
