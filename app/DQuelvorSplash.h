// The splash window of Quelvor while the compressor database loads: the
// product name, the version, a status text with a progress bar after it,
// and, when the user wants it, the user's own logo below. Closing it is
// remembered; the start-up turns that into a cancellation at the next
// progress step.
#pragma once

#include <QPixmap>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class TvbkProductVersionHandler;

// The maker's mark (100 x 47 pixels) of the splash, update and about
// windows.
QPixmap MakersMark();

class TQuelvorSplashPublicDlg : public QWidget {
    Q_OBJECT
public:
    // LogoFile: the user's logo to show below (empty: none).
    TQuelvorSplashPublicDlg(TvbkProductVersionHandler& PVH, bool ShowLogo, const std::string& LogoFile,
                            QWidget* AParent = nullptr);

    void SetStatusText(const QString& Value);
    bool CloseRequested() const { return FCloseRequested; }
    // Lets the window close (hides it).
    void AcceptClose();
    // Shrinks the window to its top panel, or to the logo below it.
    void FormShow();

    QFrame* PanelTop;
    QFrame* PanelBottom;
    QLabel* Image1;
    QLabel* Label2;
    QLabel* LblVersion;
    QLabel* LblStatus;
    QProgressBar* ProgressDBLoading;
    QLabel* ImageLogo;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    bool FCloseRequested = false;
    bool FShowLogo;
    std::string FLogoFile;
    bool FShown = false;
};
