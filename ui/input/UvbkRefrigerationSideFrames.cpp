/*
 * Adapts the suction and discharge frames to the interfaces through which the system frame drives
 * its sides. Each host creates its frame on the given panel, hooks the frame's events to its own
 * callbacks and forwards calls to the frame. The frame is held by a QPointer, which does not own
 * it and turns null when Qt destroys the frame. Forwarded calls therefore pass through Checked(),
 * which throws once the frame is gone.
 */
#include "UvbkRefrigerationSideFrames.h"

#include "FDischargeSide.h"
#include "FSuctionSide.h"
#include "Zav.Base.PlatformExceptions.h"

#include <QLayout>

namespace {

// Does not return, so the dereference after it in both Checked() methods is reached only with a
// live frame.
void Gone()
{
    throw Exception("The side frame has been destroyed with its panel");
}

}  // namespace

// ---- suction side ---------------------------------------------------------------------

TvbkSuctionSideHost::TvbkSuctionSideHost(QWidget* Parent, TvbkProductVersionHandler& Handler)
    : FFrame(TFrameSuctionSide::CreateVersion(Parent, Handler))
{
    // Drops the sender and passes on only the flag. The host's callback is looked up when the
    // event fires, so it can be set or replaced after construction; while it is empty the event is
    // ignored.
    FFrame->OnTeVariableChanged = [this](QObject*, bool Value) {
        if (OnTeVariableChanged) {
            OnTeVariableChanged(Value);
        }
    };
}

// Tests the pointer afresh on each call, because the panel may have destroyed the frame since the
// last one. It is const yet gives a mutable frame, as the host's constness does not extend to what
// it points at.
TFrameSuctionSide& TvbkSuctionSideHost::Checked() const
{
    if (FFrame.isNull()) {
        Gone();
    }
    return *FFrame;
}

// Bypasses Checked(), so a caller gets nullptr for a destroyed frame instead of an exception and
// can use this to ask whether the frame still exists.
QWidget* TvbkSuctionSideHost::Widget()
{
    return FFrame.data();
}

void TvbkSuctionSideHost::GetValues()
{
    Checked().GetValues();
}

void TvbkSuctionSideHost::AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning)
{
    Checked().AddWarnings(InputWarnings, BHWarning);
}

void TvbkSuctionSideHost::UpdateUnits()
{
    Checked().UpdateUnits();
}

void TvbkSuctionSideHost::UpdateOptions()
{
    Checked().UpdateOptions();
}

void TvbkSuctionSideHost::UpdateSystem()
{
    Checked().UpdateSystem();
}

void TvbkSuctionSideHost::UpdatePackName()
{
    Checked().UpdatePackName();
}

void TvbkSuctionSideHost::UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded)
{
    Checked().UpdateUseThemes(DoUseThemes, AHeaderColor, AlwaysExpanded);
}

void TvbkSuctionSideHost::CapacityChange()
{
    Checked().CapacityChange();
}

int TvbkSuctionSideHost::FrameHeight()
{
    return Checked().FrameHeight();
}

void TvbkSuctionSideHost::SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QeProfileStore)
{
    Checked().SetValues(System, IsLTPack, QeProfileStore);
}

void TvbkSuctionSideHost::UpdateReferenceSystem(bool HasReference, bool EqualCoolCap)
{
    Checked().UpdateReferenceSystem(HasReference, EqualCoolCap);
}

void TvbkSuctionSideHost::AssignReferenceCoolingCap(TvbkSystemSuctionFrame& ARefFrame, bool EqualCoolCap)
{
    // The cast is to a reference, so another implementation of the interface ends in std::bad_cast
    // and not in a null pointer. Checked() runs for both hosts: a reference whose frame has been
    // destroyed throws as well.
    Checked().AssignReferenceCoolingCap(dynamic_cast<TvbkSuctionSideHost&>(ARefFrame).Checked(), EqualCoolCap);
}

void TvbkSuctionSideHost::AssignZeroReferenceCoolingCap(TvbkSystemSuctionFrame& ARefFrame, bool EqualCoolCap)
{
    Checked().AssignZeroReferenceCoolingCap(dynamic_cast<TvbkSuctionSideHost&>(ARefFrame).Checked(), EqualCoolCap);
}

double TvbkSuctionSideHost::EvaporationTemperature()
{
    return Checked().EvaporationTemperature();
}

TvbkNumInp* TvbkSuctionSideHost::EditQeSize()
{
    // Hands out the frame's own edit, not its value, so the caller works directly on the control
    // the user sees.
    return Checked().EditQeSize;
}

TvbkNumInp* TvbkSuctionSideHost::EditTeSize()
{
    return Checked().EditTeSize;
}

TvbkNumInp* TvbkSuctionSideHost::EditPIntermediate()
{
    return Checked().EditPIntermediate;
}

// ---- discharge side -------------------------------------------------------------------

TvbkDischargeSideHost::TvbkDischargeSideHost(QWidget* Parent, TvbkProductVersionHandler& Handler)
    : FFrame(TFrameDischargeSide::CreateVersion(Parent, Handler))
{
    // The frame asks through an out parameter and the host's callback answers with a return value.
    // With no callback set, Capacity keeps whatever the frame put in before asking; the
    // evaporation temperature below works the same way.
    FFrame->OnGetReferenceCooling = [this](QObject*, double& Capacity) {
        if (OnGetReferenceCooling) {
            Capacity = OnGetReferenceCooling();
        }
    };
    FFrame->OnGetEvapTemp = [this](QObject*, double& EvapTemp) {
        if (OnGetEvapTemp) {
            EvapTemp = OnGetEvapTemp();
        }
    };
}

TFrameDischargeSide& TvbkDischargeSideHost::Checked() const
{
    if (FFrame.isNull()) {
        Gone();
    }
    return *FFrame;
}

QWidget* TvbkDischargeSideHost::Widget()
{
    return FFrame.data();
}

void TvbkDischargeSideHost::GetValues()
{
    Checked().GetValues();
}

void TvbkDischargeSideHost::AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning)
{
    Checked().AddWarnings(InputWarnings, BHWarning);
}

void TvbkDischargeSideHost::UpdateUnits()
{
    Checked().UpdateUnits();
}

void TvbkDischargeSideHost::UpdateOptions()
{
    Checked().UpdateOptions();
}

void TvbkDischargeSideHost::UpdateSystem()
{
    Checked().UpdateSystem();
}

void TvbkDischargeSideHost::UpdatePackName()
{
    Checked().UpdatePackName();
}

void TvbkDischargeSideHost::UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded)
{
    Checked().UpdateUseThemes(DoUseThemes, AHeaderColor, AlwaysExpanded);
}

void TvbkDischargeSideHost::CapacityChange()
{
    Checked().CapacityChange();
}

int TvbkDischargeSideHost::FrameHeight()
{
    // The height comes from Qt's size hint here, whereas the suction frame computes its own in
    // FrameHeight().
    return Checked().sizeHint().height();
}

void TvbkDischargeSideHost::SetValues(TvbkPackSystem& System, bool IsLTPack)
{
    Checked().SetValues(System, IsLTPack);
}

void TvbkDischargeSideHost::SetVariableTe(bool Value)
{
    Checked().SetVariableTe(Value);
}

TvbkNumInp* TvbkDischargeSideHost::EditTcMinSub()
{
    return Checked().EditTcMinSub;
}

// ---- registration ---------------------------------------------------------------------

void RegisterRefrigerationSideFrames(TvbkSystemFrameMakers& Makers)
{
    // Each call builds a new host together with its frame. The caller owns the host through the
    // unique_ptr, while the frame is created on Parent. Registering again simply replaces both
    // makers.
    Makers.SuctionSide = [](QWidget* Parent, TvbkProductVersionHandler& Handler) {
        return std::unique_ptr<TvbkSystemSuctionFrame>(std::make_unique<TvbkSuctionSideHost>(Parent, Handler));
    };
    Makers.DischargeSide = [](QWidget* Parent, TvbkProductVersionHandler& Handler) {
        return std::unique_ptr<TvbkSystemDischargeFrame>(std::make_unique<TvbkDischargeSideHost>(Parent, Handler));
    };
}
