// The compressor comparison: its filters and evaluation on copies of real
// compressors without widgets, the "Compare" page by real events with its
// sorting and export, the filters following the database, and the
// database statistics of the File menu.
#include "CCompressorCompareResult.h"
#include "CvbkCheckComboBox.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "DDatabaseStats.h"
#include "FormatDialogTestSupport.h"
#include "FvbkDesignCondition.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkSpreadsheetAutomation.h"
#include "VardelEvalFixture.h"
#include "XlsxReadBack.h"
#include "Zav.Base.StrNumUtils.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Types.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>

#include <cmath>
#include <fstream>
#include <limits>

using namespace vardeltest;
namespace fs = std::filesystem;

namespace {

// Looks up the manufacturer first and then compares names exactly, returning the first match. Db
// keeps ownership, so the pointer is good only while Db holds the compressor. Either name missing
// gives nullptr, which the callers assert against.
TvbkCompressorPolynomial* FindByName(const TvbkManufacturerList& Db, const std::string& Manufacturer,
                                     const std::string& Name)
{
    const int m = Db.IndexOf(Manufacturer);
    if (m < 0)
        return nullptr;
    const TvbkCompressorPolynomialList* list = Db.GetCompressors(m);
    for (int i = 0; i < list->Count(); ++i)
        if (list->GetItem(i)->Name() == Name)
            return list->GetItem(i);
    return nullptr;
}

// A database of copies of one real compressor (R134a, medium temperature)
// that differ in manufacturer, frequency, voltage and envelope.
class VardelCompareList : public ::testing::Test {
protected:
    // Builds six records from one compressor, so that differences in the results come from the
    // filtered properties and not from the polynomials. Base points into Source, which is
    // therefore a member and lives as long as the fixture.
    void SetUp() override
    {
        InitStandardDimValues();
        ASSERT_TRUE(Source.LoadFromFile(DefaultDatabase().string()));
        Base = FindByName(Source, "Bitzer", "ESH730Y");
        ASSERT_NE(Base, nullptr);
        // A50 is the reference record. A60 differs from it in frequency and voltage, AFree is
        // stored as 60 Hz but ignores the frequency, ANarrow starts only at Te -5, AOut ends at Tc
        // 30, and B50 has another manufacturer.
        Make("Alpha", "A50", f50, false, 400, -10, 0, 55);
        Make("Alpha", "A60", f60, false, 230, -10, 0, 55);
        Make("Alpha", "AFree", f60, true, 400, -10, 0, 55);
        Make("Alpha", "ANarrow", f50, false, 400, -5, 0, 55);
        // The condition's Tc of 40 lies above this envelope.
        Make("Alpha", "AOut", f50, false, 400, -10, 0, 30);
        Make("Beta", "B50", f50, false, 400, -10, 0, 55);
        // Inside every envelope above.
        Filter.TestCondition = DefaultConditionMT();
        Filter.TestCondition.Te = -5;
        // A new list has no frequency selected, so both are set here; the empty set would not
        // stand for "all".
        Filter.Frequencies = {f50, f60};
        // These two ask for envelopes that cover the whole range from -10 to 0, not merely a part
        // of it.
        Filter.TeMin = -10;
        Filter.TeMax = 0;
        Filter.SetManufacturers(TvbkStringList{"Alpha", "Beta"});
        Filter.SetRefrigerants(TvbkStringList{Base->RNumber()});
    }
    void Make(const std::string& Manufacturer, const std::string& Name, TFrequency Frequency,
              bool IgnoreFrequency, double Voltage, double TeMin, double TeMax, double TcMax)
    {
        auto comp = std::make_unique<TvbkCompressorPolynomial>();
        // Assign comes first and the setters follow, because it copies the properties of Base that
        // the setters are meant to replace.
        comp->Assign(*Base);
        comp->SetManufacturer(Manufacturer);
        comp->SetName(Name);
        comp->SetFrequency(Frequency);
        comp->SetIgnoreFrequency(IgnoreFrequency);
        comp->SetVoltage(Voltage);
        // The copied envelope has to go before the new corners are added, or the old points would
        // remain part of the outline.
        comp->Envelope().Clear();
        // The four corners run around the rectangle, not criss-cross. For A50 they are (-10, 20),
        // (-10, 55), (0, 55) and (0, 20).
        for (const auto& [te, tc] :
             std::vector<std::pair<double, double>>{{TeMin, 20}, {TeMin, TcMax}, {TeMax, TcMax}, {TeMax, 20}})
            comp->Envelope().AddPoint(te, tc);
        // Db takes ownership, so comp is empty afterwards.
        Db.AddCompressor(std::move(comp));
    }
    std::vector<std::string> Names()
    {
        // Builds the list anew at each call, so the names reflect the filter as it stands. Count,
        // Items and Evaluations afterwards describe this last run.
        Filter.CreateList(Db);
        std::vector<std::string> names;
        for (int i = 0; i < Filter.Count(); ++i)
            names.push_back(Filter.Items(i)->Name);
        return names;
    }

    TvbkManufacturerList Source;
    TvbkCompressorPolynomial* Base = nullptr;
    TvbkManufacturerList Db;
    TCompressorCompareResultList Filter;
};

using TNames = std::vector<std::string>;

}  // namespace

// ---------------------------------------------------------------------------
// Without widgets

TEST_F(VardelCompareList, TheFiltersRunBeforeTheEvaluationAndTheirBoundsAreInclusive)
{
    // The list's own start.
    TCompressorCompareResultList fresh;
    EXPECT_EQ(fresh.TestCondition.TestConditionType, tcEN12900hh);
    EXPECT_EQ(fresh.TestCondition.TestApplication, taMBP);
    EXPECT_EQ(fresh.TestCondition.Te, -25);
    EXPECT_EQ(fresh.TestCondition.T1, 32);
    EXPECT_EQ(fresh.TestCondition.Tc, 55);
    EXPECT_TRUE(fresh.Frequencies.Empty());
    // Five bits set: a fresh list accepts the five compressor types, whereas it accepts no
    // frequency yet.
    EXPECT_EQ(fresh.CompTypes.Bits(), 0x1F);

    // "All": both frequencies; -5 .. 0 does not reach -10, and the record
    // outside its envelope at the condition is evaluated and left out.
    EXPECT_EQ(Names(), (TNames{"A50", "A60", "AFree", "B50"}));
    // Of the six records ANarrow is refused by the Te filter, which leaves five to evaluate. AOut
    // is among them and fails only at the condition, so five evaluations give four names.
    EXPECT_EQ(Filter.Evaluations(), 5);
    // "50 Hz": the frequency-free record too, never a 60 Hz one.
    Filter.Frequencies = {f50};
    EXPECT_EQ(Names(), (TNames{"A50", "AFree", "B50"}));
    Filter.Frequencies = {f60};
    // AFree shows up under either frequency because it ignores its own; the 50 Hz records drop
    // out.
    EXPECT_EQ(Names(), (TNames{"A60", "AFree"}));
    Filter.Frequencies = {f50, f60};

    // Voltage bounds are inclusive.
    Filter.VMin = 230;
    Filter.VMax = 400;
    // 230 and 400 are exactly the voltages in the database, so an exclusive comparison on either
    // side would lose records here.
    EXPECT_EQ(Names(), (TNames{"A50", "A60", "AFree", "B50"}));
    // One volt above the lower value drops A60, the one record with 230 V.
    Filter.VMin = 231;
    EXPECT_EQ(Names(), (TNames{"A50", "AFree", "B50"}));
    Filter.VMin = 0;
    Filter.VMax = 399;
    EXPECT_EQ(Names(), (TNames{"A60"}));
    // Each part puts its bound back before the next begins, so that each expectation rests on one
    // changed filter.
    Filter.VMax = 1000;

    // The Te bounds are inclusive: -10 .. 0 passes -10 and 0.
    Filter.TeMin = -9.9;
    // An envelope from -10 still covers a range that starts at -9.9. ANarrow, starting at -5, does
    // not.
    EXPECT_EQ(Names(), (TNames{"A50", "A60", "AFree", "B50"}));
    // No envelope reaches down to -10.1, so the records all fail before any evaluation.
    Filter.TeMin = -10.1;
    EXPECT_EQ(Names(), TNames{});
    EXPECT_EQ(Filter.Evaluations(), 0) << "nothing evaluated that a cheap filter refuses";
    Filter.TeMin = -10;
    Filter.TeMax = 0.1;
    EXPECT_EQ(Names(), TNames{});
    Filter.TeMax = 0;

    // Capacity in kW against Qe in W, both bounds inclusive.
    Filter.CreateList(Db);
    ASSERT_GT(Filter.Count(), 0);
    // The copies share polynomials and condition, so the first capacity stands for each of them.
    const double qe = Filter.Items(0)->Capacity;
    ASSERT_GT(qe, 1000);
    // Dividing by 1000 and multiplying again need not return the same double. The loop moves kw to
    // neighbouring doubles, up when the product is too small and down when it is too large, until
    // kw * 1000 equals qe exactly. Only then do the bounds below test equality itself.
    double kw = qe / 1000;
    for (int i = 0; i < 4 && kw * 1000 != qe; ++i)
        kw = std::nextafter(kw, kw * 1000 < qe ? 1e9 : -1e9);
    ASSERT_EQ(kw * 1000, qe);
    // With both bounds on the same value a record passes only if both comparisons include
    // equality.
    Filter.CapMin = kw;
    Filter.CapMax = kw;
    EXPECT_EQ(Names(), (TNames{"A50", "A60", "AFree", "B50"})) << "the copies share the capacity";
    // The next larger double is the smallest possible step past the bound, and it must already
    // exclude the records.
    Filter.CapMin = std::nextafter(kw, 1e9);
    EXPECT_EQ(Names(), TNames{});
    Filter.CapMin = 0;
    Filter.CapMax = std::nextafter(kw, -1e9);
    EXPECT_EQ(Names(), TNames{});
    Filter.CapMax = 100;

    // Manufacturers and refrigerants without regard to case.
    Filter.SetManufacturers(TvbkStringList{"BETA"});
    Filter.SetRefrigerants(TvbkStringList{"r134A"});
    // Beta has one record, so the result also shows that the Alpha records are excluded by the
    // manufacturer filter.
    EXPECT_EQ(Names(), (TNames{"B50"}));

    // Empty selections give nothing and evaluate nothing.
    Filter.SetManufacturers(TvbkStringList{});
    EXPECT_EQ(Names(), TNames{});
    EXPECT_EQ(Filter.Evaluations(), 0);
    Filter.SetManufacturers(TvbkStringList{"Alpha", "Beta"});
    Filter.SetRefrigerants(TvbkStringList{});
    EXPECT_EQ(Names(), TNames{});
    Filter.SetRefrigerants(TvbkStringList{Base->RNumber()});
    // An empty set of types is treated like the empty name lists: it means none and not all.
    Filter.CompTypes = {};
    EXPECT_EQ(Names(), TNames{});
    EXPECT_EQ(Filter.Evaluations(), 0);
    Filter.CompTypes = {Base->CompressorType()};
    // The four names return once the type is selected, which confirms that the empty results came
    // from the selection and not from another filter left changed.
    EXPECT_EQ(Names().size(), 4u);
}

TEST_F(VardelCompareList, ResultsCarryTheRecordAndTheModelsValues)
{
    Filter.CreateList(Db);
    ASSERT_EQ(Filter.Count(), 4);
    // The results keep the order of the database, so index 1 is A60. It differs from Base's other
    // copies in frequency and voltage, which would expose values taken from the wrong record.
    const TCompressorCompareResult& r = *Filter.Items(1);
    EXPECT_EQ(r.Manufacturer, "Alpha");
    EXPECT_EQ(r.Name, "A60");
    EXPECT_EQ(r.Frequency, f60);
    EXPECT_EQ(r.Voltage, 230);
    EXPECT_EQ(r.TeMin, -10);
    EXPECT_EQ(r.TeMax, 0);
    EXPECT_EQ(r.Refrig, Base->RNumber());
    EXPECT_EQ(r.CompType, Base->CompressorType());
    EXPECT_EQ(r.Motor, Base->MotorConfiguration());

    // The list's own operations.
    TCompressorCompareResult* first = Filter.First();
    // The index of the last of four results, counted from 0.
    EXPECT_EQ(Filter.IndexOf(Filter.Last()), 3);
    // Extract hands the result over to the caller instead of freeing it. The list shrinks to 3 and
    // the object lives on in taken.
    std::unique_ptr<TCompressorCompareResult> taken = Filter.Extract(first);
    ASSERT_EQ(taken.get(), first);
    EXPECT_EQ(Filter.Count(), 3);
    // The pointer is still valid, as taken owns the object, but it is no longer in the list; that
    // gives nullptr instead of an error.
    EXPECT_EQ(Filter.Extract(first), nullptr);
    // Position 3 equals the count after the extraction, so this appends. The order is now A60,
    // AFree, B50, A50.
    Filter.Insert(3, std::move(taken));
    EXPECT_EQ(Filter.Last()->Name, "A50");
    // Remove returns the index the item had, here 0 for A60, and -1 for a pointer that is not in
    // the list. The count of 3 below shows that the second call removed nothing.
    EXPECT_EQ(Filter.Remove(Filter.Items(0)), 0);
    EXPECT_EQ(Filter.Remove(nullptr), -1);
    EXPECT_EQ(Filter.Count(), 3);
}

TEST(VardelCompareModel, CapacityAndCOPAreTheModelsAtTheConditionAndTheCatalogueAtTheRating)
{
    InitStandardDimValues();
    TvbkManufacturerList db;
    ASSERT_TRUE(db.LoadFromFile(DefaultDatabase().string()));
    for (const auto& [m, n] : std::vector<std::pair<std::string, std::string>>{{"Bitzer", "ESH730Y"},
                                                                               {"Copeland", "ZH15K4E-TFD"}}) {
        SCOPED_TRACE(n);
        const TvbkCompressorPolynomial* comp = FindByName(db, m, n);
        ASSERT_NE(comp, nullptr);
        TCompressorCompareResultList filter;
        filter.Frequencies = {f50, f60};
        // The filter takes its limits from the compressor itself, so the record passes exactly on
        // the inclusive bounds for Te and voltage.
        filter.TeMin = comp->GetTeMin();
        filter.TeMax = comp->GetTeMax();
        // Wide enough that the capacity does not decide which records appear.
        filter.CapMax = 1e6;
        filter.VMin = comp->Voltage();
        filter.VMax = comp->Voltage();
        filter.SetManufacturers(TvbkStringList{m});
        filter.SetRefrigerants(TvbkStringList{comp->RNumber()});
        for (const TTestCondition& condition : {DefaultConditionMT(), comp->TestCondition()}) {
            filter.TestCondition = condition;
            filter.CreateList(db);
            const TCompressorCompareResult* found = nullptr;
            // The manufacturer's other records may pass the same filter, so the wanted one is
            // picked out by name.
            for (int i = 0; i < filter.Count(); ++i)
                if (filter.Items(i)->Name == n)
                    found = filter.Items(i);
            ASSERT_NE(found, nullptr);
            TvbkCompressorModel model;
            model.SetCompressorPoly(*comp);
            // Set on the model's own CompressorPoly, hence after SetCompressorPoly, so that the
            // reference is evaluated with the envelope check on.
            model.CompressorPoly().SetCheckEnvelope(true);
            // Evaluates the condition and leaves the result in the model, from which Qe and COP
            // are read next. The comparison allows only a relative 1e-12, as both sides should
            // follow the same calculation.
            model.CapacityAtCondition(condition);
            EXPECT_NEAR(found->Capacity, model.Qe(), 1e-12 * model.Qe());
            EXPECT_NEAR(found->COP, model.COP(), 1e-12 * model.COP());
            if (&condition != &comp->TestCondition())
                continue;
            TvbkCompressorModel catalogue;
            catalogue.SetCompressorPoly(*comp);
            const double qeCat = catalogue.CapacityAtCondition();
            EXPECT_NEAR(found->Capacity, qeCat, 0.01 * qeCat);
            EXPECT_NEAR(found->COP, catalogue.COP(), 0.01 * catalogue.COP());
        }
    }
}

// ---------------------------------------------------------------------------
// The page

namespace {

class VardelComparePage : public VardelEval {
protected:
    void SetUp() override
    {
        // The base fixture creates the window, so it has to run before the page can be selected.
        VardelEval::SetUp();
        Window->PCMain->setCurrentWidget(Window->TSCompare);
    }
    // The grid's body as text rows.
    std::vector<std::vector<std::string>> Rows()
    {
        std::vector<std::vector<std::string>> rows;
        const TvbkSortStringGrid& g = *Window->SGCompare;
        // Row 0 holds the headings and is left out.
        for (int r = 1; r < g.RowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < g.ColCount(); ++c)
                row.push_back(g.GetCells(c, r));
            rows.push_back(row);
        }
        return rows;
    }
    // The list the page's fields ask for.
    std::vector<std::vector<std::string>> Expected(TFrequencySet Frequencies,
                                                   const TvbkStringList& Manufacturers)
    {
        TCompressorCompareResultList list;
        // The condition is read from the page, while the limits below are the start values of its
        // number fields written out. The expected rows are thus right only as long as a test
        // leaves those fields at their start values.
        list.TestCondition = Window->FrameDesignConditionCompare->DesignCondition();
        list.Frequencies = Frequencies;
        list.VMin = 0;
        list.VMax = 1000;
        list.CapMin = 0;
        list.CapMax = 100;
        list.TeMin = -10;
        list.TeMax = 0;
        list.SetManufacturers(Manufacturers);
        list.SetRefrigerants(List.RefrigList());
        // Runs over the same database as the window. The compressor types are not set, so the
        // list's own start with five types applies.
        list.CreateList(List);
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < list.Count(); ++i) {
            const TCompressorCompareResult& r = *list.Items(i);
            std::string type, motor;
            CompressorTypeToStr(r.CompType, type);
            MotorConfigurationToStr(r.Motor, motor);
            // The order is that of the grid's eleven columns, and the rounding that of the
            // display. The capacity goes from watts to kilowatts: 12340 W becomes 12.34.
            rows.push_back({r.Manufacturer, r.Name, type, motor, r.Refrig, FrequencyToStr(r.Frequency),
                            FormatFixedUser(r.Voltage, 1), FormatFixedUser(r.TeMin, 1),
                            FormatFixedUser(r.TeMax, 1), FormatFixedUser(r.Capacity / 1000, 2),
                            FormatFixedUser(r.COP, 2)});
        }
        return rows;
    }
    void ClickHeader(int Col)
    {
        TvbkSortStringGrid& g = *Window->SGCompare;
        // CellRect is relative to the viewport, so the click has to go there and not to the grid
        // itself. Row 0 is the heading.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(Col, 0).center());
    }
    std::vector<double> Numbers(int Col)
    {
        std::vector<double> out;
        // Works on the displayed text, so it sees the rounded values. std::stod throws on an empty
        // text, so a test should first make sure that the grid holds results.
        for (const auto& row : Rows())
            out.push_back(std::stod(row[static_cast<std::size_t>(Col)]));
        return out;
    }
    std::vector<std::string> Texts(int Col)
    {
        std::vector<std::string> out;
        for (const auto& row : Rows())
            out.push_back(row[static_cast<std::size_t>(Col)]);
        return out;
    }
};

}  // namespace

TEST_F(VardelComparePage, TheGridHoldsTheListOfTheFilterChosenByRealEvents)
{
    testsupport::TestMessageRecorder boxes;
    TMainVardel& w = *Window;
    // The filters as a refill left them.
    EXPECT_EQ(w.CBFreqCompare->currentIndex(), 0);
    // The filter boxes have one entry per manufacturer and refrigerant of the database.
    EXPECT_EQ(w.CCBManufacCompare->ItemCount(), List.Count());
    EXPECT_EQ(w.CCBRefrigCompare->ItemCount(), List.RefrigList().Count());
    EXPECT_TRUE(
        SameTestCondition(w.FrameDesignConditionCompare->DesignCondition(), DefaultConditionMT(), true));

    // "50 Hz" by keys, the second manufacturer unticked in the open list.
    w.CBFreqCompare->setFocus();
    // One step down from "All" at index 0 reaches "50 Hz".
    QTest::keyClick(w.CBFreqCompare, Qt::Key_Down);
    EXPECT_EQ(w.CBFreqCompare->currentText(), "50 Hz");
    TvbkCheckComboBox& makers = *w.CCBManufacCompare;
    makers.setFocus();
    QTest::keyClick(&makers, Qt::Key_F4);
    ASSERT_TRUE(makers.view()->isVisible());
    // Row 1 is the second manufacturer, counted from 0. The rectangle is in coordinates of the
    // list's viewport, where the click is sent.
    const QRect second = makers.view()->visualRect(makers.ItemModel()->index(1, 0));
    QTest::mouseClick(makers.view()->viewport(), Qt::LeftButton, {}, second.center());
    // Closing the list with Escape must keep the changed tick, which the next line checks.
    QTest::keyClick(makers.view(), Qt::Key_Escape);
    ASSERT_FALSE(makers.Checked(1));
    TvbkStringList ticked;
    for (const QString& text : makers.CheckedTexts())
        ticked.Add(text.toStdString());
    // Exactly one fewer than the database has, so the click changed no other entry.
    ASSERT_EQ(ticked.Count(), List.Count() - 1);

    // A number edit keeps its value over a text that is none.
    dialogtest::TypeOver(w.EditVTo, "abc");
    // The 1000 matters further on as well: Expected uses it as the upper voltage limit.
    EXPECT_EQ(w.EditVTo->Value(), 1000);

    QTest::mouseClick(w.BtnCompare, Qt::LeftButton);
    // The expected rows come from the same list class as the grid's. This therefore tests how the
    // page passes on its fields and formats the results, while the evaluation is tested without
    // widgets above.
    const auto expected = Expected({f50}, ticked);
    // Guards against two empty results being accepted as equal.
    ASSERT_GT(expected.size(), 5u);
    EXPECT_EQ(Rows(), expected);
    for (const auto& row : Rows())
        EXPECT_NE(row[5], "60Hz");
    const char* const headers[] = {"Manufacturer", "Name",           "Type",        "Motor",
                                   "Refrigerant",  "Frequency [Hz]", "Voltage [V]", "Te min [°C]",
                                   "Te max [°C]",  "Capacity [kW]",  "COP [-]"};
    ASSERT_EQ(w.SGCompare->ColCount(), 11);
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(w.SGCompare->GetCells(c, 0), headers[c]);
    EXPECT_GT(w.SGCompare->GetColWidths(0), 20) << "the columns fit their texts";

    // Once more: the same grid.
    QTest::mouseClick(w.BtnCompare, Qt::LeftButton);
    // A second run must replace the rows and not append to them.
    EXPECT_EQ(Rows(), expected);

    // Nothing ticked: the header and one empty row.
    makers.DeselectAllAction->trigger();
    QTest::mouseClick(w.BtnCompare, Qt::LeftButton);
    EXPECT_EQ(w.SGCompare->RowCount(), 2);
    EXPECT_EQ(w.SGCompare->GetCells(0, 0), "Manufacturer");
    // The one body row has eleven empty cells, so no result of the previous run is left in it.
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{std::vector<std::string>(11, "")}));
}

TEST_F(VardelComparePage, HeaderClicksSortEachColumnInItsOwnAlternation)
{
    TMainVardel& w = *Window;
    QTest::mouseClick(w.BtnCompare, Qt::LeftButton);
    ASSERT_GT(w.SGCompare->RowCount(), 5);
    // Read from the back, a descending column is ascending. Equal neighbours pass in both
    // directions, so repeated values do no harm.
    const auto descending = [](std::vector<double> V) { return std::is_sorted(V.rbegin(), V.rend()); };
    const auto ascending = [](std::vector<double> V) { return std::is_sorted(V.begin(), V.end()); };

    ClickHeader(9);
    EXPECT_TRUE(descending(Numbers(9))) << "the first click on the capacity sorts descending";
    ClickHeader(9);
    EXPECT_TRUE(ascending(Numbers(9)));
    ClickHeader(10);
    EXPECT_TRUE(descending(Numbers(10)));
    ClickHeader(6);
    // Sorted as text, 1000.0 would come before 230.0; the numeric order puts it last.
    EXPECT_TRUE(ascending(Numbers(6))) << "as numbers";
    ClickHeader(6);
    EXPECT_TRUE(descending(Numbers(6)));
    ClickHeader(1);
    std::vector<std::string> names = Texts(1);
    // The names are compared without regard to case, as the grid is expected to sort them; a plain
    // comparison of strings would put capitals first.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& A, const std::string& B) {
        return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) < 0;
    })) << "as text";
    ClickHeader(1);
    names = Texts(1);
    EXPECT_TRUE(std::is_sorted(names.rbegin(), names.rend(), [](const std::string& A, const std::string& B) {
        return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) < 0;
    }));
    // Column 10 keeps its own turn: now ascending.
    ClickHeader(10);
    // The COP column was last sorted descending, before the clicks on columns 6 and 1. A turn
    // shared by all the columns would not guarantee ascending here.
    EXPECT_TRUE(ascending(Numbers(10)));
}

TEST_F(VardelComparePage, TheExportStartsWithTheConditionAndTheFilter)
{
    TMainVardel& w = *Window;
    TTestCondition custom = DefaultConditionMT();
    w.FrameDesignConditionCompare->SetDesignCondition(custom);
    QTest::mouseClick(w.BtnCompare, Qt::LeftButton);
    // A text that looks like a formula, to see that the export writes it as text.
    w.SGCompare->SetCells(0, 1, "=1+1");
    std::vector<fs::path> opened;
    // Replaces the opening of the finished file, so that no external program starts and the test
    // learns the path. Returning true reports success to the export.
    const TvbkDocumentOpener previous = vbkSetDocumentOpener([&](const fs::path& File) {
        opened.push_back(File);
        return true;
    });
    QTest::mouseClick(w.BtnExportCompare, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    const xlsxtest::Workbook book = xlsxtest::Read(opened[0]);
    const xlsxtest::Sheet& sheet = book.Sheets.at(0);
    // A missing cell reads as an empty text, so a gap shows up as a mismatch with the row's number
    // and not as an exception.
    const auto cell = [&](const std::string& Ref) {
        return sheet.Cells.count(Ref) ? sheet.Cells.at(Ref).Text : std::string();
    };
    const std::vector<std::string> headings = {
        "Design condition: Custom, MBP",
        "  Te: -10.0",
        "  Tc: 40.0",
        "  DTsh: 10.0",
        "  DTsc: 0.0",
        "Filter:",
        "  Frequency: All",
        "  Voltage from: " + w.EditVFrom->text().toStdString() + " to " + w.EditVTo->text().toStdString() +
            " V",
        "  Capacity from: " + w.EditCapacityFrom->text().toStdString() + " to " +
            w.EditCapacityTo->text().toStdString() + " kW",
        "  Refrigerants: " + w.CCBRefrigCompare->DisplayText().toStdString(),
        "  Manufacturers: " + w.CCBManufacCompare->DisplayText().toStdString(),
        "  Compressors: Reciprocating, Scroll, Screw, Centrifugal, Rolling Piston",
        "  TeMin less than: " + w.EditTeMinCompare->text().toStdString() + " and TeMax larger than " +
            w.EditTeMaxCompare->text().toStdString() + " °C",
        ""};
    // The 14 headings fill rows 1 to 14, the last of them blank. The table's own heading therefore
    // stands in row 15 and its first result in row 16.
    for (std::size_t i = 0; i < headings.size(); ++i)
        EXPECT_EQ(cell("A" + std::to_string(i + 1)), headings[i]) << i;
    EXPECT_EQ(cell("A15"), "Manufacturer");
    // K is the eleventh column, so the whole width of the grid was exported.
    EXPECT_EQ(cell("K15"), "COP [-]");
    EXPECT_EQ(cell("B16"), w.SGCompare->GetCells(1, 1));
    // The text alone would not be enough: the cell must be stored as a string and without a
    // formula for "=1+1" to stay as typed.
    EXPECT_TRUE(sheet.Cells.at("A16").IsString);
    EXPECT_FALSE(sheet.Cells.at("A16").HasFormula);
    EXPECT_EQ(cell("A16"), "=1+1");

    // A transcritical condition names the gas-cooler pressure and outlet.
    w.FrameDesignConditionCompare->SetDesignCondition(DefaultConditionMTTrans());
    const TTestCondition trans = w.FrameDesignConditionCompare->DesignCondition();
    ASSERT_TRUE(trans.Transcritical);
    opened.clear();
    QTest::mouseClick(w.BtnExportCompare, Qt::LeftButton);
    // The opener refers to the local list of opened files, so it has to be replaced before this
    // test ends.
    vbkSetDocumentOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    const xlsxtest::Workbook transBook = xlsxtest::Read(opened[0]);
    const xlsxtest::Sheet& second = transBook.Sheets.at(0);
    // In a transcritical condition the field Tc carries the gas-cooler pressure and DTsc the gas
    // cooler's outlet temperature, which is why the same fields appear under other labels.
    EXPECT_EQ(second.Cells.at("A3").Text, "  Pgc: " + FormatFixedUser(trans.Tc, 1));
    EXPECT_EQ(second.Cells.at("A5").Text, "  Tgo: " + FormatFixedUser(trans.DTsc, 1));
}

TEST_F(VardelComparePage, AFailingExportShowsOneBoxAndLeavesTheGrid)
{
    QTest::mouseClick(Window->BtnCompare, Qt::LeftButton);
    const auto before = Rows();
    // A file stands where the export folder would be.
    fs::create_directories(Home.Home.data());
    // A plain file with the folder's name keeps the folder from being created. The temporary
    // stream closes at the end of the statement, so the file is in place before the click.
    std::ofstream(Home.Home.data() / "Zav") << "in the way";
    testsupport::TestMessageRecorder boxes;
    QTest::mouseClick(Window->BtnExportCompare, Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"Error exporting to Excel"});
    // Counts messages of any kind, so that a second box of another kind would be noticed too.
    EXPECT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(Rows(), before);
}

TEST_F(VardelComparePage, ARefillTicksNewManufacturersAndRefrigerantsAndResetsTheRest)
{
    TMainVardel& w = *Window;
    // These lines move the filters off their start values, so that the refill has something to
    // reset.
    w.CBFreqCompare->setCurrentIndex(2);
    w.CCBCompressorsCompare->SetChecked(1, false);
    TTestCondition other = DefaultConditionMT();
    other.TestConditionType = tcEN12900;
    w.FrameDesignConditionCompare->SetDesignCondition(other);
    w.EditVTo->SetValue(500);

    // What an import adds.
    auto comp = MakeCompressor("Zeta Imports", "Z1", "R1234yf", false);
    List.AddCompressor(std::move(comp));
    // The refrigerant list is kept apart from the compressors, and the page's refrigerant box
    // follows that list.
    List.AddToRefrigList("R1234yf");
    // Refilling the tree also refills the comparison filters; no separate call is made for the
    // page.
    w.FillCompressorTree("");

    const int maker = w.CCBManufacCompare->findText("Zeta Imports");
    // findText gives -1 for a missing entry, which must not be used as an index below.
    ASSERT_GE(maker, 0);
    EXPECT_TRUE(w.CCBManufacCompare->Checked(maker));
    EXPECT_EQ(w.CCBManufacCompare->ItemCount(), List.Count());
    const int refrigerant = w.CCBRefrigCompare->findText("R1234yf");
    ASSERT_GE(refrigerant, 0);
    EXPECT_TRUE(w.CCBRefrigCompare->Checked(refrigerant));
    // As many ticks as refrigerants, so the old entries are ticked as well as the new one.
    EXPECT_EQ(w.CCBRefrigCompare->CheckedTexts().size(), List.RefrigList().Count());
    EXPECT_EQ(w.CBFreqCompare->currentText(), "All");
    // The five type bits are set again, including the one unticked above.
    EXPECT_EQ(w.CCBCompressorsCompare->CheckedMask(), 0x1Fu);
    EXPECT_TRUE(
        SameTestCondition(w.FrameDesignConditionCompare->DesignCondition(), DefaultConditionMT(), true));
    EXPECT_EQ(w.EditVTo->Value(), 500) << "the number fields keep their values";
}

TEST_F(VardelComparePage, ScreenshotOfTheComparison)
{
    Window->resize(1400, 900);
    QTest::mouseClick(Window->BtnCompare, Qt::LeftButton);
    // Lets the pending layout and paint events run, so that the widths measured below and the
    // picture belong to the new size.
    QApplication::processEvents();
    // The list is there and every text fits its column.
    const TvbkSortStringGrid& g = *Window->SGCompare;
    ASSERT_GT(g.RowCount(), 1);
    const QFontMetrics metrics(g.font());
    // Starts at row 0, because the headings must fit their columns too.
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c)
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(g.GetCells(c, r))), g.GetColWidths(c))
                << g.GetCells(c, r);
    testsupport::SaveScreenshot(*Window, "compare");
}

// ---------------------------------------------------------------------------
// Statistics

// A database whose counts are known by construction: Alpha has two
// standard and one user compressor, Beta three standard, Userland two user.
// File > Database Statistics, chosen by mouse, shows them per manufacturer
// and in sum.
TEST_F(VardelEval, TheStatisticsCountStandardAndUserCompressorsPerManufacturer)
{
    // A local database, so the window must be given its own back before the test ends.
    TvbkManufacturerList counted;
    counted.AddCompressor(MakeCompressor("Alpha", "A1", "R404A", false));
    counted.AddCompressor(MakeCompressor("Alpha", "A2", "R134a", false));
    // The last argument marks a user compressor. The refrigerants vary within a manufacturer to
    // show that they do not affect the counts.
    counted.AddCompressor(MakeCompressor("Alpha", "A3", "R404A", true));
    counted.AddCompressor(MakeCompressor("Beta", "B1", "R290", false));
    counted.AddCompressor(MakeCompressor("Beta", "B2", "R290", false));
    counted.AddCompressor(MakeCompressor("Beta", "B3", "R134a", false));
    counted.AddCompressor(MakeCompressor("Userland", "U1", "R290", true));
    counted.AddCompressor(MakeCompressor("Userland", "U2", "R290", true));
    Window->FManList = &counted;
    bool shown = false;
    dialogtest::TNextModal look([&](QDialog& Dialog) {
        auto& dlg = static_cast<TDatabaseStatsDlg&>(Dialog);
        // The checks in this handler run only if the dialog opens. The flag lets the test fail
        // when it does not.
        shown = true;
        EXPECT_EQ(dlg.windowTitle(), "Database statistics");
        const TvbkStringGrid& g = *dlg.SGStats;
        const std::vector<std::vector<std::string>> rows{
            {"Manufacturer", "Standard compressors", "User compressors", "Total compressors"},
            {"Alpha", "2", "1", "3"},
            {"Beta", "3", "0", "3"},
            {"Userland", "0", "2", "2"},
        };
        ASSERT_EQ(g.RowCount(), static_cast<int>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                EXPECT_EQ(g.GetCells(static_cast<int>(c), static_cast<int>(r)), rows[r][c]) << r << "," << c;
        // The sums over the three manufacturers: 2 + 3 + 0 standard, 1 + 0 + 2 user and 3 + 3 + 2
        // in total.
        EXPECT_EQ(dlg.EditStandardComps->text(), "5");
        EXPECT_EQ(dlg.EditUserComps->text(), "3");
        EXPECT_EQ(dlg.EditTotalComps->text(), "8");
        testsupport::SaveScreenshot(dlg, "statistics");
        // Closes the dialog, so that the menu command can finish and the test can go on.
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(testsupport::ChooseMenuEntry(*Window, {"File", "Database Statistics"}, testsupport::TMenuOpening::Mouse));
    // The window must not keep a pointer to the local database, which is destroyed at the end of
    // this function.
    Window->FManList = &List;
    EXPECT_TRUE(shown);
}
