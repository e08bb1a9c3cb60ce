// The heating side of a heat pump or of the boiler system: the heating type
// (air-cooled or water-cooled condenser, the gas cooler of a transcritical
// heat pump), the heating load (dimensioning capacity relative to the
// pack's suggestion, a "qcp" load profile, its ambient dependence), the
// supply temperatures, the condenser design (standard sizing or
// non-standard nominal values) and the auxiliary heater (boiler kind,
// capacity, efficiency, bivalent operation). Inputs wait in the controls
// until GetValues; the condenser sizing and the boiler kind of a boiler
// system go into the model at once. Values are shown in the display units.
//
// Three columns inside the group named after the pack: heating type and
// capacity left, temperatures and the condenser design in the middle, the
// auxiliary heater right. Main thread only.
#pragma once

#include "CvbkProfileStore.h"
#include "UvbkPlatformColors.h"
#include "UvbkSideFrameTools.h"

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TvbkBalloonHint;
class TvbkCheckCollapse;
class TvbkDischargeSideHP;
class TvbkInputWarningList;
class TvbkNumInp;
class TvbkPackProperties;
class TvbkPackSystem;
class TvbkProductVersionHandler;
class TvbkProfileStore;

class TFrameDischargeSideHP : public QWidget {
    Q_OBJECT

public:
    // Refused with ENotSupportedException ("Use CreateVersion instead").
    explicit TFrameDischargeSideHP(QWidget* AOwner);
    static TFrameDischargeSideHP* CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler);
    ~TFrameDischargeSideHP() override;

    // Binds the frame to the stage's heating side and the system's
    // auxiliary heater; the store (heating-load profiles, not owned, may be
    // null) lists the "qcp" files.
    void SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QcProfileStore);
    void GetValues();
    // The secondary side's temperature change against the supply and return.
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning);
    void UpdateUnits();
    void ResetMaxMin();
    void UpdateMaxMin();
    void UpdateOptions();
    void UpdateSystem() { UpdateOptions(); }
    void UpdatePackName();
    void UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded);
    void UpdateReferenceSystem(bool HasReference, bool EqualHeatCap);
    void AssignReferenceHeatingCap(TFrameDischargeSideHP& ARefFrame, bool EqualHeatCap);
    // The pack's capacity changed: the suggestion and the condenser follow.
    void CapacityChange();

    int FrameHeight() const { return FFrameHeight; }
    double SuggestedQc() const { return FSuggestedQc; }
    TvbkPackSystem* System() const { return FSystem; }

    // Event handlers.
    void RBCondenserTypeClick();
    void BtnSuggestedQcHPClick();
    void CBQcProfileHPChange();
    void BtnQeProfileClick();
    void BtnQcHelpHPClick();
    void RBSupplyTemperatureClick();
    void CGBNonStandardCondenserCheck(QObject* Sender);
    void BtnTeHelpHPClick();
    void GBBackupHeaterTypeClick();
    void RBBoilerTypeClick();
    void CGBNonStandardBoilerCheck(QObject* Sender);
    void RBBivalentModeClick();

    TvbkCheckCollapse* GBDischargeSideHP;
    QWidget* PanelHeatCap;
    QWidget* PanelSupply;
    QWidget* PanelBackupHeater;

    TvbkCheckCollapse* GBCondenserTypeHP;
    QRadioButton* RBSimpleCondenser;
    QRadioButton* RBAdvancedCondenser;

    TvbkCheckCollapse* GBHeatingCapcityHP;
    QLabel* LblQcSizeHPCap;
    TvbkNumInp* EditQcSizeHP;
    QLabel* LblQcSizeHPUnit;
    QPushButton* BtnSuggestedQcHP;
    QPushButton* BtnQeProfile;
    QComboBox* CBQcProfileHP;
    QWidget* EPProfileDetails;
    QLabel* LblQcTamb100HPCap;
    TvbkNumInp* EditQcTamb100HP;
    QLabel* LblQcTamb100HPUnit;
    QLabel* LblQcChangeWithAmbHPCap;
    TvbkNumInp* EditQcChangeWithAmbHP;
    QLabel* LblQcChangeWithAmbHPUnit;
    QLabel* LblQcLimitHPCap;
    TvbkNumInp* EditQcLimitHP;
    QLabel* LblQcLimitHPUnit;
    QPushButton* BtnQcHelpHP;
    QRadioButton* RBTambDayMean;
    QRadioButton* RBTambHourly;

    TvbkCheckCollapse* GBSupplyTemperatureHP;
    QWidget* PanelSupplyTempDayNight;
    QRadioButton* RBTSupplyHPCap;
    TvbkNumInp* EditTSupplyHP;
    QLabel* LblTSupplyHPUnit;
    QRadioButton* RBTSupplyDayNightHP;
    QLabel* LblTSupplyDayHPCap;
    TvbkNumInp* EditTSupplyDayHP;
    QLabel* LblTSupplyDayHPUnit;
    QLabel* LblTSupplyNightHPCap;
    TvbkNumInp* EditTSupplyNightHP;
    QLabel* LblTSupplyNightHPUnit;
    QWidget* PanelSupplyTempTrans;
    QLabel* LblDTgoHPCap;
    TvbkNumInp* EditDTgoHP;
    QLabel* LblDTgoHPUnit;
    QLabel* LblPgcMinTranscritCap;
    TvbkNumInp* EditPgcMinTranscrit;
    QLabel* LblPgcMinTranscritUnit;
    QWidget* PanelSupplyTempWater;
    QLabel* LblTReturnWaterHPCap;
    TvbkNumInp* EditTReturnWaterHP;
    QLabel* LblTReturnWaterHPUnit;
    QLabel* LblTSupplyWaterHPCap;
    TvbkNumInp* EditTSupplyWaterHP;
    QLabel* LblTSupplyWaterHPUnit;
    QWidget* PanelSupplyTempSubcooling;
    QLabel* LblDTscHPCap;
    TvbkNumInp* EditDTscHP;
    QLabel* LblDTscHPUnit;
    QCheckBox* CBSpeedCtrlFansHP;

    TvbkCheckCollapse* CGBNonStandardCondenserSimpleHP;
    QLabel* LblDTNomHPCap;
    TvbkNumInp* EditDTNomHP;
    QLabel* LblDTNomHPUnit;
    QLabel* LblQcNomHPCap;
    TvbkNumInp* EditQcNomHP;
    QLabel* LblQcNomHPUnit;
    QLabel* LblWPumpNomHPCap;
    TvbkNumInp* EditWPumpNomHP;
    QLabel* LblWPumpNomHPUnit;

    TvbkCheckCollapse* CGBNonStandardCondenserAdvancedHP;
    QLabel* LblDTNomAdvancedHPCap;
    TvbkNumInp* EditDTNomAdvancedHP;
    QLabel* LblDTNomAdvancedHPUnit;
    QLabel* LblQcNomAdvancedHPCap;
    TvbkNumInp* EditQcNomAdvancedHP;
    QLabel* LblQcNomAdvancedHPUnit;
    QLabel* LblDToutNomAdvancedHPCap;
    TvbkNumInp* EditDToutNomAdvancedHP;
    QLabel* LblDToutNomAdvancedHPUnit;
    QLabel* LblWPumpNomAdvancedHPCap;
    TvbkNumInp* EditWPumpNomAdvancedHP;
    QLabel* LblWPumpNomAdvancedHPUnit;
    QLabel* LblDTsecNomAdvancedHPCap;
    TvbkNumInp* EditDTsecNomAdvancedHP;
    QLabel* LblDTsecNomAdvancedHPUnit;
    QPushButton* BtnTeHelpHP;

    TvbkCheckCollapse* GBBackupHeaterType;
    QWidget* PanelBackupStandard;
    QRadioButton* RBElectricBoiler;
    QRadioButton* RBGasBoiler;
    QRadioButton* RBLiquidBoiler;
    QRadioButton* RBSolidBoiler;
    QLabel* LblBoilerQcSizeCap;
    TvbkNumInp* EditBoilerQcSize;
    QLabel* LblBoilerQcSizeUnit;
    TvbkCheckCollapse* CGBNonStandardElectricBoiler;
    TvbkNumInp* EditElectricBoilerEfficiency;
    TvbkCheckCollapse* CGBNonStandardGasBoiler;
    TvbkNumInp* EditGasBoilerEfficiency;
    TvbkCheckCollapse* CGBNonStandardOilBoiler;
    TvbkNumInp* EditOilBoilerEfficiency;
    TvbkCheckCollapse* CGBNonStandardSolidBoiler;
    TvbkNumInp* EditSolidBoilerEfficiency;
    TvbkCheckCollapse* GBBivalentMode;
    QRadioButton* RBBivalentParallelMode;
    QRadioButton* RBBivalentChangeoverMode;
    TvbkNumInp* EditBivalentChangeoverTamb;
    QLabel* LblBivalentChangeoverTambUnit;

private:
    TFrameDischargeSideHP(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler);

    void CreateControls();
    void ConnectControls();
    void LayoutFrame();
    double SuggestedHeatingCapacity() const;
    // Sizes the pack's condenser of the chosen heating type (heat pumps).
    void UpdateStandardCondenser();
    // The chosen heating type's check and edits into its design.
    void WriteChosenDesign();
    void WriteAirDesign();
    void WriteWaterDesign();
    void ShowCondenserDesigns();
    void ApplyBoilerKindRule();
    void WriteBoilerKind();
    void ApplyProfileChoiceRule();
    bool Transcritical() const;
    bool IsBoiler() const;
    std::string ProfilesFolder() const;
    // The efficiency edit, group and standard value of a boiler kind (1..4).
    TvbkCheckCollapse* BoilerGroup(int Kind) const;
    int CheckedBoilerKind() const;

    TvbkPackSystem* FSystem = nullptr;
    bool FIsLTPack = false;
    TvbkProductVersionHandler* FProductVersionHandler = nullptr;
    double FSuggestedQc = 0.0;
    TvbkDischargeSideHP* FDischargeSideHP = nullptr;
    TvbkPackProperties* FPackProps = nullptr;
    int FFrameHeight = 0;
    bool FAlwaysExpanded = false;
    TvbkProfileStore* FQcProfileStoreHP = nullptr;
    TvbkProfileFileList FOwnQcProfiles;

    std::vector<TvbkFrameRow> FProfileRows;
};
