// The preferences dialog: a golden table over every standard-value row
// (its edit, its ini key or compressor default, how it is shown and the
// value its "Default values" button puts back, transcribed from the
// program's description of the dialog), the currency symbol, the curve
// templates, the group-box preview, the logo, OK and Cancel through the
// main window's preferences command.
#include "AppTestSupport.h"

#include "CvbkCheckCollapse.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkColor.h"
#include "CvbkNumInp.h"
#include "CvbkProductVersionHandler.h"
#include "DQuelvorPreferences.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UQuelvorVersionHandler.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.SafeIniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using testsupport::TestMessageRecorder;

// Has two uses: the mark of a golden row without a button, and the fallback when a key is read.
// NaN equals nothing, itself included, so the mark has to be tested with std::isnan, and a missing
// key fails an equality check.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Edit, standard value (ini key of "StdValues") or compressor default
// ("#" and its index), shown as (T, DT, P, DP, PK = %/K, X = x100, R =
// raw, E = emission factor) and the button value (none: no button).
struct TGoldenRow {
    // The name under which StdEdit and StdUnitLabel find the widgets of the row.
    const char* Edit;
    // The first character decides where the value lives. With '#' the row goes through
    // GetStandardDimValue and SetStandardDimValue, otherwise through the ini section "StdValues".
    const char* Source;
    // Read only by Shown, which treats a code it does not know as raw. A mistyped code would
    // therefore show up as a wrong expected value, not as an error of its own.
    const char* ShownAs;
    // In stored units, not displayed ones: 353.15 is a temperature in kelvin, and the 0.15 of a
    // row marked X appears in the edit as 15.
    double Button;
};

// The position in the table matters, because Distinct derives the test value from it. A row
// inserted above EditStdEtaMotor moves that row away from index 26, which one test names outright.
// The number of rows must equal that of the dialog's own table.
const std::vector<TGoldenRow> kGolden = {
    {"EditStdInvestRate", "StdInvestRate", "R", kNone},
    {"EditStdInflation", "StdInflation", "R", kNone},
    {"EditStdLifetime", "StdLifetime", "R", kNone},
    {"EditStdPowerCosts", "StdPowerCosts", "R", kNone},
    {"EditStdCO2Release", "StdCO2Release", "E", kNone},
    {"EditStdCO2CostsGas", "StdCO2ReleaseGasBoiler", "E", kNone},
    {"EditStdEnergyPriceGas", "StdPowerCostsGas", "R", kNone},
    {"EditStdCO2CostsOil", "StdCO2ReleaseOilBoiler", "E", kNone},
    {"EditStdEnergyPriceOil", "StdPowerCostsOil", "R", kNone},
    {"EditStdCO2CostsSolid", "StdCO2ReleaseSolidBoiler", "E", kNone},
    {"EditStdEnergyPriceSolid", "StdPowerCostsSolid", "R", kNone},
    {"EditStdCondMaxTemp", "#4", "T", 353.15},
    {"EditStdCondMinTemp", "#5", "T", 283.15},
    {"EditStdCondMaxGasCoolerPressure", "#6", "P", 20000000},
    {"EditStdCondMinGasCoolerPressure", "#7", "P", 5000000},
    {"EditStdFanDriveLossPct", "StdCondFanDriveLossPct", "R", 3},
    {"EditStdFanPowerSpeed", "StdCondFanPowerSpeed", "R", 2.8},
    {"EditStdUAPowerSpeed", "StdCondUAPowerSpeed", "R", 0.76},
    {"EditStdCondWaterMaxTemp", "#26", "T", 353.15},
    {"EditStdCondWaterMinTemp", "#27", "T", 283.15},
    {"EditStdCondWaterMaxGasCoolerPressure", "#28", "P", 20000000},
    {"EditStdCondWaterMinGasCoolerPressure", "#29", "P", 5000000},
    {"EditStdParallelMinRunTime", "StdParallelMinRunTime", "R", 100},
    {"EditStdDriveLossPercent", "#0", "R", 3},
    {"EditStdDriveMinFreq", "#2", "R", 30},
    {"EditStdDriveMaxFreq", "#1", "R", 70},
    {"EditStdEtaMotor", "#3", "R", 0.92},
    {"EditStdCompEtaIsFixed", "#24", "R", 0.6},
    {"EditStdCompEtaVolFixed", "#25", "R", 0.85},
    {"EditStdTAmbAtDimQe", "StdTAmbAtDimQeSI", "T", 305.15},
    {"EditStdChangeByTambPct", "StdChangeByTambPctSI", "PK", 1},
    {"EditStdTambLimit", "StdTambLimitSI", "T", 293.15},
    {"EditStdDTshTot", "StdDTshTotSI", "DT", 20},
    {"EditStdDTshNonUse", "StdDTshNonUseSI", "DT", 10},
    {"EditStdLowTempTe", "#17", "T", 243.15},
    {"EditStdMedTempTe", "#18", "T", 263.15},
    {"EditStdEtaT", "StdEtaT", "R", 0},
    {"EditStdPIntermediate", "StdPIntermediateSI", "T", 269.15},
    {"EditStdDTCascade", "StdDTCascadeSI", "DT", 5},
    {"EditStdEtaInterm", "StdEtaInterm", "R", 0.8},
    {"EditStdEjectorPmin", "StdEjectorPLiftMinSI", "DP", 300000},
    {"EditStdEvapDTAC", "StdEvapDTACSI", "DT", 10},
    {"EditStdEvapSupplyTemp", "StdEvapSupplyTempSI", "T", 285.15},
    {"EditStdEjectorDTLift", "StdEjectorDTLiftSI", "DT", 6},
    {"EditStdEjectorPowerLawExponent", "StdEjectorPowerLawExponent", "R", 0.8},
    {"EditStdTcTAmbAlphaSub", "StdTcTAmbAlphaSub", "R", 1},
    {"EditStdDTcTAmbBetaSub", "StdDTcTAmbBetaSubSI", "DT", 9},
    {"EditStdTcConst", "StdTcConstSI", "T", 303.15},
    {"EditStdTcMinSub", "StdTcMinSubSI", "T", 293.15},
    {"EditStdDTscSub", "StdDTscSubSI", "DT", 2},
    {"EditStdTcTAmbAlphaTrans", "StdTcTAmbAlphaTrans", "R", 1},
    {"EditStdDTcTAmbBetaTrans", "StdDTcTAmbBetaTransSI", "DT", 7},
    {"EditStdTcMinTrans", "StdTcMinTransSI", "T", 283.15},
    {"EditStdDTscTrans", "StdDTscTransSI", "DT", 2},
    {"EditStdT_tc_min", "StdT_tc_minSI", "T", 302.15},
    {"EditStdT_sc_max", "StdT_sc_maxSI", "T", 299.15},
    {"EditStdTC_factor_1", "StdTC_factor_1", "R", 2.6},
    {"EditStdTC_factor_2", "StdTC_factor_2", "R", 0},
    {"EditStdDTgco_trans", "StdDTgco_transSI", "DT", 2},
    {"EditStdQcPctFanOffAC", "StdCondQcPctFanOffAC", "R", 4},
    {"EditStdWFanNomPctAC", "StdCondWFanNomPctAC", "R", 3},
    {"EditStdCondenserDTAC", "StdCondDTACSI", "DT", 12},
    {"EditStdWFanNomPctACTrans", "StdCondWFanNomPctACTrans", "R", 2},
    {"EditStdCondenserDTACTrans", "StdCondDTACTransSI", "DT", 8},
    {"EditStdCondGCDimTc", "#9", "T", 298.15},
    {"EditStdQcPctFanOffDC", "StdCondQcPctFanOffDC", "R", 4},
    {"EditStdWFanNomPctDC", "StdCondWFanNomPctDC", "R", 3},
    {"EditStdCondenserDTDC", "StdCondDTDCSI", "DT", 17},
    {"EditStdWFanNomPctEC", "StdCondWFanNomPctEC", "R", 1.2},
    {"EditStdDTNomEC", "StdCondDTNomECSI", "DT", 8},
    {"EditStdWFanNomPctCT", "StdCondWFanNomPctCT", "R", 1.5},
    {"EditStdDTApproachTcTwiCT", "StdCondDTApproachTcTwiCTSI", "DT", 2},
    {"EditStdDTWaterCT", "StdCondDTWaterCTSI", "DT", 5},
    {"EditStdDTNomCT", "StdCondDTNomCTSI", "DT", 15},
    {"EditStdCondLG", "StdCondLG", "R", 2},
    {"EditStdCondMFill", "StdCondMFill", "R", -0.622},
    {"EditStdWFanNomPctWC", "StdCondWFanNomPctWC", "R", 3},
    {"EditStdCondDTWaterSI", "StdCondDTWaterSI", "DT", 5},
    {"EditStdCondQcPctFanOffHC", "StdCondQcPctFanOffHC", "R", 4},
    {"EditStdCondWFanNomPctHC", "StdCondWFanNomPctHC", "R", 3},
    {"EditStdCondDTHCSI", "StdCondDTHCSI", "DT", 12},
    {"EditStdCondTempEffHC", "StdCondTempEffHC", "R", 0.75},
    {"EditStdCondTambMinHCSI", "StdCondTambMinHCSI", "T", 283.15},
    {"EditStdPumpPowerFraction", "StdCondPumpPowerFraction", "X", 0.15},
    {"EditStdFreeCoolQPctFanOffDC", "StdFreeCoolQPctFanOffDC", "R", 4},
    {"EditStdFreeCoolWFanNomPctDC", "StdFreeCoolWFanNomPctDC", "R", 3},
    {"EditStdFreeCoolDTDC", "StdFreeCoolDTDCSI", "DT", 10},
    {"EditStdEtaBackupHeaterGas", "StdEfficiencyGasBoiler", "X", kNone},
    {"EditStdEtaBackupHeaterOil", "StdEfficiencyOilBoiler", "X", kNone},
    {"EditStdEtaBackupHeaterSolid", "StdEfficiencySolidBoiler", "X", kNone},
    {"EditStdEtaBackupHeaterElectric", "StdEfficiencyElectricBoiler", "X", kNone},
    {"EditStdDTshTotHP", "StdDTshTotHPSI", "DT", 10},
    {"EditStdDTshNonUseHP", "StdDTshNonUseHPSI", "DT", 2},
    {"EditStdDTeTAmbBetaHP", "StdDTeTAmbBetaHPSI", "DT", 9},
    {"EditStdTeConstHP", "StdTeConstHPSI", "T", 273.15},
    {"EditStdTeMaxHP", "StdTeMaxHPSI", "T", 288.15},
    {"EditStdEvapWNomPctHP", "StdEvapWNomPctHP", "R", 3},
    {"EditStdEvapDTWaterHP", "StdEvapDTWaterHPSI", "DT", 10},
    {"EditStdEvapDTAirHP", "StdEvapDTAirHPSI", "DT", 15},
    {"EditStdEtaTHP", "StdEtaTHP", "R", 0.4},
    {"EditStdDTintTeBeta", "StdDTReceiverTeSI", "DT", 5},
    {"EditStdTintConstHP", "StdTReceiverCstHPSI", "T", 288.15},
    {"EditStdTAmbMeanAtDimQcHP", "StdTAmbMeanAtDimQcHPSI", "T", 261.15},
    {"EditStdChangeByTambMeanPctHP", "StdChangeByTambMeanPctHPSI", "PK", 4},
    {"EditStdTambMeanLimitHP", "StdTambMeanLimitHPSI", "T", 286.15},
    {"EditStdCondDTWaterHP", "StdCondDTWaterHPSI", "DT", 5},
    {"EditStdCondPgcMinTransHP", "StdPgcMinTransHPSI", "P", 7500000},
    {"EditStdCondDTgoTransHP", "StdDTgoHPSI", "DT", 3},
    {"EditStdCondDTsecWaterHP", "StdCondDTsecWaterHPSI", "DT", 40},
    {"EditStdCondSupplyTempHP", "StdCondSupplyTempHPSI", "T", 303.15},
    {"EditStdCondSupplyTempHPDay", "StdCondSupplyTempHPDaySI", "T", 303.15},
    {"EditStdCondSupplyTempHPNight", "StdCondSupplyTempHPNightSI", "T", 298.15},
    {"EditStdCondSupplyTempWaterHP", "StdCondSupplyTempWaterHPSI", "T", 343.15},
    {"EditStdCondReturnTempWaterHP", "StdCondReturnTempWaterHPSI", "T", 303.15},
};

bool IsCompressorDefault(const TGoldenRow& Row)
{
    return Row.Source[0] == '#';
}

// Skips the '#' and parses the rest, so "#26" gives 26. Call it only for rows that pass
// IsCompressorDefault: with an ini key the remaining text is no number and std::stoi throws.
int CompressorIndex(const TGoldenRow& Row)
{
    return std::stoi(Row.Source + 1);
}

// The shown value of a stored one, by the golden column.
double Shown(const TGoldenRow& Row, double Stored)
{
    // Copied into a std::string so that the comparisons look at the text; comparing two char
    // pointers would compare addresses.
    const std::string as = Row.ShownAs;
    // Temperatures and differences need separate conversions, because only the former have an
    // offset. In American units a stored 278.15 K shows as 41 °F, while a difference of 5 K shows
    // as 9 °F.
    if (as == "T")
        return TemperatureFromSI(Stored);
    if (as == "DT")
        return TemperatureDiffFromSI(Stored);
    if (as == "P")
        return PressureFromSI(Stored);
    if (as == "DP")
        return PressureDiffFromSI(Stored);
    if (as == "PK")
        return PctPerTemperatureDiffFromSI(Stored);
    if (as == "X")
        return Stored * 100.0;
    // These factors are stored in kg per kWh, unlike those in a project, which are per J. The mass
    // is converted on top and the 3.6e6 J of one kWh below. In American units 0.53 becomes 0.53 *
    // 2.20462 / 1, about 1.168 lb per kWh.
    if (as == "E")
        return Stored * MassFromSI(1.0) / ElectricEnergyFromSI(3.6e6);
    return Stored;
}

void ExpectClose(double Actual, double Expected, const std::string& What)
{
    // The tolerance is relative above 1 and absolute below it: an expected 200 may be off by 2e-7,
    // an expected 0.6 by 1e-9. Without the lower limit an expected zero would allow no rounding at
    // all.
    EXPECT_NEAR(Actual, Expected, 1e-9 * std::max(1.0, std::fabs(Expected))) << What;
}

// Every row its own stored value: 100 + its position.
double Distinct(std::size_t Index)
{
    // Row 26 gets 126, for example. Since no two rows share a value, an edit tied to the wrong key
    // shows. Whole numbers of this size are exact in a double, which lets the tests compare stored
    // values with EXPECT_EQ.
    return 100.0 + static_cast<double>(Index);
}

// Fills both stores behind the table: the ini rows are collected first and handed to LoadStdValues
// in one go, then the compressor defaults are set one by one through their index. A dialog shows
// these values only if it is made afterwards.
void StoreDistinctValues()
{
    TvbkSafeIniFile ini("");
    for (std::size_t i = 0; i < kGolden.size(); ++i)
        if (!IsCompressorDefault(kGolden[i]))
            ini.WriteFloat("StdValues", kGolden[i].Source, Distinct(i));
    LoadStdValues(ini);
    for (std::size_t i = 0; i < kGolden.size(); ++i)
        if (IsCompressorDefault(kGolden[i]))
            SetStandardDimValue(CompressorIndex(kGolden[i]), Distinct(i));
}

// The stored value of a row as the settings file would hold it.
double StoredValue(const TGoldenRow& Row)
{
    if (IsCompressorDefault(Row))
        return GetStandardDimValue(CompressorIndex(Row));
    // The values are written to a fresh ini object and read back by key, so the row is checked
    // under the name the settings file uses. A key that SaveStdValues does not write comes back as
    // NaN and fails the comparison.
    TvbkSafeIniFile ini("");
    SaveStdValues(ini);
    return ini.ReadFloat("StdValues", Row.Source, kNone);
}

class Preferences : public ::testing::Test {
protected:
    // Each call makes a new dialog, which takes the standard values and units in force at that
    // moment. Tests therefore store values and choose units first.
    std::unique_ptr<TQuelvorPreferencesDlg> Dialog()
    {
        return std::make_unique<TQuelvorPreferencesDlg>(nullptr, *Handler, "");
    }
    // Collects the messages the dialog raises and answers its questions, from Answers or else by
    // DefaultAnswer, so that no test waits for a user.
    TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    // Made by Home and so declared after it: members are initialised in the order of declaration.
    std::unique_ptr<TvbkProductVersionHandler> Handler = Home.NewHandler();
};

TEST_F(Preferences, EveryRowShowsItsStoredValueInItsUnitsWithItsUnitLabel)
{
    // A row added to the dialog but not to the golden table is caught here, before the loops that
    // go by the table alone.
    ASSERT_EQ(PreferencesStdValueRows().size(), kGolden.size());
    // Stored once for both passes. The American pass thus starts from what OK stored in the
    // European one, which the end of the loop has checked to be unchanged.
    StoreDistinctValues();
    for (const bool american : {false, true}) {
        if (american)
            SetAmericanUnits();
        const auto dialog = Dialog();
        for (std::size_t i = 0; i < kGolden.size(); ++i) {
            const TGoldenRow& row = kGolden[i];
            TvbkNumInp* edit = dialog->StdEdit(row.Edit);
            ASSERT_NE(edit, nullptr) << row.Edit;
            // Compares the edit with the conversion worked out here from the stored value.
            // ExpectClose allows for rounding, as the two calculations may differ in the last
            // digits.
            ExpectClose(edit->Value(), Shown(row, Distinct(i)), row.Edit);
            EXPECT_FALSE(dialog->StdUnitLabel(row.Edit)->text().isEmpty()) << row.Edit;
        }
        // This row is a temperature difference, so its metric label is K and not °C.
        EXPECT_EQ(dialog->StdUnitLabel("EditStdCondDTWaterSI")->text().toStdString(), american ? "°F" : "K");
        EXPECT_EQ(dialog->StdUnitLabel("EditStdCO2Release")->text().toStdString(), american ? "lb/kWh" : "kg/kWh");
        // OK on unchanged edits stores every value as it was.
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // Exact equality on purpose. A value turned into °F or psi and back may come out different
        // in its last bits, so an edit nobody touched has to give back the stored number itself.
        for (std::size_t i = 0; i < kGolden.size(); ++i)
            EXPECT_EQ(StoredValue(kGolden[i]), Distinct(i)) << kGolden[i].Edit;
    }
    EXPECT_TRUE(Recorder.Messages.empty());
}

TEST_F(Preferences, EveryDefaultButtonPutsBackItsValuesAfterYes)
{
    StoreDistinctValues();
    // In American units the stored golden values differ from the shown ones for most dimensions,
    // so a button that put a stored number straight into the edit would be noticed.
    SetAmericanUnits();
    const auto dialog = Dialog();
    // Answers Yes to each of the questions the loop below raises.
    Recorder.DefaultAnswer = TvbkMsgAnswer::maYes;
    for (int b = 0; b < static_cast<int>(PreferencesDefaultButtons().size()); ++b)
        QTest::mouseClick(dialog->DefaultButton(b), Qt::LeftButton);
    const std::vector<std::string> questions = Recorder.Texts(TvbkMsgKind::mkConfirmation);
    // One question per click, 17 in all: 3 with the general wording and 14 that speak of the page.
    ASSERT_EQ(questions.size(), 17u);
    EXPECT_EQ(std::count(questions.begin(), questions.end(),
                         "Are you sure you want to reset all values to the default value?"),
              3);
    EXPECT_EQ(std::count(questions.begin(), questions.end(),
                         "Are you sure you want to reset all values on this page to the default value?"),
              14);
    for (std::size_t i = 0; i < kGolden.size(); ++i) {
        const TGoldenRow& row = kGolden[i];
        // Rows without a button must keep their own value even after the other buttons were
        // clicked, for instance 100 for EditStdInvestRate in row 0.
        const double expected = std::isnan(row.Button) ? Distinct(i) : row.Button;
        ExpectClose(dialog->StdEdit(row.Edit)->Value(), Shown(row, expected), row.Edit);
    }
    // Nothing is stored before OK; then the button values exactly.
    EXPECT_EQ(GetStandardDimValue(3), Distinct(26));
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    for (std::size_t i = 0; i < kGolden.size(); ++i) {
        const TGoldenRow& row = kGolden[i];
        // Exact again: 0.92 or 353.15 has to arrive as that very number, although the dialog
        // worked in American units.
        EXPECT_EQ(StoredValue(row), std::isnan(row.Button) ? Distinct(i) : row.Button) << row.Edit;
    }
}

TEST_F(Preferences, NoToTheQuestionChangesNothingAndTheSuctionButtonTicksEqualLoads)
{
    StoreDistinctValues();
    const auto dialog = Dialog();
    // Cleared first, so that a tick set by the button can be seen.
    dialog->CBEqualCoolCap->setChecked(false);
    // One No for each of the next two clicks, used up in order.
    Recorder.Answers = {TvbkMsgAnswer::maNo, TvbkMsgAnswer::maNo};
    QTest::mouseClick(dialog->DefaultButton(2), Qt::LeftButton);
    QTest::mouseClick(dialog->DefaultButton(12), Qt::LeftButton);
    EXPECT_FALSE(dialog->CBEqualCoolCap->isChecked());
    // The whole table is checked, not only the rows of the two buttons, so a change in some other
    // place would show too.
    for (std::size_t i = 0; i < kGolden.size(); ++i)
        ExpectClose(dialog->StdEdit(kGolden[i].Edit)->Value(), Shown(kGolden[i], Distinct(i)), kGolden[i].Edit);
    // The same button 2 as before, now confirmed: only the answer differs, so the tick comes from
    // the Yes.
    Recorder.Answers = {TvbkMsgAnswer::maYes};
    QTest::mouseClick(dialog->DefaultButton(2), Qt::LeftButton);
    EXPECT_TRUE(dialog->CBEqualCoolCap->isChecked());
}

TEST_F(Preferences, TheWaterCooledFiveKelvinShowNineInAmericanUnits)
{
    SetAmericanUnits();
    const auto dialog = Dialog();
    // A difference is only scaled: 5 K * 9 / 5 = 9 °F. Treated as an absolute temperature, 5 K
    // would show as about -450.67.
    EXPECT_NEAR(dialog->StdEdit("EditStdCondDTWaterSI")->Value(), 9.0, 1e-12);
    EXPECT_EQ(dialog->StdEdit("EditStdCondDTWaterSI")->text().toStdString(), "9");
    // 0.53 kg per kWh is about 1.16845 lb per kWh; the edit shows it with three decimals, and the
    // tolerance of 5e-4 covers that rounding.
    EXPECT_NEAR(dialog->StdEdit("EditStdCO2Release")->Value(), 1.168, 5e-4);
    EXPECT_EQ(dialog->StdEdit("EditStdCO2Release")->text().toStdString(), "1.168");
}

TEST_F(Preferences, TheLocaleCurrencySymbolIsStoredAsEUR)
{
    // Global, and read when a dialog is made, so it is set before the first one and taken back at
    // the end.
    vbkSetUserCurrencyString("kr");
    {
        const auto dialog = Dialog();
        // The stored standard is still EUR here; the dialog shows the locale's symbol in its
        // place.
        EXPECT_EQ(dialog->EditStdCurrency->text().toStdString(), "kr");
        EXPECT_EQ(dialog->StdUnitLabel("EditStdPowerCosts")->text().toStdString(), "kr/kWh");
        dialog->EditStdCurrency->clear();
        // Typed key by key, because the labels of the price rows have to follow the text while it
        // is edited, before OK.
        QTest::keyClicks(dialog->EditStdCurrency, "CHF");
        EXPECT_EQ(dialog->StdUnitLabel("EditStdEnergyPriceOil")->text().toStdString(), "CHF/kWh");
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
        EXPECT_EQ(StdValues().StdCurrency, "CHF");
    }
    {
        const auto dialog = Dialog();
        EXPECT_EQ(dialog->EditStdCurrency->text().toStdString(), "CHF");
        dialog->EditStdCurrency->clear();
        // Upper case against the locale's "kr": the match ignores case, and the standard value
        // goes back to EUR instead of a fixed "KR".
        QTest::keyClicks(dialog->EditStdCurrency, "KR");
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
        EXPECT_EQ(StdValues().StdCurrency, "EUR");
    }
    const auto dialog = Dialog();
    // A third dialog turns the stored EUR into the symbol again, in the locale's spelling and not
    // as it was typed.
    EXPECT_EQ(dialog->EditStdCurrency->text().toStdString(), "kr");
    dialog->PCMain->setCurrentIndex(3);
    dialog->show();
    testsupport::SaveScreenshot(*dialog, "economy");
    vbkSetUserCurrencyString(nullptr);
}

TEST_F(Preferences, TemplateSolidTicksItsEightColoursAndClearsTheRestKeepingTheirColours)
{
    const auto dialog = Dialog();
    TColorSpecArray palette{};
    // Each colour differs, and every second one is in use: index 0 is ticked, index 1 is not. The
    // template thus meets both states among the colours it sets and among those it only clears.
    for (int i = 0; i < CurveColorCount; ++i)
        palette[static_cast<std::size_t>(i)] = {static_cast<TColor>(0x010203 * (i + 1)), i % 2 == 0};
    // An entry without a colour, placed beyond the first eight so that the template has to keep it
    // as it is.
    palette[20].Color = CurveColorNone;
    dialog->SetCurveColors(palette);
    // A colour box is enabled only while its tick is set, and index 1 came in unused.
    EXPECT_EQ(dialog->FCBColors[1]->isEnabled(), false);
    dialog->PCMain->setCurrentIndex(2);
    dialog->show();
    dialog->CBTemplates->setFocus();
    // Typing its first letter chooses it (the arrow keys would apply every
    // template on the way).
    QTest::keyClick(dialog->CBTemplates, Qt::Key_S);
    // Fatal, because the colours below are those of this one template.
    ASSERT_EQ(dialog->CBTemplates->currentText().toStdString(), "Solid");
    TColorSpecArray after{};
    dialog->GetCurveColors(after);
    const std::vector<TColor> solid = {0xFF0000, 0x0000FF, 0x00FF00, 0x00CCFF, 0x404040, 0x00FFFF, 0xC000FF, 0xFFFFFF};
    // The first eight entries take the template's colours and become used. The others keep their
    // colour and lose only the tick: index 8 was in use and still has 0x010203 * 9, but is now
    // cleared and its box disabled.
    for (int i = 0; i < CurveColorCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (i < 8) {
            EXPECT_EQ(after[k].Color, solid[k]) << i + 1;
            EXPECT_TRUE(after[k].Used) << i + 1;
            EXPECT_TRUE(dialog->FCBColors[k]->isEnabled()) << i + 1;
        } else {
            EXPECT_EQ(after[k].Color, palette[k].Color) << i + 1;
            EXPECT_FALSE(after[k].Used) << i + 1;
            EXPECT_FALSE(dialog->FCBColors[k]->isEnabled()) << i + 1;
        }
    }
    // The captions count from one, the arrays from zero.
    EXPECT_EQ(dialog->FCheckCol[24]->text().toStdString(), "Curve color 25:");
    // A ticked box enables its colour again.
    QTest::mouseClick(dialog->FCheckCol[12], Qt::LeftButton);
    EXPECT_TRUE(dialog->FCBColors[12]->isEnabled());
    testsupport::SaveScreenshot(*dialog, "curve-colors");
}

TEST_F(Preferences, TheGroupBoxPreviewFollowsTheLookChoices)
{
    const auto dialog = Dialog();
    // The clicks below build on one another, so their order matters: each choice is made on the
    // look the one before left behind.
    dialog->PCMain->setCurrentIndex(1);
    dialog->show();
    QTest::mouseClick(dialog->RBUsePage, Qt::LeftButton);
    EXPECT_FALSE(dialog->CCSample->UseThemes());
    // With the page's colour chosen, the sample header is a light shade of blue, worked out with
    // the same function the test calls here.
    EXPECT_EQ(dialog->CCSample->HeaderColor(), SetColorLightness(clBlue, 230.0f));
    QTest::mouseClick(dialog->CBUseCommonColor, Qt::LeftButton);
    EXPECT_EQ(dialog->CCSample->HeaderColor(), TColor(16644338));
    // Picking another colour has to reach the sample at once, without OK.
    dialog->CBCommonColor->SetSelectedColor(clRed);
    EXPECT_EQ(dialog->CCSample->HeaderColor(), clRed);
    QTest::mouseClick(dialog->CBUseWindowsThemes, Qt::LeftButton);
    EXPECT_TRUE(dialog->CCSample->UseThemes());
    // Collapsed by hand first; otherwise the sample might already be open and the tick would prove
    // nothing.
    dialog->CCSample->SetExpanded(false);
    QTest::mouseClick(dialog->CBAlwaysExpanded, Qt::LeftButton);
    EXPECT_TRUE(dialog->CCSample->Expanded());
    testsupport::SaveScreenshot(*dialog, "general");
}

TEST_F(Preferences, ShownOnCalculationCondenser)
{
    const auto dialog = Dialog();
    // Both levels of tabs must be set. In Qt isVisible is true only if the parents are visible
    // too, so an edit on a page that is not current would fail below.
    dialog->PCMain->setCurrentIndex(4);
    dialog->PCCalculation->setCurrentIndex(6);
    EXPECT_EQ(dialog->PCCalculation->tabText(6).toStdString(), "Condenser");
    dialog->show();
    // Finding both edits visible ties them to this page, whatever the dialog's table says about
    // them.
    for (QWidget* w : {dialog->StdEdit("EditStdPumpPowerFraction"), dialog->StdEdit("EditStdCondGCDimTc")})
        EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialog->StdUnitLabel("EditStdCondGCDimTc")->text().toStdString(), "°C");
    EXPECT_EQ(dialog->StdUnitLabel("EditStdPumpPowerFraction")->text().toStdString(), "%");
    testsupport::SaveScreenshot(*dialog, "calculation-condenser");
}

TEST_F(Preferences, ALogoThatIsNoPictureGivesOneErrorAndChangesNothing)
{
    const fs::path folder = Home.AllUsers.path();
    const fs::path notPicture = folder / "notes.png";
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before the dialog opens it. The ending says picture and the contents do not, so the
    // dialog has to go by the contents.
    std::ofstream(notPicture) << "no picture";
    const auto dialog = Dialog();
    dialog->show();
    apptest::TRecordedFileDialogs files;
    // The answer the next file dialog gives instead of appearing on the screen.
    files.Answers.push_back(notPicture.string());
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(Recorder.Texts(TvbkMsgKind::mkError).size(), 1u);
    // After the refused file the dialog has to be as before: no change noted, no file name, no
    // picture and no tick.
    EXPECT_FALSE(dialog->LogoChanged());
    EXPECT_TRUE(dialog->OriginalLogoFile().empty());
    EXPECT_TRUE(dialog->ImageLogo->pixmap().isNull());
    EXPECT_FALSE(dialog->CBShowLogoInReports->isChecked());

    const fs::path picture = folder / "logo.png";
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    // Added only now that the first answer has been used, so the second click gets the real
    // picture.
    files.Answers.push_back(picture.string());
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_TRUE(dialog->LogoChanged());
    EXPECT_EQ(dialog->OriginalLogoFile(), picture.string());
    // Kept in its own size, 80 by 40, not scaled to the label.
    EXPECT_EQ(dialog->ImageLogo->pixmap().size(), QSize(80, 40));
    // No stored logo yet: both places show it.
    EXPECT_TRUE(dialog->CBShowLogoInReports->isChecked());
    EXPECT_TRUE(dialog->CBShowLogoInSplash->isChecked());
    // Still the single error of the first file; the good picture added none.
    EXPECT_EQ(Recorder.Texts(TvbkMsgKind::mkError).size(), 1u);
}

// The preferences command of a started window.
class PreferencesCommand : public ::testing::Test {
protected:
    // The window is started here and not in the member list, and it is declared after Home, so it
    // is destroyed before the folders it works in.
    void SetUp() override { Window = Home.Start(); }
    TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    std::unique_ptr<TFQuelvor> Window;
};

TEST_F(PreferencesCommand, OKTakesTheSettingsBackAndAMotorEfficiencyLastsUntilTheRestart)
{
    ASSERT_TRUE(Window->Running());
    // A reference into the window, so the checks after the command see what it wrote back. It must
    // not be used once Window is reset further down.
    TQuelvorSettings& settings = Window->Settings();
    // These start opposite to what the clicks lead to, so each later check shows a real change.
    // The themes flag is not touched in the dialog and has to come back as it was.
    settings.FUseCommonColor = true;
    settings.FUseWindowsThemes = false;
    settings.FIncludeScheduledOffHours = false;
    settings.DefaultCreatedBy = TvbkStringList{"Jane Doe", "Cold Ltd."};
    const fs::path picture = Home.AllUsers.path() / "mark.png";
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    apptest::TRecordedFileDialogs files;
    files.Answers.push_back(picture.string());
    // Runs in place of the modal loop when the command opens its dialog, and its return value is
    // taken as the dialog's result. It must be set before the trigger. Capturing by reference
    // works because it runs while this test is still on the stack.
    Home.Modal = [&](QDialog& D) {
        // A cast to a reference throws if the command opened some other dialog, so the test fails
        // at this point and not on a wrong widget.
        auto& dialog = dynamic_cast<TQuelvorPreferencesDlg&>(D);
        EXPECT_TRUE(dialog.CBUseCommonColor->isChecked());
        EXPECT_FALSE(dialog.RBUsePage->isChecked());
        EXPECT_EQ(dialog.MemoCreatedBy->toPlainText().toStdString(), "Jane Doe\nCold Ltd.");
        dialog.show();
        QTest::mouseClick(dialog.RBUsePage, Qt::LeftButton);
        QTest::mouseClick(dialog.CBIncludeScheduledOffHours, Qt::LeftButton);
        // All cores at first; two systems at a time, typed.
        EXPECT_EQ(dialog.SECalculationThreads->value(), 0);
        EXPECT_EQ(dialog.SECalculationThreads->text().toStdString(), "All cores");
        dialog.SECalculationThreads->setFocus(Qt::TabFocusReason);
        // The box shows the words "All cores" for 0. They have to be selected so that the typed 2
        // replaces them and is not added to them.
        dialog.SECalculationThreads->selectAll();
        QTest::keyClicks(dialog.SECalculationThreads, "2");
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        dialog.MemoCreatedBy->setPlainText("John Roe");
        TvbkNumInp* motor = dialog.StdEdit("EditStdEtaMotor");
        motor->selectAll();
        QTest::keyClicks(motor, "0.95");
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        return D.result();
    };
    Window->OptionsPreferencesCmd->trigger();
    // Shows that the command opened this dialog; without it the lambda and its checks might never
    // have run.
    EXPECT_EQ(Home.Dialogs.back(), "PreferencesDlg");
    EXPECT_FALSE(settings.FUseCommonColor);
    EXPECT_FALSE(settings.FUseWindowsThemes);
    EXPECT_TRUE(settings.FIncludeScheduledOffHours);
    EXPECT_EQ(settings.FCalculationThreads, 2);
    EXPECT_EQ(settings.DefaultCreatedBy, (TvbkStringList{"John Roe"}));
    // The settings keep the bare file name. The folder is added by GetLogoFileName, and the file
    // has to exist there, which is not where the user picked it.
    EXPECT_EQ(settings.LogoFileName, "mark.png");
    EXPECT_TRUE(settings.ShowLogoInReports);
    EXPECT_TRUE(fs::exists(GetLogoFileName(*Window->ProductVersionHandler(), settings.LogoFileName)));
    // Still in force in the running program, although it will not be kept in the settings file.
    EXPECT_EQ(GetStandardDimValue(3), 0.95);
    EXPECT_TRUE(Recorder.Messages.empty());

    // The settings file written at the end does not keep it, so the
    // defaults set at the next start hold 0.92 again.
    const std::string ini = Window->ProductVersionHandler()->IniFileName();
    // Destroying the window is what ends the program here and gets the settings file written.
    Window.reset();
    std::stringstream text;
    text << std::ifstream(ini).rdbuf();
    // Proves that the file exists and holds standard values. Without it an empty or missing file
    // would pass the next check, which only looks for something absent.
    EXPECT_NE(text.str().find("StdCondFanDriveLossPct"), std::string::npos);
    // Searches the whole text for the typed number, so the motor efficiency may not turn up under
    // another key either.
    EXPECT_EQ(text.str().find("0.95"), std::string::npos);
    InitStandardDimValues();
    EXPECT_EQ(GetStandardDimValue(3), 0.92);
}

TEST_F(PreferencesCommand, CancelDiscardsEverything)
{
    ASSERT_TRUE(Window->Running());
    // A copy, not a reference as in the test above: it has to keep the state from before the
    // command.
    const TQuelvorSettings before = Window->Settings();
    TvbkSafeIniFile stdBefore("");
    // The standard values are kept in the form of the settings file, so that they can be compared
    // key by key afterwards.
    SaveStdValues(stdBefore);
    const TStandardDimValues compressorBefore = StandardDimValues();
    std::vector<TColorSpec> paletteBefore;
    // GetCurveColorSpec counts from 1 and the vector from 0, hence the i - 1 in the comparison
    // below.
    for (int i = 1; i <= CurveColorCount; ++i)
        paletteBefore.push_back(GetCurveColorSpec(i));
    // With Yes as the answer the default buttons really change the edits, so Cancel has something
    // to throw away.
    Recorder.DefaultAnswer = TvbkMsgAnswer::maYes;
    Home.Modal = [&](QDialog& D) {
        auto& dialog = dynamic_cast<TQuelvorPreferencesDlg&>(D);
        dialog.show();
        // From here on the dialog is changed in many places: default buttons, a typed value,
        // currency, a template, two ticks and the author text. None of it may reach the settings
        // or the global values.
        for (int b = 0; b < static_cast<int>(PreferencesDefaultButtons().size()); ++b)
            QTest::mouseClick(dialog.DefaultButton(b), Qt::LeftButton);
        TvbkNumInp* motor = dialog.StdEdit("EditStdEtaMotor");
        motor->selectAll();
        QTest::keyClicks(motor, "0.5");
        dialog.EditStdCurrency->setText("USD");
        dialog.ApplyTemplate(6);
        QTest::mouseClick(dialog.CBAlwaysExpanded, Qt::LeftButton);
        QTest::mouseClick(dialog.CBShowLogoInSplash, Qt::LeftButton);
        dialog.MemoCreatedBy->setPlainText("Somebody");
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
        return D.result();
    };
    Window->OptionsPreferencesCmd->trigger();
    TvbkSafeIniFile stdAfter("");
    SaveStdValues(stdAfter);
    EXPECT_EQ(stdAfter.ReadString("StdValues", "StdCurrency", ""), stdBefore.ReadString("StdValues", "StdCurrency", ""));
    for (const TGoldenRow& row : kGolden) {
        // Compressor defaults have no key in "StdValues"; they are compared as a whole below. For
        // the other rows a key missing on both sides gives NaN twice and still fails, so the keys
        // must really be there.
        if (!IsCompressorDefault(row)) {
            EXPECT_EQ(stdAfter.ReadFloat("StdValues", row.Source, kNone), stdBefore.ReadFloat("StdValues", row.Source, kNone))
                << row.Edit;
        }
    }
    EXPECT_EQ(StandardDimValues(), compressorBefore);
    for (int i = 1; i <= CurveColorCount; ++i) {
        // The palette is global and not part of the settings object, so it needs a check of its
        // own that ApplyTemplate only worked on the dialog.
        EXPECT_EQ(GetCurveColorSpec(i).Color, paletteBefore[static_cast<std::size_t>(i - 1)].Color);
        EXPECT_EQ(GetCurveColorSpec(i).Used, paletteBefore[static_cast<std::size_t>(i - 1)].Used);
    }
    EXPECT_EQ(Window->Settings().FAlwaysExpanded, before.FAlwaysExpanded);
    EXPECT_EQ(Window->Settings().ShowLogoInSplash, before.ShowLogoInSplash);
    EXPECT_EQ(Window->Settings().DefaultCreatedBy, before.DefaultCreatedBy);
}

}  // namespace
