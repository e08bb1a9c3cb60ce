/*
 * Tests a dialog that shows one duration twice, as masked text in EditTime and as seconds in
 * EditSec, and the text functions for such durations. SetTime takes the seconds with a lower and
 * an upper bound and fills both fields. Typing in EditTime recalculates EditSec, which stays
 * within the bounds. The comma test changes a separator shared by the whole program and has to
 * restore it.
 */
#include "DvbkTimeDlg.h"

#include "CvbkNumInp.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "UvbkDurationText.h"
#include "Zav.Base.LocaleFormat.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

// Types over the whole duration text from its start (the mask skips the
// literals).
void TypeDuration(QLineEdit* Edit, const QString& Digits)
{
    // Under the mask a typed digit replaces the one at the cursor, so a short string changes only
    // the leading fields: "20" sets the days and keeps the time of day.
    Edit->setFocus();
    Edit->setCursorPosition(0);
    QTest::keyClicks(Edit, Digits);
}

}  // namespace

TEST(TimeDlg, ShowsSecondsAsDaysAndTimeOfDayAndReadsThemBack)
{
    struct Case {
        double Seconds;
        const char* Text;
    };
    // 90061.5 is 86400 + 3600 + 60 + 1.5, one of each unit. 86399.999 must not round up into a new
    // day.
    const Case cases[] = {
        {90061.5, "01 days. 01:01:01.500"},
        {0, "00 days. 00:00:00.000"},
        {86399.999, "00 days. 23:59:59.999"},
        {86400, "01 days. 00:00:00.000"},
        // 100 days and more: the day field is as wide as the count.
        {150 * 86400.0 + 3661.5, "150 days. 01:01:01.500"},
        {12345 * 86400.0 + 7.25, "12345 days. 00:00:07.250"},
    };
    for (const Case& c : cases) {
        TvbkTimeDlg dialog;
        // The upper bound lies above the largest case, about 1.07e9 s, so no value is cut.
        dialog.SetTime(c.Seconds, 0, 1e10);
        EXPECT_EQ(dialog.EditTime->text().toStdString(), c.Text) << c.Seconds;
        EXPECT_DOUBLE_EQ(dialog.EditSec->Value(), c.Seconds) << c.Text;
    }
}

TEST(TimeDlg, TypedDurationsAreHeldWithinTheBounds)
{
    TvbkTimeDlg dialog;
    dialogtest::Open(dialog);
    dialog.SetTime(90061.5, 0, 1e6);
    EXPECT_EQ(dialog.EditTime->text().toStdString(), "01 days. 01:01:01.500");

    // 20 days are more than the bound of 1e6 s.
    TypeDuration(dialog.EditTime, QStringLiteral("20"));
    EXPECT_EQ(dialog.EditTime->text().toStdString(), "20 days. 01:01:01.500");
    // The text keeps what was typed, 1731661.5 s in all; only the seconds are held at the bound.
    EXPECT_DOUBLE_EQ(dialog.EditSec->Value(), 1e6);

    // Back below the bound, the time of day typed over as well.
    TypeDuration(dialog.EditTime, QStringLiteral("02030405678"));
    EXPECT_EQ(dialog.EditTime->text().toStdString(), "02 days. 03:04:05.678");
    EXPECT_DOUBLE_EQ(dialog.EditSec->Value(), 2 * 86400 + 3 * 3600 + 4 * 60 + 5.678);

    // A time of day that is none (minute 75) counts as 0.
    TypeDuration(dialog.EditTime, QStringLiteral("0203750"));
    // The mask accepts any digit, so the text now has 03:75:05. Hours, minutes and seconds are
    // dropped together, while the days and the 678 milliseconds left from before still count.
    EXPECT_DOUBLE_EQ(dialog.EditSec->Value(), 2 * 86400 + 0.678);
}

TEST(TimeDlg, AnUnreadableDayCountOrMillisecondPartGivesTheLowerBound)
{
    TvbkTimeDlg dialog;
    dialogtest::Open(dialog);
    dialog.SetTime(90061.5, 5, 1e6);
    // The two day digits deleted: no day count is left.
    dialog.EditTime->setFocus();
    dialog.EditTime->setSelection(0, 2);
    QTest::keyClick(dialog.EditTime, Qt::Key_Delete);
    // displayText shows the blanks that text() leaves out.
    EXPECT_EQ(dialog.EditTime->displayText().toStdString(), "__ days. 01:01:01.500");
    EXPECT_DOUBLE_EQ(dialog.EditSec->Value(), 5);

    // A different lower bound, so the 7 expected below cannot be the 5 left from the first half.
    dialog.SetTime(90061.5, 7, 1e6);
    EXPECT_DOUBLE_EQ(dialog.EditSec->Value(), 90061.5);
    dialog.EditTime->setCursorPosition(dialog.EditTime->displayText().size());
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(dialog.EditTime, Qt::Key_Backspace);
    }
    EXPECT_DOUBLE_EQ(dialog.EditSec->Value(), 7);
}

TEST(TimeDlg, FollowsTheUsersDecimalSeparator)
{
    vbkSetUserDecimalSeparator(',');
    {
        TvbkTimeDlg dialog;
        dialog.SetTime(90061.5, 0, 1e6);
        EXPECT_EQ(dialog.EditTime->text().toStdString(), "01 days. 01:01:01,500");
        EXPECT_DOUBLE_EQ(dialog.EditSec->Value(), 90061.5);
        EXPECT_TRUE(dialog.EditTime->inputMask().contains(QStringLiteral("\\,999")));
    }
    // Other tests expect a point. The checks above are EXPECTs, so a failed one still reaches this
    // line.
    vbkSetUserDecimalSeparator('.');
}

TEST(DurationText, ReadsWhatItWritesAndRefusesWhatIsNoDuration)
{
    // 1e7 s is 115 days and the last value 1428 days, so wider day counts are read back as well.
    for (const double seconds :
         {0.0, 0.001, 59.999, 3661.5, 90061.5, 99 * 86400.0 + 86399.5, 1e7, 123456789.125}) {
        double back = -1;
        ASSERT_TRUE(ParseDurationText(DurationText(seconds), back)) << seconds;
        EXPECT_NEAR(back, seconds, 1e-6) << DurationText(seconds);
    }
    EXPECT_EQ(DurationDayDigits(99 * 86400.0 + 86399), 2);
    EXPECT_EQ(DurationDayDigits(100 * 86400.0), 3);
    // The backslashes make letters and separators literal, since a and d alone are mask
    // characters; the part after the semicolon sets the blank.
    EXPECT_EQ(DurationMask(3).toStdString(), "999 \\d\\a\\y\\s. 09\\:99\\:99\\.999;_");

    // A marker value: a refused text must leave the output untouched.
    double value = 42;
    EXPECT_FALSE(ParseDurationText(" days. 01:00:00.000", value));
    EXPECT_FALSE(ParseDurationText("01 days. 01:00:00.", value));
    EXPECT_FALSE(ParseDurationText("1e308 days. 00:00:00.000", value));
    EXPECT_EQ(value, 42);
    // With one colon the parts are hours and minutes, so 1:00 is 3600 s.
    ASSERT_TRUE(ParseDurationText("01 days. 1:00.250", value));
    EXPECT_DOUBLE_EQ(value, 86400 + 3600 + 0.25);
}

TEST(TimeDlg, Screenshot)
{
    TvbkTimeDlg dialog;
    dialogtest::Open(dialog);
    dialog.SetTime(90061.5, 0, 1e6);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Time ");
    testsupport::SaveScreenshot(dialog, "time");
}
