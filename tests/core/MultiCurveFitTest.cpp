/*
 * Checks CurveFit, an iterative least-squares fit, and SymMatInv, the in-place inversion of a
 * symmetric matrix. The tests make points from a known model, start from other parameters and
 * expect the known ones back. Calls go through Fit, which fills the outputs with marker values
 * beforehand, so that a test can tell what CurveFit wrote and what it left alone. SigmaA works in
 * both directions: a negative entry on input fixes that parameter, and for free parameters it
 * returns the standard error. Refusals and numerical trouble are reported as lines in Log.
 */
#include "Zav.Base.MultiCurveFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Zav.Base.LocaleFormat.h"

namespace {

// The full cubic in (Te, Tc) of the compressor polynomials.
void CubicTerms(const TCurveFitPoint& x, std::span<double> D)
{
    // The order of the terms fixes which coefficient belongs to which term. For te = 2 and tc = 3
    // they are 1, 2, 3, 4, 6, 9, 8, 12, 18, 27. D needs room for ten values.
    const double te = x[0], tc = x[1];
    const double terms[10] = {1,       te,           tc,           te * te,      te * tc,
                              tc * tc, te * te * te, tc * te * te, te * tc * tc, tc * tc * tc};
    for (size_t i = 0; i < 10; ++i)
        D[i] = terms[i];
}

double Cubic(const TCurveFitPoint& x, std::span<const double> A)
{
    std::array<double, 10> D{};
    CubicTerms(x, D);
    double sum = 0;
    for (size_t i = 0; i < 10; ++i)
        sum += A[i] * D[i];
    return sum;
}

// The model is linear in its coefficients, so the derivative by each coefficient is simply its
// term, whatever the current values are.
void CubicDeriv(const TCurveFitPoint& x, std::span<const double>, int, std::span<double> D)
{
    CubicTerms(x, D);
}

// The -1 values cannot come from a successful fit, so finding them afterwards shows that CurveFit
// returned before writing.
struct FitOutputs {
    std::vector<double> W, YFit, SigmaA;
    double ChiSqR = -1;
    int Niter = -1, ExitCode = -1;
    TvbkStringList Log;
};

bool Fit(const std::vector<TCurveFitPoint>& X, const std::vector<double>& Y, std::vector<double>& A,
         FitOutputs& out, const TCurveFitFunc& f, const TCurveFitDeriv& d, bool report = false,
         const TCurveFitAdjustParams& adjust = nullptr, const TCurveFitBeginStep& begin = nullptr)
{
    // resize fills only new elements, so a SigmaA prepared by the test, with -1 for a fixed
    // parameter, survives. The weights start at 7 to show that CurveFit itself sets them to 1.
    out.W.resize(X.size(), 7.0);
    out.YFit.resize(X.size(), -1.0);
    out.SigmaA.resize(A.size(), 0.0);
    return CurveFit(X, Y, out.W, static_cast<int>(X.size()), static_cast<int>(A.size()), A, out.SigmaA,
                    out.ChiSqR, out.YFit, out.Niter, out.ExitCode, 1e-10, 1e-7, report, false, adjust, begin,
                    f, d, out.Log);
}

const std::vector<double> kCubic = {48000, 1650, -420, 22.5, -11.25, 1.75, 0.155, -0.0525, 0.0215, -0.0112};

std::vector<TCurveFitPoint> CubicGrid()
{
    // 20 points of a compressor envelope: Te -35..5 C, Tc 25..55 C.
    std::vector<TCurveFitPoint> X;
    // Tc is shifted by 0.3 times Te, so the points run from (-35, 14.5) to (5, 56.5). The last
    // four coordinates of a point are not used by this model.
    const double te[] = {-35, -25, -15, -5, 5};
    const double tc[] = {25, 35, 45, 55};
    for (double e : te)
        for (double c : tc)
            X.push_back({e, c + 0.3 * e, 0, 0, 0, 0});
    return X;
}

TEST(CurveFit, RecoversTheCubicCoefficientsFromExactPoints)
{
    const std::vector<TCurveFitPoint> X = CubicGrid();
    ASSERT_EQ(X.size(), 20u);
    std::vector<double> Y;
    for (const TCurveFitPoint& p : X)
        Y.push_back(Cubic(p, kCubic));
    std::vector<double> A(10, 0.0);
    FitOutputs out;
    ASSERT_TRUE(Fit(X, Y, A, out, Cubic, CubicDeriv));
    EXPECT_TRUE(out.ExitCode == 0 || out.ExitCode == 1) << out.ExitCode;
    // The tolerance is relative because the coefficients differ so much in size: it allows 4.8e-4
    // for the first, 48000, and 1.12e-10 for the last.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(A[i], kCubic[i], 1e-8 * std::fabs(kCubic[i])) << "c" << i + 1;
    for (double w : out.W)
        EXPECT_EQ(w, 1.0);
    for (size_t i = 0; i < X.size(); ++i)
        EXPECT_NEAR(out.YFit[i], Y[i], 1e-6);
    // Exact points leave almost no residual, so the standard errors have to be close to zero.
    for (double s : out.SigmaA) {
        EXPECT_GE(s, 0);
        EXPECT_LT(s, 1e-6);
    }
    EXPECT_TRUE(out.Log.Empty());
}

TEST(CurveFit, FitsANonLinearModelWithItsStandardErrors)
{
    // y = a exp(b x) with a fixed pattern of deviations.
    std::vector<TCurveFitPoint> X;
    std::vector<double> Y;
    for (int i = 0; i < 12; ++i) {
        const double x = 0.25 * i;
        X.push_back({x, 0, 0, 0, 0, 0});
        // The factor cycles through 0.99, 1 and 1.01, which gives the same small scatter on every
        // run, so the tolerances below can be tight.
        Y.push_back(3.0 * std::exp(-0.7 * x) * (1 + 0.01 * ((i % 3) - 1)));
    }
    auto f = [](const TCurveFitPoint& p, std::span<const double> A) { return A[0] * std::exp(A[1] * p[0]); };
    auto d = [](const TCurveFitPoint& p, std::span<const double> A, int, std::span<double> D) {
        D[0] = std::exp(A[1] * p[0]);
        // The derivative by b brings down a factor x and keeps a, so unlike in the cubic model it
        // depends on the current parameters and has to be evaluated anew in each step.
        D[1] = A[0] * p[0] * std::exp(A[1] * p[0]);
    };
    std::vector<double> A = {1.0, 0.0};
    FitOutputs out;
    int begins = 0;
    ASSERT_TRUE(Fit(X, Y, A, out, f, d, false, nullptr, [&](std::span<const double>, int n) {
        EXPECT_EQ(n, 2);
        ++begins;
    }));
    EXPECT_TRUE(out.ExitCode == 0 || out.ExitCode == 1) << out.ExitCode;
    EXPECT_NEAR(A[0], 3.0, 0.03);
    EXPECT_NEAR(A[1], -0.7, 0.01);
    // The begin hook runs once per step, so its count has to match the reported number of steps.
    EXPECT_EQ(begins, out.Niter);
    EXPECT_GT(out.SigmaA[0], 0);
    EXPECT_GT(out.SigmaA[1], 0);
    EXPECT_LT(out.SigmaA[0], 0.05);
    double chi = 0;
    for (size_t i = 0; i < X.size(); ++i)
        chi += (Y[i] - out.YFit[i]) * (Y[i] - out.YFit[i]);
    // ChiSqR is the sum of squared residuals divided by points minus free parameters, here 12 - 2
    // = 10. This is why a fit needs more points than free parameters.
    EXPECT_NEAR(out.ChiSqR, chi / (12 - 2), 1e-12);
}

// 22 cosine terms on 30 points.
double Cosines(const TCurveFitPoint& p, std::span<const double> A)
{
    double s = 0;
    // The number of terms follows the length of A, so the same model serves the fits with 22, 23
    // and 3 parameters.
    for (size_t j = 0; j < A.size(); ++j)
        s += A[j] * std::cos(static_cast<double>(j) * p[0]);
    return s;
}

void CosineDeriv(const TCurveFitPoint& p, std::span<const double>, int n, std::span<double> D)
{
    for (int j = 0; j < n; ++j)
        D[static_cast<size_t>(j)] = std::cos(j * p[0]);
}

TEST(CurveFit, LimitsOfParametersAndPoints)
{
    std::vector<TCurveFitPoint> X;
    std::vector<double> truth(22), Y;
    for (size_t j = 0; j < 22; ++j)
        truth[j] = 1.0 / (1.0 + static_cast<double>(j));
    // The points lie in the middle of 30 equal parts of 0 to pi. On these the cosine terms are
    // orthogonal to each other, so even 22 parameters stay well determined and can be recovered to
    // 1e-8.
    for (int i = 0; i < 30; ++i)
        X.push_back({(i + 0.5) * 3.14159265358979 / 30, 0, 0, 0, 0, 0});
    for (const TCurveFitPoint& p : X)
        Y.push_back(Cosines(p, truth));

    // Exactly 22 free parameters are accepted.
    std::vector<double> A(22, 0.0);
    FitOutputs out;
    ASSERT_TRUE(Fit(X, Y, A, out, Cosines, CosineDeriv));
    EXPECT_TRUE(out.ExitCode == 0 || out.ExitCode == 1) << out.ExitCode;
    for (size_t j = 0; j < 22; ++j)
        EXPECT_NEAR(A[j], truth[j], 1e-8);

    // 23 free parameters: the message, nothing else written.
    std::vector<double> A23(23, 0.5);
    FitOutputs out23;
    EXPECT_FALSE(Fit(X, Y, A23, out23, Cosines, CosineDeriv));
    // The free parameters are tested first: all 23 are free, and the message speaks of Nvar, not
    // of Nterms.
    ASSERT_EQ(out23.Log.Count(), 1);
    EXPECT_EQ(out23.Log[0], "ERROR: Nvar = 23 > MaxMatSize = 22 in CurveFit");
    EXPECT_EQ(out23.Niter, -1);
    EXPECT_EQ(out23.ExitCode, -1);
    EXPECT_EQ(out23.ChiSqR, -1);
    EXPECT_EQ(out23.YFit[0], -1);
    EXPECT_EQ(A23, std::vector<double>(23, 0.5));

    // 23 parameters with one fixed: still more than the buffers hold.
    FitOutputs out23f;
    out23f.SigmaA.assign(23, 0.0);
    // With one parameter fixed, 22 are free and the first test passes. The second one counts all
    // 23 terms and refuses.
    out23f.SigmaA[5] = -1;
    EXPECT_FALSE(Fit(X, Y, A23, out23f, Cosines, CosineDeriv));
    ASSERT_EQ(out23f.Log.Count(), 1);
    EXPECT_EQ(out23f.Log[0], "ERROR: Nterms = 23 > MaxMatSize = 22 in CurveFit");

    // No more points than free parameters.
    std::vector<TCurveFitPoint> X3(X.begin(), X.begin() + 3);
    std::vector<double> Y3(Y.begin(), Y.begin() + 3);
    std::vector<double> A3(3, 0.0);
    FitOutputs out3;
    EXPECT_FALSE(Fit(X3, Y3, A3, out3, Cosines, CosineDeriv));
    ASSERT_EQ(out3.Log.Count(), 1);
    // Three points for three free parameters would make the divisor of ChiSqR zero.
    EXPECT_EQ(out3.Log[0], "ERROR: Nvar = 3 >= Npts = 3 in CurveFit");
    EXPECT_EQ(out3.W, std::vector<double>(3, 1.0));  // only the weights were set
    EXPECT_EQ(out3.Niter, -1);
}

TEST(CurveFit, FixedParameterKeepsItsValueAndIsReportedFixed)
{
    // The report prints numbers with the user's separator, so it is set here to make the expected
    // texts independent of the environment.
    vbkSetUserDecimalSeparator('.');
    const std::vector<TCurveFitPoint> X = CubicGrid();
    std::vector<double> Y;
    for (const TCurveFitPoint& p : X)
        Y.push_back(Cubic(p, kCubic));
    std::vector<double> A(10, 0.0);
    A[2] = kCubic[2];  // c3 held at its true value
    FitOutputs out;
    out.SigmaA.assign(10, 0.0);
    out.SigmaA[2] = -1.0;
    ASSERT_TRUE(Fit(X, Y, A, out, Cubic, CubicDeriv, true));
    EXPECT_EQ(A[2], kCubic[2]);
    // The -1 is still there after the fit, so the same SigmaA can be passed again with the
    // parameter still fixed.
    EXPECT_EQ(out.SigmaA[2], -1.0);
    EXPECT_NEAR(A[0], kCubic[0], 1e-6 * kCubic[0]);

    // One report of 1 + 2 * 10 + 2 lines per step.
    ASSERT_EQ(out.Log.Count(), 23 * out.Niter);
    // Within a step, A(i) stands at index 1 + 2 * (i - 1) and its error on the next line. A(3) is
    // therefore at 5 and 6, the closing blank line at 21 and the summary at 22.
    EXPECT_EQ(out.Log[0], "");
    EXPECT_EQ(out.Log[1].rfind("A(1) = ", 0), 0u);
    EXPECT_EQ(out.Log[1].substr(out.Log[1].size() - 7), "  +/-  ");
    EXPECT_EQ(out.Log[5], "A(3) = -420  +/-  ");
    EXPECT_EQ(out.Log[6], "  fixed");
    EXPECT_EQ(out.Log[21], "");
    EXPECT_EQ(out.Log[22].rfind("Sqrt(ChiSqR) = ", 0), 0u);
    EXPECT_NE(out.Log[22].find("     Flamda = 0.0001     Niter = 1"), std::string::npos) << out.Log[22];
    const std::string last = out.Log[out.Log.Count() - 1];
    EXPECT_NE(last.find("     Niter = " + std::to_string(out.Niter)), std::string::npos) << last;
    vbkSetUserDecimalSeparator('\0');
}

TEST(CurveFit, AdjustParamsCorrectsEveryTrial)
{
    // The fitted slope would be negative; the hook keeps it at zero or above.
    std::vector<TCurveFitPoint> X;
    std::vector<double> Y;
    for (int i = 0; i < 8; ++i) {
        X.push_back({static_cast<double>(i), 0, 0, 0, 0, 0});
        Y.push_back(10 - 0.5 * i);
    }
    auto f = [](const TCurveFitPoint& p, std::span<const double> A) { return A[0] + A[1] * p[0]; };
    auto d = [](const TCurveFitPoint& p, std::span<const double>, int, std::span<double> D) {
        D[0] = 1;
        D[1] = p[0];
    };
    std::vector<double> A = {0, 1};
    FitOutputs out;
    int calls = 0;
    // The hook changes the parameters in place. The data fall by 0.5 per step of x, so without it
    // the slope would become negative.
    ASSERT_TRUE(Fit(X, Y, A, out, f, d, false, [&](std::span<double> P, int n) {
        EXPECT_EQ(n, 2);
        ++calls;
        if (P[1] < 0)
            P[1] = 0;
    }));
    EXPECT_EQ(A[1], 0);
    // Once on the parameters of each step and once on each trial.
    EXPECT_GE(calls, 2 * out.Niter);
    // The model values are those of the corrected vector.
    EXPECT_NEAR(out.YFit[7], A[0], 1e-9);
}

TEST(CurveFit, ParameterWithoutEffectEndsWithTheFlamdaExit)
{
    // The second parameter acts on no point: its diagonal element is zero.
    std::vector<TCurveFitPoint> X;
    std::vector<double> Y;
    for (int i = 0; i < 6; ++i) {
        X.push_back({static_cast<double>(i), 0, 0, 0, 0, 0});
        Y.push_back(2.0 * i);
    }
    auto f = [](const TCurveFitPoint& p, std::span<const double> A) { return A[0] * p[0]; };
    auto d = [](const TCurveFitPoint& p, std::span<const double>, int, std::span<double> D) {
        D[0] = p[0];
        D[1] = 0;
    };
    std::vector<double> A = {1.0, 4.0};
    FitOutputs out;
    // The call returns true although the fit could not proceed, so a caller has to look at
    // ExitCode as well. The parameters keep their starting values.
    ASSERT_TRUE(Fit(X, Y, A, out, f, d));
    EXPECT_EQ(out.ExitCode, 10);
    EXPECT_EQ(out.Niter, 1);
    EXPECT_EQ(A, (std::vector<double>{1.0, 4.0}));
    ASSERT_EQ(out.Log.Count(), 1);
    // The message counts from 1, so A(2) is A[1]. Its derivative is zero at every point, and so is
    // the sum of squares on the diagonal.
    EXPECT_EQ(out.Log[0], "ERROR: alpha(2,2) = 0 for A(2) in CurveFit");
    EXPECT_TRUE(std::isfinite(out.ChiSqR));

    // Fixing that parameter lets the fit go on.
    std::vector<double> B = {1.0, 4.0};
    FitOutputs fixedOut;
    // A fixed parameter takes no part in the matrix, so its zero derivative does no harm and the
    // other one reaches 2.
    fixedOut.SigmaA = {0.0, -1.0};
    ASSERT_TRUE(Fit(X, Y, B, fixedOut, f, d));
    EXPECT_TRUE(fixedOut.ExitCode == 0 || fixedOut.ExitCode == 1);
    EXPECT_NEAR(B[0], 2.0, 1e-9);
    EXPECT_EQ(B[1], 4.0);
}

TEST(SymMatInv, InvertsAndGivesTheDeterminant)
{
    TCurveFitMatrix M{};
    // Maps indices counted from 1 to the flat array. A row is MaxMatSize long whatever N is, so
    // with 22 the element (2,1) is M[22], not M[3].
    auto at = [&](int i, int j) -> double& { return M[static_cast<size_t>((i - 1) * MaxMatSize + (j - 1))]; };
    // A symmetric matrix whose largest element is off the diagonal, so that
    // the pivoting swaps rows and columns.
    const double src[3][3] = {{1, 4, 2}, {4, 2, 3}, {2, 3, 5}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            at(i, j) = src[i - 1][j - 1];
    double Det = 0;
    TvbkStringList Log;
    SymMatInv(M, 3, Det, Log);
    // By the first row: 1 * (10 - 9) - 4 * (20 - 6) + 2 * (12 - 4) = 1 - 56 + 16 = -39.
    EXPECT_NEAR(Det, -39, 1e-12);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            // M has been overwritten by its inverse, so the product with the untouched src has to
            // give the unit matrix.
            double s = 0;
            for (int k = 1; k <= 3; ++k)
                s += src[i - 1][k - 1] * at(k, j);
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-13) << i << "," << j;
        }
    EXPECT_TRUE(Log.Empty());

    TCurveFitMatrix S{};
    S[0] = 1;
    S[1] = 2;
    S[MaxMatSize] = 2;
    S[MaxMatSize + 1] = 4;
    SymMatInv(S, 2, Det, Log);
    // The second row is twice the first, so 1 * 4 - 2 * 2 = 0. A singular matrix is reported
    // through Det and adds no line to Log, which the count of 1 below confirms.
    EXPECT_EQ(Det, 0.0);

    TCurveFitMatrix Big{};
    Big[0] = 3;
    // A marker value: the call with N = 23 has to return before it touches Det or the matrix.
    Det = 7;
    SymMatInv(Big, 23, Det, Log);
    EXPECT_EQ(Det, 7);
    EXPECT_EQ(Big[0], 3);
    ASSERT_EQ(Log.Count(), 1);
    EXPECT_EQ(Log[0], "ERROR: N = 23 > MaxMatSize = 22 in SymMatInv");
}

}  // namespace
