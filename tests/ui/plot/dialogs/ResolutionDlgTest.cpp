/*
 * Checks the dialog that chooses colour depth, JPEG quality and PNG options for saving an image.
 * DlgType selects the mode: it shows the matching group, makes the form taller and enables or
 * disables single choices. The tests then click the widgets or call the setters and compare the
 * getters with what the widgets show.
 */
#include "DvbkResolutionDlg.h"

#include "QtTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Clicks near the left edge, where the indicator is. A check box or radio button wider than its
// text need not react to a click at its centre.
void Click(QWidget* W)
{
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(8, W->height() / 2));
}

}  // namespace

TEST(ResolutionDlg, EachModeShowsItsGroupAndGrowsTheForm)
{
    // Grayscale is enabled for JPEG alone, while the 16 colour and monochrome depths are enabled
    // for the other two types. A null Shot means no screenshot.
    struct Case {
        int Type;
        bool Jpeg, Png, GrayEnabled, SmallDepthsEnabled;
        const char* Shot;
    };
    const Case cases[] = {{0, false, false, false, true, nullptr},
                          {1, true, false, true, false, "jpeg"},
                          {2, false, true, false, true, "png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        // A new dialog for each case, so the growth is always measured from the base height of
        // 101.
        TvbkResolutionDlg d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Choose resulution"));
        d.DlgType(c.Type);
        d.SetQuality(90);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(d.GBJPEG->isVisible(), c.Jpeg);
        EXPECT_EQ(d.GBPNG->isVisible(), c.Png);
        EXPECT_EQ(d.RBJpegGray->isEnabled(), c.GrayEnabled);
        EXPECT_EQ(d.RB16->isEnabled(), c.SmallDepthsEnabled);
        EXPECT_EQ(d.RBMono->isEnabled(), c.SmallDepthsEnabled);
        const int grown = c.Jpeg ? d.GBJPEG->height() + 10 : (c.Png ? d.GBPNG->height() + 10 : 0);
        EXPECT_EQ(d.height(), 101 + grown);
        EXPECT_EQ(d.width(), 342);
        // The shown group lies inside the form.
        if (c.Jpeg || c.Png) {
            const QGroupBox* g = c.Jpeg ? d.GBJPEG : d.GBPNG;
            // bottom() is the last row inside the group, so at least 9 rows of the form remain
            // below it.
            EXPECT_LE(g->geometry().bottom(), d.height() - 10);
        }
        // On first use the PNG options stand at compression 7.
        EXPECT_EQ(d.CompressionLevel(), 7);
        EXPECT_EQ(d.LblValue->text(), QStringLiteral("90"));
        if (c.Shot != nullptr) {
            testsupport::SaveScreenshot(d, c.Shot);
        }
    }
    // An unknown type changes nothing.
    TvbkResolutionDlg d;
    d.DlgType(7);
    EXPECT_EQ(d.height(), 101);
    // DlgType(0) would have disabled this choice, so an unknown type is not the same as type 0.
    EXPECT_TRUE(d.RBJpegGray->isEnabled());
}

TEST(ResolutionDlg, ChoicesReadBackAsClicked)
{
    TvbkResolutionDlg d;
    d.DlgType(2);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.Resolution(), sAutoMatic);
    // RBAutomatic comes last so that the click on the disabled button after the loop has a known
    // value to leave alone.
    const std::pair<QRadioButton*, TSaveResolution> radios[] = {
        {d.RBTrue, sColorTrue}, {d.RB256, sColor256}, {d.RB16, sColor16}, {d.RBMono, sMonoChrome},
        {d.RBAutomatic, sAutoMatic}};
    for (const auto& [radio, value] : radios) {
        Click(radio);
        EXPECT_EQ(d.Resolution(), value) << radio->text().toStdString();
    }
    // The disabled grayscale choice cannot be clicked.
    Click(d.RBJpegGray);
    EXPECT_EQ(d.Resolution(), sAutoMatic);

    Click(d.CBInterlaced);
    EXPECT_EQ(d.InterlaceMethod(), 1);
    QTest::keyClick(d.EditCompLevel, Qt::Key_Up);
    QTest::keyClick(d.EditCompLevel, Qt::Key_Up);
    QTest::keyClick(d.EditCompLevel, Qt::Key_Up);
    // Three steps up from 7 give 8, 9 and again 9, the upper limit.
    EXPECT_EQ(d.CompressionLevel(), 9);

    TvbkResolutionDlg j;
    j.DlgType(1);
    j.SetQuality(50);
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    Click(j.RBJpegGray);
    EXPECT_EQ(j.Resolution(), sJpegGray);
    Click(j.CBPEnc);
    EXPECT_TRUE(j.ProgressiveEncoding());
    // Moving the bar shows its position.
    QTest::mouseClick(j.SBQuality, Qt::LeftButton, Qt::NoModifier,
                      QPoint(j.SBQuality->width() - 4, j.SBQuality->height() / 2));
    // The click 4 pixels from the right end moves the bar a single step, from 50 to 51. It relies
    // on the style having an arrow there.
    EXPECT_EQ(j.Quality(), 51);
    EXPECT_EQ(j.LblValue->text(), QStringLiteral("51"));
}

TEST(ResolutionDlg, WrittenValuesAreClampedOrIgnored)
{
    TvbkResolutionDlg d;
    d.SetQuality(0);
    EXPECT_EQ(d.Quality(), 1);
    EXPECT_EQ(d.LblValue->text(), QStringLiteral("1"));
    d.SetQuality(150);
    EXPECT_EQ(d.Quality(), 100);
    EXPECT_EQ(d.LblValue->text(), QStringLiteral("100"));

    // No radio button stands for this depth, and the starting choice remains checked.
    d.SetResolution(sColorVga);
    EXPECT_TRUE(d.RBAutomatic->isChecked());
    EXPECT_EQ(d.Resolution(), sAutoMatic);

    d.SetInterlaceMethod(2);
    EXPECT_FALSE(d.CBInterlaced->isChecked());
    EXPECT_EQ(d.InterlaceMethod(), 0);
    d.SetInterlaceMethod(1);
    EXPECT_EQ(d.InterlaceMethod(), 1);

    // A remembered depth the JPEG mode disables stays chosen.
    d.SetResolution(sMonoChrome);
    d.DlgType(1);
    EXPECT_FALSE(d.RBMono->isEnabled());
    EXPECT_TRUE(d.RBMono->isChecked());
    EXPECT_EQ(d.Resolution(), sMonoChrome);
    // Disabling a button stops the user's click but not the setter: RB16 is disabled in JPEG mode
    // too, and still gets chosen.
    d.SetResolution(sColor16);
    EXPECT_EQ(d.Resolution(), sColor16);
}
