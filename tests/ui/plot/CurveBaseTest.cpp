/*
 * Drives the linked coordinate list behind a curve through its public calls and compares the
 * result with literal points. Most tests fill a fresh list, act on it, and read it back by
 * following the node links, so a broken chain shows as well as a wrong value. Positions count from
 * 1 unless a test changes the base. The later tests cover the trend filter, which may hold a point
 * back until it is asked for, then the statistics, and then saving and loading, where loading
 * appends to what the list already holds.
 */
#include "CvbkCurve.h"
#include "CvbkCurvebase.h"
#include "PlotTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkUntypedFile.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

// Follows Next from the front instead of asking by position, so the comparison does not depend on
// the index access under test.
Points PointsOf(const TCurveBase& L)
{
    Points out;
    for (const TvbkCoordinate* n = L.GetFront(); n != nullptr; n = n->Next) {
        out.emplace_back(n->CoordinateSet.x, n->CoordinateSet.y);
    }
    return out;
}

// The links both ways agree with the count.
void ExpectLinked(const TCurveBase& L)
{
    // The variable last trails one node behind n, so each Prev is compared with the node just
    // left. On an empty list it stays null, and GetRear() must then be null too.
    std::int32_t forward = 0;
    const TvbkCoordinate* last = nullptr;
    for (const TvbkCoordinate* n = L.GetFront(); n != nullptr; n = n->Next) {
        EXPECT_EQ(n->Prev, last);
        last = n;
        ++forward;
    }
    EXPECT_EQ(last, L.GetRear());
    EXPECT_EQ(forward, L.GetNumber());
    EXPECT_EQ(L.Empty(), L.GetFront() == nullptr);
}

// The result of AddXY is ignored. With the trend filter on, the list can therefore end up shorter
// than P.
void Fill(TCurveBase& L, const Points& P)
{
    for (const auto& [x, y] : P) {
        L.AddXY(x, y);
    }
}

}  // namespace

TEST(CoordinateList, IndexAccessInsertPutFillUpAndDelete)
{
    // Collects message boxes while the table runs. The check after the loop that none came up
    // shows that Insert and Put beyond the end count as valid calls, unlike Get and
    // DeleteCoordinate.
    testsupport::TestMessageRecorder boxes;
    const Points five = {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}};
    // Act is a plain function pointer, so the lambdas in the table cannot capture. What they need
    // must be written inside them.
    struct Case {
        const char* What;
        void (*Act)(TCurveBase&);
        Points Expected;
    };
    // Each case starts again from the five points. A position beyond the end is reached by
    // appending copies: Insert at 8 fills 6, 7 and 8, which makes three, and Put at 7 fills 6 and
    // 7. PutXY at 6 has no old point to keep the other coordinate from, so its value 5 lands in
    // both.
    const std::vector<Case> cases = {
        {"insert in the middle", [](TCurveBase& L) { L.Insert(3, {9, 90}); },
         {{1, 10}, {2, 20}, {9, 90}, {3, 30}, {4, 40}, {5, 50}}},
        {"insert at the front", [](TCurveBase& L) { L.Insert(1, {9, 90}); },
         {{9, 90}, {1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}},
        {"insert at count + 3 appends three times", [](TCurveBase& L) { L.Insert(8, {9, 90}); },
         {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {9, 90}, {9, 90}, {9, 90}}},
        {"put at count + 2 appends twice", [](TCurveBase& L) { L.Put(7, {9, 90}); },
         {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {9, 90}, {9, 90}}},
        {"put inside replaces", [](TCurveBase& L) { L.Put(4, {9, 90}); },
         {{1, 10}, {2, 20}, {3, 30}, {9, 90}, {5, 50}}},
        {"PutXY at count + 1 appends (v, v)", [](TCurveBase& L) { L.PutXY(6, 2, 5.0); },
         {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {5, 5}}},
        {"SetX and SetY replace one element", [](TCurveBase& L) {
             L.SetX(2, 7);
             L.SetY(5, 8);
         },
         {{1, 10}, {7, 20}, {3, 30}, {4, 40}, {5, 8}}},
        {"delete the front and the rear", [](TCurveBase& L) {
             // The second call uses 4 because removing the front has moved the old fifth point
             // down to position 4.
             L.DeleteCoordinate(1);
             L.DeleteCoordinate(4);
         },
         {{2, 20}, {3, 30}, {4, 40}}},
        {"DeleteTo below the first X removes nothing", [](TCurveBase& L) { L.DeleteTo(0.5); }, five},
        {"DeleteTo removes the front up to X", [](TCurveBase& L) { L.DeleteTo(2); },
         {{3, 30}, {4, 40}, {5, 50}}},
        {"DeleteFrom removes the rear from X", [](TCurveBase& L) { L.DeleteFrom(4); },
         {{1, 10}, {2, 20}, {3, 30}}},
        {"DeleteFrom below every X empties", [](TCurveBase& L) { L.DeleteFrom(0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TCurveBase list;
        Fill(list, five);
        c.Act(list);
        EXPECT_EQ(PointsOf(list), c.Expected);
        ExpectLinked(list);
    }
    EXPECT_TRUE(boxes.Messages.empty());

    TCurveBase empty;
    // A non-null result means the point went into the list; the trend filter test below shows the
    // null case.
    TvbkCoordinate* first = empty.AddXY(3, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(empty.GetNumber(), 1);
    EXPECT_EQ(empty.Get(1).x, 3);
    EXPECT_EQ(empty.Get(1).y, 4);

    // Index base 0: positions shift by one.
    TCurveBase zero;
    Fill(zero, five);
    // Changing the base after filling renumbers the existing points: with five points and a low of
    // 0, the high is 0 + 5 - 1 = 4.
    zero.SetLow(0);
    EXPECT_EQ(zero.GetHigh(), 4);
    EXPECT_EQ(zero.GetX(0), 1);
    EXPECT_EQ(zero.GetY(4), 50);
}

TEST(CoordinateList, AccessPastTheEndShowsOneBoxAndChangesNothing)
{
    testsupport::TestMessageRecorder boxes;
    TCurveBase list;
    Fill(list, {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}});
    // Reading position 7 of five yields a zero point, so a caller cannot tell the failure from a
    // real (0, 0) by the value alone. The message is the only sign here.
    const TCoordinateSet got = list.Get(7);
    EXPECT_EQ(got.x, 0);
    EXPECT_EQ(got.y, 0);
    ASSERT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(boxes.Messages[0].Kind, TvbkMsgKind::mkError);
    EXPECT_EQ(boxes.Messages[0].Text.toStdString(), "Error getting CoordinateSet: 7");
    list.DeleteCoordinate(9);
    ASSERT_EQ(boxes.Messages.size(), 2u);
    EXPECT_EQ(boxes.Messages[1].Text.toStdString(), "Error deleting CoordinateSet: 9");
    EXPECT_EQ(list.GetNumber(), 5);
}

TEST(CoordinateList, CursorsWalkBothWaysAndSurviveDeletingTheirNode)
{
    TCurveBase list;
    Fill(list, {{1, 10}, {2, 20}, {3, 30}});
    // The two cursors are independent, and each hands out its start node first and then moves on.
    // Both therefore return x = 2 on their first call.
    list.StartForward(2);
    list.StartBackward(2);
    PCoordinateSet p = list.GetNext();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 2);
    p->y = 99;  // writes into the list
    EXPECT_EQ(list.GetY(2), 99);
    EXPECT_EQ(list.GetNext()->x, 3);
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.GetPrev()->x, 2);
    EXPECT_EQ(list.GetPrev()->x, 1);
    EXPECT_EQ(list.GetPrev(), nullptr);
    // Starting one past the last position is accepted and gives a cursor that is already at its
    // end.
    list.StartForward(4);  // High + 1
    EXPECT_EQ(list.GetNext(), nullptr);

    list.StartForward(2);
    // The forward cursor stands on the node being removed. The deletion has to move it to the
    // following node, or the next GetNext would read freed memory.
    list.DeleteCoordinate(2);
    EXPECT_EQ(list.GetNext()->x, 3);
}

TEST(CoordinateList, SortXIsStableAndLeavesLabelValuesWithTheirPositions)
{
    TCurveBase list;
    // Two points share x = 1 with y values 1 and 3, so their order after sorting shows whether
    // equal keys keep their sequence.
    Fill(list, {{3, 0}, {1, 1}, {2, 2}, {1, 3}});
    list.GetFront()->LabelText.SetValue("first");
    list.GetFront()->LabelDirection.SetValue(pldSouthWest);
    list.SortX();
    EXPECT_EQ(PointsOf(list), (Points{{1, 1}, {1, 3}, {2, 2}, {3, 0}}));
    // The label was set while (3, 0) was in front, and now sits on (1, 1). Sorting moves the
    // coordinates between positions and leaves the label values where they were.
    EXPECT_EQ(list.GetFront()->LabelText.Value(), "first");
    EXPECT_EQ(list.GetFront()->LabelDirection.Value(), pldSouthWest);
    ExpectLinked(list);
}

TEST(CoordinateList, TrendFilterHoldsBackPointsOnTheSlope)
{
    TCurveBase list;
    list.SetCheckChange(true);
    list.SetChange(10);
    // The first two points go in and set a slope of 1. After that, (2, 2.05) is close enough to
    // wait as pending, and (3, 3) takes its place, so the earlier one is lost.
    EXPECT_NE(list.AddXY(0, 0), nullptr);
    EXPECT_NE(list.AddXY(1, 1), nullptr);
    EXPECT_EQ(list.AddXY(2, 2.05), nullptr);
    EXPECT_EQ(list.AddXY(3, 3), nullptr);
    EXPECT_FALSE(list.IsAdded());
    // Without this call the pending (3, 3) would be missing, and the curve would end at x = 1.
    list.LastStep();
    EXPECT_EQ(PointsOf(list), (Points{{0, 0}, {1, 1}, {3, 3}}));

    // Off the trend: the pending point goes in first.
    TCurveBase bend;
    bend.SetCheckChange(true);
    bend.SetChange(10);
    // Leaves (2, 2) pending. The next point departs from the slope, so one AddXY puts two points
    // into the list, and OldIsAdded and OldCoordinate report the extra one.
    Fill(bend, {{0, 0}, {1, 1}, {2, 2}});
    EXPECT_NE(bend.AddXY(3, 10), nullptr);
    EXPECT_TRUE(bend.OldIsAdded());
    EXPECT_EQ(bend.OldCoordinate().x, 2);
    EXPECT_EQ(PointsOf(bend), (Points{{0, 0}, {1, 1}, {2, 2}, {3, 10}}));

    // Filling up ends when the filter holds the copies back.
    TCurveBase fill;
    fill.SetCheckChange(true);
    Fill(fill, {{0, 0}, {1, 1}});
    // A loop that waited only for the count to reach 10 would not end here, because copies that
    // are held back do not raise it. Returning at all is the main thing these three calls have to
    // show.
    fill.Put(10, {2, 2});
    fill.Insert(10, {2, 2});
    fill.PutXY(10, 1, 2);
    EXPECT_LT(fill.GetNumber(), 10);
}

TEST(CoordinateList, AssignAndCopyTo)
{
    TCurveBase source;
    Fill(source, {{0, 0}, {1, 1}, {2, 2}});
    source.Node(2)->ShowLabel.SetValue(true);
    source.Node(2)->LabelText.SetValue("B");
    TCurveBase copy;
    // A point already in the target shows that Assign replaces the content, in contrast to the
    // load calls, which append.
    copy.AddXY(9, 9);
    copy.Assign(source);
    EXPECT_EQ(PointsOf(copy), PointsOf(source));
    EXPECT_TRUE(copy.Node(2)->ShowLabel.Value());
    EXPECT_EQ(copy.Node(2)->LabelText.Value(), "B");

    // With the filter on, points on the trend are skipped and the copy still
    // ends after the last source point once the pending one is taken.
    TCurveBase filtered;
    filtered.SetCheckChange(true);
    filtered.Assign(source);
    filtered.LastStep();
    EXPECT_EQ(PointsOf(filtered), (Points{{0, 0}, {1, 1}, {2, 2}}));

    TCurveBase part;
    // The end position 5 lies past the three source points, so copying stops at the last one.
    source.CopyTo(2, 5, part);
    EXPECT_EQ(PointsOf(part), (Points{{1, 1}, {2, 2}}));
    // A start behind the last point copies nothing, and the target keeps its two points from the
    // call before.
    source.CopyTo(4, 1, part);
    EXPECT_EQ(part.GetNumber(), 2);
}

TEST(CoordinateList, MomentAndStationary)
{
    TCurveBase line;
    // Gives y = 1, 3, 5, 7, 9 with mean 5 and deviations -4, -2, 0, 2, 4. Their squares sum to 40,
    // and 40 / (5 - 1) = 10 is the variance. The absolute deviations sum to 12, and 12 / 5 = 2.4.
    // The fourth powers sum to 544, which the kurtosis divides by 5 times the squared variance
    // before taking off 3.
    for (int x = 0; x <= 4; ++x) {
        line.AddXY(x, 2 * x + 1);
    }
    double avg = 0, adev = 0, sdev = 0, var = 0, skew = 0, kurt = 0, lin = 0, mx = 0, mn = 0, mkt = 0;
    line.Moment(avg, adev, sdev, var, skew, kurt, lin, mx, mn, mkt, 83.144, 273.15, -100, 0);
    EXPECT_DOUBLE_EQ(avg, 5);
    EXPECT_DOUBLE_EQ(var, 10);
    EXPECT_DOUBLE_EQ(sdev, std::sqrt(10.0));
    EXPECT_DOUBLE_EQ(adev, 2.4);
    EXPECT_DOUBLE_EQ(lin, 2);
    EXPECT_NEAR(skew, 0, 1e-15);
    EXPECT_DOUBLE_EQ(kurt, 544.0 / (5 * 100) - 3);
    EXPECT_EQ(mx, 9);
    EXPECT_EQ(mn, 1);
    // The same results are kept in the list's own store, which the shorter overload of Moment
    // below relies on to hand them back.
    EXPECT_TRUE(line.StatStore().Calculated);
    EXPECT_DOUBLE_EQ(line.StatStore().LinEst, 2);
    EXPECT_DOUBLE_EQ(line.MeanX(), 2);

    // A constant temperature is its own mean kinetic temperature, smoothed
    // or not.
    for (double tau : {0.0, 5.0}) {
        TCurveBase constant;
        for (int x = 0; x < 6; ++x) {
            constant.AddXY(x, 20);
        }
        constant.Moment(83.144, 273.15, -100, tau);
        EXPECT_NEAR(constant.StoredMKT(), 20, 1e-9);
        // Constant values have no variance to divide by, so skewness and kurtosis are set to 0 and
        // do not become NaN.
        EXPECT_EQ(constant.StatStore().Variance, 0);
        EXPECT_EQ(constant.StatStore().Skewness, 0);
        EXPECT_EQ(constant.StatStore().Kurtosis, 0);
    }

    TCurveBase empty;
    // Preset markers that show which outputs an empty list leaves untouched. The average, both
    // other spread values and the temperature are written, while sdev, mx and mn keep what the
    // caller had in them.
    sdev = 7;
    mx = 8;
    mn = 9;
    empty.Moment(avg, adev, sdev, var, skew, kurt, lin, mx, mn, mkt, 83.144, 273.15, -100, 0);
    EXPECT_EQ(avg, 0);
    EXPECT_DOUBLE_EQ(mkt, -273.15);
    EXPECT_EQ(adev, 0);
    EXPECT_EQ(var, 0);
    EXPECT_EQ(sdev, 7);
    EXPECT_EQ(mx, 8);
    EXPECT_EQ(mn, 9);

    double slope = 0, scatter = 0;
    // Three successive points of this line, such as y = 3, 5, 7, have slope 2 and a sample
    // standard deviation of sqrt((4 + 0 + 4) / 2) = 2.
    line.Stationary(2, 3, slope, scatter);
    EXPECT_DOUBLE_EQ(slope, 2);
    EXPECT_DOUBLE_EQ(scatter, 2);
    line.Stationary(2, 1, slope, scatter);
    // The value 1e100 marks a result that cannot be computed: a scatter from one point, a slope
    // from a start beyond the list, or a slope where all x are equal. In the last case the scatter
    // is still valid.
    EXPECT_EQ(scatter, 1e100);
    line.Stationary(9, 3, slope, scatter);
    EXPECT_EQ(slope, 1e100);
    TCurveBase vertical;
    Fill(vertical, {{1, 0}, {1, 1}, {1, 2}});
    vertical.Stationary(1, 3, slope, scatter);
    EXPECT_EQ(slope, 1e100);
    EXPECT_DOUBLE_EQ(scatter, 1);
}

TEST(CoordinateList, RecordsRoundTripEveryPointWithItsLabelAndLoadingAppends)
{
    TvbkCurve curve;
    // The value 1e-300 is too small for a float, so it comes back intact only if the full double
    // is stored, in the text form as well as in the binary one.
    Fill(curve, {{1.5, -2}, {2.25, 1e-300}, {-7, 3}});
    const TPointLabelDirection dirs[] = {pldEast, pldSouthWest, pldNorthWest};
    for (std::int32_t i = 1; i <= 3; ++i) {
        TvbkCoordinate* n = curve.Node(i);
        // Direction, flags and text differ from point to point, so a value loaded into the wrong
        // node would not match.
        n->LabelDirection.SetValue(dirs[i - 1]);
        n->ShowLabel.SetValue(i != 2);
        n->ShowPoint.SetValue(i == 3);
        n->LabelText.SetValue("P" + std::to_string(i) + "é");
    }
    curve.SetColor(clRed);
    curve.SetPointsDraw(true);
    curve.CurveLabel().LabelTextFront().SetValue("label");
    curve.Name().SetValue("curve A");
    curve.SetCurveType(4);
    curve.SetTypeName("type");
    curve.SetXLen(8);
    curve.SetXDec(2);
    curve.SetYLen(9);
    curve.SetYDec(3);

    // Times is the number of loads so far, since each one appends three points. Loaded node 3 * t
    // + i belongs to source node i; in the second block, t = 1 and i = 2 give node 5. A failing
    // ASSERT_EQ leaves just this lambda, not the test.
    auto check = [&](const TvbkCurve& c, std::int32_t Times) {
        ASSERT_EQ(c.GetNumber(), 3 * Times);
        for (std::int32_t t = 0; t < Times; ++t) {
            for (std::int32_t i = 1; i <= 3; ++i) {
                const TvbkCoordinate* a = curve.Node(i);
                const TvbkCoordinate* b = c.Node(3 * t + i);
                EXPECT_EQ(b->CoordinateSet.x, a->CoordinateSet.x);
                EXPECT_EQ(b->CoordinateSet.y, a->CoordinateSet.y);
                EXPECT_EQ(b->LabelDirection.Value(), a->LabelDirection.Value());
                EXPECT_EQ(b->ShowLabel.Value(), a->ShowLabel.Value());
                EXPECT_EQ(b->ShowPoint.Value(), a->ShowPoint.Value());
                EXPECT_EQ(b->LabelText.Value(), a->LabelText.Value());
            }
        }
        EXPECT_EQ(c.Color(), clRed);
        EXPECT_TRUE(c.PointsDraw());
        EXPECT_EQ(c.CurveLabel().LabelTextFront().Value(), "label");
        EXPECT_EQ(c.Name().Value(), "curve A");
        EXPECT_EQ(c.CurveType(), 4);
        EXPECT_EQ(c.TypeName(), "type");
        EXPECT_EQ(c.XLen(), 8);
        EXPECT_EQ(c.XDec(), 2);
        EXPECT_EQ(c.YLen(), 9);
        EXPECT_EQ(c.YDec(), 3);
    };

    TvbkBinaryIniFile ini(false);
    curve.SaveToIni("Curve", ini);
    // Point values are stored under keys that carry the position from 1, such as NOx1, next to the
    // count in NO.
    for (const char* key : {"NO", "NOx1", "NOy3", "CT", "TN", "XL", "XD", "YL", "YD"}) {
        EXPECT_TRUE(ini.ValueExists("Curve", key)) << key;
    }
    EXPECT_EQ(ini.ReadInteger("Curve", "NO", 0), 3);
    TvbkCurve fromIni;
    fromIni.LoadFromIni("Curve", ini);
    check(fromIni, 1);
    fromIni.LoadFromIni("Curve", ini);
    check(fromIni, 2);

    // A damaged count loads the points that are there.
    ini.WriteInteger("Curve", "NO", std::numeric_limits<std::int32_t>::max());
    TvbkCurve damaged;
    damaged.LoadFromIni("Curve", ini);
    check(damaged, 1);

    const std::string bytes = plottest::RecordOf(curve);
    TvbkCurve fromFile;
    // Two records stand back to back in one stream. The second load succeeds only if the first
    // consumed exactly its own bytes.
    std::istringstream in(bytes + bytes, std::ios::binary);
    fromFile.LoadFromFile(in);
    check(fromFile, 1);
    fromFile.LoadFromFile(in);
    check(fromFile, 2);
}

TEST(CoordinateList, APointCountBeyondTheRecordIsRefusedBeforeAnyPoint)
{
    std::ostringstream out(std::ios::binary);
    vbkWriteI32(out, std::numeric_limits<std::int32_t>::max());
    // Four bytes of count and 36 zero bytes make a 40-byte record, far too short for the announced
    // points. The list staying empty shows that the count is checked against the remaining size
    // first.
    out << std::string(36, '\0');
    ASSERT_EQ(out.str().size(), 40u);
    TCurveBase list;
    std::istringstream in(out.str(), std::ios::binary);
    EXPECT_THROW(list.LoadFromFile(in), EInOutError);
    EXPECT_EQ(list.GetNumber(), 0);

    // A record cut short keeps the points read before the cut.
    TCurveBase two;
    Fill(two, {{1, 2}, {3, 4}});
    two.Node(2)->LabelText.SetValue("a longer text");
    std::string bytes = plottest::RecordOf(two);
    // Cuts into the data of the second point. The first one is complete and stays in the list
    // although the load throws.
    bytes.resize(bytes.size() - 3);
    std::istringstream cut(bytes, std::ios::binary);
    TCurveBase partial;
    EXPECT_THROW(partial.LoadFromFile(cut), EInOutError);
    EXPECT_EQ(PointsOf(partial), (Points{{1, 2}}));
}
