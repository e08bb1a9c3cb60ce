// "Define design condition set": edits the user's named design-condition
// sets on a working copy of the program's set list. The 14 rating
// standards ("Custom" first) lead the list; they are shown read-only and can
// be neither overwritten nor deleted, and "Custom" is no set name. A set
// holds one condition per application (LBP, MBP, HBP), each choosing a
// fixed DTsh or a fixed T1 on its own; "Transcritical" holds for the whole
// set. Sets are added, overwritten and deleted in the working list,
// exchanged as condition files ("*.cdc") and written back to the program's
// list and to "TestConds.ini" by "Save" (directly or when closing).
#pragma once

#include "Zav.Compressor.TestCondition.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TvbkEnabledPanel;
class TvbkNumInp;
class TvbkOpenDialog;
class TvbkProductVersionHandler;
class TvbkSaveDialog;

class TNewConditionDlg : public QDialog {
    Q_OBJECT

public:
    // The dialog keeps the version handler (not owned) for the program's
    // set list, which it copies.
    TNewConditionDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler);
    ~TNewConditionDlg() override;

    // The set shown: a standard's name gives that stored set, any other
    // name the values of the fields.
    TTestConditionSet TestConditionSet();
    // Shows a set (before the dialog is shown).
    void SetTestConditionSet(const TTestConditionSet& Value);

    // The working list.
    const TvbkTestConditionSetList& TestCondSets() const { return *FTestCondSets; }
    bool Modified() const { return FModified; }
    bool DBModified() const { return FDBModified; }

    // The commands. AddBtnClick is false when the set was refused.
    bool AddBtnClick();
    void DeleteBtnClick();
    void NewButtonClick();
    void SaveButtonClick();
    void ImportBtnClick();
    void ExportBtnClick();
    void LBTestCondsClick();
    // The DTsh/T1 choice of one column.
    void RBClick(TTestApplication AColumn);
    // True when the window may close.
    bool FormCloseQuery();

    // The controls of one application's column.
    struct TTestCondEdit {
        TvbkNumInp* EditTe = nullptr;
        QRadioButton* RBDTsh = nullptr;
        TvbkNumInp* EditDTsh = nullptr;
        QRadioButton* RBT1 = nullptr;
        TvbkNumInp* EditT1 = nullptr;
        TvbkNumInp* EditTc = nullptr;
        TvbkNumInp* EditDTsc = nullptr;
    };
    const TTestCondEdit& TestCondEdits(TTestApplication AColumn) const { return FTestCondEdits[AColumn]; }

    QLabel* LblKnown;
    QListWidget* LBTestConds;
    QPushButton* DeleteBtn;
    QPushButton* SaveButton;
    QPushButton* ExportBtn;
    QPushButton* ImportBtn;
    TvbkEnabledPanel* PanelTestCond;
    QLabel* LblName;
    QLineEdit* EditName;
    QCheckBox* CBTranscritical;
    std::array<QLabel*, 3> LblColumns;
    std::array<QLabel*, 3> LblColumnCaptions;
    QLabel* LblTe;
    QLabel* LblDTsh;
    QLabel* LblT1;
    QLabel* LblTc;
    QLabel* LblDTsc;
    QPushButton* NewButton;
    QPushButton* AddBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    TvbkOpenDialog& OpenDialog() const { return *FOpenDialog; }
    TvbkSaveDialog& SaveDialog() const { return *FSaveDialog; }

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

public:
    // Closing asks first unless Cancel closes.
    void done(int Result) override;

private:
    void CreateControls();
    void ConnectControls();
    void FormShow();
    void FillList();
    // Selects the set's line and shows it; clears the selection when the
    // name is not listed.
    void SelectSet(const std::string& AName);
    void ApplyDTshT1Choice();
    void UpdateCaptions();
    void SetModified(bool Value);
    // The list index of the selected line (-1 for none).
    int SelectedIndex() const;

    TvbkProductVersionHandler& FProductVersionHandler;
    std::unique_ptr<TvbkTestConditionSetList> FTestCondSets;
    std::array<TTestCondEdit, 3> FTestCondEdits;
    std::unique_ptr<TvbkOpenDialog> FOpenDialog;
    std::unique_ptr<TvbkSaveDialog> FSaveDialog;
    bool FModified = false;
    bool FDBModified = false;
    bool FCancelled = false;
    bool FInternalCall = false;
};
