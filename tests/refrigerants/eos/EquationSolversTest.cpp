/*
 * Checks a linear and a cubic equation solver on problems whose answers are known beforehand.
 * LUDecompose replaces the matrix by its factors and reports row exchanges, parity and a singular
 * flag; the same matrix and permutation then go to LUBackSubstitute, which overwrites the
 * right-hand side with the solution. The cubic solver is run over a table of coefficients and
 * expected roots. Matrices, vectors and permutations count from 1.
 */
#include "CubicEquationSolver.h"
#include "LinearEquationsSolver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fills from element [1][1], as the solvers index; row and column 0 are left as constructed.
TMatrix MatrixOf(std::initializer_list<std::initializer_list<double>> Rows)
{
    TMatrix A;
    int i = 1;
    for (auto row : Rows) {
        int j = 1;
        for (double v : row)
            A[i][j++] = v;
        ++i;
    }
    return A;
}

TEST(LinearEquationsSolver, OneByOneSystem)
{
    TMatrix A = MatrixOf({{4}});
    TLUPermutation indx;
    double d = 0;
    // Preset to the opposite of the expected result, so a flag that is never written fails the
    // test.
    bool singular = true;
    LUDecompose(A, 1, indx, d, singular);
    ASSERT_FALSE(singular);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(indx[1], 1);
    TConcentrationVector b;
    b[1] = 8;
    LUBackSubstitute(A, 1, indx, b);
    EXPECT_DOUBLE_EQ(b[1], 2.0);
}

TEST(LinearEquationsSolver, RowExchangeFlipsParity)
{
    TMatrix A = MatrixOf({{0, 1}, {1, 0}});
    TLUPermutation indx;
    double d = 0;
    bool singular = true;
    LUDecompose(A, 2, indx, d, singular);
    ASSERT_FALSE(singular);
    // The zero at [1][1] forces one exchange with row 2, hence parity -1. The equations read x2 =
    // 3 and x1 = 5.
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(indx[1], 2);
    TConcentrationVector b;
    b[1] = 3;
    b[2] = 5;
    LUBackSubstitute(A, 2, indx, b);
    EXPECT_DOUBLE_EQ(b[1], 5.0);
    EXPECT_DOUBLE_EQ(b[2], 3.0);
}

TEST(LinearEquationsSolver, ZeroRowIsSingularOtherSingularMatricesAreCarried)
{
    TMatrix zero = MatrixOf({{1, 2, 3}, {0, 0, 0}, {4, 5, 7}});
    TLUPermutation indx;
    double d = 0;
    bool singular = false;
    LUDecompose(zero, 3, indx, d, singular);
    EXPECT_TRUE(singular);

    TMatrix ones = MatrixOf({{1, 1}, {1, 1}});
    LUDecompose(ones, 2, indx, d, singular);
    EXPECT_FALSE(singular);
    // Elimination leaves 1 - 1 * 1 = 0 as the second pivot. The tiny replacement keeps back
    // substitution from dividing by zero.
    EXPECT_EQ(ones[2][2], 1e-20);
    TConcentrationVector b;
    b[1] = 1;
    b[2] = 1;
    LUBackSubstitute(ones, 2, indx, b);
    EXPECT_TRUE(std::isfinite(b[1]) && std::isfinite(b[2]));

    TMatrix tooLarge;
    LUDecompose(tooLarge, 13, indx, d, singular);
    EXPECT_TRUE(singular);
}

TEST(LinearEquationsSolver, SolvesAPivotedSystemOfOrderFive)
{
    // A x = b with a known x; the pivoting has to pick rows by scaled size.
    const double a[5][5] = {{1e-8, 2, 3, 0, 1},
                            {4, 1e3, 6, 1, 0},
                            {7, 8, 1e-9, 2, 2},
                            {1, 0, 2, 9, 3},
                            {0, 5, 1, 1, 8}};
    const double x[5] = {1, -2, 3, -4, 5};
    TMatrix A;
    TConcentrationVector b;
    for (int i = 0; i < 5; ++i) {
        double s = 0;
        for (int j = 0; j < 5; ++j) {
            A[i + 1][j + 1] = a[i][j];
            // Building b from x fixes the answer: row 1 gives 1e-8 - 4 + 9 + 0 + 5 = 10.00000001.
            s += a[i][j] * x[j];
        }
        b[i + 1] = s;
    }
    TLUPermutation indx;
    double d = 0;
    bool singular = true;
    LUDecompose(A, 5, indx, d, singular);
    ASSERT_FALSE(singular);
    LUBackSubstitute(A, 5, indx, b);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(b[i + 1], x[i], 1e-9) << i;
}

// Coefficients run from the cubic term down, and expected roots ascend.
struct CubicCase {
    const char* name;
    double a, b, c, d;
    double x1, x2, x3;
};

TEST(CubicEquationSolver, RealRootsInOrder)
{
    const CubicCase cases[] = {
        {"three roots", 1, -6, 11, -6, 1, 2, 3},
        {"double root", 1, 0, -3, 2, -2, 1, 1},
        {"one real root", 1, 0, 1, 1, -0.6823278038280193, -0.6823278038280193, -0.6823278038280193},
        {"x^3 - 1", 1, 0, 0, -1, 1, 1, 1},
        {"scaled three roots", 2, 0, -2, 0, -1, 0, 1},
    };
    for (const auto& c : cases) {
        double x1 = 0, x2 = 0, x3 = 0;
        // A double root is listed twice, and a single real root fills all three outputs.
        SolveCubic(c.a, c.b, c.c, c.d, x1, x2, x3);
        EXPECT_NEAR(x1, c.x1, 1e-9) << c.name;
        EXPECT_NEAR(x2, c.x2, 1e-9) << c.name;
        EXPECT_NEAR(x3, c.x3, 1e-9) << c.name;
    }
    EXPECT_DOUBLE_EQ(PowerPos(8, 1.0 / 3.0), 2.0);
}

}  // namespace
