// The 22 fluids on fitted equations: identity through the class, the
// constants of every member, the diagram set-up and the relations between
// the constants.
#include "FittedMemberTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <set>

namespace {

using fittedtable::Members;

// The four own fields are declared on the concrete members and not reached through TRefrigerant,
// so the object has to be identified first. The fold over the comma operator runs one lambda per
// type in TMember. Each tries a dynamic_cast and, on a match, stores RGas, TTriple, PTriple and
// VTriple in that order. A failed cast leaves Result alone, so an object of none of the listed
// types gives an empty optional.
template <class... TMember>
std::optional<std::array<double, 4>> OwnFieldsOf(const TRefrigerant& F)
{
    std::optional<std::array<double, 4>> Result;
    (
        [&] {
            if (auto* P = dynamic_cast<const TMember*>(&F))
                Result = std::array<double, 4>{P->RGas, P->TTriple, P->PTriple, P->VTriple};
        }(),
        ...);
    return Result;
}

// Names the concrete types to try. A new member has to be added here as well as to the table,
// otherwise the ASSERT on the result in ConstructorStoresEveryConstant fails for it.
std::optional<std::array<double, 4>> OwnFields(const TRefrigerant& F)
{
    return OwnFieldsOf<TRefrigR502, TRefrigR290, TRefrigR600, TRefrigR404A, TRefrigR407A, TRefrigR407C,
                       TRefrigR507A, TRefrigR601, TRefrigR407F, TRefrigR1234yf, TRefrigR454B, TRefrigR1234zee,
                       TRefrigR448A, TRefrigR449A, TRefrigR513A, TRefrigR32, TRefrigR450A, TRefrigR1233zde,
                       TRefrigR452B, TRefrigR454C, TRefrigR455A, TRefrigR515B>(F);
}

// The set drops repeats, so a size of 22 for the table together with 22 different numbers in the
// set shows that no internal number is used twice.
TEST(FittedMembers, TableHasTwentyTwoMembersWithDistinctNumbers)
{
    const auto All = Members();
    ASSERT_EQ(All.size(), 22u);
    std::set<int> Numbers;
    for (const auto& M : All)
        Numbers.insert(M.InternalNumber);
    EXPECT_EQ(Numbers, (std::set<int>{3,  7,  8,  17, 18, 20, 36, 48, 49, 51, 52,
                                      53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63}));
}

// Asks only the class object and never calls Create, so the identity texts and categories have to
// be available before any fluid exists.
TEST(FittedMembers, ClassIdentityWithoutAnInstance)
{
    for (const auto& M : Members()) {
        SCOPED_TRACE(M.RNumber);
        const TRefrigerantClass& C = M.Class();
        EXPECT_EQ(C.RNumber(), M.RNumber);
        EXPECT_EQ(C.RNumberAliases(), M.Aliases);
        EXPECT_EQ(C.Formula(), M.Formula);
        EXPECT_EQ(C.ChemicalName(), M.ChemicalName);
        EXPECT_EQ(C.Category(), M.Category);
        // Every member is fitted; exactly one of Synthetic and Natural, except
        // the three blends without either.
        EXPECT_TRUE(M.Category.Contains(TCategories::CalcAsFit));
        const bool Synthetic = M.Category.Contains(TCategories::Synthetic);
        const bool Natural = M.Category.Contains(TCategories::Natural);
        const std::string R = M.RNumber;
        if (R == "R448A" || R == "R449A" || R == "R450A")
            EXPECT_FALSE(Synthetic || Natural);
        else
            EXPECT_NE(Synthetic, Natural);
    }
}

// Doubles are compared with EXPECT_EQ on purpose: a constant must arrive in the object bit for bit
// as the table has it, without rounding or recomputation on the way.
TEST(FittedMembers, ConstructorStoresEveryConstant)
{
    for (const auto& M : Members()) {
        SCOPED_TRACE(M.RNumber);
        const std::unique_ptr<TRefrigerant> F = M.Class().Create();
        EXPECT_EQ(F->InternalNumber(), M.InternalNumber);
        EXPECT_EQ(F->RNumber(), M.RNumber);
        EXPECT_EQ(F->RNumberAliases(), M.Aliases);
        EXPECT_EQ(F->FullName(), std::string(M.RNumber) + ", " + M.Formula + ", " + M.ChemicalName);
        EXPECT_EQ(F->Category(), M.Category);
        EXPECT_EQ(F->TCK(), M.TCK);
        EXPECT_EQ(F->PCK(), M.PCK);
        EXPECT_EQ(F->VCK(), M.VCK);
        EXPECT_EQ(F->RMOL(), M.RMOL);
        EXPECT_EQ(F->HRef(), M.HRef);
        EXPECT_EQ(F->SRef(), M.SRef);
        EXPECT_EQ(F->TMIN(), M.TMIN);
        EXPECT_EQ(F->TMax(), M.TMax);
        EXPECT_EQ(F->PMax(), M.PMax);
        EXPECT_EQ(F->GWP100(), M.GWP100);
        EXPECT_EQ(F->GWP20(), M.GWP20);
        EXPECT_EQ(F->AtmLifetimeYears(), M.AtmLifetimeYears);
        EXPECT_EQ(F->ChemicalType(), M.ChemicalType);
        EXPECT_EQ(F->SafetyLevel(), M.SafetyLevel);
        // Every member but R32 is fitted to the reference tables of the
        // version its texts name; R32 keeps the source of its own lists.
        const std::string source = std::string(M.RNumber) == "R32" ? std::string(M.RefTer) : "CoolProp v8.0.0";
        EXPECT_EQ(F->RefTer(), source);
        EXPECT_EQ(F->RefFys(), source);
        EXPECT_EQ(F->RefGwp(), M.RefGwp);
        EXPECT_FALSE(F->SupportLiq());

        // The member's own fields RGas, TTriple, PTriple, VTriple.
        const std::optional<std::array<double, 4>> Own = OwnFields(*F);
        // An ASSERT, because the lines below dereference the optional, which must not happen when
        // it is empty.
        ASSERT_TRUE(Own.has_value());
        EXPECT_EQ((*Own)[0], M.RGas);
        EXPECT_EQ((*Own)[1], M.TTriple);
        EXPECT_EQ((*Own)[2], M.PTriple);
        // NaN marks a member without a triple-point volume. NaN is unequal even to itself, so
        // EXPECT_EQ would fail here although both sides agree.
        if (std::isnan(M.VTriple))
            EXPECT_TRUE(std::isnan((*Own)[3]));
        else
            EXPECT_EQ((*Own)[3], M.VTriple);
    }
}

TEST(FittedMembers, DiagramSetUpAndBaseDefaults)
{
    for (const auto& M : Members()) {
        SCOPED_TRACE(M.RNumber);
        const std::unique_ptr<TRefrigerant> F = M.Class().Create();
        // Only PInitMax and TInitMax differ from member to member; the other diagram values are
        // shared by all 22.
        TInitDiagramVals Expected;
        Expected.PInitMin = 0.5;
        Expected.PInitMax = M.PInitMax;
        Expected.TInitMax = M.TInitMax;
        Expected.TInitStep = 10;
        Expected.TInitNumInt = 20;
        Expected.SInitStep = 50;
        Expected.HInitStep = 20;
        Expected.HInitNumInt = 20;
        Expected.HInitNul = 0;
        Expected.NumIsochorInit = 12;
        Expected.XDistInit = 0.1;
        Expected.OnlySupHeatInit = false;
        EXPECT_EQ(F->InitDiagramVals(), Expected);
        EXPECT_EQ(F->InitDiagramValsTs(), TInitDiagramValsTs());
        EXPECT_EQ(F->InitDiagramValsHs(), TInitDiagramValsHs());

        EXPECT_EQ(F->MaxIter(), 100);
        EXPECT_TRUE(F->CheckVals);
        EXPECT_EQ(F->NumComponents(), 1);
        // The concentrations are read from index 1 up to 12. Blends too count as a single
        // component with fraction 1, since their fit describes the mixture as a whole.
        EXPECT_EQ(F->Concentrations()[1], 1.0);
        for (int I = 2; I <= 12; ++I)
            EXPECT_EQ(F->Concentrations()[I], 0.0);
        EXPECT_EQ(F->VapourComposition(), TConcentrationVector());
        EXPECT_EQ(F->LiquidComposition(), TConcentrationVector());
        EXPECT_EQ(F->TRef(), 273.15);
        EXPECT_EQ(F->HSReferenceInfo(), THSReferenceInfo());
        EXPECT_EQ(F->H0(), 0.0);
        EXPECT_EQ(F->S0(), 0.0);
    }
}

TEST(FittedMembers, RelationsBetweenTheConstantsHoldExactly)
{
    int AtFloorTemperature = 0;
    for (const auto& M : Members()) {
        SCOPED_TRACE(M.RNumber);
        EXPECT_EQ(M.TMax, M.TCK + 100.0);
        EXPECT_EQ(M.PMax, 3.0 * M.PCK);
        // TMIN is ten kelvin above the triple point but not below the floor of 273.15 - 100. The
        // floor is written as this subtraction because it yields 173.14999999999998 and not the
        // literal 173.15, which the exact comparison would reject.
        EXPECT_EQ(M.TMIN, std::max(M.TTriple + 10.0, 273.15 - 100.0));
        // The tolerance leaves room for the last bits of the division only. For R32, with RGas
        // near 159.82, it is about 6.4e-14, or two steps between neighbouring doubles.
        EXPECT_NEAR(M.RGas, 8314.462618 / M.RMOL, 4e-16 * M.RGas);
        EXPECT_GE(M.GWP20, M.GWP100);
        // Exact equality works as a test for the floor, because std::max returns one of its
        // arguments unchanged.
        if (M.TMIN == 273.15 - 100.0)
            ++AtFloorTemperature;
        const bool Blend = M.Category.Contains(TCategories::Mixture);
        if (Blend)
            EXPECT_EQ(M.AtmLifetimeYears, -1.0);
        else
            EXPECT_GT(M.AtmLifetimeYears, 0.0);
    }
    EXPECT_EQ(AtFloorTemperature, 16);
}

// Literals written out here check the members independently of the table, which the other tests
// take as their expected values.
TEST(FittedMembers, KnownValues)
{
    const std::unique_ptr<TRefrigerant> R32 = RefrigerantClassOf<TRefrigR32>().Create();
    EXPECT_EQ(R32->InternalNumber(), 57);
    EXPECT_EQ(R32->TCK(), 351.255);
    EXPECT_EQ(R32->PCK(), 5782000.0);
    EXPECT_EQ(R32->TMIN(), 173.14999999999998);
    EXPECT_NE(R32->TMIN(), 173.15);
    EXPECT_EQ(R32->TMax(), 451.255);
    EXPECT_EQ(R32->PMax(), 17346000.0);
    // The cast to a reference throws std::bad_cast if the class created some other type, so a
    // wrong Create cannot pass unnoticed.
    EXPECT_EQ(dynamic_cast<TRefrigR32&>(*R32).RGas, 159.81974892357374);
    EXPECT_EQ(R32->GWP100(), 771.0);
    EXPECT_EQ(R32->GWP20(), 2690.0);
    EXPECT_EQ(R32->HRef(), 269777.19789596274);
    EXPECT_EQ(R32->Formula(), "C_{1}F_{2}H_{2}");

    // Both horizons give the same value here, which is why the relation between GWP20 and GWP100
    // is checked with GE and not GT.
    EXPECT_EQ(TRefrigR601().GWP20(), 5.0);
    EXPECT_EQ(TRefrigR601().GWP100(), 5.0);
    EXPECT_EQ(TRefrigR1234yf::ClassFormula(), "CF_{3}CF=CH_{2}");
    EXPECT_EQ(TRefrigR290::ClassFormula(), "CH3CH2CH3");
    EXPECT_EQ(TRefrigR1234zee().TMIN(), 179.0);
    EXPECT_EQ(TRefrigR1233zde().TMIN(), 205.15);
    EXPECT_EQ(TRefrigR450A().TMIN(), 173.70031594503666);
    EXPECT_EQ(TRefrigR404A().TMIN(), 210.0);
    EXPECT_EQ(TRefrigR1233zde::ClassRNumberAliases(),
              (TRefrigNameAliases{"R1233zdE", "R1233ZD(E)", "R1233zd"}));
    EXPECT_EQ(TRefrigR1234zee::ClassRNumberAliases(), (TRefrigNameAliases{"R1234ze", "R1234zee"}));
    EXPECT_EQ(TRefrigR507A::ClassRNumberAliases(), (TRefrigNameAliases{"R507"}));
    EXPECT_EQ(TRefrigR448A::ClassCategory(),
              (TCategorySet{TCategories::Mixture, TCategories::Zeotropic, TCategories::CalcAsFit}));
    EXPECT_EQ(
        TRefrigR290().RefGwp(),
        "The Earth\u2019s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. "
        "In Climate Change (2021) IPCC AR6. Full citation in manual.");
    EXPECT_EQ(TRefrigR600().RefGwp(), "reference for gwp data");
    EXPECT_EQ(TRefrigR404A().RefTer(), "CoolProp v8.0.0");
    EXPECT_EQ(TRefrigR32().RefTer(), "REFPROP v10.0");

    int WithAliases = 0;
    std::set<std::string> NoTriple;
    for (const auto& M : Members()) {
        WithAliases += M.Aliases.empty() ? 0 : 1;
        if (std::isnan(M.VTriple))
            NoTriple.insert(M.RNumber);
    }
    // These three are R1233zd(E), R1234ze(E) and R507A, whose alias lists are checked above.
    EXPECT_EQ(WithAliases, 3);
    EXPECT_EQ(NoTriple, (std::set<std::string>{"R407A", "R407F", "R448A", "R449A", "R450A", "R454C", "R513A",
                                               "R515B"}));
}

// The composition texts of R455A and R454B follow the compositions their
// molar masses fit; R455A's GWPs are the mass-weighted values of that
// composition (R32 771/2690, R1234yf 0.501/1.81, CO2 1), rounded like R454C's.
TEST(FittedMembers, BlendCompositionsFitTheirMolarMass)
{
    EXPECT_EQ(TRefrigR455A::ClassFormula(), "R32/1234yf/744 (21.5/75.5/3)");
    EXPECT_EQ(TRefrigR454B::ClassFormula(), "R32/1234yf (68.9/31.1)");
    const double MR32 = TRefrigR32().RMOL(), MYf = TRefrigR1234yf().RMOL();
    // Mass fractions combine as the reciprocal of the sum of fraction over molar mass, not as a
    // weighted mean of the molar masses.
    EXPECT_NEAR(1.0 / (0.689 / MR32 + 0.311 / MYf), TRefrigR454B().RMOL(), 1e-3);
    // The molar mass of CO2 (R744) is a literal because it is not one of the fitted members.
    EXPECT_NEAR(1.0 / (0.215 / MR32 + 0.755 / MYf + 0.03 / 44.0098), TRefrigR455A().RMOL(), 1e-2);

    TRefrigR455A R455A;
    // 165.765 + 0.378 + 0.03 = 166.173, which rounds to 166.
    EXPECT_EQ(R455A.GWP100(), std::round(0.215 * 771 + 0.755 * 0.501 + 0.03));
    EXPECT_EQ(R455A.GWP100(), 166.0);
    // By the same weighting, 578.35 + 1.367 + 0.03 = 579.747, which rounds to 580.
    EXPECT_EQ(R455A.GWP20(), 580.0);
    TRefrigR454C R454C;
    EXPECT_EQ(R454C.GWP100(), std::round(0.215 * 771 + 0.785 * 0.501));
    // 531.219 + 0.156 = 531.375, so the expected value is 531.
    EXPECT_EQ(TRefrigR454B().GWP100(), std::round(0.689 * 771 + 0.311 * 0.501));
}

}  // namespace
