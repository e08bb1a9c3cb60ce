// The simple compressor model frame: the curves over the pressure ratio,
// the correlation labels, the fits checked against points of known
// coefficients and a real compressor, the raise and refit, points dragged
// with the mouse, the clipboard texts, the record round trip and the base
// compressor picked in the database browser.
#include "CvbkChart.h"
#include "CvbkMathLabel.h"
#include "CvbkNumInp.h"
#include "DVardelBrowser.h"
#include "FSimpleModel.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkQtMainThreadDispatcher.h"
#include "VardelTestSupport.h"
#include "Zav.Compressor.Polynomial.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cmath>

using namespace vardeltest;

namespace {

// Presses 8 pixels from the left edge at half height, not in the centre: a radio button stretched
// by its layout reacts on its indicator and text, and the centre can lie beside both.
void Click(QWidget* W)
{
    QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(8, W->height() / 2));
}

// Types a number into an edit as the user does.
void Type(TvbkNumInp* Edit, const QString& Text)
{
    Edit->setFocus();
    // With the whole text selected, one Delete empties the edit. The new text then arrives key by
    // key, so the frame also sees the unfinished numbers on the way, such as "0." before "0.3".
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Text);
}

// Puts N evenly spaced points, both ends included, straight into the series, past the frame's own
// correlation, so that a fit meets a known curve. N must be at least 2 because of the division by
// N - 1; 20 points from 1.2 to 9.0 lie 7.8 / 19 apart.
void SetPoints(TvbkChartSeries& Series, const std::function<double(double)>& F, int N, double From, double To)
{
    std::vector<double> x, y;
    for (int i = 0; i < N; ++i) {
        const double pi = From + (To - From) * i / (N - 1);
        x.push_back(pi);
        y.push_back(F(pi));
    }
    Series.SetPoints(x, y);
}

// Gives each test a fresh, visible frame. The member order matters: Handler is made from Home, and
// the frame is created with a reference to Handler, so the frame has to be destroyed first and
// Home last.
class SimpleModelFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Frame = std::unique_ptr<TSimpleCompModelFrame>(TSimpleCompModelFrame::CreateVersion(nullptr, *Handler));
        Frame->resize(760, 560);
        Frame->show();
        // The tests ask isVisible, which is false for children of a window not shown, and aim the
        // mouse by pixel positions. A failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.get()));
    }
    // Takes the correlation number counted from 1, while the box counts rows from 0. It steps with
    // the arrow keys until the row is reached, so the box must be enabled: callers click
    // RBEtaIsCorrelation first, as a disabled box takes no keys and the loop would not end.
    void ChooseCorrelation(int Number)
    {
        CB()->setFocus();
        while (CB()->currentIndex() < Number - 1)
            QTest::keyClick(CB(), Qt::Key_Down);
        while (CB()->currentIndex() > Number - 1)
            QTest::keyClick(CB(), Qt::Key_Up);
    }
    QComboBox* CB() { return Frame->CBEtaIsCorrelation; }
    void ShowPage(int Index)
    {
        Frame->PageControl->setCurrentIndex(Index);
        QApplication::processEvents();
    }

    TVardelHome Home;
    std::unique_ptr<TvbkProductVersionHandler> Handler = Home.NewHandler();
    std::unique_ptr<TSimpleCompModelFrame> Frame;
};

}  // namespace

TEST(SimpleModelFrame, TheFrameNeedsTheProgramsHandler)
{
    try {
        TSimpleCompModelFrame frame;
        FAIL() << "created without a handler";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Use CreateVersion instead");
    }
}

TEST_F(SimpleModelFrameTest, CurvesStartAtOnePointOneAndFollowTheCorrelation)
{
    const TvbkChartSeries& is = *Frame->SeriesEtaIs;
    ASSERT_EQ(is.Count(), 20);
    EXPECT_DOUBLE_EQ(is.XValue(0), 1.1);
    // The step is the range divided by the number of points: (8.0 - 1.1) / 20 = 0.345. The upper
    // end is therefore not a point itself; the last one lies at 1.1 + 19 * 0.345 = 7.655.
    for (int i = 1; i < is.Count(); ++i)
        EXPECT_NEAR(is.XValue(i) - is.XValue(i - 1), 0.345, 1e-12);
    EXPECT_LT(is.XValue(19), 8.0);
    EXPECT_DOUBLE_EQ(is.YValue(3), 0.85);
    EXPECT_DOUBLE_EQ(Frame->SeriesEtaVol->YValue(3), 0.7);
    // Constant: the coefficients are off.
    EXPECT_FALSE(Frame->EditA[0]->isEnabled());
    EXPECT_FALSE(Frame->BtnFitEtaIs->isEnabled());
    EXPECT_TRUE(Frame->EditEtaIs->isEnabled());

    Click(Frame->RBEtaIsCorrelation);
    EXPECT_TRUE(Frame->EditA[4]->isEnabled());
    EXPECT_TRUE(CB()->isEnabled());
    EXPECT_FALSE(Frame->EditEtaIs->isEnabled());
    const double a[5] = {0.3, 0.2, 0.05, 0.01, 0.02};
    const char* texts[5] = {"0.3", "0.2", "0.05", "0.01", "0.02"};
    // No button follows the typing: the curve checked below has to be redrawn from the edits and
    // the box alone.
    for (int i = 0; i < 5; ++i)
        Type(Frame->EditA[i], texts[i]);
    ChooseCorrelation(2);
    EXPECT_FALSE(Frame->LblEtaIs1->isVisible());
    EXPECT_TRUE(Frame->LblEtaIs2->isVisible());
    EXPECT_FALSE(Frame->LblEtaIs3->isVisible());
    EXPECT_EQ(Frame->LblEtaIs2->pos(), QPoint(180, 55));
    for (int i = 0; i < is.Count(); ++i) {
        const double p = is.XValue(i);
        // Correlation 2 is a quotient with interleaved coefficients: a1, a3 and a5 form the
        // numerator, a2 and a4 the denominator. At 1.1 this gives 0.3792 / 1.2321, about 0.308.
        EXPECT_NEAR(is.YValue(i), (a[0] + a[2] * p + a[4] * p * p) / (1 + a[1] * p + a[3] * p * p), 1e-12);
    }
    // The plot range and the number of points.
    Type(Frame->EditMaxPr, "4.1");
    Frame->EditNPoints->setValue(10);
    ASSERT_EQ(is.Count(), 10);
    // Same rule as for the default range: (4.1 - 1.1) / 10 = 0.3, so the tenth point lies at 3.8.
    EXPECT_NEAR(is.XValue(9), 1.1 + 9 * 0.3, 1e-12);
    testsupport::SaveScreenshot(*Frame, "correlation2");
}

TEST_F(SimpleModelFrameTest, FitsGiveBackTheCoefficientsOfTheirPoints)
{
    // Volumetric: points exactly on 0.9 - 0.02 PI + 0.001 PI^2.
    ShowPage(1);
    Click(Frame->RBEtaVolCorrelation);
    // These points start at 1.2 and the frame's own curve at 1.1, so the first x value tells
    // afterwards whether the fit has redrawn the series.
    SetPoints(*Frame->SeriesEtaVol, [](double p) { return 0.9 - 0.02 * p + 0.001 * p * p; }, 20, 1.2, 9.0);
    Click(Frame->BtnFitEtaVol);
    EXPECT_NEAR(Frame->EditB[0]->Value(), 0.9, 1e-9);
    EXPECT_NEAR(Frame->EditB[1]->Value(), -0.02, 1e-9);
    EXPECT_NEAR(Frame->EditB[2]->Value(), 0.001, 1e-9);
    // The curve is redrawn from the fitted correlation.
    EXPECT_DOUBLE_EQ(Frame->SeriesEtaVol->XValue(0), 1.1);

    // Isentropic, correlations 1 and 3.
    ShowPage(0);
    Click(Frame->RBEtaIsCorrelation);
    const double a[5] = {0.4, 0.12, -0.03, 0.0004, -0.2};
    // Both correlations are linear in their coefficients, so a least squares fit through exact
    // points has one solution and must return the coefficients themselves, up to rounding.
    for (int corr : {1, 3}) {
        ChooseCorrelation(corr);
        // The values need not be real efficiencies: with correlation 3 the last term alone is -0.2
        // * 9^4, about -1312, at the upper end. The fit has to take the points as they are.
        SetPoints(*Frame->SeriesEtaIs, [&](double p) { return SimpleEtaIs(corr, a, p); }, 30, 1.2, 9.0);
        Click(Frame->BtnFitEtaIs);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Frame->EditA[i]->Value(), a[i], 1e-7) << "correlation " << corr << " a" << i + 1;
    }
    // Correlation 2 fits its own points closely.
    const double q[5] = {0.3, 0.2, 0.25, 0.01, -0.005};
    ChooseCorrelation(2);
    SetPoints(*Frame->SeriesEtaIs, [&](double p) { return SimpleEtaIs(2, q, p); }, 30, 1.2, 9.0);
    Click(Frame->BtnFitEtaIs);
    double fitted[5];
    for (int i = 0; i < 5; ++i)
        fitted[i] = Frame->EditA[i]->Value();
    // For the quotient the curves are compared instead of the coefficients. The ratios run from
    // 1.2 to 8.7 in steps of 0.5, mostly between the fitted points, so a curve swinging between
    // them would show up too.
    for (double p = 1.2; p < 9.0; p += 0.5)
        EXPECT_NEAR(SimpleEtaIs(2, fitted, p), SimpleEtaIs(2, q, p), 1e-4) << p;
    testsupport::SaveScreenshot(*Frame, "fitted");
}

TEST_F(SimpleModelFrameTest, ManyPointsFitAndTooFewChangeNothing)
{
    ShowPage(1);
    Click(Frame->RBEtaVolCorrelation);
    SetPoints(*Frame->SeriesEtaVol, [](double p) { return 0.8 - 0.03 * p + 0.002 * p * p; }, 6000, 1.1, 12.0);
    // The series must hold all the points, neither thinned out nor cut, or the fit below would not
    // be tested with that many.
    ASSERT_EQ(Frame->SeriesEtaVol->Count(), 6000);
    Click(Frame->BtnFitEtaVol);
    EXPECT_NEAR(Frame->EditB[0]->Value(), 0.8, 1e-9);
    EXPECT_NEAR(Frame->EditB[2]->Value(), 0.002, 1e-9);

    // No more points than coefficients, and none: no fit, no change.
    SetPoints(*Frame->SeriesEtaVol, [](double p) { return p; }, 3, 1.1, 3.0);
    // Three points for three coefficients are refused, as a fit needs at least one more. The
    // method is called directly here because the button gives no return value to check.
    EXPECT_FALSE(Frame->FitEtaVol());
    Frame->SeriesEtaVol->Clear();
    Click(Frame->BtnFitEtaVol);
    EXPECT_NEAR(Frame->EditB[0]->Value(), 0.8, 1e-9);
    // Still empty: a refused fit does not redraw the curve either, though the coefficients for it
    // are there.
    EXPECT_EQ(Frame->SeriesEtaVol->Count(), 0);
}

TEST_F(SimpleModelFrameTest, UpdateRaisesThePointsAndRefitsACorrelation)
{
    // A constant: the points rise, the constant stays.
    Type(Frame->EditIncEtaIs, "10");
    Click(Frame->BtnUpdateEtaIs);
    // 0.85 * 1.1 = 0.935. With a constant there is nothing to fit, so the raise lives in the
    // points alone and EditEtaIs keeps 0.85.
    for (int i = 0; i < Frame->SeriesEtaIs->Count(); ++i)
        EXPECT_NEAR(Frame->SeriesEtaIs->YValue(i), 0.935, 1e-12);
    EXPECT_DOUBLE_EQ(Frame->EditEtaIs->Value(), 0.85);

    // A correlation: raised by 10 % and fitted anew, every coefficient x 1.1.
    ShowPage(1);
    Click(Frame->RBEtaVolCorrelation);
    Type(Frame->EditB[0], "0.9");
    Type(Frame->EditB[1], "-0.02");
    Type(Frame->EditB[2], "0.001");
    // A copy, since the update below replaces the points of the series.
    const std::vector<double> before = Frame->SeriesEtaVol->YValues();
    Click(Frame->BtnUpdateEtaVol);
    // The correlation is linear in its coefficients, so scaling the points scales each coefficient
    // alike: 0.9 becomes 0.99 and -0.02 becomes -0.022.
    EXPECT_NEAR(Frame->EditB[0]->Value(), 0.99, 1e-9);
    EXPECT_NEAR(Frame->EditB[1]->Value(), -0.022, 1e-9);
    EXPECT_NEAR(Frame->EditB[2]->Value(), 0.0011, 1e-9);
    const std::vector<double> after = Frame->SeriesEtaVol->YValues();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], before[i] * 1.1, 1e-9);
}

TEST_F(SimpleModelFrameTest, ADraggedPointMovesAndTheNextFitUsesIt)
{
    ShowPage(1);
    Click(Frame->RBEtaVolCorrelation);
    Type(Frame->EditB[0], "0.9");
    Type(Frame->EditB[1], "-0.02");
    Type(Frame->EditB[2], "0.001");
    TvbkChart& chart = *Frame->ChartEtaVol;
    TvbkChartSeries& series = *Frame->SeriesEtaVol;
    // The mouse events have to go to the child widget of this name, not to the chart around it.
    QWidget* surface = chart.findChild<QWidget*>(QStringLiteral("ChartSurface"));
    ASSERT_NE(surface, nullptr);
    const int index = 10;
    const double y0 = series.YValue(index);
    // The axes give pixel positions in the chart's coordinates, so the point is mapped to the
    // surface before the press. Point 10 lies at 1.1 + 10 * 0.345 = 4.55 with a value of about
    // 0.83.
    const QPoint at = surface->mapFrom(&chart, QPoint(chart.BottomAxis().CalcPosValue(series.XValue(index)),
                                                      chart.LeftAxis().CalcPosValue(y0)));
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    // Widget y grows downwards, so negative offsets raise the value. The drag goes in two moves,
    // and the point has to follow both.
    QTest::mouseMove(surface, at + QPoint(0, -20));
    QTest::mouseMove(surface, at + QPoint(0, -40));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at + QPoint(0, -40));
    ASSERT_EQ(series.Count(), 20);
    EXPECT_GT(series.YValue(index), y0 + 0.001);
    // Dragging must not leave the axis with a fixed range.
    EXPECT_TRUE(chart.LeftAxis().Automatic());
    for (int i = 0; i < series.Count(); ++i) {
        const double x = series.XValue(i);
        if (i != index) {
            // The neighbours stay on the typed curve: a drag changes one point and does not refit
            // by itself. That waits for the button.
            EXPECT_NEAR(series.YValue(i), 0.9 - 0.02 * x + 0.001 * x * x, 1e-12);
        }
    }
    testsupport::SaveScreenshot(*Frame, "dragged");
    Click(Frame->BtnFitEtaVol);
    // One point off the curve is enough to shift the fitted constant term; an unchanged 0.9 would
    // mean that the fit had used the correlation and not the points.
    EXPECT_GT(std::fabs(Frame->EditB[0]->Value() - 0.9), 1e-4);
    // A press beside every point moves nothing.
    const std::vector<double> fitted = series.YValues();
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(surface->width() / 2, 20));
    QTest::mouseMove(surface, QPoint(surface->width() / 2, 60));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(surface->width() / 2, 60));
    EXPECT_EQ(series.YValues(), fitted);
}

TEST_F(SimpleModelFrameTest, CopyTextsListTheEquations)
{
    QClipboard* clipboard = QApplication::clipboard();
    Click(Frame->BtnCopyEqEtaIs);
    // Splitting keeps empty parts, so the blank lines count, and a line break at the end of the
    // text would show up as one more entry.
    EXPECT_EQ(clipboard->text().split('\n'),
              (QStringList{"PI = Pc/Pe", "", "Isentropic efficiency:", "eta_is = 0.85", "", "Volumetric efficiency:",
                           "eta_vol = 0.7"}));

    Click(Frame->RBEtaIsCorrelation);
    ShowPage(1);
    Click(Frame->RBEtaVolCorrelation);
    Type(Frame->EditB[0], "0.9");
    Type(Frame->EditB[1], "-0.02");
    Type(Frame->EditB[2], "0.001");
    ShowPage(0);
    const char* texts[5] = {"0.5", "-0.104", "0.2", "0.001", "-0.3"};
    for (int i = 0; i < 5; ++i)
        Type(Frame->EditA[i], texts[i]);
    Click(Frame->BtnCopyEqEtaIs);
    EXPECT_EQ(clipboard->text().split('\n'),
              (QStringList{"PI = Pc/Pe", "", "Isentropic efficiency:",
                           "eta_is = a1 + a2*PI + a3*PI^1.5 + a4*PI^3 + a5*PI^-1.5", "a1 = 0.5", "a2 = -0.104",
                           "a3 = 0.2", "a4 = 0.001", "a5 = -0.3", "", "Volumetric efficiency:",
                           "eta_vol = b1 + b2*PI + b3*PI^2", "b1 = 0.9", "b2 = -0.02", "b3 = 0.001"}));

    Click(Frame->BtnCopyExEtaIs);
    QStringList lines = clipboard->text().split('\n');
    ASSERT_EQ(lines.size(), 15);
    // A negative coefficient brings its own sign and a positive one gets a plus in front, so no
    // "+-" appears. The spacing is part of the expected text.
    EXPECT_EQ(lines[3], "eta_is = 0.5 -0.104*PI  +0.2*PI^1.5  +0.001*PI^3  -0.3*PI^-1.5");
    EXPECT_TRUE(lines[3].contains(" -0.104*PI "));
    EXPECT_EQ(lines[11], "eta_vol =  0.9  -0.02*PI  +0.001*PI^2");
    Type(Frame->EditA[1], "0.104");
    // The button of the volumetric page copies both equations too, so the isentropic line is again
    // found at index 3.
    Click(Frame->BtnCopyExEtaVol);
    lines = clipboard->text().split('\n');
    EXPECT_TRUE(lines[3].contains(" +0.104*PI ")) << lines[3].toStdString();
    ChooseCorrelation(2);
    Click(Frame->BtnCopyExEtaIs);
    // The coefficients are the same as before, now placed in the quotient: 0.5, 0.2 and -0.3
    // above, 0.104 and 0.001 below.
    EXPECT_EQ(clipboard->text().split('\n')[3],
              "eta_is = (0.5 +0.2*PI  -0.3*PI^2) / (1  +0.104*PI  +0.001*PI^2)");
    ChooseCorrelation(3);
    Click(Frame->BtnCopyExEtaIs);
    EXPECT_EQ(clipboard->text().split('\n')[3], "eta_is = 0.5 +0.104*PI  +0.2*PI^2  +0.001*PI^3  -0.3*PI^4");

    // A coefficient that is no number: the message, the clipboard as it was.
    testsupport::TestMessageRecorder messages;
    clipboard->setText("before");
    // Set directly as an exponent without digits, which does not convert. As the clipboard keeps
    // "before", a failed conversion must not leave half a text there.
    Frame->EditA[3]->setText("1e");
    Click(Frame->BtnCopyExEtaIs);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, TvbkMsgKind::mkError);
    EXPECT_TRUE(messages.Messages[0].Text.contains("'1e' is not a valid floating point value"));
    EXPECT_EQ(clipboard->text(), "before");
}

TEST_F(SimpleModelFrameTest, ValuesGoThroughTheFrameUnchanged)
{
    TvbkCompressorPolynomial comp;
    comp.SetSimpleModel(true);
    comp.SetEtaVolSimple(0.66);
    comp.SetEtaIsSimple(0.71);
    comp.SetfQSimple(7.25);
    comp.SetEtaIsCorrNum(3);
    // One flag is on and the other off, so exchanging the two would be noticed.
    comp.SetEtaIsSimpleCorr(true);
    comp.SetEtaVolSimpleCorr(false);
    for (int i = 1; i <= 5; ++i)
        comp.SetEtaIsCoeff(i, 0.1 * i - 0.25);
    for (int i = 1; i <= 3; ++i)
        comp.SetEtaVolCoeff(i, -0.01 * i + 0.5);
    // Leaves the first page on purpose, so that the check below shows SetValues going back to it.
    Frame->PageControl->setCurrentIndex(1);
    Frame->SetValues(comp);
    EXPECT_EQ(Frame->PageControl->currentIndex(), 0);
    EXPECT_TRUE(Frame->RBEtaIsCorrelation->isChecked());
    EXPECT_TRUE(Frame->RBEtaVolCst->isChecked());
    EXPECT_EQ(CB()->currentIndex(), 2);
    EXPECT_TRUE(Frame->LblEtaIs3->isVisible());
    EXPECT_FALSE(Frame->EditB[0]->isEnabled());
    EXPECT_DOUBLE_EQ(Frame->SeriesEtaVol->YValue(0), 0.66);

    TvbkCompressorPolynomial back;
    Frame->GetValues(back);
    EXPECT_DOUBLE_EQ(back.EtaVolSimple(), 0.66);
    EXPECT_DOUBLE_EQ(back.EtaIsSimple(), 0.71);
    EXPECT_DOUBLE_EQ(back.fQSimple(), 7.25);
    EXPECT_EQ(back.EtaIsCorrNum(), 3);
    EXPECT_TRUE(back.EtaIsSimpleCorr());
    EXPECT_FALSE(back.EtaVolSimpleCorr());
    for (int i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(back.GetEtaIsCoeff(i), comp.GetEtaIsCoeff(i));
    for (int i = 1; i <= 3; ++i)
        EXPECT_DOUBLE_EQ(back.GetEtaVolCoeff(i), comp.GetEtaVolCoeff(i));
}

TEST_F(SimpleModelFrameTest, ACompressorOfTheDefaultDatabaseGivesBothFits)
{
    TvbkManufacturerList database;
    ASSERT_TRUE(database.LoadFromFile(testsupport::DefaultCompressorsIni()));
    TvbkCompressorPolynomial* comp = nullptr;
    for (int m = 0; m < database.Count() && comp == nullptr; ++m)
        for (int c = 0; c < database.GetCompressors(m)->Count() && comp == nullptr; ++c) {
            TvbkCompressorPolynomial* k = database.GetCompressors(m)->GetItem(c);
            // The compressor is found by its temperature limits, not by its name or place in the
            // file. The null checks in both loop heads end the search at the first match.
            if (std::fabs(k->TeMin() + 40) < 0.05 && std::fabs(k->TeMax() + 17.8) < 0.05 &&
                std::fabs(k->TcMin() - 10) < 0.05 && std::fabs(k->TcMax() - 48.9) < 0.05 && !k->SimpleModel())
                comp = k;
        }
    ASSERT_NE(comp, nullptr);
    Frame->CreateFitFromComp(comp);
    EXPECT_TRUE(Frame->RBEtaIsCorrelation->isChecked());
    EXPECT_TRUE(Frame->RBEtaVolCorrelation->isChecked());
    // The points of the 1 K grid as the fits took them: the largest ratio
    // is the plot range.
    std::vector<double> pf, eIs, eVol;
    // Repeats the grid to get the points independently of the frame. The upper limits are
    // excluded: 10 to 48 gives 39 steps and -40 to -18 gives 23, hence at most 23 * 39 = 897
    // points.
    for (double tc = comp->TcMin(); tc < comp->TcMax(); tc += 1)
        for (double te = comp->TeMin(); te < comp->TeMax(); te += 1) {
            double dtSh = 0, qe, w, fq, sp, cur, cp, ei, ev, evi, vd, p, ms, mi;
            comp->CompEfficiency(te, tc, dtSh, 0.0, qe, w, fq, sp, cur, cp, ei, ev, evi, vd, p, ms, mi);
            // Points without a positive qe are left out; with them the largest ratio and the
            // errors below would not match the fit.
            if (qe > 0) {
                pf.push_back(p);
                eIs.push_back(ei);
                eVol.push_back(ev);
            }
        }
    ASSERT_GT(pf.size(), 100u);
    EXPECT_LE(pf.size(), 23u * 39u);
    // The range is rounded to one decimal, so a largest ratio of 12.34 would give 12.3.
    EXPECT_NEAR(Frame->EditMaxPr->Value(), std::round(*std::max_element(pf.begin(), pf.end()) * 10) / 10, 1e-12);
    double a[5], b[3];
    for (int i = 0; i < 5; ++i)
        a[i] = Frame->EditA[i]->Value();
    for (int i = 0; i < 3; ++i)
        b[i] = Frame->EditB[i]->Value();
    double rmsIs = 0, rmsVol = 0, meanIs = 0, meanVol = 0;
    for (std::size_t i = 0; i < pf.size(); ++i) {
        rmsIs += std::pow(SimpleEtaIs(1, a, pf[i]) - eIs[i], 2);
        rmsVol += std::pow(SimpleEtaVol(b, pf[i]) - eVol[i], 2);
        meanIs += eIs[i];
        meanVol += eVol[i];
    }
    const double n = static_cast<double>(pf.size());
    // Real data do not lie exactly on the correlation, so the root mean square error is held below
    // 10 % of the mean value. The variables are plain sums until they are divided by n here.
    EXPECT_LT(std::sqrt(rmsIs / n), 0.1 * meanIs / n);
    EXPECT_LT(std::sqrt(rmsVol / n), 0.1 * meanVol / n);
    // Both charts show the fitted curves.
    EXPECT_DOUBLE_EQ(Frame->SeriesEtaIs->XValue(0), 1.1);
    testsupport::SaveScreenshot(*Frame, "fromcompressor-etais");
    ShowPage(1);
    testsupport::SaveScreenshot(*Frame, "fromcompressor-etavol");
}

TEST_F(SimpleModelFrameTest, TheBaseCompressorIsPickedInTheLoadedDatabase)
{
    TvbkQtMainThreadDispatcher dispatcher;
    WriteSmallDatabase(*Handler);
    bool loaded = false;
    // The list is returned by reference at once and filled later; its contents are read after the
    // callback has set the flag. PumpUntil keeps events running meanwhile.
    TvbkManufacturerList& list = GetManufacturerList(*Handler, {}, {}, [&](const void*, bool) { loaded = true; });
    ASSERT_TRUE(PumpUntil([&] { return loaded; }));
    ASSERT_EQ(list.Count(), 2);
    int shown = 0;
    std::function<int(TVardelBrowserDlg&)> answer;
    // Stands in for the modal loop, which would wait for a user. It holds answer by reference, so
    // assigning a new function changes what the next opening does.
    Frame->RunModal = [&](QDialog& D) {
        ++shown;
        auto& browser = dynamic_cast<TVardelBrowserDlg&>(D);
        // The browser must work on the very list loaded above, not on a second copy.
        EXPECT_EQ(browser.Database(), &list);
        return answer(browser);
    };
    // Cancel changes nothing.
    answer = [](TVardelBrowserDlg&) { return int(QDialog::Rejected); };
    Click(Frame->BtnComp);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Frame->RBEtaIsCst->isChecked());
    // OK on a compressor: both pages switch to their correlations.
    answer = [](TVardelBrowserDlg& B) {
        QTreeWidgetItem* alpha = B.TVComps->topLevelItem(0);
        // Follows the first child down to a leaf, since the upper levels only group and a
        // compressor is at the bottom. It has to be the current item before the dialog is
        // accepted.
        while (alpha->childCount() > 0)
            alpha = alpha->child(0);
        B.TVComps->setCurrentItem(alpha);
        EXPECT_NE(B.SelectedComp(), nullptr);
        return int(QDialog::Accepted);
    };
    Click(Frame->BtnComp);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(Frame->RBEtaIsCorrelation->isChecked());
    EXPECT_TRUE(Frame->RBEtaVolCorrelation->isChecked());
}
