// The common base of the operating-point solvers of a pack. A pack almost
// never runs exactly at the capacity an hour asks for: it runs part of the
// hour in one capacity combination and the rest in the next lower one. The
// base owns the capacity ladder of its pack, the cycle delegate that
// evaluates one combination and five result records; it finds the pair of
// neighbouring rungs that brackets the demand (cooling or heating capacity),
// starting from last hour's pair and moving one rung at a time, and mixes
// the two results by the share of the hour spent in each. The derived
// solvers evaluate a combination (which temperatures are known, which are
// solved for) and decide the weights.
//
// Units as in TvbkPackResults (K, Pa, W, kg/s); demands in W. Main thread
// only; the solver, its delegate and its records are not shared.
#pragma once

#include "Zav.Compressor.Types.h"
#include "Zav.CycleCalc.Results.h"

#include <functional>
#include <memory>
#include <string>

class TRefrigerantWrapper;
class TvbkCompressorPackModel;
class TvbkPackCapCombinationList;
class ZavCycleCalcDelegate;
struct TInputData;

// Evaluates one capacity combination (ACaps holds exactly one: the
// capacities of each compressor in pack order) so that StorePackResults can
// store it. ASolveSide: also solve the condenser or evaporator side when
// the combination overloads it. AConvSpeed: run the cycle with its
// converged-speed flag (only the transcritical solver reads it).
using TCapCombCalcProc = std::function<void(const TvbkCapCombinations& ACaps, bool ASolveSide, bool AConvSpeed)>;

class TvbkBasicCompressorQuelvor {
public:
    // The ladder (empty until InitCalc), the five records zeroed, the
    // weights 1, the LT wrapper without a refrigerant and the delegate on
    // APack, which stays referenced. The per-compressor arrays of the lowest,
    // lower, upper and weighted records get the pack's compressor counts.
    // A null pack raises EArgumentException.
    explicit TvbkBasicCompressorQuelvor(TvbkCompressorPackModel* APack);
    virtual ~TvbkBasicCompressorQuelvor();
    TvbkBasicCompressorQuelvor(const TvbkBasicCompressorQuelvor&) = delete;
    TvbkBasicCompressorQuelvor& operator=(const TvbkBasicCompressorQuelvor&) = delete;

    // Puts the pack's speed-controlled compressor in front, builds the
    // ladder, starts the bracket at the two lowest rungs (both 0 for a
    // ladder of one rung) and zeroes the records. Once, before the first
    // solve.
    void InitCalc(TvbkCombinationType CombinationType);
    // The records of an hour in which the pack stands still: every one
    // zeroed with its TAmbCalc := TCondAmb (K).
    void InitResults(double TCondAmb);

    // Moves the bracket [MinCap, MaxCap] from its present place until the
    // lower rung delivers at most QeLow and the upper at least QeHigh (the
    // parasitic load of each record added to both sides), or the ladder
    // ends. Each rung visited is evaluated with ACalc into MinCalc or
    // MaxCalc; LowestCalc takes the lower result when it cools, else the
    // upper one when that cools.
    void FindCapBracketQe(double QeLow, double QeHigh, const TCapCombCalcProc& ACalc);
    // The same on heating capacity; a rung with every compressor off is not
    // run: the delegate's cleared results are stored for it. LowestCalc is
    // not touched.
    void FindCapBracketQc(double Qc, const TCapCombCalcProc& ACalc);

    // Copies the result of the cycle the delegate evaluated last.
    virtual void StorePackResults(TvbkPackResults& APackResults);
    // WeightCalc := the mix of MinCalc and MaxCalc with the current weights:
    // flows, powers and heats with Weight, state properties with
    // PropWeight, the parallel compressors' figures with ItWeight.
    virtual void WeightResults();

    TvbkPackResults& LowestCalc() const { return *FLowestCalc; }
    TvbkPackResults& MinCalc() const { return *FMinCalc; }
    TvbkPackResults& MaxCalc() const { return *FMaxCalc; }
    TvbkPackResults& WeightCalc() const { return *FWeightCalc; }
    TvbkPackResults& WeightCalcLT() const { return *FWeightCalcLT; }
    double Weight() const { return FWeight; }
    double ItWeight() const { return FItWeight; }
    double WeightMt() const { return FMtWeight; }
    double PropWeight() const { return FPropWeight; }
    bool Continuous() const { return FContinuous; }
    TvbkCompressorPackModel* Pack() const { return FPack; }
    std::string RNumberLT() const;
    void SetRNumberLT(const std::string& Value);
    TRefrigerantWrapper& RefrigLT() const { return *FRefrigLT; }
    // The pack's condenser (evaporator) is a zone model with refrigerant
    // properties.
    bool IsAdvancedCondenser() const;
    bool IsAdvancedEvaporator() const;
    bool Transcritical() const;

    // The ladder, the delegate and the present bracket.
    TvbkPackCapCombinationList& PackComb() const { return *FPackComb; }
    ZavCycleCalcDelegate& CycleCalc() const { return *FCycleCalc; }
    int MinCap() const { return FMinCap; }
    int MaxCap() const { return FMaxCap; }

protected:
    // Evaluates ladder rung Index with ACalc into R.
    void EvaluateRung(int Index, const TCapCombCalcProc& ACalc, TvbkPackResults& R);
    // The same, without running a rung whose capacities sum to zero.
    void EvaluateRungQc(int Index, const TCapCombCalcProc& ACalc, TvbkPackResults& R);

    // The hour between the lower and the upper rung on the cooling demand
    // D.QeCst (wPackOnOff into Warnings when the lower rung stands still)
    // or on the heating demand D.QcCst; the weighted record into
    // WeightCalc, the lead not continuous. Under a cooling limit the heating
    // weight is the smaller of the heating and the cooling share, and never
    // leaves 0..1.
    void WeightOnOffQe(const TInputData& D, TWarnings& Warnings);
    void WeightOnOffQc(const TInputData& D);
    // The demand residual of the cycle the delegate ran last: heating, or
    // cooling with D.EnforceQeCst, relative to the demand.
    double DemandResidual(const TInputData& D) const;

    TvbkCompressorPackModel* FPack = nullptr;
    std::unique_ptr<TRefrigerantWrapper> FRefrigLT;
    std::unique_ptr<ZavCycleCalcDelegate> FCycleCalc;
    std::unique_ptr<TvbkPackCapCombinationList> FPackComb;
    std::unique_ptr<TvbkPackResults> FLowestCalc;
    std::unique_ptr<TvbkPackResults> FMinCalc;
    std::unique_ptr<TvbkPackResults> FMaxCalc;
    std::unique_ptr<TvbkPackResults> FWeightCalc;
    std::unique_ptr<TvbkPackResults> FWeightCalcLT;
    double FWeight = 1.0;      // share of the hour in the upper combination
    double FMtWeight = 1.0;    // medium-temperature weight
    double FItWeight = 1.0;    // weight of the parallel compressors' figures
    double FPropWeight = 1.0;  // weight of the state properties
    bool FContinuous = false;  // the last solve ended in the speed-controlled lead
    int FMinCap = 0;           // ladder index of the lower combination
    int FMaxCap = 0;           // ladder index of the upper combination
    double FResDTsc = 0.0;

private:
    // The one-combination list EvaluateRung hands to the calculation, kept
    // so that no list is made and freed for every rung of every hour.
    TvbkCapCombinations FRungCaps;
};
