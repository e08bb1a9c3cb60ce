// "Delta x,y": the result of a measurement between two points of a plot,
// the two coordinates of each axis, their difference and the difference in
// percent of either point; "Copy" puts the ten lines on the clipboard.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TvbkDeltaExtDlg : public QDialog {
    Q_OBJECT

public:
    explicit TvbkDeltaExtDlg(QWidget* AOwner = nullptr);

    void SetValues(double X1, double X2, double Y1, double Y2);
    void CopyBtnClick();

    QLineEdit* EditX1;
    QLineEdit* EditX2;
    QLineEdit* EditXDiff;
    QLineEdit* EditX1Pct;
    QLineEdit* EditX2Pct;
    QLineEdit* EditY1;
    QLineEdit* EditY2;
    QLineEdit* EditYDiff;
    QLineEdit* EditY1Pct;
    QLineEdit* EditY2Pct;
    QPushButton* CopyBtn;
    QPushButton* OKBtn;
    // Carries the copied text; never shown.
    QPlainTextEdit* MemoCopy;
};
