#include "Zav.Compressor.RatingStates.h"

#include "CRefrigWrapper.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Control.OptimumCopTrans.h"

#include <array>
#include <cmath>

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

constexpr std::size_t KeptSets = 16;

struct TKeptStates {
    std::array<TEntry, KeptSets> Entries{};
    std::size_t Next = 0;
    // The entry found last, looked at first: the compressors of a pack ask
    // for their rating again and again, one after the other.
    std::size_t Last = 0;
};

thread_local TKeptStates Kept;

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
    // Each kept key is there once, so the order of the search changes no
    // answer.
    if (const TEntry& last = Kept.Entries[Kept.Last]; last.Used && last.Key == key) {
        S = last.States;
        return true;
    }
    for (std::size_t i = 0; i < KeptSets; ++i)
        if (const TEntry& e = Kept.Entries[i]; e.Used && e.Key == key) {
            S = e.States;
            Kept.Last = i;
            return true;
        }
    if (!Calc(S))
        return false;
    Kept.Last = Kept.Next;
    TEntry& slot = Kept.Entries[Kept.Next];
    Kept.Next = (Kept.Next + 1) % KeptSets;
    slot.Used = true;
    slot.Key = key;
    slot.States = S;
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
