// The refrigerant wrapper and the program's unit system in one translation
// unit: both have a pressure unit bar, and the cycle calculations use both.
#include "CRefrigWrapper.h"
#include "Zav.Units.StdConvs.h"

#include <gtest/gtest.h>

namespace {

TEST(UnitHeadersTogether, BothBarUnitsGiveTheSamePascals)
{
    RegisterStdConversions();
    const double viaUnitSystem = Convert(2.5, puBar, puPascal);
    const double viaWrapper = ConversionPairOf(TPressureUnit::puBar).ToSI(2.5);
    EXPECT_DOUBLE_EQ(viaUnitSystem, 250000.0);
    EXPECT_DOUBLE_EQ(viaWrapper, viaUnitSystem);

    TRefrigerantWrapper wrapper;
    wrapper.SetPressureUnit(TPressureUnit::puBar);
    EXPECT_EQ(wrapper.PressureUnit(), TPressureUnit::puBar);
}

}  // namespace
