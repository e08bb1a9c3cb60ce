// The evaluation side of the editor: table ranges and cell conditions
// without widgets, the nine tables and the point of real compressors of the
// default database against the model, the command states of a selection,
// the table export read back, the floating design-condition window by real
// clicks and moves, and the small dialogs of the plots.
#include "CRefrigWrapper.h"
#include "CvbkCheckCollapse.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkCurve.h"
#include "CvbkCurves.h"
#include "CvbkMenuBar.h"
#include "CvbkNumInp.h"
#include "CvbkPlot.h"
#include "CvbkSortStringGrid.h"
#include "DDeleteCurve.h"
#include "DDesignCondition.h"
#include "DvbkDeltaExt.h"
#include "FormatDialogTestSupport.h"
#include "FvbkDesignCondition.h"
#include "MVardel.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UVardelProcs.h"
#include "UvbkSpreadsheetAutomation.h"
#include "VardelEvalFixture.h"
#include "VardelTestSupport.h"
#include "XlsxReadBack.h"
#include "vbkGridUtil.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.PolyElement.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <filesystem>

using namespace vardeltest;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Without widgets

TEST(VardelTableValues, RangesRunUpwardAndReadInTheUsersDirection)
{
    // An empty Expected means the loop below checks that case by another route: the two 16-value
    // ranges by their ends and spacing, the 0.1 step by a counted loop. The remaining cases are
    // compared value by value.
    struct TCase {
        double From, To, Step;
        std::vector<double> Expected;
    };
    // The two directions aren't mirror images when the step doesn't divide the range. From 10 to 0
    // in steps of 3 the values are built upward from 0 as 0, 3, 6, 9 and then turned round, so the
    // list starts at 9 and the entered 10 is missing from it.
    const std::vector<TCase> cases = {
        {-40, -10, 2, {}},  // filled below
        {-10, -40, 2, {}},
        {5, 5, 2, {5}},
        {0, 10, 3, {0, 3, 6, 9}},
        {10, 0, 3, {9, 6, 3, 0}},
        {0, 1, 0.1, {}},  // floating accumulation decides the end
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.From) + " " + std::to_string(c.To) + " " + std::to_string(c.Step));
        const std::vector<double> values = TMainVardel::TableValues(c.From, c.To, c.Step);
        // Both directions share this branch. From -40 to -10 in steps of 2 there are 30 / 2 + 1 =
        // 16 values, and both ends are hit exactly because the sums are small whole numbers. Plain
        // equality is therefore good enough for the spacing too.
        if (c.From == -40 || c.From == -10) {
            ASSERT_EQ(values.size(), 16u);
            EXPECT_EQ(values.front(), c.From);
            EXPECT_EQ(values.back(), c.To);
            for (std::size_t i = 1; i < values.size(); ++i)
                EXPECT_EQ(std::fabs(values[i] - values[i - 1]), 2);
        } else if (c.Step == 0.1) {
            // The expected count comes from the same repeated addition, not from 1 / 0.1 + 1. In
            // double arithmetic ten additions of 0.1 end just below 1, so the loop counts 11
            // values. An implementation that multiplied the index by the step could round
            // differently at the end.
            double v = 0;
            std::size_t n = 0;
            for (; v <= 1; v += 0.1)
                ++n;
            EXPECT_EQ(values.size(), n);
            EXPECT_LE(values.back(), 1.0);
        } else {
            // Exact comparison of doubles works here because the whole-number starts and steps are
            // represented without rounding.
            EXPECT_EQ(values, c.Expected);
        }
    }
    // A step the edits would refuse gives one value instead of no end.
    EXPECT_EQ(TMainVardel::TableValues(-10, 10, 0).size(), 1u);
}

// Builds the subcritical compressor for the tests without a window. The numbers of the rating are
// Te -10, superheat 10, suction-gas temperature T1 unset, Tc 45 and subcooling 0. A value below
// -273, here -300, marks a field as not given, so this rating fixes the superheat and leaves T1
// open.
std::unique_ptr<TvbkCompressorPolynomial> Subcritical()
{
    auto comp = MakeCompressor("Alpha", "S1", "R404A", false);
    TTestCondition rating;
    MakeTestCondition(rating, "", tcEN12900, taMBP, -10, 10, -300, 45, 0, false);
    comp->SetTestCondition(rating);
    return comp;
}

// The transcritical counterpart. With the last flag true the same two fields change meaning: Tc
// holds the gas-cooler pressure in bar (90) and DTsc the gas-cooler outlet temperature in degrees
// Celsius (35). The cell conditions below rely on both readings.
std::unique_ptr<TvbkCompressorPolynomial> Transcritical()
{
    auto comp = MakeCompressor("Alpha", "T1", "R744", false);
    comp->SetTranscritical(true);
    TTestCondition rating;
    MakeTestCondition(rating, "", tcCustom, taMBP, -10, 10, -300, 90, 35, true);
    comp->SetTestCondition(rating);
    return comp;
}

TEST(VardelTableCondition, TheRatingConditionIsKnownByAllButTeAndTc)
{
    auto comp = Subcritical();
    TTestCondition trans;
    // Starts from a copy of the rating and moves Te and Tc only. A table runs through those two,
    // so a difference there mustn't turn the rating condition into another condition.
    TTestCondition design = comp->TestCondition();
    design.Te = -30;
    design.Tc = 30;
    EXPECT_TRUE(TMainVardel::DesignIsRatingCondition(*comp, design, trans));
    // The third argument is an output: it receives the condition that MakeTableCondition later
    // takes beside the design condition. For a subcritical compressor it stays subcritical.
    EXPECT_FALSE(trans.Transcritical);
    // Each entry changes a single field that does count, so a failure names the field by its
    // index. T1 counts even though the rating sets a superheat, which leaves no field but Te and
    // Tc outside the comparison among those tried here.
    const std::vector<std::function<void(TTestCondition&)>> changes = {
        [](TTestCondition& c) { c.DTsh = 20; },
        [](TTestCondition& c) { c.DTsc = 3; },
        [](TTestCondition& c) { c.TestConditionType = tcISO; },
        [](TTestCondition& c) { c.TestApplication = taLBP; },
        [](TTestCondition& c) { c.T1 = 20; },
        [](TTestCondition& c) { c.Transcritical = true; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // A fresh copy per change keeps the changes from adding up; otherwise the first one would
        // make the later checks pass whatever they did.
        TTestCondition other = comp->TestCondition();
        changes[i](other);
        EXPECT_FALSE(TMainVardel::DesignIsRatingCondition(*comp, other, trans)) << i;
    }
}

TEST(VardelTableCondition, CellConditionsOfTranscriticalAndSubcriticalCompressors)
{
    auto trans = Transcritical();
    TRefrigerantWrapper& co2 = trans->GetRefrigerant();
    // Carbon dioxide has its critical pressure near 73.8 bar, which PCK gives in pascal. The
    // bounds confirm that 60 bar below lies under it and 90 and 95 bar lie over it, so the test
    // reaches both branches of the cell condition.
    const double pc = co2.PCK();
    ASSERT_GT(pc, 7e6);
    ASSERT_LT(pc, 7.5e6);

    // A subcritical design condition: below the critical pressure the
    // outlet is the bubble-point temperature less the subcooling, above it
    // the converted condition's outlet temperature.
    TTestCondition design = DefaultConditionMT();
    // A subcooling other than zero makes the subtraction visible. With 0 the check could not tell
    // whether it was applied.
    design.DTsc = 2;
    TTestCondition designTrans;
    // Beyond its answer, the call fills designTrans with the design condition converted to a
    // transcritical one. MakeTableCondition needs that result, so the two calls belong together in
    // this order.
    EXPECT_FALSE(TMainVardel::DesignIsRatingCondition(*trans, design, designTrans));
    ASSERT_TRUE(designTrans.Transcritical);
    TTestCondition cell;
    TMainVardel::MakeTableCondition(cell, *trans, design, designTrans, -12, 60);
    EXPECT_TRUE(cell.Transcritical);
    EXPECT_EQ(cell.Te, -12);
    EXPECT_EQ(cell.Tc, 60);
    // TBubP takes pascal and returns kelvin, hence 60e5 for 60 bar and the 273.15. Carbon dioxide
    // boils at about 22 degC at 60 bar, and less 2 K of subcooling the outlet is about 20 degC,
    // inside the 15 to 25 checked next.
    EXPECT_NEAR(cell.DTsc, co2.TBubP(60e5, -1) - 2 - 273.15, 1e-9);
    EXPECT_GT(cell.DTsc, 15);
    EXPECT_LT(cell.DTsc, 25);
    TMainVardel::MakeTableCondition(cell, *trans, design, designTrans, -12, 90);
    EXPECT_TRUE(cell.Transcritical);
    // At 90 bar there is no bubble point to subcool from, so the outlet must be taken over
    // unchanged from the converted condition. That is why the check is an equality and not a
    // tolerance.
    EXPECT_EQ(cell.DTsc, designTrans.DTsc);

    // A transcritical design condition below the critical pressure: the
    // bubble-point temperature in degrees Celsius, no subcooling.
    TTestCondition transDesign = trans->TestCondition();
    // The answer doesn't matter here; the call is made to refill designTrans, which still holds
    // the conversion of the previous design condition.
    TMainVardel::DesignIsRatingCondition(*trans, transDesign, designTrans);
    TMainVardel::MakeTableCondition(cell, *trans, transDesign, designTrans, -12, 60);
    EXPECT_NEAR(cell.DTsc, co2.TBubP(60e5, -1) - 273.15, 1e-9);
    EXPECT_LT(cell.DTsc, 30) << "an outlet in degrees Celsius, not kelvin";
    TMainVardel::MakeTableCondition(cell, *trans, transDesign, designTrans, -12, 95);
    // The 35 is the gas-cooler outlet given in Transcritical(), used as it stands once the
    // pressure is above the critical one.
    EXPECT_EQ(cell.DTsc, 35);

    // A subcritical compressor at a transcritical condition.
    auto sub = Subcritical();
    // The table axis of this compressor is a condensing temperature again, so the 35 passed as the
    // last argument is degrees Celsius and reaches the cell unchanged. The 35 degC outlet of the
    // design condition must not be read as 35 K of subcooling, which is why DTsc has to be 0.
    TMainVardel::DesignIsRatingCondition(*sub, transDesign, designTrans);
    TMainVardel::MakeTableCondition(cell, *sub, transDesign, designTrans, -20, 35);
    EXPECT_FALSE(cell.Transcritical);
    EXPECT_EQ(cell.DTsc, 0);
    EXPECT_EQ(cell.Tc, 35);
}

// ---------------------------------------------------------------------------
// The window on the default database

// The cells of one evaluation as the tables write them.
struct TCells {
    // One string for each of the nine tables, already formatted. Comparing text and not numbers
    // also covers the decimals and the "-" of a cell without a value.
    std::string Qe, W, Qc, EtaVol, EtaIs, MDot, COP, I, CosPhi;
};

// Turns the last evaluation held by the model into cell texts. The caller must have run
// CompEfficiency or CapacityAtCondition on the model just before. Catalogue picks the getter: the
// catalogue values for cells at the rating condition, the model's values at the state for cells at
// another one.
TCells Expected(TvbkCompressorModel& Model, bool Catalogue)
{
    double qe = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0, pf = 0;
    if (Catalogue)
        Model.GetEssentialCat(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    else
        Model.GetEssential(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    TCells c;
    // Without positive power there is nothing to show, and this test also keeps the division by w
    // safe from zero. Cooling can be missing on its own: then Qe, Qc and COP are "-", while power,
    // efficiencies and mass flow still appear.
    if (w > 0) {
        c.Qe = qe > 0 ? FormatFloatNA(qe / 1000) : "-";
        // fq is a percentage of the power that doesn't reach the condenser. With qe 10000 W, w
        // 3000 W and fq 5 the heat is 10000 + 3000 * 0.95 = 12850 W, which is shown in kW.
        c.Qc = qe > 0 ? FormatFloatNA((qe + w * (1 - fq / 100)) / 1000) : "-";
        c.COP = qe > 0 ? FormatFixedUser(qe / w, 2) : "-";
        c.EtaVol = FormatFixedUser(etaVol, 2);
        c.EtaIs = FormatFixedUser(etaIs, 2);
        c.W = FormatFloatNA(w / 1000);
        // The mass flow isn't among the values of the getters above, so it is read from the model
        // itself. It belongs to the same evaluation as long as nothing else was computed in
        // between.
        c.MDot = FormatFloatNA(Model.GetmDot() * 1000);
    } else {
        c.Qe = c.W = c.Qc = c.EtaVol = c.EtaIs = c.COP = c.MDot = "-";
    }
    // No current data evaluates as 0; single-phase records have no cos phi.
    c.I = current > 0 ? FormatFixedUser(current, 2) : "-";
    // A cos phi at or below -273 stands for "not given", the same convention as for the
    // temperatures of a condition. Both electrical values depend on the current and not on w, so
    // they are set outside the branch above.
    c.CosPhi = current > 0 && cosPhi > -273 ? FormatFixedUser(cosPhi, 2) : "-";
    return c;
}

// Col and Row are grid indices that include the heading row and column, so the first value of the
// tables sits at 1, 1. The nine tables share one layout, which lets one pair of indices address
// the same operating point in each.
void ExpectCells(TMainVardel& W, int Col, int Row, const TCells& E)
{
    SCOPED_TRACE("cell " + std::to_string(Col) + "," + std::to_string(Row));
    EXPECT_EQ(W.SGQe->GetCells(Col, Row), E.Qe);
    EXPECT_EQ(W.SGW->GetCells(Col, Row), E.W);
    EXPECT_EQ(W.SGQc->GetCells(Col, Row), E.Qc);
    EXPECT_EQ(W.SGnVol->GetCells(Col, Row), E.EtaVol);
    EXPECT_EQ(W.SGnIs->GetCells(Col, Row), E.EtaIs);
    EXPECT_EQ(W.SGmDot->GetCells(Col, Row), E.MDot);
    EXPECT_EQ(W.SGCOP->GetCells(Col, Row), E.COP);
    EXPECT_EQ(W.SGI->GetCells(Col, Row), E.I);
    EXPECT_EQ(W.SGCosPhi->GetCells(Col, Row), E.CosPhi);
}

// Every Stride-th cell of the tables holds the compressor's catalogue values
// (its own rating condition), and some cell lies in its envelope.
void ExpectCatalogueTables(TMainVardel& W, TvbkCompressorPolynomial& Comp, std::size_t Stride)
{
    // The axes are rebuilt from the limits in the edits with the same function that the first test
    // checks. Index c of te then corresponds to grid column c + 1, and index r of tc to grid row r
    // + 1.
    const std::vector<double> te = TMainVardel::TableValues(W.EditTe1->Value(), W.EditTe2->Value(), W.EditDTe->Value());
    const std::vector<double> tc = TMainVardel::TableValues(W.EditTc1->Value(), W.EditTc2->Value(), W.EditDTc->Value());
    TvbkCompressorModel model;
    model.SetBuildInCapacityControlled(true);
    model.SetCompressorPoly(Comp);
    int filled = 0;
    for (std::size_t c = 0; c < te.size(); c += Stride)
        for (std::size_t r = 0; r < tc.size(); r += Stride) {
            // Evaluates at full capacity and the compressor's own voltage. CompEfficiency gets no
            // superheat or subcooling, so its values fit the tables only while the window stands
            // at the rating condition; the other tests switch to CapacityAtCondition.
            model.CompEfficiency(te[c], tc[r], 100, Comp.Voltage());
            const TCells e = Expected(model, true);
            ExpectCells(W, static_cast<int>(c) + 1, static_cast<int>(r) + 1, e);
            // Adds 1 for a cell with a value. A table full of "-" would match an expectation full
            // of "-", so the count checked at the end proves that some numbers were compared.
            filled += e.Qe != "-";
        }
    EXPECT_GT(filled, 0);
}

}  // namespace

// Walks one compressor through three states of the tables: its rating condition, the envelope
// ignored, and a changed superheat. Te and tc are read once at the start and stay valid because
// the limits in the edits are not touched afterwards.
TEST_F(VardelEval, TablesOfASubcriticalCompressorAtItsRatingAndAtAnotherCondition)
{
    TvbkCompressorPolynomial& comp = Select("Copeland", "4DA3-101E-TSK");
    ASSERT_FALSE(comp.Transcritical());
    // The selection took the envelope's limits and the rating condition.
    const std::vector<double> te =
        TMainVardel::TableValues(Window->EditTe1->Value(), Window->EditTe2->Value(), Window->EditDTe->Value());
    const std::vector<double> tc =
        TMainVardel::TableValues(Window->EditTc1->Value(), Window->EditTc2->Value(), Window->EditDTc->Value());
    TvbkSortStringGrid& qe = *Window->SGQe;
    ASSERT_EQ(qe.ColCount(), static_cast<int>(te.size()) + 1);
    ASSERT_EQ(qe.RowCount(), static_cast<int>(tc.size()) + 1);
    EXPECT_EQ(qe.GetCells(0, 0), "Tc/Te");
    EXPECT_EQ(qe.GetCells(1, 0), FormatFixedUser(te[0], 1));
    EXPECT_EQ(qe.GetCells(0, 1), FormatFixedUser(tc[0], 1));
    TTestCondition shown = Window->DesignConditionDlg->GetDesignCondition();
    TTestCondition trans;
    // A precondition for the catalogue comparison below: if the selection had left another
    // condition in the dialog, the cells would rightly hold other values. The output trans is
    // filled again before it is used further down.
    ASSERT_TRUE(TMainVardel::DesignIsRatingCondition(comp, shown, trans));

    // At the rating condition the cells are the catalogue values.
    TvbkCompressorModel model;
    model.SetBuildInCapacityControlled(true);
    model.SetCompressorPoly(comp);
    int inside = 0, outside = 0;
    // This loop covers the full grid, not a sample, and sorts the cells into those with and
    // without a value. Both kinds must occur, otherwise either the numbers or the "-" outside the
    // envelope would go untested.
    for (std::size_t c = 0; c < te.size(); ++c)
        for (std::size_t r = 0; r < tc.size(); ++r) {
            model.CompEfficiency(te[c], tc[r], 100, comp.Voltage());
            const TCells e = Expected(model, true);
            ExpectCells(*Window, static_cast<int>(c) + 1, static_cast<int>(r) + 1, e);
            (e.Qe == "-" ? outside : inside)++;
        }
    EXPECT_GT(inside, 10);
    EXPECT_GT(outside, 0) << "the limits lie just outside the envelope";
    // COP* is Qe/W with 2 decimals, the current is there.
    double qeW = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0, pf = 0;
    // Recomputes the middle of the table and forms the quotient directly, so the COP rule doesn't
    // rest on the Expected helper alone. The middle index size / 2 becomes grid index size / 2 + 1
    // behind the heading.
    model.CompEfficiency(te[te.size() / 2], tc[tc.size() / 2], 100, comp.Voltage());
    model.GetEssentialCat(qeW, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    ASSERT_GT(w, 0);
    EXPECT_EQ(Window->SGCOP->GetCells(static_cast<int>(te.size() / 2) + 1, static_cast<int>(tc.size() / 2) + 1),
              FormatFixedUser(qeW / w, 2));

    // "Ignore envelope" fills the cells outside in the same update.
    dialogtest::Click(Window->CBIgnore);
    QTest::mouseClick(Window->UpdateBtn, Qt::LeftButton);
    EXPECT_EQ(qe.GetCells(1, 1).find('-'), std::string::npos) << qe.GetCells(1, 1);
    dialogtest::Click(Window->CBIgnore);
    QTest::mouseClick(Window->UpdateBtn, Qt::LeftButton);
    EXPECT_EQ(qe.GetCells(1, 1), "-");

    // Another superheat: the cells are the values at the condition.
    TFrameVbkDesignCondition& frame = *Window->DesignConditionDlg->FrameDesignCondition;
    // Changes the superheat so that the condition can't equal the rating: 5 K more where one is
    // given, or 15 K where the rating uses T1. T1 is then marked as not given, since superheat and
    // suction-gas temperature are alternatives, and the type becomes custom.
    TTestCondition other = shown;
    other.TestConditionType = tcCustom;
    other.DTsh = shown.DTsh > -273 ? shown.DTsh + 5 : 15;
    other.T1 = -300;
    frame.SetDesignCondition(other);
    QTest::mouseClick(Window->UpdateBtn, Qt::LeftButton);
    const TTestCondition design = Window->DesignConditionDlg->GetDesignCondition();
    // The condition is read back from the dialog, so the expected cells use what the window uses.
    // The call also refills trans for this condition, which the loop below passes on.
    ASSERT_FALSE(TMainVardel::DesignIsRatingCondition(comp, design, trans));
    model.SetCompressorPoly(comp);
    for (std::size_t c = 0; c < te.size(); c += 3)
        for (std::size_t r = 0; r < tc.size(); r += 2) {
            TTestCondition cell;
            TMainVardel::MakeTableCondition(cell, comp, design, trans, te[c], tc[r]);
            // Away from the rating the cell is evaluated at its full condition, and Expected gets
            // false so that it reads the model's own values. Mixing this evaluation with the
            // catalogue getter would compare different quantities.
            model.CapacityAtCondition(100, cell);
            ExpectCells(*Window, static_cast<int>(c) + 1, static_cast<int>(r) + 1, Expected(model, false));
        }
}

// The Carlyle compressors of the default database are in the tree, every
// one under its own name, and one selected by a click tabulates its own
// values at its (inferred) rating condition.
TEST_F(VardelEval, TheCarlyleCompressorsAreInTheTreeAndTabulateTheirValues)
{
    int carlyle = 0;
    for (int m = 0; m < List.Count(); ++m)
        for (int i = 0; i < List.GetCompressors(m)->Count(); ++i) {
            TvbkCompressorPolynomial& comp = *List.GetCompressors(m)->GetItem(i);
            if (comp.Manufacturer() != "Carlyle")
                continue;
            ++carlyle;
            EXPECT_NE(FindNode(*Window->TVComps, comp.GetIDName()), nullptr) << comp.GetIDName();
        }
    // The number is tied to the content of the default database, so adding or removing a record of
    // this manufacturer has to be followed here.
    EXPECT_EQ(carlyle, 36);
    TvbkCompressorPolynomial& comp = Select("Carlyle", "06DR820 (medium temperature)");
    EXPECT_EQ(comp.RNumber(), "R507A");
    TTestCondition shown = Window->DesignConditionDlg->GetDesignCondition();
    TTestCondition trans;
    // Ensures that the catalogue getter is the right source for the expected cells before the
    // whole grid is compared.
    ASSERT_TRUE(TMainVardel::DesignIsRatingCondition(comp, shown, trans));
    const std::vector<double> te =
        TMainVardel::TableValues(Window->EditTe1->Value(), Window->EditTe2->Value(), Window->EditDTe->Value());
    const std::vector<double> tc =
        TMainVardel::TableValues(Window->EditTc1->Value(), Window->EditTc2->Value(), Window->EditDTc->Value());
    ASSERT_FALSE(te.empty());
    ASSERT_FALSE(tc.empty());
    TvbkCompressorModel model;
    model.SetBuildInCapacityControlled(true);
    model.SetCompressorPoly(comp);
    int inside = 0;
    for (std::size_t c = 0; c < te.size(); ++c)
        for (std::size_t r = 0; r < tc.size(); ++r) {
            model.CompEfficiency(te[c], tc[r], 100, comp.Voltage());
            const TCells e = Expected(model, true);
            ExpectCells(*Window, static_cast<int>(c) + 1, static_cast<int>(r) + 1, e);
            inside += e.Qe == "-" ? 0 : 1;
        }
    EXPECT_GT(inside, 10);
    testsupport::SaveScreenshot(*Window, "Carlyle");
}

TEST_F(VardelEval, ACompressorWithoutCurrentShowsNoCurrentAndTheLimitsReadInTheUsersDirection)
{
    TvbkCompressorPolynomial& comp = Select("Bitzer", "ESH730Y");
    ASSERT_FALSE(comp.IElement().Valid());
    // Entered from -10 down to -40 in steps of 2, the range gives 16 values, and with the heading
    // 17 columns. Tc from 30 to 30 gives a single value and so two rows. Column 1 must show -10
    // and column 16 must show -40.
    Window->EditTe1->SetValue(-10);
    Window->EditTe2->SetValue(-40);
    Window->EditDTe->SetValue(2);
    Window->EditTc1->SetValue(30);
    Window->EditTc2->SetValue(30);
    QTest::mouseClick(Window->UpdateBtn, Qt::LeftButton);
    TvbkSortStringGrid& qe = *Window->SGQe;
    ASSERT_EQ(qe.ColCount(), 17);
    ASSERT_EQ(qe.RowCount(), 2);
    EXPECT_EQ(qe.GetCells(1, 0), "-10.0");
    EXPECT_EQ(qe.GetCells(16, 0), "-40.0");
    EXPECT_EQ(qe.GetCells(0, 1), "30.0");
    for (int c = 1; c <= 16; ++c) {
        EXPECT_EQ(Window->SGI->GetCells(c, 1), "-");
        EXPECT_EQ(Window->SGCosPhi->GetCells(c, 1), "-");
    }
    // One with a current element shows it.
    Select("Copeland", "ZH15K4E-TFD");
    // No click on Update comes before this check: the selection by itself has to set new limits
    // and fill the tables. Cell 3, 3 must therefore already hold the current of the newly selected
    // compressor.
    EXPECT_NE(Window->SGI->GetCells(3, 3), "-");
    EXPECT_NE(Window->SGCosPhi->GetCells(3, 3), "-");
}

TEST_F(VardelEval, TablesOfATranscriticalCompressorAreOverTheGasCoolerPressure)
{
    TvbkCompressorPolynomial* trans = nullptr;
    // Takes the first transcritical record of the list, so the test doesn't depend on a name. The
    // break leaves the inner loop only; the condition trans == nullptr is what ends the outer one.
    for (int m = 0; m < List.Count() && trans == nullptr; ++m)
        for (int i = 0; i < List.GetCompressors(m)->Count(); ++i)
            if (List.GetCompressors(m)->GetItem(i)->Transcritical()) {
                trans = List.GetCompressors(m)->GetItem(i);
                break;
            }
    ASSERT_NE(trans, nullptr);
    Select(trans->Manufacturer(), trans->Name());
    EXPECT_EQ(Window->SGQe->GetCells(0, 0), "Pgc/Te");
    EXPECT_EQ(Window->LblTcTable->text(), "Gas cool pres. [bar]:");
    EXPECT_EQ(Window->SGQe->GetCells(0, 1), FormatFixedUser(Window->EditTc1->Value(), 1));
    EXPECT_GT(Window->EditTc1->Value(), 30) << "pressures in bar";

    // A subcritical design condition: the cells are evaluated at the
    // converted condition.
    Window->DesignConditionDlg->SetDesignCondition(DefaultConditionMT());
    QTest::mouseClick(Window->UpdateBtn, Qt::LeftButton);
    const TTestCondition design = Window->DesignConditionDlg->GetDesignCondition();
    TTestCondition designTrans;
    // Besides confirming a condition other than the rating, this fills designTrans with the
    // converted condition. For rows above the critical pressure MakeTableCondition takes the
    // outlet temperature from it.
    ASSERT_FALSE(TMainVardel::DesignIsRatingCondition(*trans, design, designTrans));
    TvbkCompressorModel model;
    model.SetBuildInCapacityControlled(true);
    model.SetCompressorPoly(*trans);
    const std::vector<double> te =
        TMainVardel::TableValues(Window->EditTe1->Value(), Window->EditTe2->Value(), Window->EditDTe->Value());
    const std::vector<double> pgc =
        TMainVardel::TableValues(Window->EditTc1->Value(), Window->EditTc2->Value(), Window->EditDTc->Value());
    int filled = 0;
    for (std::size_t c = 0; c < te.size(); c += 2)
        for (std::size_t r = 0; r < pgc.size(); r += 3) {
            TTestCondition cell;
            TMainVardel::MakeTableCondition(cell, *trans, design, designTrans, te[c], pgc[r]);
            model.CapacityAtCondition(100, cell);
            const TCells e = Expected(model, false);
            ExpectCells(*Window, static_cast<int>(c) + 1, static_cast<int>(r) + 1, e);
            filled += e.Qe != "-";
        }
    EXPECT_GT(filled, 0);
}

TEST_F(VardelEval, ARecordRatedToAStandardWithItsOwnSuperheatShowsTheCatalogueValues)
{
    // Rated to EN 12900 with a fixed 10 K superheat (the standard's own set
    // fixes a suction-gas temperature instead).
    TvbkCompressorPolynomial* rated = nullptr;
    // Both loops test rated == nullptr, so the search stops at the first subcritical R134a record
    // without a break.
    for (int m = 0; m < List.Count() && rated == nullptr; ++m)
        for (int i = 0; i < List.GetCompressors(m)->Count() && rated == nullptr; ++i) {
            TvbkCompressorPolynomial& c = *List.GetCompressors(m)->GetItem(i);
            if (!c.Transcritical() && c.RNumber() == "R134a")
                rated = &c;
        }
    ASSERT_NE(rated, nullptr);
    TTestCondition en12900;
    MakeTestCondition(en12900, "", tcEN12900, taMBP, -10, 10, -300, 45, 0, false);
    // The rating is replaced in the list before the compressor is selected, because the selection
    // is what carries a record's rating into the window.
    rated->SetTestCondition(en12900);
    // The part-load check below needs the record's own rating, so a custom design condition for
    // that page must be off.
    ASSERT_FALSE(Window->GBCustomDesignCap->Checked());
    TvbkCompressorPolynomial& comp = Select(rated->Manufacturer(), rated->Name());
    ExpectCatalogueTables(*Window, comp, 2);
    TvbkCompressorModel model;
    model.SetBuildInCapacityControlled(true);
    model.SetCompressorPoly(comp);

    // The part-load line runs at the record's own rating condition: at
    // 100 % its Qe is the catalogue's.
    Window->PCMain->setCurrentWidget(Window->TSPlots);
    Window->PCPlotTypes->setCurrentWidget(Window->TSPartLoad);
    Window->EditCapFrom->SetValue(0);
    Window->EditCapTo->SetValue(100);
    QTest::mouseClick(Window->BtnAddToAllPlots, Qt::LeftButton);
    TvbkCurve* line = Window->PlotQeCap->Curves().GetCurve(1);
    ASSERT_NE(line, nullptr);
    const TvbkCoordinate* last = line->GetFront();
    // The points of a curve form a linked list, so the end is found by following Next. The null
    // check before the loop matters, as an empty curve would be dereferenced there. The last point
    // must lie at the upper capacity limit of 100 % entered above.
    ASSERT_NE(last, nullptr);
    while (last->Next != nullptr)
        last = last->Next;
    EXPECT_DOUBLE_EQ(last->CoordinateSet.x, 100);
    model.CompEfficiency(en12900.Te, en12900.Tc, 100, comp.Voltage());
    double qe = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0, pf = 0;
    model.GetEssentialCat(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    ASSERT_GT(qe, 0);
    // The plot holds kW and the model W, hence the division. The value is a computed double and
    // not a formatted text, so it is compared with a relative tolerance.
    EXPECT_NEAR_REL(last->CoordinateSet.y, qe / 1000, 1e-9);
}

TEST_F(VardelEval, TheDesignConditionFramesShowTheRecordsOwnRatingCondition)
{
    // Two records of EN 12900 MBP: one rated at a fixed 10 K superheat, one
    // at a fixed 25 degC suction-gas temperature; the standard's own set
    // fixes T1 20 degC.
    std::vector<TvbkCompressorPolynomial*> records;
    for (int m = 0; m < List.Count() && records.size() < 2; ++m)
        for (int i = 0; i < List.GetCompressors(m)->Count() && records.size() < 2; ++i) {
            TvbkCompressorPolynomial& c = *List.GetCompressors(m)->GetItem(i);
            if (!c.Transcritical() && c.RNumber() == "R134a")
                records.push_back(&c);
        }
    // Both records are indexed from here on, so a database with fewer than two matches has to stop
    // the test now.
    ASSERT_EQ(records.size(), 2u);
    TTestCondition superheat;
    MakeTestCondition(superheat, "", tcEN12900, taMBP, -10, 10, -300, 45, 0, false);
    TTestCondition suctionGas;
    MakeTestCondition(suctionGas, "", tcEN12900, taMBP, -12, -300, 25, 42, 2, false);
    records[0]->SetTestCondition(superheat);
    records[1]->SetTestCondition(suctionGas);
    ASSERT_FALSE(Window->GBCustomDesignCap->Checked());
    TDDesignConditionDlg& dlg = *Window->DesignConditionDlg;
    TFrameVbkDesignCondition& tables = *dlg.FrameDesignCondition;
    TFrameVbkDesignCondition& partLoad = *Window->FrameDesignConditionCap;
    // Compares one frame with a condition. DTsh above -273 means that the superheat is the given
    // value, so its radio button must be set and the other one clear; otherwise the same holds for
    // T1. The final comparison covers the whole condition, including what the edits don't show.
    const auto shown = [](TFrameVbkDesignCondition& Frame, const TTestCondition& Condition, const char* Where) {
        SCOPED_TRACE(Where);
        EXPECT_EQ(Frame.CBTestCond->currentText(), "EN12900");
        EXPECT_EQ(Frame.CBTestAppl->currentText(), Condition.TestApplication == taLBP ? "LBP" : "MBP");
        if (Condition.DTsh > -273) {
            EXPECT_TRUE(Frame.RBDTshCap->isChecked());
            EXPECT_FALSE(Frame.RBT1Cap->isChecked());
            EXPECT_EQ(Frame.EditDTsh->Value(), Condition.DTsh);
        } else {
            EXPECT_TRUE(Frame.RBT1Cap->isChecked());
            EXPECT_FALSE(Frame.RBDTshCap->isChecked());
            EXPECT_DOUBLE_EQ(Frame.EditT1->Value(), Condition.T1);
        }
        EXPECT_DOUBLE_EQ(Frame.EditTe->Value(), Condition.Te);
        EXPECT_DOUBLE_EQ(Frame.EditTc->Value(), Condition.Tc);
        EXPECT_DOUBLE_EQ(Frame.EditDTsc->Value(), Condition.DTsc);
        EXPECT_TRUE(SameTestCondition(Frame.DesignCondition(), Condition, true));
    };
    // The tables of the record at the condition shown: its catalogue values.
    const auto catalogue = [&](TvbkCompressorPolynomial& Comp) { ExpectCatalogueTables(*Window, Comp, 3); };

    QTest::mouseClick(Window->DesignCondBtn, Qt::LeftButton);
    ASSERT_TRUE(dlg.isVisible());
    // Two passes are needed: the first goes from record 0 to record 1, the second also goes back
    // to record 0. A frame that kept the T1 of the record before would show up on the way back.
    // Record 1 is still selected when the loop ends, which the steps below rely on.
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < 2; ++r) {
            TvbkCompressorPolynomial& comp = Select(records[r]->Manufacturer(), records[r]->Name());
            const TTestCondition& rating = comp.TestCondition();
            shown(tables, rating, "tables");
            shown(partLoad, rating, "part load");
            EXPECT_EQ(Window->LblDesignCond->text(), "EN12900, MBP");
            catalogue(comp);
        }
    QApplication::processEvents();
    QImage image = Window->grab().toImage();
    {
        // The dialog is a window of its own, so grabbing the main window leaves it out. It is
        // painted in at its screen position relative to the main window. The inner block ends the
        // painter before the image is saved.
        QPainter painter(&image);
        painter.drawPixmap(dlg.pos() - Window->geometry().topLeft(), dlg.grab());
    }
    testsupport::SaveScreenshot(image, "rating-condition-tables");

    // Another application is the standard's; back at the record's own the
    // record's rating shows again.
    QComboBox& appl = *tables.CBTestAppl;
    // The application is changed by real key presses so that the same signals run as for a user.
    // One step up leads from MBP to LBP, and one step down leads back.
    appl.setFocus();
    QTest::keyClick(&appl, Qt::Key_Up);
    ASSERT_EQ(appl.currentIndex(), taLBP);
    // A copy of the standard's own LBP set, taken from the frame. The record is rated for MBP, so
    // for LBP it has nothing of its own to show and the standard's values must appear.
    const TTestCondition standardLbp = tables.Sets()[tcEN12900].Appl[taLBP];
    shown(tables, standardLbp, "another application");
    EXPECT_EQ(Window->LblDesignCond->text(), "EN12900, LBP");
    QTest::keyClick(&appl, Qt::Key_Down);
    shown(tables, records[1]->TestCondition(), "its own application again");
    catalogue(*records[1]);

    // "Keep selection" keeps the standard chosen; it stands for the newly
    // selected record's own rating.
    QTest::mouseClick(Window->CBKeep, Qt::LeftButton);
    ASSERT_TRUE(Window->CBKeep->isChecked());
    // Record 1 was selected before, with T1 25 and Te -12. With the standard kept, record 0 must
    // still bring its own 10 K superheat and Te -10, not the values left in the frame.
    TvbkCompressorPolynomial& first = Select(records[0]->Manufacturer(), records[0]->Name());
    shown(tables, first.TestCondition(), "kept standard");
    catalogue(first);
    QTest::mouseClick(Window->CBKeep, Qt::LeftButton);

    // The part-load frame on its page, as the user sees it.
    Window->PCMain->setCurrentWidget(Window->TSPlots);
    Window->PCPlotTypes->setCurrentWidget(Window->TSPartLoad);
    QApplication::processEvents();
    // The frame is a child of the page, so it becomes visible only once both tab widgets show that
    // page.
    ASSERT_TRUE(partLoad.isVisible());
    testsupport::SaveScreenshot(*Window->PanelPartLoadOptions, "rating-condition-part-load");
}

TEST_F(VardelEval, APointAwayFromTheRatingOutletIsTheModelsAtTheEnteredState)
{
    // A shipped transcritical record rated at Te -5 degC, 10 K superheat and
    // a 25 degC gas-cooler outlet; at 90 bar the catalogue gives 22.50 kW and
    // COP 2.44, the model at a 35 degC outlet 17.63 kW and COP 1.91.
    TvbkCompressorPolynomial& comp = Select("Bitzer", "4MTC-7K (transcritical)");
    ASSERT_TRUE(comp.Transcritical());
    EXPECT_EQ(Window->LabelPolyDTsc->text(), "Gas cooler outlet [°C]:");
    const TTestCondition& rated = comp.TestCondition();
    // The fixed numbers checked below hold for this rating only. If the record in the database
    // were rated differently, the test would stop here and not fail later with an unexplained
    // difference.
    ASSERT_DOUBLE_EQ(rated.DTsh, 10);
    ASSERT_DOUBLE_EQ(rated.DTsc, 25);
    const double te = -5, pgc = 90, outlet = 35;
    Window->PCMain->setCurrentWidget(Window->TSPolyPoint);
    dialogtest::TypeOver(Window->EditPolyTe, "-5");
    dialogtest::TypeOver(Window->EditPolyDTsh, "10");
    dialogtest::TypeOver(Window->EditPolyTc, "90");
    dialogtest::TypeOver(Window->EditPolyDTsc, "35");
    dialogtest::TypeOver(Window->EditPolyCap, "100");
    QTest::mouseClick(Window->BtnCalcPoly, Qt::LeftButton);
    const QStringList lines = Window->MemoPolyPoint->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 10) << Window->MemoPolyPoint->toPlainText().toStdString();
    const auto value = [&](int Line) {
        return lines[Line].mid(lines[Line].indexOf('=') + 1).trimmed().toStdString();
    };

    // Every line is the model's at the entered state, as the year computes
    // it: Qc = Qe + W (1 - fQ) of the shown mass flow.
    TvbkCompressorModel model;
    model.SetBuildInCapacityControlled(true);
    model.SetCompressorPoly(comp);
    // Switches the envelope check off in the compressor held by the model, so that a point is
    // computed wherever it lies. The memo does the same and adds a warning instead of leaving the
    // values out.
    model.CompressorPoly().SetCheckEnvelope(false);
    model.CapacityAtCondition(100, te, rated.DTsh, 0, pgc, pgc, outlet, 400, 0);
    double qe = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0, pf = 0;
    model.GetEssential(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    ASSERT_GT(w, 0);
    EXPECT_NEAR(qe / 1000, 17.63, 0.005);
    EXPECT_NEAR(qe / w, 1.91, 0.005);
    EXPECT_EQ(value(0), FormatFloatNA(qe / 1000));
    // The literal stands beside the computed text on purpose. The line above would still pass if
    // the model and the window changed together; this one would not.
    EXPECT_EQ(value(0), "17.63");
    EXPECT_EQ(value(1), FormatFloatNA(model.GetmDot() * 3600));
    EXPECT_EQ(value(3), FormatFloatNA(w / 1000));
    EXPECT_EQ(value(4), FormatFloatNA((qe + w * (1 - fq / 100)) / 1000));
    EXPECT_EQ(value(5), FormatFixedUser(qe / w, 2));
    EXPECT_EQ(value(5), "1.91");
    EXPECT_EQ(value(8), FormatFloatNA(model.TDisc() - 273.15));
    // A warmer outlet gives less cooling than the catalogue's rating outlet.
    double qeCat = 0;
    // Cooling goes into a variable of its own so that qe stays available for the comparison. The
    // other variables, w among them, are overwritten with the catalogue values here and no longer
    // describe the entered state.
    model.GetEssentialCat(qeCat, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    EXPECT_LT(qe, qeCat);
    EXPECT_EQ(lines[lines.size() - 2], "Note: values at the entered state;");
    EXPECT_NE(lines.last().indexOf("gas cooler outlet 25.0 degC"), -1) << lines.last().toStdString();

    // At the rating outlet the catalogue's values, without the note.
    dialogtest::TypeOver(Window->EditPolyDTsc, "25");
    QTest::mouseClick(Window->BtnCalcPoly, Qt::LeftButton);
    const QStringList atRating = Window->MemoPolyPoint->toPlainText().split('\n');
    EXPECT_FALSE(atRating.join("\n").contains("Note:"));
    // The model has to be evaluated again at the 25 degC outlet, and this time the catalogue
    // getter is read. The two quotients fit together: 17.63 / 1.91 and 22.50 / 2.44 both give
    // about 9.2 kW, so the warmer outlet costs cooling and hardly any power.
    model.CapacityAtCondition(100, te, rated.DTsh, 0, pgc, pgc, rated.DTsc, 400, 0);
    model.GetEssentialCat(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    EXPECT_NEAR(qe / 1000, 22.50, 0.005);
    EXPECT_NEAR(qe / w, 2.44, 0.005);
    const auto at = [&](int Line) {
        return atRating[Line].mid(atRating[Line].indexOf('=') + 1).trimmed().toStdString();
    };
    EXPECT_EQ(at(0), FormatFloatNA(qe / 1000));
    EXPECT_EQ(at(0), "22.50");
    EXPECT_EQ(at(5), "2.44");

    // The tables at the record's rating condition show the same catalogue
    // point: Te -5 degC in the first column, 90 bar in the second row.
    Window->PCMain->setCurrentWidget(Window->TSTables);
    // The limits give the columns -5, 0 and 5 and the rows 80, 90 and 100. Behind the heading row
    // and column the point of -5 degC and 90 bar is therefore cell 1, 2. The two ASSERTs on the
    // headings confirm that before the values are read.
    dialogtest::TypeOver(Window->EditTe1, "-5");
    dialogtest::TypeOver(Window->EditTe2, "5");
    dialogtest::TypeOver(Window->EditDTe, "5");
    dialogtest::TypeOver(Window->EditTc1, "80");
    dialogtest::TypeOver(Window->EditTc2, "100");
    dialogtest::TypeOver(Window->EditDTc, "10");
    QTest::mouseClick(Window->UpdateBtn, Qt::LeftButton);
    ASSERT_EQ(Window->SGQe->GetCells(1, 0), "-5.0");
    ASSERT_EQ(Window->SGQe->GetCells(0, 2), "90.0");
    EXPECT_EQ(Window->SGQe->GetCells(1, 2), "22.50");
    EXPECT_EQ(Window->SGCOP->GetCells(1, 2), "2.44");
}

TEST_F(VardelEval, ThePointMemoAlignsAtTheEqualSignsAndWarnsOutsideTheEnvelope)
{
    TvbkCompressorPolynomial& comp = Select("Copeland", "4DA3-101E-TSK");
    // At the record's own rating state the lines are the catalogue's.
    const TTestCondition& rated = comp.TestCondition();
    // The page asks for a superheat, but the record may be rated by suction-gas temperature. At Te
    // -25 the matching superheat is T1 - (-25): a T1 of 20 degC gives 45 K. Any other value would
    // leave the rating state and bring up the note.
    const double superheat = rated.DTsh > -273 ? rated.DTsh : rated.T1 + 25;
    Window->PCMain->setCurrentWidget(Window->TSPolyPoint);
    Window->EditPolyTe->SetValue(-25);
    Window->EditPolyDTsh->SetValue(superheat);
    Window->EditPolyTc->SetValue(40);
    Window->EditPolyDTsc->SetValue(rated.DTsc);
    Window->EditPolyCap->SetValue(100);
    QTest::mouseClick(Window->BtnCalcPoly, Qt::LeftButton);
    const QStringList lines = Window->MemoPolyPoint->toPlainText().split('\n');
    // Exactly nine lines means values alone, with neither the note nor the envelope warning.
    ASSERT_EQ(lines.size(), 9) << Window->MemoPolyPoint->toPlainText().toStdString();
    const int eq = static_cast<int>(lines[0].indexOf('='));
    for (const QString& line : lines)
        EXPECT_EQ(line.indexOf('='), eq) << line.toStdString();
    // The numbers' integer parts end in one column.
    const int dot = static_cast<int>(lines[0].indexOf('.'));
    // The search starts at the equal sign, so a point in a caption can't be taken for the decimal
    // point. Equal columns for '.' mean that numbers of different length are padded on the left.
    for (const QString& line : lines)
        EXPECT_EQ(line.indexOf('.', eq), dot) << line.toStdString();

    TvbkCompressorModel model;
    model.SetBuildInCapacityControlled(true);
    model.SetCompressorPoly(comp);
    model.CompressorPoly().SetCheckEnvelope(false);
    model.CapacityAtCondition(100, -25, superheat, 0, 40, 40, rated.DTsc, 400, 0);
    double qe = 0, w = 0, fq = 0, current = 0, cosPhi = 0, etaIs = 0, etaVol = 0, vDisp = 0, pf = 0;
    model.GetEssentialCat(qe, w, fq, current, cosPhi, etaIs, etaVol, vDisp, pf);
    const auto value = [&](int Line) { return lines[Line].mid(eq + 1).trimmed().toStdString(); };
    EXPECT_TRUE(lines[0].startsWith("Qe [kW]"));
    EXPECT_EQ(value(0), FormatFloatNA(qe / 1000));
    // One mass flow appears in two lines with different units: here scaled by 3600, in the next
    // line by 1000.
    EXPECT_EQ(value(1), FormatFloatNA(model.GetmDot() * 3600));
    EXPECT_EQ(value(2), FormatFloatNA(model.GetmDot() * 1000));
    EXPECT_EQ(value(3), FormatFloatNA(w / 1000));
    EXPECT_EQ(value(4), FormatFloatNA((qe + w * (1 - fq / 100)) / 1000));
    EXPECT_EQ(value(5), FormatFixedUser(qe / w, 2));
    EXPECT_EQ(value(8), FormatFloatNA(model.TDisc() - 273.15));
    EXPECT_TRUE(lines[8].startsWith("Tdisc [degC]"));

    // Outside the envelope the point is computed all the same and warned of.
    Window->EditPolyTe->SetValue(comp.GetTeMax() + 3);
    // Te has moved, so a rating by suction-gas temperature needs a new superheat, T1 less the new
    // Te of TeMax + 3. Without this the state would leave the rating, the note would be added, and
    // the count of ten lines (nine values and the warning) would be wrong.
    if (rated.DTsh <= -273)
        Window->EditPolyDTsh->SetValue(rated.T1 - comp.GetTeMax() - 3);
    QTest::mouseClick(Window->BtnCalcPoly, Qt::LeftButton);
    const QStringList outside = Window->MemoPolyPoint->toPlainText().split('\n');
    ASSERT_EQ(outside.size(), 10);
    EXPECT_EQ(outside.last(), "Warning: Point outside envelope!");
    EXPECT_EQ(outside[0].mid(eq + 1).trimmed().toStdString().find('-'), std::string::npos);

    // No positive power: the seven lines of "-".
    Window->EditPolyTe->SetValue(45);
    Window->EditPolyTc->SetValue(40);
    QTest::mouseClick(Window->BtnCalcPoly, Qt::LeftButton);
    const QStringList none = Window->MemoPolyPoint->toPlainText().split('\n');
    ASSERT_EQ(none.size(), 7);
    for (const QString& line : none)
        EXPECT_TRUE(line.endsWith("= -")) << line.toStdString();
    EXPECT_TRUE(none[6].startsWith("Eta_vol [-]"));
}

TEST_F(VardelEval, ASelectedCompressorEnablesItsCommandsAndTheCaptionNamesIt)
{
    QAction* const commands[] = {
        Window->FileExportCompCmd,      Window->EditMakeMasterCmd,        Window->EditMakeUserCmd,
        Window->EditDigitalCmd,         Window->EditScaleSizeCmd,         Window->EditShiftOptimumCmd,
        Window->EditChangeFrequencyCmd, Window->EditScaleEfficiencyCmd,   Window->EditTwoStepCmd,
        Window->EditTwoStepDigitalCmd,  Window->EditTwoStepSpeedFixedCmd, Window->EditTwoStepSpeedVariableCmd,
        Window->EditSpeedCtrlCmd};
    // Checks the commands that follow the selection in one place, for both states. Edit and Copy
    // are expected to be enabled whatever On is, as they also apply to a manufacturer node.
    const auto expectEnabled = [&](bool On) {
        for (QAction* action : commands)
            EXPECT_EQ(action->isEnabled(), On) << action->objectName().toStdString();
        EXPECT_EQ(Window->UpdateBtn->isEnabled(), On);
        EXPECT_EQ(Window->BtnExportTable->isEnabled(), On);
        EXPECT_TRUE(Window->EditEditCmd->isEnabled());
        EXPECT_TRUE(Window->EditCopyCmd->isEnabled());
    };
    TvbkCompressorPolynomial& comp = Select("Copeland", "4DA3-101E-TSK");
    ASSERT_FALSE(comp.IgnoreFrequency());
    expectEnabled(true);
    EXPECT_EQ(Window->LblComp->text().toStdString(), "Evaluate compressor: Copeland " + comp.GetIDName());
    EXPECT_TRUE(Window->CBSpeed->isEnabled());

    // A manufacturer node: no compressor.
    QTreeWidgetItem* manufacturer = FindNode(*Window->TVComps, "Copeland");
    ASSERT_NE(manufacturer, nullptr);
    // The click goes to a position in the viewport, so the node has to be scrolled into view
    // first; otherwise the centre of its rectangle could lie outside and the click would miss.
    Window->TVComps->scrollToItem(manufacturer);
    QTest::mouseClick(Window->TVComps->viewport(), Qt::LeftButton, {},
                      Window->TVComps->visualItemRect(manufacturer).center());
    ASSERT_EQ(Window->SelectedCompressor(), nullptr);
    expectEnabled(false);
    EXPECT_EQ(Window->LblComp->text(), "Evaluate compressor: ");
    EXPECT_TRUE(Window->EditDeleteCmd->isEnabled());
    EXPECT_FALSE(Window->CBSpeed->isEnabled());

    // A compressor that ignores the mains frequency unticks "Speed controlled".
    Select("Copeland", "4DA3-101E-TSK");
    // The box is ticked while it is still enabled. Only then does the check after the next
    // selection show that the tick is removed and not merely greyed out.
    Window->CBSpeed->SetChecked(true);
    ASSERT_TRUE(Find("Copeland", "ZH15K4E-TFD").IgnoreFrequency());
    Select("Copeland", "ZH15K4E-TFD");
    EXPECT_FALSE(Window->CBSpeed->isEnabled());
    EXPECT_FALSE(Window->CBSpeed->Checked());
}

TEST_F(VardelEval, TheTableExportStartsWithTheCompressorAndTheTabCaption)
{
    TvbkCompressorPolynomial& comp = Select("Copeland", "ZH15K4E-TFD");
    std::vector<fs::path> opened;
    // Replaces the step that opens the finished file, so no external program starts and the path
    // is caught for reading back. Returning true reports success to the exporter.
    const TvbkDocumentOpener previous = vbkSetDocumentOpener([&](const fs::path& File) {
        opened.push_back(File);
        return true;
    });
    Window->PCTables->setCurrentIndex(1);
    // Puts a text that looks like a formula into the grid. In the sheet it must stay a string, so
    // the spreadsheet program shows =1+1 and not 2.
    Window->SGW->SetCells(2, 2, "=1+1");
    QTest::mouseClick(Window->BtnExportTable, Qt::LeftButton);
    // Restored before the first ASSERT. A failed ASSERT leaves the test at once, and the opener
    // would then still refer to the local vector opened after its lifetime.
    vbkSetDocumentOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    const xlsxtest::Workbook book = xlsxtest::Read(opened[0]);
    const xlsxtest::Sheet& sheet = book.Sheets.at(0);
    EXPECT_EQ(sheet.Cells.at("A1").Text, "Copeland " + comp.GetIDName());
    EXPECT_EQ(sheet.Cells.at("A2").Text, "W [kW]");
    // The grid follows the heading lines.
    const int first = 3;
    EXPECT_EQ(sheet.Cells.at("A" + std::to_string(first)).Text, "Tc/Te");
    const TvbkSortStringGrid& grid = *Window->SGW;
    // Grid column c goes to sheet column c + 1 and grid row r to sheet row 3 + r. The steps visit
    // columns 1, 5, 9 and so on, which leaves out the planted text in column 2; std::stod would
    // throw on it. Row 0 is included, so the Te headings are compared as numbers too.
    for (int c = 1; c < grid.ColCount(); c += 4)
        for (int r = 0; r < grid.RowCount(); r += 3) {
            const std::string ref = vbkCellReference(c + 1, first + r);
            const std::string text = grid.GetCells(c, r);
            if (text == "-" || text.empty())
                continue;
            ASSERT_TRUE(sheet.Cells.count(ref)) << ref;
            EXPECT_NEAR(std::stod(sheet.Cells.at(ref).Text), std::stod(text), 1e-9) << ref;
        }
    // The planted cell 2, 2 lands in sheet column 3 and row 3 + 2 = 5, that is C5.
    const xlsxtest::Cell& formula = sheet.Cells.at(vbkCellReference(3, first + 2));
    EXPECT_TRUE(formula.IsString);
    EXPECT_FALSE(formula.HasFormula);
    EXPECT_EQ(formula.Text, "=1+1");
}

TEST_F(VardelEval, TheDesignConditionWindowFollowsTheWindowAndRebuildsTheTables)
{
    Select("Copeland", "ZH15K4E-TFD");
    TDDesignConditionDlg& dlg = *Window->DesignConditionDlg;
    ASSERT_FALSE(dlg.isVisible());
    EXPECT_EQ(Window->DesignCondBtn->text(), "Change...");
    QTest::mouseClick(Window->DesignCondBtn, Qt::LeftButton);
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(Window->DesignCondBtn->text(), "Hide");
    // A function and not a stored point, because the position has to be worked out anew after the
    // main window has moved. It is the lower left corner of the group box in screen coordinates.
    const auto below = [&] { return Window->GBDesignCond->mapToGlobal(QPoint(0, Window->GBDesignCond->height())); };
    EXPECT_EQ(dlg.pos(), below());
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(dlg.FrameDesignCondition->EditVisible());
    testsupport::SaveScreenshot(*Window, "tables");
    testsupport::SaveScreenshot(dlg, "window");

    // A move carries it along.
    const QPoint before = dlg.pos();
    Window->move(Window->pos() + QPoint(40, 25));
    // The events of the move have to be processed before the position of the dialog is read.
    QApplication::processEvents();
    EXPECT_EQ(dlg.pos(), below());
    EXPECT_EQ(dlg.pos(), before + QPoint(40, 25));

    // A changed condition relabels and rebuilds the tables.
    const std::string cell = Window->SGQe->GetCells(3, 3);
    QComboBox& sets = *dlg.FrameDesignCondition->CBTestCond;
    const int en12900 = sets.findText("EN12900");
    ASSERT_GE(en12900, 0);
    sets.setFocus();
    // Goes through the list one key press at a time towards the wanted entry, so the frame reacts
    // to each entry on the way just as for a user. The direction is chosen again at each step from
    // the current index.
    while (sets.currentIndex() != en12900)
        QTest::keyClick(&sets, sets.currentIndex() < en12900 ? Qt::Key_Down : Qt::Key_Up);
    QComboBox& appl = *dlg.FrameDesignCondition->CBTestAppl;
    while (appl.currentIndex() != taMBP)
        QTest::keyClick(&appl, appl.currentIndex() < taMBP ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(Window->LblDesignCond->text(), "EN12900, MBP");
    const TTestCondition design = dlg.GetDesignCondition();
    EXPECT_EQ(design.TestConditionType, tcEN12900);
    EXPECT_NE(Window->SGQe->GetCells(3, 3), cell) << "the tables follow the condition";

    // A resize hides it; so does another page.
    Window->resize(Window->width() + 30, Window->height());
    QApplication::processEvents();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Window->DesignCondBtn->text(), "Change...");
    QTest::mouseClick(Window->DesignCondBtn, Qt::LeftButton);
    ASSERT_TRUE(dlg.isVisible());
    Window->PCMain->setCurrentWidget(Window->TSInfo);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Window->DesignCondBtn->text(), "Change...");
    // Not on "Tables": the label follows, the tables wait.
    const std::string now = Window->SGQe->GetCells(3, 3);
    TTestCondition lbp = design;
    lbp.TestApplication = taLBP;
    dlg.SetDesignCondition(lbp);
    Window->DesignConditionChanged();
    EXPECT_EQ(Window->LblDesignCond->text(), "EN12900, LBP");
    EXPECT_EQ(Window->SGQe->GetCells(3, 3), now);
}

TEST_F(VardelEval, ScreenshotsOfAFourStepCompressorsTablesAndItsPoint)
{
    // A four-step variant of a real compressor: the catalogue polynomials
    // scaled to 25, 50, 75 and 100 % capacity.
    const TvbkCompressorPolynomial& base = Find("Copeland", "4DA3-101E-TSK");
    auto four = std::make_unique<TvbkCompressorPolynomial>();
    four->Assign(base);
    four->SetName("4DA3-101E-4S");
    // Copies of the coefficients of the base record, taken before the steps are defined. Each step
    // then starts from the full-load values and not from those of the step before.
    const TCoeffArray qe = base.QeElement().GetCoeff(1);
    const TCoeffArray w = base.WElement().GetCoeff(1);
    four->DefineCapacitySteps(4, 25, 100);
    for (int step = 1; step <= 4; ++step) {
        const double f = four->GetCapacity(step) / 100;
        TCoeffArray q = qe, p = w;
        // A polynomial is linear in its coefficients, so scaling them all scales its result.
        // Cooling follows the capacity, while power falls more slowly: at 25 % it is 0.2 + 0.8 *
        // 0.25 = 0.4 of full load, at 50 % it is 0.6, and at 100 % both factors are 1.
        for (double& c : q)
            c *= f;
        for (double& c : p)
            c *= 0.2 + 0.8 * f;
        four->QeElement().DefineCoeff(step, q);
        four->WElement().DefineCoeff(step, p);
    }
    // The list takes ownership and four is null from here on, so the new record is reached through
    // the selection. The tree has to be filled again and expanded before the new node can be
    // clicked.
    List.AddCompressor(std::move(four));
    Window->FillCompressorTree("");
    Window->TVComps->expandAll();
    Select("Copeland", "4DA3-101E-4S");
    ASSERT_EQ(Window->SelectedCompressor()->CapacitySteps(), 4);
    EXPECT_EQ(Window->SGQe->GetCells(1, 1), "-") << "the limits lie outside the envelope";
    QTest::mouseClick(Window->DesignCondBtn, Qt::LeftButton);
    TDDesignConditionDlg& dlg = *Window->DesignConditionDlg;
    ASSERT_TRUE(dlg.isVisible());
    QApplication::processEvents();
    // The window and the floating condition window over it, as the screen
    // shows them.
    QImage image = Window->grab().toImage();
    {
        QPainter painter(&image);
        painter.drawPixmap(dlg.pos() - Window->geometry().topLeft(), dlg.grab());
    }
    testsupport::SaveScreenshot(image, "tables-qe");

    Window->PCMain->setCurrentWidget(Window->TSPolyPoint);
    Window->EditPolyTe->SetValue(-25);
    Window->EditPolyCap->SetValue(50);
    QTest::mouseClick(Window->BtnCalcPoly, Qt::LeftButton);
    // 10 K superheat and no subcooling are not the record's rating state:
    // the note says the lines are the model's at the entered state.
    const QStringList point = Window->MemoPolyPoint->toPlainText().split('\n');
    // Nine lines of values and two lines of note. Te and capacity are the only fields entered
    // here; the other fields keep what the page already holds.
    ASSERT_EQ(point.size(), 11);
    EXPECT_EQ(point[9], "Note: values at the entered state;");
    EXPECT_TRUE(point[10].startsWith("the catalogue rates at ")) << point[10].toStdString();
    testsupport::SaveScreenshot(*Window->PCMain, "point");
}

// ---------------------------------------------------------------------------
// The small dialogs

TEST(VardelDeltaDialog, TheTenFieldsAndTheCopiedLines)
{
    // The texts below are written with a point, so the separator is fixed and the test doesn't
    // depend on the locale of the machine.
    vbkSetUserDecimalSeparator('.');
    TvbkDeltaExtDlg dlg;
    // The order is x1, x2, y1, y2. A difference is second less first and keeps its sign, while the
    // percentages use its size: for x 1 / 2 gives 50.00 and 1 / 3 gives 33.33; for y the
    // difference is -5, with 5 / 10 = 50.00 and 5 / 5 = 100.00.
    dlg.SetValues(2, 3, 10, 5);
    EXPECT_EQ(dlg.EditX1->text(), "2");
    EXPECT_EQ(dlg.EditX2->text(), "3");
    EXPECT_EQ(dlg.EditXDiff->text(), "1");
    EXPECT_EQ(dlg.EditX1Pct->text(), "50.00");
    EXPECT_EQ(dlg.EditX2Pct->text(), "33.33");
    EXPECT_EQ(dlg.EditY1->text(), "10");
    EXPECT_EQ(dlg.EditYDiff->text(), "-5");
    EXPECT_EQ(dlg.EditY1Pct->text(), "50.00");
    EXPECT_EQ(dlg.EditY2Pct->text(), "100.00");
    for (QLineEdit* edit : {dlg.EditX1, dlg.EditX2Pct, dlg.EditY2Pct})
        EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(dlg.windowTitle(), "Delta x,y");

    dialogtest::Open(dlg);
    testsupport::SaveScreenshot(dlg, "delta");
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(dlg.CopyBtn, Qt::LeftButton);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // Five lines for x are followed by five for y, so the captions of y start at index 5. The
    // colons are aligned, which lets one column position split caption and value in every line.
    ASSERT_EQ(lines.size(), 10) << QGuiApplication::clipboard()->text().toStdString();
    const int colon = static_cast<int>(lines[0].indexOf(':'));
    for (const QString& line : lines)
        EXPECT_EQ(line.indexOf(':'), colon) << line.toStdString();
    const char* const captions[] = {"Y1", "Y2", "Difference", "Difference in % of Y1", "Difference in % of Y2"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[5 + i].left(colon).trimmed(), captions[i]);
    EXPECT_TRUE(lines[2].endsWith(": 1"));
    EXPECT_TRUE(lines[9].endsWith(": 100.00"));
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    // A zero denominator gives "-" in its field only.
    dlg.SetValues(0, 4, 5, 0);
    EXPECT_EQ(dlg.EditX1Pct->text(), "-");
    EXPECT_EQ(dlg.EditX2Pct->text(), "100.00");
    EXPECT_EQ(dlg.EditY1Pct->text(), "100.00");
    EXPECT_EQ(dlg.EditY2Pct->text(), "-");
    EXPECT_EQ(dlg.EditXDiff->text(), "4");
}

TEST(VardelMenuBar, OneButtonPerTopLevelItemAndAFreedMenuLeavesTheButtons)
{
    // Returns a menu without a parent, so the caller owns it and puts it into a unique_ptr. That
    // lets the test free a menu at a chosen moment while the bar still exists.
    const auto menu = [](int Items) {
        auto* m = new QMenu;
        for (int i = 0; i < Items; ++i) {
            QMenu* sub = m->addMenu(QStringLiteral("Item%1").arg(i));
            sub->addAction(QStringLiteral("Sub%1").arg(i));
        }
        return m;
    };
    TvbkMenuBar bar;
    std::unique_ptr<QMenu> three(menu(3));
    bar.SetMenu(three.get());
    ASSERT_EQ(bar.Buttons().size(), 3u);
    std::unique_ptr<QMenu> five(menu(5));
    bar.SetMenu(five.get());
    ASSERT_EQ(bar.Buttons().size(), 5u);
    // Counts the buttons that really exist as children of the bar, not those it lists. Going from
    // three items to five must leave 5 and not 8, so no button of the first menu may be left
    // behind. The name prefix keeps other tool buttons out of the count.
    int own = 0;
    for (QToolButton* button : bar.findChildren<QToolButton*>())
        own += button->objectName().startsWith("MenuBarButton_");
    EXPECT_EQ(own, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.Buttons()[static_cast<std::size_t>(i)]->text(), QStringLiteral("Item%1").arg(i));
        EXPECT_EQ(bar.Buttons()[static_cast<std::size_t>(i)]->menu(), five->actions()[i]->menu());
    }
    // Setting the same menu once more must not add a second set of buttons.
    bar.SetMenu(five.get());
    EXPECT_EQ(bar.Buttons().size(), 5u);

    // The menu is freed: the buttons stay and bind to the next one.
    const std::vector<QToolButton*> buttons = bar.Buttons();
    five.reset();
    EXPECT_EQ(bar.Menu(), nullptr);
    ASSERT_EQ(bar.Buttons(), buttons);
    for (QToolButton* button : buttons)
        EXPECT_EQ(button->menu(), nullptr);
    std::unique_ptr<QMenu> next(menu(5));
    bar.SetMenu(next.get());
    EXPECT_EQ(bar.Buttons(), buttons);
    EXPECT_EQ(buttons[4]->menu(), next->actions()[4]->menu());
    EXPECT_EQ(buttons[4]->text(), "Item4");
}

TEST(VardelDeleteCurveDialog, ListsTheAddedCompressorsUnticked)
{
    TvbkAddedCompressorList added;
    for (const char* name : {"Alpha AB12, R404A, 50Hz", "Beta U1, R290, 50Hz"}) {
        added.push_back(std::make_unique<TvbkAddedCompressor>());
        added.back()->CompName = name;
    }
    TDeleteCurveDlg dlg;
    // An entry from an earlier use. SetCompressors must clear the list before filling it,
    // otherwise the count would be 3 and the row numbers would no longer match the positions in
    // the list of compressors.
    dlg.CLBCurves->addItem("left over");
    dlg.SetCompressors(added);
    ASSERT_EQ(dlg.CLBCurves->count(), 2);
    EXPECT_EQ(dlg.CLBCurves->item(0)->text(), "Alpha AB12, R404A, 50Hz");
    EXPECT_EQ(dlg.CLBCurves->item(1)->text(), "Beta U1, R290, 50Hz");
    EXPECT_FALSE(dlg.Checked(0));
    EXPECT_FALSE(dlg.Checked(1));
    EXPECT_EQ(dlg.windowTitle(), "Delete Curve");
}
