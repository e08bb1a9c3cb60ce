// "Print Report" of the File menu and the tool bar: the pages chosen in
// "Print selection" about the compressor selected in the tree, printed as
// they stand (nothing is recomputed) into one document on the chosen
// printer: the equation info page (portrait), the capacity plots, the
// part-load plots (each in landscape) and the performance tables (each on
// one landscape page). Each part starts on a page of its own.
#include "MVardel.h"
#include "CvbkGridPrinter.h"
#include "CvbkPlot.h"
#include "CvbkPlotSurface.h"
#include "CvbkSortStringGrid.h"
#include "DPrintSelect.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkPlatformPrinter.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.Polynomial.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {

std::string T(const char* Text)
{
    return vbkTranslate(Text).toStdString();
}

// The printer's orientation as it was, whichever way a job ends.
class TOrientationKept {
public:
    TOrientationKept() : FBefore(Printer().Orientation()) {}
    ~TOrientationKept()
    {
        try {
            Printer().SetOrientation(FBefore);
        } catch (...) {
        }
    }
    TOrientationKept(const TOrientationKept&) = delete;
    TOrientationKept& operator=(const TOrientationKept&) = delete;

private:
    TPrinterOrientation FBefore;
};

// The active pages of the page controls, set back in the order given.
class TPagesKept {
public:
    explicit TPagesKept(std::initializer_list<QTabWidget*> Pages)
    {
        for (QTabWidget* pages : Pages) {
            FKept.emplace_back(pages, pages->currentIndex());
        }
    }
    ~TPagesKept()
    {
        for (const auto& [pages, index] : FKept) {
            pages->setCurrentIndex(index);
        }
    }
    TPagesKept(const TPagesKept&) = delete;
    TPagesKept& operator=(const TPagesKept&) = delete;

private:
    std::vector<std::pair<QTabWidget*, int>> FKept;
};

}  // namespace

void TMainVardel::CreatePrintCommands()
{
    PrintSelectDlg = new TPrintSelectDlg(this);
    connect(FilePrintReportCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](auto&&...) { FilePrintReportCmdExecute(); }));
}

void TMainVardel::FilePrintReportCmdExecute()
{
    TvbkCompressorPolynomial* comp = SelectedCompressor();
    if (comp == nullptr) {
        return;
    }
    TPrintSelectDlg& select = *PrintSelectDlg;
    if (RunModal(select) != QDialog::Accepted || !select.HasChecked()) {
        return;
    }
    std::int32_t copies = 1;
    if (!SystemDialogs().ExecutePrint(this, copies)) {
        return;
    }

    // One document: the first part opens it, every further one starts on a
    // new page in its own orientation; an error drops the document.
    TvbkPrinter& printer = Printer();
    TOrientationKept orientation;
    printer.SetTitle(windowTitle().toStdString() + ". " + comp->Manufacturer() + " " + comp->IDName());
    bool begun = false;
    const auto startPart = [&printer, &begun](TPrinterOrientation Orientation) {
        printer.SetOrientation(Orientation);
        if (begun) {
            printer.NewPage();
        } else {
            printer.BeginDoc();
            begun = true;
        }
    };
    try {
        PrintReportParts(*comp, select, startPart);
        if (begun) {
            printer.EndDoc();
        }
    } catch (...) {
        if (printer.Printing()) {
            printer.Abort();
        }
        throw;
    }
}

void TMainVardel::PrintReportParts(TvbkCompressorPolynomial& Comp, TPrintSelectDlg& select,
                                   const std::function<void(TPrinterOrientation)>& StartPart)
{
    TvbkCompressorPolynomial* comp = &Comp;
    if (select.CBEqInfo->isChecked()) {
        StartPart(poPortrait);
        PrintInfoText();
    }

    {
        // The part-load plots and the plot type page switch too, and are
        // set back with the others.
        TPagesKept kept{PCPlots, PCCapPlots, PCPlotTypes, PCMain};
        PCMain->setCurrentWidget(TSPlots);
        const std::pair<QCheckBox*, int> capacity[] = {
            {select.CBCOPPPlot, 8},    {select.CBCOPPlot, 7},   {select.CBEtaIsPPlot, 6},
            {select.CBEtaVolPPlot, 5}, {select.CBEtaIsPlot, 4}, {select.CBEtaVolPlot, 3},
            {select.CBQcPlot, 2},      {select.CBWPlot, 1},     {select.CBQePlot, 0}};
        const std::array<TvbkPlot*, 11> capacityPlots = CapacityPlots();
        for (const auto& [box, page] : capacity) {
            if (box->isChecked()) {
                PCPlotTypes->setCurrentWidget(TSCapacity);
                StartPart(poLandscape);
                PrintPlotPage(*PCPlots, page, *capacityPlots[static_cast<std::size_t>(page)]);
            }
        }
        const std::pair<QCheckBox*, int> partLoad[] = {
            {select.CBCOPCapPlot, 5}, {select.CBEtaIsCapPlot, 4}, {select.CBEtaVolCapPlot, 3},
            {select.CBQcCapPlot, 2},  {select.CBWCapPlot, 1},     {select.CBQeCapPlot, 0}};
        const std::array<TvbkPlot*, 6> partLoadPlots = PartLoadPlots();
        for (const auto& [box, page] : partLoad) {
            if (box->isChecked()) {
                PCPlotTypes->setCurrentWidget(TSPartLoad);
                StartPart(poLandscape);
                PrintPlotPage(*PCCapPlots, page, *partLoadPlots[static_cast<std::size_t>(page)]);
            }
        }
    }

    const std::string title =
        comp->Manufacturer() + " " + comp->IDName() + " (" + LblDesignCond->text().toStdString() + ")";
    const std::pair<QCheckBox*, TvbkSortStringGrid*> tables[] = {
        {select.CBCosPhiTable, SGCosPhi}, {select.CBITable, SGI},         {select.CBCOPTable, SGCOP},
        {select.CBEtaIsTable, SGnIs},     {select.CBEtaVolTable, SGnVol}, {select.CBQcTable, SGQc},
        {select.CBWTable, SGW},           {select.CBQeTable, SGQe}};
    for (const auto& [box, grid] : tables) {
        if (box->isChecked()) {
            StartPart(poLandscape);
            PrintGrid(title, PCTables->tabText(PCTables->indexOf(grid)).toStdString(), *grid);
        }
    }
}

void TMainVardel::PrintPlotPage(QTabWidget& Pages, int Index, TvbkPlot& Plot)
{
    Pages.setCurrentIndex(Index);
    // A plot that was never shown has not been drawn yet: it prints once it
    // has been.
    Plot.ReDraw();
    TOrientationKept kept;
    Printer().SetOrientation(poLandscape);
    if (!Printer().Printing()) {
        Plot.JustPrint(1);
        return;
    }
    // On the page of the open document.
    TvbkPlotSurface& surface = *Plot.PlotSurface();
    try {
        surface.InitPrint1();
        surface.InitPrint2();
        surface.PrimitivePrint();
    } catch (...) {
        surface.DonePrint();
        throw;
    }
    surface.DonePrint();
}

void TMainVardel::PrintGrid(const std::string& Title, const std::string& GridName, TvbkStringGrid& Grid)
{
    TvbkGridPrinter printer;
    printer.FileIDStr = T("Compressor") + ":";
    printer.PrintedIDStr = T("Printed") + ":";
    printer.PageIDStr = T("Page") + ":";
    printer.Grid = &Grid;
    printer.DefaultCaption = windowTitle().toStdString();
    printer.FileName = Title;
    printer.GridName = GridName;
    TOrientationKept kept;
    printer.SetPrinterOrientation(poLandscape);
    printer.PrintOnOnePage();
}
