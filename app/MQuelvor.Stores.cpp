// The main window's profile stores and its end. (Kept apart from the page
// controls: the profile stores' headers bring the simulation's object list
// template, whose name the page control's object list also has.)
#include "MQuelvor.h"

#include "CvbkInputWarnings.h"
#include "CvbkOpenSaveHandler.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkProfileStore.h"
#include "DCompressorInfo.h"
#include "DvbkPlotHelp.h"
#include "DvbkWaterCalculation.h"
#include "FLifeCycleCosts.h"
#include "FvbkPlotResultsChart.h"
#include "UQuelvorVersionCheck.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "UQuelvorVersionHandler.h"

#include <QApplication>
#include <QVBoxLayout>

void TFQuelvor::TProfileStoreDeleter::operator()(TvbkProfileStore* Store) const
{
    delete Store;
}

void TFQuelvor::CreateProfileStores()
{
    FQeProfileStoreMT.reset(new TvbkProfileStore());
    FQeProfileStoreLT.reset(new TvbkProfileStore());
    FQeProfileStoreHP.reset(new TvbkProfileStore());
    FQcProfileStore.reset(new TvbkProfileStore());
}

void TFQuelvor::SetCommonProfiles()
{
    FQeProfileStoreMT->SetCommonProfile(FSettings.FEqualCoolCap);
    FQeProfileStoreLT->SetCommonProfile(FSettings.FEqualCoolCap);
    FQeProfileStoreHP->SetCommonProfile(FSettings.FEqualCoolCap);
    FQcProfileStore->SetCommonProfile(FSettings.FEqualHeatCap);
}

TFQuelvor::~TFQuelvor()
{
    FCalcRun.reset();
    FSplash.reset();
    if (qApp)
        qApp->removeEventFilter(this);
    // The shared dialogs: data sheet, glossary, water calculation (which
    // takes itself away from the life-cycle cost frame).
    FreeCompressorInfoDlg();
    FreePlotHelpDlg();
    delete FWaterCalculationDlg;
    FWaterCalculationDlg = nullptr;
    FProject.reset();
    // The version check refers to the handler and the settings.
    DoneAutomaticVersionCheck();
    if (FProductVersionHandler) {
        WriteSettings();
        DeleteCalcSnapshot();
    }
    FQeProfileStoreMT.reset();
    FQeProfileStoreLT.reset();
    FQeProfileStoreHP.reset();
    FQcProfileStore.reset();
    FInputWarnings.reset();
    // The compressor data sheet of the pack frames' selection dialog.
    FreeCompressorInfoDlg();
}

// The building-simulation curves of the hourly plots (the yearly run).
void TFQuelvor::AddBSimCurves(const TvbkRunSchedule& Schedule, TvbkProfileStore& Store, const std::string& FileName)
{
    if (FPlotResultsChart)
        FPlotResultsChart->CreateBSimCurves(Schedule, FSettings.FIncludeScheduledOffHours, Store, FileName);
}

void TFQuelvor::AddReferenceBSimCurves()
{
    TvbkPackSystem* reference = GetReferenceSystem();
    if (!reference)
        return;
    if (FQeProfileStoreMT && FQeProfileStoreMT->BSim())
        AddBSimCurves(FProject->RunSchedule(), *FQeProfileStoreMT,
                      reference->Properties().SuctionSide().QeProfile().BSimFileName());
    if (TwoPackSystemTypes.Contains(reference->SystemType()) && FQeProfileStoreLT && FQeProfileStoreLT->BSim())
        AddBSimCurves(FProject->RunSchedule(), *FQeProfileStoreLT,
                      reference->LTProperties().SuctionSide().QeProfile().BSimFileName());
}

void TFQuelvor::PlaceLCCFrame()
{
    QWidget* sheet = Sheet(TSLCC);
    auto* layout = qobject_cast<QVBoxLayout*>(sheet->layout());
    if (!layout)
        layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    FLCCFrame = new TLCCFrame(sheet);
    layout->addWidget(FLCCFrame);
}
