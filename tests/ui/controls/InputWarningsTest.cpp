// Input warnings lead the user to the place to correct: through nested tab
// pages to a focused control with a balloon beside it, or to the offending
// cells of the rating-point grid with a balloon at a point of the window.
#include "CvbkInputWarnings.h"
#include "CvbkPageControl.h"
#include "CvbkSortStringGrid.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with a page control whose second page holds a tab widget whose
// second page holds the field.
struct Form {
    // Ends with the first page in front on both levels, so the field starts out hidden twice and a
    // test can tell whether each level was switched. The window is already active by then, because
    // a widget reports focus only in an active window. The wait is checked with EXPECT, since the
    // ASSERT macros cannot be used in a constructor.
    Form()
    {
        window.resize(420, 300);
        auto* layout = new QVBoxLayout(&window);
        outer = new TvbkPageControl();
        layout->addWidget(outer);
        outer->AddPage("System 1");
        TvbkTabSheet* second = outer->AddPage("System 2");
        inner = new QTabWidget(second);
        auto* innerLayout = new QVBoxLayout(second);
        innerLayout->addWidget(inner);
        inner->addTab(new QWidget(), "Suction side");
        auto* discharge = new QWidget();
        inner->addTab(discharge, "Discharge side");
        field = new QLineEdit(discharge);
        // No layout manages the field, so its size stays 120 by 22 and the balloon's anchor is
        // expected at (60, 22) in its coordinates.
        field->setGeometry(20, 20, 120, 22);
        outer->SetActivePageIndex(0);
        inner->setCurrentIndex(0);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The window owns the widgets below through Qt's parent links, so the raw pointers are valid
    // as long as the Form lives and must not be deleted.
    QWidget window;
    TvbkPageControl* outer;
    QTabWidget* inner;
    QLineEdit* field;
};

}  // namespace

TEST(InputWarnings, NewWarningDefaults)
{
    TvbkBalloonHint balloon;
    TvbkInputWarning warning(&balloon);
    EXPECT_EQ(warning.Header(), "Warning");
    EXPECT_EQ(warning.VisibleWarn_mSec(), 30000);
    EXPECT_FALSE(warning.IsError());
    EXPECT_EQ(warning.Control(), nullptr);
    EXPECT_EQ(warning.AnchorPosition(), QPoint(0, 0));
    EXPECT_EQ(warning.RPCount(), 0);
    EXPECT_TRUE(warning.WarningDetails().isEmpty());
    EXPECT_EQ(warning.BalloonHint(), &balloon);
    EXPECT_EQ(balloon.MaxWidth(), 300);

    TvbkInputWarningList list;
    // The list takes over the warning, and Add returns a pointer to the stored object, so it can
    // still be set up after the move. Items keep the order in which they were added, which is why
    // index 0 is the error.
    list.Add(std::make_unique<TvbkInputWarning>(&balloon))->SetIsError(true);
    list.Add(std::make_unique<TvbkInputWarning>(&balloon));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Items(0)->IsError());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(InputWarnings, SetFocusBringsNestedPagesIntoViewAndShowsTheBalloon)
{
    Form form;
    TvbkBalloonHint balloon;
    TvbkInputWarning warning(&balloon);
    warning.SetHeader("Compressor error");
    warning.WarningDetails() << "No compressors specified for"
                             << "MT pack";
    warning.SetControl(form.field);
    // Short enough for the balloon to close by itself within the wait of 3000 ms at the end; the
    // default of 30000 would outlast it.
    warning.SetVisibleWarn_mSec(300);
    warning.SetFocus();
    EXPECT_EQ(form.outer->ActivePageIndex(), 1);
    EXPECT_EQ(form.inner->currentIndex(), 1);
    EXPECT_TRUE(form.field->hasFocus());
    ASSERT_TRUE(balloon.Showing());
    EXPECT_EQ(balloon.Title(), "Compressor error");
    EXPECT_EQ(balloon.Lines(), (QStringList{"No compressors specified for", "MT pack"}));
    EXPECT_EQ(balloon.Icon(), TvbkBalloonIcon::ikNone);
    EXPECT_LE(balloon.Window()->width(), 300);
    // Placed at the field: the stem at the middle of its lower edge.
    EXPECT_EQ(balloon.Anchor(),
              form.field->mapToGlobal(QPoint(form.field->width() / 2, form.field->height())));
    // qWaitFor keeps processing events, without which the timed closing could not happen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon.Showing(); }, 3000));
}

TEST(InputWarnings, ADisabledControlOnlySwitchesThePages)
{
    Form form;
    form.field->setEnabled(false);
    TvbkBalloonHint balloon;
    TvbkInputWarning warning(&balloon);
    warning.WarningDetails() << "detail";
    warning.SetControl(form.field);
    // The pages still turn, so the user gets to see the field, but a control that cannot take the
    // focus gets no balloon either.
    warning.SetFocus();
    EXPECT_EQ(form.outer->ActivePageIndex(), 1);
    EXPECT_EQ(form.inner->currentIndex(), 1);
    EXPECT_FALSE(form.field->hasFocus());
    EXPECT_FALSE(balloon.Showing());

    // Without detail lines the balloon has the header only.
    form.field->setEnabled(true);
    TvbkInputWarning bare(&balloon);
    bare.SetControl(form.field);
    // Shows the balloon directly, without the page switching of SetFocus; the field is already in
    // view from the call above. The title is the default header, as none was set.
    bare.DisplayWarning();
    ASSERT_TRUE(balloon.Showing());
    EXPECT_EQ(balloon.Title(), "Warning");
    EXPECT_TRUE(balloon.Lines().isEmpty());

    // A control that is gone, or no balloon, ends quietly.
    TvbkInputWarning noBalloon(nullptr);
    noBalloon.SetControl(form.field);
    // Nothing is checked after these two calls: returning without a crash or an exception is the
    // result wanted.
    noBalloon.SetFocus();
    TvbkInputWarning noControl(&balloon);
    noControl.SetFocus();
}

TEST(InputWarnings, RatingPointCellsAreSelectedAndTheBalloonStandsRightUp)
{
    QWidget window;
    window.resize(500, 300);
    auto* grid = new TvbkSortStringGrid(&window);
    grid->setGeometry(10, 60, 400, 200);
    grid->SetColCount(4);
    grid->SetRowCount(8);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TvbkBalloonHint balloon;
    struct Case {
        int count;
        TvbkGridRect selection;
    };
    // The selection runs from RPRow to RPRow + RPCount. A count of 0 gives rows 3 to 3, a single
    // cell, and a count of 2 gives rows 3 to 5, which are three cells.
    for (const Case c : {Case{0, GridRect(2, 3, 2, 3)}, Case{2, GridRect(2, 3, 2, 5)}}) {
        // Each case has a fresh warning but the same balloon, so the second round also shows that
        // a visible balloon can be shown anew.
        TvbkInputWarning warning(&balloon);
        warning.SetHeader("Capacity error");
        warning.WarningDetails() << "Capacity is too small";
        warning.SetControl(grid);
        warning.SetAnchorWindow(&window);
        warning.SetAnchorPosition(QPoint(120, 80));
        warning.SetRPCol(2);
        warning.SetRPRow(3);
        warning.SetRPCount(c.count);
        warning.SetFocusOnRectForRatingPoints();
        EXPECT_EQ(grid->Selection(), c.selection);
        ASSERT_TRUE(balloon.Showing());
        EXPECT_EQ(balloon.Icon(), TvbkBalloonIcon::ikInformation);
        EXPECT_EQ(balloon.Position(), TvbkBalloonPosition::bpRightUp);
        // The position was given relative to the anchor window, while the balloon reports screen
        // coordinates.
        const QPoint anchor = window.mapToGlobal(QPoint(120, 80));
        EXPECT_EQ(balloon.Anchor(), anchor);
        // Right and up of the point.
        const QRect frame = balloon.Window()->geometry();
        // QRect's bottom is its last pixel row, so the balloon ends exactly at the height of the
        // point. Its left edge lies a little before the point and most of its body to the right.
        EXPECT_EQ(frame.bottom(), anchor.y());
        EXPECT_LT(frame.left(), anchor.x());
        EXPECT_GT(frame.right(), anchor.x() + 50);
    }
    // A control that is no sortable grid: the balloon, and nothing raised.
    QLineEdit edit(&window);
    TvbkInputWarning other(&balloon);
    other.SetHeader("Day schedule error");
    other.SetControl(&edit);
    other.SetAnchorWindow(&window);
    // Takes down the balloon left by the loop, so that Showing can be true below only through the
    // call that follows.
    balloon.CancelHint();
    other.SetFocusOnRectForRatingPoints();
    EXPECT_TRUE(balloon.Showing());
    EXPECT_EQ(balloon.Title(), "Day schedule error");
}

TEST(InputWarnings, LongLinesWrapWithinTheMaximumWidth)
{
    TvbkBalloonHint balloon;
    // No control is passed, so the position alone places the balloon. The first text is far too
    // long for 300 pixels and has to be broken.
    balloon.ActivateHintPos(nullptr, QPoint(100, 400),
                            {"The evaporating temperature of the low-temperature pack lies above the "
                             "medium-temperature pack's evaporating temperature",
                             "short"},
                            "Temperature error", 1000, TvbkBalloonIcon::ikInformation);
    ASSERT_TRUE(balloon.Showing());
    EXPECT_LE(balloon.Window()->width(), 300);
    // Unwrapped, the title and the two texts would be three lines; a height above four leaves room
    // for the extra ones.
    EXPECT_GT(balloon.Window()->height(), 4 * balloon.Window()->fontMetrics().height());
}
