/*
 * Smooths hourly curves by damping their high frequencies. SmoothValues fills the gaps and shifts
 * the values to index 1, SmoothMirrored extends them at both ends, and SmoothFFT removes the
 * end-to-end line, transforms, damps, transforms back and restores the line. RealFFT does its work
 * through ComplexFFT on half the length. Everything below SmoothValues changes its vector in
 * place.
 */
#include "UvbkCurveSmoothing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

constexpr double TwoPi = 6.28318530717959;

// Nearest integer, halves to the even neighbour.
int NInt(double X)
{
    return static_cast<int>(std::nearbyint(X));
}

// The sine recurrence of a transform pass: the step factors for an angle.
struct TTwiddle {
    double Wpr, Wpi;
    explicit TTwiddle(double Theta)
    {
        // Wpr is cos(Theta) - 1 written as -2 sin²(Theta / 2), which keeps its digits for small
        // angles where the plain difference would lose them.
        const double s = std::sin(0.5 * Theta);
        Wpr = -2.0 * s * s;
        Wpi = std::sin(Theta);
    }
    // Advances (Wr, Wi) by one step of the angle.
    void Step(double& Wr, double& Wi) const
    {
        // The imaginary part needs the real part from before this step.
        const double old = Wr;
        Wr = Wr * Wpr - Wi * Wpi + Wr;
        Wi = Wi * Wpr + old * Wpi + Wi;
    }
};

std::size_t At(int I)
{
    return static_cast<std::size_t>(I);
}

}  // namespace

void ComplexFFT(std::vector<double>& Data, int N, int Direction)
{
    const int n = 2 * N;
    if (static_cast<int>(Data.size()) < n + 1)
        Data.resize(At(n + 1), 0.0);
    // Bit reversal of the complex positions.
    int j = 1;
    // j is the bit-reversed partner of i: for N = 4 it runs 1, 5, 3, 7 while i runs 1, 3, 5, 7.
    // Swapping only when j > i exchanges each pair once, not back again.
    for (int i = 1; i < n; i += 2) {
        if (j > i) {
            std::swap(Data[At(j)], Data[At(i)]);
            std::swap(Data[At(j + 1)], Data[At(i + 1)]);
        }
        int m = N;
        while (m >= 2 && j > m) {
            j -= m;
            m /= 2;
        }
        j += m;
    }
    // Butterflies of growing span (counted in reals).
    for (int span = 2; span < n; span *= 2) {
        const int step = 2 * span;
        const TTwiddle t(TwoPi / (Direction * span));
        double wr = 1.0, wi = 0.0;
        for (int m = 1; m < span; m += 2) {
            for (int i = m; i <= n; i += step) {
                const int k = i + span;
                const double re = wr * Data[At(k)] - wi * Data[At(k + 1)];
                const double im = wr * Data[At(k + 1)] + wi * Data[At(k)];
                Data[At(k)] = Data[At(i)] - re;
                Data[At(k + 1)] = Data[At(i + 1)] - im;
                Data[At(i)] += re;
                Data[At(i + 1)] += im;
            }
            t.Step(wr, wi);
        }
    }
}

void RealFFT(std::vector<double>& Data, int N, int Direction)
{
    double theta = TwoPi / (2.0 * N);
    const double c1 = 0.5;
    double c2;
    if (Direction == 1) {
        c2 = -0.5;
        ComplexFFT(Data, N, 1);
    } else {
        c2 = 0.5;
        theta = -theta;
    }
    const TTwiddle t(theta);
    double wr = 1.0 + t.Wpr;
    double wi = t.Wpi;
    // Works on a component and its mirror image together: with N = 8 and i = 2 these are entries
    // 3, 4 and 15, 16.
    for (int i = 2; i <= N / 2; ++i) {
        const int i1 = 2 * i - 1;
        const int i2 = i1 + 1;
        const int i3 = 2 * N + 3 - i2;
        const int i4 = i3 + 1;
        const double h1r = c1 * (Data[At(i1)] + Data[At(i3)]);
        const double h1i = c1 * (Data[At(i2)] - Data[At(i4)]);
        const double h2r = -c2 * (Data[At(i2)] + Data[At(i4)]);
        const double h2i = c2 * (Data[At(i1)] - Data[At(i3)]);
        Data[At(i1)] = h1r + wr * h2r - wi * h2i;
        Data[At(i2)] = h1i + wr * h2i + wi * h2r;
        Data[At(i3)] = h1r - wr * h2r + wi * h2i;
        Data[At(i4)] = -h1i + wr * h2i + wi * h2r;
        t.Step(wr, wi);
    }
    const double d1 = Data[1];
    const double d2 = Data[2];
    if (Direction == 1) {
        Data[1] = d1 + d2;
        Data[2] = d1 - d2;
    } else {
        Data[1] = c1 * (d1 + d2);
        Data[2] = c1 * (d1 - d2);
        ComplexFFT(Data, N, -1);
    }
}

int SmoothFFT(std::vector<double>& W, int NUsed, double Pts)
{
    int m = 2;
    // The zeros of at least about 2 Pts keep the two ends apart, since the transform treats the
    // values as periodic: 24 values with Pts 3 need 30, so m becomes 32.
    const int least = NUsed + NInt(2.0 * Pts);
    while (m < least)
        m *= 2;
    const double k = (Pts / m) * (Pts / m);
    if (static_cast<int>(W.size()) < m + 1)
        W.resize(At(m + 1), 0.0);

    // The straight line through both ends out.
    const double y1 = W[1];
    const double yn = W[At(NUsed)];
    // NUsed must be at least 2, otherwise this divides by zero.
    const double r = 1.0 / (NUsed - 1);
    // The line equals y1 at j = 1 and yn at j = NUsed, so both ends become 0 and meet the padding
    // without a jump.
    for (int j = 1; j <= NUsed; ++j)
        W[At(j)] -= r * (y1 * (NUsed - j) + yn * (j - 1));
    std::fill(W.begin() + NUsed + 1, W.begin() + m + 1, 0.0);

    const int half = m / 2;
    RealFFT(W, half, 1);
    // Damped and normalised for the backward transform.
    W[1] /= half;
    double f = 1.0;
    for (int j = 1; j < half; ++j) {
        const int i = 2 * j + 1;
        // The factor only falls as j grows, so after the first 0 the rest is cleared.
        if (f != 0.0) {
            f = std::max(0.0, (1.0 - k * j * j) / half);
            W[At(i)] *= f;
            W[At(i + 1)] *= f;
        } else {
            W[At(i)] = 0.0;
            W[At(i + 1)] = 0.0;
        }
    }
    // The highest frequency has j = m / 2, where k j² comes to 0.25 Pts².
    W[2] *= std::max(0.0, (1.0 - 0.25 * Pts * Pts) / half);
    RealFFT(W, half, -1);

    for (int j = 1; j <= NUsed; ++j)
        W[At(j)] += r * (y1 * (NUsed - j) + yn * (j - 1));
    return m;
}

int SmoothMirrored(std::vector<double>& Y, int N, double Pts, int MirrorBase)
{
    const int base = MirrorBase < 0 ? N : MirrorBase;
    // The reflection reads up to Y[k + 1], so k may not pass N - 1.
    const int k = std::min(NInt(Pts * base), N - 1);
    int h = 2;
    while (h <= 2 * k + N + NInt(2.0 * Pts + 0.5))
        h *= 2;
    std::vector<double> w(At(h + 1), 0.0);
    // The end points themselves are not repeated: N = 5 and k = 2 give Y3 Y2, Y1 to Y5, Y4 Y3.
    for (int i = 1; i <= k; ++i)
        w[At(i)] = Y[At(k + 2 - i)];
    for (int i = 1; i <= N; ++i)
        w[At(k + i)] = Y[At(i)];
    for (int i = 1; i <= k; ++i)
        w[At(k + N + i)] = Y[At(N - i)];
    const int used = 2 * k + N;
    SmoothFFT(w, used, Pts);
    for (int i = 1; i <= N; ++i)
        Y[At(i)] = w[At(k + i)];
    return used;
}

std::vector<double> SmoothValues(const std::vector<double>& Values, const std::vector<bool>& Gaps, double Pts)
{
    const int n = static_cast<int>(Values.size());
    if (n <= 2)
        return {};
    const auto gap = [&Gaps](std::size_t I) { return I < Gaps.size() && Gaps[I]; };
    int c = 1;
    while (c <= n + NInt(2.0 * Pts + 0.5))
        c *= 2;
    std::vector<double> y(At(c + 1), 0.0);
    std::size_t first = 0;
    while (first < Values.size() && gap(first))
        ++first;
    double v = Values[first < Values.size() ? first : 0];
    for (std::size_t i = 0; i < Values.size(); ++i) {
        if (!gap(i))
            v = Values[i];
        y[i + 1] = v;
    }
    // With -1 the whole length is the base: 24 values with Pts 3 are reflected by 23 at each end.
    SmoothMirrored(y, n, Pts, -1);
    return {y.begin() + 1, y.begin() + n + 1};
}
