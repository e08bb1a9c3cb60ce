// The condenser water economy: tank prices by size band, the yearly water
// cost with and without drainage of bought and rain water, the present
// value of one tank size, the price files (key order, either decimal
// separator, other units, damaged counts, a missing file), the precipitation
// import with its refused names, the tank-size charts and the monthly sheet
// read back, the dialog's round trip and unit change, the life-cycle cost
// frame folding the costs in through the dialog, and the pages as a user
// sees them.
#include "CvbkChart.h"
#include "CvbkItemGrid.h"
#include "CvbkNumInp.h"
#include "CvbkSimplePayback.h"
#include "CvbkSortStringGrid.h"
#include "DvbkWaterCalculation.h"
#include "FLifeCycleCosts.h"
#include "FormatDialogTestSupport.h"
#include "ProfileTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkSpreadsheetAutomation.h"
#include "UvbkWaterCosts.h"
#include "XlsxReadBack.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Pack.Types.h"
#include "Zav.Rainwater.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Upper limit in m³ and price per m³, in rising order. The band that holds a volume prices the
// whole of it, so 31 m³ cost 31 * 80 = 2480 and not 30 * 100 plus 1 * 80. Several expected values
// below are worked out from these four rows.
const std::vector<TvbkTankPriceBand> Bands = {{30, 100}, {80, 80}, {160, 60}, {100000, 50}};

// The usage sums count in thousandths of a cubic metre, while the tests think in m³, hence the
// factor 1000. Monthly values and the tank volume keep their initial state.
TvbkWaterUsageInfo Usage(double SupplyM3, double MakeUpM3, double DrainM3, double RainM3)
{
    TvbkWaterUsageInfo u;
    u.SumSupply = SupplyM3 * 1000;
    u.SumMakeUp = MakeUpM3 * 1000;
    u.SumDrain = DrainM3 * 1000;
    u.SumRain = RainM3 * 1000;
    return u;
}

// Binary mode keeps the line ends as they are on disk. A file that can't be opened gives an empty
// string, so a comparison with expected text fails instead of throwing.
std::string Slurp(const fs::path& File)
{
    std::ifstream in(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteLines(const fs::path& File, int Count, const std::string& Value = "0.5")
{
    std::ofstream out(File, std::ios::binary);
    for (int i = 0; i < Count; ++i) {
        out << (i % 3 == 0 ? Value : std::string("0")) << "\r\n";
    }
}

// A year of showers as a user's file has them: mostly dry hours, now and
// then a few wet ones; the same every run.
void WriteShowers(const fs::path& File)
{
    std::ofstream out(File, std::ios::binary);
    // The fixed start value and the unsigned 32-bit arithmetic, which wraps by definition, give
    // the same sequence on each platform. A random or signed seed would lose that.
    std::uint32_t seed = 12345;
    int wet = 0;
    double strength = 0;
    for (int hour = 0; hour < 8760; ++hour) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits are scaled to a number from 0 up to but not including 1; the low bits
        // of such a generator repeat too soon to be useful.
        const double draw = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
        // The draw that starts a shower also sets its length, 2 to 9 hours, and its strength, 0.3
        // to just under 3.3. A draw of 1/64 gives 2 + 6 = 8 hours at about 2.64. While a shower
        // lasts no new one can begin, because wet must be 0 first.
        if (wet == 0 && draw < 0.02) {
            wet = 2 + static_cast<int>(draw * 400);
            strength = 0.3 + draw * 150;
        }
        double value = 0;
        if (wet > 0) {
            // An hour brings between half and the full strength. The first hour reuses the small
            // draw that started the shower, so it lies near half: 2.64 * 0.508 rounds to 1.3.
            value = strength * (0.5 + 0.5 * draw);
            --wet;
        }
        out << vbkFormatGeneral(std::round(value * 10) / 10, '.') << "\r\n";
    }
}

// Answers each file dialog with the next file (an empty one cancels) and
// keeps what it was asked.
class TFileAnswers : public TvbkFileDialogRunner {
public:
    // Installs itself as the runner for as long as it lives and keeps the former one. FBefore is
    // declared last, so both lists already exist when the object becomes reachable. Nested objects
    // must end in reverse order, or an ended one would be put back as the runner.
    TFileAnswers() : FBefore(vbkSetFileDialogRunner(this)) {}
    ~TFileAnswers() override { vbkSetFileDialogRunner(FBefore); }
    bool Run(TvbkOpenDialog& ADialog) override
    {
        // The question is recorded before the answer is chosen, so cancelled dialogs count in
        // Asked too.
        Asked.push_back({ADialog.Title, ADialog.Filter, ADialog.InitialDir, ADialog.IsSave()});
        // No answer left means cancel as well, so a dialog that a test did not expect returns at
        // once instead of waiting for a user. An empty entry is used up by its cancel and the next
        // dialog gets the following entry.
        if (Files.empty() || Files.front().empty()) {
            if (!Files.empty()) {
                Files.erase(Files.begin());
            }
            return false;
        }
        ADialog.FileName = Files.front();
        Files.erase(Files.begin());
        return true;
    }
    struct TAsked {
        std::string Title, Filter, InitialDir;
        bool Save;
    };
    // Answers in the order the dialogs come up. Tests assign the whole list anew before a click,
    // which drops whatever was left.
    std::vector<std::string> Files;
    std::vector<TAsked> Asked;

private:
    TvbkFileDialogRunner* FBefore;
};

// Shared ground of the tests: metric units at the start, a profile folder of the test's own, and a
// document opener that notes files instead of starting a program.
class WaterCalculation : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
        // The opener captures this, so it must not outlive the fixture; TearDown puts the former
        // one back. Returning true reports the file as opened.
        previousOpener_ = vbkSetDocumentOpener([this](const fs::path& File) {
            Opened.push_back(File);
            return true;
        });
    }
    void TearDown() override
    {
        vbkSetDocumentOpener(previousOpener_);
        // Units are global state. A test that ends in US units would otherwise change the numbers
        // of the next one, so both the current and the stored previous units go back to metric.
        SetEuropeanUnits();
        SavePreviousUnits();
    }

    // The caller owns the dialog. Tests write their .RainWater files before this call and
    // afterwards find them in the location list under the file name without its extension.
    std::unique_ptr<TvbkWaterCalculationDlg> NewDialog()
    {
        return std::unique_ptr<TvbkWaterCalculationDlg>(TvbkWaterCalculationDlg::CreateVersion(nullptr, *Folders.Handler));
    }

    // A system that evaporates 0.01 kg/s in every hour, circulating 2 kg/s.
    static void Evaporating(TvbkRainwaterInfo& Info)
    {
        // Hours count from 1 here, not from 0. At 0.01 kg/s an hour evaporates 36 kg, which is the
        // base of the monthly and yearly figures checked below.
        for (int h = 1; h <= RainwaterHours; ++h) {
            Info.SetEvaporation(h, 0.01);
        }
        Info.SetmCirc(2.0);
    }

    // Changes the display units the way the main window does.
    static void SwitchUnits(TvbkWaterCalculationDlg& Dialog, bool American)
    {
        // The old units are stored before the change, so that UpdateUnits runs with both old and
        // new units known. The second call below makes the two equal again; without it the next
        // change would start from outdated units.
        SavePreviousUnits();
        American ? SetAmericanUnits() : SetEuropeanUnits();
        Dialog.UpdateUnits();
        SavePreviousUnits();
    }

    testsupport::ProfileFolders Folders;
    // Files handed to the document opener, in order; the export test reads its workbook from here.
    std::vector<fs::path> Opened;

private:
    TvbkDocumentOpener previousOpener_;
};

}  // namespace

// Checks the calculation without a dialog: the price of a tank, then the yearly cost, then both
// joined by CalcTankEconomy. The later steps reuse the prices and the usage set up by the earlier
// ones.
TEST_F(WaterCalculation, TankPriceWaterCostAndPresentValue)
{
    struct TCase {
        double Volume;
        double Price;
    };
    // The cases sit on the edges: 30 and 80 still belong to the band they close, 31 already to the
    // next one, 0 costs nothing, and 200000 lies beyond the last limit and takes the last price,
    // 50.
    for (const TCase& c : std::vector<TCase>{{30, 3000}, {31, 2480}, {80, 6400}, {0, 0}, {200000, 1e7}}) {
        EXPECT_DOUBLE_EQ(TankPrice(c.Volume, Bands), c.Price) << c.Volume;
    }
    // Without bands there is no price to take, and the result is 0 rather than an error.
    EXPECT_EQ(TankPrice(5, {}), 0.0);

    TvbkWaterPrices prices;
    prices.WaterSupply = 2;
    prices.Salt = 1;
    prices.Chemicals = 0.5;
    prices.Drainage = 3;
    const TvbkWaterUsageInfo usage = Usage(10, 20, 5, 8);
    // Drainage is charged on the 5 m³ drained here, 3 * 5 = 15 of the 55. The other 40 are supply,
    // salt and chemicals.
    EXPECT_DOUBLE_EQ(YearlyWaterCost(usage, prices), 55.0);
    // With the switch off, drainage is charged on the bought and the rain water together: 3 * (10
    // + 8) = 54, and with the same 40 as before that makes 94.
    prices.DrainWaterSupply = false;
    EXPECT_DOUBLE_EQ(YearlyWaterCost(usage, prices), 94.0);

    prices.TankBands = Bands;
    TvbkWaterUsageInfo tank = usage;
    tank.TankVol = 31;
    TvbkRainwaterInfo data;
    // 4 % interest, 2 % inflation and 10 years. The switch is still off, so the maintenance costs
    // are the 94 from above, and the 31 m³ tank costs 2480.
    CalcTankEconomy(data, tank, prices, 4, 2, 10, "EUR");
    EXPECT_DOUBLE_EQ(data.RWEquipmentCosts(), 2480.0);
    EXPECT_DOUBLE_EQ(data.RWMaintenanceCosts(), 94.0);
    // The factor follows from the real rate (0.04 - 0.02) / 1.02 = 0.0196: (1 - 1.0196^-10) /
    // 0.0196 = 9.001. Dividing by 94 leaves the factor alone to compare.
    EXPECT_NEAR(data.RWPVMaintenance() / 94.0, 9.00104, 1e-5);
}

// Works on the files without a dialog: first the written text, then reading it back, then
// hand-written files with other decimals, damaged values and no file at all.
TEST_F(WaterCalculation, PriceFilesKeepTheirKeysAndRefuseWhatTheyCannotHold)
{
    const fs::path file = Folders.File("Prices.wpc");
    TvbkWaterPrices prices;
    prices.WaterSupply = 2.5;
    prices.Salt = 0.25;
    prices.Chemicals = 1.125;
    prices.Drainage = 3;
    prices.DrainWaterSupply = false;
    prices.TankBands = Bands;
    SaveWaterPrices(file.string(), prices);
    const std::string text = Slurp(file);
    std::size_t at = 0;
    // The row count lives in its own section, after the prices; the prices keep the written order.
    for (const char* key : {"[Prices]", "WaterSupply=", "Salt=", "Chemicals=", "Drainage=", "DrainWaterSupply=0",
                            "VFrom_1=30", "Price_1=100", "VFrom_2=80", "Price_2=80", "VFrom_4=", "Price_4=50",
                            "[RainWaterTank]", "NumRows=5"}) {
        // The search goes on from the last hit, so a key that exists but stands too early in the
        // file fails as well. NumRows is 5 for four bands, one more than the bands. Despite its
        // name, VFrom_1 holds the upper limit of the first band, 30.
        const std::size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << "\n" << text;
        at = found;
    }
    const TvbkWaterPrices back = LoadWaterPrices(file.string());
    EXPECT_EQ(back.TankBands, Bands);
    EXPECT_EQ(back.WaterSupply, 2.5);
    EXPECT_FALSE(back.DrainWaterSupply);

    // Written with "," decimals: the same prices.
    const fs::path comma = Folders.File("Comma.wpc");
    {
        // The inner block closes the file before it is loaded; otherwise the text could still be
        // in the stream's buffer. Opening it again further down empties the file first, so no old
        // keys remain.
        std::ofstream out(comma);
        out << "[Prices]\nWaterSupply=2,5\nSalt=0,25\nChemicals=1,125\nDrainage=3\nDrainWaterSupply=0\n"
               "VFrom_1=30\nPrice_1=100\nVFrom_2=80\nPrice_2=80\nVFrom_3=160\nPrice_3=60\nVFrom_4=100000\n"
               "Price_4=50\n[RainWaterTank]\nNumRows=5\n";
    }
    const TvbkWaterPrices fromComma = LoadWaterPrices(comma.string());
    EXPECT_EQ(fromComma.TankBands, Bands);
    EXPECT_EQ(fromComma.Salt, 0.25);
    EXPECT_EQ(fromComma.Chemicals, 1.125);

    // A count of a billion rows gives 1000; values that do not read, or
    // are not finite, their defaults.
    {
        std::ofstream out(comma);
        // 1e999 is too large for a double and counts as unreadable, like abc, so both prices
        // become 0. Price_1 has no limit beside it and is read all the same.
        out << "[Prices]\nWaterSupply=abc\nSalt=1e999\nPrice_1=7\n[RainWaterTank]\nNumRows=1e9\n";
    }
    const TvbkWaterPrices damaged = LoadWaterPrices(comma.string());
    EXPECT_EQ(damaged.TankBands.size(), 1000u);
    EXPECT_EQ(damaged.TankBands[0].PricePerM3, 7.0);
    EXPECT_EQ(damaged.WaterSupply, 0.0);
    EXPECT_EQ(damaged.Salt, 0.0);
    {
        std::ofstream out(comma);
        // A negative count still leaves one band, so the table of the dialog has a row to show.
        out << "[RainWaterTank]\nNumRows=-5\n";
    }
    EXPECT_EQ(LoadWaterPrices(comma.string()).TankBands.size(), 1u);

    // A missing file: the defaults.
    const TvbkWaterPrices none = LoadWaterPrices(Folders.File("Missing.wpc").string());
    EXPECT_EQ(none.WaterSupply, 0.0);
    EXPECT_TRUE(none.DrainWaterSupply);
    // The default is one band with limit 0 and price 0, not an empty list. The tests of the dialog
    // rely on this for their first row.
    EXPECT_EQ(none.TankBands, (std::vector<TvbkTankPriceBand>{{0, 0}}));
}

// Takes prices through the dialog and the file in both unit systems. The values in the file are
// per m³ in either case, which is why a file saved in gallons can be loaded in m³.
TEST_F(WaterCalculation, PricesAreSavedAndLoadedByClicksInAnyUnits)
{
    TFileAnswers files;
    auto dialog = NewDialog();
    dialogtest::Open(*dialog);
    dialog->PCMain->setCurrentIndex(1);
    dialogtest::TypeOver(dialog->EditPriceWaterSupply, "2.50");
    dialogtest::TypeOver(dialog->EditPriceSalt, "0.75");
    // The box starts checked, so this one click turns it off.
    dialogtest::Click(dialog->CBDrainWaterSupply);
    const fs::path file = Folders.File("Mine.wpc");
    files.Files = {file.string()};
    QTest::mouseClick(dialog->BtnSavePrices, Qt::LeftButton);
    ASSERT_EQ(files.Asked.size(), 1u);
    EXPECT_TRUE(files.Asked[0].Save);
    EXPECT_EQ(files.Asked[0].Filter, "Water prices (*.wpc)|*.wpc");
    EXPECT_EQ(fs::path(files.Asked[0].InitialDir), fs::path(Folders.Profiles()));
    // Read directly with LoadWaterPrices, so a mistake made alike in the dialog's saving and
    // loading can't cancel itself out.
    const TvbkWaterPrices saved = LoadWaterPrices(file.string());
    EXPECT_EQ(saved.WaterSupply, 2.5);
    EXPECT_EQ(saved.Salt, 0.75);
    EXPECT_FALSE(saved.DrainWaterSupply);
    EXPECT_EQ(saved.TankBands, (std::vector<TvbkTankPriceBand>{{0, 0}}));  // no default prices yet

    // Saved in US gallons, loaded in m³: the same prices per m³.
    TvbkWaterPrices prices;
    prices.WaterSupply = 1.75;
    prices.Drainage = 0.3;
    prices.TankBands = Bands;
    dialog->ShowPrices(prices);
    SwitchUnits(*dialog, true);
    // ShowPrices takes prices per m³ and the field shows them per display unit. A gallon is
    // 0.003785 m³, so 1.75 per m³ appears as about 0.0066.
    EXPECT_NEAR(dialog->EditPriceWaterSupply->Value(), 1.75 * VolumeToSI(1.0), 1e-12);
    files.Files = {file.string()};
    QTest::mouseClick(dialog->BtnSavePrices, Qt::LeftButton);
    SwitchUnits(*dialog, false);
    // Empties the fields first, so that the values checked below can come from nothing but the
    // loaded file.
    dialog->ShowPrices(TvbkWaterPrices{});
    files.Files = {file.string()};
    QTest::mouseClick(dialog->BtnLoadPrices, Qt::LeftButton);
    EXPECT_FALSE(files.Asked.back().Save);
    const TvbkWaterPrices loaded = dialog->PricesPerM3();
    // The limits and prices went to gallons and back, so the last digits may differ. The allowed
    // error is relative to each value, since the limits run from 30 to 100000.
    EXPECT_NEAR(loaded.WaterSupply, 1.75, 1.75e-12);
    EXPECT_NEAR(loaded.Drainage, 0.3, 0.3e-12);
    ASSERT_EQ(loaded.TankBands.size(), Bands.size());
    for (std::size_t i = 0; i < Bands.size(); ++i) {
        EXPECT_NEAR(loaded.TankBands[i].UpToM3, Bands[i].UpToM3, Bands[i].UpToM3 * 1e-12);
        EXPECT_NEAR(loaded.TankBands[i].PricePerM3, Bands[i].PricePerM3, Bands[i].PricePerM3 * 1e-12);
    }
    // The lower end of a row is worked out from the row above, 30 + 1, and is not stored in the
    // file.
    EXPECT_EQ(dialog->IGRainwaterTank->Cells(0, 2), "31");

    // The defaults go to and come from "DefaultPrices.wpc" without asking;
    // a new dialog starts with them.
    const std::size_t asked = files.Asked.size();
    QTest::mouseClick(dialog->BtnSaveDefaultPrices, Qt::LeftButton);
    EXPECT_TRUE(fs::exists(Folders.File("DefaultPrices.wpc")));
    dialog->ShowPrices(TvbkWaterPrices{});
    QTest::mouseClick(dialog->BtnLoadDefaultPrices, Qt::LeftButton);
    EXPECT_NEAR(dialog->PricesPerM3().WaterSupply, 1.75, 1e-12);
    EXPECT_EQ(files.Asked.size(), asked);
    auto second = NewDialog();
    EXPECT_NEAR(second->PricesPerM3().WaterSupply, 1.75, 1e-12);
    EXPECT_EQ(second->PricesPerM3().TankBands.size(), Bands.size());
    // Cancel in the open dialog keeps the prices.
    files.Files = {""};
    QTest::mouseClick(dialog->BtnLoadPrices, Qt::LeftButton);
    EXPECT_NEAR(dialog->PricesPerM3().WaterSupply, 1.75, 1e-12);
}

// Row 0 holds the headings, so a table with one band has two rows. Column 0 shows the start of a
// band, column 1 its limit and column 2 its price.
TEST_F(WaterCalculation, TheTablesRowsAreAddedDeletedAndFollowTheUnits)
{
    auto dialog = NewDialog();
    TvbkItemGrid& table = *dialog->IGRainwaterTank;
    // No default price file: the defaults of a missing file replace the table of the form.
    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.Cells(0, 1), "0");
    EXPECT_EQ(table.FloatValue(1, 1), 0.0);
    EXPECT_EQ(table.FloatValue(2, 1), 0.0);
    EXPECT_TRUE(dialog->CBDrainWaterSupply->isChecked());
    EXPECT_EQ(dialog->EditPriceWaterSupply->Value(), 0.0);
    TvbkWaterPrices bands;
    bands.TankBands = Bands;
    dialog->ShowPrices(bands);
    ASSERT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Cells(0, 1), "0");
    EXPECT_EQ(table.Cells(0, 2), "31");
    EXPECT_EQ(table.Cells(0, 4), "161");
    EXPECT_EQ(table.Cells(1, 0), "To [" + VolumeUnitStr() + "]");
    EXPECT_EQ(table.Cells(2, 0), "Price [" + dialog->CurrencyStr() + "/" + VolumeUnitStr() + "]");
    dialogtest::Open(*dialog);
    dialog->PCMain->setCurrentIndex(1);
    QApplication::processEvents();
    QTest::mouseClick(dialog->BtnAddRow, Qt::LeftButton);
    ASSERT_EQ(table.RowCount(), 6);
    // A new row takes over the last limit and starts one above it, with price 0. Its own start,
    // 100001, therefore lies above its limit until the user enters a larger one.
    EXPECT_EQ(table.Cells(0, 5), "100001");
    EXPECT_EQ(table.FloatValue(1, 5), 100000.0);
    EXPECT_EQ(table.FloatValue(2, 5), 0.0);
    // The current row goes, as long as two are left.
    QTest::mouseClick(table.Grid().viewport(), Qt::LeftButton, {}, table.CellRect(0, 2).center());
    EXPECT_EQ(table.OpenEditor(), nullptr);  // "From" is a text only
    QTest::mouseClick(dialog->BtnDeleteRow, Qt::LeftButton);
    ASSERT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.FloatValue(1, 2), 160.0);
    // Four bands are left, so three of the six rounds delete one and the other three must do
    // nothing. The headings and the last band stay.
    for (int i = 0; i < 6; ++i) {
        QTest::mouseClick(table.Grid().viewport(), Qt::LeftButton, {}, table.CellRect(0, 1).center());
        QTest::mouseClick(dialog->BtnDeleteRow, Qt::LeftButton);
    }
    EXPECT_EQ(table.RowCount(), 2);

    // A unit change: limits, prices, the roof and the maximum size follow.
    TvbkWaterPrices prices;
    prices.WaterSupply = 2;
    prices.TankBands = Bands;
    dialog->ShowPrices(prices);
    dialog->EditRoofArea->SetValue(500);
    dialog->EditTankMax->SetValue(10);
    dialog->EditSelTankSize->SetValue(4);
    SwitchUnits(*dialog, true);
    // About 264.17 gallons to the cubic metre. Sizes are multiplied by it and prices per volume
    // divided: 30 m³ become about 7925 gallons, and 100 per m³ about 0.3785 per gallon.
    const double gallons = VolumeFromSI(1.0);
    EXPECT_NEAR(table.FloatValue(1, 1), 30 * gallons, 1e-9);
    EXPECT_NEAR(table.FloatValue(2, 1), 100 / gallons, 1e-12);
    EXPECT_NEAR(dialog->EditPriceWaterSupply->Value(), 2 / gallons, 1e-12);
    EXPECT_NEAR(dialog->EditRoofArea->Value(), AreaFromSI(500), 1e-9);
    EXPECT_NEAR(dialog->EditTankMax->Value(), 10 * gallons, 1e-9);
    EXPECT_NEAR(dialog->EditSelTankSize->Value(), 4 * gallons, 1e-9);
    EXPECT_EQ(dialog->LblMaxSizeUnit->text().toStdString(), VolumeUnitStr());
    EXPECT_EQ(dialog->LblPriceSaltUnit->text().toStdString(),
              dialog->CurrencyStr() + "/" + VolumeUnitStr() + " softened water");
    // The step between bands stays one cubic metre in size, so the start is 264.17 gallons above
    // the former limit, not one gallon.
    EXPECT_EQ(table.Cells(0, 2), vbkFormatGeneral(30 * gallons + gallons, '.'));
    // Back in m³ the 31 m³ tank must cost the same as before, which checks limits and prices
    // together.
    EXPECT_NEAR(TankPrice(31.0, dialog->PricesPerM3().TankBands), 2480.0, 1e-6);
}

// Follows one file from the open dialog to the chart and into the profile folder. Loading only
// keeps the data in the dialog; the import button writes the file.
TEST_F(WaterCalculation, PrecipitationIsLoadedAndImportedByClicks)
{
    testsupport::TestMessageRecorder boxes;
    TFileAnswers files;
    auto dialog = NewDialog();
    dialogtest::Open(*dialog);
    dialog->PCMain->setCurrentIndex(2);
    const testsupport::TempDir elsewhere;
    const fs::path shortFile = elsewhere.path() / "Short.txt";
    const fs::path yearFile = elsewhere.path() / "Hamburg.txt";
    // One line less than the 8760 hours of a year is refused, one line more is accepted. The
    // second file also carries decimal commas.
    WriteLines(shortFile, 8759);
    WriteLines(yearFile, 8761, "1,5");

    dialog->EditLocation->setText("Old");
    files.Files = {shortFile.string()};
    QTest::mouseClick(dialog->BtnLoadPrecipitation, Qt::LeftButton);
    EXPECT_EQ(files.Asked.back().Title, "Open precipitation data");
    EXPECT_EQ(files.Asked.back().Filter, "All files (*.*)|*.*");
    EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"File does not seem to have the right format!"});
    // A refused file leaves no data behind and clears the old location name, so the import that
    // follows has nothing to write.
    EXPECT_FALSE(dialog->PercipList().has_value());
    EXPECT_EQ(dialog->EditLocation->text(), "");
    QTest::mouseClick(dialog->BtnImportPrecipitation, Qt::LeftButton);
    EXPECT_TRUE(fs::is_empty(Folders.Profiles()));

    files.Files = {yearFile.string()};
    QTest::mouseClick(dialog->BtnLoadPrecipitation, Qt::LeftButton);
    ASSERT_TRUE(dialog->PercipList().has_value());
    EXPECT_EQ(dialog->EditLocation->text(), "Hamburg");
    ASSERT_EQ(dialog->ChartPercip->SeriesCount(), 1);
    const TvbkChartSeries* rain = dialog->ChartPercip->Series(0);
    // The chart stops at 8760 hours although the file has one line more. The import further down
    // keeps all 8761 lines.
    ASSERT_EQ(rain->Count(), 8760);
    EXPECT_EQ(rain->XValue(0), 0.0);
    EXPECT_EQ(rain->YValue(0), 1.5);
    EXPECT_EQ(rain->YValue(1), 0.0);
    EXPECT_EQ(dialog->ChartPercip->LeftAxis().Title(), "Precipitation [mm]");
    EXPECT_FALSE(dialog->ChartPercip->BottomAxis().LabelsVisible());

    // Names that are no file of the profile folder are refused.
    for (const char* name : {"../x", "a/b", "", ".", "..", "a\\b", "tab\tname"}) {
        boxes.Messages.clear();
        dialog->EditLocation->setText(QString::fromUtf8(name));
        QTest::mouseClick(dialog->BtnImportPrecipitation, Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError).size(), 1u) << name;
        EXPECT_TRUE(fs::is_empty(Folders.Profiles())) << name;
        // Where "../x" would end up if the name were joined to the folder as it stands.
        EXPECT_FALSE(fs::exists(fs::path(Folders.Profiles()).parent_path() / "x.RainWater"));
    }

    dialog->EditLocation->setText("Hamburg Nord");
    QTest::mouseClick(dialog->BtnImportPrecipitation, Qt::LeftButton);
    const fs::path imported = Folders.File("Hamburg Nord.RainWater");
    ASSERT_TRUE(fs::exists(imported));
    const std::vector<std::string> lines = ReadTextLines(imported.string());
    EXPECT_EQ(lines, ReadTextLines(yearFile.string()));
    EXPECT_EQ(lines.size(), 8761u);
    EXPECT_EQ(dialog->LblImported->text(), "Successfully imported!");
    EXPECT_EQ(dialog->CBRainWaterList->findText("Hamburg Nord"), 0);
    // The new location appears in the list, but importing doesn't choose it for the calculation.
    EXPECT_EQ(dialog->CBRainWaterList->currentIndex(), -1);
    // Typing in the name clears the message.
    QTest::keyClick(dialog->EditLocation, Qt::Key_End);
    QTest::keyClick(dialog->EditLocation, Qt::Key_Backspace);
    EXPECT_EQ(dialog->LblImported->text(), "");
    QTest::keyClicks(dialog->EditLocation, "d");
    EXPECT_EQ(dialog->EditLocation->text(), "Hamburg Nord");

    // An existing location asks; No keeps it.
    { std::ofstream(imported) << "7\n"; }
    boxes.Messages.clear();
    boxes.Answers = {TvbkMsgAnswer::maNo};
    QTest::mouseClick(dialog->BtnImportPrecipitation, Qt::LeftButton);
    ASSERT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(boxes.Messages[0].Text.toStdString(),
              "Location file already exists.\r\nDo you want to overwrite the existing file?");
    EXPECT_EQ(Slurp(imported), "7\n");
    boxes.Answers = {TvbkMsgAnswer::maYes};
    QTest::mouseClick(dialog->BtnImportPrecipitation, Qt::LeftButton);
    EXPECT_EQ(ReadTextLines(imported.string()).size(), 8761u);
}

// One set of data drives the cost chart and the storage chart. The cost chart holds two bars for
// each tank size and two for the selected tank.
TEST_F(WaterCalculation, TheChartsShowEveryTankSizeAndTheSelectedTank)
{
    // Rain of 0.5 mm in every third hour on 200 m².
    WriteLines(Folders.File("Rainy.RainWater"), 8760);
    auto dialog = NewDialog();
    TvbkRainwaterInfo info;
    Evaporating(info);
    info.SetLocation("Rainy");
    info.RoofArea().SetSIValue(200);
    // Ten steps up to 1 m³ give eleven sizes, 0, 0.1 and so on to 1.0, because the size 0 is shown
    // too.
    info.SetNumTanks(10);
    info.MaxTankSize().SetSIValue(1.0);
    info.SelTankSize().SetSIValue(0.5);
    TvbkWaterPrices prices;
    prices.WaterSupply = 2;
    prices.TankBands = Bands;
    dialog->ShowPrices(prices);
    dialog->SetValues(info);
    EXPECT_EQ(dialog->CBRainWaterList->currentText(), "Rainy");

    TvbkChart& pv = *dialog->ChartPV;
    ASSERT_EQ(pv.SeriesCount(), 4);
    const char* titles[] = {"Investment costs", "Operating costs", "Selected tank investment costs",
                            "Selected tank operating costs"};
    // Red is in the lowest byte: 0xBD814F is red 0x4F = 79, green 0x81 = 129 and blue 0xBD = 189,
    // as the QColor check below confirms.
    const TColor colors[] = {0xBD814F, 0xD7B395, 0x282F77, 0x4650C0};
    for (int k = 0; k < 4; ++k) {
        const TvbkChartSeries* s = pv.Series(k);
        EXPECT_EQ(s->Title().toStdString(), titles[k]);
        EXPECT_EQ(s->Color(), colors[k]);
        EXPECT_EQ(s->Kind(), cskBar);
        EXPECT_TRUE(s->Stacked());
        // The two series of a group are stacked into one bar. The selected tank has a group of its
        // own, so it isn't piled on top of the size series.
        EXPECT_EQ(s->StackGroup(), k < 2 ? 1 : 2);
        EXPECT_EQ(s->Count(), k < 2 ? 11 : 1);
    }
    EXPECT_EQ(vbkToQColor(0xBD814F), QColor(79, 129, 189));
    for (int i = 0; i <= 10; ++i) {
        EXPECT_NEAR(pv.Series(0)->XValue(i), i / 10.0, 1e-12);
        EXPECT_NEAR(pv.Series(0)->YValue(i), TankPrice(i / 10.0, Bands), 1e-9);
    }
    // Bigger tanks keep more rain: less water to buy.
    EXPECT_LT(pv.Series(1)->YValue(10), pv.Series(1)->YValue(0));
    EXPECT_NEAR(pv.Series(2)->XValue(0), 0.5, 1e-12);
    EXPECT_NEAR(pv.Series(2)->YValue(0), TankPrice(0.5, Bands), 1e-9);
    EXPECT_EQ(pv.LeftAxis().Title().toStdString(), "Present value [" + dialog->CurrencyStr() + "]");
    EXPECT_EQ(pv.BottomAxis().Title().toStdString(), "Tank size [" + VolumeUnitStr() + "]");

    // The tank of size 0 never stores rain; the selected one holds up to
    // its size.
    TvbkRainwaterInfo data;
    // A copy calculated apart from the dialog, since the usage of the individual sizes isn't read
    // from the chart. The rain must be loaded before the calculation.
    data.Assign(info);
    ASSERT_TRUE(data.LoadRain(Folders.Profiles(), "Rainy"));
    data.CalcWaterConsumption();
    EXPECT_EQ(data.UsageList().front()->SumRain, 0.0);
    EXPECT_GT(data.UsageList().back()->SumRain, 0.0);
    const TvbkChartSeries* stored = dialog->ChartWater->Series(0);
    ASSERT_EQ(stored->Count(), 8760);
    double most = 0;
    for (double v : stored->YValues()) {
        most = std::max(most, v);
    }
    EXPECT_GT(most, 0.0);
    // The series is in m³, so the selected size of 0.5 is its upper bound; the small allowance is
    // for rounding in the hourly sums.
    EXPECT_LE(most, 0.5 + 1e-12);
    EXPECT_FALSE(dialog->ChartWater->BottomAxis().LabelsVisible());
    EXPECT_EQ(dialog->ChartWater->Title(), "Water stored in selected rainwater tank during the year");
    // Typing another size recalculates the selected tank.
    dialogtest::Open(*dialog);
    dialogtest::TypeOver(dialog->EditSelTankSize, "0.2");
    EXPECT_NEAR(pv.Series(2)->XValue(0), 0.2, 1e-12);

    // In US gallons the same sizes.
    SwitchUnits(*dialog, true);
    // The sizes on the axis are compared after a fresh calculation. 1 m³ reads as 264.17 gallons,
    // while the costs stay the same because they don't depend on the display unit.
    QTest::mouseClick(dialog->BtnCalcUpdate, Qt::LeftButton);
    EXPECT_NEAR(pv.Series(0)->XValue(10), 264.17, 0.005);
    EXPECT_NEAR(pv.Series(0)->XValue(1), 26.417, 0.0005);
    EXPECT_NEAR(pv.Series(0)->YValue(10), TankPrice(1.0, Bands), 1e-6);
}

// Compares the sheet with a calculation done beside the dialog, then exports it and reads the
// workbook back.
TEST_F(WaterCalculation, TheMonthlySheetBalancesTheYearAndExports)
{
    WriteLines(Folders.File("Rainy.RainWater"), 8760);
    auto dialog = NewDialog();
    TvbkRainwaterInfo info;
    Evaporating(info);
    info.SetLocation("Rainy");
    info.RoofArea().SetSIValue(200);
    info.SelTankSize().SetSIValue(0.5);
    dialog->SetValues(info);
    TvbkSortStringGrid& sheet = *dialog->SGMonth;
    EXPECT_EQ(sheet.ColCount(), 8);
    EXPECT_EQ(sheet.RowCount(), 13);
    const std::string unit = " [" + VolumeUnitStr() + "]";
    const std::vector<std::string> headings = {"Month",
                                               "Raw water" + unit,
                                               "Recharging loss" + unit,
                                               "Rain water consumption" + unit,
                                               "Makeup water consumption" + unit,
                                               "Bleed off" + unit,
                                               "Windage loss" + unit,
                                               "Evaporated" + unit};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(sheet.GetCells(c, 0), headings[static_cast<std::size_t>(c)]);
    }
    EXPECT_EQ(unit, " [m^3]");
    TvbkRainwaterInfo data;
    data.Assign(info);
    data.LoadRain(Folders.Profiles(), "Rainy");
    TvbkWaterUsageInfo& usage = data.SelUsageInfo();
    // Clears the sums before the calculation; the volume is set afterwards so that clearing can't
    // remove it.
    usage.Initialize();
    usage.TankVol = 0.5;
    data.CalcTank(usage);
    for (int m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m - 1);
        EXPECT_EQ(sheet.GetCells(0, m), UpperFirstChar(LongMonthName(m)));
        // The calculation counts in kg and the sheet shows m³ with two decimals, hence the
        // division by 1000. January stands in row 1 but at index 0.
        EXPECT_EQ(sheet.GetCells(1, m), vbkFormatFixed(usage.MonthSupply[i] / 1000, 2, '.'));
        EXPECT_EQ(sheet.GetCells(3, m), vbkFormatFixed(usage.MonthRain[i] / 1000, 2, '.'));
        EXPECT_EQ(sheet.GetCells(7, m), vbkFormatFixed(usage.MonthEvap[i] / 1000, 2, '.'));
    }
    // A fixed number beside the compared ones, so that an error shared by both calculations shows:
    // 0.01 * 3600 * 744 = 26784 kg.
    EXPECT_EQ(sheet.GetCells(7, 1), "26.78");  // 0.01 kg/s over 744 hours
    EXPECT_EQ(dialog->LblSumEvap->text().toStdString(), vbkFormatFixed(usage.SumEvap / 1000, 0, '.'));
    EXPECT_EQ(dialog->LblSumRaw->text().toStdString(), vbkFormatFixed(usage.SumSupply / 1000, 0, '.'));

    dialogtest::Open(*dialog);
    dialog->PCPlot->setCurrentIndex(2);
    QApplication::processEvents();
    QTest::mouseClick(dialog->BtnExportTable, Qt::LeftButton);
    ASSERT_EQ(Opened.size(), 1u);
    // The export hands its file to the opener set in SetUp, which is how the test learns the path.
    // Sheet row 0 becomes row 1 of the workbook, so December is in A13.
    const xlsxtest::Workbook book = xlsxtest::Read(Opened.front());
    ASSERT_EQ(book.Sheets.size(), 1u);
    EXPECT_EQ(book.Sheets[0].Cells.at("A1").Text, "Month");
    EXPECT_EQ(book.Sheets[0].Cells.at("H1").Text, "Evaporated [m^3]");
    EXPECT_EQ(book.Sheets[0].Cells.at("A13").Text, UpperFirstChar(LongMonthName(12)));
}

// SetValues copies the data in, Execute runs the dialog, and GetValues copies the result out. The
// caller's object stays as it was until GetValues is called.
TEST_F(WaterCalculation, TheCallersDataGoesInAndComesBackOnlyOnOK)
{
    WriteLines(Folders.File("Berlin.RainWater"), 8760);
    WriteLines(Folders.File("Munich.RainWater"), 8760);
    auto dialog = NewDialog();
    TvbkWaterPrices prices;
    prices.WaterSupply = 3;
    prices.TankBands = Bands;
    dialog->ShowPrices(prices);
    dialog->SetCurrencyStr("EUR");
    dialog->SetInterestRate(4);
    dialog->SetInflationRate(2);
    dialog->SetLifeTime(10);
    EXPECT_EQ(dialog->LblHPresentvalue->text(), "Present value (10 years lifetime)");
    EXPECT_EQ(dialog->LblHInitialCostUnit->text(), "EUR");

    TvbkRainwaterInfo info;
    Evaporating(info);
    info.SetLocation("Munich");
    info.RoofArea().SetSIValue(150);
    info.SelTankSize().SetSIValue(40);
    info.MaxTankSize().SetSIValue(100);
    // These are the costs of the system itself. The tank's costs are kept apart under the RW names
    // and must not replace them, as the last checks show.
    info.SetEquipmentCosts(2000);
    info.SetInstallationCosts(300);
    info.SetMaintenanceCosts(120);
    dialog->SetValues(info);
    EXPECT_EQ(dialog->CBRainWaterList->currentText(), "Munich");
    EXPECT_EQ(dialog->EditEquipmentCosts->Value(), 2000);

    // Cancel: nothing comes back.
    dialogtest::TNextModal cancel([&](QDialog& D) { dialogtest::Click(D.findChild<QPushButton*>("BtnCancel")); });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_TRUE(cancel.Ran());
    EXPECT_EQ(info.RWEquipmentCosts(), 0.0);

    // OK: the selected tank priced, the location as a name.
    dialogtest::TNextModal ok([&](QDialog& D) {
        auto* dlg = static_cast<TvbkWaterCalculationDlg*>(&D);
        // Chooses another location than the one passed in, so the result shows that the user's
        // choice comes back and not the old value.
        dlg->CBRainWaterList->setCurrentIndex(dlg->CBRainWaterList->findText("Berlin"));
        dialogtest::Click(D.findChild<QPushButton*>("BtnOK"));
    });
    ASSERT_TRUE(dialog->Execute());
    dialog->GetValues(info);
    EXPECT_EQ(info.Location(), "Berlin");
    // 40 m³ fall into the band up to 80, so the tank costs 40 * 80 = 3200.
    EXPECT_DOUBLE_EQ(info.RWEquipmentCosts(), TankPrice(40, Bands));
    TvbkRainwaterInfo check;
    check.Assign(info);
    check.LoadRain(Folders.Profiles(), "Berlin");
    // The year is calculated once more with the same rain and size, and its cost must match what
    // the dialog returned.
    TvbkWaterUsageInfo usage;
    usage.TankVol = 40;
    check.CalcTank(usage);
    const double water = YearlyWaterCost(usage, dialog->PricesPerM3());
    EXPECT_GT(water, 0.0);
    EXPECT_DOUBLE_EQ(info.RWMaintenanceCosts(), water);
    EXPECT_NEAR(info.RWPVMaintenance(), water * PresentValueFactor(0.02 / 1.02, 10), 1e-6);
    EXPECT_EQ(info.EquipmentCosts(), 2000);
    // Reopened, the location is chosen again.
    dialog->SetValues(info);
    EXPECT_EQ(dialog->CBRainWaterList->currentText(), "Berlin");
    // A location with no file in the folder leaves the list without a choice rather than on the
    // former one.
    info.SetLocation("Nowhere");
    dialog->SetValues(info);
    EXPECT_EQ(dialog->CBRainWaterList->currentIndex(), -1);
}

// Runs the whole way from the button on the frame through the dialog to the entry and the grids of
// the frame.
TEST_F(WaterCalculation, TheLifeCycleCostFrameAddsTheWaterCosts)
{
    WriteLines(Folders.File("Berlin.RainWater"), 8760);
    auto dialog = NewDialog();
    TvbkWaterPrices prices;
    prices.WaterSupply = 3;
    prices.TankBands = Bands;
    dialog->ShowPrices(prices);
    // The frame finds the dialog through this global registration. The former one is kept and put
    // back at the end, or later tests would get this one.
    TvbkWaterCostDialogService* before = vbkSetWaterCostDialog(dialog.get());
    TLCCFrame frame;
    auto info = std::make_unique<TvbkLCCCalcInfo>();
    info->CalcName = "Hybrid";
    Evaporating(info->RainwaterInfo);
    info->RainwaterInfo.SetLocation("Berlin");
    info->RainwaterInfo.SelTankSize().SetSIValue(40);
    info->RainwaterInfo.SetEquipmentCosts(5000);
    // The frame takes over the entry and info is null afterwards, so the entry is fetched from the
    // frame again below.
    frame.AddLCCInfo(std::move(info));
    frame.FillGrid();
    frame.SetLCCInfo("EUR", 4, 2, 10);
    frame.resize(900, 700);
    frame.show();
    // The simulated click needs a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ASSERT_TRUE(frame.GBEvapCooling->isVisible());
    dialogtest::TNextModal ok([&](QDialog& D) {
        EXPECT_EQ(static_cast<TvbkWaterCalculationDlg&>(D).CBRainWaterList->currentText(), "Berlin");
        dialogtest::Click(D.findChild<QPushButton*>("BtnOK"));
    });
    QTest::mouseClick(frame.BtnWaterConsumption, Qt::LeftButton);
    EXPECT_TRUE(ok.Ran());
    const TvbkLCCCalcInfo* entry = frame.SetLCCCalcInfo(0);
    // The tank's price is added to the costs already there: 5000 + 40 * 80 = 8200.
    EXPECT_DOUBLE_EQ(entry->LifeCycleCost.EquipmentCost(), 5000 + TankPrice(40, Bands));
    EXPECT_EQ(frame.SGInitialCost->GetCells(1, 1), vbkFormatNumber(5000 + TankPrice(40, Bands), 0));
    // The Update path reads the costs back from the grid, in whole currency units.
    EXPECT_GT(entry->RainwaterInfo.RWMaintenanceCosts(), 0.0);
    EXPECT_DOUBLE_EQ(entry->LifeCycleCost.MaintenanceCost(), std::round(entry->RainwaterInfo.RWMaintenanceCosts()));
    EXPECT_EQ(frame.SGAnnualCost->GetCells(1, 3), vbkFormatNumber(std::round(entry->RainwaterInfo.RWMaintenanceCosts()), 0));
    // Freed, the dialog takes itself away: the frame then says so.
    dialog.reset();
    EXPECT_EQ(vbkWaterCostDialog(), nullptr);
    vbkSetWaterCostDialog(before);
}

// Each page as a user sees it: no text clipped, no control covering
// another, and the year's evaporation, 0.01 kg/s through 8760 hours, shown
// as 315 m³.
TEST_F(WaterCalculation, ThePagesAsAUserSeesThem)
{
    WriteShowers(Folders.File("Rainy.RainWater"));
    auto dialog = NewDialog();
    TvbkWaterPrices prices;
    prices.WaterSupply = 2.1;
    prices.Salt = 0.4;
    prices.Chemicals = 0.8;
    prices.Drainage = 1.9;
    prices.TankBands = Bands;
    dialog->ShowPrices(prices);
    dialog->SetCurrencyStr("EUR");
    TvbkRainwaterInfo info;
    Evaporating(info);
    info.SetLocation("Rainy");
    info.RoofArea().SetSIValue(400);
    info.MaxTankSize().SetSIValue(20);
    info.SelTankSize().SetSIValue(8);
    dialog->SetValues(info);
    dialogtest::Open(*dialog);
    // Looks at the page shown at the moment, so it must be called after the page is changed and
    // the events are processed. The page name goes into the message.
    const auto laidOut = [&](const std::string& Page) {
        const std::vector<std::string> faults = testsupport::LayoutFaults(*dialog);
        EXPECT_TRUE(faults.empty()) << Page << ": " << testing::PrintToString(faults);
    };
    for (int page = 0; page < 3; ++page) {
        dialog->PCPlot->setCurrentIndex(page);
        QApplication::processEvents();
        testsupport::SaveScreenshot(*dialog, "consumption-" + std::to_string(page));
        laidOut("consumption " + std::to_string(page));
    }
    EXPECT_EQ(dialog->LblSumEvap->text().toStdString(), "315");
    EXPECT_EQ(dialog->LblHSumEvapUnit->text().toStdString(), VolumeUnitStr());
    dialog->PCMain->setCurrentIndex(1);
    QApplication::processEvents();
    testsupport::SaveScreenshot(*dialog, "prices");
    laidOut("prices");
    const testsupport::TempDir elsewhere;
    // The file lies outside the profile folder, as a user's own file would, and comes in through
    // the open dialog.
    WriteShowers(elsewhere.path() / "Hamburg.txt");
    TFileAnswers files;
    files.Files = {(elsewhere.path() / "Hamburg.txt").string()};
    dialog->PCMain->setCurrentIndex(2);
    QTest::mouseClick(dialog->BtnLoadPrecipitation, Qt::LeftButton);
    QApplication::processEvents();
    testsupport::SaveScreenshot(*dialog, "precipitation");
    laidOut("precipitation");
}
