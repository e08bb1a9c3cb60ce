/*
 * Checks the dialog that edits a text placed on a plot: its angle, anchor, position, font, help
 * button and painted sample. Text settings go in through SetValues, are changed in the controls or
 * directly in the dialog's X and Y, and return through GetValues. Tests that convert a position
 * between screen pixels and axis coordinates give the text a plot surface as owner, since the
 * conversion needs its scaling. The others pass no owner.
 */
#include "DvbkFormatTextDlg.h"

#include "CvbkFontComboBox.h"
#include "CvbkPlotSurface.h"
#include "CvbkTextSettings.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformHelp.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <memory>

using dialogtest::Click;

namespace {

constexpr double cPi = 3.141592653589793;

// A surface of 450 x 300 pixels with a plot frame from x = 50 to 450 and
// y = 20 to 280 over 0 .. 10 on both axes (40 and 26 pixels per unit).
struct TSamplePlot {
    TvbkPlotSurface Surface;
    TSamplePlot()
    {
        Surface.resize(450, 300);
        // Zero on the right lets the frame reach the surface edge: 450 - 50 leaves 400 pixels
        // across, and 300 - 20 - 20 leaves 260 down.
        const std::pair<TvbkMarginValue*, std::int32_t> margins[] = {
            {&Surface.XLeft(), 50}, {&Surface.XRight(), 0}, {&Surface.YTop(), 20}, {&Surface.YBottom(), 20}};
        for (auto [margin, v] : margins) {
            margin->SetUnitType(utPix);
            margin->SetMarginValue(v);
        }
        for (TvbkLogLinAxis* axis : {&Surface.XAxis(), &Surface.YAxis()}) {
            axis->cMin().SetValue(0);
            axis->cMax().SetValue(10);
        }
        // Runs after margins and axis ranges are set, because the scaling is derived from them.
        // Without scaling, a change of anchor fails, as the unscaled surface in a later test
        // shows.
        Surface.UpdateConvFactor(Surface.Canvas());
        Surface.UpdateScaling();
    }
};

// Owner may be null; the text then gets no screen data, which is enough for tests that do not
// switch the anchor. Where there is an owner, the tests declare it before the text, so it is
// destroyed after it.
std::unique_ptr<TvbkTextSettings> SampleText(TvbkPlotTarget* Owner, TTextAnchor Anchor, double X, double Y)
{
    auto text = std::make_unique<TvbkTextSettings>(Owner);
    text->Text().SetValue("Evaporator");
    text->TextAnchor().SetValue(Anchor);
    text->XPos = X;
    text->YPos = Y;
    if (Owner != nullptr) {
        Owner->GetScreenInfo(text->ScreenInfo);
    }
    return text;
}

// Types key by key as a user would, so the spin box sees each intermediate number. The selection
// makes the new text replace the old angle instead of extending it.
void TypeAngle(QSpinBox* Spin, const QString& Text)
{
    Spin->setFocus();
    Spin->selectAll();
    QTest::keyClicks(Spin, Text);
}

}  // namespace

TEST(FormatTextDlg, ShowsTheAngleInWholeDegreesBelowAFullTurn)
{
    struct Case {
        double Radians;
        int Degrees;
    };
    const Case cases[] = {{0, 0},          {2 * cPi, 0},       {7, 41},   {cPi / 6, 30},
                          {-cPi / 6, -30}, {4 * cPi + 0.1, 6}, {-1e300, 0}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        auto text = SampleText(nullptr, taScreen, 10, 10);
        text->Angle().SetValue(c.Radians);
        TvbkFormatTextDlg dialog;
        dialog.SetValues(*text);
        EXPECT_EQ(dialog.SpinAngle->value(), c.Degrees) << c.Radians;
    }
}

TEST(FormatTextDlg, TypedAnglesOfAFullTurnAndMoreAreTakenBackBelow360)
{
    auto text = SampleText(nullptr, taScreen, 10, 10);
    TvbkFormatTextDlg dialog;
    dialog.SetValues(*text);
    dialogtest::Open(dialog);
    struct Case {
        const char* Typed;
        int Shown;
    };
    // One dialog serves all the cases in turn. 800 loses two full turns and becomes 80, exactly
    // 360 becomes 0, and -30 and 359 are already within a turn and stay.
    for (const Case c :
         {Case{"370", 10}, Case{"800", 80}, Case{"-30", -30}, Case{"360", 0}, Case{"359", 359}}) {
        TypeAngle(dialog.SpinAngle, QString::fromLatin1(c.Typed));
        EXPECT_EQ(dialog.SpinAngle->value(), c.Shown) << c.Typed;
    }
}

// An angle other than 0 forces the angular alignment, whatever was set before. An angle of 0 turns
// only the angular alignment back to normal; a centred one is kept.
TEST(FormatTextDlg, TheAngleSetsOrClearsTheAngularAlignment)
{
    struct Case {
        TTextAlignment Before;
        const char* Typed;
        TTextAlignment After;
        double Radians;
    };
    const Case cases[] = {{taAngular, "0", taNormal, 0},
                          {taCenterHorizontal, "0", taCenterHorizontal, 0},
                          {taNormal, "30", taAngular, 30 * cPi / 180},
                          {taCenterVertical, "-45", taAngular, -45 * cPi / 180}};
    for (const Case& c : cases) {
        auto text = SampleText(nullptr, taScreen, 10, 10);
        // Starts at one radian, about 57 degrees, so that typing 0 is a real change too.
        text->Angle().SetValue(1);
        text->TextAlignment = c.Before;
        TvbkFormatTextDlg dialog;
        dialog.SetValues(*text);
        dialogtest::Open(dialog);
        TypeAngle(dialog.SpinAngle, QString::fromLatin1(c.Typed));
        Click(dialog.OKBtn);
        dialog.GetValues(*text);
        EXPECT_EQ(text->TextAlignment, c.After) << c.Typed;
        EXPECT_DOUBLE_EQ(text->Angle().Value(), c.Radians) << c.Typed;
    }
}

TEST(FormatTextDlg, SwitchingTheAnchorConvertsThePositionAndEndsAtWholePixels)
{
    TSamplePlot plot;
    auto text = SampleText(&plot.Surface, taScreen, 151.0, 97.0);
    TvbkFormatTextDlg dialog;
    dialog.SetValues(*text);
    EXPECT_TRUE(dialog.RadioScreen->isChecked());
    dialogtest::Open(dialog);

    Click(dialog.RadioCoord);
    EXPECT_TRUE(dialog.RadioCoord->isChecked());
    // Pixel 151 lies 101 pixels right of the frame's left edge, which is 2.525 units. Pixel rows
    // count downwards while the axis grows upwards, so Y is measured from the bottom edge at 280:
    // 183 / 26, about 7.04.
    EXPECT_DOUBLE_EQ(dialog.X, (151.0 - 50) / 40);
    EXPECT_DOUBLE_EQ(dialog.Y, (280.0 - 97) / 26);

    // Moved to a point between pixels, back on the screen it is a pixel.
    dialog.X = 2.51;
    dialog.Y = 5.05;
    Click(dialog.RadioScreen);
    EXPECT_TRUE(dialog.RadioScreen->isChecked());
    // 2.51 units give 50 + 100.4 = 150.4 and 5.05 units give 280 - 131.3 = 148.7, rounded to the
    // nearest pixels 150 and 149.
    EXPECT_EQ(dialog.X, 150);
    EXPECT_EQ(dialog.Y, 149);
    Click(dialog.OKBtn);
    dialog.GetValues(*text);
    EXPECT_EQ(text->TextAnchor().Value(), taScreen);
    EXPECT_EQ(text->XPos, 150);
    EXPECT_EQ(text->YPos, 149);
    EXPECT_EQ(text->ScreenInfo.XLeftPix, 50);
    EXPECT_EQ(text->ScreenInfo.DrawAreaHorz, plot.Surface.DrawArea().DrawAreaHorz);
}

TEST(FormatTextDlg, AConversionThatFailsKeepsPositionAndAnchor)
{
    // A logarithmic X axis has no pixel for x = -5.
    TSamplePlot plot;
    // The minimum is raised from 0 to 1 before the axis becomes logarithmic, since 0 has no
    // logarithm.
    plot.Surface.XAxis().cMin().SetValue(1);
    plot.Surface.XAxis().SetAxisType(atLog);
    plot.Surface.UpdateScaling();
    auto coordinates = SampleText(&plot.Surface, taCoordinates, -5, 3);
    TvbkFormatTextDlg dialog;
    dialog.SetValues(*coordinates);
    dialogtest::Open(dialog);
    Click(dialog.RadioScreen);
    // The click would have checked the other radio, so the dialog has to put the old one back.
    // Otherwise -5 and 3 would be read as pixels.
    EXPECT_TRUE(dialog.RadioCoord->isChecked());
    EXPECT_EQ(dialog.X, -5);
    EXPECT_EQ(dialog.Y, 3);

    // A surface never scaled has no data for a pixel.
    TvbkPlotSurface unscaled;
    auto screen = SampleText(&unscaled, taScreen, 20, 30);
    TvbkFormatTextDlg other;
    other.SetValues(*screen);
    dialogtest::Open(other);
    Click(other.RadioCoord);
    EXPECT_TRUE(other.RadioScreen->isChecked());
    EXPECT_EQ(other.X, 20);
    EXPECT_EQ(other.Y, 30);
    other.GetValues(*screen);
    EXPECT_EQ(screen->TextAnchor().Value(), taScreen);
}

TEST(FormatTextDlg, WritesBackOnlyValuesThatAreEnabledAndVisible)
{
    auto text = SampleText(nullptr, taCoordinates, 1, 2);
    text->Angle().SetValue(cPi / 2);
    text->TextAlignment = taAngular;
    text->Angle().SetVisible(false);
    text->Text().SetEnabled(false);
    text->TextInvisible().SetValue(false);
    const TvbkFontData font = text->TextFont().Value();
    TvbkFormatTextDlg dialog;
    dialog.SetValues(*text);
    // The dialog is not shown in this test, so isVisible() would be false for any control.
    // isHidden() tells whether the group was hidden on purpose.
    EXPECT_TRUE(dialog.GroupRotation->isHidden());
    EXPECT_FALSE(dialog.EditText->isEnabled());
    EXPECT_EQ(dialog.EditText->text().toStdString(), "Evaporator");
    EXPECT_TRUE(dialog.RadioCoord->isChecked());
    dialog.EditText->setText(QStringLiteral("Condenser"));
    // If this 0 were written back, it would also turn the angular alignment to normal. Both the
    // angle and the alignment must therefore stay.
    dialog.SpinAngle->setValue(0);
    dialog.CBTextInvisible->setChecked(true);
    dialog.GetValues(*text);
    EXPECT_EQ(text->Text().Value(), "Evaporator");
    EXPECT_DOUBLE_EQ(text->Angle().Value(), cPi / 2);
    EXPECT_EQ(text->TextAlignment, taAngular);
    EXPECT_TRUE(text->TextInvisible().Value());
    // The font lists were not touched: the font not installed here keeps
    // its name.
    EXPECT_EQ(text->TextFont().Value(), font);
}

TEST(FormatTextDlg, HelpOpensTheStoredLocalFile)
{
    std::vector<QUrl> opened;
    // Records what would be opened instead of starting a viewer. It holds a reference to the local
    // list, so the previous opener has to be restored before the test ends.
    const TvbkHelpOpener previous = vbkSetHelpOpener([&opened](const QUrl& Url) {
        opened.push_back(Url);
        return true;
    });
    testsupport::TempDir dir;
    testsupport::WriteText(dir / "text-help.pdf", "%PDF-1.4\n");
    const QString file = QString::fromStdString((dir / "text-help.pdf").string());
    TvbkFormatTextDlg dialog;
    dialog.SetHelp(file.toStdString(), 5);
    dialogtest::Open(dialog);
    Click(dialog.HelpBtn);
    // A web address is not passed on, so the list still has one entry after the second click.
    dialog.SetHelp("https://example.org/h", 5);
    Click(dialog.HelpBtn);
    vbkSetHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile(), file);
}

TEST(FormatTextDlg, SampleShowsTheTextTurnedByTheAngle)
{
    TSamplePlot plot;
    auto text = SampleText(&plot.Surface, taScreen, 100, 100);
    TvbkFontData font = text->TextFont().Value();
    font.Name = "Liberation Sans";
    vbkSetFontSize(font, 14);
    font.Color = clBlack;
    text->TextFont().SetValue(font);
    text->Angle().SetValue(30 * cPi / 180);
    TvbkFormatTextDlg dialog;
    dialog.SetValues(*text);
    dialogtest::Open(dialog);
    EXPECT_EQ(dialog.SpinAngle->value(), 30);
    const QImage sample = dialog.PaintBoxSample->grab().toImage();
    // The turned text climbs to the right: its dark pixels left of the
    // middle lie lower than those right of it.
    double leftY = 0, rightY = 0;
    int left = 0, right = 0;
    for (int y = 0; y < sample.height(); ++y) {
        for (int x = 0; x < sample.width(); ++x) {
            // Counts a pixel as text if it is darker than mid grey, and sums the rows separately
            // for the left and right halves. The means are compared below, where a larger y is
            // lower on the screen.
            if (qGray(sample.pixel(x, y)) < 128) {
                (x < sample.width() / 2 ? leftY : rightY) += y;
                ++(x < sample.width() / 2 ? left : right);
            }
        }
    }
    // Both counts are divisors below, and a half without text would say nothing about the slope.
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    EXPECT_GT(leftY / left, rightY / right + 10);
    testsupport::SaveScreenshot(dialog, "text-format");
}
