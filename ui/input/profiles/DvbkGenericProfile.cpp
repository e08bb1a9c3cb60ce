#include "DvbkGenericProfile.h"

#include "CvbkChart.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkItemGrid.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"
#include "Zav.Platform.DateUtils.h"
#include "Zav.Units.BasicUnits.h"
#include "vbkGridUtil.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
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

namespace {

const char* const DurationNames[7] = {"Second", "Minute", "Hour", "Day", "Week", "Month", "Year"};
const char* const DayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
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
    return {0, 1};
}

int RoundedInt(double Value)
{
    return static_cast<int>(std::lround(Value));
}

TvbkNumInp* IntegerField(QWidget* Parent, const char* Name, double Max)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDataType(dtLongint);
    edit->SetValidate(vaMessage);
    edit->SetMax(Max);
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
    edit->SetMax(1.1e308);
    edit->SetMin(-1.1e308);
    return edit;
}

QLabel* FieldLabel(const QString& Text, QWidget* Parent, QWidget* Buddy = nullptr)
{
    auto* label = new QLabel(Text, Parent);
    label->setFixedWidth(LabelWidth);
    if (Buddy != nullptr) {
        label->setBuddy(Buddy);
    }
    return label;
}

// A row panel without margins.
QWidget* RowPanel(QWidget* Parent, const char* Name, QHBoxLayout*& Layout)
{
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

QString FormatProfileTime(const std::string& AFormat, double ADateTime)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDateTime(ADateTime, year, month, day, hour, minute, second, msec);
    const int weekday = DayOfTheWeek(ADateTime);
    QString text;
    const auto starts = [&](size_t At, const char* Token) { return AFormat.compare(At, std::strlen(Token), Token) == 0; };
    for (size_t i = 0; i < AFormat.size();) {
        if (starts(i, "dddd")) {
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
    for (const char* name : DurationNames) {
        FDurationStrings.push_back(vbkTranslate(name));
    }
    for (int i = 0; i < 6; ++i) {
        FIntervalStrings.push_back(vbkTranslate(DurationNames[i]));
    }
    CreateControls();
    ConnectControls();
    SetStandAlone(true);
    SetShowDuration(true);
    SetShowDurationValue(true);
    SetShowInterval(true);
    SetShowIntervalValue(true);
    SetShowRelative(true);
    SetShowDimensioning(true);
    SetShowConstContrib(true);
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
    ExitCmd = FileMenu->addAction(vbkTranslate("Exit"));
    ExitCmd->setObjectName(QStringLiteral("ExitCmd"));
    QMenu* profileMenu = MainMenu->addMenu(vbkTranslate("&Profile"));
    UpdateProfileCmd = profileMenu->addAction(vbkTranslate("Update Profile"));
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
    ToolBar->addAction(ExitCmd);
    main->addWidget(ToolBar);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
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

    QHBoxLayout* row = nullptr;
    EditProfileName = new QLineEdit(PanelDefinition);
    EditProfileName->setObjectName(QStringLiteral("EditProfileName"));
    LblProfileName = new QLabel(vbkTranslate("Profile name:"), PanelDefinition);
    LblProfileName->setBuddy(EditProfileName);
    def->addWidget(LblProfileName);
    def->addWidget(EditProfileName);

    PanelDuration = RowPanel(PanelDefinition, "PanelDuration", row);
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
    InitProfileBtn->setAutoDefault(false);
    GenerateBtn->setAutoDefault(false);
    row->addWidget(InitProfileBtn);
    row->addWidget(GenerateBtn);
    def->addLayout(row);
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
    SGProfile->SetFixedCols(1);
    SGProfile->SetFixedRows(1);
    SGProfile->SetDefaultDrawing(true);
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
    FProfileChart = new TvbkChart(ChartBook);
    FProfileChart->setObjectName(QStringLiteral("ChartProfile"));
    ChartBook->addTab(FProfileChart, vbkTranslate("Profile"));
    plot->addWidget(ChartBook, 1);

    Splitter->addWidget(left);
    Splitter->addWidget(PanelPlot);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
}

void TvbkGenericProfileDlg::ConnectControls()
{
    connect(ExitCmd, &QAction::triggered, this, vbkGuarded(this, [this](bool) { close(); }));
    connect(UpdateProfileCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](bool) { GenerateProfileCmdExecute(); }));
    connect(InitializeProfileCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](bool) { InitializeProfileCmdExecute(); }));
    connect(GenerateBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { GenerateProfileCmdExecute(); }));
    connect(InitProfileBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { InitializeProfileCmdExecute(); }));
    connect(BtnOK, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnOKClick(); }));
    connect(BtnCancel, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));

    connect(EditProfileName, &QLineEdit::textEdited, this, vbkGuarded(this, [this](const QString& Text) {
                if (FInternalCall || !FProfile) {
                    return;
                }
                FProfile->SetProfileName(Text.toStdString());
                FModified = true;
            }));
    connect(CBDurationUnit, &QComboBox::activated, this, vbkGuarded(this, [this](int) { CBDurationUnitChange(); }));
    EditDuration->OnChange = [this](QObject*) { vbkEventBoundary(this, [this] { DurationValueChange(); }); };
    connect(CBRelativeProfile, &QCheckBox::clicked, this, vbkGuarded(this, [this](bool) { CBRelativeProfileClick(); }));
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
            if (CGBWeek->Checked()) {
                CBDaysChange();
            }
        });
    };
    connect(CBDays, &QComboBox::activated, this, vbkGuarded(this, [this](int) { CBDaysChange(); }));
    for (QRadioButton* radio : {RBAsProfile, RBConstant, RBProfilePlus, RBProfileMult}) {
        connect(radio, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { RBAsProfileClick(); }));
    }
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
            if (!FProfile || ARow < 1 || ARow > FProfile->ItemCount()) {
                return;
            }
            // A table edit goes into the working copy at once.
            FProfile->SetSIProfileValueIdx(ARow - 1, GridValueToSI(Value));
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
    FShowDurationValue = Value;
    EditDuration->setVisible(Value);
}

void TvbkGenericProfileDlg::SetShowInterval(bool Value)
{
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
    FDurations = Value & AllDurationUnits;
    FillDurationCombo();
    CBDurationUnitChange();
}

void TvbkGenericProfileDlg::FillDurationCombo()
{
    CBDurationUnit->clear();
    for (int u = 0; u < 7; ++u) {
        if ((FDurations & DurationUnitBit(static_cast<TDurationUnit>(u))) != 0) {
            CBDurationUnit->addItem(FDurationStrings[static_cast<size_t>(u)]);
        }
    }
    CBDurationUnit->setCurrentIndex(CBDurationUnit->count() > 0 ? 0 : -1);
}

void TvbkGenericProfileDlg::SetIntervals(TIntervalUnits Value)
{
    FIntervals = Value & AllIntervalUnits;
    CBDurationUnitChange();
}

void TvbkGenericProfileDlg::SetStandAlone(bool Value)
{
    FStandAlone = Value;
    FProfileFileExt = "prf";
    if (Value) {
        BtnOK->setText(QStringLiteral("Exit"));
        BtnCancel->hide();
    } else {
        BtnOK->setText(vbkTranslate("OK"));
        BtnCancel->show();
    }
    ExitCmd->setVisible(Value);
    // The file menu and the tool bar hold only the Exit command here, so
    // neither is shown empty.
    FileMenu->menuAction()->setVisible(Value);
    ToolBar->setVisible(Value);
}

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
    FProfile = std::make_unique<TvbkGenericProfile>(AProfile.ProfileKind());
    FProfile->Assign(AProfile);

    ProfileChart()->ClearSeries();
    FCurve = FProfileChart->AddSeries(cskStepLine, vbkTranslate("Profile value"));
    FProfileChart->LeftAxis().SetTitle(vbkTranslate("Profile value"));
    FProfileChart->BottomAxis().SetTitle(vbkTranslate("Time") + QStringLiteral(" [s]"));

    FInternalCall = true;
    CBDays->clear();
    for (int d = 0; d < 7; ++d) {
        CBDays->addItem(vbkTranslate(DayNames[d]), d + 1);
    }
    CBDays->setCurrentIndex(0);
    FInternalCall = false;
    CBDaysChange();

    CBDurationUnitChange();
    if (!FShowRelative && !FProfile->Relative()) {
        SetShowDimensioning(false);
    }
    UpdateControls();
    RefreshProfile();
    RBAsProfileClick();
    FProfileStore = AStore;
}

void TvbkGenericProfileDlg::GetProfile(TvbkGenericProfile& AProfile)
{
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
    FInternalCall = true;
    EditProfileName->setText(QString::fromStdString(FProfile->ProfileName()));
    CBDurationUnit->setCurrentIndex(DurationUnitIndex(FProfile->DurationUnit()));
    FInternalCall = false;
    CBDurationUnitChange();
    FInternalCall = true;
    EditDuration->SetMax(DurationRange(FProfile->DurationUnit()).Largest);
    EditDuration->SetValue(FProfile->Duration());
    EditInterval->SetValue(FProfile->Interval());
    CBIntervalUnit->setCurrentIndex(IntervalUnitIndex(FProfile->IntervalUnit()));
    CBRelativeProfile->setChecked(FProfile->Relative());
    FInternalCall = false;
    UpdateWeekPanelVisibility();
    CBRelativeProfileClick();
    FInternalCall = true;
    // A relative profile's constant contribution is a percentage of the
    // dimensioning value, shown as it is stored.
    EditConstContrib->SetValue(FProfile->Relative() ? FProfile->ConstValue().GetSIValue()
                                                    : FProfile->ConstValue().GetValue());
    EditDimensioning->SetValue(FProfile->DimValue().GetValue());
    if (!CGBWeek->isHidden()) {
        CGBWeek->SetChecked(FProfile->WeekVary());
    }
    FInternalCall = false;
}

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
    TIntervalUnit intervalUnit = FProfile->IntervalUnit();
    std::int32_t interval = FProfile->Interval();
    if (FShowInterval) {
        intervalUnit = ComboIntervalUnit();
        interval = RoundedInt(EditInterval->Value());
    }
    FProfile->SetProfileDurInt(durationUnit, intervalUnit, RoundedInt(EditDuration->Value()), interval);
    FProfile->SetProfileName(EditProfileName->text().toStdString());
    const bool relative = CBRelativeProfile->isChecked();
    if (relative != FProfile->Relative()) {
        FProfile->SetRelative(relative);
    }
    if (relative) {
        FProfile->ConstValue().SetSIValue(EditConstContrib->Value());
    } else {
        FProfile->ConstValue().SetValue(EditConstContrib->Value());
    }
    FProfile->DimValue().SetValue(EditDimensioning->Value());
    FProfile->SetWeekVary(!CGBWeek->isHidden() && CGBWeek->Checked());
    return true;
}

void TvbkGenericProfileDlg::CBDurationUnitChange()
{
    const TDurationUnit unit = ComboDurationUnit();
    const TDurationRange range = DurationRange(unit);
    const bool internal = FInternalCall;
    FInternalCall = true;
    EditDuration->SetMax(range.Largest);
    EditDuration->SetValue(1);
    if (FShowInterval) {
        CBIntervalUnit->clear();
        for (int u = 0; u < 6; ++u) {
            const TIntervalUnits bit = IntervalUnitBit(static_cast<TIntervalUnit>(u));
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
    const bool show = ComboDurationUnit() == TDurationUnit::duDay && RoundedInt(EditDuration->Value()) == 1;
    CGBWeek->setVisible(show);
}

QString TvbkGenericProfileDlg::ValueHeading() const
{
    const QString value = vbkTranslate("Value");
    if (CBRelativeProfile->isChecked()) {
        return value + QStringLiteral(" [%]");
    }
    const std::string unit = FProfile ? FProfile->NonRelativeUnit() : std::string();
    QString trimmed = QString::fromStdString(unit).trimmed();
    return trimmed.isEmpty() ? value : value + QStringLiteral(" [") + trimmed + QStringLiteral("]");
}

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
    if (FPreviewChart != nullptr) {
        FPreviewChart->LeftAxis().SetTitle(axisTitle);
    }
    FModified = true;
}

std::int32_t TvbkGenericProfileDlg::SelectedDay() const
{
    const int index = CBDays->currentIndex();
    return index < 0 ? 1 : CBDays->itemData(index).toInt();
}

void TvbkGenericProfileDlg::UpdateSpecialDayEnabling()
{
    EditConstant->setEnabled(RBConstant->isChecked());
    LblConstantUnit->setEnabled(RBConstant->isChecked());
    EditProfilePlus->setEnabled(RBProfilePlus->isChecked());
    LblProfilePlusUnit->setEnabled(RBProfilePlus->isChecked());
    EditProfileMult->setEnabled(RBProfileMult->isChecked());
}

void TvbkGenericProfileDlg::CBDaysChange()
{
    if (!FProfile) {
        return;
    }
    const bool internal = FInternalCall;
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
    for (int u = static_cast<int>(FProfile->DurationUnit()) + 1; u < 7; ++u) {
        if ((FDurations & DurationUnitBit(static_cast<TDurationUnit>(u))) != 0) {
            CBPreview->addItem(FDurationStrings[static_cast<size_t>(u)]);
        }
    }
    if (CBPreview->count() == 0) {
        CBPreview->addItem(FDurationStrings[static_cast<size_t>(TDurationUnit::duYear)]);
    }
    CBPreview->setCurrentIndex(0);
    FInternalCall = internal;
    FProfile->InitProfile(0, 1);
    PlotProfile();
    FillGrid();
    FModified = false;
}

void TvbkGenericProfileDlg::FillProfileCurve()
{
    const std::int32_t count = FProfile->ItemCount();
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
    const int active = ChartBook->currentIndex();
    FCurve->Clear();
    while (ChartBook->count() > 1) {
        QWidget* page = ChartBook->widget(ChartBook->count() - 1);
        ChartBook->removeTab(ChartBook->count() - 1);
        if (page == FPreviewChart) {
            FPreviewChart = nullptr;
            FTotalPlotCurve = nullptr;
        }
        delete page;
    }
    ChartBook->setTabText(0, vbkTranslate("Profile"));

    FillProfileCurve();
    const double end = static_cast<double>(FProfile->Duration()) * ProfileEditorUnitSec(FProfile->DurationUnit());
    FProfileChart->BottomAxis().SetMinMax(0, end);

    FPreviewChart = new TvbkChart(ChartBook);
    FPreviewChart->setObjectName(QStringLiteral("ChartPreview"));
    FPreviewChart->LeftAxis().SetTitle(FProfileChart->LeftAxis().Title());
    FPreviewChart->BottomAxis().SetTitle(FProfileChart->BottomAxis().Title());
    FTotalPlotCurve = FPreviewChart->AddSeries(cskStepLine, vbkTranslate("Total plot"));
    ChartBook->addTab(FPreviewChart, vbkTranslate("Preview"));
    PlotPreview();
    ChartBook->setCurrentIndex(active < 0 ? 0 : std::min(active, ChartBook->count() - 1));
}

void TvbkGenericProfileDlg::PlotPreview()
{
    if (!FProfile || FTotalPlotCurve == nullptr) {
        return;
    }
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
    for (std::int32_t index = 0; t <= end; ++index) {
        x.push_back(static_cast<double>(FProfile->GetProfileTime(index)));
        y.push_back(FProfile->GetUnitValueIdx(index));
        t += FProfile->IntervalSec();
    }
    FTotalPlotCurve->SetPoints(x, y);
    FPreviewChart->BottomAxis().SetMinMax(0, end);
}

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
    SGProfile->SetRowCount(count + 1);
    SGProfile->SetCells(0, 0, vbkTranslate("Time").toStdString());
    SGProfile->SetCells(1, 0, ValueHeading().toStdString());
    const std::string format = FProfile->FormatStr();
    for (std::int32_t i = 0; i < count; ++i) {
        const TvbkSIProfileItem& item = FProfile->Item(i);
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
    const std::int32_t count = std::min(FProfile->ItemCount(), SGProfile->RowCount() - 1);
    for (std::int32_t r = 1; r <= count; ++r) {
        FProfile->SetSIProfileValueIdx(r - 1, GridValueToSI(SGProfile->FloatValue(1, r)));
    }
}

// ---------------------------------------------------------------------------
// Commands

void TvbkGenericProfileDlg::GenerateProfileCmdExecute()
{
    if (ApplyControls()) {
        RefreshProfile();
    }
}

void TvbkGenericProfileDlg::InitializeProfileCmdExecute()
{
    FProfile->GenerateEmpty();
    CBDurationUnitChange();
    UpdateControls();
    // The special-day controls show the reset days too.
    CBDaysChange();
    RefreshProfile();
}

void TvbkGenericProfileDlg::ConfirmApply()
{
    if (FModified && vbkAskYesNo(this, vbkTranslate("Profile is modified. Apply changes?"))) {
        GenerateProfileCmdExecute();
    }
}

void TvbkGenericProfileDlg::BtnOKClick()
{
    ConfirmApply();
    if (FStandAlone) {
        close();
    } else {
        accept();
    }
}
