// The enabling containers pass their own enabled state to their direct
// children; Qt greys the rest of the tree itself.
#include "CvbkEnabledGroupBox.h"
#include "CvbkEnabledPanel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>

namespace {

// The child's own state, whatever its ancestors' are.
bool OwnEnabled(const QWidget* Widget)
{
    return !Widget->testAttribute(Qt::WA_ForceDisabled);
}

struct Form {
    Form()
    {
        edit = new QLineEdit(&panel);
        check = new QCheckBox(QStringLiteral("Direct"), &panel);
        check->setEnabled(false);
        frame = new QFrame(&panel);
        frameCheck = new QCheckBox(QStringLiteral("In frame"), frame);
        frameCheck->setEnabled(false);
        frameEdit = new QLineEdit(frame);
        box = new TvbkEnabledGroupBox(QStringLiteral("Nested"), &panel);
        boxEdit = new QLineEdit(box);
        boxEdit->setEnabled(false);
    }
    TvbkEnabledPanel panel;
    QLineEdit* edit;
    QCheckBox* check;
    QFrame* frame;
    QCheckBox* frameCheck;
    QLineEdit* frameEdit;
    TvbkEnabledGroupBox* box;
    QLineEdit* boxEdit;
};

}  // namespace

TEST(EnablingContainers, DisableThenEnableGivesDirectChildrenTheContainersState)
{
    Form form;
    form.panel.setEnabled(false);
    for (QWidget* direct : {static_cast<QWidget*>(form.edit), static_cast<QWidget*>(form.check),
                            static_cast<QWidget*>(form.frame), static_cast<QWidget*>(form.box)}) {
        EXPECT_FALSE(OwnEnabled(direct));
        EXPECT_FALSE(direct->isEnabled());
    }
    EXPECT_TRUE(OwnEnabled(form.frameEdit));  // not reached through the plain frame
    EXPECT_FALSE(form.frameEdit->isEnabled());
    EXPECT_FALSE(OwnEnabled(form.boxEdit));  // passed on by the nested container

    form.panel.setEnabled(true);
    for (QWidget* widget : {static_cast<QWidget*>(form.edit), static_cast<QWidget*>(form.check),
                            static_cast<QWidget*>(form.frame), static_cast<QWidget*>(form.box),
                            static_cast<QWidget*>(form.boxEdit), static_cast<QWidget*>(form.frameEdit)}) {
        EXPECT_TRUE(widget->isEnabled()) << widget->metaObject()->className();
    }
    EXPECT_FALSE(form.frameCheck->isEnabled());  // disabled in code, inside a plain frame

    // Through the plain Qt setter the rule holds as well.
    static_cast<QWidget&>(form.panel).setEnabled(false);
    EXPECT_FALSE(OwnEnabled(form.edit));
    EXPECT_FALSE(OwnEnabled(form.boxEdit));
    static_cast<QWidget&>(form.panel).setEnabled(true);
    EXPECT_TRUE(form.edit->isEnabled());
    EXPECT_TRUE(form.boxEdit->isEnabled());
}

TEST(EnablingContainers, ChangeOfAnAncestorOnlyLeavesTheChildrenAlone)
{
    QFrame outer;
    auto* box = new TvbkEnabledGroupBox(QStringLiteral("Box"), &outer);
    auto* edit = new QLineEdit(box);
    auto* check = new QCheckBox(box);
    check->setEnabled(false);
    outer.setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(OwnEnabled(edit));
    outer.setEnabled(true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(check->isEnabled());

    // Set while the ancestor is disabled, the box's own state still reaches
    // its children.
    outer.setEnabled(false);
    box->setEnabled(false);
    EXPECT_FALSE(OwnEnabled(edit));
    box->setEnabled(true);
    EXPECT_TRUE(OwnEnabled(check));
    outer.setEnabled(true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(check->isEnabled());
}
