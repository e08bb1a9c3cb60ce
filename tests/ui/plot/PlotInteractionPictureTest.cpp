/*
 * Drives a plot surface with simulated mouse input and checks the result on grabbed images as well
 * as on the list of overlay marks. Each test builds its own drawn plot, turns data coordinates
 * into pixels, performs a gesture, grabs the widget, then ends the gesture and grabs again to see
 * that its traces have gone. Lines are judged by the share of dark pixels along them, and the
 * curve selection by counting pixels of its colour. Widget points serve directly as image pixels,
 * which needs a device pixel ratio of 1.
 */
#include "PlotInteractionSupport.h"
#include "QtTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using plottest::TDrawnPlot;

namespace {

std::vector<std::string> MarkNames(TvbkPlotSurface& S)
{
    std::vector<std::string> names;
    for (const TvbkCanvasCall& c : S.OverlayMarks()) {
        names.push_back(c.Name);
    }
    return names;
}

// The limit is on the sum of the channels, so pure red or blue (255) is not dark, while grey 66,
// 66, 66 (198) is.
bool Dark(QRgb P)
{
    return qRed(P) + qGreen(P) + qBlue(P) < 200;
}

// Dark pixels on the straight line between two points (one pixel either
// side), of all the pixels looked at.
double DarkShare(const QImage& Image, QPoint A, QPoint B)
{
    // Stepping along the longer axis moves at most one pixel at a time in either direction, so no
    // pixel column or row of the line is skipped.
    const int steps = std::max(std::abs(B.x() - A.x()), std::abs(B.y() - A.y()));
    int dark = 0;
    for (int i = 1; i < steps; ++i) {
        const int x = A.x() + (B.x() - A.x()) * i / steps;
        const int y = A.y() + (B.y() - A.y()) * i / steps;
        bool any = false;
        for (int d = -1; d <= 1; ++d) {
            // Only y is clamped, so both points must lie within the width of the image.
            any = any || Dark(Image.pixel(x, std::clamp(y + d, 0, Image.height() - 1)));
        }
        dark += any ? 1 : 0;
    }
    // The end points are left out, hence steps - 1 samples; points less than two pixels apart have
    // none and give 0.
    return steps > 1 ? double(dark) / (steps - 1) : 0;
}

int CountColour(const QImage& Image, TColor C)
{
    // The mask drops alpha, and the match is exact, so blended edge pixels do not count.
    const QRgb rgb = vbkToQColor(C).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            n += (Image.pixel(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

TEST(PlotInteractionPictures, DrawingACurveShowsTheRubberLineUntilTheModeEnds)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    s.SetDrawCurveMode(true);
    const QPoint a = p.Px(2, 3), b = p.Px(5, 7), pointer = p.Px(8, 4);
    p.Click(a);
    QTest::mouseMove(&s, b);
    p.Click(b);
    QTest::mouseMove(&s, pointer);
    testsupport::SaveScreenshot(s, "rubber-line");
    const QImage drawing = s.grab().toImage();
    EXPECT_GT(DarkShare(drawing, a, b), 0.9) << "the placed segment";
    EXPECT_GT(DarkShare(drawing, b, pointer), 0.9) << "the rubber segment to the pointer";

    p.Click(pointer, {}, Qt::RightButton);
    EXPECT_FALSE(s.DrawCurveMode());
    const QImage ended = s.grab().toImage();
    testsupport::SaveScreenshot(s, "rubber-line-ended");
    EXPECT_TRUE(s.OverlayMarks().empty());
    EXPECT_LT(DarkShare(ended, b, pointer), 0.2) << "the rubber segment is gone";
    // With the overlay empty, this line can only come from the painted curve.
    EXPECT_GT(DarkShare(ended, a, b), 0.9) << "the stored curve is painted";
}

TEST(PlotInteractionPictures, ASelectedCurveAndASelectedTextShowTheirMarks)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    TvbkTextSettings* text = p.AddText("Selected text", 5, 5, taCoordinates);
    // At 25 pixels per unit, 7.9 is 2.5 pixels off the curve at y = 8, so the click need not hit
    // it exactly.
    p.Click(p.Px(5, 7.9), Qt::ControlModifier);
    p.Click({text->XCenter, text->YCenter}, Qt::ShiftModifier);
    ASSERT_EQ(s.SelectedCurve, p.Curve(2));
    ASSERT_EQ(s.SelectedText, text);
    testsupport::SaveScreenshot(s, "selections");
    const QImage shown = s.grab().toImage();
    // The curve spans 8 units of 35 pixels, about 280, which leaves some room for pixels not in
    // the plain colour.
    EXPECT_GT(CountColour(shown, clLime), 250);
    EXPECT_EQ(MarkNames(s), std::vector<std::string>(4, "DrawFocusRect"));
    // A square at each corner of the text box.
    for (const TPoint& corner : text->TextBox) {
        bool found = false;
        for (const TvbkCanvasCall& c : s.OverlayMarks()) {
            found = found || (c.Args[0] < corner.X && corner.X < c.Args[2] && c.Args[1] < corner.Y &&
                              corner.Y < c.Args[3]);
        }
        EXPECT_TRUE(found) << corner.X << ", " << corner.Y;
    }

    // Both selections end: nothing of them is left.
    s.SetSelectCurveMode(true);
    s.SetSelectCurveMode(false);
    s.SetSelectTextMode(true);
    s.SetSelectTextMode(false);
    s.Invalidate();
    const QImage plain = s.grab().toImage();
    testsupport::SaveScreenshot(s, "selections-ended");
    EXPECT_EQ(CountColour(plain, clLime), 0);
    EXPECT_TRUE(s.OverlayMarks().empty());
}

TEST(PlotInteractionPictures, TheZoomRectangleFollowsTheDrag)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    // A cancelled dialog leaves the zoom unapplied.
    p.Dialogs.Answer = false;
    const QPoint from = p.Px(1.5, 1.5), to = p.Px(6.5, 6);
    QTest::mousePress(&s, Qt::LeftButton, Qt::AltModifier, from);
    QTest::mouseMove(&s, p.Px(4, 3));
    QTest::mouseMove(&s, to);
    EXPECT_EQ(MarkNames(s), std::vector<std::string>{"Polyline"}) << "one rectangle, the earlier one erased";
    testsupport::SaveScreenshot(s, "zoom-rectangle");
    const QImage dragging = s.grab().toImage();
    // A dotted edge: some of its pixels dark, some not.
    const double top = DarkShare(dragging, {from.x(), to.y()}, to);
    // Pixel y grows downwards, so the end of the drag at y = 6 gives the top edge.
    EXPECT_GT(top, 0.3);
    EXPECT_LT(top, 0.95);
    QTest::mouseRelease(&s, Qt::LeftButton, Qt::AltModifier, to);
    EXPECT_TRUE(s.OverlayMarks().empty());
    const QImage after = s.grab().toImage();
    testsupport::SaveScreenshot(s, "zoom-rectangle-ended");
    EXPECT_LT(DarkShare(after, {from.x(), to.y()}, to), 0.05);
}
