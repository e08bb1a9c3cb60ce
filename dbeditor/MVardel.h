// The main window of the compressor database editor: the open database
// (the loader's global list, never owned), its modified flags, the defaults
// of new compressors, the tree colours and the working compressor model; the
// menus, the tool bar and the tree buttons as actions; the page controls
// with the "Info" tab's data sheet and envelope plot. The window is built
// hidden and shown once the database has loaded.
#pragma once

#include "Zav.Base.FontData.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.TestCondition.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class TvbkCheckCollapse;
class TvbkCheckComboBox;
class TvbkNumInp;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;
class TFrameVbkDesignCondition;
class TvbkCompressorModel;
class TvbkCompressorPolynomial;
class TvbkManufacturerList;
class TvbkPlot;
class TvbkProductVersionHandler;

class TMainVardel : public QMainWindow {
    Q_OBJECT

public:
    // Takes over the program's version handler (freed by the destructor).
    explicit TMainVardel(std::unique_ptr<TvbkProductVersionHandler> Handler, QWidget* Owner = nullptr);
    ~TMainVardel() override;

    // Starts the background load of the database; always true.
    bool Init();

    // The three callbacks of the load, on the main thread.
    virtual void DBLoadStage(const void* Sender, std::int32_t Count);
    virtual void DBLoadStep(const void* Sender, std::int32_t Count);
    virtual void DBLoadCompleted(const void* Sender, bool Success);

    void ReadSettings();
    void WriteSettings();

    // The envelope of a compressor on the "Info" plot; fewer than 2 points
    // leave the plot as it was.
    void ShowEnvelopePlot(const TvbkCompressorPolynomial& Comp);

    // The two parts of the database into their files; false, after an error
    // box naming the file, when the write failed (the file stays as it was).
    bool SaveMasterDatabase();
    bool SaveUserDatabase();

    // The tree and its filter (MVardel.Tree.cpp).
    void FillCompressorTree(const std::string& IDName);
    void FillRefrigerantFilter();
    void TVCompsChange();
    void CCFilterCollapseExpand();
    void SetTcLabels(bool Transcritical);
    static double RoundLowerLimit(double Value);
    static double RoundUpperLimit(double Value);
    // The record of the selected node; nullptr when it is no compressor.
    TvbkCompressorPolynomial* SelectedCompressor() const;
    // The colour a compressor's text takes in the tree (not selected).
    TColor CompressorTextColor(const TvbkCompressorPolynomial& Comp) const;

    // The data sheet of the "Info" tab (MVardel.Info.cpp).
    void BuildInfoText(TvbkCompressorPolynomial& Comp);
    void InfoCopyBtnClick();
    void InfoPrintBtnClick();
    void PrintInfoText();
    void InfoSaveBtnClick();

    // "Preferences..." (DPreferences.h).
    void OptionsPreferencesCmdExecute();

    void FileExitCmdExecute();
    void HelpHelpCmdExecute();
    void HelpAboutCmdExecute();

    TvbkProductVersionHandler& Handler() { return *FProductVersionHandler; }

    // Fields, in the order the commands use them.
    TvbkManufacturerList* FManList = nullptr;
    std::unique_ptr<TvbkCompressorModel> FDefModel;
    bool FModified = false;
    std::int32_t FCurveColor = -1;
    std::string FDefUserName;
    std::string FDefCompany;
    bool FFirstCall = true;
    TvbkStringList FDefContact;
    TColor FDiscontinuedCompColor = 0;
    TColor FUserCompColor = 0;
    bool FMasterChanged = false;
    std::array<bool, 11> FOldSortDirection{};
    std::int32_t FDBLoadCycle = 1;

    // Actions of the menus, the tool bar and the tree buttons.
    QAction* FileSaveCmd;
    QAction* FileExportCompCmd;
    QAction* ImportCSV;
    QAction* ExportmetadatatoCSV1;
    QAction* UpdatemetadatafromCSV1;
    QAction* FileBrowseDBCmd;
    QAction* FileBrowseUserDBCmd;
    QAction* FileExportDBCmd;
    QAction* FileImportDBCmd;
    QAction* FileDatabaseStatisticsCmd;
    QAction* FilePrintReportCmd;
    QAction* FileExitCmd;
    QAction* EditNewCmd;
    QAction* EditEditCmd;
    QAction* EditCopyCmd;
    QAction* EditScaleSizeCmd;
    QAction* EditScaleEfficiencyCmd;
    QAction* EditTwoStepCmd;
    QAction* EditSpeedCtrlCmd;
    QAction* EditTwoStepSpeedFixedCmd;
    QAction* EditTwoStepSpeedVariableCmd;
    QAction* EditDigitalCmd;
    QAction* EditTwoStepDigitalCmd;
    QAction* EditShiftOptimumCmd;
    QAction* EditChangeFrequencyCmd;
    QAction* EditDiscontinueCmd;
    QAction* EditDeleteCmd;
    QAction* EditMakeMasterCmd;
    QAction* EditMakeUserCmd;
    QAction* OptionsPreferencesCmd;
    QAction* HelpHelpCmd;
    QAction* HelpAboutCmd;

    QMenu* MenuFile;
    QMenu* MenuEdit;
    QMenu* MenuOptions;
    QMenu* MenuHelp;
    QToolBar* ToolBar1;

    // The left side: title, tree buttons, the filter panel and the tree.
    QWidget* PanelTree;
    QLabel* LblCompressors;
    QToolButton* BtnNew;
    QToolButton* BtnDelete;
    QToolButton* BtnEdit;
    QToolButton* BtnCopy;
    QWidget* PanelFilter;
    TvbkCheckCollapse* CCFilter;
    QLabel* LblCompressorsFilter;
    TvbkCheckComboBox* CCBCompressorsFilter;
    QLabel* LblRefrigFilter;
    TvbkCheckComboBox* CCBRefrigFilter;
    QLabel* LblMotorFilter;
    TvbkCheckComboBox* CCBMotorFilter;
    QCheckBox* CB50Hz;
    QCheckBox* CB60Hz;
    QCheckBox* CBCapRange;
    TvbkNumInp* EditFromCap;
    TvbkNumInp* EditToCap;
    QCheckBox* CBTranscriticalFilter;
    QPushButton* BtnCapRange;
    QTreeWidget* TVComps;

    // The right side.
    QTabWidget* PCMain;
    QWidget* TSTables;
    QWidget* TSPlots;
    QWidget* TSPolyPoint;
    QWidget* TSCompare;
    QWidget* TSInfo;
    QTabWidget* PCTables;
    QGroupBox* GBTableOptions;
    TvbkNumInp* EditTe1;
    TvbkNumInp* EditTe2;
    TvbkNumInp* EditDTe;
    QLabel* LblTcTable;
    TvbkNumInp* EditTc1;
    TvbkNumInp* EditTc2;
    TvbkNumInp* EditDTc;
    TvbkNumInp* EditCap;
    QCheckBox* CBKeep;
    QCheckBox* CBIgnore;
    QLabel* LblDesignCond;
    QLabel* LabelTCond;
    // The design condition of the tables.
    TTestCondition FTableCondition;
    QGroupBox* GBCustomDesignCond;
    TFrameVbkDesignCondition* FrameDesignConditionCap;
    QGroupBox* GBDesignCondCompare;
    TFrameVbkDesignCondition* FrameDesignConditionCompare;
    QPlainTextEdit* MemoInfo;
    TvbkPlot* PlotInfo;
    QPushButton* BtnInfoCopy;
    QPushButton* BtnInfoPrint;
    QPushButton* BtnInfoSave;

    // Set when the load failed or was cancelled: the window closes unseen.
    bool LoadFailed() const { return FLoadFailed; }
    // Called after a failed or cancelled load closed the window (the
    // program entry ends the main loop there).
    std::function<void()> OnLoadFailed;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void CreateActions();
    QWidget* CreateFilterBox(QWidget* Parent);
    void CreateTableOptions(QWidget* Parent);
    void ShowDesignConditionLabel();
    void InstallTreeHandlers();
    void CreateMenus();
    void CreatePages();
    QWidget* CreateTreePanel();
    // Asks "Save changes?" when something changed; false when a save
    // failed and the window stays.
    bool FormCloseQuery();
    bool SavePart(const std::string& FileName, int SaveMode);

    std::unique_ptr<TvbkProductVersionHandler> FProductVersionHandler;
    bool FLoadFailed = false;
    bool FFirstShow = true;
public:
    // The dialogs created once and kept for the run.
    QWidget* FPreferencesDlg = nullptr;
};
