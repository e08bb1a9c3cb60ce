// Life-cycle cost of one alternative (present values against the sum of
// discounted years, shares, the curve over the years, storage and copying)
// and the comparison of two alternatives by payback, internal rate of
// return and net present value.
#include "CvbkSimplePayback.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Sets the user's currency symbol for one test.
struct TScopedCurrency {
    // The symbol is set outside the object under test, so the destructor has to withdraw it, even
    // when a failed assertion leaves the test early. It passes nullptr and not an earlier symbol,
    // so an inner scope would not bring back the symbol of an outer one.
    explicit TScopedCurrency(const char* Currency) { vbkSetUserCurrencyString(Currency); }
    ~TScopedCurrency() { vbkSetUserCurrencyString(nullptr); }
};

// Sum over the years 1..N of Amount / (1 + I)^t.
double DiscountedYears(double Amount, double I, int N)
{
    // Added up year by year as a check that does not rely on PresentValueFactor. The first payment
    // falls at the end of year 1 and is already discounted; N = 0 gives 0 and I = 0 gives N *
    // Amount.
    double sum = 0;
    for (int t = 1; t <= N; ++t)
        sum += Amount / std::pow(1 + I, t);
    return sum;
}

// Returns only the inputs, with the default rates of 4 % and 2 %; the results stay at zero until
// CalcLifeCycleCost or CalcSimplePayback has run.
TvbkLifeCycleCost Alternative(double Initial, double AnnualCost, double LifeTime = 10)
{
    TvbkLifeCycleCost lcc;
    lcc.SetEquipmentCost(Initial);
    lcc.SetEnergyConsumption(AnnualCost);  // at the default price of 1
    lcc.SetLifeTime(LifeTime);
    return lcc;
}

TEST(LifeCycleCost, DefaultsAndTheirDiscounting)
{
    TScopedCurrency currency("kr.");
    TvbkLifeCycleCost lcc;
    EXPECT_EQ(lcc.InterestRate(), 4.0);
    EXPECT_EQ(lcc.InflationRate(), 2.0);
    EXPECT_EQ(lcc.LifeTime(), 10.0);
    EXPECT_EQ(lcc.EnergyPrice(), 1.0);
    EXPECT_EQ(lcc.BackupEnergyPrice(), 0.0);
    EXPECT_EQ(lcc.CurrencyStr(), "kr.");
    // The effective rate is a result and not an input: it stays 0 until CalcLifeCycleCost derives
    // it from the two rates, here (4 - 2) / 102 = 1.96078 %.
    EXPECT_EQ(lcc.EffInterestRate(), 0.0);

    lcc.SetEnergyConsumption(1);
    lcc.CalcLifeCycleCost();
    EXPECT_NEAR(lcc.EffInterestRate(), 1.96078, 1e-5);
    EXPECT_NEAR(lcc.PVEnergyCost(), 9.00104, 1e-5);  // the present-value factor
    EXPECT_NEAR(lcc.PVEnergyCost(), DiscountedYears(1, 0.02 / 1.02, 10), 1e-12);
    // No equipment or installation cost was set, so the curve starts at zero.
    EXPECT_EQ(lcc.LCCAtYear(0), 0.0);
}

TEST(LifeCycleCost, PresentValuesAreTheDiscountedYears)
{
    // Equal rates (2/2 and 0/0) mean no discounting, 1 against 3 gives a negative effective rate,
    // 30 against -5 a high one of 35 / 95, and a life time of 0 leaves no operating cost at all.
    struct {
        double Interest, Inflation;
        int Years;
    } cases[] = {{4, 2, 10}, {8, 0, 25}, {2, 2, 15}, {1, 3, 20}, {0, 0, 1}, {30, -5, 40}, {5, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Interest << " % " << c.Inflation << " % " << c.Years << " years");
        TvbkLifeCycleCost lcc;
        lcc.SetInterestRate(c.Interest);
        lcc.SetInflationRate(c.Inflation);
        lcc.SetLifeTime(c.Years);
        lcc.SetEquipmentCost(5000);
        lcc.SetInstallationCost(1500);
        lcc.SetEnergyConsumption(20000);
        lcc.SetEnergyPrice(0.25);
        lcc.SetBackupEnergyConsumption(3000);
        lcc.SetBackupEnergyPrice(0.5);
        lcc.SetMaintenanceCost(400);
        lcc.CalcLifeCycleCost();

        // This is (1 + interest) / (1 + inflation) - 1 with both rates in percent: 8 and 0 give
        // 0.08, 1 and 3 give -2 / 103.
        const double i = (c.Interest - c.Inflation) / (100 + c.Inflation);
        EXPECT_NEAR(lcc.EffInterestRate(), 100 * i, 1e-12);
        EXPECT_EQ(lcc.InitialCost(), 6500.0);
        EXPECT_EQ(lcc.YearlyEnergyCost(), 20000 * 0.25 + 3000 * 0.5);
        // The 6500 here is the yearly energy cost, 5000 + 1500, which has the same value as the
        // initial cost. Initial cost is not part of the annual cost.
        EXPECT_EQ(lcc.TotalAnnualCost(), 6500.0 + 400);
        // The tolerance grows with the number of years; the + 1 keeps it above zero for the life
        // time of 0.
        EXPECT_NEAR(lcc.PVEnergyCost(), DiscountedYears(6500, i, c.Years), 1e-9 * 6500 * (c.Years + 1));
        EXPECT_NEAR(lcc.PVMaintenanceCost(), DiscountedYears(400, i, c.Years), 1e-9 * 400 * (c.Years + 1));
        EXPECT_NEAR(lcc.PVOperatingCost(), lcc.PVEnergyCost() + lcc.PVMaintenanceCost(),
                    1e-9 * 6900 * c.Years);
        EXPECT_DOUBLE_EQ(lcc.LifeCycleCost(), lcc.InitialCost() + lcc.PVOperatingCost());
        if (c.Interest == c.Inflation) {
            EXPECT_DOUBLE_EQ(lcc.LifeCycleCost(), lcc.InitialCost() + c.Years * lcc.TotalAnnualCost());
        }
        // The shares are whole numbers, so their sum can be compared exactly.
        EXPECT_EQ(lcc.InitialCostPct() + lcc.PVEnergyCostPct() + lcc.PVMaintenanceCostPct(), 100);

        // The curve starts at the initial cost, grows every year and ends at
        // the life-cycle cost.
        EXPECT_EQ(lcc.LCCAtYear(0), lcc.InitialCost());
        EXPECT_NEAR(lcc.LCCAtYear(c.Years), lcc.LifeCycleCost(), 1e-12 * lcc.LifeCycleCost());
        // Each step compares a point with the one a hundredth of the life time earlier. The extra
        // 0.01 year keeps the two apart when the life time is 0, and it also takes the last step
        // just past the end of the life time, where the curve must still rise.
        for (int k = 1; k <= 100; ++k)
            ASSERT_GT(lcc.LCCAtYear(k * c.Years / 100.0 + 0.01), lcc.LCCAtYear((k - 1) * c.Years / 100.0))
                << k;
    }
}

// The energy share comes out as what the other two leave of 100. Three equal costs give 33 and 33,
// so energy gets 34; a total of zero or less gives 0 and 0, so energy gets 100.
TEST(LifeCycleCost, SharesAreWholePercentsThatAddUpTo100)
{
    struct {
        const char* Name;
        double Initial, Energy, Maintenance;
        int InitialPct, EnergyPct, MaintenancePct;
    } cases[] = {
        {"initial cost alone", 100, 0, 0, 100, 0, 0},
        {"nothing", 0, 0, 0, 0, 100, 0},
        {"negative total", -50, 0, 0, 0, 100, 0},
        // 12.5 % and 87.5 %: halves go to the even neighbour, so the energy
        // share is 0 and not -1.
        {"halves", 12.5, 0, 87.5, 12, 0, 88},
        {"mixed", 30, 50, 20, 30, 50, 20},
        {"rounded", 1, 1, 1, 33, 34, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TvbkLifeCycleCost lcc;
        lcc.SetInterestRate(2);  // no discounting: the present-value factor is the life time
        // With one year and no discounting the factor is 1, so each yearly amount is its own
        // present value. Where a case adds up to 100, its costs can be read directly as percents.
        lcc.SetLifeTime(1);
        lcc.SetEquipmentCost(c.Initial);
        lcc.SetEnergyConsumption(c.Energy);
        lcc.SetMaintenanceCost(c.Maintenance);
        lcc.CalcLifeCycleCost();
        EXPECT_EQ(lcc.InitialCostPct(), c.InitialPct);
        EXPECT_EQ(lcc.PVEnergyCostPct(), c.EnergyPct);
        EXPECT_EQ(lcc.PVMaintenanceCostPct(), c.MaintenancePct);
    }
}

TEST(LifeCycleCost, RatesThatCannotBeDiscountedRaise)
{
    TvbkLifeCycleCost lcc = Alternative(100, 10);
    // An inflation of -100 % makes the divisor 100 + inflation zero.
    lcc.SetInflationRate(-100);
    EXPECT_THROW(lcc.CalcLifeCycleCost(), EMathError);
    lcc.SetInflationRate(0);
    // With inflation back at 0 the effective rate is -150 %, which is below the limit of -100 %
    // where 1 + rate reaches zero.
    lcc.SetInterestRate(-150);
    EXPECT_THROW(lcc.CalcLifeCycleCost(), EMathError);
    EXPECT_THROW(PresentValueFactor(-1, 10), EMathError);
    // A rate this close to zero counts as none, and the factor is then the life time itself, not
    // rounded to whole years.
    EXPECT_EQ(PresentValueFactor(1e-13, 7.5), 7.5);
}

// Gives every input a value of its own that differs from its default, so a field that is skipped
// or swapped when stored or copied shows up in the comparisons.
TvbkLifeCycleCost Calculated()
{
    TvbkLifeCycleCost lcc;
    lcc.SetEquipmentCost(12000);
    lcc.SetInstallationCost(3000);
    lcc.SetInterestRate(5.5);
    lcc.SetInflationRate(1.5);
    lcc.SetEnergyConsumption(43000);
    lcc.SetEnergyPrice(0.31);
    lcc.SetBackupEnergyConsumption(2500);
    lcc.SetBackupEnergyPrice(0.12);
    lcc.SetMaintenanceCost(800);
    lcc.SetLifeTime(15);
    lcc.SetCurrencyStr("\xE2\x82\xAC");
    lcc.CalcLifeCycleCost();
    return lcc;
}

// The 17 stored fields.
std::vector<double> StoredNumbers(const TvbkLifeCycleCost& L)
{
    // These are the 16 numbers among them; the currency is text and has to be compared separately.
    // A new stored number must be added here too, or the storage and copy tests will not notice
    // when it is lost.
    return {L.EquipmentCost(),     L.InitialCost(),       L.LifeCycleCost(),    L.InterestRate(),
            L.InstallationCost(),  L.EnergyConsumption(), L.EnergyPrice(),      L.BackupEnergyConsumption(),
            L.BackupEnergyPrice(), L.MaintenanceCost(),   L.PVOperatingCost(),  L.TotalAnnualCost(),
            L.LifeTime(),          L.InflationRate(),     L.YearlyEnergyCost(), L.EffInterestRate()};
}

TEST(LifeCycleCost, StorageWritesTheKeysInOrderAndReadsThemBack)
{
    const TvbkLifeCycleCost source = Calculated();
    TvbkBinaryIniFile ini(false);
    source.SaveToIni(ini, "LCC");
    TvbkStringList keys;
    ini.ReadSection("LCC", keys);
    EXPECT_EQ(keys, (TvbkStringList{"EquipmentCost", "InitialCost", "LifeCycleCost", "InterestRate",
                                    "InstallationCost", "EnergyConsumption", "EnergyPrice",
                                    "BackupEnergyConsumption", "BackupEnergyPrice", "MaintenanceCost",
                                    "PVOperatingCost", "TotalAnnualCost", "LifeTime", "CurrencyStr",
                                    "InflationRate", "YearlyEnergyCost", "EffInterestRate"}));
    for (const std::string& key : keys.Lines()) {
        // Room for 16 bytes, so a value longer than the expected 8 would show in the returned
        // length. Numbers are stored as binary doubles, which is why they can be compared exactly
        // after loading.
        double bytes[2];
        if (key == "CurrencyStr")
            EXPECT_EQ(ini.ReadData("LCC", key, bytes, sizeof bytes), 2);  // one ANSI byte and the zero
        else
            EXPECT_EQ(ini.ReadData("LCC", key, bytes, sizeof bytes), 8) << key;
    }

    // Nothing is calculated after loading: the initial cost, the life-cycle cost and the other
    // stored results must come from the file.
    TvbkLifeCycleCost loaded;
    loaded.LoadFromIni(ini, "LCC");
    EXPECT_EQ(StoredNumbers(loaded), StoredNumbers(source));
    EXPECT_EQ(loaded.CurrencyStr(), "\xE2\x82\xAC");
    // The shares and two of the present values are not stored.
    EXPECT_EQ(loaded.InitialCostPct(), 0);
    EXPECT_EQ(loaded.PVEnergyCostPct(), 0);
    EXPECT_EQ(loaded.PVEnergyCost(), 0.0);
    EXPECT_EQ(loaded.PVMaintenanceCost(), 0.0);

    // Missing keys keep the fields; a missing currency is the locale's.
    TScopedCurrency currency("CHF");
    // Starts from a filled object, so that kept numbers can be told from defaults. The currency is
    // the exception: the one it already has is replaced although the section is missing.
    TvbkLifeCycleCost kept = Calculated();
    kept.LoadFromIni(ini, "Other");
    EXPECT_EQ(StoredNumbers(kept), StoredNumbers(source));
    EXPECT_EQ(kept.CurrencyStr(), "CHF");
    // With a single key gone, only that field keeps its earlier value of 7; the others are still
    // read.
    ini.DeleteKey("LCC", "LifeTime");
    TvbkLifeCycleCost partly;
    partly.SetLifeTime(7);
    partly.LoadFromIni(ini, "LCC");
    EXPECT_EQ(partly.LifeTime(), 7.0);
    EXPECT_EQ(partly.EquipmentCost(), 12000.0);
}

TEST(LifeCycleCost, AssignCopiesTheStoredFields)
{
    const TvbkLifeCycleCost source = Calculated();
    TvbkLifeCycleCost copy;
    copy.Assign(source);
    EXPECT_EQ(StoredNumbers(copy), StoredNumbers(source));
    EXPECT_EQ(copy.CurrencyStr(), source.CurrencyStr());
    // Shows that the source really has a present value, so the zeros in the copy mean that it was
    // not copied.
    EXPECT_NE(source.PVEnergyCost(), 0.0);
    EXPECT_EQ(copy.PVEnergyCost(), 0.0);
    EXPECT_EQ(copy.PVMaintenanceCost(), 0.0);
    EXPECT_EQ(copy.InitialCostPct(), 0);
    EXPECT_EQ(copy.PVEnergyCostPct(), 0);
    EXPECT_EQ(copy.PVMaintenanceCostPct(), 0);
    // Once calculated, the copy gives the source's results.
    copy.CalcLifeCycleCost();
    // The same inputs go through the same arithmetic, so the results must match to the last bit.
    EXPECT_EQ(copy.PVEnergyCost(), source.PVEnergyCost());
    EXPECT_EQ(copy.PVEnergyCostPct(), source.PVEnergyCostPct());
}

TEST(CashFlows, TheInternalRateMakesTheNetPresentValueZero)
{
    // The fourth series is zero at both rates: -100 + 230 / 1.1 - 132 / 1.21 and -100 + 230 / 1.2
    // - 132 / 1.44. The loop therefore checks only that the net present value vanishes and accepts
    // either rate.
    const std::vector<std::vector<double>> series = {
        {-1000, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250},
        {-1000, 300, 400, 500},
        {-500, -500, 200, 300, 400, 500, 100},
        {-100, 230, -132},  // two rates: 10 % and 20 %
        {-1000, 1000},
        {-1000, 100, 100},  // a negative rate
    };
    for (const auto& cf : series) {
        SCOPED_TRACE(testing::Message() << cf.size() << " flows, first " << cf[0]);
        // The first argument is the starting guess, as a fraction.
        const double r = InternalRateOfReturn(0.1, cf);
        EXPECT_GT(r, -1);
        EXPECT_NEAR(NetPresentValue(r, cf), 0, 1e-9 * std::fabs(cf[0]));
    }
    EXPECT_NEAR(InternalRateOfReturn(0.1, series[0]), 0.2140647, 1e-7);
    EXPECT_NEAR(InternalRateOfReturn(0.1, series[4]), 0.0, 1e-15);
    // The flows return just 200 of the 1000, so only a rate below zero, but above -1, can balance
    // them.
    EXPECT_LT(InternalRateOfReturn(0.1, series[5]), 0);

    // The first flow is not discounted.
    EXPECT_NEAR(NetPresentValue(0.1, {-100, 110}), 0.0, 1e-12);
    // A lone first flow is returned unchanged at any valid rate.
    EXPECT_DOUBLE_EQ(NetPresentValue(0.25, {7}), 7.0);
    // Flows of one sign have the rate -1; no flows at all none.
    EXPECT_EQ(InternalRateOfReturn(0.1, {-1000, 0, 0}), -1.0);
    EXPECT_EQ(InternalRateOfReturn(0.1, {1000, 10}), -1.0);
    // With flows that are all zero every rate would fit, so this raises and does not return -1 as
    // flows of one sign do.
    EXPECT_THROW(InternalRateOfReturn(0.1, {0, 0, 0}), EMathError);
    EXPECT_THROW(InternalRateOfReturn(-1, series[0]), EMathError);
    EXPECT_THROW(NetPresentValue(-1, series[0]), EMathError);
    EXPECT_THROW(NetPresentValue(-1.5, series[0]), EMathError);
}

// The -7 is a marker that none of the comparisons here expects as a result; a field that still
// holds it was not written.
struct TPayback {
    double PaybackA = -7, PaybackB = -7, IrrA = -7, IrrB = -7, NpvA = -7, NpvB = -7;
};

// The alternatives are passed as non-const references because CalcSimplePayback also calculates
// both of them, which changes the caller's objects.
TPayback Compare(TvbkLifeCycleCost& A, TvbkLifeCycleCost& B)
{
    TPayback r;
    CalcSimplePayback(A, B, r.PaybackA, r.PaybackB, r.IrrA, r.IrrB, r.NpvA, r.NpvB);
    return r;
}

TEST(SimplePayback, TheDearerAlternativeIsPaidBackByItsSaving)
{
    // A costs 1000 more and 250 less each year.
    TvbkLifeCycleCost a = Alternative(2000, 750);
    TvbkLifeCycleCost b = Alternative(1000, 1000);
    TPayback r = Compare(a, b);
    EXPECT_EQ(a.InitialCost(), 2000.0);  // both were calculated
    EXPECT_EQ(b.TotalAnnualCost(), 1000.0);
    // Extra cost over yearly saving, 1000 / 250, without discounting. The cheaper alternative gets
    // 0 for all three of its results.
    EXPECT_EQ(r.PaybackA, 4.0);
    EXPECT_EQ(r.PaybackB, 0.0);
    EXPECT_NEAR(r.IrrA, 21.41, 0.01);
    EXPECT_NEAR(r.NpvA, 1250.26, 0.01);
    // The factor for 1.96078 % over 10 years is 9.00104, so 250 * 9.00104 - 1000 = 1250.26.
    EXPECT_NEAR(r.NpvA, 250 * PresentValueFactor(a.EffInterestRate() / 100, 10) - 1000, 1e-9);
    EXPECT_EQ(r.IrrB, 0.0);
    EXPECT_EQ(r.NpvB, 0.0);
    const std::vector<double> flows = {-1000, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250};
    // The comparison returns its rates in percent, whereas NetPresentValue expects a fraction.
    EXPECT_NEAR(NetPresentValue(r.IrrA / 100, flows), 0, 1e-9);

    // The same with the roles swapped: B invests, discounted at B's rate.
    TvbkLifeCycleCost a2 = Alternative(1000, 1000);
    TvbkLifeCycleCost b2 = Alternative(2000, 750);
    // Only B gets 6 %, so its effective rate is 4 / 102 while A's stays 2 / 102. The expected
    // value below therefore shows whose rate was used.
    b2.SetInterestRate(6);
    r = Compare(a2, b2);
    EXPECT_EQ(r.PaybackA, 0.0);
    EXPECT_EQ(r.PaybackB, 4.0);
    EXPECT_NEAR(r.IrrB, 21.41, 0.01);
    EXPECT_NEAR(r.NpvB, 250 * PresentValueFactor(4.0 / 102, 10) - 1000, 1e-9);
    EXPECT_EQ(r.IrrA, 0.0);
    EXPECT_EQ(r.NpvA, 0.0);
}

TEST(SimplePayback, NoSavingMeansNoPayback)
{
    // A payback of 1e10 stands for never and a rate of -100 for flows of one sign. At equal
    // initial costs B is treated as the investor: with a saving of 100 its payback is 0 / 100 = 0,
    // and its flows are all positive or zero, hence -100. Identical alternatives have only zero
    // flows, for which InternalRateOfReturn raises, yet the comparison must return 0.
    struct {
        const char* Name;
        double InitialA, AnnualA, InitialB, AnnualB;
        double PaybackA, PaybackB, IrrA, IrrB;
    } cases[] = {
        {"B dearer, no saving", 1000, 500, 2000, 500, 0, 1e10, 0, -100},
        {"B dearer and costlier", 1000, 500, 2000, 600, 0, 1e10, 0, -100},
        // The divisor of A's payback is zero: no infinity.
        {"A dearer, equal yearly costs", 2000, 500, 1000, 500, 1e10, 0, -100, 0},
        // A negative payback is returned as it is.
        {"A dearer and costlier", 2000, 600, 1000, 500, -10, 0, -100, 0},
        // Identical alternatives: nothing to pay back and no rate at all.
        {"identical", 1000, 500, 1000, 500, 0, 1e10, 0, 0},
        {"same initial cost, B cheaper", 1000, 500, 1000, 400, 0, 0, 0, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TvbkLifeCycleCost a = Alternative(c.InitialA, c.AnnualA);
        TvbkLifeCycleCost b = Alternative(c.InitialB, c.AnnualB);
        const TPayback r = Compare(a, b);
        EXPECT_EQ(r.PaybackA, c.PaybackA);
        EXPECT_EQ(r.PaybackB, c.PaybackB);
        // Guards against a division by a yearly saving of zero.
        EXPECT_TRUE(std::isfinite(r.PaybackA) && std::isfinite(r.PaybackB));
        EXPECT_EQ(r.IrrA, c.IrrA);
        EXPECT_EQ(r.IrrB, c.IrrB);
    }
}

TEST(SimplePayback, LifeTimesOfDifferentLengths)
{
    // B lives 15 years against A's 10: its flows run over its own 15 years.
    TvbkLifeCycleCost a = Alternative(1000, 1000, 10);
    TvbkLifeCycleCost b = Alternative(2000, 750, 15);
    TPayback r = Compare(a, b);
    EXPECT_EQ(r.PaybackB, 4.0);
    EXPECT_NEAR(r.NpvB, 250 * PresentValueFactor(b.EffInterestRate() / 100, 15) - 1000, 1e-9);
    // Sixteen flows: the investment in year 0 and a saving in each of the years 1 to 15. The
    // saving of 250 goes on after A's 10 years have ended.
    std::vector<double> flows(16, 250.0);
    flows[0] = -1000;
    EXPECT_NEAR(r.IrrB / 100, InternalRateOfReturn(0.1, flows), 1e-12);

    // A dearer with a 10.5-year life (10, halves to even) against B's 20:
    // A's flows stop after its 10 years.
    TvbkLifeCycleCost a2 = Alternative(2000, 750, 10.5);
    TvbkLifeCycleCost b2 = Alternative(1000, 1000, 20);
    r = Compare(a2, b2);
    // Uses 10 and not 10.5 years: the comparison rounds the life time to whole years, although a
    // single alternative is discounted over the fractional one.
    EXPECT_NEAR(r.NpvA, 250 * PresentValueFactor(a2.EffInterestRate() / 100, 10) - 1000, 1e-9);
    EXPECT_NEAR(r.IrrA, 21.41, 0.01);

    // B with 11.5 years rounds to 12.
    TvbkLifeCycleCost b3 = Alternative(2000, 750, 11.5);
    // Halves go to the even neighbour, so 10.5 falls to 10 but 11.5 rises to 12. Reusing a is
    // fine, because it is calculated afresh from its inputs.
    r = Compare(a, b3);
    EXPECT_NEAR(r.NpvB, 250 * PresentValueFactor(b3.EffInterestRate() / 100, 12) - 1000, 1e-9);
}

TEST(SimplePayback, ALifeTimeBelowZeroRaisesBeforeAnythingIsWritten)
{
    // -0.6 rounds to -1 and is refused like -1 itself; a value that is not a number and one far
    // too large raise the same exception. Only -1 is given to A and the rest go to B, so both life
    // times are covered.
    for (const double life : {-1.0, -0.6, std::nan(""), 2e6}) {
        SCOPED_TRACE(life);
        TvbkLifeCycleCost a = Alternative(2000, 750);
        TvbkLifeCycleCost b = Alternative(1000, 1000);
        (life == -1.0 ? a : b).SetLifeTime(life);
        TPayback r;
        EXPECT_THROW(CalcSimplePayback(a, b, r.PaybackA, r.PaybackB, r.IrrA, r.IrrB, r.NpvA, r.NpvB),
                     EArgumentOutOfRangeException);
        EXPECT_EQ(r.PaybackA, -7.0);
        EXPECT_EQ(r.NpvB, -7.0);
        // Both life times must be checked before either alternative is calculated: even the one
        // with a valid life time has to be left untouched.
        EXPECT_EQ(a.InitialCost(), 0.0);  // not calculated
        EXPECT_EQ(b.InitialCost(), 0.0);
    }
    // -0.5 rounds to 0 years: the investment is never paid back in time.
    TvbkLifeCycleCost a = Alternative(1000, 1000, -0.5);
    TvbkLifeCycleCost b = Alternative(2000, 750, -0.5);
    const TPayback r = Compare(a, b);
    // The payback is still 1000 / 250, since it does not depend on the life time. With no years of
    // saving the only flow is the -1000 in year 0, which gives a rate of -100 and a net present
    // value of -1000.
    EXPECT_EQ(r.PaybackB, 4.0);
    EXPECT_EQ(r.IrrB, -100.0);
    EXPECT_EQ(r.NpvB, -1000.0);
}

}  // namespace
