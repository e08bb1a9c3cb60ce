// The rating-point result store on hand-built results stores: the flags of
// the page's rows from the system type and settings, the energy balance of
// each point (MT, LT, system totals) against the stores' figures, the LT
// point of a single-stage system, the reference totals, the point-7 flow of
// the intercooler types with a flooded evaporator, and the list placed at
// its system's index.
#include "CRatingpoints.h"
#include "CvbkYearCalculator.h"
#include "URPResultStore.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.GroundWaterCooling.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.BackupHeater.h"
#include "Zav.Pump.Power.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A system whose rating-point calculator never ran; its results store list
// takes the points the test builds.
struct TRated {
    // Members are destroyed in reverse order, so Calc, which is built on Sys, goes before it, and
    // the two compressors go before the packs whose addresses they received. Keep the declarations
    // in this order.
    TvbkPackSystem Sys;
    std::unique_ptr<TRatingPointsCalculator> Calc;
    TvbkCompressorPackModel Pack, PackLT;
    TvbkBasicCompressorQuelvor MT{&Pack};
    TvbkBasicCompressorQuelvor LT{&PackLT};
    TvbkPumpPower RefPump{150.0};
    TvbkPumpPower SecPump{70.0};

    // The name and type are set before the calculator is created, so whatever it reads from the
    // system at construction is already final. The unit system is initialised in the body, which
    // means after the members above have been constructed but before any figure is set through
    // them.
    explicit TRated(TvbkSystemType Type, const std::string& Name = "Rack 1")
    {
        InitUnitSystem();
        Sys.SetSystemName(Name);
        Sys.SetSystemType(Type);
        Calc = std::make_unique<TRatingPointsCalculator>(Sys);
        RefPump.DimLoad().SetSIValue(6000.0);
        SecPump.DimLoad().SetSIValue(6000.0);
    }
    // A refrigeration point: MT figures Scale times the base, with an LT
    // stage when LTToo.
    TvbkSystemResultsStore& AddPoint(double Scale, bool LTToo)
    {
        // This is a reference to the compressor's own record, so every call overwrites the figures
        // of the call before it. Only the loads and compressor powers follow Scale; fan, pump and
        // evaporator power, heat recovery and ambient stay fixed, so a total at Scale 1.5 is
        // larger but not exactly 1.5 times the base.
        TvbkPackResults& w = MT.WeightCalc();
        w.Qe = 8000.0 * Scale;
        w.Qc = 10500.0 * Scale;
        w.WComp = 2000.0 * Scale;
        w.WComp_it = 300.0 * Scale;
        w.WCondFan = 120.0;
        w.WCondPump = 60.0;
        w.WEvapTot = 35.0;
        w.QHeatRecovery = 900.0;
        w.TAmbCalc = 301.15;
        w.PackCompCap = 80.0;
        // Points 6 and 7 here and point 4 of the LT stage get different flows, so the intercooler
        // test can tell from the result which of them were used.
        w.mDot[6] = 0.05;
        w.mDot[7] = 0.02;
        auto s = std::make_unique<TvbkSystemResultsStore>(46000.0);
        // The load of 1500 given with an LT stage is what the tests expect to be taken off the
        // useful MT cooling: 8000 - 1500 leaves 6500 before free and groundwater cooling. Without
        // an LT stage it is 0 and nothing is deducted.
        s->AddResults(MT, &RefPump, &SecPump, 9000.0 * Scale, 8000.0 * Scale, 700.0, 300.0, LTToo ? 1500.0 : 0.0,
                      45.0, 25.0, ssOn, psOn);
        if (LTToo) {
            TvbkPackResults& wl = LT.WeightCalc();
            wl.Qe = 3000.0 * Scale;
            wl.Qc = 4200.0 * Scale;
            wl.WComp = 1200.0 * Scale;
            wl.WCondFan = 40.0;
            wl.WCondPump = 20.0;
            wl.WEvapTot = 15.0;
            wl.QHeatRecovery = 200.0;
            wl.TAmbCalc = 301.15;
            wl.mDot[4] = 0.015;
            // The LT stage shares the refrigerant pump object with MT and gets no secondary pump.
            s->AddResultsLT(LT, &RefPump, nullptr, 3500.0 * Scale, 3000.0 * Scale, 100.0, 50.0, 12.0, 6.0, psOn);
        }
        // The list takes ownership, so s is empty after the move and the point is fetched back
        // through the index that Add returns. The reference handed out lives no longer than the
        // fixture's calculator.
        return *Calc->SysResults().GetItem(Calc->SysResults().Add(std::move(s)));
    }
    // A heat-pump point with the auxiliary heater's share.
    TvbkSystemResultsStore& AddHeatPoint()
    {
        TvbkPackResults& w = MT.WeightCalc();
        w.Qc = 12000.0;
        w.Qe = 9000.0;
        w.WComp = 3000.0;
        w.WCondPump = 80.0;
        w.WEvapTot = 90.0;
        w.TAmbCalc = 265.15;
        auto s = std::make_unique<TvbkSystemResultsStore>(46000.0);
        // The assertions in the flags test trace these arguments: 15000 comes back as the required
        // heat, 2500 is added to the condenser's 12000 for a delivered 14500, 0.4 is the backup
        // capacity and 2600 its power in the MT total.
        s->AddResultsHP(MT, 15000.0, 0.0, 3000.0, 2500.0, 0.4, 2600.0, 9000.0, ssOn, psOn);
        return *Calc->SysResults().GetItem(Calc->SysResults().AddHP(std::move(s)));
    }
};

}  // namespace

TEST(RPResultStore, ASingleStageSystemKeepsItsLTFieldsAtZeroAndTheSumsCloseOnTheStores)
{
    TRated r(stOneStage);
    const TvbkSystemResultsStore& s = r.AddPoint(1.0, false);
    std::vector<double> ref;
    // The index 2 has no system behind it in this test; it is only expected to come back unchanged
    // as SysIdx.
    const auto list = StoreResults(*r.Calc, 2, ref);
    // An ASSERT rather than an EXPECT, because the code below reads item 0 and must not run on an
    // empty list.
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->SysIdx, 2);
    EXPECT_EQ(list->SystemName, "Rack 1");
    EXPECT_EQ(list->SystemType, stOneStage);
    EXPECT_FALSE(list->HasTwoStage);
    EXPECT_TRUE(list->HasQeReq);
    EXPECT_FALSE(list->HasQcReq);
    const TRPResult& p = list->GetItem(0);
    const TvbkPackResults& w = s.WeightCalc();

    // The MT balance from the store's figures.
    EXPECT_DOUBLE_EQ(p.QeReqTotMT, s.QeReqTot());
    EXPECT_DOUBLE_EQ(p.QeDelMechMT, w.Qe);
    EXPECT_DOUBLE_EQ(p.QeDelTotMT, w.Qe + s.QeFree() + s.QeGround());
    // Useful cooling is the total less the load the LT stage puts on MT. That load is 0 here, so
    // both figures agree; the two-stage test covers the case where they differ.
    EXPECT_DOUBLE_EQ(p.QeDelUsefulMT, w.Qe - s.QeCondLT() + s.QeFree() + s.QeGround());
    EXPECT_DOUBLE_EQ(p.WAddMT, w.WCondFan + w.WCondPump + s.WRefPump() + s.WSecPump() + s.WFreeCool() +
                                   s.WGroundwater() + w.WEvapTot);
    // Both pumps must contribute something, otherwise the sum above would also hold with their
    // terms left out.
    EXPECT_GT(s.WRefPump(), 0.0);
    EXPECT_GT(s.WSecPump(), 0.0);
    // The total is built in layers: main compressors 2000, parallel compressors 300, then the
    // additional consumers, of which fan, condenser pump and evaporator give 120 + 60 + 35 = 215,
    // and finally the backup heater.
    EXPECT_DOUBLE_EQ(p.WTotMT, w.WComp + w.WComp_it + p.WAddMT + s.WBackupHeater());
    EXPECT_DOUBLE_EQ(p.WCompMT_pc, 300.0);
    EXPECT_DOUBLE_EQ(p.QHRMT, 900.0);
    EXPECT_DOUBLE_EQ(p.QcDelTotMT, w.Qc + s.QcDelBackup());
    // The system totals are the MT ones.
    EXPECT_DOUBLE_EQ(p.QeDelUseful, p.QeDelUsefulMT);
    EXPECT_DOUBLE_EQ(p.WTot, p.WTotMT);
    // Every LT field 0, the LT point zeroed at the MT ambient.
    for (double lt : {p.QeReqTotLT, p.QeDelMechLT, p.QeDelFreeLT, p.QeDelGroundLT, p.QeDelTotLT, p.QeDelUsefulLT,
                      p.QcReqTotLT, p.QcDelTotLT, p.QcDelUsefulLT, p.WCompLT, p.QHRLT, p.WFreeLT, p.WGroundLT,
                      p.WEvapLT, p.WRefPumpLT, p.WSecPumpLT, p.WAddLT, p.WTotLT}) {
        EXPECT_EQ(lt, 0.0);
    }
    // The ambient is the one value that is not zeroed in the LT record: it repeats the 301.15 K
    // (28 °C) of the MT point.
    EXPECT_DOUBLE_EQ(p.WeightCalcLT().TAmbCalc, 301.15);
    EXPECT_EQ(p.WeightCalcLT().WComp, 0.0);
    EXPECT_EQ(p.WeightCalcLT().Qe, 0.0);
    // The MT point is a copy.
    EXPECT_DOUBLE_EQ(p.WeightCalc().PackCompCap, 80.0);
    // Comparing addresses shows that the result holds a record of its own instead of pointing into
    // the store.
    EXPECT_EQ(&p.WeightCalc() == &s.WeightCalc(), false);
    // Not the reference: the totals stay as they were, sized to the points.
    ASSERT_EQ(ref.size(), 1U);
    EXPECT_EQ(ref[0], 0.0);
}

TEST(RPResultStore, TwoStagePointsCarryBothStagesAndTheSystemTotals)
{
    TRated r(stTwoStageTrans);
    const TvbkSystemResultsStore& s = r.AddPoint(1.0, true);
    // Three old values for a single point: the call must both shrink the vector to one entry and
    // overwrite the 111 that remains.
    std::vector<double> ref{111.0, 222.0, 333.0};
    // The flag has to be set before StoreResults, which takes it over into the list and decides by
    // it whether the totals are written.
    r.Sys.SetReferenceSystem(true);
    const auto list = StoreResults(*r.Calc, 0, ref);
    EXPECT_TRUE(list->ReferenceSystem);
    EXPECT_TRUE(list->HasTwoStage);
    EXPECT_TRUE(list->HasTransCritCycle);
    const TRPResult& p = list->GetItem(0);
    // The LT record comes as a pointer, and dereferencing it relies on AddPoint having been called
    // with an LT stage.
    const TvbkPackResults& wl = *s.WeightCalcLT();
    EXPECT_DOUBLE_EQ(p.QeDelUsefulMT, s.WeightCalc().Qe - 1500.0 + s.QeFree() + s.QeGround());
    EXPECT_DOUBLE_EQ(p.QeDelTotLT, wl.Qe + s.QeFreeLT() + s.QeGroundLT());
    // Nothing is deducted on the LT side, since the condensing load passed between the stages
    // burdens MT only.
    EXPECT_DOUBLE_EQ(p.QeDelUsefulLT, p.QeDelTotLT);
    EXPECT_DOUBLE_EQ(p.QcDelTotLT, wl.Qc + s.QcDelBackupLT());
    EXPECT_DOUBLE_EQ(p.WAddLT, wl.WCondFan + wl.WCondPump + s.WRefPumpLT() + s.WSecPumpLT() + s.WFreeCoolLT() +
                                   s.WGroundwaterLT() + wl.WEvapTot);
    EXPECT_DOUBLE_EQ(p.WTotLT, wl.WComp + p.WAddLT + s.WBackupHeaterLT());
    EXPECT_DOUBLE_EQ(p.QeDelUseful, p.QeDelUsefulMT + p.QeDelUsefulLT);
    EXPECT_DOUBLE_EQ(p.QcDelUseful, p.QcDelUsefulMT + p.QcDelUsefulLT);
    EXPECT_DOUBLE_EQ(p.WTot, p.WTotMT + p.WTotLT);
    // The parallel compressors belong to the MT stage.
    EXPECT_DOUBLE_EQ(p.WTotMT - p.WCompMT - p.WAddMT - s.WBackupHeater(), p.WCompMT_pc);
    EXPECT_DOUBLE_EQ(p.WeightCalcLT().WComp, wl.WComp);
    // The reference fills its totals; the count follows the points.
    ASSERT_EQ(ref.size(), 1U);
    EXPECT_DOUBLE_EQ(ref[0], p.WTot);
}

TEST(RPResultStore, FlagsFollowTheTypeAndTheSettings)
{
    // Types 27 and 28: one stage here, transcritical and parallel.
    for (TvbkSystemType t : {stTwoStageTransParallelInjectEcon, stTwoStageTransParallelInjectFlash}) {
        TRated r(t);
        // The point is given LT figures on purpose. The zeros expected below therefore come from
        // the type being treated as one stage, not from missing input.
        r.AddPoint(1.0, true);
        std::vector<double> ref;
        const auto list = StoreResults(*r.Calc, 0, ref);
        EXPECT_FALSE(list->HasTwoStage) << t;
        EXPECT_TRUE(list->HasTransCritCycle) << t;
        EXPECT_TRUE(list->HasParallelComp) << t;
        EXPECT_EQ(list->GetItem(0).WTotLT, 0.0) << t;
        EXPECT_EQ(list->GetItem(0).QeDelTotLT, 0.0) << t;
    }

    // A heat pump reports no refrigeration extras whatever its settings say.
    for (TvbkSystemType t : {stOneStageHP, stTwoStageCascadeHP, stOneStageTransHP, stBoiler}) {
        TRated r(t);
        // Both stages get every refrigeration setting, so a flag that ignored the heat-pump type
        // would show up on either side.
        for (TvbkPackProperties* p : {&r.Sys.Properties(), &r.Sys.LTProperties()}) {
            p->DischargeSide().HeatRecovery().HeatRecovery = true;
            p->DischargeSide().FreeCooling().FreeCooling = true;
            p->SuctionSide().Secondary = true;
        }
        r.Sys.GWCooling().SetEnabled(true);
        r.AddHeatPoint();
        std::vector<double> ref;
        const auto list = StoreResults(*r.Calc, 0, ref);
        EXPECT_FALSE(list->HasQeReq) << t;
        EXPECT_TRUE(list->HasQcReq) << t;
        EXPECT_FALSE(list->HasHeatRecoveryMT || list->HasHeatRecoveryLT || list->HasFreeCoolingMT ||
                     list->HasFreeCoolingLT || list->HasGWCooling || list->HasIndirectMT || list->HasIndirectLT)
            << t;
        EXPECT_EQ(list->HasBoilerOnly, t == stBoiler);
        const TRPResult& p = list->GetItem(0);
        EXPECT_DOUBLE_EQ(p.QcReqTotMT, 15000.0);
        EXPECT_DOUBLE_EQ(p.QcDelTotMT, 12000.0 + 2500.0);
        EXPECT_DOUBLE_EQ(p.BackupBoilerCap, 0.4);
        EXPECT_DOUBLE_EQ(p.WBackupBoiler, 2600.0);
        EXPECT_DOUBLE_EQ(p.WTotMT, p.WCompMT + p.WCompMT_pc + p.WAddMT + 2600.0);
    }

    // The same settings on a refrigeration system: every flag on, the LT
    // ones only with two stages.
    for (TvbkSystemType t : {stOneStage, stTwoOneStage}) {
        TRated r(t);
        for (TvbkPackProperties* p : {&r.Sys.Properties(), &r.Sys.LTProperties()}) {
            p->DischargeSide().HeatRecovery().HeatRecovery = true;
            p->DischargeSide().FreeCooling().FreeCooling = true;
            p->SuctionSide().Secondary = true;
            // The flooded option stands here without soIndirect, and the flooded flags are
            // expected even though Secondary is set. The case further down adds soIndirect and
            // expects them to drop out.
            p->SetSystemOptions({soFloodedEvap});
        }
        r.Sys.GWCooling().SetEnabled(true);
        r.Sys.BackupHeaterInfo().SetEnabled(true);
        r.Sys.BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Electric);
        r.Sys.Properties().Pack().Condenser().SetCondenserType(ctEvaporative);
        std::vector<double> ref;
        const auto list = StoreResults(*r.Calc, 0, ref);
        const bool two = t == stTwoOneStage;
        // No point was added, so all flags checked here have to come from the system's type and
        // settings alone.
        EXPECT_EQ(list->Count(), 0);
        EXPECT_TRUE(list->HasHeatRecoveryMT && list->HasFreeCoolingMT && list->HasGWCooling && list->HasIndirectMT);
        EXPECT_EQ(list->HasHeatRecoveryLT, two);
        EXPECT_EQ(list->HasFreeCoolingLT, two);
        EXPECT_EQ(list->HasIndirectLT, two);
        EXPECT_EQ(list->HasFloodedLT, two);
        EXPECT_TRUE(list->HasFloodedMT);
        EXPECT_TRUE(list->HasBackupBoiler);
        EXPECT_TRUE(list->HasWaterUsage);
        EXPECT_EQ(list->HasTwoOneStage, two);
        EXPECT_FALSE(list->HasTwoOneStageCommon);
        // The copies of both stages.
        EXPECT_TRUE(list->LTProperties().DischargeSide().FreeCooling().FreeCooling);
        EXPECT_EQ(list->Properties().Pack().Condenser().CondenserType(), ctEvaporative);
    }

    // Flooded on a secondary circuit is not flooded; the ejector types.
    TRated r(stTwoStageTransEjector);
    r.Sys.Properties().SetSystemOptions({soFloodedEvap, soIndirect});
    r.Sys.LTProperties().SetSystemOptions({soFloodedEvap, soIndirect});
    std::vector<double> ref;
    auto list = StoreResults(*r.Calc, 0, ref);
    EXPECT_FALSE(list->HasFloodedMT);
    EXPECT_FALSE(list->HasFloodedLT);
    EXPECT_TRUE(list->HasEjector);
    EXPECT_FALSE(list->HasParallelComp);
    TRated common(stTwoOneStageCommon);
    list = StoreResults(*common.Calc, 0, ref);
    EXPECT_TRUE(list->HasTwoOneStageCommon);
    EXPECT_FALSE(list->HasTwoOneStage);
    EXPECT_FALSE(list->HasEjector);
}

TEST(RPResultStore, TheIntercoolerTypesWithAFloodedEvaporatorTakeTheirPoint7FlowOnce)
{
    struct TCase {
        TvbkSystemType Type;
        TvbkSystemOptions Options;
        double Point7;
    };
    // With a flooded evaporator, the open intercooler takes the flow of point 6, 0.05, and the
    // closed one takes point 6 less the LT flow at point 4, 0.05 - 0.015 = 0.035. The last two
    // cases keep the original 0.02: a closed intercooler without the option, and a type the rule
    // does not cover despite the option.
    for (const TCase& c : {TCase{stTwoStageOpenIntercooler, {soFloodedEvap}, 0.05},
                           TCase{stTwoStageClosedIntercooler, {soFloodedEvap}, 0.05 - 0.015},
                           TCase{stTwoStageClosedIntercooler, {}, 0.02},
                           TCase{stTwoStageLiquidInjection, {soFloodedEvap}, 0.02}}) {
        TRated r(c.Type);
        r.Sys.Properties().SetSystemOptions(c.Options);
        const TvbkSystemResultsStore& s = r.AddPoint(1.0, true);
        std::vector<double> ref;
        const auto first = StoreResults(*r.Calc, 0, ref);
        EXPECT_DOUBLE_EQ(first->GetItem(0).WeightCalc().mDot[7], c.Point7) << c.Type;
        // The store keeps its own flow; storing again gives the same.
        EXPECT_DOUBLE_EQ(s.WeightCalc().mDot[7], 0.02);
        const auto second = StoreResults(*r.Calc, 0, ref);
        EXPECT_DOUBLE_EQ(second->GetItem(0).WeightCalc().mDot[7], c.Point7) << c.Type;
    }
}

TEST(RPResultStore, TheReferenceStoredTwiceLeavesOneListAtItsIndex)
{
    TRated a(stOneStage, "Reference");
    a.Sys.SetReferenceSystem(true);
    a.AddPoint(1.0, false);
    a.AddPoint(1.5, false);
    TRated b(stOneStage, "Other");
    b.AddPoint(0.9, false);
    b.AddPoint(1.35, false);

    TSystemsResultsList lists;
    // Setting the count creates empty slots, so lists can be placed in any order; index 1 is
    // filled before index 0 below.
    lists.SetCount(2);
    EXPECT_FALSE(lists.HasItem(0));
    std::vector<double> ref;
    // The reference first (its totals), then every page with the reference again.
    lists.SetItem(1, StoreResults(*a.Calc, 1, ref));
    // A copy is kept because the next two calls receive the same vector and could change it.
    const std::vector<double> totals = ref;
    ASSERT_EQ(totals.size(), 2U);
    // This system is not the reference, so it leaves the values alone. It also has two points, so
    // the resizing to its own count drops nothing.
    lists.SetItem(0, StoreResults(*b.Calc, 0, ref));
    lists.SetItem(1, StoreResults(*a.Calc, 1, ref));
    EXPECT_EQ(lists.Count(), 2);
    EXPECT_EQ(lists.GetItem(1).SystemName, "Reference");
    EXPECT_EQ(lists.GetItem(1).Count(), 2);
    EXPECT_EQ(lists.GetItem(0).SystemName, "Other");
    // The comparison is exact: storing the reference a second time must reproduce the totals, not
    // add to them.
    EXPECT_EQ(ref, totals);
    EXPECT_DOUBLE_EQ(ref[0], lists.GetItem(1).GetItem(0).WTot);
    EXPECT_DOUBLE_EQ(ref[1], lists.GetItem(1).GetItem(1).WTot);
    EXPECT_GT(ref[1], ref[0]);

    // A calculator without points: the flags, no results.
    TRated none(stTwoStageTransParallel);
    // The vector is sized to the points even for a system that is not the reference, so the two
    // totals from before are gone after this call.
    const auto empty = StoreResults(*none.Calc, 0, ref);
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_TRUE(empty->HasTwoStage && empty->HasParallelComp && empty->HasTransCritCycle);
    EXPECT_TRUE(ref.empty());
}

TEST(RPResultStore, CondenserPumpAndFanFlagsFollowTheCondenserSettings)
{
    // Each condenser model as it comes, then with both parts switched.
    for (const TvbkCondenserType type : {ctAirCooled, ctEvaporative, ctCoolingTower, ctHybridCooler}) {
        // Pass 0 keeps what the condenser type brings along, pass 1 has the pump without the fan,
        // and pass 2 the fan without the pump. Swapped or coupled flags would fail in one of the
        // last two.
        for (int change = 0; change < 3; ++change) {
            TRated r(stOneStage);
            TvbkCondenser& condenser = r.Sys.Properties().Pack().Condenser();
            // The type is set first because pass 0 reads the pump and fan settings that belong to
            // it.
            condenser.SetCondenserType(type);
            const bool pump = change == 0 ? condenser.Condenser().HasPump() : change == 1;
            const bool fan = change == 0 ? condenser.Condenser().HasFan() : change == 2;
            condenser.Condenser().SetHasPump(pump);
            condenser.Condenser().SetHasFan(fan);
            r.AddPoint(1.0, false);
            std::vector<double> ref;
            const auto list = StoreResults(*r.Calc, 0, ref);
            EXPECT_EQ(list->HasCondenserPump, pump) << type << " " << change;
            EXPECT_EQ(list->HasCondenserFan, fan) << type << " " << change;
            // Water usage follows the condenser type alone and must not change when the pump or
            // fan is switched off.
            EXPECT_EQ(list->HasWaterUsage, type != ctAirCooled) << type;
            // The copied properties carry the same exchanger settings.
            EXPECT_EQ(list->Properties().Pack().Condenser().Condenser().HasPump(), pump);
            EXPECT_EQ(list->Properties().Pack().Condenser().Condenser().HasFan(), fan);
        }
    }
}
