#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <benchmark/benchmark.h>

// One evaluation of a compressor record at an operating point, as the
// operating-point solvers and the yearly simulation run it for every
// compressor at every iteration: the polynomials of the capacity steps and
// the rating states through the record's own refrigerant wrapper (R134a).
namespace {

void MakeBenchCompressor(TvbkCompressorPolynomial& P, int Steps)
{
    InitStandardDimValues();
    P.SetRNumber("R134a");
    P.SetV_disp_cat(0.008);
    P.DefineCapacitySteps(Steps, 50, 100);
    P.QeElement().DefineCoeff(Steps, {20000, 700, -150, 8, -2, 0.5, 0, 0, 0, 0});
    P.WElement().DefineCoeff(Steps, {2000, -10, 60, 0, 0, 0.1, 0, 0, 0, 0});
    P.IElement().DefineCoeff(Steps, {10, 0.05, 0.1, 0, 0, 0, 0, 0, 0, 0});
    P.QcElement().DefineCoeff(Steps, {20000, 700, -90, 8, -2, 0.6, 0, 0, 0, 0});
    P.SetQFacDefined(false);
    TTestCondition c;
    c.TestConditionType = tcCustom;
    c.TestApplication = taMBP;
    c.Te = -10;
    c.DTsh = 10;
    c.T1 = 20;
    c.Tc = 45;
    c.DTsc = 0;
    P.SetTestCondition(c);
}

void EvaluateAtPoint(benchmark::State& State, int Steps, double Cap, bool Drive)
{
    TvbkCompressorPolynomial p;
    MakeBenchCompressor(p, Steps);
    double DTsh = 10, Qe = 0, W = 0, fQ = 0, SpeedCur = 0, ICur = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0,
           EtaVolInj = 0, VDisp = 0, Pf = 0, mDotSuc = 0, mDotInj = 0;
    double te = -10;
    for (auto _ : State) {
        p.CompEfficiency(te, 40, DTsh, 3, Cap, 400, true, Drive, 30, 90, 5, ecDefault, false, 50, Qe, W, fQ,
                         SpeedCur, ICur, CosPhi, EtaIs, EtaVol, EtaVolInj, VDisp, Pf, mDotSuc, mDotInj);
        benchmark::DoNotOptimize(EtaIs);
        te = te == -10 ? -9.9 : -10;  // no two calls at the same point
    }
}

void BM_CompEfficiencyOneStep(benchmark::State& State)
{
    EvaluateAtPoint(State, 1, 100, false);
}
BENCHMARK(BM_CompEfficiencyOneStep);

void BM_CompEfficiencyTwoStepsBuiltInControl(benchmark::State& State)
{
    EvaluateAtPoint(State, 2, 75, false);
}
BENCHMARK(BM_CompEfficiencyTwoStepsBuiltInControl);

void BM_CompEfficiencyDrive(benchmark::State& State)
{
    EvaluateAtPoint(State, 1, 80, true);
}
BENCHMARK(BM_CompEfficiencyDrive);

}  // namespace
