// Hours of real packs through the hourly calculator and the operating-point
// solvers: a one-stage pack of three R404A scrolls of the default master
// database and an R744 booster. The demand is met, the stored hour closes
// its energy balance, and a pack asked for nothing stands still.
#include "TestSupport.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.Pack.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Holds what both tests need: the compressor database, one ambient for both stages and the
// warnings of the latest hour. A test builds its own pack system, fills it with Add and
// SizeAirCooled, and then runs hours through Hour.
class RefrigerationHourEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        InitStandardDimValues();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty database.
        ASSERT_TRUE(Db.LoadFromFile(testsupport::DefaultCompressorsIni())) << testsupport::DefaultCompressorsIni();
        Amb.SetConstTemp(25.0);
        // Set after SetConstTemp, so that 18 degC holds whatever that call leaves in the field.
        Amb.Twb = 18.0;
    }

    // Looks up each id and gives the pack a new model for it, so the same id listed twice makes
    // two compressors. The ASSERT leaves only this function, not the test that called it.
    void Add(TvbkCompressorPackModel& Pack, const char* Manufacturer, std::initializer_list<const char*> Ids)
    {
        for (const char* Id : Ids) {
            TvbkCompressorPolynomial* Poly = Db.FindCompPolyID(Manufacturer, Id, false);
            ASSERT_NE(Poly, nullptr) << Id;
            auto M = std::make_unique<TvbkCompressorModel>();
            M->SetCompressorPoly(*Poly);
            Pack.AddCompressor(std::move(M));
        }
    }

    // Sizes the condenser for QNom at a 10 K temperature difference, with a fan power of one
    // fiftieth of it: 40000 W gives 800 W, 80000 W gives 1600 W.
    static void SizeAirCooled(TvbkDischargeSide& Disc, double QNom)
    {
        Disc.AirCooledCondenserDesign().QNom().SetSIValue(QNom);
        Disc.AirCooledCondenserDesign().DTNom().SetSIValue(10.0);
        Disc.AirCooledCondenserDesign().WFanNom().SetSIValue(QNom / 50.0);
    }

    // Runs one hour with the same ambient for both stages and hands the filled store to the
    // caller. Warnings is emptied first and then grows by one entry for each report, so its size
    // tells how many packs were reported in this hour.
    std::unique_ptr<TvbkSystemResultsStore> Hour(TSystemTwoStageTransRefrigeration& Calc, double TeLT, double TeMT,
                                                 double QeLT, double QeMT)
    {
        auto Store = std::make_unique<TvbkSystemResultsStore>(0.0);
        Warnings.clear();
        Calc.Calculate(Amb, Amb, TeLT, TeMT, 0.0, 0.0, QeLT, QeMT, 0.0, true, false, false, false, ssOn,
                       [this](const TvbkPackResults&, const TvbkCompressorPackModel&, const TvbkSuctionSide&,
                              TWarnings W, double, bool IsLT) { Warnings.push_back({W, IsLT}); },
                       *Store);
        return Store;
    }

    TvbkManufacturerList Db;
    TvbkAmb Amb;
    // In the order of the reports; the flag is true for the LT pack.
    std::vector<std::pair<TWarnings, bool>> Warnings;
};

}  // namespace

TEST_F(RefrigerationHourEndToEnd, AOneStagePackMeetsItsDemand)
{
    TvbkPackSystem Sys;
    Sys.SetSystemType(stOneStage);
    TvbkPackProperties& MT = Sys.Properties();
    MT.Pack().SetRNumber("R404A");
    Add(MT.Pack(), "Copeland", {"ZS26K4E-TF5, R404A, 60Hz", "ZS30K4E-TF5, R404A, 60Hz", "ZS38K4E-TF5, R404A, 60Hz"});
    MT.DischargeSide().CondenserCtrl().TcCtrl = cmCst;
    MT.DischargeSide().CondenserCtrl().TcConst.SetSIValue(313.15);
    // All superheat in the evaporator, no suction-gas exchanger: the
    // condenser rejects the evaporator's heat and the compressors' work.
    MT.SuctionSide().DTshNonUse.SetSIValue(0.0);
    MT.SuctionSide().EtaT.SetSIValue(0.0);
    SizeAirCooled(MT.DischargeSide(), 40000.0);
    // Built after the pack and the condenser are set up, because the constructor passes the
    // designs on to the pack models.
    TSystemTwoStageTransRefrigeration Calc(&Sys);

    // The same calculator serves every demand, first rising and then falling, so anything carried
    // over from the hour before would upset the next one.
    for (double Qe : {9000.0, 17000.0, 12000.0}) {
        SCOPED_TRACE(Qe);
        auto Store = Hour(Calc, -35.0, -10.0, 0.0, Qe);
        const TvbkPackResults& R = Store->WeightCalc();
        EXPECT_EQ(Store->PackState(), psOn);
        EXPECT_NEAR_REL(R.Qe, Qe, 1e-6);
        // The heat rejected is the evaporator's heat plus the compressor work less QComp, to
        // within 0.1 % of Qc. It holds only because the superheat and exchanger settings above
        // keep other heat out of the suction line.
        EXPECT_NEAR(R.Qc, R.Qe + R.WComp - R.QComp, 1e-3 * R.Qc);
        EXPECT_NEAR(R.TcCalc, 313.15, 1e-6);
        EXPECT_GT(R.WCondFan, 0.0);
        ASSERT_EQ(Warnings.size(), 1u);
        EXPECT_FALSE(Warnings[0].first.Contains(wCapTooLow));
        EXPECT_FALSE(Store->HasLT());
    }
    // Without a demand the pack is not reported at all, so the warnings list stays empty instead
    // of holding an empty set.
    auto Idle = Hour(Calc, -35.0, -10.0, 0.0, 0.0);
    EXPECT_EQ(Idle->PackState(), psNoLoad);
    EXPECT_EQ(Idle->WeightCalc().WComp, 0.0);
    EXPECT_TRUE(Warnings.empty());
}

TEST_F(RefrigerationHourEndToEnd, AnR744BoosterMeetsBothDemands)
{
    TvbkPackSystem Sys;
    Sys.SetSystemType(stTwoStageTrans);
    TvbkPackProperties& LT = Sys.LTProperties();
    TvbkPackProperties& MT = Sys.Properties();
    LT.Pack().SetRNumber("R744");
    MT.Pack().SetRNumber("R744");
    Add(LT.Pack(), "Bitzer", {"2DSL-5K-4SU, R744", "2DSL-5K-4SU, R744"});
    Add(MT.Pack(), "Bitzer",
        {"4MTC-7K (transcritical), R744", "4KTC-10K (transcritical), R744", "4JTC-10K (transcritical), R744"});
    // 275.15 K is 2 degC, between the MT evaporation at -8 degC and the ambient at 25 degC.
    MT.SuctionSide().TReceiverCst.SetSIValue(275.15);
    SizeAirCooled(MT.DischargeSide(), 80000.0);
    TSystemTwoStageTransRefrigeration Calc(&Sys);

    auto Store = Hour(Calc, -30.0, -8.0, 5000.0, 15000.0);
    // Both references point into the store, so they are good only as long as Store lives.
    const TvbkPackResults& RLT = *Store->WeightCalcLT();
    const TvbkPackResults& RMT = Store->WeightCalc();
    EXPECT_EQ(Store->PackStateLT(), psOn);
    EXPECT_EQ(Store->PackState(), psOn);
    EXPECT_NEAR_REL(RLT.Qe, 5000.0, 1e-3);
    // The MT pack carries the LT pack's heat besides its own demand.
    EXPECT_NEAR_REL(Store->QeCondLT(), RLT.Qc, 1e-12);
    EXPECT_NEAR_REL(Store->QeReqTot(), 15000.0 + RLT.Qc, 1e-12);
    // Only a lower bound, since the pack also has to take up the LT heat.
    EXPECT_GT(RMT.Qe, 15000.0 * 0.99);
    EXPECT_GT(RMT.WComp, 0.0);
    EXPECT_GT(RLT.WComp, 0.0);
    // One report for each pack, the LT pack first, because its heat has to be known before the MT
    // pack can be solved.
    ASSERT_EQ(Warnings.size(), 2u);
    EXPECT_TRUE(Warnings[0].second);
    EXPECT_FALSE(Warnings[1].second);
    for (const auto& [W, IsLT] : Warnings)
        EXPECT_FALSE(W.Contains(wCapTooLow)) << IsLT;
}
