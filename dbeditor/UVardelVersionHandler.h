// The editor's windows around its version information: the splash object
// that hands the progress of the start-up load to the splash window, the
// about box, and the opener of the local help file.
#pragma once

#include "Zav.Base.PlatformExceptions.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class QProgressBar;
class QWidget;
class TVardelSplashDlg;
class TvbkProductVersionHandler;

// The user closed the splash window: the load stops. The loader's
// synchroniser takes an Exception from a progress report as the stop.
class ELoadingCancelled : public Exception {
public:
    using Exception::Exception;
};

// Hands the stage texts and steps of the database load to the splash window.
class TSplashDlg {
public:
    // Creates the splash window (no owner) and shows it painted.
    explicit TSplashDlg(TvbkProductVersionHandler& Handler);
    ~TSplashDlg();
    TSplashDlg(const TSplashDlg&) = delete;
    TSplashDlg& operator=(const TSplashDlg&) = delete;

    // One step of the bar; raises ELoadingCancelled ("Cancelled loading")
    // once the user asked to close the window.
    void StepIt();
    void SetStatusText(const QString& Value);
    void SetLoadingCompleted(bool Value);

    bool IsCompleted() const { return FIsCompleted; }
    bool HasSucceeded() const { return FHasSucceeded; }
    bool CloseRequested() const;
    TVardelSplashDlg* SplashForm() const { return FSplashForm.get(); }

    QProgressBar* ProgressDBLoading = nullptr;

private:
    std::unique_ptr<TVardelSplashDlg> FSplashForm;
    std::function<void(const QString&)> FSetStatusText;
    bool FIsCompleted = false;
    bool FHasSucceeded = false;
};

// The global splash object: created by the program entry, freed when the
// load completed.
TSplashDlg* SplashDlg();
// Creates the global splash object (and shows its window).
TSplashDlg& CreateSplashDlg(TvbkProductVersionHandler& Handler);
void FreeSplashDlg();

// Shows the about box modally and frees it.
void ShowAboutVardel(TvbkProductVersionHandler& Handler, QWidget* Parent);

// Opens a local file with the desktop's default program, with WorkDir as
// the working folder; the result tells whether it started.
using TvbkLocalFileOpener = std::function<bool(const std::string& File, const std::string& WorkDir)>;
// Installs the opener of the whole program (empty: the desktop's) and
// returns the one before. Main thread only.
TvbkLocalFileOpener vbkSetLocalFileOpener(TvbkLocalFileOpener Opener);
// Opens the program's help file (the handler's help file name) when it
// exists, with the program folder as the working folder; nothing else is
// ever opened. False when there is no help file.
bool OpenVardelHelp(TvbkProductVersionHandler& Handler);
