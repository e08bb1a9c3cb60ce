// The list of input warnings and errors collected before a calculation
// ("Warnings and Errors"): one line per warning, its header. OK ("Go to
// &warning", or "Go to &Error" when an error is among them, or a double
// click on a line) means: take me to the selected one; Cancel ("&Ignore",
// offered only without errors) means: calculate anyway.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class TvbkInputWarningList;

class TShowInputWarningsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TShowInputWarningsDlg(QWidget* AOwner = nullptr);

    // Lists the headers of the warnings in list order and selects the first.
    void SetValues(const TvbkInputWarningList& Warnings);
    // The selected line, the index of its warning in the list; -1 for none.
    void GetSelected(int& Index) const;

    QListWidget* LBWarnings;
    QPushButton* BtnMessage;
    QPushButton* BtnIgnore;
};
