/*
 * Fits model parameters to weighted points by repeated damped least-squares steps. CurveFit checks
 * sizes, maps the free parameters to a compact index and calls TCurveFitRun::Step until the
 * parameters or the chi-square settle, a step fails or the step limit is reached. Step builds the
 * curvature matrix and gradient once, then tries parameter vectors, each through a fresh
 * SymMatInv, raising the damping Flamda until the fit is no worse. Flamda carries over between
 * steps within one run.
 */
#include "Zav.Base.MultiCurveFit.h"

#include <cmath>
#include <string>

#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"

namespace {

// Element (i, j) of a matrix, counted from 1.
inline double& At(TCurveFitMatrix& M, int i, int j)
{
    return M[static_cast<size_t>((i - 1) * MaxMatSize + (j - 1))];
}

std::string FitNumber(double v)
{
    return vbkFormatGeneral(v, vbkUserFormatSettings().DecimalSeparator);
}

using TFitVector = std::array<double, MaxMatSize>;

// Everything one CurveFit call works on.
struct TCurveFitRun {
    // The spans and references refer to CurveFit's arguments, so a run must not outlive that call;
    // Step writes its results straight into the caller's arrays.
    std::span<const TCurveFitPoint> X;
    std::span<const double> Y;
    std::span<double> W;
    int Npts;
    int Nterms;
    std::span<double> A;
    std::span<double> SigmaA;
    double& ChiSqR;
    std::span<double> YFit;
    const TCurveFitAdjustParams& AdjustParams;
    const TCurveFitBeginStep& BeginStep;
    const TCurveFitFunc& Func;
    const TCurveFitDeriv& Deriv;
    TvbkStringList& Log;

    int Nvar = 0;
    // With four parameters and the second one fixed, this starts 0, 2, 3 and Nvar is 3.
    std::array<int, MaxMatSize> Free{};  // compact index -> parameter index (from 0)
    double Flamda = 0.001;

    // One Levenberg-Marquardt step; false when Flamda overflowed.
    bool Step();
    void Report(int Niter) const;
};

// Sums the normal equations at the current A, then solves them with growing damping until a
// trial's chi-square does not exceed the starting one. Only then are A and SigmaA updated from the
// trial.
bool TCurveFitRun::Step()
{
    TCurveFitMatrix alpha{};
    TFitVector beta{};
    TFitVector D{};
    TFitVector B{};
    // Declared outside the trial loop because the standard errors need the inverse of the accepted
    // trial.
    TCurveFitMatrix M{};
    const std::span<double> params = A.first(static_cast<size_t>(Nterms));

    // Works on the caller's A itself, so a correction stays even if the step then fails. It must
    // come before the sums, which have to describe the corrected vector.
    if (AdjustParams)
        AdjustParams(params, Nterms);
    if (BeginStep)
        BeginStep(params, Nterms);

    const std::span<double> derivs(D.data(), static_cast<size_t>(Nterms));
    for (int i = 0; i < Npts; ++i) {
        const size_t pi = static_cast<size_t>(i);
        YFit[pi] = Func(X[pi], params);
        // Clears the last point's values, so a derivative that the callback leaves unset counts as
        // zero.
        D.fill(0.0);
        Deriv(X[pi], params, Nterms, derivs);
        const double r = Y[pi] - YFit[pi];
        for (int jj = 1; jj <= Nvar; ++jj) {
            const double Dj = D[static_cast<size_t>(Free[static_cast<size_t>(jj - 1)])];
            beta[static_cast<size_t>(jj - 1)] += W[pi] * r * Dj;
            // Fills the lower triangle only; the loop after the points mirrors it, as the matrix
            // is symmetric.
            for (int kk = 1; kk <= jj; ++kk)
                At(alpha, jj, kk) += W[pi] * Dj * D[static_cast<size_t>(Free[static_cast<size_t>(kk - 1)])];
        }
    }
    for (int jj = 1; jj <= Nvar; ++jj)
        for (int kk = 1; kk < jj; ++kk)
            At(alpha, kk, jj) = At(alpha, jj, kk);

    double SW = 0.0;
    double chisq1 = 0.0;
    for (int i = 0; i < Npts; ++i) {
        const size_t pi = static_cast<size_t>(i);
        SW += W[pi];
        chisq1 += W[pi] * (Y[pi] - YFit[pi]) * (Y[pi] - YFit[pi]);
    }
    const double dof = static_cast<double>(Npts - Nvar);
    // Npts / SW scales the weights to a mean of 1, so their common size cancels. Four points of
    // weight 2 with one free parameter and a sum of 6 give 6 * (4 / 8) / 3 = 1.
    auto reduced = [&](double s) { return s * (Npts / SW) / dof; };
    const double chiStart = reduced(chisq1);

    // A parameter on which no point depends leaves a zero on the diagonal:
    // the matrix cannot be scaled and no trial can be formed.
    bool zeroDiagonal = false;
    for (int jj = 1; jj <= Nvar; ++jj)
        if (At(alpha, jj, jj) == 0.0) {
            zeroDiagonal = true;
            Log.Add("ERROR: alpha(" + std::to_string(jj) + "," + std::to_string(jj) + ") = 0 for A(" +
                    std::to_string(Free[static_cast<size_t>(jj - 1)] + 1) + ") in CurveFit");
        }

    // Gives ChiSqR a value even if no trial can be evaluated.
    ChiSqR = chiStart;
    for (;;) {
        bool singular = zeroDiagonal;
        if (!singular) {
            // Rebuilt for every trial, because SymMatInv overwrites M. Scaling removes the
            // parameters' units: diagonal elements 4 and 9 with 6 between them give 6 / sqrt(36) =
            // 1.
            for (int jj = 1; jj <= Nvar; ++jj)
                for (int kk = 1; kk <= Nvar; ++kk)
                    At(M, jj, kk) = At(alpha, jj, kk) / std::sqrt(At(alpha, jj, jj) * At(alpha, kk, kk));
            // The scaled diagonal would be 1; the added Flamda damps the step, more strongly the
            // larger it is.
            for (int jj = 1; jj <= Nvar; ++jj)
                At(M, jj, jj) = 1.0 + Flamda;
            double Det = 1.0;
            SymMatInv(M, Nvar, Det, Log);
            // A singular trial matrix is a rejected trial.
            singular = Det == 0.0 || !std::isfinite(Det);
        }
        if (!singular) {
            // Starts from all of A, so fixed parameters enter the trial unchanged.
            for (int j = 0; j < Nterms; ++j)
                B[static_cast<size_t>(j)] = A[static_cast<size_t>(j)];
            for (int jj = 1; jj <= Nvar; ++jj) {
                // Dividing by the same square root as above turns the scaled solution back into
                // the parameters' own units.
                double sum = 0.0;
                for (int kk = 1; kk <= Nvar; ++kk)
                    sum += beta[static_cast<size_t>(kk - 1)] * At(M, jj, kk) /
                           std::sqrt(At(alpha, jj, jj) * At(alpha, kk, kk));
                B[static_cast<size_t>(Free[static_cast<size_t>(jj - 1)])] += sum;
            }
            const std::span<double> trial(B.data(), static_cast<size_t>(Nterms));
            if (AdjustParams)
                AdjustParams(trial, Nterms);
            double chisq = 0.0;
            for (int i = 0; i < Npts; ++i) {
                const size_t pi = static_cast<size_t>(i);
                YFit[pi] = Func(X[pi], trial);
                chisq += W[pi] * (Y[pi] - YFit[pi]) * (Y[pi] - YFit[pi]);
            }
            ChiSqR = reduced(chisq);
            // Equality is accepted, so a step that starts at the minimum ends here instead of
            // raising Flamda to its limit. A NaN fails the comparison and counts as a rejection.
            if (ChiSqR <= chiStart)
                break;
        }
        Flamda *= 10;
        // Reached after about forty rejections in a row when starting from 0.001. With a zero on
        // the diagonal every pass is rejected, so the step always ends here.
        if (Flamda > 1e36)
            return false;
    }

    for (int jj = 1; jj <= Nvar; ++jj) {
        const size_t j = static_cast<size_t>(Free[static_cast<size_t>(jj - 1)]);
        A[j] = B[j];
        // SW / Npts takes back the weight scaling inside ChiSqR, and dividing by alpha undoes the
        // scaling of M. The result is not negative, so a free parameter is not mistaken for a
        // fixed one in Report.
        SigmaA[j] = std::sqrt(std::fabs(ChiSqR * (SW / Npts) * At(M, jj, jj) / At(alpha, jj, jj)));
    }
    // Success relaxes the damping, so the next step tries a longer move first; the floor keeps
    // repeated division from reaching zero.
    Flamda /= 10;
    if (Flamda < 1e-34)
        Flamda = 1e-34;
    return true;
}

void TCurveFitRun::Report(int Niter) const
{
    Log.Add("");
    for (int i = 0; i < Nterms; ++i) {
        const size_t pi = static_cast<size_t>(i);
        Log.Add("A(" + std::to_string(i + 1) + ") = " + FitNumber(A[pi]) + "  +/-  ");
        // Fixed parameters keep the negative mark they came in with, which is how they are told
        // apart here.
        Log.Add(SigmaA[pi] >= 0 ? FitNumber(SigmaA[pi]) : std::string("  fixed"));
    }
    Log.Add("");
    Log.Add("Sqrt(ChiSqR) = " + FitNumber(std::sqrt(ChiSqR)) + "     Flamda = " + FitNumber(Flamda) +
            "     Niter = " + std::to_string(Niter));
}

}  // namespace

void SymMatInv(TCurveFitMatrix& M, int N, double& Det, TvbkStringList& Log)
{
    if (N > MaxMatSize) {
        Log.Add("ERROR: N = " + std::to_string(N) + " > MaxMatSize = " + std::to_string(MaxMatSize) +
                " in SymMatInv");
        return;
    }
    // Remember where each pivot came from, counted from 1, so that the exchanges can be undone at
    // the end.
    std::array<int, MaxMatSize + 1> pivotRow{}, pivotCol{};
    Det = 1.0;
    for (int k = 1; k <= N; ++k) {
        double amax = 0.0;
        int ik = k, jk = k;
        // Searches the part not yet reduced, rows and columns alike; of equally large elements the
        // last one wins.
        for (int i = k; i <= N; ++i)
            for (int j = k; j <= N; ++j)
                if (std::fabs(amax) <= std::fabs(At(M, i, j))) {
                    amax = At(M, i, j);
                    ik = i;
                    jk = j;
                }
        if (amax == 0.0) {
            Det = 0.0;
            return;
        }
        pivotRow[static_cast<size_t>(k)] = ik;
        pivotCol[static_cast<size_t>(k)] = jk;
        // One of the two exchanged rows changes sign, which keeps the determinant as it was. Det
        // is therefore the plain product of the pivots; the column exchange below works the same
        // way.
        if (ik > k)
            for (int j = 1; j <= N; ++j) {
                const double t = At(M, k, j);
                At(M, k, j) = At(M, ik, j);
                At(M, ik, j) = -t;
            }
        if (jk > k)
            for (int i = 1; i <= N; ++i) {
                const double t = At(M, i, k);
                At(M, i, k) = At(M, i, jk);
                At(M, i, jk) = -t;
            }
        // The order matters: column k is divided first, the other elements then use it with the
        // still undivided row k, and row k is divided last. For rows (4, 2) and (2, 3) the first
        // pass leaves 3 - 0.5 * 2 = 2 as the next pivot, so Det is 4 * 2 = 8.
        for (int i = 1; i <= N; ++i)
            if (i != k)
                At(M, i, k) = -At(M, i, k) / amax;
        for (int i = 1; i <= N; ++i)
            for (int j = 1; j <= N; ++j)
                if (i != k && j != k)
                    At(M, i, j) += At(M, i, k) * At(M, k, j);
        for (int j = 1; j <= N; ++j)
            if (j != k)
                At(M, k, j) /= amax;
        At(M, k, k) = 1.0 / amax;
        Det *= amax;
    }
    // Undoes the exchanges in reverse order. A row exchange in the matrix is a column exchange in
    // its inverse, so pivotRow moves columns here and pivotCol moves rows.
    for (int k = N; k >= 1; --k) {
        const int j = pivotRow[static_cast<size_t>(k)];
        if (j > k)
            for (int i = 1; i <= N; ++i) {
                const double t = At(M, i, k);
                At(M, i, k) = -At(M, i, j);
                At(M, i, j) = t;
            }
        const int i = pivotCol[static_cast<size_t>(k)];
        if (i > k)
            for (int jj = 1; jj <= N; ++jj) {
                const double t = At(M, k, jj);
                At(M, k, jj) = -At(M, i, jj);
                At(M, i, jj) = t;
            }
    }
}

bool CurveFit(std::span<const TCurveFitPoint> X, std::span<const double> Y, std::span<double> W, int Npts,
              int Nterms, std::span<double> A, std::span<double> SigmaA, double& ChiSqR,
              std::span<double> YFit, int& Niter, int& ExitCode, double TolA, double TolChi, bool Report,
              bool WeightsGiven, const TCurveFitAdjustParams& AdjustParams,
              const TCurveFitBeginStep& BeginStep, const TCurveFitFunc& Func, const TCurveFitDeriv& Deriv,
              TvbkStringList& Log)
{
    // Arrays shorter than their counts would be read or written past their end.
    const auto shorter = [](size_t size, int count) {
        // The count is tested first because a negative one would turn into a huge size_t.
        return count > 0 && size < static_cast<size_t>(count);
    };
    if (shorter(X.size(), Npts) || shorter(Y.size(), Npts) || shorter(W.size(), Npts) ||
        shorter(YFit.size(), Npts)) {
        Log.Add("ERROR: arrays shorter than Npts = " + std::to_string(Npts) + " in CurveFit");
        return false;
    }
    if (shorter(A.size(), std::min(Nterms, MaxMatSize)) ||
        shorter(SigmaA.size(), std::min(Nterms, MaxMatSize))) {
        Log.Add("ERROR: arrays shorter than Nterms = " + std::to_string(Nterms) + " in CurveFit");
        return false;
    }

    if (!WeightsGiven)
        for (int i = 0; i < Npts; ++i)
            W[static_cast<size_t>(i)] = 1.0;

    TCurveFitRun run{X,         Y,    W,     Npts, Nterms, A, SigmaA, ChiSqR, YFit, AdjustParams,
                     BeginStep, Func, Deriv, Log};
    int fixedCount = 0;
    // The size check above asks for at most 22 elements, so with a larger Nterms SigmaA may be
    // shorter than Nterms and must not be read beyond its end.
    const int counted = std::min(Nterms, static_cast<int>(SigmaA.size()));
    for (int j = 0; j < counted; ++j)
        if (SigmaA[static_cast<size_t>(j)] < 0)
            ++fixedCount;
        else if (j - fixedCount < MaxMatSize)
            run.Free[static_cast<size_t>(j - fixedCount)] = j;
    run.Nvar = Nterms - fixedCount;

    if (run.Nvar > MaxMatSize) {
        Log.Add("ERROR: Nvar = " + std::to_string(run.Nvar) +
                " > MaxMatSize = " + std::to_string(MaxMatSize) + " in CurveFit");
        return false;
    }
    // The parameter and derivative buffers hold 22 values, fixed ones included.
    if (Nterms > MaxMatSize) {
        Log.Add("ERROR: Nterms = " + std::to_string(Nterms) +
                " > MaxMatSize = " + std::to_string(MaxMatSize) + " in CurveFit");
        return false;
    }
    // Leaves at least one degree of freedom, by which Step divides the chi-square.
    if (run.Nvar >= Npts) {
        Log.Add("ERROR: Nvar = " + std::to_string(run.Nvar) + " >= Npts = " + std::to_string(Npts) +
                " in CurveFit");
        return false;
    }

    // The first step has nothing to be compared with, so convergence is found after the second
    // step at the earliest.
    bool ok = run.Step();
    Niter = 1;
    if (Report)
        run.Report(Niter);

    TFitVector Aold{};
    for (int j = 0; j < Nterms; ++j)
        Aold[static_cast<size_t>(j)] = A[static_cast<size_t>(j)];
    double Chiold = ChiSqR;
    bool paramsConverged = false;
    bool chiConverged = false;
    while (!paramsConverged && !chiConverged && ok && Niter < 500) {
        ok = run.Step();
        ++Niter;
        if (Report)
            run.Report(Niter);
        if (ok) {
            paramsConverged = true;
            for (int j = 0; j < Nterms; ++j) {
                const size_t pj = static_cast<size_t>(j);
                // Written as a negated comparison so that a NaN counts as not converged. The
                // tolerance is relative, so a parameter at exactly 0 passes only if it was 0
                // before.
                if (!(std::fabs(Aold[pj] - A[pj]) <= TolA * std::fabs(A[pj]))) {
                    paramsConverged = false;
                    break;
                }
            }
            // An unchanged chi-square does not count. With TolChi 1e-7, a fall from 1.00000005 to
            // 1 does, as 5e-8 is within 1e-7.
            chiConverged = ChiSqR < Chiold && Chiold - ChiSqR <= TolChi * ChiSqR;
            for (int j = 0; j < Nterms; ++j)
                Aold[static_cast<size_t>(j)] = A[static_cast<size_t>(j)];
            Chiold = ChiSqR;
        }
    }

    // If both tests pass in the same step, the parameters' code is reported. A failed step leaves
    // both flags false and so falls through to the overflow code.
    if (paramsConverged)
        ExitCode = CurveFitParamsConverged;
    else if (chiConverged)
        ExitCode = CurveFitChiSqConverged;
    else if (!ok)
        ExitCode = CurveFitFlamdaOverflow;
    else
        ExitCode = CurveFitStepLimit;
    return true;
}
