// One operating point of a single-stage pack: from the evaporating and
// condensing conditions and each compressor's capacity, the running
// compressors are evaluated and the state points, flows, powers, heats and
// warnings of the cycle are built, with suction-line superheat, suction
// accumulator, internal (suction-line) heat exchanger, line pressure drops,
// desuperheating, subcooling and heat recovery. CalcCycle hands a
// transcritical, a vapour-injection and a hot-gas-bypass pack to its own
// variant.
//
// Arguments: temperatures in degC, temperature differences in K, line drops
// as drops of saturation temperature (K), Cap in % per main compressor in
// pack order, heats in W, enthalpies in J/kg. For a transcritical pack Tc is
// the gas-cooler pressure in bar and DTsc the gas-cooler outlet temperature.
// Results in the fields of ZavCycleCalc (K, Pa, J/kg, kg/s, W).
//
// State points of the subcritical cycle: 1 compressor suction (after the
// internal heat exchanger), 2 compressor outlet, 3 condenser inlet, 4
// condenser outlet, 5 liquid after the internal heat exchanger, 6 end of the
// liquid line, 7 evaporator inlet, 8 evaporator outlet, 9 after the
// non-useful superheat, 10 end of heat recovery, 11 end of the suction line,
// 12 after the suction accumulator.
//
// A calculation never raises for physical reasons: a condensing
// temperature above the critical one, no running compressor, a
// floating-point fault or a refrigerant property that cannot be computed
// clear the results and return the warnings found so far.
#pragma once

#include "Zav.Compressor.Types.h"
#include "Zav.CycleCalc.FixedStates.h"
#include "Zav.CycleCalc.h"
#include "Zav.HeatExchanger.Types.h"

#include <vector>

class ZavCycleCalcStandard : public ZavCycleCalc {
public:
    using ZavCycleCalc::ZavCycleCalc;

    void StoreResults(TvbkPackResults& PackResults) override;

    // Raises only wOutOfEnvelope and wFlashGas (the vapour-injection
    // variant wResultsAccuracy). DTshSuction below -0.1 means no suction
    // superheat is given; TEndHR at -270 or below means no heat-recovery end
    // temperature. CondAmb is copied; the caller's record is not changed.
    TWarnings CalcCycle(double Te, double DTsh, double DTshNonUse, double DTshSuction, double TsucCalc,
                        double TdSat, double Tc, double TbLiqAccum, double DTsc, double DpSuc, double DpDisc,
                        double DpLiq, double EtaT, double EtaSucAccum, double DTshIhx, double Volt,
                        double DTrefDesup, const TvbkAmb& CondAmb, double QScCommonLiquidLine, double hDiscLT,
                        double ltLoadPercent, const std::vector<double>& Cap, bool CalcQDesup,
                        bool CalcQSubCool, bool CalcQeSup, bool ConvSpeedCap, bool DpSucV, bool DpDiscV,
                        bool DpLiqV, double TEndHR, bool CalcCondenser, double QcAdd);

    // A pack of transcritical compressors: Pgc the gas-cooler pressure in
    // bar, Tgo its outlet temperature, DpDisc a drop in bar. Raises nothing.
    TWarnings CalcCycleTranscritical(double Te, double DTsh, double DTshNonUse, double TsucCalc, double Pgc,
                                     double Tgo, double DpSuc, double DpDisc, double EtaT, double DTshIhx,
                                     double Volt, double DTrefDesup, double QScCommonLiquidLine, double hDiscLT,
                                     double ltLoadPercent, const std::vector<double>& Cap, bool ConvSpeedCap,
                                     bool DpSucV, bool DpDiscV);
    // Every running compressor at full displacement, the capacity asked for
    // reached by bypassing discharge gas to the evaporator inlet. Raises
    // nothing.
    TWarnings CalcCycleHotGasByPass(double Te, double DTsh, double DTshNonUse, double TsucCalc, double TdSat,
                                    double Tc, double TbLiqAccum, double DTsc, double DTrefDesup,
                                    const TvbkAmb& CondAmb, double QScCommonLiquidLine, double hDiscLT,
                                    double ltLoadPercent, const std::vector<double>& Cap, bool CalcCondenser,
                                    double QcAdd);
    // A pack with a vapour-injection compressor. The compressor data have no
    // vapour-injection model, so a running compressor is never evaluated:
    // the results are cleared and wResultsAccuracy tells that no operating
    // point was found.
    TWarnings CalcCycleEvi(double Te, double DTsh, double DTshNonUse, double TsucCalc, double TdSat, double Tc,
                           double TbLiqAccum, double DTsc, double DpSuc, double DpDisc, double DpLiq, double EtaT,
                           double DTshIhx, double Volt, double DTrefDesup, const TvbkAmb& CondAmb,
                           double QScCommonLiquidLine, double hDiscLT, double ltLoadPercent,
                           const std::vector<double>& Cap, double TEndHR, bool CalcCondenser, double QcAdd);

private:
    TWarnings CalcCycleSubcritical(double Te, double DTsh, double DTshNonUse, double DTshSuction, double TdSat,
                                   double Tc, double TbLiqAccum, double DTsc, double DpSuc, double DpDisc,
                                   double DpLiq, double EtaT, double EtaSucAccum, double DTshIhx, double Volt,
                                   double DTrefDesup, TvbkAmb CondAmb, double ltLoadPercent,
                                   const std::vector<double>& Cap, bool CalcQDesup, bool CalcQSubCool,
                                   bool CalcQeSup, bool ConvSpeedCap, bool DpSucV, bool DpDiscV, bool DpLiqV,
                                   double TEndHR, bool CalcCondenser, double QcAdd, TWarnings& Warnings);
    TWarnings TranscriticalSteps(double Te, double DTsh, double DTshNonUse, double TsucCalc, double Pgc,
                                 double Tgo, double DpSuc, double DpDisc, double EtaT, double Volt,
                                 const std::vector<double>& Cap, bool DpSucV, bool DpDiscV);
    TWarnings HotGasByPassSteps(double Te, double DTsh, double DTshNonUse, double TdSat, double Tc,
                                double TbLiqAccum, double DTsc, TvbkAmb CondAmb, const std::vector<double>& Cap,
                                bool CalcCondenser, double QcAdd);
    // The share^1.8 by which displacement-scaled line drops shrink: share is
    // the displacement asked for over the pack's full displacement.
    double DropFactor(const std::vector<double>& Cap) const;
    // Each drop whose flag is set times that factor.
    void ScaleDrops(const std::vector<double>& Cap, bool DpSucV, bool DpDiscV, bool DpLiqV, double& DpSuc,
                    double& DpDisc, double& DpLiq) const;
    // FEtaVol (of the displacement VRef), FEtaIs and Ff_Q from the
    // compressor sums, all 0 without power.
    void Efficiencies(double H1, double h2Is, double VRef);
    // The condenser at the heat rejection plus QcAdd when asked, and FCOSP
    // with its auxiliary power.
    void CondenserAndCOSP(double Tc, TvbkAmb& CondAmb, bool CalcCondenser, double QcAdd);
    // The discharge temperature T2 at (H2, P2); one the property library
    // cannot find is replaced by the isentropic T2s. Returns the specific
    // volume found.
    double DischargeTemperature(double H2, double P2, double T2s, double& T2);
    // Compressor cycle sums over the main compressors at the suction state
    // (V1, H1) and the isentropic outlet enthalpy h2Is; Running[i] false
    // leaves compressor i out.
    void SumCompressors(double V1, double H1, double h2Is, const std::vector<double>& Cap,
                        const std::vector<bool>& Running);

    // The states of CalcCycleSubcritical kept from one run to the next, one
    // slot each: those of the hour's evaporating side, the dew pressures at
    // the condensing temperature and at the discharge side's (a line drop
    // that scales with the capacity changes it between the rungs), and the
    // bubble pressure at the end of the liquid line.
    enum TFixedSlot : std::size_t {
        FixedPDewTc,
        FixedPDewDisc,
        FixedPBubLiq,
        FixedP8,
        FixedP9,
        FixedH8,
        FixedH9,
        FixedH11Dew,
        FixedH11,
        FixedHLiqSide,
        FixedSlots
    };
    TCycleFixedStates<FixedSlots> FFixed;
    // The running calculation's copy of the caller's capacities and the
    // compressors that run in it, kept so that a run allocates nothing.
    std::vector<double> FCapIn;
    std::vector<bool> FRunning;
};
