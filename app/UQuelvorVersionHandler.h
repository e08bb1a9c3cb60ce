// The version-handler services of Quelvor: the splash wrapper that the
// start-up talks to while the database loads, and the user's own logo,
// kept under its file name in the product's application-data folder; its
// name is the setting "LogoFileName" (only the name part counts, so a
// stored name never leads out of that folder).
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <QString>

#include <memory>
#include <string>

class TQuelvorSplashPublicDlg;
class TvbkProductVersionHandler;

// Raised by a progress step after the user closed the splash window.
class ELoadingCancelled : public Exception {
public:
    ELoadingCancelled() : Exception("Cancelled loading") {}
};

// Drives the splash window during the load; owns it.
class TSplashDlg {
public:
    explicit TSplashDlg(std::unique_ptr<TQuelvorSplashPublicDlg> AForm);
    ~TSplashDlg();
    TSplashDlg(const TSplashDlg&) = delete;
    TSplashDlg& operator=(const TSplashDlg&) = delete;

    void SetStatusText(const QString& Value);
    // A new stage: the bar from 0 to Max at 0.
    void ResetProgress(int Max);
    // Raises ELoadingCancelled when the user asked to close the window,
    // else advances the bar by one.
    void StepIt();
    void SetLoadingCompleted(bool Value);
    bool IsCompleted() const { return FIsCompleted; }
    bool HasSucceeded() const { return FHasSucceeded; }
    TQuelvorSplashPublicDlg& Form() { return *FSplashForm; }

private:
    std::unique_ptr<TQuelvorSplashPublicDlg> FSplashForm;
    bool FIsCompleted = false;
    bool FHasSucceeded = false;
};

// Builds the splash (with the user's logo when ShowLogo and the logo file
// exists) and shows it.
std::unique_ptr<TSplashDlg> CreateSplash(TvbkProductVersionHandler& PVH, bool ShowLogo,
                                         const std::string& LogoFileName);

// The full name of the stored logo; empty without a logo name.
std::string GetLogoFileName(TvbkProductVersionHandler& PVH, const std::string& LogoFileName);

// Stores the chosen picture as the logo: copies it under its own name into
// the folder (through a temporary file, so that a failed copy keeps the
// present logo), then removes the previous logo file when its name
// differs, and sets LogoFileName. Choosing the stored logo itself changes
// nothing. False when the picture cannot be read or stored; LogoFileName
// and the stored logo then stay.
bool SetLogo(TvbkProductVersionHandler& PVH, std::string& LogoFileName, const std::string& ChosenFile);
