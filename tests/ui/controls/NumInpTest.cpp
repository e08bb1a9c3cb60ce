// The numeric edit as a user meets it: real key clicks, focus changes by Tab
// and by clicks, the paste of the context menu, the boxes of the exit check.
#include "CvbkNumInp.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.Base.LocaleFormat.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using testsupport::TestMessageRecorder;

namespace {

// The limits a new edit reports until one is set. Both signs are compared, since an open edit has
// neither a lower nor an upper end.
constexpr double cInf = std::numeric_limits<double>::infinity();

// A form with the edit and a second edit after it in the tab order.
struct Form {
    QWidget Window;
    TvbkNumInp* Edit;
    QLineEdit* Next;
    // Exits counts calls of the OnExit handler and ExitSignals the Qt signal Exit. An accepted
    // exit raises both by one, a refused one neither.
    int Exits = 0;
    int ExitSignals = 0;
    int KeyPresses = 0;

    // Waits until the window is active, because Qt delivers focus only within the active window;
    // without the wait the focus checks could fail at random. The handlers capture this, so a Form
    // has to stay where it was built. Window owns the two edits as their parent.
    Form()
    {
        auto* layout = new QVBoxLayout(&Window);
        Edit = new TvbkNumInp(&Window);
        Next = new QLineEdit(&Window);
        layout->addWidget(Edit);
        layout->addWidget(Next);
        Edit->OnExit = [this](QObject* Sender) {
            EXPECT_EQ(Sender, Edit);
            ++Exits;
        };
        Edit->OnKeyPress = [this](QObject*, QChar&) { ++KeyPresses; };
        QObject::connect(Edit, &TvbkCustomNumInp::Exit, [this] { ++ExitSignals; });
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    // The form's order: DataType, Decimals, Digits, Max, Min, NumericType.
    void FixedPercent(TValidate Validate)
    {
        Edit->SetDecimals(2);
        Edit->SetMax(100);
        Edit->SetMin(0);
        Edit->SetNumericType(ntFixed);
        Edit->SetValue(42);
        Edit->SetValidate(Validate);
    }

    // Focus into the edit, its whole text selected, then the keys typed.
    void Type(const QString& Keys)
    {
        Edit->setFocus(Qt::TabFocusReason);
        Edit->selectAll();
        QTest::keyClicks(Edit, Keys);
    }

    // The refusal box does not come inside the focus change but later from the event loop.
    // Processing the events here lets the box and the return of the focus happen before the test
    // looks at the result.
    void LeaveByTab()
    {
        QTest::keyClick(Edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // The press on the second edit moves the focus by mouse instead of by key; the events are then
    // processed for the same reason as after Tab.
    void LeaveByClick()
    {
        QTest::mouseClick(Next, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

// Converted to std::string so that a failed comparison prints readable text.
std::string Text(const QLineEdit* Edit)
{
    return Edit->text().toStdString();
}

}  // namespace

TEST(NumInp, ConstructionBoundsAndDataTypes)
{
    TvbkNumInp edit;
    EXPECT_EQ(Text(&edit), "0");
    EXPECT_EQ(edit.width(), 85);
    EXPECT_EQ(edit.sizeHint().width(), 85);
    EXPECT_EQ(edit.Min(), -cInf);
    EXPECT_EQ(edit.Max(), cInf);
    EXPECT_EQ(edit.maxLength(), 32767);  // the typing limit is the key filter's, never the edit's

    int changes = 0;
    edit.OnChange = [&changes](QObject*) { ++changes; };
    // The value 0 lies below the new Max of 100, so nothing changes yet. Setting one limit does
    // replace the open other one by a finite number, here -1.7e308.
    edit.SetMax(100);
    EXPECT_EQ(edit.Min(), -1.7e308);
    // Raising Min to 10 lifts the value 0 to 10. That is the single change OnChange has reported
    // by then.
    edit.SetMin(10);
    EXPECT_EQ(edit.Value(), 10);
    EXPECT_EQ(Text(&edit), "10");
    EXPECT_EQ(changes, 1);
    // A Min above Max is cut to Max: 500 becomes 100. With both limits at 100 the value 10 has to
    // follow to 100.
    edit.SetMin(500);
    EXPECT_EQ(edit.Min(), 100);
    EXPECT_EQ(Text(&edit), "100");

    TvbkNumInp integer;
    integer.SetDataType(dtInteger);
    // dtInteger has the range of a 16-bit number, so a Max of 40000 is cut to 32767.
    integer.SetMax(40000);
    EXPECT_EQ(integer.Max(), 32767);
    // Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The value itself is
    // rounded, not just its text.
    integer.SetValue(2.5);
    EXPECT_EQ(Text(&integer), "2");
    EXPECT_EQ(integer.Value(), 2);
    integer.SetValue(3.5);
    EXPECT_EQ(Text(&integer), "4");

    TvbkNumInp big;
    big.SetValue(1e6);
    big.SetNumericType(ntFixed);
    // 1000000 does not fit into 16 bits. The change of type then leaves 0, not the nearest limit
    // 32767, and also puts the numeric type back from ntFixed to ntGeneral.
    big.SetDataType(dtInteger);
    EXPECT_EQ(big.Value(), 0);
    EXPECT_EQ(big.NumericType(), ntGeneral);

    TvbkNumInp longint;
    longint.SetDataType(dtLongint);
    // The lower end is -2147483647, one above the smallest 32-bit number, so the range is
    // symmetric around zero.
    EXPECT_EQ(longint.Min(), -2147483647.0);
    EXPECT_EQ(longint.AsLongint(), 0);
}

TEST(NumInp, DisplayFormatsWithThePointAndTheCommaSeparator)
{
    TvbkNumInp general;
    general.SetDigits(12);
    general.SetDecimals(2);
    // 0.0001 is still written out, while the next smaller power of ten, 0.00001, switches to the
    // exponent form.
    general.SetValue(0.0001);
    EXPECT_EQ(Text(&general), "0.0001");
    general.SetValue(0.00001);
    EXPECT_EQ(Text(&general), "1E-05");

    TvbkNumInp exponent;
    // Four digits in exponent form mean one before the point and three after it: 1234.6 becomes
    // 1.235E+03, and -0.012 is filled with zeros to -1.200E-02.
    exponent.SetDigits(4);
    exponent.SetNumericType(ntExponent);
    exponent.SetValue(1234.6);
    EXPECT_EQ(Text(&exponent), "1.235E+03");
    exponent.SetValue(-0.012);
    EXPECT_EQ(Text(&exponent), "-1.200E-02");

    // The separator is shared by the whole process. It has to be put back to the point at the end
    // of the test, or the texts expected by later tests would come out with a comma.
    vbkSetUserDecimalSeparator(',');
    TvbkNumInp fixed;
    fixed.SetNumericType(ntFixed);
    fixed.SetValue(1.5);
    EXPECT_EQ(Text(&fixed), "1,50");
    EXPECT_EQ(fixed.Value(), 1.5);
    vbkSetUserDecimalSeparator('.');
}

TEST(NumInp, ExitUnderEachValidateByTabAndByClick)
{
    // One recorder serves the three blocks below. The final count of one box therefore also proves
    // that vaSilent and vaNone showed none.
    TestMessageRecorder recorder;
    {
        Form form;
        form.FixedPercent(vaMessage);
        // 100.004 is above Max, yet at two decimals it rounds to 100.00 and is accepted with the
        // value exactly 100. 100.02 keeps its excess after rounding and is refused.
        form.Type(QStringLiteral("100.004"));
        form.LeaveByTab();
        EXPECT_EQ(form.Edit->Value(), 100);
        EXPECT_EQ(Text(form.Edit), "100.00");
        EXPECT_EQ(form.Exits, 1);
        EXPECT_EQ(form.ExitSignals, 1);
        EXPECT_TRUE(form.Next->hasFocus());
        EXPECT_TRUE(recorder.Messages.empty());

        form.Type(QStringLiteral("100.02"));
        form.LeaveByClick();
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkError);
        EXPECT_EQ(recorder.Messages[0].Text.toStdString(),
                  "Value= \n\r100.02\n\rValue must be between 0 and 100");
        // A range refusal restores the held value as text, selects it and takes the focus back.
        // Exits is still 1 from the accepted exit before.
        EXPECT_EQ(form.Edit->Value(), 100);
        EXPECT_EQ(Text(form.Edit), "100.00");
        EXPECT_EQ(form.Edit->selectedText(), form.Edit->text());
        EXPECT_TRUE(form.Edit->hasFocus());
        EXPECT_EQ(form.Exits, 1);
    }
    {
        Form form;
        form.FixedPercent(vaSilent);
        // vaSilent replaces -5 by 0 without a box and lets the focus go on, but OnExit is not
        // called for such a corrected exit.
        form.Type(QStringLiteral("-5"));
        form.LeaveByTab();
        EXPECT_EQ(form.Edit->Value(), 0);
        EXPECT_EQ(Text(form.Edit), "0.00");
        EXPECT_TRUE(form.Next->hasFocus());
        EXPECT_EQ(form.Exits, 0);
    }
    {
        Form form;
        form.FixedPercent(vaNone);
        form.Type(QStringLiteral("100.004"));
        form.LeaveByClick();
        EXPECT_EQ(form.Edit->Value(), 100);
        EXPECT_EQ(form.Exits, 1);
        // Under vaNone a number above Max stands: 1000 is kept although the limit is 100.
        form.Type(QStringLiteral("1000"));
        form.LeaveByTab();
        EXPECT_EQ(form.Edit->Value(), 1000);
    }
    EXPECT_EQ(recorder.Messages.size(), 1u);
}

TEST(NumInp, KeyFilterDropsWhatIsNoPartOfANumber)
{
    Form form;
    // The clipboard holds digits, which the key filter would accept one by one. If a paste
    // shortcut got through, the 99 would show up in the text.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    form.Edit->setFocus(Qt::TabFocusReason);
    form.Edit->clear();
    // The letters a and x, the blank and the comma are dropped, which leaves 1, 2, e and 5. The
    // digits pass without a call of OnKeyPress.
    QTest::keyClicks(form.Edit, QStringLiteral("1a2 ,e5x"));
    EXPECT_EQ(Text(form.Edit), "12e5");
    EXPECT_EQ(form.KeyPresses, 1);  // for "e" only
    QTest::keyClick(form.Edit, Qt::Key_V, Qt::ControlModifier);
    // Select all followed by cut would empty the field if the two shortcuts got through, so the
    // unchanged text proves that they are swallowed.
    QTest::keyClick(form.Edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.Edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(form.Edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Text(form.Edit), "12e5");
    // Backspace and the arrow keys do pass: "12e5" becomes "12e", the cursor steps before the e,
    // and the minus lands there.
    QTest::keyClick(form.Edit, Qt::Key_Backspace);
    QTest::keyClick(form.Edit, Qt::Key_Left);
    QTest::keyClick(form.Edit, Qt::Key_Minus);
    EXPECT_EQ(Text(form.Edit), "12-e");  // signs anywhere: judged at exit

    form.Edit->SetDataType(dtLongint);
    form.Edit->clear();
    // For a whole-number type the e is dropped as well, and before OnKeyPress is asked, so the
    // count stays at 1.
    QTest::keyClicks(form.Edit, QStringLiteral("1a2 ,e5x"));
    EXPECT_EQ(Text(form.Edit), "125");
    EXPECT_EQ(form.KeyPresses, 1);

    // Twelve characters, or Digits + 8 when more: the rest is dropped.
    form.Edit->clear();
    QTest::keyClicks(form.Edit, QStringLiteral("1234567890123456789012345"));
    EXPECT_EQ(Text(form.Edit), "12345678901234567890");
    // 3 + 8 gives 11, which is below the floor of twelve, so twelve characters remain. The 20
    // characters kept before this match the 12 digits the edit had until here.
    form.Edit->SetDigits(3);
    form.Edit->clear();
    QTest::keyClicks(form.Edit, QStringLiteral("12345678901234567"));
    EXPECT_EQ(Text(form.Edit), "123456789012");
    form.Edit->selectAll();
    QTest::keyClicks(form.Edit, QStringLiteral("7"));  // typing over a selection replaces it
    EXPECT_EQ(Text(form.Edit), "7");
    form.Edit->SetDataType(dtDouble);
    // With 23 digits the limit is 31 characters, enough for the 18 of the number typed below. With
    // 3 digits it would have been cut after twelve.
    form.Edit->SetDigits(23);
    form.Edit->clear();
    QTest::keyClicks(form.Edit, QStringLiteral("-1.23456789012E-05"));
    EXPECT_EQ(Text(form.Edit), "-1.23456789012E-05");
    form.LeaveByTab();
    EXPECT_EQ(form.Edit->Value(), -1.23456789012E-05);
    EXPECT_EQ(Text(form.Edit), "-1.23456789012E-05");

    // A text of its own beyond the limit is shown whole; typing adds nothing.
    form.Edit->SetDigits(4);
    form.Edit->SetDecimals(10);
    form.Edit->SetNumericType(ntFixed);
    // Ten decimals make this text 13 characters long, one more than the limit of twelve that 4
    // digits give.
    form.Edit->SetValue(-0.0001234);
    EXPECT_EQ(Text(form.Edit), "-0.0001234000");
    form.Edit->setFocus(Qt::TabFocusReason);
    // Taking the focus by Tab selects the text, and a key typed then would replace it. Moving to
    // the end drops the selection, so the 5 really meets a full field.
    form.Edit->end(false);
    QTest::keyClicks(form.Edit, QStringLiteral("5"));
    EXPECT_EQ(Text(form.Edit), "-0.0001234000");
}

TEST(NumInp, EnterAndEscapeServeTheFormAndNeverReachTheText)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new TvbkNumInp(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    ok->setDefault(true);
    int clicks = 0;
    int keyPresses = 0;
    QObject::connect(ok, &QPushButton::clicked, [&clicks] { ++clicks; });
    edit->OnKeyPress = [&keyPresses](QObject*, QChar&) { ++keyPresses; };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Text(edit), "0");
    QTest::keyClick(edit, Qt::Key_Escape);
    // Rejected is also the result of a dialog that was never closed, so the hidden window is
    // checked as well.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(keyPresses, 0);
}

TEST(NumInp, PastedBadInputIsRefusedAtExitUnderEveryValidate)
{
    TestMessageRecorder recorder;
    for (const TValidate validate : {vaMessage, vaNone}) {
        // Three ways to be no number: a text broken by a tab and a line end, a number beyond the
        // range of a double, which ends near 1.8e308, and an empty text.
        for (const QString& pasted : {QStringLiteral("12\t34\n"), QStringLiteral("1e400"), QString()}) {
            Form form;
            form.FixedPercent(validate);
            recorder.Messages.clear();
            form.Edit->setFocus(Qt::TabFocusReason);
            form.Edit->selectAll();
            QApplication::clipboard()->setText(pasted);
            // The clipboard is filled before the menu is built, because Qt's standard edit menu
            // decides at its creation whether Paste is enabled. The caller owns the menu.
            std::unique_ptr<QMenu> menu(form.Edit->CreateContextMenu());
            QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
            if (pasted.isEmpty()) {
                // An empty text cannot be pasted, so this case empties the field directly.
                form.Edit->clear();
            } else {
                ASSERT_NE(paste, nullptr);
                paste->trigger();
            }
            EXPECT_EQ(form.Edit->text(), pasted);
            form.LeaveByTab();
            ASSERT_EQ(recorder.Messages.size(), 1u) << pasted.toStdString();
            EXPECT_EQ(recorder.Messages[0].Text,
                      QStringLiteral("'") + pasted + "' is not a valid numeric input.");
            // Unlike a number out of range, a text that is no number stays in the field for
            // correction, while the held value is still 42.
            EXPECT_EQ(form.Edit->text(), pasted);
            EXPECT_EQ(form.Edit->Value(), 42);
            EXPECT_TRUE(form.Edit->hasFocus());
            EXPECT_EQ(form.Exits, 0);
        }
    }

    Form form;
    form.Edit->setFocus(Qt::TabFocusReason);
    // This also drops the selection made by the Tab focus, so a paste is inserted behind the "0"
    // instead of replacing it.
    form.Edit->setCursorPosition(1);
    // 100000 characters exceed even the edit's maximum length of 32767. The paste is refused as a
    // whole, not cut to what would fit.
    QApplication::clipboard()->setText(QString(100000, QLatin1Char('7')));
    std::unique_ptr<QMenu> menu(form.Edit->CreateContextMenu());
    menu->findChild<QAction*>(QStringLiteral("edit-paste"))->trigger();
    EXPECT_EQ(Text(form.Edit), "0");
    QApplication::clipboard()->setText(QStringLiteral("12345678901"));
    menu->findChild<QAction*>(QStringLiteral("edit-paste"))->trigger();
    EXPECT_EQ(Text(form.Edit), "012345678901");
}

TEST(NumInp, HeldValueSurvivesItsRoundedTextUntilTheUserEditsIt)
{
    TestMessageRecorder recorder;
    Form form;
    form.Edit->SetSignificantDigits(4);
    // The text is rounded to four significant digits, while Value gives back the number as it was
    // set.
    form.Edit->SetValue(92.456);
    EXPECT_EQ(Text(form.Edit), "92.46");
    EXPECT_EQ(form.Edit->Value(), 92.456);
    form.Edit->setFocus(Qt::TabFocusReason);
    form.LeaveByTab();  // passing through keeps the value
    EXPECT_EQ(form.Edit->Value(), 92.456);
    EXPECT_EQ(form.Exits, 1);
    // Typing the very text already shown counts as an edit: the value is now the 92.46 read from
    // the text, even before the exit.
    form.Type(QStringLiteral("92.46"));
    EXPECT_EQ(form.Edit->Value(), 92.46);

    // The held value written from code over a typed text shows again.
    form.Type(QStringLiteral("7"));
    // A write that returned early because the number equals the held one would leave the typed 7
    // on the screen.
    form.Edit->SetValue(92.46);
    EXPECT_EQ(Text(form.Edit), "92.46");
    EXPECT_EQ(form.Edit->Value(), 92.46);
    form.Type(QStringLiteral("8"));
    form.LeaveByTab();
    form.Edit->SetValue(92.46);
    EXPECT_EQ(Text(form.Edit), "92.46");
    EXPECT_EQ(form.Edit->Value(), 92.46);

    TvbkNumInp fixed;
    fixed.SetNumericType(ntFixed);
    fixed.SetValue(1.234);
    EXPECT_EQ(Text(&fixed), "1.23");
    EXPECT_EQ(fixed.Value(), 1.234);

    // A write from code outside the range: the range box, the value kept.
    TvbkNumInp ranged;
    ranged.SetMax(100);
    ranged.SetMin(0);
    ranged.SetValue(50);
    ranged.SetValue(150);
    EXPECT_EQ(ranged.Value(), 50);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
              (std::vector<std::string>{"Value= \n\r150\n\rValue must be between 0 and 100"}));

    TvbkNumInp open;
    open.SetMax(100);
    // Accepted without a box, since it lies between the two limits. The box for 200 then names the
    // lower limit that SetMax put in place of the open end.
    open.SetValue(1e-7);
    open.SetValue(200);
    EXPECT_EQ(recorder.Messages.back().Text.toStdString(),
              "Value= \n\r200\n\rValue must be between -1.7E308 and 100");

    TvbkNumInp none;
    none.SetMax(100);
    none.SetMin(0);
    none.SetValidate(vaNone);
    none.SetValue(500);
    EXPECT_EQ(none.Value(), 500);
    // Leaving vaNone checks the value it had let through. 500 becomes 0, not the nearer limit 100,
    // and the text follows.
    none.SetValidate(vaSilent);
    EXPECT_EQ(none.Value(), 0);
    EXPECT_EQ(Text(&none), "0");
}

TEST(NumInp, ColumnOfEditsAsTheFormsUseThem)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    const auto add = [&](const QString& caption, TvbkNumInp* edit) {
        layout->addWidget(new QLabel(caption, &form));
        // Left alignment keeps each edit at its own width; otherwise the layout would stretch it
        // across the form and the width of 85 checked below would be lost.
        layout->addWidget(edit, 0, Qt::AlignLeft);
        return edit;
    };
    auto* fixed1 = new TvbkNumInp(&form);
    fixed1->SetDecimals(1);
    fixed1->SetMax(1.1e308);
    fixed1->SetMin(-1.1e308);
    fixed1->SetNumericType(ntFixed);
    fixed1->SetValue(-12.5);
    add(QStringLiteral("Fixed, 1 decimal"), fixed1);
    auto* fixed2 = new TvbkNumInp(&form);
    fixed2->SetMax(1.7e308);
    fixed2->SetNumericType(ntFixed);
    fixed2->SetValue(123456.789);
    add(QStringLiteral("Fixed, 2 decimals"), fixed2);
    auto* axis = new TvbkNumInp(&form);
    axis->SetDecimals(7);
    // Minus two to the power of -16 is exactly -0.0000152587890625. The 23 digits allowed are
    // enough to show its 12 significant digits without rounding.
    axis->SetDigits(23);
    axis->SetValue(-std::ldexp(1.0, -16));
    // The axis dialogs widen the field for its long numbers.
    axis->setMinimumWidth(axis->fontMetrics().horizontalAdvance(QStringLiteral("-1.52587890625E-5")) + 20);
    add(QStringLiteral("Axis value"), axis);
    auto* interval = new TvbkNumInp(&form);
    interval->SetDataType(dtLongint);
    interval->SetMax(2147483647);
    interval->SetMin(1);
    interval->SetValue(2147483647);
    add(QStringLiteral("Interval"), interval);
    auto* disabled = new TvbkNumInp(&form);
    disabled->SetNumericType(ntFixed);
    disabled->SetValue(7.5);
    disabled->setEnabled(false);
    add(QStringLiteral("Disabled"), disabled);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    EXPECT_EQ(Text(axis), "-1.52587890625E-5");
    EXPECT_EQ(Text(fixed1), "-12.5");
    EXPECT_EQ(Text(fixed2), "123456.79");
    EXPECT_EQ(Text(interval), "2147483647");
    // The axis edit is left out here because its minimum width was raised above; it is checked on
    // its own after the loop.
    for (TvbkNumInp* edit : {fixed1, fixed2, interval, disabled}) {
        EXPECT_EQ(edit->width(), 85);
        // The whole number fits inside the frame and margins.
        EXPECT_LT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width() - 8) << Text(edit);
    }
    EXPECT_LT(axis->fontMetrics().horizontalAdvance(axis->text()), axis->width() - 12);
    EXPECT_GT(axis->width(), 85);
    testsupport::SaveScreenshot(form, "column");
}

namespace {

// Records the boxes like TestMessageRecorder and runs WhileUp once, while the
// first box is up, as code of the form could during the box's own loop.
struct BoxWithHook : TestMessageRecorder {
    std::function<void()> WhileUp;

    TvbkMsgAnswer Show(QWidget* Parent, const TvbkMessage& Message) override
    {
        const TvbkMsgAnswer answer = TestMessageRecorder::Show(Parent, Message);
        if (WhileUp) {
            // The hook is taken out and cleared before it runs. If it brought up a second box, the
            // nested call would find no hook and record the message instead of running the hook
            // again.
            const std::function<void()> hook = std::move(WhileUp);
            WhileUp = nullptr;
            hook();
        }
        return answer;
    }
};

}  // namespace

TEST(NumInp, SecondFocusOutWhileTheRefusalIsUpChecksNothing)
{
    // A range refusal puts the held value back into the text, which a second
    // check would accept with an OnExit; a text that is no number would get
    // a second box.
    for (const bool pasted : {false, true}) {
        BoxWithHook recorder;
        Form form;
        form.FixedPercent(vaMessage);
        int enters = 0;
        form.Edit->OnEnter = [&enters](QObject*) { ++enters; };
        if (pasted) {
            form.Edit->setFocus(Qt::TabFocusReason);
            form.Edit->selectAll();
            QApplication::clipboard()->setText(QStringLiteral("12\t34"));
            std::unique_ptr<QMenu> menu(form.Edit->CreateContextMenu());
            menu->findChild<QAction*>(QStringLiteral("edit-paste"))->trigger();
        } else {
            form.Type(QStringLiteral("100.02"));
        }
        // Taking the focus for typing has already counted one entry. From here on an entry could
        // come just from the hook or from the focus returning after the refusal, and neither may
        // be reported.
        enters = 0;
        // Brings the focus back and takes it away again while the box is up, which gives the edit
        // its second focus loss.
        recorder.WhileUp = [&form] {
            form.Edit->setFocus(Qt::OtherFocusReason);
            form.Next->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
        };
        form.LeaveByClick();
        // Another round of events gives a wrongly posted second check the chance to show itself
        // before the counts are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(recorder.Messages.size(), 1u) << pasted;
        EXPECT_EQ(form.Exits, 0) << pasted;
        EXPECT_EQ(form.ExitSignals, 0) << pasted;
        EXPECT_EQ(enters, 0) << pasted;
        EXPECT_TRUE(form.Edit->hasFocus()) << pasted;
        EXPECT_EQ(form.Edit->selectedText(), form.Edit->text()) << pasted;
        EXPECT_EQ(form.Edit->Value(), 42) << pasted;

        // Once the box is closed the next exit is checked again.
        form.Type(QStringLiteral("55"));
        form.LeaveByTab();
        EXPECT_EQ(form.Exits, 1) << pasted;
        EXPECT_EQ(form.Edit->Value(), 55) << pasted;
        EXPECT_EQ(recorder.Messages.size(), 1u) << pasted;
    }
}

TEST(NumInp, NoRefusalBoxAfterItsFormHasClosed)
{
    TestMessageRecorder recorder;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new TvbkNumInp(&dialog);
    auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
    layout->addWidget(edit);
    layout->addWidget(close);
    edit->SetDecimals(2);
    edit->SetMax(100);
    edit->SetMin(0);
    edit->SetNumericType(ntFixed);
    edit->SetValue(42);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Used for the first showing and again after the close. Each time the window has to be active
    // before the edit can take the focus.
    const auto open = [&dialog] {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    };
    open();

    // The press on Close takes the focus and refuses the number; the release
    // closes the form before the box could come.
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("100.02"));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // A check still waiting in the event loop would put up its box here, with the form already
    // hidden.
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.Messages.empty());
    EXPECT_EQ(edit->Value(), 42);

    // Opened again, the edit checks its exits as before.
    open();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("100.02"));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.Messages.size(), 1u);
    EXPECT_EQ(recorder.Messages[0].Text.toStdString(), "Value= \n\r100.02\n\rValue must be between 0 and 100");
    EXPECT_TRUE(edit->hasFocus());
}
