// The kept states of a cycle: an answer is taken again only for the very
// same inputs while the wrapper answers as before; a raised call keeps
// nothing; nothing is kept without a fluid.
#include "CRefrigWrapper.h"
#include "Zav.CycleCalc.FixedStates.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CycleFixedStatesTest, KeptForTheSameBitsInTheSameAnswerState)
{
    TRefrigerantWrapper co2;
    co2.SetRNumber("R744");
    TCycleFixedStates<2> fixed;
    int asked = 0;
    const auto ask = [&](double V) {
        return [&asked, V] {
            ++asked;
            return V;
        };
    };
    fixed.Begin(co2);
    EXPECT_EQ(fixed.Get(0, 263.15, 2.6e6, ask(1.0)), 1.0);
    EXPECT_EQ(fixed.Get(0, 263.15, 2.6e6, ask(2.0)), 1.0);  // kept
    EXPECT_EQ(fixed.Get(1, 263.15, 2.6e6, ask(3.0)), 3.0);  // another slot
    EXPECT_EQ(fixed.Get(0, 263.15, -0.0, ask(4.0)), 4.0);   // other bits
    EXPECT_EQ(fixed.Get(0, 263.15, 0.0, ask(5.0)), 5.0);    // -0 and 0 differ
    EXPECT_EQ(asked, 4);

    // The same state again keeps the slots; a unit change forgets them.
    fixed.Begin(co2);
    EXPECT_EQ(fixed.Get(0, 263.15, 0.0, ask(6.0)), 5.0);
    co2.SetTemperatureUnit(tuC);
    fixed.Begin(co2);
    EXPECT_EQ(fixed.Get(0, 263.15, 0.0, ask(7.0)), 7.0);
    // So does a change of the fluid's state.
    THSReferenceInfo iir;
    iir.HSReference = hsIIR;
    co2.Refrigerant->SetHSReferenceInfo(iir);
    fixed.Begin(co2);
    EXPECT_EQ(fixed.Get(0, 263.15, 0.0, ask(8.0)), 8.0);
    EXPECT_EQ(asked, 6);
}

TEST(CycleFixedStatesTest, RaisedCallsAndNoFluidKeepNothing)
{
    TRefrigerantWrapper co2;
    co2.SetRNumber("R744");
    TCycleFixedStates<1> fixed;
    fixed.Begin(co2);
    EXPECT_THROW(fixed.Get(0, 1.0, 2.0, []() -> double { throw std::runtime_error("not defined"); }),
                 std::runtime_error);
    EXPECT_EQ(fixed.Get(0, 1.0, 2.0, [] { return 9.0; }), 9.0);

    TRefrigerantWrapper none;
    fixed.Begin(none);
    EXPECT_EQ(fixed.Get(0, 1.0, 2.0, [] { return 10.0; }), 10.0);
    EXPECT_EQ(fixed.Get(0, 1.0, 2.0, [] { return 11.0; }), 11.0);
}

}  // namespace
