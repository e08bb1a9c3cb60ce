// The smoothing of the hourly curves: the transforms against a plain
// discrete Fourier sum, the smoothing width 0 as the identity with gaps
// filled, constants, short and all-gap curves, the work sizes of a year of
// hours, and the damping of a ripple on a slow sine.
#include "UvbkCurveSmoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

TEST(CurveSmoothing, TheTransformsAreDiscreteFourierSums)
{
    // 16 real values: the forward real transform against the sum
    // F_k = sum x_j exp(2 pi i j k / 16), its first two entries F_0 and F_8.
    const int n = 16;
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j)
        x[static_cast<std::size_t>(j)] = std::sin(0.7 * j) + 0.3 * j - (j % 3);
    std::vector<double> data(n + 1, 0.0);
    for (int j = 0; j < n; ++j)
        data[static_cast<std::size_t>(j + 1)] = x[static_cast<std::size_t>(j)];
    RealFFT(data, n / 2, 1);
    for (int k = 0; k <= n / 2; ++k) {
        double re = 0, im = 0;
        for (int j = 0; j < n; ++j) {
            re += x[static_cast<std::size_t>(j)] * std::cos(2 * Pi * j * k / n);
            im += x[static_cast<std::size_t>(j)] * std::sin(2 * Pi * j * k / n);
        }
        SCOPED_TRACE(k);
        if (k == 0) {
            EXPECT_NEAR(data[1], re, 1e-9);
        } else if (k == n / 2) {
            EXPECT_NEAR(data[2], re, 1e-9);
        } else {
            EXPECT_NEAR(data[static_cast<std::size_t>(2 * k + 1)], re, 1e-9);
            EXPECT_NEAR(data[static_cast<std::size_t>(2 * k + 2)], im, 1e-9);
        }
    }
    // Backward gives N/2 x the values.
    RealFFT(data, n / 2, -1);
    for (int j = 0; j < n; ++j)
        EXPECT_NEAR(data[static_cast<std::size_t>(j + 1)] / (n / 2), x[static_cast<std::size_t>(j)], 1e-12);

    // The complex transform forth and back: N x the values.
    std::vector<double> c(2 * 8 + 1, 0.0);
    for (std::size_t i = 1; i < c.size(); ++i)
        c[i] = std::cos(static_cast<double>(i) * 1.3);
    const std::vector<double> before = c;
    ComplexFFT(c, 8, 1);
    ComplexFFT(c, 8, -1);
    for (std::size_t i = 1; i < c.size(); ++i)
        EXPECT_NEAR(c[i] / 8, before[i], 1e-12);
}

struct TSmoothCase {
    const char* Name;
    std::vector<double> Values;
    std::vector<bool> Gaps;
    double Pts;
    std::vector<double> Expected;  // empty: an empty copy
    double Tolerance;
};

TEST(CurveSmoothing, WidthZeroConstantsShortAndGapCurves)
{
    const std::vector<TSmoothCase> cases = {
        {"width 0 gives the source", {1, 4, 2, 8, 5, 7}, {}, 0.0, {1, 4, 2, 8, 5, 7}, 1e-9},
        {"gaps take the last real value, leading gaps the first",
         {9, 9, 3, 9, 6, 9, 9},
         {true, true, false, true, false, true, true},
         0.0,
         {3, 3, 3, 3, 6, 6, 6},
         1e-9},
        {"a constant stays", {2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5}, {}, 3.0,
         {2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5}, 1e-9},
        {"a wide constant stays", std::vector<double>(50, -4.0), {}, 40.0, std::vector<double>(50, -4.0), 1e-9},
        {"all gaps: point 0", {7, 1, 2, 3}, {true, true, true, true}, 2.0, {7, 7, 7, 7}, 1e-9},
        {"one point", {3}, {}, 1.0, {}, 0},
        {"two points", {3, 4}, {}, 0.0, {}, 0},
        {"no points", {}, {}, 1.0, {}, 0},
    };
    for (const TSmoothCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<double> smooth = SmoothValues(c.Values, c.Gaps, c.Pts);
        ASSERT_EQ(smooth.size(), c.Expected.size());
        for (std::size_t i = 0; i < smooth.size(); ++i)
            EXPECT_NEAR(smooth[i], c.Expected[i], c.Tolerance) << i;
    }
}

TEST(CurveSmoothing, ARisingLineBendsOnlyNearItsEnds)
{
    // Reflected about both ends, a line becomes a V there: the smoothed
    // copy bends at the ends and stays on the line in the middle.
    std::vector<double> line(400);
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = 2.0 * static_cast<double>(i);
    const std::vector<double> smooth = SmoothValues(line, {}, 10.0);
    ASSERT_EQ(smooth.size(), line.size());
    EXPECT_GT(smooth.front(), line.front() + 1.0);
    EXPECT_LT(smooth.back(), line.back() - 1.0);
    for (std::size_t i = 150; i < 250; ++i)
        EXPECT_NEAR(smooth[i], line[i], 1e-3) << i;
}

TEST(CurveSmoothing, AYearOfHoursDampsARippleAndKeepsASlowSine)
{
    // The work sizes of 8760 hours at width 24: 3 x 8760 - 2 reflected
    // values in a transform of 32768.
    const int n = 8760;
    std::vector<double> y(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<double> sine(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        sine[static_cast<std::size_t>(i)] = 10.0 * std::sin(2 * Pi * i / 1000.0);
        y[static_cast<std::size_t>(i + 1)] = sine[static_cast<std::size_t>(i)] + ((i % 2) ? 1.0 : -1.0);
    }
    std::vector<double> copy = y;
    EXPECT_EQ(SmoothMirrored(copy, n, 24.0), 26278);
    std::vector<double> work(26278 + 1, 1.0);
    EXPECT_EQ(SmoothFFT(work, 26278, 24.0), 32768);
    // 32768 - 48 values still fit; two more widen the transform.
    std::vector<double> fits(32720 + 1, 1.0);
    EXPECT_EQ(SmoothFFT(fits, 32720, 24.0), 32768);
    std::vector<double> wider(32722 + 1, 1.0);
    EXPECT_EQ(SmoothFFT(wider, 32722, 24.0), 65536);

    std::vector<double> values(y.begin() + 1, y.end());
    const std::vector<double> smooth = SmoothValues(values, {}, 24.0);
    ASSERT_EQ(smooth.size(), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < smooth.size(); ++i)
        EXPECT_NEAR(smooth[i], copy[i + 1], 1e-9) << i;
    double worst = 0.0, top = 0.0;
    for (int i = 100; i < n - 100; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // The ripple (amplitude 1) is what differs between two neighbours
        // beyond the sine's own change.
        worst = std::max(worst, std::abs(smooth[k] - sine[k]));
        top = std::max(top, std::abs(smooth[k]));
    }
    EXPECT_LT(worst, 0.01 * 10.0 + 0.005 * 10.0);
    EXPECT_NEAR(top, 10.0, 0.05);
    // The ripple alone: half the difference of neighbours minus the sine's.
    double ripple = 0.0;
    for (int i = 100; i < n - 101; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        ripple = std::max(ripple, std::abs((smooth[k + 1] - sine[k + 1]) - (smooth[k] - sine[k])) / 2);
    }
    EXPECT_LT(ripple, 0.01);
}

}  // namespace
