// The editor of the discharge side of one refrigeration pack stage
// (TvbkDischargeSide): the condenser type, the condenser capacity control
// or, for transcritical systems, the gas-cooler control, the non-standard
// designs of the six condenser types, free cooling with its free cooler and
// heat recovery with its monthly schedule, beside a diagram of the chosen
// condenser.
//
// The system frame creates one per pack stage with CreateVersion and talks
// to it only through the public operations below:
//   - SetValues (System, IsLTPack) binds the frame to the MT stage
//     (Properties) or the LT stage (LTProperties) of a system and fills it;
//     GetValues writes every control back into that stage's discharge side
//     (call it before a calculation; it needs a prior SetValues);
//   - UpdateUnits after the user changed the unit system (between the two
//     SavePreviousUnits calls), UpdateSystem after a change of the system
//     type, UpdatePackName after the packs were renamed, UpdateUseThemes
//     for the look of the collapsible groups, CapacityChange whenever the
//     pack's cooling capacity changed (re-sizes the standard condenser and
//     free cooler shown in unticked non-standard boxes);
//   - AddWarnings appends the free-cooling findings before a run;
//   - the frame asks OnGetReferenceCooling (W) for the capacity that sizes
//     the standard free cooler and OnGetEvapTemp (K) for the warnings;
//   - sizeHint() is the size the frame needs; it changes with the
//     condenser type, the system type and the expanded groups
//     (OnSizeChanged is raised then).
// Numbers are read and written in display units through the values'
// GetValue/SetValue. Handlers run through vbkEventBoundary.
#pragma once

#include "UvbkControlEvents.h"
#include "Zav.Base.FontData.h"
#include "Zav.HeatExchanger.Types.h"

#include <QFrame>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TvbkBalloonHint;
class TvbkCheckCollapse;
class TvbkDischargeSide;
class TvbkFrameEdits;
enum class TvbkEditQuantity;
class TvbkInputWarningList;
class TvbkNumInp;
class TvbkPackProperties;
class TvbkPackSystem;
class TvbkProductVersionHandler;
class TvbkProfileFile;
class QGroupBox;

// The reference cooling capacity of the frame's pack stage, in W.
using TOnGetReferenceCooling = std::function<void(QObject* Sender, double& ReferenceCoolingCap)>;
// The evaporating temperature of the frame's pack stage, in K.
using TOnGetEvapTemp = std::function<void(QObject* Sender, double& EvapTemp)>;

// The twelve heat-recovery month switches, January first.
struct THRScheduleGUI {
    std::array<QCheckBox*, 12> Months{};
};

class TFrameDischargeSide : public QFrame {
    Q_OBJECT

public:
    // The frame with its version handler, which gives the profile folder.
    static TFrameDischargeSide* CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler);
    // Not supported: throws Exception "Use CreateVersion instead".
    static TFrameDischargeSide* Create(QWidget* AOwner);
    ~TFrameDischargeSide() override;

    void SetValues(TvbkPackSystem& System, bool IsLTPack);
    void GetValues();
    void UpdateUnits();
    void ResetMaxMin();
    void UpdateMaxMin();
    void UpdateSystem();
    void UpdatePackName();
    void UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded);
    void CapacityChange();
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning);
    // No effect.
    void UpdateOptions() {}
    void SetVariableTe(bool) {}
    void SetFromDLL(bool) {}

    // The folder of the diagram pictures, with its trailing delimiter;
    // "System diagrams/" in the program's folder unless changed.
    const std::string& DiagramFolder() const { return FDiagramFolder; }
    void SetDiagramFolder(const std::string& Value);
    // The file of the picture shown; empty when none is shown.
    const std::string& DiagramFile() const { return FDiagramFile; }

    bool IsLTPack() const { return FIsLTPack; }
    TvbkPackSystem* System() const { return FSystem; }
    // The transcritical gas-cooler control is shown instead of the
    // condenser capacity control.
    bool ShowsTranscritical() const;

    QSize sizeHint() const override;

    TOnGetReferenceCooling OnGetReferenceCooling;
    TOnGetEvapTemp OnGetEvapTemp;
    // Raised after the needed size changed.
    TNotifyEvent OnSizeChanged;

    // ---- controls ------------------------------------------------------------------
    TvbkCheckCollapse* GBCondenserType;
    QRadioButton* RBAirCooled;
    QRadioButton* RBEvaporative;
    QRadioButton* RBCoolingTower;
    QRadioButton* RBWaterCooled;
    QRadioButton* RBDryCooler;
    QRadioButton* RBHybridCooler;
    QLabel* ImageCond;

    TvbkCheckCollapse* GBStandard;
    TvbkCheckCollapse* GBCondCapCtrl;
    QRadioButton* RBTcCst;
    TvbkNumInp* EditTcCst;
    QRadioButton* RBTcTAmb;
    TvbkNumInp* EditTcTAmbAlpha;
    QLabel* LblTcTamb;
    TvbkNumInp* EditTcTAmbBeta;
    QRadioButton* RBFanRunningWithCompressor;
    TvbkNumInp* EditTcMin;
    TvbkNumInp* EditDTsc;
    QCheckBox* CBSpeedCtrlFans;
    QCheckBox* CBSpeedCtrlPump;

    TvbkCheckCollapse* GBTranscritical;
    TvbkCheckCollapse* GBCondCapCtrlSub;
    QRadioButton* RBTcTAmbSc;
    TvbkNumInp* EditTcTAmbAlphaSub;
    QLabel* LblTcTambSub;
    TvbkNumInp* EditTcTAmbBetaSub;
    QRadioButton* RBFanRunningWithCompressorSc;
    TvbkNumInp* EditTcMinSub;
    TvbkNumInp* EditDTscSub;
    QCheckBox* CBSpeedCtrlFansSub;
    QCheckBox* CBSpeedCtrlPumpSub;
    TvbkCheckCollapse* GBCtrlParams;
    TvbkNumInp* EditT_tc_min;
    TvbkNumInp* EditT_sc_max;
    TvbkNumInp* EditTcFactor1;
    TvbkNumInp* EditTcFactor2;
    QRadioButton* RBTgoTAmbTc;
    TvbkNumInp* EditTgoTAmbBetaTrans;
    QRadioButton* RBFanRunningWithCompressorTc;

    TvbkCheckCollapse* CGBAirCooled;
    TvbkNumInp* EditDT_0AC;
    TvbkNumInp* EditQc_0AC;
    TvbkNumInp* EditDTNomAC;
    TvbkNumInp* EditQcNomAC;
    TvbkNumInp* EditWFanNomAC;

    TvbkCheckCollapse* CGBDryCooler;
    TvbkNumInp* EditDT_0DC;
    TvbkNumInp* EditQc_0DC;
    TvbkNumInp* EditDTNomDC;
    TvbkNumInp* EditQcNomDC;
    TvbkNumInp* EditWFanNomDC;
    TvbkNumInp* EditWPumpNomDC;

    TvbkCheckCollapse* CGBEvaporative;
    TvbkNumInp* EditTcNomEC;
    TvbkNumInp* EditDTNomEC;
    TvbkNumInp* EditQcNomEC;
    TvbkNumInp* EditWFanNomEC;
    TvbkNumInp* EditWPumpNomEC;

    TvbkCheckCollapse* CGBCoolingTower;
    TvbkNumInp* EditTcNomCT;
    TvbkNumInp* EditDTNomCT;
    TvbkNumInp* EditLGNomCT;
    TvbkNumInp* EditQcNomCT;
    TvbkNumInp* EditWFanNomCT;
    TvbkNumInp* EditWPumpNomCT;

    TvbkCheckCollapse* GBWaterCooled;
    QComboBox* CBTcProfile;
    QPushButton* TcWaterProfileBtn;
    TvbkNumInp* EditTcCstWater;
    TvbkCheckCollapse* CGBWaterCooled;
    TvbkNumInp* EditDTNomWC;
    TvbkNumInp* EditQcNomWC;
    TvbkNumInp* EditWPumpNomWC;

    TvbkCheckCollapse* CGBHybridCooler;
    TvbkNumInp* EditDT_0HC;
    TvbkNumInp* EditQc_0HC;
    TvbkNumInp* EditDTNomHC;
    TvbkNumInp* EditQcNomHC;
    TvbkNumInp* EditWFanNomHC;
    TvbkNumInp* EditWPumpNomHC;
    TvbkNumInp* EditTempEffHC;
    TvbkNumInp* EditTambMinHC;
    TvbkNumInp* EditVAirNomHC;

    TvbkCheckCollapse* CGBFreeCool;
    QRadioButton* RBFreeCoolOnOff;
    QRadioButton* RBFreeCoolCont;
    TvbkNumInp* EditFreeCoolOn;
    TvbkNumInp* EditFreeCoolOnCont;
    TvbkNumInp* EditFreeCool100Cont;
    TvbkNumInp* EditSupplyTempFC;
    QCheckBox* CBFanSpeedFC;
    QCheckBox* CBPumpSpeedFC;
    TvbkCheckCollapse* CGBFreeCooler;
    TvbkNumInp* EditDT_0FC;
    TvbkNumInp* EditQ_0FC;
    TvbkNumInp* EditDTNomFC;
    TvbkNumInp* EditQNomFC;
    TvbkNumInp* EditWFanNomFC;
    TvbkNumInp* EditWPumpNomFC;

    TvbkCheckCollapse* CGBHeatRecovery;
    TvbkNumInp* EditHR_TRefrigOut;
    QRadioButton* RBHRTAmb;
    QRadioButton* RBHRConst;
    TvbkNumInp* EditHR_TAmbStart;
    TvbkNumInp* EditHR_PStart;
    TvbkNumInp* EditHR_TAmbMax;
    TvbkNumInp* EditHR_PMax;
    TvbkNumInp* EditHR_PHighConst;
    QGroupBox* GBMonthlySchedule;
    QPushButton* BtnQ1;
    QPushButton* BtnQ2;
    QPushButton* BtnQ3;
    QPushButton* BtnQ4;

    THRScheduleGUI FHRScheduleGUI;

    // The caption and unit labels of an edit (nullptr when it has none).
    QLabel* CaptionLabel(const TvbkNumInp* Edit) const;
    QLabel* UnitLabel(const TvbkNumInp* Edit) const;

private:
    TFrameDischargeSide(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler);

    void BuildForm();
    TvbkNumInp* AddEdit(QWidget* Parent, const char* Name, const char* Caption, TvbkEditQuantity Kind, int Decimals = 1,
                        bool General = false);
    TvbkCheckCollapse* NewCollapse(QWidget* Parent, const char* Name, const char* Caption, bool HasCheck);
    void SetLimits(TvbkNumInp* Edit, double MinSI, double MaxSI);

    TvbkCondenserType ButtonsType() const;
    void CheckTypeButton(TvbkCondenserType Type);
    void UpdateLayout();
    void ShowNonStandardBox(TvbkCheckCollapse* Box);
    void UpdateDiagram();
    void UpdateStandardCondenser();
    void UpdateHRUnits();
    void UpdateUnitLabels();
    // The high-pressure edits of heat recovery show pressures while the
    // gas-cooler control is shown, else temperatures.
    void SetHRQuantity();
    void FillProfiles();
    void ExpandBoxes();
    void NeedSizeChanged();
    // The edit with its caption and unit labels.
    void EnableWithLabels(TvbkNumInp* Edit, bool Value);

    // Handlers.
    void CondenserTypeClick();
    void CondCtrlClick();
    void FreeCoolingRule();
    void HeatRecoveryRule();
    void FreeCoolCheck();
    void HeatRecoveryCheck();
    void NonStandardCheck(TvbkCheckCollapse* Box);
    void QuarterClick(int FirstMonth);
    void WaterProfileClick();

    TvbkDischargeSide* FDischargeSide = nullptr;
    TvbkPackProperties* FPackProps = nullptr;
    TvbkPackSystem* FSystem = nullptr;
    bool FIsLTPack = false;
    TvbkProductVersionHandler* FProductVersionHandler;
    std::vector<std::shared_ptr<TvbkProfileFile>> FTcProfilesStore;
    TvbkCheckCollapse* FNonStdCGB = nullptr;
    TvbkCheckCollapse* FGBCurrent = nullptr;
    bool FAlwaysExpanded = false;
    bool FShowTrans = false;
    std::string FDiagramFolder;
    std::string FDiagramFile;
    std::unique_ptr<TvbkFrameEdits> FEdits;
    QWidget* FNonStdHost = nullptr;
    QVBoxLayout* FStandardSlot = nullptr;
    QVBoxLayout* FTransSlot = nullptr;
};
