// The main window's profile stores and its end. (Kept apart from the page
// controls: the profile stores' headers bring the simulation's object list
// template, whose name the page control's object list also has.)
#include "MQuelvor.h"

#include "CvbkInputWarnings.h"
#include "CvbkOpenSaveHandler.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkProfileStore.h"
#include "DCompressorInfo.h"
#include "UQuelvorVersionCheck.h"
#include "UQuelvorVersionHandler.h"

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
    FSplash.reset();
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
