// The splash window of the database editor: the program's name and
// version, and the progress of the database load with its status text. A
// close request never closes the window: it is recorded, and the load
// stops at its next step.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class TvbkProductVersionHandler;

class TVardelSplashDlg : public QDialog {
    Q_OBJECT

public:
    TVardelSplashDlg(TvbkProductVersionHandler& Handler, QWidget* Owner = nullptr);

    // Shows Value in the status label and puts the progress bar to its
    // right, 10 pixels from the label and 10 short of the window's edge;
    // the change is painted at once.
    void SetStatusText(const QString& Value);

    bool FCloseRequested = false;

    QProgressBar* ProgressDBLoading;
    QLabel* LblStatus;
    QLabel* ImageLogo;
    QLabel* LblProductName;
    QLabel* Label1;
    QLabel* LblVersion;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;
};

// The program's logo, drawn at the given size.
QPixmap VardelLogo(int Size);
