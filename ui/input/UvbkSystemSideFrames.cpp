/*
 * Adapts the refrigeration side frames and the pack configuration frame to the interfaces the
 * system frame talks to, and supplies the factories that build them. Calls go down through a slot
 * to the wrapped frame; questions and notices come back up through std::function members that the
 * host may leave unset. The two side slots also keep their frame at its size hint and tell the
 * host when that changed its size. The parent widget owns the wrapped frame while the maker's
 * caller owns the slot, so the slot must live as long as the frame can raise its callbacks.
 */
#include "UvbkSystemSideFrames.h"

#include "FDischargeSide.h"
#include "FPackConfig.h"
#include "FSuctionSide.h"

#include <utility>

namespace {

// The refrigeration discharge-side frame behind the system frame's
// interface; the frame takes the size it asks for.
class TvbkDischargeSideSlot : public TvbkSystemDischargeFrame {
public:
    TvbkDischargeSideSlot(QWidget* Parent, TvbkProductVersionHandler& Handler)
        : FFrame(TFrameDischargeSide::CreateVersion(Parent, Handler))
    {
        // The answer travels through the reference parameter. While the host has set no callback,
        // Capacity keeps the value the frame passed in, so the frame's own starting value counts.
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
        // The frame can also change size on its own, outside the calls below; this hook brings
        // such a change to the host through Fit.
        FFrame->OnSizeChanged = [this](QObject*) { Fit(); };
        // The first fit happens before the host can have set OnSizeChanged, so it passes without a
        // notice; the host has to read the starting height itself.
        Fit();
    }
    QWidget* Widget() override { return FFrame; }
    void SetValues(TvbkPackSystem& System, bool IsLTPack) override
    {
        FFrame->SetValues(System, IsLTPack);
        Fit();
    }
    void GetValues() override { FFrame->GetValues(); }
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning) override
    {
        FFrame->AddWarnings(InputWarnings, BHWarning);
    }
    void UpdateUnits() override { FFrame->UpdateUnits(); }
    void UpdateOptions() override { FFrame->UpdateOptions(); }
    void UpdateSystem() override
    {
        FFrame->UpdateSystem();
        Fit();
    }
    void UpdatePackName() override { FFrame->UpdatePackName(); }
    void UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded) override
    {
        FFrame->UpdateUseThemes(DoUseThemes, AHeaderColor, AlwaysExpanded);
        Fit();
    }
    void CapacityChange() override { FFrame->CapacityChange(); }
    // Taken from the size hint and not from the current size, so the answer is right even before
    // Fit has applied a new hint.
    int FrameHeight() override { return FFrame->sizeHint().height(); }
    void SetVariableTe(bool Value) override { FFrame->SetVariableTe(Value); }
    TvbkNumInp* EditTcMinSub() override { return FFrame->EditTcMinSub; }

private:
    // Brings the frame to its size hint and raises OnSizeChanged only if the size differed. With a
    // hint of 300 x 200 and a size of 300 x 180 it resizes and notifies once; the next call finds
    // both equal and stays silent. That comparison also lets a host handler call back into the
    // slot without starting an endless round.
    void Fit()
    {
        if (FFrame->size() != FFrame->sizeHint()) {
            FFrame->resize(FFrame->sizeHint());
            if (OnSizeChanged) {
                OnSizeChanged();
            }
        }
    }

    // Not deleted here: the frame was created with the hosting panel as its Qt parent.
    TFrameDischargeSide* FFrame;
};

// The refrigeration suction-side frame behind the system frame's
// interface; the frame takes the size it asks for after every call that
// can change it.
class TvbkSuctionSideSlot : public TvbkSystemSuctionFrame {
public:
    TvbkSuctionSideSlot(QWidget* Parent, TvbkProductVersionHandler& Handler)
        : FFrame(TFrameSuctionSide::CreateVersion(Parent, Handler))
    {
        // Passes the switch between variable and constant evaporating temperature on to the host,
        // which can hand it to the discharge side with SetVariableTe.
        FFrame->OnTeVariableChanged = [this](QObject*, bool Variable) {
            if (OnTeVariableChanged) {
                OnTeVariableChanged(Variable);
            }
        };
        Fit();
    }
    QWidget* Widget() override { return FFrame; }
    void SetValues(TvbkPackSystem& System, bool IsLTPack, TvbkProfileStore* QeProfileStore) override
    {
        FFrame->SetValues(System, IsLTPack, QeProfileStore);
        Fit();
    }
    void GetValues() override { FFrame->GetValues(); }
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning) override
    {
        FFrame->AddWarnings(InputWarnings, BHWarning);
        Fit();
    }
    void UpdateUnits() override { FFrame->UpdateUnits(); }
    void UpdateOptions() override
    {
        FFrame->UpdateOptions();
        Fit();
    }
    void UpdateSystem() override
    {
        FFrame->UpdateSystem();
        Fit();
    }
    void UpdatePackName() override { FFrame->UpdatePackName(); }
    void UpdateUseThemes(bool DoUseThemes, TColor AHeaderColor, bool AlwaysExpanded) override
    {
        FFrame->UpdateUseThemes(DoUseThemes, AHeaderColor, AlwaysExpanded);
        Fit();
    }
    void CapacityChange() override
    {
        FFrame->CapacityChange();
        Fit();
    }
    int FrameHeight() override { return FFrame->FrameHeight(); }
    void UpdateReferenceSystem(bool HasReference, bool EqualCoolCap) override
    {
        FFrame->UpdateReferenceSystem(HasReference, EqualCoolCap);
        Fit();
    }
    // The reference arrives as an interface, but the wrapped frame needs the concrete type, so it
    // is recovered from the other slot's widget. If that slot hosts another kind of widget, the
    // cast gives null and the call does nothing.
    void AssignReferenceCoolingCap(TvbkSystemSuctionFrame& ARefFrame, bool EqualCoolCap) override
    {
        if (auto* ref = dynamic_cast<TFrameSuctionSide*>(ARefFrame.Widget())) {
            FFrame->AssignReferenceCoolingCap(*ref, EqualCoolCap);
        }
    }
    void AssignZeroReferenceCoolingCap(TvbkSystemSuctionFrame& ARefFrame, bool EqualCoolCap) override
    {
        if (auto* ref = dynamic_cast<TFrameSuctionSide*>(ARefFrame.Widget())) {
            FFrame->AssignZeroReferenceCoolingCap(*ref, EqualCoolCap);
        }
    }
    double EvaporationTemperature() override { return FFrame->EvaporationTemperature(); }
    TvbkNumInp* EditQeSize() override { return FFrame->EditQeSize; }
    TvbkNumInp* EditTeSize() override { return FFrame->EditTeSize; }
    TvbkNumInp* EditPIntermediate() override { return FFrame->EditPIntermediate; }

private:
    // Same rule as in the discharge slot: resize and notify only on a real difference. This slot
    // hooks no size notice of the frame, so a newly forwarded call that can alter the layout needs
    // its own Fit afterwards.
    void Fit()
    {
        if (FFrame->size() != FFrame->sizeHint()) {
            FFrame->resize(FFrame->sizeHint());
            if (OnSizeChanged) {
                OnSizeChanged();
            }
        }
    }

    TFrameSuctionSide* FFrame;
};

// The pack configuration frame behind the system frame's interface.
class TvbkPackConfigSlot : public TvbkSystemPackFrame {
public:
    TvbkPackConfigSlot(QWidget* Parent, TvbkProductVersionHandler& Handler)
        : FFrame(TFramePackConfig::CreateVersion(Parent, Handler))
    {
        // The capacity notice carries no value; the host has to fetch the new capacity from the
        // pack.
        FFrame->OnPackCapacityChanged = [this](QObject*) {
            if (OnPackCapacityChanged) {
                OnPackCapacityChanged();
            }
        };
    }
    QWidget* Widget() override { return FFrame; }
    void SetValues(TvbkPackSystem& System, bool IsLTPack) override { FFrame->SetValues(System, IsLTPack); }
    void AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning) override
    {
        FFrame->AddWarnings(InputWarnings, BHWarning);
    }
    void UpdateUnits() override { FFrame->UpdateUnits(); }
    void UpdatePackName() override { FFrame->UpdatePackName(); }

private:
    TFramePackConfig* FFrame;
};

}  // namespace

// Builds a fresh set on each call, so changing the result does not touch the registered makers.
// The lambdas capture nothing and can be copied freely.
TvbkSystemFrameMakers DefaultSystemFrameMakers()
{
    TvbkSystemFrameMakers makers;
    makers.DischargeSide = [](QWidget* Parent, TvbkProductVersionHandler& Handler) {
        // The slot is handed out as its interface; deleting it through that pointer works because
        // the interface has a virtual destructor.
        return std::unique_ptr<TvbkSystemDischargeFrame>(
            std::make_unique<TvbkDischargeSideSlot>(Parent, Handler));
    };
    makers.SuctionSide = [](QWidget* Parent, TvbkProductVersionHandler& Handler) {
        return std::unique_ptr<TvbkSystemSuctionFrame>(
            std::make_unique<TvbkSuctionSideSlot>(Parent, Handler));
    };
    makers.PackConfig = [](QWidget* Parent, TvbkProductVersionHandler& Handler) {
        return std::unique_ptr<TvbkSystemPackFrame>(std::make_unique<TvbkPackConfigSlot>(Parent, Handler));
    };
    return makers;
}

TvbkSystemFrameMakers& SystemFrameMakers()
{
    // Created on the first call and then shared by all callers. As it is returned by reference, a
    // maker assigned here takes effect for frames built afterwards and leaves existing ones as
    // they are.
    static TvbkSystemFrameMakers makers = DefaultSystemFrameMakers();
    return makers;
}
