// Inputs that no fluid can answer: every fluid through the wrapper answers
// NotDefValue, in every output, before the fluid is asked, and nothing
// raises past the wrapper.
#include "CRefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using W_ = TRefrigerantWrapper;

// The inputs of one call; the operation reads those its mask names.
struct TInputs {
    double T, P, V, H, S;
};
// One bit per input, so that masks combine with | and meet with &: mT | mV is 5, and 5 & mP is 0.
// The fixed unsigned type lets the enumerators initialise Reads and Replaces without a cast.
enum : unsigned { mT = 1, mP = 2, mV = 4, mH = 8, mS = 16 };

struct TRefusalOp {
    const char* Name;
    // Must name exactly the inputs Call uses. One left out would go untested; one too many would
    // spoil an input the call ignores, and the expected refusal would not come.
    unsigned Reads;
    bool Saturation;  // a saturation or two-phase operation: no state above the critical point
    // Takes the wrapper as an argument, so one table serves every fluid, and returns all outputs
    // as one vector, so one loop can check single values, pairs and triples alike.
    std::function<std::vector<double>(W_&, const TInputs&)> Call;
};

// Turns the two output parameters of a call into a vector. Both start at 1.0, so an output that a
// refusing call forgets to write stays 1.0 and fails the comparison with NotDefValue. An exception
// from F passes through to the EXPECT_NO_THROW in the test.
std::vector<double> Pair(const std::function<void(double&, double&)>& F)
{
    double A = 1.0, B = 1.0;
    F(A, B);
    return {A, B};
}

const std::vector<TRefusalOp>& RefusalOps()
{
    // Built on the first call and then shared. Inversions from volume, enthalpy or entropy alone,
    // such as TBubH, carry false although they concern saturation: the saturation-only bad inputs
    // replace just T or P, so the flag makes no difference there.
    static const std::vector<TRefusalOp> Ops = {
        {"PDewT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.PDewT(I.T)}; }},
        {"DPDewDT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.DPDewDT(I.T)}; }},
        {"PBubT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.PBubT(I.T)}; }},
        {"TDewP", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.TDewP(I.P, -1)}; }},
        {"TBubP", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.TBubP(I.P, -1)}; }},
        {"RT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.RT(I.T)}; }},
        {"VDewT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.VDewT(I.T, -1)}; }},
        {"VDewP", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.VDewP(I.P, -1, -1)}; }},
        {"HDewT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.HDewT(I.T, -1)}; }},
        {"HDewP", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.HDewP(I.P, -1, -1)}; }},
        {"SDewT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.SDewT(I.T, -1)}; }},
        {"SDewP", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.SDewP(I.P, -1, -1)}; }},
        {"TDewV", mV, false, [](W_& W, const TInputs& I) { return std::vector{W.TDewV(I.V, -1)}; }},
        {"CpDewT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.CpDewT(I.T, -1)}; }},
        {"MuDewT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.MuDewT(I.T, -1)}; }},
        {"CondDewT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.CondDewT(I.T, -1)}; }},
        {"VBubT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.VBubT(I.T, -1)}; }},
        {"MuBubT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.MuBubT(I.T, -1)}; }},
        {"CondBubT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.CondBubT(I.T, -1)}; }},
        {"HBubT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.HBubT(I.T, -1)}; }},
        {"SBubT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.SBubT(I.T, -1)}; }},
        {"HBubP", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.HBubP(I.P, -1, -1)}; }},
        {"SBubP", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.SBubP(I.P, -1, -1)}; }},
        {"VBubP", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.VBubP(I.P, -1)}; }},
        {"TBubV", mV, false, [](W_& W, const TInputs& I) { return std::vector{W.TBubV(I.V, -1)}; }},
        {"TBubH", mH, false, [](W_& W, const TInputs& I) { return std::vector{W.TBubH(I.H, -1)}; }},
        {"TBubS", mS, false, [](W_& W, const TInputs& I) { return std::vector{W.TBubS(I.S, -1)}; }},
        {"CpBubT", mT, true, [](W_& W, const TInputs& I) { return std::vector{W.CpBubT(I.T, -1)}; }},
        {"PTV", mT | mV, false, [](W_& W, const TInputs& I) { return std::vector{W.PTV(I.T, I.V, 1)}; }},
        {"HTV", mT | mV, false, [](W_& W, const TInputs& I) { return std::vector{W.HTV(I.T, I.V, 1)}; }},
        {"STV", mT | mV, false, [](W_& W, const TInputs& I) { return std::vector{W.STV(I.T, I.V, 1)}; }},
        {"VTP", mT | mP, false,
         [](W_& W, const TInputs& I) { return std::vector{W.VTP(I.T, I.P, 1, -1), W.VTP(I.T, I.P, 0, -1)}; }},
        {"HTP", mT | mP, false,
         [](W_& W, const TInputs& I) { return std::vector{W.HTP(I.T, I.P, 1, -1), W.HTP(I.T, I.P, 0, -1)}; }},
        {"STP", mT | mP, false,
         [](W_& W, const TInputs& I) { return std::vector{W.STP(I.T, I.P, 1, -1), W.STP(I.T, I.P, 0, -1)}; }},
        {"VTS", mT | mS, false, [](W_& W, const TInputs& I) { return std::vector{W.VTS(I.T, I.S, 1, -1)}; }},
        {"TVP", mV | mP, false, [](W_& W, const TInputs& I) { return std::vector{W.TVP(I.V, I.P, 1, -1)}; }},
        {"TSV", mS | mV, false, [](W_& W, const TInputs& I) { return std::vector{W.TSV(I.S, I.V, 1, -1)}; }},
        {"THV", mH | mV, false, [](W_& W, const TInputs& I) { return std::vector{W.THV(I.H, I.V, 1, -1)}; }},
        {"PHT", mH | mT, false, [](W_& W, const TInputs& I) { return std::vector{W.PHT(I.H, I.T, 1, -1)}; }},
        {"VLiqTP", mT | mP, false, [](W_& W, const TInputs& I) { return std::vector{W.VLiqTP(I.T, I.P, -1)}; }},
        {"CpGasTP", mT | mP, false, [](W_& W, const TInputs& I) { return std::vector{W.CpGasTP(I.T, I.P, -1)}; }},
        {"CvGasTV", mT | mV, false, [](W_& W, const TInputs& I) { return std::vector{W.CvGasTV(I.T, I.V)}; }},
        {"SoundVelocityTVP", mT | mV | mP, false,
         [](W_& W, const TInputs& I) { return std::vector{W.SoundVelocityTVP(I.T, I.V, I.P)}; }},
        {"IsentExpTV", mT | mV, false, [](W_& W, const TInputs& I) { return std::vector{W.IsentExpTV(I.T, I.V)}; }},
        {"Derivatives", mT | mV, false,
         [](W_& W, const TInputs& I) {
             return std::vector{W.DPDT(I.T, I.V), W.DPDV(I.T, I.V), W.DHDT(I.T, I.V),
                                W.DHDV(I.T, I.V), W.DSDT(I.T, I.V), W.DSDV(I.T, I.V)};
         }},
        {"MuGasTP", mT | mP, false, [](W_& W, const TInputs& I) { return std::vector{W.MuGasTP(I.T, I.P)}; }},
        {"CondGasTP", mT | mP, false, [](W_& W, const TInputs& I) { return std::vector{W.CondGasTP(I.T, I.P)}; }},
        {"XTP", mT | mP, true, [](W_& W, const TInputs& I) { return std::vector{W.XTP(I.T, I.P)}; }},
        {"HPX", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.HPX(I.P, 0.5, -1)}; }},
        {"SPX", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.SPX(I.P, 0.5, -1)}; }},
        {"VPX", mP, true, [](W_& W, const TInputs& I) { return std::vector{W.VPX(I.P, 0.5, -1)}; }},
        {"TXPH", mP | mH, true,
         [](W_& W, const TInputs& I) { return Pair([&](double& A, double& B) { W.TXPH(I.P, I.H, A, B, -1); }); }},
        {"TXPS", mP | mS, true,
         [](W_& W, const TInputs& I) { return Pair([&](double& A, double& B) { W.TXPS(I.P, I.S, A, B, -1); }); }},
        {"PXTH", mT | mH, true,
         [](W_& W, const TInputs& I) { return Pair([&](double& A, double& B) { W.PXTH(I.T, I.H, A, B); }); }},
        {"TVSP", mS | mP, false,
         [](W_& W, const TInputs& I) {
             return Pair([&](double& A, double& B) { W.TVSP(I.S, I.P, A, B, 1, -1, -1); });
         }},
        {"TVHP", mH | mP, false,
         [](W_& W, const TInputs& I) {
             // Called with 1 and then with 0 as the fifth argument; the two pairs are joined into
             // four outputs, so a refusal in one setting alone is not enough.
             auto R = Pair([&](double& A, double& B) { W.TVHP(I.H, I.P, A, B, 1, -1, -1); });
             const auto L = Pair([&](double& A, double& B) { W.TVHP(I.H, I.P, A, B, 0, -1, -1); });
             R.insert(R.end(), L.begin(), L.end());
             return R;
         }},
        {"TVHS", mH | mS, false,
         [](W_& W, const TInputs& I) {
             return Pair([&](double& A, double& B) { W.TVHS(I.H, I.S, A, B, 1, -1, -1); });
         }},
        {"TVLiqSP", mS | mP, false,
         [](W_& W, const TInputs& I) {
             return Pair([&](double& A, double& B) { W.TVLiqSP(I.S, I.P, A, B, -1, -1); });
         }},
        {"TPVDewS", mS, false,
         [](W_& W, const TInputs& I) {
             // Three outputs do not fit Pair, so its start value of 1.0 is repeated here for the
             // same reason.
             double T = 1.0, P = 1.0, V = 1.0;
             W.TPVDewS(I.S, T, P, V, -1);
             return std::vector{T, P, V};
         }},
    };
    return Ops;
}

struct TBadInput {
    const char* Name;
    unsigned Replaces;     // the inputs it replaces
    bool SaturationOnly;   // a refusal of the saturation operations only
    // Gets the fluid because the last three rows depend on its critical point; the fixed values
    // ignore it.
    std::function<double(const TRefrigerant&)> Value;
};

const std::vector<TBadInput>& BadInputs()
{
    // NaN compares false with every limit, so a lone test such as T < TMIN would let it pass; that
    // makes it a different case from the infinities.
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    // The non-finite rows apply to all five inputs, the others to one. Entropy has no finite bad
    // value here. The last three rows are saturation-only because a gas state can exist above Tc
    // or Pc: 2 Pc is four times the ordinary 0.5 Pc, yet in itself no reason for VTP to refuse.
    static const std::vector<TBadInput> Bad = {
        {"NaN", mT | mP | mV | mH | mS, false, [=](const TRefrigerant&) { return NaN; }},
        {"+inf", mT | mP | mV | mH | mS, false, [=](const TRefrigerant&) { return Inf; }},
        {"-inf", mT | mP | mV | mH | mS, false, [=](const TRefrigerant&) { return -Inf; }},
        {"-1 Pa", mP, false, [](const TRefrigerant&) { return -1.0; }},
        {"0 Pa", mP, false, [](const TRefrigerant&) { return 0.0; }},
        {"0 K", mT, false, [](const TRefrigerant&) { return 0.0; }},
        {"-1e9 K", mT, false, [](const TRefrigerant&) { return -1e9; }},
        {"-1 m3/kg", mV, false, [](const TRefrigerant&) { return -1.0; }},
        {"+1e9 J/kg", mH, false, [](const TRefrigerant&) { return 1e9; }},
        {"-1e9 J/kg", mH, false, [](const TRefrigerant&) { return -1e9; }},
        {"Tc + 1 K", mT, true, [](const TRefrigerant& F) { return F.TCK() + 1.0; }},
        {"Tc + 50 K", mT, true, [](const TRefrigerant& F) { return F.TCK() + 50.0; }},
        {"2 Pc", mP, true, [](const TRefrigerant& F) { return 2.0 * F.PCK(); }},
    };
    return Bad;
}

// Walks fluids, bad inputs, operations and input fields, spoiling one field per call. A further
// operation or bad value needs just another table row.
TEST(RefrigWrapperRefusals, EveryFluidAnswersNotDefValue)
{
    for (int N = 1; N <= RefrigWrapperBuiltInCount; ++N) {
        TRefrigerantWrapper W;
        W.SetInternalNumber(N);
        // Must stop here on failure: without a chosen fluid the dereference of W.Refrigerant below
        // would be undefined.
        ASSERT_FALSE(W.Error()) << N;
        const TRefrigerant& F = *W.Refrigerant;
        SCOPED_TRACE(F.RNumber());
        // An ordinary state of the fluid that the bad input replaces part of.
        const double T0 = 0.5 * (F.TMIN() + F.TCK());
        // Listed in the order T, P, V, H, S of TInputs. With a TMIN of 170 K and a Tc of 370 K, T0
        // would be 270 K, inside the saturation range.
        const TInputs Good{T0, 0.5 * F.PCK(), 10.0 * F.VCK(), 3e5, 1500.0};
        int Calls = 0;
        for (const TBadInput& Bad : BadInputs()) {
            for (const TRefusalOp& Op : RefusalOps()) {
                // An operation that is not a saturation one may have an answer above the critical
                // point, so such a pair proves nothing.
                if (Bad.SaturationOnly && !Op.Saturation)
                    continue;
                // One field at a time, so that each input is shown to cause a refusal by itself:
                // XTP with NaN is called twice, once with a bad T and a good P, once the other way
                // round.
                for (const unsigned Field : {mT, mP, mV, mH, mS}) {
                    // Both masks must name the field: -1 Pa reaches HTP through P only, and never
                    // reaches PDewT, which reads no pressure.
                    if (!(Op.Reads & Field) || !(Bad.Replaces & Field))
                        continue;
                    TInputs In = Good;
                    const double X = Bad.Value(F);
                    (Field == mT ? In.T : Field == mP ? In.P : Field == mV ? In.V : Field == mH ? In.H : In.S) = X;
                    // Stays empty if the call throws; the loop then checks nothing and the
                    // exception is the one failure reported.
                    std::vector<double> Out;
                    EXPECT_NO_THROW(Out = Op.Call(W, In)) << Op.Name << " " << Bad.Name;
                    // Exact comparison is right, since NotDefValue is a marker and not a computed
                    // number; a NaN passed through would equal nothing and fail.
                    for (const double Y : Out)
                        EXPECT_EQ(Y, NotDefValue) << Op.Name << " " << Bad.Name;
                    ++Calls;
                }
            }
        }
        // Guards against masks or flags that silently skip the work. The tables give 87 pairs of
        // operation and field, so the three non-finite rows make 261 calls, and all rows together
        // 457 for each fluid.
        EXPECT_GT(Calls, 300);
    }
}

TEST(RefrigWrapperRefusals, InversionsEndingOutsideTheRangeAreRefused)
{
    // Through a fluid that answers any temperature: an inversion that ends far outside the
    // fluid's range answers NotDefValue, the range itself answers.
    TRefrigerantWrapper W("R134a", false, "", "");
    ASSERT_FALSE(W.Error());
    const double TMin = W.TMin();
    // Round trip at the lower end: the pressure at TMin must lead back to an answer, so the range
    // limit may not cut off TMin itself through rounding in the search.
    EXPECT_NE(W.TDewP(W.PDewT(TMin), -1), NotDefValue);
    EXPECT_EQ(W.TDewP(1e-3, -1), NotDefValue);  // a saturation temperature far below TMIN
    // A saturation state at the critical point itself is answered.
    EXPECT_NE(W.PDewT(W.TCK()), NotDefValue);
    // The upper limit is tight: a millionth of a kelvin above the critical temperature is already
    // refused.
    EXPECT_EQ(W.PDewT(W.TCK() + 1e-6), NotDefValue);
}

}  // namespace
