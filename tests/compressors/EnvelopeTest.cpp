/*
 * Checks the polygon of evaporating and condensing temperatures that bounds where a compressor may
 * run. Points are added in order and form a closed outline, against which PointInEnvelope tests a
 * position, edges included. The tests follow that outline through adding, assigning, clearing,
 * saving and loading, since the edge test has to match the current points after each of them. An
 * outline without points sets no limit.
 */
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.Envelope.h"

#include <gtest/gtest.h>

namespace {

// The order of the points is kept and matters: it defines the edges and the direction that
// SameEnvelope compares.
TvbkCompressorEnvelope Make(std::initializer_list<std::pair<double, double>> points)
{
    TvbkCompressorEnvelope e;
    for (auto [te, tc] : points)
        e.AddPoint(te, tc);
    return e;
}

TEST(Envelope, EmptyEnvelopeAcceptsEverything)
{
    TvbkCompressorEnvelope e;
    EXPECT_TRUE(e.PointInEnvelope(-100, 500));
    // Without points the limits are all -300, the minima too, so they must not be read as a real
    // range.
    EXPECT_EQ(e.TeMin(), -300);
    EXPECT_EQ(e.TeMax(), -300);
    EXPECT_EQ(e.TcMin(), -300);
    EXPECT_EQ(e.TcMax(), -300);
    EXPECT_TRUE(e.SameEnvelope(TvbkCompressorEnvelope()));
}

TEST(Envelope, InsideOutsideAndEdges)
{
    const auto square = Make({{-40, 20}, {-40, 50}, {10, 50}, {10, 20}});
    const auto triangle = Make({{0, 0}, {10, 0}, {0, 10}});
    // The cases hold pointers, so both polygons have to outlive the table. The sloping triangle
    // edge is the line te + tc = 10: (5, 5) lies on it and is inside, while (6, 6) adds up to 12
    // and is outside.
    struct Case {
        const TvbkCompressorEnvelope* e;
        double te, tc;
        bool inside;
    } cases[] = {
        {&square, -10, 30, true},          {&square, -40, 30, true},   {&square, 10, 50, true},
        {&square, -50, 30, false},         {&square, -10, 55, false},  {&square, -10, 50.0000001, false},
        {&square, -10, 20, true},          {&square, 10.5, 30, false}, {&triangle, 5, 5, true},
        {&triangle, 0, 5, true},           {&triangle, 6, 6, false},   {&triangle, 2, 2, true},
        {&triangle, 5, 0, true},           {&triangle, -0.1, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.e->PointInEnvelope(c.te, c.tc), c.inside) << c.te << ", " << c.tc;
    EXPECT_EQ(square.TeMin(), -40);
    EXPECT_EQ(square.TeMax(), 10);
    EXPECT_EQ(square.TcMin(), 20);
    EXPECT_EQ(square.TcMax(), 50);
    // The minimum never exceeds 1000 and the maximum never drops below -300, even where the points
    // themselves lie beyond, as 1200 and -400 do here.
    EXPECT_EQ(Make({{1200, 0}, {1500, 0}}).TeMin(), 1000);
    EXPECT_EQ(Make({{0, -400}}).TcMax(), -300);
}

// The top edge of a square is inside only by the test of points on an
// edge: that test follows the points through every change.
TEST(Envelope, EdgesFollowThePoints)
{
    auto e = Make({{0, 0}, {10, 0}, {10, 10}});
    // With three points the closing edge is the diagonal from (10, 10) to (0, 0). The position (5,
    // 10) lies above it and (5, 5) exactly on it. The fourth point turns the outline into a square
    // whose top edge contains (5, 10).
    EXPECT_FALSE(e.PointInEnvelope(5, 10));
    EXPECT_TRUE(e.PointInEnvelope(5, 5));
    e.AddPoint(0, 10);
    EXPECT_TRUE(e.PointInEnvelope(5, 10));
    TvbkCompressorEnvelope copy;
    copy.Assign(e);
    EXPECT_TRUE(copy.PointInEnvelope(5, 10));
    TvbkBinaryIniFile ini(false);
    Make({{0, 0}, {10, 0}, {10, 10}}).Save(ini, "Triangle");
    // Loading replaces the four assigned points by three, so the top edge has to vanish with them.
    copy.Load(ini, "Triangle");
    EXPECT_FALSE(copy.PointInEnvelope(5, 10));
    e.Clear();
    EXPECT_TRUE(e.PointInEnvelope(50, 50));
    e.AddPoint(0, 0);
    // A single point is no longer an empty envelope: it accepts its own position and rejects
    // others.
    EXPECT_TRUE(e.PointInEnvelope(0, 0));
    EXPECT_FALSE(e.PointInEnvelope(5, 10));
}

TEST(Envelope, SameEnvelopeRecognisesRotations)
{
    const auto square = Make({{-40, 20}, {-40, 50}, {10, 50}, {10, 20}});
    EXPECT_TRUE(square.SameEnvelope(Make({{10, 50}, {10, 20}, {-40, 20}, {-40, 50}})));
    // The same corners in the opposite direction do not count as the same envelope; only the
    // starting point may differ.
    EXPECT_FALSE(square.SameEnvelope(Make({{10, 20}, {10, 50}, {-40, 50}, {-40, 20}})));
    // A shift of 0.05 in one coordinate still counts as equal, while 0.2 does not.
    EXPECT_TRUE(square.SameEnvelope(Make({{-40, 20}, {-40, 50.05}, {10, 50}, {10, 20}})));
    EXPECT_FALSE(square.SameEnvelope(Make({{-40, 20}, {-40, 50.2}, {10, 50}, {10, 20}})));
    EXPECT_FALSE(square.SameEnvelope(Make({{-40, 20}, {-40, 50}, {10, 50}})));
    TvbkCompressorEnvelope copy;
    copy.Assign(square);
    // Assigning an envelope to itself must keep its points; clearing the target before copying
    // would lose them.
    copy.Assign(copy);
    EXPECT_TRUE(copy.SameEnvelope(square));
}

TEST(Envelope, StoresItsPoints)
{
    const auto five = Make({{-45, 25}, {-45, 45}, {-20, 55}, {10, 55}, {10, 25}});
    TvbkBinaryIniFile ini(false);
    five.Save(ini, "Comp_1");
    // The key is spelled this way in the stored data, so correcting it on one side would make
    // saved envelopes read as empty. Point keys count from 0, which makes Te_4 the fifth point.
    EXPECT_EQ(ini.ReadInteger("Comp_1", "NEvelope", 0), 5);
    EXPECT_EQ(ini.ReadFloat("Comp_1", "Te_4", 0), 10);
    EXPECT_EQ(ini.ReadFloat("Comp_1", "Tc_2", 0), 55);
    TvbkCompressorEnvelope back = Make({{1, 1}});
    back.Load(ini, "Comp_1");
    ASSERT_EQ(back.NumPoints(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(back.Points()[i].Te, five.Points()[i].Te);
        EXPECT_EQ(back.Points()[i].Tc, five.Points()[i].Tc);
    }
    back.Load(ini, "NoSuchSection");
    EXPECT_EQ(back.NumPoints(), 0);

    // A count the section cannot hold is damage: no points, nothing allocated.
    ini.WriteInteger("Comp_2", "NEvelope", 2000000000);
    ini.WriteFloat("Comp_2", "Te_0", 1);
    back.Load(ini, "Comp_2");
    EXPECT_EQ(back.NumPoints(), 0);
    // Two coordinates are enough for a count of 2 to be accepted: the check limits the count by
    // what the section holds and does not ask for every key.
    ini.WriteInteger("Comp_3", "NEvelope", 2);
    ini.WriteFloat("Comp_3", "Te_0", -10);
    ini.WriteFloat("Comp_3", "Tc_0", 40);
    back.Load(ini, "Comp_3");  // the missing coordinates of point 1 read as 0
    ASSERT_EQ(back.NumPoints(), 2);
    EXPECT_EQ(back.Points()[1].Te, 0);
}

}  // namespace
