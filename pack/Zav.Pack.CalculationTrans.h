// The operating-point solver of packs that run with CO2 above the critical
// point: single- and two-stage boosters with flash-gas bypass, parallel
// compression or an ejector, and transcritical CO2 heat pumps.
//
// Refrigeration: a high-pressure controller (optimum-COP correlation or a
// fixed pressure) gives the gas-cooler pressure for each gas-cooler outlet
// temperature; the evaluation of one capacity combination chooses the
// subcritical or the transcritical branch, runs the cycle (gas bypass with
// or without parallel compressors, ejector with or without them) and, when
// the gas cooler cannot reject the heat with its fans at full speed, raises
// the outlet temperature until it can (the fan fit). The hour is weighted
// between two rungs of the capacity ladder, or the speed-controlled lead
// compressor is solved for the exact demand.
//
// Heat pumps: no controller; the gas-cooler pressure (and in the second
// mode the evaporating temperature) follows from the UA of the water-heated
// gas cooler (and of the evaporator), solved in reduced temperatures
// x = T / Tcrit.
//
// Arguments: temperatures in degC, differences in K, heat flows in W,
// PgcFixed, PMaxReceiver and PMaxGasCooler in bar, PgcMin of the heat-pump
// modes in Pa. Results in the records of the base (K, Pa, W); InputData
// holds the inputs and the operating point found (PgcCalc in bar, TgoCalc,
// TeCalc, TsucCalc in degC). A mode never raises for a failed search: it
// reports wTcNotFound (and the other flags) with the fallback point as the
// hour's result. Main thread only.
#pragma once

#include "Zav.Control.OptimumCopTrans.h"
#include "Zav.Control.Types.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pack.SearchKey.h"
#include "Zav.Pack.Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class TAdvancedWaterCooledCondenser;
class TvbkHeatRecovery;

// Which variant of a heat-pump evaluation is running.
enum class TCalcType : std::uint8_t { Main, TeMax, MinDrive, TeMaxAndMinDrive, TeMaxAndDrive };

class TvbkCompressorQuelvorTrans : public TvbkBasicCompressorQuelvor {
public:
    explicit TvbkCompressorQuelvorTrans(TvbkCompressorPackModel* APack);
    ~TvbkCompressorQuelvorTrans() override;

    // Installs an optimum-COP controller on Pack's refrigerant (an
    // installed one of that kind is refilled).
    void EnableOptimumCopControl(TvbkCompressorPackModel* Pack, const TvbkHeatRecovery* hrControl,
                                 double T_tc_min, double T_sc_max, double T_sc_min, double DT_cond_sc,
                                 double DT_sc, double DTgco_trans, double TC_factor_1, double TC_factor_2,
                                 double pMaxReceiver, double pMaxGasCooler,
                                 const TTransPolyParams& polyParams);
    // Installs a fixed-pressure controller at PgcFixed (bar).
    void EnableFixedHighPressure(TvbkCompressorPackModel* Pack, const TvbkHeatRecovery* hrControl,
                                 double T_tc_min, double T_sc_max, double T_sc_min, double DT_cond_sc,
                                 double DT_sc, double DTgco_trans, double PgcFixed);
    // Frees the present controller and keeps Value.
    void SetController(std::unique_ptr<TTranscriticalHighPressureControl> Value);
    TTranscriticalHighPressureControl* Controller() const { return FController.get(); }

    // The hourly refrigeration solve: the rungs and weight (or the lead's
    // speed) that meet QeCst, with the gas cooler's fan capacity. PgcFixed
    // above 10 bar selects the fixed pressure, else optimum-COP control.
    TWarnings Find_CompCap_CondCap_Given_Qe_Te_Tc(
        TvbkCompressorPackModel* Pack, const TvbkHeatRecovery* HeatRecovery, bool HrActive, double Te,
        double DTsh, double DTshNonUse, double TeAC, double DTshIT, double DTshNonUseIT, double TInterm,
        double EtaT, double QeCst, double QeAc, double QSubcCommonLiq, double QeSucAccum, double hDiscLT,
        double ltLoadPercent, double PgcFixed, const TvbkAmb& CondAmb, double T_tc_min, double T_sc_max,
        double T_sc_min, double DT_cond_sc, double DT_sc, double DTgco_trans, double TC_factor_1,
        double TC_factor_2, double PMaxReceiver, double PMaxGasCooler, bool CalcGasCooler,
        bool HasIntercooler, bool TcKnownSc, bool TgoKnownTc, const TTransPolyParams& polyParams,
        TIntermediateLoad IntermLoad, double EjectorPmin, bool Ejector, double HdiscLT_a, double HdiscLT_b);
    // The full pack (last rung) at the fixed gas-cooler pressure PgcFixed:
    // MinCalc, MaxCalc and WeightCalc hold that point; the weights stay.
    // The cycle (ejector or not) is the one the last solve used.
    TWarnings Find_Qe_Given_Te_Pgc(TvbkCompressorPackModel* Pack, const TvbkHeatRecovery* HeatRecovery,
                                   bool HrActive, double Te, double DTsh, double DTshNonUse, double TeAC,
                                   double DTshIT, double DTshNonUseIT, double TInterm, double EtaT,
                                   double QeCst, double QeAc, double QSubcCommonLiq, double QeSucAccum,
                                   double hDiscLT, double ltLoadPercent, double PgcFixed,
                                   const TvbkAmb& CondAmb, double T_tc_min, double T_sc_max, double T_sc_min,
                                   double DT_cond_sc, double DT_sc, double DTgco_trans, double TC_factor_1,
                                   double TC_factor_2, double PMaxReceiver, double PMaxGasCooler,
                                   bool CalcGasCooler, bool HasIntercooler, bool TcKnownSc, bool TgoKnownTc,
                                   const TTransPolyParams& polyParams, TIntermediateLoad IntermLoad);
    // The highest ambient at which the full pack still delivers QeCst; the
    // ambient found is the stored one (InputData.CondAmb, TAmbCalc).
    TWarnings Find_TambMax_Given_Qe_CompCap100(
        TvbkCompressorPackModel* Pack, const TvbkHeatRecovery* HeatRecovery, bool HrActive, double Te,
        double DTsh, double DTshNonUse, double TeAC, double DTshIT, double DTshNonUseIT, double TInterm,
        double EtaT, double QeCst, double QeAc, double QSubcCommonLiq, double QeSucAccum, double hDiscLT,
        double ltLoadPercent, double T_tc_min, double T_sc_max, double T_sc_min, double DT_cond_sc,
        double DT_sc, double DTgco_trans, double TC_factor_1, double TC_factor_2, double PMaxReceiver,
        double PMaxGasCooler, bool CalcGasCooler, bool HasIntercooler, bool TcKnownSc, bool TgoKnownTc,
        const TTransPolyParams& polyParams, TIntermediateLoad IntermLoad);

    // Heat pump, Te given: the rungs and weight (or the lead's speed) whose
    // heating meets QcRequired (or, under a cooling limit QeLimitType, whose
    // cooling keeps to QeRequired); the gas-cooler pressure from the UA of
    // the water-heated gas cooler, held at PgcMin (Pa) at the least.
    // TReceiverCtrl cmTAmb: the receiver DTreceiver above Te, else at
    // TReceiverCst. Callers pass QeLimitType None and QeRequired -1 without a
    // cooling limit.
    TWarnings Find_CompCap_UAevap_Tc_Given_QcOrQe_Te_UAcond(
        TvbkCompressorPackModel* Pack, double Te, double TeMax, double DTSh, double DTshNonUse, double DTgo,
        double DTreceiver, double TReceiverCst, double EtaT, double DTshIhx, double QcRequired,
        double QeRequired, double Volt, double PgcMin, TvbkTcCtrlMethod TReceiverCtrl,
        TQdotLimitType QeLimitType, const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb);
    // The same with Te from the evaporator's UA as well (at most TeMax).
    TWarnings Find_CompCap_Te_Tc_Given_QcOrQe_UAevap_UAcond(
        TvbkCompressorPackModel* Pack, double TeMax, double DTSh, double DTshNonUse, double DTgo,
        double DTreceiver, double TReceiverCst, double EtaT, double DTshIhx, double QcRequired,
        double QeRequired, double Volt, double PgcMin, TvbkTcCtrlMethod TReceiverCtrl,
        TQdotLimitType QeLimitType, const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb);

    // The record of the present point with the solver's ambients and the
    // secondary temperatures (K).
    void StorePackResults(TvbkPackResults& APackResults) override;

    const TInputData& InputData() const { return FInputData; }
    TInputData& InputData() { return FInputData; }
    TWarnings Warnings() const { return FWarnings; }
    TWarnings CycleWarnings() const { return FCycleWarnings; }
    TCalcType CalcType() const { return FCalcType; }
    bool Ejector() const { return FEjector; }
    double TEndHR() const { return FTEndHR; }

protected:
    // The frame of a solve.
    void InitSolve();
    void DoneSolve();
    void StoreInputs(const TvbkHeatRecovery* HeatRecovery, bool HrActive, double Te, double DTsh,
                     double DTshNonUse, double TeAC, double DTshIT, double DTshNonUseIT, double TInterm,
                     double EtaT, double QeCst, double QeAc, double QSubcCommonLiq, double QeSucAccum,
                     double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb, double T_tc_min,
                     double T_sc_max, double T_sc_min, double DT_cond_sc, double DT_sc, double DTgco_trans,
                     double PMaxReceiver, double PMaxGasCooler, bool CalcGasCooler, bool HasIntercooler,
                     bool TcKnownSc, bool TgoKnownTc, TIntermediateLoad IntermLoad);

    // Every evaluation goes through RunCycle: the heat-pump cycle, or the
    // refrigeration cycle (with a rerun without parallel compressors when
    // they would not run).
    void RunCycle();
    void RunRefrigerationCycle(TIntermediateLoad L);

    // The outlet temperature x with the controller's pressure and the
    // heat-recovery adjustment; RunAtTgo at the present pressure.
    void SetTgo(double x);
    void RunAtTgo(double x);
    // The gas cooler's fan fit from x0 (found or wTcNotFound). AtX0: the
    // point the cycle last ran at is SetTgo(x0)'s.
    bool FitTgo(double x0, bool AtX0 = false);
    bool FitTgoAtPgc(double Pgc, double x0);
    // The fit on [x0, x1] with the fallback point xFallback, at the
    // controller's pressure or at Pgc held.
    bool FitOutlet(double x0, double x1, double xFallback, bool HoldPgc, double Pgc, bool AtX0 = false);
    void FitTrial(double x, bool HoldPgc, double Pgc);
    // The root search of a fit on [x0, x1] to Tol, r0 the residual at x0
    // (the present point): true with the point at the root Root, false
    // when the search failed (the point is then wherever it ended).
    bool FitSearch(double x0, double x1, double r0, double Tol, bool HoldPgc, double Pgc, double& Root);
    // Everything a fit search's course depends on, for the kept roots.
    void FitSearchKey(double x0, double x1, double r0, double Tol, bool HoldPgc, double Pgc,
                      std::vector<double>& Key) const;
    // The fit's residual (1 - capacity fraction) x 100 at the present
    // point, and whether the point is a valid end of a fit.
    double FitResidual();
    bool FitHolds() const;

    // One capacity combination.
    void EvaluateCombination(const TvbkCapCombination& ACap, bool AConvSpeed);
    void CalcSubcritical();
    bool CalcTranscritical();

    void SolveLeadCapQe();

    // ---- heat pumps ----
    void StoreInputsHP(double Te, double TeMax, double DTSh, double DTshNonUse, double DTgo,
                       double DTreceiver, double TReceiverCst, double EtaT, double DTshIhx, double QcRequired,
                       double QeRequired, double Volt, double PgcMin, TvbkTcCtrlMethod TReceiverCtrl,
                       TQdotLimitType QeLimitType, const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb);
    // The explicit cycle at the present inputs, the evaporator at its
    // cooling and the result into WeightCalc.
    void RunHeatPumpCycle();
    // The residuals: the gas cooler at the reduced pseudo-critical
    // temperature x, at the reduced outlet temperature x with the pressure
    // held, the evaporator at Te (degC) and the demand.
    double Rgc(double x);
    // Tc := TcK (K) with its pseudo-critical gas-cooler pressure.
    void SetGasCoolerAt(double TcK);
    double Rgo(double x);
    double Rev(double Te);
    // The gas cooler's UA residual for the cycle just run (TcK the
    // temperature of the residual without heat flow), with the inner pinch.
    double GasCoolerResidual(double TcK);
    void EvaluateHPFixedTe(const TvbkCapCombination& ACap, bool ASolveSide);
    void EvaluateHPSolveTe(const TvbkCapCombination& ACap);
    void SolveDriveHPFixedTe(bool AFirst);
    void SolveDriveHPSolveTe(bool AFirst);
    // The upper rung with the lead at its minimum evaluated (Te solved with
    // SolveTe); when it covers the demand, on/off weighting and true.
    bool LeadAtMinimumCoversHP(bool SolveTe);
    void UpperRungLeadAtMinimum();
    bool QeLimitExceeded() const;
    // Start values of Te and Tc (degC) for the capacity share f.
    void StartGuesses(double f, double& TeGuess, double& TcGuess);
    double CapacitySum() const;
    TAdvancedWaterCooledCondenser& GasCooler() const;
    // Tcrit (K) and the bounds of the reduced variables.
    double TCritK() const;
    double GasCoolerLowBound() const;
    double GasCoolerHighBound() const;
    double TeLowBound() const;
    double TeHighBound() const;
    double TgoLowBound() const;
    double TgoHighBound() const;

    double CapacityFraction() const;
    bool LeadContinuous() const;
    // The maximum transcritical gas-cooler pressure (Pa).
    double MaxGasCoolerPressure() const;

    TvbkCapCombination FInputCap;
    TWarnings FWarnings;
    TWarnings FCycleWarnings;
    TInputData FInputData;
    const TvbkHeatRecovery* FHeatRecovery = nullptr;
    bool FHrActive = false;
    double FTEndHR = -273.15;
    TIntermediateLoad FIntermediateLoad = TIntermediateLoad::None;
    bool FForceParallelCompressors = false;
    bool FForceBypassValve = false;
    bool FEjector = false;
    std::unique_ptr<TTranscriticalHighPressureControl> FController;
    TCalcType FCalcType = TCalcType::Main;
    // The last residual of a held-pressure fit of a heat pump's gas cooler.
    double FLastFitResidual = 0.0;
    // The last RunAtTgo of a refrigeration cycle left the condenser's
    // ambient as it found it: a run at the same inputs repeats it exactly.
    bool FRunSettled = false;

private:
    // Working storage reused from solve to solve.
    TvbkCapCombination FLeadCap;
    std::unique_ptr<TvbkPackResults> FTrialCalc;

    // The roots fit searches found, by the hash of their search key: a
    // year meets the same ambient, load and rung again and again. A kept
    // root is taken only after two cycle runs confirm it (FitSearch).
    struct TFitRoot {
        double X = 0.0;
        double Residual = 0.0;
    };
    TKeptRoots<TFitRoot> FFitRoots;
    std::vector<double> FFitKey;
};
