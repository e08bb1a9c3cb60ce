/*
 * Exercises the pack model as a container: main and parallel compressors are added, removed,
 * reordered and copied, and the tests read back what has to follow, such as the refrigerant, the
 * capacity arrays and the dimensioning sums. Packs are filled with generated compressors whose
 * names show the order after a move or a copy. Accessors ending in _it concern the parallel
 * compressors. The sums refer to the pack's design condition, so they change with that condition
 * as well as with the list. Other tests cover a new pack's defaults, the clearing of results and
 * indices outside a list.
 */
#include "Zav.Pack.Model.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PackModel : public ::testing::Test {
protected:
    // Runs before a pack is built, because some of a new pack's defaults, MinParallelCap among
    // them, are compared with StdValues().
    void SetUp() override
    {
        InitStdValues();
        InitStandardDimValues();
    }

    // A generated subcritical compressor for Qe W at -10/40 degC, named Name.
    static std::unique_ptr<TvbkCompressorModel> Comp(const std::string& Name, double Qe,
                                                     const std::string& Refrig = "R134a", bool Speed = false)
    {
        auto c = std::make_unique<TvbkCompressorModel>();
        c->AutoCompressorModel(Name, ctReciprocating, Speed, Refrig, false, 263.15, 313.15, 0.0, Qe, false);
        // Names reads the record's name, so it is set here directly and does not depend on what
        // the generation makes of its name argument.
        c->CompressorPoly().SetName(Name);
        return c;
    }

    // Returns the names in list order, which makes a move or a copy visible in one comparison; IT
    // selects the parallel list.
    static std::vector<std::string> Names(const TvbkCompressorPackModel& p, bool IT = false)
    {
        std::vector<std::string> names;
        for (int i = 0; i < (IT ? p.NComp_it() : p.NComp()); ++i)
            names.push_back((IT ? p.Compressor_it(i) : p.Compressor(i)).CompressorPoly().Name());
        return names;
    }
};

TEST_F(PackModel, ANewPackHasTheDefaultRefrigerantAndNothingInstalled)
{
    TvbkCompressorPackModel p;
    EXPECT_EQ(p.RNumber(), "R404A");
    EXPECT_EQ(p.NComp(), 0);
    EXPECT_EQ(p.NComp_it(), 0);
    EXPECT_TRUE(p.Cap().empty());
    EXPECT_TRUE(p.Cap_it().empty());
    for (double s : {p.DimensioningQe(), p.DimensioningQc(), p.DimensioningW(), p.DimensioningQe_it(),
                     p.DimensioningQc_it(), p.DimensioningW_it()})
        EXPECT_EQ(s, 0.0);
    EXPECT_FALSE(p.AutoHidden());
    EXPECT_FALSE(p.AutoHidden_it());
    EXPECT_FALSE(p.Transcritical());
    EXPECT_EQ(p.CascadePackType(), TCascadePackType::None);
    // Design conditions: MT for the main, intermediate transcritical for the parallel compressors.
    EXPECT_TRUE(SameTestCondition(p.DesignCondition(), DefaultConditionMT(), true));
    EXPECT_TRUE(SameTestCondition(p.DesignCondition_it(), DefaultConditionITTrans(), true));
    EXPECT_TRUE(SameTestCondition(p.TestCondition(), DefaultConditionMT(), true));
    EXPECT_EQ(p.DesignCondition().Te, -10.0);
    EXPECT_EQ(p.DesignCondition_it().Tc, 95.0);
    // Generation defaults.
    EXPECT_EQ(p.AutoQeDim().GetSIValue(), 0.0);
    EXPECT_EQ(p.AutoQePct().GetSIValue(), 100.0);
    EXPECT_EQ(p.AutoQePctAux().GetSIValue(), 30.0);
    // Temperatures come back in kelvin and pressures in pascal: 280.15 is 7 degC and 9500000 is 95
    // bar. The percentages above stay percentages, 100 and not 1.
    EXPECT_EQ(p.AutoTeDim().GetSIValue(), 280.15);
    EXPECT_EQ(p.AutoTintermDim().GetSIValue(), 277.15);
    EXPECT_EQ(p.AutoPcDim().GetSIValue(), 9500000.0);
    EXPECT_EQ(p.AutoTcDim().GetSIValue(), 313.15);
    EXPECT_EQ(p.AutoTAmbCondDim().GetSIValue(), 301.15);
    EXPECT_EQ(p.AutoQcDimHP().GetSIValue(), 0.0);
    EXPECT_EQ(p.AutoQcPctHP().GetSIValue(), 100.0);
    EXPECT_EQ(p.AutoQcPctAuxHP().GetSIValue(), 30.0);
    EXPECT_EQ(p.AutoTeDimHP().GetSIValue(), 266.15);
    EXPECT_EQ(p.AutoTcDimHP().GetSIValue(), 313.15);
    EXPECT_EQ(p.AutoPcDimHP().GetSIValue(), 9500000.0);
    EXPECT_EQ(p.AutoTintermDimHP().GetSIValue(), 277.15);
    // Read from the standard values and not written as a number, so the test still holds when that
    // standard value is changed.
    EXPECT_EQ(p.AutoTAmbEvapDimHP().GetSIValue(), StdValues().StdTAmbMeanAtDimQcHPSI);
    EXPECT_EQ(p.AutoCompType(), ctUndefined);
    EXPECT_EQ(p.AutoCompTypeHP(), ctUndefined);
    // This differs from the R404A the new pack reports: the generation setting takes effect only
    // once the refrigerant is updated with both lists empty, as the next test shows.
    EXPECT_EQ(p.AutoRefrig(), "R134a");
    EXPECT_EQ(p.AutoRefrigHP(), "R134a");
    EXPECT_EQ(p.MinParallelCap(), StdValues().StdParallelMinRunTime);
    EXPECT_EQ(p.MinFlashBypassCap(), 0.0);
    EXPECT_EQ(p.Condenser().CondenserType(), ctAirCooled);
    EXPECT_EQ(p.Evaporator().EvaporatorType(), etAirEvaporator);
    EXPECT_EQ(p.Ejector().EjectorType(), VapourEjector);
}

TEST_F(PackModel, TheRefrigerantFollowsTheFirstMainThenTheFirstParallelCompressorThenTheGenerationSetting)
{
    TvbkCompressorPackModel p;
    p.AddParallelCompressor(Comp("P", 5000.0, "R22"));
    EXPECT_EQ(p.RNumber(), "R404A");  // a parallel compressor does not update it
    // The first main compressor takes precedence, so its R134a wins over the R22 of the parallel
    // one already installed.
    p.AddCompressor(Comp("A", 10000.0, "R134a"));
    EXPECT_EQ(p.RNumber(), "R134a");
    // Deleting a main compressor updates the refrigerant by itself. The main list is now empty, so
    // the parallel compressor's R22 takes over.
    p.DeleteCompressor(0);
    EXPECT_EQ(p.RNumber(), "R22");
    p.DeleteParallelCompressor(0);
    // Both lists are empty now, and the update falls through to the generation setting.
    p.UpdateRefrigerant();
    EXPECT_EQ(p.RNumber(), "R134a");  // AutoRefrig
    p.SetAutoRefrig("R22");
    p.SetAutoRefrigHP("R290");
    p.UpdateRefrigerant();
    EXPECT_EQ(p.RNumber(), "R22");
    // AutoHP switches the fallback from AutoRefrig to AutoRefrigHP; the two hold different fluids,
    // so the choice can be seen.
    p.SetAutoHP(true);
    p.UpdateRefrigerant();
    EXPECT_EQ(p.RNumber(), "R290");
}

TEST_F(PackModel, CapacityArraysFollowTheListsAndSumsFollowTheDesignCondition)
{
    TvbkCompressorPackModel p;
    p.AddCompressor(Comp("A", 10000.0));
    // A value other than 0 shows that the next AddCompressor appends a 0 and leaves the existing
    // entry alone.
    p.Cap()[0] = 50.0;
    p.AddCompressor(Comp("A", 10000.0));
    EXPECT_EQ(p.Cap(), (TvbkCapCombination{50.0, 0.0}));
    p.AddParallelCompressor(Comp("P", 4000.0));
    EXPECT_EQ(p.Cap_it(), (TvbkCapCombination{0.0}));

    // Two equal compressors: twice one of them at the design condition.
    TvbkCompressorModel& first = p.Compressor(0);
    // Qc() and W() of this compressor are read further down and refer to this evaluation's
    // condition, so it has to come before them.
    const double qe = first.CapacityAtCondition(100.0, p.DesignCondition());
    EXPECT_GT(qe, 0.0);
    EXPECT_NEAR(p.DimensioningQe(), 2.0 * qe, 1e-9 * qe);
    EXPECT_NEAR(p.DimensioningQc(), 2.0 * first.Qc(), 1e-9 * qe);
    EXPECT_NEAR(p.DimensioningW(), 2.0 * first.W(), 1e-9 * qe);
    // Energy: the condenser rejects more than the evaporator takes.
    EXPECT_GT(p.DimensioningQc(), p.DimensioningQe());
    EXPECT_GT(p.DimensioningQe_it(), 0.0);

    // A colder design condition gives less cooling capacity.
    TTestCondition colder = p.DesignCondition();
    colder.Te = -20.0;
    const double before = p.DimensioningQe();
    p.SetDesignCondition(colder);
    const double colderQe = p.DimensioningQe();
    EXPECT_LT(colderQe, before);

    // Removing one of two equal compressors halves the sum and drops the second capacity entry,
    // which leaves the 50.
    p.DeleteCompressor(1);
    EXPECT_EQ(p.Cap(), (TvbkCapCombination{50.0}));
    EXPECT_NEAR(p.DimensioningQe(), colderQe / 2.0, 1e-9 * colderQe);
    // Clearing the main list empties its capacities and sums but must not reach the parallel ones,
    // whose sum stays above 0 until ClearParallel.
    p.ClearMain();
    EXPECT_TRUE(p.Cap().empty());
    EXPECT_EQ(p.DimensioningQe(), 0.0);
    EXPECT_EQ(p.DimensioningW(), 0.0);
    EXPECT_GT(p.DimensioningQe_it(), 0.0);
    p.ClearParallel();
    EXPECT_TRUE(p.Cap_it().empty());
    EXPECT_EQ(p.DimensioningQe_it(), 0.0);
}

TEST_F(PackModel, DimensioningEvaluatesWithoutTheEnvelopeAndRestoresEveryFlag)
{
    TvbkCompressorPackModel p;
    p.AddCompressor(Comp("A", 10000.0));
    p.AddCompressor(Comp("B", 12000.0));
    // The two flags start out different, so a restore that wrote one common value to both records
    // would fail one of the checks below.
    p.Compressor(0).CompressorPoly().SetCheckEnvelope(true);
    p.Compressor(1).CompressorPoly().SetCheckEnvelope(false);
    // Far outside any envelope, still numbers.
    TTestCondition hot = p.DesignCondition();
    hot.Tc = 75.0;
    p.SetDesignCondition(hot);
    // The first record still asks for the envelope check here, so a positive sum shows that the
    // check was put aside during the evaluation.
    EXPECT_GT(p.DimensioningQe(), 0.0);
    EXPECT_TRUE(p.Compressor(0).CompressorPoly().CheckEnvelope());
    EXPECT_FALSE(p.Compressor(1).CompressorPoly().CheckEnvelope());

    // CheckEnvelope goes into every record, main and parallel.
    p.AddParallelCompressor(Comp("P", 4000.0));
    p.SetCheckEnvelope(true);
    EXPECT_TRUE(p.CheckEnvelope());
    EXPECT_TRUE(p.Compressor(1).CompressorPoly().CheckEnvelope());
    EXPECT_TRUE(p.Compressor_it(0).CompressorPoly().CheckEnvelope());
    p.SetCheckEnvelope(false);
    EXPECT_FALSE(p.Compressor(0).CompressorPoly().CheckEnvelope());
    EXPECT_FALSE(p.Compressor_it(0).CompressorPoly().CheckEnvelope());
}

TEST_F(PackModel, AnIndexOutsideAListIsAListError)
{
    TvbkCompressorPackModel p;
    p.AddCompressor(Comp("A", 10000.0));
    EXPECT_THROW(p.Compressor(1), EListError);
    EXPECT_THROW(p.Compressor(-1), EListError);
    EXPECT_THROW(p.Compressor_it(0), EListError);
    EXPECT_THROW(p.DeleteCompressor(3), EListError);
    EXPECT_THROW(p.DeleteParallelCompressor(0), EListError);
    EXPECT_THROW(p.OutsideEnvelope(2), EListError);
    // A refused deletion changes nothing: the list and its capacity array still have one entry
    // each.
    EXPECT_EQ(p.NComp(), 1);
    EXPECT_EQ(p.Cap().size(), 1u);
}

TEST_F(PackModel, TheContinuousCompressorMovesToTheFrontUnlessHotGasBypassControlsThePack)
{
    TvbkCompressorPackModel p;
    p.AddCompressor(Comp("A", 10000.0));
    p.AddCompressor(Comp("B", 11000.0));
    p.AddCompressor(Comp("S", 12000.0, "R134a", true));
    p.AddCompressor(Comp("D", 13000.0));
    p.AddParallelCompressor(Comp("P0", 3000.0));
    p.AddParallelCompressor(Comp("P1", 3000.0, "R134a", true));
    // Four different capacities, so that it can be seen later whether they move along with the
    // compressors.
    p.Cap() = {10.0, 20.0, 30.0, 40.0};

    TvbkCompressorModel* cont = nullptr;
    int idx = 0;
    // The compressor and its index come back through the first two arguments; the third selects
    // the parallel list.
    EXPECT_TRUE(p.HasContinuous(cont, idx, false));
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(cont, &p.Compressor(2));
    EXPECT_TRUE(p.HasContinuous(cont, idx, true));
    EXPECT_EQ(idx, 1);

    // With hot-gas bypass the pack itself is continuous: nothing moves.
    p.SetHotgasByPass(true);
    // The answer is true although there is no compressor to point to, so a caller must test cont
    // for null before using it.
    EXPECT_TRUE(p.HasContinuous(cont, idx, false));
    EXPECT_EQ(cont, nullptr);
    EXPECT_EQ(idx, -1);
    p.PutDriveInFront();
    EXPECT_EQ(Names(p), (std::vector<std::string>{"A", "B", "S", "D"}));

    p.SetHotgasByPass(false);
    const double qe = p.DimensioningQe();
    p.PutDriveInFront();
    // S goes from index 2 to the front while A and B move back one place in their old order. A
    // plain swap would have given S, B, A, D.
    EXPECT_EQ(Names(p), (std::vector<std::string>{"S", "A", "B", "D"}));
    EXPECT_EQ(Names(p, true), (std::vector<std::string>{"P1", "P0"}));
    EXPECT_TRUE(p.Compressor(0).ExternalDrive());
    // The capacities belong to positions, not to compressors: S had 30 at index 2 and now stands
    // at the 10 of index 0.
    EXPECT_EQ(p.Cap(), (TvbkCapCombination{10.0, 20.0, 30.0, 40.0}));
    // Compared exactly, as the order of the compressors must not change the sum even in its last
    // digits.
    EXPECT_EQ(p.DimensioningQe(), qe);
    // A lead that already is continuous stays.
    p.PutDriveInFront();
    EXPECT_EQ(Names(p), (std::vector<std::string>{"S", "A", "B", "D"}));

    // No continuous compressor at all.
    TvbkCompressorPackModel fixed;
    fixed.AddCompressor(Comp("A", 10000.0));
    // The pointer and the index are the same as under hot-gas bypass, null and -1; only the return
    // value tells the two cases apart.
    EXPECT_FALSE(fixed.HasContinuous(cont, idx, false));
    EXPECT_EQ(cont, nullptr);
    EXPECT_EQ(idx, -1);
}

TEST_F(PackModel, SameCompressorsComparesEveryOneWithTheFirst)
{
    TvbkCompressorPackModel p;
    // An empty pack counts as uniform, and so does a single compressor, because nothing differs
    // from the first.
    EXPECT_TRUE(p.SameCompressors());
    p.AddCompressor(Comp("A", 10000.0));
    EXPECT_TRUE(p.SameCompressors());
    p.AddCompressor(Comp("A", 10000.0));
    EXPECT_TRUE(p.SameCompressors());
    p.AddCompressor(Comp("B", 15000.0));
    EXPECT_FALSE(p.SameCompressors());
}

TEST_F(PackModel, ClearResultsKeepsTheGasCoolerValuesAndEndsTheCascadeRole)
{
    TvbkCompressorPackModel p;
    p.SetCascadePackType(TCascadePackType::Bottom);
    // The fields are filled by hand, without a calculation, so that what happens to each can be
    // read on its own.
    p.FQe = 1.0;
    p.FWComp = 2.0;
    p.FTcCalc = 300.0;
    p.Fx_10 = 4.0;
    p.FTdewPseudo = 305.0;
    p.FPgcCalc = 9e6;
    p.FTLiq = 290.0;
    p.FVDisp_it = 0.01;
    p.ClearResults();
    EXPECT_EQ(p.CascadePackType(), TCascadePackType::None);
    EXPECT_EQ(p.Qe(), 0.0);
    EXPECT_EQ(p.FWComp, 0.0);
    EXPECT_EQ(p.TcCalc(), 0.0);
    EXPECT_EQ(p.Fx_10, 0.0);
    // These four survive the clearing, so code that needs them gone has to reset them itself.
    EXPECT_EQ(p.TdewPseudo(), 305.0);
    EXPECT_EQ(p.FPgcCalc, 9e6);
    EXPECT_EQ(p.TLiq(), 290.0);
    EXPECT_EQ(p.FVDisp_it, 0.01);
}

TEST_F(PackModel, AutoHiddenNeedsEveryMainCompressorHiddenAndGenerated)
{
    TvbkCompressorPackModel p;
    auto hidden = [](const std::string& name) {
        auto c = std::make_unique<TvbkCompressorModel>();
        // The last argument, true here and false in Comp, is what makes the generated compressor a
        // hidden one.
        c->AutoCompressorModel(name, ctReciprocating, false, "R134a", false, 263.15, 313.15, 0.0, 8000.0,
                               true);
        return c;
    };
    p.AddCompressor(hidden("H1"));
    p.AddCompressor(hidden("H2"));
    EXPECT_TRUE(p.AutoHidden());
    // An empty list answers false, even though no compressor in it is visible.
    EXPECT_FALSE(p.AutoHidden_it());
    p.AddParallelCompressor(hidden("H3"));
    EXPECT_TRUE(p.AutoHidden_it());
    p.AddCompressor(Comp("Visible", 8000.0));
    // One visible compressor is enough to end the state for the main list, though H1 and H2 are
    // still installed.
    EXPECT_FALSE(p.AutoHidden());
}

TEST_F(PackModel, AssignCopiesCompressorsConditionsAndSettingsButNotTheRunState)
{
    TvbkCompressorPackModel source;
    source.AddCompressor(Comp("A", 10000.0, "R22"));
    source.AddCompressor(Comp("B", 12000.0, "R22"));
    source.AddParallelCompressor(Comp("P", 3000.0, "R22"));
    TTestCondition dc = source.DesignCondition();
    dc.Tc = 45.0;
    source.SetDesignCondition(dc);
    source.SetPackName("Pack 1");
    source.SetPackID(7);
    source.SetModified(true);
    source.SetHotgasByPass(true);
    source.SetHotgasByPassMinCap(25.0);
    source.Condenser().SetCondenserType(ctDryCooler);
    source.Evaporator().SetEvaporatorType(etGroundEvaporator);
    source.Ejector().SetEjectorType(LiquidEjector);
    // 30000 differs from the default of 0, so a copy that left this setting out would be noticed.
    source.AutoQeDim().SetSIValue(30000.0);
    source.AutoTcDimHP().SetSIValue(320.0);
    source.SetAutoCompType(ctScroll);
    source.SetAutoSpeedComp_it(true);
    source.SetAutoRefrig("R22");
    source.SetAutoHP(false);
    source.SetMinParallelCap(80.0);
    source.SetMinFlashBypassCap(0.2);
    // The heat-pump and booster flags, the cascade role, the envelope check and the two results
    // are set only to show that Assign leaves them out.
    source.SetIsHeatPump(true);
    source.SetBooster(true);
    source.SetCascadePackType(TCascadePackType::Top);
    source.SetCheckEnvelope(true);
    source.FTLiq = 300.0;
    source.FQe = 5.0;

    TvbkCompressorPackModel copy;
    // The target already holds a compressor, so Assign has to replace the list and not append to
    // it.
    copy.AddCompressor(Comp("Old", 9000.0));
    copy.Assign(source);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Names(copy, true), (std::vector<std::string>{"P"}));
    // Different addresses show that the copy has compressors of its own, so a change to a
    // compressor in one pack does not reach the other.
    EXPECT_NE(&copy.Compressor(0), &source.Compressor(0));
    EXPECT_EQ(copy.RNumber(), "R22");
    EXPECT_EQ(copy.DesignCondition().Tc, 45.0);
    // The sum agrees only if the changed condensing temperature of 45 degC has come across along
    // with both compressors.
    EXPECT_NEAR(copy.DimensioningQe(), source.DimensioningQe(), 1e-9 * source.DimensioningQe());
    EXPECT_EQ(copy.PackName(), "Pack 1");
    EXPECT_EQ(copy.PackID(), 7);
    EXPECT_TRUE(copy.Modified());
    EXPECT_TRUE(copy.HotgasByPass());
    EXPECT_EQ(copy.HotgasByPassMinCap(), 25.0);
    EXPECT_EQ(copy.Condenser().CondenserType(), ctDryCooler);
    EXPECT_EQ(copy.Evaporator().EvaporatorType(), etGroundEvaporator);
    EXPECT_EQ(copy.Ejector().EjectorType(), LiquidEjector);
    EXPECT_EQ(copy.AutoQeDim().GetSIValue(), 30000.0);
    EXPECT_EQ(copy.AutoTcDimHP().GetSIValue(), 320.0);
    EXPECT_EQ(copy.AutoCompType(), ctScroll);
    EXPECT_TRUE(copy.AutoSpeedComp_it());
    EXPECT_EQ(copy.AutoRefrig(), "R22");
    EXPECT_EQ(copy.MinParallelCap(), 80.0);
    EXPECT_EQ(copy.MinFlashBypassCap(), 0.2);
    EXPECT_EQ(copy.Cap().size(), 2u);
    // Not copied.
    EXPECT_FALSE(copy.IsHeatPump());
    EXPECT_FALSE(copy.Booster());
    EXPECT_EQ(copy.CascadePackType(), TCascadePackType::None);
    EXPECT_FALSE(copy.CheckEnvelope());
    EXPECT_EQ(copy.TLiq(), 0.0);
    EXPECT_EQ(copy.Qe(), 0.0);
}

TEST_F(PackModel, TranscriticalFollowsTheFirstCompressorsRecordAndRatingCondition)
{
    TvbkCompressorPackModel p;
    // Built by hand because Comp generates subcritical compressors only.
    auto trans = std::make_unique<TvbkCompressorModel>();
    trans->AutoCompressorModel("T", ctReciprocating, false, "R744", true, 263.15, 313.15, 9e6, 20000.0,
                               false);
    ASSERT_TRUE(trans->CompressorPoly().Transcritical());
    // Copied before the move below, after which trans is null and the record belongs to the pack.
    const TTestCondition rating = trans->CompressorPoly().TestCondition();
    p.AddCompressor(std::move(trans));
    EXPECT_EQ(p.RNumber(), "R744");
    // Compared with the rating condition's own flag and not with a fixed true, because that
    // condition is what the pack reports.
    EXPECT_EQ(p.Transcritical(), rating.Transcritical);
    EXPECT_TRUE(SameTestCondition(p.TestCondition(), rating, true));
    EXPECT_FALSE(p.VapourInjection());
}

}  // namespace
