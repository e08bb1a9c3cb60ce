// The transcritical CO2 ejector cycles: the receiver-pressure search and
// its balances, the bypassed ejector below the minimum lift, the start
// values, heat recovery, the edges of the inputs, and the variant with
// parallel compressors with its flow ratios, overload and minimum flow.
#include "CycleTestPacks.h"

#include "CRefrigWrapper.h"
#include "CRefrigerant.h"
#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CycleCalc.TranscriticalEjector.h"
#include "Zav.Ejector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace cycletest;

namespace {

constexpr double K = 273.15;

// The cycle with its working values open to the test.
class TProbeEjector : public ZavCycleCalcTranscriticalEjector {
public:
    using ZavCycleCalcTranscriticalEjector::ZavCycleCalcTranscriticalEjector;
    using ZavCycleCalcTranscriticalEjector::FmDotBP;
    using ZavCycleCalcTranscriticalEjector::FmDotCond;
    using ZavCycleCalcTranscriticalEjector::FPLiqEjecIter;
    using ZavCycleCalcTranscriticalEjector::FQcCheck;
    using ZavCycleCalcTranscriticalEjector::FREjecIter;
    using ZavCycleCalcTranscriticalEjector::FVSuc;
    using ZavCycleCalcTranscriticalEjector::FVSuc_it;
    using ZavCycleCalcTranscriticalEjector::FWork;
    using ZavCycleCalcTranscriticalEjector::ReceiverResidual;
    using ZavCycleCalcTranscriticalEjector::EntrainmentResidual;
    using ZavCycleCalcTranscriticalEjector::EntrainmentParallelResidual;
};

// The arguments of both calculations (degC, K, bar, Pa, %).
struct TEjArgs {
    double Te = -5.0;
    double DTsh = 5.0;
    double DTshNonUse = 0.0;
    double Pgc = 90.0;
    double Tgo = 35.0;
    double TInterm = 2.0;
    double EtaT = 0.3;
    double Volt = 400.0;
    double ltLoadPercent = 0.1;
    std::vector<double> Cap{100.0, 100.0};
    double TEndHR = -273.15;
    double EjectorPmin = 100000.0;
    // The LT discharge enthalpy over the pressure it discharges into.
    double HdiscLT_a = 0.002;
    double HdiscLT_b = 460000.0;
};

TWarnings RunEjector(ZavCycleCalcTranscriticalEjector& C, const TEjArgs& A)
{
    return C.CalcCycle(A.Te, A.DTsh, A.DTshNonUse, 0.0, 0.0, 0.0, 0.0, A.Te, A.Pgc, A.Tgo, A.TInterm, A.EtaT,
                       A.Volt, 0.0, 0.0, 0.0, A.ltLoadPercent, A.Cap, A.TEndHR, TIntermediateLoad::None, false,
                       A.EjectorPmin, A.HdiscLT_a, A.HdiscLT_b);
}

TWarnings RunParallel(ZavCycleCalcTranscriticalEjector& C, const TEjArgs& A)
{
    return C.CalcCycleWithParallelComp(A.Te, A.DTsh, A.DTshNonUse, 0.0, 0.0, 0.0, 0.0, A.Te, A.Pgc, A.Tgo,
                                       A.TInterm, A.EtaT, A.Volt, 0.0, 0.0, 0.0, A.ltLoadPercent, A.Cap, A.TEndHR,
                                       TIntermediateLoad::Parallel, false, A.EjectorPmin, A.HdiscLT_a,
                                       A.HdiscLT_b);
}

bool Finite(const TvbkPackResults& R, int Last)
{
    for (int i = 1; i <= Last; ++i)
        if (!std::isfinite(R.H[i]) || R.H[i] < -1e30 || !std::isfinite(R.mDot[i]))
            return false;
    for (double x : {R.Qe, R.Qc, R.WComp, R.mDotComp, R.r, R.EtaE, R.EtaE2021, R.x_int, R.PLift})
        if (!std::isfinite(x))
            return false;
    return true;
}

class CycleCalcTranscriticalEjectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStandardDimValues();
        co2.SetRNumber("R744");
    }

    // Two generated R744 compressors; the ejector sized at -5 degC, 90 bar
    // and 35 degC with the receiver at Tint (no parallel compressors, so no
    // parallel load and the power-law curve).
    void MakePack(TvbkCompressorPackModel& Pack, double Tint = 2.0)
    {
        AddMain(Pack, GeneratedR744(20000.0));
        AddMain(Pack, GeneratedR744(20000.0));
        Pack.Ejector().Ejector().SetRefrig(&Pack.Refrig());
        Pack.StandardEjector(-5.0, 5.0, 90.0, Tint, 35.0, 0.0, true);
        ASSERT_TRUE(Pack.Ejector().Ejector().Initialized());
    }

    // The same main compressors with parallel compressors of QeIt each,
    // the first with a drive; the ejector sized for parallel load.
    void MakeParallelPack(TvbkCompressorPackModel& Pack, double QeIt, int NIt = 2)
    {
        AddMain(Pack, GeneratedR744(20000.0));
        AddMain(Pack, GeneratedR744(20000.0));
        for (int i = 0; i < NIt; ++i) {
            auto m = std::make_unique<TvbkCompressorModel>();
            m->AutoCompressorModel("P" + std::to_string(i), ctReciprocating, i == 0, "R744", true, 275.15, 0.0,
                                   9e6, QeIt, false);
            AddParallel(Pack, std::move(m));
        }
        Pack.Ejector().Ejector().SetRefrig(&Pack.Refrig());
        Pack.StandardEjector(-5.0, 5.0, 90.0, 2.0, 35.0, 0.0, true);
        ASSERT_TRUE(Pack.Ejector().Ejector().Initialized());
    }

    TRefrigerantWrapper co2;
};

}  // namespace

namespace {

// The efficiency the balances imply, from the stored states: the receiver
// inlet and the motive flow both brought isentropically to pe.
double ImpliedEfficiency(TRefrigerantWrapper& Co2, const TvbkPackResults& R)
{
    TRefrigerant& f = *Co2.Refrigerant;
    const double pe = R.P[9];
    const double pint = R.P[12];
    const double sDew = f.SDewP(pe, -1, -1);
    const double sBub = f.SBubP(pe, -1, -1);
    double T5 = 0.0;
    double v5 = 0.0;
    f.TVHP(R.H[5], R.P[5], T5, v5, 0, -1, -1);
    const double s5 = f.STV(T5, v5, 1);
    double h5is;
    if (sBub < s5 && s5 < sDew) {
        h5is = f.HPX(pe, (s5 - sBub) / (sDew - sBub), -1);
    } else {
        double T = 0.0;
        double v = 0.0;
        f.TVSP(s5, pe, T, v, 0, -1, -1);
        h5is = f.HTV(T, v, 1);
    }
    const double x10 = (R.H[10] - R.H[11]) / (R.H[12] - R.H[11]);
    const double s10 = f.SPX(pint, x10, -1);
    const double h10is = f.HPX(pe, (s10 - sBub) / (sDew - sBub), -1);
    return R.r * (R.H[10] - h10is) / (R.H[5] - h5is);
}

// The entrained over the motive volume flow at the stored states.
double VolumeRatio(TRefrigerantWrapper& Co2, const TvbkPackResults& R)
{
    TRefrigerant& f = *Co2.Refrigerant;
    double T5 = 0.0;
    double v5 = 0.0;
    f.TVHP(R.H[5], R.P[5], T5, v5, 0, -1, -1);
    return R.r * f.VTP(R.T[9], R.P[9], 1, -1) / v5;
}

// a = b relative to the larger magnitude of the two sides' terms.
void ExpectBalance(double Lhs, double Rhs, double Scale, const char* What)
{
    EXPECT_NEAR(Lhs, Rhs, 1e-9 * Scale) << What;
}

// The balances of the parallel variant at its result (R1 to R6).
void ExpectParallelBalances(const TProbeEjector& C, const TvbkPackResults& R, const TEjArgs& A,
                            TRefrigerantWrapper& Co2)
{
    const auto& w = C.FWork;
    const double E = A.EtaT;
    const double L = A.ltLoadPercent;
    const double hD = A.HdiscLT_a * R.P[9] + A.HdiscLT_b;
    const double Hg = Co2.HTP(R.T[4], R.P[9], 1, -1);
    const double h = R.H[12];  // the scale of the enthalpies
    const double Lr = w.Lr, Lz = w.Lz, Ly = w.Ly, Lt = w.Lt;
    ExpectBalance(R.H[1], (1 - E) * R.H[14] + E * Hg, h, "R1");
    ExpectBalance((1 + Lz) * (R.H[4] - R.H[5]), R.H[1] - R.H[14], h, "R2");
    ExpectBalance(Ly * (hD - R.H[11]), L * ((R.H[1] - R.H[4]) + Lz * (R.H[12] - R.H[4])), h, "R3");
    ExpectBalance((1 + Lz + Lr) * R.H[10], (1 + Lz) * R.H[5] + Lr * R.H[17], h, "R4");
    ExpectBalance((1 + Lz + Lr) * R.H[10], (1 + Lz - Ly - Lt) * R.H[12] + (Lr + Lt + Ly) * R.H[11], h, "R5");
    if (Lt >= 0.0) {
        ExpectBalance(R.H[14], Ly * hD + Lt * R.H[9] + (1 - Ly - Lt) * R.H[12], h, "R6a");
        ExpectBalance(R.H[17], R.H[9], h, "R6a ejector suction");
    } else if (Lt >= -Ly) {
        ExpectBalance(R.H[14], (Ly + Lt) * hD + (1 - Ly - Lt) * R.H[12], h, "R6b");
        ExpectBalance(Lr * R.H[17], (Lt + Lr) * R.H[9] - Lt * hD, h, "R6b ejector suction");
    } else {
        EXPECT_EQ(R.H[14], R.H[12]);
        ExpectBalance(Lr * R.H[17], Ly * hD - (Ly + Lt) * R.H[12] + (Lt + Lr) * R.H[9], h, "R6c");
    }
    // The flows the ratios stand for.
    const double m = R.mDotComp;
    EXPECT_NEAR_REL(R.mDot[17], Lr * m, 1e-12);
    EXPECT_NEAR_REL(R.mDot[15], Lz * m, 1e-12);
    EXPECT_NEAR_REL(R.mDotEvapLT, Ly * m, 1e-12);
    EXPECT_NEAR_REL(R.mDotEvap, (Lt + Lr) * m + Ly * m, 1e-12);
    EXPECT_NEAR_REL(R.mDot[6], (Lt + Lr) * m, 1e-12);
    // The entrainment ratio is entrained over motive flow.
    EXPECT_NEAR_REL(R.r, R.mDot[17] / R.mDot[5], 1e-9);
    // The receiver: what enters leaves as vapour and liquid, the vapour at
    // the inlet quality.
    EXPECT_NEAR_REL(R.mDot[10], R.mDot[11] + R.mDot[12], 1e-9);
    EXPECT_NEAR_REL(R.x_int * R.mDot[10], R.mDot[12], 1e-9);
    EXPECT_NEAR_REL(R.mDot[12], R.mDot[15] + C.FmDotBP, 1e-9);
    // The gas cooler rejects the power and the evaporators' heat.
    EXPECT_NEAR_REL(R.Qc + R.QHeatRecovery, C.FQcCheck, 1e-9);
    EXPECT_NEAR_REL(R.Qc + R.QHeatRecovery, C.FmDotCond * (R.H[16] - R.H[4]), 1e-12);
    EXPECT_NEAR_REL(R.QLiqSubc, C.FmDotCond * (R.H[4] - R.H[5]), 1e-9);
    EXPECT_NEAR_REL(R.Qe, R.mDot[6] * (R.H[8] - R.H[7]) + R.mDotEvapLT * (hD - R.H[11]), 1e-12);
    for (int i = 13; i <= 17; ++i)
        EXPECT_EQ(R.T[i], StatePointUnset) << i;
}

}  // namespace

TEST_F(CycleCalcTranscriticalEjectorTest, TheReceiverPressureMatchesTheEjectorCurveAndTheBalancesClose)
{
    TvbkCompressorPackModel pack;
    MakePack(pack);
    TProbeEjector cycle(&pack);
    const TEjArgs a;
    const TWarnings w = RunEjector(cycle, a);
    EXPECT_TRUE(w.Empty());
    TvbkPackResults r;
    cycle.StoreResults(r);

    const double pe = co2.PDewT(a.Te + K);
    const double pint = r.P[12];
    EXPECT_DOUBLE_EQ(r.P[9], pe);
    EXPECT_DOUBLE_EQ(r.PEvap, pe);
    EXPECT_DOUBLE_EQ(r.PLift, pint - pe);
    EXPECT_GT(r.PLift, a.EjectorPmin);
    EXPECT_EQ(cycle.FPLiqEjecIter, pint);
    EXPECT_NEAR(r.TInterm, co2.TDewP(pint, -1), 1e-9);
    EXPECT_DOUBLE_EQ(r.P[1], pint);

    // The ejector's curve gives the efficiency the balances imply.
    EXPECT_NEAR(r.EtaE2021, ImpliedEfficiency(co2, r), 1e-6);
    EXPECT_DOUBLE_EQ(r.EtaE2021, pack.Ejector().CalculateEjector(VolumeRatio(co2, r)));
    // The motive inlet is the liquid-branch state of its enthalpy (here
    // above the critical temperature).
    double T5 = 0.0;
    double v5 = 0.0;
    co2.Refrigerant->TVHP(r.H[5], r.P[5], T5, v5, 0, -1, -1);
    EXPECT_EQ(r.T[5], T5);
    EXPECT_GT(T5, co2.TCK());
    EXPECT_GT(r.EtaE2021, 0.05);
    EXPECT_LT(r.EtaE2021, 1.0);

    // Suction mixture, heat exchanger and LT stage (step 7c), receiver and
    // ejector (7d).
    const double E = a.EtaT;
    const double L = a.ltLoadPercent;
    const double hD = a.HdiscLT_a * pint + a.HdiscLT_b;
    const double Hg = co2.HTP(r.T[4], pint, 1, -1);
    const double h = r.H[12];
    const double Ly = r.mDotEvapLT / r.mDotComp;
    ExpectBalance(Ly * (hD - r.H[11]), L * (r.H[1] - r.H[4]), h, "LT stage");
    ExpectBalance(r.H[14], (1 - Ly) * r.H[12] + Ly * hD, h, "suction mixture");
    ExpectBalance(r.H[1], (1 - E) * r.H[14] + E * Hg, h, "heat exchanger");
    ExpectBalance(r.H[5], r.H[4] + r.H[14] - r.H[1], h, "heat exchanger energy");
    ExpectBalance(r.H[5] + r.r * r.H[9], (1 - Ly) * r.H[12] + (r.r + Ly) * r.H[11], h, "receiver energy");
    ExpectBalance((1 + r.r) * r.H[10], r.H[5] + r.r * r.H[9], h, "ejector energy");
    EXPECT_EQ(r.H[13], r.H[12]);

    // The separator's flows follow the entrainment.
    const double m = r.mDotComp;
    EXPECT_NEAR_REL(r.mDot[10], (1 + r.r) * m, 1e-12);
    EXPECT_NEAR_REL(r.mDot[6], r.r * m, 1e-12);
    EXPECT_EQ(r.mDotEvap, r.mDot[11]);
    EXPECT_NEAR_REL(r.mDot[10], r.mDot[11] + r.mDot[12], 1e-12);
    EXPECT_NEAR_REL(r.x_int * r.mDot[10], r.mDot[12], 1e-9);
    EXPECT_NEAR_REL(r.mDot[12], (1 - Ly) * m, 1e-12);
    EXPECT_NEAR_REL(r.mDot[13], r.mDot[12], 1e-12);

    // The gas cooler rejects the compressors' work and the evaporators' heat;
    // the heat exchanger only moves heat inside the cycle.
    EXPECT_GT(r.QLiqSubc, 0.0);
    EXPECT_NEAR_REL(r.QLiqSubc, m * (r.H[4] - r.H[5]), 1e-9);
    EXPECT_NEAR_REL(cycle.FQcCheck, m * (r.H[2] - r.H[4]), 1e-12);
    EXPECT_NEAR_REL(r.Qc + r.QHeatRecovery, cycle.FQcCheck, 1e-9);
    EXPECT_NEAR_REL(r.Qc, r.WComp - r.QComp + r.QeStar, 1e-12);
    EXPECT_NEAR_REL(r.Qe, r.mDot[6] * (r.H[8] - r.H[7]) + r.mDotEvapLT * (hD - r.H[11]), 1e-12);
    EXPECT_NEAR_REL(r.COP, r.Qe / r.WComp, 1e-12);
    EXPECT_GT(r.Qe, 0.0);
    // The hour books the MT flow without the LT share.
    EXPECT_NEAR_REL(cycle.mDotEvapMT(), r.mDot[6], 1e-12);

    // The compressors suck from the receiver: their data count at its
    // saturation temperature, not at Te.
    auto same = GeneratedR744(20000.0);
    same->CompEfficiency(r.TInterm - K, a.Pgc, 100.0, a.Volt);
    EXPECT_NEAR_REL(r.VSuc, 2.0 * same->VDisp() * same->EtaVol(), 1e-12);
    EXPECT_NEAR_REL(r.mDotComp, r.VSuc / co2.VTP(r.T[1], r.P[1], 1, -1), 1e-6);
    same->CompEfficiency(a.Te, a.Pgc, 100.0, a.Volt);
    EXPECT_GT(std::fabs(r.VSuc / (2.0 * same->VDisp() * same->EtaVol()) - 1.0), 1e-3);
}

TEST_F(CycleCalcTranscriticalEjectorTest, TheSearchStartsAtTheLastReceiverPressure)
{
    TvbkCompressorPackModel pack;
    MakePack(pack);
    const TEjArgs a;
    TvbkPackResults fresh;
    {
        TProbeEjector c(&pack);
        ASSERT_EQ(c.FPLiqEjecIter, 0.0);
        RunEjector(c, a);
        c.StoreResults(fresh);
    }
    // The first call starts at the dew pressure of Te + 5 K, as does a
    // remembered pressure below 1 bar.
    for (double start : {co2.PDewT(a.Te + 5 + K), 99999.0}) {
        TProbeEjector c(&pack);
        c.FPLiqEjecIter = start;
        RunEjector(c, a);
        TvbkPackResults r;
        c.StoreResults(r);
        EXPECT_EQ(r.P[12], fresh.P[12]) << start;
        EXPECT_EQ(r.H[1], fresh.H[1]) << start;
    }
    // A later call starts where the last one ended.
    TProbeEjector hourly(&pack);
    TEjArgs warmer = a;
    warmer.Tgo = 30.0;
    RunEjector(hourly, warmer);
    const double last = hourly.FPLiqEjecIter;
    RunEjector(hourly, a);
    TProbeEjector started(&pack);
    started.FPLiqEjecIter = last;
    RunEjector(started, a);
    TvbkPackResults r1;
    TvbkPackResults r2;
    hourly.StoreResults(r1);
    started.StoreResults(r2);
    EXPECT_EQ(r1.P[12], r2.P[12]);
    EXPECT_NE(r1.P[12], fresh.P[12]);  // another start, the same root within the tolerance
    EXPECT_NEAR(r1.P[12], fresh.P[12], 100.0);

    // A search that does not converge (gas at 25 degC lifted by gas leaving
    // the gas cooler at 45 degC) keeps its last iterate, which starts the
    // next one.
    TEjArgs hot = a;
    hot.Te = 25.0;
    hot.Tgo = 45.0;
    TProbeEjector failed(&pack);
    EXPECT_TRUE(RunEjector(failed, hot).Contains(wEjectorNotSolved));
    TvbkPackResults rf;
    failed.StoreResults(rf);
    EXPECT_TRUE(Finite(rf, 14));
    EXPECT_GT(rf.PLift, hot.EjectorPmin);
    EXPECT_EQ(failed.FPLiqEjecIter, rf.P[12]);
    EXPECT_NEAR_REL(rf.Qc + rf.QHeatRecovery, failed.FQcCheck, 1e-9);
    const double kept = failed.FPLiqEjecIter;
    RunEjector(failed, a);
    TProbeEjector fromKept(&pack);
    fromKept.FPLiqEjecIter = kept;
    RunEjector(fromKept, a);
    failed.StoreResults(r1);
    fromKept.StoreResults(r2);
    EXPECT_EQ(r1.P[12], r2.P[12]);
    EXPECT_EQ(r1.H[1], r2.H[1]);
}

TEST_F(CycleCalcTranscriticalEjectorTest, BelowTheMinimumLiftTheEjectorIsBypassed)
{
    TvbkCompressorPackModel pack;
    MakePack(pack);
    TEjArgs a;
    a.EjectorPmin = 0.0;
    double lift = 0.0;
    {
        ZavCycleCalcTranscriticalEjector c(&pack);
        RunEjector(c, a);
        TvbkPackResults r;
        c.StoreResults(r);
        lift = r.PLift;
    }
    ASSERT_GT(lift, 1e5);

    // A lift of exactly the minimum works; the next double above it does not.
    struct TCase {
        double Pmin;
        bool Working;
    };
    for (const TCase& c : {TCase{lift, true}, TCase{std::nextafter(lift, 1e300), false}, TCase{20e5, false}}) {
        SCOPED_TRACE(c.Pmin);
        TProbeEjector cycle(&pack);
        a.EjectorPmin = c.Pmin;
        const TWarnings w = RunEjector(cycle, a);
        EXPECT_TRUE(w.Empty());
        TvbkPackResults r;
        cycle.StoreResults(r);
        const double pe = r.P[9];
        const double m = r.mDotComp;
        if (c.Working) {
            EXPECT_EQ(r.PLift, lift);
            EXPECT_GT(r.r, 0.0);
            continue;
        }
        EXPECT_EQ(r.r, 0.0);
        EXPECT_EQ(r.EtaE, 0.0);
        EXPECT_EQ(r.EtaE2021, 0.0);
        EXPECT_EQ(r.PLift, 0.0);
        EXPECT_DOUBLE_EQ(r.P[12], pe + c.Pmin);
        EXPECT_EQ(r.P[1], pe);
        EXPECT_EQ(r.P[14], pe);
        EXPECT_NEAR(r.TInterm, co2.TDewP(pe + c.Pmin, -1), 1e-9);
        // All motive gas throttled into the receiver; MT gas, flash gas and
        // LT discharge mixed at pe.
        EXPECT_EQ(r.H[10], r.H[5]);
        const double x = r.x_int;
        const double Ly = r.mDotEvapLT / m;
        const double hD = a.HdiscLT_a * pe + a.HdiscLT_b;
        const double Hg = co2.HTP(r.T[4], pe, 1, -1);
        const double h = r.H[12];
        ExpectBalance(x, (r.H[5] - r.H[11]) / (r.H[12] - r.H[11]), 1.0, "throttled quality");
        ExpectBalance(r.H[14], (1 - x - Ly) * r.H[9] + x * r.H[12] + Ly * hD, h, "suction mixture");
        ExpectBalance(r.H[1], (1 - a.EtaT) * r.H[14] + a.EtaT * Hg, h, "heat exchanger");
        ExpectBalance(r.H[5], r.H[4] - (r.H[1] - r.H[14]), h, "heat exchanger energy");
        ExpectBalance(Ly * (hD - r.H[11]), a.ltLoadPercent * (r.H[1] - r.H[4]), h, "LT stage");
        ExpectBalance(r.H[13] * (1 - Ly), (1 - x - Ly) * r.H[9] + x * r.H[12], h, "gas to the suction");
        EXPECT_NEAR_REL(r.mDot[12], x * m, 1e-12);
        EXPECT_NEAR_REL(r.mDot[6], (1 - x - Ly) * m, 1e-12);
        EXPECT_NEAR_REL(r.mDot[10], r.mDot[11] + r.mDot[12], 1e-12);
        EXPECT_EQ(r.mDot[10], m);
        EXPECT_NEAR_REL(r.Qc + r.QHeatRecovery, cycle.FQcCheck, 1e-3);
        EXPECT_NEAR_REL(r.Qc + r.QHeatRecovery, cycle.FQcCheck, 1e-9);
        // The compressors suck at pe.
        auto same = GeneratedR744(20000.0);
        same->CompEfficiency(a.Te, a.Pgc, 100.0, a.Volt);
        EXPECT_NEAR_REL(r.VSuc, 2.0 * same->VDisp() * same->EtaVol(), 1e-12);
    }
}

TEST_F(CycleCalcTranscriticalEjectorTest, EdgesOfTheInputs)
{
    TvbkCompressorPackModel pack;
    MakePack(pack);
    TProbeEjector cycle(&pack);
    TvbkPackResults r;

    // No LT stage: the compressors take saturated receiver vapour.
    TEjArgs a;
    a.ltLoadPercent = 0.0;
    EXPECT_TRUE(RunEjector(cycle, a).Empty());
    cycle.StoreResults(r);
    EXPECT_EQ(r.mDotEvapLT, 0.0);
    EXPECT_EQ(r.mDot[11], r.mDot[6]);
    EXPECT_DOUBLE_EQ(r.H[14], co2.HDewP(r.P[12], -1, -1));
    EXPECT_EQ(r.H[13], r.H[12]);
    EXPECT_NEAR_REL(r.Qe, r.mDot[6] * (r.H[8] - r.H[7]), 1e-12);

    // No heat exchanger.
    a = TEjArgs{};
    a.EtaT = 0.0;
    RunEjector(cycle, a);
    cycle.StoreResults(r);
    EXPECT_DOUBLE_EQ(r.H[1], r.H[14]);
    EXPECT_DOUBLE_EQ(r.H[5], r.H[4]);
    EXPECT_NEAR(r.QLiqSubc, 0.0, 1e-9 * r.Qc);

    // Without non-useful superheat point 9 is point 8; with it 9 lies above.
    a = TEjArgs{};
    RunEjector(cycle, a);
    cycle.StoreResults(r);
    EXPECT_EQ(r.H[9], r.H[8]);
    a.DTshNonUse = 3.0;
    RunEjector(cycle, a);
    cycle.StoreResults(r);
    EXPECT_DOUBLE_EQ(r.T[9], r.T[8] + 3.0);
    EXPECT_GT(r.H[9], r.H[8]);
    EXPECT_GT(r.QeStar, r.Qe);

    // Heat recovery: off, an end above the discharge temperature, an end
    // below it (liquid-like gas at 40 degC).
    struct TCase {
        double TEndHR;
        bool Recovered;
    };
    for (const TCase& c : {TCase{-273.15, false}, TCase{200.0, false}, TCase{40.0, true}}) {
        SCOPED_TRACE(c.TEndHR);
        a = TEjArgs{};
        a.TEndHR = c.TEndHR;
        RunEjector(cycle, a);
        cycle.StoreResults(r);
        EXPECT_NEAR_REL(r.Qc + r.QHeatRecovery, cycle.FQcCheck, 1e-9);
        if (!c.Recovered) {
            EXPECT_EQ(r.H[3], r.H[2]);
            EXPECT_EQ(r.T[3], r.T[2]);
            EXPECT_EQ(r.QHeatRecovery, 0.0);
        } else {
            EXPECT_DOUBLE_EQ(r.H[3], co2.HTP(40 + K, 9e6, 0, -1));
            EXPECT_DOUBLE_EQ(r.T[3], 40 + K);
            EXPECT_NEAR_REL(r.QHeatRecovery, r.mDotComp * (r.H[2] - r.H[3]), 1e-12);
            EXPECT_GT(r.Qc, 0.0);
        }
    }

    // Nothing runs, or the gas-cooler pressure lies above the fluid's
    // maximum: cleared after a computed point, no warning.
    for (const double pgc : {90.0, co2.PMax() / 1e5 + 10.0}) {
        SCOPED_TRACE(pgc);
        a = TEjArgs{};
        RunEjector(cycle, a);
        a.Pgc = pgc;
        if (pgc == 90.0)
            a.Cap = {0.001, 0.0};
        EXPECT_TRUE(RunEjector(cycle, a).Empty());
        cycle.StoreResults(r);
        EXPECT_EQ(r.Qe, 0.0);
        EXPECT_EQ(r.WComp, 0.0);
        EXPECT_EQ(r.H[1], StatePointUnset);
        EXPECT_EQ(r.mDot[10], 0.0);
    }
}

TEST_F(CycleCalcTranscriticalEjectorTest, AnEjectorWithoutCurveIsNotSolvedAndStaysFinite)
{
    // The ejector was never sized: it has no refrigerant and no fit.
    TvbkCompressorPackModel bare;
    AddMain(bare, GeneratedR744(20000.0));
    AddMain(bare, GeneratedR744(20000.0));
    AddParallel(bare, GeneratedR744(10000.0));
    ASSERT_FALSE(bare.Ejector().Ejector().Initialized());
    TEjArgs a;
    for (bool parallel : {false, true}) {
        SCOPED_TRACE(parallel);
        TProbeEjector cycle(&bare);
        const TWarnings w = parallel ? RunParallel(cycle, a) : RunEjector(cycle, a);
        EXPECT_TRUE(w.Contains(wEjectorNotSolved));
        TvbkPackResults r;
        cycle.StoreResults(r);
        EXPECT_TRUE(Finite(r, parallel ? 17 : 14));
        EXPECT_EQ(r.r, 0.0);
        EXPECT_EQ(r.EtaE2021, 0.0);
        EXPECT_GT(r.Qe, 0.0);
        EXPECT_NEAR_REL(r.Qc + r.QHeatRecovery, cycle.FQcCheck, 1e-9);
    }
}

// ---- with parallel compressors ------------------------------------------------------------

TEST_F(CycleCalcTranscriticalEjectorTest, ParallelCompressorsTakeTheReceiverVapour)
{
    // Parallel compressors large enough that the first one (with a drive)
    // takes all the vapour.
    TvbkCompressorPackModel pack;
    MakeParallelPack(pack, 30000.0);
    TProbeEjector cycle(&pack);
    const TEjArgs a;
    const TWarnings w = RunParallel(cycle, a);
    EXPECT_TRUE(w.Empty());
    TvbkPackResults r;
    cycle.StoreResults(r);
    EXPECT_TRUE(cycle.ParallelCompressorRunning());
    ASSERT_EQ(r.CompCap_it.size(), 2u);
    EXPECT_GT(r.CompCap_it[0], 0.0);
    EXPECT_LE(r.CompCap_it[0], 100.0);
    EXPECT_EQ(r.CompCap_it[1], 0.0);
    EXPECT_NEAR(cycle.FmDotBP, 0.0, 1e-12 * r.mDotComp);
    EXPECT_NEAR(r.EtaE2021, ImpliedEfficiency(co2, r), 1e-6);
    EXPECT_GT(r.r, 0.0);
    EXPECT_DOUBLE_EQ(r.P[12], co2.PDewT(a.TInterm + K));
    EXPECT_DOUBLE_EQ(r.PLift, r.P[12] - r.P[9]);
    EXPECT_EQ(cycle.FPLiqEjecIter, r.P[12]);
    EXPECT_EQ(cycle.FREjecIter, cycle.FWork.Lr);
    // The parallel compressors take the vapour's volume flow.
    EXPECT_NEAR_REL(r.VSuc_it, co2.VDewT(a.TInterm + K, -1) * r.mDotComp_it, 1e-6);
    ExpectParallelBalances(cycle, r, a, co2);
}

TEST_F(CycleCalcTranscriticalEjectorTest, OverloadedParallelCompressorsLeaveTheRestToTheBypass)
{
    TvbkCompressorPackModel pack;
    MakeParallelPack(pack, 8000.0);
    TProbeEjector cycle(&pack);
    const TEjArgs a;
    const TWarnings w = RunParallel(cycle, a);
    EXPECT_FALSE(w.Contains(wEjectorNotSolved));
    TvbkPackResults r;
    cycle.StoreResults(r);
    EXPECT_EQ(r.CompCap_it, (std::vector<double>{100.0, 100.0}));
    EXPECT_GT(cycle.FmDotBP, 0.01 * r.mDotComp);
    EXPECT_TRUE(cycle.ParallelCompressorRunning());
    // Both conditions of the two-variable search: the ejector curve and the
    // parallel compressors' flow at full load.
    EXPECT_NEAR(r.EtaE2021, ImpliedEfficiency(co2, r), 1e-3);
    EXPECT_NEAR_REL(r.mDotComp_it, r.VSuc_it / co2.VDewT(a.TInterm + K, -1), 1e-3);
    ExpectParallelBalances(cycle, r, a, co2);
}

TEST_F(CycleCalcTranscriticalEjectorTest, LowTemperatureGasBeyondTheMainFlowEntersTheEjector)
{
    TvbkCompressorPackModel pack;
    MakeParallelPack(pack, 30000.0);
    for (double L : {1.0, 3.0}) {
        SCOPED_TRACE(L);
        TProbeEjector cycle(&pack);
        TEjArgs a;
        a.ltLoadPercent = L;
        const TWarnings w = RunParallel(cycle, a);
        EXPECT_TRUE(w.Contains(wEjectorLTflowIntoEjecSuc));
        TvbkPackResults r;
        cycle.StoreResults(r);
        EXPECT_GT(cycle.FWork.Ly, 1.0);
        EXPECT_LT(cycle.FWork.Lt, 0.0);
        ExpectParallelBalances(cycle, r, a, co2);
    }
}

TEST_F(CycleCalcTranscriticalEjectorTest, ParallelCompressorsBelowTheirMinimumStayOff)
{
    TvbkCompressorPackModel pack;
    MakeParallelPack(pack, 30000.0);
    pack.SetMinParallelCap(1e4);
    // Also with LT gas beyond the main flow and so no ejector suction flow
    // to carry it: the ejector suction stays at point 9.
    for (double L : {0.1, 1.0}) {
        SCOPED_TRACE(L);
        TProbeEjector cycle(&pack);
        TEjArgs a;
        a.ltLoadPercent = L;
        RunParallel(cycle, a);
        TvbkPackResults r;
        cycle.StoreResults(r);
        EXPECT_FALSE(cycle.ParallelCompressorRunning());
        EXPECT_EQ(r.r, 0.0);
        EXPECT_EQ(r.EtaE2021, 0.0);
        EXPECT_EQ(r.CompCap_it, (std::vector<double>{0.0, 0.0}));
        EXPECT_EQ(r.WComp_it, 0.0);
        EXPECT_EQ(r.mDotComp_it, 0.0);
        EXPECT_EQ(r.H[15], r.H[12]);
        EXPECT_EQ(r.H[17], r.H[9]);
        EXPECT_TRUE(Finite(r, 17));
        EXPECT_GT(cycle.FmDotBP, 0.0);
        EXPECT_NEAR_REL(r.Qc + r.QHeatRecovery, cycle.FQcCheck, 1e-9);
        EXPECT_NEAR_REL(r.mDotEvap, r.mDot[6] + r.mDotEvapLT, 1e-12);
    }
}

TEST_F(CycleCalcTranscriticalEjectorTest, AParallelPointLeavesNoValueOfTheLastOne)
{
    TvbkCompressorPackModel pack;
    MakeParallelPack(pack, 30000.0);
    TProbeEjector cycle(&pack);
    TEjArgs a;
    a.TEndHR = 40.0;
    RunParallel(cycle, a);
    a = TEjArgs{};
    a.ltLoadPercent = 0.3;
    RunParallel(cycle, a);
    TvbkPackResults r;
    cycle.StoreResults(r);
    TProbeEjector fresh(&pack);
    RunParallel(fresh, a);
    TvbkPackResults f;
    fresh.StoreResults(f);
    EXPECT_EQ(r.mDotEvap, f.mDotEvap);
    EXPECT_EQ(r.mDotEvapLT, f.mDotEvapLT);
    EXPECT_EQ(r.T[3], StatePointUnset);
    EXPECT_EQ(r.H[3], r.H[16]);
    for (int i = 1; i <= 17; ++i) {
        EXPECT_EQ(r.T[i], f.T[i]) << i;
        EXPECT_EQ(r.H[i], f.H[i]) << i;
    }
}



TEST_F(CycleCalcTranscriticalEjectorTest, ACompressorRefusedAtItsPointDeliversNothing)
{
    TvbkCompressorPackModel one;
    MakePack(one);
    one.DeleteCompressor(1);
    TvbkCompressorPackModel two;
    MakePack(two);
    RefuseEveryPoint(two.Compressor(1));
    const TEjArgs a;
    for (bool parallel : {false, true}) {
        SCOPED_TRACE(parallel);
        TProbeEjector c1(&one);
        TProbeEjector c2(&two);
        parallel ? RunParallel(c1, a) : RunEjector(c1, a);
        parallel ? RunParallel(c2, a) : RunEjector(c2, a);
        TvbkPackResults r1;
        TvbkPackResults r2;
        c1.StoreResults(r1);
        c2.StoreResults(r2);
        EXPECT_EQ(r2.CompCap[1], 0.0);
        EXPECT_TRUE(Finite(r2, parallel ? 17 : 14));
        EXPECT_NEAR_REL(r2.mDotComp, r1.mDotComp, 1e-9);
        EXPECT_NEAR_REL(r2.WComp, r1.WComp, 1e-9);
        EXPECT_NEAR_REL(r2.Qe, r1.Qe, 1e-9);
    }
    // None left: cleared.
    RefuseEveryPoint(two.Compressor(0));
    TProbeEjector c(&two);
    RunEjector(c, a);
    TvbkPackResults r;
    c.StoreResults(r);
    EXPECT_EQ(r.Qe, 0.0);
    EXPECT_EQ(r.H[1], StatePointUnset);
}
