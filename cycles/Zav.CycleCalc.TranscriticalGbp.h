// The transcritical CO2 booster cycle whose high-pressure gas expands into a
// receiver at an intermediate pressure; the flash gas leaves through the
// bypass valve to the MT suction or, with parallel compressors, into those,
// which may instead serve an air-conditioning evaporator. The LT stage
// enters as its discharge enthalpy and its share of the evaporator liquid;
// a suction-line heat exchanger (IHX) warms the MT suction gas with the gas
// leaving the gas cooler. The cycle delegate holds one object of it from
// the start; the solvers choose it by reading the delegate's
// TranscriticalGbp.
//
// Arguments: temperatures in degC, differences in K, the gas-cooler
// pressure in bar, heats in W, enthalpies in J/kg, shares as fractions, Cap
// in % per main compressor in pack order. Results in the fields of
// ZavCycleCalc (K, Pa, J/kg, kg/s, W), state points 1 to 26:
//   1 MT suction after the IHX, 2 and 3 MT discharge, 4 gas-cooler outlet,
//   5 high-pressure gas after the IHX, 6 MT liquid after the suction
//   accumulator, 7 MT evaporator inlet, 8 its outlet, 9 after the
//   non-useful superheat, 10 receiver inlet, 11 receiver liquid, 12
//   receiver vapour, 13 flash gas after the bypass valve, 14 MT suction
//   mixture before the IHX, 15 parallel (or AC) discharge, 16 gas-cooler
//   inlet, 17 end of heat recovery, 18 liquid after the common liquid line,
//   19 LT liquid inlet, 20 LT discharge, 21 LT discharge mixed with the MT
//   evaporator outlet, 22 injected liquid, 23 mixture after the injection,
//   24 parallel (or AC) suction, 25 AC evaporator inlet, 26 its outlet.
//
// A calculation never raises for physical reasons: a gas-cooler pressure
// above the fluid's maximum or below the evaporating pressure, no running
// compressor, a refrigerant property that cannot be computed or a suction
// balance that cannot be solved clear the results and return the warnings
// found so far (the last with wTcNotFound). Each call overwrites what it
// computes and leaves the other state points as they were; the compressor
// models keep their last evaluation. Main thread only.
#pragma once

#include "Zav.Compressor.Types.h"
#include "Zav.CycleCalc.FixedStates.h"
#include "Zav.CycleCalc.h"
#include "Zav.Pack.Types.h"

#include <exception>
#include <vector>

class TvbkCompressorModel;

// Leaves the bypass search as soon as the parallel compressors take all the
// flash gas they may; caught inside the search. Its message is a constant,
// so raising it allocates no text.
class EBypassZero : public std::exception {
public:
    const char* what() const noexcept override { return "Found result"; }
};

class ZavCycleCalcTranscriticalGbp : public ZavCycleCalc {
public:
    using ZavCycleCalc::ZavCycleCalc;

    void StoreResults(TvbkPackResults& PackResults) override { StoreResultsDefault(PackResults); }

    // One operating point. TsucCalc has no effect. IntermLoad is lowered to
    // None when the parallel compressors have nothing to do. Raises only
    // wOutOfEnvelope and wParallelOutOfenvelope, and wTcNotFound when the
    // first suction balance cannot be solved.
    TWarnings CalcCycle(double Te, double DTsh, double DTshNonUse, double QeAC, double TeAC, double DTshIT,
                        double DTshNonUseIT, double TsucCalc, double Pgc, double Tgo, double TInterm, double EtaT,
                        double Volt, double QScCommonLiquidLine, double QeSucAccum, double hDiscLT,
                        double ltLoadPercent, const std::vector<double>& Cap, double TEndHR,
                        TIntermediateLoad IntermLoad, bool ConvSpeedCap, bool HasIntercooler, double dTSink);

    // The heat-pump cycle in closed form: flash gas bypassed, no parallel
    // stage (IntermLoad other than None clears the results), the LT
    // discharge enthalpy HdiscLT_a * pe + HdiscLT_b (pe in Pa). QeAC, TeAC,
    // DTshIT, DTshNonUseIT, TsucCalc, QScCommonLiquidLine, QeSucAccum,
    // hDiscLT, TEndHR, ConvSpeedCap and HasIntercooler have no effect. A
    // compressor refused at the point is off and raises wOutOfEnvelope.
    TWarnings CalcCycleExplicit(double Te, double DTsh, double DTshNonUse, double QeAC, double TeAC,
                                double DTshIT, double DTshNonUseIT, double TsucCalc, double Pgc, double Tgo,
                                double TInterm, double EtaT, double Volt, double QScCommonLiquidLine,
                                double QeSucAccum, double hDiscLT, double ltLoadPercent,
                                const std::vector<double>& Cap, double TEndHR, TIntermediateLoad IntermLoad,
                                bool ConvSpeedCap, bool HasIntercooler, double HdiscLT_a, double HdiscLT_b,
                                double dTSink);

    // After a CalcCycle with IntermLoad Parallel: whether at least one
    // parallel compressor can run above its minimum on the flash gas the
    // parallel stage took; kept in ParallelCompressorRunning.
    bool RunParallelCompression();
    bool ParallelCompressorRunning() const { return FParallelCompressorRunning; }

protected:
    // The enthalpy of the gas after the IHX (h5) that closes the IHX
    // balance for the flash gas it produces, the bypassed share
    // phiBypassMin of that flash gas mixing into the MT suction. With a
    // suction target (hSucMin or hSucMax above 1000 J/kg) it also moves
    // EtaT (suction too cold) or the injected liquid share Liq (too warm)
    // so that h14 reaches it. False, with nothing written, when the search
    // fails.
    bool CalcSuctionEnthalpy(double hSucMin, double hSucMax, double phiBypassMin, double ltLoadPercent,
                             double& Liq, double& EtaT, double h4, double h4g, double h9, double& h11, double h12,
                             double h20, double h22, double& h1, double& h5, double& h14, double& h21,
                             double& h23);
    // The bypassed share of the flash gas at which the parallel compressors
    // (or the AC evaporator they serve) leave over just what is bypassed,
    // with every mass flow and liquid-line state of the cycle. The state of
    // the last evaluation stands; on success IntermLoad tells what ran and
    // EtaT is the effectiveness used.
    void SolveSuctionMassFlows(double hSucMin, double hSucMax, double vItSuc, double h4g, double phiBypassMin,
                               double ltLoadPercent, double& EtaT, double QeAC, double hAcEvOut,
                               double QScCommonLiquidLine, double QeSucAccum, double TSucIT, double PDiscIT,
                               double DTshTotIT, TIntermediateLoad& IntermLoad, bool HasIntercooler);
    // Takes the suction volume flow VRest (m3/s) on the parallel
    // compressors: on in list order at full capacity, the lead (index 0)
    // modulating when any of them is continuous or speed controlled, else
    // the last one on running part of the time. Writes FCap_it; VRest comes
    // back as what is left (negative when a compressor's minimum is more
    // than offered), VSucRunning as the full flows of those switched on.
    void SetIntermStagePackCapacities(double TItSuc, double PItDisc, double DTshTotIT, double& VRest,
                                      double& VSucRunning);

    bool FParallelCompressorRunning = false;

private:
    // The MT evaporators' superheat heat (mMT their flow), the gas cooler's
    // inlet and outlet and the split of its heat into desuperheating and
    // subcooling around the pseudo-critical point (point 16 set).
    void GasCoolerHeats(double pgc, double pe, double mMT, double dTSink);
    // The input echoes of the gas-cooler pressure and outlet, the
    // evaporating temperature and the IHX effectiveness.
    void EchoInputs(double TeK, double pgc, double Tgo, double EtaT);
    // FT[2] at (H2, P2); one the property library cannot find is replaced
    // by the isentropic T2s.
    void DischargeTemperature(double H2, double P2, double T2s, double TGuess, double VGuess);
    // The compressor refused its last evaluation (outside its envelope, or no
    // valid state).
    bool Refused(TvbkCompressorModel& Comp) const;

    // The states of CalcCycle that depend on the hour's fixed temperatures
    // alone, one slot each.
    enum TFixedSlot : std::size_t {
        FixedPe,
        FixedPi,
        FixedPit,
        FixedH12,
        FixedH11,
        FixedH8,
        FixedH9,
        FixedH26,
        FixedH24,
        FixedV24,
        FixedHDewPe,
        FixedSlots
    };
    TCycleFixedStates<FixedSlots> FFixed;
};
