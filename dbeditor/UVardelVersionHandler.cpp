/*
 * Keeps the program-wide splash object and help-file opener, and shows the about box.
 * CreateSplashDlg shows the window, the load then reports through StepIt and SetStatusText, and
 * FreeSplashDlg closes the sequence. SplashDlg returns null before the first and after the last of
 * these.
 */
#include "UVardelVersionHandler.h"

#include "CvbkProductVersionHandler.h"
#include "DAboutVardel.h"
#include "DVardelSplash.h"
#include "UvbkTranslate.h"

#include <QDesktopServices>
#include <QProgressBar>
#include <QUrl>

#include <filesystem>

namespace {

std::unique_ptr<TSplashDlg>& GlobalSplash()
{
    static std::unique_ptr<TSplashDlg> splash;
    return splash;
}

TvbkLocalFileOpener& LocalFileOpener()
{
    static TvbkLocalFileOpener opener;
    return opener;
}

}  // namespace

TSplashDlg::TSplashDlg(TvbkProductVersionHandler& Handler)
    : FSplashForm(std::make_unique<TVardelSplashDlg>(Handler))
{
    // Points into the form and is not owned; it is valid as long as FSplashForm lives.
    ProgressDBLoading = FSplashForm->ProgressDBLoading;
    TVardelSplashDlg* form = FSplashForm.get();
    FSetStatusText = [form](const QString& Value) { form->SetStatusText(Value); };
    FSplashForm->show();
    // Paints at once instead of waiting for the event loop.
    FSplashForm->repaint();
}

// Defined here because the unique_ptr needs the complete TVardelSplashDlg to delete it.
TSplashDlg::~TSplashDlg() = default;

void TSplashDlg::StepIt()
{
    if (FSplashForm->FCloseRequested)
        throw ELoadingCancelled(vbkTranslate("Cancelled loading").toStdString());
    ProgressDBLoading->setValue(std::min(ProgressDBLoading->maximum(), ProgressDBLoading->value() + 1));
}

void TSplashDlg::SetStatusText(const QString& Value)
{
    FSetStatusText(Value);
}

void TSplashDlg::SetLoadingCompleted(bool Value)
{
    FHasSucceeded = Value;
    FIsCompleted = true;
}

bool TSplashDlg::CloseRequested() const
{
    return FSplashForm->FCloseRequested;
}

TSplashDlg* SplashDlg()
{
    return GlobalSplash().get();
}

TSplashDlg& CreateSplashDlg(TvbkProductVersionHandler& Handler)
{
    // The new splash is built and shown before an existing one is destroyed.
    GlobalSplash() = std::make_unique<TSplashDlg>(Handler);
    return *GlobalSplash();
}

void FreeSplashDlg()
{
    GlobalSplash().reset();
}

void ShowAboutVardel(TvbkProductVersionHandler& Handler, QWidget* Parent)
{
    TAboutVardelDlg dialog(Handler, Parent);
    dialog.exec();
}

TvbkLocalFileOpener vbkSetLocalFileOpener(TvbkLocalFileOpener Opener)
{
    TvbkLocalFileOpener previous = std::move(LocalFileOpener());
    LocalFileOpener() = std::move(Opener);
    return previous;
}

bool OpenVardelHelp(TvbkProductVersionHandler& Handler)
{
    const std::string file = Handler.HelpFileName();
    std::error_code error;
    // The overload with an error code reports a failed file query as false instead of throwing.
    if (file.empty() || !std::filesystem::is_regular_file(file, error))
        return false;
    const std::string workDir = Handler.PathToExeFile();
    // An installed opener gets the working folder; the desktop call below has no parameter for it.
    if (const TvbkLocalFileOpener& opener = LocalFileOpener())
        return opener(file, workDir);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
}
