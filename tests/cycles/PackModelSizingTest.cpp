/*
 * Sizes packs of generated compressors through StandardCondenser, StandardEvaporator and
 * StandardEjector, then checks the pack's result fields and the nominal values of its condenser,
 * evaporator and ejector. Compressors go in before the sizing, which works from them, and the
 * stored numbers are compared with an energy balance or with the fluid's own properties. The last
 * test covers design points that give no result: the pack's results go to zero while the
 * components keep what they held before.
 */
#include "Zav.Pack.Model.h"

#include "CRefrigWrapper.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class PackSizing : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStdValues();
        InitStandardDimValues();
    }

    // Generated for Qe watts at 263.15 K evaporating and 313.15 K condensing, that is -10/40 degC.
    // The 0.0 stands where Trans passes its high pressure of 9e6 Pa.
    static std::unique_ptr<TvbkCompressorModel> Sub(double Qe)
    {
        auto c = std::make_unique<TvbkCompressorModel>();
        c->AutoCompressorModel("C", ctReciprocating, false, "R134a", false, 263.15, 313.15, 0.0, Qe, false);
        return c;
    }

    // TeK lets a test match the compressor to its own evaporating temperature, for example 268.15
    // K for the heat pump at -5 degC.
    static std::unique_ptr<TvbkCompressorModel> Trans(double Qe, double TeK = 263.15)
    {
        auto c = std::make_unique<TvbkCompressorModel>();
        c->AutoCompressorModel("T", ctReciprocating, false, "R744", true, TeK, 313.15, 9e6, Qe, false);
        return c;
    }

    // Marks in the components that show whether a sizing reached them.
    static void Mark(TvbkCompressorPackModel& p)
    {
        // The two figures differ, so a value written to the wrong component would be caught as
        // well.
        p.Condenser().Condenser().SetQNom(1234.0);
        p.Evaporator().Evaporator().SetQNom(4321.0);
    }
    static void ExpectUntouched(const TvbkCompressorPackModel& p)
    {
        EXPECT_EQ(p.Condenser().Condenser().QNom(), 1234.0);
        EXPECT_EQ(p.Evaporator().Evaporator().QNom(), 4321.0);
    }
    static void ExpectCleared(const TvbkCompressorPackModel& p)
    {
        // Compared with exact zeros, since a sizing without result must reset these fields and not
        // leave the figures of an earlier run.
        for (double v :
             {p.FQe, p.FQc, p.FWComp, p.FVDisp, p.FEtaIs, p.FTDisc, p.FCOP, p.FTeCalc, p.FmDotComp})
            EXPECT_EQ(v, 0.0);
    }
};

TEST_F(PackSizing, TwoEqualSubcriticalCompressorsCloseTheEnergyBalance)
{
    TvbkCompressorPackModel p;
    p.AddCompressor(Sub(10000.0));
    p.AddCompressor(Sub(10000.0));
    // A preset the sizing has to overwrite: it runs both compressors at 100 %, whatever stood here
    // before.
    p.Cap() = {0.0, 30.0};
    p.StandardCondenser(-10.0, 40.0, 1500.0);

    EXPECT_EQ(p.Cap(), (TvbkCapCombination{100.0, 100.0}));
    EXPECT_EQ(p.FPackCompCap, 100.0);
    EXPECT_GT(p.Qe(), 0.0);
    // The heat rejected is the compressor power plus FQeStar less FQComp, and the next check ties
    // FQComp to Ff_Q percent of the power.
    EXPECT_NEAR(p.Qc(), p.FWComp + p.FQeStar - p.FQComp, 1e-9 * p.Qc());
    EXPECT_NEAR(p.FQComp, p.Ff_Q / 100.0 * p.FWComp, 1e-9 * p.FWComp);
    // The 1500 W of the third argument are added to the condenser's nominal duty only; Qc() itself
    // does not contain them.
    EXPECT_NEAR(p.Condenser().Condenser().QNom(), p.Qc() + 1500.0, 1e-6 * p.Qc());
    EXPECT_NEAR(p.Evaporator().Evaporator().QNom(), p.Qe(), 1e-6 * p.Qe());
    EXPECT_NEAR(p.FCOP, p.Qe() / p.FWComp, 1e-12);
    EXPECT_NEAR(p.FCOPStar, p.FQeStar / p.FWComp, 1e-12);
    // Two compressors of 10 kW at their own rating point deliver about 20 kW.
    EXPECT_NEAR(p.Qe(), 20000.0, 2000.0);
    EXPECT_NEAR(p.FVDisp, 2.0 * p.Compressor(0).VDisp(), 1e-12);
    EXPECT_GT(p.FEtaVol, 0.0);
    EXPECT_LE(p.FEtaVol, 1.0);
    EXPECT_GT(p.FEtaIs, 0.0);
    EXPECT_LT(p.FEtaIs, 1.0);
    // The arguments are in degC and the results in kelvin: 40 becomes 313.15 and -10 becomes
    // 263.15.
    EXPECT_EQ(p.TcCalc(), 313.15);
    EXPECT_EQ(p.TeCalc(), 263.15);
    EXPECT_GT(p.TDisc(), p.TcCalc());
    EXPECT_NEAR(p.TLiq(), p.TcCalc(), 1e-3);  // no subcooling
    EXPECT_GT(p.QeSupRatio(), 0.0);
    EXPECT_LT(p.QeSupRatio(), 1.0);
    // The envelope check of the evaluated records is left off.
    EXPECT_FALSE(p.Compressor(0).CompressorPoly().CheckEnvelope());

    // A larger low-stage heat only enlarges the condenser.
    const double qe = p.Qe();
    p.StandardCondenser(-10.0, 40.0, 0.0);
    EXPECT_NEAR(p.Qe(), qe, 1e-9 * qe);
    EXPECT_NEAR(p.Condenser().Condenser().QNom(), p.Qc(), 1e-6 * p.Qc());
}

TEST_F(PackSizing, TheDesignConditionOverloadsSizeAtTheResolvedCondition)
{
    TvbkCompressorPackModel p;
    p.AddCompressor(Sub(10000.0));
    // The condition is moved away from the -10/40 degC the compressor was generated for, so 258.15
    // K and 308.15 K can only come from the design condition.
    TTestCondition dc = DefaultConditionMT();
    dc.Te = -15.0;
    dc.Tc = 35.0;
    p.SetDesignCondition(dc);
    p.StandardCondenser(500.0);
    EXPECT_NEAR(p.TeCalc(), 258.15, 1e-9);
    EXPECT_NEAR(p.TcCalc(), 308.15, 1e-9);
    EXPECT_NEAR(p.Condenser().Condenser().QNom(), p.Qc() + 500.0, 1e-6 * p.Qc());
    // This call sizes the condenser too, without added heat, so the 500 W of the call before are
    // gone from its nominal duty.
    p.StandardEvaporator();
    EXPECT_NEAR(p.Condenser().Condenser().QNom(), p.Qc(), 1e-6 * p.Qc());
    // An undefined design condition falls back on the compressor's rating condition.
    dc.Te = -300.0;
    // -300 degC lies below absolute zero and so cannot be a real evaporating temperature.
    p.SetDesignCondition(dc);
    p.StandardEvaporator();
    EXPECT_NEAR(p.TeCalc(), p.TestCondition().Te + 273.15, 1e-9);
}

TEST_F(PackSizing, ATranscriticalRefrigerationPackIsSizedSubcriticallyAtTwentyFiveDegrees)
{
    TRefrigerantWrapper r744;
    r744.SetRNumber("R744");
    const double p25 = r744.PDewT(298.15);
    EXPECT_NEAR(p25 / 1e5, 64.3, 0.1);
    // Both pressures must end at the same 64.3 bar, the saturation pressure at 25 degC.
    for (double pgc : {90.0, 110.0}) {
        SCOPED_TRACE(pgc);
        TvbkCompressorPackModel p;
        p.AddCompressor(Trans(20000.0));
        ASSERT_TRUE(p.Transcritical());
        // Set to the opposite of what the sizing has to leave behind.
        p.SetIsDesignedTranscritical(true);
        p.StandardCondenser(-10.0, pgc, 5000.0);
        EXPECT_FALSE(p.IsDesignedTranscritical());
        EXPECT_NEAR(p.FPgcCalc, p25, 1e-6 * p25);
        EXPECT_NEAR(p.TcCalc(), 298.15, 1e-3);
        EXPECT_GT(p.Qe(), 0.0);
        EXPECT_NEAR(p.Qc(), p.FWComp + p.FQeStar - p.FQComp, 1e-9 * p.Qc());
        // QcAdd is not used for such packs.
        EXPECT_NEAR(p.Condenser().Condenser().QNom(), p.Qc(), 1e-6 * p.Qc());
        EXPECT_NEAR(p.Evaporator().Evaporator().QNom(), p.Qe(), 1e-6 * p.Qe());
        EXPECT_LT(p.TLiq(), 298.15);
        EXPECT_GT(p.TDisc(), 298.15);
    }
}

TEST_F(PackSizing, ATranscriticalHeatPumpIsSizedAtTheGivenPressure)
{
    TRefrigerantWrapper r744;
    r744.SetRNumber("R744");
    TvbkCompressorPackModel p;
    p.AddCompressor(Trans(20000.0, 268.15));
    // This flag separates the case from the previous test: the 90 bar are now kept and the pack
    // counts as designed transcritical.
    p.SetIsHeatPump(true);
    p.StandardCondenser(-5.0, 90.0, 0.0);
    EXPECT_TRUE(p.IsDesignedTranscritical());
    EXPECT_EQ(p.FPgcCalc, 9e6);
    EXPECT_EQ(p.TcCalc(), 0.0);  // above the critical pressure
    // Above the critical pressure there is no condensing temperature, so TdewPseudo carries the
    // substitute the fluid derives from the pressure.
    EXPECT_NEAR(p.TdewPseudo(), r744.GetGasCoolerPseudoTc(9e6), 1e-9);
    EXPECT_GT(p.TdewPseudo(), r744.TCK());
    EXPECT_GT(p.Qc(), p.Qe());
    EXPECT_NEAR(p.Condenser().Condenser().QNom(), p.Qc(), 1e-6 * p.Qc());
    EXPECT_TRUE(p.Evaporator().Evaporator().IsHeatPump());
}

TEST_F(PackSizing, WithoutParallelCompressionTheEjectorPackSucksAtTheReceiver)
{
    // The compressors take their suction at TeCalc; the ejector lifts the
    // evaporators' vapour from -8 degC to the receiver in both cases.
    struct TCase {
        bool AllowParallel;
        double TeCalcK;
        TZavEjectorFitCurve Curve;
    };
    // Without parallel compression the main compressors suck at the receiver's 2 degC (275.15 K),
    // with it at the evaporators' -8 degC (265.15 K). The ejector's curve type changes with the
    // same switch.
    for (const TCase& c : {TCase{false, 273.15 + 2.0, TZavEjectorFitCurve::Power},
                           TCase{true, 273.15 - 8.0, TZavEjectorFitCurve::Polynomial}}) {
        SCOPED_TRACE(c.AllowParallel);
        TvbkCompressorPackModel p;
        p.AddCompressor(Trans(20000.0));
        // Installed in both cases, so the differences checked below come from AllowParallel alone.
        p.AddParallelCompressor(Trans(5000.0, 275.15));
        p.Ejector().Ejector().SetRefrig(&p.Refrig());
        // The checks below trace the arguments: -8 degC evaporating, 5 K superheat, 90 bar, 2 degC
        // at the receiver and 35 degC at the gas-cooler outlet.
        p.StandardEjector(-8.0, 5.0, 90.0, 2.0, 35.0, 0.0, c.AllowParallel);

        EXPECT_NEAR(p.TeCalc(), c.TeCalcK, 1e-9);
        EXPECT_EQ(p.FPgcCalc, 9e6);
        EXPECT_EQ(p.TcCalc(), 0.0);
        EXPECT_NEAR(p.TLiq(), 308.15, 1e-9);
        EXPECT_EQ(p.DTsh(), 5.0);
        EXPECT_GT(p.Qe(), 0.0);
        const auto& e = dynamic_cast<const TZavVapourEjector&>(p.Ejector().Ejector());
        EXPECT_EQ(e.FitCurve(), c.Curve);
        EXPECT_NEAR(e.TeNom(), 273.15 - 8.0, 1e-9);
        EXPECT_NEAR(e.TintNom(), 275.15, 1e-9);
        EXPECT_EQ(e.PgcNom(), 9e6);
        EXPECT_NEAR(e.TgoNom(), 308.15, 1e-9);
        EXPECT_GT(e.EntrainmentNom(), 0.0);
        EXPECT_TRUE(e.Initialized());
        // A lift of 10 K gives the ejector a nominal efficiency, and its
        // curve passes through it at the nominal volume-flow ratio.
        TRefrigerantWrapper& r = p.Refrig();
        const double vs = r.VTP(e.TeNom() + e.DTshNom(), r.PDewT(e.TeNom()), 1, -1.0);
        const double vm = r.VTP(e.TgoNom(), e.PgcNom(), 1, -1.0);
        EXPECT_GT(e.EffNom(), 0.05);
        EXPECT_LT(e.EffNom(), 0.6);
        // The curve is entered with a volume-flow ratio, so the nominal entrainment is first
        // multiplied by vs / vm, the suction volume over the motive volume.
        EXPECT_NEAR(p.Ejector().CalculateEjector(e.EntrainmentNom() * vs / vm), e.EffNom(), 1e-9);
        if (c.AllowParallel) {
            EXPECT_GT(p.FVDisp_it, 0.0);
            EXPECT_EQ(p.FPackCompCap_it, 100.0);
            EXPECT_EQ(p.Cap_it(), (TvbkCapCombination{100.0}));
        } else {
            EXPECT_EQ(p.FVDisp_it, 0.0);
            EXPECT_EQ(p.FPackCompCap_it, 0.0);
            // The idle parallel compressor keeps its entry in the array, with capacity 0.
            EXPECT_EQ(p.Cap_it(), (TvbkCapCombination{0.0}));
        }
    }
}

TEST_F(PackSizing, ADesignPointWithoutResultLeavesTheComponentsUntouched)
{
    // No compressor.
    TvbkCompressorPackModel empty;
    Mark(empty);
    empty.StandardCondenser(-10.0, 40.0, 1000.0);
    empty.StandardEvaporator();
    empty.StandardEjector(-8.0, 5.0, 90.0, 2.0, 35.0, 0.0, true);
    ExpectUntouched(empty);
    ExpectCleared(empty);

    // Condensing above the critical temperature of a subcritical pack.
    TvbkCompressorPackModel hot;
    hot.AddCompressor(Sub(10000.0));
    hot.StandardCondenser(-10.0, 40.0, 0.0);
    ASSERT_GT(hot.Qe(), 0.0);
    // Marked only after the good sizing, because that run writes both nominal duties itself. It
    // also leaves non-zero results, so the zeros below show a real reset.
    Mark(hot);
    // The critical temperature of R134a is about 101 degC, so 110 degC has no condensing pressure.
    hot.StandardCondenser(-10.0, 110.0, 0.0);
    ExpectUntouched(hot);
    ExpectCleared(hot);

    // A suction state without defined properties (1 K suction gas).
    TvbkCompressorPackModel cold;
    cold.AddCompressor(Sub(10000.0));
    TTestCondition dc = DefaultConditionMT();
    dc.T1 = -272.0;
    cold.SetDesignCondition(dc);
    Mark(cold);
    cold.StandardCondenser(-10.0, 40.0, 0.0);
    ExpectUntouched(cold);
    ExpectCleared(cold);

    // An evaporating temperature the refrigerant does not reach.
    TvbkCompressorPackModel deep;
    deep.AddCompressor(Sub(10000.0));
    Mark(deep);
    deep.StandardCondenser(-150.0, 40.0, 0.0);
    ExpectUntouched(deep);
    ExpectCleared(deep);

    // An ejector pack whose gas-cooler outlet lies outside the fluid's range.
    TvbkCompressorPackModel ejector;
    ejector.AddCompressor(Trans(20000.0));
    ejector.Ejector().Ejector().SetRefrig(&ejector.Refrig());
    ejector.StandardEjector(-8.0, 5.0, 90.0, 2.0, 35.0, 0.0, false);
    // Here the nominal entrainment of a good sizing serves as the mark; the second call, with an
    // outlet at -280 degC, must leave it exactly as it is.
    const double rm = ejector.Ejector().EntrainmentNom();
    ASSERT_GT(rm, 0.0);
    ejector.StandardEjector(-8.0, 5.0, 90.0, 2.0, -280.0, 0.0, false);
    EXPECT_EQ(ejector.Ejector().EntrainmentNom(), rm);
    ExpectCleared(ejector);
}

}  // namespace
