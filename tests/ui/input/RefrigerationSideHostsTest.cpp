// The refrigeration side frames hosted through the library's default makers:
// the calls reach the frames, the discharge side asks its suction side for
// the reference capacity and the evaporating temperature through the
// bridged events, a click on "Known evaporator size:" reaches the system
// frame's handler, and a system frame built with the default makers
// holds both frames of each kind (the pack configuration frames too) and
// writes a system back through them.
#include "UvbkSystemSideFrames.h"

#include "CompressorDatabaseTestSupport.h"
#include "CvbkCheckCollapse.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "CvbkProfileStore.h"
#include "FDischargeSide.h"
#include "FPackConfig.h"
#include "FSuctionSide.h"
#include "FSystem.h"
#include "ProfileTestSupport.h"
#include "SideFrameTestSupport.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.CondUnit.SuctionSide.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class RefrigerationSideHosts : public ::testing::Test {
protected:
    RefrigerationSideHosts() : Makers(DefaultSystemFrameMakers()) {}

    sidetest::UnitsGuard Units;
    testsupport::ProfileFolders Folders;
    TvbkProfileStore Store;
    TvbkSystemFrameMakers Makers;
    QWidget Host;
};

}  // namespace

TEST_F(RefrigerationSideHosts, CallsReachTheFramesAndTheEventsAreBridged)
{
    ASSERT_TRUE(Makers.SuctionSide);
    ASSERT_TRUE(Makers.DischargeSide);
    std::unique_ptr<TvbkSystemSuctionFrame> suction = Makers.SuctionSide(&Host, *Folders.Handler);
    std::unique_ptr<TvbkSystemDischargeFrame> discharge = Makers.DischargeSide(&Host, *Folders.Handler);
    auto* suctionFrame = dynamic_cast<TFrameSuctionSide*>(suction->Widget());
    auto* dischargeFrame = dynamic_cast<TFrameDischargeSide*>(discharge->Widget());
    ASSERT_NE(suctionFrame, nullptr);
    ASSERT_NE(dischargeFrame, nullptr);
    EXPECT_EQ(suctionFrame->parentWidget(), &Host);
    EXPECT_EQ(suction->EditQeSize(), suctionFrame->EditQeSize);
    EXPECT_EQ(suction->EditTeSize(), suctionFrame->EditTeSize);
    EXPECT_EQ(suction->EditPIntermediate(), suctionFrame->EditPIntermediate);
    EXPECT_EQ(discharge->EditTcMinSub(), dischargeFrame->EditTcMinSub);

    TvbkPackSystem system;
    system.Properties().Pack().SetDimensioningQe(25000.0);
    system.Properties().SuctionSide().TeProfile().DimValue().SetValue(4.0);
    TvbkFreeCooling& fc = system.Properties().DischargeSide().FreeCooling();
    fc.FreeCooling = true;
    fc.FreeCoolType = fcOnOff;
    fc.FreeCoolOn.SetValue(6.0);
    fc.TSupply.SetValue(20.0);
    fc.FreeCoolerDesign().NonStandard = false;
    // As the system frame binds them.
    discharge->OnGetReferenceCooling = [&] { return CoolingCapacityToSI(suction->EditQeSize()->Value()); };
    discharge->OnGetEvapTemp = [&] { return TemperatureToSI(suction->EvaporationTemperature()); };
    std::vector<bool> variable;
    suction->OnTeVariableChanged = [&](bool Value) { variable.push_back(Value); };

    suction->SetValues(system, false, &Store);
    discharge->SetValues(system, false);
    // The standard free cooler is sized for the suction side's 25 kW.
    EXPECT_NEAR(dischargeFrame->EditQNomFC->Value(), 25.0, 1e-9);
    // Start 6 degC above Te 4 degC: the warning through the bridged Te.
    TvbkInputWarningList warnings;
    discharge->AddWarnings(warnings, nullptr);
    ASSERT_EQ(warnings.Count(), 1);
    EXPECT_NE(warnings.Items(0)->WarningDetails().at(0).indexOf(QStringLiteral("(4.0 °C)")), -1);

    sidetest::ShowInHost(Host, *suctionFrame);
    variable.clear();
    sidetest::Click(*suctionFrame->RBKnownEvapSize);
    ASSERT_EQ(variable.size(), 1u);
    EXPECT_TRUE(variable.back());

    suction->GetValues();
    discharge->GetValues();
    EXPECT_FALSE(system.Properties().SuctionSide().TeKnown);
    EXPECT_TRUE(system.Properties().DischargeSide().FreeCooling().FreeCooling);
    EXPECT_GT(suction->FrameHeight(), 100);
    EXPECT_GT(discharge->FrameHeight(), 100);

    // The reference copy between two hosted suction sides.
    std::unique_ptr<TvbkSystemSuctionFrame> other = Makers.SuctionSide(&Host, *Folders.Handler);
    TvbkPackSystem second;
    second.Properties().Pack().SetDimensioningQe(10000.0);
    other->SetValues(second, false, &Store);
    other->AssignReferenceCoolingCap(*suction, true);
    EXPECT_NEAR(other->EditQeSize()->Value(), 25.0, 1e-9);
    other->AssignZeroReferenceCoolingCap(*suction, true);
    EXPECT_NEAR(other->EditQeSize()->Value(), 0.0, 0.0);
}

TEST_F(RefrigerationSideHosts, SystemFrameHostsTheRegisteredFrames)
{
    // The pack frames generate their hidden packs in the global database.
    inputtest::TCompressorDatabase database(false);
    TvbkSystemFrameMakers& global = SystemFrameMakers();
    const TvbkSystemFrameMakers before = global;
    global = DefaultSystemFrameMakers();
    std::unique_ptr<TFrameSystem> frame(TFrameSystem::CreateVersion(nullptr, *Folders.Handler));
    global = before;
    const auto suctions = frame->findChildren<TFrameSuctionSide*>();
    const auto discharges = frame->findChildren<TFrameDischargeSide*>();
    EXPECT_EQ(suctions.size(), 2);
    EXPECT_EQ(discharges.size(), 2);
    EXPECT_EQ(frame->findChildren<TFramePackConfig*>().size(), 2);

    TvbkPackSystem system;
    system.SetSystemName("Store");
    system.SetPackNameSuffix(" MT", " LT");
    system.SetSystemType(stTwoOneStage);
    system.Properties().SuctionSide().DTshTot.SetSIValue(12.5);
    system.LTProperties().SuctionSide().DTshTot.SetSIValue(14.5);
    system.LTProperties().DischargeSide().SetCondenserType(ctDryCooler);
    TvbkProfileStore lt;
    frame->SetValues(system, &Store, &lt, nullptr, nullptr);
    for (TFrameSuctionSide* s : suctions) {
        EXPECT_NEAR(s->EditDTshTot->Value(), s->IsLTPack() ? 14.5 : 12.5, 1e-12);
    }
    for (TFrameDischargeSide* d : discharges) {
        EXPECT_EQ(d->RBDryCooler->isChecked(), d->IsLTPack());
        EXPECT_EQ(d->System(), &system);
    }
    frame->GetValues();
    EXPECT_NEAR(system.LTProperties().SuctionSide().DTshTot.GetSIValue(), 14.5, 1e-12);
    EXPECT_EQ(system.LTProperties().DischargeSide().CondenserType(), ctDryCooler);
    EXPECT_EQ(system.Properties().DischargeSide().CondenserType(), ctAirCooled);
}
