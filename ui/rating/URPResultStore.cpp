/*
 * Condenses the stored results a calculator holds for one system into a TRPResultList that the
 * views can read on its own. StoreResults first has SetFlags fill the list's flags, because
 * FillResult reads them to decide whether a low-temperature stage counts and whether a mass flow
 * has to be moved. FillResult then turns one stored point into one TRPResult with sums per stage
 * and for the whole system. The caller's RefTotList carries the reference system's total powers
 * from one call to the next, so the reference has to be stored before the systems compared with
 * it.
 */
#include "URPResultStore.h"

#include "CRatingpoints.h"
#include "CvbkYearCalculator.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Pack.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.GroundWaterCooling.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.BackupHeater.h"

namespace {

// A state point the cycle computed (an unset one holds -1e100).
bool IsSet(double X)
{
    // The limit lies well above the marker -1e100, so the test needs no exact comparison of
    // doubles.
    return X > -1e99;
}

// HasTwoStage has to be set before the low-temperature flags, which are combined with it. For
// heating systems the recovery, free-cooling, ground-water and secondary-circuit flags stay as a
// new list has them.
void SetFlags(const TvbkPackSystem& Sys, TRPResultList& L)
{
    const TvbkSystemType type = Sys.SystemType();
    const TvbkPackProperties& mt = Sys.Properties();
    const TvbkPackProperties& lt = Sys.LTProperties();
    L.HasTwoStage = TwoPackSystemTypes.Contains(type);
    L.HasTwoOneStage = type == stTwoOneStage || type == stTwoOneStageSubCool;
    L.HasBoilerOnly = type == stBoiler;
    L.HasTwoOneStageCommon = type == stTwoOneStageCommon;
    if (HeatingSystemTypes.Contains(type)) {
        // A heat pump serves a heating load: no heat recovery, free or
        // ground-water cooling or secondary circuit counts.
        L.HasQeReq = false;
        L.HasQcReq = true;
    } else {
        L.HasHeatRecoveryMT = mt.DischargeSide().HeatRecovery().HeatRecovery;
        L.HasHeatRecoveryLT = L.HasTwoStage && lt.DischargeSide().HeatRecovery().HeatRecovery;
        L.HasFreeCoolingMT = mt.DischargeSide().FreeCooling().FreeCooling;
        L.HasFreeCoolingLT = L.HasTwoStage && lt.DischargeSide().FreeCooling().FreeCooling;
        L.HasGWCooling = Sys.GWCooling().Enabled();
        L.HasIndirectMT = mt.SuctionSide().Secondary;
        L.HasIndirectLT = L.HasTwoStage && lt.SuctionSide().Secondary;
        L.HasQeReq = true;
        L.HasQcReq = false;
    }
    L.HasParallelComp = ParallelSystemTypes.Contains(type);
    L.HasEjector = EjectorSystemTypes.Contains(type);
    L.HasTransCritCycle = TranscriticalSystemTypes.Contains(type);
    L.HasBackupBoiler = Sys.BackupHeaterInfo().Enabled();
    const TvbkCondenser& condenser = mt.Pack().Condenser();
    L.IsAdvancedCondenser = condenser.Condenser().IsAdvanced();
    L.HasCondenserPump = condenser.Condenser().HasPump();
    L.HasCondenserFan = condenser.Condenser().HasFan();
    // Flooded alone: a flooded evaporator on a secondary circuit does not count.
    const TvbkSystemOptions flooded{soFloodedEvap};
    L.HasFloodedMT = mt.SystemOptions() == flooded;
    L.HasFloodedLT = L.HasTwoStage && lt.SystemOptions() == flooded;
    const TvbkCondenserType ct = condenser.CondenserType();
    L.HasWaterUsage = ct == ctEvaporative || ct == ctCoolingTower || ct == ctHybridCooler;
    L.SystemName = Sys.SystemName();
    L.SystemType = type;
    L.Properties().Assign(mt);
    L.LTProperties().Assign(lt);
}

void FillResult(const TRPResultList& L, const TvbkSystemResultsStore& S, TRPResult& R)
{
    TvbkPackResults& w = R.WeightCalc();
    TvbkPackResults& wl = R.WeightCalcLT();
    w.Assign(S.WeightCalc());
    // The pointer is tested as well as the flag, since a null one must not be dereferenced. In the
    // other case ZeroEnergy gets the main stage's ambient temperature, so both stages refer to the
    // same one.
    if (L.HasTwoStage && S.WeightCalcLT() != nullptr) {
        wl.Assign(*S.WeightCalcLT());
    } else {
        wl.ZeroEnergy(w.TAmbCalc);
    }
    // With a flooded MT evaporator the intercooler types carry the flow of
    // point 7 in point 6 (less the LT stage's point 4 behind a closed
    // intercooler); it is put right once here, so that every view reads the
    // same flow.
    if (L.HasFloodedMT && IsSet(w.mDot[6])) {
        if (L.SystemType == stTwoStageOpenIntercooler) {
            w.mDot[7] = w.mDot[6];
        } else if (L.SystemType == stTwoStageClosedIntercooler && IsSet(wl.mDot[4])) {
            // With 0.5 in point 6 and 0.2 in point 4 of the low-temperature stage, point 7 gets
            // 0.3; point 6 itself keeps its value.
            w.mDot[7] = w.mDot[6] - wl.mDot[4];
        }
    }

    R.QeReqTotMT = S.QeReqTot();
    R.QeDelMechMT = w.Qe;
    R.QeDelFreeMT = S.QeFree();
    R.QeDelGroundMT = S.QeGround();
    R.QeDelTotMT = w.Qe + S.QeFree() + S.QeGround();
    // QeCondLT is taken off here but not in QeDelTotMT, so that QeDelUseful can add both stages
    // without counting it twice. With Qe 100, QeCondLT 30, QeFree 10 and QeGround 0 the total is
    // 110 and the useful part 80.
    R.QeDelUsefulMT = w.Qe - S.QeCondLT() + S.QeFree() + S.QeGround();
    R.QeDelMTOnly = S.QeDelMTOnly();
    R.QcReqTotMT = S.QcReqTot();
    R.QcDelTotMT = w.Qc + S.QcDelBackup();
    R.QcDelUsefulMT = w.Qc - S.QcCondLT() + S.QcDelBackup();
    R.BackupBoilerCap = S.BackupHeaterCap();
    R.WCompMT = w.WComp;
    R.WCompMT_pc = w.WComp_it;
    R.QHRMT = w.QHeatRecovery;
    R.WFreeMT = S.WFreeCool();
    R.WGroundMT = S.WGroundwater();
    R.WEvapMT = w.WEvapTot;
    R.WRefPumpMT = S.WRefPump();
    R.WSecPumpMT = S.WSecPump();
    // The backup heater is not part of this sum; WTotMT adds it separately, so it counts once.
    R.WAddMT = w.WCondFan + w.WCondPump + S.WRefPump() + S.WSecPump() + S.WFreeCool() + S.WGroundwater() +
               w.WEvapTot;
    R.WBackupBoiler = S.WBackupHeater();
    R.WTotMT = R.WCompMT + R.WCompMT_pc + R.WAddMT + S.WBackupHeater();

    // For other systems these fields are not written, yet the sums at the end still add them: they
    // have to be zero in a new TRPResult.
    if (L.HasTwoStage) {
        R.QeReqTotLT = S.QeReqTotLT();
        R.QeDelMechLT = wl.Qe;
        R.QeDelFreeLT = S.QeFreeLT();
        R.QeDelGroundLT = S.QeGroundLT();
        R.QeDelTotLT = wl.Qe + S.QeFreeLT() + S.QeGroundLT();
        R.QeDelUsefulLT = R.QeDelTotLT;
        R.QcReqTotLT = S.QcReqTotLT();
        R.QcDelTotLT = wl.Qc + S.QcDelBackupLT();
        R.QcDelUsefulLT = R.QcDelTotLT;
        R.WCompLT = wl.WComp;
        R.QHRLT = wl.QHeatRecovery;
        R.WFreeLT = S.WFreeCoolLT();
        R.WGroundLT = S.WGroundwaterLT();
        R.WEvapLT = wl.WEvapTot;
        R.WRefPumpLT = S.WRefPumpLT();
        R.WSecPumpLT = S.WSecPumpLT();
        R.WAddLT = wl.WCondFan + wl.WCondPump + S.WRefPumpLT() + S.WSecPumpLT() + S.WFreeCoolLT() +
                   S.WGroundwaterLT() + wl.WEvapTot;
        R.WTotLT = R.WCompLT + R.WAddLT + S.WBackupHeaterLT();
    }

    R.QeDelUseful = R.QeDelUsefulMT + R.QeDelUsefulLT;
    R.QcDelUseful = R.QcDelUsefulMT + R.QcDelUsefulLT;
    R.WTot = R.WTotMT + R.WTotLT;
}

}  // namespace

std::unique_ptr<TRPResultList> StoreResults(const TRatingPointsCalculator& SysCalc, int SysIdx,
                                            std::vector<double>& RefTotList)
{
    const TvbkPackSystem& sys = SysCalc.System();
    const TvbkSystemResultsStoreList& stores = SysCalc.SysResults();
    const int n = stores.Count();
    // Follows this system's number of points both ways. After a reference with 3 points, a system
    // with 5 finds 0.0 as the base of the last two.
    RefTotList.resize(static_cast<std::size_t>(n), 0.0);

    auto list = std::make_unique<TRPResultList>();
    list->ReferenceSystem = sys.ReferenceSystem();
    list->SysIdx = SysIdx;
    SetFlags(sys, *list);
    for (int i = 0; i < n; ++i) {
        auto result = std::make_unique<TRPResult>();
        FillResult(*list, *stores.GetItem(i), *result);
        // Other systems leave the base untouched. WTot has to be read before the move below, which
        // leaves result empty.
        if (list->ReferenceSystem) {
            RefTotList[static_cast<std::size_t>(i)] = result->WTot;
        }
        list->Add(std::move(result));
    }
    return list;
}
