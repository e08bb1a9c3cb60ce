// Values with units: sources, the three-decimal equality, conversions.
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.ValueWithUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

// The tests expect European display units such as °C, bar and m^3/h. Some of them switch to
// American units or to an invalid one, so the units are set anew before each test.
class ValueWithUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
        SetEuropeanUnits();
    }
};

// Exposes the stored numbers.
template <class T>
class Probe : public T {
public:
    using T::T;
    // The base class depends on T, so the stored members are found only through this->.
    double Entered() const { return this->FValue; }
    double Suggested() const { return this->FSuggested; }
    double Default() const { return this->FDefault; }
};

// Follows the order of the three sources: an entry wins over a suggestion, and a suggestion wins
// over the default.
TEST_F(ValueWithUnit, DefaultEntryAndSuggestion)
{
    Probe<TvbkTemperature> t(293.15);
    EXPECT_NEAR(t.GetValue(), 20.0, 1e-12);
    EXPECT_DOUBLE_EQ(t.GetSIValue(), 293.15);
    EXPECT_TRUE(t.IsDefault());
    EXPECT_EQ(t.GetUnitStr(), "°C");
    EXPECT_EQ(t.Entered(), ValueWithUnitUnset);
    EXPECT_EQ(t.Suggested(), ValueWithUnitUnset);

    t.SetValue(20.0);  // equals the default, no suggestion
    EXPECT_TRUE(t.IsDefault());
    // 20.0004 °C is 293.1504 K, which equals the default of 293.15 K to three decimals, so it does
    // not count as an entry.
    t.SetValue(20.0004);  // equal to three decimals of kelvin
    EXPECT_TRUE(t.IsDefault());
    t.SetValue(21.0);
    EXPECT_FALSE(t.IsDefault());
    EXPECT_NEAR(t.Entered(), 294.15, 1e-12);
    EXPECT_NEAR(t.GetValue(), 21.0, 1e-12);

    // With a suggestion the default no longer counts.
    t.SetSuggested(25.0);
    EXPECT_NEAR(t.Suggested(), 298.15, 1e-12);
    EXPECT_NEAR(t.GetValue(), 21.0, 1e-12);  // the entry wins
    // 20 °C is still the default of 293.15 K, but entries are now compared with the suggestion of
    // 298.15 K, so the number is kept.
    t.SetValue(20.0);
    EXPECT_FALSE(t.IsDefault());
    EXPECT_NEAR(t.Entered(), 293.15, 1e-12);
    t.SetValue(25.0);
    EXPECT_TRUE(t.IsDefault());
    EXPECT_NEAR(t.GetValue(), 25.0, 1e-12);
    t.SetValue(22.0);
    // Unlike SetSuggested above, which left the entry of 21 in place, ForceSuggested drops the
    // entry of 22 and the value follows the suggestion.
    t.ForceSuggested(24.0);
    EXPECT_TRUE(t.IsDefault());
    EXPECT_NEAR(t.GetValue(), 24.0, 1e-12);
}

TEST_F(ValueWithUnit, SIAccessorsStoreSIDirectly)
{
    Probe<TvbkPressure> p(100000.0);
    EXPECT_EQ(p.GetUnitStr(), "bar");
    p.SetSIValue(2.5e5);
    EXPECT_EQ(p.Entered(), 2.5e5);
    EXPECT_DOUBLE_EQ(p.GetValue(), 2.5);
    p.SetSIValue(100000.0004);  // the default to three decimals of pascal
    EXPECT_TRUE(p.IsDefault());
    EXPECT_EQ(p.GetSIValue(), 100000.0);
    // 3 bar is held as 300000 Pa. With no entry present, it takes the place of the default at
    // once.
    p.SetSuggested(3.0);
    EXPECT_EQ(p.GetSIValue(), 300000.0);
    p.SetSIValue(300000.0);
    EXPECT_TRUE(p.IsDefault());

    // On a thread without unit system the SI accessors keep working; the
    // display side fails.
    Probe<TvbkTemperature> t(293.15);
    // The suggestion is converted here, on the thread that has a unit system; the new thread only
    // copies the resulting 303.15 K.
    t.SetSuggested(30.0);
    Probe<TvbkTemperature> entered(0.0), followed(0.0);
    double shown = 0.0, si = 0.0;
    // The lambda writes to the locals by reference, so the thread is joined before any of them is
    // read.
    std::thread([&] {
        entered.Assign(t);
        entered.SetSIValue(280.0);
        si = entered.GetSIValue();
        // Only the conversion for display fails; the entry of 280 K stays as it was stored.
        shown = entered.GetValue();
        followed.Assign(t);
        followed.SetSIValue(303.15);  // the suggestion
    }).join();
    EXPECT_EQ(si, 280.0);
    EXPECT_EQ(shown, UnitConvFailValue);
    EXPECT_EQ(entered.Entered(), 280.0);
    EXPECT_TRUE(followed.IsDefault());
    EXPECT_NEAR(followed.GetValue(), 30.0, 1e-12);
}

TEST_F(ValueWithUnit, EntriesThatDifferInTheDisplayUnitAreKept)
{
    // 37 m³/h lies within 0.0005 m³/s of a suggestion of 36 m³/h.
    Probe<TvbkVolumeFlow> v(0.0);
    EXPECT_EQ(v.GetUnitStr(), "m^3/h");
    v.SetSuggested(36.0);
    // 1 m³/h is about 0.000278 m³/s, so a comparison in the internal unit alone would take 37 for
    // the suggested 36 and lose the entry.
    v.SetValue(37.0);
    EXPECT_FALSE(v.IsDefault());
    EXPECT_NEAR(v.GetValue(), 37.0, 1e-9);
    v.SetValue(36.0004);
    EXPECT_TRUE(v.IsDefault());
    // The SI accessor keeps the same distinction, although it is handed about 0.010278 against the
    // suggested 0.01 m³/s.
    v.SetSIValue(37.0 / 3600.0);
    EXPECT_FALSE(v.IsDefault());
    // Kelvin, pascal and watt keep three decimals of the internal unit.
    Probe<TvbkCoolingCapacity> q(10000.0);
    // 10.0000004 kW is 10000.0004 W, within three decimals of the default in watts, while 10.001
    // kW below is a whole watt away.
    q.SetValue(10.0000004);
    EXPECT_TRUE(q.IsDefault());
    q.SetValue(10.001);
    EXPECT_FALSE(q.IsDefault());
}

// Needs no fixture, since the comparison works on bare numbers without a unit system.
TEST(ValueWithUnitCompare, SameValue3)
{
    struct Row {
        double a, b;
        bool same;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The two halves fit rounding to even: 1000.5 thousandths go to 1000 and 1001.5 to 1002.
    // Identical arguments can still differ: infinity, the failure value and 1e16 do not equal
    // themselves, but 1e15 does.
    const Row rows[] = {
        {1.0, 1.0, true},
        {1.0004, 1.0, true},
        {1.0006, 1.0, false},
        {1.0005, 1.0, true},
        {1.0015, 1.002, true},
        {-2.0004, -2.0, true},
        {293.15, 293.1504, true},
        {293.15, 293.151, false},
        {inf, inf, false},
        {std::nan(""), 1.0, false},
        {UnitConvFailValue, UnitConvFailValue, false},
        {1e16, 1e16, false},
        {1e15, 1e15, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TvbkValueWithUnit::SameValue3(r.a, r.b), r.same) << r.a << " " << r.b;
}

TEST_F(ValueWithUnit, AssignUnsetAndQuantities)
{
    Probe<TvbkTemperature> t(293.15);
    t.SetSuggested(25.0);
    t.SetValue(30.0);
    Probe<TvbkPressure> p(1e5);
    // Assign copies entry, suggestion and default as bare numbers, even between quantities: 303.15
    // K becomes 303.15 Pa, shown as 0.0030315 bar.
    p.Assign(t);
    EXPECT_EQ(p.Entered(), t.Entered());
    EXPECT_EQ(p.Suggested(), t.Suggested());
    EXPECT_EQ(p.Default(), 293.15);
    EXPECT_NEAR(p.GetValue(), 303.15 / 1e5, 1e-12);

    // Anything below -3e10 counts as unset.
    Probe<TvbkNoUnit> n(5.0);
    n.SetSIValue(-3.5e10);
    EXPECT_TRUE(n.IsDefault());
    EXPECT_EQ(n.GetSIValue(), 5.0);
    n.SetValue(7.25);
    EXPECT_EQ(n.GetValue(), 7.25);
    EXPECT_EQ(n.GetSIValue(), 7.25);
    EXPECT_EQ(n.GetUnitStr(), "-");
    // The limit itself is still a value; only numbers below it are unset.
    EXPECT_TRUE(IsUnsetValue(-3.0000001e10));
    EXPECT_FALSE(IsUnsetValue(-3e10));

    // A display value that does not convert stores the failure value,
    // which counts as unset.
    SetCurrentUnit(TUnitQuantity::Temperature, 0);
    t.SetValue(40.0);
    EXPECT_TRUE(t.IsDefault());
    EXPECT_EQ(t.GetValue(), UnitConvFailValue);
    EXPECT_NEAR(t.GetSIValue(), 298.15, 1e-12);
}

TEST_F(ValueWithUnit, QuantityClassesUseTheirUnits)
{
    SetAmericanUnits();
    struct Row {
        // The rows refer to the objects declared below, which therefore have to outlive the table.
        const TvbkValueWithUnit& v;
        double shown;
        const char* label;
    };
    TvbkTemperature t(273.15);
    // A difference is scaled without the offset of 32: 5 K is 9 °F. Per degree the factor is
    // inverted, so 1.8 % per kelvin is 1 % per °F.
    TvbkTemperatureDiff dt(5.0);
    TvbkPctPerTemperatureDiff pct(1.8);
    TvbkPressure p(6894.757);
    TvbkPressureDiff dp(6894.757 * 2.0);
    // This class holds bar per kelvin, while the pressure classes hold pascal: 0.06894757 bar is 1
    // psi, and the 1.8 cancels on conversion to °F.
    TzavPressureDiffPerTemperatureDiff dpdt(0.06894757 * 1.8);
    TvbkPower w(1000.0);
    TvbkCoolingCapacity qc(293.0711);
    TvbkHeatingCapacity qh(2930.711);
    TvbkHeatFlowRate qf(293.0711 * 3.0);
    TvbkVolume vol(0.003785411784);
    TvbkVolumeFlow vf(6.30902e-05);
    TvbkArea a(0.09290304);
    const Row rows[] = {
        {t, 32.0, "°F"},      {dt, 9.0, "°F"},       {pct, 1.0, "%/°F"},   {p, 1.0, "psi"},
        {dp, 2.0, "psi"},     {dpdt, 1.0, "psi/°F"}, {w, 1.0, "kW"},       {qc, 1.0, "kBTU/h"},
        {qh, 10.0, "kBTU/h"}, {qf, 3.0, "kBTU/h"},   {vol, 1.0, "US gal"}, {vf, 1.0, "gal/min"},
        {a, 1.0, "ft^2"},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(r.v.GetValue(), r.shown, 1e-9) << r.label;
        EXPECT_EQ(r.v.GetUnitStr(), r.label);
    }
}

}  // namespace
