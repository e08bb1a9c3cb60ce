// The compressor data sheet: its value table, the envelope curve and the
// operating-point cross read back from the plot, the window's kind, and a
// screenshot.
#include "DCompressorInfo.h"

#include "CompressorFixtureDatabase.h"
#include "CvbkCurve.h"
#include "CvbkGrids.h"
#include "CvbkPlot.h"
#include "QtTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformColors.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <map>
#include <string>
#include <vector>

namespace {

// Reads the grid's two columns into a map from caption to value. The map loses the row order and
// keeps just the last of two equal captions, so checks on position or row count go through Names
// instead.
std::map<std::string, std::string> Table(TCompressorInfoDlg& D)
{
    std::map<std::string, std::string> rows;
    for (int r = 0; r < D.SGValues->RowCount(); ++r)
        rows[D.SGValues->GetCells(0, r)] = D.SGValues->GetCells(1, r);
    return rows;
}

std::vector<std::string> Names(TCompressorInfoDlg& D)
{
    std::vector<std::string> names;
    for (int r = 0; r < D.SGValues->RowCount(); ++r)
        names.push_back(D.SGValues->GetCells(0, r));
    return names;
}

// Curves are numbered from 1 up to and including GetNumber. The curve type tells the parts of the
// plot apart: in these tests 1 is the envelope outline and 2 an arm of the cross.
std::vector<TvbkCurve*> CurvesOfType(TvbkPlot& Plot, int Type)
{
    std::vector<TvbkCurve*> curves;
    for (int i = 1; i <= Plot.Curves().GetNumber(); ++i)
        if (TvbkCurve* c = Plot.Curves().GetCurve(i); c->CurveType() == Type)
            curves.push_back(c);
    return curves;
}

// The curve has its own index bounds, both inclusive. The returned vector starts at 0 whatever
// GetLow is, so the tests can index points in drawing order.
std::vector<std::pair<double, double>> Points(const TvbkCurve& C)
{
    std::vector<std::pair<double, double>> points;
    for (int i = C.GetLow(); i <= C.GetHigh(); ++i)
        points.emplace_back(C.GetX(i), C.GetY(i));
    return points;
}

TEST(CompressorInfoNumber, FourSignificantDigits)
{
    // The separator is global state. The test sets it before the first comparison and puts the
    // point back at the end, because a comma left behind would change the number texts in later
    // tests.
    vbkSetUserDecimalSeparator('.');
    EXPECT_EQ(CompressorInfoNumber(400), "400");
    EXPECT_EQ(CompressorInfoNumber(4.444416), "4.444");
    EXPECT_EQ(CompressorInfoNumber(0.012345), "0.01235");  // round half to even is not asked: 4 digits
    EXPECT_EQ(CompressorInfoNumber(9999.4), "9999");
    // Four digits cannot hold the five places before the point, so the number changes to exponent
    // form: 12345.6 is 1.23456 times ten to the 4th, rounded to 1.235. 9999.4 above still fits and
    // stays plain.
    EXPECT_EQ(CompressorInfoNumber(12345.6), "1.235E+0004");
    EXPECT_EQ(CompressorInfoNumber(-0.000001234), "-1.234E-0006");
    EXPECT_EQ(CompressorInfoNumber(0), "0");
    EXPECT_EQ(CompressorInfoNumber(100), "100");
    vbkSetUserDecimalSeparator(',');
    EXPECT_EQ(CompressorInfoNumber(2.5), "2,5");
    vbkSetUserDecimalSeparator('.');
}

TEST(CompressorInfo, TableOfTheRecord)
{
    TCompressorInfoDlg d;
    EXPECT_EQ(d.parent(), nullptr);
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.size(), QSize(755, 510));
    // The units must be set before SetCompPoly, because the displacement row carries the display
    // unit in its caption as well as in its value.
    InitUnitSystem();
    SetEuropeanUnits();

    auto poly = testsupport::MakeFixtureCompressor(testsupport::FixtureCompressors[0]);  // 4 steps
    poly->SetVoltage(400);
    // Too large for four digits on purpose: the cell must show 1.235E+0004, the same form that
    // CompressorInfoNumber gives.
    poly->SetMaxOpCurrent(12345.6);
    poly->SetAsercomCertified(true);
    d.SetCompPoly(*poly);
    EXPECT_EQ(d.windowTitle(), "Compressor information [Borrel - BX 4-15]");
    const auto rows = Table(d);
    EXPECT_EQ(rows.at("Name"), "BX 4-15");
    EXPECT_EQ(rows.at("Manufacturer"), "Borrel");
    EXPECT_EQ(rows.at("Compressor type"), "Reciprocating");
    EXPECT_EQ(rows.at("Motor configuration"), "SemiHermetic");
    EXPECT_EQ(rows.at("Asercom Certified"), "True");
    EXPECT_EQ(rows.at("Discontinued"), "False");
    EXPECT_EQ(rows.at("Num. cylinders"), "4");
    EXPECT_EQ(rows.at("Refrigerant"), "R404A");
    EXPECT_EQ(rows.at("TestCondition"), TestConditionCaption(poly->TestCondition()));
    // In the display unit of volume flow (European: per hour).
    EXPECT_EQ(rows.at("Displacement [" + VolumeFlowUnitStr() + "]"), CompressorInfoNumber(poly->V_disp_cat() * 3600.0));
    // The SI caption must not stand beside the converted one. count returns 0 for a key that is
    // not there, where at would throw.
    EXPECT_EQ(rows.count("Displacement [m^3/s]"), 0u);
    EXPECT_EQ(rows.at("Capacity steps"), "4");
    EXPECT_EQ(rows.at("Voltage [V]"), "400");
    EXPECT_EQ(rows.at("Max op. current [A]"), "1.235E+0004");
    EXPECT_EQ(rows.at("Frequency"), "50Hz");
    EXPECT_EQ(rows.at("Ignore frequency"), "False");
    const std::vector<std::string> names = Names(d);
    const auto at = [&](const std::string& N) { return std::find(names.begin(), names.end(), N) - names.begin(); };
    // Four steps make five rows, Capacity_0 to Capacity_4, in rising order directly below
    // "Continuous step": Capacity_0 one row after it, Capacity_4 five rows after it.
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(at("Capacity_" + std::to_string(i) + " %"), at("Continuous step") + 1 + i) << i;
    EXPECT_EQ(rows.at("Capacity_4 %"), "100");
    EXPECT_EQ(names.back(), "Max cap. frequency [Hz]");
    EXPECT_EQ(d.SGValues->RowCount(), static_cast<int>(names.size()));
    // The grid is as wide as its two columns plus 20 pixels, so a change to a column width has to
    // carry the grid's width with it.
    EXPECT_EQ(d.SGValues->width(), d.SGValues->GetColWidths(0) + d.SGValues->GetColWidths(1) + 20);

    // No steps: one capacity row; kinds outside the lists: empty cells.
    poly->DefineCapacitySteps(0, 0, 0);
    poly->SetCompressorType(ctUndefined);
    poly->SetMotorConfiguration(static_cast<TMotorConfiguration>(7));
    // This is the second fill of the same dialog. The count of capacity rows below falls from five
    // to one only if the rows of the earlier fill are removed.
    d.SetCompPoly(*poly);
    const std::vector<std::string> fewer = Names(d);
    EXPECT_EQ(std::count_if(fewer.begin(), fewer.end(),
                            [](const std::string& N) { return N.rfind("Capacity_", 0) == 0; }),
              1);
    EXPECT_EQ(Table(d).at("Capacity_0 %"), "0");
    EXPECT_EQ(Table(d).at("Compressor type"), "");
    EXPECT_EQ(Table(d).at("Motor configuration"), "");

    d.show();
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());  // only hidden
}

TEST(CompressorInfo, EnvelopeAndCross)
{
    InitUnitSystem();
    SetEuropeanUnits();
    TCompressorInfoDlg d;
    auto poly = testsupport::MakeFixtureCompressor(testsupport::FixtureCompressors[1]);
    TvbkCompressorEnvelope envelope;
    for (const auto& p : std::vector<std::pair<double, double>>{{-40, 20}, {-5, 20}, {10, 50}, {-40, 45}})
        envelope.AddPoint(p.first, p.second);
    poly->SetEnvelope(envelope);
    d.SetCompPoly(*poly);
    std::vector<TvbkCurve*> outline = CurvesOfType(*d.Plot, 1);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0]->Color(), clRed);
    EXPECT_EQ(outline[0]->Width(), 3);
    const auto points = Points(*outline[0]);
    // Four corners went in and five points are drawn, since the first is repeated at the end to
    // close the line. The added corners keep their places, so points[2] is still the third one,
    // (10, 50).
    ASSERT_EQ(points.size(), 5u);  // closed
    EXPECT_EQ(points.front(), points.back());
    EXPECT_NEAR(points[2].first, 10, 1e-9);
    EXPECT_NEAR(points[2].second, 50, 1e-9);
    EXPECT_EQ(d.Plot->XAxis().Title().Value(), "Te [\u00B0C]");
    EXPECT_EQ(d.Plot->YAxis().Title().Value(), "Tc [\u00B0C]");
    EXPECT_TRUE(d.Plot->XAxis().GridMajor().Value());

    d.SetCondition(-10, 40);
    // A second condition must replace the first cross. If its arms were merely added, the plot
    // would hold four curves of type 2 and not two.
    d.SetCondition(-12, 38);
    const std::vector<TvbkCurve*> cross = CurvesOfType(*d.Plot, 2);
    ASSERT_EQ(cross.size(), 2u);
    for (TvbkCurve* arm : cross) {
        EXPECT_EQ(arm->Color(), clBlue);
        EXPECT_EQ(arm->Width(), 3);
    }
    // The arms reach 1 to each side of the point. For (-12, 38) one falls from (-13, 39) to (-11,
    // 37) and the other rises from (-13, 37) to (-11, 39).
    EXPECT_EQ(Points(*cross[0]), (std::vector<std::pair<double, double>>{{-13, 39}, {-11, 37}}));
    EXPECT_EQ(Points(*cross[1]), (std::vector<std::pair<double, double>>{{-13, 37}, {-11, 39}}));
    EXPECT_EQ(CurvesOfType(*d.Plot, 1).size(), 1u);  // the envelope stays

    // isHidden reads the label's own state. The dialog has not been shown yet, so isVisible would
    // be false for the label in either case and prove nothing.
    EXPECT_TRUE(d.LblNoEnvelope->isHidden());

    // One point is no envelope: the plot says so instead of keeping the
    // outline of the record shown before; the table changes.
    auto single = testsupport::MakeFixtureCompressor(testsupport::FixtureCompressors[4]);  // R744
    TvbkCompressorEnvelope one;
    one.AddPoint(-10, 90);
    single->Envelope().Assign(one);
    d.SetCompPoly(*single);
    EXPECT_EQ(Table(d).at("Name"), "BT 12");
    EXPECT_TRUE(CurvesOfType(*d.Plot, 1).empty());
    EXPECT_FALSE(d.LblNoEnvelope->isHidden());
    EXPECT_EQ(d.LblNoEnvelope->text().toStdString(), "no application envelope in the data");
    // No point at all: the same, and the design point is still marked.
    single->Envelope().Assign(TvbkCompressorEnvelope());
    d.SetCompPoly(*single);
    d.SetCondition(-9, 39);
    EXPECT_TRUE(CurvesOfType(*d.Plot, 1).empty());
    EXPECT_EQ(CurvesOfType(*d.Plot, 2).size(), 2u);
    EXPECT_FALSE(d.LblNoEnvelope->isHidden());
    d.show();
    QApplication::processEvents();
    // The label must be at least as wide as its size hint, or its text would be cut off. The width
    // is read after the dialog is shown and its events are processed, when the layout has been
    // applied.
    EXPECT_GE(d.LblNoEnvelope->width(), d.LblNoEnvelope->sizeHint().width());
    testsupport::SaveScreenshot(d, "no-envelope");
    d.hide();

    // A transcritical envelope in American units: psi from bar.
    SetAmericanUnits();
    TvbkCompressorEnvelope trans;
    for (const auto& p : std::vector<std::pair<double, double>>{{-15, 60}, {0, 60}, {0, 110}, {-15, 90}})
        trans.AddPoint(p.first, p.second);
    single->SetEnvelope(trans);
    d.SetCompPoly(*single);
    EXPECT_TRUE(d.LblNoEnvelope->isHidden());
    EXPECT_EQ(d.Plot->XAxis().Title().Value(), "Te [" + TemperatureUnitStr() + "]");
    EXPECT_EQ(d.Plot->YAxis().Title().Value(), "Pgc [psi]");
    // Index 0 is the corner (-15, 60) and index 3 is (-15, 90), in the order they were added. On
    // the x axis -15 x 1.8 + 32 gives 5 degrees Fahrenheit; on the y axis 90 x 14.5038 gives
    // 1305.3 psi.
    const auto psi = Points(*CurvesOfType(*d.Plot, 1)[0]);
    EXPECT_NEAR(psi[0].first, 5.0, 1e-9);  // -15 degC
    EXPECT_NEAR(psi[3].second, 1305.3, 0.1);  // 90 bar
    // The unit system is global, so it is put back for the tests that run after this one.
    SetEuropeanUnits();
}

TEST(CompressorInfo, OneSharedInstanceAndItsScreenshot)
{
    InitUnitSystem();
    SetEuropeanUnits();
    // CompressorInfoDlg only reports the shared dialog and returns null while there is none.
    // EnsureCompressorInfoDlg creates it on the first call and returns the same object on the
    // next.
    EXPECT_EQ(CompressorInfoDlg(), nullptr);
    TCompressorInfoDlg& d = EnsureCompressorInfoDlg();
    EXPECT_EQ(&EnsureCompressorInfoDlg(), &d);
    auto poly = testsupport::MakeFixtureCompressor(testsupport::FixtureCompressors[1]);
    TvbkCompressorEnvelope envelope;
    for (const auto& p : std::vector<std::pair<double, double>>{{-40, 25}, {-5, 25}, {12.5, 40}, {12.5, 55}, {-10, 55}, {-40, 40}})
        envelope.AddPoint(p.first, p.second);
    poly->SetEnvelope(envelope);
    d.SetCompPoly(*poly);
    d.SetCondition(-10, 40);
    d.show();
    QApplication::processEvents();
    testsupport::SaveScreenshot(d, "compressor-data-sheet");
    // Frees the shared dialog and resets the pointer behind CompressorInfoDlg. The reference d is
    // dangling from here on and must not be used.
    FreeCompressorInfoDlg();
    EXPECT_EQ(CompressorInfoDlg(), nullptr);
}

}  // namespace

// A record of the default database, whose source states no drive and no
// cylinder count, shows "-" for them; a record with the facts shows them.
TEST(CompressorInfo, UnknownFactsShowADash)
{
    TvbkManufacturerList defaults;
    ASSERT_TRUE(defaults.LoadFromFile(testsupport::DefaultCompressorsIni()));
    TvbkCompressorPolynomial* mtc = defaults.FindCompPolyID("Bitzer", "4MTC-7K, R744", false);
    ASSERT_NE(mtc, nullptr);
    TCompressorInfoDlg d;
    d.SetCompPoly(*mtc);
    const auto rows = Table(d);
    // An unknown fact reads "-". That differs from the empty cell of a kind without a caption and
    // from the "0" of a record without capacity steps.
    for (const char* name : {"Num. cylinders", "Frequency", "Ignore frequency", "Min cap. frequency [Hz]",
                             "Max cap. frequency [Hz]"})
        EXPECT_EQ(rows.at(name), "-") << name;
    d.show();
    testsupport::SaveScreenshot(d, "unknown-facts");

    auto known = testsupport::MakeFixtureCompressor(testsupport::FixtureCompressors[0]);
    known->SetIgnoreFrequency(true);
    known->SetMinCapFrequency(25.0);
    known->SetMaxCapFrequency(70.0);
    // Filling the same dialog again must replace every dash checked above by the fact of the new
    // record.
    d.SetCompPoly(*known);
    const auto facts = Table(d);
    EXPECT_EQ(facts.at("Num. cylinders"), "4");
    EXPECT_EQ(facts.at("Ignore frequency"), "True");
    EXPECT_EQ(facts.at("Min cap. frequency [Hz]"), CompressorInfoNumber(25.0));
    EXPECT_EQ(facts.at("Max cap. frequency [Hz]"), CompressorInfoNumber(70.0));
}
