// The series tree by real clicks on a tree beside its chart: the colour
// legend of an entry, its check box, categories that follow their
// children, double clicks that pick a colour or only expand; then the
// whole-tree operations (ticking by names, removing by tag, smoothing) and
// the tab-separated export read back.
#include "CvbkChart.h"
#include "CvbkChartTreeHandler.h"
#include "DvbkChartEditor.h"
#include "UvbkPlatformColors.h"
#include "vbkFrame_TvbkYearChartAxisControl.h"

#include "QtTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks a series tree together with its chart, using simulated clicks where a user would click
// and direct calls for operations on the whole tree. The ChartTree fixture holds one window with
// tree, chart and axis strip and connects them through the handler; Fill() then adds ten line
// series in seven entries under three categories. Ticks, series activity and legend pixmaps must
// stay in step, whichever side a change starts from. Tests that click need Show() after Fill(),
// since item positions come from the laid-out tree. Times are day numbers, and Jan1 is 1 January
// 2007.
constexpr double Jan1 = 39083.0;

// A year of hourly values at hour + 1/48, the half hour.
TvbkChartSeries* Hourly(TvbkChart& Chart, const QString& Title, double Base, int Hours = 8760)
{
    TvbkChartSeries* s = Chart.AddSeries(cskLine, Title);
    std::vector<double> x, y;
    for (int h = 0; h < Hours; ++h) {
        x.push_back(Jan1 + h / 24.0 + 1.0 / 48.0);
        // One full sine wave a day with an amplitude of 5 around Base; the factor is two pi.
        y.push_back(Base + 5.0 * std::sin(h / 24.0 * 6.2831853));
    }
    s->SetPoints(x, y);
    return s;
}

std::vector<std::string> Lines(const std::filesystem::path& File)
{
    std::ifstream in(File);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Tree, Chart and Strip are children of Host and are deleted with it. Handler is declared after
// Host, so it is destroyed first, while the widgets it works on still exist.
class ChartTree : public ::testing::Test {
protected:
    ChartTree()
    {
        auto* outer = new QVBoxLayout(&Host);
        auto* row = new QHBoxLayout;
        outer->addLayout(row, 1);
        Tree = new QTreeView(&Host);
        Tree->setFixedWidth(261);
        row->addWidget(Tree);
        Chart = new TvbkChart(&Host);
        Chart->BottomAxis().SetDateTime(true);
        row->addWidget(Chart, 1);
        Strip = new TvbkYearChartAxisControl(&Host);
        Strip->SetTargetChart1(Chart);
        outer->addWidget(Strip);
        Handler.SetTreeAndChart(Tree, Chart);
        Handler.OnSelectionChanged = [this](TvbkChartTreeHandler*) { ++Selections; };
        // Replaces the colour dialog, which would block the test: it counts the calls, returns
        // Answer and reports a choice as made. The chooser is global, so the destructor puts the
        // previous one back.
        previous_ = vbkSetChartColorChooser([this](QWidget*, TColor& Color) {
            ++Chooser;
            Color = Answer;
            return true;
        });
    }
    ~ChartTree() override { vbkSetChartColorChooser(previous_); }

    // Weather, two systems, one entry of three series.
    void Fill()
    {
        Handler.AddCategory("Weather data");
        Tdry = Hourly(*Chart, "Weather data.Tdry", 10);
        Handler.AddSeries(Tdry);
        Handler.AddSeries(Hourly(*Chart, "Weather data.RH", 70));
        Handler.AddCategory("S");
        WComp = Hourly(*Chart, "S.WComp", 20);
        Handler.AddSeries(WComp);
        WCompIt = Hourly(*Chart, "S.WComp_it", 5);
        // Switched off before it is added, so that category S starts partly ticked.
        WCompIt->SetActive(false);
        Handler.AddSeries(WCompIt);
        Three = {Hourly(*Chart, "S.Tc", 40), Hourly(*Chart, "S.Tc_min", 35), Hourly(*Chart, "S.Tc_max", 45)};
        Three[0]->SetColor(clRed);
        Three[1]->SetColor(clGreen);
        Three[2]->SetColor(clBlue);
        ThreeNode = Handler.AddSeries(Three);
        Handler.AddCategory("T");
        Other = Hourly(*Chart, "T.Qe", 30);
        Other->SetTag(7);
        Handler.AddSeries(Other);
        TwoNode = Handler.AddSeries({Hourly(*Chart, "T.Te", -8), Hourly(*Chart, "T.Te_LT", -30)});
        // The two series of the last entry get their tag after they were added, so removal by tag
        // has to look at the series at that moment. With T.Qe, three series carry tag 7.
        for (int i = 0; i < 2; ++i)
            Handler.Entry(Handler.EntryCount() - 1).Series()[static_cast<std::size_t>(i)]->SetTag(7);
        // Children of a collapsed category have no visible rectangle, and the clicks below need
        // one.
        Tree->expandAll();
    }

    void Show()
    {
        Host.resize(1000, 520);
        Host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    }

    // Asks the style where it draws the check box or the text of an item, so that clicks hit the
    // right part under different styles. The features must list check box and decoration, as both
    // shift the text to the right. The result is in viewport coordinates.
    QRect ItemRect(QStandardItem* Item, QStyle::SubElement Element) const
    {
        QStyleOptionViewItem opt;
        opt.initFrom(Tree);
        // Set after initFrom(), which fills rect with the area of the whole tree.
        opt.rect = Tree->visualRect(Item->index());
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                       QStyleOptionViewItem::HasDisplay;
        opt.decorationSize = Tree->iconSize();
        opt.text = Item->text();
        opt.checkState = Item->checkState();
        return Tree->style()->subElementRect(Element, &opt, Tree);
    }

    void ClickCheck(QStandardItem* Item)
    {
        QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {},
                          ItemRect(Item, QStyle::SE_ItemViewItemCheckIndicator).center());
        QApplication::processEvents();
    }

    // Aims at the text and not at the check box, so that the clicks do not change the tick as
    // well.
    void DoubleClickText(QStandardItem* Item)
    {
        const QPoint at = ItemRect(Item, QStyle::SE_ItemViewItemText).center();
        QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    QStandardItem* Top(int Row) const { return Handler.Model()->item(Row); }

    QWidget Host;
    QTreeView* Tree;
    TvbkChart* Chart;
    TvbkYearChartAxisControl* Strip;
    TvbkChartTreeHandler Handler;
    int Selections = 0;
    int Chooser = 0;
    TColor Answer = clFuchsia;
    TvbkChartSeries* Tdry = nullptr;
    TvbkChartSeries* WComp = nullptr;
    TvbkChartSeries* WCompIt = nullptr;
    TvbkChartSeries* Other = nullptr;
    std::vector<TvbkChartSeries*> Three;
    QStandardItem* ThreeNode = nullptr;
    QStandardItem* TwoNode = nullptr;

private:
    TvbkChartColorChooser previous_;
};

TEST_F(ChartTree, EntriesShowTheirColoursAndTickTheirSeries)
{
    Fill();
    Show();
    // The legend before "S.Tc": three 2-pixel lines 3 pixels apart, centred
    // in the 16 pixels of the caption's height.
    const QImage legend = ThreeNode->data(Qt::DecorationRole).value<QPixmap>().toImage();
    // Row numbers below refer to this height of 16 pixels, so a different size stops the test
    // before the pixels are read.
    ASSERT_EQ(legend.size(), QSize(24, 16));
    std::vector<int> rows;
    std::vector<QColor> colours;
    for (int y = 0; y < 16; ++y) {
        // Column 12 is the middle of the 24 pixel wide legend and crosses all the colour lines.
        const QColor c = legend.pixelColor(12, y);
        if (c != Qt::white) {
            rows.push_back(y);
            colours.push_back(c);
        }
    }
    EXPECT_EQ(rows, (std::vector<int>{4, 5, 7, 8, 10, 11}));
    // Each line fills two rows, so entries 0, 2 and 4 of the collected colours are the first rows
    // of the three lines.
    EXPECT_EQ(colours[0], vbkToQColor(clRed));
    EXPECT_EQ(colours[2], vbkToQColor(clGreen));
    EXPECT_EQ(colours[4], vbkToQColor(clBlue));
    EXPECT_EQ((rows.front() + rows.back()) / 2.0, 7.5);

    // The check box of the entry hides all three, one selection change.
    QStandardItem* s = Top(1);
    EXPECT_EQ(s->checkState(), Qt::PartiallyChecked);  // S.WComp_it is off
    ClickCheck(ThreeNode);
    // Three series change but the event fires once, so a listener redraws once per click.
    EXPECT_EQ(Selections, 1);
    EXPECT_EQ(ThreeNode->checkState(), Qt::Unchecked);
    for (TvbkChartSeries* t : Three)
        EXPECT_FALSE(t->Active());
    // Ticking the category ticks all its children.
    ClickCheck(s);
    EXPECT_EQ(s->checkState(), Qt::Checked);
    for (int r = 0; r < s->rowCount(); ++r)
        EXPECT_EQ(s->child(r)->checkState(), Qt::Checked) << r;
    for (TvbkChartSeries* t : Three)
        EXPECT_TRUE(t->Active());
    EXPECT_TRUE(WCompIt->Active());
    ClickCheck(s);
    EXPECT_FALSE(WComp->Active());
    EXPECT_FALSE(Three[1]->Active());
    ClickCheck(s->child(0));
    EXPECT_EQ(s->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(WComp->Active());

    // A double click on a single-series entry picks its colour...
    QStandardItem* tdryNode = Top(0)->child(0);
    DoubleClickText(tdryNode);
    EXPECT_EQ(Chooser, 1);
    EXPECT_EQ(Tdry->Color(), clFuchsia);
    // A single line sits in the middle of the 16 rows, so row 7 shows the new colour: the legend
    // has been redrawn along with the series.
    EXPECT_EQ(tdryNode->data(Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(12, 7),
              vbkToQColor(clFuchsia));
    // ...on a category or a two-series entry it only toggles expansion.
    ASSERT_TRUE(Tree->isExpanded(Top(2)->index()));
    DoubleClickText(Top(2));
    EXPECT_FALSE(Tree->isExpanded(Top(2)->index()));
    Tree->expandAll();
    DoubleClickText(TwoNode);
    EXPECT_EQ(Chooser, 1);
}

TEST_F(ChartTree, NamesTagsAndSmoothedCopies)
{
    Fill();
    // Names are compared as a whole and without regard to case. Entries that do not match are
    // unticked, which is why S.WComp goes off.
    Handler.SelectNodesEqual(QStringList{"weather DATA.tdry"});
    QStringList ticked;
    Handler.GetSelectedNodes(ticked);
    EXPECT_EQ(ticked, QStringList{"Weather data.Tdry"});
    EXPECT_FALSE(WComp->Active());
    EXPECT_EQ(Top(0)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Top(1)->checkState(), Qt::Unchecked);

    // Here a part of the title is enough, again without regard to case, so the series ending in
    // _it matches as well. The earlier tick on Tdry is dropped.
    Handler.SelectNodesContaining(QStringList{"WCOMP"});
    ticked.clear();
    Handler.GetSelectedNodes(ticked);
    EXPECT_EQ(ticked, (QStringList{"S.WComp", "S.WComp_it"}));
    Handler.SelectNodesContaining(QStringList{""});
    ticked.clear();
    Handler.GetSelectedNodes(ticked);
    EXPECT_TRUE(ticked.isEmpty());
    Handler.SelectAll();
    ticked.clear();
    Handler.GetSelectedNodes(ticked);
    // Counts entries, not series: 2 + 3 + 2 = 7 for the ten series in the chart. Categories are
    // not listed.
    EXPECT_EQ(ticked.size(), 7);
    Handler.DeSelectAll();
    EXPECT_FALSE(Three[2]->Active());
    EXPECT_EQ(Top(2)->checkState(), Qt::Unchecked);

    // Smoothing twice: a second "Smooth" category smooths the copies too.
    const int series = Chart->SeriesCount();
    // Every series gets a copy, whether it is active or not: all are switched off here, and 10
    // become 20, then 40.
    Handler.SmoothCurves(24);
    EXPECT_EQ(Chart->SeriesCount(), 2 * series);
    Handler.SmoothCurves(24);
    EXPECT_EQ(Chart->SeriesCount(), 4 * series);
    ASSERT_EQ(Handler.Model()->rowCount(), 5);
    EXPECT_EQ(Top(3)->text(), "Smooth");
    EXPECT_EQ(Top(4)->text(), "Smooth");
    // The second category has a row for each of the 20 series present before it, so entries of
    // several series are split up in the copies.
    EXPECT_EQ(Top(4)->rowCount(), 2 * series);
    bool twice = false;
    for (int i = series; i < Chart->SeriesCount(); ++i) {
        const TvbkChartSeries* c = Chart->Series(i);
        EXPECT_TRUE(c->Title().endsWith("_smooth"));
        EXPECT_FALSE(c->Active());
        EXPECT_EQ(c->Tag(), vbkSmoothTag);
        // The smoothed curve keeps the full length; no points are lost at the ends of the year.
        EXPECT_EQ(c->Count(), 8760);
        twice = twice || c->Title() == "S.Tc_max_smooth_smooth";
    }
    EXPECT_TRUE(twice);
    Handler.ClearSmooth();
    EXPECT_EQ(Chart->SeriesCount(), series);
    EXPECT_EQ(Handler.Model()->rowCount(), 3);

    // By tag: the entries, their series (freed) and the emptied category.
    Handler.ClearWithTag(7);
    EXPECT_EQ(Chart->SeriesCount(), series - 3);
    EXPECT_EQ(Handler.Model()->rowCount(), 2);
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        EXPECT_NE(Chart->Series(i)->Tag(), 7);
    // EntryCount() includes the categories: two of them are left, with two entries under the
    // weather data and three under S.
    EXPECT_EQ(Handler.EntryCount(), 2 + 5);

    Handler.Clear();
    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_EQ(Handler.Model()->rowCount(), 0);
    EXPECT_EQ(Handler.EntryCount(), 0);
}

// The series go into the chart alone, with no tree entry, so the export has to take them from the
// chart.
TEST_F(ChartTree, ExportWritesTimeAndValuesTabSeparated)
{
    testsupport::TempDir dir;
    const std::filesystem::path file = dir / "curves.csv";
    // Nothing without series.
    Handler.ExportCurves(file.string(), false, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(file));

    TvbkChartSeries* a = Chart->AddSeries(cskLine, "=SUM(A1)");
    a->SetPoints({Jan1 + 1.0 / 48, Jan1 + 1, Jan1 + 2}, {1.5, -2.25, 1.0 / 3.0});
    a->SetTag(-3);
    TvbkChartSeries* b = Chart->AddSeries(cskLine, "S.Qe");
    b->SetPoints({Jan1 + 0.5, Jan1 + 1.5}, {10.0, 20.0});
    // The null mark on the second point does not reach the file: its value 20 is still written.
    b->SetNull(1, true);
    // Lets the caller extend a title for the file. Only S.Qe, whose tag is still 0, gets the unit;
    // the first series has tag -3.
    Handler.OnGetSeriesTitleForExport = [](TvbkChartTreeHandler*, TvbkChartSeries* S, QString& Title) {
        if (S->Tag() == 0)
            Title += " [kW]";
    };
    Handler.ExportCurves(file.string(), false, 0, 0);
    // Rows pair points by index, and the time is that of the first series, so S.Qe's own times are
    // not used. It has two points, which leaves the third field empty. A title starting with "="
    // gets an apostrophe so that a spreadsheet reads it as text. Midnight is written as a date
    // alone, and numbers with 15 digits.
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"Time\t'=SUM(A1)\tS.Qe [kW]", "2007-01-01 00:30:00\t1.5\t10",
                                                     "2007-01-02\t-2.25\t20", "2007-01-03\t0.333333333333333\t"}));
    // Skipping the first series by tag: its rows, the time of the next.
    Handler.ExportCurves(file.string(), true, -3, 1);
    // The skipped series still sets the number of rows, three, while the times come from S.Qe.
    // That one has no third point, so the last row is just the tab.
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"Time\tS.Qe [kW]", "2007-01-01 12:00:00\t10",
                                                     "2007-01-02 12:00:00\t20", "\t"}));
    Handler.ExportCurves(file.string(), false, 0, 2);
    // The last argument limits the rows: 2 gives the heading and two rows. With 0 or 1 above, all
    // three rows were written.
    EXPECT_EQ(Lines(file).size(), 3u);

    // Ten rows of a year; an unwritable file raises to the caller.
    Chart->ClearSeries();
    Hourly(*Chart, "Hours", 0);
    Handler.ExportCurves(file.string(), false, 0, 10);
    EXPECT_EQ(Lines(file).size(), 11u);
    Handler.ExportCurves(file.string(), false, 0, 0);
    EXPECT_EQ(Lines(file).size(), 8761u);
    EXPECT_THROW(Handler.ExportCurves((dir / "missing" / "x.csv").string(), false, 0, 0), EInOutError);
}

// The tree beside its chart and strip as a user sees them after smoothing
// and choosing a week: every entry and its smoothed copy is listed in full
// beside its colour, the chart shows the chosen week, and nothing of the
// strip is clipped or covered.
TEST_F(ChartTree, TheTreeChartAndStripAsAUserSeesThem)
{
    Fill();
    Handler.SmoothCurves(24);
    Tree->expandAll();
    Show();
    // Clicks near the left edge, on the round indicator, since the middle of a wide radio button
    // can lie beyond its label and miss.
    QTest::mouseClick(Strip->WeekRadioButton, Qt::LeftButton, {}, QPoint(6, Strip->WeekRadioButton->height() / 2));
    // The slider counts hours: 24 * 40 = 960 is the start of day 40 counted from 0.
    Strip->TrackBar1->setValue(24 * 40);
    QApplication::processEvents();
    // Taken before the checks, so the picture exists even if one of them fails.
    testsupport::SaveScreenshot(Host, "tree-chart-strip");

    EXPECT_TRUE(Strip->WeekRadioButton->isChecked());
    const double from = Chart->BottomAxis().Minimum(), to = Chart->BottomAxis().Maximum();
    EXPECT_NEAR(to - from, 7.0, 1e-9) << from << " .. " << to;
    EXPECT_LE(from, Jan1 + 40.0);
    EXPECT_GE(to, Jan1 + 40.0);
    // Hour 960 is the 41st day of 2007: the week of 10 February.
    EXPECT_EQ(Strip->StartLabel->text().toStdString(), "Start time: 10/02/2007");
    EXPECT_EQ(Strip->EndLabel->text().toStdString(), "End time: 17/02/2007");

    // Every visible row's text fits beside its check box and colour.
    int rows = 0;
    for (QModelIndex index = Tree->indexAt(QPoint(2, 2)); index.isValid(); index = Tree->indexBelow(index)) {
        QStandardItem* item = Handler.Model()->itemFromIndex(index);
        const QRect text = ItemRect(item, QStyle::SE_ItemViewItemText);
        // indexBelow() also returns rows below the lower edge of the viewport; those are not
        // visible and end the loop.
        if (text.top() >= Tree->viewport()->height())
            break;
        ++rows;
        EXPECT_LE(text.left() + Tree->fontMetrics().horizontalAdvance(item->text()), Tree->viewport()->width())
            << item->text().toStdString();
    }
    // Keeps the loop above from passing without having looked at a reasonable number of rows.
    EXPECT_GE(rows, 8);
    const std::vector<std::string> faults = testsupport::LayoutFaults(Host);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

}  // namespace
