// The compressor data sheet: a small always-on-top window with the values of
// one compressor record in a two-column table and its application envelope
// in a plot, with the design condition marked by a cross. One instance
// serves the whole program (the compressor selection dialog and the
// database editor fill it); it never changes the record it shows. Closing
// only hides it. Main thread only.
#pragma once

#include <QDialog>
#include <QPointer>

#include <string>

class QLabel;
class QPushButton;
class QSplitter;
class QWidget;
class TvbkCompressorPolynomial;
class TvbkPlot;
class TvbkStringGrid;

class TCompressorInfoDlg : public QDialog {
    Q_OBJECT

public:
    // A window without parent (no other window owns it), on top of the
    // others, 755 x 510.
    TCompressorInfoDlg();
    ~TCompressorInfoDlg() override;

    // Caption, envelope plot and value table from the record.
    void SetCompPoly(TvbkCompressorPolynomial& ACompPoly);
    // Marks the operating point: Te and Tc (the gas-cooler pressure for a
    // transcritical compressor) in display units.
    void SetCondition(double Te, double Tc);

    void OKBtnClick();

    QWidget* Panel1;
    QPushButton* OKBtn;
    TvbkStringGrid* SGValues;
    QSplitter* Splitter1;
    TvbkPlot* Plot;
    // Over the top of the plot, shown only for a record whose data hold no envelope
    // (fewer than two points): "no application envelope in the data".
    QLabel* LblNoEnvelope;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void PlaceNoEnvelope();
    void ShowEnvelope(TvbkCompressorPolynomial& ACompPoly);
    void FillValues(const TvbkCompressorPolynomial& ACompPoly);
    void Refit();
};

// The program's one data sheet; nullptr until created.
TCompressorInfoDlg* CompressorInfoDlg();
// Creates it when none exists and gives it.
TCompressorInfoDlg& EnsureCompressorInfoDlg();
// Frees it (the main window at its end; tests).
void FreeCompressorInfoDlg();

// The number form of the data sheet: at most 4 significant digits, fixed
// notation when the integer part has at most 4 digits and the magnitude is
// at least 0.00001, else scientific with an exponent of at least 4 digits;
// the user's decimal separator.
std::string CompressorInfoNumber(double Value);
