// A simple-model record turned into polynomials: the grid of its tables and
// how well the fitted polynomials reproduce the simple model; the series
// test of two records.
#include "Zav.Compressor.PolyElement.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// The envelope is a rectangle from -40 to -10 in Te and from 20 to 50 in Tc, so the expected grid
// can be worked out by hand. A change to these corners also changes the node counts and end values
// in the conversion test.
std::unique_ptr<TvbkCompressorPolynomial> SimpleRecord()
{
    auto comp = std::make_unique<TvbkCompressorPolynomial>();
    comp->SetName("SIM40");
    comp->SetManufacturer("Generic");
    comp->SetRNumber("R404A");
    comp->SetSimpleModel(true);
    comp->SetEtaIsSimple(0.65);
    comp->SetEtaVolSimple(0.8);
    comp->SetV_disp_cat(20.0 / 3600.0);
    comp->SetSpeed(2900);
    comp->Envelope().AddPoint(-40, 20);
    comp->Envelope().AddPoint(-40, 50);
    comp->Envelope().AddPoint(-10, 50);
    comp->Envelope().AddPoint(-10, 20);
    return comp;
}

// Hands back capacity and power through the two references and drops the remaining results of
// CompEfficiency, which needs a variable for them all the same.
void Evaluate(TvbkCompressorPolynomial& Comp, double Te, double Tc, double& Qe, double& W)
{
    double dtsh = 0, fQ = 0, speed = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, etaVolInj = 0, vDisp = 0;
    double pf = 0, mSuc = 0, mInj = 0;
    Comp.CompEfficiency(Te, Tc, dtsh, 0.0, Qe, W, fQ, speed, current, cosPhi, etaIs, etaVol, etaVolInj, vDisp, pf,
                        mSuc, mInj);
}

}  // namespace

TEST(SimpleModelConversion, TheGridEndsBelowTheUpperBoundsAndThePolynomialsMatchTheModel)
{
    InitUnitSystem();
    std::unique_ptr<TvbkCompressorPolynomial> comp = SimpleRecord();
    // Pairs of Te and Tc that lie inside the envelope of the record.
    const std::array<std::array<double, 2>, 3> points = {{{-25, 40}, {-35, 25}, {-15, 45}}};
    // The model's answers have to be taken before the conversion. It switches the simple model
    // off, so values read later would no longer come from the model.
    std::array<std::array<double, 2>, 3> model{};
    for (std::size_t i = 0; i < points.size(); ++i)
        Evaluate(*comp, points[i][0], points[i][1], model[i][0], model[i][1]);
    // The tolerance below is one percent of these values, so a zero or negative one would leave no
    // usable bound.
    for (const auto& values : model) {
        ASSERT_GT(values[0], 0);
        ASSERT_GT(values[1], 0);
    }

    comp->ConvertSimpleModelToPoly();
    EXPECT_FALSE(comp->SimpleModel());
    const TvbkCompressorPolyElement& qe = comp->QeElement();
    EXPECT_EQ(qe.DataFactor(), 1);
    EXPECT_EQ(comp->WElement().DataFactor(), 1);
    EXPECT_TRUE(qe.PolyDefined());
    EXPECT_TRUE(comp->WElement().PolyDefined());
    ASSERT_TRUE(qe.GetDefined(1));
    ASSERT_TRUE(comp->WElement().GetDefined(1));
    // Thirty nodes from -40 to -11 are one degree apart on average; the envelope's bound of -10 is
    // not a node.
    ASSERT_EQ(qe.GetRawNumTe(1), 30);
    EXPECT_DOUBLE_EQ(qe.GetRawTe(1, 1), -40);
    EXPECT_DOUBLE_EQ(qe.GetRawTe(1, 30), -11);
    ASSERT_EQ(qe.GetRawNumTc(1), 30);
    // Likewise 20 + 29 = 49, one short of the bound at 50.
    EXPECT_DOUBLE_EQ(qe.GetRawTc(1, 30), 49);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const double q = comp->QeAtStep(points[i][0], points[i][1], 1);
        const double w = comp->WAtStep(points[i][0], points[i][1], 1);
        EXPECT_NEAR(q, model[i][0], 0.01 * model[i][0]);
        EXPECT_NEAR(w, model[i][1], 0.01 * model[i][1]);
        // Physics: a colder evaporator gives less capacity.
        EXPECT_LT(comp->QeAtStep(points[i][0] - 2, points[i][1], 1), q);
    }
}

TEST(SimpleModelConversion, SameSeriesComparesTheSeriesWithItsCase)
{
    TvbkCompressorPolynomial a, b, c, d;
    a.SetName("ABC12");
    b.SetName("ABC34");
    c.SetName("abc12");
    d.SetName("ZZ1");
    // The name ZZ1 shares nothing with ABC12, so the match that follows rests on the category.
    d.SetCategory("ABC");
    EXPECT_TRUE(SameSeries(a, b));
    EXPECT_FALSE(SameSeries(c, b));
    EXPECT_TRUE(SameSeries(a, d));
    d.SetDiscontinued(true);
    EXPECT_FALSE(SameSeries(a, d));
}
