// The editor of the suction side of one refrigeration pack stage
// (TvbkSuctionSide): the cooling load (a "qep" profile whose dimensioning
// capacity is held as RelSize, per cent of the pack's suggestion, with its
// ambient correction), dry-expansion or flooded evaporators with their
// pump, the secondary circuit, the evaporation temperature (constant, a
// "tep" profile, or following from a known evaporator size), the vapour
// ejector of the ejector systems and the rows only some system types have
// (CO2 pump, intermediate temperature, cascade difference, intercooler and
// suction-accumulator efficiencies, superheat after liquid injection,
// minimum ejector lift). While the user edits, the pack's standard
// evaporator and ejector are sized again and shown.
//
// The system frame creates one per pack stage with CreateVersion and uses:
//   - SetValues (System, IsLTPack, QeProfileStore): binds the frame to the
//     MT (Properties) or LT (LTProperties) stage and fills it; the store is
//     the main window's store of cooling-load profiles of that level;
//   - GetValues: writes every control back (before a calculation);
//   - AddWarnings: the superheat and intermediate-pressure errors;
//   - UpdateUnits (after a unit-system change), UpdateOptions/UpdateSystem
//     (visibility by system type and the flooded-evaporator option),
//     UpdatePackName, UpdateUseThemes, CapacityChange (the pack's capacity
//     changed), UpdateReferenceSystem, AssignReferenceCoolingCap and
//     AssignZeroReferenceCoolingCap (the reference system's cooling load);
//   - EvaporationTemperature: the design evaporation temperature in the
//     temperature display unit, which the discharge side asks for;
//   - OnTeVariableChanged: raised when the evaporation-temperature choice
//     changes (true: it follows from a known evaporator size);
//   - FrameHeight (and sizeHint): the room the frame needs.
// Handlers run through vbkEventBoundary.
#pragma once

#include "Zav.Base.FontData.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TvbkBalloonHint;
class TvbkCheckCollapse;
class TvbkEnabledPanel;
class TvbkFrameEdits;
enum class TvbkEditQuantity;
class TvbkInputWarningList;
class TvbkMathLabel;
class TvbkNumInp;
class TvbkPackProperties;
class TvbkPackSystem;
class TvbkProductVersionHandler;
class TvbkProfileFile;
class TvbkProfileStore;
class TvbkSuctionSide;

using TTeVariableChangedEvent = std::function<void(QObject* Sender, bool Value)>;

class TFrameSuctionSide : public QFrame {
    Q_OBJECT

public:
    static TFrameSuctionSide* CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler);
    // Not supported: throws "Use CreateVersion instead".
    static TFrameSuctionSide* Create(QWidget* AOwner);
    ~TFrameSuctionSide() override;

    void SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QeProfileStore);
    void GetValues();
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning);
    void UpdateUnits();
    void ResetMaxMin();
    void UpdateMaxMin();
    void UpdateOptions();
    void UpdateSystem() { UpdateOptions(); }
    void UpdatePackName();
    void UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded);
    void UpdateReferenceSystem(bool HasReference, bool EqualCoolCap);
    void AssignReferenceCoolingCap(TFrameSuctionSide& ARefFrame, bool EqualCoolCap);
    void AssignZeroReferenceCoolingCap(TFrameSuctionSide& ARefFrame, bool EqualCoolCap);
    void CapacityChange();
    void SetFromDLL(bool) {}

    // The design evaporation temperature, temperature display unit.
    double EvaporationTemperature() const;
    int FrameHeight() const { return sizeHint().height(); }
    bool IsLTPack() const { return FIsLTPack; }
    // The pump pressure increases last confirmed in the pump dialog
    // (pressure-difference display unit); -1 before.
    double DPRefDefault = -1.0;
    double DPCO2Default = -1.0;

    QSize sizeHint() const override;

    TTeVariableChangedEvent OnTeVariableChanged;

    // ---- controls ------------------------------------------------------------------
    TvbkCheckCollapse* GBSuctionSide;
    QWidget* PanelCoolCap;
    TvbkCheckCollapse* GBCoolingCapacity;
    QPushButton* BtnQeProfile;
    QComboBox* CBQeProfile;
    TvbkNumInp* EditQeSize;
    QPushButton* BtnSuggestedQe;
    TvbkEnabledPanel* EPProfileDetails;
    TvbkNumInp* EditQeTamb100;
    TvbkNumInp* EditQeChangeWithAmb;
    TvbkNumInp* EditQeLimit;
    QPushButton* BtnQeHelp;
    QWidget* PanelRest;
    TvbkCheckCollapse* GBDryExpansion;
    TvbkNumInp* EditDTshTot;
    TvbkNumInp* EditDTshNonUse;
    TvbkCheckCollapse* GBFloodedEvaporator;
    TvbkCheckCollapse* CGBForcedCirculation;
    TvbkNumInp* EditPumpPower;
    QPushButton* BtnNominalPumpPower;
    QRadioButton* RBPropCoolPumpPower;
    QRadioButton* RBCstCoolPumpPower;
    TvbkCheckCollapse* CGBSecondary;
    TvbkNumInp* EditSecPumpPower;
    QRadioButton* RBPropSecPumpPower;
    QRadioButton* RBCstSecPumpPower;
    TvbkCheckCollapse* CGBNonStandardVapourEjector;
    TvbkNumInp* EditVapourEjectorTeNom;
    TvbkNumInp* EditVapourEjectorPgcNom;
    TvbkNumInp* EditVapourEjectorDTshNom;
    TvbkNumInp* EditVapourEjectorTgoNom;
    TvbkNumInp* EditVapourEjectorTintermNom;
    TvbkNumInp* EditVapourEjectorEntrainmentNom;
    TvbkMathLabel* LblVapourEjectorEntrainmentNom;
    QPushButton* BtnSuggestedEntrainment;
    TvbkCheckCollapse* GBEvaporationTemperature;
    QRadioButton* RBTeKnown;
    QPushButton* BtnTeProfile;
    QComboBox* CBTeProfile;
    TvbkNumInp* EditTeSize;
    QRadioButton* RBKnownEvapSize;
    TvbkNumInp* EditTSupply;
    TvbkCheckCollapse* CGBNonStandardAirEvap;
    TvbkNumInp* EditDTNom;
    TvbkNumInp* EditQeNom;
    TvbkCheckCollapse* GBOptions;
    TvbkNumInp* EditEtaT;
    TvbkNumInp* EditCO2PumpPower;
    QPushButton* BtnNominalCO2PumpPower;
    QRadioButton* RBPropCo2PumpPower;
    QRadioButton* RBCstCo2PumpPower;
    TvbkNumInp* EditPIntermediate;
    TvbkNumInp* EditDTCascade;
    TvbkNumInp* EditEtaInterm;
    TvbkNumInp* EditDTshLiquidInjection;
    TvbkNumInp* EditEtaSucAccum;
    TvbkNumInp* EditEjectorPmin;
    TvbkMathLabel* LblEjectorPminCap;

    // The caption and unit labels of an edit.
    QLabel* CaptionLabel(const TvbkNumInp* Edit) const;
    QLabel* UnitLabel(const TvbkNumInp* Edit) const;
    // The edit's row (caption, edit, unit and its buttons) is not hidden.
    bool RowShown(const TvbkNumInp* Edit) const;

private:
    TFrameSuctionSide(QWidget* AOwner, TvbkProductVersionHandler& AVersionHandler);
    void BuildForm();
    TvbkNumInp* AddEdit(QWidget* Parent, const char* Name, QLabel* Caption, TvbkEditQuantity Kind, int Decimals,
                        double MinSI, double MaxSI, const char* FixedUnit = nullptr);
    void SetRowVisible(TvbkNumInp* Edit, bool Visible);
    void EnableRow(TvbkNumInp* Edit, bool Enabled);
    void UpdateUnitLabels();

    double SuggestedCoolingCapacity() const;
    void ChooseEvaporatorType();
    void UpdateStandardEvaporator();
    void UpdateStandardEjector();
    void ShowEjectorDesign();
    void ExpandGroups();
    void NeedSizeChanged();
    void FillTeProfiles();

    // Handlers.
    void BtnQeProfileClick();
    void CBQeProfileChange();
    void BtnSuggestedQeClick();
    void BtnQeHelpClick();
    void BtnTeProfileClick();
    void CBTeProfileChange();
    void RBTeKnownClick();
    void BtnNominalPumpPowerClick(bool CO2);
    void CGBSecondaryCheck();
    void CGBNonStandardAirEvapCheck();
    void CGBNonStandardVapourEjectorCheck();
    void BtnSuggestedEntrainmentClick();
    void EditPIntermediateChange();

    bool FIsLTPack = false;
    TvbkPackSystem* FSystem = nullptr;
    double FSuggestedQe = 0.0;
    TvbkSuctionSide* FSuctionSide = nullptr;
    TvbkPackProperties* FPackProps = nullptr;
    std::vector<std::shared_ptr<TvbkProfileFile>> FTeProfilesStore;
    std::vector<std::shared_ptr<TvbkProfileFile>> FQeProfilesList;
    bool FAlwaysExpanded = false;
    TvbkProfileStore* FQeProfileStore = nullptr;
    TvbkProductVersionHandler* FProductVersionHandler;
    std::unique_ptr<TvbkFrameEdits> FEdits;
};
