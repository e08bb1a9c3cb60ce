// The main window's "3. Economy" tab with the real widgets: the charge
// table typed into cell by cell, the Update buttons, the lifetime
// CO2-equivalent emissions in the result table and the stacked chart
// against the refrigerants' GWP and the systems' yearly energies, the
// energy prices and the life-cycle cost frame's link to the project, and
// the pages as a user sees them.
#include "AppTestSupport.h"

#include "CRefrigWrapper.h"
#include "CvbkChart.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "FLifeCycleCosts.h"
#include "FSystem.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkColorValues.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Base.LocaleFormat.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

namespace {

using testsupport::TestMessageRecorder;

constexpr double kWh = 3.6e6;

std::string SampleProject()
{
    return (testsupport::BuildDir() / "UserData" / "Projects" / "Example.qvrprj").string();
}

// The refrigerant's GWP as the property engine gives it.
double Gwp(const std::string& RNumber, bool Use20Year = false)
{
    TRefrigerantWrapper wrapper;
    wrapper.SetRNumber(RNumber);
    EXPECT_NE(wrapper.Refrigerant, nullptr) << RNumber;
    if (!wrapper.Refrigerant)
        return 0.0;
    return Use20Year ? wrapper.Refrigerant->GWP20() : wrapper.Refrigerant->GWP100();
}

// The page controls and pages by their names (the page control's header
// cannot meet the life-cycle cost frame's).
QTabWidget* Tabs(TFQuelvor& W, const char* Name)
{
    QTabWidget* tabs = W.findChild<QTabWidget*>(Name);
    EXPECT_NE(tabs, nullptr) << Name;
    return tabs;
}

void ShowPage(TFQuelvor& W, const char* Control, const char* Page)
{
    Tabs(W, Control)->setCurrentWidget(W.findChild<QWidget*>(Page));
    QApplication::processEvents();
}

struct TSystemSpec {
    std::string Name;
    TvbkSystemType Type;
    std::string MT, LT;
    bool Compressors;
};

// A started window (name boxes answered OK with the suggestion) shown on
// the economy tab.
struct TWindow {
    TWindow()
    {
        Window = Home.Start();
        Window->SetInputQueryRunner([this](const QString&, const QString&, QString& Value) {
            if (!NextName.empty())
                Value = QString::fromStdString(NextName);
            return true;
        });
        Window->resize(1100, 760);
        Window->show();
    }
    // Systems added by the Add button, then typed and given refrigerants
    // (and one compressor more in each pack, or none) in code.
    void MakeSystems(const std::vector<TSystemSpec>& Systems)
    {
        const int first = Tabs(*Window, "PCSystems")->count();
        for (const TSystemSpec& spec : Systems) {
            NextName = spec.Name;
            QTest::mouseClick(Window->BtnSystemAdd, Qt::LeftButton);
        }
        NextName.clear();
        for (std::size_t i = 0; i < Systems.size(); ++i) {
            const TSystemSpec& spec = Systems[i];
            TvbkPackSystem& system = System(first + static_cast<int>(i));
            system.SetSystemType(spec.Type);
            if (spec.Compressors) {
                system.Properties().Pack().AddCompressor(std::make_unique<TvbkCompressorModel>());
                system.LTProperties().Pack().AddCompressor(std::make_unique<TvbkCompressorModel>());
            } else {
                // Without the generic compressors a new system gets.
                system.Properties().Pack().ClearMain();
                system.LTProperties().Pack().ClearMain();
            }
            if (!spec.MT.empty())
                system.Properties().Pack().SetRNumber(spec.MT);
            if (!spec.LT.empty())
                system.LTProperties().Pack().SetRNumber(spec.LT);
        }
        Window->ShowCO2Inputs();
    }
    TvbkPackSystem& System(int Index) { return *Window->SystemPage(Index)->System; }
    // The sample project by the File command.
    void OpenSampleProject()
    {
        apptest::TRecordedFileDialogs dialogs;
        dialogs.Answers.push_back(SampleProject());
        Window->FileOpenProjectCmd->trigger();
    }
    void ShowCO2Page()
    {
        ShowPage(*Window, "PCMain", "TSEconomy");
        ShowPage(*Window, "PCECO", "TSCO2");
    }
    // A cell typed over as a user does: a click, the text, Return.
    void TypeCell(TvbkSortStringGrid* Grid, int Col, int Row, const QString& Text)
    {
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, Grid->CellRect(Col, Row).center());
        QTest::keyClick(Grid, Qt::Key_F2);
        if (Grid->InplaceEditor() != nullptr && Grid->InplaceEditor()->isVisible()) {
            Grid->InplaceEditor()->selectAll();
            QTest::keyClicks(Grid->InplaceEditor(), Text);
            QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Return);
        } else {
            QTest::keyClicks(Grid, Text);
            if (Grid->InplaceEditor() != nullptr && Grid->InplaceEditor()->isVisible())
                QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Return);
        }
    }
    void TypeEdit(QLineEdit* Edit, const QString& Text)
    {
        Edit->setFocus(Qt::TabFocusReason);
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
        QTest::keyClick(Edit, Qt::Key_Tab);
    }
    // The lifetime as a user gives it: typed into the life-cycle cost
    // frame, then its Update button.
    void SetLifeTime(const QString& Years)
    {
        ShowPage(*Window, "PCECO", "TSLCC");
        TypeEdit(Window->FLCCFrame->EditLifeTime, Years);
        QTest::mouseClick(Window->FLCCFrame->UpdateLCCBtn, Qt::LeftButton);
        ShowCO2Page();
    }
    std::string Result(int Col, int Row) const { return Window->SGCO2Results->GetCells(Col, Row); }

    TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    std::unique_ptr<TFQuelvor> Window;
    std::string NextName;
};

// "229,500 (96.8%)": the value in the table form, its share with one
// decimal.
std::string Shown(double Value, double Total)
{
    std::string value = std::to_string(static_cast<long long>(std::llround(Value)));
    for (int at = static_cast<int>(value.size()) - 3; at > 0; at -= 3)
        value.insert(static_cast<std::size_t>(at), ",");
    char share[32];
    std::snprintf(share, sizeof share, "%.1f", Value / Total * 100.0);
    return value + " (" + share + "%)";
}

TEST(EconomyCO2, TheChargeTableGivesEachSystemItsLeakageAndRecycleLoss)
{
    TWindow w;
    // With no systems the result table keeps its header and one row.
    EXPECT_EQ(w.Window->SGCO2Results->RowCount(), 2);
    w.MakeSystems({{"Pack", stOneStage, "R134a", "", true},
                   {"Cascade", stTwoStageCascade, "R134a", "R404A", true},
                   {"Empty", stOneStage, "R134a", "", false}});
    w.ShowCO2Page();
    TFQuelvor& win = *w.Window;
    TvbkSortStringGrid* table = win.SGCO2Release;
    // One column per pack, "_LT" first for the cascade.
    ASSERT_EQ(table->ColCount(), 5);
    EXPECT_EQ(table->GetCells(1, 0), "Pack (R134a)");
    EXPECT_EQ(table->GetCells(2, 0), "Cascade_LT (R404A)");
    EXPECT_EQ(table->GetCells(3, 0), "Cascade_MT (R134a)");
    EXPECT_EQ(table->GetCells(4, 0), "Empty (R134a)");
    EXPECT_EQ(table->GetCells(0, 1), "Refrigerant charge [kg]");
    EXPECT_EQ(table->GetCells(0, 2), "Recycle rate [%]");
    EXPECT_EQ(table->GetCells(0, 3), "Leakage rate[%/year]");

    struct TColumn {
        int Col;
        const char *Charge, *Recycle, *Leakage;
    };
    for (const TColumn& c : {TColumn{1, "100", "95", "10"}, TColumn{2, "40", "90", "15"},
                             TColumn{3, "120", "80", "5"}, TColumn{4, "100", "95", "10"}}) {
        w.TypeCell(table, c.Col, 1, c.Charge);
        w.TypeCell(table, c.Col, 2, c.Recycle);
        w.TypeCell(table, c.Col, 3, c.Leakage);
    }
    // Text that is no number, and figures too large for the emissions,
    // leave the value as it was; nothing is stored before Update.
    w.TypeCell(table, 3, 3, "abc");
    w.TypeCell(table, 3, 2, "1e300");
    EXPECT_EQ(w.System(0).LCCInfo().ChargeMT(), 0.0);
    w.System(1).LCCInfo().SetLeakageRateMT(5);
    w.System(1).LCCInfo().SetRecycleRateMT(80);
    w.SetLifeTime("15");
    ASSERT_EQ(win.Project()->LifeTime, 15);
    QTest::mouseClick(win.UpdateCO2Btn, Qt::LeftButton);

    const TvbkPackSystemLCCInfo& pack = w.System(0).LCCInfo();
    EXPECT_DOUBLE_EQ(pack.ChargeMT(), 100);
    EXPECT_DOUBLE_EQ(pack.RecycleRateMT(), 95);
    EXPECT_DOUBLE_EQ(pack.LeakageRateMT(), 10);
    const TvbkPackSystemLCCInfo& cascade = w.System(1).LCCInfo();
    EXPECT_DOUBLE_EQ(cascade.ChargeLT(), 40);
    EXPECT_DOUBLE_EQ(cascade.RecycleRateLT(), 90);
    EXPECT_DOUBLE_EQ(cascade.LeakageRateLT(), 15);
    EXPECT_DOUBLE_EQ(cascade.ChargeMT(), 120);
    EXPECT_DOUBLE_EQ(cascade.RecycleRateMT(), 80);
    EXPECT_DOUBLE_EQ(cascade.LeakageRateMT(), 5);
    EXPECT_EQ(table->GetCells(3, 3), "abc");

    // The one-stage pack: charge x leakage x lifetime x GWP, and the
    // charge not taken back once.
    const double gwp134a = Gwp("R134a"), gwp404a = Gwp("R404A");
    ASSERT_EQ(gwp134a, 1530);
    const double leakage = 100 * 0.10 * 15 * gwp134a, recycle = 100 * 0.05 * gwp134a;
    EXPECT_EQ(leakage, 229500);
    EXPECT_EQ(recycle, 7650);
    ASSERT_EQ(win.SGCO2Results->RowCount(), 4);
    EXPECT_EQ(w.Result(0, 1), "Pack");
    EXPECT_EQ(w.Result(1, 1), Shown(leakage, leakage + recycle));
    EXPECT_EQ(w.Result(1, 1), "229,500 (96.8%)");
    EXPECT_EQ(w.Result(2, 1), "7,650 (3.2%)");
    EXPECT_EQ(w.Result(3, 1), "0 (0.0%)");
    EXPECT_EQ(w.Result(4, 1), "0 (0.0%)");
    EXPECT_EQ(w.Result(5, 1), "237,150");
    // The cascade: both packs with their own refrigerants, one row.
    const double cLeak = 40 * 0.15 * 15 * gwp404a + 120 * 0.05 * 15 * gwp134a;
    const double cRecycle = 40 * 0.10 * gwp404a + 120 * 0.20 * gwp134a;
    EXPECT_EQ(w.Result(0, 2), "Cascade");
    EXPECT_EQ(w.Result(1, 2), Shown(cLeak, cLeak + cRecycle));
    EXPECT_EQ(w.Result(2, 2), Shown(cRecycle, cLeak + cRecycle));
    // A pack without compressors leaks nothing: total 0 shows the name only.
    EXPECT_EQ(w.Result(0, 3), "Empty");
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(w.Result(c, 3), "") << c;
    const std::string unit = " [kg CO2]";
    EXPECT_EQ(w.Result(1, 0), "Leakage" + unit);
    EXPECT_EQ(w.Result(5, 0), "Total" + unit);

    // The chart: four stacked bar series, one bar per system, zero bars
    // for the system without emissions.
    TvbkChart& chart = *win.CO2Chart;
    EXPECT_EQ(chart.Title().toStdString(), "CO2 Emissions in lifetime");
    EXPECT_EQ(chart.LeftAxis().Title().toStdString(), "kg CO2 equivalents");
    ASSERT_EQ(chart.SeriesCount(), 4);
    const char* const titles[4] = {"Leakage", "Recycle loss", "Indirect", "Direct"};
    ResetOtherColorIndex();
    for (int k = 0; k < 4; ++k) {
        const TvbkChartSeries& s = *chart.Series(k);
        EXPECT_EQ(s.Title().toStdString(), titles[k]);
        EXPECT_EQ(s.Kind(), cskBar);
        EXPECT_TRUE(s.Stacked());
        EXPECT_EQ(s.StackGroup(), 0);
        EXPECT_FALSE(s.MarksVisible());
        EXPECT_EQ(s.Color(), NextOtherColor());
        ASSERT_EQ(s.Count(), 3);
        EXPECT_EQ(s.Label(0).toStdString(), "Pack");
        EXPECT_EQ(s.Label(2).toStdString(), "Empty");
        EXPECT_EQ(s.YValue(2), 0.0);
    }
    EXPECT_DOUBLE_EQ(chart.Series(0)->YValue(0), leakage);
    EXPECT_DOUBLE_EQ(chart.Series(1)->YValue(1), cRecycle);

    // The 20-year GWP is never the lower one.
    QTest::mouseClick(win.RBUseGwp20, Qt::LeftButton);
    QTest::mouseClick(win.UpdateCO2Btn, Qt::LeftButton);
    EXPECT_TRUE(win.Project()->Use20YearGwp);
    EXPECT_FALSE(win.Project()->Use100YearGwp);
    EXPECT_DOUBLE_EQ(chart.Series(0)->YValue(0), 100 * 0.10 * 15 * Gwp("R134a", true));
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 2; ++k)
            EXPECT_GE(chart.Series(k)->YValue(i), k == 0 ? (i == 0 ? leakage : cLeak) : (i == 0 ? recycle : cRecycle));

    // American units: the charges in pounds, the results in lb CO2; an
    // Update after the change keeps the kilograms.
    win.OptionsUnitsAmerican->trigger();
    EXPECT_EQ(table->GetCells(0, 1), "Refrigerant charge [lb]");
    EXPECT_EQ(table->GetCells(1, 1), "220.46");
    EXPECT_EQ(table->GetCells(1, 2), "95.0");
    EXPECT_EQ(w.Result(1, 0), "Leakage [lb CO2]");
    QTest::mouseClick(win.UpdateCO2Btn, Qt::LeftButton);
    EXPECT_EQ(w.System(0).LCCInfo().ChargeMT(), 100);
    w.TypeCell(table, 1, 1, "110.23");
    QTest::mouseClick(win.UpdateCO2Btn, Qt::LeftButton);
    EXPECT_NEAR(w.System(0).LCCInfo().ChargeMT(), 110.23 * 0.45359237, 1e-9);
    EXPECT_EQ(chart.LeftAxis().Title().toStdString(), "lb CO2 equivalents");
    EXPECT_TRUE(w.Recorder.Messages.empty());
}

TEST(EconomyCO2, AuxiliaryHeatersCountWhereTheirFuelBurns)
{
    TWindow w;
    w.MakeSystems({{"Gas", stOneStageHP, "R290", "", true},
                   {"Electric", stOneStageHP, "R290", "", true},
                   {"Oil", stOneStageHP, "R290", "", true},
                   {"Boiler", stBoiler, "", "", false}});
    w.System(0).BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Gas);
    w.System(1).BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Electric);
    w.System(2).BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Liquid);
    for (int i = 0; i < 4; ++i) {
        w.System(i).SetEYearly(2000 * kWh);
        w.System(i).SetEYearlyBackup(1000 * kWh);
    }
    w.Window->BuildChargeTable();
    w.ShowCO2Page();
    TFQuelvor& win = *w.Window;
    ASSERT_EQ(win.SGCO2Release->ColCount(), 5);
    EXPECT_EQ(win.SGCO2Release->GetCells(4, 0), "Boiler (-)");
    // A boiler's column stores nothing typed into it.
    w.TypeCell(win.SGCO2Release, 4, 1, "55");
    w.TypeCell(win.SGCO2Release, 4, 3, "12");
    w.TypeEdit(win.EditCO2CostsGas, "0.25");
    w.SetLifeTime("12");
    QTest::mouseClick(win.UpdateCO2Btn, Qt::LeftButton);
    EXPECT_EQ(w.System(3).LCCInfo().ChargeMT(), 0.0);
    EXPECT_EQ(w.System(3).LCCInfo().LeakageRateMT(), 0.0);
    EXPECT_NEAR(win.Project()->GetDispCO2ReleaseGas(), 0.25, 1e-12);

    const double F = 0.53, L = 12;
    const TvbkChart& chart = *win.CO2Chart;
    const auto indirect = [&](int I) { return chart.Series(2)->YValue(I); };
    const auto direct = [&](int I) { return chart.Series(3)->YValue(I); };
    EXPECT_DOUBLE_EQ(indirect(0), F * 2000 * L);
    EXPECT_DOUBLE_EQ(direct(0), 0.25 * 1000 * L);
    EXPECT_DOUBLE_EQ(indirect(1), F * 2000 * L + F * 1000 * L);
    EXPECT_DOUBLE_EQ(direct(1), 0.0);
    EXPECT_DOUBLE_EQ(direct(2), 0.279 * 1000 * L);
    // A boiler is a heating system without a heater kind: its heat counts
    // as electricity.
    EXPECT_DOUBLE_EQ(indirect(3), F * 3000 * L);
    EXPECT_EQ(w.Result(3, 1), Shown(F * 2000 * L, F * 2000 * L + 0.25 * 1000 * L));
    EXPECT_EQ(w.Result(4, 1), Shown(0.25 * 1000 * L, F * 2000 * L + 0.25 * 1000 * L));
    EXPECT_TRUE(w.Recorder.Messages.empty());
}

TEST(EconomyPrices, UpdateStoresThePricesAndEachSystemsLifeCycleCostsFollow)
{
    TWindow w;
    TFQuelvor& win = *w.Window;
    w.MakeSystems({{"A", stOneStageHP, "R290", "", true}, {"B", stOneStageHP, "R290", "", true}});
    w.System(0).BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Solid);
    w.System(0).SetEYearly(1000 * kWh);
    w.System(1).SetEYearly(1500 * kWh);
    w.System(1).SetEYearlyBackup(100 * kWh);
    // What a finished run does.
    for (const auto& rebuild : win.OnYearRunFinished)
        rebuild();
    ASSERT_EQ(win.FLCCFrame->LCCCalcInfoCount(), 2);
    EXPECT_DOUBLE_EQ(win.FLCCFrame->SetLCCCalcInfo(0)->ETotal, 1000);
    EXPECT_DOUBLE_EQ(win.FLCCFrame->SetLCCCalcInfo(1)->EBackup, 100);
    EXPECT_EQ(win.FLCCFrame->SetLCCCalcInfo(1)->CalcName, "B");

    ShowPage(win, "PCMain", "TSEconomy");
    ShowPage(win, "PCECO", "TSEnergyPrices");
    EXPECT_EQ(win.LblEnergyPrice->text().toStdString(), "Expected average electricity cost:");
    w.TypeEdit(win.EditEnergyPrice, "0.30");
    w.TypeEdit(win.EditEnergyPriceGas, "0.12");
    w.TypeEdit(win.EditEnergyPriceOil, "0.15");
    w.TypeEdit(win.EditEnergyPriceSolid, "0.08");
    w.TypeEdit(win.EditCO2Emission, "0.4");
    QTest::mouseClick(win.UpdateEnergyPricesBtn, Qt::LeftButton);

    const TvbkPackProject& project = *win.Project();
    EXPECT_DOUBLE_EQ(project.PowerCosts, 0.30);
    EXPECT_DOUBLE_EQ(project.EnergyCostsGas, 0.12);
    EXPECT_DOUBLE_EQ(project.EnergyCostsOil, 0.15);
    EXPECT_DOUBLE_EQ(project.EnergyCostsSolid, 0.08);
    EXPECT_NEAR(project.GetDispCO2Release(), 0.4, 1e-12);
    // The frame priced every system's energy anew and recalculated.
    const TvbkLCCCalcInfo& a = *win.FLCCFrame->SetLCCCalcInfo(0);
    const TvbkLCCCalcInfo& b = *win.FLCCFrame->SetLCCCalcInfo(1);
    EXPECT_DOUBLE_EQ(a.LifeCycleCost.EnergyPrice(), 0.30);
    EXPECT_DOUBLE_EQ(a.EBackupFuelCost, 0.08);
    EXPECT_DOUBLE_EQ(b.EBackupFuelCost, 0.30);
    EXPECT_DOUBLE_EQ(a.LifeCycleCost.YearlyEnergyCost(), 1000 * 0.30);
    EXPECT_DOUBLE_EQ(b.LifeCycleCost.YearlyEnergyCost(), 1500 * 0.30 + 100 * 0.30);
    // The CO2 figures use the new factor.
    EXPECT_DOUBLE_EQ(win.CO2Chart->Series(2)->YValue(0), 0.4 * 1000 * project.LifeTime);

    // The currency names the price units and reaches the frame.
    w.TypeEdit(win.EditCurrency, "CHF");
    EXPECT_EQ(win.LblEnergyPriceOilUnit->text().toStdString(), "CHF/kWh");
    EXPECT_EQ(win.FLCCFrame->CurrencyStr(), "CHF");
    EXPECT_EQ(win.Project()->Currency, "CHF");
    EXPECT_TRUE(w.Recorder.Messages.empty());
}

TEST(EconomyLCC, TheFramesUpdateReachesTheSystemsAndALoadTakesTheFilesCosts)
{
    TWindow w;
    TFQuelvor& win = *w.Window;
    w.OpenSampleProject();
    ASSERT_EQ(Tabs(win, "PCSystems")->count(), 2);
    ASSERT_EQ(win.FLCCFrame->LCCCalcInfoCount(), 2);
    ShowPage(win, "PCMain", "TSEconomy");
    ShowPage(win, "PCECO", "TSLCC");

    // Costs typed into the frame and its lifetime: Update copies them to
    // the systems and the project and recalculates the CO2 figures.
    w.TypeCell(win.FLCCFrame->SGInitialCost, 1, 1, "12500");
    w.TypeCell(win.FLCCFrame->SGAnnualCost, 2, 3, "800");
    w.System(0).LCCInfo().SetChargeMT(10);
    w.System(0).LCCInfo().SetLeakageRateMT(10);
    w.TypeEdit(win.FLCCFrame->EditLifeTime, "20");
    QTest::mouseClick(win.FLCCFrame->UpdateLCCBtn, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w.System(0).LCCInfo().EquipmentCost(), 12500);
    EXPECT_DOUBLE_EQ(w.System(1).LCCInfo().MaintenanceCost(), 800);
    EXPECT_DOUBLE_EQ(win.Project()->LifeTime, 20);
    const std::string refrigerant = w.System(0).Properties().Pack().RNumber();
    EXPECT_DOUBLE_EQ(win.CO2Chart->Series(0)->YValue(0), 10 * 0.10 * 20 * Gwp(refrigerant));

    // Stored, then changed in the frame, then opened again: the file's
    // costs and lifetime come back, nothing of the frame's is copied over
    // them while the project loads.
    const std::string file = (w.Home.Home.home() / "Costs.qvrprj").string();
    win.EditEnergyPrice->SetValue(0.27);
    ASSERT_TRUE(win.SaveProjectFile(file));
    w.TypeCell(win.FLCCFrame->SGInitialCost, 1, 1, "999");
    w.TypeEdit(win.FLCCFrame->EditLifeTime, "7");
    win.EditEnergyPrice->SetValue(0.5);
    QTest::mouseClick(win.FLCCFrame->UpdateLCCBtn, Qt::LeftButton);
    ASSERT_DOUBLE_EQ(w.System(0).LCCInfo().EquipmentCost(), 999);
    ASSERT_TRUE(win.OpenProject(file));
    EXPECT_DOUBLE_EQ(w.System(0).LCCInfo().EquipmentCost(), 12500);
    EXPECT_DOUBLE_EQ(w.System(1).LCCInfo().MaintenanceCost(), 800);
    EXPECT_DOUBLE_EQ(win.Project()->LifeTime, 20);
    EXPECT_DOUBLE_EQ(win.Project()->PowerCosts, 0.27);
    EXPECT_EQ(win.EditEnergyPrice->text().toStdString(), "0.27");
    EXPECT_EQ(win.FLCCFrame->SGInitialCost->GetCells(1, 1), "12,500");
    EXPECT_EQ(win.FLCCFrame->EditLifeTime->Value(), 20);
    EXPECT_DOUBLE_EQ(win.FLCCFrame->SetLCCCalcInfo(0)->LifeCycleCost.EnergyPrice(), 0.27);
    EXPECT_DOUBLE_EQ(w.System(0).LCCInfo().ChargeMT(), 10);
    EXPECT_EQ(win.SGCO2Release->GetCells(1, 1), "10.00");

    // A system deleted after the table was laid out: the columns follow
    // the pages before anything is read from them.
    ShowPage(win, "PCMain", "TSSetupSystems");
    Tabs(win, "PCSystems")->setCurrentIndex(0);
    QTest::mouseClick(win.BtnSystemDelete, Qt::LeftButton);
    ASSERT_EQ(Tabs(win, "PCSystems")->count(), 1);
    w.ShowCO2Page();
    EXPECT_EQ(win.SGCO2Release->ColCount(), 2);
    const double charge = w.System(0).LCCInfo().ChargeMT();
    QTest::mouseClick(win.UpdateCO2Btn, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w.System(0).LCCInfo().ChargeMT(), charge);
}

TEST(EconomyLook, TheCO2PageOfThreeSystems)
{
    TWindow w;
    w.MakeSystems({{"Booster", stOneStageTrans, "R744", "", true},
                   {"Cascade", stTwoStageCascade, "R134a", "R404A", true},
                   {"Supermarket", stOneStage, "R404A", "", true}});
    const double charges[3][2] = {{0, 250}, {60, 180}, {0, 120}};
    for (int i = 0; i < 3; ++i) {
        TvbkPackSystemLCCInfo& info = w.System(i).LCCInfo();
        info.SetChargeLT(charges[i][0]);
        info.SetChargeMT(charges[i][1]);
        info.SetRecycleRateLT(90);
        info.SetRecycleRateMT(90);
        info.SetLeakageRateLT(8);
        info.SetLeakageRateMT(10);
        w.System(i).SetEYearly((180000 - 50000 * i) * kWh);
    }
    w.Window->BuildChargeTable();
    w.ShowCO2Page();
    TFQuelvor& win = *w.Window;
    EXPECT_EQ(win.SGCO2Release->ColCount(), 5);
    EXPECT_EQ(win.SGCO2Results->RowCount(), 4);
    EXPECT_EQ(win.PanelCO2Results->height(), 4 * (win.SGCO2Results->DefaultRowHeight() + 1) + 5);
    for (int r = 1; r <= 3; ++r)
        EXPECT_NE(win.SGCO2Results->GetCells(5, r), "") << r;
    testsupport::SaveScreenshot(win, "co2-page");
    ShowPage(win, "PCECO", "TSEnergyPrices");
    testsupport::SaveScreenshot(win, "energy-prices-page");
    EXPECT_TRUE(w.Recorder.Messages.empty());
}

TEST(EconomyLCC, ARunFillsTheComparisonAndTheEmissionsWithItsEnergies)
{
    TWindow w;
    TFQuelvor& win = *w.Window;
    w.OpenSampleProject();
    ASSERT_EQ(Tabs(win, "PCSystems")->count(), 2);
    win.CalcHooks.FirstMonth = 1;
    win.CalcHooks.LastMonth = 1;
    QTest::mouseClick(win.BtnCalculate, Qt::LeftButton);
    ASSERT_FALSE(win.CalculationRunning());
    ASSERT_EQ(win.FLCCFrame->LCCCalcInfoCount(), 2);
    const double F = win.EditCO2Emission->Value(), L = win.Project()->LifeTime;
    for (int i = 0; i < 2; ++i) {
        const TvbkPackSystem& system = w.System(i);
        SCOPED_TRACE(system.SystemName());
        ASSERT_GT(system.EYearly(), 0.0);
        const TvbkLCCCalcInfo& entry = *win.FLCCFrame->SetLCCCalcInfo(i);
        EXPECT_EQ(entry.CalcName, system.SystemName());
        EXPECT_DOUBLE_EQ(entry.ETotal, system.EYearly() / kWh);
        EXPECT_DOUBLE_EQ(entry.LifeCycleCost.YearlyEnergyCost(),
                         system.EYearly() / kWh * win.Project()->PowerCosts);
        EXPECT_DOUBLE_EQ(win.CO2Chart->Series(2)->YValue(i), F * system.EYearly() / kWh * L);
        EXPECT_EQ(w.Result(0, i + 1), system.SystemName());
    }
    // The reference system is the fixed reference of the comparison.
    EXPECT_TRUE(win.FLCCFrame->FixedReference());
    EXPECT_TRUE(w.System(win.FLCCFrame->RefIdx()).ReferenceSystem());
}

}  // namespace

// In a locale without a currency symbol (the "C" locale of a fresh Debian
// root) a new project names its costs by the standard currency's code.
TEST(EconomyPrices, WithoutALocaleCurrencySymbolTheCostsReadInTheStandardCode)
{
    struct TNoSymbol {
        TNoSymbol() { vbkSetUserCurrencyString(""); }
        ~TNoSymbol() { vbkSetUserCurrencyString(nullptr); }
    } noSymbol;
    TWindow w;
    TFQuelvor& win = *w.Window;
    w.MakeSystems({{"A", stOneStage, "", "", false}});
    ShowPage(win, "PCMain", "TSEconomy");
    ShowPage(win, "PCECO", "TSEnergyPrices");
    EXPECT_EQ(win.EditCurrency->text().toStdString(), "EUR");
    for (QLabel* label :
         {win.LblEnergyPriceUnit, win.LblEnergyPriceGasUnit, win.LblEnergyPriceOilUnit, win.LblEnergyPriceSolidUnit})
        EXPECT_EQ(label->text().toStdString(), "EUR/kWh");
    ShowPage(win, "PCECO", "TSLCC");
    EXPECT_EQ(win.FLCCFrame->CurrencyStr(), "EUR");
    EXPECT_EQ(win.FLCCFrame->SGInitialCost->GetCells(0, 1), "Cost of equipment [EUR]");
    EXPECT_EQ(win.Project()->Currency, "EUR");
    EXPECT_TRUE(w.Recorder.Messages.empty());
}
