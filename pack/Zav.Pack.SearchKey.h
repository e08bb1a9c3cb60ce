// Search keys and the roots kept by them: the inputs a root search's course
// depends on, as doubles, by which a solver keeps the roots it found. A
// year meets the same ambient, load and rung again and again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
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

// Appends the condenser side's ambient and the compressor capacities to a
// search key: the dry bulb and the water temperatures always, the humidity
// and the day's mean only where the condenser is not air-cooled. The cycle
// reads no humidity and an air-cooled condenser or gas cooler works against
// the dry bulb alone, so hours that differ in their humidity only share
// their roots.
template <class TAmb>
void AppendAmbientAndCapacities(std::vector<double>& Key, const TAmb& A, bool AirCooled,
                                const std::vector<double>& Capacities)
{
    Key.insert(Key.end(), {A.TAmb, A.Tdry, A.TSupply, A.TReturn, static_cast<double>(Capacities.size())});
    Key.insert(Key.end(), Capacities.begin(), Capacities.end());
    if (!AirCooled)
        Key.insert(Key.end(), {A.Twb, A.RH, A.TDayMean});
}

// The roots a solver's searches found, each by its whole search key. The
// solver checks a kept root under the present inputs before it takes it.
// Beyond MaxRoots keys all are let go.
template <class TRoot>
class TKeptRoots {
public:
    static constexpr std::size_t MaxRoots = 4096;

    // The root kept for Key, or nullptr.
    const TRoot* Find(const std::vector<double>& Key) const
    {
        const auto it = FRoots.find(SearchKeyHash(Key));
        return it != FRoots.end() && it->second.Key == Key ? &it->second.Root : nullptr;
    }
    void Keep(const std::vector<double>& Key, const TRoot& Root)
    {
        if (FRoots.size() >= MaxRoots)
            FRoots.clear();
        TEntry& slot = FRoots[SearchKeyHash(Key)];
        slot.Key = Key;
        slot.Root = Root;
    }

private:
    struct TEntry {
        std::vector<double> Key;
        TRoot Root{};
    };
    std::unordered_map<std::uint64_t, TEntry> FRoots;
};
