// The frame of a theoretical compressor (the simple model): its performance
// follows from displacement, speed and two efficiencies over the pressure
// ratio PI = Pc/Pe, the isentropic one as a constant or one of three
// correlations in a1 .. a5, the volumetric one as a constant or
// b1 + b2 PI + b3 PI^2, and the share of the power rejected as heat. Both
// efficiencies are drawn over PI on their own page; their points can be
// dragged with the mouse, raised by a percentage and fitted (least
// squares), or taken from another compressor of the database; the
// equations go to the clipboard as text.
#pragma once

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TvbkChart;
class TvbkChartSeries;
class TvbkCompressorPolynomial;
class TvbkMathLabel;
class TvbkNumInp;
class TvbkProductVersionHandler;

// The isentropic efficiency of correlation Corr (1 .. 3) with a1 .. a5 at
// PI, and the volumetric one with b1 .. b3.
double SimpleEtaIs(int Corr, const double (&A)[5], double PI);
double SimpleEtaVol(const double (&B)[3], double PI);

class TSimpleCompModelFrame : public QWidget {
    Q_OBJECT

public:
    // The frame needs the program's handler: without one it raises
    // Exception "Use CreateVersion instead".
    explicit TSimpleCompModelFrame(QWidget* Owner = nullptr, TvbkProductVersionHandler* Handler = nullptr);
    static TSimpleCompModelFrame* CreateVersion(QWidget* Owner, TvbkProductVersionHandler& Handler);
    ~TSimpleCompModelFrame() override;

    // The record's simple-model fields into the controls, and back.
    void SetValues(const TvbkCompressorPolynomial& Comp);
    void GetValues(TvbkCompressorPolynomial& Comp) const;
    // Both correlations fitted to the compressor's performance over its
    // envelope (1 K grid); with none only "Correlation:" is selected.
    void CreateFitFromComp(TvbkCompressorPolynomial* Comp);
    // Both curves anew from the constants or correlations.
    void UpdateGraphs();

    // The fits of the two pages to the points their series hold; true when
    // the fit converged and the coefficients were taken.
    bool FitEtaIs();
    bool FitEtaVol();

    // Runs a modal dialog (exec unless set; tests answer here).
    std::function<int(QDialog&)> RunModal;
    // Opens the "Format chart" dialog of a chart (a double click).
    std::function<void(TvbkChart&)> ChartEditor;

    TvbkNumInp* EditFq;
    TvbkNumInp* EditMaxPr;
    QSpinBox* EditNPoints;
    QPushButton* BtnComp;
    QTabWidget* PageControl;
    QWidget* TSEtaIs;
    QWidget* TSEtaVol;

    QRadioButton* RBEtaIsCst;
    TvbkNumInp* EditEtaIs;
    QRadioButton* RBEtaIsCorrelation;
    QLabel* LblCorrelation;
    QComboBox* CBEtaIsCorrelation;
    TvbkMathLabel* LblEtaIs1;
    TvbkMathLabel* LblEtaIs2;
    TvbkMathLabel* LblEtaIs3;
    TvbkMathLabel* LblA[5];
    TvbkNumInp* EditA[5];
    TvbkNumInp* EditIncEtaIs;
    QPushButton* BtnFitEtaIs;
    QPushButton* BtnUpdateEtaIs;
    QPushButton* BtnCopyEqEtaIs;
    QPushButton* BtnCopyExEtaIs;
    TvbkChart* ChartEtaIs;
    TvbkChartSeries* SeriesEtaIs;

    QRadioButton* RBEtaVolCst;
    TvbkNumInp* EditEtaVol;
    QRadioButton* RBEtaVolCorrelation;
    TvbkMathLabel* LblEtaVol;
    TvbkMathLabel* LblPI;
    TvbkMathLabel* LblB[3];
    TvbkNumInp* EditB[3];
    TvbkNumInp* EditIncEtaVol;
    QPushButton* BtnFitEtaVol;
    QPushButton* BtnUpdateEtaVol;
    QPushButton* BtnCopyEqEtaVol;
    QPushButton* BtnCopyExEtaVol;
    TvbkChart* ChartEtaVol;
    TvbkChartSeries* SeriesEtaVol;

    // Carries the text for the clipboard (hidden).
    QPlainTextEdit* MemoCopy;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    using TPoints = std::vector<std::pair<double, double>>;

    void BuildEtaIsPage();
    void BuildEtaVolPage();
    TvbkChart* NewChart(QWidget* Owner, const char* Name, const QString& LeftTitle, const QString& SeriesTitle,
                        TvbkChartSeries*& Series);
    void EtaIsKindClick();
    void EtaVolKindClick();
    void CorrelationChange();
    void EfficiencyChange();
    void PlotRangeChange();
    void UpdateClick(bool EtaIsPage);
    void CopyEquations(bool WithNumbers);
    void BtnCompClick();

    static TPoints SeriesPoints(const TvbkChartSeries& Series);
    bool FitEtaIsTo(const TPoints& Points);
    bool FitEtaVolTo(const TPoints& Points);
    double EtaIsAt(double PI) const;
    double EtaVolAt(double PI) const;

    // The drag-point mode of the two charts.
    bool DragMouse(TvbkChart& Chart, TvbkChartSeries& Series, QEvent& Event);
    // Ends a drag: the axes that were automatic are so again.
    void EndDrag();

    TvbkProductVersionHandler* FProductVersionHandler = nullptr;
    // Code changes the plot range or the coefficients: no redraw.
    bool FInternalCall = false;
    TvbkChartSeries* FDragSeries = nullptr;
    int FDragIndex = -1;
    bool FDragAutoX = false;
    bool FDragAutoY = false;
};
