// The compressor selection dialog: the compressors of one pack chosen from
// the compressor database. The left side shows the database as a filtered
// tree (refrigerant, mains frequency, an optional capacity range) with the
// design condition and the capacity of the selected compressor there; the
// right side one compressor grid per pack page. The pack configuration
// frame loads a pack with SetPack, shows the dialog modally and after OK
// writes the first page back with GetPack. Main thread only.
#pragma once

#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Types.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QGroupBox;
class TFrameVbkDesignCondition;
class TPackCompsSheet;
class TRefrig;
class TRefrigCombo;
class TvbkCheckGroupBox;
class TvbkCompressorPackModel;
class TvbkCompressorPolynomial;
class TvbkImageList;
class TvbkNumInp;
class TvbkPageControl;
class TvbkProductVersionHandler;
struct TTestCondition;

// The program's default mains frequency of compressors (50 Hz until the
// settings say otherwise).
TFrequency DefaultFrequency();
void SetDefaultFrequency(TFrequency Value);

// The identifier the next new pack page takes.
int NextPackID();

class TPackDefinitionDlg : public QDialog {
    Q_OBJECT

public:
    TPackDefinitionDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler);
    ~TPackDefinitionDlg() override;

    // Loads the main (MainCompressors) or the parallel compressors of the
    // pack into one page; hidden generated compressors are left out.
    void SetPack(TvbkCompressorPackModel& APack, bool MainCompressors);
    // Writes the first page back into the pack.
    void GetPack(TvbkCompressorPackModel& APack);
    // The next showing restores the stored window position.
    void LoadPosition() { FDoLoadPos = true; }
    // Stores the window position for the program run.
    void StorePosition();

    const std::string& PackStr() const { return FPackStr; }
    void SetPackStr(const std::string& Value);
    bool EditPackCaption() const;
    void SetEditPackCaption(bool Value);
    bool OnlyOnePack() const { return FOnlyOnePack; }
    void SetOnlyOnePack(bool Value);
    bool DisableRNumberSelection() const;
    void SetDisableRNumberSelection(bool Value);
    // Manufacturers to show; empty shows all.
    TvbkStringList& AllowedManufacturers() { return FAllowedManufacturers; }
    bool AllowUserComp() const { return FAllowUserComp; }
    void SetAllowUserComp(bool Value) { FAllowUserComp = Value; }
    bool OnlyTranscritical() const { return FOnlyTranscritical; }
    void SetOnlyTranscritical(bool Value) { FOnlyTranscritical = Value; }
    bool ShowOnlyRNumber() const { return FShowOnlyRNumber; }
    void SetShowOnlyRNumber(bool Value) { FShowOnlyRNumber = Value; }

    // The dialog's refrigerant.
    TRefrig& Refrig() const { return *FRefrig; }
    TFrameVbkDesignCondition& FrameDesignCondition() const { return *FFrameDesignCondition; }
    // The page at Index, nullptr outside.
    TPackCompsSheet* Page(int Index) const;
    int PageCount() const;

    // Refills the tree from the database under the filters.
    void UpdateCompressorTree();
    // The capacity of the selected compressor at the design condition.
    void ShowCompressorCapacity();
    void DesignConditionChanged();
    void BtnInfoClick();
    void TVCompsDblClick();
    // "Add Pack": false when the user cancelled the name.
    bool AddPackPage();
    void DeletePackBtnClick();

    QSplitter* Splitter;
    QWidget* PanelLeft;
    QWidget* PanelRight;
    QLabel* Label1;
    QRadioButton* RB50Hz;
    QRadioButton* RB60Hz;
    QLabel* Label2;
    TRefrigCombo* CBRefrigerants;
    TvbkCheckGroupBox* CBCapRangeCap;
    QLabel* LblFrom;
    TvbkNumInp* EditFromCap;
    QLabel* LblTo;
    TvbkNumInp* EditToCap;
    QLabel* CBCapRangeUnit;
    QPushButton* UpdateBtn;
    QGroupBox* GBDesignCond;
    QTreeWidget* TVComps;
    TvbkImageList* ImageListComps;
    QLabel* LblCap;
    QPushButton* BtnInfo;
    TvbkPageControl* PCPacks;
    QPushButton* AddPackBtn;
    QPushButton* DeletePackBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void done(int Result) override;

private:
    void CreateControls();
    void ConnectControls();
    TPackCompsSheet* NewPage(const QString& Caption, int PackID);
    void RefrigerantChange();
    void UpdateDeleteEnabled();
    // The selected compressor's envelope and the resolved design condition
    // into the data sheet.
    void FillInfo(TvbkCompressorPolynomial& Compressor, const TTestCondition& Resolved);
    void CloseInfo();
    std::string CapitalPackStr() const;

    TvbkProductVersionHandler& FProductVersionHandler;
    TFrameVbkDesignCondition* FFrameDesignCondition = nullptr;
    TRefrig* FRefrig = nullptr;
    TvbkStringList FAllowedManufacturers;
    bool FAllowUserComp = true;
    bool FOnlyTranscritical = false;
    bool FShowOnlyRNumber = false;
    bool FOnlyOnePack = false;
    bool FMainCompressors = true;
    std::string FPackStr;
    bool FTreeDrawing = false;
    // A refill asked for while one ran: done once more when it ends.
    bool FTreeRefillPending = false;
    bool FInternalCall = false;
    bool FDoLoadPos = false;
    QWidget* FSinglePackHolder = nullptr;
};
