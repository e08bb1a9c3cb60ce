// The heat-pump discharge-side frame used like a user: heating types and
// boiler kinds clicked, values typed, non-standard groups ticked, profiles
// chosen by keys and edited. Shown values are checked against the model: a
// code-built copy of the same system sized by the pack properties gives the
// condenser numbers, the pack's dimensioning capacity the suggestion.
#include "DTcProfileHelp.h"
#include "DTgcProfileHelp.h"
#include "FDischargeSideHP.h"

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
#include "Zav.BackupHeater.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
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

// Zero degrees Celsius in kelvin. Model temperatures are set in SI, so K0 + 40.0 stands for 40 °C,
// or 313.15 K, and K0 - 7.0 for 266.15 K.
constexpr double K0 = 273.15;

// Handling one event can post another, such as a layout or repaint request, so a second pass picks
// up what the first one left behind. Call it after a click or key before reading visibility or
// enabled states.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// A heat pump of generated compressors (or the boiler system, or a pack
// without compressors) with the heating side of the type.
std::unique_ptr<TvbkPackSystem> MakeHeating(TvbkSystemType Type,
                                            TvbkCondenserType Cond = ctWaterCooledAdvanced,
                                            bool Compressors = true)
{
    auto system = std::make_unique<TvbkPackSystem>();
    system->SetSystemType(Type);
    TvbkPackProperties& p = system->Properties();
    // The transcritical type gets three R744 compressors, while other heat pumps get two R134a
    // ones and a design condition. A boiler, or Compressors == false, takes neither branch and
    // leaves the pack empty.
    if (Compressors && Type == stOneStageTransHP) {
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_unique<TvbkCompressorModel>();
            c->AutoCompressorModel("T" + std::to_string(i), ctReciprocating, false, "R744", true, K0 - 5.0,
                                   K0 + 40.0, 9e6, 8000.0, false);
            p.Pack().AddCompressor(std::move(c));
        }
    } else if (Compressors && Type != stBoiler) {
        for (int i = 0; i < 2; ++i) {
            auto c = std::make_unique<TvbkCompressorModel>();
            c->AutoCompressorModelHP("H" + std::to_string(i), ctScroll, false, "R134a", false, K0 + 5.0,
                                     K0 + 40.0, 0.0, 12000.0, false);
            p.Pack().AddCompressor(std::move(c));
        }
        // The condition takes its temperatures as plain 5.0 and 40.0, without K0, although they
        // are the same pair that the compressors above receive as K0 + 5.0 and K0 + 40.0.
        TTestCondition design = DefaultConditionHP();
        design.Te = 5.0;
        design.Tc = 40.0;
        design.DTsc = 5.0;
        p.Pack().SetDesignCondition(design);
    }
    // This must follow the adding of compressors and the design condition, because the pack's
    // dimensioning capacity, which the tests compare with the frame, is worked out here. An empty
    // pack skips it.
    if (Compressors && Type != stBoiler) {
        p.Pack().UpdateDimensioning();
    }
    p.Pack().SetPackName(Type == stBoiler ? "Boiler" : "Heat pump");
    p.DischargeSideHP().SetCondenserType(Cond);
    return system;
}

// Fixture that opens the frame in a real, active window. The unit system is global state, so it is
// set on the way in and put back to European on the way out, which keeps the switch to American
// units in one test from reaching the next. Folders is declared before Window and is therefore
// destroyed after it, so the handler passed to the frame outlives the frame.
class DischargeSideHP : public ::testing::Test {
protected:
    DischargeSideHP()
    {
        InitUnitSystem();
        SetEuropeanUnits();
        InitStandardDimValues();
    }
    ~DischargeSideHP() override { SetEuropeanUnits(); }

    // Shows a frame for System and returns it once the window is exposed and active. A second call
    // replaces Window and with it the earlier frame, so a reference from the first call must not
    // be used after the second. A test that needs two live frames has to build the other one in
    // its own window.
    TFrameDischargeSideHP& Open(TvbkPackSystem& System, TvbkProfileStore* Store = nullptr)
    {
        Window = std::make_unique<QWidget>();
        Frame = TFrameDischargeSideHP::CreateVersion(Window.get(), *Folders.Handler);
        // The values are loaded before the window is shown, so what the tests see first is the
        // state that SetValues produced.
        Frame->SetValues(System, false, Store);
        Window->resize(Frame->size());
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        // Key presses and focus checks depend on an active window. Exposure alone would not give
        // the edits keyboard focus.
        Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Settle();
        return *Frame;
    }

    // Toggles a group the way a user does, by clicking the middle of its check box and not the
    // middle of the widget. The ASSERT leaves only this helper when the group is hidden; the
    // calling test records the failure and goes on.
    static void ClickCheck(TvbkCheckCollapse* Group)
    {
        ASSERT_TRUE(Group->isVisible());
        QTest::mouseClick(Group, Qt::LeftButton, {}, Group->CheckBoxRect().center());
        Settle();
    }

    testsupport::ProfileFolders Folders;
    std::unique_ptr<QWidget> Window;
    TFrameDischargeSideHP* Frame = nullptr;
};

// The suggestion as the frame shows it: converted to the current unit and rounded to one decimal.
// A converted 23.456 becomes 234.56, then 235, then 23.5. With the default rounding mode, exact
// halves go to the even neighbour.
double Suggestion(double QcSI)
{
    return std::nearbyint(HeatingCapacityFromSI(QcSI) * 10.0) / 10.0;
}

}  // namespace

TEST_F(DischargeSideHP, PlainConstructionIsRefused)
{
    // The try block is written out because the message text is checked as well as the type. If the
    // constructor returns normally, FAIL ends the test; an exception of another type passes
    // through to the test framework and fails there.
    try {
        TFrameDischargeSideHP frame(nullptr);
        FAIL() << "constructed";
    } catch (const ENotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Use CreateVersion instead");
    }
}

TEST_F(DischargeSideHP, BoilerSystemAlwaysHasItsElectricBoilerAndNoCondenser)
{
    auto system = MakeHeating(stBoiler, ctWaterCooledAdvanced, false);
    TBackupHeaterInfo& heater = system->BackupHeaterInfo();
    // The model starts without a boiler, so the Electric kind found after Open can only come from
    // loading the frame.
    ASSERT_EQ(heater.BoilerType(), TBackupBoilerType::None);
    TvbkDischargeSideHP& side = system->Properties().DischargeSideHP();
    // Kept to show that opening a boiler system leaves the condenser design alone. The later
    // comparison is exact because an untouched number has no rounding to allow for.
    const double qnomBefore = side.AdvancedWaterCooledCondenserDesign().QNom().GetSIValue();
    TFrameDischargeSideHP& f = Open(*system);
    EXPECT_EQ(heater.BoilerType(), TBackupBoilerType::Electric);
    EXPECT_TRUE(heater.Enabled());
    EXPECT_FALSE(f.GBBackupHeaterType->HasCheckBox());
    EXPECT_TRUE(f.GBBackupHeaterType->Checked());
    EXPECT_TRUE(f.RBElectricBoiler->isChecked());
    EXPECT_TRUE(f.CGBNonStandardElectricBoiler->isVisible());
    EXPECT_FALSE(f.CGBNonStandardGasBoiler->isVisible());
    EXPECT_FALSE(f.GBBivalentMode->isVisible());
    EXPECT_FALSE(f.BtnSuggestedQcHP->isVisible());
    EXPECT_FALSE(f.PanelSupplyTempSubcooling->isVisible());
    EXPECT_FALSE(f.CGBNonStandardCondenserAdvancedHP->isVisible());
    EXPECT_FALSE(f.CGBNonStandardCondenserSimpleHP->isVisible());
    EXPECT_FALSE(f.CBSpeedCtrlFansHP->isVisible());
    EXPECT_TRUE(f.PanelSupplyTempWater->isVisible());
    EXPECT_EQ(side.AdvancedWaterCooledCondenserDesign().QNom().GetSIValue(), qnomBefore);
    EXPECT_EQ(f.GBDischargeSideHP->Caption(), "Boiler");
    // The group has no check box here, so writing back must not read that as an unticked heater
    // and disable it.
    f.GetValues();
    EXPECT_TRUE(heater.Enabled());
    testsupport::SaveScreenshot(f, "boiler");
}

TEST_F(DischargeSideHP, TranscriticalHeatPumpHeatsWithAGasCooler)
{
    // The model asks for the air-cooled condenser on purpose. With this type the simple choice is
    // disabled, so the frame shows the advanced one, and GetValues then writes
    // ctWaterCooledAdvanced over the stored type.
    auto system = MakeHeating(stOneStageTransHP, ctAirCooled);
    TFrameDischargeSideHP& f = Open(*system);
    EXPECT_FALSE(f.RBSimpleCondenser->isEnabled());
    EXPECT_TRUE(f.RBAdvancedCondenser->isChecked());
    EXPECT_TRUE(f.PanelSupplyTempTrans->isVisible());
    EXPECT_TRUE(f.EditDTgoHP->isVisible());
    EXPECT_TRUE(f.EditPgcMinTranscrit->isVisible());
    EXPECT_FALSE(f.PanelSupplyTempSubcooling->isVisible());
    EXPECT_EQ(f.LblQcNomAdvancedHPCap->text(), "Qgc:");
    EXPECT_EQ(f.LblDTNomAdvancedHPCap->text(), "DTgc:");
    EXPECT_EQ(f.LblDToutNomAdvancedHPCap->text(), "DTgo:");
    f.GetValues();
    EXPECT_EQ(system->Properties().DischargeSideHP().CondenserType(), ctWaterCooledAdvanced);
    testsupport::SaveScreenshot(f, "type20");

    // The same stored condenser type with a subcritical system is the counterpart: the simple
    // choice is enabled and stays selected until the click below. Opening it replaces the first
    // window, so f is finished with here.
    auto hp = MakeHeating(stOneStageHP, ctAirCooled);
    TFrameDischargeSideHP& g = Open(*hp);
    EXPECT_TRUE(g.RBSimpleCondenser->isEnabled());
    EXPECT_TRUE(g.PanelSupplyTempSubcooling->isVisible());
    EXPECT_TRUE(g.PanelSupplyTempDayNight->isVisible());
    EXPECT_FALSE(g.PanelSupplyTempTrans->isVisible());
    EXPECT_TRUE(g.CGBNonStandardCondenserSimpleHP->isVisible());
    dialogtest::Click(g.RBAdvancedCondenser);
    EXPECT_EQ(g.LblQcNomAdvancedHPCap->text(), "Qc:");
    EXPECT_EQ(g.LblDTNomAdvancedHPCap->text(), "DTc:");
    EXPECT_EQ(g.LblDToutNomAdvancedHPCap->text(), "DTco:");
    EXPECT_TRUE(g.PanelSupplyTempWater->isVisible());
    EXPECT_FALSE(g.PanelSupplyTempDayNight->isVisible());
    EXPECT_TRUE(g.CGBNonStandardCondenserAdvancedHP->isVisible());
}

TEST_F(DischargeSideHP, SuggestedCapacityIsThePacksPlusAnEnabledHeater)
{
    // No compressors, no heater: 0, stored as 100 %.
    auto empty = MakeHeating(stOneStageHP, ctWaterCooledAdvanced, false);
    TFrameDischargeSideHP& e = Open(*empty);
    EXPECT_EQ(e.EditQcSizeHP->Value(), 0.0);
    // With a shown and a suggested capacity of 0 the relative size would be 0 / 0, so a plain 100
    // is what must be stored.
    e.GetValues();
    EXPECT_DOUBLE_EQ(empty->Properties().DischargeSideHP().RelSize, 100.0);

    auto system = MakeHeating(stOneStageHP);
    const double qc = system->Properties().Pack().DimensioningQc();
    // Guards the comparisons that follow: with a capacity of 0 they could agree without proving
    // anything.
    ASSERT_GT(qc, 10000.0);
    TFrameDischargeSideHP& f = Open(*system);
    EXPECT_DOUBLE_EQ(f.EditQcSizeHP->Value(), Suggestion(qc));

    // An enabled 20 kW heater written back raises it by 20 kW.
    ClickCheck(f.GBBackupHeaterType);
    dialogtest::Click(f.RBGasBoiler);
    dialogtest::TypeOver(f.EditBoilerQcSize, QString::number(HeatingCapacityFromSI(20000.0)));
    // The order matters: GetValues brings the ticked heater and its capacity into the model, and
    // CapacityChange then refreshes the suggestion from there. Until the write-back, the heater
    // exists only in the frame's controls.
    f.GetValues();
    ASSERT_TRUE(system->BackupHeaterInfo().Enabled());
    f.CapacityChange();
    EXPECT_DOUBLE_EQ(f.EditQcSizeHP->Value(), Suggestion(qc + 20000.0));
    EXPECT_DOUBLE_EQ(f.SuggestedQc(), Suggestion(qc + 20000.0));

    // A typed capacity does not follow; "..." sets the suggestion anyway.
    dialogtest::TypeOver(f.EditQcSizeHP, "30");
    // The pack grows by a fifth behind the frame's back. For a pack of 15 kW with the 20 kW
    // heater, the suggestion goes from 35.0 to 15 * 1.2 + 20 = 38.0, while the typed 30 must stay.
    system->Properties().Pack().SetDimensioningQc(qc * 1.2);
    f.CapacityChange();
    EXPECT_DOUBLE_EQ(f.EditQcSizeHP->Value(), 30.0);
    f.GetValues();
    // The relative size is the typed value over the rounded suggestion, in percent. With the
    // suggestion at 38.0, a typed 30 gives 30 / 38.0 * 100 = 78.95. Dividing by the unrounded
    // capacity would miss the tolerance of 1e-9.
    EXPECT_NEAR(system->Properties().DischargeSideHP().RelSize, 30.0 / Suggestion(qc * 1.2 + 20000.0) * 100.0,
                1e-9);
    QTest::mouseClick(f.BtnSuggestedQcHP, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(f.EditQcSizeHP->Value(), Suggestion(qc * 1.2 + 20000.0));
    // Once the button has put the suggestion back, the ratio returns to 100 and the profile's
    // dimensioning value carries the same shown number.
    f.GetValues();
    EXPECT_DOUBLE_EQ(system->Properties().DischargeSideHP().RelSize, 100.0);
    EXPECT_NEAR(system->Properties().DischargeSideHP().QcProfile().DimValue().GetValue(),
                Suggestion(qc * 1.2 + 20000.0), 1e-9);
}

TEST_F(DischargeSideHP, SizingShowsTheStandardCondenserAndKeepsTypedValues)
{
    auto system = MakeHeating(stOneStageHP, ctAirCooled);
    // The copy is built from the same inputs but sized directly through the pack properties,
    // without a frame. That makes its numbers an independent expectation for what the frame does
    // to system.
    auto copy = MakeHeating(stOneStageHP, ctAirCooled);
    copy->Properties().StandardCondenserHP(true);
    TvbkDischargeSideHP& side = system->Properties().DischargeSideHP();
    const TvbkDischargeSideHP& expected = copy->Properties().DischargeSideHP();
    TFrameDischargeSideHP& f = Open(*system);
    // The tolerance is relative with a floor: for b = 25 it is 2.6e-8, and for b = 0 it is still
    // 1e-9, so a zero can be compared too.
    auto nearRel = [](double a, double b) { EXPECT_NEAR(a, b, 1e-9 * (1.0 + std::abs(b))); };
    nearRel(f.EditDTNomHP->Value(),
            TemperatureDiffFromSI(expected.AirCooledCondenserDesignHP().DTNom().GetSIValue()));
    nearRel(f.EditQcNomHP->Value(),
            HeatingCapacityFromSI(expected.AirCooledCondenserDesignHP().QNom().GetSIValue()));
    // Two unsized designs would also match at zero, so the expected capacity has to be a real one.
    EXPECT_GT(expected.AirCooledCondenserDesignHP().QNom().GetSIValue(), 10000.0);

    // A heating-type click sizes the water-cooled condenser.
    dialogtest::Click(f.RBAdvancedCondenser);
    // The copy takes the same step as the click, a new condenser type followed by sizing. The
    // reference expected points into the copy, so it sees the new numbers without being fetched
    // again.
    copy->Properties().DischargeSideHP().SetCondenserType(ctWaterCooledAdvanced);
    copy->Properties().StandardCondenserHP(true);
    const TAdvancedWaterCooledCondenserDesign& w = expected.AdvancedWaterCooledCondenserDesign();
    nearRel(f.EditDTNomAdvancedHP->Value(), TemperatureDiffFromSI(w.DTNom().GetSIValue()));
    nearRel(f.EditQcNomAdvancedHP->Value(), HeatingCapacityFromSI(w.QNom().GetSIValue()));
    nearRel(f.EditDToutNomAdvancedHP->Value(), TemperatureDiffFromSI(w.DToutNom().GetSIValue()));
    nearRel(f.EditDTsecNomAdvancedHP->Value(), TemperatureDiffFromSI(w.DTsecNom().GetSIValue()));
    nearRel(f.EditWPumpNomAdvancedHP->Value(), PowerFromSI(w.WPumpNom().GetSIValue()));
    // The click must have sized the model too, not just the edits: GetValues has not been called
    // yet.
    EXPECT_NEAR_REL(side.AdvancedWaterCooledCondenserDesign().QNom().GetSIValue(), w.QNom().GetSIValue(),
                    1e-9);

    // Ticked and typed: the values stay through the next sizing.
    ClickCheck(f.CGBNonStandardCondenserAdvancedHP);
    EXPECT_TRUE(f.CGBNonStandardCondenserAdvancedHP->Expanded());
    dialogtest::TypeOver(f.EditDTNomAdvancedHP, "3.5");
    dialogtest::TypeOver(f.EditDTsecNomAdvancedHP, "7");
    // Triggers a new sizing, which would put the standard numbers back if the group were not
    // ticked. The checks on the model come before GetValues, so the tick and the 3.5 have to reach
    // the design earlier than the final write-back.
    f.CapacityChange();
    EXPECT_DOUBLE_EQ(f.EditDTNomAdvancedHP->Value(), 3.5);
    EXPECT_DOUBLE_EQ(f.EditDTsecNomAdvancedHP->Value(), 7.0);
    EXPECT_TRUE(side.AdvancedWaterCooledCondenserDesign().NonStandard);
    EXPECT_NEAR(side.AdvancedWaterCooledCondenserDesign().DTNom().GetSIValue(), 3.5, 1e-12);
    f.GetValues();
    EXPECT_NEAR(side.AdvancedWaterCooledCondenserDesign().DTsecNom().GetSIValue(), 7.0, 1e-12);

    // The same for the air-cooled design.
    dialogtest::Click(f.RBSimpleCondenser);
    // Both designs keep their own non-standard flag, so the tick made for the water-cooled one
    // does not cover this one and the group has to be ticked separately.
    ClickCheck(f.CGBNonStandardCondenserSimpleHP);
    dialogtest::TypeOver(f.EditDTNomHP, "9");
    f.CapacityChange();
    EXPECT_DOUBLE_EQ(f.EditDTNomHP->Value(), 9.0);
    EXPECT_NEAR(side.AirCooledCondenserDesignHP().DTNom().GetSIValue(), 9.0, 1e-12);
    testsupport::SaveScreenshot(f, "air-design");
}

TEST_F(DischargeSideHP, StoredPumpPowerOfTheAirCooledDesignSurvives)
{
    auto system = MakeHeating(stOneStageHP, ctAirCooled);
    TvbkAirCooledCondenserDesignHP& air = system->Properties().DischargeSideHP().AirCooledCondenserDesignHP();
    // The flag protects the four numbers below. Opening the frame sizes a standard design, and
    // without the flag that would replace them.
    air.NonStandard = true;
    air.DTNom().SetSIValue(8.0);
    air.QNom().SetSIValue(25000.0);
    air.WPumpNom().SetSIValue(150.0);
    air.WFanNom().SetSIValue(40.0);
    TFrameDischargeSideHP& f = Open(*system);
    // The pump edit is hidden for this design but still loaded. The stored 150 W has to make the
    // trip through it and come back unchanged from GetValues, although the user never sees it.
    EXPECT_FALSE(f.EditWPumpNomHP->isVisible());
    EXPECT_NEAR(f.EditWPumpNomHP->Value(), PowerFromSI(150.0), 1e-12);
    f.GetValues();
    EXPECT_NEAR(air.WPumpNom().GetSIValue(), 150.0, 1e-9);
    EXPECT_NEAR(air.WFanNom().GetSIValue(), 40.0, 1e-9);
    EXPECT_NEAR(air.QNom().GetSIValue(), 25000.0, 1e-9);
    EXPECT_TRUE(air.NonStandard);
}

TEST_F(DischargeSideHP, AuxiliaryHeaterKindsEfficienciesAndBivalentMode)
{
    auto system = MakeHeating(stOneStageHP);
    TBackupHeaterInfo& heater = system->BackupHeaterInfo();
    heater.SetBoilerType(TBackupBoilerType::Gas);
    heater.SetEnabled(true);
    // One flag covers the efficiencies of all four boiler kinds. It is set so that the gas value
    // of 0.8 counts as the user's own and appears as 80.0 percent with its group ticked.
    heater.SetNonStandardEfficiency(true);
    heater.SetBoilerEfficiencyGas(0.8);
    heater.SetParallelMode(true);
    TFrameDischargeSideHP& f = Open(*system);
    EXPECT_TRUE(f.RBGasBoiler->isChecked());
    EXPECT_TRUE(f.CGBNonStandardGasBoiler->isVisible());
    EXPECT_TRUE(f.CGBNonStandardGasBoiler->Checked());
    for (TvbkCheckCollapse* g :
         {f.CGBNonStandardElectricBoiler, f.CGBNonStandardOilBoiler, f.CGBNonStandardSolidBoiler}) {
        EXPECT_FALSE(g->isVisible()) << g->objectName().toStdString();
    }
    EXPECT_DOUBLE_EQ(f.EditGasBoilerEfficiency->Value(), 80.0);

    // Bad input: the range box at the edit, the model keeps its value.
    {
        // The recorder lives only in this block, so the count of one belongs to this input alone.
        // The rejected 5 is replaced by the earlier 80, and the focus stays on the edit.
        TestMessageRecorder recorder;
        dialogtest::TypeOver(f.EditGasBoilerEfficiency, "5");
        Settle();
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_NE(recorder.Messages[0].Text.toStdString().find("Value must be between"), std::string::npos);
        EXPECT_DOUBLE_EQ(f.EditGasBoilerEfficiency->Value(), 80.0);
        EXPECT_EQ(QApplication::focusWidget(), f.EditGasBoilerEfficiency);
    }
    f.GetValues();
    EXPECT_DOUBLE_EQ(heater.BoilerEfficiencyGas(), 0.8);

    // Unticked: the standard efficiency, and all four standard in the model.
    ClickCheck(f.CGBNonStandardGasBoiler);
    // The tick goes from on to off, and the edit moves at once from the stored 80 to the standard
    // 90, before anything is written to the model.
    EXPECT_DOUBLE_EQ(f.EditGasBoilerEfficiency->Value(), 90.0);
    EXPECT_EQ(f.EditGasBoilerEfficiency->text(), "90.0");
    f.GetValues();
    EXPECT_FALSE(heater.NonStandardEfficiency());
    EXPECT_DOUBLE_EQ(heater.BoilerEfficiencyElectric(), 0.97);
    EXPECT_DOUBLE_EQ(heater.BoilerEfficiencyGas(), 0.9);
    EXPECT_DOUBLE_EQ(heater.BoilerEfficiencyOil(), 0.85);
    EXPECT_DOUBLE_EQ(heater.BoilerEfficiencySolid(), 0.6);

    // Another kind shows its own group.
    dialogtest::Click(f.RBSolidBoiler);
    EXPECT_TRUE(f.CGBNonStandardSolidBoiler->isVisible());
    EXPECT_FALSE(f.CGBNonStandardGasBoiler->isVisible());
    f.GetValues();
    EXPECT_EQ(heater.BoilerType(), TBackupBoilerType::Solid);

    // Changeover enables its temperature.
    EXPECT_FALSE(f.EditBivalentChangeoverTamb->isEnabled());
    // The model was set to parallel operation at the start, which is why the changeover
    // temperature was still disabled just before this click.
    dialogtest::Click(f.RBBivalentChangeoverMode);
    EXPECT_TRUE(f.EditBivalentChangeoverTamb->isEnabled());
    dialogtest::TypeOver(f.EditBivalentChangeoverTamb, "-7");
    f.GetValues();
    EXPECT_FALSE(heater.ParallelMode());
    // The typed -7 is in degrees Celsius and the model holds kelvin, so 266.15 is expected.
    EXPECT_NEAR(heater.TambSwitchBivalent().GetSIValue(), K0 - 7.0, 1e-9);

    // Unchecked heater: its inputs are off and it is written disabled.
    ClickCheck(f.GBBackupHeaterType);
    // Unticking disables the inputs of the heater and of the bivalent mode. GetValues then writes
    // the unticked state as Enabled() == false.
    EXPECT_FALSE(f.PanelBackupStandard->isEnabled());
    EXPECT_FALSE(f.GBBivalentMode->isEnabled());
    f.GetValues();
    EXPECT_FALSE(heater.Enabled());
}

TEST_F(DischargeSideHP, ProfileChoiceEditorAndReferenceCapacity)
{
    // The files have to exist before the frame is opened, since the profile list is checked right
    // after loading. The two differ in duration, which decides whether the details can be edited.
    testsupport::WriteProfileFile(
        Folders.File("Daily.qcp"), "Daily", [](int h) { return 50.0 + h; }, TProfileKind::pkHeatingCapacity);
    testsupport::WriteProfileFile(Folders.File("Yearly.qcp"), "Yearly", nullptr,
                                  TProfileKind::pkHeatingCapacity, [](TvbkGenericProfile& P) {
                                      P.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuHour, 1, 1);
                                  });
    TvbkProfileStore store;
    store.SetBSim(true);
    auto system = MakeHeating(stOneStageHP);
    TFrameDischargeSideHP& f = Open(*system, &store);
    // Two files plus the built-in "Constant" entry, which comes first.
    ASSERT_EQ(f.CBQcProfileHP->count(), 3);
    EXPECT_EQ(f.CBQcProfileHP->itemText(0), "Constant");
    EXPECT_TRUE(f.EPProfileDetails->isEnabled());
    // The box needs the focus for the keys to act on it. End goes to the last entry, "Yearly", and
    // Up goes back one to "Daily", so the choice is changed as it is from the keyboard.
    f.CBQcProfileHP->setFocus();
    QTest::keyClick(f.CBQcProfileHP, Qt::Key_End);
    Settle();
    ASSERT_EQ(f.CBQcProfileHP->currentText(), "Yearly");
    // A yearly profile switches off the ambient details. Going back to the daily one must switch
    // them on again, which is checked after the Up key.
    EXPECT_FALSE(f.EPProfileDetails->isEnabled());
    EXPECT_FALSE(f.EditQcTamb100HP->isEnabled());
    EXPECT_FALSE(f.RBTambDayMean->isEnabled());
    QTest::keyClick(f.CBQcProfileHP, Qt::Key_Up);
    Settle();
    ASSERT_EQ(f.CBQcProfileHP->currentText(), "Daily");
    EXPECT_TRUE(f.EPProfileDetails->isEnabled());

    // The editor on the chosen profile; OK shows its dimensioning value.
    bool sawEditor = false;
    // The handler has to be in place before the button is clicked, because the click does not
    // return while the modal editor is open. The handler runs inside that call and closes the
    // dialog.
    dialogtest::TNextModal next([&](QDialog& D) {
        auto* editor = dynamic_cast<TvbkGenericProfileDlg*>(&D);
        ASSERT_NE(editor, nullptr);
        sawEditor = true;
        EXPECT_EQ(editor->ProfileFileExt(), "qcp");
        EXPECT_TRUE(editor->ShowLoadBSim());
        dialogtest::TypeOver(editor->EditDimensioning, "33.3");
        QTest::mouseClick(editor->BtnOK, Qt::LeftButton);
        // Runs on the next turn of the event loop and ends the dialog with result 1 if the OK
        // click has left it open. With the editor as context object, the timer is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, editor, [editor] {
            if (editor->isVisible()) {
                editor->done(1);
            }
        });
    });
    TestMessageRecorder recorder;
    QTest::mouseClick(f.BtnQeProfile, Qt::LeftButton);
    Settle();
    // Ran() tells that a modal dialog appeared, and sawEditor that it was the profile editor. Both
    // are needed, since a failed ASSERT in the handler leaves only the handler.
    EXPECT_TRUE(next.Ran());
    EXPECT_TRUE(sawEditor);
    EXPECT_NEAR(f.EditQcSizeHP->Value(), 33.3, 1e-9);
    EXPECT_EQ(system->Properties().DischargeSideHP().QcProfile().ProfileName(), "Daily");

    // A second system with the reference's heating capacity.
    system->SetReferenceSystem(true);
    auto other = MakeHeating(stOneStageHP);
    // Open would destroy the window that f lives in, so the second frame gets a local window. Both
    // frames must be alive for the copy from one to the other.
    QWidget window;
    auto* g = TFrameDischargeSideHP::CreateVersion(&window, *Folders.Handler);
    g->SetValues(*other, false, &store);
    window.show();
    // Both frames get the same arguments; the difference comes from their systems. The reference
    // stays editable, while the other frame turns its group off and says so in the caption.
    f.UpdateReferenceSystem(true, true);
    g->UpdateReferenceSystem(true, true);
    Settle();
    EXPECT_TRUE(f.GBHeatingCapcityHP->Checked());
    EXPECT_EQ(f.GBHeatingCapcityHP->Caption(), "Heating capacity:");
    EXPECT_FALSE(g->GBHeatingCapcityHP->Checked());
    EXPECT_EQ(g->GBHeatingCapcityHP->Caption(), "Heating capacity: (same as reference system)");
    EXPECT_FALSE(g->EditQcSizeHP->isEnabled());
    // Changed after both frames were loaded, so the two differ and a copy that does nothing would
    // be noticed.
    dialogtest::TypeOver(f.EditQcTamb100HP, "-12");
    dialogtest::Click(f.RBTambHourly);
    // Copies from frame to frame. The edits to f are not written to its model first, so the values
    // must come from the controls.
    g->AssignReferenceHeatingCap(f, true);
    EXPECT_EQ(g->CBQcProfileHP->currentIndex(), f.CBQcProfileHP->currentIndex());
    EXPECT_DOUBLE_EQ(g->EditQcSizeHP->Value(), f.EditQcSizeHP->Value());
    EXPECT_DOUBLE_EQ(g->EditQcTamb100HP->Value(), -12.0);
    EXPECT_DOUBLE_EQ(g->EditQcChangeWithAmbHP->Value(), f.EditQcChangeWithAmbHP->Value());
    EXPECT_DOUBLE_EQ(g->EditQcLimitHP->Value(), f.EditQcLimitHP->Value());
    EXPECT_TRUE(g->RBTambHourly->isChecked());
    // Without equal capacities nothing is copied and the inputs are the
    // system's own.
    g->UpdateReferenceSystem(true, false);
    EXPECT_TRUE(g->GBHeatingCapcityHP->Checked());
    EXPECT_TRUE(g->EditQcSizeHP->isEnabled());
}

TEST_F(DischargeSideHP, SecondarySideWarningAndAmericanLimits)
{
    auto system = MakeHeating(stOneStageHP, ctWaterCooledAdvanced);
    TvbkDischargeSideHP& side = system->Properties().DischargeSideHP();
    // Supply and return are 40 K apart, against a dimensioned change of 15 K set below. That is
    // 2.67 times the design value and raises the warning.
    side.TSupplyWater.SetSIValue(K0 + 70.0);
    side.TReturnWater.SetSIValue(K0 + 30.0);
    side.AdvancedWaterCooledCondenserDesign().NonStandard = true;
    side.AdvancedWaterCooledCondenserDesign().DTsecNom().SetSIValue(15.0);
    TFrameDischargeSideHP& f = Open(*system);
    TvbkBalloonHint balloon;
    // Collects the warnings into a fresh list on each call, so repeated calls do not add up. The
    // two pointers are optional and are filled from the first entry; without a warning they are
    // left as they were.
    auto count = [&](std::string* Text = nullptr, QWidget** Control = nullptr) {
        TvbkInputWarningList list;
        f.AddWarnings(list, &balloon);
        if (list.Count() > 0) {
            EXPECT_FALSE(list.Items(0)->IsError());
            if (Text != nullptr) {
                *Text = list.Items(0)->Header().toStdString() + ": " +
                        list.Items(0)->WarningDetails().join("|").toStdString();
            }
            if (Control != nullptr) {
                *Control = list.Items(0)->Control();
            }
        }
        return list.Count();
    };
    std::string text;
    QWidget* control = nullptr;
    ASSERT_EQ(count(&text, &control), 1);
    EXPECT_EQ(text,
              "Secondary side temperature change warning: Secondary side temperature change much higher than "
              "dimensioning. Verify condenser dimensioning value \"DTsec\".");
    EXPECT_EQ(control, f.EditTSupplyWaterHP);
    // At 20 K the actual 40 K is exactly twice the design value and no warning is given. Going
    // back to 15 K brings it back, so the check follows the typed value without GetValues.
    dialogtest::TypeOver(f.EditDTsecNomAdvancedHP, "20");
    EXPECT_EQ(count(), 0);
    dialogtest::TypeOver(f.EditDTsecNomAdvancedHP, "15");
    EXPECT_EQ(count(), 1);
    // The secondary-side difference belongs to the advanced condenser, so choosing the simple one
    // silences the warning although the temperatures have not changed.
    dialogtest::Click(f.RBSimpleCondenser);
    EXPECT_EQ(count(), 0);

    // American units: the pressure limits in psi, the values converted.
    dialogtest::Click(f.RBAdvancedCondenser);
    // The SI values are taken while European units are still in force. Converted after the switch,
    // the same shown numbers would be read as American ones.
    const double pgc = FrameToSI(TvbkFrameQuantity::Pressure, f.EditPgcMinTranscrit->Value());
    const double supply = FrameToSI(TvbkFrameQuantity::Temperature, f.EditTSupplyWaterHP->Value());
    const double qc = FrameToSI(TvbkFrameQuantity::HeatingCapacity, f.EditQcSizeHP->Value());
    // The old units are saved before the switch so that UpdateUnits has something to convert the
    // shown values from. Saving again afterwards makes the saved and current units equal, so a
    // later update would not convert a second time.
    SavePreviousUnits();
    SetAmericanUnits();
    f.UpdateUnits();
    SavePreviousUnits();
    // The limits are 1 and 300 bar expressed in psi: 1 * 14.504 = 14.5 and 300 * 14.504 = 4351.1.
    EXPECT_NEAR(f.EditPgcMinTranscrit->Min(), 14.5, 0.05);
    EXPECT_NEAR(f.EditPgcMinTranscrit->Max(), 4351.1, 0.05);
    EXPECT_NEAR(f.EditPgcMinTranscrit->Value(), PressureFromSI(pgc), 1e-6);
    // 70 °C * 1.8 + 32 = 158 °F.
    EXPECT_NEAR(f.EditTSupplyWaterHP->Value(), 158.0, 1e-9);
    EXPECT_NEAR(f.EditTSupplyWaterHP->Value(), TemperatureFromSI(supply), 1e-9);
    EXPECT_NEAR(f.EditQcSizeHP->Value(), HeatingCapacityFromSI(qc), 1e-9 * std::abs(f.EditQcSizeHP->Value()));
    EXPECT_EQ(f.LblQcSizeHPUnit->text().toStdString(), HeatingCapacityUnitStr());
    EXPECT_EQ(f.LblPgcMinTranscritUnit->text().toStdString(), PressureUnitStr());
    // The warning compares the same temperatures in the new units.
    EXPECT_EQ(count(), 1);
    // Written back from American units, 158 °F must give 343.15 K again. The relative size has to
    // stay at 100, so the unit change must not turn the suggested capacity into a typed one.
    f.GetValues();
    EXPECT_NEAR(side.TSupplyWater.GetSIValue(), K0 + 70.0, 1e-9);
    EXPECT_DOUBLE_EQ(side.RelSize, 100.0);
}

TEST_F(DischargeSideHP, ScreenshotsOfTheHeatPumpWithHeaterAndTheHelpDialogs)
{
    auto system = MakeHeating(stOneStageHP, ctWaterCooledAdvanced);
    TBackupHeaterInfo& heater = system->BackupHeaterInfo();
    heater.SetBoilerType(TBackupBoilerType::Gas);
    heater.SetEnabled(true);
    heater.SetParallelMode(false);
    heater.BoilerQcCap().SetSIValue(8000.0);
    system->Properties().DischargeSideHP().AdvancedWaterCooledCondenserDesign().NonStandard = true;
    TFrameDischargeSideHP& f = Open(*system);
    // Changeover mode comes from the model here, so the temperature is enabled on loading, without
    // a click.
    EXPECT_TRUE(f.EditBivalentChangeoverTamb->isEnabled());
    testsupport::SaveScreenshot(f, "type13-water-heater-changeover");

    // Each pass opens its own system, and the first of them already replaces the window of f. The
    // names and marks in the dialog depend on whether the process is transcritical.
    for (bool trans : {false, true}) {
        auto s = MakeHeating(trans ? stOneStageTransHP : stOneStageHP, ctWaterCooledAdvanced);
        s->Properties().DischargeSideHP().AdvancedWaterCooledCondenserDesign().NonStandard = true;
        TFrameDischargeSideHP& g = Open(*s);
        bool shown = false;
        dialogtest::TNextModal next([&](QDialog& D) {
            auto* help = dynamic_cast<TvbkExchangerProfileHelpDlg*>(&D);
            ASSERT_NE(help, nullptr);
            shown = true;
            EXPECT_EQ(help->windowTitle(), trans ? "Tgc Profile" : "Tc Profile");
            // Both kinds pass the cast to the common base above, so this one tells them apart: the
            // derived dialog has to appear exactly when trans is true.
            EXPECT_EQ(trans, dynamic_cast<TTgcProfileHelpDlg*>(help) != nullptr);
            EXPECT_EQ(help->LblTemperature->Angle(), 90);
            EXPECT_EQ(help->LblTemperature->text(), "Temperature ");
            const std::vector<const char*> marks =
                trans ? std::vector<const char*>{"DTgc", "DTgo", "DTsec", "Qgc"}
                      : std::vector<const char*>{"DTc", "DTco", "DTsec", "Qc"};
            for (const char* mark : marks) {
                // A mark serves both as the end of the object name and as the expected text:
                // "DTgc" finds LblDTgc, which must show "DTgc".
                auto* label = help->findChild<QLabel*>(QStringLiteral("Lbl") + mark);
                ASSERT_NE(label, nullptr) << mark;
                EXPECT_EQ(label->text(), mark);
            }
            testsupport::SaveScreenshot(*help, trans ? "tgc-profile" : "tc-profile");
            // The handler must close the dialog itself, or the click on the help button below
            // would not return.
            QTest::mouseClick(help->OKBtn, Qt::LeftButton);
        });
        ASSERT_TRUE(g.BtnTeHelpHP->isVisible());
        QTest::mouseClick(g.BtnTeHelpHP, Qt::LeftButton);
        EXPECT_TRUE(next.Ran());
        EXPECT_TRUE(shown);
    }
}

// In a wider font than the tests' own every caption still fits in front of
// the edit, button or box beside it: the edit columns move right and their
// column widens.
TEST_F(DischargeSideHP, CaptionsFitBeforeTheirEditsInAWiderFont)
{
    // If the family is missing, Qt substitutes another font, and the test would then not measure
    // the wider text it is meant for.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "the font family DejaVu Sans is not installed";
    // Stores the application font when created and puts it back when the test ends, also when an
    // ASSERT leaves early. It has to be created before setFont, or it would store the wide font.
    struct TFontBack {
        QFont Font = QApplication::font();
        ~TFontBack() { QApplication::setFont(Font); }
    } restore;
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setPointSize(10);
    QApplication::setFont(wide);
    auto system = MakeHeating(stOneStageHP, ctWaterCooledAdvanced);
    TBackupHeaterInfo& heater = system->BackupHeaterInfo();
    heater.SetBoilerType(TBackupBoilerType::Gas);
    heater.SetEnabled(true);
    heater.SetParallelMode(false);
    system->Properties().DischargeSideHP().AdvancedWaterCooledCondenserDesign().NonStandard = true;
    TFrameDischargeSideHP& f = Open(*system);
    // These captions are ones the test is about, and the loop skips hidden widgets, so they must
    // be known to be visible first.
    ASSERT_TRUE(f.LblQcTamb100HPCap->isVisible());
    ASSERT_TRUE(f.RBBivalentChangeoverMode->isVisible());
    int captions = 0;
    for (QWidget* caption : f.findChildren<QWidget*>()) {
        const bool text = qobject_cast<QLabel*>(caption) || qobject_cast<QRadioButton*>(caption) ||
                          qobject_cast<QCheckBox*>(caption);
        if (!text || !caption->isVisible() || caption->parentWidget() == nullptr)
            continue;
        const auto* label = qobject_cast<QLabel*>(caption);
        if (label && label->text().isEmpty())
            continue;
        ++captions;
        SCOPED_TRACE(caption->objectName().toStdString());
        // The caption's own box holds its text, and no control beside it
        // covers that text.
        EXPECT_GE(caption->width(), caption->sizeHint().width());
        // The area covered by the text, not the whole widget, because a label may be wider than
        // its text and run under a neighbour harmlessly. A caption at x = 8 with a hint of 120
        // covers pixels 8 to 127: an edit at 128 passes, one at 127 fails.
        const QRect box(caption->pos(), QSize(caption->sizeHint().width(), caption->height()));
        // Only direct children of the same parent are compared, since their positions share one
        // coordinate system. The outer search goes through all levels, so captions in nested
        // panels are reached too.
        for (QWidget* other : caption->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool control = qobject_cast<TvbkNumInp*>(other) || qobject_cast<QPushButton*>(other) ||
                                 qobject_cast<QComboBox*>(other);
            if (control && other->isVisible()) {
                EXPECT_FALSE(box.intersects(other->geometry())) << other->objectName().toStdString();
            }
        }
    }
    // Shows that the loop did check captions; if the filters skipped everything, the test would
    // otherwise pass empty.
    EXPECT_GT(captions, 20);
    EXPECT_GE(f.width(), f.PanelBackupHeater->geometry().right());
    testsupport::SaveScreenshot(*Window, "wide-font");
    // Destroys the frame while the wide font and the system still exist. Left to the fixture, it
    // would happen after both were gone, and restoring the font would first lay out the open
    // window again.
    Window.reset();
}

