// The rain-water tank hour by hour, the range of tank sizes, rain files and
// the stored settings.
#include "NonFileInputs.h"
#include "TestSupport.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Rainwater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

// One kilogram of water evaporated in Hour.
void EvaporateOneKg(TvbkRainwaterInfo& info, int Hour)
{
    // SetEvaporation takes a rate in kg/s, and 1/3600 kg/s held for the 3600 s of an hour gives 1
    // kg. Hours count from 1.
    info.SetEvaporation(Hour, 1.0 / 3600.0);
}

// The tank content after every hour.
std::vector<double> RunTank(TvbkRainwaterInfo& info, TvbkWaterUsageInfo& usage)
{
    // Collects the content in m³, with hour h at index h - 1. The callback also checks that it
    // gets the hours 1 to 8760 in order without gaps: on entry the vector's size is the number of
    // hours already seen.
    std::vector<double> tank;
    info.CalcTank(usage, [&](TvbkRainwaterInfo& Sender, int Hour, double TankWater) {
        EXPECT_EQ(&Sender, &info);
        EXPECT_EQ(Hour, static_cast<int>(tank.size()) + 1);
        tank.push_back(TankWater);
    });
    EXPECT_EQ(tank.size(), 8760u);
    return tank;
}

// Ends the lines with CR LF, while other tests below write plain LF, so the reader is tried with
// both.
std::string RainFile(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& l : lines)
        text += l + "\r\n";
    return text;
}

}  // namespace

TEST(RainwaterTest, OneHourOfEvaporationWithAnEmptyAndAFullTank)
{
    struct Case {
        const char* name;
        double rainMm;   // rain in hour 1
        double tankVol;  // m³
        double mRain, mSupply, tankAfter;
    };
    // Defaults: bleed-off 20 %, recharging loss 11.5 %, mCirc 0, so 1 kg
    // evaporated needs 1.25 kg of make-up water with 0.25 kg bleed-off.
    const Case cases[] = {
        {"empty tank", 0.0, 10.0, 0.0, 1.25 * 1.115, 0.0},
        {"tank holds more than the make-up", 1.0, 10.0, 1.25, 0.0, 0.01 - 0.00125},
        {"tank of no size loses its rain", 1.0, 0.0, 0.0, 1.25 * 1.115, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TvbkRainwaterInfo info;
        info.RoofArea().SetSIValue(10.0);  // 1 mm on 10 m² is 10 kg
        // The file has a single line. The hours it does not reach get no rain, so what happens in
        // hour 1 is the whole year.
        std::string rain = RainFile({std::to_string(c.rainMm)});
        testsupport::TempDir dir;
        testsupport::WriteText(dir / "Site.RainWater", rain);
        ASSERT_TRUE(info.LoadRain(dir.path().string(), "Site"));
        EvaporateOneKg(info, 1);
        TvbkWaterUsageInfo usage;
        usage.TankVol = c.tankVol;
        const std::vector<double> tank = RunTank(info, usage);
        EXPECT_DOUBLE_EQ(usage.SumMakeUp, 1.25);
        EXPECT_DOUBLE_EQ(usage.SumBleed, 0.25);
        EXPECT_DOUBLE_EQ(usage.SumEvap, 1.0);
        EXPECT_DOUBLE_EQ(usage.SumRain, c.mRain);
        EXPECT_NEAR(usage.SumSupply, c.mSupply, 1e-12);
        // The drain takes the bleed-off, and the recharging loss of 1.25 * 0.115 = 0.14375 kg when
        // the softener had to run. Make-up from the tank causes no such loss.
        EXPECT_NEAR(usage.SumDrain, 0.25 + (c.mSupply > 0 ? 1.25 * 0.115 : 0.0), 1e-12);
        EXPECT_NEAR(tank[0], c.tankAfter, 1e-12);
        // Without further rain or evaporation the content stays the same to the last hour: the
        // tank itself loses nothing.
        EXPECT_NEAR(tank[8759], c.tankAfter, 1e-12);
        EXPECT_DOUBLE_EQ(usage.MonthMakeUp[0], 1.25);
    }
}

TEST(RainwaterTest, RainWithoutEvaporationFillsTheTankUpToItsSize)
{
    TvbkRainwaterInfo info;
    info.RoofArea().SetSIValue(100.0);
    testsupport::TempDir dir;
    testsupport::WriteText(dir / "Wet.RainWater", RainFile({"2", "3", "0", "10"}));  // 200, 300, 0, 1000 kg
    ASSERT_TRUE(info.LoadRain(dir.path().string(), "Wet"));
    TvbkWaterUsageInfo usage;
    usage.TankVol = 1.0;  // 1000 kg
    const std::vector<double> tank = RunTank(info, usage);
    EXPECT_NEAR(tank[0], 0.2, 1e-12);
    EXPECT_NEAR(tank[1], 0.5, 1e-12);
    EXPECT_NEAR(tank[2], 0.5, 1e-12);
    // 500 kg plus 1000 kg of rain would be 1500 kg; the tank keeps its 1000 kg and the rest is
    // lost.
    EXPECT_NEAR(tank[3], 1.0, 1e-12);
    EXPECT_EQ(usage.SumMakeUp, 0.0);
    // SumRain counts the rain drawn as make-up, not the rain that fell or was stored, so it is 0
    // here although the tank is full.
    EXPECT_EQ(usage.SumRain, 0.0);
    EXPECT_EQ(usage.SumSupply, 0.0);
}

TEST(RainwaterTest, YearBalancesCloseAndMonthsAddUpToTheYear)
{
    TvbkRainwaterInfo info;
    info.RoofArea().SetSIValue(50.0);
    // A circulating flow above 0 is needed for drift losses. With the default of 0 the wind terms
    // in the balances below would vanish and go untested.
    info.SetmCirc(2.0);
    testsupport::TempDir dir;
    std::string rain;
    for (int h = 0; h < 8760; ++h)
        rain += (h % 97 == 0 ? "1.5" : "0") + std::string("\n");
    testsupport::WriteText(dir / "Year.RainWater", rain);
    ASSERT_TRUE(info.LoadRain(dir.path().string(), "Year"));
    // Evaporation pauses in every fifth hour and otherwise runs from 0.001 to 0.007 kg/s, so the
    // tank sees hours with and without demand against the rain of every 97th hour.
    for (int h = 1; h <= 8760; ++h)
        info.SetEvaporation(h, h % 5 == 0 ? 0.0 : 0.001 * (1 + h % 7));
    TvbkWaterUsageInfo usage;
    usage.TankVol = 2.0;
    info.CalcTank(usage);

    EXPECT_NEAR(usage.SumEvap, info.YearlyEvaporation(), 1e-9 * usage.SumEvap);
    // Make-up water is what evaporates, drifts and is bled off, and comes
    // from the tank or the softener.
    EXPECT_NEAR(usage.SumMakeUp, usage.SumEvap + usage.SumWind + usage.SumBleed, 1e-9 * usage.SumMakeUp);
    EXPECT_NEAR(usage.SumUsed, usage.SumEvap + usage.SumWind, 1e-9 * usage.SumUsed);
    const double soft = usage.SumMakeUp - usage.SumRain;
    EXPECT_NEAR(usage.SumRecharge, 0.115 * soft, 1e-9 * usage.SumMakeUp);
    EXPECT_NEAR(usage.SumSupply, soft + usage.SumRecharge, 1e-9 * usage.SumMakeUp);
    // Both sources must have supplied water. Otherwise the balances above would hold with one of
    // them at zero and say nothing about how the two are shared.
    EXPECT_GT(usage.SumRain, 0.0);
    EXPECT_GT(soft, 0.0);
    // The rain used cannot exceed the rain fallen on the roof.
    EXPECT_LE(usage.SumRain, 91 * 1.5 * 50.0);

    const std::pair<double, const TvbkWaterMonthArray*> sums[] = {
        {usage.SumSupply, &usage.MonthSupply}, {usage.SumRecharge, &usage.MonthRecharge},
        {usage.SumRain, &usage.MonthRain},     {usage.SumMakeUp, &usage.MonthMakeUp},
        {usage.SumDrain, &usage.MonthDrain},   {usage.SumBleed, &usage.MonthBleed},
        {usage.SumEvap, &usage.MonthEvap},     {usage.SumWind, &usage.MonthWind},
        {usage.SumUsed, &usage.MonthUsed}};
    for (const auto& [sum, months] : sums) {
        double total = 0.0;
        for (double m : *months)
            total += m;
        EXPECT_NEAR(total, sum, 1e-9 * sum);
    }
}

TEST(RainwaterTest, HoursAreBookedIntoTheirMonth)
{
    TvbkRainwaterInfo info;
    // The last hour of January, the first of February, the last of the year.
    for (int h : {744, 745, 8760})
        EvaporateOneKg(info, h);
    TvbkWaterUsageInfo usage;
    info.CalcTank(usage);
    EXPECT_DOUBLE_EQ(usage.MonthEvap[0], 1.0);
    EXPECT_DOUBLE_EQ(usage.MonthEvap[1], 1.0);
    EXPECT_DOUBLE_EQ(usage.MonthEvap[11], 1.0);
    EXPECT_DOUBLE_EQ(usage.SumEvap, 3.0);
    EXPECT_THROW(info.SetEvaporation(0, 1.0), EListError);
    EXPECT_THROW(info.SetEvaporation(8761, 1.0), EListError);
}

TEST(RainwaterTest, TankSizesFromZeroToTheLargestSaveMoreWaterTheLarger)
{
    TvbkRainwaterInfo info;
    info.RoofArea().SetSIValue(200.0);
    testsupport::TempDir dir;
    std::string rain;
    for (int h = 0; h < 8760; ++h)
        rain += (h % 300 == 0 ? "20" : "0") + std::string("\n");
    testsupport::WriteText(dir / "S.RainWater", rain);
    ASSERT_TRUE(info.LoadRain(dir.path().string(), "S"));
    for (int h = 1; h <= 8760; ++h)
        info.SetEvaporation(h, 0.01);
    info.CalcWaterConsumption();
    // The default of 10 tanks gives 11 records, because the list starts with a tank of size 0 as
    // the reference without rain use. The step is the largest size divided by the number, 200 / 10
    // = 20 m³.
    ASSERT_EQ(info.UsageList().size(), 11u);
    for (size_t k = 0; k < 11; ++k) {
        EXPECT_NEAR(info.UsageList()[k]->TankVol, 20.0 * static_cast<double>(k), 1e-9);
        if (k > 0) {
            // Neighbours may be equal. A wet hour brings 20 mm * 200 m² = 4000 kg, which fits into
            // the 20 m³ tank and is used up at 45 kg/h long before the next rain 300 hours later,
            // so larger tanks save nothing more. The strict comparison further down is therefore
            // made against size 0.
            EXPECT_LE(info.UsageList()[k]->SumSupply, info.UsageList()[k - 1]->SumSupply);
        }
    }
    EXPECT_EQ(info.UsageList()[0]->SumRain, 0.0);
    EXPECT_LT(info.UsageList()[10]->SumSupply, info.UsageList()[0]->SumSupply);
    // A second run replaces the records.
    info.SetNumTanks(4);
    info.CalcWaterConsumption();
    // Four tanks give 5 records. Appending to the old ones would give 16.
    EXPECT_EQ(info.UsageList().size(), 5u);
}

TEST(RainwaterTest, UsageRecordInitializeKeepsTheTankSizeAndAssignCopiesAll)
{
    TvbkWaterUsageInfo a;
    a.TankVol = 7.0;
    // The flows 1 to 8 are all different, so the derived figures can be traced: the drain of 12 is
    // the bleed-off 4 plus the recharging loss 8, and the water used is 1 + 2 = 3. The last
    // argument is the month counted from 1, so 3 lands at index 2.
    a.AddMassFlows(1, 2, 3, 4, 5, 6, 7, 8, 3);
    EXPECT_EQ(a.SumDrain, 12.0);
    EXPECT_EQ(a.MonthDrain[2], 12.0);
    EXPECT_EQ(a.SumUsed, 3.0);
    TvbkWaterUsageInfo b;
    b.Assign(a);
    EXPECT_EQ(b.TankVol, 7.0);
    EXPECT_EQ(b.MonthSupply[2], 7.0);
    EXPECT_EQ(b.SumRecharge, 8.0);
    a.Initialize();
    EXPECT_EQ(a.TankVol, 7.0);
    EXPECT_EQ(a.SumSupply, 0.0);
    EXPECT_EQ(a.MonthUsed[2], 0.0);
    // Month 13 throws even with flows of zero, so the month is checked regardless of the amounts.
    EXPECT_THROW(a.AddMassFlows(0, 0, 0, 0, 0, 0, 0, 0, 13), EListError);
}

TEST(RainwaterTest, RainFiles)
{
    testsupport::TempDir dir;
    const std::string folder = dir.path().string();
    TvbkRainwaterInfo info;

    // A missing file gives no rain and reports it; so does a failed read
    // after an earlier one.
    testsupport::WriteText(dir / "Ten.RainWater",
                           RainFile({"1.5", "2,25", "abc", "", " 3 ", "-4", "0", "1e1", "0.5", "9"}));
    ASSERT_TRUE(info.LoadRain(folder, "Ten"));
    // A decimal comma, blanks around a number and an exponent are accepted. Text, an empty line
    // and a negative value give 0 but still take up their hour, so the lines after them keep their
    // place in the year.
    const double expected[] = {1.5, 2.25, 0, 0, 3, 0, 0, 10, 0.5, 9};
    for (int h = 0; h < 10; ++h)
        EXPECT_DOUBLE_EQ(info.RainArray()[static_cast<size_t>(h)], expected[h]) << "hour " << h + 1;
    for (size_t h = 10; h < 8760; ++h)
        ASSERT_EQ(info.RainArray()[h], 0.0) << "hour " << h + 1;
    EXPECT_EQ(info.Location(), "Ten");

    // The previous load left 1.5 mm in the first hour. The failed one must clear it, or the new
    // location would be calculated with another site's rain.
    EXPECT_FALSE(info.LoadRain(folder, "Nowhere"));
    EXPECT_EQ(info.Location(), "Nowhere");
    EXPECT_EQ(info.RainArray()[0], 0.0);

    // No name is no error.
    EXPECT_TRUE(info.LoadRain(folder, ""));
    EXPECT_EQ(info.Location(), "");

    // More lines than hours: the rest is ignored.
    std::string longFile;
    // Lines past hour 8760 hold 99 in place of 1, so a value that wrapped around or overwrote the
    // last hour would be seen.
    for (int h = 0; h < 9000; ++h)
        longFile += std::to_string(h < 8760 ? 1 : 99) + "\n";
    testsupport::WriteText(dir / "Long.RainWater", longFile);
    ASSERT_TRUE(info.LoadRain(folder, "Long"));
    EXPECT_EQ(info.RainArray()[8759], 1.0);
}

TEST(RainwaterTest, StoredPathsBecomeNamesInTheRainFolder)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "Profiles");
    const std::string folder = (dir / "Profiles").string();
    testsupport::WriteText(dir / "Profiles" / "Oslo.RainWater", "4\n");
    // Lies one level above the rain folder with rain of its own, 7 mm. If "../x" were followed as
    // a path, the load would succeed with 7; reduced to "x" it finds no file in Profiles.
    testsupport::WriteText(dir / "x.RainWater", "7\n");

    struct Case {
        const char* stored;
        const char* name;
        bool found;
        double rain;
    };
    const Case cases[] = {
        {"C:\\Users\\Someone\\Documents\\Zav\\Quelvor\\Profiles\\Oslo", "Oslo", true, 4.0},
        {"/home/someone/Profiles/Oslo", "Oslo", true, 4.0},
        {"Oslo", "Oslo", true, 4.0},
        {"../x", "x", false, 0.0},  // nothing outside the folder
        {"..", "", true, 0.0},
        {".", "", true, 0.0},
        {"C:\\", "", true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TvbkBinaryIniFile ini(false);
        ini.WriteString("S_Rain", "Location", c.stored);
        TvbkRainwaterInfo info;
        info.Load(ini, "S_Rain");
        EXPECT_EQ(info.Location(), c.name);
        // A path that reduces to an empty name counts as no rain file chosen, which gives true
        // with zero rain. That is why ".." and "C:\" succeed while the missing "x" does not.
        EXPECT_EQ(info.LoadRain(folder, info.Location()), c.found);
        EXPECT_EQ(info.RainArray()[0], c.rain);
        // The name given directly is reduced the same way.
        EXPECT_EQ(info.LoadRain(folder, c.stored), c.found);
        EXPECT_EQ(info.Location(), c.name);
    }
}

TEST(RainwaterTest, SettingsRoundTripAndBadStoredValuesKeepDefaults)
{
    TvbkRainwaterInfo a;
    a.SetRechargingLossPct(9.0);
    a.SetWindageLossPct(0.01);
    a.SetBleedOffPct(25.0);
    a.SetLocation("Bergen");
    a.RoofArea().SetSIValue(321.0);
    a.SetNumTanks(7);
    a.MaxTankSize().SetSIValue(70.0);
    a.SelTankSize().SetSIValue(5.0);
    a.SetInstallationCosts(100.0);
    a.SetEquipmentCosts(200.0);
    a.SetMaintenanceCosts(30.0);
    a.SetmCirc(3.0);
    TvbkBinaryIniFile ini(false);
    a.Save(ini, "P_0_Rain");
    std::stringstream stream;
    ini.SaveToStream(stream);
    TvbkBinaryIniFile reread(false);
    ASSERT_TRUE(reread.LoadFromStream(stream));

    TvbkRainwaterInfo b;
    // The circulating flow is not among the stored keys. Load sets it to 0, so neither the 5 set
    // here nor the 3 of the saved object may remain.
    b.SetmCirc(5.0);
    b.Load(reread, "P_0_Rain");
    EXPECT_EQ(b.RechargingLossPct(), 9.0);
    EXPECT_EQ(b.WindageLossPct(), 0.01);
    EXPECT_EQ(b.BleedOffPct(), 25.0);
    EXPECT_EQ(b.Location(), "Bergen");
    EXPECT_EQ(b.RoofArea().GetSIValue(), 321.0);
    EXPECT_EQ(b.NumTanks(), 7);
    EXPECT_EQ(b.MaxTankSize().GetSIValue(), 70.0);
    EXPECT_EQ(b.SelTankSize().GetSIValue(), 5.0);
    EXPECT_EQ(b.InstallationCosts(), 100.0);
    EXPECT_EQ(b.EquipmentCosts(), 200.0);
    EXPECT_EQ(b.MaintenanceCosts(), 30.0);
    EXPECT_EQ(b.mCirc(), 0.0);

    TvbkBinaryIniFile order(false);
    a.Save(order, "R");
    TvbkStringList keys;
    order.ReadSection("R", keys);
    const char* expectedKeys[] = {"RechargingLossPct", "WindageLossPct", "BleedOffPct", "Location",
                                  "RoofArea", "NumTanks", "MaxTankSize", "SelTankSize",
                                  "InstallationCosts", "EquipmentCosts", "MaintenanceCosts"};
    ASSERT_EQ(keys.Count(), 11);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(keys[k], expectedKeys[k]);

    // An empty section gives the defaults.
    TvbkBinaryIniFile empty(false);
    TvbkRainwaterInfo c;
    // Load must set the defaults itself for missing keys. If it kept current values, the 50 %
    // would survive reading an empty section.
    c.SetBleedOffPct(50.0);
    c.Load(empty, "none");
    EXPECT_EQ(c.RechargingLossPct(), 11.5);
    EXPECT_EQ(c.WindageLossPct(), 0.005);
    EXPECT_EQ(c.BleedOffPct(), 20.0);
    EXPECT_EQ(c.NumTanks(), 10);
    EXPECT_EQ(c.MaxTankSize().GetSIValue(), 200.0);
    EXPECT_EQ(c.SelTankSize().GetSIValue(), 1.0);
    EXPECT_EQ(c.RoofArea().GetSIValue(), 0.0);

    // Counts outside 1..100 and bleed-offs that would need endless make-up
    // water load as their defaults.
    for (int n : {-5, 0, 101, 1000000}) {
        TvbkBinaryIniFile bad(false);
        bad.WriteInteger("R", "NumTanks", n);
        TvbkRainwaterInfo d;
        d.Load(bad, "R");
        EXPECT_EQ(d.NumTanks(), 10) << n;
    }
    // Make-up is evaporation / (1 - pct / 100): 100 % divides by zero and 150 % would give a
    // negative amount, 1 / -0.5 = -2 kg for 1 kg evaporated.
    for (double pct : {100.0, 150.0, -1.0}) {
        TvbkBinaryIniFile bad(false);
        bad.WriteFloat("R", "BleedOffPct", pct);
        TvbkRainwaterInfo d;
        d.Load(bad, "R");
        EXPECT_EQ(d.BleedOffPct(), 20.0) << pct;
    }
}

TEST(RainwaterTest, BleedOffOfAHundredPercentBooksNothing)
{
    TvbkRainwaterInfo info;
    // The setter takes the 100 % that Load replaces by its default, so CalcTank has to cope with
    // it. It books no water instead of an infinite amount, and the drain must stay a finite
    // number.
    info.SetBleedOffPct(100.0);
    EvaporateOneKg(info, 1);
    TvbkWaterUsageInfo usage;
    info.CalcTank(usage);
    EXPECT_EQ(usage.SumMakeUp, 0.0);
    EXPECT_EQ(usage.SumSupply, 0.0);
    EXPECT_TRUE(std::isfinite(usage.SumDrain));
}

TEST(RainwaterTest, AssignCopiesSettingsArraysAndTheSelectedRecordButNotTheList)
{
    testsupport::TempDir dir;
    testsupport::WriteText(dir / "A.RainWater", "5\n6\n");
    TvbkRainwaterInfo a;
    ASSERT_TRUE(a.LoadRain(dir.path().string(), "A"));
    a.SetEvaporation(3, 0.5);
    a.SetmCirc(1.5);
    a.RoofArea().SetSIValue(12.0);
    a.MaxTankSize().SetSIValue(40.0);
    a.SelTankSize().SetSIValue(4.0);
    a.SetNumTanks(4);
    a.SetRechargingLossPct(1.0);
    a.SetWindageLossPct(2.0);
    a.SetBleedOffPct(3.0);
    a.SetInstallationCosts(4.0);
    a.SetEquipmentCosts(5.0);
    a.SetMaintenanceCosts(6.0);
    // These three costs and the circulating flow are not written by Save, so Assign is the way
    // they get from one object to another.
    a.SetRWEquipmentCosts(7.0);
    a.SetRWMaintenanceCosts(8.0);
    a.SetRWPVMaintenance(9.0);
    // Filled by hand before CalcWaterConsumption. The copy still expects 4 and 11, so that run
    // must leave the selected record alone and write just to its list.
    a.SelUsageInfo().TankVol = 4.0;
    a.SelUsageInfo().SumRain = 11.0;
    a.CalcWaterConsumption();
    // The list must hold records here, or the check that b's list is empty would prove nothing.
    ASSERT_FALSE(a.UsageList().empty());

    TvbkRainwaterInfo b;
    b.Assign(a);
    EXPECT_EQ(b.Location(), "A");
    EXPECT_EQ(b.RainArray()[1], 6.0);
    EXPECT_EQ(b.Evaporation(3), 0.5);
    EXPECT_EQ(b.mCirc(), 1.5);
    EXPECT_EQ(b.RoofArea().GetSIValue(), 12.0);
    EXPECT_EQ(b.MaxTankSize().GetSIValue(), 40.0);
    EXPECT_EQ(b.SelTankSize().GetSIValue(), 4.0);
    EXPECT_EQ(b.NumTanks(), 4);
    EXPECT_EQ(b.RechargingLossPct(), 1.0);
    EXPECT_EQ(b.WindageLossPct(), 2.0);
    EXPECT_EQ(b.BleedOffPct(), 3.0);
    EXPECT_EQ(b.InstallationCosts(), 4.0);
    EXPECT_EQ(b.EquipmentCosts(), 5.0);
    EXPECT_EQ(b.MaintenanceCosts(), 6.0);
    EXPECT_EQ(b.RWEquipmentCosts(), 7.0);
    EXPECT_EQ(b.RWMaintenanceCosts(), 8.0);
    EXPECT_EQ(b.RWPVMaintenance(), 9.0);
    EXPECT_EQ(b.SelUsageInfo().TankVol, 4.0);
    EXPECT_EQ(b.SelUsageInfo().SumRain, 11.0);
    EXPECT_TRUE(b.UsageList().empty());
}

// A rain file in whose place stands a pipe, a link to /dev/zero, a folder
// or a file above the bound is not read: false at once, the rain 0.
TEST(RainwaterTest, ARainFileThatIsNoFileIsNotRead)
{
    for (const char* kind : {"fifo", "dev-zero", "folder", "sparse-1GB"}) {
        SCOPED_TRACE(kind);
        testsupport::TempDir folder;
        // The helper makes several kinds of input in the folder. Just the one under test is moved
        // to the name LoadRain will look for, and the others stay beside it.
        for (const auto& input : testsupport::MakeNonFileInputs(folder.path(), "Site", ".RainWater"))
            if (input.Kind == kind)
                std::filesystem::rename(input.Path, folder.path() / "Site.RainWater");
        TvbkRainwaterInfo info;
        EXPECT_FALSE(info.LoadRain(folder.path().string(), "Site"));
        // The location is taken over even when the read fails, as with a missing file.
        EXPECT_EQ(info.Location(), "Site");
    }
}
