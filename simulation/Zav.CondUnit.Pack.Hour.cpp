// One hour of a refrigeration system: the condenser ambients, the coupled
// passes over the LT and the MT pack, their repetition, the warnings of the
// running packs and the stored hour.
#include "Zav.CondUnit.Pack.h"

#include "CRefrigWrapper.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Condenser.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.PackSystem.ResultsStore.h"

#include <algorithm>
#include <cmath>

namespace {

// Offset from degrees Celsius to kelvin. Calculate takes its evaporating temperatures in Celsius,
// the pack calculations work in kelvin, and CalcCondenser is given Celsius again.
constexpr double T0 = 273.15;

// Lists the control methods for which the condensing temperature counts as given. With any other
// method a common-condenser hour starts from a forced temperature and always goes on to the search
// in Calculate.
bool IsKnownTcControl(TvbkTcCtrlMethod M)
{
    return M == cmCst || M == cmProfile || M == cmTAmb;
}

// The user's condensing control of the MT stage, put back whatever ends the
// hour.
class TCondenserCtrlRestore {
public:
    // The values are copied here, so the object must be created before the hour changes any of
    // them. It keeps a reference to ACtrl, which must outlive it. With AActive false, Restore does
    // nothing.
    TCondenserCtrlRestore(TvbkCondenserCtrl& ACtrl, bool AActive)
        : FCtrl(ACtrl), FActive(AActive), FTcCtrl(ACtrl.TcCtrl), FTcConst(ACtrl.TcConst),
          FTcTAmbAlpha(ACtrl.TcTAmbAlpha), FTcTAmbBeta(ACtrl.TcTAmbBeta)
    {
    }
    // Covers the case of an exception leaving Calculate in the middle of a search.
    ~TCondenserCtrlRestore() { Restore(); }
    // A copy would write the saved values back once more at its own end, perhaps over newer
    // settings.
    TCondenserCtrlRestore(const TCondenserCtrlRestore&) = delete;
    TCondenserCtrlRestore& operator=(const TCondenserCtrlRestore&) = delete;

    // May be called repeatedly, since the saved values are kept and written again each time. TcMin
    // is not among them, so code that changes it during the hour must put it back itself.
    void Restore()
    {
        if (!FActive)
            return;
        FCtrl.TcCtrl = FTcCtrl;
        FCtrl.TcConst.Assign(FTcConst);
        FCtrl.TcTAmbAlpha.Assign(FTcTAmbAlpha);
        FCtrl.TcTAmbBeta.Assign(FTcTAmbBeta);
    }

private:
    TvbkCondenserCtrl& FCtrl;
    bool FActive;
    TvbkTcCtrlMethod FTcCtrl;
    TvbkTemperature FTcConst;
    TvbkNoUnit FTcTAmbAlpha;
    TvbkTemperatureDiff FTcTAmbBeta;
};

}  // namespace

TSystemTwoStageTransRefrigeration::TSystemTwoStageTransRefrigeration(TvbkPackSystem* ASystem)
    : TBaseSystemTwoStageRefrigeration(ASystem)
{
    const TvbkSystemType Type = System()->SystemType();
    PackLT().SetIsHeatPump(false);
    PackMT().SetIsHeatPump(false);

    IntermediateLoad = ParallelSystemTypes.Contains(Type) ? TIntermediateLoad::Parallel : TIntermediateLoad::None;
    FirstCall = true;

    // Created for every system type, because Calculate and CalculatePacks use FQuelvorLT without a
    // test even when the type has no LT pack.
    FQuelvorLT = CreateQuelvor(PackPropertiesLT());

    if (TwoStageSystemTypes.Contains(Type)) {
        // The LT pack condenses at what the MT side gives it.
        DiscSideLT().CondenserCtrl().TcCtrl = cmCst;
        PackLT().SetBooster(!CascadeSystemTypes.Contains(Type));
    }
    PackLT().SetIgnoreTranscritical(true);

    if (Transcritical()) {
        auto Trans = CreateQuelvorTrans(PackPropertiesMT());
        // FQuelvorMT becomes the owner; the typed pointer only looks at the same object and has to
        // be taken before the move empties Trans. Only the pointer that matches Transcritical() is
        // set here, and CalculatePacks picks its calculation by the same question.
        FQuelvorMTTrans = Trans.get();
        FQuelvorMT = std::move(Trans);
        StoreGasCoolerControl(SucSideMT(), DiscSideMT());
    } else {
        auto Sub = CreateQuelvor(PackPropertiesMT());
        FQuelvorMTSub = Sub.get();
        FQuelvorMT = std::move(Sub);
    }

    GetPumpPowers(PackPropertiesMT(), SucSideMT(), FloodedMT, RefPumpPowMT, SecPumpPowMT);
    // Replaces the secondary pump that GetPumpPowers has just chosen, so it must come after that
    // call.
    if (Type == stTwoStageCascadeCO2)
        SecPumpPowMT = &SucSideMT().CO2PumpPower;
    // These types are calculated as not flooded whatever their options say. The flag is cleared
    // after GetPumpPowers, which would otherwise set it again from the options.
    if (Type == stTwoStageLiquidInjection || ParallelSystemTypes.Contains(Type) ||
        EjectorSystemTypes.Contains(Type))
        FloodedMT = false;

    // The first three types force suction superheat on the MT pack and fall through to the LT
    // subcooling. That is set to zero for all of the listed types but the closed intercooler,
    // whose value CalculatePacks works out in each pass that runs the LT pack.
    switch (Type) {
    case stTwoStageOpenIntercooler:
    case stTwoStageClosedIntercooler:
    case stTwoStageLiquidInjection:
        ForceSuctionSuperheatMT = true;
        [[fallthrough]];
    case stTwoStageTransOpenIntercooler:
    case stTwoStageTransOpenIntercoolerParallel:
        if (Type != stTwoStageClosedIntercooler)
            DiscSideLT().CondenserCtrl().DTsc.SetSIValue(0.0);
        break;
    default:
        break;
    }

    GetPumpPowers(PackPropertiesLT(), SucSideLT(), FloodedLT, RefPumpPowLT, SecPumpPowLT);

    // Both calculation objects must exist by now, as InitSolvers uses them untested.
    InitSolvers();

    DesignToCondenser(PackPropertiesMT());
    if (SeparateCondenserSystemTypes.Contains(Type))
        DesignToCondenser(PackPropertiesLT());
    DesignToEvaporator(PackPropertiesMT());
    DesignToEvaporator(PackPropertiesLT());
    if (EjectorSystemTypes.Contains(Type))
        DesignToEjector(PackPropertiesMT());
}

TSystemTwoStageTransRefrigeration::~TSystemTwoStageTransRefrigeration()
{
    // The two plain pointers refer to the object held by FQuelvorMT, so they are cleared before it
    // is destroyed.
    FQuelvorMTSub = nullptr;
    FQuelvorMTTrans = nullptr;
    FQuelvorMT.reset();
    FQuelvorLT.reset();
}

void TSystemTwoStageTransRefrigeration::InitSolvers()
{
    FQuelvorLT->InitCalc(ctSequential);
    FQuelvorMT->InitCalc(ctSequential);
}

// Takes plain SI copies of the gas cooler settings, which do not follow later changes of those
// settings. TInterm is only a starting value for the ejector type, because CalculatePacks may
// overwrite it from the MT result.
void TSystemTwoStageTransRefrigeration::StoreGasCoolerControl(const TvbkSuctionSide& SucSideMT,
                                                              const TvbkDischargeSide& DiscSideMT)
{
    TInterm = SucSideMT.TReceiverCst.GetSIValue();
    const TvbkGasCoolerCtrl& G = DiscSideMT.GasCoolerCtrl();
    T_tc_min = G.T_tc_min.GetSIValue();
    T_sc_max = G.T_sc_max.GetSIValue();
    T_sc_min = G.TcMin.GetSIValue();
    DT_cond_sc = G.TcTAmbBeta.GetSIValue();
    DT_sc = G.DTsc.GetSIValue();
    DTgco_trans = G.DTgco_trans.GetSIValue();
    TC_factor_1 = G.TC_factor_1.GetSIValue();
    TC_factor_2 = G.TC_factor_2.GetSIValue();
    PMaxGasCooler = G.PMaxGasCooler.GetSIValue();
    PMaxReceiver = G.PMaxReceiver.GetSIValue();
    // True for every method except cmFanWithComp. IsKnownTcControl works the other way round and
    // lists the methods it accepts, so a new method would be treated differently by the two.
    TcKnownSc = G.TcCtrlSc != cmFanWithComp;
    TgoKnownTc = G.TgoCtrlTc != cmFanWithComp;
    PolyParams = G.PolyParams;
}

// A null RefPump or SecPump means that the system has no such pump. The others point into SucSide,
// which must live as long as they are used.
void TSystemTwoStageTransRefrigeration::GetPumpPowers(const TvbkPackProperties& Properties,
                                                      TvbkSuctionSide& SucSide, bool& Flooded,
                                                      TvbkPumpPower*& RefPump, TvbkPumpPower*& SecPump) const
{
    Flooded = Properties.SystemOptions().Contains(soFloodedEvap);
    RefPump = Flooded ? &SucSide.RefPumpPower : nullptr;
    SecPump = SucSide.Secondary ? &SucSide.SecPumpPower : nullptr;
}

void TSystemTwoStageTransRefrigeration::DesignToCondenser(TvbkPackProperties& Properties) const
{
    Properties.DischargeSide().DesignToCond(Properties.Pack().Condenser(), Transcritical());
    Properties.DischargeSide().FreeCooling().Update();
}

void TSystemTwoStageTransRefrigeration::DesignToEvaporator(TvbkPackProperties& Properties) const
{
    Properties.SuctionSide().DesignToEvap(Properties.Pack().Evaporator());
}

void TSystemTwoStageTransRefrigeration::DesignToEjector(TvbkPackProperties& Properties) const
{
    Properties.SuctionSide().DesignToEjec(Properties.Pack().Ejector());
}

// Returns the part of the MT flow that comes from the LT pack. The MT evaporators' flow is their
// load divided by the enthalpy rise from liquid to vapour: with mLT = 0.05 kg/s, 30000 W and
// 200000 J/kg it is 0.15 kg/s, the total is 0.2 kg/s and the share 0.25.
double TSystemTwoStageTransRefrigeration::GetLtMassFlowShare(double TeMTK, double QeReq,
                                                             const TvbkSuctionSide& SucSideMT, double ATInterm,
                                                             const TvbkPackResults& LTResult) const
{
    // A negative load is a marker and not a heat flow, so it must not enter the balance; the whole
    // flow then counts as LT flow.
    if (QeReq < -0.1)
        return 1.0;
    TRefrigerantWrapper& R = PackMT().Refrig();
    const double mLT = LTResult.mDotComp;
    const double hLiq = R.HBubT(std::max(TeMTK, ATInterm), -1.0);
    // Only the useful superheat adds to the evaporators' enthalpy rise, hence the subtraction of
    // the non-usable part.
    const double DTshUse = OpenIntercoolerTransSystemTypes.Contains(System()->SystemType())
                               ? 0.0
                               : SucSideMT.DTshTot.GetSIValue() - SucSideMT.DTshNonUse.GetSIValue();
    // The MT suction vapour at the evaporating pressure.
    const double hVap = R.HTP(TeMTK + DTshUse, R.PDewT(TeMTK), 1, -1.0);
    const double Flow = mLT + QeReq / (hVap - hLiq);
    const double Share = mLT / Flow;
    // With no LT flow and no load the division is 0 / 0, and the share is taken as 0.
    if (!std::isfinite(Share))
        return 0.0;
    return Share;
}

// Runs one hour: it gathers the inputs in H, calls CalculatePacks once or repeatedly, and stores
// the result. Common-condenser types search for a condensing temperature, the closed intercooler,
// liquid injection and ejector types repeat until the two packs agree, and the rest need a single
// pass. The hour is stored in every case, also when the system is off or no solution was found.
void TSystemTwoStageTransRefrigeration::Calculate(const TvbkAmb& CondAmbLT, const TvbkAmb& CondAmbMT, double TeLT,
                                                  double TeMT, double TeAC, double PgcPa, double QeReqLT,
                                                  double QeReqMT, double QeReqAC, bool CalcGasCooler,
                                                  bool HrActiveLT, bool HrActiveMT, bool GwCoolingOn,
                                                  TvbkSystemState SystemState,
                                                  const THandleCondUnitWarnings& HandleWarnings,
                                                  TvbkSystemResultsStore& ResStore)
{
    const TvbkSystemType Type = System()->SystemType();
    THour H;
    H.CondAmbLT = CondAmbLT;
    H.CondAmbMT = CondAmbMT;
    H.TeLTK = TeLT + T0;
    H.TeMTK = TeMT + T0;
    H.TeACK = TeAC + T0;
    H.PgcPa = PgcPa;
    H.QeReqLT = QeReqLT;
    H.QeReqMT = QeReqMT;
    H.QeReqAC = QeReqAC;
    H.CalcGasCooler = CalcGasCooler;
    H.HrActiveLT = HrActiveLT;
    H.HrActiveMT = HrActiveMT;
    H.GwCoolingOn = GwCoolingOn;
    FirstCall = true;

    const bool Common = CommonCondenserSystemTypes.Contains(Type);
    // In these types the LT pack depends on results of the MT pack, which is calculated after it,
    // so one pass cannot settle both.
    bool Repeat = Type == stTwoStageClosedIntercooler || Type == stTwoStageLiquidInjection ||
                  Type == stTwoStageTransEjector;

    // The common-condenser hour may change the MT control; it gets the
    // user's values back however the hour ends.
    TvbkCondenserCtrl& CtrlMT = DiscSideMT().CondenserCtrl();
    TCondenserCtrlRestore RestoreCtrl(CtrlMT, Common);
    const double TcMinStart = CtrlMT.TcMin.GetSIValue();
    bool Forced = false;
    if (Common) {
        Repeat = true;
        if (!IsKnownTcControl(CtrlMT.TcCtrl)) {
            // Condensing at ambient + 9 K for the first pass.
            Forced = true;
            CtrlMT.TcCtrl = cmTAmb;
            CtrlMT.TcTAmbAlpha.SetSIValue(1.0);
            CtrlMT.TcTAmbBeta.SetSIValue(9.0);
        }
    }

    // With a common condenser both ambients are applied to the MT discharge side, the only one in
    // use. Types with neither a common nor separate condensers give the LT pack the MT ambient.
    UpdateCondAmb(DiscSideMT(), H.CondAmbMT);
    if (SeparateCondenserSystemTypes.Contains(Type))
        UpdateCondAmb(DiscSideLT(), H.CondAmbLT);
    else if (Common)
        UpdateCondAmb(DiscSideMT(), H.CondAmbLT);
    else
        H.CondAmbLT = H.CondAmbMT;

    TvbkCondenser& CondMT = PackMT().Condenser();
    if (SystemState != ssOn) {
        // The results and the totals below are members that keep the previous hour's figures, and
        // the hour is stored further down even when idle. Without this reset the old figures would
        // be stored again.
        FQuelvorMT->InitResults(H.CondAmbMT.TAmb + T0);
        FQuelvorLT->InitResults(H.CondAmbLT.TAmb + T0);
        // Nothing was asked of an idle hour.
        QeRequiredLT = QeRequiredMT = 0.0;
        QeMechLT = QeMechMT = 0.0;
        QeFreeLT = QeFreeMT = 0.0;
        QeGroundLT = QeGroundMT = 0.0;
        WFreeCoolLT = WFreeCoolMT = 0.0;
        WGroundwaterLT = WGroundwaterMT = 0.0;
    } else {
        double Residual = CalculatePacks(H);
        if (Repeat && Common) {
            // A capacity of up to 1.0 under the user's own control means that the condenser copes,
            // and the first pass stands. A forced first pass is only a starting point and always
            // leads to the search.
            if (Forced || CondMT.Capacity() > 1.0) {
                // Each evaluation is a full pass that overwrites the results of both packs, so the
                // hour that gets stored is the one evaluated last.
                const T1DResEq ResEq = [&](double Tc) {
                    CtrlMT.TcConst.SetSIValue(Tc);
                    return CalculatePacks(H);
                };
                double TcLow = TcMinStart;
                double TcHigh = 0.0;
                if (!SolveCommonCondenserTc(ResEq, TcLow, H.CondAmbMT, TcHigh)) {
                    // The search found no solution, so the pass at TcLow decides. A negative
                    // residual there means that the condenser has capacity to spare, and that pass
                    // stands as the hour. The negated test also sends a NaN to the other branch.
                    if (!(ResEq(TcLow) < 0.0)) {
                        // Too small even at the highest temperature: the hour
                        // there with the condenser at full capacity.
                        ResEq(TcHigh);
                        const TvbkPackResults& ResMT = FQuelvorMT->WeightCalc();
                        const TvbkPackResults& ResLT = FQuelvorLT->WeightCalc();
                        const double TcK = IsPackRunning(H.PackStateMT) ? ResMT.TcCalc : ResLT.TcCalc;
                        CondMT.CalcCondenser(TcK - T0, ResMT.Qc + ResLT.Qc, H.CondAmbMT, false);
                        // Added after the last pass, because CalculatePacks clears both warning
                        // sets when it starts.
                        H.WarningsLT.Include(wTcNotFound);
                        H.WarningsMT.Include(wTcNotFound);
                    }
                }
                RestoreCtrl.Restore();
            }
            // The shared condenser's figures are booked on the MT results alone, in all three
            // result sets, whether or not a search took place.
            for (TvbkPackResults* R : {&FQuelvorMT->MinCalc(), &FQuelvorMT->MaxCalc(), &FQuelvorMT->WeightCalc()}) {
                R->CondCap = CondMT.Capacity();
                R->WCondFan = CondMT.WFan();
                R->WCondPump = CondMT.WPump();
                R->WCondTot = CondMT.WCond();
            }
        } else if (Repeat) {
            // At most four further passes follow the first. The loop aims at 0.01, but only a
            // residual above 0.1 gives a warning, so a final 0.05 is accepted silently.
            for (int Extra = 0; std::fabs(Residual) > 0.01 && Extra < 4; ++Extra)
                Residual = CalculatePacks(H);
            if (std::fabs(Residual) > 0.1)
                H.WarningsMT.Include(Type == stTwoStageTransEjector ? wEjectorTLigNotSolved : wTcNotFound);
        }
    }
    // Done before the warnings and the storing, so that both see the user's control settings. It
    // also serves the paths that skipped the search.
    RestoreCtrl.Restore();

    const bool TwoPack = TwoPackSystemTypes.Contains(Type);
    if (HandleWarnings) {
        if (TwoPack && IsPackRunning(H.PackStateLT))
            HandleWarnings(FQuelvorLT->WeightCalc(), PackLT(), SucSideLT(), H.WarningsLT, QeMechLT, true);
        if (IsPackRunning(H.PackStateMT))
            HandleWarnings(FQuelvorMT->WeightCalc(), PackMT(), SucSideMT(), H.WarningsMT, QeMechMT, false);
    }

    ResStore.AddResults(*FQuelvorMT, RefPumpPowMT, SecPumpPowMT, QeRequiredMT, QeMechMT, QeFreeMT, QeGroundMT,
                        H.QeCondLT, WFreeCoolMT, WGroundwaterMT, SystemState, H.PackStateMT);
    if (TwoPack)
        ResStore.AddResultsLT(*FQuelvorLT, RefPumpPowLT, SecPumpPowLT, QeRequiredLT, QeMechLT, QeFreeLT,
                              QeGroundLT, WFreeCoolLT, WGroundwaterLT, H.PackStateLT);
}

// Calculates the LT pack, then the MT pack with the LT heat added to its load, and returns a
// residual that is zero when the pass agrees with itself. Calls are not independent: FirstCall,
// TInterm, QeRequiredMT and the MT results carry over from the pass before.
double TSystemTwoStageTransRefrigeration::CalculatePacks(THour& H)
{
    const TvbkSystemType Type = System()->SystemType();
    const bool TwoPack = TwoPackSystemTypes.Contains(Type);
    const bool TwoStage = TwoStageSystemTypes.Contains(Type);
    const bool Common = CommonCondenserSystemTypes.Contains(Type);
    const bool Separate = SeparateCondenserSystemTypes.Contains(Type);

    // A given pressure above 100000 Pa, which is 1 bar, asks for full compressor capacity. The LT
    // pack follows only if its own load is also the negative marker, which is then clamped to 0 as
    // a load.
    const bool FullCompCapMT = H.PgcPa > 100000.0;
    const TvbkCondenserCtrl& CtrlMT = DiscSideMT().CondenserCtrl();
    const bool TcKnownMT = IsKnownTcControl(CtrlMT.TcCtrl);
    const double TcCstMT = CtrlMT.TcConst.GetSIValue();
    const double TcMinMT = CtrlMT.TcMin.GetSIValue();
    bool CalcCond = H.CalcGasCooler;

    bool FullCompCapLT = false;
    double QeLT = 0.0;
    // Stays null for a type without an LT pack. It is dereferenced only when the LT pack runs, so
    // PackStateLT must then be a state that does not count as running.
    TvbkDischargeSide* DiscLT = nullptr;
    bool TcKnownLT = true;
    bool CalcCondenserLT = false;
    bool LTInTwoStage = false;
    double TcMinLT = 0.0;
    double TcCstLT = 0.0;
    if (TwoPack) {
        FullCompCapLT = FullCompCapMT && H.QeReqLT < -0.1;
        QeLT = std::max(H.QeReqLT, 0.0);
        if (Common) {
            DiscLT = &DiscSideMT();
            TcKnownLT = TcKnownMT;
            CalcCondenserLT = false;
            // Neither pack calculates the condenser itself here; it is calculated once for both at
            // the end of the pass.
            CalcCond = false;
            TcMinLT = TcMinMT;
            TcCstLT = TcCstMT;
        } else if (Separate) {
            DiscLT = &DiscSideLT();
            const TvbkCondenserCtrl& CtrlLT = DiscLT->CondenserCtrl();
            TcKnownLT = IsKnownTcControl(CtrlLT.TcCtrl);
            CalcCondenserLT = true;
            TcMinLT = CtrlLT.TcMin.GetSIValue();
            TcCstLT = CtrlLT.TcConst.GetSIValue();
        } else {
            DiscLT = &DiscSideLT();
            // The LT condensing temperature counts as known because the branches below set it from
            // the MT side.
            TcKnownLT = true;
            LTInTwoStage = true;
        }
    }

    H.QeCondLT = 0.0;
    H.WarningsLT = {};
    H.WarningsMT = {};
    double QeSucAccum = 0.0, hDiscLT = 0.0, ltShare = 0.0;
    QeRequiredLT = QeLT;

    if (TwoPack)
        H.PackStateLT = GetPackState(FQuelvorLT.get(), &SucSideLT(), DiscLT, H.CondAmbLT, false, FullCompCapLT, 0.0,
                                     QeRequiredLT, QeMechLT, QeFreeLT, QeGroundLT, WFreeCoolLT, WGroundwaterLT);
    else
        H.PackStateLT = psNoLoad;

    const bool LTRuns = IsPackRunning(H.PackStateLT);
    double LiqTarget = 0.0;
    if (!LTRuns) {
        // The MT part still reads the LT results, so they must be reset even when the LT pack
        // stands still.
        FQuelvorLT->InitResults(H.CondAmbLT.TAmb + T0);
    } else {
        // These are the MT results of the previous pass. In the first pass of an hour they do not
        // belong to it, which is why FirstCall selects starting values instead.
        const TvbkPackResults& ResMT = FQuelvorMT->WeightCalc();
        double TdSatVal = 0.0, TbLiqAccum = 0.0;
        if (CascadeSystemTypes.Contains(Type)) {
            // An MT evaporating temperature of 263.15 K and a cascade difference of 5 K make the
            // LT pack condense at 268.15 K.
            TcCstLT = H.TeMTK + SucSideMT().DTCascade.GetSIValue();
        } else if (Type == stTwoStageOpenIntercooler) {
            TcCstLT = H.TeMTK;
            TdSatVal = H.TeMTK;
        } else if (Type == stTwoStageClosedIntercooler || Type == stTwoStageLiquidInjection) {
            double DTsc;
            if (FirstCall) {
                TcCstLT = TcCstMT;
                DTsc = CtrlMT.DTsc.GetSIValue();
                FirstCall = false;
            } else {
                TcCstLT = ResMT.TcCalc;
                DTsc = ResMT.TcCalc - ResMT.TLiquid;
            }
            TdSatVal = H.TeMTK;
            // The liquid temperature this pass assumes, compared at the end with the one the MT
            // pack yields. From the second pass on it equals the previous TLiquid, so the residual
            // is the change between two passes. An assumed 305.15 K and a calculated 304.15 K give
            // a residual of 1.0.
            LiqTarget = TcCstLT - DTsc;
            DiscSideLT().CondenserCtrl().DTsc.SetSIValue(
                Type == stTwoStageClosedIntercooler
                    ? GetDTscAfterIntercooler(H.TeMTK, SucSideMT(), DiscSideMT(), TcCstLT, DTsc)
                    : DTsc);
        } else if (TransBoosterSystemTypes.Contains(Type) && FloodedMT) {
            TcCstLT = H.TeMTK;
            TdSatVal = H.TeMTK;
            TbLiqAccum = TInterm;
        } else if (Type == stTwoStageTransEjector && FirstCall) {
            TcCstLT = TdSatVal = TbLiqAccum = H.TeMTK + 3.0;
            FirstCall = false;
            // Gives PrevQe an impossible load, so that the first residual cannot look solved: with
            // a new load of 50000 W it is about -1, and another pass follows.
            QeRequiredMT = -1.0;
        } else if (Type == stTwoStageTransEjector) {
            const double Ti = ResMT.TInterm;
            TcCstLT = Ti;
            TbLiqAccum = Ti;
            // With the lift pressure above the ejector's minimum the intermediate temperature of
            // the last MT result is adopted. TInterm is a member, so the new value also serves the
            // MT calculation below and remains after the hour.
            if (FQuelvorMTTrans->InputData().EjectorPmin < ResMT.PLift) {
                TdSatVal = Ti;
                TInterm = Ti;
            } else {
                TdSatVal = H.TeMTK;
            }
        } else if (OpenIntercoolerTransSystemTypes.Contains(Type)) {
            TcCstLT = H.TeMTK;
            TdSatVal = H.TeMTK;
            TbLiqAccum = TInterm;
        } else if (TransBoosterSystemTypes.Contains(Type)) {
            TcCstLT = TInterm;
            TdSatVal = H.TeMTK;
            TbLiqAccum = TInterm;
        }
        CalculateSubcritical(*FQuelvorLT, PackLT(), SucSideLT(), *DiscLT, H.TeLTK, TcMinLT, TcCstLT, VoltLT(),
                             FloodedLT, false, TcKnownLT, CalcCondenserLT, LTInTwoStage, H.HrActiveLT,
                             FullCompCapLT, 0.0, 0.0, 0.0, H.CondAmbLT, H.WarningsLT, QeMechLT, TdSatVal,
                             TbLiqAccum);
        if (TwoStage) {
            H.QeCondLT = FQuelvorLT->WeightCalc().Qc;
            QeSucAccum = FQuelvorLT->WeightCalc().QeSucAccum;
        } else {
            H.QeCondLT = 0.0;
        }
    }

    // Must be read before the next line overwrites the member; the ejector residual compares the
    // two.
    const double PrevQe = QeRequiredMT;
    QeRequiredMT = std::max(H.QeReqMT, 0.0) + H.QeCondLT;

    H.PackStateMT = GetPackState(FQuelvorMT.get(), &SucSideMT(), &DiscSideMT(), H.CondAmbMT, H.GwCoolingOn,
                                 FullCompCapMT, H.QeCondLT, QeRequiredMT, QeMechMT, QeFreeMT, QeGroundMT,
                                 WFreeCoolMT, WGroundwaterMT);

    if (!IsPackRunning(H.PackStateMT)) {
        FQuelvorMT->InitResults(H.CondAmbMT.TAmb + T0);
    } else {
        // The load of the MT evaporators alone, without the LT heat. With partial free cooling it
        // is what remains of the mechanical load: 20000 W less 15000 W from the LT pack gives 5000
        // W. In state psOn a negative marker is passed on as it is, and GetLtMassFlowShare then
        // answers 1.
        double QeMT = 0.0;
        if (H.PackStateMT == psOn)
            QeMT = H.QeReqMT;
        else if (H.PackStateMT == psFreeCoolPartly || H.PackStateMT == psGroundWaterPartly)
            QeMT = std::max(QeMechMT - H.QeCondLT, 0.0);

        const TvbkPackResults& ResLT = FQuelvorLT->WeightCalc();
        if (TwoStage) {
            // The constructor clears Booster for the cascade types, so these pass 0 to the MT
            // calculation.
            hDiscLT = PackLT().Booster() ? ResLT.H[10] : 0.0;
            ltShare = GetLtMassFlowShare(H.TeMTK, QeMT, SucSideMT(), TInterm, ResLT);
        }
        if (Transcritical()) {
            CalculateTranscritical(*FQuelvorLT, *FQuelvorMTTrans, PackMT(), SucSideMT(), SucSideAC(), DiscSideMT(),
                                   H.TeMTK, H.TeACK, TInterm, H.PgcPa, T_tc_min, T_sc_max, T_sc_min, DT_cond_sc,
                                   DT_sc, DTgco_trans, TC_factor_1, TC_factor_2, PMaxReceiver, PMaxGasCooler,
                                   VoltMT(), PolyParams, CalcCond, FloodedMT, H.HrActiveMT, FullCompCapMT,
                                   TcKnownSc, TgoKnownTc, 0.0, QeSucAccum, hDiscLT, ltShare, H.CondAmbMT,
                                   H.WarningsMT, QeMechMT, H.QeReqAC, QeMT, IntermediateLoad,
                                   EjectorSystemTypes.Contains(Type));
        } else {
            CalculateSubcritical(*FQuelvorMTSub, PackMT(), SucSideMT(), DiscSideMT(), H.TeMTK, TcMinMT, TcCstMT,
                                 VoltMT(), FloodedMT, ForceSuctionSuperheatMT, TcKnownMT, CalcCond, false,
                                 H.HrActiveMT, FullCompCapMT, 0.0, hDiscLT, ltShare, H.CondAmbMT, H.WarningsMT,
                                 QeMechMT, 0.0, 0.0);
        }
    }

    if (Common) {
        // The shared condenser rejects the heat of whichever packs run, at
        // the condensing temperature of a running one; its figures are the
        // hour's also when only one pack runs.
        const TvbkPackResults& ResMT = FQuelvorMT->WeightCalc();
        const TvbkPackResults& ResLT = FQuelvorLT->WeightCalc();
        const bool MTRuns = IsPackRunning(H.PackStateMT);
        if (!MTRuns && !LTRuns)
            return 0.0;
        TvbkCondenser& CondMT = PackMT().Condenser();
        const double TcK = MTRuns ? ResMT.TcCalc : ResLT.TcCalc;
        CondMT.CalcCondenser(TcK - T0, ResMT.Qc + ResLT.Qc, H.CondAmbMT, true);
        // Positive when the condenser is too small: a capacity of 1.2 gives 0.2, and one of 0.8
        // gives -0.2.
        return CondMT.Capacity() - 1.0;
    }
    // With the LT pack idle nothing couples the two packs, and the zero ends the repetition.
    if (!LTRuns)
        return 0.0;
    const TvbkPackResults& ResMT = FQuelvorMT->WeightCalc();
    if (Type == stTwoStageTransEjector) {
        // Avoids dividing by zero; the change is then returned in absolute terms instead of
        // relative to the load.
        if (QeRequiredMT == 0.0)
            return PrevQe - QeRequiredMT;
        return (PrevQe - QeRequiredMT) / QeRequiredMT;
    }
    if (Type == stTwoStageClosedIntercooler || Type == stTwoStageLiquidInjection)
        return LiqTarget - ResMT.TLiquid;
    return 0.0;
}
