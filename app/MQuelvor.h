// The main window of Quelvor: the five tabs "1. Setup systems",
// "2. Calculate", "3. Economy", "4. Report" and "5. Rating" with their
// pages and frames, the project document, the settings, the start-up load
// of the compressor database behind the splash window and the end of the
// program. Its commands are split over the sources MQuelvor.*.cpp.
#pragma once

#include "CvbkPackProject.h"
#include "CvbkWeatherDataHolder.h"
#include "Zav.Base.FontData.h"
#include "UQuelvorSettings.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QWidget;
class TFrameMonthResultsChart;
class TFramePlotResultsChart;
class TFrameRatingPoints;
class TvbkRunSchedule;
class TFrameMonthResultsTable;
class TFrameSummaryResultsGrid;
class TFrameWarningResultsTree;
class TSplashDlg;
class TvbkInputWarningList;
class TvbkNumInp;
class TvbkOpenSaveHandler;
class TvbkPageControl;
class TvbkProductVersionHandler;
class TvbkProfileStore;
class TvbkTCWeatherTreeComboBox;
class TvbkTabSheet;
class TvbkPackSystem;
class TvbkSortStringGrid;
class TFont;

// Copies a shipped default file into DestFolder (made when missing) when
// the copy is missing or strictly older; an older copy the user may have
// edited stays beside it as "<name>.bak". A failed copy is silent.
void CopyDefaultFile(const std::string& Source, const std::string& DestFolder);

// The settings of the program read before the main window exists
// (ReadStartupSettings fills them; the window writes them at its end).
TQuelvorSettings& QuelvorStartupSettings();

// The run-schedule controls of the "Conditions" page: the twelve month
// boxes (January first) and per week day, Monday first, whether it runs,
// all day, and the time window.
struct TScheduleGUI {
    std::array<QCheckBox*, 12> Month{};
    struct TDayRow {
        QCheckBox* Running = nullptr;
        QCheckBox* AllDay = nullptr;
        QLineEdit* RunFromTime = nullptr;
        QLineEdit* RunToTime = nullptr;
    };
    std::array<TDayRow, 7> Day{};
};

// Runs a modal dialog (tests replace it): the dialog's result.
using TvbkModalRunner = std::function<int(class QDialog& Dialog)>;
// Asks for a text (an input box with a caption, a prompt and the text to
// edit): true on OK.
using TvbkInputQueryRunner = std::function<bool(const QString& Caption, const QString& Prompt, QString& Value)>;
// Starts a program file without arguments (the language restart).
using TvbkProcessStarter = std::function<bool(const std::string& Program)>;

// The display name of a system type (translated; empty for 25 to 28 and
// for values outside the types).
std::string GetSystemTypeName(int SystemType);
bool IsHeatingSystemType(int SystemType);
// False for a type above the highest supported one.
bool IsSupportedSystem(const TvbkPackSystem& System);
// The ten tab colours of the system pages (0x00BBGGRR).
TColor TabColor(int Index);

class TvbkReopenMenu;

class TSystemTabSheet;
class TFrameSystem;

class TFQuelvor : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window's own objects; no file access.
    explicit TFQuelvor(QWidget* AOwner = nullptr);
    ~TFQuelvor() override;

    // Takes over the version handler, provisions the data, reads the
    // settings and starts the load (true).
    bool Init(std::unique_ptr<TvbkProductVersionHandler> AHandler, const std::vector<std::string>& Args = {});

    // The load callbacks (main thread).
    void DBLoadStage(int Max);
    void DBLoadStep();
    void DBLoadCompleted(bool Value);

    void CopyDefaultFiles();
    void ShowChangelogOnUpdate();
    void ShowChangelog();

    // The project; none until the database loaded.
    TvbkPackProject* Project() const { return FProject.get(); }
    TvbkWeatherDataHolder& WeatherDataHolder() { return FWeatherDataHolder; }
    TQuelvorSettings& Settings() { return FSettings; }
    TvbkProductVersionHandler* ProductVersionHandler() const { return FProductVersionHandler.get(); }
    TSplashDlg* Splash() const { return FSplash.get(); }
    // True once the load completed and the window was shown.
    bool Running() const { return FRunning; }

    // The folder of the shipped data (UserData/, CommonData/, Locale/):
    // the program's folder unless set before Init.
    void SetInstallDir(const std::string& Dir) { FInstallDir = Dir; }
    // Told every stage text of the load (watchers such as tests).
    std::function<void(const QString& StageText)> OnLoadStage;

    // Dialogs that the commands show modally go through this runner.
    void SetModalRunner(TvbkModalRunner Runner) { FModalRunner = std::move(Runner); }
    int RunModal(QDialog& Dialog);

    // Systems (the "1. Setup systems" tab).
    void NewSystem();
    void CopySystem();
    void DeleteSystem();
    void RenameSystem();
    TSystemTabSheet* AddSystemPage(TvbkPackSystem& System);
    // The dimensioning capacities of a new system's packs: the reference's
    // design loads, or a new system's own.
    void NewSystemDesignLoads(TvbkPackSystem& System) const;
    void UpdateSystemButtons();
    int NextTabColor();
    void RetitleActivePage();
    TvbkPackSystem* GetActiveSystem() const;
    TSystemTabSheet* SystemPage(int Index) const;
    TSystemTabSheet* GetReferencePage() const;
    TvbkPackSystem* GetReferenceSystem() const;
    void UpdateReference();
    // Makes the page's system the reference and retitles every tab.
    void ReferenceSystemChanged(TSystemTabSheet* Sender);
    bool HasHeatingSystem() const;
    // May the page's system change to NewType (heating and refrigeration
    // systems are not mixed); says why not.
    bool CheckSystemType(TSystemTabSheet* Sender, int NewType);
    // The checks before a calculation (true: it may go on).
    bool CheckRefrigerants();
    bool CheckSystemMixAndInputWarnings();
    bool CheckRatingPointWarnings();
    // The collected input warnings in their dialog: false on an error or
    // when the user goes to a warning.
    bool ShowInputWarnings();
    bool AllPacksHaveCompressors();
    // The calculation's own check of every system's inputs (loads,
    // temperatures, powers, compressors and their data); its messages go
    // to the "Warnings and Errors" list as errors, which refuse the run.
    bool CheckSystemInputs();
    // Every check that must pass before a yearly or rating-point
    // calculation starts, in the order the calculation commands run them:
    // the inputs copied into the project, the reference year, the
    // refrigerants, the system mix and input warnings, the compressors.
    bool CheckCalculationInputs();
    // Copies every input into the project (false for an invalid time of
    // the run schedule).
    bool GetValues();
    // The reference-year check (AllowUnselected: leaving the picker).
    bool CBWeatherTreeValidSelection(bool AllowUnselected);

    // The run schedule: from the controls (false, with the input warning,
    // for an invalid time) and into them.
    bool ReadRunSchedule();
    void ShowRunSchedule();
    void QuarterClick(int Quarter);
    void UpdateDayRows();

    // The input warning shown last by a check (header, detail, control).
    struct TShownWarning {
        QString Header;
        QStringList Details;
        QWidget* Control = nullptr;
        bool IsError = false;
    };
    const TShownWarning& LastShownWarning() const { return FLastShownWarning; }
    class TvbkBalloonHint* BHWarning = nullptr;

    // Project files (the "&File" menu).
    void FileNewProjectExecute();
    void FileOpenProjectCmdExecute();
    void FileSaveProjectCmdExecute();
    void FileSaveProjectAsCmdExecute();
    void FileExitCmdExecute();
    bool ReopenMenuProjectReopenClick(const std::string& FileName);
    // Reads a project file into the window; false (with a message, the
    // open project and its pages kept) when it cannot be read.
    bool OpenProject(const std::string& FileName);
    void NewProject();
    void ClearProject();
    void SaveProject(const std::string& FileName);
    bool SaveProjectFile(const std::string& FileName);
    std::string GetDefaultDir() const;
    void ProjectFileNameChange();
    TvbkReopenMenu* ReopenMenuProject = nullptr;
    QAction *FileNewProject, *FileOpenProjectCmd, *FileSaveProjectCmd, *FileSaveProjectAsCmd, *FileExitCmd;
    QMenu *ReopenProject, *puProject;

    // Options and help.
    void OptionsLanguageCmdExecute();
    void Help2Click();
    void About1Click();
    void EditCurrencyChange();
    void SetInputQueryRunner(TvbkInputQueryRunner Runner) { FInputQuery = std::move(Runner); }
    void SetProcessStarter(TvbkProcessStarter Starter) { FProcessStarter = std::move(Starter); }
    // Opens a local file with its program (the help file); tests replace it.
    void SetFileOpener(std::function<bool(const std::string&)> Opener) { FFileOpener = std::move(Opener); }

    // Pages and controls, by the names the program uses.
    TvbkPageControl* PCMain;
    TvbkTabSheet *TSSetupSystems, *TSCalculate, *TSEconomy, *TSReport, *TSRatingpoints;
    TvbkPageControl* PCSystems;
    QPushButton *BtnSystemAdd, *BtnSystemCopy, *BtnSystemDelete, *BtnSystemRename;
    QWidget* PanelCalc;
    QPushButton* BtnCalculate;
    QProgressBar* ProgressCalculating;
    TvbkPageControl* PCResults;
    TvbkTabSheet *TSConditions, *TSMonthResult, *TSSummary, *TSPlots, *TSTable, *TSMEssages;
    TvbkPageControl* PCECO;
    TvbkTabSheet *TSEnergyPrices, *TSLCC, *TSCO2;
    TvbkPageControl* PCReport;
    TvbkTabSheet *TSReportPreview, *TSRepPlots;
    TvbkTCWeatherTreeComboBox* CBWeatherTree;
    QLabel* LblWeatherDataSource;
    TvbkNumInp* EditAddToAmb;
    QLabel* LblAddToAmbUnit;
    QGroupBox* CGBTambSchedule;
    QLabel* LblTAmbAbove;
    TvbkNumInp* EditTAmbAbove;
    QLabel* LblTAmbAboveUnit;
    QGroupBox* CGBWeekSchedule;
    std::array<QPushButton*, 4> BtnQuarter{};
    QLineEdit* EditCurrency;
    QLabel *LblEnergyPriceUnit, *LblEnergyPriceGasUnit, *LblEnergyPriceOilUnit, *LblEnergyPriceSolidUnit;
    QLabel* LblCO2Costs;
    TvbkNumInp* EditCO2Emission;
    QLabel* LblCO2CostsUnit;
    QLineEdit *EditProjectName, *EditCustomer;
    QPlainTextEdit *MemoCreatedBy, *MemoComments;
    QCheckBox *CBRepMonthDiagram, *CBRepMonthTable, *CBRepLCC, *CBRepCO2, *CBRepSystemsOverview;
    QRadioButton *RBUseGwp100, *RBUseGwp20;
    QWidget* PanelRepPlot;
    QListWidget* CBPlotsToInclude;
    QPushButton* BtnDeleteRepPlot;
    QToolBar* ToolBar1;
    QMenu *MenuFile, *MenuOptions, *MenuHelp;
    QAction *OptionsPreferencesCmd, *OptionsLanguageCmd;
    QAction *Help2, *About1, *Changelog1;
    QAction *OptionsUnitsEuropean, *OptionsUnitsAmerican, *OptionsUnitsSI, *OptionsUnitsCustom;

    TFrameMonthResultsChart* FMonthResultsChart = nullptr;
    TFrameSummaryResultsGrid* FSummaryResultsGrid = nullptr;
    TFrameMonthResultsTable* FMonthResultsTable = nullptr;
    TFrameWarningResultsTree* FWarningResultsTree = nullptr;
    TScheduleGUI FScheduleGUI;
    std::unique_ptr<TvbkOpenSaveHandler> OpenSaveHandlerProject;

    // --- Version check, about box, unit system, preferences and the
    // economy tab (MQuelvor.Version.cpp, MQuelvor.Units.cpp,
    // MQuelvor.Economy.cpp).
    // "&Updates...": the update dialog 100 ms later, then the automatic
    // check's setting from its box.
    QAction* UpdatesMenuItem = nullptr;
    void UpdatesMenuItemClick();
    // From FormShow: by "AllowAutomaticUpdateCheck", 1 the automatic check,
    // 0 the Updates command, 2 nothing.
    void StartVersionCheckOnShow();
    // The unit commands of the Options menu (one exclusive group): a
    // preset, or the unit-system dialog; then the window re-displays
    // itself in the new units.
    QActionGroup* UnitActions = nullptr;
    void OptionsUnitsEuropeanExecute();
    void OptionsUnitsAmericanExecute();
    void OptionsUnitsSIExecute();
    void OptionsUnitsCustomExecute();
    // Labels and edits converted from the previous units, every frame's
    // units renewed, then the current units become the previous ones.
    void UnitSystemChanged();
    // The preferences dialog: filled from the settings, taken back on OK.
    void OptionsPreferencesCmdExecute();

private:
    void BuildUnitCommands();
    // After the settings were read: the ticked unit command remembered,
    // the window in the read units.
    void UnitSettingsRead();
    // The unit command ticked before the last one was chosen.
    QAction* FUnitActionShown = nullptr;

public:
    // The "3. Economy" tab (MQuelvor.Economy.cpp): the emission factors and
    // energy prices, the refrigerant charges with the lifetime
    // CO2-equivalent emissions, and the life-cycle cost frame's link to the
    // project. EditCO2Emission, LblCO2Costs, LblCO2CostsUnit, EditCurrency
    // and the price unit labels are declared above.
    QLabel *LblCO2CostsGas = nullptr, *LblCO2CostsOil = nullptr, *LblCO2CostsSolid = nullptr;
    TvbkNumInp *EditCO2CostsGas = nullptr, *EditCO2CostsOil = nullptr, *EditCO2CostsSolid = nullptr;
    QLabel *LblCO2CostsGasUnit = nullptr, *LblCO2CostsOilUnit = nullptr, *LblCO2CostsSolidUnit = nullptr;
    QLabel *LblEnergyPrice = nullptr, *LblEnergyPriceGas = nullptr, *LblEnergyPriceOil = nullptr,
           *LblEnergyPriceSolid = nullptr;
    TvbkNumInp *EditEnergyPrice = nullptr, *EditEnergyPriceGas = nullptr, *EditEnergyPriceOil = nullptr,
               *EditEnergyPriceSolid = nullptr;
    QPushButton *UpdateEnergyPricesBtn = nullptr, *UpdateCO2Btn = nullptr;
    // The charge table (a column per pack, rows charge, recycle rate and
    // leakage rate) and the result table (a row per system).
    TvbkSortStringGrid *SGCO2Release = nullptr, *SGCO2Results = nullptr;
    QWidget* PanelCO2Results = nullptr;
    class TvbkChart* CO2Chart = nullptr;
    // The four emission factors and the four prices of the project into
    // their edits.
    void ShowEnergyPrices();
    // The charge table laid out for the system pages, the CO2 results, the
    // inputs shown and the columns fitted.
    void BuildChargeTable();
    void ShowCO2Inputs();
    void ReadCO2Inputs();
    void CalcCO2Emissions();
    void UpdateCO2BtnClick();
    void UpdateEnergyPricesBtnClick();
    // The life-cycle cost comparison anew from the systems' yearly
    // energies, and the costs between the project and the frame (neither
    // while a project loads).
    void RebuildLCC();
    void ProjectToLCCFrame();
    void LCCFrameToProject();
    void LCCUpdated();
    // Empties the frame's comparison (a cleared project).
    void ClearLCC();
    // The price of the auxiliary heater's fuel (gas, oil, solid fuel, else
    // electricity).
    double FuelPrice(const TvbkPackSystem& System) const;
    // The column headers of the charge table for the system pages now
    // (without column 0).
    std::vector<std::string> ChargeTableHeaders() const;

private:
    void BuildEnergyPricesPage();
    void BuildCO2Page();
    // Lays out the charge table for the pages (headers, no values).
    void LayoutChargeTable();
    // The table's headers are those of the pages now.
    bool ChargeTableCurrent() const;
    // The systems' charges and rates into the table in the display units
    // (laid out anew when the pages changed).
    void ShowChargeTable();
    // The system of each entry of the life-cycle cost frame, in entry order.
    std::vector<const TvbkPackSystem*> FLCCSystems;
    // The entry of a system page's system; nullptr without one. TakeInputs:
    // the frame's settings and cost cells go into every entry first.
    class TvbkLCCCalcInfo* LCCEntryOf(const TvbkPackSystem* System, bool TakeInputs);

public:
    // --- end of the economy block.

    // ---- The yearly and rating-point calculations (MQuelvor.Calculate.cpp) ----
    // The systems' years run side by side on worker threads (a system's
    // rating points on one worker) while the window stays live; everything
    // that touches a view, a frame or the project runs here, in the order
    // of the systems.
    void CalculateCalcCmdExecute();
    void CalculateRatingPointsCalcExecute();
    void AddRatingPointExecute();
    void DeleteRatingPointExecute();
    // Ends the run at the next hour or rating point ("Cancelled").
    void CancelCalculation();
    // True while a run is on: every command, shortcut and close refuses.
    bool CalculationRunning() const { return FCalcRunning; }
    // Refuses (with one message naming Cancel) while a run is on.
    bool RefuseWhileCalculating();
    std::string CalcSnapshotFileName() const;
    // The calculation snapshot: the project's file content as the inputs
    // stand (copied from the pages at the start of the command; its systems
    // written on Jobs threads, 0: every core), and its writing (the bytes
    // made of the content, the folder made, the file replaced; a failure
    // leaves the run alone, as the file is never read back). The content
    // holds no reference to the project: any thread may write it.
    std::unique_ptr<TvbkBinaryIniFile> CalcSnapshotContent(int Jobs = 1);
    static void WriteCalcSnapshot(const std::string& FileName, TvbkBinaryIniFile& Content);
    void SaveCalcSnapshot();
    void ClearYearResults();
    void ClearRatingPointResults();
    void ClearAllResults();
    void AddBSimCurves(const TvbkRunSchedule& Schedule, TvbkProfileStore& Store, const std::string& FileName);
    void AddReferenceBSimCurves();
    void RebuildReportPlotList();
    // The report plots: added from the hourly chart, deleted, shown.
    void BtnAddPlotToReportClick();
    void BtnDeleteRepPlotClick();
    void CBPlotsToIncludeClick();
    // The hourly chart into the report's plot panel on "4. Report", back
    // elsewhere.
    void MovePlotChart();
    QAction *CalculateCalcCmd, *CalculateRatingPointsCalc, *AddRatingPoint, *DeleteRatingPoint;
    QPushButton* BtnCancelCalculation;
    QLabel *StopWatch, *ImageWarning;
    QWidget* PanelRatingpoints;
    QPushButton *BtnCalculateRatingpoints, *BtnAddRatingPoint, *BtnDeleteLastRatingPoint, *BtnCancelRatingpoints;
    QProgressBar* ProgressCalculatingRatingpoints;
    QLabel *StopWatchRatingpoints, *ImageWarningRatingpoints;
    TFrameRatingPoints* FRatingPointsFrame = nullptr;
    TFramePlotResultsChart* FPlotResultsChart = nullptr;
    class TFrameReportPreview* FPreview = nullptr;
    class TLCCFrame* FLCCFrame = nullptr;
    // Fills TSLCC with the life-cycle cost frame (in MQuelvor.Stores.cpp:
    // its header cannot meet CvbkPageControl.h's object list).
    void PlaceLCCFrame();
    int FResultIconIdx = 0;
    // The last yearly run was cancelled or failed: its views were cleared
    // and the report says so until the next complete run.
    bool FYearRunIncomplete = false;
    int FRatingPointsResultIconIdx = 0;
    bool FPlotStairs = false;
    // Watchers and test seams of a run: Trace names each view call with its
    // system index ("FillSummary", ...); BeforeSystem runs on the worker
    // before a system's calculation (it may raise); MonthReady runs here
    // after each month was drawn (in the order of the systems and their
    // months); FirstMonth/LastMonth narrow the year.
    struct TCalcHooks {
        std::function<void(const std::string& Step, int SysIdx)> Trace;
        std::function<void(TvbkPackSystem& System, int SysIdx)> BeforeSystem;
        std::function<void(int SysIdx)> MonthReady;
        int FirstMonth = 1;
        int LastMonth = 12;
    } CalcHooks;
    // Called after every yearly run that calculated a system, once the
    // report plots are rebuilt (the economy tab rebuilds the life-cycle
    // costs and the CO2 tables here).
    std::vector<std::function<void()>> OnYearRunFinished;
    // ---- end of the calculations ----

    // ---- Start-up and window core (MQuelvor.cpp) ----
    // The program's one water-calculation dialog, made at start-up and
    // registered for the life-cycle cost frame; freed at the end.
    class TvbkWaterCalculationDlg* WaterCalculationDlg() const { return FWaterCalculationDlg; }
    // The wheel anywhere over the window while "4. Report" shows its
    // preview scrolls (with Ctrl zooms) the preview; true when it did.
    bool FormMouseWheel(int WheelDelta, Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool Horizontal);
    // ---- end of the window core ----

    TvbkProfileStore* QeProfileStoreMT() const { return FQeProfileStoreMT.get(); }
    TvbkProfileStore* QeProfileStoreLT() const { return FQeProfileStoreLT.get(); }
    TvbkProfileStore* QeProfileStoreHP() const { return FQeProfileStoreHP.get(); }
    TvbkProfileStore* QcProfileStore() const { return FQcProfileStore.get(); }

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    // The wheel over any control of the window reaches FormMouseWheel.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildMenus();
    void BuildSetupPage();
    void BuildCalculatePage();
    void BuildEconomyPage();
    void BuildReportPage();
    void BuildRatingPage();
    QWidget* AwaitingFrame(QWidget* Sheet, const char* Name);
    bool StartLoading();
    void CreateProfileStores();
    // The common-profile flags of the four stores from the settings.
    void SetCommonProfiles();
    void ReadSettings();
    void WriteSettings();
    void DeleteCalcSnapshot();
    void FormShow();
    void UpdateCaption();
    void BuildFileCommands();
    void BuildVersionCommands();
    void BindCommands();
    void PCMainChange();
    // Before the main page changes (the page left is the one shown last):
    // leaving "5. Rating" reads the rating-point inputs.
    void PCMainChanging();
    // The hourly plots' page shown: the time window applied again.
    void TSPlotsShow();
    void ProjectToPages();
    bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value);
    TvbkInputQueryRunner FInputQuery;
    TvbkProcessStarter FProcessStarter;
    std::function<bool(const std::string&)> FFileOpener;
    void ShowInputWarning(QWidget* Control, const QString& Header, const QString& Detail);
    TShownWarning FLastShownWarning;
    bool FLoadingProject = false;
    bool FOpenFailed = false;
    bool FLastSaveSucceeded = false;
    // Why the last SaveProjectFile failed and whether it left "<file>.part".
    std::string FLastSaveError;
    bool FLastSaveLeftPart = false;
    // The project as stored: Write gets the project with only the systems
    // that have pages, in page order.
    bool WithProjectToStore(
        const std::function<bool(TvbkPackProject& Project, const std::vector<TvbkPackSystem*>& Order)>& Write);

    // The main page shown last (PCMainChanging).
    QWidget* FPCMainShown = nullptr;

    std::unique_ptr<TvbkProductVersionHandler> FProductVersionHandler;
    std::unique_ptr<TvbkPackProject> FProject;
    TvbkWeatherDataHolder FWeatherDataHolder;
    TQuelvorSettings& FSettings;
    std::unique_ptr<TSplashDlg> FSplash;
    struct TProfileStoreDeleter {
        void operator()(TvbkProfileStore* Store) const;
    };
    using TProfileStorePtr = std::unique_ptr<TvbkProfileStore, TProfileStoreDeleter>;
    TProfileStorePtr FQeProfileStoreMT, FQeProfileStoreLT, FQeProfileStoreHP, FQcProfileStore;
    std::unique_ptr<TvbkInputWarningList> FInputWarnings;
    std::vector<std::string> FArgs;
    std::string FInstallDir;
    TvbkModalRunner FModalRunner;
    int FDBLoadCycle = 1;
    int FSystemCount = 0;
    int FTabColor = 0;
    bool FRunning = false;
    bool FShownOnce = false;
    QString FCaptionProductName;
    QString FCaptionProjectName;
    class TvbkWaterCalculationDlg* FWaterCalculationDlg = nullptr;

    // ---- The systems overview and the project report (MQuelvor.Overview.cpp,
    // MQuelvor.Report.cpp) ----
public:
    // Rebuilds the overview grid from the project (after copying the
    // inputs into it); without a reference system it keeps its contents.
    void UpdateOverview();
    void SGOverviewGetCellFont(QObject* Sender, int ACol, int ARow, const std::string& Value, bool IsMerged,
                               TFont& CellFont);
    void BtnExportOverviewClick();
    void OptionsShowOverviewCmdExecute();
    void ToggleOverview();
    bool InOverview() const { return FInOverview; }
    // The systems of the system pages in tab order.
    std::vector<TvbkPackSystem*> SystemPageSystems() const;
    QWidget* PanelOverview = nullptr;
    TvbkSortStringGrid* SGOverview = nullptr;
    QPushButton* BtnExportOverview = nullptr;
    QAction* OptionsShowOverviewCmd = nullptr;

    // The report of the open project and its latest results onto the
    // preview: the hourglass meanwhile, the previous pages kept when the
    // build fails before it lays out.
    void UpdateReport();
    void BtnUpdateReportClick();
    // The preview's question before every print and export.
    void AskUpdateReport();
    // The selected weather location as the introduction names it.
    std::string GetWeatherSourceText() const;
    // The report's life-cycle cost table from the life-cycle cost frame.
    void FillLCCReportGrid();
    QCheckBox *CBRepSummary = nullptr, *CBRepCoolingTower = nullptr;
    QPushButton* BtnUpdateReport = nullptr;
    class TvbkStringGrid* SGLccReport = nullptr;

private:
    void BuildOverviewPanel();
    bool FInOverview = false;
    // What the report reads, gathered from the window.
    class TvbkProjectReport ReportSources();
    // The user's logo when reports show it; none when the file cannot be
    // opened, and none with one warning when it is no picture.
    class QImage ReportLogo();

    // ---- The calculations (MQuelvor.Calculate.cpp) ----
    // The page control as the tab widget it is and a page as its widget
    // (for sources that do not see the page types).
    static class QTabWidget* AsTabs(TvbkPageControl* Control);
    static QWidget* Sheet(TvbkTabSheet* Page);
    void BuildCalculationControls();
    void BuildRatingControls();
    void PlaceRatingPointsFrame();
    void LinkRatingPoints();
    class TCalcRun;
    friend class TCalcRun;
    struct TCalcRunDeleter {
        void operator()(TCalcRun* Run) const;
    };
    std::unique_ptr<TCalcRun, TCalcRunDeleter> FCalcRun;
    bool FCalcRunning = false;
    // ---- end of the calculations ----
};
