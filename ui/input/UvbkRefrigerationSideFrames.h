// The refrigeration suction-side and discharge-side frames as the system
// frame hosts them: each adapter makes its frame on the hosting panel and
// passes the side-frame calls on; RegisterRefrigerationSideFrames puts
// their makers into the system frame's makers (the program calls it once
// at start-up with SystemFrameMakers()). Main thread only.
#pragma once

#include "UvbkSystemSideFrames.h"

#include <QPointer>

class TFrameDischargeSide;
class TFrameSuctionSide;

class TvbkSuctionSideHost : public TvbkSystemSuctionFrame {
public:
    TvbkSuctionSideHost(QWidget* Parent, TvbkProductVersionHandler& Handler);

    // The hosted frame; nullptr once its panel has destroyed it.
    TFrameSuctionSide* Frame() const { return FFrame.data(); }

    QWidget* Widget() override;
    void GetValues() override;
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning) override;
    void UpdateUnits() override;
    void UpdateOptions() override;
    void UpdateSystem() override;
    void UpdatePackName() override;
    void UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded) override;
    void CapacityChange() override;
    int FrameHeight() override;
    void SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QeProfileStore) override;
    void UpdateReferenceSystem(bool HasReference, bool EqualCoolCap) override;
    // The reference must be a suction side hosted the same way.
    void AssignReferenceCoolingCap(TvbkSystemSuctionFrame& ARefFrame, bool EqualCoolCap) override;
    void AssignZeroReferenceCoolingCap(TvbkSystemSuctionFrame& ARefFrame, bool EqualCoolCap) override;
    double EvaporationTemperature() override;
    TvbkNumInp* EditQeSize() override;
    TvbkNumInp* EditTeSize() override;
    TvbkNumInp* EditPIntermediate() override;

private:
    TFrameSuctionSide& Checked() const;
    QPointer<TFrameSuctionSide> FFrame;
};

class TvbkDischargeSideHost : public TvbkSystemDischargeFrame {
public:
    TvbkDischargeSideHost(QWidget* Parent, TvbkProductVersionHandler& Handler);

    TFrameDischargeSide* Frame() const { return FFrame.data(); }

    QWidget* Widget() override;
    void GetValues() override;
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning) override;
    void UpdateUnits() override;
    void UpdateOptions() override;
    void UpdateSystem() override;
    void UpdatePackName() override;
    void UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded) override;
    void CapacityChange() override;
    int FrameHeight() override;
    void SetValues(TvbkPackSystem& System, bool IsLTPack) override;
    void SetVariableTe(bool Value) override;
    TvbkNumInp* EditTcMinSub() override;

private:
    TFrameDischargeSide& Checked() const;
    QPointer<TFrameDischargeSide> FFrame;
};

// Sets the SuctionSide and DischargeSide makers.
void RegisterRefrigerationSideFrames(TvbkSystemFrameMakers& Makers);
