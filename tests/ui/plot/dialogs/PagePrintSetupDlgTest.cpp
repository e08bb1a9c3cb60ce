/*
 * Checks the page setup dialog against a fake printer, so paper size and margins are known
 * exactly. Print settings go in through SetPrintSettings; showing the dialog then fetches the page
 * from the printer and narrows the margin ranges, and GetPrintSettings writes the result back. The
 * preview is tested by painting into a recording canvas and comparing the calls, and in one test
 * also by looking at pixels. The help button is tested with a replaced opener.
 */
#include "../PlotTestSupport.h"
#include "CvbkPrintSettings.h"
#include "CvbkRecordingCanvas.h"
#include "DvbkPagePrintSetupDlg.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformHelp.h"
#include "UvbkPlatformPaintBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <fstream>
#include <vector>

using plottest::TFakePrinter;
using plottest::TScopedPrinter;

namespace {

// An A4 printer at 10 pixels per millimetre with 5 mm strips on every side:
// 210 x 297 mm of paper, 200 x 287 mm printable.
TFakePrinter A4Printer(TPrinterOrientation Orientation = poPortrait)
{
    TFakePrinter p;
    // 254 dots per inch over 25.4 mm per inch gives 10 pixels per millimetre, so 2100 pixels are
    // 210 mm.
    p.DpiX = p.DpiY = 254;
    const bool portrait = Orientation == poPortrait;
    p.PhysW = portrait ? 2100 : 2970;
    p.PhysH = portrait ? 2970 : 2100;
    // Takes off 50 pixels on both sides, which matches the offsets below. The strips stay the same
    // when the paper is turned.
    p.PageW = p.PhysW - 100;
    p.PageH = p.PhysH - 100;
    p.OffsetL = p.OffsetT = 50;
    p.Orient = Orientation;
    return p;
}

// The two flags decide whether the dialog offers the margin and whether it may write it back.
TvbkInteger Margin(int Value, bool Enabled = true, bool Visible = true)
{
    TvbkInteger v(Value);
    v.SetEnabled(Enabled);
    v.SetVisible(Visible);
    return v;
}

// Keeps only the circles, in drawing order, so the holes can be compared without the rest of the
// page.
std::vector<std::string> Ellipses(const TvbkRecordingCanvas& Canvas)
{
    std::vector<std::string> out;
    for (const TvbkCanvasCall& c : Canvas.CallsNamed("Ellipse")) {
        out.push_back(c.Str());
    }
    return out;
}

}  // namespace

TEST(PagePrintSetupDlg, MarginBoundsComeFromThePrinterPageWhenShown)
{
    TFakePrinter printer = A4Printer();
    // The printer is declared before the scope that uses it, so it outlives the scope.
    TScopedPrinter scope(printer);
    TvbkPrintSettings ps;
    ps.SetXLeft(Margin(3));
    ps.SetXRight(Margin(250));
    ps.SetYTop(Margin(12));
    ps.SetYBottom(Margin(30));

    TvbkPagePrintSetupDlg dlg;
    dlg.SetPrintSettings(ps);
    EXPECT_EQ(dlg.SpinLeft->value(), 3);
    EXPECT_EQ(dlg.SpinRight->value(), 200);  // the form's range before the printer is asked
    dlg.show();

    EXPECT_FLOAT_EQ(dlg.PageSize_mm.PhysicalWidth, 210.0f);
    // The lower bound is one above the 5 mm strip. The upper bounds are 20 mm less than the paper:
    // 210 - 20 = 190 across and 297 - 20 = 277 down. A value outside its range moves to the
    // nearest bound, so the right margin of 250 is cut to 200 and then to 190.
    const struct {
        QSpinBox* Spin;
        int Min, Max, Value;
    } cases[] = {{dlg.SpinLeft, 6, 190, 6},  // 3 mm lies in the printer's strip: raised
                 {dlg.SpinRight, 6, 190, 190},
                 {dlg.SpinTop, 6, 277, 12},
                 {dlg.SpinBottom, 6, 277, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Spin->objectName().toStdString());
        EXPECT_EQ(c.Spin->minimum(), c.Min);
        EXPECT_EQ(c.Spin->maximum(), c.Max);
        EXPECT_EQ(c.Spin->value(), c.Value);
    }
    EXPECT_FALSE(dlg.PassiveChange);
    // The preview is the paper at one pixel per millimetre; the dialog ends 7 px right of it.
    EXPECT_EQ(dlg.Outline->size(), QSize(210, 297));
    EXPECT_EQ(dlg.width(), dlg.Outline->x() + 210 + 7);
    EXPECT_GE(dlg.height(), dlg.Outline->y() + 297);

    // Typing a margin and OK: the shown values are written.
    dlg.SpinTop->selectAll();
    QTest::keyClicks(dlg.SpinTop, "25");
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    dlg.GetPrintSettings(ps);
    // The adjusted margins are written too: the stored 3 and 250 become 6 and 190 without the user
    // touching them.
    EXPECT_EQ(ps.XLeft().IntValue(), 6);
    EXPECT_EQ(ps.XRight().IntValue(), 190);
    EXPECT_EQ(ps.YTop().IntValue(), 25);
    EXPECT_EQ(ps.YBottom().IntValue(), 30);
}

TEST(PagePrintSetupDlg, PreviewDrawsMarginsAxisSketchAndPunchHoles)
{
    TFakePrinter printer = A4Printer();
    TScopedPrinter scope(printer);
    TvbkPrintSettings ps;
    // The order is left, right, top, bottom. At one pixel per millimetre the margin rectangle thus
    // runs from 20, 10 to 210 - 15 = 195 and 297 - 30 = 267.
    ps.SetMargins(Margin(20), Margin(15), Margin(10), Margin(30));
    TvbkBoolean off(false);
    ps.SetFramePlot(off);
    ps.SetIndicateHoles(off);

    TvbkPagePrintSetupDlg dlg;
    dlg.SetPrintSettings(ps);
    dlg.show();

    TvbkRecordingCanvas canvas;
    dlg.FormPaint(canvas);
    // The two axis lines lie 10 pixels inside the margin rectangle: down the left side from 30, 20
    // to 30, 257, then right to 185, 257.
    std::vector<std::string> expected = {"FillRect 0 0 210 297", "Rectangle 20 10 195 267", "LineTo 30 20 30 257",
                                         "LineTo 30 257 185 257"};
    EXPECT_EQ(canvas.Strs(), expected);
    EXPECT_EQ(canvas.Calls[1].Pen.Width, 1);

    // "Indicate holes": four circles of 6 px at x = 9 down the left edge.
    QTest::mouseClick(dlg.CheckIndicate, Qt::LeftButton);
    canvas.Clear();
    dlg.FormPaint(canvas);
    // The centres are at y = 25, 105, 185 and 265, so the holes are 80 pixels apart.
    expected = {"Ellipse 6 22 12 28", "Ellipse 6 102 12 108", "Ellipse 6 182 12 188", "Ellipse 6 262 12 268"};
    EXPECT_EQ(Ellipses(canvas), expected);

    // "Frame plot": the margin rectangle with a 2 px pen and no axis sketch.
    QTest::mouseClick(dlg.CheckFrame, Qt::LeftButton);
    canvas.Clear();
    dlg.FormPaint(canvas);
    ASSERT_EQ(canvas.CallsNamed("Rectangle").size(), 1u);
    EXPECT_EQ(canvas.CallsNamed("Rectangle")[0].Pen.Width, 2);
    EXPECT_TRUE(canvas.CallsNamed("LineTo").empty());

    // What a user sees: the page with its margin frame and the holes.
    dlg.Outline->repaint();
    // Reads the real widget instead of the recorded calls, to prove that the preview on the screen
    // is painted the same way. The last point checked lies on the top margin line at y = 10.
    const QImage page = dlg.Outline->grab().toImage();
    EXPECT_EQ(page.pixelColor(9, 22), QColor(Qt::black));  // top of the first hole
    EXPECT_EQ(page.pixelColor(9, 25), QColor(Qt::white));  // its inside
    EXPECT_EQ(page.pixelColor(100, 10), QColor(Qt::black));
    testsupport::SaveScreenshot(dlg, "page-setup-portrait");
}

TEST(PagePrintSetupDlg, OnALandscapePrinterTheHolesRunAlongTheTop)
{
    TFakePrinter printer = A4Printer(poLandscape);
    TScopedPrinter scope(printer);
    TvbkPrintSettings ps;
    TvbkPagePrintSetupDlg dlg;
    dlg.SetPrintSettings(ps);  // frame and holes on by default
    dlg.show();
    EXPECT_EQ(dlg.Outline->size(), QSize(297, 210));
    // The bounds swap with the paper: 297 - 20 across and 210 - 20 down.
    EXPECT_EQ(dlg.SpinRight->maximum(), 277);
    EXPECT_EQ(dlg.SpinTop->maximum(), 190);

    TvbkRecordingCanvas canvas;
    dlg.FormPaint(canvas);
    // These are the portrait holes with x and y exchanged, now 9 pixels below the top edge.
    const std::vector<std::string> expected = {"Ellipse 22 6 28 12", "Ellipse 102 6 108 12", "Ellipse 182 6 188 12",
                                               "Ellipse 262 6 268 12"};
    EXPECT_EQ(Ellipses(canvas), expected);
    testsupport::SaveScreenshot(dlg, "page-setup-landscape");
}

TEST(PagePrintSetupDlg, OnlyEnabledAndVisibleValuesAreWrittenBack)
{
    TFakePrinter printer = A4Printer();
    TScopedPrinter scope(printer);
    TvbkPrintSettings ps;
    // Left and bottom are fully offered, right is hidden and top is disabled, so each way of
    // withdrawing a margin is covered next to one that can change.
    ps.SetMargins(Margin(20), Margin(21, true, false), Margin(22, false, true), Margin(23));
    TvbkBoolean hiddenFrame(true);
    hiddenFrame.SetVisible(false);
    ps.SetFramePlot(hiddenFrame);
    TvbkInteger addWidth(2);
    addWidth.SetVisible(false);
    ps.SetAddWidth(addWidth);

    TvbkPagePrintSetupDlg dlg;
    dlg.SetPrintSettings(ps);
    dlg.show();
    EXPECT_TRUE(dlg.GroupMargin->isVisible());
    EXPECT_FALSE(dlg.SpinRight->isVisible());
    EXPECT_FALSE(dlg.LabelRight->isVisible());
    EXPECT_TRUE(dlg.SpinTop->isVisible());
    EXPECT_FALSE(dlg.SpinTop->isEnabled());
    EXPECT_FALSE(dlg.CheckFrame->isVisible());
    EXPECT_FALSE(dlg.SpinAddWidth->isVisible());
    EXPECT_FALSE(dlg.LabelAddWidth->isVisible());
    EXPECT_TRUE(dlg.LabelAdd->isVisible());  // "Add :" and "to linewidth" always stay
    EXPECT_TRUE(dlg.LabelToLineWidth->isVisible());

    // Every control changed behind the user's back; only the left and bottom
    // margins and the check boxes that are shown and enabled may take theirs.
    for (QSpinBox* spin : {dlg.SpinLeft, dlg.SpinRight, dlg.SpinTop, dlg.SpinBottom}) {
        // 40 lies within the range of each margin, so a margin that keeps its old number does so
        // because of its flags and not because of a bound.
        spin->setValue(40);
    }
    dlg.SpinAddWidth->setValue(9);
    QTest::mouseClick(dlg.CheckIndicate, Qt::LeftButton);  // on -> off
    QTest::mouseClick(dlg.CBAllBlack, Qt::LeftButton);     // off -> on
    // Set in code because the box is hidden and a mouse click could not reach it.
    dlg.CheckFrame->setChecked(false);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    dlg.GetPrintSettings(ps);
    EXPECT_EQ(ps.XLeft().IntValue(), 40);
    EXPECT_EQ(ps.XRight().IntValue(), 21);
    EXPECT_EQ(ps.YTop().IntValue(), 22);
    EXPECT_EQ(ps.YBottom().IntValue(), 40);
    EXPECT_TRUE(ps.FramePlot().Value());
    EXPECT_EQ(ps.AddWidth().IntValue(), 2);
    EXPECT_FALSE(ps.IndicateHoles().Value());
    EXPECT_TRUE(ps.AllBlack().Value());
    EXPECT_FALSE(ps.XRight().Visible());  // the flags stay as they were

    // No margin shown: the group goes.
    TvbkPrintSettings hidden;
    hidden.SetMargins(Margin(10, true, false), Margin(10, true, false), Margin(10, true, false),
                      Margin(10, true, false));
    TvbkPagePrintSetupDlg dlg2;
    dlg2.SetPrintSettings(hidden);
    dlg2.show();
    EXPECT_FALSE(dlg2.GroupMargin->isVisible());
}

TEST(PagePrintSetupDlg, HelpOpensOnlyAnExistingLocalFile)
{
    testsupport::TempDir dir;
    const std::string pdf = (dir / "manual.pdf").string();
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before a dialog looks for it.
    std::ofstream(pdf) << "%PDF-1.4\n";
    std::vector<QUrl> opened;
    const TvbkHelpOpener before = vbkSetHelpOpener([&](const QUrl& Url) {
        opened.push_back(Url);
        return true;
    });
    // A known name is set so the loop can see that the dialog leaves the application's own help
    // file as it was after each click.
    vbkSetApplicationHelpFile("program.pdf");

    // A web address, a file that does not exist and a directory are all refused; only the last
    // entry, an existing file, reaches the opener. Each gets a fresh dialog.
    for (const std::string& file : {std::string("https://example.org/h"), (dir / "missing.pdf").string(),
                                    dir.path().string(), pdf}) {
        TvbkPagePrintSetupDlg dlg;
        dlg.SetHelp(file, 4711);
        QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
        EXPECT_EQ(vbkApplicationHelpFile(), "program.pdf") << file;
        EXPECT_EQ(dlg.result(), 0) << "help does not close the dialog";
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(pdf)));

    // The opener refers to the local list and must not stay installed once this test has ended.
    vbkSetHelpOpener(before);
    vbkSetApplicationHelpFile("");
}
