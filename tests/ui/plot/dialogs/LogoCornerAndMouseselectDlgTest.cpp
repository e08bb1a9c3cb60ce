/*
 * Checks two small dialogs built on radio buttons: one picks a corner, the other picks the axes to
 * change and edits their limits. Values set in code must come back the same, and a simulated click
 * must change the result. The limits can be plain numbers or durations, and the two forms treat
 * unreadable input differently.
 */
#include "DvbkLogoCornerDlg.h"
#include "DvbkMouseselectDlg.h"

#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using dialogtest::Click;

TEST(LogoCornerDlg, EachCornerComesBackAndAClickChoosesOne)
{
    for (const TCorner corner : {DownLeft, UpLeft, DownRight, UpRight}) {
        TvbkLogoCornerDlg dialog;
        dialog.SetCorner(corner);
        EXPECT_EQ(dialog.GetCorner(), corner);
    }
    TvbkLogoCornerDlg dialog;
    // Down left is also the answer when no radio is checked. That is why the radio itself is
    // examined after SetCorner(DownLeft); GetCorner alone could not tell the two states apart.
    EXPECT_EQ(dialog.GetCorner(), DownLeft);  // none checked
    dialog.SetCorner(DownLeft);
    EXPECT_TRUE(dialog.RBDownLeft->isChecked());
    dialogtest::Open(dialog);
    Click(dialog.RBUpRight);
    EXPECT_FALSE(dialog.RBDownLeft->isChecked());
    EXPECT_EQ(dialog.GetCorner(), UpRight);
    EXPECT_EQ(dialog.RBUpLeft->text().toStdString(), "Uppper left corner");
    testsupport::SaveScreenshot(dialog, "logo-corner");
}

TEST(MouseselectDlg, TheCheckedRadioNamesTheAxesToChange)
{
    struct Case {
        char Type;
        // A pointer to member names the expected radio without needing a dialog yet. Null means
        // that none may be checked.
        QRadioButton* TvbkMouseselectDlg::*Checked;
        int Result;
    };
    const Case cases[] = {{'x', &TvbkMouseselectDlg::RadioXAxis, 1},
                          {'y', &TvbkMouseselectDlg::RadioYAxis, 2},
                          {'z', &TvbkMouseselectDlg::RadioZoom, 3},
                          {'q', nullptr, 3}};
    TvbkMouseselectDlg dialog;
    // The same dialog runs through all the cases, so 'q' after 'z' shows that an unknown letter
    // clears the earlier choice. The result is then 3, the same as for zoom.
    for (const Case& c : cases) {
        dialog.SetCheck(c.Type);
        for (QRadioButton* radio : {dialog.RadioXAxis, dialog.RadioYAxis, dialog.RadioZoom}) {
            EXPECT_EQ(radio->isChecked(), c.Checked != nullptr && radio == dialog.*c.Checked) << c.Type;
        }
        EXPECT_EQ(dialog.ShowResult(), c.Result) << c.Type;
    }
    dialogtest::Open(dialog);
    Click(dialog.RadioYAxis);
    EXPECT_EQ(dialog.ShowResult(), 2);
}

TEST(MouseselectDlg, PlainNumbersAreShownShortAndReadBackAllOrNone)
{
    TvbkMouseselectDlg dialog;
    // The maximum comes before the minimum for each axis, here and in GetValues.
    dialog.SetValues(12.5, -0.25, 1e-7, 3);
    EXPECT_EQ(dialog.EditXMax->text().toStdString(), "12.5");
    EXPECT_EQ(dialog.EditXMin->text().toStdString(), "-0.25");
    EXPECT_EQ(dialog.EditYMax->text().toStdString(), "1e-07");
    double xMax = 0, xMin = 0, yMax = 0, yMin = 0;
    dialog.GetValues(xMax, xMin, yMax, yMin);
    EXPECT_EQ(xMax, 12.5);
    EXPECT_EQ(xMin, -0.25);
    EXPECT_EQ(yMax, 1e-7);
    EXPECT_EQ(yMin, 3);

    dialogtest::Open(dialog);
    dialog.EditYMin->setFocus();
    dialog.EditYMin->selectAll();
    QTest::keyClicks(dialog.EditYMin, QStringLiteral("4x"));
    double a = 1, b = 2, c = 3, d = 4;
    // "4x" is not a number, so none of the four variables is written, although the other three
    // fields are readable. The caller never gets a mix of old and new limits.
    dialog.GetValues(a, b, c, d);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 4);
}

TEST(MouseselectDlg, TimeAxesShowDurationsAndReadThemBack)
{
    TvbkMouseselectDlg dialog;
    dialog.SetValues(90061.5, 0, 150 * 86400.0 + 3661.5, 86400);
    dialog.SetCheck('z');
    // Reformats the X fields only; the Y maximum remains a plain count of seconds. 90061.5 seconds
    // are one day, one hour, one minute and 1.5 seconds.
    dialog.SetXTime();
    EXPECT_TRUE(dialog.FXTime);
    EXPECT_FALSE(dialog.FYTime);
    EXPECT_EQ(dialog.EditXMax->text().toStdString(), "01 days. 01:01:01.500");
    EXPECT_EQ(dialog.EditXMin->text().toStdString(), "00 days. 00:00:00.000");
    EXPECT_EQ(dialog.EditYMax->text().toStdString(), "12963661.5");
    dialog.SetYTime();
    // 150 days: the day field holds three digits.
    EXPECT_EQ(dialog.EditYMax->text().toStdString(), "150 days. 01:01:01.500");
    EXPECT_EQ(dialog.EditYMin->text().toStdString(), "01 days. 00:00:00.000");
    // The X minimum starts at 1 because 0 is expected; this way the check fails if nothing is
    // written.
    double xMax = 0, xMin = 1, yMax = 0, yMin = 0;
    dialog.GetValues(xMax, xMin, yMax, yMin);
    EXPECT_DOUBLE_EQ(xMax, 90061.5);
    EXPECT_DOUBLE_EQ(xMin, 0);
    EXPECT_DOUBLE_EQ(yMax, 150 * 86400.0 + 3661.5);
    EXPECT_DOUBLE_EQ(yMin, 86400);

    // Typed over, and a day count deleted: that duration reads 0.
    dialogtest::Open(dialog);
    dialog.EditXMax->setFocus();
    dialog.EditXMax->setCursorPosition(0);
    // Only digits are typed, as the separators are already in the field: 02 days, 12:00:00 and
    // .250.
    QTest::keyClicks(dialog.EditXMax, QStringLiteral("02120000250"));
    dialog.EditYMin->setFocus();
    dialog.EditYMin->setSelection(0, 2);
    QTest::keyClick(dialog.EditYMin, Qt::Key_Delete);
    // Unlike plain numbers, one incomplete duration does not hold back the rest: it reads as 0 and
    // the other fields are still delivered.
    dialog.GetValues(xMax, xMin, yMax, yMin);
    EXPECT_DOUBLE_EQ(xMax, 2 * 86400 + 12 * 3600 + 0.25);
    EXPECT_DOUBLE_EQ(yMin, 0);
    EXPECT_DOUBLE_EQ(yMax, 150 * 86400.0 + 3661.5);
    testsupport::SaveScreenshot(dialog, "mouse-select");
}
