/*
 * Edits the heating side of one heat pump or boiler stage: heating type and capacity, supply
 * temperatures, condenser design and auxiliary heater, laid out in three columns. SetValues binds
 * the frame to a stage and fills the controls, and GetValues writes them back; both do nothing
 * lasting to the numbers' meaning, because edits hold display units while the model keeps its own
 * values. In between, the handlers refresh what is shown and enabled, and UpdateStandardCondenser
 * passes the chosen design through the model and back into the edits. FSuggestedQc, the last
 * suggested capacity, tells a figure the user typed from one that may follow the pack. LayoutFrame
 * ends most changes, placing everything anew and also storing the chosen condenser type in the
 * model.
 */
#include "FDischargeSideHP.h"

#include "CvbkCheckCollapse.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "DQcProfileHelp.h"
#include "DTcProfileHelp.h"
#include "DTgcProfileHelp.h"
#include "UvbkEventBoundary.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkTranslate.h"
#include "Zav.BackupHeater.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.PackSystem.h"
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

// The system types for which UpdateStandardCondenser sizes a condenser. A boiler system is not
// among them, so for it the condenser designs stay as loaded.
constexpr TvbkSystemTypes HeatPumpPackTypes{stOneStageHP, stTwoStageCascadeHP, stOneStageTransHP};

// Default positions and widths in pixels. LayoutFrame treats the widths and edit columns as
// minimums and adds whatever a long caption needs, so a change here moves the default look without
// limiting translated texts.
constexpr int CapX = 8;
constexpr int LeftWidth = 370;
constexpr int LeftEditX = 268;
constexpr int MidWidth = 340;
constexpr int MidEditX = 246;
constexpr int RightWidth = 330;
constexpr int RightEditX = 170;
constexpr int UnitGap = 64;
constexpr int Gap = 6;

// Describes one caption, edit and unit row. Only the caption moves with Indent, so edits of
// indented rows stay in line with the others: with EditX 246 and Indent 18 the caption starts at
// 26, the edit at 246 and the unit at 310.
TvbkFrameRow EditRow(QWidget* Caption, QWidget* Edit, QWidget* Unit, int EditX, int Indent = 0)
{
    return {{{Caption, CapX + Indent}, {Edit, EditX}, {Unit, EditX + UnitGap}}};
}

// The left of an edit column: Default, or further right where a caption
// before it (at its left) would not fit in front of it (a wider font, a
// longer translation). The captions take the size of their texts.
int EditColumn(int Default, std::initializer_list<std::pair<QWidget*, int>> Captions)
{
    // Works on hidden captions too, so a column does not jump when a panel is shown or hidden.
    // With Default 246, a caption at 8 that is 250 wide gives 8 + 250 + 4 = 262; one that is 200
    // wide leaves 246.
    int x = Default;
    for (const auto& [caption, left] : Captions) {
        caption->resize(caption->sizeHint());
        x = std::max(x, left + caption->width() + 4);
    }
    return x;
}

// A panel's rows from its top; the panel takes their height.
void LayoutPanel(QWidget* Panel, const std::vector<TvbkFrameRow>& Rows, int Width)
{
    // The row placement returns the bottom of the last row, which becomes the panel's height
    // because the rows start at 0.
    Panel->resize(Width, PlaceFrameRows(0, Rows));
}

// The standard efficiency of a boiler kind as a fraction; the edits show percent, so the caller
// multiplies by 100. The kinds are those of CheckedBoilerKind, and 4 is served by the default
// branch.
double StandardEfficiency(int Kind)
{
    switch (Kind) {
        case 1:
            return StdValues().StdEfficiencyElectricBoiler;
        case 2:
            return StdValues().StdEfficiencyGasBoiler;
        case 3:
            return StdValues().StdEfficiencyOilBoiler;
        default:
            return StdValues().StdEfficiencySolidBoiler;
    }
}

}  // namespace

// Refuses construction without a version handler, since the frame needs one to find the profile
// folder.
TFrameDischargeSideHP::TFrameDischargeSideHP(QWidget* AOwner) : QWidget(AOwner)
{
    throw ENotSupportedException(UseCreateVersionMessage);
}

// Builds an unbound frame that can already be shown: no system is set, so UpdateOptions treats it
// as neither boiler nor transcritical. The handler is kept by address and must outlive the frame.
TFrameDischargeSideHP::TFrameDischargeSideHP(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler)
    : QWidget(AOwner), FProductVersionHandler(&AVersionHandler)
{
    setObjectName(QStringLiteral("FrameDischargeSideHP"));
    // UpdateUnits below reads unit names and conversions, so the unit system has to exist by then,
    // even when this frame is the first thing to need it.
    if (!UnitSystemInitialized()) {
        InitUnitSystem();
    }
    // The order matters: the connections need the control pointers, UpdateUnits needs the edits
    // and unit labels, and UpdateOptions lays out the finished set.
    CreateControls();
    ConnectControls();
    UpdateUnits();
    UpdateOptions();
}

// With an owner, Qt's parent relation deletes the frame; without one the caller must delete it.
TFrameDischargeSideHP* TFrameDischargeSideHP::CreateVersion(QWidget* AOwner,
                                                            TvbkProductVersionHandler& AVersionHandler)
{
    return new TFrameDischargeSideHP(AOwner, AVersionHandler);
}

TFrameDischargeSideHP::~TFrameDischargeSideHP() = default;

// Creates the controls without their final positions, which LayoutFrame gives. The exception is
// the row inside each boiler efficiency group, placed here once. The parent chosen for a radio
// button matters, because Qt makes radio buttons with the same parent exclude each other.
void TFrameDischargeSideHP::CreateControls()
{
    GBDischargeSideHP = NewFrameGroup(this, "GBDischargeSideHP", QString(), false, false, 1000);
    GBDischargeSideHP->SetHeaderPastelColor(TPastelColor::clPastelBlue);
    // The bold font is meant for the outer caption only, but Qt hands a widget's font down to its
    // children. The three panels therefore set bold off explicitly, and everything inside them
    // inherits that.
    QFont bold = GBDischargeSideHP->font();
    bold.setBold(true);
    GBDischargeSideHP->setFont(bold);
    PanelHeatCap = NewFramePanel(GBDischargeSideHP, "PanelHeatCap");
    PanelSupply = NewFramePanel(GBDischargeSideHP, "PanelSupply");
    PanelBackupHeater = NewFramePanel(GBDischargeSideHP, "PanelBackupHeater");
    for (QWidget* panel : {PanelHeatCap, PanelSupply, PanelBackupHeater}) {
        QFont normal = panel->font();
        normal.setBold(false);
        panel->setFont(normal);
    }

    // Left: heating type and capacity.
    GBCondenserTypeHP = NewFrameGroup(PanelHeatCap, "GBCondenserTypeHP", vbkTranslate("Heating type"), false,
                                      false, LeftWidth);
    RBSimpleCondenser = NewFrameRadio(GBCondenserTypeHP, "RBSimpleCondenser", vbkTranslate("Air cooled"));
    RBAdvancedCondenser =
        NewFrameRadio(GBCondenserTypeHP, "RBAdvancedCondenser", vbkTranslate("Water cooled"));

    GBHeatingCapcityHP = NewFrameGroup(PanelHeatCap, "GBHeatingCapcityHP", vbkTranslate("Heating capacity:"),
                                       false, false, LeftWidth);
    LblQcSizeHPCap =
        NewFrameCaption(GBHeatingCapcityHP, "LblQcSizeHPCap", vbkTranslate("Dimensioning capacity:"));
    EditQcSizeHP = NewFrameEdit(GBHeatingCapcityHP, "EditQcSizeHP");
    LblQcSizeHPUnit = NewFrameUnit(GBHeatingCapcityHP, "LblQcSizeHPUnit", 40);
    BtnSuggestedQcHP = NewFrameButton(GBHeatingCapcityHP, "BtnSuggestedQcHP", QStringLiteral("..."), 24);
    BtnSuggestedQcHP->setToolTip(vbkTranslate("100% of pack capacity at dimensioning condition"));
    BtnQeProfile = NewFrameButton(GBHeatingCapcityHP, "BtnQeProfile", vbkTranslate("Profile:"), 76);
    CBQcProfileHP = new QComboBox(GBHeatingCapcityHP);
    CBQcProfileHP->setObjectName(QStringLiteral("CBQcProfileHP"));
    CBQcProfileHP->resize(240, 23);
    EPProfileDetails = NewFramePanel(GBHeatingCapcityHP, "EPProfileDetails");
    LblQcTamb100HPCap = NewFrameCaption(EPProfileDetails, "LblQcTamb100HPCap",
                                        vbkTranslate("Ambient temperature at dimensioning capacity:"));
    EditQcTamb100HP = NewFrameEdit(EPProfileDetails, "EditQcTamb100HP");
    LblQcTamb100HPUnit = NewFrameUnit(EPProfileDetails, "LblQcTamb100HPUnit", 40);
    LblQcChangeWithAmbHPCap = NewFrameCaption(EPProfileDetails, "LblQcChangeWithAmbHPCap",
                                              vbkTranslate("Profile change with ambient temp.:"));
    EditQcChangeWithAmbHP = NewFrameEdit(EPProfileDetails, "EditQcChangeWithAmbHP", 2);
    LblQcChangeWithAmbHPUnit = NewFrameUnit(EPProfileDetails, "LblQcChangeWithAmbHPUnit", 40);
    LblQcLimitHPCap = NewFrameCaption(EPProfileDetails, "LblQcLimitHPCap",
                                      vbkTranslate("No heating if ambient temperature gets above:"));
    EditQcLimitHP = NewFrameEdit(EPProfileDetails, "EditQcLimitHP");
    LblQcLimitHPUnit = NewFrameUnit(EPProfileDetails, "LblQcLimitHPUnit", 40);
    BtnQcHelpHP = NewFrameButton(EPProfileDetails, "BtnQcHelpHP", vbkTranslate("Help"), 60);
    RBTambDayMean =
        NewFrameRadio(EPProfileDetails, "RBTambDayMean", vbkTranslate("Use day mean ambient temperature"));
    RBTambHourly =
        NewFrameRadio(EPProfileDetails, "RBTambHourly", vbkTranslate("Use hourly ambient temperature"));

    // Middle: temperatures and the condenser design.
    GBSupplyTemperatureHP = NewFrameGroup(PanelSupply, "GBSupplyTemperatureHP", vbkTranslate("Temperatures:"),
                                          false, false, MidWidth);
    // Four panels share this group, one for each set of temperatures. UpdateOptions decides which
    // of them are shown from the system type and the heating type.
    PanelSupplyTempDayNight = NewFramePanel(GBSupplyTemperatureHP, "PanelSupplyTempDayNight");
    RBTSupplyHPCap = NewFrameRadio(PanelSupplyTempDayNight, "RBTSupplyHPCap",
                                   vbkTranslate("Constant supply temperature:"));
    EditTSupplyHP = NewFrameEdit(PanelSupplyTempDayNight, "EditTSupplyHP");
    LblTSupplyHPUnit = NewFrameUnit(PanelSupplyTempDayNight, "LblTSupplyHPUnit", 40);
    RBTSupplyDayNightHP =
        NewFrameRadio(PanelSupplyTempDayNight, "RBTSupplyDayNightHP", vbkTranslate("Day/night variation"));
    LblTSupplyDayHPCap =
        NewFrameCaption(PanelSupplyTempDayNight, "LblTSupplyDayHPCap", vbkTranslate("Day temperature:"));
    EditTSupplyDayHP = NewFrameEdit(PanelSupplyTempDayNight, "EditTSupplyDayHP");
    LblTSupplyDayHPUnit = NewFrameUnit(PanelSupplyTempDayNight, "LblTSupplyDayHPUnit", 40);
    LblTSupplyNightHPCap =
        NewFrameCaption(PanelSupplyTempDayNight, "LblTSupplyNightHPCap", vbkTranslate("Night temperature:"));
    EditTSupplyNightHP = NewFrameEdit(PanelSupplyTempDayNight, "EditTSupplyNightHP");
    LblTSupplyNightHPUnit = NewFrameUnit(PanelSupplyTempDayNight, "LblTSupplyNightHPUnit", 40);

    // Shown for transcritical systems only, in place of the subcooling panel.
    PanelSupplyTempTrans = NewFramePanel(GBSupplyTemperatureHP, "PanelSupplyTempTrans");
    LblDTgoHPCap = NewFrameCaption(PanelSupplyTempTrans, "LblDTgoHPCap",
                                   vbkTranslate("Gas cooler outlet temperature = Treturn +"));
    EditDTgoHP = NewFrameEdit(PanelSupplyTempTrans, "EditDTgoHP");
    LblDTgoHPUnit = NewFrameUnit(PanelSupplyTempTrans, "LblDTgoHPUnit", 40);
    LblPgcMinTranscritCap = NewFrameCaption(PanelSupplyTempTrans, "LblPgcMinTranscritCap",
                                            vbkTranslate("Min. gas cooler pressure"));
    EditPgcMinTranscrit = NewFrameEdit(PanelSupplyTempTrans, "EditPgcMinTranscrit");
    LblPgcMinTranscritUnit = NewFrameUnit(PanelSupplyTempTrans, "LblPgcMinTranscritUnit", 40);

    PanelSupplyTempWater = NewFramePanel(GBSupplyTemperatureHP, "PanelSupplyTempWater");
    LblTReturnWaterHPCap = NewFrameCaption(PanelSupplyTempWater, "LblTReturnWaterHPCap",
                                           vbkTranslate("Constant return temperature:"));
    EditTReturnWaterHP = NewFrameEdit(PanelSupplyTempWater, "EditTReturnWaterHP");
    LblTReturnWaterHPUnit = NewFrameUnit(PanelSupplyTempWater, "LblTReturnWaterHPUnit", 40);
    LblTSupplyWaterHPCap = NewFrameCaption(PanelSupplyTempWater, "LblTSupplyWaterHPCap",
                                           vbkTranslate("Constant supply temperature:"));
    EditTSupplyWaterHP = NewFrameEdit(PanelSupplyTempWater, "EditTSupplyWaterHP");
    LblTSupplyWaterHPUnit = NewFrameUnit(PanelSupplyTempWater, "LblTSupplyWaterHPUnit", 40);

    PanelSupplyTempSubcooling = NewFramePanel(GBSupplyTemperatureHP, "PanelSupplyTempSubcooling");
    LblDTscHPCap = NewFrameCaption(PanelSupplyTempSubcooling, "LblDTscHPCap", vbkTranslate("Subcooling:"));
    EditDTscHP = NewFrameEdit(PanelSupplyTempSubcooling, "EditDTscHP");
    LblDTscHPUnit = NewFrameUnit(PanelSupplyTempSubcooling, "LblDTscHPUnit", 40);
    // One box stands for both the fan and the pump control of the condenser: SetValues ticks it
    // when either is on, and GetValues writes its state to both.
    CBSpeedCtrlFansHP = new QCheckBox(vbkTranslate("Speed controlled fans/pump"), GBSupplyTemperatureHP);
    CBSpeedCtrlFansHP->setObjectName(QStringLiteral("CBSpeedCtrlFansHP"));
    CBSpeedCtrlFansHP->adjustSize();

    CGBNonStandardCondenserSimpleHP =
        NewFrameGroup(PanelSupply, "CGBNonStandardCondenserSimpleHP",
                      vbkTranslate("Use non-standard condenser:"), true, true, MidWidth);
    CGBNonStandardCondenserSimpleHP->SetAutoHeight(false);
    LblDTNomHPCap = NewFrameCaption(CGBNonStandardCondenserSimpleHP, "LblDTNomHPCap", vbkTranslate("DT:"));
    EditDTNomHP = NewFrameEdit(CGBNonStandardCondenserSimpleHP, "EditDTNomHP");
    LblDTNomHPUnit = NewFrameUnit(CGBNonStandardCondenserSimpleHP, "LblDTNomHPUnit", 40);
    LblQcNomHPCap = NewFrameCaption(CGBNonStandardCondenserSimpleHP, "LblQcNomHPCap", vbkTranslate("Qc:"));
    EditQcNomHP = NewFrameEdit(CGBNonStandardCondenserSimpleHP, "EditQcNomHP");
    LblQcNomHPUnit = NewFrameUnit(CGBNonStandardCondenserSimpleHP, "LblQcNomHPUnit", 40);
    LblWPumpNomHPCap =
        NewFrameCaption(CGBNonStandardCondenserSimpleHP, "LblWPumpNomHPCap", vbkTranslate("W:"));
    EditWPumpNomHP = NewFrameEdit(CGBNonStandardCondenserSimpleHP, "EditWPumpNomHP", 2);
    LblWPumpNomHPUnit = NewFrameUnit(CGBNonStandardCondenserSimpleHP, "LblWPumpNomHPUnit", 40);
    // These stay hidden but are not idle: the pump power of the air cooled design is loaded into
    // the edit and written back from it by WriteAirDesign. Dropping the edit would need another
    // way to carry that value.
    for (QWidget* hidden : {static_cast<QWidget*>(LblWPumpNomHPCap), static_cast<QWidget*>(EditWPumpNomHP),
                            static_cast<QWidget*>(LblWPumpNomHPUnit)}) {
        hidden->setVisible(false);
    }

    CGBNonStandardCondenserAdvancedHP =
        NewFrameGroup(PanelSupply, "CGBNonStandardCondenserAdvancedHP",
                      vbkTranslate("Use non-standard advanced condenser:"), true, true, MidWidth);
    CGBNonStandardCondenserAdvancedHP->SetAutoHeight(false);
    QWidget* adv = CGBNonStandardCondenserAdvancedHP;
    LblDTNomAdvancedHPCap = NewFrameCaption(adv, "LblDTNomAdvancedHPCap", vbkTranslate("DTc:"));
    EditDTNomAdvancedHP = NewFrameEdit(adv, "EditDTNomAdvancedHP");
    LblDTNomAdvancedHPUnit = NewFrameUnit(adv, "LblDTNomAdvancedHPUnit", 40);
    LblQcNomAdvancedHPCap = NewFrameCaption(adv, "LblQcNomAdvancedHPCap", vbkTranslate("Qc:"));
    EditQcNomAdvancedHP = NewFrameEdit(adv, "EditQcNomAdvancedHP");
    LblQcNomAdvancedHPUnit = NewFrameUnit(adv, "LblQcNomAdvancedHPUnit", 40);
    LblDToutNomAdvancedHPCap = NewFrameCaption(adv, "LblDToutNomAdvancedHPCap", vbkTranslate("DTco:"));
    EditDToutNomAdvancedHP = NewFrameEdit(adv, "EditDToutNomAdvancedHP");
    LblDToutNomAdvancedHPUnit = NewFrameUnit(adv, "LblDToutNomAdvancedHPUnit", 40);
    LblWPumpNomAdvancedHPCap = NewFrameCaption(adv, "LblWPumpNomAdvancedHPCap", vbkTranslate("Wpump:"));
    EditWPumpNomAdvancedHP = NewFrameEdit(adv, "EditWPumpNomAdvancedHP", 2);
    LblWPumpNomAdvancedHPUnit = NewFrameUnit(adv, "LblWPumpNomAdvancedHPUnit", 40);
    LblDTsecNomAdvancedHPCap = NewFrameCaption(adv, "LblDTsecNomAdvancedHPCap", vbkTranslate("DTsec:"));
    EditDTsecNomAdvancedHP = NewFrameEdit(adv, "EditDTsecNomAdvancedHP");
    LblDTsecNomAdvancedHPUnit = NewFrameUnit(adv, "LblDTsecNomAdvancedHPUnit", 40);
    BtnTeHelpHP = NewFrameButton(adv, "BtnTeHelpHP", vbkTranslate("Help"), 60);

    // Right: the auxiliary heater.
    GBBackupHeaterType = NewFrameGroup(PanelBackupHeater, "GBBackupHeaterType",
                                       vbkTranslate("Auxiliary heater"), true, false, RightWidth);
    // Holds the boiler choice and capacity apart from the efficiency groups, so that
    // GBBackupHeaterTypeClick can enable or disable them all with one call.
    PanelBackupStandard = NewFramePanel(GBBackupHeaterType, "PanelBackupStandard");
    RBElectricBoiler =
        NewFrameRadio(PanelBackupStandard, "RBElectricBoiler", vbkTranslate("Electric boiler"));
    RBGasBoiler = NewFrameRadio(PanelBackupStandard, "RBGasBoiler", vbkTranslate("Gas boiler"));
    RBLiquidBoiler =
        NewFrameRadio(PanelBackupStandard, "RBLiquidBoiler", vbkTranslate("Liquid fuel/oil boiler"));
    RBSolidBoiler =
        NewFrameRadio(PanelBackupStandard, "RBSolidBoiler", vbkTranslate("Solid fuel/wood boiler"));
    LblBoilerQcSizeCap =
        NewFrameCaption(PanelBackupStandard, "LblBoilerQcSizeCap", vbkTranslate("Heating capacity:"));
    EditBoilerQcSize = NewFrameEdit(PanelBackupStandard, "EditBoilerQcSize");
    // The bound is a number in the display unit and keeps zero from being entered. UpdateMaxMin
    // does not convert it, so it is 0.01 in whichever unit is in use.
    EditBoilerQcSize->SetMin(0.01);
    LblBoilerQcSizeUnit = NewFrameUnit(PanelBackupStandard, "LblBoilerQcSizeUnit", 40);
    // Points to the member pointers themselves, so the loop below can create the controls and
    // store them in the frame's fields.
    struct TBoiler {
        TvbkCheckCollapse** Group;
        TvbkNumInp** Edit;
        const char* GroupName;
        const char* Caption;
        const char* EditName;
    };
    // Listed in the order of the boiler kinds 1 to 4: electric, gas, oil, solid.
    const TBoiler boilers[] = {
        {&CGBNonStandardElectricBoiler, &EditElectricBoilerEfficiency, "CGBNonStandardElectricBoiler",
         "Use non-standard electric boiler:", "EditElectricBoilerEfficiency"},
        {&CGBNonStandardGasBoiler, &EditGasBoilerEfficiency, "CGBNonStandardGasBoiler",
         "Use non-standard gas boiler:", "EditGasBoilerEfficiency"},
        {&CGBNonStandardOilBoiler, &EditOilBoilerEfficiency, "CGBNonStandardOilBoiler",
         "Use non-standard oil boiler:", "EditOilBoilerEfficiency"},
        {&CGBNonStandardSolidBoiler, &EditSolidBoilerEfficiency, "CGBNonStandardSolidBoiler",
         "Use non-standard wood boiler:", "EditSolidBoilerEfficiency"},
    };
    // Each boiler kind gets its own efficiency group with a caption, an edit and a percent sign.
    // The limits 10 and 100 are percentages; the heater stores the same figure as a fraction, so
    // 90 in the edit is 0.9 in the model.
    for (const TBoiler& b : boilers) {
        *b.Group = NewFrameGroup(GBBackupHeaterType, b.GroupName, vbkTranslate(b.Caption), true, true,
                                 RightWidth - 12);
        // The label is created unnamed and then named after its edit, such as
        // EditGasBoilerEfficiencyCap, so the table needs no extra column for it.
        QLabel* caption = NewFrameCaption(*b.Group, "", vbkTranslate("Boiler efficiency:"));
        caption->setObjectName(QString::fromLatin1(b.EditName) + QStringLiteral("Cap"));
        *b.Edit = NewFrameEdit(*b.Group, b.EditName);
        (*b.Edit)->SetMin(10.0);
        (*b.Edit)->SetMax(100.0);
        // Named like the caption but ending in Unit. The text is fixed, which is why these edits
        // have no entry in the table of UpdateUnits.
        QLabel* unit = NewFrameUnit(*b.Group, "", 40);
        unit->setObjectName(QString::fromLatin1(b.EditName) + QStringLiteral("Unit"));
        unit->setText(QStringLiteral("%"));
        FitFrameGroup(**b.Group, PlaceFrameRows(FrameGroupTop(**b.Group),
                                                {EditRow(caption, *b.Edit, unit, RightEditX - 6)}));
    }
    GBBivalentMode = NewFrameGroup(GBBackupHeaterType, "GBBivalentMode",
                                   vbkTranslate("Bivalent operating mode"), false, false, RightWidth - 12);
    RBBivalentParallelMode =
        NewFrameRadio(GBBivalentMode, "RBBivalentParallelMode", vbkTranslate("Parallel"));
    RBBivalentChangeoverMode = NewFrameRadio(GBBivalentMode, "RBBivalentChangeoverMode",
                                             vbkTranslate("Changeover at ambient temp.:"));
    EditBivalentChangeoverTamb = NewFrameEdit(GBBivalentMode, "EditBivalentChangeoverTamb");
    LblBivalentChangeoverTambUnit = NewFrameUnit(GBBivalentMode, "LblBivalentChangeoverTambUnit", 40);

}

// Connects the controls to their handlers, each call wrapped by vbkGuarded or vbkEventBoundary.
// The radio buttons use clicked, which Qt emits for the user's action but not for setChecked; code
// that sets a radio button must therefore call the matching rule itself, as SetValues does.
void TFrameDischargeSideHP::ConnectControls()
{
    for (QRadioButton* radio : {RBSimpleCondenser, RBAdvancedCondenser}) {
        connect(radio, &QRadioButton::clicked, this,
                vbkGuarded(this, [this](auto&&...) { RBCondenserTypeClick(); }));
    }
    connect(BtnSuggestedQcHP, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnSuggestedQcHPClick(); }));
    // Unlike clicked, this signal also comes when code changes the index, so filling the combo can
    // run the handler. That is harmless to the model because the handler only enables or disables
    // the details.
    connect(CBQcProfileHP, &QComboBox::currentIndexChanged, this,
            vbkGuarded(this, [this](auto&&...) { CBQcProfileHPChange(); }));
    connect(BtnQeProfile, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnQeProfileClick(); }));
    connect(BtnQcHelpHP, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnQcHelpHPClick(); }));
    for (QRadioButton* radio : {RBTSupplyHPCap, RBTSupplyDayNightHP}) {
        connect(radio, &QRadioButton::clicked, this,
                vbkGuarded(this, [this](auto&&...) { RBSupplyTemperatureClick(); }));
    }
    for (TvbkCheckCollapse* group : {CGBNonStandardCondenserSimpleHP, CGBNonStandardCondenserAdvancedHP}) {
        // The sender is passed on because both groups share one handler, which expands or
        // collapses the group that was ticked.
        group->OnCheck = [this](QObject* Sender) {
            vbkEventBoundary(this, [&] { CGBNonStandardCondenserCheck(Sender); });
        };
        // Opening or closing a group changes its height, so what lies below it and the frame's own
        // size must be worked out again.
        group->OnCollapseExpand = [this](QObject*) { vbkEventBoundary(this, [&] { LayoutFrame(); }); };
    }
    connect(BtnTeHelpHP, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { BtnTeHelpHPClick(); }));
    // A change of the tick only switches the heater's controls on or off here; the model learns of
    // it in GetValues.
    GBBackupHeaterType->OnCheck = [this](QObject*) {
        vbkEventBoundary(this, [&] { GBBackupHeaterTypeClick(); });
    };
    for (QRadioButton* radio : {RBElectricBoiler, RBGasBoiler, RBLiquidBoiler, RBSolidBoiler}) {
        connect(radio, &QRadioButton::clicked, this,
                vbkGuarded(this, [this](auto&&...) { RBBoilerTypeClick(); }));
    }
    for (TvbkCheckCollapse* group : {CGBNonStandardElectricBoiler, CGBNonStandardGasBoiler,
                                     CGBNonStandardOilBoiler, CGBNonStandardSolidBoiler}) {
        // The handler needs the sender to find which of the four efficiencies to put back to its
        // standard.
        group->OnCheck = [this](QObject* Sender) {
            vbkEventBoundary(this, [&] { CGBNonStandardBoilerCheck(Sender); });
        };
        group->OnCollapseExpand = [this](QObject*) { vbkEventBoundary(this, [&] { LayoutFrame(); }); };
    }
    for (QRadioButton* radio : {RBBivalentParallelMode, RBBivalentChangeoverMode}) {
        connect(radio, &QRadioButton::clicked, this,
                vbkGuarded(this, [this](auto&&...) { RBBivalentModeClick(); }));
    }
}

std::string TFrameDischargeSideHP::ProfilesFolder() const
{
    return GetProfilesFolder(*FProductVersionHandler);
}

// False while no system is bound, so the layout code can ask before SetValues has run.
bool TFrameDischargeSideHP::Transcritical() const
{
    return FSystem != nullptr && TranscriticalSystemTypes.Contains(FSystem->SystemType());
}

// Like Transcritical, this is false for an unbound frame.
bool TFrameDischargeSideHP::IsBoiler() const
{
    return FSystem != nullptr && FSystem->SystemType() == stBoiler;
}

// ---------------------------------------------------------------------------
// Binding

void TFrameDischargeSideHP::SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QcProfileStore)
{
    // Binds first, then fills. The frame keeps addresses into the system, so the system must live
    // as long as the frame is bound to it. The stage's properties and discharge side depend on
    // IsLTPack, while the auxiliary heater belongs to the system and is the same for either stage.
    FSystem = &System;
    FIsLTPack = IsLTPack;
    FPackProps = IsLTPack ? &System.LTProperties() : &System.Properties();
    FDischargeSideHP = &FPackProps->DischargeSideHP();
    TvbkDischargeSideHP& side = *FDischargeSideHP;
    TBackupHeaterInfo& heater = System.BackupHeaterInfo();
    UpdatePackName();
    // Lifts the limits left from an earlier binding, so they cannot clip the values about to be
    // shown. UpdateUnits near the end sets them again.
    ResetMaxMin();

    // With a store, the combo is registered there and filled from its profiles; without one, the
    // frame fills the combo from a list of its own. The store may be null, and is kept for later
    // refreshes.
    FQcProfileStoreHP = QcProfileStore;
    if (FQcProfileStoreHP != nullptr) {
        FQcProfileStoreHP->AddCB(CBQcProfileHP);
        FQcProfileStoreHP->FillCombo(*CBQcProfileHP, side.QcProfile(), ProfilesFolder(), "qcp");
    } else {
        FillProfileCombo(side.QcProfile(), ProfilesFolder(), "qcp", *CBQcProfileHP, FOwnQcProfiles);
    }
    // Called outright, because the combo sends no signal when filling it leaves the index as it
    // was.
    ApplyProfileChoiceRule();

    // The suggestion is remembered before the edit is set, so that later code can tell whether the
    // edit still shows it.
    FSuggestedQc = SuggestedHeatingCapacity();
    // RelSize is a percentage of the suggestion: with RelSize 80 and a suggestion of 50 the edit
    // shows 40. A suggestion of practically zero shows 0.
    EditQcSizeHP->SetValue(std::abs(FSuggestedQc) <= 1e-12 ? 0.0 : side.RelSize / 100.0 * FSuggestedQc);

    TvbkGenericProfile& profile = side.QcProfile();
    EditQcTamb100HP->SetValue(profile.TambAtDim().GetValue());
    EditQcChangeWithAmbHP->SetValue(profile.ChangeByTamb().GetValue());
    EditQcLimitHP->SetValue(profile.TambLimit().GetValue());
    (side.UseDayMeanTamb ? RBTambDayMean : RBTambHourly)->setChecked(true);

    ShowFrameValue(*EditTSupplyHP, side.TSupply, Q::Temperature);
    ShowFrameValue(*EditTSupplyDayHP, side.TSupplyDay, Q::Temperature);
    ShowFrameValue(*EditTSupplyNightHP, side.TSupplyNight, Q::Temperature);
    ShowFrameValue(*EditTSupplyWaterHP, side.TSupplyWater, Q::Temperature);
    ShowFrameValue(*EditTReturnWaterHP, side.TReturnWater, Q::Temperature);
    (side.IsDayNight ? RBTSupplyDayNightHP : RBTSupplyHPCap)->setChecked(true);
    // Setting a radio button from code does not emit clicked, so the enabling of the three supply
    // temperature edits has to be triggered here.
    RBSupplyTemperatureClick();

    const TvbkAirCooledCondenserDesignHP& air = side.AirCooledCondenserDesignHP();
    ShowFrameValue(*EditDTNomHP, air.DTNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditQcNomHP, air.QNom(), Q::HeatingCapacity);
    ShowFrameValue(*EditDTscHP, side.CondenserCtrl().DTsc, Q::TemperatureDiff);
    // The design's pump power, which the model takes over, not its fan power.
    ShowFrameValue(*EditWPumpNomHP, air.WPumpNom(), Q::Power);
    // The tick comes from the design itself, and UpdateStandardCondenser further down reads it to
    // decide between keeping the design and sizing a standard one.
    CGBNonStandardCondenserSimpleHP->SetChecked(air.NonStandard);
    ShowFrameValue(*EditDTgoHP, side.DTgo, Q::TemperatureDiff);
    ShowFrameValue(*EditPgcMinTranscrit, side.PgcMin, Q::Pressure);
    const TAdvancedWaterCooledCondenserDesign& water = side.AdvancedWaterCooledCondenserDesign();
    ShowFrameValue(*EditDTNomAdvancedHP, water.DTNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditQcNomAdvancedHP, water.QNom(), Q::HeatingCapacity);
    ShowFrameValue(*EditDToutNomAdvancedHP, water.DToutNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditWPumpNomAdvancedHP, water.WPumpNom(), Q::Power);
    ShowFrameValue(*EditDTsecNomAdvancedHP, water.DTsecNom(), Q::TemperatureDiff);
    CGBNonStandardCondenserAdvancedHP->SetChecked(water.NonStandard);

    CBSpeedCtrlFansHP->setChecked(side.CondenserCtrl().SpeedCtrlPump || side.CondenserCtrl().SpeedCtrlFans);
    // Must come before the first LayoutFrame, which ApplyBoilerKindRule reaches below: LayoutFrame
    // writes the condenser type back from these buttons and would otherwise store the choice of
    // the stage shown before. A condenser type other than these two leaves the buttons as they
    // are.
    if (side.CondenserType() == ctAirCooled) {
        RBSimpleCondenser->setChecked(true);
    } else if (side.CondenserType() == ctWaterCooledAdvanced) {
        RBAdvancedCondenser->setChecked(true);
    }

    // A boiler system always has its heater, electric unless chosen.
    if (heater.BoilerType() == TBackupBoilerType::None) {
        // Loading changes the model here. A boiler system without a boiler type becomes electric
        // and enabled, while another system without a type has its heater switched off, so that
        // type and switch agree before they are shown.
        if (System.SystemType() == stBoiler) {
            heater.SetBoilerType(TBackupBoilerType::Electric);
            heater.SetEnabled(true);
        } else {
            heater.SetEnabled(false);
        }
    }
    GBBackupHeaterType->SetChecked(heater.Enabled());
    switch (heater.BoilerType()) {
        case TBackupBoilerType::Electric:
            RBElectricBoiler->setChecked(true);
            break;
        case TBackupBoilerType::Gas:
            RBGasBoiler->setChecked(true);
            break;
        case TBackupBoilerType::Liquid:
            RBLiquidBoiler->setChecked(true);
            break;
        case TBackupBoilerType::Solid:
            RBSolidBoiler->setChecked(true);
            break;
        case TBackupBoilerType::None:
            break;
    }
    // The heater has one non-standard flag for all four kinds, so only the group of the chosen
    // kind may show it as a tick; the other three are unticked.
    for (int kind = 1; kind <= 4; ++kind) {
        BoilerGroup(kind)->SetChecked(kind == CheckedBoilerKind() && heater.NonStandardEfficiency());
    }
    ShowFrameValue(*EditBoilerQcSize, heater.BoilerQcCap(), Q::HeatingCapacity);
    // Fractions become percent: 0.95 is shown as 95. All four are loaded, so choosing another kind
    // finds its efficiency already filled in.
    EditElectricBoilerEfficiency->SetValue(heater.BoilerEfficiencyElectric() * 100.0);
    EditGasBoilerEfficiency->SetValue(heater.BoilerEfficiencyGas() * 100.0);
    EditOilBoilerEfficiency->SetValue(heater.BoilerEfficiencyOil() * 100.0);
    EditSolidBoilerEfficiency->SetValue(heater.BoilerEfficiencySolid() * 100.0);
    // Needs the boiler radio buttons set above; it shows the group of the chosen kind and lays out
    // the frame.
    ApplyBoilerKindRule();
    GBBackupHeaterTypeClick();

    (heater.ParallelMode() ? RBBivalentParallelMode : RBBivalentChangeoverMode)->setChecked(true);
    ShowFrameValue(*EditBivalentChangeoverTamb, heater.TambSwitchBivalent(), Q::Temperature);
    // Called for the same reason as the supply temperature rule: setChecked alone would leave the
    // changeover edit enabled or disabled as before.
    RBBivalentModeClick();

    // A group that is not ticked shows standard values and stays closed unless the frame was told
    // to keep its groups open.
    for (TvbkCheckCollapse* group : {CGBNonStandardCondenserSimpleHP, CGBNonStandardCondenserAdvancedHP}) {
        group->SetExpanded(FAlwaysExpanded || group->Checked());
    }
    // Only now are all design edits and ticks filled. This call writes the chosen design's edits
    // into the model before sizing, so running it earlier would store values of the stage shown
    // before.
    UpdateStandardCondenser();
    // Sets the unit labels and the limits. It also converts the edits from the previous unit to
    // the current one, so the two must be the same while a stage is being loaded.
    UpdateUnits();
    // Comes last because visibility depends on the system type and on the heating type chosen
    // above. It ends with the layout.
    UpdateOptions();
}

// Writes every control back to the bound stage and to the system's heater. Without a prior
// SetValues it does nothing.
void TFrameDischargeSideHP::GetValues()
{
    if (FDischargeSideHP == nullptr) {
        return;
    }
    TvbkDischargeSideHP& side = *FDischargeSideHP;
    // The air cooled button alone decides: when it is not checked, the type becomes
    // ctWaterCooledAdvanced.
    side.SetCondenserType(RBSimpleCondenser->isChecked() ? ctAirCooled : ctWaterCooledAdvanced);
    const double qcSize = EditQcSizeHP->Value();
    const double suggestion = SuggestedHeatingCapacity();
    // An untouched suggestion is stored as exactly 100 percent, free of rounding. Otherwise the
    // typed figure is taken relative to the current suggestion: 40 against 50 gives 80. The test
    // for a suggestion near zero prevents a division by zero and also stores 100.
    if (FrameSameValue(qcSize, FSuggestedQc) || std::abs(suggestion) <= 1e-12) {
        side.RelSize = 100.0;
    } else {
        side.RelSize = qcSize / suggestion * 100.0;
    }
    TvbkGenericProfile& profile = side.QcProfile();
    // The combo's choice is applied first, so the values typed in the edits are the ones the
    // profile ends up with.
    SelectComboProfile(profile, *CBQcProfileHP);
    profile.DimValue().SetValue(qcSize);
    profile.TambAtDim().SetValue(EditQcTamb100HP->Value());
    profile.ChangeByTamb().SetValue(EditQcChangeWithAmbHP->Value());
    profile.TambLimit().SetValue(EditQcLimitHP->Value());
    side.UseDayMeanTamb = RBTambDayMean->isChecked();

    WriteFrameEdit(side.TSupply, *EditTSupplyHP, Q::Temperature);
    WriteFrameEdit(side.TSupplyDay, *EditTSupplyDayHP, Q::Temperature);
    WriteFrameEdit(side.TSupplyNight, *EditTSupplyNightHP, Q::Temperature);
    side.IsDayNight = RBTSupplyDayNightHP->isChecked();
    WriteFrameEdit(side.TSupplyWater, *EditTSupplyWaterHP, Q::Temperature);
    WriteFrameEdit(side.TReturnWater, *EditTReturnWaterHP, Q::Temperature);

    WriteAirDesign();
    WriteFrameEdit(side.DTgo, *EditDTgoHP, Q::TemperatureDiff);
    WriteFrameEdit(side.PgcMin, *EditPgcMinTranscrit, Q::Pressure);
    WriteWaterDesign();
    // The frame has no fan power for the water cooled design, so it is held at zero; only the pump
    // power counts there.
    side.AdvancedWaterCooledCondenserDesign().WFanNom().SetSIValue(0.0);
    WriteFrameEdit(side.CondenserCtrl().DTsc, *EditDTscHP, Q::TemperatureDiff);
    side.CondenserCtrl().SpeedCtrlFans = CBSpeedCtrlFansHP->isChecked();
    side.CondenserCtrl().SpeedCtrlPump = CBSpeedCtrlFansHP->isChecked();

    TBackupHeaterInfo& heater = FSystem->BackupHeaterInfo();
    // Sets the non-standard flag that is tested a few lines below, so it has to run before the
    // efficiencies are written.
    WriteBoilerKind();
    heater.SetEnabled(GBBackupHeaterType->Checked());
    WriteFrameEdit(heater.BoilerQcCap(), *EditBoilerQcSize, Q::HeatingCapacity);
    // Percent back to fractions, for all four kinds together. With a standard boiler the stored
    // efficiencies are left alone, whatever the edits show.
    if (heater.NonStandardEfficiency()) {
        heater.SetBoilerEfficiencyElectric(EditElectricBoilerEfficiency->Value() / 100.0);
        heater.SetBoilerEfficiencyGas(EditGasBoilerEfficiency->Value() / 100.0);
        heater.SetBoilerEfficiencyOil(EditOilBoilerEfficiency->Value() / 100.0);
        heater.SetBoilerEfficiencySolid(EditSolidBoilerEfficiency->Value() / 100.0);
    }
    heater.SetParallelMode(RBBivalentParallelMode->isChecked());
    WriteFrameEdit(heater.TambSwitchBivalent(), *EditBivalentChangeoverTamb, Q::Temperature);
}

// Stores the air cooled design with its tick. Both GetValues and the sizing use it, so what is
// saved and what is sized come from the same controls.
void TFrameDischargeSideHP::WriteAirDesign()
{
    TvbkAirCooledCondenserDesignHP& air = FDischargeSideHP->AirCooledCondenserDesignHP();
    WriteFrameEdit(air.DTNom(), *EditDTNomHP, Q::TemperatureDiff);
    WriteFrameEdit(air.QNom(), *EditQcNomHP, Q::HeatingCapacity);
    // The hidden power edit holds the heating-water pump's nominal power,
    // which the model takes from the design; the fan power stays.
    WriteFrameEdit(air.WPumpNom(), *EditWPumpNomHP, Q::Power);
    air.NonStandard = CGBNonStandardCondenserSimpleHP->Checked();
}

// The water cooled counterpart of WriteAirDesign. It leaves the fan power to GetValues, which
// zeroes it.
void TFrameDischargeSideHP::WriteWaterDesign()
{
    TAdvancedWaterCooledCondenserDesign& water = FDischargeSideHP->AdvancedWaterCooledCondenserDesign();
    WriteFrameEdit(water.DTNom(), *EditDTNomAdvancedHP, Q::TemperatureDiff);
    WriteFrameEdit(water.QNom(), *EditQcNomAdvancedHP, Q::HeatingCapacity);
    WriteFrameEdit(water.DToutNom(), *EditDToutNomAdvancedHP, Q::TemperatureDiff);
    WriteFrameEdit(water.WPumpNom(), *EditWPumpNomAdvancedHP, Q::Power);
    WriteFrameEdit(water.DTsecNom(), *EditDTsecNomAdvancedHP, Q::TemperatureDiff);
    water.NonStandard = CGBNonStandardCondenserAdvancedHP->Checked();
}

// Writes just the design of the chosen heating type. The sizing works on that one, and the other
// design in the model stays as it is.
void TFrameDischargeSideHP::WriteChosenDesign()
{
    if (RBSimpleCondenser->isChecked()) {
        WriteAirDesign();
    } else {
        WriteWaterDesign();
    }
}

// Brings both designs from the model back into their edits after sizing. The stage must be bound.
// The ticks are not touched, as the sizing depends on them and not the reverse.
void TFrameDischargeSideHP::ShowCondenserDesigns()
{
    const TvbkDischargeSideHP& side = *FDischargeSideHP;
    const TvbkAirCooledCondenserDesignHP& air = side.AirCooledCondenserDesignHP();
    ShowFrameValue(*EditDTNomHP, air.DTNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditQcNomHP, air.QNom(), Q::HeatingCapacity);
    ShowFrameValue(*EditWPumpNomHP, air.WPumpNom(), Q::Power);
    const TAdvancedWaterCooledCondenserDesign& water = side.AdvancedWaterCooledCondenserDesign();
    ShowFrameValue(*EditDTNomAdvancedHP, water.DTNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditQcNomAdvancedHP, water.QNom(), Q::HeatingCapacity);
    ShowFrameValue(*EditDToutNomAdvancedHP, water.DToutNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditDTsecNomAdvancedHP, water.DTsecNom(), Q::TemperatureDiff);
    ShowFrameValue(*EditWPumpNomAdvancedHP, water.WPumpNom(), Q::Power);
}

// ---------------------------------------------------------------------------
// Sizing and suggestion

double TFrameDischargeSideHP::SuggestedHeatingCapacity() const
{
    // An unbound frame suggests nothing; the callers treat a value near zero as having no
    // suggestion.
    if (FSystem == nullptr) {
        return 0.0;
    }
    // Adds in SI units and converts afterwards: the pack's dimensioning heat output, plus the
    // boiler's capacity when the heater is enabled in the model. The result is rounded to one
    // decimal in the display unit. In kW, 40040 W from the pack and 10000 W from the boiler make
    // 50.04, which becomes 50.0.
    double qc = FPackProps->Pack().DimensioningQc();
    const TBackupHeaterInfo& heater = FSystem->BackupHeaterInfo();
    if (heater.Enabled()) {
        qc += heater.BoilerQcCap().GetSIValue();
    }
    return RoundToOneDecimal(HeatingCapacityFromSI(qc));
}

// Resizes the chosen condenser or keeps the user's design, then shows the outcome. The path is
// edits to model, sizing in the model, model to edits; swapping the first two steps would lose
// what was just typed.
void TFrameDischargeSideHP::UpdateStandardCondenser()
{
    if (FSystem == nullptr || !HeatPumpPackTypes.Contains(FSystem->SystemType())) {
        return;
    }
    // The sizing works on the stage's condenser type, so the type has to follow the buttons before
    // it is called.
    FDischargeSideHP->SetCondenserType(RBSimpleCondenser->isChecked() ? ctAirCooled : ctWaterCooledAdvanced);
    // What the user typed into a ticked group is the design the sizing
    // keeps.
    WriteChosenDesign();
    // Only the group of the chosen heating type counts; a tick in the hidden group has no say in
    // the sizing.
    const TvbkCheckCollapse* group =
        RBSimpleCondenser->isChecked() ? CGBNonStandardCondenserSimpleHP : CGBNonStandardCondenserAdvancedHP;
    // The argument is true when the group is not ticked, which asks for a standard condenser.
    FPackProps->StandardCondenserHP(!group->Checked());
    ShowCondenserDesigns();
}

// Follows a new pack capacity only while the edit still shows the last suggestion. If both were 50
// and the suggestion becomes 60, the edit moves to 60. If the user had typed 45, it stays 45, and
// GetValues then stores 45 / 60 = 75 percent. The condenser is sized again in either case.
void TFrameDischargeSideHP::CapacityChange()
{
    if (FSystem == nullptr) {
        return;
    }
    if (FrameSameValue(EditQcSizeHP->Value(), FSuggestedQc)) {
        EditQcSizeHP->SetValue(SuggestedHeatingCapacity());
        // Read back from the edit instead of from the calculation, so that the next comparison
        // uses exactly what the edit holds.
        FSuggestedQc = EditQcSizeHP->Value();
    }
    UpdateStandardCondenser();
}

// Returns the edit to the suggestion and remembers it, so the capacity follows the pack again from
// here on.
void TFrameDischargeSideHP::BtnSuggestedQcHPClick()
{
    EditQcSizeHP->SetValue(SuggestedHeatingCapacity());
    FSuggestedQc = EditQcSizeHP->Value();
}

// ---------------------------------------------------------------------------
// Options and layout

void TFrameDischargeSideHP::UpdateOptions()
{
    // Decides what is visible and enabled from the system type and the heating type, first hiding
    // what depends on them and then showing what applies. It can also change the chosen heating
    // type, so code that reads the buttons should do so afterwards.
    const bool boiler = IsBoiler();
    BtnSuggestedQcHP->setVisible(!boiler);
    // In a boiler system the heater is the only heat source, so it is ticked and loses its check
    // box. If it was off until now, electric is preselected; a heater already on keeps its kind.
    if (boiler) {
        if (!GBBackupHeaterType->Checked()) {
            RBElectricBoiler->setChecked(true);
        }
        GBBackupHeaterType->SetHasCheckBox(false);
        GBBackupHeaterType->SetChecked(true);
        // Enables the heater's controls to match the tick set from code.
        GBBackupHeaterTypeClick();
    } else {
        GBBackupHeaterType->SetHasCheckBox(true);
    }
    // With no heat pump beside the boiler there is no second source to run in parallel with or
    // change over to.
    GBBivalentMode->setVisible(!boiler);

    CBSpeedCtrlFansHP->setVisible(false);
    for (QWidget* panel :
         {PanelSupplyTempDayNight, PanelSupplyTempTrans, PanelSupplyTempWater, PanelSupplyTempSubcooling}) {
        panel->setVisible(false);
    }
    // Transcritical systems work with the water cooled heating type only. The choice is moved
    // there before the air cooled button is disabled, as a disabled button that stayed checked
    // could not be left in the model's type.
    if (Transcritical()) {
        if (RBSimpleCondenser->isChecked()) {
            RBAdvancedCondenser->setChecked(true);
        }
        RBSimpleCondenser->setEnabled(false);
        PanelSupplyTempTrans->setVisible(true);
        // The same three edits serve condenser and gas cooler, so only their captions change. The
        // other branch must set them back, as a frame can be bound to another system type later.
        LblQcNomAdvancedHPCap->setText(vbkTranslate("Qgc:"));
        LblDTNomAdvancedHPCap->setText(vbkTranslate("DTgc:"));
        LblDToutNomAdvancedHPCap->setText(vbkTranslate("DTgo:"));
    } else {
        if (!boiler) {
            RBSimpleCondenser->setEnabled(true);
            PanelSupplyTempSubcooling->setVisible(true);
        }
        LblQcNomAdvancedHPCap->setText(vbkTranslate("Qc:"));
        LblDTNomAdvancedHPCap->setText(vbkTranslate("DTc:"));
        LblDToutNomAdvancedHPCap->setText(vbkTranslate("DTco:"));
    }
    for (QLabel* label : {LblQcNomAdvancedHPCap, LblDTNomAdvancedHPCap, LblDToutNomAdvancedHPCap}) {
        label->adjustSize();
    }
    CGBNonStandardCondenserSimpleHP->setVisible(false);
    CGBNonStandardCondenserAdvancedHP->setVisible(false);
    // Comes after the transcritical branch, which may just have switched the heating type. Of the
    // two design groups one is shown at most, and neither in a boiler system.
    if (RBAdvancedCondenser->isChecked()) {
        PanelSupplyTempWater->setVisible(true);
        CGBNonStandardCondenserAdvancedHP->setVisible(!boiler);
    } else {
        PanelSupplyTempDayNight->setVisible(true);
        CGBNonStandardCondenserSimpleHP->setVisible(!boiler);
    }
    CBSpeedCtrlFansHP->setVisible(!boiler);
    // The rows depend on which controls are visible, so the layout has to follow the last change
    // of visibility.
    LayoutFrame();
}

void TFrameDischargeSideHP::LayoutFrame()
{
    // Each layout of a bound frame also stores the heating type in the model. Whoever binds a
    // stage must therefore set the radio buttons before any layout runs.
    if (FDischargeSideHP != nullptr && FSystem != nullptr) {
        FDischargeSideHP->SetCondenserType(RBSimpleCondenser->isChecked() ? ctAirCooled
                                                                          : ctWaterCooledAdvanced);
    }
    // Left column.
    FitFrameGroup(*GBCondenserTypeHP,
                  PlaceFrameRows(FrameGroupTop(*GBCondenserTypeHP),
                                 {{{{RBSimpleCondenser, CapX}}, 22}, {{{RBAdvancedCondenser, CapX}}, 22}}));
    // Every column is as wide as its captions need: its edits move right
    // and the column widens by as much.
    const int leftEditX = std::max(EditColumn(LeftEditX, {{LblQcTamb100HPCap, CapX},
                                                          {LblQcChangeWithAmbHPCap, CapX},
                                                          {LblQcLimitHPCap, CapX},
                                                          {RBTambDayMean, CapX}}),
                                   EditColumn(LeftEditX - 100, {{LblQcSizeHPCap, CapX}}) + 100);
    // The capacity edit stands 100 left of the others to make room for its button, so its caption
    // is checked against 168 and the 100 is added back. The column then widens by the shift of its
    // edits: a detail caption 290 wide at 8 gives 302, which is 34 more than 268, and a width of
    // 404.
    const int leftWidth = LeftWidth + leftEditX - LeftEditX;
    FProfileRows = {
        EditRow(LblQcTamb100HPCap, EditQcTamb100HP, LblQcTamb100HPUnit, leftEditX),
        EditRow(LblQcChangeWithAmbHPCap, EditQcChangeWithAmbHP, LblQcChangeWithAmbHPUnit, leftEditX),
        EditRow(LblQcLimitHPCap, EditQcLimitHP, LblQcLimitHPUnit, leftEditX),
        {{{RBTambDayMean, CapX}, {BtnQcHelpHP, leftEditX}}, 22},
        {{{RBTambHourly, CapX}}, 22},
    };
    // Sized before the group's rows below are placed, because the group holds this panel as a
    // single row.
    LayoutPanel(EPProfileDetails, FProfileRows, leftWidth - 8);
    const int capBottom = PlaceFrameRows(FrameGroupTop(*GBHeatingCapcityHP),
                                         {{{{LblQcSizeHPCap, CapX},
                                            {EditQcSizeHP, leftEditX - 100},
                                            {LblQcSizeHPUnit, leftEditX - 36},
                                            {BtnSuggestedQcHP, leftEditX}}},
                                          {{{BtnQeProfile, CapX}, {CBQcProfileHP, CapX + 82}}, 28},
                                          {{{EPProfileDetails, 0}}, 0}});
    FitFrameGroup(*GBHeatingCapcityHP, capBottom);
    // Yields the bottom of the column, which later sets the panel's height and takes part in the
    // height of the frame.
    const int left = StackFrameColumn({GBCondenserTypeHP, GBHeatingCapcityHP}, 0, 0, leftWidth, 5);

    // Middle column.
    const int midEditX = EditColumn(MidEditX, {{RBTSupplyHPCap, CapX},
                                               {LblTSupplyDayHPCap, CapX + 18},
                                               {LblTSupplyNightHPCap, CapX + 18},
                                               {LblDTgoHPCap, CapX},
                                               {LblPgcMinTranscritCap, CapX},
                                               {LblTReturnWaterHPCap, CapX},
                                               {LblTSupplyWaterHPCap, CapX},
                                               {LblDTscHPCap, CapX}});
    // Both condenser groups share one edit column, measured over the captions of both. Switching
    // between air and water cooled thus leaves the column where it was.
    const int condEditX = EditColumn(120, {{LblDTNomHPCap, CapX},
                                           {LblQcNomHPCap, CapX},
                                           {LblWPumpNomHPCap, CapX},
                                           {LblQcNomAdvancedHPCap, CapX},
                                           {LblDTNomAdvancedHPCap, CapX},
                                           {LblDToutNomAdvancedHPCap, CapX},
                                           {LblDTsecNomAdvancedHPCap, CapX},
                                           {LblWPumpNomAdvancedHPCap, CapX}});
    // The middle column widens by the larger of its two shifts, not by their sum. With midEditX
    // 260 and condEditX 130 the shifts are 14 and 10, so the width is 340 + 14 = 354.
    const int midWidth = MidWidth + std::max(midEditX - MidEditX, condEditX - 120);
    // The inner panels get their sizes first, then the group around them, then the column. Each
    // step uses the heights found by the one before.
    LayoutPanel(PanelSupplyTempDayNight,
                {EditRow(RBTSupplyHPCap, EditTSupplyHP, LblTSupplyHPUnit, midEditX),
                 {{{RBTSupplyDayNightHP, CapX}}, 22},
                 EditRow(LblTSupplyDayHPCap, EditTSupplyDayHP, LblTSupplyDayHPUnit, midEditX, 18),
                 EditRow(LblTSupplyNightHPCap, EditTSupplyNightHP, LblTSupplyNightHPUnit, midEditX, 18)},
                midWidth - 4);
    LayoutPanel(PanelSupplyTempTrans,
                {EditRow(LblDTgoHPCap, EditDTgoHP, LblDTgoHPUnit, midEditX),
                 EditRow(LblPgcMinTranscritCap, EditPgcMinTranscrit, LblPgcMinTranscritUnit, midEditX)},
                midWidth - 4);
    LayoutPanel(PanelSupplyTempWater,
                {EditRow(LblTReturnWaterHPCap, EditTReturnWaterHP, LblTReturnWaterHPUnit, midEditX),
                 EditRow(LblTSupplyWaterHPCap, EditTSupplyWaterHP, LblTSupplyWaterHPUnit, midEditX)},
                midWidth - 4);
    LayoutPanel(PanelSupplyTempSubcooling, {EditRow(LblDTscHPCap, EditDTscHP, LblDTscHPUnit, midEditX)},
                midWidth - 4);
    // Lists all four panels in their order from top to bottom; UpdateOptions has settled
    // beforehand which of them are visible.
    const int supplyBottom =
        PlaceFrameRows(FrameGroupTop(*GBSupplyTemperatureHP), {{{{PanelSupplyTempDayNight, 2}}, 0},
                                                               {{{PanelSupplyTempWater, 2}}, 0},
                                                               {{{PanelSupplyTempTrans, 2}}, 0},
                                                               {{{PanelSupplyTempSubcooling, 2}}, 0},
                                                               {{{CBSpeedCtrlFansHP, CapX}}, 24}});
    FitFrameGroup(*GBSupplyTemperatureHP, supplyBottom);
    FitFrameGroup(*CGBNonStandardCondenserSimpleHP,
                  PlaceFrameRows(FrameGroupTop(*CGBNonStandardCondenserSimpleHP),
                                 {EditRow(LblDTNomHPCap, EditDTNomHP, LblDTNomHPUnit, condEditX),
                                  EditRow(LblQcNomHPCap, EditQcNomHP, LblQcNomHPUnit, condEditX),
                                  EditRow(LblWPumpNomHPCap, EditWPumpNomHP, LblWPumpNomHPUnit, condEditX)}));
    FitFrameGroup(
        *CGBNonStandardCondenserAdvancedHP,
        PlaceFrameRows(
            FrameGroupTop(*CGBNonStandardCondenserAdvancedHP),
            {{{{LblQcNomAdvancedHPCap, CapX},
               {EditQcNomAdvancedHP, condEditX},
               {LblQcNomAdvancedHPUnit, condEditX + UnitGap},
               {BtnTeHelpHP, midWidth - 72}}},
             EditRow(LblDTNomAdvancedHPCap, EditDTNomAdvancedHP, LblDTNomAdvancedHPUnit, condEditX),
             EditRow(LblDToutNomAdvancedHPCap, EditDToutNomAdvancedHP, LblDToutNomAdvancedHPUnit, condEditX),
             EditRow(LblDTsecNomAdvancedHPCap, EditDTsecNomAdvancedHP, LblDTsecNomAdvancedHPUnit, condEditX),
             EditRow(LblWPumpNomAdvancedHPCap, EditWPumpNomAdvancedHP, LblWPumpNomAdvancedHPUnit, condEditX)}));
    // The shown condenser group 9 below the temperatures.
    const int mid = StackFrameColumn(
        {GBSupplyTemperatureHP, CGBNonStandardCondenserSimpleHP, CGBNonStandardCondenserAdvancedHP}, 0, 0,
        midWidth, 9);

    // Right column: the heater.
    const int rightEditX = EditColumn(RightEditX, {{LblBoilerQcSizeCap, CapX}});
    // The changeover edit is placed from the right edge, 124 before it, which is 206 at the
    // default width of 330.
    const int changeoverX = EditColumn(RightWidth - 124, {{RBBivalentChangeoverMode, CapX}});
    // Widening by the larger shift makes room for both rows. A changeover button 220 wide needs 8
    // + 220 + 4 = 232, 26 more than 206, so the column becomes 356 wide and the edit at 356 - 124
    // stands at 232.
    const int rightWidth = RightWidth + std::max(rightEditX - RightEditX, changeoverX - (RightWidth - 124));
    LayoutPanel(PanelBackupStandard,
                {{{{RBElectricBoiler, CapX}}, 22},
                 {{{RBGasBoiler, CapX}}, 22},
                 {{{RBLiquidBoiler, CapX}}, 22},
                 {{{RBSolidBoiler, CapX}}, 22},
                 EditRow(LblBoilerQcSizeCap, EditBoilerQcSize, LblBoilerQcSizeUnit, rightEditX)},
                rightWidth - 4);
    FitFrameGroup(*GBBivalentMode,
                  PlaceFrameRows(FrameGroupTop(*GBBivalentMode),
                                 {{{{RBBivalentParallelMode, CapX}}, 22},
                                  {{{RBBivalentChangeoverMode, CapX},
                                    {EditBivalentChangeoverTamb, rightWidth - 124},
                                    {LblBivalentChangeoverTambUnit, rightWidth - 124 + UnitGap}}}}));
    // Starts below the group's header, 6 in from the left and 12 narrower than the column, which
    // leaves 6 free on either side.
    const int heaterBottom =
        StackFrameColumn({PanelBackupStandard, CGBNonStandardElectricBoiler, CGBNonStandardGasBoiler,
                          CGBNonStandardOilBoiler, CGBNonStandardSolidBoiler, GBBivalentMode},
                         6, FrameGroupTop(*GBBackupHeaterType), rightWidth - 12, 5);
    FitFrameGroup(*GBBackupHeaterType, heaterBottom);
    const int right = StackFrameColumn({GBBackupHeaterType}, 0, 0, rightWidth, 5);

    // The three columns stand side by side below the outer header, each starting where the one
    // before ends plus the gap. With default widths they begin at 6, at 6 + 370 + 6 = 382 and at
    // 382 + 340 + 6 = 728.
    const int top = FrameGroupTop(*GBDischargeSideHP);
    PanelHeatCap->setGeometry(Gap, top, leftWidth, left + 1);
    PanelSupply->setGeometry(PanelHeatCap->x() + leftWidth + Gap, top, midWidth, mid + 1);
    PanelBackupHeater->setGeometry(PanelSupply->x() + midWidth + Gap, top, rightWidth, right + 1);
    // The tallest column sets the height for all three.
    const int bottom = top + std::max({left, mid, right}) + 9;
    const int width = PanelBackupHeater->x() + GBBackupHeaterType->x() + GBBackupHeaterType->width() + 10;
    GBDischargeSideHP->SetBounds(0, 0, width, bottom);
    FFrameHeight = bottom + 5;
    // The frame fixes its own size, so the surrounding window has to adapt to it and cannot
    // stretch it.
    setFixedSize(width, FFrameHeight);
}

// Does nothing while no stage is bound.
void TFrameDischargeSideHP::UpdatePackName()
{
    if (FPackProps != nullptr) {
        GBDischargeSideHP->SetCaption(QString::fromStdString(FPackProps->Pack().PackName()));
    }
}

// Applies the look of the collapsible groups and lays out again, as opening or closing them
// changes their heights.
void TFrameDischargeSideHP::UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded)
{
    for (TvbkCheckCollapse* group :
         {GBDischargeSideHP, GBHeatingCapcityHP, GBSupplyTemperatureHP, GBCondenserTypeHP,
          CGBNonStandardCondenserSimpleHP, CGBNonStandardCondenserAdvancedHP, GBBackupHeaterType,
          CGBNonStandardElectricBoiler, CGBNonStandardGasBoiler, CGBNonStandardOilBoiler,
          CGBNonStandardSolidBoiler}) {
        group->SetUseThemes(DoUseThemes);
        group->SetHeaderColor(AHeaderColor);
    }
    // Remembered because the handlers and SetValues open and close groups later and must respect
    // the same choice.
    FAlwaysExpanded = AlwaysExpanded;
    for (TvbkCheckCollapse* group : {CGBNonStandardCondenserSimpleHP, CGBNonStandardCondenserAdvancedHP}) {
        group->SetExpanded(FAlwaysExpanded || group->Checked());
    }
    // The efficiency group of the chosen boiler is opened whether ticked or not, while a condenser
    // group opens only when ticked. With no boiler chosen the kind is 0 and matches none of the
    // four.
    const int kind = CheckedBoilerKind();
    for (int k = 1; k <= 4; ++k) {
        BoilerGroup(k)->SetExpanded(FAlwaysExpanded || k == kind);
    }
    LayoutFrame();
}

void TFrameDischargeSideHP::UpdateReferenceSystem(bool HasReference, bool EqualHeatCap)
{
    // The stage has its own heating capacity unless it must equal the reference system's and is
    // not itself the reference. With EqualHeatCap true, the reference system still gets true here
    // and every other system false.
    if (HasReference) {
        const bool own = !EqualHeatCap || (FSystem != nullptr && FSystem->ReferenceSystem());
        // The checked state is more than a look: ApplyProfileChoiceRule leaves the profile details
        // alone while this group is unchecked.
        GBHeatingCapcityHP->SetChecked(own);
        GBHeatingCapcityHP->SetCaption(own ? vbkTranslate("Heating capacity:")
                                           : vbkTranslate("Heating capacity: (same as reference system)"));
    } else {
        PanelHeatCap->setVisible(true);
        GBHeatingCapcityHP->SetChecked(true);
        GBHeatingCapcityHP->SetCaption(vbkTranslate("Heating capacity:"));
    }
    LayoutFrame();
}

// Takes over the heating capacity and its profile from the reference frame's controls, so edits
// not yet saved there count too. Most of it goes into this frame's controls and reaches the model
// with the next GetValues. Nothing happens when the capacities need not be equal or this frame is
// unbound.
void TFrameDischargeSideHP::AssignReferenceHeatingCap(TFrameDischargeSideHP& ARefFrame, bool EqualHeatCap)
{
    if (!EqualHeatCap || FDischargeSideHP == nullptr) {
        return;
    }
    if (FQcProfileStoreHP != nullptr) {
        FQcProfileStoreHP->FillCombo(*CBQcProfileHP, FDischargeSideHP->QcProfile(), ProfilesFolder(), "qcp");
    }
    const int index = ARefFrame.CBQcProfileHP->currentIndex();
    // The two combos may differ in length, so the index is capped to the last entry: 5 in a combo
    // of 4 entries becomes 3. An empty combo gives -1, which Qt takes as no selection.
    CBQcProfileHP->setCurrentIndex(std::min(index, CBQcProfileHP->count() - 1));
    EditQcSizeHP->SetValue(ARefFrame.EditQcSizeHP->Value());
    EditQcTamb100HP->SetValue(ARefFrame.EditQcTamb100HP->Value());
    EditQcChangeWithAmbHP->SetValue(ARefFrame.EditQcChangeWithAmbHP->Value());
    EditQcLimitHP->SetValue(ARefFrame.EditQcLimitHP->Value());
    RBTambDayMean->setChecked(ARefFrame.RBTambDayMean->isChecked());
    RBTambHourly->setChecked(ARefFrame.RBTambHourly->isChecked());
    // A selected profile without a file on disk cannot be found again through its name, so its
    // contents are copied from the other frame's model. This is the one step here that writes
    // straight to this stage's model.
    if (index > 0 && ARefFrame.FDischargeSideHP != nullptr) {
        const std::string file = ProfileFileName(ComboProfileFile(*ARefFrame.CBQcProfileHP, index));
        // With the error code the existence test does not throw on a file system error; it then
        // counts as a missing file and the profile is copied.
        std::error_code error;
        if (file.empty() || !std::filesystem::exists(file, error)) {
            FDischargeSideHP->QcProfile().Assign(ARefFrame.FDischargeSideHP->QcProfile());
        }
    }
}

// ---------------------------------------------------------------------------
// Handlers

void TFrameDischargeSideHP::RBCondenserTypeClick()
{
    // UpdateOptions goes first, since it may move the choice to water cooled, and the sizing after
    // it reads the buttons.
    UpdateOptions();
    UpdateStandardCondenser();
}

// Enables the ambient temperature details unless the chosen profile covers a year. It runs after
// each change of the combo and after each refill.
void TFrameDischargeSideHP::ApplyProfileChoiceRule()
{
    if (!GBHeatingCapcityHP->Checked()) {
        return;
    }
    // The choice is read into a temporary profile, so asking for its duration leaves the stage's
    // own profile unchanged until GetValues.
    TvbkGenericProfile chosen(TProfileKind::pkHeatingCapacity);
    SelectComboProfile(chosen, *CBQcProfileHP);
    EPProfileDetails->setEnabled(chosen.DurationUnit() != TDurationUnit::duYear);
}

void TFrameDischargeSideHP::CBQcProfileHPChange()
{
    ApplyProfileChoiceRule();
}

void TFrameDischargeSideHP::BtnQeProfileClick()
{
    if (FDischargeSideHP == nullptr) {
        return;
    }
    // The editor works directly on the stage's profile, so what is on screen has to be in the
    // model before it opens.
    GetValues();
    TvbkGenericProfile& profile = FDischargeSideHP->QcProfile();
    profile.SetNonRelativeUnit(HeatingCapacityUnitStr());
    // The editor can change the dimensioning value, which is then shown as the heating capacity.
    // When it returns false, the edit keeps its figure.
    if (EditProfile(profile, *FProductVersionHandler, FQcProfileStoreHP, "qcp", false, true)) {
        EditQcSizeHP->SetValue(profile.DimValue().GetValue());
    }
    // Runs whatever the editor returned, so the combo matches the profiles as they are now. With a
    // store the refresh goes through it; otherwise only this frame's combo is filled.
    if (FQcProfileStoreHP != nullptr) {
        FQcProfileStoreHP->Update(profile, ProfilesFolder(), "qcp");
    } else {
        FillProfileCombo(profile, ProfilesFolder(), "qcp", *CBQcProfileHP, FOwnQcProfiles);
    }
    ApplyProfileChoiceRule();
}

void TFrameDischargeSideHP::BtnQcHelpHPClick()
{
    TQcProfileHelpDlg dialog(QApplication::activeWindow());
    dialog.exec();
}

// Lets the user type only into the temperatures that belong to the chosen mode. The disabled edits
// keep their values and GetValues still writes them, so switching modes loses nothing.
void TFrameDischargeSideHP::RBSupplyTemperatureClick()
{
    EditTSupplyHP->setEnabled(RBTSupplyHPCap->isChecked());
    const bool dayNight = RBTSupplyDayNightHP->isChecked();
    EditTSupplyDayHP->setEnabled(dayNight);
    EditTSupplyNightHP->setEnabled(dayNight);
}

// Unticking replaces the typed design by a standard one at once; ticking keeps the shown figures
// as the start for the user's own.
void TFrameDischargeSideHP::CGBNonStandardCondenserCheck(QObject* Sender)
{
    UpdateStandardCondenser();
    // The cast gives null for any other sender, and then only the sizing and the layout are done.
    if (auto* group = qobject_cast<TvbkCheckCollapse*>(Sender)) {
        group->SetExpanded(FAlwaysExpanded || group->Checked());
    }
    LayoutFrame();
}

void TFrameDischargeSideHP::BtnTeHelpHPClick()
{
    // The same button explains condenser figures or gas cooler figures, in step with the captions
    // UpdateOptions sets. Either dialog blocks until it is closed.
    if (Transcritical()) {
        TTgcProfileHelpDlg dialog(QApplication::activeWindow());
        dialog.exec();
    } else {
        TTcProfileHelpDlg dialog(QApplication::activeWindow());
        dialog.exec();
    }
}

// Switches the boiler choice, its capacity and the operating mode together with the heater's tick.
// SetValues and UpdateOptions call it too, after setting the tick themselves.
void TFrameDischargeSideHP::GBBackupHeaterTypeClick()
{
    const bool on = GBBackupHeaterType->Checked();
    PanelBackupStandard->setEnabled(on);
    GBBivalentMode->setEnabled(on);
}

// Turns the radio buttons into the number used throughout for the boiler: 1 electric, 2 gas, 3
// liquid, 4 solid, and 0 when none is checked. WriteBoilerKind casts the number to
// TBackupBoilerType, so both orders must stay the same.
int TFrameDischargeSideHP::CheckedBoilerKind() const
{
    if (RBElectricBoiler->isChecked()) {
        return 1;
    }
    if (RBGasBoiler->isChecked()) {
        return 2;
    }
    if (RBLiquidBoiler->isChecked()) {
        return 3;
    }
    if (RBSolidBoiler->isChecked()) {
        return 4;
    }
    return 0;
}

// Never asks for a range check: any number other than 1 to 3 gives the solid boiler group. Callers
// must sort out 0 themselves, as WriteBoilerKind does.
TvbkCheckCollapse* TFrameDischargeSideHP::BoilerGroup(int Kind) const
{
    switch (Kind) {
        case 1:
            return CGBNonStandardElectricBoiler;
        case 2:
            return CGBNonStandardGasBoiler;
        case 3:
            return CGBNonStandardOilBoiler;
        default:
            return CGBNonStandardSolidBoiler;
    }
}

// Shows the efficiency group of the chosen boiler and hides the other three; with kind 0 all are
// hidden. A hidden group keeps its tick and its figure, which return when its boiler is chosen
// again.
void TFrameDischargeSideHP::ApplyBoilerKindRule()
{
    const int kind = CheckedBoilerKind();
    for (int k = 1; k <= 4; ++k) {
        BoilerGroup(k)->setVisible(k == kind);
        BoilerGroup(k)->SetExpanded(FAlwaysExpanded || k == kind);
    }
    LayoutFrame();
}

void TFrameDischargeSideHP::WriteBoilerKind()
{
    const int kind = CheckedBoilerKind();
    // With no boiler chosen the heater keeps its type and flag; passing 0 on would pick the solid
    // boiler's tick.
    if (kind == 0) {
        return;
    }
    TBackupHeaterInfo& heater = FSystem->BackupHeaterInfo();
    heater.SetBoilerType(static_cast<TBackupBoilerType>(kind));
    // The single flag in the heater takes the tick of the chosen kind only; ticks in hidden groups
    // are ignored.
    heater.SetNonStandardEfficiency(BoilerGroup(kind)->Checked());
}

void TFrameDischargeSideHP::RBBoilerTypeClick()
{
    ApplyBoilerKindRule();
}

void TFrameDischargeSideHP::CGBNonStandardBoilerCheck(QObject* Sender)
{
    for (int kind = 1; kind <= 4; ++kind) {
        TvbkCheckCollapse* group = BoilerGroup(kind);
        if (group != Sender) {
            continue;
        }
        // Unticking puts the standard efficiency into the edit, so a fraction of 0.9 would show as
        // 90. Ticking changes nothing, and the shown figure becomes the starting point. The array
        // follows the kinds, hence the index kind - 1.
        if (!group->Checked()) {
            TvbkNumInp* edits[] = {EditElectricBoilerEfficiency, EditGasBoilerEfficiency,
                                   EditOilBoilerEfficiency, EditSolidBoilerEfficiency};
            edits[kind - 1]->SetValue(StandardEfficiency(kind) * 100.0);
        }
    }
}

void TFrameDischargeSideHP::RBBivalentModeClick()
{
    // The ambient temperature matters only in changeover mode. SetValues also calls this after
    // choosing the button from the model.
    EditBivalentChangeoverTamb->setEnabled(RBBivalentChangeoverMode->isChecked());
}

// ---------------------------------------------------------------------------
// Warnings

void TFrameDischargeSideHP::AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning)
{
    // The check concerns the water side's temperature change, which the air cooled type does not
    // have.
    if (!RBAdvancedCondenser->isChecked()) {
        return;
    }
    // Works from the edits, so it judges what is on screen even before GetValues. Converting to SI
    // first makes the comparison independent of the display unit.
    const double dtsec = TemperatureDiffToSI(EditDTsecNomAdvancedHP->Value());
    const double change =
        TemperatureToSI(EditTSupplyWaterHP->Value()) - TemperatureToSI(EditTReturnWaterHP->Value());
    // Warns when the design value is less than half of the actual change. From 35 °C return to 55
    // °C supply the change is 20 K, so a design value of 8 K warns and one of 10 K does not. A
    // supply temperature below the return gives a negative change and no warning for a positive
    // design value.
    if (dtsec < 0.5 * change) {
        auto warning = std::make_unique<TvbkInputWarning>(BHWarning);
        warning->SetHeader(vbkTranslate("Secondary side temperature change warning"));
        warning->WarningDetails().append(
            vbkTranslate("Secondary side temperature change much higher than dimensioning. Verify condenser "
                         "dimensioning value") +
            QStringLiteral(" \"DTsec\"."));
        warning->SetControl(EditTSupplyWaterHP);
        // Reported as a warning, not an error, and tied to the supply temperature edit. The list
        // takes over ownership.
        warning->SetIsError(false);
        InputWarnings.Add(std::move(warning));
    }
}

// ---------------------------------------------------------------------------
// Units

void TFrameDischargeSideHP::UpdateUnits()
{
    // The old limits are numbers in the old unit and must go before the values are converted. An
    // ambient temperature of 50 °C becomes 122 °F, which a limit still standing at 50 would cut
    // off.
    ResetMaxMin();
    // Ties an edit to its unit label and its quantity, so that the label's text and the converted
    // number cannot drift apart.
    struct TBinding {
        TvbkNumInp* Edit;
        QLabel* Unit;
        Q Quantity;
    };
    // An edit with a unit has to be listed here, or it would keep its old number and label after a
    // change of units. The boiler efficiencies are left out because percent is the same in every
    // unit system.
    const TBinding bindings[] = {
        {EditQcSizeHP, LblQcSizeHPUnit, Q::HeatingCapacity},
        {EditQcNomHP, LblQcNomHPUnit, Q::HeatingCapacity},
        {EditQcNomAdvancedHP, LblQcNomAdvancedHPUnit, Q::HeatingCapacity},
        {EditBoilerQcSize, LblBoilerQcSizeUnit, Q::HeatingCapacity},
        {EditQcTamb100HP, LblQcTamb100HPUnit, Q::Temperature},
        {EditQcLimitHP, LblQcLimitHPUnit, Q::Temperature},
        {EditTSupplyHP, LblTSupplyHPUnit, Q::Temperature},
        {EditTSupplyDayHP, LblTSupplyDayHPUnit, Q::Temperature},
        {EditTSupplyNightHP, LblTSupplyNightHPUnit, Q::Temperature},
        {EditTSupplyWaterHP, LblTSupplyWaterHPUnit, Q::Temperature},
        {EditTReturnWaterHP, LblTReturnWaterHPUnit, Q::Temperature},
        {EditBivalentChangeoverTamb, LblBivalentChangeoverTambUnit, Q::Temperature},
        {EditQcChangeWithAmbHP, LblQcChangeWithAmbHPUnit, Q::PctPerTemperatureDiff},
        {EditDTgoHP, LblDTgoHPUnit, Q::TemperatureDiff},
        {EditDTNomHP, LblDTNomHPUnit, Q::TemperatureDiff},
        {EditDTscHP, LblDTscHPUnit, Q::TemperatureDiff},
        {EditDTNomAdvancedHP, LblDTNomAdvancedHPUnit, Q::TemperatureDiff},
        {EditDToutNomAdvancedHP, LblDToutNomAdvancedHPUnit, Q::TemperatureDiff},
        {EditDTsecNomAdvancedHP, LblDTsecNomAdvancedHPUnit, Q::TemperatureDiff},
        {EditPgcMinTranscrit, LblPgcMinTranscritUnit, Q::Pressure},
        {EditWPumpNomHP, LblWPumpNomHPUnit, Q::Power},
        {EditWPumpNomAdvancedHP, LblWPumpNomAdvancedHPUnit, Q::Power},
    };
    for (const TBinding& b : bindings) {
        b.Unit->setText(FrameUnitStr(b.Quantity));
        // Converts the number on screen rather than reloading it from the model, so figures typed
        // but not yet saved survive the change.
        b.Edit->SetValue(FrameFromPrevUnit(b.Quantity, b.Edit->Value()));
    }
    // Converted along with the capacity edit. Left in the old unit it would no longer match the
    // edit, and an untouched suggestion would be taken for a figure the user typed.
    FSuggestedQc = FrameFromPrevUnit(Q::HeatingCapacity, FSuggestedQc);
    UpdateMaxMin();
}

// Opens the limits of the same ten edits that UpdateMaxMin restricts; an edit added to one list
// belongs in the other too. The fixed limits of the boiler edits are not affected.
void TFrameDischargeSideHP::ResetMaxMin()
{
    for (TvbkNumInp* edit :
         {EditQcTamb100HP, EditTSupplyHP, EditTSupplyDayHP, EditTSupplyNightHP, EditTSupplyWaterHP,
          EditTReturnWaterHP, EditDTscHP, EditDTgoHP, EditPgcMinTranscrit, EditBivalentChangeoverTamb}) {
        edit->SetMax(1e10);
        edit->SetMin(-1e10);
    }
}

void TFrameDischargeSideHP::UpdateMaxMin()
{
    // The limits are given in SI and converted to the display unit, so they have to be set again
    // after each change of units.
    auto limit = [](TvbkNumInp* Edit, Q Quantity, double MinSI, double MaxSI) {
        Edit->SetMax(FrameFromSI(Quantity, MaxSI));
        Edit->SetMin(FrameFromSI(Quantity, MinSI));
    };
    // In kelvin, this allows -50 °C to 50 °C for the ambient temperature.
    limit(EditQcTamb100HP, Q::Temperature, 223.15, 323.15);
    for (TvbkNumInp* edit :
         {EditTSupplyHP, EditTSupplyDayHP, EditTSupplyNightHP, EditTSupplyWaterHP, EditTReturnWaterHP}) {
        // Supply and return temperatures may lie between -50 °C and 150 °C. Each is limited on its
        // own; nothing here demands that supply be above return.
        limit(edit, Q::Temperature, 223.15, 423.15);
    }
    // Differences start at zero, so neither subcooling nor the gas cooler's outlet difference can
    // be negative.
    limit(EditDTscHP, Q::TemperatureDiff, 0.0, 50.0);
    limit(EditDTgoHP, Q::TemperatureDiff, 0.0, 50.0);
    // In pascal, which is 1 bar to 300 bar.
    limit(EditPgcMinTranscrit, Q::Pressure, 1e5, 3e7);
    limit(EditBivalentChangeoverTamb, Q::Temperature, 200.0, 500.0);
}
