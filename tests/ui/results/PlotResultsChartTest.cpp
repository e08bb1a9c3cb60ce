// The "Plots" tab by real clicks: the weather curves of the shipped
// year, a replayed system's curves, the select buttons, the period
// buttons' axis steps and formats, the export through an injected save
// answer (and a locked target), the glossary button, the report plot
// definitions and the chart lent to another panel; the tab as a user sees
// it.
#include "CvbkChart.h"
#include "CvbkChartTreeHandler.h"
#include "CvbkPanel.h"
#include "CvbkReportPlot.h"
#include "DvbkPlotHelp.h"
#include "CvbkProfileStore.h"
#include "CvbkRunSchedule.h"
#include "CvbkYearCalculator.h"
#include "ExampleSystems.h"
#include "FvbkPlotResultsChart.h"
#include "ProfileTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkSystemCurves.h"
#include "YearResultsFixture.h"
#include "YearRun.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Model.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkFrame_TvbkYearChartAxisControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double Jan1 = 39083.0;
const std::string kData = QUELVOR_DEFAULT_DATA_FOLDER;

// Answers the save dialog with a file (or cancels) and counts the dialogs.
class TSaveAnswer : public TvbkFileDialogRunner {
public:
    std::string File;
    int Runs = 0;
    bool Run(TvbkOpenDialog& ADialog) override
    {
        ++Runs;
        if (File.empty())
            return false;
        ADialog.FileName = File;
        return true;
    }
};

std::vector<std::string> Lines(const std::filesystem::path& File)
{
    std::ifstream in(File);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

class PlotResults : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitUnitSystem();
        data = new TYearRunData;
        LoadYearRunData(kData, *data);
        SelectYearRunWeather(data->Weather, DefaultYearRunWeather);
    }
    static void TearDownTestSuite()
    {
        delete data;
        FreePlotHelpDlg();
    }
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
        previous_ = vbkSetFileDialogRunner(&Answer);
        Frame.resize(1100, 560);
    }
    void TearDown() override { vbkSetFileDialogRunner(previous_); }

    // A pack with 48 hours, the second day without load.
    void Run()
    {
        for (int h = 0; h < 48; ++h) {
            stage.WeightCalc().WComp = 1000.0 + 10.0 * h;
            stage.WeightCalc().EtaIs = 0.6;
            auto s = std::make_unique<TvbkSystemResultsStore>(Jan1 + h / 24.0);
            s->AddResults(stage, nullptr, nullptr, 5000.0, 5000.0, 0.0, 0.0, 0.0, 0.0, 0.0, ssOn,
                          h >= 24 ? psNoLoad : psOn);
            pack.Results().Add(std::move(s));
        }
        Frame.Clear();
        Frame.AddWeatherCurves(2.0, data->Weather);
        Frame.FillSysCurves(0, pack.Calc(), false, false);
    }

    TvbkChartSeries* Series(const QString& Title) const
    {
        for (int i = 0; i < Frame.ChartCurves->SeriesCount(); ++i)
            if (Frame.ChartCurves->Series(i)->Title() == Title)
                return Frame.ChartCurves->Series(i);
        return nullptr;
    }

    void Show()
    {
        Frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    }

    static TYearRunData* data;
    TSaveAnswer Answer;
    testsupport::ReplayedYear pack{stOneStage, "Pack"};
    TvbkCompressorPackModel model;
    TvbkBasicCompressorQuelvor stage{&model};
    TFramePlotResultsChart Frame;

private:
    TvbkFileDialogRunner* previous_ = nullptr;
};

TYearRunData* PlotResults::data = nullptr;

TEST_F(PlotResults, WeatherAndSystemCurvesAfterARun)
{
    Run();
    const char* const weather[] = {"Tdry", "Twb", "RH", "TDayMean", "Tground"};
    for (int i = 0; i < 5; ++i) {
        const TvbkChartSeries* s = Frame.ChartCurves->Series(i);
        EXPECT_EQ(s->Title(), QString("Weather data.") + weather[i]);
        EXPECT_EQ(s->Tag(), vbkTagWeather);
        EXPECT_FALSE(s->Active());
        ASSERT_EQ(s->Count(), 8760);
    }
    const TvbkChartSeries* tdry = Frame.ChartCurves->Series(0);
    EXPECT_DOUBLE_EQ(tdry->XValue(7), Jan1 + 7 / 24.0 + 1.0 / 48.0);
    EXPECT_NEAR(tdry->YValue(7), TemperatureFromSI(data->Weather.Temperature(8) + 2.0 + 273.15), 1e-9);
    EXPECT_NEAR(Frame.ChartCurves->Series(2)->YValue(100), data->Weather.RH(101), 1e-9);
    // The system: its category after the weather, gaps in the no-load day.
    const QStandardItemModel& model = *Frame.ChartTreeHandler().Model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.item(1)->text(), "Pack");
    const TvbkChartSeries* wcomp = Series("Pack.WComp");
    ASSERT_NE(wcomp, nullptr);
    ASSERT_EQ(wcomp->Count(), 48);
    EXPECT_FALSE(wcomp->IsNull(3));
    EXPECT_TRUE(wcomp->IsNull(30));
    EXPECT_DOUBLE_EQ(wcomp->YValue(30), PowerFromSI(1300.0));
    EXPECT_EQ(Frame.NumHourResults(), 48);

    // The tree names each curve by the glossary's explanation and unit; the
    // short title stays the node's tooltip (and the export's header).
    const auto node = [&](int Category, const QString& Title) -> const QStandardItem* {
        const QStandardItem* category = model.item(Category);
        for (int r = 0; r < category->rowCount(); ++r)
            if (category->child(r)->toolTip() == Title)
                return category->child(r);
        return nullptr;
    };
    const struct {
        int Category;
        const char* Title;
        std::string Caption;
    } captions[] = {
        {0, "Weather data.Tdry", "Dry bulb temperature [" + TemperatureUnitStr() + "]"},
        {0, "Weather data.RH", "Relative humidity [%]"},
        {1, "Pack.WComp", "Compressor power consumption [" + PowerUnitStr() + "]"},
        {1, "Pack.Qe_del_mech", "Delivered mechanical cooling [" + CoolingCapacityUnitStr() + "]"},
        {1, "Pack.EtaIs", "Isentropic efficiency [-]"},
        {1, "Pack.PSuc", "Suction pressure [" + PressureUnitStr() + "]"},
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.Title);
        const QStandardItem* item = node(c.Category, c.Title);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), c.Caption);
    }
}

// The caption of a curve from its title: the stage and parallel-pack marks,
// the numbered compressors, the curves named apart from their glossary line
// and a title the glossary does not know.
TEST(PlotCurveCaption, FromTheGlossary)
{
    InitUnitSystem();
    SetEuropeanUnits();
    const struct {
        const char* Title;
        const char* Unit;
        std::string Caption;
    } cases[] = {
        {"R404A pack.WComp_MT", "[kW]", "Compressor power consumption [" + PowerUnitStr() + "]"},
        {"Booster.WComp_it", "[kW]", "Compressor power consumption (IT) [" + PowerUnitStr() + "]"},
        {"Booster.CompCap_it_2_MT", "[-]",
         "Compressor capacity (run time or speed/slide/... percentage) for individual compressors in pack (IT) 2 "
         "[0-100]"},
        {"Booster.Qe_del_only", "[kW]",
         "Delivered cooling MT only (disregarding condensing heat from LT system, if present) [" +
             CoolingCapacityUnitStr() + "]"},
        {"Ejector.PLift_VEJ", "[bar]", "Pressure lift (gas ejector) [" + PressureUnitStr() + "]"},
        {"A.b.PLiquid", "[bar]", "A.b.PLiquid [bar]"},
        {"Office.Cooling", "", "Office.Cooling"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlotCurveCaption(c.Title, c.Unit).toStdString(), c.Caption) << c.Title;
}

TEST_F(PlotResults, ButtonsTickCurvesAndSetTheTimeAxis)
{
    Run();
    Show();
    QTest::mouseClick(Frame.BtnSelAllCurves, Qt::LeftButton);
    for (int i = 0; i < Frame.ChartCurves->SeriesCount(); ++i)
        EXPECT_TRUE(Frame.ChartCurves->Series(i)->Active()) << i;
    QTest::mouseClick(Frame.BtnDeSelAllCurves, Qt::LeftButton);
    for (int i = 0; i < Frame.ChartCurves->SeriesCount(); ++i)
        EXPECT_FALSE(Frame.ChartCurves->Series(i)->Active()) << i;

    // A right-axis curve ticked: both axes fitted (fixed ranges).
    Frame.ChartTreeHandler().SelectNodesEqual({"Pack.EtaIs"});
    EXPECT_FALSE(Frame.ChartCurves->RightAxis().Automatic());
    EXPECT_FALSE(Frame.ChartCurves->LeftAxis().Automatic());
    EXPECT_LE(Frame.ChartCurves->RightAxis().Minimum(), 0.6);
    EXPECT_GE(Frame.ChartCurves->RightAxis().Maximum(), 0.6);

    struct TPeriod {
        QRadioButton* Button;
        double Increment;
        const char* Format;
    };
    TvbkYearChartAxisControl& strip = *Frame.YCACPlot;
    for (const TPeriod& p : {TPeriod{strip.DayRadioButton, 1.0 / 12.0, "dd-MM hh:nn"},
                             TPeriod{strip.WeekRadioButton, 1.0, "dd-MM hh"}, TPeriod{strip.MonthRadioButton, 3.0, "dd-MM"},
                             TPeriod{strip.YearRadioButton, 30.0, "dd-MM"}}) {
        QTest::mouseClick(p.Button, Qt::LeftButton, {}, QPoint(6, p.Button->height() / 2));
        EXPECT_DOUBLE_EQ(Frame.ChartCurves->BottomAxis().Increment(), p.Increment) << p.Format;
        EXPECT_EQ(Frame.ChartCurves->BottomAxis().DateTimeFormat(), p.Format);
    }
    // The export button in the strip's row, at its right end.
    EXPECT_EQ(Frame.BtnExportResults->parentWidget(), Frame.YCACPlot);
    EXPECT_GT(Frame.BtnExportResults->x(), Frame.YCACPlot->EndLabel->geometry().right());

    // Help shows the glossary and hides it again.
    QTest::mouseClick(Frame.BtnHelp, Qt::LeftButton);
    EXPECT_TRUE(PlotHelpDlg()->isVisible());
    QTest::mouseClick(Frame.BtnHelp, Qt::LeftButton);
    EXPECT_FALSE(PlotHelpDlg()->isVisible());
}

TEST_F(PlotResults, ExportWritesTheSystemCurvesWithUnits)
{
    Show();
    // No series: no dialog.
    QTest::mouseClick(Frame.BtnExportResults, Qt::LeftButton);
    EXPECT_EQ(Answer.Runs, 0);

    Run();
    testsupport::TempDir dir;
    Answer.File = (dir / "hours.csv").string();
    QTest::mouseClick(Frame.BtnExportResults, Qt::LeftButton);
    EXPECT_EQ(Answer.Runs, 1);
    const std::vector<std::string> lines = Lines(Answer.File);
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[0].rfind("Time\tPack.mDot [", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].find("Weather"), std::string::npos);
    EXPECT_NE(lines[0].find("\tPack.WComp [" + PowerUnitStr() + "]"), std::string::npos);
    EXPECT_NE(lines[0].find("\tPack.Pratio [-]"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("2007-01-01 00:30:00\t", 0), 0u);

    // A target that cannot be written: the message, nothing else.
    testsupport::TestMessageRecorder messages;
    Answer.File = (dir / "missing" / "x.csv").string();
    QTest::mouseClick(Frame.BtnExportResults, Qt::LeftButton);
    EXPECT_EQ(messages.Texts(TvbkMsgKind::mkWarning),
              (std::vector<std::string>{"The file could not be opened, it may be locked by another program"}));
}

TEST_F(PlotResults, BuildingSimulationCurvesFromAThreeColumnFile)
{
    testsupport::TempDir dir;
    const std::filesystem::path file = dir / "Office.txt";
    const auto value = [](int Column, int Hour) { return 1000.0 * (Column + 1) + 0.25 * Hour; };
    testsupport::WriteBSimFile(file, {"Cooling", "Heating", "Lighting"}, value);
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    schedule.MonthSchedule[2] = false;  // February off: 672 hours
    Run();
    const int before = Frame.ChartCurves->SeriesCount();
    const QStandardItemModel& model = *Frame.ChartTreeHandler().Model();
    const int categories = model.rowCount();

    // A missing file, a folder and no name add nothing, without a message.
    testsupport::TestMessageRecorder messages;
    for (const std::filesystem::path& nothing : {dir / "Missing.txt", dir.path(), std::filesystem::path()}) {
        TvbkProfileStore empty;
        Frame.CreateBSimCurves(schedule, false, empty, nothing.string());
        EXPECT_EQ(Frame.ChartCurves->SeriesCount(), before) << nothing;
        EXPECT_EQ(model.rowCount(), categories) << nothing;
        EXPECT_EQ(empty.BSimFile().Count(), 0) << nothing;
    }
    EXPECT_TRUE(messages.Messages.empty());

    // The file loaded into the store: a category named after it, one
    // curve a column, hidden, tag 0, at the start of each running hour,
    // the values as stored.
    TvbkProfileStore store;
    Frame.CreateBSimCurves(schedule, false, store, file.string());
    ASSERT_EQ(store.BSimFile().Count(), 3);
    ASSERT_EQ(model.rowCount(), categories + 1);
    const QStandardItem* category = model.item(categories);
    EXPECT_EQ(category->text(), "Office");
    ASSERT_EQ(category->rowCount(), 3);
    ASSERT_EQ(Frame.ChartCurves->SeriesCount(), before + 3);
    const char* const columns[] = {"Cooling", "Heating", "Lighting"};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(category->child(c)->text(), QString("Office.") + columns[c]);
        const TvbkChartSeries* s = Frame.ChartCurves->Series(before + c);
        EXPECT_EQ(s->Title(), QString("Office.") + columns[c]);
        EXPECT_EQ(s->Tag(), 0);
        EXPECT_FALSE(s->Active());
        ASSERT_EQ(s->Count(), 8760 - 672) << c;
        EXPECT_DOUBLE_EQ(s->XValue(0), Jan1);
        EXPECT_DOUBLE_EQ(s->YValue(0), value(c, 0));
        // 31 January 23:00, then 1 March 00:00.
        EXPECT_NEAR(s->XValue(743), Jan1 + 743 / 24.0, 1e-9);
        EXPECT_NEAR(s->XValue(744), Jan1 + (744 + 672) / 24.0, 1e-9);
        EXPECT_DOUBLE_EQ(s->YValue(744), value(c, 744 + 672));
        for (int i = 0; i < s->Count(); ++i) {
            ASSERT_FALSE(s->IsNull(i)) << i;
        }
    }

    // The store's columns as loaded, every hour when the off hours count;
    // the curves exported with their titles alone.
    Frame.Clear();
    Frame.FillSysCurves(0, pack.Calc(), false, false);
    Frame.CreateBSimCurves(schedule, true, store, file.string());
    const TvbkChartSeries* cooling = Series("Office.Cooling");
    ASSERT_NE(cooling, nullptr);
    EXPECT_EQ(cooling->Count(), 8760);
    EXPECT_DOUBLE_EQ(cooling->YValue(800), value(0, 800));
    Show();
    Answer.File = (dir / "hours.csv").string();
    QTest::mouseClick(Frame.BtnExportResults, Qt::LeftButton);
    const std::vector<std::string> lines = Lines(Answer.File);
    ASSERT_FALSE(lines.empty());
    const std::string& header = lines[0];
    EXPECT_TRUE(header.ends_with("\tOffice.Cooling\tOffice.Heating\tOffice.Lighting")) << header;
    EXPECT_NE(header.find("\tPack.WComp [" + PowerUnitStr() + "]"), std::string::npos);
}

TEST_F(PlotResults, ReportPlotsAndTheBorrowedChart)
{
    Run();
    Show();
    int added = 0;
    Frame.SetOnAddPlotToReport([&added](TFramePlotResultsChart*) { ++added; });
    QTest::mouseClick(Frame.BtnAddPlotToReport, Qt::LeftButton);
    EXPECT_EQ(added, 1);

    QTest::mouseClick(Frame.YCACPlot->WeekRadioButton, Qt::LeftButton, {},
                      QPoint(6, Frame.YCACPlot->WeekRadioButton->height() / 2));
    Frame.ChartTreeHandler().SelectNodesEqual({"Pack.WComp", "Weather data.Tdry"});
    TvbkReportPlot plot;
    Frame.FillReportPlot(plot);
    EXPECT_EQ(plot.CurveNames(), (std::vector<std::string>{"Weather data.Tdry", "Pack.WComp"}));
    EXPECT_DOUBLE_EQ(plot.XMin(), Jan1);
    EXPECT_DOUBLE_EQ(plot.XMax(), Jan1 + 7);
    EXPECT_DOUBLE_EQ(plot.XIncr(), 1.0);

    // Another view, then the definition back.
    Frame.ChartTreeHandler().SelectNodesEqual({"Pack.TSuc"});
    QTest::mouseClick(Frame.YCACPlot->YearRadioButton, Qt::LeftButton, {},
                      QPoint(6, Frame.YCACPlot->YearRadioButton->height() / 2));
    Frame.RepPlotToChart(plot);
    QStringList ticked;
    Frame.ChartTreeHandler().GetSelectedNodes(ticked);
    EXPECT_EQ(ticked, (QStringList{"Weather data.Tdry", "Pack.WComp"}));
    EXPECT_DOUBLE_EQ(Frame.ChartCurves->BottomAxis().Minimum(), Jan1);
    EXPECT_DOUBLE_EQ(Frame.ChartCurves->BottomAxis().Maximum(), Jan1 + 7);
    EXPECT_DOUBLE_EQ(Frame.ChartCurves->BottomAxis().Increment(), 1.0);

    // The chart lent to the report page and given back.
    QWidget preview;
    auto* layout = new QVBoxLayout(&preview);
    static_cast<void>(layout);
    Frame.ChangePlotParent(&preview);
    EXPECT_EQ(Frame.ChartCurves->parentWidget(), &preview);
    Frame.ResetPlotParent();
    EXPECT_EQ(Frame.ChartCurves->parentWidget(), static_cast<QWidget*>(Frame.PanelPlots));

    // No handler: both buttons hidden.
    Frame.SetOnAddPlotToReport(nullptr);
    EXPECT_FALSE(Frame.BtnHelp->isVisible());
    EXPECT_FALSE(Frame.BtnAddPlotToReport->isVisible());
}

// The booster's year in Frankfurt: its gas cooler runs above the critical
// point in summer and below it in winter, and some hours between the two.
// The curves of its condensing temperatures show what the hours had: no
// transcritical hour at 0 K and no two-regime hour at a mix of 0 K and a
// real temperature, nothing below -60 C.
TEST_F(PlotResults, TheBoostersCondensingTemperaturesAreTemperaturesItHad)
{
    InitStandardDimValues();
    std::unique_ptr<TvbkPackSystem> booster = MakeR744Booster(data->Compressors);
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    TvbkYearCalculator calc(*booster, schedule, 1, 12);
    calc.CalcSystem(data->Weather, 0.0, nullptr, nullptr, nullptr);
    Frame.Clear();
    Frame.AddWeatherCurves(0.0, data->Weather);
    Frame.FillSysCurves(0, calc, false, false);
    QStringList shown;
    int seen = 0;
    for (int i = 0; i < Frame.ChartCurves->SeriesCount(); ++i) {
        const TvbkChartSeries& s = *Frame.ChartCurves->Series(i);
        const QString curve = s.Title().section('.', -1);
        if (!curve.startsWith("TdSat_") && !curve.startsWith("Tc_"))
            continue;
        shown << s.Title();
        ASSERT_EQ(s.Count(), 8760) << s.Title().toStdString();
        for (int h = 0; h < s.Count(); ++h) {
            if (s.IsNull(h))
                continue;
            ++seen;
            EXPECT_GT(s.YValue(h), -60.0) << s.Title().toStdString() << " hour " << h;
        }
    }
    // The LT stage's Tc and TdSat, the MT stage's TdSat (a transcritical
    // stage has no Tc curve).
    EXPECT_EQ(shown.size(), 3) << shown.join(" ").toStdString();
    EXPECT_GT(seen, 8760);
    Show();
    QTest::mouseClick(Frame.YCACPlot->YearRadioButton, Qt::LeftButton, {},
                      QPoint(6, Frame.YCACPlot->YearRadioButton->height() / 2));
    Frame.ChartTreeHandler().SelectNodesEqual(shown);
    Frame.VSTCurves->expandAll();
    QApplication::processEvents();
    testsupport::SaveScreenshot(Frame, "booster-condensing");
}

TEST_F(PlotResults, Screenshot)
{
    Run();
    Show();
    QTest::mouseClick(Frame.YCACPlot->WeekRadioButton, Qt::LeftButton, {},
                      QPoint(6, Frame.YCACPlot->WeekRadioButton->height() / 2));
    Frame.ChartTreeHandler().SelectNodesEqual({"Pack.WComp", "Weather data.Tdry", "Pack.EtaIs", "Pack.TSuc"});
    Frame.VSTCurves->expandAll();
    QApplication::processEvents();
    // The long curve names are not cut: the column holds the widest, the
    // tree scrolls sideways.
    EXPECT_EQ(Frame.VSTCurves->textElideMode(), Qt::ElideNone);
    const QStandardItemModel& model = *Frame.ChartTreeHandler().Model();
    const QFontMetrics metrics(Frame.VSTCurves->font());
    for (int c = 0; c < model.rowCount(); ++c)
        for (int r = 0; r < model.item(c)->rowCount(); ++r) {
            const QStandardItem* item = model.item(c)->child(r);
            EXPECT_GT(Frame.VSTCurves->visualRect(item->index()).width(), metrics.horizontalAdvance(item->text()))
                << item->text().toStdString();
        }
    EXPECT_GT(Frame.VSTCurves->header()->sectionSize(0), Frame.VSTCurves->viewport()->width());
    EXPECT_TRUE(Frame.VSTCurves->horizontalScrollBar()->isVisible());
    // The four curves picked are the chart's shown series.
    int active = 0;
    for (int i = 0; i < Frame.ChartCurves->SeriesCount(); ++i)
        active += Frame.ChartCurves->Series(i)->Active() ? 1 : 0;
    EXPECT_EQ(active, 4);
    testsupport::SaveScreenshot(Frame, "week");
    PlotHelpDlg()->show();
    QApplication::processEvents();
    testsupport::SaveScreenshot(*PlotHelpDlg(), "glossary");
    PlotHelpDlg()->hide();
}

}  // namespace
