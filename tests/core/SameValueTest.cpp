/*
 * Pins down tolerance rules for comparing doubles and the bounds of a small enum set. The default
 * tolerance grows with the operands: at 1e6 a difference of 1e-7 still counts as equal and 1e-5
 * does not, while near zero 1e-12 passes and 2e-12 fails.
 */
#include "Zav.Base.EnumSet.h"
#include "Zav.Base.SameValue.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(SameValue, DefaultAndExplicitTolerance)
{
    EXPECT_TRUE(SameValue(1e6, 1e6 + 1e-7));
    EXPECT_FALSE(SameValue(1e6, 1e6 + 1e-5));
    EXPECT_TRUE(SameValue(0.0, 1e-12));
    EXPECT_FALSE(SameValue(0.0, 2e-12));
    EXPECT_TRUE(SameValue(1.0, 1.05, 0.1));
    EXPECT_FALSE(SameValue(1.0, 1.2, 0.1));
    // An eps of 0 is the default tolerance, not exact equality.
    EXPECT_TRUE(SameValue(1e6, 1e6 + 1e-7, 0.0));
    EXPECT_FALSE(SameValue(1e6, 1e6 + 1e-5, 0.0));
}

TEST(SameValue, IsZero)
{
    EXPECT_TRUE(IsZero(0.0));
    EXPECT_TRUE(IsZero(-1e-12));
    EXPECT_FALSE(IsZero(2e-12));
    EXPECT_TRUE(IsZero(0.05, 0.1));
    EXPECT_FALSE(IsZero(-0.2, 0.1));
    EXPECT_FALSE(IsZero(2e-12, 0.0));
}

TEST(SameValue, CompareValue)
{
    struct Case {
        double a, b, eps;
        int expected;
    };
    // Within eps the result is 0, otherwise the sign of the difference: 1.5 and 1.0 are equal at
    // eps 1.0, but 1.0 - 2e-5 is below 1.0 at eps 1e-5.
    const Case cases[] = {
        {1.0, 2.0, 0.0, -1},        {2.0, 1.0, 0.0, 1},         {1.0, 1.0, 0.0, 0},
        {1e6, 1e6 + 1e-7, 0.0, 0},  {1e6, 1e6 + 1e-5, 0.0, -1}, {1.0 - 1e-6, 1.0, 1e-5, 0},
        {1.0 - 2e-5, 1.0, 1e-5, -1}, {1.5, 1.0, 1.0, 0},         {-3.0, 3.0, 1.0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareValue(c.a, c.b, c.eps), c.expected) << c.a << " " << c.b << " " << c.eps;
}

namespace {
// The fixed underlying type makes casts of 8, 200 and 255 valid enum values, though no enumerator
// has them.
enum TSmallEnum : std::uint8_t { seA, seB, seC };
}

TEST(EnumSet, OrdinalsBeyondTheStorageAreInNoSet)
{
    using TSet = TEnumSet<TSmallEnum, std::uint8_t>;
    TSet all{seA, seB, seC};
    EXPECT_TRUE(all.Contains(seC));
    // Eight bits of storage hold ordinals 0 to 7, so 8 is the first one outside.
    EXPECT_FALSE(all.Contains(static_cast<TSmallEnum>(8)));
    EXPECT_FALSE(all.Contains(static_cast<TSmallEnum>(255)));
    all.Include(static_cast<TSmallEnum>(200));
    // Including 200 changed nothing: the bits are still 1 + 2 + 4.
    EXPECT_EQ(all.Bits(), 0x7);
}
