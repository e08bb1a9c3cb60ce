/*
 * Runs the Newton-Raphson solvers for one to four unknowns and the secant, Wegstein and Brent
 * iterations against functions whose roots, or lack of one, are known. The start value goes in
 * through X and the result comes back in the same variable; Newton, secant and Wegstein report
 * failure as false, whereas Brent raises exceptions. Callbacks that record their arguments pin
 * where a residual is evaluated, and a small MaxIter stops a solve after a chosen step. Secant and
 * Brent share one table of functions. The message test changes the decimal separator and has to
 * reset it before it ends.
 */
#include "Zav.Solver.NewtonRaphson.h"

#include "Zav.Base.LocaleFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(NewtonRaphsonBounds, KeepInsideAndLimitStep)
{
    struct Case {
        double x, lo, hi, expected;
    };
    // The expected values follow from a margin of 1 % of the absolute width. For 0..10 the margin
    // is 0.1, so -3 goes to 0.1 and 12 to 9.9, and a start exactly on a limit is moved as well.
    // With crossing limits 10 and 0 the width still counts as 10, which gives 10 + 0.1 = 10.1.
    const Case keep[] = {
        {5, 0, 10, 5},         {-3, 0, 10, 0.1}, {12, 0, 10, 9.9},
        {0, 0, 10, 0.1},       {10, 0, 10, 9.9}, {5, 10, 0, 10.1},  // crossing limits: the lower one wins
        {-50, -10, -20, -9.9},
    };
    for (const Case& c : keep)
        EXPECT_DOUBLE_EQ(KeepInsideBounds(c.x, c.lo, c.hi), c.expected)
            << c.x << " in " << c.lo << ".." << c.hi;

    struct StepCase {
        double x, step, lo, hi, relax, expected;
    };
    // A step may use up at most 90 % of the distance to the limit ahead, and the relaxation factor
    // is applied after that cut. From 5 a step of 100 is cut to 0.9 * (10 - 5) = 4.5 and ends at
    // 9.5; with relaxation 0.5 it becomes 2.25 and ends at 7.25. Relaxing first would leave 50,
    // still be cut to 4.5 and give 9.5, so that case fixes the order.
    const StepCase steps[] = {
        {5, 1, 0, 10, 1, 6},      {5, 100, 0, 10, 1, 9.5},
        {5, -100, 0, 10, 1, 0.5}, {5, 100, 0, 10, 0.5, 7.25},
        {9.9, 1, 0, 10, 1, 9.99}, {5, 3, 10, 0, 1, 9.5},  // crossing: 0.9 (Lo - X) wins over 0.9 (Hi - X)
    };
    for (const StepCase& c : steps)
        EXPECT_DOUBLE_EQ(LimitStep(c.x, c.step, c.lo, c.hi, c.relax), c.expected) << c.x << " + " << c.step;
}

TEST(NewtonRaphson, StartOutsideTheBoxMovesInsideBeforeTheFirstEvaluation)
{
    // The recorded arguments show where the first evaluation happens. A residual may be undefined
    // outside its box, so the start has to be moved before the callback sees it: 50 in 0..2
    // becomes 2 - 0.02 = 1.98.
    std::vector<double> seen;
    double X = 50;
    NewtonRaphson1(
        X, 1e-9, 1.0, 25,
        [&](double x) {
            seen.push_back(x);
            return x - 1.0;
        },
        0.0, 2.0, 1.0, true);
    ASSERT_FALSE(seen.empty());
    EXPECT_DOUBLE_EQ(seen.front(), 1.98);

    std::vector<TNRVector2> seen2;
    TNRVector2 X2{-7, 3};
    NewtonRaphson2(
        X2, {0, 0}, {10, 1}, 1e-9, 0.5, 50,
        [&](TNRVector2& F, const TNRVector2& x) {
            seen2.push_back(x);
            F = {x[0] - 2, x[1] - 0.5};
        },
        1.0, true);
    ASSERT_FALSE(seen2.empty());
    EXPECT_DOUBLE_EQ(seen2.front()[0], 0.1);
    EXPECT_DOUBLE_EQ(seen2.front()[1], 0.99);
    // The tolerance of the two-variable form is held against the sum of squares, so 1e-9 leaves
    // residuals of up to about 3.2e-5. That is why the root is compared to 1e-4 and not to 1e-9.
    EXPECT_NEAR(X2[0], 2, 1e-4);
    EXPECT_NEAR(X2[1], 0.5, 1e-4);
}

TEST(NewtonRaphson, IteratesStayInsideTheBoxWhenTheRootLiesOutside)
{
    // Root at (5, -3), box [0, 2] x [0, 1]: every iterate stays inside.
    auto res = [](TNRVector2& F, const TNRVector2& x) {
        F = {x[0] - 5 + 0.1 * x[1], x[1] + 3 + 0.1 * x[0] * x[0]};
    };
    // X holds the last iterate when a solve gives up, so raising MaxIter one by one samples the
    // path step by step without a hook in the solver.
    for (int maxIter = 0; maxIter <= 30; ++maxIter) {
        TNRVector2 X{1, 0.5};
        const bool ok = NewtonRaphson2(X, {0, 0}, {2, 1}, 1e-8, 1.0, maxIter, res, 1.0, true);
        EXPECT_FALSE(ok);
        // The comparisons are strict because a step covers at most 90 % of the remaining distance:
        // an iterate may creep towards a limit but must not land on it.
        EXPECT_GT(X[0], 0);
        EXPECT_LT(X[0], 2);
        EXPECT_GT(X[1], 0);
        EXPECT_LT(X[1], 1);
    }
    // Unbounded, the same start and system find the root.
    TNRVector2 X{1, 0.5};
    // The limits are still passed, but the last argument false switches them off. This shows that
    // the box, and not the system, made the runs above fail.
    EXPECT_TRUE(NewtonRaphson2(X, {0, 0}, {2, 1}, 1e-12, 1.0, 50, res, 1.0, false));
    TNRVector2 F;
    res(F, X);
    EXPECT_LE(F[0] * F[0] + F[1] * F[1], 1e-12);
}

// Pins the relaxation schedule by comparing the solver's X with a product computed here from the
// same schedule.
TEST(NewtonRaphson, RelaxationMovesToTheFinalValue)
{
    // A linear residual makes the Newton step exact, so the iterate after n
    // steps is 10 * (1 - prod(1 - Relax_k)): Relax stays 0.5 for seven steps,
    // then halves its distance to FinalRelax, and is FinalRelax from the
    // thirteenth step on.
    std::vector<double> relax;
    double r = 0.5;
    for (int k = 0; k <= 20; ++k) {
        // The factor is stored before it is updated, so the change made at k = 6 first acts at k =
        // 7. The list reads 0.5 for k = 0 to 6, then 0.75, 0.875, 0.9375, 0.96875, 0.984375, and 1
        // from k = 12.
        relax.push_back(r);
        if (k > 5)
            r = (r + 1.0) / 2;
        if (k > 10)
            r = 1.0;
    }
    for (int maxIter = 0; maxIter <= 12; ++maxIter) {
        double X = 0;
        // A tolerance of zero keeps the solve from ending early, so MaxIter alone decides the
        // number of steps, which is MaxIter + 1.
        NewtonRaphson1(
            X, 0.0, 0.5, maxIter, [](double x) { return x - 10; }, 0, 0, 1.0, false);
        // Start 0 is 10 away from the root, and a step with factor r leaves 1 - r of that
        // distance. After one step 5 remains; after eight steps 10 * 0.5^7 * 0.25 = 0.0195
        // remains.
        double remaining = 10;
        for (int k = 0; k <= maxIter; ++k)
            remaining *= 1 - relax[static_cast<size_t>(k)];
        EXPECT_NEAR(X, 10 - remaining, 1e-9) << "after " << maxIter + 1 << " steps";
    }
    double X = 0;
    // The thirteenth step lands on the root, but the residual there is first checked in the next
    // pass. MaxIter 13 grants that pass, so the result is true.
    EXPECT_TRUE(NewtonRaphson1(
        X, 1e-9, 0.5, 13, [](double x) { return x - 10; }, 0, 0, 1.0, false));
    EXPECT_NEAR(X, 10, 1e-9);
}

// Residual with a flat piece around the start: the numerical Jacobian there
// is exactly zero.
double Flat(double x)
{
    return x < 1 ? -1.0 : x - 2;
}

// A zero Jacobian cannot be divided by or inverted, so the solvers move by a fixed 1e-4 times the
// relaxation factor instead. The tests pin that for the four sizes, because callers rely on a
// start on a plateau still moving.
TEST(NewtonRaphson, SingularJacobianTakesTheSmallStep)
{
    // One step (MaxIter 0) from zero, relaxation 0.5.
    double X1 = 0;
    EXPECT_FALSE(NewtonRaphson1(X1, 1e-6, 0.5, 0, Flat, -1, 10, 1.0, false));
    EXPECT_DOUBLE_EQ(X1, 0.5e-4);
    X1 = 0;
    EXPECT_FALSE(NewtonRaphson1(X1, 1e-6, 0.5, 0, Flat, -1, 10, 1.0, true));
    // 0 lies well within -1..10, whose margin is 0.11, so KeepInsideBounds returns it unchanged
    // and the expected value equals the one without bounds.
    EXPECT_DOUBLE_EQ(X1, KeepInsideBounds(0, -1, 10) + 0.5e-4);

    TNRVector2 X2{0, 0};
    NewtonRaphson2(
        X2, {-1, -1}, {10, 10}, 1e-6, 0.5, 0,
        [](TNRVector2& F, const TNRVector2& x) {
            F = {Flat(x[0]), Flat(x[1])};
        },
        1.0, false);
    EXPECT_DOUBLE_EQ(X2[0], 0.5e-4);
    EXPECT_DOUBLE_EQ(X2[1], 0.5e-4);

    TNRVector3 X3{0, 0, 0};
    NewtonRaphson3Obj(
        X3, {-1, -1, -1}, {10, 10, 10}, 1e-6, 1.0, 0,
        [](TNRVector3& F, const TNRVector3& x) {
            F = {Flat(x[0]), Flat(x[1]), Flat(x[2])};
        },
        1.0, false);
    for (double x : X3)
        EXPECT_DOUBLE_EQ(x, 1e-4);

    TNRVector4 X4{0, 0, 0, 0};
    NewtonRaphson4Obj(
        X4, {-1, -1, -1, -1}, {10, 10, 10, 10}, 1e-6, 1.0, 0,
        [](TNRVector4& F, const TNRVector4& x) {
            F = {Flat(x[0]), Flat(x[1]), Flat(x[2]), Flat(x[3])};
        },
        1.0, false);
    for (double x : X4)
        EXPECT_DOUBLE_EQ(x, 1e-4);

    // The unbounded two-variable Newton steps by 0.01.
    TNRVector2 U{0, 0};
    NewtonRaphson2Unbounded(U, 1e-6, 1.0, 0, [](TNRVector2& F, const TNRVector2& x) {
        F = {Flat(x[0]), Flat(x[1])};
    });
    EXPECT_DOUBLE_EQ(U[0], 0.01);
    EXPECT_DOUBLE_EQ(U[1], 0.01);
}

TEST(NewtonRaphson, SolvesCoupledSystemsInOneToFourUnknowns)
{
    // x_i^3 + x_i + 0.2 * sum of the others = b_i with the root x_i = i + 1.
    auto rhs = [](size_t n, size_t i) {
        const double r = static_cast<double>(i + 1);
        const double total = static_cast<double>(n * (n + 1)) / 2;
        return r * r * r + r + 0.2 * (total - r);
    };
    // Generic in the vector type, so one residual serves the solvers for two, three and four
    // unknowns; the size is taken from x. The coupling term 0.2 * (sum - x_i) puts entries off the
    // diagonal of the Jacobian, which a solver treating the unknowns one by one would miss.
    auto fill = [&](auto& F, const auto& x) {
        const size_t n = x.size();
        double sum = 0;
        for (double v : x)
            sum += v;
        for (size_t i = 0; i < n; ++i)
            F[i] = x[i] * x[i] * x[i] + x[i] + 0.2 * (sum - x[i]) - rhs(n, i);
    };
    for (bool bounds : {false, true}) {
        double X1 = 3;
        EXPECT_TRUE(NewtonRaphson1Obj(
            X1, 1e-10, 0.5, 50, [&](double x) { return x * x * x + x - 2; }, 0, 5, 1.0, bounds));
        EXPECT_NEAR(X1, 1, 1e-9);

        TNRVector2 X2{3, 3};
        // A limit of 1e-14 on the sum of squares means residuals of about 1e-7, which suits the
        // 1e-6 used for the roots below.
        EXPECT_TRUE(NewtonRaphson2Obj(X2, {0, 0}, {6, 6}, 1e-14, 0.5, 50, fill, 1.0, bounds));
        TNRVector3 X3{3, 3, 3};
        EXPECT_TRUE(NewtonRaphson3Obj(X3, {0, 0, 0}, {6, 6, 6}, 1e-14, 0.5, 50, fill, 1.0, bounds));
        TNRVector4 X4{3, 3, 3, 3};
        EXPECT_TRUE(NewtonRaphson4Obj(X4, {0, 0, 0, 0}, {6, 6, 6, 6}, 1e-14, 0.5, 50, fill, 1.0, bounds));
        for (size_t i = 0; i < 2; ++i)
            EXPECT_NEAR(X2[i], i + 1.0, 1e-6);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(X3[i], i + 1.0, 1e-6);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(X4[i], i + 1.0, 1e-6);
    }
    TNRVector2 U{3, 3};
    // This form takes neither limits nor relaxation factors, so the argument after the tolerance
    // is already MaxIter.
    EXPECT_TRUE(NewtonRaphson2UnboundedObj(U, 1e-14, 200, fill));
    EXPECT_NEAR(U[0], 1, 1e-6);
    EXPECT_NEAR(U[1], 2, 1e-6);
}

TEST(NewtonRaphson, NoRootIsReportedAsFailure)
{
    double X = 3;
    // x^2 + 1 is at least 1, far above the tolerance, so no iterate can meet it. The two-variable
    // systems below use it as their first equation, while the second one, x[1] = 0, is solvable: a
    // partly met system must still count as failed.
    EXPECT_FALSE(NewtonRaphson1(
        X, 1e-6, 1.0, 25, [](double x) { return x * x + 1; }, -5, 5, 1.0, true));
    TNRVector2 X2{1, 1};
    EXPECT_FALSE(NewtonRaphson2(
        X2, {-5, -5}, {5, 5}, 1e-6, 0.5, 50,
        [](TNRVector2& F, const TNRVector2& x) {
            F = {x[0] * x[0] + 1, x[1]};
        },
        1.0, true));
    TNRVector2 U{1, 1};
    EXPECT_FALSE(NewtonRaphson2Unbounded(U, 1e-6, 1.0, 30, [](TNRVector2& F, const TNRVector2& x) {
        F = {x[0] * x[0] + 1, x[1]};
    }));
    // A residual that is not a number never counts as met.
    double N = 1;
    // Comparisons with NaN are false. A test written as "not greater than the tolerance" would
    // therefore accept it, whereas "at most the tolerance" rejects it.
    EXPECT_FALSE(NewtonRaphson1(
        N, 1e-6, 1.0, 5, [](double) { return std::numeric_limits<double>::quiet_NaN(); }, 0, 2, 1.0, true));
}

TEST(NewtonRaphson, UnboundedCountsASuccessInTheExtraStepAsFailure)
{
    // A linear system is solved exactly by the first full step.
    auto lin = [](TNRVector2& F, const TNRVector2& x) { F = {x[0] + x[1] - 3, x[0] - x[1] - 1}; };
    TNRVector2 X{0, 0};
    // MaxIter 1 leaves a second pass that evaluates the residual at (2, 1) and reports success.
    // With MaxIter 0 below, X reaches the same point but the result is false, so a caller must not
    // read false as "X is useless".
    EXPECT_TRUE(NewtonRaphson2Unbounded(X, 1e-12, 1.0, 1, lin));
    X = {0, 0};
    EXPECT_FALSE(NewtonRaphson2Unbounded(X, 1e-12, 1.0, 0, lin));
    EXPECT_NEAR(X[0], 2, 1e-9);
    EXPECT_NEAR(X[1], 1, 1e-9);
}

TEST(NewtonRaphson, CallbackExceptionsPassThrough)
{
    double X = 1;
    EXPECT_THROW(
        NewtonRaphson1(
            X, 1e-6, 1.0, 25, [](double) -> double { throw std::runtime_error("stop"); }, 0, 2, 1.0, true),
        std::runtime_error);
}

// One function with its start value, a bracket lo..hi and the root. f is a plain function pointer,
// so the lambdas in the table must not capture anything.
struct RootCase {
    const char* name;
    double (*f)(double);
    double start, lo, hi, root;
};

// In these entries f changes sign over lo..hi or is zero at one end, as Brent needs, and the start
// lies strictly inside. The temperature root solves exp(-(T - 273.15) / 8) = 0.4, so T is about
// 280.48.
const RootCase kRootCases[] = {
    {"smooth cubic", [](double x) { return x * x * x - 2 * x - 5; }, 1.5, 1, 3, 2.0945514815423265},
    {"steep exponential", [](double x) { return std::exp(10 * x) - 1e5; }, 1.0, 0, 2, std::log(1e5) / 10},
    {"flat near the root", [](double x) { return std::pow(x - 2, 3) * 1e3 + (x - 2); }, 2.6, 1, 3, 2.0},
    {"root at the lower end", [](double x) { return x - 1; }, 2.0, 1, 3, 1.0},
    {"root at the upper end", [](double x) { return 9 - x * x; }, 2.0, 1, 3, 3.0},
    {"temperature balance", [](double T) { return 5000 * (1 - std::exp(-(T - 273.15) / 8)) - 3000; }, 280,
     274, 320, 273.15 - 8 * std::log(0.4)},
};

TEST(Secant, FindsTheRootsOfTheTestFunctions)
{
    for (const RootCase& c : kRootCases) {
        for (bool bracket : {false, true}) {
            double X = c.start;
            // SecantNoLo and SecantNoHi stand for "no limit", so each function runs once free and
            // once held between lo and hi.
            const bool ok =
                Secant1(X, 1e-9, 50, c.f, bracket ? c.lo : SecantNoLo, bracket ? c.hi : SecantNoHi);
            EXPECT_TRUE(ok) << c.name << (bracket ? " (bracketed)" : "");
            EXPECT_NEAR(X, c.root, 1e-6) << c.name << (bracket ? " (bracketed)" : "");
        }
    }
}

TEST(Secant, StartOutsideTheBracketMovesToItsMiddle)
{
    std::vector<double> seen;
    double X = 40;
    EXPECT_TRUE(Secant1Obj(
        X, 1e-9, 50,
        [&](double x) {
            seen.push_back(x);
            return x - 2.5;
        },
        1, 3));
    EXPECT_DOUBLE_EQ(seen.front(), 2.0);
    EXPECT_NEAR(X, 2.5, 1e-9);
}

TEST(Secant, FlatResidualHandsOverToWegstein)
{
    // Zero on a plateau around the start: the eleven probes of the second
    // point see no change, and the Wegstein iteration starts at once at the
    // start value, where it meets the tolerance.
    std::vector<double> seen;
    double X = 1;
    EXPECT_TRUE(Secant1(
        X, 1e-6, 50,
        [&](double x) {
            seen.push_back(x);
            return std::fabs(x - 1) < 3 ? 0.0 : x;
        },
        SecantNoLo, SecantNoHi));
    EXPECT_DOUBLE_EQ(X, 1);
    // Index 0 is the start value, 1 to 11 are the probes for a second point, and 12 and 13 belong
    // to Wegstein. The residual is zero from -2 to 4 (ends excluded), so even the last probe at
    // 1.231 sees no change.
    ASSERT_EQ(seen.size(), 14u);
    EXPECT_DOUBLE_EQ(seen[11], 1.11 + 0.121);
    EXPECT_DOUBLE_EQ(seen[12], 1);
    EXPECT_DOUBLE_EQ(seen[13], 1 + 1e-7);

    // A constant residual has no root: the fall-back must not call it one.
    X = 1;
    EXPECT_FALSE(Secant1(
        X, 1e-6, 50, [](double) { return 5.0; }, SecantNoLo, SecantNoHi));
}

TEST(Secant, NoRootIsReportedAsFailure)
{
    // x^2 + 1 has a minimum of 1 at 0: the secant stalls there.
    double X = 1.7;
    EXPECT_FALSE(Secant1(
        X, 1e-5, 50, [](double x) { return x * x + 1; }, SecantNoLo, SecantNoHi));
    // With a bracket the start value stays.
    X = 1.7;
    EXPECT_FALSE(Secant1(
        X, 1e-5, 50, [](double x) { return x * x + 1; }, -3, 3));
    // A caller that passed a bracket gets its start value back on failure, not the last iterate.
    EXPECT_DOUBLE_EQ(X, 1.7);
}

TEST(Wegstein, FindsAFixedPoint)
{
    double X = 1;
    EXPECT_TRUE(Wegstein1(X, 1e-10, 50, [](double x) { return std::cos(x); }));
    EXPECT_NEAR(X, 0.7390851332151607, 1e-9);
    X = 1;
    // x + 1 lies 1 above x everywhere, so there is no fixed point. Its slope is 1 as well, the
    // value for which the Wegstein formula divides by zero.
    EXPECT_FALSE(Wegstein1(X, 1e-10, 50, [](double x) { return x + 1; }));
}

TEST(Brent, FindsTheRootsOfTheTestFunctions)
{
    for (const RootCase& c : kRootCases) {
        double X = 0;
        // X = 0 is not strictly inside one of the brackets, so this call works from the two ends
        // alone.
        EXPECT_TRUE(Brent1(X, 1e-10, 100, c.f, c.lo, c.hi)) << c.name;
        EXPECT_NEAR(X, c.root, 1e-8) << c.name;
        // The Obj form, with a third guess inside.
        X = c.start;
        EXPECT_TRUE(Brent1Obj(X, 1e-10, 100, c.f, c.lo, c.hi)) << c.name;
        EXPECT_NEAR(X, c.root, 1e-8) << c.name;
    }
}

TEST(Brent, AnEndThatIsARootNeedsNoFurtherEvaluation)
{
    int calls = 0;
    double X = 0;
    // f(A) = 0 exactly; the other end does not bracket.
    EXPECT_TRUE(Brent1(
        X, 1e-6, 50,
        [&](double x) {
            ++calls;
            return (x - 2) * (x - 2);
        },
        2, 5));
    EXPECT_EQ(X, 2);
    // Two calls mean that both ends are evaluated even though the first is already the root. The
    // zero must be accepted before the sign check, because f(5) = 9 offers no sign change.
    EXPECT_EQ(calls, 2);
    calls = 0;
    // X still holds 2 from the call above. That is an end and not a guess between the ends, so the
    // count stays at two.
    EXPECT_TRUE(Brent1(
        X, 1e-6, 50,
        [&](double x) {
            ++calls;
            return x - 5;
        },
        2, 5));
    EXPECT_EQ(X, 5);
    EXPECT_EQ(calls, 2);
}

TEST(Brent, AThirdGuessThatIsARootEndsAtOnce)
{
    int calls = 0;
    double X = 3;
    EXPECT_TRUE(Brent1(
        X, 1e-6, 50,
        [&](double x) {
            ++calls;
            return x - 3;
        },
        1, 10));
    EXPECT_EQ(X, 3);
    // Both ends are evaluated first and then the guess 3, hence three calls. A start value
    // strictly inside the bracket thus costs one evaluation more.
    EXPECT_EQ(calls, 3);
}

// Returns the message of the exception the call raises. An exception that is not an E passes
// through and fails the test, so the template argument checks the type along with the text. The
// fallback text differs from the expected messages, so a call that raises nothing is noticed too.
template <class E>
std::string MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.what();
    }
    return "<nothing raised>";
}

TEST(Brent, RaisesItsMessages)
{
    // The separator stays in force beyond this call, so it is set explicitly to make the expected
    // texts independent of the machine. Keep to EXPECT in this test: a failing ASSERT would return
    // before the reset at the end.
    vbkSetUserDecimalSeparator('.');
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    double X = 0;
    EXPECT_EQ(MessageOf<EArgumentOutOfRangeException>([&] {
                  Brent1(
                      X, 1e-6, 50, [&](double x) { return x < 2 ? nan : x; }, 1.5, 2.25);
              }),
              "Brent method f(a) is NAN for a = 1.5, other input was b = 2.25");
    // An infinite value is reported with the same NAN text as a value that is not a number.
    EXPECT_EQ(MessageOf<EArgumentOutOfRangeException>([&] {
                  Brent1(
                      X, 1e-6, 50, [&](double x) { return x > 2 ? inf : x - 1; }, 0.125, 3e20);
              }),
              "Brent method f(b) is NAN for b = 3E20, other input was a = 0.125");
    // The function values are 1 and 10000. With the same sign and a ratio of 1e4 the ends are
    // rejected.
    EXPECT_EQ(MessageOf<ESolutionNotBracketedException>([&] {
                  Brent1(
                      X, 1e-6, 50, [&](double x) { return x * x * 1e4; }, 0.01, 1);
              }),
              "Inputs in Brent [0.01,1.00] do not bracket the root.  Function values are [1.00,10000.00]");
    // The ends give -0.5 and 0.5, so they do bracket the root; the first trial point 1.5 then
    // falls into the stretch from 1.2 to 1.8 that returns NaN.
    EXPECT_EQ(MessageOf<EArgumentException>([&] {
                  Brent1(
                      X, 1e-6, 50, [&](double x) { return x > 1.2 && x < 1.8 ? nan : x - 1.5; }, 1, 2);
              }),
              "Brent method f(t) is NAN for t = 1.5");
    // Three steps cannot narrow a bracket of width 20 to 1e-14, so the limit on steps is reached.
    EXPECT_EQ(MessageOf<Exception>([&] {
                  Brent1(
                      X, 1e-14, 3, [](double x) { return std::exp(x) - 5; }, -10, 10);
              }),
              "Brent method reached maximum number of steps of 3");

    // The numbers use the user's decimal separator.
    vbkSetUserDecimalSeparator(',');
    EXPECT_EQ(MessageOf<ESolutionNotBracketedException>([&] {
                  Brent1(
                      X, 1e-6, 50, [&](double x) { return x * x * 1e4; }, 0.01, 1.5);
              }),
              "Inputs in Brent [0,01,1,50] do not bracket the root.  Function values are [1,00,22500,00]");
    // Takes the override back, so later tests in this process do not inherit the comma.
    vbkSetUserDecimalSeparator('\0');
}

TEST(Brent, SameSignEndsWithoutARootRaiseNotBracketed)
{
    // Values of one sign within a factor of 1e4: the iteration runs, finds no
    // sign change and must not report an end as the root.
    double X = 0;
    // The ends give 2 and 5, and in the second call 11 and 13. Both ratios are far below 1e4, so
    // the early rejection does not apply and the check after the iteration has to catch them.
    EXPECT_THROW(Brent1(
                     X, 1e-6, 100, [](double x) { return x * x + 1; }, -1, 2),
                 ESolutionNotBracketedException);
    EXPECT_THROW(Brent1(
                     X, 1e-6, 100, [](double x) { return x + 10; }, 1, 3),
                 ESolutionNotBracketedException);
}

}  // namespace
