// The rating-points frame: the input grids by system options and by real
// typing, dragging and unit changes, the load check before a run, the run
// protocol replayed over hand-built calculators, picking points and pages
// by real clicks, the export of every page and the rendered tab.
#include "CvbkInputWarnings.h"
#include "CvbkPanel.h"
#include "CvbkSortStringGrid.h"
#include "FLogPHFrame.h"
#include "QtTestSupport.h"
#include "RatingFrameTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformBalloonHint.h"
#include "UvbkSpreadsheetAutomation.h"
#include "XlsxReadBack.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Condenser.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Units.BasicUnits.h"

#include <QApplication>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ratingtest::TRun;
using ratingtest::TUnits;

namespace {

// Drives a rating-points frame through its public calls and through simulated mouse and key
// events, then compares cells, stored points and result pages. TFrame links the frame to two point
// lists; Options() decides which input grid and rows exist, and a replayed TRun supplies
// calculated systems. Cells hold text in display units while the lists give SI values, so a test
// that edits cells calls GetValues() before it reads Points. Unit changes follow one order: save
// the current units, switch, then call UpdateUnits(). Result pages depend on a reference system,
// so a run without one ends with none.
QPoint Centre(const QRect& R)
{
    return R.center();
}

// Ownership goes to the caller, which moves the system straight into a TvbkPackSystemList. The
// default condenser is air-cooled, which adds no humidity row to the refrigeration grid.
std::unique_ptr<TvbkPackSystem> System(TvbkSystemType Type, TvbkCondenserType Condenser = ctAirCooled)
{
    auto s = std::make_unique<TvbkPackSystem>();
    s->SetSystemType(Type);
    s->Properties().Pack().Condenser().SetCondenserType(Condenser);
    return s;
}

// Reads one column from top to bottom, heading row included, so that a single comparison checks
// the number of rows, their order and their text.
std::vector<std::string> Column(const TvbkStringGrid& G, int C)
{
    std::vector<std::string> v;
    for (int r = 0; r < G.RowCount(); ++r) {
        v.push_back(G.GetCells(C, r));
    }
    return v;
}

// A frame bound to its own definitions, shown as a window.
struct TFrame {
    // Members are destroyed in reverse order, so the frame F goes first, while the two lists it is
    // linked to still exist. Keep F below them.
    TUnits Units;
    TRatingPointsInfoList Points;
    TRatingPointsInfoListHP PointsHP;
    TFrameRatingPoints F{nullptr, nullptr};
    TFrame()
    {
        // The lists are linked before a test can call GetValues(), which is what brings the cells
        // into them.
        F.LinkRatingPointsInfoLists(&Points, &PointsHP);
        F.resize(1400, 800);
    }
    // Active asks for keyboard focus as well. Tests that type into cells or check hasFocus() need
    // it; for painting and mouse clicks on buttons an exposed window is enough.
    void Show(bool Active = false)
    {
        F.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&F));
        if (Active) {
            F.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&F));
        }
        QApplication::processEvents();
    }
    void Options(std::initializer_list<std::pair<TvbkSystemType, TvbkCondenserType>> Systems)
    {
        // The list ends with this function, yet tests query HasLTOf() and the other flags
        // afterwards, so UpdateOptions() has to take over what it needs during the call.
        TvbkPackSystemList list;
        for (const auto& [type, condenser] : Systems) {
            list.Add(System(type, condenser));
        }
        F.UpdateOptions(list);
    }
    // Types Text into cell (C, R) of the visible input grid by keys.
    void Type(int C, int R, const std::string& Text)
    {
        TvbkSortStringGrid& g = *F.InputGrid();
        // The click makes the cell current, because the keys that follow go to the grid and not to
        // a particular cell. CellRect() is in viewport coordinates, hence the viewport as target.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(g.CellRect(C, R)));
        // Without text there is no key that would open the editor. Delete is sent to the grid
        // first; F2 then opens an editor if the cell allows one, and it is emptied and committed
        // with Return.
        if (Text.empty()) {
            QTest::keyClick(&g, Qt::Key_Delete);
            QTest::keyClick(&g, Qt::Key_F2);
            if (g.InplaceEditor() != nullptr) {
                g.InplaceEditor()->clear();
                QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
            }
            return;
        }
        QTest::keyClicks(&g, QString::fromStdString(Text));
        // The first key sent to the grid has to open the in-place editor. A failed ASSERT leaves
        // just this helper, not the calling test, so later expectations still run.
        ASSERT_NE(g.InplaceEditor(), nullptr);
        QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
    }
};

}  // namespace

// Calls Options() several times on one frame, so it also covers the switch from one grid to the
// other and the rows that appear and vanish in between.
TEST(RatingPointsFrame, OptionsChooseTheGridAndItsRowsWithTheirDefaults)
{
    TFrame t;
    // Refrigeration: an LT pack in one system, an evaporative condenser in
    // another.
    t.Options({{stOneStage, ctAirCooled}, {stTwoStageTrans, ctAirCooled}, {stOneStage, ctEvaporative}});
    EXPECT_FALSE(t.F.IsHeating());
    EXPECT_TRUE(t.F.HasLT());
    EXPECT_TRUE(t.F.HasWetBulbCond());
    // The plain flags hold if one system has the property, the "Of" variants ask a single system
    // by its index in the list. Here system 1 brings the LT row and system 2 the humidity row.
    EXPECT_FALSE(t.F.HasLTOf(0));
    EXPECT_TRUE(t.F.HasLTOf(1));
    EXPECT_TRUE(t.F.HasWetBulbCondOf(2));
    EXPECT_FALSE(t.F.SGRatingPointInputs->isHidden());
    EXPECT_TRUE(t.F.SGRatingPointInputsHP->isHidden());
    const TvbkSortStringGrid& g = *t.F.SGRatingPointInputs;
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"Rating points inputs", "Ambient temperature [\xC2\xB0" "C]:",
                                                        "Relative humidity [%]:", "LT capacity [kW]:",
                                                        "MT capacity [kW]:"}));
    ASSERT_EQ(g.ColCount(), 5);  // four default points
    for (int c = 1; c < 5; ++c) {
        EXPECT_EQ(Column(g, c), (std::vector<std::string>{std::to_string(c), "32", "50", "0", "0"}));
    }
    // The panel holds the rows and their lines.
    int h = g.RowCount() - 1;
    for (int r = 0; r < g.RowCount(); ++r) {
        h += g.GetRowHeights(r);
    }
    EXPECT_EQ(g.height(), h);
    EXPECT_EQ(t.F.PanelInputs->height(), h + 7);
    // Before a run: a 200 px caption column and 50 px point columns.
    EXPECT_EQ(g.GetColWidths(0), 200);
    EXPECT_EQ(g.GetColWidths(1), 50);
    // Caption 200 plus four points of 50 gives 400; one pixel for each of the five columns and a
    // fixed 29 bring it to 434. The same sum is checked after a run with the measured widths.
    EXPECT_EQ(t.F.Panel1Width(), 200 + 4 * 50 + 5 + 29);

    // A heat pump first: its grid, the LT flag without a row there; the
    // return temperature only with an advanced condenser.
    t.Options({{stOneStageHP, ctAirCooled}, {stTwoStageTrans, ctAirCooled}});
    EXPECT_TRUE(t.F.IsHeating());
    EXPECT_FALSE(t.F.SGRatingPointInputsHP->isHidden());
    EXPECT_TRUE(t.F.SGRatingPointInputs->isHidden());
    const TvbkSortStringGrid& hp = *t.F.SGRatingPointInputsHP;
    EXPECT_EQ(Column(hp, 0), (std::vector<std::string>{"Rating points inputs", "    Ambient temperature [\xC2\xB0" "C]:",
                                                         "    Supply temperature [\xC2\xB0" "C]:",
                                                         "    Heating capacity [kW]:"}));
    EXPECT_EQ(Column(hp, 1), (std::vector<std::string>{"1", "-12", "70", "0"}));
    t.Options({{stOneStageHP, ctWaterCooledAdvanced}});
    ASSERT_TRUE(t.F.HasAdvCond());
    // The return temperature goes in above the capacity, so the capacity moves from row 3 to row
    // 4. Code that addresses these rows by number has to allow for that.
    EXPECT_EQ(Column(hp, 1), (std::vector<std::string>{"1", "-12", "70", "30", "0"}));
    EXPECT_EQ(hp.GetCells(0, 3), "    Return temperature [\xC2\xB0" "C]:");

    // No systems: both grids hidden, their content kept.
    t.Options({});
    EXPECT_TRUE(t.F.SGRatingPointInputs->isHidden());
    EXPECT_TRUE(t.F.SGRatingPointInputsHP->isHidden());
    EXPECT_EQ(hp.GetCells(1, 3), "30");
    EXPECT_EQ(g.GetCells(1, 1), "32");
}

// Follows the same points through typing, a column drag and a unit change. Each stage starts from
// the cells the previous one left, so the order of the blocks matters.
TEST(RatingPointsFrame, TypedCellsMovedColumnsAndUnitsReachTheDefinitions)
{
    TFrame t;
    t.Options({{stTwoStageTrans, ctAirCooled}});
    t.Show(true);
    TvbkSortStringGrid& g = *t.F.SGRatingPointInputs;
    ASSERT_EQ(g.GetCells(0, 2), "LT capacity [kW]:");
    // Comma and point are both accepted as decimal separator: "2,5" and "2.5" each end as 2500 W.
    // The typed text stays as it is in the cell, and text that is no number counts as 0.
    t.Type(1, 2, "2,5");
    t.Type(2, 2, "2.5");
    t.Type(3, 2, "abc");
    t.Type(1, 3, "7");
    t.Type(3, 3, "");
    EXPECT_EQ(g.GetCells(1, 2), "2,5");
    t.F.GetValues();
    EXPECT_DOUBLE_EQ(t.Points.Items(0)->CapLoadLT().GetSIValue(), 2500.0);
    EXPECT_DOUBLE_EQ(t.Points.Items(1)->CapLoadLT().GetSIValue(), 2500.0);
    EXPECT_DOUBLE_EQ(t.Points.Items(2)->CapLoadLT().GetSIValue(), 0.0);
    EXPECT_DOUBLE_EQ(t.Points.Items(2)->CapLoad().GetSIValue(), 0.0);
    EXPECT_DOUBLE_EQ(t.Points.Items(0)->CapLoad().GetSIValue(), 7000.0);
    // An untouched ambient keeps following its default.
    EXPECT_TRUE(t.Points.Items(0)->Tamb().IsDefault());
    // 32 °C is 305.15 K. The value is still flagged as default although GetValues() has read its
    // cell, so reading an unchanged cell must not turn it into a user value.
    EXPECT_DOUBLE_EQ(t.Points.Items(0)->Tamb().GetSIValue(), 305.15);

    // Point 3 dragged to the first value column: renumbered, stored first.
    t.Type(3, 2, "9");
    // The drag runs along the heading row and passes over column 2 before it reaches column 1,
    // with the button released at the target.
    QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(g.CellRect(3, 0)));
    QTest::mouseMove(g.viewport(), Centre(g.CellRect(2, 0)));
    QTest::mouseMove(g.viewport(), Centre(g.CellRect(1, 0)));
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(g.CellRect(1, 0)));
    EXPECT_EQ(g.GetCells(1, 2), "9");
    // The headings are positions, not names: after the move they still read 1, 2, 3 and so on,
    // while the contents below them have changed places.
    for (int c = 1; c < g.ColCount(); ++c) {
        EXPECT_EQ(g.GetCells(c, 0), std::to_string(c));
    }
    t.F.GetValues();
    EXPECT_DOUBLE_EQ(t.Points.Items(0)->CapLoadLT().GetSIValue(), 9000.0);
    // The former first point has moved one place to the right and brings its 2.5 kW along.
    EXPECT_DOUBLE_EQ(t.Points.Items(1)->CapLoadLT().GetSIValue(), 2500.0);

    // °C to °F: 32 shows 89.6; the capacities in the new heat-flow unit.
    SavePreviousUnits();
    SetAmericanUnits();
    t.F.UpdateUnits();
    EXPECT_EQ(g.GetCells(1, 1), "89.6");
    EXPECT_EQ(g.GetCells(0, 1), "Ambient temperature [\xC2\xB0" "F]:");
    // The capacity as shown: to the hundredth of the new unit.
    const double shown = std::nearbyint(HeatFlowRateFromSI(9000.0) * 100) / 100;
    EXPECT_EQ(g.GetCells(1, 2), vbkFormatGeneral(shown, '.'));
    t.F.GetValues();
    // The stored value now comes from the rounded text. 9000 W is about 30.709 kBTU/h, shown as
    // 30.71, so reading it back gives slightly more than 9000 W.
    EXPECT_DOUBLE_EQ(t.Points.Items(0)->CapLoadLT().GetSIValue(), HeatFlowRateToSI(shown));
    EXPECT_TRUE(t.Points.Items(0)->Tamb().IsDefault());
    SavePreviousUnits();
}

// Humidity is a percentage and has no unit to convert, while the temperature in the row above
// becomes 32 * 1.8 + 32 = 89.6.
TEST(RatingPointsFrame, HumidityKeepsItsNumberThroughAUnitChange)
{
    TFrame t;
    t.Options({{stOneStage, ctEvaporative}});
    TvbkSortStringGrid& g = *t.F.SGRatingPointInputs;
    ASSERT_EQ(g.GetCells(0, 2), "Relative humidity [%]:");
    SavePreviousUnits();
    SetAmericanUnits();
    t.F.UpdateUnits();
    EXPECT_EQ(g.GetCells(1, 2), "50");
    EXPECT_EQ(g.GetCells(1, 1), "89.6");
}

TEST(RatingPointsFrame, TooSmallLoadsAreErrorsAtTheirCells)
{
    TFrame t;
    // This window is no parent of the frame, which has none, and still has to come out as the
    // anchor of the warnings. It must be visible for that.
    QWidget main;
    main.setObjectName("FQuelvor");
    main.resize(200, 100);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TvbkBalloonHint balloon;
    t.Options({{stTwoStageTrans, ctAirCooled}});
    t.Show();
    TvbkSortStringGrid& g = *t.F.SGRatingPointInputs;
    // LT 0 with MT 5: none; LT 0 with MT 0: one over both rows.
    g.SetCells(1, 2, "0");
    g.SetCells(1, 3, "5");
    g.SetCells(2, 2, "0");
    g.SetCells(2, 3, "0");
    g.SetCells(3, 2, "1");
    g.SetCells(4, 2, "");
    g.SetCells(4, 3, "x");
    TvbkInputWarningList warnings;
    const QPoint origin(30, 40);
    t.F.AddWarnings(warnings, &balloon, origin);
    ASSERT_EQ(warnings.Count(), 2);
    const TvbkInputWarning& w = *warnings.Items(0);
    EXPECT_EQ(w.Header(), "Capacity error");
    EXPECT_EQ(w.WarningDetails(), QStringList{"Capacity is too small"});
    EXPECT_TRUE(w.IsError());
    EXPECT_EQ(w.Control(), &g);
    EXPECT_EQ(w.RPCol(), 2);
    EXPECT_EQ(w.RPRow(), 2);
    // One warning covers both capacity cells: it starts at row 2 and spans two rows, which is the
    // range selected further down.
    EXPECT_EQ(w.RPCount(), 2);
    EXPECT_EQ(warnings.Items(1)->RPCol(), 4);
    EXPECT_EQ(w.AnchorWindow(), &main);
    const QRect cell = g.CellRect(2, 2);
    // The anchor is the middle of the cell's upper edge in screen coordinates, less the origin
    // passed to AddWarnings().
    EXPECT_EQ(w.AnchorPosition(),
              g.viewport()->mapToGlobal(cell.topLeft()) + QPoint(cell.width() / 2, 0) - origin);
    warnings.Items(0)->SetFocusOnRectForRatingPoints();
    // The four numbers are left, top, right and bottom: column 2, rows 2 to 3.
    EXPECT_EQ(g.Selection(), GridRect(2, 2, 2, 3));
    EXPECT_TRUE(balloon.Showing());
    balloon.CancelHint();

    // Without LT: the MT row alone; 0.1 passes, 0.09 fails.
    t.Options({{stOneStage, ctAirCooled}});
    ASSERT_EQ(g.GetCells(0, 2), "MT capacity [kW]:");
    // The limit of 0.1 kW is inclusive. Points 3 and 4 get ample loads so that point 2 alone is
    // reported.
    g.SetCells(1, 2, "0.1");
    g.SetCells(2, 2, "0.09");
    g.SetCells(3, 2, "5");
    g.SetCells(4, 2, "5");
    warnings.Clear();
    main.hide();
    t.F.AddWarnings(warnings, &balloon, origin);
    ASSERT_EQ(warnings.Count(), 1);
    EXPECT_EQ(warnings.Items(0)->RPCol(), 2);
    EXPECT_EQ(warnings.Items(0)->RPRow(), 2);
    EXPECT_EQ(warnings.Items(0)->RPCount(), 1);
    // No main window open: no anchor.
    EXPECT_EQ(warnings.Items(0)->AnchorWindow(), nullptr);
}

// Asks for more than the limits allow in both directions; the surplus calls must do nothing rather
// than fail.
TEST(RatingPointsFrame, PointsAreAddedUpTo35AndDeletedDownToOne)
{
    TFrame t;
    t.Options({{stOneStage, ctAirCooled}});
    TvbkSortStringGrid& g = *t.F.SGRatingPointInputs;
    // Starting from four points, 31 of the 40 calls take effect and the last 9 are ignored. With
    // the caption column that makes 36 columns.
    for (int i = 0; i < 40; ++i) {
        t.F.AddRatingPoint();
    }
    EXPECT_EQ(g.ColCount(), 36);
    EXPECT_EQ(g.GetCells(35, 0), "35");
    EXPECT_EQ(g.GetCells(35, 1), "");
    EXPECT_EQ(g.GetColWidths(35), 50);
    t.F.GetValues();
    EXPECT_EQ(t.Points.Count(), 35);
    // A new column reads 0 in the display unit and is reported.
    EXPECT_DOUBLE_EQ(t.Points.Items(34)->Tamb().GetValue(), 0.0);
    TvbkInputWarningList warnings;
    t.F.AddWarnings(warnings, nullptr, {});
    // The four default points have no loads either.
    EXPECT_EQ(warnings.Count(), 35);
    // 34 deletions take effect and the rest are ignored, leaving the caption column and one point.
    for (int i = 0; i < 40; ++i) {
        t.F.DeleteRatingPoint();
    }
    EXPECT_EQ(g.ColCount(), 2);
    t.F.GetValues();
    EXPECT_EQ(t.Points.Count(), 1);
}

TEST(RatingPointsFrame, TheRunProtocolFillsPagesOnceTheReferenceIsStored)
{
    TFrame t;
    TRun run;
    // The arguments are system type, name, whether it is the reference, and the number of points.
    // The reference is deliberately second, so that one system arrives before it.
    run.Add(stOneStage, "Rack A", false, 3);
    run.Add(stTwoStageTrans, "Booster", true, 3);
    run.Add(stOneStageTrans, "Rack C", false, 3);
    std::vector<int> pagesAfter;
    run.Replay(t.F, [&](int) { pagesAfter.push_back(t.F.PCRatingPointsResults->count()); });
    // After Rack A there is no page, as no reference is known yet. Booster is the reference and
    // brings both pages at once, and Rack C then adds its own.
    EXPECT_EQ(pagesAfter, (std::vector<int>{0, 2, 3}));
    QTabWidget& pages = *t.F.PCRatingPointsResults;
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(pages.tabText(0), "Rack A");
    EXPECT_EQ(pages.tabText(1), "Booster (reference)");
    EXPECT_EQ(pages.tabText(2), "Rack C");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(t.F.SystemsListRPResultList().HasItem(i));
        EXPECT_EQ(t.F.SystemsListRPResultList().GetItem(i).SysIdx, i);
        ASSERT_NE(t.F.ResultGrid(i), nullptr);
        EXPECT_EQ(t.F.ResultGrid(i)->parentWidget(), pages.widget(i));
    }

    // One caption width and one point width for every grid.
    const int first = t.F.FirstColumnWidth();
    const int other = t.F.OtherColumnWidths();
    EXPECT_GE(first, 200);
    EXPECT_GE(other, 50);
    // Widths are shared over all pages, so the widest text of one grid sets the column for the
    // others and the layout does not jump between pages.
    for (int i = 0; i < 3; ++i) {
        const TvbkSortStringGrid& g = *t.F.ResultGrid(i);
        ASSERT_EQ(g.ColCount(), 4);
        EXPECT_EQ(g.GetColWidths(0), first);
        for (int c = 1; c < 4; ++c) {
            EXPECT_EQ(g.GetColWidths(c), other);
        }
        EXPECT_EQ(g.GetRowHeights(0), 35);
        const std::vector<QToolButton*> buttons = t.F.SelectionButtons(g);
        ASSERT_EQ(buttons.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            ASSERT_NE(buttons[static_cast<std::size_t>(k)], nullptr);
            // Tag holds the zero-based point index, so button k belongs to grid column k + 1,
            // after the caption column.
            EXPECT_EQ(buttons[static_cast<std::size_t>(k)]->property("Tag").toInt(), k);
        }
    }
    const TvbkSortStringGrid& g0 = *t.F.ResultGrid(0);
    EXPECT_EQ(t.F.Panel1Width(), g0.GetTotalColWidth() + g0.ColCount() + 29);
    EXPECT_EQ(t.F.InputGrid()->GetColWidths(0), first);
    // The first system's point 0 is shown.
    EXPECT_EQ(t.F.RPIdx(), 0);
    EXPECT_EQ(t.F.ShownSystemType(), stOneStage);
    EXPECT_EQ(pages.currentIndex(), 0);

    // A second run replaces the pages.
    TRun again;
    again.Add(stOneStageTrans, "Only", true, 2);
    again.Replay(t.F);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.tabText(0), "Only (reference)");
    EXPECT_EQ(t.F.SelectionButtons(*t.F.ResultGrid(0)).size(), 2u);
}

// Covers the two extremes of a run: no reference at all, and far more systems than usual.
// UpdateUnits() must also cope with having no pages to rebuild.
TEST(RatingPointsFrame, ARunWithoutReferenceLeavesNoPagesAndFortySystemsNeedNoFixedArray)
{
    TFrame t;
    TRun run;
    run.Add(stOneStage, "A", false, 2);
    run.Add(stOneStage, "B", false, 2);
    EXPECT_NO_THROW(run.Replay(t.F));
    EXPECT_EQ(t.F.PCRatingPointsResults->count(), 0);
    EXPECT_NO_THROW(t.F.UpdateUnits());
    EXPECT_EQ(t.F.PCRatingPointsResults->count(), 0);

    TvbkPackSystemList list;
    for (int i = 0; i < 40; ++i) {
        // The special systems are the last two, 38 with a cooling tower, which counts as wet-bulb,
        // and 39 with LT, so flags at high indexes are checked.
        list.Add(System(i == 39 ? stTwoStageTrans : stOneStage, i == 38 ? ctCoolingTower : ctAirCooled));
    }
    t.F.UpdateOptions(list);
    EXPECT_TRUE(t.F.HasLTOf(39));
    EXPECT_TRUE(t.F.HasWetBulbCondOf(38));
    EXPECT_FALSE(t.F.HasLTOf(38));
    EXPECT_TRUE(t.F.HasLT());
    TRun many;
    for (int i = 0; i < 40; ++i) {
        many.Add(stOneStage, "S" + std::to_string(i), i == 0, 1);
    }
    many.Replay(t.F);
    EXPECT_EQ(t.F.PCRatingPointsResults->count(), 40);
    EXPECT_EQ(t.F.PCRatingPointsResults->tabText(39), "S39");
}

TEST(RatingPointsFrame, ButtonsAndPagesPickThePointOfTheShownSystem)
{
    TFrame t;
    TRun run;
    run.Add(stOneStage, "Rack A", true, 3);
    run.Add(stOneStageTrans, "Rack B", false, 3);
    t.Show(true);
    run.Replay(t.F);
    QApplication::processEvents();
    TvbkSortStringGrid& g0 = *t.F.ResultGrid(0);
    const std::vector<QToolButton*> b0 = t.F.SelectionButtons(g0);
    ASSERT_TRUE(b0[2]->isVisible());
    // The button of point 3 starts at the corner of heading cell 3. It is 33 pixels high in a
    // heading row of 35.
    EXPECT_EQ(b0[2]->geometry().topLeft(), g0.CellRect(3, 0).topLeft());
    EXPECT_EQ(b0[2]->height(), 33);

    QTest::mouseClick(b0[2], Qt::LeftButton);
    EXPECT_EQ(t.F.RPIdx(), 2);
    EXPECT_EQ(t.F.ShownSystemType(), stOneStage);

    // Page 2 by its tab: point 3 of system 2, its button focused once the
    // page change is complete.
    QTabBar* bar = t.F.PCRatingPointsResults->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    EXPECT_EQ(t.F.PCRatingPointsResults->currentIndex(), 1);
    // Changing the page keeps the chosen point index and changes just the system it belongs to.
    EXPECT_EQ(t.F.RPIdx(), 2);
    EXPECT_EQ(t.F.ShownSystemType(), stOneStageTrans);
    const std::vector<QToolButton*> b1 = t.F.SelectionButtons(*t.F.ResultGrid(1));
    // Focus reaches the button only through the event loop, so hasFocus() is checked after the
    // events have been processed.
    QApplication::processEvents();
    EXPECT_TRUE(b1[2]->hasFocus());

    // A unit change rebuilds the pages in the new units and shows point 0
    // of the first system again.
    const std::string before = t.F.ResultGrid(0)->GetCells(0, 2);
    SavePreviousUnits();
    SetAmericanUnits();
    t.F.UpdateUnits();
    ASSERT_EQ(t.F.PCRatingPointsResults->count(), 2);
    EXPECT_NE(t.F.ResultGrid(0)->GetCells(0, 2), before);
    EXPECT_NE(t.F.ResultGrid(0)->GetCells(0, 2).find("[kBTU/h]"), std::string::npos)
        << t.F.ResultGrid(0)->GetCells(0, 2);
    EXPECT_EQ(t.F.RPIdx(), 0);
    EXPECT_EQ(t.F.SelectionButtons(*t.F.ResultGrid(1)).size(), 3u);
    SavePreviousUnits();
}

TEST(RatingPointsFrame, ExportWritesEveryPageAndTheInputs)
{
    testsupport::ScopedXdgHome home;
    std::vector<fs::path> opened;
    // Stands in for the program that would open the exported file: it records the path and reports
    // success. The previous opener is put back at the end, after the frame has gone.
    const TvbkDocumentOpener previous = vbkSetDocumentOpener([&](const fs::path& File) {
        opened.push_back(File);
        return true;
    });
    {
        TFrame t;
        t.Options({{stOneStage, ctAirCooled}});
        TRun run;
        run.Add(stOneStage, "Rack A", true, 2);
        run.Add(stOneStage, "Rack B", false, 2);
        t.Show();
        run.Replay(t.F);
        QTest::mouseClick(t.F.BtnExportResults, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(opened.size(), 1u);
        const xlsxtest::Workbook book = xlsxtest::Read(opened.front());
        std::vector<std::string> names;
        for (const auto& s : book.Sheets) {
            names.push_back(s.Name);
        }
        // The inputs come first, then the pages in tab order, and each result sheet is named after
        // its tab, including the reference suffix.
        EXPECT_EQ(names, (std::vector<std::string>{"Rating points input", "Rack A (reference)", "Rack B"}));
        EXPECT_EQ(book.ByName("Rating points input").Cells.at("A2").Text, "Ambient temperature [\xC2\xB0" "C]:");
        EXPECT_EQ(book.ByName("Rack B").Cells.at("A1").Text, t.F.ResultGrid(1)->GetCells(0, 0));
        // Grid cells count from 0 and sheet rows from 1, so cell (0, 2) of the grid is A3 of the
        // sheet.
        EXPECT_EQ(book.ByName("Rack B").Cells.at("A3").Text, t.F.ResultGrid(1)->GetCells(0, 2));
    }
    vbkSetDocumentOpener(previous);
}

// Compares no pixels: the check is that the frame renders and the image file is written.
TEST(RatingPointsFrame, Screenshot)
{
    TFrame t;
    t.Options({{stTwoStageTrans, ctAirCooled}, {stOneStage, ctAirCooled}});
    TRun run;
    run.Add(stTwoStageTrans, "Booster", true, 3);
    run.Add(stOneStage, "Rack", false, 3);
    t.F.resize(1500, 850);
    t.Show();
    run.Replay(t.F);
    QApplication::processEvents();
    const fs::path shot = testsupport::SaveScreenshot(t.F, "rating-tab");
    EXPECT_TRUE(fs::exists(shot));
}
