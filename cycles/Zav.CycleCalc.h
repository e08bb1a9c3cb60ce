// The base of every refrigeration-cycle calculation of one pack: the
// working results of the last calculated operating point (flows, powers,
// heats, efficiencies, temperatures and the four state-point arrays), their
// clearing before a calculation and their copy into a TvbkPackResults
// record. A cycle object references its pack model and never owns it.
//
// Units as in TvbkPackResults: temperatures in K, pressures in Pa,
// enthalpies in J/kg, flows in kg/s and m3/s, heats and powers in W,
// capacities in % per compressor in pack order. Main thread only.
#pragma once

#include "Zav.CycleCalc.Results.h"

#include <vector>

class TvbkCompressorPackModel;

class ZavCycleCalc {
public:
    // FCap and FCap_it get the pack's main and parallel compressor counts;
    // everything else starts at 0 (the state points too, until the first
    // ClearResults).
    explicit ZavCycleCalc(TvbkCompressorPackModel* APackModel);
    virtual ~ZavCycleCalc();
    ZavCycleCalc(const ZavCycleCalc&) = delete;
    ZavCycleCalc& operator=(const ZavCycleCalc&) = delete;

    virtual double GetQe() const { return FQe; }
    virtual double GetQc() const { return FQc; }
    virtual double GetmDotEvapMT() const { return FmDotEvap - FmDotEvapLT; }
    // Zeroes the flows, powers, heats and efficiencies, unsets the state
    // points, zeroes the entries of FCap_it and clears the pack's condenser
    // and evaporator results. The input echoes (FTcCalc, FTAmbCalc,
    // FTdSatCalc, FTbLiqAccum, FPgcCalc, FTgoCalc, FTeCalc, FTsucCalc,
    // FEtaTCalc), Ff_Q, FmDotInj, FmDotBP, FmDotAC, the ejector iteration
    // values, FDpLiqMax, Ff_q_it and the entries of FCap stay.
    virtual void ClearResults();
    // Copies the point into a record; a class that calculates nothing
    // raises EAbstractError.
    virtual void StoreResults(TvbkPackResults& PackResults);

    double Qe() const { return GetQe(); }
    double Qc() const { return GetQc(); }
    double mDotDisc() const { return FmDotDisc; }
    double TDisc() const { return FTDisc; }
    double TgcPP() const { return FTgcPP; }
    double TcPseudo() const { return FTcPseudo; }
    double QSubCool() const { return FQSubCool; }
    double QDesup() const { return FQDesup; }
    double QeSup() const { return FQeSup; }
    double mDotInj() const { return FmDotInj; }
    double mDotEvapMT() const { return GetmDotEvapMT(); }
    double mDotEvapLT() const { return FmDotEvapLT; }
    double TsucCalcCurr() const { return FTsucCalc; }
    double PackCompCap_it() const { return FPackCompCap_it; }
    double TAmbCalc() const { return FTAmbCalc; }
    void SetTAmbCalc(double Value) { FTAmbCalc = Value; }
    TvbkCompressorPackModel* PackModel() const { return FPackModel; }

protected:
    // The working fields into the record: every field with a place in the
    // record, pRatio from the pressures (kept when pSuc is zero), the
    // exchangers' powers and figures, the per-compressor capacities, status
    // codes and speeds, the state points and the inner pinch.
    void StoreResultsDefault(TvbkPackResults& PackResults);
    // FCap and FCap_it to the pack's present compressor counts (new entries
    // 0); every calculation starts with it, so compressors added or deleted
    // after the object was made are computed.
    void SizeCapacityArrays();
    // FCOP and FCOPStar from FQe, FQeStar and FWComp; 0 without power.
    void Performance();
    // Whether at least one parallel compressor would run without going below
    // its minimum on the flash-gas volume flow FVSuc_it the parallel stage
    // took: the pack's MinParallelCap (% of a compressor's smallest flow)
    // must lie below that flow. The smallest flow of a continuous or
    // speed-controlled compressor is evaluated at its MinCapacity (and its
    // last evaluation restored), of an on/off one scaled from the
    // efficiency of its last evaluation (an off one is evaluated at its
    // minimum, and restored). False without parallel compressors.
    bool ParallelCompressorsCanRun();

    TvbkCompressorPackModel* FPackModel = nullptr;
    double FEtaIs = 0.0;
    double FEtaVol = 0.0;
    double FVDisp = 0.0;
    double FVSuc = 0.0;
    double Ff_Q = 0.0;
    double FmDotDisc = 0.0;
    double FmDotInj = 0.0;
    double FmDotEvap = 0.0;
    double FmDotEvapLT = 0.0;
    double FmDotBP = 0.0;
    double FmDotPC = 0.0;
    double FmDotAC = 0.0;
    double FmDotCond = 0.0;
    double FPSuc = 0.0;
    double FPDisc = 0.0;
    double FPLiq = 0.0;
    double FPLiqEjecIter = 0.0;
    double FREjecIter = 0.0;
    double FWComp = 0.0;
    double FQe = 0.0;
    double FQc = 0.0;
    double FQcCheck = 0.0;
    double FQLiqSubc = 0.0;
    double FQLiqAccum = 0.0;
    double FQeStar = 0.0;
    double FQComp = 0.0;
    double FQDesup = 0.0;
    double FQSubCool = 0.0;
    double FQeSup = 0.0;
    double FQHeatRecovery = 0.0;
    double FTDisc = 0.0;
    double FCOP = 0.0;
    double FCOSP = 0.0;
    double FCOPStar = 0.0;
    double FTcCalc = 0.0;
    double FTAmbCalc = 0.0;
    double FTdSatCalc = 0.0;
    double FTbLiqAccum = 0.0;
    double FPgcCalc = 0.0;
    double FTgoCalc = 0.0;
    double FTeCalc = 0.0;
    double FTsucCalc = 0.0;
    double FTEndHrK = 0.0;
    double FEtaTCalc = 0.0;
    double FLiqBypassCalc = 0.0;
    std::vector<double> FCap;
    double FICur = 0.0;
    double FDpLiqMax = 0.0;
    double FTliq = 0.0;
    double FTInterm = 0.0;
    double FPackCompCap = 0.0;
    double FPackCompCap_it = 0.0;
    TStatePoints FH;
    TStatePoints FT;
    TStatePoints FP;
    TStatePoints FmDot;
    double FHgcIn = 0.0;
    double FHcPseudo = 0.0;
    double FHgcOut = 0.0;
    double FTgcIn = 0.0;
    double FTcPseudo = 0.0;
    double FTgcOut = 0.0;
    double FTgcPP = 0.0;
    double FHgcPP = 0.0;
    double FEtaIs_it = 0.0;
    double FEtaVol_it = 0.0;
    double FVDisp_it = 0.0;
    double FVSuc_it = 0.0;
    double Ff_q_it = 0.0;
    double FWComp_it = 0.0;
    double FQComp_it = 0.0;
    double FQe_it = 0.0;
    double FCOP_it = 0.0;
    std::vector<double> FCap_it;
    double Fx_10 = 0.0;
    double Fr = 0.0;
    double FPLift = 0.0;
    double FPEvap = 0.0;
    double FEtaE = 0.0;
    double FEtaE2021 = 0.0;
};
