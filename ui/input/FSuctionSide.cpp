/*
 * Builds and runs the input form for a pack's suction side: cooling capacity, evaporation
 * temperature, superheat, pumps and ejector data. BuildForm makes the widgets and registers the
 * numeric fields in FEdits, SetValues binds the form to one pack of a system and loads it, and
 * GetValues writes the fields back. The profile dialogs and the ejector calculation call GetValues
 * first, so that they work on what is on screen. Fields hold values in the display unit while
 * their limits are given in SI, so a unit change has to go through UpdateUnits. FSuggestedQe ties
 * the shown capacity to the stored RelSize.
 */
#include "FSuctionSide.h"

#include "CvbkCheckCollapse.h"
#include "CvbkEnabledPanel.h"
#include "CvbkInputWarnings.h"
#include "CvbkMathLabel.h"
#include "CvbkNumInp.h"
#include "CvbkProfileStore.h"
#include "DNominalPumpPower.h"
#include "DQeProfileHelp.h"
#include "UvbkEventBoundary.h"
#include "UvbkFrameEdits.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Evaporator.h"
#include "Zav.Ejector.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// Passed as a field's minimum and maximum when it has no range. ResetMaxMin skips fields whose
// HasLimits is false.
constexpr double NoLimit = NoEditLimit;
using Q = TvbkEditQuantity;
constexpr double WideLimit = 1e10;
// Subtracted from SI temperatures in kelvin to get the degrees Celsius used in
// UpdateStandardEjector, for example 263.15 - 273.15 = -10.
constexpr double K0 = 273.15;
constexpr int EditWidth = 70;

QString Tr(const char* Text)
{
    return vbkTranslate(Text);
}

// UpdateStandardEvaporator leaves the evaporator fields alone for these types.
bool IsHeatPumpType(TvbkSystemType T)
{
    return T == stOneStageHP || T == stTwoStageCascadeHP || T == stOneStageTransHP || T == stBoiler;
}

bool IsEjectorType(TvbkSystemType T)
{
    // Gates both the visibility of the ejector group and the ejector calculation, so a type absent
    // from this list gets neither.
    return T == stOneStageTransEjector || T == stTwoStageTransEjector || T == stTwoStageTransEjectorParallel ||
           T == stOneStageTransEjectorParallel;
}

// The pack's own capacity is the suggestion.
bool IsOwnLoadType(TvbkSystemType T)
{
    // A type that falls to the default has the LT pack's dimensioning Qc subtracted from the MT
    // suggestion in SuggestedCoolingCapacity. A new system type lands there unless it is listed
    // here.
    switch (T) {
        case stOneStage:
        case stOneStageTrans:
        case stTwoOneStage:
        case stTwoOneStageCommon:
        case stTwoOneStageSubCool:
        case stTwoOneStageSubCoolCommon:
        case stOneStageHP:
        case stOneStageTransParallel:
        case stOneStageTransEjector:
        case stOneStageTransHP:
        case stOneStageTransEjectorParallel:
            return true;
        default:
            return false;
    }
}

// The LT pack discharges into the MT level.
bool IsTwoStageTransType(TvbkSystemType T)
{
    // The last test is a range over the enum, so it depends on the declaration order of
    // TvbkSystemType: a value inserted between the two ends counts as a two-stage type without any
    // change here.
    return T == stTwoStageTrans || T == stTwoStageTransParallel || T == stTwoStageTransEjector ||
           T == stTwoStageTransEjectorParallel || (T >= stTwoStageTransOpenIntercooler &&
                                                   T <= stTwoStageTransParallelInjectFlash);
}

bool SameValue(double a, double b)
{
    return std::abs(a - b) <= std::max(1e-12, 1e-12 * std::max(std::abs(a), std::abs(b)));
}

// Rounds with the current floating-point mode, which by default sends halves to the even
// neighbour: 12.25 becomes 122.5, then 122, then 12.2.
double RoundToTenth(double x)
{
    return std::nearbyint(x * 10.0) / 10.0;
}

QLabel* NewLabel(QWidget* Parent, const char* Name, const char* Text)
{
    auto* label = new QLabel(Tr(Text), Parent);
    label->setObjectName(QString::fromLatin1(Name));
    return label;
}

QRadioButton* NewRadio(QWidget* Parent, const char* Name, const char* Text)
{
    auto* button = new QRadioButton(Tr(Text), Parent);
    button->setObjectName(QString::fromLatin1(Name));
    return button;
}

QPushButton* NewButton(QWidget* Parent, const char* Name, const char* Text, int Width = 0)
{
    auto* button = new QPushButton(Tr(Text), Parent);
    button->setObjectName(QString::fromLatin1(Name));
    if (Width > 0) {
        button->setFixedWidth(Width);
    }
    return button;
}

QGridLayout* NewGrid(QWidget* Parent)
{
    auto* grid = new QGridLayout(Parent);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(3);
    return grid;
}

}  // namespace

// ---- construction ---------------------------------------------------------------------

TFrameSuctionSide* TFrameSuctionSide::CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler)
{
    return new TFrameSuctionSide(AOwner, AVersionHandler);
}

// Throws whatever the argument, because a frame cannot work without a version handler: the profile
// folder is looked up through it.
TFrameSuctionSide* TFrameSuctionSide::Create(QWidget*)
{
    throw Exception("Use CreateVersion instead");
}

// Keeps the handler's address, so the handler must outlive the frame. BuildForm has to come first,
// since the two calls after it use the widgets and field items it creates.
TFrameSuctionSide::TFrameSuctionSide(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler)
    : QFrame(AOwner), FProductVersionHandler(&AVersionHandler), FEdits(std::make_unique<TvbkFrameEdits>())
{
    setObjectName(QStringLiteral("FrameSuctionSide"));
    BuildForm();
    CGBNonStandardAirEvap->SetAutoHeight(false);
    UpdateUnits();
}

// Defined here, where TvbkFrameEdits is a complete type, because the deleter of the owning pointer
// needs that.
TFrameSuctionSide::~TFrameSuctionSide() = default;

// Creates a numeric field with its unit label and registers both, with the caption and the SI
// limits, as one item in FEdits. Limits, unit changes and row visibility work through that item,
// so a field made any other way would miss them. Placing the widgets in a grid is left to the row
// helper in BuildForm. The Qt parent owns the new widgets.
TvbkNumInp* TFrameSuctionSide::AddEdit(QWidget* Parent, const char* Name, QLabel* Caption, TvbkEditQuantity Kind,
                                       int Decimals, double MinSI, double MaxSI, const char* FixedUnit)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDigits(12);
    edit->SetValidate(vaMessage);
    edit->SetNumericType(ntFixed);
    edit->SetDecimals(static_cast<std::uint16_t>(Decimals));
    edit->setFixedWidth(EditWidth);
    if (Caption != nullptr) {
        Caption->setBuddy(edit);
    }
    // "EditQeSize" has the unit label "LblQeSizeUnit".
    QString unitName = QString::fromLatin1(Name);
    if (unitName.startsWith(QStringLiteral("Edit"))) {
        unitName = QStringLiteral("Lbl") + unitName.mid(4) + QStringLiteral("Unit");
    }
    // Without a fixed text the label starts empty and gets its text from UpdateUnitLabels. Fixed
    // texts such as "[0-1]" go with fields of quantity Q::None.
    auto* unit = new QLabel(FixedUnit != nullptr ? QString::fromUtf8(FixedUnit) : QString(), Parent);
    unit->setObjectName(unitName);
    unit->setMinimumWidth(40);
    FEdits->Add({edit, Caption, unit, Kind, MinSI, MaxSI, {}});
    return edit;
}

// Returns null both for a field that is not registered and for one registered without a caption,
// so callers have to check.
QLabel* TFrameSuctionSide::CaptionLabel(const TvbkNumInp* Edit) const
{
    const TvbkFrameEdits::TItem* info = FEdits->Find(Edit);
    return info != nullptr ? info->Caption : nullptr;
}

QLabel* TFrameSuctionSide::UnitLabel(const TvbkNumInp* Edit) const
{
    const TvbkFrameEdits::TItem* info = FEdits->Find(Edit);
    return info != nullptr ? info->Unit : nullptr;
}

// Asks for the field's own hidden flag rather than isVisible, which is also false for a field that
// is merely inside a window not yet shown.
bool TFrameSuctionSide::RowShown(const TvbkNumInp* Edit) const
{
    return !Edit->isHidden();
}

void TFrameSuctionSide::SetRowVisible(TvbkNumInp* Edit, bool Visible)
{
    FEdits->ShowRow(Edit, Visible);
}

void TFrameSuctionSide::EnableRow(TvbkNumInp* Edit, bool Enabled)
{
    FEdits->EnableRow(Edit, Enabled);
}

// Builds three levels: GBSuctionSide holds PanelCoolCap and PanelRest side by side, and PanelRest
// holds a left and a right column of groups. Signals are connected after the widgets exist, and
// the limits are applied last, when the fields are registered.
void TFrameSuctionSide::BuildForm()
{
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // The outer box can be neither switched off nor folded. It has no caption yet; UpdatePackName
    // sets it to the pack's name once a system is bound.
    GBSuctionSide = new TvbkCheckCollapse(this);
    GBSuctionSide->setObjectName(QStringLiteral("GBSuctionSide"));
    GBSuctionSide->SetHasCheckBox(false);
    GBSuctionSide->SetCanCollapse(false);
    frameLayout->addWidget(GBSuctionSide);
    auto* columns = new QHBoxLayout(GBSuctionSide);
    columns->setSpacing(9);

    // Makes a captioned box with optional check box and folding. A fold or unfold calls
    // NeedSizeChanged so that the surrounding layout asks for the new size.
    auto group = [this](QWidget* Parent, const char* Name, const char* Caption, bool Check, bool Collapse) {
        auto* box = new TvbkCheckCollapse(Parent);
        box->setObjectName(QString::fromLatin1(Name));
        box->SetCaption(Tr(Caption));
        box->SetHasCheckBox(Check);
        box->SetCanCollapse(Collapse);
        QFont bold = box->font();
        bold.setBold(true);
        // The header width is measured in bold and widened by 16 pixels for a check box and 40 in
        // general, so a checkable box with a 120 pixel caption is at least 176 pixels wide.
        box->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(box->Caption()) + (Check ? 16 : 0) + 40);
        box->OnCollapseExpand = [this](QObject*) { vbkEventBoundary(this, [this] { NeedSizeChanged(); }); };
        return box;
    };
    // Puts caption, field and unit in columns 0 to 2 and extra widgets from column 3 on. The
    // extras are also recorded in the field's item, which makes them part of the row. The field
    // must come from AddEdit, as the result of Find is used without a null check.
    auto row = [this](QGridLayout* Grid, int Row, TvbkNumInp* Edit, std::initializer_list<QWidget*> Extras = {}) {
        TvbkFrameEdits::TItem* info = FEdits->Find(Edit);
        if (info->Caption != nullptr) {
            Grid->addWidget(info->Caption, Row, 0);
        }
        Grid->addWidget(Edit, Row, 1);
        Grid->addWidget(info->Unit, Row, 2);
        int column = 3;
        for (QWidget* extra : Extras) {
            Grid->addWidget(extra, Row, column++);
            info->Extras.push_back(extra);
        }
    };

    // Cooling capacity.
    PanelCoolCap = new QWidget(GBSuctionSide);
    PanelCoolCap->setObjectName(QStringLiteral("PanelCoolCap"));
    auto* coolColumn = new QVBoxLayout(PanelCoolCap);
    coolColumn->setContentsMargins(0, 0, 0, 0);
    // This box has no check box, but its Checked state still carries meaning:
    // UpdateReferenceSystem clears it when the capacity follows the reference system, and
    // CBQeProfileChange then does nothing.
    GBCoolingCapacity = group(PanelCoolCap, "GBCoolingCapacity", "Cooling capacity:", false, false);
    {
        auto* grid = NewGrid(GBCoolingCapacity);
        BtnQeProfile = NewButton(GBCoolingCapacity, "BtnQeProfile", "Profile:");
        CBQeProfile = new QComboBox(GBCoolingCapacity);
        CBQeProfile->setObjectName(QStringLiteral("CBQeProfile"));
        CBQeProfile->setMinimumWidth(150);
        grid->addWidget(BtnQeProfile, 0, 0);
        grid->addWidget(CBQeProfile, 0, 1, 1, 3);
        EditQeSize = AddEdit(GBCoolingCapacity, "EditQeSize",
                             NewLabel(GBCoolingCapacity, "LblQeSizeCap", "Dimensioning capacity:"), Q::CoolingCapacity, 1,
                             NoLimit, NoLimit);
        BtnSuggestedQe = NewButton(GBCoolingCapacity, "BtnSuggestedQe", "...", 26);
        BtnSuggestedQe->setToolTip(Tr("100% of pack capacity at dimensioning condition"));
        row(grid, 1, EditQeSize, {BtnSuggestedQe});
        // These three rows and the help button sit in one panel so that CBQeProfileChange can
        // enable or disable them together.
        EPProfileDetails = new TvbkEnabledPanel(GBCoolingCapacity);
        EPProfileDetails->setObjectName(QStringLiteral("EPProfileDetails"));
        auto* details = NewGrid(EPProfileDetails);
        details->setContentsMargins(0, 0, 0, 0);
        // Limits are in kelvin: 223.15 to 323.15 is -50 to 50 °C.
        EditQeTamb100 = AddEdit(EPProfileDetails, "EditQeTamb100",
                                NewLabel(EPProfileDetails, "LblQeTamb100Cap", "Tamb at dimensioning capacity:"),
                                Q::Temperature, 1, 223.15, 323.15);
        row(details, 0, EditQeTamb100);
        EditQeChangeWithAmb =
            AddEdit(EPProfileDetails, "EditQeChangeWithAmb",
                    NewLabel(EPProfileDetails, "LblQeChangeWithAmbCap", "Profile change with ambient temp.:"),
                    Q::PctPerTemperatureDiff, 2, NoLimit, NoLimit);
        row(details, 1, EditQeChangeWithAmb);
        auto* limitCap = NewLabel(EPProfileDetails, "LblQeLimitCap",
                                  "Profile doesn't change if ambient temperature gets below:");
        limitCap->setWordWrap(true);
        limitCap->setMaximumWidth(200);
        EditQeLimit = AddEdit(EPProfileDetails, "EditQeLimit2", limitCap, Q::Temperature, 1, NoLimit, NoLimit);
        // Only the field is renamed. Its unit label keeps the name LblQeLimit2Unit, which AddEdit
        // derived from the name passed in above.
        EditQeLimit->setObjectName(QStringLiteral("EditQeLimit"));
        row(details, 2, EditQeLimit);
        BtnQeHelp = NewButton(EPProfileDetails, "BtnQeHelp", "Help");
        details->addWidget(BtnQeHelp, 3, 0, Qt::AlignLeft);
        grid->addWidget(EPProfileDetails, 2, 0, 1, 4);
    }
    coolColumn->addWidget(GBCoolingCapacity);
    coolColumn->addStretch(1);
    columns->addWidget(PanelCoolCap);

    PanelRest = new QWidget(GBSuctionSide);
    PanelRest->setObjectName(QStringLiteral("PanelRest"));
    auto* rest = new QHBoxLayout(PanelRest);
    rest->setContentsMargins(0, 0, 0, 0);
    rest->setSpacing(9);
    // Each column is a widget of its own, so that a folded group's height
    // reaches the column's layout.
    auto* leftColumn = new QWidget(PanelRest);
    leftColumn->setObjectName(QStringLiteral("PanelLeftColumn"));
    auto* left = new QVBoxLayout(leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(9);
    // The groups are created under PanelRest, but adding them to a column's layout makes that
    // column widget their parent.
    GBDryExpansion = group(PanelRest, "GBDryExpansion", "Dry expansion evaporators:", false, false);
    {
        auto* grid = NewGrid(GBDryExpansion);
        EditDTshTot = AddEdit(GBDryExpansion, "EditDTshTot", NewLabel(GBDryExpansion, "LblDTshTotCap", "Total superheat:"),
                              Q::TemperatureDiff, 1, 0.0, 70.0);
        row(grid, 0, EditDTshTot);
        // AddWarnings reports an error when this value exceeds the total superheat; the field
        // limits alone do not prevent it, as they overlap from 0 to 50.
        EditDTshNonUse =
            AddEdit(GBDryExpansion, "EditDTshNonUse", NewLabel(GBDryExpansion, "LblDTshNonUseCap", "Non-useful superheat:"),
                    Q::TemperatureDiff, 1, 0.0, 50.0);
        row(grid, 1, EditDTshNonUse);
    }
    left->addWidget(GBDryExpansion);
    GBFloodedEvaporator = group(PanelRest, "GBFloodedEvaporator", "Flooded evaporators:", false, false);
    {
        auto* outer = new QVBoxLayout(GBFloodedEvaporator);
        CGBForcedCirculation = group(GBFloodedEvaporator, "CGBForcedCirculation", "Forced circulation:", true, false);
        auto* grid = NewGrid(CGBForcedCirculation);
        EditPumpPower = AddEdit(CGBForcedCirculation, "EditPumpPower",
                                NewLabel(CGBForcedCirculation, "LblPumpPowerCap", "Nominal pump power:"), Q::Power, 3,
                                NoLimit, NoLimit);
        BtnNominalPumpPower = NewButton(CGBForcedCirculation, "BtnNominalPumpPower", "...", 26);
        row(grid, 0, EditPumpPower, {BtnNominalPumpPower});
        // Radio buttons exclude each other within one parent widget. Each pair on this form
        // therefore has a group box of its own; two pairs under one parent would clear each other.
        RBPropCoolPumpPower = NewRadio(CGBForcedCirculation, "RBPropCoolPumpPower", "Power proportional to capacity ");
        RBCstCoolPumpPower = NewRadio(CGBForcedCirculation, "RBCstCoolPumpPower", "Constant power");
        grid->addWidget(RBPropCoolPumpPower, 1, 0, 1, 4);
        grid->addWidget(RBCstCoolPumpPower, 2, 0, 1, 4);
        outer->addWidget(CGBForcedCirculation);
    }
    left->addWidget(GBFloodedEvaporator);
    CGBSecondary = group(PanelRest, "CGBSecondary", "Secondary circuit:", true, true);
    {
        auto* grid = NewGrid(CGBSecondary);
        EditSecPumpPower = AddEdit(CGBSecondary, "EditSecPumpPower",
                                   NewLabel(CGBSecondary, "LblSecPumpPowerCap", "Secondary pump power:"), Q::Power, 3,
                                   NoLimit, NoLimit);
        row(grid, 0, EditSecPumpPower);
        RBPropSecPumpPower = NewRadio(CGBSecondary, "RBPropSecPumpPower", "Power proportional to capacity ");
        RBCstSecPumpPower = NewRadio(CGBSecondary, "RBCstSecPumpPower", "Constant power");
        grid->addWidget(RBPropSecPumpPower, 1, 0, 1, 3);
        grid->addWidget(RBCstSecPumpPower, 2, 0, 1, 3);
    }
    left->addWidget(CGBSecondary);
    CGBNonStandardVapourEjector =
        group(PanelRest, "CGBNonStandardVapourEjector", "Use non-standard vapour ejector:", true, true);
    {
        QWidget* p = CGBNonStandardVapourEjector;
        auto* grid = NewGrid(p);
        EditVapourEjectorTeNom = AddEdit(p, "EditVapourEjectorTeNom", NewLabel(p, "LblVapourEjectorTeNomCap", "Tdsuc:"),
                                         Q::Temperature, 1, 233.15, 303.15);
        row(grid, 0, EditVapourEjectorTeNom);
        // In pascal, 7.3e6 to 3e7 is 73 to 300 bar.
        EditVapourEjectorPgcNom = AddEdit(p, "EditVapourEjectorPgcNom", NewLabel(p, "LblVapourEjectorPgcNomCap", "Pgc:"),
                                          Q::Pressure, 1, 7.3e6, 3e7);
        row(grid, 1, EditVapourEjectorPgcNom);
        EditVapourEjectorDTshNom = AddEdit(p, "EditVapourEjectorDTshNom",
                                           NewLabel(p, "LblVapourEjectorDTshNomCap", "DTsh:"), Q::TemperatureDiff, 1, 0.0, 70.0);
        row(grid, 2, EditVapourEjectorDTshNom);
        // 203.15 to 343.15 K is -70 to 70 °C.
        EditVapourEjectorTgoNom = AddEdit(p, "EditVapourEjectorTgoNom", NewLabel(p, "LblVapourEjectorTgoNomCap", "Tgo:"),
                                          Q::Temperature, 1, 203.15, 343.15);
        row(grid, 3, EditVapourEjectorTgoNom);
        EditVapourEjectorTintermNom =
            AddEdit(p, "EditVapourEjectorTintermNom", NewLabel(p, "LblVapourEjectorTintermNomCap", "Tinterm:"),
                    Q::Temperature, 1, 233.15, 303.15);
        row(grid, 4, EditVapourEjectorTintermNom);
        LblVapourEjectorEntrainmentNom = new TvbkMathLabel(Tr("Entrainment ratio:"), p);
        LblVapourEjectorEntrainmentNom->setObjectName(QStringLiteral("LblVapourEjectorEntrainmentNomCap"));
        EditVapourEjectorEntrainmentNom = AddEdit(p, "EditVapourEjectorEntrainmentNom", LblVapourEjectorEntrainmentNom,
                                                  Q::None, 2, 0.0, 1.0, "[0-2]");
        BtnSuggestedEntrainment = NewButton(p, "BtnSuggestedEntrainment", "...", 26);
        BtnSuggestedEntrainment->setToolTip(Tr("Proposed entrainment at dimensioning condition"));
        row(grid, 5, EditVapourEjectorEntrainmentNom, {BtnSuggestedEntrainment});
    }
    left->addWidget(CGBNonStandardVapourEjector);
    left->addStretch(1);
    rest->addWidget(leftColumn);

    auto* rightColumn = new QWidget(PanelRest);
    rightColumn->setObjectName(QStringLiteral("PanelRightColumn"));
    auto* right = new QVBoxLayout(rightColumn);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(9);
    GBEvaporationTemperature = group(PanelRest, "GBEvaporationTemperature", "Evaporation temperature:", false, false);
    {
        QWidget* p = GBEvaporationTemperature;
        auto* grid = NewGrid(p);
        RBTeKnown = NewRadio(p, "RBTeKnown", "Known evaporation temperature:");
        grid->addWidget(RBTeKnown, 0, 0, 1, 4);
        BtnTeProfile = NewButton(p, "BtnTeProfile", "Profile:");
        CBTeProfile = new QComboBox(p);
        CBTeProfile->setObjectName(QStringLiteral("CBTeProfile"));
        CBTeProfile->setMinimumWidth(150);
        grid->addWidget(BtnTeProfile, 1, 0);
        grid->addWidget(CBTeProfile, 1, 1, 1, 3);
        EditTeSize = AddEdit(p, "EditTeSize", NewLabel(p, "LblTeSizeCap", "Temperature for constant profile:"),
                             Q::Temperature, 1, NoLimit, NoLimit);
        row(grid, 2, EditTeSize);
        RBKnownEvapSize = NewRadio(p, "RBKnownEvapSize", "Known evaporator size:");
        grid->addWidget(RBKnownEvapSize, 3, 0, 1, 4);
        EditTSupply = AddEdit(p, "EditTSupply", NewLabel(p, "LblTSupplyCap", "Supply temperature:"), Q::Temperature, 1,
                              NoLimit, NoLimit);
        row(grid, 4, EditTSupply);
        // Nested inside the evaporation temperature group because it belongs to the known size
        // choice: RBTeKnownClick enables it with RBKnownEvapSize and clears it with RBTeKnown.
        CGBNonStandardAirEvap = group(p, "CGBNonStandardAirEvap", "Use non-standard evaporator:", true, true);
        auto* inner = NewGrid(CGBNonStandardAirEvap);
        EditDTNom = AddEdit(CGBNonStandardAirEvap, "EditDTNom", NewLabel(CGBNonStandardAirEvap, "LblDTNomCap", "DT:"),
                            Q::TemperatureDiff, 1, NoLimit, NoLimit);
        row(inner, 0, EditDTNom);
        EditQeNom = AddEdit(CGBNonStandardAirEvap, "EditQeNom", NewLabel(CGBNonStandardAirEvap, "LblQeNomCap", "Qe:"),
                            Q::CoolingCapacity, 1, NoLimit, NoLimit);
        // Replaces the name LblQeNomUnit that AddEdit derived.
        FEdits->Find(EditQeNom)->Unit->setObjectName(QStringLiteral("LblQeNumUnit"));
        row(inner, 1, EditQeNom);
        grid->addWidget(CGBNonStandardAirEvap, 5, 0, 1, 4);
        // Gives the pair a defined state before a system is bound, since RBTeKnownClick and
        // GetValues read it.
        RBTeKnown->setChecked(true);
    }
    right->addWidget(GBEvaporationTemperature);
    GBOptions = group(PanelRest, "GBOptions", "Additional:", false, false);
    {
        QWidget* p = GBOptions;
        auto* grid = NewGrid(p);
        EditEtaT = AddEdit(p, "EditEtaT", NewLabel(p, "LblEtaTCap", "Internal heat exchanger efficiency:"), Q::None,
                           2, 0.0, 1.0, "[0-1]");
        FEdits->Find(EditEtaT)->Unit->setObjectName(QStringLiteral("Label1"));
        row(grid, 0, EditEtaT);
        EditCO2PumpPower = AddEdit(p, "EditCO2PumpPower", NewLabel(p, "LblCO2PumpPowerCap", "CO2 pump power:"),
                                   Q::Power, 3, NoLimit, NoLimit);
        BtnNominalCO2PumpPower = NewButton(p, "BtnNominalCO2PumpPower", "...", 26);
        row(grid, 1, EditCO2PumpPower, {BtnNominalCO2PumpPower});
        RBPropCo2PumpPower = NewRadio(p, "RBPropCo2PumpPower", "Power proportional to capacity ");
        RBCstCo2PumpPower = NewRadio(p, "RBCstCo2PumpPower", "Constant power");
        grid->addWidget(RBPropCo2PumpPower, 2, 0, 1, 4);
        grid->addWidget(RBCstCo2PumpPower, 3, 0, 1, 4);
        // The two radio buttons lie on grid lines of their own, so the row helper did not record
        // them. Adding them as extras ties them to the CO2 pump row, which UpdateOptions shows for
        // the CO2 cascade only.
        FEdits->Find(EditCO2PumpPower)->Extras.push_back(RBPropCo2PumpPower);
        FEdits->Find(EditCO2PumpPower)->Extras.push_back(RBCstCo2PumpPower);
        // Despite its caption this field holds a temperature: it is loaded from and stored to
        // TReceiverCst, and AddWarnings compares it directly with the evaporation temperature.
        EditPIntermediate = AddEdit(p, "EditPIntermediate", NewLabel(p, "LblPIntermediateCap", "Intermediate pressure:"),
                                    Q::Temperature, 1, 233.15, 303.15);
        row(grid, 4, EditPIntermediate);
        EditDTCascade = AddEdit(p, "EditDTCascade", NewLabel(p, "LblDTCascadeCap", "Cascade temperature diff.:"),
                                Q::TemperatureDiff, 1, 0.0, 50.0);
        row(grid, 5, EditDTCascade);
        EditEtaInterm = AddEdit(p, "EditEtaInterm",
                                NewLabel(p, "LblEtaIntermCap", "Intercooler heat exchanger efficiency:"), Q::None, 2,
                                0.0, 1.0, "[0-1]");
        row(grid, 6, EditEtaInterm);
        EditDTshLiquidInjection =
            AddEdit(p, "EditDTshLiquidInjection",
                    NewLabel(p, "LblDTshLiquidInjectionCap", "Superheat after liquid injection:"), Q::TemperatureDiff, 1, 0.0,
                    50.0);
        row(grid, 7, EditDTshLiquidInjection);
        EditEtaSucAccum =
            AddEdit(p, "EditEtaSucAccum", NewLabel(p, "LblEtaSucAccumCap", "Suction accumulator coil efficiency:"),
                    Q::None, 2, 0.0, 1.0, "[0-1]");
        row(grid, 8, EditEtaSucAccum);
        LblEjectorPminCap = new TvbkMathLabel(Tr("Minimum ejector pressure lift (ΔP;_;min;^;):"), p);
        LblEjectorPminCap->setObjectName(QStringLiteral("LblEjectorPminCap"));
        LblEjectorPminCap->SetIsMath(true);
        // The range is 0 to 2e6 Pa, or 20 bar. ResetMaxMin treats this field specially so that its
        // lower limit stays at zero.
        EditEjectorPmin = AddEdit(p, "EditEjectorPmin", LblEjectorPminCap, Q::PressureDiff, 2, 0.0, 2e6);
        row(grid, 9, EditEjectorPmin);
    }
    right->addWidget(GBOptions);
    right->addStretch(1);
    rest->addWidget(rightColumn);
    columns->addWidget(PanelRest);
    columns->addStretch(1);

    // Handlers.
    connect(BtnQeProfile, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnQeProfileClick(); }));
    // The activated signal comes from the user's choice only, not from setCurrentIndex or a
    // refill. Code that changes the combo has to call the change handler itself, as SetValues
    // does.
    connect(CBQeProfile, &QComboBox::activated, this, vbkGuarded(this, [this](int) { CBQeProfileChange(); }));
    connect(BtnSuggestedQe, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnSuggestedQeClick(); }));
    connect(BtnQeHelp, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnQeHelpClick(); }));
    connect(BtnTeProfile, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnTeProfileClick(); }));
    connect(CBTeProfile, &QComboBox::activated, this, vbkGuarded(this, [this](int) { CBTeProfileChange(); }));
    // Likewise, clicked is not emitted by setChecked, which is why UpdateOptions calls
    // RBTeKnownClick after it has set the button.
    for (QRadioButton* button : {RBTeKnown, RBKnownEvapSize}) {
        connect(button, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { RBTeKnownClick(); }));
    }
    connect(BtnNominalPumpPower, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { BtnNominalPumpPowerClick(false); }));
    connect(BtnNominalCO2PumpPower, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { BtnNominalPumpPowerClick(true); }));
    CGBSecondary->OnCheck = [this](QObject*) { vbkEventBoundary(this, [this] { CGBSecondaryCheck(); }); };
    CGBNonStandardAirEvap->OnCheck = [this](QObject*) {
        vbkEventBoundary(this, [this] { CGBNonStandardAirEvapCheck(); });
    };
    CGBNonStandardVapourEjector->OnCheck = [this](QObject*) {
        vbkEventBoundary(this, [this] { CGBNonStandardVapourEjectorCheck(); });
    };
    connect(BtnSuggestedEntrainment, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { BtnSuggestedEntrainmentClick(); }));
    // Only what the user types; the frame's own writes do not count.
    connect(EditPIntermediate, &QLineEdit::textEdited, this,
            vbkGuarded(this, [this](const QString&) { EditPIntermediateChange(); }));

    ResetMaxMin();
    UpdateMaxMin();
}

// ---- binding --------------------------------------------------------------------------

double TFrameSuctionSide::SuggestedCoolingCapacity() const
{
    // With no system bound the suggestion is zero, which SetValues and GetValues treat as no
    // suggestion at all.
    if (FSystem == nullptr || FPackProps == nullptr) {
        return 0.0;
    }
    double qe = FPackProps->Pack().DimensioningQe();
    // For an MT pack whose type is not in IsOwnLoadType, part of the capacity goes to the heat the
    // LT pack rejects, so it is taken off. With 80 for the MT pack and 25 for the LT pack, 55 is
    // suggested.
    if (!FIsLTPack && !IsOwnLoadType(FSystem->SystemType())) {
        qe -= FSystem->LTProperties().Pack().DimensioningQc();
    }
    // Converted before rounding, so the tenth is a tenth of the display unit.
    return RoundToTenth(CoolingCapacityFromSI(qe));
}

// Needs a bound suction side. SetValues binds it before calling, and BtnTeProfileClick returns
// early without one.
void TFrameSuctionSide::FillTeProfiles()
{
    FillProfileCombo(FSuctionSide->TeProfile(), GetProfilesFolder(*FProductVersionHandler), "tep", *CBTeProfile,
                     FTeProfilesStore);
}

// Binds the form to the LT or MT pack of the system and loads the fields. The addresses of the
// system and the store are kept, so both must outlive the binding. The pointers are set first
// because the helpers called further down read them.
void TFrameSuctionSide::SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QeProfileStore)
{
    FSystem = &System;
    FIsLTPack = IsLTPack;
    FPackProps = IsLTPack ? &System.LTProperties() : &System.Properties();
    FSuctionSide = &FPackProps->SuctionSide();
    UpdatePackName();
    TvbkSuctionSide& s = *FSuctionSide;
    // Wide limits apply while the stored values go in, so the order of loading does not matter;
    // UpdateMaxMin near the end restores the field ranges.
    ResetMaxMin();

    FQeProfileStore = QeProfileStore;
    const std::string folder = GetProfilesFolder(*FProductVersionHandler);
    // With a shared store this combo is registered there and filled from it; without one the frame
    // fills it from its own list.
    if (FQeProfileStore != nullptr) {
        FQeProfileStore->AddCB(CBQeProfile);
        FQeProfileStore->FillCombo(*CBQeProfile, s.QeProfile(), folder, "qep");
    } else {
        FillProfileCombo(s.QeProfile(), folder, "qep", *CBQeProfile, FQeProfilesList);
    }
    // Called by hand because filling the combo does not emit activated.
    CBQeProfileChange();
    FillTeProfiles();

    const double suggestion = SuggestedCoolingCapacity();
    // RelSize is a percentage of the suggestion: 80 with a suggestion of 50.0 shows 40.0.
    // GetValues does the reverse. A suggestion of practically zero shows 0.
    EditQeSize->SetValue(std::abs(suggestion) < 1e-12 ? 0.0 : s.RelSize / 100.0 * suggestion);
    // Remembered so that CapacityChange can tell a capacity that still follows the suggestion from
    // one the user typed.
    FSuggestedQe = suggestion;

    EditQeTamb100->SetValue(s.QeProfile().TambAtDim().GetValue());
    EditQeChangeWithAmb->SetValue(s.QeProfile().ChangeByTamb().GetValue());
    EditQeLimit->SetValue(s.QeProfile().TambLimit().GetValue());
    EditTeSize->SetValue(s.TeProfile().DimValue().GetValue());
    EditDTshTot->SetValue(s.DTshTot.GetValue());
    EditDTshNonUse->SetValue(s.DTshNonUse.GetValue());
    EditEtaT->SetValue(s.EtaT.GetValue());
    EditPumpPower->SetValue(s.RefPumpPower.GetValue());
    EditCO2PumpPower->SetValue(s.CO2PumpPower.GetValue());
    EditSecPumpPower->SetValue(s.SecPumpPower.GetValue());

    CGBSecondary->SetChecked(s.Secondary);
    CGBForcedCirculation->SetChecked(s.Circulation == cirForced);
    const TZavVapourEjectorDesign& ej = s.VapourEjectorDesign();
    CGBNonStandardVapourEjector->SetChecked(ej.NonStandard);
    ShowEjectorDesign();

    EditPIntermediate->SetValue(s.TReceiverCst.GetValue());
    EditDTCascade->SetValue(s.DTCascade.GetValue());
    EditEtaInterm->SetValue(s.EtaInterm.GetValue());
    EditEtaSucAccum->SetValue(s.EtaSucAccum.GetValue());
    EditEjectorPmin->SetValue(s.EjectorPmin.GetValue());
    EditDTshLiquidInjection->SetValue(s.DTshLiqInj.GetValue());

    // The checked button of an exclusive pair ignores setChecked(false); it is cleared when its
    // partner is set. Both buttons are therefore addressed, and the one called with true decides.
    RBPropCoolPumpPower->setChecked(s.RefPumpPower.PumpCtrl == pcProp);
    RBCstCoolPumpPower->setChecked(s.RefPumpPower.PumpCtrl == pcCst);
    RBPropSecPumpPower->setChecked(s.SecPumpPower.PumpCtrl == pcProp);
    RBCstSecPumpPower->setChecked(s.SecPumpPower.PumpCtrl == pcCst);
    RBPropCo2PumpPower->setChecked(s.CO2PumpPower.PumpCtrl == pcProp);
    RBCstCo2PumpPower->setChecked(s.CO2PumpPower.PumpCtrl == pcCst);

    if (s.TeKnown) {
        RBTeKnown->setChecked(true);
    } else {
        RBKnownEvapSize->setChecked(true);
    }
    EditTSupply->SetValue(s.TSupply.GetValue());
    EditDTNom->SetValue(s.AirEvaporatorDesign().DTNom().GetValue());
    EditQeNom->SetValue(s.AirEvaporatorDesign().QNom().GetValue());
    CGBNonStandardAirEvap->SetChecked(s.AirEvaporatorDesign().NonStandard);

    // Comes after the check boxes are loaded, because it unfolds the boxes that are checked.
    ExpandGroups();
    // When the non-standard box is off, this replaces the DT and Qe just loaded by calculated
    // standard values.
    UpdateStandardEvaporator();
    UpdateMaxMin();
    UpdateUnitLabels();
    UpdateOptions();
    // UpdateOptions reaches this only when the evaporation temperature is known. The extra call
    // loads the chosen temperature profile for a known evaporator size too.
    CBTeProfileChange();
}

// Writes the whole form into the bound suction side, hidden rows included. It throws when nothing
// is bound, unlike the button handlers, which check first and return.
void TFrameSuctionSide::GetValues()
{
    if (FSuctionSide == nullptr) {
        throw Exception("The suction-side frame is not bound to a system");
    }
    TvbkSuctionSide& s = *FSuctionSide;
    const double qe = EditQeSize->Value();
    // An untouched suggestion gives exactly 100, free of rounding from the division. A suggestion
    // near zero also gives 100, which avoids dividing by zero. Otherwise 40 entered against a
    // suggestion of 50 gives 80.
    if (SameValue(qe, FSuggestedQe) || std::abs(FSuggestedQe) < 1e-12) {
        s.RelSize = 100.0;
    } else {
        s.RelSize = qe / FSuggestedQe * 100.0;
    }
    // Here the chosen profile goes in first and the field values are written over it, the reverse
    // of the temperature profile below.
    SelectComboProfile(s.QeProfile(), *CBQeProfile);
    s.QeProfile().DimValue().SetValue(qe);
    s.QeProfile().TambAtDim().SetValue(EditQeTamb100->Value());
    s.QeProfile().ChangeByTamb().SetValue(EditQeChangeWithAmb->Value());
    s.QeProfile().TambLimit().SetValue(EditQeLimit->Value());

    // The constant profile's hours are made from the dimensioning value, so
    // that value goes in first: the year runs at the temperature shown.
    s.TeProfile().DimValue().SetValue(EditTeSize->Value());
    SelectComboProfile(s.TeProfile(), *CBTeProfile);

    s.DTshTot.SetValue(EditDTshTot->Value());
    s.DTshNonUse.SetValue(EditDTshNonUse->Value());
    s.EtaT.SetValue(EditEtaT->Value());
    s.Secondary = CGBSecondary->Checked();

    s.RefPumpPower.SetValue(EditPumpPower->Value());
    s.CO2PumpPower.SetValue(EditCO2PumpPower->Value());
    s.SecPumpPower.SetValue(EditSecPumpPower->Value());
    // The three pump powers refer to the entered capacity, in the same display unit as the field.
    s.RefPumpPower.DimLoad().SetValue(qe);
    s.CO2PumpPower.DimLoad().SetValue(qe);
    s.SecPumpPower.DimLoad().SetValue(qe);
    if (CGBForcedCirculation->Checked()) {
        s.Circulation = cirForced;
    } else {
        s.Circulation = cirNatural;
        // Has to follow the general assignment above. With natural circulation the refrigerant
        // pump gets no load, while its entered power is kept.
        s.RefPumpPower.DimLoad().SetSIValue(0.0);
    }

    s.TReceiverCst.SetValue(EditPIntermediate->Value());
    s.DTCascade.SetValue(EditDTCascade->Value());
    s.EtaInterm.SetValue(EditEtaInterm->Value());
    s.EtaSucAccum.SetValue(EditEtaSucAccum->Value());
    s.EjectorPmin.SetValue(EditEjectorPmin->Value());
    s.DTshLiqInj.SetValue(EditDTshLiquidInjection->Value());

    TZavVapourEjectorDesign& ej = s.VapourEjectorDesign();
    ej.TeNom().SetValue(EditVapourEjectorTeNom->Value());
    ej.DTshNom().SetValue(EditVapourEjectorDTshNom->Value());
    ej.PgcNom().SetValue(EditVapourEjectorPgcNom->Value());
    ej.TgoNom().SetValue(EditVapourEjectorTgoNom->Value());
    ej.TintNom().SetValue(EditVapourEjectorTintermNom->Value());
    ej.EntrainmentNom().SetValue(EditVapourEjectorEntrainmentNom->Value());
    ej.NonStandard = CGBNonStandardVapourEjector->Checked();

    // Anything but a checked proportional button is stored as constant power; the same goes for
    // the two lines below.
    s.RefPumpPower.PumpCtrl = RBPropCoolPumpPower->isChecked() ? pcProp : pcCst;
    s.SecPumpPower.PumpCtrl = RBPropSecPumpPower->isChecked() ? pcProp : pcCst;
    s.CO2PumpPower.PumpCtrl = RBPropCo2PumpPower->isChecked() ? pcProp : pcCst;

    s.TeKnown = RBTeKnown->isChecked();
    s.TSupply.SetValue(EditTSupply->Value());
    s.SpeedCtrlEvapFanPump = false;

    TvbkAirEvaporatorDesign& air = s.AirEvaporatorDesign();
    // The one DT field feeds both DT_0 and DTNom.
    air.DT_0().SetValue(EditDTNom->Value());
    air.Qe_0().SetSIValue(0.0);
    air.DTNom().SetValue(EditDTNom->Value());
    air.QNom().SetValue(EditQeNom->Value());
    // The form has no fields for fan and pump power of the evaporator, so they are stored as zero.
    air.WFanNom().SetSIValue(0.0);
    air.WPumpNom().SetSIValue(0.0);
    air.NonStandard = CGBNonStandardAirEvap->Checked();
}

// ---- profiles -------------------------------------------------------------------------

void TFrameSuctionSide::CBQeProfileChange()
{
    // An unchecked group takes its capacity from the reference system, so its detail panel is left
    // as it is.
    if (!GBCoolingCapacity->Checked()) {
        return;
    }
    // The choice is loaded into a temporary profile, only to learn its duration unit. The bound
    // profile stays unchanged until GetValues.
    TvbkGenericProfile probe(TProfileKind::pkCoolingCapacity);
    SelectComboProfile(probe, *CBQeProfile);
    // A profile whose duration unit is duYear has its detail fields disabled.
    EPProfileDetails->setEnabled(probe.DurationUnit() != TDurationUnit::duYear);
}

// Loads the chosen profile straight into the bound suction side, unlike CBQeProfileChange, because
// the field below and EvaporationTemperature need its values.
void TFrameSuctionSide::CBTeProfileChange()
{
    if (FSuctionSide == nullptr) {
        return;
    }
    // The first entry is the constant profile; an index of -1, when nothing is selected, counts as
    // constant too.
    const bool constant = CBTeProfile->currentIndex() <= 0;
    const bool known = RBTeKnown->isChecked();
    // The temperature can be typed only for a constant profile and only in the known temperature
    // mode.
    EnableRow(EditTeSize, constant && known);
    TvbkGenericProfile& profile = FSuctionSide->TeProfile();
    SelectComboProfile(profile, *CBTeProfile);
    if (!constant) {
        // For a varying profile the field shows its lowest temperature: one running between -12
        // and -8 °C shows -12. GetValues later stores this as the profile's dimensioning value.
        EditTeSize->SetValue(TemperatureFromSI(profile.MinSIValue()));
    }
}

// Gives the evaporation temperature in the display unit: the typed value for a constant profile,
// otherwise the lowest value of the bound profile. The latter relies on CBTeProfileChange or
// GetValues having loaded the current choice.
double TFrameSuctionSide::EvaporationTemperature() const
{
    if (CBTeProfile->currentIndex() <= 0 || FSuctionSide == nullptr) {
        return EditTeSize->Value();
    }
    return TemperatureFromSI(FSuctionSide->TeProfile().MinSIValue());
}

void TFrameSuctionSide::BtnQeProfileClick()
{
    if (FSuctionSide == nullptr) {
        return;
    }
    // Puts the form's state into the profile first, so the dialog starts from what the user sees.
    GetValues();
    TvbkGenericProfile& profile = FSuctionSide->QeProfile();
    profile.SetNonRelativeUnit(CoolingCapacityUnitStr());
    const std::string folder = GetProfilesFolder(*FProductVersionHandler);
    // The capacity field is updated only when the dialog reports success; the list of profiles is
    // refreshed in either case.
    if (EditProfile(profile, *FProductVersionHandler, FQeProfileStore, "qep", false, true)) {
        EditQeSize->SetValue(profile.DimValue().GetValue());
    }
    if (FQeProfileStore != nullptr) {
        FQeProfileStore->Update(profile, folder, "qep");
    } else {
        FillProfileCombo(profile, folder, "qep", *CBQeProfile, FQeProfilesList);
    }
    // The refill does not emit activated, so the detail panel is brought up to date here.
    CBQeProfileChange();
}

void TFrameSuctionSide::BtnTeProfileClick()
{
    if (FSuctionSide == nullptr) {
        return;
    }
    // As for the capacity profile, the dialog must open on the current input.
    GetValues();
    TvbkGenericProfile& profile = FSuctionSide->TeProfile();
    profile.SetNonRelativeUnit(TemperatureUnitStr());
    // Temperature profiles have no shared store, hence the null pointer; the combo is refilled by
    // FillTeProfiles.
    if (EditProfile(profile, *FProductVersionHandler, nullptr, "tep", false, false)) {
        EditTeSize->SetValue(profile.DimValue().GetValue());
    }
    FillTeProfiles();
}

void TFrameSuctionSide::BtnQeHelpClick()
{
    TQeProfileHelpDlg dialog(this);
    dialog.exec();
}

void TFrameSuctionSide::BtnSuggestedQeClick()
{
    EditQeSize->SetValue(SuggestedCoolingCapacity());
    // Read back from the field rather than from the calculation, so that later comparisons use
    // exactly the number the field returns.
    FSuggestedQe = EditQeSize->Value();
}

// ---- evaporation temperature ----------------------------------------------------------

void TFrameSuctionSide::RBTeKnownClick()
{
    // Switches between a known temperature and a known evaporator size. Besides answering clicks
    // it is called by UpdateOptions, so it must give the right state from the buttons alone,
    // whatever was enabled before.
    const bool known = RBTeKnown->isChecked();
    BtnTeProfile->setEnabled(known);
    CBTeProfile->setEnabled(known);
    EnableRow(EditTeSize, known);
    if (known) {
        // Must follow the enabling above: it disables the temperature field again when the profile
        // is not constant.
        CBTeProfileChange();
        // Non-standard evaporator data applies to a known size only, so it is switched off and
        // folded here.
        CGBNonStandardAirEvap->SetChecked(false);
        CGBNonStandardAirEvap->SetExpanded(false);
    }
    if (OnTeVariableChanged) {
        // The listener receives true when the evaporator size is known, that is, when the
        // evaporation temperature varies.
        OnTeVariableChanged(this, RBKnownEvapSize->isChecked());
    }
    const bool size = RBKnownEvapSize->isChecked();
    EnableRow(EditTSupply, size);
    CGBNonStandardAirEvap->setEnabled(size);
    // A known evaporator size excludes a secondary circuit, so the box is cleared as well as
    // disabled; otherwise GetValues would still store it as on.
    if (size) {
        CGBSecondary->SetChecked(false);
        CGBSecondary->SetExpanded(false);
        CGBSecondary->setEnabled(false);
    } else {
        // Without a bound system the box stays usable; the CO2 cascade keeps it disabled.
        CGBSecondary->setEnabled(FSystem == nullptr || FSystem->SystemType() != stTwoStageCascadeCO2);
    }
}

// ---- visibility -----------------------------------------------------------------------

void TFrameSuctionSide::ChooseEvaporatorType()
{
    // Only the MT pack of a cascade type gets the cascade evaporator. An LT pack gets the air
    // evaporator even in a cascade system.
    if (FSuctionSide == nullptr) {
        return;
    }
    const bool cascade = !FIsLTPack && FSystem != nullptr && CascadeSystemTypes.Contains(FSystem->SystemType());
    FSuctionSide->EvaporatorType = cascade ? etCascade : etAirEvaporator;
}

void TFrameSuctionSide::UpdateOptions()
{
    // Shows the rows and groups that fit the system type, the pack level and the flooded option.
    // It has to run again whenever one of these changes, and it ends by refreshing the enabled
    // state and the size.
    ChooseEvaporatorType();
    // An unbound form behaves like a one-stage MT system.
    const TvbkSystemType type = FSystem != nullptr ? FSystem->SystemType() : stOneStage;
    const bool mt = !FIsLTPack;
    const bool flooded = FPackProps != nullptr && FPackProps->SystemOptions().Contains(soFloodedEvap);
    GBDryExpansion->setVisible(!flooded);
    GBFloodedEvaporator->setVisible(flooded);
    const bool secondary = type != stTwoStageCascadeCO2;
    if (!secondary) {
        // Cleared before hiding, because GetValues reads the box whether it is visible or not.
        CGBSecondary->SetChecked(false);
    }
    CGBSecondary->setVisible(secondary);
    CGBNonStandardVapourEjector->setVisible(mt && IsEjectorType(type));
    SetRowVisible(EditCO2PumpPower, mt && type == stTwoStageCascadeCO2);
    // Needs a transcritical type on the MT side without flooded evaporators. The two ejector types
    // named here are left out even if the set contains them.
    SetRowVisible(EditPIntermediate, mt && TranscriticalSystemTypes.Contains(type) &&
                                         type != stOneStageTransEjector && type != stTwoStageTransEjector &&
                                         !flooded);
    SetRowVisible(EditDTCascade, mt && CascadeSystemTypes.Contains(type));
    SetRowVisible(EditEtaInterm, mt && type == stTwoStageClosedIntercooler);
    SetRowVisible(EditDTshLiquidInjection, mt && type == stTwoStageLiquidInjection);
    // The one row here that belongs to the LT pack; the other conditional rows ask for the MT pack
    // or a one-stage system.
    SetRowVisible(EditEtaSucAccum,
                  !mt && (type == stTwoStageTransOpenIntercooler || type == stTwoStageTransOpenIntercoolerParallel));
    SetRowVisible(EditEjectorPmin, mt && (type == stOneStageTransEjector || type == stTwoStageTransEjector));
    const bool oneStage = type == stOneStage;
    if (!oneStage) {
        // Only the one-stage type offers the choice between temperature and size. Other types are
        // set back to a known temperature before the buttons are hidden, so no form stays in size
        // mode without a way out.
        RBTeKnown->setChecked(true);
    }
    RBTeKnown->setVisible(oneStage);
    RBKnownEvapSize->setVisible(oneStage);
    SetRowVisible(EditTSupply, oneStage);
    CGBNonStandardAirEvap->setVisible(oneStage);
    // Setting the button in code does not emit clicked, so the dependent fields are updated by
    // this call.
    RBTeKnownClick();
    NeedSizeChanged();
}

void TFrameSuctionSide::UpdatePackName()
{
    if (FPackProps != nullptr) {
        GBSuctionSide->SetCaption(QString::fromStdString(FPackProps->Pack().PackName()));
    }
}

// Applies the look to the group boxes and stores AlwaysExpanded, which the check handlers also
// consult later on.
void TFrameSuctionSide::UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded)
{
    for (TvbkCheckCollapse* box : {GBSuctionSide, GBCoolingCapacity, GBDryExpansion, GBEvaporationTemperature,
                                   GBOptions, GBFloodedEvaporator, CGBForcedCirculation, CGBSecondary,
                                   CGBNonStandardAirEvap, CGBNonStandardVapourEjector}) {
        box->SetUseThemes(DoUseThemes);
        box->SetHeaderColor(AHeaderColor);
    }
    FAlwaysExpanded = AlwaysExpanded;
    ExpandGroups();
}

// A box is open when it is checked or when the always-expanded setting is on. Clearing a check
// mark therefore folds the box only without that setting.
void TFrameSuctionSide::ExpandGroups()
{
    for (TvbkCheckCollapse* box : {CGBSecondary, CGBNonStandardAirEvap, CGBNonStandardVapourEjector}) {
        box->SetExpanded(FAlwaysExpanded || box->Checked());
    }
}

// Tells the parent layout that sizeHint may have changed, so that it lays the frame out again.
void TFrameSuctionSide::NeedSizeChanged()
{
    updateGeometry();
}

// Takes the size from the layout, so folded groups and hidden rows make the frame smaller.
QSize TFrameSuctionSide::sizeHint() const
{
    return layout() != nullptr ? layout()->totalSizeHint() : QFrame::sizeHint();
}

void TFrameSuctionSide::CGBSecondaryCheck()
{
    CGBSecondary->SetExpanded(FAlwaysExpanded || CGBSecondary->Checked());
}

void TFrameSuctionSide::CGBNonStandardAirEvapCheck()
{
    // Runs before unfolding, so that after unchecking the box the fields already hold the standard
    // values.
    UpdateStandardEvaporator();
    CGBNonStandardAirEvap->SetExpanded(FAlwaysExpanded || CGBNonStandardAirEvap->Checked());
}

void TFrameSuctionSide::CGBNonStandardVapourEjectorCheck()
{
    // As with the evaporator, the values are brought up to date before the box folds or unfolds.
    UpdateStandardEjector();
    CGBNonStandardVapourEjector->SetExpanded(FAlwaysExpanded || CGBNonStandardVapourEjector->Checked());
}

// ---- reference system -----------------------------------------------------------------

void TFrameSuctionSide::UpdateReferenceSystem(bool HasReference, bool EqualCoolCap)
{
    if (HasReference) {
        // The capacity belongs to this form unless equal capacities are asked for and this system
        // is not the reference itself.
        const bool check = !EqualCoolCap || (FSystem != nullptr && FSystem->ReferenceSystem());
        GBCoolingCapacity->SetChecked(check);
        GBCoolingCapacity->SetCaption(check ? Tr("Cooling capacity:")
                                            : Tr("Cooling capacity: (same as reference system)"));
    } else {
        PanelCoolCap->show();
    }
    NeedSizeChanged();
}

void TFrameSuctionSide::AssignReferenceCoolingCap(TFrameSuctionSide& ARefFrame, bool EqualCoolCap)
{
    if (!EqualCoolCap || FSuctionSide == nullptr || ARefFrame.FSuctionSide == nullptr) {
        return;
    }
    const std::string folder = GetProfilesFolder(*FProductVersionHandler);
    if (FQeProfileStore != nullptr) {
        // Refilled first so that the index taken from the reference frame can select an entry.
        // Copying an index relies on both combos listing the same profiles in the same order.
        FQeProfileStore->FillCombo(*CBQeProfile, FSuctionSide->QeProfile(), folder, "qep");
    }
    const int index = ARefFrame.CBQeProfile->currentIndex();
    CBQeProfile->setCurrentIndex(index);
    EditQeSize->SetValue(ARefFrame.EditQeSize->Value());
    EditQeTamb100->SetValue(ARefFrame.EditQeTamb100->Value());
    EditQeChangeWithAmb->SetValue(ARefFrame.EditQeChangeWithAmb->Value());
    EditQeLimit->SetValue(ARefFrame.EditQeLimit->Value());
    // Index 0 is the constant profile, which needs no file. For other entries a missing file means
    // the profile cannot be read from disk, so its content is copied from the reference frame's
    // profile.
    if (index > 0) {
        const std::string file = ProfileFileName(ComboProfileFile(*ARefFrame.CBQeProfile, index));
        if (file.empty() || !std::filesystem::exists(file)) {
            FSuctionSide->QeProfile().Assign(ARefFrame.FSuctionSide->QeProfile());
        }
    }
}

void TFrameSuctionSide::AssignZeroReferenceCoolingCap(TFrameSuctionSide& ARefFrame, bool EqualCoolCap)
{
    if (!EqualCoolCap) {
        return;
    }
    CBQeProfile->setCurrentIndex(ARefFrame.CBQeProfile->currentIndex());
    // The profile and its ambient settings follow the reference frame, but the capacity itself is
    // zero.
    EditQeSize->SetValue(0.0);
    EditQeTamb100->SetValue(ARefFrame.EditQeTamb100->Value());
    EditQeChangeWithAmb->SetValue(ARefFrame.EditQeChangeWithAmb->Value());
    EditQeLimit->SetValue(ARefFrame.EditQeLimit->Value());
}

// ---- sizing ---------------------------------------------------------------------------

void TFrameSuctionSide::CapacityChange()
{
    // A field that still equals the old suggestion moves to the new one: with 50 suggested and
    // shown, a new suggestion of 60 gives 60. A typed 45 is left alone. Both sizing calls follow
    // because they depend on the capacity.
    if (SameValue(EditQeSize->Value(), FSuggestedQe)) {
        EditQeSize->SetValue(SuggestedCoolingCapacity());
        FSuggestedQe = EditQeSize->Value();
    }
    UpdateStandardEvaporator();
    UpdateStandardEjector();
}

void TFrameSuctionSide::UpdateStandardEvaporator()
{
    if (FSystem == nullptr || FSuctionSide == nullptr || IsHeatPumpType(FSystem->SystemType())) {
        return;
    }
    // The evaporator type is read on the next line, so it has to match the current system and pack
    // first.
    ChooseEvaporatorType();
    // With the non-standard box checked, DT and Qe are the user's own figures and are not
    // overwritten.
    if (FSuctionSide->EvaporatorType == etAirEvaporator && !CGBNonStandardAirEvap->Checked()) {
        // Sizes the evaporator in the pack model; the two fields are then filled from that model,
        // converted from SI.
        FPackProps->StandardEvaporator();
        const TvbkBasicEvaporator& model = FPackProps->Pack().Evaporator().Evaporator();
        EditDTNom->SetValue(TemperatureDiffFromSI(model.DTNom()));
        EditQeNom->SetValue(CoolingCapacityFromSI(model.QNom()));
    }
}

// Recalculates the ejector, from standard conditions or from the entered design, and shows the
// resulting design. It returns at once for LT packs and types without an ejector, so handlers can
// call it without testing for those cases.
void TFrameSuctionSide::UpdateStandardEjector()
{
    if (FSystem == nullptr || FSuctionSide == nullptr || FIsLTPack || !IsEjectorType(FSystem->SystemType())) {
        return;
    }
    const TvbkSystemType type = FSystem->SystemType();
    FSuctionSide->EjectorType = VapourEjector;
    const bool standard = !CGBNonStandardVapourEjector->Checked();
    // The calculation reads the bound data, not the fields, so the form is stored first.
    GetValues();
    const bool allowParallel = type == stTwoStageTransEjectorParallel || type == stOneStageTransEjectorParallel;
    TvbkSuctionSide& s = *FSuctionSide;
    // The LT pack's evaporator load that the MT level takes as well.
    auto ltLoad = [&](double Tc) {
        if (!IsTwoStageTransType(type)) {
            return 0.0;
        }
        TvbkCompressorPackModel& lt = FSystem->LTProperties().Pack();
        lt.StandardCondenser(lt.DesignCondition().Te, Tc, 0.0);
        return lt.Qe();
    };
    if (standard) {
        const double te = s.TeProfile().DimValue().GetSIValue() - K0;
        // The useful part of the standard superheat, total less non-useful.
        const double dtsh = StdValues().StdDTshTotSI - StdValues().StdDTshNonUseSI;
        const TTestCondition& dc = FPackProps->Pack().DesignCondition();
        // The design condition's Tc is passed on as the gas cooler pressure, and its DTsc below as
        // the gas cooler outlet temperature, both unconverted.
        const double pgc = dc.Tc;
        // The intermediate temperature lies above te by the standard lift: with a lift of 5 K, te
        // = -10 gives -5. Parallel types use a lift of their own.
        const double tint = te + (allowParallel ? StdValues().StdEjectorDTLiftHPSI : StdValues().StdEjectorDTLiftSI);
        const double tgo = dc.DTsc;
        // In parallel types the LT pack condenses at the evaporation temperature te, in the others
        // at the intermediate temperature.
        const double qcAdd = ltLoad(allowParallel ? te : tint);
        FPackProps->StandardEjector(te, dtsh, pgc, tint, tgo, qcAdd, allowParallel, true);
    } else {
        const TZavVapourEjectorDesign& ej = s.VapourEjectorDesign();
        // The same choice of level as in the standard case, taken from the entered design and
        // brought from kelvin to degrees Celsius.
        const double tc = (allowParallel ? ej.TeNom().GetSIValue() : ej.TintNom().GetSIValue()) - K0;
        FPackProps->StandardEjector(ltLoad(tc), allowParallel, false);
    }
    ShowEjectorDesign();
}

// Reads the bound design without a null check, so it may be called only after binding.
void TFrameSuctionSide::ShowEjectorDesign()
{
    const TZavVapourEjectorDesign& ej = FSuctionSide->VapourEjectorDesign();
    EditVapourEjectorTeNom->SetValue(ej.TeNom().GetValue());
    EditVapourEjectorDTshNom->SetValue(ej.DTshNom().GetValue());
    EditVapourEjectorPgcNom->SetValue(ej.PgcNom().GetValue());
    EditVapourEjectorTgoNom->SetValue(ej.TgoNom().GetValue());
    EditVapourEjectorTintermNom->SetValue(ej.TintNom().GetValue());
    EditVapourEjectorEntrainmentNom->SetValue(ej.EntrainmentNom().GetValue());
}

void TFrameSuctionSide::BtnSuggestedEntrainmentClick()
{
    if (FSuctionSide == nullptr) {
        return;
    }
    GetValues();
    // Must run before the next line, which takes the entrainment ratio from the ejector model this
    // call has just sized. The ratio is then stored in the design and shown.
    UpdateStandardEjector();
    FSuctionSide->VapourEjectorDesign().EntrainmentNom().SetSIValue(FPackProps->Pack().Ejector().Ejector().EntrainmentNom());
    ShowEjectorDesign();
}

void TFrameSuctionSide::EditPIntermediateChange()
{
    UpdateStandardEjector();
}

// ---- pump dialogs ---------------------------------------------------------------------

void TFrameSuctionSide::BtnNominalPumpPowerClick(bool CO2)
{
    if (FPackProps == nullptr) {
        return;
    }
    // Opens the calculator with the current evaporation temperature and capacity. The pressure
    // difference is remembered separately for the CO2 pump and the refrigerant pump.
    TNominalPumpPowerDlg dialog(this);
    const std::string refrig = CO2 ? std::string("R744") : FPackProps->Pack().RNumber();
    dialog.SetInfo(refrig, EditTeSize->Value(), EditQeSize->Value(), CO2 ? DPCO2Default : DPRefDefault);
    // The pressure difference is kept once the dialog is accepted, even when no power could be
    // calculated.
    if (dialog.exec() == QDialog::Accepted) {
        (CO2 ? DPCO2Default : DPRefDefault) = dialog.EditDPPump->Value();
        // A refused calculation leaves the power as it was.
        if (dialog.PowerCalculated()) {
            (CO2 ? EditCO2PumpPower : EditPumpPower)->SetValue(dialog.EditWPump->Value());
        }
    }
}

// ---- units ----------------------------------------------------------------------------

void TFrameSuctionSide::ResetMaxMin()
{
    for (const TvbkFrameEdits::TItem& info : FEdits->Items()) {
        if (!info.HasLimits()) {
            continue;
        }
        // These ratios have no unit, so their range of 0 to 1 holds in every unit system.
        if (info.Quantity == Q::None) {
            info.Edit->SetMax(1.0);
            info.Edit->SetMin(0.0);
        } else if (info.Edit == EditEjectorPmin) {
            // A pressure lift cannot be negative, so only the upper limit is opened.
            info.Edit->SetMax(WideLimit);
            info.Edit->SetMin(0.0);
        } else {
            info.Edit->SetMax(WideLimit);
            info.Edit->SetMin(-WideLimit);
        }
    }
}

// Sets the real field ranges again. It belongs at the end of each sequence that starts with
// ResetMaxMin.
void TFrameSuctionSide::UpdateMaxMin()
{
    FEdits->ApplyLimits();
}

void TFrameSuctionSide::UpdateUnitLabels()
{
    FEdits->UpdateUnitLabels();
}

void TFrameSuctionSide::UpdateUnits()
{
    // The order matters. The old limits are in the previous unit: 25 °C becomes 77 °F, above a
    // maximum of 30 left over from Celsius. So the limits are widened, the values converted, and
    // the limits set again in the new unit.
    ResetMaxMin();
    UpdateUnitLabels();
    FEdits->ConvertFromPrevUnits();
    // The suggestion the capacity is compared with is shown in the same unit.
    FSuggestedQe = CoolingCapacityFromPrevUnit(FSuggestedQe);
    // The remembered pump pressure differences are in display units too. Negative ones are left
    // unconverted.
    for (double* dp : {&DPRefDefault, &DPCO2Default}) {
        if (*dp >= 0.0) {
            *dp = PressureDiffFromPrevUnit(*dp);
        }
    }
    UpdateMaxMin();
}

// ---- warnings -------------------------------------------------------------------------

void TFrameSuctionSide::AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning)
{
    // Each entry is marked as an error and tied to the field it concerns; the list takes ownership
    // of it.
    auto add = [&](const char* Header, const char* Detail, QWidget* Control) {
        auto warning = std::make_unique<TvbkInputWarning>(BHWarning);
        warning->SetHeader(Tr(Header));
        warning->WarningDetails().append(Tr(Detail));
        warning->SetControl(Control);
        warning->SetIsError(true);
        InputWarnings.Add(std::move(warning));
    };
    // Equal values pass: 7 total with 7 non-useful is accepted, 5 with 7 is reported.
    if (EditDTshTot->Value() < EditDTshNonUse->Value()) {
        add("Superheat error", "Total superheat is less than non-useful superheat", EditDTshTot);
    }
    // Checked only for a constant temperature profile and only while the intermediate field
    // applies to the system type. Both fields hold temperatures in the same unit, so they compare
    // directly, and equal values are reported as well.
    if (CBTeProfile->currentIndex() == 0 && !EditPIntermediate->isHidden() &&
        EditPIntermediate->Value() <= EditTeSize->Value()) {
        add("Intermediate pressure error", "Intermediate pressure is less than evaporation temperature",
            EditPIntermediate);
    }
}
