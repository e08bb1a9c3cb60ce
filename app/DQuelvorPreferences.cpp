/*
 * Builds the preferences dialog and moves its values between widgets and storage. One static table
 * describes the numeric standard values: page, group, caption, storage place, display conversion,
 * unit and default. The page builder turns it into edits whose state list runs parallel to the
 * table, so loops for showing, resetting and storing pair the two by index. Values are held in
 * stored units, converted for display, and written back only on OK. Curve colours travel through a
 * separate pair of set and get methods, and the logo is reloaded at each non-spontaneous show
 * event.
 */
#include "DQuelvorPreferences.h"
#include "UvbkPictureFile.h"

#include "CvbkCheckCollapse.h"
#include "CvbkCheckGroupBox.h"
#include "CvbkColor.h"
#include "CvbkMathLabel.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "UQuelvorSettings.h"
#include "UQuelvorVersionHandler.h"
#include "UvbkEventBoundary.h"
#include "UvbkGnuGettext.h"
#include "UvbkPlatformFileDialogs.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <map>

namespace {

using A = TStdValueShownAs;

// Turns a button number into its bit in a row's Buttons mask: B(bSuctionSide) is 1 << 2 = 4. Masks
// can be joined with |, so that one row belongs to several buttons. The numbers run from 0 to 16
// and fit a 32-bit unsigned.
constexpr unsigned B(int Index)
{
    return 1u << Index;
}

// The "Default values" buttons, in the bit order of the rows.
enum : int {
    // Each value is both the bit number in the row masks and the index into
    // PreferencesDefaultButtons(). A new button must be inserted at the same place in both,
    // otherwise a click resets the rows of another button.
    bCalcGeneral,
    bCompressors,
    bSuctionSide,
    bEvaporator,
    bEjector,
    bTcSubcritical,
    bGasCoolerSubcritical,
    bGasCoolerControl,
    bAirCooled,
    bDryCooler,
    bEvaporative,
    bCoolingTower,
    bWaterCooled,
    bHybridCooler,
    bFreeCooling,
    bHPSuctionSide,
    bHPDischargeSide,
};

// The group captions of the pages.
constexpr const char* gLCC = "Life cycle costs";
// The group texts are more than captions: together with the page name they form the key under
// which BuildStdValuePages finds a group's grid. Rows and buttons that name the same constant on
// the same page therefore land in the same box.
constexpr const char* gEnergy = "Energy prices and CO2e emissions";
constexpr const char* gAirLimits = "Air-cooled condensers and gas coolers, limits";
constexpr const char* gSpeed = "Variable speed for fans and pumps";
constexpr const char* gWaterLimits = "Water-cooled condensers and dry coolers, limits";
constexpr const char* gParallel = "Parallel compressors";
constexpr const char* gDrive = "Variable speed drive";
constexpr const char* gEfficiencies = "Efficiencies";
// Used on more than one page, like gSuperheat, gTe and gIHX. The page name in the grid key keeps
// these groups apart.
constexpr const char* gProfile = "Load profile";
constexpr const char* gSuperheat = "Superheat";
constexpr const char* gTe = "Evaporating temperature";
constexpr const char* gIHX = "Internal heat exchanger";
constexpr const char* gTwoStage = "Two-stage and cascade systems";
constexpr const char* gEjector = "Ejector";
constexpr const char* gTcSub = "Standard subcritical condenser control";
constexpr const char* gGCSub = "Gas cooler running subcritical";
constexpr const char* gGCCtrl = "Gas cooler controller parameters";
constexpr const char* gSubcritical = "Subcritical";
constexpr const char* gTranscritical = "Transcritical";
constexpr const char* gEvaporator = "Evaporator";
constexpr const char* gIntermediate = "Intermediate temperature";
constexpr const char* gCondenser = "Condenser";
constexpr const char* gSupply = "Supply temperature";

// Each macro fills two neighbouring fields of a row, Value and CompressorIndex. SV gives a pointer
// to a member of TvbkStdValues and the index -1; CD gives a null pointer and an index for
// GetStandardDimValue. The null pointer is what later tells the two storage places apart, so a row
// must use exactly one of the macros.
#define SV(Name) &TvbkStdValues::Name, -1
#define CD(Index) nullptr, Index

}  // namespace

// The order of this table is binding while the program runs: FRows is filled in the same order,
// and the methods pair both lists by index. It also sets the order of the edits and, by first use,
// of the group boxes on a page. The last number of a row is its default in stored units, not as
// shown: 353.15 is in kelvin and appears as 80 in degrees Celsius, and 0.15 with Times100 appears
// as 15 %.
const std::vector<TStdValueRow>& PreferencesStdValueRows()
{
    static const std::vector<TStdValueRow> rows = {
        // Economy: no default button.
        {"TSEconomy", gLCC, "EditStdInvestRate", "Default expected average interest rate:", SV(StdInvestRate), A::Raw, "%", 0, 4},
        {"TSEconomy", gLCC, "EditStdInflation", "Default expected average inflation rate:", SV(StdInflation), A::Raw, "%", 0, 2},
        {"TSEconomy", gLCC, "EditStdLifetime", "Default expected lifetime:", SV(StdLifetime), A::Raw, "years", 0, 10},
        {"TSEconomy", gEnergy, "EditStdPowerCosts", "Default expected average energy cost, electricity:", SV(StdPowerCosts), A::Price, nullptr, 0, 1},
        {"TSEconomy", gEnergy, "EditStdCO2Release", "Default CO2e emissions, electricity generation:", SV(StdCO2Release), A::Emission, nullptr, 0, 0.53},
        {"TSEconomy", gEnergy, "EditStdCO2CostsGas", "Default CO2e emissions, gas combustion:", SV(StdCO2ReleaseGasBoiler), A::Emission, nullptr, 0, 0.201},
        {"TSEconomy", gEnergy, "EditStdEnergyPriceGas", "Default expected average energy cost, gas:", SV(StdPowerCostsGas), A::Price, nullptr, 0, 1},
        {"TSEconomy", gEnergy, "EditStdCO2CostsOil", "Default CO2e emissions, oil combustion:", SV(StdCO2ReleaseOilBoiler), A::Emission, nullptr, 0, 0.279},
        {"TSEconomy", gEnergy, "EditStdEnergyPriceOil", "Default expected average energy cost, oil:", SV(StdPowerCostsOil), A::Price, nullptr, 0, 1},
        {"TSEconomy", gEnergy, "EditStdCO2CostsSolid", "Default CO2e emissions, wood combustion:", SV(StdCO2ReleaseSolidBoiler), A::Emission, nullptr, 0, 0.395},
        {"TSEconomy", gEnergy, "EditStdEnergyPriceSolid", "Default expected average energy cost, wood:", SV(StdPowerCostsSolid), A::Price, nullptr, 0, 1},
        // Calculation / General.
        {"TSCalcGeneral", gAirLimits, "EditStdCondMaxTemp", "Maximum allowable condensing temperature:", CD(4), A::Temperature, nullptr, B(bCalcGeneral), 353.15},
        {"TSCalcGeneral", gAirLimits, "EditStdCondMinTemp", "Minimum allowable condensing temperature:", CD(5), A::Temperature, nullptr, B(bCalcGeneral), 283.15},
        {"TSCalcGeneral", gAirLimits, "EditStdCondMaxGasCoolerPressure", "Maximum allowable gas cooler pressure:", CD(6), A::Pressure, nullptr, B(bCalcGeneral), 20000000},
        {"TSCalcGeneral", gAirLimits, "EditStdCondMinGasCoolerPressure", "Minimum allowable gas cooler pressure:", CD(7), A::Pressure, nullptr, B(bCalcGeneral), 5000000},
        {"TSCalcGeneral", gSpeed, "EditStdFanDriveLossPct", "Standard drive loss percentage:", SV(StdCondFanDriveLossPct), A::Raw, "%", B(bCalcGeneral), 3},
        {"TSCalcGeneral", gSpeed, "EditStdFanPowerSpeed", "Standard power value for fan and pump power correction:", SV(StdCondFanPowerSpeed), A::Raw, "-", B(bCalcGeneral), 2.8},
        {"TSCalcGeneral", gSpeed, "EditStdUAPowerSpeed", "Standard power value for UA-value correction:", SV(StdCondUAPowerSpeed), A::Raw, "-", B(bCalcGeneral), 0.76},
        {"TSCalcGeneral", gWaterLimits, "EditStdCondWaterMaxTemp", "Maximum allowable condensing temperature:", CD(26), A::Temperature, nullptr, B(bCalcGeneral), 353.15},
        {"TSCalcGeneral", gWaterLimits, "EditStdCondWaterMinTemp", "Minimum allowable condensing temperature:", CD(27), A::Temperature, nullptr, B(bCalcGeneral), 283.15},
        {"TSCalcGeneral", gWaterLimits, "EditStdCondWaterMaxGasCoolerPressure", "Maximum allowable gas cooler pressure:", CD(28), A::Pressure, nullptr, B(bCalcGeneral), 20000000},
        {"TSCalcGeneral", gWaterLimits, "EditStdCondWaterMinGasCoolerPressure", "Minimum allowable gas cooler pressure:", CD(29), A::Pressure, nullptr, B(bCalcGeneral), 5000000},
        // Compressors.
        {"TSCompressors", gParallel, "EditStdParallelMinRunTime", "Required bypass capacity before pack is started", SV(StdParallelMinRunTime), A::Raw, "%", B(bCompressors), 100},
        {"TSCompressors", gDrive, "EditStdDriveLossPercent", "Standard drive loss percentage:", CD(0), A::Raw, "%", B(bCompressors), 3},
        {"TSCompressors", gDrive, "EditStdDriveMinFreq", "Standard drive minimum frequency:", CD(2), A::Raw, "Hz", B(bCompressors), 30},
        {"TSCompressors", gDrive, "EditStdDriveMaxFreq", "Standard drive maximum frequency:", CD(1), A::Raw, "Hz", B(bCompressors), 70},
        {"TSCompressors", gEfficiencies, "EditStdEtaMotor", "Motor efficiency:", CD(3), A::Raw, "-", B(bCompressors), 0.92},
        {"TSCompressors", gEfficiencies, "EditStdCompEtaIsFixed", "Fixed isentropic efficiency:", CD(24), A::Raw, "-", B(bCompressors), 0.6},
        {"TSCompressors", gEfficiencies, "EditStdCompEtaVolFixed", "Fixed volumetric efficiency:", CD(25), A::Raw, "-", B(bCompressors), 0.85},
        // Suction side.
        {"TSSuctionSide", gProfile, "EditStdTAmbAtDimQe", "Tamb at dimensioning capacity:", SV(StdTAmbAtDimQeSI), A::Temperature, nullptr, B(bSuctionSide), 305.15},
        {"TSSuctionSide", gProfile, "EditStdChangeByTambPct", "Profile change with ambient temp.:", SV(StdChangeByTambPctSI), A::PctPerK, nullptr, B(bSuctionSide), 1},
        {"TSSuctionSide", gProfile, "EditStdTambLimit", "Profile doesn't change if ambient temperature gets below:", SV(StdTambLimitSI), A::Temperature, nullptr, B(bSuctionSide), 293.15},
        {"TSSuctionSide", gSuperheat, "EditStdDTshTot", "Total superheat:", SV(StdDTshTotSI), A::TemperatureDiff, nullptr, B(bSuctionSide), 20},
        {"TSSuctionSide", gSuperheat, "EditStdDTshNonUse", "Non-useful superheat:", SV(StdDTshNonUseSI), A::TemperatureDiff, nullptr, B(bSuctionSide), 10},
        {"TSSuctionSide", gTe, "EditStdLowTempTe", "Low temperature Te:", CD(17), A::Temperature, nullptr, B(bSuctionSide), 243.15},
        {"TSSuctionSide", gTe, "EditStdMedTempTe", "Medium temperature Te:", CD(18), A::Temperature, nullptr, B(bSuctionSide), 263.15},
        {"TSSuctionSide", gIHX, "EditStdEtaT", "Internal heat exchanger efficiency:", SV(StdEtaT), A::Raw, "-", B(bSuctionSide), 0},
        {"TSSuctionSide", gTwoStage, "EditStdPIntermediate", "Intermediate pressure:", SV(StdPIntermediateSI), A::Temperature, nullptr, B(bSuctionSide), 269.15},
        {"TSSuctionSide", gTwoStage, "EditStdDTCascade", "Cascade temperature diff.:", SV(StdDTCascadeSI), A::TemperatureDiff, nullptr, B(bSuctionSide), 5},
        {"TSSuctionSide", gTwoStage, "EditStdEtaInterm", "Intercooler heat exchanger efficiency:", SV(StdEtaInterm), A::Raw, "-", B(bSuctionSide), 0.8},
        {"TSSuctionSide", gEjector, "EditStdEjectorPmin", "Minimum ejector pressure lift (ΔP;_;min;^;):", SV(StdEjectorPLiftMinSI), A::PressureDiff, nullptr, B(bSuctionSide), 300000},
        // Evaporator and ejector.
        {"TSEvaporator", "", "EditStdEvapDTAC", "Dimensioning temperature difference:", SV(StdEvapDTACSI), A::TemperatureDiff, nullptr, B(bEvaporator), 10},
        {"TSEvaporator", "", "EditStdEvapSupplyTemp", "Default supply temperature:", SV(StdEvapSupplyTempSI), A::Temperature, nullptr, B(bEvaporator), 285.15},
        {"TSEjector", "", "EditStdEjectorDTLift", "Dimensioning pressure difference between ejector suction and diffuser:", SV(StdEjectorDTLiftSI), A::TemperatureDiff, nullptr, B(bEjector), 6},
        {"TSEjector", "", "EditStdEjectorPowerLawExponent", "Standard power value for ejector efficiency correction:", SV(StdEjectorPowerLawExponent), A::Raw, "-", B(bEjector), 0.8},
        // Discharge side: three groups, each with its button.
        {"TSDischargeSide", gTcSub, "EditStdTcTAmbAlphaSub", "Default value of \"a\":", SV(StdTcTAmbAlphaSub), A::Raw, "-", B(bTcSubcritical), 1},
        {"TSDischargeSide", gTcSub, "EditStdDTcTAmbBetaSub", "Default value of \"b\":", SV(StdDTcTAmbBetaSubSI), A::TemperatureDiff, nullptr, B(bTcSubcritical), 9},
        {"TSDischargeSide", gTcSub, "EditStdTcConst", "Default value of Tc:", SV(StdTcConstSI), A::Temperature, nullptr, B(bTcSubcritical), 303.15},
        {"TSDischargeSide", gTcSub, "EditStdTcMinSub", "Default minimum condensing temperature:", SV(StdTcMinSubSI), A::Temperature, nullptr, B(bTcSubcritical), 293.15},
        {"TSDischargeSide", gTcSub, "EditStdDTscSub", "Default subcooling:", SV(StdDTscSubSI), A::TemperatureDiff, nullptr, B(bTcSubcritical), 2},
        {"TSDischargeSide", gGCSub, "EditStdTcTAmbAlphaTrans", "Default value of \"a\":", SV(StdTcTAmbAlphaTrans), A::Raw, "-", B(bGasCoolerSubcritical), 1},
        {"TSDischargeSide", gGCSub, "EditStdDTcTAmbBetaTrans", "Default value of \"b\":", SV(StdDTcTAmbBetaTransSI), A::TemperatureDiff, nullptr, B(bGasCoolerSubcritical), 7},
        {"TSDischargeSide", gGCSub, "EditStdTcMinTrans", "Default minimum condensing temperature:", SV(StdTcMinTransSI), A::Temperature, nullptr, B(bGasCoolerSubcritical), 283.15},
        {"TSDischargeSide", gGCSub, "EditStdDTscTrans", "Default subcooling:", SV(StdDTscTransSI), A::TemperatureDiff, nullptr, B(bGasCoolerSubcritical), 2},
        {"TSDischargeSide", gGCCtrl, "EditStdT_tc_min", "Minimum transcritical temperature:", SV(StdT_tc_minSI), A::Temperature, nullptr, B(bGasCoolerControl), 302.15},
        {"TSDischargeSide", gGCCtrl, "EditStdT_sc_max", "Maximum subcritical temperature:", SV(StdT_sc_maxSI), A::Temperature, nullptr, B(bGasCoolerControl), 299.15},
        {"TSDischargeSide", gGCCtrl, "EditStdTC_factor_1", "TC Factor 1:", SV(StdTC_factor_1), A::Raw, "-", B(bGasCoolerControl), 2.6},
        {"TSDischargeSide", gGCCtrl, "EditStdTC_factor_2", "TC Factor 2:", SV(StdTC_factor_2), A::Raw, "-", B(bGasCoolerControl), 0},
        {"TSDischargeSide", gGCCtrl, "EditStdDTgco_trans", "Default DT gas cooler out at dimensioning load when running transcritical:", SV(StdDTgco_transSI), A::TemperatureDiff, nullptr, B(bGasCoolerControl), 2},
        // Condenser: the pump share above the pages, reset by five of them.
        {"TSCondenser", "", "EditStdPumpPowerFraction", "Standard pump power in percent of total power:", SV(StdCondPumpPowerFraction), A::Times100, "%",
         B(bAirCooled) | B(bDryCooler) | B(bEvaporative) | B(bCoolingTower) | B(bWaterCooled), 0.15},
        {"TSAirCooled", gSubcritical, "EditStdQcPctFanOffAC", "Condenser capacity at 0% fan capacity in percent of capacity at 100%:", SV(StdCondQcPctFanOffAC), A::Raw, "%", B(bAirCooled), 4},
        {"TSAirCooled", gSubcritical, "EditStdWFanNomPctAC", "Fan power at 100% in percent of condenser capacity at 100%:", SV(StdCondWFanNomPctAC), A::Raw, "%", B(bAirCooled), 3},
        {"TSAirCooled", gSubcritical, "EditStdCondenserDTAC", "Dimensioning temperature difference:", SV(StdCondDTACSI), A::TemperatureDiff, nullptr, B(bAirCooled), 12},
        {"TSAirCooled", gTranscritical, "EditStdWFanNomPctACTrans", "Fan power at 100% in percent of condenser capacity at 100%:", SV(StdCondWFanNomPctACTrans), A::Raw, "%", B(bAirCooled), 2},
        {"TSAirCooled", gTranscritical, "EditStdCondenserDTACTrans", "Dimensioning temperature difference:", SV(StdCondDTACTransSI), A::TemperatureDiff, nullptr, B(bAirCooled), 8},
        {"TSAirCooled", gTranscritical, "EditStdCondGCDimTc", "Gas cooler is dimensioned at subcritical condensing temperature:", CD(9), A::Temperature, nullptr, B(bAirCooled), 298.15},
        {"TSDryCooler", "", "EditStdQcPctFanOffDC", "Condenser capacity at 0% fan capacity in percent of capacity at 100%:", SV(StdCondQcPctFanOffDC), A::Raw, "%", B(bDryCooler), 4},
        {"TSDryCooler", "", "EditStdWFanNomPctDC", "Fan power at 100% in percent of condenser capacity at 100%:", SV(StdCondWFanNomPctDC), A::Raw, "%", B(bDryCooler), 3},
        {"TSDryCooler", "", "EditStdCondenserDTDC", "Dimensioning temperature difference:", SV(StdCondDTDCSI), A::TemperatureDiff, nullptr, B(bDryCooler), 17},
        {"TSEvaporative", "", "EditStdWFanNomPctEC", "Fan and pump power at 100% in percent of condenser capacity at 100%:", SV(StdCondWFanNomPctEC), A::Raw, "%", B(bEvaporative), 1.2},
        {"TSEvaporative", "", "EditStdDTNomEC", "Dimensioning temperature difference, wet bulb to condensing:", SV(StdCondDTNomECSI), A::TemperatureDiff, nullptr, B(bEvaporative), 8},
        {"TSCoolingTower", "", "EditStdWFanNomPctCT", "Fan and pump power at 100% in percent of condenser capacity at 100%:", SV(StdCondWFanNomPctCT), A::Raw, "%", B(bCoolingTower), 1.5},
        {"TSCoolingTower", "", "EditStdDTApproachTcTwiCT", "Dimensioning approach, condensing temperature - water in:", SV(StdCondDTApproachTcTwiCTSI), A::TemperatureDiff, nullptr, B(bCoolingTower), 2},
        {"TSCoolingTower", "", "EditStdDTWaterCT", "Dimensioning water temperature increase in condenser:", SV(StdCondDTWaterCTSI), A::TemperatureDiff, nullptr, B(bCoolingTower), 5},
        {"TSCoolingTower", "", "EditStdDTNomCT", "Dimensioning DT, condensing - wet bulb:", SV(StdCondDTNomCTSI), A::TemperatureDiff, nullptr, B(bCoolingTower), 15},
        {"TSCoolingTower", "", "EditStdCondLG", "Dimensioning Liquid/gas ratio:", SV(StdCondLG), A::Raw, "-", B(bCoolingTower), 2},
        {"TSCoolingTower", "", "EditStdCondMFill", "Dimensioning filling constant:", SV(StdCondMFill), A::Raw, "-", B(bCoolingTower), -0.622},
        {"TSWaterCooled", "", "EditStdWFanNomPctWC", "Pump power at 100% in percent of condenser capacity at 100%:", SV(StdCondWFanNomPctWC), A::Raw, "%", B(bWaterCooled), 3},
        {"TSWaterCooled", "", "EditStdCondDTWaterSI", "Dimensioning temperature difference:", SV(StdCondDTWaterSI), A::TemperatureDiff, nullptr, B(bWaterCooled), 5},
        {"TSHybridCooler", "", "EditStdCondQcPctFanOffHC", "Condenser capacity at 0% fan capacity in percent of capacity at 100%:", SV(StdCondQcPctFanOffHC), A::Raw, "%", B(bHybridCooler), 4},
        {"TSHybridCooler", "", "EditStdCondWFanNomPctHC", "Fan power at 100% in percent of condenser capacity at 100%:", SV(StdCondWFanNomPctHC), A::Raw, "%", B(bHybridCooler), 3},
        {"TSHybridCooler", "", "EditStdCondDTHCSI", "Dimensioning temperature difference:", SV(StdCondDTHCSI), A::TemperatureDiff, nullptr, B(bHybridCooler), 12},
        {"TSHybridCooler", "", "EditStdCondTempEffHC", "Default humidifying pad efficiency:", SV(StdCondTempEffHC), A::Raw, "-", B(bHybridCooler), 0.75},
        {"TSHybridCooler", "", "EditStdCondTambMinHCSI", "Default minimum dry-bulb temperature, above which water system is enabled:", SV(StdCondTambMinHCSI), A::Temperature, nullptr, B(bHybridCooler), 283.15},
        // Free cooling.
        {"TSFreeCooling", "", "EditStdFreeCoolQPctFanOffDC", "Free cooler capacity at 0% fan capacity in percent of capacity at 100%:", SV(StdFreeCoolQPctFanOffDC), A::Raw, "%", B(bFreeCooling), 4},
        {"TSFreeCooling", "", "EditStdFreeCoolWFanNomPctDC", "Fan power at 100% in percent of free cooler capacity at 100%:", SV(StdFreeCoolWFanNomPctDC), A::Raw, "%", B(bFreeCooling), 3},
        {"TSFreeCooling", "", "EditStdFreeCoolDTDC", "Dimensioning temperature difference:", SV(StdFreeCoolDTDCSI), A::TemperatureDiff, nullptr, B(bFreeCooling), 10},
        // Heat pump / Auxiliary heater: no default button (the start values).
        {"TSAuxHeater", "", "EditStdEtaBackupHeaterGas", "Standard gas boiler efficiency:", SV(StdEfficiencyGasBoiler), A::Times100, "%", 0, 0.9},
        {"TSAuxHeater", "", "EditStdEtaBackupHeaterOil", "Standard oil boiler efficiency:", SV(StdEfficiencyOilBoiler), A::Times100, "%", 0, 0.85},
        {"TSAuxHeater", "", "EditStdEtaBackupHeaterSolid", "Standard solid / wood boiler efficiency:", SV(StdEfficiencySolidBoiler), A::Times100, "%", 0, 0.6},
        {"TSAuxHeater", "", "EditStdEtaBackupHeaterElectric", "Standard electric boiler efficiency:", SV(StdEfficiencyElectricBoiler), A::Times100, "%", 0, 0.97},
        // Heat pump / Suction side.
        {"TSHPSuctionSide", gSuperheat, "EditStdDTshTotHP", "Total superheat:", SV(StdDTshTotHPSI), A::TemperatureDiff, nullptr, B(bHPSuctionSide), 10},
        {"TSHPSuctionSide", gSuperheat, "EditStdDTshNonUseHP", "Non-useful superheat:", SV(StdDTshNonUseHPSI), A::TemperatureDiff, nullptr, B(bHPSuctionSide), 2},
        {"TSHPSuctionSide", gTe, "EditStdDTeTAmbBetaHP", "Default value of \"a\":", SV(StdDTeTAmbBetaHPSI), A::TemperatureDiff, nullptr, B(bHPSuctionSide), 9},
        {"TSHPSuctionSide", gTe, "EditStdTeConstHP", "Default value of Te:", SV(StdTeConstHPSI), A::Temperature, nullptr, B(bHPSuctionSide), 273.15},
        {"TSHPSuctionSide", gTe, "EditStdTeMaxHP", "Default maximum evaporation temperature:", SV(StdTeMaxHPSI), A::Temperature, nullptr, B(bHPSuctionSide), 288.15},
        {"TSHPSuctionSide", gEvaporator, "EditStdEvapWNomPctHP", "Power at 100% in percent of evaporator capacity at 100%:", SV(StdEvapWNomPctHP), A::Raw, "%", B(bHPSuctionSide), 3},
        {"TSHPSuctionSide", gEvaporator, "EditStdEvapDTWaterHP", "Dimensioning temperature difference (ground source):", SV(StdEvapDTWaterHPSI), A::TemperatureDiff, nullptr, B(bHPSuctionSide), 10},
        {"TSHPSuctionSide", gEvaporator, "EditStdEvapDTAirHP", "Dimensioning temperature difference (air source):", SV(StdEvapDTAirHPSI), A::TemperatureDiff, nullptr, B(bHPSuctionSide), 15},
        {"TSHPSuctionSide", gIHX, "EditStdEtaTHP", "Internal heat exchanger efficiency:", SV(StdEtaTHP), A::Raw, "-", B(bHPSuctionSide), 0.4},
        {"TSHPSuctionSide", gIntermediate, "EditStdDTintTeBeta", "Default value of \"a\":", SV(StdDTReceiverTeSI), A::TemperatureDiff, nullptr, B(bHPSuctionSide), 5},
        {"TSHPSuctionSide", gIntermediate, "EditStdTintConstHP", "Default value of Tinterm:", SV(StdTReceiverCstHPSI), A::Temperature, nullptr, B(bHPSuctionSide), 288.15},
        // Heat pump / Discharge side.
        {"TSHPDischargeSide", gProfile, "EditStdTAmbMeanAtDimQcHP", "Day mean Tamb at dimensioning capacity:", SV(StdTAmbMeanAtDimQcHPSI), A::Temperature, nullptr, B(bHPDischargeSide), 261.15},
        {"TSHPDischargeSide", gProfile, "EditStdChangeByTambMeanPctHP", "Profile change with mean ambient temp.:", SV(StdChangeByTambMeanPctHPSI), A::PctPerK, nullptr, B(bHPDischargeSide), 4},
        {"TSHPDischargeSide", gProfile, "EditStdTambMeanLimitHP", "No heating if mean ambient temperature gets above:", SV(StdTambMeanLimitHPSI), A::Temperature, nullptr, B(bHPDischargeSide), 286.15},
        {"TSHPDischargeSide", gCondenser, "EditStdCondDTWaterHP", "Dimensioning temperature difference:", SV(StdCondDTWaterHPSI), A::TemperatureDiff, nullptr, B(bHPDischargeSide), 5},
        {"TSHPDischargeSide", gCondenser, "EditStdCondPgcMinTransHP", "Default min. gas cooler pressure (transcritical):", SV(StdPgcMinTransHPSI), A::Pressure, nullptr, B(bHPDischargeSide), 7500000},
        {"TSHPDischargeSide", gCondenser, "EditStdCondDTgoTransHP", "Default gas cooler outlet temperature = Treturn +", SV(StdDTgoHPSI), A::TemperatureDiff, nullptr, B(bHPDischargeSide), 3},
        {"TSHPDischargeSide", gCondenser, "EditStdCondDTsecWaterHP", "Dimensioning secondary side temperature change, water-cooled:", SV(StdCondDTsecWaterHPSI), A::TemperatureDiff, nullptr, B(bHPDischargeSide), 40},
        {"TSHPDischargeSide", gSupply, "EditStdCondSupplyTempHP", "Default supply temperature:", SV(StdCondSupplyTempHPSI), A::Temperature, nullptr, B(bHPDischargeSide), 303.15},
        {"TSHPDischargeSide", gSupply, "EditStdCondSupplyTempHPDay", "Default supply temperature, day:", SV(StdCondSupplyTempHPDaySI), A::Temperature, nullptr, B(bHPDischargeSide), 303.15},
        {"TSHPDischargeSide", gSupply, "EditStdCondSupplyTempHPNight", "Default supply temperature, night:", SV(StdCondSupplyTempHPNightSI), A::Temperature, nullptr, B(bHPDischargeSide), 298.15},
        {"TSHPDischargeSide", gSupply, "EditStdCondSupplyTempWaterHP", "Default supply temperature:", SV(StdCondSupplyTempWaterHPSI), A::Temperature, nullptr, B(bHPDischargeSide), 343.15},
        {"TSHPDischargeSide", gSupply, "EditStdCondReturnTempWaterHP", "Default return temperature:", SV(StdCondReturnTempWaterHPSI), A::Temperature, nullptr, B(bHPDischargeSide), 303.15},
    };
    return rows;
}

#undef SV
#undef CD

// The position in this list is the bit number tested against the rows' Buttons masks. A group text
// places the button inside that group's box, an empty one places it at the foot of the page. The
// last field picks the wording of the question asked before the reset.
const std::vector<TStdValueButton>& PreferencesDefaultButtons()
{
    static const std::vector<TStdValueButton> buttons = {
        {"BtnDefaultCalcGeneral", "TSCalcGeneral", "", false},
        {"BtnDefaultCompressors", "TSCompressors", "", false},
        {"BtnDefaultSuctionSide", "TSSuctionSide", "", false},
        {"BtnDefaultEvaporator", "TSEvaporator", "", false},
        {"BtnDefaultEjector", "TSEjector", "", false},
        {"BtnDefaultTcSubcritical", "TSDischargeSide", gTcSub, true},
        {"BtnDefaultGasCoolerSubcritical", "TSDischargeSide", gGCSub, true},
        {"BtnDefaultGasCoolerControl", "TSDischargeSide", gGCCtrl, true},
        {"BtnDefaultAirCooled", "TSAirCooled", "", false},
        {"BtnDefaultDryCooler", "TSDryCooler", "", false},
        {"BtnDefaultEvaporative", "TSEvaporative", "", false},
        {"BtnDefaultCoolingTower", "TSCoolingTower", "", false},
        {"BtnDefaultWaterCooled", "TSWaterCooled", "", false},
        {"BtnDefaultHybridCooler", "TSHybridCooler", "", false},
        {"BtnDefaultFreeCooling", "TSFreeCooling", "", false},
        {"BtnDefaultHPSuctionSide", "TSHPSuctionSide", "", false},
        {"BtnDefaultHPDischargeSide", "TSHPDischargeSide", "", false},
    };
    return buttons;
}

namespace {

// An electric energy of 1 kWh in joule.
constexpr double JoulePerKilowattHour = 3600000.0;

// The factor from stored to shown emissions, which are stored in kg per kWh. It is one kilogram in
// the shown mass unit divided by one kWh in the shown energy unit. With kg and MWh that is 1 /
// 0.001 = 1000, so a stored 0.53 is shown as 530; with kg and kWh the factor is 1.
double EmissionFromSI()
{
    return MassFromSI(1.0) / ElectricEnergyFromSI(JoulePerKilowattHour);
}

}  // namespace

// Returns the value in stored units, without conversion; StdValueRowShown does the next step.
double StdValueRowStored(const TStdValueRow& Row)
{
    // The null test must come first, since using a null member pointer is undefined. Rows made
    // with SV hold a member pointer, rows made with CD only an index.
    if (Row.Value != nullptr)
        return StdValues().*Row.Value;
    return GetStandardDimValue(Row.CompressorIndex);
}

// Converts from stored to shown units. Stored is a parameter rather than read from the row, so
// that DefaultButtonClick can convert a default that has not been stored. StdValueRowFromShown is
// the inverse, and a kind added here needs its counterpart there and in RowUnitText.
double StdValueRowShown(const TStdValueRow& Row, double Stored)
{
    switch (Row.ShownAs) {
        case A::Temperature:
            return TemperatureFromSI(Stored);
        // Differences need their own conversion because a temperature scale may have an offset. In
        // degrees Celsius a temperature of 283.15 K is shown as 10, while a difference of 10 K
        // stays 10; in Fahrenheit they are 50 and 18.
        case A::TemperatureDiff:
            return TemperatureDiffFromSI(Stored);
        case A::Pressure:
            return PressureFromSI(Stored);
        case A::PressureDiff:
            return PressureDiffFromSI(Stored);
        case A::PctPerK:
            return PctPerTemperatureDiffFromSI(Stored);
        // For shares stored as a fraction and shown in percent: 0.85 becomes 85. Percentages that
        // are already stored as such, for instance a drive loss of 3, are marked Raw.
        case A::Times100:
            return Stored * 100.0;
        case A::Emission:
            return Stored * EmissionFromSI();
        // These two kinds are listed instead of using a default label, so a compiler that checks
        // switches over enums can report a kind that was forgotten.
        case A::Raw:
        case A::Price:
            break;
    }
    return Stored;
}

namespace {

// The inverse of StdValueRowShown, case by case. ReadStdValues uses it just for edits whose number
// was changed; the others keep their stored value without a round trip through the units.
double StdValueRowFromShown(const TStdValueRow& Row, double Shown)
{
    switch (Row.ShownAs) {
        case A::Temperature:
            return TemperatureToSI(Shown);
        case A::TemperatureDiff:
            return TemperatureDiffToSI(Shown);
        case A::Pressure:
            return PressureToSI(Shown);
        case A::PressureDiff:
            return PressureDiffToSI(Shown);
        case A::PctPerK:
            return PctPerTemperatureDiffToSI(Shown);
        case A::Times100:
            return Shown / 100.0;
        // Divides by the same factor that StdValueRowShown multiplies by. With kg and MWh, 530 /
        // 1000 gives 0.53 again.
        case A::Emission:
            return Shown / EmissionFromSI();
        case A::Raw:
        case A::Price:
            break;
    }
    return Shown;
}

// The counterpart of StdValueRowStored, and it must choose the storage place by the same test.
// Stored has to be in stored units already; nothing is converted here.
void StoreStdValueRow(const TStdValueRow& Row, double Stored)
{
    if (Row.Value != nullptr)
        StdValues().*Row.Value = Stored;
    else
        SetStandardDimValue(Row.CompressorIndex, Stored);
}

// fromStdString reads the bytes as UTF-8, so a unit with a character such as the degree sign has
// to arrive in that encoding.
QString UnitText(const std::string& Unit)
{
    return QString::fromStdString(Unit);
}

// Must name the same two units that EmissionFromSI converts to, mass over electric energy, or
// number and label would disagree.
QString EmissionUnitText()
{
    return UnitText(MassUnitStr()) + "/" + UnitText(ElectricEnergyUnitStr());
}

// Currency is the text as shown in the edit, not the stored code. That lets EditStdCurrencyChange
// refresh the price labels while the user types, before anything has been stored.
QString RowUnitText(const TStdValueRow& Row, const QString& Currency)
{
    switch (Row.ShownAs) {
        case A::Temperature:
            return UnitText(TemperatureUnitStr());
        case A::TemperatureDiff:
            return UnitText(TemperatureDiffUnitStr());
        case A::Pressure:
            return UnitText(PressureUnitStr());
        case A::PressureDiff:
            return UnitText(PressureDiffUnitStr());
        case A::PctPerK:
            return UnitText(PctPerTemperatureDiffUnitStr());
        case A::Emission:
            return EmissionUnitText();
        case A::Price:
            return Currency + "/" + UnitText(ElectricEnergyUnitStr());
        // Raw and Times100 have no unit that depends on the unit settings, so their text comes
        // from the table.
        case A::Times100:
        case A::Raw:
            break;
    }
    // A null Unit is turned into the empty text. The table passes null for the kinds whose unit is
    // found in the switch above.
    return QString::fromUtf8(Row.Unit != nullptr ? Row.Unit : "");
}

// RGB written as hexadecimal (red first) to a colour (0x00BBGGRR).
TColor FromRGB(unsigned RGB)
{
    // Swaps the outer two bytes and leaves green in place. 0x365D8D has red 36, green 5D and blue
    // 8D, and becomes 0x008D5D36.
    return static_cast<TColor>(((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF));
}

// Keeps the order of the list, which matters: ApplyTemplate gives the first colour to curve 1, the
// second to curve 2 and so on.
std::vector<TColor> Colors(std::initializer_list<unsigned> RGBs)
{
    std::vector<TColor> colors;
    for (unsigned rgb : RGBs)
        colors.push_back(FromRGB(rgb));
    return colors;
}

// Names a widget and returns it with its own type, so that creation and assignment fit in one
// expression. The names are in use: StdEdit and StdUnitLabel search by object name, and the unit
// labels are kept out of translation by theirs.
template <class T>
T* NewNamed(const char* Name, T* Widget)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// The page of a page control: a scroll box whose content holds a column.
QWidget* AddPage(QTabWidget* Tabs, const char* Name, const char* Caption, bool Scrolled)
{
    // Created without a parent; the tab widget or the scroll area takes ownership below.
    auto* content = new QWidget();
    content->setObjectName(QString::fromLatin1(Name));
    auto* column = new QVBoxLayout(content);
    // The empty grid must stay the first item of the column, because TopGridOf fetches it by
    // position 0. It takes the rows of a page that have no group.
    column->addLayout(new QGridLayout());
    if (!Scrolled) {
        Tabs->addTab(content, QString::fromUtf8(Caption));
        return content;
    }
    auto* scroll = new QScrollArea();
    scroll->setObjectName(QString::fromLatin1(Name) + "Scroll");
    // Lets the content follow the width of the scroll area. Without it the content would keep its
    // own size and the edits would not use the room of the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    Tabs->addTab(scroll, QString::fromUtf8(Caption));
    // Returns the content and not the scroll area, so that callers can add to its column in the
    // same way for both kinds of page.
    return content;
}

// The cast is unchecked and is valid just for pages made by AddPage, whose layout is a
// QVBoxLayout.
QVBoxLayout* ColumnOf(QWidget* Page)
{
    return static_cast<QVBoxLayout*>(Page->layout());
}

// Relies on AddPage having put a QGridLayout in first place. Inserting something at position 0 of
// the column would make this cast wrong.
QGridLayout* TopGridOf(QWidget* Page)
{
    return static_cast<QGridLayout*>(ColumnOf(Page)->itemAt(0)->layout());
}

}  // namespace

// The position of a template here equals its index in the CBTemplates box, which is how
// ApplyTemplate finds it. The lists differ in length, for example 16 colours in "Default" and 8 in
// "Solid"; ApplyTemplate switches off the curves that get no colour.
const std::vector<TCurveColorTemplate>& CurveColorTemplates()
{
    static const std::vector<TCurveColorTemplate> templates = {
        {"Default", Colors({0xFF0000, 0x99CC00, 0x0000FF, 0x800000, 0x008000, 0x333399, 0xFF9900, 0x00FF00, 0x3366FF,
                            0xD900D9, 0x53B06A, 0x666699, 0x00FFFF, 0xFFCC99, 0x99CCFF, 0x000000})},
        {"Office", Colors({0x365D8D, 0x8F3734, 0x728B3E, 0x5D4677, 0x337F94, 0xB96D2E, 0x416FA6, 0xA8423F, 0x86A44A,
                           0x6E548D, 0x3D96AE, 0xDA8137, 0x4A7EBB, 0xBE4B48, 0x98B954, 0x7D60A0, 0x46AAC5, 0xF69240,
                           0x8EA5CB, 0xCE8E8D, 0xB5CA92, 0xA597B9, 0x8CC0D2, 0xF6B18A, 0xB7C3DA})},
        {"WindowsXP", Colors({0x829BFE, 0xFCD124, 0x7CBC0D, 0xFD852F, 0xFDFEFC, 0xE24E21, 0x2938D6, 0xB79400, 0x5A8600,
                              0xD24600, 0xD3E5FA, 0xD8D8D8, 0x5F717B})},
        {"Excel", Colors({0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080,
                          0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF,
                          0xCCFFCC, 0xFFFF00, 0x99CCFF, 0xFF99CC})},
        {"Victorian", Colors({0x5DA5A1, 0xC45331, 0xE79609, 0xF6E84A, 0xB1A2A7, 0xC9A784, 0x8C7951, 0xD8CDB7, 0x086553,
                              0xF7D87B, 0x016484})},
        {"Pastels", Colors({0xCCFFFF, 0xFFFFCC, 0xCCCCFF, 0x00CCCC, 0xCCCCCC, 0x009999, 0x999999, 0xFFCCCC, 0xFFCC66,
                            0xCCCCFF, 0xFF9999, 0xFFFF99, 0x99CCFF, 0xCCFFCC})},
        {"Solid", Colors({0x0000FF, 0xFF0000, 0x00FF00, 0xFFCC00, 0x404040, 0xFFFF00, 0xFF00C0, 0xFFFFFF})},
        {"Classic", Colors({0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x000080, 0x008000, 0x008080,
                            0x800000, 0x800080, 0x808000})},
        {"Web", Colors({0xFFA500, 0x0000CE, 0x00CE00, 0xFFFF40, 0x40FFFF, 0xFF40FF, 0xFF4000, 0x8080A5, 0x808040})},
        {"Modern", Colors({0xFF9966, 0xFF6666, 0x99CCFF, 0x669966, 0xCCCC99, 0x9966CC, 0xCC6666, 0xFFCC99, 0x9966FF,
                           0xCCCCCC, 0x66FFCC, 0x6699FF, 0x996699, 0xCCCCFF})},
        {"Rainbow", Colors({0x990000, 0xC30000, 0xEE0000, 0xFF1A00, 0xFF4600, 0xFF7300, 0xFF9F00, 0xFFCB00, 0xFFF700,
                            0xE3F408, 0xC3E711, 0xA3DA1B, 0x83CD25, 0x63C02E, 0x42B338, 0x22A642, 0x029A4B, 0x0C876A,
                            0x1A758A, 0x2863AA, 0x3650CB, 0x443EEB, 0x612AFF, 0x9615FF, 0xCC00FF})},
    };
    return templates;
}

// The steps depend on each other. The pages are built first, since translation and ShowStdValues
// work on their widgets; the curve captions and the values follow the translation, so that it does
// not meet texts put together at run time. LogoFileName is passed on to GetLogoFileName whenever
// the stored logo is looked up.
TQuelvorPreferencesDlg::TQuelvorPreferencesDlg(QWidget* Owner, TvbkProductVersionHandler& PVH,
                                               const std::string& LogoFileName)
    : QDialog(Owner), FProductVersionHandler(PVH), FLogoFileName(LogoFileName)
{
    setObjectName("PreferencesDlg");
    setWindowTitle("Preferences");
    // The default folder chooser, kept in a member so that it can be replaced. Its contract:
    // Folder holds the start folder on entry, and is changed only when the function returns true.
    ChooseFolder = [](QWidget* Parent, std::string& Folder) {
        const QString chosen = QFileDialog::getExistingDirectory(Parent, QString(), QString::fromStdString(Folder));
        // The Qt dialog returns an empty text when the user cancels, so Folder is left as it was.
        if (chosen.isEmpty())
            return false;
        Folder = chosen.toStdString();
        return true;
    };

    auto* layout = new QVBoxLayout(this);
    PCMain = NewNamed("PCMain", new QTabWidget(this));
    layout->addWidget(PCMain, 1);
    BuildPersonalization();
    BuildGeneral();
    BuildCurveColors();
    BuildStdValuePages();

    auto* buttons = new QHBoxLayout();
    OKBtn = NewNamed("OKBtn", new QPushButton("OK", this));
    OKBtn->setDefault(true);
    CancelBtn = NewNamed("CancelBtn", new QPushButton("Cancel", this));
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // Has to run before TranslateComponent. The unit labels hold units and currency texts written
    // by ShowStdValues, which are not messages to translate.
    for (const TRowState& row : FRows)
        TP_IgnoreObjectName(row.UnitLabel->objectName().toStdString());
    TranslateComponent(this);
    for (QTabWidget* tabs : {PCMain, PCCalculation, PCCondenserCalc, PageControlHP})
        tabs->setCurrentIndex(0);
    // The caption is translated with its placeholder, so one message serves for every curve and a
    // language can place the number where it needs it.
    const QString curveCaption = vbkTranslate("Curve color %d:");
    // QString::replace changes its object, so each round works on a copy; otherwise the
    // placeholder would be gone after the first curve. The index 0 gives "Curve color 1:".
    for (int i = 0; i < CurveColorCount; ++i)
        FCheckCol[static_cast<std::size_t>(i)]->setText(QString(curveCaption).replace("%d", QString::number(i + 1)));
    // Fills the edits from storage. Setting the currency text here already fires
    // EditStdCurrencyChange, which is why the rows must exist by now.
    ShowStdValues();
    resize(820, 660);

    // The values are stored before the dialog closes, and accept() is reached only when OKBtnClick
    // returns normally. Just the standard values are written here; the curve colours have to be
    // fetched with GetCurveColors.
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) {
                OKBtnClick();
                accept();
            }));
    // Nothing needs to be undone on Cancel: edits, default buttons and templates change only the
    // widgets and the dialog's own state until OK is pressed.
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { reject(); }));
}

TQuelvorPreferencesDlg::~TQuelvorPreferencesDlg() = default;

// Builds the widgets for the report author and the logo but does not fill them: the logo appears
// in FormShow or after LoadLogo.
void TQuelvorPreferencesDlg::BuildPersonalization()
{
    QWidget* page = AddPage(PCMain, "TSPersonalization", "Personalization", false);
    QVBoxLayout* column = ColumnOf(page);
    column->addWidget(NewNamed("LblDefaultValues", new QLabel("Default values for reports:", page)));
    column->addWidget(NewNamed("LblCreatedBy", new QLabel("Created by:", page)));
    MemoCreatedBy = NewNamed("MemoCreatedBy", new QPlainTextEdit(page));
    MemoCreatedBy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoCreatedBy->setMaximumHeight(110);
    column->addWidget(MemoCreatedBy);
    auto* logo = NewNamed("GBLogo", new QGroupBox("Logo", page));
    auto* logoLayout = new QVBoxLayout(logo);
    ImageLogo = NewNamed("ImageLogo", new QLabel(logo));
    ImageLogo->setAlignment(Qt::AlignCenter);
    // ShowLogo uses the same 320 x 140 as the least room for a picture, so both places should be
    // changed together.
    ImageLogo->setMinimumSize(320, 140);
    ImageLogo->setFrameShape(QFrame::StyledPanel);
    logoLayout->addWidget(ImageLogo, 1);
    CBShowLogoInReports = NewNamed("CBShowLogoInReports", new QCheckBox("Show logo in reports", logo));
    CBShowLogoInSplash = NewNamed("CBShowLogoInSplash", new QCheckBox("Show logo on splash screen", logo));
    Button1 = NewNamed("Button1", new QPushButton("Load logo...", logo));
    auto* row = new QHBoxLayout();
    row->addWidget(CBShowLogoInReports);
    row->addWidget(CBShowLogoInSplash);
    row->addStretch(1);
    row->addWidget(Button1);
    logoLayout->addLayout(row);
    column->addWidget(logo, 1);
    connect(Button1, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { LoadLogoClick(); }));
}

// Builds the project folder, group box, export and calculation settings. Of these, this method
// connects just the widgets that act at once: the browse button and those that change the sample.
void TQuelvorPreferencesDlg::BuildGeneral()
{
    QWidget* page = AddPage(PCMain, "TSGeneral", "General", false);
    QVBoxLayout* column = ColumnOf(page);
    CGBDefCustDir = NewNamed("CGBDefCustDir", new TvbkCheckGroupBox("Use one default folder for project-files:", page));
    auto* folder = new QHBoxLayout(CGBDefCustDir);
    EditDefSetDir = NewNamed("EditDefSetDir", new QLineEdit(CGBDefCustDir));
    BrowseBtn = NewNamed("BrowseBtn", new QPushButton("...", CGBDefCustDir));
    BrowseBtn->setFixedWidth(32);
    folder->addWidget(EditDefSetDir, 1);
    folder->addWidget(BrowseBtn);
    column->addWidget(CGBDefCustDir);

    auto* boxes = NewNamed("GBGroupBoxes", new QGroupBox("Group boxes:", page));
    auto* grid = new QGridLayout(boxes);
    // The three radio buttons exclude each other because they share the parent "boxes"; Qt groups
    // radio buttons by parent. Moving one into another container would let two be checked at the
    // same time.
    CBUseWindowsThemes = NewNamed("CBUseWindowsThemes", new QRadioButton("Use windows themes", boxes));
    CBUseCommonColor = NewNamed("CBUseCommonColor", new QRadioButton("Use common color:", boxes));
    RBUsePage = NewNamed("RBUsePage", new QRadioButton("Use page color", boxes));
    CBUseWindowsThemes->setChecked(true);
    CBCommonColor = NewNamed("CBCommonColor", new TvbkColorComboBox(boxes));
    CBCommonColor->SetSelectedColor(16644338);
    CCSample = NewNamed("CCSample", new TvbkCheckCollapse(boxes));
    CCSample->SetCaption("Sample");
    CCSample->SetHasCheckBox(true);
    CCSample->setFixedSize(220, 90);
    CBAlwaysExpanded = NewNamed("CBAlwaysExpanded", new QCheckBox("Always expanded", boxes));
    grid->addWidget(CBUseWindowsThemes, 0, 0);
    grid->addWidget(CBUseCommonColor, 1, 0);
    grid->addWidget(CBCommonColor, 1, 1);
    grid->addWidget(RBUsePage, 2, 0);
    // The sample spans rows 0 to 2 beside the three choices, and its "Always expanded" box stands
    // under it in row 3. Column 3 is empty and takes the spare width.
    grid->addWidget(CCSample, 0, 2, 3, 1);
    grid->addWidget(CBAlwaysExpanded, 3, 2);
    grid->setColumnStretch(3, 1);
    column->addWidget(boxes);

    auto* export_ = NewNamed("GBDataExport", new QGroupBox("Data export settings", page));
    auto* exportLayout = new QVBoxLayout(export_);
    CBIncludeScheduledOffHours = NewNamed(
        "CBIncludeScheduledOffHours", new QCheckBox("Include hours where all systems are scheduled off", export_));
    exportLayout->addWidget(CBIncludeScheduledOffHours);
    column->addWidget(export_);

    auto* calculation = NewNamed("GBCalculation", new QGroupBox("Yearly calculation", page));
    auto* calculationLayout = new QHBoxLayout(calculation);
    auto* threadsLabel = NewNamed("LblCalculationThreads", new QLabel("Systems calculated at a time:", calculation));
    SECalculationThreads = NewNamed("SECalculationThreads", new QSpinBox(calculation));
    // 0 is a valid setting and is shown as "All cores". A spin box shows its special text at its
    // minimum, so a minimum other than 0 would attach the text to another number.
    SECalculationThreads->setRange(0, MaxCalculationThreads);
    // Translated on the spot, as this text is a property of the spin box and not a caption.
    SECalculationThreads->setSpecialValueText(vbkTranslate("All cores"));
    threadsLabel->setBuddy(SECalculationThreads);
    calculationLayout->addWidget(threadsLabel);
    calculationLayout->addWidget(SECalculationThreads);
    calculationLayout->addStretch(1);
    column->addWidget(calculation);
    column->addStretch(1);

    connect(BrowseBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BrowseBtnClick(); }));
    // The clicked signal comes from the user only, not from setChecked. When code sets these
    // buttons the sample is not redrawn here, and FormShow makes up for that with its own
    // UpdateSample call.
    for (QRadioButton* radio : {CBUseWindowsThemes, CBUseCommonColor, RBUsePage})
        connect(radio, &QRadioButton::clicked, this, vbkGuarded(this, [this](auto&&...) { UpdateSample(); }));
    // OnColorChange is a plain callback and not a signal, so the handler is wrapped in
    // vbkEventBoundary directly instead of through vbkGuarded.
    CBCommonColor->OnColorChange = [this](QObject*) { vbkEventBoundary(this, [this] { UpdateSample(); }); };
    // The sample is open when either box is checked. Unchecking "Always expanded" thus closes it
    // only if the sample's own check box is off as well. The OnCheck handler below applies the
    // same rule and has to stay in step.
    connect(CBAlwaysExpanded, &QCheckBox::clicked, this, vbkGuarded(this, [this](auto&&...) {
                CCSample->SetExpanded(CBAlwaysExpanded->isChecked() || CCSample->Checked());
            }));
    CCSample->OnCheck = [this](QObject*) {
        vbkEventBoundary(this, [this] { CCSample->SetExpanded(CBAlwaysExpanded->isChecked() || CCSample->Checked()); });
    };
}

// Creates one check box and one colour box per curve and keeps them in FCheckCol and FCBColors
// under the same index. The check box tells whether the curve is used.
void TQuelvorPreferencesDlg::BuildCurveColors()
{
    QWidget* page = AddPage(PCMain, "TSCurveColors", "Curve colors", false);
    QVBoxLayout* column = ColumnOf(page);
    auto* top = new QHBoxLayout();
    CBTemplates = NewNamed("CBTemplates", new QComboBox(page));
    for (const TCurveColorTemplate& t : CurveColorTemplates())
        CBTemplates->addItem(QString::fromLatin1(t.Name));
    // Must follow the filling, because a combo box selects its first item when that is added. With
    // -1 no template seems to be chosen, which fits colours that come from SetCurveColors.
    CBTemplates->setCurrentIndex(-1);
    auto* caption = NewNamed("LblTemplates", new QLabel("Templates:", page));
    caption->setBuddy(CBTemplates);
    top->addWidget(caption);
    top->addWidget(CBTemplates);
    top->addStretch(1);
    column->addLayout(top);
    auto* grid = new QGridLayout();
    // Together with the factor 3 below this lays the curves out in blocks of 13 rows and three
    // grid columns: check box, colour box and gap. Curve 15 has i = 14 and gets row 1 and column
    // 3, with its colour box in column 4.
    constexpr int rowsPerColumn = 13;
    for (int i = 0; i < CurveColorCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        auto* check = new QCheckBox(page);
        // Object names count from 1 as the captions do, while the arrays count from 0.
        check->setObjectName(QString("CheckBox%1").arg(i + 1));
        auto* color = new TvbkColorComboBox(page);
        color->setObjectName(QString("CBColor%1").arg(i + 1));
        color->setMinimumWidth(150);
        FCheckCol[k] = check;
        FCBColors[k] = color;
        const int row = i % rowsPerColumn;
        const int col = (i / rowsPerColumn) * 3;
        grid->addWidget(check, row, col);
        grid->addWidget(color, row, col + 1);
        // Uses toggled and not clicked, so that a change made by setChecked also updates the
        // enabling.
        connect(check, &QCheckBox::toggled, this, vbkGuarded(this, [this](auto&&...) { UpdateColorEnabling(); }));
        // Choosing a colour ends the "no colour" state of this curve. The index k is captured by
        // value, since the loop variable is gone when the callback runs.
        color->OnColorChange = [this, k](QObject*) { FNoColor[k] = false; };
    }
    // Column 2 is the gap between the two blocks, and column 5 takes the remaining width. This
    // suits up to 26 curves; a third block would need its own gap.
    grid->setColumnMinimumWidth(2, 30);
    grid->setColumnStretch(5, 1);
    column->addLayout(grid);
    column->addStretch(1);
    // activated is sent for a choice by the user, even of the entry already selected, so a
    // template can be applied again after single colours were changed. Setting the index in code
    // does not apply one.
    connect(CBTemplates, &QComboBox::activated, this, vbkGuarded(this, [this](int Index) { ApplyTemplate(Index); }));
}

// Creates the pages first, then one edit per table row, then the default buttons, and last the
// stretches. The order counts: rows and buttons look up their page by name in "sheets", and each
// thing appended to a page's column stands below the earlier ones.
void TQuelvorPreferencesDlg::BuildStdValuePages()
{
    // The economy page and the calculation pages with their page controls.
    QWidget* economy = AddPage(PCMain, "TSEconomy", "Economy", false);
    // The currency stands in the page's top grid and so above the two group boxes, which are
    // appended to the column later.
    QGridLayout* currency = TopGridOf(economy);
    EditStdCurrency = NewNamed("EditStdCurrency", new QLineEdit(economy));
    EditStdCurrency->setMaximumWidth(90);
    auto* currencyCaption = NewNamed("LblStdCurrency", new QLabel("Default currency:", economy));
    currencyCaption->setBuddy(EditStdCurrency);
    currency->addWidget(currencyCaption, 0, 0);
    currency->addWidget(EditStdCurrency, 0, 1);
    currency->setColumnStretch(2, 1);

    QWidget* calculation = AddPage(PCMain, "TSCalculation", "Calculation", false);
    PCCalculation = NewNamed("PCCalculation", new QTabWidget(calculation));
    ColumnOf(calculation)->addWidget(PCCalculation, 1);
    // Maps the page names used in the tables to the widgets. A page name in a row or button that
    // is not entered here makes sheets.at throw std::out_of_range while the dialog is being
    // constructed.
    std::map<std::string, QWidget*> sheets = {{"TSEconomy", economy}};
    // Makes a scrolled page and registers it under its name. The pages that hold a page control
    // are made without scrolling by AddPage, as their inner pages scroll themselves.
    const auto add = [&](QTabWidget* Tabs, const char* Name, const char* Caption) {
        QWidget* sheet = AddPage(Tabs, Name, Caption, true);
        sheets[Name] = sheet;
        return sheet;
    };
    add(PCCalculation, "TSCalcGeneral", "General");
    add(PCCalculation, "TSCompressors", "Compressors");
    add(PCCalculation, "TSSuctionSide", "Suction side");
    add(PCCalculation, "TSEvaporator", "Evaporator");
    add(PCCalculation, "TSEjector", "Ejector");
    add(PCCalculation, "TSDischargeSide", "Discharge side");
    QWidget* condenser = AddPage(PCCalculation, "TSCondenser", "Condenser", false);
    // Registered because the pump share row belongs directly to this page, above the tabs of the
    // condenser types.
    sheets["TSCondenser"] = condenser;
    PCCondenserCalc = NewNamed("PCCondenserCalc", new QTabWidget(condenser));
    add(PCCondenserCalc, "TSAirCooled", "Air cooled condenser");
    add(PCCondenserCalc, "TSDryCooler", "Dry cooler");
    add(PCCondenserCalc, "TSEvaporative", "Evaporative");
    add(PCCondenserCalc, "TSCoolingTower", "Cooling tower");
    add(PCCondenserCalc, "TSWaterCooled", "Water cooled");
    add(PCCondenserCalc, "TSHybridCooler", "Hybrid cooler");
    add(PCCalculation, "TSFreeCooling", "Free Cooling");
    QWidget* heatPump = AddPage(PCCalculation, "TSHeatPump", "Heat pump", false);
    sheets["TSHeatPump"] = heatPump;
    PageControlHP = NewNamed("PageControlHP", new QTabWidget(heatPump));
    ColumnOf(heatPump)->addWidget(PageControlHP, 1);
    add(PageControlHP, "TSAuxHeater", "Auxiliary heater");
    add(PageControlHP, "TSHPSuctionSide", "Suction side");
    add(PageControlHP, "TSHPDischargeSide", "Discharge side");

    // One grid per group (or per page without a group), rows as in the table.
    std::map<std::pair<std::string, std::string>, QGridLayout*> grids;
    // Finds the grid of a group, or creates it on first use, so group boxes appear in the order in
    // which the table first names them. Both page and group form the key, because captions such as
    // "Superheat" occur on two pages.
    const auto gridOf = [&](const char* Sheet, const char* Group) {
        const auto key = std::make_pair(std::string(Sheet), std::string(Group));
        if (auto found = grids.find(key); found != grids.end())
            return found->second;
        QWidget* sheet = sheets.at(Sheet);
        QGridLayout* grid = nullptr;
        // Without a group the rows go into the grid that AddPage put at the top of the page, and
        // no box is made.
        if (*Group == '\0') {
            grid = TopGridOf(sheet);
        } else {
            auto* box = new QGroupBox(QString::fromUtf8(Group), sheet);
            grid = new QGridLayout(box);
            ColumnOf(sheet)->addWidget(box);
        }
        // Gives the spare width to the captions, so the edits and units line up at the right.
        grid->setColumnStretch(0, 1);
        grids[key] = grid;
        return grid;
    };
    // Each round appends exactly one entry to FRows. Skipping a row here would shift the following
    // entries against the table, and values would be shown and stored in the wrong place.
    for (const TStdValueRow& row : PreferencesStdValueRows()) {
        QGridLayout* grid = gridOf(row.Sheet, row.Group);
        // For a group this is the group box, for a top grid the page itself, since a nested layout
        // reports the widget of its outer layout.
        QWidget* parent = grid->parentWidget();
        const QString name = QString::fromLatin1(row.Edit);
        const QString caption = QString::fromUtf8(row.Caption);
        QLabel* label = nullptr;
        // The marks ";_;" and ";^;" switch to subscript and back in a caption such as the one for
        // the ejector pressure lift. A plain label would print them as they are, so these captions
        // get a math label.
        if (caption.contains(";_;")) {
            auto* math = new TvbkMathLabel(caption, parent);
            math->SetIsMath(true);
            label = math;
        } else {
            label = new QLabel(caption, parent);
            label->setWordWrap(true);
        }
        // Drops the four letters "Edit" from the name: "EditStdLifetime" gives "LblStdLifetime",
        // and with "Unit" added the name of the unit label. Edit names in the table must therefore
        // begin with exactly that word.
        label->setObjectName("Lbl" + name.mid(4));
        auto* edit = new TvbkNumInp(parent);
        edit->setObjectName(name);
        edit->SetDigits(12);
        // Emission factors get a fixed format with three decimals, as defaults such as 0.201 and
        // 0.279 need the third one.
        edit->SetNumericType(row.ShownAs == A::Emission ? ntFixed : ntGeneral);
        edit->SetDecimals(row.ShownAs == A::Emission ? 3 : 2);
        edit->SetValidate(vaMessage);
        edit->setFixedWidth(100);
        label->setBuddy(edit);
        auto* unit = new QLabel(parent);
        unit->setObjectName("Lbl" + name.mid(4) + "Unit");
        unit->setMinimumWidth(60);
        // The next free row. rowCount() is 1 even for an empty grid, so the first entry goes into
        // row 1 and row 0 stays empty.
        const int at = grid->rowCount();
        grid->addWidget(label, at, 0);
        grid->addWidget(edit, at, 1);
        grid->addWidget(unit, at, 2);
        // The two zeros are the stored and the shown value; ShowStdValues fills them before the
        // constructor ends.
        FRows.push_back({edit, unit, 0.0, 0.0});
    }
    // The profile boxes stand in the load-profile groups of both suction sides.
    CBEqualCoolCap = NewNamed("CBEqualCoolCap", new QCheckBox("Force equal cooling load profiles for all systems"));
    QGridLayout* coolProfile = gridOf("TSSuctionSide", gProfile);
    // Taken after the table rows were added, so the box stands under them, across all three
    // columns.
    coolProfile->addWidget(CBEqualCoolCap, coolProfile->rowCount(), 0, 1, 3);
    CBEqualHeatCap = NewNamed("CBEqualHeatCap", new QCheckBox("Force equal heat load profiles for all systems"));
    QGridLayout* heatProfile = gridOf("TSHPSuctionSide", gProfile);
    heatProfile->addWidget(CBEqualHeatCap, heatProfile->rowCount(), 0, 1, 3);

    const std::vector<TStdValueButton>& buttons = PreferencesDefaultButtons();
    // The loop index is the button number that DefaultButtonClick tests against the masks.
    // FDefaultButtons gets the same order.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TStdValueButton& b = buttons[i];
        QWidget* sheet = sheets.at(b.Sheet);
        auto* button = new QPushButton("Default values");
        button->setObjectName(QString::fromLatin1(b.Name));
        // A button with a group goes into the last row of its box, under the edit and unit
        // columns. The others get a row of their own below the groups of the page.
        if (*b.Group != '\0') {
            QGridLayout* grid = gridOf(b.Sheet, b.Group);
            grid->addWidget(button, grid->rowCount(), 1, 1, 2, Qt::AlignRight);
        } else {
            auto* row = new QHBoxLayout();
            row->addStretch(1);
            row->addWidget(button);
            ColumnOf(sheet)->addLayout(row);
        }
        FDefaultButtons.push_back(button);
        // A copy for the lambda to capture by value, because the click comes long after the loop
        // has ended.
        const int index = static_cast<int>(i);
        connect(button, &QPushButton::clicked, this,
                vbkGuarded(this, [this, index](auto&&...) { DefaultButtonClick(index); }));
    }
    // The condenser pages below the pump share, every page filled from the top.
    ColumnOf(condenser)->addWidget(PCCondenserCalc, 1);
    // Runs after the last group and button were added; a stretch put in earlier would push later
    // items to the bottom. The condenser and heat pump pages are left out, since their page
    // controls are to take the free height.
    for (auto& [name, sheet] : sheets)
        if (sheet != condenser && sheet != heatPump)
            ColumnOf(sheet)->addStretch(1);
    connect(EditStdCurrency, &QLineEdit::textChanged, this,
            vbkGuarded(this, [this](auto&&...) { EditStdCurrencyChange(); }));
}

// Finds an edit by its object name as given in the table, for example "EditStdLifetime". Returns
// null for an unknown name, so callers have to check.
TvbkNumInp* TQuelvorPreferencesDlg::StdEdit(const std::string& Name) const
{
    for (const TRowState& row : FRows)
        if (row.Edit->objectName().toStdString() == Name)
            return row.Edit;
    return nullptr;
}

// Name is the name of the edit, not of the unit label itself. Returns null when no row has it.
QLabel* TQuelvorPreferencesDlg::StdUnitLabel(const std::string& Name) const
{
    for (const TRowState& row : FRows)
        if (row.Edit->objectName().toStdString() == Name)
            return row.UnitLabel;
    return nullptr;
}

// Fills the widgets from storage and remembers for each row both the stored value and the number
// shown for it. ReadStdValues needs this pair to recognise edits that were not touched.
void TQuelvorPreferencesDlg::ShowStdValues()
{
    const std::string& currency = StdValues().StdCurrency;
    // The stored code "EUR" stands for the user's own currency and is replaced by its text for
    // display; other currencies are shown as stored. ReadStdValues does the reverse.
    EditStdCurrency->setText(currency == "EUR" ? QString::fromStdString(vbkUserCurrencyString())
                                               : QString::fromStdString(currency));
    const std::vector<TStdValueRow>& rows = PreferencesStdValueRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TRowState& state = FRows[i];
        state.Stored = StdValueRowStored(rows[i]);
        state.Shown = StdValueRowShown(rows[i], state.Stored);
        // Validation is off while the program sets the number, so that a stored value cannot raise
        // a message before the user has typed anything. It has to be switched on again afterwards.
        state.Edit->SetValidate(vaNone);
        state.Edit->SetValue(state.Shown);
        state.Edit->SetValidate(vaMessage);
        // Reads the currency from the edit, which was filled above, so the price units already
        // show the user's currency.
        state.UnitLabel->setText(RowUnitText(rows[i], EditStdCurrency->text()));
    }
}

// Writes every standard value back, changed or not. The currency comes first and the table rows
// follow.
void TQuelvorPreferencesDlg::ReadStdValues()
{
    const QString currency = EditStdCurrency->text();
    // The user's own currency is stored as "EUR", whatever its letter case. If that currency is
    // DKK, both "DKK" and "dkk" are stored as "EUR" and shown as DKK next time, while "USD" is
    // stored as typed.
    StdValues().StdCurrency =
        currency.compare(QString::fromStdString(vbkUserCurrencyString()), Qt::CaseInsensitive) == 0
            ? std::string("EUR")
            : currency.toStdString();
    const std::vector<TStdValueRow>& rows = PreferencesStdValueRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRowState& state = FRows[i];
        // Compared with state.Shown by exact equality. DefaultButtonClick updates both remembered
        // values, so after a reset the table's default itself is stored and not its converted
        // copy.
        const double shown = state.Edit->Value();
        // An edit that still shows what it was given stores that value as it
        // was, free of rounding by the conversions.
        StoreStdValueRow(rows[i], shown == state.Shown ? state.Stored : StdValueRowFromShown(rows[i], shown));
    }
}

// Kept apart from accept(), so the values can be stored without closing the dialog.
void TQuelvorPreferencesDlg::OKBtnClick()
{
    ReadStdValues();
}

void TQuelvorPreferencesDlg::EditStdCurrencyChange()
{
    const std::vector<TStdValueRow>& rows = PreferencesStdValueRows();
    // Just the price rows carry the currency in their unit. Their numbers stay as they are; no
    // exchange rate is applied.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ShownAs == A::Price)
            FRows[i].UnitLabel->setText(RowUnitText(rows[i], EditStdCurrency->text()));
}

// Resets the rows of one button after a question. Only the edits and the remembered values change;
// storage is written with OK, so Cancel still discards the reset.
void TQuelvorPreferencesDlg::DefaultButtonClick(int Index)
{
    // at() throws for an index outside the button list instead of reading past its end.
    const TStdValueButton& button = PreferencesDefaultButtons().at(static_cast<std::size_t>(Index));
    // The three buttons of the discharge page reset just their own group, so their question leaves
    // out the words "on this page".
    const QString question =
        button.AllValuesQuestion ? vbkTranslate("Are you sure you want to reset all values to the default value?")
                                 : vbkTranslate("Are you sure you want to reset all values on this page to the default value?");
    if (!vbkAskYesNo(this, question))
        return;
    const std::vector<TStdValueRow>& rows = PreferencesStdValueRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row may belong to several buttons. The pump share has the bits 8 to 12, so the dry
        // cooler button with bit 9 resets it too, but the hybrid cooler button with bit 13 does
        // not. Rows with the mask 0 are never reset.
        if ((rows[i].Buttons & B(Index)) == 0)
            continue;
        TRowState& state = FRows[i];
        // Stored and Shown are set together. If just the edit changed, ReadStdValues would convert
        // the shown number back and might store a rounded default.
        state.Stored = rows[i].Default;
        state.Shown = StdValueRowShown(rows[i], state.Stored);
        state.Edit->SetValidate(vaNone);
        state.Edit->SetValue(state.Shown);
        state.Edit->SetValidate(vaMessage);
    }
    // The check box is not a row of the table, so the loop above does not reach it and its default
    // is set here.
    if (Index == bSuctionSide)
        CBEqualCoolCap->setChecked(true);
}

// Shows a palette, which must hold at least CurveColorCount entries. GetCurveColors reads it back.
void TQuelvorPreferencesDlg::SetCurveColors(const TColorSpecArray& Palette)
{
    for (int i = 0; i < CurveColorCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const TColorSpec& spec = Palette[k];
        // The colour box cannot show "no colour", so it shows black and FNoColor remembers the
        // difference. The flag is set after the colour, because OnColorChange clears it and would
        // undo the mark if setting the colour fires it.
        if (spec.Color == CurveColorNone) {
            FCBColors[k]->SetSelectedColor(clBlack);
            FNoColor[k] = true;
        } else {
            FCBColors[k]->SetSelectedColor(spec.Color);
            FNoColor[k] = false;
        }
        FCheckCol[k]->setChecked(spec.Used);
    }
    // Needed although toggled also calls it: setChecked sends no signal when the state stays the
    // same. On first use a box that starts and stays unchecked would otherwise leave its colour
    // box enabled.
    UpdateColorEnabling();
}

// Writes Color and Used of the first CurveColorCount entries and leaves the rest of the palette
// alone. Unused curves give their colour too, so it is still there when the curve is switched on
// again.
void TQuelvorPreferencesDlg::GetCurveColors(TColorSpecArray& Palette) const
{
    for (int i = 0; i < CurveColorCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // Gives CurveColorNone back instead of the black that stands in for it, so a palette that
        // was not changed returns as it came.
        Palette[k].Color = FNoColor[k] ? CurveColorNone : FCBColors[k]->SelectedColor();
        Palette[k].Used = FCheckCol[k]->isChecked();
    }
}

// A colour box can be used only while its curve is checked. Disabling it does not change the
// colour it holds.
void TQuelvorPreferencesDlg::UpdateColorEnabling()
{
    for (int i = 0; i < CurveColorCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        FCBColors[k]->setEnabled(FCheckCol[k]->isChecked());
    }
}

void TQuelvorPreferencesDlg::ApplyTemplate(int Index)
{
    // Covers -1, the index of a combo box without a selection, as well as an index past the last
    // template.
    if (Index < 0 || Index >= static_cast<int>(CurveColorTemplates().size()))
        return;
    const std::vector<TColor>& colors = CurveColorTemplates()[static_cast<std::size_t>(Index)].Colors;
    for (int i = 0; i < CurveColorCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // Curves within the template get its colour and are switched on; the others are switched
        // off but keep their colour. With "Solid" and its 8 colours, curves 1 to 8 are on and
        // those from 9 are off. Template colours beyond the number of curves are ignored.
        if (k < colors.size()) {
            FCBColors[k]->SetSelectedColor(colors[k]);
            FNoColor[k] = false;
            FCheckCol[k]->setChecked(true);
        } else {
            FCheckCol[k]->setChecked(false);
        }
    }
    UpdateColorEnabling();
}

// Brings the sample box in line with the three radio buttons and the common colour. It changes
// nothing but the sample, so it can be called at any time after BuildGeneral.
void TQuelvorPreferencesDlg::UpdateSample()
{
    CCSample->SetUseThemes(CBUseWindowsThemes->isChecked());
    // For "Use page color" the sample takes a light blue, clBlue at lightness 230, as an example.
    // With either of the other two choices it gets the colour from the common colour box.
    CCSample->SetHeaderColor(RBUsePage->isChecked() ? SetColorLightness(clBlue, 230.0f)
                                                    : CBCommonColor->SelectedColor());
}

void TQuelvorPreferencesDlg::BrowseBtnClick()
{
    // The current text goes in as the start folder, and the same variable brings the chosen folder
    // back.
    std::string folder = EditDefSetDir->text().toStdString();
    // An empty ChooseFolder is treated like a cancelled choice: the text stays as it is.
    if (ChooseFolder && ChooseFolder(this, folder))
        EditDefSetDir->setText(QString::fromStdString(folder));
}

void TQuelvorPreferencesDlg::LoadLogoClick()
{
    TvbkOpenDialog dialog(this);
    // Filter alternates between description and patterns, separated by bars. Only the descriptions
    // are translated; the patterns are added untouched so that a translation cannot break them.
    dialog.Filter = vbkTranslate("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)").toStdString() +
                    "|*.png;*.jpg;*.jpeg;*.bmp;*.gif|" + vbkTranslate("All files (*)").toStdString() + "|*";
    dialog.FileMustExist = true;
    // "All files" lets the user pick a file that is no picture, which LoadLogo then refuses with a
    // message.
    if (dialog.Execute())
        LoadLogo(dialog.FileName);
}

// Shows a new logo and marks it as changed. When it returns false the user has seen a message, and
// the previous picture, path and flag are still in place.
bool TQuelvorPreferencesDlg::LoadLogo(const std::string& FileName)
{
    // The picture is decoded before anything takes it.
    QString error;
    TvbkPictureRead outcome = TvbkPictureRead::Loaded;
    const std::optional<QImage> picture = vbkReadPictureFile(FileName, error, outcome);
    if (!picture) {
        // When the file was read but is not a picture, the reader's text is replaced by a
        // translated one with the file name. For other failures the error from the reader is shown
        // as it is.
        if (outcome == TvbkPictureRead::NotAPicture)
            error = vbkTranslate("The file \"%s\" is not a picture that can be loaded.")
                        .replace("%s", QString::fromStdString(FileName));
        vbkShowError(this, error);
        return false;
    }
    ShowLogo(*picture);
    // Only the path and the flag are kept; this method does not copy the picture to the stored
    // logo's place.
    FOriginalLogoFile = FileName;
    FLogoChanged = true;
    std::error_code ec;
    const std::string stored = GetLogoFileName(FProductVersionHandler, FLogoFileName);
    // Without a stored logo this is the first one, so both display options are switched on. When a
    // logo is being replaced, the user's choices stay. The error_code overload is used so that a
    // path that cannot be examined counts as missing instead of throwing.
    if (stored.empty() || !std::filesystem::is_regular_file(stored, ec)) {
        CBShowLogoInReports->setChecked(true);
        CBShowLogoInSplash->setChecked(true);
    }
    return true;
}

// Shrinks a large picture to the room of the label and keeps its proportions; a small one is shown
// at its own size and not enlarged.
void TQuelvorPreferencesDlg::ShowLogo(const QImage& Picture)
{
    // Before the dialog has been laid out the label may report a smaller size, so at least 320 x
    // 140 is assumed. In that room a picture of 1000 x 500 is limited by its height, 140 / 500 =
    // 0.28, and becomes 280 x 140.
    const QSize room = ImageLogo->contentsRect().size().expandedTo(QSize(320, 140));
    QPixmap pixmap = QPixmap::fromImage(Picture);
    if (pixmap.width() > room.width() || pixmap.height() > room.height())
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ImageLogo->setPixmap(pixmap);
}

void TQuelvorPreferencesDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow then would clear FLogoChanged and put the stored logo over one
    // that was just loaded.
    if (!Event->spontaneous())
        vbkEventBoundary(this, [this] { FormShow(); });
}

// Prepares each opening of the dialog. The standard values are not read again here; that is done
// by ShowStdValues.
void TQuelvorPreferencesDlg::FormShow()
{
    // The settings may have been put into the radio buttons by code, which sends no clicked
    // signal, so the sample is brought up to date here.
    UpdateSample();
    // Forgets a logo change from before this opening, so the flag tells only of a logo loaded
    // while the dialog is shown. A call of LoadLogo before the dialog is shown therefore loses its
    // mark.
    FLogoChanged = false;
    const std::string stored = GetLogoFileName(FProductVersionHandler, FLogoFileName);
    std::error_code ec;
    // No stored name or no such file leaves the label as it is, which is the normal state without
    // a logo.
    if (!stored.empty() && std::filesystem::is_regular_file(stored, ec)) {
        QString error;
        // A stored logo that cannot be read is passed over without a message, so it does not get
        // in the way of opening the preferences.
        if (const std::optional<QImage> picture = vbkReadPictureFile(stored, error))
            ShowLogo(*picture);
    }
}
