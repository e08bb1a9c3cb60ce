// "Calculate displacement rate": the swept volume flow at nominal speed of
// a compressor from its displacement per revolution or from the bore,
// stroke and number of cylinders of a reciprocating one (exactly one of the
// two groups ticked). OK computes the results; a text that is no number
// keeps the dialog open with the message at that edit, and the results of
// the previous calculation stay. Kept for the whole run: the values stay
// between uses.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TvbkCheckGroupBox;
class TvbkMathLabel;

class TCalcDisplacementDlg : public QDialog {
    Q_OBJECT

public:
    explicit TCalcDisplacementDlg(QWidget* Owner = nullptr);
    ~TCalcDisplacementDlg() override;

    // The results after OK: the displacement rate in m3/h and the nominal
    // speed in 1/min.
    double VDisp = 0.0;
    double n_rev = 0.0;

    TvbkCheckGroupBox* GBGeometric;
    QLineEdit* EditBore;
    QLineEdit* EditStroke;
    QSpinBox* EditNumCyl;
    TvbkMathLabel* LblRev2;
    QLineEdit* EditRev2;
    TvbkCheckGroupBox* GBDisplacement;
    TvbkMathLabel* LblDisp;
    QLineEdit* EditDisp;
    TvbkMathLabel* LblRev;
    QLineEdit* EditRev;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void OKBtnClick();
};
