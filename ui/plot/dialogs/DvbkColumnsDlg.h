// "Select columns": which columns of a text file hold X and Y when a curve
// is read from it. The X list offers 1 .. the number of columns; the Y list
// also takes a typed number. The choice always lies within 1 .. that number.
#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

class TvbkColumnsDlg : public QDialog {
public:
    explicit TvbkColumnsDlg(QWidget* AParent = nullptr);

    // Offers the columns 1 .. MCol; with more than one, X 1 and Y 2.
    void SetColumns(std::int32_t MCol);
    // The chosen columns (1 for a text that is no number), within 1 .. MaxCol.
    void GetColumns(std::int32_t& Col1, std::int32_t& Col2) const;
    int ShowModal() { return exec(); }

    std::int32_t MaxCol = 0;
    QLabel* LabelHead;
    QComboBox* XColumn;
    QComboBox* YColumn;
    QPushButton* OKBtn;
};
