// The one front through which the operating-point solvers reach the cycle
// calculations of one pack. It owns one object of each cycle class for its
// pack model and remembers which of them ran last (the active cycle): the
// result queries and StoreResults go to that one. Reading Standard,
// TranscriticalGbp or TranscriticalEjector makes that cycle the active one;
// the two-stage placeholder never becomes active. Every result query gives
// 0 while no cycle is active.
//
// Arguments as in ZavCycleCalcStandard::CalcCycle (degC, K, %, W).
#pragma once

#include "Zav.Compressor.Types.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.HeatExchanger.Types.h"

#include <memory>
#include <vector>

class TvbkCompressorPackModel;
class ZavCycleCalc;
class ZavCycleCalcStandard;
class ZavCycleCalcTranscriticalGbp;
class ZavCycleCalcTranscriticalEjector;
class ZavCycleCalcTwoStageTransEvi;

class ZavCycleCalcDelegate {
public:
    // Creates the standard, the gas-bypass, the two-stage and the ejector
    // cycle on the pack, which stays referenced. No cycle is active.
    explicit ZavCycleCalcDelegate(TvbkCompressorPackModel* APackModel);
    ~ZavCycleCalcDelegate();
    ZavCycleCalcDelegate(const ZavCycleCalcDelegate&) = delete;
    ZavCycleCalcDelegate& operator=(const ZavCycleCalcDelegate&) = delete;

    ZavCycleCalcStandard& Standard();
    ZavCycleCalcTranscriticalGbp& TranscriticalGbp();
    ZavCycleCalcTranscriticalEjector& TranscriticalEjector();
    // The active cycle, or none.
    ZavCycleCalc* ActiveCycleCalc() const { return FActiveCycleCalc; }
    ZavCycleCalcTwoStageTransEvi& TwoStageTransEviCycle() const { return *FTwoStageTransEviCycle; }

    double Qe() const;
    double Qc() const;
    double mDotEvapMT() const;
    double mDotDisc() const;
    double mDotInj() const;
    double TsucCalcCurr() const;
    double PackCompCap_it() const;
    double TDisc() const;
    double TgcPP() const;
    double QDesup() const;
    double QeSup() const;
    double QSubCool() const;

    // The active cycle's; nothing when none is active.
    void ClearResults();
    void StoreResults(TvbkPackResults& PackResults);

    // The standard cycle's CalcCycle, which becomes the active one; Dummy is
    // its DTrefDesup.
    TWarnings CalcStandardCycle(double Te, double DTsh, double DTshNonUse, double DTshSuction, double TsucCalc,
                                double TdSat, double Tc, double TbLiqAccum, double DTsc, double DpSuc,
                                double DpDisc, double DpLiq, double EtaT, double EtaSucAccum, double DTshIhx,
                                double Volt, double Dummy, double QScCommonLiquidLine, double hDiscLT,
                                double ltLoadPercent, TvbkAmb CondAmb, std::vector<double> Cap, bool CalcQDesup,
                                bool CalcQSubCool, bool CalcQeSup, bool ConvSpeedCap, bool DpSucV, bool DpDiscV,
                                bool DpLiqV, double TEndHR, bool CalcCondenser, double QcAdd);
    // The cooling capacity (W) of one capacity combination at the pack's
    // design condition (or its first compressor's rating condition), with
    // the envelope check off for the calculation and restored afterwards;
    // the standard cycle is then the active one. 0 for a pack without main
    // compressors.
    TWarnings CapacityAtDesign(const std::vector<double>& Cap, double& AQe);

private:
    TvbkCompressorPackModel* FPackModel;
    std::unique_ptr<ZavCycleCalcStandard> FStandardCycle;
    std::unique_ptr<ZavCycleCalcTranscriticalGbp> FTranscriticalGbp;
    std::unique_ptr<ZavCycleCalcTranscriticalEjector> FTranscriticalEjector;
    std::unique_ptr<ZavCycleCalcTwoStageTransEvi> FTwoStageTransEviCycle;
    ZavCycleCalc* FActiveCycleCalc = nullptr;
};
