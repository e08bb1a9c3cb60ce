/*
 * Tests the ejector efficiency models, the facade that holds one, and the ini record with the
 * nominal values. Most expected numbers are recomputed here from the property functions of the
 * same refrigerant object, so they follow the property library and not a stored result. A model
 * needs a refrigerant and a usable nominal point before it can fit its curve; sizing picks the
 * curve, and later design values refit it. CalculateEjector then turns a volume ratio into an
 * efficiency, and answers 0 as long as there is no fit.
 */
#include "Zav.Ejector.h"

#include "CRefrigWrapper.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include "IniSectionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The design defaults of the ejector record, SI.
constexpr double TeNom = 263.15;
constexpr double DTshNom = 10.0;
constexpr double TintNom = 277.15;
// 95 bar and 310.15 K (37 °C) both lie above the critical point of CO2, about 74 bar and 31 °C, so
// the motive state is fixed by temperature and pressure together and has no saturation state.
constexpr double PgcNom = 9500000.0;
constexpr double TgoNom = 310.15;
constexpr double RmNom = 0.5;

// Models receive the address of r744, so it has to outlive them. It does as a fixture member,
// because the models are locals of the test bodies.
class Ejectors : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStdValues();
        r744.SetRNumber("R744");
    }

    // The nominal volume ratio Rm vs / vm, from the properties themselves.
    double NominalVolumeRatio(double Rm)
    {
        // The suction gas is taken at the dew pressure of 263.15 K but 10 K warmer, at 273.15 K.
        // Multiplying the mass ratio Rm by the specific volumes of suction and motive flow turns
        // it into the volume ratio that CalculateEjector expects.
        const double pe = r744.PDewT(TeNom);
        const double vs = r744.VTP(TeNom + DTshNom, pe, 1, -1.0);
        const double vm = r744.VTP(TgoNom, PgcNom, 1, -1.0);
        return Rm * vs / vm;
    }

    // A vapour model at the design defaults with the curve Curve.
    void Design(TZavVapourEjector& e, TZavEjectorFitCurve Curve)
    {
        e.SetRefrig(&r744);
        if (Curve == TZavEjectorFitCurve::Power)  // only the sizing switches the curve
            e.StandardEjector(30000.0, 0.0, 0.0, TeNom, DTshNom, TintNom, PgcNom, TgoNom);
        // This has to follow the sizing: it replaces the sized nominal values, entrainment
        // included, and keeps the curve. Both curves are thus fitted at the same nominal point.
        e.SetDesignValues(TeNom, DTshNom, TintNom, PgcNom, TgoNom, RmNom);
        // A failing ASSERT leaves only this helper, and the calling test carries on. These macros
        // also require the function to return void.
        ASSERT_EQ(e.FitCurve(), Curve);
        ASSERT_TRUE(e.Initialized());
    }

    TRefrigerantWrapper r744;
};

TEST_F(Ejectors, BothCurvesPassThroughTheNominalPointAndVanishAtZeroRatio)
{
    for (TZavEjectorFitCurve curve : {TZavEjectorFitCurve::Polynomial, TZavEjectorFitCurve::Power}) {
        SCOPED_TRACE(curve == TZavEjectorFitCurve::Polynomial ? "polynomial" : "power");
        TZavVapourEjector e;
        Design(e, curve);
        const double rvNom = NominalVolumeRatio(RmNom);
        EXPECT_GT(e.EffNom(), 0.0);
        EXPECT_LT(e.EffNom(), 1.0);
        EXPECT_NEAR(e.CalculateEjector(rvNom), e.EffNom(), 1e-9);
        EXPECT_NEAR(e.Eff(), e.EffNom(), 1e-9);
        // The limit of 1e-5 is inclusive, and negative ratios are treated like zero. The
        // comparison is exact because the model returns a plain 0 here and not a small curve
        // value.
        for (double rv : {0.0, 1e-5, 5e-6, -1e-3, -2.0})
            EXPECT_EQ(e.CalculateEjector(rv), 0.0) << rv;
        // Eff() repeats the result of the latest call, so it has dropped from the nominal
        // efficiency to 0.
        EXPECT_EQ(e.Eff(), 0.0);
        // Rising from zero up to the nominal ratio.
        EXPECT_GT(e.CalculateEjector(0.5 * rvNom), 0.0);
        // For the polynomial this depends on the nominal point: 0.026 rv - 0.001 rv² stays below
        // 0.052 rv - 0.004 rv² only for ratios under about 8.67. A changed nominal point could
        // break the check without any error in the model.
        EXPECT_LT(e.CalculateEjector(0.5 * rvNom), e.EffNom());
    }
}

TEST_F(Ejectors, NominalEfficiencyFollowsTheIsentropicEnthalpyDifferences)
{
    TZavVapourEjector e;
    Design(e, TZavEjectorFitCurve::Polynomial);
    TRefrigerantWrapper& r = r744;
    const double pe = r.PDewT(TeNom);
    const double vs = r.VTP(TeNom + DTshNom, pe, 1, -1.0);
    const double hs = r.HTV(TeNom + DTshNom, vs, 1);
    const double vm = r.VTP(TgoNom, PgcNom, 1, -1.0);
    const double hm = r.HTV(TgoNom, vm, 1);
    const double sm = r.STV(TgoNom, vm, 1);
    // The motive flow expands into the two-phase region at pe.
    const double sL = r.SBubT(TeNom, -1.0);
    const double sV = r.SDewT(TeNom, -1.0);
    // The quality formula below interpolates between liquid and vapour, so it holds only if the
    // motive entropy lies between the two.
    ASSERT_TRUE(sL < sm && sm < sV);
    // Entropy stays constant in the ideal expansion, so the quality at pe is (sm - sL) / (sV -
    // sL), and the enthalpy follows from it.
    const double hmIs = r.HPX(pe, (sm - sL) / (sV - sL), -1.0);
    // Energy balance of the mixing per unit of motive flow: at Rm = 0.5, two parts of motive
    // enthalpy and one part of suction enthalpy are averaged over three.
    const double hd = (hm + RmNom * hs) / (RmNom + 1.0);
    const double hL = r.HBubT(TintNom, -1.0);
    const double hV = r.HDewT(TintNom, -1.0);
    // The mixture is known by enthalpy, so its quality at the intermediate pressure comes from hL
    // and hV. Its entropy is then carried down to pe to get the ideal lift.
    const double sd = r.SPX(r.PDewT(TintNom), (hd - hL) / (hV - hL), -1.0);
    const double hdIs = r.HPX(pe, (sd - sL) / (sV - sL), -1.0);
    // The mixture is lifted, the motive flow expands: both differences positive.
    ASSERT_GT(hd - hdIs, 0.0);
    ASSERT_GT(hm - hmIs, 0.0);
    // The work for lifting Rm units of suction flow is divided by the work that one unit of motive
    // flow could give.
    EXPECT_NEAR(e.EffNom(), RmNom * (hd - hdIs) / (hm - hmIs), 1e-12);
}

TEST_F(Ejectors, PolynomialPeaksAtSixAndAHalfAndTurnsNegativeAboveThirteenUnclipped)
{
    TZavVapourEjector e;
    Design(e, TZavEjectorFitCurve::Polynomial);
    // The raw curve 0.052 rv - 0.004 rv² peaks at 0.052 / 0.008 = 6.5 and returns to zero at 0.052
    // / 0.004 = 13. The fit only divides it by a constant, so both places are the same for any
    // nominal point.
    const double peak = e.CalculateEjector(6.5);
    EXPECT_GT(peak, e.CalculateEjector(6.4));
    EXPECT_GT(peak, e.CalculateEjector(6.6));
    EXPECT_NEAR(e.CalculateEjector(13.0), 0.0, 1e-12);
    // At 13.5 the raw value is 0.702 - 0.729 = -0.027. It is passed on with its sign, so callers
    // have to expect negative efficiencies at large ratios.
    EXPECT_LT(e.CalculateEjector(13.5), 0.0);
    EXPECT_LT(e.CalculateEjector(20.0), e.CalculateEjector(13.5));
    // The same shape scaled: eta(rv) x constant is the raw polynomial.
    for (double rv : {1.0, 6.5, 13.5})
        EXPECT_NEAR(e.CalculateEjector(rv) * e.FitConstant(), 0.052 * rv - 0.004 * rv * rv, 1e-12);
}

TEST_F(Ejectors, SizingChoosesTheCurveByTheParallelLoadAndDesignValuesKeepIt)
{
    struct TCase {
        double QeIt;
        TZavEjectorFitCurve Curve;
    };
    // A parallel load of 0.001 already selects the polynomial; among these cases only an exact
    // zero gives the power curve.
    for (const TCase& c : std::vector<TCase>{{0.0, TZavEjectorFitCurve::Power},
                                             {5000.0, TZavEjectorFitCurve::Polynomial},
                                             {1e-3, TZavEjectorFitCurve::Polynomial}}) {
        SCOPED_TRACE(c.QeIt);
        TZavVapourEjector e;
        e.SetRefrig(&r744);
        e.StandardEjector(30000.0, 0.0, c.QeIt, TeNom, DTshNom, TintNom, PgcNom, TgoNom);
        EXPECT_EQ(e.FitCurve(), c.Curve);
        EXPECT_TRUE(e.Initialized());
        EXPECT_GT(e.EntrainmentNom(), 0.0);
        EXPECT_EQ(e.TgoNom(), TgoNom);
        EXPECT_EQ(e.PgcNom(), PgcNom);
        // The new entrainment triggers a refit with the curve chosen by the sizing, so the nominal
        // point is met again at RmNom instead of at the sized ratio.
        e.SetDesignValues(TeNom, DTshNom, TintNom, PgcNom, TgoNom, RmNom);
        EXPECT_EQ(e.FitCurve(), c.Curve);
        EXPECT_NEAR(e.CalculateEjector(NominalVolumeRatio(RmNom)), e.EffNom(), 1e-9);
    }
}

TEST_F(Ejectors, SizedEntrainmentReturnsTheMotiveFlowAsSaturatedVapour)
{
    TRefrigerantWrapper& r = r744;
    const double pe = r.PDewT(TeNom);
    const double hs = r.HTV(TeNom + DTshNom, r.VTP(TeNom + DTshNom, pe, 1, -1.0), 1);
    const double hm = r.HTV(TgoNom, r.VTP(TgoNom, PgcNom, 1, -1.0), 1);
    const double hV = r.HDewT(TintNom, -1.0);
    const double hL = r.HBubT(TintNom, -1.0);
    // Without a low stage and parallel load the whole evaporator flow is
    // entrained: Rm (hs - h'i) = h''i - hm.
    TZavVapourEjector e;
    e.SetRefrig(&r744);
    e.StandardEjector(30000.0, 0.0, 0.0, TeNom, DTshNom, TintNom, PgcNom, TgoNom);
    // The balance from the comment above, solved for Rm. The tolerances below are multiplied by A,
    // which makes them relative.
    const double A = (hV - hm) / (hs - hL);
    EXPECT_NEAR(e.EntrainmentNom(), A, 1e-9 * A);
    // Heat a low stage adds leaves less load for the ejector to lift.
    TZavVapourEjector lt;
    lt.SetRefrig(&r744);
    // Of the 30000 load, 6000 is covered by the low stage, which leaves 24000 and scales the
    // entrainment by 0.8.
    lt.StandardEjector(30000.0, 6000.0, 0.0, TeNom, DTshNom, TintNom, PgcNom, TgoNom);
    EXPECT_NEAR(lt.EntrainmentNom(), A * 24000.0 / 30000.0, 1e-9 * A);
    // A parallel load shares the motive flow.
    TZavVapourEjector pc;
    pc.SetRefrig(&r744);
    pc.StandardEjector(30000.0, 0.0, 10000.0, TeNom, DTshNom, TintNom, PgcNom, TgoNom);
    // B is the flow that the evaporator load needs for the rise from hm to hs, and 10000 / (hV -
    // hm) is the flow of the parallel load. The entrainment shrinks by the evaporator's share of
    // the two.
    const double B = 30000.0 / (hs - hm);
    EXPECT_NEAR(pc.EntrainmentNom(), A * B / (B + 10000.0 / (hV - hm)), 1e-9 * A);
    // No load at all: no fit, efficiency 0.
    TZavVapourEjector none;
    none.SetRefrig(&r744);
    none.StandardEjector(0.0, 0.0, 0.0, TeNom, DTshNom, TintNom, PgcNom, TgoNom);
    EXPECT_FALSE(none.Initialized());
    EXPECT_EQ(none.CalculateEjector(1.0), 0.0);
}

TEST_F(Ejectors, AssignCopiesTheSixNominalValuesButNeitherCurveNorFit)
{
    TZavVapourEjector source;
    Design(source, TZavEjectorFitCurve::Power);
    TZavVapourEjector target;
    Design(target, TZavEjectorFitCurve::Polynomial);
    const double oldFit = target.FitConstant();
    const double oldEffNom = target.EffNom();
    // All six values differ from those of the target, so each one that Assign copies can be
    // recognised.
    source.SetDesignValues(TeNom - 5.0, 7.0, TintNom + 1.0, PgcNom + 1e5, TgoNom - 2.0, 0.4);

    target.Assign(source);
    EXPECT_EQ(target.TeNom(), TeNom - 5.0);
    EXPECT_EQ(target.DTshNom(), 7.0);
    EXPECT_EQ(target.TintNom(), TintNom + 1.0);
    EXPECT_EQ(target.PgcNom(), PgcNom + 1e5);
    EXPECT_EQ(target.TgoNom(), TgoNom - 2.0);
    EXPECT_EQ(target.EntrainmentNom(), 0.4);
    EXPECT_EQ(target.FitCurve(), TZavEjectorFitCurve::Polynomial);
    // Assign changes the nominal values without refitting. The target still reports itself as
    // initialized, with the constant and efficiency of its previous nominal point.
    EXPECT_TRUE(target.Initialized());
    EXPECT_EQ(target.FitConstant(), oldFit);
    EXPECT_EQ(target.EffNom(), oldEffNom);
    // An explicit Init() brings the fit in line with the copied values; the lazy fit would not
    // start, because the model already counts as initialized.
    target.Init();
    EXPECT_NE(target.FitConstant(), oldFit);
}

TEST_F(Ejectors, AModelThatCannotBeFittedAnswersZero)
{
    const double rvNom = NominalVolumeRatio(RmNom);
    // A fresh model: no refrigerant, no nominal values.
    TZavVapourEjector fresh;
    EXPECT_EQ(fresh.CalculateEjector(rvNom), 0.0);
    EXPECT_FALSE(fresh.Initialized());
    // No refrigerant: Init does nothing.
    TZavVapourEjector noRefrig;
    // The values are kept although nothing can be fitted yet; the last part of this test relies on
    // that.
    noRefrig.SetDesignValues(TeNom, DTshNom, TintNom, PgcNom, TgoNom, RmNom);
    EXPECT_FALSE(noRefrig.Initialized());
    EXPECT_EQ(noRefrig.CalculateEjector(rvNom), 0.0);
    // Entrainment ratio at or below 1e-5, negative included; a fitted model
    // keeps its state, an unfitted one answers 0.
    for (double Rm : {0.0, 1e-5, -0.3}) {
        SCOPED_TRACE(Rm);
        TZavVapourEjector e;
        e.SetRefrig(&r744);
        e.SetDesignValues(TeNom, DTshNom, TintNom, PgcNom, TgoNom, Rm);
        EXPECT_FALSE(e.Initialized());
        EXPECT_EQ(e.CalculateEjector(rvNom), 0.0);
        EXPECT_EQ(e.Eff(), 0.0);
    }
    // A nominal point without defined properties (no temperature at 0 K).
    TZavVapourEjector undefinedPoint;
    Design(undefinedPoint, TZavEjectorFitCurve::Polynomial);
    // The model was fitted a moment ago, so this shows that a failed refit withdraws the earlier
    // fit instead of answering from it.
    undefinedPoint.SetDesignValues(TeNom, DTshNom, TintNom, PgcNom, -10.0, RmNom);
    EXPECT_FALSE(undefinedPoint.Initialized());
    EXPECT_EQ(undefinedPoint.CalculateEjector(rvNom), 0.0);
    // Once the model gets its refrigerant it fits lazily.
    noRefrig.SetRefrig(&r744);
    // No Init() call comes in between: the nominal values stored earlier and the new refrigerant
    // are enough for this call to produce the fit.
    const double eta = noRefrig.CalculateEjector(rvNom);
    EXPECT_TRUE(noRefrig.Initialized());
    EXPECT_GT(eta, 0.0);
    EXPECT_NEAR(eta, noRefrig.EffNom(), 1e-9);
}

TEST_F(Ejectors, FacadeReplacesItsModelOnlyForAnotherType)
{
    TZavEjector ejector;
    EXPECT_EQ(ejector.EjectorType(), VapourEjector);
    // The facade hands out a base reference, so the cast is needed for the vapour model's own
    // members. The pointer also serves below to tell whether the model object was exchanged.
    auto* model = dynamic_cast<TZavVapourEjector*>(&ejector.Ejector());
    ASSERT_NE(model, nullptr);
    model->SetRefrig(&r744);
    ejector.StandardEjector(30000.0, 0.0, 5000.0, TeNom, DTshNom, TintNom, PgcNom, TgoNom);
    ASSERT_TRUE(model->Initialized());
    const double rvNom = NominalVolumeRatio(ejector.EntrainmentNom());
    EXPECT_EQ(ejector.EntrainmentNom(), model->EntrainmentNom());
    const double eta = ejector.CalculateEjector(rvNom);
    EXPECT_GT(eta, 0.0);

    ejector.SetEjectorType(VapourEjector);
    // Setting the current type again must keep the object, because a new one would lose its
    // refrigerant and its fit.
    EXPECT_EQ(&ejector.Ejector(), model);
    EXPECT_EQ(ejector.CalculateEjector(rvNom), eta);

    // From here on model refers to the replaced object and must not be used; the checks go through
    // Ejector() again.
    ejector.SetEjectorType(LiquidEjector);
    EXPECT_EQ(ejector.EjectorType(), LiquidEjector);
    // The liquid type is served by the same model class, so the class alone does not tell the two
    // types apart; EjectorType() does.
    ASSERT_NE(dynamic_cast<TZavVapourEjector*>(&ejector.Ejector()), nullptr);
    EXPECT_FALSE(ejector.Ejector().Initialized());
    EXPECT_EQ(ejector.EntrainmentNom(), 0.0);
    EXPECT_EQ(ejector.CalculateEjector(rvNom), 0.0);

    // Assign takes the type and the nominal values of the source.
    TZavEjector copy;
    copy.Assign(ejector);
    EXPECT_EQ(copy.EjectorType(), LiquidEjector);
    TZavEjector vapour;
    vapour.Ejector().SetRefrig(&r744);
    dynamic_cast<TZavVapourEjector&>(vapour.Ejector())
        .SetDesignValues(TeNom, DTshNom, TintNom, PgcNom, TgoNom, RmNom);
    // The copy was of the liquid type until now, so Assign has to switch the type as well as take
    // over the nominal values.
    copy.Assign(vapour);
    EXPECT_EQ(copy.EjectorType(), VapourEjector);
    EXPECT_EQ(copy.EntrainmentNom(), RmNom);
    EXPECT_EQ(copy.Ejector().TgoNom(), TgoNom);
    EXPECT_EQ(copy.CalculateEjector(1.0), 0.0);  // no refrigerant of its own yet
}

TEST_F(Ejectors, DesignRecordDefaultsRoundTripAndLoadsDefaultsFromAnEmptySection)
{
    TBasicEjectorDesign d;
    EXPECT_FALSE(d.NonStandard);
    EXPECT_EQ(d.TeNom().GetSIValue(), 263.15);
    EXPECT_EQ(d.DTshNom().GetSIValue(), 10.0);
    EXPECT_EQ(d.TintNom().GetSIValue(), 277.15);
    EXPECT_EQ(d.PgcNom().GetSIValue(), 9500000.0);
    EXPECT_EQ(d.TgoNom().GetSIValue(), 310.15);
    // The entrainment default comes from the standard values, which is why the fixture has to
    // initialise them; the next line pins the number itself.
    EXPECT_EQ(d.EntrainmentNom().GetSIValue(), StdValues().StdEjectorEntrainment);
    EXPECT_EQ(d.EntrainmentNom().GetSIValue(), 0.5);

    d.NonStandard = true;
    d.TeNom().SetSIValue(258.15);
    d.DTshNom().SetSIValue(5.0);
    d.TintNom().SetSIValue(272.15);
    d.PgcNom().SetSIValue(8.8e6);
    d.TgoNom().SetSIValue(305.15);
    d.EntrainmentNom().SetSIValue(0.35);

    TvbkBinaryIniFile ini(false);
    d.SaveToIni(ini, "S_VapourEjectorDesign");
    EXPECT_EQ(Keys(ini, "S_VapourEjectorDesign"),
              (std::vector<std::string>{"NonStandardEjector", "TeNom", "DTshNom", "TintNom", "PgcNom",
                                        "TgoNom", "EntrainmentNom"}));
    TBasicEjectorDesign loaded;
    loaded.LoadFromIni(ini, "S_VapourEjectorDesign");
    EXPECT_TRUE(loaded.NonStandard);
    // Exact comparison after the round trip: the file has to hold these doubles without rounding.
    EXPECT_EQ(loaded.TeNom().GetSIValue(), 258.15);
    EXPECT_EQ(loaded.DTshNom().GetSIValue(), 5.0);
    EXPECT_EQ(loaded.TintNom().GetSIValue(), 272.15);
    EXPECT_EQ(loaded.PgcNom().GetSIValue(), 8.8e6);
    EXPECT_EQ(loaded.TgoNom().GetSIValue(), 305.15);
    EXPECT_EQ(loaded.EntrainmentNom().GetSIValue(), 0.35);

    TBasicEjectorDesign copy;
    copy.Assign(loaded);
    EXPECT_TRUE(copy.NonStandard);
    EXPECT_EQ(copy.PgcNom().GetSIValue(), 8.8e6);
    // The assigned 0.35 must not count as a default in the copy.
    EXPECT_FALSE(copy.EntrainmentNom().IsDefault());

    // An edited record loaded from a section without the keys gets the defaults back.
    loaded.LoadFromIni(ini, "Other");
    EXPECT_FALSE(loaded.NonStandard);
    EXPECT_EQ(loaded.TeNom().GetSIValue(), 263.15);
    EXPECT_EQ(loaded.DTshNom().GetSIValue(), 10.0);
    EXPECT_EQ(loaded.TintNom().GetSIValue(), 277.15);
    EXPECT_EQ(loaded.PgcNom().GetSIValue(), 9500000.0);
    EXPECT_EQ(loaded.TgoNom().GetSIValue(), 310.15);
    EXPECT_EQ(loaded.EntrainmentNom().GetSIValue(), 0.5);
    // TgoNom had been edited to 305.15, so loading restores its default status along with the
    // number.
    EXPECT_TRUE(loaded.TgoNom().IsDefault());
}

}  // namespace
