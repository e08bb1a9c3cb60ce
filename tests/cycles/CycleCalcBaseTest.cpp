// The cycle base: what ClearResults clears and keeps, the mapping of every
// working field into the pack result record, the exchanger figures per
// condenser kind, and capacity arrays that follow the pack's compressors.
#include "CycleTestPacks.h"

#include "TestSupport.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Condenser.h"
#include "Zav.CycleCalc.TwoStageTransEvi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace cycletest;

namespace {

// The base with its working fields open to the test.
class TProbeCycle : public ZavCycleCalc {
public:
    using ZavCycleCalc::ZavCycleCalc;
    // Goes straight to the shared mapping, so the tests see what the base stores without the
    // additions of a concrete cycle.
    void StoreResults(TvbkPackResults& PackResults) override { StoreResultsDefault(PackResults); }
    void Size() { SizeCapacityArrays(); }

    using ZavCycleCalc::FCap;
    using ZavCycleCalc::FCap_it;
    using ZavCycleCalc::FH;
    using ZavCycleCalc::FmDot;
    using ZavCycleCalc::FP;
    using ZavCycleCalc::FT;
// One list of pairs, working field first and result field second, feeds both the access
// declarations and the test table, so a new pair is added only here. The names do not always
// match: FmDotDisc goes to mDotComp and FTliq to TLiquid.
#define PROBE_FIELDS(X)                                                                                       \
    X(FEtaIs, EtaIs) X(FEtaVol, EtaVol) X(FVDisp, VDisp) X(FVSuc, VSuc) X(Ff_Q, f_Q) X(FmDotDisc, mDotComp)    \
    X(FmDotEvap, mDotEvap) X(FmDotEvapLT, mDotEvapLT) X(FmDotPC, mDotComp_it) X(FPSuc, pSuc) X(FPDisc, pDisc) \
    X(FPLiq, pLiq) X(FWComp, WComp) X(FQe, Qe) X(FQc, Qc) X(FQLiqSubc, QLiqSubc) X(FQLiqAccum, QeSucAccum)    \
    X(FQeStar, QeStar) X(FQComp, QComp) X(FQDesup, QDesup) X(FQSubCool, QSubCool) X(FQeSup, QeSup)            \
    X(FQHeatRecovery, QHeatRecovery) X(FTDisc, TDisc) X(FCOP, COP) X(FCOSP, COSP) X(FCOPStar, COPStar)        \
    X(FTcCalc, TcCalc) X(FTAmbCalc, TAmbCalc) X(FTdSatCalc, TdSatCalc) X(FPgcCalc, PgcCalc)                   \
    X(FTgoCalc, TgoCalc) X(FTeCalc, TeCalc) X(FTsucCalc, TsucCalc) X(FTEndHrK, TEndHrK)                       \
    X(FEtaTCalc, EtaTCalc) X(FICur, ICur) X(FDpLiqMax, DpLiqMax) X(FTliq, TLiquid) X(FTInterm, TInterm)       \
    X(FPackCompCap, PackCompCap) X(FPackCompCap_it, PackCompCap_it) X(FHgcIn, HgcIn) X(FHcPseudo, HcPseudo)   \
    X(FHgcOut, HgcOut) X(FTgcIn, TgcIn) X(FTcPseudo, TcPseudo) X(FTgcOut, TgcOut) X(FTgcPP, TgcPP)            \
    X(FHgcPP, HgcPP) X(FEtaIs_it, EtaIs_it) X(FEtaVol_it, EtaVol_it) X(FVDisp_it, VDisp_it)                   \
    X(FVSuc_it, VSuc_it) X(Ff_q_it, f_q_it) X(FWComp_it, WComp_it) X(FQComp_it, QComp_it) X(FQe_it, Qe_it)    \
    X(FCOP_it, COP_it) X(Fx_10, x_int) X(Fr, r) X(FPLift, PLift) X(FPEvap, PEvap) X(FEtaE, EtaE)              \
    X(FEtaE2021, EtaE2021)
// Only the working field is used here; the result field is already public and needs no
// declaration.
#define PROBE_USING(f, r) using ZavCycleCalc::f;
    PROBE_FIELDS(PROBE_USING)
    // The fields that stay in the cycle object.
    using ZavCycleCalc::FLiqBypassCalc;
    using ZavCycleCalc::FmDotAC;
    using ZavCycleCalc::FmDotBP;
    using ZavCycleCalc::FmDotCond;
    using ZavCycleCalc::FmDotInj;
    using ZavCycleCalc::FPLiqEjecIter;
    using ZavCycleCalc::FQcCheck;
    using ZavCycleCalc::FREjecIter;
    using ZavCycleCalc::FTbLiqAccum;
};

// One row per pair. The member pointers let a loop set and check any field, and the name
// identifies it in failure messages and in the list of kept fields.
struct TMapped {
    const char* Name;
    double TProbeCycle::*Field;
    double TvbkPackResults::*Stored;
};

// The name is the spelling of the working field, so lists that look rows up by name must use
// exactly that, including the small q in Ff_q_it.
#define PROBE_ROW(f, r) TMapped{#f, &TProbeCycle::f, &TvbkPackResults::r},
const std::vector<TMapped> kMapped{PROBE_FIELDS(PROBE_ROW)};

class CycleCalcBaseTest : public ::testing::Test {
protected:
    // The standard dimension values are set up before a test builds its compressors.
    void SetUp() override { InitStandardDimValues(); }
};

}  // namespace

// Gives every field a value of its own, stores once and compares the record, including the
// per-compressor lists and the values that must survive.
TEST_F(CycleCalcBaseTest, StoreResultsDefaultMapsEveryWorkingField)
{
    TvbkCompressorPackModel pack;
    AddMain(pack, Generated(10000.0, true));  // on a drive of 30 to 70 Hz
    AddMain(pack, Generated());
    AddParallel(pack, Generated(5000.0, true));
    // Their last evaluations: the lead at 60 %, the second refused, the
    // parallel one at full speed.
    pack.Compressor(0).CompEfficiency(-10, 40, 60, 400);
    // The refusal has to be in place before the evaluation below, since the stored status is that
    // of the last evaluation.
    RefuseEveryPoint(pack.Compressor(1));
    pack.Compressor(1).CompEfficiency(-10, 40, 100, 400);
    pack.Compressor_it(0).CompEfficiency(-4, 40, 100, 400);
    // The cycle is created after the compressors were added, and its capacity arrays already have
    // the pack's sizes of two and one.
    TProbeCycle cycle(&pack);
    ASSERT_EQ(cycle.FCap.size(), 2u);
    ASSERT_EQ(cycle.FCap_it.size(), 1u);
    // Consecutive numbers from 1000 make each field unique, so two swapped fields or one stored in
    // the wrong place show up.
    for (std::size_t i = 0; i < kMapped.size(); ++i)
        cycle.*kMapped[i].Field = 1000.0 + static_cast<double>(i);
    // The state points count from 1 to 35. Different factors for the four arrays reveal an array
    // copied into another.
    for (int i = 1; i <= 35; ++i) {
        cycle.FH[i] = 1.0 * i;
        cycle.FT[i] = 2.0 * i;
        cycle.FP[i] = 3.0 * i;
        cycle.FmDot[i] = 4.0 * i;
    }
    // A capacity of 0 marks the second main compressor as stopped, which decides below whether its
    // speed is written.
    cycle.FCap = {100.0, 0.0};
    cycle.FCap_it = {50.0};

    TvbkPackResults r;
    // The lists start one entry longer than the pack and with values that no result has, so both a
    // missing resize and an entry left untouched can be seen.
    r.CompStatus = {7, 7, 7};
    r.CompSpeed = {-1.0, -1.0, -1.0};
    r.TeK = 11.0;
    r.WBackupHeater = 12.0;
    cycle.StoreResults(r);
    for (std::size_t i = 0; i < kMapped.size(); ++i)
        EXPECT_EQ(r.*kMapped[i].Stored, 1000.0 + static_cast<double>(i)) << kMapped[i].Name;
    for (int i = 1; i <= 35; ++i) {
        EXPECT_EQ(r.H[i], 1.0 * i);
        EXPECT_EQ(r.T[i], 2.0 * i);
        EXPECT_EQ(r.P[i], 3.0 * i);
        EXPECT_EQ(r.mDot[i], 4.0 * i);
    }
    // The ratio is not in the table because it has no working field; it is formed from the two
    // stored pressures.
    EXPECT_DOUBLE_EQ(r.pRatio, r.pDisc / r.pSuc);
    EXPECT_EQ(r.CompCap, (std::vector<double>{100.0, 0.0}));
    EXPECT_EQ(r.CompCap_it, (std::vector<double>{50.0}));
    // Status codes of the compressors' last evaluations.
    EXPECT_EQ(r.CompStatus, (std::vector<int>{0, 2}));
    EXPECT_EQ(r.CompStatus_it, (std::vector<int>{0}));
    // The speed of a running compressor is written, a stopped one's entry stays.
    EXPECT_NEAR(r.CompSpeed[0], 42.0, 1e-9);
    EXPECT_EQ(r.CompSpeed[1], -1.0);
    EXPECT_NEAR(r.CompSpeed_it[0], 70.0, 1e-9);
    // Inputs and the hour's own values stay.
    EXPECT_EQ(r.TeK, 11.0);
    EXPECT_EQ(r.WBackupHeater, 12.0);

    // Without a suction pressure the pressure ratio stays as it was.
    cycle.FPSuc = 0.0;
    r.pRatio = 3.5;
    cycle.StoreResults(r);
    EXPECT_EQ(r.pSuc, 0.0);
    EXPECT_EQ(r.pRatio, 3.5);
}

// Fills all fields with 5 and clears once: whatever still holds 5 was kept on purpose, the rest
// must be reset.
TEST_F(CycleCalcBaseTest, ClearResultsKeepsTheEchoesOfTheInputs)
{
    TvbkCompressorPackModel pack;
    AddMain(pack, Generated());
    AddParallel(pack, Generated());
    TProbeCycle cycle(&pack);
    // Before the first clearing the state points are 0.
    EXPECT_EQ(cycle.FT[1], 0.0);
    for (std::size_t i = 0; i < kMapped.size(); ++i)
        cycle.*kMapped[i].Field = 5.0;
    for (double TProbeCycle::*f : {&TProbeCycle::FmDotInj, &TProbeCycle::FmDotBP, &TProbeCycle::FmDotAC,
                                   &TProbeCycle::FPLiqEjecIter, &TProbeCycle::FREjecIter,
                                   &TProbeCycle::FTbLiqAccum, &TProbeCycle::FQcCheck, &TProbeCycle::FmDotCond,
                                   &TProbeCycle::FLiqBypassCalc})
        cycle.*f = 5.0;
    // The two capacity arrays are treated differently: the main one keeps its 80, while the
    // parallel one is set to 0 but keeps its length.
    cycle.FCap = {80.0};
    cycle.FCap_it = {60.0};
    cycle.FT[1] = 300.0;
    cycle.FmDot[1] = 1.0;
    cycle.ClearResults();

    // Every mapped field not named here is expected to be 0 after clearing. A field added to the
    // list of pairs must therefore be cleared by ClearResults or be named here.
    const std::vector<std::string> kept{"FTcCalc",  "FTAmbCalc", "FTdSatCalc", "FPgcCalc", "FTgoCalc",
                                        "FTeCalc",  "FTsucCalc", "FEtaTCalc",  "Ff_Q",     "FDpLiqMax",
                                        "Ff_q_it"};
    for (const TMapped& m : kMapped) {
        const bool keep = std::find(kept.begin(), kept.end(), m.Name) != kept.end();
        EXPECT_EQ(cycle.*m.Field, keep ? 5.0 : 0.0) << m.Name;
    }
    // These six are not part of the result record and survive the clearing, unlike the three
    // checked after them.
    for (double TProbeCycle::*f : {&TProbeCycle::FmDotInj, &TProbeCycle::FmDotBP, &TProbeCycle::FmDotAC,
                                   &TProbeCycle::FPLiqEjecIter, &TProbeCycle::FREjecIter,
                                   &TProbeCycle::FTbLiqAccum})
        EXPECT_EQ(cycle.*f, 5.0);
    EXPECT_EQ(cycle.FQcCheck, 0.0);
    EXPECT_EQ(cycle.FmDotCond, 0.0);
    EXPECT_EQ(cycle.FLiqBypassCalc, 0.0);
    EXPECT_EQ(cycle.FCap, (std::vector<double>{80.0}));
    EXPECT_EQ(cycle.FCap_it, (std::vector<double>{0.0}));
    // A cleared state point gets -1e100, which cannot be mistaken for a real temperature or
    // enthalpy, whereas its mass flow becomes 0. Index 35 checks that the clearing reaches the
    // last point.
    EXPECT_EQ(cycle.FT[1], -1e100);
    EXPECT_EQ(cycle.FH[35], -1e100);
    EXPECT_EQ(cycle.FmDot[1], 0.0);
}

// Switches one pack through four kinds of condenser and stores into a fresh record each time.
TEST_F(CycleCalcBaseTest, ExchangerFiguresFollowTheCondenserKind)
{
    TvbkCompressorPackModel pack;
    AddMain(pack, Generated());
    TProbeCycle cycle(&pack);
    // The 9 in every field tells three outcomes apart: a figure that was written, one that was
    // reset and one that was left alone.
    const auto filled = []() {
        auto r = std::make_unique<TvbkPackResults>();
        for (double TvbkPackResults::*f :
             {&TvbkPackResults::LG, &TvbkPackResults::LG_max, &TvbkPackResults::mwDesign, &TvbkPackResults::VAir,
              &TvbkPackResults::I_in, &TvbkPackResults::I_out, &TvbkPackResults::w_in, &TvbkPackResults::w_out,
              &TvbkPackResults::T_wi, &TvbkPackResults::T_wo, &TvbkPackResults::Ta_out,
              &TvbkPackResults::dTinnerPP})
            r.get()->*f = 9.0;
        return r;
    };

    // Air cooled: no tower or hybrid figures, no inner pinch.
    auto r = filled();
    cycle.StoreResults(*r);
    EXPECT_EQ(r->LG, 0.0);
    EXPECT_EQ(r->LG_max, 0.0);
    EXPECT_EQ(r->mwDesign, 0.0);
    EXPECT_EQ(r->VAir, 0.0);
    EXPECT_EQ(r->I_in, 0.0);
    EXPECT_EQ(r->Ta_out, 0.0);
    // -999 means that there is no inner pinch. A 0 would read as a real temperature difference.
    EXPECT_EQ(r->dTinnerPP, -999.0);

    // A cooling tower reports its own figures.
    pack.Condenser().SetCondenserType(ctCoolingTower);
    // The tower is sized first and then calculated for the given ambient, so that it has figures
    // of its own to report.
    pack.Condenser().StandardCondenser(20000.0, 35.0, 60.0, 33.0, false, false);
    TvbkAmb amb;
    amb.SetConstTemp(20.0);
    amb.Twb = 16.0;
    amb.RH = 65.0;
    pack.Condenser().CalcCondenser(35.0, 15000.0, amb, true);
    // The cast to a reference throws if the pack holds another kind of condenser, so the
    // comparisons cannot run against the wrong class.
    const auto& tower = dynamic_cast<const TvbkCoolingTower&>(pack.Condenser().Condenser());
    r = filled();
    cycle.StoreResults(*r);
    EXPECT_EQ(r->LG, tower.LG_new());
    EXPECT_EQ(r->LG_max, tower.LG_max());
    EXPECT_EQ(r->mwDesign, tower.mwDesign());
    EXPECT_EQ(r->VAir, tower.VAir());
    EXPECT_EQ(r->I_out, tower.I_out());
    EXPECT_EQ(r->T_wo, tower.T_wo());
    EXPECT_EQ(r->Ta_out, tower.Ta_out());
    // Guards against a comparison of 0 with 0, which would pass even if the tower had calculated
    // nothing.
    EXPECT_GT(r->mwDesign, 0.0);
    EXPECT_EQ(r->CondCap, pack.Condenser().Capacity());
    EXPECT_EQ(r->mWater, pack.Condenser().mWater());

    // A hybrid cooler reports its air flow and leaves the design water flow.
    pack.Condenser().SetCondenserType(ctHybridCooler);
    r = filled();
    cycle.StoreResults(*r);
    EXPECT_EQ(r->VAir, dynamic_cast<const TvbkHybridCooler&>(pack.Condenser().Condenser()).Vair());
    // The 9 from the filled record is still there, so the field is not touched for this kind,
    // while the tower's LG is reset to 0.
    EXPECT_EQ(r->mwDesign, 9.0);
    EXPECT_EQ(r->LG, 0.0);
    EXPECT_EQ(r->T_wi, 0.0);
    EXPECT_EQ(r->dTinnerPP, -999.0);

    // The zone model of a water-cooled condenser reports its inner pinch.
    pack.Condenser().SetCondenserType(ctWaterCooledAdvanced);
    r = filled();
    cycle.StoreResults(*r);
    EXPECT_EQ(r->dTinnerPP,
              dynamic_cast<const TAdvancedWaterCooledCondenser&>(pack.Condenser().Condenser()).DTPP());
    // Without this check the comparison above would also pass if the condenser itself returned the
    // marker for no pinch.
    EXPECT_NE(r->dTinnerPP, -999.0);
}

// The medium-temperature flow is the total less the low-temperature share, 2.0 - 0.5 = 1.5, and
// both accessors give it. No compressors are needed.
TEST_F(CycleCalcBaseTest, FlowOfTheMediumTemperatureEvaporators)
{
    TvbkCompressorPackModel pack;
    TProbeCycle cycle(&pack);
    cycle.FmDotEvap = 2.0;
    cycle.FmDotEvapLT = 0.5;
    EXPECT_EQ(cycle.mDotEvapMT(), 1.5);
    EXPECT_EQ(cycle.GetmDotEvapMT(), 1.5);
}

// Uses one cycle object throughout while the pack grows and shrinks, as its arrays must be fitted
// to the pack at each calculation and not only on creation.
TEST_F(CycleCalcBaseTest, CapacityArraysFollowThePack)
{
    TvbkCompressorPackModel pack;
    AddMain(pack, Generated());
    ZavCycleCalcStandard cycle(&pack);
    TCycleArgs a;
    a.Cap = {100};
    TvbkPackResults one;
    RunStore(cycle, a, one);

    // A compressor added after the cycle object was made is computed.
    AddMain(pack, Generated());
    // The requested capacities get one entry per compressor, in step with the pack.
    a.Cap = {100, 100};
    TvbkPackResults two;
    RunStore(cycle, a, two);
    EXPECT_EQ(two.CompCap, (std::vector<double>{100, 100}));
    EXPECT_EQ(two.CompStatus.size(), 2u);
    // Two equal compressors at full load and the same conditions double the refrigerating capacity
    // and the displacement.
    EXPECT_NEAR_REL(two.Qe, 2.0 * one.Qe, 1e-9);
    EXPECT_NEAR_REL(two.VDisp, 2.0 * one.VDisp, 1e-12);

    // And one deleted is no longer indexed.
    pack.DeleteCompressor(1);
    // Back to one compressor, the results must match the first run, so nothing of the deleted one
    // may remain in the sums.
    a.Cap = {100};
    TvbkPackResults again;
    RunStore(cycle, a, again);
    EXPECT_EQ(again.CompCap.size(), 1u);
    EXPECT_NEAR_REL(again.Qe, one.Qe, 1e-12);
}

// A cycle class without a calculation can be created and queried, but storing its results raises
// an exception.
TEST_F(CycleCalcBaseTest, ClassesWithoutACalculationStoreNothing)
{
    TvbkCompressorPackModel pack;
    ZavCycleCalcTwoStageTransEvi placeholder(&pack);
    TvbkPackResults r;
    EXPECT_THROW(placeholder.StoreResults(r), EAbstractError);
    // The accessors return null here, so code that works with any cycle has to check these
    // pointers before using them.
    EXPECT_EQ(placeholder.PackModelLT(), nullptr);
    EXPECT_EQ(placeholder.Mts(), nullptr);
    EXPECT_EQ(placeholder.Lts(), nullptr);
    EXPECT_FALSE(placeholder.EconInj());
}
