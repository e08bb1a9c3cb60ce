// The program's one rain-water and water-cost dialog: made by the main
// window at start-up, registered for the life-cycle cost view and reached
// from there in the running program.
//
// (Kept apart from the other window tests: the life-cycle entries' list
// and the page control each bring a type of the same name.)
#include "AppTestSupport.h"

#include "CvbkLCCCalcInfo.h"
#include "DvbkWaterCalculation.h"
#include "FLifeCycleCosts.h"
#include "FormatDialogTestSupport.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkWaterCostDialog.h"
#include "Zav.Rainwater.h"
#include "CvbkNumInp.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::TestMessageRecorder;

// Picks the page Sheet of the page control Control by a click on its tab.
void SelectTab(QWidget& Window, const char* Control, const char* Sheet)
{
    auto* pages = Window.findChild<QTabWidget*>(Control);
    ASSERT_NE(pages, nullptr) << Control;
    auto* sheet = Window.findChild<QWidget*>(Sheet);
    ASSERT_NE(sheet, nullptr) << Sheet;
    const int index = pages->indexOf(sheet);
    ASSERT_GE(index, 0);
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(pages->currentWidget(), sheet);
}

// The water-calculation dialog is the window's own, made at start-up over
// the "Profiles" folder: the life-cycle cost frame's "Evaporative cooling
// economy..." opens it for a system that circulates water, and the end of
// the window takes it away again.
TEST(WaterCostDialog, TheWindowsOwnDialogServesTheLifeCycleCostFrame)
{
    apptest::TProgramHome home;
    TestMessageRecorder recorder;
    {
        auto window = home.Start();
        ASSERT_TRUE(window->Running());
        TvbkWaterCalculationDlg* dialog = window->WaterCalculationDlg();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(vbkWaterCostDialog(), dialog);
        EXPECT_EQ(dialog->parentWidget(), window.get());

        // An evaporative condenser's entry, as the economy tab gives it.
        auto info = std::make_unique<TvbkLCCCalcInfo>();
        info->CalcName = "Hybrid";
        for (int h = 1; h <= RainwaterHours; ++h)
            info->RainwaterInfo.SetEvaporation(h, 0.01);
        info->RainwaterInfo.SetmCirc(2.0);
        window->FLCCFrame->AddLCCInfo(std::move(info));
        window->FLCCFrame->FillGrid();
        window->FLCCFrame->SetLCCInfo("EUR", 4, 2, 10);
        // "3. Economy", then "Life Cycle Costs", as a user picks them.
        window->resize(1100, 760);
        window->show();
        SelectTab(*window, "PCMain", "TSEconomy");
        SelectTab(*window, "PCECO", "TSLCC");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(window->FLCCFrame->GBEvapCooling->isVisible());
        QString caption;
        dialogtest::TNextModal cancel([&](QDialog& D) {
            caption = D.windowTitle();
            EXPECT_EQ(&D, dialog);
            testsupport::SaveScreenshot(D, "Dialog");
            D.reject();
        });
        QTest::mouseClick(window->FLCCFrame->BtnWaterConsumption, Qt::LeftButton);
        EXPECT_TRUE(cancel.Ran());
        EXPECT_EQ(caption.toStdString(), "Condenser water consumption");
        // It was given the view's economic settings before it showed.
        EXPECT_EQ(dialog->CurrencyStr(), "EUR");
        EXPECT_TRUE(recorder.Messages.empty());

        // Options > American converts what the dialog shows.
        dialog->EditRoofArea->SetValue(1000.0);
        const QString unit = dialog->LblRoofAreaUnit->text();
        window->OptionsUnitsAmerican->trigger();
        EXPECT_NE(dialog->LblRoofAreaUnit->text(), unit);
        EXPECT_NEAR(dialog->EditRoofArea->Value(), 1000.0 / (0.3048 * 0.3048), 1.0);
        window->OptionsUnitsEuropean->trigger();
        EXPECT_EQ(dialog->LblRoofAreaUnit->text(), unit);
        EXPECT_NEAR(dialog->EditRoofArea->Value(), 1000.0, 0.1);
        EXPECT_TRUE(recorder.Messages.empty());
    }
    EXPECT_EQ(vbkWaterCostDialog(), nullptr);
}

}  // namespace
