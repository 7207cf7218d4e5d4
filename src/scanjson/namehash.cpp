/*
 * Computes keyed SipHash values of byte strings and gives each process one random key. A single
 * template serves both variants: nCompression is the rounds per 8-byte word and nFinal the rounds
 * at the end, and SipHash13 and SipHash24 only pick those counts. ProcessHashKey draws its key on
 * first use through DrawKey. If the system generator fails, DrawKey hashes timer, process, thread
 * and stack-address values with SipHash-2-4.
 */
#include "scanjson/namehash.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstring>

namespace scanjson {

namespace {

inline uint64_t Rotl(uint64_t x, int n)
{
    // n is only ever 13, 16, 17, 21 or 32 here, so neither shift reaches 64.
    return (x << n) | (x >> (64 - n));
}

struct CSipState {
    uint64_t v0, v1, v2, v3;

    void Round()
    {
        v0 += v1; v1 = Rotl(v1, 13); v1 ^= v0; v0 = Rotl(v0, 32);
        v2 += v3; v3 = Rotl(v3, 16); v3 ^= v2;
        v0 += v3; v3 = Rotl(v3, 21); v3 ^= v0;
        v2 += v1; v1 = Rotl(v1, 17); v1 ^= v2; v2 = Rotl(v2, 32);
    }
};

template <int nCompression, int nFinal>
uint64_t SipHash(const CHashKey& key, std::string_view bytes)
{
    CSipState s{key.k0 ^ 0x736F6D6570736575ULL, key.k1 ^ 0x646F72616E646F6DULL,
                key.k0 ^ 0x6C7967656E657261ULL, key.k1 ^ 0x7465646279746573ULL};
    const char* p = bytes.data();
    const size_t nBytes = bytes.size();
    // The whole 8-byte words end here: 13 bytes give one word, leaving 5 for the tail.
    const char* const pWordsEnd = p + (nBytes & ~size_t{7});
    const auto absorb = [&s](uint64_t m) {
        s.v3 ^= m;
        for (int i = 0; i < nCompression; ++i)
            s.Round();
        s.v0 ^= m;
    };
    for (; p != pWordsEnd; p += 8) {
        uint64_t m;
        std::memcpy(&m, p, 8); // little-endian, as the algorithm reads words
        absorb(m);
    }
    // The last 0 to 7 bytes, with the length's low byte on top.
    uint64_t last = static_cast<uint64_t>(nBytes) << 56;
    // For 13 bytes, last holds 13 in its top byte and bytes 8 to 12 in its low five. Empty input
    // still absorbs one word, holding only the length 0.
    for (size_t i = 0; i < (nBytes & 7); ++i)
        last |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    absorb(last);
    s.v2 ^= 0xFF;
    for (int i = 0; i < nFinal; ++i)
        s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

CHashKey DrawKey()
{
    CHashKey key;
    // Fills all of key's bytes in one call; only when that fails does the fallback run.
    if (BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&key), sizeof(key),
                                         BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return key;
    // No random numbers from the system (never seen): what differs between
    // runs, mixed, is still unknown to whoever wrote the file.
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    const CHashKey mix{0x9E3779B97F4A7C15ULL, static_cast<uint64_t>(now.QuadPart)};
    const uint64_t nOwn = (uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetCurrentThreadId() ^
                          reinterpret_cast<uintptr_t>(&key);
    key.k0 = SipHash<2, 4>(mix, std::string_view(reinterpret_cast<const char*>(&nOwn), sizeof(nOwn)));
    // k1 is keyed with k0, so it depends on the process and thread values as well as the counter.
    key.k1 = SipHash<2, 4>({key.k0, mix.k1}, std::string_view(reinterpret_cast<const char*>(&now), sizeof(now)));
    return key;
}

} // namespace

uint64_t SipHash13(const CHashKey& key, std::string_view bytes)
{
    return SipHash<1, 3>(key, bytes);
}

uint64_t SipHash24(const CHashKey& key, std::string_view bytes)
{
    return SipHash<2, 4>(key, bytes);
}

const CHashKey& ProcessHashKey()
{
    // A function-local static is initialised once, and concurrent first calls wait for it, so
    // every caller gets the same key.
    static const CHashKey key = DrawKey();
    return key;
}

} // namespace scanjson
