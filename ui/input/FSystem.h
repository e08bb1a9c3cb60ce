// The input surface of one system of the project: the system type chosen
// from 25 buttons on five pages (two hidden), the system's diagram, the pack
// configuration frames, the suction and heat-pump source sides, the
// discharge sides and the ground-water cooling page, of which it shows
// exactly what the type needs; the reference-system button; and the hub
// that fans every call of the main window out to its sub-frames in a fixed
// order. The refrigeration side frames and the pack configuration frames
// come from the registered makers (UvbkSystemSideFrames.h); the heat-pump
// frames are its own. Main thread only.
#pragma once

#include "UvbkControlEvents.h"
#include "UvbkPlatformColors.h"
#include "UvbkSystemSideFrames.h"
#include "Zav.Pack.Types.h"

#include <QImage>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TFrameDischargeSideHP;
class TFrameSuctionSideHP;
class TFrameSystem;
class TvbkCheckCollapse;
class TvbkEnabledGroupBox;
class TvbkNumInp;
class TvbkPackProperties;

using TSystemPageChangedEvent = std::function<void(QObject* Sender, int PageIndex)>;
using TSystemTypeChangedEvent = std::function<bool(QObject* Sender, TvbkSystemType NewType)>;

// A system page of the main window: the frame and its system.
class TSystemTabSheet : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    TFrameSystem* SysFrame = nullptr;
    TvbkPackSystem* System = nullptr;
};

// The system picture: drawn centred at scale 1, unsmoothed, on white.
class TvbkSystemImage : public QWidget {
public:
    explicit TvbkSystemImage(QWidget* Parent);
    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& Value);
    void Clear();

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage FPicture;
};

class TFrameSystem : public QWidget {
    Q_OBJECT

public:
    // Refused with ENotSupportedException ("Use CreateVersion instead").
    explicit TFrameSystem(QWidget* AOwner);
    static TFrameSystem* CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler);
    ~TFrameSystem() override;

    void SetValues(TvbkPackSystem& System, TvbkProfileStore* QeProfileStoreMT,
                   TvbkProfileStore* QeProfileStoreLT, TvbkProfileStore* QeProfileStoreHP,
                   TvbkProfileStore* QcProfileStore);
    void GetValues();
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning);
    void UpdateUnits();
    void UpdateUseThemes(bool DoUseThemes, bool DoUseCommonColor, TColor ACommonColor, bool AlwaysExpanded);
    void UpdatePackNames();
    void UpdateReferenceSystem(TFrameSystem* ARefFrame, bool HasReference, bool EqualCoolCap,
                               bool EqualHeatCap);
    void AssignReferenceCoolingCap(TFrameSystem& ARefFrame, bool EqualCoolCap);
    void AssignReferenceHeatingCap(TFrameSystem& ARefFrame, bool EqualHeatCap);
    // Follows another frame's page, once both side pages were opened here.
    void SetActivePage(int PageIndex);

    bool AllVisited() const { return FSuctionVisited && FDischargeVisited; }
    void SetAllVisited(bool Value);
    TvbkPackSystem* System() const { return FSystem; }
    TvbkSystemPackFrame* FLTPackConfig() const { return FFLTPackConfig.get(); }
    // The frame's own colour (the main window sets it).
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    // The header colour the last UpdateUseThemes gave the side frames.
    TColor HeaderColor() const { return FHeaderColor; }
    // The diagram as shown, for the report.
    QImage SystemPicture() const;
    // The folder of the system pictures: the program's folder + "System
    // diagrams".
    std::string DiagramFolder() const;
    // Loads the picture of the system's type and options from Folder: every
    // plain file matching the mask, in folder-scan order; the last loaded
    // stays. Nothing matching or nothing readable leaves it empty.
    void LoadSystemDiagram(const std::string& Folder);
    // The mask of the picture files, e.g. "05_10_00_*.*".
    std::string DiagramMask() const;

    TNotifyEvent OnReferenceSystemChanged;
    TNotifyEvent OnSystemTypeChange;
    TSystemPageChangedEvent OnSystemPageChanged;
    TSystemTypeChangedEvent OnSystemCheck;

    // Handlers (public for the main window's wiring and the tests).
    void SystemTypeClick(QRadioButton* Sender);
    void PCSystemTypesChange();
    void PCSystemChange(int Index);
    void RBReferenceSystemClick();
    void CBFloodedEvaporatorClick();
    void CBFloodedEvaporatorLTClick();
    void CGBGWCoolingCheck();
    void CBUseCustomTGroundClick();
    void BtnQClick(QPushButton* Sender);
    void PackCapacityChangedMT();
    void PackCapacityChangedLT();

    // Sub-frames (null where no maker is registered).
    std::unique_ptr<TvbkSystemPackFrame> FFPackConfig;
    std::unique_ptr<TvbkSystemPackFrame> FFLTPackConfig;
    std::unique_ptr<TvbkSystemSuctionFrame> FFSuctionSide;
    std::unique_ptr<TvbkSystemSuctionFrame> FFSuctionSideLT;
    TFrameSuctionSideHP* FFSuctionSideHP = nullptr;
    TFrameSuctionSideHP* FFSuctionSideHPLT = nullptr;
    std::unique_ptr<TvbkSystemDischargeFrame> FFDischargeSide;
    std::unique_ptr<TvbkSystemDischargeFrame> FFDischargeSideLT;
    TFrameDischargeSideHP* FFDischargeSideHP = nullptr;

    QTabWidget* PCSystem;
    QWidget* TSPackConfig;
    QWidget* TSSuctionSide;
    QWidget* TSDischargeSide;
    QWidget* TSGroundWater;
    QRadioButton* RBReferenceSystem;
    QTabWidget* PCSystemTypes;
    std::array<QWidget*, 5> TypePages{};
    QGroupBox* GBSystemOptions;
    QCheckBox* CBFloodedEvaporator;
    QGroupBox* GBSystemOptionsLT;
    QCheckBox* CBFloodedEvaporatorLT;
    TvbkSystemImage* ImageSystem;
    QScrollArea* PanelPacks;
    QWidget* PanelPack;
    QWidget* PanelLTPack;
    QScrollArea* SBSuctionSide;
    QWidget* PanelSuctionProps;
    QWidget* PanelSuctionPropsLT;
    QScrollArea* PanelDischargeProps;
    QTabWidget* PCDischarge;
    QWidget* TSMT;
    QWidget* TSLT;
    QScrollArea* PanelDischargePropsLT;
    // The type buttons by type; 25 to 28 have none.
    std::array<QRadioButton*, SystemTypeCount> FSystemRBs{};

    // The ground-water page.
    TvbkCheckCollapse* CGBGWCooling;
    TvbkEnabledGroupBox* GWGBCooling;
    TvbkNumInp* EditQeDimGW;
    QLabel* LblQeDimGWUnit;
    TvbkNumInp* EditT_gw_cool_out;
    QLabel* LblT_gw_cool_outUnit;
    TvbkEnabledGroupBox* GWGBThermalBalancing;
    TvbkNumInp* EditDT_gw_hot_out;
    QLabel* LblDT_gw_hot_outUnit;
    TvbkNumInp* EditCOP_balance_cooler;
    TvbkNumInp* EditEta_storage;
    TvbkEnabledGroupBox* GWGBCommon;
    TvbkNumInp* EditDP_gw_flow;
    QLabel* LblDP_gw_flowUnit;
    TvbkNumInp* EditEta_GWpump;
    QCheckBox* CBUseCustomTGround;
    QLabel* LblCustomTGroundCap;
    TvbkNumInp* EditCustomTGround;
    QLabel* LblCustomTGroundUnit;
    TvbkEnabledGroupBox* GBMonthlySchedule;
    std::array<QCheckBox*, 13> FHRScheduleGUI{};
    std::array<QPushButton*, 4> BtnQ{};
    QPlainTextEdit* MemoGWStorage;

protected:
    // The pack and side panels follow the frame's size once it is bound.
    void resizeEvent(QResizeEvent* Event) override;
    // The resize of PanelPacks and SBSuctionSide re-arranges their panels.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TFrameSystem(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler);

    void CreateControls();
    void CreateTypeButtons();
    void CreateGroundWaterPage();
    void CreateSubFrames();
    void ShowSystemType();
    void CheckTypeButton(TvbkSystemType AType);
    void RunTypeChange(TvbkSystemType NewType);
    void ArrangePackPanels();
    void ArrangeSidePanels();
    void ShowDischargePages(bool TwoCondensers);
    void SetGroundWaterTabVisible(bool Visible);
    bool GroundWaterTabVisible() const;
    void FillGroundWater();
    void WriteGroundWater();
    void ApplyCustomTGroundRule();
    void SetMonthBoxes();
    void FloodedOptionClick(TvbkPackProperties& Props, const QCheckBox& Box);
    void WriteGroundWaterUnitLabels();
    void AllSideFrames(const std::function<void(TvbkSystemSideFrame&)>& Call);
    void CapacityChangeAll();
    bool IsTwoPack() const;

    TvbkPackSystem* FSystem = nullptr;
    bool FSuctionVisited = false;
    bool FDischargeVisited = false;
    bool FAlwaysExpanded = false;
    bool FIgnoreCapChange = false;
    bool FSafeCall = false;
    bool FValuesAssigned = false;
    bool FArrangePending = false;
    TColor FColor = 0xF0F0F0;
    TColor FHeaderColor = 0xEBEBEB;
    TvbkProductVersionHandler* FProductVersionHandler = nullptr;
    QButtonGroup* FTypeGroup = nullptr;
    int FGroundWaterIndex = -1;
};
