// Non-linear least-squares fit of a model function with up to 22 free
// parameters to scattered data points (Levenberg-Marquardt in the
// gradient-expansion form with a scaled curvature matrix), and the matrix
// inverter it uses. No state survives a call.
//
// Typical use, the ten coefficients of a cubic in two temperatures:
//     std::vector<TCurveFitPoint> X(n);   // X[i][0] = Te, X[i][1] = Tc
//     std::vector<double> Y(n), W(n), YFit(n), A(10, 0.0), SigmaA(10, 0.0);
//     double ChiSqR; int Niter, ExitCode; TvbkStringList Log;
//     bool ok = CurveFit(X, Y, W, n, 10, A, SigmaA, ChiSqR, YFit, Niter, ExitCode, 1e-10, 1e-7,
//                        false, false, nullptr, nullptr, Func, Deriv, Log)
//               && (ExitCode == 0 || ExitCode == 1);
#pragma once

#include <array>
#include <functional>
#include <span>

#include "Zav.Base.StringList.h"

// The largest number of parameters, and the dimension of every matrix.
constexpr int MaxMatSize = 22;

// A 22 x 22 matrix, row-major; element (i, j), counted from 1, lies at
// (i - 1) * 22 + (j - 1). Only the top-left block of the current size is used.
using TCurveFitMatrix = std::array<double, MaxMatSize * MaxMatSize>;

// The independent variables of one data point.
using TCurveFitPoint = std::array<double, 6>;

// The model value at a point for the parameters A (Nterms values).
using TCurveFitFunc = std::function<double(const TCurveFitPoint& X, std::span<const double> A)>;
// The partial derivatives D of the model by every parameter at a point.
using TCurveFitDeriv =
    std::function<void(const TCurveFitPoint& X, std::span<const double> A, int Nterms, std::span<double> D)>;
// May correct a parameter vector: called on the current parameters at the
// start of every step and on every trial vector before it is evaluated.
using TCurveFitAdjustParams = std::function<void(std::span<double> A, int Nterms)>;
// Called once at the start of every step, after AdjustParams.
using TCurveFitBeginStep = std::function<void(std::span<const double> A, int Nterms)>;

// ExitCode values of CurveFit. The caller counts the first two as success.
constexpr int CurveFitParamsConverged = 0;
constexpr int CurveFitChiSqConverged = 1;
constexpr int CurveFitFlamdaOverflow = 10;  // no parameter vector with a lower chi-square found
constexpr int CurveFitStepLimit = 999;      // 500 steps taken

// Inverts the top-left N x N block of M in place (Gauss-Jordan with full
// pivoting) and sets Det to its determinant. A zero pivot sets Det to 0 and
// stops (M is then of no use). N > 22 logs an error and leaves M and Det.
void SymMatInv(TCurveFitMatrix& M, int N, double& Det, TvbkStringList& Log);

// Fits the Nterms parameters A to the Npts points (X, Y) with weights W.
// A negative SigmaA element on entry marks its parameter as fixed; on return
// every free element holds its parameter's standard error. W is set to ones
// unless WeightsGiven. ChiSqR is the reduced weighted chi-square and YFit the
// model values of the last evaluated parameter vector; Niter counts the
// steps. Empty AdjustParams and BeginStep callbacks are skipped. With Report
// the state after every step is appended to Log.
// False, with one error line in Log and the outputs untouched, for more than
// 22 parameters or free parameters, for no more points than free
// parameters and for arrays shorter than the counts; otherwise true with
// ExitCode 0 (parameters converged: every |change| <= TolA * |value|), 1
// (chi-square converged: a decrease of at most TolChi * ChiSqR), 10 or 999.
// A holds the last accepted parameters in any case.
bool CurveFit(std::span<const TCurveFitPoint> X, std::span<const double> Y, std::span<double> W, int Npts,
              int Nterms, std::span<double> A, std::span<double> SigmaA, double& ChiSqR,
              std::span<double> YFit, int& Niter, int& ExitCode, double TolA, double TolChi, bool Report,
              bool WeightsGiven, const TCurveFitAdjustParams& AdjustParams,
              const TCurveFitBeginStep& BeginStep, const TCurveFitFunc& Func, const TCurveFitDeriv& Deriv,
              TvbkStringList& Log);
