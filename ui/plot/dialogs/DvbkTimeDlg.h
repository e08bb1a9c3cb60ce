// "Time ": a duration typed as days, hours, minutes, seconds and
// milliseconds in a masked edit and shown as seconds beside it. The seconds
// follow every change of the text, held within the bounds given; a day
// count or millisecond part that cannot be read gives the lower bound. The
// caller reads the seconds from EditSec after OK.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TvbkNumInp;

class TvbkTimeDlg : public QDialog {
public:
    explicit TvbkTimeDlg(QWidget* AParent = nullptr);

    // Bounds of the seconds and the duration shown (the day field as wide
    // as its count).
    void SetTime(double ASec, double Min, double Max);
    int ShowModal() { return exec(); }

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* EditTime;
    QLabel* LabelEq;
    TvbkNumInp* EditSec;
    QLabel* LabelSec;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void EditTimeChange();
};
