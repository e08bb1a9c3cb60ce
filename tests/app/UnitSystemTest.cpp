// The unit commands of the main window (the presets and Custom in one
// exclusive group, the re-display of the threshold, the ambient offset and
// the emission factor, the month table left in its units) and the
// unit-system dialog with its preset buttons, the frequency and the COP.
#include "AppTestSupport.h"

#include "CvbkNumInp.h"
#include "CvbkPageControl.h"
#include "CvbkSortStringGrid.h"
#include "DPackDefinition.h"
#include "DUnitSystem.h"
#include "FvbkMonthResultsTable.h"
#include "FSystem.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.Units.ConvUtils.h"
#include "Zav.Units.StdConvs.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::TestMessageRecorder;

// A started main window with its surroundings. The members are destroyed in reverse order, so the
// window goes before the home it was started from, and the recorder goes last.
struct TWindow {
    TWindow()
    {
        Window = Home.Start();
        // Answers a text prompt with yes and leaves the text, passed by reference, as suggested.
        // No prompt can then hold up a test, for example when a new system is created.
        Window->SetInputQueryRunner([](const QString&, const QString&, QString&) { return true; });
    }
    TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    std::unique_ptr<TFQuelvor> Window;
};

// The units of the 13 lists in list order.
std::vector<TConvType> ListUnits()
{
    // Reads the units in force, going through the quantities in the order of the dialog's lists.
    // The result can be compared by position with an expected list or with an earlier reading.
    std::vector<TConvType> units;
    for (int i = 0; i < UnitListCount; ++i)
        units.push_back(CurrentUnit(TUnitSystemDlg::ListQuantity(i)));
    return units;
}

// Reads what the dialog has selected, which need not be in force yet, whereas ListUnits reads the
// unit system itself.
std::vector<std::string> SelectedLabels(const TUnitSystemDlg& Dialog)
{
    std::vector<std::string> labels;
    for (int i = 0; i < UnitListCount; ++i)
        labels.push_back(ConvTypeToUnitStr(Dialog.SelectedUnit(i), false));
    return labels;
}

// Goes from European to SI, back to European and on to American in one window, so each step
// converts from the values the step before has left.
TEST(UnitCommands, SIShowsTheThresholdInKelvinWithItsBoundsAndEuropeanBringsThemBack)
{
    TWindow w;
    ASSERT_TRUE(w.Window->Running());
    EXPECT_TRUE(w.Window->OptionsUnitsEuropean->isChecked());
    EXPECT_EQ(w.Window->OptionsUnitsSI->text().toStdString(), "&SI (K, Pa, W,...)");
    w.Window->EditTAmbAbove->SetValue(10);
    w.Window->EditAddToAmb->SetValue(2);

    w.Window->OptionsUnitsSI->trigger();
    EXPECT_TRUE(w.Window->OptionsUnitsSI->isChecked());
    EXPECT_FALSE(w.Window->OptionsUnitsEuropean->isChecked());
    EXPECT_EQ(CurrentUnit(TUnitQuantity::Temperature), tuKelvin);
    // A temperature is converted with its zero point: 10 + 273.15 = 283.15. The bounds move along,
    // -100 to 173.15 and 100 to 373.15; with the old bounds the new value would lie outside the
    // range.
    EXPECT_NEAR(w.Window->EditTAmbAbove->Value(), 283.15, 1e-9);
    EXPECT_NEAR(w.Window->EditTAmbAbove->Min(), 173.15, 1e-9);
    EXPECT_NEAR(w.Window->EditTAmbAbove->Max(), 373.15, 1e-9);
    EXPECT_EQ(w.Window->EditTAmbAbove->text().toStdString(), "283.15");
    EXPECT_EQ(w.Window->LblTAmbAboveUnit->text().toStdString(), "K");
    // The offset is a temperature difference, so 2 °C becomes 2 K and not 275.15.
    EXPECT_NEAR(w.Window->EditAddToAmb->Value(), 2, 1e-12);
    // The next change converts from the units now shown.
    EXPECT_EQ(PreviousUnit(TUnitQuantity::Temperature), tuKelvin);

    w.Window->OptionsUnitsEuropean->trigger();
    // The way back must restore the value and both bounds, so repeated switching does not shift
    // the permitted range.
    EXPECT_NEAR(w.Window->EditTAmbAbove->Value(), 10, 1e-9);
    EXPECT_NEAR(w.Window->EditTAmbAbove->Min(), -100, 1e-9);
    EXPECT_NEAR(w.Window->EditTAmbAbove->Max(), 100, 1e-9);
    EXPECT_EQ(w.Window->LblTAmbAboveUnit->text().toStdString(), "°C");

    // American: the offset in degrees Fahrenheit, its bounds kept.
    w.Window->OptionsUnitsAmerican->trigger();
    // As a difference the offset is only scaled, 2 * 1.8 = 3.6, without adding 32.
    EXPECT_NEAR(w.Window->EditAddToAmb->Value(), 3.6, 1e-9);
    EXPECT_EQ(w.Window->LblAddToAmbUnit->text().toStdString(), "°F");
    // Unlike those of the threshold, the bounds of the offset stay at the same numbers whatever
    // the unit.
    EXPECT_EQ(w.Window->EditAddToAmb->Min(), -200);
    EXPECT_EQ(w.Window->EditAddToAmb->Max(), 200);
    // The threshold takes scale and zero point: 10 * 1.8 + 32 = 50.
    EXPECT_NEAR(w.Window->EditTAmbAbove->Value(), 50, 1e-9);
    EXPECT_TRUE(w.Recorder.Messages.empty());
}

TEST(UnitCommands, AmericanTurnsTheEmissionFactorIntoPoundsPerKilowattHour)
{
    TWindow w;
    ASSERT_TRUE(w.Window->Running());
    EXPECT_NEAR(w.Window->EditCO2Emission->Value(), 0.53, 1e-12);
    EXPECT_EQ(w.Window->LblCO2CostsUnit->text().toStdString(), "kg/kWh");
    w.Window->OptionsUnitsAmerican->trigger();
    // A pound is 0.45359237 kg, so 0.53 kg/kWh gives about 1.16845 lb/kWh.
    EXPECT_NEAR(w.Window->EditCO2Emission->Value(), 0.53 / 0.45359237, 1e-9);
    // The text is rounded to three decimals while the value keeps its full precision, which the
    // next conversion depends on.
    EXPECT_EQ(w.Window->EditCO2Emission->text().toStdString(), "1.168");
    EXPECT_EQ(w.Window->LblCO2CostsUnit->text().toStdString(), "lb/kWh");
    w.Window->OptionsUnitsSI->trigger();
    EXPECT_EQ(w.Window->LblCO2CostsUnit->text().toStdString(), "kg/J");
    // A kilowatt hour is 3.6e6 J, so the factor is about 1.5e-7 and needs this small tolerance.
    // The value arrives here by way of lb/kWh: had it been taken from the rounded text 1.168, it
    // would be off by about 5e-11 and fail.
    EXPECT_NEAR(w.Window->EditCO2Emission->Value(), 0.53 / 3.6e6, 1e-15);
}

TEST(UnitCommands, TheMonthTableKeepsTheUnitsOfItsFilling)
{
    TWindow w;
    ASSERT_TRUE(w.Window->Running());
    w.Window->NewSystem();
    ASSERT_EQ(w.Window->PCSystems->count(), 1);
    auto data = std::make_unique<TSystemMonthResultsData>(*w.Window->SystemPage(0)->System);
    // The series is indexed by month from 1 to 12 and holds joules: month 12 gets 12000 kWh *
    // 3.6e6.
    for (int m = 1; m <= 12; ++m)
        data->WCompSeries[static_cast<std::size_t>(m)] = 1000.0 * m * 3.6e6;
    data->LastMonth = 12;
    TFrameMonthResultsTable& table = *w.Window->FMonthResultsTable;
    // The table takes ownership of the data, so the pointer must not be used after this line.
    // DoneSimulation follows once the data is handed over.
    table.SetTableData(0, std::move(data));
    table.DoneSimulation();
    // The table is captured by reference, so each call reads the cells as they are at that moment,
    // row by row.
    const auto texts = [&] {
        std::vector<std::string> cells;
        for (int r = 0; r < table.SGMonth->RowCount(); ++r)
            for (int c = 0; c < table.SGMonth->ColCount(); ++c)
                cells.push_back(table.SGMonth->GetCells(c, r));
        return cells;
    };
    const std::vector<std::string> before = texts();
    bool kWh = false;
    for (const std::string& cell : before)
        kWh = kWh || cell.find("kWh") != std::string::npos;
    // Makes sure that the table really was filled with units. Two empty tables would also be
    // equal, and the comparison at the end would prove nothing.
    EXPECT_TRUE(kWh);
    w.Window->OptionsUnitsSI->trigger();
    w.Window->OptionsUnitsAmerican->trigger();
    EXPECT_EQ(texts(), before);
}

TEST(UnitCommands, CustomTakesTheDialogsUnitsAndCancelKeepsEverything)
{
    TWindow w;
    ASSERT_TRUE(w.Window->Running());
    w.Window->EditTAmbAbove->SetValue(10);
    // Cancel after a preset button: nothing changes, European stays ticked.
    w.Home.Modal = [](QDialog& D) {
        // The cast is to a reference, so a dialog of another type throws std::bad_cast instead of
        // being clicked blindly.
        auto& dialog = dynamic_cast<TUnitSystemDlg&>(D);
        QTest::mouseClick(dialog.BtnAmerican, Qt::LeftButton);
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
        return D.result();
    };
    // Taken before the command runs, as the reference for the comparison after Cancel.
    const std::vector<TConvType> european = ListUnits();
    w.Window->OptionsUnitsCustom->trigger();
    EXPECT_EQ(w.Home.Dialogs.back(), "UnitSystemDlg");
    EXPECT_EQ(ListUnits(), european);
    EXPECT_EQ(DefaultFrequency(), f50);
    EXPECT_TRUE(UseCOP());
    // Triggering a checkable action in an exclusive group ticks it at once, before the dialog is
    // answered. After Cancel the tick therefore has to be moved back to European.
    EXPECT_TRUE(w.Window->OptionsUnitsEuropean->isChecked());
    EXPECT_FALSE(w.Window->OptionsUnitsCustom->isChecked());
    EXPECT_NEAR(w.Window->EditTAmbAbove->Value(), 10, 1e-12);

    // OK with the SI preset: the window re-displays in kelvin.
    w.Home.Modal = [](QDialog& D) {
        auto& dialog = dynamic_cast<TUnitSystemDlg&>(D);
        QTest::mouseClick(dialog.BtnSI, Qt::LeftButton);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        return D.result();
    };
    // The same command again, now answered with OK: Custom keeps the tick although the units equal
    // those of the SI preset.
    w.Window->OptionsUnitsCustom->trigger();
    EXPECT_TRUE(w.Window->OptionsUnitsCustom->isChecked());
    EXPECT_FALSE(w.Window->OptionsUnitsEuropean->isChecked());
    EXPECT_NEAR(w.Window->EditTAmbAbove->Value(), 283.15, 1e-9);
    EXPECT_EQ(w.Window->LblTAmbAboveUnit->text().toStdString(), "K");
}

TEST(UnitSystemDialog, UnderTheAmericanPresetItSelectsItsUnitsAndTheFrequencyFollowsTheFlag)
{
    TestMessageRecorder recorder;
    apptest::TProgramHome home;
    // Units and flags are set before the dialog is built, since its lists and radio buttons take
    // their state on construction.
    SetAmericanUnits();
    SetUseCOP(false);
    for (const TFrequency frequency : {f50, f60}) {
        SetDefaultFrequency(frequency);
        TUnitSystemDlg dialog;
        // The labels must be the same in both rounds: only the frequency changes, and it is not
        // tied to the American preset.
        EXPECT_EQ(SelectedLabels(dialog),
                  (std::vector<std::string>{"°F", "°F", "psi", "psi", "kBTU/h", "kBTU/h", "kW", "kWh", "lb", "US gal",
                                            "ft^2", "lb/h", "gal/min"}));
        EXPECT_TRUE(dialog.RBEER->isChecked());
        EXPECT_EQ(dialog.RB50Hz->isChecked(), frequency == f50);
        EXPECT_EQ(dialog.RB60Hz->isChecked(), frequency == f60);
    }
    // Frequency and COP flag are global and outlast this test, so they are put back by hand.
    SetDefaultFrequency(f50);
    SetUseCOP(true);
}

TEST(UnitSystemDialog, SIThenOKSetsTheSIUnitsFiftyHertzAndCOP)
{
    TestMessageRecorder recorder;
    apptest::TProgramHome home;
    // The start is the opposite of what is expected later, American units with 60 Hz and EER, so
    // each value checked after OK must really have been set.
    SetAmericanUnits();
    SetDefaultFrequency(f60);
    SetUseCOP(false);
    TUnitSystemDlg dialog;
    dialog.show();
    // All thirteen lists stand in the scroll box without scrolling.
    QApplication::processEvents();
    const auto* scroll = dialog.findChild<QScrollArea*>("ScrollBox");
    ASSERT_NE(scroll, nullptr);
    const QWidget* last = dialog.CBUnits.back();
    // The rectangle of the last list is mapped into the coordinates of the viewport. It has to lie
    // inside completely; a list cut off at the lower edge would fail.
    EXPECT_TRUE(scroll->viewport()->rect().contains(QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size())));
    // Every item carries its label in brackets.
    EXPECT_EQ(dialog.CBUnits[0]->itemText(0).toStdString(), "degree Celsius [°C]");
    QTest::mouseClick(dialog.BtnSI, Qt::LeftButton);
    testsupport::SaveScreenshot(dialog, "si");
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The order is that of the lists. Kelvin stands twice, first as a temperature and then as a
    // temperature difference, which are different conversion types.
    EXPECT_EQ(ListUnits(), (std::vector<TConvType>{tuKelvin, tduKelvin, puPascal, puPascal, hfuWatt, hfuWatt, pwuWatt,
                                                   euJoule, muKilograms, vuCubicMeters, auSquareMeters,
                                                   mfuKilogramPerSecond, vfuCubicMeterPerSecond}));
    EXPECT_EQ(DefaultFrequency(), f50);
    EXPECT_TRUE(UseCOP());
    // The units shown until OK are the previous ones.
    EXPECT_EQ(PreviousUnit(TUnitQuantity::Temperature), tuDegreeFahrenheit);
    // The three quantities the dialog does not offer keep their units.
    EXPECT_EQ(CurrentUnit(TUnitQuantity::HeatFlowRate), PreviousUnit(TUnitQuantity::HeatFlowRate));
}

TEST(UnitSystemDialog, AnUnofferedUnitShowsTheFirstItemWhichOKThenSets)
{
    TestMessageRecorder recorder;
    apptest::TProgramHome home;
    // Neither unit is among the items of its list, so the dialog has no item that matches the unit
    // in force.
    SetCurrentUnit(TUnitQuantity::Temperature, tuReaumur);
    SetCurrentUnit(TUnitQuantity::Pressure, puAtmosphereStandard);
    TUnitSystemDlg dialog;
    EXPECT_EQ(dialog.CBUnits[0]->currentIndex(), 0);
    EXPECT_EQ(dialog.CBUnits[2]->currentIndex(), 0);
    // OK without any choice still writes the items shown, so Réaumur becomes degree Celsius and
    // the standard atmosphere becomes bar.
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(CurrentUnit(TUnitQuantity::Temperature), tuDegreeCelsius);
    EXPECT_EQ(CurrentUnit(TUnitQuantity::Pressure), puBar);
}

TEST(UnitSystemDialog, ThePresetButtonsMarkTheirItems)
{
    TestMessageRecorder recorder;
    apptest::TProgramHome home;
    TUnitSystemDlg dialog;
    // American comes first so that the European button has something to undo: 60 Hz and EER must
    // go back to 50 Hz and COP.
    QTest::mouseClick(dialog.BtnAmerican, Qt::LeftButton);
    EXPECT_TRUE(dialog.RB60Hz->isChecked());
    EXPECT_TRUE(dialog.RBEER->isChecked());
    QTest::mouseClick(dialog.BtnEuropean, Qt::LeftButton);
    // The European temperature difference is shown in K although the temperature itself is in °C.
    EXPECT_EQ(SelectedLabels(dialog), (std::vector<std::string>{"°C", "K", "bar", "bar", "kW", "kW", "kW", "kWh", "kg",
                                                                "m^3", "m^2", "kg/h", "m^3/h"}));
    EXPECT_TRUE(dialog.RB50Hz->isChecked());
    EXPECT_TRUE(dialog.RBCOP->isChecked());
    // Nothing reaches the unit system before OK.
    EXPECT_EQ(CurrentUnit(TUnitQuantity::Temperature), tuDegreeCelsius);
}

}  // namespace
