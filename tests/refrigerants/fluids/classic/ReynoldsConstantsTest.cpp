// The generated constant tables of the fluids on the Reynolds equations:
// counts, sums and a few values against the source text.
#include "CRefrigReynoldsConstants.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

namespace K = ReynoldsConstants;

// Taking the array by reference lets the compiler deduce N, so the loop covers the whole table
// whatever its length. The signed sum changes when an entry loses its sign.
template <std::size_t N>
double Sum(const double (&X)[N])
{
    double S = 0.0;
    for (double V : X)
        S += V;
    return S;
}

// Errors that cancel in the signed sum still show here: 5 and -5 add up to 0 there but to 10 here.
// Swapping two entries alters neither sum beyond rounding, so the tests also read single entries
// by index.
template <std::size_t N>
double AbsSum(const double (&X)[N])
{
    double S = 0.0;
    for (double V : X)
        S += std::fabs(V);
    return S;
}

}  // namespace

TEST(ReynoldsConstants, CarbonDioxideEquationTables)
{
    EXPECT_EQ(std::size(K::R744_A), 19u);
    EXPECT_NEAR_REL(Sum(K::R744_A), -3108243899.51587, 1e-13);
    EXPECT_NEAR_REL(AbsSum(K::R744_A), 3147248799.655278, 1e-13);
    EXPECT_EQ(K::R744_A[1], -137.17965);
    EXPECT_EQ(K::R744_A[15], -2.9186718e9);
    EXPECT_EQ(K::R744_A[18], 11898.141);
    EXPECT_EQ(std::size(K::R744_FS), 8u);
    EXPECT_NEAR_REL(AbsSum(K::R744_FS), 7500.51931926, 1e-13);
    EXPECT_EQ(K::R744_FS[7], -7051.0251);
    EXPECT_EQ(std::size(K::R744_DL), 6u);
    EXPECT_NEAR_REL(AbsSum(K::R744_DL), 10731.30798, 1e-13);
    EXPECT_EQ(std::size(K::R744_G), 6u);
    EXPECT_EQ(K::R744_G[0], 8726.361);
    EXPECT_EQ(K::R744_G[5], -1.25529e-10);
    EXPECT_EQ(K::R744_Gamma, 5e-06);
    EXPECT_EQ(K::R744_Tp, 250.0);
}

TEST(ReynoldsConstants, CarbonDioxidePinchTable)
{
    // These are the highest indices, not the counts: entry [10][10] is read below, so a loop over
    // the table runs from 0 to 10 inclusive on both axes.
    EXPECT_EQ(K::R744_PinchNY, 10);
    EXPECT_EQ(K::R744_PinchNP, 10);
    double S = 0.0, A = 0.0;
    for (const auto& Row : K::R744_PinchC)
        for (double C : Row) {
            S += C;
            A += std::fabs(C);
        }
    // The entries nearly cancel, -14.14 against an absolute sum of 637138. Rounding at that size
    // is about 1e-10 per addition, so the signed sum gets an absolute tolerance and only the
    // absolute sum a relative one.
    EXPECT_NEAR(S, -14.1431716026193, 1e-8);
    EXPECT_NEAR_REL(A, 637138.2156296638, 1e-12);
    EXPECT_EQ(K::R744_PinchC[0][0], -167.927554023323);
    EXPECT_EQ(K::R744_PinchC[0][10], -147.3139112785702);
    EXPECT_EQ(K::R744_PinchC[5][3], 19058.92503328165);
    EXPECT_EQ(K::R744_PinchC[10][0], 9675.255804288277);
    EXPECT_EQ(K::R744_PinchC[10][10], 6.82826169188244);
    EXPECT_EQ(K::R744_PinchYlow, 2.130753167032398e-05);
    EXPECT_EQ(K::R744_PinchYhigh, 0.0008685153454513485);
    EXPECT_EQ(K::R744_PinchPlow, 74.0);
    EXPECT_EQ(K::R744_PinchPhigh, 200.0);
    EXPECT_EQ(K::R744_PinchTlow, 31.440886406836);
    EXPECT_EQ(K::R744_PinchThigh, 200.20656051477624);
}

TEST(ReynoldsConstants, AirAndItsComponents)
{
    EXPECT_EQ(std::size(K::R729_A), 32u);
    EXPECT_NEAR_REL(Sum(K::R729_A), -1090362.375365123, 1e-13);
    EXPECT_NEAR_REL(AbsSum(K::R729_A), 1259021.5798771519, 1e-13);
    EXPECT_EQ(K::R729_A[0], 0.155623098409137);
    EXPECT_EQ(K::R729_A[20], -542674.649924748);
    EXPECT_EQ(K::R729_A[31], 3.83950822306912e-22);
    EXPECT_EQ(std::size(K::R729_DL), 6u);
    EXPECT_NEAR_REL(K::R729_DL[0], 1.0 / K::R729_Critical.VCK, 1e-6);  // D1 is the critical density
    EXPECT_EQ(K::R729_DL[5], 0.99);
    EXPECT_EQ(K::R729_Dew[1], -26665.7734);
    EXPECT_EQ(K::R729_Bubble[2], -7.61593848);
    EXPECT_EQ(K::R728_G[0], -218203.473713518);
    EXPECT_EQ(K::R728_G[7], 298.389393363817);
    EXPECT_EQ(K::R732_G[0], -1294427.11174062);
    EXPECT_EQ(K::R732_G[7], 267.997030050139);
    // Air's Beta values have to equal those of nitrogen and oxygen to the last bit, so a change to
    // a component's constant must reach air's as well.
    EXPECT_EQ(K::R729_BetaN2, K::R728_Beta);
    EXPECT_EQ(K::R729_BetaO2, K::R732_Beta);
    EXPECT_NEAR(Sum(K::R729_MoleFractions), 1.0, 1e-12);
}

TEST(ReynoldsConstants, CriticalDataAndLimits)
{
    EXPECT_EQ(K::R50_Critical.TCK, 190.555);
    EXPECT_EQ(K::R170_Critical.HRef, 360147.8470816527);
    EXPECT_EQ(K::R600a_Critical.PMax, 5000000.0);
    // Written as the same division, so both sides round to the same double; a shortened decimal
    // such as 0.031888 would fail the exact comparison.
    EXPECT_EQ(K::R702_Critical.VCK, 1.0 / 31.36);
    EXPECT_EQ(K::R729_Critical.SRef, 3204.9043076329);
    EXPECT_EQ(K::R1270_Critical.RMOL, 42.08);
    // The minimum temperatures held as Celsius values plus 273.15.
    EXPECT_EQ(K::R170_Critical.TMIN, -183.0 + 273.15);
    EXPECT_EQ(K::R702_Critical.TMIN, -270.0 + 273.15);
    EXPECT_EQ(K::R728_Critical.TMIN, -210.0 + 273.15);
    EXPECT_EQ(K::R1150_Critical.TMIN, -169.0 + 273.15);
    EXPECT_EQ(K::R1270_Critical.TMIN, -185.0 + 273.15);
    // Oxygen's limit is compared as a plain kelvin value, without the Celsius offset of the fluids
    // above.
    EXPECT_EQ(K::R732_Critical.TMIN, 54.35);
}

TEST(ReynoldsConstants, DiagramDefaults)
{
    EXPECT_EQ(K::R744_Diagram.ph[1], 150.0);
    EXPECT_EQ(K::R744_Diagram.Ts[1], -20.0);
    EXPECT_EQ(K::R744_Diagram.Hs[13], 98.0);
    EXPECT_TRUE(K::R744_Diagram.Hs_InitFocusSupHeat);
    EXPECT_FALSE(K::R744_Diagram.ph_OnlySupHeatInit);
    EXPECT_EQ(K::R50_Diagram.ph[5], 250.0);
    EXPECT_EQ(K::R729_Diagram.ph[3], 5.0);
    EXPECT_EQ(K::R729_Diagram.Ts[10], 4.0);
    // With HsSet false, as for air, the fluid answers a default TInitDiagramValsHs; argon has the
    // flag set and its Hs entries filled.
    EXPECT_FALSE(K::R729_Diagram.HsSet);
    EXPECT_TRUE(K::R740_Diagram.HsSet);
    EXPECT_EQ(K::R740_Diagram.Hs[3], 1.0);
    EXPECT_EQ(K::R1270_Diagram.Ts[2], 160.0);
}
