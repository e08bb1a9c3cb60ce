/*
 * Drives the splash window during the load and keeps the user's logo as a file in the
 * application-data folder. CreateSplash gets the logo's path from GetLogoFileName and shows the
 * window, whose bar the loading code then steps. SetLogo works in a fixed order: read the picture,
 * write it, remove the old file, change the name.
 */
#include "UQuelvorVersionHandler.h"
#include "Zav.Base.InputFile.h"

#include "CvbkProductVersionHandler.h"
#include "DQuelvorSplash.h"
#include "Zav.Base.ReplacingWriter.h"

#include <QProgressBar>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

TSplashDlg::TSplashDlg(std::unique_ptr<TQuelvorSplashPublicDlg> AForm) : FSplashForm(std::move(AForm)) {}

// Out of line because the header only declares the form's class, and deleting it needs the full
// type.
TSplashDlg::~TSplashDlg() = default;

void TSplashDlg::SetStatusText(const QString& Value)
{
    FSplashForm->SetStatusText(Value);
}

void TSplashDlg::ResetProgress(int Max)
{
    FSplashForm->ProgressDBLoading->setRange(0, Max);
    FSplashForm->ProgressDBLoading->setValue(0);
}

void TSplashDlg::StepIt()
{
    // The close request is polled only here, so a stage that does not step runs on after the user
    // closed the window.
    if (FSplashForm->CloseRequested())
        throw ELoadingCancelled();
    FSplashForm->ProgressDBLoading->setValue(FSplashForm->ProgressDBLoading->value() + 1);
}

void TSplashDlg::SetLoadingCompleted(bool Value)
{
    // Either value completes the load; false means that it ended without success, not that it is
    // still running.
    FHasSucceeded = Value;
    FIsCompleted = true;
}

std::unique_ptr<TSplashDlg> CreateSplash(TvbkProductVersionHandler& PVH, bool ShowLogo,
                                         const std::string& LogoFileName)
{
    auto form = std::make_unique<TQuelvorSplashPublicDlg>(PVH, ShowLogo, GetLogoFileName(PVH, LogoFileName));
    auto splash = std::make_unique<TSplashDlg>(std::move(form));
    splash->Form().show();
    splash->Form().update();
    return splash;
}

namespace {

// Keeps the last part of a path: "pics/a.png" gives "a.png" and "pics/" gives nothing. The dot
// names become empty because, joined to the folder, they would name the folder itself or its
// parent.
std::string NamePart(const std::string& Name)
{
    const std::string name = fs::path(Name).filename().string();
    return (name == "." || name == "..") ? std::string() : name;
}

}  // namespace

std::string GetLogoFileName(TvbkProductVersionHandler& PVH, const std::string& LogoFileName)
{
    const std::string name = NamePart(LogoFileName);
    if (name.empty())
        return std::string();
    return (fs::path(PVH.ProductAppDataDir()) / name).string();
}

bool SetLogo(TvbkProductVersionHandler& PVH, std::string& LogoFileName, const std::string& ChosenFile)
{
    const std::string newName = NamePart(ChosenFile);
    if (newName.empty())
        return false;
    std::error_code ec;
    const std::string current = GetLogoFileName(PVH, LogoFileName);
    // The files are compared, not their spelling, so the stored logo reached by another path or a
    // link also ends here. An error counts as no match.
    if (!current.empty() && fs::exists(current, ec) && fs::equivalent(ChosenFile, current, ec))
        return true;
    std::string bytes;
    try {
        // A folder, device or pipe, or a file above the picture bound, is
        // never copied.
        bytes = vbkReadInputFile(ChosenFile, TvbkInputFormat::Picture);
    } catch (const EInputFileError&) {
        return false;
    }
    const fs::path target = fs::path(PVH.ProductAppDataDir()) / newName;
    try {
        vbkWriteReplacing(target, bytes);
    } catch (const std::exception&) {
        return false;
    }
    // Under an equal name the write has already replaced the old file, and removing it would
    // delete the new logo.
    if (!current.empty() && NamePart(LogoFileName) != newName)
        fs::remove(current, ec);
    LogoFileName = newName;
    return true;
}
