// The main window's project report: the report tab's sources gathered into
// the report builder (UQuelvorReport.h), the build onto the preview frame,
// and the question before every print and export.
#include "MQuelvor.h"

#include "CvbkChart.h"
#include "CvbkMessageService.h"
#include "CvbkPackProject.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkReportPlot.h"
#include "CvbkSortStringGrid.h"
#include "CvbkWeatherDataHolder.h"
#include "DvbkWaterCalculation.h"
#include "FLifeCycleCosts.h"
#include "FReportPreview.h"
#include "FSystem.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkMonthResultsTable.h"
#include "FvbkPlotResultsChart.h"
#include "FvbkSummaryResultsGrid.h"
#include "UQuelvorReport.h"
#include "UQuelvorVersionHandler.h"
#include "UvbkTranslate.h"
#include "Zav.Base.StringList.h"
#include "Zav.PackSystem.h"
#include "vbkReporting.CReportContent.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <initializer_list>
#include <memory>

namespace {

// Builds the project report in two stages. ReportSources copies the texts, ticks and systems from
// the window into a TvbkProjectReport and adds pointers to the result frames, grids and charts.
// UpdateReport lets that object build a TReportContent and then writes the content into the
// preview's report. The pointers refer to live controls, so the sources are used at once and not
// kept. Controls of the economy tab are looked up by object name, and a value row whose edit is
// not found is left out.
std::vector<std::string> LinesOf(const QPlainTextEdit& Memo)
{
    TvbkStringList lines;
    lines.SetText(Memo.toPlainText().toStdString());
    return lines.Lines();
}

// The hourglass for the life of the object.
class TWaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // gives it on an early return and on an exception too.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take away one that somebody else had set.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The economy tab's inputs and CO2 views are found by the names the program
// gives its controls, so the report reads them wherever the tab places
// them.
template <class T>
T* Find(const QObject& Owner, const std::string& Name)
{
    // findChild searches the children at all depths and gives null when no child has both this
    // type and this name, so callers have to expect null. Renaming a control silently drops it
    // from the report.
    return Owner.findChild<T*>(QString::fromStdString(Name));
}

// The names of a row's caption, edit and unit label; the caption label
// may also go by a second name (the energy prices' captions are named with
// and without "Cap").
struct TRowNames {
    const char* Caption;
    const char* Edit;
    const char* Unit;
    // Rows that name only three controls leave this null, and ValueRows then makes no second
    // search.
    const char* OtherCaption = nullptr;
};

// The rows whose edit is there, in the order given.
std::vector<TvbkReportValueRow> ValueRows(const QObject& Owner, std::initializer_list<TRowNames> Rows)
{
    std::vector<TvbkReportValueRow> rows;
    for (const TRowNames& n : Rows)
        if (const QLineEdit* edit = Find<QLineEdit>(Owner, n.Edit)) {
            // Only the edit decides whether there is a row. A caption or unit label that is not
            // found is passed on as null.
            const QLabel* caption = Find<QLabel>(Owner, n.Caption);
            if (!caption && n.OtherCaption)
                caption = Find<QLabel>(Owner, n.OtherCaption);
            rows.push_back(ReportValueRow(caption, edit, Find<QLabel>(Owner, n.Unit)));
        }
    return rows;
}

}  // namespace

std::string TFQuelvor::GetWeatherSourceText() const
{
    return ReportWeatherSourceText(FWeatherDataHolder.SelectedFileName());
}

QImage TFQuelvor::ReportLogo()
{
    // A null image stands for no logo. It is returned when logos are switched off, when no file is
    // set and before the version handler exists.
    QImage logo;
    if (!FSettings.ShowLogoInReports || FSettings.LogoFileName.empty() || !FProductVersionHandler)
        return logo;
    const std::string file = GetLogoFileName(*FProductVersionHandler, FSettings.LogoFileName);
    // Only a file that is there but cannot be read as a picture gives the warning; the other
    // outcomes pass in silence and the report is made all the same.
    if (LoadReportLogo(file, logo) == TvbkLogoLoad::NotAPicture)
        vbkShowWarning(
            this, vbkTranslate("The logo file \"%1\" is not a picture; the report is made without a logo.")
                      .arg(QString::fromStdString(file)));
    return logo;
}

void TFQuelvor::FillLCCReportGrid()
{
    // Before PlaceLCCFrame has created the frame there are no costs to show, and the grid stays as
    // it is.
    if (FLCCFrame)
        TvbkProjectReport::FillLCCReportGrid(*FLCCFrame, *SGLccReport);
}

TvbkProjectReport TFQuelvor::ReportSources()
{
    // FProject and the result frames must exist here, as they are used without a test;
    // UpdateReport checks the project before it calls.
    TvbkProjectReport r;
    r.ProjectName = EditProjectName->text().toStdString();
    r.Customer = EditCustomer->text().toStdString();
    r.CreatedBy = LinesOf(*MemoCreatedBy);
    if (FProductVersionHandler)
        r.Version = FProductVersionHandler->Version();
    r.Logo = ReportLogo();

    const TvbkPackSystem* reference = GetReferenceSystem();
    for (int i = 0; i < AsTabs(PCSystems)->count(); ++i) {
        const TSystemTabSheet* page = SystemPage(i);
        TvbkReportSystem s;
        s.Name = page->System->SystemName();
        s.SystemType = page->System->SystemType();
        // Compared by address, so two systems of the same name are not confused. With no reference
        // the pointer is null and no system is marked.
        s.IsReference = page->System == reference;
        // A page without its frame or picture still gives a system in the report, only without a
        // diagram.
        if (page->SysFrame && page->SysFrame->ImageSystem)
            s.Diagram = page->SysFrame->ImageSystem->Picture();
        r.Systems.push_back(std::move(s));
    }
    r.WeatherSourceText = GetWeatherSourceText();

    r.IncSystemsOverview = CBRepSystemsOverview->isChecked();
    r.IncMonthDiagram = CBRepMonthDiagram->isChecked();
    r.IncSummary = CBRepSummary->isChecked();
    r.IncMonthTable = CBRepMonthTable->isChecked();
    r.IncLCC = CBRepLCC->isChecked();
    r.IncCoolingTower = CBRepCoolingTower->isChecked();
    r.IncCO2 = CBRepCO2->isChecked();

    r.MonthResultsChart = FMonthResultsChart;
    r.SummaryResultsGrid = FSummaryResultsGrid;
    r.MonthResultsTable = FMonthResultsTable;
    // A month table without data means that no yearly results are there to report.
    r.YearCalculated = FMonthResultsTable->TableDataCount() > 0;
    r.LCCFrame = FLCCFrame;
    r.LCCReportGrid = SGLccReport;
    // Each energy price row gives both names of its caption: the one with "Cap" is tried first,
    // the plain one only when that is not found.
    r.EnergyPriceRows = ValueRows(
        *this, {{"LblEnergyPriceCap", "EditEnergyPrice", "LblEnergyPriceUnit", "LblEnergyPrice"},
                {"LblEnergyPriceGasCap", "EditEnergyPriceGas", "LblEnergyPriceGasUnit", "LblEnergyPriceGas"},
                {"LblEnergyPriceOilCap", "EditEnergyPriceOil", "LblEnergyPriceOilUnit", "LblEnergyPriceOil"},
                {"LblEnergyPriceSolidCap", "EditEnergyPriceSolid", "LblEnergyPriceSolidUnit",
                 "LblEnergyPriceSolid"}});
    // The program's one water calculation dialog, once there is one.
    const auto* water = dynamic_cast<const TvbkWaterCalculationDlg*>(vbkWaterCostDialog());
    // The captions come from the dialog when it exists; otherwise the translated ones stand in, so
    // the report does not need the dialog to have been opened.
    r.WaterCaptions = water ? TvbkWaterReportCaptions::Of(*water) : TvbkWaterReportCaptions::Translated();
    r.CO2Release = Find<TvbkStringGrid>(*this, "SGCO2Release");
    r.CO2Results = Find<TvbkStringGrid>(*this, "SGCO2Results");
    r.CO2Chart = Find<TvbkChart>(*this, "CO2Chart");
    r.Use20YearGwp = RBUseGwp20->isChecked();
    r.CO2Rows = ValueRows(*this, {{"LblCO2Costs", "EditCO2Emission", "LblCO2CostsUnit"},
                                  {"LblCO2CostsGas", "EditCO2CostsGas", "LblCO2CostsGasUnit"},
                                  {"LblCO2CostsOil", "EditCO2CostsOil", "LblCO2CostsOilUnit"},
                                  {"LblCO2CostsSolid", "EditCO2CostsSolid", "LblCO2CostsSolidUnit"}});

    for (int i = 0; i < CBPlotsToInclude->count(); ++i) {
        const QListWidgetItem* item = CBPlotsToInclude->item(i);
        const int plot = item->data(Qt::UserRole).toInt();
        // Each list item carries its plot's index in the project. An index outside the project's
        // plots is skipped, since it would read past the end. The report gets pointers, so the
        // plots must stay in the project until the build is done.
        if (item->checkState() == Qt::Checked && plot >= 0 && plot < FProject->RepPlots().Count())
            r.Plots.push_back(&FProject->RepPlots().Items(plot));
    }
    r.PlotResultsChart = FPlotResultsChart;

    // Given as a callback, so the grid is filled when the builder calls for it and not already
    // while the sources are gathered.
    r.UpdateOverview = [this] { UpdateOverview(); };
    r.Overview = SGOverview;
    r.Comments = LinesOf(*MemoComments);
    return r;
}

void TFQuelvor::UpdateReport()
{
    if (!FProject || !FPreview)
        return;
    // Results of a run that was broken off cover only part of the year, so the preview keeps its
    // former report and the user is told why.
    if (FYearRunIncomplete) {
        vbkShowInformation(this, vbkTranslate("Calculation cancelled: results incomplete"));
        return;
    }
    TWaitCursor wait;
    const auto document = std::make_unique<TReportContent>();
    TvbkProjectReport sources = ReportSources();
    // The whole content is built before the preview is cleared, so an exception during the build
    // leaves the old report standing.
    sources.Build(*document);
    TvbkReport& report = FPreview->Report();
    report.Clear();
    document->CreateReport(report, FPreview->PBBuildProgress());
    FPreview->ShowReport();
}

void TFQuelvor::BtnUpdateReportClick()
{
    UpdateReport();
}

void TFQuelvor::AskUpdateReport()
{
    // This test comes before the question, so a running calculation is not met with an offer to
    // rebuild from half-written results.
    if (RefuseWhileCalculating())
        return;
    if (vbkAskYesNo(this, vbkTranslate("Update report?")))
        UpdateReport();
}
