// The refrigeration layer of the hourly system calculators: for one
// compressor pack it shares the hour's demand out between free cooling,
// ground water and the compressors (GetPackState), chooses the mode of the
// operating-point solver from what is known on the evaporating and the
// condensing side and calls it (CalculateSubcritical), and supplies the
// condenser ambient (UpdateCondAmb), the subcooling behind a closed
// intercooler (GetDTscAfterIntercooler) and the search for the condensing
// temperature of a condenser shared by two packs (SolveCommonCondenserTc).
//
// The solver modes are reached through the virtual SolveSubcritical, which
// receives the chosen mode and every argument in one record, so that a
// test can record what the calculator asks of the solver.
//
// The hourly sequence of a refrigeration system is the virtual Calculate;
// the warning flags of each running pack reach the caller through a
// THandleCondUnitWarnings callback.
//
// Units: temperatures in K where a name ends in K and in the fields;
// TvbkAmb records and the solver arguments in degC; heat flows and powers
// in W; pressures in Pa. Main thread only.
#pragma once

#include "Zav.Compressor.Types.h"
#include "Zav.Control.OptimumCopTrans.h"
#include "Zav.HeatExchanger.Types.h"
#include "Zav.Pack.h"
#include "Zav.Pack.Types.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <functional>
#include <memory>

class TvbkBasicCompressorQuelvor;
class TvbkCompressorQuelvor;
class TvbkCompressorQuelvorTrans;
class TvbkDischargeSide;
class TvbkHeatRecovery;
class TvbkPackResults;
class TvbkPumpPower;
class TvbkSuctionSide;
class TvbkSystemResultsStore;

// Hands the warning flags of one running pack to the caller: the pack
// solver's weighted result (the caller may mark it unusable), the pack, its
// suction side, the flags, the pack's mechanical load (W) and whether it is
// the LT pack.
using THandleCondUnitWarnings =
    std::function<void(TvbkPackResults& Results, const TvbkCompressorPackModel& Pack,
                       const TvbkSuctionSide& SucSide, TWarnings Warnings, double QeMech, bool IsLT)>;

// The five refrigeration modes of the subcritical solver.
enum class TSubcriticalSolveMode {
    Find_CompCap_Tc_Given_Qe_Te_CondCap,
    Find_Qe_CondCap_Given_Te_Tc_CompCap,
    Find_CompCap_CondCap_Given_Qe_Te_Tc,
    Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc,
    Find_CompCap_Te_Tc_Given_Qe_UAevap_CondCap
};

// The arguments of a subcritical solve, degC and K. The modes with a known
// Te read Te; the others UAEvap (W/K) and TSec. TdSat, Tc and TbLiq are
// read only by the modes with a known Tc.
struct TSubcriticalSolveArgs {
    TvbkCompressorPackModel* Pack = nullptr;
    double Te = 0.0;
    double UAEvap = 0.0;
    double TSec = 0.0;
    double DTsh = 0.0;
    double DTshNonUse = 0.0;
    double DTshSuction = -999.0;
    double TdSat = 0.0;
    double Tc = 0.0;
    double TbLiq = 0.0;
    double DTsc = 0.0;
    double TcMin = 0.0;
    double EtaT = 0.0;
    double EtaSucAccum = 0.0;
    double DTshIhx = 0.0;
    double QeCst = 0.0;
    double Volt = 0.0;
    double DTrefDesup = 0.0;
    double QsubcCommonLiq = 0.0;
    double hDiscLT = 0.0;
    double ltLoadPercent = 0.0;
    TvbkAmb CondAmb;
    double TEndHR = 0.0;
    bool CalcCondenser = false;
    bool CalcQDesup = false;
};

// The three refrigeration modes of the transcritical solver.
enum class TTranscriticalSolveMode {
    Find_CompCap_CondCap_Given_Qe_Te_Tc,
    Find_Qe_Given_Te_Pgc,
    Find_TambMax_Given_Qe_CompCap100
};

// The arguments of a transcritical solve: temperatures in degC,
// differences in K, PgcFixed, PMaxReceiver and PMaxGasCooler in bar,
// EjectorPmin in Pa. PgcFixed and CondAmb are not read by the TambMax mode;
// EjectorPmin, Ejector, HdiscLT_a and HdiscLT_b only by the main mode.
struct TTranscriticalSolveArgs {
    TvbkCompressorPackModel* Pack = nullptr;
    const TvbkHeatRecovery* HeatRecovery = nullptr;
    bool HrActive = false;
    double Te = 0.0;
    double DTsh = 0.0;
    double DTshNonUse = 0.0;
    double TeAC = 0.0;
    double DTshIT = 0.0;
    double DTshNonUseIT = 0.0;
    double TInterm = 0.0;
    double EtaT = 0.0;
    double QeCst = 0.0;
    double QeAc = 0.0;
    double QsubcCommonLiq = 0.0;
    double QeSucAccum = 0.0;
    double hDiscLT = 0.0;
    double ltLoadPercent = 0.0;
    double PgcFixed = 0.0;
    TvbkAmb CondAmb;
    double T_tc_min = 0.0;
    double T_sc_max = 0.0;
    double T_sc_min = 0.0;
    double DT_cond_sc = 0.0;
    double DT_sc = 0.0;
    double DTgco_trans = 0.0;
    double TC_factor_1 = 0.0;
    double TC_factor_2 = 0.0;
    double PMaxReceiver = 0.0;
    double PMaxGasCooler = 0.0;
    bool CalcGasCooler = false;
    bool HasIntercooler = false;
    bool TcKnownSc = false;
    bool TgoKnownTc = false;
    TTransPolyParams polyParams{};
    TIntermediateLoad IntermLoad = TIntermediateLoad::None;
    double EjectorPmin = 0.0;
    bool Ejector = false;
    double HdiscLT_a = 0.0;
    double HdiscLT_b = 0.0;
};

class TBaseSystemTwoStageRefrigeration : public TZavSystemCalculator {
public:
    explicit TBaseSystemTwoStageRefrigeration(TvbkPackSystem* ASystem);
    ~TBaseSystemTwoStageRefrigeration() override;

    using TZavSystemCalculator::CreateQuelvor;
    // A new subcritical solver on the stage's pack with the pack and the
    // first compressor's voltage (0 without one); the second form also
    // gives the stage's sides.
    void CreateQuelvor(TvbkPackProperties& Properties, std::unique_ptr<TvbkCompressorQuelvor>& Quelvor,
                       TvbkCompressorPackModel*& Pack, double& Volt) const;
    void CreateQuelvor(TvbkPackProperties& Properties, std::unique_ptr<TvbkCompressorQuelvor>& Quelvor,
                       TvbkCompressorPackModel*& Pack, TvbkSuctionSide*& SucSide, TvbkDischargeSide*& DiscSide,
                       double& Volt) const;

    // A new transcritical solver on the stage's pack; the second form also
    // gives the pack, the sides and the first compressor's voltage.
    std::unique_ptr<TvbkCompressorQuelvorTrans> CreateQuelvorTrans(TvbkPackProperties& Properties) const;
    void CreateQuelvorTrans(TvbkPackProperties& Properties, std::unique_ptr<TvbkCompressorQuelvorTrans>& Quelvor,
                            TvbkCompressorPackModel*& Pack, TvbkSuctionSide*& SucSide,
                            TvbkDischargeSide*& DiscSide, double& Volt) const;

    TvbkDischargeSide& DiscSideMT() const;
    TvbkDischargeSide& DiscSideLT() const;
    TvbkDischargeSide& DiscSideAC() const;
    TvbkSuctionSide& SucSideMT() const;
    TvbkSuctionSide& SucSideLT() const;
    TvbkSuctionSide& SucSideAC() const;

    // One hour (or rating point) of the system: CondAmbLT and CondAmbMT are
    // the two condensers' ambients (Tdry, Twb, RH, TDayMean, TSupply,
    // TReturn filled, degC), TeLT, TeMT, TeAC the evaporating temperatures
    // (degC), PgcPa a fixed gas-cooler pressure (0: not fixed), the
    // demands in W (negative: the pack's full capacity), CalcGasCooler
    // whether the condenser or gas cooler is calculated, HrActiveLT and
    // HrActiveMT whether heat recovery is on this month, GwCoolingOn whether
    // ground-water cooling is. The hour is stored in ResStore; the flags of
    // every running pack go to HandleWarnings.
    virtual void Calculate(const TvbkAmb& CondAmbLT, const TvbkAmb& CondAmbMT, double TeLT, double TeMT,
                           double TeAC, double PgcPa, double QeReqLT, double QeReqMT, double QeReqAC,
                           bool CalcGasCooler, bool HrActiveLT, bool HrActiveMT, bool GwCoolingOn,
                           TvbkSystemState SystemState, const THandleCondUnitWarnings& HandleWarnings,
                           TvbkSystemResultsStore& ResStore) = 0;

    // Splits one pack's demand QeRequired (W) between free cooling, ground
    // water and the compressors. DiscSide may be null (neither free cooling
    // nor ground water); CondAmb is the pack's condenser ambient (degC);
    // QeCondLT the heat an LT pack rejects into this pack, which neither
    // free cooling nor ground water takes. Quelvor and SucSide are not
    // consulted.
    TvbkPackState GetPackState(TvbkBasicCompressorQuelvor* Quelvor, TvbkSuctionSide* SucSide,
                               TvbkDischargeSide* DiscSide, const TvbkAmb& CondAmb, bool GwCoolingOn,
                               bool FullCompCap, double QeCondLT, double QeRequired, double& QeMech,
                               double& QeFree, double& QeGround, double& WFreeCool, double& WGroundWater) const;

    // Prepares the subcritical solver's inputs for one pack and solves it in
    // the mode that what is known selects. TeK, TcMinK, TcCstK in K; QeTot
    // the load the compressors must cover (W); TdSatVal and TbLiqAccum
    // optional temperatures in K (0: not given). The solver's flags go into
    // Warnings; the operating point stays in the solver.
    void CalculateSubcritical(TvbkCompressorQuelvor& Quelvor, TvbkCompressorPackModel& Pack,
                              TvbkSuctionSide& SucSide, TvbkDischargeSide& DiscSide, double TeK, double TcMinK,
                              double TcCstK, double Volt, bool Flooded, bool ForceSuctionSuperheat, bool TcKnown,
                              bool CalcCondenser, bool LTInTwoStage, bool HrActive, bool FullCompCap,
                              double QsubcCommonLiq, double hDiscLT, double ltLoadPercent, const TvbkAmb& CondAmb,
                              TWarnings& Warnings, double QeTot, double TdSatVal, double TbLiqAccum);

    // Prepares the transcritical solver's inputs for the MT pack and solves
    // it: a negative request QeReqMT asks for the full pack at the fixed
    // gas-cooler pressure PgcPa (not solved without one above 10 bar:
    // [wTcNotFound]); an ambient below -100 degC without a fixed pressure
    // asks for the highest ambient at full capacity. Temperatures and
    // differences in K, pressures in Pa. QuelvorLT holds the LT pack's
    // result of the pass. Volt and FullCompCap do not enter the solve.
    void CalculateTranscritical(TvbkCompressorQuelvor& QuelvorLT, TvbkCompressorQuelvorTrans& Quelvor,
                                TvbkCompressorPackModel& Pack, TvbkSuctionSide& SucSide, TvbkSuctionSide& SucSideAC,
                                TvbkDischargeSide& DiscSide, double Te, double TeAC, double TInterm, double PgcPa,
                                double T_tc_min, double T_sc_max, double T_sc_min, double DT_cond_sc, double DT_sc,
                                double DTgco_trans, double TC_factor_1, double TC_factor_2, double pMaxReceiver,
                                double pMaxGasCooler, double Volt, const TTransPolyParams& polyParams,
                                bool CalcGasCooler, bool Flooded, bool HrActive, bool FullCompCap, bool TcKnownSc,
                                bool PgcKnownTc, double QsubcCommonLiq, double QeSucAccum, double hDiscLT,
                                double ltLoadPercent, const TvbkAmb& CondAmb, TWarnings& Warnings, double QeTot,
                                double QeReqAC, double QeReqMT, TIntermediateLoad IntermLoad, bool Ejector);

    // CondAmb.TAmb (degC) from the other fields by the condenser type.
    void UpdateCondAmb(const TvbkDischargeSide& DiscSide, TvbkAmb& CondAmb) const;

    // The subcooling (K) of the liquid behind a closed intercooler at the
    // intermediate temperature Te (K) for the MT pack's refrigerant, a
    // condensing temperature TcCst (K) and the condenser's subcooling DTsc.
    double GetDTscAfterIntercooler(double Te, const TvbkSuctionSide& SucSideMT,
                                   const TvbkDischargeSide& DiscSideMT, double TcCst, double DTsc) const;

    // The constant MT condensing temperature (K) at which the condenser the
    // LT and MT packs share runs at exactly full capacity. ResEq runs a pass
    // at a temperature and returns the condenser's capacity minus 1. TcLow
    // comes in as the lower start and goes out as the lower bound; TcHigh
    // goes out as the upper bound. Sets the MT control to constant
    // condensing (the caller restores it). No exception leaves it.
    bool SolveCommonCondenserTc(const T1DResEq& ResEq, double& TcLow, const TvbkAmb& CondAmb,
                                double& TcHigh) const;

protected:
    // Solves the pack in Mode with Args; the defaults run the solver.
    virtual TWarnings SolveSubcritical(TvbkCompressorQuelvor& Quelvor, TSubcriticalSolveMode Mode,
                                       const TSubcriticalSolveArgs& Args);
    virtual TWarnings SolveTranscritical(TvbkCompressorQuelvorTrans& Quelvor, TTranscriticalSolveMode Mode,
                                         const TTranscriticalSolveArgs& Args);
};

// One hour of any refrigeration system type: one pack (MT) or two (LT and
// MT), subcritical or transcritical, with cascade, intercooler, liquid
// injection, parallel compression, ejector or a shared condenser. The LT
// pack is calculated first, then the MT pack, which may carry the LT
// pack's heat; the pass is repeated where the two depend on each other.
//
// Construction pushes the system's designs into its pack models and sets
// the stage options the system type implies (LT control, booster flag,
// subcooling, flooded evaporators); these changes stay in the system.
class TSystemTwoStageTransRefrigeration : public TBaseSystemTwoStageRefrigeration {
public:
    explicit TSystemTwoStageTransRefrigeration(TvbkPackSystem* ASystem);
    ~TSystemTwoStageTransRefrigeration() override;

    // InitCalc with ctSequential on both solvers.
    virtual void InitSolvers();

    void Calculate(const TvbkAmb& CondAmbLT, const TvbkAmb& CondAmbMT, double TeLT, double TeMT, double TeAC,
                   double PgcPa, double QeReqLT, double QeReqMT, double QeReqAC, bool CalcGasCooler,
                   bool HrActiveLT, bool HrActiveMT, bool GwCoolingOn, TvbkSystemState SystemState,
                   const THandleCondUnitWarnings& HandleWarnings, TvbkSystemResultsStore& ResStore) override;

    // The share of the LT compressors' mass flow in the flow through the MT
    // suction, for an MT demand QeReq (W) at TeMTK with the intermediate
    // temperature TInterm (K); 1 for a demand below -0.1 W.
    double GetLtMassFlowShare(double TeMTK, double QeReq, const TvbkSuctionSide& SucSideMT, double TInterm,
                              const TvbkPackResults& LTResult) const;

    // Copies the gas-cooler control of the MT stage into the fields below.
    void StoreGasCoolerControl(const TvbkSuctionSide& SucSideMT, const TvbkDischargeSide& DiscSideMT);
    // The stage's flooded flag and its refrigerant and secondary pumps (or
    // null).
    void GetPumpPowers(const TvbkPackProperties& Properties, TvbkSuctionSide& SucSide, bool& Flooded,
                       TvbkPumpPower*& RefPump, TvbkPumpPower*& SecPump) const;
    // Push a stage's designs into its pack model.
    void DesignToCondenser(TvbkPackProperties& Properties) const;
    void DesignToEvaporator(TvbkPackProperties& Properties) const;
    void DesignToEjector(TvbkPackProperties& Properties) const;

    TvbkCompressorQuelvor& QuelvorLT() const { return *FQuelvorLT; }
    TvbkBasicCompressorQuelvor& QuelvorMT() const { return *FQuelvorMT; }

    TvbkPumpPower* RefPumpPowMT = nullptr;
    TvbkPumpPower* SecPumpPowMT = nullptr;
    TvbkPumpPower* RefPumpPowLT = nullptr;
    TvbkPumpPower* SecPumpPowLT = nullptr;
    bool ForceSuctionSuperheatMT = false;
    bool FloodedMT = false;
    bool FloodedLT = false;
    // Intermediate (receiver) temperature, K.
    double TInterm = 0.0;
    // The gas-cooler control (K, Pa; the factors in the internal unit).
    double T_tc_min = 0.0;
    double T_sc_max = 0.0;
    double T_sc_min = 0.0;
    double DT_cond_sc = 0.0;
    double DT_sc = 0.0;
    double DTgco_trans = 0.0;
    double TC_factor_1 = 0.0;
    double TC_factor_2 = 0.0;
    bool TcKnownSc = false;
    bool TgoKnownTc = false;
    TTransPolyParams PolyParams{};
    double PMaxGasCooler = 0.0;
    double PMaxReceiver = 0.0;

protected:
    // The inputs and outputs of one hour.
    struct THour {
        TWarnings WarningsMT;
        TWarnings WarningsLT;
        TvbkPackState PackStateMT = psNoLoad;
        TvbkPackState PackStateLT = psNoLoad;
        double QeCondLT = 0.0;
        bool GwCoolingOn = false;
        bool HrActiveMT = false;
        bool HrActiveLT = false;
        bool CalcGasCooler = false;
        double QeReqAC = 0.0;
        double QeReqMT = 0.0;
        double QeReqLT = 0.0;
        double PgcPa = 0.0;
        double TeACK = 0.0;
        double TeMTK = 0.0;
        double TeLTK = 0.0;
        TvbkAmb CondAmbMT;
        TvbkAmb CondAmbLT;
    };

    // One coupled pass over the LT and the MT pack; the coupling residual.
    double CalculatePacks(THour& H);

private:
    std::unique_ptr<TvbkCompressorQuelvor> FQuelvorLT;
    std::unique_ptr<TvbkBasicCompressorQuelvor> FQuelvorMT;
    // FQuelvorMT as the one of its two kinds it is.
    TvbkCompressorQuelvor* FQuelvorMTSub = nullptr;
    TvbkCompressorQuelvorTrans* FQuelvorMTTrans = nullptr;
};
