// "Mouse select": follows a rubber-band selection on the plot. It shows the
// selected rectangle's limits in data units (as durations on an axis with
// time labels), lets the user edit them and choose whether the X axis, the
// Y axis or both take them as their new range. The opener calls SetValues,
// SetCheck, SetXTime and SetYTime where the axes have time labels, shows
// the dialog and after OK reads GetValues and ShowResult.
#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TvbkMouseselectDlg : public QDialog {
public:
    explicit TvbkMouseselectDlg(QWidget* AParent = nullptr);

    void SetValues(double XMax, double XMin, double YMax, double YMin);
    // 'x', 'y' or 'z' (both); any other character checks nothing.
    void SetCheck(char AType);
    // After SetValues: the X (or Y) edits take the duration mask and show
    // their values as durations.
    void SetXTime();
    void SetYTime();
    // The edited values; a plain number that cannot be read changes none of
    // the four, a duration that cannot be read gives 0.
    void GetValues(double& XMax, double& XMin, double& YMax, double& YMin) const;
    // 1 for the X axis, 2 for the Y axis, else 3 (both).
    int ShowResult() const;
    int ShowModal() { return exec(); }

    double FXMax = 0;
    double FXMin = 0;
    double FYMax = 0;
    double FYMin = 0;
    bool FXTime = false;
    bool FYTime = false;

    QGroupBox* GroupOption;
    QRadioButton* RadioXAxis;
    QRadioButton* RadioYAxis;
    QRadioButton* RadioZoom;
    QGroupBox* GroupValues;
    QLineEdit* EditXMax;
    QLineEdit* EditXMin;
    QLineEdit* EditYMax;
    QLineEdit* EditYMin;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void SetTime(QLineEdit* Edit, double Seconds);
};
