// Looking for a few given bytes eight at a time, in a scan file's text and
// in names: scan files are read a byte or so per nanosecond, and the
// system's memchr under Wine looks at one byte a step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scanjson {

// A byte equal to one looked for becomes zero after the xor, and
// (x - 0x01..) & ~x sets the high bit of the lowest zero byte. A borrow may
// also flag bytes above it, never below, so the lowest flag of the or is the
// first byte wanted; Windows is little-endian, so that is the lowest bits of
// the word.
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

template <char C> inline uint64_t Equal(uint64_t w)
{
    const uint64_t x = w ^ (kOnes * static_cast<unsigned char>(C));
    return (x - kOnes) & ~x & kHighs;
}

// The first byte at or after p that is one of Cs, or pEnd.
template <char... Cs> inline const char* FindAny(const char* p, const char* pEnd)
{
    while (pEnd - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, sizeof(w));
        const uint64_t m = (Equal<Cs>(w) | ...);
        if (m)
            return p + (__builtin_ctzll(m) >> 3);
        p += 8;
    }
    while (p < pEnd && ((*p != Cs) && ...))
        ++p;
    return p;
}

} // namespace scanjson
