/*
 * Solves one hour of a heat pump from the heating side down to the source. Calculate converts
 * temperatures to the solvers' units, solves the MT stage against the heating demand, then hands
 * that stage's evaporator heat and evaporating temperature to the LT stage as its condenser load
 * and condenser ambient, so the MT solve has to come first. Both solvers keep their latest
 * results, and the backup heater step, the warning callback and the results store read them from
 * there. The constructor fills the pack models from the stored designs before an hour is solved.
 */
#include "Zav.HeatPump.Pack.h"

#include "Zav.BackupHeater.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Evaporator.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double KelvinOffset = 273.15;
// Temperatures that mean "no value" (degC, or K where a limit is open).
constexpr double NoTemperature = -300.0;

// Decides which solver entry a stage uses: true makes the evaporating temperature an input, false
// leaves it to be found. Calculate allows cmOptIntermP for the MT stage but not for the LT stage,
// where that setting counts as unknown.
bool TeKnownBy(TvbkTcCtrlMethod Ctrl, bool AllowOptIntermP)
{
    return Ctrl == cmCst || Ctrl == cmProfile || Ctrl == cmTAmb || (AllowOptIntermP && Ctrl == cmOptIntermP);
}

// The demand limit of a stage: none when no evaporator demand is given.
TQdotLimitType DemandLimit(const TvbkSuctionSideHP& SucSide, double& QeRequired)
{
    // A negative demand means none, while zero is still a demand and keeps the limit. QeRequired
    // is a reference and is rewritten so that limit and demand agree: 5000 W with limit None
    // becomes -1, and -1 W with any limit returns None.
    const TQdotLimitType limit = QeRequired < 0 ? TQdotLimitType::None : SucSide.QeLimit;
    if (limit == TQdotLimitType::None)
        QeRequired = -1;
    return limit;
}

}  // namespace

TSystemTwoStageHeating::TSystemTwoStageHeating(TvbkPackSystem* ASystem) : TZavSystemCalculator(ASystem)
{
    IntermediateLoad = TIntermediateLoad::None;
    FirstCall = true;
    const TvbkSystemType type = System()->SystemType();

    FQuelvorLT = CreateQuelvor(PackPropertiesLT());
    if (TransBoosterSystemTypes.Contains(type))
        PackLT().SetBooster(true);
    PackLT().SetIsHeatPump(true);
    PackMT().SetIsHeatPump(true);
    const bool cascade = CascadeSystemTypes.Contains(type);
    PackLT().SetCascadePackType(cascade ? TCascadePackType::Bottom : TCascadePackType::None);
    PackMT().SetCascadePackType(cascade ? TCascadePackType::Top : TCascadePackType::None);

    // Calculate casts this solver back to its concrete class by reference, which throws
    // std::bad_cast on a mismatch, so the choice here and the branches there must stay in step.
    if (Transcritical())
        FQuelvorMT = std::make_unique<TvbkCompressorQuelvorTrans>(&PackMT());
    else
        FQuelvorMT = CreateQuelvor(PackPropertiesMT());
    FQuelvorMT->SetRNumberLT(PackLT().RNumber());

    if (type != stBoiler) {
        DesignToCondenserHP(PackPropertiesMT());
        if (TwoPackSystemTypes.Contains(type)) {
            // The low stage takes the source design here. The MT evaporator gets a design only in
            // a cascade or, further down, in a system with one pack.
            DesignToEvaporatorHP(PackPropertiesLT());
            if (cascade) {
                DesignToEvaporatorHP(PackPropertiesMT());
                // The low stage condenses into the MT cascade evaporator: a
                // standard condenser of that exchanger's size, without fans
                // and without subcooling.
                TvbkDischargeSideHP& discLT = DiscSideLT();
                // Both sides of the shared exchanger get the same nominal figures: 5 K and 8000 W
                // on the MT evaporator become 5 K and 8000 W on the LT condenser. discLT refers to
                // the stored properties, so they have to be complete before DesignToCondenserHP
                // carries them into the pack model.
                const TvbkCascadeEvaporatorDesign& cascadeEvap = SucSideMT().CascadeEvaporatorDesign();
                discLT.SetCondenserType(ctAirCooled);
                TvbkAirCooledCondenserDesignHP& design = discLT.AirCooledCondenserDesignHP();
                design.NonStandard = false;
                design.DTNom().SetSIValue(cascadeEvap.DTNom().GetSIValue());
                design.QNom().SetSIValue(cascadeEvap.QNom().GetSIValue());
                design.WFanNom().SetSIValue(0.0);
                discLT.CondenserCtrl().DTsc.SetSIValue(0.0);
                DesignToCondenserHP(PackPropertiesLT());
            }
        } else {
            DesignToEvaporatorHP(PackPropertiesMT());
        }
    }
    // A virtual call inside a constructor runs this class's InitSolvers; an override in a derived
    // class is not reached from here.
    InitSolvers();
}

// Defined here because the header only forward-declares the solver classes, and unique_ptr needs
// the complete types to delete them.
TSystemTwoStageHeating::~TSystemTwoStageHeating()
{
    FQuelvorMT.reset();
    FQuelvorLT.reset();
}

void TSystemTwoStageHeating::InitSolvers()
{
    FQuelvorLT->InitCalc(ctSequential);
    FQuelvorMT->InitCalc(ctSequential);
}

// This accessor and the five after it are const but return modifiable references, so a caller can
// change the system's stored properties through them.
TvbkDischargeSideHP& TSystemTwoStageHeating::DiscSideMT() const
{
    return PackPropertiesMT().DischargeSideHP();
}

TvbkDischargeSideHP& TSystemTwoStageHeating::DiscSideLT() const
{
    return PackPropertiesLT().DischargeSideHP();
}

TvbkDischargeSideHP& TSystemTwoStageHeating::DiscSideAC() const
{
    return PackPropertiesAC().DischargeSideHP();
}

TvbkSuctionSideHP& TSystemTwoStageHeating::SucSideMT() const
{
    return PackPropertiesMT().SuctionSideHP();
}

TvbkSuctionSideHP& TSystemTwoStageHeating::SucSideLT() const
{
    return PackPropertiesLT().SuctionSideHP();
}

TvbkSuctionSideHP& TSystemTwoStageHeating::SucSideAC() const
{
    return PackPropertiesAC().SuctionSideHP();
}

void TSystemTwoStageHeating::DesignToCondenserHP(TvbkPackProperties& Properties) const
{
    Properties.DischargeSideHP().DesignToCondHP(Properties.Pack().Condenser());
}

void TSystemTwoStageHeating::DesignToEvaporatorHP(TvbkPackProperties& Properties) const
{
    Properties.SuctionSideHP().DesignToEvap(Properties.Pack().Evaporator());
}

TvbkPackState TSystemTwoStageHeating::GetHeatingPackState(const TvbkDischargeSideHP& /*DiscSide*/,
                                                          const TBackupHeaterInfo* BackupHeater,
                                                          const TvbkAmb& EvapAmb, double Q) const
{
    if (Q < 0.01)
        return psNoLoad;
    if (BackupHeater == nullptr || !BackupHeater->Enabled())
        return psOn;
    // Parallel operation is decided before the source temperature is looked at, so the switch-over
    // temperature has no influence on it.
    if (BackupHeater->ParallelMode())
        return psAuxBoilerPartly;
    // TAmb must already hold the source temperature, which SetEvapAmbTemp provides. With a
    // switch-over at 275.15 K the threshold is 2 - 0.1 = 1.9 degC: a source at 1.95 degC still
    // runs the heat pump, one at 1.8 degC leaves the demand to the heater.
    if (EvapAmb.TAmb < BackupHeater->TambSwitchBivalent().GetSIValue() - KelvinOffset - 0.1)
        return psAuxBoilerOnly;
    return psOn;
}

void TSystemTwoStageHeating::SetEvapAmbTemp(const TvbkSuctionSideHP& SucSide, TvbkAmb& EvapAmb) const
{
    // There is no default branch: an evaporator type without a case keeps the TAmb it came with.
    switch (SucSide.EvaporatorType) {
        case etGroundEvaporator:
        case etAdvancedWaterEvaporator:
            EvapAmb.TAmb = EvapAmb.TReturn;
            break;
        case etAirEvaporator:
            EvapAmb.TAmb = EvapAmb.Tdry;
            break;
        case etCascade:
            EvapAmb.TAmb = NoTemperature;
            break;
    }
}

void TSystemTwoStageHeating::CalculateSubcriticalHP(
    TvbkCompressorQuelvor& Quelvor, TvbkCompressorPackModel& Pack, const TvbkSuctionSideHP& SucSide,
    const TvbkDischargeSideHP& DiscSide, double TeBottom, double TeMax, double Te, double Volt, bool TeKnown,
    const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb, TWarnings& Warnings, double QcRequired, double QeRequired)
{
    const double etaT = SucSide.EtaT.GetSIValue();
    const double dtsc = DiscSide.CondenserCtrl().DTsc.GetSIValue();
    double dtCascade = 0.0;
    double dtsh = 0.0;
    double dtshNonUse = 0.0;
    double te = 0.0;
    if (SucSide.EvaporatorType == etCascade) {
        // A cascade evaporator has no ambient to derive a temperature from, so te is the constant
        // value itself and the superheat equals the exchanger's nominal temperature difference,
        // with no non-useful part. The difference is read from the pack model, not from SucSide,
        // so the design must have been pushed before.
        dtCascade = Pack.Evaporator().Evaporator().DTNom();
        dtsh = dtCascade;
        te = Te - KelvinOffset;
    } else {
        dtshNonUse = SucSide.DTshNonUse.GetSIValue();
        // The total superheat is split for the solver: 8 K in total with a DTshNonUse of 3 K
        // passes 5 K and 3 K.
        dtsh = SucSide.DTshTot.GetSIValue() - dtshNonUse;
        te = SucSide.GetTe(EvapAmb, Te - KelvinOffset, TeMax - KelvinOffset, false, NoTemperature, false);
    }
    // Has to precede the solver calls because it may set QeRequired to -1. The parameter is a
    // copy, so the caller's demand stays as it was.
    const TQdotLimitType limit = DemandLimit(SucSide, QeRequired);
    // Only the first call receives te. The second leaves the evaporating temperature to the
    // solver, which gets TeBottom and TeMax as its bounds.
    if (TeKnown)
        Warnings = Quelvor.Find_CompCap_UAevap_Tc_Given_Qc_Te_UAcond(
            &Pack, TeBottom - KelvinOffset, te, TeMax - KelvinOffset, dtsh, dtshNonUse, dtCascade, dtsc, etaT,
            0.0, QcRequired, QeRequired, Volt, limit, EvapAmb, CondAmb);
    else
        Warnings = Quelvor.Find_CompCap_Te_Tc_Given_Qc_UAevap_UAcond(
            &Pack, TeBottom - KelvinOffset, TeMax - KelvinOffset, dtsh, dtshNonUse, dtCascade, dtsc, etaT,
            0.0, QcRequired, QeRequired, Volt, limit, EvapAmb, CondAmb);
}

void TSystemTwoStageHeating::CalculateTranscriticalHP(
    TvbkCompressorQuelvorTrans& Quelvor, TvbkCompressorPackModel& Pack, const TvbkSuctionSideHP& SucSide,
    const TvbkDischargeSideHP& DiscSide, double TeMax, double Te, double Volt, bool TeKnown,
    const TvbkAmb& EvapAmb, const TvbkAmb& CondAmb, TWarnings& Warnings, double QcRequired, double QeRequired)
{
    const double dtshNonUse = SucSide.DTshNonUse.GetSIValue();
    const double dtsh = SucSide.DTshTot.GetSIValue() - dtshNonUse;
    const double etaT = SucSide.EtaT.GetSIValue();
    const double dtgo = DiscSide.DTgo.GetSIValue();
    // Temperature differences such as this one go to the solver unchanged, since a kelvin and a
    // degree Celsius are the same step. Absolute temperatures such as tReceiverCst need the offset
    // subtracted.
    const double dtReceiver = SucSide.DTReceiver.GetSIValue();
    const double tReceiverCst = SucSide.TReceiverCst.GetSIValue() - KelvinOffset;
    const TvbkTcCtrlMethod receiverCtrl = SucSide.TReceiverCtrl;
    const double pgcMin = DiscSide.PgcMin.GetSIValue();
    const TQdotLimitType limit = DemandLimit(SucSide, QeRequired);
    // Unlike the subcritical case, the constant receiver temperature is passed along when the
    // evaporating temperature is determined.
    const double te =
        SucSide.GetTe(EvapAmb, Te - KelvinOffset, TeMax - KelvinOffset, false, tReceiverCst, true);
    if (TeKnown)
        Warnings = Quelvor.Find_CompCap_UAevap_Tc_Given_QcOrQe_Te_UAcond(
            &Pack, te, TeMax - KelvinOffset, dtsh, dtshNonUse, dtgo, dtReceiver, tReceiverCst, etaT, 0.0,
            QcRequired, QeRequired, Volt, pgcMin, receiverCtrl, limit, EvapAmb, CondAmb);
    else
        Warnings = Quelvor.Find_CompCap_Te_Tc_Given_QcOrQe_UAevap_UAcond(
            &Pack, TeMax - KelvinOffset, dtsh, dtshNonUse, dtgo, dtReceiver, tReceiverCst, etaT, 0.0,
            QcRequired, QeRequired, Volt, pgcMin, receiverCtrl, limit, EvapAmb, CondAmb);
}

void TSystemTwoStageHeating::CalcBackupHeater(const TvbkPackResults& WeightCalc, TWarnings& Warnings,
                                              double QcReq)
{
    double qRest = QcReq - WeightCalc.Qc;
    if (!Warnings.Contains(wCapTooLow) || std::fabs(qRest) <= 1e-12)
        return;
    // Stored before CalcConsumption, because afterwards qRest is read as the part still uncovered.
    // For a demand of 10000 W and 7000 W from the stage, the request is 3000 W; if 1000 W remains,
    // 2000 W was delivered and wCapTooLow stays set. With a consumption of zero the request stays
    // recorded and the delivered heat stays as Calculate reset it.
    QcBackupReq = qRest;
    const TBackupHeaterInfo& heater = System()->BackupHeaterInfo();
    const double w = heater.CalcConsumption(qRest);
    if (w == 0.0)
        return;
    WBackupHeaterMT = w;
    QcBackupDel = QcBackupReq - qRest;
    BackupHeaterCap = QcBackupDel / heater.BoilerQcCap().GetSIValue();
    if (std::fabs(qRest) <= 1e-12)
        Warnings.Exclude(wCapTooLow);
}

void TSystemTwoStageHeating::Calculate(const TvbkAmb& EvapAmb, double TSupply, double TReturn, double QeReq,
                                       double QcReqMT, TvbkSystemState SystemState,
                                       const THandleHeatingModeWarnings& HandleWarnings,
                                       TvbkSystemResultsStore& ResStore)
{
    // Works on a copy, because SetEvapAmbTemp overwrites TAmb and the caller's ambient is const.
    TvbkAmb source = EvapAmb;
    TvbkPackState packStateMT = psNoLoad;
    TvbkPackState packStateLT = psNoLoad;
    TWarnings warningsMT;
    TWarnings warningsLT;
    const double qcReq = std::max(QcReqMT, 0.0);
    // CalcBackupHeater can return without touching these members, so they are cleared here to keep
    // an earlier hour's figures out of the results.
    WBackupHeaterMT = 0.0;
    QcBackupReq = 0.0;
    QcBackupDel = 0.0;
    BackupHeaterCap = 0.0;
    double qcCondLT = 0.0;

    const TvbkSystemType type = System()->SystemType();
    const bool twoStage = TwoStageSystemTypes.Contains(type);
    TvbkSuctionSideHP& sucLT = SucSideLT();
    TvbkSuctionSideHP& sucMT = SucSideMT();
    const bool teKnownLT = TeKnownBy(sucLT.TeCtrl, false);
    const bool teKnownMT = TeKnownBy(sucMT.TeCtrl, true);
    const double teConstLT = sucLT.TeConst.GetSIValue();
    const double teMaxLT = sucLT.TeMax.GetSIValue();
    const double teConstMT = sucMT.TeConst.GetSIValue();
    const double teMaxMT = sucMT.TeMax.GetSIValue();

    // The source is met by the lowest stage, so its suction side sets both the ambient and whether
    // an evaporator demand applies.
    const TvbkSuctionSideHP& sourceSide = twoStage ? sucLT : sucMT;
    SetEvapAmbTemp(sourceSide, source);
    if (sourceSide.QeLimit == TQdotLimitType::None)
        QeReq = -1;

    TvbkAmb condAmb;
    // The general fill comes first so that the three water temperatures set after it remain. A
    // supply of 308.15 K becomes 35 degC.
    condAmb.SetConstTemp(NoTemperature);
    condAmb.Tdry = TSupply - KelvinOffset;
    condAmb.TSupply = TSupply - KelvinOffset;
    condAmb.TReturn = TReturn - KelvinOffset;
    TvbkAmb condAmbLT;
    condAmbLT.SetConstTemp(NoTemperature);

    const double sourceK = source.TAmb + KelvinOffset;
    if (SystemState == ssOn) {
        // Both demands are added, so an evaporator demand of 3000 W starts the stage even when no
        // heating is asked for.
        packStateMT = GetHeatingPackState(DiscSideMT(), &System()->BackupHeaterInfo(), source, qcReq + QeReq);
        if (!IsPackRunning(packStateMT)) {
            // An idle stage still needs initialised results, since the callback and the results
            // store below read the solver whether or not it ran.
            FQuelvorMT->InitResults(sourceK);
            if (packStateMT == psAuxBoilerOnly) {
                // CalcBackupHeater returns at once unless this flag is set, and no solve has set
                // it here. The flag is cleared again if the heater covers the whole remainder.
                warningsMT.Include(wCapTooLow);
                CalcBackupHeater(FQuelvorMT->WeightCalc(), warningsMT, qcReq);
            }
        } else {
            if (twoStage) {
                // The low stage is not solved yet, so its evaporating temperature is determined
                // from its settings and the source, and serves as the lower limit for the MT
                // stage. The -1 below keeps the evaporator demand away from the MT stage; it goes
                // to the low stage instead.
                const double teLT = sucLT.GetTe(source, teConstLT - KelvinOffset, teMaxLT - KelvinOffset,
                                                false, NoTemperature, false);
                CalculateSubcriticalHP(dynamic_cast<TvbkCompressorQuelvor&>(*FQuelvorMT), PackMT(), sucMT,
                                       DiscSideMT(), teLT + KelvinOffset, teMaxMT, teConstMT, VoltMT(),
                                       teKnownMT, source, condAmb, warningsMT, qcReq, -1);
                // Heat taken up by the MT evaporator is what the low stage must deliver: 10000 W
                // of heating with 7000 W drawn at the evaporator gives the low stage a demand of
                // 7000 W.
                qcCondLT = FQuelvorMT->WeightCalc().Qe;
            } else if (Transcritical()) {
                CalculateTranscriticalHP(dynamic_cast<TvbkCompressorQuelvorTrans&>(*FQuelvorMT), PackMT(),
                                         sucMT, DiscSideMT(), teMaxMT, teConstMT, VoltMT(), teKnownMT, source,
                                         condAmb, warningsMT, qcReq, QeReq);
            } else {
                // Without a low stage there is no lower limit: -300 is taken as K here and reaches
                // the solver as -573.15 degC.
                CalculateSubcriticalHP(dynamic_cast<TvbkCompressorQuelvor&>(*FQuelvorMT), PackMT(), sucMT,
                                       DiscSideMT(), NoTemperature, teMaxMT, teConstMT, VoltMT(), teKnownMT,
                                       source, condAmb, warningsMT, qcReq, QeReq);
            }
            // Must follow the MT solve. An evaporating temperature of 268.15 K makes the low stage
            // condense against -5 degC. In a one-stage system the value is set but not read.
            condAmbLT.SetConstTemp(FQuelvorMT->WeightCalc().TeCalc - KelvinOffset);
            if (packStateMT == psAuxBoilerPartly)
                CalcBackupHeater(FQuelvorMT->WeightCalc(), warningsMT, qcReq);
        }

        packStateLT =
            twoStage ? GetHeatingPackState(DiscSideLT(), nullptr, source, qcCondLT + QeReq) : psNoLoad;
        if (!IsPackRunning(packStateLT)) {
            FQuelvorLT->InitResults(sourceK);
        } else {
            // Raised ahead of the callback and the store, so nothing of this hour is reported or
            // saved.
            if (!CascadeSystemTypes.Contains(type))
                throw Exception("Booster heat pump not implemented yet");
            CalculateSubcriticalHP(*FQuelvorLT, PackLT(), sucLT, DiscSideLT(), NoTemperature, teMaxLT,
                                   teConstLT, VoltLT(), teKnownLT, source, condAmbLT, warningsLT, qcCondLT,
                                   QeReq);
        }
    } else {
        // With the system off both pack states stay psNoLoad and the warnings stay empty, yet the
        // hour is still reported and stored.
        FQuelvorMT->InitResults(sourceK);
        FQuelvorLT->InitResults(sourceK);
    }

    // Runs after the backup heater, so a shortage it covered is no longer flagged. The callback
    // receives the results as a modifiable reference, and changes it makes there come before the
    // store reads the solver.
    if (HandleWarnings)
        HandleWarnings(FQuelvorMT->WeightCalc(), PackMT(), sucMT, DiscSideMT(), warningsMT, qcReq, QcBackupDel,
                       QeReq, false, IsPackRunning(packStateMT));
    ResStore.AddResultsHP(*FQuelvorMT, qcReq, qcCondLT, QcBackupReq, QcBackupDel, BackupHeaterCap,
                          WBackupHeaterMT, QeReq, SystemState, packStateMT);
    // The LT solver is initialised in one-stage systems too, but its results are passed on only
    // here. The delivered backup heat is 0.0 because the heater serves the heating stage.
    if (twoStage) {
        if (HandleWarnings)
            HandleWarnings(FQuelvorLT->WeightCalc(), PackLT(), sucLT, DiscSideLT(), warningsLT, qcCondLT, 0.0,
                           QeReq, true, IsPackRunning(packStateLT));
        ResStore.AddResultsLTHP(*FQuelvorLT, qcCondLT, QeReq, packStateLT);
    }
}
