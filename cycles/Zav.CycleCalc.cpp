/*
 * Carries the bookkeeping shared by the cycle calculations of one pack. A calculation first brings
 * the capacity lists to the pack's present size and writes its operating point into the protected
 * working fields; the helpers here clear those fields, derive the COPs from them and copy them
 * into a result record. The copy also reads the condenser, evaporator and compressor models of the
 * pack, which hold only their latest state, so it has to be taken before another calculation on
 * the same pack changes them.
 */
#include "Zav.CycleCalc.h"

#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.SameValue.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Condenser.h"
#include "Zav.Evaporator.h"
#include "Zav.Pack.Model.h"

#include <algorithm>
#include <typeinfo>

namespace {

// The condenser model as each of the kinds whose figures a result record
// carries (nullptr: not of that kind).
struct TCondenserKinds {
    const TvbkCoolingTower* Tower = nullptr;
    const TvbkHybridCooler* Hybrid = nullptr;
    const TAdvancedWaterCooledCondenser* Advanced = nullptr;
};

// A year stores the results of the same condenser model a hundred
// thousand times: the kinds of its class are found once per class.
TCondenserKinds KindsOf(const TvbkBasicCondenser& Model)
{
    // The cache is kept per thread and holds one class, the last one seen. Models of two classes
    // stored in turn therefore repeat the three dynamic casts at each change, with the same
    // result.
    thread_local const std::type_info* type = nullptr;
    thread_local bool tower = false, hybrid = false, advanced = false;
    const std::type_info* t = &typeid(Model);
    if (t != type) {
        tower = dynamic_cast<const TvbkCoolingTower*>(&Model) != nullptr;
        hybrid = dynamic_cast<const TvbkHybridCooler*>(&Model) != nullptr;
        advanced = dynamic_cast<const TAdvancedWaterCooledCondenser*>(&Model) != nullptr;
        type = t;
    }
    TCondenserKinds kinds;
    // The static casts need no test of their own, because the flags were found for exactly the
    // class of this object.
    if (tower)
        kinds.Tower = static_cast<const TvbkCoolingTower*>(&Model);
    if (hybrid)
        kinds.Hybrid = static_cast<const TvbkHybridCooler*>(&Model);
    if (advanced)
        kinds.Advanced = static_cast<const TAdvancedWaterCooledCondenser*>(&Model);
    return kinds;
}

}  // namespace

ZavCycleCalc::ZavCycleCalc(TvbkCompressorPackModel* APackModel) : FPackModel(APackModel)
{
    // The pack model is dereferenced at once, so it must exist before the cycle object is made and
    // must not be null.
    FCap.assign(static_cast<std::size_t>(FPackModel->NComp()), 0.0);
    FCap_it.assign(static_cast<std::size_t>(FPackModel->NComp_it()), 0.0);
}

ZavCycleCalc::~ZavCycleCalc()
{
    // Only the reference is dropped; the pack model is not deleted here.
    FPackModel = nullptr;
}

void ZavCycleCalc::SizeCapacityArrays()
{
    // Resizing keeps the entries of the compressors that remain by index and cuts the tail when
    // the list has become shorter; it does not reset old capacities.
    FCap.resize(static_cast<std::size_t>(FPackModel->NComp()), 0.0);
    FCap_it.resize(static_cast<std::size_t>(FPackModel->NComp_it()), 0.0);
}

void ZavCycleCalc::Performance()
{
    // Without compressor power the quotients have no meaning and would divide by zero, so both are
    // set to 0. With FQe 10000 W and FWComp 4000 W the COP is 2.5.
    if (IsZero(FWComp)) {
        FCOP = 0.0;
        FCOPStar = 0.0;
    } else {
        FCOP = FQe / FWComp;
        FCOPStar = FQeStar / FWComp;
    }
}

// Finds the smallest suction flow of one parallel compressor after another and stops at the first
// that the flash gas can feed. The compressor models are evaluated on the way, which is why their
// last state is put back.
bool ZavCycleCalc::ParallelCompressorsCanRun()
{
    for (int i = 0; i < FPackModel->NComp_it(); ++i) {
        TvbkCompressorModel& comp = FPackModel->Compressor_it(i);
        double vmin = 0.0;
        if (comp.ContinuousOrSpeed()) {
            // The speed has to be read before the evaluation at minimum capacity, which replaces
            // the state that the cycle results still refer to.
            const double speed = comp.Speed();
            comp.CompEfficiency(comp.MinCapacity());
            vmin = comp.VDisp() * comp.EtaVol();
            comp.CompEfficiency(speed);
        } else {
            double etaVol = comp.EtaVol();
            // Written as a negated comparison so that a NaN efficiency is also treated as missing.
            if (!(etaVol > 0.0)) {
                // An off compressor has no efficiency of its own: it is
                // judged at its minimum, and its last evaluation restored.
                const double speed = comp.Speed();
                comp.CompEfficiency(comp.MinCapacity());
                etaVol = comp.EtaVol();
                comp.CompEfficiency(speed);
            }
            // The full displacement is scaled by the ratio of minimum to maximum capacity: 50 of
            // 100 %, a V_disp_100 of 0.01 m3/s and an efficiency of 0.9 give 0.0045 m3/s.
            vmin = comp.MinCapacity() / comp.MaxCapacity() * comp.V_disp_100() * etaVol;
        }
        // With a smallest flow of 0.0045 m3/s and MinParallelCap 50 the limit is 0.00225 m3/s, so
        // a flow of 0.003 m3/s is enough. The 1e-5 is the tolerance of the comparison: a limit
        // practically equal to the flow does not count as below it.
        if (CompareValue(vmin * FPackModel->MinParallelCap() / 100.0, FVSuc_it, 1e-5) < 0)
            return true;
    }
    return false;
}

void ZavCycleCalc::ClearResults()
{
    FEtaIs = FEtaVol = FVDisp = FVSuc = FTDisc = FTliq = FTInterm = FmDotDisc = FWComp = FQe = FQeStar = FQc =
        FQcCheck = FQComp = FQDesup = FQSubCool = FQeSup = FCOP = FCOSP = FCOPStar = FICur = FPackCompCap =
        Fx_10 = Fr = FPLift = FPEvap = FQLiqSubc = FQLiqAccum = FLiqBypassCalc = 0.0;
    // Enthalpy, temperature and pressure get the unset mark instead of 0, so a point that was not
    // computed can be told from a real value; a mass flow of 0 is a meaningful result and needs no
    // mark.
    FH.Fill(StatePointUnset);
    FT.Fill(StatePointUnset);
    FP.Fill(StatePointUnset);
    FmDot.Fill(0.0);
    FQHeatRecovery = FTEndHrK = FmDotEvap = FmDotEvapLT = FmDotPC = FmDotCond = FPSuc = FPDisc = FPLiq =
        FPackCompCap_it = FEtaIs_it = FEtaVol_it = FVDisp_it = FVSuc_it = FWComp_it = FQComp_it = FQe_it =
        FCOP_it = FEtaE = FEtaE2021 = FHgcIn = FHcPseudo = FHgcOut = FTgcIn = FTcPseudo = FTgcOut = FTgcPP =
        FHgcPP = 0.0;
    std::fill(FCap_it.begin(), FCap_it.end(), 0.0);
    // The exchangers belong to the pack model, so this also clears what another cycle object on
    // the same pack left in them.
    FPackModel->Condenser().ClearResults();
    FPackModel->Evaporator().ClearResults();
}

// A class that calculates overrides this, as ZavCycleCalcTranscriticalGbp does by passing the
// record on to StoreResultsDefault.
void ZavCycleCalc::StoreResults(TvbkPackResults& /*PackResults*/)
{
    throw EAbstractError("Abstract error");
}

void ZavCycleCalc::StoreResultsDefault(TvbkPackResults& PackResults)
{
    TvbkPackResults& r = PackResults;
    r.EtaIs = FEtaIs;
    r.EtaVol = FEtaVol;
    r.VDisp = FVDisp;
    r.VSuc = FVSuc;
    r.f_Q = Ff_Q;
    r.mDotComp = FmDotDisc;
    r.mDotEvap = FmDotEvap;
    r.mDotEvapLT = FmDotEvapLT;
    r.mDotComp_it = FmDotPC;
    r.pSuc = FPSuc;
    r.pDisc = FPDisc;
    r.pLiq = FPLiq;
    r.WComp = FWComp;
    r.Qe = FQe;
    r.Qc = FQc;
    r.QLiqSubc = FQLiqSubc;
    r.QeSucAccum = FQLiqAccum;
    r.QeStar = FQeStar;
    r.QComp = FQComp;
    r.QDesup = FQDesup;
    r.QSubCool = FQSubCool;
    r.QeSup = FQeSup;
    r.QHeatRecovery = FQHeatRecovery;
    r.TDisc = FTDisc;
    r.COP = FCOP;
    r.COSP = FCOSP;
    r.COPStar = FCOPStar;
    r.TcCalc = FTcCalc;
    r.TAmbCalc = FTAmbCalc;
    r.TdSatCalc = FTdSatCalc;
    r.PgcCalc = FPgcCalc;
    r.TgoCalc = FTgoCalc;
    r.TeCalc = FTeCalc;
    r.TsucCalc = FTsucCalc;
    r.TEndHrK = FTEndHrK;
    r.EtaTCalc = FEtaTCalc;
    r.ICur = FICur;
    r.DpLiqMax = FDpLiqMax;
    r.TLiquid = FTliq;
    r.TInterm = FTInterm;
    r.PackCompCap = FPackCompCap;
    r.PackCompCap_it = FPackCompCap_it;
    r.HgcIn = FHgcIn;
    r.HcPseudo = FHcPseudo;
    r.HgcOut = FHgcOut;
    r.TgcIn = FTgcIn;
    r.TcPseudo = FTcPseudo;
    r.TgcOut = FTgcOut;
    r.TgcPP = FTgcPP;
    r.HgcPP = FHgcPP;
    r.EtaIs_it = FEtaIs_it;
    r.EtaVol_it = FEtaVol_it;
    r.VDisp_it = FVDisp_it;
    r.VSuc_it = FVSuc_it;
    r.f_q_it = Ff_q_it;
    r.WComp_it = FWComp_it;
    r.QComp_it = FQComp_it;
    r.Qe_it = FQe_it;
    r.COP_it = FCOP_it;
    r.x_int = Fx_10;
    r.r = Fr;
    r.PLift = FPLift;
    r.PEvap = FPEvap;
    r.EtaE = FEtaE;
    r.EtaE2021 = FEtaE2021;

    // The guard avoids a division by zero after ClearResults, which leaves both pressures at 0.
    if (!IsZero(r.pSuc))
        r.pRatio = r.pDisc / r.pSuc;

    const TvbkEvaporator& evap = FPackModel->Evaporator();
    r.WEvapTot = evap.WEvap();
    r.WEvapFan = evap.WFan();
    r.WEvapPump = evap.WPump();
    r.EvapCap = evap.EvapCap();
    const TvbkCondenser& cond = FPackModel->Condenser();
    r.WCondTot = cond.WCond();
    r.WCondFan = cond.WFan();
    r.WCondPump = cond.WPump();
    r.CondCap = cond.Capacity();
    r.mWater = cond.mWater();
    const TvbkBasicCondenser& model = cond.Condenser();
    const TCondenserKinds kinds = KindsOf(model);
    if (const TvbkCoolingTower* tower = kinds.Tower) {
        r.LG = tower->LG_new();
        r.LG_max = tower->LG_max();
        r.mwDesign = tower->mwDesign();
        r.VAir = tower->VAir();
        r.I_in = tower->I_in();
        r.I_out = tower->I_out();
        r.w_in = tower->w_in();
        r.w_out = tower->w_out();
        r.T_wi = tower->T_wi();
        r.T_wo = tower->T_wo();
        r.Ta_out = tower->Ta_out();
    } else {
        // The tower figures are zeroed so that a record used before for a cooling tower does not
        // keep them.
        r.LG = 0.0;
        r.LG_max = 0.0;
        if (const TvbkHybridCooler* hybrid = kinds.Hybrid) {
            r.VAir = hybrid->Vair();
        } else {
            r.mwDesign = 0.0;
            r.VAir = 0.0;
        }
        r.I_in = r.I_out = r.w_in = r.w_out = r.T_wi = r.T_wo = r.Ta_out = 0.0;
    }

    // A compressor list changed since the last calculation leaves entries
    // without a compressor or compressors without an entry: only the pairs
    // are read.
    r.CompCap = FCap;
    r.CompStatus.resize(FCap.size(), 0);
    r.CompSpeed.resize(FCap.size(), 0.0);
    // The shorter of the two lengths bounds the loop, so three stored capacities and two present
    // compressors read only indices 0 and 1.
    const std::size_t nMain = std::min(FCap.size(), static_cast<std::size_t>(FPackModel->NComp()));
    for (std::size_t i = 0; i < nMain; ++i) {
        TvbkCompressorModel& comp = FPackModel->Compressor(static_cast<int>(i));
        r.CompStatus[i] = comp.CompressorPoly().LatestStatusCode();
        if (r.CompCap[i] > 0.0)
            r.CompSpeed[i] = comp.Speed();
    }
    r.CompCap_it = FCap_it;
    r.CompStatus_it.resize(FCap_it.size(), 0);
    r.CompSpeed_it.resize(FCap_it.size(), 0.0);
    const std::size_t nParallel = std::min(FCap_it.size(), static_cast<std::size_t>(FPackModel->NComp_it()));
    for (std::size_t i = 0; i < nParallel; ++i) {
        TvbkCompressorModel& comp = FPackModel->Compressor_it(static_cast<int>(i));
        r.CompStatus_it[i] = comp.CompressorPoly().LatestStatusCode();
        if (r.CompCap_it[i] > 0.0)
            r.CompSpeed_it[i] = comp.Speed();
    }

    r.H = FH;
    r.T = FT;
    r.P = FP;
    r.mDot = FmDot;

    // The value -999 is written when the condenser is not of the kind that has an inner pinch, so
    // a reader must not take it for a temperature difference.
    if (const TAdvancedWaterCooledCondenser* advanced = kinds.Advanced)
        r.dTinnerPP = advanced->DTPP();
    else
        r.dTinnerPP = -999.0;
}
