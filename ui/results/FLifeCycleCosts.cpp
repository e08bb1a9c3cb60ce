/*
 * Compares systems by life cycle cost in a widget with two input grids, a result grid, a stacked
 * bar chart and a line plot over the lifetime. Entry i of FLCCCalcInfos owns column i + 1 of the
 * grids and bar i of the chart, so these must stay in step. FillGrid builds the columns and writes
 * the entries' costs into them; from then on the cells and edit fields are the source, and
 * UpdateLCCBtnClick reads them back through TransferInputs, recalculates in CalcAndShowResults and
 * redraws. The texts painted on the bars come from the result grid, so the grid has to be finished
 * before the chart is drawn.
 */
#include "FLifeCycleCosts.h"

#include "CvbkCanvasPanel.h"
#include "CvbkChart.h"
#include "CvbkGrids.h"
#include "CvbkNumInp.h"
#include "CvbkPanel.h"
#include "CvbkSimplePayback.h"
#include "CvbkSortStringGrid.h"
#include "UvbkColorValues.h"
#include "UvbkEventBoundary.h"
#include "UvbkImageList.h"
#include "UvbkTranslate.h"
#include "UvbkWaterCostDialog.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkChartUtils.h"
#include "vbkGridUtil.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The longest lifetime the payback's yearly cash flows are built for.
constexpr double MaxLifeTime = 1000.0;
// The custom fixed rows of the grids.
constexpr TColor CustomFixedColor = 0xEBEBEB;
// The heights of the input panel with and without room for a scroll bar.
constexpr int InputHeight = 105;
// Used by ArrangeInputPanels when the two grids together are wider than the panel, so that a
// scroll bar does not cover the last row.
constexpr int InputHeightScrolling = 125;
constexpr int SplitterWidth = 4;

// The grids take std::string cells, while labels and buttons use the QString of vbkTranslate
// directly.
std::string Tr(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// Costs: the table form with thousands separators, no decimals.
std::string FormatCost(double Value)
{
    return vbkFormatNumber(Value, 0);
}

// Rates, energies and payback times: the same form without separators.
std::string FormatFixed(double Value, int Decimals)
{
    // The separators are taken out after formatting so that ReadFixed can parse the text again;
    // with a comma as separator "1,250.50" becomes "1250.50".
    std::string text = vbkFormatNumber(Value, Decimals);
    const char thousands = vbkUserFormatSettings().ThousandSeparator;
    text.erase(std::remove(text.begin(), text.end(), thousands), text.end());
    return text;
}

// " (+250)", " (-250)", " (0)".
std::string Difference(double Value)
{
    std::string text = FormatCost(Value);
    // The text is tested as well as the value: a difference of 0.3 is formatted as "0" and must
    // not read "+0". A negative value brings its own sign.
    if (Value > 0.0 && text != "0") {
        text = "+" + text;
    }
    return " (" + text + ")";
}

// A number the frame wrote itself (fixed form, no separators).
bool ReadFixed(const std::string& Text, double& Value)
{
    return vbkTextToFloat(Text, vbkUserFormatSettings().DecimalSeparator, Value);
}

// The limits set here are also the ones SetLCCInfo and TransferInputs clamp the lifetime to,
// through Min() and Max().
void SetUpNumInp(TvbkNumInp& Edit, double Min, double Max, double Value)
{
    Edit.SetDataType(dtDouble);
    Edit.SetNumericType(ntFixed);
    Edit.SetDecimals(2);
    Edit.SetMin(Min);
    Edit.SetMax(Max);
    Edit.SetValidate(vaMessage);
    Edit.SetValue(Value);
}

// Rows counts the header row. Column 0 holds the captions and row 0 the entry names, both fixed.
// The two columns are only the minimum; FillGrid widens the grid to one column for each entry.
TvbkSortStringGrid* NewGrid(QWidget* Parent, const char* Name, int Rows, bool Editing)
{
    auto* grid = new TvbkSortStringGrid(Parent);
    grid->setObjectName(QString::fromLatin1(Name));
    // The rows have fixed meanings that are addressed by number (row 3 of SGAnnualCost is the
    // maintenance cost), so sorting them would make TransferInputs read the wrong cells.
    grid->SetSortOnColumnClick(false);
    grid->SetColCount(2);
    grid->SetRowCount(Rows);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    TvbkGridOptions options = grid->Options();
    if (Editing) {
        options.Include(goEditing);
    }
    grid->SetOptions(options);
    return grid;
}

// The two pictures of MsgUpDown: an arrow up (the charts can grow over the
// details) and an arrow down (the details can come back).
QPixmap Arrow(bool Up)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    QPainterPath path;
    if (Up) {
        path.moveTo(8, 3);
        path.lineTo(14, 11);
        path.lineTo(2, 11);
    } else {
        path.moveTo(2, 5);
        path.lineTo(14, 5);
        path.lineTo(8, 13);
    }
    path.closeSubpath();
    painter.drawPath(path);
    return pixmap;
}

// Sets no text; Loaded writes the captions once the whole form exists.
QLabel* NewLabel(QWidget* Parent, const char* Name)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    return label;
}

}  // namespace

// Builds the form from top to bottom: settings, details, chart pages. The order at the end
// matters: ClearLCCInfo goes through FillGrid, which touches the grids, both charts, the combo box
// and the splitter, so it has to come after all of them are made.
TLCCFrame::TLCCFrame(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("LCCFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The settings, the Update button and the evaporative coolers.
    PanelTop = new TvbkPanel(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->SetBevelOuter(TBevelCut::bvNone);
    auto* top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(8, 6, 4, 6);
    top->setSpacing(12);
    auto* settings = new QGridLayout;
    settings->setHorizontalSpacing(6);
    settings->setVerticalSpacing(4);
    LblInterestCap = NewLabel(PanelTop, "LblInterestCap");
    EditInterest = new TvbkNumInp(PanelTop);
    EditInterest->setObjectName(QStringLiteral("EditInterest"));
    LblInterestUnit = NewLabel(PanelTop, "LblInterestUnit");
    LblInflationCap = NewLabel(PanelTop, "LblInflationCap");
    EditInflation = new TvbkNumInp(PanelTop);
    EditInflation->setObjectName(QStringLiteral("EditInflation"));
    LblInflationUnit = NewLabel(PanelTop, "LblInflationUnit");
    LblLifeTimeCap = NewLabel(PanelTop, "LblLifeTimeCap");
    EditLifeTime = new TvbkNumInp(PanelTop);
    EditLifeTime->setObjectName(QStringLiteral("EditLifeTime"));
    LblLifeTimeUnit = NewLabel(PanelTop, "LblLifeTimeUnit");
    // Each tuple is one row of the settings grid: caption, edit field, unit. The Update button
    // then goes into row 2, beside the lifetime.
    int row = 0;
    for (auto [cap, edit, unit] : {std::tuple{LblInterestCap, EditInterest, LblInterestUnit},
                                   std::tuple{LblInflationCap, EditInflation, LblInflationUnit},
                                   std::tuple{LblLifeTimeCap, EditLifeTime, LblLifeTimeUnit}}) {
        edit->setFixedWidth(80);
        settings->addWidget(cap, row, 0);
        settings->addWidget(edit, row, 1);
        settings->addWidget(unit, row, 2);
        ++row;
    }
    UpdateLCCBtn = new QPushButton(PanelTop);
    UpdateLCCBtn->setObjectName(QStringLiteral("UpdateLCCBtn"));
    UpdateLCCBtn->setMinimumWidth(90);
    settings->addWidget(UpdateLCCBtn, 2, 3, Qt::AlignLeft | Qt::AlignVCenter);
    settings->setColumnMinimumWidth(2, 40);
    top->addLayout(settings);

    GBEvapCooling = new QGroupBox(PanelTop);
    GBEvapCooling->setObjectName(QStringLiteral("GBEvapCooling"));
    auto* evap = new QGridLayout(GBEvapCooling);
    evap->setContentsMargins(8, 4, 8, 6);
    LblCTSystems = NewLabel(GBEvapCooling, "LblCTSystems");
    CBCTSystems = new QComboBox(GBEvapCooling);
    CBCTSystems->setObjectName(QStringLiteral("CBCTSystems"));
    CBCTSystems->setMinimumWidth(160);
    BtnWaterConsumption = new QPushButton(GBEvapCooling);
    BtnWaterConsumption->setObjectName(QStringLiteral("BtnWaterConsumption"));
    evap->addWidget(LblCTSystems, 0, 0, 1, 2);
    evap->addWidget(CBCTSystems, 1, 0);
    evap->addWidget(BtnWaterConsumption, 1, 1);
    top->addWidget(GBEvapCooling, 0, Qt::AlignTop);
    top->addStretch(1);

    ImageListMsgUpDown = new TvbkImageList(16, 16, this);
    ImageListMsgUpDown->setObjectName(QStringLiteral("ImageListMsgUpDown"));
    // The position in the list is the image number that MsgUpDownImageIndex selects: 0 is the
    // arrow up, 1 the arrow down.
    ImageListMsgUpDown->Add(Arrow(true));
    ImageListMsgUpDown->Add(Arrow(false));
    MsgUpDown = new QToolButton(PanelTop);
    MsgUpDown->setObjectName(QStringLiteral("MsgUpDown"));
    MsgUpDown->setAutoRaise(true);
    MsgUpDown->setIconSize(QSize(16, 16));
    MsgUpDown->setFixedSize(22, 22);
    top->addWidget(MsgUpDown, 0, Qt::AlignTop | Qt::AlignRight);
    layout->addWidget(PanelTop);

    // The details: the two input grids side by side, the result grid.
    PanelDetails = new TvbkPanel(this);
    PanelDetails->setObjectName(QStringLiteral("PanelDetails"));
    PanelDetails->SetBevelOuter(TBevelCut::bvNone);
    auto* details = new QVBoxLayout(PanelDetails);
    details->setContentsMargins(4, 0, 4, 4);
    details->setSpacing(2);
    PanelInput = new TvbkPanel(PanelDetails);
    PanelInput->setObjectName(QStringLiteral("PanelInput"));
    PanelInput->SetBevelOuter(TBevelCut::bvNone);
    PanelInput->setFixedHeight(InputHeight);
    auto* input = new QHBoxLayout(PanelInput);
    input->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, PanelInput);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setHandleWidth(SplitterWidth);
    input->addWidget(Splitter1);
    // Makes one half of the splitter: a borderless panel with a heading, which is handed back
    // through Heading. The caller adds the grid below it through the panel's layout.
    const auto gridPanel = [this](const char* Name, QLabel*& Heading, const char* HeadingName) {
        auto* panel = new TvbkPanel(Splitter1);
        panel->setObjectName(QString::fromLatin1(Name));
        panel->SetBevelOuter(TBevelCut::bvNone);
        auto* box = new QVBoxLayout(panel);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(2);
        Heading = NewLabel(panel, HeadingName);
        box->addWidget(Heading);
        return panel;
    };
    PanelInitial = gridPanel("PanelInitial", LblInitialCost, "LblInitialCost");
    SGInitialCost = NewGrid(PanelInitial, "SGInitialCost", 3, true);
    PanelInitial->layout()->addWidget(SGInitialCost);
    PanelOperating = gridPanel("PanelOperating", LblAnnualCost, "LblAnnualCost");
    SGAnnualCost = NewGrid(PanelOperating, "SGAnnualCost", 4, true);
    PanelOperating->layout()->addWidget(SGAnnualCost);
    // This order gives the initial costs splitter index 0 and the operating costs index 1. The
    // stretch factor below and the sizes set in ArrangeInputPanels rely on it; spare width goes to
    // the operating costs.
    Splitter1->addWidget(PanelInitial);
    Splitter1->addWidget(PanelOperating);
    Splitter1->setStretchFactor(1, 1);
    details->addWidget(PanelInput);
    LblResult = NewLabel(PanelDetails, "LblResult");
    details->addWidget(LblResult);
    SGLifeCycleCost = NewGrid(PanelDetails, "SGLifeCycleCost", 9, false);
    // One header row and eight result rows, each with one pixel added, plus a fixed 22. With a
    // default row height of 20 that is 9 * 21 + 22 = 211 pixels.
    SGLifeCycleCost->setFixedHeight(9 * (SGLifeCycleCost->DefaultRowHeight() + 1) + 22);
    details->addWidget(SGLifeCycleCost);
    layout->addWidget(PanelDetails);

    // The chart and the plot.
    PCLCC = new QTabWidget(this);
    PCLCC->setObjectName(QStringLiteral("PCLCC"));
    // Nests page, canvas panel and chart, each in a layout of its own, and returns the chart; page
    // and panel come back through the references. CopyPanelChart depends on this nesting when it
    // takes the panel out of its page for a moment.
    const auto chartPage = [this](const char* PageName, QWidget*& Page, const char* PanelName,
                                  TvbkCanvasPanel*& Panel, const char* ChartName) {
        Page = new QWidget(PCLCC);
        Page->setObjectName(QString::fromLatin1(PageName));
        auto* pageLayout = new QVBoxLayout(Page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        Panel = new TvbkCanvasPanel(Page);
        Panel->setObjectName(QString::fromLatin1(PanelName));
        Panel->SetBevelOuter(TBevelCut::bvNone);
        auto* panelLayout = new QVBoxLayout(Panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        auto* chart = new TvbkChart(Panel);
        chart->setObjectName(QString::fromLatin1(ChartName));
        panelLayout->addWidget(chart);
        pageLayout->addWidget(Panel);
        return chart;
    };
    LCCChart = chartPage("TSDiagram", TSDiagram, "PanelLCCChart", PanelLCCChart, "LCCChart");
    LCCPlot = chartPage("TSPlot", TSPlot, "PanelLCCPlot", PanelLCCPlot, "LCCPlot");
    // The tabs start without titles. Loaded names them by index, 0 for the diagram and 1 for the
    // plot, so the order of these two calls must match.
    PCLCC->addTab(TSDiagram, QString());
    PCLCC->addTab(TSPlot, QString());
    layout->addWidget(PCLCC, 1);

    // The chart's looks: lying stacked bars, no grid lines.
    LCCChart->SetHorizontalBars(true);
    LCCChart->BottomAxis().SetGridVisible(false);
    LCCChart->LeftAxis().SetGridVisible(false);
    LCCChart->SetLegendVisible(true);
    LCCChart->SetLegendAlignment(claBottom);
    LCCChart->SetLegendCheckBoxes(false);
    LCCPlot->SetLegendVisible(true);
    LCCPlot->SetLegendCheckBoxes(false);
    LCCPlot->LeftAxis().SetMinimum(0.0);

    // The lower limits keep all three values above zero. With a lifetime of zero the 101 points of
    // DrawLCCPlot would all fall on x = 0.
    SetUpNumInp(*EditInterest, 0.0001, 100.0, 4.0);
    SetUpNumInp(*EditInflation, 0.0001, 100.0, 2.0);
    SetUpNumInp(*EditLifeTime, 1e-05, MaxLifeTime, 10.0);

    connect(UpdateLCCBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { UpdateLCCBtnClick(); }));
    connect(BtnWaterConsumption, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { BtnWaterConsumptionClick(); }));
    // A new width of the input panel arranges the two grids anew.
    PanelInput->OnResize = [this](QObject*) { ArrangeInputPanels(); };
    connect(MsgUpDown, &QToolButton::clicked, this, vbkGuarded(this, [this](bool) { MsgUpDownClick(); }));
    // Only the annual grid needs this test: two of its three rows are calculated. In the initial
    // cost grid both cost rows are typed, so editing stays open there.
    SGAnnualCost->OnCanEditCell = [this](QObject*, int ACol, int ARow) { return SGAnnualCostCanEditCell(ACol, ARow); };
    LCCChart->OnAfterDraw = [this](TvbkChart* Sender, QPainter& Canvas) { LCCChartAfterDraw(*Sender, Canvas); };
    LCCChart->OnDblClick = [](TvbkChart* Sender) { ShowChartEditor(*Sender, false); };
    LCCPlot->OnDblClick = [](TvbkChart* Sender) { ShowChartEditor(*Sender, false); };
    Loaded();
    ClearLCCInfo();
}

// The chart is a child widget, so Qt deletes it in the base class destructor, after this class's
// own members are already gone. The handler has to be detached before that point.
TLCCFrame::~TLCCFrame()
{
    // The painting of the bar texts reads the entries, which go first.
    LCCChart->OnAfterDraw = nullptr;
}

// Writes the translated captions and puts the form in its starting state. The arrow and its hint
// match visible details, and the cooling group stays hidden until FillCTSystems finds a system for
// it.
void TLCCFrame::Loaded()
{
    // The three unit labels are written as they stand.
    LblInterestUnit->setText(QStringLiteral("%"));
    LblInflationUnit->setText(QStringLiteral("%"));
    LblLifeTimeUnit->setText(QStringLiteral("years"));
    LblInterestCap->setText(vbkTranslate("Expected average interest rate:"));
    LblInflationCap->setText(vbkTranslate("Expected average inflation rate:"));
    LblLifeTimeCap->setText(vbkTranslate("Expected lifetime:"));
    UpdateLCCBtn->setText(vbkTranslate("Update"));
    GBEvapCooling->setTitle(vbkTranslate("Detailed evaporative cooling economy"));
    LblCTSystems->setText(vbkTranslate("Select system with evaporative cooling:"));
    BtnWaterConsumption->setText(vbkTranslate("Evaporative cooling economy..."));
    LblInitialCost->setText(vbkTranslate("Initial cost:"));
    LblAnnualCost->setText(vbkTranslate("Annual operating cost:"));
    LblResult->setText(vbkTranslate("Result:"));
    PCLCC->setTabText(0, vbkTranslate("Diagram"));
    PCLCC->setTabText(1, vbkTranslate("Plot"));
    MsgUpDown->setIcon(QIcon(ImageListMsgUpDown->Image(MsgUpDownImageIndex())));
    MsgUpDown->setToolTip(vbkTranslate("Click to maximize"));
    GBEvapCooling->hide();
}

// ----------------------------------------------------------------- entries

void TLCCFrame::ClearLCCInfo()
{
    // Points into FLCCCalcInfos, so it is reset before the list is emptied. FillGrid then runs
    // with no entries and leaves blank grids and charts.
    FReferenceCalc = nullptr;
    FLCCCalcInfos.Clear();
    FillGrid();
    for (TvbkSortStringGrid* grid : {SGInitialCost, SGAnnualCost, SGLifeCycleCost}) {
        // The colours are set again after each clearing, as FillGrid has just emptied the grids
        // and rebuilt their fixed rows.
        grid->SetCustomFixedColor(CustomFixedColor);
        SetGridColors(*grid);
    }
}

// Takes ownership and does nothing more. FillGrid has to follow the last addition: until then the
// entry has no column, and TransferInputs would take its costs from cells that were never filled.
void TLCCFrame::AddLCCInfo(std::unique_ptr<TvbkLCCCalcInfo> AInfo)
{
    FLCCCalcInfos.Add(std::move(AInfo));
}

// Only looks the entry up, with no transfer from the controls, and returns null for an index
// outside the list. The pointer belongs to FLCCCalcInfos and ends with ClearLCCInfo.
TvbkLCCCalcInfo* TLCCFrame::SetLCCCalcInfo(int Index)
{
    if (Index < 0 || Index >= FLCCCalcInfos.Count()) {
        return nullptr;
    }
    return FLCCCalcInfos.Items(Index);
}

TvbkLCCCalcInfo* TLCCFrame::GetLCCCalcInfo(int Index)
{
    // Brings the typed costs and rates of all entries up to date first, so the caller does not see
    // older inputs. CalcAndShowResults is not run here, so the grids and charts stay as they were.
    TransferInputs();
    return SetLCCCalcInfo(Index);
}

// Sets the fields first and runs the full update once at the end, which also raises OnUpdated.
void TLCCFrame::SetLCCInfo(const std::string& CurrencyStr, double InterestRate, double InflationRate,
                           double LifeTime)
{
    FCurrencyStr = CurrencyStr;
    EditInterest->SetValue(InterestRate);
    EditInflation->SetValue(InflationRate);
    // A lifetime from a project file stays within what the payback can
    // build its yearly cash flows for.
    EditLifeTime->SetValue(std::isfinite(LifeTime) ? std::clamp(LifeTime, EditLifeTime->Min(), EditLifeTime->Max())
                                                   : 10.0);
    EditCurrencyChange();
}

// Reads the fields themselves, so a value typed since the last update is returned even though the
// results do not show it yet.
void TLCCFrame::GetLCCInfo(std::string& CurrencyStr, double& InterestRate, double& InflationRate, double& LifeTime)
{
    CurrencyStr = FCurrencyStr;
    InterestRate = EditInterest->Value();
    InflationRate = EditInflation->Value();
    LifeTime = EditLifeTime->Value();
}

// ------------------------------------------------------------------- grids

void TLCCFrame::WriteCaptions()
{
    const std::string cur = " [" + FCurrencyStr + "]";
    SGInitialCost->SetCells(0, 1, Tr("Cost of equipment") + cur);
    SGInitialCost->SetCells(0, 2, Tr("Cost of installation") + cur);
    const std::string energy = " [" + ElectricEnergyUnitStr() + "]";
    SGAnnualCost->SetCells(0, 1, Tr("Energy consumption") + energy);
    SGAnnualCost->SetCells(0, 2, Tr("Auxiliary energy consumption") + energy);
    SGAnnualCost->SetCells(0, 3, Tr("Cost of maintenance") + cur);
    SGLifeCycleCost->SetCells(0, 1, Tr("Effective interest rate") + " [%]");
    SGLifeCycleCost->SetCells(0, 2, Tr("Internal rate of return") + " [%]");
    SGLifeCycleCost->SetCells(0, 3, Tr("Total annual cost") + cur);
    SGLifeCycleCost->SetCells(0, 4, Tr("Payback time") + " [" + Tr("years") + "]");
    SGLifeCycleCost->SetCells(0, 5, Tr("Total initial cost") + cur);
    SGLifeCycleCost->SetCells(0, 6, Tr("Present value of maintenance cost") + cur);
    SGLifeCycleCost->SetCells(0, 7, Tr("Present value of energy cost") + cur);
    SGLifeCycleCost->SetCells(0, 8, Tr("Life cycle cost") + cur);
}

// Rebuilds everything from the entries. Cell texts that TransferInputs has not yet read are lost,
// because the cells are cleared and then written from the stored costs.
void TLCCFrame::FillGrid()
{
    for (TvbkSortStringGrid* grid : {SGInitialCost, SGAnnualCost, SGLifeCycleCost}) {
        grid->Clear();
        grid->ClearFixed();
        // One caption column plus one for each entry: three entries give four columns. Without
        // entries a blank second column remains beside the fixed one.
        grid->SetColCount(std::max(2, FLCCCalcInfos.Count() + 1));
    }
    // ESeries points to a series of LCCChart, so it is dropped before the series are cleared and a
    // repaint in between finds nothing to label.
    ESeries = nullptr;
    LCCChart->ClearSeries();
    LCCPlot->ClearSeries();
    // Holds one code for each column, so it is built only after the column count has been set.
    TvbkStringList align;
    align.Add("0");
    for (int c = 1; c < SGLifeCycleCost->ColCount(); ++c) {
        align.Add("1");
    }
    SGLifeCycleCost->SetColumnAlign(align);
    SGLifeCycleCost->SetFixedColumnAlign(align);
    WriteCaptions();
    // The two energy rows are results and look like fixed cells; SGAnnualCostCanEditCell refuses
    // typing in the same two rows.
    SGAnnualCost->AddFixedRow(1);
    SGAnnualCost->AddFixedRow(2);
    for (int r = 1; r <= 8; ++r) {
        SGLifeCycleCost->AddFixedRow(r);
    }
    FillCTSystems();
    // True because the cost cells were just cleared and must be written from the entries. This
    // comes before ArrangeInputPanels, which measures the finished texts.
    CalcAndShowResults(true);
    ArrangeInputPanels();
}

// Returns the cost in a cell and rewrites the cell in the cost form, so a typed 12500 becomes
// "12,500" where the comma separates thousands. Text that is no number counts as 0 and stays as
// typed, so the user can still see and correct it.
double TLCCFrame::ReadCostCell(TvbkSortStringGrid& Grid, int ACol, int ARow)
{
    const TvbkFormatSettings fs = vbkUserFormatSettings();
    std::string text = Grid.GetCells(ACol, ARow);
    // FormatCost put these separators in; they have to go before the text is parsed again.
    text.erase(std::remove(text.begin(), text.end(), fs.ThousandSeparator), text.end());
    double value = 0.0;
    if (!vbkTextToFloat(text, fs.DecimalSeparator, value)) {
        return 0.0;
    }
    Grid.SetCells(ACol, ARow, FormatCost(value));
    return value;
}

// Copies the shared settings and each column's typed costs into the entries. The cells win over
// whatever the entries hold, so code that changes an entry's costs must write the cells too before
// calling this.
void TLCCFrame::TransferInputs()
{
    // Clamped again so that no lifetime above MaxLifeTime reaches the payback calculation,
    // whatever the field returns.
    const double lifeTime = std::clamp(EditLifeTime->Value(), EditLifeTime->Min(), EditLifeTime->Max());
    for (int i = 0; i < FLCCCalcInfos.Count(); ++i) {
        TvbkLifeCycleCost& lcc = FLCCCalcInfos.Items(i)->LifeCycleCost;
        lcc.SetInterestRate(EditInterest->Value());
        lcc.SetInflationRate(EditInflation->Value());
        lcc.SetLifeTime(lifeTime);
        lcc.SetCurrencyStr(FCurrencyStr);
        lcc.SetEquipmentCost(ReadCostCell(*SGInitialCost, i + 1, 1));
        lcc.SetInstallationCost(ReadCostCell(*SGInitialCost, i + 1, 2));
        lcc.SetMaintenanceCost(ReadCostCell(*SGAnnualCost, i + 1, 3));
    }
}

// Works in two passes. The first calculates each entry, writes plain texts and finds the
// reference; the second compares the other entries with it and appends the differences. The first
// pass rewrites those cells in full, so differences do not pile up from one update to the next.
void TLCCFrame::CalcAndShowResults(bool WriteInputs)
{
    FReferenceCalc = nullptr;
    double best = 1e300;
    int reference = -1;
    const int count = FLCCCalcInfos.Count();
    for (int i = 0; i < count; ++i) {
        TvbkLCCCalcInfo& e = *FLCCCalcInfos.Items(i);
        e.CalcLifeCycle();
        const TvbkLifeCycleCost& lcc = e.LifeCycleCost;
        // Without a fixed choice the lowest initial cost becomes the reference. The comparison is
        // strict, so the first of two equal entries wins.
        if (lcc.InitialCost() < best) {
            best = lcc.InitialCost();
            reference = i;
        }
        const int c = i + 1;
        for (TvbkSortStringGrid* grid : {SGInitialCost, SGAnnualCost, SGLifeCycleCost}) {
            grid->SetCells(c, 0, e.CalcName);
        }
        // The typed costs keep their texts (one that is no number too);
        // the grids are rebuilt from the entries.
        if (WriteInputs) {
            SGInitialCost->SetCells(c, 1, FormatCost(lcc.EquipmentCost()));
            SGInitialCost->SetCells(c, 2, FormatCost(lcc.InstallationCost()));
            SGAnnualCost->SetCells(c, 3, FormatCost(lcc.MaintenanceCost()));
        }
        SGAnnualCost->SetCells(c, 1, FormatFixed(e.ETotal, 2));
        SGAnnualCost->SetCells(c, 2, FormatFixed(e.EBackup, 2));
        SGLifeCycleCost->SetCells(c, 1, FormatFixed(lcc.EffInterestRate(), 2));
        // The dash stays for the reference, which has no payback or internal rate against itself;
        // the second pass overwrites it for the others.
        SGLifeCycleCost->SetCells(c, 2, "-");
        SGLifeCycleCost->SetCells(c, 3, FormatCost(lcc.TotalAnnualCost()));
        SGLifeCycleCost->SetCells(c, 4, "-");
        SGLifeCycleCost->SetCells(c, 5,
                                  FormatCost(lcc.InitialCost()) + " (" + std::to_string(lcc.InitialCostPct()) + "%)");
        SGLifeCycleCost->SetCells(
            c, 6, FormatCost(lcc.PVMaintenanceCost()) + " (" + std::to_string(lcc.PVMaintenanceCostPct()) + "%)");
        SGLifeCycleCost->SetCells(c, 7,
                                  FormatCost(lcc.PVEnergyCost()) + " (" + std::to_string(lcc.PVEnergyCostPct()) + "%)");
        SGLifeCycleCost->SetCells(c, 8, FormatCost(lcc.LifeCycleCost()));
        // -1000 marks "no value". The reference keeps it in both fields, since the second pass
        // skips it.
        e.InternalRate = -1000;
        e.PayBack = -1000;
    }
    // A fixed reference replaces the cheapest one only while its index still exists. With FRefIdx
    // = 4 and three entries the cheapest is used.
    if (FFixedReference && FRefIdx >= 0 && FRefIdx < count) {
        reference = FRefIdx;
    }
    if (reference >= 0) {
        FReferenceCalc = FLCCCalcInfos.Items(reference);
    }
    // With no entries this is 0 rather than -1, while FReferenceCalc stays null.
    FLCCCalcInfos.ReferenceIndex = std::max(0, reference);

    if (reference >= 0 && count > 0) {
        TvbkLCCCalcInfo& ref = *FReferenceCalc;
        for (int i = 0; i < count; ++i) {
            if (i == reference) {
                continue;
            }
            TvbkLCCCalcInfo& e = *FLCCCalcInfos.Items(i);
            double paybackA = 0, paybackB = 0, irrA = 0, irrB = 0, npvA = 0, npvB = 0;
            // Fills a pair of results, of which only the B values, those of the compared entry,
            // are used here.
            CalcSimplePayback(ref.LifeCycleCost, e.LifeCycleCost, paybackA, paybackB, irrA, irrB, npvA, npvB);
            const int c = i + 1;
            const TvbkLifeCycleCost& a = ref.LifeCycleCost;
            const TvbkLifeCycleCost& b = e.LifeCycleCost;
            // Saving without any extra investment: no internal rate exists
            // (the flows have no negative part), the entry is not compared
            // by it.
            const bool noInvestment = b.InitialCost() == a.InitialCost() && a.TotalAnnualCost() > b.TotalAnnualCost();
            if (noInvestment) {
                SGLifeCycleCost->SetCells(c, 2, "-");
                e.InternalRate = -1000;
            } else {
                SGLifeCycleCost->SetCells(c, 2, FormatFixed(irrB, 2));
                e.InternalRate = irrB;
            }
            SGLifeCycleCost->SetCells(c, 4, FormatFixed(paybackB, 1));
            e.PayBack = paybackB;

            // Appends to the text from the first pass: total annual costs of 1200 against 1000 for
            // the reference show as "1,200 (+200)".
            SGLifeCycleCost->SetCells(c, 3, SGLifeCycleCost->GetCells(c, 3) +
                                                Difference(b.TotalAnnualCost() - a.TotalAnnualCost()));
            // The energies are compared as shown, with two decimals: 1500.50 against 1250.50 gives
            // "1500.50 (+250)". This works because the entry's own cell is read before its
            // difference is appended and the reference column never gets one. If either text
            // cannot be read, the difference is shown as 0.
            for (int r : {1, 2}) {
                double mine = 0.0;
                double theirs = 0.0;
                if (!ReadFixed(SGAnnualCost->GetCells(c, r), mine) ||
                    !ReadFixed(SGAnnualCost->GetCells(reference + 1, r), theirs)) {
                    mine = 0.0;
                    theirs = 0.0;
                }
                SGAnnualCost->SetCells(c, r, SGAnnualCost->GetCells(c, r) + Difference(mine - theirs));
            }
            SGLifeCycleCost->SetCells(c, 8, SGLifeCycleCost->GetCells(c, 8) +
                                                Difference(b.LifeCycleCost() - a.LifeCycleCost()));
        }
    }
    // Comes last because the bar texts are taken from rows 4 and 8 of the result grid, with the
    // differences already in them.
    DrawLCCChart();
}

// ------------------------------------------------------------ chart, plot

void TLCCFrame::DrawLCCChart()
{
    // Starting the colour sequence anew gives the three cost parts the same colours at each
    // redraw.
    ResetOtherColorIndex();
    ESeries = nullptr;
    LCCChart->ClearSeries();
    LCCChart->SetTitle(vbkTranslate("Life cycle cost"));
    LCCChart->BottomAxis().SetTitle(QString::fromStdString(SGLifeCycleCost->GetCells(0, 8)));
    const int count = FLCCCalcInfos.Count();
    if (count > 0) {
        TvbkChartSeries* parts[3] = {};
        const char* titles[3] = {"Initial cost", "Energy cost", "Maintenance"};
        for (int k = 0; k < 3; ++k) {
            parts[k] = LCCChart->AddSeries(cskBar, vbkTranslate(titles[k]));
            parts[k]->SetStacked(true);
            parts[k]->SetMarksVisible(false);
            parts[k]->SetColor(NextOtherColor());
        }
        // The energy cost is the middle part of the stack. LCCChartAfterDraw uses its rectangles
        // to place the texts.
        ESeries = parts[1];
        double largest = 0.0;
        for (int i = 0; i < count; ++i) {
            const TvbkLCCCalcInfo& e = *FLCCCalcInfos.Items(i);
            const QString label = QString::fromStdString(e.CalcName);
            // The entry's index is the bar's position, which is why BarRect(i) later belongs to
            // entry i. The three parts share it and so stack on one bar.
            parts[0]->AddXY(i, e.LifeCycleCost.InitialCost(), label);
            parts[1]->AddXY(i, e.LifeCycleCost.PVEnergyCost(), label);
            parts[2]->AddXY(i, e.LifeCycleCost.PVMaintenanceCost(), label);
            largest = std::max(largest, e.LifeCycleCost.LifeCycleCost());
        }
        double low = 0.0;
        double high = largest;
        double step = 0.0;
        std::int32_t steps = 0, minor = 0, decimals = 0;
        // Takes the largest total and hands back a rounded upper end and step through its
        // references. The returned lower end is not used; the axis starts at 0, so bar lengths
        // stay comparable.
        NiceAxisScale(low, high, step, steps, minor, decimals, false);
        TvbkChartAxis& axis = LCCChart->BottomAxis();
        axis.SetAutomatic(false);
        axis.SetMinMax(0.0, std::max(high, 0.0));
        axis.SetIncrement(step);
    } else {
        // Undoes the fixed scale and step of an earlier drawing that had entries.
        LCCChart->BottomAxis().SetAutomatic(true);
        LCCChart->BottomAxis().SetIncrement(0.0);
    }
    DrawLCCPlot();
}

// Draws one line for each entry, with the cost accumulated up to each point of its lifetime.
void TLCCFrame::DrawLCCPlot()
{
    ResetCurveColorIndex();
    LCCPlot->ClearSeries();
    LCCPlot->SetTitle(vbkTranslate("Life cycle cost"));
    LCCPlot->LeftAxis().SetTitle(vbkTranslate("Costs") + " [" + QString::fromStdString(FCurrencyStr) + "]");
    LCCPlot->BottomAxis().SetTitle(vbkTranslate("Lifetime") + " [" + vbkTranslate("years") + "]");
    for (int i = 0; i < FLCCCalcInfos.Count(); ++i) {
        const TvbkLCCCalcInfo& e = *FLCCCalcInfos.Items(i);
        const TvbkLifeCycleCost& lcc = e.LifeCycleCost;
        // 101 points divide the lifetime into 100 equal steps. For 10 years, k = 25 lies at 25 *
        // 10 / 100 = 2.5 years. Point 0 is set by hand to the initial cost, as no operating cost
        // has arisen yet.
        std::vector<double> x(101);
        std::vector<double> y(101);
        x[0] = 0.0;
        y[0] = lcc.InitialCost();
        for (int k = 1; k <= 100; ++k) {
            const double t = k * lcc.LifeTime() / 100.0;
            x[static_cast<std::size_t>(k)] = t;
            y[static_cast<std::size_t>(k)] = lcc.LCCAtYear(t);
        }
        TvbkChartSeries* line = LCCPlot->AddSeries(cskLine, QString::fromStdString(e.CalcName));
        line->SetPenWidth(2);
        line->SetColor(GetNextColor());
        line->SetPoints(x, y);
    }
}

// Writes the life cycle cost on each bar and, for all but the reference, the payback time below
// it. It runs at each repaint, so it only reads what the last update left behind.
void TLCCFrame::LCCChartAfterDraw(TvbkChart& Sender, QPainter& Canvas)
{
    if (FReferenceCalc == nullptr || ESeries == nullptr || &Sender != LCCChart) {
        return;
    }
    double sum = 0.0;
    for (int i = 0; i < FLCCCalcInfos.Count(); ++i) {
        sum += FLCCCalcInfos.Items(i)->LifeCycleCost.LifeCycleCost();
    }
    // Written as a negated comparison so that a sum that is not a number also ends here, not just
    // a sum of zero.
    if (!(std::fabs(sum) > 1e-12) || ESeries->Count() == 0) {
        return;
    }
    // The bars lie on their side, so the height is their thickness. The first one stands for all
    // when the font is chosen.
    const double barH = ESeries->BarRect(0).height();
    // The texts stay inside the plot area: never over the axis, its labels
    // or beyond the right edge.
    const QRect area = LCCChart->PlotRect();
    const int left = area.left() + 2;
    const int right = area.right() - 2;
    const QFont original = Canvas.font();
    QFont font = original;
    // A font set in points reports -1 as its own pixel size, so the real size is asked from
    // QFontInfo and set explicitly. The shrinking below counts in pixels and would not work
    // otherwise.
    const int h0 = QFontInfo(font).pixelSize();
    font.setPixelSize(h0);
    // Smaller until Text is no wider than the area and no higher than MaxH
    // (down to 6 px).
    const auto fitted = [&](QFont F, const QString& Text, double MaxH) {
        while (F.pixelSize() > 6 && (QFontMetrics(F).horizontalAdvance(Text) > right - left ||
                                     QFontMetrics(F).height() > MaxH))
            F.setPixelSize(F.pixelSize() - 1);
        return F;
    };
    // The payback line in a larger font, shrunk until it fits half the bar.
    QFont big = font;
    // Tries 1.5 times the normal size and goes down in tenths. With a normal size of 12 and a bar
    // of 30 pixels it tries 18, 17 and 16 and stops at 14, which is within the half bar of 15. If
    // the line height of that font is still too large, the normal font is used instead.
    int tenths = 15;
    big.setPixelSize(RoundHalfEven(tenths / 10.0 * h0));
    while (big.pixelSize() > barH / 2 && tenths > 10) {
        --tenths;
        big.setPixelSize(RoundHalfEven(tenths / 10.0 * h0));
    }
    if (QFontMetrics(big).height() > barH / 2) {
        big = font;
    }
    const QString currency = QString::fromStdString(FCurrencyStr);
    const auto textOut = [&](int Centre, int Y, const QString& Text) {
        // Centred on Centre, moved inside the area; the text's top at Y.
        const QFontMetrics metrics(Canvas.font());
        const int width = metrics.horizontalAdvance(Text);
        // The right limit is applied first and the left one last, so a text wider than the area
        // starts at the left edge. Centre 100 and width 40 give x = (200 - 40) / 2 = 80.
        const int x = std::max(left, std::min(Div(2 * Centre - width, 2), right - width));
        // drawText expects the baseline, so the ascent is added to get from the top of the text to
        // it.
        Canvas.drawText(x, Y + metrics.ascent(), Text);
    };
    // Bounded by both counts, because a repaint can come while the list and the drawn series
    // differ in length.
    for (int i = 0; i < FLCCCalcInfos.Count() && i < ESeries->Count(); ++i) {
        // An energy part of no length still has its place.
        const QRectF bar = ESeries->BarRect(i);
        if (!(bar.height() > 0.0)) {
            continue;
        }
        // The cell already holds the difference to the reference, so the text can read "Life cycle
        // costs = 12,500 (+500)" followed by the currency.
        const QString text1 = vbkTranslate("Life cycle costs") + " = " +
                              QString::fromStdString(SGLifeCycleCost->GetCells(i + 1, 8)) + " " + currency;
        const int x0 = static_cast<int>(std::lround(bar.left()));
        const int x1 = static_cast<int>(std::lround(bar.right()));
        const int centre = Div(x0 + x1, 2);
        const int y = static_cast<int>(std::lround(bar.top()));
        // The reference has only a dash as payback time, so its single line takes the whole bar
        // and is centred in it.
        if (FLCCCalcInfos.Items(i) == FReferenceCalc) {
            Canvas.setFont(fitted(font, text1, barH));
            const int h = QFontMetrics(Canvas.font()).height();
            textOut(centre, y + Div(static_cast<int>(barH) - h, 2), text1);
            continue;
        }
        // Each line in its half of the bar.
        Canvas.setFont(fitted(font, text1, barH / 2));
        const int h1 = QFontMetrics(Canvas.font()).height();
        // Centred in the upper half: for a bar at y = 100 of height 40 and a line of 14, the top
        // is 100 + (20 - 14) / 2 = 103. A line higher than the half starts at the bar's top edge,
        // not above it.
        textOut(centre, std::max(y, RoundHalfEven(y + (barH / 2 - h1) / 2)), text1);
        const int y2 = y + RoundHalfEven(barH / 2);
        const QString text2 = vbkTranslate("Payback time") + " = " +
                              QString::fromStdString(SGLifeCycleCost->GetCells(i + 1, 4)) + " " +
                              vbkTranslate("years");
        Canvas.setFont(fitted(big, text2, barH / 2));
        textOut(centre, y2, text2);
    }
    // The canvas belongs to the chart, which gets its own font back.
    Canvas.setFont(original);
}

// --------------------------------------------------- evaporative cooling

void TLCCFrame::FillCTSystems()
{
    // Read before the box is cleared, which resets it. The position is restored if the new list is
    // long enough, otherwise the first item is selected.
    const int remembered = CBCTSystems->currentIndex();
    CBCTSystems->clear();
    FCTIdents.clear();
    GBEvapCooling->hide();
    for (int i = 0; i < FLCCCalcInfos.Count(); ++i) {
        const TvbkLCCCalcInfo& e = *FLCCCalcInfos.Items(i);
        if (e.RainwaterInfo.mCirc() > 0.0) {
            FCTIdents.push_back(TvbkCTIdent{i});
            CBCTSystems->addItem(QString::fromStdString(e.CalcName), i);
        }
    }
    if (!FCTIdents.empty()) {
        GBEvapCooling->show();
        CBCTSystems->setMaxVisibleItems(std::max(1, CBCTSystems->count()));
        CBCTSystems->setCurrentIndex(remembered >= 0 && remembered < CBCTSystems->count() ? remembered : 0);
    }
}

// Hands one entry's rain-water data to the shared dialog and takes the result over. A cancelled
// dialog leaves entry and grids unchanged.
void TLCCFrame::BtnWaterConsumptionClick()
{
    const int item = CBCTSystems->currentIndex();
    if (item < 0 || item >= static_cast<int>(FCTIdents.size())) {
        return;
    }
    const int index = FCTIdents[static_cast<std::size_t>(item)].Index;
    TvbkLCCCalcInfo* entry = SetLCCCalcInfo(index);
    if (entry == nullptr) {
        return;
    }
    TvbkWaterCostDialogService* dialog = vbkWaterCostDialog();
    if (dialog == nullptr) {
        throw Exception(Tr("The water cost calculation is not available."));
    }
    // The dialog is shared by the whole run and may still hold values from another use, so the
    // frame's current settings are passed before each showing.
    dialog->SetCurrencyStr(FCurrencyStr);
    dialog->SetInterestRate(EditInterest->Value());
    dialog->SetInflationRate(EditInflation->Value());
    dialog->SetLifeTime(std::clamp(EditLifeTime->Value(), EditLifeTime->Min(), EditLifeTime->Max()));
    dialog->SetValues(entry->RainwaterInfo);
    if (!dialog->Execute()) {
        return;
    }
    TvbkRainwaterInfo& rain = entry->RainwaterInfo;
    dialog->GetValues(rain);
    TvbkLifeCycleCost& lcc = entry->LifeCycleCost;
    lcc.SetInstallationCost(rain.InstallationCosts());
    // Equipment and maintenance are each the sum of the general costs and those of the rain-water
    // part; installation has a single figure.
    lcc.SetEquipmentCost(rain.EquipmentCosts() + rain.RWEquipmentCosts());
    lcc.SetMaintenanceCost(rain.MaintenanceCosts() + rain.RWMaintenanceCosts());
    // The cells must be written before the update below: TransferInputs copies them back into the
    // entry, and the old texts would undo the costs just set.
    SGInitialCost->SetCells(index + 1, 1, FormatCost(lcc.EquipmentCost()));
    SGInitialCost->SetCells(index + 1, 2, FormatCost(lcc.InstallationCost()));
    SGAnnualCost->SetCells(index + 1, 3, FormatCost(lcc.MaintenanceCost()));
    UpdateLCCBtnClick();
}

// Passes a change of units or currency on to the shared dialog. Without a registered dialog there
// is nothing to do, so this returns quietly where the button raises an exception.
void TLCCFrame::UpdateUnits()
{
    TvbkWaterCostDialogService* dialog = vbkWaterCostDialog();
    if (dialog == nullptr) {
        return;
    }
    if (dialog->CurrencyStr() != FCurrencyStr) {
        dialog->SetCurrencyStr(FCurrencyStr);
    } else {
        dialog->UpdateUnits();
    }
}

// ---------------------------------------------------------------- actions

void TLCCFrame::UpdateLCCBtnClick()
{
    TransferInputs();
    // False leaves the typed cost cells alone, so a text that is no number stays visible although
    // it was counted as 0.
    CalcAndShowResults(false);
    ArrangeInputPanels();
    // Raised last, so a listener finds the entries, grids and charts already up to date.
    if (OnUpdated) {
        OnUpdated(this);
    }
}

void TLCCFrame::CalcLCCInfo()
{
    UpdateLCCBtnClick();
}

void TLCCFrame::EditCurrencyChange()
{
    // First the captions, then the update: DrawLCCChart copies its axis title from the caption in
    // row 8.
    WriteCaptions();
    UpdateLCCBtnClick();
}

// FDown is true while the details are visible. Hiding them gives their height to the chart tabs,
// the only part of the layout that stretches.
void TLCCFrame::MsgUpDownClick()
{
    FDown = !FDown;
    PanelDetails->setVisible(FDown);
    MsgUpDown->setIcon(QIcon(ImageListMsgUpDown->Image(MsgUpDownImageIndex())));
    MsgUpDown->setToolTip(FDown ? vbkTranslate("Click to maximize") : vbkTranslate("Click to minimize"));
}

bool TLCCFrame::SGAnnualCostCanEditCell(int /*ACol*/, int ARow) const
{
    // Row 3 is the maintenance cost, the only figure in this grid that TransferInputs reads back.
    return ARow == 3;
}

// Fits the columns to their texts and divides the input panel between the two grids. It runs after
// each update and at each resize of the panel.
void TLCCFrame::ArrangeInputPanels()
{
    // Setting the panel's height below resizes it and so calls this method again through OnResize;
    // the flag stops that inner call.
    if (FArranging) {
        return;
    }
    FArranging = true;
    // Clears the flag on each way out, an exception included. A flag left set would switch off the
    // arranging for good.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FArranging};
    for (TvbkSortStringGrid* grid : {SGInitialCost, SGAnnualCost, SGLifeCycleCost}) {
        AutoSizeGridColumns(*grid, false);
    }
    const int wInit = SGInitialCost->TotalColWidth() + 15;
    const int wAnn = SGAnnualCost->TotalColWidth() + 15;
    Splitter1->setHandleWidth(SplitterWidth);
    PanelInput->setFixedHeight(InputHeight);
    // Needed widths of 300 and 350 fit into 800: the first grid gets 300, the second the remaining
    // 500. In a panel of 600 they do not fit, so the splitter keeps its handle and the user's
    // division, and the panel becomes higher.
    if (wInit + wAnn < PanelInput->width()) {
        Splitter1->setSizes({wInit, std::max(1, PanelInput->width() - wInit)});
        // Both grids whole: no splitter between them.
        Splitter1->setHandleWidth(0);
    } else {
        PanelInput->setFixedHeight(InputHeightScrolling);
    }
}

// ------------------------------------------------------------------ copies

void TLCCFrame::CopyLCCChart()
{
    CopyPanelChart(*PanelLCCChart, *LCCChart);
}

void TLCCFrame::CopyLCCPlot()
{
    CopyPanelChart(*PanelLCCPlot, *LCCPlot);
}

// Brings the chart to a size derived from the paper, takes its picture and gives the panel back to
// its page, so the copy does not depend on the size of the window.
void TLCCFrame::CopyPanelChart(TvbkCanvasPanel& Panel, TvbkChart& Chart)
{
    QWidget* page = Panel.parentWidget();
    QLayout* pageLayout = page != nullptr ? page->layout() : nullptr;
    // Out of its page's layout while it takes the page's size.
    if (pageLayout != nullptr) {
        pageLayout->removeWidget(&Panel);
    }
    // Puts the panel back even if taking the picture throws. It was the page's only widget, so
    // adding it at the end restores its place, and the layout then gives it the page's size again.
    struct TGiveBack {
        QLayout* Layout;
        TvbkCanvasPanel& Panel;
        ~TGiveBack()
        {
            if (Layout != nullptr) {
                Layout->addWidget(&Panel);
            }
        }
    } giveBack{pageLayout, Panel};
    double width = 0.0;
    double height = 0.0;
    PaperSizeOnWidget(Panel, width, height);
    if (height > width) {
        // A portrait page takes half its height.
        height /= 2.0;
    }
    // A portrait page of 800 by 1200 is first cut to a height of 600 and gives a panel of 640 by
    // 360. The lower limit of 1 keeps the picture from being empty when the paper size comes back
    // as zero.
    Panel.setGeometry(0, 0, std::max(1, RoundHalfEven(0.8 * width)), std::max(1, RoundHalfEven(0.6 * height)));
    // Set directly, because the panel's layout may not have passed the new size on yet and the
    // picture is taken at the chart's own size.
    Chart.setGeometry(Panel.contentsRect());
    vbkPutChartPicture(Chart.ToImage(Chart.size()));
}
