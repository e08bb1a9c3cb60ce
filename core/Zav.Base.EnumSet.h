// A set of a small enumeration, stored with bit n for ordinal n; the
// storage type fixes the set's size in stored files. An ordinal beyond the
// storage's bits (a value read from outside) is in no set and is never
// included.
#pragma once

#include <initializer_list>

template <class TEnum, class TStorage>
class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<TEnum> Members)
    {
        for (TEnum M : Members)
            FBits = static_cast<TStorage>(FBits | Bit(M));
    }
    static constexpr TEnumSet FromBits(TStorage Bits)
    {
        TEnumSet S;
        S.FBits = Bits;
        return S;
    }

    constexpr TStorage Bits() const { return FBits; }
    constexpr bool Contains(TEnum M) const { return (FBits & Bit(M)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr void Include(TEnum M) { FBits = static_cast<TStorage>(FBits | Bit(M)); }
    constexpr void Exclude(TEnum M) { FBits = static_cast<TStorage>(FBits & ~Bit(M)); }
    constexpr TEnumSet operator+(TEnumSet O) const { return FromBits(static_cast<TStorage>(FBits | O.FBits)); }
    constexpr TEnumSet operator*(TEnumSet O) const { return FromBits(static_cast<TStorage>(FBits & O.FBits)); }
    constexpr TEnumSet operator-(TEnumSet O) const { return FromBits(static_cast<TStorage>(FBits & ~O.FBits)); }
    constexpr TEnumSet& operator+=(TEnumSet O)
    {
        FBits = static_cast<TStorage>(FBits | O.FBits);
        return *this;
    }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    static constexpr TStorage Bit(TEnum M)
    {
        const auto ordinal = static_cast<unsigned long long>(M);
        if (ordinal >= sizeof(TStorage) * 8)
            return 0;
        return static_cast<TStorage>(TStorage{1} << ordinal);
    }
    TStorage FBits = 0;
};
