// The life-cycle cost frame: the figures it shows against the life-cycle
// cost arithmetic, the comparison with the reference (payback, internal
// rate, differences; a saving without extra investment not compared), costs
// typed into the grids, the Update path and its event, the lifetime's
// limit, the lying bars and the accumulated-cost lines read back, the texts
// painted onto the bars, the evaporative coolers with an injected water-cost
// dialog, the details folded away, the page-size copy, and the frame as a
// user sees it.
#include "CvbkCanvasPanel.h"
#include "CvbkChart.h"
#include "CvbkGrids.h"
#include "CvbkNumInp.h"
#include "CvbkPanel.h"
#include "CvbkSortStringGrid.h"
#include "FLifeCycleCosts.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkWaterCostDialog.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkChartUtils.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"

#include "../plot/PlotTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextItem>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests fill this by position, so the order of the fields matters: {"A", 100, 0, 10} is
// equipment 100, installation 0 and maintenance 10, and the fields left out stay 0. An mCirc above
// 0 makes the system appear among the evaporative coolers.
struct TEntry {
    std::string Name;
    double Equipment = 0;
    double Installation = 0;
    double Maintenance = 0;
    double ETotal = 0;
    double EnergyPrice = 0;
    double mCirc = 0;
};

// The frame as the main window fills it: entries, their costs, FillGrid,
// the settings, FillGrid and the Update path.
void Fill(TLCCFrame& Frame, const std::vector<TEntry>& Entries, double Interest = 4, double Inflation = 2,
          double LifeTime = 10, const std::string& Currency = "EUR")
{
    // Old entries go first, so a pointer got from SetLCCCalcInfo before a Fill must not be used
    // after it.
    Frame.ClearLCCInfo();
    for (const TEntry& e : Entries) {
        auto info = std::make_unique<TvbkLCCCalcInfo>();
        info->CalcName = e.Name;
        info->ETotal = e.ETotal;
        info->RainwaterInfo.SetmCirc(e.mCirc);
        Frame.AddLCCInfo(std::move(info));
    }
    for (int i = 0; i < static_cast<int>(Entries.size()); ++i) {
        // In spite of its name, SetLCCCalcInfo hands out entry i for reading and writing. The
        // frame owns the entry since AddLCCInfo took it over.
        TvbkLCCCalcInfo* info = Frame.SetLCCCalcInfo(i);
        const TEntry& e = Entries[static_cast<std::size_t>(i)];
        info->LifeCycleCost.SetEquipmentCost(e.Equipment);
        info->LifeCycleCost.SetInstallationCost(e.Installation);
        info->LifeCycleCost.SetMaintenanceCost(e.Maintenance);
        info->LifeCycleCost.SetEnergyPrice(e.EnergyPrice);
    }
    // The Update path takes costs from the grid cells, so the cells have to hold the entries'
    // costs before CalcLCCInfo runs. One Fill raises OnUpdated twice, through SetLCCInfo and
    // through CalcLCCInfo.
    Frame.FillGrid();
    Frame.SetLCCInfo(Currency, Interest, Inflation, LifeTime);
    Frame.FillGrid();
    Frame.CalcLCCInfo();
}

std::string Cell(TvbkSortStringGrid* Grid, int Col, int Row)
{
    return Grid->GetCells(Col, Row);
}

// Keys reach an edit only in an active window, and bar and cell rectangles are meaningful only
// after layout, hence the waits and the final processEvents. A failed ASSERT leaves this helper,
// not the test that called it.
void ShowFrame(QWidget& W, int Width = 1000, int Height = 760)
{
    W.resize(Width, Height);
    W.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
    W.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W));
    QApplication::processEvents();
}

class LCCFrame : public ::testing::Test {
protected:
    // The unit system is shared by the whole program, so it is set anew before each test rather
    // than taken over from the one before.
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
    }
};

// The one present-value factor of the frame's settings.
double Factor(double Interest, double Inflation, double Years)
{
    // The real rate takes inflation out of the interest: for 4 and 2 percent it is 0.02 / 1.02 =
    // 0.0196, shown as 1.96. Over 10 years this gives a factor of about 9.001, so 1,000 a year are
    // worth 9,001 today. Equal rates give 0, and the factor is then the number of years.
    return PresentValueFactor((Interest - Inflation) / 100.0 / (1.0 + Inflation / 100.0), Years);
}

// A water-cost dialog that answers as the test says and tells what it got.
class TFakeWaterDialog : public TvbkWaterCostDialogService {
public:
    // Installs itself for its lifetime and puts the former dialog back when destroyed. It has to
    // outlive the frame that asks for it, so tests declare it before the frame. FBefore is only
    // kept, not owned.
    TFakeWaterDialog() : FBefore(vbkSetWaterCostDialog(this)) {}
    ~TFakeWaterDialog() override { vbkSetWaterCostDialog(FBefore); }

    std::string CurrencyStr() const override { return Currency; }
    void SetCurrencyStr(const std::string& Value) override
    {
        Currency = Value;
        Calls.push_back("SetCurrencyStr");
    }
    // These three setters keep their value without an entry in Calls, so the expected call lists
    // name only the steps whose order is tested.
    void SetLifeTime(double Value) override { LifeTime = Value; }
    void SetInterestRate(double Value) override { Interest = Value; }
    void SetInflationRate(double Value) override { Inflation = Value; }
    void SetValues(const TvbkRainwaterInfo& Info) override
    {
        ShownCirc = Info.mCirc();
        Calls.push_back("SetValues");
    }
    bool Execute() override
    {
        Calls.push_back("Execute");
        return AnswerOK;
    }
    // The amounts differ from each other so that the sums show where each one went: equipment 2000
    // + 500 = 2,500, maintenance 100 + 40 = 140, installation 300 alone.
    void GetValues(TvbkRainwaterInfo& Info) override
    {
        Calls.push_back("GetValues");
        Info.SetInstallationCosts(300);
        Info.SetEquipmentCosts(2000);
        Info.SetMaintenanceCosts(100);
        Info.SetRWEquipmentCosts(500);
        Info.SetRWMaintenanceCosts(40);
    }
    void UpdateUnits() override { Calls.push_back("UpdateUnits"); }

    bool AnswerOK = true;
    std::string Currency;
    double LifeTime = 0, Interest = 0, Inflation = 0, ShownCirc = 0;
    std::vector<std::string> Calls;

private:
    TvbkWaterCostDialogService* FBefore;
};

// A painting surface that keeps every text drawn on it with its place and
// font.
class TTextEngine : public QPaintEngine {
public:
    struct TText {
        QString Text;
        QPointF Baseline;
        QFont Font;
    };
    // Claiming the full set of features keeps QPainter from emulating what an engine lacks, so
    // texts arrive in drawTextItem as texts. begin() has to return true, or the painter would not
    // become active.
    TTextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Qt passes the start of the baseline here, not the top left corner. The tests subtract the
    // font's ascent to get the top of a text.
    void drawTextItem(const QPointF& P, const QTextItem& Item) override
    {
        Texts.push_back({Item.text(), P, Item.font()});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<TText> Texts;
};

class TTextDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &Engine; }
    // Mutable because paintEngine() is const in Qt but has to return an engine that can be
    // changed, and this one collects the texts.
    mutable TTextEngine Engine;

protected:
    // A large surface of 96 dpi, so that fonts given in points come out at the pixel size of a 96
    // dpi screen. The scaled ratio is a fixed-point number in Qt: a ratio of 1 is reported as 1 x
    // devicePixelRatioFScale().
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmWidth:
            return 2000;
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(Metric);
        }
    }
};

// The texts the frame paints onto its bars, with the chart drawn as shown.
std::vector<TTextEngine::TText> PaintedTexts(TLCCFrame& Frame)
{
    // The painter lives in an inner block so that it has ended before the texts are read and
    // before the device goes. The handler is called directly, with the font of the bottom axis,
    // which the tests take as the base size. Bar positions are those of the chart's current
    // layout.
    TTextDevice device;
    {
        QPainter painter(&device);
        painter.setFont(Frame.LCCChart->BottomAxis().LabelsFont().Font());
        Frame.LCCChartAfterDraw(*Frame.LCCChart, painter);
    }
    return device.Engine.Texts;
}

// Better costs 1,000 more to buy and saves 250 a year: paid back after 1000 / 250 = 4.0 years,
// with an internal rate of 21.41 percent over 10 years.
const std::vector<TEntry> Compared = {{"Reference", 10000, 0, 3000}, {"Better", 11000, 0, 2750}};

}  // namespace

TEST_F(LCCFrame, ShowsTheLifeCycleArithmeticOfItsSettings)
{
    TLCCFrame frame;
    Fill(frame, {{"Pack", 0, 0, 1000}});
    // Column 0 holds the captions and column i + 1 holds system i. The rows are 1 the real
    // interest rate, 2 the internal rate, 3 the yearly maintenance, 4 the payback, 5 the initial
    // cost, 6 and 7 the present values of maintenance and energy, and 8 their total with the
    // initial cost.
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 1), "1.96");
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 6), "9,001 (100%)");
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 5), "0 (0%)");
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 3), "1,000");

    // Interest equal to inflation: no discounting.
    Fill(frame, {{"Pack", 5000, 1000, 1000, 2000, 0.5}}, 3, 3, 10);
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 1), "0.00");
    const TvbkLifeCycleCost& same = frame.SetLCCCalcInfo(0)->LifeCycleCost;
    // Without discounting the parts are 5000 + 1000 = 6,000, 10 x 1000 = 10,000 for maintenance
    // and 10 x 2000 x 0.5 = 10,000 for energy, together 26,000.
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 5), "6,000 (" + std::to_string(same.InitialCostPct()) + "%)");
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 6), "10,000 (" + std::to_string(same.PVMaintenanceCostPct()) + "%)");
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 7), "10,000 (" + std::to_string(same.PVEnergyCostPct()) + "%)");
    // Rounded one by one, the shares 23.08, 38.46 and 38.46 would give 23 + 38 + 38 = 99. The
    // shares shown have to add up to 100, which is why the cells above are compared with the
    // object's own percentages.
    EXPECT_EQ(same.InitialCostPct() + same.PVMaintenanceCostPct() + same.PVEnergyCostPct(), 100);
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 8), "26,000");
    EXPECT_EQ(Cell(frame.SGAnnualCost, 1, 1), "2000.00");

    // A lifetime of 7.5 years: present values and plot steps of 7.5 years,
    // the internal rate's yearly flows over 8.
    Fill(frame, Compared, 4, 2, 7.5);
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 2, 6),
              vbkFormatNumber(2750 * Factor(4, 2, 7.5), 0) + " (" +
                  std::to_string(frame.SetLCCCalcInfo(1)->LifeCycleCost.PVMaintenanceCostPct()) + "%)");
    // Entry 0 is the extra investment and the eight others are yearly savings of 250. The same
    // rate over seven years is worked out too, to make sure that the two differ in the two
    // decimals shown; otherwise the comparison with the cell would prove nothing.
    std::vector<double> flows(9, 250.0);
    flows[0] = -1000.0;
    const std::string irr8 = vbkFormatNumber(100.0 * InternalRateOfReturn(0.1, flows), 2);
    flows.pop_back();
    EXPECT_NE(vbkFormatNumber(100.0 * InternalRateOfReturn(0.1, flows), 2), irr8);
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 2, 2), irr8);
    const TvbkChartSeries* line = frame.LCCPlot->Series(1);
    // The line has 100 steps and therefore 101 points, the first at year 0. One step is 7.5 / 100
    // = 0.075 years.
    ASSERT_EQ(line->Count(), 101);
    EXPECT_DOUBLE_EQ(line->XValue(1), 0.075);
    EXPECT_DOUBLE_EQ(line->XValue(100), 7.5);
}

TEST_F(LCCFrame, ComparesEachSystemWithTheReference)
{
    TLCCFrame frame;
    Fill(frame, Compared);
    const TvbkLCCCalcInfo* ref = frame.SetLCCCalcInfo(0);
    const TvbkLCCCalcInfo* better = frame.SetLCCCalcInfo(1);
    // The system with the lower initial cost is the reference here, 10,000 against 11,000.
    EXPECT_EQ(frame.ReferenceCalc(), ref);
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 2, 4), "4.0");
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 2, 2), "21.41");
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 2, 3), "2,750 (-250)");
    // Differences are system minus reference, so a negative one is a saving: 1000 - 250 x 9.001 is
    // about -1,250 over the lifetime.
    const double lccDiff = 1000.0 - 250.0 * Factor(4, 2, 10);
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 2, 8),
              vbkFormatNumber(better->LifeCycleCost.LifeCycleCost(), 0) + " (" + vbkFormatNumber(lccDiff, 0) + ")");
    EXPECT_DOUBLE_EQ(better->PayBack, 4.0);
    EXPECT_NEAR(better->InternalRate, 21.41, 0.005);
    // The reference: no comparison, no differences.
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 2), "-");
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 4), "-");
    // -1000 marks a figure that was not worked out, and the grid shows it as a dash. It is not a
    // rate, so code that reads InternalRate or PayBack has to test for it.
    EXPECT_EQ(ref->InternalRate, -1000);
    EXPECT_EQ(ref->PayBack, -1000);
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 3), "3,000");
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 1, 8), vbkFormatNumber(ref->LifeCycleCost.LifeCycleCost(), 0));
    EXPECT_EQ(Cell(frame.SGAnnualCost, 1, 1), "0.00");
    EXPECT_EQ(Cell(frame.SGAnnualCost, 2, 1), "0.00 (0)");
    EXPECT_EQ(Cell(frame.SGAnnualCost, 2, 2), "0.00 (0)");

    // One row for each way a comparison can end without a normal rate. RefIdx counts only with
    // Fixed set: in the third row it is 0, but B at index 1 becomes the reference as the first
    // with the lowest initial cost. In the fourth row 6000 + 4000 equals 10000, so installation
    // counts as investment.
    struct TCase {
        const char* What;
        std::vector<TEntry> Entries;
        bool Fixed;
        int RefIdx;
        int Reference;  // the reference the frame takes
        int Compared;   // the column read
        const char* Irr;
        const char* Payback;
        double InternalRate;
    };
    const std::vector<TCase> cases = {
        {"fixed reference dearer to buy", Compared, true, 1, 1, 0, "0.00", "0.0", 0.0},
        {"dearer and saving nothing", {{"A", 10000, 0, 3000}, {"B", 11000, 0, 3000}}, false, 0, 0, 1, "-100.00", "1E10",
         -100.0},
        {"first of two equally cheap", {{"A", 12000, 0, 900}, {"B", 10000, 0, 3000}, {"C", 10000, 0, 2000}}, false, 0, 1,
         2, "-", "0.0", -1000.0},
        {"saving without extra investment", {{"A", 10000, 0, 3000}, {"B", 6000, 4000, 2750}}, false, 0, 0, 1, "-", "0.0",
         -1000.0},
    };
    for (const TCase& c : cases) {
        // The choice of the reference has to be set before Fill, because Fill runs the calculation
        // that uses it.
        frame.SetFixedReference(c.Fixed);
        frame.SetRefIdx(c.RefIdx);
        Fill(frame, c.Entries);
        EXPECT_EQ(frame.ReferenceCalc(), frame.SetLCCCalcInfo(c.Reference)) << c.What;
        EXPECT_EQ(Cell(frame.SGLifeCycleCost, c.Compared + 1, 2), c.Irr) << c.What;
        EXPECT_EQ(Cell(frame.SGLifeCycleCost, c.Compared + 1, 4), c.Payback) << c.What;
        EXPECT_NEAR(frame.SetLCCCalcInfo(c.Compared)->InternalRate, c.InternalRate, 1e-9) << c.What;
        EXPECT_EQ(Cell(frame.SGLifeCycleCost, c.Reference + 1, 2), "-") << c.What;
    }
    // A dearer system that never pays back keeps its -100.00.
    frame.SetFixedReference(false);
    // B costs 1,000 more to buy and then another 500 more each year, so the yearly flows are
    // negative as well.
    Fill(frame, {{"A", 10000, 0, 3000}, {"B", 11000, 0, 3500}});
    EXPECT_EQ(Cell(frame.SGLifeCycleCost, 2, 2), "-100.00");
}

TEST_F(LCCFrame, CostsAreTypedIntoTheGridsAndTheUpdatePathRaisesItsEvent)
{
    // Collects the messages the frame raises; the range message for the lifetime is read from it
    // further down.
    testsupport::TestMessageRecorder boxes;
    TLCCFrame frame;
    int updated = 0;
    frame.OnUpdated = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &frame);
        ++updated;
    };
    Fill(frame, {{"A", 100, 0, 10}, {"B", 200, 0, 20}});
    EXPECT_EQ(updated, 2);  // SetLCCInfo and CalcLCCInfo
    // Neither filling the grids nor clearing the entries is an update, so the counter has to stay
    // at 2.
    frame.FillGrid();
    frame.ClearLCCInfo();
    EXPECT_EQ(updated, 2);
    // Without entries: one empty data column, nothing drawn, Update still
    // reports.
    for (TvbkSortStringGrid* grid : {frame.SGInitialCost, frame.SGAnnualCost, frame.SGLifeCycleCost}) {
        EXPECT_EQ(grid->ColCount(), 2);
        for (int r = 0; r < grid->RowCount(); ++r) {
            EXPECT_EQ(Cell(grid, 1, r), "");
        }
    }
    EXPECT_EQ(frame.LCCChart->SeriesCount(), 0);
    EXPECT_EQ(frame.LCCPlot->SeriesCount(), 0);
    EXPECT_TRUE(PaintedTexts(frame).empty());
    QTest::mouseClick(frame.UpdateLCCBtn, Qt::LeftButton);
    EXPECT_EQ(updated, 3);

    Fill(frame, {{"A", 100, 0, 10}, {"B", 200, 0, 20}});
    updated = 0;
    ShowFrame(frame);
    // A click selects the cell, the keys go to the grid, which opens its in-place editor, and
    // Return commits the text. Where a cell refuses editing there is no visible editor, and Return
    // is left out.
    const auto typeInto = [](TvbkSortStringGrid* Grid, int Col, int Row, const QString& Text) {
        const QRect r = Grid->CellRect(Col, Row);
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, r.center());
        QTest::keyClicks(Grid, Text);
        if (Grid->InplaceEditor() != nullptr && Grid->InplaceEditor()->isVisible()) {
            QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Return);
        }
    };
    // Three kinds of input: a number with a thousands separator, read as 12500; a text that is no
    // number, which leaves the cost at 0 and stays in its cell; and a number with a decimal for
    // the second system.
    typeInto(frame.SGInitialCost, 1, 1, QStringLiteral("12,500"));
    typeInto(frame.SGInitialCost, 1, 2, QStringLiteral("abc"));
    typeInto(frame.SGAnnualCost, 2, 3, QStringLiteral("1500.7"));
    EXPECT_EQ(Cell(frame.SGInitialCost, 1, 1), "12,500");
    QTest::mouseClick(frame.UpdateLCCBtn, Qt::LeftButton);
    EXPECT_EQ(updated, 1);
    const TvbkLifeCycleCost& a = frame.SetLCCCalcInfo(0)->LifeCycleCost;
    EXPECT_EQ(a.EquipmentCost(), 12500);
    EXPECT_EQ(a.InstallationCost(), 0);
    EXPECT_EQ(Cell(frame.SGInitialCost, 1, 1), "12,500");
    EXPECT_EQ(Cell(frame.SGInitialCost, 1, 2), "abc");
    // The cost keeps its full value and only the cell is rounded: 1500.7 is shown as 1,501.
    // Calculating from the shown text again would lose the 0.7.
    EXPECT_EQ(frame.SetLCCCalcInfo(1)->LifeCycleCost.MaintenanceCost(), 1500.7);
    EXPECT_EQ(Cell(frame.SGAnnualCost, 2, 3), "1,501");
    // The energies are the calculation's: no editor on rows 1 and 2.
    for (int row : {1, 2, 3}) {
        QTest::mouseClick(frame.SGAnnualCost->viewport(), Qt::LeftButton, {},
                          frame.SGAnnualCost->CellRect(1, row).center());
        QTest::keyClicks(frame.SGAnnualCost, "7");
        // The editor may exist without being shown, so both are asked. Only the maintenance row,
        // row 3, may open it; Escape then closes it before the next step.
        const bool editing = frame.SGAnnualCost->InplaceEditor() != nullptr &&
                             frame.SGAnnualCost->InplaceEditor()->isVisible();
        EXPECT_EQ(editing, row == 3) << row;
        if (editing) {
            QTest::keyClick(frame.SGAnnualCost->InplaceEditor(), Qt::Key_Escape);
        }
    }
    EXPECT_FALSE(frame.SGLifeCycleCost->Options().Contains(goEditing));

    // The lifetime stops at 1000 years with the edit's range message.
    boxes.Messages.clear();
    // The old text is selected so that the typed 5000 replaces it. This way goes through the edit
    // and its message, while SetLCCInfo below passes a number directly and has to end at the same
    // limit of 1000.
    frame.EditLifeTime->setFocus();
    frame.EditLifeTime->selectAll();
    QTest::keyClicks(frame.EditLifeTime, "5000");
    QTest::mouseClick(frame.UpdateLCCBtn, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(boxes.Messages.empty());
    EXPECT_NE(boxes.Messages.front().Text.toStdString().find("1000"), std::string::npos)
        << boxes.Messages.front().Text.toStdString();
    frame.SetLCCInfo("EUR", 4, 2, 1e308);
    EXPECT_EQ(frame.SetLCCCalcInfo(0)->LifeCycleCost.LifeTime(), 1000.0);
}

TEST_F(LCCFrame, TheBarsAndLinesAreTheEntriesCosts)
{
    TLCCFrame frame;
    Fill(frame, {{"A", 10000, 2000, 3000, 20000, 0.2}, {"B", 30000, 0, 500, 10000, 0.2}, {"C", 5000, 0, 900, 40000, 0.2}});
    TvbkChart& chart = *frame.LCCChart;
    ASSERT_EQ(chart.SeriesCount(), 3);
    EXPECT_TRUE(chart.HorizontalBars());
    const char* titles[] = {"Initial cost", "Energy cost", "Maintenance"};
    double largest = 0;
    // The series are the cost parts and the points are the systems: series 0 is the initial cost,
    // 1 the energy and 2 the maintenance, and point i of each belongs to system i. Stacked, the
    // three make up one bar whose length is the life cycle cost.
    for (int i = 0; i < 3; ++i) {
        const TvbkLifeCycleCost& lcc = frame.SetLCCCalcInfo(i)->LifeCycleCost;
        const double parts[] = {lcc.InitialCost(), lcc.PVEnergyCost(), lcc.PVMaintenanceCost()};
        for (int k = 0; k < 3; ++k) {
            const TvbkChartSeries* s = chart.Series(k);
            EXPECT_EQ(s->Title().toStdString(), titles[k]);
            EXPECT_EQ(s->Kind(), cskBar);
            EXPECT_TRUE(s->Stacked());
            EXPECT_EQ(s->Label(i).toStdString(), frame.SetLCCCalcInfo(i)->CalcName);
            EXPECT_DOUBLE_EQ(s->YValue(i), parts[k]);
        }
        EXPECT_NEAR(parts[0] + parts[1] + parts[2], lcc.LifeCycleCost(), 1e-6);
        largest = std::max(largest, lcc.LifeCycleCost());
    }
    // The axis has to reach the longest whole bar, not the largest single part. NiceAxisScale
    // rounds high in place, and that result is the expected maximum.
    double low = 0, high = largest, step = 0;
    std::int32_t count = 0, minor = 0, decimals = 0;
    NiceAxisScale(low, high, step, count, minor, decimals, false);
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0.0);
    EXPECT_EQ(chart.BottomAxis().Maximum(), high);
    EXPECT_EQ(chart.BottomAxis().Increment(), step);
    // The axis title and the caption of row 8 have to be the same text, currency included.
    EXPECT_EQ(chart.BottomAxis().Title().toStdString(), Cell(frame.SGLifeCycleCost, 0, 8));
    EXPECT_EQ(chart.BottomAxis().Title().toStdString(), "Life cycle cost [EUR]");

    TvbkChart& plot = *frame.LCCPlot;
    ASSERT_EQ(plot.SeriesCount(), 3);
    // In this chart each system has one line. It starts at the initial cost in year 0 and ends in
    // the last year at the life cycle cost, so the end of the line and the length of the bar
    // agree.
    for (int i = 0; i < 3; ++i) {
        const TvbkLifeCycleCost& lcc = frame.SetLCCCalcInfo(i)->LifeCycleCost;
        const TvbkChartSeries* line = plot.Series(i);
        EXPECT_EQ(line->Title().toStdString(), frame.SetLCCCalcInfo(i)->CalcName);
        ASSERT_EQ(line->Count(), 101);
        EXPECT_EQ(line->XValue(0), 0.0);
        EXPECT_EQ(line->YValue(0), lcc.InitialCost());
        EXPECT_DOUBLE_EQ(line->XValue(100), 10.0);
        EXPECT_NEAR(line->YValue(100), lcc.LCCAtYear(10.0), 1e-6);
        EXPECT_NEAR(line->YValue(100), lcc.LifeCycleCost(), 1e-6);
        EXPECT_EQ(line->PenWidth(), 2);
    }
    EXPECT_EQ(plot.LeftAxis().Title().toStdString(), "Costs [EUR]");
    EXPECT_EQ(plot.BottomAxis().Title().toStdString(), "Lifetime [years]");
    EXPECT_EQ(plot.LeftAxis().Minimum(), 0.0);
}

TEST_F(LCCFrame, PaintsTheLifeCycleCostAndThePaybackOntoTheBars)
{
    TLCCFrame frame;
    ShowFrame(frame, 1000, 900);
    frame.MsgUpDownClick();  // the charts get the height
    Fill(frame, {{"A", 10000, 0, 1000, 10000, 0.2}, {"B", 11000, 0, 750, 10000, 0.2}, {"C", 12000, 0, 600, 5000, 0.2}});
    QApplication::processEvents();
    // Series 1 is the energy, the middle part of the stacked bar, and both texts are centred on
    // it.
    const TvbkChartSeries* energy = frame.LCCChart->Series(1);
    const QFont font = frame.LCCChart->BottomAxis().LabelsFont().Font();
    // QFontInfo tells the pixel size really used, also for a font that was set in points, where
    // QFont itself would answer -1.
    const int h0 = QFontInfo(font).pixelSize();
    const auto check = [&](bool Shrunk) {
        const std::vector<TTextEngine::TText> texts = PaintedTexts(frame);
        // The reference gets only its life cycle cost, the two others a payback as well: 1 + 2 + 2
        // = 5 texts. The index t follows them in the order of painting.
        ASSERT_EQ(texts.size(), 5u);
        std::size_t t = 0;
        for (int i = 0; i < 3; ++i) {
            const QRectF bar = energy->BarRect(i);
            const TTextEngine::TText& text1 = texts[t++];
            EXPECT_EQ(text1.Text.toStdString(), "Life cycle costs = " + Cell(frame.SGLifeCycleCost, i + 1, 8) + " EUR");
            const QFontMetrics m1(text1.Font);
            // Centred over the energy part.
            EXPECT_NEAR(text1.Baseline.x() + m1.horizontalAdvance(text1.Text) / 2.0, bar.center().x(), 1.5) << i;
            // From the baseline back to the top of the text, so that it can be compared with the
            // edges of the bar.
            const double top = text1.Baseline.y() - m1.ascent();
            EXPECT_EQ(text1.Font.pixelSize(), h0);
            if (i == 0) {
                // The reference: in the middle of its bar.
                EXPECT_NEAR(top + m1.height() / 2.0, bar.center().y(), 1.5);
                continue;
            }
            // With two texts on a bar, the first keeps to the upper half and the second begins at
            // the middle, so that they do not run into each other.
            EXPECT_GE(top, bar.top() - 1);
            EXPECT_LE(top + m1.height() / 2.0, bar.center().y());
            const TTextEngine::TText& text2 = texts[t++];
            EXPECT_EQ(text2.Text.toStdString(),
                      "Payback time = " + Cell(frame.SGLifeCycleCost, i + 1, 4) + " years");
            const QFontMetrics m2(text2.Font);
            EXPECT_NEAR(text2.Baseline.x() + m2.horizontalAdvance(text2.Text) / 2.0, bar.center().x(), 1.5);
            EXPECT_NEAR(text2.Baseline.y() - m2.ascent(), bar.top() + RoundHalfEven(bar.height() / 2), 1.0);
            if (Shrunk) {
                EXPECT_LT(text2.Font.pixelSize(), RoundHalfEven(1.5 * h0));
                // A shrunken font either fits half the bar or has stopped at the chart's own size,
                // the smallest one used.
                EXPECT_TRUE(text2.Font.pixelSize() == h0 || m2.height() <= bar.height() / 2)
                    << text2.Font.pixelSize();
            } else {
                EXPECT_EQ(text2.Font.pixelSize(), RoundHalfEven(1.5 * h0));
            }
        }
    };
    // Thick bars: the payback in one and a half times the font.
    ASSERT_GT(energy->BarRect(0).height() / 2, RoundHalfEven(1.5 * h0) * 1.3);
    check(false);
    // Thinner bars: the font shrinks until it fits half the bar, or stays
    // the chart's where no larger one fits.
    for (int height = 880; height > 250 && energy->BarRect(0).height() / 2 >= RoundHalfEven(1.5 * h0);
         height -= 10) {
        // The bars get their new height only once the layout has run, so the events are processed
        // before the loop looks at the bar again.
        frame.resize(1000, height);
        QApplication::processEvents();
    }
    // Half a bar now lies between the chart's font size and one and a half times that size. This
    // is the range in which the larger font no longer fits but some shrinking may still help.
    ASSERT_LT(energy->BarRect(0).height() / 2, RoundHalfEven(1.5 * h0));
    ASSERT_GT(energy->BarRect(0).height() / 2, h0);
    check(true);
    // The painted chart carries them inside the bars.
    const QImage shown = frame.LCCChart->grab().toImage();
    const QRectF bar = energy->BarRect(1);
    int dark = 0;
    for (int y = static_cast<int>(bar.top()) + 1; y < bar.bottom(); ++y) {
        for (int x = static_cast<int>(bar.left()) + 2; x < bar.right() - 2; ++x) {
            dark += qGray(shown.pixel(x, y)) < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100);
    // A system without energy cost: its text stands where the energy
    // part would begin.
    Fill(frame, {{"A", 1000, 0, 100}, {"B", 2000, 0, 50}});
    // One text for the reference and two for the other system. Its payback is written although
    // 1000 / 50 = 20 years is longer than the lifetime of 10.
    EXPECT_EQ(PaintedTexts(frame).size(), 3u);
    // No costs at all: nothing is written.
    Fill(frame, {{"A", 0, 0, 0}, {"B", 0, 0, 0}});
    EXPECT_TRUE(PaintedTexts(frame).empty());
}

// Twelve systems, all far cheaper than the reference: the texts on the
// short bars next to the axis stay inside the plot area (not over the axis
// and its labels, not beyond the right edge), and none overlaps another.
TEST_F(LCCFrame, TheTextsOnTheBarsStayInsideThePlotAreaAndApart)
{
    TLCCFrame frame;
    ShowFrame(frame, 1000, 900);
    frame.MsgUpDownClick();
    // The pack's total is about 4.18 million and that of System 1 about 38,000, so the bar of
    // System 1 takes about one percent of the longest one. A text centred on it would reach over
    // the axis unless it is moved.
    std::vector<TEntry> entries = {{"R404A pack", 400000, 0, 20000, 2000000, 0.2}};
    for (int i = 1; i < 12; ++i)
        entries.push_back({"System " + std::to_string(i), 1000.0 * i, 0, 100, 20000, 0.2});
    Fill(frame, entries);
    QApplication::processEvents();
    const QRect area = frame.LCCChart->PlotRect();
    const std::vector<TTextEngine::TText> texts = PaintedTexts(frame);
    // One system is the reference and gets one text, the other eleven get two each: 1 + 11 x 2 =
    // 23.
    ASSERT_EQ(texts.size(), 23u);
    std::vector<QRectF> boxes;
    for (const TTextEngine::TText& t : texts) {
        SCOPED_TRACE(t.Text.toStdString());
        const QFontMetrics m(t.Font);
        const QRectF box(t.Baseline.x(), t.Baseline.y() - m.ascent(), m.horizontalAdvance(t.Text), m.height());
        EXPECT_GE(box.left(), area.left());
        // QRect::right() is the last pixel inside the area, one less than its left edge plus its
        // width, hence the + 1.
        EXPECT_LE(box.right(), area.right() + 1);
        // Each box is compared with the ones before it, so each pair is tested once. Half a pixel
        // is taken off at the top and bottom so that two lines that merely touch do not count as
        // overlapping.
        for (const QRectF& other : boxes)
            EXPECT_FALSE(box.adjusted(0, 0.5, 0, -0.5).intersects(other.adjusted(0, 0.5, 0, -0.5)));
        boxes.push_back(box);
    }
    testsupport::SaveScreenshot(frame, "twelve-systems");
}

TEST_F(LCCFrame, EvaporativeCoolersAddTheirWaterCostsThroughTheDialog)
{
    // Declared before the frame so that it is destroyed after it.
    TFakeWaterDialog dialog;
    TLCCFrame frame;
    int updated = 0;
    frame.OnUpdated = [&](QObject*) { ++updated; };
    Fill(frame, {{"Dry", 1000, 0, 10}, {"Wet", 1000, 0, 10}});
    // The frame is not shown yet, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the group would appear together with the frame.
    EXPECT_FALSE(frame.GBEvapCooling->isVisibleTo(&frame));
    Fill(frame, {{"Dry", 1000, 0, 10}, {"Wet", 1000, 50, 10, 0, 0, 2.5}, {"Wet2", 1000, 0, 10, 0, 0, 1.0}}, 5, 1, 12,
         "USD");
    EXPECT_TRUE(frame.GBEvapCooling->isVisibleTo(&frame));
    // Only the systems with an mCirc above 0 are listed, so a position in the list is not the
    // index of the system: item 0 is "Wet", which is system 1.
    ASSERT_EQ(frame.CBCTSystems->count(), 2);
    EXPECT_EQ(frame.CBCTSystems->itemText(0), "Wet");
    EXPECT_EQ(frame.CBCTSystems->currentIndex(), 0);
    // A valid selection survives a rebuild, another falls back to the first.
    frame.CBCTSystems->setCurrentIndex(1);
    frame.FillGrid();
    EXPECT_EQ(frame.CBCTSystems->currentIndex(), 1);
    Fill(frame, {{"Wet", 1000, 0, 10, 0, 0, 2.5}, {"Dry", 1000, 0, 10}}, 5, 1, 12, "USD");
    EXPECT_EQ(frame.CBCTSystems->count(), 1);
    // The selected position 1 no longer exists in a list of one system, so the selection goes to
    // position 0.
    EXPECT_EQ(frame.CBCTSystems->currentIndex(), 0);

    // Cancel changes nothing.
    Fill(frame, {{"Dry", 1000, 0, 10}, {"Wet", 1000, 50, 10, 0, 0, 2.5}}, 5, 1, 12, "USD");
    ShowFrame(frame);
    updated = 0;
    dialog.AnswerOK = false;
    QTest::mouseClick(frame.BtnWaterConsumption, Qt::LeftButton);
    // The currency goes to the dialog before the values, and after Cancel the values are not
    // fetched. Neither the cells nor the update counter may move then.
    EXPECT_EQ(dialog.Calls, (std::vector<std::string>{"SetCurrencyStr", "SetValues", "Execute"}));
    EXPECT_EQ(dialog.Currency, "USD");
    EXPECT_EQ(dialog.Interest, 5);
    EXPECT_EQ(dialog.Inflation, 1);
    EXPECT_EQ(dialog.LifeTime, 12);
    EXPECT_EQ(dialog.ShownCirc, 2.5);
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(Cell(frame.SGInitialCost, 2, 1), "1,000");
    EXPECT_EQ(Cell(frame.SGInitialCost, 2, 2), "50");
    EXPECT_EQ(Cell(frame.SGAnnualCost, 2, 3), "10");

    // OK: equipment and tank, installation, maintenance and water.
    dialog.AnswerOK = true;
    dialog.Calls.clear();
    QTest::mouseClick(frame.BtnWaterConsumption, Qt::LeftButton);
    EXPECT_EQ(dialog.Calls, (std::vector<std::string>{"SetCurrencyStr", "SetValues", "Execute", "GetValues"}));
    EXPECT_EQ(updated, 1);
    // The dialog's amounts replace the old costs and are not added to them: installation goes from
    // 50 to 300 and maintenance from 10 to 100 + 40 = 140.
    EXPECT_EQ(Cell(frame.SGInitialCost, 2, 1), "2,500");
    EXPECT_EQ(Cell(frame.SGInitialCost, 2, 2), "300");
    EXPECT_EQ(Cell(frame.SGAnnualCost, 2, 3), "140");
    const TvbkLCCCalcInfo* wet = frame.SetLCCCalcInfo(1);
    // The costs behind the cells have followed: 2500 + 300 = 2800.
    EXPECT_EQ(wet->LifeCycleCost.InitialCost(), 2800);
    EXPECT_EQ(wet->LifeCycleCost.MaintenanceCost(), 140);
    EXPECT_EQ(wet->RainwaterInfo.RWEquipmentCosts(), 500);
    // The other system keeps its costs, which shows that the selected list item was led back to
    // the right system.
    EXPECT_EQ(Cell(frame.SGInitialCost, 1, 1), "1,000");

    // A unit change brings the dialog to the frame's currency, else its units.
    dialog.Calls.clear();
    // The frame still works in USD. The first call finds another currency in the dialog and sets
    // it; the second finds the same one and passes on the units instead.
    dialog.Currency = "EUR";
    frame.UpdateUnits();
    frame.UpdateUnits();
    EXPECT_EQ(dialog.Calls, (std::vector<std::string>{"SetCurrencyStr", "UpdateUnits"}));
}

TEST_F(LCCFrame, TheArrowFoldsTheDetailsAwayAndBack)
{
    TLCCFrame frame;
    Fill(frame, Compared);
    ShowFrame(frame);
    EXPECT_TRUE(frame.PanelDetails->isVisible());
    EXPECT_EQ(frame.MsgUpDown->toolTip(), "Click to maximize");
    // Kept to show that the charts gain height when the details go and return to exactly this
    // height afterwards.
    const int chartHeight = frame.PCLCC->height();
    QTest::mouseClick(frame.MsgUpDown, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(frame.PanelDetails->isVisible());
    EXPECT_EQ(frame.MsgUpDown->toolTip(), "Click to minimize");
    EXPECT_EQ(frame.MsgUpDownImageIndex(), 1);
    EXPECT_GT(frame.PCLCC->height(), chartHeight);
    QTest::mouseClick(frame.MsgUpDown, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(frame.PanelDetails->isVisible());
    EXPECT_EQ(frame.MsgUpDown->toolTip(), "Click to maximize");
    EXPECT_EQ(frame.MsgUpDownImageIndex(), 0);
    EXPECT_EQ(frame.PCLCC->height(), chartHeight);
}

TEST_F(LCCFrame, CopiesTheChartAtAPartOfThePageAndPutsThePanelBack)
{
    plottest::TFakePrinter printer;
    printer.Count = 0;
    printer.Index = -1;
    printer.DefaultIndex = -1;
    plottest::TScopedPrinter scoped(printer);
    TLCCFrame frame;
    Fill(frame, Compared);
    ShowFrame(frame);
    // The expected pixel sizes below hold only at 96 dpi, so the test stops here on another
    // resolution.
    ASSERT_EQ(frame.PanelLCCChart->logicalDpiX(), 96);
    std::vector<QSize> copied;
    const TvbkChartPictureSink before = vbkSetChartPictureSink([&](const QImage& Picture) {
        copied.push_back(Picture.size());
    });
    // Each panel back in its page's layout, filling the page again.
    const auto backInPlace = [](QWidget* Panel) {
        // The layout has to run before the geometry is read. An index of -1 would mean that the
        // panel has its parent again but not its place in the layout.
        QApplication::processEvents();
        QWidget* page = Panel->parentWidget();
        EXPECT_GE(page->layout()->indexOf(Panel), 0);
        EXPECT_EQ(Panel->geometry(), page->rect());
    };
    frame.CopyLCCChart();
    backInPlace(frame.PanelLCCChart);
    // The second panel is on the other page, which has to be the current one for its layout to
    // give it its full size.
    frame.PCLCC->setCurrentIndex(1);
    QApplication::processEvents();
    frame.CopyLCCPlot();
    backInPlace(frame.PanelLCCPlot);
    vbkSetChartPictureSink(before);
    // 0.8 of 210 mm and 0.6 of half of 297 mm at 96 dpi.
    EXPECT_EQ(copied, (std::vector<QSize>{QSize(635, 337), QSize(635, 337)}));
}

TEST_F(LCCFrame, ThreeSystemsAsAUserSeesThem)
{
    TLCCFrame frame;
    Fill(frame,
         {{"R404A pack", 42000, 8000, 1500, 61273.7, 0.18},
          {"R744 booster", 61000, 12000, 1800, 52000.4, 0.18},
          {"R744 booster, ejector", 68000, 12000, 1900, 47000.9, 0.18, 1.2}});
    ShowFrame(frame, 1100, 780);
    QApplication::processEvents();
    // At this width both input grids fit side by side: the splitter handle has no width and the
    // panel stays at 105 pixels. Below, at a width of 500, the handle appears and the panel grows
    // by 20 pixels to 125.
    EXPECT_EQ(frame.Splitter1->handleWidth(), 0);
    EXPECT_EQ(frame.PanelInput->height(), 105);
    testsupport::SaveScreenshot(frame, "diagram");
    frame.PCLCC->setCurrentIndex(1);
    QApplication::processEvents();
    testsupport::SaveScreenshot(frame, "plot");
    // Too narrow for both input grids: the splitter and room for a scroll bar.
    frame.resize(500, 780);
    QApplication::processEvents();
    EXPECT_GT(frame.Splitter1->handleWidth(), 0);
    EXPECT_EQ(frame.PanelInput->height(), 125);
}
