// The main window of the compressor database editor: the open database
// (the loader's global list, never owned), its modified flags, the defaults
// of new compressors, the tree colours and the working compressor model; the
// menus, the tool bar and the tree buttons as actions; the page controls
// with the "Info" tab's data sheet and envelope plot. The window is built
// hidden and shown once the database has loaded.
#pragma once

#include "CvbkAddedCompressor.h"
#include "CvbkChart3D.h"
#include "Zav.Base.FontData.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Compressor.Types.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class TvbkCheckCollapse;
class TvbkCheckComboBox;
class TvbkNumInp;
class QCloseEvent;
class QDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QComboBox;
class QSpinBox;
class TDDesignConditionDlg;
enum TPrinterOrientation : std::uint8_t;
class TDeleteCurveDlg;
class TFrameVbkDesignCondition;
class TvbkCheckGroupBox;
class TvbkSortStringGrid;
class TvbkCompressorModel;
class TExportCompressorsDlg;
class TMergeDBDlg;
class TTableProgressDlg;
class TVardelBrowserDlg;
class TCalcDisplacementDlg;
class TLoadEnvelopeDlg;
class TNewCompressorDlg;
class TSelectWindowDlg;
class TvbkCompressorPolynomial;
class TvbkCompressorPolynomialList;
class TvbkManufacturerList;
class TvbkCurve;
// The grid sort settings (vbkGridUtil.h).
enum TColSortType : std::uint8_t;
enum TSortDirection : std::uint8_t;
class TvbkMenuBar;
class TvbkPlot;
class TvbkProductVersionHandler;
class TScaleSizeDlg;
class TScaleEfficiencyDlg;
class TTwoStepCompDlg;
class TDigitalCompDlg;
class TTwoStageDigitalDlg;
class TSpeedCompDlg;
class TTwoStepSpeedDlg;
class TTwoStepSpeedSpeedDlg;
class TShiftEfficiencyDlg;
class TPrintSelectDlg;
class TvbkStringGrid;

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
    // "Subcooling [K]:", or "Gas cooler outlet [°C]:" for a transcritical
    // compressor, of the point page.
    QLabel* LabelPolyDTsc;
    QGroupBox* GBDesignCondCompare;
    TFrameVbkDesignCondition* FrameDesignConditionCompare;
    QPlainTextEdit* MemoInfo;
    TvbkPlot* PlotInfo;
    QPushButton* BtnInfoCopy;
    QPushButton* BtnInfoPrint;
    QPushButton* BtnInfoSave;

    // ---- The evaluation side (MVardel.Eval.cpp): the selection state, the
    // point of "Polynomial point", the nine tables of "Tables" with their
    // design condition in the floating window, and the options box that
    // the table, plot and part-load pages share.
    // True when the selected node is a compressor; sets the commands that
    // need one.
    bool UpdateSelectionState();
    void BtnCalcPolyClick();
    void UpdateBtnClick();
    void BtnExportTableClick();
    void BtnCapRangeClick();
    // True when Condition equals the compressor's rating condition in
    // everything but Te and Tc; TransCondition is its transcritical form for
    // a transcritical compressor, else the condition itself.
    // The condition a table or plot of the compressor is evaluated at when
    // the design condition shown is Shown: a condition of the record's own
    // rating standard and application (not "Custom") is the record's own
    // rating condition as stored (its fixed superheat or fixed suction-gas
    // temperature, its subcooling or gas-cooler outlet), so that the
    // catalogue's values show; any other condition stands.
    static TTestCondition RecordDesignCondition(const TvbkCompressorPolynomial& Comp, const TTestCondition& Shown);
    static bool DesignIsRatingCondition(TvbkCompressorPolynomial& Comp, const TTestCondition& Condition,
                                        TTestCondition& TransCondition);
    // The values of one table cell: the catalogue values (CompEfficiency)
    // at the compressor's own rating condition, else the values at the
    // cell's condition of the design condition; the compressor loaded in
    // FDefModel.
    struct TCellValues {
        double Qe = 0, W = 0, FQ = 0, Current = 0, CosPhi = 0, EtaIs = 0, EtaVol = 0, VDisp = 0, Pf = 0;
    };
    TCellValues EvaluateCell(TvbkCompressorPolynomial& Comp, bool Rating, const TTestCondition& Design,
                             const TTestCondition& DesignTrans, double Te, double Tc, double Cap);
    // The condition of the table cell (Te, Tc) of the design condition.
    static void MakeTableCondition(TTestCondition& Cell, TvbkCompressorPolynomial& Comp,
                                   const TTestCondition& Design, const TTestCondition& DesignTrans, double Te,
                                   double Tc);
    // The values of one table axis in column (or row) order: from the
    // smaller bound upward by Step while not above the larger one, filled
    // from the end when From is above To.
    static std::vector<double> TableValues(double From, double To, double Step);
    // The grid of a table page (0 "Qe [kW]" .. 8 "Cos-phi").
    TvbkSortStringGrid* TableGrid(int Page) const;
    void DesignCondBtnClick();
    void PlaceDesignConditionDlg();
    void HideDesignConditionDlg();
    void DesignConditionChanged();
    void PCMainChange();
    // Moves the options box onto Sheet with the chosen panels stacked.
    void PlaceOptionsPanel(QWidget* Sheet, bool ShowPlotOptions, bool ShowPartLoadOptions, bool ShowTableOptions);

    QLabel* LblComp;
    TvbkCheckCollapse* CCOptions;
    QWidget* PanelPlotOptions;
    QWidget* PanelPartLoadOptions;
    QWidget* PanelTableOptions;
    QGroupBox* GBDesignCond;
    QPushButton* DesignCondBtn;
    QPushButton* UpdateBtn;
    QPushButton* BtnExportTable;
    TvbkSortStringGrid* SGQe;
    TvbkSortStringGrid* SGW;
    TvbkSortStringGrid* SGQc;
    TvbkSortStringGrid* SGnVol;
    TvbkSortStringGrid* SGnIs;
    TvbkSortStringGrid* SGmDot;
    TvbkSortStringGrid* SGCOP;
    TvbkSortStringGrid* SGI;
    TvbkSortStringGrid* SGCosPhi;
    TvbkNumInp* EditPolyTe;
    TvbkNumInp* EditPolyDTsh;
    TvbkNumInp* EditPolyTc;
    TvbkNumInp* EditPolyDTsc;
    TvbkNumInp* EditPolyCap;
    QSpinBox* EditNumComp;
    QPushButton* BtnCalcPoly;
    QPlainTextEdit* MemoPolyPoint;
    // The part-load options.
    TvbkCheckGroupBox* CBSpeed;
    TvbkNumInp* EditSpeedMin;
    TvbkNumInp* EditSpeedMax;
    TvbkNumInp* EditDriveLossPct;
    QComboBox* CBEffCorr;
    TvbkNumInp* EditCapFrom;
    TvbkNumInp* EditCapTo;
    TvbkCheckGroupBox* GBCustomDesignCap;
    TFrameVbkDesignCondition* FrameDesignConditionCap;
    TDDesignConditionDlg* DesignConditionDlg = nullptr;
    TDeleteCurveDlg* DeleteCurveDlg = nullptr;

    // ---- The capacity and part-load plots (MVardel.Plots.cpp): the
    // compressors added to all plots with their colours, the used list, the
    // plot commands of the options panel and the page changes.
    void InitCapacityPlot(const std::string& YTitle, TvbkPlot& Plot, const std::string& XTitle);
    void InitCapacityPlots();
    void InitPartLoadPlot(const std::string& YTitle, TvbkPlot& Plot);
    void InitPartLoadPlots();
    void AddCompressorToPlots(TvbkCompressorPolynomial& Comp);
    void AddCapacityCurves(TvbkCompressorPolynomial& Comp, TvbkAddedCompressor& Added);
    void AddQeTcCurves(TvbkCompressorPolynomial& Comp, TvbkAddedCompressor& Added);
    void AddPartLoadCurves(TvbkCompressorPolynomial& Comp, TvbkAddedCompressor& Added);
    void StyleCapacityCurve(TvbkCurve& Curve, const TvbkCompressorPolynomial& Comp, double Value, bool WithLabel,
                            bool WithName);
    void StyleQeTcCurve(TvbkCurve& Curve, const TvbkCompressorPolynomial& Comp, double Value, bool WithLabel,
                        bool WithName);
    void StylePartLoadCurve(TvbkCurve& Curve, const TvbkCompressorPolynomial& Comp);
    // Shrinks both axes onto the curves along their tick grids; an axis
    // without a positive tick spacing stays as it is.
    static void FitAxesToCurves(TvbkPlot& Plot, bool MayGrow = true);
    void AddToUsedList(const TvbkCompressorPolynomial& Comp);
    // The entries of a record whose manufacturer or ID name changed get its
    // new ones.
    void RenameInUsedList(const std::string& OldManufacturer, const std::string& OldIDName,
                          const TvbkCompressorPolynomial& Comp);
    // The plot the plot commands act on.
    TvbkPlot* ActivePlot() const;
    // In page order of PCPlots and PCCapPlots.
    std::array<TvbkPlot*, 11> CapacityPlots() const;
    std::array<TvbkPlot*, 6> PartLoadPlots() const;
    void AddToAllPlotsCmdExecute();
    void CBUsedListChange();
    void BtnClearUsedListClick();
    void BtnClearAllPlotsClick();
    void DeletePlotBtnClick();
    void PCPlotTypesChange();
    void PCPlotsChange();
    void PCCapPlotsChange();
    void PlotQeMouseMove(TvbkPlot& Plot);
    void PlotQeMeasure(double X1, double Y1, double X2, double Y2);

    QTabWidget* PCPlotTypes;
    QWidget* TSCapacity;
    QWidget* TSPartLoad;
    QWidget* TS3D;
    QTabWidget* PCPlots;
    QTabWidget* PCCapPlots;
    TvbkPlot* PlotQe;
    TvbkPlot* PlotW;
    TvbkPlot* PlotQc;
    TvbkPlot* PlotEtaVol;
    TvbkPlot* PlotEtaIs;
    TvbkPlot* PlotEtaVolP;
    TvbkPlot* PlotEtaIsP;
    TvbkPlot* PlotCOP;
    TvbkPlot* PlotCOPP;
    TvbkPlot* PlotQeTc;
    TvbkPlot* PlotWPr;
    TvbkPlot* PlotQeCap;
    TvbkPlot* PlotWCap;
    TvbkPlot* PlotQcCap;
    TvbkPlot* PlotEtaVolCap;
    TvbkPlot* PlotEtaIsCap;
    TvbkPlot* PlotCOPCap;
    QAction* AddToAllPlotsCmd;
    QPushButton* BtnAddToAllPlots;
    QComboBox* CBUsedList;
    QPushButton* BtnClearUsedList;
    QPushButton* BtnClearAllPlots;
    QPushButton* DeletePlotBtn;
    QLabel* PanelX;
    QLabel* PanelY;
    TvbkMenuBar* vbkMenuBar;
    QToolBar* PlotToolBar;
    QMenu* MainMenuPlot;
    // The plot commands.
    QAction* SaveImageCmd;
    QAction* Savecurve1;
    QAction* Saveallcurves1;
    QAction* PageSetupCmd;
    QAction* PrintCmd;
    QAction* SelectCurveCmd;
    QAction* SelectTextCmd;
    QAction* DeleteCurveCmd;
    QAction* DeleteTextCmd;
    QAction* CopyToClipboardCmd;
    QAction* PolylineCmd;
    QAction* TextCmd;
    QAction* ZoomInCmd;
    QAction* ZoomOutCmd;
    QAction* RestoreZoomCmd;
    QAction* FitToScreenCmd;
    QAction* RedrawCmd;
    QAction* MeasureCmd;
    QAction* CurveNamesCmd;
    QAction* CurveLabelsCmd;
    QAction* WysiwygCmd;
    QAction* FormatPlotCmd;
    QAction* FormatXAxisCmd;
    QAction* FormatYAxisCmd;
    QAction* FormatCurveCmd;
    QAction* FormatTextCmd;
    QAction* LoadCurveCmd;
    QAction* SaveCurveCmd;
    QAction* PlotExitCmd;
    // The compressors on the plots, in the order they were added.
    TvbkAddedCompressorList FPlotCompressors;

    // ---- The comparison and the statistics (MVardel.Compare.cpp): the
    // database's compressors that pass the filter, evaluated at the
    // condition of "Compare", in a grid sorted by header clicks; "Database
    // Statistics" of the File menu.
    // The filter boxes follow the database: everything ticked, all
    // frequencies, the default design condition.
    void InitCompareFilters();
    void BtnCompareClick();
    void BtnExportCompareClick();
    void SGCompareColumnSort(int Col, TColSortType& SortType, TSortDirection& SortDirection);
    void FileDatabaseStatisticsCmdExecute();

    QGroupBox* GBFilterCompare;
    QComboBox* CBFreqCompare;
    TvbkNumInp* EditVFrom;
    TvbkNumInp* EditVTo;
    TvbkNumInp* EditCapacityFrom;
    TvbkNumInp* EditCapacityTo;
    TvbkNumInp* EditTeMinCompare;
    TvbkNumInp* EditTeMaxCompare;
    TvbkCheckComboBox* CCBManufacCompare;
    TvbkCheckComboBox* CCBRefrigCompare;
    TvbkCheckComboBox* CCBCompressorsCompare;
    QPushButton* BtnCompare;
    QPushButton* BtnExportCompare;
    TvbkSortStringGrid* SGCompare;

    // ---- The 3D performance charts (MVardel.Charts3D.cpp): the seven
    // charts of "3D" with one series per added compressor, their look, the
    // series-type gallery, the chart tool bar and the format dialog.
    void Create3DPage();
    void Init3DCharts();
    void AddSurfaces(TvbkCompressorPolynomial& Comp, TvbkAddedCompressor& Added);
    // Frees every series of the seven charts.
    void Clear3DCharts();
    // Frees the series if its chart still holds it.
    void FreeSurface(const TvbkAddedSurface& Surface);
    // The chart of the page shown in PC3D.
    TvbkChart3D* Active3DChart() const;
    // Transparency and wireframe onto the active chart.
    void SBTransparencyChange();
    void TBLightChange();
    void TBZoom3DChange();
    void CGBOpenGLCheck();
    void FormatBtnClick();
    void DefViewBtnClick();
    void PC3DChange();
    void ChartGalleryPanelChangeChart();
    void Copy3DChartCmdExecute();
    void Save3DPictureCmdExecute();

    QTabWidget* PC3D;
    // In page order of PC3D.
    std::array<TvbkChart3D*, PerformanceChartCount> FCharts{};
    // The first chart's view when the window was built.
    TvbkChart3D::TView FView3DOptions;
    TvbkNumInp* EditCap3D;
    QScrollBar* SBTransparency;
    QCheckBox* CBWireframe;
    QPushButton* FormatBtn;
    QPushButton* DefViewBtn;
    TvbkCheckGroupBox* CGBOpenGL;
    QSlider* TBLight;
    QSlider* TBZoom3D;
    // "Surface" and "Points".
    QListWidget* ChartGalleryPanel;
    QToolBar* TeeCommander;
    QAction* Copy3DCmd;
    QAction* Save3DPictureCmd;
    QAction* Format3DCmd;

    // Set when the load failed or was cancelled: the window closes unseen.
    bool LoadFailed() const { return FLoadFailed; }
    // The user database did not read at start-up and was kept: saving
    // refuses to write the user part over it.
    bool UserFileUnread() const { return FUserFileUnread; }
    // Called after a failed or cancelled load closed the window (the
    // program entry ends the main loop there).
    std::function<void()> OnLoadFailed;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    // The evaluation side: a move carries the design-condition window
    // along, a resize hides it.
    void moveEvent(QMoveEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The file commands' dialogs and actions (MVardel.File.cpp).
    void CreateFileCommands();
    // Builds the temporary database of the export scope; nullptr when no
    // compressor is selected or the dialog was cancelled. Suggestion: the
    // file name the save dialog proposes.
    std::unique_ptr<TvbkManufacturerList> ExportScope(bool AskTypeFiles, std::string& Suggestion);
    // Loads the files into a merge list on the open database and runs the
    // merge dialog.
    void MergeFiles(const std::vector<std::string>& Files);
    void CreateActions();
    QWidget* CreateFilterBox(QWidget* Parent);
    void CreateTableOptions(QWidget* Parent);
    void ShowDesignConditionLabel();
    // The evaluation side's pages, options box and dialogs, and what the
    // first show sets on them (MVardel.Eval.cpp).
    void CreateEvaluationPages();
    void EvaluationFormShow();
    QWidget* CreatePartLoadOptions(QWidget* Parent);
    void CreatePointPage();
    void CreatePlotPages();
    void CreateComparePage();
    void CreatePlotActions();
    // Names, labels and WYSIWYG tick of a newly active plot.
    void ShowActivePlotSettings(TvbkPlot& Plot);
    bool FPlotCommandRunning = false;
    void SizeOptionsBox();
    void InstallTreeHandlers();
    void CreateMenus();
    void CreatePages();
    QWidget* CreateTreePanel();
    // Asks "Save changes?" when something changed; false when a save
    // failed and the window stays.
    bool FormCloseQuery();
    bool SavePart(const std::string& FileName, int SaveMode);
    // Starts the background load (again, after the master file was taken
    // from the install copy) with the window's three callbacks.
    void StartDatabaseLoad(bool Again);
    // After a load: what the provisioning did to the master database, and
    // the user database that did not read, with the choice to set it aside.
    void ReportLoadProblems();
    // After a failed load of a master file that exists: the choice to set
    // it aside and start from the install copy; true when a new load runs.
    bool OfferInstallCopy(const std::string& Message);

    std::unique_ptr<TvbkProductVersionHandler> FProductVersionHandler;
    bool FLoadFailed = false;
    // The user database did not read at start-up and stays as it is: the
    // user part is never saved over it.
    bool FUserFileUnread = false;
    // The master file was taken from the install copy once this run.
    bool FInstallCopyTaken = false;
    bool FFirstShow = true;
public:
    // The dialogs created once and kept for the run.
    QWidget* FPreferencesDlg = nullptr;

    // ---- The "&File" commands (MVardel.File.cpp) ----
    // Save: the master part when it changed, then the user part; a failed
    // write (an error box names the file) leaves both flags set.
    void FileSaveCmdExecute();
    // The four progress callbacks of a save, in the order the writer calls
    // them; the progress window lives from the first to the save's end.
    void SaveProgressInit(const void* Sender, std::int32_t Count);
    void SaveProgressInitDetail(const void* Sender, std::int32_t Count, const std::string& Name);
    void SaveProgressStep(const void* Sender, std::int32_t Index);
    void SaveProgressDetail(const void* Sender, std::int32_t Index, const std::string& Text);
    void FileExportCompCmdExecute();
    // One exchange file per series of the manufacturer's list, in a folder
    // the user chooses.
    void ExportSeriesFiles(TvbkCompressorPolynomialList& List, const TvbkCompressorPolynomial& Comp);
    void FileExportDBCmdExecute();
    void FileImportDBCmdExecute();
    void ImportCSVClick();
    void FileBrowseDBCmdExecute();
    void FileBrowseUserDBCmdExecute();
    void ExportmetadatatoCSV1Click();
    void UpdatemetadatafromCSV1Click();
    // "Export Compressor(s)" (created once; also the conversion commands').
    TExportCompressorsDlg* ExportCompressorsDlg = nullptr;
    // "Import Database" (created once).
    TMergeDBDlg* MergeDBDlg = nullptr;
    // The progress window while saving.
    std::unique_ptr<TTableProgressDlg> FProgress;
    // Runs before a browser the command made is shown (tests look at it).
    std::function<void(TVardelBrowserDlg&)> OnBrowserCreated;

    // ---- Modal dialogs of the commands (MVardel.File.cpp) ----
    // Every command shows its dialogs through RunModal: the runner's answer
    // when one is set (tests answer the dialogs there), else Dialog.exec().
    using TModalRunner = std::function<int(QDialog& Dialog)>;
    void SetModalRunner(TModalRunner Runner) { FModalRunner = std::move(Runner); }
    int RunModal(QDialog& Dialog);

    // ---- The compressor wizard's dialogs (MVardel.Wizard.cpp) ----
    // Created once at start-up and kept for the run.
    TCalcDisplacementDlg* CalcDisplacementDlg = nullptr;
    TSelectWindowDlg* SelectWindowDlg = nullptr;
    TLoadEnvelopeDlg* LoadEnvelopeDlg = nullptr;
    // "Compressor model", the wizard of the editing commands.
    TNewCompressorDlg* NewCompressorDlg = nullptr;
    // "&New Compressor", "&Edit Compressor" and "&Copy to new" through the
    // wizard; the new and copied records are user compressors.
    void EditNewCmdExecute();
    void EditEditCmdExecute();
    void EditCopyCmdExecute();
    // The database's manufacturers into the wizard's list.
    void SetWizardManufacturers();

private:
    TModalRunner FModalRunner;

public:
    // ---- The "&Edit" commands (MVardel.Edit.cpp) and the variant
    // generators (MVardel.Generators.cpp) ----
    // False only when the tree's selected node has a parent and carries a
    // compressor.
    bool NoCompressorSelected() const;
    // Files the record under its manufacturer (a new manufacturer when the
    // database has none of that name), adds its refrigerant to the
    // database's refrigerant list and returns it.
    TvbkCompressorPolynomial& AddCompressorToDatabase(std::unique_ptr<TvbkCompressorPolynomial> Comp);
    // A generated record: added, the tree refilled with it selected,
    // FModified set.
    void AddGeneratedCompressor(std::unique_ptr<TvbkCompressorPolynomial> Comp);
    void EditScaleCompressorCmdExecute();
    void EditScaleEfficiencyCmdExecute();
    void EditTwoStepCompressorCmdExecute();
    void EditCreateDigitalVersionCmdExecute();
    void EditTwoStepDigitalCmdExecute();
    void EditCreateSpeedCmdExecute();
    void EditTwoStepSpeedCmdExecute();
    void EditTwoStepSpeedSpeedCmdExecute();
    void EditShiftOptimalPRatioExecute();
    // "Make Compressor Part of Standard Database..." and "... of User
    // Database...": the selected compressor, its series or its
    // manufacturer's compressors by the choice of "Convert Compressor(s)".
    void EditConvertFromUserCompCmdExecute();
    void EditConvertToUserCompCmdExecute();
    // A copy of the selected compressor for the other mains frequency.
    void EditChangeFreqCmdExecute();
    void CopyWithFrequency(TFrequency Target);
    // By the selected node: a compressor, every compressor of a
    // manufacturer, or of a series.
    void EditDeleteCmdExecute();
    void DiscontinueClick();
    // One compressor node (asking first when Ask); true when it was a master
    // compressor.
    bool DeleteCompressorNode(QTreeWidgetItem* Node, bool Ask);
    bool DiscontinueCompressorNode(QTreeWidgetItem* Node, bool Ask);
    // The list that holds the record (ManIdx its manufacturer, CompIdx its
    // place); nullptr when none.
    TvbkCompressorPolynomialList* HoldingList(const TvbkCompressorPolynomial& Comp, int& ManIdx, int& CompIdx) const;
    // The dialogs of the generators (created once).
    TScaleSizeDlg* ScaleSizeDlg = nullptr;
    TScaleEfficiencyDlg* ScaleEfficiencyDlg = nullptr;
    TTwoStepCompDlg* TwoStepCompDlg = nullptr;
    TDigitalCompDlg* DigitalCompDlg = nullptr;
    TTwoStageDigitalDlg* TwoStageDigitalDlg = nullptr;
    TSpeedCompDlg* SpeedCompDlg = nullptr;
    TTwoStepSpeedDlg* TwoStepSpeedDlg = nullptr;
    TTwoStepSpeedSpeedDlg* TwoStepSpeedSpeedDlg = nullptr;
    TShiftEfficiencyDlg* ShiftEfficiencyDlg = nullptr;

private:
    void CreateGeneratorCommands();
    void CreateEditCommands();
    void MoveBetweenParts(bool ToUser);
    bool DeleteOrDiscontinueNode(QTreeWidgetItem* Node, bool Ask, bool Delete);
    void DeleteOrDiscontinueSelection(bool Delete);
    void CreateWizardDialogs();

public:
    // ---- "Print Report" (MVardel.Print.cpp): the equation info page and
    // the ticked capacity plots, part-load plots and tables of the selected
    // compressor, one document on the printer chosen in the print dialog,
    // each part from a page of its own, in a fixed order; the active pages
    // are restored.
    void FilePrintReportCmdExecute();
    // The ticked parts in their order; StartPart opens the document or a
    // new page in the part's orientation before each.
    void PrintReportParts(TvbkCompressorPolynomial& Comp, TPrintSelectDlg& select,
                          const std::function<void(TPrinterOrientation)>& StartPart);
    // Activates the page and prints its plot in landscape: on the current
    // page of an open document, else as a job of its own.
    void PrintPlotPage(QTabWidget& Pages, int Index, TvbkPlot& Plot);
    // One table on one landscape page, headed by the window caption, the
    // tab caption and Title.
    void PrintGrid(const std::string& Title, const std::string& GridName, TvbkStringGrid& Grid);
    // "Print selection" (created once).
    TPrintSelectDlg* PrintSelectDlg = nullptr;

private:
    void CreatePrintCommands();
};

// Today as a date number of the compressor records (days since 30 December
// 1899).
double VardelToday();
