// The small profile dialogs: the import options with the numeric edit's
// range check typed by keys, the BSim column dialog and the two load-profile
// help pages, each rendered to a screenshot.
#include "DImportProfile.h"
#include "DQcProfileHelp.h"
#include "DQeProfileHelp.h"
#include "DSelectBSimFileColumn.h"

#include "CvbkBSimFile.h"
#include "CvbkNumInp.h"
#include "CvbkRotateLabel.h"
#include "FormatDialogTestSupport.h"
#include "ProfileTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::TestMessageRecorder;

namespace {

// Splitting keeps empty parts, so a blank line in the memo would appear as an empty string and
// fail a comparison of the whole text.
std::vector<std::string> Lines(const QPlainTextEdit& Memo)
{
    std::vector<std::string> lines;
    for (const QString& line : Memo.toPlainText().split(QLatin1Char('\n'))) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

// The label's text fits its box (wrapped within the box's width).
void ExpectTextFits(const QLabel& Label)
{
    // The box has the label's width but 1000 pixels of height, so the text can wrap as often as it
    // needs and the height shows how much it takes. A single word too long to wrap makes the
    // rectangle wider than the label, which the width check catches.
    const QRect needed = Label.fontMetrics().boundingRect(QRect(0, 0, Label.width(), 1000),
                                                          Qt::TextWordWrap | Qt::AlignLeft, Label.text());
    EXPECT_LE(needed.height(), Label.height()) << Label.objectName().toStdString();
    EXPECT_LE(needed.width(), Label.width()) << Label.objectName().toStdString();
}

// Every label and text block lies on the page and none overlaps another.
void ExpectPageLaidOut(TvbkProfileHelpDlg& Dialog)
{
    // Needs a dialog that is already open, since the positions come from the finished layout. It
    // gathers eight boxes in page coordinates, then checks them against the page and against each
    // other.
    EXPECT_EQ(Dialog.size(), QSize(640, 510));
    EXPECT_EQ(Dialog.palette().color(QPalette::Window), QColor(Qt::white));
    const QRect page(0, 0, 640, 510);
    std::vector<std::pair<std::string, QRect>> boxes;
    for (QLabel* label : {Dialog.LblHorizontal, Dialog.LblLimit, Dialog.LblDim, Dialog.LblSlope}) {
        ExpectTextFits(*label);
        // mapTo gives the position on the page even when the label sits inside another widget.
        boxes.emplace_back(label->objectName().toStdString(),
                           QRect(label->mapTo(&Dialog, QPoint(0, 0)), label->size()));
    }
    // This label gets the placement checks but not ExpectTextFits, which measures unrotated text,
    // while this one is turned by 90 degrees.
    boxes.emplace_back("LblVertical", QRect(Dialog.LblVertical->mapTo(&Dialog, QPoint(0, 0)),
                                            Dialog.LblVertical->size()));
    for (QWidget* w : std::vector<QWidget*>{Dialog.MemoProcedure, Dialog.MemoExample, Dialog.OKBtn}) {
        // geometry() is relative to the parent widget, so it serves as a page position for direct
        // children of the dialog.
        boxes.emplace_back(w->objectName().toStdString(), w->geometry());
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(page.contains(boxes[i].second)) << boxes[i].first;
        // Starting at i + 1 compares each pair once: 28 pairs for the eight boxes.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].second.intersects(boxes[j].second)) << boxes[i].first << " " << boxes[j].first;
        }
    }
    // The text blocks show every line without scrolling, OK is at the
    // bottom, centred.
    for (QPlainTextEdit* memo : {Dialog.MemoProcedure, Dialog.MemoExample}) {
        // blockCount counts paragraphs, not wrapped lines. It equals the number of visible lines
        // because the width check below makes sure that no line has to wrap.
        const int lines = memo->document()->blockCount();
        EXPECT_GE(memo->height(), lines * QFontMetrics(memo->font()).lineSpacing());
        int widest = 0;
        for (const std::string& line : Lines(*memo)) {
            widest = std::max(widest, QFontMetrics(memo->font()).horizontalAdvance(QString::fromStdString(line)));
        }
        // Leaves more than 8 pixels to spare beside the widest line.
        EXPECT_LT(widest, memo->width() - 8) << memo->objectName().toStdString();
    }
    EXPECT_GT(Dialog.OKBtn->geometry().top(), Dialog.MemoExample->geometry().bottom());
    EXPECT_GE(Dialog.OKBtn->geometry().top(), 510 - 50);
    // Half the page width of 640.
    EXPECT_EQ(Dialog.OKBtn->x() + Dialog.OKBtn->width() / 2, 320);
    EXPECT_EQ(Dialog.LblVertical->Angle(), 90);
    EXPECT_EQ(Dialog.LblVertical->text(), "Tamb correction");
    // The procedure's columns line up: an installed monospace family.
    EXPECT_EQ(QFontInfo(Dialog.MemoProcedure->font()).family(), "Liberation Mono");
    EXPECT_TRUE(QFontInfo(Dialog.MemoProcedure->font()).fixedPitch());
}

}  // namespace

// Walks through a refused entry and then a good one in the same open dialog, so the second half
// also shows that the refusal leaves the dialog usable.
TEST(ProfileDialogs, ImportDialogRefusesATypedZeroInterval)
{
    TImportProfileDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Import Profile");
    EXPECT_EQ(dialog.EditInterval->Value(), 15.0);
    EXPECT_EQ(dialog.EditInterval->Min(), 1.0);
    // The largest signed 32-bit value.
    EXPECT_EQ(dialog.EditInterval->Max(), 2147483647.0);
    EXPECT_TRUE(dialog.RBPlain->isChecked());
    EXPECT_FALSE(dialog.RBExcel->isChecked());
    ASSERT_EQ(dialog.CBIntervalUnit->count(), 6);
    EXPECT_EQ(dialog.CBIntervalUnit->currentText(), "Sec");
    EXPECT_EQ(dialog.Label3->text(), "Time interval between values:");
    // Focus and typed keys need a shown window, so the dialog is opened before the first entry.
    dialogtest::Open(dialog);
    testsupport::SaveScreenshot(dialog, "import-dialog");

    {
        TestMessageRecorder recorder;
        // Zero lies below the minimum of 1. The entry is refused with one error box, whose text
        // names the upper limit of the range.
        dialogtest::TypeOver(dialog.EditInterval, "0");
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkError);
        EXPECT_TRUE(recorder.Messages[0].Text.contains(QStringLiteral("2147483647")))
            << recorder.Messages[0].Text.toStdString();
    }
    // The last good value comes back and the focus stays in the field, ready for another try.
    EXPECT_EQ(dialog.EditInterval->Value(), 15.0);
    EXPECT_TRUE(dialog.EditInterval->hasFocus());

    // A good interval and the csv choice by keys and clicks.
    dialogtest::TypeOver(dialog.EditInterval, "30");
    EXPECT_EQ(dialog.EditInterval->Value(), 30.0);
    dialogtest::Click(dialog.RBExcel);
    // The two radio buttons exclude each other, so ticking one must clear the other.
    EXPECT_TRUE(dialog.RBExcel->isChecked());
    EXPECT_FALSE(dialog.RBPlain->isChecked());
    dialogtest::Click(dialog.OKBtn);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Runs on a real file written for the test, so the columns in the list are the ones that
// TvbkBSimFile read from it.
TEST(ProfileDialogs, BSimColumnDialogShowsHeadingColumnsAndOptions)
{
    testsupport::TempDir dir;
    const auto file = dir / "bsim.txt";
    // Three columns of 24 hours with the value column * 10 + hour, for example 15 for the second
    // column at hour 5.
    testsupport::WriteBSimFile(file, {"Zone 1 cooling [W]", "Zone 2 cooling [W]", "Heating [W]"},
                               [](int c, int h) { return c * 10.0 + h; }, 24);
    TvbkBSimFile bsim;
    bsim.Load(file.string());
    TSelectBSimFileColumnDlg dialog;
    dialog.SetValues(bsim);
    dialogtest::Open(dialog);
    // The item rectangle is in viewport coordinates, so the click goes to the viewport. At x = 10
    // it lands on the check box of the second row.
    QTest::mouseClick(dialog.LBColumns->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, dialog.LBColumns->visualItemRect(dialog.LBColumns->item(1)).center().y()));
    EXPECT_EQ(dialog.LBColumns->item(1)->checkState(), Qt::Checked);
    ExpectTextFits(*dialog.LblHeading);
    for (QCheckBox* box : {dialog.CBRelative, dialog.CBAbs}) {
        // A box narrower than its size hint would cut off its caption.
        EXPECT_LE(box->sizeHint().width(), box->width()) << box->objectName().toStdString();
    }
    EXPECT_GT(dialog.OKBtn->geometry().top(), dialog.CBAbs->geometry().bottom());
    testsupport::SaveScreenshot(dialog, "bsim-column-dialog");
}

// The texts are compared before the dialog opens, the layout afterwards.
TEST(ProfileDialogs, QeHelpPageShowsTheCoolingCorrection)
{
    TQeProfileHelpDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Qe Profile");
    EXPECT_EQ(dialog.LblHorizontal->text(), "Ambient temperature");
    EXPECT_EQ(dialog.LblLimit->text(), "Temperature under which profile doesn't change with ambient temperature");
    EXPECT_EQ(dialog.LblDim->text(), "Ambient temperature at dimensioning capacity");
    EXPECT_EQ(dialog.LblSlope->text(), "Change in profile with ambient temperature");
    EXPECT_EQ(Lines(*dialog.MemoProcedure),
              (std::vector<std::string>{
                  "Calculation procedure (for relative profile):",
                  "   1) Find cooling capacity percent value from profile",
                  "   2) Norm capacity = (cooling capacity percent value)*(dimensioning capacity)/100",
                  "   3) Capacity = (norm capacity)*(Tamb correction)/100",
                  "   4) Tamb correction is found from curve above"}));
    // By these numbers the correction drops by 1 %/K * 10 K = 10 points from 30 down to 20 °C and
    // then stays as it is.
    EXPECT_EQ(Lines(*dialog.MemoExample),
              (std::vector<std::string>{"Example:", "  Tamb at dimensioning capacity = 30 °C",
                                        "  Change in profile with Tamb = 1 %/K",
                                        "  Profile doesn't change when Tamb gets below 20 °C"}));
    EXPECT_TRUE(dialog.MemoProcedure->isReadOnly());
    EXPECT_TRUE(dialog.MemoExample->isReadOnly());
    dialogtest::Open(dialog);
    ExpectPageLaidOut(dialog);
    testsupport::SaveScreenshot(dialog, "qe-profile-help");
    dialogtest::Click(dialog.OKBtn);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The counterpart for heating, closed by the keyboard instead of a click.
TEST(ProfileDialogs, QcHelpPageShowsTheHeatingCorrection)
{
    TQcProfileHelpDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Qc Profile");
    EXPECT_EQ(dialog.LblHorizontal->text(), "Day mean ambient temperature");
    EXPECT_EQ(dialog.LblLimit->text(), "Temperature over which there is no heating required");
    EXPECT_EQ(dialog.LblDim->text(), "Ambient temperature at dimensioning capacity");
    EXPECT_EQ(dialog.LblSlope->text(), "Change in profile with ambient temperature");
    EXPECT_EQ(Lines(*dialog.MemoProcedure),
              (std::vector<std::string>{
                  "Calculation procedure (for relative profile):",
                  "   1) Find heating capacity percent value from profile",
                  "   2) Norm capacity = (heating capacity percent value)*(dimensioning capacity)/100",
                  "   3) Capacity = (norm capacity)*(Tamb correction)/100",
                  "   4) Tamb correction is found from curve above"}));
    // The numbers fit together: from -12 to 13 °C are 25 K, and 25 K * 4 %/K = 100 %, so the
    // heating reaches zero at the stated limit.
    EXPECT_EQ(Lines(*dialog.MemoExample),
              (std::vector<std::string>{"Example:", "  Tamb_mean at dimensioning capacity = -12 °C",
                                        "  Change in profile with Tamb_mean = 4 %/K",
                                        "  No heating when Tamb_mean gets above 13 °C"}));
    dialogtest::Open(dialog);
    ExpectPageLaidOut(dialog);
    testsupport::SaveScreenshot(dialog, "qc-profile-help");
    // Enter on the default button closes it as OK too.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
