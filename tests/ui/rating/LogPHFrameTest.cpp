// The log p-h diagram frame on the real plot: its curves read back against
// the generator's records, the fixed axis labels, the colours and widths of
// the families, when the lines are computed again, the readout under the
// pointer by real mouse moves, the leaders kept 15 pixels long through a
// resize, and the rendered R744 diagram.
#include "CLogPHCalculations.h"
#include "CRatingpoints.h"
#include "CRefrigWrapper.h"
#include "CvbkCurves.h"
#include "CvbkLogLinAxis.h"
#include "CvbkPanel.h"
#include "CvbkPlot.h"
#include "CvbkRecordingCanvas.h"
#include "CvbkTextSettings.h"
#include "FLogPHFrame.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformColors.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Pack.Properties.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Puts red in the lowest byte and blue in the third, so Rgb(255, 0, 0) is 0x0000FF. That is the
// reverse of the 0xRRGGBB order in which the rendered image is read at the end of these tests.
constexpr TColor Rgb(int R, int G, int B)
{
    return static_cast<TColor>(R | (G << 8) | (B << 16));
}

// The two default points make the indexes 0 and 1 valid for PlotDiagram. The caller owns the list
// and keeps it alive while the frame is used.
std::unique_ptr<TRPResultList> System(const std::string& RNumber, TvbkSystemType Type = stOneStageTrans)
{
    auto list = std::make_unique<TRPResultList>();
    list->SystemType = Type;
    list->Properties().Pack().SetRNumber(RNumber);
    list->Add(std::make_unique<TRPResult>());
    list->Add(std::make_unique<TRPResult>());
    return list;
}

// A frame whose plot is 900 x 600 pixels, shown offscreen.
struct TShownFrame {
    TLogPHFrame F;
    TShownFrame()
    {
        // The readout panel takes its height from the frame, so it is added on top of the 600
        // pixels meant for the plot.
        F.resize(900, 600 + F.PanelReadout->height());
        F.show();
        (void)QTest::qWaitForWindowExposed(&F);
        // Lets the pending resize and layout events run before a test converts values to pixels.
        QCoreApplication::processEvents();
    }
    TvbkPlotSurface& Surface() { return *F.Chart1->PlotSurface(); }
    // Renders the plot as the next paint shows it.
    void Render() { (void)Surface().ShownImage(); }
    // Takes kJ/kg and bar, the units of the axes, and gives a position inside the plot surface.
    // The result depends on the current scaling, so a diagram must be plotted first, and after a
    // resize Render comes before this.
    QPoint Pixel(double H, double P)
    {
        std::int32_t x = 0, y = 0;
        Surface().CoordinateToScreen(H, P, x, y);
        return {x, y};
    }
};

// What one drawn line should look like. Record points into a list owned by the test, which must
// outlive this entry and keep its elements in place.
struct TExpectedCurve {
    const TRecord* Record;
    TColor Color;
    std::int32_t Width;
};

std::vector<std::string> Texts(const std::vector<TvbkFixedTick>& Ticks)
{
    std::vector<std::string> t;
    for (const TvbkFixedTick& k : Ticks) {
        t.push_back(k.Text);
    }
    return t;
}

}  // namespace

TEST(LogPHFrame, ItsCurvesAreTheGeneratorsRecordsInKilojoulesAndBar)
{
    TShownFrame s;
    auto system = System("R744");
    s.F.PlotDiagram(system.get(), 0);
    ASSERT_EQ(s.F.RNumber, "R744");

    // The same lines from a generator of its own.
    TRefrigerantWrapper w;
    // A wrapper and generator apart from the frame's, so that the comparison is not the frame's
    // lists against themselves.
    TLogPH l(&w);
    l.setRefrigerant("R744");
    // The limits and start values are read back from the frame, so this must follow PlotDiagram.
    // With other limits the generator would be asked for other lines than the frame drew.
    l.setPlotLimits(s.F.LeftMin(), s.F.LeftMax(), s.F.BottomMin(), s.F.BottomMax(), s.F.PHDiagramVals());
    TRecordList x, t, v, sl;
    l.PlotEnvelope(x);
    l.PlotIsotherms(t);
    l.PlotIsochors(v);
    l.PlotIsentrops(sl);
    ASSERT_EQ(x.size(), s.F.XisoList().size());
    ASSERT_EQ(t.size(), s.F.TisoList().size());
    ASSERT_EQ(v.size(), s.F.VisoList().size());
    ASSERT_EQ(sl.size(), s.F.SisoList().size());

    // Filled in the order envelope, isotherms, isochors, isentrops. Curves are compared by
    // position, so the order in which the frame adds them is tested too.
    std::vector<TExpectedCurve> expected;
    for (const TRecord& r : x) {
        // N is the index of the last point, not the count: a record has N + 1 points, and with N =
        // 0 there is no line to draw.
        if (r.N > 0) {
            // The condition covers the whole range test: I = 0.5 gives width 1, while I = 0 or I =
            // 1 gives the thicker width 2.
            expected.push_back({&r, clBlack, r.I > 0.001 && r.I < 0.999 ? 1 : 2});
        }
    }
    for (const TRecord& r : t) {
        if (r.N > 0) {
            expected.push_back({&r, Rgb(255, 0, 0), 1});
        }
    }
    std::size_t shortIsochors = 0;
    for (const TRecord& r : v) {
        // Isochors need more points than the other families: N = 5, six points, is left out and N
        // = 6, seven points, is drawn.
        if (r.N > 5) {
            expected.push_back({&r, Rgb(0, 128, 0), 1});
        } else {
            ++shortIsochors;
        }
    }
    for (const TRecord& r : sl) {
        if (r.N > 0) {
            expected.push_back({&r, Rgb(0, 0, 255), 1});
        }
    }
    TvbkCurves& curves = s.F.Chart1->Curves();
    // The lines, then one leader per saturation label.
    ASSERT_EQ(curves.GetNumber(), static_cast<std::int32_t>(expected.size() + s.F.SatList().size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The curve list counts from 1, the expected list from 0.
        const TvbkCurve& c = *curves.GetCurve(static_cast<std::int32_t>(i) + 1);
        const TRecord& r = *expected[i].Record;
        // Fatal on a mismatch, because the loop below reads r.N + 1 points from the curve.
        ASSERT_EQ(c.GetNumber(), r.N + 1) << i;
        EXPECT_EQ(c.Color(), expected[i].Color) << i;
        EXPECT_EQ(c.Width(), expected[i].Width) << i;
        for (std::int32_t k = 0; k <= r.N; ++k) {
            // A curve's indexes start at GetLow(), those of a record at 0, hence the offset.
            const TCoordinateSet pt = c.Get(c.GetLow() + k);
            // From J/kg to kJ/kg here and from Pa to bar below: a record point of 300000 J/kg and
            // 3000000 Pa must be drawn at 300 and 30.
            EXPECT_NEAR_REL(pt.x, r.h[k] / 1000, 1e-12);
            EXPECT_NEAR_REL(pt.y, r.p[k] / 100000, 1e-12);
        }
    }
    // What remains after the lines are the leaders of the saturation labels, red and thin like the
    // isotherms.
    for (std::size_t i = expected.size(); i < static_cast<std::size_t>(curves.GetNumber()); ++i) {
        const TvbkCurve& c = *curves.GetCurve(static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(c.Color(), Rgb(255, 0, 0));
        EXPECT_EQ(c.Width(), 1);
    }
    // The cycle curves follow all of them, empty until a cycle is drawn.
    EXPECT_EQ(curves.ExtraCurves()->GetNumber(), 2);
    // Compares addresses: the extra list must hold the frame's own two series, LT before MT, not
    // copies of them.
    EXPECT_EQ(curves.ExtraCurves()->GetCurve(1), &s.F.CycleLineSeriesLT());
    EXPECT_EQ(curves.ExtraCurves()->GetCurve(2), &s.F.CycleLineSeriesMT());
    EXPECT_TRUE(s.F.CycleLineSeriesMT().Empty());
    EXPECT_EQ(s.F.CycleLineSeriesMT().Width(), 3);

    // The axes in bar, logarithmic, and in kJ/kg, linear.
    EXPECT_EQ(s.F.Chart1->YAxis().AxisType().Value(), atLog);
    EXPECT_EQ(s.F.Chart1->XAxis().AxisType().Value(), atLinear);
    EXPECT_DOUBLE_EQ(s.F.Chart1->YAxis().cMin().Value(), 10);
    EXPECT_DOUBLE_EQ(s.F.Chart1->YAxis().cMax().Value(), 150);
    // Both ends of the enthalpy axis are whole multiples of the 20 kJ/kg step, so the first and
    // last labels fall on the ends.
    EXPECT_EQ(std::fmod(s.F.BottomMin(), 20), 0);
    EXPECT_EQ(std::fmod(s.F.BottomMax(), 20), 0);
}

TEST(LogPHFrame, FixedPressureAndEnthalpyLabelsAsDrawn)
{
    TShownFrame s;
    auto system = System("R744");
    s.F.PlotDiagram(system.get(), 0);
    // As drawn: the labels of the pressure axis in the axis font.
    TvbkRecordingCanvas rec;
    // Painting to a recording canvas keeps the drawing calls with their text, font and position,
    // so the labels can be checked without reading pixels.
    s.Surface().PaintTo(rec, dtFile);
    std::vector<std::string> left;
    const std::int32_t xstart = s.F.Chart1->YAxis().XStart;
    const std::int32_t yend = s.F.Chart1->YAxis().YEnd;
    for (const TvbkCanvasCall& c : rec.CallsNamed("TextOut")) {
        // The arguments are the x and y of the text. Left of the axis line and above its lower end
        // leaves out the enthalpy labels under the plot and the texts inside it.
        if (c.Font.Name == "Times New Roman" && c.Args[0] < xstart && c.Args[1] < yend) {
            left.push_back(c.Text);
        }
    }
    const std::vector<std::string> bars{"10",  "20",  "30",  "40",  "50",  "60",  "70",  "80",
                                        "90",  "100", "110", "120", "130", "140", "150"};
    EXPECT_EQ(left, bars);
    EXPECT_EQ(Texts(s.F.Chart1->YAxis().FixedTicksInRange()), bars);

    // The enthalpy labels every step of the fluid (20 kJ/kg for R744).
    std::vector<std::string> enthalpy;
    // The small margin keeps the label at BottomMax even if the running sum should land just above
    // it.
    for (double h = s.F.BottomMin(); h <= s.F.BottomMax() + 1e-9; h += 20) {
        enthalpy.push_back(vbkFormatGeneral(h, '.'));
    }
    EXPECT_EQ(Texts(s.F.Chart1->XAxis().FixedTicksInRange()), enthalpy);

    // 40 bar through the window's edit and the update button.
    s.F.EdtPmax->selectAll();
    QTest::keyClicks(s.F.EdtPmax, "40");
    // The typed value reaches the start values at once, before the button is clicked. The axis is
    // checked after the click.
    EXPECT_DOUBLE_EQ(s.F.PHDiagramVals().PInitMax, 40);
    s.F.BtnLogPH->click();
    EXPECT_FALSE(s.F.Panel10->isVisible());
    EXPECT_EQ(Texts(s.F.Chart1->YAxis().FixedTicksInRange()).back(), "40");
    EXPECT_DOUBLE_EQ(s.F.Chart1->YAxis().cMax().Value(), 40);

    // The label lists themselves.
    const std::vector<TvbkFixedTick> p = LogPHPressureTicks(150, ',');
    // The counts fit nine labels a decade from 0.1 to 90, which is 27, and then 100 to 200 in
    // steps of ten, which is 11. A maximum of 200 gives ten instead of eleven, which fits 100 to
    // 1000 in hundreds.
    ASSERT_EQ(p.size(), 27U + 11U);
    EXPECT_EQ(p[0].Text, "0,1");
    EXPECT_EQ(p[8].Text, "0,9");
    EXPECT_EQ(p[9].Text, "1");
    EXPECT_EQ(p.back().Text, "200");
    EXPECT_EQ(LogPHPressureTicks(40, '.').back().Text, "1000");
    EXPECT_EQ(LogPHPressureTicks(200, '.').size(), 27U + 10U);

    double lo = 181.3, hi = 496.2;
    // Widens the range outward to multiples of the step: 181.3 goes down to 7 * 25 = 175 and 496.2
    // up to 20 * 25 = 500. That gives (500 - 175) / 25 + 1 = 14 labels.
    LogPHEnthalpyRange(lo, hi, 25);
    EXPECT_EQ(lo, 175);
    EXPECT_EQ(hi, 500);
    const std::vector<TvbkFixedTick> h = LogPHEnthalpyTicks(lo, hi, 25, '.');
    ASSERT_EQ(h.size(), 14U);
    for (std::size_t i = 0; i < h.size(); ++i) {
        EXPECT_EQ(h[i].Value, 175 + 25.0 * i);
        EXPECT_EQ(h[i].Text, std::to_string(175 + 25 * static_cast<int>(i)));
    }
    // A step of zero or no number gives no labels and keeps the range.
    for (double bad : {0.0, std::nan(""), -25.0}) {
        double a = 181.3, b = 496.2;
        LogPHEnthalpyRange(a, b, bad);
        EXPECT_EQ(a, 181.3);
        EXPECT_TRUE(LogPHEnthalpyTicks(a, b, bad, '.').empty());
    }
    // Labels placed at the whole part of their value.
    const std::vector<TvbkFixedTick> odd = LogPHEnthalpyTicks(100.5, 102, 0.5, '.');
    // The labels are 100.5, 101, 101.5 and 102. The text keeps the fraction that the position
    // loses.
    ASSERT_EQ(odd.size(), 4U);
    EXPECT_EQ(odd[0].Value, 100);
    EXPECT_EQ(odd[0].Text, "100.5");
}

TEST(LogPHFrame, TheLinesAreComputedOncePerFluidAndABoilerClearsThem)
{
    TShownFrame s;
    std::int32_t paints = 0;
    // Counts finished plots, to show that one PlotDiagram call paints once, whether or not the
    // lines are computed again.
    s.F.Chart1->OnAfterPlot = [&](QObject*, TvbkCanvas&, TDrawTo) { ++paints; };
    auto co2 = System("R744");
    auto co2b = System("R744");
    auto r134a = System("R134a", stOneStage);
    // The boiler has the fluid drawn just before it, so the clearing must come from its system
    // type and not from a change of fluid.
    auto boiler = System("R134a", stBoiler);

    s.F.PlotDiagram(co2.get(), 0);
    EXPECT_EQ(s.F.LineRuns(), 1);
    EXPECT_EQ(paints, 1);
    const std::int32_t lines = s.F.Chart1->Curves().GetNumber();
    const std::int32_t texts = s.Surface().TheTexts().GetNumber();
    // Lower bounds that keep the later comparisons of these counts from passing on an empty
    // diagram.
    EXPECT_GT(lines, 100);
    EXPECT_GT(texts, 20);

    // Another point, another system of the same fluid: the cycle only.
    s.F.PlotDiagram(co2.get(), 1);
    // A different list object with the same refrigerant: the fluid decides whether the lines are
    // computed, not the identity of the list.
    s.F.PlotDiagram(co2b.get(), 0);
    EXPECT_EQ(s.F.LineRuns(), 1);
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(s.F.Chart1->Curves().GetNumber(), lines);
    EXPECT_EQ(s.Surface().TheTexts().GetNumber(), texts);

    // Another fluid: its own axes.
    s.F.PlotDiagram(r134a.get(), 0);
    EXPECT_EQ(s.F.LineRuns(), 2);
    EXPECT_EQ(s.F.RNumber, "R134a");
    // Read after the switch, so these are the start values of R134a. The axis and both edits must
    // have taken them over.
    const TInitDiagramVals vals = s.F.PHDiagramVals();
    EXPECT_DOUBLE_EQ(s.F.Chart1->YAxis().cMax().Value(), vals.PInitMax);
    EXPECT_EQ(s.F.EdtPmax->text().toStdString(), vbkFormatGeneral(vals.PInitMax, '.'));
    EXPECT_EQ(s.F.EdtPmin->text().toStdString(), vbkFormatGeneral(vals.PInitMin, '.'));

    // A boiler clears; the next system plots again, whatever its fluid.
    s.F.PlotDiagram(boiler.get(), 0);
    EXPECT_EQ(s.F.RNumber, "N/A");
    EXPECT_EQ(s.F.Chart1->Curves().GetNumber(), 0);
    EXPECT_EQ(s.Surface().TheTexts().GetNumber(), 0);
    EXPECT_TRUE(s.F.SatList().empty());
    s.F.PlotDiagram(r134a.get(), 0);
    // R134a was also the last fluid drawn, yet it is computed again, because the boiler replaced
    // the stored name with N/A.
    EXPECT_EQ(s.F.LineRuns(), 3);
    EXPECT_GT(s.F.Chart1->Curves().GetNumber(), 0);
}

TEST(LogPHFrame, TheReadoutFollowsThePointer)
{
    TShownFrame s;
    // Listed from left to right as they stand in the panel; the overlap check below compares
    // neighbours in this order.
    const std::vector<QLabel*> fields = {s.F.LblTemperature, s.F.LblPressure, s.F.LblVolume, s.F.LblDensity,
                                         s.F.LblEnthalpy,    s.F.LblEntropy,  s.F.LblQuality};
    const std::vector<std::string> unknown = {"T = -", "p = -", "v = -", "d = -", "h = -", "s = -", "x = -"};
    const auto texts = [&] {
        std::vector<std::string> t;
        for (const QLabel* l : fields)
            t.push_back(l->text().toStdString());
        return t;
    };
    // Every field shows its whole text, and none runs into the next.
    const auto apart = [&] {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const QLabel* l = fields[i];
            // The size hint is the width the label needs for its present text; anything narrower
            // would cut it off.
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
            if (i == 0)
                continue;
            // Both rectangles are mapped to the panel, so they share one origin whatever the
            // parents of the labels are.
            const QRect left(fields[i - 1]->mapTo(s.F.PanelReadout, QPoint(0, 0)), fields[i - 1]->size());
            const QRect right(l->mapTo(s.F.PanelReadout, QPoint(0, 0)), l->size());
            // QRect::right() is the last pixel inside the rectangle, so labels may touch but may
            // not share a pixel.
            EXPECT_LT(left.right(), right.left()) << l->text().toStdString();
        }
    };
    // Before any diagram no value is made up, not even under the pointer.
    EXPECT_EQ(texts(), unknown);
    QTest::mouseMove(&s.Surface(), QPoint(300, 300));
    EXPECT_EQ(texts(), unknown);
    testsupport::SaveScreenshot(s.F, "no-diagram");

    auto system = System("R744");
    s.F.PlotDiagram(system.get(), 0);
    s.Render();
    TRefrigerantWrapper w;
    w.SetRNumber("R744");
    // The mapping of pixels to h and p the readout uses.
    const QPoint lo = s.Pixel(s.F.BottomMin(), s.F.LeftMin());
    const QPoint hi = s.Pixel(s.F.BottomMax(), s.F.LeftMax());
    auto stateAt = [&](QPoint At, double& H, double& P) {
        // Linear in h, then rounded to two decimals. The rounding matters because the expected
        // properties are computed from the rounded state, not from the exact pixel position.
        H = std::nearbyint((static_cast<double>(At.x() - lo.x()) / (hi.x() - lo.x()) *
                                (s.F.BottomMax() - s.F.BottomMin()) +
                            s.F.BottomMin()) *
                           100) /
            100;
        // Interpolates the logarithms, as the axis is logarithmic: halfway between 10 and 150 bar
        // is the root of 1500, about 38.73 bar, not 80.
        P = std::nearbyint(std::exp(static_cast<double>(At.y() - lo.y()) / (hi.y() - lo.y()) *
                                        (std::log(s.F.LeftMax()) - std::log(s.F.LeftMin())) +
                                    std::log(s.F.LeftMin())) *
                           100) /
            100;
    };

    // Inside the dome at about 30 bar and 300 kJ/kg.
    const QPoint wet = s.Pixel(300, 30);
    QTest::mouseMove(&s.Surface(), wet);
    double h = 0, p = 0;
    stateAt(wet, h, p);
    // A pixel is a whole number, so its state misses the requested one slightly; the tolerances
    // allow for that.
    EXPECT_NEAR(h, 300, 2);
    EXPECT_NEAR(p, 30, 0.5);
    EXPECT_EQ(s.F.LblEnthalpy->text().toStdString(), "h = " + vbkFormatGeneral(h, '.') + " kJ/kg");
    EXPECT_EQ(s.F.LblPressure->text().toStdString(), "p = " + vbkFormatGeneral(p, '.') + " bar");
    double T = 0, x = 0;
    w.TXPH(p * 1e5, h * 1e3, T, x, -1);
    // The state must lie well inside the dome, since the expected volume and entropy below are
    // taken from pressure and quality.
    ASSERT_GT(x, 0.1);
    ASSERT_LT(x, 0.9);
    const double v = w.VPX(p * 1e5, x, -1);
    EXPECT_EQ(s.F.LblQuality->text().toStdString(), "x = " + vbkFormatFixed(x, 3, '.'));
    EXPECT_EQ(s.F.LblTemperature->text().toStdString(), "T = " + vbkFormatFixed(T - 273.15, 1, '.') + " \u00B0C");
    EXPECT_EQ(s.F.LblVolume->text().toStdString(), "v = " + vbkFormatFixed(v, 5, '.') + " m\u00B3/kg");
    EXPECT_EQ(s.F.LblDensity->text().toStdString(), "d = " + vbkFormatFixed(1 / v, 2, '.') + " kg/m\u00B3");
    EXPECT_EQ(s.F.LblEntropy->text().toStdString(),
              "s = " + vbkFormatFixed(w.SPX(p * 1e5, x, -1), 1, '.') + " J/(kg\u00B7K)");
    // Lets the layout take in the new text widths before they are measured.
    QCoreApplication::processEvents();
    apart();

    // Superheated vapour.
    const QPoint dry = s.Pixel(480, 30);
    QTest::mouseMove(&s.Surface(), dry);
    stateAt(dry, h, p);
    EXPECT_EQ(s.F.LblQuality->text().toStdString(), "x = n/a");
    double Tv = 0, vv = 0;
    // Takes enthalpy before pressure, the reverse of TXPH above. Both are doubles, so swapped
    // arguments would still compile.
    w.TVHP(h * 1e3, p * 1e5, Tv, vv, 1, -1, -1);
    EXPECT_EQ(s.F.LblTemperature->text().toStdString(), "T = " + vbkFormatFixed(Tv - 273.15, 1, '.') + " \u00B0C");
    EXPECT_EQ(s.F.LblEntropy->text().toStdString(), "s = " + vbkFormatFixed(w.STV(Tv, vv, 1), 1, '.') + " J/(kg\u00B7K)");
    // Dense liquid far left and a low pressure at the bottom: the widest texts.
    for (const QPoint at : {s.Pixel(s.F.BottomMin() + 1, s.F.LeftMax() * 0.9), s.Pixel(s.F.BottomMax() - 1,
                                                                                      s.F.LeftMin() * 1.1)}) {
        QTest::mouseMove(&s.Surface(), at);
        QCoreApplication::processEvents();
        apart();
    }
    testsupport::SaveScreenshot(s.F, "readout");
}

TEST(LogPHFrame, LeadersStayFifteenPixelsLongThroughAResize)
{
    TShownFrame s;
    auto system = System("R744");
    s.F.PlotDiagram(system.get(), 0);
    ASSERT_FALSE(s.F.SatList().empty());
    // Shrinks the window and then enlarges it, so leaders kept from the previous size would show
    // up as too short or too long.
    for (QSize size : {QSize(900, 640), QSize(620, 420), QSize(1200, 800)}) {
        s.F.resize(size);
        QCoreApplication::processEvents();
        // Must come before Pixel, so that the leaders and the scaling both belong to the new size.
        s.Render();
        int dew = 0, bubble = 0;
        for (const Tsat& sat : s.F.SatList()) {
            const TvbkCurve& c = *sat.tmpLineSeries;
            const std::int32_t low = c.GetLow();
            // A dew label has a level leader to the right, with the label at 0.4 of its length: a
            // leader from 400 to 410 kJ/kg puts it at 404.
            if (sat.SatType == TLabelTypesSet::Of(LblDew)) {
                ++dew;
                const QPoint a = s.Pixel(c.GetX(low), c.GetY(low));
                const QPoint b = s.Pixel(c.GetX(low + 1), c.GetY(low + 1));
                // Both ends are rounded to whole pixels, so the length may be off by one.
                EXPECT_NEAR(b.x() - a.x(), 15, 1);
                EXPECT_EQ(a.y(), b.y());
                EXPECT_NEAR((sat.LabelH - c.GetX(low)) / (c.GetX(low + 1) - c.GetX(low)), 0.4, 1e-9);
            } else {
                ++bubble;
                // With three points the leader begins with an upright piece, and the level part
                // starts at the second point. With two points there is just the level part.
                const std::int32_t from = c.GetNumber() == 3 ? low + 1 : low;
                const QPoint a = s.Pixel(c.GetX(from), c.GetY(from));
                const QPoint b = s.Pixel(c.GetX(from + 1), c.GetY(from + 1));
                EXPECT_NEAR(b.x() - a.x(), 15, 1);
                EXPECT_NEAR((sat.LabelH - c.GetX(from)) / (c.GetX(from + 1) - c.GetX(from)), 0.5, 1e-9);
                if (c.GetNumber() == 3) {
                    const QPoint top = s.Pixel(c.GetX(low), c.GetY(low));
                    // The first point is 15 pixels above the corner; y grows downward, so the
                    // difference is positive.
                    EXPECT_NEAR(a.y() - top.y(), 15, 1);
                }
            }
            // The label centred on its point, 12 pixels below it.
            const QPoint at = s.Pixel(sat.LabelH, sat.LabelP);
            EXPECT_NEAR(sat.tmpPointSeries->XCenter, at.x(), 1);
            EXPECT_GT(sat.tmpPointSeries->YCenter, at.y() + 12);
        }
        // Shows that both branches above ran at this size.
        EXPECT_GT(dew, 0);
        EXPECT_GT(bubble, 0);
    }
}

TEST(LogPHFrame, RenderedR744Diagram)
{
    TShownFrame s;
    auto system = System("R744");
    s.F.PlotDiagram(system.get(), 0);
    // The pixel counts below are absolute numbers and hold for this plot size.
    ASSERT_EQ(s.Surface().width(), 900);
    ASSERT_EQ(s.Surface().height(), 600);
    QTest::mouseMove(&s.Surface(), s.Pixel(300, 30));
    QCoreApplication::processEvents();
    const QImage image = s.Surface().ShownImage();
    // The black dome, red, green and blue lines are there.
    int black = 0, red = 0, green = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Drops the alpha byte and leaves 0xRRGGBB. Pixels blended with the background match
            // none of the four colours and are not counted.
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            black += c == 0;
            red += c == 0xFF0000;
            green += c == 0x008000;
            blue += c == 0x0000FF;
        }
    }
    EXPECT_GT(black, 2000);
    EXPECT_GT(red, 2000);
    EXPECT_GT(green, 1000);
    EXPECT_GT(blue, 2000);
    testsupport::SaveScreenshot(s.F, "R744");
}
