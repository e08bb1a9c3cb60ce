// The rating run of the sample project as a user starts it (the Calculate
// button of "5. Rating", the worker thread included) against the rating
// calculator's own results for the same points: every stored figure, every
// cell of every result page, the state-point table and the temperature
// profiles of every point, and the main figures read back from the pages.
#include "AppTestSupport.h"

#include "CRatingpoints.h"
#include "CvbkChart.h"
#include "CvbkPackProject.h"
#include "CvbkSortStringGrid.h"
#include "CvbkYearCalculator.h"
#include "FRatingPoints.h"
#include "MQuelvor.h"
#include "TestMessageRecorder.h"
#include "Zav.Pack.StatePointRows.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sample project is taken from the build directory. The path is a plain string because it is
// queued as the answer to the file dialog.
std::string SampleProject()
{
    return (testsupport::BuildDir() / "UserData" / "Projects" / "Example.qvrprj").string();
}

// Every figure of a rating point's result.
constexpr double TRPResult::* kFigures[] = {&TRPResult::QeReqTotMT, &TRPResult::QeReqMechMT, &TRPResult::QeReqFreeMT, &TRPResult::QeReqGroundMT, &TRPResult::QeDelTotMT, &TRPResult::QeDelMechMT, &TRPResult::QeDelFreeMT, &TRPResult::QeDelGroundMT, &TRPResult::QeDelUsefulMT, &TRPResult::QeeReqFreeMT, &TRPResult::WCompMT, &TRPResult::WCompMT_pc, &TRPResult::QHRMT, &TRPResult::WFreeMT, &TRPResult::WGroundMT, &TRPResult::WEvapMT, &TRPResult::WRefPumpMT, &TRPResult::WSecPumpMT, &TRPResult::WMechMT, &TRPResult::WAddMT, &TRPResult::WTotMT, &TRPResult::QcReqTotMT, &TRPResult::QcReqMechMT, &TRPResult::QcDelTotMT, &TRPResult::QcDelMechMT, &TRPResult::QcDelUsefulMT, &TRPResult::WBackupBoiler, &TRPResult::QcDelBackupBoiler, &TRPResult::BackupBoilerCap, &TRPResult::QeReqTotLT, &TRPResult::QeReqMechLT, &TRPResult::QeReqFreeLT, &TRPResult::QeReqGroundLT, &TRPResult::QeDelTotLT, &TRPResult::QeDelMechLT, &TRPResult::QeDelFreeLT, &TRPResult::QeDelGroundLT, &TRPResult::QeDelUsefulLT, &TRPResult::QeeReqFreeLT, &TRPResult::WCompLT, &TRPResult::QHRLT, &TRPResult::WFreeLT, &TRPResult::WGroundLT, &TRPResult::WEvapLT, &TRPResult::WRefPumpLT, &TRPResult::WSecPumpLT, &TRPResult::WMechLT, &TRPResult::WAddLT, &TRPResult::WTotLT, &TRPResult::QcReqTotLT, &TRPResult::QcReqMechLT, &TRPResult::QcDelTotLT, &TRPResult::QcDelMechLT, &TRPResult::QcDelUsefulLT, &TRPResult::QeReqTot, &TRPResult::QeReqMech, &TRPResult::QeReqFree, &TRPResult::QeReqGround, &TRPResult::QeDelTot, &TRPResult::QeDelMech, &TRPResult::QeDelFree, &TRPResult::QeDelGround, &TRPResult::QeDelUseful, &TRPResult::WComp, &TRPResult::QHR, &TRPResult::WFree, &TRPResult::WGround, &TRPResult::WEvap, &TRPResult::WRefPump, &TRPResult::WSecPump, &TRPResult::WMech, &TRPResult::WAdd, &TRPResult::WTot, &TRPResult::QcReqTot, &TRPResult::QcReqMech, &TRPResult::QcDelTot, &TRPResult::QcDelMech, &TRPResult::QcDelUseful, &TRPResult::TSupply, &TRPResult::TSupplyLT, &TRPResult::TReturn, &TRPResult::TReturnLT, &TRPResult::QeDelMTOnly, &TRPResult::QcCondLT, &TRPResult::DE};

// Rows outside, columns inside, with the header row and caption column included. Comparing two of
// these also compares the grid sizes, as vectors of different length are unequal.
std::vector<std::vector<std::string>> Cells(const TvbkStringGrid& Grid)
{
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(Grid.RowCount()));
    for (int r = 0; r < Grid.RowCount(); ++r)
        for (int c = 0; c < Grid.ColCount(); ++c)
            cells[static_cast<std::size_t>(r)].push_back(Grid.GetCells(c, r));
    return cells;
}

std::vector<std::pair<double, double>> Points(const TvbkChartSeries* Series)
{
    std::vector<std::pair<double, double>> points;
    // A missing series gives an empty list, the same as a series without points. Two missing
    // series would thus compare equal, so a caller must also check that there are points.
    if (Series != nullptr)
        for (int i = 0; i < Series->Count(); ++i)
            points.emplace_back(Series->XValue(i), Series->YValue(i));
    return points;
}

// The row whose caption (leading blanks left out) starts with Start, the
// first after the header row Header.
int RowOf(const TvbkStringGrid& Grid, const std::string& Header, const std::string& Start)
{
    // Captions are indented with blanks. An all-blank cell yields an empty string here, because
    // substr with npos would throw.
    const auto caption = [&](int R) {
        const std::string c = Grid.GetCells(0, R);
        const auto first = c.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : c.substr(first);
    };
    int r = 1;
    // rfind with position 0 can match only at the start of the text, so this is a prefix test. Row
    // 0 is skipped by starting at 1.
    while (r < Grid.RowCount() && caption(r).rfind(Header, 0) != 0)
        ++r;
    // The step past the header keeps the header row itself from matching. The search runs on to
    // the end of the grid and does not stop at the next header, so Start has to occur in the
    // wanted block. If the header is not found, r is already past the last row and the result is
    // -1.
    for (++r; r < Grid.RowCount(); ++r)
        if (caption(r).rfind(Start, 0) == 0)
            return r;
    return -1;
}

// A shown number against the figure it shows: equal within half a unit of
// its last shown digit.
void ExpectShows(const std::string& Shown, double Value, const std::string& What)
{
    // Keeps digits, point and minus sign and drops the rest, so "12.3 kW" becomes "12.3". A text
    // without any of these is caught below, before std::stod would throw on it.
    std::string plain;
    for (char c : Shown)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-')
            plain += c;
    ASSERT_FALSE(plain.empty()) << What << ": \"" << Shown << "\"";
    const auto dot = plain.find('.');
    // Digits after the point set the tolerance: "12.34" has length 5 and its point at 2, which
    // gives 5 - 2 - 1 = 2 decimals.
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(plain.size() - dot - 1);
    // A shown 12.3 accepts values from 12.25 to 12.35. The tiny extra factor lets a value exactly
    // on the edge pass despite floating-point rounding.
    EXPECT_LE(std::fabs(std::stod(plain) - Value), 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9))
        << What << ": shown " << Shown << ", calculated " << Value;
}

// Two runs are set side by side. The window calculates first, driven by clicks, then a second
// frame is filled directly from TRatingPointsCalculator. After that each system is compared in
// turn: raw figures, page texts, shown numbers against figures, and the tables and curves behind
// each point.
TEST(RatingRun, ThePagesAndTheStatePointsShowTheRatingCalculatorsResults)
{
    testsupport::TestMessageRecorder recorder;
    apptest::TProgramHome home;
    apptest::TRecordedFileDialogs dialogs;
    const std::unique_ptr<TFQuelvor> window = home.Start();
    // The answer has to be queued before the command is triggered, since the dialog asks for it
    // during the trigger.
    dialogs.Answers.push_back(SampleProject());
    window->FileOpenProjectCmd->trigger();
    TFQuelvor& w = *window;
    w.resize(1400, 900);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* tabs = w.findChild<QTabWidget*>("PCMain");
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(w.findChild<QWidget*>("TSRatingpoints"));
    // The results are read right after this click, so the test relies on the run, worker thread
    // included, being finished when the click returns.
    QTest::mouseClick(w.BtnCalculateRatingpoints, Qt::LeftButton);
    ASSERT_TRUE(recorder.Texts(TvbkMsgKind::mkError).empty());
    TFrameRatingPoints& shown = *w.FRatingPointsFrame;

    // The calculator's own run of the same systems and points on this
    // thread, into a frame of its own, in the window's order (the
    // reference first).
    std::vector<TvbkPackSystem*> systems;
    // Asks about all systems together, not one, and each calculator gets the same answer. The loop
    // must therefore be complete before the first CalcSystem.
    bool hasTwoStage = false;
    for (int i = 0; i < w.Project()->Systems().Count(); ++i) {
        // Plain pointers into the open project, which keeps ownership. The project must stay open
        // and unchanged while they are in use.
        systems.push_back(&w.Project()->Systems().Items(i));
        if (TwoPackSystemTypes.Contains(systems.back()->SystemType()))
            hasTwoStage = true;
    }
    // The checks below count on exactly two systems with the reference at index 0, because the
    // savings are taken against it.
    ASSERT_EQ(systems.size(), 2u);
    ASSERT_TRUE(systems[0]->ReferenceSystem());
    // Declared after the window and so destroyed before it, which matters because it is linked to
    // lists that belong to the window's project.
    TFrameRatingPoints own(nullptr, w.ProductVersionHandler());
    own.LinkRatingPointsInfoLists(&w.Project()->RatingPointsInfoList(), &w.Project()->RatingPointsInfoListHP());
    own.UpdateOptions(w.Project()->Systems());
    own.resize(1400, 900);
    own.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&own));
    own.InitSimulation(systems);
    // Keeps every calculator alive until the end of the test, including the first, which is handed
    // to the frame as the reference.
    std::vector<std::unique_ptr<TRatingPointsCalculator>> calcs;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        calcs.push_back(std::make_unique<TRatingPointsCalculator>(*systems[i]));
        calcs.back()->CalcSystem(nullptr, nullptr, w.Project()->RatingPointsInfoList(),
                                 w.Project()->RatingPointsInfoListHP(), hasTwoStage);
        // The reference is set before the first FillResults, so it is already known when any
        // system's results, its own included, are filled in.
        if (i == 0)
            own.SetReferenceSystem(*calcs.back(), 0);
        own.FillResults(*calcs.back(), static_cast<int>(i), true);
    }
    own.DoneSimulation();

    const int points = w.Project()->RatingPointsInfoList().Count();
    // Also keeps the loops below from passing without checking anything, as they would with no
    // points.
    ASSERT_EQ(points, 4);
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE("system " + std::to_string(s));
        const TRPResultList& got = shown.SystemsListRPResultList().Items(s);
        const TRPResultList& want = own.SystemsListRPResultList().Items(s);
        // Both counts are checked before Items is called with an index up to points - 1.
        ASSERT_EQ(got.Count(), points);
        ASSERT_EQ(want.Count(), points);
        // The comparison is exact, without tolerance: the same systems and points must give
        // identical numbers on the worker thread and on this one. The figure number in a failure
        // message is the index into kFigures.
        for (int k = 0; k < points; ++k)
            for (std::size_t f = 0; f < std::size(kFigures); ++f)
                EXPECT_EQ(got.Items(k).*kFigures[f], want.Items(k).*kFigures[f]) << "point " << k << " figure " << f;

        // Every cell of the result page.
        TvbkSortStringGrid* page = shown.ResultGrid(s);
        TvbkSortStringGrid* ownPage = own.ResultGrid(s);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(ownPage, nullptr);
        EXPECT_EQ(Cells(*page), Cells(*ownPage));
        // Column 0 holds the captions, so four points make five columns and point k stands in
        // column k + 1.
        ASSERT_EQ(page->ColCount(), points + 1);

        // The main figures as the page shows them (European units: kW).
        const bool lt = TwoPackSystemTypes.Contains(systems[static_cast<std::size_t>(s)]->SystemType());
        for (int k = 0; k < points; ++k) {
            const TRPResult& r = want.Items(k);
            const int col = k + 1;
            // ASSERT_GE leaves just this lambda, so one missing row does not stop the checks of
            // the others. Power and capacity are passed divided by 1000 to turn W into kW, while a
            // COP is a ratio and needs no conversion.
            const auto shows = [&](const char* Header, const char* Caption, double Value) {
                const int row = RowOf(*page, Header, Caption);
                ASSERT_GE(row, 0) << Caption;
                ExpectShows(page->GetCells(col, row), Value, std::string(Caption) + " point " + std::to_string(k));
            };
            if (!lt) {
                // A single pack: one stage, its rows without a stage name.
                shows("Mechanical capacities", "Delivered cooling capacity", r.QeDelTotMT / 1000);
                shows("Power consumption", "Main Compressor", r.WCompMT / 1000);
                shows("COP cooling", "System cooling COP", r.QeDelUseful / r.WTot);
            } else {
                // Two figures stand for MT cooling here: the COP divides QeDelTotMT by the MT
                // power, whereas the delivered capacity row shows QeDelMTOnly. They are not
                // interchangeable.
                shows("Power consumption", "Compressor MT", r.WCompMT / 1000);
                shows("System cooling COP", "MT", r.QeDelTotMT / r.WTotMT);
                shows("System cooling COP", "Total", r.QeDelUseful / r.WTot);
                shows("Mechanical capacities", "Delivered cooling capacity LT", r.QeDelTotLT / 1000);
                shows("Mechanical capacities", "Delivered cooling capacity MT", r.QeDelMTOnly / 1000);
                shows("Power consumption", "Compressor LT", r.WCompLT / 1000);
                shows("System cooling COP", "LT", r.QeDelTotLT / r.WTotLT);
            }
            // Savings are the reference's total power minus this system's, so 50000 W against
            // 45000 W would show as 5 kW, and a system that needs more gets a negative number. The
            // reference itself is left out.
            if (s == 1)
                shows("Savings", "Energy savings",
                      (own.SystemsListRPResultList().Items(0).Items(k).WTot - r.WTot) / 1000);
        }

        // The state points and the temperature profiles of every point,
        // picked by its button as a user picks it.
        shown.PCRatingPointsResults->setCurrentIndex(s);
        // Both frames must be on the same page before a point is picked, since each has one
        // state-point table that serves all its systems.
        own.PCRatingPointsResults->setCurrentIndex(s);
        const std::vector<QToolButton*> buttons = shown.SelectionButtons(*page);
        const std::vector<QToolButton*> ownButtons = own.SelectionButtons(*ownPage);
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(points));
        ASSERT_EQ(ownButtons.size(), buttons.size());
        for (int k = 0; k < points; ++k) {
            SCOPED_TRACE("point " + std::to_string(k));
            QTest::mouseClick(buttons[static_cast<std::size_t>(k)], Qt::LeftButton);
            QTest::mouseClick(ownButtons[static_cast<std::size_t>(k)], Qt::LeftButton);
            // Confirms that both clicks took effect. Otherwise the tables could still show the
            // previous point in both frames and compare equal.
            ASSERT_EQ(shown.RPIdx(), k);
            ASSERT_EQ(own.RPIdx(), k);
            // A type without a state-point table shows the header alone.
            EXPECT_EQ(shown.SGStatePoints->RowCount(),
                      1 + vbkStatePointRows(systems[static_cast<std::size_t>(s)]->SystemType(), false).Count());
            EXPECT_EQ(Cells(*shown.SGStatePoints), Cells(*own.SGStatePoints));
            EXPECT_EQ(Points(shown.CondenserPlotInfo().FTRefTemp), Points(own.CondenserPlotInfo().FTRefTemp));
            EXPECT_EQ(Points(shown.CondenserPlotInfo().FTSinkTemp), Points(own.CondenserPlotInfo().FTSinkTemp));
            // Rules out the case in which both frames have no curve at all, which the two
            // comparisons above would accept.
            EXPECT_FALSE(Points(shown.CondenserPlotInfo().FTRefTemp).empty());
        }
    }
    // Taken after the loops, so the picture shows the second system with its last point selected.
    testsupport::SaveScreenshot(w, "RatingPages");
}

}  // namespace
