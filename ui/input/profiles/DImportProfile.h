// "Import Profile": how a profile file is to be imported, as plain text with
// a time interval between its values or as a csv file exported from a
// spreadsheet. The caller fills the interval units, shows or hides the
// interval panel and reads the controls after the dialog has closed.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TvbkNumInp;

class TImportProfileDlg : public QDialog {
    Q_OBJECT

public:
    explicit TImportProfileDlg(QWidget* AOwner = nullptr);

    QWidget* PanelInterval;
    QLabel* Label3;
    TvbkNumInp* EditInterval;
    QComboBox* CBIntervalUnit;
    QRadioButton* RBPlain;
    QRadioButton* RBExcel;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
