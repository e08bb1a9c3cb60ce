/*
 * Edits a private copy of a time profile, with a table and two charts. SetProfile clones the
 * caller's profile into FProfile, and the caller's object changes only when GetProfile copies the
 * clone back. Most definition controls reach the clone through ApplyControls, while the name, the
 * special days and table edits are written at once; RefreshProfile then redraws table and charts
 * from it. FInternalCall is raised while code fills controls, so that their handlers do not write
 * back half-filled values. SetProfile has to come before any command, as the commands work on
 * FProfile.
 */
#include "DvbkGenericProfile.h"

#include "CvbkChart.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkItemGrid.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkProfileStore.h"
#include "DImportProfile.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.FileUtils.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.StringList.h"
#include "Zav.Platform.DateUtils.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkGridUtil.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

// The position of a name is the numeric value of its duration unit, and the first six serve as
// interval units too. Reordering the table would change which unit a combo box entry stands for.
const char* const DurationNames[7] = {"Second", "Minute", "Hour", "Day", "Week", "Month", "Year"};
const char* const DayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
// Six low bits, one for each interval unit from second to month. It masks whatever a caller passes
// to SetIntervals.
constexpr TIntervalUnits AllIntervalUnits = 0x3F;
const int LabelWidth = 128;

constexpr TIntervalUnits Iu(TIntervalUnit U)
{
    return IntervalUnitBit(U);
}

// The interval units that fit a duration unit and its largest duration.
struct TDurationRange {
    TIntervalUnits Intervals;
    int Largest;
};

// The interval units are shorter than the duration unit itself. A duration in weeks, for example,
// allows hour and day as interval and at most 60 weeks; one in years allows four interval units
// but only 10 years.
TDurationRange DurationRange(TDurationUnit AUnit)
{
    using D = TDurationUnit;
    using I = TIntervalUnit;
    switch (AUnit) {
    case D::duSec:
    case D::duMin:
        return {Iu(I::iuSec), 60};
    case D::duHour:
        return {Iu(I::iuSec) | Iu(I::iuMin), 24};
    case D::duDay:
        return {Iu(I::iuMin) | Iu(I::iuHour), 50};
    case D::duWeek:
        return {Iu(I::iuHour) | Iu(I::iuDay), 60};
    case D::duMonth:
        return {Iu(I::iuHour) | Iu(I::iuDay) | Iu(I::iuWeek), 60};
    case D::duYear:
        return {Iu(I::iuHour) | Iu(I::iuDay) | Iu(I::iuWeek) | Iu(I::iuMonth), 10};
    }
    // Reached only with a value outside the enumeration: no interval unit fits and the duration is
    // held at 1.
    return {0, 1};
}

int RoundedInt(double Value)
{
    // The number fields deliver doubles. Rounding instead of cutting off keeps a 15 that arrives
    // as 14.9999999 from becoming 14; halves go away from zero.
    return static_cast<int>(std::lround(Value));
}

TvbkNumInp* IntegerField(QWidget* Parent, const char* Name, double Max)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDataType(dtLongint);
    edit->SetValidate(vaMessage);
    edit->SetMax(Max);
    // Zero and negative counts are out of range for each field made here. FieldsInRange later
    // compares the value with these same bounds, so a caller that changes the maximum changes that
    // test too.
    edit->SetMin(1);
    return edit;
}

TvbkNumInp* NumberField(QWidget* Parent, const char* Name)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDataType(dtDouble);
    edit->SetNumericType(ntFixed);
    edit->SetDigits(15);
    edit->SetDecimals(2);
    edit->SetValidate(vaMessage);
    // The bounds lie within the range of a double, so they exclude hardly any finite number. The
    // fields made here carry temperatures, loads, percentages and factors alike, and negative
    // values are allowed.
    edit->SetMax(1.1e308);
    edit->SetMin(-1.1e308);
    return edit;
}

QLabel* FieldLabel(const QString& Text, QWidget* Parent, QWidget* Buddy = nullptr)
{
    auto* label = new QLabel(Text, Parent);
    // One width for the labels lines up the fields of neighbouring rows. Rows with longer captions
    // widen their label afterwards.
    label->setFixedWidth(LabelWidth);
    if (Buddy != nullptr) {
        label->setBuddy(Buddy);
    }
    return label;
}

// A row panel without margins.
QWidget* RowPanel(QWidget* Parent, const char* Name, QHBoxLayout*& Layout)
{
    // The row is a widget of its own and not just a layout, so that a single setVisible call hides
    // its label, field and combo box together. The layout goes back through the reference
    // parameter for the caller to fill.
    auto* panel = new QWidget(Parent);
    panel->setObjectName(QString::fromLatin1(Name));
    Layout = new QHBoxLayout(panel);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(4);
    return panel;
}

QString TwoDigits(int Value)
{
    return QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0'));
}

}  // namespace

double ProfileEditorUnitSec(TDurationUnit AUnit)
{
    return ProfileDurationUnitSec(AUnit);
}

// Scans the format from left to right, replaces each known token and copies other characters as
// they are. "dddd hh:nn" for a Monday at half past six gives "Monday 06:30", with the day name in
// the user's language. Minutes are "nn"; a lone "m" or "h" is no token and stays as text.
QString FormatProfileTime(const std::string& AFormat, double ADateTime)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDateTime(ADateTime, year, month, day, hour, minute, second, msec);
    const int weekday = DayOfTheWeek(ADateTime);
    QString text;
    // compare cuts the length at the end of the string, so a token that would run past the end
    // just does not match.
    const auto starts = [&](size_t At, const char* Token) { return AFormat.compare(At, std::strlen(Token), Token) == 0; };
    for (size_t i = 0; i < AFormat.size();) {
        // The longer token has to be tested first; otherwise "dddd" would be taken as "dd" twice
        // and show the day number two times.
        if (starts(i, "dddd")) {
            // The day number starts at 1 for the first name of the table, Monday, hence the
            // subtraction.
            text += vbkTranslate(DayNames[weekday - 1]);
            i += 4;
        } else if (starts(i, "dd")) {
            text += TwoDigits(day);
            i += 2;
        } else if (starts(i, "mmmm")) {
            text += vbkTranslate(MonthNames[month - 1]);
            i += 4;
        } else if (starts(i, "hh")) {
            text += TwoDigits(hour);
            i += 2;
        } else if (starts(i, "nn")) {
            text += TwoDigits(minute);
            i += 2;
        } else if (starts(i, "ss")) {
            text += TwoDigits(second);
            i += 2;
        } else {
            text += QLatin1Char(AFormat[i]);
            ++i;
        }
    }
    return text;
}

// ---------------------------------------------------------------------------
// Construction

TvbkGenericProfileDlg::TvbkGenericProfileDlg(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler)
    : QDialog(AOwner), FProductVersionHandler(AProductVersionHandler)
{
    setObjectName(QStringLiteral("vbkGenericProfileDlg"));
    setWindowTitle(vbkTranslate("Profile Editor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // The translated texts are kept because they are also the key by which a combo box entry is
    // turned back into its unit. Filling and looking up must use these same strings, and no two of
    // them may be equal.
    for (const char* name : DurationNames) {
        FDurationStrings.push_back(vbkTranslate(name));
    }
    for (int i = 0; i < 6; ++i) {
        FIntervalStrings.push_back(vbkTranslate(DurationNames[i]));
    }
    // One open dialog serves all opening commands and lives as long as the editor, which lets it
    // keep the folder of the last chosen file.
    FOpenDialog = std::make_unique<TvbkOpenDialog>(this);
    FOpenDialog->Filter = vbkTranslate("All files").toStdString() + " (*.*)|*.*";
    FOpenDialog->FileMustExist = true;
    FOpenDialog->PathMustExist = true;
    FSaveDialog = std::make_unique<TvbkSaveDialog>(this);
    FSaveDialog->OverwritePrompt = true;
    // Controls first, handlers second: the starting values are set before a handler is connected.
    // The property setters below need both the controls and the translated unit names.
    CreateControls();
    ConnectControls();
    SetStandAlone(true);
    SetShowLoadBSim(false);
    SetShowDuration(true);
    SetShowDurationValue(true);
    SetShowInterval(true);
    SetShowIntervalValue(true);
    SetShowRelative(true);
    SetShowDimensioning(true);
    SetShowConstContrib(true);
    // Both setters end in CBDurationUnitChange, which combines the two sets. The interval box is
    // therefore complete only after the second one has run.
    SetDurations(AllDurationUnits);
    SetIntervals(AllIntervalUnits);
    SetGridColors(SGProfile->Grid());
    resize(1080, 660);
}

TvbkGenericProfileDlg::~TvbkGenericProfileDlg() = default;

void TvbkGenericProfileDlg::CreateControls()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    FileMenu = MainMenu->addMenu(vbkTranslate("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    // Makes a menu command with its object name and, when a hint is given, the same text as tool
    // tip and status tip.
    const auto command = [](QMenu* Menu, const char* Name, const char* Caption, const char* Hint) {
        QAction* action = Menu->addAction(vbkTranslate(Caption));
        action->setObjectName(QString::fromLatin1(Name));
        if (Hint != nullptr) {
            action->setToolTip(vbkTranslate(Hint));
            action->setStatusTip(vbkTranslate(Hint));
        }
        return action;
    };
    OpenProfileCmd = command(FileMenu, "OpenProfileCmd", "Open Profile...", "Open profile");
    OpenProfileCmd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveProfileCmd = command(FileMenu, "SaveProfileCmd", "Save Profile", "Save profile");
    SaveProfileCmd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FileMenu->addSeparator();
    LoadBSimCmd = command(FileMenu, "LoadBSimCmd", "Load BSim profile...", nullptr);
    FileMenu->addSeparator();
    ImportProfileCmd = command(FileMenu, "ImportProfileCmd", "Import Profile...", "Import profile");
    ExportProfileMenu = FileMenu->addMenu(vbkTranslate("Export profile"));
    ExportProfileMenu->setObjectName(QStringLiteral("ExportProfileMenu"));
    ExportToTextCmd = command(ExportProfileMenu, "ExportToTextCmd", "Export to text", "Export to text");
    ExportToExcelCmd = command(ExportProfileMenu, "ExportToExcelCmd", "Export to Excel", "Export to Excel");
    FileMenu->addSeparator();
    ExitCmd = FileMenu->addAction(vbkTranslate("Exit"));
    ExitCmd->setObjectName(QStringLiteral("ExitCmd"));
    QMenu* profileMenu = MainMenu->addMenu(vbkTranslate("&Profile"));
    UpdateProfileCmd = profileMenu->addAction(vbkTranslate("Update Profile"));
    // The object name differs from the member name. Code that finds the action by name has to use
    // this string.
    UpdateProfileCmd->setObjectName(QStringLiteral("GenerateProfileCmd"));
    UpdateProfileCmd->setToolTip(vbkTranslate("Generate profile"));
    profileMenu->addSeparator();
    profileMenu->addSeparator();
    InitializeProfileCmd = profileMenu->addAction(vbkTranslate("Initialize Profile"));
    InitializeProfileCmd->setObjectName(QStringLiteral("InitializeProfileCmd"));
    InitializeProfileCmd->setToolTip(vbkTranslate("Initialize profile"));
    main->setMenuBar(MainMenu);

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->addAction(OpenProfileCmd);
    ToolBar->addAction(SaveProfileCmd);
    ToolBar->addAction(ExitCmd);
    main->addWidget(ToolBar);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // Neither side can be dragged down to nothing, so the table and the charts stay reachable.
    Splitter->setChildrenCollapsible(false);
    main->addWidget(Splitter, 1);

    // Left: the definition and the table.
    auto* left = new QWidget(Splitter);
    left->setObjectName(QStringLiteral("PanelLeft"));
    auto* leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(6, 6, 2, 6);
    leftLayout->setSpacing(6);

    PanelDefinition = new QGroupBox(vbkTranslate("Profile definition"), left);
    PanelDefinition->setObjectName(QStringLiteral("PanelDefinition"));
    PanelDefinition->setFixedWidth(300);
    auto* def = new QVBoxLayout(PanelDefinition);
    def->setSpacing(6);

    // One variable is used for all rows: each RowPanel call points it at the new panel's layout,
    // so the widgets of a row must be added before the next call.
    QHBoxLayout* row = nullptr;
    EditProfileName = new QLineEdit(PanelDefinition);
    EditProfileName->setObjectName(QStringLiteral("EditProfileName"));
    LblProfileName = new QLabel(vbkTranslate("Profile name:"), PanelDefinition);
    LblProfileName->setBuddy(EditProfileName);
    def->addWidget(LblProfileName);
    def->addWidget(EditProfileName);

    PanelDuration = RowPanel(PanelDefinition, "PanelDuration", row);
    // The 50 is only a starting bound. CBDurationUnitChange replaces it by the largest duration of
    // the chosen unit.
    EditDuration = IntegerField(PanelDuration, "EditDuration", 50);
    EditDuration->SetValue(1);
    EditDuration->setFixedWidth(56);
    LblDuration = FieldLabel(vbkTranslate("Profile duration:"), PanelDuration, EditDuration);
    CBDurationUnit = new QComboBox(PanelDuration);
    CBDurationUnit->setObjectName(QStringLiteral("CBDurationUnit"));
    row->addWidget(LblDuration);
    row->addWidget(EditDuration);
    row->addWidget(CBDurationUnit, 1);
    def->addWidget(PanelDuration);

    PanelInterval = RowPanel(PanelDefinition, "PanelInterval", row);
    EditInterval = IntegerField(PanelInterval, "EditInterval", 2147483647.0);
    EditInterval->SetValue(15);
    EditInterval->setFixedWidth(56);
    LblInterval = FieldLabel(vbkTranslate("Time interval:"), PanelInterval, EditInterval);
    CBIntervalUnit = new QComboBox(PanelInterval);
    CBIntervalUnit->setObjectName(QStringLiteral("CBIntervalUnit"));
    row->addWidget(LblInterval);
    row->addWidget(EditInterval);
    row->addWidget(CBIntervalUnit, 1);
    def->addWidget(PanelInterval);

    CBRelativeProfile = new QCheckBox(vbkTranslate("Relative profile (values in %)"), PanelDefinition);
    CBRelativeProfile->setObjectName(QStringLiteral("CBRelativeProfile"));
    CBRelativeProfile->setChecked(true);
    def->addWidget(CBRelativeProfile);

    PanelConstContrib = RowPanel(PanelDefinition, "PanelConstContrib", row);
    EditConstContrib = NumberField(PanelConstContrib, "EditConstContrib");
    LblConstContrib = FieldLabel(vbkTranslate("Constant contribution:"), PanelConstContrib, EditConstContrib);
    LblConstContrib->setObjectName(QStringLiteral("LblConstContrib"));
    LblConstContrib->setFixedWidth(170);
    row->addWidget(LblConstContrib);
    row->addWidget(EditConstContrib, 1);
    def->addWidget(PanelConstContrib);

    PanelDimensioning = RowPanel(PanelDefinition, "PanelDimensioning", row);
    EditDimensioning = NumberField(PanelDimensioning, "EditDimensioning");
    LblDimensioning = FieldLabel(vbkTranslate("Dimensioning value:"), PanelDimensioning, EditDimensioning);
    LblDimensioning->setObjectName(QStringLiteral("LblDimensioning"));
    LblDimensioning->setFixedWidth(170);
    row->addWidget(LblDimensioning);
    row->addWidget(EditDimensioning, 1);
    def->addWidget(PanelDimensioning);

    CGBWeek = new TvbkCheckGroupBox(vbkTranslate("Profile varies during week:"), PanelDefinition);
    CGBWeek->setObjectName(QStringLiteral("CGBWeek"));
    CGBWeek->SetCollapsable(false);
    // The controls in this box are placed by coordinates and not by a layout, so the box cannot
    // find its own height. The last row ends at 154 + 22 = 176, just inside the 182.
    CGBWeek->setFixedHeight(182);
    LblDays = new QLabel(vbkTranslate("Define day(s) with special profile:"), CGBWeek);
    LblDays->setGeometry(10, 24, 260, 18);
    CBDays = new QComboBox(CGBWeek);
    CBDays->setObjectName(QStringLiteral("CBDays"));
    CBDays->setGeometry(10, 44, 150, 24);
    LblDays->setBuddy(CBDays);
    RBAsProfile = new QRadioButton(vbkTranslate("As profile"), CGBWeek);
    RBAsProfile->setObjectName(QStringLiteral("RBAsProfile"));
    RBAsProfile->setGeometry(10, 76, 110, 22);
    RBAsProfile->setChecked(true);
    RBConstant = new QRadioButton(vbkTranslate("Constant ="), CGBWeek);
    RBConstant->setObjectName(QStringLiteral("RBConstant"));
    RBConstant->setGeometry(10, 102, 110, 22);
    EditConstant = NumberField(CGBWeek, "EditConstant");
    EditConstant->setGeometry(124, 102, 90, 22);
    LblConstantUnit = new QLabel(QStringLiteral("%"), CGBWeek);
    LblConstantUnit->setObjectName(QStringLiteral("LblConstantUnit"));
    LblConstantUnit->setGeometry(220, 102, 50, 22);
    RBProfilePlus = new QRadioButton(vbkTranslate("Profile +"), CGBWeek);
    RBProfilePlus->setObjectName(QStringLiteral("RBProfilePlus"));
    RBProfilePlus->setGeometry(10, 128, 110, 22);
    EditProfilePlus = NumberField(CGBWeek, "EditProfilePlus");
    EditProfilePlus->setGeometry(124, 128, 90, 22);
    LblProfilePlusUnit = new QLabel(QStringLiteral("%"), CGBWeek);
    LblProfilePlusUnit->setObjectName(QStringLiteral("LblProfilePlusUnit"));
    LblProfilePlusUnit->setGeometry(220, 128, 50, 22);
    RBProfileMult = new QRadioButton(vbkTranslate("Profile *"), CGBWeek);
    RBProfileMult->setObjectName(QStringLiteral("RBProfileMult"));
    RBProfileMult->setGeometry(10, 154, 110, 22);
    EditProfileMult = NumberField(CGBWeek, "EditProfileMult");
    EditProfileMult->setGeometry(124, 154, 90, 22);
    def->addWidget(CGBWeek);

    row = new QHBoxLayout();
    InitProfileBtn = new QPushButton(vbkTranslate("Initialize Profile"), PanelDefinition);
    InitProfileBtn->setObjectName(QStringLiteral("InitProfileBtn"));
    InitProfileBtn->setToolTip(vbkTranslate("Initialize profile"));
    GenerateBtn = new QPushButton(vbkTranslate("Update Profile"), PanelDefinition);
    GenerateBtn->setObjectName(QStringLiteral("GenerateBtn"));
    GenerateBtn->setToolTip(vbkTranslate("Generate profile"));
    // Push buttons in a dialog are automatic default buttons unless told otherwise, and pressing
    // Enter in a field would then click one. Here Enter has to stay with the number fields and the
    // table, so it is switched off for the buttons of this panel.
    InitProfileBtn->setAutoDefault(false);
    GenerateBtn->setAutoDefault(false);
    row->addWidget(InitProfileBtn);
    row->addWidget(GenerateBtn);
    def->addLayout(row);
    BtnLoadBSim = new QPushButton(vbkTranslate("Load BSim profile..."), PanelDefinition);
    BtnLoadBSim->setObjectName(QStringLiteral("BtnLoadBSim"));
    BtnLoadBSim->setAutoDefault(false);
    BtnLoadBSim->hide();
    def->addWidget(BtnLoadBSim);
    def->addStretch(1);

    row = new QHBoxLayout();
    row->setSpacing(4);
    row->addStretch(1);
    BtnOK = new QPushButton(vbkTranslate("OK"), PanelDefinition);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(false);
    BtnOK->setAutoDefault(false);
    BtnCancel = new QPushButton(vbkTranslate("Cancel"), PanelDefinition);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    row->addWidget(BtnOK);
    row->addWidget(BtnCancel);
    def->addLayout(row);
    leftLayout->addWidget(PanelDefinition);

    // The table's captions are not translated.
    PanelTable = new QGroupBox(QStringLiteral("Profile values"), left);
    PanelTable->setObjectName(QStringLiteral("PanelTable"));
    PanelTable->setMinimumWidth(250);
    auto* table = new QVBoxLayout(PanelTable);
    SGProfile = new TvbkItemGrid(PanelTable);
    SGProfile->setObjectName(QStringLiteral("SGProfile"));
    SGProfile->SetColumnKindsStream({0, 0, 0, static_cast<int>(ckFloatEdit), 0, 0});
    SGProfile->SetColCount(2);
    SGProfile->SetRowCount(2);
    // Row 0 is the heading and column 0 the time, neither of them editable. Profile item i is
    // therefore found in row i + 1, a shift that FillGrid, ReadGrid and the table's change handler
    // all use.
    SGProfile->SetFixedCols(1);
    SGProfile->SetFixedRows(1);
    SGProfile->SetDefaultDrawing(true);
    // Enter moves down, so a column of values can be typed one after the other.
    SGProfile->SetEnterDirection(edDown);
    table->addWidget(SGProfile);
    leftLayout->addWidget(PanelTable, 1);

    // Right: the chart book under the preview choice.
    PanelPlot = new QWidget(Splitter);
    PanelPlot->setObjectName(QStringLiteral("PanelPlot"));
    auto* plot = new QVBoxLayout(PanelPlot);
    plot->setContentsMargins(2, 6, 6, 6);
    row = new QHBoxLayout();
    CBPreview = new QComboBox(PanelPlot);
    CBPreview->setObjectName(QStringLiteral("CBPreview"));
    CBPreview->setMinimumWidth(100);
    LblPreview = new QLabel(QStringLiteral("Preview:"), PanelPlot);
    LblPreview->setBuddy(CBPreview);
    row->addWidget(LblPreview);
    row->addWidget(CBPreview);
    row->addStretch(1);
    plot->addLayout(row);
    ChartBook = new QTabWidget(PanelPlot);
    ChartBook->setObjectName(QStringLiteral("ChartBook"));
    // This chart is page 0 for the whole life of the dialog. PlotProfile removes and rebuilds only
    // the pages behind it.
    FProfileChart = new TvbkChart(ChartBook);
    FProfileChart->setObjectName(QStringLiteral("ChartProfile"));
    ChartBook->addTab(FProfileChart, vbkTranslate("Profile"));
    plot->addWidget(ChartBook, 1);

    Splitter->addWidget(left);
    Splitter->addWidget(PanelPlot);
    // With the factors 0 and 1 the additional width of an enlarged window goes to the charts.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
}

void TvbkGenericProfileDlg::ConnectControls()
{
    connect(ExitCmd, &QAction::triggered, this, vbkGuarded(this, [this](bool) { ExitCmdExecute(); }));
    connect(OpenProfileCmd, &QAction::triggered, this, vbkGuarded(this, [this](bool) { OpenProfileCmdExecute(); }));
    connect(SaveProfileCmd, &QAction::triggered, this, vbkGuarded(this, [this](bool) { SaveProfileCmdExecute(); }));
    connect(ImportProfileCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](bool) { ImportProfileCmdExecute(); }));
    connect(ExportToTextCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](bool) { ExportToTextCmdExecute(); }));
    connect(ExportToExcelCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](bool) { ExportToExcelCmdExecute(); }));
    connect(LoadBSimCmd, &QAction::triggered, this, vbkGuarded(this, [this](bool) { LoadBSimCmdExecute(); }));
    // The button and the menu item run the same command, so a change to the command reaches both.
    connect(BtnLoadBSim, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { LoadBSimCmdExecute(); }));
    connect(UpdateProfileCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](bool) { GenerateProfileCmdExecute(); }));
    connect(InitializeProfileCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](bool) { InitializeProfileCmdExecute(); }));
    connect(GenerateBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { GenerateProfileCmdExecute(); }));
    connect(InitProfileBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { InitializeProfileCmdExecute(); }));
    connect(BtnOK, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnOKClick(); }));
    connect(BtnCancel, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));

    // textEdited comes only from typing, not from setText. The name goes into the working copy at
    // once, so saving proposes it even when the profile was not updated before.
    connect(EditProfileName, &QLineEdit::textEdited, this, vbkGuarded(this, [this](const QString& Text) {
                if (FInternalCall || !FProfile) {
                    return;
                }
                FProfile->SetProfileName(Text.toStdString());
                FModified = true;
            }));
    // activated is sent only when the user picks an entry. Code that sets the index itself must
    // call CBDurationUnitChange afterwards, as ShowLoadedDefinition does.
    connect(CBDurationUnit, &QComboBox::activated, this, vbkGuarded(this, [this](int) { CBDurationUnitChange(); }));
    EditDuration->OnChange = [this](QObject*) { vbkEventBoundary(this, [this] { DurationValueChange(); }); };
    // clicked is not sent by setChecked either, so UpdateControls calls the handler itself after
    // setting the box.
    connect(CBRelativeProfile, &QCheckBox::clicked, this, vbkGuarded(this, [this](bool) { CBRelativeProfileClick(); }));
    // These two fields only mark the profile as modified. Their numbers reach the working copy
    // later, in ApplyControls.
    const auto modified = [this](QObject*) {
        if (!FInternalCall) {
            FModified = true;
        }
    };
    EditConstContrib->OnChange = modified;
    EditDimensioning->OnChange = modified;
    CGBWeek->OnCheck = [this](QObject*) {
        vbkEventBoundary(this, [this] {
            if (FInternalCall) {
                return;
            }
            FModified = true;
            // When the box is ticked, the controls are filled again from the stored record of the
            // selected day.
            if (CGBWeek->Checked()) {
                CBDaysChange();
            }
        });
    };
    connect(CBDays, &QComboBox::activated, this, vbkGuarded(this, [this](int) { CBDaysChange(); }));
    for (QRadioButton* radio : {RBAsProfile, RBConstant, RBProfilePlus, RBProfileMult}) {
        connect(radio, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { RBAsProfileClick(); }));
    }
    // A changed number is stored by the same method as a changed choice, because that method
    // writes the whole record of the selected day.
    const auto specialDay = [this](QObject*) { vbkEventBoundary(this, [this] { RBAsProfileClick(); }); };
    EditConstant->OnChange = specialDay;
    EditProfilePlus->OnChange = specialDay;
    EditProfileMult->OnChange = specialDay;
    connect(CBPreview, &QComboBox::activated, this, vbkGuarded(this, [this](int) {
                if (!FInternalCall) {
                    PlotPreview();
                }
            }));
    SGProfile->OnFloatChanged = [this](QObject*, int, int ARow, double Value) {
        vbkEventBoundary(this, [&] {
            // Row 0 is the heading, so valid rows run from 1 to ItemCount; other rows and edits
            // before SetProfile are ignored.
            if (!FProfile || ARow < 1 || ARow > FProfile->ItemCount()) {
                return;
            }
            // A table edit goes into the working copy at once.
            FProfile->SetSIProfileValueIdx(ARow - 1, GridValueToSI(Value));
            // Only the charts are drawn again. The table already shows the new value and need not
            // be refilled while the user is working in it.
            FillProfileCurve();
            PlotPreview();
        });
    };
}

void TvbkGenericProfileDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    vbkEventBoundary(this, [this] {
        ChartBook->setTabText(0, vbkTranslate("Profile"));
        // Each showing of the window starts on the profile page, whatever page was open when it
        // was closed.
        ChartBook->setCurrentIndex(0);
    });
}

// ---------------------------------------------------------------------------
// Properties

void TvbkGenericProfileDlg::SetShowDuration(bool Value)
{
    FShowDuration = Value;
    PanelDuration->setVisible(Value);
}

void TvbkGenericProfileDlg::SetShowDurationValue(bool Value)
{
    // Only the number is hidden. The field keeps its value, and ApplyControls still reads the
    // duration from it, so a hidden duration counts like a shown one.
    FShowDurationValue = Value;
    EditDuration->setVisible(Value);
}

void TvbkGenericProfileDlg::SetShowInterval(bool Value)
{
    // Unlike the duration, a hidden interval is also left out of the work: CBDurationUnitChange
    // does not fill its box, and ApplyControls keeps the interval of the working copy.
    FShowInterval = Value;
    PanelInterval->setVisible(Value);
}

void TvbkGenericProfileDlg::SetShowIntervalValue(bool Value)
{
    FShowIntervalValue = Value;
    EditInterval->setVisible(Value);
}

void TvbkGenericProfileDlg::SetShowRelative(bool Value)
{
    // The hidden check box still carries the flag, and ApplyControls goes on reading it.
    FShowRelative = Value;
    CBRelativeProfile->setVisible(Value);
}

void TvbkGenericProfileDlg::SetShowDimensioning(bool Value)
{
    FShowDimensioning = Value;
    PanelDimensioning->setVisible(Value);
}

void TvbkGenericProfileDlg::SetShowConstContrib(bool Value)
{
    FShowConstContrib = Value;
    PanelConstContrib->setVisible(Value);
}

void TvbkGenericProfileDlg::SetDurations(TDurationUnits Value)
{
    // Unknown bits are dropped. The box is then refilled before CBDurationUnitChange, because that
    // method derives the largest duration and the interval units from the entry now selected.
    FDurations = Value & AllDurationUnits;
    FillDurationCombo();
    CBDurationUnitChange();
}

void TvbkGenericProfileDlg::FillDurationCombo()
{
    CBDurationUnit->clear();
    for (int u = 0; u < 7; ++u) {
        // Units left out shift the later entries up. With Day, Week and Year offered, Week is
        // entry 1 although its unit value is 4; an index must therefore not be cast to a unit,
        // which is why look-ups go by text.
        if ((FDurations & DurationUnitBit(static_cast<TDurationUnit>(u))) != 0) {
            CBDurationUnit->addItem(FDurationStrings[static_cast<size_t>(u)]);
        }
    }
    CBDurationUnit->setCurrentIndex(CBDurationUnit->count() > 0 ? 0 : -1);
}

void TvbkGenericProfileDlg::SetIntervals(TIntervalUnits Value)
{
    // The set given here is the caller's wish. What the box offers is its overlap with the units
    // that fit the selected duration unit, found again at each change of that unit.
    FIntervals = Value & AllIntervalUnits;
    CBDurationUnitChange();
}

void TvbkGenericProfileDlg::SetStandAlone(bool Value)
{
    FStandAlone = Value;
    // The extension is set back in both modes. A caller that wants another one has to set it after
    // this call.
    FProfileFileExt = "prf";
    if (Value) {
        // Standing alone there is no caller to hand a result to, so the button only closes the
        // window and there is nothing to cancel. Embedded, the two buttons decide between accepted
        // and rejected.
        BtnOK->setText(QStringLiteral("Exit"));
        BtnCancel->hide();
    } else {
        BtnOK->setText(vbkTranslate("OK"));
        BtnCancel->show();
    }
    ExitCmd->setVisible(Value);
}

void TvbkGenericProfileDlg::SetShowLoadBSim(bool Value)
{
    FShowLoadBSim = Value;
    LoadBSimCmd->setVisible(Value);
    BtnLoadBSim->setVisible(Value);
}

// Translates the selected text back into its unit. With no selection, which happens when the
// profile's unit is not among those offered, the unit of the working copy counts; before
// SetProfile it is the day.
TDurationUnit TvbkGenericProfileDlg::ComboDurationUnit() const
{
    const QString text = CBDurationUnit->currentText();
    for (size_t u = 0; u < FDurationStrings.size(); ++u) {
        if (FDurationStrings[u] == text && CBDurationUnit->currentIndex() >= 0) {
            return static_cast<TDurationUnit>(u);
        }
    }
    return FProfile ? FProfile->DurationUnit() : TDurationUnit::duDay;
}

// Works like ComboDurationUnit: an empty selection leaves the unit of the working copy in force,
// or the hour while there is no copy yet.
TIntervalUnit TvbkGenericProfileDlg::ComboIntervalUnit() const
{
    const QString text = CBIntervalUnit->currentText();
    for (size_t u = 0; u < FIntervalStrings.size(); ++u) {
        if (FIntervalStrings[u] == text && CBIntervalUnit->currentIndex() >= 0) {
            return static_cast<TIntervalUnit>(u);
        }
    }
    return FProfile ? FProfile->IntervalUnit() : TIntervalUnit::iuHour;
}

int TvbkGenericProfileDlg::DurationUnitIndex(TDurationUnit AUnit) const
{
    // Gives -1 for a unit the box does not offer. Setting that index empties the selection, and
    // ComboDurationUnit then falls back to the profile's own unit instead of a wrong one.
    return CBDurationUnit->findText(FDurationStrings[static_cast<size_t>(AUnit)], Qt::MatchExactly);
}

int TvbkGenericProfileDlg::IntervalUnitIndex(TIntervalUnit AUnit) const
{
    return CBIntervalUnit->findText(FIntervalStrings[static_cast<size_t>(AUnit)], Qt::MatchExactly);
}

// ---------------------------------------------------------------------------
// Profile in and out

void TvbkGenericProfileDlg::SetProfile(const TvbkGenericProfile& AProfile, TvbkProfileStore* AStore)
{
    // The copy is created with the kind of the caller's profile before the contents are assigned,
    // because the kind decides how values are converted for the table.
    FProfile = std::make_unique<TvbkGenericProfile>(AProfile.ProfileKind());
    FProfile->Assign(AProfile);

    // The old series go before a new one is added, so a second SetProfile does not leave two
    // curves in the chart. FCurve must point at the new series before RefreshProfile draws into
    // it.
    ProfileChart()->ClearSeries();
    FCurve = FProfileChart->AddSeries(cskStepLine, vbkTranslate("Profile value"));
    FProfileChart->LeftAxis().SetTitle(vbkTranslate("Profile value"));
    FProfileChart->BottomAxis().SetTitle(vbkTranslate("Time") + QStringLiteral(" [s]"));

    FInternalCall = true;
    CBDays->clear();
    for (int d = 0; d < 7; ++d) {
        // Each entry carries its day number as data, 1 for Monday to 7 for Sunday. SelectedDay
        // reads that number and not the position.
        CBDays->addItem(vbkTranslate(DayNames[d]), d + 1);
    }
    CBDays->setCurrentIndex(0);
    FInternalCall = false;
    CBDaysChange();

    CBDurationUnitChange();
    // An absolute profile uses no dimensioning value, and without the switch the user cannot make
    // it relative, so the row would have no purpose.
    if (!FShowRelative && !FProfile->Relative()) {
        SetShowDimensioning(false);
    }
    // The controls have to be set before the table is drawn, because ValueHeading takes the unit
    // of the value column from the relative check box and not from the profile.
    UpdateControls();
    RefreshProfile();
    RBAsProfileClick();
    FProfileStore = AStore;
}

void TvbkGenericProfileDlg::GetProfile(TvbkGenericProfile& AProfile)
{
    // The table is read once more, so the result holds what it shows. Definition fields are not
    // applied here; whoever wants their latest entries has to run GenerateProfileCmdExecute first,
    // as ConfirmApply does on a yes.
    ReadGrid();
    AProfile.Assign(*FProfile);
}

// ---------------------------------------------------------------------------
// Controls and working copy

void TvbkGenericProfileDlg::UpdateControls()
{
    if (!FProfile) {
        return;
    }
    ShowLoadedDefinition();
    FInternalCall = true;
    // The flag is set silently and the click handler then called by hand, so that labels, units
    // and the enabling of the dimensioning field follow the loaded profile before the numbers are
    // filled in.
    CBRelativeProfile->setChecked(FProfile->Relative());
    FInternalCall = false;
    CBRelativeProfileClick();
    FInternalCall = true;
    // A relative profile's constant contribution is a percentage of the
    // dimensioning value, shown as it is stored.
    EditConstContrib->SetValue(FProfile->Relative() ? FProfile->ConstValue().GetSIValue()
                                                    : FProfile->ConstValue().GetValue());
    EditDimensioning->SetValue(FProfile->DimValue().GetValue());
    FInternalCall = false;
}

// Compares the numbers with the bounds of their fields. For weeks the largest duration is 60, so
// 61 fails, and so does an interval of 0. An interval that is not shown is not tested, since it is
// not applied either.
bool TvbkGenericProfileDlg::FieldsInRange()
{
    const auto inRange = [](TvbkNumInp* Edit) {
        const double value = Edit->Value();
        return value >= Edit->Min() && value <= Edit->Max();
    };
    return inRange(EditDuration) && (!FShowInterval || inRange(EditInterval));
}

bool TvbkGenericProfileDlg::ApplyControls()
{
    // A number the field refused is never applied; the field has shown
    // its range.
    if (!FieldsInRange()) {
        return false;
    }
    TDurationUnit durationUnit = ComboDurationUnit();
    // The interval starts out as the stored one and is replaced only when the user can see it.
    // Otherwise an empty hidden box would overwrite a valid interval.
    TIntervalUnit intervalUnit = FProfile->IntervalUnit();
    std::int32_t interval = FProfile->Interval();
    if (FShowInterval) {
        intervalUnit = ComboIntervalUnit();
        interval = RoundedInt(EditInterval->Value());
    }
    // Both units and both numbers go in with one call, so the profile is never given a new
    // duration together with an outdated interval.
    FProfile->SetProfileDurInt(durationUnit, intervalUnit, RoundedInt(EditDuration->Value()), interval);
    FProfile->SetProfileName(EditProfileName->text().toStdString());
    const bool relative = CBRelativeProfile->isChecked();
    if (relative != FProfile->Relative()) {
        FProfile->SetRelative(relative);
    }
    // Mirrors the display in UpdateControls: a percentage is stored without unit conversion, an
    // absolute contribution is converted from the user's unit. The two places have to treat the
    // flag alike, or a number would change by being shown and applied.
    if (relative) {
        FProfile->ConstValue().SetSIValue(EditConstContrib->Value());
    } else {
        FProfile->ConstValue().SetValue(EditConstContrib->Value());
    }
    FProfile->DimValue().SetValue(EditDimensioning->Value());
    // isHidden tells whether the box itself was hidden, even while the window is not on screen
    // yet; isVisible would be false then. With the box hidden, the week variation is switched off
    // whatever its tick says.
    FProfile->SetWeekVary(!CGBWeek->isHidden() && CGBWeek->Checked());
    return true;
}

// Adapts the fields to the selected duration unit: it sets the largest duration, puts the duration
// back to 1 and refills the interval box. Earlier entries are lost by this, so callers that show a
// stored profile must set its numbers afterwards.
void TvbkGenericProfileDlg::CBDurationUnitChange()
{
    const TDurationUnit unit = ComboDurationUnit();
    const TDurationRange range = DurationRange(unit);
    // The flag's former state is kept and put back at the end, because callers may have raised it
    // already. Simply clearing it would let their remaining steps run the change handlers.
    const bool internal = FInternalCall;
    FInternalCall = true;
    EditDuration->SetMax(range.Largest);
    EditDuration->SetValue(1);
    if (FShowInterval) {
        CBIntervalUnit->clear();
        for (int u = 0; u < 6; ++u) {
            const TIntervalUnits bit = IntervalUnitBit(static_cast<TIntervalUnit>(u));
            // A unit has to pass both sets. If the caller allows minute and hour and the duration
            // is in weeks, which take hour and day, only hour is left.
            if ((FIntervals & bit) != 0 && (range.Intervals & bit) != 0) {
                CBIntervalUnit->addItem(FIntervalStrings[static_cast<size_t>(u)]);
            }
        }
        CBIntervalUnit->setCurrentIndex(CBIntervalUnit->count() > 0 ? 0 : -1);
    }
    FInternalCall = internal;
    UpdateWeekPanelVisibility();
}

void TvbkGenericProfileDlg::DurationValueChange()
{
    UpdateWeekPanelVisibility();
}

void TvbkGenericProfileDlg::UpdateWeekPanelVisibility()
{
    // The weekday settings belong to a profile of exactly one day. 2 days or 24 hours do not count
    // as such and hide the box, the latter because the unit is hour and not day.
    const bool show = ComboDurationUnit() == TDurationUnit::duDay && RoundedInt(EditDuration->Value()) == 1;
    CGBWeek->setVisible(show);
}

QString TvbkGenericProfileDlg::ValueHeading() const
{
    const QString value = vbkTranslate("Value");
    if (CBRelativeProfile->isChecked()) {
        return value + QStringLiteral(" [%]");
    }
    // Blanks around the unit are removed, and a unit that is empty after that gives the bare word
    // without brackets.
    const std::string unit = FProfile ? FProfile->NonRelativeUnit() : std::string();
    QString trimmed = QString::fromStdString(unit).trimmed();
    return trimmed.isEmpty() ? value : value + QStringLiteral(" [") + trimmed + QStringLiteral("]");
}

// Brings captions, units and enabling in line with the check box. It does not touch the working
// copy: the flag itself goes in with ApplyControls, so until then the labels may be ahead of the
// stored profile.
void TvbkGenericProfileDlg::CBRelativeProfileClick()
{
    const QString unit = FProfile ? QString::fromStdString(FProfile->NonRelativeUnit()).trimmed() : QString();
    const QString contribution = vbkTranslate("Constant contribution");
    const QString profileValue = vbkTranslate("Profile value");
    QString axisTitle;
    if (CBRelativeProfile->isChecked()) {
        LblConstContrib->setText(contribution + QStringLiteral(" [%]:"));
        LblConstantUnit->setText(QStringLiteral("%"));
        LblProfilePlusUnit->setText(QStringLiteral("%"));
        LblDimensioning->setEnabled(true);
        EditDimensioning->setEnabled(true);
        // The axis carries the absolute unit for a relative profile too, since the curves are
        // drawn with GetUnitValueIdx, while the table and the contribution show percentages.
        axisTitle = unit.isEmpty() ? profileValue : profileValue + QStringLiteral(" [") + unit + QStringLiteral("]");
    } else {
        LblDimensioning->setEnabled(false);
        EditDimensioning->setEnabled(false);
        if (unit.isEmpty()) {
            LblConstContrib->setText(contribution + QStringLiteral(":"));
            LblConstantUnit->setText(QString());
            LblProfilePlusUnit->setText(QString());
            axisTitle = profileValue;
        } else {
            LblConstContrib->setText(contribution + QStringLiteral(" [") + unit + QStringLiteral("]:"));
            LblConstantUnit->setText(unit);
            LblProfilePlusUnit->setText(unit);
            axisTitle = profileValue + QStringLiteral(" [") + unit + QStringLiteral("]");
        }
    }
    SGProfile->SetCells(1, 0, ValueHeading().toStdString());
    FProfileChart->LeftAxis().SetTitle(axisTitle);
    // The preview chart is missing until PlotProfile has run for the first time.
    if (FPreviewChart != nullptr) {
        FPreviewChart->LeftAxis().SetTitle(axisTitle);
    }
    // This is also set when code calls the method while showing a profile. Those paths end with
    // RefreshProfile, which clears it again.
    FModified = true;
}

std::int32_t TvbkGenericProfileDlg::SelectedDay() const
{
    const int index = CBDays->currentIndex();
    // With nothing selected the first day, Monday, is used, so callers always get a number in the
    // range from 1 to 7.
    return index < 0 ? 1 : CBDays->itemData(index).toInt();
}

void TvbkGenericProfileDlg::UpdateSpecialDayEnabling()
{
    // A number and its unit are enabled only with their own radio button. With "As profile" none
    // of the three fields can be edited.
    EditConstant->setEnabled(RBConstant->isChecked());
    LblConstantUnit->setEnabled(RBConstant->isChecked());
    EditProfilePlus->setEnabled(RBProfilePlus->isChecked());
    LblProfilePlusUnit->setEnabled(RBProfilePlus->isChecked());
    EditProfileMult->setEnabled(RBProfileMult->isChecked());
}

// Shows the stored record of the selected day; RBAsProfileClick is the way back. Both treat a
// relative profile's numbers as percentages without conversion, and they must go on matching.
void TvbkGenericProfileDlg::CBDaysChange()
{
    if (!FProfile) {
        return;
    }
    const bool internal = FInternalCall;
    // Without this flag the first field filled below would trigger RBAsProfileClick, which stores
    // all fields together and would write the numbers of the previous day into the newly selected
    // one.
    FInternalCall = true;
    const TvbkSISpecialProfileDay& day = FProfile->GetSpecialDay(SelectedDay());
    switch (day.SpecialDayHandling) {
    case TSpecialDayHandling::sdhAsProfile:
        RBAsProfile->setChecked(true);
        break;
    case TSpecialDayHandling::sdhConstant:
        RBConstant->setChecked(true);
        break;
    case TSpecialDayHandling::sdhProfilePlus:
        RBProfilePlus->setChecked(true);
        break;
    case TSpecialDayHandling::sdhProfileMult:
        RBProfileMult->setChecked(true);
        break;
    }
    const bool relative = FProfile->Relative();
    EditConstant->SetValue(relative ? day.ConstVal().GetSIValue() : day.ConstVal().GetValue());
    EditProfilePlus->SetValue(relative ? day.PlusVal().GetSIValue() : day.PlusVal().GetValue());
    // The factor has no unit, so it is shown and stored the same way for relative and absolute
    // profiles.
    EditProfileMult->SetValue(day.MultVal);
    UpdateSpecialDayEnabling();
    FInternalCall = internal;
    FModified = true;
}

void TvbkGenericProfileDlg::RBAsProfileClick()
{
    if (FInternalCall || !FProfile) {
        return;
    }
    // This is a reference into the working copy, so each assignment below takes effect at once,
    // without "Update Profile".
    TvbkSISpecialProfileDay& day = FProfile->GetSpecialDay(SelectedDay());
    if (RBConstant->isChecked()) {
        day.SpecialDayHandling = TSpecialDayHandling::sdhConstant;
    } else if (RBProfilePlus->isChecked()) {
        day.SpecialDayHandling = TSpecialDayHandling::sdhProfilePlus;
    } else if (RBProfileMult->isChecked()) {
        day.SpecialDayHandling = TSpecialDayHandling::sdhProfileMult;
    } else {
        day.SpecialDayHandling = TSpecialDayHandling::sdhAsProfile;
    }
    // All three numbers are stored, not only the one of the chosen button. A user who tries
    // another choice and returns finds the earlier number again.
    if (FProfile->Relative()) {
        day.ConstVal().SetSIValue(EditConstant->Value());
        day.PlusVal().SetSIValue(EditProfilePlus->Value());
    } else {
        day.ConstVal().SetValue(EditConstant->Value());
        day.PlusVal().SetValue(EditProfilePlus->Value());
    }
    day.MultVal = EditProfileMult->Value();
    UpdateSpecialDayEnabling();
    FModified = true;
}

// ---------------------------------------------------------------------------
// Table and charts

void TvbkGenericProfileDlg::RefreshProfile()
{
    if (!FProfile) {
        return;
    }
    const bool internal = FInternalCall;
    FInternalCall = true;
    CBPreview->clear();
    // A preview makes sense only over a longer time than the profile itself. A profile in days
    // with Day, Week and Year offered gives Week and Year.
    for (int u = static_cast<int>(FProfile->DurationUnit()) + 1; u < 7; ++u) {
        if ((FDurations & DurationUnitBit(static_cast<TDurationUnit>(u))) != 0) {
            CBPreview->addItem(FDurationStrings[static_cast<size_t>(u)]);
        }
    }
    // Nothing longer is left for a yearly profile, for example; the preview then shows one year,
    // so the box is never empty.
    if (CBPreview->count() == 0) {
        CBPreview->addItem(FDurationStrings[static_cast<size_t>(TDurationUnit::duYear)]);
    }
    CBPreview->setCurrentIndex(0);
    FInternalCall = internal;
    FProfile->InitProfile(0, 1);
    PlotProfile();
    FillGrid();
    // Cleared last, when table and charts have been drawn from the working copy. Handlers that run
    // later mark it again.
    FModified = false;
}

void TvbkGenericProfileDlg::FillProfileCurve()
{
    const std::int32_t count = FProfile->ItemCount();
    // One point more than there are items: the step line needs the end time of the last step to
    // give it a width. 24 hourly values make 25 points.
    std::vector<double> x(static_cast<size_t>(count) + 1);
    std::vector<double> y(x.size());
    FProfile->InitProfile(0, 1);
    for (std::int32_t i = 0; i <= count; ++i) {
        x[static_cast<size_t>(i)] = static_cast<double>(FProfile->GetProfileTime(i));
        y[static_cast<size_t>(i)] = FProfile->GetUnitValueIdx(i);
    }
    FCurve->SetPoints(x, y);
}

void TvbkGenericProfileDlg::PlotProfile()
{
    // The open page is remembered, because the preview page is deleted and made anew below and the
    // user would otherwise land on another page.
    const int active = ChartBook->currentIndex();
    FCurve->Clear();
    while (ChartBook->count() > 1) {
        QWidget* page = ChartBook->widget(ChartBook->count() - 1);
        ChartBook->removeTab(ChartBook->count() - 1);
        // Both pointers are cleared before the page is deleted. PlotPreview and the title code
        // test them and would otherwise use a destroyed chart.
        if (page == FPreviewChart) {
            FPreviewChart = nullptr;
            FTotalPlotCurve = nullptr;
        }
        // removeTab only takes the page out of the book and does not destroy it, so it has to be
        // deleted here.
        delete page;
    }
    ChartBook->setTabText(0, vbkTranslate("Profile"));

    FillProfileCurve();
    // The axis covers the whole duration in seconds: 2 days give 2 * 86400 = 172800.
    const double end = static_cast<double>(FProfile->Duration()) * ProfileEditorUnitSec(FProfile->DurationUnit());
    FProfileChart->BottomAxis().SetMinMax(0, end);

    FPreviewChart = new TvbkChart(ChartBook);
    FPreviewChart->setObjectName(QStringLiteral("ChartPreview"));
    // The titles are taken over from the first chart, where CBRelativeProfileClick has put the
    // unit, as the new chart starts without them.
    FPreviewChart->LeftAxis().SetTitle(FProfileChart->LeftAxis().Title());
    FPreviewChart->BottomAxis().SetTitle(FProfileChart->BottomAxis().Title());
    FTotalPlotCurve = FPreviewChart->AddSeries(cskStepLine, vbkTranslate("Total plot"));
    ChartBook->addTab(FPreviewChart, vbkTranslate("Preview"));
    PlotPreview();
    // The bound keeps the remembered page number valid should the book have fewer pages now.
    ChartBook->setCurrentIndex(active < 0 ? 0 : std::min(active, ChartBook->count() - 1));
}

void TvbkGenericProfileDlg::PlotPreview()
{
    // Nothing can be drawn before SetProfile and PlotProfile have created the copy and the curve.
    if (!FProfile || FTotalPlotCurve == nullptr) {
        return;
    }
    // Used when the selected text matches no unit, as with an empty box.
    TDurationUnit unit = TDurationUnit::duYear;
    const QString text = CBPreview->currentText();
    for (size_t u = 0; u < FDurationStrings.size(); ++u) {
        if (FDurationStrings[u] == text) {
            unit = static_cast<TDurationUnit>(u);
        }
    }
    const double end = ProfileEditorUnitSec(unit);
    FTotalPlotCurve->Clear();
    FProfile->InitProfile(0, 1);
    std::vector<double> x;
    std::vector<double> y;
    double t = static_cast<double>(FProfile->GetProfileTime(0));
    // Runs past the last item on purpose, so that the profile is continued over the preview time.
    // The end itself is included: with a start at 0, a week of 604800 s in steps of 3600 s gives
    // 169 points. The interval has to be positive, since only t ends the loop.
    for (std::int32_t index = 0; t <= end; ++index) {
        x.push_back(static_cast<double>(FProfile->GetProfileTime(index)));
        y.push_back(FProfile->GetUnitValueIdx(index));
        t += FProfile->IntervalSec();
    }
    FTotalPlotCurve->SetPoints(x, y);
    FPreviewChart->BottomAxis().SetMinMax(0, end);
}

// Converts a stored value for the table. Relative loads are percentages and pass unchanged,
// absolute loads take the user's unit, and temperatures are converted without regard to the
// relative flag.
double TvbkGenericProfileDlg::GridValueFromSI(double AValue) const
{
    switch (FProfile->ProfileKind()) {
    case TProfileKind::pkTemperature:
        return TemperatureFromSI(AValue);
    case TProfileKind::pkCoolingCapacity:
        return FProfile->Relative() ? AValue : CoolingCapacityFromSI(AValue);
    case TProfileKind::pkHeatingCapacity:
        return FProfile->Relative() ? AValue : HeatingCapacityFromSI(AValue);
    }
    return AValue;
}

// Must stay the exact inverse of GridValueFromSI. ReadGrid sends every shown value back through
// it, so a difference between the two would shift the profile each time the table is read.
double TvbkGenericProfileDlg::GridValueToSI(double AValue) const
{
    switch (FProfile->ProfileKind()) {
    case TProfileKind::pkTemperature:
        return TemperatureToSI(AValue);
    case TProfileKind::pkCoolingCapacity:
        return FProfile->Relative() ? AValue : CoolingCapacityToSI(AValue);
    case TProfileKind::pkHeatingCapacity:
        return FProfile->Relative() ? AValue : HeatingCapacityToSI(AValue);
    }
    return AValue;
}

void TvbkGenericProfileDlg::FillGrid()
{
    SGProfile->Clear();
    const std::int32_t count = FProfile->ItemCount();
    // One more row than there are items, for the heading.
    SGProfile->SetRowCount(count + 1);
    SGProfile->SetCells(0, 0, vbkTranslate("Time").toStdString());
    SGProfile->SetCells(1, 0, ValueHeading().toStdString());
    const std::string format = FProfile->FormatStr();
    for (std::int32_t i = 0; i < count; ++i) {
        const TvbkSIProfileItem& item = FProfile->Item(i);
        // Without a format the time is shown as plain seconds. Otherwise the seconds become a
        // fraction of a day, as date-times count in days: 21600 / 86400 = 0.25, which is six hours
        // after the start of the day.
        const std::string time =
            format.empty() ? std::to_string(item.TimeSec)
                           : FormatProfileTime(format, FProfile->DayStart() + item.TimeSec / 86400.0).toStdString();
        SGProfile->SetCells(0, i + 1, time);
        SGProfile->SetFloatValue(1, i + 1, GridValueFromSI(item.Value));
    }
    SGProfile->AutosizeCols();
}

void TvbkGenericProfileDlg::ReadGrid()
{
    if (!FProfile) {
        return;
    }
    // The smaller of the two counts is used, so a table that does not match the working copy in
    // length neither reads missing rows nor writes missing items.
    const std::int32_t count = std::min(FProfile->ItemCount(), SGProfile->RowCount() - 1);
    for (std::int32_t r = 1; r <= count; ++r) {
        FProfile->SetSIProfileValueIdx(r - 1, GridValueToSI(SGProfile->FloatValue(1, r)));
    }
}

// ---------------------------------------------------------------------------
// Commands

void TvbkGenericProfileDlg::GenerateProfileCmdExecute()
{
    // If a number is out of its range, neither the working copy nor the display changes, and the
    // profile stays marked as modified.
    if (ApplyControls()) {
        RefreshProfile();
    }
}

void TvbkGenericProfileDlg::InitializeProfileCmdExecute()
{
    // Here the controls follow the profile and not the other way round: whatever the user had
    // entered without applying it is overwritten by the values of the emptied copy.
    FProfile->GenerateEmpty();
    CBDurationUnitChange();
    UpdateControls();
    // The special-day controls show the reset days too.
    CBDaysChange();
    RefreshProfile();
}

void TvbkGenericProfileDlg::ConfirmApply()
{
    // The question concerns only entries that still wait in the definition fields. After a no the
    // working copy stays as it is, including table edits and special days, which are in it
    // already.
    if (FModified && vbkAskYesNo(this, vbkTranslate("Profile is modified. Apply changes?"))) {
        GenerateProfileCmdExecute();
    }
}

void TvbkGenericProfileDlg::BtnOKClick()
{
    // The pending entries have to be settled before the window closes, because the caller fetches
    // the working copy afterwards and not the fields.
    ConfirmApply();
    if (FStandAlone) {
        close();
    } else {
        accept();
    }
}

// ---------------------------------------------------------------------------
// File commands

namespace {

const char* const ProfileSection = "Profile";
const char* const ProfileNameKey = "ProfileName";
const char* const OnlyAllowedValue = "This is the only allowable value!";
// The number before the equals sign is the unit's value and also its bit position, by which
// UnitList finds the text.
const char* const ShortUnitNames[7] = {"0=Sec", "1=Min", "2=Hour", "3=Day", "4=Week", "5=Month", "6=Year"};

std::string AllFilesFilter()
{
    return vbkTranslate("All files").toStdString() + " (*.*)|*.*";
}

QString Path(const std::string& AFileName)
{
    return QString::fromStdString(AFileName);
}

// The file name without folder and extension.
std::string BaseName(const std::string& AFileName)
{
    // Only the last extension is removed: "Office.v2.qcp" gives "Office.v2".
    return std::filesystem::path(AFileName).stem().string();
}

// The display name of a stored profile file: the name it holds when it
// loads as a binary ini file, else its file name without extension.
std::string StoredProfileName(const std::string& AFileName)
{
    try {
        TvbkBinaryIniFile ini(false);
        if (ini.LoadFromFile(AFileName, TvbkInputFormat::Profile)) {
            // A file that loads but holds no name gives an empty text here and not its file name;
            // the file name is used only when loading fails.
            return ini.ReadString(ProfileSection, ProfileNameKey, "");
        }
    } catch (const std::exception&) {
        // A damaged file counts by its file name.
    }
    return BaseName(AFileName);
}

bool SameProfileName(const std::string& A, const std::string& B)
{
    // Upper and lower case count as equal, so "Office" and "OFFICE" are one profile.
    return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) == 0;
}

// The units of a set as "3=Day,4=Week,6=Year", in unit order.
std::string UnitList(std::uint32_t AUnits, int ACount)
{
    std::string list;
    for (int u = 0; u < ACount; ++u) {
        // Day, Week and Year are the bits 3, 4 and 6, together 8 + 16 + 64 = 88. The count keeps
        // the loop within the units the set may hold, 7 for durations and 6 for intervals.
        if ((AUnits & (std::uint32_t{1} << u)) != 0) {
            if (!list.empty()) {
                list += ',';
            }
            list += vbkTranslate(ShortUnitNames[u]).toStdString();
        }
    }
    return list;
}

}  // namespace

std::string TvbkGenericProfileDlg::ProfilesFolder() const
{
    return GetProfilesFolder(FProductVersionHandler);
}

std::string TvbkGenericProfileDlg::ProfileFilter() const
{
    // Caption and pattern are separated by a bar. The extension "qcp" gives "Profile files
    // (*.qcp)|*.qcp".
    std::string filter =
        vbkTranslate("Profile files").toStdString() + " (*." + FProfileFileExt + ")|*." + FProfileFileExt;
    if (FStandAlone) {
        filter += "|" + AllFilesFilter();
    }
    return filter;
}

std::string TvbkGenericProfileDlg::ImportFilter()
{
    return vbkTranslate("Profile files").toStdString() + " (*.dat,*.txt,*.csv)|*.dat;*.txt;*.csv|" + AllFilesFilter();
}

std::string TvbkGenericProfileDlg::TextExportFilter()
{
    return vbkTranslate("Profile text files").toStdString() + " (*.txt)|*.txt";
}

std::string TvbkGenericProfileDlg::ExcelExportFilter()
{
    return vbkTranslate("Excel csv files").toStdString() + " (*.csv)|*.csv";
}

std::string TvbkGenericProfileDlg::BSimFilter()
{
    return vbkTranslate("Profile files").toStdString() + " (*.dat,*.txt)|*.dat;*.txt|" + AllFilesFilter();
}

std::string TvbkGenericProfileDlg::ChooseOpenFile(const QString& ATitle, const std::string& AFilter,
                                                  const std::string& AFolder, const std::string& ADefaultExt,
                                                  const std::string& AName)
{
    TvbkOpenDialog& dialog = *FOpenDialog;
    // The dialog object is shared by several commands, so title, filter, extension and name are
    // set on each call; otherwise those of the previous command would show up again.
    dialog.Title = ATitle.toStdString();
    dialog.Filter = AFilter;
    dialog.DefaultExt = ADefaultExt;
    dialog.FileName = AName;
    // An empty folder means "stay where the last file was" and leaves the dialog's folder alone.
    if (!AFolder.empty()) {
        dialog.InitialDir = AFolder;
    }
    // Cancelling and an empty name give the same empty result, which callers take as the sign to
    // stop.
    if (!dialog.Execute() || dialog.FileName.empty()) {
        return std::string();
    }
    // Commands that set no folder browse on where the last file was.
    dialog.InitialDir = AddTrailingBackslash(std::filesystem::path(dialog.FileName).parent_path().string());
    return dialog.FileName;
}

std::string TvbkGenericProfileDlg::ChooseSaveFile(const QString& ATitle, const std::string& AFilter,
                                                  const std::string& ADefaultExt)
{
    TvbkSaveDialog& dialog = *FSaveDialog;
    dialog.Title = ATitle.toStdString();
    dialog.Filter = AFilter;
    dialog.DefaultExt = ADefaultExt;
    // Saving always begins in the profiles folder with the profile's name proposed, unlike the
    // opening commands that go on in the last folder.
    dialog.InitialDir = ProfilesFolder();
    dialog.FileName = FProfile->ProfileName();
    if (!dialog.Execute() || dialog.FileName.empty()) {
        return std::string();
    }
    return dialog.FileName;
}

void TvbkGenericProfileDlg::ExitCmdExecute()
{
    close();
}

void TvbkGenericProfileDlg::OpenProfileCmdExecute()
{
    const std::string file =
        ChooseOpenFile(vbkTranslate("Open Profile"), ProfileFilter(), ProfilesFolder(), FProfileFileExt,
                       FProfile->ProfileName());
    if (!file.empty()) {
        LoadProfileFile(file);
    }
}

void TvbkGenericProfileDlg::ShowLoadedDefinition()
{
    FInternalCall = true;
    EditProfileName->setText(QString::fromStdString(FProfile->ProfileName()));
    CBDurationUnit->setCurrentIndex(DurationUnitIndex(FProfile->DurationUnit()));
    FInternalCall = false;
    // The unit has to be selected before this call, which derives the bounds from it, and the
    // numbers have to follow it, since it sets the duration to 1 and refills the interval box. The
    // flag is down in between and raised again for the second group.
    CBDurationUnitChange();
    FInternalCall = true;
    // The bound is taken from the profile's unit, so it fits the stored duration that is set next.
    EditDuration->SetMax(DurationRange(FProfile->DurationUnit()).Largest);
    EditDuration->SetValue(FProfile->Duration());
    EditInterval->SetValue(FProfile->Interval());
    CBIntervalUnit->setCurrentIndex(IntervalUnitIndex(FProfile->IntervalUnit()));
    FInternalCall = false;
    UpdateWeekPanelVisibility();
    // The visibility has just been decided from the duration. A hidden box keeps its old tick,
    // which does no harm, as ApplyControls ignores a hidden box.
    if (!CGBWeek->isHidden()) {
        FInternalCall = true;
        CGBWeek->SetChecked(FProfile->WeekVary());
        FInternalCall = false;
    }
}

void TvbkGenericProfileDlg::LoadProfileFile(const std::string& AFileName)
{
    // A file that does not load leaves the working copy and the controls
    // as they were.
    bool loaded = false;
    QString reason;
    try {
        loaded = FProfile->LoadProfile(AFileName);
    } catch (const std::exception& E) {
        // The reason is kept only for the message. An exception and a plain refusal are then
        // handled in one place.
        reason = QString::fromStdString(E.what());
    }
    if (!loaded) {
        QString text = vbkTranslate("The file \"%1\" holds no readable profile.").arg(Path(AFileName));
        if (!reason.isEmpty()) {
            text += QLatin1Char('\n') + reason;
        }
        vbkShowError(this, text);
        return;
    }
    CBDurationUnitChange();
    if (FStandAlone) {
        UpdateControls();
    } else {
        // The shown relative flag, constant contribution and dimensioning
        // value stay: "Update Profile" gives the file's shape the system's
        // own scaling.
        ShowLoadedDefinition();
    }
    RefreshProfile();
    // Puts the controls into the loaded profile and draws it again. For the embedded editor this
    // is the step that replaces the file's own scaling by the one shown.
    GenerateProfileCmdExecute();
}

bool TvbkGenericProfileDlg::FindExistingProfile()
{
    // The result is kept in two members for SaveProfileCmdExecute. Both are reset first, so that a
    // hit from an earlier search cannot be taken for a new one.
    FExistingFound = false;
    FExistingFileName.clear();
    const std::string name = FProfile->ProfileName();
    ScanFiles(
        ProfilesFolder(), "*." + FProfileFileExt, false,
        [&](const std::string& APath, const TvbkSearchRec&) {
            // The name held in the file is compared and not the file name. A file "a1" that holds
            // the name "Office" is therefore found for a profile called "Office".
            if (SameProfileName(StoredProfileName(APath), name)) {
                // The last match in name order wins.
                FExistingFileName = APath;
                FExistingFound = true;
            }
        },
        TvbkScanEvent());
    return FExistingFound;
}

void TvbkGenericProfileDlg::SaveProfileCmdExecute()
{
    // Asked before anything is written, because the file is made from the working copy and not
    // from the fields.
    ConfirmApply();
    // Embedded, a profile with a known name is written back to its own file without a file dialog.
    // Standing alone, the user always chooses the place.
    if (!FStandAlone && FindExistingProfile()) {
        const QString question =
            vbkTranslate("A profile with filename \"%1\" already exists.").arg(QString::fromStdString(FProfile->ProfileName())) +
            QStringLiteral("\n\r") + vbkTranslate("Overwrite existing file?");
        // A no ends the whole command. It does not lead on to the file dialog, so nothing is
        // saved.
        if (!vbkAskYesNo(this, question)) {
            return;
        }
        bool saved = false;
        try {
            saved = FProfile->SaveProfile(FExistingFileName);
        } catch (const std::exception&) {
            // The safe writer kept the file as it was.
            saved = false;
        }
        if (!saved) {
            vbkShowError(this, vbkTranslate("Failed saving to %1").arg(Path(FExistingFileName)));
        }
        return;
    }

    const std::string file = ChooseSaveFile(vbkTranslate("Save Profile"), ProfileFilter(), FProfileFileExt);
    if (file.empty()) {
        return;
    }
    // The file holds the name it is saved under, so that the profile lists
    // show it by that name.
    TvbkGenericProfile named(*FProfile);
    // The name is changed on a second copy first. If saving fails, the profile in the editor keeps
    // its old name.
    named.SetProfileName(BaseName(file));
    bool saved = false;
    try {
        saved = named.SaveProfile(file);
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved) {
        vbkShowError(this, vbkTranslate("Failed saving profile %1 to following location: %2")
                               .arg(QString::fromStdString(FProfile->ProfileName()), Path(file)));
        return;
    }
    // Only after a successful save does the editor take over the new name, in the working copy and
    // in the field.
    FProfile->SetProfileName(named.ProfileName());
    FInternalCall = true;
    EditProfileName->setText(QString::fromStdString(FProfile->ProfileName()));
    FInternalCall = false;
    FModified = false;
}

void TvbkGenericProfileDlg::ImportProfileCmdExecute()
{
    // An empty folder is passed, so the dialog opens where the last file was chosen.
    const std::string file = ChooseOpenFile(vbkTranslate("Import Profile"), ImportFilter(), std::string(),
                                            std::string(), std::string());
    if (file.empty()) {
        return;
    }
    TImportProfileDlg options(this);
    options.PanelInterval->setVisible(FShowInterval);
    options.CBIntervalUnit->clear();
    for (int u = 0; u < 6; ++u) {
        // The units come from the caller's set alone and are not narrowed by the selected duration
        // unit, because the length of an imported profile is not known yet.
        if ((FIntervals & IntervalUnitBit(static_cast<TIntervalUnit>(u))) != 0) {
            options.CBIntervalUnit->addItem(FIntervalStrings[static_cast<size_t>(u)]);
        }
    }
    options.CBIntervalUnit->setCurrentIndex(options.CBIntervalUnit->count() > 0 ? 0 : -1);
    if (options.exec() != QDialog::Accepted) {
        return;
    }
    if (options.RBPlain->isChecked()) {
        // The stored interval applies when the user could not enter one, as the panel is hidden
        // then.
        TIntervalUnit unit = FProfile->IntervalUnit();
        std::int32_t interval = FProfile->Interval();
        if (FShowInterval) {
            const QString text = options.CBIntervalUnit->currentText();
            // The box may hold only some of the units, so its index says nothing; the text leads
            // to the unit. Without a match the stored unit stays.
            for (size_t u = 0; u < FIntervalStrings.size(); ++u) {
                if (FIntervalStrings[u] == text) {
                    unit = static_cast<TIntervalUnit>(u);
                }
            }
            interval = RoundedInt(options.EditInterval->Value());
        }
        ImportPlainText(file, unit, interval);
    } else if (options.RBExcel->isChecked()) {
        ImportCsv(file);
    }
}

void TvbkGenericProfileDlg::ShowImported()
{
    // The bounds and interval units are renewed first, then the stored numbers are shown, then
    // table and charts are drawn from them.
    CBDurationUnitChange();
    UpdateControls();
    RefreshProfile();
}

void TvbkGenericProfileDlg::ImportPlainText(const std::string& AFileName, TIntervalUnit AIntervalUnit,
                                            std::int32_t AInterval)
{
    // A temperature profile is turned away before the file is touched, so neither the profile nor
    // the controls change.
    if (FProfile->ProfileKind() == TProfileKind::pkTemperature) {
        vbkShowWarning(this, vbkTranslate("Plain-text file import not supported when importing temperatures. "
                                          "Please use csv based import instead."));
        return;
    }
    // The question comes only for an absolute profile, whose values the import turns into
    // percentages. After a no the profile is left alone.
    if (!FProfile->Relative()) {
        const QString question =
            vbkTranslate("Values in \"%1\" will be treated as capacities, and converted to percent values. "
                         "Please use csv based import if you need more control over how data is imported.")
                .arg(Path(AFileName)) +
            QStringLiteral("\n\r") + vbkTranslate("Import file anyway?");
        if (!vbkAskYesNo(this, question)) {
            return;
        }
    }
    // A file the profile refuses leaves it as it was; the controls follow
    // only a successful import.
    FProfile->ImportFromTextFile(AFileName, FDurations, !FShowDurationValue, AIntervalUnit, AInterval);
    ShowImported();
}

void TvbkGenericProfileDlg::ImportCsv(const std::string& AFileName)
{
    try {
        FProfile->ImportFromExcel(AFileName);
    } catch (const EIniFileError&) {
        vbkShowError(this, vbkTranslate("The file could not be opened. It may be locked by another application."));
        return;
    }
    ShowImported();
}

void TvbkGenericProfileDlg::BuildExportComments(TvbkStringList& AComments) const
{
    // This remark goes to a setting the editor does not let the user change.
    const std::string only = vbkTranslate(OnlyAllowedValue).toStdString();
    AComments.Clear();
    // The seven lines are in a fixed order: duration, its unit, interval, its unit, relative flag,
    // constant contribution, dimensioning value. An unrestricted number gets an empty line instead
    // of none, as leaving it out would move the later remarks to the wrong setting.
    AComments.Add(FShowDuration && FShowDurationValue ? std::string() : only);
    AComments.Add(FShowDuration ? UnitList(FDurations, 7) : only);
    AComments.Add(FShowInterval && FShowIntervalValue ? std::string() : only);
    AComments.Add(FShowInterval ? UnitList(FIntervals, 6) : only);
    AComments.Add(FShowRelative ? vbkTranslate("0=False,1=True").toStdString() : only);
    AComments.Add(FShowConstContrib ? std::string() : only);
    AComments.Add(FShowDimensioning ? std::string() : only);
}

void TvbkGenericProfileDlg::ExportToTextCmdExecute()
{
    const std::string file = ChooseSaveFile(vbkTranslate("Export to text"), TextExportFilter(), "txt");
    if (!file.empty()) {
        // The working copy is written as it stands. Entries in the definition fields that were not
        // applied are not part of the export.
        FProfile->ExportToText(file);
    }
}

void TvbkGenericProfileDlg::ExportToExcelCmdExecute()
{
    const std::string file = ChooseSaveFile(vbkTranslate("Export to Excel"), ExcelExportFilter(), "csv");
    if (file.empty()) {
        return;
    }
    TvbkStringList comments;
    // The remarks are built for each export, because they depend on the fields currently shown and
    // the units currently offered.
    BuildExportComments(comments);
    FProfile->ExportToExcel(file, &comments);
}

void TvbkGenericProfileDlg::LoadBSimCmdExecute()
{
    const std::string file = ChooseOpenFile(vbkTranslate("Load BSim profile"), BSimFilter(), std::string(),
                                            std::string(), std::string());
    if (file.empty()) {
        return;
    }
    // Without a store of the caller's the BSim file is read for this load
    // only.
    TvbkProfileStore ownStore;
    // A store given to SetProfile is used by preference and must still exist at this point, since
    // only its address was kept.
    TvbkProfileStore& store = FProfileStore != nullptr ? *FProfileStore : ownStore;
    // False means that the user cancelled or chose nothing. The profile is unchanged then, so
    // there is nothing to show or save.
    if (!store.LoadBSimFile(*FProfile, file)) {
        return;
    }
    // The load has set the profile's definition as well as its values, so the fields are refreshed
    // before table and charts. The save that follows then works with fields that agree with the
    // profile.
    UpdateControls();
    RefreshProfile();
    // The new BSim profile is filed at once under its name.
    SaveProfileCmdExecute();
}
