// "Import Database": the candidates of an import in a check list (sorted,
// each item carrying its candidate), with the frequency and refrigerant
// filters, the selection buttons and the count; "Diff" compares the shown
// candidates field by field ("Compressor differences").
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TCompMerge;
class TCompMergeList;
class TvbkCheckComboBox;

class TMergeDBDlg : public QDialog {
    Q_OBJECT

public:
    explicit TMergeDBDlg(QWidget* Owner = nullptr);

    // Fills the dialog from the candidates (kept, not owned).
    void SetMerges(TCompMergeList& List);
    void ApplyFilter();
    void UpdateCountLabel();
    // The candidate of a list item.
    static TCompMerge* ItemMerge(const QListWidgetItem* Item);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* CLBMerge;
    QLabel* LblNComp;
    QPushButton* SelAllBtn;
    QPushButton* SelNoneBtn;
    QPushButton* BtnSelNew;
    QPushButton* BtnSelUpdates;
    QPushButton* BtnDiff;
    QCheckBox* CBIncUserComps;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QLabel* LblFreq;
    QComboBox* CBFreqCompare;
    QLabel* LblRefrig;
    TvbkCheckComboBox* CCBRefrigFilter;

    // Runs the differences dialog (tests replace it to act on it).
    std::function<void(QDialog&)> OnShowDiff;

private:
    enum class TSelect { All, None, New, Updates };
    void Select(TSelect Kind);
    bool MaySelect(const TCompMerge& Merge) const;
    void AddShown(TCompMerge& Merge);
    void FitExtent();
    void BtnDiffClick();

    TCompMergeList* FCompMergeList = nullptr;
    bool FInternalCall = false;
};
