// Search keys and the roots kept by them: the inputs a root search's course
// depends on, as doubles, by which a solver keeps the roots it found. A
// year meets the same ambient, load and rung again and again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

// A hash of the bit patterns of a search key, a word at a time: each step
// is a bijection of the hash so far, so keys that differ in one value never
// hash alike, and the high bits of each value are folded into the low ones.
// A key has some fifty values and a year hashes one for each outlet fit.
inline std::uint64_t SearchKeyHash(const std::vector<double>& Key)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ Key.size();
    for (const double v : Key) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits ^ (bits >> 31)) * 0xBF58476D1CE4E5B9ULL;
    }
    return h ^ (h >> 29);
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
