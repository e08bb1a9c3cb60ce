/*
 * Computes one operating point of a compressor pack's refrigeration cycle and leaves it in
 * members: temperatures, pressures and enthalpies of numbered state points, mass flow, heat flows,
 * power and efficiencies. CalcCycle is the entry: it refreshes the refrigerant, clears old results
 * and picks the transcritical, vapour-injection, hot-gas-bypass or subcritical path. Apart from
 * vapour injection, which ends with cleared results and a warning, a path sets up the compressors,
 * fixes the state points, sums the compressors, then derives efficiencies, discharge state and
 * heat flows in that order. Temperatures arrive in Celsius and are kept in kelvin. A maths error
 * ends in cleared results.
 */
#include "Zav.CycleCalc.Standard.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.Properties.h"
#include "Zav.Pack.Model.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

void ZavCycleCalcStandard::StoreResults(TvbkPackResults& PackResults)
{
    StoreResultsDefault(PackResults);
}

// Multiplies the flagged drops, passed by reference, by one common part-load factor and leaves the
// others as given. Since DropFactor returns 0 when no capacity is asked for, a flagged drop then
// vanishes altogether.
void ZavCycleCalcStandard::ScaleDrops(const std::vector<double>& Cap, bool DpSucV, bool DpDiscV, bool DpLiqV,
                                      double& DpSuc, double& DpDisc, double& DpLiq) const
{
    if (!DpSucV && !DpDiscV && !DpLiqV)
        return;
    const double factor = DropFactor(Cap);
    if (DpSucV)
        DpSuc *= factor;
    if (DpDiscV)
        DpDisc *= factor;
    if (DpLiqV)
        DpLiq *= factor;
}

// Weighs the requested percentages by full displacement, so a large compressor counts for more
// than a small one, and raises the share to the power 1.8. With displacements 100 and 50 and only
// the first running, the share is 100 / 150 = 0.667 and the factor about 0.48; at half load it is
// about 0.29.
double ZavCycleCalcStandard::DropFactor(const std::vector<double>& Cap) const
{
    double asked = 0.0;
    double full = 0.0;
    for (int i = 0; i < FPackModel->NComp(); ++i) {
        const double v100 = FPackModel->Compressor(i).V_disp_100();
        asked += CycleCap(Cap, i) / 100.0 * v100;
        full += v100;
    }
    const double share = Divide(asked, full);
    // A fractional power of a negative share would give NaN, so anything not above zero yields 0.
    return share > 0.0 ? std::pow(share, 1.8) : 0.0;
}

// Works on the totals left by SumCompressors, which must therefore run first. Ff_Q is the heat
// given off by the compressors in percent of their power: 0.5 out of 10 gives 5. VRef is the
// displacement the suction flow is compared with and must not be zero; the steps return early when
// the displacement they added up is zero or negative.
void ZavCycleCalcStandard::Efficiencies(double H1, double h2Is, double VRef)
{
    if (IsZero(FWComp)) {
        FEtaVol = 0.0;
        FEtaIs = 0.0;
        Ff_Q = 0.0;
    } else {
        FEtaVol = FVSuc / VRef;
        FEtaIs = FmDotDisc * (h2Is - H1) / FWComp;
        Ff_Q = FQComp / FWComp * 100.0;
    }
}

// Needs FQc, FQe and FWComp to be final. QcAdd loads the condenser with extra heat but is not
// added to FQc itself. Without CalcCondenser the condenser is not recalculated here, yet its
// present WCond still counts in the total power behind FCOSP.
void ZavCycleCalcStandard::CondenserAndCOSP(double Tc, TvbkAmb& CondAmb, bool CalcCondenser, double QcAdd)
{
    TvbkCondenser& cond = FPackModel->Condenser();
    if (CalcCondenser) {
        CondAmb = cond.CalcCondenser(Tc, FQc + QcAdd, CondAmb, true);
        FTAmbCalc = CondAmb.TAmb + CycleKelvin;
    }
    const double wTot = FWComp + cond.WCond();
    FCOSP = IsZero(wTot) ? 0.0 : FQe / wTot;
}

// Solves the discharge state from enthalpy and pressure, writes the temperature to T2 and returns
// the specific volume. When T2 falls back to T2s the returned volume still belongs to the failed
// solution, so a caller that goes on to use it must replace it as well.
double ZavCycleCalcStandard::DischargeTemperature(double H2, double P2, double T2s, double& T2)
{
    double v2 = 0.0;
    FPackModel->Refrig().TVHP(H2, P2, T2, v2, CycleVapour, -1.0, -1.0);
    // No temperature can lie below -300 on either the Celsius or the kelvin scale, so such a value
    // marks a failed solution just as NaN or infinity does.
    if (!std::isfinite(T2) || T2 < -300.0)
        T2 = T2s;
    return v2;
}

// Resets the pack totals, so it can be run again without adding up twice, then runs each
// compressor from the common suction state towards the isentropic discharge enthalpy. Running
// needs one entry per compressor. V1, H1 and h2Is must already be known.
void ZavCycleCalcStandard::SumCompressors(double V1, double H1, double h2Is, const std::vector<double>& Cap,
                                          const std::vector<bool>& Running)
{
    FVSuc = 0.0;
    FmDotDisc = 0.0;
    FWComp = 0.0;
    FQComp = 0.0;
    FICur = 0.0;
    for (int i = 0; i < FPackModel->NComp(); ++i) {
        TvbkCompressorModel& comp = FPackModel->Compressor(i);
        // A compressor refused outside its envelope delivers nothing.
        const double c = Running[static_cast<std::size_t>(i)] ? CycleCap(Cap, i) : 0.0;
        comp.CalcCompCycle(V1, H1, h2Is, c);
        FVSuc += comp.VSuc();
        FWComp += comp.W();
        FmDotDisc += comp.GetmDot();
        FQComp += comp.QComp();
        FICur += comp.I_cur();
    }
}

// Tries the special cycles in a fixed order: transcritical first, then vapour injection, then
// hot-gas bypass. A pack with several of these set takes the first that applies, and the
// subcritical path serves what is left, including a transcritical pack told to ignore that mode.
TWarnings ZavCycleCalcStandard::CalcCycle(double Te, double DTsh, double DTshNonUse, double DTshSuction,
                                          double TsucCalc, double TdSat, double Tc, double TbLiqAccum, double DTsc,
                                          double DpSuc, double DpDisc, double DpLiq, double EtaT,
                                          double EtaSucAccum, double DTshIhx, double Volt, double DTrefDesup,
                                          const TvbkAmb& CondAmb, double QScCommonLiquidLine, double hDiscLT,
                                          double ltLoadPercent, const std::vector<double>& Cap, bool CalcQDesup,
                                          bool CalcQSubCool, bool CalcQeSup, bool ConvSpeedCap, bool DpSucV,
                                          bool DpDiscV, bool DpLiqV, double TEndHR, bool CalcCondenser,
                                          double QcAdd)
{
    // The request and the ambient are copied before any result is written, because the loops
    // overwrite FCap and the condenser step overwrites its ambient. The steps thus read inputs
    // that stay the same even if the caller passed a reference to one of those.
    FCapIn.assign(Cap.begin(), Cap.end());
    const std::vector<double>& cap = FCapIn;
    const TvbkAmb amb = CondAmb;
    TWarnings warnings;
    try {
        SizeCapacityArrays();
        FPackModel->UpdateRefrigerant();
        // Must come before the branches, since they do not fill the same members; the
        // transcritical one, for instance, sets neither H[6] nor T[6].
        ClearResults();
        // On this path two arguments change meaning: the value in Tc is taken as the gas-cooler
        // pressure in bar and the value in DTsc as the gas-cooler outlet temperature in Celsius.
        if (FPackModel->Transcritical() && !FPackModel->IgnoreTranscritical())
            return CalcCycleTranscritical(Te, DTsh, DTshNonUse, TsucCalc, Tc, DTsc, DpSuc, DpDisc, EtaT, DTshIhx,
                                          Volt, DTrefDesup, QScCommonLiquidLine, hDiscLT, ltLoadPercent, cap,
                                          ConvSpeedCap, DpSucV, DpDiscV);
        if (FPackModel->VapourInjection())
            return CalcCycleEvi(Te, DTsh, DTshNonUse, TsucCalc, TdSat, Tc, TbLiqAccum, DTsc, DpSuc, DpDisc, DpLiq,
                                EtaT, DTshIhx, Volt, DTrefDesup, amb, QScCommonLiquidLine, hDiscLT,
                                ltLoadPercent, cap, TEndHR, CalcCondenser, QcAdd);
        if (FPackModel->HotgasByPass())
            return CalcCycleHotGasByPass(Te, DTsh, DTshNonUse, TsucCalc, TdSat, Tc, TbLiqAccum, DTsc,
                                         DTrefDesup, amb, QScCommonLiquidLine, hDiscLT, ltLoadPercent, cap,
                                         CalcCondenser, QcAdd);
        return CalcCycleSubcritical(Te, DTsh, DTshNonUse, DTshSuction, TdSat, Tc, TbLiqAccum, DTsc, DpSuc,
                                    DpDisc, DpLiq, EtaT, EtaSucAccum, DTshIhx, Volt, DTrefDesup, amb,
                                    ltLoadPercent, cap, CalcQDesup, CalcQSubCool, CalcQeSup, ConvSpeedCap,
                                    DpSucV, DpDiscV, DpLiqV, TEndHR, CalcCondenser, QcAdd, warnings);
    } catch (const EMathError&) {
        // The warnings object lives outside the try block and is handed to the subcritical path by
        // reference, so a warning raised before the error, such as wOutOfEnvelope, still reaches
        // the caller although the results are gone.
        ClearResults();
        return warnings;
    }
}

// Follows the refrigerant through the state points: 8 evaporator outlet, 9 after the non-useful
// superheat, 11 end of the suction line, 12 after the accumulator, 1 compressor inlet, 2
// compressor outlet, 3 end of the discharge line, 10 after heat recovery, 4 subcooled liquid, 5
// after the internal heat exchanger, 6 end of the liquid line, 7 evaporator inlet. The pressure
// drops arrive as differences of saturation temperature, not as pressures.
TWarnings ZavCycleCalcStandard::CalcCycleSubcritical(
    double Te, double DTsh, double DTshNonUse, double DTshSuction, double TdSat, double Tc, double TbLiqAccum,
    double DTsc, double DpSuc, double DpDisc, double DpLiq, double EtaT, double EtaSucAccum, double DTshIhx,
    double Volt, double DTrefDesup, TvbkAmb CondAmb, double ltLoadPercent, const std::vector<double>& Cap,
    bool CalcQDesup, bool CalcQSubCool, bool CalcQeSup, bool ConvSpeedCap, bool DpSucV, bool DpDiscV,
    bool DpLiqV, double TEndHR, bool CalcCondenser, double QcAdd, TWarnings& Warnings)
{
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    const int nComp = FPackModel->NComp();
    // Only a booster pack keeps its own discharge saturation temperature. Otherwise it is made
    // equal to Tc, and P[3] then comes out the same as the condensing pressure P[4].
    if (!FPackModel->Booster())
        TdSat = Tc;
    const double TeK = Te + CycleKelvin;
    FTbLiqAccum = TbLiqAccum + CycleKelvin;
    FTAmbCalc = CondAmb.TAmb + CycleKelvin;
    FTdSatCalc = TdSat + CycleKelvin;
    FTeCalc = TeK;
    FTcCalc = Tc + CycleKelvin;

    // Each Get that follows names a slot, the one or two arguments its value depends on (0.0 fills
    // an empty place) and a lambda that computes it from just those. Keep that pairing when
    // changing a lambda, or the arguments no longer identify the value.
    FFixed.Begin(ref);
    // Subcooling counts from the bubble point at the condensing pressure,
    // which for a zeotropic blend lies below Tc.
    const double pDewTc = FFixed.Get(FixedPDewTc, FTcCalc, 0.0, [&] { return ref.PDewT(FTcCalc); });
    // The dew pressure at a temperature: the one at Tc again where the
    // temperature is Tc to the bit (the discharge side's temperatures, when
    // the line has no drop), else the one kept for the discharge side.
    const auto pDewAt = [&](double TK) {
        if (std::bit_cast<std::uint64_t>(TK) == std::bit_cast<std::uint64_t>(FTcCalc))
            return pDewTc;
        return FFixed.Get(FixedPDewDisc, TK, 0.0, [&] { return ref.PDewT(TK); });
    };
    FPgcCalc = pDewTc;
    const double TbubC = ref.TBubP(FPgcCalc, -1.0);
    FTgoCalc = TbubC - DTsc;
    FEtaTCalc = EtaT;
    FPackCompCap = 0.0;
    // Above the critical temperature there is no condensing pressure, so the point is given up
    // here, before the saturation values are used any further.
    if (ref.TCK() < FTcCalc) {
        ClearResults();
        return Warnings;
    }
    CycleProp(FPgcCalc);
    CycleProp(TbubC);

    ScaleDrops(Cap, DpSucV, DpDiscV, DpLiqV, DpSuc, DpDisc, DpLiq);

    // The compressors.
    FVDisp = 0.0;
    // With Te = -10, a flagged DpSuc of 2 and half load, the drop shrinks to about 0.57 and the
    // compressors see a suction saturation temperature of about -10.57.
    const double TeS = Te - DpSuc;
    const double TdS = TdSat + DpDisc;
    // The tolerance of 0.1 makes zero superheat, and a value a hair below it, count as given. A
    // clearly negative DTshSuction means not given, and the superheats of the evaporator and the
    // line are used instead.
    const bool suctionGiven = CompareValue(DTshSuction, 0.0, 0.1) >= 0;
    double DTshComp = suctionGiven ? DTshSuction : DTsh + DTshNonUse;
    const double PcBar = pDewAt(TdS + CycleKelvin) / CyclePaPerBar;
    std::vector<bool>& running = FRunning;
    running.assign(static_cast<std::size_t>(nComp), false);
    for (int i = 0; i < nComp; ++i) {
        TvbkCompressorModel& comp = FPackModel->Compressor(i);
        const double c = CycleCap(Cap, i);
        double& fcap = FCap[static_cast<std::size_t>(i)];
        fcap = c;
        const double capMax = comp.MaxCapacity();
        // With conversion on, the capacity of a compressor whose maximum lies below 100 percent is
        // restated as a share of its displacement at that maximum. If it displaces 80 at its
        // maximum and 40 at the requested capacity, FCap becomes 50.
        const bool convert = ConvSpeedCap && capMax < 100.0;
        // A transcritical polynomial takes the discharge pressure in bar where the others take the
        // saturation temperature in Celsius.
        const double tcArg = comp.CompressorPoly().Transcritical() ? PcBar : TdS;
        if (c <= 0.001) {
            fcap = 0.0;
        } else {
            double vMax = 0.0;
            if (convert) {
                // The run at maximum capacity comes first and its displacement is saved at once,
                // because the run at the requested capacity replaces it, and that second
                // displacement is the one the pack adds up.
                comp.CompEfficiency(TeS, tcArg, DTshComp, 0.0, capMax, Volt);
                if (comp.VDisp() <= 0.0 && comp.CompressorPoly().OutsideEnvelope()) {
                    Warnings.Include(wOutOfEnvelope);
                    continue;
                }
                vMax = comp.VDisp();
            }
            comp.CompEfficiency(TeS, tcArg, DTshComp, 0.0, c, Volt);
            // Zero displacement alone is not a refusal. Only together with a point outside the
            // envelope does it raise the warning and leave the compressor marked as not running,
            // which makes SumCompressors give it no capacity.
            if (comp.VDisp() <= 0.0 && comp.CompressorPoly().OutsideEnvelope()) {
                Warnings.Include(wOutOfEnvelope);
            } else {
                FVDisp += comp.VDisp();
                running[static_cast<std::size_t>(i)] = true;
                if (convert)
                    fcap = Divide(comp.VDisp(), vMax) * 100.0;
            }
        }
        FPackCompCap += fcap;
    }
    // Also catches a pack without compressors, so the division by nComp below cannot meet zero.
    // The warnings are still returned, which tells a pack refused outside its envelope from one
    // that was simply off.
    if (IsZero(FVDisp) || FVDisp < 0.0) {
        ClearResults();
        return Warnings;
    }
    // The mean runs over all compressors, stopped ones included: 100, 50 and 0 percent give 50.
    FPackCompCap = FPackCompCap / nComp;

    // Pressures.
    auto& H = FH;
    auto& T = FT;
    auto& P = FP;
    P[8] = FFixed.Get(FixedP8, TeK, 0.0, [&] { return CycleProp(ref.PDewT(TeK)); });
    // Drops up to 0.01 K are treated as none. The whole suction drop is placed between points 8
    // and 9, so points 11, 12 and 1 share the lower pressure; the discharge drop lies between 2
    // and 3 and the liquid drop between 5 and 6.
    P[9] = DpSuc > 0.01 ? FFixed.Get(FixedP9, TeK - DpSuc, 0.0, [&] { return CycleProp(ref.PDewT(TeK - DpSuc)); })
                        : P[8];
    P[1] = P[9];
    P[11] = P[9];
    P[12] = P[9];
    P[7] = P[8];
    P[3] = CycleProp(pDewAt(TdSat + CycleKelvin));
    P[2] = DpDisc > 0.01 ? CycleProp(pDewAt(TdSat + DpDisc + CycleKelvin)) : P[3];
    P[10] = P[3];
    P[4] = FPgcCalc;
    P[5] = P[4];
    P[6] = DpLiq > 0.01 ? FFixed.Get(FixedPBubLiq, TbubC - DpLiq, 0.0,
                                     [&] { return CycleProp(ref.PBubT(TbubC - DpLiq)); })
                        : P[4];
    FPSuc = P[1];
    FPDisc = P[2];
    FPLiq = P[4];

    // Evaporator outlet and the non-useful superheat.
    T[7] = TeK;
    T[8] = TeK + DTsh;
    H[8] = FFixed.Get(FixedH8, T[8], P[8], [&] { return CycleProp(ref.HTP(T[8], P[8], CycleVapour, -1.0)); });
    T[9] = T[8] + DTshNonUse;
    H[9] = IsZero(DTshNonUse) ? H[8] : FFixed.Get(FixedH9, T[9], P[9], [&] {
        return CycleProp(ref.HTP(T[9], P[9], CycleVapour, -1.0));
    });

    // Suction gas warmed to the liquid temperature: the most the internal
    // heat exchanger can give.
    T[4] = TbubC - DTsc;
    const double HIhxMax = CycleProp(ref.HTP(T[4], P[1], CycleVapour, -1.0));

    // Suction line.
    if (!suctionGiven) {
        T[11] = T[9];
        H[11] = H[9];
    } else {
        T[11] = TeK + DTshSuction;
        // Without a suction drop, zero superheat lies on the saturation line, where temperature
        // and pressure together do not fix the state. The enthalpy is therefore taken at the dew
        // point from the pressure alone.
        H[11] = IsZero(DTshSuction) ? FFixed.Get(FixedH11Dew, P[11], 0.0,
                                                 [&] { return CycleProp(ref.HDewP(P[11], -1.0, -1.0)); })
                                    : FFixed.Get(FixedH11, T[11], P[11], [&] {
                                          return CycleProp(ref.HTP(T[11], P[11], CycleVapour, -1.0));
                                      });
    }

    // Suction accumulator.
    if (IsZero(EtaSucAccum)) {
        T[12] = T[11];
        H[12] = H[11];
    } else {
        const double hLiqSide = FFixed.Get(FixedHLiqSide, FTbLiqAccum, P[1], [&] {
            return CycleProp(ref.HTP(FTbLiqAccum, P[1], CycleVapour, -1.0));
        });
        // Moves the gas towards the enthalpy it would have at the accumulator's liquid
        // temperature. With EtaSucAccum = 0.2, 400 at the inlet and 450 as the limit, H[12]
        // becomes 410; the temperature is then solved back from enthalpy and pressure.
        H[12] = H[11] * (1.0 - EtaSucAccum) + EtaSucAccum * hLiqSide;
        double v12 = 0.0;
        CycleTVHP(ref, H[12], P[12], T[12], v12, CycleVapour);
    }

    // Internal heat exchanger: a given superheat recomputes the effectiveness.
    T[1] = T[12] + DTshIhx;
    // The superheat is accepted only while the liquid is warmer than the gas it should heat;
    // otherwise the given effectiveness applies. With H[12] = 400, a limit of 440 and H[1] = 410,
    // EtaT becomes 0.25.
    if (!IsZero(DTshIhx) && T[4] > T[1]) {
        H[1] = CycleProp(ref.HTP(T[1], P[1], CycleVapour, -1.0));
        EtaT = Divide(H[1] - H[12], HIhxMax - H[12]);
    } else {
        H[1] = H[12] * (1.0 - EtaT) + EtaT * HIhxMax;
    }
    double V1 = 0.0;
    // Replaces the provisional T[1] by the temperature that belongs to H[1], and supplies the
    // specific volume that the entropy and the compressor sums need.
    CycleTVHP(ref, H[1], P[1], T[1], V1, CycleVapour);
    FEtaTCalc = EtaT;
    FTsucCalc = T[1];
    const double s1 = CycleProp(ref.STV(T[1], V1, CycleVapour));

    // Liquid side.
    H[4] = CycleProp(ref.HBubT(T[4], -1.0));
    // What the suction gas gains in the internal heat exchanger leaves the liquid. The liquid line
    // and the expansion then keep this enthalpy, so points 6 and 7 take it over unchanged.
    H[5] = H[4] + H[12] - H[1];
    H[6] = H[5];
    H[7] = H[5];
    T[5] = CycleProp(ref.TBubH(H[5], -1.0));
    FTliq = T[5];
    T[6] = T[5];

    // Flash gas: the liquid would boil at the end of the liquid line.
    if (DpLiq > 0.01) {
        const double pB = CycleProp(ref.PBubT(T[5]));
        // FDpLiqMax is the largest drop the subcooled liquid can stand before it boils. With a
        // bubble temperature of 40 and liquid at 37 it is about 3 K, so a drop of 4 K raises the
        // warning.
        if (pB > P[6]) {
            Warnings.Include(wFlashGas);
            FDpLiqMax = TbubC - CycleProp(ref.TBubP(pB, -1.0));
        }
    }

    // Isentropic discharge state.
    double T2s = 0.0;
    double V2s = 0.0;
    ref.TVSP(s1, FPDisc, T2s, V2s, CycleVapour, -1.0, -1.0);
    const double h2Is = CycleProp(ref.HTV(CycleProp(T2s), CycleProp(V2s), CycleVapour));

    // Compressor cycle and efficiencies.
    SumCompressors(V1, H[1], h2Is, Cap, running);
    Efficiencies(H[1], h2Is, FVDisp);

    // Discharge: a temperature the property library cannot find is replaced
    // by the isentropic one.
    H[2] = std::max(H[1], H[1] + Divide(h2Is - H[1], FEtaIs) * (1.0 - Ff_Q / 100.0));
    double V2 = DischargeTemperature(H[2], P[2], T2s, T[2]);
    // T[2] and V2 go together into the solution for point 3, so the volume must follow when the
    // isentropic temperature was substituted. The exact comparison works because
    // DischargeTemperature assigns T2s unchanged.
    if (T[2] == T2s)
        V2 = V2s;
    FTDisc = T[2];
    H[3] = H[2];
    double V3 = 0.0;
    ref.TVHP(H[3], P[3], T[3], V3, CycleVapour, T[2], V2);

    const double m = FmDotDisc;
    FQeStar = m * (H[11] - H[5]);
    FQComp = Ff_Q / 100.0 * FWComp;
    FQc = m * (H[3] - H[4]);
    FQLiqSubc = m * (H[1] - H[12]);
    FQLiqAccum = m * (H[12] - H[11]);
    for (int i = 1; i <= 12; ++i)
        FmDot[i] = m;

    // Cooling capacity: with a suction superheat given, only a share of the
    // compressor flow passes this pack's evaporators.
    if (!suctionGiven) {
        FQe = m * (H[8] - H[5]);
    } else {
        // ltLoadPercent is applied as a fraction: 0.25 means a quarter of FQeStar.
        const double QLT = ltLoadPercent * FQeStar;
        // x is the share of the flow that takes up the rest of the load. With m = 1, H[5] = 250,
        // H[8] = 400, H[9] = H[11] = 410 and a fraction of 0.25, FQeStar is 160 and QLT 40, so x =
        // 120 / 160 = 0.75 and FQe = 112.5 + 40 = 152.5.
        const double x = -Divide(QLT + m * (H[5] - H[11]), m * (H[9] - H[5]));
        FQe = x * m * (H[8] - H[5]) + QLT;
        FmDot[7] = x * m;
        FmDot[8] = x * m;
        FmDot[9] = x * m;
    }
    Performance();

    // These three are parts of the heat flows already computed, split off at the dew or bubble
    // point on request. They are not subtracted from FQc or FQe.
    FQDesup = CalcQDesup ? m * (H[3] - CycleProp(ref.HDewP(P[3], -1.0, -1.0))) : 0.0;
    FQSubCool = CalcQSubCool ? m * (CycleProp(ref.HBubP(P[4], -1.0, -1.0)) - H[4]) : 0.0;
    FQeSup = CalcQeSup ? m * (H[8] - CycleProp(ref.HDewP(P[8], -1.0, -1.0))) : 0.0;

    // Heat recovery on the discharge gas.
    FQHeatRecovery = 0.0;
    if (!CalcQDesup && DTrefDesup > 0.1) {
        const double tDew = CycleProp(ref.TDewP(P[3], -1.0));
        // This way of recovering heat stops at the dew point, so it takes superheat only. From 350
        // K with a dew point of 313 K, a cooling of 20 K ends at 330 K, while one of 50 K ends at
        // 313 K.
        T[10] = std::max(T[2] - DTrefDesup, tDew);
        H[10] = CycleProp(ref.HTP(T[10], P[3], CycleVapour, -1.0));
        FQHeatRecovery = std::min(m * (H[3] - H[10]), FQc);
    } else if (TEndHR > -270.0) {
        T[10] = TEndHR + CycleKelvin;
        const double tDew = CycleProp(ref.TDewP(P[3], -1.0));
        if (T[10] > tDew)
            H[10] = CycleProp(ref.HTP(T[10], P[3], CycleVapour, -1.0));
        else if (SameValue(T[10], tDew))
            H[10] = CycleProp(ref.HBubP(P[3], -1.0, -1.0));
        else
            H[10] = CycleProp(ref.HBubT(T[10], -1.0));
        FQHeatRecovery = std::min(m * (H[3] - H[10]), FQc);
    } else {
        T[10] = T[3];
        H[10] = H[3];
    }
    // The recovered heat was limited to FQc, so the remainder cannot turn negative through it.
    // This has to happen before the condenser is calculated, which must reject just what is left.
    FQc = FQc - FQHeatRecovery;

    CondenserAndCOSP(Tc, CondAmb, CalcCondenser, QcAdd);
    return Warnings;
}

// ---- transcritical ---------------------------------------------------------------

TWarnings ZavCycleCalcStandard::CalcCycleTranscritical(double Te, double DTsh, double DTshNonUse, double TsucCalc,
                                                       double Pgc, double Tgo, double DpSuc, double DpDisc,
                                                       double EtaT, double /*DTshIhx*/, double Volt,
                                                       double /*DTrefDesup*/, double /*QScCommonLiquidLine*/,
                                                       double /*hDiscLT*/, double /*ltLoadPercent*/,
                                                       const std::vector<double>& Cap, bool /*ConvSpeedCap*/,
                                                       bool DpSucV, bool DpDiscV)
{
    // Sizing the arrays and catching the error here as well lets this method be called directly
    // and still end in cleared results, as through CalcCycle.
    try {
        SizeCapacityArrays();
        return TranscriticalSteps(Te, DTsh, DTshNonUse, TsucCalc, Pgc, Tgo, DpSuc, DpDisc, EtaT, Volt, Cap, DpSucV,
                                  DpDiscV);
    } catch (const EMathError&) {
        ClearResults();
        return {};
    }
}

// Works from a gas-cooler pressure and an outlet temperature given independently, since above the
// critical point no saturation curve ties them together. It tests no envelope and calculates no
// condenser, so FCOSP is simply set to FCOP at the end.
TWarnings ZavCycleCalcStandard::TranscriticalSteps(double Te, double DTsh, double DTshNonUse, double TsucCalc,
                                                   double Pgc, double Tgo, double DpSuc, double DpDisc,
                                                   double EtaT, double Volt, const std::vector<double>& Cap,
                                                   bool DpSucV, bool DpDiscV)
{
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    const int nComp = FPackModel->NComp();
    const double TeK = Te + CycleKelvin;
    FTeCalc = TeK;
    // A suction temperature above Te takes precedence over the superheats, but it serves the
    // compressor data only; FTsucCalc is set again below, once the internal heat exchanger has
    // fixed point 1.
    FTsucCalc = TsucCalc > Te ? TsucCalc + CycleKelvin : TeK + DTsh + DTshNonUse;
    FPgcCalc = Pgc * CyclePaPerBar;
    FTgoCalc = Tgo + CycleKelvin;
    // A condensing temperature exists only below the critical pressure; above it, 0 stands for
    // none.
    FTcCalc = ref.PCK() > FPgcCalc ? CycleProp(ref.TDewP(FPgcCalc, -1.0)) : 0.0;
    FTdSatCalc = FTcCalc;
    FEtaTCalc = EtaT;
    FPackCompCap = 0.0;

    double noLiquidLine = 0.0;
    ScaleDrops(Cap, DpSucV, DpDiscV, false, DpSuc, DpDisc, noLiquidLine);

    FVDisp = 0.0;
    const double TeS = Te - DpSuc;
    // The discharge drop is a pressure in bar here, whereas the suction drop remains a temperature
    // difference.
    const double PcBar = Pgc + DpDisc;
    double DTshComp = FTsucCalc - TeK;
    for (int i = 0; i < nComp; ++i) {
        TvbkCompressorModel& comp = FPackModel->Compressor(i);
        double& fcap = FCap[static_cast<std::size_t>(i)];
        fcap = CycleCap(Cap, i);
        if (fcap > 0.001) {
            comp.CompEfficiency(TeS, PcBar, DTshComp, 0.0, fcap, Volt);
            FVDisp += comp.VDisp();
        } else {
            fcap = 0.0;
        }
        FPackCompCap += fcap;
    }
    FPackCompCap = nComp > 0 ? FPackCompCap / nComp : 0.0;
    if (IsZero(FVDisp) || FVDisp < 0.0) {
        ClearResults();
        return {};
    }

    auto& H = FH;
    auto& T = FT;
    auto& P = FP;
    P[8] = CycleProp(ref.PDewT(TeK));
    P[9] = DpSuc > 0.01 ? CycleProp(ref.PDewT(TeK - DpSuc)) : P[8];
    P[7] = P[8];
    P[1] = P[9];
    P[3] = Pgc * CyclePaPerBar;
    P[2] = (Pgc + DpDisc) * CyclePaPerBar;
    P[4] = P[3];
    P[5] = P[3];
    P[6] = P[3];
    FPSuc = P[1];
    FPDisc = P[2];
    FPLiq = P[5];

    T[8] = TeK + DTsh;
    H[8] = CycleProp(ref.HTP(T[8], P[8], CycleVapour, -1.0));
    T[9] = T[8] + DTshNonUse;
    H[9] = IsZero(DTshNonUse) ? H[8] : CycleProp(ref.HTP(T[9], P[9], CycleVapour, -1.0));

    // The internal heat exchanger warms the suction gas towards the
    // gas-cooler outlet temperature.
    T[4] = Tgo + CycleKelvin;
    const double HG = CycleProp(ref.HTP(T[4], P[1], CycleVapour, -1.0));
    H[1] = H[9] * (1.0 - EtaT) + EtaT * HG;
    double V1 = 0.0;
    CycleTVHP(ref, H[1], P[1], T[1], V1, CycleVapour);
    FEtaTCalc = EtaT;
    FTsucCalc = T[1];
    const double s1 = CycleProp(ref.STV(T[1], V1, CycleVapour));

    // Taken from temperature and pressure rather than from the bubble line, which does not exist
    // at supercritical pressure.
    H[4] = CycleProp(ref.HTP(T[4], P[4], CycleLiquid, -1.0));
    H[5] = H[4] + H[9] - H[1];
    double V5 = 0.0;
    CycleTVHP(ref, H[5], P[5], T[5], V5, CycleLiquid);
    FTliq = T[5];
    T[7] = TeK;
    H[7] = H[5];

    double T2s = 0.0;
    double V2s = 0.0;
    ref.TVSP(s1, FPDisc, T2s, V2s, CycleVapour, -1.0, -1.0);
    const double h2Is = CycleProp(ref.HTV(CycleProp(T2s), CycleProp(V2s), CycleVapour));

    // With no compressor refused on this path, all are marked as running, and the requested
    // capacity alone decides what each one adds.
    const std::vector<bool> running(static_cast<std::size_t>(nComp), true);
    SumCompressors(V1, H[1], h2Is, Cap, running);
    Efficiencies(H[1], h2Is, FVDisp);

    H[2] = H[1] + Divide(h2Is - H[1], FEtaIs) * (1.0 - Ff_Q / 100.0);
    DischargeTemperature(H[2], P[2], T2s, T[2]);
    FTDisc = T[2];
    H[3] = H[2];
    T[3] = T[2];

    const double m = FmDotDisc;
    FQe = m * (H[8] - H[5]);
    FQeStar = m * (H[1] - H[5]);
    FQComp = Ff_Q / 100.0 * FWComp;
    FQc = FWComp + FQeStar - FQComp;
    FQDesup = 0.0;
    Performance();
    FCOSP = FCOP;
    return {};
}

// ---- hot-gas bypass --------------------------------------------------------------

TWarnings ZavCycleCalcStandard::CalcCycleHotGasByPass(double Te, double DTsh, double DTshNonUse,
                                                      double /*TsucCalc*/, double TdSat, double Tc,
                                                      double TbLiqAccum, double DTsc, double /*DTrefDesup*/,
                                                      const TvbkAmb& CondAmb, double /*QScCommonLiquidLine*/,
                                                      double /*hDiscLT*/, double /*ltLoadPercent*/,
                                                      const std::vector<double>& Cap, bool CalcCondenser,
                                                      double QcAdd)
{
    try {
        SizeCapacityArrays();
        return HotGasByPassSteps(Te, DTsh, DTshNonUse, TdSat, Tc, TbLiqAccum, DTsc, CondAmb, Cap, CalcCondenser,
                                 QcAdd);
    } catch (const EMathError&) {
        ClearResults();
        return {};
    }
}

// The compressors pump their full flow and bypassed gas makes up for the load that is missing, so
// power and mass flow are those of full load while the evaporator capacity is scaled down. There
// are no line drops and no internal heat exchanger here, hence just two or three distinct
// pressures.
TWarnings ZavCycleCalcStandard::HotGasByPassSteps(double Te, double DTsh, double DTshNonUse, double TdSat,
                                                  double Tc, double TbLiqAccum, double DTsc, TvbkAmb CondAmb,
                                                  const std::vector<double>& Cap, bool CalcCondenser,
                                                  double QcAdd)
{
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    const int nComp = FPackModel->NComp();
    if (!FPackModel->Booster())
        TdSat = Tc;
    const double TeK = Te + CycleKelvin;
    const double TdSatK = TdSat + CycleKelvin;
    const double TcK = Tc + CycleKelvin;
    FTbLiqAccum = TbLiqAccum + CycleKelvin;
    const bool trans = FPackModel->Transcritical();

    FTAmbCalc = CondAmb.TAmb + CycleKelvin;
    FTdSatCalc = TdSatK;
    FTeCalc = TeK;
    FTsucCalc = TeK + DTsh + DTshNonUse;
    FTcCalc = TcK;
    FPgcCalc = ref.PDewT(TcK);
    const double TbubC = ref.TBubP(FPgcCalc, -1.0);
    FTgoCalc = TbubC - DTsc;
    FEtaTCalc = 0.0;
    FPackCompCap = 0.0;
    if (ref.TCK() < TcK) {
        ClearResults();
        return {};
    }
    CycleProp(FPgcCalc);
    CycleProp(TbubC);

    // Every running compressor at full displacement; the share asked for is
    // the displacement the evaporators see.
    FVDisp = 0.0;
    double V100 = 0.0;
    const double tcArg = trans ? ref.PDewT(TdSatK) / CyclePaPerBar : TdSat;
    for (int i = 0; i < nComp; ++i) {
        TvbkCompressorModel& comp = FPackModel->Compressor(i);
        double& fcap = FCap[static_cast<std::size_t>(i)];
        fcap = CycleCap(Cap, i);
        if (fcap > 0.001) {
            comp.CompEfficiency(Te, tcArg, 100.0, 400.0);
            FVDisp += fcap / 100.0 * comp.VDisp();
            V100 += comp.V_disp_100();
        } else {
            fcap = 0.0;
        }
    }
    if (IsZero(FVDisp) || FVDisp < 0.0) {
        ClearResults();
        return {};
    }
    // Stopped compressors are left out of V100, unlike in the plain mean of the other paths. One
    // compressor of 50 at 60 percent beside a stopped one gives 30 / 50, that is 60 percent,
    // provided its displacement equals the full one.
    FPackCompCap = Divide(FVDisp, V100) * 100.0;

    auto& H = FH;
    auto& T = FT;
    auto& P = FP;
    P[8] = CycleProp(ref.PDewT(TeK));
    P[9] = P[8];
    P[1] = P[8];
    P[7] = P[8];
    P[3] = CycleProp(ref.PDewT(TdSatK));
    P[2] = P[3];
    P[4] = FPgcCalc;
    P[5] = FPgcCalc;
    P[6] = FPgcCalc;
    FPSuc = P[1];
    FPDisc = P[2];
    FPLiq = P[4];

    T[8] = TeK + DTsh;
    T[9] = T[8] + DTshNonUse;
    T[1] = T[9];
    T[4] = TbubC - DTsc;
    FTsucCalc = T[1];
    FTliq = T[4];

    const double V1 = CycleProp(ref.VTP(T[1], P[1], CycleVapour, -1.0));
    H[1] = CycleProp(ref.HTV(T[1], V1, CycleVapour));
    const double s1 = CycleProp(ref.STV(T[1], V1, CycleVapour));
    H[4] = CycleProp(ref.HBubT(T[4], -1.0));
    double T2s = 0.0;
    double V2s = 0.0;
    ref.TVSP(s1, FPDisc, T2s, V2s, CycleVapour, -1.0, -1.0);
    const double h2Is = CycleProp(ref.HTV(CycleProp(T2s), CycleProp(V2s), CycleVapour));

    H[9] = H[1];
    H[8] = DTshNonUse > 0.01 ? CycleProp(ref.HTP(T[8], P[8], CycleVapour, -1.0)) : H[1];
    H[5] = H[4];
    H[6] = H[4];
    H[7] = H[4];
    T[5] = T[4];
    T[6] = T[4];
    T[7] = TeK;

    // The compressors run at full load whatever the capacity asked for.
    std::vector<double> full(static_cast<std::size_t>(nComp), 0.0);
    for (std::size_t i = 0; i < full.size(); ++i)
        full[i] = FCap[i] > 0.001 ? 100.0 : 0.0;
    SumCompressors(V1, H[1], h2Is, full, std::vector<bool>(full.size(), true));

    const double m = FmDotDisc;
    FQe = m * (H[8] - H[5]) * FPackCompCap / 100.0;
    // The evaporator-inlet enthalpy once the bypass gas is mixed in.
    const double HMix = H[8] - Divide(FQe, m);
    // Measured against the full displacement V100, not FVDisp, because the suction flow is that of
    // compressors at full load.
    Efficiencies(H[1], h2Is, V100);
    H[2] = H[1] + Divide(h2Is - H[1], FEtaIs) * (1.0 - Ff_Q / 100.0);
    DischargeTemperature(H[2], P[2], T2s, T[2]);
    FTDisc = T[2];
    H[3] = H[2];
    T[3] = T[2];

    FQeStar = m * (H[1] - HMix);
    FQComp = Ff_Q / 100.0 * FWComp;
    // Comes from the energy balance instead of m times the enthalpy drop across the condenser,
    // since part of m is bypassed and does not give up its heat there.
    FQc = FWComp + FQeStar - FQComp;
    FQDesup = 0.0;
    Performance();

    CondenserAndCOSP(Tc, CondAmb, CalcCondenser, QcAdd);

    // Must stay last: the list of full loads above is built from the individual requests, which
    // are replaced here by the common pack figure for the running compressors.
    for (double& c : FCap)
        if (c > 0.0)
            c = FPackCompCap;
    return {};
}

// ---- vapour injection ------------------------------------------------------------

TWarnings ZavCycleCalcStandard::CalcCycleEvi(double Te, double DTsh, double DTshNonUse, double /*TsucCalc*/,
                                             double TdSat, double Tc, double TbLiqAccum, double DTsc,
                                             double DpSuc, double DpDisc, double /*DpLiq*/, double EtaT,
                                             double /*DTshIhx*/, double Volt, double /*DTrefDesup*/,
                                             const TvbkAmb& CondAmb, double /*QScCommonLiquidLine*/,
                                             double /*hDiscLT*/, double /*ltLoadPercent*/,
                                             const std::vector<double>& Cap, double /*TEndHR*/,
                                             bool /*CalcCondenser*/, double /*QcAdd*/)
{
    try {
        SizeCapacityArrays();
        FPackModel->UpdateRefrigerant();
        ClearResults();
        TRefrigerantWrapper& ref = FPackModel->Refrig();
        const int nComp = FPackModel->NComp();
        if (!FPackModel->Booster())
            TdSat = Tc;
        const double TeK = Te + CycleKelvin;
        const double TcK = Tc + CycleKelvin;
        FTbLiqAccum = TbLiqAccum + CycleKelvin;
        FTAmbCalc = CondAmb.TAmb + CycleKelvin;
        FTdSatCalc = TdSat + CycleKelvin;
        FTeCalc = TeK;
        FTsucCalc = TeK + DTsh + DTshNonUse;
        FTcCalc = TcK;
        // Subcooling counted from the dew temperature here.
        FTgoCalc = TcK - DTsc;
        FPgcCalc = ref.PDewT(TcK);
        FEtaTCalc = EtaT;
        FPackCompCap = 0.0;
        if (ref.TCK() < TcK) {
            ClearResults();
            return {};
        }

        FVDisp = 0.0;
        const double pS = ref.PDewT(Te - DpSuc + CycleKelvin);
        const double pD = ref.PDewT(TdSat + DpDisc + CycleKelvin);
        // The geometric mean gives the same pressure ratio below and above the injection point: 4
        // and 16 bar lead to 8 bar.
        const double pInj = std::sqrt(pS * pD);
        const double TInjK = ref.TDewP(pInj, -1.0) + DTshNonUse;
        bool asked = false;
        for (int i = 0; i < nComp; ++i) {
            TvbkCompressorModel& comp = FPackModel->Compressor(i);
            double& fcap = FCap[static_cast<std::size_t>(i)];
            fcap = CycleCap(Cap, i);
            if (fcap > 0.001) {
                asked = true;
                double dtshSuc = DTsh + DTshNonUse;
                comp.CompEfficiency(pS, pD, pInj, TInjK, fcap, Volt, dtshSuc);
                FVDisp += comp.VDisp();
            } else {
                fcap = 0.0;
            }
            FPackCompCap += fcap;
        }
        if (nComp > 0)
            FPackCompCap = FPackCompCap / nComp;
        // The compressor data have no vapour-injection model: a running
        // compressor gives no displacement, and the point cannot be computed.
        // That no operating point exists is said by wResultsAccuracy.
        ClearResults();
        // A pack that was asked for nothing is a valid idle point and returns without a warning.
        TWarnings w;
        if (asked)
            w.Include(wResultsAccuracy);
        return w;
    } catch (const EMathError&) {
        ClearResults();
        // The flag for a requested capacity is out of scope here, so an error raises the warning
        // whatever was asked.
        TWarnings w;
        w.Include(wResultsAccuracy);
        return w;
    }
}
