#include "Zav.CycleCalc.TranscriticalEjector.h"

#include "CRefrigWrapper.h"
#include "CRefrigerant.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Ejector.h"
#include "Zav.Pack.Model.h"

#include <algorithm>
#include <cmath>
#include <exception>

// The balances, per unit main-compressor mass flow m (E heat exchanger
// effectiveness, L LT load factor, hD LT discharge enthalpy, Hg the suction
// gas at the gas-cooler outlet temperature; h4, h9, h11, h12 known):
//
//   R1 heat exchanger, suction side   h1 = (1 - E) h14 + E Hg
//   R2 heat exchanger energy          (1 + Lz)(h4 - h5) = h1 - h14
//   R3 LT stage                       Ly (hD - h11) = L [(h1 - h4) + Lz (h12 - h4)]
//   R4 ejector                        (1 + Lz + Lr) h10 = (1 + Lz) h5 + Lr h17
//   R5 receiver                       (1 + Lz + Lr) h10 = (1 + Lz - S) h12 + (Lr + S) h11,  S = Ly + Lt
//   R6 main and ejector suction mixtures, by the sign of Lt:
//      a  Lt >= 0         h14 = Ly hD + Lt h9 + (1 - S) h12,  Lr h17 = Lr h9
//      b  -Ly <= Lt < 0   h14 = S hD + (1 - S) h12,           Lr h17 = (Lt + Lr) h9 - Lt hD
//      c  Lt < -Ly        h14 = h12,                          Lr h17 = Ly hD - S h12 + (Lt + Lr) h9
//
// Without parallel compressors (Lz = 0) and with the ejector working, the
// receiver vapour (1 - Ly) goes to the compressors: h14 = h12 + Ly (hD - h12)
// and Ly (hD - h11) = L (h1 - h4) with R1 give, linear in h14,
//   h14 [(hD - h11) - L (1 - E)(hD - h12)] = h12 (hD - h11) + L (hD - h12)(E Hg - h4);
// the receiver's energy, h5 + r h9 = (1 - Ly) h12 + (r + Ly) h11, gives r.
//
// With the ejector bypassed the motive flow is throttled into the receiver
// (x = (h5 - h11) / (h12 - h11)) and h14 = h9 + x (h12 - h9) + Ly (hD - h9).
// With h5 = h4 - E (Hg - h14) and Ly = L ((1 - E) h14 + E Hg - h4) / (hD - h11):
//   h14 [1 - E (h12 - h9) / (h12 - h11) - L (1 - E)(hD - h9) / (hD - h11)]
//     = h9 + (h4 - E Hg - h11)(h12 - h9) / (h12 - h11) + L (E Hg - h4)(hD - h9) / (hD - h11).
//
// Parallel compressors taking all receiver vapour (no bypass, S = 1): R5 is
// Lz (h12 - h10) = (1 + Lr)(h10 - h11). R4 = R5 with R2 removes h5 and h10:
//   a  Lz (h12 - h4) = h4 - h11 - E (Hg - h14) + Lr (h9 - h11),  h14 = h9 + Ly (hD - h9)
//   b  Lz (h12 - h4) = h4 - E (Hg - hD) + (1 + Lr)(h9 - h11) - hD + Ly (hD - h9),  h14 = hD
// and in both R3 becomes Ly (hD - h11) = L [(1 + Lr)(h9 - h11) + Ly (hD - h9)], so
//   Ly = L (1 + Lr)(h9 - h11) / [(hD - h11) - L (hD - h9)]
// whichever side the LT gas goes to; Lt = 1 - Ly chooses the case.
//
// Both ratios given: with alpha = L (1 - E) / (hD - h11), beta = L (E Hg - h4
// + Lz (h12 - h4)) / (hD - h11) R3 reads Ly = alpha h14 + beta, and R4 = R5
// with R2 reads, with C = (1 + Lz)(h12 - h4) + Lr (h11 - h9) + E Hg and
// d = h12 - h11,
//   a  S d = C - E h14,  h14 = h12 + Ly (hD - h9) - S (h12 - h9)
//      => h14 [d - E (h12 - h9) - alpha (hD - h9) d] = h12 d - (h12 - h9) C + beta (hD - h9) d
//   b  S (d - (hD - h9)) + Ly (hD - h9) = C - E h14,  h14 = h12 + S (hD - h12)
//      => S [d - (hD - h9) + (alpha (hD - h9) + E)(hD - h12)] = C - E h12 - (hD - h9)(alpha h12 + beta)
//   c  S (h9 - h11) = C - E h12 - Ly (hD - h9),  Ly = alpha h12 + beta
// then Lt = S - Ly. With Lr = 0 no gas enters the ejector suction; h17 is
// then taken as h9, while R4 keeps the energy term Lr h17 of its case.

namespace {

constexpr double EjKelvin = 273.15;
constexpr double EjPaPerBar = 100000.0;
constexpr std::uint8_t EjLiquid = 0;
constexpr std::uint8_t EjVapour = 1;
constexpr double EjTol = 1e-6;
constexpr int EjMaxIter = 25;

// Strictly between, equality within the double resolution counting as outside.
bool StrictlyBetween(double X, double Lo, double Hi)
{
    return CompareValue(X, Lo, 0.0) > 0 && CompareValue(X, Hi, 0.0) < 0;
}

// The capacity asked of compressor I; a compressor without an entry is off.
double CapOf(const std::vector<double>& Cap, int I)
{
    return static_cast<std::size_t>(I) < Cap.size() ? Cap[static_cast<std::size_t>(I)] : 0.0;
}

bool Defined(double X)
{
    return std::isfinite(X) && X > NotDefValue / 2.0;
}

}  // namespace

// ---- shared steps ------------------------------------------------------------------

bool ZavCycleCalcTranscriticalEjector::PrepareFluid()
{
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    if (!ref.Refrigerant)
        FPackModel->UpdateRefrigerant();
    FWork.Fluid = ref.Refrigerant.get();
    return FWork.Fluid != nullptr;
}

bool ZavCycleCalcTranscriticalEjector::MainCompressors(double Te, double Pgc, double Volt,
                                                       const std::vector<double>& Cap, TWarnings& Warnings)
{
    FVDisp = 0.0;
    FVSuc = 0.0;
    FPackCompCap = 0.0;
    const int n = FPackModel->NComp();
    for (int i = 0; i < n; ++i) {
        double& c = FCap[static_cast<std::size_t>(i)];
        c = CapOf(Cap, i);
        if (c > 0.001) {
            TvbkCompressorModel& comp = FPackModel->Compressor(i);
            comp.CompEfficiency(Te, Pgc, c, Volt);
            if (comp.VDisp() > 0.0 && comp.EtaVol() > 0.0) {
                FVDisp += comp.VDisp();
                FVSuc += comp.VDisp() * comp.EtaVol();
            } else {
                // Refused (outside its envelope, or a point its data cannot
                // evaluate): it delivers nothing.
                if (comp.CompressorPoly().OutsideEnvelope())
                    Warnings.Include(wOutOfEnvelope);
                c = 0.0;
            }
        } else {
            c = 0.0;
        }
        FPackCompCap += c;
    }
    FPackCompCap = n > 0 ? FPackCompCap / n : 0.0;
    return !IsZero(FVDisp);
}

bool ZavCycleCalcTranscriticalEjector::Begin(double Te, double DTsh, double DTshNonUse, double Pgc, double Tgo,
                                             double EtaT, double Volt, double ltLoadPercent,
                                             const std::vector<double>& Cap, double HdiscLT_a, double HdiscLT_b,
                                             TWarnings& Warnings)
{
    SizeCapacityArrays();
    if (!PrepareFluid())
        return false;
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    TWork& w = FWork;
    const double TeK = Te + EjKelvin;
    w.pgc = Pgc * EjPaPerBar;
    FTgoCalc = Tgo + EjKelvin;
    FTeCalc = TeK;
    FTsucCalc = TeK + DTsh + DTshNonUse;
    FPgcCalc = w.pgc;
    FEtaTCalc = EtaT;
    FTcCalc = ref.PCK() > w.pgc ? ref.TBubP(w.pgc, -1.0) : 0.0;
    FTdSatCalc = FTcCalc;
    if (!MainCompressors(Te, Pgc, Volt, Cap, Warnings))
        return false;

    w.pe = ref.PDewT(TeK);
    for (int i : {7, 8, 9})
        FP[i] = w.pe;
    for (int i : {2, 3, 4, 5})
        FP[i] = w.pgc;
    if (ref.PMax() < w.pgc)
        return false;

    w.E = EtaT;
    w.L = ltLoadPercent;
    w.HdA = HdiscLT_a;
    w.HdB = HdiscLT_b;
    FT[4] = Tgo + EjKelvin;
    EvaporatorOutlet(TeK, DTsh, DTshNonUse);
    FH[4] = ref.HTP(FT[4], w.pgc, EjLiquid, -1.0);
    w.hLiqCritical = w.pgc >= w.Fluid->PCK() ? w.Fluid->HTP(w.Fluid->TCK(), w.pgc, EjLiquid, -1.0) : NotDefValue;
    return true;
}

bool ZavCycleCalcTranscriticalEjector::EjectorHasCurve()
{
    TZavBasicEjector& ejector = FPackModel->Ejector().Ejector();
    if (!ejector.Initialized())
        ejector.Init();
    return ejector.Initialized();
}

bool ZavCycleCalcTranscriticalEjector::EvaluateAtSuction(double Tsuc, double Pgc, double Volt,
                                                         TWarnings& Warnings)
{
    FVDisp = 0.0;
    for (int i = 0; i < FPackModel->NComp(); ++i) {
        double& c = FCap[static_cast<std::size_t>(i)];
        if (c <= 0.001)
            continue;
        TvbkCompressorModel& comp = FPackModel->Compressor(i);
        comp.CompEfficiency(Tsuc, Pgc, c, Volt);
        if (comp.VDisp() > 0.0 && comp.EtaVol() > 0.0) {
            FVDisp += comp.VDisp();
        } else {
            if (comp.CompressorPoly().OutsideEnvelope())
                Warnings.Include(wOutOfEnvelope);
            c = 0.0;
        }
    }
    return !IsZero(FVDisp);
}

void ZavCycleCalcTranscriticalEjector::EvaporatorOutlet(double TeK, double DTsh, double DTshNonUse)
{
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    TRefrigerant& f = *FWork.Fluid;
    const double pe = FWork.pe;
    FT[7] = TeK;
    FT[8] = TeK + DTsh;
    FH[8] = ref.HTP(FT[8], pe, EjVapour, -1.0);
    FT[9] = FT[8] + DTshNonUse;
    FH[9] = IsZero(DTshNonUse) ? FH[8] : ref.HTP(FT[9], pe, EjVapour, -1.0);
    FWork.v9 = f.VTP(FT[9], pe, EjVapour, -1.0);
    FWork.s9 = f.STV(FT[9], FWork.v9, EjVapour);
    FWork.s9dew = f.SDewP(pe, -1.0, -1.0);
    FWork.s9bub = f.SBubP(pe, -1.0, -1.0);
    FWork.hDewE = f.HDewP(pe, -1.0, -1.0);
    FWork.hBubE = f.HBubP(pe, -1.0, -1.0);
}

double ZavCycleCalcTranscriticalEjector::HAtPe(double X) const
{
    // The fluid's two-phase enthalpy at a pressure, with the saturation
    // enthalpies at pe computed once.
    return X * FWork.hDewE + (1.0 - X) * FWork.hBubE;
}

double ZavCycleCalcTranscriticalEjector::IsentropicEnthalpy(double S, double P, double SBub, double SDew,
                                                            std::uint8_t Branch)
{
    TRefrigerant& f = *FWork.Fluid;
    if (StrictlyBetween(S, SBub, SDew))
        return f.HPX(P, (S - SBub) / (SDew - SBub), -1.0);
    double T = 0.0;
    double v = 0.0;
    f.TVSP(S, P, T, v, Branch, -1.0, -1.0);
    return f.HTV(T, v, EjVapour);
}

void ZavCycleCalcTranscriticalEjector::MotiveState()
{
    TWork& w = FWork;
    // Above the critical pressure, gas warmer than the critical temperature
    // has no liquid state below it: the liquid search would run through all
    // its steps before the fluid falls back to its one supercritical root,
    // which the search of that root gives at once, with the same start.
    const bool supercritical = w.pgc >= w.Fluid->PCK() && Defined(w.hLiqCritical) && FH[5] >= w.hLiqCritical;
    w.Fluid->TVHP(FH[5], w.pgc, FT[5], w.v5, supercritical ? EjVapour : EjLiquid, -1.0, -1.0);
}

double ZavCycleCalcTranscriticalEjector::EjectorTail()
{
    TWork& w = FWork;
    TRefrigerant& f = *w.Fluid;
    MotiveState();
    w.s5 = f.STV(FT[5], w.v5, EjVapour);
    // The motive flow expanded isentropically to pe.
    double h5is;
    if (StrictlyBetween(w.s5, w.s9bub, w.s9dew))
        h5is = HAtPe((w.s5 - w.s9bub) / (w.s9dew - w.s9bub));
    else
        h5is = IsentropicEnthalpy(w.s5, w.pe, w.s9bub, w.s9dew, EjLiquid);
    // The receiver inlet brought isentropically to pe.
    Fx_10 = (FH[10] - FH[11]) / (FH[12] - FH[11]);
    const double s10 = f.SPX(w.pint, Fx_10, -1.0);
    const double h10is = HAtPe((s10 - w.s9bub) / (w.s9dew - w.s9bub));
    w.EtaEnew = Fr * (FH[10] - h10is) / (FH[5] - h5is);
    w.rv = Fr * w.v9 / w.v5;
    FEtaE2021 = FPackModel->Ejector().CalculateEjector(w.rv);
    return FEtaE2021 - w.EtaEnew;
}

double ZavCycleCalcTranscriticalEjector::ClassicEfficiency()
{
    TWork& w = FWork;
    TRefrigerant& f = *w.Fluid;
    const double s12 = f.SDewP(w.pint, -1.0, -1.0);
    const double s11 = f.SBubP(w.pint, -1.0, -1.0);
    const double h5int = IsentropicEnthalpy(w.s5, w.pint, s11, s12, EjLiquid);
    const double h9int = IsentropicEnthalpy(w.s9, w.pint, s11, s12, EjVapour);
    const double expansion = FH[5] - h5int;
    return IsZero(expansion) ? 0.0 : Fr * (h9int - FH[9]) / expansion;
}

void ZavCycleCalcTranscriticalEjector::MainSuctionState(double P, double hb, double hd, bool WithEntropy)
{
    TWork& w = FWork;
    TRefrigerant& f = *w.Fluid;
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    if (StrictlyBetween(FH[1], hb, hd)) {
        const double x = (FH[1] - hb) / (hd - hb);
        w.v1 = f.VPX(P, x, -1.0);
        FT[1] = ref.TDewP(P, -1.0);
        if (WithEntropy)
            w.s1 = f.SPX(P, x, -1.0);
    } else {
        f.TVHP(FH[1], P, FT[1], w.v1, EjVapour, -1.0, -1.0);
        if (WithEntropy)
            w.s1 = ref.STV(FT[1], w.v1, EjVapour);
    }
    if (WithEntropy) {
        double T2s = 0.0;
        double v2s = 0.0;
        ref.TVSP(w.s1, w.pgc, T2s, v2s, EjVapour, -1.0, -1.0);
        w.h2s = ref.HTV(T2s, v2s, EjVapour);
    }
}

void ZavCycleCalcTranscriticalEjector::MainCompression(double h1Cool)
{
    const TWork& w = FWork;
    FVSuc = 0.0;
    FmDotDisc = 0.0;
    FWComp = 0.0;
    FQComp = 0.0;
    FICur = 0.0;
    for (int i = 0; i < FPackModel->NComp(); ++i) {
        TvbkCompressorModel& comp = FPackModel->Compressor(i);
        comp.CalcCompCycle(w.v1, FH[1], h1Cool, w.h2s, FH[5], FCap[static_cast<std::size_t>(i)]);
        FVSuc += comp.VSuc();
        FWComp += comp.W();
        FmDotDisc += comp.mDot();
        FQComp += comp.QComp();
        FICur += comp.I_cur();
    }
    if (!IsZero(FWComp)) {
        FEtaVol = FVSuc / FVDisp;
        FEtaIs = FmDotDisc * (w.h2s - FH[1]) / FWComp;
        Ff_Q = FQComp / FWComp * 100.0;
        FH[2] = FH[1] + (w.h2s - FH[1]) / FEtaIs * (1.0 - Ff_Q / 100.0);
    } else {
        FEtaVol = 0.0;
        FEtaIs = 0.0;
        Ff_Q = 0.0;
        FH[2] = w.h2s;
    }
    double v2 = 0.0;
    FPackModel->Refrig().TVHP(FH[2], w.pgc, FT[2], v2, EjVapour, -1.0, -1.0);
    FTDisc = FT[2];
}

void ZavCycleCalcTranscriticalEjector::HeatRecovery(double TEndHR, double H, double T, double m)
{
    TRefrigerantWrapper& ref = FPackModel->Refrig();
    const double pgc = FWork.pgc;
    FQHeatRecovery = 0.0;
    FTEndHrK = TEndHR + EjKelvin;
    bool recovered = false;
    if (FTEndHrK > 5.0) {
        double hr;
        if (ref.PCK() <= pgc) {
            hr = ref.HTP(FTEndHrK, pgc, EjLiquid, -1.0);
        } else {
            const double tSat = ref.TDewP(pgc, -1.0);
            if (SameValue(FTEndHrK, tSat))
                hr = ref.HBubP(pgc, -1.0, -1.0);
            else if (FTEndHrK < tSat)
                hr = ref.HTP(FTEndHrK, pgc, EjLiquid, -1.0);
            else
                hr = ref.HTP(FTEndHrK, pgc, EjVapour, -1.0);
        }
        if (!(hr > H)) {
            FQHeatRecovery = std::min(m * (H - hr), FQc);
            FH[3] = hr;
            FT[3] = FTEndHrK;
            recovered = true;
        }
    }
    if (!recovered) {
        FH[3] = H;
        FT[3] = T;
    }
    FQc = FQc - FQHeatRecovery;
}

bool ZavCycleCalcTranscriticalEjector::ResultsDefined(bool Parallel) const
{
    const int last = Parallel ? 17 : 14;
    for (int i = 1; i <= last; ++i)
        if (!Defined(FH[i]) || !std::isfinite(FmDot[i]))
            return false;
    for (double x : {FT[1], FT[2], FT[5], FmDotDisc, FmDotCond, FWComp, FQComp, FQe, FQeStar, FQc, FQcCheck,
                     FQLiqSubc, FQHeatRecovery, Fr, Fx_10, FEtaE, FEtaE2021, FEtaIs, FPLift, FPLiqEjecIter,
                     FmDotEvap, FmDotEvapLT})
        if (!Defined(x))
            return false;
    if (Parallel)
        for (double x : {FWComp_it, FQComp_it, FmDotPC, FmDotBP, FEtaIs_it, FQe_it})
            if (!Defined(x))
                return false;
    return true;
}

// ---- without parallel compressors -----------------------------------------------------------

double ZavCycleCalcTranscriticalEjector::ReceiverResidual(double P)
{
    TWork& w = FWork;
    TRefrigerant& f = *w.Fluid;
    w.pint = P;
    FH[12] = f.HDewP(P, -1.0, -1.0);
    FH[11] = f.HBubP(P, -1.0, -1.0);
    w.Hg = FPackModel->Refrig().HTP(FT[4], P, EjVapour, -1.0);
    w.hD = w.HdA * P + w.HdB;
    const double E = w.E;
    const double L = w.L;
    const double hD = w.hD;
    const double h4 = FH[4];
    const double h11 = FH[11];
    const double h12 = FH[12];
    const double d = hD - h11;
    FH[14] = (h12 * d + L * (hD - h12) * (E * w.Hg - h4)) / (d - L * (1.0 - E) * (hD - h12));
    FH[1] = (1.0 - E) * FH[14] + E * w.Hg;
    FH[5] = h4 + FH[14] - FH[1];
    w.Ly = L * (FH[1] - h4) / d;
    Fr = (w.Ly * h11 - w.Ly * h12 + h12 - FH[5]) / (FH[9] - h11);
    FH[10] = (FH[5] + Fr * FH[9]) / (Fr + 1.0);
    return EjectorTail();
}

TWarnings ZavCycleCalcTranscriticalEjector::CalcCycle(
    double Te, double DTsh, double DTshNonUse, double /*QeAC*/, double /*TeAC*/, double /*DTshIT*/,
    double /*DTshNonUseIT*/, double /*TsucCalc*/, double Pgc, double Tgo, double /*TInterm*/, double EtaT,
    double Volt, double /*QScCommonLiquidLine*/, double /*QeSucAccum*/, double /*hDiscLT*/, double ltLoadPercent,
    const std::vector<double>& Cap, double TEndHR, TIntermediateLoad /*IntermLoad*/, bool /*ConvSpeedCap*/,
    double EjectorPmin, double HdiscLT_a, double HdiscLT_b)
{
    TWarnings warnings;
    try {
        if (!Begin(Te, DTsh, DTshNonUse, Pgc, Tgo, EtaT, Volt, ltLoadPercent, Cap, HdiscLT_a, HdiscLT_b,
                   warnings)) {
            ClearResults();
            return warnings;
        }
        TRefrigerantWrapper& ref = FPackModel->Refrig();
        TWork& w = FWork;
        const double TeK = Te + EjKelvin;
        const double pgc = w.pgc;
        const double pe = w.pe;

        // The receiver pressure where the ejector curve meets the balances,
        // from the last calculation's receiver pressure.
        double pint = FPLiqEjecIter >= 100000.0 ? FPLiqEjecIter : ref.PDewT(TeK + 5.0);
        const bool curve = EjectorHasCurve();
        double TIntermK = 0.0;
        double h1Cool = 0.0;
        bool working = false;
        if (curve) {
            const bool converged =
                NewtonRaphson1(pint, EjTol, 1.0, EjMaxIter, [this](double P) { return ReceiverResidual(P); }, pe,
                               w.Fluid->PCK() - 200000.0, 1.0, true);
            if (!converged)
                warnings.Include(wEjectorNotSolved);
            FPLiqEjecIter = pint;
            // Every value of the residual stands at pint, its last evaluation.
            FEtaE = ClassicEfficiency();
            Fx_10 = (FH[10] - FH[11]) / (FH[12] - FH[11]);
            FH[13] = FH[12];
            FP[1] = pint;
            FP[13] = pint;
            FP[14] = pint;
            double v14 = 0.0;
            ref.TVHP(FH[14], pint, FT[14], v14, EjVapour, -1.0, -1.0);
            TIntermK = ref.TDewP(pint, -1.0);
            FT[13] = TIntermK;
            h1Cool = Fr * (FH[8] - FH[11]) + FH[5];
            FPEvap = pe;
            FPLift = pint - pe;
            working = !(FPLift < EjectorPmin);
        } else {
            // An ejector without an efficiency curve cannot be matched: it is
            // taken as not working.
            warnings.Include(wEjectorNotSolved);
            FPEvap = pe;
        }

        if (!working) {
            // The motive gas throttled into a receiver at the minimum lift,
            // the flash gas led to the suction at pe.
            pint = pe + EjectorPmin;
            w.pint = pint;
            w.hD = w.HdA * pe + w.HdB;
            TIntermK = ref.TDewP(pint, -1.0);
            FH[12] = ref.HDewP(pint, -1.0, -1.0);
            FH[11] = ref.HBubP(pint, -1.0, -1.0);
            w.Hg = ref.HTP(FT[4], pe, EjVapour, -1.0);
            const double E = w.E;
            const double L = w.L;
            const double hD = w.hD;
            const double h4 = FH[4];
            const double h9 = FH[9];
            const double h11 = FH[11];
            const double h12 = FH[12];
            const double d = h12 - h11;
            const double dLT = hD - h11;
            const double num = h9 + (h4 - E * w.Hg - h11) * (h12 - h9) / d + L * (E * w.Hg - h4) * (hD - h9) / dLT;
            const double den = 1.0 - E * (h12 - h9) / d - L * (1.0 - E) * (hD - h9) / dLT;
            FH[14] = num / den;
            FH[1] = (1.0 - E) * FH[14] + E * w.Hg;
            FH[5] = h4 - (FH[1] - FH[14]);
            w.Ly = L * (FH[1] - h4) / dLT;
            Fx_10 = (FH[5] - h11) / d;
            FH[13] = ((1.0 - (Fx_10 + w.Ly)) * h9 + Fx_10 * h12) / (1.0 - w.Ly);
            double v = 0.0;
            MotiveState();
            FH[10] = FH[5];
            Fr = 0.0;
            FEtaE2021 = 0.0;
            FEtaE = 0.0;
            FP[1] = pe;
            FP[13] = pe;
            FP[14] = pe;
            ref.TVHP(FH[13], pe, FT[13], v, EjVapour, -1.0, -1.0);
            ref.TVHP(FH[14], pe, FT[14], v, EjVapour, -1.0, -1.0);
            h1Cool = FH[8];
        }

        // Receiver.
        for (int i : {6, 10, 11, 12}) {
            FT[i] = TIntermK;
            FP[i] = pint;
        }
        FH[6] = FH[11];
        FH[7] = FH[6];

        // Suction and compression. The compressors suck at FP[1]: the
        // receiver with the ejector working, pe with it bypassed; their data
        // are evaluated at that suction.
        const double p1 = FP[1];
        if (working && !EvaluateAtSuction(TIntermK - EjKelvin, Pgc, Volt, warnings)) {
            ClearResults();
            return warnings;
        }
        MainSuctionState(p1, ref.HBubP(p1, -1.0, -1.0), ref.HDewP(p1, -1.0, -1.0), true);
        FPSuc = p1;
        FPDisc = pgc;
        FPLiq = FP[11];
        FTliq = TIntermK;
        FTInterm = TIntermK;
        FTsucCalc = FT[1];
        MainCompression(h1Cool);
        FmDotCond = FmDotDisc;

        // Flows.
        const double m = FmDotDisc;
        const double mLT = w.Ly * m;
        double mMT;
        if (working) {
            mMT = Fr * m;
            FmDot[10] = (Fr + 1.0) * m;
            FmDot[12] = (1.0 - w.Ly) * m;
        } else {
            mMT = (1.0 - (Fx_10 + w.Ly)) * m;
            FmDot[10] = m;
            FmDot[12] = Fx_10 * m;
            FPLift = 0.0;
        }
        FmDot[13] = (1.0 - w.Ly) * m;
        for (int i : {1, 2, 3, 4, 5, 14})
            FmDot[i] = m;
        for (int i = 6; i <= 9; ++i)
            FmDot[i] = mMT;
        FmDot[11] = mMT + mLT;
        FmDotEvap = FmDot[11];
        FmDotEvapLT = mLT;

        // Heats: the gas cooler rejects what the compressors and the
        // evaporators put in; the heat exchanger moves heat inside the cycle.
        FQe = mMT * (FH[8] - FH[7]) + mLT * (w.hD - FH[11]);
        FQeStar = mMT * (FH[9] - FH[7]) + mLT * (w.hD - FH[11]);
        FQComp = Ff_Q / 100.0 * FWComp;
        FQcCheck = FmDotCond * (FH[2] - FH[4]);
        FQLiqSubc = FmDotCond * (FH[1] - FH[14]);
        FQc = FWComp - FQComp + FQeStar;
        FQDesup = 0.0;
        FCOP = IsZero(FWComp) ? 0.0 : FQe / FWComp;
        FCOPStar = IsZero(FWComp) ? 0.0 : FQeStar / FWComp;

        HeatRecovery(TEndHR, FH[2], FT[2], FmDotCond);
        if (!ResultsDefined(false))
            ClearResults();
        return warnings;
    } catch (const std::exception&) {
        ClearResults();
        return warnings;
    }
}

// ---- with parallel compressors ------------------------------------------------------------

double ZavCycleCalcTranscriticalEjector::EntrainmentResidual(double X)
{
    TWork& w = FWork;
    const double E = w.E;
    const double L = w.L;
    const double hD = w.hD;
    const double Hg = w.Hg;
    const double h4 = FH[4];
    const double h9 = FH[9];
    const double h11 = FH[11];
    const double h12 = FH[12];
    const double Lr = std::max(X, 0.0);
    const double q = hD - h9;
    const double Ly = L * (1.0 + Lr) * (h9 - h11) / ((hD - h11) - L * q);
    const double Lt = 1.0 - Ly;
    double h14;
    double Lz;
    if (Lt >= 0.0) {
        h14 = h9 + Ly * q;
        Lz = (h4 - h11 - E * (Hg - h14) + Lr * (h9 - h11)) / (h12 - h4);
        w.LrH17 = Lr * h9;
    } else {
        // More LT gas than the main compressors take: the rest enters the
        // ejector suction.
        h14 = hD;
        Lz = (h4 - E * (Hg - hD) + (1.0 + Lr) * (h9 - h11) - hD + Ly * q) / (h12 - h4);
        w.LrH17 = (Lt + Lr) * h9 - Lt * hD;
    }
    FH[14] = h14;
    FH[13] = h14;
    FH[1] = (1.0 - E) * h14 + E * Hg;
    FH[5] = h4 - (FH[1] - h14) / (1.0 + Lz);
    FH[10] = (Lz * h12 + (1.0 + Lr) * h11) / (1.0 + Lz + Lr);
    FH[17] = Lr > 0.0 ? w.LrH17 / Lr : h9;
    w.Lr = Lr;
    w.Lz = Lz;
    w.Ly = Ly;
    w.Lt = Lt;
    Fr = Lr / (Lz + 1.0);
    return EjectorTail();
}

void ZavCycleCalcTranscriticalEjector::EntrainmentParallelResidual(TNRVector2& F, const TNRVector2& X)
{
    TWork& w = FWork;
    const double E = w.E;
    const double L = w.L;
    const double hD = w.hD;
    const double Hg = w.Hg;
    const double h4 = FH[4];
    const double h9 = FH[9];
    const double h11 = FH[11];
    const double h12 = FH[12];
    const double Lr = std::max(X[0], 0.0);
    const double Lz = std::max(X[1], 0.0);
    const double dLT = hD - h11;
    const double q = hD - h9;
    const double d = h12 - h11;
    const double g = h12 - h9;
    const double wD = hD - h12;
    const double alpha = L * (1.0 - E) / dLT;
    const double beta = L * (E * Hg - h4 + Lz * (h12 - h4)) / dLT;
    const double C = (1.0 + Lz) * (h12 - h4) + Lr * (h11 - h9) + E * Hg;

    double h14 = (h12 * d - g * C + beta * q * d) / (d - E * g - alpha * q * d);
    double Ly = alpha * h14 + beta;
    double S = (C - E * h14) / d;
    double Lt = S - Ly;
    double LrH17 = Lr * h9;
    double h13 = S > 0.0 ? (Ly * hD + Lt * h9) / S : h9;
    if (Lt < 0.0) {
        S = (C - E * h12 - q * (alpha * h12 + beta)) / (d - q + (alpha * q + E) * wD);
        h14 = h12 + S * wD;
        Ly = alpha * h14 + beta;
        Lt = S - Ly;
        LrH17 = (Lt + Lr) * h9 - Lt * hD;
        h13 = std::max(hD, h12);
        if (Lt < -Ly) {
            h14 = h12;
            Ly = alpha * h12 + beta;
            S = (C - E * h12 - Ly * q) / (h9 - h11);
            Lt = S - Ly;
            LrH17 = Ly * q - S * g + Lr * h9;
            h13 = h12;
        }
    }
    FH[14] = h14;
    FH[13] = h13;
    FH[1] = (1.0 - E) * h14 + E * Hg;
    FH[5] = h4 - (FH[1] - h14) / (1.0 + Lz);
    FH[10] = ((1.0 + Lz) * FH[5] + LrH17) / (1.0 + Lz + Lr);
    FH[17] = Lr > 0.0 ? LrH17 / Lr : h9;
    w.Lr = Lr;
    w.Lz = Lz;
    w.Ly = Ly;
    w.Lt = Lt;
    w.LrH17 = LrH17;

    // The parallel ratio is the parallel compressors' mass flow over the
    // main compressors'.
    MainSuctionState(w.pe, w.h1Bub, w.h1Dew, false);
    F[1] = Lz - (FVSuc_it / w.v12) / (FVSuc / w.v1);
    Fr = Lr / (Lz + 1.0);
    F[0] = EjectorTail();
}

TWarnings ZavCycleCalcTranscriticalEjector::CalcCycleWithParallelComp(
    double Te, double DTsh, double DTshNonUse, double /*QeAC*/, double /*TeAC*/, double /*DTshIT*/,
    double /*DTshNonUseIT*/, double /*TsucCalc*/, double Pgc, double Tgo, double TInterm, double EtaT,
    double Volt, double /*QScCommonLiquidLine*/, double /*QeSucAccum*/, double /*hDiscLT*/, double ltLoadPercent,
    const std::vector<double>& Cap, double TEndHR, TIntermediateLoad /*IntermLoad*/, bool /*ConvSpeedCap*/,
    double /*EjectorPmin*/, double HdiscLT_a, double HdiscLT_b)
{
    TWarnings warnings;
    try {
        if (!Begin(Te, DTsh, DTshNonUse, Pgc, Tgo, EtaT, Volt, ltLoadPercent, Cap, HdiscLT_a, HdiscLT_b,
                   warnings)) {
            ClearResults();
            return warnings;
        }
        TRefrigerantWrapper& ref = FPackModel->Refrig();
        TWork& w = FWork;
        const double TintK = TInterm + EjKelvin;
        const double pgc = w.pgc;
        const double pe = w.pe;

        // Pressures and the receiver at TInterm.
        for (int i : {1, 13, 14, 17})
            FP[i] = pe;
        FPEvap = pe;
        w.h1Bub = ref.HBubP(pe, -1.0, -1.0);
        w.h1Dew = ref.HDewP(pe, -1.0, -1.0);
        w.pint = ref.PDewT(TintK);
        const double pint = w.pint;
        for (int i : {6, 10, 11, 12})
            FP[i] = pint;
        FPLift = pint - pe;
        for (int i : {15, 16})
            FP[i] = pgc;
        FPSuc = pe;
        FPDisc = pgc;
        FPLiq = pint;
        for (int i : {6, 10, 11, 12})
            FT[i] = TintK;
        FTliq = TintK;
        FTInterm = TintK;
        FH[12] = ref.HDewP(pint, -1.0, -1.0);
        FH[11] = ref.HBubP(pint, -1.0, -1.0);
        FH[6] = FH[11];
        FH[7] = FH[11];
        w.Hg = ref.HTP(FT[4], pe, EjVapour, -1.0);
        w.hD = w.HdA * pe + w.HdB;
        w.v12 = ref.VDewT(FT[12], -1.0);

        // The parallel compressors: the first with continuous capacity or
        // speed leads, the others follow in pack order; each at full load.
        const int nIt = FPackModel->NComp_it();
        FOrder.clear();
        for (int i = 0; i < nIt; ++i)
            if (FPackModel->Compressor_it(i).ContinuousOrSpeed()) {
                FOrder.push_back(i);
                break;
            }
        for (int i = 0; i < nIt; ++i)
            if (FOrder.empty() || FOrder.front() != i)
                FOrder.push_back(i);
        FVDisp_it = 0.0;
        w.Vmax = 0.0;
        for (int i = 0; i < nIt; ++i) {
            TvbkCompressorModel& comp = FPackModel->Compressor_it(i);
            comp.CompEfficiency(TInterm, Pgc, 100.0, Volt);
            if (comp.EtaVol() > 0.0)
                w.Vmax += comp.V_disp_100() * comp.EtaVol();
            else if (comp.CompressorPoly().OutsideEnvelope())
                warnings.Include(wParallelOutOfenvelope);
        }
        // The suction volume flow a parallel compressor takes at full load;
        // 0 for one refused at this point.
        auto full = [this](int I) {
            const TvbkCompressorModel& comp = FPackModel->Compressor_it(I);
            return comp.EtaVol() > 0.0 ? comp.V_disp_100() * comp.EtaVol() : 0.0;
        };

        const bool curve = EjectorHasCurve();

        // The entrained ratio with all receiver vapour in the parallel
        // compressors: a scan up to the first fall of the residual, then Newton.
        FPLiqEjecIter = pint;
        bool converged = false;
        if (curve) {
            double previous = 0.0;
            for (int k = 1; k <= 50; ++k) {
                FREjecIter = 2.0 * k / 10.0 - 0.1;
                const double fk = EntrainmentResidual(FREjecIter);
                if (fk < previous)
                    break;
                previous = fk;
            }
            converged = NewtonRaphson1(FREjecIter, EjTol, 1.0, EjMaxIter,
                                       [this](double X) { return EntrainmentResidual(X); }, 0.0, 10.0, 1.0, true);
        } else {
            FREjecIter = 0.0;
            EntrainmentResidual(FREjecIter);
        }
        MainSuctionState(pe, w.h1Bub, w.h1Dew, false);
        if (curve && !converged) {
            FREjecIter = (w.Vmax / w.v12) / (FVSuc / w.v1);
            EntrainmentResidual(FREjecIter);
            MainSuctionState(pe, w.h1Bub, w.h1Dew, false);
        }

        // The receiver vapour over the parallel compressors in their order.
        double vReq = w.v12 * w.Lz * (FVSuc / w.v1);
        FVSuc_it = 0.0;
        bool overload = false;
        for (std::size_t k = 0; k < FOrder.size(); ++k) {
            const int i = FOrder[k];
            const bool last = k + 1 == FOrder.size();
            double& c = FCap_it[static_cast<std::size_t>(i)];
            const double v100 = full(i);
            if (vReq <= 0.0) {
                c = 0.0;
                continue;
            }
            if (v100 <= 0.0) {
                c = 0.0;
                overload = overload || last;
                continue;
            }
            c = vReq / v100 * 100.0;
            if (c <= 100.0) {
                FVSuc_it += v100 * c / 100.0;
            } else {
                c = 100.0;
                FVSuc_it += v100;
                overload = overload || last;
            }
            vReq -= v100;
        }

        // Overloaded: the entrained and the parallel ratio together, the
        // parallel compressors at full load and the rest through the bypass.
        bool convergedBoth = false;
        const auto both = [this](TNRVector2& F, const TNRVector2& X) { EntrainmentParallelResidual(F, X); };
        if (overload) {
            const double lzMax = (FVSuc_it / w.v12) / (FVSuc / w.v1);
            TNRVector2 X{0.0, lzMax};
            TNRVector2 F{};
            if (curve) {
                for (int j = 0; j <= 50; ++j) {
                    X = {2.0 * j / 10.0 + 0.1, lzMax};
                    EntrainmentParallelResidual(F, X);
                    if (F[0] < 0.0)
                        break;
                }
                const TNRVector2 lo{0.0, 0.5 * lzMax};
                const TNRVector2 hi{10.0, 1.5 * lzMax};
                convergedBoth = NewtonRaphson2(X, lo, hi, EjTol, 1.0, EjMaxIter, both, 1.0, true);
                if (w.Lt < 0.0 && w.Lt < -w.Ly)
                    convergedBoth = NewtonRaphson2(X, lo, hi, EjTol, 1.0, EjMaxIter, both, 1.0, true);
            } else {
                EntrainmentParallelResidual(F, X);
            }
        }

        // Parallel compressors below their smallest flow stay off: no
        // entrainment, all receiver vapour through the bypass.
        FParallelCompressorRunning = ParallelCompressorsCanRun();
        if (!FParallelCompressorRunning) {
            TNRVector2 F{};
            EntrainmentParallelResidual(F, TNRVector2{0.0, 0.0});
            std::fill(FCap_it.begin(), FCap_it.end(), 0.0);
        }
        if (!curve || (!overload && !converged) || (overload && !convergedBoth))
            warnings.Include(wEjectorNotSolved);

        // Flows at the final state.
        MainSuctionState(pe, w.h1Bub, w.h1Dew, true);
        const double m = FVSuc / w.v1;
        FmDotDisc = m;
        FmDotBP = (1.0 - (w.Ly + w.Lt)) * m;
        FmDotPC = w.Lz * m;
        const double mMT = (w.Lt + w.Lr) * m;
        const double mLT = w.Ly * m;
        if (w.Lt * m < 0.0)
            warnings.Include(wEjectorLTflowIntoEjecSuc);
        FEtaE = ClassicEfficiency();

        // Parallel compression from saturated receiver vapour.
        {
            const double s12 = ref.SDewT(FT[12], -1.0);
            double T = 0.0;
            double v = 0.0;
            ref.TVSP(s12, pgc, T, v, EjVapour, -1.0, -1.0);
            const double h15s = ref.HTV(T, v, EjVapour);
            FVSuc_it = 0.0;
            FVDisp_it = 0.0;
            FWComp_it = 0.0;
            FQComp_it = 0.0;
            FEtaVol_it = 0.0;
            FEtaIs_it = 0.0;
            Ff_q_it = 0.0;
            FCOP_it = 0.0;
            FQe_it = 0.0;
            FPackCompCap_it = 0.0;
            for (int i = 0; i < nIt; ++i) {
                TvbkCompressorModel& comp = FPackModel->Compressor_it(i);
                const double c = FCap_it[static_cast<std::size_t>(i)];
                comp.CompEfficiency(TInterm, Pgc, c, Volt);
                comp.CalcCompCycle(w.v12, FH[12], FH[12], h15s, FH[5], c);
                FVDisp_it += comp.VDisp();
                FVSuc_it += comp.VDisp() * comp.EtaVol();
                FWComp_it += comp.W();
                FQComp_it += comp.QComp();
                FPackCompCap_it += c;
            }
            FPackCompCap_it = nIt > 0 ? FPackCompCap_it / nIt : 0.0;
            if (!IsZero(FWComp_it)) {
                FEtaVol_it = FVSuc_it / FVDisp_it;
                FEtaIs_it = FmDotPC * (h15s - FH[12]) / FWComp_it;
                Ff_q_it = FQComp_it / FWComp_it * 100.0;
                FH[15] = FH[12] + (h15s - FH[12]) / FEtaIs_it * (1.0 - Ff_q_it / 100.0);
                FQe_it = FmDotPC * (FH[12] - FH[4]);
                FCOP_it = FQe_it / FWComp_it;
            } else {
                FH[15] = FH[12];
            }
        }

        // Main compression; the gas cooler takes both discharges.
        FTsucCalc = FT[1];
        MainCompression(FH[8]);
        FH[16] = (FmDotDisc * FH[2] + FmDotPC * FH[15]) / (FmDotDisc + FmDotPC);
        FmDotCond = FmDotDisc + FmDotPC;

        FmDot[10] = (w.Lr + w.Lz + 1.0) * FmDotDisc;
        FmDot[12] = (1.0 - (w.Ly + w.Lt - w.Lz)) * FmDotDisc;
        FmDot[15] = FmDotPC;
        FmDot[11] = mMT + mLT;
        for (int i = 6; i <= 9; ++i)
            FmDot[i] = mMT;
        for (int i : {1, 2, 14})
            FmDot[i] = FmDotDisc;
        for (int i : {3, 4, 5, 16})
            FmDot[i] = FmDotCond;
        FmDot[13] = mLT + mMT - w.Lr * m;
        FmDot[17] = w.Lr * m;
        FmDotEvap = mMT + mLT;
        FmDotEvapLT = mLT;

        // Heats; the heat exchanger moves m (h1 - h14) = FmDotCond (h4 - h5).
        FQe = mMT * (FH[8] - FH[7]) + mLT * (w.hD - FH[11]);
        FQeStar = mMT * (FH[9] - FH[7]) + mLT * (w.hD - FH[11]);
        FQComp = Ff_Q / 100.0 * FWComp;
        FQc = FmDotCond * (FH[16] - FH[4]);
        FQLiqSubc = FmDotDisc * (FH[1] - FH[14]);
        FQcCheck = FWComp + FQeStar + FWComp_it - FQComp - FQComp_it;
        FQDesup = 0.0;
        FCOP = IsZero(FWComp) ? 0.0 : FQe / FWComp;
        FCOPStar = IsZero(FWComp) ? 0.0 : FQeStar / FWComp;

        // Points 13 to 17 have no temperature of their own here.
        for (int i = 13; i <= 17; ++i)
            FT[i] = StatePointUnset;
        HeatRecovery(TEndHR, FH[16], StatePointUnset, FmDotCond);
        if (!ResultsDefined(true))
            ClearResults();
        return warnings;
    } catch (const std::exception&) {
        ClearResults();
        return warnings;
    }
}
