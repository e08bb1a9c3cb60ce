/*
 * Runs the rating-point screen: the user types operating points into a grid, results come back as
 * one page per system, and picking a point on a page refreshes the detail views on the right.
 * UpdateOptions picks the grid and its rows, SetValues fills it from the linked lists and
 * GetValues writes the edits back. A run calls InitSimulation, SetReferenceSystem or FillResults
 * per system, then DoneSimulation, which sizes the pages, adds the point buttons and shows the
 * first point. The result lists stay stored, so UpdateUnits can rebuild the pages without a new
 * calculation. The pages, the point index FRPIdx and the column widths are shared state, and
 * FBuildingPages mutes the page-change handler while pages are added or removed.
 */
#include "FRatingPoints.h"

#include "CRPResultPage.h"
#include "CvbkChart.h"
#include "CvbkInputWarnings.h"
#include "CvbkPanel.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkSortStringGrid.h"
#include "CvbkYearCalculator.h"
#include "FLogPHFrame.h"
#include "FvbkWarningResultsTree.h"
#include "URPResultStore.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Condenser.h"
#include "Zav.HeatExchanger.Types.h"
#include "Zav.Pack.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.ConvUtils.h"
#include "vbkGridUtil.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int InputRowHeight = 19;
// The header row is 2 pixels higher than the buttons that PlaceSelectionButtons lays over it, so a
// strip of the header stays visible under each button.
constexpr int HeaderRowHeight = 35;
constexpr int ButtonHeight = 33;
// One property name serves two indexes: on result sheets and grids it holds the system index, on
// the point buttons the zero-based rating point. Code that reads it must know which kind of widget
// it holds.
constexpr const char* TagProperty = "Tag";

// The answer for the first system in the list switches the whole frame between the heating and the
// cooling input grid, see UpdateOptions.
bool IsHeatPumpType(TvbkSystemType Type)
{
    return Type == stOneStageHP || Type == stTwoStageCascadeHP || Type == stOneStageTransHP || Type == stBoiler;
}

bool IsWetBulbCondenser(TvbkCondenserType Type)
{
    // These condenser types bring the relative humidity row into the cooling inputs. A type added
    // here also shifts the capacity rows down by one, which AddWarnings has to match.
    return Type == ctEvaporative || Type == ctCoolingTower || Type == ctHybridCooler || Type == ctWaterCooledAdvanced;
}

std::string Unit(const std::string& Label)
{
    // The colon is part of the suffix, so a caption built with it needs no further punctuation:
    // "kW" gives " [kW]:".
    return " [" + Label + "]:";
}

// The capacity rows are shown in the heat-flow-rate unit; the unit system
// keeps its previous unit as for every quantity.
double HeatFlowRateFromPrevUnit(double X)
{
    return Convert(X, PreviousUnit(TUnitQuantity::HeatFlowRate), CurrentUnit(TUnitQuantity::HeatFlowRate));
}

// An index outside the list reads as false, so the per-system queries can be asked before
// UpdateOptions has filled the lists or with an index past the last system.
bool Flag(const std::vector<bool>& List, int i)
{
    return i >= 0 && i < static_cast<int>(List.size()) && List[static_cast<std::size_t>(i)];
}

TvbkSortStringGrid* NewInputGrid(QWidget* Parent, const char* Name)
{
    auto* g = new TvbkSortStringGrid(Parent);
    g->setObjectName(Name);
    g->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColMoving, goEditing,
                   goTabs});
    g->SetSortOnColumnClick(false);
    g->SetDefaultRowHeight(InputRowHeight);
    g->SetBorderStyle(bsNone);
    g->SetColCount(2);
    g->SetRowCount(2);
    g->ColumnAlign().Add("0");
    g->FixedColumnAlign().Add("0");
    // Alignment entries are added for the full number of points at once, although the grid starts
    // with a single point column, so columns added later already have theirs.
    for (int i = 0; i < TFrameRatingPoints::MaxRatingPoints; ++i) {
        g->ColumnAlign().Add("1");
        g->FixedColumnAlign().Add("1");
    }
    SetGridColors(*g);
    return g;
}

TvbkPanel* NewPanel(QWidget* Parent, const char* Name)
{
    auto* p = new TvbkPanel(Parent);
    p->setObjectName(Name);
    p->SetBevelOuter(TBevelCut::bvNone);
    return p;
}

}  // namespace

// Builds the whole widget tree in code. The order matters at the end: both panels must be in the
// splitter before SetPanel1Width hands out sizes, and the four detail tabs must exist before
// Translate addresses them by position.
TFrameRatingPoints::TFrameRatingPoints(QWidget* AOwner, TvbkProductVersionHandler* AProductVersionHandler)
    : QWidget(AOwner),
      FProductVersionHandler(AProductVersionHandler),
      FSystemsListRPResultList(std::make_unique<TSystemsResultsList>())
{
    setObjectName("FrameRatingPoints");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(8);
    Splitter1->setChildrenCollapsible(false);
    outer->addWidget(Splitter1);

    // The left panel: inputs on top, the result pages, the export button.
    Panel1 = NewPanel(Splitter1, "Panel1");
    auto* left = new QVBoxLayout(Panel1);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    PanelInputs = NewPanel(Panel1, "PanelInputs");
    auto* inputs = new QVBoxLayout(PanelInputs);
    inputs->setContentsMargins(0, 0, 0, 7);
    inputs->setSpacing(0);
    SGRatingPointInputs = NewInputGrid(PanelInputs, "SGRatingPointInputs");
    // Both input grids live in the same layout and only one is shown at a time; InputGrid tells
    // which one is in use. Other methods should go through it instead of naming a grid.
    SGRatingPointInputsHP = NewInputGrid(PanelInputs, "SGRatingPointInputsHP");
    inputs->addWidget(SGRatingPointInputs);
    inputs->addWidget(SGRatingPointInputsHP);
    SGRatingPointInputsHP->setVisible(false);
    left->addWidget(PanelInputs);
    PanelResults = NewPanel(Panel1, "PanelResults");
    auto* results = new QVBoxLayout(PanelResults);
    results->setContentsMargins(0, 0, 0, 0);
    PCRatingPointsResults = new QTabWidget(PanelResults);
    PCRatingPointsResults->setObjectName("PCRatingPointsResults");
    results->addWidget(PCRatingPointsResults);
    left->addWidget(PanelResults, 1);
    PanelExport = NewPanel(Panel1, "PanelExport");
    PanelExport->setFixedHeight(35);
    BtnExportResults = new QPushButton(PanelExport);
    BtnExportResults->setObjectName("BtnExportResults");
    BtnExportResults->setGeometry(5, 5, 120, 25);
    left->addWidget(PanelExport);

    // The detail views.
    Panel2 = NewPanel(Splitter1, "Panel2");
    auto* right = new QVBoxLayout(Panel2);
    right->setContentsMargins(0, 0, 0, 0);
    PCMain = new QTabWidget(Panel2);
    PCMain->setObjectName("PCMain");
    right->addWidget(PCMain);
    TSLogPHdiagram = new QWidget;
    TSLogPHdiagram->setObjectName("TSLogPHdiagram");
    auto* logph = new QVBoxLayout(TSLogPHdiagram);
    logph->setContentsMargins(0, 0, 0, 0);
    FLogPHFrame = new TLogPHFrame(TSLogPHdiagram);
    logph->addWidget(FLogPHFrame);
    // The tabs are added without text, because Translate sets the captions and icons right after
    // construction.
    PCMain->addTab(TSLogPHdiagram, QString());

    TSStatePoints = new QWidget;
    TSStatePoints->setObjectName("TSStatePoints");
    auto* states = new QVBoxLayout(TSStatePoints);
    states->setContentsMargins(0, 0, 0, 0);
    states->setSpacing(0);
    PanelStatePointsTop = NewPanel(TSStatePoints, "PanelStatePointsTop");
    auto* top = new QHBoxLayout(PanelStatePointsTop);
    top->setContentsMargins(5, 5, 5, 5);
    BtnExportOverview = new QPushButton(PanelStatePointsTop);
    BtnExportOverview->setObjectName("BtnExportOverview");
    BtnExportOverview->setFixedSize(120, 25);
    BitBtn1 = new QPushButton(PanelStatePointsTop);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setFixedSize(120, 25);
    top->addWidget(BtnExportOverview);
    top->addWidget(BitBtn1);
    top->addStretch(1);
    states->addWidget(PanelStatePointsTop);
    ImageSystem = new QLabel(TSStatePoints);
    ImageSystem->setObjectName("ImageSystem");
    ImageSystem->setFixedSize(292, 292);
    ImageSystem->setAlignment(Qt::AlignCenter);
    states->addWidget(ImageSystem, 0, Qt::AlignHCenter);
    SGStatePoints = new TvbkSortStringGrid(TSStatePoints);
    SGStatePoints->setObjectName("SGStatePoints");
    SGStatePoints->SetBorderStyle(bsNone);
    SGStatePoints->SetColCount(9);
    SGStatePoints->SetRowCount(1);
    SGStatePoints->SetFixedCols(0);
    SetGridColors(*SGStatePoints);
    states->addWidget(SGStatePoints, 1);
    PCMain->addTab(TSStatePoints, QString());

    TSTGasCoolerTempProfiles = new QWidget;
    TSTGasCoolerTempProfiles->setObjectName("TSTGasCoolerTempProfiles");
    auto* profiles = new QVBoxLayout(TSTGasCoolerTempProfiles);
    profiles->setContentsMargins(0, 0, 0, 0);
    CondenserChart = new TvbkChart(TSTGasCoolerTempProfiles);
    CondenserChart->setObjectName("CondenserChart");
    CondenserChart->SetLegendVisible(false);
    CondenserChart->setCursor(Qt::CrossCursor);
    profiles->addWidget(CondenserChart);
    PCMain->addTab(TSTGasCoolerTempProfiles, QString());

    TSRPMessages = new QWidget;
    TSRPMessages->setObjectName("TSRPMessages");
    auto* messages = new QVBoxLayout(TSRPMessages);
    messages->setContentsMargins(0, 0, 0, 0);
    FWarningRPResultsTree = new TFrameWarningResultsTree(TSRPMessages);
    messages->addWidget(FWarningRPResultsTree);
    PCMain->addTab(TSRPMessages, QString());
    PCMain->setCurrentIndex(0);

    // Panel1 has to be the first splitter entry, since the stretch factors and the sizes in
    // SetPanel1Width go by position. With factors 0 and 1 a wider window gives its extra width to
    // the detail views.
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel2);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    SGRatingPointInputs->OnColumnMoved = [this](QObject* Sender, int From, int To) {
        vbkEventBoundary(this, [&] { SGRatingPointInputsColumnMoved(Sender, From, To); });
    };
    // The heating grid can share the handler because the handler ignores its sender and works on
    // the grid that InputGrid returns.
    SGRatingPointInputsHP->OnColumnMoved = SGRatingPointInputs->OnColumnMoved;
    connect(PCRatingPointsResults, &QTabWidget::currentChanged,
            vbkGuarded(this, [this](int Index) { PCRatingPointsResultsChange(Index); }));
    connect(BtnExportResults, &QPushButton::clicked, vbkGuarded(this, [this](bool) { BtnExportResultsClick(); }));
    connect(BtnExportOverview, &QPushButton::clicked, vbkGuarded(this, [this](bool) { BtnExportOverviewClick(); }));
    connect(BitBtn1, &QPushButton::clicked, vbkGuarded(this, [this](bool) { BitBtn1Click(); }));

    Translate();
    SetPanel1Width(417);
}

TFrameRatingPoints::~TFrameRatingPoints()
{
    // The pages' grids and buttons go before the lists they show.
    PCRatingPointsResults->blockSignals(true);
    // Without this the pages would be deleted by the QWidget base destructor, which runs after the
    // members, and thus after the result lists, are destroyed.
    FreeResultPages();
}

void TFrameRatingPoints::Translate()
{
    BtnExportResults->setText(vbkTranslate("Export"));
    BtnExportOverview->setText(vbkTranslate("Export table"));
    BitBtn1->setText(vbkTranslate("Copy diagram"));
    // The tab numbers follow the order of the addTab calls in the constructor. Inserting or moving
    // a tab there means renumbering the captions and icons here.
    PCMain->setTabText(0, vbkTranslate("Log(p)-h"));
    PCMain->setTabText(1, vbkTranslate("State points"));
    PCMain->setTabText(2, vbkTranslate("Gas cooler temperature profiles"));
    PCMain->setTabText(3, vbkTranslate("Warnings"));
    PCMain->setTabIcon(0, style()->standardIcon(QStyle::SP_FileDialogContentsView));
    PCMain->setTabIcon(1, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    PCMain->setTabIcon(2, style()->standardIcon(QStyle::SP_FileDialogInfoView));
    PCMain->setTabIcon(3, style()->standardIcon(QStyle::SP_MessageBoxInformation));
}

// The lists are kept as plain pointers and are not deleted by this frame, so they must stay alive
// while it uses them. SetValues treats a null list as having no points, and GetValues returns
// without doing anything.
void TFrameRatingPoints::LinkRatingPointsInfoLists(TRatingPointsInfoList* ARatingPointsInfoList,
                                                   TRatingPointsInfoListHP* ARatingPointsInfoListHP)
{
    FRatingPointsInfoList = ARatingPointsInfoList;
    FRatingPointsInfoListHP = ARatingPointsInfoListHP;
}

bool TFrameRatingPoints::HasLTOf(int i) const
{
    return Flag(FHasLTList, i);
}

bool TFrameRatingPoints::HasAdvCondOf(int i) const
{
    return Flag(FHasAdvCondList, i);
}

bool TFrameRatingPoints::HasWetBulbCondOf(int i) const
{
    return Flag(FHasWetBulbCondList, i);
}

TvbkSortStringGrid* TFrameRatingPoints::InputGrid() const
{
    return FIsHeating ? SGRatingPointInputsHP : SGRatingPointInputs;
}

TvbkSortStringGrid* TFrameRatingPoints::ResultGrid(int i) const
{
    // The entry can also be null for a valid index, when the system has no page or its page was
    // deleted by FreeResultPages. Callers have to test the result.
    if (i < 0 || i >= static_cast<int>(FSGResultGridList.size())) {
        return nullptr;
    }
    return FSGResultGridList[static_cast<std::size_t>(i)].data();
}

// Collects the buttons by their tag and not by child order, so position i in the result is rating
// point i. A grid with 4 columns gives 3 slots, and a slot without a button stays null.
std::vector<QToolButton*> TFrameRatingPoints::SelectionButtons(const TvbkSortStringGrid& Grid) const
{
    std::vector<QToolButton*> buttons(static_cast<std::size_t>(std::max(Grid.ColCount() - 1, 0)), nullptr);
    // Only direct children of the viewport count, so tool buttons nested deeper in the grid are
    // not mistaken for point buttons.
    for (QToolButton* b : Grid.viewport()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int tag = b->property(TagProperty).toInt();
        if (tag >= 0 && tag < static_cast<int>(buttons.size())) {
            buttons[static_cast<std::size_t>(tag)] = b;
        }
    }
    return buttons;
}

const QImage& TFrameRatingPoints::SystemPicture() const
{
    return FPicture;
}

// ---------------------------------------------------------------------------
// Input grids

std::vector<TFrameRatingPoints::TInputRow> TFrameRatingPoints::InputRows() const
{
    // The order of this list is the row order of the grid: entry r is shown in grid row r + 1,
    // below the header. Captions, values, unit conversion and reading back all rely on it, and
    // AddWarnings computes the capacity row from the same layout. A cooling system with both
    // extras gives ambient, humidity, LT, MT in rows 1 to 4.
    std::vector<TInputRow> rows;
    if (FIsHeating) {
        rows = {TInputRow::Tamb, TInputRow::TSupply};
        if (FHasAdvCond) {
            rows.push_back(TInputRow::TReturn);
        }
        rows.push_back(TInputRow::CapLoadHP);
    } else {
        rows = {TInputRow::Tamb};
        if (FHasWetBulbCond) {
            rows.push_back(TInputRow::RelHum);
        }
        if (FHasLT) {
            rows.push_back(TInputRow::CapLoadLT);
        }
        rows.push_back(TInputRow::CapLoad);
    }
    return rows;
}

std::string TFrameRatingPoints::InputCaption(TInputRow Row) const
{
    // Only the heating captions are indented. Relative humidity and the LT and MT capacities occur
    // in cooling mode alone, so they take no indent.
    const std::string indent = FIsHeating ? "    " : "";
    auto tr = [](const char* Text) { return vbkTranslate(Text).toStdString(); };
    switch (Row) {
        case TInputRow::Tamb:
            return indent + tr("Ambient temperature") + Unit(TemperatureUnitStr());
        case TInputRow::RelHum:
            return tr("Relative humidity [%]:");
        case TInputRow::CapLoadLT:
            return tr("LT capacity") + Unit(HeatFlowRateUnitStr());
        case TInputRow::CapLoad:
            return tr("MT capacity") + Unit(HeatFlowRateUnitStr());
        case TInputRow::TSupply:
            return indent + tr("Supply temperature") + Unit(TemperatureUnitStr());
        case TInputRow::TReturn:
            return indent + tr("Return temperature") + Unit(TemperatureUnitStr());
        case TInputRow::CapLoadHP:
            return indent + tr("Heating capacity") + Unit(HeatFlowRateUnitStr());
    }
    return {};
}

// Expects a linked list for the current mode and a point index inside it; neither is checked here.
// The default branch stands for the capacity row of the mode.
double TFrameRatingPoints::InputValue(int Point, TInputRow Row) const
{
    if (FIsHeating) {
        const TRatingPointsInfoHP& p = *FRatingPointsInfoListHP->Items(Point);
        switch (Row) {
            case TInputRow::Tamb:
                return p.Tamb().GetValue();
            case TInputRow::TSupply:
                return p.TSupply().GetValue();
            case TInputRow::TReturn:
                return p.TReturn().GetValue();
            default:
                return p.CapLoad().GetValue();
        }
    }
    const TRatingPointsInfo& p = *FRatingPointsInfoList->Items(Point);
    switch (Row) {
        case TInputRow::Tamb:
            return p.Tamb().GetValue();
        case TInputRow::RelHum:
            return p.RelHum().GetValue();
        case TInputRow::CapLoadLT:
            return p.CapLoadLT().GetValue();
        default:
            return p.CapLoad().GetValue();
    }
}

// The counterpart of InputValue and subject to the same preconditions. The two switches must stay
// in step, or a value would be shown from one field and saved to another.
void TFrameRatingPoints::SetInputValue(int Point, TInputRow Row, double Value)
{
    if (FIsHeating) {
        TRatingPointsInfoHP& p = *FRatingPointsInfoListHP->Items(Point);
        switch (Row) {
            case TInputRow::Tamb:
                p.Tamb().SetValue(Value);
                break;
            case TInputRow::TSupply:
                p.TSupply().SetValue(Value);
                break;
            case TInputRow::TReturn:
                p.TReturn().SetValue(Value);
                break;
            default:
                p.CapLoad().SetValue(Value);
                break;
        }
        return;
    }
    TRatingPointsInfo& p = *FRatingPointsInfoList->Items(Point);
    switch (Row) {
        case TInputRow::Tamb:
            p.Tamb().SetValue(Value);
            break;
        case TInputRow::RelHum:
            p.RelHum().SetValue(Value);
            break;
        case TInputRow::CapLoadLT:
            p.CapLoadLT().SetValue(Value);
            break;
        default:
            p.CapLoad().SetValue(Value);
            break;
    }
}

std::string TFrameRatingPoints::InputText(double Value)
{
    // The nearest hundredth, ties to even, in the shortest form.
    const double rounded = std::nearbyint(Value * 100.0) / 100.0;
    // A small negative number such as -0.001 rounds to minus zero, which the comparison turns into
    // a plain 0 so that no "-0" appears. With ties to even, 0.125 becomes 12.5 hundredths, then
    // 12, and is shown as 0.12.
    return vbkFormatGeneral(rounded == 0.0 ? 0.0 : rounded, vbkUserFormatSettings().DecimalSeparator);
}

double TFrameRatingPoints::CellToFloat(const std::string& Text)
{
    // The default is set before each conversion because the converter is a member that keeps its
    // state between calls.
    FStrToFloatConverter.SetDefaultValue(0);
    const double v = FStrToFloatConverter.Convert(Text);
    // Infinite and not-a-number results are turned into 0, so they do not reach the info lists or
    // the capacity check.
    return std::isfinite(v) ? v : 0.0;
}

void TFrameRatingPoints::WriteInputCaptions(TvbkSortStringGrid& Grid)
{
    Grid.SetCells(0, 0, vbkTranslate("Rating points inputs").toStdString());
    const std::vector<TInputRow> rows = InputRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Grid.SetCells(0, static_cast<int>(r) + 1, InputCaption(rows[r]));
    }
}

// Works out which input rows the given systems need and reloads the grid. The flags are kept
// twice: per system for the Has...Of queries, and joined with OR for the rows. If only the second
// of two systems has a wet bulb condenser, its list reads false, true and the humidity row is
// shown for both.
void TFrameRatingPoints::UpdateOptions(const TvbkPackSystemList& ASystemList)
{
    FHasLT = false;
    FHasAdvCond = false;
    FHasWetBulbCond = false;
    const int n = ASystemList.Count();
    FHasLTList.assign(static_cast<std::size_t>(n), false);
    FHasAdvCondList.assign(static_cast<std::size_t>(n), false);
    FHasWetBulbCondList.assign(static_cast<std::size_t>(n), false);
    // With no systems both grids are hidden and FIsHeating keeps its last value, so InputGrid
    // still returns a usable grid.
    if (n == 0) {
        SGRatingPointInputs->setVisible(false);
        SGRatingPointInputsHP->setVisible(false);
        return;
    }
    // The first system alone decides between heating and cooling inputs for the whole list.
    FIsHeating = IsHeatPumpType(ASystemList.GetItem(0).SystemType());
    for (int i = 0; i < n; ++i) {
        const TvbkPackSystem& sys = ASystemList.GetItem(i);
        const TvbkCondenser& condenser = sys.Properties().Pack().Condenser();
        const auto k = static_cast<std::size_t>(i);
        FHasLTList[k] = TwoPackSystemTypes.Contains(sys.SystemType());
        FHasAdvCondList[k] = condenser.Condenser().IsAdvanced();
        FHasWetBulbCondList[k] = IsWetBulbCondenser(condenser.CondenserType());
        FHasLT = FHasLT || FHasLTList[k];
        FHasAdvCond = FHasAdvCond || FHasAdvCondList[k];
        FHasWetBulbCond = FHasWetBulbCond || FHasWetBulbCondList[k];
    }
    SGRatingPointInputsHP->setVisible(FIsHeating);
    SGRatingPointInputs->setVisible(!FIsHeating);
    // This comes after the flags and FIsHeating are final, since InputRows and InputGrid read
    // them. The height and the widths follow, as they depend on the row and column counts set
    // here.
    SetValues();
    UpdateInputPanelHeight();
    UpdateInputColumnWidths();
}

// Rewrites the whole grid from the info list, so typed values that GetValues has not stored yet
// are replaced.
void TFrameRatingPoints::SetValues()
{
    TvbkSortStringGrid& g = *InputGrid();
    const std::vector<TInputRow> rows = InputRows();
    const int points = FIsHeating ? (FRatingPointsInfoListHP ? FRatingPointsInfoListHP->Count() : 0)
                                  : (FRatingPointsInfoList ? FRatingPointsInfoList->Count() : 0);
    g.Clear();
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    // One point column is kept even for an empty list. With 0 points the grid gets 2 columns and
    // the point column stays blank; with 3 points it gets 4.
    g.SetColCount(std::max(points, 1) + 1);
    WriteInputCaptions(g);
    for (int i = 0; i < points; ++i) {
        g.SetCells(i + 1, 0, std::to_string(i + 1));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            g.SetCells(i + 1, static_cast<int>(r) + 1, InputText(InputValue(i, rows[r])));
        }
    }
    g.InvalidateGrid();
}

// Makes the info list match the grid: the number of points follows the number of columns, then
// each shown cell is written to its point. Rows hidden by the current options are not touched, so
// their fields keep the earlier values.
void TFrameRatingPoints::GetValues()
{
    TvbkSortStringGrid& g = *InputGrid();
    const int points = g.ColCount() - 1;
    const std::vector<TInputRow> rows = InputRows();
    if (FIsHeating) {
        if (FRatingPointsInfoListHP == nullptr) {
            return;
        }
        // Surplus points are dropped from the end and missing ones appended with default contents.
        // Since the shown cells are all written below, it does not matter which objects remain
        // after columns were moved.
        while (FRatingPointsInfoListHP->Count() > points) {
            FRatingPointsInfoListHP->Delete(FRatingPointsInfoListHP->Count() - 1);
        }
        while (FRatingPointsInfoListHP->Count() < points) {
            FRatingPointsInfoListHP->Add(std::make_unique<TRatingPointsInfoHP>());
        }
    } else {
        if (FRatingPointsInfoList == nullptr) {
            return;
        }
        while (FRatingPointsInfoList->Count() > points) {
            FRatingPointsInfoList->Delete(FRatingPointsInfoList->Count() - 1);
        }
        while (FRatingPointsInfoList->Count() < points) {
            FRatingPointsInfoList->Add(std::make_unique<TRatingPointsInfo>());
        }
    }
    for (int c = 1; c <= points; ++c) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Column 0 holds the captions, so grid column c belongs to point c - 1, and list row r
            // to grid row r + 1.
            SetInputValue(c - 1, rows[r], CellToFloat(g.GetCells(c, static_cast<int>(r) + 1)));
        }
    }
}

// Adds one warning per point whose capacity is too small. When LT and MT capacities are both
// shown, a point is only reported if both are too small: LT 0 with MT 5 passes, while 0 and 0
// gives a single warning covering two rows.
void TFrameRatingPoints::AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning,
                                     const QPoint& origin)
{
    TvbkSortStringGrid& g = *InputGrid();
    // The first capacity row as InputRows lays it out. Heating has it in row 3, or 4 with the
    // return temperature; cooling in row 2, or 3 with the humidity. With LT capacity shown this is
    // the LT row and MT follows at r + 1.
    const int r = FIsHeating ? (FHasAdvCond ? 4 : 3) : (FHasWetBulbCond ? 3 : 2);
    auto below = [](double V) {
        // The tolerance keeps a value that misses 0.1 only by floating-point noise from being
        // reported: 0.1 passes, 0.09 does not.
        const double tol = std::max(1e-12, 1e-12 * std::max(std::fabs(V), 0.1));
        return V < 0.1 - tol;
    };
    QWidget* anchor = nullptr;
    // The hint needs a visible main window to attach to. If none with this object name is found,
    // the warnings are still added, only without an anchor window and position.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FQuelvor") && w->isVisible()) {
            anchor = w;
            break;
        }
    }
    for (int c = 1; c < g.ColCount(); ++c) {
        int rows = 0;
        if (FIsHeating || !FHasLT) {
            if (below(CellToFloat(g.GetCells(c, r)))) {
                rows = 1;
            }
        } else if (below(CellToFloat(g.GetCells(c, r))) && below(CellToFloat(g.GetCells(c, r + 1)))) {
            rows = 2;
        }
        if (rows == 0) {
            continue;
        }
        auto w = std::make_unique<TvbkInputWarning>(BHWarning);
        w->SetHeader(vbkTranslate("Capacity error"));
        w->SetIsError(true);
        w->WarningDetails() << vbkTranslate("Capacity is too small");
        w->SetControl(&g);
        w->SetRPCol(c);
        w->SetRPRow(r);
        w->SetRPCount(rows);
        if (anchor != nullptr) {
            const QRect cell = g.CellRect(c, r);
            // The anchor is the middle of the cell's top edge in screen coordinates, made relative
            // to the given origin. For a cell starting at x 200 and 80 wide that is x 240 within
            // the viewport.
            const QPoint screen = g.viewport()->mapToGlobal(cell.topLeft()) + QPoint(cell.width() / 2, 0);
            w->SetAnchorWindow(anchor);
            w->SetAnchorPosition(screen - origin);
        }
        InputWarnings.Add(std::move(w));
    }
}

void TFrameRatingPoints::AddRatingPoint()
{
    TvbkSortStringGrid& g = *InputGrid();
    // The column count includes the caption column, hence the limit of MaxRatingPoints + 1.
    if (g.ColCount() >= MaxRatingPoints + 1) {
        return;
    }
    g.SetColCount(g.ColCount() + 1);
    const int c = g.ColCount() - 1;
    // Only the header is filled. The value cells of a new point stay empty until the user types
    // into them, and the info list learns of the point with the next GetValues.
    g.SetCells(c, 0, std::to_string(c));
    g.SetColWidths(c, std::max(FOtherColumnWidths, MinOtherColumnWidth));
    UpdateInputColumnWidths();
}

void TFrameRatingPoints::DeleteRatingPoint()
{
    TvbkSortStringGrid& g = *InputGrid();
    // Two columns mean captions plus one point, so the last remaining point cannot be removed.
    if (g.ColCount() < 3) {
        return;
    }
    g.Cols(g.ColCount() - 1).Clear();
    g.SetColCount(g.ColCount() - 1);
    UpdateInputColumnWidths();
}

// The values travel with their column, but the header numbers must keep counting from left to
// right, so they are written anew after each move. GetValues reads by position, which makes the
// new column order the new point order.
void TFrameRatingPoints::SGRatingPointInputsColumnMoved(QObject* Sender, int FromIndex, int ToIndex)
{
    (void)Sender;
    (void)FromIndex;
    (void)ToIndex;
    TvbkSortStringGrid& g = *InputGrid();
    for (int c = 1; c < g.ColCount(); ++c) {
        g.SetCells(c, 0, std::to_string(c));
    }
}

void TFrameRatingPoints::UpdateInputPanelHeight()
{
    TvbkSortStringGrid& g = *InputGrid();
    // One pixel per line between rows is added to the row heights: three rows of 19 give 2 + 57 =
    // 59. The panel gets 7 more, equal to the bottom margin of its layout.
    int h = g.RowCount() - 1;
    for (int r = 0; r < g.RowCount(); ++r) {
        h += g.GetRowHeights(r);
    }
    g.setFixedHeight(h);
    PanelInputs->setFixedHeight(h + 7);
}

void TFrameRatingPoints::UpdateInputColumnWidths()
{
    TvbkSortStringGrid& g = *InputGrid();
    g.SetColWidths(0, std::max(FFirstColumnWidth, MinFirstColumnWidth));
    for (int c = 1; c < g.ColCount(); ++c) {
        g.SetColWidths(c, std::max(FOtherColumnWidths, MinOtherColumnWidth));
    }
    // The panel never becomes narrower than the result grid asked for in DoneSimulation, even when
    // the inputs have fewer columns.
    SetPanel1Width(std::max(g.GetTotalColWidth() + g.ColCount() + 29, FMinPanelWidthByResultsGrid));
}

void TFrameRatingPoints::SetPanel1Width(int Width)
{
    FPanel1Width = Width;
    Panel1->setMinimumWidth(0);
    // The total is raised if the splitter is still narrower than the request, which leaves the
    // right panel at least 1 pixel. At a splitter width of 1000, a request of 417 and a handle of
    // 8, the right side gets 575.
    const int total = std::max(Splitter1->width(), Width + Splitter1->handleWidth() + 1);
    Splitter1->setSizes({Width, std::max(total - Width - Splitter1->handleWidth(), 1)});
    Panel1->resize(Width, Panel1->height());
}

// ---------------------------------------------------------------------------
// The rating run and the result pages

void TFrameRatingPoints::Clear()
{
    FRefTotList.clear();
    FreeResultPages();
}

void TFrameRatingPoints::FreeResultPages()
{
    // Removing a tab can change the current page and emit its signal. The flag keeps
    // PCRatingPointsResultsChange from looking up grids and clicking buttons halfway through the
    // teardown.
    FBuildingPages = true;
    for (int i = PCRatingPointsResults->count() - 1; i >= 0; --i) {
        QWidget* page = PCRatingPointsResults->widget(i);
        // removeTab only takes the page out of the tab widget and does not destroy it, so the page
        // is deleted explicitly, together with its grid and buttons.
        PCRatingPointsResults->removeTab(i);
        delete page;
    }
    for (auto& g : FSGResultGridList) {
        // The entries are reset but the list keeps its length, so system indexes stay valid for
        // the pages built next.
        g = nullptr;
    }
    FSGResultGrid = nullptr;
    FBuildingPages = false;
}

void TFrameRatingPoints::InitSimulation(const std::vector<TvbkPackSystem*>& SysList)
{
    const int n = static_cast<int>(SysList.size());
    FSystemsListRPResultList->SetCount(n);
    FSGResultGridList.resize(static_cast<std::size_t>(n));
}

// Takes ownership of a system's results and files them under its index, growing both per-system
// lists if InitSimulation reserved too few places.
void TFrameRatingPoints::StoreList(std::unique_ptr<TRPResultList> List, int SysIdx)
{
    if (SysIdx >= FSystemsListRPResultList->Count()) {
        FSystemsListRPResultList->SetCount(SysIdx + 1);
    }
    if (SysIdx >= static_cast<int>(FSGResultGridList.size())) {
        FSGResultGridList.resize(static_cast<std::size_t>(SysIdx) + 1);
    }
    // The pointer must be taken before the move, which leaves List empty. FRPResultList only
    // refers to the object; the store owns it.
    FRPResultList = List.get();
    FSystemsListRPResultList->SetItem(SysIdx, std::move(List));
}

// Stores the results without building a page. It passes FRefTotList to StoreResults, and
// FillResults hands on the same list, so the reference system should be set before the systems
// compared with it.
void TFrameRatingPoints::SetReferenceSystem(const TRatingPointsCalculator& SysCalc, int SysIdx)
{
    FSysCalc = &SysCalc;
    StoreList(StoreResults(SysCalc, SysIdx, FRefTotList), SysIdx);
}

void TFrameRatingPoints::FillResults(const TRatingPointsCalculator& SysCalc, int SysIdx, bool ShowSavings)
{
    FSysCalc = &SysCalc;
    // Kept as a member because UpdateUnits later rebuilds the pages through DoFillResults and
    // needs the same setting.
    FShowSavings = ShowSavings;
    StoreList(StoreResults(SysCalc, SysIdx, FRefTotList), SysIdx);
    DoFillResults();
}

void TFrameRatingPoints::AddResultPage(QTabWidget& PageControl, const std::string& Caption, int PageIndex)
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TSResults%1").arg(PageIndex));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new TvbkSortStringGrid(sheet);
    grid->setObjectName(QStringLiteral("SGResults%1").arg(PageIndex));
    grid->SetScrollBars(ssBoth);
    grid->SetBorderStyle(bsNone);
    grid->setProperty(TagProperty, PageIndex);
    layout->addWidget(grid);
    SetGridColors(*grid);
    FSGResultGrid = grid;
    // Pages keep the order of their systems.
    int at = 0;
    // The tab position is found from the tags and can differ from the system index. With pages for
    // systems 0 and 2 present, the page of system 1 goes to position 1; with no pages, system 2
    // goes to position 0.
    while (at < PageControl.count() && PageControl.widget(at)->property(TagProperty).toInt() < PageIndex) {
        ++at;
    }
    sheet->setProperty(TagProperty, PageIndex);
    // Inserting the first page makes it current and emits the change signal before the grid is
    // registered in the list below, so the handler is muted here.
    FBuildingPages = true;
    PageControl.insertTab(at, sheet, QString::fromStdString(Caption));
    FBuildingPages = false;
    if (PageIndex >= static_cast<int>(FSGResultGridList.size())) {
        FSGResultGridList.resize(static_cast<std::size_t>(PageIndex) + 1);
    }
    FSGResultGridList[static_cast<std::size_t>(PageIndex)] = grid;
    grid->viewport()->installEventFilter(this);
    // Scrolling moves the header cells, so the buttons have to be placed again. The guarded
    // pointer lets the callback notice that the grid no longer exists.
    grid->OnTopLeftChanged = [this, g = QPointer<TvbkSortStringGrid>(grid)](QObject*) {
        vbkEventBoundary(this, [&] {
            if (g) {
                PlaceSelectionButtons(*g);
            }
        });
    };
}

bool TFrameRatingPoints::eventFilter(QObject* Watched, QEvent* Event)
{
    // A result grid's buttons follow their header cells when the grid is
    // laid out or shown.
    if (Event->type() == QEvent::Resize || Event->type() == QEvent::Show) {
        vbkEventBoundary(this, [&] {
            for (const auto& g : FSGResultGridList) {
                if (g && g->viewport() == Watched) {
                    PlaceSelectionButtons(*g);
                }
            }
        });
    }
    // The event is only observed and goes on to its normal handling, so the grid still resizes and
    // paints itself.
    return QWidget::eventFilter(Watched, Event);
}

// Builds the page for the list FRPResultList points to. AddResultPage must come first, since it
// sets FSGResultGrid, which the page builder then writes to.
void TFrameRatingPoints::DoFillResults()
{
    if (FRPResultList == nullptr) {
        return;
    }
    TRPResultList& l = *FRPResultList;
    AddResultPage(*PCRatingPointsResults, RPPageTitle(l), l.SysIdx);
    TRPResultPage page(*FSGResultGrid, l, FRefTotList, FShowSavings);
    page.BuildResultPage();
    page.DoFillResults();
}

void TFrameRatingPoints::CreateSelectionButtons(TvbkSortStringGrid& Grid)
{
    // Old buttons are removed first, so calling this again for the same grid does not stack a
    // second set on top.
    for (QToolButton* b : Grid.viewport()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        delete b;
    }
    Grid.SetRowHeights(0, HeaderRowHeight);
    for (int c = 1; c < Grid.ColCount(); ++c) {
        auto* b = new QToolButton(Grid.viewport());
        b->setObjectName(QStringLiteral("BtnRatingPoint%1").arg(c));
        // The tag is the zero-based point: the button over column 3 carries 2.
        // PlaceSelectionButtons adds the 1 back to find the column.
        b->setProperty(TagProperty, c - 1);
        b->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QToolButton::clicked,
                vbkGuarded(this, [this, b = QPointer<QToolButton>(b)](bool) {
                    if (b) {
                        RatingPointButtonClick(b);
                    }
                }));
    }
    PlaceSelectionButtons(Grid);
}

void TFrameRatingPoints::PlaceSelectionButtons(TvbkSortStringGrid& Grid)
{
    for (QToolButton* b : SelectionButtons(Grid)) {
        if (b == nullptr) {
            continue;
        }
        const QRect cell = Grid.CellRect(b->property(TagProperty).toInt() + 1, 0);
        // A header cell without a visible area, as after scrolling, has no place for its button,
        // so the button is hidden until a later call finds the cell again.
        if (cell.isEmpty()) {
            b->hide();
            continue;
        }
        b->setGeometry(cell.left(), cell.top(), cell.width(), ButtonHeight);
        b->show();
    }
}

// Finishes a run once the pages are filled: gives the result grids common column widths, creates
// the point buttons and shows the first point of the first page. UpdateUnits ends with it too, so
// a unit change also returns to the first point.
void TFrameRatingPoints::DoneSimulation()
{
    // The widths start again from their minimum, so wide columns from an earlier run do not
    // linger.
    FFirstColumnWidth = MinFirstColumnWidth;
    FOtherColumnWidths = MinOtherColumnWidth;
    std::vector<TvbkSortStringGrid*> grids;
    for (int i = 0; i < PCRatingPointsResults->count(); ++i) {
        const int sys = PCRatingPointsResults->widget(i)->property(TagProperty).toInt();
        if (TvbkSortStringGrid* g = ResultGrid(sys)) {
            grids.push_back(g);
        }
    }
    // The widths are measured over the grids first and applied in a second loop, because the
    // widest column is known only after the last grid. First columns of 150 and 170 both end at
    // 175, provided the minimum is smaller.
    for (TvbkSortStringGrid* g : grids) {
        AutoSizeGridColumns(*g, false);
        SetGridColors(*g);
        FFirstColumnWidth = std::max(FFirstColumnWidth, g->GetColWidths(0) + 5);
        for (int c = 1; c < g->ColCount(); ++c) {
            FOtherColumnWidths = std::max(FOtherColumnWidths, g->GetColWidths(c) + 5);
        }
    }
    for (TvbkSortStringGrid* g : grids) {
        g->ClearAlign();
        g->ColumnAlign().Add("0");
        g->FixedColumnAlign().Add("0");
        g->SetColWidths(0, FFirstColumnWidth);
        for (int c = 1; c < g->ColCount(); ++c) {
            g->ColumnAlign().Add("1");
            g->FixedColumnAlign().Add("1");
            g->SetColWidths(c, FOtherColumnWidths);
        }
    }
    if (!grids.empty()) {
        FMinPanelWidthByResultsGrid = grids.front()->GetTotalColWidth() + grids.front()->ColCount() + 29;
        SetPanel1Width(FMinPanelWidthByResultsGrid);
    }
    // The input grid takes over the widths just found, which lines its columns up with those of
    // the result pages.
    UpdateInputColumnWidths();
    for (TvbkSortStringGrid* g : grids) {
        // The buttons come after the final column widths, as their geometry is taken from the
        // header cells.
        CreateSelectionButtons(*g);
    }
    Panel1->update();

    FRPIdx = 0;
    if (grids.empty()) {
        return;
    }
    const int first = grids.front()->property(TagProperty).toInt();
    if (!FSystemsListRPResultList->HasItem(first)) {
        return;
    }
    // Going to the first page would otherwise click its button through the change handler and show
    // the details twice, since they are shown directly below.
    FBuildingPages = true;
    PCRatingPointsResults->setCurrentIndex(0);
    FBuildingPages = false;
    FSGResultGrid = grids.front();
    TRPResultList& l = FSystemsListRPResultList->GetItem(first);
    ShowDetails(l, true);
}

// Refreshes the detail views for point FRPIdx, which the caller must have set. After a run the
// diagram is drawn first and the system type recorded before the state points are filled; a button
// click fills the state points first.
void TFrameRatingPoints::ShowDetails(TRPResultList& L, bool DiagramFirst)
{
    if (DiagramFirst) {
        FLogPHFrame->PlotDiagram(&L, FRPIdx);
        FSystemType = L.SystemType;
        FSystemTypeShown = true;
        FillStatePoints(L);
        ShowSystemPicture(L);
    } else {
        FillStatePoints(L);
        FLogPHFrame->PlotDiagram(&L, FRPIdx);
        ShowSystemPicture(L);
    }
    PlotTemperatureProfiles(L);
}

// The button knows only its point, so the system is taken from the current page. That fits because
// a button can be clicked only on the visible page, and the page-change handler calls in after the
// switch.
void TFrameRatingPoints::RatingPointButtonClick(QToolButton* Sender)
{
    QWidget* page = PCRatingPointsResults->currentWidget();
    if (page == nullptr) {
        return;
    }
    const int sys = page->property(TagProperty).toInt();
    if (!FSystemsListRPResultList->HasItem(sys)) {
        return;
    }
    TRPResultList& l = FSystemsListRPResultList->GetItem(sys);
    const int tag = Sender->property(TagProperty).toInt();
    // The buttons follow the grid columns while the results have their own count, so the tag is
    // checked against the list before it is used as an index.
    if (tag < 0 || tag >= l.Count()) {
        return;
    }
    // Remembered beyond this click: changing to another system's page selects the same point
    // there.
    FRPIdx = tag;
    ShowDetails(l, false);
}

// Carries the selected point over to the newly opened page by clicking its button, so the details
// follow through the same path as a user's click. If the page has no button for that point,
// nothing is clicked.
void TFrameRatingPoints::PCRatingPointsResultsChange(int Index)
{
    if (FBuildingPages || Index < 0) {
        return;
    }
    QWidget* page = PCRatingPointsResults->widget(Index);
    if (page == nullptr) {
        return;
    }
    FSGResultGrid = ResultGrid(page->property(TagProperty).toInt());
    if (!FSGResultGrid) {
        return;
    }
    PlaceSelectionButtons(*FSGResultGrid);
    const std::vector<QToolButton*> buttons = SelectionButtons(*FSGResultGrid);
    if (FRPIdx < 0 || FRPIdx >= static_cast<int>(buttons.size()) || buttons[static_cast<std::size_t>(FRPIdx)] == nullptr) {
        return;
    }
    FActivatedBitBtn = buttons[static_cast<std::size_t>(FRPIdx)];
    // The click runs RatingPointButtonClick at once, so the detail views are already updated when
    // this line returns.
    FActivatedBitBtn->click();
    // The focus once the page change is complete; the button may be gone by then.
    QTimer::singleShot(0, this, vbkGuarded(this, [this] { FocusActivatedButton(); }));
}

void TFrameRatingPoints::FocusActivatedButton()
{
    if (FActivatedBitBtn) {
        FActivatedBitBtn->setFocus(Qt::OtherFocusReason);
    }
}

// To be called after the unit system has switched and while it still knows the previous units,
// since the conversions go from the previous to the current unit. Input cells are converted in
// place; result pages are rebuilt from the stored lists.
void TFrameRatingPoints::UpdateUnits()
{
    // The input grid: captions in the new labels, numbers converted.
    TvbkSortStringGrid& g = *InputGrid();
    WriteInputCaptions(g);
    const std::vector<TInputRow> rows = InputRows();
    for (int c = 1; c < g.ColCount(); ++c) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int row = static_cast<int>(r) + 1;
            // An empty cell would be read as 0 and converted into a number nobody typed, for
            // instance 32 when going from °C to °F, so it is left empty.
            if (g.GetCells(c, row).empty()) {
                continue;
            }
            double v = CellToFloat(g.GetCells(c, row));
            switch (rows[r]) {
                case TInputRow::Tamb:
                case TInputRow::TSupply:
                case TInputRow::TReturn:
                    v = TemperatureFromPrevUnit(v);
                    break;
                case TInputRow::CapLoad:
                case TInputRow::CapLoadLT:
                case TInputRow::CapLoadHP:
                    v = HeatFlowRateFromPrevUnit(v);
                    break;
                // Relative humidity is a percentage in every unit system and is only written back
                // in its normal form.
                case TInputRow::RelHum:
                    break;
            }
            g.SetCells(c, row, InputText(v));
        }
    }
    g.InvalidateGrid();

    // The pages again from the stored results.
    bool any = false;
    for (int i = 0; i < FSystemsListRPResultList->Count(); ++i) {
        any = any || FSystemsListRPResultList->HasItem(i);
    }
    // Without stored results there are no pages to rebuild, and the column widths and the selected
    // point stay as they are.
    if (!any) {
        return;
    }
    FreeResultPages();
    for (int i = 0; i < FSystemsListRPResultList->Count(); ++i) {
        if (!FSystemsListRPResultList->HasItem(i)) {
            continue;
        }
        // DoFillResults works on the current list, so it is pointed at each stored system in turn.
        FRPResultList = &FSystemsListRPResultList->GetItem(i);
        DoFillResults();
    }
    DoneSimulation();
}

void TFrameRatingPoints::BtnExportResultsClick()
{
    // The visible input grid itself is handed over, not the info lists, so the export shows the
    // inputs as they stand on screen next to the result pages.
    ExportTablesToExcel(InputGrid(), vbkTranslate("Rating points input").toStdString(), nullptr,
                        *PCRatingPointsResults, true, true, {});
}
