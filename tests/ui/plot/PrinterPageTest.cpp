/*
 * Checks how the current printer's page is worked out in pixels and millimetres. Fake printers
 * with chosen densities, sizes and offsets are put in place through TScopedPrinter, and
 * GetPrinterPageInfo and GetPageSize_mm then answer for that printer, so a scope has to be open
 * before the page is read. The last test sends a Qt PDF printer down the same path, draws a frame
 * as large as the printable area and measures it on the page that pdftoppm renders.
 */
#include "CvbkQPainterCanvas.h"
#include "CvbkRecordingCanvas.h"
#include "PlotTestSupport.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "vbkMath.h"
#include "vbkPrnInfo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

using plottest::TFakePrinter;
using plottest::TScopedPrinter;

TEST(PrinterPage, WithoutAPrinterTheA4PageOfA300DpiPrinterStandsIn)
{
    TFakePrinter none;
    none.Count = 0;
    TScopedPrinter scope(none);
    const TPageSize_pix p = GetPrinterPageInfo();
    EXPECT_EQ(p.PhysicalWidth, 2481);
    EXPECT_EQ(p.PrintableHeight, 3407);
    EXPECT_EQ(p.LeftGutter, 65);
    EXPECT_FLOAT_EQ(p.XPixPrInch, 300.0f);
    const TPageSize_mm mm = GetPageSize_mm();
    // Pixel counts divided by 300 / 25.4 = 11.811024 pixels per millimetre: 2481 gives 210.058 and
    // the left gutter of 65 gives 5.503. Across the page the parts add up again: 5.503 + 199.644 +
    // 4.911 = 210.058.
    const float expected[] = {210.058f, 296.926f, 199.644f, 288.459f, 5.503f, 4.911f, 4.233f, 4.233f};
    const float got[] = {mm.PhysicalWidth, mm.PhysicalHeight, mm.PrintableWidth, mm.PrintableHeight,
                         mm.LeftGutter,    mm.RightGutter,    mm.TopGutter,      mm.BottomGutter};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(got[i], expected[i], 0.0006) << i;
    }
    EXPECT_FLOAT_EQ(mm.XPixPrUnit, 11.811024f);

    TvbkRecordingCanvas screen;  // 96 pixels per inch
    double w = 0, h = 0;
    GetPaperSizeOnCanvas(screen, w, h);
    // The paper's pixels are scaled by canvas density over printer density and stay unrounded:
    // 2481 * 96 / 300 = 793.92, and with 120 pixels per inch 992.4.
    EXPECT_NEAR(w, 793.92, 1e-9);
    EXPECT_NEAR(h, 1122.24, 1e-9);
    screen.DpiX = 120;
    GetPaperSizeOnCanvas(screen, w, h);
    EXPECT_NEAR(w, 992.4, 1e-9);
}

TEST(PrinterPage, APrinterWithoutPaperSizeOrOffsetGetsA4AndCentredStrips)
{
    TFakePrinter p600;
    p600.DpiX = p600.DpiY = 600;
    p600.HasPhysical = false;
    p600.HasOffset = false;
    p600.PageW = 4800;
    p600.PageH = 6800;
    TScopedPrinter scope(p600);
    const TPageSize_pix p = GetPrinterPageInfo();
    // A4 is 210 x 297 mm: 210 * 600 / 25.4 = 4960.6 and 297 * 600 / 25.4 = 7015.7, both rounded to
    // the nearest pixel.
    EXPECT_EQ(p.PhysicalWidth, 4961);
    EXPECT_EQ(p.PhysicalHeight, 7016);
    // 161 and 216 pixels to share: the odd one goes right.
    EXPECT_EQ(p.LeftGutter, 80);
    EXPECT_EQ(p.RightGutter, 81);
    EXPECT_EQ(p.TopGutter, 108);
    EXPECT_EQ(p.BottomGutter, 108);
    EXPECT_FLOAT_EQ(p.XPixPrUnit, static_cast<float>(600 / 25.4));

    // Told by the printer: taken as told; right and bottom from the rest.
    p600.HasPhysical = p600.HasOffset = true;
    p600.PhysW = 4960;
    p600.PhysH = 7015;
    p600.OffsetL = 70;
    p600.OffsetT = 100;
    const TPageSize_pix told = GetPrinterPageInfo();
    // 90 pixels. The told width is one less than the computed A4 width, so a page still using 4961
    // would show up here as 91.
    EXPECT_EQ(told.RightGutter, 4960 - 4800 - 70);
    EXPECT_EQ(told.BottomGutter, 7015 - 6800 - 100);
}

TEST(PrinterPage, MillimetresUseTheDensityOfTheirDirection)
{
    TFakePrinter square;
    square.DpiX = square.DpiY = 600;
    square.PhysW = 4961;
    square.PhysH = 7016;
    square.PageW = 4800;
    square.PageH = 6800;
    TFakePrinter tall = square;
    // The same paper with twice the dots downwards. Heights converted with the horizontal density
    // would come out doubled, about 594 mm for 297, while the widths would still agree.
    tall.DpiY = 1200;
    tall.PhysH = 2 * 7016;
    tall.PageH = 2 * 6800;
    tall.OffsetT = 2 * square.OffsetT;
    TPageSize_mm a, b;
    {
        TScopedPrinter scope(square);
        a = GetPageSize_mm();
    }
    {
        TScopedPrinter scope(tall);
        b = GetPageSize_mm();
    }
    EXPECT_FLOAT_EQ(a.PhysicalHeight, b.PhysicalHeight);
    EXPECT_FLOAT_EQ(a.PrintableHeight, b.PrintableHeight);
    EXPECT_FLOAT_EQ(a.TopGutter, b.TopGutter);
    EXPECT_FLOAT_EQ(a.PhysicalWidth, b.PhysicalWidth);
    EXPECT_NEAR(a.PhysicalHeight, 297.0, 0.05);
}

TEST(PrinterPage, NoCurrentPrinterSelectsTheDefaultThenTheFirstAndAFailureGivesTheFallback)
{
    TFakePrinter p;
    p.Count = 2;
    p.Index = -1;
    p.DefaultIndex = -1;  // no default printer
    p.DpiX = p.DpiY = 600;
    TScopedPrinter scope(p);
    EXPECT_FLOAT_EQ(GetPrinterPageInfo().XPixPrInch, 600.0f);
    EXPECT_EQ(p.Index, 0);

    // The call above left printer 0 selected, so the index has to go back to -1 before the default
    // can be tried.
    p.Index = -1;
    p.DefaultIndex = 1;
    GetPrinterPageInfo();
    EXPECT_EQ(p.Index, 1);

    p.Index = -1;
    p.ThrowOnSelect = true;
    // The exception from selecting must not reach the caller; the page is then the same as with no
    // printer at all.
    EXPECT_EQ(GetPrinterPageInfo().PhysicalWidth, FallbackPageSize().PhysicalWidth);
}

TEST(PrinterPage, APdfPrinterGivesItsPageAndAFrameOnItLiesAtTheMargins)
{
    testsupport::TempDir dir;
    const std::string pdf = (dir.path() / "frame.pdf").string();
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString(pdf));
    qprinter.setPageSize(QPageSize(QPageSize::A4));
    qprinter.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    TvbkQtPrinter printer(qprinter);
    TScopedPrinter scope(printer);

    const TPageSize_mm mm = GetPageSize_mm();
    EXPECT_NEAR(mm.PrintableWidth, 200, 0.1);
    EXPECT_NEAR(mm.PrintableHeight, 287, 0.1);
    EXPECT_NEAR(mm.PhysicalWidth, 210, 0.1);
    EXPECT_NEAR(mm.LeftGutter, 5, 0.1);
    EXPECT_NEAR(mm.BottomGutter, 5, 0.1);

    const TPageSize_pix px = GetPrinterPageInfo();
    {
        // The canvas lives in its own block because the PDF is complete only once painting on it
        // has ended, and pdftoppm reads the file right after.
        TvbkQPainterCanvas canvas(qprinter);
        EXPECT_NEAR(canvas.HorzRes(), px.PrintableWidth, 5);  // Qt's device rounds through points
        canvas.Brush.Style = bsClear;
        // Half a millimetre is about 2 pixels at the 100 dpi used for rendering, enough for the
        // line to stay dark in the picture.
        canvas.Pen.Width = RoundHalfEven(px.XPixPrUnit * 0.5);  // half a millimetre
        canvas.Rectangle(0, 0, px.PrintableWidth, px.PrintableHeight);
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) is needed";
    const std::string prefix = (dir.path() / "frame").string();
    ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), QString::fromStdString(pdf),
                                           QString::fromStdString(prefix)}),
              0);
    const QImage page(QString::fromStdString(prefix + ".png"));
    ASSERT_FALSE(page.isNull());
    testsupport::SaveScreenshot(page, "a4-frame-5mm");
    // 100 dpi: the paper is 827 x 1169 pixels, 5 mm are 19.7.
    EXPECT_NEAR(page.width(), 827, 1);
    EXPECT_NEAR(page.height(), 1169, 1);
    const QRect frame = plottest::DarkBox(page);
    EXPECT_NEAR(frame.left(), 19.7, 2.5);
    EXPECT_NEAR(frame.top(), 19.7, 2.5);
    // QRect's right() is the last column inside the box, hence the 1: the difference counts the
    // columns to the right of the frame.
    EXPECT_NEAR(page.width() - 1 - frame.right(), 19.7, 2.5);
    EXPECT_NEAR(page.height() - 1 - frame.bottom(), 19.7, 2.5);
    // A frame, not a filled box: the middle of the page is white.
    EXPECT_GT(qGray(page.pixel(page.width() / 2, page.height() / 2)), 200);
}
