// The hash of a search key: the inputs a root search's course depends on,
// as doubles, by which a solver keeps the roots it found.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// FNV-1a over the bit patterns of a search key.
inline std::uint64_t SearchKeyHash(const std::vector<double>& Key)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (const double v : Key) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFU;
            h *= 1099511628211ULL;
        }
    }
    return h;
}
