/*
 * Finds roots of residual callbacks by Newton steps for one to four variables, by a secant search
 * backed by Wegstein's iteration, and by Brent's bracketing search. The bounded Newton functions
 * wrap the callback in a closure over the caller's own variables and pass both to one template,
 * which moves those variables in place, so solver and callback work on the same memory.
 * NewtonRaphson2Unbounded runs a simpler loop with the same Jacobian and step helpers. The Newton,
 * secant and Wegstein solvers report failure by returning false, Brent's by raising an exception.
 */
#include "Zav.Solver.NewtonRaphson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"

namespace {

// The limit is absolute, not relative to the matrix entries, so the scaling of the equations
// matters: two equations with derivatives near 1e-7 give a determinant near 1e-14, which counts as
// zero.
constexpr double ZeroDeterminant = 1e-12;

// Sum of squares with compensated (Kahan) summation.
template <size_t N>
double SumSq(const std::array<double, N>& v)
{
    double sum = 0.0;
    double comp = 0.0;
    for (double x : v) {
        const double y = x * x - comp;
        const double t = sum + y;
        // t - sum is what the addition really added; taking y off leaves its rounding error, which
        // the next term then corrects. Simplifying this algebraically would make it zero and lose
        // the compensation.
        comp = (t - sum) - y;
        sum = t;
    }
    return sum;
}

// The measure of a residual or step vector: the absolute value for one
// variable, the sum of squares for more.
template <size_t N>
double Measure(const std::array<double, N>& v)
{
    // Tolerances are compared with this value, so for two or more variables Tol is a squared
    // quantity: residuals of 0.001 and 0.001 measure 2e-6.
    if constexpr (N == 1)
        return std::fabs(v[0]);
    else
        return SumSq(v);
}

// The first index is the equation (residual), the second the variable, as Jacobian fills it and
// NewtonStep reads it.
template <size_t N>
using TNRMatrix = std::array<std::array<double, N>, N>;

double Det(const TNRMatrix<1>& m)
{
    return m[0][0];
}

double Det(const TNRMatrix<2>& m)
{
    return m[0][0] * m[1][1] - m[0][1] * m[1][0];
}

double Det(const TNRMatrix<3>& m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

double Det(const TNRMatrix<4>& m)
{
    // Cofactor expansion along the first row.
    double det = 0.0;
    for (size_t col = 0; col < 4; ++col) {
        TNRMatrix<3> minor{};
        // The minor leaves out row 0 and column col; jj counts only the columns kept. For col = 1
        // the columns 0, 2 and 3 land in 0, 1 and 2.
        for (size_t i = 1; i < 4; ++i) {
            size_t jj = 0;
            for (size_t j = 0; j < 4; ++j)
                if (j != col)
                    minor[i - 1][jj++] = m[i][j];
        }
        const double cof = Det(minor);
        det += (col % 2 == 0 ? 1.0 : -1.0) * m[0][col] * cof;
    }
    return det;
}

// The Newton step dX of J·dX = -F by Cramer's rule; the small fallback step
// in every component when the determinant counts as zero.
template <size_t N>
void NewtonStep(const TNRMatrix<N>& J, double det, const std::array<double, N>& F, std::array<double, N>& dX,
                double fallbackStep)
{
    if constexpr (N == 1) {
        // A zero slope is treated like a zero determinant; so is a slope so
        // small that the quotient is no longer a number.
        const double step = J[0][0] != 0.0 ? -F[0] / J[0][0] : 0.0;
        dX[0] = (J[0][0] == 0.0 || !std::isfinite(step)) ? fallbackStep : step;
        (void)det;
    } else {
        // Without this exit the divisions below would blow up. The fixed nudge moves the variables
        // off the singular point so that the next Jacobian can differ.
        if (std::fabs(det) <= ZeroDeterminant) {
            dX.fill(fallbackStep);
            return;
        }
        for (size_t col = 0; col < N; ++col) {
            // Each component starts from a fresh copy of J, because exactly one column may be
            // replaced by -F at a time.
            TNRMatrix<N> m = J;
            for (size_t row = 0; row < N; ++row)
                m[row][col] = -F[row];
            dX[col] = Det(m) / det;
        }
    }
}

// Forward-difference Jacobian at X (whose residuals are F). Each variable is
// moved by max(1 % of it, 0.01) in the caller's array and put back.
template <size_t N, class Eval>
void Jacobian(double* X, const std::array<double, N>& F, Eval& eval, TNRMatrix<N>& J)
{
    std::array<double, N> G{};
    for (size_t i = 0; i < N; ++i) {
        const double xi = X[i];
        // The floor of 0.01 keeps the quotient defined at zero: a variable at 300 is moved by 3,
        // one at 0.5 by 0.01. The move is upwards, so the callback must cope with values that far
        // above the current point.
        const double h = std::max(0.01 * std::fabs(xi), 0.01);
        X[i] = xi + h;
        eval(G);
        // Restored before the next variable is moved, so that each column holds the effect of one
        // variable alone.
        X[i] = xi;
        for (size_t j = 0; j < N; ++j)
            J[j][i] = (G[j] - F[j]) / h;
    }
}

// Damped Newton with bounds for N = 1..4 variables. X points to the caller's
// variables; eval(F) fills the residuals at their current values.
template <size_t N, class Eval>
bool DoNewtonRaphsonN(double* X, const std::array<double, N>& Lo, const std::array<double, N>& Hi, double Tol,
                      double Relax, int MaxIter, Eval eval, double FinalRelax, bool UseBounds)
{
    if (UseBounds)
        for (size_t i = 0; i < N; ++i)
            X[i] = KeepInsideBounds(X[i], Lo[i], Hi[i]);

    std::array<double, N> F{}, Fold{}, Xold{}, Xnow{}, dX{}, diff{};
    TNRMatrix<N> J{};
    double det = 0.0;
    eval(F);
    double S = Measure(F);
    double Snew = S;
    int k = 0;
    // Forces a Jacobian in the first pass, when there is no earlier residual to judge progress by.
    bool refresh = true;
    for (;;) {
        if (refresh) {
            Jacobian<N>(X, F, eval, J);
            det = Det(J);
        }
        NewtonStep<N>(J, det, F, dX, 1e-4);

        for (size_t i = 0; i < N; ++i)
            Xold[i] = X[i];
        Fold = F;
        // The unrelaxed step is limited first and relaxed afterwards, so a relaxation of at most 1
        // cannot carry a variable onto or over the bound ahead.
        for (size_t i = 0; i < N; ++i)
            X[i] = UseBounds ? LimitStep(X[i], dX[i], Lo[i], Hi[i], Relax) : X[i] + Relax * dX[i];

        eval(F);
        Snew = Measure(F);
        // The Jacobian is kept as long as a step at least halves the measure, which saves N
        // evaluations per pass. With S = 8, a new value of 3 keeps it and 5 has it formed again.
        refresh = Snew > 0.5 * S;

        // This runs after the step was taken, so the first seven steps use the caller's Relax.
        // From 0.1 towards 1.0 the following steps use 0.55, 0.775, 0.8875 and so on.
        if (k > 5)
            Relax = (Relax + FinalRelax) / 2;
        if (k > 10)
            Relax = FinalRelax;

        if constexpr (N >= 2) {
            // The measure more than doubled, so the next step is damped harder. Up to k = 15 the
            // cut lasts one step, because the assignment above restores FinalRelax; after that
            // FinalRelax itself drops, for example from 1.0 to 0.75 and then 0.5.
            if (Snew > 2 * S) {
                if (k > 10)
                    Relax = std::max(Relax - 0.25, 0.5);
                if (k > 15) {
                    FinalRelax = std::max(FinalRelax - 0.25, 0.5);
                    Relax = FinalRelax;
                }
            }
        }

        for (size_t i = 0; i < N; ++i) {
            Xnow[i] = X[i];
            diff[i] = Xold[i] - Xnow[i];
        }
        const double stepMeasure = Measure(diff);
        for (size_t i = 0; i < N; ++i)
            diff[i] = Fold[i] - F[i];
        // A stall: neither the variables nor the residuals move any more. It only ends the loop;
        // the result still depends on the measure at the end, so stalling away from a root returns
        // false.
        if (stepMeasure < Tol / 10 && Measure(diff) < Tol / 10 && 1 < k && k < MaxIter)
            break;

        ++k;
        if (Snew < Tol)
            break;
        if (k > MaxIter)
            break;
        S = Snew;
    }
    // A NaN measure compares false here and so counts as failure.
    return Snew <= Tol;
}

// Wegstein's iteration on the root form of a residual: the fixed point of
// x - F(x) is the root of F, and its convergence test is |F(x)| < Tol.
bool WegsteinOnResidual(double& X, double Tol, int MaxIter, const T1DResEq& F)
{
    // With this substitution the slope Wegstein1 estimates is 1 - F', so its update becomes x - w
    // * F / F', a Newton step damped by w.
    return Wegstein1(X, Tol, MaxIter, [&F](double x) { return x - F(x); });
}

bool DoSecant1(double& X, double Tol, int MaxIter, const T1DResEq& F, double Lo, double Hi)
{
    // Only the exact marker values mean "no bound"; any other number, however large, counts as a
    // real one.
    bool HasLo = Lo != SecantNoLo;
    bool HasHi = Hi != SecantNoHi;
    bool Bracketed = HasLo && HasHi;
    if (Bracketed && (X < Lo || X > Hi))
        X = (Lo + Hi) / 2;

    const double x0 = X;
    const double f0 = F(x0);

    double x1 = x0, f1 = f0;
    bool secondPoint = false;
    for (int t = 0; t <= 10; ++t) {
        // The second point starts close by and moves away while the residual looks flat: 1.01 * x0
        // + 0.001 at first, 1.11 * x0 + 0.121 at the last try. The added term gives a distinct
        // point even when x0 is zero.
        x1 = (1.01 + 0.01 * t) * x0 + 0.001 * (t + 1) * (t + 1);
        f1 = F(x1);
        if (std::fabs(f1 - f0) > 1e-20 * std::fabs(x1 - x0)) {
            secondPoint = true;
            break;
        }
    }
    // A residual flat at all eleven points gives no secant slope, so Wegstein's iteration takes
    // over here even when a bracket was given.
    if (!secondPoint)
        return WegsteinOnResidual(X, Tol, MaxIter, F);

    double sigma = 0.0;
    auto slopeSign = [](double dx, double df) { return dx * df > 0 ? 1.0 : -1.0; };
    auto bracketUpdate = [&](double x, double f) {
        // A positive product means the root lies below x: the residual is rising and positive, or
        // falling and negative. With sigma = 1, x = 3 and f = 2, Hi becomes 3. Bounds are only
        // ever tightened, and finding both this way turns an open search into a bracketed one.
        if (f * sigma > 0) {
            if (x < Hi) {
                Hi = x;
                HasHi = true;
            }
        } else if (x > Lo) {
            Lo = x;
            HasLo = true;
        }
        // The slope sign can change between calls, so two updates may contradict each other;
        // swapping keeps Lo <= Hi for the tests in the loop.
        if (Lo > Hi)
            std::swap(Lo, Hi);
        Bracketed = HasLo && HasHi;
    };

    sigma = slopeSign(x1 - x0, f1 - f0);
    bracketUpdate(x1, f1);

    double dx = x1 - x0;
    double df = f1 - f0;
    // The two points the current dx and df were taken from.
    double fPairFirst = f0;
    double fPairLast = f1;
    double r = x1;
    double fr = f1;
    for (int j = 1;; ++j) {
        // When the two points are too flat to divide by df, a slope of size 1 with the last known
        // sign stands in. Otherwise x1 = 2, f1 = 3, dx = 1 and df = 1.5 give r = 0.
        if (std::fabs(df) > 1e-20 * std::fabs(dx))
            r = x1 - f1 * dx / df;
        else
            r = x1 - f1 * sigma;
        // A secant point outside the bracket is replaced by the middle between the crossed bound
        // and x1, so the search still advances in that direction.
        if (Bracketed) {
            if (r < Lo)
                r = (Lo + x1) / 2;
            else if (r > Hi)
                r = (Hi + x1) / 2;
        }
        fr = F(r);
        // The step made the residual worse, so only a fifth of it is taken, provided that point
        // lies strictly inside the limits. The shorter step is accepted without comparing again.
        if (std::fabs(fr) > std::fabs(f1)) {
            const double w = x1 + 0.2 * (r - x1);
            if (Lo < w && w < Hi) {
                r = w;
                fr = F(w);
            }
        }
        if (std::fabs(fr) < Tol)
            break;
        // Leaves dx, df and the stored pair as the previous round set them; the convergence test
        // below then judges that earlier pair.
        if (j > MaxIter)
            break;

        dx = r - x1;
        df = fr - f1;
        fPairFirst = f1;
        fPairLast = fr;
        sigma = slopeSign(dx, df);
        bracketUpdate(r, fr);
        if (std::fabs(dx) < Tol || std::fabs(df) < Tol)
            break;
        x1 = r;
        f1 = fr;
    }

    // A step below the tolerance means convergence only where a root is
    // there: the last two points enclose a sign change, or the secant
    // correction from them is below the tolerance too. A stall far from any
    // root (a minimum of the residual above zero) is no convergence.
    bool Converged = std::fabs(fr) < Tol;
    if (!Converged && (std::fabs(dx) < Tol || std::fabs(df) < Tol)) {
        const bool signChange = (fPairFirst <= 0 && fPairLast >= 0) || (fPairFirst >= 0 && fPairLast <= 0);
        // This is |f * dx / df| < Tol multiplied out, so that df = 0 needs no division and simply
        // fails the test.
        const bool smallCorrection = std::fabs(fPairLast * dx) < Tol * std::fabs(df);
        Converged = signChange || smallCorrection;
    }
    if (Converged) {
        X = r;
        return true;
    }
    // Wegstein's iteration restarts from the original start, not from where the secant search
    // ended. X has not been changed since x0 was taken from it.
    if (!Bracketed) {
        X = x0;
        return WegsteinOnResidual(X, Tol, MaxIter, F);
    }
    return false;
}

// Signs as -1, 0, +1; comparing them needs no product that could underflow.
int SignOf(double v)
{
    return (v > 0) - (v < 0);
}

bool SameSign(double a, double b)
{
    // Zero and NaN both have sign 0 and never match anything, so an end with a zero residual is
    // not refused as "not bracketing".
    return SignOf(a) != 0 && SignOf(a) == SignOf(b);
}

char MessageDecimalSeparator()
{
    return vbkUserFormatSettings().DecimalSeparator;
}

std::string G(double v)
{
    return vbkFormatGeneral(v, MessageDecimalSeparator());
}

std::string F2(double v)
{
    return vbkFormatFixed(v, 2, MessageDecimalSeparator());
}

[[noreturn]] void RaiseNotBracketed(double A, double B, double fa, double fb)
{
    throw ESolutionNotBracketedException("Inputs in Brent [" + F2(A) + "," + F2(B) +
                                         "] do not bracket the root.  Function values are [" + F2(fa) + "," +
                                         F2(fb) + "]");
}

}  // namespace

double KeepInsideBounds(double X, double Lo, double Hi)
{
    // With Lo = 0 and Hi = 200 the margin is 2, so a start of 250 becomes 198. Starting on a bound
    // would leave LimitStep no distance to move towards it.
    const double margin = std::fabs(Hi - Lo) / 100;
    return std::max(std::min(X, Hi - margin), Lo + margin);
}

double LimitStep(double X, double Step, double Lo, double Hi, double Relax)
{
    // For X = 5 in [0, 10], a step of 20 is cut to 4.5, and Relax = 0.5 then gives 7.25.
    const double s = std::max(std::min(Step, 0.9 * (Hi - X)), 0.9 * (Lo - X));
    return X + Relax * s;
}

bool NewtonRaphson1(double& X, double Tol, double Relax, int MaxIter, const T1DResEq& ResEq, double Lo,
                    double Hi, double FinalRelax, bool UseBounds)
{
    double* x = &X;
    // The closure reads X by reference, the same variable the template changes through x; a copy
    // would make every evaluation see the start value.
    return DoNewtonRaphsonN<1>(
        x, {Lo}, {Hi}, Tol, Relax, MaxIter, [&](std::array<double, 1>& F) { F[0] = ResEq(X); }, FinalRelax,
        UseBounds);
}

bool NewtonRaphson1Obj(double& X, double Tol, double Relax, int MaxIter, const T1DResEqObj& ResEq, double Lo,
                       double Hi, double FinalRelax, bool UseBounds)
{
    return NewtonRaphson1(X, Tol, Relax, MaxIter, ResEq, Lo, Hi, FinalRelax, UseBounds);
}

bool NewtonRaphson2(TNRVector2& X, TNRVector2 Lo, TNRVector2 Hi, double Tol, double Relax, int MaxIter,
                    const T2DResEq& ResEq, double FinalRelax, bool UseBounds)
{
    return DoNewtonRaphsonN<2>(
        X.data(), Lo, Hi, Tol, Relax, MaxIter, [&](TNRVector2& F) { ResEq(F, X); }, FinalRelax, UseBounds);
}

bool NewtonRaphson2Obj(TNRVector2& X, TNRVector2 Lo, TNRVector2 Hi, double Tol, double Relax, int MaxIter,
                       const T2DResEqObj& ResEq, double FinalRelax, bool UseBounds)
{
    return NewtonRaphson2(X, Lo, Hi, Tol, Relax, MaxIter, ResEq, FinalRelax, UseBounds);
}

bool NewtonRaphson3Obj(TNRVector3& X, TNRVector3 Lo, TNRVector3 Hi, double Tol, double Relax, int MaxIter,
                       const T3DResEqObj& ResEq, double FinalRelax, bool UseBounds)
{
    return DoNewtonRaphsonN<3>(
        X.data(), Lo, Hi, Tol, Relax, MaxIter, [&](TNRVector3& F) { ResEq(F, X); }, FinalRelax, UseBounds);
}

bool NewtonRaphson4Obj(TNRVector4& X, TNRVector4 Lo, TNRVector4 Hi, double Tol, double Relax, int MaxIter,
                       const T4DResEqObj& ResEq, double FinalRelax, bool UseBounds)
{
    return DoNewtonRaphsonN<4>(
        X.data(), Lo, Hi, Tol, Relax, MaxIter, [&](TNRVector4& F) { ResEq(F, X); }, FinalRelax, UseBounds);
}

bool NewtonRaphson2Unbounded(TNRVector2& X, double Tol, double Relax, int MaxIter, const T2DResEq& ResEq)
{
    const double FinalRelax = 1.0;
    auto eval = [&](TNRVector2& F) { ResEq(F, X); };
    TNRVector2 F{}, dX{};
    TNRMatrix<2> J{};
    eval(F);
    int k = 0;
    for (;;) {
        // Formed anew in every pass; unlike the bounded solver, this loop does not reuse a
        // Jacobian or stop on a stall.
        Jacobian<2>(X.data(), F, eval, J);
        NewtonStep<2>(J, Det(J), F, dX, 0.01);
        X[0] += Relax * dX[0];
        X[1] += Relax * dX[1];
        if (k > 5)
            Relax = (Relax + FinalRelax) / 2;
        if (k > 10)
            Relax = FinalRelax;
        eval(F);
        const double S = SumSq(F);
        ++k;
        if (S < Tol || k > MaxIter)
            break;
    }
    // Reaching the tolerance only in step MaxIter + 1 still returns false, since k has then passed
    // MaxIter.
    return k <= MaxIter;
}

bool NewtonRaphson2UnboundedObj(TNRVector2& X, double Tol, int MaxIter, const T2DResEqObj& ResEq)
{
    return NewtonRaphson2Unbounded(X, Tol, 0.1, MaxIter, ResEq);
}

bool Wegstein1(double& X, double Tol, int MaxIter, const T1DResEq& F)
{
    // The slope is measured over a tenth of the tolerance, so Tol must be greater than zero or the
    // quotient below divides by zero.
    const double h = 0.1 * Tol;
    double x = X;
    double xnew = x;
    bool Converged = false;
    for (int n = 1;; ++n) {
        const double g = F(x);
        const double s = (F(x + h) - g) / h;
        // A slope of exactly 1 runs parallel to the line y = x and would divide by zero below, so
        // plain substitution is used.
        if (s == 1.0) {
            xnew = g;
        } else {
            // The weight damps the step: with g = 6, x = 4, s = 0.5 and w = 0.5, q is 1 and x
            // becomes 6; full Wegstein weighting would give 8.
            const double w = n <= 2 ? 0.4 : 0.5;
            const double q = w / (1 - s);
            xnew = q * g + (1 - q) * x;
        }
        Converged = std::fabs(g - x) < Tol;
        if (Converged || n > MaxIter)
            break;
        x = xnew;
    }
    X = xnew;
    return Converged;
}

bool Secant1(double& X, double Tol, int MaxIter, const T1DResEq& ResEq, double Lo, double Hi)
{
    return DoSecant1(X, Tol, MaxIter, ResEq, Lo, Hi);
}

bool Secant1Obj(double& X, double Tol, int MaxIter, const T1DResEqObj& ResEq, double Lo, double Hi)
{
    return DoSecant1(X, Tol, MaxIter, ResEq, Lo, Hi);
}

bool Brent1(double& X, double Tol, int MaxIter, const T1DResEq& ResEq, double A, double B)
{
    const double eps = 1e-15;
    double fa = ResEq(A);
    double fb = ResEq(B);

    // The limit scales with |A|, so at A = 0 even an exact zero does not pass; it is then found by
    // the swap before the loop and the fb != 0 test. NaN also fails this comparison and reaches
    // the check below.
    if (std::fabs(fa) < 2 * eps * std::fabs(A)) {
        X = A;
        return true;
    }
    if (!std::isfinite(fa))
        throw EArgumentOutOfRangeException("Brent method f(a) is NAN for a = " + G(A) +
                                           ", other input was b = " + G(B));
    if (std::fabs(fb) < 2 * eps * std::fabs(B)) {
        X = B;
        return true;
    }
    if (!std::isfinite(fb))
        throw EArgumentOutOfRangeException("Brent method f(b) is NAN for b = " + G(B) +
                                           ", other input was a = " + G(A));

    // The caller's X as a third guess strictly inside the interval.
    double fx = std::numeric_limits<double>::quiet_NaN();
    // A guess outside the interval, or one with a non-finite residual, is ignored rather than
    // reported.
    if (A < X && X < B)
        fx = ResEq(X);
    if (std::isfinite(fx)) {
        if (std::fabs(fx) < 2 * eps * std::fabs(X))
            return true;
        // The guess replaces the end whose sign it shares, if its residual is clearly smaller: fa
        // = -4, fb = 9 and fx = -1 move A to X and keep the sign change.
        if (SignOf(fa) == SignOf(fx)) {
            if (std::fabs(fa) - std::fabs(fx) > eps) {
                A = X;
                fa = fx;
            }
        } else if (std::fabs(fb) - std::fabs(fx) > eps) {
            B = X;
            fb = fx;
        }
    }

    // Ends of equal sign are refused at once only when one residual is over 10000 times the other.
    // Otherwise the search goes on and the check after the loop decides.
    if (SameSign(fa, fb) && (std::fabs(fa) < 1e-4 * std::fabs(fb) || std::fabs(fb) < 1e-4 * std::fabs(fa)))
        RaiseNotBracketed(A, B, fa, fb);
    const double endA = A, endB = B, endFa = fa, endFb = fb;

    double a = A, b = B, c = a, fc = fa;
    int count = 1;
    // Makes b the point with the smaller residual. Afterwards a equals c, which selects the
    // two-point formula in the next pass; the order of the assignments matters, as c and fc take
    // the new a and fa.
    auto rotate = [&] {
        a = b;
        b = c;
        c = a;
        fa = fb;
        fb = fc;
        fc = fa;
    };
    if (std::fabs(fb) > std::fabs(fc))
        rotate();
    double d = b - a;
    double e = d;
    double m = (c - b) / 2;
    // Tol is a tolerance on the position of the root, compared with half the distance from b to c,
    // not on the residual.
    double tol1 = 2 * eps * std::fabs(b) + Tol;

    while (std::fabs(m) > tol1 && fb != 0) {
        if (std::fabs(e) >= tol1 && std::fabs(fb) < std::fabs(fa)) {
            const double s = fb / fa;
            double p, q;
            // With two distinct points this is a secant step, with three an inverse quadratic one.
            // For a = c = 0, fa = -3, b = 2 and fb = 1, p is 2/3 and q becomes -4/3 below, so b
            // moves by -0.5 to 1.5.
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                q = fa / fc;
                const double r = fb / fc;
                p = s * (2 * m * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            const double eold = e;
            e = d;
            // The interpolated step must stay within three quarters of the way to c and be shorter
            // than half the step before last; otherwise the interval is halved. This prevents a
            // long series of tiny steps.
            if (2 * p < 3 * m * q - std::fabs(tol1 * q) && p < std::fabs(0.5 * eold * q)) {
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        // Moves by at least tol1, towards c, so that b cannot get stuck just beside the root.
        if (std::fabs(d) > tol1)
            b = b + d;
        else
            b = m > 0 ? b + tol1 : b - tol1;
        fb = ResEq(b);
        if (!std::isfinite(fb))
            throw EArgumentException("Brent method f(t) is NAN for t = " + G(b));
        if (std::fabs(fb) < eps) {
            X = b;
            return true;
        }
        // b and c no longer enclose the root, so the previous b, now in a, becomes the opposite
        // end.
        if (SameSign(fb, fc)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::fabs(fb) > std::fabs(fc))
            rotate();
        m = (c - b) / 2;
        tol1 = 2 * eps * std::fabs(b) + Tol;
        ++count;
        if (!std::isfinite(a))
            throw EArgumentException("Brent method a is NAN");
        if (!std::isfinite(b))
            throw EArgumentException("Brent method b is NAN");
        if (!std::isfinite(c))
            throw EArgumentException("Brent method c is NAN");
        // count starts at 1, so this is raised at the end of pass number MaxIter. X still holds
        // the caller's guess then, as it is written only on success.
        if (count > MaxIter)
            throw Exception("Brent method reached maximum number of steps of " + std::to_string(MaxIter));
        if (std::fabs(fb) < 2 * eps * std::fabs(b)) {
            X = b;
            return true;
        }
    }

    // The interval has shrunk. Without a sign change ever enclosed, b is a
    // root only when its residual is within the tolerance.
    if (SameSign(fb, fc) && std::fabs(fb) > Tol)
        RaiseNotBracketed(endA, endB, endFa, endFb);
    X = b;
    return true;
}

bool Brent1Obj(double& X, double Tol, int MaxIter, const T1DResEqObj& ResEq, double A, double B)
{
    const T1DResEq closure = [&ResEq](double x) { return ResEq(x); };
    return Brent1(X, Tol, MaxIter, closure, A, B);
}
