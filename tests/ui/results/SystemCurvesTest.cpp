// The hourly curves of a system on hand-built result stores: the golden
// title lists by system type and stage, the tags, the EER display, and the
// hour rules (gaps by pack state, zero power in a heat pump, a gas cooler
// above the critical point, staircases, scheduled-off hours, a compressor
// missing from a later hour).
#include "UvbkSystemCurves.h"

#include "YearResultsFixture.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <cstring>

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ReplayedYear;

// Day number at which hour 0 starts. Times count in days, so hour H starts at Jan1 + H / 24.0 and
// half an hour is 1.0 / 48.0.
constexpr double Jan1 = 39083.0;

// A solver whose weights the test sets.
class TWeights : public TvbkBasicCompressorQuelvor {
public:
    using TvbkBasicCompressorQuelvor::TvbkBasicCompressorQuelvor;
    // The values hold for the hours added afterwards, until the next call. HourRules depends on
    // this: it calls Set between hours, so a staircase hour, a two-point hour and a continuous
    // hour can stand in one store.
    void Set(double Weight, double PropWeight, bool Continuous)
    {
        FWeight = Weight;
        FPropWeight = PropWeight;
        FContinuous = Continuous;
    }
};

// Pack and PackLT must stay declared before MT and LT. Members are built in declaration order, and
// each solver receives a pointer to its pack model while it is being built.
struct TSystem {
    explicit TSystem(TvbkSystemType Type) : Year(Type, "S") {}
    ReplayedYear Year;
    TvbkCompressorPackModel Pack, PackLT;
    TWeights MT{&Pack};
    TWeights LT{&PackLT};

    // One hour of a refrigeration system; LTToo adds the LT stage.
    void Hour(int H, TvbkPackState State = psOn, bool LTToo = false, TvbkSystemState System = ssOn)
    {
        // A test fills MT (and LT) first and then calls Hour. It may change the solvers for the
        // next hour, since the expectations rely on earlier hours keeping the values they were
        // added with.
        auto s = std::make_unique<TvbkSystemResultsStore>(Jan1 + H / 24.0);
        // Only this call takes the system state; the LT call below gets the pack state alone. An
        // hour can therefore be scheduled off while its pack still counts as on.
        s->AddResults(MT, nullptr, nullptr, 5000.0, 4000.0, 0.0, 0.0, 0.0, 0.0, 0.0, System, State);
        if (LTToo)
            s->AddResultsLT(LT, nullptr, nullptr, 2000.0, 2000.0, 0.0, 0.0, 0.0, 0.0, State);
        // The results take over the store, so s is empty after this line and anything to be added
        // to the hour has to come before it.
        Year.Results().Add(std::move(s));
    }
    // Heating systems go in through AddResultsHP and AddHP instead of the refrigeration pair.
    // There is no LT stage and the system state is fixed at ssOn; compressor power comes from MT,
    // so it stays zero unless a test sets it.
    void HeatHour(int H, TvbkPackState State = psOn)
    {
        auto s = std::make_unique<TvbkSystemResultsStore>(Jan1 + H / 24.0);
        s->AddResultsHP(MT, 9000.0, 0.0, 1000.0, 800.0, 0.2, 0.0, 7000.0, ssOn, State);
        Year.Results().AddHP(std::move(s));
    }
};

// Keeps the order of the curves, because the golden lists compare the sequence as well as the
// names.
QStringList Titles(const std::vector<TvbkSysCurve>& Curves)
{
    QStringList t;
    for (const TvbkSysCurve& c : Curves)
        t.append(c.Title);
    return t;
}

// Builds full titles from the short names: with "S." and "_LT", mDot becomes S.mDot_LT. Without a
// suffix it becomes S.mDot, the form of a system that has no LT stage.
QStringList Named(const QString& Prefix, const QStringList& Names, const QString& Suffix = QString())
{
    QStringList t;
    for (const QString& n : Names)
        t.append(Prefix + n + Suffix);
    return t;
}

// Returns a reference into the given vector, so the vector has to outlive it and must not be
// reassigned while it is in use. A missing title throws and names the curve, which tells more than
// a bad index would.
const TvbkSysCurve& Curve(const std::vector<TvbkSysCurve>& Curves, const QString& Title)
{
    for (const TvbkSysCurve& c : Curves)
        if (c.Title == Title)
            return c;
    throw std::runtime_error("no curve " + Title.toStdString());
}

class SysCurves : public ::testing::Test {
protected:
    // The expected tags and converted values follow the units in force, so each test starts from
    // European units whatever ran before it.
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
    }
    // Puts back the units only. The COP/EER switch is not reset here, so a test that turns it off
    // has to turn it on again itself.
    void TearDown() override { SetEuropeanUnits(); }
};

// Shared start of the one-stage, LT and MT lists. A curve added, removed or moved here changes all
// three expectations at once.
const QStringList RefrigerationHead = {"mDot", "PSuc", "PDisc", "Pratio", "WComp", "QComp", "WCond", "WEvap",
                                       "WAdd", "WAux", "WTot", "Qe_req_tot", "Qe_req_mech", "Qe_del_tot",
                                       "Qe_del_mech", "Qe_del_fg"};

TEST_F(SysCurves, TitleListsFollowTypeStageAndExchangers)
{
    // Type 0 without LT: no suffix, the refrigeration block, COP and COSP.
    TSystem one(stOneStage);
    // The two capacities are what produce CompCap_1 and CompCap_2 in the expected list; the
    // booster below sets none and has no CompCap titles.
    one.MT.WeightCalc().CompCap = {50.0, 100.0};
    one.Hour(0);
    const TvbkSysCurves c = SystemCurves(one.Year.Calc(), false, false);
    EXPECT_FALSE(c.HasLT);
    EXPECT_TRUE(c.LT.empty());
    EXPECT_EQ(Titles(c.MT),
              Named("S.", RefrigerationHead +
                              QStringList{"Qc", "Q_HR", "TDisc", "Te", "TSuc", "Tc", "TdSat", "TLiquid", "PLiquid",
                                          "TEndHR", "TCondAmb", "mWater", "VAir", "EtaSat", "EtaIs", "EtaVol",
                                          "COP", "COSP", "PackCap", "CondCap", "EvapCap", "CompCap_1",
                                          "CompCap_2", "CompSpeed_1"}));
    EXPECT_EQ(c.MT.front().Title, "S.mDot");

    // Type 4 with LT: the LT block without the MT-only curves, then MT.
    TSystem booster(stTwoStageTrans);
    booster.Hour(0, psOn, true);
    const TvbkSysCurves b = SystemCurves(booster.Year.Calc(), false, false);
    // Stops here if the LT stage is missing, as the comparison of the LT list would then only
    // repeat the same failure at length.
    ASSERT_TRUE(b.HasLT);
    const QStringList common = {"TDisc", "Te", "TSuc"};
    EXPECT_EQ(Titles(b.LT), Named("S.",
                                  RefrigerationHead + QStringList{"Qc", "Q_HR"} + common +
                                      QStringList{"Tc", "TdSat", "TLiquid", "PLiquid", "TEndHR", "TCondAmb",
                                                  "mWater", "VAir", "EtaSat", "EtaIs", "EtaVol", "COP", "COSP",
                                                  "PackCap", "CondCap", "EvapCap", "CompSpeed_1"},
                                  "_LT"));
    // Compared with the LT list, the MT stage adds Qe_del_only and x_int, and shows Pgc and Tgo
    // where LT has Tc.
    EXPECT_EQ(Titles(b.MT), Named("S.",
                                  RefrigerationHead + QStringList{"Qe_del_only", "Qc", "Q_HR"} + common +
                                      QStringList{"Pgc", "Tgo", "TdSat", "TLiquid", "PLiquid", "TEndHR",
                                                  "TCondAmb", "mWater", "VAir", "EtaSat", "EtaIs", "EtaVol", "COP",
                                                  "COSP", "PackCap", "CondCap", "EvapCap", "CompSpeed_1", "x_int"},
                                  "_MT"));

    // The boiler: its short list.
    TSystem boiler(stBoiler);
    boiler.HeatHour(0);
    EXPECT_EQ(Titles(SystemCurves(boiler.Year.Calc(), false, false).MT),
              Named("S.", {"WCond", "WEvap", "WAdd", "WAux", "WTot", "Qc_req_tot", "Qc_req_aux", "Qc_del_tot",
                           "Qc_del_mech", "Qc_del_aux", "Qe", "TEvapAmb", "COP", "COSP", "COPCarnot", "eta_hp",
                           "AuxBoilerCap"}));

    // A heat pump (13): the heating block, water temperatures at the
    // condenser. Type 19: ejector and parallel curves.
    TSystem hp(stOneStageHP);
    hp.HeatHour(0);
    const QStringList hpTitles = Titles(SystemCurves(hp.Year.Calc(), false, false).MT);
    EXPECT_TRUE(hpTitles.contains("S.TCondSupply"));
    EXPECT_TRUE(hpTitles.contains("S.TEvapAmb"));
    EXPECT_TRUE(hpTitles.contains("S.AuxBoilerCap"));
    // Qe_req_tot belongs to the refrigeration head, so its absence shows that the heating block
    // replaced that head and was not appended to it.
    EXPECT_FALSE(hpTitles.contains("S.Qe_req_tot"));
    // indexOf gives -1 for a missing title. If both were missing, the check would compare -1 with
    // 0 and still fail.
    EXPECT_EQ(hpTitles.indexOf("S.COSP"), hpTitles.indexOf("S.COP") + 1);
    TSystem ejector(stTwoStageTransEjectorParallel);
    // One capacity for the parallel compressors gives exactly one numbered title, CompCap_it_1, at
    // the very end of the list.
    ejector.MT.WeightCalc().CompCap_it = {100.0};
    ejector.Hour(0, psOn, true);
    const QStringList ej = Titles(SystemCurves(ejector.Year.Calc(), false, false).MT);
    const QStringList tail = Named("S.",
                                   {"x_int", "mDot_it", "WComp_it", "QComp_it", "EtaIs_it", "EtaVol_it", "COP_it",
                                    "PackCap_it", "CompCap_it_1"},
                                   "_MT");
    // Compares just the last nine titles, so curves ahead of x_int may change without touching
    // this expectation.
    EXPECT_EQ(ej.mid(ej.size() - tail.size()), tail);
    EXPECT_EQ(ej.indexOf("S.Eta2021_VEJ_MT"), ej.indexOf("S.Eta2008_VEJ_MT") + 1);
    EXPECT_FALSE(ej.contains("S.PEvap_MT"));
}

TEST_F(SysCurves, TagsAndTheEERDisplay)
{
    TSystem one(stOneStage);
    one.MT.WeightCalc().WComp = 1000.0;
    one.MT.WeightCalc().Qe = 2500.0;
    one.Hour(0);
    // The store works out the hour's ratios.
    const double eer = one.Year.Results().First()->WeightCalc().EER;
    // A ratio of zero would let the scaled comparison at the end pass whatever the factor, so the
    // test insists on a positive one.
    ASSERT_GT(eer, 0.0);
    TvbkSysCurves c = SystemCurves(one.Year.Calc(), false, false);
    EXPECT_EQ(Curve(c.MT, "S.WComp").Tag, static_cast<int>(CurrentUnit(TUnitQuantity::Power)));
    EXPECT_EQ(Curve(c.MT, "S.Te").Tag, static_cast<int>(CurrentUnit(TUnitQuantity::Temperature)));
    EXPECT_EQ(Curve(c.MT, "S.Pratio").Tag, vbkTagDimensionless);
    EXPECT_EQ(Curve(c.MT, "S.COP").Tag, vbkTagDimensionless);
    EXPECT_EQ(Curve(c.MT, "S.COP").Axis, cvaRight);
    // With the COP display on, the COP curve of a refrigeration system carries the store's EER
    // unscaled.
    EXPECT_DOUBLE_EQ(Curve(c.MT, "S.COP").Points[0].Y, eer);
    EXPECT_DOUBLE_EQ(Curve(c.MT, "S.WComp").Points[0].Y, PowerFromSI(1000.0));
    SetUseCOP(false);
    // Titles, tags and values are settled when the curves are made, so they are made anew after
    // the switch. The switch goes back on before any expectation can end the test.
    c = SystemCurves(one.Year.Calc(), false, false);
    SetUseCOP(true);
    EXPECT_EQ(Curve(c.MT, "S.EER").Tag, vbkTagPerformance);
    EXPECT_EQ(Curve(c.MT, "S.EERS").Tag, vbkTagPerformance);
    // The EER display multiplies the same ratio by this factor; a ratio of 2.5 would be drawn as
    // about 8.53.
    EXPECT_NEAR(Curve(c.MT, "S.EER").Points[0].Y, eer * 3.412141285851795, 1e-9);
}

// One store of four hours serves every rule: hour 0 runs, hour 1 has no load, hour 2 is scheduled
// off and hour 3 is off by ambient temperature. The curves are made first as points, then as
// stairs, then in shares.
TEST_F(SysCurves, HourRules)
{
    TSystem s(stOneStageTrans);
    // The weighted values lie midway between Min and Max, as a weight of 0.5 would give: 50
    // between 40 and 60, 80 between 70 and 90, and 1500 between 1000 and 2000.
    s.MT.WeightCalc().CompCap = {50.0, 80.0};
    s.MT.MaxCalc().CompCap = {60.0, 90.0};
    s.MT.MinCalc().CompCap = {40.0, 70.0};
    s.MT.WeightCalc().TdSatCalc = 0.5;  // above the critical point
    s.MT.MaxCalc().WComp = 2000.0;
    s.MT.MinCalc().WComp = 1000.0;
    s.MT.WeightCalc().WComp = 1500.0;
    s.MT.Set(0.5, 0.5, false);
    s.Hour(0);
    s.MT.WeightCalc().CompCap = {50.0};  // hour 1 knows one compressor only
    s.MT.MaxCalc().CompCap = {60.0};
    s.MT.MinCalc().CompCap = {40.0};
    // Stays in force for the remaining hours, so hour 0 is the one with the value above the
    // critical point.
    s.MT.WeightCalc().TdSatCalc = 290.0;
    s.Hour(1, psNoLoad);
    s.MT.Set(0.5, 1.0, false);
    s.Hour(2, psOn, false, ssScheduledOff);
    s.MT.Set(0.25, 0.5, true);
    s.Hour(3, psOn, false, ssScheduledOffTamb);

    TvbkSysCurves c = SystemCurves(s.Year.Calc(), false, false);
    // The scheduled-off hour is left out, the ambient-off one kept.
    EXPECT_EQ(c.NumHours, 3);
    // Refers into c.MT and is good only until c is assigned again further down; the staircase part
    // looks its curve up afresh.
    const TvbkSysCurve& wcomp = Curve(c.MT, "S.WComp");
    ASSERT_EQ(wcomp.Points.size(), 3u);
    EXPECT_DOUBLE_EQ(wcomp.Points[0].X, Jan1 + 1.0 / 48.0);
    // Index 2 is hour 3, because hour 2 was dropped and the later points moved up. Each point sits
    // in the middle of its hour.
    EXPECT_DOUBLE_EQ(wcomp.Points[2].X, Jan1 + 3.0 / 24.0 + 1.0 / 48.0);
    // No load: gaps that keep their value, but mWater and VAir.
    EXPECT_FALSE(wcomp.Points[0].Null);
    EXPECT_TRUE(wcomp.Points[1].Null);
    EXPECT_DOUBLE_EQ(wcomp.Points[1].Y, PowerFromSI(1500.0));
    EXPECT_FALSE(Curve(c.MT, "S.mWater").Points[1].Null);
    EXPECT_FALSE(Curve(c.MT, "S.VAir").Points[1].Null);
    EXPECT_TRUE(Curve(c.MT, "S.WAdd").Points[1].Null);
    // Above the critical point TdSat is a gap.
    EXPECT_TRUE(Curve(c.MT, "S.TdSat").Points[0].Null);
    EXPECT_FALSE(Curve(c.MT, "S.TdSat").Points[2].Null);
    // A compressor missing from a later hour: a gap.
    EXPECT_FALSE(Curve(c.MT, "S.CompCap_2").Points[0].Null);
    // The curve exists because hour 0 has two compressors. Hour 3 has a list of one, so its second
    // entry must become a gap and not be read.
    EXPECT_TRUE(Curve(c.MT, "S.CompCap_2").Points[2].Null);
    // Hour 3 has a weight of 0.25, yet the value is the stored 50: it comes from the weighted
    // results and is not mixed again from 40 and 60.
    EXPECT_DOUBLE_EQ(Curve(c.MT, "S.CompCap_1").Points[2].Y, 50.0);

    // With the scheduled-off hours and stairs: equal weights give four
    // points, unequal two, a continuous hour one at the half hour.
    c = SystemCurves(s.Year.Calc(), true, true);
    EXPECT_EQ(c.NumHours, 4);
    const TvbkSysCurve& stairs = Curve(c.MT, "S.WComp");
    // Four points for hour 0, one gap for hour 1, two points for hour 2 and one point for hour 3,
    // eight in all.
    ASSERT_EQ(stairs.Points.size(), 4u + 1u + 2u + 1u);
    EXPECT_DOUBLE_EQ(stairs.Points[0].X, Jan1);
    EXPECT_DOUBLE_EQ(stairs.Points[1].X, Jan1 + 0.5 / 24.0);
    // The first half of the hour runs at the Min result, 1000 W, and the second half at the Max
    // result, 2000 W. The two points at the half hour form the vertical step.
    EXPECT_DOUBLE_EQ(stairs.Points[1].Y, PowerFromSI(1000.0));
    EXPECT_DOUBLE_EQ(stairs.Points[2].Y, PowerFromSI(2000.0));
    EXPECT_DOUBLE_EQ(stairs.Points[3].X, Jan1 + 1.0 / 24.0);
    // The no-load hour: one gap at its start.
    EXPECT_TRUE(stairs.Points[4].Null);
    EXPECT_DOUBLE_EQ(stairs.Points[4].X, Jan1 + 1.0 / 24.0);
    EXPECT_DOUBLE_EQ(stairs.Points[5].X, Jan1 + 2.0 / 24.0);
    // With weights 0.5 and 1.0 there is no Min part: the line stays at the Max result and ends
    // after half of the hour.
    EXPECT_DOUBLE_EQ(stairs.Points[5].Y, PowerFromSI(2000.0));
    EXPECT_DOUBLE_EQ(stairs.Points[6].X, Jan1 + 2.0 / 24.0 + 0.5 / 24.0);
    EXPECT_DOUBLE_EQ(stairs.Points[7].X, Jan1 + 3.0 / 24.0 + 1.0 / 48.0);
    // Point curves stay one a hour.
    EXPECT_EQ(Curve(c.MT, "S.WTot").Points.size(), 4u);

    // Made in shares side by side (more shares than curves included), the
    // curves are the same, bit for bit.
    for (bool stairsOn : {false, true})
        for (int jobs : {2, 3, 500}) {
            const TvbkSysCurves one = SystemCurves(s.Year.Calc(), stairsOn, stairsOn);
            const TvbkSysCurves shared = SystemCurves(s.Year.Calc(), stairsOn, stairsOn, jobs);
            EXPECT_EQ(shared.NumHours, one.NumHours);
            // Equal titles also mean equally many curves, so the index k below is valid in both
            // lists.
            ASSERT_EQ(Titles(shared.MT), Titles(one.MT));
            for (std::size_t k = 0; k < one.MT.size(); ++k) {
                const TvbkChartPoints& a = one.MT[k].Points;
                const TvbkChartPoints& b = shared.MT[k].Points;
                ASSERT_EQ(b.size(), a.size()) << one.MT[k].Title.toStdString();
                for (std::size_t n = 0; n < a.size(); ++n) {
                    // Comparing bytes is stricter than comparing doubles: 0.0 and -0.0 would count
                    // as different, and a NaN with the same bits as equal.
                    EXPECT_EQ(std::memcmp(&a[n].X, &b[n].X, sizeof(double)), 0);
                    EXPECT_EQ(std::memcmp(&a[n].Y, &b[n].Y, sizeof(double)), 0);
                    EXPECT_EQ(a[n].Null, b[n].Null);
                }
            }
        }
}

TEST_F(SysCurves, AHeatPumpWithoutPowerKeepsCOPAndGapsTheRest)
{
    TSystem hp(stOneStageHP);
    hp.MT.WeightCalc().PackCompCap = 75.0;
    // MT's compressor power was never set, so this hour has a total power of exactly zero, which
    // the test confirms before it looks at the ratios.
    hp.HeatHour(0);
    const double cop = hp.Year.Results().First()->WeightCalc().COP;
    const TvbkSysCurves c = SystemCurves(hp.Year.Calc(), false, false);
    ASSERT_EQ(Curve(c.MT, "S.WTot").Points[0].Y, 0.0);
    EXPECT_FALSE(Curve(c.MT, "S.COP").Points[0].Null);
    EXPECT_DOUBLE_EQ(Curve(c.MT, "S.COP").Points[0].Y, cop);
    for (const char* gap : {"S.COSP", "S.COPCarnot", "S.eta_hp"}) {
        EXPECT_TRUE(Curve(c.MT, gap).Points[0].Null) << gap;
        // These gaps hold zero, unlike the gaps of a no-load hour, which keep their value.
        EXPECT_EQ(Curve(c.MT, gap).Points[0].Y, 0.0) << gap;
    }
    EXPECT_FALSE(Curve(c.MT, "S.PackCap").Points[0].Null);
    EXPECT_DOUBLE_EQ(Curve(c.MT, "S.PackCap").Points[0].Y, 75.0);

    // An empty store: nothing.
    TSystem none(stOneStage);
    EXPECT_TRUE(SystemCurves(none.Year.Calc(), false, false).MT.empty());
}

}  // namespace
