// "Define capacity steps": the capacity of every step of a compressor in
// percent, typed into a list of the steps.
#pragma once

#include <QDialog>

#include <vector>

class QPushButton;
class TvbkItemGrid;

class TDefCapStepsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TDefCapStepsDlg(QWidget* Owner = nullptr);

    // Entry 0 is the off step, entries 1 .. N the steps in %: the list gets
    // one row per step.
    void SetCapSteps(const std::vector<double>& CapSteps);
    // The rows' capacities into entries 1 .. N (as far as both reach);
    // entry 0 is left alone.
    void GetCapSteps(std::vector<double>& CapSteps) const;

    TvbkItemGrid* IGCapSteps;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
