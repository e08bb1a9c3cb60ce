// The transcritical CO2 pack whose gas-cooler outlet gas drives an ejector
// into a receiver at an intermediate pressure. The cycle delegate holds one
// object of it from the start; the solvers choose it by reading the
// delegate's TranscriticalEjector.
//
// CalcCycle: the ejector's motive flow is the whole compressor flow; it
// entrains the gas of the medium-temperature (MT) evaporators at the
// evaporating pressure pe and discharges the mixture into the receiver,
// whose saturated vapour goes to the compressors and whose liquid feeds the
// MT evaporators and the low-temperature (LT) stage. The receiver pressure
// is found where the efficiency of the pack's ejector curve equals the one
// the balances imply. A lift below EjectorPmin means the ejector does not
// work: the gas is throttled into a receiver held at pe + EjectorPmin and
// its flash gas joins the compressor suction at pe.
//
// CalcCycleWithParallelComp: the receiver is held at the saturation
// pressure of TInterm; parallel compressors take the receiver vapour, the
// main compressors suck at pe (the MT gas the ejector does not entrain and
// the LT discharge), and what the parallel compressors cannot take flows
// through the flash-gas bypass to the main suction.
//
// The LT stage enters as its share ltLoadPercent and its discharge
// enthalpy HdiscLT_a * p + HdiscLT_b (J/kg, p in Pa the pressure it
// discharges into). A suction-line heat exchanger of effectiveness EtaT
// (an enthalpy fraction) heats the suction gas towards the gas-cooler
// outlet temperature.
//
// Arguments: temperatures in degC, differences in K, Pgc in bar,
// EjectorPmin in Pa, Cap in % per main compressor in pack order. QeAC,
// TeAC, DTshIT, DTshNonUseIT, TsucCalc, QScCommonLiquidLine, QeSucAccum,
// hDiscLT, IntermLoad and ConvSpeedCap are accepted and not used; CalcCycle
// does not read TInterm and the parallel variant not EjectorPmin. Results in
// the fields of ZavCycleCalc (K, Pa, J/kg, kg/s, W).
//
// State points: 1 main suction after the heat exchanger, 2 main discharge,
// 3 end of heat recovery, 4 gas-cooler outlet, 5 motive inlet, 6 receiver
// liquid, 7 and 8 MT evaporator inlet and outlet, 9 after the non-useful
// superheat, 10 receiver inlet, 11 and 12 saturated receiver liquid and
// vapour, 13 gas to the main suction, 14 suction mixture before the heat
// exchanger; with parallel compressors 15 their discharge, 16 the gas-cooler
// inlet and 17 the ejector suction. Other points keep what they held.
//
// Warnings: wEjectorNotSolved when the search does not converge or the
// ejector has no efficiency curve (the state of the last evaluation, or of
// no entrainment, stands); wEjectorLTflowIntoEjecSuc when LT discharge gas
// enters the ejector suction; wOutOfEnvelope and wParallelOutOfenvelope for
// a compressor refused outside its envelope, which then delivers nothing.
// No running main compressor, a gas-cooler pressure above the fluid's
// maximum or a property that cannot be computed clear the results.
#pragma once

#include "Zav.Compressor.Types.h"
#include "Zav.CycleCalc.h"
#include "Zav.Pack.Types.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <cstdint>
#include <vector>

class TRefrigerant;

class ZavCycleCalcTranscriticalEjector : public ZavCycleCalc {
public:
    using ZavCycleCalc::ZavCycleCalc;

    void StoreResults(TvbkPackResults& PackResults) override { StoreResultsDefault(PackResults); }

    TWarnings CalcCycle(double Te, double DTsh, double DTshNonUse, double QeAC, double TeAC, double DTshIT,
                        double DTshNonUseIT, double TsucCalc, double Pgc, double Tgo, double TInterm,
                        double EtaT, double Volt, double QScCommonLiquidLine, double QeSucAccum, double hDiscLT,
                        double ltLoadPercent, const std::vector<double>& Cap, double TEndHR,
                        TIntermediateLoad IntermLoad, bool ConvSpeedCap, double EjectorPmin, double HdiscLT_a,
                        double HdiscLT_b);
    TWarnings CalcCycleWithParallelComp(double Te, double DTsh, double DTshNonUse, double QeAC, double TeAC,
                                        double DTshIT, double DTshNonUseIT, double TsucCalc, double Pgc,
                                        double Tgo, double TInterm, double EtaT, double Volt,
                                        double QScCommonLiquidLine, double QeSucAccum, double hDiscLT,
                                        double ltLoadPercent, const std::vector<double>& Cap, double TEndHR,
                                        TIntermediateLoad IntermLoad, bool ConvSpeedCap, double EjectorPmin,
                                        double HdiscLT_a, double HdiscLT_b);

    // Whether the parallel compressors ran at the last parallel point.
    bool ParallelCompressorRunning() const { return FParallelCompressorRunning; }

protected:
    // Written by the variant with parallel compressors.
    bool FParallelCompressorRunning = false;

    // The working values of one calculation. The flow ratios are per unit
    // main-compressor mass flow m: Lr entrained by the ejector, Lz taken by
    // the parallel compressors, Ly of the LT stage, Lt MT gas to the main
    // suction (negative when LT gas enters the ejector suction).
    struct TWork {
        TRefrigerant* Fluid = nullptr;
        double pe = 0.0;
        double pgc = 0.0;
        double pint = 0.0;
        double E = 0.0;      // heat exchanger effectiveness
        double L = 0.0;      // LT load factor
        double HdA = 0.0;    // LT discharge enthalpy slope, J/(kg Pa)
        double HdB = 0.0;    // and offset, J/kg
        double hD = 0.0;     // LT discharge enthalpy
        double Hg = 0.0;     // suction gas at the gas-cooler outlet temperature
        double v9 = 0.0;
        double s9 = 0.0;
        double s9dew = 0.0;  // saturation entropies at pe
        double s9bub = 0.0;
        double hDewE = 0.0;  // saturation enthalpies at pe
        double hBubE = 0.0;
        double v5 = 0.0;
        double s5 = 0.0;
        double EtaEnew = 0.0;  // the efficiency the balances imply
        double rv = 0.0;       // entrained over motive volume flow
        double Ly = 0.0;
        double Lr = 0.0;
        double Lz = 0.0;
        double Lt = 0.0;
        double LrH17 = 0.0;  // Lr * h17, the energy the ejector suction brings
        double v12 = 0.0;
        double v1 = 0.0;
        double s1 = 0.0;
        double h2s = 0.0;    // isentropic main discharge
        double h1Bub = 0.0;  // saturation at pe
        double h1Dew = 0.0;
        double Vmax = 0.0;   // full suction volume flow of the parallel compressors
        double hLiqCritical = 0.0;  // liquid at the critical temperature and pgc
    };
    TWork FWork;

    // The receiver-pressure residual of CalcCycle at P.
    double ReceiverResidual(double P);
    // The one-variable residual of the parallel variant at entrained ratio X.
    double EntrainmentResidual(double X);
    // The two residuals of the parallel variant at (Lr, Lz).
    void EntrainmentParallelResidual(TNRVector2& F, const TNRVector2& X);

private:
    // Steps shared by both variants.
    bool PrepareFluid();
    // The echoes of the inputs, the main compressors at Te, the pressures
    // pe and pgc, the gas-cooler outlet and points 7 to 9; false when the
    // results are to be cleared (no fluid, no running compressor, a
    // gas-cooler pressure above the fluid's maximum).
    bool Begin(double Te, double DTsh, double DTshNonUse, double Pgc, double Tgo, double EtaT, double Volt,
               double ltLoadPercent, const std::vector<double>& Cap, double HdiscLT_a, double HdiscLT_b,
               TWarnings& Warnings);
    // Echoes of the inputs; true when a main compressor runs (FVDisp > 0).
    bool MainCompressors(double Te, double Pgc, double Volt, const std::vector<double>& Cap,
                         TWarnings& Warnings);
    // Whether the pack's ejector has an efficiency curve (fitted now when
    // it was not yet).
    bool EjectorHasCurve();
    // The running main compressors again at the suction saturation
    // temperature Tsuc (degC): FVDisp; one refused there is off. True when
    // one still runs.
    bool EvaluateAtSuction(double Tsuc, double Pgc, double Volt, TWarnings& Warnings);
    // Points 8 and 9 and the fixed values at pe.
    void EvaporatorOutlet(double TeK, double DTsh, double DTshNonUse);
    // The enthalpy at pe and vapour quality X.
    double HAtPe(double X) const;
    // Point 5 at pgc on its liquid branch: FT[5] and v5.
    void MotiveState();
    // The motive state, the isentropic states and the two efficiencies at
    // the receiver pressure w.pint: FEtaE2021 - EtaEnew.
    double EjectorTail();
    // The main suction state at P from FH[1] (hb, hd the saturation
    // enthalpies at P): FT[1], v1 and, WithEntropy, s1 and h2s.
    void MainSuctionState(double P, double hb, double hd, bool WithEntropy);
    // The enthalpy at P with entropy S: on the two-phase line between the
    // saturation entropies SBub and SDew, otherwise the state of Branch.
    double IsentropicEnthalpy(double S, double P, double SBub, double SDew, std::uint8_t Branch);
    // The classic ejector efficiency from the isentropic states of points 5
    // and 9 at the receiver pressure.
    double ClassicEfficiency();
    // Main compression at (FH[1], v1, h2s) into point 2, the sums and the
    // efficiencies; h1Cool is passed to the compressor models.
    void MainCompression(double h1Cool);
    // Heat recovery down to TEndHR (degC) from the gas-cooler inlet state
    // (H, T) with the gas-cooler flow m: points 3, FQHeatRecovery and FQc.
    void HeatRecovery(double TEndHR, double H, double T, double m);
    // Whether every result the hour books is a number (Parallel: also those
    // of the parallel compressors and points 15 to 17).
    bool ResultsDefined(bool Parallel) const;

    std::vector<int> FOrder;  // parallel compressors in their working order
};
