// The heat source of a heat pump: the suction side of one pack stage. The
// user chooses the evaporator kind (ground, air or water source; the MT
// stage of a cascade heat pump takes the cascade exchanger) with its
// nominal design, how the evaporating temperature is controlled and its
// maximum, the superheats, the internal heat exchanger, the intermediate
// temperature of a transcritical heat pump, the temperature profile of a
// water source and an optional limit of the cooling capacity the source
// offers. The frame keeps the pack's standard evaporator sized while the
// user edits and shows its nominal values; everything else waits in the
// controls until GetValues. Values are shown in the display units.
//
// Three columns inside the group named after the pack: evaporator type and
// capacity control left, dry expansion, additional inputs and the capacity
// limit in the middle, the water source and the designs right. Main thread
// only.
#pragma once

#include "CvbkProfileStore.h"
#include "UvbkPlatformColors.h"
#include "UvbkSideFrameTools.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TvbkBalloonHint;
class TvbkCheckCollapse;
class TvbkInputWarningList;
class TvbkNumInp;
class TvbkPackProperties;
class TvbkPackSystem;
class TvbkProductVersionHandler;
class TvbkProfileStore;
class TvbkSuctionSideHP;

class TFrameSuctionSideHP : public QWidget {
    Q_OBJECT

public:
    // Refused with ENotSupportedException ("Use CreateVersion instead").
    explicit TFrameSuctionSideHP(QWidget* AOwner);
    // The only working construction: the frame keeps the handler (not
    // owned) for the profiles folder.
    static TFrameSuctionSideHP* CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler);
    ~TFrameSuctionSideHP() override;

    // Binds the frame to the MT (or LT) stage of the system and fills every
    // control from it; the store (heat-pump cooling-load profiles, not
    // owned, may be null) lists the "qehp" files.
    void SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QeProfileStore);
    // Every input back into the bound side.
    void GetValues();
    // The frame's input errors.
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning);
    void UpdateUnits();
    void ResetMaxMin();
    void UpdateMaxMin();
    // Visibility and layout by system type, stage and evaporator type.
    void UpdateOptions();
    void UpdateSystem() { UpdateOptions(); }
    void UpdatePackName();
    void UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded);
    // The pack's capacity changed: the suggestion and the standard
    // evaporator follow.
    void CapacityChange();
    // Only the frame's size; the source side has no reference inputs.
    void UpdateReferenceSystem(bool HasReference);
    void AssignReferenceCoolingCap(TFrameSuctionSideHP& ARefFrame, bool EqualCoolCap);
    void AssignZeroReferenceCoolingCap(TFrameSuctionSideHP& ARefFrame, bool EqualCoolCap);

    int FrameHeight() const { return FFrameHeight; }
    bool IsLtPack() const { return FIsLtPack; }
    TvbkPackSystem* System() const { return FSystem; }
    double SuggestedQe() const { return FSuggestedQe; }

    // Event handlers (public so that the system frame and tests reach them).
    void RBEvaporatorTypeClick();
    void RBEvaporatorCapCtrlClick();
    void RBReceiverCtrlClick();
    void CGBNonStandardCheck(QObject* Sender);
    void GBCoolingCapacityClick();
    void GBCoolingCapacityCollapseExpand();
    void BtnQeProfileClick();
    void CBQeProfileChange();
    void BtnSuggestedQeClick();
    void BtnWaterSourceTProfileClick();
    void CBWaterSourceTProfileChange();
    void BtnTeHelpHPClick();

    TvbkCheckCollapse* GBSuctionSideHP;
    QWidget* PanelLeft;
    QWidget* PanelMid;
    QWidget* PanelRight;
    QWidget* PanelLeftPadding;
    QWidget* PanelMidPadding;
    QWidget* PanelRightPadding;

    TvbkCheckCollapse* CGBEvaporatorType;
    QRadioButton* RBGroundSource;
    QRadioButton* RBAirSource;
    QRadioButton* RBAdvancedWaterSource;

    TvbkCheckCollapse* GBEvapCapCtrlHP;
    QRadioButton* RBTeCstHPCap;
    TvbkNumInp* EditTeCstHP;
    QLabel* RBTeCstHPUnit;
    QRadioButton* RBTeTAmbHPCap;
    TvbkNumInp* EditTeTAmbBetaHP;
    QLabel* RBTeTAmbHPUnit;
    QRadioButton* RBFanRunningWithCompressorHP;
    QRadioButton* RBTeEqualPressureLift;
    QLabel* LblTeMaxHPCap;
    TvbkNumInp* EditTeMaxHP;
    QLabel* LblTeMaxHPUnit;
    QCheckBox* CBSpeedCtrlFansHP;

    TvbkCheckCollapse* GBDryExpansion;
    QLabel* LblDTshTotHPCap;
    TvbkNumInp* EditDTshTotHP;
    QLabel* LblDTshTotHPUnit;
    QLabel* LblDTshNonUseHPCap;
    TvbkNumInp* EditDTshNonUseHP;
    QLabel* LblDTshNonUseHPUnit;

    TvbkCheckCollapse* CGBOptions;
    QLabel* LblEtaTHPCap;
    TvbkNumInp* EditEtaTHP;
    QLabel* LblEtaTHPUnit;
    QRadioButton* RBDTReceiverCapHP;
    TvbkNumInp* EditDTReceiverHP;
    QLabel* RBDTReceiverHPUnit;
    QRadioButton* RBTReceiverCstCapHP;
    TvbkNumInp* EditTReceiverCstHP;
    QLabel* RBTReceiverCstHPUnit;

    TvbkCheckCollapse* GBCoolingCapacity;
    QWidget* Panel3;
    QRadioButton* RBQeMaxDefined;
    QRadioButton* RBQeMinDefined;
    QPushButton* BtnQeProfile;
    QComboBox* CBQeProfile;
    QLabel* LblQeSizeCap;
    TvbkNumInp* EditQeSize;
    QLabel* LblQeSizeUnit;
    QPushButton* BtnSuggestedQe;

    TvbkCheckCollapse* GBWaterSourceTemperature;
    QPushButton* BtnWaterSourceTProfile;
    QComboBox* CBWaterSourceTProfile;
    QLabel* LblWaterSourceTReturnCap;
    TvbkNumInp* EditWaterSourceTReturn;
    QLabel* LblWaterSourceTReturnUnit;
    TvbkCheckCollapse* CGBAdvancedWaterEvaporator;
    QLabel* LblWaterAdvancedHeading;
    QLabel* LblDTNomWaterAdvancedCap;
    QLabel* LblDTSourceNomAdvancedCap;
    QLabel* LblQeNomWaterAdvancedCap;
    QLabel* LblWPumpNomWaterAdvancedCap;
    TvbkNumInp* EditDTNomWaterAdvanced;
    QLabel* LblDTNomWaterAdvancedUnit;
    TvbkNumInp* EditDTSourceNomAdvanced;
    QLabel* LblDTSourceNomAdvancedUnit;
    TvbkNumInp* EditQeNomWaterAdvanced;
    QLabel* LblQeNomWaterAdvancedUnit;
    TvbkNumInp* EditWPumpNomWaterAdvanced;
    QLabel* LblWPumpNomWaterAdvancedUnit;
    QPushButton* BtnTeHelpHP;

    TvbkCheckCollapse* CGBAirEvaporator;
    QLabel* LblAir0Heading;
    QLabel* LblDT_0AirCap;
    QLabel* LblQe_0AirCap;
    QLabel* LblAir100Heading;
    QLabel* LblDTNomAirCap;
    QLabel* LblQeNomAirCap;
    QLabel* LblWFanNomAirCap;
    TvbkNumInp* EditDT_0Air;
    QLabel* LblDT_0AirUnit;
    TvbkNumInp* EditQe_0Air;
    QLabel* LblQe_0AirUnit;
    TvbkNumInp* EditDTNomAir;
    QLabel* LblDTNomAirUnit;
    TvbkNumInp* EditQeNomAir;
    QLabel* LblQeNomAirUnit;
    TvbkNumInp* EditWFanNomAir;
    QLabel* LblWFanNomAirUnit;

    TvbkCheckCollapse* CGBCascadeEvaporator;
    QLabel* LblDTNomCascadeCap;
    QLabel* LblQeNomCascadeCap;
    TvbkNumInp* EditDTNomCascade;
    QLabel* LblDTNomCascadeUnit;
    TvbkNumInp* EditQeNomCascade;
    QLabel* LblQeNomCascadeUnit;

    TvbkCheckCollapse* CGBGroundEvaporator;
    QLabel* LblGroundHeading;
    QLabel* LblDTNomGroundCap;
    QLabel* LblQeNomGroundCap;
    QLabel* LblWPumpNomGroundCap;
    TvbkNumInp* EditDTNomGround;
    QLabel* LblDTNomGroundUnit;
    TvbkNumInp* EditQeNomGround;
    QLabel* LblQeNomGroundUnit;
    TvbkNumInp* EditWPumpNomGround;
    QLabel* LblWPumpNomGroundUnit;

private:
    TFrameSuctionSideHP(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler);

    void CreateControls();
    void ConnectControls();
    // Rows, group heights and the three columns.
    void LayoutGroups();
    double SuggestedCoolingCapacity() const;
    void ChooseEvaporatorType();
    void UpdateStandardEvaporator();
    void ShowEvaporatorDesigns();
    // The chosen evaporator kind's check and edits into its design.
    void WriteChosenDesign();
    void WriteDesigns(int Kind);
    TvbkCheckCollapse* NonStandardGroup(int Kind) const;
    void UpdateFrameSize();
    void ApplyExpandRule(TvbkCheckCollapse* Group);
    void FillWaterSourceCombo();
    std::string ProfilesFolder() const;

    bool FIsLtPack = false;
    TvbkPackSystem* FSystem = nullptr;
    TvbkSuctionSideHP* FSuctionSideHP = nullptr;
    TvbkPackProperties* FPackProps = nullptr;
    int FFrameHeight = 0;
    bool FAlwaysExpanded = false;
    double FSuggestedQe = 0.0;
    TvbkProfileStore* FQeProfileStore = nullptr;
    TvbkProfileFileList FWaterSourceTProfilesStore;
    TvbkProductVersionHandler* FProductVersionHandler = nullptr;

    std::vector<TvbkFrameRow> FCapCtrlRows;
    std::vector<TvbkFrameRow> FOptionsRows;
};
