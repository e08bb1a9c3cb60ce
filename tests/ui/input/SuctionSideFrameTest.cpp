// The suction-side frame as a user works it: the dimensioning capacity held
// as a share of the pack's suggestion, the rows each system type shows, the
// evaporation-temperature choice and a Te profile picked in its combo box,
// the standard evaporator and ejector compared with a code-built copy of
// the pack, the two input errors, the pump dialog opened from the frame, a
// change of the unit system and screenshots.
#include "FSuctionSide.h"

#include "CRefrigWrapper.h"
#include "CvbkCheckCollapse.h"
#include "CvbkEnabledPanel.h"
#include "CvbkInputWarnings.h"
#include "CvbkMathLabel.h"
#include "CvbkNumInp.h"
#include "CvbkProfileStore.h"
#include "DNominalPumpPower.h"
#include "FormatDialogTestSupport.h"
#include "ProfileTestSupport.h"
#include "QtTestSupport.h"
#include "SideFrameTestSupport.h"
#include "TestMessageRecorder.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.Evaporator.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using sidetest::MakeSystem;

namespace {

// GoogleTest builds a new fixture for each test, so the folders, the profile store and the frame
// start fresh and no choice carries over. Members are destroyed in reverse order of declaration:
// Host goes before the store, the manufacturer list and the folders that the frame works with.
class SuctionSideFrameTest : public ::testing::Test {
protected:
    // The version handler comes from Folders, so profile files a test writes through Folders.File
    // can appear in the frame's combo boxes. They have to be written before SetValues, as the
    // profile tests below do.
    void SetUp() override { Frame = TFrameSuctionSide::CreateVersion(&Host, *Folders.Handler); }

    void Show() { sidetest::ShowInHost(Host, *Frame); }


    // Declared first and so destroyed last, after the widgets are gone. One test switches the
    // global unit system, which outlives a single fixture.
    sidetest::UnitsGuard Units;
    testsupport::ProfileFolders Folders;
    TvbkManufacturerList Db;
    TvbkProfileStore Store;
    QWidget Host;
    // A plain pointer that the fixture does not delete. The frame is created on Host, which is
    // declared earlier and exists by the time SetUp runs.
    TFrameSuctionSide* Frame = nullptr;
};

}  // namespace

TEST_F(SuctionSideFrameTest, CreateWithoutVersionHandlerIsRefused)
{
    // FAIL records a failure and returns from the test; it does not throw, so the handler below
    // cannot swallow it. Reaching the catch block means Create threw, and the text then shows that
    // it was the intended refusal.
    try {
        TFrameSuctionSide::Create(nullptr);
        FAIL() << "Create must not make a frame";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Use CreateVersion instead");
    }
}

TEST_F(SuctionSideFrameTest, CapacityFollowsThePacksSuggestion)
{
    // 123456 W shown in kW, one decimal.
    TvbkPackSystem single;
    // 123456 W is 123.456 kW and shows as 123.5.
    single.Properties().Pack().SetDimensioningQe(123456.0);
    Frame->SetValues(single, false, &Store);
    EXPECT_NEAR(Frame->EditQeSize->Value(), 123.5, 1e-12);
    EXPECT_EQ(Frame->UnitLabel(Frame->EditQeSize)->text(), QStringLiteral("kW"));
    Frame->GetValues();
    // The share is exactly 100, although 123500 / 123456 would give about 100.04 %. A value left
    // at the suggestion therefore counts as the suggestion itself, and the rounding does not turn
    // it into a typed share.
    EXPECT_DOUBLE_EQ(single.Properties().SuctionSide().RelSize, 100.0);
    // The profile gets the capacity as shown in the edit, 123500 W, and not the unrounded 123456 W
    // of the pack.
    EXPECT_NEAR(single.Properties().SuctionSide().QeProfile().DimValue().GetSIValue(), 123500.0, 1e-6);

    // The MT pack of a cascade carries what the LT stage rejects.
    TvbkPackSystem cascade;
    cascade.SetSystemType(stTwoStageCascade);
    // The MT pack's 50000 W includes the 20000 W that the LT stage rejects, so the MT suction side
    // itself is left with 50 - 20 = 30 kW.
    cascade.Properties().Pack().SetDimensioningQe(50000.0);
    cascade.LTProperties().Pack().SetDimensioningQc(20000.0);
    Frame->SetValues(cascade, false, &Store);
    EXPECT_NEAR(Frame->EditQeSize->Value(), 30.0, 1e-12);

    // A suggestion of 0 shows 0 and stores 100 %.
    TvbkPackSystem empty;
    // The 80 % is there to be overwritten. With a suggestion of 0 no share can be worked out, and
    // the stored value has to fall back to 100 instead of keeping the old one.
    empty.Properties().SuctionSide().RelSize = 80.0;
    Frame->SetValues(empty, false, &Store);
    EXPECT_NEAR(Frame->EditQeSize->Value(), 0.0, 0.0);
    Frame->GetValues();
    EXPECT_DOUBLE_EQ(empty.Properties().SuctionSide().RelSize, 100.0);

    // Left at the suggestion it follows the pack; typed, it is a share.
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    // A reference into the system, so it shows each regeneration of the pack below without being
    // fetched again.
    TvbkCompressorPackModel& pack = system->Properties().Pack();
    Frame->SetValues(*system, false, &Store);
    Show();
    // Repeats the frame's rounding to one decimal of a kW: dividing watts by 100 makes the
    // rounding unit 0.1 kW. For example 45049 W gives 450.49, rounds to 450 and becomes 45.0.
    const double first = std::nearbyint(pack.DimensioningQe() / 100.0) / 10.0;
    EXPECT_NEAR(Frame->EditQeSize->Value(), first, 1e-12);
    // Order matters: set the required capacity, regenerate the pack so that DimensioningQe
    // changes, then tell the frame. CapacityChange called earlier would still see the old pack.
    pack.AutoQeDim().SetSIValue(45000.0);
    system->AutoGeneratePack(false, true, 2, 0, Db);
    Frame->CapacityChange();
    const double second = std::nearbyint(pack.DimensioningQe() / 100.0) / 10.0;
    // Stops the test if the suggestion did not grow, because an edit that ignored the change would
    // then pass the next check.
    ASSERT_GT(second, first);
    EXPECT_NEAR(Frame->EditQeSize->Value(), second, 1e-12);
    // The text is made from the rounded suggestion the user sees, which makes the share exactly 80
    // %. Tab then leaves the edit, so the value is committed before GetValues reads it.
    sidetest::TypeInto(*Frame->EditQeSize, QString::number(0.8 * second, 'f', 6));
    sidetest::PressTab(*Frame);
    Frame->GetValues();
    EXPECT_NEAR(system->Properties().SuctionSide().RelSize, 80.0, 1e-9);
    // A typed value stays through a capacity change, and comes back as a share.
    pack.AutoQeDim().SetSIValue(30000.0);
    system->AutoGeneratePack(false, true, 2, 0, Db);
    Frame->CapacityChange();
    EXPECT_NEAR(Frame->EditQeSize->Value(), 0.8 * second, 1e-9);
    Frame->SetValues(*system, false, &Store);
    EXPECT_NEAR(Frame->EditQeSize->Value(), 0.8 * first, 1e-9);
    // The suggestion button brings it back.
    QTest::mouseClick(Frame->BtnSuggestedQe, Qt::LeftButton);
    EXPECT_NEAR(Frame->EditQeSize->Value(), first, 1e-12);
    Frame->GetValues();
    // After the button the capacity counts as the suggestion again and follows the pack, hence
    // exactly 100 and no longer 80.
    EXPECT_DOUBLE_EQ(system->Properties().SuctionSide().RelSize, 100.0);
}

TEST_F(SuctionSideFrameTest, RowsShownByTypeAndFrame)
{
    // One system type on one side, with the rows and groups expected there. The cases are filled
    // by position, so a flag added or moved here shifts the meaning of each line in the table.
    struct Case {
        TvbkSystemType Type;
        bool LT;
        bool CO2Pump, Intermediate, Cascade, EtaInterm, LiquidInjection, SucAccum, EjectorLift, Ejector, KnownSize,
            Secondary;
    };
    // Several types stand here twice, as MT and as LT, because the two sides show different rows.
    // With stTwoStageTransOpenIntercooler the MT side has the intermediate pressure and the LT
    // side the suction accumulator.
    const Case cases[] = {
        {stOneStage, false, false, false, false, false, false, false, false, false, true, true},
        {stOneStage, true, false, false, false, false, false, false, false, false, true, true},
        {stTwoStageCascade, false, false, false, true, false, false, false, false, false, false, true},
        {stTwoStageCascade, true, false, false, false, false, false, false, false, false, false, true},
        {stTwoStageCascadeCO2, false, true, false, true, false, false, false, false, false, false, false},
        {stTwoStageCascadeCO2, true, false, false, false, false, false, false, false, false, false, false},
        {stTwoStageClosedIntercooler, false, false, false, false, true, false, false, false, false, false, true},
        {stTwoStageLiquidInjection, false, false, false, false, false, true, false, false, false, false, true},
        {stOneStageTransEjector, false, false, false, false, false, false, false, true, true, false, true},
        {stTwoStageTransEjector, false, false, false, false, false, false, false, true, true, false, true},
        {stTwoStageTransEjector, true, false, false, false, false, false, false, false, false, false, true},
        {stTwoStageTransEjectorParallel, false, false, true, false, false, false, false, false, true, false, true},
        {stOneStageTransEjectorParallel, false, false, true, false, false, false, false, false, true, false, true},
        {stTwoStageTransOpenIntercooler, false, false, true, false, false, false, false, false, false, false, true},
        {stTwoStageTransOpenIntercooler, true, false, false, false, false, false, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << int(c.Type) << (c.LT ? " LT" : " MT"));
        // The system is new for each case but the frame is reused, so a row left over from the
        // previous type would be caught as well.
        TvbkPackSystem system;
        system.SetSystemType(c.Type);
        // The LT flag must pick the same side here as in SetValues; otherwise the checks after
        // GetValues would read a suction side the frame did not write.
        TvbkSuctionSide& s = c.LT ? system.LTProperties().SuctionSide() : system.Properties().SuctionSide();
        // Starting values picked so that GetValues has something to correct: Secondary must be
        // cleared where its group is hidden, and TeKnown must become true where a known evaporator
        // size is not on offer.
        s.Secondary = true;
        s.TeKnown = false;
        Frame->SetValues(system, c.LT, &Store);
        EXPECT_EQ(Frame->RowShown(Frame->EditCO2PumpPower), c.CO2Pump);
        // isHidden tells whether the widget itself was hidden, and works although the host has not
        // been shown in this test. isVisible would be false for each widget here.
        EXPECT_EQ(!Frame->RBPropCo2PumpPower->isHidden(), c.CO2Pump);
        EXPECT_EQ(Frame->RowShown(Frame->EditPIntermediate), c.Intermediate);
        EXPECT_EQ(Frame->RowShown(Frame->EditDTCascade), c.Cascade);
        EXPECT_EQ(Frame->RowShown(Frame->EditEtaInterm), c.EtaInterm);
        EXPECT_EQ(Frame->RowShown(Frame->EditDTshLiquidInjection), c.LiquidInjection);
        EXPECT_EQ(Frame->RowShown(Frame->EditEtaSucAccum), c.SucAccum);
        EXPECT_EQ(Frame->RowShown(Frame->EditEjectorPmin), c.EjectorLift);
        EXPECT_TRUE(Frame->RowShown(Frame->EditEtaT));
        EXPECT_EQ(!Frame->CGBNonStandardVapourEjector->isHidden(), c.Ejector);
        EXPECT_EQ(!Frame->RBKnownEvapSize->isHidden(), c.KnownSize);
        EXPECT_EQ(!Frame->CGBSecondary->isHidden(), c.Secondary);
        EXPECT_FALSE(Frame->GBDryExpansion->isHidden());
        EXPECT_TRUE(Frame->GBFloodedEvaporator->isHidden());
        Frame->GetValues();
        // Types that offer the known-size button keep the false set above. For the others Te is
        // the remaining choice, so the frame writes true.
        EXPECT_EQ(s.TeKnown, !c.KnownSize);
        // Checked just where the group is hidden. Where it is shown, the known evaporator size set
        // above also affects the tick, so this table makes no statement about it.
        if (!c.Secondary) {
            EXPECT_FALSE(s.Secondary);
        }
        // The MT side of a cascade takes its heat from the LT stage and gets the cascade type. The
        // LT side of the same system has an ordinary air evaporator.
        EXPECT_EQ(s.EvaporatorType, !c.LT && CascadeSystemTypes.Contains(c.Type) ? etCascade : etAirEvaporator);
    }
    // Flooded evaporators: the pump group instead of the superheats, no intermediate row.
    TvbkPackSystem flooded;
    // The same type appears in the table above with dry expansion, where its MT side does show the
    // intermediate row. The flooded option alone makes the difference.
    flooded.SetSystemType(stTwoStageTransOpenIntercooler);
    flooded.Properties().SetSystemOptions(TvbkSystemOptions{soFloodedEvap});
    Frame->SetValues(flooded, false, &Store);
    EXPECT_TRUE(Frame->GBDryExpansion->isHidden());
    EXPECT_FALSE(Frame->GBFloodedEvaporator->isHidden());
    EXPECT_FALSE(Frame->RowShown(Frame->EditPIntermediate));
}

TEST_F(SuctionSideFrameTest, EvaporationTemperatureChoice)
{
    // 261.15 K is -12.0 °C at hour 5 and 268.15 K is -5.0 °C at the other hours, so minimum, mean
    // and first value all differ. Relative is switched off because the values are temperatures and
    // not shares of a dimensioning value.
    testsupport::WriteProfileFile(
        Folders.File("Cold store.tep"), "Cold store", [](int h) { return h == 5 ? 261.15 : 268.15; },
        TProfileKind::pkTemperature, [](TvbkGenericProfile& p) { p.SetRelative(false); });
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    TvbkSuctionSide& s = system->Properties().SuctionSide();
    s.Secondary = true;
    s.TeKnown = true;
    s.Circulation = cirForced;
    std::vector<bool> raised;
    // The handler gets true when the known evaporator size is chosen and false when Te is known
    // again; the list keeps both the number of calls and their values.
    Frame->OnTeVariableChanged = [&](QObject*, bool Value) { raised.push_back(Value); };
    Frame->SetValues(*system, false, &Store);
    Show();
    ASSERT_TRUE(Frame->CGBSecondary->Checked());
    EXPECT_FALSE(Frame->EditTSupply->isEnabled());
    // Drops whatever loading and showing the frame may have reported, so that the counts below
    // belong to the clicks alone.
    raised.clear();

    sidetest::Click(*Frame->RBKnownEvapSize);
    // One click changes both radio buttons of the pair, one on and one off. The frame must still
    // report the choice once and not once per button.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised.back());
    // A known evaporator size excludes the secondary circuit: its group is unticked, folded and
    // disabled, and GetValues below stores Secondary as false although the system came in with
    // true.
    EXPECT_FALSE(Frame->CGBSecondary->Checked());
    EXPECT_FALSE(Frame->CGBSecondary->Expanded());
    EXPECT_FALSE(Frame->CGBSecondary->isEnabled());
    EXPECT_TRUE(Frame->EditTSupply->isEnabled());
    EXPECT_TRUE(Frame->CGBNonStandardAirEvap->isEnabled());
    EXPECT_FALSE(Frame->EditTeSize->isEnabled());
    Frame->GetValues();
    EXPECT_FALSE(s.TeKnown);
    EXPECT_FALSE(s.Secondary);

    sidetest::Click(*Frame->RBTeKnown);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_FALSE(raised.back());
    // Going back makes the secondary group available again and clears the non-standard air
    // evaporator, which belongs to the known-size choice.
    EXPECT_TRUE(Frame->CGBSecondary->isEnabled());
    EXPECT_FALSE(Frame->CGBNonStandardAirEvap->Checked());
    EXPECT_TRUE(Frame->EditTeSize->isEnabled());

    // A Te profile: the constant temperature is off and shows the profile's minimum.
    const int index = Frame->CBTeProfile->findText(QStringLiteral("Cold store"));
    // findText returns -1 for a missing entry. The loop below moves downwards only, so it needs a
    // target further down the list or it would not end.
    ASSERT_GT(index, 0);
    Frame->CBTeProfile->setFocus();
    while (Frame->CBTeProfile->currentIndex() != index) {
        // Arrow keys take the path of a real user and also raise the combo's activated signal,
        // which setCurrentIndex does not.
        QTest::keyClick(Frame->CBTeProfile, Qt::Key_Down);
    }
    QApplication::processEvents();
    EXPECT_FALSE(Frame->EditTeSize->isEnabled());
    // The coldest hour, 261.15 - 273.15 = -12.0, and not the -5.0 of the other 23 hours of a day.
    // EvaporationTemperature returns the same figure to callers.
    EXPECT_NEAR(Frame->EditTeSize->Value(), -12.0, 1e-9);
    EXPECT_EQ(Frame->EditTeSize->text(), QStringLiteral("-12.0"));
    EXPECT_NEAR(Frame->EvaporationTemperature(), -12.0, 1e-9);
    Frame->GetValues();
    EXPECT_EQ(s.TeProfile().ProfileName(), "Cold store");
    EXPECT_FALSE(s.TeProfile().ConstantProfile());

    // Natural circulation: no dimensioning load for the refrigerant pump.
    TvbkPackSystem flooded;
    // No circulation is set here, so the assertion below also fixes forced circulation as the
    // starting state. Without it the click would tick the box instead of clearing it.
    flooded.Properties().SetSystemOptions(TvbkSystemOptions{soFloodedEvap});
    flooded.Properties().Pack().SetDimensioningQe(20000.0);
    Frame->SetValues(flooded, false, &Store);
    Show();
    ASSERT_TRUE(Frame->CGBForcedCirculation->Checked());
    sidetest::ClickCheck(*Frame->CGBForcedCirculation);
    ASSERT_FALSE(Frame->CGBForcedCirculation->Checked());
    EXPECT_FALSE(Frame->EditPumpPower->isEnabled());
    Frame->GetValues();
    TvbkSuctionSide& f = flooded.Properties().SuctionSide();
    EXPECT_EQ(f.Circulation, cirNatural);
    // Just the refrigerant pump loses its load. The secondary and CO2 pumps keep the full 20000 W,
    // whichever way the refrigerant circulates.
    EXPECT_DOUBLE_EQ(f.RefPumpPower.DimLoad().GetSIValue(), 0.0);
    EXPECT_NEAR(f.SecPumpPower.DimLoad().GetSIValue(), 20000.0, 1e-6);
    EXPECT_NEAR(f.CO2PumpPower.DimLoad().GetSIValue(), 20000.0, 1e-6);
}

TEST_F(SuctionSideFrameTest, CoolingProfileChosenInTheStoresCombo)
{
    testsupport::WriteProfileFile(Folders.File("Day load.qep"), "Day load", [](int h) { return 50.0 + h; });
    // No value function is given; what matters for this profile is its duration of a year, set in
    // the second function.
    testsupport::WriteProfileFile(Folders.File("Year load.qep"), "Year load", nullptr,
                                  TProfileKind::pkCoolingCapacity, [](TvbkGenericProfile& p) {
                                      p.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuHour, 1, 1);
                                  });
    TvbkPackSystem system;
    system.Properties().Pack().SetDimensioningQe(20000.0);
    Frame->SetValues(system, false, &Store);
    Show();
    // The store lists one combo, the cooling-capacity one, so the frame does not register its Te
    // combo there. The size is asserted before the element is read.
    ASSERT_EQ(Store.Combos().size(), 1u);
    EXPECT_EQ(Store.Combos()[0], Frame->CBQeProfile);
    EXPECT_EQ(Frame->CBQeProfile->itemText(0), QStringLiteral("Constant"));
    EXPECT_TRUE(Frame->EPProfileDetails->isEnabled());
    // An ASSERT inside a lambda leaves the lambda and not the test, and it needs a void return
    // type. The key is picked anew at each step, so the target may lie above or below the current
    // entry.
    auto choose = [&](const QString& Name) {
        const int index = Frame->CBQeProfile->findText(Name);
        ASSERT_GT(index, 0) << Name.toStdString();
        Frame->CBQeProfile->setFocus();
        while (Frame->CBQeProfile->currentIndex() != index) {
            QTest::keyClick(Frame->CBQeProfile, index > Frame->CBQeProfile->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        }
        QApplication::processEvents();
    };
    // The ambient correction serves only profiles shorter than a year.
    choose(QStringLiteral("Year load"));
    EXPECT_FALSE(Frame->EPProfileDetails->isEnabled());
    EXPECT_FALSE(Frame->EditQeTamb100->isEnabled());
    choose(QStringLiteral("Day load"));
    EXPECT_TRUE(Frame->EPProfileDetails->isEnabled());
    Frame->GetValues();
    const TvbkGenericProfile& qe = system.Properties().SuctionSide().QeProfile();
    EXPECT_EQ(qe.ProfileName(), "Day load");
    EXPECT_FALSE(qe.ConstantProfile());
    // Choosing a profile replaces the constant load but not the dimensioning value, which stays at
    // the pack's 20 kW.
    EXPECT_NEAR(qe.DimValue().GetSIValue(), 20000.0, 1e-6);
}

TEST_F(SuctionSideFrameTest, StandardEvaporatorFollowsThePack)
{
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    Frame->SetValues(*system, false, &Store);
    Show();
    TvbkCompressorPackModel& pack = system->Properties().Pack();
    // The load rises from 30 to 50 kW after the frame was filled, so matching values prove that
    // CapacityChange recalculated the evaporator.
    pack.AutoQeDim().SetSIValue(50000.0);
    system->AutoGeneratePack(false, true, 2, 0, Db);
    Frame->CapacityChange();
    TvbkPackSystem copy;
    // The expected size is worked out on a copy, because StandardEvaporator changes the pack it is
    // called on. Run on the original, it could supply the very result the frame is meant to
    // produce.
    copy.Assign(*system);
    copy.Properties().StandardEvaporator();
    const TvbkBasicEvaporator& model = copy.Properties().Pack().Evaporator().Evaporator();
    ASSERT_GT(model.QNom(), 0.0);
    // The edit is in kW and the model in W, hence the factor 1000. The tolerance is relative, one
    // millionth of the nominal capacity.
    EXPECT_NEAR(Frame->EditQeNom->Value() * 1000.0, model.QNom(), 1e-6 * model.QNom());
    EXPECT_NEAR(Frame->EditDTNom->Value(), model.DTNom(), 1e-9);
    EXPECT_FALSE(Frame->EditQeNom->isEnabled());
    // Ticked, the typed values stay.
    sidetest::Click(*Frame->RBKnownEvapSize);
    sidetest::ClickCheck(*Frame->CGBNonStandardAirEvap);
    ASSERT_TRUE(Frame->CGBNonStandardAirEvap->Checked());
    sidetest::TypeInto(*Frame->EditQeNom, QStringLiteral("77.7"));
    sidetest::PressTab(*Frame);
    // A drop to 20 kW would shrink a standard evaporator, so 77.7 staying in place shows that the
    // tick protects it.
    pack.AutoQeDim().SetSIValue(20000.0);
    system->AutoGeneratePack(false, true, 2, 0, Db);
    Frame->CapacityChange();
    EXPECT_NEAR(Frame->EditQeNom->Value(), 77.7, 1e-9);
    Frame->GetValues();
    const TvbkAirEvaporatorDesign& air = system->Properties().SuctionSide().AirEvaporatorDesign();
    EXPECT_TRUE(air.NonStandard);
    EXPECT_NEAR(air.QNom().GetSIValue(), 77700.0, 1e-6);
    EXPECT_NEAR(air.DT_0().GetSIValue(), air.DTNom().GetSIValue(), 1e-12);
}

TEST_F(SuctionSideFrameTest, StandardEjectorMatchesACodeBuiltCopy)
{
    // Lift is what the ejector adds to Te to reach the intermediate temperature: 6 K in the plain
    // layouts and 10 K in the parallel ones. With Te at -8 °C that would give -2 °C and +2 °C.
    struct Case {
        TvbkSystemType Type;
        double Lift;  // K above Te
        bool Parallel;
        bool LTLoad;
    };
    const Case cases[] = {{stOneStageTransEjector, 6.0, false, false},
                          {stTwoStageTransEjector, 6.0, false, true},
                          {stTwoStageTransEjectorParallel, 10.0, true, true},
                          {stOneStageTransEjectorParallel, 10.0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Type));
        auto system = MakeSystem(c.Type, 40000.0, c.LTLoad ? 10000.0 : 0.0, Db);
        Frame->SetValues(*system, false, &Store);
        // GetValues writes the frame's rounded inputs into the system before the copy is taken, so
        // both calculations start from the same numbers. CapacityChange runs after the copy, which
        // keeps its result out of the expected values.
        Frame->GetValues();
        TvbkPackSystem copy;
        copy.Assign(*system);
        Frame->CapacityChange();

        const TvbkSuctionSide& cs = copy.Properties().SuctionSide();
        // The profile holds kelvin, while the ejector and condenser calls below work in °C.
        const double te = cs.TeProfile().DimValue().GetSIValue() - 273.15;
        const double tint = te + c.Lift;
        const TTestCondition& dc = copy.Properties().Pack().DesignCondition();
        double qcAdd = 0.0;
        if (c.LTLoad) {
            TvbkCompressorPackModel& lt = copy.LTProperties().Pack();
            // In a parallel layout the LT stage is calculated against the MT evaporation level,
            // otherwise against the ejector's intermediate level. The load is read after this call
            // because it depends on that choice.
            lt.StandardCondenser(lt.DesignCondition().Te, c.Parallel ? te : tint, 0.0);
            qcAdd = lt.Qe();
            EXPECT_GT(qcAdd, 0.0);
        }
        // The second argument is the useful superheat, the total less the non-useful part.
        copy.Properties().StandardEjector(te, StdValues().StdDTshTotSI - StdValues().StdDTshNonUseSI, dc.Tc, tint,
                                          dc.DTsc, qcAdd, c.Parallel, true);
        const TZavVapourEjectorDesign& expected = cs.VapourEjectorDesign();
        // Checked against the plain sum as well as the copy, so a wrong lift shared by the frame
        // and StandardEjector would still be noticed.
        EXPECT_NEAR(Frame->EditVapourEjectorTintermNom->Value(), te + c.Lift, 1e-9);
        EXPECT_NEAR(Frame->EditVapourEjectorTintermNom->Value(), expected.TintNom().GetValue(), 1e-9);
        EXPECT_NEAR(Frame->EditVapourEjectorTeNom->Value(), expected.TeNom().GetValue(), 1e-9);
        EXPECT_NEAR(Frame->EditVapourEjectorPgcNom->Value(), expected.PgcNom().GetValue(), 1e-9);
        EXPECT_NEAR(Frame->EditVapourEjectorTgoNom->Value(), expected.TgoNom().GetValue(), 1e-9);
        EXPECT_NEAR(Frame->EditVapourEjectorDTshNom->Value(), expected.DTshNom().GetValue(), 1e-9);
        EXPECT_NEAR(Frame->EditVapourEjectorEntrainmentNom->Value(), expected.EntrainmentNom().GetValue(), 1e-12);
        // The edits alone are not enough: the ejector model inside the live pack has to be sized
        // to the same entrainment too.
        EXPECT_NEAR(system->Properties().Pack().Ejector().Ejector().EntrainmentNom(),
                    copy.Properties().Pack().Ejector().Ejector().EntrainmentNom(), 1e-12);
    }

    // A non-standard ejector keeps the typed values.
    auto system = MakeSystem(stOneStageTransEjector, 40000.0, 0.0, Db);
    Frame->UpdateUseThemes(true, 0xEBFFFF, true);
    Frame->SetValues(*system, false, &Store);
    Show();
    sidetest::ClickCheck(*Frame->CGBNonStandardVapourEjector);
    ASSERT_TRUE(Frame->CGBNonStandardVapourEjector->Checked());
    sidetest::TypeInto(*Frame->EditVapourEjectorTintermNom, QStringLiteral("-2.5"));
    sidetest::TypeInto(*Frame->EditVapourEjectorEntrainmentNom, QStringLiteral("0.42"));
    sidetest::PressTab(*Frame);
    // For a standard ejector this call refills the edits, as in the loop above. With the group
    // ticked it has to leave both typed values alone.
    Frame->CapacityChange();
    EXPECT_NEAR(Frame->EditVapourEjectorTintermNom->Value(), -2.5, 1e-12);
    EXPECT_NEAR(Frame->EditVapourEjectorEntrainmentNom->Value(), 0.42, 1e-12);
    Frame->GetValues();
    EXPECT_TRUE(system->Properties().SuctionSide().VapourEjectorDesign().NonStandard);
    // -2.5 °C + 273.15 = 270.65 K.
    EXPECT_NEAR(system->Properties().SuctionSide().VapourEjectorDesign().TintNom().GetSIValue(), 270.65, 1e-9);
    // The suggestion button replaces only the entrainment.
    QTest::mouseClick(Frame->BtnSuggestedEntrainment, Qt::LeftButton);
    EXPECT_NEAR(Frame->EditVapourEjectorTintermNom->Value(), -2.5, 1e-12);
    EXPECT_NEAR(Frame->EditVapourEjectorEntrainmentNom->Value(),
                system->Properties().Pack().Ejector().Ejector().EntrainmentNom(), 1e-12);
    // The entrainment edit takes 0 to 1 under the label "[0-2]".
    EXPECT_EQ(Frame->UnitLabel(Frame->EditVapourEjectorEntrainmentNom)->text(), QStringLiteral("[0-2]"));
    EXPECT_NEAR(Frame->EditVapourEjectorEntrainmentNom->Max(), 1.0, 0.0);
    // The LT frame never sizes an ejector.
    Frame->SetValues(*system, true, &Store);
    EXPECT_TRUE(Frame->CGBNonStandardVapourEjector->isHidden());
}

TEST_F(SuctionSideFrameTest, SuperheatAndIntermediateErrors)
{
    // Not used for display here. The test compares its address to see that the frame passes the
    // hint on to the warning.
    TvbkBalloonHint hint;
    struct Case {
        double Tot, NonUse;
        bool Error;
    };
    // Covers both sides of the limit: 9.9 K total against 10.0 K non-useful is an error, while
    // equal values are accepted.
    for (const Case& c : {Case{9.9, 10.0, true}, Case{10.0, 10.0, false}, Case{12.0, 10.0, false}}) {
        SCOPED_TRACE(c.Tot);
        TvbkPackSystem system;
        system.Properties().SuctionSide().DTshTot.SetSIValue(c.Tot);
        system.Properties().SuctionSide().DTshNonUse.SetSIValue(c.NonUse);
        Frame->SetValues(system, false, &Store);
        TvbkInputWarningList list;
        Frame->AddWarnings(list, &hint);
        // An ASSERT, because Items(0) below needs an entry to read.
        ASSERT_EQ(list.Count(), c.Error ? 1 : 0);
        if (c.Error) {
            EXPECT_EQ(list.Items(0)->Header(), QStringLiteral("Superheat error"));
            EXPECT_EQ(list.Items(0)->WarningDetails().at(0),
                      QStringLiteral("Total superheat is less than non-useful superheat"));
            // The warning carries the edit at fault, so the user can be led to it.
            EXPECT_EQ(list.Items(0)->Control(), Frame->EditDTshTot);
            EXPECT_TRUE(list.Items(0)->IsError());
            EXPECT_EQ(list.Items(0)->BalloonHint(), &hint);
        }
    }
    // The intermediate level at the constant Te.
    TvbkPackSystem trans;
    trans.SetSystemType(stOneStageTransEjectorParallel);
    TvbkSuctionSide& s = trans.Properties().SuctionSide();
    // SetValue takes the current display unit, here °C, where SetSIValue takes kelvin. Equal
    // temperatures are an error for this check, unlike the superheats above: the intermediate
    // level must lie above Te, and -7.9 against -8.0 is enough.
    s.TeProfile().DimValue().SetValue(-8.0);
    s.TReceiverCst.SetValue(-8.0);
    Frame->SetValues(trans, false, &Store);
    TvbkInputWarningList list;
    Frame->AddWarnings(list, &hint);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->Header(), QStringLiteral("Intermediate pressure error"));
    EXPECT_EQ(list.Items(0)->Control(), Frame->EditPIntermediate);
    EXPECT_TRUE(list.Items(0)->IsError());
    s.TReceiverCst.SetValue(-7.9);
    Frame->SetValues(trans, false, &Store);
    // A new list, so that the count reflects this call and not the error collected before.
    TvbkInputWarningList none;
    Frame->AddWarnings(none, &hint);
    EXPECT_EQ(none.Count(), 0);
    // Hidden for type 16: no error.
    TvbkPackSystem ejector;
    ejector.SetSystemType(stOneStageTransEjector);
    // The same equal temperatures that raised the error above. The row is not shown for this type,
    // so the user could not correct the value there.
    ejector.Properties().SuctionSide().TeProfile().DimValue().SetValue(-8.0);
    ejector.Properties().SuctionSide().TReceiverCst.SetValue(-8.0);
    Frame->SetValues(ejector, false, &Store);
    TvbkInputWarningList hidden;
    Frame->AddWarnings(hidden, &hint);
    EXPECT_EQ(hidden.Count(), 0);
}

TEST_F(SuctionSideFrameTest, PumpDialogProposesAndReturns)
{
    TvbkPackSystem system;
    // This type shows the CO2 pump row and the flooded option shows the pump group, so both pump
    // buttons can be tried on one system.
    system.SetSystemType(stTwoStageCascadeCO2);
    system.Properties().SetSystemOptions(TvbkSystemOptions{soFloodedEvap});
    system.Properties().Pack().SetRNumber("R717");
    system.Properties().Pack().SetDimensioningQe(20000.0);
    Frame->SetValues(system, false, &Store);
    Show();
    ASSERT_EQ(system.Properties().Pack().RNumber(), "R717");
    // Impossible starting values: if the dialog function does not run, they cannot pass for a
    // result.
    double proposed = -1.0;
    double power = -1.0;
    std::string fluid;
    // Must be set up before the click. The click does not return while the modal dialog is open,
    // so this function works the dialog from inside and has to close it. The cast by reference
    // throws if another kind of dialog appears.
    dialogtest::TNextModal first([&](QDialog& Dialog) {
        auto& pump = dynamic_cast<TNominalPumpPowerDlg&>(Dialog);
        proposed = pump.EditDPPump->Value();
        fluid = pump.Refrig().RNumber();
        dialogtest::TypeOver(pump.EditDPPump, QStringLiteral("0.4"));
        dialogtest::Click(pump.BtnWPump);
        power = pump.EditWPump->Value();
        dialogtest::Click(pump.OKBtn);
    });
    QTest::mouseClick(Frame->BtnNominalPumpPower, Qt::LeftButton);
    ASSERT_TRUE(first.Ran());
    EXPECT_NEAR(proposed, 0.1, 1e-12);
    EXPECT_EQ(fluid, "R717");
    // Confirming with OK keeps the typed 0.4 as the next proposal and copies the dialog's power
    // into the frame unchanged, hence the tolerance of 0 below.
    EXPECT_NEAR(Frame->DPRefDefault, 0.4, 1e-12);
    EXPECT_GT(power, 0.0);
    EXPECT_NEAR(Frame->EditPumpPower->Value(), power, 0.0);
    const double shown = Frame->EditPumpPower->Value();

    dialogtest::TNextModal co2([&](QDialog& Dialog) {
        auto& pump = dynamic_cast<TNominalPumpPowerDlg&>(Dialog);
        proposed = pump.EditDPPump->Value();
        fluid = pump.Refrig().RNumber();
        dialogtest::Click(pump.OKBtn);
    });
    QTest::mouseClick(Frame->BtnNominalCO2PumpPower, Qt::LeftButton);
    ASSERT_TRUE(co2.Ran());
    // The CO2 pump has its own proposal of 1.0, untouched by the 0.4 just confirmed for the
    // refrigerant pump. Its dialog also calculates with R744 and not with the pack's R717.
    EXPECT_NEAR(proposed, 1.0, 1e-12);
    EXPECT_EQ(fluid, "R744");
    EXPECT_GT(Frame->EditCO2PumpPower->Value(), 0.0);

    // The next opening proposes the confirmed value; Cancel changes nothing.
    dialogtest::TNextModal again([&](QDialog& Dialog) {
        auto& pump = dynamic_cast<TNominalPumpPowerDlg&>(Dialog);
        proposed = pump.EditDPPump->Value();
        dialogtest::Click(pump.CancelBtn);
    });
    QTest::mouseClick(Frame->BtnNominalPumpPower, Qt::LeftButton);
    ASSERT_TRUE(again.Ran());
    // Still the 0.4 from the first dialog; the CO2 dialog in between did not replace it.
    EXPECT_NEAR(proposed, 0.4, 1e-12);
    EXPECT_NEAR(Frame->EditPumpPower->Value(), shown, 0.0);

    // An R404A pack: 0.1 bar proposed; the blend has no latent heat, so the
    // dialog refuses the power and OK leaves the frame's power as it was.
    testsupport::TestMessageRecorder recorder;
    // A second frame, because the first one now remembers 0.4. A new one starts from its own
    // default of 0.1.
    TFrameSuctionSide* other = TFrameSuctionSide::CreateVersion(&Host, *Folders.Handler);
    TvbkPackSystem blend;
    blend.Properties().SetSystemOptions(TvbkSystemOptions{soFloodedEvap});
    blend.Properties().Pack().SetRNumber("R404A");
    // 321 W, shown as 0.321 kW: an odd figure that makes it plain if OK replaced the power.
    blend.Properties().SuctionSide().RefPumpPower.SetSIValue(321.0);
    other->SetValues(blend, false, &Store);
    other->show();
    dialogtest::TNextModal refused([&](QDialog& Dialog) {
        auto& pump = dynamic_cast<TNominalPumpPowerDlg&>(Dialog);
        proposed = pump.EditDPPump->Value();
        dialogtest::Click(pump.OKBtn);
    });
    QTest::mouseClick(other->BtnNominalPumpPower, Qt::LeftButton);
    ASSERT_TRUE(refused.Ran());
    EXPECT_NEAR(proposed, 0.1, 1e-12);
    // The recorder holds the message the refused calculation raised. The list is checked for
    // content before its first entry is read.
    ASSERT_FALSE(recorder.Texts(TvbkMsgKind::mkError).empty());
    EXPECT_NE(recorder.Texts(TvbkMsgKind::mkError)[0].find("latent heat of R404A"), std::string::npos);
    EXPECT_NEAR(other->EditPumpPower->Value(), 0.321, 1e-12);
    EXPECT_NEAR(other->DPRefDefault, 0.1, 1e-12);
}

TEST_F(SuctionSideFrameTest, UnitChangeConvertsValuesAndLimits)
{
    TvbkPackSystem system;
    system.SetSystemType(stOneStageTransEjector);
    TvbkSuctionSide& s = system.Properties().SuctionSide();
    // With the non-standard flag set, the 95 bar below count as the user's own input and are not
    // replaced by a standard ejector.
    s.VapourEjectorDesign().NonStandard = true;
    // 9.5e6 Pa is 95 bar.
    s.VapourEjectorDesign().PgcNom().SetSIValue(9.5e6);
    s.EjectorPmin.SetSIValue(5e5);
    s.DTshTot.SetSIValue(8.0);
    s.RefPumpPower.SetSIValue(250.0);
    Frame->SetValues(system, false, &Store);
    EXPECT_NEAR(Frame->EditVapourEjectorPgcNom->Value(), 95.0, 1e-9);
    EXPECT_NEAR(Frame->EditEjectorPmin->Max(), 20.0, 1e-9);

    // The frame converts between the two steps: the new units are active, and the former ones are
    // still on record as the previous units. Saving first would lose the units the edits are still
    // in.
    SetAmericanUnits();
    Frame->UpdateUnits();
    SavePreviousUnits();
    // 95 bar is about 1377.86 psi, shown with one decimal; the next line checks that the edit
    // keeps the full value behind the text.
    EXPECT_EQ(Frame->EditVapourEjectorPgcNom->text(), QStringLiteral("1377.9"));
    EXPECT_NEAR(Frame->EditVapourEjectorPgcNom->Value(), PressureFromSI(9.5e6), 1e-9);
    EXPECT_NEAR(Frame->EditEjectorPmin->Min(), 0.0, 0.0);
    // Limits are converted along with values. The former maximum of 20 bar is 2e6 Pa, or 290.1
    // psi; left at 20 it would cut off valid input.
    EXPECT_NEAR(Frame->EditEjectorPmin->Max(), PressureDiffFromSI(2e6), 1e-9);
    EXPECT_EQ(QString::number(Frame->EditEjectorPmin->Max(), 'f', 1), QStringLiteral("290.1"));
    // A temperature difference is scaled without the 32-degree offset, so 8 K becomes 14.4 and not
    // 46.4.
    EXPECT_NEAR(Frame->EditDTshTot->Value(), TemperatureDiffFromSI(8.0), 1e-9);
    EXPECT_NEAR(Frame->EditPumpPower->Value(), PowerFromSI(250.0), 1e-9);
    EXPECT_EQ(Frame->UnitLabel(Frame->EditVapourEjectorPgcNom)->text().toStdString(), PressureUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditTeSize)->text().toStdString(), TemperatureUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditQeSize)->text().toStdString(), CoolingCapacityUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditEjectorPmin)->text().toStdString(), PressureDiffUnitStr());
    EXPECT_EQ(Frame->UnitLabel(Frame->EditDTshTot)->text().toStdString(), TemperatureDiffUnitStr());
    Frame->GetValues();
    // Reading back must not go through the rounded text: 1377.9 psi would give roughly 9500286 Pa,
    // some 286 Pa off and far outside this tolerance.
    EXPECT_NEAR(s.VapourEjectorDesign().PgcNom().GetSIValue(), 9.5e6, 1e-3);
    EXPECT_NEAR(s.EjectorPmin.GetSIValue(), 5e5, 1e-4);
    EXPECT_NEAR(s.DTshTot.GetSIValue(), 8.0, 1e-9);
    EXPECT_NEAR(s.RefPumpPower.GetSIValue(), 250.0, 1e-9);
}

TEST_F(SuctionSideFrameTest, Screenshots)
{
    for (TvbkSystemType type : {stOneStage, stTwoStageCascadeCO2, stOneStageTransEjector}) {
        // The cascade alone gets an LT load, since the other two types have no LT stage.
        auto system = MakeSystem(type, 30000.0, type == stTwoStageCascadeCO2 ? 10000.0 : 0.0, Db);
        system->Properties().SuctionSide().Secondary = type == stOneStage;
        Frame->UpdateUseThemes(true, 0xEBFFFF, true);
        Frame->SetValues(*system, false, &Store);
        Show();
        testsupport::SaveScreenshot(*Frame, "type" + std::to_string(int(type)) + "-mt");
        // The groups stand in their order without overlapping.
        auto inFrame = [&](QWidget* W) { return QRect(W->mapTo(Frame, QPoint(0, 0)), W->size()); };
        const QRect cool = inFrame(Frame->GBCoolingCapacity);
        const QRect dry = inFrame(Frame->GBDryExpansion);
        const QRect evap = inFrame(Frame->GBEvaporationTemperature);
        const QRect options = inFrame(Frame->GBOptions);
        EXPECT_TRUE(Frame->rect().contains(options));
        EXPECT_TRUE(Frame->rect().contains(inFrame(Frame->CGBSecondary)));
        // QRect::right is the last column inside the rectangle, so groups may touch but not share
        // a column. The three groups stand side by side, with the options below the evaporation
        // temperature.
        EXPECT_LT(cool.right(), dry.left());
        EXPECT_LT(dry.right(), evap.left());
        EXPECT_LT(evap.bottom(), options.top());
        EXPECT_FALSE(cool.intersects(dry));
        EXPECT_TRUE(Frame->LblEjectorPminCap->IsMath());
        // The frame must be at least as high as its layout asks for, and FrameHeight must report
        // that same height to whoever places the frame.
        EXPECT_LE(Frame->sizeHint().height(), Frame->height());
        EXPECT_EQ(Frame->FrameHeight(), Frame->sizeHint().height());
    }
    // Type 0 with a known evaporator size: the non-standard evaporator group open.
    auto system = MakeSystem(stOneStage, 30000.0, 0.0, Db);
    // Both settings are needed: the known size makes the air evaporator group available, and the
    // non-standard flag ticks and unfolds it.
    system->Properties().SuctionSide().TeKnown = false;
    system->Properties().SuctionSide().AirEvaporatorDesign().NonStandard = true;
    Frame->SetValues(*system, false, &Store);
    Show();
    EXPECT_TRUE(Frame->CGBNonStandardAirEvap->Expanded());
    // isVisible needs the host to be on screen, which Show above provides; it also proves that no
    // parent hides the edit.
    EXPECT_TRUE(Frame->EditQeNom->isVisible());
    // The secondary circuit is folded to its header.
    EXPECT_FALSE(Frame->CGBSecondary->Expanded());
    // Allows two pixels beyond the header, so the check does not depend on the exact frame drawn
    // around it.
    EXPECT_LE(Frame->CGBSecondary->height(), Frame->CGBSecondary->HeaderHeight() + 2);
    testsupport::SaveScreenshot(*Frame, "type0-known-evaporator-size");
}
