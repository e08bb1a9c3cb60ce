// The heat-pump source-side frame used like a user: evaporator kinds and
// non-standard groups clicked, values typed, profiles chosen by keys and
// edited in the profile editor. Shown and written values are checked
// against the model: a code-built copy of the same system sized by the
// pack properties gives the numbers the frame must show.
#include "DTeProfileHelp.h"
#include "FSuctionSideHP.h"

#include "CvbkCheckCollapse.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "CvbkProfileStore.h"
#include "CvbkRotateLabel.h"
#include "DvbkGenericProfile.h"
#include "FormatDialogTestSupport.h"
#include "ProfileTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkPlatformBalloonHint.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Evaporator.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::TestMessageRecorder;

namespace {

// Shift from Celsius to kelvin for values handed to SI setters: K0 + 10.0 is 283.15 K, shown as 10
// in European units. Temperature differences are set without it, because a step of 1 °C is also 1
// K.
constexpr double K0 = 273.15;

// Lets posted work such as layout and repaint requests run before a test reads or clicks the
// frame. The second call picks up what was posted while the first one was running.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// Fills a pack with two equal generated scroll compressors and sizes it. The pack is dimensioned
// last, after both compressors are in and the design condition is set, so the result rests on
// both. TeDim and TcDim are in °C and Duty applies to each compressor.
void AddScrolls(TvbkPackProperties& Props, double TeDim, double TcDim, double Duty)
{
    TvbkCompressorPackModel& pack = Props.Pack();
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_unique<TvbkCompressorModel>();
        // The generator takes kelvin, so the Celsius arguments are shifted here, while the design
        // condition below takes them as they are. For the cascade's MT stage that means 288.15 K
        // and 333.15 K here but 15 and 60 there.
        c->AutoCompressorModelHP("H" + std::to_string(i), ctScroll, false, "R134a", false, K0 + TeDim,
                                 K0 + TcDim, 0.0, Duty, false);
        // The pack takes over the compressor and c is empty afterwards, so the model must be fully
        // generated before this line.
        pack.AddCompressor(std::move(c));
    }
    // Starting from the default heat-pump condition keeps the fields not set here at their
    // defaults. The temperatures follow the compressors' own, so pack and compressors are rated at
    // the same point.
    TTestCondition design = DefaultConditionHP();
    design.Te = TeDim;
    design.Tc = TcDim;
    design.DTsc = 5.0;
    pack.SetDesignCondition(design);
    pack.UpdateDimensioning();
}

// A heat pump of the type with generated compressors, its sources of the
// given kind; the cascade's MT stage takes the cascade exchanger.
std::unique_ptr<TvbkPackSystem> MakeHeatPump(TvbkSystemType Type,
                                             TvbkEvaporatorType Source = etGroundEvaporator)
{
    auto system = std::make_unique<TvbkPackSystem>();
    system->SetSystemType(Type);
    TvbkPackProperties& mt = system->Properties();
    // The transcritical heat pump gets three R744 reciprocating compressors instead of the scrolls
    // and no design condition of its own. AddScrolls is not used here, so the branch has to update
    // the dimensioning itself.
    if (Type == stOneStageTransHP) {
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_unique<TvbkCompressorModel>();
            c->AutoCompressorModel("T" + std::to_string(i), ctReciprocating, false, "R744", true, K0 - 5.0,
                                   K0 + 40.0, 9e6, 8000.0, false);
            mt.Pack().AddCompressor(std::move(c));
        }
        mt.Pack().UpdateDimensioning();
    } else if (Type == stTwoStageCascadeHP) {
        // The stages overlap: the LT stage condenses at 25 °C while the MT stage evaporates at 15
        // °C, which leaves 10 K to drive the cascade exchanger between them. The source kind asked
        // for goes to the LT stage.
        AddScrolls(system->LTProperties(), -5.0, 25.0, 8000.0);
        AddScrolls(mt, 15.0, 60.0, 12000.0);
        system->LTProperties().SuctionSideHP().EvaporatorType = Source;
        mt.SuctionSideHP().EvaporatorType = etCascade;
    } else {
        AddScrolls(mt, 5.0, 40.0, 12000.0);
    }
    // Protects the etCascade set above. Without this test the cascade's MT stage would be given
    // Source, and the tests of the cascade group would run on the wrong kind.
    if (Type != stTwoStageCascadeHP) {
        mt.SuctionSideHP().EvaporatorType = Source;
    }
    mt.Pack().SetPackName(Type == stTwoStageCascadeHP ? "Heat pump, MT" : "Heat pump");
    system->LTProperties().Pack().SetPackName("Heat pump, LT");
    return system;
}

// Prepares the global unit system and standard values before a test builds its heat pump. The
// destructor returns to European units, because two tests switch to American ones and that setting
// would otherwise reach the next test. Folders is declared before Window, so the handler given to
// the frames is still there when the window goes.
class SuctionSideHP : public ::testing::Test {
protected:
    SuctionSideHP()
    {
        InitUnitSystem();
        SetEuropeanUnits();
        InitStandardDimValues();
    }
    ~SuctionSideHP() override { SetEuropeanUnits(); }

    // A frame bound to the stage, on a shown window.
    TFrameSuctionSideHP& Open(TvbkPackSystem& System, bool IsLT = false, TvbkProfileStore* Store = nullptr)
    {
        auto* frame = TFrameSuctionSideHP::CreateVersion(&Window, *Folders.Handler);
        frame->SetValues(System, IsLT, Store);
        Frames.push_back(frame);
        // Restacks the frames opened so far from the top, asking each for its height again, since
        // groups may have opened or closed meanwhile. With frames 500 and 400 high the second
        // lands at y = 500 and the window becomes 900 high, so clicks can reach both.
        int x = 0;
        int h = 0;
        for (TFrameSuctionSideHP* f : Frames) {
            f->move(0, h);
            h += f->FrameHeight();
            x = std::max(x, f->width());
        }
        Window.resize(x, h);
        // The window is shown and activated once, by the first Open. Mouse clicks, focus checks
        // and isVisible() need an exposed, active window, hence the two waits.
        if (!Window.isVisible()) {
            Window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
            Window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        }
        // A child added to a window that is already visible stays hidden until it is shown itself,
        // so a second or third frame depends on this call.
        frame->show();
        Settle();
        return *frame;
    }

    // Ticks or unticks a group as a user does, by clicking the middle of its check box; the middle
    // of the whole group would miss the box. A hidden group fails the assertion, which leaves this
    // helper but not the calling test, so the checks after the call still run.
    static void ClickCheck(TvbkCheckCollapse* Group)
    {
        ASSERT_TRUE(Group->isVisible());
        QTest::mouseClick(Group, Qt::LeftButton, {}, Group->CheckBoxRect().center());
        Settle();
    }

    testsupport::ProfileFolders Folders;
    QWidget Window;
    std::vector<TFrameSuctionSideHP*> Frames;
};

// The shown design of a kind against a sized design (display units).
void ExpectShownDesign(TFrameSuctionSideHP& F, TvbkEvaporatorType Kind, const TvbkSuctionSideHP& Expected)
{
    // The tolerance is relative for large values and absolute near zero: an expected 12 allows
    // 1.3e-8, an expected 0 allows 1e-9. A purely relative one would demand exact equality at
    // zero.
    auto near = [](double shown, double expected) {
        EXPECT_NEAR(shown, expected, 1e-9 * (1.0 + std::abs(expected)));
    };
    // Compares the edits of one kind and leaves the other groups alone. The expected values are
    // held in SI and converted with the units in force at the time of the call, so the helper does
    // not depend on a particular unit system.
    switch (Kind) {
        case etAirEvaporator: {
            const auto& d = Expected.AirEvaporatorDesign();
            near(F.EditDTNomAir->Value(), TemperatureDiffFromSI(d.DTNom().GetSIValue()));
            near(F.EditQeNomAir->Value(), CoolingCapacityFromSI(d.QNom().GetSIValue()));
            near(F.EditDT_0Air->Value(), TemperatureDiffFromSI(d.DT_0().GetSIValue()));
            near(F.EditQe_0Air->Value(), CoolingCapacityFromSI(d.Qe_0().GetSIValue()));
            near(F.EditWFanNomAir->Value(), PowerFromSI(d.WFanNom().GetSIValue()));
            break;
        }
        case etGroundEvaporator: {
            const auto& d = Expected.GroundEvaporatorDesign();
            near(F.EditDTNomGround->Value(), TemperatureDiffFromSI(d.DTNom().GetSIValue()));
            near(F.EditQeNomGround->Value(), CoolingCapacityFromSI(d.QNom().GetSIValue()));
            near(F.EditWPumpNomGround->Value(), PowerFromSI(d.WPumpNom().GetSIValue()));
            break;
        }
        case etCascade: {
            const auto& d = Expected.CascadeEvaporatorDesign();
            near(F.EditDTNomCascade->Value(), TemperatureDiffFromSI(d.DTNom().GetSIValue()));
            near(F.EditQeNomCascade->Value(), CoolingCapacityFromSI(d.QNom().GetSIValue()));
            break;
        }
        case etAdvancedWaterEvaporator: {
            const auto& d = Expected.AdvancedWaterEvaporatorDesign();
            near(F.EditDTNomWaterAdvanced->Value(), TemperatureDiffFromSI(d.DTNom().GetSIValue()));
            near(F.EditDTSourceNomAdvanced->Value(), TemperatureDiffFromSI(d.DTSourceNom().GetSIValue()));
            near(F.EditQeNomWaterAdvanced->Value(), CoolingCapacityFromSI(d.QNom().GetSIValue()));
            near(F.EditWPumpNomWaterAdvanced->Value(), PowerFromSI(d.WPumpNom().GetSIValue()));
            break;
        }
    }
}

// Gives the design of a kind through the common base, so that one test body can read QNom, DTNom
// and NonStandard of whichever kind it runs on. The water design is returned after the switch,
// which also gives the function a value on each path. The reference is valid as long as S is.
const TBasicExchangerDesign& DesignOf(const TvbkSuctionSideHP& S, TvbkEvaporatorType Kind)
{
    switch (Kind) {
        case etAirEvaporator:
            return S.AirEvaporatorDesign();
        case etGroundEvaporator:
            return S.GroundEvaporatorDesign();
        case etCascade:
            return S.CascadeEvaporatorDesign();
        case etAdvancedWaterEvaporator:
            break;
    }
    return S.AdvancedWaterEvaporatorDesign();
}

}  // namespace

// FAIL is reached when the constructor returns normally, and it ends the test. An exception of
// another type passes the catch clause and is reported by the test framework as a failure.
TEST_F(SuctionSideHP, PlainConstructionIsRefused)
{
    try {
        TFrameSuctionSideHP frame(nullptr);
        FAIL() << "constructed";
    } catch (const ENotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Use CreateVersion instead");
    }
}

TEST_F(SuctionSideHP, CascadeHeatPumpShowsEachStageItsOwnInputs)
{
    // Both frames work on the same system; the second argument of Open picks the stage. What one
    // of them writes could therefore disturb the other, which is why the MT stage's stored kind is
    // looked at once both are open.
    auto system = MakeHeatPump(stTwoStageCascadeHP);
    TFrameSuctionSideHP& mt = Open(*system, false);
    TFrameSuctionSideHP& lt = Open(*system, true);
    EXPECT_EQ(system->Properties().SuctionSideHP().EvaporatorType, etCascade);
    // The MT stage takes its heat from the stage below, so the choice of source, the control by
    // ambient temperature, the fan options and the dry expansion group have no place in its frame.
    // The equal pressure lift is offered instead.
    EXPECT_FALSE(mt.CGBEvaporatorType->isVisible());
    EXPECT_FALSE(mt.GBDryExpansion->isVisible());
    EXPECT_FALSE(mt.RBTeTAmbHPCap->isVisible());
    EXPECT_FALSE(mt.EditTeTAmbBetaHP->isVisible());
    EXPECT_FALSE(mt.RBFanRunningWithCompressorHP->isVisible());
    EXPECT_FALSE(mt.CBSpeedCtrlFansHP->isVisible());
    EXPECT_TRUE(mt.RBTeEqualPressureLift->isVisible());
    EXPECT_FALSE(mt.GBCoolingCapacity->isVisible());
    EXPECT_TRUE(mt.CGBCascadeEvaporator->isVisible());
    EXPECT_FALSE(mt.CGBAirEvaporator->isVisible());

    // The LT frame is the counterpart: it faces the outer source, here the ground by default of
    // MakeHeatPump, and so has the kind buttons and the ambient control but no equal pressure
    // lift. The cooling capacity group is hidden in both stages, unlike in the one-stage heat
    // pumps.
    EXPECT_TRUE(lt.CGBEvaporatorType->isVisible());
    EXPECT_TRUE(lt.RBGroundSource->isChecked());
    EXPECT_TRUE(lt.CGBGroundEvaporator->isVisible());
    EXPECT_FALSE(lt.RBTeEqualPressureLift->isVisible());
    EXPECT_TRUE(lt.RBTeTAmbHPCap->isVisible());
    EXPECT_TRUE(lt.GBDryExpansion->isVisible());
    EXPECT_FALSE(lt.GBCoolingCapacity->isVisible());
    // The rows of the capacity control stay 25 px apart without the hidden ones.
    EXPECT_EQ(mt.RBTeEqualPressureLift->geometry().center().y() - mt.RBTeCstHPCap->geometry().center().y(),
              25);
    // The caption is compared with the name stored in the pack, which MakeHeatPump has set by hand
    // with its ", MT" ending.
    EXPECT_EQ(mt.GBSuctionSideHP->Caption().toStdString(), system->Properties().Pack().PackName());
    // Neither a two-stage frame shows the intermediate temperature.
    EXPECT_FALSE(mt.RBDTReceiverCapHP->isVisible());
    testsupport::SaveScreenshot(Window, "cascade-mt-and-lt");
}

TEST_F(SuctionSideHP, IntermediateTemperatureOnlyForTheTranscriticalHeatPump)
{
    for (TvbkSystemType type : {stOneStageHP, stOneStageTransHP}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto system = MakeHeatPump(type);
        // Each pass has a window of its own, declared after the system, so the window and its
        // frame are gone before the system they show.
        QWidget window;
        auto* frame = TFrameSuctionSideHP::CreateVersion(&window, *Folders.Handler);
        frame->SetValues(*system, false, nullptr);
        window.show();
        Settle();
        const bool trans = type == stOneStageTransHP;
        // Both receiver rows depend on the type alone here, since the two systems are opened with
        // the same source kind. The checks below them hold for both types and show that nothing
        // else goes away with the rows.
        EXPECT_EQ(frame->RBDTReceiverCapHP->isVisible(), trans);
        EXPECT_EQ(frame->EditTReceiverCstHP->isVisible(), trans);
        EXPECT_TRUE(frame->GBCoolingCapacity->isVisible());
        EXPECT_TRUE(frame->CGBEvaporatorType->isVisible());
        EXPECT_FALSE(frame->RBTeEqualPressureLift->isVisible());
        if (trans) {
            // The spacing is measured on the transcritical type, the one where both rows are on
            // show.
            EXPECT_EQ(frame->RBTReceiverCstCapHP->y() - frame->RBDTReceiverCapHP->y(), 25);
        }
    }
}

TEST_F(SuctionSideHP, TeControlButtonsEnableTheirInputsAndAreWritten)
{
    auto system = MakeHeatPump(stOneStageHP);
    TvbkSuctionSideHP& side = system->Properties().SuctionSideHP();
    // cmProfile is a stored control without a radio button of its own, so the frame opens with
    // none of the four checked.
    side.TeCtrl = cmProfile;
    TFrameSuctionSideHP& f = Open(*system);
    // A control no button stands for checks none; the buttons decide.
    for (QRadioButton* b :
         {f.RBTeCstHPCap, f.RBTeTAmbHPCap, f.RBFanRunningWithCompressorHP, f.RBTeEqualPressureLift}) {
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    }
    // GetValues writes a control even when no button is checked: it ends at cmFanWithComp, and the
    // stored cmProfile is replaced. Opening such a system and reading the frame back is therefore
    // not neutral.
    f.GetValues();
    EXPECT_EQ(side.TeCtrl, cmFanWithComp);

    dialogtest::Click(f.RBTeCstHPCap);
    EXPECT_TRUE(f.EditTeCstHP->isEnabled());
    EXPECT_FALSE(f.EditTeMaxHP->isEnabled());
    EXPECT_FALSE(f.EditTeTAmbBetaHP->isEnabled());
    f.GetValues();
    EXPECT_EQ(side.TeCtrl, cmCst);

    // Switching from the constant to the ambient control swaps the usable edits: the maximum and
    // the beta value open and the constant temperature closes. The checks on both sides show that
    // the old choice is released as well.
    dialogtest::Click(f.RBTeTAmbHPCap);
    EXPECT_TRUE(f.EditTeMaxHP->isEnabled());
    EXPECT_TRUE(f.EditTeTAmbBetaHP->isEnabled());
    EXPECT_FALSE(f.EditTeCstHP->isEnabled());
    // Ticked here on purpose, so that the next choice has something to clear. The flag first has
    // to arrive in the model as true, otherwise the false expected further down would prove
    // nothing.
    dialogtest::Click(f.CBSpeedCtrlFansHP);
    EXPECT_TRUE(f.CBSpeedCtrlFansHP->isChecked());
    f.GetValues();
    EXPECT_EQ(side.TeCtrl, cmTAmb);
    EXPECT_TRUE(side.SpeedCtrlEvapFanPump);

    // Fans that run with the compressors leave no room for speed control, so the box is both
    // disabled and unticked. Just disabling it would let GetValues store the tick made under the
    // ambient control.
    dialogtest::Click(f.RBFanRunningWithCompressorHP);
    EXPECT_FALSE(f.CBSpeedCtrlFansHP->isEnabled());
    EXPECT_FALSE(f.CBSpeedCtrlFansHP->isChecked());
    f.GetValues();
    EXPECT_EQ(side.TeCtrl, cmFanWithComp);
    EXPECT_FALSE(side.SpeedCtrlEvapFanPump);

    // The fan control of all hours shows as running with the compressors.
    auto other = MakeHeatPump(stOneStageHP);
    other->Properties().SuctionSideHP().TeCtrl = cmFanAllTime;
    TFrameSuctionSideHP& g = Open(*other);
    EXPECT_TRUE(g.RBFanRunningWithCompressorHP->isChecked());
    EXPECT_FALSE(g.CBSpeedCtrlFansHP->isEnabled());

    // Equal pressure ratios in the cascade's MT stage.
    auto cascade = MakeHeatPump(stTwoStageCascadeHP);
    TFrameSuctionSideHP& c = Open(*cascade);
    dialogtest::Click(c.RBTeEqualPressureLift);
    c.GetValues();
    EXPECT_EQ(cascade->Properties().SuctionSideHP().TeCtrl, cmOptIntermP);
}

TEST_F(SuctionSideHP, OutOfRangeInputGivesTheRangeBoxAndKeepsTheValue)
{
    auto system = MakeHeatPump(stOneStageTransHP);
    TvbkSuctionSideHP& side = system->Properties().SuctionSideHP();
    side.TeMax.SetSIValue(K0 + 20.0);
    side.TReceiverCtrl = cmTAmb;
    side.DTReceiver.SetSIValue(6.0);
    side.EtaT.SetSIValue(0.3);
    TFrameSuctionSideHP& f = Open(*system);
    // The limit is checked first because the typed 11 counts on it: it lies 1 above the largest
    // value allowed. The second case does the same with an efficiency of 1.5.
    EXPECT_NEAR(f.EditDTReceiverHP->Max(), 10.0, 1e-9);
    struct Case {
        TvbkNumInp* Edit;
        const char* Typed;
        double Kept;
    };
    // The recorder is new in each pass, so exactly one box per wrong input is allowed. The focus
    // stays in the rejected edit, so the second pass begins by leaving the first edit; its single
    // message shows that the restored value raises no second complaint.
    for (const Case& c : {Case{f.EditDTReceiverHP, "11", 6.0}, Case{f.EditEtaTHP, "1.5", 0.3}}) {
        SCOPED_TRACE(c.Edit->objectName().toStdString());
        TestMessageRecorder recorder;
        dialogtest::TypeOver(c.Edit, c.Typed);
        Settle();
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_NE(recorder.Messages[0].Text.toStdString().find("Value must be between"), std::string::npos);
        EXPECT_NEAR(c.Edit->Value(), c.Kept, 1e-12);
        EXPECT_EQ(QApplication::focusWidget(), c.Edit);
    }
    // The rejected texts must not reach the model either: reading the frame gives back the 6.0 and
    // 0.3 stored at the start.
    f.GetValues();
    EXPECT_NEAR(side.DTReceiver.GetSIValue(), 6.0, 1e-12);
    EXPECT_NEAR(side.EtaT.GetSIValue(), 0.3, 1e-12);
}

TEST_F(SuctionSideHP, SizingShowsTheStandardDesignAndKeepsTypedNonStandardValues)
{
    struct Case {
        TvbkSystemType Type;
        TvbkEvaporatorType Stored;
        TvbkEvaporatorType Clicked;
    };
    // In the first three cases the stored kind differs from the clicked one, so the click really
    // changes the kind and starts a sizing. The MT stage of a cascade has no kind buttons; there
    // the sizing has to come from SetValues alone.
    for (const Case c : {Case{stOneStageHP, etGroundEvaporator, etAirEvaporator},
                         Case{stOneStageHP, etAirEvaporator, etGroundEvaporator},
                         Case{stOneStageHP, etAirEvaporator, etAdvancedWaterEvaporator},
                         Case{stTwoStageCascadeHP, etGroundEvaporator, etCascade}}) {
        SCOPED_TRACE(static_cast<int>(c.Clicked));
        auto system = MakeHeatPump(c.Type, c.Stored);
        // The copy is built from the same arguments and sized directly by the pack properties,
        // without a frame. It is the yardstick for the numbers shown, and it must stay alive as
        // long as the reference taken from it below is used.
        auto copy = MakeHeatPump(c.Type, c.Stored);
        copy->Properties().SuctionSideHP().EvaporatorType = c.Clicked;
        copy->Properties().StandardEvaporatorHP(false);
        const TvbkSuctionSideHP& expected = copy->Properties().SuctionSideHP();
        TvbkSuctionSideHP& side = system->Properties().SuctionSideHP();

        QWidget window;
        auto* frame = TFrameSuctionSideHP::CreateVersion(&window, *Folders.Handler);
        frame->SetValues(*system, false, nullptr);
        window.resize(frame->size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        TFrameSuctionSideHP& f = *frame;
        // For the cascade this expression ends at the water button, but the condition below skips
        // the click, so the button is not used.
        QRadioButton* button = c.Clicked == etAirEvaporator      ? f.RBAirSource
                               : c.Clicked == etGroundEvaporator ? f.RBGroundSource
                                                                 : f.RBAdvancedWaterSource;
        if (c.Clicked != etCascade) {
            dialogtest::Click(button);
        }
        Settle();
        EXPECT_EQ(side.EvaporatorType, c.Clicked);
        TvbkCheckCollapse* group = c.Clicked == etAirEvaporator      ? f.CGBAirEvaporator
                                   : c.Clicked == etGroundEvaporator ? f.CGBGroundEvaporator
                                   : c.Clicked == etCascade          ? f.CGBCascadeEvaporator
                                                                     : f.CGBAdvancedWaterEvaporator;
        ASSERT_TRUE(group->isVisible());
        EXPECT_FALSE(group->Checked());
        ExpectShownDesign(f, c.Clicked, expected);
        // The model is compared besides the edits, to show that the sizing was stored and not just
        // displayed. The check against 1000 W keeps two designs of zero from passing as equal.
        EXPECT_NEAR_REL(DesignOf(side, c.Clicked).QNom().GetSIValue(),
                        DesignOf(expected, c.Clicked).QNom().GetSIValue(), 1e-9);
        EXPECT_NEAR_REL(DesignOf(side, c.Clicked).DTNom().GetSIValue(),
                        DesignOf(expected, c.Clicked).DTNom().GetSIValue(), 1e-9);
        EXPECT_GT(DesignOf(side, c.Clicked).QNom().GetSIValue(), 1000.0);

        // Ticked: the standard values stay as the starting values.
        ClickCheck(group);
        EXPECT_TRUE(group->Checked());
        EXPECT_TRUE(group->Expanded());
        ExpectShownDesign(f, c.Clicked, expected);
        if (c.Clicked == etAirEvaporator) {
            testsupport::SaveScreenshot(f, "air-design");
        }

        // Typed values survive the next sizing, in the edit and the design.
        TvbkNumInp* dtEdit = c.Clicked == etAirEvaporator      ? f.EditDTNomAir
                             : c.Clicked == etGroundEvaporator ? f.EditDTNomGround
                             : c.Clicked == etCascade          ? f.EditDTNomCascade
                                                               : f.EditDTNomWaterAdvanced;
        // A typed value belongs to the ticked group. CapacityChange sizes again, as after a new
        // pack capacity, and must leave it alone; 7.5 K is the same number in SI, so edit and
        // design can be compared with one value. Reading the frame afterwards must not change it.
        dialogtest::TypeOver(dtEdit, "7.5");
        f.CapacityChange();
        EXPECT_DOUBLE_EQ(dtEdit->Value(), 7.5);
        EXPECT_TRUE(DesignOf(side, c.Clicked).NonStandard);
        EXPECT_NEAR(DesignOf(side, c.Clicked).DTNom().GetSIValue(), 7.5, 1e-12);
        f.GetValues();
        EXPECT_NEAR(DesignOf(side, c.Clicked).DTNom().GetSIValue(), 7.5, 1e-12);

        // Unticked again: the standard design comes back.
        ClickCheck(group);
        // With the tick gone the group gives up the typed 7.5, and the edits return to the sized
        // numbers of the copy.
        EXPECT_FALSE(DesignOf(side, c.Clicked).NonStandard);
        ExpectShownDesign(f, c.Clicked, expected);
    }
}

TEST_F(SuctionSideHP, CapacityLimitIsShownAndStoredRelativeToTheSuggestion)
{
    auto system = MakeHeatPump(stOneStageHP);
    TvbkSuctionSideHP& side = system->Properties().SuctionSideHP();
    // The frame suggests the pack's cooling capacity in display units, rounded to one decimal:
    // 23.46 becomes 234.6, then 235, then 23.5. The test repeats the same steps, as the unrounded
    // capacity would not match.
    const double suggestion =
        std::nearbyint(CoolingCapacityFromSI(system->Properties().Pack().DimensioningQe()) * 10.0) / 10.0;
    ASSERT_GT(suggestion, 1.0);
    side.QeLimit = TQdotLimitType::Maximum;
    // The size is stored in percent of the suggestion and shown as a capacity: with a suggestion
    // of 20.0 the edit shows 16.0. GetValues goes back the same way, 16.0 / 20.0 giving 80 %, and
    // also puts the shown capacity, in display units, into the profile.
    side.RelSize = 80.0;
    TFrameSuctionSideHP& f = Open(*system);
    EXPECT_TRUE(f.GBCoolingCapacity->Checked());
    EXPECT_TRUE(f.GBCoolingCapacity->Expanded());
    EXPECT_TRUE(f.RBQeMaxDefined->isChecked());
    EXPECT_FALSE(f.RBQeMinDefined->isEnabled());
    EXPECT_NEAR(f.EditQeSize->Value(), 0.8 * suggestion, 1e-9);
    EXPECT_DOUBLE_EQ(f.SuggestedQe(), suggestion);
    f.GetValues();
    EXPECT_NEAR(side.RelSize, 80.0, 1e-9);
    EXPECT_EQ(side.QeLimit, TQdotLimitType::Maximum);
    EXPECT_NEAR(side.QeProfile().DimValue().GetValue(), 0.8 * suggestion, 1e-9);

    // "..." puts the suggestion back; it is stored as 100 %.
    QTest::mouseClick(f.BtnSuggestedQe, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(f.EditQeSize->Value(), suggestion);
    f.GetValues();
    EXPECT_DOUBLE_EQ(side.RelSize, 100.0);

    // A capacity that follows the suggestion follows it.
    system->Properties().Pack().SetDimensioningQe(system->Properties().Pack().DimensioningQe() * 1.5);
    f.CapacityChange();
    EXPECT_NEAR(
        f.EditQeSize->Value(),
        std::nearbyint(CoolingCapacityFromSI(system->Properties().Pack().DimensioningQe()) * 10.0) / 10.0,
        1e-9);

    // Unchecked: no limit.
    ClickCheck(f.GBCoolingCapacity);
    // Unticking the group is the way to switch the limit off: the panel with its inputs is
    // disabled and the next GetValues stores None, whatever the edit still shows.
    EXPECT_FALSE(f.GBCoolingCapacity->Checked());
    EXPECT_FALSE(f.Panel3->isEnabled());
    f.GetValues();
    EXPECT_EQ(side.QeLimit, TQdotLimitType::None);

    // A stored minimum shows the required capacity and is written back as
    // the maximum.
    auto minimum = MakeHeatPump(stOneStageHP);
    minimum->Properties().SuctionSideHP().QeLimit = TQdotLimitType::Minimum;
    TFrameSuctionSideHP& m = Open(*minimum);
    EXPECT_TRUE(m.GBCoolingCapacity->Checked());
    EXPECT_TRUE(m.RBQeMinDefined->isChecked());
    EXPECT_FALSE(m.RBQeMinDefined->isEnabled());
    m.GetValues();
    EXPECT_EQ(minimum->Properties().SuctionSideHP().QeLimit, TQdotLimitType::Maximum);
}

TEST_F(SuctionSideHP, WaterSourceProfileComboAndEditor)
{
    // The files have to exist before the frame opens, since both combos are checked right after
    // that. The temperature rises with h: for h = 10 it is 282.15 K, or 9 °C. The endings keep the
    // files apart, so each combo has "Constant" and one file.
    testsupport::WriteProfileFile(
        Folders.File("River.twsp"), "River", [](int h) { return K0 + 8.0 + 0.1 * h; },
        TProfileKind::pkTemperature);
    testsupport::WriteProfileFile(Folders.File("Source.qehp"), "Source limit");
    TvbkProfileStore store;
    auto system = MakeHeatPump(stOneStageHP, etAdvancedWaterEvaporator);
    TvbkSuctionSideHP& side = system->Properties().SuctionSideHP();
    side.AdvancedWaterEvaporatorDesign().Profile().DimValue().SetSIValue(K0 + 10.0);
    side.AdvancedWaterEvaporatorDesign().NonStandard = true;
    side.QeLimit = TQdotLimitType::Maximum;
    TFrameSuctionSideHP& f = Open(*system, false, &store);
    ASSERT_TRUE(f.GBWaterSourceTemperature->isVisible());
    ASSERT_EQ(f.CBWaterSourceTProfile->count(), 2);
    EXPECT_EQ(f.CBWaterSourceTProfile->itemText(0), "Constant");
    EXPECT_EQ(f.CBWaterSourceTProfile->itemText(1), "River");
    EXPECT_EQ(f.CBWaterSourceTProfile->currentIndex(), 0);
    EXPECT_NEAR(f.EditWaterSourceTReturn->Value(), 10.0, 1e-9);
    EXPECT_TRUE(f.EditWaterSourceTReturn->isEnabled());
    ASSERT_EQ(f.CBQeProfile->count(), 2);
    EXPECT_EQ(f.CBQeProfile->itemText(1), "Source limit");

    // A file disables the constant temperature and is loaded by GetValues.
    f.CBWaterSourceTProfile->setFocus();
    // One key press moves the combo from "Constant" to the next entry. The file name then stands
    // in for the typed temperature, so the edit and its caption go grey.
    QTest::keyClick(f.CBWaterSourceTProfile, Qt::Key_Down);
    Settle();
    EXPECT_EQ(f.CBWaterSourceTProfile->currentText(), "River");
    EXPECT_FALSE(f.EditWaterSourceTReturn->isEnabled());
    EXPECT_FALSE(f.LblWaterSourceTReturnCap->isEnabled());
    f.GetValues();
    EXPECT_EQ(side.AdvancedWaterEvaporatorDesign().Profile().ProfileName(), "River");
    EXPECT_FALSE(side.AdvancedWaterEvaporatorDesign().Profile().ConstantProfile());

    // Back to constant: the typed temperature is the constant profile's.
    QTest::keyClick(f.CBWaterSourceTProfile, Qt::Key_Up);
    Settle();
    EXPECT_TRUE(f.EditWaterSourceTReturn->isEnabled());
    // Typing is possible again only after the return to "Constant". The 12 is read as °C and
    // stored as 285.15 K in the same profile object that held the river data before.
    dialogtest::TypeOver(f.EditWaterSourceTReturn, "12");
    f.GetValues();
    EXPECT_TRUE(side.AdvancedWaterEvaporatorDesign().Profile().ConstantProfile());
    EXPECT_NEAR(side.AdvancedWaterEvaporatorDesign().Profile().DimValue().GetSIValue(), K0 + 12.0, 1e-9);

    // "Tw Profile:" edits the profile; OK shows its dimensioning value.
    bool sawEditor = false;
    // The handler must be registered before the click, because the click does not return until the
    // modal editor has closed. An assertion that fails inside it leaves just the handler, so
    // sawEditor tells the test whether the right dialog was met.
    dialogtest::TNextModal next([&](QDialog& D) {
        auto* editor = dynamic_cast<TvbkGenericProfileDlg*>(&D);
        ASSERT_NE(editor, nullptr);
        sawEditor = true;
        EXPECT_EQ(editor->ProfileFileExt(), "twsp");
        EXPECT_FALSE(editor->ShowLoadBSim());
        dialogtest::TypeOver(editor->EditDimensioning, "14.5");
        QTest::mouseClick(editor->BtnOK, Qt::LeftButton);
        // A way out if the OK click does not close the editor: the modal loop would then keep the
        // test hanging. The editor is the timer's context object, so the call is dropped when the
        // editor is already gone.
        QTimer::singleShot(0, editor, [editor] {
            if (editor->isVisible()) {
                editor->done(1);
            }
        });
    });
    TestMessageRecorder recorder;
    // A question asked while the editor closes is answered with yes, so no message box waits for a
    // user.
    recorder.DefaultAnswer = TvbkMsgAnswer::maYes;
    QTest::mouseClick(f.BtnWaterSourceTProfile, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(next.Ran());
    EXPECT_TRUE(sawEditor);
    // OK is enough to bring the new value into both the edit and the model; GetValues is not
    // called in between. The combo still has two entries, so editing the constant profile adds no
    // file to the list.
    EXPECT_NEAR(f.EditWaterSourceTReturn->Value(), 14.5, 1e-9);
    EXPECT_NEAR(side.AdvancedWaterEvaporatorDesign().Profile().DimValue().GetValue(), 14.5, 1e-9);
    EXPECT_EQ(f.CBWaterSourceTProfile->count(), 2);
    testsupport::SaveScreenshot(f, "water-source");
}

TEST_F(SuctionSideHP, WarningsAreErrorsAtTheirControls)
{
    auto system = MakeHeatPump(stOneStageHP, etAdvancedWaterEvaporator);
    TvbkSuctionSideHP& side = system->Properties().SuctionSideHP();
    side.TeCtrl = cmTAmb;
    // The numbers break three rules at once. The useful superheat is 10 - 5 = 5 K, more than the 4
    // K between ambient and evaporation. The pinch of 3 K is smaller than the water's own 5 K, and
    // it is also below the pack's dimensioning superheat, which is asserted to exceed 3 K.
    side.DTshTot.SetSIValue(10.0);
    side.DTshNonUse.SetSIValue(5.0);
    side.TeTAmbBeta.SetSIValue(4.0);
    side.AdvancedWaterEvaporatorDesign().NonStandard = true;
    side.AdvancedWaterEvaporatorDesign().DTNom().SetSIValue(3.0);
    side.AdvancedWaterEvaporatorDesign().DTSourceNom().SetSIValue(5.0);
    TFrameSuctionSideHP& f = Open(*system);
    const double dtsh = system->Properties().Pack().DTsh();
    ASSERT_GT(dtsh, 3.0);
    TvbkBalloonHint balloon;
    // Each call fills a new list, so findings of an earlier round do not carry over. Header and
    // details are joined into one text and paired with the control the finding points at.
    auto collect = [&] {
        TvbkInputWarningList list;
        f.AddWarnings(list, &balloon);
        std::vector<std::pair<std::string, QWidget*>> found;
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_TRUE(list.Items(i)->IsError());
            found.emplace_back(list.Items(i)->Header().toStdString() + ": " +
                                   list.Items(i)->WarningDetails().join("|").toStdString(),
                               list.Items(i)->Control());
        }
        return found;
    };
    auto found = collect();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].first, "Superheat error: Useful superheat cannot be greater than (Tamb - Te)");
    EXPECT_EQ(found[0].second, f.EditTeTAmbBetaHP);
    EXPECT_EQ(found[1].first,
              "Pinch error: Water temperature difference (DTwater) must be smaller than the "
              "evaporator temperature pinch (DT)");
    EXPECT_EQ(found[1].second, f.EditDTSourceNomAdvanced);
    EXPECT_EQ(found[2].first,
              "Pinch error: Evaporator temperature pinch (DT) must be greater than dimensioning "
              "useful superheat. Please check compressor design condition.");
    EXPECT_EQ(found[2].second, f.EditDTNomWaterAdvanced);
    // The group with the two marked pinch edits has to be open, otherwise the user could not see
    // where the errors are.
    EXPECT_TRUE(f.CGBAdvancedWaterEvaporator->Expanded());

    // 5 K is as much as the useful superheat; a pinch of the dimensioning
    // superheat and more than DTsec raises nothing.
    dialogtest::TypeOver(f.EditTeTAmbBetaHP, "5");
    // The pinch is typed with one decimal, half a kelvin above the dimensioning superheat, so the
    // rounding cannot take it below the limit. At a superheat of 10 K the text is 10.5, which also
    // clears the 5 K of the water.
    dialogtest::TypeOver(f.EditDTNomWaterAdvanced, QString::number(dtsh + 0.5, 'f', 1));
    EXPECT_TRUE(collect().empty());

    // Total below non-useful.
    dialogtest::TypeOver(f.EditDTshTotHP, "4");
    found = collect();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, "Superheat error: Total superheat is less than non-useful superheat");

    // American units compare Fahrenheit differences on both sides.
    dialogtest::TypeOver(f.EditDTshTotHP, "10");
    // UpdateUnits converts from the saved units to the current ones, so the old units are saved
    // before the switch. Saving again afterwards makes both the same, which keeps a later update
    // from converting twice.
    SavePreviousUnits();
    SetAmericanUnits();
    f.UpdateUnits();
    SavePreviousUnits();
    EXPECT_NEAR(f.EditDTNomWaterAdvanced->Value(),
                TemperatureDiffFromSI(std::nearbyint((dtsh + 0.5) * 10) / 10), 1e-9);
    EXPECT_TRUE(collect().empty());
    // Just below the limit, in Fahrenheit steps: a superheat of 10 K is 18 there and the edit gets
    // 17.9. Comparing 17.9 with the unconverted 10 would find nothing, so the error shows that
    // both sides use the same unit.
    f.EditDTNomWaterAdvanced->SetValue(TemperatureDiffFromSI(dtsh) - 0.1);
    found = collect();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].second, f.EditDTNomWaterAdvanced);
}

TEST_F(SuctionSideHP, UnitChangeConvertsEveryEdit)
{
    auto system = MakeHeatPump(stOneStageTransHP, etAirEvaporator);
    TvbkSuctionSideHP& side = system->Properties().SuctionSideHP();
    side.QeLimit = TQdotLimitType::Maximum;
    TFrameSuctionSideHP& f = Open(*system);
    // One row per edit with its unit label, its quantity and the SI value it stood for before the
    // switch. The SI value is the fixed point that the shown number is checked against in the new
    // units.
    struct TShown {
        TvbkNumInp* Edit;
        QLabel* Unit;
        TvbkFrameQuantity Q;
        double SI;
    };
    std::vector<TShown> shown;
    // Has to run while the old units are in force, because FrameToSI reads the edit's number in
    // the current units.
    auto add = [&](TvbkNumInp* e, QLabel* u, TvbkFrameQuantity q) {
        shown.push_back({e, u, q, FrameToSI(q, e->Value())});
    };
    using Q = TvbkFrameQuantity;
    add(f.EditTeCstHP, f.RBTeCstHPUnit, Q::Temperature);
    add(f.EditTeMaxHP, f.LblTeMaxHPUnit, Q::Temperature);
    add(f.EditTReceiverCstHP, f.RBTReceiverCstHPUnit, Q::Temperature);
    add(f.EditWaterSourceTReturn, f.LblWaterSourceTReturnUnit, Q::Temperature);
    add(f.EditTeTAmbBetaHP, f.RBTeTAmbHPUnit, Q::TemperatureDiff);
    add(f.EditDTReceiverHP, f.RBDTReceiverHPUnit, Q::TemperatureDiff);
    add(f.EditDTshTotHP, f.LblDTshTotHPUnit, Q::TemperatureDiff);
    add(f.EditDTshNonUseHP, f.LblDTshNonUseHPUnit, Q::TemperatureDiff);
    add(f.EditDT_0Air, f.LblDT_0AirUnit, Q::TemperatureDiff);
    add(f.EditDTNomAir, f.LblDTNomAirUnit, Q::TemperatureDiff);
    add(f.EditDTNomGround, f.LblDTNomGroundUnit, Q::TemperatureDiff);
    add(f.EditDTNomWaterAdvanced, f.LblDTNomWaterAdvancedUnit, Q::TemperatureDiff);
    add(f.EditQeSize, f.LblQeSizeUnit, Q::CoolingCapacity);
    add(f.EditQeNomAir, f.LblQeNomAirUnit, Q::CoolingCapacity);
    add(f.EditQe_0Air, f.LblQe_0AirUnit, Q::CoolingCapacity);
    add(f.EditWFanNomAir, f.LblWFanNomAirUnit, Q::Power);
    add(f.EditWPumpNomGround, f.LblWPumpNomGroundUnit, Q::Power);
    EXPECT_EQ(f.LblQeSizeUnit->text().toStdString(), CoolingCapacityUnitStr());
    // Kept as a copy to prove that the capacity unit really changes. If it did not, the loop below
    // would compare unconverted values with themselves and pass.
    const std::string europeanCapacity = CoolingCapacityUnitStr();

    SavePreviousUnits();
    SetAmericanUnits();
    f.UpdateUnits();
    SavePreviousUnits();
    ASSERT_NE(CoolingCapacityUnitStr(), europeanCapacity);
    for (const TShown& s : shown) {
        SCOPED_TRACE(s.Edit->objectName().toStdString());
        EXPECT_NEAR(s.Edit->Value(), FrameFromSI(s.Q, s.SI), 1e-9 * (1.0 + std::abs(s.Edit->Value())));
        EXPECT_EQ(s.Unit->text(), FrameUnitStr(s.Q));
    }
    EXPECT_EQ(f.LblQeSizeUnit->text().toStdString(), CoolingCapacityUnitStr());
    // The suggestion is followed in the new unit.
    f.GetValues();
    // The edit and the suggestion must be converted alike. If one of them stayed in the old unit,
    // the ratio, and with it the stored size, would no longer be 100 %.
    EXPECT_DOUBLE_EQ(side.RelSize, 100.0);
    // Back in European units the same SI values come out.
    SetEuropeanUnits();
    f.UpdateUnits();
    SavePreviousUnits();
    f.GetValues();
    // Index 1 is the maximum evaporating temperature, the second edit added above; a change in the
    // order of those calls would compare the wrong value.
    EXPECT_NEAR(side.TeMax.GetSIValue(), shown[1].SI, 1e-9);
}

TEST_F(SuctionSideHP, TeProfileHelpPicture)
{
    auto system = MakeHeatPump(stOneStageHP, etAdvancedWaterEvaporator);
    system->Properties().SuctionSideHP().AdvancedWaterEvaporatorDesign().NonStandard = true;
    TFrameSuctionSideHP& f = Open(*system);
    bool shown = false;
    // Registered before the click, since the help dialog is modal and the click returns after it
    // has closed. The OK click at the end of the handler is what lets the test go on.
    dialogtest::TNextModal next([&](QDialog& D) {
        auto* help = dynamic_cast<TTeProfileHelpDlg*>(&D);
        ASSERT_NE(help, nullptr);
        shown = true;
        EXPECT_EQ(help->windowTitle(), "Te Profile");
        EXPECT_EQ(help->size(), QSize(640, 417));
        EXPECT_EQ(help->LblTemperature->Angle(), 90);
        EXPECT_EQ(help->LblTemperature->text(), "Temperature ");
        EXPECT_EQ(help->LblCapacity->text(), "Capacity");
        // The captions drawn on the picture are looked up by object name, so renaming one of them
        // in the dialog breaks this test even if the picture looks the same.
        for (const char* name : {"LblDTsh", "LblDT", "LblDTsec", "LblQe", "LblRefrigerant", "LblSecondary"}) {
            EXPECT_NE(help->findChild<QLabel*>(name), nullptr) << name;
        }
        EXPECT_EQ(help->findChild<QLabel*>("LblDTsec")->text(), "DTsec");
        testsupport::SaveScreenshot(*help, "te-profile");
        QTest::mouseClick(help->OKBtn, Qt::LeftButton);
    });
    ASSERT_TRUE(f.BtnTeHelpHP->isVisible());
    QTest::mouseClick(f.BtnTeHelpHP, Qt::LeftButton);
    // Ran() tells that a dialog came up at all; the flag adds that it was the help dialog and that
    // the handler got past its assertion.
    EXPECT_TRUE(next.Ran());
    EXPECT_TRUE(shown);
}
