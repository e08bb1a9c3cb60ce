/*
 * Draws with TvbkQPainterCanvas on small in-memory images and reads single pixels back to pin down
 * its drawing rules: which edge pixels belong to a shape, how wide pens are, how inverting works
 * and where texts land. Images are read after the canvas block has closed, so that painting has
 * ended by then. The text tests take sizes from the canvas's own metrics and compare the ink found
 * by DarkBox with boxes computed from them, so they don't depend on exact glyph shapes.
 */
#include "CvbkQPainterCanvas.h"
#include "PlotTestSupport.h"
#include "QtTestSupport.h"
#include "vbkGrphUtil.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>

#include <cmath>

namespace {

QImage WhiteImage(int W, int H)
{
    QImage image(W, H, QImage::Format_RGB32);
    // 3780 dots per metre * 0.0254 = 96.01, which the canvas reports as 96. The font sizes
    // expected below rest on this density.
    image.setDotsPerMeterX(3780);  // 96 pixels per inch
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

bool Black(const QImage& I, int X, int Y)
{
    // An exact match: a grey pixel from a smoothed edge is neither Black nor White, so the tests
    // also notice antialiasing.
    return I.pixel(X, Y) == qRgb(0, 0, 0);
}

bool White(const QImage& I, int X, int Y)
{
    return I.pixel(X, Y) == qRgb(255, 255, 255);
}

}  // namespace

TEST(QPainterCanvas, LinesLeaveOutTheirEndPixel)
{
    QImage image = WhiteImage(40, 40);
    {
        TvbkQPainterCanvas c(image);
        c.MoveTo(2, 2);
        // Covers x 2 to 6; pixel 7 stays white. Joined segments therefore draw their shared point
        // once, which matters for inverting pens, where a second pass would undo the first.
        c.LineTo(7, 2);  // horizontal
        c.MoveTo(2, 5);
        c.LineTo(2, 12);  // vertical
        c.MoveTo(10, 10);
        c.LineTo(15, 15);  // diagonal
        c.MoveTo(30, 30);
        c.LineTo(30, 30);  // to its own start: nothing
        EXPECT_EQ(c.PenPos(), (TPoint{30, 30}));
        c.Polyline({{20, 2}, {25, 2}, {25, 6}});
        // The same rule whichever way a line runs.
        c.MoveTo(37, 20);
        c.LineTo(30, 20);  // to the left
        c.MoveTo(37, 38);
        // Runs from y 38 up to 25 and leaves out 24. Swapping the ends to draw downwards would
        // lose the start pixel and paint the end pixel.
        c.LineTo(37, 24);  // upwards
        c.MoveTo(20, 30);
        c.LineTo(12, 25);  // to the left and up
    }
    EXPECT_TRUE(Black(image, 37, 20));
    EXPECT_TRUE(Black(image, 31, 20));
    EXPECT_TRUE(White(image, 30, 20));
    EXPECT_TRUE(Black(image, 37, 38));
    EXPECT_TRUE(Black(image, 37, 25));
    EXPECT_TRUE(White(image, 37, 24));
    EXPECT_TRUE(Black(image, 20, 30));
    EXPECT_TRUE(White(image, 12, 25));
    for (int x = 2; x <= 6; ++x) {
        EXPECT_TRUE(Black(image, x, 2)) << x;
    }
    EXPECT_TRUE(White(image, 7, 2));
    EXPECT_TRUE(Black(image, 2, 11));
    EXPECT_TRUE(White(image, 2, 12));
    EXPECT_TRUE(Black(image, 14, 14));
    EXPECT_TRUE(White(image, 15, 15));
    EXPECT_TRUE(White(image, 30, 30));
    EXPECT_TRUE(Black(image, 24, 2));
    EXPECT_TRUE(Black(image, 25, 2));  // the corner: start of the second segment
    EXPECT_TRUE(Black(image, 25, 5));
    EXPECT_TRUE(White(image, 25, 6));
}

TEST(QPainterCanvas, RectanglesAndEllipsesExcludeTheirRightAndBottomEdges)
{
    QImage image = WhiteImage(60, 40);
    {
        TvbkQPainterCanvas c(image);
        c.Brush.Color = clRed;
        // Covers x 10 to 19 and y 10 to 14, with the black outline on the outermost of these
        // pixels and the red fill within it.
        c.Rectangle(10, 10, 20, 15);
        c.Pen.Style = psClear;
        c.Rectangle(30, 10, 40, 15);
        c.Pen.Style = psSolid;
        c.Ellipse(10, 20, 30, 36);
        c.Brush.Color = clBlue;
        // Covers x 45 to 49 and y 5 to 7. The corner (45, 5) is expected in blue although the pen
        // is solid again: FillRect draws no outline.
        c.FillRect({45, 5, 50, 8});
    }
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_TRUE(Black(image, 10, 10));
    EXPECT_TRUE(Black(image, 19, 14));
    EXPECT_TRUE(White(image, 20, 12));
    EXPECT_TRUE(White(image, 15, 15));
    EXPECT_EQ(image.pixel(15, 12), red);
    // Without a pen the fill covers the same pixels.
    EXPECT_EQ(image.pixel(30, 10), red);
    EXPECT_EQ(image.pixel(39, 14), red);
    EXPECT_TRUE(White(image, 40, 12));
    EXPECT_TRUE(White(image, 35, 15));
    // The ellipse stays inside its box.
    const QRect e = plottest::DarkBox(image, QRect(0, 18, 60, 22));
    // The search starts at row 18, below the rectangles, which end at row 14. Both corners given
    // to QRect are inclusive, so 29 and 35 match the exclusive edges 30 and 36.
    EXPECT_EQ(e, QRect(QPoint(10, 20), QPoint(29, 35)));
    EXPECT_EQ(image.pixel(20, 28), red);
    EXPECT_EQ(image.pixel(45, 5), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(49, 7), qRgb(0, 0, 255));
    EXPECT_TRUE(White(image, 50, 7));
    EXPECT_TRUE(White(image, 49, 8));
}

TEST(QPainterCanvas, PenWidthIsInPixelsAndInvertingTwiceRestores)
{
    QImage image = WhiteImage(40, 40);
    {
        TvbkQPainterCanvas c(image);
        // Three pixels centred on the line: rows 9, 10 and 11.
        c.Pen.Width = 3;
        c.MoveTo(5, 10);
        c.LineTo(30, 10);
        // Width 0 still draws a line one pixel wide.
        c.Pen.Width = 0;
        c.MoveTo(5, 20);
        c.LineTo(30, 20);
        c.SetPixel(35, 35, clLime);
    }
    EXPECT_TRUE(Black(image, 15, 9));
    EXPECT_TRUE(Black(image, 15, 10));
    EXPECT_TRUE(Black(image, 15, 11));
    EXPECT_TRUE(White(image, 15, 8));
    EXPECT_TRUE(White(image, 15, 12));
    EXPECT_TRUE(Black(image, 15, 20));
    EXPECT_TRUE(White(image, 15, 21));
    EXPECT_EQ(image.pixel(35, 35), qRgb(0, 255, 0));

    // QImage shares its data until one side is written to, so painting on image later leaves this
    // copy as it was.
    const QImage before = image;
    // Each call makes its own canvas, so painting has ended before the image is compared.
    auto invert = [&image](bool FocusTwice) {
        TvbkQPainterCanvas c(image);
        c.Pen.Mode = pmNotXor;
        c.Pen.Color = clBlack;  // not (black xor below) inverts
        c.MoveTo(0, 0);
        c.LineTo(39, 39);
        c.MoveTo(0, 10);
        c.LineTo(39, 10);
        // Drawn twice in a row, the focus rectangle has to cancel itself; a remainder would make
        // the final comparison fail.
        if (FocusTwice) {
            c.DrawFocusRect({2, 2, 12, 12});
            c.DrawFocusRect({2, 2, 12, 12});
        }
    };
    invert(false);
    EXPECT_NE(image, before);
    // (15, 10) lies in the black line of width 3 and (30, 30) on white ground. Each is crossed by
    // just one of the two lines; at (10, 10), where they meet, the pixel is inverted twice and
    // shows nothing.
    EXPECT_TRUE(White(image, 15, 10));  // black inverted
    EXPECT_TRUE(Black(image, 30, 30));  // white inverted
    invert(true);
    EXPECT_EQ(image, before);
}

TEST(QPainterCanvas, FontsAreSizedAtTheDeviceResolutionWithMetricsAndOutlineValues)
{
    QImage image = WhiteImage(200, 100);
    TvbkQPainterCanvas c(image);
    c.Font.Name = "Times New Roman";
    vbkSetFontSize(c.Font, 10);
    EXPECT_EQ(QFontInfo(c.QtFont(c.Font)).family(), QStringLiteral("Liberation Serif"));
    // 10 points * 96 / 72 = 13.3, rounded to 13; at 192 pixels per inch below it is 26.7, rounded
    // to 27.
    EXPECT_EQ(c.QtFont(c.Font).pixelSize(), 13);
    const TTextMetric m = c.GetTextMetrics();
    EXPECT_EQ(m.tmHeight, c.TextHeight("Ag"));
    EXPECT_EQ(m.tmAscent + m.tmDescent, m.tmHeight);
    EXPECT_GE(m.tmInternalLeading, 0);
    EXPECT_GE(m.tmExternalLeading, 0);
    EXPECT_GT(m.tmAveCharWidth, 0);
    EXPECT_EQ(m.tmWeight, 400);
    TOutlineTextMetric o;
    ASSERT_TRUE(c.GetOutlineTextMetrics(o));
    EXPECT_GT(o.otmAscent, 0);
    // The outline descent is signed and lies below the baseline, unlike tmDescent, which is added
    // to the ascent to give the height.
    EXPECT_LT(o.otmDescent, 0);
    EXPECT_GT(o.otmEMSquare, 0u);
    EXPECT_GT(c.TextWidth("WWWW"), c.TextWidth("iiii"));
    EXPECT_EQ(c.PixelsPerInchX(), 96);
    // At 192 pixels per inch the same font has twice the pixels.
    QImage fine(10, 10, QImage::Format_RGB32);
    fine.setDotsPerMeterX(7559);
    fine.setDotsPerMeterY(7559);
    TvbkQPainterCanvas f(fine);
    // The font data comes from the other canvas on purpose: the pixel size must follow the canvas
    // that converts it.
    EXPECT_EQ(f.QtFont(c.Font).pixelSize(), 27);
}

// The five anchored texts and the rotated ones at 0, pi/6 and pi/2, each at
// a red cross on its anchor: each text must touch its cross at the named
// corner or edge middle and lie wholly on the picture; the rotated texts
// read upwards.
TEST(QPainterCanvas, AnchoredAndRotatedTextsTouchTheirAnchors)
{
    QImage image = WhiteImage(640, 420);
    struct Anchor {
        int X, Y;
        const char* Text;
    };
    // The order is tied to the case numbers in the switch and to the indexes 6 and 7 used in the
    // checks at the end.
    const Anchor anchors[] = {{60, 60, "BottomLeft"},      {320, 60, "BottomCenter"}, {580, 60, "BottomRight"},
                              {60, 140, "LeftMiddle"},     {580, 140, "RightMiddle"}, {80, 330, "Rotated 0"},
                              {300, 330, "Rotated pi/6"}, {560, 330, "Rotated pi/2"}};
    const double pi = 3.14159265358979323846;
    // The box each text should fill, from its extent and anchor. Entry 6 stays empty, since a
    // slanted text doesn't fill an upright box; it gets its own checks.
    QRect cells[8];
    {
        TvbkQPainterCanvas c(image);
        c.Font.Name = "Liberation Serif";
        vbkSetFontSize(c.Font, 16);
        c.Font.Color = clBlack;
        c.Brush.Style = bsClear;
        for (int i = 0; i < 8; ++i) {
            const TSize e = c.TextExtent(anchors[i].Text);
            const int x = anchors[i].X, y = anchors[i].Y;
            switch (i) {
                case 0:
                    TextOutBottomLeft(x, y, c, anchors[i].Text);
                    cells[i] = QRect(x, y - e.cy, e.cx, e.cy);
                    break;
                case 1:
                    TextOutBottomCenter(x, y, c, anchors[i].Text);
                    cells[i] = QRect(x - e.cx / 2, y - e.cy, e.cx, e.cy);
                    break;
                case 2:
                    TextOutBottomRight(x, y, c, anchors[i].Text);
                    cells[i] = QRect(x - e.cx, y - e.cy, e.cx, e.cy);
                    break;
                case 3:
                    TextOutLeftMiddle(x, y, c, anchors[i].Text);
                    // Not the same as y - e.cy / 2 for odd heights: with 25 the top is y + 12 - 25
                    // = y - 13, so the odd pixel goes above the anchor.
                    cells[i] = QRect(x, y + e.cy / 2 - e.cy, e.cx, e.cy);
                    break;
                case 4:
                    TextOutRightMiddle(x, y, c, anchors[i].Text);
                    cells[i] = QRect(x - e.cx, y + e.cy / 2 - e.cy, e.cx, e.cy);
                    break;
                case 5:
                    TextOutRotated(x, y, 0, c, anchors[i].Text);
                    cells[i] = QRect(x, y - e.cy, e.cx, e.cy);
                    break;
                case 6:
                    TextOutRotated(x, y, pi / 6, c, anchors[i].Text);
                    break;
                case 7:
                    TextOutRotated(x, y, pi / 2, c, anchors[i].Text);
                    // A quarter turn swaps width and height: the text runs up from the anchor by
                    // its width, and its height extends to the left.
                    cells[i] = QRect(x - e.cy, y - e.cx, e.cy, e.cx);
                    break;
            }
        }
        // The crosses, in red, over the texts.
        c.Pen.Color = clRed;
        for (const Anchor& a : anchors) {
            c.MoveTo(a.X - 12, a.Y);
            // 13 because the end pixel is left out: the arm covers 12 pixels on either side of the
            // anchor.
            c.LineTo(a.X + 13, a.Y);
            c.MoveTo(a.X, a.Y - 12);
            c.LineTo(a.X, a.Y + 13);
        }
    }
    testsupport::SaveScreenshot(image, "anchored-texts");

    for (int i = 0; i < 8; ++i) {
        if (i == 6) {
            continue;
        }
        // The ink lies in the text's cell and reaches near the cell's edges.
        const QRect ink = plottest::DarkBox(image, cells[i].adjusted(-30, -30, 30, 30), 100);
        ASSERT_FALSE(ink.isEmpty()) << anchors[i].Text;
        // The search reached 30 pixels beyond the cell, so misplaced ink is found and fails here;
        // a search of the cell alone would have cut it off.
        EXPECT_TRUE(cells[i].adjusted(-1, -1, 1, 1).contains(ink)) << anchors[i].Text;
        // Guards against a text that is inside its cell but far too small or partly missing.
        EXPECT_GT(ink.width() * ink.height(), cells[i].width() * cells[i].height() / 3) << anchors[i].Text;
    }
    // Reading upwards: the text of pi/2 is taller than wide and ends above
    // its anchor; its lower edge (the right side) touches the cross.
    const QRect up = plottest::DarkBox(image, cells[7].adjusted(-30, -30, 30, 30), 100);
    EXPECT_GT(up.height(), 3 * up.width());
    EXPECT_LE(up.bottom(), anchors[7].Y);
    EXPECT_GE(up.right(), anchors[7].X - 6);
    // Thirty degrees: the ink starts at the anchor and climbs to the right.
    const QRect slope = plottest::DarkBox(image, QRect(280, 200, 200, 140), 100);
    EXPECT_GE(slope.left(), anchors[6].X - 16);
    // At 30 degrees a run of 100 pixels goes 87 to the right and 50 up, so these limits tell a
    // slanted text from a level or an upright one.
    EXPECT_LT(slope.top(), anchors[6].Y - 40);
    EXPECT_GT(slope.right(), anchors[6].X + 80);
    // Allows ink in columns 2 to 637 and rows 2 to 417. Ink nearer to the border could belong to a
    // text that the picture cuts off.
    EXPECT_TRUE(QRect(0, 0, 640, 420).adjusted(2, 2, -2, -2).contains(plottest::DarkBox(image, {}, 100)));
}
