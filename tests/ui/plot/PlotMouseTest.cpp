#include "PlotInteractionSupport.h"
#include "QtTestSupport.h"
#include "vbkGrphUtil.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using plottest::TDrawnPlot;
using plottest::TFakeDialogs;

namespace {

std::string Modes(TvbkPlotSurface& S)
{
    std::string m;
    m += S.SelectCurveMode() ? 'C' : '-';
    m += S.DrawCurveMode() ? 'D' : '-';
    m += S.Measure() ? 'M' : '-';
    m += S.SelectTextMode() ? 'T' : '-';
    m += S.DrawTextMode() ? 'W' : '-';
    return m;
}

// Pixels of exactly this colour in a part of the picture.
int CountColour(const QImage& Image, TColor C, QRect Part = {})
{
    const QRgb rgb = vbkToQColor(C).rgb() & 0xFFFFFF;
    if (Part.isNull()) {
        Part = Image.rect();
    }
    int n = 0;
    for (int y = Part.top(); y <= Part.bottom(); ++y) {
        for (int x = Part.left(); x <= Part.right(); ++x) {
            n += (Image.pixel(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
        }
    }
    return n;
}

const QString OutsideText = QString::fromUtf8("You can\u00B4t draw point outside plot!");

}  // namespace

TEST(PlotMouse, ModesAreExclusiveAndRestoreTheZoomSwitch)
{
    // Before the first paint no setter does anything.
    {
        TvbkPlotSurface s;
        s.SetSelectCurveMode(true);
        s.SetDrawCurveMode(true);
        s.SetMeasure(true);
        s.SetDrawTextMode(true);
        s.SetSelectTextMode(true);
        EXPECT_EQ(Modes(s), "-----");
    }
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    ASSERT_TRUE(s.FirstDrawn);
    s.SetSelectTextMode(true);
    EXPECT_EQ(Modes(s), "-----") << "no texts: select-text stays off";
    p.AddText("A text", 200, 100, taScreen);

    struct TStep {
        const char* What;
        std::function<void()> Do;
        const char* Modes;
        bool CursorMaxMin;
    };
    // CursorMaxMin ends each change with the value saved by the last
    // switch-on of draw-curve, measure or draw-text.
    const std::vector<TStep> steps = {
        {"zoom switch off by hand", [&] { s.SetCursorMaxMin(false); }, "-----", false},
        {"draw curve on (saves false)", [&] { s.SetDrawCurveMode(true); }, "-D---", false},
        {"zoom switch on by hand", [&] { s.SetCursorMaxMin(true); }, "-D---", true},
        {"select curve on", [&] { s.SetSelectCurveMode(true); }, "C----", false},
        {"zoom switch on by hand", [&] { s.SetCursorMaxMin(true); }, "C----", true},
        {"measure on (saves true)", [&] { s.SetMeasure(true); }, "--M--", true},
        {"draw curve on while measuring", [&] { s.SetDrawCurveMode(true); }, "-D---", true},
        {"zoom switch off by hand", [&] { s.SetCursorMaxMin(false); }, "-D---", false},
        {"select text on", [&] { s.SetSelectTextMode(true); }, "---T-", true},
        {"draw text on (saves true)", [&] { s.SetDrawTextMode(true); }, "----W", true},
        {"measure on", [&] { s.SetMeasure(true); }, "--M--", true},
        {"select curve on", [&] { s.SetSelectCurveMode(true); }, "C----", true},
        {"select curve off", [&] { s.SetSelectCurveMode(false); }, "-----", true},
    };
    for (const TStep& step : steps) {
        step.Do();
        EXPECT_EQ(Modes(s), step.Modes) << step.What;
        EXPECT_EQ(s.CursorMaxMin(), step.CursorMaxMin) << step.What;
    }
}

TEST(PlotMouse, KeysStepAndAreIgnoredWhileTheHostZooms)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    for (int i = 0; i < 5; ++i) {
        p.Key(Qt::Key_Plus, Qt::KeypadModifier);
    }
    EXPECT_EQ(s.KeyIntX(), 6);
    EXPECT_EQ(s.KeyIntY(), 6);
    for (int i = 0; i < 10; ++i) {
        p.Key(Qt::Key_Minus, Qt::KeypadModifier);
    }
    EXPECT_EQ(s.KeyIntX(), 1);
    EXPECT_EQ(s.KeyIntY(), 1);
    // The plus of the main keyboard is not the plot's.
    EXPECT_FALSE(s.HandleKeyDown(Qt::Key_Plus, {}));

    // The arrows ask the pointer service to move by the steps.
    s.SetKeyIntX(3);
    s.SetKeyIntY(2);
    p.Key(Qt::Key_Left);
    p.Key(Qt::Key_Right);
    p.Key(Qt::Key_Up);
    p.Key(Qt::Key_Down);
    EXPECT_EQ(p.Pointer.Moves, (std::vector<QPoint>{{-3, 0}, {3, 0}, {0, -2}, {0, 2}}));
    EXPECT_FALSE(s.HandleKeyDown(Qt::Key_A, {}));

    // While zooming: Delete is not handled, Enter, Escape and Space do
    // nothing.
    s.SetDrawCurveMode(true);
    p.Click(p.Px(2, 5));
    ASSERT_EQ(s.UserCurve->GetNumber(), 1);
    s.SelectedCurve = p.Curve(1);
    s.CurPosX = p.Px(3, 5).x();
    s.CurPosY = p.Px(3, 5).y();
    s.Zooming = true;
    EXPECT_FALSE(s.HandleKeyDown(Qt::Key_Delete, {}));
    EXPECT_TRUE(s.HandleKeyDown(Qt::Key_Return, {}));
    EXPECT_TRUE(s.HandleKeyDown(Qt::Key_Escape, {}));
    EXPECT_TRUE(s.HandleKeyDown(Qt::Key_Space, {}));
    EXPECT_TRUE(s.DrawCurveMode());
    EXPECT_EQ(s.UserCurve->GetNumber(), 1);
    EXPECT_TRUE(p.Dialogs.Calls.empty());
    EXPECT_TRUE(p.Boxes.Messages.empty());
    EXPECT_EQ(s.Curves().GetNumber(), 2);
    s.Zooming = false;
    // Space presses where the pointer was moved to; Escape with points ends
    // the mode and stores the drawn curve.
    QTest::mouseMove(&s, p.Px(3, 5));
    p.Key(Qt::Key_Space);
    EXPECT_EQ(s.UserCurve->GetNumber(), 2);
    EXPECT_DOUBLE_EQ(s.UserCurve->GetX(2), p.At(3, 5).x);
    p.Key(Qt::Key_Escape);
    EXPECT_FALSE(s.DrawCurveMode());
    ASSERT_EQ(s.Curves().GetNumber(), 3);
    EXPECT_EQ(p.Curve(3)->GetNumber(), 2);
    EXPECT_EQ(s.UserCurve->GetNumber(), 0);
}

TEST(PlotMouse, CtrlClicksAndTheSelectModePickCurves)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    TvbkCurve* low = p.Curve(1);
    TvbkCurve* high = p.Curve(2);

    // Two Ctrl-clicks on one curve select and deselect it; the host sees
    // each press after the surface's selection.
    p.Click(p.Px(5, 2.1), Qt::ControlModifier);
    EXPECT_EQ(s.SelectedCurve, low);
    EXPECT_GT(CountColour(s.ShownImage(), clLime), 200) << "the selected curve is shown in the selection colour";
    p.Click(p.Px(5, 2.1), Qt::ControlModifier);
    EXPECT_EQ(s.SelectedCurve, nullptr);
    EXPECT_EQ(CountColour(s.ShownImage(), clLime), 0);
    // A Ctrl-click on the other curve moves the selection.
    p.Click(p.Px(5, 2.1), Qt::ControlModifier);
    p.Click(p.Px(5, 7.9), Qt::ControlModifier);
    EXPECT_EQ(s.SelectedCurve, high);
    const QImage shown = s.ShownImage();
    const int highRow = p.Px(5, 8).y();
    const int lowRow = p.Px(5, 2).y();
    EXPECT_GT(CountColour(shown, clLime, QRect(0, highRow - 1, 400, 3)), 200);
    EXPECT_EQ(CountColour(shown, clLime, QRect(0, lowRow - 1, 400, 3)), 0);
    EXPECT_GT(CountColour(shown, clRed, QRect(0, lowRow - 1, 400, 3)), 200);
    EXPECT_EQ(p.Host.SelectedAtDown, (std::vector<TvbkCurve*>{low, nullptr, low, high}));
    EXPECT_EQ(p.Host.Events.back(), "Click");

    // In select-curve mode a click inside the plot far from both curves
    // picks the nearer one; a click outside the axes' limits picks nothing.
    s.SetSelectCurveMode(false);
    s.SetSelectCurveMode(true);
    EXPECT_EQ(s.SelectedCurve, nullptr);
    p.Click(p.Px(5, 6.5));
    EXPECT_EQ(s.SelectedCurve, high);
    s.SetSelectCurveMode(false);
    s.SetSelectCurveMode(true);
    p.Click(p.Px(5, 4.5));
    EXPECT_EQ(s.SelectedCurve, low);
    s.SetSelectCurveMode(false);
    s.SetSelectCurveMode(true);
    p.Click(p.Px(5, -0.5));
    p.Click(p.Px(10.5, 8));
    EXPECT_EQ(s.SelectedCurve, nullptr);
    EXPECT_TRUE(p.Boxes.Messages.empty());
}

TEST(PlotMouse, ASurfaceWithoutAHostHandlesItsEvents)
{
    // The surface sits in a plain widget and has no host: the mouse still
    // works and nothing is handed on.
    TDrawnPlot p(false);
    TvbkPlotSurface& s = *p.S;
    ASSERT_EQ(s.Host(), nullptr);
    p.Click(p.Px(5, 2.1), Qt::ControlModifier);
    EXPECT_EQ(s.SelectedCurve, p.Curve(1));
    std::vector<double> measured;
    s.OnMeasure = [&](QObject* Sender, double X1, double, double X2, double) {
        EXPECT_EQ(Sender, &p.Host) << "without a host the parent is the Sender";
        measured = {X1, X2};
    };
    s.SetMeasure(true);
    p.Click(p.Px(2, 5));
    p.Click(p.Px(6, 5));
    EXPECT_EQ(measured, (std::vector<double>{p.At(2, 5).x, p.At(6, 5).x}));
    p.Key(Qt::Key_Right);
    EXPECT_EQ(p.Pointer.Moves.size(), 1u);
    EXPECT_TRUE(p.Host.Events.empty());
    EXPECT_EQ(p.Host.Moves, 0);
}

TEST(PlotMouse, DrawingAddsPointsWithTheModifiersAndStoresTheCurve)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    s.SetDrawCurveMode(true);
    p.Click(p.Px(2, 3));
    // Shift keeps the previous X (a vertical segment), Ctrl the previous Y.
    p.Click(p.Px(4, 6), Qt::ShiftModifier);
    p.Click(p.Px(7, 9), Qt::ControlModifier);
    // Outside the limits: the message, no point.
    p.Click(p.Px(5, 11));
    EXPECT_EQ(p.Boxes.Messages.size(), 1u);
    EXPECT_EQ(p.Boxes.Messages.front().Kind, TvbkMsgKind::mkError);
    EXPECT_EQ(p.Boxes.Messages.front().Text, OutsideText);
    ASSERT_EQ(s.UserCurve->GetNumber(), 3);
    const TCoordinateSet first = p.At(2, 3);
    const TCoordinateSet second{first.x, p.At(4, 6).y};
    const TCoordinateSet third{p.At(7, 9).x, second.y};
    const std::vector<TCoordinateSet> expected = {first, second, third};
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(s.UserCurve->GetX(i), expected[i - 1].x) << i;
        EXPECT_DOUBLE_EQ(s.UserCurve->GetY(i), expected[i - 1].y) << i;
    }
    // A right press stores the drawn curve and ends the mode.
    p.Click(p.Px(8, 8), {}, Qt::RightButton);
    EXPECT_FALSE(s.DrawCurveMode());
    ASSERT_EQ(s.Curves().GetNumber(), 3);
    EXPECT_EQ(p.Curve(3)->GetNumber(), 3);
    EXPECT_EQ(s.UserCurve->GetNumber(), 0);

    // With OnAddDrawnCurve the handler gets the live curve, which is
    // emptied afterwards; the collection keeps no copy.
    std::vector<double> handed;
    s.OnAddDrawnCurve = [&](QObject* Sender, TvbkCurve* Curve) {
        EXPECT_EQ(Sender, &s);
        for (std::int32_t i = 1; i <= Curve->GetNumber(); ++i) {
            handed.push_back(Curve->GetX(i));
        }
    };
    s.SetDrawCurveMode(true);
    p.Click(p.Px(1, 1));
    p.Click(p.Px(3, 1));
    p.Click(p.Px(3, 1), {}, Qt::RightButton);
    EXPECT_EQ(handed, (std::vector<double>{p.At(1, 1).x, p.At(3, 1).x}));
    EXPECT_EQ(s.UserCurve->GetNumber(), 0);
    EXPECT_EQ(s.Curves().GetNumber(), 3);
}

TEST(PlotMouse, AMeasurementReportsOnceAfterTheSecondValidPoint)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    std::vector<std::array<double, 4>> reports;
    s.OnMeasure = [&](QObject* Sender, double X1, double Y1, double X2, double Y2) {
        EXPECT_EQ(Sender, &p.Host);
        reports.push_back({X1, Y1, X2, Y2});
    };
    s.SetMeasure(true);
    p.Click(p.Px(2, 4));
    p.Click(p.Px(-1, 4));  // left of the plot: the message, not counted
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(s.Measure());
    p.Click(p.Px(6, 7), Qt::ControlModifier);  // keeps the previous Y
    ASSERT_EQ(reports.size(), 1u);
    const TCoordinateSet a = p.At(2, 4);
    EXPECT_EQ(reports[0], (std::array<double, 4>{a.x, a.y, p.At(6, 7).x, a.y}));
    EXPECT_FALSE(s.Measure());
    EXPECT_EQ(p.Boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>{OutsideText.toStdString()});
    p.Click(p.Px(7, 7));
    EXPECT_EQ(reports.size(), 1u);
}

TEST(PlotMouse, TheZoomRectangleProposesRoundedLimitsForItsAxes)
{
    struct TCase {
        const char* Where;
        QPoint From;
        QPoint To;
        char Check;
    };
    TDrawnPlot geometry;
    const std::vector<TCase> cases = {
        {"inside", geometry.Px(1.23, 2.2), geometry.Px(4.56, 6.7), 'z'},
        {"below the plot", geometry.Px(1.23, -0.5), geometry.Px(4.56, 6.7), 'x'},
        {"left of the plot", geometry.Px(-0.5, 2.2), geometry.Px(4.56, 6.7), 'y'},
    };
    for (const TCase& c : cases) {
        TDrawnPlot p;
        TvbkPlotSurface& s = *p.S;
        p.Dialogs.Answer = false;
        QTest::mousePress(&s, Qt::LeftButton, Qt::AltModifier, c.From);
        QTest::mouseMove(&s, c.To);
        QTest::mouseRelease(&s, Qt::LeftButton, Qt::AltModifier, c.To);
        ASSERT_EQ(p.Dialogs.Calls, std::vector<std::string>{"MouseSelect"}) << c.Where;
        EXPECT_EQ(p.Dialogs.Check, c.Check) << c.Where;
        EXPECT_FALSE(p.Dialogs.XTime);
        EXPECT_FALSE(p.Dialogs.YTime);
        // Cancel changes nothing.
        EXPECT_EQ(s.XMin(), 0);
        EXPECT_EQ(s.XMax(), 10);
        EXPECT_EQ(s.YMin(), 0);
        EXPECT_EQ(s.YMax(), 10);
    }

    // Released: the limits rounded to the span's leading power of ten and
    // kept within the axes (-0.5 gives 0); OK sets the chosen axes with
    // nicely spaced ticks.
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    p.Dialogs.Choice = 3;
    QTest::mousePress(&s, Qt::LeftButton, Qt::AltModifier, p.Px(1.23, -0.5));
    QTest::mouseMove(&s, p.Px(4.56, 6.7));
    QTest::mouseRelease(&s, Qt::LeftButton, Qt::AltModifier, p.Px(4.56, 6.7));
    EXPECT_NEAR(p.Dialogs.XMin, 1, 1e-12);
    EXPECT_NEAR(p.Dialogs.XMax, 5, 1e-12);
    EXPECT_NEAR(p.Dialogs.YMin, 0, 1e-12);
    EXPECT_NEAR(p.Dialogs.YMax, 7, 1e-12);
    EXPECT_DOUBLE_EQ(s.XMin(), 1);
    EXPECT_DOUBLE_EQ(s.XMax(), 5);
    EXPECT_DOUBLE_EQ(s.YMin(), 0);
    EXPECT_DOUBLE_EQ(s.YMax(), 7);
    double step = 0;
    std::int32_t count = 0, minor = 0, decimals = 0;
    NiceAxisStep(1, 5, step, count, minor, decimals);
    EXPECT_DOUBLE_EQ(s.XAxis().MajorTickSpace().Value(), step);
    EXPECT_EQ(s.XAxis().MinorTickPrMajor().Value(), minor);
    EXPECT_EQ(s.XAxis().LabelNumDec().Value(), decimals);
    EXPECT_TRUE(s.OverlayMarks().empty()) << "the rectangle is gone";

    // Only the Y axis, on a time axis: the step of a time axis.
    TDrawnPlot t;
    t.S->YAxis().LabelType().SetValue(ltTimeAxis);
    t.Dialogs.Choice = 2;
    QTest::mousePress(t.S, Qt::LeftButton, Qt::AltModifier, t.Px(2, 2));
    QTest::mouseMove(t.S, t.Px(6, 8));
    QTest::mouseRelease(t.S, Qt::LeftButton, Qt::AltModifier, t.Px(6, 8));
    EXPECT_TRUE(t.Dialogs.YTime);
    EXPECT_EQ(t.S->XMax(), 10) << "the X axis was not chosen";
    TTimeOptions options = 0;
    TimeAxisStep(t.S->YMin(), t.S->YMax(), step, count, minor, decimals, options, true);
    EXPECT_DOUBLE_EQ(t.S->YAxis().MajorTickSpace().Value(), step);
    EXPECT_EQ(t.S->YAxis().TimeOptions, options);
}

TEST(PlotMouse, AltRightPressBelowThePlotRangesTheXAxis)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    s.XAxis().cMax().SetValue(50);
    s.ReDraw();
    p.Press(p.Px(20, -0.5), Qt::AltModifier, Qt::RightButton);
    EXPECT_LE(s.XMin(), 1);
    EXPECT_GE(s.XMax(), 9);
    EXPECT_LT(s.XMax(), 20) << "the curves' range, not the old 0 .. 50";
    EXPECT_EQ(s.YMax(), 10);
    // Inside the plot nothing changes.
    s.XAxis().cMax().SetValue(50);
    s.ReDraw();
    p.Press(p.Px(20, 5), Qt::AltModifier, Qt::RightButton);
    EXPECT_EQ(s.XMax(), 50);
}

TEST(PlotMouse, ADraggedTextLandsWhereItIsReleased)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    TvbkTextSettings* text = p.AddText("Screen", 100, 100, taScreen);
    p.Click({text->XCenter, text->YCenter}, Qt::ShiftModifier);
    ASSERT_EQ(s.SelectedText, text);
    const QPoint grab(text->XCenter, text->YCenter);
    p.Press(grab, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(s.TextMove);
    QTest::mouseMove(&s, {250, 180});
    QTest::mouseRelease(&s, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {250, 180});
    EXPECT_FALSE(s.TextMove);
    EXPECT_EQ(text->XPos, 250);
    EXPECT_EQ(text->YPos, 180);
    EXPECT_EQ(s.SelectedText, nullptr);

    // A text at data coordinates takes the second corner of its moved box
    // in data coordinates.
    TvbkTextSettings* data = p.AddText("Data", 3, 3, taCoordinates);
    p.Click({data->XCenter, data->YCenter}, Qt::ShiftModifier);
    ASSERT_EQ(s.SelectedText, data);
    p.Press({data->XCenter, data->YCenter}, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::mouseMove(&s, {300, 60});
    QTest::mouseRelease(&s, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {300, 60});
    double xc = 0, yc = 0;
    s.ScreenToCoordinate(300, 60, xc, yc);
    EXPECT_NEAR(data->XPos, xc, 1e-9);
    EXPECT_NEAR(data->YPos, yc, 1e-9);
    EXPECT_EQ(data->TextAnchor().Value(), taCoordinates);
}

TEST(PlotMouse, EnterAndDoubleClickFormatWhatThePointerIsAt)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    p.Dialogs.Answer = false;
    QTest::mouseMove(&s, p.Px(5, -0.5));
    p.Key(Qt::Key_Return);
    QTest::mouseMove(&s, p.Px(-0.5, 5));
    p.Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(p.Dialogs.AxesSeen, (std::vector<int>{0, 1}));
    // Inside the plot with nothing selected: nothing.
    QTest::mouseMove(&s, p.Px(5, 5));
    p.Key(Qt::Key_Return);
    EXPECT_EQ(p.Dialogs.AxesSeen.size(), 2u);
    // A double click on a selected curve formats it.
    p.Click(p.Px(5, 2.1), Qt::ControlModifier);
    QTest::mouseDClick(&s, Qt::LeftButton, {}, p.Px(5, 2.1));
    EXPECT_EQ(p.Dialogs.Calls.back(), "CurveLabelStyle");
    EXPECT_NE(std::find(p.Host.Events.begin(), p.Host.Events.end(), "DblClick"), p.Host.Events.end());
}

TEST(PlotMouse, EachPressLogsThePointerCoordinates)
{
    TDrawnPlot p;
    TvbkPlotSurface& s = *p.S;
    s.SetLogCoordinates(true);
    p.Click(p.Px(1.4, 2));
    p.Click(p.Px(4, 7.2), {}, Qt::RightButton);
    // Outside the plot the last coordinates inside stay.
    p.Click(p.Px(-1, 5), {}, Qt::MiddleButton);
    auto line = [&](double Xc, double Yc) {
        const TCoordinateSet c = p.At(Xc, Yc);
        return QStringLiteral("\"%1\",\"%2\"").arg(QString::number(c.x, 'g', 15), QString::number(c.y, 'g', 15));
    };
    EXPECT_EQ(s.Coordinates(), (QStringList{line(1.4, 2), line(4, 7.2), line(4, 7.2)}));
    // A point that falls on whole numbers: no decimals.
    s.CurPosX = s.XLeft().MarginPix();
    s.CurPosY = s.DrawArea().DrawAreaVert - s.YBottom().MarginPix();
    s.MouseDown(Qt::MiddleButton, {}, s.CurPosX, s.CurPosY);
    EXPECT_EQ(s.Coordinates().back(), "\"0\",\"0\"");
    // The pointer on (1.5, 2) of axes of 10 px a unit: 15 digits give the
    // numbers as the user reads them, with the decimal point.
    s.XAxis().cMax().SetValue(34.2);
    s.YAxis().cMax().SetValue(25.2);
    s.ReDraw();
    ASSERT_EQ(p.Px(0, 0), QPoint(48, 262));
    ASSERT_EQ(p.Px(34.2, 25.2), QPoint(390, 10));
    p.Click({63, 242});
    EXPECT_EQ(s.Coordinates().back(), "\"1.5\",\"2\"");
}
