// The edit with its attached label and button, driven by real keys and
// clicks: label placement, state following, the character filter, the mode
// without an editor and the button's events.
#include "CvbkTCEdit.h"
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

using Pos = TvbkTCAttachedLabelPosition;
using Kind = TvbkTCAttachedLabelSpacingKind;

class TCEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(400, 200);
        edit = new TvbkTCEdit(&form);
        edit->SetAutoSize(false);
        // A font small enough for the edit's minimum height of 21.
        QFont font = edit->font();
        font.setPixelSize(10);
        edit->setFont(font);
        edit->SetBounds(100, 50, 120, 21);
        label = edit->AttachedLabel()->AttLabel();
        label->AutoSize = false;
        label->resize(40, 13);
        edit->AttachedLabel()->SetCaption(QStringLiteral("Name"));
    }

    // Shows the form as the active window, the edit focused.
    void ShowFocused()
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
    }

    QWidget form;
    TvbkTCEdit* edit = nullptr;
    TvbkTCAttLabel* label = nullptr;
};

TEST_F(TCEdit, LabelPlacement)
{
    struct TCase {
        Pos Position;
        Kind SpacingKind;
        QPoint Expected;
    };
    // The edit: (100, 50), 120 x 21; the label 40 x 13; spacing 4.
    const TCase cases[] = {
        {Pos::lpLeft, Kind::skNearPoint, {56, 54}},   {Pos::lpLeft, Kind::skFarPoint, {96, 54}},
        {Pos::lpRight, Kind::skNearPoint, {224, 54}}, {Pos::lpRight, Kind::skFarPoint, {184, 54}},
        {Pos::lpAbove, Kind::skNearPoint, {100, 33}}, {Pos::lpAbove, Kind::skFarPoint, {100, 46}},
        {Pos::lpBelow, Kind::skNearPoint, {100, 75}}, {Pos::lpBelow, Kind::skFarPoint, {100, 62}},
    };
    EXPECT_EQ(label->parentWidget(), &form);
    for (const TCase& c : cases) {
        edit->AttachedLabel()->SetPosition(c.Position);
        edit->AttachedLabel()->SetSpacingKind(c.SpacingKind);
        EXPECT_EQ(label->pos(), c.Expected) << int(c.Position) << "/" << int(c.SpacingKind);
    }
    // The label follows the edit.
    edit->AttachedLabel()->SetPosition(Pos::lpLeft);
    edit->AttachedLabel()->SetSpacingKind(Kind::skNearPoint);
    edit->SetBounds(150, 80, 120, 21);
    EXPECT_EQ(label->pos(), QPoint(106, 84));

    // A taller label is centred on the edit, reaching above and below it.
    label->resize(40, 31);
    edit->AttachedLabel()->UpdateLabelPosition();
    EXPECT_EQ(label->geometry(), QRect(106, 75, 40, 31));

    // Hidden: zero bounds; shown again: placed by its measured caption.
    edit->AttachedLabel()->SetVisible(false);
    EXPECT_EQ(label->geometry(), QRect(0, 0, 0, 0));
    label->AutoSize = true;
    edit->AttachedLabel()->SetVisible(true);
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(label->x(), 150 - label->width() - 4);
}

TEST_F(TCEdit, StateHeightAndLook)
{
    edit->Button()->SetVisible(true);
    edit->setEnabled(false);
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), vbkToQColor(clBtnFace));
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(edit->Btn()->isEnabled());
    edit->setEnabled(true);
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), vbkToQColor(clWindow));
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(edit->Btn()->isEnabled());
    edit->SetColor(clYellow);
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 0));

    // The minimum height: the font's height + 8, at least 21.
    const int fontHeight = QFontMetrics(edit->font()).height();
    EXPECT_EQ(edit->GetMinHeight(), std::max(21, fontHeight + 8));
    QFont small = edit->font();
    small.setPixelSize(8);
    edit->setFont(small);
    EXPECT_EQ(edit->GetMinHeight(), 21);
    QFont large = edit->font();
    large.setPixelSize(30);
    edit->setFont(large);
    EXPECT_EQ(edit->GetMinHeight(), QFontMetrics(large).height() + 8);
    EXPECT_EQ(edit->height(), edit->GetMinHeight());  // never lower than the minimum
    edit->SetAutoSize(true);
    edit->setFont(small);
    EXPECT_EQ(edit->height(), 21);

    // The button sits inside the right edge; the text ends before it.
    EXPECT_EQ(edit->BtnControl()->geometry(), QRect(120 - 20 - 2, 2, 20, 21 - 4));
    EXPECT_EQ(edit->textMargins().right(), 22);
    edit->Button()->SetVisible(false);
    EXPECT_EQ(edit->BtnControl()->width(), 0);
    EXPECT_EQ(edit->textMargins().right(), 2);

    // The edit's visibility carries the label along.
    form.show();
    edit->hide();
    EXPECT_TRUE(label->isHidden());
    edit->show();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->geometry(), QRect(56, 54, 40, 13));
    edit->SetText(QStringLiteral("Some text"));
    edit->AttachedLabel()->SetPosition(Pos::lpLeft);
    testsupport::SaveScreenshot(form, "edit");
}

TEST_F(TCEdit, KeysAndCharacters)
{
    QPushButton* defaultButton = new QPushButton(QStringLiteral("OK"), &form);
    defaultButton->setDefault(true);
    int defaultPressed = 0;
    QObject::connect(defaultButton, &QPushButton::clicked, [&] { ++defaultPressed; });
    std::vector<std::string> events;
    edit->OnKeyPress = [&](QObject*, QChar& Key) {
        events.push_back(defaultPressed > 0 && Key == QChar(u'\r') ? "enter after default" : "key");
    };
    ShowFocused();

    edit->SetValidChars(QStringLiteral("01234567890"));  // "0" twice: typed once
    edit->SetValidateChars(true);
    QTest::keyClicks(edit, QStringLiteral("1a2b3"));
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    QTest::keyClicks(edit, QStringLiteral("0"));
    EXPECT_EQ(edit->text(), QStringLiteral("120"));
    events.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(defaultPressed, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "enter after default");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(events.size(), 2u);

    // Without an editor every typed key is dropped and no caret is shown.
    edit->SetShowEditor(false);
    EXPECT_TRUE(edit->isReadOnly());
    QTest::keyClicks(edit, QStringLiteral("45"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("120"));
    edit->SetShowEditor(true);
    EXPECT_FALSE(edit->isReadOnly());
}

TEST_F(TCEdit, ButtonEvents)
{
    int clicks = 0, downs = 0;
    edit->OnButtonClick = [&](QObject* Sender) {
        EXPECT_EQ(Sender, edit);
        ++clicks;
    };
    edit->OnButtonLeftMouseDown = [&](QObject*) { ++downs; };
    edit->Button()->SetVisible(true);
    ShowFocused();
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_F4);
    QTest::keyClick(edit, Qt::Key_F4, Qt::AltModifier);  // Alt+F4 is not the button's
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(downs, 0);
    QTest::mouseClick(edit->Btn(), Qt::LeftButton, {}, edit->Btn()->rect().center());
    QTest::mouseClick(edit->Btn(), Qt::RightButton, {}, edit->Btn()->rect().center());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 3);
    // A click on the label focuses the edit.
    QWidget other(&form);
    other.setFocusPolicy(Qt::StrongFocus);
    other.setFocus();
    int labelClicks = 0;
    edit->OnLabelClick() = [&](QObject*) { ++labelClicks; };
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(labelClicks, 1);
    EXPECT_TRUE(edit->hasFocus());
}

}  // namespace
