// "Profile Editor": edits one time profile on a working copy: its name,
// duration and interval, relative (per cent of a dimensioning value) or
// absolute values, the constant contribution and the dimensioning value, a
// weekly variation by special days and the value of every interval in a
// table. A chart book shows the profile ("Profile") and the profile
// repeated over a longer period ("Preview"). The caller gets the edited
// profile only by asking for it (GetProfile) after the dialog closed with
// OK.
//
// Embedded mode (opened from the input frames through EditProfile) offers
// OK and Cancel; stand-alone mode, the state right after construction,
// offers "Exit" instead.
//
// The file commands of the menu and the tool bar open a profile file, save
// the working copy (over a stored file of the same name or through the save
// dialog), import plain text or the csv form of the export, export text or
// csv, and load a BSim result file through the profile store. All of them
// work on the working copy; the file formats are the profile's own.
#pragma once

#include "Zav.Base.GenericProfile.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QWidget;
class TvbkChart;
class TvbkChartSeries;
class TvbkCheckGroupBox;
class TvbkItemGrid;
class TvbkNumInp;
class TvbkOpenDialog;
class TvbkProductVersionHandler;
class TvbkProfileStore;
class TvbkSaveDialog;
class TvbkStringList;

// Seconds of a duration unit on the editor's axes (a month counts 28 days,
// a year 365).
double ProfileEditorUnitSec(TDurationUnit AUnit);
// A date-time (days since 30 December 1899) in a display format of
// TvbkGenericProfile::FormatStr: "dddd" the day's name, "dd" the day of the
// month, "mmmm" the month's name, "hh", "nn", "ss" hours, minutes and
// seconds, two digits each; other characters as they stand. Names are in the
// user's language.
QString FormatProfileTime(const std::string& AFormat, double ADateTime);

class TvbkGenericProfileDlg : public QDialog {
    Q_OBJECT

public:
    // The editor keeps the version handler (not owned) for the profile
    // folder.
    TvbkGenericProfileDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler);
    ~TvbkGenericProfileDlg() override;

    // Takes a working copy of the profile and shows it; the store (or none)
    // serves BSim loads.
    void SetProfile(const TvbkGenericProfile& AProfile, TvbkProfileStore* AStore);
    // Reads the table into the working copy and copies that into AProfile.
    void GetProfile(TvbkGenericProfile& AProfile);
    // The working copy.
    TvbkGenericProfile* Profile() const { return FProfile.get(); }
    bool Modified() const { return FModified; }
    TvbkProfileStore* ProfileStore() const { return FProfileStore; }
    TvbkProductVersionHandler& ProductVersionHandler() const { return FProductVersionHandler; }

    // Properties.
    const std::string& ProfileFileExt() const { return FProfileFileExt; }
    void SetProfileFileExt(const std::string& Value) { FProfileFileExt = Value; }
    bool ShowDuration() const { return FShowDuration; }
    void SetShowDuration(bool Value);
    bool ShowDurationValue() const { return FShowDurationValue; }
    void SetShowDurationValue(bool Value);
    bool ShowInterval() const { return FShowInterval; }
    void SetShowInterval(bool Value);
    bool ShowIntervalValue() const { return FShowIntervalValue; }
    void SetShowIntervalValue(bool Value);
    bool ShowRelative() const { return FShowRelative; }
    void SetShowRelative(bool Value);
    bool ShowDimensioning() const { return FShowDimensioning; }
    void SetShowDimensioning(bool Value);
    bool ShowConstContrib() const { return FShowConstContrib; }
    void SetShowConstContrib(bool Value);
    bool ShowLoadBSim() const { return FShowLoadBSim; }
    void SetShowLoadBSim(bool Value);
    TDurationUnits Durations() const { return FDurations; }
    void SetDurations(TDurationUnits Value);
    TIntervalUnits Intervals() const { return FIntervals; }
    void SetIntervals(TIntervalUnits Value);
    bool StandAlone() const { return FStandAlone; }
    void SetStandAlone(bool Value);

    // The display names of the units, in unit order.
    const std::vector<QString>& DurationStrings() const { return FDurationStrings; }
    const std::vector<QString>& IntervalStrings() const { return FIntervalStrings; }
    // The unit of a combo box's selected item, and the item of a unit (-1
    // when not offered).
    TDurationUnit ComboDurationUnit() const;
    TIntervalUnit ComboIntervalUnit() const;
    int DurationUnitIndex(TDurationUnit AUnit) const;
    int IntervalUnitIndex(TIntervalUnit AUnit) const;

    // The steps of the editor, run by its controls.
    void UpdateControls();
    // False, with nothing applied, while a number field holds a number
    // outside its range.
    bool ApplyControls();
    void RefreshProfile();
    void PlotProfile();
    void PlotPreview();
    void FillGrid();
    void ReadGrid();
    void CBDurationUnitChange();
    void CBRelativeProfileClick();
    void CBDaysChange();
    void RBAsProfileClick();
    void GenerateProfileCmdExecute();
    void InitializeProfileCmdExecute();
    void BtnOKClick();
    // Asks to apply pending changes when something was modified.
    void ConfirmApply();

    // The file commands.
    void OpenProfileCmdExecute();
    void SaveProfileCmdExecute();
    void ImportProfileCmdExecute();
    void ExportToTextCmdExecute();
    void ExportToExcelCmdExecute();
    void LoadBSimCmdExecute();
    void ExitCmdExecute();
    // Loads a profile file into the working copy and shows it (Open).
    void LoadProfileFile(const std::string& AFileName);
    // Looks in the profile folder for a file of the working copy's name
    // (the last one in name order); its path is ExistingFileName.
    bool FindExistingProfile();
    const std::string& ExistingFileName() const { return FExistingFileName; }
    bool ExistingFound() const { return FExistingFound; }
    void ImportPlainText(const std::string& AFileName, TIntervalUnit AIntervalUnit, std::int32_t AInterval);
    void ImportCsv(const std::string& AFileName);
    // The comments beside the seven header lines of the csv export: what
    // the editor lets a user change there.
    void BuildExportComments(TvbkStringList& AComments) const;
    // The folder of the profile files, with its trailing delimiter.
    std::string ProfilesFolder() const;
    // The filters of the file commands ("description|mask" pairs).
    std::string ProfileFilter() const;
    static std::string ImportFilter();
    static std::string TextExportFilter();
    static std::string ExcelExportFilter();
    static std::string BSimFilter();

    // The one open dialog and the one save dialog of the commands.
    TvbkOpenDialog& OpenDialog() const { return *FOpenDialog; }
    TvbkSaveDialog& SaveDialog() const { return *FSaveDialog; }

    // The chart of the page "Profile" and of the page "Preview", and their
    // curves.
    TvbkChart* ProfileChart() const { return FProfileChart; }
    TvbkChart* PreviewChart() const { return FPreviewChart; }
    TvbkChartSeries* Curve() const { return FCurve; }
    TvbkChartSeries* TotalPlotCurve() const { return FTotalPlotCurve; }

    // Controls.
    QMenuBar* MainMenu;
    QMenu* FileMenu;
    QAction* OpenProfileCmd;
    QAction* SaveProfileCmd;
    QAction* LoadBSimCmd;
    QAction* ImportProfileCmd;
    QMenu* ExportProfileMenu;
    QAction* ExportToTextCmd;
    QAction* ExportToExcelCmd;
    QAction* UpdateProfileCmd;
    QAction* InitializeProfileCmd;
    QAction* ExitCmd;
    QToolBar* ToolBar;
    QSplitter* Splitter;
    QGroupBox* PanelDefinition;
    QLabel* LblProfileName;
    QLineEdit* EditProfileName;
    QWidget* PanelDuration;
    QLabel* LblDuration;
    TvbkNumInp* EditDuration;
    QComboBox* CBDurationUnit;
    QWidget* PanelInterval;
    QLabel* LblInterval;
    TvbkNumInp* EditInterval;
    QComboBox* CBIntervalUnit;
    QCheckBox* CBRelativeProfile;
    QWidget* PanelConstContrib;
    QLabel* LblConstContrib;
    TvbkNumInp* EditConstContrib;
    QWidget* PanelDimensioning;
    QLabel* LblDimensioning;
    TvbkNumInp* EditDimensioning;
    TvbkCheckGroupBox* CGBWeek;
    QLabel* LblDays;
    QComboBox* CBDays;
    QRadioButton* RBAsProfile;
    QRadioButton* RBConstant;
    QRadioButton* RBProfilePlus;
    QRadioButton* RBProfileMult;
    TvbkNumInp* EditConstant;
    TvbkNumInp* EditProfilePlus;
    TvbkNumInp* EditProfileMult;
    QLabel* LblConstantUnit;
    QLabel* LblProfilePlusUnit;
    QPushButton* InitProfileBtn;
    QPushButton* GenerateBtn;
    QPushButton* BtnLoadBSim;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QGroupBox* PanelTable;
    TvbkItemGrid* SGProfile;
    QWidget* PanelPlot;
    QLabel* LblPreview;
    QComboBox* CBPreview;
    QTabWidget* ChartBook;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CreateControls();
    bool FieldsInRange();
    void ConnectControls();
    void LayoutButtons();
    // The value column's heading and the axis title after a change of the
    // relative flag.
    QString ValueHeading() const;
    // The selected special day (1 = Monday .. 7 = Sunday).
    std::int32_t SelectedDay() const;
    void UpdateSpecialDayEnabling();
    void DurationValueChange();
    void UpdateWeekPanelVisibility();
    // The stored value of a table cell's number and back.
    double GridValueFromSI(double AValue) const;
    double GridValueToSI(double AValue) const;
    // The points of the profile curve.
    void FillProfileCurve();
    void FillDurationCombo();
    // The working copy's name, duration, interval and weekly variation in
    // the controls (UpdateControls without the scaling controls, as an
    // embedded Open shows a loaded file).
    void ShowLoadedDefinition();
    // Runs the open dialog with the filter (and, when not empty, the
    // folder, extension and proposed name); the chosen file or empty.
    std::string ChooseOpenFile(const QString& ATitle, const std::string& AFilter, const std::string& AFolder,
                               const std::string& ADefaultExt, const std::string& AName);
    std::string ChooseSaveFile(const QString& ATitle, const std::string& AFilter, const std::string& ADefaultExt);
    // After an import or a load: the controls, the table and the charts.
    void ShowImported();

    std::unique_ptr<TvbkGenericProfile> FProfile;
    std::string FProfileFileExt = "prf";
    bool FInternalCall = false;
    TIntervalUnits FIntervals = 0x3F;
    TDurationUnits FDurations = AllDurationUnits;
    bool FShowInterval = true;
    bool FShowDuration = true;
    bool FShowDurationValue = true;
    bool FShowIntervalValue = true;
    bool FShowRelative = true;
    bool FShowDimensioning = true;
    bool FShowConstContrib = true;
    bool FShowLoadBSim = false;
    std::vector<QString> FDurationStrings;
    std::vector<QString> FIntervalStrings;
    bool FModified = false;
    std::string FExistingFileName;
    bool FExistingFound = false;
    bool FStandAlone = true;
    TvbkProfileStore* FProfileStore = nullptr;
    TvbkChart* FProfileChart = nullptr;
    TvbkChart* FPreviewChart = nullptr;
    TvbkChartSeries* FCurve = nullptr;
    TvbkChartSeries* FTotalPlotCurve = nullptr;
    TvbkProductVersionHandler& FProductVersionHandler;
    std::unique_ptr<TvbkOpenDialog> FOpenDialog;
    std::unique_ptr<TvbkSaveDialog> FSaveDialog;
    // The weekly-variation box's visibility as the editor decided it (the
    // widget's own state also depends on the window being shown).
    bool FWeekPanelShown = false;
};
