// The containers of the input frames on one form, rendered offscreen: a page
// control with one tab being renamed, check collapses in their states with
// pastel headers (themed and classic), check group boxes and a warning's
// balloon over a field.
#include "ContainerTestHelpers.h"
#include "CvbkCheckCollapse.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkInputWarnings.h"
#include "CvbkPageControl.h"
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Builds a form of container controls, operates it as a user would and saves pictures of it at
// several stages, with a few checks in between. Collapse and GroupBox each make one filled
// container, and CollapseRow puts three collapses in different states next to each other. The test
// then renames a tab, lets a warning bring a hidden field into view and paints its balloon into
// the form's picture. The order matters: the form must be active before keys are sent, and visual
// styles are switched off last, so that the earlier pictures are not affected.
TvbkCheckCollapse* Collapse(QWidget* Parent, const QString& Caption, TPastelColor Colour, bool Themed)
{
    auto* collapse = new TvbkCheckCollapse(Parent);
    collapse->SetCaption(Caption);
    collapse->SetUseThemes(Themed);
    collapse->SetHeaderPastelColor(Colour);
    collapse->setMinimumWidth(230);
    // The children are created without a parent; adding them to this layout makes the collapse
    // their owner.
    auto* layout = new QVBoxLayout(collapse);
    layout->addWidget(new QLineEdit("12.5"));
    auto* check = new QCheckBox("Floating condensing");
    check->setChecked(true);
    layout->addWidget(check);
    // The height is built on the header's own, which leaves 70 pixels for the body whatever the
    // header takes.
    collapse->SetHeight(collapse->HeaderHeight() + 70);
    return collapse;
}

TvbkCheckGroupBox* GroupBox(const QString& Caption, bool Checked)
{
    auto* box = new TvbkCheckGroupBox(Caption);
    box->SetCollapsable(true);
    box->setMinimumSize(230, 80);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLineEdit("4.0"));
    layout->addWidget(new QCheckBox("Use ground water"));
    box->SetChecked(Checked);
    return box;
}

// The three states side by side: checked and expanded, collapsed, unchecked.
QWidget* CollapseRow(bool Themed)
{
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    auto* open = Collapse(row, "Heat recovery", TPastelColor::clPastelYellow, Themed);
    auto* folded = Collapse(row, "Subcooler", TPastelColor::clPastelBlue, Themed);
    auto* off = Collapse(row, "Free cooling", TPastelColor::clPastelGreen, Themed);
    for (QWidget* w :
         {static_cast<QWidget*>(open), static_cast<QWidget*>(folded), static_cast<QWidget*>(off)}) {
        // Top alignment lets each collapse keep its own height instead of being given the full
        // height of the row.
        layout->addWidget(w, 0, Qt::AlignTop);
    }
    // Only two of the three are changed: the first relies on a new collapse being checked and
    // expanded.
    folded->Collapse();
    off->SetChecked(false);
    return row;
}

}  // namespace

TEST(InputContainers, FormRenders)
{
    // Declared before the balloon and the warnings, the form is destroyed after them, so the field
    // outlives the warning that points to it.
    QWidget form;
    form.setWindowTitle("Input containers");
    auto* layout = new QVBoxLayout(&form);

    auto* pages = new TvbkPageControl();
    pages->setMinimumHeight(90);
    pages->AddPage("System 1");
    pages->AddPage("System 2");
    pages->AddPage("System 3");
    // Index 1 is "System 2", the page that holds the field and whose tab is renamed below.
    pages->SetActivePageIndex(1);
    auto* field = new QLineEdit("-35.0");
    field->setFixedWidth(120);
    auto* pageLayout = new QVBoxLayout(pages->Pages(1));
    pageLayout->addWidget(new QLabel("Evaporating temperature"));
    pageLayout->addWidget(field);
    layout->addWidget(pages);

    layout->addWidget(new QLabel("Themes in effect"));
    layout->addWidget(CollapseRow(true));
    layout->addWidget(new QLabel("Themes off"));
    layout->addWidget(CollapseRow(false));

    auto* boxes = new QWidget();
    auto* boxLayout = new QHBoxLayout(boxes);
    boxLayout->addWidget(GroupBox("Backup heater", true), 0, Qt::AlignTop);
    boxLayout->addWidget(GroupBox("Ground water cooling", false), 0, Qt::AlignTop);
    boxLayout->addStretch();
    layout->addWidget(boxes);
    layout->addStretch();

    form.resize(780, 560);
    form.show();
    form.activateWindow();
    // Key input and focus need an active window, so going on without one would make no sense.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // Rename the second tab.
    QTest::mouseClick(pages->tabBar(), Qt::RightButton, {}, pages->tabBar()->tabRect(1).center());
    ASSERT_TRUE(pages->TabTextEditor()->isVisible());
    // The typed text replaces the old caption rather than extending it, as the check after Return
    // shows.
    QTest::keyClicks(pages->TabTextEditor(), "MT pack");
    // Taken before Return, while the editor is still open over the tab.
    testsupport::SaveScreenshot(form, "renaming");
    QTest::keyClick(pages->TabTextEditor(), Qt::Key_Return);
    EXPECT_EQ(pages->tabText(1), "MT pack");

    // A warning's balloon over the field, drawn into the form's picture.
    TvbkBalloonHint balloon;
    TvbkInputWarning warning(&balloon);
    warning.SetHeader("Temperature error");
    warning.WarningDetails() << "The evaporating temperature is below the"
                             << "lowest the compressors allow.";
    warning.SetControl(field);
    // Leaves the field's page, so that SetFocus has to bring it back before the balloon can point
    // at the field.
    pages->SetActivePageIndex(0);
    warning.SetFocus();
    ASSERT_TRUE(balloon.Showing());
    EXPECT_LE(balloon.Window()->width(), 300);
    QImage picture = form.grab().toImage();
    {
        // The balloon is a window of its own and not part of the form's grab. Its screen position
        // minus the form's screen origin is its place in the picture: a balloon at (340, 120) over
        // a form at (100, 50) goes to (240, 70). The inner block ends the painter before the
        // picture is saved.
        QPainter canvas(&picture);
        canvas.drawImage(balloon.Window()->pos() - form.mapToGlobal(QPoint(0, 0)),
                         balloon.Window()->grab().toImage());
    }
    testsupport::SaveScreenshot(picture, "balloon");

    // A rating-point balloon with its icon, alone.
    TvbkInputWarning point(&balloon);
    point.SetHeader("Capacity error");
    point.WarningDetails() << "Capacity is too small"
                           << "for rating point 2";
    // The anchor position counts from this window's corner, not from the screen's.
    point.SetAnchorWindow(&form);
    point.SetAnchorPosition(QPoint(200, 300));
    point.SetFocusOnRectForRatingPoints();
    testsupport::SaveScreenshot(*balloon.Window(), "ratingpoint");

    // The group boxes once more without visual styles.
    containertest::ScopedStyles styles(false);
    QWidget classic;
    auto* classicLayout = new QHBoxLayout(&classic);
    classicLayout->addWidget(GroupBox("Backup heater", true), 0, Qt::AlignTop);
    classicLayout->addWidget(GroupBox("Ground water cooling", false), 0, Qt::AlignTop);
    auto* embossed = GroupBox("Rain water", false);
    // Unchecked like the box before it, this one differs in this setting, so the picture shows
    // both ways of drawing the caption.
    embossed->SetEnabledCaption(true);
    classicLayout->addWidget(embossed, 0, Qt::AlignTop);
    classic.resize(760, 110);
    testsupport::SaveScreenshot(classic, "classic-groupboxes");
}
