// "Set logo corner": the corner of the plot in which the logo block is
// drawn.
#pragma once

#include "CvbkLogolist.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

class TvbkLogoCornerDlg : public QDialog {
public:
    explicit TvbkLogoCornerDlg(QWidget* AParent = nullptr);

    void SetCorner(TCorner ACorner);
    TCorner GetCorner() const;
    int ShowModal() { return exec(); }

    QRadioButton* RBUpLeft;
    QRadioButton* RBUpRight;
    QRadioButton* RBDownLeft;
    QRadioButton* RBDownRight;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
