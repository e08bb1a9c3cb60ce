// The fixed tick list of an axis: set by code, it replaces the generated
// ticks on linear and logarithmic axes, sizes the label zone and is never
// copied or stored.
#include "CvbkLogLinAxis.h"
#include "PlotTestTarget.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using plottest::TTestTarget;

namespace {

// A 500 x 350 surface whose plot frame is x 50 .. 490, y 10 .. 310.
struct TFrame {
    TTestTarget T{500, 350};
    TFrame()
    {
        T.SetConvFactor({4, 4});
        for (auto [m, v] : {std::pair{&T.Settings.XLeft(), 50}, std::pair{&T.Settings.XRight(), 10},
                            std::pair{&T.Settings.YTop(), 10}, std::pair{&T.Settings.YBottom(), 40}}) {
            m->SetUnitType(utPix);
            m->SetMarginValue(v);
        }
    }
    void Draw(TvbkLogLinAxis& A)
    {
        T.Recorder.Clear();
        A.DrawAxis(T.Recorder, T, T.Settings);
    }
};

struct TDrawnTick {
    std::int32_t P;
    std::string Text;
    bool operator==(const TDrawnTick&) const = default;
};

// The ticks (position along the axis) with the label drawn beside each.
std::vector<TDrawnTick> DrawnTicks(const TvbkRecordingCanvas& C, const TvbkAxis& A)
{
    std::vector<std::int32_t> at;
    for (const TvbkCanvasCall& c : C.CallsNamed("LineTo")) {
        const auto& a = c.Args;
        if (A.AxisDirection() == 0 && a[0] == a[2] && a[1] == A.YEnd && a[3] > a[1]) {
            at.push_back(a[0]);
        } else if (A.AxisDirection() == 1 && a[1] == a[3] && a[0] == A.XStart && a[2] < a[0]) {
            at.push_back(a[1]);
        }
    }
    std::vector<TDrawnTick> ticks;
    const auto texts = C.CallsNamed("TextOut");
    for (std::size_t i = 0; i < at.size(); ++i) {
        ticks.push_back({at[i], i < texts.size() ? texts[i].Text : std::string()});
    }
    return ticks;
}

}  // namespace

TEST(AxisFixedTicks, ReplaceTheGeneratedTicksInsideTheRangeOnLogAndLinearAxes)
{
    TFrame f;
    TvbkLogLinAxis y(1);
    y.cMin().SetValue(10);
    y.cMax().SetValue(1000);
    y.SetAxisType(atLog);
    y.SetFixedTicks({{5, "5"}, {10, "ten"}, {100, "100"}, {1000, "1000"}, {2000, "2000"}});
    f.Draw(y);
    // Two decades over 300 pixels: 10 at the bottom, 100 in the middle.
    EXPECT_EQ(DrawnTicks(f.T.Recorder, y),
              (std::vector<TDrawnTick>{{310, "ten"}, {160, "100"}, {10, "1000"}}));

    TvbkLogLinAxis x(0);
    x.cMin().SetValue(175);
    x.cMax().SetValue(500);
    x.MajorTickSpace().SetValue(25);
    x.MinorTickPrMajor().SetValue(4);
    x.MajorTickLength().SetUnitValue(35);
    x.SetFixedTicks({{175, "175"}, {337.5, "337.5"}, {500, "500"}});
    f.Draw(x);
    const auto ticks = DrawnTicks(f.T.Recorder, x);
    ASSERT_EQ(ticks.size(), 3U);
    EXPECT_EQ(ticks[0], (TDrawnTick{50, "175"}));
    EXPECT_EQ(ticks[1], (TDrawnTick{270, "337.5"}));
    EXPECT_EQ(ticks[2], (TDrawnTick{490, "500"}));
    // Every tick is a major one, 35 pixels long.
    for (const TvbkCanvasCall& c : f.T.Recorder.CallsNamed("LineTo")) {
        if (c.Args[0] == c.Args[2] && c.Args[1] == x.YEnd) {
            EXPECT_EQ(c.Args[3] - c.Args[1], 35);
        }
    }

    // Emptied, the axis generates its ticks again: 14 majors with 4 minors
    // between each pair.
    x.ClearFixedTicks();
    f.Draw(x);
    EXPECT_EQ(DrawnTicks(f.T.Recorder, x).size(), 14U + 13U * 4U);
}

TEST(AxisFixedTicks, GridLinesAtEachTickAndTheLabelZoneOfTheWidestTextInRange)
{
    TFrame f;
    TvbkLogLinAxis y(1);
    y.cMin().SetValue(10);
    y.cMax().SetValue(40);
    y.SetAxisType(atLog);
    y.GridMajor().SetValue(true);
    y.SetFixedTicks({{10, "10"}, {20, "20"}, {40, "40"}, {1000, "a very long text"}});
    f.Draw(y);
    std::int32_t grid = 0;
    for (const TvbkCanvasCall& c : f.T.Recorder.CallsNamed("LineTo")) {
        if (c.Args[1] == c.Args[3] && c.Args[0] == y.XStart && c.Args[2] == y.XEnd) {
            ++grid;
        }
    }
    // The grid line at the X axis (40 lies on the top edge) is left out.
    EXPECT_EQ(grid, 2);
    TvbkRecordingCanvas c;
    // Two characters of 7 pixels, the tick of 8 and 2: the text out of the
    // range counts for nothing.
    EXPECT_EQ(y.GetWidthYMax(c), 14 + 8 + 2);
    EXPECT_EQ(y.FixedTicksInRange().size(), 3U);
}

TEST(AxisFixedTicks, AreNeitherCopiedNorStored)
{
    TvbkLogLinAxis a(1);
    a.cMin().SetValue(1);
    a.cMax().SetValue(100);
    a.SetFixedTicks({{1, "1"}, {10, "10"}});
    TvbkLogLinAxis b(1);
    b.SetFixedTicks({{50, "fifty"}});
    b.Assign(a);
    // Assign leaves the target's own list, so a dialog's copy written back
    // does not drop it.
    EXPECT_EQ(b.FixedTicks(), (std::vector<TvbkFixedTick>{{50, "fifty"}}));

    std::ostringstream out(std::ios::binary);
    a.SaveToFile(out);
    TvbkLogLinAxis plain(1);
    plain.cMin().SetValue(1);
    plain.cMax().SetValue(100);
    std::ostringstream plainOut(std::ios::binary);
    plain.SaveToFile(plainOut);
    EXPECT_EQ(out.str(), plainOut.str());

    TvbkBinaryIniFile ini(false);
    a.SaveToIni("Y", ini);
    TvbkBinaryIniFile plainIni(false);
    plain.SaveToIni("Y", plainIni);
    TvbkStringList keys, plainKeys;
    ini.ReadSection("Y", keys);
    plainIni.ReadSection("Y", plainKeys);
    EXPECT_EQ(keys.Text(), plainKeys.Text());

    std::istringstream in(out.str(), std::ios::binary);
    TvbkLogLinAxis loaded(1);
    loaded.LoadFromFile(in);
    EXPECT_TRUE(loaded.FixedTicks().empty());
}
