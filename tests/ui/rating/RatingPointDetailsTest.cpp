// The picked rating point: its cycle read back from the diagram's curves
// for the sequences of the system types, the state-point table against the
// refrigerant's own properties, the system picture found by its mask, the
// condenser and gas-cooler profiles read back from the chart, the buttons
// of the state-point tab by real clicks, and the rendered tabs.
#include "CRefrigWrapper.h"
#include "CvbkChart.h"
#include "CvbkCurves.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkSortStringGrid.h"
#include "FLogPHFrame.h"
#include "QtTestSupport.h"
#include "RatingFrameTestSupport.h"
#include "StatePointArt.h"
#include "TestSupport.h"
#include "UvbkSpreadsheetAutomation.h"
#include "XlsxReadBack.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.StatePointRows.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using ratingtest::TRun;
using ratingtest::TUnits;

namespace {

using TPoints = std::vector<std::pair<double, double>>;

// Copies the curve out as (x, y) pairs over its inclusive index range. The tests rely on a curve
// without points giving an empty vector, which is how they recognise a cycle that was not drawn.
TPoints Points(const TvbkCurve& C)
{
    TPoints p;
    for (std::int32_t i = C.GetLow(); i <= C.GetHigh(); ++i) {
        p.emplace_back(C.GetX(i), C.GetY(i));
    }
    return p;
}

// Expected diagram position in kJ/kg and bar. Enthalpy and pressure have separate indices because
// some plotted corners combine two state points: with Number's values, At(w, 12, 13) is 212 kJ/kg
// at 21.3 bar. The tests mostly compare with exact equality, so writing the divisions in another
// form could fail them by a rounding bit.
std::pair<double, double> At(const TvbkPackResults& R, int H, int P)
{
    return {R.H[H] / 1000, R.P[P] / 100000};
}

// Every state point distinct: MT from 200 kJ/kg and 20 bar, LT from
// 150 kJ/kg and 10 bar.
void Number(TvbkPackResults& W, TvbkPackResults& WL)
{
    // MT enthalpies run from 201 to 235 kJ/kg and LT ones from 151 to 185, with pressures from
    // 20.1 to 23.5 bar and from 10.1 to 13.5 bar. The ranges do not overlap, so a corner taken
    // from the wrong stage or the wrong index cannot match by chance. Index 0 is left alone.
    for (int i = 1; i <= 35; ++i) {
        W.H[i] = 200000.0 + 1000.0 * i;
        W.P[i] = 2.0e6 + 1.0e4 * i;
        WL.H[i] = 150000.0 + 1000.0 * i;
        WL.P[i] = 1.0e6 + 1.0e4 * i;
    }
}

// Builds a list with a single result whose MT and LT points carry Number's artificial values. They
// are no real refrigerant states, so a test that needs physical properties overwrites the points
// it looks at. The refrigerant goes to both stages, and the caller owns the list.
std::unique_ptr<TRPResultList> List(TvbkSystemType Type, const std::string& RNumber = "R744")
{
    auto l = std::make_unique<TRPResultList>();
    l->SystemType = Type;
    l->Properties().Pack().SetRNumber(RNumber);
    l->LTProperties().Pack().SetRNumber(RNumber);
    l->Add(std::make_unique<TRPResult>());
    TRPResult& r = l->GetItem(0);
    Number(r.WeightCalc(), r.WeightCalcLT());
    return l;
}

// One MT() call plots result 0 and returns the MT line; LT() plots nothing and reads what that
// call left behind. Call MT() first, or LT() still shows the previous list. Units is declared
// before the frame so that the unit system is set when the frame is built and is reset after the
// frame is gone.
struct TCycleFrame {
    TUnits Units;
    TLogPHFrame F;
    TPoints MT(TRPResultList& L)
    {
        F.PlotDiagram(&L, 0);
        return Points(F.CycleLineSeriesMT());
    }
    TPoints LT() const { return Points(F.CycleLineSeriesLT()); }
};

}  // namespace

// All blocks share one frame, so each block also shows that the cycle of the previous type is
// fully replaced. The system type is set per list, and corners are compared by position in the
// drawn order.
TEST(RatingPointCycle, SequencesFollowTheSystemType)
{
    TCycleFrame t;
    {
        auto l = List(stOneStage);
        const TvbkPackResults& w = l->GetItem(0).WeightCalc();
        const TPoints mt = t.MT(*l);
        ASSERT_EQ(mt.size(), 12u);
        // The sequence closes the loop: its first state point is drawn again at the end and is
        // counted in the 12.
        EXPECT_EQ(mt.front(), mt.back());
        EXPECT_EQ(mt[3], At(w, 10, 10));
        EXPECT_TRUE(t.LT().empty());
        EXPECT_EQ(t.F.CycleLineSeriesMT().Color(), 0x000080);

        // A flooded evaporator: the saturated liquid at point 7's pressure
        // right after point 7.
        l->HasFloodedMT = true;
        const TPoints flooded = t.MT(*l);
        // 12 corners plus the inserted one. The index of point 7 does not move; what followed it
        // shifts by one.
        ASSERT_EQ(flooded.size(), 13u);
        EXPECT_EQ(flooded[7], At(w, 7, 7));
        TRefrigerantWrapper r;
        r.SetRNumber("R744");
        EXPECT_DOUBLE_EQ(flooded[8].first, r.HBubP(w.P[7], -1, -1) / 1000);
        EXPECT_DOUBLE_EQ(flooded[8].second, w.P[7] / 100000);

        // An unset point is skipped and its neighbours joined; a real
        // negative enthalpy stays.
        l->HasFloodedMT = false;
        // -1e100 marks a value as not set. Point 10 was the corner at index 3, so dropping it
        // leaves 12 - 1 = 11 corners and point 4 moves up to index 3. Its -50 kJ/kg shows that the
        // skip looks for the marker and not for a negative sign.
        l->GetItem(0).WeightCalc().H[10] = -1e100;
        l->GetItem(0).WeightCalc().H[4] = -50000.0;
        const TPoints skipped = t.MT(*l);
        ASSERT_EQ(skipped.size(), 11u);
        EXPECT_EQ(skipped[3], (std::pair<double, double>{-50.0, w.P[4] / 100000}));
    }
    {
        auto l = List(stTwoStageTrans);
        const TvbkPackResults& w = l->GetItem(0).WeightCalc();
        const TvbkPackResults& wl = l->GetItem(0).WeightCalcLT();
        const TPoints mt = t.MT(*l);
        const TPoints lt = t.LT();
        ASSERT_EQ(lt.size(), 10u);
        // State-point numbers in the order the LT line visits them. These nine come from the LT
        // results, while the tenth corner, checked below, is MT point 14, where the low stage
        // joins the MT cycle.
        const std::vector<int> ltStandard{4, 5, 6, 7, 8, 9, 1, 2, 3};
        for (std::size_t i = 0; i < ltStandard.size(); ++i) {
            EXPECT_EQ(lt[i], At(wl, ltStandard[i], ltStandard[i])) << i;
        }
        EXPECT_EQ(lt.back(), At(w, 14, 14));
        ASSERT_EQ(mt.size(), 17u);
        // This corner takes its enthalpy from point 12 and its pressure from point 13.
        EXPECT_EQ(mt[2], At(w, 12, 13));
        EXPECT_EQ(t.F.CycleLineSeriesLT().Color(), 0x800000);
    }
    {
        // The closed intercooler opens its LT line at MT point 4 and closes
        // it at MT point 1.
        auto l = List(stTwoStageClosedIntercooler);
        const TvbkPackResults& w = l->GetItem(0).WeightCalc();
        (void)t.MT(*l);
        // The result of MT() is dropped above, but the call is what draws the LT line read here.
        const TPoints lt = t.LT();
        ASSERT_EQ(lt.size(), 11u);
        EXPECT_EQ(lt.front(), At(w, 4, 4));
        EXPECT_EQ(lt.back(), At(w, 1, 1));
    }
    {
        // The ejector: the plain transcritical sequence while it cannot
        // lift, else the active one.
        auto l = List(stOneStageTransEjector);
        TvbkPackResults& w = l->GetItem(0).WeightCalc();
        w.PLift = 3.0e5;
        // The lift equals the minimum here, and that still counts as unable to lift; 3.1e5 against
        // 3.0e5 makes the ejector active. Both sequences have 17 corners, so the last corner,
        // point 13 or point 10, is what tells them apart.
        l->Properties().SuctionSide().EjectorPmin.SetSIValue(3.0e5);
        TPoints mt = t.MT(*l);
        ASSERT_EQ(mt.size(), 17u);
        EXPECT_EQ(mt.back(), At(w, 13, 13));
        w.PLift = 3.1e5;
        mt = t.MT(*l);
        ASSERT_EQ(mt.size(), 17u);
        EXPECT_EQ(mt.back(), At(w, 10, 10));
    }
    {
        auto l = List(stOneStageTransEjectorParallel);
        TvbkPackResults& w = l->GetItem(0).WeightCalc();
        // The parallel ejector's sequence depends on comparing these two mass flows. With 0.2
        // against 0.1 the line starts at point 13; with both at 0.1 it starts at point 9. The
        // count is 22 either way, so the first corner is the real check.
        w.mDot[17] = 0.2;
        w.mDot[9] = 0.1;
        TPoints mt = t.MT(*l);
        ASSERT_EQ(mt.size(), 22u);
        EXPECT_EQ(mt.front(), At(w, 13, 13));
        w.mDot[17] = 0.1;
        mt = t.MT(*l);
        ASSERT_EQ(mt.size(), 22u);
        EXPECT_EQ(mt.front(), At(w, 9, 9));
    }
    {
        auto l = List(stTwoStageCascade);
        EXPECT_TRUE(t.MT(*l).empty());
        EXPECT_TRUE(t.LT().empty());
        // This type leaves the MT line empty and still draws an LT line, so an empty MT line does
        // not mean that nothing was plotted.
        auto inject = List(stTwoStageTransInjectFlash);
        EXPECT_TRUE(t.MT(*inject).empty());
        EXPECT_EQ(t.LT().size(), 10u);
    }
    {
        // No diagram: the cycle only empties.
        auto l = List(stOneStage);
        // A cycle has to be drawn first, otherwise the empty lines below would prove nothing. The
        // list is still alive when DrawCycle runs, so the lines are empty because the diagram was
        // cleared and not because the data is gone.
        ASSERT_EQ(t.MT(*l).size(), 12u);
        t.F.ClearDiagram();
        t.F.DrawCycle();
        EXPECT_TRUE(Points(t.F.CycleLineSeriesMT()).empty());
        EXPECT_TRUE(t.LT().empty());
    }
}

namespace {

// A frame with a program folder of its own for the pictures.
struct TDetails {
    // The order of the members matters. The folder must exist before the environment variable can
    // name it, the variable must be set before the handler and the frame are built, and the frame
    // keeps the handler's address, so the handler has to be destroyed after it.
    TUnits Units;
    testsupport::TempDir Home;
    testsupport::ScopedEnv ProgramFiles{"QUELVOR_PROGRAM_FILES_DIR", Home.path().string()};
    TvbkProductVersionHandler Handler;
    TFrameRatingPoints F{nullptr, &Handler};
    fs::path Pictures() const { return Home.path() / "System diagrams statepoints"; }
    // Saves a picture of one plain colour, so a test can tell from a single pixel which file was
    // loaded. The folder is created with the first picture, which lets a test begin without one.
    void Picture(const std::string& Name, QColor Colour, QSize Size = {200, 150})
    {
        fs::create_directories(Pictures());
        QImage image(Size, QImage::Format_RGB32);
        image.fill(Colour);
        ASSERT_TRUE(image.save(QString::fromStdString((Pictures() / Name).string())));
    }
    // Refers to the live grid, so a reference taken once also shows what later fills write.
    const TvbkSortStringGrid& Table() const { return *F.SGStatePoints; }
};

// A subcritical R134a state set: point k of the MT cycle as (T, p) from
// the refrigerant, with its temperature stored or not.
void R134aStates(TvbkPackResults& W)
{
    TRefrigerantWrapper r;
    r.SetRNumber("R134a");
    // Evaporation at -10 °C and condensation at 45 °C. Filling the arrays with -1e100 afterwards
    // removes Number's artificial values, so points that are not assigned below count as not
    // computed.
    const double pe = r.PDewT(263.15);
    const double pc = r.PDewT(318.15);
    W.H.Fill(-1e100);
    W.T.Fill(-1e100);
    W.P.Fill(-1e100);
    W.mDot.Fill(0.05);
    // Side is 1 for the vapour points and 0 for the subcooled liquid ones. Where StoreT is false
    // the temperature keeps its marker, and the table has to work it out from enthalpy and
    // pressure.
    auto set = [&](int i, double T, double P, std::uint8_t Side, bool StoreT) {
        W.P[i] = P;
        W.H[i] = r.HTP(T, P, Side, -1);
        if (StoreT) {
            W.T[i] = T;
        }
    };
    set(1, 273.15, pe, 1, true);
    set(2, 350.15, pc, 1, false);
    set(3, 330.15, pc, 1, true);
    set(4, 313.15, pc, 0, false);
    set(5, 310.15, pc, 0, true);
    // Throttling keeps the enthalpy of point 5 at the lower pressure. The result is two-phase,
    // where temperature and pressure do not fix the state, so the enthalpy is assigned directly
    // and not through set().
    W.P[6] = pe;
    W.H[6] = W.H[5];
    set(7, 263.15 + 5, pe, 1, false);
    set(8, 263.15 + 8, pe, 1, true);
    set(9, 263.15 + 9, pe, 1, false);
}

}  // namespace

TEST(RatingPointStatePoints, TheTableShowsThePointsOfTheTypeInDisplayUnits)
{
    TDetails t;
    auto l = List(stOneStage, "R134a");
    TvbkPackResults& w = l->GetItem(0).WeightCalc();
    R134aStates(w);
    t.F.FillStatePoints(*l);
    const TvbkSortStringGrid& g = t.Table();
    // Nine state points and the header row.
    ASSERT_EQ(g.RowCount(), 10);
    ASSERT_EQ(g.ColCount(), 9);
    // The literals are split after the degree sign because C is a hex digit: written together, the
    // compiler would read it as part of the \xB0 escape.
    const std::vector<std::string> headers{"Point", "T [\xC2\xB0" "C]", "P [bar]", "v [m^3/kg]",
                                           "d [kg/m^3]", "h [kJ/kg]", "s [kJ/kg*K]", "x [-]",
                                           "mDot [kg/h]"};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(g.GetCells(c, 0), headers[static_cast<std::size_t>(c)]) << c;
    }
    TRefrigerantWrapper r;
    r.SetRNumber("R134a");
    // Row 1: a stored temperature stays; row 2 computes it from (h, p).
    EXPECT_EQ(g.GetCells(0, 1), "1");
    // The stored 273.15 K is shown as 0.0 °C.
    EXPECT_EQ(g.GetCells(1, 1), "0.0");
    double T = 0, v = 0;
    // Recomputes the row from the same enthalpy and pressure the table has. The check that T comes
    // back to 350.15 K confirms that these expected values describe the state that was set, so the
    // cell comparisons do not merely repeat a wrong call.
    r.TVHP(w.H[2], w.P[2], T, v, 1, -1, -1);
    EXPECT_EQ(g.GetCells(1, 2), vbkFormatFixed(T - 273.15, 1, '.'));
    EXPECT_NEAR(T, 350.15, 0.01);
    EXPECT_EQ(g.GetCells(3, 2), vbkFormatFixed(v, 3, '.'));
    // The density is the reciprocal of the unrounded volume. Taking it from the three decimals
    // shown in the volume column would give different digits.
    EXPECT_EQ(g.GetCells(4, 2), vbkFormatFixed(1 / v, 3, '.'));
    EXPECT_EQ(g.GetCells(6, 2), vbkFormatFixed(r.STV(T, v, 1) / 1000, 3, '.'));
    EXPECT_EQ(g.GetCells(7, 2), "1.000");
    EXPECT_EQ(g.GetCells(2, 2), vbkFormatFixed(w.P[2] / 1e5, 1, '.'));
    EXPECT_EQ(g.GetCells(5, 2), vbkFormatFixed(w.H[2] / 1000, 1, '.'));
    // The subcooled outlet is liquid; the throttled point two-phase.
    EXPECT_EQ(g.GetCells(7, 4), "0.000");
    double t6 = 0, x6 = 0;
    r.TXPH(w.P[6], w.H[6], t6, x6, -1);
    EXPECT_EQ(g.GetCells(7, 6), vbkFormatFixed(x6, 3, '.'));
    // Makes sure the point really lies between liquid and vapour, so that the quality compared
    // above is not a trivial end value.
    EXPECT_GT(x6, 0.05);
    EXPECT_EQ(g.GetCells(1, 6), vbkFormatFixed(t6 - 273.15, 1, '.'));
    // Columns 1 to 8 share one width; numbers right, the number column left.
    for (int c = 2; c < 9; ++c) {
        EXPECT_EQ(g.GetColWidths(c), g.GetColWidths(1));
    }
    // The cast is needed because ColAlign cannot be called on the const grid reference; the grid
    // itself is not a const object.
    EXPECT_EQ(const_cast<TvbkSortStringGrid&>(g).ColAlign(0, 1), taLeftJustify);
    EXPECT_EQ(const_cast<TvbkSortStringGrid&>(g).ColAlign(5, 1), taRightJustify);

    // A point the cycle did not compute shows its number only.
    w.H[3] = -1e100;
    t.F.FillStatePoints(*l);
    EXPECT_EQ(g.GetCells(0, 3), "3");
    EXPECT_EQ(g.GetCells(1, 3), "");

    // Row counts by type.
    for (const auto& [type, rows] : std::vector<std::pair<TvbkSystemType, int>>{
             {stTwoStageTrans, 20}, {stOneStageTrans, 14}, {stTwoStageTransEjectorParallel, 23},
             {stTwoStageCascade, 0}, {stBoiler, 0}, {stTwoStageOpenIntercooler, 16}}) {
        auto other = List(type);
        t.F.FillStatePoints(*other);
        // One more than the number of points, for the header. The cascade and the boiler have no
        // points, so their tables shrink to the header alone, which must still be there.
        EXPECT_EQ(g.RowCount(), rows + 1) << type;
        EXPECT_EQ(g.GetCells(0, 0), "Point") << type;
    }
}

TEST(RatingPointStatePoints, ASupercriticalGasCoolerOutletShowsNoQuality)
{
    TDetails t;
    auto l = List(stOneStageTrans);
    TvbkPackResults& w = l->GetItem(0).WeightCalc();
    TRefrigerantWrapper r;
    r.SetRNumber("R744");
    // Row 4 is the gas-cooler outlet (point 4) at 90 bar and 35 °C.
    w.P[4] = 9.0e6;
    w.H[4] = r.HTP(308.15, 9.0e6, 0, -1);
    // With no stored temperature, the 35.0 below has to come from enthalpy and pressure. At 90 bar
    // R744 is above its critical pressure and has no two-phase state; the quality cell then reads
    // 0.000 and is not left blank.
    w.T[4] = -1e100;
    t.F.FillStatePoints(*l);
    EXPECT_EQ(t.Table().GetCells(7, 4), "0.000");
    EXPECT_EQ(t.Table().GetCells(1, 4), "35.0");
}

TEST(RatingPointStatePoints, ThePictureMatchesTheMaskAndTheLastNameWins)
{
    TDetails t;
    auto l = List(stOneStage, "R134a");
    // No folder: no picture, no message.
    t.F.ShowSystemPicture(*l);
    EXPECT_TRUE(t.F.SystemPicture().isNull());

    // The first two names share the leading fields, and the later name, ending in b, has to win
    // although it is written first. The green file sorts after both but differs in the middle
    // field, so it would show up if the mask ignored that field.
    t.Picture("00_00_00_b.png", Qt::blue);
    t.Picture("00_00_00_a.png", Qt::red);
    t.Picture("00_10_00_a.png", Qt::green);
    t.Picture("04_10_00_x.png", Qt::yellow);
    t.F.FillStatePoints(*l);
    ASSERT_FALSE(t.F.SystemPicture().isNull());
    EXPECT_EQ(t.F.SystemPicture().pixelColor(5, 5), QColor(Qt::blue));
    const int loads = t.F.PictureLoads();
    // The same type again does not reload it.
    t.F.FillStatePoints(*l);
    EXPECT_EQ(t.F.PictureLoads(), loads);

    auto two = List(stTwoStageTrans);
    // The flooded option is set for the MT side only. Together with the new type it leads to the
    // yellow picture, whose middle field is 10.
    two->Properties().SetSystemOptions({soFloodedEvap});
    t.F.FillStatePoints(*two);
    EXPECT_EQ(t.F.SystemPicture().pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_GT(t.F.PictureLoads(), loads);
}

// Every type with a state-point table finds its picture among those the
// build ships beside the program, for each flooded choice the type offers;
// the picture's key numbers as many points as the table has rows, and
// "Copy diagram" copies it.
TEST(RatingPointStatePoints, EveryTypeFindsItsShippedPictureNumberedAsTheTable)
{
    // TDetails is not used here because its program folder starts empty; this test points the
    // variable at the build folder, where the shipped pictures are. The order of the declarations
    // matters as it does there.
    TUnits units;
    testsupport::ScopedEnv programFiles{"QUELVOR_PROGRAM_FILES_DIR", testsupport::BuildDir().string()};
    TvbkProductVersionHandler handler;
    TFrameRatingPoints frame{nullptr, &handler};
    int types = 0;
    for (const sysdiagrams::TSystemTypeArt& art : sysdiagrams::SystemTypeArts()) {
        const auto type = static_cast<TvbkSystemType>(art.Type);
        // A type without table rows must also be listed without state points by the picture code,
        // so the two sources cannot drift apart unnoticed. It is then skipped and not counted.
        if (vbkStatePointRows(type, false).Count() == 0) {
            EXPECT_FALSE(sysdiagrams::HasStatePoints(art.Type)) << art.Name;
            continue;
        }
        ++types;
        for (bool mt : {false, true}) {
            for (bool lt : {false, true}) {
                // Leaves out a flooded choice that the type does not offer. The combination with
                // neither side flooded passes for every type, so each one is checked at least once
                // and at most four times.
                if ((mt && !art.MTFloodedChoice) || (lt && !art.LTFloodedChoice))
                    continue;
                SCOPED_TRACE(std::string(art.Name) + (mt ? " flooded MT" : "") + (lt ? " flooded LT" : ""));
                auto l = List(type);
                // The flooded MT state is set both as the list's flag and as a system option. The
                // cycle test changes the drawn line through the flag, the picture test changes the
                // picture through the option, so the two have to agree here.
                l->HasFloodedMT = mt;
                l->Properties().SetSystemOptions(mt ? TvbkSystemOptions{soFloodedEvap} : TvbkSystemOptions{});
                l->LTProperties().SetSystemOptions(lt ? TvbkSystemOptions{soFloodedEvap} : TvbkSystemOptions{});
                frame.FillStatePoints(*l);
                frame.ShowSystemPicture(*l);
                ASSERT_FALSE(frame.SystemPicture().isNull());
                const QImage shipped(QString::fromStdString(
                    (testsupport::BuildDir() / "System diagrams statepoints").string() + "/" +
                    sysdiagrams::StatePointPictureFileName(art, mt, lt).toStdString()));
                ASSERT_FALSE(shipped.isNull());
                // Images of different pixel formats compare as unequal even when they look the
                // same, so both sides are converted first.
                EXPECT_EQ(frame.SystemPicture().convertToFormat(QImage::Format_RGB32),
                          shipped.convertToFormat(QImage::Format_RGB32));
                // Three sources have to give the same count: the key of the picture, the row
                // definition of the type and the grid without its header.
                EXPECT_EQ(static_cast<int>(sysdiagrams::StatePointKey(art.Type, mt).size()),
                          frame.SGStatePoints->RowCount() - 1);
                EXPECT_EQ(vbkStatePointRows(type, mt).Count(), frame.SGStatePoints->RowCount() - 1);
            }
        }
    }
    // Guards against the loop passing because it skipped everything. The number changes when a
    // type with a state-point table is added or removed.
    EXPECT_EQ(types, 16);
    // The booster's picture, copied by the button.
    auto booster = List(stTwoStageTrans);
    frame.FillStatePoints(*booster);
    frame.ShowSystemPicture(*booster);
    // Emptied first so that an image left there earlier cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    QTest::mouseClick(frame.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              frame.SystemPicture().convertToFormat(QImage::Format_RGB32));
    frame.resize(1000, 760);
    frame.PCMain->setCurrentIndex(1);
    frame.show();
    QApplication::processEvents();
    testsupport::SaveScreenshot(frame, "booster-state-points");
}

namespace {

// Both profiles as pairs of accumulated heat in kW and temperature in °C, starting at the
// refrigerant outlet.
struct TProfile {
    TPoints Ref;
    TPoints Sink;
};

// Copies the values out of the chart series, so a profile stays valid for comparison after the
// frame plots another list.
TProfile Profile(TFrameRatingPoints& F)
{
    TProfile p;
    const TCondenserPlotInfo& info = F.CondenserPlotInfo();
    for (int i = 0; i < info.FTRefTemp->Count(); ++i) {
        p.Ref.emplace_back(info.FTRefTemp->XValue(i), info.FTRefTemp->YValue(i));
    }
    for (int i = 0; i < info.FTSinkTemp->Count(); ++i) {
        p.Sink.emplace_back(info.FTSinkTemp->XValue(i), info.FTSinkTemp->YValue(i));
    }
    return p;
}

// A condenser of Fluid at pressure P: outlet enthalpy Ho, inlet Hi.
std::unique_ptr<TRPResultList> Condenser(TvbkSystemType Type, const std::string& Fluid, double P, double Ho,
                                         double Hi, double M = 0.05)
{
    auto l = List(Type, Fluid);
    TvbkPackResults& w = l->GetItem(0).WeightCalc();
    w.pDisc = P;
    w.H[4] = Ho;
    w.mDot[4] = M;
    // The inlet enthalpy is not written to a state point. It enters through the capacity alone,
    // since Hi = Ho + Qc / M, so an inlet temperature that comes out right shows that the plot
    // went back through capacity and mass flow. With M = 0 the capacity is zero as well.
    w.Qc = M * (Hi - Ho);
    w.TCondReturn = 303.15;
    w.TCondSupply = 308.15;
    return l;
}

}  // namespace

TEST(RatingPointProfiles, ACondenserSharesItsStepsAmongTheZones)
{
    TDetails t;
    TRefrigerantWrapper r;
    r.SetRNumber("R134a");
    // Condensing at 45 °C, with an outlet at 40 °C and an inlet at 70 °C, so the profile crosses
    // subcooled liquid, the two-phase zone and superheated vapour.
    const double p = r.PDewT(318.15);
    const double ho = r.HTP(313.15, p, 0, -1);
    const double hi = r.HTP(343.15, p, 1, -1);
    auto l = Condenser(stOneStage, "R134a", p, ho, hi);
    const double qc = l->GetItem(0).WeightCalc().Qc;
    t.F.FillStatePoints(*l);
    t.F.PlotTemperatureProfiles(*l);
    const TProfile pr = Profile(t.F);
    // 100 steps have 101 limits.
    ASSERT_EQ(pr.Ref.size(), 101u);
    EXPECT_NEAR(pr.Ref.front().first, 0.0, 1e-12);
    // The subcooled outlet: on the liquid side for a fluid that covers
    // compressed liquid, else the bubble temperature of its enthalpy.
    double tOut = 0, vOut = 0;
    if (r.SupportLiq() && r.NumComponents() == 1) {
        r.TVHP(ho, p, tOut, vOut, 0, -1, -1);
    } else {
        tOut = r.TBubH(ho, -1);
    }
    EXPECT_NEAR(pr.Ref.front().second, tOut - 273.15, 1e-6);
    EXPECT_NEAR(tOut, 313.15, 0.1);
    EXPECT_NEAR(pr.Ref.back().first, qc / 1000, 1e-9);
    EXPECT_NEAR(pr.Ref.back().second, 70.0, 0.01);
    // The zone limits lie at the bubble and dew enthalpies.
    auto hasQ = [&](double Q) {
        // The tolerance demands a profile point exactly on the zone limit. Steps of equal size
        // over the whole condenser would in general miss it, so this shows that the steps are
        // shared out zone by zone.
        return std::any_of(pr.Ref.begin(), pr.Ref.end(), [&](const auto& P) { return std::fabs(P.first - Q) < 1e-9; });
    };
    EXPECT_TRUE(hasQ(0.05 * (r.HBubP(p, -1, -1) - ho) / 1000));
    EXPECT_TRUE(hasQ(0.05 * (r.HDewP(p, -1, -1) - ho) / 1000));
    // The temperature never falls from the outlet to the inlet.
    for (std::size_t k = 1; k < pr.Ref.size(); ++k) {
        // The temperature may stay level, as it does while a pure fluid condenses, and the small
        // allowance absorbs rounding there. The heat must grow strictly, which rules out steps of
        // zero length and doubled points.
        EXPECT_GE(pr.Ref[k].second, pr.Ref[k - 1].second - 1e-6) << k;
        EXPECT_GT(pr.Ref[k].first, pr.Ref[k - 1].first) << k;
    }
    // The heat sink needs just its two ends: the return at 303.15 K lies at the refrigerant outlet
    // and the supply at 308.15 K at its inlet, as in counterflow.
    EXPECT_EQ(pr.Sink, (TPoints{{0.0, 30.0}, {qc / 1000, 35.0}}));
    EXPECT_EQ(t.F.CondenserPlotInfo().FTSinkTemp->PointColor(0), 0x800000);
    EXPECT_EQ(t.F.CondenserPlotInfo().FTRefTemp->PointColor(50), 0x000080);
    EXPECT_EQ(t.F.PCMain->tabText(2), "Condenser temperature profiles");
    EXPECT_EQ(t.F.CondenserChart->LeftAxis().Title(), "Temperature [\xC2\xB0" "C]");
    EXPECT_EQ(t.F.CondenserChart->BottomAxis().Title(), "Accumulated heating capacity [kW]");

    // No subcooling: the first steps condense at the saturation
    // temperature.
    auto sat = Condenser(stOneStage, "R134a", p, r.HBubP(p, -1, -1), hi);
    t.F.PlotTemperatureProfiles(*sat);
    const TProfile ps = Profile(t.F);
    ASSERT_EQ(ps.Ref.size(), 101u);
    EXPECT_NEAR(ps.Ref[0].second, 45.0, 0.05);
    EXPECT_NEAR(ps.Ref[1].second, 45.0, 0.05);

    // No mass flow: only the heat sink.
    auto none = Condenser(stOneStage, "R134a", p, ho, hi, 0.0);
    t.F.PlotTemperatureProfiles(*none);
    // A zero flow also makes the capacity zero, so there is no enthalpy difference to recover from
    // it. The refrigerant line stays empty, while the sink still gets its two points.
    EXPECT_TRUE(Profile(t.F).Ref.empty());
    EXPECT_EQ(Profile(t.F).Sink.size(), 2u);
}

TEST(RatingPointProfiles, AGasCoolerTakesEqualStepsAndABoilerOnlyItsSink)
{
    TDetails t;
    TRefrigerantWrapper r;
    r.SetRNumber("R744");
    const double p = 9.0e6;
    const double ho = r.HTP(308.15, p, 0, -1);
    const double hi = r.HTP(393.15, p, 1, -1);
    auto l = Condenser(stOneStageTrans, "R744", p, ho, hi);
    const double qc = l->GetItem(0).WeightCalc().Qc;
    t.F.FillStatePoints(*l);
    t.F.PlotTemperatureProfiles(*l);
    const TProfile pr = Profile(t.F);
    ASSERT_EQ(pr.Ref.size(), 101u);
    for (std::size_t k = 0; k <= 100; ++k) {
        // Above the critical pressure there are no bubble or dew limits to meet, so point k lies
        // at k hundredths of the capacity; point 50, for example, is at half of it.
        EXPECT_NEAR(pr.Ref[k].first, qc / 1000 * static_cast<double>(k) / 100, 1e-9) << k;
    }
    EXPECT_NEAR(pr.Ref.front().second, 35.0, 0.01);
    EXPECT_NEAR(pr.Ref.back().second, 120.0, 0.01);
    EXPECT_EQ(t.F.PCMain->tabText(2), "Gas cooler temperature profiles");

    // The boiler gets the same states and the same non-zero flow as the gas cooler, so it is the
    // system type that suppresses the refrigerant line. The tab keeps the gas-cooler caption.
    auto boiler = Condenser(stBoiler, "R744", p, ho, hi);
    t.F.FillStatePoints(*boiler);
    t.F.PlotTemperatureProfiles(*boiler);
    EXPECT_TRUE(Profile(t.F).Ref.empty());
    EXPECT_EQ(Profile(t.F).Sink.size(), 2u);
    EXPECT_EQ(t.F.PCMain->tabText(2), "Gas cooler temperature profiles");
}

TEST(RatingPointProfiles, ACondensingSpanTooSmallForAStepStaysFinite)
{
    TDetails t;
    TRefrigerantWrapper r;
    r.SetRNumber("R134a");
    // Just below the critical pressure the dome is a sliver: the zones
    // rounded up leave the condensing zone no step.
    const double p = r.PCK() - 50.0;
    const double hbub = r.HBubP(p, -1, -1);
    const double hdew = r.HDewP(p, -1, -1);
    // One step is a hundredth of the 100 kJ/kg span, or 1000 J/kg. The test makes sense as long as
    // the two-phase zone is narrower than that.
    ASSERT_LT(hdew - hbub, 0.01 * 100000.0);
    const double ho = hbub - 30300.0;
    // Simplifies to hbub + 69700, so the whole span is exactly 100000 J/kg. The liquid part of
    // 30300 takes 30.3 steps, rounded up to 31. The vapour part takes between 68.7 and 69.7,
    // rounded up to 69 or 70. Together that is at least 100, so no step remains for condensing.
    const double hi = hdew + 100000.0 - 30300.0 - (hdew - hbub);
    auto l = Condenser(stOneStage, "R134a", p, ho, hi);
    t.F.FillStatePoints(*l);
    t.F.PlotTemperatureProfiles(*l);
    const TProfile pr = Profile(t.F);
    ASSERT_EQ(pr.Ref.size(), 101u);
    for (const auto& [q, temperature] : pr.Ref) {
        // Dividing the condensing zone by its zero steps would show up here as an infinity or a
        // NaN.
        EXPECT_TRUE(std::isfinite(q));
        EXPECT_TRUE(std::isfinite(temperature));
    }
}

TEST(RatingPointDetails, ButtonsRefreshTheViewsAndTheTabButtonsCopyAndExport)
{
    testsupport::ScopedXdgHome home;
    std::vector<fs::path> opened;
    // Exported files are recorded here instead of being opened in a program. Returning true
    // reports the file as opened.
    const TvbkDocumentOpener previous = vbkSetDocumentOpener([&](const fs::path& File) {
        opened.push_back(File);
        return true;
    });
    {
        TDetails t;
        t.Picture("01_00_00_a.png", QColor(40, 120, 200), {260, 240});
        TRefrigerantWrapper r;
        r.SetRNumber("R744");
        // An R744 cycle per point: gas cooler at 80 + 10 k bar.
        auto states = [&](TvbkPackResults& W, TvbkPackResults&, int k) {
            W.H.Fill(-1e100);
            W.T.Fill(-1e100);
            W.P.Fill(-1e100);
            W.mDot.Fill(0.1);
            const double pgc = 8.0e6 + 1.0e6 * k;
            const double pe = r.PDewT(263.15);
            const double pr = r.PDewT(278.15);
            W.pDisc = pgc;
            W.P[1] = pe;
            W.H[1] = r.HTP(268.15, pe, 1, -1);
            W.P[2] = pgc;
            W.H[2] = r.HTP(383.15, pgc, 1, -1);
            W.P[3] = pgc;
            W.H[3] = W.H[2];
            W.P[4] = pgc;
            W.H[4] = r.HTP(308.15, pgc, 0, -1);
            W.P[5] = pgc;
            W.H[5] = W.H[4];
            W.P[10] = pr;
            // The outlet enthalpy of point 4 is kept while the pressure drops to the intermediate
            // level. Points 11 and 12 are the saturated liquid and vapour at that level, and both
            // are then throttled to the evaporating pressure, as points 6 and 7 and as point 13.
            W.H[10] = W.H[4];
            W.P[11] = pr;
            W.H[11] = r.HBubP(pr, -1, -1);
            W.P[12] = pr;
            W.H[12] = r.HDewP(pr, -1, -1);
            W.P[13] = pe;
            W.H[13] = W.H[12];
            W.P[14] = pe;
            W.H[14] = W.H[1];
            W.P[6] = pe;
            W.H[6] = W.H[11];
            W.P[7] = pe;
            W.H[7] = W.H[11];
            W.P[8] = pe;
            W.H[8] = r.HDewP(pe, -1, -1);
            W.P[9] = pe;
            W.H[9] = W.H[1];
            // Has to match the mass flow of 0.1 filled in above. The profile recovers its inlet
            // from this capacity, and the 110 °C expected at its end is the temperature of point
            // 2.
            W.Qc = 0.1 * (W.H[2] - W.H[4]);
            W.TCondReturn = 298.15;
            W.TCondSupply = 318.15;
        };
        TRun run;
        // The states function is called at once for all three points, so it must be complete by
        // now. The system has to be the reference: Replay holds results back until a reference is
        // stored, and without one the frame would get none.
        run.Add(stOneStageTrans, "CO2 rack", true, 3, "R744", states);
        t.F.resize(1400, 850);
        t.F.show();
        // The clicks below go to real widgets, so the window has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.F));
        run.Replay(t.F);
        QApplication::processEvents();
        const TRPResultList& l = t.F.SystemsListRPResultList().GetItem(0);
        EXPECT_EQ(l.Properties().Pack().RNumber(), "R744");
        EXPECT_EQ(t.F.LogPHFrame().RNumber, "R744");
        EXPECT_GT(t.F.LogPHFrame().LeftMax(), 74.0);
        const TvbkPackResults& w2 = l.GetItem(2).WeightCalc();
        // Row 4 is the gas-cooler outlet. 80.0 bar shows that the first rating point is the one
        // displayed after a run.
        EXPECT_EQ(t.F.SGStatePoints->GetCells(2, 4), "80.0");

        const std::vector<QToolButton*> buttons = t.F.SelectionButtons(*t.F.ResultGrid(0));
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        // The index counts from 0, so the third button selects point 2 with 80 + 2 * 10 = 100 bar.
        EXPECT_EQ(t.F.RPIdx(), 2);
        EXPECT_EQ(t.F.SGStatePoints->GetCells(2, 4), "100.0");
        // The gas-cooler outlet as set, and the profile starting there.
        EXPECT_EQ(t.F.SGStatePoints->GetCells(1, 4), "35.0");
        const TPoints mt = Points(t.F.LogPHFrame().CycleLineSeriesMT());
        ASSERT_FALSE(mt.empty());
        // Enthalpy from point 12 and pressure from point 13, as in the booster's sequence. Points
        // 12 and 13 have equal enthalpies here, so this checks the position and the pressure.
        EXPECT_EQ(mt[2], (std::pair<double, double>{w2.H[12] / 1000, w2.P[13] / 1e5}));
        const TProfile pr = Profile(t.F);
        ASSERT_EQ(pr.Ref.size(), 101u);
        EXPECT_NEAR(pr.Ref.back().first, w2.Qc / 1000, 1e-9);
        EXPECT_NEAR(pr.Ref.front().second, 35.0, 0.01);
        EXPECT_NEAR(pr.Ref.back().second, 110.0, 0.01);

        // The picture to the clipboard, pixel for pixel.
        t.F.PCMain->setCurrentIndex(1);
        QApplication::processEvents();
        testsupport::SaveScreenshot(t.F, "state-points");
        QTest::mouseClick(t.F.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                  t.F.SystemPicture().convertToFormat(QImage::Format_RGB32));
        // The odd size shows that the frame keeps the picture at its original dimensions.
        EXPECT_EQ(t.F.SystemPicture().size(), QSize(260, 240));

        // The table to a workbook as shown.
        QTest::mouseClick(t.F.BtnExportOverview, Qt::LeftButton);
        QApplication::processEvents();
        // The export must hand over exactly one file, and that file is read back from disk.
        ASSERT_EQ(opened.size(), 1u);
        const xlsxtest::Workbook book = xlsxtest::Read(opened.front());
        ASSERT_EQ(book.Sheets.size(), 1u);
        const xlsxtest::Sheet& sheet = book.Sheets.front();
        EXPECT_EQ(sheet.Cells.at("A1").Text, "Point");
        EXPECT_EQ(sheet.Cells.at("B1").Text, "T [\xC2\xB0" "C]");
        EXPECT_EQ(sheet.Cells.at("I1").Text, "mDot [kg/h]");
        ASSERT_TRUE(sheet.Cells.count("C5"));
        // Sheet row 5 is point 4, below the header in row 1. The grid shows 100.0; the cell reads
        // back as 100, without the trailing zero.
        EXPECT_EQ(sheet.Cells.at("C5").Text, "100");
        EXPECT_EQ(sheet.Cells.at("A5").Text, "4");

        // The remaining two tabs are only rendered for their screenshots, with events processed so
        // that each tab is laid out before it is captured.
        t.F.PCMain->setCurrentIndex(2);
        QApplication::processEvents();
        testsupport::SaveScreenshot(t.F, "profiles");
        t.F.PCMain->setCurrentIndex(0);
        QApplication::processEvents();
        testsupport::SaveScreenshot(t.F, "cycle");
    }
    vbkSetDocumentOpener(previous);
}

