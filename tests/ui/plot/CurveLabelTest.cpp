#include "CurveTestTarget.h"
#include "CvbkCurves.h"
#include "CvbkQPainterCanvas.h"
#include "PlotTestSupport.h"
#include "QtTestSupport.h"
#include "Zav.Base.BinaryIniFile.h"
#include "vbkMath.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using plottest::TCurveTarget;

namespace {

// The frame runs from (50, 50) to (350, 250); X 0 .. 10 is 30 pixels a
// unit, Y 0 .. 10 is 20 pixels a unit. Texts are 7 pixels a character and
// 14 high.
TCurveTarget Target()
{
    return TCurveTarget(400, 300, 0, 10, 0, 10);
}

void Fill(TCurveBase& L, const std::vector<std::pair<double, double>>& P)
{
    for (const auto& [x, y] : P) {
        L.AddXY(x, y);
    }
}

void SetLabel(TvbkCurve& C, TLabelPos Pos, TLabelEnd End, TLabelOrientation O, const std::string& Text = "Lbl")
{
    TvbkCurveLabel& l = C.CurveLabel();
    l.LabelType().SetValue(ltOnlyText);
    l.LabelTextFront().SetValue(Text);
    TDvbkLabelEnd e;
    e.SetValue(End);
    l.SetLabelEnd(e);
    TDvbkLabelPos p;
    p.SetValue(Pos);
    l.SetLabelPos(p);
    l.LabelOrientation().SetValue(O);
    l.TickLength() = TvbkUnitValue(8, utPix);
    l.TickSpace() = TvbkUnitValue(4, utPix);
}

std::vector<TvbkCanvasCall> Texts(TCurveTarget& T)
{
    return T.Recorder.CallsNamed("TextOut");
}

// Draws the curve and its label on a fresh recording.
void DrawAndLabel(TCurveTarget& T, TvbkCurve& C)
{
    C.DrawCurve(T, T.Recorder);
    T.Recorder.Clear();
    C.WriteCurveLabel(T, false);
}

}  // namespace

TEST(CurveLabels, OutsideHorizontalLabelsSitBeyondTheTickBesideTheBorder)
{
    struct Case {
        const char* What;
        std::vector<std::pair<double, double>> Points;
        TLabelEnd End;
        std::string Tick;
        std::int32_t TextX;
    };
    const std::vector<Case> cases = {
        // 8 pixels of tick and 4 of space: the text starts 12 right of 350.
        {"right border", {{5, 5}, {15, 5}}, leLast, "LineTo 350 150 358 150", 362},
        // ... and ends 12 left of 50.
        {"left border", {{-5, 5}, {5, 5}}, leFirst, "LineTo 50 150 42 150", 50 - 12 - 21},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TCurveTarget t = Target();
        TvbkCurve c;
        Fill(c, k.Points);
        SetLabel(c, lpOutside, k.End, loHorz);
        DrawAndLabel(t, c);
        const std::vector<TvbkCanvasCall> lines = t.Recorder.CallsNamed("LineTo");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Str(), k.Tick);
        const std::vector<TvbkCanvasCall> texts = Texts(t);
        ASSERT_EQ(texts.size(), 1u);
        // Centred on the border point: the 14-pixel cell from 143 to 157.
        EXPECT_EQ(texts[0].Str(), "TextOut " + std::to_string(k.TextX) + " 143 Lbl");
        EXPECT_EQ(texts[0].Brush.Style, bsClear);
        EXPECT_EQ(t.Recorder.Brush.Style, bsSolid);  // given back
    }
}

TEST(CurveLabels, AnOutsideLabelAtTheMiddleWritesNothing)
{
    // Only a stored label can be outside at the middle: the setters keep a
    // middle label inside.
    TvbkCurve c;
    Fill(c, {{5, 5}, {15, 5}});
    SetLabel(c, lpOutside, leLast, loHorz);
    TvbkBinaryIniFile ini(false);
    c.CurveLabel().SaveToIni("S", "L", ini);
    ini.WriteInteger("S", "L_LE_L", leMiddle);
    c.CurveLabel().LoadFromIni("S", "L", ini);
    ASSERT_EQ(c.CurveLabel().LabelEnd().Value(), leMiddle);
    ASSERT_EQ(c.CurveLabel().LabelPos().Value(), lpOutside);
    TCurveTarget t = Target();
    DrawAndLabel(t, c);
    EXPECT_TRUE(Texts(t).empty());
    EXPECT_TRUE(t.Recorder.CallsNamed("LineTo").empty());
}

TEST(CurveLabels, AHorizontalMiddleLabelIsCentredOnTheMiddleAnchor)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    Fill(c, {{1, 5}, {5, 5}, {9, 5}});
    SetLabel(c, lpInside, leMiddle, loHorz);
    DrawAndLabel(t, c);
    // The visible part runs from x 80 to 320; its middle lies on node 2, so
    // the anchor is the middle of segment 1-2 at (140, 150), lifted by
    // (1 + 3) div 2 above the line.
    EXPECT_EQ(c.MiddleCrossPoint.InsideIndex, 2);
    EXPECT_DOUBLE_EQ(c.MiddleCrossPoint.X, 3);
    EXPECT_DOUBLE_EQ(c.MiddleCrossPoint.Y, 5);
    EXPECT_EQ(c.Xpos, 140 - 21 / 2);
    EXPECT_EQ(c.Ypos, 148);
    const std::vector<TvbkCanvasCall> texts = Texts(t);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Str(), "TextOut 130 134 Lbl");
    // Inside with a visible text: on the canvas's own brush.
    EXPECT_EQ(texts[0].Brush.Style, bsSolid);
    EXPECT_EQ(texts[0].Escapement, 0);
}

TEST(CurveLabels, NoCurveLabelWithoutTypeOrVisiblePartButThePointLabels)
{
    struct Case {
        const char* What;
        std::vector<std::pair<double, double>> Points;
        bool Labelled;
        std::size_t PointLabels;
    };
    const std::vector<Case> cases = {
        {"label type none", {{1, 1}, {2, 2}, {3, 3}}, false, 1},
        {"one point", {{2, 2}}, true, 0},
        {"nothing visible", {{-5, -5}, {-2, -1}, {-1, -3}}, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TCurveTarget t = Target();
        TvbkCurve c;
        Fill(c, k.Points);
        if (k.Labelled) {
            SetLabel(c, lpInside, leFirst, loAngular);
        }
        c.Node(1)->ShowLabel.SetValue(true);
        c.Node(1)->ShowPoint.SetValue(true);
        DrawAndLabel(t, c);
        EXPECT_TRUE(Texts(t).empty());
        ASSERT_EQ(t.PointLabels.size(), k.PointLabels);
        if (k.PointLabels > 0) {
            EXPECT_EQ(t.PointLabels[0].first.x, 1);
            EXPECT_TRUE(t.PointLabels[0].second);
        }
    }
}

TEST(CurveLabels, AnInsideLabelAtTheLeftEdgeSlidesAlongTheCurve)
{
    // A rising curve starting on the left edge; its angle is atan(20 / 30),
    // so the text box has A1 = 8 (14 sin), A2 = 17, A3 = 12, A4 = 12.
    const double angle = std::atan(20.0 / 30.0);
    {
        // Nodes 30 pixels apart: one step already clears the edge, so the
        // label is pushed to XLeft + 2 + A1 and lifted onto the segment.
        TCurveTarget t = Target();
        TvbkCurve c;
        Fill(c, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
        SetLabel(c, lpInside, leFirst, loAngular);
        DrawAndLabel(t, c);
        EXPECT_NEAR(c.Angle, angle, 1e-12);
        EXPECT_EQ(c.Xpos, 60);
        EXPECT_EQ(c.Ypos, RoundHalfEven(230 - 10 * 20.0 / 30.0));
        ASSERT_EQ(Texts(t).size(), 1u);
    }
    {
        // Nodes 3 pixels apart: the label walks to the first node that
        // clears the edge (x 62), four nodes on, and sits on it.
        TCurveTarget t = Target();
        TvbkCurve c;
        for (int k = 0; k <= 20; ++k) {
            c.AddXY(0.1 * k, 1 + 0.1 * k);
        }
        SetLabel(c, lpInside, leFirst, loAngular);
        DrawAndLabel(t, c);
        EXPECT_EQ(c.Xpos, 62);
        EXPECT_EQ(c.Ypos, 222);
        EXPECT_NEAR(c.Angle, angle, 1e-9);
    }
    {
        // A falling curve (the text box of the other sign): one step of 3
        // pixels clears the edge, so the label is pushed to XLeft + 2 alone
        // and slid onto the segment from (50, 70) down to (53, 74).
        TCurveTarget t = Target();
        TvbkCurve c;
        for (int k = 0; k <= 20; ++k) {
            c.AddXY(0.1 * k, 9 - 0.2 * k);
        }
        SetLabel(c, lpInside, leFirst, loAngular);
        DrawAndLabel(t, c);
        EXPECT_NEAR(c.Angle, std::atan(-4.0 / 3.0), 1e-9);
        EXPECT_EQ(c.Xpos, 52);
        EXPECT_EQ(c.Ypos, 73);
        ASSERT_EQ(Texts(t).size(), 1u);
    }
}

TEST(CurveLabels, AnOutsideVerticalLabelAtTheTopAndAnAngularOneAtTheRight)
{
    TCurveTarget t = Target();
    TvbkCurve up;
    Fill(up, {{5, 5}, {5, 15}});
    SetLabel(up, lpOutside, leLast, loVert);
    DrawAndLabel(t, up);
    EXPECT_EQ(up.LastCrossPoint.Border, BTop);
    const std::vector<TvbkCanvasCall> lines = t.Recorder.CallsNamed("LineTo");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Str(), "LineTo 200 50 200 42");
    // Reading upwards, its lower edge b = 12 above the border.
    EXPECT_EQ(up.Xpos, 200 + 7);
    EXPECT_EQ(up.Ypos, 50 - 12);
    ASSERT_EQ(Texts(t).size(), 1u);
    EXPECT_EQ(Texts(t)[0].Escapement, 900);

    TCurveTarget r = Target();
    TvbkCurve rising;
    Fill(rising, {{7, 5}, {13, 9}});  // 45 degrees on screen
    SetLabel(rising, lpOutside, leLast, loAngular);
    DrawAndLabel(r, rising);
    EXPECT_EQ(rising.LastCrossPoint.Border, BRight);
    EXPECT_NEAR(rising.Angle, std::atan(80.0 / 180.0), 0.01);
    const std::vector<TvbkCanvasCall> tick = r.Recorder.CallsNamed("LineTo");
    ASSERT_EQ(tick.size(), 1u);
    // Up and to the right along the curve's direction.
    EXPECT_GT(tick[0].Args[2], tick[0].Args[0]);
    EXPECT_LT(tick[0].Args[3], tick[0].Args[1]);
    EXPECT_GT(rising.Xpos, rising.LastCrossPoint.Xep);
}

TEST(CurveLabels, TheCollectionWritesTheLabelsOfItsDrawableCurvesWithALegend)
{
    QImage image(500, 350, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCurveTarget t(500, 350, 0, 10, 0, 10);  // frame 50 .. 450 x 50 .. 300
    TvbkCurves list;
    {
        TvbkCurve c;  // angular inside label at its first point
        Fill(c, {{1, 1}, {3, 3}, {5, 4}, {8, 5}});
        c.SetColor(clRed);
        c.Name().SetValue("Suction");
        SetLabel(c, lpInside, leFirst, loAngular, "rising");
        list.InsertCurve(&t, c);
    }
    {
        TvbkCurve c;  // vertical outside label at the top border
        Fill(c, {{6, 2}, {7, 6}, {7.5, 12}});
        c.SetColor(clBlue);
        c.SetPointsDraw(true);
        c.Name().SetValue("Discharge");
        SetLabel(c, lpOutside, leLast, loVert, "top");
        list.InsertCurve(&t, c);
    }
    {
        TvbkCurve c;  // horizontal label in the middle
        Fill(c, {{1, 7}, {5, 7.5}, {9, 7}});
        c.SetColor(clGreen);
        c.Name().SetValue("Condensing");
        SetLabel(c, lpInside, leMiddle, loHorz, "middle");
        list.InsertCurve(&t, c);
    }
    {
        // Falls from the left edge with nodes one pixel apart: the label
        // walks three nodes to x 53, the first that clears XLeft + 2.
        TvbkCurve c;
        for (int k = 0; k <= 80; ++k) {
            c.AddXY(0.025 * k, 6 - 0.05 * k);
        }
        c.SetColor(clPurple);
        c.Name().SetValue("Evaporating");
        SetLabel(c, lpInside, leFirst, loAngular, "walked");
        list.InsertCurve(&t, c);
    }
    {
        TvbkCurve c;
        Fill(c, {{2, 0.5}, {9, 0.5}});
        c.SetColor(clTeal);
        c.Name().SetValue("Ambient");
        list.InsertCurve(&t, c);
    }
    {
        TvbkQPainterCanvas canvas(image);
        canvas.Pen.Color = clBlack;
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(50, 50, 451, 301);
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clWhite;
        list.DrawCurves(t, canvas, 1);
        list.WriteLabels(t, false);
        list.DisplayCurveNames(t, canvas);
    }
    testsupport::SaveScreenshot(image, "labels");
    // Every curve but the unlabelled one placed its label.
    for (std::int32_t i = 1; i <= 4; ++i) {
        const TvbkCurve* c = list.GetCurve(i);
        EXPECT_FALSE(c->AnExcept) << i;
        EXPECT_TRUE(c->CurveInPlot) << i;
    }
    // The top label lies above the frame; the walked one sits on its
    // fourth node at (0.075, 5.85), along the falling segment.
    EXPECT_LT(list.GetCurve(2)->Ypos, 50);
    EXPECT_EQ(list.GetCurve(4)->Xpos, 53);
    EXPECT_EQ(list.GetCurve(4)->Ypos, 154);
    EXPECT_NEAR(list.GetCurve(4)->Angle, std::atan(-1.25), 1e-9);
}
