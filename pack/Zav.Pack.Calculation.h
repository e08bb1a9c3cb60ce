// The operating-point solver of subcritical refrigeration packs and of
// heat-pump packs. Every solve mode is named after what it finds and what
// it is given (Find_<found>_Given_<given>), keeps its inputs in InputData,
// walks the capacity ladder from last hour's bracket, evaluates each rung
// through the standard cycle (a transcritical-capable pack computed
// subcritically) with the condenser's part load, and either takes the
// ladder top (demand above it), solves the speed-controlled lead compressor
// for the exact demand, or weights the two rungs over the hour.
//
// Arguments: temperatures in degC, differences in K, heat flows in W,
// capacities in % per compressor in pack order; results in the records of
// the base (K, Pa, W). A mode raises only for a programming error: a failed
// search shows only as warning flags (wTcNotFound, wCapTooLow, ...), and the
// hour's record holds the last state the mode could evaluate; a model that
// fails outside the searches gives wNotCalculated. Main thread only.
#pragma once

#include "Zav.Control.Types.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pack.SearchKey.h"

#include "Zav.Solver.NewtonRaphson.h"

#include <cstdint>
#include <functional>
#include <vector>

class TAdvancedWaterCooledCondenser;
class TAdvancedWaterEvaporator;

class TvbkCompressorQuelvor : public TvbkBasicCompressorQuelvor {
public:
    explicit TvbkCompressorQuelvor(TvbkCompressorPackModel* APack);
    ~TvbkCompressorQuelvor() override;

    // Te and Tc given: the compressor capacities that meet QeCst and the
    // condenser's capacity; Tc is raised where the condenser cannot reject
    // the heat at the given Tc (not for a booster pack). DTshSuction -999:
    // no suction superheat forced. Pack is not read (the solver's own pack
    // is used).
    TWarnings Find_CompCap_CondCap_Given_Qe_Te_Tc(TvbkCompressorPackModel* Pack, double Te, double DTsh,
                                                  double DTshNonUse, double DTshSuction, double TdSat, double Tc,
                                                  double TbLiqAccum, double DTsc, double TcMin, double EtaT,
                                                  double EtaSucAccum, double DTshIhx, double QeCst, double Volt,
                                                  double DTrefDesup, double QScCommonLiquidLine, double hDiscLT,
                                                  double ltLoadPercent, const TvbkAmb& CondAmb, double TEndHR,
                                                  bool CalcCondenser, bool CalcQDesup);
    // Te and Tc given, every compressor at full capacity: the cooling
    // capacity and the condenser's capacity. MinCalc, MaxCalc and
    // WeightCalc hold that one point; the bracket and weights stay.
    TWarnings Find_Qe_CondCap_Given_Te_Tc_CompCap(TvbkCompressorPackModel* Pack, double Te, double DTsh,
                                                  double DTshNonUse, double DTshSuction, double TdSat, double Tc,
                                                  double TbLiqAccum, double DTsc, double TcMin, double EtaT,
                                                  double EtaSucAccum, double DTshIhx, double QeCst, double Volt,
                                                  double DTrefDesup, double QScCommonLiquidLine, double hDiscLT,
                                                  double ltLoadPercent, const TvbkAmb& CondAmb, double TEndHR,
                                                  bool CalcCondenser, bool CalcQDesup);

    // Te given, the condenser at full capacity: the compressor capacities
    // and Tc.
    TWarnings Find_CompCap_Tc_Given_Qe_Te_CondCap(TvbkCompressorPackModel* Pack, double Te, double DTsh,
                                                  double DTshNonUse, double DTshSuction, double DTsc, double TcMin,
                                                  double EtaT, double EtaSucAccum, double DTshIhx, double QeCst,
                                                  double Volt, double DTrefDesup, double QScCommonLiquidLine,
                                                  double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb,
                                                  double TEndHR, bool CalcCondenser, bool CalcQDesup);
    // Te from the evaporator's UA (W/K) and secondary supply temperature
    // TSec, Tc given: the compressor capacities, Te and the condenser's
    // capacity.
    TWarnings Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc(TvbkCompressorPackModel* Pack, double UAEvap, double TSec,
                                                         double DTsh, double DTshNonUse, double DTshSuction,
                                                         double TdSat, double Tc, double TbLiqAccum, double DTsc,
                                                         double TcMin, double EtaT, double EtaSucAccum,
                                                         double DTshIhx, double QeCst, double Volt,
                                                         double DTrefDesup, double QScCommonLiquidLine,
                                                         double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb,
                                                         double TEndHR, bool CalcCondenser, bool CalcQDesup);
    // Te from the evaporator's UA, the condenser at full capacity: the
    // compressor capacities, Te and Tc.
    TWarnings Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap(TvbkCompressorPackModel* Pack, double UAEvap, double TSec,
                                                         double DTsh, double DTshNonUse, double DTshSuction,
                                                         double DTsc, double TcMin, double EtaT, double EtaSucAccum,
                                                         double DTshIhx, double QeCst, double Volt,
                                                         double DTrefDesup, double QScCommonLiquidLine,
                                                         double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb,
                                                         double TEndHR, bool CalcCondenser, bool CalcQDesup);

    // Heat pumps: the compressor capacities that meet the heating demand
    // QcRequired, with Tc and the subcooled liquid solved against the
    // condenser model. QeLimitCtrl limits the cooling side (Minimum: the
    // cooling must reach QeRequired, Maximum: it must not exceed it); the
    // cooling demand then governs where it binds (InputData().EnforceQeCst).
    // A cascade top pack takes Te from equal pressure ratios with the low
    // stage (TeBottom, its refrigerant RNumberLT, the cascade exchanger's
    // difference DTCascade). TeMax: the highest evaporating temperature;
    // DTsc: the subcooling where the condenser has no liquid zone. Flags:
    // wCapTooLow, wTcNotFound, wTeNotFound, wTcAndCapNotFound,
    // wTeAndDriveNotFound, wInnerPinchTooLow.
    // Te given: the compressor capacities, Tc, the subcooled liquid and
    // the evaporator's load.
    TWarnings Find_CompCap_UAevap_Tc_Given_Qc_Te_UAcond(TvbkCompressorPackModel* Pack, double TeBottom, double Te,
                                                        double TeMax, double DTSh, double DTshNonUse,
                                                        double DTCascade, double DTsc, double EtaT, double DTshIhx,
                                                        double QcRequired, double QeRequired, double Volt,
                                                        TQdotLimitType QeLimitCtrl, const TvbkAmb& EvapAmb,
                                                        const TvbkAmb& CondAmb);
    // Te solved against the evaporator model too (held at TeMax while the
    // evaporator has spare capacity there); the evaporator is left at full
    // capacity.
    TWarnings Find_CompCap_Te_Tc_Given_Qc_UAevap_UAcond(TvbkCompressorPackModel* Pack, double TeBottom, double TeMax,
                                                        double DTSh, double DTshNonUse, double DTCascade, double DTsc,
                                                        double EtaT, double DTshIhx, double QcRequired,
                                                        double QeRequired, double Volt, TQdotLimitType QeLimitCtrl,
                                                        const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb);

    // The heat-pump pack's record: TAmbCalc and TEvapSupply from the
    // evaporator side; a refrigeration pack's from the condenser side and
    // the evaporator's secondary supply; a hybrid cooler's saturation
    // efficiency; the condenser's secondary temperatures; the inner pinch
    // TcCalc - TCondSupply unless the condenser is a zone model. Kelvin.
    void StorePackResults(TvbkPackResults& APackResults) override;

    const TInputData& InputData() const { return FInputData; }
    TInputData& InputData() { return FInputData; }
    // The flags of the solver itself and of the last cycle in the present
    // (or last) solve.
    TWarnings Warnings() const { return FWarnings; }
    TWarnings CycleWarnings() const { return FCycleWarnings; }

    // The limits of the condensing temperature for the present inputs:
    // TcLow (degC) = max(ambient + DTsc + 0.1, Te + 1, TcMin), TcHighK (K) =
    // min(Tcrit - 2, the maximum condensing temperature of the condenser
    // type's kind).
    double TcLow() const;
    double TcHighK() const;

protected:
    // The pack is computed as a subcritical cycle while this lives,
    // whatever ends the calculation.
    class TSubcriticalScope {
    public:
        explicit TSubcriticalScope(TvbkCompressorPackModel& APack);
        ~TSubcriticalScope();
        TSubcriticalScope(const TSubcriticalScope&) = delete;
        TSubcriticalScope& operator=(const TSubcriticalScope&) = delete;

    private:
        TvbkCompressorPackModel& FPack;
    };

    // The frame of every solve.
    void StartSolve();
    void EndSolve();
    void SetInputsSub(double DTsh, double DTshNonUse, double DTshSuction, double TdSat, double Tc,
                      double TbLiqAccum, double DTsc, double TcMin, double EtaT, double EtaSucAccum, double DTshIhx,
                      double QeCst, double Volt, double DTrefDesup, double QScCommonLiquidLine, double hDiscLT,
                      double ltLoadPercent, const TvbkAmb& CondAmb, bool CalcCondenser, bool CalcQDesup,
                      double TEndHR);
    void SetInputsTe(double Te, double DTsh, double DTshNonUse, double DTshSuction, double TdSat, double Tc,
                     double TbLiqAccum, double DTsc, double TcMin, double EtaT, double EtaSucAccum, double DTshIhx,
                     double QeCst, double Volt, double DTrefDesup, double QScCommonLiquidLine, double hDiscLT,
                     double ltLoadPercent, const TvbkAmb& CondAmb, bool CalcCondenser, bool CalcQDesup,
                     double TEndHR);
    void SetInputsUA(double UAEvap, double TSec, double DTsh, double DTshNonUse, double DTshSuction, double TdSat,
                     double Tc, double TbLiqAccum, double DTsc, double TcMin, double EtaT, double EtaSucAccum,
                     double DTshIhx, double QeCst, double Volt, double DTrefDesup, double QScCommonLiquidLine,
                     double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb, bool CalcCondenser,
                     bool CalcQDesup, double TEndHR);
    void SetInputCap(const TvbkCapCombination& ACap) { FInputCap = ACap; }
    void SetInputCapFull();

    // One standard cycle at (Te, Tc) with the capacities ACap, then with
    // CalcCond the condenser's part load for the cycle's heat, whose
    // ambient replaces InputData.CondAmb. Returns the cycle's flags.
    TWarnings RunCycle(double Te, double Tc, const TvbkCapCombination& ACap, bool CalcCond, bool CalcQDesup,
                       bool CalcQSubCool, bool CalcQeSup);
    // Every compressor at 100 % at Tc; the flags into FCycleWarnings.
    void RunCycleFullCap(double Tc);

    // The combination evaluations.
    void CalcCombTeTcKnown(const TvbkCapCombinations& ACaps, bool ASolveSide);
    // Tc solved so that the condenser runs at exactly full capacity.
    void CalcCombTc(const TvbkCapCombinations& ACaps, bool ASolveSide);
    // Whether CalcCombTc keeps its roots for the present inputs, and the
    // key of everything its search's course depends on.
    bool KeepsTcRoots() const;
    void TcSearchKey(double TcLow, double TcHigh, std::vector<double>& Key) const;

    // Te solved from the evaporator with Tc given; Te and Tc solved with
    // the condenser at full capacity.
    void CalcCombTe(const TvbkCapCombinations& ACaps, bool ASolveSide);
    void CalcCombTeTc(const TvbkCapCombinations& ACaps, bool ASolveSide);

    // The speed-controlled lead with Te and Tc known.
    void FindDriveCapTeTcKnown();
    void DoFind_DriveCap_QeTeTcKnown();
    // The speed-controlled lead of the modes with Tc, Te or both solved.
    void FindDriveCapTc();
    void FindDriveCapTe();
    void FindDriveCapTeTc();

    // The upper rung's capacities with the lead at its minimum, into
    // FInputCap.
    void UpperRungLeadAtMinimum();
    // When the upper rung with the lead at its minimum (evaluated with
    // ACalc) already covers the demand: that point as the upper record and
    // on/off weighting, true. Else false.
    bool LeadAtMinimumCovers(const std::function<void(const TvbkCapCombinations&)>& ACalc);
    // The evaporator's duty at full load at Te: the heat-pump evaporator's,
    // else UAEvap x (TSupplyEvap - Te).
    double Qe100(double Te);
    // The frame of the modes with Tc or Te solved: the bracket with ACalc,
    // the ladder top, the speed lead ADrive or on/off weighting.
    void SolveQeFrame(const TCapCombCalcProc& ACalc, void (TvbkCompressorQuelvor::*ADrive)());

    // ---- heat pumps ----
    struct THPStarts {
        double TcSupply = 0.0;  // lowest condensing temperature
        double TcHigh = 0.0;
        double TeLow = 0.0;
        double TeHigh = 0.0;
        double TcG = 0.0;  // start values of Tc, Te and the subcooling
        double TeG = 0.0;
        double DTg = 0.0;
    };
    void SetInputsHP(double Te, double TeMax, double DTSh, double DTshNonUse, double DTCascade, double DTsc,
                     double EtaT, double DTshIhx, double QcRequired, double QeRequired, double Volt, double TeBottom,
                     TQdotLimitType QeLimitCtrl, const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb);
    // One cycle of the heat pump at Te, Tc and the subcooled liquid Tsc
    // with FInputCap, stored into WeightCalc, then the evaporator's part
    // load. Returns the cycle's flags.
    TWarnings RunCycleHP(double Te, double Tc, double Tsc);
    // The cascade top's Te from equal pressure ratios of both stages at Tc.
    void FindTeCascade();
    // The cooling surplus of the last cycle exceeds its share of the
    // heating surplus under a cooling limit.
    bool QeLimitExceeded() const;
    // The limits and start values of the searches: SpeedLead counts the
    // lead at its middle capacity, GuessFromDemand sizes the subcooling
    // guess from the heating demand, CapTcGuess keeps the Tc guess below
    // TcHigh.
    THPStarts HPStarts(bool SpeedLead, bool GuessFromDemand, bool CapTcGuess) const;
    // The residuals after RunCycleHP: condenser (zone UA, or the heat
    // against the full-capacity heat with SetPinch writing the inner pinch
    // Tc - TSupply), liquid (zone UA, or the plain subcooling where the
    // liquid zone gives none), evaporator, demand (heating, or cooling with
    // EnforceQeCst).
    double ResCond(double Tc, bool SetPinch);
    double ResLiquid(double Tc, double Tsc);
    double ResEvap(double Te);
    // wInnerPinchTooLow into the cycle's flags below 0.01 K.
    void CheckInnerPinch(bool AdvancedOnly);
    // The bounded Newton searches: (Tc, Tsc), (Te, Tc, Tsc), (Tc, lead,
    // Tsc), (Tc, lead, Te, Tsc). An exception counts as not converged.
    bool SearchHPTc(TNRVector2& X, const TNRVector2& Lo, const TNRVector2& Hi);
    bool SearchHPTeTc(TNRVector3& X, const TNRVector3& Lo, const TNRVector3& Hi);
    bool SearchDriveHPTc(TNRVector3& X, const TNRVector3& Lo, const TNRVector3& Hi);
    bool SearchDriveHPTeTc(TNRVector4& X, const TNRVector4& Lo, const TNRVector4& Hi);
    // The combination evaluations: Tc solved at the given (or cascade) Te,
    // Te solved when the evaporator cannot supply the load; Te and Tc
    // solved.
    void CalcCombHPTc(const TvbkCapCombinations& ACaps, bool ASolveSide);
    void CalcCombHPTeTc(const TvbkCapCombinations& ACaps, bool ASolveSide);
    // The speed-controlled lead of each mode; ATryMin first tries the
    // upper rung with the lead at its minimum.
    void FindDriveCapHPTc(bool ATryMin);
    void FindDriveCapHPTeTc(bool ATryMin);
    // The heating counterpart of LeadAtMinimumCovers.
    bool LeadAtMinimumCoversHeating(const TCapCombCalcProc& ACalc);
    TAdvancedWaterCooledCondenser* AdvancedCondenser() const;
    TAdvancedWaterEvaporator* AdvancedEvaporator() const;

    // Runs a mode's body and ends the solve: the mode's flags (taken before
    // EndSolve). A model that fails outside the searches (an exception of
    // the kinds a search counts as "not found") ends the solve with
    // wNotCalculated and the hour's record without energy; the warning
    // handlers then mark the hour as not calculated. Any other exception
    // is a programming error and passes to the caller.
    TWarnings Solve(const std::function<void()>& Body);

    double CondenserCapacity() const;
    bool SolveCondenserSide() const;

    TvbkCapCombination FInputCap;
    TWarnings FWarnings;
    TWarnings FCycleWarnings;
    TInputData FInputData;

private:
    // The condensing temperatures CalcCombTc's searches found, by the hash
    // of their search key: a year meets the same ambient, load and rung
    // again and again. A kept root is taken only after a cycle run at it
    // meets the search's own test of convergence (CalcCombTc).
    TKeptRoots<double> FTcRoots;
    std::vector<double> FTcKey;
};
