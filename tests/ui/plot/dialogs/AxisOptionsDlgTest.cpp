/*
 * Exercises the axis options dialog from the outside, through its own widgets. The usual path is
 * to build an axis, fill the dialog with SetAxisSettings, act on its controls, read them back with
 * GetAxisSettings and compare the axis with the expected values. GetAxisSettings reads the
 * controls as they stand, so several tests call it without pressing OK first. Tests that check
 * focus, clicks or typing open the dialog before they act. Message recorders, handlers for the
 * next modal dialog and a replaced help opener take the place of the user and the desktop.
 */
#include "DvbkAxisOptionsDlg.h"

#include "CvbkColor.h"
#include "CvbkFontComboBox.h"
#include "CvbkLineComboBox.h"
#include "CvbkLogLinAxis.h"
#include "CvbkNumInp.h"
#include "DvbkTimeDlg.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkPlatformGraphics.h"
#include "UvbkPlatformHelp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <tuple>
#include <memory>

using dialogtest::Click;
using dialogtest::TypeOver;
using testsupport::TestMessageRecorder;

namespace {

// A Y axis as a plot of temperatures over a day shows it.
std::unique_ptr<TvbkLogLinAxis> SampleAxis(std::uint8_t Direction = 1)
{
    // Direction 1 gives a Y axis and 0 an X axis, which the dialog shows in its window title.
    auto axis = std::make_unique<TvbkLogLinAxis>(Direction);
    // Pixels per millimetre for the two directions. They are equal here, so a test in which the
    // choice of factor matters has to set its own pair.
    axis->ConvFactor = {3.78, 3.78};
    axis->cMin().SetValue(-10);
    axis->cMax().SetValue(40);
    axis->MajorTickSpace().SetValue(10);
    axis->MinorTickPrMajor().SetIntValue(4);
    axis->Title().SetValue("Temperature [degC]");
    // The margin is in millimetres while the tick lengths are in pixels, so the two groups of unit
    // buttons must be filled independently of each other.
    axis->TitleMargin() = TvbkUnitValue(3, utmm);
    axis->MajorTickLength() = TvbkUnitValue(8, utPix);
    axis->MinorTickLength() = TvbkUnitValue(4, utPix);
    axis->TickNumSpace() = TvbkUnitValue(2, utPix);
    axis->LabelNumDec().SetIntValue(1);
    axis->GridMajor().SetValue(true);
    axis->GridStyle().PenStyle().SetValue(psDot);
    axis->GridStyle().Color().SetValue(clGray);
    return axis;
}

}  // namespace

TEST(AxisOptionsDlg, FillsTheControlsAndWritesTheSameAxisBack)
{
    auto axis = SampleAxis();
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Y-axis options");
    EXPECT_FALSE(dialog.NoChange);
    EXPECT_EQ(dialog.PageControl->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(dialog.EditkMin->Value(), -10);
    EXPECT_DOUBLE_EQ(dialog.EditkMax->Value(), 40);
    EXPECT_TRUE(dialog.RadioAxisTypeLin->isChecked());
    EXPECT_EQ(dialog.SpinTitleMargin->value(), 3);
    EXPECT_TRUE(dialog.RadioDist_mm->isChecked());
    EXPECT_TRUE(dialog.RadioLength_pix->isChecked());
    EXPECT_EQ(dialog.SpinMajorTickLength->value(), 8);
    EXPECT_EQ(dialog.SpinNumMinorTickPrMajor->value(), 4);
    // The minor tick count has two controls: the spin edit serves a linear axis, the list a
    // logarithmic one, and the other of the two is hidden.
    EXPECT_FALSE(dialog.SpinNumMinorTickPrMajor->isHidden());
    EXPECT_TRUE(dialog.ComboMinorPrMajor->isHidden());
    // The spacing may be at most the whole range: 40 - (-10) = 50.
    EXPECT_DOUBLE_EQ(dialog.EditMajorTickSpacing->Max(), 50);
    EXPECT_DOUBLE_EQ(dialog.EditMajorTickSpacing->Value(), 10);
    EXPECT_EQ(dialog.GridLineStyle->LineStyle(), psDot);
    // Time buttons and boxes only on a time axis.
    for (QWidget* w :
         std::initializer_list<QWidget*>{dialog.MinBtn, dialog.MaxBtn, dialog.TimeBtn, dialog.CBHour}) {
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    }

    TvbkAxisOptionsDlg x;
    auto xAxis = SampleAxis(0);
    x.SetAxisSettings(*xAxis);
    EXPECT_EQ(x.windowTitle().toStdString(), "X-axis options");

    // Untouched, OK gives the axis back as it was.
    auto copy = SampleAxis();
    // The controls are written into a second axis, so the dialog does not depend on being given
    // the object it was filled from.
    dialog.GetAxisSettings(*copy);
    EXPECT_DOUBLE_EQ(copy->cMin().Value(), -10);
    EXPECT_DOUBLE_EQ(copy->cMax().Value(), 40);
    EXPECT_EQ(copy->TitleMargin().UnitValue(), 3);
    EXPECT_EQ(copy->TitleMargin().UnitType(), utmm);
    EXPECT_EQ(copy->MinorTickPrMajor().IntValue(), 4);
    EXPECT_EQ(copy->GridStyle().PenStyle().Value(), psDot);
    EXPECT_EQ(copy->GridStyle().Color().Value(), clGray);
    EXPECT_EQ(copy->TickNumSpace().UnitValue(), 2);
    EXPECT_EQ(copy->TickNumSpace().UnitType(), utPix);
}

TEST(AxisOptionsDlg, LengthsInAnotherUnitAreShownInTheUnitOfTheMajorTicksAndStoredAsShown)
{
    auto axis = SampleAxis();
    // Unequal factors make a wrong choice show: 8 pixels are 8 / 4.0 = 2 mm with factor [0], but
    // would be 4 mm with factor [1].
    axis->ConvFactor = {4.0, 2.0};
    axis->MajorTickLength() = TvbkUnitValue(3, utmm);
    axis->MinorTickLength() = TvbkUnitValue(8, utPix);
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    // A Y axis measures its lengths across, with factor [0].
    EXPECT_TRUE(dialog.RadioLength_mm->isChecked());
    EXPECT_EQ(dialog.SpinMinorTickLength->value(), 2);
    // Changing the unit relabels the numbers and does not convert them: 3 mm is stored as 3
    // pixels, and the minor length shown as 2 is stored as 2 pixels, not as the original 8.
    dialog.RadioLength_pix->setChecked(true);
    dialog.GetAxisSettings(*axis);
    EXPECT_EQ(axis->MajorTickLength().UnitValue(), 3);
    EXPECT_EQ(axis->MajorTickLength().UnitType(), utPix);
    EXPECT_EQ(axis->MinorTickLength().UnitValue(), 2);
    EXPECT_EQ(axis->MinorTickLength().UnitType(), utPix);
}

TEST(AxisOptionsDlg, LogChosenWithMinimumZeroIsRefusedAndTheMinimumTakesTheFocus)
{
    // The recorder has to exist before the click, since it collects the message the dialog gives
    // while the click is handled.
    TestMessageRecorder recorder;
    auto axis = SampleAxis();
    axis->cMin().SetValue(0);
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    // A widget can hold the keyboard focus only in a shown, active window, so the dialog is opened
    // before the focus is checked.
    dialogtest::Open(dialog);

    Click(dialog.RadioAxisTypeLog);
    EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
              std::vector<std::string>{"Numbers less than 1E-10 on log-axis are not allowed"});
    EXPECT_TRUE(dialog.RadioAxisTypeLin->isChecked());
    EXPECT_FALSE(dialog.RadioAxisTypeLog->isChecked());
    EXPECT_TRUE(dialog.EditkMin->hasFocus());
    // The whole text is selected, so the next number typed replaces the one at fault.
    EXPECT_EQ(dialog.EditkMin->selectedText(), dialog.EditkMin->text());

    // The refusal put the choice back to linear, where a minimum of 0 is allowed, so OK closes the
    // dialog without a further message.
    Click(dialog.OKBtn);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    axis->SetAxisType(atLog);  // the kind written back must undo this
    dialog.GetAxisSettings(*axis);
    EXPECT_EQ(axis->AxisType().Value(), atLinear);

    // The maximum at fault takes the focus.
    TestMessageRecorder second;
    auto negative = SampleAxis();
    // The minimum 1 is above the limit, which leaves -5 in the maximum as the one value at fault;
    // a dialog that sent the focus to the minimum regardless would fail here.
    negative->cMin().SetValue(1);
    negative->cMax().SetValue(-5);
    TvbkAxisOptionsDlg other;
    other.SetAxisSettings(*negative);
    dialogtest::Open(other);
    Click(other.RadioAxisTypeLog);
    EXPECT_EQ(second.Texts(TvbkMsgKind::mkError),
              std::vector<std::string>{"Numbers less than 1E-10 on log-axis are not allowed"});
    EXPECT_TRUE(other.EditkMax->hasFocus());
}

TEST(AxisOptionsDlg, LogChosenOnAPositiveRangeShowsTheListAndRaisesTheLowerBounds)
{
    struct Case {
        // SpinCount is the count the axis holds before log is chosen, Item the index then expected
        // in the list, with -1 for no selection, and Stored the count written back. For example 44
        // selects item 5 and stays 44, while 5 has no item and becomes 8.
        int SpinCount;
        int Item;
        std::int32_t Stored;
    };
    // Counts the list has select their item; others nothing, stored as 8.
    const Case cases[] = {{1, 0, 1}, {4, 1, 4}, {44, 5, 44}, {89, 6, 89}, {5, -1, 8}, {9, -1, 8}};
    for (const Case& c : cases) {
        // Each case needs a fresh axis, because GetAxisSettings below overwrites the type and
        // count of the one it is given.
        auto axis = SampleAxis();
        axis->cMin().SetValue(1);
        axis->cMax().SetValue(1000);
        axis->MinorTickPrMajor().SetIntValue(c.SpinCount);
        TvbkAxisOptionsDlg dialog;
        dialog.SetAxisSettings(*axis);
        dialogtest::Open(dialog);
        Click(dialog.RadioAxisTypeLog);
        EXPECT_TRUE(dialog.RadioAxisTypeLog->isChecked());
        EXPECT_TRUE(dialog.SpinNumMinorTickPrMajor->isHidden());
        EXPECT_FALSE(dialog.ComboMinorPrMajor->isHidden());
        EXPECT_EQ(dialog.ComboMinorPrMajor->currentIndex(), c.Item) << c.SpinCount;
        // The bound of the edits is a tenth of the 1E-10 that the refusal message names.
        EXPECT_DOUBLE_EQ(dialog.EditkMin->Min(), 1e-11);
        EXPECT_DOUBLE_EQ(dialog.EditkMax->Min(), 1e-11);
        // Read while the dialog is still open, so that the same dialog can be switched back to
        // linear afterwards.
        dialog.GetAxisSettings(*axis);
        EXPECT_EQ(axis->AxisType().Value(), atLog);
        EXPECT_EQ(axis->MinorTickPrMajor().IntValue(), c.Stored) << c.SpinCount;

        // Back to linear: the spin edit and the wide bounds return.
        Click(dialog.RadioAxisTypeLin);
        EXPECT_FALSE(dialog.SpinNumMinorTickPrMajor->isHidden());
        EXPECT_TRUE(dialog.ComboMinorPrMajor->isHidden());
        // Close to the lowest value a double can hold, so in practice the linear minimum has no
        // lower bound.
        EXPECT_DOUBLE_EQ(dialog.EditkMin->Min(), -1.7e308);
    }
}

TEST(AxisOptionsDlg, ALogAxisFilledWithABoundAtTheLimitIsRefusedAndFocusedOnceShown)
{
    TestMessageRecorder recorder;
    auto axis = SampleAxis();
    axis->cMin().SetValue(1);
    axis->cMax().SetValue(100);
    // The axis becomes logarithmic while its range is still valid, and the minimum drops below the
    // limit afterwards. The assertion makes sure the dialog really starts from a log axis; from a
    // linear one there would be nothing to refuse.
    axis->SetAxisType(atLog);
    ASSERT_EQ(axis->AxisType().Value(), atLog);
    axis->cMin().SetValue(1e-12);
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    // The refusal comes from SetAxisSettings itself, before the dialog is shown. The focus cannot
    // be placed yet, so the dialog has to remember the edit at fault until it opens.
    EXPECT_EQ(recorder.Messages.size(), 1u);
    EXPECT_TRUE(dialog.RadioAxisTypeLin->isChecked());
    dialogtest::Open(dialog);
    // Handles the events still pending after opening, so the focus is checked once it has settled.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.EditkMin->hasFocus());
    EXPECT_EQ(dialog.EditkMin->selectedText(), dialog.EditkMin->text());
    dialog.GetAxisSettings(*axis);
    EXPECT_EQ(axis->AxisType().Value(), atLinear);
}

TEST(AxisOptionsDlg, RangeTypedAcrossIsSwappedAndTheSpacingFollows)
{
    auto axis = SampleAxis();
    axis->AutoMaxMin().SetValue(true);
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    EXPECT_TRUE(dialog.CBAutoEx->isChecked());
    dialogtest::Open(dialog);

    // Typing a bound by hand turns the automatic range off. The range is now -10 to 5, still in
    // order, so nothing is swapped yet.
    TypeOver(dialog.EditkMax, QStringLiteral("5"));
    EXPECT_FALSE(dialog.CBAutoEx->isChecked());
    // A minimum of 10 lies above the maximum of 5, so the two change places. The new range is 10 -
    // 5 = 5; the spacing becomes a tenth of it, 0.5, and its upper bound the whole of it.
    TypeOver(dialog.EditkMin, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(dialog.EditkMin->Value(), 5);
    EXPECT_DOUBLE_EQ(dialog.EditkMax->Value(), 10);
    EXPECT_DOUBLE_EQ(dialog.EditMajorTickSpacing->Value(), 0.5);
    EXPECT_DOUBLE_EQ(dialog.EditMajorTickSpacing->Max(), 5);

    // A range narrower than 1e-11 is widened to it.
    TypeOver(dialog.EditkMax, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(dialog.EditkMax->Value(), 5 + 1e-11);

    Click(dialog.OKBtn);
    dialog.GetAxisSettings(*axis);
    EXPECT_DOUBLE_EQ(axis->cMin().Value(), 5);
    EXPECT_DOUBLE_EQ(axis->cMax().Value(), 5 + 1e-11);
    EXPECT_FALSE(axis->AutoMaxMin().Value());
}

TEST(AxisOptionsDlg, OkWithTheFocusInARangeEditChecksItBeforeClosing)
{
    auto axis = SampleAxis();
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    dialogtest::Open(dialog);
    // Selecting the old text makes the typed 100 replace -10 instead of being added to it. The
    // edit is not left afterwards, so the check of the range cannot rely on a loss of focus.
    dialog.EditkMin->setFocus(Qt::TabFocusReason);
    dialog.EditkMin->selectAll();
    QTest::keyClicks(dialog.EditkMin, QStringLiteral("100"));
    // Return presses the default button while the minimum keeps the focus.
    QTest::keyClick(dialog.EditkMin, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.GetAxisSettings(*axis);
    // 100 was typed as the minimum above a maximum of 40, so the bounds are swapped before
    // closing, and the spacing becomes (100 - 40) / 10 = 6.
    EXPECT_DOUBLE_EQ(axis->cMin().Value(), 40);
    EXPECT_DOUBLE_EQ(axis->cMax().Value(), 100);
    EXPECT_DOUBLE_EQ(axis->MajorTickSpace().Value(), 6);
}

TEST(AxisOptionsDlg, TimeLabelsKeepOnlyTheCheckedPartsAndShowTheTimeButtons)
{
    auto axis = SampleAxis(0);
    axis->LabelType().SetValue(ltTimeAxis);
    axis->TimeOptions = TimeOpt(toDays) | TimeOpt(toHour) | TimeOpt(toMin);
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    dialogtest::Open(dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.MinBtn, dialog.MaxBtn, dialog.CBHour}) {
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    }
    // isHidden asks about the widget's own state and works for a page that is not in front.
    // isVisible also needs every parent to be shown, so the page with the button must be current
    // first.
    dialog.PageControl->setCurrentIndex(1);
    EXPECT_TRUE(dialog.TimeBtn->isVisible());
    EXPECT_TRUE(dialog.CBMin->isChecked());
    Click(dialog.CBMin);
    EXPECT_FALSE(dialog.CBMin->isChecked());
    dialog.GetAxisSettings(*axis);
    EXPECT_EQ(axis->LabelType().Value(), ltTimeAxis);
    // One box was clicked off, yet two options are gone: of the days, hours and minutes set above,
    // just the hours come back.
    EXPECT_EQ(axis->TimeOptions, TimeOpt(toHour));

    // Fixed labels hide the time controls again.
    Click(dialog.RadioLabelFixed);
    EXPECT_TRUE(dialog.CBHour->isHidden());
    EXPECT_TRUE(dialog.TimeBtn->isHidden());
    dialog.GetAxisSettings(*axis);
    EXPECT_EQ(axis->LabelType().Value(), ltFixed);
}

TEST(AxisOptionsDlg, TimeButtonsPutTheDurationIntoTheirEditWithinItsBounds)
{
    auto axis = SampleAxis(0);
    axis->cMin().SetValue(0);
    axis->cMax().SetValue(3600);
    axis->MajorTickSpace().SetValue(600);
    axis->LabelType().SetValue(ltTimeAxis);
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    dialogtest::Open(dialog);

    // The maximum takes the typed duration.
    std::string shown;
    // The handler must be in place before the button is clicked, because the click does not return
    // until the modal dialog has closed. The cast to a reference throws if another kind of dialog
    // appears.
    dialogtest::TNextModal maxDialog([&shown](QDialog& D) {
        auto& time = dynamic_cast<TvbkTimeDlg&>(D);
        shown = time.EditTime->text().toStdString();
        time.EditTime->setFocus();
        time.EditTime->setCursorPosition(0);
        // The digits fill the fields from the left and skip the separators: 01 days, 01:01:01.500,
        // which is 86400 + 3600 + 60 + 1.5 = 90061.5 seconds.
        QTest::keyClicks(time.EditTime, QStringLiteral("01010101500"));
        Click(time.OKBtn);
    });
    Click(dialog.MaxBtn);
    EXPECT_TRUE(maxDialog.Ran());
    EXPECT_EQ(shown, "00 days. 01:00:00.000");
    EXPECT_DOUBLE_EQ(dialog.EditkMax->Value(), 90061.5);

    // The spacing's upper bound is the range it had: 5 days give that bound.
    dialog.PageControl->setCurrentIndex(1);
    dialogtest::TNextModal spacingDialog([](QDialog& D) {
        auto& time = dynamic_cast<TvbkTimeDlg&>(D);
        time.EditTime->setFocus();
        time.EditTime->setCursorPosition(0);
        // Two digits replace the days alone. Five days are at least 432000 seconds, far above the
        // bound of 3600 from the range 0 to 3600 the dialog was filled with, so the edit cuts the
        // value down to 3600.
        QTest::keyClicks(time.EditTime, QStringLiteral("05"));
        Click(time.OKBtn);
    });
    Click(dialog.TimeBtn);
    EXPECT_TRUE(spacingDialog.Ran());
    EXPECT_DOUBLE_EQ(dialog.EditMajorTickSpacing->Value(), 3600);

    // Cancel leaves the edit.
    dialog.PageControl->setCurrentIndex(0);
    dialogtest::TNextModal cancelled([](QDialog& D) {
        auto& time = dynamic_cast<TvbkTimeDlg&>(D);
        time.EditTime->setCursorPosition(0);
        // Had the duration been taken over, the minimum would be at least 3 * 86400 = 259200
        // instead of 0.
        QTest::keyClicks(time.EditTime, QStringLiteral("03"));
        Click(time.CancelBtn);
    });
    Click(dialog.MinBtn);
    EXPECT_TRUE(cancelled.Ran());
    EXPECT_DOUBLE_EQ(dialog.EditkMin->Value(), 0);
}

TEST(AxisOptionsDlg, ValuesThatAreHiddenOrDisabledAreNotWrittenBack)
{
    struct Case {
        bool Enabled;
        bool Visible;
    };
    // The three combinations in which a value must be left alone; enabled and visible together is
    // the ordinary case that the other tests cover.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        auto axis = SampleAxis();
        axis->cMax().SetEnabled(c.Enabled);
        axis->cMax().SetVisible(c.Visible);
        axis->Title().SetEnabled(c.Enabled);
        axis->Title().SetVisible(c.Visible);
        axis->GridStyle().Color().SetEnabled(c.Enabled);
        axis->GridStyle().Color().SetVisible(c.Visible);
        TvbkAxisOptionsDlg dialog;
        dialog.SetAxisSettings(*axis);
        EXPECT_EQ(dialog.EditkMax->isHidden(), !c.Visible);
        EXPECT_EQ(dialog.EditkMax->isEnabled(), c.Enabled);
        EXPECT_EQ(dialog.EditTitle->isHidden(), !c.Visible);
        EXPECT_FALSE(dialog.GroupMaxMin->isHidden());  // cMin and AutoMaxMin are still shown
        // The controls are changed from code, which works on hidden and disabled widgets too. It
        // is therefore GetAxisSettings that has to hold the new values back, and the axis must
        // keep 40, its title and its grey.
        dialog.EditkMax->SetValue(99);
        dialog.EditTitle->setText(QStringLiteral("changed"));
        dialog.GridLineColor->SetSelectedColor(clRed);
        dialog.GetAxisSettings(*axis);
        EXPECT_DOUBLE_EQ(axis->cMax().Value(), 40);
        EXPECT_EQ(axis->Title().Value(), "Temperature [degC]");
        EXPECT_EQ(axis->GridStyle().Color().Value(), clGray);
    }

    // A group with no visible value is hidden.
    auto axis = SampleAxis();
    // These three values make up the grid group, so with the last of them hidden the group goes as
    // well, while the title group stays.
    axis->GridMajor().SetVisible(false);
    axis->GridMinor().SetVisible(false);
    axis->GridStyle().SetVisible(false);
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    EXPECT_TRUE(dialog.GroupGrid->isHidden());
    EXPECT_FALSE(dialog.GroupTitle->isHidden());
}

TEST(AxisOptionsDlg, AFontListTheUserDidNotChangeGivesTheStoredFontBack)
{
    auto axis = SampleAxis();
    // The default font's family is not installed here.
    const TvbkFontData stored = axis->TitleFont().Value();
    ASSERT_EQ(stored.Name, "Times New Roman");
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    dialogtest::Open(dialog);
    // The lists show the family drawn for it and its true size.
    for (auto [font, size, style] : {std::tuple{dialog.FontTitle, dialog.FontSizeTitle, dialog.FontStyleTitle},
                                     std::tuple{dialog.FontLabel, dialog.FontSizeLabel, dialog.FontStyleLabel}}) {
        EXPECT_EQ(font->currentText().toStdString(), "Liberation Serif");
        EXPECT_EQ(size->currentText().toStdString(), "10");
        EXPECT_EQ(style->currentText().toStdString(), "Regular");
    }
    Click(dialog.OKBtn);
    dialog.GetAxisSettings(*axis);
    // The whole record is compared. Taking the name from the list would replace Times New Roman
    // with the substitute family merely because the user pressed OK.
    EXPECT_EQ(axis->TitleFont().Value(), stored);
    EXPECT_EQ(axis->LabelFont().Value(), stored);

    // A size chosen is written with its height; the name stays.
    TvbkAxisOptionsDlg again;
    again.SetAxisSettings(*axis);
    dialogtest::Open(again);
    again.FontSizeTitle->setFocus();
    again.FontSizeTitle->lineEdit()->selectAll();
    // Typed over the selected 10 in the editable list. Only the size has changed, so only the size
    // and the height that follows from it may be written.
    QTest::keyClicks(again.FontSizeTitle->lineEdit(), QStringLiteral("14"));
    again.GetAxisSettings(*axis);
    EXPECT_EQ(axis->TitleFont().Value().Name, "Times New Roman");
    EXPECT_EQ(axis->TitleFont().Value().Size, 14);
    TvbkFontData expected = axis->TitleFont().Value();
    // The expected height is worked out by the same function from the same size, so the test needs
    // no fixed number.
    vbkSetFontSize(expected, 14);
    EXPECT_EQ(axis->TitleFont().Value().Height, expected.Height);
}

TEST(AxisOptionsDlg, MoreColorsPutsTheChosenColourIntoTheList)
{
    auto axis = SampleAxis();
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    dialogtest::Open(dialog);
    // The colour button is on the third page, which must be in front before the button can be
    // clicked.
    dialog.PageControl->setCurrentIndex(2);
    dialogtest::TNextModal colour([](QDialog& D) {
        auto& chooser = dynamic_cast<QColorDialog&>(D);
        // It opens on the list's colour.
        EXPECT_EQ(chooser.currentColor(), vbkToQColor(clGray));
        chooser.setCurrentColor(QColor(0x12, 0x34, 0x56));
        // Lets the chooser take in and draw the new colour before the picture is taken.
        QApplication::processEvents();
        testsupport::SaveScreenshot(chooser, "more-colors");
        chooser.accept();
    });
    Click(dialog.GridColorBtn);
    EXPECT_TRUE(colour.Ran());
    EXPECT_EQ(dialog.GridLineColor->SelectedColor(), vbkFromQColor(QColor(0x12, 0x34, 0x56)));
    dialog.GetAxisSettings(*axis);
    EXPECT_EQ(axis->GridStyle().Color().Value(), vbkFromQColor(QColor(0x12, 0x34, 0x56)));
}

TEST(AxisOptionsDlg, HelpOpensOnlyAnExistingLocalFile)
{
    std::vector<QUrl> opened;
    // The replacement notes each address and reports success, so nothing is opened on the desktop.
    // The previous opener is kept to be put back at the end.
    const TvbkHelpOpener previous = vbkSetHelpOpener([&opened](const QUrl& Url) {
        opened.push_back(Url);
        return true;
    });
    testsupport::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "plot-help.pdf";
    testsupport::WriteText(pdf, "%PDF-1.4\n");
    // The first entry is the one existing file. A web address, a path with no file behind it and a
    // directory must not reach the opener.
    for (const std::string& file :
         {pdf.string(), std::string("https://example.org/h"), (dir.path() / "missing.pdf").string(),
          dir.path().string(), std::string()}) {
        TvbkAxisOptionsDlg dialog;
        dialog.SetHelp(file, 17);
        // The number is kept with the dialog; the address opened below is the plain file path and
        // carries no trace of it.
        EXPECT_EQ(dialog.id_AxisSettings, 17);
        dialogtest::Open(dialog);
        Click(dialog.HelpBtn);
    }
    // Put back before the assertion, because a failing ASSERT leaves the test at once. The
    // replacement refers to the local list, which would no longer exist when a later test asked
    // for help.
    vbkSetHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(pdf.string())));
}

// The three pages of a time axis as a user sees them: every text whole,
// no control over another, the range and title the axis holds.
TEST(AxisOptionsDlg, ThePagesOfATimeAxisAreLaidOutWhole)
{
    auto axis = SampleAxis();
    // Time labels bring in the extra time buttons and boxes, which leaves the least room on the
    // pages.
    axis->LabelType().SetValue(ltTimeAxis);
    axis->TimeOptions = TimeOpt(toHour) | TimeOpt(toMin);
    TvbkAxisOptionsDlg dialog;
    dialog.SetAxisSettings(*axis);
    dialogtest::Open(dialog);
    const char* names[3] = {"range-page", "ticks-page", "grid-page"};
    for (int page = 0; page < 3; ++page) {
        // A page is laid out when it is shown, so each one is brought to the front and its events
        // are handled before it is pictured and measured.
        dialog.PageControl->setCurrentIndex(page);
        QApplication::processEvents();
        testsupport::SaveScreenshot(dialog, names[page]);
        const std::vector<std::string> faults = testsupport::LayoutFaults(dialog);
        // EXPECT instead of ASSERT lets the loop go on, so one run reports the faults of all three
        // pages by name.
        EXPECT_TRUE(faults.empty()) << names[page] << ": " << testing::PrintToString(faults);
    }
    dialog.PageControl->setCurrentIndex(0);
    EXPECT_EQ(dialog.EditTitle->text(), "Temperature [degC]");
}
