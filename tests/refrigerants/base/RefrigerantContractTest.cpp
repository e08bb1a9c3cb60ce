// Construction defaults, class-level identity, properties, shared types and
// the engine's power and logarithm.
#include "TestFluids.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace reftest;

// Checks the contract that refrigerant classes share: what a class can tell about itself, how a
// new fluid starts out, and what the base answers when a fluid adds nothing. Identity is reached
// in two ways, through the descriptor from RefrigerantClassOf and through an object made by its
// Create, and both must agree. The later tests cover the static Power and Log10 functions and the
// one-based vectors, matrices and bit sets that fluids exchange. Each test builds its own objects,
// so none depends on another having run.
TEST(RefrigerantContract, DescriptorAnswersIdentityWithoutInstance)
{
    const TRefrigerantClass& c = RefrigerantClassOf<TTestIdealFluid>();
    EXPECT_EQ(c.RNumber(), "RTest");
    EXPECT_EQ(c.Formula(), "Tst");
    EXPECT_EQ(c.ChemicalName(), "Test gas");
    EXPECT_EQ(c.Category().Bits(), 3);  // Pure + Synthetic
    EXPECT_EQ(c.RNumberAliases(), (TRefrigNameAliases{"R-Test", "Testgas"}));
    // This compares addresses, not contents: asking twice must give the same descriptor object.
    EXPECT_EQ(&RefrigerantClassOf<TTestIdealFluid>(), &c);

    std::unique_ptr<TRefrigerant> fluid = c.Create();
    // Create returns a base pointer, so the cast is what shows that the concrete fluid class was
    // built.
    EXPECT_NE(dynamic_cast<TTestIdealFluid*>(fluid.get()), nullptr);
    EXPECT_EQ(fluid->FullName(), "RTest, Tst, Test gas");
    EXPECT_EQ(fluid->RNumberAliases().size(), 2u);
    EXPECT_EQ(fluid->InternalNumber(), 99);

    // A class without aliases of its own answers the empty list; a class
    // derived from another fluid class inherits what it does not answer
    // itself, and answers its own identity through the instance operations.
    EXPECT_TRUE(RefrigerantClassOf<TTestVdWFluid>().RNumberAliases().empty());
    const TRefrigerantClass& z = RefrigerantClassOf<TTestZeotropicFluid>();
    EXPECT_EQ(z.RNumberAliases().size(), 2u);
    auto blend = z.Create();
    EXPECT_EQ(blend->FullName(), "RTestZ, Tst/Tst2 (50/50), Zeotropic test blend");
    // Bits 2 and 5 give 4 + 32 = 36, the value the set test below expects for Mixture plus
    // Zeotropic.
    EXPECT_EQ(blend->Category().Bits(), (1 << 2) | (1 << 5));
}

TEST(RefrigerantContract, ConstructionDefaults)
{
    TTestIdealFluid f;
    EXPECT_EQ(f.MaxIter(), 100);
    EXPECT_EQ(f.NumComponents(), 1);
    TConcentrationVector one;
    // A one-component fluid is entirely component 1. Both concentration lists start that way,
    // while the phase compositions start as default vectors.
    one[1] = 1.0;
    EXPECT_EQ(f.Concentrations(), one);
    EXPECT_EQ(f.ConcentrationsWeight(), one);
    EXPECT_EQ(f.VapourComposition(), TConcentrationVector{});
    EXPECT_EQ(f.LiquidComposition(), TConcentrationVector{});
    EXPECT_EQ(f.TRef(), 273.15);
    EXPECT_EQ(f.HRef(), 0.0);
    EXPECT_EQ(f.SRef(), 0.0);
    EXPECT_EQ(f.H0(), 0.0);
    EXPECT_EQ(f.S0(), 0.0);
    EXPECT_EQ(f.HSReferenceInfo(), THSReferenceInfo{});
    EXPECT_EQ(f.HSReferenceInfo().HSReference, hsDefault);
    EXPECT_FALSE(f.SupportLiq());
    EXPECT_TRUE(f.CheckVals);
    EXPECT_EQ(f.InitDiagramVals(), TInitDiagramVals{});
    EXPECT_EQ(f.InitDiagramValsTs(), TInitDiagramValsTs{});
    EXPECT_EQ(f.InitDiagramValsHs(), TInitDiagramValsHs{});
    EXPECT_TRUE(f.ChemicalType().Empty());
}

TEST(RefrigerantContract, PropertiesAndAccessors)
{
    TTestIdealFluid f;
    EXPECT_DOUBLE_EQ(f.PMin(), f.PDewT(170.0));
    EXPECT_DOUBLE_EQ(f.HCK(), f.HTV(374.0, 0.002, 1));
    EXPECT_DOUBLE_EQ(f.SCK(), f.STV(374.0, 0.002, 1));
    // The gas constant is per kilogram: 8314.3 J/(kmol K) over a molar mass of 100 kg/kmol gives
    // 83.143 J/(kg K).
    EXPECT_DOUBLE_EQ(f.Rgas(), 8314.3 / 100.0);

    f.SetMaxIter(7);
    EXPECT_EQ(f.MaxIter(), 7);
    f.SetHRef(1.5);
    f.SetSRef(2.5);
    f.SetTRef(250.0);
    f.SetH0(10.0);
    f.SetS0(20.0);
    EXPECT_EQ(f.HRef(), 1.5);
    EXPECT_EQ(f.SRef(), 2.5);
    EXPECT_EQ(f.TRef(), 250.0);
    EXPECT_EQ(f.H0(), 10.0);
    EXPECT_EQ(f.S0(), 20.0);
    // H0 enters the enthalpy of the fluid's equation.
    EXPECT_DOUBLE_EQ(f.HTV(250.0, 0.1, 1), 10.0);

    // Slots 1 and 12 are the two ends of the vector, so a copy that dropped either end would show
    // here.
    TConcentrationVector x;
    x[1] = 0.3;
    x[12] = 0.7;
    f.SetConcentrations(x);
    f.SetVapourComposition(x);
    f.SetLiquidComposition(x);
    EXPECT_EQ(f.Concentrations()[12], 0.7);
    EXPECT_EQ(f.VapourComposition()[1], 0.3);
    EXPECT_EQ(f.LiquidComposition(), x);
}

namespace {
// Takes its behaviour from the ideal test fluid and sets the protected GWP fields in its
// constructor, so each case can choose its own pair of values.
class TTestGwpFluid : public TRefrigerantClassIdentity<TTestGwpFluid, TTestIdealFluid> {
public:
    static std::string ClassRNumber() { return "RGwp"; }
    static std::string ClassFormula() { return "G"; }
    static std::string ClassChemicalName() { return "Gwp"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure}; }
    TTestGwpFluid(double Gwp100, double Gwp20)
    {
        FGWP = Gwp100;
        FGWP_20 = Gwp20;
        FAtmLifetimeYr = 14.0;
    }
};
}  // namespace

// The 20-year value counts only when it exceeds the 100-year one: 3810 against 1430 is returned,
// but both 0 and 1000 give 1430.
TEST(RefrigerantContract, Gwp20FallsBackToGwp100)
{
    EXPECT_EQ(TTestGwpFluid(1430.0, 0.0).GWP20(), 1430.0);
    EXPECT_EQ(TTestGwpFluid(1430.0, 0.0).GWP100(), 1430.0);
    EXPECT_EQ(TTestGwpFluid(1430.0, 3810.0).GWP20(), 3810.0);
    EXPECT_EQ(TTestGwpFluid(1430.0, 1000.0).GWP20(), 1430.0);
    EXPECT_EQ(TTestGwpFluid(1.0, 0.0).AtmLifetimeYears(), 14.0);
}

// Two kinds of answer must stay distinct: the property functions return NotDefValue, which callers
// have to test for, whereas the gas cooler functions throw.
TEST(RefrigerantContract, OperationsTheBaseDoesNotProvide)
{
    TTestIdealFluid f;
    EXPECT_EQ(f.MuGasT(300.0), NotDefValue);
    EXPECT_EQ(f.CondGasT(300.0), NotDefValue);
    EXPECT_EQ(f.c0IntT_T(300.0, 1), NotDefValue);
    EXPECT_EQ(f.c0IntDivT_T(300.0, 1), NotDefValue);
    EXPECT_EQ(f.Energy_Antiderivative(300.0, 0.1, 1), NotDefValue);
    EXPECT_EQ(f.Entropy_Antiderivative(300.0, 0.1, 1), NotDefValue);
    EXPECT_THROW(f.GetGasCoolerPinch_DTDH_P(0.01, 9e6), ERefrigerantAbstractError);
    EXPECT_THROW(f.GetGasCoolerPseudoTc(9e6), ERefrigerantAbstractError);
    EXPECT_THROW(f.GetGasCoolerPseudoPc(310.0), ERefrigerantAbstractError);
}

TEST(RefrigerantContract, PowerAndLog10)
{
    EXPECT_NEAR(TRefrigerant::Power(2.0, 3.0), 8.0, 1e-12);
    EXPECT_NEAR(TRefrigerant::Power(9.0, 0.5), 3.0, 1e-12);
    EXPECT_EQ(TRefrigerant::Power(5.0, 0.0), 1.0);
    // Unlike std::pow, a zero or negative base raises even with exponent 0 or a whole exponent, so
    // the base decides before the exponent does. The last case overflows because 10 to the 400 is
    // beyond a double's range of about 1.8e308.
    const struct {
        double x, y;
        TMathErrorKind kind;
    } faults[] = {
        {0.0, 2.0, TMathErrorKind::ZeroDivide},
        {0.0, 0.0, TMathErrorKind::ZeroDivide},
        {-2.0, 2.0, TMathErrorKind::InvalidOp},
        {-2.0, 0.0, TMathErrorKind::InvalidOp},
        {10.0, 400.0, TMathErrorKind::Overflow},
    };
    for (const auto& c : faults) {
        try {
            TRefrigerant::Power(c.x, c.y);
            // Reached only if Power returned normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "Power(" << c.x << ", " << c.y << ") did not raise";
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Kind(), c.kind) << c.x << " " << c.y;
        }
    }
    EXPECT_NEAR(TRefrigerant::Log10(1000.0), 3.0, 1e-11);
    // The twelve-digit factor, not the exact 1/ln 10.
    EXPECT_EQ(TRefrigerant::Log10(1e10), std::log(1e10) * 0.434294481903);
    // The shortened factor is low by about 6 parts in 1e13, so the result misses 10 by roughly
    // 6e-12.
    EXPECT_NE(TRefrigerant::Log10(1e10), 10.0);
    EXPECT_THROW(TRefrigerant::Log10(0.0), EMathError);
    EXPECT_THROW(TRefrigerant::Log10(-1.0), EMathError);
}

// Index 1 maps to Items[0] and 12 to Items[11]; 0 and 13 throw. A matrix checks its row and its
// column separately.
TEST(RefrigerantCommonTypes, VectorsAndMatricesCountFromOne)
{
    TConcentrationVector v;
    v[1] = 1.0;
    v[12] = 12.0;
    EXPECT_EQ(v.Items[0], 1.0);
    EXPECT_EQ(v.Items[11], 12.0);
    EXPECT_THROW(v[0], std::out_of_range);
    EXPECT_THROW(v[13], std::out_of_range);
    TMatrix m;
    m[2][3] = 23.0;
    EXPECT_EQ(m.Rows[1].Items[2], 23.0);
    EXPECT_THROW(m[13][1], std::out_of_range);
    EXPECT_THROW(m[1][0], std::out_of_range);
}

// An enumerator's ordinal is its bit position, so reordering an enumeration changes these numbers.
// Pure is bit 0 and Natural bit 3, giving 1 + 8 = 9.
TEST(RefrigerantCommonTypes, SetsAndOrdinals)
{
    EXPECT_EQ(TCategorySet({TCategories::Pure, TCategories::Natural}).Bits(), 9);
    EXPECT_EQ(TCategorySet({TCategories::Pure, TCategories::Synthetic}).Bits(), 3);
    EXPECT_EQ(TCategorySet({TCategories::Mixture, TCategories::Zeotropic}).Bits(), 36);
    EXPECT_EQ(TCategorySet({TCategories::CalcAsFit}).Bits(), 128);
    EXPECT_EQ(TRefCompositionSet({TRefComposition::HFC}).Bits(), 16);
    EXPECT_EQ(TRefCompositionSet({TRefComposition::H}).Bits(), 1 << 14);
    EXPECT_EQ(TRefCompositionSet().Bits(), 0);
    TCategorySet s = TCategorySet::FromBits(9);
    EXPECT_TRUE(s.Contains(TCategories::Natural));
    EXPECT_FALSE(s.Contains(TCategories::Mixture));
    // From 9, adding Mixture (4) gives 13 and removing Pure (1) leaves 12.
    s.Include(TCategories::Mixture);
    s.Exclude(TCategories::Pure);
    EXPECT_EQ(s.Bits(), 12);
    EXPECT_EQ(static_cast<int>(hsNBP), 5);
    EXPECT_EQ(static_cast<int>(TRefSafety::B3), 7);
    EXPECT_EQ(static_cast<int>(TRefSafety::A2L), 1);
    EXPECT_TRUE(IsNotDefValue(NotDefValue));
    // A hugely negative number is still an ordinary value, not the undefined marker.
    EXPECT_FALSE(IsNotDefValue(-1e30));
}
