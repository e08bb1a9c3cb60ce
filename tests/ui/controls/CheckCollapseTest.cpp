// The check collapse: checking and its children, collapsing to the header,
// the header geometry and colours, real clicks on the check area and the
// collapse button, and the stacking panel.
#include "CvbkCheckCollapse.h"
#include "UvbkPlatformColors.h"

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

// Fixture with a 240 by 120 collapse, one child editor and a log of raised events in call order.
// The callbacks capture this, so a Panel has to stay where it was constructed.
struct Panel {
    Panel()
    {
        collapse.SetCaption("Heat recovery");
        collapse.resize(240, 120);
        edit = new QLineEdit(&collapse);
        edit->setGeometry(10, 40, 100, 20);
        collapse.OnCheck = [this](QObject* Sender) {
            EXPECT_EQ(Sender, &collapse);
            events.push_back("check");
        };
        collapse.OnCollapseExpand = [this](QObject*) {
            // The entry is chosen by reading Expanded() inside the callback, so the log comes out
            // right only if the state has changed before the event is raised.
            events.push_back(collapse.Expanded() ? "expand" : "collapse");
        };
    }
    // A failed ASSERT returns from this helper alone; the calling test carries on after it.
    void Show()
    {
        collapse.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&collapse));
    }
    // Worked out from the live font because text height differs between platforms: with a header
    // space of 5 and a 16 pixel font it gives 26.
    int CollapsedHeight() const { return 2 * collapse.HeaderSpace() + collapse.fontMetrics().height(); }
    TvbkCheckCollapse collapse;
    // Owned by collapse through the Qt parent link, so it is never deleted here.
    QLineEdit* edit;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace

TEST(CheckCollapse, NewPanelDefaults)
{
    TvbkCheckCollapse collapse;
    EXPECT_EQ(collapse.size(), QSize(211, 88));
    EXPECT_TRUE(collapse.Checked());
    EXPECT_TRUE(collapse.Expanded());
    EXPECT_TRUE(collapse.HasCheckBox());
    EXPECT_TRUE(collapse.CanCollapse());
    EXPECT_EQ(collapse.HeaderSpace(), 5);
    EXPECT_EQ(collapse.LeftMargin(), 5);
    EXPECT_EQ(collapse.RightMargin(), 5);
    // A new panel has a grey header, 235 in each channel, although the pastel property on the next
    // line reads yellow. The colour follows the pastel value once SetHeaderPastelColor has been
    // called.
    EXPECT_EQ(collapse.HeaderColor(), 0xEBEBEB);
    EXPECT_EQ(collapse.HeaderPastelColor(), TPastelColor::clPastelYellow);
    EXPECT_EQ(collapse.HeaderHeight(), 10 + collapse.fontMetrics().height());
    EXPECT_EQ(collapse.ExpandedHeight(), 88);
}

TEST(CheckCollapse, CheckingInCodeSetsTheChildrensOwnState)
{
    struct Case {
        bool hasCheckBox;
        bool enableSetCheck;
        bool changes;
    };
    // SetChecked(false) is refused only when both flags are off. With either one on, Checked and
    // the child's enabled state go to false together.
    for (const Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.hasCheckBox) + std::to_string(c.enableSetCheck));
        Panel panel;
        panel.collapse.SetHasCheckBox(c.hasCheckBox);
        panel.collapse.SetEnableSetCheck(c.enableSetCheck);
        panel.collapse.SetChecked(false);
        EXPECT_EQ(panel.collapse.Checked(), !c.changes);
        EXPECT_EQ(OwnEnabled(panel.edit), !c.changes);
    }
    Panel panel;
    panel.collapse.SetChecked(false);
    // The child is already enabled when the panel is checked again, so checking must leave it
    // enabled and not simply invert its state.
    panel.edit->setEnabled(true);  // set in code meanwhile
    panel.collapse.SetChecked(true);
    EXPECT_TRUE(panel.edit->isEnabled());
    // Without FireOnCheckAtPropChange, code changes raise no OnCheck.
    EXPECT_EQ(panel.events, Events{});
}

TEST(CheckCollapse, CheckingACollapsedPanelExpandsItBeforeOnCheck)
{
    Panel panel;
    // Needed for the "check" entry below, since a change made in code is otherwise silent.
    panel.collapse.SetFireOnCheckAtPropChange(true);
    panel.collapse.SetChecked(false);
    panel.collapse.SetExpanded(false);
    EXPECT_EQ(panel.collapse.height(), panel.CollapsedHeight());
    // Drops the entries from unchecking and folding, so that the next comparison covers the last
    // SetChecked alone.
    panel.events.clear();
    panel.collapse.SetChecked(true);
    EXPECT_EQ(panel.events, (Events{"expand", "check"}));
    EXPECT_EQ(panel.collapse.height(), 120);

    // Not collapsible: checking leaves it folded.
    Panel fixed;
    fixed.collapse.SetCanCollapse(false);
    fixed.collapse.SetChecked(false);
    // Collapse() is used here because SetExpanded(false) is ignored once CanCollapse is off, and
    // the panel has to be folded for this case.
    fixed.collapse.Collapse();
    fixed.collapse.SetChecked(true);
    EXPECT_FALSE(fixed.collapse.Expanded());
}

TEST(CheckCollapse, CollapseAndExpandKeepTheExpandedHeight)
{
    Panel panel;
    panel.collapse.SetCanCollapse(false);
    panel.collapse.SetExpanded(false);  // ignored without the collapse button
    EXPECT_TRUE(panel.collapse.Expanded());
    EXPECT_EQ(panel.collapse.height(), 120);
    panel.collapse.Collapse();  // works all the same
    EXPECT_FALSE(panel.collapse.Expanded());
    EXPECT_EQ(panel.collapse.height(), panel.CollapsedHeight());
    EXPECT_EQ(panel.collapse.ExpandedHeight(), 120);
    // Folding a folded panel must neither store the header height as the expanded height nor raise
    // a second event; the single "collapse" entry below covers both calls.
    panel.collapse.Collapse();
    EXPECT_EQ(panel.collapse.ExpandedHeight(), 120);
    EXPECT_EQ(panel.events, Events{"collapse"});
    panel.collapse.SetCanCollapse(true);
    panel.collapse.SetExpanded(false);
    // Setting the height a folded panel already has must not overwrite the remembered 120, or
    // Expand() would have nothing to grow back to.
    panel.collapse.SetHeight(panel.CollapsedHeight());
    EXPECT_EQ(panel.collapse.ExpandedHeight(), 120);
    panel.collapse.Expand();
    EXPECT_EQ(panel.collapse.height(), 120);
    // The child stays where it was, clipped while folded.
    EXPECT_EQ(panel.edit->geometry(), QRect(10, 40, 100, 20));
    EXPECT_FALSE(panel.edit->isHidden());
}

TEST(CheckCollapse, CollapsingInALayoutFoldsTheWidgetToItsHeader)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* collapse = new TvbkCheckCollapse();
    collapse->SetCaption("Condenser");
    // A minimum of 100 is taller than the header, so the fold can reach header height only if this
    // limit is lifted while collapsed and put back on expanding.
    collapse->setMinimumHeight(100);
    auto* below = new QLineEdit();
    layout->addWidget(collapse);
    layout->addWidget(below);
    // The stretch takes up the spare height, so the space freed by folding does not go to the two
    // widgets.
    layout->addStretch();
    form.resize(300, 400);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const int header = 2 * collapse->HeaderSpace() + collapse->fontMetrics().height();
    const int expanded = collapse->height();
    collapse->Collapse();
    // The layout hands out new sizes through the event loop, hence polling for up to three seconds
    // instead of comparing at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return collapse->height() == header; }, 3000)) << collapse->height();
    // Before the fold this editor sits beneath the whole expanded panel, so its y is at least
    // expanded; a smaller value proves that it moved up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return below->y() < expanded; }, 3000));
    collapse->Expand();
    EXPECT_TRUE(QTest::qWaitFor([&] { return collapse->height() == expanded; }, 3000)) << collapse->height();
}

TEST(CheckCollapse, ClicksOnTheCheckAreaAndTheCollapseButton)
{
    Panel panel;
    panel.Show();
    int clicks = 0;
    panel.collapse.OnClick = [&](QObject*) { ++clicks; };
    // Both points lie in the header, which stays at the top when the panel folds, so they can be
    // reused for every click below.
    const QPoint check = panel.collapse.CheckBoxRect().center();
    const QPoint button = panel.collapse.CollapseRect().center();

    QTest::mouseClick(&panel.collapse, Qt::LeftButton, {}, check);
    EXPECT_FALSE(panel.collapse.Checked());
    EXPECT_EQ(panel.events, Events{"check"});
    EXPECT_FALSE(OwnEnabled(panel.edit));

    // Unchecked: no click, yet the check area checks it again.
    QTest::mouseClick(&panel.collapse, Qt::LeftButton, {}, QPoint(100, 80));
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&panel.collapse, Qt::LeftButton, {}, check);
    EXPECT_TRUE(panel.collapse.Checked());
    EXPECT_EQ(panel.events, (Events{"check", "check"}));
    // Starts the count afresh so that the body click alone is measured, whatever the click on the
    // check area added.
    clicks = 0;
    QTest::mouseClick(&panel.collapse, Qt::LeftButton, {}, QPoint(100, 80));
    EXPECT_EQ(clicks, 1);

    // The collapse button folds and never toggles Checked.
    panel.events.clear();
    QTest::mouseClick(&panel.collapse, Qt::LeftButton, {}, button);
    EXPECT_TRUE(panel.collapse.Checked());
    EXPECT_FALSE(panel.collapse.Expanded());
    EXPECT_EQ(panel.events, Events{"collapse"});
    QTest::mouseClick(&panel.collapse, Qt::LeftButton, {}, button);
    EXPECT_TRUE(panel.collapse.Expanded());

    // A release without a left press, and a right click, change nothing.
    panel.events.clear();
    QTest::mouseRelease(&panel.collapse, Qt::LeftButton, {}, check);
    QTest::mouseClick(&panel.collapse, Qt::RightButton, {}, check);
    QTest::mouseClick(&panel.collapse, Qt::RightButton, {}, button);
    EXPECT_TRUE(panel.collapse.Checked());
    EXPECT_TRUE(panel.collapse.Expanded());
    EXPECT_EQ(panel.events, Events{});

    // With FireOnCheckAtPropChange the writer reports the click, once.
    panel.collapse.SetFireOnCheckAtPropChange(true);
    // A click passes through the same writer that now raises OnCheck, so a second report from the
    // mouse handling would show up as two entries.
    QTest::mouseClick(&panel.collapse, Qt::LeftButton, {}, check);
    EXPECT_EQ(panel.events, Events{"check"});
}

TEST(CheckCollapse, AnUncheckedPanelRaisesNoEnterOrExit)
{
    QWidget form;
    auto* first = new QLineEdit(&form);
    auto* collapse = new TvbkCheckCollapse(&form);
    collapse->setGeometry(0, 30, 240, 100);
    auto* inner = new QLineEdit(collapse);
    inner->setGeometry(10, 40, 100, 20);
    std::vector<std::string> events;
    collapse->OnEnter = [&](QObject*) { events.push_back("enter"); };
    collapse->OnExit = [&](QObject*) { events.push_back("exit"); };
    form.show();
    form.activateWindow();
    // Focus changes are delivered only in an active window, so the steps below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    inner->setFocus();
    first->setFocus();
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
    collapse->SetChecked(false);
    // Unchecking disables the inner editor, which then cannot take focus. The panel itself is made
    // focusable so that focus can still enter and leave it.
    collapse->setFocusPolicy(Qt::StrongFocus);
    collapse->setFocus();
    first->setFocus();
    EXPECT_EQ(events.size(), 2U);
}

TEST(CheckCollapse, MarginsUnderThemesAndPastelHeaderColours)
{
    struct Case {
        bool styles;
        bool useThemes;
        int expected;
    };
    // Themes take effect only with both flags on, and then margins have a floor of 4: 2 and 3 both
    // read back as 4. Otherwise they stay 2 and 3.
    for (const Case c : {Case{true, true, 4}, Case{true, false, 2}, Case{false, true, 2}}) {
        // Declared before the panel, so the style setting outlasts it in each round.
        ScopedStyles styles(c.styles);
        TvbkCheckCollapse collapse;
        collapse.SetUseThemes(c.useThemes);
        collapse.SetLeftMargin(2);
        collapse.SetRightMargin(3);
        EXPECT_EQ(collapse.LeftMargin(), c.expected);
        EXPECT_EQ(collapse.RightMargin(), std::max(3, c.expected));
        EXPECT_EQ(collapse.ThemesInEffect(), c.styles && c.useThemes);
    }
    struct Pastel {
        TPastelColor value;
        int r, g, b;
    };
    const Pastel pastels[] = {
        {TPastelColor::clPastelYellow, 255, 255, 235}, {TPastelColor::clPastelBlue, 235, 255, 255},
        {TPastelColor::clPastelGreen, 235, 255, 235},  {TPastelColor::clPastelGrey, 235, 235, 235},
        {TPastelColor::clPastelRed, 255, 235, 235},    {TPastelColor::clPastelPurple, 235, 235, 255},
        {TPastelColor::clPastelPink, 255, 235, 255},
    };
    TvbkCheckCollapse collapse;
    // The first entry equals the default pastel value, so the setter must apply the colour even
    // when the value does not change; the header would otherwise stay grey.
    for (const Pastel& p : pastels) {
        collapse.SetHeaderPastelColor(p.value);
        EXPECT_EQ(collapse.HeaderPastelColor(), p.value);
        EXPECT_EQ(vbkToQColor(collapse.HeaderColor()), QColor(p.r, p.g, p.b));
    }
    // A value outside the enumeration falls back to the grey that a new panel starts with.
    EXPECT_EQ(PastelColorToColor(static_cast<TPastelColor>(42)), 0xEBEBEB);
}

TEST(CheckCollapse, ClassicHeaderIsFilledWithTheHeaderColour)
{
    // With styles off the header is a flat fill, which lets single pixels be compared exactly.
    ScopedStyles styles(false);
    TvbkCheckCollapse collapse;
    collapse.SetCaption("Subcooler");
    collapse.SetHeaderPastelColor(TPastelColor::clPastelGreen);
    const QImage image = collapse.grab().toImage();
    // At the default width of 211 the header probe lands at x = 135. For the box, a header height
    // of 26 would give a top of 13 - 6 = 7, so its 13 rows run from 7 to 19 around the middle row
    // 13.
    const int y = collapse.HeaderHeight() / 2;
    // Inside the header, between the caption and the collapse button.
    EXPECT_EQ(image.pixelColor(collapse.width() / 2 + 30, y), QColor(235, 255, 235));
    // The body below keeps the parent's background.
    EXPECT_NE(image.pixelColor(collapse.width() / 2, collapse.height() - 10), QColor(235, 255, 235));
    // The check box sits at LeftMargin, centred in the header.
    EXPECT_EQ(collapse.CheckRect(), QRect(5, collapse.HeaderHeight() / 2 - 6, 13, 13));
}

TEST(CheckCollapse, NoPaintingBetweenBeginAndEndUpdate)
{
    TvbkCheckCollapse collapse;
    int paints = 0;
    // The widget is never shown, so each grab() is the one source of painting and the count is
    // exact.
    collapse.OnPaint = [&](QObject*, QPainter&) { ++paints; };
    collapse.BeginUpdate();
    (void)collapse.grab();
    EXPECT_EQ(paints, 0);
    collapse.EndUpdate();
    (void)collapse.grab();
    EXPECT_EQ(paints, 1);
}

TEST(CheckCollapse, LoadingAppliesStoredStateThroughTheWriters)
{
    TvbkCheckCollapse collapse;
    auto* edit = new QLineEdit(&collapse);
    collapse.SetHasCheckBox(false);
    collapse.BeginLoad();
    collapse.SetChecked(false);
    collapse.SetExpanded(false);
    collapse.SetAutoHeight(false);  // dropped while loading
    // The stored value is held back until Loaded(), so the old state is still visible here.
    EXPECT_TRUE(collapse.Checked());
    collapse.Loaded();
    EXPECT_FALSE(collapse.Checked());
    EXPECT_FALSE(collapse.Expanded());
    EXPECT_FALSE(OwnEnabled(edit));
    EXPECT_TRUE(collapse.AutoHeight());
    // Folding during Loaded() must remember the full default height, not the header height.
    EXPECT_EQ(collapse.ExpandedHeight(), 88);
}

TEST(CheckCollapsePanel, StacksItsCheckCollapsesByTheirTops)
{
    TvbkCheckCollapsePanel panel;
    // Loading postpones the stacking, so the tops given below survive until Loaded() sorts by
    // them.
    panel.BeginLoad();
    std::vector<TvbkCheckCollapse*> collapses;
    for (const int top : {50, 10, 30}) {
        auto* collapse = new TvbkCheckCollapse(&panel);
        collapse->SetBounds(0, top, 200, 40);
        collapses.push_back(collapse);
    }
    panel.Loaded();
    // Tops 10, 30 and 50 set the order. With spaces of 5 the rows start at 5, 5 + 40 + 5 = 50 and
    // 50 + 40 + 5 = 95, and the panel ends at 95 + 40 + 5 = 140.
    EXPECT_EQ(collapses[1]->geometry(), QRect(5, 5, 200, 40));
    EXPECT_EQ(collapses[2]->geometry(), QRect(5, 50, 200, 40));
    EXPECT_EQ(collapses[0]->geometry(), QRect(5, 95, 200, 40));
    EXPECT_EQ(panel.size(), QSize(210, 140));

    // A collapse folds: the ones below move up and the panel shrinks.
    collapses[2]->Collapse();
    const int header = collapses[2]->height();
    EXPECT_EQ(collapses[0]->y(), 50 + header + 5);
    EXPECT_EQ(panel.height(), 50 + header + 5 + 40 + 5);

    // A new one goes last; a removed one leaves no gap; spaces re-stack.
    auto* added = new TvbkCheckCollapse(&panel);
    // Keeps the position the panel assigned and changes the size alone; the panel widens to 5 +
    // 260 + 5 = 270.
    added->SetBounds(added->x(), added->y(), 260, 30);
    EXPECT_EQ(added->y(), collapses[0]->y() + 45);
    EXPECT_EQ(panel.width(), 270);
    // The pointer stays in the vector but dangles from here on, so the remaining checks use
    // entries 0 and 1.
    delete collapses[2];
    EXPECT_EQ(collapses[0]->y(), 50);
    panel.SetYSpace(10);
    EXPECT_EQ(collapses[1]->y(), 10);
    // The new space counts above the first one and between neighbours: 10 + 40 + 10 = 60.
    EXPECT_EQ(collapses[0]->y(), 60);
    // Hidden ones are left out.
    collapses[1]->hide();
    // The panel itself is never shown, so isVisible() is false for every child; what sets this one
    // apart is the explicit hide().
    panel.AlignComponents(nullptr);
    EXPECT_EQ(collapses[0]->y(), 10);
}
