// The wrapper's property operations: conversions in and out, the guard, the
// not-defined values, the gas-cooler operations and the unit settings.
#include "CRefrigWrapper.h"
#include "RecordingFluid.h"
#include "TestSupport.h"
#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

using wraptest::TFluidMode;
using wraptest::TRecordingFluid;

// Display units that differ from SI in every quantity.
void SetDisplayUnits(TRefrigerantWrapper& W)
{
    // These are the nine units that SetSIAndRestore reads back. A unit left at SI would convert by
    // identity, and an operation that skipped its conversion would still pass.
    W.SetTemperatureUnit(tuC);
    W.SetPressureUnit(TPressureUnit::puBar);
    W.SetVolumeUnit(vuLKg);
    W.SetEnthalpyUnit(euKJKg);
    W.SetEntropyUnit(euKJKgK);
    // Deliberately not the unit of entropy: both are J/(kg K) in SI, so with equal units an
    // operation that used the entropy conversion for a specific heat would go unnoticed.
    W.SetSpecificHeatUnit(suBtuLbR);
    W.SetViscosityUnit(vuCP);
    W.SetConductivityUnit(cuBtuHrFtR);
    W.SetVelocityUnit(vuFtS);
}

// Inputs in the display units above and the same in SI.
constexpr double T = 10, P = 2, V = 3, H = 4, S = 5, X = 0.25, G1 = 7, G2 = 8;
// The recorded arguments are compared exactly, so these must be the very doubles the conversions
// yield: 10 C is 283.15 K, 2 bar is 2e5 Pa, 3 L/kg is 0.003 m3/kg. X, G1 and G2 have no SI twin
// because they pass through unchanged. The display values all differ, so swapped arguments show
// up.
const double TSI = 10 + 273.15, PSI = 2e5, VSI = 0.003, HSI = 4000, SSI = 5000;

using W_ = TRefrigerantWrapper;

// One row for an operation that returns its result. The same rows serve the tests of good answers,
// failures, an absent fluid and not-defined answers, so a new operation added to the table is
// covered by all four.
struct TOpCase {
    // The name the fluid records, which need not be the wrapper's method: HCK arrives at the fluid
    // as HTV.
    const char* Op;
    // The wrapper is a parameter and nothing is captured, so a row can run against wrappers in
    // different modes and units.
    std::function<double(W_&)> Call;
    std::vector<double> Args;  // as the fluid receives them
    // Applied to the fluid's fixed 1000 to get the expected value; for PDewT that is 1000 Pa, so
    // 0.01 bar.
    TConversionFunc FromSI;    // of the result
};

// Rows follow what the fluid receives. CpDewT, MuDewT, CondDewT, VBubT, MuBubT and CondBubT are
// called with G1, yet only the temperature is expected to arrive. Derivatives convert the
// numerator alone: DHDV turns 1000 into 1 by the enthalpy unit, although volumes are set to L/kg,
// and the volume in the denominator stays in m3/kg.
std::vector<TOpCase> OpCases()
{
    // For results that carry no display unit, such as IsentExpTV and XTP, and for the gas-cooler
    // rows: the wrapper must return the fluid's 1000 as it is.
    const TConversionFunc Id = &ConvIdentity;
    return {
        {"PDewT", [](W_& W) { return W.PDewT(T); }, {TSI}, &ConvPaToBar},
        {"DPDewDT", [](W_& W) { return W.DPDewDT(T); }, {TSI}, &ConvPaToBar},
        {"PBubT", [](W_& W) { return W.PBubT(T); }, {TSI}, &ConvPaToBar},
        {"TDewP", [](W_& W) { return W.TDewP(P, G1); }, {PSI, G1}, &ConvKToC},
        {"TBubP", [](W_& W) { return W.TBubP(P, G1); }, {PSI, G1}, &ConvKToC},
        {"RT", [](W_& W) { return W.RT(T); }, {TSI}, &ConvJKgToKJKg},
        {"VDewT", [](W_& W) { return W.VDewT(T, G1); }, {TSI, G1}, &ConvM3KgToLKg},
        {"VDewP", [](W_& W) { return W.VDewP(P, G1, G2); }, {PSI, G1, G2}, &ConvM3KgToLKg},
        {"HDewT", [](W_& W) { return W.HDewT(T, G1); }, {TSI, G1}, &ConvJKgToKJKg},
        {"HDewP", [](W_& W) { return W.HDewP(P, G1, G2); }, {PSI, G1, G2}, &ConvJKgToKJKg},
        {"SDewT", [](W_& W) { return W.SDewT(T, G1); }, {TSI, G1}, &ConvJKgKToKJKgK},
        {"SDewP", [](W_& W) { return W.SDewP(P, G1, G2); }, {PSI, G1, G2}, &ConvJKgKToKJKgK},
        {"TDewV", [](W_& W) { return W.TDewV(V, G1); }, {VSI, G1}, &ConvKToC},
        {"CpDewT", [](W_& W) { return W.CpDewT(T, G1); }, {TSI}, &ConvJKgKToBtuLbR},
        {"MuDewT", [](W_& W) { return W.MuDewT(T, G1); }, {TSI}, &ConvPaSToCP},
        {"CondDewT", [](W_& W) { return W.CondDewT(T, G1); }, {TSI}, &ConvWmKToBtuHrFtR},
        {"VBubT", [](W_& W) { return W.VBubT(T, G1); }, {TSI}, &ConvM3KgToLKg},
        {"MuBubT", [](W_& W) { return W.MuBubT(T, G1); }, {TSI}, &ConvPaSToCP},
        {"CondBubT", [](W_& W) { return W.CondBubT(T, G1); }, {TSI}, &ConvWmKToBtuHrFtR},
        {"HBubT", [](W_& W) { return W.HBubT(T, G1); }, {TSI, G1}, &ConvJKgToKJKg},
        {"SBubT", [](W_& W) { return W.SBubT(T, G1); }, {TSI, G1}, &ConvJKgKToKJKgK},
        {"HBubP", [](W_& W) { return W.HBubP(P, G1, G2); }, {PSI, G1, G2}, &ConvJKgToKJKg},
        {"SBubP", [](W_& W) { return W.SBubP(P, G1, G2); }, {PSI, G1, G2}, &ConvJKgKToKJKgK},
        {"VBubP", [](W_& W) { return W.VBubP(P, G1); }, {PSI, G1}, &ConvM3KgToLKg},
        {"TBubV", [](W_& W) { return W.TBubV(V, G1); }, {VSI, G1}, &ConvKToC},
        {"TBubH", [](W_& W) { return W.TBubH(H, G1); }, {HSI, G1}, &ConvKToC},
        {"TBubS", [](W_& W) { return W.TBubS(S, G1); }, {SSI, G1}, &ConvKToC},
        {"CpBubT", [](W_& W) { return W.CpBubT(T, G1); }, {TSI, G1}, &ConvJKgKToBtuLbR},
        {"PTV", [](W_& W) { return W.PTV(T, V, 0); }, {TSI, VSI, 0}, &ConvPaToBar},
        {"HTV", [](W_& W) { return W.HTV(T, V, 1); }, {TSI, VSI, 1}, &ConvJKgToKJKg},
        {"STV", [](W_& W) { return W.STV(T, V, 0); }, {TSI, VSI, 0}, &ConvJKgKToKJKgK},
        {"VTP", [](W_& W) { return W.VTP(T, P, 0, G1); }, {TSI, PSI, 0, G1}, &ConvM3KgToLKg},
        {"HTP", [](W_& W) { return W.HTP(T, P, 1, G1); }, {TSI, PSI, 1, G1}, &ConvJKgToKJKg},
        {"STP", [](W_& W) { return W.STP(T, P, 0, G1); }, {TSI, PSI, 0, G1}, &ConvJKgKToKJKgK},
        {"VTS", [](W_& W) { return W.VTS(T, S, 0, G1); }, {TSI, SSI, 0, G1}, &ConvM3KgToLKg},
        {"TVP", [](W_& W) { return W.TVP(V, P, 0, G1); }, {VSI, PSI, 0, G1}, &ConvKToC},
        {"TSV", [](W_& W) { return W.TSV(S, V, 0, G1); }, {SSI, VSI, 0, G1}, &ConvKToC},
        {"THV", [](W_& W) { return W.THV(H, V, 0, G1); }, {HSI, VSI, 0, G1}, &ConvKToC},
        {"PHT", [](W_& W) { return W.PHT(H, T, 0, G1); }, {HSI, TSI, 0, G1}, &ConvPaToBar},
        {"VLiqTP", [](W_& W) { return W.VLiqTP(T, P, G1); }, {TSI, PSI, G1}, &ConvM3KgToLKg},
        {"CpGasTP", [](W_& W) { return W.CpGasTP(T, P, G1); }, {TSI, PSI, G1}, &ConvJKgKToBtuLbR},
        {"CvGasTV", [](W_& W) { return W.CvGasTV(T, V); }, {TSI, VSI}, &ConvJKgKToBtuLbR},
        {"SoundVelocityTVP",
         [](W_& W) { return W.SoundVelocityTVP(T, V, P); },
         {TSI, VSI, PSI},
         &ConvMSToFtS},
        {"IsentExpTV", [](W_& W) { return W.IsentExpTV(T, V); }, {TSI, VSI}, Id},
        {"DPDT", [](W_& W) { return W.DPDT(T, V); }, {TSI, VSI}, &ConvPaToBar},
        {"DPDV", [](W_& W) { return W.DPDV(T, V); }, {TSI, VSI}, &ConvPaToBar},
        {"DHDT", [](W_& W) { return W.DHDT(T, V); }, {TSI, VSI}, &ConvJKgToKJKg},
        {"DHDV", [](W_& W) { return W.DHDV(T, V); }, {TSI, VSI}, &ConvJKgToKJKg},
        {"DSDT", [](W_& W) { return W.DSDT(T, V); }, {TSI, VSI}, &ConvJKgKToKJKgK},
        {"DSDV", [](W_& W) { return W.DSDV(T, V); }, {TSI, VSI}, &ConvJKgKToKJKgK},
        {"MuGasT", [](W_& W) { return W.MuGasT(T); }, {TSI}, &ConvPaSToCP},
        {"MuGasTP", [](W_& W) { return W.MuGasTP(T, P); }, {TSI, PSI}, &ConvPaSToCP},
        {"CondGasT", [](W_& W) { return W.CondGasT(T); }, {TSI}, &ConvWmKToBtuHrFtR},
        {"CondGasTP", [](W_& W) { return W.CondGasTP(T, P); }, {TSI, PSI}, &ConvWmKToBtuHrFtR},
        {"c0IntT_T", [](W_& W) { return W.c0IntT_T(T, 1); }, {TSI, 1}, &ConvJKgToKJKg},
        {"c0IntDivT_T", [](W_& W) { return W.c0IntDivT_T(T, 0); }, {TSI, 0}, &ConvJKgKToKJKgK},
        {"Energy_Antiderivative",
         [](W_& W) { return W.Energy_Antiderivative(T, V, 1); },
         {TSI, VSI, 1},
         &ConvJKgToKJKg},
        {"Entropy_Antiderivative",
         [](W_& W) { return W.Entropy_Antiderivative(T, V, 1); },
         {TSI, VSI, 1},
         &ConvJKgKToKJKgK},
        {"XTP", [](W_& W) { return W.XTP(T, P); }, {TSI, PSI}, Id},
        {"HPX", [](W_& W) { return W.HPX(P, X, G1); }, {PSI, X, G1}, &ConvJKgToKJKg},
        {"SPX", [](W_& W) { return W.SPX(P, X, G1); }, {PSI, X, G1}, &ConvJKgKToKJKgK},
        {"VPX", [](W_& W) { return W.VPX(P, X, G1); }, {PSI, X, G1}, &ConvM3KgToLKg},
        // HCK and SCK evaluate the equation at the critical point (0, 0 here).
        {"HTV", [](W_& W) { return W.HCK(); }, {0, 0, 1}, &ConvJKgToKJKg},
        {"STV", [](W_& W) { return W.SCK(); }, {0, 0, 1}, &ConvJKgKToKJKgK},
        // The gas-cooler operations are SI in and out whatever the units.
        {"GetGasCoolerPinch_DTDH_P",
         [](W_& W) { return W.GetGasCoolerPinch_DTDH_P(0.01, 9e6); },
         {0.01, 9e6},
         Id},
        {"GetGasCoolerPseudoTc", [](W_& W) { return W.GetGasCoolerPseudoTc(9e6); }, {9e6}, Id},
        {"GetGasCoolerPseudoPc", [](W_& W) { return W.GetGasCoolerPseudoPc(310.0); }, {310.0}, Id},
    };
}

// One row for an operation with two outputs. Args lists the inputs only, in the order the fluid
// records them.
struct TOutCase {
    const char* Op;
    std::function<void(W_&, double&, double&)> Call;
    std::vector<double> Args;
    // FromA belongs to the first output and FromB to the second, so outputs written in the wrong
    // order fail: 1000 gives 726.85 as a temperature in C but 1000000 as a volume in L/kg.
    TConversionFunc FromA, FromB;
};

// The wrapper takes the outputs in the middle of its parameters, so TVSP(S, P, A, B, 0, G1, G2) is
// expected at the fluid as SSI, PSI, 0, G1, G2. The second output of TXPH, TXPS and PXTH has no
// unit and uses the identity.
std::vector<TOutCase> OutCases()
{
    const TConversionFunc Id = &ConvIdentity;
    return {
        {"TVSP",
         [](W_& W, double& A, double& B) { W.TVSP(S, P, A, B, 0, G1, G2); },
         {SSI, PSI, 0, G1, G2},
         &ConvKToC,
         &ConvM3KgToLKg},
        {"TVHP",
         [](W_& W, double& A, double& B) { W.TVHP(H, P, A, B, 1, G1, G2); },
         {HSI, PSI, 1, G1, G2},
         &ConvKToC,
         &ConvM3KgToLKg},
        {"TVHS",
         [](W_& W, double& A, double& B) { W.TVHS(H, S, A, B, 0, G1, G2); },
         {HSI, SSI, 0, G1, G2},
         &ConvKToC,
         &ConvM3KgToLKg},
        {"TVLiqSP",
         [](W_& W, double& A, double& B) { W.TVLiqSP(S, P, A, B, G1, G2); },
         {SSI, PSI, G1, G2},
         &ConvKToC,
         &ConvM3KgToLKg},
        {"TXPH", [](W_& W, double& A, double& B) { W.TXPH(P, H, A, B, G1); }, {PSI, HSI, G1}, &ConvKToC, Id},
        {"TXPS", [](W_& W, double& A, double& B) { W.TXPS(P, S, A, B, G1); }, {PSI, SSI, G1}, &ConvKToC, Id},
        {"PXTH", [](W_& W, double& A, double& B) { W.PXTH(T, H, A, B); }, {TSI, HSI}, &ConvPaToBar, Id},
    };
}

// Hands the fluid to the wrapper and returns a non-owning pointer to it, for setting Mode and
// reading the record. The pointer is valid only while the wrapper keeps this fluid; replacing
// Refrigerant or destroying the wrapper ends its use.
TRecordingFluid* InstallRecordingFluid(TRefrigerantWrapper& W)
{
    auto Fluid = std::make_unique<TRecordingFluid>();
    // Taken before the move, after which Fluid is null.
    TRecordingFluid* Raw = Fluid.get();
    W.Refrigerant = std::move(Fluid);
    return Raw;
}

// Runs each row on a fluid that answers 1000 and checks both directions: the arguments that
// reached the fluid, and the result that came back.
TEST(RefrigWrapperOperations, EveryOperationConvertsItsArgumentsAndResult)
{
    TRefrigerantWrapper W;
    SetDisplayUnits(W);
    TRecordingFluid* F = InstallRecordingFluid(W);
    const double R = TRecordingFluid::Result;
    for (const TOpCase& C : OpCases()) {
        // Names the row in a failure message. The checks in the loop are EXPECT, so one bad row
        // does not hide the others.
        SCOPED_TRACE(C.Op);
        // Without this, a call that never reached the fluid would leave the name of an earlier row
        // behind; now it leaves an empty string.
        F->LastOp.clear();
        const double Got = C.Call(W);
        EXPECT_EQ(F->LastOp, C.Op);
        // Compares length, order and exact values, so an extra argument or a swapped pair fails as
        // surely as a wrong conversion.
        EXPECT_EQ(F->LastArgs, C.Args);
        // Exact equality is possible because the expected value comes from the conversion function
        // itself, applied to the same 1000, and so rounds alike.
        EXPECT_EQ(Got, C.FromSI(R));
    }
    for (const TOutCase& C : OutCases()) {
        SCOPED_TRACE(C.Op);
        double A = 0, B = 0;
        C.Call(W, A, B);
        EXPECT_EQ(F->LastOp, C.Op);
        EXPECT_EQ(F->LastArgs, C.Args);
        EXPECT_EQ(A, C.FromA(R));
        EXPECT_EQ(B, C.FromB(R));
    }
    // TPVDewS has three outputs and fits neither table, so it is checked by hand here and in the
    // failure test.
    double Ts = 0, Ps = 0, Vs = 0;
    W.TPVDewS(S, Ts, Ps, Vs, G1);
    EXPECT_EQ(F->LastArgs, (std::vector<double>{SSI, G1}));
    EXPECT_EQ(Ts, ConvKToC(R));
    EXPECT_EQ(Ps, ConvPaToBar(R));
    EXPECT_EQ(Vs, ConvM3KgToLKg(R));
}

// An exception and a silent floating-point fault must look the same to the caller: NotDefValue in
// the result and in each output, whatever the units.
TEST(RefrigWrapperOperations, FailuresGiveNotDefValueInEveryOutput)
{
    for (TFluidMode Mode : {TFluidMode::Raise, TFluidMode::FlagFault}) {
        // A new wrapper for each mode, so nothing left by the exceptions of the first round can
        // affect the second.
        TRefrigerantWrapper W;
        SetDisplayUnits(W);
        InstallRecordingFluid(W)->Mode = Mode;
        for (const TOpCase& C : OpCases()) {
            SCOPED_TRACE(C.Op);
            // With FlagFault the fluid did return 1000, so this holds only if the wrapper discards
            // a finished answer after reading the flags.
            EXPECT_EQ(C.Call(W), NotDefValue);
        }
        for (const TOutCase& C : OutCases()) {
            SCOPED_TRACE(C.Op);
            // Started at 1 so that an output the wrapper never wrote differs from NotDefValue and
            // fails the check.
            double A = 1, B = 1;
            C.Call(W, A, B);
            EXPECT_EQ(A, NotDefValue);
            EXPECT_EQ(B, NotDefValue);
        }
        double Ts = 1, Ps = 1, Vs = 1;
        W.TPVDewS(S, Ts, Ps, Vs, G1);
        EXPECT_EQ(Ts, NotDefValue);
        EXPECT_EQ(Ps, NotDefValue);
        EXPECT_EQ(Vs, NotDefValue);
    }
}

// The guard reads the status flags after each call: a fault raised inside
// one call answers that call alone and leaves no flag behind, and a flag the
// caller left raised before a call does not spoil it. Double and long
// double faults both count.
TEST(RefrigWrapperOperations, AFloatFaultAnswersOnlyItsOwnCall)
{
    TRefrigerantWrapper W;
    // In SI the conversions are the identity, so good answers below can be compared with Result
    // directly.
    W.SetSI();
    TRecordingFluid* F = InstallRecordingFluid(W);
    F->Mode = TFluidMode::FlagFault;
    EXPECT_EQ(W.PDewT(300.0), NotDefValue);
    // The wrapper must clear the flag it has just acted on; otherwise code that runs later would
    // see a fault that was already answered.
    EXPECT_FALSE(FloatFaultsRaised());
    // These locals hide the file's constants T and V, since TVHP needs variables to write to.
    double T = 1.0, V = 1.0;
    W.TVHP(4e5, 1e5, T, V, 1, -1.0, -1.0);
    EXPECT_EQ(T, NotDefValue);
    EXPECT_EQ(V, NotDefValue);
    EXPECT_FALSE(FloatFaultsRaised());
    // Same wrapper and same fluid: the next call has to succeed at once, which shows that the
    // earlier fault left nothing behind.
    F->Mode = TFluidMode::Answer;
    EXPECT_EQ(W.PDewT(300.0), TRecordingFluid::Result);
    volatile double Zero = 0.0;
    volatile double Inf = 1.0 / Zero;  // raised by the caller, before the call
    (void)Inf;
    EXPECT_EQ(W.PDewT(300.0), TRecordingFluid::Result);
    // The caller's own flag is gone after the call. Code that wants to test its flags must
    // therefore do so before it calls the wrapper.
    EXPECT_FALSE(FloatFaultsRaised());
    Inf = 1.0 / Zero;
    // The same check for an operation with outputs, whose results come back through references
    // instead of a return value.
    W.TVHP(4e5, 1e5, T, V, 1, -1.0, -1.0);
    EXPECT_EQ(T, TRecordingFluid::Result);
    EXPECT_FALSE(FloatFaultsRaised());

    // From here on the flag functions are tested by themselves, without the wrapper. Each fault is
    // preceded by a clear, so a raised flag can only come from the operation just done.
    ClearFloatFaults();
    EXPECT_FALSE(FloatFaultsRaised());
    // Long double arithmetic may run on another unit than double, on x86 the x87 with its own
    // status word, so this flag can sit in a different place from the one tested above.
    volatile long double ZeroL = 0.0L;
    volatile long double InfL = 1.0L / ZeroL;
    (void)InfL;
    EXPECT_TRUE(FloatFaultsRaised());
    ClearFloatFaults();
    EXPECT_FALSE(FloatFaultsRaised());
    volatile double Big = 1e308;
    // 1e309 is beyond the largest double, about 1.8e308, so the product overflows to infinity and
    // raises the overflow flag, not the divide-by-zero one.
    volatile double Over = Big * 10.0;
    (void)Over;
    EXPECT_TRUE(FloatFaultsRaised());
    ClearFloatFaults();
    volatile double Minus = -1.0;
    // The square root of -1 raises the invalid-operation flag, the third kind of fault that has to
    // count.
    volatile double Nan = std::sqrt(static_cast<double>(Minus));
    (void)Nan;
    EXPECT_TRUE(FloatFaultsRaised());
    ClearFloatFaults();
}

// A flag the caller left raised has a real fluid asked again, its kept
// answers forgotten: the answers are those of a clean call.
TEST(RefrigWrapperOperations, ACallersFlagGivesARealFluidsOwnAnswers)
{
    TRefrigerantWrapper W;
    W.SetSI();
    W.SetRNumber("R134a");
    // The reference answers are taken while no fault is raised, before the loop starts to disturb
    // the calls.
    const double T = W.TDewP(3e5, -1.0);
    const double H = W.HTP(300.0, 5e5, 1, -1.0);
    double Tv = 0.0, Vv = 0.0;
    // H was computed at 300 K and 5e5 Pa, so this asks the reverse question at a state the fluid
    // is known to have.
    W.TVHP(H, 5e5, Tv, Vv, 1, -1.0, -1.0);
    // NotDefValue is negative, so these checks rule it out. Without them the equalities below
    // could hold merely because both sides had failed.
    ASSERT_GT(T, 0.0);
    ASSERT_GT(Tv, 0.0);
    volatile double Zero = 0.0;
    volatile double Inf = 0.0;
    // The second round starts from whatever the first left inside the fluid, so an answer spoiled
    // by the repeated asking would show there.
    for (int i = 0; i < 2; ++i) {
        // Raised anew before each operation, because a call to the wrapper clears the flag.
        Inf = 1.0 / Zero;
        EXPECT_EQ(W.TDewP(3e5, -1.0), T);
        EXPECT_FALSE(FloatFaultsRaised());
        Inf = 1.0 / Zero;
        EXPECT_EQ(W.HTP(300.0, 5e5, 1, -1.0), H);
        Inf = 1.0 / Zero;
        // Fresh outputs in each round, so the values compared below are written by this call and
        // not left from the round before.
        double T2 = 0.0, V2 = 0.0;
        W.TVHP(H, 5e5, T2, V2, 1, -1.0, -1.0);
        EXPECT_EQ(T2, Tv);
        EXPECT_EQ(V2, Vv);
        EXPECT_FALSE(FloatFaultsRaised());
    }
    (void)Inf;
}

// The built-in fluids compute in double, so their calls are guarded by the
// double status alone: every library function they use flags its faults
// there (none only in the x87 status word).
TEST(RefrigWrapperOperations, TheFluidsLibraryFaultsShowInTheDoubleStatus)
{
    // Volatile operands make the library calls run with values unknown to the compiler. Folded at
    // compile time, they would raise no flag.
    volatile double MinusOne = -1.0, Zero = 0.0, Two = 2.0, Big = 1e308, Far = 1e10;
    // 1e308 squared overflows to infinity, which itself raises a flag. It is therefore computed
    // before the clear that follows.
    const double Inf = Big * Big;
    ClearFloatFaults();
    // Each row is a call that must raise a flag: invalid for acos(2), cos of infinity and log(-1),
    // divide-by-zero for log(0), log1p(-1) and pow(0, -1), overflow for exp(1e10) and for 1e308
    // squared by pow. A fluid that starts to use another library function needs a row for it here.
    const std::vector<std::pair<const char*, std::function<double()>>> Calls{
        {"acos", [&] { return std::acos(Two); }},
        {"cos", [&] { return std::cos(Inf); }},
        {"tan", [&] { return std::tan(Inf); }},
        {"exp", [&] { return std::exp(Far); }},
        {"expm1", [&] { return std::expm1(Far); }},
        {"log of -1", [&] { return std::log(MinusOne); }},
        {"log of 0", [&] { return std::log(Zero); }},
        {"log1p of -2", [&] { return std::log1p(-Two); }},
        {"log1p of -1", [&] { return std::log1p(MinusOne); }},
        {"pow of -1", [&] { return std::pow(MinusOne, 0.5); }},
        {"pow of 0", [&] { return std::pow(Zero, MinusOne); }},
        {"pow overflow", [&] { return std::pow(Big, Two); }},
        {"sqrt", [&] { return std::sqrt(MinusOne); }},
        {"division", [&] { return Two / Zero; }},
    };
    for (const auto& [Name, Call] : Calls) {
        SCOPED_TRACE(Name);
        // Clears the double status alone, so the flag read below belongs to this row and not to
        // the one before.
        ClearDoubleFloatFaults();
        // Storing into a volatile keeps the call from being dropped as unused.
        volatile double Result = Call();
        (void)Result;
        EXPECT_TRUE(DoubleFloatFaultsRaised());
        ClearDoubleFloatFaults();
        // Confirms that the clear works on the kind of flag this row raised.
        EXPECT_FALSE(DoubleFloatFaultsRaised());
    }
}

// A default-constructed wrapper has no fluid to ask. The operations must still return normally
// with NotDefValue and fill their outputs, with display units set so that a conversion of that
// value would show.
TEST(RefrigWrapperOperations, NoFluidGivesNotDefValue)
{
    TRefrigerantWrapper W;
    SetDisplayUnits(W);
    for (const TOpCase& C : OpCases()) {
        SCOPED_TRACE(C.Op);
        EXPECT_EQ(C.Call(W), NotDefValue);
    }
    for (const TOutCase& C : OutCases()) {
        SCOPED_TRACE(C.Op);
        double A = 1, B = 1;
        C.Call(W, A, B);
        EXPECT_EQ(A, NotDefValue);
        EXPECT_EQ(B, NotDefValue);
    }
}

// A not-defined result of the fluid itself is never converted into a unit
// (a pressure in kPa stays -1.1e38, not -1.1e35).
TEST(RefrigWrapperOperations, NotDefinedFluidResultsPassUnconverted)
{
    TRefrigerantWrapper W;
    SetDisplayUnits(W);
    // Replaces the bar set just before; the other display units stay.
    W.SetPressureUnit(TPressureUnit::puKPa);
    InstallRecordingFluid(W)->Mode = TFluidMode::NotDefined;
    for (const TOpCase& C : OpCases()) {
        SCOPED_TRACE(C.Op);
        // Rows that scale their result are the telling ones. Subtracting 273.15 from a number near
        // -1e38 gives the same double, so a temperature row would pass even if it were converted.
        EXPECT_EQ(C.Call(W), NotDefValue);
    }
    for (const TOutCase& C : OutCases()) {
        SCOPED_TRACE(C.Op);
        double A = 1, B = 1;
        C.Call(W, A, B);
        EXPECT_EQ(A, NotDefValue);
        EXPECT_EQ(B, NotDefValue);
    }

    // The same for a real fluid: the latent heat of a zeotropic blend.
    TRefrigerantWrapper Blend("R407C", false, "", "");
    // Stops the test if the blend did not load, since NotDefValue would then come from the failed
    // set-up and prove nothing about RT.
    ASSERT_FALSE(Blend.Error());
    EXPECT_EQ(Blend.RT(273.15), NotDefValue);
    Blend.SetEnthalpyUnit(euKJKg);
    // Repeated in kJ/kg because only a unit that scales can show an unwanted conversion; the first
    // check ran with the initial unit.
    EXPECT_EQ(Blend.RT(273.15), NotDefValue);
}

// Compares the wrapper with its own fluid asked directly in SI, so the expected values need no
// table of properties and stay right if the equations change.
TEST(RefrigWrapperOperations, RealFluidInDisplayUnits)
{
    TRefrigerantWrapper W("R22", false, "", "");
    // Makes sure the expected fluid is loaded before the pointer is dereferenced on the next line.
    ASSERT_EQ(W.InternalNumber(), 2);
    // Refers to the fluid the wrapper owns, so it must not be used after Refrigerant is replaced.
    TRefrigerant& F = *W.Refrigerant;
    const double PSat = F.PDewT(263.15);
    EXPECT_EQ(W.PDewT(263.15), PSat);

    W.SetTemperatureUnit(tuC);
    // -10 C is 263.15 K, so the fluid gets the same argument as before and the pressure must be
    // identical.
    EXPECT_EQ(W.PDewT(-10.0), PSat);
    W.SetTemperatureUnit(tuF);
    EXPECT_EQ(W.PDewT(32.0), F.PDewT(273.15));
    W.SetTemperatureUnit(tuR);
    // 491.67 R times 5/9 is 273.15 K, but the scaling may round, hence a relative tolerance where
    // the C and F checks are exact.
    EXPECT_NEAR_REL(W.PDewT(491.67), F.PDewT(273.15), 1e-12);

    W.SetTemperatureUnit(tuC);
    W.SetPressureUnit(TPressureUnit::puBar);
    EXPECT_NEAR(W.TDewP(1.0, -1), F.TDewP(1e5, -1) - 273.15, 1e-9);
    W.SetPressureUnit(TPressureUnit::puKPa);
    // The slope is divided by 1000 for kPa, and the temperature unit acts on the argument only.
    EXPECT_NEAR_REL(W.DPDewDT(0.0), F.DPDewDT(273.15) / 1000.0, 1e-12);
    W.SetTemperatureUnit(tuK);
    // 273.15 K is the same state as 0 C above, so the same slope is expected: a change of
    // temperature unit must not scale the result.
    EXPECT_NEAR_REL(W.DPDewDT(273.15), F.DPDewDT(273.15) / 1000.0, 1e-12);

    W.SetPressureUnit(TPressureUnit::puPa);
    const double HSat = F.HBubT(273.15, -1);
    EXPECT_EQ(W.HBubT(273.15, -1), HSat);
    W.SetEnthalpyUnit(euKJKg);
    // Only the result changes with the enthalpy unit; HSat was obtained in J/kg at the same
    // temperature.
    EXPECT_EQ(W.HBubT(273.15, -1), HSat / 1000.0);

    // The gas-cooler operations are carbon dioxide's only.
    EXPECT_EQ(W.GetGasCoolerPseudoTc(1e7), NotDefValue);
}

// Pressure goes in as Pa and temperature comes out in K even when the display units are C and bar,
// so callers must not convert around these operations.
TEST(RefrigWrapperOperations, GasCoolerOperationsStaySI)
{
    TRefrigerantWrapper W("R744", false, "", "");
    ASSERT_EQ(W.InternalNumber(), 11);
    const double Tc = W.GetGasCoolerPseudoTc(1e7);
    EXPECT_NEAR(Tc, 318.1011, 1e-4);
    W.SetTemperatureUnit(tuC);
    W.SetPressureUnit(TPressureUnit::puBar);
    // Had the units applied, 1e7 would be taken as bar, that is 1e12 Pa, and the answer would come
    // back 273.15 lower.
    EXPECT_EQ(W.GetGasCoolerPseudoTc(1e7), Tc);
    EXPECT_NE(W.GetGasCoolerPseudoPc(Tc), NotDefValue);
    // Ordinary carbon dioxide states answer through the guard.
    W.SetSI();
    EXPECT_NE(W.PDewT(263.15), NotDefValue);
    // A stray floating-point flag inside a valid calculation would turn its answer into
    // NotDefValue, so these checks also watch that the fluid's own arithmetic raises none.
    EXPECT_NE(W.HTP(300.0, 5e6, 1, -1), NotDefValue);
    EXPECT_NE(W.CpGasTP(300.0, 5e6, -1), NotDefValue);
}

// The wrapper keeps a pair of conversion functions for a quantity, one for each direction.
// Comparing the function addresses shows which one is installed without calculating a value.
TEST(RefrigWrapperUnits, WritingAUnitInstallsItsConversions)
{
    TRefrigerantWrapper W;
    EXPECT_EQ(W.TToSI(), &ConvIdentity);
    W.SetTemperatureUnit(tuF);
    EXPECT_EQ(W.TToSI(), &ConvFToK);
    EXPECT_EQ(W.TFromSI(), &ConvKToF);
    // Setting the unit it already has must leave the conversions in place.
    W.SetTemperatureUnit(tuF);
    EXPECT_EQ(W.TToSI(), &ConvFToK);
    W.SetSpecificHeatUnit(suKJKgK);
    W.SetEntropyUnit(euKJKgK);
    // With both quantities in kJ/(kg K) the two share one function, as both are J/(kg K) in SI.
    EXPECT_EQ(W.CToSI(), W.SToSI());
    // Going back to the SI unit must reset both directions; a leftover in one of them would
    // convert arguments and results differently.
    W.SetTemperatureUnit(tuK);
    EXPECT_EQ(W.TToSI(), &ConvIdentity);
    EXPECT_EQ(W.TFromSI(), &ConvIdentity);
}

// SetSI saves the units in force and RestoreUnitSystem brings them back. The test covers a restore
// with nothing saved, SetSI called twice, and a restore called twice.
TEST(RefrigWrapperUnits, SetSIAndRestore)
{
    TRefrigerantWrapper W("R22", false, "", "");
    W.RestoreUnitSystem();  // nothing saved: nothing changes
    EXPECT_EQ(W.TemperatureUnit(), tuK);
    SetDisplayUnits(W);
    W.SetSI();
    // The second call must not save the SI units over the display units kept by the first; if it
    // did, the restore below would give K instead of C.
    W.SetSI();
    EXPECT_EQ(W.TemperatureUnit(), tuK);
    EXPECT_EQ(W.VelocityUnit(), vuMS);
    // With SI in force the wrapper's answer is the fluid's own number, so the conversions were
    // switched along with the unit values.
    EXPECT_EQ(W.PDewT(263.15), W.Refrigerant->PDewT(263.15));
    W.RestoreUnitSystem();
    EXPECT_EQ(W.TemperatureUnit(), tuC);
    EXPECT_EQ(W.PressureUnit(), TPressureUnit::puBar);
    EXPECT_EQ(W.VolumeUnit(), vuLKg);
    EXPECT_EQ(W.EnthalpyUnit(), euKJKg);
    EXPECT_EQ(W.EntropyUnit(), euKJKgK);
    EXPECT_EQ(W.SpecificHeatUnit(), suBtuLbR);
    EXPECT_EQ(W.ViscosityUnit(), vuCP);
    EXPECT_EQ(W.ConductivityUnit(), cuBtuHrFtR);
    EXPECT_EQ(W.VelocityUnit(), vuFtS);
    // The restore must also reinstall the conversion functions, or the wrapper would report bar
    // while still calculating in Pa.
    EXPECT_EQ(W.PToSI(), &ConvBarToPa);
    // One restore undoes both SetSI calls, and a further one has no effect: the units stay as they
    // are.
    W.RestoreUnitSystem();
    EXPECT_EQ(W.TemperatureUnit(), tuC);
}

// Covers the values that belong to the fluid itself and not to a state: critical point, limits and
// reference data, read and written in display units.
TEST(RefrigWrapperUnits, FluidLevelValuesUseTheUnits)
{
    TRefrigerantWrapper W("R744", false, "", "");
    TRefrigerant& F = *W.Refrigerant;
    W.SetTemperatureUnit(tuC);
    W.SetPressureUnit(TPressureUnit::puBar);
    W.SetVolumeUnit(vuLKg);
    W.SetEnthalpyUnit(euKJKg);
    W.SetEntropyUnit(euKJKgK);
    EXPECT_EQ(W.TCK(), F.TCK() - 273.15);
    EXPECT_EQ(W.TMin(), F.TMIN() - 273.15);
    EXPECT_EQ(W.TMax(), F.TMax() - 273.15);
    EXPECT_EQ(W.PCK(), F.PCK() / 1e5);
    EXPECT_EQ(W.PMax(), F.PMax() / 1e5);
    EXPECT_EQ(W.PMin(), F.PMin() / 1e5);
    EXPECT_EQ(W.VCK(), F.VCK() * 1000);
    // Returned as the fluid gives it, although all the units set above differ from SI.
    EXPECT_EQ(W.RMOL(), F.RMOL());
    EXPECT_EQ(W.HRef(), F.HRef() / 1000);
    EXPECT_EQ(W.TRef(), F.TRef() - 273.15);
    W.SetTRef(0.0);
    // Read from the fluid, not the wrapper, to show that 0 C was stored as 273.15 K and not only
    // echoed back.
    EXPECT_EQ(F.TRef(), 273.15);

    // The reference state in display units, handed to the fluid in SI.
    THSReferenceInfo Ref;
    Ref.HSReference = hsSatLiq;
    Ref.T = -10.0;
    Ref.H = 200.0;
    Ref.S = 1.0;
    W.SetHSReferenceInfo(Ref);
    EXPECT_EQ(F.HSReferenceInfo().T, 263.15);
    // 200 kJ/kg is stored as 200000 J/kg, and likewise 1 kJ/(kg K) as 1000 J/(kg K).
    EXPECT_EQ(F.HSReferenceInfo().H, 200000.0);
    EXPECT_EQ(F.HSReferenceInfo().S, 1000.0);
    // The reference must take effect in the equations too: saturated liquid at -10 C now has the
    // enthalpy of 200 kJ/kg just set. The value is calculated, hence the tolerance.
    EXPECT_NEAR(W.HBubT(-10.0, -1), 200.0, 1e-6);
    const THSReferenceInfo Back = W.HSReferenceInfo();
    // 263.15 minus 273.15 is not exactly -10 in binary, so the temperature read back needs a
    // tolerance, while 200000 / 1000 is exact.
    EXPECT_NEAR(Back.T, -10.0, 1e-12);
    EXPECT_EQ(Back.H, 200.0);
    EXPECT_EQ(Back.HSReference, hsSatLiq);
}

}  // namespace
