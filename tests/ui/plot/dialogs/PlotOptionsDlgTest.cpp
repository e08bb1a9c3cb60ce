/*
 * Drives the plot options dialog through its real widgets and checks what it draws and what it
 * writes back. Every test starts from SampleSettings, hands it to the dialog with SetPlotSettings
 * and then clicks, types or sets values; most of them read the result with GetPlotSettings into
 * the same settings object. DrawSample on a recording canvas gives the exact drawing calls, and
 * the last test checks rendered pixels instead. TScopedColorDialog replaces the modal colour
 * dialog, so a click on a colour button returns at once.
 */
#include "../PlotTestSupport.h"
#include "CvbkColor.h"
#include "CvbkPlotSettings.h"
#include "CvbkRecordingCanvas.h"
#include "DvbkPlotOptionsDlg.h"
#include "QtTestSupport.h"
#include "UvbkPlatformColorDialog.h"
#include "UvbkPlatformPaintBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Settings of a screen at 4 pixels per millimetre: right 10 mm, top 6 mm,
// left 20 px and bottom 40 px (5 and 10 mm).
TvbkPlotSettings SampleSettings()
{
    TvbkPlotSettings s(nullptr);
    s.SetConvFactor({4.0, 4.0});
    s.XRight().SetMarginValue(10);
    s.YTop().SetMarginValue(6);
    s.XLeft().SetMarginValue(20);
    s.YBottom().SetMarginValue(40);
    s.SetColor(clWhite);
    s.SetPlotColor(clSilver);
    s.SetCurveSelectColor(clRed);
    return s;
}

// Installs a colour dialog that answers with one colour (or Cancel).
class TScopedColorDialog {
public:
    // The installed function holds this, so the object must stay where it was built until the
    // destructor puts back the runner saved in FBefore. Started is declared before FBefore and
    // therefore exists before the function can be called.
    explicit TScopedColorDialog(TColor Answer, bool Ok = true)
        : FBefore(vbkSetColorDialog([this, Answer, Ok](QWidget*, TColor& Color) {
              // Recorded before the answer overwrites it, so a test can see which colour the
              // dialog was opened with.
              Started.push_back(Color);
              if (Ok) {
                  // On Cancel the caller's colour is left as it came in, and the false result is
                  // the only sign.
                  Color = Answer;
              }
              return Ok;
          }))
    {
    }
    ~TScopedColorDialog() { vbkSetColorDialog(FBefore); }
    std::vector<TColor> Started;

private:
    TvbkColorDialogRunner FBefore;
};

}  // namespace

TEST(PlotOptionsDlg, SampleDrawsMarginsAtHalfScaleAndSwitchingToPixelsReinterpretsTheNumbers)
{
    TvbkPlotSettings settings = SampleSettings();
    TvbkPlotOptionsDlg dlg;
    dlg.SetPlotSettings(settings);
    dlg.show();
    EXPECT_EQ(dlg.width(), 607);
    EXPECT_EQ(dlg.Sample->size(), QSize(436, 331));
    EXPECT_TRUE(dlg.RadioMargins_mm->isChecked());
    EXPECT_EQ(dlg.SpinXRight->value(), 10);
    EXPECT_EQ(dlg.SpinYTop->value(), 6);
    EXPECT_EQ(dlg.SpinXLeft->value(), 5);  // 20 px at 4 px/mm
    EXPECT_EQ(dlg.SpinYBottom->value(), 10);
    EXPECT_FALSE(dlg.SpinXLeft->isVisible());
    EXPECT_FALSE(dlg.SpinYBottom->isVisible());
    // First stays true through SetPlotSettings and show; the first DrawSample clears it.
    EXPECT_TRUE(dlg.First);

    // Half of 4 px/mm: left 10, right 20, top 12, bottom 20 pixels.
    TvbkRecordingCanvas canvas;
    dlg.DrawSample(canvas);
    EXPECT_FALSE(dlg.First);
    // In order: background, plot rectangle, bottom and left axis, diagonal, then the top and right
    // border lines. The far edges come from the sample's size: 436 - 20 = 416 and 331 - 20 = 311.
    const std::vector<std::string> mm = {"FillRect 0 0 436 331",     "FillRect 10 12 416 311",
                                         "LineTo 10 311 416 311",    "LineTo 10 311 10 12",
                                         "LineTo 10 311 416 12",     "LineTo 10 12 416 12",
                                         "LineTo 416 12 416 311"};
    EXPECT_EQ(canvas.Strs(), mm);
    EXPECT_EQ(canvas.Calls[0].Brush.Color, clWhite);
    EXPECT_EQ(canvas.Calls[1].Brush.Color, clSilver);
    EXPECT_EQ(canvas.Calls[2].Pen.Color, clBlack);
    EXPECT_EQ(canvas.Calls[4].Pen.Color, clRed);  // the diagonal in the selected-curve colour
    EXPECT_EQ(canvas.Calls[5].Pen.Color, clBlack);

    // Pixels: the same numbers at half a pixel each (2.5 rounds to 2); no border.
    QTest::mouseClick(dlg.RadioMargins_pix, Qt::LeftButton);
    // The border was on, as the seven calls above show, so this click turns it off and the list
    // below ends with the diagonal.
    QTest::mouseClick(dlg.CBDrawBorder, Qt::LeftButton);
    EXPECT_EQ(dlg.SpinXRight->value(), 10);
    canvas.Clear();
    dlg.DrawSample(canvas);
    const std::vector<std::string> pix = {"FillRect 0 0 436 331", "FillRect 2 3 431 326", "LineTo 2 326 431 326",
                                          "LineTo 2 326 2 3", "LineTo 2 326 431 3"};
    EXPECT_EQ(canvas.Strs(), pix);

    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    dlg.GetPlotSettings(settings);
    const struct {
        const TvbkMarginValue& Margin;
        int Value;
    } cases[] = {{settings.XRight(), 10}, {settings.YTop(), 6}, {settings.XLeft(), 5}, {settings.YBottom(), 10}};
    // All four margins take the new unit along with the number shown. The left one was 20 px,
    // appeared as 5 mm and is now 5 px, so the stored margin has really changed.
    for (const auto& c : cases) {
        EXPECT_EQ(c.Margin.MarginValue(), c.Value);
        EXPECT_EQ(c.Margin.UnitType(), utPix);
    }
    EXPECT_FALSE(settings.DrawBorder().Value());
}

TEST(PlotOptionsDlg, ColoursFromListsAndTheColourDialog)
{
    TvbkPlotSettings settings = SampleSettings();
    settings.SetEditBackgroundColor(false);
    TvbkPlotOptionsDlg dlg;
    dlg.SetPlotSettings(settings);
    dlg.show();
    // Only the button is locked. The list CCBack still reacts to keys and changes BackColor and
    // the sample.
    EXPECT_FALSE(dlg.BitBtnBackGroundColor->isEnabled());
    EXPECT_EQ(dlg.CCBack->SelectedColor(), clWhite);

    // A background chosen in the list shows in the sample ...
    dlg.CCBack->setFocus();
    QTest::keyClick(dlg.CCBack, Qt::Key_Up);  // White -> Aqua
    EXPECT_EQ(dlg.BackColor, clAqua);
    TvbkRecordingCanvas canvas;
    dlg.DrawSample(canvas);
    EXPECT_EQ(canvas.Calls[0].Brush.Color, clAqua);

    // ... the plot colour comes from the colour dialog, started with the one held ...
    {
        // The block limits the replacement to one click, so the earlier runner is back before the
        // next one is installed.
        TScopedColorDialog chooser(0x123456);
        QTest::mouseClick(dlg.PlotColorBtn, Qt::LeftButton);
        // An ASSERT, because Started[0] must not be read if the click opened no colour dialog.
        ASSERT_EQ(chooser.Started.size(), 1u);
        EXPECT_EQ(chooser.Started[0], clSilver);
    }
    EXPECT_EQ(dlg.PltColor, 0x123456);
    EXPECT_EQ(dlg.CCPlot->SelectedColor(), 0x123456);
    {
        TScopedColorDialog cancelled(clLime, false);
        QTest::mouseClick(dlg.SelCurvColBtn, Qt::LeftButton);
    }
    // The cancelled dialog had clLime to offer, but the held colour stays as it was.
    EXPECT_EQ(dlg.SelCurvCol, clRed);

    // ... and OK keeps the background, which the settings do not let the user edit.
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    dlg.GetPlotSettings(settings);
    EXPECT_EQ(settings.Color(), clWhite);
    EXPECT_EQ(settings.PlotColor(), 0x123456);
    EXPECT_EQ(settings.CurveSelectColor(), clRed);

    // The same key press as before, now with editing allowed, so this time Aqua gets through to
    // the settings.
    settings.SetEditBackgroundColor(true);
    TvbkPlotOptionsDlg editable;
    editable.SetPlotSettings(settings);
    editable.show();
    EXPECT_TRUE(editable.BitBtnBackGroundColor->isEnabled());
    QTest::keyClick(editable.CCBack, Qt::Key_Up);
    // OK is not clicked here: GetPlotSettings hands over what the dialog holds without the dialog
    // being accepted.
    editable.GetPlotSettings(settings);
    EXPECT_EQ(settings.Color(), clAqua);
}

TEST(PlotOptionsDlg, MarginsFollowTheirFlags)
{
    TvbkPlotSettings settings = SampleSettings();
    settings.XRight().SetVisible(false);
    settings.YTop().SetEnabled(false);
    TvbkPlotOptionsDlg dlg;
    dlg.SetPlotSettings(settings);
    dlg.show();
    EXPECT_TRUE(dlg.GroupMargins->isVisible());
    EXPECT_FALSE(dlg.SpinXRight->isVisible());
    EXPECT_FALSE(dlg.LabelXRight->isVisible());
    EXPECT_FALSE(dlg.SpinYTop->isEnabled());
    EXPECT_TRUE(dlg.GroupMargins->isEnabled());  // the top margin is off, the right one is on

    // setValue also works on hidden and disabled spin boxes, so the dialog really holds these
    // numbers when GetPlotSettings runs.
    dlg.SpinXRight->setValue(50);
    dlg.SpinYTop->setValue(50);
    dlg.SpinXLeft->setValue(7);
    QTest::mouseClick(dlg.RadioMargins_pix, Qt::LeftButton);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    dlg.GetPlotSettings(settings);
    // The invisible right margin and the disabled top margin keep both number and unit, despite
    // the 50 entered and the switch to pixels. The left spin box is not shown either, yet its 7 is
    // written, so a hidden spin box alone does not protect a margin.
    EXPECT_EQ(settings.XRight().MarginValue(), 10);
    EXPECT_EQ(settings.XRight().UnitType(), utmm);
    EXPECT_EQ(settings.YTop().MarginValue(), 6);
    EXPECT_EQ(settings.YTop().UnitType(), utmm);
    EXPECT_EQ(settings.XLeft().MarginValue(), 7);
    EXPECT_EQ(settings.XLeft().UnitType(), utPix);

    // The right margin is still invisible from above. With the top one hidden too the whole group
    // disappears, although left and bottom were not touched.
    settings.YTop().SetVisible(false);
    settings.YTop().SetEnabled(true);
    TvbkPlotOptionsDlg none;
    none.SetPlotSettings(settings);
    none.show();
    EXPECT_FALSE(none.GroupMargins->isVisible());
}

TEST(PlotOptionsDlg, RenderedDialogShowsTheSample)
{
    TvbkPlotSettings settings = SampleSettings();
    settings.SetPlotColor(clWhite);
    settings.SetColor(clSilver);
    TvbkPlotOptionsDlg dlg;
    dlg.SetPlotSettings(settings);
    dlg.show();
    // The points below are pixels of this image and match the drawing coordinates at a device
    // pixel ratio of 1.
    const QImage sample = dlg.Sample->grab().toImage();
    // The plot rectangle in the plot colour inside the background, the axes
    // in black, the diagonal in the selected-curve colour.
    EXPECT_EQ(sample.pixelColor(5, 5), QColor(192, 192, 192));
    // At x = 200 the diagonal runs near y = 171, so this point meets nothing but the plot colour.
    EXPECT_EQ(sample.pixelColor(200, 100), QColor(Qt::white));
    EXPECT_EQ(sample.pixelColor(200, 311), QColor(Qt::black));
    EXPECT_EQ(sample.pixelColor(10, 200), QColor(Qt::black));
    EXPECT_EQ(sample.pixelColor(10, 311), QColor(Qt::red));  // where the diagonal starts, drawn over the axes
    testsupport::SaveScreenshot(dlg, "plot-format");
}
