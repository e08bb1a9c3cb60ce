// The project report built from its sources: the chapters a report has and
// their order, the introduction's texts with and without a reference, the
// title page, header and footer, the conditions lists, the life-cycle cost
// table, the cooling-tower chapters, the weather source, the logo, and
// texts typed by the user printed as typed.
#include "OverviewSupport.h"
#include "ProfileTestSupport.h"

#include "CvbkChart.h"
#include "CvbkLCCCalcInfo.h"
#include "CvbkNumInp.h"
#include "CvbkReportPlot.h"
#include "CvbkSortStringGrid.h"
#include "DvbkWaterCalculation.h"
#include "FLifeCycleCosts.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkMonthResultsTable.h"
#include "FvbkPlotResultsChart.h"
#include "FvbkSummaryResultsGrid.h"
#include "ReportLookSupport.h"
#include "NonFileInputs.h"
#include "TestSupport.h"
#include "UQuelvorReport.h"
#include "UvbkPlatformReport.h"
#include "vbkReporting.CReportContent.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace overviewtest;
using TStrings = std::vector<std::string>;

// Adds nothing to the overview fixture. It gives these tests their own suite name while they keep
// its setup.
class Report : public TOverviewTest {};

// Every view of the report, standing alone, and a report that reads them:
// two systems, the first the reference; life-cycle entries without a
// cooling tower; one report plot; comments.
struct TSources {
    TFrameMonthResultsChart Month;
    TFrameSummaryResultsGrid Summary;
    TFrameMonthResultsTable Table;
    TLCCFrame LCC;
    TFramePlotResultsChart PlotFrame;
    TvbkReportPlot Plot;
    TvbkSortStringGrid LCCReport, CO2Release, CO2Results;
    TvbkChart CO2Chart;
    TProject Project;
    // Holds plain pointers to the views above. Declared last, it is destroyed first, so the
    // pointers stay valid for its whole life.
    TvbkProjectReport R;

    TSources()
    {
        TvbkPackSystem& a = Project.Add("Pack A", stOneStage);
        // Pack A alone gets compressors; Pack B stays as Project.Add made it.
        AddCompressors(a.Properties().Pack(), 1, "A");
        Project.Add("Pack B", stOneStageTrans);
        // The third value marks the reference system and the last is the diagram, empty here. The
        // names repeat those of the project and of the life-cycle entries below.
        R.Systems = {{"Pack A", stOneStage, true, {}}, {"Pack B", stOneStageTrans, false, {}}};
        R.WeatherSourceText = "DEU, Frankfurt TMYx";
        R.Version = "5.0.1";
        R.MonthResultsChart = &Month;
        R.SummaryResultsGrid = &Summary;
        R.MonthResultsTable = &Table;
        R.LCCFrame = &LCC;
        R.LCCReportGrid = &LCCReport;
        // Entry 0 becomes Pack A and entry 1 Pack B. The tests reach them by these indices through
        // SetLCCCalcInfo.
        for (const char* n : {"Pack A", "Pack B"}) {
            auto info = std::make_unique<TvbkLCCCalcInfo>();
            info->CalcName = n;
            info->ETotal = 100000;
            LCC.AddLCCInfo(std::move(info));
        }
        LCC.FillGrid();
        LCC.SetLCCInfo("EUR", 4, 2, 10);
        LCC.FillGrid();
        LCC.CalcLCCInfo();
        // The conditions list of the life-cycle costs prints these four rows as they stand, at
        // positions 2 to 5, between the interest rate and the lifetime.
        R.EnergyPriceRows = {{"Expected average electricity cost:", "0.20", "EUR/kWh"},
                             {"Expected average gas cost:", "0.08", "EUR/kWh"},
                             {"Expected average oil cost:", "0.09", "EUR/kWh"},
                             {"Expected average solid fuel cost:", "0.05", "EUR/kWh"}};
        // Three columns: one for row labels and one for each system. Cells are addressed column
        // first, so (1, 0) is the head of the first system.
        CO2Release.SetColCount(3);
        CO2Release.SetRowCount(3);
        CO2Release.SetCells(1, 0, "Pack A");
        CO2Results.SetColCount(3);
        CO2Results.SetRowCount(2);
        CO2Results.SetCells(1, 0, "Pack A");
        R.CO2Release = &CO2Release;
        R.CO2Results = &CO2Results;
        R.CO2Chart = &CO2Chart;
        R.CO2Rows = {{"CO2e emissions, electricity:", "0.40", "kg/kWh"}};
        R.Plots = {&Plot};
        R.PlotResultsChart = &PlotFrame;
        R.Overview = &Project.Grid;
        // The project is only built when the report asks for it. The lambda captures this, so a
        // TSources must stay where it was constructed and not be copied or moved.
        R.UpdateOverview = [this] { Project.Build(); };
        // The empty middle entry is there to show that a blank line between remarks is kept as a
        // paragraph of its own.
        R.Comments = {"First remark.", "", "Second remark."};
    }

    // The chapters as "<level> <heading>".
    TStrings Headings()
    {
        // Collects the chapters without title page or layout. Each call fills a fresh content, so
        // a test can change R and ask again.
        TReportContent doc;
        R.AddChapters(doc);
        return Headings(doc);
    }
    static TStrings Headings(const TReportContent& Doc)
    {
        TStrings h;
        for (int i = 0; i < Doc.ChapterCount(); ++i)
            h.push_back(std::to_string(Doc.Chapters(i).HeadingLevel) + " " + Doc.Chapters(i).Heading);
        return h;
    }
};

// Switches off every chapter that can be switched off. The views stay connected, so what a test
// still finds afterwards does not depend on these flags.
void NothingButTheIntroduction(TvbkProjectReport& R)
{
    R.IncSystemsOverview = R.IncMonthDiagram = R.IncSummary = R.IncMonthTable = false;
    R.IncLCC = R.IncCoolingTower = R.IncCO2 = false;
    // Plots and comments are left out by their content. The comments get three lines of nothing
    // but white space instead of an empty list, which shows that such lines do not count as a
    // comment.
    R.Plots.clear();
    R.Comments = {"", "   ", "\t"};
}

// The paragraphs of a chapter.
TStrings Paragraphs(const TReportChapter& C)
{
    // Items of other kinds are skipped, so an index into the result counts paragraphs and can
    // differ from the item's index in the chapter.
    TStrings texts;
    for (int i = 0; i < C.Count(); ++i)
        if (const auto* p = dynamic_cast<const TParagraph*>(&C.ReportItems(i)))
            texts.push_back(p->Text);
    return texts;
}

int CountOf(const TReportChapter& C, const std::type_info& Kind)
{
    int n = 0;
    // Compares the exact run-time type, so an object of a class derived from Kind is not counted.
    // The dynamic_cast in Paragraphs would accept one.
    for (int i = 0; i < C.Count(); ++i)
        if (typeid(C.ReportItems(i)) == Kind)
            ++n;
    return n;
}

// The rows of a chapter's first result list as "text|value|unit".
TStrings ResultRows(const TReportChapter& C, int Which = 0)
{
    TStrings rows;
    for (int i = 0; i < C.Count(); ++i)
        if (const auto* list = dynamic_cast<const TResultList*>(&C.ReportItems(i))) {
            // Which counts result lists from 0. With 2, the first two lists are passed over while
            // it falls to 0, and the third is read. If the chapter has too few lists the result is
            // empty.
            if (Which-- > 0)
                continue;
            for (int r = 0; r < list->Results.Count(); ++r) {
                const TTextValue& v = list->Results.Items(r);
                rows.push_back(v.Text + "|" + v.Value + "|" + v.UnitStr);
            }
            // Needed because Which is negative by now: without the break the rows of all later
            // lists would be added too.
            break;
        }
    return rows;
}

const TReportChapter* Chapter(const TReportContent& Doc, const std::string& Heading, int From = 0)
{
    // Finds the first exact match at or after From. The heading "Conditions" can occur twice in a
    // report, and From is what reaches the second one. Most callers dereference the result at
    // once, so they must ask for a heading that exists.
    for (int i = From; i < Doc.ChapterCount(); ++i)
        if (Doc.Chapters(i).Heading == Heading)
            return &Doc.Chapters(i);
    return nullptr;
}

// The memos of a laid-out page as drawn.
std::vector<TvbkPlacedObject> Memos(const TvbkReport& Rep, int Page)
{
    std::vector<TvbkPlacedObject> memos;
    for (const TvbkPlacedObject& o : Rep.PlacedObjects(Page))
        if (dynamic_cast<const TvbkMemoView*>(o.Object))
            memos.push_back(o);
    return memos;
}

// Every text of the laid-out report, blank-joined.
std::string AllText(const TvbkReport& Rep)
{
    std::string text;
    for (int p = 0; p < Rep.PageCount(); ++p)
        for (const TvbkPlacedObject& o : Memos(Rep, p))
            text += o.Text + " ";
    return text;
}

const TvbkPlacedObject* MemoWithText(const std::vector<TvbkPlacedObject>& Memos, const std::string& Text)
{
    // The result points into the vector passed in. Keep that vector in a variable to read the
    // memo; a temporary one will do only for a comparison with nullptr. The parameter hides the
    // function of the same name here.
    for (const TvbkPlacedObject& o : Memos)
        if (o.Text == Text)
            return &o;
    return nullptr;
}

TEST_F(Report, ChaptersInTheirFixedOrder)
{
    TSources s;
    // Circulating water in the entry of Pack B is what brings in the cooling tower chapter, with a
    // subchapter for that system alone.
    s.LCC.SetLCCCalcInfo(1)->RainwaterInfo.SetmCirc(2.5);
    const TStrings headings = {"1 Introduction",
                               "1 Energy consumption graph",
                               "1 Summary",
                               "1 Energy consumption table",
                               "1 Life cycle costs",
                               "2 Conditions",
                               "1 Cooling tower details",
                               "2 Pack B",
                               "1 CO2 Emissions",
                               "2 Conditions",
                               "1 Plots",
                               "1 Systems overview",
                               "1 Comments"};
    EXPECT_EQ(s.Headings(), headings);
    TReportContent doc;
    s.R.AddChapters(doc);
    // One entry for each heading above, in the same order. Landscape are indices 1, 3 and 11: the
    // graph, the monthly table and the systems overview. A new chapter needs an entry here as
    // well, because the loop uses the chapter's index.
    const TPageOrientation orientations[] = {
        porPortrait, porLandscape, porPortrait, porLandscape, porPortrait,  porPortrait, porPortrait,
        porPortrait, porPortrait,  porPortrait, porPortrait,  porLandscape, porPortrait};
    for (int i = 0; i < doc.ChapterCount(); ++i)
        EXPECT_EQ(doc.Chapters(i).PageOrientation, orientations[i]) << doc.Chapters(i).Heading;
    // The result chapters start with a gap; the graph is a chart item with
    // its caption, the tables are centred and not transposed.
    const TReportChapter& graph = *Chapter(doc, "Energy consumption graph");
    // An ASSERT, since the lines below read items 0 and 1 and must not run on a shorter chapter.
    ASSERT_EQ(graph.Count(), 2);
    EXPECT_NE(dynamic_cast<const TReportEmptyLine*>(&graph.ReportItems(0)), nullptr);
    const auto* chart = dynamic_cast<const TReportChartItem*>(&graph.ReportItems(1));
    ASSERT_NE(chart, nullptr);
    const TReportChapter& table = *Chapter(doc, "Energy consumption table");
    const auto* grid = dynamic_cast<const TReportGridItem*>(&table.ReportItems(1));
    ASSERT_NE(grid, nullptr);
    // Compares pointers: the item refers to the grid of the view itself and not to a copy.
    EXPECT_EQ(grid->SortGrid(), s.Table.SGMonth);
    EXPECT_EQ(grid->GridAlignment, taCenter);
    EXPECT_FALSE(grid->TransposeGrid);
    EXPECT_EQ(grid->Caption.Text,
              "The table above shows the energy consumption per month of the simulated systems. Additional "
              "equipment equals condenser and evaporator fans and pumps used in the system.");
    // The summary: its grid without caption and the closing sentence.
    const TReportChapter& summary = *Chapter(doc, "Summary");
    // A cast to a reference throws std::bad_cast when the item is of another kind, which fails the
    // test without a separate null check.
    EXPECT_EQ(dynamic_cast<const TReportGridItem&>(summary.ReportItems(1)).Caption.Text, "");
    EXPECT_EQ(Paragraphs(summary),
              (TStrings{"The table above shows the yearly energy consumption of the "
                        "simulated systems. Savings are compared to the reference system."}));
    // The plot: drawn now as a picture, and a gap after it.
    const TReportChapter& plots = *Chapter(doc, "Plots");
    EXPECT_EQ(CountOf(plots, typeid(TReportPictureItem)), 1);
    // One gap opens the chapter, the other follows the picture.
    EXPECT_EQ(CountOf(plots, typeid(TReportEmptyLine)), 2);
    // The overview is rebuilt for the report.
    EXPECT_EQ(s.Project.Grid.GetCells(1, 0), "Pack A");
    // The comments, blank line included.
    EXPECT_EQ(Paragraphs(*Chapter(doc, "Comments")), (TStrings{"First remark.", "", "Second remark."}));
}

TEST_F(Report, WithEverythingOffOnlyTitleAndIntroduction)
{
    TSources s;
    NothingButTheIntroduction(s.R);
    TReportContent doc;
    // Build fills title page, header and footer as well as the chapters, where AddChapters adds
    // the chapters alone.
    s.R.Build(doc);
    EXPECT_EQ(TSources::Headings(doc), (TStrings{"1 Introduction"}));
    TvbkReport rep;
    doc.CreateReport(rep, nullptr);
    // The title page and one page of introduction.
    EXPECT_EQ(rep.PageCount(), 2);
    // A view that is not there leaves its chapter out; the CO2 chapter
    // keeps its conditions without the tab's tables and chart.
    TSources t;
    t.R.LCCFrame = nullptr;
    t.R.CO2Release = t.R.CO2Results = nullptr;
    t.R.CO2Chart = nullptr;
    // R.Plots still lists a plot, yet the chapter is dropped, because its drawing frame is gone.
    t.R.PlotResultsChart = nullptr;
    t.R.Overview = nullptr;
    EXPECT_EQ(t.Headings(),
              (TStrings{"1 Introduction", "1 Energy consumption graph", "1 Summary",
                        "1 Energy consumption table", "1 CO2 Emissions", "2 Conditions", "1 Comments"}));
}

TEST_F(Report, IntroductionNamesTheSystemsAndTheReference)
{
    TSources s;
    QImage diagram(40, 30, QImage::Format_ARGB32);
    diagram.fill(Qt::blue);
    // Pack B gets a diagram and Pack A stays without one, so one introduction covers both cases.
    s.R.Systems[1].Diagram = diagram;
    TReportContent doc;
    s.R.AddIntroductionChapter(doc);
    const TReportChapter& intro = doc.Chapters(0);
    EXPECT_EQ(intro.Heading, "Introduction");
    const TStrings paragraphs = Paragraphs(intro);
    // One opening paragraph, two for each of the two systems and five closing ones: 1 + 2 * 2 + 5
    // = 10.
    ASSERT_EQ(paragraphs.size(), 10u);
    EXPECT_EQ(paragraphs[0],
              "This report contains results for the simulated yearly energy consumption of the "
              "following refrigeration systems:");
    EXPECT_EQ(paragraphs[1], "1) Pack A (reference)");
    EXPECT_EQ(paragraphs[2], "System type: One stage:");
    EXPECT_EQ(paragraphs[3], "2) Pack B");
    EXPECT_EQ(paragraphs[4], "System type: One stage transcritical:");
    EXPECT_EQ(paragraphs[5],
              "One year of operation was simulated for each system. The same yearly load profile and "
              "weather conditions were used in all the simulations.");
    EXPECT_EQ(paragraphs[8],
              "The simulation used \"Pack A\" as reference system, and the selected location, which "
              "determines the ambient temperature, was DEU, Frankfurt TMYx.");
    EXPECT_EQ(paragraphs[9],
              "Details about the simulated systems and the conditions can be found later in this report.");
    // Here item and paragraph indices still agree: item 2 is the system type line of Pack A,
    // indented by 10 mm.
    EXPECT_EQ(dynamic_cast<const TParagraph&>(intro.ReportItems(2)).Indent_mm, 10);
    // Only the system with a diagram has a picture, right after its type.
    EXPECT_EQ(CountOf(intro, typeid(TReportPictureItem)), 1);
    // Items 0 to 4 are the opening and the two lines of each system, so a picture at 5 comes
    // directly after the type of Pack B.
    EXPECT_NE(dynamic_cast<const TReportPictureItem*>(&intro.ReportItems(5)), nullptr);

    // Laid out, the quoted name keeps together without its quotes.
    TvbkReport rep;
    doc.CreateReport(rep, nullptr);
    const std::string text = AllText(rep);
    // The paragraph checked above has quotes around Pack A. This search phrase has none and would
    // not match if they were printed.
    EXPECT_NE(text.find("used Pack A as reference"), std::string::npos) << text;

    // Without a reference and without the overview: no reference
    // paragraph, no mark, no pointer to the overview.
    s.R.Systems[0].IsReference = false;
    s.R.IncSystemsOverview = false;
    TReportContent plain;
    s.R.AddIntroductionChapter(plain);
    const TStrings without = Paragraphs(plain.Chapters(0));
    // Two of the ten paragraphs are gone: the one naming the reference system and the closing
    // pointer to the details.
    ASSERT_EQ(without.size(), 8u);
    EXPECT_EQ(without[1], "1) Pack A");
    // rfind with position 0 can match at the start only, so this asks whether the text begins with
    // the phrase.
    EXPECT_EQ(without.back().rfind("If no capacity stage", 0), 0u);
}

TEST_F(Report, TitlePageHeaderAndFooter)
{
    TSources s;
    NothingButTheIntroduction(s.R);
    // A name of blanks and an empty customer both count as not typed. Neither gets a row on the
    // title page.
    s.R.ProjectName = "  ";
    s.R.Customer = "";
    // The first line gets the label "Created by"; the later ones become rows with an empty label.
    s.R.CreatedBy = {"Anna Berg", "Cold Works Ltd.", "Aarhus"};
    TReportContent doc;
    s.R.Build(doc);
    const TReportTitlePage& t = doc.TitlePage;
    EXPECT_TRUE(t.Enabled);
    EXPECT_EQ(t.Title, "Quelvor report");
    EXPECT_EQ(t.Font.pointSize(), 32);
    EXPECT_EQ(t.Font.family(), "Arial");
    EXPECT_FALSE(t.TitleLine);
    EXPECT_EQ(t.TitleGraphic, tgChart);
    // The title page shows the monthly chart although IncMonthDiagram is off: the flag governs the
    // chapter, not this picture.
    EXPECT_EQ(t.Chart, s.Month.MonthChart);
    EXPECT_TRUE(t.Logo.isNull());
    EXPECT_EQ(t.Subtitle.TextValueSeparator, tvsColon);
    std::vector<std::string> rows;
    for (int r = 0; r < t.Subtitle.Results.Count(); ++r)
        rows.push_back(t.Subtitle.Results.Items(r).Text + "|" + t.Subtitle.Results.Items(r).Value);
    EXPECT_EQ(rows,
              (TStrings{"Created by|Anna Berg", "|Cold Works Ltd.", "|Aarhus", "Program version|5.0.1"}));
    EXPECT_TRUE(doc.Header.Enabled);
    ASSERT_EQ(doc.Header.LineCount(), 1);
    ASSERT_EQ(doc.Header.Text(0).Count(), 1);
    // The header keeps its line and its one entry even when there is nothing to print in it.
    EXPECT_EQ(doc.Header.Text(0).Items(0).Text, "");
    EXPECT_TRUE(doc.Footer.Enabled);
    // The page number is a setting of its own and does not count as a footer line.
    EXPECT_EQ(doc.Footer.LineCount(), 0);
    EXPECT_TRUE(doc.Footer.DrawLine);
    EXPECT_TRUE(doc.Footer.PageNumber.Enabled);
    EXPECT_EQ(doc.Footer.PageNumber.Alignment, taRightJustify);

    // Laid out: the title in 32 pt, the continuation rows under the first
    // value and without a separator, no page number on the title page.
    TvbkReport rep;
    doc.CreateReport(rep, nullptr);
    // Has to hold before pages 0 and 1 are read below.
    ASSERT_EQ(rep.PageCount(), 2);
    const std::vector<TvbkPlacedObject> title = Memos(rep, 0);
    const TvbkPlacedObject* heading = MemoWithText(title, "Quelvor report");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(dynamic_cast<const TvbkMemoView&>(*heading->Object).Font.pointSize(), 32);
    const TvbkPlacedObject* first = MemoWithText(title, "Anna Berg");
    ASSERT_NE(first, nullptr);
    for (const char* line : {"Cold Works Ltd.", "Aarhus"}) {
        const TvbkPlacedObject* next = MemoWithText(title, line);
        ASSERT_NE(next, nullptr) << line;
        // Equal left edges put the later lines in the value column, under "Anna Berg" and not
        // under the label.
        EXPECT_DOUBLE_EQ(next->Bounds.left(), first->Bounds.left()) << line;
        EXPECT_GT(next->Bounds.top(), first->Bounds.top()) << line;
    }
    int separators = 0;
    for (const TvbkPlacedObject& o : title)
        separators += o.Text == ": " ? 1 : 0;
    EXPECT_EQ(separators, 2);  // "Created by" and "Program version"
    // The title page carries no number but is counted, so the page after it is already number 2 of
    // 2.
    EXPECT_EQ(MemoWithText(title, "Page 1/2"), nullptr);
    EXPECT_NE(MemoWithText(Memos(rep, 1), "Page 2/2"), nullptr);

    // Name and customer when typed, before the created-by rows.
    s.R.ProjectName = " Store 12 ";
    s.R.Customer = "Fresh Foods";
    TReportContent named;
    // SetUpPages is enough here, as the subtitle rows do not need any chapter.
    s.R.SetUpPages(named);
    EXPECT_EQ(named.TitlePage.Subtitle.Results.Items(0).Text, "Project");
    // Blanks around a typed name are kept. They are disregarded only in deciding whether anything
    // was typed.
    EXPECT_EQ(named.TitlePage.Subtitle.Results.Items(0).Value, " Store 12 ");
    EXPECT_EQ(named.TitlePage.Subtitle.Results.Items(1).Text, "Customer");
    EXPECT_EQ(named.TitlePage.Subtitle.Results.Items(2).Text, "Created by");
}

TEST_F(Report, TextsTypedByTheUserPrintAsTyped)
{
    TSources s;
    NothingButTheIntroduction(s.R);
    // The texts hold printf conversions and the layout's own page marks. Text used as a format or
    // searched for marks would come out changed, for instance with a page number in place of
    // [Page#].
    s.R.ProjectName = "50%s off [Page#] %d";
    s.R.CreatedBy = {"[TotalPages#] %s"};
    s.R.Systems[0].Name = "%s [Page#] %d";
    TReportContent doc;
    s.R.Build(doc);
    EXPECT_EQ(Paragraphs(doc.Chapters(0))[1], "1) %s [Page#] %d (reference)");
    // Paragraph 8 is the one that names the reference system, so the typed name is also checked
    // inside a longer sentence.
    EXPECT_EQ(Paragraphs(doc.Chapters(0))[8],
              "The simulation used \"%s [Page#] %d\" as reference system, and the selected location, which "
              "determines the ambient temperature, was DEU, Frankfurt TMYx.");
    TvbkReport rep;
    doc.CreateReport(rep, nullptr);
    const std::vector<TvbkPlacedObject> title = Memos(rep, 0);
    // The content was checked before the layout; these checks repeat it on the drawn memos, where
    // page marks would be replaced.
    EXPECT_NE(MemoWithText(title, "50%s off [Page#] %d"), nullptr);
    EXPECT_NE(MemoWithText(title, "[TotalPages#] %s"), nullptr);
    const std::string text = AllText(rep);
    EXPECT_NE(text.find("1) %s [Page#] %d (reference)"), std::string::npos) << text;
}

TEST_F(Report, ConditionsOfTheLifeCycleCostsAndTheEmissions)
{
    TSources s;
    TReportContent doc;
    s.R.AddEnergyChapters(doc);
    const TReportChapter& lcc = *Chapter(doc, "Life cycle costs");
    // Six items: the table at 1, the diagram at 3 and the plot at 5, each with one item in front
    // of it.
    ASSERT_EQ(lcc.Count(), 6);
    const auto& table = dynamic_cast<const TReportGridItem&>(lcc.ReportItems(1));
    EXPECT_EQ(table.Grid(), &s.LCCReport);
    EXPECT_EQ(table.Caption.Text, "Summary of LCC.");
    EXPECT_EQ(dynamic_cast<const TReportChartItem&>(lcc.ReportItems(3)).Caption.Text, "LCC diagram.");
    EXPECT_EQ(dynamic_cast<const TReportChartItem&>(lcc.ReportItems(5)).Caption.Text, "LCC plot.");
    // Both condition lists share this heading. Without From the search stops at the first, which
    // belongs to the life-cycle costs.
    const TReportChapter& lccConditions = *Chapter(doc, "Conditions");
    const TStrings lccRows = ResultRows(lccConditions);
    // Two rows come first, then the four energy prices at 2 to 5, then the lifetime at 6.
    ASSERT_EQ(lccRows.size(), 7u);
    // Label, value and unit are compared with the frame's own widgets, so the row has to follow
    // whatever the frame shows. The check of the beginning below pins the label's wording.
    EXPECT_EQ(lccRows[0], s.LCC.LblInterestCap->text().toStdString() + "|" +
                              s.LCC.EditInterest->text().toStdString() + "|" +
                              s.LCC.LblInterestUnit->text().toStdString());
    EXPECT_EQ(lccRows[0].rfind("Expected average interest rate:|", 0), 0u) << lccRows[0];
    EXPECT_EQ(lccRows[2], "Expected average electricity cost:|0.20|EUR/kWh");
    EXPECT_EQ(lccRows[5], "Expected average solid fuel cost:|0.05|EUR/kWh");
    EXPECT_EQ(lccRows[6], "Expected lifetime:|" + s.LCC.EditLifeTime->text().toStdString() + "|years");

    const TReportChapter& co2 = *Chapter(doc, "CO2 Emissions");
    EXPECT_EQ(dynamic_cast<const TReportGridItem&>(co2.ReportItems(1)).Caption.Text,
              "Summary of CO2 Emissions.");
    EXPECT_EQ(dynamic_cast<const TReportGridItem&>(co2.ReportItems(3)).Caption.Text, "CO2 Emission results.");
    EXPECT_EQ(dynamic_cast<const TReportChartItem&>(co2.ReportItems(5)).Caption.Text, "CO2 Emissions");
    int co2At = 0;
    // Finds the chapter's index by its address. The loop ends because co2 was taken from this same
    // document.
    while (&doc.Chapters(co2At) != &co2)
        ++co2At;
    const TReportChapter& co2Conditions = *Chapter(doc, "Conditions", co2At);
    // The refrigerant row is added by the report itself and has no unit, hence the bar at its end.
    // The electricity row is the one from R.CO2Rows.
    EXPECT_EQ(ResultRows(co2Conditions),
              (TStrings{"CO2e emissions, refrigerants|GWP100|", "CO2e emissions, electricity:|0.40|kg/kWh"}));
    s.R.Use20YearGwp = true;
    TReportContent gwp20;
    s.R.AddCO2Chapter(gwp20);
    // AddCO2Chapter adds two chapters to the empty content: the emissions at 0 and their
    // conditions at 1.
    EXPECT_EQ(ResultRows(gwp20.Chapters(1))[0], "CO2e emissions, refrigerants|GWP20|");
    // Without the tab's tables and chart the chapter keeps its conditions.
    s.R.CO2Release = s.R.CO2Results = nullptr;
    s.R.CO2Chart = nullptr;
    TReportContent bare;
    s.R.AddCO2Chapter(bare);
    // Not even the opening gap is left, but the chapter itself stays as the heading above its
    // conditions.
    EXPECT_EQ(bare.Chapters(0).Count(), 0);
    EXPECT_EQ(ResultRows(bare.Chapters(1)).size(), 2u);
}

TEST_F(Report, LifeCycleCostTable)
{
    TSources s;
    // The filling is a static function of the frame and the target grid, so it can be tested
    // without building a report.
    TvbkProjectReport::FillLCCReportGrid(s.LCC, s.LCCReport);
    const TvbkStringGrid& g = s.LCCReport;
    const TvbkStringGrid& initial = *s.LCC.SGInitialCost;
    const TvbkStringGrid& annual = *s.LCC.SGAnnualCost;
    const TvbkStringGrid& result = *s.LCC.SGLifeCycleCost;
    // A head row, then three sections, each with a label row: initial cost with 2 rows, annual
    // cost with 2 and result with 8. That makes 1 + 3 + 3 + 9 = 16.
    EXPECT_EQ(g.RowCount(), 16);
    EXPECT_EQ(g.ColCount(), initial.ColCount());
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.GetCells(0, 0), "");
    EXPECT_EQ(g.GetCells(0, 1), "Initial cost:");
    // The two leading blanks indent an entry below its section label.
    EXPECT_EQ(g.GetCells(0, 2), "  " + initial.GetCells(0, 1));
    EXPECT_EQ(g.GetCells(0, 3), "  " + initial.GetCells(0, 2));
    EXPECT_EQ(g.GetCells(0, 4), "Annual operating cost:");
    EXPECT_EQ(g.GetCells(0, 5), "  " + annual.GetCells(0, 1));
    EXPECT_EQ(g.GetCells(0, 7), "Result:");
    for (int r = 8; r < 16; ++r)
        EXPECT_EQ(g.GetCells(0, r), "  " + result.GetCells(0, r - 7)) << r;
    for (int c = 1; c < g.ColCount(); ++c) {
        EXPECT_EQ(g.GetCells(c, 0), initial.GetCells(c, 0));
        // Section rows have a label in column 0 and nothing in the columns of the systems.
        EXPECT_EQ(g.GetCells(c, 1), "");
        // One row of each section is followed through every system column: 3 from source row 2, 6
        // from source row 2 and 15 from source row 8.
        EXPECT_EQ(g.GetCells(c, 3), initial.GetCells(c, 2));
        EXPECT_EQ(g.GetCells(c, 6), annual.GetCells(c, 2));
        EXPECT_EQ(g.GetCells(c, 15), result.GetCells(c, 8));
    }
    EXPECT_EQ(g.GetCells(1, 0), "Pack A");
    EXPECT_FALSE(g.GetCells(0, 15).empty());
    // Left, then right-aligned columns; the section labels in italics.
    EXPECT_EQ(g.ColAlign(0, 2), taLeftJustify);
    EXPECT_EQ(g.ColAlign(1, 2), taRightJustify);
    // The loop calls the handler directly, so it has to be set.
    ASSERT_TRUE(g.OnGetCellFont);
    for (int r = 0; r < 16; ++r) {
        TFont font;
        g.OnGetCellFont(nullptr, 0, r, g.GetCells(0, r), false, font);
        // Rows 1, 4 and 7 are the three section labels. The handler changes the font it is given,
        // so each call starts with a fresh one.
        EXPECT_EQ(font.italic(), r == 1 || r == 4 || r == 7) << r;
        TFont value;
        g.OnGetCellFont(nullptr, 1, r, g.GetCells(1, r), false, value);
        EXPECT_FALSE(value.italic()) << r;
    }
    EXPECT_GT(g.GetColWidths(0), g.DefaultColWidth());
}

TEST_F(Report, CoolingTowerChaptersOnlyWithCirculatingWater)
{
    TSources s;
    // Without the cooling tower chapters the emissions move up to index 6, right behind the
    // conditions of the life-cycle costs.
    EXPECT_EQ(s.Headings().at(6), "1 CO2 Emissions");  // no entry circulates water
    // A reference into the entry of the frame: the values set below are what the report reads.
    TvbkRainwaterInfo& rw = s.LCC.SetLCCCalcInfo(0)->RainwaterInfo;
    rw.SetmCirc(3.0);
    rw.SetRechargingLossPct(2.0);
    rw.SetBleedOffPct(25.0);
    rw.SetWindageLossPct(0.002);
    rw.SetLocation("Frankfurt");
    rw.RoofArea().SetValue(1200.4);
    rw.SetInstallationCosts(12500);
    rw.SetEquipmentCosts(48000);
    rw.SetMaintenanceCosts(1500);
    rw.SelTankSize().SetValue(20);
    // Printed in thousands and rounded: 1234567 becomes 1235, and the 2600 below becomes 3.
    rw.SelUsageInfo().SumSupply = 1234567;
    rw.SelUsageInfo().SumWind = 2600;
    rw.SetRWEquipmentCosts(9000);
    rw.SetRWMaintenanceCosts(450);
    rw.SetRWPVMaintenance(3876.4);
    // The size differs from that of the introduction's diagram, so the check below shows that this
    // very picture arrives at its own size.
    s.R.WaterCaptions.ImageWaterTreatment = QImage(60, 40, QImage::Format_ARGB32);
    TReportContent doc;
    s.R.AddCoolingTowerChapter(doc);
    // Pack B circulates no water and therefore gets no subchapter.
    ASSERT_EQ(TSources::Headings(doc), (TStrings{"1 Cooling tower details", "2 Pack A"}));
    const TReportChapter& tower = doc.Chapters(0);
    const auto& picture = dynamic_cast<const TReportPictureItem&>(tower.ReportItems(1));
    EXPECT_EQ(picture.Caption.Text, "Cooling tower water treatment system.");
    EXPECT_EQ(picture.Picture.size(), QSize(60, 40));
    const TReportChapter& water = doc.Chapters(1);
    const TStrings groups = Paragraphs(water);
    EXPECT_EQ(groups,
              (TStrings{"Water consumption rates:", "Precipitation:",
                        "Prices not related to water treatment:", "Details for selected rainwater tank"}));
    EXPECT_TRUE(dynamic_cast<const TParagraph&>(water.ReportItems(0)).Font.bold());
    // Each group is a bold paragraph followed by its indented list, so item 1 belongs to the
    // heading at item 0.
    EXPECT_EQ(dynamic_cast<const TResultList&>(water.ReportItems(1)).Indent_mm, 10);
    // Recharging loss and bleed-off have one decimal, the windage loss four: with one decimal
    // 0.002 would read 0.0.
    EXPECT_EQ(ResultRows(water, 0), (TStrings{"Recharging loss (in percent of softened water):|2.0|",
                                              "Bleed off water (in percent of makeup water):|25.0|",
                                              "Windage loss (in percent of circulating water):|0.0020|"}));
    // The roof area is rounded from 1200.4 and has no thousands separator, unlike the costs in the
    // next list.
    EXPECT_EQ(ResultRows(water, 1), (TStrings{"Location:|Frankfurt|", "Roof area:|1200|"}));
    EXPECT_EQ(ResultRows(water, 2), (TStrings{"Installation cost:|12,500|", "Equipment cost:|48,000|",
                                              "Yearly maintenance cost:|1,500|"}));
    const TStrings tank = ResultRows(water, 3);
    // The tank size, a blank row, seven rows of yearly amounts, a blank row and three of costs: 1
    // + 1 + 7 + 1 + 3 = 13.
    ASSERT_EQ(tank.size(), 13u);
    EXPECT_EQ(tank[0], "Selected rainwater tank size:|20|");
    EXPECT_EQ(tank[1], "||");
    EXPECT_EQ(tank[2], "Yearly raw water consumption:|1235|");
    EXPECT_EQ(tank[8], "Yearly windage loss:|3|");
    EXPECT_EQ(tank[9], "||");
    EXPECT_EQ(tank[10], "Initial cost:|9,000|");
    // 3876.4 is rounded to a whole amount and grouped, like the other costs.
    EXPECT_EQ(tank[12], "Present value (10 years lifetime):|3,876|");
}

TEST_F(Report, WaterChaptersTakeTheCaptionsOfTheWaterDialog)
{
    // Declared before the dialog and so destroyed after it, since the dialog is created with the
    // handler of these folders.
    testsupport::ProfileFolders folders;
    std::unique_ptr<TvbkWaterCalculationDlg> dialog(
        TvbkWaterCalculationDlg::CreateVersion(nullptr, *folders.Handler));
    // Two texts are changed on the dialog to show that Of reads the live widgets. The captions
    // left alone must still equal the built-in ones of a default TvbkWaterReportCaptions.
    dialog->LblRechargingLossPct->setText("Softener loss:");
    dialog->GBRainWater->setTitle("Rain:");
    const TvbkWaterReportCaptions c = TvbkWaterReportCaptions::Of(*dialog);
    EXPECT_EQ(c.LblRechargingLossPct, "Softener loss:");
    EXPECT_EQ(c.GBRainWater, "Rain:");
    const TvbkWaterReportCaptions designed;
    EXPECT_EQ(c.GBWaterConsumption, designed.GBWaterConsumption);
    EXPECT_EQ(c.TSSelTankDetails, designed.TSSelTankDetails);
    EXPECT_EQ(c.LblHSumWind, designed.LblHSumWind);
    // The dialog names the lifetime it prices with.
    EXPECT_EQ(c.LblHPresentvalue, dialog->LblHPresentvalue->text().toStdString());
    EXPECT_FALSE(c.ImageWaterTreatment.isNull());
    // QImage compares the contents, so an equal copy passes too.
    EXPECT_EQ(c.ImageWaterTreatment, dialog->ImageWaterTreatment);
}

TEST_F(Report, WeatherSourceText)
{
    // Slashes and backslashes alike become a comma and a blank, while a blank inside a name stays
    // as it is.
    EXPECT_EQ(ReportWeatherSourceText("DEU/Frankfurt TMYx"), "DEU, Frankfurt TMYx");
    EXPECT_EQ(ReportWeatherSourceText("USA\\CA/San Jose"), "USA, CA, San Jose");
    EXPECT_EQ(ReportWeatherSourceText(""), "");
}

TEST_F(Report, LogoFileMissingOrNoPicture)
{
    const testsupport::TempDir tmp;
    const fs::path dir = tmp.path();
    QImage logo(30, 20, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QString::fromStdString((dir / "logo.png").string())));
    QImage read;
    EXPECT_EQ(LoadReportLogo((dir / "logo.png").string(), read), TvbkLogoLoad::Loaded);
    EXPECT_EQ(read.size(), QSize(30, 20));
    EXPECT_EQ(LoadReportLogo((dir / "gone.png").string(), read), TvbkLogoLoad::Missing);
    // read still held the logo from the successful load, so this shows that a failed load clears
    // it.
    EXPECT_TRUE(read.isNull());
    // The name ends in .png but the content is text: the file's content decides, not its suffix.
    QFile text(QString::fromStdString((dir / "notes.png").string()));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    // Closing writes out the buffered text before the file is loaded.
    text.close();
    EXPECT_EQ(LoadReportLogo((dir / "notes.png").string(), read), TvbkLogoLoad::NotAPicture);
    EXPECT_TRUE(read.isNull());
    // A pipe, a link to /dev/zero, a folder or a file above the picture
    // bound is no picture, and none of them is read.
    for (const auto& input : testsupport::MakeNonFileInputs(dir, "logo", ".png")) {
        // Names the kind of input in a failure message, as all kinds run through the same two
        // checks.
        SCOPED_TRACE(input.Kind);
        EXPECT_EQ(LoadReportLogo(input.Path.string(), read), TvbkLogoLoad::NotAPicture);
        EXPECT_TRUE(read.isNull());
    }
}

// A look at every page of a report of standing-alone views: the
// life-cycle costs with costs typed in, the CO2 tables and chart, the
// cooling tower of one system, the overview of the two systems.
TEST_F(Report, LookAtAReportOfStandingAloneViews)
{
    TSources s;
    // One row for each system. The columns are equipment, installation and maintenance cost, in
    // the order of the setter calls below.
    const double costs[2][3] = {{50000, 8000, 1500}, {65000, 9000, 1200}};
    for (int i = 0; i < 2; ++i) {
        TvbkLCCCalcInfo* info = s.LCC.SetLCCCalcInfo(i);
        info->ETotal = i == 0 ? 120000 : 90000;
        info->LifeCycleCost.SetEquipmentCost(costs[i][0]);
        info->LifeCycleCost.SetInstallationCost(costs[i][1]);
        info->LifeCycleCost.SetMaintenanceCost(costs[i][2]);
        info->LifeCycleCost.SetEnergyPrice(0.2);
    }
    // The entries have changed since the constructor filled the grid, so it is filled again before
    // the costs are calculated.
    s.LCC.FillGrid();
    s.LCC.CalcLCCInfo();
    // Gives Pack B alone a cooling tower subchapter; the water values not set here print as they
    // are by default.
    s.LCC.SetLCCCalcInfo(1)->RainwaterInfo.SetmCirc(2.0);
    s.LCC.SetLCCCalcInfo(1)->RainwaterInfo.SetLocation("Frankfurt");
    // The empty first head leaves the corner above the row labels blank in both grids.
    const char* heads[] = {"", "Pack A", "Pack B"};
    for (int c = 0; c < 3; ++c) {
        s.CO2Release.SetCells(c, 0, heads[c]);
        s.CO2Results.SetCells(c, 0, heads[c]);
    }
    s.CO2Release.SetCells(0, 1, "Charge [kg]");
    s.CO2Release.SetCells(1, 1, "120");
    s.CO2Release.SetCells(2, 1, "35");
    s.CO2Release.SetCells(0, 2, "Leakage [%/year]");
    s.CO2Release.SetCells(1, 2, "10");
    s.CO2Release.SetCells(2, 2, "10");
    s.CO2Results.SetCells(0, 1, "Total CO2e [t]");
    s.CO2Results.SetCells(1, 1, "1250.4");
    s.CO2Results.SetCells(2, 1, "610.8");
    TvbkChartSeries* direct = s.CO2Chart.AddSeries(cskBar, "Direct");
    // Two bars, at 1 and 2, for two systems.
    direct->SetPoints({1, 2}, {820, 12});
    s.CO2Chart.SetLegendVisible(true);
    s.R.ProjectName = "Store 12";
    s.R.Customer = "Fresh Foods";
    s.R.CreatedBy = {"Anna Berg", "Cold Works Ltd."};
    TReportContent doc;
    s.R.Build(doc);
    TvbkReport rep;
    doc.CreateReport(rep, nullptr);
    // Just a lower bound: the exact number depends on how the layout breaks the pages, and the
    // pictures are meant to be looked at.
    ASSERT_GE(rep.PageCount(), 8);
    reportlook::SaveReportPages(rep, "views");
}

}  // namespace
