// One page of the compressor data frame's table input: the rated values of
// one capacity step over a grid of evaporating temperatures (row 0, from
// column 1) and condensing temperatures or gas-cooler pressures (column 0,
// from row 1), with the two counts and "Paste data (tab separated)" above.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TvbkSortStringGrid;

class TDataTabSheet : public QWidget {
    Q_OBJECT

public:
    explicit TDataTabSheet(QWidget* Owner = nullptr);

    // Builds the sheet's controls with the labels of the state.
    void CreateControls(bool Transcritical);
    // The count labels and the corner cell of a changed state.
    void SetTranscritical(bool Transcritical);
    // The clipboard's table into the grid (the button).
    void PasteBtnClick();

    QSpinBox* EditNTe() const { return FEditNTe; }
    QSpinBox* EditNTc() const { return FEditNTc; }
    QLabel* TeLbl() const { return FTeLbl; }
    QLabel* TcLbl() const { return FTcLbl; }
    TvbkSortStringGrid* SGData() const { return FSGData; }
    QPushButton* PasteBtn() const { return FPasteBtn; }

private:
    void NTeChange();
    void NTcChange();

    QWidget* FPanel = nullptr;
    QPushButton* FPasteBtn = nullptr;
    QLabel* FTeLbl = nullptr;
    QSpinBox* FEditNTe = nullptr;
    QLabel* FTcLbl = nullptr;
    QSpinBox* FEditNTc = nullptr;
    TvbkSortStringGrid* FSGData = nullptr;
    QPlainTextEdit* FMemoPaste = nullptr;
    bool FInternalCall = false;
};
