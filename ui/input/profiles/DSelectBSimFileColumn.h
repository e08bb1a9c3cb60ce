// "BSim file setup": the user ticks the columns of a building-simulation
// result file that make up a load profile (their hourly sum) and chooses
// whether the profile is relative and whether negative loads count as
// positive ones.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TvbkBSimFile;

class TSelectBSimFileColumnDlg : public QDialog {
    Q_OBJECT

public:
    explicit TSelectBSimFileColumnDlg(QWidget* AOwner = nullptr);

    // Keeps the file (not owned) and lists its columns by name, unticked.
    void SetValues(TvbkBSimFile& ABSimFile);
    // Sets each column's Selected flag from the tick of its line, then
    // gives the two options; whatever closed the dialog.
    void GetValues(bool& Relative, bool& AbsValues);

    QWidget* Panel2;
    QLabel* LblHeading;
    QListWidget* LBColumns;
    QCheckBox* CBRelative;
    QCheckBox* CBAbs;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    TvbkBSimFile* FBSimFile = nullptr;
};
