// The rating-point runs of one system with a recording hourly calculator:
// one step per point dated by the point's index, the loads by the kind of
// system and project, the ambient of each point, more than 24 points, the
// warnings at the point's hour, and the user's choice of the custom ground
// temperature after the run.
#include "CvbkYearCalculator.h"

#include "CRatingpoints.h"
#include "CvbkCalcWarnings.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.CondUnit.Pack.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.PackSystem.h"
#include "Zav.Props.HumAirIdeal.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Runs the rating-point calculator with its hourly step replaced by a recorder, so the tests see
// what each point is given without solving a cycle. CalcSystem obtains the step from
// CreateRefrigerationHour and calls it once per point; the recorder notes the inputs, reports a
// warning and adds a result to the store. The tests then compare the recorded calls, the stores
// and the warnings by point index. The recorder can also throw at a chosen call, which shows what
// a broken run leaves behind.
struct TPointCall {
    TvbkAmb CondAmbLT, CondAmbMT;
    double TeLT, TeMT;
    double QeReqLT, QeReqMT;
    TvbkSystemState State;
    TDateTime Date;
};

// Records each point and reports it as too small for its load.
class TRecordingPoint : public TBaseSystemTwoStageRefrigeration {
public:
    TRecordingPoint(TvbkPackSystem* ASystem, std::vector<TPointCall>& ACalls, int AThrowAt)
        : TBaseSystemTwoStageRefrigeration(ASystem), FCalls(ACalls), FThrowAt(AThrowAt),
          FQuelvor(CreateQuelvor(PackPropertiesMT()))
    {
    }
    void Calculate(const TvbkAmb& CondAmbLT, const TvbkAmb& CondAmbMT, double TeLT, double TeMT, double, double,
                   double QeReqLT, double QeReqMT, double, bool, bool, bool, bool, TvbkSystemState SystemState,
                   const THandleCondUnitWarnings& HandleWarnings, TvbkSystemResultsStore& ResStore) override
    {
        // Noted before the possible throw, so the refused point is in the list as well. The date
        // comes from the store, which the calculator has already dated.
        FCalls.push_back({CondAmbLT, CondAmbMT, TeLT, TeMT, QeReqLT, QeReqMT, SystemState, ResStore.DateTime()});
        // Counts from 1: with 2 the second point throws and one store is complete. With -1 the
        // size never matches and no point throws.
        if (static_cast<int>(FCalls.size()) == FThrowAt)
            throw std::runtime_error("point refused");
        // Each point raises the same warning, so the number of warnings equals the number of
        // completed points and each one carries the date of its point.
        HandleWarnings(FQuelvor->WeightCalc(), PackMT(), SucSideMT(), TWarnings{wCapTooLow}, QeReqMT, false);
        ResStore.AddResults(*FQuelvor, nullptr, nullptr, QeReqMT, QeReqMT, 0.0, 0.0, 0.0, 0.0, 0.0, SystemState,
                            psOn);
    }

private:
    // Refers to the vector in the test calculator, so the records remain after the step object is
    // gone.
    std::vector<TPointCall>& FCalls;
    int FThrowAt;
    std::unique_ptr<TvbkCompressorQuelvor> FQuelvor;
};

class TTestRatingCalculator : public TRatingPointsCalculator {
public:
    using TRatingPointsCalculator::TRatingPointsCalculator;
    std::vector<TPointCall> Calls;
    // Handed to the recorder when it is created, so it has to be set before CalcSystem.
    int ThrowAt = -1;

protected:
    std::unique_ptr<TBaseSystemTwoStageRefrigeration> CreateRefrigerationHour() override
    {
        return std::make_unique<TRecordingPoint>(&System(), Calls, ThrowAt);
    }
};

struct TProgress : TvbkProgressStep {
    int Steps = 0;
    void StepIt() override { ++Steps; }
};

class RatingPointsCalculator : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        points.Clear();
        // Each value differs from point to point so that a mix-up shows. Point 2, for example, has
        // 10 °C, 60 % humidity and loads of 3000 and 30000.
        for (int i = 0; i < 4; ++i) {
            auto p = std::make_unique<TRatingPointsInfo>();
            p->Tamb().SetSIValue(273.15 + 5.0 * i);
            p->RelHum().SetSIValue(40.0 + 10.0 * i);
            p->CapLoadLT().SetSIValue(1000.0 * (i + 1));
            p->CapLoad().SetSIValue(10000.0 * (i + 1));
            points.Add(std::move(p));
        }
        system.SetSystemName("S");
    }
    TRatingPointsInfoList points;
    // Stays empty in these tests, which rate refrigeration systems only.
    TRatingPointsInfoListHP pointsHP;
    TvbkPackSystem system;
};

}  // namespace

TEST_F(RatingPointsCalculator, FourPointsFourStoresAtHoursZeroToThree)
{
    system.SetSystemType(stOneStage);
    TTestRatingCalculator calc(system);
    TProgress progress;
    calc.CalcSystem(nullptr, &progress, points, pointsHP, false);
    EXPECT_TRUE(calc.Done());
    ASSERT_EQ(calc.SysResults().Count(), 4);
    EXPECT_EQ(progress.Steps, 4);
    TvbkHumAirIdeal air;
    for (int i = 0; i < 4; ++i) {
        // The point's index serves as the hour on 1 January 2007. Dates count in days, so 1e-9 is
        // less than a tenth of a millisecond.
        EXPECT_NEAR(calc.SysResults().GetItem(i)->DateTime(), EncodeDateTime(2007, 1, 1, i, 0, 0, 0), 1e-9);
        const TPointCall& c = calc.Calls[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.State, ssOn);
        // No two-pack system in the project: both loads as given.
        EXPECT_DOUBLE_EQ(c.QeReqLT, 1000.0 * (i + 1));
        EXPECT_DOUBLE_EQ(c.QeReqMT, 10000.0 * (i + 1));
        // One record for both condensers: the point's ambient, wet bulb
        // from its humidity, the water at the ambient.
        EXPECT_NEAR(c.CondAmbMT.Tdry, 5.0 * i, 1e-9);
        EXPECT_DOUBLE_EQ(c.CondAmbMT.RH, 40.0 + 10.0 * i);
        // The function takes kelvin and a fraction while the record holds °C and percent: point 1
        // is 278.15 K and 0.5 here, but 5 and 50 in the record.
        EXPECT_NEAR(c.CondAmbMT.Twb, air.TwbTRH(273.15 + 5.0 * i, 0.4 + 0.1 * i) - 273.15, 1e-9);
        EXPECT_LT(c.CondAmbMT.Twb, c.CondAmbMT.Tdry);
        EXPECT_NEAR(c.CondAmbMT.TSupply, 5.0 * i, 1e-9);
        EXPECT_NEAR(c.CondAmbMT.TReturn, 5.0 * i, 1e-9);
        EXPECT_DOUBLE_EQ(c.CondAmbLT.Twb, c.CondAmbMT.Twb);
    }
}

TEST_F(RatingPointsCalculator, ThePointsRunAtTheEvaporatingTemperaturesTheYearRunsAt)
{
    // Dimensioning values -10 and -35 C, the profiles' hours -12 and -33 C
    // (a project saved with its hours behind its dimensioning value): the
    // points take the hours', as the year does; a profile that varies over
    // the day gives its mean over the year.
    system.SetSystemType(stTwoStageTrans);
    TvbkGenericProfile& mt = system.Properties().SuctionSide().TeProfile();
    TvbkGenericProfile& lt = system.LTProperties().SuctionSide().TeProfile();
    mt.DimValue().SetSIValue(273.15 - 10.0);
    lt.DimValue().SetSIValue(273.15 - 35.0);
    // The hours set below are absolute temperatures, which only works for a profile that is not
    // relative to its dimensioning value.
    ASSERT_FALSE(mt.Relative());
    ASSERT_EQ(mt.ItemCount(), 24);
    for (std::int32_t i = 0; i < 24; ++i) {
        mt.SetSIProfileValueIdx(i, 273.15 - 12.0);
        // Twelve hours at -34 and twelve at -32 average to -33 °C. No single hour has that value,
        // so only the mean can produce it.
        lt.SetSIProfileValueIdx(i, 273.15 + (i < 12 ? -34.0 : -32.0));
    }
    const TvbkProfileYearValues year = ProfileYearValues(lt);
    EXPECT_NEAR(year.Min, 273.15 - 34.0, 1e-9);
    EXPECT_NEAR(year.Max, 273.15 - 32.0, 1e-9);
    EXPECT_NEAR(year.Mean, 273.15 - 33.0, 1e-9);
    TTestRatingCalculator calc(system);
    calc.CalcSystem(nullptr, nullptr, points, pointsHP, true);
    ASSERT_EQ(calc.Calls.size(), 4u);
    for (const TPointCall& c : calc.Calls) {
        // The profiles are set in kelvin and the step receives °C: 261.15 K arrives as -12.
        EXPECT_NEAR(c.TeMT, -12.0, 1e-9);
        EXPECT_NEAR(c.TeLT, -33.0, 1e-9);
    }
}

TEST_F(RatingPointsCalculator, LoadsFollowTheKindOfSystemAndProject)
{
    // Expected loads of the first point, given as 1000 for LT and 10000 for MT. In a project with
    // a two-stage system, the one-stage types run with no LT load and take the LT figure of 1000
    // as their MT load.
    struct {
        TvbkSystemType Type;
        bool HasTwoStage;
        double LT, MT;  // point 0
    } cases[] = {
        {stOneStage, false, 1000.0, 10000.0},
        {stOneStage, true, 0.0, 1000.0},  // rated at the LT load
        {stOneStageTransEjector, true, 0.0, 1000.0},
        {stTwoStageTrans, true, 1000.0, 10000.0},
        {stTwoOneStage, false, 1000.0, 10000.0},
    };
    for (const auto& c : cases) {
        system.SetSystemType(c.Type);
        // A new calculator for each case, so Calls starts empty and index 0 is the first point of
        // this case.
        TTestRatingCalculator calc(system);
        calc.CalcSystem(nullptr, nullptr, points, pointsHP, c.HasTwoStage);
        ASSERT_EQ(calc.Calls.size(), 4u);
        EXPECT_DOUBLE_EQ(calc.Calls[0].QeReqLT, c.LT) << static_cast<int>(c.Type);
        EXPECT_DOUBLE_EQ(calc.Calls[0].QeReqMT, c.MT) << static_cast<int>(c.Type);
    }
}

TEST_F(RatingPointsCalculator, ThirtyFivePointsAreAllStoredWithWarningsAtTheirHour)
{
    system.SetSystemType(stOneStage);
    // Removes the four points from SetUp, so that the indexes start again at 0.
    points.Clear();
    for (int i = 0; i < 35; ++i) {
        auto p = std::make_unique<TRatingPointsInfo>();
        p->CapLoad().SetSIValue(100.0 * i);
        points.Add(std::move(p));
    }
    TTestRatingCalculator calc(system);
    calc.CalcSystem(nullptr, nullptr, points, pointsHP, false);
    EXPECT_TRUE(calc.Done());
    ASSERT_EQ(calc.SysResults().Count(), 35);
    ASSERT_EQ(calc.CalcWarnings().Count(), 35);
    for (int i = 0; i < 35; ++i) {
        // Adds i / 24 days because an hour of day ends at 23. Point 24 falls on the start of 2
        // January.
        EXPECT_NEAR(calc.SysResults().GetItem(i)->DateTime(), EncodeDate(2007, 1, 1) + i / 24.0, 1e-9) << i;
        EXPECT_DOUBLE_EQ(calc.Calls[static_cast<std::size_t>(i)].QeReqMT, 100.0 * i);
        const TvbkCalcWarning& w = *calc.CalcWarnings().Items(i);
        // The hour in the warning is the point's index and runs on to 34, while the day stays 1
        // even where the store's date has moved to 2 January.
        EXPECT_EQ(w.Hour, i);
        EXPECT_EQ(w.Day, 1);
        EXPECT_EQ(w.Month, 1);
        EXPECT_EQ(w.Year, 2007);
    }
}

TEST_F(RatingPointsCalculator, TheUsersGroundFlagIsRestoredAfterTheRun)
{
    system.SetSystemType(stOneStage);
    TvbkGroundWaterCooling& gw = system.GWCooling();
    gw.CustomTGround().SetSIValue(284.15);
    // The flag has to come back both when the run ends normally and when an exception leaves it,
    // so both ways are tried from false.
    for (bool throws : {false, true}) {
        gw.SetUseCustomTGround(false);
        TTestRatingCalculator calc(system);
        calc.ThrowAt = throws ? 2 : -1;
        bool customDuringRun = false;
        if (throws)
            EXPECT_THROW(calc.CalcSystem(nullptr, nullptr, points, pointsHP, false), std::runtime_error);
        else
            calc.CalcSystem(nullptr, nullptr, points, pointsHP, false);
        // Read after the run: the reference temperature still has the custom 284.15 K, although
        // the flag is already back to false.
        customDuringRun = std::abs(gw.T_gw_reference().GetSIValue() - 284.15) < 1e-9;
        EXPECT_TRUE(customDuringRun);  // the run worked against the custom temperature
        EXPECT_FALSE(gw.UseCustomTGround()) << throws;
        EXPECT_EQ(calc.Done(), !throws);
        // The throw at the second point leaves the store of the first one in place.
        EXPECT_EQ(calc.SysResults().Count(), throws ? 1 : 4);
    }
    // Starting from true shows that the earlier value is restored, and that the flag is not simply
    // cleared at the end.
    gw.SetUseCustomTGround(true);
    TTestRatingCalculator calc(system);
    calc.CalcSystem(nullptr, nullptr, points, pointsHP, false);
    EXPECT_TRUE(gw.UseCustomTGround());
}
