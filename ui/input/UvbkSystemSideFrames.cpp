#include "UvbkSystemSideFrames.h"

#include "FDischargeSide.h"

#include <utility>

namespace {

// The refrigeration discharge-side frame behind the system frame's
// interface; the frame takes the size it asks for.
class TvbkDischargeSideSlot : public TvbkSystemDischargeFrame {
public:
    TvbkDischargeSideSlot(QWidget* Parent, TvbkProductVersionHandler& Handler)
        : FFrame(TFrameDischargeSide::CreateVersion(Parent, Handler))
    {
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
        FFrame->OnSizeChanged = [this](QObject*) { Fit(); };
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
    int FrameHeight() override { return FFrame->sizeHint().height(); }
    void SetVariableTe(bool Value) override { FFrame->SetVariableTe(Value); }
    TvbkNumInp* EditTcMinSub() override { return FFrame->EditTcMinSub; }

private:
    void Fit()
    {
        if (FFrame->size() != FFrame->sizeHint()) {
            FFrame->resize(FFrame->sizeHint());
            if (OnSizeChanged) {
                OnSizeChanged();
            }
        }
    }

    TFrameDischargeSide* FFrame;
};

}  // namespace

TvbkSystemFrameMakers DefaultSystemFrameMakers()
{
    TvbkSystemFrameMakers makers;
    makers.DischargeSide = [](QWidget* Parent, TvbkProductVersionHandler& Handler) {
        return std::unique_ptr<TvbkSystemDischargeFrame>(
            std::make_unique<TvbkDischargeSideSlot>(Parent, Handler));
    };
    return makers;
}

TvbkSystemFrameMakers& SystemFrameMakers()
{
    static TvbkSystemFrameMakers makers = DefaultSystemFrameMakers();
    return makers;
}
