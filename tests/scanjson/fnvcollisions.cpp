#include "fnvcollisions.h"

#include <unordered_map>
#include <utility>

namespace scanjsontest {

namespace {

constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325ULL;
constexpr uint64_t kPrime = 0x100000001B3ULL;

// The low 32 bits of the state depend only on the low 32 bits before it.
uint32_t Step(uint32_t nState, std::string_view block)
{
    for (const char c : block)
        nState = (nState ^ static_cast<unsigned char>(c)) * static_cast<uint32_t>(kPrime);
    return nState;
}

} // namespace

uint64_t Fnv1a64(std::string_view bytes)
{
    uint64_t h = kOffsetBasis;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= kPrime;
    }
    return h;
}

std::vector<std::string> FnvCollidingNames(int nStages)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr uint32_t nChars = sizeof(kChars) - 1;
    std::vector<std::pair<std::string, std::string>> stages;
    uint32_t nState = static_cast<uint32_t>(kOffsetBasis);
    uint64_t nRandom = 1; // the same blocks every time
    for (int s = 0; s < nStages; ++s) {
        // Birthday search: some 60,000 blocks drawn at random give two that
        // meet (the next stage starts where they meet). Blocks counted up
        // in order would not: the low bits move too little between them.
        std::unordered_map<uint32_t, std::string> seen;
        for (;;) {
            std::string block(4, ' ');
            for (char& c : block) {
                nRandom = nRandom * 6364136223846793005ULL + 1442695040888963407ULL;
                c = kChars[(nRandom >> 33) % nChars];
            }
            const uint32_t nEnd = Step(nState, block);
            const auto [it, bNew] = seen.emplace(nEnd, block);
            if (!bNew && it->second != block) {
                stages.emplace_back(it->second, block);
                nState = nEnd;
                break;
            }
        }
    }
    std::vector<std::string> names(size_t{1} << nStages);
    for (size_t i = 0; i < names.size(); ++i)
        for (int s = 0; s < nStages; ++s)
            names[i] += (i >> s) & 1 ? stages[s].second : stages[s].first;
    return names;
}

} // namespace scanjsontest
