// The calculation warnings tree: the system, kind and month nodes with
// their counts, the leaves of hours and of rating points, the memo and the
// envelope plot of a selected leaf by real clicks and arrow keys, the
// copies that outlive the calculators, and the tree as a user sees it.
#include "CvbkCalcWarnings.h"
#include "CvbkCurve.h"
#include "CvbkCurves.h"
#include "CvbkLogolist.h"
#include "CvbkPlot.h"
#include "FvbkWarningResultsTree.h"
#include "QtTestSupport.h"
#include "SummaryTestHelpers.h"
#include "UvbkPlatformColors.h"
#include "YearResultsFixture.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.MonthNames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ReplayedYear;

// Splitting an empty text would give one empty line. The early return makes an empty memo an empty
// list, which the tests check with empty().
std::vector<std::string> MemoLines(const TFrameWarningResultsTree& F)
{
    std::vector<std::string> lines;
    const QString text = F.MemoInfo->toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        lines.push_back(l.toStdString());
    return lines;
}

// A missing node gives a text that no caption matches, so the comparison fails readably where a
// null pointer would crash the run.
std::string Text(const QTreeWidgetItem* Node)
{
    return Node == nullptr ? std::string("<none>") : Node->text(0).toStdString();
}

class WarningTree : public summarytest::SummaryTest {
protected:
    // Weekday names, month names and the date separator are program-wide settings. Fixing them
    // here keeps the expected captions the same under any system language.
    void SetUp() override
    {
        summarytest::SummaryTest::SetUp();
        vbkSetUserDateSeparator('/');
        vbkSetLongDayNames({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
        vbkSetLongMonthNames({"January", "February", "March", "April", "May", "June", "July", "August",
                              "September", "October", "November", "December"});
    }
    // Undoes the settings before the base class cleans up, the reverse of SetUp, so that later
    // tests do not inherit the slash or the English names.
    void TearDown() override
    {
        vbkSetUserDateSeparator('\0');
        vbkSetLongDayNames({});
        vbkSetLongMonthNames({});
        summarytest::SummaryTest::TearDown();
    }

    // Needed before any click: nodes have a place on screen only once the window is exposed and
    // laid out. A failed ASSERT leaves just this helper, and the calling test goes on.
    void Show()
    {
        Frame.resize(1000, 640);
        Frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
        QApplication::processEvents();
    }

    // Clicks a node of the tree where it is drawn.
    void ClickNode(QTreeWidgetItem* Node)
    {
        ASSERT_NE(Node, nullptr);
        // Scrolling comes before the rectangle is read, because it moves the node. The rectangle
        // is in viewport coordinates, which is why the click goes to the viewport and not to the
        // tree.
        Frame.TVWarnings->scrollToItem(Node);
        const QRect r = Frame.TVWarnings->visualItemRect(Node);
        QTest::mouseClick(Frame.TVWarnings->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QApplication::processEvents();
    }

    // An envelope warning of a transcritical compressor: five points (Te
    // in degrees Celsius, pressure in bar), the point at (-10, 95).
    static void OutsideEnvelope(ReplayedYear& Y, int Month, int Day, int Hour, int Points = 5)
    {
        TvbkCalcWarning& w = Y.AddWarning(cwOutsideEnvelope, Month, Day, Hour,
                                          {"Calculation outside application envelope for compressor 1:",
                                           "   Maker  CD 380  ", "Te = -10.0 C"},
                                          true);
        const double te[] = {-40, -5, 10, 10, -40};
        const double p[] = {60, 60, 90, 120, 120};
        for (int i = 0; i < Points; ++i)
            w.Envelope().AddPoint(te[i], p[i]);
        // The corners are given in fixed units, but the operating point is converted to the units
        // in force, so a test must choose its units before it calls this.
        w.Te = TemperatureFromSI(263.15);
        w.Tc = PressureFromSI(95e5);
    }

    // Built together with the fixture, before SetUp runs. The names and the separator set there
    // still apply, as captions are written when warnings are added.
    TFrameWarningResultsTree Frame;
};

TEST_F(WarningTree, KindsMonthsAndHoursWithTheirCounts)
{
    ReplayedYear y(stOneStage, "Pack");
    // March is added before January so that the expected order shows the tree sorting by month and
    // not by arrival.
    y.AddWarning(cwCapToLow, 3, 4, 12, {"Capacity too low"});
    y.AddWarning(cwCapToLow, 1, 1, 7, {"Capacity too low", "by 2 kW"});
    y.AddWarning(cwCapToLow, 1, 1, 8);
    y.AddWarning(cwCapToLow, 1, 2, 9);
    y.AddWarning(cwTeAndDriveNotFound, 2, 1, 0, {"Cannot find Te and variable speed drive capacity"});
    EXPECT_TRUE(Frame.AddWarnings(y.Calc(), 0, false));
    ASSERT_EQ(Frame.TVWarnings->topLevelItemCount(), 1);
    QTreeWidgetItem* system = Frame.TVWarnings->topLevelItem(0);
    EXPECT_EQ(Text(system), "Pack");
    ASSERT_EQ(system->childCount(), 2);
    QTreeWidgetItem* capacity = system->child(0);
    // The number counts the nodes directly below: four capacity warnings in two months give (2)
    // here, and the January node with three hours gives (3).
    EXPECT_EQ(Text(capacity), "Cooling capacity (2)");
    ASSERT_EQ(capacity->childCount(), 2);
    EXPECT_EQ(Text(capacity->child(0)), "January (3)");
    EXPECT_EQ(Text(capacity->child(1)), "March (1)");
    EXPECT_EQ(Text(capacity->child(0)->child(0)), "Monday 01/01 7:00");
    EXPECT_EQ(Text(capacity->child(0)->child(1)), "Monday 01/01 8:00");
    EXPECT_EQ(Text(capacity->child(0)->child(2)), "Tuesday 02/01 9:00");
    // AddWarning takes month, day, hour, while the caption puts the day first: 3, 4, 12 becomes
    // 04/03 12:00.
    EXPECT_EQ(Text(capacity->child(1)->child(0)), "Sunday 04/03 12:00");
    EXPECT_EQ(Text(system->child(1)), "Te and variable speed drive capacity not found (1)");
    EXPECT_EQ(Frame.WarningCopyCount(), 5);
    // Only a leaf stands for one warning; a kind node such as this one gives null, so callers have
    // to check the result.
    EXPECT_EQ(TFrameWarningResultsTree::NodeWarning(capacity), nullptr);
    ASSERT_NE(TFrameWarningResultsTree::NodeWarning(capacity->child(0)->child(0)), nullptr);
    EXPECT_EQ(TFrameWarningResultsTree::NodeWarning(capacity->child(0)->child(0))->Hour, 7);

    // Another date separator.
    vbkSetUserDateSeparator('.');
    // Clear has to drop the nodes and the copied warnings together, since the leaves lead to those
    // copies.
    Frame.Clear();
    EXPECT_EQ(Frame.TVWarnings->topLevelItemCount(), 0);
    EXPECT_EQ(Frame.WarningCopyCount(), 0);
    Frame.AddWarnings(y.Calc(), 0, false);
    EXPECT_EQ(Text(Frame.TVWarnings->topLevelItem(0)->child(0)->child(0)->child(0)), "Monday 01.01 7:00");

    // Without warnings: nothing.
    ReplayedYear quiet(stOneStage, "Quiet");
    EXPECT_FALSE(Frame.AddWarnings(quiet.Calc(), 1, false));
    // The one system left is "Pack" from before; a system without warnings does not even get a top
    // node.
    EXPECT_EQ(Frame.TVWarnings->topLevelItemCount(), 1);
}

TEST_F(WarningTree, HeatPumpsRatingPointsAndEjectorKinds)
{
    ReplayedYear hp(stOneStageHP, "Heat pump");
    hp.AddWarning(cwCapToLow, 5, 1, 1);
    Frame.AddWarnings(hp.Calc(), 0, false);
    EXPECT_EQ(Text(Frame.TVWarnings->topLevelItem(0)->child(0)), "Heating capacity (1)");

    ReplayedYear rated(stOneStage, "Rated");
    // Rating points are numbered from 1 while the hours start at 0, so hour 2 becomes point 3.
    // Adding it ahead of hour 0 checks the sorting here too.
    rated.AddWarning(cwFlashGas, 1, 1, 2, {"Flash gas"});
    rated.AddWarning(cwFlashGas, 1, 1, 0, {"Flash gas"});
    rated.AddWarning(cwEjectorNotSolved, 1, 1, 0);
    rated.AddWarning(cwEjectorTLigNotSolved, 1, 1, 0);
    rated.AddWarning(cwEjectorLTflowIntoEjecSuc, 1, 1, 1);
    // Removes the heat pump's nodes, so that top item 0 below is the rated system.
    Frame.InitSimulation();
    EXPECT_TRUE(Frame.AddWarnings(rated.Calc(), 0, true));
    QTreeWidgetItem* system = Frame.TVWarnings->topLevelItem(0);
    ASSERT_EQ(system->childCount(), 4);
    EXPECT_EQ(Text(system->child(0)), "Flashgas (2)");
    // For rating points the leaves hang directly under the kind; there is no month level.
    EXPECT_EQ(Text(system->child(0)->child(0)), "Rating point: 1");
    // The three ejector kinds share one caption but keep a node each, which with flash gas makes
    // four children.
    EXPECT_EQ(Text(system->child(0)->child(1)), "Rating point: 3");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Text(system->child(i)), "Ejector (1)") << i;
}

TEST_F(WarningTree, EveryKindHasACaption)
{
    for (int k = cwCapToLow; k < CalculateWarningCount; ++k) {
        ReplayedYear y(stOneStage, "Pack");
        y.AddWarning(static_cast<TvbkCalculateWarning>(k), 1, 1, 3);
        // Starts every round with an empty tree, so that item 0 holds the kind under test and
        // nothing from the round before.
        Frame.Clear();
        Frame.AddWarnings(y.Calc(), 0, false);
        ASSERT_EQ(Frame.TVWarnings->topLevelItemCount(), 1) << k;
        ASSERT_EQ(Frame.TVWarnings->topLevelItem(0)->childCount(), 1) << k;
        const std::string kind = Text(Frame.TVWarnings->topLevelItem(0)->child(0));
        // The count " (1)" takes four characters, so a longer text proves that the kind has a name
        // of its own in front of it.
        EXPECT_GT(kind.size(), 4u) << k;
        EXPECT_NE(kind.front(), ' ') << k;
        EXPECT_EQ(kind.substr(kind.size() - 4), " (1)") << k;
    }
    ReplayedYear y(stOneStage, "Pack");
    y.AddWarning(cwNotCalculated, 1, 1, 3);
    Frame.Clear();
    Frame.AddWarnings(y.Calc(), 0, false);
    EXPECT_EQ(Text(Frame.TVWarnings->topLevelItem(0)->child(0)), "Not calculated (1)");
}

TEST_F(WarningTree, ALeafShowsItsTextAndAnEnvelopeItsPlot)
{
    Show();
    {
        // Held in an inner block so that the calculator is destroyed before the first click.
        // Everything shown afterwards has to come from the frame's own copies.
        auto y = std::make_unique<ReplayedYear>(stOneStageTrans, "Booster");
        y->AddWarning(cwCapToLow, 1, 1, 7, {"Capacity too low", "by 2 kW"});
        OutsideEnvelope(*y, 2, 3, 14);
        Frame.AddWarnings(y->Calc(), 0, false);
        // The calculator is gone; the tree keeps its copies.
    }
    QTreeWidgetItem* system = Frame.TVWarnings->topLevelItem(0);
    Frame.TVWarnings->expandAll();
    QApplication::processEvents();
    QTreeWidgetItem* capacityLeaf = system->child(0)->child(0)->child(0);
    ClickNode(capacityLeaf);
    EXPECT_EQ(MemoLines(Frame), (std::vector<std::string>{"Capacity too low", "by 2 kW"}));
    EXPECT_FALSE(Frame.Plot->isVisible());

    // Up to the month node: an empty memo, no plot.
    QTest::keyClick(Frame.TVWarnings, Qt::Key_Up);
    QApplication::processEvents();
    // The clicked leaf is the first of its month, so one step up lands on the month node, which
    // has no warning to show.
    EXPECT_EQ(Frame.TVWarnings->currentItem(), system->child(0)->child(0));
    EXPECT_TRUE(MemoLines(Frame).empty());
    EXPECT_FALSE(Frame.Plot->isVisible());

    QTreeWidgetItem* envelopeLeaf = system->child(1)->child(0)->child(0);
    ClickNode(envelopeLeaf);
    EXPECT_EQ(MemoLines(Frame).size(), 3u);
    ASSERT_TRUE(Frame.Plot->isVisible());
    TvbkCurves& curves = Frame.Plot->Curves();
    // One outline and the two bars of the cross. Curves and their points are numbered from 1.
    ASSERT_EQ(curves.GetNumber(), 3);
    const TvbkCurve& outline = *curves.GetCurve(1);
    // The five corners plus the first one repeated, which closes the outline; points 6 and 1 are
    // compared below.
    ASSERT_EQ(outline.GetNumber(), 6);
    EXPECT_EQ(outline.Color(), clRed);
    EXPECT_EQ(outline.Width(), 3);
    EXPECT_DOUBLE_EQ(outline.GetX(1), -40.0);
    EXPECT_NEAR(outline.GetY(1), PressureFromSI(60e5), 1e-9);
    EXPECT_DOUBLE_EQ(outline.GetX(6), outline.GetX(1));
    EXPECT_DOUBLE_EQ(outline.GetY(6), outline.GetY(1));
    EXPECT_EQ(Frame.Plot->XAxis().Title().Value(), "Te [" + TemperatureUnitStr() + "]");
    // The envelope was added with the last argument true, which puts a pressure on this axis. With
    // false the axis shows Tc as a temperature, as the last test checks.
    EXPECT_EQ(Frame.Plot->YAxis().Title().Value(), "Pgc [" + PressureUnitStr() + "]");
    EXPECT_EQ(PressureUnitStr(), "bar");
    for (int c = 2; c <= 3; ++c) {
        const TvbkCurve& bar = *curves.GetCurve(c);
        ASSERT_EQ(bar.GetNumber(), 2);
        EXPECT_EQ(bar.Color(), clBlue);
        EXPECT_EQ(bar.Width(), 3);
        // The two bars cross at the operating point.
        EXPECT_NEAR((bar.GetX(1) + bar.GetX(2)) / 2, -10.0, 1e-9);
        EXPECT_NEAR((bar.GetY(1) + bar.GetY(2)) / 2, 95.0, 1e-9);
    }
    // Two equal bars would also pass the midpoint checks; different starting heights show that
    // they are two separate strokes.
    EXPECT_NE(curves.GetCurve(2)->GetY(1), curves.GetCurve(3)->GetY(1));
    const LogoType title = Frame.Plot->TitleLines().Get(1);
    // The title is the second text line without its outer blanks. The two blanks inside the name
    // remain.
    EXPECT_EQ(title.Line, "Maker  CD 380");
    ASSERT_NE(title.Font, nullptr);
    EXPECT_EQ(title.Font->Name, "Arial");
    EXPECT_EQ(title.Font->Size, 12);
    EXPECT_TRUE(title.Font->Style & fsBold);
    EXPECT_EQ(title.Font->Color, clBlack);
    // Boxed in black in the upper left corner.
    const TvbkLogoList& block = Frame.Plot->TitleLines();
    EXPECT_TRUE(block.LogoRect);
    EXPECT_TRUE(block.Outlined);
    EXPECT_EQ(block.LogoRectInfo.Corner, UpLeft);
    EXPECT_EQ(block.LogoRectInfo.BorderColor, clBlack);
    testsupport::SaveScreenshot(Frame, "outside-envelope");

    // In American units: degrees Fahrenheit and psi.
    SetAmericanUnits();
    Frame.InitSimulation();
    {
        ReplayedYear y(stOneStageTrans, "Booster");
        // Added again after the change of units, because the operating point is converted at the
        // moment the warning is made.
        OutsideEnvelope(y, 2, 3, 14);
        Frame.AddWarnings(y.Calc(), 0, false);
    }
    Frame.TVWarnings->expandAll();
    ClickNode(Frame.TVWarnings->topLevelItem(0)->child(0)->child(0)->child(0));
    // -40 is the same temperature in Celsius and Fahrenheit, so the expected number does not
    // change. The pressure check below is the one that shows a conversion: 60 bar is about 870
    // psi.
    EXPECT_NEAR(Frame.Plot->Curves().GetCurve(1)->GetX(1), -40.0, 1e-9);
    EXPECT_NE(PressureUnitStr(), "bar");
    EXPECT_EQ(Frame.Plot->YAxis().Title().Value(), "Pgc [" + PressureUnitStr() + "]");
    EXPECT_NEAR(Frame.Plot->Curves().GetCurve(1)->GetY(1), PressureFromSI(60e5), 1e-9);
}

TEST_F(WarningTree, ShortEnvelopesAndTextsDrawWhatThereIs)
{
    Show();
    ReplayedYear y(stOneStage, "Pack");
    // Hours 1, 2 and 3 fix the order of the leaves: no corner, one corner, then two corners with a
    // single line of text.
    OutsideEnvelope(y, 1, 1, 1, 0);
    OutsideEnvelope(y, 1, 1, 2, 1);
    TvbkCalcWarning& oneLine = y.AddWarning(cwOutsideEnvelope, 1, 1, 3, {"Outside"}, false);
    oneLine.Envelope().AddPoint(-10, 40);
    oneLine.Envelope().AddPoint(0, 50);
    Frame.AddWarnings(y.Calc(), 0, false);
    Frame.TVWarnings->expandAll();
    QTreeWidgetItem* month = Frame.TVWarnings->topLevelItem(0)->child(0)->child(0);
    ASSERT_EQ(month->childCount(), 3);
    ClickNode(month->child(0));
    EXPECT_TRUE(Frame.Plot->isVisible());
    // Without corners nothing is drawn, not even the cross, although the plot itself is shown.
    EXPECT_EQ(Frame.Plot->Curves().GetNumber(), 0);
    ClickNode(month->child(1));
    ASSERT_GE(Frame.Plot->Curves().GetNumber(), 1);
    // A single corner is not repeated to close the outline, whereas the two corners of the next
    // leaf become three points.
    EXPECT_EQ(Frame.Plot->Curves().GetCurve(1)->GetNumber(), 1);
    ClickNode(month->child(2));
    EXPECT_EQ(Frame.Plot->Curves().GetCurve(1)->GetNumber(), 3);
    EXPECT_EQ(Frame.Plot->YAxis().Title().Value(), "Tc [" + TemperatureUnitStr() + "]");
    // The title comes from the second text line, and this warning has only one.
    EXPECT_EQ(Frame.Plot->TitleLines().Get(1).Line, "");
}

}  // namespace
