// General equation solvers of the calculation core. Every solver works on a
// residual callback supplied by the caller and changes the caller's
// variables in place:
//
// - damped Newton-Raphson with numerical derivatives for one to four
//   variables, optionally kept inside box bounds;
// - an unbounded damped Newton-Raphson for two variables;
// - a secant iteration for one variable with an optional bracket that it
//   narrows by itself, falling back to a Wegstein iteration;
// - Brent's bracketing root finder for one variable.
//
// The solvers keep no state between calls and use no global data. An
// exception raised by a callback passes through unchanged.
#pragma once

#include <array>
#include <functional>

#include "Zav.Base.PlatformExceptions.h"

using TNRVector2 = std::array<double, 2>;
using TNRVector3 = std::array<double, 3>;
using TNRVector4 = std::array<double, 4>;

// One variable: the residual at X. The "Obj" kinds are the same callables,
// meant for a method bound to its object ([this](double X) { return Res(X); }).
using T1DResEq = std::function<double(double X)>;
using T1DResEqObj = std::function<double(double X)>;

// Vector callbacks fill every residual F for the variables X. X is the
// caller's own array: while the Jacobian is formed the solver changes one
// element of it at a time and puts it back afterwards.
using T2DResEq = std::function<void(TNRVector2& F, const TNRVector2& X)>;
using T2DResEqObj = std::function<void(TNRVector2& F, const TNRVector2& X)>;
using T3DResEqObj = std::function<void(TNRVector3& F, const TNRVector3& X)>;
using T4DResEqObj = std::function<void(TNRVector4& F, const TNRVector4& X)>;

// Raised by Brent1 when the interval does not bracket a root.
class ESolutionNotBracketedException : public EArgumentOutOfRangeException {
public:
    explicit ESolutionNotBracketedException(const std::string& message)
        : EArgumentOutOfRangeException(message)
    {
    }
};

// Damped Newton with forward-difference derivatives. With UseBounds the start
// is first moved 1 % of the range inside [Lo, Hi] and every step covers at
// most 90 % of the distance to the bound it heads for. The relaxation moves
// from Relax to FinalRelax after iteration 5 and is FinalRelax from
// iteration 11 on; at most MaxIter + 1 steps are taken.
// True when the final residual meets Tol: |F| <= Tol for one variable, the
// sum of the squared residuals <= Tol for two to four. X holds the last
// iterate in any case. A zero Jacobian determinant (|det| <= 1e-12, or a
// zero slope for one variable) gives a step of 1e-4 in every variable.
bool NewtonRaphson1(double& X, double Tol, double Relax, int MaxIter, const T1DResEq& ResEq, double Lo,
                    double Hi, double FinalRelax, bool UseBounds);
bool NewtonRaphson1Obj(double& X, double Tol, double Relax, int MaxIter, const T1DResEqObj& ResEq, double Lo,
                       double Hi, double FinalRelax, bool UseBounds);
bool NewtonRaphson2(TNRVector2& X, TNRVector2 Lo, TNRVector2 Hi, double Tol, double Relax, int MaxIter,
                    const T2DResEq& ResEq, double FinalRelax, bool UseBounds);
bool NewtonRaphson2Obj(TNRVector2& X, TNRVector2 Lo, TNRVector2 Hi, double Tol, double Relax, int MaxIter,
                       const T2DResEqObj& ResEq, double FinalRelax, bool UseBounds);
bool NewtonRaphson3Obj(TNRVector3& X, TNRVector3 Lo, TNRVector3 Hi, double Tol, double Relax, int MaxIter,
                       const T3DResEqObj& ResEq, double FinalRelax, bool UseBounds);
bool NewtonRaphson4Obj(TNRVector4& X, TNRVector4 Lo, TNRVector4 Hi, double Tol, double Relax, int MaxIter,
                       const T4DResEqObj& ResEq, double FinalRelax, bool UseBounds);

// Damped Newton for two variables without bounds; FinalRelax is 1.0 (the
// method form also fixes Relax at 0.1). A zero determinant gives a step of
// 0.01 in both variables. True when the sum of the squared residuals fell
// below Tol within the first MaxIter steps.
bool NewtonRaphson2Unbounded(TNRVector2& X, double Tol, double Relax, int MaxIter, const T2DResEq& ResEq);
bool NewtonRaphson2UnboundedObj(TNRVector2& X, double Tol, int MaxIter, const T2DResEqObj& ResEq);

// Marker values of Secant1 for "no lower bound" and "no upper bound".
constexpr double SecantNoLo = -1e20;
constexpr double SecantNoHi = 1e20;

// Secant iteration for ResEq(X) = 0 with an optional bracket [Lo, Hi]
// (SecantNoLo / SecantNoHi for none), which it narrows as it goes. Without
// a bracket a failed or flat secant hands over to the Wegstein iteration of
// the same equation. On success X is the root; with a bracket a failure
// leaves X at the start value (moved to the bracket's middle when it lay
// outside).
bool Secant1(double& X, double Tol, int MaxIter, const T1DResEq& ResEq, double Lo, double Hi);
bool Secant1Obj(double& X, double Tol, int MaxIter, const T1DResEqObj& ResEq, double Lo, double Hi);

// Wegstein iteration for the fixed point X = F(X): true when |F(x) - x| < Tol,
// with X set to the value after the converging iteration (the last iterate
// on failure); at most MaxIter + 1 iterations.
bool Wegstein1(double& X, double Tol, int MaxIter, const T1DResEq& F);

// Brent's root finder on [A, B]; X is a third guess when it lies strictly
// inside. Returns true with X at the root, or raises:
// ESolutionNotBracketedException when the ends do not bracket a root,
// EArgumentOutOfRangeException for a NaN or infinite value at an end,
// EArgumentException for a NaN or infinite value inside, and Exception when
// more than MaxIter steps are needed.
bool Brent1(double& X, double Tol, int MaxIter, const T1DResEq& ResEq, double A, double B);
bool Brent1Obj(double& X, double Tol, int MaxIter, const T1DResEqObj& ResEq, double A, double B);

// The bounded Newton's helpers: X kept 1 % of the range inside [Lo, Hi], and
// X plus the relaxed step cut to 90 % of the distance to the bound it heads
// for. When the limits cross, the lower one wins.
double KeepInsideBounds(double X, double Lo, double Hi);
double LimitStep(double X, double Step, double Lo, double Hi, double Relax);
