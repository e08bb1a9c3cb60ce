/*
 * Shows and edits the suction side of one heat-pump pack stage in three columns of collapsible
 * groups. SetValues binds the frame to the MT or LT stage and copies the model into the controls;
 * GetValues copies them back. Between the two, clicks and capacity changes size the evaporator
 * through UpdateStandardEvaporator, which writes the chosen design, lets the pack compute and
 * shows the result. Visibility follows system and evaporator type in UpdateOptions, after which
 * LayoutGroups places rows and UpdateFrameSize stacks groups, in that order. Edits hold display
 * units, so limits and the remembered capacity suggestion are converted along with them.
 */
#include "FSuctionSideHP.h"

#include "CvbkCheckCollapse.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "DTeProfileHelp.h"
#include "UvbkEventBoundary.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.Evaporator.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.SuctionSide.Types.h"
#include "Zav.Units.BasicUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>

namespace {

using Q = TvbkFrameQuantity;

// The suggestion is the pack's own capacity.
constexpr TvbkSystemTypes OwnLoadTypes{stOneStage,
                                       stOneStageTrans,
                                       stTwoOneStage,
                                       stTwoOneStageCommon,
                                       stTwoOneStageSubCool,
                                       stTwoOneStageSubCoolCommon,
                                       stOneStageHP,
                                       stOneStageTransParallel,
                                       stOneStageTransEjector,
                                       stOneStageTransHP,
                                       stOneStageTransEjectorParallel};
// The heat-pump types whose evaporator the frame sizes.
constexpr TvbkSystemTypes SizedHeatPumpTypes{stOneStageHP, stTwoStageCascadeHP, stOneStageTransHP};

// The four kinds, in the order of the non-standard groups.
constexpr int KindGround = 0;
// The numbers are only keys shared by KindOf, NonStandardGroup and WriteDesigns; they are not
// stored in the model.
constexpr int KindAir = 1;
constexpr int KindCascade = 2;
constexpr int KindWater = 3;

// Maps the model's evaporator type to the key of its design and its non-standard group. A value
// outside the four cases falls through to the air kind, which is also what NonStandardGroup
// returns for an unknown key, so both sides agree on the fallback.
int KindOf(TvbkEvaporatorType AType)
{
    switch (AType) {
        case etGroundEvaporator:
            return KindGround;
        case etAirEvaporator:
            return KindAir;
        case etCascade:
            return KindCascade;
        case etAdvancedWaterEvaporator:
            return KindWater;
    }
    return KindAir;
}

// Columns of the rows inside a group.
constexpr int CapX = 8;
// Edits and units are 64 pixels apart in both column sets: 206 to 270 here, 100 to 164 for the
// designs. An edit wider than that would run into its unit label.
constexpr int EditX = 206;
constexpr int UnitX = 270;
constexpr int DesignEditX = 100;
constexpr int DesignUnitX = 164;
// The three columns share this width, and UpdateFrameSize derives the panel positions and the
// total frame width from it and the gap. Several row positions in LayoutGroups are fixed numbers
// that must still fit if it is reduced.
constexpr int ColumnWidth = 300;
constexpr int ColumnGap = 6;

// A caption, edit and unit of a design.
TvbkFrameRow DesignRow(QWidget* Caption, QWidget* Edit, QWidget* Unit)
{
    // The caption is indented to 24 pixels (8 + 16) so that it sits under the heading of its
    // group. No height is given, so the row keeps the default one.
    return {{{Caption, CapX + 16}, {Edit, DesignEditX}, {Unit, DesignUnitX}}};
}

// Shows or hides a row as a unit, so that no caption or unit label is left behind without its
// edit. The positions are not touched; LayoutGroups has to run afterwards.
void SetRowVisible(const TvbkFrameRow& Row, bool Visible)
{
    for (const auto& item : Row.Items) {
        item.first->setVisible(Visible);
    }
}

}  // namespace

// Exists only to refuse construction without a version handler, which the profile folder and the
// profile editor need. It always throws.
TFrameSuctionSideHP::TFrameSuctionSideHP(QWidget* AOwner) : QWidget(AOwner)
{
    throw ENotSupportedException(UseCreateVersionMessage);
}

// Builds the frame with nothing bound yet. The controls must exist before they are connected, and
// both UpdateUnits and UpdateOptions work on them, so the order of the calls matters. Until
// SetValues runs, the frame shows the layout of a one-stage heat pump with an air evaporator.
TFrameSuctionSideHP::TFrameSuctionSideHP(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler)
    : QWidget(AOwner), FProductVersionHandler(&AVersionHandler)
{
    setObjectName(QStringLiteral("FrameSuctionSideHP"));
    // UpdateUnits below needs the unit system. It is set up only when nobody has done so before,
    // so creating a frame does not reset a unit choice already made.
    if (!UnitSystemInitialized()) {
        InitUnitSystem();
    }
    CreateControls();
    ConnectControls();
    UpdateUnits();
    UpdateOptions();
}

// The frame becomes a Qt child of AOwner and is deleted with it. With a null owner the caller has
// to delete it. The version handler is kept by address and must outlive the frame.
TFrameSuctionSideHP* TFrameSuctionSideHP::CreateVersion(QWidget* AOwner,
                                                        TvbkProductVersionHandler& AVersionHandler)
{
    return new TFrameSuctionSideHP(AOwner, AVersionHandler);
}

TFrameSuctionSideHP::~TFrameSuctionSideHP() = default;

// Creates the widget tree only; positions come later from LayoutGroups and UpdateFrameSize. The
// parent given to each radio button matters: Qt makes radio buttons under one parent exclusive, so
// evaporator type, capacity control, intermediate temperature and capacity limit each have a
// parent of their own.
void TFrameSuctionSideHP::CreateControls()
{
    GBSuctionSideHP = NewFrameGroup(this, "GBSuctionSideHP", QString(), false, false, ColumnWidth);
    GBSuctionSideHP->SetHeaderPastelColor(TPastelColor::clPastelBlue);
    PanelLeft = new QWidget(GBSuctionSideHP);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    PanelMid = new QWidget(GBSuctionSideHP);
    PanelMid->setObjectName(QStringLiteral("PanelMid"));
    PanelRight = new QWidget(GBSuctionSideHP);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    // The padding widgets carry no content. StackFrameColumn gets one for each column, and
    // UpdateFrameSize reads its y position as the lower end of that column.
    PanelLeftPadding = new QWidget(PanelLeft);
    PanelLeftPadding->setObjectName(QStringLiteral("PanelLeftPadding"));
    PanelMidPadding = new QWidget(PanelMid);
    PanelMidPadding->setObjectName(QStringLiteral("PanelMidPadding"));
    PanelRightPadding = new QWidget(PanelRight);
    PanelRightPadding->setObjectName(QStringLiteral("PanelRightPadding"));

    // Left column.
    CGBEvaporatorType = NewFrameGroup(PanelLeft, "CGBEvaporatorType", vbkTranslate("Evaporator type:"), false,
                                      false, ColumnWidth);
    RBGroundSource = NewFrameRadio(CGBEvaporatorType, "RBGroundSource", vbkTranslate("Ground source"));
    RBAirSource = NewFrameRadio(CGBEvaporatorType, "RBAirSource", vbkTranslate("Air source"));
    RBAdvancedWaterSource =
        NewFrameRadio(CGBEvaporatorType, "RBAdvancedWaterSource", vbkTranslate("Water source (beta)"));

    GBEvapCapCtrlHP = NewFrameGroup(PanelLeft, "GBEvapCapCtrlHP",
                                    vbkTranslate("Evaporator capacity control:"), false, false, ColumnWidth);
    RBTeCstHPCap = NewFrameRadio(GBEvapCapCtrlHP, "RBTeCstHPCap", vbkTranslate("Constant Te:"));
    EditTeCstHP = NewFrameEdit(GBEvapCapCtrlHP, "EditTeCstHP");
    RBTeCstHPUnit = NewFrameUnit(GBEvapCapCtrlHP, "RBTeCstHPUnit");
    RBTeTAmbHPCap = NewFrameRadio(GBEvapCapCtrlHP, "RBTeTAmbHPCap", vbkTranslate("Te = Tamb -"));
    EditTeTAmbBetaHP = NewFrameEdit(GBEvapCapCtrlHP, "EditTeTAmbBetaHP");
    RBTeTAmbHPUnit = NewFrameUnit(GBEvapCapCtrlHP, "RBTeTAmbHPUnit");
    RBFanRunningWithCompressorHP = NewFrameRadio(GBEvapCapCtrlHP, "RBFanRunningWithCompressorHP",
                                                 vbkTranslate("Fan/pump running with compressor(s)"));
    RBTeEqualPressureLift =
        NewFrameRadio(GBEvapCapCtrlHP, "RBTeEqualPressureLift", vbkTranslate("Equal pressure ratios"));
    LblTeMaxHPCap = NewFrameCaption(GBEvapCapCtrlHP, "LblTeMaxHPCap", vbkTranslate("Maximum Te:"));
    EditTeMaxHP = NewFrameEdit(GBEvapCapCtrlHP, "EditTeMaxHP");
    LblTeMaxHPUnit = NewFrameUnit(GBEvapCapCtrlHP, "LblTeMaxHPUnit");
    // No Qt layout manages these rows, so the check box has to take the size of its text itself.
    CBSpeedCtrlFansHP = new QCheckBox(vbkTranslate("Speed controlled fans/pump"), GBEvapCapCtrlHP);
    CBSpeedCtrlFansHP->setObjectName(QStringLiteral("CBSpeedCtrlFansHP"));
    CBSpeedCtrlFansHP->adjustSize();

    // Middle column.
    GBDryExpansion = NewFrameGroup(PanelMid, "GBDryExpansion", vbkTranslate("Dry expansion evaporators:"),
                                   false, false, ColumnWidth);
    LblDTshTotHPCap = NewFrameCaption(GBDryExpansion, "LblDTshTotHPCap", vbkTranslate("Total superheat:"));
    EditDTshTotHP = NewFrameEdit(GBDryExpansion, "EditDTshTotHP");
    LblDTshTotHPUnit = NewFrameUnit(GBDryExpansion, "LblDTshTotHPUnit");
    LblDTshNonUseHPCap =
        NewFrameCaption(GBDryExpansion, "LblDTshNonUseHPCap", vbkTranslate("Non-useful superheat:"));
    EditDTshNonUseHP = NewFrameEdit(GBDryExpansion, "EditDTshNonUseHP");
    LblDTshNonUseHPUnit = NewFrameUnit(GBDryExpansion, "LblDTshNonUseHPUnit");

    CGBOptions = NewFrameGroup(PanelMid, "CGBOptions", vbkTranslate("Additional"), false, false, ColumnWidth);
    LblEtaTHPCap =
        NewFrameCaption(CGBOptions, "LblEtaTHPCap", vbkTranslate("Internal heat exchanger efficiency:"));
    // Two decimals, because the value is a fraction between 0 and 1; the default precision would
    // be too coarse to rely on.
    EditEtaTHP = NewFrameEdit(CGBOptions, "EditEtaTHP", 2);
    LblEtaTHPUnit = NewFrameUnit(CGBOptions, "LblEtaTHPUnit");
    // The efficiency has no unit and is missing from the table in UpdateUnits, so its label is
    // filled once here with the allowed range.
    LblEtaTHPUnit->setText(QStringLiteral("[0-1]"));
    RBDTReceiverCapHP =
        NewFrameRadio(CGBOptions, "RBDTReceiverCapHP", vbkTranslate("Intermediate temperature = Te +"));
    EditDTReceiverHP = NewFrameEdit(CGBOptions, "EditDTReceiverHP");
    RBDTReceiverHPUnit = NewFrameUnit(CGBOptions, "RBDTReceiverHPUnit");
    RBTReceiverCstCapHP =
        NewFrameRadio(CGBOptions, "RBTReceiverCstCapHP", vbkTranslate("Constant Intermediate temperature"));
    EditTReceiverCstHP = NewFrameEdit(CGBOptions, "EditTReceiverCstHP");
    RBTReceiverCstHPUnit = NewFrameUnit(CGBOptions, "RBTReceiverCstHPUnit");

    // The groups created with both flags set are the five that get check and expand handlers in
    // ConnectControls and that ApplyExpandRule opens or closes. A new group of this sort has to be
    // added in those places too.
    GBCoolingCapacity = NewFrameGroup(PanelMid, "GBCoolingCapacity", vbkTranslate("Cooling capacity limits:"),
                                      true, true, ColumnWidth);
    Panel3 = new QWidget(GBCoolingCapacity);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    RBQeMaxDefined = NewFrameRadio(Panel3, "RBQeMaxDefined", vbkTranslate("Available cooling capacity"));
    // One button of the pair is checked from the start. The available capacity is the upper limit,
    // held in the model as Maximum.
    RBQeMaxDefined->setChecked(true);
    RBQeMinDefined = NewFrameRadio(Panel3, "RBQeMinDefined", vbkTranslate("Required cooling capacity"));
    RBQeMinDefined->setEnabled(false);
    BtnQeProfile = NewFrameButton(Panel3, "BtnQeProfile", vbkTranslate("Profile:"), 76);
    CBQeProfile = new QComboBox(Panel3);
    CBQeProfile->setObjectName(QStringLiteral("CBQeProfile"));
    CBQeProfile->setProperty("Tag", 1);
    // The combo ends at pixel 290 of the column: it starts at 8 + 82 = 90, which leaves 6 pixels
    // after the 76 pixel button, and is 200 wide. The water combo ends there as well, being 190
    // wide after an 86 pixel button.
    CBQeProfile->resize(200, 23);
    LblQeSizeCap = NewFrameCaption(Panel3, "LblQeSizeCap", vbkTranslate("Dimensioning capacity:"));
    EditQeSize = NewFrameEdit(Panel3, "EditQeSize");
    LblQeSizeUnit = NewFrameUnit(Panel3, "LblQeSizeUnit");
    BtnSuggestedQe = NewFrameButton(Panel3, "BtnSuggestedQe", QStringLiteral("..."), 24);
    BtnSuggestedQe->setToolTip(vbkTranslate("100% of pack capacity at dimensioning condition"));

    // Right column.
    GBWaterSourceTemperature =
        NewFrameGroup(PanelRight, "GBWaterSourceTemperature", vbkTranslate("Water source temperature:"),
                      false, false, ColumnWidth);
    BtnWaterSourceTProfile =
        NewFrameButton(GBWaterSourceTemperature, "BtnWaterSourceTProfile", vbkTranslate("Tw Profile:"), 86);
    CBWaterSourceTProfile = new QComboBox(GBWaterSourceTemperature);
    CBWaterSourceTProfile->setObjectName(QStringLiteral("CBWaterSourceTProfile"));
    CBWaterSourceTProfile->setProperty("Tag", 2);
    CBWaterSourceTProfile->resize(190, 23);
    LblWaterSourceTReturnCap = NewFrameCaption(GBWaterSourceTemperature, "LblWaterSourceTReturnCap",
                                               vbkTranslate("Temperature for constant profile:"));
    EditWaterSourceTReturn = NewFrameEdit(GBWaterSourceTemperature, "EditWaterSourceTReturn");
    LblWaterSourceTReturnUnit = NewFrameUnit(GBWaterSourceTemperature, "LblWaterSourceTReturnUnit");
    CGBAdvancedWaterEvaporator =
        NewFrameGroup(GBWaterSourceTemperature, "CGBAdvancedWaterEvaporator",
                      vbkTranslate("Use non-standard water source evaporator:"), true, true, ColumnWidth);
    // This group is nested in the water source group at x = 4. A width of 300 - 12 = 288 leaves 8
    // pixels free on its right.
    CGBAdvancedWaterEvaporator->resize(ColumnWidth - 12, 60);
    LblWaterAdvancedHeading = NewFrameCaption(CGBAdvancedWaterEvaporator, "LblWaterAdvancedHeading",
                                              vbkTranslate("At design (100% capacity):"));
    LblDTNomWaterAdvancedCap =
        NewFrameCaption(CGBAdvancedWaterEvaporator, "LblDTNomWaterAdvancedCap", vbkTranslate("DT:"));
    LblDTSourceNomAdvancedCap =
        NewFrameCaption(CGBAdvancedWaterEvaporator, "LblDTSourceNomAdvancedCap", vbkTranslate("DTsec:"));
    LblQeNomWaterAdvancedCap =
        NewFrameCaption(CGBAdvancedWaterEvaporator, "LblQeNomWaterAdvancedCap", vbkTranslate("Qe:"));
    LblWPumpNomWaterAdvancedCap =
        NewFrameCaption(CGBAdvancedWaterEvaporator, "LblWPumpNomWaterAdvancedCap", vbkTranslate("Wpump:"));
    EditDTNomWaterAdvanced = NewFrameEdit(CGBAdvancedWaterEvaporator, "EditDTNomWaterAdvanced");
    LblDTNomWaterAdvancedUnit = NewFrameUnit(CGBAdvancedWaterEvaporator, "LblDTNomWaterAdvancedUnit");
    EditDTSourceNomAdvanced = NewFrameEdit(CGBAdvancedWaterEvaporator, "EditDTSourceNomAdvanced");
    LblDTSourceNomAdvancedUnit = NewFrameUnit(CGBAdvancedWaterEvaporator, "LblDTSourceNomAdvancedUnit");
    EditQeNomWaterAdvanced = NewFrameEdit(CGBAdvancedWaterEvaporator, "EditQeNomWaterAdvanced");
    LblQeNomWaterAdvancedUnit = NewFrameUnit(CGBAdvancedWaterEvaporator, "LblQeNomWaterAdvancedUnit");
    EditWPumpNomWaterAdvanced = NewFrameEdit(CGBAdvancedWaterEvaporator, "EditWPumpNomWaterAdvanced", 2);
    LblWPumpNomWaterAdvancedUnit = NewFrameUnit(CGBAdvancedWaterEvaporator, "LblWPumpNomWaterAdvancedUnit");
    BtnTeHelpHP = NewFrameButton(CGBAdvancedWaterEvaporator, "BtnTeHelpHP", vbkTranslate("Help"), 60);

    CGBAirEvaporator =
        NewFrameGroup(PanelRight, "CGBAirEvaporator", vbkTranslate("Use non-standard air source evaporator:"),
                      true, true, ColumnWidth);
    LblAir0Heading = NewFrameCaption(CGBAirEvaporator, "LblAir0Heading", vbkTranslate("At 0 % capacity:"));
    LblDT_0AirCap = NewFrameCaption(CGBAirEvaporator, "LblDT_0AirCap", vbkTranslate("DT:"));
    LblQe_0AirCap = NewFrameCaption(CGBAirEvaporator, "LblQe_0AirCap", vbkTranslate("Qe:"));
    LblAir100Heading =
        NewFrameCaption(CGBAirEvaporator, "LblAir100Heading", vbkTranslate("At 100 % capacity:"));
    LblDTNomAirCap = NewFrameCaption(CGBAirEvaporator, "LblDTNomAirCap", vbkTranslate("DT:"));
    LblQeNomAirCap = NewFrameCaption(CGBAirEvaporator, "LblQeNomAirCap", vbkTranslate("Qe:"));
    LblWFanNomAirCap = NewFrameCaption(CGBAirEvaporator, "LblWFanNomAirCap", vbkTranslate("Wfan:"));
    EditDT_0Air = NewFrameEdit(CGBAirEvaporator, "EditDT_0Air");
    LblDT_0AirUnit = NewFrameUnit(CGBAirEvaporator, "LblDT_0AirUnit");
    EditQe_0Air = NewFrameEdit(CGBAirEvaporator, "EditQe_0Air");
    LblQe_0AirUnit = NewFrameUnit(CGBAirEvaporator, "LblQe_0AirUnit");
    EditDTNomAir = NewFrameEdit(CGBAirEvaporator, "EditDTNomAir");
    LblDTNomAirUnit = NewFrameUnit(CGBAirEvaporator, "LblDTNomAirUnit");
    EditQeNomAir = NewFrameEdit(CGBAirEvaporator, "EditQeNomAir");
    LblQeNomAirUnit = NewFrameUnit(CGBAirEvaporator, "LblQeNomAirUnit");
    EditWFanNomAir = NewFrameEdit(CGBAirEvaporator, "EditWFanNomAir", 2);
    LblWFanNomAirUnit = NewFrameUnit(CGBAirEvaporator, "LblWFanNomAirUnit");

    CGBCascadeEvaporator =
        NewFrameGroup(PanelRight, "CGBCascadeEvaporator",
                      vbkTranslate("Use non-standard cascade heat exchanger:"), true, true, ColumnWidth);
    LblDTNomCascadeCap = NewFrameCaption(CGBCascadeEvaporator, "LblDTNomCascadeCap", vbkTranslate("DT:"));
    LblQeNomCascadeCap = NewFrameCaption(CGBCascadeEvaporator, "LblQeNomCascadeCap", vbkTranslate("Qe:"));
    EditDTNomCascade = NewFrameEdit(CGBCascadeEvaporator, "EditDTNomCascade");
    LblDTNomCascadeUnit = NewFrameUnit(CGBCascadeEvaporator, "LblDTNomCascadeUnit");
    EditQeNomCascade = NewFrameEdit(CGBCascadeEvaporator, "EditQeNomCascade");
    LblQeNomCascadeUnit = NewFrameUnit(CGBCascadeEvaporator, "LblQeNomCascadeUnit");

    CGBGroundEvaporator =
        NewFrameGroup(PanelRight, "CGBGroundEvaporator",
                      vbkTranslate("Use non-standard ground source evaporator:"), true, true, ColumnWidth);
    LblGroundHeading =
        NewFrameCaption(CGBGroundEvaporator, "LblGroundHeading", vbkTranslate("At design (100% capacity):"));
    LblDTNomGroundCap = NewFrameCaption(CGBGroundEvaporator, "LblDTNomGroundCap", vbkTranslate("DT:"));
    LblQeNomGroundCap = NewFrameCaption(CGBGroundEvaporator, "LblQeNomGroundCap", vbkTranslate("Qe:"));
    LblWPumpNomGroundCap =
        NewFrameCaption(CGBGroundEvaporator, "LblWPumpNomGroundCap", vbkTranslate("Wpump:"));
    EditDTNomGround = NewFrameEdit(CGBGroundEvaporator, "EditDTNomGround");
    LblDTNomGroundUnit = NewFrameUnit(CGBGroundEvaporator, "LblDTNomGroundUnit");
    EditQeNomGround = NewFrameEdit(CGBGroundEvaporator, "EditQeNomGround");
    LblQeNomGroundUnit = NewFrameUnit(CGBGroundEvaporator, "LblQeNomGroundUnit");
    EditWPumpNomGround = NewFrameEdit(CGBGroundEvaporator, "EditWPumpNomGround", 2);
    LblWPumpNomGroundUnit = NewFrameUnit(CGBGroundEvaporator, "LblWPumpNomGroundUnit");

    // The rows whose visibility the options decide.
    FCapCtrlRows = {
        {{{RBTeCstHPCap, CapX}, {EditTeCstHP, EditX}, {RBTeCstHPUnit, UnitX}}},
        {{{RBTeTAmbHPCap, CapX}, {EditTeTAmbBetaHP, EditX}, {RBTeTAmbHPUnit, UnitX}}},
        {{{RBFanRunningWithCompressorHP, CapX}}},
        {{{RBTeEqualPressureLift, CapX}}},
        {{{LblTeMaxHPCap, CapX + 18}, {EditTeMaxHP, EditX}, {LblTeMaxHPUnit, UnitX}}},
        {{{CBSpeedCtrlFansHP, CapX}}},
    };
    // UpdateOptions reaches the rows of both tables by index: in the capacity control table 1
    // (Tamb), 2 (fan with compressor), 3 (equal pressure ratios) and 5 (speed control), here 1 and
    // 2 (intermediate temperature). Inserting or moving a row means changing those indexes as
    // well, or the wrong row is hidden.
    FOptionsRows = {
        {{{LblEtaTHPCap, CapX}, {EditEtaTHP, EditX}, {LblEtaTHPUnit, UnitX}}},
        {{{RBDTReceiverCapHP, CapX}, {EditDTReceiverHP, EditX}, {RBDTReceiverHPUnit, UnitX}}},
        {{{RBTReceiverCstCapHP, CapX}, {EditTReceiverCstHP, EditX}, {RBTReceiverCstHPUnit, UnitX}}},
    };
}

// Every handler is wrapped in the event boundary. Radio buttons use the clicked signal, which Qt
// does not emit for setChecked, so filling the controls from code does not start a sizing. For the
// same reason SetValues has to call the enabling handlers itself.
void TFrameSuctionSideHP::ConnectControls()
{
    for (QRadioButton* radio : {RBGroundSource, RBAirSource, RBAdvancedWaterSource}) {
        connect(radio, &QRadioButton::clicked, this,
                vbkGuarded(this, [this](auto&&...) { RBEvaporatorTypeClick(); }));
    }
    for (QRadioButton* radio :
         {RBTeCstHPCap, RBTeTAmbHPCap, RBFanRunningWithCompressorHP, RBTeEqualPressureLift}) {
        connect(radio, &QRadioButton::clicked, this,
                vbkGuarded(this, [this](auto&&...) { RBEvaporatorCapCtrlClick(); }));
    }
    for (QRadioButton* radio : {RBDTReceiverCapHP, RBTReceiverCstCapHP}) {
        connect(radio, &QRadioButton::clicked, this,
                vbkGuarded(this, [this](auto&&...) { RBReceiverCtrlClick(); }));
    }
    // The four non-standard groups share one check handler, which gets the sender to know which
    // group to open or close. Expanding or collapsing only needs the columns stacked again, since
    // no value changes.
    for (TvbkCheckCollapse* group :
         {CGBGroundEvaporator, CGBAirEvaporator, CGBCascadeEvaporator, CGBAdvancedWaterEvaporator}) {
        group->OnCheck = [this](QObject* Sender) {
            vbkEventBoundary(this, [&] { CGBNonStandardCheck(Sender); });
        };
        group->OnCollapseExpand = [this](QObject*) { vbkEventBoundary(this, [&] { UpdateFrameSize(); }); };
    }
    // The capacity limit has its own handlers because ticking it does not affect the evaporator
    // design and must not start a sizing.
    GBCoolingCapacity->OnCheck = [this](QObject*) {
        vbkEventBoundary(this, [&] { GBCoolingCapacityClick(); });
    };
    GBCoolingCapacity->OnCollapseExpand = [this](QObject*) {
        vbkEventBoundary(this, [&] { GBCoolingCapacityCollapseExpand(); });
    };
    connect(BtnQeProfile, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnQeProfileClick(); }));
    // Unlike clicked, this signal also arrives when code changes the index, for example while a
    // combo is being filled. A handler for it must therefore cope with being called in the middle
    // of SetValues.
    connect(CBQeProfile, &QComboBox::currentIndexChanged, this,
            vbkGuarded(this, [this](auto&&...) { CBQeProfileChange(); }));
    connect(BtnSuggestedQe, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnSuggestedQeClick(); }));
    connect(BtnWaterSourceTProfile, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnWaterSourceTProfileClick(); }));
    connect(CBWaterSourceTProfile, &QComboBox::currentIndexChanged, this,
            vbkGuarded(this, [this](auto&&...) { CBWaterSourceTProfileChange(); }));
    connect(BtnTeHelpHP, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnTeHelpHPClick(); }));
}

// The folder depends on the product version, so it is asked for at each use instead of being kept.
std::string TFrameSuctionSideHP::ProfilesFolder() const
{
    return GetProfilesFolder(*FProductVersionHandler);
}

// ---------------------------------------------------------------------------
// Binding

void TFrameSuctionSideHP::SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QeProfileStore)
{
    // The frame keeps pointers into the system and does not copy it, so the system must stay alive
    // until the next SetValues. The stage's properties and suction side are set together with it,
    // which is why later methods test just one of these pointers.
    FSystem = &System;
    FIsLtPack = IsLTPack;
    FPackProps = IsLTPack ? &System.LTProperties() : &System.Properties();
    FSuctionSideHP = &FPackProps->SuctionSideHP();
    TvbkSuctionSideHP& side = *FSuctionSideHP;
    UpdatePackName();
    // The stored values are shown whatever the limits were before.
    ResetMaxMin();

    FQeProfileStore = QeProfileStore;
    if (FQeProfileStore != nullptr) {
        // The combo is registered with the shared store before it is filled, so that the frame
        // works on the same list of cooling-load profiles as the store's other users. Without a
        // store the list is read from the folder just for this combo.
        FQeProfileStore->AddCB(CBQeProfile);
        FQeProfileStore->FillCombo(*CBQeProfile, side.QeProfile(), ProfilesFolder(), "qehp");
    } else {
        TvbkProfileFileList list;
        FillProfileCombo(side.QeProfile(), ProfilesFolder(), "qehp", *CBQeProfile, list);
    }
    // The suggestion is remembered because CapacityChange and GetValues compare the edit with it
    // to find out whether the user has typed a capacity of his own.
    FSuggestedQe = SuggestedCoolingCapacity();
    // The model holds the capacity as a percentage, the edit shows it absolutely: 80 % of a
    // suggestion of 50.0 gives 40.0. With a suggestion of practically zero the edit shows 0.
    EditQeSize->SetValue(std::abs(FSuggestedQe) <= 1e-12 ? 0.0 : side.RelSize / 100.0 * FSuggestedQe);

    // Both fan modes are shown by the same button. A mode that has no button leaves the current
    // choice as it is.
    switch (side.TeCtrl) {
        case cmCst:
            RBTeCstHPCap->setChecked(true);
            break;
        case cmTAmb:
            RBTeTAmbHPCap->setChecked(true);
            break;
        case cmFanAllTime:
        case cmFanWithComp:
            RBFanRunningWithCompressorHP->setChecked(true);
            break;
        case cmOptIntermP:
            RBTeEqualPressureLift->setChecked(true);
            break;
        default:
            break;
    }
    if (side.TReceiverCtrl == cmCst) {
        RBTReceiverCstCapHP->setChecked(true);
    } else if (side.TReceiverCtrl == cmTAmb) {
        RBDTReceiverCapHP->setChecked(true);
    }

    // The quantity given here must be the same in WriteFrameEdit and in the UpdateUnits table. A
    // temperature and a difference convert differently: a difference of 5 K is 5 in Celsius
    // degrees, but treated as a temperature it would show -268.15.
    ShowFrameValue(*EditTReceiverCstHP, side.TReceiverCst, Q::Temperature);
    ShowFrameValue(*EditDTReceiverHP, side.DTReceiver, Q::TemperatureDiff);
    ShowFrameValue(*EditTeCstHP, side.TeConst, Q::Temperature);
    ShowFrameValue(*EditTeTAmbBetaHP, side.TeTAmbBeta, Q::TemperatureDiff);
    ShowFrameValue(*EditTeMaxHP, side.TeMax, Q::Temperature);
    ShowFrameValue(*EditDTshTotHP, side.DTshTot, Q::TemperatureDiff);
    ShowFrameValue(*EditDTshNonUseHP, side.DTshNonUse, Q::TemperatureDiff);
    CBSpeedCtrlFansHP->setChecked(side.SpeedCtrlEvapFanPump);
    ShowFrameValue(*EditEtaTHP, side.EtaT, Q::None);

    switch (side.QeLimit) {
        case TQdotLimitType::None:
            GBCoolingCapacity->SetChecked(false);
            break;
        case TQdotLimitType::Minimum:
            GBCoolingCapacity->SetChecked(true);
            RBQeMinDefined->setChecked(true);
            break;
        case TQdotLimitType::Maximum:
            GBCoolingCapacity->SetChecked(true);
            RBQeMaxDefined->setChecked(true);
            break;
    }
    // The required-capacity button stays disabled whatever the check did.
    RBQeMinDefined->setEnabled(false);

    // The combo belongs to the water profile of this stage, so it is filled again at each binding.
    FillWaterSourceCombo();
    // Profile values pass between edit and profile without conversion, here as well as in
    // GetValues. This differs from the design values, which go through ShowFrameValue and
    // WriteFrameEdit.
    EditWaterSourceTReturn->SetValue(side.AdvancedWaterEvaporatorDesign().Profile().DimValue().GetValue());

    CGBCascadeEvaporator->SetChecked(side.CascadeEvaporatorDesign().NonStandard);
    CGBAirEvaporator->SetChecked(side.AirEvaporatorDesign().NonStandard);
    CGBGroundEvaporator->SetChecked(side.GroundEvaporatorDesign().NonStandard);
    CGBAdvancedWaterEvaporator->SetChecked(side.AdvancedWaterEvaporatorDesign().NonStandard);

    // An exclusive button cannot be unchecked; the cascade exchanger checks
    // none.
    if (side.EvaporatorType == etGroundEvaporator) {
        RBGroundSource->setChecked(true);
    } else if (side.EvaporatorType == etAirEvaporator) {
        RBAirSource->setChecked(true);
    } else if (side.EvaporatorType == etAdvancedWaterEvaporator) {
        RBAdvancedWaterSource->setChecked(true);
    }

    // The designs must be in the edits before UpdateStandardEvaporator runs below. That method
    // first writes the chosen design back from the edits, so it would otherwise store the numbers
    // of the previously bound stage in this one.
    ShowEvaporatorDesigns();
    for (TvbkCheckCollapse* group : {CGBGroundEvaporator, CGBAirEvaporator, CGBCascadeEvaporator,
                                     CGBAdvancedWaterEvaporator, GBCoolingCapacity}) {
        ApplyExpandRule(group);
    }
    // Needs the evaporator type button and the ticks set above, because it reads the type and the
    // choice between standard and non-standard from the controls.
    UpdateStandardEvaporator();
    UpdateUnits();
    UpdateOptions();
    // Setting the buttons from code has not raised their clicked signal, so the edits that depend
    // on them are enabled or disabled here.
    RBEvaporatorCapCtrlClick();
    RBReceiverCtrlClick();
}

// Copies the controls into the bound stage; before the first SetValues it does nothing. The
// profile buttons also call it, so that the profile editor starts from what is on the screen.
void TFrameSuctionSideHP::GetValues()
{
    if (FSuctionSideHP == nullptr) {
        return;
    }
    TvbkSuctionSideHP& side = *FSuctionSideHP;
    const double qeSize = EditQeSize->Value();
    // An untouched suggestion is stored as exactly 100 %, free of rounding. The same branch avoids
    // dividing by a zero suggestion. Otherwise the typed capacity is related to the suggestion:
    // 40.0 of 50.0 becomes 80 %.
    if (FrameSameValue(qeSize, FSuggestedQe) || std::abs(FSuggestedQe) <= 1e-12) {
        side.RelSize = 100.0;
    } else {
        side.RelSize = qeSize / FSuggestedQe * 100.0;
    }
    SelectComboProfile(side.QeProfile(), *CBQeProfile);
    // The absolute capacity goes into the profile in the display unit, next to the percentage
    // stored in RelSize.
    side.QeProfile().DimValue().SetValue(qeSize);

    if (RBTeCstHPCap->isChecked()) {
        side.TeCtrl = cmCst;
    } else if (RBTeTAmbHPCap->isChecked()) {
        side.TeCtrl = cmTAmb;
    } else if (RBTeEqualPressureLift->isChecked()) {
        side.TeCtrl = cmOptIntermP;
    } else {
        // The fan mode is what remains, so it is also stored when none of the four buttons is
        // checked.
        side.TeCtrl = cmFanWithComp;
    }
    // With neither button checked the stored mode is kept.
    if (RBTReceiverCstCapHP->isChecked()) {
        side.TReceiverCtrl = cmCst;
    } else if (RBDTReceiverCapHP->isChecked()) {
        side.TReceiverCtrl = cmTAmb;
    }

    WriteFrameEdit(side.DTReceiver, *EditDTReceiverHP, Q::TemperatureDiff);
    WriteFrameEdit(side.TReceiverCst, *EditTReceiverCstHP, Q::Temperature);
    WriteFrameEdit(side.TeConst, *EditTeCstHP, Q::Temperature);
    WriteFrameEdit(side.TeTAmbBeta, *EditTeTAmbBetaHP, Q::TemperatureDiff);
    WriteFrameEdit(side.TeMax, *EditTeMaxHP, Q::Temperature);
    // An unticked group means no limit, whatever the buttons inside it show.
    side.QeLimit = GBCoolingCapacity->Checked() ? TQdotLimitType::Maximum : TQdotLimitType::None;
    WriteFrameEdit(side.DTshTot, *EditDTshTotHP, Q::TemperatureDiff);
    WriteFrameEdit(side.DTshNonUse, *EditDTshNonUseHP, Q::TemperatureDiff);
    WriteFrameEdit(side.EtaT, *EditEtaTHP, Q::None);
    side.SpeedCtrlEvapFanPump = CBSpeedCtrlFansHP->isChecked();

    TvbkGenericProfile& water = side.AdvancedWaterEvaporatorDesign().Profile();
    water.DimValue().SetValue(EditWaterSourceTReturn->Value());
    SelectComboProfile(water, *CBWaterSourceTProfile);

    // All four kinds are written, not just the visible one, so the hidden designs and their ticks
    // reach the model as well.
    for (int kind : {KindCascade, KindAir, KindGround, KindWater}) {
        WriteDesigns(kind);
    }
}

// Writes one kind's edits and its non-standard tick to the model, converting each from the display
// unit. The caller must have bound the frame, as the suction side is used here without a test. An
// unknown key writes nothing.
void TFrameSuctionSideHP::WriteDesigns(int Kind)
{
    TvbkSuctionSideHP& side = *FSuctionSideHP;
    switch (Kind) {
        case KindCascade: {
            TvbkCascadeEvaporatorDesign& d = side.CascadeEvaporatorDesign();
            WriteFrameEdit(d.DTNom(), *EditDTNomCascade, Q::TemperatureDiff);
            WriteFrameEdit(d.QNom(), *EditQeNomCascade, Q::CoolingCapacity);
            // The tick is stored with the design, so that a later SetValues can restore both.
            d.NonStandard = CGBCascadeEvaporator->Checked();
            break;
        }
        case KindAir: {
            TvbkAirEvaporatorDesign& d = side.AirEvaporatorDesign();
            WriteFrameEdit(d.DT_0(), *EditDT_0Air, Q::TemperatureDiff);
            WriteFrameEdit(d.Qe_0(), *EditQe_0Air, Q::CoolingCapacity);
            WriteFrameEdit(d.DTNom(), *EditDTNomAir, Q::TemperatureDiff);
            WriteFrameEdit(d.QNom(), *EditQeNomAir, Q::CoolingCapacity);
            WriteFrameEdit(d.WFanNom(), *EditWFanNomAir, Q::Power);
            d.NonStandard = CGBAirEvaporator->Checked();
            break;
        }
        case KindGround: {
            TvbkGroundEvaporatorDesign& d = side.GroundEvaporatorDesign();
            WriteFrameEdit(d.DTNom(), *EditDTNomGround, Q::TemperatureDiff);
            WriteFrameEdit(d.QNom(), *EditQeNomGround, Q::CoolingCapacity);
            WriteFrameEdit(d.WPumpNom(), *EditWPumpNomGround, Q::Power);
            d.NonStandard = CGBGroundEvaporator->Checked();
            break;
        }
        // The water design is the only one with a temperature difference on the source side;
        // AddWarnings checks it against the evaporator difference.
        case KindWater: {
            TvbkAdvancedWaterEvaporatorDesign& d = side.AdvancedWaterEvaporatorDesign();
            WriteFrameEdit(d.DTNom(), *EditDTNomWaterAdvanced, Q::TemperatureDiff);
            WriteFrameEdit(d.QNom(), *EditQeNomWaterAdvanced, Q::CoolingCapacity);
            WriteFrameEdit(d.WPumpNom(), *EditWPumpNomWaterAdvanced, Q::Power);
            WriteFrameEdit(d.DTSourceNom(), *EditDTSourceNomAdvanced, Q::TemperatureDiff);
            d.NonStandard = CGBAdvancedWaterEvaporator->Checked();
            break;
        }
        default:
            break;
    }
}

// Relies on the evaporator type in the model, so ChooseEvaporatorType has to come first. Otherwise
// the edits of the previously chosen kind would be written.
void TFrameSuctionSideHP::WriteChosenDesign()
{
    WriteDesigns(KindOf(FSuctionSideHP->EvaporatorType));
}

// Finds the group whose tick says that the user supplies the design of this kind himself.
TvbkCheckCollapse* TFrameSuctionSideHP::NonStandardGroup(int Kind) const
{
    switch (Kind) {
        case KindGround:
            return CGBGroundEvaporator;
        case KindCascade:
            return CGBCascadeEvaporator;
        case KindWater:
            return CGBAdvancedWaterEvaporator;
        default:
            return CGBAirEvaporator;
    }
}

// Fills the edits of all four designs from the model, hidden groups included. It overwrites what
// is in them, so anything typed that should survive has to be written to the model beforehand, as
// UpdateStandardEvaporator does for the chosen kind.
void TFrameSuctionSideHP::ShowEvaporatorDesigns()
{
    if (FSuctionSideHP == nullptr) {
        return;
    }
    const TvbkSuctionSideHP& side = *FSuctionSideHP;
    const TvbkCascadeEvaporatorDesign& cascade = side.CascadeEvaporatorDesign();
    ShowFrameValue(*EditDTNomCascade, cascade.DTNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditQeNomCascade, cascade.QNom(), Q::CoolingCapacity);
    const TvbkAirEvaporatorDesign& air = side.AirEvaporatorDesign();
    ShowFrameValue(*EditDT_0Air, air.DT_0(), Q::TemperatureDiff);
    ShowFrameValue(*EditQe_0Air, air.Qe_0(), Q::CoolingCapacity);
    ShowFrameValue(*EditDTNomAir, air.DTNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditQeNomAir, air.QNom(), Q::CoolingCapacity);
    ShowFrameValue(*EditWFanNomAir, air.WFanNom(), Q::Power);
    const TvbkGroundEvaporatorDesign& ground = side.GroundEvaporatorDesign();
    ShowFrameValue(*EditDTNomGround, ground.DTNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditQeNomGround, ground.QNom(), Q::CoolingCapacity);
    ShowFrameValue(*EditWPumpNomGround, ground.WPumpNom(), Q::Power);
    const TvbkAdvancedWaterEvaporatorDesign& water = side.AdvancedWaterEvaporatorDesign();
    ShowFrameValue(*EditDTNomWaterAdvanced, water.DTNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditDTSourceNomAdvanced, water.DTSourceNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditQeNomWaterAdvanced, water.QNom(), Q::CoolingCapacity);
    ShowFrameValue(*EditWPumpNomWaterAdvanced, water.WPumpNom(), Q::Power);
}

// ---------------------------------------------------------------------------
// Sizing

double TFrameSuctionSideHP::SuggestedCoolingCapacity() const
{
    // Without a system there is no capacity to suggest, and 0 makes the callers treat the
    // suggestion as absent.
    if (FSystem == nullptr) {
        return 0.0;
    }
    double qe = 0.0;
    // An LT stage takes its own dimensioning capacity for every system type; the type only matters
    // for the MT stage.
    if (FIsLtPack || OwnLoadTypes.Contains(FSystem->SystemType())) {
        qe = FPackProps->Pack().DimensioningQe();
    } else {
        // For the remaining types the LT pack's condenser load is taken off the MT pack's
        // capacity, and the rest is suggested. An MT capacity of 120 with an LT load of 45
        // suggests 75.
        qe = FSystem->Properties().Pack().DimensioningQe() - FSystem->LTProperties().Pack().DimensioningQc();
    }
    // Rounding comes after the conversion, so that the suggestion has one decimal in the unit the
    // user sees. CapacityChange compares the edit with this rounded number.
    return RoundToOneDecimal(CoolingCapacityFromSI(qe));
}

// Settles the evaporator type in the model from the system type and the buttons. Both the system
// and the suction side must be bound. It runs before anything that depends on the type, such as
// the visible group or the design to write.
void TFrameSuctionSideHP::ChooseEvaporatorType()
{
    TvbkSuctionSideHP& side = *FSuctionSideHP;
    const TvbkSystemType type = FSystem->SystemType();
    const bool cascade = CascadeSystemTypes.Contains(type);
    // The MT stage of a cascade system takes its heat through the cascade exchanger, so the
    // buttons are ignored there.
    if (cascade && !FIsLtPack) {
        side.EvaporatorType = etCascade;
    } else if (RBAirSource->isChecked()) {
        side.EvaporatorType = etAirEvaporator;
    } else if (RBGroundSource->isChecked()) {
        side.EvaporatorType = etGroundEvaporator;
    } else if (RBAdvancedWaterSource->isChecked()) {
        side.EvaporatorType = etAdvancedWaterEvaporator;
    }
    // The cascade type has no button, so it can remain from an earlier system type while no button
    // is checked. Outside cascade systems it is replaced: a stored etCascade in such a system
    // becomes etAirEvaporator.
    if (!cascade && side.EvaporatorType == etCascade) {
        side.EvaporatorType = etAirEvaporator;
    }
}

// Sizes the evaporator and shows the result. The steps depend on each other: the type decides
// which edits are written, the written values go into the sizing, and the edits are refreshed
// last. Unbound frames and system types outside SizedHeatPumpTypes are left as they are.
void TFrameSuctionSideHP::UpdateStandardEvaporator()
{
    if (FSystem == nullptr || FSuctionSideHP == nullptr ||
        !SizedHeatPumpTypes.Contains(FSystem->SystemType())) {
        return;
    }
    ChooseEvaporatorType();
    // What the user typed into a ticked group is the design that the sizing
    // must keep.
    WriteChosenDesign();
    // The tick of the chosen kind alone decides; ticks in the hidden groups play no part.
    const bool nonStandard = NonStandardGroup(KindOf(FSuctionSideHP->EvaporatorType))->Checked();
    // The argument is true for a standard evaporator, so it is the tick inverted.
    FPackProps->StandardEvaporatorHP(!nonStandard);
    ShowEvaporatorDesigns();
}

// Called when the pack's capacity has changed. The evaporator is sized again in either case,
// whether or not the cooling capacity in the edit moves.
void TFrameSuctionSideHP::CapacityChange()
{
    if (FSystem == nullptr) {
        return;
    }
    const double suggestion = SuggestedCoolingCapacity();
    // The edit follows only while it still shows the old suggestion. With 50.0 suggested and
    // shown, a new suggestion of 62.3 replaces it; a typed 40.0 stays.
    if (FrameSameValue(EditQeSize->Value(), FSuggestedQe)) {
        EditQeSize->SetValue(suggestion);
        // The suggestion is read back from the edit, so the next comparison uses what the edit
        // really holds after any rounding or limiting of its own.
        FSuggestedQe = EditQeSize->Value();
    }
    UpdateStandardEvaporator();
}

// Returns the capacity to the suggestion and remembers that value. From then on the edit follows
// the pack again and GetValues stores 100 %.
void TFrameSuctionSideHP::BtnSuggestedQeClick()
{
    EditQeSize->SetValue(SuggestedCoolingCapacity());
    FSuggestedQe = EditQeSize->Value();
}

// ---------------------------------------------------------------------------
// Options and layout

void TFrameSuctionSideHP::UpdateOptions()
{
    // SetValues binds the system before the suction side, so this test covers both pointers that
    // ChooseEvaporatorType uses.
    if (FSuctionSideHP != nullptr) {
        ChooseEvaporatorType();
    }
    for (QWidget* group :
         {static_cast<QWidget*>(CGBAirEvaporator), static_cast<QWidget*>(CGBGroundEvaporator),
          static_cast<QWidget*>(CGBCascadeEvaporator), static_cast<QWidget*>(GBWaterSourceTemperature),
          static_cast<QWidget*>(GBCoolingCapacity)}) {
        // All the groups that depend on the type are hidden first, so the switch below has to show
        // just the chosen one and no old group remains after a change of type.
        group->setVisible(false);
    }
    RBQeMinDefined->setEnabled(false);
    // An unbound frame has no type yet and is laid out as an air source.
    const TvbkEvaporatorType type =
        FSuctionSideHP != nullptr ? FSuctionSideHP->EvaporatorType : etAirEvaporator;
    switch (type) {
        case etGroundEvaporator:
            CGBGroundEvaporator->setVisible(true);
            break;
        case etAirEvaporator:
            CGBAirEvaporator->setVisible(true);
            break;
        case etCascade:
            CGBCascadeEvaporator->setVisible(true);
            break;
        case etAdvancedWaterEvaporator:
            // The water design is nested in the temperature group, so hiding the outer group above
            // was enough to remove both.
            GBWaterSourceTemperature->setVisible(true);
            CGBAdvancedWaterEvaporator->setVisible(true);
            break;
    }
    // Stands in for the system type until a system is bound, so that the constructor can already
    // lay out the frame.
    const TvbkSystemType systemType = FSystem != nullptr ? FSystem->SystemType() : stOneStageHP;
    // Two-stage systems have no capacity limit on this frame, for either of their stages.
    GBCoolingCapacity->setVisible(!TwoStageSystemTypes.Contains(systemType));
    if (type == etAdvancedWaterEvaporator) {
        // The temperature edit is usable only with the constant profile, so its state is refreshed
        // when the water group appears.
        CBWaterSourceTProfileChange();
    }

    const bool twoPack = TwoPackSystemTypes.Contains(systemType);
    // Despite its name this is also true for a system with one pack. It is false only for the MT
    // stage of a two-pack system.
    const bool ltOnly = !twoPack || FIsLtPack;
    CGBEvaporatorType->setVisible(ltOnly);
    SetRowVisible(FCapCtrlRows[1], ltOnly);
    SetRowVisible(FCapCtrlRows[2], ltOnly);
    GBDryExpansion->setVisible(ltOnly);
    SetRowVisible(FCapCtrlRows[5], ltOnly);
    // The reverse case: equal pressure ratios need a second stage to balance against, so the row
    // appears only for the MT stage of a two-pack system. That stage is left with constant Te,
    // equal pressure ratios and maximum Te.
    SetRowVisible(FCapCtrlRows[3], twoPack && !FIsLtPack);

    // An intermediate temperature is offered for transcritical systems only. The heat exchanger
    // efficiency in row 0 stays visible for every type.
    const bool transcritical = TranscriticalSystemTypes.Contains(systemType);
    SetRowVisible(FOptionsRows[1], transcritical);
    SetRowVisible(FOptionsRows[2], transcritical);

    // Positions depend on which rows are visible, and the stacking on the groups' heights, so both
    // calls come after the last visibility change and in this order.
    LayoutGroups();
    UpdateFrameSize();
}

// Places the rows in each group and fits the group to the bottom they reach. Groups do not move
// relative to each other here; UpdateFrameSize does that. Run it after every change of visibility
// or expansion.
void TFrameSuctionSideHP::LayoutGroups()
{
    // Left column.
    FitFrameGroup(*CGBEvaporatorType,
                  PlaceFrameRows(FrameGroupTop(*CGBEvaporatorType), {{{{RBGroundSource, CapX}}, 22},
                                                                     {{{RBAirSource, CapX}}, 22},
                                                                     {{{RBAdvancedWaterSource, CapX}}, 22}}));
    FitFrameGroup(*GBEvapCapCtrlHP, PlaceFrameRows(FrameGroupTop(*GBEvapCapCtrlHP), FCapCtrlRows));

    // Middle column.
    FitFrameGroup(
        *GBDryExpansion,
        PlaceFrameRows(
            FrameGroupTop(*GBDryExpansion),
            {{{{LblDTshTotHPCap, CapX}, {EditDTshTotHP, EditX}, {LblDTshTotHPUnit, UnitX}}},
             {{{LblDTshNonUseHPCap, CapX}, {EditDTshNonUseHP, EditX}, {LblDTshNonUseHPUnit, UnitX}}}}));
    FitFrameGroup(*CGBOptions, PlaceFrameRows(FrameGroupTop(*CGBOptions), FOptionsRows));
    // These controls are children of Panel3, so their rows start at 0 in its own coordinates. The
    // result is therefore the height of the panel.
    const int panelBottom = PlaceFrameRows(
        0, {{{{RBQeMaxDefined, CapX}}, 22},
            {{{RBQeMinDefined, CapX}}, 22},
            {{{BtnQeProfile, CapX}, {CBQeProfile, CapX + 82}}, 28},
            {{{LblQeSizeCap, CapX}, {EditQeSize, 150}, {LblQeSizeUnit, 214}, {BtnSuggestedQe, 252}}}});
    // The panel starts below the group's header and leaves 2 pixels on each side, 296 of 300.
    Panel3->setGeometry(2, FrameGroupTop(*GBCoolingCapacity), ColumnWidth - 4, panelBottom);
    // The panel's height is turned into a bottom within the group by adding its y position. A
    // panel at 24 with a height of 105 gives 129.
    FitFrameGroup(*GBCoolingCapacity, Panel3->y() + panelBottom);

    // Right column: the nested water design first.
    const TvbkFrameRow heading{{{LblWaterAdvancedHeading, CapX}, {BtnTeHelpHP, ColumnWidth - 84}}, 27};
    // The nested group gets its size before the outer one is laid out around it. The help button
    // starts at 300 - 84 = 216 and, 60 wide, ends at 276, inside the 288 pixels of this group.
    FitFrameGroup(
        *CGBAdvancedWaterEvaporator,
        PlaceFrameRows(
            FrameGroupTop(*CGBAdvancedWaterEvaporator),
            {heading, DesignRow(LblDTNomWaterAdvancedCap, EditDTNomWaterAdvanced, LblDTNomWaterAdvancedUnit),
             DesignRow(LblDTSourceNomAdvancedCap, EditDTSourceNomAdvanced, LblDTSourceNomAdvancedUnit),
             DesignRow(LblQeNomWaterAdvancedCap, EditQeNomWaterAdvanced, LblQeNomWaterAdvancedUnit),
             DesignRow(LblWPumpNomWaterAdvancedCap, EditWPumpNomWaterAdvanced,
                       LblWPumpNomWaterAdvancedUnit)}));
    FitFrameGroup(*GBWaterSourceTemperature,
                  PlaceFrameRows(FrameGroupTop(*GBWaterSourceTemperature),
                                 {{{{BtnWaterSourceTProfile, CapX}, {CBWaterSourceTProfile, CapX + 92}}, 28},
                                  {{{LblWaterSourceTReturnCap, CapX},
                                    {EditWaterSourceTReturn, EditX},
                                    {LblWaterSourceTReturnUnit, UnitX}}},
                                  {{{CGBAdvancedWaterEvaporator, 4}}, 0}}));
    FitFrameGroup(*CGBAirEvaporator,
                  PlaceFrameRows(FrameGroupTop(*CGBAirEvaporator),
                                 {{{{LblAir0Heading, CapX}}, 20},
                                  DesignRow(LblDT_0AirCap, EditDT_0Air, LblDT_0AirUnit),
                                  DesignRow(LblQe_0AirCap, EditQe_0Air, LblQe_0AirUnit),
                                  {{{LblAir100Heading, CapX}}, 20},
                                  DesignRow(LblDTNomAirCap, EditDTNomAir, LblDTNomAirUnit),
                                  DesignRow(LblQeNomAirCap, EditQeNomAir, LblQeNomAirUnit),
                                  DesignRow(LblWFanNomAirCap, EditWFanNomAir, LblWFanNomAirUnit)}));
    FitFrameGroup(*CGBCascadeEvaporator,
                  PlaceFrameRows(FrameGroupTop(*CGBCascadeEvaporator),
                                 {DesignRow(LblDTNomCascadeCap, EditDTNomCascade, LblDTNomCascadeUnit),
                                  DesignRow(LblQeNomCascadeCap, EditQeNomCascade, LblQeNomCascadeUnit)}));
    FitFrameGroup(
        *CGBGroundEvaporator,
        PlaceFrameRows(FrameGroupTop(*CGBGroundEvaporator),
                       {{{{LblGroundHeading, CapX}}, 20},
                        DesignRow(LblDTNomGroundCap, EditDTNomGround, LblDTNomGroundUnit),
                        DesignRow(LblQeNomGroundCap, EditQeNomGround, LblQeNomGroundUnit),
                        DesignRow(LblWPumpNomGroundCap, EditWPumpNomGround, LblWPumpNomGroundUnit)}));
}

// Stacks the groups of each column, places the three panels and sets the frame's fixed size. It
// uses the sizes the groups have at this moment, so it belongs after LayoutGroups and is enough by
// itself when a group has only been opened or closed.
void TFrameSuctionSideHP::UpdateFrameSize()
{
    const int top = FrameGroupTop(*GBSuctionSideHP);
    const int left =
        StackFrameColumn({CGBEvaporatorType, GBEvapCapCtrlHP}, 0, 0, ColumnWidth, 5, PanelLeftPadding);
    const int mid = StackFrameColumn({GBDryExpansion, CGBOptions, GBCoolingCapacity}, 0, 0, ColumnWidth, 5,
                                     PanelMidPadding);
    const int right = StackFrameColumn(
        {GBWaterSourceTemperature, CGBAirEvaporator, CGBCascadeEvaporator, CGBGroundEvaporator}, 0, 0,
        ColumnWidth, 5, PanelRightPadding);
    // The columns start at 6, 312 and 618 pixels: each is 300 wide and followed by a gap of 6.
    PanelLeft->setGeometry(ColumnGap, top, ColumnWidth, left + 1);
    PanelMid->setGeometry(ColumnGap + (ColumnWidth + ColumnGap), top, ColumnWidth, mid + 1);
    PanelRight->setGeometry(ColumnGap + 2 * (ColumnWidth + ColumnGap), top, ColumnWidth, right + 1);
    // The water source's nested design can make the right column the
    // tallest; it counts as well.
    FFrameHeight = std::max({PanelLeftPadding->y(), PanelMidPadding->y(), PanelRightPadding->y()}) + 40;
    // The right panel ends at 618 + 300 = 918, and the margin makes the width 928.
    const int width = PanelRight->x() + PanelRight->width() + 10;
    // The outer group is 4 pixels lower than the frame. With padding widgets at 210, 345 and 280
    // the tallest column counts: the frame is 385 high and the group 381.
    GBSuctionSideHP->SetBounds(0, 0, width, FFrameHeight - 4);
    // A fixed size keeps a surrounding layout from stretching or squeezing the frame, because its
    // contents are placed by coordinates.
    setFixedSize(width, FFrameHeight);
}

void TFrameSuctionSideHP::UpdatePackName()
{
    // The name comes from the bound pack, so the caption stays empty until there is one.
    if (FPackProps != nullptr) {
        GBSuctionSideHP->SetCaption(QString::fromStdString(FPackProps->Pack().PackName()));
    }
}

// Applies the appearance to all groups and then takes over the expansion setting. New groups have
// to be added to the first list, and to the second one if they can be ticked.
void TFrameSuctionSideHP::UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded)
{
    for (TvbkCheckCollapse* group :
         {GBSuctionSideHP, GBEvapCapCtrlHP, CGBOptions, CGBAirEvaporator, CGBGroundEvaporator,
          CGBCascadeEvaporator, CGBAdvancedWaterEvaporator, GBWaterSourceTemperature, CGBEvaporatorType,
          GBDryExpansion, GBCoolingCapacity}) {
        group->SetUseThemes(DoUseThemes);
        group->SetHeaderColor(AHeaderColor);
    }
    // Stored before the loop because ApplyExpandRule reads it, and kept because later ticks go
    // through the same rule.
    FAlwaysExpanded = AlwaysExpanded;
    for (TvbkCheckCollapse* group : {CGBGroundEvaporator, CGBAirEvaporator, CGBCascadeEvaporator,
                                     CGBAdvancedWaterEvaporator, GBCoolingCapacity}) {
        ApplyExpandRule(group);
    }
    LayoutGroups();
    UpdateFrameSize();
}

// The argument has no influence on this frame; the call only stacks the columns again.
void TFrameSuctionSideHP::UpdateReferenceSystem(bool)
{
    UpdateFrameSize();
}

// A group is open when everything is to be open or when it is ticked. Unticking one therefore
// closes it unless FAlwaysExpanded is set. The caller has to stack the frame afterwards.
void TFrameSuctionSideHP::ApplyExpandRule(TvbkCheckCollapse* Group)
{
    Group->SetExpanded(FAlwaysExpanded || Group->Checked());
}

// ---------------------------------------------------------------------------
// Reference capacities

void TFrameSuctionSideHP::AssignReferenceCoolingCap(TFrameSuctionSideHP& ARefFrame, bool EqualCoolCap)
{
    // Values go from ARefFrame into this frame. Nothing is taken over unless both systems are to
    // have equal cooling capacity and this frame is bound.
    if (!EqualCoolCap || FSuctionSideHP == nullptr) {
        return;
    }
    if (FQeProfileStore != nullptr) {
        // The list is filled again first, so that a profile added to the store meanwhile can be
        // found at the other frame's index.
        FQeProfileStore->FillCombo(*CBQeProfile, FSuctionSideHP->QeProfile(), ProfilesFolder(), "qehp");
    }
    const int index = ARefFrame.CBQeProfile->currentIndex();
    // The index is limited to this combo's entries: index 5 in a combo with 4 entries selects 3.
    // For an empty combo the result is -1, which Qt takes as no selection.
    CBQeProfile->setCurrentIndex(std::min(index, CBQeProfile->count() - 1));
    EditQeSize->SetValue(ARefFrame.EditQeSize->Value());
    // A profile without a file on disk cannot be found by its name, so its data is copied from the
    // other stage directly. The first entry needs no such copy.
    if (index > 0 && ARefFrame.FSuctionSideHP != nullptr) {
        const std::string file = ProfileFileName(ComboProfileFile(*ARefFrame.CBQeProfile, index));
        std::error_code error;
        // This form of exists reports a failed lookup through the error code instead of throwing;
        // the file then counts as missing and the data is copied.
        if (file.empty() || !std::filesystem::exists(file, error)) {
            FSuctionSideHP->QeProfile().Assign(ARefFrame.FSuctionSideHP->QeProfile());
        }
    }
}

void TFrameSuctionSideHP::AssignZeroReferenceCoolingCap(TFrameSuctionSideHP& ARefFrame, bool EqualCoolCap)
{
    // Works on controls only, so it needs no bound stage.
    if (!EqualCoolCap) {
        return;
    }
    CBQeProfile->setCurrentIndex(std::min(ARefFrame.CBQeProfile->currentIndex(), CBQeProfile->count() - 1));
    // The profile choice is the same as in the other frame, but the capacity is zero. With a
    // suggestion of 50.0, GetValues then stores 0 %.
    EditQeSize->SetValue(0.0);
}

// ---------------------------------------------------------------------------
// Handlers

void TFrameSuctionSideHP::RBEvaporatorTypeClick()
{
    // UpdateOptions takes the new type into the model and shows its group. The sizing comes last,
    // so that it works on the new type and fills the edits now visible.
    UpdateOptions();
    UpdatePackName();
    UpdateStandardEvaporator();
}

// Enables the edits that belong to the chosen capacity control. The maximum applies to every mode
// in which Te can move, so it is off only for constant Te.
void TFrameSuctionSideHP::RBEvaporatorCapCtrlClick()
{
    EditTeCstHP->setEnabled(RBTeCstHPCap->isChecked());
    EditTeTAmbBetaHP->setEnabled(RBTeTAmbHPCap->isChecked());
    EditTeMaxHP->setEnabled(!RBTeCstHPCap->isChecked());
    // Fans that simply run with the compressors have no speed control. The box is cleared and not
    // just disabled, because GetValues would otherwise still store the tick.
    const bool speed = !RBFanRunningWithCompressorHP->isChecked();
    CBSpeedCtrlFansHP->setEnabled(speed);
    if (!speed) {
        CBSpeedCtrlFansHP->setChecked(false);
    }
}

// Each edit is usable only with its own button; with neither checked both are disabled.
void TFrameSuctionSideHP::RBReceiverCtrlClick()
{
    EditTReceiverCstHP->setEnabled(RBTReceiverCstCapHP->isChecked());
    EditDTReceiverHP->setEnabled(RBDTReceiverCapHP->isChecked());
}

void TFrameSuctionSideHP::CGBNonStandardCheck(QObject* Sender)
{
    // The sizing goes first because the new tick decides whether the edits are kept or replaced by
    // the standard design.
    UpdateStandardEvaporator();
    // If the sender is not a group the cast gives null and only the layout is refreshed.
    if (auto* group = qobject_cast<TvbkCheckCollapse*>(Sender)) {
        ApplyExpandRule(group);
    }
    LayoutGroups();
    UpdateFrameSize();
}

void TFrameSuctionSideHP::GBCoolingCapacityClick()
{
    // Ticking the limit changes no design; its value is picked up by GetValues. Only the expansion
    // and the stacking have to follow.
    ApplyExpandRule(GBCoolingCapacity);
    UpdateFrameSize();
}

void TFrameSuctionSideHP::GBCoolingCapacityCollapseExpand()
{
    UpdateFrameSize();
}

void TFrameSuctionSideHP::CBWaterSourceTProfileChange()
{
    // Entry 0 is the constant profile, the only one for which a single temperature is typed. The
    // caption and unit are disabled with the edit. An empty combo has index -1 and disables them
    // too.
    const bool constant = CBWaterSourceTProfile->currentIndex() == 0;
    EditWaterSourceTReturn->setEnabled(constant);
    LblWaterSourceTReturnCap->setEnabled(constant);
    LblWaterSourceTReturnUnit->setEnabled(constant);
}

void TFrameSuctionSideHP::CBQeProfileChange()
{
    // The selection is taken over by GetValues.
}

void TFrameSuctionSideHP::FillWaterSourceCombo()
{
    // The frame must be bound. The file list is kept in a member, as this profile type has no
    // shared store like the cooling load.
    FillProfileCombo(FSuctionSideHP->AdvancedWaterEvaporatorDesign().Profile(), ProfilesFolder(), "twsp",
                     *CBWaterSourceTProfile, FWaterSourceTProfilesStore);
}

void TFrameSuctionSideHP::BtnQeProfileClick()
{
    if (FSuctionSideHP == nullptr) {
        return;
    }
    // The editor works on the profile in the model, so the current selection and capacity are
    // written there first.
    GetValues();
    TvbkGenericProfile& profile = FSuctionSideHP->QeProfile();
    // The capacity is held in the display unit, and the editor has to name that unit.
    profile.SetNonRelativeUnit(CoolingCapacityUnitStr());
    // The edit takes over the capacity only when the editor reports true; otherwise it keeps its
    // number.
    if (EditProfile(profile, *FProductVersionHandler, FQeProfileStore, "qehp", false, true)) {
        EditQeSize->SetValue(profile.DimValue().GetValue());
    }
    if (FQeProfileStore != nullptr) {
        // Runs whatever the editor returned, so that the store's list reflects the profile as it
        // is now.
        FQeProfileStore->Update(profile, ProfilesFolder(), "qehp");
    }
}

void TFrameSuctionSideHP::BtnWaterSourceTProfileClick()
{
    if (FSuctionSideHP == nullptr) {
        return;
    }
    // As for the cooling load, the model is brought up to date before the editor opens on it.
    GetValues();
    TvbkGenericProfile& profile = FSuctionSideHP->AdvancedWaterEvaporatorDesign().Profile();
    profile.SetNonRelativeUnit(TemperatureUnitStr());
    if (EditProfile(profile, *FProductVersionHandler, nullptr, "twsp", false, false)) {
        EditWaterSourceTReturn->SetValue(profile.DimValue().GetValue());
    }
    FillWaterSourceCombo();
    // Called explicitly because Qt sends no index signal when the refilled combo ends up on the
    // same index.
    CBWaterSourceTProfileChange();
}

void TFrameSuctionSideHP::BtnTeHelpHPClick()
{
    // The dialog is only a help text: it runs modally and nothing is read from it.
    TTeProfileHelpDlg dialog(QApplication::activeWindow());
    dialog.exec();
}

// ---------------------------------------------------------------------------
// Warnings

void TFrameSuctionSideHP::AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning)
{
    // Builds one entry from untranslated texts and hands it over to the list. Control is the edit
    // the message refers to. All of the frame's messages are errors, not mere hints.
    auto add = [&](const char* Header, const char* Detail, QWidget* Control) {
        auto warning = std::make_unique<TvbkInputWarning>(BHWarning);
        warning->SetHeader(vbkTranslate(Header));
        warning->WarningDetails().append(vbkTranslate(Detail));
        warning->SetControl(Control);
        warning->SetIsError(true);
        InputWarnings.Add(std::move(warning));
    };
    // Smaller, counting values equal within the tolerance as equal.
    auto less = [](double a, double b) { return a < b && !FrameSameValue(a, b); };
    // The checks use the edits and not the model, so they also cover values that GetValues has not
    // written yet. The compared values are in display units.
    const double total = EditDTshTotHP->Value();
    const double nonUseful = EditDTshNonUseHP->Value();
    // A total of 5 with 7 non-useful is an error; equal values are allowed and mean no useful
    // superheat.
    if (total < nonUseful) {
        add("Superheat error", "Total superheat is less than non-useful superheat", EditDTshTotHP);
    }
    // The gas cannot become warmer than the air that heats it. With 10 total and 2 non-useful the
    // useful part is 8, so a difference Tamb - Te of 6 is an error and 8 is still accepted. The
    // check applies only when Te is set by that difference.
    if (RBTeTAmbHPCap->isChecked() && less(EditTeTAmbBetaHP->Value(), total - nonUseful)) {
        add("Superheat error", "Useful superheat cannot be greater than (Tamb - Te)", EditTeTAmbBetaHP);
    }
    if (RBAdvancedWaterSource->isChecked()) {
        const double dt = EditDTNomWaterAdvanced->Value();
        // With DT = 5 at the evaporator, a water temperature drop of 7 is an error. Equal values
        // pass.
        if (less(dt, EditDTSourceNomAdvanced->Value())) {
            add("Pinch error",
                "Water temperature difference (DTwater) must be smaller than the evaporator temperature "
                "pinch (DT)",
                EditDTSourceNomAdvanced);
        }
        // The pack's superheat is in SI units and has to be converted before it is compared with
        // the edit. Without a bound pack the check is skipped.
        if (FPackProps != nullptr && less(dt, TemperatureDiffFromSI(FPackProps->Pack().DTsh()))) {
            add("Pinch error",
                "Evaporator temperature pinch (DT) must be greater than dimensioning useful superheat. "
                "Please check "
                "compressor design condition.",
                EditDTNomWaterAdvanced);
            // The group may be closed, so it is opened to make the marked edit visible. The frame
            // then has to be laid out again for the larger group.
            CGBAdvancedWaterEvaporator->SetExpanded(true);
            LayoutGroups();
            UpdateFrameSize();
        }
    }
}

// ---------------------------------------------------------------------------
// Units

void TFrameSuctionSideHP::UpdateUnits()
{
    // The limits are lifted before converting, because they still belong to the old unit. A
    // superheat of 40 K becomes 72 in Fahrenheit degrees and would be cut by the old maximum of
    // 70.
    ResetMaxMin();
    // Ties an edit to its unit label and the quantity that governs both, so that the number and
    // its unit always change together.
    struct TBinding {
        TvbkNumInp* Edit;
        QLabel* Unit;
        Q Quantity;
    };
    // An edit missing here would keep its old number after a change of units. The efficiency is
    // left out because it has no unit.
    const TBinding bindings[] = {
        {EditTeCstHP, RBTeCstHPUnit, Q::Temperature},
        {EditWaterSourceTReturn, LblWaterSourceTReturnUnit, Q::Temperature},
        {EditTReceiverCstHP, RBTReceiverCstHPUnit, Q::Temperature},
        {EditTeMaxHP, LblTeMaxHPUnit, Q::Temperature},
        {EditDTReceiverHP, RBDTReceiverHPUnit, Q::TemperatureDiff},
        {EditTeTAmbBetaHP, RBTeTAmbHPUnit, Q::TemperatureDiff},
        {EditDTshTotHP, LblDTshTotHPUnit, Q::TemperatureDiff},
        {EditDTshNonUseHP, LblDTshNonUseHPUnit, Q::TemperatureDiff},
        {EditDT_0Air, LblDT_0AirUnit, Q::TemperatureDiff},
        {EditDTNomAir, LblDTNomAirUnit, Q::TemperatureDiff},
        {EditDTNomCascade, LblDTNomCascadeUnit, Q::TemperatureDiff},
        {EditDTNomGround, LblDTNomGroundUnit, Q::TemperatureDiff},
        {EditDTNomWaterAdvanced, LblDTNomWaterAdvancedUnit, Q::TemperatureDiff},
        {EditDTSourceNomAdvanced, LblDTSourceNomAdvancedUnit, Q::TemperatureDiff},
        {EditQeSize, LblQeSizeUnit, Q::CoolingCapacity},
        {EditQe_0Air, LblQe_0AirUnit, Q::CoolingCapacity},
        {EditQeNomAir, LblQeNomAirUnit, Q::CoolingCapacity},
        {EditQeNomCascade, LblQeNomCascadeUnit, Q::CoolingCapacity},
        {EditQeNomGround, LblQeNomGroundUnit, Q::CoolingCapacity},
        {EditQeNomWaterAdvanced, LblQeNomWaterAdvancedUnit, Q::CoolingCapacity},
        {EditWFanNomAir, LblWFanNomAirUnit, Q::Power},
        {EditWPumpNomGround, LblWPumpNomGroundUnit, Q::Power},
        {EditWPumpNomWaterAdvanced, LblWPumpNomWaterAdvancedUnit, Q::Power},
    };
    for (const TBinding& b : bindings) {
        b.Unit->setText(FrameUnitStr(b.Quantity));
        b.Edit->SetValue(FrameFromPrevUnit(b.Quantity, b.Edit->Value()));
    }
    // The suggestion the capacity follows is in the same unit.
    FSuggestedQe = FrameFromPrevUnit(Q::CoolingCapacity, FSuggestedQe);
    // Comes last, so that the limits in the new unit meet values that are already converted.
    UpdateMaxMin();
}

// Lifts the limits on the edits that UpdateMaxMin restricts by temperature; the wide range acts as
// no limit. An edit given such a limit there has to be added here. The efficiency keeps 0 to 1, as
// its range does not depend on units.
void TFrameSuctionSideHP::ResetMaxMin()
{
    for (TvbkNumInp* edit : {EditDTshTotHP, EditDTshNonUseHP, EditDTReceiverHP, EditTReceiverCstHP}) {
        edit->SetMax(1e10);
        edit->SetMin(-1e10);
    }
    EditEtaTHP->SetMax(1.0);
    EditEtaTHP->SetMin(0.0);
}

// Sets the limits in the display unit. They are written down in SI and converted here, so the
// method has to run again after each change of units.
void TFrameSuctionSideHP::UpdateMaxMin()
{
    EditDTshTotHP->SetMax(TemperatureDiffFromSI(70.0));
    EditDTshTotHP->SetMin(TemperatureDiffFromSI(0.0));
    EditDTshNonUseHP->SetMax(TemperatureDiffFromSI(50.0));
    EditDTshNonUseHP->SetMin(TemperatureDiffFromSI(0.0));
    EditEtaTHP->SetMax(1.0);
    EditEtaTHP->SetMin(0.0);
    // Up to 30 degC intermediate temperature; never a range below zero.
    const double dtMax = std::max(0.0, 303.15 - TemperatureToSI(EditTeMaxHP->Value()));
    // With a maximum Te of 10 degC (283.15 K) the difference may be up to 20 K. A maximum Te of 35
    // degC would give -5 K and is held at 0, so the upper limit never falls below the lower one.
    EditDTReceiverHP->SetMax(TemperatureDiffFromSI(dtMax));
    EditDTReceiverHP->SetMin(TemperatureDiffFromSI(0.0));
    // The constant intermediate temperature may lie between -50 and 30 degC. These are
    // temperatures and not differences, so they use the conversion with the offset.
    EditTReceiverCstHP->SetMax(TemperatureFromSI(303.15));
    EditTReceiverCstHP->SetMin(TemperatureFromSI(223.15));
}
