// The project report: the title page, page header and footer and the
// chapters of the report of the open project and its latest results, in
// their fixed order: introduction; energy graph, summary, energy table,
// life-cycle costs, cooling tower, CO2 emissions; plots; systems overview;
// comments.
//
// A TvbkProjectReport holds what the report reads: the identification
// texts, the systems in page order, the report choices and the result
// views (frames, grids and charts of the main window, not owned). Build
// fills a report document from them; nothing is recalculated, except that
// the systems overview is rebuilt and the report plots are drawn one by
// one. A chapter whose view is missing (nullptr) is left out. Texts typed by
// the user print as typed: no format expansion, no page variables.
// Main thread only.
#pragma once

#include <QImage>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class TFramePlotResultsChart;
class TFrameMonthResultsChart;
class TFrameMonthResultsTable;
class TFrameSummaryResultsGrid;
class TLCCFrame;
class TReportChapter;
class TReportContent;
class TvbkChart;
class TvbkLCCCalcInfo;
class TvbkReportPlot;
class TvbkStringGrid;
class TvbkWaterCalculationDlg;

// One system of the introduction.
struct TvbkReportSystem {
    std::string Name;
    int SystemType = 0;
    bool IsReference = false;
    // The system frame's diagram; none: no picture.
    QImage Diagram;
};

// A row of a conditions list as a form shows it: the caption of a label,
// the displayed text of its input field and the caption of its unit label.
struct TvbkReportValueRow {
    std::string Caption;
    std::string Value;
    std::string Unit;
};
// The row of the three controls (a missing one gives an empty text).
TvbkReportValueRow ReportValueRow(const QLabel* Caption, const QLineEdit* Edit, const QLabel* Unit);

// The captions of the water calculation dialog that the water chapters
// show, and its picture of the water treatment. Filled with the designed
// texts; the program takes them from its dialog.
struct TvbkWaterReportCaptions {
    std::string GBWaterConsumption = "Water consumption rates:";
    std::string LblRechargingLossPct = "Recharging loss (in percent of softened water):";
    std::string LblBleedOffPct = "Bleed off water (in percent of makeup water):";
    std::string LblWindageLossPct = "Windage loss (in percent of circulating water):";
    std::string GBRainWater = "Precipitation:";
    std::string LblLocation = "Location:";
    std::string LblRoofArea = "Roof area:";
    std::string GBGeneralPrices = "Prices not related to water treatment:";
    std::string LblInstallationCosts = "Installation cost:";
    std::string LblEquipmentCosts = "Equipment cost:";
    std::string LblMaintenanceCosts = "Yearly maintenance cost:";
    std::string TSSelTankDetails = "Details for selected rainwater tank";
    std::string LblSelTankSize = "Selected rainwater tank size:";
    std::string LblHSumRaw = "Yearly raw water consumption:";
    std::string LblHSumRecharge = "Yearly recharging loss:";
    std::string LblHSumRain = "Yearly rain water consumption:";
    std::string LblHSumMakeUp = "Yearly makeup water consumption:";
    std::string LblHSumBleed = "Yearly bleed off:";
    std::string LblHSumEvap = "Yearly evaporated:";
    std::string LblHSumWind = "Yearly windage loss:";
    std::string LblHInitialCost = "Initial cost:";
    std::string LblHYearlyCost = "Yearly cost:";
    std::string LblHPresentvalue = "Present value (10 years lifetime):";
    QImage ImageWaterTreatment;

    // The designed texts translated.
    static TvbkWaterReportCaptions Translated();
    // The captions and the picture of the program's dialog.
    static TvbkWaterReportCaptions Of(const TvbkWaterCalculationDlg& Dialog);
};

// The weather source of the introduction from the selected entry of the
// weather archive (without extension): every "/" and "\" becomes ", "
// ("DEU/Frankfurt TMYx" gives "DEU, Frankfurt TMYx").
std::string ReportWeatherSourceText(const std::string& SelectedFileName);

// Reads the user's logo for the report. A file that cannot be opened gives
// no logo (Missing); one that opens but is no picture gives no logo either
// (NotAPicture), for the caller to say once.
enum class TvbkLogoLoad { Loaded, Missing, NotAPicture };
TvbkLogoLoad LoadReportLogo(const std::string& FileName, QImage& Logo);

class TvbkProjectReport {
public:
    // ---- identification (title page) ----
    std::string ProjectName;
    std::string Customer;
    std::vector<std::string> CreatedBy;  // the memo's lines
    std::string Version;                 // the program version
    QImage Logo;                         // none: no logo

    // ---- introduction ----
    std::vector<TvbkReportSystem> Systems;  // in page order
    std::string WeatherSourceText;
    // False while the year has not been calculated: the introduction says
    // so first, as the result chapters then hold no results.
    bool YearCalculated = true;

    // ---- the choices of the report tab ----
    bool IncSystemsOverview = true;
    bool IncMonthDiagram = true;
    bool IncSummary = true;
    bool IncMonthTable = true;
    bool IncLCC = true;
    bool IncCoolingTower = true;
    bool IncCO2 = true;

    // ---- the result views ----
    TFrameMonthResultsChart* MonthResultsChart = nullptr;
    TFrameSummaryResultsGrid* SummaryResultsGrid = nullptr;
    TFrameMonthResultsTable* MonthResultsTable = nullptr;

    // Life-cycle costs: the frame, the hidden grid that carries its table
    // into the report, and the four energy-price rows of the main window
    // (electricity, gas, oil, solid fuel).
    TLCCFrame* LCCFrame = nullptr;
    TvbkStringGrid* LCCReportGrid = nullptr;
    std::vector<TvbkReportValueRow> EnergyPriceRows;
    TvbkWaterReportCaptions WaterCaptions;

    // CO2 emissions: the charge table, the results table, the chart, the
    // GWP choice and the four emission-factor rows (electricity, gas, oil,
    // solid fuel). The chapter is there when checked; a missing table or
    // chart is left out of it.
    TvbkStringGrid* CO2Release = nullptr;
    TvbkStringGrid* CO2Results = nullptr;
    TvbkChart* CO2Chart = nullptr;
    bool Use20YearGwp = false;
    std::vector<TvbkReportValueRow> CO2Rows;

    // Plots: the checked report plots in list order, drawn one by one into
    // the hourly plot frame, which is left showing the last.
    std::vector<const TvbkReportPlot*> Plots;
    TFramePlotResultsChart* PlotResultsChart = nullptr;

    // Systems overview: rebuilt first, then its grid.
    std::function<void()> UpdateOverview;
    TvbkStringGrid* Overview = nullptr;

    // The comments memo's lines.
    std::vector<std::string> Comments;

    // Title page, header and footer, then every chapter.
    void Build(TReportContent& Report);

    void SetUpPages(TReportContent& Report) const;
    void AddChapters(TReportContent& Report);
    void AddIntroductionChapter(TReportContent& Report) const;
    void AddEnergyChapters(TReportContent& Report);
    void AddLCCChapter(TReportContent& Report) const;
    void AddCoolingTowerChapter(TReportContent& Report) const;
    void AddCO2Chapter(TReportContent& Report) const;
    void AddPlotsChapter(TReportContent& Report) const;
    void AddSystemsOverviewChapter(TReportContent& Report) const;
    void AddCommentsChapter(TReportContent& Report) const;

    // The chapter of one system's water use: a level-2 chapter headed with
    // the entry's name.
    static void AddWaterDetailsChapter(TReportContent& Report, const TvbkLCCCalcInfo& Info,
                                       const TvbkWaterReportCaptions& Captions);
    // The life-cycle cost table of the report from the frame's three cost
    // grids: 16 rows, the section labels in column 0.
    static void FillLCCReportGrid(TLCCFrame& Frame, TvbkStringGrid& Grid);

private:
    bool AnyCoolingTower() const;
};
