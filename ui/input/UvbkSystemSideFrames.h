// What the system frame needs of the refrigeration side frames and the pack
// configuration frames it hosts: the side-frame protocol as an interface,
// and the place where the program registers the makers of those frames. A
// system frame built while a maker is missing simply has no frame in that
// slot; the heat-pump frames are hosted directly. Main thread only.
#pragma once

#include "UvbkPlatformColors.h"

#include <functional>
#include <memory>

class QWidget;
class TvbkBalloonHint;
class TvbkInputWarningList;
class TvbkNumInp;
class TvbkPackSystem;
class TvbkProductVersionHandler;
class TvbkProfileStore;

// The calls every side frame of a system page answers.
class TvbkSystemSideFrame {
public:
    virtual ~TvbkSystemSideFrame() = default;
    // The frame's widget, owned by the panel that hosts it.
    virtual QWidget* Widget() = 0;
    virtual void GetValues() = 0;
    virtual void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning) = 0;
    virtual void UpdateUnits() = 0;
    virtual void UpdateOptions() = 0;
    virtual void UpdateSystem() = 0;
    virtual void UpdatePackName() = 0;
    virtual void UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded) = 0;
    virtual void CapacityChange() = 0;
    virtual int FrameHeight() = 0;
    // Raised after the frame took another size.
    std::function<void()> OnSizeChanged;
};

// A refrigeration suction side (MT or LT).
class TvbkSystemSuctionFrame : public TvbkSystemSideFrame {
public:
    virtual void SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QeProfileStore) = 0;
    virtual void UpdateReferenceSystem(bool HasReference, bool EqualCoolCap) = 0;
    virtual void AssignReferenceCoolingCap(TvbkSystemSuctionFrame& ARefFrame, bool EqualCoolCap) = 0;
    virtual void AssignZeroReferenceCoolingCap(TvbkSystemSuctionFrame& ARefFrame, bool EqualCoolCap) = 0;
    // The shown evaporating temperature (display unit).
    virtual double EvaporationTemperature() = 0;
    virtual TvbkNumInp* EditQeSize() = 0;
    virtual TvbkNumInp* EditTeSize() = 0;
    virtual TvbkNumInp* EditPIntermediate() = 0;
    // Raised when the evaporating temperature becomes variable or constant.
    std::function<void(bool Variable)> OnTeVariableChanged;
};

// A refrigeration discharge side (MT or LT).
class TvbkSystemDischargeFrame : public TvbkSystemSideFrame {
public:
    virtual void SetValues(TvbkPackSystem& System, bool IsLTPack) = 0;
    virtual void SetVariableTe(bool Value) = 0;
    virtual TvbkNumInp* EditTcMinSub() = 0;
    // Asked by the discharge side: the cooling capacity (W) and the
    // evaporating temperature (K) of the suction side of its stage.
    std::function<double()> OnGetReferenceCooling;
    std::function<double()> OnGetEvapTemp;
};

// A pack configuration frame (MT or LT); it edits the pack directly.
class TvbkSystemPackFrame {
public:
    virtual ~TvbkSystemPackFrame() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetValues(TvbkPackSystem& System, bool IsLTPack) = 0;
    virtual void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning) = 0;
    virtual void UpdateUnits() = 0;
    virtual void UpdatePackName() = 0;
    // Raised after the pack's capacity changed.
    std::function<void()> OnPackCapacityChanged;
};

// The makers; each gets the hosting panel as parent.
struct TvbkSystemFrameMakers {
    std::function<std::unique_ptr<TvbkSystemSuctionFrame>(QWidget* Parent,
                                                          TvbkProductVersionHandler& Handler)>
        SuctionSide;
    std::function<std::unique_ptr<TvbkSystemDischargeFrame>(QWidget* Parent,
                                                            TvbkProductVersionHandler& Handler)>
        DischargeSide;
    std::function<std::unique_ptr<TvbkSystemPackFrame>(QWidget* Parent, TvbkProductVersionHandler& Handler)>
        PackConfig;
};

// The program's makers: the refrigeration suction and discharge sides and
// the pack configuration frame by default (tests put stand-ins here).
TvbkSystemFrameMakers& SystemFrameMakers();
// The makers of the frames this library has (what SystemFrameMakers starts
// with).
TvbkSystemFrameMakers DefaultSystemFrameMakers();
