// "Print selection": which capacity plots, part-load plots and tables of
// the selected compressor "Print Report" prints, and whether the equation
// info page goes with them. Every box starts unticked; "All" and "None" tick
// or clear a whole group. Made once; the ticks stay for the next report.
#pragma once

#include <QDialog>

#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;

class TPrintSelectDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPrintSelectDlg(QWidget* AOwner = nullptr);

    // A plot, part-load plot or table box, or the info page, is ticked.
    bool HasChecked() const;

    // The boxes of a group, in the order shown.
    const std::vector<QCheckBox*>& PlotBoxes() const { return FPlotBoxes; }
    const std::vector<QCheckBox*>& CapPlotBoxes() const { return FCapPlotBoxes; }
    const std::vector<QCheckBox*>& TableBoxes() const { return FTableBoxes; }

    QGroupBox* GBPlots;
    QCheckBox* CBQePlot;
    QCheckBox* CBWPlot;
    QCheckBox* CBQcPlot;
    QCheckBox* CBEtaVolPlot;
    QCheckBox* CBEtaVolPPlot;
    QCheckBox* CBEtaIsPlot;
    QCheckBox* CBEtaIsPPlot;
    QCheckBox* CBCOPPlot;
    QCheckBox* CBCOPPPlot;
    QPushButton* AllPlotBtn;
    QPushButton* NonePlotBtn;

    QGroupBox* GBCapPlots;
    QCheckBox* CBQeCapPlot;
    QCheckBox* CBWCapPlot;
    QCheckBox* CBQcCapPlot;
    QCheckBox* CBEtaVolCapPlot;
    QCheckBox* CBEtaIsCapPlot;
    QCheckBox* CBCOPCapPlot;
    QPushButton* AllCapPlotBtn;
    QPushButton* NoneCapPlotBtn;

    QGroupBox* GBTables;
    QCheckBox* CBQeTable;
    QCheckBox* CBWTable;
    QCheckBox* CBQcTable;
    QCheckBox* CBITable;
    QCheckBox* CBEtaVolTable;
    QCheckBox* CBEtaIsTable;
    QCheckBox* CBCOPTable;
    QCheckBox* CBCosPhiTable;
    QPushButton* AllTableBtn;
    QPushButton* NoneTableBtn;

    QGroupBox* GBMisc;
    QCheckBox* CBEqInfo;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    std::vector<QCheckBox*> FPlotBoxes;
    std::vector<QCheckBox*> FCapPlotBoxes;
    std::vector<QCheckBox*> FTableBoxes;
};
