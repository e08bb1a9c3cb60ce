// The capacity and part-load plots of the editor on compressors of the
// default database: the curves per condensing temperature and per capacity
// against the model, labels, names and colours, the removal of added
// compressors, the used list by real keys, the axis fitting, the plot
// commands on the active plot, and pictures of the plots.
#include "CvbkCheckGroupBox.h"
#include "CvbkCurve.h"
#include "CvbkCurves.h"
#include "CvbkMenuBar.h"
#include "CvbkNumInp.h"
#include "CvbkPlot.h"
#include "DDeleteCurve.h"
#include "DDesignCondition.h"
#include "DvbkColumnsDlg.h"
#include "DvbkDeltaExt.h"
#include "DvbkSeperatorDlg.h"
#include "FormatDialogTestSupport.h"
#include "FvbkDesignCondition.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkPlotUtils.h"
#include "VardelEvalFixture.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.Model.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

using namespace vardeltest;

namespace {

using TPoints = std::vector<std::pair<double, double>>;

// Follows the curve's linked list from its front to the null end, so the points come in the order
// the curve stores them. An empty curve gives an empty vector.
TPoints Points(const TCurveBase& Curve)
{
    TPoints out;
    for (const TvbkCoordinate* n = Curve.GetFront(); n != nullptr; n = n->Next)
        out.emplace_back(n->CoordinateSet.x, n->CoordinateSet.y);
    return out;
}

// The tolerance is relative for large values and absolute near zero: an expected 99 allows 1e-7,
// an expected 0 allows 1e-9. Unequal sizes end the function before the loop, which would otherwise
// index past the shorter list.
void ExpectPoints(const TPoints& Actual, const TPoints& Expected, const std::string& What)
{
    SCOPED_TRACE(What);
    ASSERT_EQ(Actual.size(), Expected.size());
    for (std::size_t i = 0; i < Actual.size(); ++i) {
        EXPECT_NEAR(Actual[i].first, Expected[i].first, 1e-9 * (1 + std::fabs(Expected[i].first))) << i;
        EXPECT_NEAR(Actual[i].second, Expected[i].second, 1e-9 * (1 + std::fabs(Expected[i].second))) << i;
    }
}

// Curves count from 1 here, so the last one has the index GetNumber(). A missing curve throws,
// because a fatal gtest assertion cannot be used in a function that returns a value; gtest reports
// the exception as a failure of the test.
TvbkCurve& CurveOf(TvbkPlot& Plot, int Index)
{
    TvbkCurve* curve = Plot.Curves().GetCurve(Index);
    if (curve == nullptr)
        throw std::runtime_error("no curve " + std::to_string(Index));
    return *curve;
}

// A model as the window's working model is.
std::unique_ptr<TvbkCompressorModel> ReferenceModel(const TvbkCompressorPolynomial& Comp, bool CheckEnvelope)
{
    // The expected values come from this separate model, so the tests do not read them back from
    // the window. CheckEnvelope decides whether conditions outside the envelope are refused: the
    // capacity tests pass true, the part-load test false.
    auto model = std::make_unique<TvbkCompressorModel>();
    model->SetBuildInCapacityControlled(true);
    model->SetCompressorPoly(Comp);
    model->CompressorPoly().SetCheckEnvelope(CheckEnvelope);
    return model;
}

// The ten capacity points of one Te (plots 0-8 and 10 in their order).
struct TCapacityPoints {
    // True when the capacity is above zero. Callers look at it before they use any of the ten
    // points, so a refused condition drops out of all ten plots together.
    bool Valid = false;
    std::array<std::pair<double, double>, 10> P;
};

// Runs the model at one condition and turns its results into one point per plot, with either Te or
// the pressure ratio as x. Capacities and power are divided by 1000 for the kW axes.
TCapacityPoints CatalogueCapacityPoints(TvbkCompressorModel& Model, double Volt, double Te, double Tc,
                                        double Cap)
{
    Model.CompEfficiency(Te, Tc, Cap, Volt);
    double qe = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0, pf = 0;
    Model.GetEssentialCat(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    TCapacityPoints p;
    p.Valid = qe > 0;
    // The part of the power given by fq in percent does not reach the condenser side. With qe
    // 10000, w 4000 and fq 5 this gives 10000 + 4000 * 0.95 = 13800, drawn as 13.8.
    const double qc = qe + w * (1 - fq / 100);
    // The order must match TenPlots(), as the tests pair points and plots by index alone.
    p.P = {{{Te, qe / 1000},
            {Te, w / 1000},
            {Te, qc / 1000},
            {Te, etaVol},
            {Te, etaIs},
            {pf, etaVol},
            {pf, etaIs},
            {Te, qe / w},
            {pf, qe / w},
            {pf, w / 1000}}};
    return p;
}

// Gives the plots in the order of TCapacityPoints::P. Changing one order without the other
// compares a curve with the values of another plot.
std::array<TvbkPlot*, 10> TenPlots(TMainVardel& W)
{
    return {W.PlotQe,      W.PlotW,      W.PlotQc,  W.PlotEtaVol, W.PlotEtaIs,
            W.PlotEtaVolP, W.PlotEtaIsP, W.PlotCOP, W.PlotCOPP,   W.PlotWPr};
}

// Compares the ratio with its nearest whole number, because steps such as 0.1 have no exact binary
// form: 0.3 / 0.1 comes out just below 3 and still counts as on the grid.
bool OnGrid(double Value, double Step)
{
    const double k = Value / Step;
    return std::fabs(k - std::round(k)) < 1e-6;
}

// Drives the window through its own fields, pages and buttons, so the tests take the path of a
// user. Selecting a compressor changes the range fields, which is why the tests call SetRanges()
// after Select() and before Add().
class VardelPlots : public VardelEval {
protected:
    void SetRanges(double Te1, double Te2, double DTe, double Tc1, double Tc2, double DTc)
    {
        Window->EditTe1->SetValue(Te1);
        Window->EditTe2->SetValue(Te2);
        Window->EditDTe->SetValue(DTe);
        Window->EditTc1->SetValue(Tc1);
        Window->EditTc2->SetValue(Tc2);
        Window->EditDTc->SetValue(DTc);
    }
    void ShowPlots() { Window->PCMain->setCurrentWidget(Window->TSPlots); }
    void Add() { QTest::mouseClick(Window->BtnAddToAllPlots, Qt::LeftButton); }
    // The compressor under a copy's name, in the database and the tree.
    TvbkCompressorPolynomial& AddVariant(const TvbkCompressorPolynomial& Base, const std::string& Name)
    {
        // The reference is taken before the pointer is moved into the list. It stays valid because
        // the move hands over ownership and leaves the object where it is. The tree is filled
        // again afterwards so that the new name can be selected, and the caller may still change
        // the compressor through the reference.
        auto copy = std::make_unique<TvbkCompressorPolynomial>();
        copy->Assign(Base);
        copy->SetName(Name);
        TvbkCompressorPolynomial& ref = *copy;
        List.AddCompressor(std::move(copy));
        Window->FillCompressorTree("");
        Window->TVComps->expandAll();
        return ref;
    }
    // Counts over the capacity and the part-load plots together, so a test can tell that nothing
    // was added or removed anywhere.
    int TotalCurves()
    {
        int n = 0;
        for (TvbkPlot* plot : Window->CapacityPlots())
            n += plot->Curves().GetNumber();
        for (TvbkPlot* plot : Window->PartLoadPlots())
            n += plot->Curves().GetNumber();
        return n;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Capacity curves

TEST_F(VardelPlots, CapacityCurvesPerCondensingTemperatureFollowTheTables)
{
    TvbkCompressorPolynomial& comp = Select("Copeland", "4DA3-101E-TSK");
    ASSERT_FALSE(comp.Transcritical());
    // Te from -40 to -10 in steps of 2 gives 16 table columns, and Tc from 20 to 40 in steps of 2
    // gives 11 rows and 11 curves. The curves ignore the Te step and take one point per degree, at
    // most 31.
    SetRanges(-40, -10, 2, 20, 40, 2);
    Window->UpdateBtnClick();
    ShowPlots();
    Add();
    ASSERT_EQ(Window->FPlotCompressors.size(), 1u);
    EXPECT_EQ(Window->FPlotCompressors[0]->CompName, "Copeland " + comp.GetIDName());
    EXPECT_EQ(Window->FPlotCompressors[0]->Color, 0);

    // The design condition is the compressor's own: catalogue values.
    std::unique_ptr<TvbkCompressorModel> model = ReferenceModel(comp, true);
    const std::array<TvbkPlot*, 10> plots = TenPlots(*Window);
    int drawn = 0;
    for (int r = 0; r <= 10; ++r) {
        const double tc = 20 + 2 * r;
        std::array<TPoints, 10> expected;
        for (double te = -40; te <= -10; te += 1) {
            // A Te outside the envelope yields no valid point and is left out, so a curve can be
            // shorter than 31 points and start or end inside the range.
            const TCapacityPoints p = CatalogueCapacityPoints(*model, comp.Voltage(), te, tc, 100);
            if (p.Valid)
                for (std::size_t i = 0; i < 10; ++i)
                    expected[i].push_back(p.P[i]);
        }
        // Every Tc has to draw a curve, since the curve's number is counted along with the loop. A
        // skipped one would shift the comparison for all that follow.
        ASSERT_GT(expected[0].size(), 1u) << "Tc " << tc << " is drawn";
        ++drawn;
        for (std::size_t i = 0; i < 10; ++i)
            ExpectPoints(Points(CurveOf(*plots[i], drawn)), expected[i],
                         plots[i]->objectName().toStdString() + " Tc " + std::to_string(tc));
        // Each Qe point is the table's cell of its Te and Tc.
        const TPoints qe = Points(CurveOf(*Window->PlotQe, drawn));
        // Row 0 and column 0 are not value cells, so the cell of Te and Tc is column c and row r +
        // 1: column 1 is Te -40 and column 16 is Te -10.
        for (int c = 1; c <= 16; ++c) {
            const double te = -40 + 2 * (c - 1);
            // Exact comparison works because the Te values are whole numbers, which doubles hold
            // without error. A Te without a point on the curve must show "-" in the table.
            const auto at = std::find_if(qe.begin(), qe.end(), [te](const auto& P) { return P.first == te; });
            EXPECT_EQ(Window->SGQe->GetCells(c, r + 1), at == qe.end() ? "-" : FormatFloatNA(at->second))
                << "Te " << te << " Tc " << tc;
        }
    }
    EXPECT_LT(Points(CurveOf(*Window->PlotQe, 1)).size(), 31u) << "points outside the envelope are left out";

    // The name of a compressor's curves is its identification with the design condition text in
    // brackets. The first curve of the set carries it and the others stay empty, so the row of
    // names shows each added compressor once.
    const std::string name =
        "Copeland " + comp.GetIDName() + " (" + Window->LblDesignCond->text().toStdString() + ")";
    for (TvbkPlot* plot : plots) {
        SCOPED_TRACE(plot->objectName().toStdString());
        ASSERT_EQ(plot->Curves().GetNumber(), 11);
        EXPECT_EQ(CurveOf(*plot, 1).CurveLabel().OutText(), "Tc = 20.0");
        EXPECT_EQ(CurveOf(*plot, 1).Name().Value(), name);
        EXPECT_EQ(CurveOf(*plot, 11).CurveLabel().OutText(), "Tc = 40.0");
        // The two labels at opposite ends of their curves: they never meet.
        EXPECT_EQ(CurveOf(*plot, 1).CurveLabel().LabelEnd().Value(), leLast);
        EXPECT_EQ(CurveOf(*plot, 11).CurveLabel().LabelEnd().Value(), leFirst);
        // Room above the highest curve for the row of curve names.
        double xHi = 0, xLo = 0, yHi = 0, yLo = 0;
        plot->Curves().FindXMaxMin(*plot->PlotSurface(), xHi, xLo);
        plot->Curves().FindYMaxMin(*plot->PlotSurface(), yHi, yLo);
        // The three efficiency plots listed here are left out because their axes end at 1 at the
        // latest, which can leave less room than asked for.
        if (plot != Window->PlotEtaIs && plot != Window->PlotEtaVolP && plot != Window->PlotEtaIsP) {
            // The room is 12 percent of the data's height: for data from 10 to 60 the axis must
            // reach at least 66. The small allowance covers rounding.
            EXPECT_GE(plot->YAxis().cMax().Value(), yHi + 0.12 * (yHi - yLo) - 1e-12);
        }
        EXPECT_EQ(CurveOf(*plot, 11).CurveLabel().LabelFont().Value().Color, clNavy);
        // Between the first and the last curve nothing is labelled, so the two outer values mark
        // the range of the set.
        for (int k = 2; k <= 10; ++k) {
            EXPECT_EQ(CurveOf(*plot, k).CurveLabel().LabelType().Value(), ltNone) << k;
            EXPECT_EQ(CurveOf(*plot, k).Name().Value(), "") << k;
        }
        for (int k = 1; k <= 11; ++k)
            EXPECT_EQ(CurveOf(*plot, k).Color(), clNavy);
    }
    // The power over the pressure ratio in kW like "W [kW]".
    EXPECT_EQ(Points(CurveOf(*Window->PlotWPr, 3)).front().second,
              Points(CurveOf(*Window->PlotW, 3)).front().second);
    EXPECT_EQ(Window->PlotWPr->XAxis().Title().Value(), "Pressure ratio [-]");
    EXPECT_EQ(Window->PlotWPr->YAxis().Title().Value(), "W [kW]");

    // The efficiency axes keep the fixed ticks of 0 .. 1, fitted onto the
    // data along them; eta_vol keeps its automatic scale.
    for (TvbkPlot* plot : {Window->PlotEtaIs, Window->PlotEtaVolP, Window->PlotEtaIsP}) {
        SCOPED_TRACE(plot->objectName().toStdString());
        const TvbkLogLinAxis& y = plot->YAxis();
        EXPECT_DOUBLE_EQ(y.MajorTickSpace().Value(), 0.1);
        EXPECT_EQ(y.MinorTickPrMajor().IntValue(), 1);
        EXPECT_GE(y.cMin().Value(), -1e-12);
        EXPECT_LE(y.cMax().Value(), 1 + 1e-12);
        // Both ends must fall on a major tick, so that the fitted axis starts and stops at a
        // labelled value.
        EXPECT_TRUE(OnGrid(y.cMin().Value(), 0.1) && OnGrid(y.cMax().Value(), 0.1))
            << y.cMin().Value() << " .. " << y.cMax().Value();
        double hi = 0, lo = 0;
        plot->Curves().FindYMaxMin(*plot->PlotSurface(), hi, lo);
        EXPECT_LE(y.cMin().Value(), lo);
        // The data must fit below the top of the axis, except where it exceeds 1: with a highest
        // value of 1.05 an axis that ends at 1.0 is accepted.
        EXPECT_GE(y.cMax().Value(), std::min(hi, 1.0));
    }
    EXPECT_GT(Window->PlotEtaVol->YAxis().cMax().Value(), 1.0) << "eta_vol is not held to 0 .. 1";
}

TEST_F(VardelPlots, ATemperatureWithFewerThanTwoPointsDrawsNoCurveAndOneSetIsLabelledTwice)
{
    // At Tc 20 only Te -10 lies inside this envelope; from Tc 21.5 on the
    // whole range.
    TvbkCompressorPolynomial& notched = AddVariant(Find("Copeland", "4DA3-101E-TSK"), "4DA3-NOTCH");
    // The polygon is 31 degrees wide from Tc 21.5 up to 45 and narrows to a tongue between Te
    // -10.5 and -9.5 below that. The half degrees keep the whole-number conditions off the border,
    // where inside and outside could depend on rounding.
    notched.Envelope().Clear();
    for (const auto& [te, tc] :
         TPoints{{-40.5, 45}, {-9.5, 45}, {-9.5, 19}, {-10.5, 19}, {-10.5, 21.5}, {-40.5, 21.5}})
        notched.Envelope().AddPoint(te, tc);
    Select("Copeland", "4DA3-NOTCH");
    SetRanges(-40, -10, 2, 20, 24, 2);
    ShowPlots();
    Add();
    for (TvbkPlot* plot : TenPlots(*Window)) {
        SCOPED_TRACE(plot->objectName().toStdString());
        // Three values of Tc are asked for and two are drawn. The name and the first label must go
        // to the first curve drawn, at Tc 22, and not be lost with the one at Tc 20.
        ASSERT_EQ(plot->Curves().GetNumber(), 2) << "no curve for Tc 20";
        EXPECT_EQ(CurveOf(*plot, 1).CurveLabel().OutText(), "Tc = 22.0");
        EXPECT_NE(CurveOf(*plot, 1).Name().Value(), "");
        EXPECT_EQ(CurveOf(*plot, 2).CurveLabel().OutText(), "Tc = 24.0");
        EXPECT_EQ(CurveOf(*plot, 2).Name().Value(), "");
    }
    // One point per degree from -40 to -10, both ends included.
    EXPECT_EQ(Points(CurveOf(*Window->PlotQe, 1)).size(), 31u);

    // One drawn set: its curves get the label twice, with the same value.
    QTest::mouseClick(Window->BtnClearAllPlots, Qt::LeftButton);
    // Equal limits give a single Tc, whose curve is the first and the last of its set at once. It
    // must end up with the label and also with the name.
    SetRanges(-40, -10, 2, 30, 30, 2);
    Add();
    for (TvbkPlot* plot : TenPlots(*Window)) {
        SCOPED_TRACE(plot->objectName().toStdString());
        ASSERT_EQ(plot->Curves().GetNumber(), 1);
        EXPECT_EQ(CurveOf(*plot, 1).CurveLabel().OutText(), "Tc = 30.0");
        EXPECT_NE(CurveOf(*plot, 1).Name().Value(), "");
    }

    // No Te with two points: nothing is drawn, and no box comes.
    testsupport::TestMessageRecorder boxes;
    QTest::mouseClick(Window->BtnClearAllPlots, Qt::LeftButton);
    // With Te fixed at -10 no Tc can have more than one point. The recorder then proves that the
    // window stays silent about it.
    SetRanges(-10, -10, 2, 20, 24, 2);
    Add();
    for (TvbkPlot* plot : TenPlots(*Window))
        EXPECT_EQ(plot->Curves().GetNumber(), 0) << plot->objectName().toStdString();
    EXPECT_TRUE(boxes.Messages.empty());
}

// This plot turns the axes round: each curve belongs to one capacity from 10 to 100 percent, with
// Qe along x and Tc along y, all at a single Te taken from the middle of the range.
TEST_F(VardelPlots, QeTcCurvesPerCapacityAtTheMiddleTeRoundedToEven)
{
    TvbkCompressorPolynomial& comp = Select("Copeland", "4DA3-101E-TSK");
    ShowPlots();
    std::unique_ptr<TvbkCompressorModel> model = ReferenceModel(comp, true);
    // -25.5 goes to -26, -24.5 to -24.
    for (const auto& [te1, te2, middle] :
         std::vector<std::tuple<double, double, double>>{{-40, -11, -26}, {-40, -9, -24}}) {
        SCOPED_TRACE("middle " + std::to_string(middle));
        QTest::mouseClick(Window->BtnClearAllPlots, Qt::LeftButton);
        // The odd upper limits 11 and 9 below zero put the middle on a half: (-40 - 11) / 2 =
        // -25.5 and (-40 - 9) / 2 = -24.5.
        SetRanges(te1, te2, 2, 20, 40, 2);
        Add();
        TvbkPlot& plot = *Window->PlotQeTc;
        ASSERT_EQ(plot.Curves().GetNumber(), 10);
        for (int k = 1; k <= 10; ++k) {
            TPoints expected;
            for (double tc = 20; tc <= 40; tc += 2) {
                model->CompEfficiency(middle, tc, 10.0 * k, comp.Voltage());
                double qe = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0,
                       pf = 0;
                model->GetEssentialCat(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
                if (qe > 0)
                    expected.emplace_back(qe / 1000, tc);
            }
            // The loop runs by rising Tc, while the curve is compared in the order of rising Qe.
            // Sorting the pairs orders them by their x value.
            std::sort(expected.begin(), expected.end());
            ExpectPoints(Points(CurveOf(plot, k)), expected, "Cap " + std::to_string(10 * k));
        }
        EXPECT_EQ(CurveOf(plot, 1).CurveLabel().OutText(), "Cap = 10.0");
        EXPECT_NE(CurveOf(plot, 1).Name().Value(), "");
        EXPECT_EQ(CurveOf(plot, 10).CurveLabel().OutText(), "Cap = 100.0");
        for (int k = 2; k <= 9; ++k)
            EXPECT_EQ(CurveOf(plot, k).CurveLabel().LabelType().Value(), ltNone) << k;
        EXPECT_EQ(plot.XAxis().Title().Value(), "Qe [kW]");
        EXPECT_EQ(plot.YAxis().Title().Value(), "Tc [°C]");
    }
}

TEST_F(VardelPlots, ATranscriticalCompressorsCurvesAreLabelledWithTheGasCoolerPressure)
{
    TvbkCompressorPolynomial* trans = nullptr;
    // The inner break leaves one manufacturer's list, and the test on trans in the outer condition
    // then ends the whole search with the first match.
    for (int m = 0; m < List.Count() && trans == nullptr; ++m)
        for (int i = 0; i < List.GetCompressors(m)->Count(); ++i)
            if (List.GetCompressors(m)->GetItem(i)->Transcritical()) {
                trans = List.GetCompressors(m)->GetItem(i);
                break;
            }
    ASSERT_NE(trans, nullptr);
    Select(trans->Manufacturer(), trans->Name());
    ShowPlots();
    Add();
    // The selection's limits lie around the envelope.
    ASSERT_GT(Window->PlotQe->Curves().GetNumber(), 1);
    const TvbkCurve& first = CurveOf(*Window->PlotQe, 1);
    // rfind with the start position 0 can match at the beginning alone, which makes this a test
    // for a prefix. The value behind it depends on the compressor and is not checked.
    EXPECT_EQ(first.CurveLabel().OutText().rfind("Pgc = ", 0), 0u) << first.CurveLabel().OutText();
    const TvbkCurve& last = CurveOf(*Window->PlotQe, Window->PlotQe->Curves().GetNumber());
    EXPECT_EQ(last.CurveLabel().OutText().rfind("Pgc = ", 0), 0u) << last.CurveLabel().OutText();
}

// ---------------------------------------------------------------------------
// Part-load curves

TEST_F(VardelPlots, PartLoadCurvesAtTheResolvedConditionWithTheEnvelopeTestOff)
{
    // Each of the four calls of Add() puts one more curve on each part-load plot, so the curve
    // number passed to check() is the number of calls so far. The three Tc values set below do not
    // multiply these curves.
    TvbkCompressorPolynomial& comp = Select("Copeland", "4DA3-101E-TSK");
    ASSERT_TRUE(Window->CBSpeed->isEnabled());
    SetRanges(-30, -20, 2, 30, 34, 2);
    ShowPlots();
    Window->PCPlotTypes->setCurrentWidget(Window->TSPartLoad);
    // From above To still runs upward.
    Window->EditCapFrom->SetValue(100);
    Window->EditCapTo->SetValue(0);

    // Builds the points the window should draw: the frame's condition is resolved against the
    // compressor's own, the envelope test is off, and the capacity runs upward from 0 to 100
    // percent in steps of 1 regardless of the order of the two capacity fields.
    const auto expectedPoints = [&](const TTestCondition& Frame, bool Speed) {
        TTestCondition condition;
        ResolveCondition(condition, comp.TestCondition(), Frame);
        std::unique_ptr<TvbkCompressorModel> model = ReferenceModel(comp, false);
        // The drive settings are read from the window's fields, so the expected curve follows
        // whatever the fields hold at the time of the call. The correlation is the index in its
        // list.
        if (Speed) {
            model->SetExternalDrive(true);
            model->SetExternalDriveMinFreq(Window->EditSpeedMin->Value());
            model->SetExternalDriveMaxFreq(Window->EditSpeedMax->Value());
            model->SetExternalDriveLossPercent(Window->EditDriveLossPct->Value());
            model->SetExternalDriveEffCorr(
                static_cast<TEfficiencyCorrelation>(Window->CBEffCorr->currentIndex()));
        }
        std::array<TPoints, 6> points;
        for (int cap = 0; cap <= 100; ++cap) {
            model->CapacityAtCondition(cap, condition);
            double qe = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0, pf = 0;
            model->GetEssential(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
            // Written as a negation so that a result that is not a number is skipped as well as
            // zero and negative ones.
            if (!(qe > 0))
                continue;
            // The order is that of PartLoadPlots(), which check() walks with the same index.
            const double values[] = {qe / 1000, w / 1000, (qe + w * (1 - fq / 100)) / 1000,
                                     etaVol,    etaIs,    qe / w};
            for (int i = 0; i < 6; ++i)
                points[static_cast<std::size_t>(i)].emplace_back(cap, values[i]);
        }
        return points;
    };
    // Besides the newest curve and its name this checks that adding left no trace: the window's
    // working model must have the external drive off and the envelope test on again. A leftover
    // would falsify the tables and the next capacity curves.
    const auto check = [&](int Curve, const std::array<TPoints, 6>& Expected, const std::string& Name) {
        for (std::size_t i = 0; i < 6; ++i) {
            TvbkPlot& plot = *Window->PartLoadPlots()[i];
            SCOPED_TRACE(plot.objectName().toStdString() + " curve " + std::to_string(Curve));
            ASSERT_EQ(plot.Curves().GetNumber(), Curve);
            ExpectPoints(Points(CurveOf(plot, Curve)), Expected[i], "points");
            EXPECT_EQ(CurveOf(plot, Curve).Name().Value(), Name);
        }
        EXPECT_FALSE(Window->FDefModel->ExternalDrive());
        EXPECT_TRUE(comp.CheckEnvelope());
        EXPECT_TRUE(Window->FDefModel->CompressorPoly().CheckEnvelope());
    };
    const std::string id = "Copeland " + comp.GetIDName();

    // Unticked: the frame holds the compressor's own rating condition.
    ASSERT_FALSE(Window->GBCustomDesignCap->Checked());
    const TTestCondition rating = Window->FrameDesignConditionCap->DesignCondition();
    EXPECT_TRUE(SameTestCondition(rating, comp.TestCondition(), true));
    Add();
    const std::array<TPoints, 6> atRating = expectedPoints(rating, false);
    // Capacities 0 to 100 are 101 steps. At 0 there is no cooling capacity and so no point, which
    // leaves 100 points starting at 1.
    ASSERT_EQ(atRating[0].size(), 100u);
    EXPECT_EQ(atRating[0].front().first, 1);
    check(1, atRating, id + " (ARI,LBP)");

    // Ticked, with another superheat.
    Window->GBCustomDesignCap->SetChecked(true);
    // Starts from the compressor's own condition and changes a few members, so the difference
    // between the two curves comes from those.
    TTestCondition custom = comp.TestCondition();
    custom.TestConditionType = tcCustom;
    custom.DTsh = 10;
    custom.T1 = -300;
    Window->FrameDesignConditionCap->SetDesignCondition(custom);
    const TTestCondition frame = Window->FrameDesignConditionCap->DesignCondition();
    // Reads the value back from the frame first, so that a frame that drops the superheat fails
    // here and not as a mismatch of curves.
    EXPECT_DOUBLE_EQ(frame.DTsh, custom.DTsh);
    Add();
    const std::array<TPoints, 6> atCustom = expectedPoints(frame, false);
    check(2, atCustom, id + " (Custom,LBP)");
    // Guards against a check that passes because both curves ignore the condition. As capacity 0
    // has no point, index 50 of the rating curve is capacity 51.
    EXPECT_NE(atCustom[0][50].second, atRating[0][50].second);

    // Speed controlled.
    Window->CBSpeed->SetChecked(true);
    Window->CBEffCorr->setCurrentIndex(3);
    Add();
    check(3, expectedPoints(frame, true), id + " (Custom,LBP). Speed, Scroll AC motor");
    // Switched off again so that the last case differs from the second by its temperatures alone.
    Window->CBSpeed->SetChecked(false);

    // A condition far outside the envelope still gives the curves.
    custom.Te = -5;
    custom.Tc = 45;
    Window->FrameDesignConditionCap->SetDesignCondition(custom);
    // Without this the case could lose its meaning unnoticed: if the envelope of the compressor
    // contained the point, the curve would appear with the envelope test on as well.
    ASSERT_FALSE(comp.Envelope().PointInEnvelope(-5, 45));
    Add();
    check(4, expectedPoints(Window->FrameDesignConditionCap->DesignCondition(), false), id + " (Custom,LBP)");
    EXPECT_GT(Points(CurveOf(*Window->PlotQeCap, 4)).size(), 1u);

    // The part-load eta_is axis on the grid of 0 .. 1.
    const TvbkLogLinAxis& y = Window->PlotEtaIsCap->YAxis();
    EXPECT_DOUBLE_EQ(y.MajorTickSpace().Value(), 0.1);
    EXPECT_EQ(y.MinorTickPrMajor().IntValue(), 1);
    EXPECT_EQ(Window->PlotEtaIsCap->XAxis().Title().Value(), "Capacity [%]");
}

// ---------------------------------------------------------------------------
// Colours and removal

TEST_F(VardelPlots, TheSixteenthCompressorTakesTheFirstColourAgain)
{
    Select("Copeland", "4DA3-101E-TSK");
    // Equal Tc limits give one curve per Add() on the Qe plot. Curve i + 1 therefore belongs to
    // the compressor added in round i, which the colour check relies on.
    SetRanges(-30, -20, 2, 30, 30, 2);
    Window->EditCapFrom->SetValue(50);
    Window->EditCapTo->SetValue(60);
    ShowPlots();
    // Fifteen places, of which the seventh and the last are both gray. The index stored with a
    // compressor therefore tells more than its colour does.
    const TColor colours[] = {clNavy, clRed,     clGreen,  clPurple, clTeal,  clBlue,   clGray, clLime,
                              clAqua, clFuchsia, clSilver, clMaroon, clOlive, clYellow, clGray};
    for (int i = 0; i < 16; ++i) {
        Add();
        ASSERT_EQ(Window->FPlotCompressors.size(), static_cast<std::size_t>(i + 1));
        // The index runs from 0 to 14 and starts over: round 14 gives 14, round 15 gives 0 and
        // with it navy again.
        EXPECT_EQ(Window->FPlotCompressors.back()->Color, i % 15);
        EXPECT_EQ(CurveOf(*Window->PlotQe, i + 1).Color(), colours[i % 15]) << i;
        EXPECT_EQ(CurveOf(*Window->PlotCOPCap, i + 1).Color(), colours[i % 15]) << i;
    }
    // Holds the index used last, not the next one to use, so after the sixteenth compressor it is
    // 0.
    EXPECT_EQ(Window->FCurveColor, 0);
}

// The labels of several compressors' curves, drawn as the plots show them:
// no two meet, and none lies over the row of curve names.
TEST_F(VardelPlots, TheCurveLabelsOfSeveralCompressorsMeetNeitherEachOtherNorTheCurveNames)
{
    ShowPlots();
    // The same capacities, where labels meet most: one compressor twice and
    // a copy of it under another name.
    TvbkCompressorPolynomial& base = Select("Copeland", "4DA3-101E-TSK");
    // The copy has the same data under another name, so its curves lie exactly on those of the
    // original and their labels compete for the same places.
    AddVariant(base, "4DA3-101E-TSK copy");
    for (const char* name : {"4DA3-101E-TSK", "4DA3-101E-TSK", "4DA3-101E-TSK copy"}) {
        Select("Copeland", name);
        SetRanges(-30, -10, 2, 30, 40, 2);
        Add();
    }
    ASSERT_EQ(Window->FPlotCompressors.size(), 3u);
    Window->resize(1200, 800);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    // The comparisons are strict, so rectangles that share just an edge do not meet: one that ends
    // at 50 and one that starts at 50 are accepted.
    const auto meet = [](const TRect& A, const TRect& B) {
        return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
    };
    // Counts the pages that really compared labels. Pages with fewer than two are skipped, and
    // without the count the test would pass even if no label were drawn at all.
    int checked = 0;
    for (std::size_t page = 0; page < Window->CapacityPlots().size(); ++page) {
        TvbkPlot* plot = Window->CapacityPlots()[page];
        SCOPED_TRACE(plot->objectName().toStdString());
        // The page has to be in front and painted by grab() before the rectangles are read,
        // because they describe where the labels were written in the last painting.
        Window->PCPlots->setCurrentIndex(static_cast<int>(page));
        ASSERT_TRUE(plot->PlotSurface()->DisplayCurveNames());
        plot->grab();
        std::vector<TRect> labels;
        for (int k = 1; k <= plot->Curves().GetNumber(); ++k) {
            const TvbkCurve& curve = CurveOf(*plot, k);
            // A label can be wanted and still not be written, so the type alone is not enough; the
            // rectangle counts for labels that were written.
            if (curve.CurveLabel().LabelType().Value() != ltNone && curve.LabelWritten)
                labels.push_back(curve.WrittenLabelRect);
        }
        if (labels.size() < 2)
            continue;
        ++checked;
        const TRect names = plot->Curves().KeptOffNamesRect;
        // The row of names must have some height, otherwise the comparison with it would say
        // little.
        EXPECT_LT(names.Top, names.Bottom);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_FALSE(meet(labels[i], names)) << "label " << i;
            // Starting at i + 1 compares each pair once and never a label with itself.
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(meet(labels[i], labels[j])) << "labels " << i << " and " << j;
        }
        if (plot == Window->PlotQe)
            testsupport::SaveScreenshot(*plot, "three-compressors-qe");
        if (plot == Window->PlotEtaIs)
            testsupport::SaveScreenshot(*plot, "three-compressors-eta-is");
        if (plot == Window->PlotQeTc)
            testsupport::SaveScreenshot(*plot, "three-compressors-qe-tc");
    }
    // Eight is the least number of capacity pages that must show two labels or more.
    EXPECT_GE(checked, 8);
}

TEST_F(VardelPlots, DeleteRemovesTheTickedCompressorsAndClearAllKeepsTheList)
{
    SetRanges(-30, -20, 2, 30, 34, 2);
    ShowPlots();
    for (const auto& [m, n] : std::vector<std::pair<std::string, std::string>>{
             {"Copeland", "4DA3-101E-TSK"}, {"Bitzer", "ESH730Y"}, {"Copeland", "ZH15K4E-TFD"}}) {
        Select(m, n);
        // Set again for each compressor, because selecting one puts limits of its own into the
        // range fields.
        SetRanges(-30, -20, 2, 30, 34, 2);
        Add();
    }
    ASSERT_EQ(Window->FPlotCompressors.size(), 3u);
    // Three compressors with the Tc values 30, 32 and 34 each make nine curves.
    ASSERT_EQ(Window->PlotQe->Curves().GetNumber(), 9);

    // Tick the first two.
    const auto deleteTicked = [this](std::vector<int> Ticks) {
        // The handler has to be in place before the button is clicked: the click does not return
        // until the dialog is closed, and the handler runs inside it. It takes the next modal
        // dialog to be the delete dialog, and Ran() shows that one came.
        dialogtest::TNextModal tick([&](QDialog& Dialog) {
            auto& dlg = static_cast<TDeleteCurveDlg&>(Dialog);
            for (int i : Ticks)
                dlg.CLBCurves->item(i)->setCheckState(Qt::Checked);
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Window->DeletePlotBtn, Qt::LeftButton);
        EXPECT_TRUE(tick.Ran());
    };
    deleteTicked({0, 1});
    ASSERT_EQ(Window->FPlotCompressors.size(), 1u);
    const TvbkAddedCompressor& kept = *Window->FPlotCompressors[0];
    // The remaining compressor keeps the index it was given as the third one. Removing others
    // neither renumbers it nor recolours its curves.
    EXPECT_EQ(kept.Color, 2);
    EXPECT_EQ(kept.CompName.rfind("Copeland ZH15K4E-TFD", 0), 0u) << kept.CompName;
    for (TvbkPlot* plot : Window->CapacityPlots())
        for (int k = 1; k <= plot->Curves().GetNumber(); ++k)
            EXPECT_EQ(CurveOf(*plot, k).Color(), clGreen) << plot->objectName().toStdString();
    EXPECT_EQ(Window->PlotQe->Curves().GetNumber(), 3);
    // Indexes count from 1, so a value above 0 means that the plot still holds the curve. The
    // entry must not refer to curves that went with the others.
    for (const TvbkAddedCurve& curve : kept.AddedCurves)
        EXPECT_GT(curve.Plot->Curves().IndexOf(curve.Curve), 0);

    // "Clear all" empties every plot and keeps the list and the colour.
    QTest::mouseClick(Window->BtnClearAllPlots, Qt::LeftButton);
    // After this the list still has an entry whose curves are gone from the plots. That state is
    // the starting point for the last part of the test.
    EXPECT_EQ(TotalCurves(), 0);
    EXPECT_EQ(Window->FPlotCompressors.size(), 1u);
    EXPECT_EQ(Window->FCurveColor, 2);
    EXPECT_EQ(Window->PlotQe->TitleLines().GetNumber(), 1);

    // Deleting the old one afterwards removes nothing of a new one.
    Select("Copeland", "4DA3-101E-TSK");
    SetRanges(-30, -20, 2, 30, 34, 2);
    Add();
    // The colour goes on from index 2, although the plots were empty and one compressor was left
    // in the list.
    EXPECT_EQ(Window->FPlotCompressors.back()->Color, 3);
    const int curves = TotalCurves();
    ASSERT_GT(curves, 0);
    // Entry 0 is the old compressor, whose curves were cleared before. Deleting it must take the
    // entry from the list and leave the total of curves as it was, since all of those belong to
    // the new one.
    deleteTicked({0});
    EXPECT_EQ(TotalCurves(), curves);
    ASSERT_EQ(Window->FPlotCompressors.size(), 1u);
    EXPECT_EQ(Window->FPlotCompressors[0]->Color, 3);
}

// ---------------------------------------------------------------------------
// The used list

TEST_F(VardelPlots, TheUsedListByKeysAddsTheChosenCompressorAndDropsAGoneOne)
{
    testsupport::TestMessageRecorder boxes;
    TvbkCompressorPolynomial& first = Select("Copeland", "4DA3-101E-TSK");
    SetRanges(-30, -20, 2, 30, 30, 2);
    ShowPlots();
    Window->TVComps->setFocus();
    // Pressed twice on the same compressor: the used list keeps repeats, so it holds two equal
    // items and the last one is current.
    QTest::keyClick(Window->TVComps, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Window->TVComps, Qt::Key_A, Qt::ControlModifier);
    QComboBox& used = *Window->CBUsedList;
    ASSERT_EQ(used.count(), 2);
    EXPECT_EQ(used.itemText(0).toStdString(), "Copeland " + first.GetIDName());
    EXPECT_EQ(used.itemText(1), used.itemText(0));
    EXPECT_EQ(used.currentIndex(), 1);
    EXPECT_EQ(Window->FPlotCompressors.size(), 2u);

    TvbkCompressorPolynomial& second = Select("Bitzer", "ESH730Y");
    // Kept as text because the compressor is deleted from the database below, after which the
    // reference must not be used.
    const std::string secondName = "Bitzer " + second.GetIDName();
    Window->TVComps->setFocus();
    QTest::keyClick(Window->TVComps, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(used.count(), 3);
    // The opened list has to show its longest item in full: the widest text in the box's own font,
    // plus the scroll bar, plus 5 pixels.
    int widest = 0;
    for (int i = 0; i < used.count(); ++i)
        widest = std::max(widest, QFontMetrics(used.font()).horizontalAdvance(used.itemText(i)));
    EXPECT_EQ(used.view()->minimumWidth(), widest + VScrollBarWidth() + 5);

    // Opened and closed on the first item: that compressor is added, the
    // list stays.
    const auto choose = [&](int Item) {
        used.setFocus();
        QTest::keyClick(&used, Qt::Key_F4);
        EXPECT_TRUE(used.view()->isVisible());
        QTest::keyClick(used.view(), Qt::Key_Home);
        for (int i = 0; i < Item; ++i)
            QTest::keyClick(used.view(), Qt::Key_Down);
        QTest::keyClick(used.view(), Qt::Key_Return);
        // The reaction to the closing list is awaited from the event loop, so the counts are taken
        // here and events are pumped until one of them changes. Either a compressor is added or a
        // box appears, and both outcomes end the wait.
        const std::size_t before = Window->FPlotCompressors.size();
        const std::size_t boxesBefore = boxes.Messages.size();
        PumpUntil(
            [&] { return Window->FPlotCompressors.size() != before || boxes.Messages.size() != boxesBefore; },
            10);
    };
    choose(0);
    EXPECT_EQ(used.currentIndex(), 0);
    ASSERT_EQ(Window->FPlotCompressors.size(), 4u);
    EXPECT_EQ(Window->FPlotCompressors.back()->CompName, "Copeland " + first.GetIDName());
    EXPECT_EQ(used.count(), 3);
    EXPECT_TRUE(boxes.Messages.empty());

    // The second compressor leaves the database: the box, the item goes,
    // nothing is added.
    ASSERT_TRUE(List.DeleteCompressor(second.Manufacturer(), second.GetIDName()));
    Window->FillCompressorTree("");
    choose(2);
    EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkInformation),
              std::vector<std::string>{secondName + " is no longer in the database"});
    EXPECT_EQ(used.count(), 2);
    EXPECT_EQ(Window->FPlotCompressors.size(), 4u);

    // An emptied list closes without adding.
    QTest::mouseClick(Window->BtnClearUsedList, Qt::LeftButton);
    EXPECT_EQ(used.count(), 0);
    // Opening and closing the empty list gives the box a closing without any item to act on.
    used.setFocus();
    QTest::keyClick(&used, Qt::Key_F4);
    QTest::keyClick(used.view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Window->FPlotCompressors.size(), 4u);

    // Without a compressor in the tree "Add" does nothing.
    Window->TVComps->setCurrentItem(Window->TVComps->topLevelItem(0));
    ASSERT_EQ(Window->SelectedCompressor(), nullptr);
    Window->TVComps->setFocus();
    QTest::keyClick(Window->TVComps, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Window->FPlotCompressors.size(), 4u);
}

// ---------------------------------------------------------------------------
// Axis fitting

TEST(VardelFitAxes, ShrinksOntoTheDataAlongTheTicksAndNeverGrows)
{
    // Makes a plot with the given data and sets both axes to 0 .. 100 with a tick every 10. The
    // axes are set after the curve is drawn, so that each case starts from this range and not from
    // one chosen for the data.
    const auto plotWith = [](const TPoints& Data) {
        auto plot = std::make_unique<TvbkPlot>();
        plot->resize(400, 300);
        if (!Data.empty()) {
            std::unique_ptr<TvbkCurve> curve = plot->GetCurve();
            for (const auto& [x, y] : Data)
                curve->AddXY(x, y);
            plot->DrawCurve(*curve);
        }
        for (TvbkLogLinAxis* axis : {&plot->XAxis(), &plot->YAxis()}) {
            axis->AutoMaxMin().SetValue(true);
            axis->cMin().SetValue(0);
            axis->cMax().SetValue(100);
            axis->MajorTickSpace().SetValue(10);
        }
        return plot;
    };
    const auto range = [](const TvbkLogLinAxis& Axis) {
        return std::make_pair(Axis.cMin().Value(), Axis.cMax().Value());
    };

    auto plot = plotWith({{12, 12}, {47, 47}});
    TMainVardel::FitAxesToCurves(*plot);
    // The lower end moves up to the last tick below 12 and the upper end down to the first tick
    // above 47, which gives 10 and 50.
    EXPECT_EQ(range(plot->XAxis()), std::make_pair(10.0, 50.0));
    EXPECT_EQ(range(plot->YAxis()), std::make_pair(10.0, 50.0));
    // Automatic scaling must be off after the fit, or the axis would be free to choose its own
    // range again.
    EXPECT_FALSE(plot->XAxis().AutoMaxMin().Value());
    EXPECT_FALSE(plot->YAxis().AutoMaxMin().Value());

    // Data beyond the range: that end stays.
    plot = plotWith({{12, -30}, {147, 47}});
    TMainVardel::FitAxesToCurves(*plot);
    // On x the data runs from 12 to 147: the lower end moves to 10 and the upper stays at 100. On
    // y it runs from -30 to 47: the lower end stays at 0 and the upper moves to 50. Each end is
    // treated by itself.
    EXPECT_EQ(range(plot->XAxis()), std::make_pair(10.0, 100.0));
    EXPECT_EQ(range(plot->YAxis()), std::make_pair(0.0, 50.0));

    // No curve: the data range 0 .. 10.
    plot = plotWith({});
    TMainVardel::FitAxesToCurves(*plot);
    // The upper end 10 lies on a tick, yet the axis ends at 20: data that reaches a tick keeps one
    // more tick above it. The lower end is already at 0 and stays.
    EXPECT_EQ(range(plot->XAxis()), std::make_pair(0.0, 20.0));

    // A spacing of 0 or below leaves that axis.
    plot = plotWith({{12, 12}, {47, 47}});
    // Without a positive spacing there are no ticks to move along, so the range must come out
    // unchanged.
    plot->XAxis().MajorTickSpace().SetValue(0);
    plot->YAxis().MajorTickSpace().SetValue(-10);
    TMainVardel::FitAxesToCurves(*plot);
    EXPECT_EQ(range(plot->XAxis()), std::make_pair(0.0, 100.0));
    EXPECT_EQ(range(plot->YAxis()), std::make_pair(0.0, 100.0));

    // Fine ticks end on the grid without drift.
    plot = plotWith({{0.61, 0.61}, {0.77, 0.77}});
    for (TvbkLogLinAxis* axis : {&plot->XAxis(), &plot->YAxis()}) {
        axis->cMax().SetValue(1);
        axis->MajorTickSpace().SetValue(0.1);
    }
    TMainVardel::FitAxesToCurves(*plot);
    // The ends are 0.6 and 0.8 for data from 0.61 to 0.77. The tolerance is far smaller than a
    // tick but allows for 0.1 having no exact binary form; an error that grew with every step
    // would show.
    EXPECT_NEAR(plot->XAxis().cMin().Value(), 0.6, 1e-12);
    EXPECT_NEAR(plot->XAxis().cMax().Value(), 0.8, 1e-12);
}

// ---------------------------------------------------------------------------
// The plot commands

TEST_F(VardelPlots, CommandsActOnTheActivePlotAndFollowThePages)
{
    Select("Copeland", "4DA3-101E-TSK");
    SetRanges(-30, -20, 2, 30, 30, 2);
    ShowPlots();
    Add();
    TMainVardel& w = *Window;

    // The options box on the Capacity page with the plot and table options.
    ASSERT_EQ(w.PCPlotTypes->currentWidget(), w.TSCapacity);
    // One options box serves both pages and is moved into the host of the page shown, so its
    // parent tells which page it belongs to at the moment.
    EXPECT_EQ(w.CCOptions->parentWidget()->objectName(), "CapacityOptionsHost");
    EXPECT_TRUE(w.PanelPlotOptions->isVisible());
    EXPECT_TRUE(w.PanelTableOptions->isVisible());
    EXPECT_FALSE(w.PanelPartLoadOptions->isVisible());
    EXPECT_FALSE(w.UpdateBtn->isVisible());
    EXPECT_FALSE(w.BtnExportTable->isVisible());
    ASSERT_EQ(w.vbkMenuBar->Buttons().size(), 5u);
    QStringList captions;
    for (QToolButton* b : w.vbkMenuBar->Buttons())
        captions << b->text();
    EXPECT_EQ(captions.join(" "), "&Plot &Edit &Draw &View &Format");
    EXPECT_EQ(w.PlotToolBar->actions().size(), 10);

    // The active plot.
    w.PCPlots->setCurrentIndex(8);
    EXPECT_EQ(w.ActivePlot(), w.PlotCOPP);
    w.PCPlotTypes->setCurrentWidget(w.TSPartLoad);
    EXPECT_EQ(w.CCOptions->parentWidget()->objectName(), "PartLoadOptionsHost");
    EXPECT_TRUE(w.PanelPartLoadOptions->isVisible());
    EXPECT_FALSE(w.PanelTableOptions->isVisible());
    w.PCCapPlots->setCurrentIndex(4);
    EXPECT_EQ(w.ActivePlot(), w.PlotEtaIsCap);
    w.PCPlotTypes->setCurrentWidget(w.TS3D);
    // The 3D page brings no plot of its own for the commands, so the part-load plot shown last
    // stays the active one.
    EXPECT_EQ(w.ActivePlot(), w.PlotEtaIsCap);
    w.PCPlotTypes->setCurrentWidget(w.TSCapacity);
    w.PCPlots->setCurrentIndex(0);
    ASSERT_EQ(w.ActivePlot(), w.PlotQe);

    // Curve names and labels follow the page changes.
    w.CurveNamesCmd->trigger();
    EXPECT_FALSE(w.CurveNamesCmd->isChecked());
    EXPECT_FALSE(w.PlotQe->DisplayCurveNames());
    EXPECT_TRUE(w.PlotW->DisplayCurveNames());
    w.PCPlots->setCurrentIndex(1);
    EXPECT_FALSE(w.PlotW->DisplayCurveNames());
    w.CurveNamesCmd->trigger();
    EXPECT_TRUE(w.PlotW->DisplayCurveNames());
    w.CurveLabelsCmd->trigger();
    EXPECT_FALSE(w.CurveLabelsCmd->isChecked());
    // Hiding a label sets its type to none. Its text has to survive somewhere, since the same
    // command must later bring back "Tc = 30.0".
    EXPECT_EQ(CurveOf(*w.PlotW, 1).CurveLabel().LabelType().Value(), ltNone);
    w.PCPlots->setCurrentIndex(2);
    EXPECT_EQ(CurveOf(*w.PlotQc, 1).CurveLabel().LabelType().Value(), ltNone);
    w.CurveLabelsCmd->trigger();
    // The labels were switched off on the W page and are switched on here on another page; the W
    // plot then follows when its page is shown again.
    EXPECT_EQ(CurveOf(*w.PlotQc, 1).CurveLabel().OutText(), "Tc = 30.0")
        << "the label comes back with its value";
    w.PCPlots->setCurrentIndex(1);
    EXPECT_EQ(CurveOf(*w.PlotW, 1).CurveLabel().OutText(), "Tc = 30.0");

    // The WYSIWYG tick follows the plot shown.
    w.WysiwygCmd->trigger();
    // Unlike names and labels this mode belongs to each plot by itself. A page change leaves the
    // mode of the plots alone and sets the tick to that of the plot shown.
    EXPECT_TRUE(w.PlotW->WysiwygMode());
    EXPECT_TRUE(w.WysiwygCmd->isChecked());
    w.PCPlots->setCurrentIndex(7);
    EXPECT_FALSE(w.WysiwygCmd->isChecked());
    w.PCPlots->setCurrentIndex(1);
    EXPECT_TRUE(w.WysiwygCmd->isChecked());
    w.WysiwygCmd->trigger();
    EXPECT_FALSE(w.PlotW->WysiwygMode());

    // The pointer read-out.
    w.PCPlots->setCurrentIndex(0);
    // The page change has to be worked off first, because the conversion from coordinates to
    // pixels depends on the plot's final size.
    QApplication::processEvents();
    TvbkPlot& qe = *w.PlotQe;
    const double y = CurveOf(qe, 1).GetY(3);
    int px = 0, py = 0;
    qe.CoordinateToScreen(-25, y, px, py);
    QTest::mouseMove(qe.PlotSurface(), QPoint(px, py));
    EXPECT_EQ(w.PanelX->text().toStdString(), " X = " + FormatFixedUser(qe.XCoordinate(), 2));
    EXPECT_EQ(w.PanelY->text().toStdString(), " Y = " + FormatFixedUser(qe.YCoordinate(), 3));
    // The pointer rests on a whole pixel, so the coordinate read back is near -25 but seldom equal
    // to it. For the same reason the pattern below accepts texts that begin with -24 or -25.
    EXPECT_NEAR(qe.XCoordinate(), -25, 0.1);
    EXPECT_TRUE(w.PanelX->text().contains(QRegularExpression("^ X = -2[45]\\.\\d\\d$")))
        << w.PanelX->text().toStdString();

    // A measurement opens the difference dialog with the two points.
    int qx = 0, qy = 0;
    qe.CoordinateToScreen(-22, CurveOf(qe, 1).GetY(6), qx, qy);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The expected values are converted back from the clicked pixels. Comparing with -25 and -22
    // would fail by the rounding to whole pixels.
    qe.ScreenToCoordinate(px, py, x1, y1);
    qe.ScreenToCoordinate(qx, qy, x2, y2);
    QString shownX1, shownY2;
    {
        // Armed before the measurement starts. It copies the shown texts out, as the dialog's
        // fields are not to be read after it has closed.
        dialogtest::TNextModal read([&](QDialog& Dialog) {
            auto& dlg = static_cast<TvbkDeltaExtDlg&>(Dialog);
            shownX1 = dlg.EditX1->text();
            shownY2 = dlg.EditY2->text();
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        });
        w.MeasureCmd->trigger();
        QTest::mouseClick(qe.PlotSurface(), Qt::LeftButton, {}, QPoint(px, py));
        QTest::mouseClick(qe.PlotSurface(), Qt::LeftButton, {}, QPoint(qx, qy));
        // The dialog is awaited from the event loop after the second click, so events are pumped
        // until the handler has run.
        PumpUntil([&] { return read.Ran(); }, 10);
        EXPECT_TRUE(read.Ran());
    }
    // A second dialog, never shown, is given the same two points and supplies the expected texts.
    // The comparison thus covers the dialog's own number format. Both x values come before the y
    // values in the call.
    TvbkDeltaExtDlg same;
    same.SetValues(x1, x2, y1, y2);
    EXPECT_EQ(shownX1, same.EditX1->text());
    EXPECT_EQ(shownY2, same.EditY2->text());
}

// Writes the curve through the menu command and its dialog, then reads the file with the curve's
// own loader, so the two sides are checked against each other and no file format is fixed here.
TEST_F(VardelPlots, SaveAllCurvesWritesWhatThePlotsReaderLoadsBack)
{
    Select("Copeland", "4DA3-101E-TSK");
    SetRanges(-30, -20, 2, 30, 30, 2);
    ShowPlots();
    Add();
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.path() / "qe.dat";
    {
        dialogtest::TNextModal save([&](QDialog& Dialog) {
            auto& dlg = static_cast<TvbkSeperatorDlg&>(Dialog);
            // The directory is set first and the name typed after it, so the file lands in the
            // temporary folder of the test.
            dlg.SetDirectory(dir.path().string());
            dlg.EditFileName->setText("qe.dat");
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        });
        Window->Saveallcurves1->trigger();
        EXPECT_TRUE(save.Ran());
    }
    ASSERT_TRUE(std::filesystem::exists(file));

    // An open dialog that shows nothing: Execute() supplies the path and reports that a file was
    // chosen.
    class TChosen : public TvbkOpenDialog {
    public:
        explicit TChosen(std::string AFile) : FFile(std::move(AFile)) {}
        bool Execute() override
        {
            FileName = FFile;
            return true;
        }

    private:
        std::string FFile;
    } open(file.string());
    TvbkColumnsDlg columns;
    // Must exist before LoadFromDisk() is called, because the columns dialog opens inside that
    // call. OK accepts the dialog as it stands.
    dialogtest::TNextModal ok([&](QDialog&) { QTest::mouseClick(columns.OKBtn, Qt::LeftButton); });
    TvbkCurve back;
    ASSERT_TRUE(back.LoadFromDisk(open, columns));
    const TPoints expected = Points(CurveOf(*Window->PlotQe, 1));
    const TPoints loaded = Points(back);
    ASSERT_EQ(loaded.size(), expected.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        // A wider tolerance than in ExpectPoints(), since these values have passed through the
        // written file.
        EXPECT_NEAR(loaded[i].first, expected[i].first, 1e-6 * (1 + std::fabs(expected[i].first)));
        EXPECT_NEAR(loaded[i].second, expected[i].second, 1e-6 * (1 + std::fabs(expected[i].second)));
    }
}

// ---------------------------------------------------------------------------
// Pictures

TEST_F(VardelPlots, ScreenshotsOfThreeCompressorsOnThePlots)
{
    ShowPlots();
    for (const auto& [m, n] : std::vector<std::pair<std::string, std::string>>{
             {"Copeland", "4DA3-101E-TSK"}, {"Bitzer", "ESH730Y"}, {"Copeland", "ZH15K4E-TFD"}}) {
        Select(m, n);
        // Three curves per compressor, at Tc 20, 30 and 40, as far as its envelope gives at least
        // two points for them.
        SetRanges(-40, -10, 2, 20, 40, 10);
        Add();
    }
    Window->resize(1400, 900);
    // The options box is opened so that it appears in the pictures, and events are processed
    // before each one so that the layout has settled.
    Window->CCOptions->Expand();
    QApplication::processEvents();
    EXPECT_TRUE(Window->vbkMenuBar->isVisible());
    EXPECT_TRUE(Window->PlotToolBar->isVisible());
    testsupport::SaveScreenshot(*Window, "capacity-qe");
    Window->PCPlots->setCurrentIndex(8);
    QApplication::processEvents();
    testsupport::SaveScreenshot(*Window, "capacity-cop-pratio");
    // The same three calls of Add() also drew the part-load curves, so the page can be shown
    // without adding anything.
    Window->PCPlotTypes->setCurrentWidget(Window->TSPartLoad);
    Window->PCCapPlots->setCurrentIndex(4);
    QApplication::processEvents();
    testsupport::SaveScreenshot(*Window, "partload-etais");
}
