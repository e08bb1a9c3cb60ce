#include "Zav.Compressor.RatingStates.h"

#include "CRefrigWrapper.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Control.OptimumCopTrans.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// A fluid property the wrapper could compute (not the not-defined value,
// not an infinity or NaN).
bool Defined(double X)
{
    return std::isfinite(X) && X > NotDefValue / 2.0;
}

enum class TLiquidKind : std::uint8_t { Bubble, GasCoolerTranscritical, GasCoolerSubcritical };

struct TKey {
    int Fluid = 0;
    TLiquidKind Kind = TLiquidKind::Bubble;
    double T1 = 0.0;
    double Pe = 0.0;
    double Pd = 0.0;
    double Liquid = 0.0;  // the rating's subcooling or outlet temperature setting

    // Exact equality: a kept set answers only the very same inputs.
    bool operator==(const TKey&) const = default;
};

struct TEntry {
    bool Used = false;
    TKey Key;
    TRatingStates States;
};

// FNV-1a over the key's fields, bit for bit but with -0 as 0: keys equal
// as TKey compares them hash alike.
std::size_t KeyHash(const TKey& K)
{
    std::uint64_t h = 14695981039346656037ULL;
    const auto mix = [&h](std::uint64_t Bits) {
        h ^= Bits;
        h *= 1099511628211ULL;
    };
    const auto bits = [](double X) { return std::bit_cast<std::uint64_t>(X == 0.0 ? 0.0 : X); };
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(K.Fluid)));
    mix(static_cast<std::uint64_t>(K.Kind));
    mix(bits(K.T1));
    mix(bits(K.Pe));
    mix(bits(K.Pd));
    mix(bits(K.Liquid));
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// The kept sets by the hash of their key, one set a slot: a year comes
// back to the same suction and discharge pressures hour after hour, more
// of them than a pack's compressors ask for at one point.
constexpr std::size_t KeptSets = 1024;

struct TKeptStates {
    std::array<TEntry, KeptSets> Entries{};
    // The entry found last, looked at first: the compressors of a pack ask
    // for their rating again and again, one after the other.
    std::size_t Last = 0;
};

// Made on first use, so that a thread that evaluates no compressor carries
// none of it.
TKeptStates& Kept()
{
    thread_local std::unique_ptr<TKeptStates> kept;
    if (!kept)
        kept = std::make_unique<TKeptStates>();
    return *kept;
}

struct TKeptPressure {
    bool Used = false;
    int Fluid = 0;
    double T = 0.0;
    double P = 0.0;
};

constexpr std::size_t KeptPressures = 8;

struct TKeptPressures {
    std::array<TKeptPressure, KeptPressures> Entries{};
    std::size_t Next = 0;
};

thread_local TKeptPressures KeptDew;

// True when the wrapper's answers depend on its built-in fluid alone: SI
// units, not the outside library, the fluid's own reference state.
bool Shareable(const TRefrigerantWrapper& R)
{
    const TRefrigerant* f = R.Refrigerant.get();
    return f && !R.RefProp() && R.TemperatureUnit() == tuK && R.PressureUnit() == TPressureUnit::puPa &&
           R.VolumeUnit() == vuMKg && R.EnthalpyUnit() == euJKg && R.EntropyUnit() == euJKgK &&
           f->HSReferenceInfo().HSReference == hsDefault && f->H0() == 0.0 && f->S0() == 0.0;
}

// The suction gas and the isentropic end; h3 is the caller's.
bool SuctionAndIsentropic(TRefrigerantWrapper& R, double T1, double Pe, double Pd, TRatingStates& S)
{
    S.v1 = R.VTP(T1, Pe, 1, -1.0);
    if (!Defined(S.v1))
        return false;
    S.h1 = R.HTV(T1, S.v1, 1);
    S.s1 = R.STV(T1, S.v1, 1);
    if (!Defined(S.h1) || !Defined(S.s1))
        return false;
    R.TVSP(S.s1, Pd, S.T2s, S.v2s, 1, -1.0, -1.0);
    if (!Defined(S.T2s) || !Defined(S.v2s))
        return false;
    S.h2s = R.HTV(S.T2s, S.v2s, 1);
    return Defined(S.h2s);
}

template <class Compute>
bool Lookup(TRefrigerantWrapper& R, const TKey& AKey, TRatingStates& S, Compute&& Calc)
{
    if (!Shareable(R))
        return Calc(S);
    TKey key = AKey;
    key.Fluid = R.InternalNumber();
    // Each kept key is in its own slot only, so the order of the search
    // changes no answer.
    TKeptStates& kept = Kept();
    if (const TEntry& last = kept.Entries[kept.Last]; last.Used && last.Key == key) {
        S = last.States;
        return true;
    }
    const std::size_t i = KeyHash(key) % KeptSets;
    if (const TEntry& e = kept.Entries[i]; e.Used && e.Key == key) {
        S = e.States;
        kept.Last = i;
        return true;
    }
    if (!Calc(S))
        return false;
    TEntry& slot = kept.Entries[i];
    slot.Used = true;
    slot.Key = key;
    slot.States = S;
    kept.Last = i;
    return true;
}

}  // namespace

double RatingDewPressure(TRefrigerantWrapper& Refrig, double T)
{
    if (!Shareable(Refrig))
        return Refrig.PDewT(T);
    const int fluid = Refrig.InternalNumber();
    for (const TKeptPressure& e : KeptDew.Entries)
        if (e.Used && e.Fluid == fluid && e.T == T)
            return e.P;
    const double p = Refrig.PDewT(T);
    TKeptPressure& slot = KeptDew.Entries[KeptDew.Next];
    KeptDew.Next = (KeptDew.Next + 1) % KeptPressures;
    slot = TKeptPressure{true, fluid, T, p};
    return p;
}

bool SubcriticalRatingStates(TRefrigerantWrapper& Refrig, double T1, double Pe, double Pc, double DTscRating,
                             TRatingStates& States)
{
    const TKey key{0, TLiquidKind::Bubble, T1, Pe, Pc, DTscRating};
    return Lookup(Refrig, key, States, [&](TRatingStates& S) {
        if (!SuctionAndIsentropic(Refrig, T1, Pe, Pc, S))
            return false;
        const double tBub = Refrig.TBubP(Pc, -1.0);
        if (!Defined(tBub))
            return false;
        S.h3 = Refrig.HBubT(tBub - DTscRating, -1.0);
        return Defined(S.h3);
    });
}

bool TranscriticalRatingStates(TRefrigerantWrapper& Refrig, double T1, double Pe, double Pgc,
                               const TTestCondition& Rating, TRatingStates& States)
{
    const TKey key{0, Rating.Transcritical ? TLiquidKind::GasCoolerTranscritical : TLiquidKind::GasCoolerSubcritical,
                   T1, Pe, Pgc, Rating.DTsc};
    return Lookup(Refrig, key, States, [&](TRatingStates& S) {
        if (!SuctionAndIsentropic(Refrig, T1, Pe, Pgc, S))
            return false;
        const double tgo = TgoFromTestCondition(&Refrig, Rating, Pgc);
        S.h3 = Refrig.HTP(tgo, Pgc, 0, -1.0);
        return Defined(S.h3);
    });
}
