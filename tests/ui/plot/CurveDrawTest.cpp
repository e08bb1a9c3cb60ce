/*
 * Checks how a curve's data points become clipped lines, symbols and pixels, and also its ranges,
 * hit distances, print changes and loading from columns. A drawing test fills a curve, calls
 * DrawCurve on a target together with that target's own Recorder, and then looks in two places:
 * the calls and marks collected on the target, and the flags and cross points the draw left on the
 * curve. Those curve fields describe the latest draw, so they are read after it. Calls and marks
 * pile up on a target, which is why table cases build a new target and curve for each round.
 */
#include "CurveTestTarget.h"
#include "CvbkColumn.h"
#include "CvbkCurve.h"
#include "Zav.Base.PlatformExceptions.h"
#include "vbkMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using plottest::TCurveTarget;

namespace {

// The frame runs from (50, 50) to (350, 250); X 0 .. 10 is 30 pixels a
// unit, Y 0 .. 10 is 20 pixels a unit.
TCurveTarget Target()
{
    // Screen Y grows downwards, so a data point lands at (50 + 30 x, 250 - 20 y): (5, 5) becomes
    // pixel (200, 150). The expected pixels in the tests follow from this.
    return TCurveTarget(400, 300, 0, 10, 0, 10);
}

// Appends in the given order. Curve nodes count from 1, so the first pair here is node 1 in every
// InsideIndex and GetX check.
void Fill(TCurveBase& L, const std::vector<std::pair<double, double>>& P)
{
    for (const auto& [x, y] : P) {
        L.AddXY(x, y);
    }
}

// Each recorded LineTo carries its start as well as its end, so one string describes a whole
// segment and MoveTo calls need no checking.
std::vector<std::string> Lines(TCurveTarget& T)
{
    std::vector<std::string> out;
    for (const TvbkCanvasCall& c : T.Recorder.CallsNamed("LineTo")) {
        out.push_back(c.Str());
    }
    return out;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(CurveDrawing, AOnePointCurveDrawsNothing)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    c.AddXY(5, 5);
    c.SetPointsDraw(true);
    c.DrawCurve(t, t.Recorder);
    EXPECT_FALSE(c.CurveInPlot);
    EXPECT_TRUE(t.Recorder.Calls.empty());
    EXPECT_TRUE(t.Symbols.empty());
    EXPECT_TRUE(t.Pixels.empty());
}

TEST(CurveDrawing, SymbolsAtTheFirstPointEveryFrequencyAndTheLast)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    // Ten points at x 0.5 to 9.5, all inside the frame, so no clipping affects the symbol count.
    for (int k = 0; k < 10; ++k) {
        c.AddXY(0.5 + k, 5);
    }
    c.SetPointsDraw(true);
    c.CurveStyle().PointsFrequency().SetIntValue(3);
    c.SetColor(clBlue);
    c.DrawCurve(t, t.Recorder);
    std::vector<TPoint> expected;
    // Node 1, the multiples of the frequency 3, and node 10 as the last. Node k lies at x = k -
    // 0.5, so node 3 is at pixel 50 + 75 = 125.
    for (int k : {1, 3, 6, 9, 10}) {
        expected.push_back({50 + RoundHalfEven(30 * (k - 0.5)), 150});
    }
    EXPECT_EQ(t.SymbolPlaces(), expected);
    // 2 mm at 4 pixels a millimetre, in the curve's colour.
    EXPECT_EQ(t.Symbols[0].Size, 8);
    EXPECT_EQ(t.Symbols[0].Color, clBlue);
    EXPECT_EQ(Lines(t).size(), 9u);
    EXPECT_TRUE(c.CurveInPlot);
    EXPECT_FALSE(c.NoPointsInPlot);
    EXPECT_EQ(c.FirstCrossPoint.InsideIndex, 1);
    EXPECT_EQ(c.LastCrossPoint.InsideIndex, 10);
    EXPECT_EQ(t.EndLines, 1);

    // Without lines every point gets its symbol or its pixel.
    TCurveTarget p = Target();
    // The second draw goes to its own target, so marks from the first cannot add to its counts.
    c.SetLineDraw(false);
    c.DrawCurve(p, p.Recorder);
    EXPECT_EQ(p.SymbolPlaces(), expected);
    // Five symbols and six pixels make eleven marks for ten points, so this count is not simply
    // the points left without a symbol.
    EXPECT_EQ(p.Pixels.size(), 10u - 4u);
    EXPECT_TRUE(Lines(p).empty());
}

TEST(CurveDrawing, ACurveLeavingToTheRightEndsOnTheRightBorder)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    // The last segment crosses x = 10 halfway between (8, 6) and (12, 7), at y = 6.5, which is
    // pixel (350, 120).
    Fill(c, {{2, 5}, {5, 5}, {8, 6}, {12, 7}});
    c.DrawCurve(t, t.Recorder);
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"LineTo 110 150 200 150", "LineTo 200 150 290 130",
                                                  "LineTo 290 130 350 120"}));
    EXPECT_EQ(c.LastCrossPoint.Border, BRight);
    EXPECT_EQ(c.LastCrossPoint.Xep, 350);
    EXPECT_EQ(c.LastCrossPoint.Yep, 120);
    // Xep and Yep are the border pixel, while X and Y here are the data values of node 3, the last
    // one inside. With just one visible node they hold the border point instead, as the next test
    // shows.
    EXPECT_EQ(c.LastCrossPoint.X, 8);
    EXPECT_EQ(c.LastCrossPoint.Y, 6);
    EXPECT_EQ(c.LastCrossPoint.InsideIndex, 3);
    // The first segment's line, extended backwards, meets the left border.
    EXPECT_EQ(c.FirstCrossPoint.Border, BLeft);
    EXPECT_EQ(c.FirstCrossPoint.EqType, EqHorz);
    EXPECT_EQ(c.FirstCrossPoint.Xep, 50);
    EXPECT_EQ(c.FirstCrossPoint.Yep, 150);
    EXPECT_EQ(c.FirstCrossPoint.InsideIndex, 1);
}

TEST(CurveDrawing, SegmentsEnteringAndLeavingAreCutAtEachEdge)
{
    struct Case {
        const char* What;
        std::vector<std::pair<double, double>> Points;
        std::vector<std::string> Lines;
        TBorder First, Last;
        double LastX, LastY;
    };
    // In each case node 2 alone is inside, so one segment is cut on entry and the other on exit.
    // In the first case the line from (4, 8) to (6, 14) has slope 3 and reaches y = 10 at x = 4 +
    // 2/3 = 14/3, pixel 190.
    const std::vector<Case> cases = {
        {"in from the left, out at the top", {{-2, 2}, {4, 8}, {6, 14}},
         {"LineTo 50 170 170 90", "LineTo 170 90 190 50"}, BLeft, BTop, 14.0 / 3, 10},
        {"in from the bottom, out at the bottom", {{2, -4}, {4, 4}, {6, -4}},
         {"LineTo 140 250 170 170", "LineTo 170 170 200 250"}, BBottom, BBottom, 5, 0},
        {"in from the top on a vertical, out at the right", {{5, 14}, {5, 5}, {14, 5}},
         {"LineTo 200 50 200 150", "LineTo 200 150 350 150"}, BTop, BRight, 10, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TCurveTarget t = Target();
        TvbkCurve c;
        Fill(c, k.Points);
        c.DrawCurve(t, t.Recorder);
        EXPECT_EQ(Lines(t), k.Lines);
        EXPECT_EQ(c.FirstCrossPoint.Border, k.First);
        EXPECT_EQ(c.LastCrossPoint.Border, k.Last);
        EXPECT_EQ(c.FirstCrossPoint.InsideIndex, 2);
        EXPECT_EQ(c.LastCrossPoint.InsideIndex, 2);
        // A single visible point: the exit record holds its border point's
        // data values.
        EXPECT_NEAR(c.LastCrossPoint.X, k.LastX, 1e-9);
        EXPECT_NEAR(c.LastCrossPoint.Y, k.LastY, 1e-9);
        EXPECT_TRUE(c.CurveInPlot);
    }
}

TEST(CurveDrawing, SegmentsWithBothEndsOutsideDrawTheirChordOrNothing)
{
    struct Case {
        const char* What;
        std::vector<std::pair<double, double>> Points;
        std::vector<std::string> Lines;
    };
    // The chord does not depend on the order of the nodes: both verticals give the same line from
    // bottom to top. For the falling case the slope is -10/3, so y = 10 is met at x = 3.5 (pixel
    // 155) and y = 0 at x = 6.5 (pixel 245). The corner case reaches x = 0 at y of about 21.7,
    // above the area, and so draws nothing.
    const std::vector<Case> cases = {
        {"below, then above, on one vertical", {{5, -2}, {5, 12}}, {"LineTo 200 250 200 50"}},
        {"above, then below, on one vertical", {{5, 12}, {5, -2}}, {"LineTo 200 250 200 50"}},
        {"left to right on one horizontal", {{-3, 5}, {13, 5}}, {"LineTo 50 150 350 150"}},
        {"falling from above-left to below-right", {{2, 15}, {8, -5}}, {"LineTo 155 50 245 250"}},
        {"rising from below-left to above-right", {{-1, -1}, {11, 11}}, {"LineTo 50 250 350 50"}},
        {"rising, missing the top-left corner", {{-10, 5}, {5, 30}}, {}},
        {"both to the left", {{-5, -5}, {-2, 20}}, {}},
        {"both below", {{-5, -5}, {20, -1}}, {}},
        {"horizontal above the area", {{-5, 12}, {20, 12}}, {}},
        {"vertical left of the area", {{-1, -5}, {-1, 20}}, {}},
        {"vertical below the area", {{5, -1}, {5, -5}}, {}},
        {"one end not a number", {{5, -2}, {NaN, 12}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TCurveTarget t = Target();
        TvbkCurve c;
        Fill(c, k.Points);
        c.DrawCurve(t, t.Recorder);
        EXPECT_EQ(Lines(t), k.Lines);
        // The two flags answer different questions: no node is inside in any of these cases, yet
        // the curve counts as in the plot once a chord is drawn.
        EXPECT_TRUE(c.NoPointsInPlot);
        EXPECT_EQ(c.CurveInPlot, !k.Lines.empty());
        if (!k.Lines.empty()) {
            // With no node inside, the records name the two end nodes of the crossing segment.
            EXPECT_EQ(c.FirstCrossPoint.InsideIndex, 1);
            EXPECT_EQ(c.LastCrossPoint.InsideIndex, 2);
        }
    }
}

TEST(CurveDrawing, ASegmentAfterAnExitStillDrawsWhereItCrossesTheArea)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    // The second segment falls with slope -1, passing x = 10 at y = 7 (pixel 350, 110) and y = 10
    // at x = 7 (pixel 260, 50). It is recorded from left to right although the curve runs the
    // other way.
    Fill(c, {{5, 5}, {12, 5}, {5, 12}});
    c.DrawCurve(t, t.Recorder);
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"LineTo 200 150 350 150", "LineTo 260 50 350 110"}));
    EXPECT_EQ(c.LastCrossPoint.Border, BRight);
    // The later chord does not replace the exit record, which still belongs to the first segment
    // leaving node 1.
    EXPECT_EQ(c.LastCrossPoint.InsideIndex, 1);
}

TEST(CurveDrawing, CountedSymbolsStartAgainWhereTheCurveComesBack)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    // Nodes 5 to 7 lie above the area. The count restarts at node 8, so nodes 8 and 10 get symbols
    // as the first and third of the new run, and node 11 as the last. Counting through would have
    // marked node 9 instead.
    Fill(c, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 15}, {6, 15}, {7, 15}, {7.6, 5}, {8, 5}, {8.5, 5}, {9, 5}});
    c.SetPointsDraw(true);
    c.CurveStyle().PointsFrequency().SetIntValue(3);
    c.DrawCurve(t, t.Recorder);
    const std::vector<TPoint> expected = {{80, 150}, {140, 150}, {278, 150}, {305, 150}, {320, 150}};
    EXPECT_EQ(t.SymbolPlaces(), expected);
    // Out at the top after point 4, back in through the top before point 8.
    const std::vector<std::string> lines = Lines(t);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "LineTo 170 150 185 50");
    EXPECT_EQ(lines[4], "LineTo 269 50 278 150");
    EXPECT_EQ(c.LastCrossPoint.InsideIndex, 11);
}

TEST(CurveDrawing, APointThatIsNoNumberBreaksTheLine)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    // A NaN in either coordinate removes the node and both segments touching it, leaving the pairs
    // 1-2, 4-5 and 7-8.
    Fill(c, {{1, 5}, {2, 5}, {3, NaN}, {4, 5}, {5, 5}, {NaN, NaN}, {6, 5}, {7, 5}});
    c.DrawCurve(t, t.Recorder);
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"LineTo 80 150 110 150", "LineTo 170 150 200 150",
                                                  "LineTo 230 150 260 150"}));
    EXPECT_TRUE(c.CurveInPlot);
    EXPECT_EQ(c.LastCrossPoint.InsideIndex, 8);
}

TEST(CurveDrawing, DrawRightRunsToTheAxisEndAndKeepsTheXRange)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    Fill(c, {{2, 5}, {7, 5}});
    c.DrawRight = true;
    c.DrawCurve(t, t.Recorder);
    // Drawing changes the stored data: node 2 moves from x = 7 to the axis end at 10.
    EXPECT_EQ(c.GetX(2), 10);
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"LineTo 110 150 350 150"}));
    double hi = 0, lo = 0;
    EXPECT_TRUE(c.GetXMaxMin(t, hi, lo));
    // The stretched last node is left out of the X range, so the axis end it was moved to does not
    // count as data. Only x = 2 remains, as both maximum and minimum.
    EXPECT_EQ(hi, 2);
    EXPECT_EQ(lo, 2);
    EXPECT_TRUE(c.GetYMaxMin(t, hi, lo));
    EXPECT_EQ(hi, 5);

    // A single point grows no second one.
    TvbkCurve single;
    single.AddXY(2, 5);
    single.DrawRight = true;
    single.DrawCurve(t, t.Recorder);
    EXPECT_EQ(single.GetNumber(), 1);

    // A plot's copy of the curve still runs to the right.
    TvbkCurve copy;
    copy.Assign(c);
    EXPECT_TRUE(copy.DrawRight);
}

TEST(CurveDrawing, RangesSkipNaNAndNeedTwoPoints)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    // Each coordinate is judged by itself: the 9 counts for Y although its X is NaN.
    Fill(c, {{1, NaN}, {3, 4}, {-2, -1}, {NaN, 9}});
    double hi = 0, lo = 0;
    EXPECT_TRUE(c.GetYMaxMin(t, hi, lo));
    EXPECT_EQ(hi, 9);
    EXPECT_EQ(lo, -1);
    EXPECT_TRUE(c.GetXMaxMin(t, hi, lo));
    EXPECT_EQ(hi, 3);
    EXPECT_EQ(lo, -2);
    TvbkCurve one;
    one.AddXY(4, 4);
    // With one point the call returns false but still writes hi and lo, here the target's axis
    // limits 10 and 0 in place of the 3 and -2 from before.
    EXPECT_FALSE(one.GetMaxMin(t, hi, lo, 'y'));
    EXPECT_EQ(hi, 10);
    EXPECT_EQ(lo, 0);
}

TEST(CurveDrawing, DistanceToTheNearestSegment)
{
    TCurveTarget t = Target();
    TvbkCurve c;
    // Pixels (80, 230), (200, 230), (200, 70).
    Fill(c, {{1, 1}, {5, 1}, {5, 9}});
    struct Case {
        std::int32_t X, Y;
        double Dist;
        std::int32_t Index;
    };
    // The index names a node, not a segment. At pixel height 150 nodes 2 and 3 are equally far
    // away, and 3 is expected.
    for (const Case& k : std::vector<Case>{{100, 225, 5, 1},
                                           {205, 150, 5, 3},
                                           {60, 230, 20, 1},
                                           {200, 40, 30, 3},
                                           {150, 150, std::hypot(50.0, 0.0), 3}}) {
        std::int32_t index = -1;
        EXPECT_NEAR(c.GetMinDist(t, k.X, k.Y, index), k.Dist, 1e-9) << k.X << " " << k.Y;
        EXPECT_EQ(index, k.Index) << k.X << " " << k.Y;
    }
    // An inclined segment leaving the area is measured along its visible part.
    TvbkCurve out;
    Fill(out, {{5, 5}, {15, 15}});
    std::int32_t index = -1;
    // The visible part ends at pixel (350, 50), 10 below the probe. Measured to the line running
    // on past the border, the distance would be about 8.3.
    EXPECT_NEAR(out.GetMinDist(t, 350, 40, index), 10, 1e-9);
    TvbkCurve beyond;
    Fill(beyond, {{-5, -5}, {-1, -1}});
    // A curve with segments but no visible part reports 10000, whereas a single point gives
    // 2147483647 and leaves the index as it was.
    EXPECT_EQ(beyond.GetMinDist(t, 60, 240, index), 10000);

    TvbkCurve one;
    one.AddXY(1, 1);
    index = 77;
    EXPECT_EQ(one.GetMinDist(t, 0, 0, index), 2147483647.0);
    EXPECT_EQ(index, 77);

    // Nodes 2 and 3 share x = 5, the nearest to 4.6, and the earlier one is returned.
    EXPECT_EQ(c.PointAtX(4.6), 2);
    EXPECT_EQ(c.PointAtX(-3), 1);
    EXPECT_EQ(one.PointAtX(9), 1);
}

TEST(CurveDrawing, SelectionColourAndStepDrawing)
{
    TCurveTarget t = Target();
    t.Settings.SetCurveSelectColor(clLime);
    TvbkCurve c;
    Fill(c, {{1, 1}, {2, 2}});
    c.SetColor(clRed);
    c.IndicateSelected(t, t.Recorder, 1, true);
    ASSERT_FALSE(t.Recorder.Calls.empty());
    EXPECT_EQ(t.Recorder.Calls.back().Pen.Color, clLime);
    // The selection colour is used just for the drawing; the curve's own colour is unchanged
    // afterwards.
    EXPECT_EQ(c.Color(), clRed);

    // Live data: only the newest segment; a point above the range rescales.
    struct TStepTarget : TCurveTarget {
        using TCurveTarget::TCurveTarget;
        int Rescales = 0;
        // Counts the rescale requests instead of acting on them, so the axis stays at 0 to 10.
        void AutoUpdate() override { ++Rescales; }
    } s(400, 300, 0, 10, 0, 10);
    c.AddXY(3, 3);
    c.StepDraw(s, s.Recorder);
    EXPECT_EQ(Lines(s), (std::vector<std::string>{"LineTo 110 210 140 190"}));
    c.AddXY(4, 30);
    c.StepDraw(s, s.Recorder);
    EXPECT_EQ(s.Rescales, 1);
    // The point at y = 30 asked for a rescale and drew no segment, so the single line is still the
    // one from the step before.
    EXPECT_EQ(Lines(s).size(), 1u);
}

TEST(CurveDrawing, PrintPreparationAndRestore)
{
    TvbkCurve c;
    c.SetWidth(2);
    c.SetColor(clRed);
    TvbkFontData font = c.CurveLabel().LabelFont().Value();
    font.Color = clBlue;
    c.CurveLabel().LabelFont().SetValue(font);
    c.CurveStyle().PointsSize() = TvbkUnitValue(12, utPix);
    c.CurveLabel().TickLength() = TvbkUnitValue(20, utPix);
    c.CurveLabel().TickSpace() = TvbkUnitValue(3, utmm);
    // Pixel sizes become millimetres by the factor 4: 12 pixels give 3 and 20 give 5, while the
    // space already in millimetres stays 3. The width grows by the 3 passed in, from 2 to 5.
    c.PrepareForPrint({4, 5}, 3, true);
    EXPECT_EQ(c.Width(), 5);
    EXPECT_EQ(c.Color(), clBlack);
    EXPECT_EQ(c.CurveLabel().LabelFont().Value().Color, clBlack);
    EXPECT_EQ(c.CurveStyle().PointsSize().UnitValue(), 3);
    EXPECT_EQ(c.CurveStyle().PointsSize().UnitType(), utmm);
    EXPECT_EQ(c.CurveLabel().TickLength().UnitValue(), 5);
    EXPECT_EQ(c.CurveLabel().TickSpace().UnitValue(), 3);
    // Takes the same 3 and flag as the preparation, and brings back the units and colours as well
    // as the numbers.
    c.RestoreFromPrint(3, true);
    EXPECT_EQ(c.Width(), 2);
    EXPECT_EQ(c.Color(), clRed);
    EXPECT_EQ(c.CurveLabel().LabelFont().Value().Color, clBlue);
    EXPECT_EQ(c.CurveStyle().PointsSize().UnitValue(), 12);
    EXPECT_EQ(c.CurveStyle().PointsSize().UnitType(), utPix);
    EXPECT_EQ(c.CurveLabel().TickLength().UnitType(), utPix);
    EXPECT_EQ(c.CurveLabel().TickLength().UnitValue(), 20);

    // The digit writers only raise.
    c.SetXLen(6);
    c.SetXLen(4);
    EXPECT_EQ(c.XLen(), 6);
}

TEST(CurveColumns, ColumnsFillACurveAndRefuseAccessPastTheEnd)
{
    TvbkColumn x;
    TvbkColumn y;
    for (int i = 1; i <= 3; ++i) {
        x.Add(i, 6, 1);
        y.Add(10 * i, 8, 3);
    }
    // A fourth row that x lacks, with a smaller length and fewer decimals; the checks at the end
    // still find 8 and 3.
    y.Add(40, 2, 0);
    y.Name = {"Power", "[kW]"};
    try {
        x.Get(9);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Error getting value:9");
    }
    EXPECT_THROW(x.Delete(4), Exception);
    x.Put(5, 7);  // fills up with 7
    EXPECT_EQ(x.GetNumber(), 5);
    EXPECT_EQ(x.Get(4), 7);
    // Removing from the end keeps row 4 in place for the second call and leaves the rows 1, 2, 3.
    x.Delete(5);
    x.Delete(4);
    double hi = 0, lo = 0;
    y.FindMaxMin(hi, lo);
    EXPECT_EQ(hi, 40);
    EXPECT_EQ(lo, 10);
    x.StartForward(2);
    EXPECT_EQ(x.GetNext(), 2);
    EXPECT_EQ(x.GetNext(), 3);
    // Reading past the end with GetNext gives 0, where Get throws, so a stored 0 looks the same as
    // the end.
    EXPECT_EQ(x.GetNext(), 0);

    TvbkCurve c;
    c.AddXY(99, 99);
    c.AssignCols(x, y, true);
    // The earlier point (99, 99) is gone, and the count follows the shorter column: y's fourth
    // value, 40, has no x to pair with.
    EXPECT_EQ(c.GetNumber(), 3);
    EXPECT_EQ(c.GetY(3), 30);
    EXPECT_EQ(c.Name().Value(), "Power [kW]");
    EXPECT_EQ(c.XLen(), 6);
    EXPECT_EQ(c.YLen(), 8);
    EXPECT_EQ(c.YDec(), 3);
}
