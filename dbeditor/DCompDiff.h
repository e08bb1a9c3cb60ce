// "Compressor differences": the candidates on the left; on the right the
// field-by-field comparison of the selected one (old against new), the rows
// that differ drawn as pale red fixed rows, the tolerance and the largest
// relative deviation.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TCompMerge;
class TvbkStringGrid;

class TCompDiffDlg : public QDialog {
    Q_OBJECT

public:
    explicit TCompDiffDlg(QWidget* Owner = nullptr);

    void AddCandidate(TCompMerge& Merge);
    // Compares the candidate of the given line.
    void ShowDifferences(int Index);

    QListWidget* LBComps;
    TvbkStringGrid* SGValues;
    QLineEdit* MRD;
    QLabel* maxMRD;
    QPushButton* BtnOK;
};
