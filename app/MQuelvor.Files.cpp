// The main window's File commands: new, open, reopen, save, save as and
// exit, the recent-files list and the caption that names the open file.
#include "MQuelvor.h"

#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkOpenSaveHandler.h"
#include "CvbkPageControl.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkProjectInputChecks.h"
#include "CvbkReopenMenu.h"
#include "CvbkTCWeatherTreeComboBox.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkMonthResultsTable.h"
#include "FvbkSummaryResultsGrid.h"
#include "FvbkWarningResultsTree.h"
#include "FSystem.h"
#include "UvbkEventBoundary.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// The folder of a file name without its trailing delimiter; empty for a
// bare name such as the untitled one.
std::string FolderOfFile(const std::string& FileName)
{
    return fs::path(FileName).parent_path().string();
}

// The current folder follows a file the dialogs chose; a project still
// untitled (a cancelled dialog) leaves it where it was.
void FollowFolderOf(std::string& CurrentFileDir, const std::string& FileName)
{
    const std::string folder = FolderOfFile(FileName);
    if (!folder.empty())
        CurrentFileDir = folder;
}

QString Format1(const QString& Format, const QString& Value)
{
    QString text = Format;
    const int at = text.indexOf("%s");
    if (at >= 0)
        text.replace(at, 2, Value);
    return text;
}

}  // namespace

void TFQuelvor::BuildFileCommands()
{
    const auto action = [this](const char* Name, const char* Caption, const char* Hint) {
        auto* a = new QAction(Caption, this);
        a->setObjectName(Name);
        a->setToolTip(Hint);
        a->setStatusTip(Hint);
        return a;
    };
    FileNewProject = action("FileNewProject", "New Project", "New project");
    FileOpenProjectCmd = action("FileOpenProjectCmd", "Open Project...", "Open Project");
    FileSaveProjectCmd = action("FileSaveProjectCmd", "Save Project", "Save Project");
    FileSaveProjectAsCmd = action("FileSaveProjectAsCmd", "Save Project As...", "Save Project As");
    FileExitCmd = action("FileExitCmd", "Exit", "Exit");
    FileNewProject->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    FileOpenProjectCmd->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    FileSaveProjectCmd->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    FileSaveProjectAsCmd->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    MenuFile->addAction(FileNewProject);
    MenuFile->addAction(FileOpenProjectCmd);
    ReopenProject = MenuFile->addMenu("Reopen Project");
    ReopenProject->setObjectName("ReopenProject");
    MenuFile->addSeparator();
    MenuFile->addAction(FileSaveProjectCmd);
    MenuFile->addAction(FileSaveProjectAsCmd);
    MenuFile->addSeparator();
    MenuFile->addAction(FileExitCmd);
    puProject = new QMenu(this);
    puProject->setObjectName("puProject");
    ToolBar1->addAction(FileNewProject);
    ToolBar1->addAction(FileOpenProjectCmd);
    if (auto* open = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(FileOpenProjectCmd))) {
        open->setMenu(puProject);
        open->setPopupMode(QToolButton::MenuButtonPopup);
    }
    ToolBar1->addSeparator();
    ToolBar1->addAction(FileSaveProjectCmd);
    ToolBar1->addAction(FileSaveProjectAsCmd);
    ToolBar1->addSeparator();
    ReopenMenuProject = new TvbkReopenMenu(this);
    ReopenMenuProject->SetReopenMenu(ReopenProject);
    ReopenMenuProject->SetReopenButtonMenu(puProject);
    ReopenMenuProject->SetMaxReopen(8);
    ReopenMenuProject->OnReopenClick = [this](const std::string& File) { return ReopenMenuProjectReopenClick(File); };

    TvbkOpenSaveHandler& handler = *OpenSaveHandlerProject;
    handler.OnNewFile = [this](TvbkOpenSaveHandler*) { NewProject(); };
    handler.OnOpenFile = [this](TvbkOpenSaveHandler*, const TvbkStringList& Files) {
        if (Files.Count() > 0)
            FOpenFailed = !OpenProject(Files[0]);
    };
    handler.OnSaveFile = [this](TvbkOpenSaveHandler*, const std::string& File) {
        // An invalid time of the week schedule refuses the save; its warning
        // shows at the edit.
        if (!GetValues())
            return false;
        SaveProject(File);
        return FLastSaveSucceeded;
    };
    handler.OnFileNameChange = [this](TvbkOpenSaveHandler*) { ProjectFileNameChange(); };
}

std::string TFQuelvor::GetDefaultDir() const
{
    return FSettings.FUseDefFileDir ? FSettings.FDefFileDir : FSettings.FCurrentFileDir;
}

void TFQuelvor::ProjectFileNameChange()
{
    FCaptionProjectName = QString::fromStdString(fs::path(OpenSaveHandlerProject->FileName()).filename().string());
    UpdateCaption();
}

void TFQuelvor::FileNewProjectExecute()
{
    // A window whose start failed has no project to work on.
    if (!FProject)
        return;
    OpenSaveHandlerProject->New();
    FSystemCount = 0;
}

void TFQuelvor::FileOpenProjectCmdExecute()
{
    if (!FProject)
        return;
    TvbkOpenSaveHandler& handler = *OpenSaveHandlerProject;
    handler.InitialOpenDir = GetDefaultDir();
    const std::string previous = handler.FileName();
    FOpenFailed = false;
    const bool opened = handler.Open();
    (void)opened;
    if (FOpenFailed)
        handler.SetFileName(previous);  // the open project stays, under its name
    handler.SetModified(true);
    FollowFolderOf(FSettings.FCurrentFileDir, handler.FileName());
}

bool TFQuelvor::ReopenMenuProjectReopenClick(const std::string& FileName)
{
    if (!FProject)
        return false;
    std::error_code ec;
    const bool exists = fs::is_regular_file(FileName, ec);
    // A folder is no project file: it is said as for a file that cannot be
    // read (a name that does not exist opens nothing: on the command line it
    // may be a language code).
    if (fs::is_directory(FileName, ec)) {
        vbkShowError(this, Format1(vbkTranslate("Could not read project file %s"), QString::fromStdString(FileName)));
        return false;
    }
    if (exists && OpenSaveHandlerProject->CanClose()) {
        const std::string previous = OpenSaveHandlerProject->FileName();
        OpenSaveHandlerProject->SetFileName(FileName);
        if (OpenProject(FileName)) {
            FSettings.FCurrentFileDir = FolderOfFile(FileName);
        } else {
            OpenSaveHandlerProject->SetFileName(previous);
        }
        OpenSaveHandlerProject->SetModified(true);
    }
    return exists;
}

void TFQuelvor::ClearProject()
{
    while (PCSystems->count() > 0)
        PCSystems->DeletePage(PCSystems->count() - 1);
    UpdateSystemButtons();
    if (FProject)
        FProject->Clear();
    CBPlotsToInclude->clear();
    ClearAllResults();
    FYearRunIncomplete = false;
    ClearLCC();
    FTabColor = 0;
    // No result is left, so neither is the mark, the time nor the progress of
    // the run that made it (year run and rating points alike).
    ImageWarning->clear();
    FResultIconIdx = 0;
    ImageWarning->setToolTip(vbkTranslate("No warnings"));
    ImageWarningRatingpoints->clear();
    FRatingPointsResultIconIdx = 0;
    ImageWarningRatingpoints->setToolTip(vbkTranslate("No warnings"));
    StopWatch->setText(QStringLiteral("00:00:00"));
    StopWatchRatingpoints->setText(QStringLiteral("00:00:00"));
    ProgressCalculating->setValue(0);
    ProgressCalculatingRatingpoints->setValue(0);
}

void TFQuelvor::NewProject()
{
    ClearProject();
    try {
        FWeatherDataHolder.SetSelectedFileName(FSettings.FDefaultWeatherData);
    } catch (const std::exception&) {
        // A year that cannot be read leaves the picker as it was.
    }
    CBWeatherTree->ShowHolderSelection();
    CBWeatherTreeValidSelection(true);
    PCECO->setCurrentIndex(0);
    PCResults->setCurrentIndex(0);
    PCMain->setCurrentIndex(0);
    PCReport->setCurrentIndex(0);
    FProject->RunSchedule().DefaultSchedule();
    ShowRunSchedule();
}

bool TFQuelvor::OpenProject(const std::string& FileName)
{
    // Read into a project of its own first: a file that cannot be read
    // leaves the open project, its pages and the recent files as they are.
    auto loaded = std::make_unique<TvbkPackProject>();
    loaded->SetWeatherDataHolder(&FWeatherDataHolder);
    if (!FWeatherDataHolder.ValidSelection()) {
        CBWeatherTree->SetDataHolder(&FWeatherDataHolder);
        try {
            FWeatherDataHolder.SetSelectedFileName(DefaultWeatherDataFile);
        } catch (const std::exception&) {
            // The project's own reference year follows.
        }
    }
    TvbkManufacturerList& database = GetManufacturerList(*FProductVersionHandler);
    if (!loaded->Load(FileName, database)) {
        vbkShowError(this, Format1(vbkTranslate("Could not read project file %s"), QString::fromStdString(FileName)));
        return false;
    }
    // A stored value that is no number cannot be shown in its edit, which
    // would put its own value in its place unseen: such a file is refused
    // as damaged, naming the fields, as the headless run refuses it.
    const std::vector<std::string> notNumbers = ProjectValuesThatAreNoNumbers(loaded->Systems());
    if (!notNumbers.empty()) {
        QString text = Format1(vbkTranslate("Could not read project file %s"), QString::fromStdString(FileName));
        for (const std::string& line : notNumbers)
            text += "\n\r" + QString::fromStdString(line);
        vbkShowError(this, text);
        return false;
    }
    FLoadingProject = true;
    ClearProject();
    FProject = std::move(loaded);
    LinkRatingPoints();
    FSystemCount = FProject->Systems().Count();
    for (int i = 0; i < FProject->Systems().Count(); ++i) {
        TvbkPackSystem& system = FProject->Systems().Items(i);
        const QString name = QString::fromStdString(system.SystemName());
        if (!IsSupportedSystem(system)) {
            vbkShowInformation(
                this,
                Format1(vbkTranslate("The system \"%s\" has an unsupported system type, and probably requires a "
                                     "newer version of Quelvor."),
                        name) +
                    "\n\r" +
                    Format1(vbkTranslate("The system \"%s\" will be ignored, and will not be saved."), name) +
                    "\n\r" + vbkTranslate("See Help > Updates..."));
            continue;
        }
        QStringList errors;
        for (const std::string& line : system.Properties().Pack().LoadErrors().Lines())
            errors << vbkTranslate("MT") + ": " + QString::fromStdString(line);
        for (const std::string& line : system.LTProperties().Pack().LoadErrors().Lines())
            errors << vbkTranslate("LT") + ": " + QString::fromStdString(line);
        if (!errors.isEmpty()) {
            QString text = vbkTranslate("The system \"%s\" contains %d compressors which failed to load. Please "
                                        "check whether they have been removed or renamed.");
            text = Format1(text, name);
            text.replace("%d", QString::number(errors.size()));
            for (const QString& line : errors)
                text += "\n\r" + line;
            vbkShowInformation(this, text);
        }
        AddSystemPage(system);
    }
    ReopenMenuProject->AddReopenItem(FileName);
    if (PCSystems->count() > 0) {
        PCSystems->setCurrentIndex(0);
        UpdateReference();
    }
    ShowEnergyPrices();
    EditCurrency->setText(QString::fromStdString(FProject->Currency));
    EditCurrencyChange();
    FLoadingProject = false;
    RebuildLCC();
    BuildChargeTable();
    ShowRunSchedule();
    ProjectToPages();
    LinkRatingPoints();
    RebuildReportPlotList();
    for (int i = 0; i < PCSystems->count(); ++i)
        SystemPage(i)->SysFrame->SetAllVisited(true);
    CBWeatherTree->ShowHolderSelection();
    CBWeatherTreeValidSelection(true);
    if (FInOverview)
        UpdateOverview();
    return true;
}

void TFQuelvor::ProjectToPages()
{
    EditProjectName->setText(QString::fromStdString(FProject->ProjectName));
    EditCustomer->setText(QString::fromStdString(FProject->Customer));
    MemoCreatedBy->setPlainText(QString::fromStdString(FProject->CreatedBy().Text()).trimmed());
    MemoComments->setPlainText(QString::fromStdString(FProject->Comments().Text()).trimmed());
    CBRepMonthDiagram->setChecked(FProject->IncMonthDiagram);
    CBRepMonthTable->setChecked(FProject->IncMonthTable);
    CBRepLCC->setChecked(FProject->IncLCC);
    CBRepCO2->setChecked(FProject->IncCO2);
    RBUseGwp100->setChecked(FProject->Use100YearGwp);
    RBUseGwp20->setChecked(FProject->Use20YearGwp);
    CBRepSystemsOverview->setChecked(FProject->IncOverview);
    EditAddToAmb->SetValue(FProject->AddToAmb().GetValue());
}

void TFQuelvor::FileSaveProjectCmdExecute()
{
    if (!FProject)
        return;
    TvbkOpenSaveHandler& handler = *OpenSaveHandlerProject;
    // An invalid time of the week schedule refuses before any dialog.
    if (!GetValues())
        return;
    handler.InitialSaveDir = GetDefaultDir();
    handler.Save();
    handler.SetModified(true);
    FollowFolderOf(FSettings.FCurrentFileDir, handler.FileName());
}

void TFQuelvor::FileSaveProjectAsCmdExecute()
{
    if (!FProject)
        return;
    TvbkOpenSaveHandler& handler = *OpenSaveHandlerProject;
    // An invalid time of the week schedule refuses before any dialog.
    if (!GetValues())
        return;
    handler.InitialSaveDir = GetDefaultDir();
    handler.SaveAs();
    handler.SetModified(true);
    FollowFolderOf(FSettings.FCurrentFileDir, handler.FileName());
}

void TFQuelvor::SaveProject(const std::string& FileName)
{
    FLastSaveSucceeded = SaveProjectFile(FileName);
    if (FLastSaveSucceeded) {
        ReopenMenuProject->AddReopenItem(FileName);
    } else {
        // The file the save left or could not write, and the system's reason.
        const std::string location = FLastSaveLeftPart ? FileName + ".part" : FileName;
        QString text = Format1(vbkTranslate("Failed saving project! Please contact support. Location: %s"),
                               QString::fromStdString(location));
        if (!FLastSaveError.empty())
            text += "\n" + QString::fromStdString(FLastSaveError);
        vbkShowError(this, text);
    }
}

bool TFQuelvor::WithProjectToStore(
    const std::function<bool(TvbkPackProject& Project, const std::vector<TvbkPackSystem*>& Order)>& Write)
{
    std::vector<TvbkPackSystem*> order;
    for (int i = 0; i < PCSystems->count(); ++i)
        order.push_back(SystemPage(i)->System);
    // Only the systems with pages are stored (an unsupported one has none).
    if (static_cast<int>(order.size()) != FProject->Systems().Count()) {
        TvbkPackProject copy;
        copy.Assign(*FProject);
        copy.SetWeatherDataHolder(&FWeatherDataHolder);
        copy.Systems().Clear();
        for (TvbkPackSystem* system : order) {
            auto clone = std::make_unique<TvbkPackSystem>();
            clone->Assign(*system);
            copy.Systems().Add(std::move(clone));
        }
        return Write(copy, {});
    }
    return Write(*FProject, order);
}

bool TFQuelvor::SaveProjectFile(const std::string& FileName)
{
    GetValues();
    FLastSaveError.clear();
    FLastSaveLeftPart = false;
    return WithProjectToStore([&](TvbkPackProject& Project, const std::vector<TvbkPackSystem*>& Order) {
        const bool saved = Project.Save(FileName, Order);
        FLastSaveError = Project.SaveError();
        FLastSaveLeftPart = Project.SaveLeftPartFile();
        return saved;
    });
}

void TFQuelvor::FileExitCmdExecute()
{
    OpenSaveHandlerProject->SetModified(true);
    close();
}
