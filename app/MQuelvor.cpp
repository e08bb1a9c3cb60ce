// The main window: its pages and frames, its start-up with the database
// load behind the splash, and its end.
#include "MQuelvor.h"

#include "CvbkGrids.h"
#include "CvbkInputWarnings.h"
#include "CvbkOpenSaveHandler.h"
#include "CvbkPageControl.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkTCWeatherTreeComboBox.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "DLanguage.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkMonthResultsTable.h"
#include "FvbkPlotResultsChart.h"
#include "FRatingPoints.h"
#include "FReportPreview.h"
#include "DCompressorInfo.h"
#include "DPackDefinition.h"
#include "DvbkPlotHelp.h"
#include "DvbkWaterCalculation.h"
#include "FvbkSummaryResultsGrid.h"
#include "FvbkWarningResultsTree.h"
#include "DQuelvorSplash.h"
#include "UQuelvorVersionHandler.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformBalloonHint.h"
#include "CvbkReopenMenu.h"
#include "UvbkGnuGettext.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "UvbkWeatherDecodingFile.h"
#include "Zav.Base.FileUtils.h"
#include "Zav.Platform.FileCopy.h"
#include "Zav.Platform.GnuGettext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// The one instance is built on the first call and lives until the program ends. The window's
// constructor takes FSettings from it, so settings put in before the window is created reach the
// window.
TQuelvorSettings& QuelvorStartupSettings()
{
    static TQuelvorSettings settings;
    return settings;
}

namespace {

// The object name lets other code find the label, as the constructor does when it excludes
// LblTAmbAboveUnit from translation. The parent deletes the label.
QLabel* NamedLabel(const char* Name, const QString& Text, QWidget* Parent)
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(Name);
    return label;
}

// Returns the widget it was given, with its own type, so that a control can be created, named and
// stored in its member in one statement.
template <class T>
T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(Name);
    return Widget;
}

// A page of a page control with a layout of its own.
TvbkTabSheet* AddSheet(TvbkPageControl* Control, const char* Name, const char* Caption)
{
    TvbkTabSheet* sheet = Control->AddPage(Caption);
    sheet->setObjectName(Name);
    return sheet;
}

// Constructing a layout on a widget installs it there, and Qt takes only one per widget. Call this
// once for a sheet or group that has no layout yet.
template <class TLayout>
TLayout* LayoutOf(QWidget* Widget)
{
    auto* layout = new TLayout(Widget);
    layout->setContentsMargins(6, 6, 6, 6);
    return layout;
}

// Every frame fills its sheet.
template <class TFrame>
TFrame* FrameOn(TvbkTabSheet* Sheet)
{
    // LayoutOf sets margins of 6 pixels, which the next line takes back to 0 so that the frame
    // reaches the sheet's edges. The sheet must have no layout before.
    auto* layout = LayoutOf<QVBoxLayout>(Sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new TFrame(Sheet);
    layout->addWidget(frame);
    return frame;
}

}  // namespace

// Builds the whole window without the version handler, settings or database; those come with Init.
// The pages are built first, then translated, and the commands are bound after that, because
// adding tabs and filling controls sends change signals whose handlers expect the finished window.
TFQuelvor::TFQuelvor(QWidget* AOwner) : QMainWindow(AOwner), FSettings(QuelvorStartupSettings())
{
    setObjectName("FQuelvor");
    setWindowTitle("Quelvor");
    resize(1100, 760);

    OpenSaveHandlerProject = std::make_unique<TvbkOpenSaveHandler>(this);
    // A first filter; DBLoadCompleted replaces it with one whose description is translated, once
    // the locale is installed.
    OpenSaveHandlerProject->Filter = ProjectFileFilter;
    OpenSaveHandlerProject->SetDefaultExt(ProjectFileExt);
    OpenSaveHandlerProject->SetCheckSaveMessage("Save changes to %s?");

    // The actions must exist before BindCommands connects them further down.
    BuildMenus();
    PCMain = Named(new TvbkPageControl(this), "PCMain");
    setCentralWidget(PCMain);
    TSSetupSystems = AddSheet(PCMain, "TSSetupSystems", "1. Setup systems");
    TSCalculate = AddSheet(PCMain, "TSCalculate", "2. Calculate");
    TSEconomy = AddSheet(PCMain, "TSEconomy", "3. Economy");
    TSReport = AddSheet(PCMain, "TSReport", "4. Report");
    TSRatingpoints = AddSheet(PCMain, "TSRatingpoints", "5. Rating");
    BuildSetupPage();
    BuildCalculatePage();
    BuildEconomyPage();
    BuildReportPage();
    BuildRatingPage();
    BuildOverviewPanel();

    // Has to come before TranslateComponent. The label holds a unit, which UnitSystemChanged
    // writes, and not a text to look up.
    TP_IgnoreObjectName("LblTAmbAboveUnit");
    TranslateComponent(this);

    CreateProfileStores();
    // The window starts with no system, so there is nothing to copy, delete or rename yet.
    BtnSystemCopy->setEnabled(false);
    BtnSystemDelete->setEnabled(false);
    BtnSystemRename->setEnabled(false);
    FInputWarnings = std::make_unique<TvbkInputWarningList>();
    BHWarning = new TvbkBalloonHint(this);
    // Needs the controls of all pages, the report preview and the plot frame among them, since it
    // connects to them directly.
    BindCommands();
    // The start state is a schedule that runs all day on each day and in all twelve months. The
    // toggled signals are connected by now, so UpdateDayRows also runs while the boxes are being
    // ticked.
    for (const TScheduleGUI::TDayRow& row : FScheduleGUI.Day) {
        row.Running->setChecked(true);
        row.AllDay->setChecked(true);
    }
    for (QCheckBox* month : FScheduleGUI.Month)
        month->setChecked(true);
    // One more pass after the last box is ticked, which also covers a box whose state did not
    // change and therefore sent no signal.
    UpdateDayRows();
    // The wheel over any control of the window (FormMouseWheel).
    qApp->installEventFilter(this);
}


// Creates the menus and the actions that are shared between the parts of the window. The three
// Build calls at the end add to these menus, so they come after MenuFile, MenuHelp, the toolbar
// and the unit actions.
void TFQuelvor::BuildMenus()
{
    MenuFile = Named(menuBar()->addMenu("&File"), "MenuFile");
    MenuOptions = Named(menuBar()->addMenu("&Options"), "MenuOptions");
    OptionsPreferencesCmd = Named(new QAction("&Preferences...", this), "OptionsPreferencesCmd");
    OptionsPreferencesCmd->setToolTip("Preferences");
    OptionsLanguageCmd = Named(new QAction("&Language...", this), "OptionsLanguageCmd");
    MenuOptions->addAction(OptionsPreferencesCmd);
    MenuOptions->addAction(OptionsLanguageCmd);
    QMenu* units = Named(MenuOptions->addMenu("&Units"), "MenuUnits");
    // The unit texts here are short forms; BuildUnitCommands, called at the end, replaces them
    // with texts that name the units.
    OptionsUnitsEuropean = Named(units->addAction("&European"), "OptionsUnitsEuropean");
    OptionsUnitsAmerican = Named(units->addAction("&American"), "OptionsUnitsAmerican");
    OptionsUnitsSI = Named(units->addAction("&SI"), "OptionsUnitsSI");
    OptionsUnitsCustom = Named(units->addAction("&Custom..."), "OptionsUnitsCustom");
    for (QAction* a : {OptionsUnitsEuropean, OptionsUnitsAmerican, OptionsUnitsSI, OptionsUnitsCustom})
        a->setCheckable(true);
    MenuHelp = Named(menuBar()->addMenu("&Help"), "MenuHelp");
    Help2 = Named(MenuHelp->addAction("&Help"), "Help2");
    About1 = Named(MenuHelp->addAction("&About"), "About1");
    Changelog1 = Named(MenuHelp->addAction("Changelog"), "Changelog1");
    ToolBar1 = Named(addToolBar("ToolBar1"), "ToolBar1");
    ToolBar1->setMovable(false);
    BuildFileCommands();
    BuildVersionCommands();
    BuildUnitCommands();
}

// Connects the controls to their methods. The unit, preferences and Updates commands are not here:
// they are connected where they are built, with the same refusal.
void TFQuelvor::BindCommands()
{
    // Every command refuses while a calculation runs.
    const auto on = [this](auto* Sender, auto Signal, auto Body) {
        // The handler accepts whatever arguments the signal carries and drops them, so one helper
        // serves clicked, toggled, textChanged and the rest. Body is captured by value because the
        // connection outlives this method.
        connect(Sender, Signal, this, vbkGuarded(this, [this, Body](auto&&...) {
                    if (!RefuseWhileCalculating())
                        Body();
                }));
    };
    on(BtnSystemAdd, &QPushButton::clicked, [this] { NewSystem(); });
    on(BtnSystemCopy, &QPushButton::clicked, [this] { CopySystem(); });
    on(BtnSystemDelete, &QPushButton::clicked, [this] { DeleteSystem(); });
    on(BtnSystemRename, &QPushButton::clicked, [this] { RenameSystem(); });
    // The quarter number is captured by value, since the loop variable is gone when the button is
    // clicked.
    for (int q = 0; q < 4; ++q)
        on(BtnQuarter[static_cast<std::size_t>(q)], &QPushButton::clicked, [this, q] { QuarterClick(q); });
    on(CGBWeekSchedule, &QGroupBox::toggled, [this] { UpdateDayRows(); });
    for (const TScheduleGUI::TDayRow& row : FScheduleGUI.Day) {
        on(row.Running, &QCheckBox::toggled, [this] { UpdateDayRows(); });
        on(row.AllDay, &QCheckBox::toggled, [this] { UpdateDayRows(); });
    }
    // currentChanged arrives after the switch, so PCMainChanging also runs with the new page
    // already current. Its place before PCMainChange is the order these two rely on here.
    on(PCMain, &QTabWidget::currentChanged, [this] {
        PCMainChanging();
        PCMainChange();
        if (TSPlots->isVisible())
            TSPlotsShow();
    });
    // Not a command: a run shows its result pages itself.
    connect(PCResults, &QTabWidget::currentChanged, this, vbkGuarded(this, [this](int) {
                if (TSPlots->isVisible())
                    TSPlotsShow();
            }));
    // While a project loads, tabs change because of the load and not because of the user, and
    // GetValues is held back until FLoadingProject is cleared.
    on(PCSystems, &QTabWidget::currentChanged, [this] {
        if (!FLoadingProject)
            GetValues();
    });
    on(EditCurrency, &QLineEdit::textChanged, [this] { EditCurrencyChange(); });
    // The picker reports through callbacks and not signals, so the helper above does not apply:
    // these two calls have the event boundary but no refusal during a calculation.
    CBWeatherTree->OnTreeChange = [this](QObject*, TTreeNode*) {
        vbkEventBoundary(this, [this] { CBWeatherTreeValidSelection(true); });
    };
    // A click in the picker's tree asks for a reference year when it leaves none.
    CBWeatherTree->OnClick = [this](QObject*) {
        vbkEventBoundary(this, [this] { CBWeatherTreeValidSelection(false); });
    };
    on(OptionsLanguageCmd, &QAction::triggered, [this] { OptionsLanguageCmdExecute(); });
    on(Help2, &QAction::triggered, [this] { Help2Click(); });
    on(About1, &QAction::triggered, [this] { About1Click(); });
    on(Changelog1, &QAction::triggered, [this] { ShowChangelog(); });
    on(FileNewProject, &QAction::triggered, [this] { FileNewProjectExecute(); });
    on(FileOpenProjectCmd, &QAction::triggered, [this] { FileOpenProjectCmdExecute(); });
    on(FileSaveProjectCmd, &QAction::triggered, [this] { FileSaveProjectCmdExecute(); });
    on(FileSaveProjectAsCmd, &QAction::triggered, [this] { FileSaveProjectAsCmdExecute(); });
    on(FileExitCmd, &QAction::triggered, [this] { FileExitCmdExecute(); });
    on(BtnDeleteRepPlot, &QPushButton::clicked, [this] { BtnDeleteRepPlotClick(); });
    on(CBPlotsToInclude, &QListWidget::itemClicked, [this] { CBPlotsToIncludeClick(); });
    on(BtnUpdateReport, &QPushButton::clicked, [this] { BtnUpdateReportClick(); });
    // Passed on without the refusal that the Update report button has; the plot callback below
    // makes that check itself.
    FPreview->OnRequestUpdate = [this](QObject*) { vbkEventBoundary(this, [this] { AskUpdateReport(); }); };
    FPlotResultsChart->SetOnAddPlotToReport([this](TFramePlotResultsChart*) {
        vbkEventBoundary(this, [this] {
            if (!RefuseWhileCalculating())
                BtnAddPlotToReportClick();
        });
    });
}

// The page control starts empty; system pages are added to it later. Its stretch of 1 gives it all
// the height the button row leaves.
void TFQuelvor::BuildSetupPage()
{
    auto* layout = LayoutOf<QVBoxLayout>(TSSetupSystems);
    auto* buttons = new QHBoxLayout();
    BtnSystemAdd = Named(new QPushButton("&Add system", TSSetupSystems), "BtnSystemAdd");
    BtnSystemCopy = Named(new QPushButton("&Copy system", TSSetupSystems), "BtnSystemCopy");
    BtnSystemDelete = Named(new QPushButton("&Delete system", TSSetupSystems), "BtnSystemDelete");
    BtnSystemRename = Named(new QPushButton("&Rename system", TSSetupSystems), "BtnSystemRename");
    for (QPushButton* b : {BtnSystemAdd, BtnSystemCopy, BtnSystemDelete, BtnSystemRename})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    PCSystems = Named(new TvbkPageControl(TSSetupSystems), "PCSystems");
    layout->addWidget(PCSystems, 1);
}

// The sheet must not have a layout yet, as LayoutOf installs one. The placeholder carries the
// object name passed in and is owned by the sheet.
QWidget* TFQuelvor::AwaitingFrame(QWidget* Sheet, const char* Name)
{
    // The place of a frame this build does not hold yet.
    auto* layout = LayoutOf<QVBoxLayout>(Sheet);
    auto* place = Named(new QWidget(Sheet), Name);
    auto* inner = new QVBoxLayout(place);
    auto* label = new QLabel("This page is not available in this version.", place);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    inner->addWidget(label);
    layout->addWidget(place);
    return place;
}

// Builds the calculate bar, then the Conditions page with weather and schedule, then the result
// frames. The number edits start in K and °C, and UnitSystemChanged converts them when the
// settings are read, so the limits written here must stay in those units.
void TFQuelvor::BuildCalculatePage()
{
    auto* layout = LayoutOf<QVBoxLayout>(TSCalculate);
    PanelCalc = Named(new QWidget(TSCalculate), "PanelCalc");
    PanelCalc->setFixedHeight(40);
    // The bar reaches to 5 pixels before the panel's right edge.
    auto* calc = new QHBoxLayout(PanelCalc);
    calc->setContentsMargins(4, 6, 5, 6);
    BtnCalculate = Named(new QPushButton("Calculate", PanelCalc), "BtnCalculate");
    BtnCalculate->setMinimumWidth(110);
    ProgressCalculating = Named(new QProgressBar(PanelCalc), "ProgressCalculating");
    ProgressCalculating->setTextVisible(false);
    calc->addWidget(BtnCalculate);
    calc->addSpacing(10);
    calc->addWidget(ProgressCalculating, 1);
    layout->addWidget(PanelCalc);
    PCResults = Named(new TvbkPageControl(TSCalculate), "PCResults");
    layout->addWidget(PCResults, 1);
    TSConditions = AddSheet(PCResults, "TSConditions", "Conditions");
    TSMonthResult = AddSheet(PCResults, "TSMonthResult", "Monthly energy consumption");
    TSSummary = AddSheet(PCResults, "TSSummary", "Summary");
    TSPlots = AddSheet(PCResults, "TSPlots", "Plots");
    TSTable = AddSheet(PCResults, "TSTable", "Table");
    TSMEssages = AddSheet(PCResults, "TSMEssages", "Warnings");

    // Conditions: the reference year, the ambient offset and the schedule.
    auto* conditions = LayoutOf<QVBoxLayout>(TSConditions);
    auto* weather = Named(new QGroupBox("Reference year", TSConditions), "GBWeather");
    auto* wl = new QGridLayout(weather);
    CBWeatherTree = Named(new TvbkTCWeatherTreeComboBox(weather), "CBWeatherTree");
    CBWeatherTree->setMinimumWidth(320);
    wl->addWidget(NamedLabel("LblWeather", "Location:", weather), 0, 0);
    wl->addWidget(CBWeatherTree, 0, 1);
    wl->addWidget(NamedLabel("LblWeatherSource", "Data source:", weather), 1, 0);
    LblWeatherDataSource = NamedLabel("LblWeatherDataSource", "Unspecified", weather);
    wl->addWidget(LblWeatherDataSource, 1, 1);
    wl->addWidget(NamedLabel("LblAddToAmb", "Add to ambient temperature:", weather), 2, 0);
    auto* amb = new QHBoxLayout();
    EditAddToAmb = Named(new TvbkNumInp(weather), "EditAddToAmb");
    EditAddToAmb->SetDecimals(1);
    // The bounds come before the value. They hold for whichever unit is in use, because the unit
    // change converts this edit's value but not its bounds.
    EditAddToAmb->SetMin(-200);
    EditAddToAmb->SetMax(200);
    EditAddToAmb->SetValue(0);
    EditAddToAmb->setMaximumWidth(80);
    LblAddToAmbUnit = NamedLabel("LblAddToAmbUnit", "K", weather);
    amb->addWidget(EditAddToAmb);
    amb->addWidget(LblAddToAmbUnit);
    amb->addStretch();
    wl->addLayout(amb, 2, 1);
    wl->setColumnStretch(2, 1);
    conditions->addWidget(weather);

    auto* schedule = Named(new QWidget(TSConditions), "PanelSchedule");
    auto* sl = new QVBoxLayout(schedule);
    sl->setContentsMargins(0, 0, 0, 0);
    auto* monthGroup = Named(new QGroupBox("Monthly schedule (select months):", schedule), "GBMonthSchedule");
    auto* months = new QGridLayout(monthGroup);
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    // Each quarter takes one grid column: the button in row 0 and its months in rows 1 to 3.
    for (int q = 0; q < 4; ++q) {
        static const char* const kQuarters[4] = {"Q1", "Q2", "Q3", "Q4"};
        // Gives the names BtnQ1 to BtnQ4. The temporary string lives until the end of the
        // statement, long enough for Named to copy the name.
        BtnQuarter[static_cast<std::size_t>(q)] =
            Named(new QPushButton(kQuarters[q], monthGroup), (std::string("BtnQ") + char('1' + q)).c_str());
        BtnQuarter[static_cast<std::size_t>(q)]->setMaximumWidth(40);
        // A quarter's button heads its three months.
        months->addWidget(BtnQuarter[static_cast<std::size_t>(q)], 0, q, Qt::AlignLeft);
        for (int m = 0; m < 3; ++m) {
            // Month index from 0: the third quarter's second month has q = 2 and m = 1, which
            // gives 7, August. Its box is named CheckBox8 and stands in row 2 of column 2.
            const int month = q * 3 + m;
            auto* box = new QCheckBox(kMonths[month], monthGroup);
            box->setObjectName(QString("CheckBox%1").arg(month + 1));
            FScheduleGUI.Month[static_cast<std::size_t>(month)] = box;
            months->addWidget(box, m + 1, q, Qt::AlignLeft);
        }
    }
    // Columns 0 to 3 hold the quarters; the empty column 4 takes the spare width and keeps them
    // together on the left.
    months->setColumnStretch(4, 1);
    sl->addWidget(monthGroup);
    // Checking the group enables its day rows.
    CGBWeekSchedule = Named(new QGroupBox("Week schedule", schedule), "CGBWeekSchedule");
    CGBWeekSchedule->setCheckable(true);
    auto* days = new QGridLayout(CGBWeekSchedule);
    static const char* const kDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const char* const kDayNames[7] = {"CBMonday",   "CBTuesday", "CBWednesday", "CBThursday",
                                            "CBFriday",   "CBSaturday", "CBSunday"};
    days->addWidget(new QLabel("From", CGBWeekSchedule), 0, 2);
    days->addWidget(new QLabel("To", CGBWeekSchedule), 0, 3);
    // Shared by the From and To edits, so both have the same mask, length and width. The text must
    // fit the mask, as "08:00" does.
    const auto timeEdit = [this](const char* Text, const QString& Name) {
        auto* edit = new QLineEdit(CGBWeekSchedule);
        edit->setObjectName(Name);
        // Hours and minutes, the hour's first digit optional.
        edit->setInputMask(QStringLiteral("09:99;_"));
        edit->setMaxLength(5);
        edit->setText(QString::fromLatin1(Text));
        edit->setMaximumWidth(70);
        return edit;
    };
    // Day 0 is Monday. Row 0 of the grid holds the From and To headings, so each day stands one
    // row lower, and the generated names count from 1: Monday has CB1, EditFrom1 and EditTo1.
    for (int d = 0; d < 7; ++d) {
        TScheduleGUI::TDayRow& row = FScheduleGUI.Day[static_cast<std::size_t>(d)];
        row.Running = Named(new QCheckBox(kDays[d], CGBWeekSchedule), kDayNames[d]);
        row.AllDay = new QCheckBox("All day", CGBWeekSchedule);
        row.AllDay->setObjectName(QString("CB%1").arg(d + 1));
        row.RunFromTime = timeEdit("08:00", QString("EditFrom%1").arg(d + 1));
        row.RunToTime = timeEdit("18:00", QString("EditTo%1").arg(d + 1));
        days->addWidget(row.Running, d + 1, 0);
        days->addWidget(row.AllDay, d + 1, 1);
        days->addWidget(row.RunFromTime, d + 1, 2);
        days->addWidget(row.RunToTime, d + 1, 3);
    }
    days->setColumnStretch(4, 1);
    sl->addWidget(CGBWeekSchedule);
    // Checking the group enables the threshold.
    CGBTambSchedule = Named(new QGroupBox("Controlled by ambient temperature:", schedule), "CGBTambSchedule");
    // Making a group box checkable also checks it, so the group starts checked and its controls
    // enabled.
    CGBTambSchedule->setCheckable(true);
    auto* tamb = new QHBoxLayout(CGBTambSchedule);
    LblTAmbAbove = NamedLabel("LblTAmbAbove", "Run only when temperature is above:", CGBTambSchedule);
    EditTAmbAbove = Named(new TvbkNumInp(CGBTambSchedule), "EditTAmbAbove");
    EditTAmbAbove->SetDecimals(2);
    // Bounds and value are in °C. UnitSystemChanged converts all three, so a change to °F turns
    // -100, 100 and 5 into -148, 212 and 41.
    EditTAmbAbove->SetMin(-100);
    EditTAmbAbove->SetMax(100);
    EditTAmbAbove->SetValue(5);
    EditTAmbAbove->setMaximumWidth(70);
    LblTAmbAboveUnit = NamedLabel("LblTAmbAboveUnit", "°C", CGBTambSchedule);
    tamb->addWidget(LblTAmbAbove);
    tamb->addWidget(EditTAmbAbove);
    tamb->addWidget(LblTAmbAboveUnit);
    tamb->addStretch();
    sl->addWidget(CGBTambSchedule);
    conditions->addWidget(schedule);
    conditions->addStretch();

    // Each frame brings the layout for its own sheet, which is why these five sheets get none
    // here.
    FMonthResultsChart = FrameOn<TFrameMonthResultsChart>(TSMonthResult);
    FSummaryResultsGrid = FrameOn<TFrameSummaryResultsGrid>(TSSummary);
    FPlotResultsChart = FrameOn<TFramePlotResultsChart>(TSPlots);
    FMonthResultsTable = FrameOn<TFrameMonthResultsTable>(TSTable);
    FWarningResultsTree = FrameOn<TFrameWarningResultsTree>(TSMEssages);
    // Called last, when the button, the progress bar and the result frames exist.
    BuildCalculationControls();
}

// The three sheets are created first because the calls that follow fill them.
void TFQuelvor::BuildEconomyPage()
{
    auto* layout = LayoutOf<QVBoxLayout>(TSEconomy);
    PCECO = Named(new TvbkPageControl(TSEconomy), "PCECO");
    layout->addWidget(PCECO);
    TSEnergyPrices = AddSheet(PCECO, "TSEnergyPrices", "Energy Prices");
    TSLCC = AddSheet(PCECO, "TSLCC", "Life Cycle Costs");
    TSCO2 = AddSheet(PCECO, "TSCO2", "CO2 Equivalent Emissions");
    // The pages' controls and the life-cycle cost frame (MQuelvor.Economy.cpp).
    BuildEnergyPricesPage();
    PlaceLCCFrame();
    BuildCO2Page();
}

// Two parts share the page: the identification and the choices on top, the preview and the list of
// plots below. The choices are plain check boxes that start ticked and are not connected to an
// update in BindCommands; the Update report button is.
void TFQuelvor::BuildReportPage()
{
    auto* layout = LayoutOf<QVBoxLayout>(TSReport);
    auto* top = new QHBoxLayout();
    auto* ident = Named(new QGroupBox("Identification:", TSReport), "GBIdentification");
    auto* il = new QGridLayout(ident);
    EditProjectName = Named(new QLineEdit(ident), "EditProjectName");
    EditCustomer = Named(new QLineEdit(ident), "EditCustomer");
    MemoCreatedBy = Named(new QPlainTextEdit(ident), "MemoCreatedBy");
    MemoComments = Named(new QPlainTextEdit(ident), "MemoComments");
    MemoCreatedBy->setMaximumHeight(60);
    MemoComments->setMaximumHeight(60);
    il->addWidget(new QLabel("Project name:", ident), 0, 0);
    il->addWidget(EditProjectName, 0, 1);
    il->addWidget(new QLabel("Customer:", ident), 1, 0);
    il->addWidget(EditCustomer, 1, 1);
    il->addWidget(new QLabel("Created by:", ident), 2, 0, Qt::AlignTop);
    il->addWidget(MemoCreatedBy, 2, 1);
    il->addWidget(new QLabel("Comments:", ident), 3, 0, Qt::AlignTop);
    il->addWidget(MemoComments, 3, 1);
    top->addWidget(ident, 2);
    auto* choices = new QVBoxLayout();
    auto* settings = Named(new QGroupBox("Settings to include:", TSReport), "GBReportSettings");
    auto* sl = new QVBoxLayout(settings);
    CBRepSystemsOverview = Named(new QCheckBox("Systems overview", settings), "CBRepSystemsOverview");
    sl->addWidget(CBRepSystemsOverview);
    choices->addWidget(settings);
    auto* results = Named(new QGroupBox("Results to include:", TSReport), "GBReportChoices");
    auto* cl = new QVBoxLayout(results);
    CBRepMonthDiagram = Named(new QCheckBox("Monthly energy consumption diagram", results), "CBRepMonthDiagram");
    CBRepMonthTable = Named(new QCheckBox("Monthly energy consumption table", results), "CBRepMonthTable");
    CBRepLCC = Named(new QCheckBox("Life cycle costs", results), "CBRepLCC");
    CBRepCO2 = Named(new QCheckBox("CO2 Emissions", results), "CBRepCO2");
    CBRepSummary = Named(new QCheckBox("Summary", results), "CBRepSummary");
    CBRepCoolingTower = Named(new QCheckBox("If present, details for cooling tower", results), "CBRepCoolingTower");
    for (QCheckBox* b : {CBRepMonthDiagram, CBRepMonthTable, CBRepLCC, CBRepCO2, CBRepSummary, CBRepCoolingTower})
        cl->addWidget(b);
    // Includes the systems overview, which stands in another group and is therefore missing from
    // the list above.
    for (QCheckBox* b : {CBRepSystemsOverview, CBRepMonthDiagram, CBRepMonthTable, CBRepLCC, CBRepCO2, CBRepSummary,
                         CBRepCoolingTower})
        b->setChecked(true);
    // The GWP choice stands on the CO2 page (MQuelvor.Economy.cpp).
    choices->addWidget(results);
    BtnUpdateReport = Named(new QPushButton("Update report", TSReport), "BtnUpdateReport");
    choices->addWidget(BtnUpdateReport);
    choices->addStretch(1);
    top->addLayout(choices, 1);
    layout->addLayout(top);
    PCReport = Named(new TvbkPageControl(TSReport), "PCReport");
    layout->addWidget(PCReport, 1);
    TSReportPreview = AddSheet(PCReport, "TSReportPreview", "Preview");
    TSRepPlots = AddSheet(PCReport, "TSRepPlots", "Plots");
    FPreview = FrameOn<TFrameReportPreview>(TSReportPreview);
    // Carries the life-cycle cost table into the report; never shown.
    SGLccReport = Named(new TvbkStringGrid(TSReportPreview), "SGLccReport");
    // The grid is in no layout. Unless it is hidden explicitly, Qt would show it together with its
    // sheet, on top of the preview.
    SGLccReport->hide();
    auto* plots = LayoutOf<QHBoxLayout>(TSRepPlots);
    auto* list = new QVBoxLayout();
    CBPlotsToInclude = Named(new QListWidget(TSRepPlots), "CBPlotsToInclude");
    CBPlotsToInclude->setMaximumWidth(160);
    auto* plotsCaption = NamedLabel("LblPlotsToInclude", "Plots to include:", TSRepPlots);
    plotsCaption->setBuddy(CBPlotsToInclude);
    BtnDeleteRepPlot = Named(new QPushButton("Delete", TSRepPlots), "BtnDeleteRepPlot");
    list->addWidget(plotsCaption);
    list->addWidget(CBPlotsToInclude);
    list->addWidget(BtnDeleteRepPlot);
    plots->addLayout(list);
    PanelRepPlot = Named(new QWidget(TSRepPlots), "PanelRepPlot");
    plots->addWidget(PanelRepPlot, 1);
}

void TFQuelvor::BuildRatingPage()
{
    // The rating-points frame joins below the buttons once the version
    // handler is there (PlaceRatingPointsFrame).
    BuildRatingControls();
}

// A runner set in FModalRunner takes the place of exec() and supplies the result code. Dialogs of
// this window should go through here, so that one setting covers them all; the dialog stays owned
// by the caller.
int TFQuelvor::RunModal(QDialog& Dialog)
{
    if (FModalRunner)
        return FModalRunner(Dialog);
    return Dialog.exec();
}

// The second half of the start, to be called once the window is constructed. It takes ownership of
// the handler, then sets up folders, default files, language and settings in that order, because
// each step uses the ones before, and starts the database load last.
bool TFQuelvor::Init(std::unique_ptr<TvbkProductVersionHandler> AHandler, const std::vector<std::string>& Args)
{
    FProductVersionHandler = std::move(AHandler);
    FArgs = Args;
    // Placed before ReadSettings, so that the frame already takes part in the first unit
    // re-display. The test keeps a second call from placing another.
    if (!FRatingPointsFrame)
        PlaceRatingPointsFrame();
    TvbkProductVersionHandler& pvh = *FProductVersionHandler;
    // A folder set beforehand is kept; otherwise the program's own folder serves as the install
    // folder.
    if (FInstallDir.empty())
        FInstallDir = pvh.PathToExeFile();
    // The project and profile folders must be registered before CopyDefaultFiles asks for them.
    RegisterProjectFolders(pvh);
    CopyDefaultFiles();
    RegisterCompressorFiles(pvh, FInstallDir);
    RegisterWeatherFile(pvh, FInstallDir);
    // Comes before the settings and the caption, so that the texts looked up from here on are
    // found in the installed language.
    InstallLocale(pvh, FInstallDir);
    vbkBindTextDomain("VBKUnits", vbkLocaleFolder());
    ReadSettings();
    UpdateCaption();
    ReopenMenuProject->SetIniSection("ReopenProject");
    ReopenMenuProject->SetIniFileName(pvh.IniFileName());
    // The shared dialogs: the water calculation (over the "Profiles"
    // folder, registered for the life-cycle cost frame), the plot-variable
    // glossary and the compressor data sheet.
    if (!FWaterCalculationDlg) {
        // Created once and then handed on, so that the cost frame uses the window's own dialog.
        FWaterCalculationDlg = TvbkWaterCalculationDlg::CreateVersion(this, pvh);
        vbkSetWaterCostDialog(FWaterCalculationDlg);
    }
    PlotHelpDlg();
    EnsureCompressorInfoDlg();
    // The result says that loading was started, not that it succeeded. A failed database load is
    // reported through DBLoadCompleted, which closes the window.
    return StartLoading();
}

// Brings the projects and profiles delivered with the program into the user's folders. It goes
// through one level only, and CopyDefaultFile decides for each file whether anything is written.
void TFQuelvor::CopyDefaultFiles()
{
    TvbkProductVersionHandler& pvh = *FProductVersionHandler;
    const std::string install = AddTrailingBackslash(FInstallDir.empty() ? pvh.PathToExeFile() : FInstallDir);
    const std::pair<std::string, std::string> folders[2] = {
        {install + "UserData/Projects/", GetProjectsFolder(pvh)},
        {install + "UserData/Profiles/", GetProfilesFolder(pvh)},
    };
    for (const auto& [source, dest] : folders) {
        // The error code keeps a missing or unreadable folder from throwing; such a folder is
        // passed over and the other one is still handled.
        std::error_code ec;
        if (!fs::is_directory(source, ec))
            continue;
        for (const auto& entry : fs::directory_iterator(source, ec)) {
            if (!entry.is_regular_file(ec))
                continue;
            CopyDefaultFile(entry.path().string(), dest);
        }
    }
}

// Has three outcomes: a file the user does not have is copied, one that is as new as the delivered
// file or newer is left alone, and an older one is saved as a backup and replaced.
void CopyDefaultFile(const std::string& Source, const std::string& DestFolder)
{
    std::error_code ec;
    fs::create_directories(DestFolder, ec);
    const fs::path dest = fs::path(DestFolder) / fs::path(Source).filename();
    // The first case: nothing of the user's can be lost, so no times are compared and no backup is
    // made.
    if (!fs::exists(dest, ec)) {
        vbkCopyFile(Source, dest.string(), false);
        return;
    }
    fs::file_time_type sourceTime, destTime;
    // Equal times count as up to date. A copy one day newer than the delivered file stays, one a
    // day older goes on to the backup, and if either time cannot be read the user's copy is left
    // as it is.
    if (!vbkGetFileTime(Source, sourceTime) || !vbkGetFileTime(dest.string(), destTime) || sourceTime <= destTime)
        return;
    // The user may have edited the copy: it stays as "<name>.bak".
    const std::string backup = dest.string() + ".bak";
    // Without a backup the replacement is given up, since the copy below would destroy the user's
    // edits.
    if (!vbkCopyFile(dest.string(), backup, false))
        return;
    vbkCopyFile(Source, dest.string(), false);
}

// Loads the ini file into FSettings and passes the values on to the parts that keep their own
// state. The projects folder goes along as an argument, so the folders must be registered first.
void TFQuelvor::ReadSettings()
{
    TvbkProductVersionHandler& pvh = *FProductVersionHandler;
    ::ReadSettings(pvh.IniFileName(), FSettings, GetProjectsFolder(pvh));
    SetCommonProfiles();
    // The compressor selection's 50 Hz / 60 Hz default.
    SetDefaultFrequency(FSettings.DefaultFrequency == 1 ? f60 : f50);
    // The position in this array is the number stored in UnitSystem, so 2 ticks SI. The order must
    // agree with the constants WriteSettings stores; a stored number outside 0 to 3 ticks nothing.
    QAction* const units[4] = {OptionsUnitsEuropean, OptionsUnitsAmerican, OptionsUnitsSI, OptionsUnitsCustom};
    for (int i = 0; i < 4; ++i)
        units[i]->setChecked(FSettings.UnitSystem == i);
    // Comes after the ticks, because it reads the ticked action and then re-displays the window.
    UnitSettingsRead();
}

// Collects what the window holds outside FSettings, namely the ticked unit system, the default
// frequency and the chosen weather file, and then writes everything to the ini file.
void TFQuelvor::WriteSettings()
{
    TvbkProductVersionHandler& pvh = *FProductVersionHandler;
    // The menu tick decides. Custom is the last branch, so it is also stored when no action is
    // ticked.
    if (OptionsUnitsEuropean->isChecked())
        FSettings.UnitSystem = upEuropean;
    else if (OptionsUnitsAmerican->isChecked())
        FSettings.UnitSystem = upAmerican;
    else if (OptionsUnitsSI->isChecked())
        FSettings.UnitSystem = upSI;
    else
        FSettings.UnitSystem = upCustom;
    FSettings.DefaultFrequency = DefaultFrequency() == f60 ? 1 : 0;
    // The stored weather file is the fallback: when the picker has no valid selection, for
    // instance because the archive could not be read, the earlier choice is written again and not
    // lost. The holder's name comes without the extension, which is added here.
    std::string selected = FSettings.FDefaultWeatherData;
    if (FWeatherDataHolder.ValidSelection())
        selected = FWeatherDataHolder.SelectedFileName() + ".dat";
    ::WriteSettings(pvh.IniFileName(), FSettings, selected);
}

// Needs the handler from Init for the folder. A snapshot that is not there, or cannot be removed,
// is passed over without a message.
void TFQuelvor::DeleteCalcSnapshot()
{
    std::error_code ec;
    fs::remove(fs::path(FProductVersionHandler->AppDataDir()) / "QuelvorProject.qvrprj", ec);
}

void TFQuelvor::UpdateCaption()
{
    // Looked up on each call, so calling this again after a language change brings the new text.
    FCaptionProductName = vbkTranslate("Quelvor");
    // With a project named Plant the title reads "Plant - Quelvor"; without a project name it is
    // the product name alone.
    setWindowTitle(FCaptionProjectName.isEmpty() ? FCaptionProductName
                                                 : FCaptionProjectName + " - " + FCaptionProductName);
}

// Shows the splash, starts the compressor database load and reads the weather archive. The load
// reports back through three callbacks: a new stage, a step of progress and the end.
bool TFQuelvor::StartLoading()
{
    TvbkProductVersionHandler& pvh = *FProductVersionHandler;
    FSplash = CreateSplash(pvh, FSettings.ShowLogoInSplash, FSettings.LogoFileName);
    // DBLoadStage picks its text by this counter, so it must be back at 1 before the load sends
    // its first stage.
    FDBLoadCycle = 1;
    // Becomes null when the window is destroyed, so a callback that comes later does nothing and
    // does not reach a deleted window.
    QPointer<TFQuelvor> self(this);
    LoadVardel(
        pvh, [self](const void*, std::int32_t Max) { if (self) self->DBLoadStage(Max); },
        [self](const void*, std::int32_t) { if (self) self->DBLoadStep(); },
        [self](const void*, bool Completed) {
            if (self)
                vbkEventBoundary(self.data(), [&] { self->DBLoadCompleted(Completed); });
        });
    try {
        // The decoding file is set before LoadData reads the archive. The picker gets the holder
        // only after a successful load with the tree filled, and it keeps using this member by
        // address.
        ConfigureShippedWeather(FWeatherDataHolder, GetWeatherDecodingFile(pvh));
        if (FWeatherDataHolder.LoadData(GetWeatherDataFile(pvh))) {
            FWeatherDataHolder.FillTree();
            CBWeatherTree->SetDataHolder(&FWeatherDataHolder);
        }
    } catch (const std::exception&) {
        // An unreadable archive leaves the picker empty; a new project then
        // has no reference year until one can be chosen.
    }
    return true;
}

// Called at the start of each load stage with the number of steps to come. It shows the stage's
// text and sets the progress back to zero for the new length.
void TFQuelvor::DBLoadStage(int Max)
{
    static const char* const kStages[4] = {"Loading main database:", "Processing main database:",
                                          "Loading user database:", "Processing user database:"};
    // The third call finds the counter at 3 and shows kStages[2], "Loading user database:". The
    // range test protects the array: a fifth stage would reset the progress but leave the text.
    if (FDBLoadCycle >= 1 && FDBLoadCycle <= 4) {
        const QString text = vbkTranslate(kStages[FDBLoadCycle - 1]);
        if (FSplash)
            FSplash->SetStatusText(text);
        if (OnLoadStage)
            OnLoadStage(text);
    }
    // Counts on even when no splash or listener took the text, so the next stage still gets the
    // right one.
    ++FDBLoadCycle;
    if (FSplash)
        FSplash->ResetProgress(Max);
}

void TFQuelvor::DBLoadStep()
{
    if (FSplash)
        FSplash->StepIt();
}

// Ends the start-up. On failure it tells the user, closes the window and ends the program with
// exit code 1; on success it creates the project, shows the window and opens the file given as
// argument or a new project.
void TFQuelvor::DBLoadCompleted(bool Value)
{
    // Asked before the splash is told of the end and destroyed, because the answer is gone with
    // it.
    const bool cancelled = FSplash && FSplash->Form().CloseRequested();
    if (FSplash)
        FSplash->SetLoadingCompleted(Value);
    if (!Value) {
        FSplash.reset();
        // A load that failed without the user closing the splash is
        // reported, so the program does not end silently.
        if (!cancelled) {
            std::string message = VardelLoadMessage();
            if (message.empty())
                message = vbkTranslate("Could not load the compressor database %s.")
                              .toStdString();
            // Only the first %s is replaced, and a message without one is shown unchanged. The
            // fallback text becomes: Could not load the compressor database "Compressors.ini".
            const std::size_t at = message.find("%s");
            if (at != std::string::npos)
                message.replace(at, 2, "\"Compressors.ini\"");
            vbkShowError(this, QString::fromStdString(message));
        }
        // FRunning is still false here, so closeEvent does not ask about saving. The exit code has
        // to be set separately, as closing the window carries none.
        close();
        QCoreApplication::exit(1);
        return;
    }
    FSystemCount = 0;
    FProject = std::make_unique<TvbkPackProject>();
    // The project is given the address of the window's own holder, so the holder must outlive the
    // project.
    FProject->SetWeatherDataHolder(&FWeatherDataHolder);
    LinkRatingPoints();
    // The life-cycle cost frame and the currency start with the project's
    // economy values; else the first copy back into the project would
    // give it the frame's empty currency.
    ProjectToLCCFrame();
    // All four page controls go to their first tab before show(), so the window opens there,
    // whichever tab was current while it was built.
    PCECO->setCurrentIndex(0);
    PCResults->setCurrentIndex(0);
    PCMain->setCurrentIndex(0);
    PCReport->setCurrentIndex(0);
    // Clears any change that the filling above may have registered; otherwise an untouched project
    // could lead to the save question.
    OpenSaveHandlerProject->SetModified(false);
    OpenSaveHandlerProject->Filter = vbkTranslate("Quelvor project").toStdString() + " (*.qvrprj)|*.qvrprj";
    // The first show runs FormShow, and with it the version check, from within this call. The
    // splash is still up then and goes away on the next line.
    show();
    FSplash.reset();
    // From here on closeEvent asks about unsaved changes.
    FRunning = true;
    // Exactly one argument is taken as a project file. With none, or with several, the program
    // starts with a new project.
    if (FArgs.size() == 1) {
        try {
            ReopenMenuProjectReopenClick(FArgs[0]);
            ProjectFileNameChange();
        } catch (const std::exception&) {
            // A bad argument opens nothing.
        }
    } else {
        NewProject();
    }
    // Last, because it can open a modal dialog, which should stand over a window that already has
    // its project.
    ShowChangelogOnUpdate();
}

// Shows the changelog when the version last shown is older than the running one. With an equal or
// newer version stored, nothing appears.
void TFQuelvor::ShowChangelogOnUpdate()
{
    if (CompareVersions(FSettings.LatestChangelogShown, FProductVersionHandler->Version()) < 0)
        ShowChangelog();
}

void TFQuelvor::ShowChangelog()
{
    TUpdateFeedDlg dialog(this);
    RunModal(dialog);
    // Recorded after the dialog is closed, also when the user opened it from the menu, so the same
    // version is not announced again. It is kept in FSettings; WriteSettings puts it into the
    // file.
    FSettings.LatestChangelogShown = FProductVersionHandler->Version();
}

// Qt sends a show event each time the window reappears, while FormShow belongs to the first one
// only.
void TFQuelvor::showEvent(QShowEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QMainWindow::showEvent(Event);
        if (!FShownOnce) {
            // Set before the call, so that a show event arriving while FormShow is still running
            // does not start it a second time.
            FShownOnce = true;
            FormShow();
        }
    });
}

// Appends to the memo and does not clear it first, so a second run would double the lines. The
// settings must have been read by now, which Init does before the window is shown.
void TFQuelvor::FormShow()
{
    for (const std::string& line : FSettings.DefaultCreatedBy.Lines())
        MemoCreatedBy->appendPlainText(QString::fromStdString(line));
    StartVersionCheckOnShow();
}

// Installed on the application, so it sees the events of all objects and lets everything but wheel
// events on widgets through at once. Returning true ends the event here; it then does not reach
// the control under the pointer.
bool TFQuelvor::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::Wheel || !Watched->isWidgetType())
        return QMainWindow::eventFilter(Watched, Event);
    auto* widget = static_cast<QWidget*>(Watched);
    // The preview scrolls itself; the other controls of this window hand
    // the wheel on.
    if (widget->window() != this || !FPreview || FPreview == widget || FPreview->isAncestorOf(widget))
        return QMainWindow::eventFilter(Watched, Event);
    const auto* wheel = static_cast<QWheelEvent*>(Event);
    // The axis with the larger movement wins: 15 across and 120 down scrolls vertically by 120.
    // Equal movements count as vertical.
    const bool horizontal = std::abs(wheel->angleDelta().x()) > std::abs(wheel->angleDelta().y());
    // Stays false if the call below is cut short by an exception, and the event then goes its
    // normal way.
    bool handled = false;
    vbkEventBoundary(this, [&] {
        // The pointer is converted from screen to preview coordinates, because the event's own
        // position belongs to the control that received it.
        handled = FormMouseWheel(horizontal ? wheel->angleDelta().x() : wheel->angleDelta().y(), wheel->modifiers(),
                                 FPreview->mapFromGlobal(wheel->globalPosition().toPoint()), horizontal);
    });
    return handled || QMainWindow::eventFilter(Watched, Event);
}

// Scrolls the preview when it is the page in front, both among the main pages and within the
// report. The result tells eventFilter whether to keep the event from the control under the
// pointer.
bool TFQuelvor::FormMouseWheel(int WheelDelta, Qt::KeyboardModifiers Shift, const QPoint& MousePos, bool Horizontal)
{
    if (!FPreview || PCMain->currentWidget() != TSReport || PCReport->currentWidget() != TSReportPreview)
        return false;
    FPreview->MouseWheelScroll(WheelDelta, Shift, MousePos, Horizontal);
    return true;
}

// Three questions in order. A running calculation keeps the window open in any case. Before the
// start-up is complete, or without a project, there is nothing to save and it closes. Otherwise
// CanClose decides, and a refusal there leaves the window open.
void TFQuelvor::closeEvent(QCloseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (RefuseWhileCalculating())
            Event->ignore();
        else if (!FRunning || !FProject || OpenSaveHandlerProject->CanClose())
            Event->accept();
        else
            Event->ignore();
    });
}
