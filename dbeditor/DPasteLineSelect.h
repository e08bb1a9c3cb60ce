// "Paste polynomial": the lines of a pasted text, from which the user picks
// the one holding the coefficients, and whether they are for degrees
// Fahrenheit and BTU/h (both kept between uses). Created once.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TPasteLineSelectDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPasteLineSelectDlg(QWidget* Owner = nullptr);

    // Fills the list (tabs shown as blanks) and selects the first line.
    void AddLines(const std::vector<std::string>& Lines);
    // The selected line, -1 for none.
    int SelectedLine() const;

    QLabel* Label1;
    QListWidget* LBPolyLines;
    QCheckBox* CBDegF;
    QCheckBox* CBBTU;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
