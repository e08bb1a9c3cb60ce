// The point sets of the editor's 3D performance charts on compressors of
// the default database, against the model and the refrigerant wrapper, the
// grid a surface is drawn from, the depth-axis title and the freeing of
// the series. No graph is drawn here (the Xvfb tests draw them).
#include "CPerformanceSurfaces.h"
#include "CRefrigWrapper.h"
#include "CvbkChart3D.h"
#include "CvbkNumInp.h"
#include "DDeleteCurve.h"
#include "FormatDialogTestSupport.h"
#include "VardelEvalFixture.h"
#include "Zav.Compressor.Model.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace vardeltest;

namespace {

// The sets are matched by index, so both must be built in the same order. The size check returns
// from this helper before an index could run past the shorter set. X and Y get a tolerance that is
// absolute near zero and relative for large values: an expected 50 allows 5.1e-8. Z must match
// exactly, because it is the row key and is reached by the same steps on both sides.
void ExpectSet(const TSurfacePointSet& Actual, const TSurfacePointSet& Expected, const std::string& What)
{
    SCOPED_TRACE(What);
    ASSERT_EQ(Actual.size(), Expected.size());
    for (std::size_t i = 0; i < Actual.size(); ++i) {
        EXPECT_NEAR(Actual[i].X, Expected[i].X, 1e-9 * (1 + std::fabs(Expected[i].X))) << i;
        EXPECT_NEAR(Actual[i].Y, Expected[i].Y, 1e-9 * (1 + std::fabs(Expected[i].Y))) << i;
        EXPECT_EQ(Actual[i].Z, Expected[i].Z) << i;
    }
}

// Holds what the tests need of one model evaluation. Qe and W are in watts, FQ is a percentage of
// W, and Pf is the pressure ratio.
struct TCatalogue {
    double Qe = 0, W = 0, FQ = 0, EtaIs = 0, EtaVol = 0, Pf = 0;
};

// CompEfficiency computes the point and leaves the result in the model; GetEssentialCat then reads
// it, so the two calls must stay in this order. Current, cosPhi and vDisp only fill the output
// parameters and are dropped.
TCatalogue Evaluate(TvbkCompressorModel& Model, double Te, double Tc, double Volt)
{
    // The 100 corresponds to the start value of the window's capacity field, which the surface
    // test asserts before it adds the compressor.
    Model.CompEfficiency(Te, Tc, 100, Volt);
    TCatalogue c;
    double current = 0, cosPhi = 0, vDisp = 0;
    Model.GetEssentialCat(c.Qe, c.W, c.FQ, current, cosPhi, c.EtaIs, c.EtaVol, vDisp, c.Pf);
    return c;
}

class VardelCharts3D : public VardelEval {
protected:
    void ShowPlots() { Window->PCMain->setCurrentWidget(Window->TSPlots); }
    // Adds the selected compressor through the real button, which gives one new series on each of
    // the seven charts. Select and ShowPlots come before it.
    void Add() { QTest::mouseClick(Window->BtnAddToAllPlots, Qt::LeftButton); }
    // Searches in list order, so the result depends on the database loaded. The list keeps
    // ownership. A reference cannot express "none", hence the exception, which GoogleTest reports
    // as a failure of the running test.
    TvbkCompressorPolynomial& FirstTranscritical()
    {
        for (int m = 0; m < List.Count(); ++m)
            for (int i = 0; i < List.GetCompressors(m)->Count(); ++i)
                if (List.GetCompressors(m)->GetItem(i)->Transcritical())
                    return *List.GetCompressors(m)->GetItem(i);
        throw std::runtime_error("no transcritical compressor");
    }
    // The points of the Index-th series of the chart.
    const TSurfacePointSet& Points(int Chart, std::size_t Index)
    {
        // Series are addressed by key, not by position, so the position is first translated
        // through SeriesKeys. With two series on a chart, Index 1 gives the second key and Index 2
        // throws.
        const TvbkChart3D& chart = *Window->FCharts[static_cast<std::size_t>(Chart)];
        const std::vector<std::int64_t> keys = chart.SeriesKeys();
        if (Index >= keys.size())
            throw std::runtime_error("no series");
        return *chart.SeriesPoints(keys[Index]);
    }
    // A model as the window's working model is, with the envelope test.
    static std::unique_ptr<TvbkCompressorModel> ReferenceModel(const TvbkCompressorPolynomial& Comp)
    {
        auto model = std::make_unique<TvbkCompressorModel>();
        model->SetBuildInCapacityControlled(true);
        model->SetCompressorPoly(Comp);
        // The flag is set on the model's own CompressorPoly, so this must follow
        // SetCompressorPoly. With the check on, points outside the envelope yield no positive Qe,
        // which is how the tests recognise and skip them.
        model->CompressorPoly().SetCheckEnvelope(true);
        return model;
    }
    std::size_t SeriesTotal()
    {
        // Counts over all charts, so one added compressor contributes 7 and two contribute 14.
        std::size_t n = 0;
        for (const TvbkChart3D* chart : Window->FCharts)
            n += static_cast<std::size_t>(chart->SeriesCount());
        return n;
    }
};

}  // namespace

TEST_F(VardelCharts3D, EachSurfaceHoldsTheModelsValuesOnTheWholeDegreesOfTheEnvelope)
{
    TvbkCompressorPolynomial& comp = Select("Bitzer", "2GSL-3K-4SU");
    ShowPlots();
    // The expected values below are evaluated at 100, so another start value would compare two
    // different loads.
    ASSERT_EQ(Window->EditCap3D->Value(), 100);
    Add();

    // The sets as the model gives them, on every whole degree of the envelope.
    auto model = ReferenceModel(comp);
    // The index is the chart's number. Sets 0 to 4 and 6 have Te as X and are filled in the first
    // pass; set 5 has the pressure ratio as X and has to wait until the range of ratios is known.
    TPerformanceSurfaces expected;
    // Start values outside the expected range, so that the first accepted point replaces both.
    double rMin = 10000, rMax = 0;
    int grid = 0;
    // Tc is the outer loop and Te the inner one, so the points of one Tc stand together as a row.
    // ExpectSet compares by index and would fail if the loops were swapped.
    for (double tc = comp.GetTcMin(); tc <= comp.GetTcMax(); tc += 1)
        for (double te = comp.GetTeMin(); te <= comp.GetTeMax(); te += 1) {
            ++grid;
            const TCatalogue c = Evaluate(*model, te, tc, comp.Voltage());
            // Written as a negation so that a NaN is skipped too; Qe <= 0 would let it through.
            if (!(c.Qe > 0))
                continue;
            expected[0].push_back({te, c.Qe / 1000, tc});
            expected[1].push_back({te, c.W / 1000, tc});
            // The heat given off is the capacity plus the power less its FQ percent. With Qe
            // 10000, W 3000 and FQ 10 this is (10000 + 2700) / 1000 = 12.7 kW.
            expected[2].push_back({te, (c.Qe + c.W * (1 - c.FQ / 100)) / 1000, tc});
            expected[3].push_back({te, c.EtaVol, tc});
            expected[4].push_back({te, c.EtaIs, tc});
            expected[6].push_back({te, c.Qe / c.W, tc});
            // Only accepted points widen the range, so the ratios of the second pass stay between
            // those that occur inside the envelope.
            rMin = std::min(rMin, c.Pf);
            rMax = std::max(rMax, c.Pf);
        }
    // Te of each ratio: the dew point at the condensing pressure over r.
    TRefrigerantWrapper& refrigerant = comp.GetRefrigerant();
    for (double tc = comp.GetTcMin(); tc <= comp.GetTcMax(); tc += 1)
        for (int k = 0; rMin + 0.1 * k <= rMax + 1e-9; ++k) {
            // Each ratio is computed from k instead of adding 0.1 repeatedly, so rounding errors
            // do not pile up along a row. The 1e-9 in the loop condition keeps a last step that
            // lands on rMax.
            const double r = rMin + 0.1 * k;
            // The wrapper works in kelvin and pascal, hence the 273.15 on the way in and out.
            const double te = refrigerant.TDewP(refrigerant.PDewT(tc + 273.15) / r, -1) - 273.15;
            const TCatalogue c = Evaluate(*model, te, tc, comp.Voltage());
            if (c.Qe > 0)
                expected[5].push_back({r, c.EtaIs, tc});
        }
    // Without a minimum size, two empty sets would compare as equal and the test would prove
    // nothing.
    ASSERT_GT(expected[0].size(), 100u);
    // The envelope cuts corners of its bounding grid.
    EXPECT_LT(expected[0].size(), static_cast<std::size_t>(grid));
    ASSERT_GT(expected[5].size(), 100u);

    ASSERT_EQ(Window->FPlotCompressors.size(), 1u);
    const TvbkAddedCompressor& added = *Window->FPlotCompressors[0];
    ASSERT_EQ(added.AddedSurfaces.size(), 7u);
    for (int i = 0; i < PerformanceChartCount; ++i) {
        const TvbkChart3D& chart = *Window->FCharts[static_cast<std::size_t>(i)];
        ASSERT_EQ(chart.SeriesCount(), 1) << i;
        EXPECT_EQ(added.AddedSurfaces[static_cast<std::size_t>(i)].Chart, i);
        // The key is taken from the compressor's own record and not from the chart. That record is
        // what links a compressor to its series, so this checks the link as well as the points.
        const std::int64_t key = added.AddedSurfaces[static_cast<std::size_t>(i)].Series;
        EXPECT_EQ(chart.SeriesName(key).toStdString(), "Bitzer " + comp.GetIDName());
        EXPECT_EQ(chart.SeriesColor(key), clNavy);
        EXPECT_TRUE(chart.SeriesVisible(key));
        ExpectSet(*chart.SeriesPoints(key), expected[static_cast<std::size_t>(i)],
                  "chart " + std::to_string(i));
        EXPECT_EQ(chart.DepthTitle().toStdString(), "Tc [°C]");
    }
    EXPECT_EQ(Window->FCharts[5]->XTitle().toStdString(), "Pressure ratio [-]");
    EXPECT_EQ(Window->FCharts[3]->Title().toStdString(), "Volumetric efficiency [-]");
    EXPECT_EQ(Window->PC3D->tabText(5).toStdString(), "eta_is [-] p-ratio");
}

TEST_F(VardelCharts3D, TheTranscriticalPressureRatioSurfaceStartsFromTheGasCoolerPressure)
{
    TvbkCompressorPolynomial& trans = FirstTranscritical();
    TRefrigerantWrapper& refrigerant = trans.GetRefrigerant();
    // At r = 2 the evaporating pressure is half the gas-cooler pressure.
    const double te = PressureRatioTe(refrigerant, true, 90, 2);
    ASSERT_TRUE(std::isfinite(te));
    EXPECT_NEAR(te, refrigerant.TDewP(90e5 / 2, -1) - 273.15, 1e-9);
    // The way back from Te to the pressure may differ by one part in a million, here 4.5 Pa.
    EXPECT_NEAR(refrigerant.PDewT(te + 273.15), 45e5, 45e5 * 1e-6);
    // 90 read as a temperature lies above CO2's critical point: no dew point.
    EXPECT_TRUE(std::isnan(PressureRatioTe(refrigerant, false, 90, 2)));

    Select(trans.Manufacturer(), trans.Name());
    ShowPlots();
    Add();
    const TSurfacePointSet& points = Points(5, 0);
    ASSERT_GT(points.size(), 10u);
    auto model = ReferenceModel(trans);
    for (const TSurfacePoint& p : points) {
        // Te is recovered from the point alone: Z is the gas-cooler pressure in bar and X the
        // ratio. A point at 90 bar and ratio 2 leads to the dew point at 4.5e6 Pa.
        const double t = refrigerant.TDewP(p.Z * 1e5 / p.X, -1) - 273.15;
        // For a transcritical compressor the model's second argument carries the pressure in bar
        // instead of Tc.
        const TCatalogue c = Evaluate(*model, t, p.Z, trans.Voltage());
        ASSERT_GT(c.Qe, 0) << p.X << " " << p.Z;
        EXPECT_NEAR(p.Y, c.EtaIs, 1e-9) << p.X << " " << p.Z;
    }
    for (const TvbkChart3D* chart : Window->FCharts)
        EXPECT_EQ(chart->DepthTitle().toStdString(), "Pgc [bar]");
}

TEST_F(VardelCharts3D, TheLastAddedCompressorTitlesTheDepthAxes)
{
    TvbkCompressorPolynomial& trans = FirstTranscritical();
    ShowPlots();
    Select(trans.Manufacturer(), trans.Name());
    Add();
    Select("Copeland", "4DA3-101E-TSK");
    Add();
    // The transcritical series is still on the charts here, so the title follows the latest
    // addition and not the first.
    for (const TvbkChart3D* chart : Window->FCharts)
        EXPECT_EQ(chart->DepthTitle().toStdString(), "Tc [°C]");
    // Adding the first compressor again shows that the title also changes back.
    Select(trans.Manufacturer(), trans.Name());
    Add();
    for (const TvbkChart3D* chart : Window->FCharts)
        EXPECT_EQ(chart->DepthTitle().toStdString(), "Pgc [bar]");
}

TEST_F(VardelCharts3D, ACapacityWithoutPositivePointsAddsEmptySeries)
{
    Select("Copeland", "4DA3-101E-TSK");
    ShowPlots();
    // At zero capacity no point has a positive Qe, so each point is left out of the surfaces.
    Window->EditCap3D->SetValue(0);
    Add();
    for (int i = 0; i < PerformanceChartCount; ++i) {
        // The series must exist even without points, which keeps one entry per chart. This is
        // asserted first because Points throws when there is no series.
        ASSERT_EQ(Window->FCharts[static_cast<std::size_t>(i)]->SeriesCount(), 1) << i;
        EXPECT_TRUE(Points(i, 0).empty()) << i;
    }
}

TEST(PerformanceSurfaceGrid, RowsKeepTheirEndsAndInterpolateBetween)
{
    // Three rows by Z, with 4, 2 and 1 points. The longest row sets the width of the grid, so each
    // row must come out with 4 points.
    const TSurfacePointSet points = {{0, 0, 30},  {1, 1, 30},    {2, 4, 30}, {3, 9, 30},
                                     {1, 10, 31}, {2.5, 20, 31}, {5, 7, 32}};
    const auto grid = SurfaceGrid(points);
    ASSERT_EQ(grid.size(), 3u);
    for (const auto& row : grid)
        ASSERT_EQ(row.size(), 4u);
    // The longest row needs no interpolation and is therefore compared exactly.
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(grid[0][k], points[k]);
    // The row from 1 to 2.5 is spread over 4 points in thirds: X grows by 1.5 / 3 = 0.5 and Y by
    // 10 / 3.
    const double x[] = {1, 1.5, 2, 2.5};
    const double y[] = {10, 10 + 10.0 / 3, 10 + 20.0 / 3, 20};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(grid[1][k].X, x[k], 1e-12);
        EXPECT_NEAR(grid[1][k].Y, y[k], 1e-12);
        EXPECT_EQ(grid[1][k].Z, 31);
        // A row of one point has nothing to interpolate, so that point is repeated across the
        // width.
        EXPECT_EQ(grid[2][k], points[6]);
    }
    EXPECT_TRUE(SurfaceGrid({}).empty());
}

TEST_F(VardelCharts3D, TheSurfaceRowsOfARealCompressorStartAndEndAtTheirComputedPoints)
{
    Select("Bitzer", "2GSL-3K-4SU");
    ShowPlots();
    Add();
    // Chart 0 has Te along X and chart 5 the pressure ratio, so both kinds of X axis are covered.
    for (const int chart : {0, 5}) {
        const TSurfacePointSet& points = Points(chart, 0);
        const auto grid = SurfaceGrid(points);
        std::size_t start = 0;
        bool unequal = false;
        for (const auto& row : grid) {
            ASSERT_FALSE(row.empty());
            std::size_t end = start;
            // Collects the run of computed points that share this row's Z. The exact comparison
            // works because drawn and computed points carry the same Z.
            while (end < points.size() && points[end].Z == row.front().Z)
                ++end;
            const std::vector<TSurfacePoint> computed(points.begin() + static_cast<std::ptrdiff_t>(start),
                                                      points.begin() + static_cast<std::ptrdiff_t>(end));
            // A difference in length means that this row was really resampled; without one such
            // row the checks below would only compare copies.
            unequal = unequal || computed.size() != row.size();
            EXPECT_EQ(row.front(), computed.front());
            EXPECT_EQ(row.back(), computed.back());
            for (const TSurfacePoint& p : row) {
                // The computed points around p.
                std::size_t j = 0;
                // Finds the segment around p and stops at the last one. For computed X of 1, 2, 4
                // and p.X of 3, j moves to 1, giving a = 2 and b = 4. In a row of one point j
                // stays 0 and the std::min below makes b the same point as a.
                while (j + 2 < computed.size() && computed[j + 1].X < p.X)
                    ++j;
                const TSurfacePoint& a = computed[j];
                const TSurfacePoint& b = computed[std::min(j + 1, computed.size() - 1)];
                EXPECT_GE(p.X, a.X - 1e-9);
                EXPECT_LE(p.X, b.X + 1e-9);
                // An interpolated Y must lie between its two neighbours, so a curve that
                // overshoots would fail here.
                EXPECT_GE(p.Y, std::min(a.Y, b.Y) - 1e-12);
                EXPECT_LE(p.Y, std::max(a.Y, b.Y) + 1e-12);
            }
            start = end;
        }
        // Each computed point belongs to some drawn row; a lost or merged row would leave start
        // elsewhere.
        EXPECT_EQ(start, points.size());
        // The envelope gives rows of different lengths.
        EXPECT_TRUE(unequal) << chart;
    }
}

TEST_F(VardelCharts3D, DeleteAndClearAllFreeTheSeriesOfTheSevenCharts)
{
    ShowPlots();
    Select("Copeland", "4DA3-101E-TSK");
    Add();
    Select("Bitzer", "ESH730Y");
    Add();
    ASSERT_EQ(SeriesTotal(), 14u);
    // Copies, taken before the deletion: the keys are still needed afterwards to ask the charts
    // whether those series are gone.
    const std::vector<TvbkAddedSurface> first = Window->FPlotCompressors[0]->AddedSurfaces;
    const std::vector<TvbkAddedSurface> second = Window->FPlotCompressors[1]->AddedSurfaces;

    const auto deleteTicked = [this](int Row) {
        // The handler is set up before the click that opens the dialog, because the dialog is
        // answered while it is open.
        dialogtest::TNextModal tick([&](QDialog& Dialog) {
            auto& dlg = static_cast<TDeleteCurveDlg&>(Dialog);
            dlg.CLBCurves->item(Row)->setCheckState(Qt::Checked);
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Window->DeletePlotBtn, Qt::LeftButton);
        // Without this check a dialog that did not appear would leave the ticking unnoticed.
        EXPECT_TRUE(tick.Ran());
    };
    deleteTicked(0);
    ASSERT_EQ(SeriesTotal(), 7u);
    for (int i = 0; i < PerformanceChartCount; ++i) {
        const TvbkChart3D& chart = *Window->FCharts[static_cast<std::size_t>(i)];
        EXPECT_FALSE(chart.HasSeries(first[static_cast<std::size_t>(i)].Series)) << i;
        EXPECT_TRUE(chart.HasSeries(second[static_cast<std::size_t>(i)].Series)) << i;
        EXPECT_EQ(chart.Legend->count(), 1);
        // rfind with start 0 yields 0 only if the text begins with "Bitzer ", so the remaining
        // legend entry is the second compressor's.
        EXPECT_EQ(chart.Legend->item(0)->text().toStdString().rfind("Bitzer ", 0), 0u);
    }

    QTest::mouseClick(Window->BtnClearAllPlots, Qt::LeftButton);
    EXPECT_EQ(SeriesTotal(), 0u);
    for (const TvbkChart3D* chart : Window->FCharts)
        EXPECT_EQ(chart->Legend->count(), 0);
    // The compressor stays listed; deleting it now finds nothing to free.
    Select("Copeland", "4DA3-101E-TSK");
    Add();
    // Row 0 is now the Bitzer left from before, whose series were cleared. Deleting it must not
    // touch the seven series just added for the Copeland.
    deleteTicked(0);
    EXPECT_EQ(SeriesTotal(), 7u);
}

TEST_F(VardelCharts3D, WithoutOpenGLTheChartsSayWhyAndKeepTheirSettings)
{
    // The fallback can only be observed where no OpenGL is available, so the test is skipped
    // elsewhere.
    if (TvbkChart3D::OpenGLAvailable())
        GTEST_SKIP() << "this display offers OpenGL";
    ShowPlots();
    Window->PCPlotTypes->setCurrentWidget(Window->TS3D);
    Select("Copeland", "4DA3-101E-TSK");
    Add();
    TvbkChart3D& chart = *Window->FCharts[0];
    // No graph object exists in this case; the stacked widget shows a label in its place.
    EXPECT_EQ(chart.SurfaceGraph(), nullptr);
    auto* stack = chart.findChild<QStackedWidget*>();
    ASSERT_NE(stack, nullptr);
    auto* notice = qobject_cast<QLabel*>(stack->currentWidget());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_NE(notice->text().indexOf("OpenGL"), -1);
    EXPECT_TRUE(chart.RenderImage({}).isNull());
    // The charts open at the zoom bar's 60, the default view's zoom.
    EXPECT_EQ(Window->TBZoom3D->value(), 60);
    EXPECT_EQ(Window->FView3DOptions.Zoom, 60);
    for (int i = 0; i < PerformanceChartCount; ++i)
        EXPECT_EQ(Window->FCharts[static_cast<std::size_t>(i)]->Zoom(), 60) << i;
    // The gallery and the options still reach the chart.
    Window->ChartGalleryPanel->setCurrentRow(1);
    EXPECT_TRUE(chart.PointsMode());
    // Switching the mode must work on the stored settings and series alone, as there is no graph
    // to hold them.
    EXPECT_EQ(chart.SeriesCount(), 1);
}

TEST(Chart3DAxisScale, WholeRoundStepsOverTheData)
{
    struct TCase {
        double Lo, Hi, Min, Max, Step;
        int Decimals;
    };
    const TCase cases[] = {
        {11.30, 44.48, 10, 45, 5, 0},    // the odd ticks of a transcritical mass flow
        {51.69, 99.69, 50, 100, 10, 0},  // its gas-cooler pressures
        {-40, -10, -40, -10, 5, 0},      // whole degrees stay
        {0.412, 0.781, 0.4, 0.8, 0.05, 2}, {4.0, 4.0, 3.8, 4.2, 0.05, 2},  // one value: a tenth of it around
                                                                           // it
        {0, 0.9, 0, 1.0, 0.2, 1},          {0.5, 2.75, 0.5, 3.0, 0.5, 1}, {0, 20, 0, 20, 2.5, 1},
    };
    for (const TCase& c : cases) {
        const TvbkChart3D::TAxisScale s = TvbkChart3D::RoundAxisScale(c.Lo, c.Hi);
        EXPECT_LE(s.Min, c.Lo) << c.Lo;
        EXPECT_GE(s.Max, c.Hi) << c.Hi;
        // Eight segments is the upper limit, and the table reaches it: 0 to 20 in steps of 2.5,
        // and 3.8 to 4.2 in steps of 0.05.
        EXPECT_LE(s.Segments, 8) << c.Lo;
        // The range must be a whole number of steps, so that both ends carry a tick: 10 to 45 in
        // steps of 5 is 7 segments.
        EXPECT_NEAR(s.Max - s.Min, s.Segments * s.Step, 1e-9) << c.Lo;
        EXPECT_NEAR(s.Step, c.Step, 1e-12) << c.Lo << " .. " << c.Hi;
        EXPECT_NEAR(s.Min, c.Min, 1e-9) << c.Lo;
        EXPECT_NEAR(s.Max, c.Max, 1e-9) << c.Hi;
        // The decimals are those the step needs: none for 5, one for 2.5 and two for 0.05.
        EXPECT_EQ(s.Decimals, c.Decimals) << c.Lo;
    }
}
