/*
 * Builds the main window, loads the compressor databases behind a splash dialog and saves settings
 * and changes on the way out. The constructor lays out the actions, tree and pages; Init then
 * starts the load, whose stage, step and completion callbacks come back to the DBLoad methods.
 * Success shows the window and reports problems with the user file; failure offers the installed
 * copy and a second load, or closes the window. FModified and FMasterChanged collect unsaved edits
 * until closing, and FLoadFailed lets a window without data close unasked.
 */
#include "MVardel.h"

#include "CvbkCheckCollapse.h"
#include "CvbkCurve.h"
#include "CvbkMessageService.h"
#include "CvbkPlot.h"
#include "CvbkProductVersionHandler.h"
#include "DPreferences.h"
#include "DvbkTableProgress.h"
#include "FvbkDesignCondition.h"
#include "UVardelVersionHandler.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Platform.FileCopy.h"
#include "Zav.Units.BasicUnits.h"
#include "UvbkFontStandIns.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Bare file names; GetSettingsFile turns them into the full paths used in messages and file
// operations.
const char* const MasterFileName = "Compressors.ini";
const char* const UserFileName = "UserComps.ini";

// Captions, stage texts and messages in this file pass through here, so a new visible text should
// too.
QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

}  // namespace

// The order of the steps matters: menus, tree buttons and the later command set-up use the
// actions, so CreateActions runs first. The database is not loaded here; that waits for Init.
TMainVardel::TMainVardel(std::unique_ptr<TvbkProductVersionHandler> Handler, QWidget* Owner)
    : QMainWindow(Owner), FProductVersionHandler(std::move(Handler))
{
    setObjectName("MainVardel");
    setWindowTitle(QStringLiteral("Vardel"));
    // The default model counts as having built-in capacity control from the start.
    FDefModel = std::make_unique<TvbkCompressorModel>();
    FDefModel->SetBuildInCapacityControlled(true);
    FFirstCall = true;
    FDBLoadCycle = 1;

    CreateActions();
    CreateMenus();
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("SplitterMain");
    splitter->addWidget(CreateTreePanel());
    // CreatePages has no return value; it leaves the tab widget in PCMain, so it must run before
    // PCMain is added to the splitter.
    CreatePages();
    splitter->addWidget(PCMain);
    // Only the right pane has a stretch factor, so widening the window enlarges the pages and
    // leaves the tree at its width. The starting sizes 300 and 900 add up to the window width of
    // 1200.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 900});
    setCentralWidget(splitter);
    resize(1200, 780);

    RegisterCompressorFiles(*FProductVersionHandler);

    FDefContact.Clear();
    ReadSettings();

    PCMain->setCurrentIndex(0);
    PCTables->setCurrentIndex(0);
    FCurveColor = -1;
    InstallTreeHandlers();
    FPreferencesDlg = new TPreferencesDlg(this);
    CreateFileCommands();
    CreateGeneratorCommands();
    CreateEditCommands();
    // Binds the New, Edit and Copy actions, so it relies on CreateActions having made them.
    CreateWizardDialogs();
    CreatePrintCommands();
    // The first nine entries, indexes 0 to 8, start as true and the rest as false.
    for (std::size_t i = 0; i < FOldSortDirection.size(); ++i)
        FOldSortDirection[i] = i < 9;
}

TMainVardel::~TMainVardel()
{
    // No report of a load still running may reach a window that is gone.
    CloseVardelLoader();
    // Runs in the destructor's body, while the version handler and the settings fields are still
    // alive; members are destroyed only afterwards.
    WriteSettings();
}

// ---------------------------------------------------------------------------
// Actions, menus, tool bar

void TMainVardel::CreateActions()
{
    // SP_CustomBase serves as the mark for "no icon", so an action made without the third argument
    // stays text only. The window is the parent and therefore deletes the actions. The object name
    // repeats the member name, which lets the action be found by name.
    const auto make = [this](const char* Name, const char* Caption, QStyle::StandardPixmap Icon = QStyle::SP_CustomBase) {
        auto* action = new QAction(Tr(Caption), this);
        action->setObjectName(Name);
        if (Icon != QStyle::SP_CustomBase)
            action->setIcon(style()->standardIcon(Icon));
        return action;
    };
    FileSaveCmd = make("FileSaveCmd", "&Save User Database...", QStyle::SP_DialogSaveButton);
    FileExportCompCmd = make("FileExportCompCmd", "Export Compressor(s)...");
    ImportCSV = make("ImportCSV", "Import CSV");
    ExportmetadatatoCSV1 = make("ExportmetadatatoCSV1", "Export metadata to CSV");
    UpdatemetadatafromCSV1 = make("UpdatemetadatafromCSV1", "Update metadata from CSV");
    FileBrowseDBCmd = make("FileBrowseDBCmd", "Browse Database...");
    FileBrowseUserDBCmd = make("FileBrowseUserDBCmd", "Browse User Compressors...");
    FileExportDBCmd = make("FileExportDBCmd", "Export Total Database...");
    FileImportDBCmd = make("FileImportDBCmd", "Import Database...");
    FileDatabaseStatisticsCmd = make("FileDatabaseStatisticsCmd", "Database Statistics");
    FilePrintReportCmd = make("FilePrintReportCmd", "Print Report", QStyle::SP_FileDialogDetailedView);
    FileExitCmd = make("FileExitCmd", "Exit");
    EditNewCmd = make("EditNewCmd", "&New Compressor", QStyle::SP_FileIcon);
    EditEditCmd = make("EditEditCmd", "&Edit Compressor", QStyle::SP_FileDialogContentsView);
    EditCopyCmd = make("EditCopyCmd", "&Copy to new", QStyle::SP_FileLinkIcon);
    EditScaleSizeCmd = make("EditScaleSizeCmd", "Scale Compressor - Size...");
    EditScaleEfficiencyCmd = make("EditScaleEfficiencyCmd", "Scale Compressor - Efficiency...");
    EditTwoStepCmd = make("EditTwoStepCmd", "Create Two Step Compressor...");
    EditSpeedCtrlCmd = make("EditSpeedCtrlCmd", "Create Speed Controlled Version...");
    EditTwoStepSpeedFixedCmd = make("EditTwoStepSpeedFixedCmd", "Create Two Step Speed from Fixed Speed...");
    EditTwoStepSpeedVariableCmd =
        make("EditTwoStepSpeedVariableCmd", "Create Two Step Speed from Variable Speed...");
    EditDigitalCmd = make("EditDigitalCmd", "Create Digital Version...");
    EditTwoStepDigitalCmd = make("EditTwoStepDigitalCmd", "Create Two Step Digital...");
    EditShiftOptimumCmd = make("EditShiftOptimumCmd", "Shift Optimal Pressure Ratio...");
    EditChangeFrequencyCmd = make("EditChangeFrequencyCmd", "Change frequency (50Hz to 60Hz or 60Hz to 50Hz)");
    EditDiscontinueCmd = make("EditDiscontinueCmd", "Discontinue Compressor");
    EditDeleteCmd = make("EditDeleteCmd", "&Delete Compressor", QStyle::SP_TrashIcon);
    EditMakeMasterCmd = make("EditMakeMasterCmd", "Make Compressor Part of Standard Database...");
    EditMakeUserCmd = make("EditMakeUserCmd", "Make Compressor Part of User Database...");
    OptionsPreferencesCmd = make("OptionsPreferencesCmd", "Preferences...");
    HelpHelpCmd = make("HelpHelpCmd", "&Help", QStyle::SP_DialogHelpButton);
    HelpAboutCmd = make("HelpAboutCmd", "&About");

    // Only exit, help and about are connected here. The other actions get their handlers from the
    // Create...Commands methods and CreateWizardDialogs, which the constructor calls later.
    connect(FileExitCmd, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) { FileExitCmdExecute(); }));
    connect(HelpHelpCmd, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) { HelpHelpCmdExecute(); }));
    connect(HelpAboutCmd, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) { HelpAboutCmdExecute(); }));
}

// Adding an action itself to a menu shares its caption, icon and enabled state. The item helper is
// used just for the two entries whose menu text differs from the tool bar or action text.
void TMainVardel::CreateMenus()
{
    QMenuBar* bar = menuBar();
    MenuFile = bar->addMenu(Tr("&File"));
    MenuFile->setObjectName("MenuFile");
    // Items whose caption differs from their action's: the item shows its
    // own caption and runs the action.
    const auto item = [](QMenu* Menu, const char* Name, const char* Caption, QAction* Action) {
        QAction* own = Menu->addAction(Tr(Caption));
        own->setObjectName(Name);
        own->setIcon(Action->icon());
        // Triggers pass from the item to the action and enabled changes pass back. Only changes
        // are passed on; that suffices because both actions are still enabled when they are
        // linked. The icon is copied once, so a later icon change on the action would not reach
        // the item.
        QObject::connect(own, &QAction::triggered, Action, &QAction::trigger);
        QObject::connect(Action, &QAction::enabledChanged, own, &QAction::setEnabled);
        return own;
    };
    item(MenuFile, "FileSaveItem", "&Save Database...", FileSaveCmd);
    MenuFile->addSeparator();
    MenuFile->addAction(FileExportCompCmd);
    MenuFile->addAction(ImportCSV);
    MenuFile->addSeparator();
    MenuFile->addAction(ExportmetadatatoCSV1);
    MenuFile->addAction(UpdatemetadatafromCSV1);
    MenuFile->addSeparator();
    MenuFile->addAction(FileBrowseDBCmd);
    MenuFile->addAction(FileBrowseUserDBCmd);
    MenuFile->addSeparator();
    item(MenuFile, "FileExportDBItem", "Export Database...", FileExportDBCmd);
    MenuFile->addAction(FileImportDBCmd);
    MenuFile->addSeparator();
    MenuFile->addAction(FileDatabaseStatisticsCmd);
    MenuFile->addSeparator();
    MenuFile->addAction(FilePrintReportCmd);
    MenuFile->addSeparator();
    MenuFile->addAction(FileExitCmd);

    MenuEdit = bar->addMenu(Tr("&Edit"));
    MenuEdit->setObjectName("MenuEdit");
    MenuEdit->addAction(EditNewCmd);
    MenuEdit->addAction(EditEditCmd);
    MenuEdit->addAction(EditCopyCmd);
    MenuEdit->addSeparator();
    MenuEdit->addAction(EditScaleSizeCmd);
    MenuEdit->addAction(EditScaleEfficiencyCmd);
    MenuEdit->addSeparator();
    MenuEdit->addAction(EditTwoStepCmd);
    MenuEdit->addSeparator();
    MenuEdit->addAction(EditSpeedCtrlCmd);
    MenuEdit->addAction(EditTwoStepSpeedFixedCmd);
    MenuEdit->addAction(EditTwoStepSpeedVariableCmd);
    MenuEdit->addSeparator();
    MenuEdit->addAction(EditDigitalCmd);
    MenuEdit->addAction(EditTwoStepDigitalCmd);
    MenuEdit->addSeparator();
    MenuEdit->addAction(EditShiftOptimumCmd);
    MenuEdit->addSeparator();
    MenuEdit->addAction(EditChangeFrequencyCmd);
    MenuEdit->addSeparator();
    MenuEdit->addAction(EditDiscontinueCmd);
    MenuEdit->addAction(EditDeleteCmd);
    MenuEdit->addSeparator();
    MenuEdit->addAction(EditMakeMasterCmd);
    MenuEdit->addAction(EditMakeUserCmd);

    MenuOptions = bar->addMenu(Tr("&Options"));
    MenuOptions->setObjectName("MenuOptions");
    MenuOptions->addAction(OptionsPreferencesCmd);

    MenuHelp = bar->addMenu(Tr("&Help"));
    MenuHelp->setObjectName("MenuHelp");
    MenuHelp->addAction(HelpHelpCmd);
    MenuHelp->addAction(HelpAboutCmd);

    // The tool bar holds the same action objects as the menus, so disabling one greys out both
    // places.
    ToolBar1 = addToolBar(Tr("Tool bar"));
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar1->addAction(FileSaveCmd);
    ToolBar1->addSeparator();
    ToolBar1->addAction(EditNewCmd);
    ToolBar1->addAction(EditEditCmd);
    ToolBar1->addAction(EditDeleteCmd);
    ToolBar1->addAction(EditCopyCmd);
    ToolBar1->addSeparator();
    ToolBar1->addAction(FilePrintReportCmd);
}

// Builds the left pane from top to bottom: heading with four small buttons, filter box, tree. The
// tree alone has a stretch factor in the layout and so takes the spare height.
QWidget* TMainVardel::CreateTreePanel()
{
    PanelTree = new QWidget(this);
    PanelTree->setObjectName("PanelTree");
    auto* layout = new QVBoxLayout(PanelTree);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* head = new QHBoxLayout;
    LblCompressors = new QLabel(Tr("Compressors"), PanelTree);
    LblCompressors->setObjectName("LblCompressors");
    QFont bold = LblCompressors->font();
    bold.setBold(true);
    LblCompressors->setFont(bold);
    head->addWidget(LblCompressors);
    head->addStretch(1);
    const auto button = [this, head](const char* Name, QAction* Action) {
        auto* b = new QToolButton(PanelTree);
        b->setObjectName(Name);
        // The default action supplies icon, tool tip, enabled state and click behaviour, so these
        // buttons need no connections of their own.
        b->setDefaultAction(Action);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        head->addWidget(b);
        return b;
    };
    BtnNew = button("BtnNew", EditNewCmd);
    BtnDelete = button("BtnDelete", EditDeleteCmd);
    BtnEdit = button("BtnEdit", EditEditCmd);
    BtnCopy = button("BtnCopy", EditCopyCmd);
    layout->addLayout(head);
    PanelFilter = new QWidget(PanelTree);
    PanelFilter->setObjectName("PanelFilter");
    CreateFilterBox(PanelFilter);
    // CCFilter's width is read after CreateFilterBox has run. It keeps the splitter from squeezing
    // the filter panel narrower than that control.
    PanelFilter->setMinimumWidth(CCFilter->width());
    layout->addWidget(PanelFilter);
    TVComps = new QTreeWidget(PanelTree);
    TVComps->setObjectName("TVComps");
    TVComps->setHeaderHidden(true);
    // A long name is shown whole: the column is as wide as its widest
    // shown node, and a horizontal scroll bar reaches the rest.
    TVComps->header()->setStretchLastSection(false);
    TVComps->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TVComps->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TVComps->setTextElideMode(Qt::ElideNone);
    layout->addWidget(TVComps, 1);
    return PanelTree;
}

// Creates the empty sheets first and fills them afterwards, because the page builders put their
// controls on sheets that must already exist. Tabs appear in the order of the page calls, so index
// 0, which the constructor and DBLoadCompleted select, is "Tables".
void TMainVardel::CreatePages()
{
    PCMain = new QTabWidget(this);
    PCMain->setObjectName("PCMain");
    const auto page = [this](const char* Name, const char* Caption) {
        auto* sheet = new QWidget(PCMain);
        sheet->setObjectName(Name);
        PCMain->addTab(sheet, Tr(Caption));
        return sheet;
    };
    TSTables = page("TSTables", "Tables");
    TSPlots = page("TSPlots", "Plots");
    TSPolyPoint = page("TSPolyPoint", "Polynomial point");
    TSCompare = page("TSCompare", "Compare");
    TSInfo = page("TSInfo", "Info");

    // "Tables", "Plots" and "Polynomial point".
    CreateEvaluationPages();

    // "Compare".
    CreateComparePage();

    // "Info": the data sheet above the envelope plot, three buttons below.
    auto* info = new QVBoxLayout(TSInfo);
    auto* infoSplit = new QSplitter(Qt::Vertical, TSInfo);
    infoSplit->setObjectName("SplitterInfo");
    // Keeps the user from dragging either pane down to nothing; each stops at its minimum size.
    infoSplit->setChildrenCollapsible(false);
    MemoInfo = new QPlainTextEdit(infoSplit);
    MemoInfo->setObjectName("MemoInfo");
    MemoInfo->setReadOnly(true);
    // Lines are not wrapped and the font has a fixed pitch, so columns aligned with spaces stay
    // aligned.
    MemoInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoInfo->setFont(vbkFixedPitchFont(9));
    PlotInfo = new TvbkPlot(infoSplit);
    PlotInfo->setObjectName("PlotInfo");
    PlotInfo->setMinimumHeight(220);
    infoSplit->addWidget(MemoInfo);
    infoSplit->addWidget(PlotInfo);
    // The data sheet takes two thirds of the height, the plot the rest; the
    // user moves the splitter between them.
    infoSplit->setStretchFactor(0, 2);
    infoSplit->setStretchFactor(1, 1);
    // These sizes act as weights, not pixels, because the splitter scales them to the room it has.
    // With 900 pixels available the data sheet gets about 600 and the plot about 300.
    infoSplit->setSizes({2000, 1000});
    info->addWidget(infoSplit, 1);
    auto* infoButtons = new QHBoxLayout;
    BtnInfoCopy = new QPushButton(Tr("Copy"), TSInfo);
    BtnInfoCopy->setObjectName("BtnInfoCopy");
    BtnInfoPrint = new QPushButton(Tr("Print"), TSInfo);
    BtnInfoPrint->setObjectName("BtnInfoPrint");
    BtnInfoSave = new QPushButton(Tr("Save"), TSInfo);
    BtnInfoSave->setObjectName("BtnInfoSave");
    infoButtons->addWidget(BtnInfoCopy);
    infoButtons->addWidget(BtnInfoPrint);
    infoButtons->addWidget(BtnInfoSave);
    infoButtons->addStretch(1);
    info->addLayout(infoButtons);
}

// ---------------------------------------------------------------------------
// Start-up

bool TMainVardel::Init()
{
    // The result does not tell whether the load worked. That arrives in DBLoadCompleted, so the
    // true returned below only means the load was requested.
    StartDatabaseLoad(false);
    return true;
}

// Starts the first load, or with Again a repeated one after the master file was replaced. Both get
// the same callbacks. These capture this, which is why the destructor has to close the loader
// before the window goes.
void TMainVardel::StartDatabaseLoad(bool Again)
{
    auto stage = [this](const void* Sender, std::int32_t Count) { DBLoadStage(Sender, Count); };
    auto step = [this](const void* Sender, std::int32_t Count) { DBLoadStep(Sender, Count); };
    auto completed = [this](const void* Sender, bool Success) {
        vbkEventBoundary(this, [&] { DBLoadCompleted(Sender, Success); });
    };
    // GetManufacturerList also returns the list, but the result is ignored here; DBLoadCompleted
    // fetches it once the load has succeeded.
    if (Again)
        RestartVardelLoad(*FProductVersionHandler, stage, step, completed);
    else
        GetManufacturerList(*FProductVersionHandler, stage, step, completed);
}

// Called at the start of each load stage. FDBLoadCycle counts from 1, so the first call shows
// Stages[0], "Loading main database:", and the fourth shows Stages[3]. A fifth call would leave
// the text alone because of the range check.
void TMainVardel::DBLoadStage(const void* /*Sender*/, std::int32_t Count)
{
    TSplashDlg* splash = SplashDlg();
    static const char* const Stages[] = {"Loading main database", "Processing database", "Loading user database",
                                         "Processing user database"};
    if (splash != nullptr && FDBLoadCycle >= 1 && FDBLoadCycle <= 4)
        splash->SetStatusText(Tr(Stages[FDBLoadCycle - 1]) + ":");
    // Counts on even without a splash dialog, so text and stage stay in step if one is there
    // later.
    ++FDBLoadCycle;
    if (splash != nullptr) {
        // A negative count is raised to 0. The range 0 to 0 makes a Qt progress bar show a busy
        // indicator instead of a percentage.
        splash->ProgressDBLoading->setRange(0, std::max(0, Count));
        splash->ProgressDBLoading->setValue(0);
    }
}

void TMainVardel::DBLoadStep(const void* /*Sender*/, std::int32_t /*Count*/)
{
    if (TSplashDlg* splash = SplashDlg())
        splash->StepIt();
}

// Ends the load in one of three ways: the window is shown, a second load is queued, or the window
// closes. The splash dialog is freed in each of them.
void TMainVardel::DBLoadCompleted(const void* /*Sender*/, bool Success)
{
    TSplashDlg* splash = SplashDlg();
    if (splash != nullptr)
        splash->SetLoadingCompleted(Success);
    if (Success) {
        PCMain->setCurrentIndex(0);
        // The list pointer is set before the filter and the tree are filled, and the wizard
        // commands read it later.
        FManList = &GetManufacturerList(*FProductVersionHandler);
        FillRefrigerantFilter();
        FillCompressorTree("");
        // The window appears before the splash goes, so the screen is not empty in between. Load
        // problems come last, because their message boxes use this window as parent.
        show();
        FreeSplashDlg();
        ReportLoadProblems();
        return;
    }
    // A load the user did not cancel says why it ended.
    const bool cancelled = splash != nullptr && splash->CloseRequested();
    FreeSplashDlg();
    if (!cancelled) {
        std::string message = VardelLoadMessage();
        if (message.empty())
            message = "The compressor database \"" + FProductVersionHandler->GetSettingsFile(MasterFileName) +
                      "\" could not be loaded.";
        // True means a new load is already queued, so the window has to stay alive and nothing may
        // be closed.
        if (OfferInstallCopy(message))
            return;
    }
    // Set before close(), because closeEvent checks it to skip the question about saving.
    FLoadFailed = true;
    close();
    // The callback is optional; calling an empty std::function would throw.
    if (OnLoadFailed)
        OnLoadFailed();
}

// Reports first what happened while the database files were provided, then any problem with the
// user file. An empty string means there is nothing to report.
void TMainVardel::ReportLoadProblems()
{
    const std::string provision = TakeCompressorProvisionMessage();
    if (!provision.empty())
        vbkShowInformation(this, QString::fromStdString(provision));
    const std::string problem = VardelUserFileProblem();
    if (problem.empty())
        return;
    const std::string userFile = FProductVersionHandler->GetSettingsFile(UserFileName);
    // Set before the user is asked, so answering No or failing to move the file leaves it set. It
    // is cleared only once the damaged file has been put aside.
    FUserFileUnread = true;
    // A file that could not be read but is not damaged is left alone: the user gets a message and
    // no offer to set it aside.
    if (!VardelUserFileDamaged()) {
        vbkShowError(this, QString::fromStdString(problem) + "\n" +
                               Tr("The user database is not saved in this session."));
        return;
    }
    // arg() applies to the translated sentence only, not to the joined text, so a percent sign in
    // the problem message is not taken for a placeholder. For UserComps.ini the shown name ends in
    // "UserComps.ini.damaged-<date>", with the word "date" in place of a real one.
    const QString question =
        QString::fromStdString(problem) + "\n\n" +
        Tr("Set the file aside as \"%1\" and start with an empty user database?")
            .arg(QString::fromStdString(userFile) + ".damaged-<" + Tr("date") + ">") +
        "\n" + Tr("With No the file stays as it is and the user database is not saved in this session.");
    if (!vbkAskYesNo(this, question))
        return;
    try {
        const std::string aside = SetDamagedFileAside(userFile);
        FUserFileUnread = false;
        vbkShowInformation(this, Tr("The damaged user database is kept as \"%1\".").arg(QString::fromStdString(aside)));
    } catch (const std::exception& e) {
        vbkShowError(this, QString::fromStdString(e.what()) + "\n" +
                               Tr("The user database is not saved in this session."));
    }
}

// Returns true only when the installed copy is in place and a new load is queued. Each false tells
// DBLoadCompleted to close the window. The boxes have no parent because the main window has not
// been shown yet.
bool TMainVardel::OfferInstallCopy(const std::string& Message)
{
    const std::string master = FProductVersionHandler->GetSettingsFile(MasterFileName);
    const std::string install = MasterCompressorInstallCopy();
    std::error_code ec;
    // The offer is made once per run, so a copy that fails to load as well cannot lead to an
    // endless round of questions. The error_code form of exists() reports a failed check as false
    // instead of throwing, and the empty path is ruled out before it is looked up.
    if (FInstallCopyTaken || !std::filesystem::exists(master, ec) || install.empty() ||
        !std::filesystem::exists(install, ec)) {
        vbkShowError(nullptr, QString::fromStdString(Message));
        return false;
    }
    // Both paths go into a single arg() call, which fills the places in one pass; a "%1" inside
    // the first path is therefore not replaced by the second.
    const QString question =
        QString::fromStdString(Message) + "\n\n" +
        Tr("Start from the installed compressor database \"%1\"? The damaged file is kept as \"%2\".")
            .arg(QString::fromStdString(install), QString::fromStdString(master) + ".damaged-<" + Tr("date") + ">");
    if (!vbkAskYesNo(nullptr, question))
        return false;
    std::string aside;
    try {
        // The damaged file is put aside before the copy is made, so its content is not lost to the
        // overwrite. If this fails, the method stops without touching the master file.
        aside = SetDamagedFileAside(master);
    } catch (const std::exception& e) {
        vbkShowError(nullptr, QString::fromStdString(e.what()));
        return false;
    }
    // If the copy fails, the damaged file has already been set aside, so the message must name its
    // new place.
    if (!vbkCopyFile(install, master, true)) {
        vbkShowError(nullptr, Tr("The installed compressor database \"%1\" could not be copied to \"%2\". The "
                                 "damaged file is kept as \"%3\".")
                                  .arg(QString::fromStdString(install), QString::fromStdString(master),
                                       QString::fromStdString(aside)));
        return false;
    }
    vbkShowInformation(nullptr, Tr("The damaged compressor database is kept as \"%1\".").arg(QString::fromStdString(aside)));
    // Without this reset the second load would go on counting from the previous one and show a
    // wrong stage text or none.
    FDBLoadCycle = 1;
    FInstallCopyTaken = true;
    // The load that failed ends when this callback returned.
    QTimer::singleShot(0, this, [this] { vbkEventBoundary(this, [this] { StartDatabaseLoad(true); }); });
    // The timer has this window as its context, so the queued load is dropped if the window is
    // destroyed first.
    return true;
}

void TMainVardel::showEvent(QShowEvent* Event)
{
    QMainWindow::showEvent(Event);
    if (!FFirstShow)
        return;
    // Cleared before the call, so a further show event raised during EvaluationFormShow does not
    // start it again. Later shows, such as after hiding the window, end at the check above.
    FFirstShow = false;
    EvaluationFormShow();
}

// ---------------------------------------------------------------------------
// Settings

void TMainVardel::ReadSettings()
{
    // The defaults of the table; a missing, empty or damaged file gives them.
    FDefUserName.clear();
    FDefCompany.clear();
    FDefContact.Clear();
    FDiscontinuedCompColor = 255;
    FUserCompColor = 0x8000;
    // The defaults are already in place here, so leaving early at any point keeps usable values.
    // If one read throws, the fields before it hold the file's values and those after it their
    // defaults.
    vbkEventBoundary(this, [this] {
        TvbkBinaryIniFile ini(false);
        bool loaded = false;
        // A file that fails to load is treated like a missing one and ends quietly, without an
        // error for the user.
        try {
            loaded = ini.LoadFromFile(FProductVersionHandler->IniFileName());
        } catch (const std::exception&) {
            loaded = false;
        }
        if (!loaded)
            return;
        FDefUserName = ini.ReadString("General", "DefUserName", "");
        FDefCompany = ini.ReadString("General", "DefCompany", "");
        ini.ReadStringList("General", "DefContact", FDefContact);
        // The default is given again so that a file without this key yields the same colour as no
        // file at all. Change both places together.
        FDiscontinuedCompColor = ini.ReadInteger("Preferences", "DiscontinuedCompColor", 255);
        FUserCompColor = ini.ReadInteger("Preferences", "UserCompColor", 0x8000);
    });
}

// Sections and keys must match those in ReadSettings. It is called from the destructor, so no
// exception may get out: that would end the program, hence the outer catch for everything.
void TMainVardel::WriteSettings()
{
    try {
        TvbkBinaryIniFile ini(FProductVersionHandler->IniFileName(), true);
        // The inner block catches a failed write while ini still exists, because PreventOverwrite
        // has to be called on it before it goes out of scope. Otherwise half-written settings
        // could replace the good file.
        try {
            ini.WriteString("General", "DefUserName", FDefUserName);
            ini.WriteString("General", "DefCompany", FDefCompany);
            ini.WriteStringList("General", "DefContact", FDefContact);
            ini.WriteInteger("Preferences", "DiscontinuedCompColor", FDiscontinuedCompColor);
            ini.WriteInteger("Preferences", "UserCompColor", FUserCompColor);
        } catch (...) {
            ini.PreventOverwrite();
        }
    } catch (...) {
        // The previous settings file stays.
    }
}

// ---------------------------------------------------------------------------
// Closing

bool TMainVardel::FormCloseQuery()
{
    // Returns true when the window may close. With nothing changed it does so without a question.
    if (!FModified && !FMasterChanged)
        return true;
    // No means close and drop the changes; only a failed save keeps the window open.
    if (!vbkAskYesNo(this, Tr("Save changes?")))
        return true;
    if (FMasterChanged) {
        if (!SaveMasterDatabase())
            return false;
        // Cleared at once, not at the end. If the user database then fails to save, the next
        // attempt to close does not write the master file again.
        FMasterChanged = false;
    }
    // Reached after every Yes, even if only the master database was changed.
    if (!SaveUserDatabase())
        return false;
    FModified = false;
    return true;
}

void TMainVardel::closeEvent(QCloseEvent* Event)
{
    // After a failed load there is nothing to save, so the window closes without a question.
    if (FLoadFailed) {
        Event->accept();
        return;
    }
    const bool canClose = vbkEventBoundary(this, [this] { return FormCloseQuery(); });
    if (canClose)
        Event->accept();
    else
        Event->ignore();
}

void TMainVardel::FileExitCmdExecute()
{
    // Goes through closeEvent, so leaving by the menu asks about unsaved changes just as the
    // window's close button does.
    close();
}

// ---------------------------------------------------------------------------
// Help

void TMainVardel::HelpHelpCmdExecute()
{
    OpenVardelHelp(*FProductVersionHandler);
}

void TMainVardel::HelpAboutCmdExecute()
{
    ShowAboutVardel(*FProductVersionHandler, this);
}

// ---------------------------------------------------------------------------
// The envelope on the "Info" tab

void TMainVardel::ShowEnvelopePlot(const TvbkCompressorPolynomial& Comp)
{
    const TvbkCompressorEnvelope& envelope = Comp.Envelope();
    if (envelope.NumPoints() < 2)
        return;
    // Removes the outline of the compressor shown before, which would otherwise stay under the new
    // one.
    PlotInfo->ClearCurves();
    std::unique_ptr<TvbkCurve> curve = PlotInfo->GetCurve();
    for (const auto& p : envelope.Points())
        curve->AddXY(p.Te, p.Tc);
    if (envelope.NumPoints() > 1)
        curve->AddXY(envelope.Points().front().Te, envelope.Points().front().Tc);
    // The first point has been added again by now, so the line ends where it began: an envelope
    // with corners A, B, C, D is drawn as A, B, C, D, A.
    curve->SetColor(clRed);
    curve->SetWidth(3);
    PlotInfo->DrawCurve(*curve);
    PlotInfo->XAxis().Title().SetValue("Te [" + TemperatureUnitStr() + "]");
    // For a transcritical compressor the vertical values are labelled as a pressure, Pgc, though
    // they come from the same Tc field of the points.
    PlotInfo->YAxis().Title().SetValue(Comp.Transcritical() ? "Pgc [" + PressureUnitStr() + "]"
                                                            : "Tc [" + TemperatureUnitStr() + "]");
    PlotInfo->XAxis().GridMajor().SetValue(true);
    PlotInfo->YAxis().GridMajor().SetValue(true);
    // The axis limits are worked out after the curve has been drawn, so that they fit its points.
    PlotInfo->AutoXMaxMin();
    PlotInfo->AutoYMaxMin();
    PlotInfo->AutoUpdate();
}
