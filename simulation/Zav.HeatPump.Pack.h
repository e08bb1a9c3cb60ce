// The hourly calculation of heat pumps and of the boiler: the heating stage
// follows the heating demand on its condenser or gas cooler, takes its heat
// from the source (ground, air, water, or in a cascade the low stage) and
// is helped by the backup heater; each stage's warning flags go to the
// caller through a callback.
//
// TSystemTwoStageHeating serves the one-stage subcritical and transcritical
// heat pumps, the two-stage cascade heat pump and the boiler. In a cascade
// the low (LT) stage evaporates at the source and condenses into the
// evaporator of the heating (MT) stage. The backup heater either covers
// what the heat pump lacks (parallel operation) or takes the whole demand
// while the source is below the switch-over temperature (alternative
// operation).
//
// Construction marks both pack models as heat pumps, gives a cascade's
// packs their roles and pushes the heat-pump designs into the pack models'
// condenser and evaporator; a cascade's LT discharge side becomes a
// standard air-cooled condenser sized by the MT cascade evaporator, without
// fan power or subcooling. These changes stay in the system.
//
// Units: Calculate takes the water temperatures in K and the source
// ambient in degC; demands and powers in W; the heat-pump sides hold K.
// Main thread only.
#pragma once

#include "Zav.Compressor.Types.h"
#include "Zav.HeatExchanger.Types.h"
#include "Zav.Pack.Types.h"
#include "Zav.Pack.h"

#include <functional>
#include <memory>

class TBackupHeaterInfo;
class TvbkBasicCompressorQuelvor;
class TvbkCompressorPackModel;
class TvbkCompressorQuelvor;
class TvbkCompressorQuelvorTrans;
class TvbkDischargeSideHP;
class TvbkPackProperties;
class TvbkPackResults;
class TvbkSuctionSideHP;
class TvbkSystemResultsStore;

// Hands one stage's warning flags of an hour to the caller: the stage
// solver's weighted result, the pack, its suction and discharge side, the
// flags, the heat the stage must deliver (W), the heat delivered by the
// backup heater (W), the evaporator demand (W, -1 for none), whether it is
// the low stage, and whether the stage ran this hour (its compressors hold
// a point of this hour only then).
using THandleHeatingModeWarnings = std::function<void(
    TvbkPackResults& Results, const TvbkCompressorPackModel& Pack, const TvbkSuctionSideHP& SucSide,
    const TvbkDischargeSideHP& DiscSide, TWarnings Warnings, double QcReq, double QcBackupDel, double QeReq,
    bool IsLT, bool PackRunning)>;

class TSystemTwoStageHeating : public TZavSystemCalculator {
public:
    // Builds both solvers (the MT one transcritical for the transcritical
    // types), sets the packs' roles, pushes the designs (none for the
    // boiler) and initialises the solvers.
    explicit TSystemTwoStageHeating(TvbkPackSystem* ASystem);
    ~TSystemTwoStageHeating() override;

    // Builds both solvers' capacity combinations in sequential order.
    virtual void InitSolvers();

    // One hour: EvapAmb the source ambient (degC), TSupply and TReturn the
    // heating water (K), QeReq the evaporator demand (W, -1 without a
    // limit on the source side), QcReqMT the heating demand (W). Each
    // stage's flags go to HandleWarnings (the MT stage every hour; an empty
    // callback is not called), and the
    // hour is stored in ResStore. A two-stage heat pump that is not a
    // cascade raises Exception once its low stage has to run.
    virtual void Calculate(const TvbkAmb& EvapAmb, double TSupply, double TReturn, double QeReq, double QcReqMT,
                           TvbkSystemState SystemState, const THandleHeatingModeWarnings& HandleWarnings,
                           TvbkSystemResultsStore& ResStore);

    TvbkDischargeSideHP& DiscSideMT() const;
    TvbkDischargeSideHP& DiscSideLT() const;
    TvbkDischargeSideHP& DiscSideAC() const;
    TvbkSuctionSideHP& SucSideMT() const;
    TvbkSuctionSideHP& SucSideLT() const;
    TvbkSuctionSideHP& SucSideAC() const;

    // The state of a stage with the heating demand Q (W): psNoLoad below
    // 0.01 W; without an enabled backup heater psOn; psAuxBoilerPartly in
    // parallel operation; psAuxBoilerOnly when the source (EvapAmb.TAmb,
    // degC) is more than 0.1 K below the switch-over temperature; psOn
    // otherwise. DiscSide is not consulted; BackupHeater may be null.
    TvbkPackState GetHeatingPackState(const TvbkDischargeSideHP& DiscSide,
                                      const TBackupHeaterInfo* BackupHeater, const TvbkAmb& EvapAmb,
                                      double Q) const;
    // EvapAmb.TAmb by the source: ground and advanced-water sources the
    // return temperature, air the dry-bulb temperature, a cascade -300.
    void SetEvapAmbTemp(const TvbkSuctionSideHP& SucSide, TvbkAmb& EvapAmb) const;
    // A subcritical stage: TeBottom, TeMax and Te (the constant evaporating
    // temperature) in K, -300 K for no lower limit; the flags of the
    // solve become Warnings.
    void CalculateSubcriticalHP(TvbkCompressorQuelvor& Quelvor, TvbkCompressorPackModel& Pack,
                                const TvbkSuctionSideHP& SucSide, const TvbkDischargeSideHP& DiscSide,
                                double TeBottom, double TeMax, double Te, double Volt, bool TeKnown,
                                const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb, TWarnings& Warnings,
                                double QcRequired, double QeRequired);
    // A transcritical stage; temperatures as above.
    void CalculateTranscriticalHP(TvbkCompressorQuelvorTrans& Quelvor, TvbkCompressorPackModel& Pack,
                                  const TvbkSuctionSideHP& SucSide, const TvbkDischargeSideHP& DiscSide,
                                  double TeMax, double Te, double Volt, bool TeKnown, const TvbkAmb& EvapAmb,
                                  const TvbkAmb& CondAmb, TWarnings& Warnings, double QcRequired,
                                  double QeRequired);
    // Lets the system's backup heater cover what the heating stage lacks of
    // QcReq (W) while wCapTooLow is set; clears the flag when it covers all.
    void CalcBackupHeater(const TvbkPackResults& WeightCalc, TWarnings& Warnings, double QcReq);
    // The stage's heat-pump condenser design into its pack's condenser, and
    // its source design into its pack's evaporator.
    void DesignToCondenserHP(TvbkPackProperties& Properties) const;
    void DesignToEvaporatorHP(TvbkPackProperties& Properties) const;

    TvbkCompressorQuelvor& QuelvorLT() const { return *FQuelvorLT; }
    TvbkBasicCompressorQuelvor& QuelvorMT() const { return *FQuelvorMT; }

private:
    std::unique_ptr<TvbkCompressorQuelvor> FQuelvorLT;
    std::unique_ptr<TvbkBasicCompressorQuelvor> FQuelvorMT;
};
