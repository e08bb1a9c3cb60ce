// The full-load design point of a pack and the nominal data it hands to the
// condenser (or gas cooler), the evaporator and the ejector.
//
// A design point that has no result (no compressor, a condensing
// temperature above the critical one, no displacement, compressors that
// could not be evaluated, a refrigerant property that is not defined, no
// power) clears the results and leaves the components untouched.

#include "Zav.Pack.Model.h"

#include "CRefrigWrapper.h"
#include "Refrig.CommonTypes.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Control.OptimumCopTrans.h"

#include <cmath>
#include <initializer_list>

namespace {

// Phase selector for the refrigerant property calls: 1 asks for the vapour state, 0 for the liquid
// one.
constexpr std::uint8_t Vapour = 1;
constexpr std::uint8_t Liquid = 0;

// A compressor output the model could not evaluate.
constexpr double NotAvailableLimit = -100.0;

// Gate used before a value is passed on: one NotDefValue, NaN or infinity in the list makes it
// false, and an empty list is true.
bool Defined(std::initializer_list<double> Values)
{
    for (double x : Values)
        if (IsNotDefValue(x) || !std::isfinite(x))
            return false;
    return true;
}

// The compressor inlet state at T (K) and p (Pa) and the enthalpy after an
// isentropic compression to pDisc.
struct TSuctionState {
    // The members start undefined, so a default-constructed state fails Valid(). Callers rely on
    // this when the suction pressure itself is undefined.
    double v1 = NotDefValue;
    double h1 = NotDefValue;
    double h2s = NotDefValue;

    bool Valid() const { return Defined({v1, h1, h2s}); }
};

// Fixes v1 from T and p first, because the enthalpy and entropy calls take T and v. The ideal end
// point is then the vapour state at pDisc that has the inlet entropy s1. If an inlet property or
// pDisc is undefined, h2s stays undefined and Valid() turns false.
TSuctionState Suction(TRefrigerantWrapper& R, double T, double p, double pDisc)
{
    TSuctionState s;
    s.v1 = R.VTP(T, p, Vapour, -1.0);
    s.h1 = R.HTV(T, s.v1, Vapour);
    const double s1 = R.STV(T, s.v1, Vapour);
    if (!Defined({s.v1, s.h1, s1, pDisc}))
        return s;
    double T2s = NotDefValue;
    double v2s = NotDefValue;
    R.TVSP(s1, pDisc, T2s, v2s, Vapour, -1.0, -1.0);
    s.h2s = Defined({T2s, v2s}) ? R.HTV(T2s, v2s, Vapour) : NotDefValue;
    return s;
}

}  // namespace

// ---- public overloads --------------------------------------------------------------------

void TvbkCompressorPackModel::StandardCondenser(double Te, double Tc, double QcAdd)
{
    CalcStandardComponents(Te, Tc, QcAdd);
}

// Uses the pack's own test condition, with FDesignCondition as the second source for resolving it,
// instead of temperatures given by the caller.
void TvbkCompressorPackModel::StandardCondenser(double QcAdd)
{
    TTestCondition resolved;
    ResolveCondition(resolved, GetTestCondition(), FDesignCondition);
    CalcStandardComponents(resolved.Te, resolved.Tc, QcAdd);
}

// There is no separate evaporator calculation: the whole design point is run with no added
// condenser heat, so the condenser is sized again as well.
void TvbkCompressorPackModel::StandardEvaporator()
{
    StandardCondenser(0.0);
}

// Tc arrives in CalcStandardEjector as a gas-cooler pressure in bar, not as a temperature: 90
// becomes 9,000,000 Pa there.
void TvbkCompressorPackModel::StandardEjector(double Te, double DTsh, double Tc, double Tint, double Tgo,
                                              double QcAdd, bool AllowParallel)
{
    CalcStandardEjector(Te, DTsh, Tc, Tint, Tgo, QcAdd, AllowParallel);
}

// ---- common pieces -------------------------------------------------------------------------

void TvbkCompressorPackModel::EvaluateFullLoad(TCompressorList& List, TvbkCapCombination& Caps, double Te,
                                               double Tc, double& DTsh, double DTsc, double& VDisp,
                                               double& MeanCap)
{
    // Sets each load to 100 % and adds each displacement to VDisp. VDisp is added to and not
    // reset, so the caller must zero it first, and Caps must already be as long as List. Three
    // compressors give MeanCap 300 / 3 = 100; an empty list gives 0 and avoids the division.
    double capSum = 0.0;
    for (size_t i = 0; i < List.size(); ++i) {
        TvbkCompressorModel& comp = *List[i];
        Caps[i] = 100.0;
        comp.CompressorPoly().SetCheckEnvelope(false);
        comp.CompEfficiency(Te, Tc, DTsh, DTsc, 100.0, comp.CompressorPoly().Voltage());
        VDisp += comp.VDisp();
        capSum += 100.0;
    }
    MeanCap = List.empty() ? 0.0 : capSum / static_cast<double>(List.size());
}

// Sums the compressor outputs for one inlet state and derives the pack efficiencies. It needs FCap
// and FVDisp from EvaluateFullLoad. On false the totals may be partly filled, so the callers clear
// the results.
bool TvbkCompressorPackModel::RunCompressors(double v1, double h1, double h2s)
{
    FVSuc = 0.0;
    FmDotComp = 0.0;
    FWComp = 0.0;
    FQComp = 0.0;
    FICur = 0.0;
    for (size_t i = 0; i < FCompressors.size(); ++i) {
        TvbkCompressorModel& comp = *FCompressors[i];
        comp.CalcCompCycle(v1, h1, h2s, FCap[i]);
        FVSuc += comp.VSuc();
        FWComp += comp.W();
        FmDotComp += comp.mDot();
        FQComp += comp.QComp();
        FICur += comp.I_cur();
    }
    // FWComp and FVDisp are divisors just below, so a zero in either ends the calculation here.
    if (IsZero(FWComp, 1e-12) || IsZero(FVDisp, 1e-12) || !Defined({FVSuc, FWComp, FmDotComp, FQComp}))
        return false;
    FEtaVol = FVSuc / FVDisp;
    // With flow 0.5, an isentropic rise of 40 and power 25, the efficiency is 0.5 * 40 / 25 = 0.8.
    // Ff_Q on the next line is a percentage: a heat loss of 2.5 on a power of 25 gives 10.
    FEtaIs = FmDotComp * (h2s - h1) / FWComp;
    Ff_Q = FQComp / FWComp * 100.0;
    // A zero efficiency is refused because DischargeTemperature divides by it.
    return !IsZero(FEtaIs, 1e-12);
}

// Needs FmDotComp, FWComp and Ff_Q from RunCompressors. FQe counts the heat up to hout, FQeStar up
// to the compressor inlet h1. With flow 0.5, hin 250, hout 400, h1 410, power 25 and Ff_Q 10, FQe
// is 75, FQeStar 80, FQComp 2.5, FQc 25 + 80 - 2.5 = 102.5, FCOP 3.0 and FCOPStar 3.2.
void TvbkCompressorPackModel::EnergyBalance(double hin, double hout, double h1)
{
    FQe = FmDotComp * (hout - hin);
    FQeStar = FmDotComp * (h1 - hin);
    FQComp = Ff_Q / 100.0 * FWComp;
    FQc = FWComp + FQeStar - FQComp;
    if (IsZero(FWComp, 1e-12)) {
        FCOP = 0.0;
        FCOPStar = 0.0;
    } else {
        FCOP = FQe / FWComp;
        FCOPStar = FQeStar / FWComp;
    }
}

// The real enthalpy rise is the isentropic one divided by FEtaIs, less the share lost as heat: h1
// 400, h2s 440, FEtaIs 0.8 and Ff_Q 10 give 400 + 50 * 0.9 = 445. Call it after RunCompressors has
// returned true. The result is in K.
double TvbkCompressorPackModel::DischargeTemperature(double h1, double h2s, double pDisc)
{
    double T = NotDefValue;
    double v = NotDefValue;
    FRefrig->TVHP(h1 + (h2s - h1) / FEtaIs * (1.0 - Ff_Q / 100.0), pDisc, T, v, Vapour, -1.0, -1.0);
    return T;
}

// ---- the three design points ------------------------------------------------------------------

void TvbkCompressorPackModel::CalcStandardComponents(double Te, double Tc, double QcAdd)
{
    // The code below reads the first compressor's test condition, so an empty list has to leave
    // here.
    if (FCompressors.empty()) {
        ClearResults();
        return;
    }
    UpdateRefrigerant();
    if (GetTranscritical()) {
        // On this path the value in Tc is a gas-cooler pressure in bar, so it must branch off
        // before the critical temperature test.
        CalcStandardComponentsTrans(Te, Tc);
        return;
    }
    TRefrigerantWrapper& r = *FRefrig;
    const double tck = r.TCK();
    if (!Defined({tck}) || Tc + 273.15 > tck) {
        ClearResults();
        return;
    }

    FVDisp = 0.0;
    TTestCondition tc;
    ResolveCondition(tc, FCompressors.front()->CompressorPoly().TestCondition(), FDesignCondition);
    double T1;
    double DTsh;
    // A T1 of at least -273 °C is a given suction temperature and sets the superheat; a lower
    // value means that DTsh is the input. With Te -10, a T1 of 20 gives DTsh 30, while a DTsh of
    // 10 gives T1 0.
    if (tc.T1 >= -273.0) {
        T1 = tc.T1;
        DTsh = T1 - Te;
    } else {
        DTsh = tc.DTsh;
        T1 = Te + DTsh;
    }
    const double DTsc = tc.DTsc;

    EvaluateFullLoad(FCompressors, FCap, Te, Tc, tc.DTsh, DTsc, FVDisp, FPackCompCap);
    // A large negative marker from one compressor survives the summing: -300 and 0.02 add up to
    // -299.98, which is below the limit.
    if (IsZero(FVDisp, 1e-12) || FVDisp < NotAvailableLimit) {
        ClearResults();
        return;
    }

    const double pe = r.PDewT(Te + 273.15);
    const double pc = r.PDewT(Tc + 273.15);
    const TSuctionState s = Defined({pe, pc}) ? Suction(r, T1 + 273.15, pe, pc) : TSuctionState{};
    const double tBub = Defined({pc}) ? r.TBubP(pc, -1.0) : NotDefValue;
    // The subcooling counts from the bubble point at pc, which for a blend with glide lies below
    // Tc. If tBub is undefined, this difference is not used, since hin is then undefined too and
    // the test below ends the calculation.
    const double Tliq = tBub - DTsc;
    const double hin = Defined({tBub}) ? r.HBubT(Tliq, -1.0) : NotDefValue;
    const double hout = Defined({pe}) ? r.HTP(Te + 273.15 + DTsh, pe, Vapour, -1.0) : NotDefValue;
    const double hDew = Defined({pe}) ? r.HDewP(pe, -1.0, -1.0) : NotDefValue;
    // RunCompressors stands last so that short-circuiting keeps it from running on an undefined
    // state.
    if (!s.Valid() || !Defined({tBub, hin, hout, hDew}) || !RunCompressors(s.v1, s.h1, s.h2s)) {
        ClearResults();
        return;
    }
    const double TDisc = DischargeTemperature(s.h1, s.h2s, pc);
    EnergyBalance(hin, hout, s.h1);
    // FQe is the divisor of FQeSupRatio below.
    if (!Defined({TDisc}) || IsZero(FQe, 1e-12)) {
        ClearResults();
        return;
    }
    FTDisc = TDisc;
    FTcCalc = Tc + 273.15;
    FTLiq = Tliq;
    FTeCalc = Te + 273.15;
    FDTsh = DTsh;
    // Part of FQe that lies above the dew point: flow 0.5, h1 410, hDew 395 and FQe 75 give 7.5 /
    // 75 = 0.1.
    FQeSupRatio = FmDotComp * (s.h1 - hDew) / FQe;

    // The results are held in K, while both components are given °C. QcAdd enters the condenser
    // load but not the evaporator's.
    FCondenser->StandardCondenser(FQc + QcAdd, Tc, FTDisc - 273.15, FTLiq - 273.15, false, false);
    FEvaporator->StandardEvaporator(FQe, Te, FTLiq - 273.15, FDTsh, FQeSupRatio, FIsHeatPump);
}

// Pgc is in bar. The caller has already checked that there is a compressor and updated the
// refrigerant.
void TvbkCompressorPackModel::CalcStandardComponentsTrans(double Te, double Pgc)
{
    TRefrigerantWrapper& r = *FRefrig;
    FVDisp = 0.0;
    TTestCondition tc;
    ResolveCondition(tc, FCompressors.front()->CompressorPoly().TestCondition(), FDesignCondition);
    if (!FIsHeatPump) {
        // A refrigeration pack is sized subcritically, at the dew pressure of
        // the gas-cooler dimensioning temperature.
        const double pDim = r.PDewT(GetStandardDimValue(9));
        if (!Defined({pDim})) {
            ClearResults();
            return;
        }
        // From here Pgc holds the dew pressure in bar, so 6,400,000 Pa becomes 64. Clearing
        // Transcritical in the local tc makes Tgo below come from TgoFromTestCondition.
        Pgc = pDim / 100000.0;
        tc.Tc = Pgc;
        tc.DTsc = GetStandardDimValue(8);
        tc.Transcritical = false;
        FIsDesignedTranscritical = false;
    } else {
        FIsDesignedTranscritical = true;
    }
    double T1;
    double DTsh;
    if (tc.T1 >= -273.0) {
        T1 = tc.T1;
        DTsh = T1 - Te;
    } else {
        DTsh = tc.DTsh;
        T1 = Te + DTsh;
    }

    EvaluateFullLoad(FCompressors, FCap, Te, Pgc, tc.DTsh, tc.DTsc, FVDisp, FPackCompCap);
    if (IsZero(FVDisp, 1e-12) || FVDisp < NotAvailableLimit) {
        ClearResults();
        return;
    }

    const double p = Pgc * 100000.0;
    // In a transcritical condition DTsc holds the gas-cooler outlet temperature in °C and not a
    // difference: 35 gives 308.15 K.
    const double Tgo = tc.Transcritical ? tc.DTsc + 273.15 : TgoFromTestCondition(FRefrig.get(), tc, p);
    const double pe = r.PDewT(Te + 273.15);
    const TSuctionState s = Defined({pe}) ? Suction(r, T1 + 273.15, pe, p) : TSuctionState{};
    const double hin = Defined({Tgo}) ? r.HTP(Tgo, p, Liquid, -1.0) : NotDefValue;
    const double hout = Defined({pe}) ? r.HTP(Te + 273.15 + DTsh, pe, Vapour, -1.0) : NotDefValue;
    const double hDew = Defined({pe}) ? r.HDewP(pe, -1.0, -1.0) : NotDefValue;
    const double pck = r.PCK();
    if (!s.Valid() || !Defined({Tgo, hin, hout, hDew, pck}) || !RunCompressors(s.v1, s.h1, s.h2s)) {
        ClearResults();
        return;
    }
    const double TDisc = DischargeTemperature(s.h1, s.h2s, p);
    // No dew point exists above the critical pressure, so 0 is stored there; it also passes the
    // Defined test below.
    const double TcDew = p < pck ? r.TDewP(p, -1.0) : 0.0;
    const double TdewPseudo = FIsDesignedTranscritical ? r.GetGasCoolerPseudoTc(p) : FTdewPseudo;
    EnergyBalance(hin, hout, s.h1);
    if (!Defined({TDisc, TcDew, TdewPseudo}) || IsZero(FQe, 1e-12)) {
        ClearResults();
        return;
    }
    FTDisc = TDisc;
    FPgcCalc = p;
    FTcCalc = TcDew;
    FTLiq = Tgo;
    FTeCalc = Te + 273.15;
    FDTsh = DTsh;
    if (FIsDesignedTranscritical) {
        FTdewPseudo = TdewPseudo;
        FCondenser->StandardCondenser(FQc, FTdewPseudo - 273.15, FTDisc - 273.15, FTLiq - 273.15, true, true);
    } else {
        FCondenser->StandardCondenser(FQc, 25.0, FTDisc - 273.15, FTLiq - 273.15, true, false);
    }
    FQeSupRatio = FmDotComp * (s.h1 - hDew) / FQe;
    FEvaporator->StandardEvaporator(FQe, Te, FTLiq - 273.15, FDTsh, FQeSupRatio, FIsHeatPump);
}

void TvbkCompressorPackModel::CalcStandardEjector(double Te, double DTsh, double Pgc, double Tint, double Tgo,
                                                  double QcAdd, bool AllowParallel)
{
    if (FCompressors.empty()) {
        ClearResults();
        return;
    }
    UpdateRefrigerant();
    TRefrigerantWrapper& r = *FRefrig;
    FVDisp = 0.0;
    // With parallel compressors the main ones draw at Te and the parallel ones at Tint; without
    // them the main ones draw at Tint.
    const double Tsuc = AllowParallel ? Te : Tint;
    // EvaluateFullLoad takes the superheat by non-const reference, so a copy is passed and DTsh
    // keeps its value for the enthalpies below.
    double dtsh = DTsh;
    EvaluateFullLoad(FCompressors, FCap, Tsuc, Pgc, dtsh, Tgo, FVDisp, FPackCompCap);
    if (IsZero(FVDisp, 1e-12) || FVDisp < NotAvailableLimit) {
        ClearResults();
        return;
    }
    FPackCompCap_it = 0.0;
    FVDisp_it = 0.0;
    if (AllowParallel) {
        double dtshIt = 0.0;
        EvaluateFullLoad(FCompressors_it, FCap_it, Tint, Pgc, dtshIt, Tgo, FVDisp_it, FPackCompCap_it);
    }

    const double p = Pgc * 100000.0;
    const double pe = r.PDewT(Tsuc + 273.15);
    const TSuctionState s = Defined({pe}) ? Suction(r, Tsuc + DTsh + 273.15, pe, p) : TSuctionState{};
    const double hin = r.HTP(Tgo + 273.15, p, Liquid, -1.0);
    const double hout = Defined({pe}) ? r.HTP(Tsuc + 273.15 + DTsh, pe, Vapour, -1.0) : NotDefValue;
    if (!s.Valid() || !Defined({hin, hout}) || !RunCompressors(s.v1, s.h1, s.h2s)) {
        ClearResults();
        return;
    }
    double mit = 0.0;
    // Without parallel compressors mit stays 0 and the ejector gets no parallel load. Their inlet
    // state is taken at Tint with no superheat, matching dtshIt above.
    if (AllowParallel && !FCompressors_it.empty()) {
        const double pint = r.PDewT(Tint + 273.15);
        const TSuctionState sit = Defined({pint}) ? Suction(r, Tint + 273.15, pint, p) : TSuctionState{};
        if (!sit.Valid()) {
            ClearResults();
            return;
        }
        for (size_t j = 0; j < FCompressors_it.size(); ++j) {
            TvbkCompressorModel& comp = *FCompressors_it[j];
            comp.CalcCompCycle(sit.v1, sit.h1, sit.h2s, FCap_it[j]);
            mit += comp.mDot();
        }
        // A negative sum can come from a not-available marker and counts as no result.
        if (!Defined({mit}) || mit < 0.0) {
            ClearResults();
            return;
        }
    }

    FPgcCalc = p;
    FTcCalc = 0.0;
    EnergyBalance(hin, hout, s.h1);
    FTLiq = Tgo + 273.15;
    FTeCalc = Tsuc + 273.15;
    FDTsh = DTsh;
    // The ejector lifts the evaporators' vapour from Te to the receiver
    // whether or not the main compressors take theirs at the receiver.
    FEjector->StandardEjector(FQe, QcAdd, mit * (hout - hin), Te + 273.15, DTsh, Tint + 273.15, p,
                              Tgo + 273.15);
}
