// Packs and standard-cycle calls shared by the cycle, delegate and ladder
// tests: generated compressors (simple-model records sized for a duty), the
// compressors of the default master database the build makes, and the
// standard cycle's long argument list with the values of a plain
// medium-temperature point as defaults.
#pragma once

#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.CycleCalc.Standard.h"
#include "Zav.Pack.Model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cycletest {

// A generated R404A scroll sized for Qe (W) at -10/40 degC; with Speed on a
// drive of 30 to 70 Hz.
inline std::unique_ptr<TvbkCompressorModel> Generated(double Qe = 10000.0, bool Speed = false,
                                                      const std::string& Refrig = "R404A")
{
    auto m = std::make_unique<TvbkCompressorModel>();
    m->AutoCompressorModel("G" + std::to_string(static_cast<int>(Qe)), ctScroll, Speed, Refrig, false, 263.15,
                           313.15, 0.0, Qe, false);
    return m;
}

// A generated transcritical R744 compressor sized at -10 degC and 90 bar.
inline std::unique_ptr<TvbkCompressorModel> GeneratedR744(double Qe = 10000.0)
{
    auto m = std::make_unique<TvbkCompressorModel>();
    m->AutoCompressorModel("T" + std::to_string(static_cast<int>(Qe)), ctReciprocating, false, "R744", true,
                           263.15, 0.0, 9e6, Qe, false);
    return m;
}

// Makes every evaluation of a generated compressor refuse its point (an
// isentropic efficiency of 0 without its correlation).
inline void RefuseEveryPoint(TvbkCompressorModel& Comp)
{
    Comp.CompressorPoly().SetEtaIsSimpleCorr(false);
    Comp.CompressorPoly().SetEtaIsSimple(0.0);
}

// A copy of a database record as an installed compressor.
inline std::unique_ptr<TvbkCompressorModel> Installed(const TvbkCompressorPolynomial& Poly)
{
    auto m = std::make_unique<TvbkCompressorModel>();
    m->SetCompressorPoly(Poly);
    return m;
}

inline void AddMain(TvbkCompressorPackModel& Pack, std::unique_ptr<TvbkCompressorModel> Comp)
{
    Pack.AddCompressor(std::move(Comp));
}

inline void AddParallel(TvbkCompressorPackModel& Pack, std::unique_ptr<TvbkCompressorModel> Comp)
{
    Pack.AddParallelCompressor(std::move(Comp));
}

// The arguments of the standard cycle (degC, K, %, W).
struct TCycleArgs {
    double Te = -10.0;
    double DTsh = 10.0;
    double DTshNonUse = 0.0;
    double DTshSuction = -1.0;
    double TsucCalc = -10.0;
    double TdSat = 40.0;
    double Tc = 40.0;
    double TbLiqAccum = 40.0;
    double DTsc = 2.0;
    double DpSuc = 0.0;
    double DpDisc = 0.0;
    double DpLiq = 0.0;
    double EtaT = 0.0;
    double EtaSucAccum = 0.0;
    double DTshIhx = 0.0;
    double Volt = 400.0;
    double DTrefDesup = 0.0;
    double TAmb = 25.0;  // the condenser ambient: every temperature TAmb
    double QScCommonLiquidLine = 0.0;
    double hDiscLT = 0.0;
    double ltLoadPercent = 0.0;
    std::vector<double> Cap{100.0};
    bool CalcQDesup = false;
    bool CalcQSubCool = false;
    bool CalcQeSup = false;
    bool ConvSpeedCap = false;
    bool DpSucV = false;
    bool DpDiscV = false;
    bool DpLiqV = false;
    double TEndHR = -273.15;
    bool CalcCondenser = false;
    double QcAdd = 0.0;
};

inline TvbkAmb Ambient(double T)
{
    TvbkAmb amb;
    amb.SetConstTemp(T);
    return amb;
}

inline TWarnings RunCycle(ZavCycleCalcStandard& Cycle, const TCycleArgs& A)
{
    return Cycle.CalcCycle(A.Te, A.DTsh, A.DTshNonUse, A.DTshSuction, A.TsucCalc, A.TdSat, A.Tc, A.TbLiqAccum,
                           A.DTsc, A.DpSuc, A.DpDisc, A.DpLiq, A.EtaT, A.EtaSucAccum, A.DTshIhx, A.Volt,
                           A.DTrefDesup, Ambient(A.TAmb), A.QScCommonLiquidLine, A.hDiscLT, A.ltLoadPercent,
                           A.Cap, A.CalcQDesup, A.CalcQSubCool, A.CalcQeSup, A.ConvSpeedCap, A.DpSucV,
                           A.DpDiscV, A.DpLiqV, A.TEndHR, A.CalcCondenser, A.QcAdd);
}

inline TWarnings RunCycle(ZavCycleCalcDelegate& Delegate, const TCycleArgs& A)
{
    return Delegate.CalcStandardCycle(A.Te, A.DTsh, A.DTshNonUse, A.DTshSuction, A.TsucCalc, A.TdSat, A.Tc,
                                      A.TbLiqAccum, A.DTsc, A.DpSuc, A.DpDisc, A.DpLiq, A.EtaT, A.EtaSucAccum,
                                      A.DTshIhx, A.Volt, A.DTrefDesup, A.QScCommonLiquidLine, A.hDiscLT,
                                      A.ltLoadPercent, Ambient(A.TAmb), A.Cap, A.CalcQDesup, A.CalcQSubCool,
                                      A.CalcQeSup, A.ConvSpeedCap, A.DpSucV, A.DpDiscV, A.DpLiqV, A.TEndHR,
                                      A.CalcCondenser, A.QcAdd);
}

// Runs the cycle and stores its point.
inline TWarnings RunStore(ZavCycleCalcStandard& Cycle, const TCycleArgs& A, TvbkPackResults& R)
{
    const TWarnings w = RunCycle(Cycle, A);
    Cycle.StoreResults(R);
    return w;
}

}  // namespace cycletest
