// The monthly energy chart through the run protocol on replayed runs: the
// bars each system's month events bring, the temperature line of the last
// system, the stacks side by side, the warning annotation and its button,
// the legend's check boxes, the format dialog on a double click, the input
// held back while a month is shown, and the chart as a user sees it.
#include "CvbkChart.h"
#include "CvbkPanel.h"
#include "CvbkYearCalculator.h"
#include "DvbkChartEditor.h"
#include "FormatDialogTestSupport.h"
#include "FvbkMonthResultsChart.h"
#include "QtTestSupport.h"
#include "SummaryTestHelpers.h"
#include "UvbkPlatformColors.h"
#include "YearResultsFixture.h"
#include "Zav.Base.MonthNames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ReplayedYear;

// One kilowatt hour is 1000 W for 3600 s. Sums are multiplied by it on the way in, so the tests
// can compare bar heights with plain kWh numbers.
constexpr double kWh = 3.6e6;  // J

// Finds the child widget by its object name and gives nullptr if there is none. The tests send
// clicks and attach the paint filter to this child, not to the chart itself.
QWidget* Surface(TvbkChart& Chart)
{
    return Chart.findChild<QWidget*>(QStringLiteral("ChartSurface"));
}

// A year of month sums: the compressors (MT, its parallel ones, LT), the
// fans and pumps and the auxiliary heater, growing with the month; the
// month's mean ambient TAmb (K).
void Months(ReplayedYear& Y, double Scale, double TAmb)
{
    // Months count from 1 here, while the points of a series count from 0, which is why the tests
    // read month m at index m - 1.
    for (int m = 1; m <= 12; ++m) {
        TvbkMonthResult& mt = Y.Months();
        TvbkMonthResult& lt = Y.MonthsLT();
        // With Scale 1 the compressor bar adds three sums: January is 1010 + 50 + 300 = 1360 kWh
        // and December 1120 + 50 + 300 = 1470 kWh.
        mt.EMonthComp[m] = Scale * (1000 + 10 * m) * kWh;
        mt.EMonthComp_pc[m] = Scale * 50 * kWh;
        lt.EMonthComp[m] = Scale * 300 * kWh;
        // This and the evaporator sum below make up the fans and pumps bar, 120 + 30 = 150 kWh at
        // Scale 1, the same in every month.
        mt.EMonthCondFan[m] = Scale * 120 * kWh;
        lt.EWMonthEvap[m] = Scale * 30 * kWh;
        mt.EWMonthBoiler[m] = Scale * 200 * kWh;
        // The month is added to the base and Scale is left out, so a base of 283.15 K gives 284.15
        // K in January and 295.15 K in December.
        mt.TAmb[m] = TAmb + m;
    }
}

// Fixture that owns the frame under test and plays whole runs into it. Frame is declared last and
// is therefore destroyed first, before the replayed years whose systems were charted in it.
class MonthChart : public summarytest::SummaryTest {
protected:
    // The main window's run of these systems: Clear, InitSimulation, per
    // system LastRun and its twelve month ends (bars, then the month
    // event), DoneSimulation. Hook runs at each month end before the
    // frame's handler.
    void Run(const std::vector<ReplayedYear*>& Years, std::function<void(int System, int Month)> Hook = {})
    {
        Frame.Clear();
        Frame.InitSimulation();
        for (std::size_t i = 0; i < Years.size(); ++i) {
            ReplayedYear& y = *Years[i];
            // True for the last system only, and set before its months are played. With three
            // systems the calls are false, false, true, and the temperature line then shows the
            // third system.
            Frame.SetLastRun(i + 1 == Years.size());
            TvbkChartResults bars(Frame.BarChart(), y.System());
            // The handler holds references to Hook and to this fixture but a copy of i, so each
            // system reports its own index to the hook.
            y.Calc().SetOnMonthReady([&, i](TvbkYearCalculator* Sender) {
                const int month = Sender->SysResults().CurMonth();
                if (Hook) {
                    Hook(static_cast<int>(i), month);
                }
                // The flag is up only while the frame handles the month, so a paint seen with it
                // set was made from within MonthResult and not by the hook or a later event loop.
                InMonthResult = true;
                Frame.MonthResult(Sender);
                InMonthResult = false;
            });
            for (int m = 1; m <= 12; ++m) {
                // The month's bars go in before IncMonth, which sets off the month event, so they
                // are already in the chart when the frame's handler runs.
                bars.AddMonth(m, y.Months(), y.MonthsLT());
                y.Results().IncMonth();
            }
            // The handler refers to locals of this call, while the replayed year belongs to the
            // caller and lives on, so it is detached before Run returns.
            y.Calc().SetOnMonthReady(nullptr);
        }
        Frame.DoneSimulation();
    }

    // Titles in legend order. The tests compare the whole list, so a changed order fails as much
    // as a missing entry.
    std::vector<QString> LegendTitles() const
    {
        std::vector<QString> titles;
        for (TvbkChartSeries* s : Frame.MonthChart->LegendSeries()) {
            titles.push_back(s->Title());
        }
        return titles;
    }

    // Searches in series order and returns the first match, or nullptr if no series has the title.
    // The titles start with the system's name, which keeps equal parts of different systems apart.
    TvbkChartSeries* SeriesTitled(const QString& Title) const
    {
        for (int i = 0; i < Frame.MonthChart->SeriesCount(); ++i) {
            if (Frame.MonthChart->Series(i)->Title() == Title) {
                return Frame.MonthChart->Series(i);
            }
        }
        return nullptr;
    }

    // Gives the frame a fixed size and waits until it is on screen, then handles pending events,
    // so that the tests can work with pixel rectangles and real mouse positions.
    void Show()
    {
        Frame.resize(1100, 620);
        Frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
        QApplication::processEvents();
    }

    // Three systems with a heater each, their sums apart.
    void ThreeSystems()
    {
        // The scales are 1.0, 1.3 and 1.6 and the base temperatures 263.15, 273.15 and 283.15 K,
        // so a value taken from the wrong system shows up. The enabled heater gives each system
        // its third bar part.
        for (int k = 0; k < 3; ++k) {
            years.push_back(std::make_unique<ReplayedYear>(stOneStage, "S" + std::to_string(k + 1)));
            ReplayedYear& y = *years.back();
            y.System().BackupHeaterInfo().SetEnabled(true);
            y.System().BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Electric);
            Months(y, 1.0 + 0.3 * k, 263.15 + 10.0 * k);
        }
    }
    // Plain pointers in system order for Run. The fixture's list keeps ownership.
    std::vector<ReplayedYear*> Years() const
    {
        std::vector<ReplayedYear*> list;
        for (const auto& y : years) {
            list.push_back(y.get());
        }
        return list;
    }

    // Held by pointer, so a year keeps its address when the list grows.
    std::vector<std::unique_ptr<ReplayedYear>> years;
    bool InMonthResult = false;
    TFrameMonthResultsChart Frame;
};

TEST_F(MonthChart, KeepsTheObjectNamesAndTitles)
{
    for (const char* name : {"PanelChartWarn", "BtnChartWarn", "PanelChart", "MonthChart"}) {
        EXPECT_NE(Frame.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_EQ(Frame.BtnChartWarn->size(), QSize(136, 25));
    EXPECT_EQ(Frame.BtnChartWarn->text(), "Hide warnings");
    EXPECT_EQ(Frame.PanelChartWarn->height(), 31);
    // The frame has not been shown yet, so isVisible would be false for any child. isVisibleTo
    // asks whether the panel would appear once the frame does.
    EXPECT_FALSE(Frame.PanelChartWarn->isVisibleTo(&Frame));
    EXPECT_TRUE(Frame.ShowTAmb());
    EXPECT_TRUE(Frame.MonthChart->LegendVisible());
    EXPECT_TRUE(Frame.MonthChart->LegendCheckBoxes());
    EXPECT_FALSE(Frame.ChartTool1->Active());
    EXPECT_EQ(Frame.MonthChart->RightAxis().Maximum(), 50.0);
    EXPECT_EQ(Frame.MonthChart->RightAxis().MinimumOffset(), 1);
    EXPECT_FALSE(Frame.MonthChart->BottomAxis().GridVisible());
    EXPECT_FALSE(Frame.MonthChart->LeftAxis().GridVisible());
    EXPECT_EQ(Frame.MonthChart->LeftAxis().LabelsFont().Font().family(), "Verdana");

    // Clear: no series, the titles with the display units.
    ReplayedYear y(stOneStage);
    // A full run fills the chart first, so that the zero series after Clear prove that something
    // was removed.
    Months(y, 1.0, 283.15);
    Run({&y});
    EXPECT_GT(Frame.MonthChart->SeriesCount(), 0);
    Frame.Clear();
    EXPECT_EQ(Frame.MonthChart->SeriesCount(), 0);
    EXPECT_EQ(Frame.TAmbSeries(), nullptr);
    EXPECT_EQ(TemperatureUnitStr(), "\u00B0C");
    EXPECT_EQ(Frame.MonthChart->LeftAxis().Title(), "Energy Consumption [kWh]");
    EXPECT_EQ(Frame.MonthChart->RightAxis().Title(), "Mean ambient temperature [\u00B0C]");
    EXPECT_EQ(Frame.MonthChart->Title(), "");
}

TEST_F(MonthChart, OneSystemGetsItsBarsAndTheTemperatureLineOfItsMonths)
{
    ReplayedYear y(stOneStage, "S1");
    y.System().BackupHeaterInfo().SetEnabled(true);
    y.System().BackupHeaterInfo().SetBoilerType(TBackupBoilerType::Electric);
    Months(y, 1.0, 283.15 - 1.0);
    // Replaces the rising temperatures from Months with a constant 283.15 K, which gives one
    // expected value for the whole line: 283.15 - 273.15 = 10 degrees Celsius.
    for (int m = 1; m <= 12; ++m) {
        y.Months().TAmb[m] = 283.15;
    }
    std::vector<int> months;
    Run({&y}, [&](int, int Month) { months.push_back(Month); });
    EXPECT_EQ(months, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    EXPECT_EQ(LegendTitles(), (std::vector<QString>{"S1 Compressor", "S1 Auxiliary heater", "S1 Fans and pumps",
                                                    "Mean ambient temperature"}));
    TvbkChartSeries* line = Frame.TAmbSeries();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Count(), 12);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_NEAR(line->YValue(m - 1), 10.0, 1e-9);
        EXPECT_EQ(line->Label(m - 1).toStdString(), ShortMonthName(m));
    }
    // Fixed names besides the comparison with ShortMonthName, which alone would also pass if that
    // function returned wrong names.
    EXPECT_EQ(line->Label(0), "Jan");
    EXPECT_EQ(line->Label(11), "Dec");
    EXPECT_EQ(line->VertAxis(), cvaRight);
    EXPECT_EQ(line->Color(), clBlack);
    EXPECT_EQ(line->PenWidth(), 3);
    EXPECT_TRUE(line->OnChart());
    // The right axis fitted to the line.
    const TvbkChartAxis& right = Frame.MonthChart->RightAxis();
    // The line is flat at 10, so its own lowest and highest values coincide. The axis must still
    // leave room on both sides of it.
    EXPECT_FALSE(right.Automatic());
    EXPECT_LT(right.Minimum(), 10.0);
    EXPECT_GT(right.Maximum(), 10.0);
    EXPECT_GT(right.Increment(), 0.0);

    // The bars in kWh, one per month, labelled with the month.
    TvbkChartSeries* comp = SeriesTitled("S1 Compressor");
    TvbkChartSeries* aux = SeriesTitled("S1 Auxiliary heater");
    TvbkChartSeries* add = SeriesTitled("S1 Fans and pumps");
    ASSERT_TRUE(comp && aux && add);
    ASSERT_EQ(comp->Count(), 12);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_NEAR(comp->YValue(m - 1), 1000 + 10 * m + 50 + 300, 1e-9);
        EXPECT_NEAR(add->YValue(m - 1), 150, 1e-9);
        EXPECT_NEAR(aux->YValue(m - 1), 200, 1e-9);
    }
    EXPECT_EQ(comp->Kind(), cskBar);
    EXPECT_TRUE(comp->Stacked());
    // Parts with the same stack group are piled on each other, so the heater stands on the same
    // pile as the compressor.
    EXPECT_EQ(aux->StackGroup(), comp->StackGroup());
    EXPECT_EQ(Frame.MonthChart->BottomAxis().TickLabels().front(), "Jan");
    EXPECT_EQ(Frame.MonthChart->BottomAxis().TickLabels().back(), "Dec");
}

TEST_F(MonthChart, ThreeSystemsStandSideBySideAndTheLineIsTheLastOnes)
{
    Show();
    ThreeSystems();
    Run(Years());
    // Three systems with three bar parts each make nine series, and the single temperature line is
    // the tenth.
    ASSERT_EQ(Frame.MonthChart->SeriesCount(), 10);
    TvbkChartSeries* line = Frame.TAmbSeries();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->Count(), 12);
    for (int m = 1; m <= 12; ++m) {
        // The base 283.15 K belongs to the third system: January is 284.15 K, or 11 degrees
        // Celsius. The first system would give -9.
        EXPECT_NEAR(line->YValue(m - 1), TemperatureFromSI(283.15 + m), 1e-9);
    }
    // Per month three stacks of equal width in system order, each part on
    // the one below.
    std::vector<std::vector<TvbkChartSeries*>> stacks(3);
    for (int k = 0; k < 3; ++k) {
        const QString name = QStringLiteral("S%1 ").arg(k + 1);
        for (const char* part : {"Compressor", "Auxiliary heater", "Fans and pumps"}) {
            stacks[static_cast<size_t>(k)].push_back(SeriesTitled(name + part));
            ASSERT_NE(stacks[static_cast<size_t>(k)].back(), nullptr);
        }
    }
    const double width = stacks[0][0]->BarRect(0).width();
    EXPECT_GT(width, 5);
    for (int m = 0; m < 12; ++m) {
        // Starts anew each month, so the stacks are compared only with their neighbours in the
        // same month. Each one must begin strictly to the right of the one before.
        double right = -1;
        for (int k = 0; k < 3; ++k) {
            const auto& parts = stacks[static_cast<size_t>(k)];
            const QRectF base = parts[0]->BarRect(m);
            EXPECT_GT(base.left(), right) << m << " " << k;
            for (std::size_t p = 0; p < parts.size(); ++p) {
                const QRectF r = parts[p]->BarRect(m);
                EXPECT_NEAR(r.width(), width, 1e-6);
                EXPECT_NEAR(r.left(), base.left(), 1e-6);
                // The lowest part has nothing beneath it to compare with. Pixel rows count
                // downwards, so the bottom of a part meets the top of the one below, with one
                // pixel allowed for rounding.
                if (p > 0) {
                    EXPECT_NEAR(r.bottom(), parts[p - 1]->BarRect(m).top(), 1.0 + 1e-6) << m << " " << k << " " << p;
                }
            }
            right = base.right();
        }
    }
    // Three shades of one colour per system, another colour per system.
    EXPECT_NE(stacks[0][0]->Color(), stacks[1][0]->Color());
    EXPECT_NE(stacks[0][0]->Color(), stacks[0][1]->Color());
    EXPECT_NE(stacks[0][1]->Color(), stacks[0][2]->Color());

    // Two runs give the first system the same colour.
    const TColor first = stacks[0][0]->Color();
    // Run begins with Clear, which empties the chart. The colour was therefore copied beforehand,
    // and the series is looked up again by title instead of through the old pointers.
    Run(Years());
    EXPECT_EQ(SeriesTitled("S1 Compressor")->Color(), first);
}

TEST_F(MonthChart, WithoutTheTemperatureTheRightAxisIsStillRescaled)
{
    // Has to come before the run, since the series are built while the months arrive.
    Frame.SetShowTAmb(false);
    ReplayedYear y(stOneStage, "S1");
    Months(y, 1.0, 283.15);
    Run({&y});
    EXPECT_EQ(Frame.TAmbSeries(), nullptr);
    EXPECT_EQ(SeriesTitled("Mean ambient temperature"), nullptr);
    // No heater is enabled in this system, so the auxiliary heater part is absent as well as the
    // line.
    EXPECT_EQ(LegendTitles(), (std::vector<QString>{"S1 Compressor", "S1 Fans and pumps"}));
    const TvbkChartAxis& right = Frame.MonthChart->RightAxis();
    EXPECT_FALSE(right.Automatic());
    EXPECT_GT(right.Increment(), 0.0);
    // The axis starts out with a maximum of 50, so a smaller value shows that it was rescaled even
    // without a line to fit.
    EXPECT_LT(right.Maximum(), 50.0);
    EXPECT_LT(right.Minimum(), right.Maximum());
}

TEST_F(MonthChart, TheWarningButtonHidesAndShowsTheAnnotation)
{
    Show();
    ReplayedYear y(stOneStage, "S1");
    Months(y, 1.0, 283.15);
    Run({&y});
    // Added after the run, because InitSimulation at the start of a run removes the warning again.
    Frame.AddWarning("Warnings:\n    S1\n        Load is only fulfilled 95.0% of the time\n");
    QApplication::processEvents();
    EXPECT_TRUE(Frame.PanelChartWarn->isVisible());
    EXPECT_EQ(Frame.BtnChartWarn->text(), "Hide warnings");
    EXPECT_TRUE(Frame.ChartTool1->Active());
    EXPECT_FALSE(Frame.MonthChart->AnnotationRect(Frame.ChartTool1).isEmpty());
    QTest::mouseClick(Frame.BtnChartWarn, Qt::LeftButton);
    EXPECT_EQ(Frame.BtnChartWarn->text(), "Show warnings");
    EXPECT_FALSE(Frame.ChartTool1->Active());
    EXPECT_TRUE(Frame.MonthChart->AnnotationRect(Frame.ChartTool1).isEmpty());
    QTest::mouseClick(Frame.BtnChartWarn, Qt::LeftButton);
    EXPECT_EQ(Frame.BtnChartWarn->text(), "Hide warnings");
    EXPECT_TRUE(Frame.ChartTool1->Active());

    // The next run starts without it.
    Frame.InitSimulation();
    EXPECT_FALSE(Frame.ChartTool1->Active());
    EXPECT_EQ(Frame.ChartTool1->Text(), "");
    EXPECT_FALSE(Frame.PanelChartWarn->isVisible());
}

TEST_F(MonthChart, LegendCheckBoxesAndTheFormatDialogChangeTheSeries)
{
    Show();
    ReplayedYear y(stOneStage, "S1");
    Months(y, 1.0, 283.15);
    Run({&y});
    TvbkChartSeries* comp = SeriesTitled("S1 Compressor");
    ASSERT_NE(comp, nullptr);
    QWidget* surface = Surface(*Frame.MonthChart);
    ASSERT_NE(surface, nullptr);
    // The check box rectangle is asked for anew before each click, so the second click does not
    // rely on where the box was before the first.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                      Frame.MonthChart->LegendCheckBoxRect(comp).center());
    EXPECT_FALSE(comp->Active());
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                      Frame.MonthChart->LegendCheckBoxRect(comp).center());
    EXPECT_TRUE(comp->Active());

    // A double click opens the format dialog (with printing); a colour
    // picked there reaches the series.
    const TvbkChartColorChooser before = vbkSetChartColorChooser([](QWidget*, TColor& Color) {
        Color = clLime;
        return true;
    });
    bool printing = false;
    // Must be set up before the double click, because the format dialog is modal and the click
    // returns only after it has closed. The callback works the dialog from inside and ends it with
    // OK.
    dialogtest::TNextModal next([&](QDialog& Dialog) {
        auto* editor = qobject_cast<TvbkChartEditor*>(&Dialog);
        ASSERT_NE(editor, nullptr);
        printing = editor->BtnPrint != nullptr;
        dialogtest::Click(editor->SeriesRows[0].BtnColor);
        dialogtest::Click(editor->OKBtn);
    });
    // Axis values turned into pixels, so the point follows the layout. A height of 100 kWh is well
    // below the shortest compressor bar of 1360 kWh.
    const QPoint inside(Frame.MonthChart->BottomAxis().CalcPosValue(5.0),
                        Frame.MonthChart->LeftAxis().CalcPosValue(100.0));
    QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, inside);
    vbkSetChartColorChooser(before);
    // Without this check the test could not tell an unopened dialog from one that ignored the
    // clicks.
    EXPECT_TRUE(next.Ran());
    EXPECT_TRUE(printing);
    EXPECT_EQ(Frame.MonthChart->Series(0)->Color(), clLime);
}

TEST_F(MonthChart, InputWaitsUntilTheRunIsOverWhilePaintsGoOn)
{
    Show();
    QPushButton probe(QStringLiteral("Probe"));
    probe.resize(80, 30);
    probe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
    int clicks = 0;
    QObject::connect(&probe, &QPushButton::clicked, [&] { ++clicks; });
    // Counts the paints of the chart inside the month handler.
    struct TPaints : QObject {
        bool* Inside = nullptr;
        int Count = 0;
        // Only counts. Returning false passes every event on, so the chart still paints as usual.
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint && *Inside) {
                ++Count;
            }
            return false;
        }
    } paints;
    // Set before the filter is installed, because the filter reads through this pointer at the
    // first paint event.
    paints.Inside = &InMonthResult;
    Surface(*Frame.MonthChart)->installEventFilter(&paints);

    ReplayedYear y(stOneStage, "S1");
    Months(y, 1.0, 283.15);
    Run({&y}, [&](int, int Month) {
        // The click is queued in month 3, so the handlers of months 3 to 12 all have the chance to
        // deliver it too early. Qt takes ownership of posted events and deletes them.
        if (Month == 3) {
            const QPointF at(10, 10);
            QCoreApplication::postEvent(&probe, new QMouseEvent(QEvent::MouseButtonPress, at, probe.mapToGlobal(at),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(&probe, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                                probe.mapToGlobal(at), Qt::LeftButton,
                                                                Qt::NoButton, Qt::NoModifier));
        }
    });
    // Checked after the whole run including DoneSimulation: the click is still in the queue, and
    // only the processEvents call below delivers it, exactly once.
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(paints.Count, 0);
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    // The filter is a local of this test, while the chart belongs to the fixture and outlives it.
    Surface(*Frame.MonthChart)->removeEventFilter(&paints);
}

TEST_F(MonthChart, Screenshot)
{
    Show();
    ThreeSystems();
    Run(Years());
    Frame.AddWarning(
        "Warnings:\n    S2\n        Only 97.5% of the total cooling requirement is fulfilled\n\n"
        "Increase compressor capacity or decrease load.\n");
    QApplication::processEvents();
    // The three systems share one label per month, so there are 12 labels and not 36.
    EXPECT_EQ(Frame.MonthChart->BottomAxis().TickLabels().size(), 12u);
    testsupport::SaveScreenshot(Frame, "three-systems-warning");
}

}  // namespace
