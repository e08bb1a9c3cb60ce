// The latest answers of one wrapper's property operations. A calculation
// asks the same states again and again: the suction side of a pack at one
// evaporating temperature in every trial of a search over the condensing
// side, the receiver's saturation in every cycle of an hour. An operation
// asked again with the very same inputs (in SI, to the bit) of the same
// fluid in the same state gets the answer it got before, without asking
// the fluid: the kept answers are the fluid's own, so no result changes.
//
// An operation has up to five inputs and one or two results. Two answers
// are kept for each of 1024 sets of inputs, the one used last first: the
// hours of a year come back to a few thousand states of each operation.
// Main thread only, as the wrapper.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

class TPropertyMemo {
public:
    static constexpr std::size_t MaxInputs = 5;
    static constexpr std::size_t Sets = 1024;
    // The most answers kept at a time.
    static constexpr std::size_t Capacity = 2 * Sets;

    struct TKey {
        std::uint64_t Op[2] = {0, 0};  // the operation
        std::uint64_t Stamp = 0;       // the fluid and its state
        std::uint64_t In[MaxInputs] = {0, 0, 0, 0, 0};
        std::uint64_t Hash = 0;        // set by Seal, once the rest is filled
        bool operator==(const TKey&) const = default;

        // Computes the hash of the filled key from its first NInputs inputs
        // (the others left 0); Find and Keep take a sealed key.
        template <std::size_t NInputs = MaxInputs>
        void Seal()
        {
            static_assert(NInputs <= MaxInputs);
            std::uint64_t h = Op[0] * 0x9E3779B97F4A7C15ull ^ Op[1] * 0xC2B2AE3D27D4EB4Full ^
                              Stamp * 0x165667B19E3779F9ull;
            std::uint64_t k = 0xD6E8FEB86659FD93ull;
            for (std::size_t i = 0; i < NInputs; ++i) {
                const std::uint64_t x = In[i];
                h ^= (x ^ (x >> 31)) * k;
                k += 0x9E3779B97F4A7C16ull;
            }
            h ^= h >> 29;
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 32;
            Hash = h;
        }
    };

    // The operation's identity from a pointer to a member function of the
    // fluid.
    template <class TMemberOp>
    static void SetOp(TKey& Key, TMemberOp Op)
    {
        static_assert(sizeof(TMemberOp) <= sizeof(Key.Op), "operation identity too large");
        std::memcpy(Key.Op, &Op, sizeof(TMemberOp));
    }
    static std::uint64_t Bits(double X) { return std::bit_cast<std::uint64_t>(X); }

    // True with the kept answer when the key was kept.
    bool Find(const TKey& Key, double& Result)
    {
        double unused = 0.0;
        return Find(Key, Result, unused);
    }
    bool Find(const TKey& Key, double& A, double& B)
    {
        TWay& set = FSets[Key.Hash % Sets];
        if (set[0].Used && set[0].Key.Hash == Key.Hash && set[0].Key == Key) {
            A = set[0].A;
            B = set[0].B;
            return true;
        }
        if (set[1].Used && set[1].Key.Hash == Key.Hash && set[1].Key == Key) {
            A = set[1].A;
            B = set[1].B;
            std::swap(set[0], set[1]);
            return true;
        }
        return false;
    }
    // Keeps the answer; the set's older answer goes.
    void Keep(const TKey& Key, double A, double B = 0.0)
    {
        TWay& set = FSets[Key.Hash % Sets];
        set[1] = set[0];
        set[0] = TEntry{true, Key, A, B};
    }

private:
    struct TEntry {
        bool Used = false;
        TKey Key;
        double A = 0.0;
        double B = 0.0;
    };
    using TWay = std::array<TEntry, 2>;

    std::array<TWay, Sets> FSets{};
};
