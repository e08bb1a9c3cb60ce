// The end-user licence agreement: its text (the program's resource
// "EulaTextContent") in a read-only memo, printable.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TEULADlg : public QDialog {
    Q_OBJECT

public:
    explicit TEULADlg(QWidget* Owner = nullptr);

    // The text of the resource, unchanged.
    static QString EulaText();

    // "Print": after the print dialog, the memo through the memo printer.
    void Button1Click();

    QPushButton* OKBtn;
    QPushButton* Button1;
    QPlainTextEdit* MemoDisclaimer;

protected:
    void showEvent(QShowEvent* Event) override;
};
