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
#include "Zav.HeatExchanger.Types.h"
#include "Zav.Pack.h"
#include "Zav.Pack.Types.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <functional>
#include <memory>

class TvbkBasicCompressorQuelvor;
class TvbkCompressorQuelvor;
class TvbkDischargeSide;
class TvbkPackResults;
class TvbkSuctionSide;
class TvbkSystemResultsStore;

// Hands the warning flags of one running pack to the caller: the pack
// solver's weighted result, the pack, its suction side, the flags, the
// pack's mechanical load (W) and whether it is the LT pack.
using THandleCondUnitWarnings =
    std::function<void(const TvbkPackResults& Results, const TvbkCompressorPackModel& Pack,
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
    // Solves the pack in Mode with Args; the default runs the solver.
    virtual TWarnings SolveSubcritical(TvbkCompressorQuelvor& Quelvor, TSubcriticalSolveMode Mode,
                                       const TSubcriticalSolveArgs& Args);
};
