// The check group box: checking and its children, collapsing after the first
// paint, the enabled state, real clicks on the check area and the collapse
// button, and the flat look of the themed paint.
#include "CvbkCheckGroupBox.h"

#include "ContainerTestHelpers.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

using containertest::OwnEnabled;
using containertest::ScopedStyles;

// Checks a group box that can be ticked and folded, through its writers and through mouse input.
// The fixture holds one box with a line edit inside and logs the check and fold handlers by name,
// so that tests can compare their order. Folding needs a first paint, either grabbed offscreen or
// made by showing the box. The place of the check area depends on the visual style, which is
// therefore set before painting. The handlers keep the fixture's address, so it must stay where it
// was built.
struct Box {
    Box() : box("Backup heater")
    {
        box.resize(260, 120);
        edit = new QLineEdit(&box);
        edit->setGeometry(10, 40, 100, 20);
        box.OnCheck = [this](QObject* Sender) {
            EXPECT_EQ(Sender, &box);
            events.push_back("check");
        };
        box.OnCollapseExpand = [this](QObject*) { events.push_back(box.Expanded() ? "expand" : "collapse"); };
    }
    void Paint() { (void)box.grab(); }
    void Show()
    {
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        Paint();
    }
    TvbkCheckGroupBox box;
    QLineEdit* edit;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace

// A fold asked for before any paint is only remembered: Expanded stays true and the height 120
// until the paint applies it and raises one event. The height kept for expanding is the one from
// before that fold, so the later resize to 200 is lost and the box returns to 120.
TEST(CheckGroupBox, ExpandedWaitsForTheFirstPaintAndCollapsingKeepsTheFirstHeight)
{
    Box box;
    EXPECT_FALSE(box.box.Checked());
    box.box.SetExpanded(false);
    EXPECT_TRUE(box.box.Expanded());
    EXPECT_EQ(box.box.height(), 120);
    box.Paint();
    EXPECT_FALSE(box.box.Expanded());
    EXPECT_EQ(box.box.height(), box.box.CollapseRect().top() + 13);
    EXPECT_EQ(box.events, Events{"collapse"});
    box.box.resize(260, 200);  // not through the writer
    box.box.SetExpanded(false);
    EXPECT_EQ(box.box.DefHeight(), 120);
    box.box.SetExpanded(true);
    EXPECT_EQ(box.box.height(), 120);
    // Not collapsable: the writer does nothing.
    box.box.SetCollapsable(false);
    box.box.SetExpanded(false);
    EXPECT_TRUE(box.box.Expanded());
}

TEST(CheckGroupBox, CheckingACollapsedBoxExpandsItBeforeOnCheck)
{
    Box box;
    // This switch makes a property write raise OnCheck; the click test gets the event without it.
    box.box.SetFireOnCheckAtPropChange(true);
    box.Paint();
    box.box.SetExpanded(false);
    box.events.clear();
    box.box.SetChecked(true);
    EXPECT_EQ(box.events, (Events{"expand", "check"}));
    EXPECT_EQ(box.box.height(), 120);
    EXPECT_TRUE(OwnEnabled(box.edit));
    box.box.SetChecked(false);
    EXPECT_FALSE(OwnEnabled(box.edit));
    EXPECT_EQ(box.events, (Events{"expand", "check", "check"}));
}

// The edit's own flag and its effective state are tested apart, since Qt reports a child of a
// disabled parent as disabled even when its own flag is on. Ticking the box while it is disabled
// shows the difference.
TEST(CheckGroupBox, EnabledFollowsTheBoxAndChecked)
{
    Box box;
    box.box.setEnabled(false);
    EXPECT_FALSE(OwnEnabled(box.edit));
    box.box.SetChecked(true);
    EXPECT_TRUE(OwnEnabled(box.edit));    // its own state back
    EXPECT_FALSE(box.edit->isEnabled());  // greyed by the disabled box
    box.box.setEnabled(true);
    EXPECT_TRUE(box.edit->isEnabled());
    box.box.setEnabled(false);
    EXPECT_FALSE(OwnEnabled(box.edit));
    // Through the plain Qt setter as well; an unchecked box keeps them off.
    static_cast<QWidget&>(box.box).setEnabled(true);
    EXPECT_TRUE(OwnEnabled(box.edit));
    box.box.SetChecked(false);
    // The cast calls QWidget::setEnabled, which is not virtual, so a setter in the box's own class
    // is bypassed and the rule must still hold. Switching off and on again must not revive the
    // edit while the box is unticked.
    static_cast<QWidget&>(box.box).setEnabled(false);
    static_cast<QWidget&>(box.box).setEnabled(true);
    EXPECT_FALSE(OwnEnabled(box.edit));

    // The plain group box passes its state on.
    TvbkGroupBox plain("Plain");
    auto* child = new QLineEdit(&plain);
    plain.setEnabled(false);
    EXPECT_FALSE(OwnEnabled(child));
    plain.setEnabled(true);
    EXPECT_TRUE(OwnEnabled(child));
}

TEST(CheckGroupBox, ClicksOnTheCheckAreaAndTheCollapseButton)
{
    for (const bool styles : {true, false}) {
        SCOPED_TRACE(styles ? "themed" : "classic");
        ScopedStyles scoped(styles);
        Box box;
        box.Show();
        int clicks = 0;
        box.box.OnClick = [&](QObject*) { ++clicks; };
        // The areas are read after Show, because they depend on the painted style: the check
        // square starts at x 8 themed and at x 3 classic.
        const QPoint check = box.box.CheckRect().center();
        const QPoint button = box.box.CollapseRect().center();
        ASSERT_TRUE(box.box.CaptionRect().contains(check));

        // Unchecked: a click in the body raises nothing.
        QTest::mouseClick(&box.box, Qt::LeftButton, {}, QPoint(130, 90));
        EXPECT_EQ(clicks, 0);
        // A release alone on the check area toggles.
        QTest::mouseRelease(&box.box, Qt::LeftButton, {}, check);
        EXPECT_TRUE(box.box.Checked());
        EXPECT_EQ(box.events, Events{"check"});
        EXPECT_TRUE(OwnEnabled(box.edit));
        // A right click too.
        QTest::mouseClick(&box.box, Qt::RightButton, {}, check);
        EXPECT_FALSE(box.box.Checked());
        QTest::mouseClick(&box.box, Qt::LeftButton, {}, check);
        EXPECT_TRUE(box.box.Checked());
        QTest::mouseClick(&box.box, Qt::LeftButton, {}, QPoint(130, 90));
        // Still one after three toggles: the check area raises no OnClick, while a click in the
        // body of a ticked box does.
        EXPECT_EQ(clicks, 1);
        // The collapse button folds and never toggles Checked.
        box.events.clear();
        QTest::mouseClick(&box.box, Qt::LeftButton, {}, button);
        EXPECT_TRUE(box.box.Checked());
        EXPECT_FALSE(box.box.Expanded());
        QTest::mouseClick(&box.box, Qt::RightButton, {}, button);
        EXPECT_TRUE(box.box.Expanded());
        EXPECT_EQ(box.events, (Events{"collapse", "expand"}));
    }
}

TEST(CheckGroupBox, CheckAreaReachesUnderTheCollapseButtonInClassicPaint)
{
    ScopedStyles scoped(false);
    Box box;
    box.Show();
    // The classic check area runs to the frame's right edge, under the button.
    EXPECT_TRUE(box.box.CaptionRect().intersects(box.box.CollapseRect()));
    // Both areas cover this point, so the button has to win: the box folds and stays unticked.
    QTest::mouseClick(&box.box, Qt::LeftButton, {}, box.box.CollapseRect().center());
    EXPECT_FALSE(box.box.Checked());
    EXPECT_FALSE(box.box.Expanded());
}

TEST(CheckGroupBox, AnUncheckedBoxRaisesNoEnterOrExit)
{
    QWidget form;
    auto* first = new QLineEdit(&form);
    auto* box = new TvbkCheckGroupBox("Options", &form);
    box->setGeometry(0, 30, 240, 100);
    box->setFocusPolicy(Qt::StrongFocus);
    std::vector<std::string> events;
    box->OnEnter = [&](QObject*) { events.push_back("enter"); };
    box->OnExit = [&](QObject*) { events.push_back("exit"); };
    form.show();
    // Focus events reach a widget only in the active window, so the form is activated and waited
    // for before the focus moves.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    first->setFocus();
    EXPECT_TRUE(events.empty());
    box->SetChecked(true);
    box->setFocus();
    first->setFocus();
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

// Flat is off until a themed paint turns it on, and a classic paint leaves it off. The braces end
// the first style switch before the second begins, so each one puts back the value it found.
TEST(CheckGroupBox, ThemedPaintMakesTheBoxFlat)
{
    {
        ScopedStyles scoped(true);
        Box box;
        EXPECT_FALSE(box.box.Flat());
        box.Paint();
        EXPECT_TRUE(box.box.Flat());
        EXPECT_EQ(box.box.CheckRect(), QRect(8, 0, 13, 13));
    }
    ScopedStyles scoped(false);
    Box box;
    box.Paint();
    EXPECT_FALSE(box.box.Flat());
    EXPECT_EQ(box.box.CheckRect(), QRect(3, 0, 13, 13));
    // Children start below the caption line.
    EXPECT_GE(box.box.contentsRect().top(), box.box.fontMetrics().height() / 2 + 12);
}

TEST(CheckGroupBox, ChildrenPlacedOnAnUncheckedBoxAreDisabledWhenShown)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* box = new TvbkCheckGroupBox("Rain water");
    auto* inner = new QVBoxLayout(box);
    auto* edit = new QLineEdit();
    // The layout already belongs to the box, so the edit becomes a child of the box here. The test
    // never disables it; the box has to do that by the time the form is shown.
    inner->addWidget(edit);
    layout->addWidget(box);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(OwnEnabled(edit));
    box->SetChecked(true);
    EXPECT_TRUE(edit->isEnabled());
}
