/*
 * Lets the user edit the discharge side of one refrigerant pack: condenser type, capacity and
 * gas-cooler control, design data, free cooling and heat recovery. BuildForm creates the number
 * fields and registers them in FEdits with quantity and SI limits; SetValues then binds a pack
 * system and loads its model, and GetValues writes the fields back. A click on a condenser type
 * passes through UpdateLayout, which also stores the type in the model at once, and
 * UpdateStandardCondenser, which fills in standard sizes. Ranges are opened before values change
 * and applied again afterwards. Free cooling and heat recovery exclude each other.
 */
#include "FDischargeSide.h"
#include "UvbkPictureFile.h"

#include "CvbkCheckCollapse.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "CvbkProfileStore.h"
#include "UvbkEventBoundary.h"
#include "UvbkFrameEdits.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Base.FileUtils.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.Condenser.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

constexpr double NoLimit = NoEditLimit;
using Q = TvbkEditQuantity;
// Bounds of an opened range: wide enough that a value can be set in any display unit before the
// real limits are applied.
constexpr double WideLimit = 1e10;
constexpr int EditWidth = 70;
// SI temperatures are kelvin, so a limit of 20 °C is written KelvinOffset + 20.0 = 293.15. It also
// converts the condenser model values that are kept in °C.
constexpr double KelvinOffset = 273.15;

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

QString Str(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// The system types for which UpdateStandardCondenser proposes no sizes; stBoiler counts among
// them.
bool IsHeatPumpType(TvbkSystemType Type)
{
    return Type == stOneStageHP || Type == stTwoStageCascadeHP || Type == stOneStageTransHP || Type == stBoiler;
}

// Gives the concrete condenser class that belongs to the chosen type. The cast is on a reference,
// so a model of another class throws std::bad_cast instead of giving null.
template <class T>
const T& Model(const TvbkBasicCondenser& ACondenser)
{
    return dynamic_cast<const T&>(ACondenser);
}

// One row of caption, edit and unit in a grid.
void PlaceRow(QGridLayout* Grid, int Row, QLabel* Caption, TvbkNumInp* Edit, QLabel* Unit, int Column = 0)
{
    // Without a caption the first column stays free for a widget the caller places itself, such as
    // the radio button that introduces the field.
    if (Caption != nullptr) {
        Grid->addWidget(Caption, Row, Column);
    }
    Grid->addWidget(Edit, Row, Column + 1);
    Grid->addWidget(Unit, Row, Column + 2);
}

QGridLayout* NewGrid(QWidget* Parent)
{
    // Passing Parent to the constructor installs the grid as the parent's layout, so NewGrid fits
    // only a widget that has no layout yet.
    auto* grid = new QGridLayout(Parent);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(3);
    return grid;
}

QLabel* NewLabel(QWidget* Parent, const char* Text, const char* Name = nullptr)
{
    auto* label = new QLabel(Tr(Text), Parent);
    if (Name != nullptr) {
        label->setObjectName(QString::fromLatin1(Name));
    }
    return label;
}

}  // namespace

// ---- construction ---------------------------------------------------------------------

TFrameDischargeSide* TFrameDischargeSide::CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler)
{
    // AOwner becomes the Qt parent and deletes the frame with itself; with a null owner the caller
    // has to delete it.
    return new TFrameDischargeSide(AOwner, AVersionHandler);
}

// This signature has no version handler, which the frame needs to find the profiles folder and to
// open the profile editor, so it refuses with an exception.
TFrameDischargeSide* TFrameDischargeSide::Create(QWidget*)
{
    throw Exception("Use CreateVersion instead");
}

TFrameDischargeSide::TFrameDischargeSide(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler)
    : QFrame(AOwner), FProductVersionHandler(&AVersionHandler), FEdits(std::make_unique<TvbkFrameEdits>())
{
    setObjectName(QStringLiteral("FrameDischargeSide"));
    // Set directly and not through SetDiagramFolder, because that would call UpdateDiagram, which
    // uses the image label and radio buttons that BuildForm has yet to create.
    FDiagramFolder = GetExeDir() + "System diagrams/";
    BuildForm();
    for (TvbkCheckCollapse* box : {CGBHeatRecovery, CGBFreeCool, CGBFreeCooler, CGBAirCooled, CGBDryCooler,
                                   CGBEvaporative, CGBCoolingTower, CGBHybridCooler}) {
        box->SetAutoHeight(false);
    }
    // No system is bound yet, so this first pass shows the standard group with the air-cooled box
    // and hides the check boxes for fan and pump speed.
    UpdateLayout();
    UpdateUnits();
}

// Defined here, where TvbkFrameEdits is a complete type, as the unique_ptr needs that to delete
// FEdits.
TFrameDischargeSide::~TFrameDischargeSide() = default;

// Creates a foldable group box. HasCheck gives it a check box in the header; such a box stands for
// an option, and its caller sets OnCheck to hear of a tick.
TvbkCheckCollapse* TFrameDischargeSide::NewCollapse(QWidget* Parent, const char* Name, const char* Caption,
                                                    bool HasCheck)
{
    auto* box = new TvbkCheckCollapse(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->SetCaption(Tr(Caption));
    box->SetHasCheckBox(HasCheck);
    // Room for the whole caption beside the check box and the collapse button.
    QFont bold = box->font();
    bold.setBold(true);
    // The width is measured with the bold font. A caption of 150 pixels needs 150 + 16 + 40 = 206
    // with a check box and 190 without.
    box->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(box->Caption()) + (HasCheck ? 16 : 0) + 40);
    // The user has no way to tick a box without a check box, so it counts as checked from the
    // start.
    if (!HasCheck) {
        box->SetChecked(true);
    }
    // Folding changes the space the frame needs, so the surroundings are told each time.
    box->OnCollapseExpand = [this](QObject*) { vbkEventBoundary(this, [this] { NeedSizeChanged(); }); };
    return box;
}

// Creates a number field with its unit label and, if Caption is given, a caption label, and
// registers the three as one item. Nothing is placed in a layout here; the callers do that, mostly
// with PlaceRow. The label names derive from Name: EditTcMin gives EditTcMinLabel and
// EditTcMinUnit.
TvbkNumInp* TFrameDischargeSide::AddEdit(QWidget* Parent, const char* Name, const char* Caption, TvbkEditQuantity Kind,
                                         int Decimals, bool General)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDigits(12);
    edit->SetValidate(vaMessage);
    edit->SetNumericType(General ? ntGeneral : ntFixed);
    edit->SetDecimals(static_cast<std::uint16_t>(Decimals));
    edit->setFixedWidth(EditWidth);
    QLabel* caption = nullptr;
    if (Caption != nullptr) {
        caption = new QLabel(Tr(Caption), Parent);
        caption->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Label"));
        caption->setBuddy(edit);
    }
    auto* unit = new QLabel(Parent);
    unit->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Unit"));
    unit->setMinimumWidth(36);
    // Registration is what brings a field under unit conversion, limits and unit labels. Both
    // limits start open; SetLimits narrows them where needed.
    FEdits->Add({edit, caption, unit, Kind, NoLimit, NoLimit, {}});
    return edit;
}

// Null for a field that is not registered and also for one created without a caption, so callers
// that cannot rule this out have to test the result.
QLabel* TFrameDischargeSide::CaptionLabel(const TvbkNumInp* Edit) const
{
    const TvbkFrameEdits::TItem* info = FEdits->Find(Edit);
    return info != nullptr ? info->Caption : nullptr;
}

QLabel* TFrameDischargeSide::UnitLabel(const TvbkNumInp* Edit) const
{
    const TvbkFrameEdits::TItem* info = FEdits->Find(Edit);
    return info != nullptr ? info->Unit : nullptr;
}

// Stores limits in SI units; they take effect at the next UpdateMaxMin. Edit must come from
// AddEdit, because the item found is used directly.
void TFrameDischargeSide::SetLimits(TvbkNumInp* Edit, double MinSI, double MaxSI)
{
    TvbkFrameEdits::TItem* info = FEdits->Find(Edit);
    info->MinSI = MinSI;
    info->MaxSI = MaxSI;
}

// Builds the whole form once, from the constructor. The order counts: FNonStdHost has to exist
// before the design boxes that are its children, and the enabling rules at the end read widgets of
// several groups, so they run when everything is in place.
void TFrameDischargeSide::BuildForm()
{
    auto* root = new QGridLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->setHorizontalSpacing(9);
    root->setVerticalSpacing(5);

    // Condenser type and diagram.
    GBCondenserType = NewCollapse(this, "GBCondenserType", "Condenser type:", false);
    {
        auto* column = new QVBoxLayout(GBCondenserType);
        column->setSpacing(2);
        auto radio = [&](const char* Name, const char* Caption) {
            auto* button = new QRadioButton(Tr(Caption), GBCondenserType);
            button->setObjectName(QString::fromLatin1(Name));
            column->addWidget(button);
            // Qt emits clicked for a user's click but not for setChecked, so the default below and
            // CheckTypeButton can select a type without starting a new layout and sizing.
            connect(button, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { CondenserTypeClick(); }));
            return button;
        };
        RBAirCooled = radio("RBAirCooled", "Air cooled");
        RBEvaporative = radio("RBEvaporative", "Evaporative condenser");
        RBCoolingTower = radio("RBCoolingTower", "Cooling tower");
        RBWaterCooled = radio("RBWaterCooled", "Water cooled");
        RBDryCooler = radio("RBDryCooler", "Dry cooler");
        RBHybridCooler = radio("RBHybridCooler", "Hybrid cooler");
        RBAirCooled->setChecked(true);
    }
    ImageCond = new QLabel(this);
    ImageCond->setObjectName(QStringLiteral("ImageCond"));
    ImageCond->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ImageCond->setMinimumSize(220, 236);

    // Condenser capacity control.
    GBStandard = NewCollapse(this, "GBStandard", "", false);
    auto* standard = new QHBoxLayout(GBStandard);
    standard->setSpacing(9);
    GBCondCapCtrl = NewCollapse(GBStandard, "GBCondCapCtrl", "Condenser capacity control:", false);
    {
        auto* grid = NewGrid(GBCondCapCtrl);
        auto ctrlRadio = [&](const char* Name, const char* Caption) {
            auto* button = new QRadioButton(Tr(Caption), GBCondCapCtrl);
            button->setObjectName(QString::fromLatin1(Name));
            connect(button, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { CondCtrlClick(); }));
            return button;
        };
        RBTcCst = ctrlRadio("RBTcCst", "Constant Tc:");
        EditTcCst = AddEdit(GBCondCapCtrl, "EditTcCst", nullptr, Q::Temperature);
        grid->addWidget(RBTcCst, 0, 0);
        // The radio button in column 0 takes the place of the caption, hence the null.
        PlaceRow(grid, 0, nullptr, EditTcCst, UnitLabel(EditTcCst));
        RBTcTAmb = ctrlRadio("RBTcTAmb", "Tc = Tamb +");
        EditTcTAmbAlpha = AddEdit(GBCondCapCtrl, "EditTcTAmbAlpha", nullptr, Q::None, 2);
        // The alpha field is hidden and gets no grid cell, yet SetValues and GetValues still carry
        // its value, so a factor stored in the model survives a load and a write-back.
        EditTcTAmbAlpha->hide();
        UnitLabel(EditTcTAmbAlpha)->hide();
        LblTcTamb = NewLabel(GBCondCapCtrl, "* Tamb +", "LblTcTamb");
        LblTcTamb->hide();
        EditTcTAmbBeta = AddEdit(GBCondCapCtrl, "EditTcTAmbBeta", nullptr, Q::TemperatureDiff);
        grid->addWidget(RBTcTAmb, 1, 0);
        PlaceRow(grid, 1, nullptr, EditTcTAmbBeta, UnitLabel(EditTcTAmbBeta));
        RBFanRunningWithCompressor = ctrlRadio("RBFanRunningWithCompressor", "Fan running with compressor(s)");
        grid->addWidget(RBFanRunningWithCompressor, 2, 0, 1, 3);
        EditTcMin = AddEdit(GBCondCapCtrl, "EditTcMin", "Minimum Tc:", Q::Temperature);
        PlaceRow(grid, 3, CaptionLabel(EditTcMin), EditTcMin, UnitLabel(EditTcMin));
        EditDTsc = AddEdit(GBCondCapCtrl, "EditDTsc", "Subcooling:", Q::TemperatureDiff);
        PlaceRow(grid, 4, CaptionLabel(EditDTsc), EditDTsc, UnitLabel(EditDTsc));
        CBSpeedCtrlFans = new QCheckBox(Tr("Speed controlled fans"), GBCondCapCtrl);
        CBSpeedCtrlFans->setObjectName(QStringLiteral("CBSpeedCtrlFans"));
        grid->addWidget(CBSpeedCtrlFans, 5, 0, 1, 3);
        CBSpeedCtrlPump = new QCheckBox(Tr("Speed controlled pump"), GBCondCapCtrl);
        CBSpeedCtrlPump->setObjectName(QStringLiteral("CBSpeedCtrlPump"));
        grid->addWidget(CBSpeedCtrlPump, 6, 0, 1, 3);
        grid->setRowStretch(7, 1);
        // Radio buttons with the same parent exclude each other, so checking this one settles the
        // choice among the three of this group and leaves those of other boxes alone.
        RBTcTAmb->setChecked(true);
    }
    standard->addWidget(GBCondCapCtrl, 0, Qt::AlignTop);
    // Holds FNonStdHost while the standard group is shown. UpdateLayout moves the host between
    // this slot and FTransSlot, so the design boxes exist once for both groups.
    FStandardSlot = new QVBoxLayout();
    standard->addLayout(FStandardSlot);

    // Gas-cooler control.
    GBTranscritical = NewCollapse(this, "GBTranscritical", "", false);
    auto* trans = new QHBoxLayout(GBTranscritical);
    trans->setSpacing(9);
    // A widget of its own, so that folding the groups reaches its layout.
    auto* transLeftPanel = new QWidget(GBTranscritical);
    transLeftPanel->setObjectName(QStringLiteral("PanelTransControls"));
    auto* transLeft = new QVBoxLayout(transLeftPanel);
    transLeft->setContentsMargins(0, 0, 0, 0);
    GBCondCapCtrlSub = NewCollapse(GBTranscritical, "GBCondCapCtrlSub", "Subcritical control:", false);
    {
        auto* grid = NewGrid(GBCondCapCtrlSub);
        RBTcTAmbSc = new QRadioButton(Tr("Tc = Tamb +"), GBCondCapCtrlSub);
        RBTcTAmbSc->setObjectName(QStringLiteral("RBTcTAmbSc"));
        connect(RBTcTAmbSc, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { CondCtrlClick(); }));
        EditTcTAmbAlphaSub = AddEdit(GBCondCapCtrlSub, "EditTcTAmbAlphaSub", nullptr, Q::None, 2);
        EditTcTAmbAlphaSub->hide();
        UnitLabel(EditTcTAmbAlphaSub)->hide();
        LblTcTambSub = NewLabel(GBCondCapCtrlSub, "* Tamb +", "LblTcTambSub");
        LblTcTambSub->hide();
        EditTcTAmbBetaSub = AddEdit(GBCondCapCtrlSub, "EditTcTAmbBetaSub", nullptr, Q::TemperatureDiff);
        // A temperature difference, so the bounds are plain kelvin without the offset.
        SetLimits(EditTcTAmbBetaSub, 0.0, 50.0);
        grid->addWidget(RBTcTAmbSc, 0, 0);
        PlaceRow(grid, 0, nullptr, EditTcTAmbBetaSub, UnitLabel(EditTcTAmbBetaSub));
        RBFanRunningWithCompressorSc =
            new QRadioButton(Tr("Fan running with compressor(s)"), GBCondCapCtrlSub);
        RBFanRunningWithCompressorSc->setObjectName(QStringLiteral("RBFanRunningWithCompressorSc"));
        connect(RBFanRunningWithCompressorSc, &QRadioButton::clicked, this,
                vbkGuarded(this, [this](bool) { CondCtrlClick(); }));
        grid->addWidget(RBFanRunningWithCompressorSc, 1, 0, 1, 3);
        EditTcMinSub = AddEdit(GBCondCapCtrlSub, "EditTcMinSub", "Minimum Tc:", Q::Temperature);
        // Allows 0 to 40 °C, written as 273.15 to 313.15 K.
        SetLimits(EditTcMinSub, KelvinOffset, KelvinOffset + 40.0);
        PlaceRow(grid, 2, CaptionLabel(EditTcMinSub), EditTcMinSub, UnitLabel(EditTcMinSub));
        EditDTscSub = AddEdit(GBCondCapCtrlSub, "EditDTscSub", "Subcooling:", Q::TemperatureDiff);
        SetLimits(EditDTscSub, 0.0, 50.0);
        PlaceRow(grid, 3, CaptionLabel(EditDTscSub), EditDTscSub, UnitLabel(EditDTscSub));
        CBSpeedCtrlFansSub = new QCheckBox(Tr("Speed controlled fans"), GBCondCapCtrlSub);
        CBSpeedCtrlFansSub->setObjectName(QStringLiteral("CBSpeedCtrlFansSub"));
        grid->addWidget(CBSpeedCtrlFansSub, 4, 0, 1, 3);
        CBSpeedCtrlPumpSub = new QCheckBox(Tr("Speed controlled pump"), GBCondCapCtrlSub);
        CBSpeedCtrlPumpSub->setObjectName(QStringLiteral("CBSpeedCtrlPumpSub"));
        grid->addWidget(CBSpeedCtrlPumpSub, 5, 0, 1, 3);
        // Set apart from the choice in GBCtrlParams: the two pairs of radio buttons have different
        // parents, so the subcritical and the transcritical control are chosen independently.
        RBTcTAmbSc->setChecked(true);
    }
    transLeft->addWidget(GBCondCapCtrlSub);
    GBCtrlParams = NewCollapse(GBTranscritical, "GBCtrlParams", "Transcritical control:", false);
    {
        auto* grid = NewGrid(GBCtrlParams);
        EditT_tc_min = AddEdit(GBCtrlParams, "EditT_tc_min", "Min transcritical Tgo:", Q::Temperature);
        // Allows 20 to 31 °C, that is 293.15 to 304.15 K; the field below allows 15 to 29 °C.
        SetLimits(EditT_tc_min, KelvinOffset + 20.0, KelvinOffset + 31.0);
        PlaceRow(grid, 0, CaptionLabel(EditT_tc_min), EditT_tc_min, UnitLabel(EditT_tc_min));
        EditT_sc_max = AddEdit(GBCtrlParams, "EditT_sc_max", "Max subcritical Tgo:", Q::Temperature);
        SetLimits(EditT_sc_max, KelvinOffset + 15.0, KelvinOffset + 29.0);
        PlaceRow(grid, 1, CaptionLabel(EditT_sc_max), EditT_sc_max, UnitLabel(EditT_sc_max));
        EditTcFactor1 = AddEdit(GBCtrlParams, "EditTcFactor1", "Pgc linear term:", Q::PressureDiffPerTemperatureDiff, 3, true);
        PlaceRow(grid, 2, CaptionLabel(EditTcFactor1), EditTcFactor1, UnitLabel(EditTcFactor1));
        EditTcFactor2 = AddEdit(GBCtrlParams, "EditTcFactor2", "Pgc cubic term:", Q::PressureDiffPerTemperatureDiffSqr, 5, true);
        PlaceRow(grid, 3, CaptionLabel(EditTcFactor2), EditTcFactor2, UnitLabel(EditTcFactor2));
        RBTgoTAmbTc = new QRadioButton(Tr("Tgo = Tamb +"), GBCtrlParams);
        RBTgoTAmbTc->setObjectName(QStringLiteral("RBTgoTAmbTc"));
        connect(RBTgoTAmbTc, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { CondCtrlClick(); }));
        EditTgoTAmbBetaTrans = AddEdit(GBCtrlParams, "EditTgoTAmbBetaTrans", nullptr, Q::TemperatureDiff);
        // Bounded above at 100 K and left open below.
        SetLimits(EditTgoTAmbBetaTrans, NoLimit, 100.0);
        grid->addWidget(RBTgoTAmbTc, 4, 0);
        PlaceRow(grid, 4, nullptr, EditTgoTAmbBetaTrans, UnitLabel(EditTgoTAmbBetaTrans));
        RBFanRunningWithCompressorTc = new QRadioButton(Tr("Fan running with compressor(s)"), GBCtrlParams);
        RBFanRunningWithCompressorTc->setObjectName(QStringLiteral("RBFanRunningWithCompressorTc"));
        connect(RBFanRunningWithCompressorTc, &QRadioButton::clicked, this,
                vbkGuarded(this, [this](bool) { CondCtrlClick(); }));
        grid->addWidget(RBFanRunningWithCompressorTc, 5, 0, 1, 3);
        RBFanRunningWithCompressorTc->setChecked(true);
    }
    transLeft->addWidget(GBCtrlParams);
    transLeft->addStretch(1);
    trans->addWidget(transLeftPanel);
    FTransSlot = new QVBoxLayout();
    trans->addLayout(FTransSlot);

    // The non-standard designs, shown one at a time inside the shown group.
    FNonStdHost = new QWidget(GBStandard);
    FNonStdHost->setObjectName(QStringLiteral("NonStandardDesigns"));
    auto* host = new QVBoxLayout(FNonStdHost);
    host->setContentsMargins(0, 0, 0, 0);
    // Box is captured by value, so the handler still knows its box after BuildForm has returned,
    // and a single method can serve all the boxes hooked here.
    auto hook = [this](TvbkCheckCollapse* Box) {
        Box->OnCheck = [this, Box](QObject*) { vbkEventBoundary(this, [&] { NonStandardCheck(Box); }); };
    };
    // Air cooled, dry and hybrid coolers: 0 % and 100 % values.
    auto airLike = [&](const char* Name, const char* Caption, const char* Suffix, TvbkNumInp*& DT0,
                       TvbkNumInp*& Qc0, TvbkNumInp*& DTNom, TvbkNumInp*& QcNom, TvbkNumInp*& WFan,
                       TvbkNumInp** WPump, int& NextRow) {
        // The created fields go back to the caller through the reference parameters. A null WPump
        // leaves out the pump row, as for the air-cooled condenser.
        TvbkCheckCollapse* box = NewCollapse(FNonStdHost, Name, Caption, true);
        hook(box);
        auto* grid = NewGrid(box);
        const std::string s(Suffix);
        // Appends the suffix of the design: "EditDT_0" with "AC" names the field EditDT_0AC. The
        // temporary string lives until the end of the AddEdit call, which is long enough as
        // AddEdit copies the text into its own QStrings.
        auto name = [&](const char* Base) { return std::string(Base) + s; };
        grid->addWidget(NewLabel(box, "At 0 % capacity:"), 0, 0, 1, 3);
        DT0 = AddEdit(box, name("EditDT_0").c_str(), "DT:", Q::TemperatureDiff);
        PlaceRow(grid, 1, CaptionLabel(DT0), DT0, UnitLabel(DT0));
        Qc0 = AddEdit(box, name("EditQc_0").c_str(), "Qc:", Q::HeatingCapacity);
        PlaceRow(grid, 2, CaptionLabel(Qc0), Qc0, UnitLabel(Qc0));
        grid->addWidget(NewLabel(box, "At 100 % capacity:"), 3, 0, 1, 3);
        DTNom = AddEdit(box, name("EditDTNom").c_str(), "DT:", Q::TemperatureDiff);
        PlaceRow(grid, 4, CaptionLabel(DTNom), DTNom, UnitLabel(DTNom));
        QcNom = AddEdit(box, name("EditQcNom").c_str(), "Qc:", Q::HeatingCapacity);
        PlaceRow(grid, 5, CaptionLabel(QcNom), QcNom, UnitLabel(QcNom));
        WFan = AddEdit(box, name("EditWFanNom").c_str(), "Wfan:", Q::Power, 2);
        PlaceRow(grid, 6, CaptionLabel(WFan), WFan, UnitLabel(WFan));
        // Tells the caller the first free grid row for additions of its own: 7 without a pump row,
        // 8 with one.
        NextRow = 7;
        if (WPump != nullptr) {
            *WPump = AddEdit(box, name("EditWPumpNom").c_str(), "Wpump:", Q::Power, 2);
            PlaceRow(grid, 7, CaptionLabel(*WPump), *WPump, UnitLabel(*WPump));
            NextRow = 8;
        }
        host->addWidget(box);
        return box;
    };
    int row = 0;
    CGBAirCooled = airLike("CGBAirCooled", "Use non-standard air cooled condenser:", "AC", EditDT_0AC, EditQc_0AC,
                           EditDTNomAC, EditQcNomAC, EditWFanNomAC, nullptr, row);
    CGBDryCooler = airLike("CGBDryCooler", "Use non-standard dry cooler:", "DC", EditDT_0DC, EditQc_0DC,
                           EditDTNomDC, EditQcNomDC, EditWFanNomDC, &EditWPumpNomDC, row);
    {
        // The dry cooler was built last, so row is its next free row, 8. The cast holds because
        // airLike gave the box its layout with NewGrid.
        auto* grid = static_cast<QGridLayout*>(CGBDryCooler->layout());
        auto* note = new QLabel(Tr("Note:") + QLatin1Char('\n') + Tr("Dimensioning includes") +
                                    QLatin1Char('\n') + Tr("condenser"),
                                CGBDryCooler);
        note->setObjectName(QStringLiteral("LblNoteDC"));
        grid->addWidget(note, row, 0, 1, 3);
    }
    // Evaporative condenser and cooling tower.
    auto wet = [&](const char* Name, const char* Caption, const char* Suffix, TvbkNumInp*& TcNom,
                   TvbkNumInp*& DTNom, TvbkNumInp** LG, TvbkNumInp*& QcNom, TvbkNumInp*& WFan,
                   TvbkNumInp*& WPump) {
        TvbkCheckCollapse* box = NewCollapse(FNonStdHost, Name, Caption, true);
        hook(box);
        auto* grid = NewGrid(box);
        const std::string s(Suffix);
        auto name = [&](const char* Base) { return std::string(Base) + s; };
        grid->addWidget(NewLabel(box, "At design (100% capacity):"), 0, 0, 1, 3);
        // A running row number closes the gap when LG is null: Qc lands in row 3 for the
        // evaporative condenser and in row 4 for the cooling tower.
        int r = 1;
        TcNom = AddEdit(box, name("EditTcNom").c_str(), "Tc:", Q::Temperature);
        PlaceRow(grid, r++, CaptionLabel(TcNom), TcNom, UnitLabel(TcNom));
        DTNom = AddEdit(box, name("EditDTNom").c_str(), "DT_c_wb:", Q::TemperatureDiff);
        PlaceRow(grid, r++, CaptionLabel(DTNom), DTNom, UnitLabel(DTNom));
        if (LG != nullptr) {
            *LG = AddEdit(box, name("EditLGNom").c_str(), "Liquid/gas ratio:", Q::None, 2);
            PlaceRow(grid, r++, CaptionLabel(*LG), *LG, UnitLabel(*LG));
        }
        QcNom = AddEdit(box, name("EditQcNom").c_str(), "Qc:", Q::HeatingCapacity);
        PlaceRow(grid, r++, CaptionLabel(QcNom), QcNom, UnitLabel(QcNom));
        WFan = AddEdit(box, name("EditWFanNom").c_str(), "Wfan:", Q::Power, 2);
        PlaceRow(grid, r++, CaptionLabel(WFan), WFan, UnitLabel(WFan));
        WPump = AddEdit(box, name("EditWPumpNom").c_str(), "Wpump:", Q::Power, 2);
        PlaceRow(grid, r++, CaptionLabel(WPump), WPump, UnitLabel(WPump));
        host->addWidget(box);
        return box;
    };
    CGBEvaporative = wet("CGBEvaporative", "Use non-standard evaporative condenser:", "EC", EditTcNomEC,
                         EditDTNomEC, nullptr, EditQcNomEC, EditWFanNomEC, EditWPumpNomEC);
    CGBCoolingTower = wet("CGBCoolingTower", "Use non-standard cooling tower:", "CT", EditTcNomCT, EditDTNomCT,
                          &EditLGNomCT, EditQcNomCT, EditWFanNomCT, EditWPumpNomCT);
    // Water cooled.
    GBWaterCooled = NewCollapse(FNonStdHost, "GBWaterCooled", "Water cooled:", false);
    {
        // The outer box has no check box because the water profile is stored for a standard
        // condenser too; the choice of a non-standard design sits on the inner box.
        auto* grid = NewGrid(GBWaterCooled);
        CBTcProfile = new QComboBox(GBWaterCooled);
        CBTcProfile->setObjectName(QStringLiteral("CBTcProfile"));
        CBTcProfile->setMinimumWidth(140);
        grid->addWidget(CBTcProfile, 0, 0, 1, 2);
        TcWaterProfileBtn = new QPushButton(Tr("Tw profile"), GBWaterCooled);
        TcWaterProfileBtn->setObjectName(QStringLiteral("TcWaterProfileBtn"));
        connect(TcWaterProfileBtn, &QPushButton::clicked, this,
                vbkGuarded(this, [this](bool) { WaterProfileClick(); }));
        grid->addWidget(TcWaterProfileBtn, 0, 2, 1, 2);
        EditTcCstWater =
            AddEdit(GBWaterCooled, "EditTcCstWater", "Temperature for constant profile:", Q::Temperature);
        PlaceRow(grid, 1, CaptionLabel(EditTcCstWater), EditTcCstWater, UnitLabel(EditTcCstWater), 0);
        CGBWaterCooled =
            NewCollapse(GBWaterCooled, "CGBWaterCooled", "Use non-standard water cooled condenser:", true);
        hook(CGBWaterCooled);
        auto* inner = NewGrid(CGBWaterCooled);
        inner->addWidget(NewLabel(CGBWaterCooled, "At design (100% capacity):"), 0, 0, 1, 3);
        EditDTNomWC = AddEdit(CGBWaterCooled, "EditDTNomWC", "DT:", Q::TemperatureDiff);
        PlaceRow(inner, 1, CaptionLabel(EditDTNomWC), EditDTNomWC, UnitLabel(EditDTNomWC));
        EditQcNomWC = AddEdit(CGBWaterCooled, "EditQcNomWC", "Qc:", Q::HeatingCapacity);
        PlaceRow(inner, 2, CaptionLabel(EditQcNomWC), EditQcNomWC, UnitLabel(EditQcNomWC));
        EditWPumpNomWC = AddEdit(CGBWaterCooled, "EditWPumpNomWC", "W_pump:", Q::Power, 2);
        PlaceRow(inner, 3, CaptionLabel(EditWPumpNomWC), EditWPumpNomWC, UnitLabel(EditWPumpNomWC));
        grid->addWidget(CGBWaterCooled, 2, 0, 1, 4);
    }
    host->addWidget(GBWaterCooled);
    // Hybrid cooler.
    CGBHybridCooler = airLike("CGBHybridCooler", "Use non-standard hybrid cooler:", "HC", EditDT_0HC, EditQc_0HC,
                              EditDTNomHC, EditQcNomHC, EditWFanNomHC, &EditWPumpNomHC, row);
    {
        // row is 8 again, now left by the hybrid cooler, so the three additional fields take rows
        // 8, 9 and 10.
        auto* grid = static_cast<QGridLayout*>(CGBHybridCooler->layout());
        EditTempEffHC = AddEdit(CGBHybridCooler, "EditTempEffHC", "Effectiveness:", Q::None, 2);
        // A plain fraction without a unit, so the same range holds in every unit system;
        // ResetMaxMin keeps it as well.
        SetLimits(EditTempEffHC, 0.0, 1.0);
        PlaceRow(grid, row, CaptionLabel(EditTempEffHC), EditTempEffHC, UnitLabel(EditTempEffHC));
        EditTambMinHC = AddEdit(CGBHybridCooler, "EditTambMinHC", "Tamb_min:", Q::Temperature);
        PlaceRow(grid, row + 1, CaptionLabel(EditTambMinHC), EditTambMinHC, UnitLabel(EditTambMinHC));
        EditVAirNomHC = AddEdit(CGBHybridCooler, "EditVAirNomHC", "Vair:", Q::VolumeFlow, 0);
        PlaceRow(grid, row + 2, CaptionLabel(EditVAirNomHC), EditVAirNomHC, UnitLabel(EditVAirNomHC));
    }
    host->addStretch(1);
    FStandardSlot->addWidget(FNonStdHost);

    // Free cooling.
    CGBFreeCool = NewCollapse(this, "CGBFreeCool", "Free cooling", true);
    // A tick here goes to FreeCoolCheck and not to NonStandardCheck, as it can switch heat
    // recovery off.
    CGBFreeCool->OnCheck = [this](QObject*) { vbkEventBoundary(this, [this] { FreeCoolCheck(); }); };
    {
        auto* grid = NewGrid(CGBFreeCool);
        RBFreeCoolOnOff = new QRadioButton(Tr("On/Off"), CGBFreeCool);
        RBFreeCoolOnOff->setObjectName(QStringLiteral("RBFreeCoolOnOff"));
        RBFreeCoolCont = new QRadioButton(Tr("Continuous"), CGBFreeCool);
        RBFreeCoolCont->setObjectName(QStringLiteral("RBFreeCoolCont"));
        for (QRadioButton* button : {RBFreeCoolOnOff, RBFreeCoolCont}) {
            connect(button, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { FreeCoolingRule(); }));
        }
        RBFreeCoolOnOff->setChecked(true);
        grid->addWidget(RBFreeCoolOnOff, 0, 0, 1, 3);
        EditFreeCoolOn = AddEdit(CGBFreeCool, "EditFreeCoolOn", "100% free cooling when Tamb <= ", Q::Temperature, 2, true);
        PlaceRow(grid, 1, CaptionLabel(EditFreeCoolOn), EditFreeCoolOn, UnitLabel(EditFreeCoolOn));
        grid->addWidget(RBFreeCoolCont, 2, 0, 1, 3);
        EditFreeCoolOnCont =
            AddEdit(CGBFreeCool, "EditFreeCoolOnCont", "Start free cooling when Tamb <= ", Q::Temperature, 2, true);
        PlaceRow(grid, 3, CaptionLabel(EditFreeCoolOnCont), EditFreeCoolOnCont, UnitLabel(EditFreeCoolOnCont));
        EditFreeCool100Cont =
            AddEdit(CGBFreeCool, "EditFreeCool100Cont", "100% free cooling when Tamb <= ", Q::Temperature, 2, true);
        PlaceRow(grid, 4, CaptionLabel(EditFreeCool100Cont), EditFreeCool100Cont, UnitLabel(EditFreeCool100Cont));
        EditSupplyTempFC = AddEdit(CGBFreeCool, "EditSupplyTempFC", "Supply temperature:", Q::Temperature, 2, true);
        PlaceRow(grid, 5, CaptionLabel(EditSupplyTempFC), EditSupplyTempFC, UnitLabel(EditSupplyTempFC));
        CBFanSpeedFC = new QCheckBox(Tr("Speed controlled fans"), CGBFreeCool);
        CBFanSpeedFC->setObjectName(QStringLiteral("CBFanSpeedFC"));
        grid->addWidget(CBFanSpeedFC, 6, 0, 1, 3);
        CBPumpSpeedFC = new QCheckBox(Tr("Speed controlled pump"), CGBFreeCool);
        CBPumpSpeedFC->setObjectName(QStringLiteral("CBPumpSpeedFC"));
        grid->addWidget(CBPumpSpeedFC, 7, 0, 1, 3);

        // Nested in the free-cooling box, so it folds open when both boxes are ticked, see
        // ExpandBoxes.
        CGBFreeCooler = NewCollapse(CGBFreeCool, "CGBFreeCooler", "Use non-standard free cooler:", true);
        hook(CGBFreeCooler);
        auto* inner = NewGrid(CGBFreeCooler);
        inner->addWidget(NewLabel(CGBFreeCooler, "At 0 % capacity:"), 0, 0, 1, 3);
        EditDT_0FC = AddEdit(CGBFreeCooler, "EditDT_0FC", "DT:", Q::TemperatureDiff);
        PlaceRow(inner, 1, CaptionLabel(EditDT_0FC), EditDT_0FC, UnitLabel(EditDT_0FC));
        EditQ_0FC = AddEdit(CGBFreeCooler, "EditQ_0FC", "Q:", Q::HeatingCapacity);
        PlaceRow(inner, 2, CaptionLabel(EditQ_0FC), EditQ_0FC, UnitLabel(EditQ_0FC));
        inner->addWidget(NewLabel(CGBFreeCooler, "At 100 % capacity:"), 3, 0, 1, 3);
        EditDTNomFC = AddEdit(CGBFreeCooler, "EditDTNomFC", "DT:", Q::TemperatureDiff);
        PlaceRow(inner, 4, CaptionLabel(EditDTNomFC), EditDTNomFC, UnitLabel(EditDTNomFC));
        EditQNomFC = AddEdit(CGBFreeCooler, "EditQNomFC", "Q:", Q::HeatingCapacity);
        PlaceRow(inner, 5, CaptionLabel(EditQNomFC), EditQNomFC, UnitLabel(EditQNomFC));
        EditWFanNomFC = AddEdit(CGBFreeCooler, "EditWFanNomFC", "Wfan:", Q::Power, 2);
        PlaceRow(inner, 6, CaptionLabel(EditWFanNomFC), EditWFanNomFC, UnitLabel(EditWFanNomFC));
        EditWPumpNomFC = AddEdit(CGBFreeCooler, "EditWPumpNomFC", "Wpump:", Q::Power, 2);
        PlaceRow(inner, 7, CaptionLabel(EditWPumpNomFC), EditWPumpNomFC, UnitLabel(EditWPumpNomFC));
        grid->addWidget(CGBFreeCooler, 8, 0, 1, 3);
        grid->setRowStretch(9, 1);
    }

    // Heat recovery.
    CGBHeatRecovery = NewCollapse(this, "CGBHeatRecovery", "Heat recovery", true);
    CGBHeatRecovery->OnCheck = [this](QObject*) { vbkEventBoundary(this, [this] { HeatRecoveryCheck(); }); };
    {
        auto* outer = new QHBoxLayout(CGBHeatRecovery);
        outer->setSpacing(12);
        // Made without a parent, unlike in NewGrid: the box already has the horizontal layout as
        // its own, and addLayout below takes this grid into it.
        auto* grid = new QGridLayout();
        grid->setHorizontalSpacing(5);
        grid->setVerticalSpacing(3);
        EditHR_TRefrigOut = AddEdit(CGBHeatRecovery, "EditHR_TRefrigOut",
                                    "Refrigerant temp. out of recovery heat exchanger:", Q::Temperature, 2, true);
        PlaceRow(grid, 0, CaptionLabel(EditHR_TRefrigOut), EditHR_TRefrigOut, UnitLabel(EditHR_TRefrigOut));
        RBHRTAmb = new QRadioButton(Tr("Heat recovery is a function of ambient temperature:"), CGBHeatRecovery);
        RBHRTAmb->setObjectName(QStringLiteral("RBHRTAmb"));
        RBHRConst = new QRadioButton(Tr("Run heat recovery at all times:"), CGBHeatRecovery);
        RBHRConst->setObjectName(QStringLiteral("RBHRConst"));
        for (QRadioButton* button : {RBHRTAmb, RBHRConst}) {
            connect(button, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { HeatRecoveryRule(); }));
        }
        RBHRTAmb->setChecked(true);
        grid->addWidget(RBHRTAmb, 1, 0, 1, 3);
        EditHR_TAmbStart =
            AddEdit(CGBHeatRecovery, "EditHR_TAmbStart", "Start heat recovery when T_amb =", Q::Temperature, 2, true);
        PlaceRow(grid, 2, CaptionLabel(EditHR_TAmbStart), EditHR_TAmbStart, UnitLabel(EditHR_TAmbStart));
        // Registered as a temperature at first. For a transcritical system SetHRQuantity turns
        // this field, EditHR_PMax and EditHR_PHighConst into pressures.
        EditHR_PStart =
            AddEdit(CGBHeatRecovery, "EditHR_PStart", "At start keep high pressure at:", Q::Temperature, 2, true);
        PlaceRow(grid, 3, CaptionLabel(EditHR_PStart), EditHR_PStart, UnitLabel(EditHR_PStart));
        EditHR_TAmbMax =
            AddEdit(CGBHeatRecovery, "EditHR_TAmbMax", "Maximum heat recovery when T_amb =", Q::Temperature, 2, true);
        PlaceRow(grid, 4, CaptionLabel(EditHR_TAmbMax), EditHR_TAmbMax, UnitLabel(EditHR_TAmbMax));
        EditHR_PMax = AddEdit(CGBHeatRecovery, "EditHR_PMax", "High pressure at maximum heat recovery:",
                              Q::Temperature, 2, true);
        PlaceRow(grid, 5, CaptionLabel(EditHR_PMax), EditHR_PMax, UnitLabel(EditHR_PMax));
        grid->addWidget(RBHRConst, 6, 0, 1, 3);
        EditHR_PHighConst =
            AddEdit(CGBHeatRecovery, "EditHR_PHighConst", "Keep high pressure at:", Q::Temperature, 2, true);
        PlaceRow(grid, 7, CaptionLabel(EditHR_PHighConst), EditHR_PHighConst, UnitLabel(EditHR_PHighConst));
        grid->setRowStretch(8, 1);
        outer->addLayout(grid);

        GBMonthlySchedule =
            new QGroupBox(Tr("Monthly schedule (select months where heat recovery is enabled):"), CGBHeatRecovery);
        GBMonthlySchedule->setObjectName(QStringLiteral("GBMonthlySchedule"));
        auto* months = new QGridLayout(GBMonthlySchedule);
        months->setVerticalSpacing(2);
        static const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};
        QPushButton** quarters[4] = {&BtnQ1, &BtnQ2, &BtnQ3, &BtnQ4};
        for (int q = 0; q < 4; ++q) {
            auto* button = new QPushButton(QStringLiteral("Q%1").arg(q + 1), GBMonthlySchedule);
            button->setObjectName(QStringLiteral("BtnQ%1").arg(q + 1));
            button->setFixedWidth(36);
            // Counted from 1, as QuarterClick expects: the third quarter, q = 2, gives 7 for July.
            const int first = 3 * q + 1;
            connect(button, &QPushButton::clicked, this, vbkGuarded(this, [this, first](bool) { QuarterClick(first); }));
            *quarters[q] = button;
            months->addWidget(button, 0, q);
            for (int m = 0; m < 3; ++m) {
                // Counted from 0, as the array is: q = 2 and m = 1 give 7, August. The check box
                // goes to grid row m + 1 because row 0 holds the quarter buttons.
                const int month = 3 * q + m;
                auto* box = new QCheckBox(Tr(MonthNames[month]), GBMonthlySchedule);
                // Built from the untranslated month, so the object name, for example CBAugust,
                // stays the same in every language.
                box->setObjectName(QStringLiteral("CB") + QString::fromLatin1(MonthNames[month]));
                FHRScheduleGUI.Months[static_cast<size_t>(month)] = box;
                months->addWidget(box, m + 1, q);
            }
        }
        outer->addWidget(GBMonthlySchedule, 0, Qt::AlignTop);
        outer->addStretch(1);
    }

    root->addWidget(GBCondenserType, 0, 0, Qt::AlignTop);
    root->addWidget(ImageCond, 1, 0, 2, 1, Qt::AlignTop);
    // Shares its cell with GBTranscritical; UpdateLayout hides both and then shows the one that
    // fits the system.
    root->addWidget(GBStandard, 0, 1, Qt::AlignTop);
    root->addWidget(GBTranscritical, 0, 1, Qt::AlignTop);
    root->addWidget(CGBFreeCool, 0, 2, Qt::AlignTop);
    root->addWidget(CGBHeatRecovery, 1, 1, 1, 2);
    root->setRowStretch(2, 1);
    root->setColumnStretch(3, 1);

    // Opens the ranges first and then applies the limits registered while the form was built.
    ResetMaxMin();
    UpdateMaxMin();
    // Without a system the optional parts start unticked. Loading a model sets the ticks again in
    // SetValues.
    CGBFreeCool->SetChecked(false);
    CGBHeatRecovery->SetChecked(false);
    for (TvbkCheckCollapse* box :
         {CGBAirCooled, CGBDryCooler, CGBEvaporative, CGBCoolingTower, CGBWaterCooled, CGBHybridCooler, CGBFreeCooler}) {
        box->SetChecked(false);
    }
    // Nothing has been clicked yet, so the rules are run once by hand to bring the enabled fields
    // in line with the default buttons.
    CondCtrlClick();
    FreeCoolingRule();
    HeatRecoveryRule();
}

// ---- binding --------------------------------------------------------------------------

void TFrameDischargeSide::SetValues(TvbkPackSystem& System, bool IsLTPack)
{
    // Only pointers into System are kept, so it has to stay alive as long as the frame is bound to
    // it. IsLTPack picks which pack's properties the frame shows and later writes.
    FSystem = &System;
    FIsLTPack = IsLTPack;
    FPackProps = IsLTPack ? &System.LTProperties() : &System.Properties();
    FDischargeSide = &FPackProps->DischargeSide();
    TvbkDischargeSide& ds = *FDischargeSide;
    // The edits show the model in the current display units.
    ResetMaxMin();

    const TvbkCondenserCtrl& cc = ds.CondenserCtrl();
    switch (cc.TcCtrl) {
        case cmCst:
            RBTcCst->setChecked(true);
            break;
        case cmTAmb:
            RBTcTAmb->setChecked(true);
            break;
        // Both fan modes share one button, which GetValues reads back as cmFanWithComp.
        case cmFanAllTime:
        case cmFanWithComp:
            RBFanRunningWithCompressor->setChecked(true);
            break;
        default:
            break;
    }
    EditTcCst->SetValue(cc.TcConst.GetValue());
    EditTcTAmbAlpha->SetValue(cc.TcTAmbAlpha.GetValue());
    EditTcTAmbBeta->SetValue(cc.TcTAmbBeta.GetValue());
    EditTcMin->SetValue(cc.TcMin.GetValue());
    EditDTsc->SetValue(cc.DTsc.GetValue());
    CBSpeedCtrlFans->setChecked(cc.SpeedCtrlFans);
    CBSpeedCtrlPump->setChecked(cc.SpeedCtrlPump);

    const TvbkGasCoolerCtrl& gc = ds.GasCoolerCtrl();
    EditTcTAmbAlphaSub->SetValue(gc.TcTAmbAlpha.GetValue());
    EditTcTAmbBetaSub->SetValue(gc.TcTAmbBeta.GetValue());
    EditTcMinSub->SetValue(gc.TcMin.GetValue());
    EditDTscSub->SetValue(gc.DTsc.GetValue());
    CBSpeedCtrlFansSub->setChecked(gc.SpeedCtrlFans);
    CBSpeedCtrlPumpSub->setChecked(gc.SpeedCtrlPump);
    EditT_tc_min->SetValue(gc.T_tc_min.GetValue());
    EditT_sc_max->SetValue(gc.T_sc_max.GetValue());
    EditTcFactor1->SetValue(gc.TC_factor_1.GetValue());
    EditTcFactor2->SetValue(gc.TC_factor_2.GetValue());
    EditTgoTAmbBetaTrans->SetValue(gc.DTgco_trans.GetValue());
    if (gc.TcCtrlSc == cmFanAllTime || gc.TcCtrlSc == cmFanWithComp) {
        RBFanRunningWithCompressorSc->setChecked(true);
    } else {
        RBTcTAmbSc->setChecked(true);
    }
    if (gc.TgoCtrlTc == cmFanWithComp) {
        RBFanRunningWithCompressorTc->setChecked(true);
    } else if (gc.TgoCtrlTc != cmFanAllTime) {
        RBTgoTAmbTc->setChecked(true);
    }

    TvbkFreeCooling& fc = ds.FreeCooling();
    CGBFreeCool->SetChecked(fc.FreeCooling);
    RBFreeCoolOnOff->setChecked(fc.FreeCoolType == fcOnOff);
    RBFreeCoolCont->setChecked(fc.FreeCoolType == fcContinuous);
    EditFreeCoolOn->SetValue(fc.FreeCoolOn.GetValue());
    EditFreeCoolOnCont->SetValue(fc.FreeCoolOnCont.GetValue());
    EditFreeCool100Cont->SetValue(fc.FreeCool100Cont.GetValue());
    EditSupplyTempFC->SetValue(fc.TSupply.GetValue());
    CBFanSpeedFC->setChecked(fc.SpeedCtrlFans);
    CBPumpSpeedFC->setChecked(fc.SpeedCtrlPump);
    const TvbkFreeCoolerDesign& fd = fc.FreeCoolerDesign();
    CGBFreeCooler->SetChecked(fd.NonStandard);
    EditDT_0FC->SetValue(fd.DT_0().GetValue());
    EditQ_0FC->SetValue(fd.Qc_0().GetValue());
    EditDTNomFC->SetValue(fd.DTNom().GetValue());
    EditQNomFC->SetValue(fd.QNom().GetValue());
    EditWFanNomFC->SetValue(fd.WFanNom().GetValue());
    EditWPumpNomFC->SetValue(fd.WPumpNom().GetValue());

    const TvbkAirCooledCondenserDesign& ac = ds.AirCooledCondenserDesign();
    CGBAirCooled->SetChecked(ac.NonStandard);
    EditDT_0AC->SetValue(ac.DT_0().GetValue());
    EditQc_0AC->SetValue(ac.Qc_0().GetValue());
    EditDTNomAC->SetValue(ac.DTNom().GetValue());
    EditQcNomAC->SetValue(ac.QNom().GetValue());
    EditWFanNomAC->SetValue(ac.WFanNom().GetValue());
    const TvbkDryCoolerDesign& dc = ds.DryCoolerDesign();
    CGBDryCooler->SetChecked(dc.NonStandard);
    EditDT_0DC->SetValue(dc.DT_0().GetValue());
    EditQc_0DC->SetValue(dc.Qc_0().GetValue());
    EditDTNomDC->SetValue(dc.DTNom().GetValue());
    EditQcNomDC->SetValue(dc.QNom().GetValue());
    EditWFanNomDC->SetValue(dc.WFanNom().GetValue());
    EditWPumpNomDC->SetValue(dc.WPumpNom().GetValue());
    const TvbkEvaporativeCondenserDesign& ec = ds.EvaporativeCondenserDesign();
    CGBEvaporative->SetChecked(ec.NonStandard);
    EditTcNomEC->SetValue(ec.TcNom().GetValue());
    EditDTNomEC->SetValue(ec.DTNom().GetValue());
    EditQcNomEC->SetValue(ec.QNom().GetValue());
    EditWFanNomEC->SetValue(ec.WFanNom().GetValue());
    EditWPumpNomEC->SetValue(ec.WPumpNom().GetValue());
    const TvbkCoolingTowerDesign& ct = ds.CoolingTowerDesign();
    CGBCoolingTower->SetChecked(ct.NonStandard);
    EditTcNomCT->SetValue(ct.TcNom().GetValue());
    EditDTNomCT->SetValue(ct.DTNom().GetValue());
    EditLGNomCT->SetValue(ct.LGNom().GetValue());
    EditQcNomCT->SetValue(ct.QNom().GetValue());
    EditWFanNomCT->SetValue(ct.WFanNom().GetValue());
    EditWPumpNomCT->SetValue(ct.WPumpNom().GetValue());
    TvbkWaterCooledCondenserDesign& wc = ds.WaterCooledCondenserDesign();
    CGBWaterCooled->SetChecked(wc.NonStandard);
    EditDTNomWC->SetValue(wc.DTNom().GetValue());
    EditQcNomWC->SetValue(wc.QNom().GetValue());
    EditWPumpNomWC->SetValue(wc.WPumpNom().GetValue());
    // Also loads EditTcCstWater from the profile's dimensioning value.
    FillProfiles();
    const TvbkHybridCoolerDesign& hc = ds.HybridCoolerDesign();
    CGBHybridCooler->SetChecked(hc.NonStandard);
    EditDT_0HC->SetValue(hc.DT_0().GetValue());
    EditQc_0HC->SetValue(hc.Qc_0().GetValue());
    EditDTNomHC->SetValue(hc.DTNom().GetValue());
    EditQcNomHC->SetValue(hc.QNom().GetValue());
    EditWFanNomHC->SetValue(hc.WFanNom().GetValue());
    EditWPumpNomHC->SetValue(hc.WPumpNom().GetValue());
    EditTempEffHC->SetValue(hc.TempEff().GetValue());
    EditTambMinHC->SetValue(hc.TambMin().GetValue());
    EditVAirNomHC->SetValue(hc.VairNom().GetValue());

    const TvbkHeatRecovery& hr = ds.HeatRecovery();
    CGBHeatRecovery->SetChecked(hr.HeatRecovery);
    EditHR_TRefrigOut->SetValue(hr.HR_TRefrigOut.GetValue());
    EditHR_TAmbStart->SetValue(hr.HR_TAmbStart.GetValue());
    EditHR_TAmbMax->SetValue(hr.HR_TAmbMax.GetValue());
    // The model keeps the high side of heat recovery twice, as pressures for transcritical systems
    // and as temperatures for the others. Three shared fields show whichever set belongs to the
    // system type.
    const bool trans = TranscriticalSystemTypes.Contains(System.SystemType());
    EditHR_PStart->SetValue(trans ? hr.HR_PStart.GetValue() : hr.HR_TStart.GetValue());
    EditHR_PMax->SetValue(trans ? hr.HR_PMax.GetValue() : hr.HR_TMax.GetValue());
    EditHR_PHighConst->SetValue(trans ? hr.HR_PHighConst.GetValue() : hr.HR_THighConst.GetValue());
    // Months count from 1 in the model and from 0 in the array of check boxes.
    for (int m = 1; m <= 12; ++m) {
        FHRScheduleGUI.Months[static_cast<size_t>(m - 1)]->setChecked(hr.GetHR_Month(m));
    }
    RBHRTAmb->setChecked(hr.HeatRecoveryType == hrAmbient);
    RBHRConst->setChecked(hr.HeatRecoveryType == hrConstant);
    HeatRecoveryRule();

    // Comes after the ticks have been loaded, since they decide which boxes are open.
    ExpandBoxes();
    // The transcritical settings start folded on each load unless boxes are to stay open;
    // ExpandBoxes alone would not fold them.
    GBCtrlParams->SetExpanded(FAlwaysExpanded);

    // Has to come before UpdateStandardCondenser and UpdateLayout. Both read the type from the
    // buttons and write it into the model, so a button left from an earlier binding would replace
    // the type of the system just loaded.
    CheckTypeButton(ds.CondenserType());

    FreeCoolingRule();
    CondCtrlClick();
    // Where a design is not marked non-standard, this replaces the loaded numbers with freshly
    // computed ones, so it has to follow the loading above.
    UpdateStandardCondenser();
    FShowTrans = trans;
    // The quantity has to be right before the limits and unit labels are updated below, as both
    // work from the registered items.
    SetHRQuantity();
    UpdateLayout();
    UpdatePackName();
    // Comes last among the steps that touch values, so that no field is filled while its range is
    // already narrowed.
    UpdateMaxMin();
    UpdateUnitLabels();
}

// Writes the fields back in display units, including those of condenser types that are not
// selected, so their data is still there when the user returns to such a type. Being unbound is an
// error here, whereas FillProfiles and WaterProfileClick just return.
void TFrameDischargeSide::GetValues()
{
    if (FDischargeSide == nullptr) {
        throw Exception("The discharge-side frame is not bound to a system");
    }
    TvbkDischargeSide& ds = *FDischargeSide;
    ds.SetCondenserType(ButtonsType());
    TvbkCondenserCtrl& cc = ds.CondenserCtrl();
    // The fan mode is what remains when neither of the other two buttons is checked.
    cc.TcCtrl = RBTcCst->isChecked() ? cmCst : (RBTcTAmb->isChecked() ? cmTAmb : cmFanWithComp);
    cc.TcConst.SetValue(EditTcCst->Value());
    cc.TcTAmbAlpha.SetValue(EditTcTAmbAlpha->Value());
    cc.TcTAmbBeta.SetValue(EditTcTAmbBeta->Value());
    cc.TcMin.SetValue(EditTcMin->Value());
    cc.DTsc.SetValue(EditDTsc->Value());
    cc.SpeedCtrlFans = CBSpeedCtrlFans->isChecked();
    cc.SpeedCtrlPump = CBSpeedCtrlPump->isChecked();

    TvbkGasCoolerCtrl& gc = ds.GasCoolerCtrl();
    gc.TcTAmbAlpha.SetValue(EditTcTAmbAlphaSub->Value());
    gc.TcTAmbBeta.SetValue(EditTcTAmbBetaSub->Value());
    gc.TcMin.SetValue(EditTcMinSub->Value());
    gc.DTsc.SetValue(EditDTscSub->Value());
    gc.SpeedCtrlFans = CBSpeedCtrlFansSub->isChecked();
    gc.SpeedCtrlPump = CBSpeedCtrlPumpSub->isChecked();
    gc.T_tc_min.SetValue(EditT_tc_min->Value());
    gc.T_sc_max.SetValue(EditT_sc_max->Value());
    gc.TC_factor_1.SetValue(EditTcFactor1->Value());
    gc.TC_factor_2.SetValue(EditTcFactor2->Value());
    gc.DTgco_trans.SetValue(EditTgoTAmbBetaTrans->Value());
    gc.TcCtrlSc = RBTcTAmbSc->isChecked() ? cmTAmb : cmFanWithComp;
    gc.TgoCtrlTc = RBTgoTAmbTc->isChecked() ? cmTAmb : cmFanWithComp;

    TvbkFreeCooling& fc = ds.FreeCooling();
    fc.FreeCooling = CGBFreeCool->Checked();
    fc.FreeCoolType = RBFreeCoolCont->isChecked() ? fcContinuous : fcOnOff;
    fc.FreeCoolOn.SetValue(EditFreeCoolOn->Value());
    fc.FreeCoolOnCont.SetValue(EditFreeCoolOnCont->Value());
    fc.FreeCool100Cont.SetValue(EditFreeCool100Cont->Value());
    fc.TSupply.SetValue(EditSupplyTempFC->Value());
    fc.SpeedCtrlFans = CBFanSpeedFC->isChecked();
    fc.SpeedCtrlPump = CBPumpSpeedFC->isChecked();
    TvbkFreeCoolerDesign& fd = fc.FreeCoolerDesign();
    fd.NonStandard = CGBFreeCooler->Checked();
    fd.DT_0().SetValue(EditDT_0FC->Value());
    fd.Qc_0().SetValue(EditQ_0FC->Value());
    fd.DTNom().SetValue(EditDTNomFC->Value());
    fd.QNom().SetValue(EditQNomFC->Value());
    fd.WFanNom().SetValue(EditWFanNomFC->Value());
    fd.WPumpNom().SetValue(EditWPumpNomFC->Value());

    TvbkAirCooledCondenserDesign& ac = ds.AirCooledCondenserDesign();
    ac.NonStandard = CGBAirCooled->Checked();
    ac.DT_0().SetValue(EditDT_0AC->Value());
    ac.Qc_0().SetValue(EditQc_0AC->Value());
    ac.DTNom().SetValue(EditDTNomAC->Value());
    ac.QNom().SetValue(EditQcNomAC->Value());
    ac.WFanNom().SetValue(EditWFanNomAC->Value());
    TvbkDryCoolerDesign& dc = ds.DryCoolerDesign();
    dc.NonStandard = CGBDryCooler->Checked();
    dc.DT_0().SetValue(EditDT_0DC->Value());
    dc.Qc_0().SetValue(EditQc_0DC->Value());
    dc.DTNom().SetValue(EditDTNomDC->Value());
    dc.QNom().SetValue(EditQcNomDC->Value());
    dc.WFanNom().SetValue(EditWFanNomDC->Value());
    dc.WPumpNom().SetValue(EditWPumpNomDC->Value());
    TvbkEvaporativeCondenserDesign& ec = ds.EvaporativeCondenserDesign();
    ec.NonStandard = CGBEvaporative->Checked();
    ec.TcNom().SetValue(EditTcNomEC->Value());
    ec.DTNom().SetValue(EditDTNomEC->Value());
    ec.QNom().SetValue(EditQcNomEC->Value());
    ec.WFanNom().SetValue(EditWFanNomEC->Value());
    ec.WPumpNom().SetValue(EditWPumpNomEC->Value());
    TvbkCoolingTowerDesign& ct = ds.CoolingTowerDesign();
    ct.NonStandard = CGBCoolingTower->Checked();
    ct.TcNom().SetValue(EditTcNomCT->Value());
    ct.DTNom().SetValue(EditDTNomCT->Value());
    ct.LGNom().SetValue(EditLGNomCT->Value());
    ct.QNom().SetValue(EditQcNomCT->Value());
    ct.WFanNom().SetValue(EditWFanNomCT->Value());
    ct.WPumpNom().SetValue(EditWPumpNomCT->Value());
    TvbkWaterCooledCondenserDesign& wc = ds.WaterCooledCondenserDesign();
    wc.NonStandard = CGBWaterCooled->Checked();
    wc.DTNom().SetValue(EditDTNomWC->Value());
    wc.QNom().SetValue(EditQcNomWC->Value());
    wc.WPumpNom().SetValue(EditWPumpNomWC->Value());
    // The constant profile is regenerated from its dimensioning value.
    wc.Profile().DimValue().SetValue(EditTcCstWater->Value());
    SelectComboProfile(wc.Profile(), *CBTcProfile);
    // Written a second time so that the field's value holds even if selecting a profile has
    // changed the dimensioning value.
    wc.Profile().DimValue().SetValue(EditTcCstWater->Value());
    TvbkHybridCoolerDesign& hc = ds.HybridCoolerDesign();
    hc.NonStandard = CGBHybridCooler->Checked();
    hc.DT_0().SetValue(EditDT_0HC->Value());
    hc.Qc_0().SetValue(EditQc_0HC->Value());
    hc.DTNom().SetValue(EditDTNomHC->Value());
    hc.QNom().SetValue(EditQcNomHC->Value());
    hc.WFanNom().SetValue(EditWFanNomHC->Value());
    hc.WPumpNom().SetValue(EditWPumpNomHC->Value());
    hc.TempEff().SetValue(EditTempEffHC->Value());
    hc.TambMin().SetValue(EditTambMinHC->Value());
    hc.VairNom().SetValue(EditVAirNomHC->Value());

    TvbkHeatRecovery& hr = ds.HeatRecovery();
    hr.HeatRecovery = CGBHeatRecovery->Checked();
    hr.HR_TRefrigOut.SetValue(EditHR_TRefrigOut->Value());
    hr.HR_TAmbStart.SetValue(EditHR_TAmbStart->Value());
    hr.HR_TAmbMax.SetValue(EditHR_TAmbMax->Value());
    // Same test as in SetValues, so the numbers go back to the set they came from and the other
    // set stays untouched. After a change of system type UpdateSystem has to run first, so that
    // the fields show the set written here.
    if (FSystem != nullptr && TranscriticalSystemTypes.Contains(FSystem->SystemType())) {
        hr.HR_PStart.SetValue(EditHR_PStart->Value());
        hr.HR_PMax.SetValue(EditHR_PMax->Value());
        hr.HR_PHighConst.SetValue(EditHR_PHighConst->Value());
    } else {
        hr.HR_TStart.SetValue(EditHR_PStart->Value());
        hr.HR_TMax.SetValue(EditHR_PMax->Value());
        hr.HR_THighConst.SetValue(EditHR_PHighConst->Value());
    }
    for (int m = 1; m <= 12; ++m) {
        hr.SetHR_Month(m, FHRScheduleGUI.Months[static_cast<size_t>(m - 1)]->isChecked());
    }
    // Constant operation is what remains when the ambient button is not checked.
    hr.HeatRecoveryType = RBHRTAmb->isChecked() ? hrAmbient : hrConstant;
}

// Fills the combo box from the profiles folder of the product version and shows the value of the
// constant profile. Without a bound system there is no profile to select, so it does nothing.
void TFrameDischargeSide::FillProfiles()
{
    if (FDischargeSide == nullptr) {
        return;
    }
    TvbkGenericProfile& profile = FDischargeSide->WaterCooledCondenserDesign().Profile();
    FillProfileCombo(profile, GetProfilesFolder(*FProductVersionHandler), "tcp", *CBTcProfile, FTcProfilesStore);
    EditTcCstWater->SetValue(profile.DimValue().GetValue());
}

void TFrameDischargeSide::WaterProfileClick()
{
    if (FDischargeSide == nullptr) {
        return;
    }
    // Stores the form first, so that the editor opens with the profile and the constant
    // temperature now on the screen. This writes all the other fields as well.
    GetValues();
    TvbkGenericProfile& profile = FDischargeSide->WaterCooledCondenserDesign().Profile();
    // Gives the profile the temperature unit now in use, so the editor can label absolute values
    // with it.
    profile.SetNonRelativeUnit(TemperatureUnitStr());
    if (EditProfile(profile, *FProductVersionHandler, nullptr, "tcp", false, false)) {
        EditTcCstWater->SetValue(profile.DimValue().GetValue());
    }
    // Runs whatever EditProfile returned, so the combo box and the constant temperature show the
    // state after the editor has closed.
    FillProfiles();
}

// ---- units ----------------------------------------------------------------------------

void TFrameDischargeSide::ResetMaxMin()
{
    // Opens the ranges so that a new value is not held against limits meant for another unit. A
    // maximum of 40 set for °C would stand in the way of 20 °C shown as 68 °F.
    for (const TvbkFrameEdits::TItem& info : FEdits->Items()) {
        // A fraction has no unit to convert, so its real range can stay in force.
        if (info.Edit == EditTempEffHC) {
            info.Edit->SetMax(1.0);
            info.Edit->SetMin(0.0);
            continue;
        }
        info.Edit->SetMax(WideLimit);
        info.Edit->SetMin(-WideLimit);
    }
}

// Puts the registered limits back into the fields. It belongs after the values have been set, and
// again after each change of unit.
void TFrameDischargeSide::UpdateMaxMin()
{
    FEdits->ApplyLimits();
}

void TFrameDischargeSide::UpdateUnitLabels()
{
    FEdits->UpdateUnitLabels();
}

// Changes what the three fields mean, not what they show. The caller sees to values and labels:
// SetValues has already loaded the values, while UpdateSystem calls UpdateHRUnits next.
void TFrameDischargeSide::SetHRQuantity()
{
    for (TvbkNumInp* edit : {EditHR_PStart, EditHR_PMax, EditHR_PHighConst}) {
        FEdits->Find(edit)->Quantity = FShowTrans ? TvbkEditQuantity::Pressure : TvbkEditQuantity::Temperature;
    }
}

// To be called after the display units have changed. The ranges are opened first, then the numbers
// are converted from the previous units, and the limits come back last, when fields and limits are
// in the same unit.
void TFrameDischargeSide::UpdateUnits()
{
    ResetMaxMin();
    FEdits->ConvertFromPrevUnits();
    UpdateUnitLabels();
    UpdateMaxMin();
}

// ---- layout ---------------------------------------------------------------------------

bool TFrameDischargeSide::ShowsTranscritical() const
{
    // Follows the group chosen by the last UpdateLayout and not the system itself, so after a
    // change of system type the layout has to be updated before asking.
    return FGBCurrent == GBTranscritical;
}

TvbkCondenserType TFrameDischargeSide::ButtonsType() const
{
    if (RBAirCooled->isChecked()) {
        return ctAirCooled;
    }
    if (RBDryCooler->isChecked()) {
        return ctDryCooler;
    }
    if (RBEvaporative->isChecked()) {
        return ctEvaporative;
    }
    if (RBCoolingTower->isChecked()) {
        return ctCoolingTower;
    }
    if (RBWaterCooled->isChecked()) {
        return ctWaterCooled;
    }
    // The hybrid cooler is what remains when no other button is checked. ctWaterCooledAdvanced has
    // no button and is not returned.
    return ctHybridCooler;
}

// Selects the button without any further effect; the caller has to run UpdateLayout for the form
// to follow.
void TFrameDischargeSide::CheckTypeButton(TvbkCondenserType Type)
{
    switch (Type) {
        case ctAirCooled:
            RBAirCooled->setChecked(true);
            break;
        case ctDryCooler:
            RBDryCooler->setChecked(true);
            break;
        case ctEvaporative:
            RBEvaporative->setChecked(true);
            break;
        case ctCoolingTower:
            RBCoolingTower->setChecked(true);
            break;
        case ctWaterCooled:
            RBWaterCooled->setChecked(true);
            break;
        case ctHybridCooler:
            RBHybridCooler->setChecked(true);
            break;
        case ctWaterCooledAdvanced:
            break;
    }
}

// Keeps one design box visible at a time by hiding the one shown before. Passing the box already
// shown hides nothing.
void TFrameDischargeSide::ShowNonStandardBox(TvbkCheckCollapse* Box)
{
    if (FNonStdCGB != nullptr && FNonStdCGB != Box) {
        FNonStdCGB->hide();
    }
    FNonStdCGB = Box;
    Box->show();
}

// Brings the form in line with the checked condenser type and the type of the bound system. It
// does more than arrange widgets: the type goes into the model, and for a water-cooled condenser
// several options are unticked. It also runs without a system, from the constructor.
void TFrameDischargeSide::UpdateLayout()
{
    const TvbkCondenserType type = ButtonsType();
    if (FDischargeSide != nullptr) {
        FDischargeSide->SetCondenserType(type);
    }
    GBStandard->hide();
    GBWaterCooled->hide();
    GBTranscritical->hide();
    CBSpeedCtrlPump->hide();
    CBSpeedCtrlPumpSub->hide();

    const bool trans = FSystem != nullptr && TranscriticalSystemTypes.Contains(FSystem->SystemType());
    FGBCurrent = trans ? GBTranscritical : GBStandard;
    QVBoxLayout* slot = trans ? FTransSlot : FStandardSlot;
    // The design boxes are moved to the shown group along with their host. Reparenting is skipped
    // when the host is already in the right group.
    if (FNonStdHost->parentWidget() != FGBCurrent) {
        FNonStdHost->setParent(FGBCurrent);
        slot->addWidget(FNonStdHost);
        // Qt hides a widget when its parent changes, so without this call the design boxes would
        // disappear after the move.
        FNonStdHost->show();
    }
    FGBCurrent->show();

    const bool bound = FDischargeSide != nullptr;
    const bool fans = bound && type != ctWaterCooled;
    CBSpeedCtrlFans->setVisible(fans);
    CBSpeedCtrlFansSub->setVisible(fans);
    // The check boxes are hidden for this type, and without clearing them GetValues would store a
    // tick the user cannot see.
    if (bound && type == ctWaterCooled) {
        CBSpeedCtrlFans->setChecked(false);
        CBSpeedCtrlFansSub->setChecked(false);
    }
    // The air-cooled condenser is the one type here whose design has no pump field, so pump speed
    // control is offered for the others.
    const bool pumps = bound && type != ctAirCooled;
    CBSpeedCtrlPump->setVisible(pumps);
    CBSpeedCtrlPumpSub->setVisible(pumps);

    for (TvbkCheckCollapse* box : {CGBAirCooled, CGBDryCooler, CGBEvaporative, CGBCoolingTower, CGBHybridCooler}) {
        box->hide();
    }
    CGBHeatRecovery->show();
    CGBFreeCool->show();
    // Gives an unbound frame a complete look without touching a model.
    if (!bound) {
        ShowNonStandardBox(CGBAirCooled);
    } else {
        switch (type) {
            case ctDryCooler:
                ShowNonStandardBox(CGBDryCooler);
                break;
            case ctEvaporative:
                ShowNonStandardBox(CGBEvaporative);
                break;
            case ctCoolingTower:
                ShowNonStandardBox(CGBCoolingTower);
                break;
            case ctWaterCooled:
                ShowNonStandardBox(GBWaterCooled);
                break;
            case ctHybridCooler:
                ShowNonStandardBox(CGBHybridCooler);
                break;
            default:
                ShowNonStandardBox(CGBAirCooled);
                break;
        }
        // Neither option is offered with a water-cooled condenser. Both are unticked as well as
        // hidden, so that GetValues stores them as switched off.
        if (type == ctWaterCooled) {
            CGBHeatRecovery->SetChecked(false);
            CGBFreeCool->SetChecked(false);
            CGBHeatRecovery->hide();
            CGBFreeCool->hide();
        }
    }

    QString tc;
    QString tgo;
    // The control formula names the temperature the condenser works against: Twb for the
    // evaporative condenser, cooling tower and hybrid cooler, Tw for water cooled, Tamb for the
    // rest.
    switch (type) {
        case ctEvaporative:
        case ctCoolingTower:
        case ctHybridCooler:
            tc = Tr("Tc = Twb +");
            tgo = Tr("Tgo = Twb +");
            break;
        case ctWaterCooled:
            tc = Tr("Tc = Tw +");
            tgo = Tr("Tgo = Tw +");
            break;
        default:
            tc = Tr("Tc = Tamb +");
            tgo = Tr("Tgo = Tamb +");
            break;
    }
    RBTcTAmb->setText(tc);
    RBTgoTAmbTc->setText(tgo);
    // The subcritical group copies the text, so both groups name the same temperature.
    RBTcTAmbSc->setText(RBTcTAmb->text());
    LblTcTambSub->setText(LblTcTamb->text());
    UpdateDiagram();
    NeedSizeChanged();
}

// Adds the closing slash because UpdateDiagram simply joins folder and file name. An empty folder
// gets none, as a lone slash would mean the root directory.
void TFrameDischargeSide::SetDiagramFolder(const std::string& Value)
{
    FDiagramFolder = Value;
    if (!FDiagramFolder.empty() && FDiagramFolder.back() != '/') {
        FDiagramFolder += '/';
    }
    UpdateDiagram();
}

// Builds the file name from a code for the condenser type and the suffix _HR when heat recovery is
// ticked: a dry cooler with heat recovery looks for DC_HR.bmp. It therefore has to run after a
// change of either.
void TFrameDischargeSide::UpdateDiagram()
{
    // Cleared first, so that a missing or unreadable picture leaves the label empty instead of
    // showing the one for the previous type. FDiagramFile names a file just when its picture is
    // shown.
    ImageCond->clear();
    FDiagramFile.clear();
    const char* code = "AC";
    switch (ButtonsType()) {
        case ctDryCooler:
            code = "DC";
            break;
        case ctEvaporative:
            code = "EC";
            break;
        case ctCoolingTower:
            code = "CT";
            break;
        case ctWaterCooled:
            code = "WC";
            break;
        case ctHybridCooler:
            code = "HC";
            break;
        default:
            break;
    }
    const std::string file =
        FDiagramFolder + code + (CGBHeatRecovery->Checked() ? "_HR" : "") + ".bmp";
    if (!QFileInfo::exists(Str(file))) {
        return;
    }
    QString error;
    if (const std::optional<QImage> picture = vbkReadPictureFile(file, error)) {
        ImageCond->setPixmap(QPixmap::fromImage(*picture));
        FDiagramFile = file;
    }
}

// Tells the parent layout through Qt that the size hint is out of date and then calls the owner's
// handler, if one is set.
void TFrameDischargeSide::NeedSizeChanged()
{
    updateGeometry();
    if (OnSizeChanged) {
        OnSizeChanged(this);
    }
}

// Takes the size from the layout, so folded and hidden boxes make the frame smaller. Before
// BuildForm has set a layout, the base class answers.
QSize TFrameDischargeSide::sizeHint() const
{
    return layout() != nullptr ? layout()->totalSizeHint() : QFrame::sizeHint();
}

// Puts the pack's name on the group now shown. Standard and transcritical group have separate
// captions, so this has to follow an UpdateLayout that may have switched between them.
void TFrameDischargeSide::UpdatePackName()
{
    if (FPackProps != nullptr && FGBCurrent != nullptr) {
        FGBCurrent->SetCaption(Str(FPackProps->Pack().PackName()));
    }
}

// For a system whose type has changed while it is bound. The layout goes first because it sets the
// current group, which both UpdatePackName and ShowsTranscritical read.
void TFrameDischargeSide::UpdateSystem()
{
    const bool wasTrans = FShowTrans;
    UpdateLayout();
    UpdatePackName();
    const bool nowTrans = ShowsTranscritical();
    // The three high-side fields are reloaded just when they change between pressure and
    // temperature; otherwise a reload would throw away what the user has typed.
    if (nowTrans != wasTrans) {
        FShowTrans = nowTrans;
        SetHRQuantity();
        UpdateHRUnits();
    }
}

// Reloads the three high-side heat recovery fields from the model set that FShowTrans selects.
// FShowTrans and the quantity have to be updated beforehand.
void TFrameDischargeSide::UpdateHRUnits()
{
    if (FDischargeSide == nullptr) {
        return;
    }
    const TvbkHeatRecovery& hr = FDischargeSide->HeatRecovery();
    // A pressure and a temperature have no range in common, so the old bounds must not meet the
    // new numbers.
    for (TvbkNumInp* edit : {EditHR_PStart, EditHR_PMax, EditHR_PHighConst}) {
        edit->SetMax(WideLimit);
        edit->SetMin(-WideLimit);
    }
    if (FShowTrans) {
        EditHR_PStart->SetValue(hr.HR_PStart.GetValue());
        EditHR_PMax->SetValue(hr.HR_PMax.GetValue());
        EditHR_PHighConst->SetValue(hr.HR_PHighConst.GetValue());
    } else {
        EditHR_PStart->SetValue(hr.HR_TStart.GetValue());
        EditHR_PMax->SetValue(hr.HR_TMax.GetValue());
        EditHR_PHighConst->SetValue(hr.HR_THighConst.GetValue());
    }
    UpdateUnitLabels();
}

// Passes the look on to the boxes. AlwaysExpanded is kept because later ticks and loads also use
// it to decide which boxes are open; it has to be stored before ExpandBoxes reads it.
void TFrameDischargeSide::UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded)
{
    for (TvbkCheckCollapse* box : {CGBFreeCool, CGBFreeCooler, CGBHeatRecovery, CGBDryCooler, CGBAirCooled,
                                   CGBCoolingTower, CGBEvaporative, GBWaterCooled, CGBWaterCooled, CGBHybridCooler,
                                   GBStandard, GBCondCapCtrl, GBCondenserType, GBTranscritical, GBCondCapCtrlSub,
                                   GBCtrlParams}) {
        box->SetUseThemes(DoUseThemes);
        box->SetHeaderColor(AHeaderColor);
    }
    FAlwaysExpanded = AlwaysExpanded;
    ExpandBoxes();
}

// Opens the boxes that are ticked and folds the others, so that the form shows the data in use;
// FAlwaysExpanded opens them regardless of ticks.
void TFrameDischargeSide::ExpandBoxes()
{
    for (TvbkCheckCollapse* box : {CGBHeatRecovery, CGBFreeCool, CGBAirCooled, CGBDryCooler, CGBEvaporative,
                                   CGBCoolingTower, CGBWaterCooled, CGBHybridCooler}) {
        box->SetExpanded(FAlwaysExpanded || box->Checked());
    }
    // The free cooler matters only with free cooling on, so both ticks are needed to open it.
    CGBFreeCooler->SetExpanded(FAlwaysExpanded || (CGBFreeCool->Checked() && CGBFreeCooler->Checked()));
    // This box has no tick to follow. It is opened here but not folded, so a box the user has
    // opened stays open when some other option is ticked.
    if (FAlwaysExpanded) {
        GBCtrlParams->SetExpanded(true);
    }
}

// ---- enabling rules -------------------------------------------------------------------

void TFrameDischargeSide::CondCtrlClick()
{
    EditTcCst->setEnabled(RBTcCst->isChecked());
    const bool amb = RBTcTAmb->isChecked();
    EditTcTAmbBeta->setEnabled(amb);
    EditTcTAmbAlpha->setEnabled(amb);
    // With the fans tied to the compressors there is no condensing temperature left for their
    // speed to control. The tick is removed too, so that GetValues does not store a setting that
    // is disabled on screen.
    const bool fans = RBTcCst->isChecked() || amb;
    CBSpeedCtrlFans->setEnabled(fans);
    if (!fans) {
        CBSpeedCtrlFans->setChecked(false);
    }
}

// Greys out the field together with its labels. The caption is tested because fields beside a
// radio button have none; a unit label exists for every field made by AddEdit.
void TFrameDischargeSide::EnableWithLabels(TvbkNumInp* Edit, bool Value)
{
    Edit->setEnabled(Value);
    if (QLabel* caption = CaptionLabel(Edit)) {
        caption->setEnabled(Value);
    }
    UnitLabel(Edit)->setEnabled(Value);
}

// On/off operation uses one threshold, continuous operation a start and a 100 % threshold, so just
// the fields of the chosen mode are enabled. With free cooling unticked all three are disabled.
void TFrameDischargeSide::FreeCoolingRule()
{
    const bool on = CGBFreeCool->Checked();
    const bool onOff = on && RBFreeCoolOnOff->isChecked();
    const bool cont = on && RBFreeCoolCont->isChecked();
    EnableWithLabels(EditFreeCoolOn, onOff);
    EnableWithLabels(EditFreeCoolOnCont, cont);
    EnableWithLabels(EditFreeCool100Cont, cont);
}

// The ambient mode uses two ambient temperatures with a high-side value for each, the constant
// mode a single high-side value. With heat recovery unticked all five fields are disabled.
void TFrameDischargeSide::HeatRecoveryRule()
{
    const bool on = CGBHeatRecovery->Checked();
    const bool amb = on && RBHRTAmb->isChecked();
    const bool cst = on && RBHRConst->isChecked();
    EnableWithLabels(EditHR_TAmbStart, amb);
    EnableWithLabels(EditHR_PStart, amb);
    EnableWithLabels(EditHR_TAmbMax, amb);
    EnableWithLabels(EditHR_PMax, amb);
    EnableWithLabels(EditHR_PHighConst, cst);
}

// The last tick wins: switching free cooling on switches heat recovery off. The rule and the
// diagram for heat recovery are then brought up to date, as the picture depends on that tick.
void TFrameDischargeSide::FreeCoolCheck()
{
    if (CGBFreeCool->Checked() && CGBHeatRecovery->Checked()) {
        CGBHeatRecovery->SetChecked(false);
        HeatRecoveryRule();
        UpdateDiagram();
    }
    FreeCoolingRule();
    ExpandBoxes();
}

// Counterpart of FreeCoolCheck. The diagram is updated on every change here, because this tick
// itself decides on the _HR suffix of the picture.
void TFrameDischargeSide::HeatRecoveryCheck()
{
    if (CGBHeatRecovery->Checked() && CGBFreeCool->Checked()) {
        CGBFreeCool->SetChecked(false);
        FreeCoolingRule();
    }
    HeatRecoveryRule();
    UpdateDiagram();
    ExpandBoxes();
}

// Unticking a design brings the standard sizes back, as UpdateStandardCondenser then overwrites
// its fields. Ticking leaves the present numbers as a start for the user's own. For heat pump
// types the fields stay as they are either way.
void TFrameDischargeSide::NonStandardCheck(TvbkCheckCollapse* Box)
{
    UpdateStandardCondenser();
    if (Box == CGBFreeCooler) {
        Box->SetExpanded(FAlwaysExpanded || (CGBFreeCool->Checked() && Box->Checked()));
    } else {
        Box->SetExpanded(FAlwaysExpanded || Box->Checked());
    }
}

// The first month of the quarter decides for all three. With April off and May on, FirstMonth = 4
// reads index 3, finds it unticked and ticks April, May and June; a second click clears them.
void TFrameDischargeSide::QuarterClick(int FirstMonth)
{
    const size_t first = static_cast<size_t>(FirstMonth - 1);
    const bool value = !FHRScheduleGUI.Months[first]->isChecked();
    for (size_t m = first; m < first + 3; ++m) {
        FHRScheduleGUI.Months[m]->setChecked(value);
    }
}

// The layout comes first, so that the type is in the model and its design box is shown before the
// standard sizes for it are worked out.
void TFrameDischargeSide::CondenserTypeClick()
{
    UpdateLayout();
    UpdatePackName();
    UpdateStandardCondenser();
}

// ---- standard sizing ------------------------------------------------------------------

void TFrameDischargeSide::UpdateStandardCondenser()
{
    // Fills the design fields of the chosen type with standard sizes, and independently those of
    // the free cooler, each unless its non-standard box is ticked. The design data in the model
    // does not change here; it receives these numbers with the next GetValues.
    if (FSystem == nullptr || FDischargeSide == nullptr || IsHeatPumpType(FSystem->SystemType())) {
        return;
    }
    const TvbkCondenserType type = ButtonsType();
    // StandardCondenser is not told the type, so the model has to hold it already; the casts
    // further down rely on the condenser matching it.
    FDischargeSide->SetCondenserType(type);
    bool nonStandard = false;
    switch (type) {
        case ctAirCooled:
            nonStandard = CGBAirCooled->Checked();
            break;
        case ctDryCooler:
            nonStandard = CGBDryCooler->Checked();
            break;
        case ctEvaporative:
            nonStandard = CGBEvaporative->Checked();
            break;
        case ctCoolingTower:
            nonStandard = CGBCoolingTower->Checked();
            break;
        case ctWaterCooled:
            nonStandard = CGBWaterCooled->Checked();
            break;
        case ctHybridCooler:
            nonStandard = CGBHybridCooler->Checked();
            break;
        // Has no fields for standard sizes on this form, so it is treated like a design of the
        // user's own.
        case ctWaterCooledAdvanced:
            nonStandard = true;
            break;
    }
    if (!nonStandard) {
        double extra = 0.0;
        // In this system type the condenser sized for the main pack also has to take the heat of
        // the LT pack. The LT pack is sized first without any extra, and its nominal capacity is
        // then passed on: 40 kW there gives an extra of 40 kW here. A frame showing the LT pack
        // itself adds nothing.
        if (FSystem->SystemType() == stTwoOneStageCommon && !FIsLTPack) {
            TvbkPackProperties& lt = FSystem->LTProperties();
            lt.StandardCondenser(0.0);
            extra = lt.Pack().Condenser().Condenser().QNom();
        }
        FPackProps->StandardCondenser(extra);
        // Fetched after the sizing, so that the figures read below are the new ones. They are in
        // SI units and are converted to display units field by field.
        const TvbkBasicCondenser& model = FPackProps->Pack().Condenser().Condenser();
        switch (type) {
            case ctAirCooled: {
                const auto& m = Model<TvbkAirCooledCondenser>(model);
                EditDT_0AC->SetValue(TemperatureDiffFromSI(m.DT_0()));
                EditQc_0AC->SetValue(HeatingCapacityFromSI(m.Qc_0()));
                EditDTNomAC->SetValue(TemperatureDiffFromSI(m.DTNom()));
                EditQcNomAC->SetValue(HeatingCapacityFromSI(m.QNom()));
                EditWFanNomAC->SetValue(PowerFromSI(m.WFanNom()));
                break;
            }
            // Uses the same model class as the air-cooled condenser, with the pump power in
            // addition.
            case ctDryCooler: {
                const auto& m = Model<TvbkAirCooledCondenser>(model);
                EditDT_0DC->SetValue(TemperatureDiffFromSI(m.DT_0()));
                EditQc_0DC->SetValue(HeatingCapacityFromSI(m.Qc_0()));
                EditDTNomDC->SetValue(TemperatureDiffFromSI(m.DTNom()));
                EditQcNomDC->SetValue(HeatingCapacityFromSI(m.QNom()));
                EditWFanNomDC->SetValue(PowerFromSI(m.WFanNom()));
                EditWPumpNomDC->SetValue(PowerFromSI(m.WPumpNom()));
                break;
            }
            case ctEvaporative: {
                const auto& m = Model<TvbkEvaporativeCondenser>(model);
                // This model keeps TcNom in °C while TemperatureFromSI takes kelvin, so 35 becomes
                // 308.15 first. The cooling tower's TcNom and the hybrid cooler's TambMin are
                // treated alike.
                EditTcNomEC->SetValue(TemperatureFromSI(m.TcNom + KelvinOffset));
                EditDTNomEC->SetValue(TemperatureDiffFromSI(m.DTNom));
                EditQcNomEC->SetValue(HeatingCapacityFromSI(m.QNom()));
                EditWFanNomEC->SetValue(PowerFromSI(m.WFanNom()));
                EditWPumpNomEC->SetValue(PowerFromSI(m.WPumpNom()));
                break;
            }
            case ctCoolingTower: {
                const auto& m = Model<TvbkCoolingTower>(model);
                EditTcNomCT->SetValue(TemperatureFromSI(m.TcNom + KelvinOffset));
                EditDTNomCT->SetValue(TemperatureDiffFromSI(m.DTNom));
                // A ratio has no unit, so it is shown as it is.
                EditLGNomCT->SetValue(m.LGNom);
                EditQcNomCT->SetValue(HeatingCapacityFromSI(m.QNom()));
                EditWFanNomCT->SetValue(PowerFromSI(m.WFanNom()));
                EditWPumpNomCT->SetValue(PowerFromSI(m.WPumpNom()));
                break;
            }
            case ctWaterCooled: {
                const auto& m = Model<TvbkWaterCooledCondenser>(model);
                EditDTNomWC->SetValue(TemperatureDiffFromSI(m.DTNom()));
                EditQcNomWC->SetValue(HeatingCapacityFromSI(m.QNom()));
                EditWPumpNomWC->SetValue(PowerFromSI(m.WPumpNom()));
                break;
            }
            case ctHybridCooler: {
                const auto& m = Model<TvbkHybridCooler>(model);
                EditDT_0HC->SetValue(TemperatureDiffFromSI(m.DT_0()));
                EditQc_0HC->SetValue(HeatingCapacityFromSI(m.Qc_0()));
                EditDTNomHC->SetValue(TemperatureDiffFromSI(m.DTNom()));
                EditQcNomHC->SetValue(HeatingCapacityFromSI(m.QNom()));
                EditWFanNomHC->SetValue(PowerFromSI(m.WFanNom()));
                EditWPumpNomHC->SetValue(PowerFromSI(m.WPumpNom()));
                EditTempEffHC->SetValue(m.SatEffNom());
                EditTambMinHC->SetValue(TemperatureFromSI(m.TambMin() + KelvinOffset));
                EditVAirNomHC->SetValue(VolumeFlowFromSI(m.VairNom()));
                break;
            }
            case ctWaterCooledAdvanced:
                break;
        }
    }
    // Stands outside the test for the condenser, because the free cooler has its own tick. The
    // reference cooling comes from the owner's handler and stays 0 without one.
    if (!CGBFreeCooler->Checked()) {
        double reference = 0.0;
        if (OnGetReferenceCooling) {
            OnGetReferenceCooling(this, reference);
        }
        TvbkFreeCooler& cooler = FDischargeSide->FreeCooling().FreeCooler();
        cooler.StandardCondenser(reference, -1.0, -1.0, -1.0);
        EditDT_0FC->SetValue(TemperatureDiffFromSI(cooler.DT_0()));
        EditQ_0FC->SetValue(HeatingCapacityFromSI(cooler.Qc_0()));
        EditDTNomFC->SetValue(TemperatureDiffFromSI(cooler.DTNom()));
        EditQNomFC->SetValue(HeatingCapacityFromSI(cooler.QNom()));
        EditWFanNomFC->SetValue(PowerFromSI(cooler.WFanNom()));
        EditWPumpNomFC->SetValue(PowerFromSI(cooler.WPumpNom()));
    }
}

// For the owner to call when the capacity has changed: standard sizes are worked out again, while
// ticked non-standard designs keep their numbers.
void TFrameDischargeSide::CapacityChange()
{
    UpdateStandardCondenser();
}

// ---- warnings -------------------------------------------------------------------------

void TFrameDischargeSide::AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning)
{
    // The checks below concern free cooling alone, so nothing is added when it is off.
    if (!CGBFreeCool->Checked()) {
        return;
    }
    // Temperatures are compared in kelvin, so the handler has to deliver kelvin. No kelvin value
    // can be as low as this start value; if it is still there, the evaporating temperature is
    // unknown and the two checks that need it are skipped.
    double te = -273.15;
    if (OnGetEvapTemp) {
        OnGetEvapTemp(this, te);
    }
    const bool teKnown = te > -270.0;
    // The field that holds the starting temperature of the chosen mode; a message about it also
    // points to this field.
    TvbkNumInp* startEdit = RBFreeCoolOnOff->isChecked() ? EditFreeCoolOn : EditFreeCoolOnCont;
    const double ts = TemperatureToSI(startEdit->Value());
    const double tsup = TemperatureToSI(EditSupplyTempFC->Value());
    const QString unit = Str(TemperatureUnitStr());
    auto argText = [&](const QString& Value) { return QStringLiteral(" (") + Value + QLatin1Char(' ') + unit + QStringLiteral(") "); };
    // For values held in kelvin: 278.15 is shown as 5.0 with °C as display unit. argText instead
    // repeats what stands in a field, with the digits the user sees.
    auto argTemp = [&](double K) { return argText(QString::number(TemperatureFromSI(K), 'f', 1)); };
    // Creates one entry tied to the field it is about and hands its ownership to the list. IsError
    // matters later: TShowInputWarningsDlg takes away Ignore as soon as one entry is an error.
    auto add = [&](const char* Header, QWidget* Control, const QString& Detail, bool IsError) {
        auto warning = std::make_unique<TvbkInputWarning>(BHWarning);
        warning->SetHeader(Tr(Header));
        warning->SetControl(Control);
        warning->WarningDetails().append(Detail);
        warning->SetIsError(IsError);
        InputWarnings.Add(std::move(warning));
    };
    // The supply temperature should lie more than 3 K above the start of free cooling. With a
    // start at 5 °C, a supply of 7 °C gives the warning and one of 9 °C does not.
    if (tsup <= ts + 3.0) {
        add("Warning. Free cooling", EditSupplyTempFC,
            Tr("The supply temperature %1 is very close to - or smaller than - the ambient temperature %2 where "
               "free cooling starts")
                .arg(argText(EditSupplyTempFC->text()), argTemp(ts)),
            false);
    }
    // Warns when free cooling would start at an ambient temperature above the evaporating
    // temperature, for example a start at 5 °C with evaporation at 2 °C.
    if (teKnown && ts > te) {
        add("Warning. Free cooling", startEdit,
            Tr("The ambient temperature where free cooling starts %1 is larger than the specified evaporation "
               "temperature %2")
                .arg(argTemp(ts), argTemp(te)),
            false);
    }
    // The one entry here that is an error. In continuous mode the 100 % point has to be colder
    // than the start, so equal values are refused too. Both fields use the same display unit, so
    // they are compared without conversion.
    if (RBFreeCoolCont->isChecked() && EditFreeCoolOnCont->Value() <= EditFreeCool100Cont->Value()) {
        add("Free cooling error", EditFreeCoolOnCont,
            Tr("The \"start temperature\" %1 is smaller than - or equal to - the \"100%\" temperature %2")
                .arg(argText(EditFreeCoolOnCont->text()), argText(EditFreeCool100Cont->text())),
            true);
    }
    // Warns when the supply temperature is less than 2 K above the evaporating temperature:
    // evaporation at 4 °C with a supply of 5 °C gives 4 > 3.
    if (teKnown && te > tsup - 2.0) {
        add("Warning. Free cooling", EditSupplyTempFC,
            Tr("The supply temperature %1 is very close to - or smaller than - the specified evaporation "
               "temperature %2")
                .arg(argText(EditSupplyTempFC->text()), argTemp(te)),
            false);
    }
}
