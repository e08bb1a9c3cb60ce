// The project report's set-up and chapters (see UQuelvorReport.h).
#include "UQuelvorReport.h"
#include "UvbkPictureFile.h"

#include "CvbkChart.h"
#include "CvbkGrids.h"
#include "CvbkLCCCalcInfo.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "DvbkWaterCalculation.h"
#include "FLifeCycleCosts.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkMonthResultsTable.h"
#include "FvbkPlotResultsChart.h"
#include "FvbkSummaryResultsGrid.h"
#include "MQuelvor.h"
#include "UvbkPlatformCanvas.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Base.StringList.h"
#include "vbkGridUtil.h"
#include "vbkReporting.CReportContent.h"

#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <cctype>

namespace {

// Looks Text up in the program's language and hands it back as UTF-8, the encoding
// QString::toStdString gives, so the results can be joined with the other std::string texts of the
// report.
std::string Tr(std::string_view Text)
{
    return vbkTranslate(Text).toStdString();
}

std::string TextOf(const QString& Text)
{
    return Text.toStdString();
}

// Template with its "%s" replaced, from the left, by the arguments in turn;
// the arguments are put in as they are (a "%s" inside one stays).
std::string FormatStrings(const std::string& Template, const std::vector<std::string>& Args)
{
    std::string result;
    // next counts the arguments used so far. When they run out, further "%s" stay in the text as
    // they are; arguments without a place are dropped. With "a %s b %s" and {"x"} the result is "a
    // x b %s".
    std::size_t next = 0;
    for (std::size_t i = 0; i < Template.size(); ++i) {
        if (Template[i] == '%' && i + 1 < Template.size() && Template[i + 1] == 's' && next < Args.size()) {
            result += Args[next++];
            // Skips the "s" too, since the loop itself only steps over the "%".
            ++i;
        } else {
            result += Template[i];
        }
    }
    return result;
}

// True for an empty line as well, as all_of holds on an empty range. The lambda takes unsigned
// char because std::isspace is undefined for negative values, which the bytes of non-ASCII UTF-8
// text are where char is signed.
bool IsBlank(const std::string& Line)
{
    return std::all_of(Line.begin(), Line.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Uses the user's decimal separator, so a value of 2.5 with one decimal reads "2.5" or "2,5"
// depending on the settings.
std::string Fixed(double Value, int Decimals)
{
    return vbkFormatFixed(Value, Decimals, vbkUserFormatSettings().DecimalSeparator);
}

// Used for the money amounts of the water details, while the percentages, areas and volumes there
// go through Fixed.
std::string Thousands(double Value)
{
    return vbkFormatNumber(Value, 0);
}

// A paragraph in bold.
void AddBoldParagraph(TReportChapter& Chapter, const std::string& Text)
{
    TParagraph& p = Chapter.AddParagraph(Text, 0);
    p.Font.setBold(true);
}

// Appends in the given order and leaves what the list already holds, so a chapter can build one
// list from several calls.
void AddRows(TResultList& List, const std::vector<TvbkReportValueRow>& Rows)
{
    for (const TvbkReportValueRow& r : Rows)
        List.Add(r.Caption, r.Value, r.Unit);
}

// The italic section labels of the life-cycle cost table.
bool IsLCCSection(int ACol, int ARow)
{
    // These rows are the ones FillLCCReportGrid writes its section labels to; moving a section
    // there means changing the numbers here too.
    return ACol == 0 && (ARow == 1 || ARow == 4 || ARow == 7);
}

}  // namespace

// Reads the widgets' texts as they stand at the time of the call. A null pointer gives an empty
// text for its part, so a row without, say, a unit label can still be built.
TvbkReportValueRow ReportValueRow(const QLabel* Caption, const QLineEdit* Edit, const QLabel* Unit)
{
    return {Caption ? TextOf(Caption->text()) : std::string(), Edit ? TextOf(Edit->text()) : std::string(),
            Unit ? TextOf(Unit->text()) : std::string()};
}

// Turns each path separator, of either kind, into ", " so that the folders read like a place:
// "Europe/North\City" becomes "Europe, North, City". Nothing else is altered, so a file extension
// would stay in the text.
std::string ReportWeatherSourceText(const std::string& SelectedFileName)
{
    std::string text;
    for (const char c : SelectedFileName) {
        if (c == '/' || c == '\\')
            text += ", ";
        else
            text += c;
    }
    return text;
}

TvbkLogoLoad LoadReportLogo(const std::string& FileName, QImage& Logo)
{
    // Cleared first, so that after a failed load the caller holds a null image and not the
    // previous logo.
    Logo = QImage();
    QString error;
    TvbkPictureRead outcome = TvbkPictureRead::Loaded;
    std::optional<QImage> picture = vbkReadPictureFile(FileName, error, outcome);
    // Only a missing file is told apart; every other failure to read the picture is reported as
    // NotAPicture.
    if (!picture)
        return outcome == TvbkPictureRead::Missing ? TvbkLogoLoad::Missing : TvbkLogoLoad::NotAPicture;
    Logo = std::move(*picture);
    return TvbkLogoLoad::Loaded;
}

// Starts from the default texts of the structure and translates them in place through pointers to
// the members. This is the way to get captions without a dialog; Of takes them from an existing
// one.
TvbkWaterReportCaptions TvbkWaterReportCaptions::Translated()
{
    TvbkWaterReportCaptions c;
    // A caption that isn't in this list keeps its default text untranslated, so a new caption
    // member has to be added here and in Of. The picture isn't a text and keeps its default.
    for (std::string* s :
         {&c.GBWaterConsumption,   &c.LblRechargingLossPct, &c.LblBleedOffPct,      &c.LblWindageLossPct,
          &c.GBRainWater,          &c.LblLocation,          &c.LblRoofArea,         &c.GBGeneralPrices,
          &c.LblInstallationCosts, &c.LblEquipmentCosts,    &c.LblMaintenanceCosts, &c.TSSelTankDetails,
          &c.LblSelTankSize,       &c.LblHSumRaw,           &c.LblHSumRecharge,     &c.LblHSumRain,
          &c.LblHSumMakeUp,        &c.LblHSumBleed,         &c.LblHSumEvap,         &c.LblHSumWind,
          &c.LblHInitialCost,      &c.LblHYearlyCost,       &c.LblHPresentvalue})
        *s = Tr(*s);
    return c;
}

// Copies the captions from the dialog's own widgets, so the report shows the wording the dialog
// shows at this moment. The dialog is needed only during the call for the texts, which are copied
// into strings.
TvbkWaterReportCaptions TvbkWaterReportCaptions::Of(const TvbkWaterCalculationDlg& Dialog)
{
    const auto text = [](const QLabel* Label) { return TextOf(Label->text()); };
    const auto title = [](const QGroupBox* Group) { return TextOf(Group->title()); };
    TvbkWaterReportCaptions c;
    c.GBWaterConsumption = title(Dialog.GBWaterConsumption);
    c.LblRechargingLossPct = text(Dialog.LblRechargingLossPct);
    c.LblBleedOffPct = text(Dialog.LblBleedOffPct);
    c.LblWindageLossPct = text(Dialog.LblWindageLossPct);
    c.GBRainWater = title(Dialog.GBRainWater);
    c.LblLocation = text(Dialog.LblLocation);
    c.LblRoofArea = text(Dialog.LblRoofArea);
    c.GBGeneralPrices = title(Dialog.GBGeneralPrices);
    c.LblInstallationCosts = text(Dialog.LblInstallationCosts);
    c.LblEquipmentCosts = text(Dialog.LblEquipmentCosts);
    c.LblMaintenanceCosts = text(Dialog.LblMaintenanceCosts);
    // A tab page doesn't hold its caption; the tab widget does, under the page's index. If the
    // page isn't in the widget, indexOf gives -1 and the text is empty.
    c.TSSelTankDetails = TextOf(Dialog.PCPlot->tabText(Dialog.PCPlot->indexOf(Dialog.TSSelTankDetails)));
    c.LblSelTankSize = text(Dialog.LblSelTankSize);
    c.LblHSumRaw = text(Dialog.LblHSumRaw);
    c.LblHSumRecharge = text(Dialog.LblHSumRecharge);
    c.LblHSumRain = text(Dialog.LblHSumRain);
    c.LblHSumMakeUp = text(Dialog.LblHSumMakeUp);
    c.LblHSumBleed = text(Dialog.LblHSumBleed);
    c.LblHSumEvap = text(Dialog.LblHSumEvap);
    c.LblHSumWind = text(Dialog.LblHSumWind);
    c.LblHInitialCost = text(Dialog.LblHInitialCost);
    c.LblHYearlyCost = text(Dialog.LblHYearlyCost);
    c.LblHPresentvalue = text(Dialog.LblHPresentvalue);
    c.ImageWaterTreatment = Dialog.ImageWaterTreatment;
    return c;
}

// ---- the document -------------------------------------------------------------------------

void TvbkProjectReport::Build(TReportContent& Report)
{
    // Sets up header, footer and title page first, then adds the chapters. Each chapter method
    // decides by itself whether it has anything to add, so AddChapters can call them all without
    // conditions.
    SetUpPages(Report);
    AddChapters(Report);
}

void TvbkProjectReport::SetUpPages(TReportContent& Report) const
{
    TReportHeaderFooter& header = Report.Header;
    header.Enabled = true;
    header.AddText(1, "", taLeftJustify);
    // The same logo goes on the page header and, below, on the title page.
    header.Logo = Logo;

    TReportHeaderFooter& footer = Report.Footer;
    footer.Enabled = true;
    footer.DrawLine = true;
    footer.PageNumber.Enabled = true;
    footer.PageNumber.Alignment = taRightJustify;

    TReportTitlePage& title = Report.TitlePage;
    title.Enabled = true;
    title.Font.setPointSize(32);
    title.Title = "Quelvor " + Tr("report");
    title.TitleLine = false;
    title.TitleGraphic = tgChart;
    // The title page borrows the chart of the monthly results; without that window the pointer is
    // null. The chart still belongs to the window.
    title.Chart = MonthResultsChart ? MonthResultsChart->MonthChart : nullptr;
    title.Logo = Logo;

    TResultList& sub = title.Subtitle;
    sub.TextValueSeparator = tvsColon;
    sub.ValueAlign = taLeftJustify;
    sub.Indent_mm = 0;
    // Project and customer get a line only if they hold more than white space, so the title page
    // shows no label without a value.
    if (!IsBlank(ProjectName))
        sub.Add(Tr("Project"), ProjectName, "");
    if (!IsBlank(Customer))
        sub.Add(Tr("Customer"), Customer, "");
    // Only the first line carries the label; the following ones get an empty caption so that they
    // read as one block. {"A", "B"} gives "Created by" with A, then B without a label. An empty
    // list adds nothing.
    for (std::size_t i = 0; i < CreatedBy.size(); ++i)
        sub.Add(i == 0 ? Tr("Created by") : std::string(), CreatedBy[i], "");
    sub.Add(Tr("Program version"), Version, "");
}

void TvbkProjectReport::AddChapters(TReportContent& Report)
{
    AddIntroductionChapter(Report);
    AddEnergyChapters(Report);
    AddPlotsChapter(Report);
    AddSystemsOverviewChapter(Report);
    AddCommentsChapter(Report);
}

// ---- introduction -------------------------------------------------------------------------

void TvbkProjectReport::AddIntroductionChapter(TReportContent& Report) const
{
    TReportChapter& c = Report.AddChapter(1, Tr("Introduction"), porPortrait);
    // Only a notice is added: the introduction goes on below it and still lists the systems.
    if (!YearCalculated)
        c.AddParagraph(Tr("The year has not been calculated: this report holds no results. Calculate the year, "
                          "then update the report."),
                       0);
    c.AddParagraph(
        Tr("This report contains results for the simulated yearly energy consumption of the following "
           "refrigeration systems:"),
        0);
    // Points into Systems and is used only within this method, so the list must not change while
    // the chapter is being written.
    const TvbkReportSystem* reference = nullptr;
    for (std::size_t i = 0; i < Systems.size(); ++i) {
        const TvbkReportSystem& s = Systems[i];
        // The number is the index plus one. The second system, if named "Booster" and marked as
        // reference, gives "2) Booster (reference)".
        std::string line = std::to_string(i + 1) + ") " + s.Name;
        if (s.IsReference) {
            line += " (" + Tr("reference") + ")";
            // Every system marked as reference gets the remark, but the sentence about the
            // reference system below names the first one.
            if (!reference)
                reference = &s;
        }
        c.AddParagraph(line, 0);
        c.AddParagraph(Tr("System type") + ": " + GetSystemTypeName(s.SystemType) + ":", 10);
        // A system without a diagram gets its name and type only.
        if (!s.Diagram.isNull())
            c.AddPicture(s.Diagram, taCenter, "");
    }
    c.AddParagraph(
        Tr("One year of operation was simulated for each system.") + " " +
            Tr("The same yearly load profile and weather conditions were used in all the simulations."),
        0);
    c.AddParagraph(
        Tr("Each simulation was performed on an houly basis by performing one steady state simulation "
           "for each hour in the year.") +
            " " + Tr("In each hour the load was known from an hourly load profile for the entire year.") +
            " " +
            Tr("By stepping through the compressor capacity stages of the simulated system it was "
               "determined which capacity stage(s) that best matched the average load during the hour."),
        0);
    c.AddParagraph(
        Tr("If no capacity stage was able to match the load exactly, which is usually the case for "
           "systems without a speed controlled compressor, then the results for the hour were "
           "calculated by time weighing results for the two closest matching capacity stages."),
        0);
    // The sentence needs a reference name, so it is left out as a whole when no system is marked.
    // The two "%s" take the name and then the location, and a translation has to keep them in that
    // order because FormatStrings fills them from the left.
    if (reference)
        c.AddParagraph(
            FormatStrings(Tr("The simulation used \"%s\" as reference system, and the selected location, "
                             "which determines the ambient temperature, was %s."),
                          {reference->Name, WeatherSourceText}),
            0);
    // Tests only the user's choice, whereas AddSystemsOverviewChapter also needs the overview
    // grid.
    if (IncSystemsOverview)
        c.AddParagraph(
            Tr("Details about the simulated systems and the conditions can be found later in this report."),
            0);
}

// ---- results ------------------------------------------------------------------------------

void TvbkProjectReport::AddEnergyChapters(TReportContent& Report)
{
    // Each of these three chapters needs both the user's choice and the window that holds the
    // results; if either is missing the chapter is skipped without a notice.
    if (IncMonthDiagram && MonthResultsChart) {
        TReportChapter& c = Report.AddChapter(1, Tr("Energy consumption graph"), porLandscape);
        c.AddLine();
        c.AddChart(
            MonthResultsChart->MonthChart,
            Tr("The diagram above shows the energy consumption per month of the simulated systems.") + " " +
                Tr("Each bar equals the sum of the compressor energy consumption and the energy consumption "
                   "of additional equipment (condenser and evaporator fans and pumps used in the system)."));
    }
    if (IncSummary && SummaryResultsGrid) {
        TReportChapter& c = Report.AddChapter(1, Tr("Summary"), porPortrait);
        c.AddLine();
        c.AddGrid(SummaryResultsGrid->SGSummary, taCenter, false, "");
        // The warnings go between the table and its explanation, one paragraph for each line of
        // the list.
        if (SummaryResultsGrid->HasWarnings())
            for (const std::string& line : SummaryResultsGrid->WarnList().Lines())
                c.AddParagraph(line, 0);
        c.AddParagraph(Tr("The table above shows the yearly energy consumption of the simulated systems.") +
                           " " + Tr("Savings are compared to the reference system."),
                       0);
    }
    if (IncMonthTable && MonthResultsTable) {
        TReportChapter& c = Report.AddChapter(1, Tr("Energy consumption table"), porLandscape);
        c.AddLine();
        c.AddGrid(MonthResultsTable->SGMonth, taCenter, false,
                  Tr("The table above shows the energy consumption per month of the simulated systems.") +
                      " " +
                      Tr("Additional equipment equals condenser and evaporator fans and pumps used in the "
                         "system."));
    }
    // The choice is tested here; the life-cycle cost and cooling tower methods test for themselves
    // whether their data exist.
    if (IncLCC)
        AddLCCChapter(Report);
    if (IncCoolingTower)
        AddCoolingTowerChapter(Report);
    if (IncCO2)
        AddCO2Chapter(Report);
}

// ---- life-cycle costs ---------------------------------------------------------------------

void TvbkProjectReport::FillLCCReportGrid(TLCCFrame& Frame, TvbkStringGrid& Grid)
{
    // Merges the frame's three grids into one of 16 rows: the system names in row 0, initial cost
    // in rows 1 to 3, annual cost in rows 4 to 6, the result in rows 7 to 15. Rows 1, 4 and 7 hold
    // a section label in column 0 and no values. The frame's grids are only read.
    const TvbkStringGrid& initial = *Frame.SGInitialCost;
    const TvbkStringGrid& annual = *Frame.SGAnnualCost;
    const TvbkStringGrid& result = *Frame.SGLifeCycleCost;
    Grid.SetFixedRows(0);
    Grid.SetFixedCols(0);
    Grid.SetRowCount(16);
    // The initial cost grid sets the number of columns, so the other two must list the systems in
    // the same column order.
    Grid.SetColCount(initial.ColCount());
    Grid.Clear();
    // Reads a cell or gives an empty text when the row or column lies past the end of the source
    // grid, so a shorter grid leaves blanks in the report. Negative indices aren't caught; the
    // calls here pass none.
    const auto below = [](const TvbkStringGrid& G, int ACol, int ARow) {
        return ARow < G.RowCount() && ACol < G.ColCount() ? G.GetCells(ACol, ARow) : std::string();
    };
    Grid.SetCells(0, 1, Tr("Initial cost:"));
    Grid.SetCells(0, 2, "  " + below(initial, 0, 1));
    Grid.SetCells(0, 3, "  " + below(initial, 0, 2));
    Grid.SetCells(0, 4, Tr("Annual operating cost:"));
    Grid.SetCells(0, 5, "  " + below(annual, 0, 1));
    Grid.SetCells(0, 6, "  " + below(annual, 0, 2));
    Grid.SetCells(0, 7, Tr("Result:"));
    // The offset of 7 maps report rows 8 to 15 to rows 1 to 8 of the result grid; its row 0, the
    // heading, is not taken over. The two blanks indent the label below its section.
    for (int r = 8; r < 16; ++r)
        Grid.SetCells(0, r, "  " + below(result, 0, r - 7));
    for (int c = 1; c < Grid.ColCount(); ++c) {
        Grid.SetCells(c, 0, below(initial, c, 0));
        Grid.SetCells(c, 2, below(initial, c, 1));
        Grid.SetCells(c, 3, below(initial, c, 2));
        Grid.SetCells(c, 5, below(annual, c, 1));
        Grid.SetCells(c, 6, below(annual, c, 2));
        for (int r = 8; r < 16; ++r)
            Grid.SetCells(c, r, below(result, c, r - 7));
    }
    // The alignment list is built anew with one entry for each column, labels to the left and
    // amounts to the right. Clearing it first keeps entries from piling up when the same grid is
    // filled for a later report.
    Grid.ClearAlign();
    Grid.ColumnAlign().Add(std::to_string(taLeftJustify));
    for (int c = 1; c < Grid.ColCount(); ++c)
        Grid.ColumnAlign().Add(std::to_string(taRightJustify));
    // The handler stays on the grid after this method returns, which works because it captures
    // nothing and decides from the cell position alone.
    Grid.OnGetCellFont = [](QObject*, int ACol, int ARow, const std::string&, bool, TFont& CellFont) {
        CellFont.setItalic(IsLCCSection(ACol, ARow));
    };
    // Comes last because the widths depend on the texts set above.
    AutoSizeGridColumns(Grid, false);
}

void TvbkProjectReport::AddLCCChapter(TReportContent& Report) const
{
    // Both are needed: the frame holds the figures and charts, the grid takes the merged table.
    if (!LCCFrame || !LCCReportGrid)
        return;
    TReportChapter& c = Report.AddChapter(1, Tr("Life cycle costs"), porPortrait);
    c.AddLine();
    // Filled on each call, before the grid is added, so that the table matches the frame's present
    // figures.
    FillLCCReportGrid(*LCCFrame, *LCCReportGrid);
    c.AddGrid(LCCReportGrid, taCenter, false, Tr("Summary of LCC."));
    c.AddLine();
    c.AddChart(LCCFrame->LCCChart, Tr("LCC diagram."));
    c.AddLine();
    c.AddChart(LCCFrame->LCCPlot, Tr("LCC plot."));

    TReportChapter& conditions = Report.AddChapter(2, Tr("Conditions"), porPortrait);
    TResultList& list = conditions.GetResultList(0);
    const TLCCFrame& f = *LCCFrame;
    // Interest, inflation and lifetime are read from the frame's edit fields now, while the energy
    // prices between them were collected beforehand in EnergyPriceRows. The separate calls only
    // keep this order.
    AddRows(list, {ReportValueRow(f.LblInterestCap, f.EditInterest, f.LblInterestUnit),
                   ReportValueRow(f.LblInflationCap, f.EditInflation, f.LblInflationUnit)});
    AddRows(list, EnergyPriceRows);
    AddRows(list, {ReportValueRow(f.LblLifeTimeCap, f.EditLifeTime, f.LblLifeTimeUnit)});
}

// ---- cooling tower ------------------------------------------------------------------------

namespace {

bool HasCoolingTower(const TvbkLCCCalcInfo* Info)
{
    // A system counts only if it has a calculation info and its mCirc() is above zero. The null
    // test must come first, and it lets callers pass on what GetLCCCalcInfo returns unchecked.
    return Info && Info->RainwaterInfo.mCirc() > 0;
}

}  // namespace

bool TvbkProjectReport::AnyCoolingTower() const
{
    // The index into Systems is also the index of the frame's calculation infos, so both must keep
    // the same order. LCCFrame is used without a test here; the caller has to make sure it isn't
    // null.
    for (int i = 0; i < static_cast<int>(Systems.size()); ++i)
        if (HasCoolingTower(LCCFrame->GetLCCCalcInfo(i)))
            return true;
    return false;
}

void TvbkProjectReport::AddCoolingTowerChapter(TReportContent& Report) const
{
    // The order matters: AnyCoolingTower uses LCCFrame. Asking it before the chapter is added
    // avoids an empty heading when no system has a cooling tower.
    if (!LCCFrame || !AnyCoolingTower())
        return;
    TReportChapter& c = Report.AddChapter(1, Tr("Cooling tower details"), porPortrait);
    c.AddLine();
    c.AddPicture(WaterCaptions.ImageWaterTreatment, taCenter, Tr("Cooling tower water treatment system."));
    for (int i = 0; i < static_cast<int>(Systems.size()); ++i) {
        const TvbkLCCCalcInfo* info = LCCFrame->GetLCCCalcInfo(i);
        // Systems without a cooling tower are passed over; each of the others gets a subchapter
        // headed by its calculation name.
        if (HasCoolingTower(info))
            AddWaterDetailsChapter(Report, *info, WaterCaptions);
    }
}

void TvbkProjectReport::AddWaterDetailsChapter(TReportContent& Report, const TvbkLCCCalcInfo& Info,
                                               const TvbkWaterReportCaptions& Captions)
{
    const TvbkRainwaterInfo& rw = Info.RainwaterInfo;
    const TvbkWaterUsageInfo& use = rw.SelUsageInfo();
    TReportChapter& c = Report.AddChapter(2, Info.CalcName, porPortrait);
    // Starts a group: the caption in bold, then a result list right below it for the rows. The
    // return type is written out because a lambda would otherwise return a copy of the list, and
    // the rows would not reach the chapter.
    const auto group = [&c](const std::string& Caption) -> TResultList& {
        AddBoldParagraph(c, Caption);
        return c.GetResultList(10);
    };
    TResultList& consumption = group(Captions.GBWaterConsumption);
    consumption.Add(Captions.LblRechargingLossPct, Fixed(rw.RechargingLossPct(), 1), "");
    consumption.Add(Captions.LblBleedOffPct, Fixed(rw.BleedOffPct(), 1), "");
    // Four decimals, as this loss can be far smaller than the other two: 0.0125 would show as zero
    // with the single decimal used above.
    consumption.Add(Captions.LblWindageLossPct, Fixed(rw.WindageLossPct(), 4), "");
    TResultList& rain = group(Captions.GBRainWater);
    rain.Add(Captions.LblLocation, rw.Location(), "");
    rain.Add(Captions.LblRoofArea, Fixed(rw.RoofArea().GetValue(), 0), "");
    TResultList& prices = group(Captions.GBGeneralPrices);
    prices.Add(Captions.LblInstallationCosts, Thousands(rw.InstallationCosts()), "");
    prices.Add(Captions.LblEquipmentCosts, Thousands(rw.EquipmentCosts()), "");
    prices.Add(Captions.LblMaintenanceCosts, Thousands(rw.MaintenanceCosts()), "");
    TResultList& tank = group(Captions.TSSelTankDetails);
    tank.Add(Captions.LblSelTankSize, Fixed(rw.SelTankSize().GetValue(), 0), "");
    // An empty row, here and after the sums, parts the tank size, the yearly sums and the costs
    // within one list.
    tank.Add("", "", "");
    // All the sums are divided by the same 1000 and shown without decimals, so 1250000 reads 1250.
    // The captions must name the unit that results from this.
    tank.Add(Captions.LblHSumRaw, Fixed(use.SumSupply / 1000, 0), "");
    tank.Add(Captions.LblHSumRecharge, Fixed(use.SumRecharge / 1000, 0), "");
    tank.Add(Captions.LblHSumRain, Fixed(use.SumRain / 1000, 0), "");
    tank.Add(Captions.LblHSumMakeUp, Fixed(use.SumMakeUp / 1000, 0), "");
    tank.Add(Captions.LblHSumBleed, Fixed(use.SumBleed / 1000, 0), "");
    tank.Add(Captions.LblHSumEvap, Fixed(use.SumEvap / 1000, 0), "");
    tank.Add(Captions.LblHSumWind, Fixed(use.SumWind / 1000, 0), "");
    tank.Add("", "", "");
    // These three are the RW amounts, separate from the general prices listed further up.
    tank.Add(Captions.LblHInitialCost, Thousands(rw.RWEquipmentCosts()), "");
    tank.Add(Captions.LblHYearlyCost, Thousands(rw.RWMaintenanceCosts()), "");
    tank.Add(Captions.LblHPresentvalue, Thousands(rw.RWPVMaintenance()), "");
}

// ---- CO2 emissions ------------------------------------------------------------------------

void TvbkProjectReport::AddCO2Chapter(TReportContent& Report) const
{
    TReportChapter& c = Report.AddChapter(1, Tr("CO2 Emissions"), porPortrait);
    // The two grids and the chart are independent: each is added with its own line if present. The
    // chapter and its conditions are written even when all three are missing.
    if (CO2Release) {
        c.AddLine();
        c.AddGrid(CO2Release, taCenter, false, Tr("Summary of CO2 Emissions."));
    }
    if (CO2Results) {
        c.AddLine();
        c.AddGrid(CO2Results, taCenter, false, Tr("CO2 Emission results."));
    }
    if (CO2Chart) {
        c.AddLine();
        c.AddChart(CO2Chart, Tr("CO2 Emissions"));
    }

    TReportChapter& conditions = Report.AddChapter(2, Tr("Conditions"), porPortrait);
    TResultList& list = conditions.GetResultList(0);
    // Only names the time horizon of the warming potentials, 20 or 100 years. Nothing is
    // recalculated here, so Use20YearGwp must agree with the figures in the grids and in CO2Rows.
    list.Add(Tr("CO2e emissions, refrigerants"), Use20YearGwp ? "GWP20" : "GWP100", "");
    AddRows(list, CO2Rows);
}

// ---- plots, overview, comments ------------------------------------------------------------

void TvbkProjectReport::AddPlotsChapter(TReportContent& Report) const
{
    // Without plots, or without the chart to draw them, no heading is written.
    if (Plots.empty() || !PlotResultsChart)
        return;
    TReportChapter& c = Report.AddChapter(1, Tr("Plots"), porPortrait);
    c.AddLine();
    for (const TvbkReportPlot* plot : Plots) {
        // One chart serves all plots and is redrawn on each turn, so it has to go into the report
        // as a picture before the next plot replaces its curves. Afterwards the chart is left
        // showing the last plot.
        PlotResultsChart->RepPlotToChart(*plot);
        c.AddChartToPicture(*PlotResultsChart->ChartCurves, taCenter, "");
        c.AddLine();
    }
}

void TvbkProjectReport::AddSystemsOverviewChapter(TReportContent& Report) const
{
    if (!IncSystemsOverview || !Overview)
        return;
    // Lets the owner refill the grid before it is added. Without a callback the grid goes into the
    // report as it stands.
    if (UpdateOverview)
        UpdateOverview();
    TReportChapter& c = Report.AddChapter(1, Tr("Systems overview"), porLandscape);
    c.AddLine();
    c.AddGrid(Overview, taCenter, false, "");
}

void TvbkProjectReport::AddCommentsChapter(TReportContent& Report) const
{
    // Also true for an empty list, so the chapter appears only if some line holds text.
    if (std::all_of(Comments.begin(), Comments.end(), IsBlank))
        return;
    TReportChapter& c = Report.AddChapter(1, Tr("Comments"), porPortrait);
    TvbkStringList lines;
    // Takes over every line, blank ones too, which keeps the spacing the user gave the comments.
    for (const std::string& line : Comments)
        lines.Add(line);
    c.AddParagraphLines(lines, 0);
}
