// Life-cycle cost of one alternative and the comparison of two alternatives
// by simple payback time, internal rate of return and net present value.
//
// Amounts are in the currency named by CurrencyStr; energies are in the
// user's display unit of electric energy and prices per that unit; rates are
// in percent per year, the life time in years. The yearly costs are
// discounted with the inflation-adjusted interest rate
// i = (interest - inflation) / (1 + inflation).
#pragma once

#include <string>
#include <vector>

class TvbkBinaryIniFile;

class TvbkLifeCycleCost {
public:
    // Interest 4 %, inflation 2 %, life time 10 years, energy price 1, the
    // currency symbol of the user's locale; every other input and every
    // result 0.
    TvbkLifeCycleCost();

    // Computes every result from the inputs. The three shares are whole
    // percents (halves to the even neighbour) that always add up to 100; a
    // life-cycle cost of 0 or less gives 0, 0 and 100. Rates that cannot be
    // discounted (inflation of -100 %, an inflation-adjusted rate of -100 %
    // or below) raise EMathError.
    void CalcLifeCycleCost();
    // The accumulated life-cycle cost after T years from the results of the
    // last CalcLifeCycleCost: the initial cost at T = 0, the life-cycle cost
    // at T = LifeTime.
    double LCCAtYear(double T) const;

    // The keys "EquipmentCost", "InitialCost", "LifeCycleCost",
    // "InterestRate", "InstallationCost", "EnergyConsumption", "EnergyPrice",
    // "BackupEnergyConsumption", "BackupEnergyPrice", "MaintenanceCost",
    // "PVOperatingCost", "TotalAnnualCost", "LifeTime", "CurrencyStr",
    // "InflationRate", "YearlyEnergyCost", "EffInterestRate" in this order,
    // 8-byte floating-point items but "CurrencyStr", a string. On reading a
    // missing key keeps the field's value, but a missing "CurrencyStr" gives
    // the locale's currency symbol. The shares and the present values of
    // energy and maintenance are not stored.
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;
    // Copies the fields that the keys hold.
    void Assign(const TvbkLifeCycleCost& Source);

    // Inputs.
    double EquipmentCost() const { return FEquipmentCost; }
    void SetEquipmentCost(double Value) { FEquipmentCost = Value; }
    double InstallationCost() const { return FInstallationCost; }
    void SetInstallationCost(double Value) { FInstallationCost = Value; }
    double InterestRate() const { return FInterestRate; }
    void SetInterestRate(double Value) { FInterestRate = Value; }
    double InflationRate() const { return FInflationRate; }
    void SetInflationRate(double Value) { FInflationRate = Value; }
    double EnergyConsumption() const { return FEnergyConsumption; }
    void SetEnergyConsumption(double Value) { FEnergyConsumption = Value; }
    double EnergyPrice() const { return FEnergyPrice; }
    void SetEnergyPrice(double Value) { FEnergyPrice = Value; }
    double BackupEnergyConsumption() const { return FBackupEnergyConsumption; }
    void SetBackupEnergyConsumption(double Value) { FBackupEnergyConsumption = Value; }
    double BackupEnergyPrice() const { return FBackupEnergyPrice; }
    void SetBackupEnergyPrice(double Value) { FBackupEnergyPrice = Value; }
    double MaintenanceCost() const { return FMaintenanceCost; }
    void SetMaintenanceCost(double Value) { FMaintenanceCost = Value; }
    double LifeTime() const { return FLifeTime; }
    void SetLifeTime(double Value) { FLifeTime = Value; }
    const std::string& CurrencyStr() const { return FCurrencyStr; }
    void SetCurrencyStr(const std::string& Value) { FCurrencyStr = Value; }

    // Results.
    double EffInterestRate() const { return FEffInterestRate; }
    double InitialCost() const { return FInitialCost; }
    double YearlyEnergyCost() const { return FYearlyEnergyCost; }
    double TotalAnnualCost() const { return FTotalAnnualCost; }
    double PVOperatingCost() const { return FPVOperatingCost; }
    double PVEnergyCost() const { return FPVEnergyCost; }
    double PVMaintenanceCost() const { return FPVMaintenanceCost; }
    double LifeCycleCost() const { return FLifeCycleCost; }
    int InitialCostPct() const { return FInitialCostPct; }
    int PVEnergyCostPct() const { return FPVEnergyCostPct; }
    int PVMaintenanceCostPct() const { return FPVMaintenanceCostPct; }

private:
    double FEquipmentCost = 0;
    double FInitialCost = 0;
    int FInitialCostPct = 0;
    double FLifeCycleCost = 0;
    double FInterestRate = 4;
    double FInstallationCost = 0;
    double FEnergyConsumption = 0;
    double FEnergyPrice = 1;
    double FBackupEnergyConsumption = 0;
    double FBackupEnergyPrice = 0;
    double FMaintenanceCost = 0;
    double FPVEnergyCost = 0;
    int FPVEnergyCostPct = 0;
    double FPVMaintenanceCost = 0;
    int FPVMaintenanceCostPct = 0;
    double FPVOperatingCost = 0;
    double FTotalAnnualCost = 0;
    double FLifeTime = 10;
    double FInflationRate = 2;
    double FYearlyEnergyCost = 0;
    double FEffInterestRate = 0;
    std::string FCurrencyStr;
};

// The present value of an amount paid at the end of each of N years at the
// rate I (a fraction): N when I or the growth (1 + I)^N - 1 is negligible,
// else ((1 + I)^N - 1) / (I (1 + I)^N). N may be fractional. A rate of -1
// or below raises EMathError.
double PresentValueFactor(double I, double N);

// The net present value of CashFlows at Rate (a fraction), the first flow
// undiscounted: sum of CashFlows[t] / (1 + Rate)^t. A rate of -1 or below,
// or a sum that overflows, raises EMathError.
double NetPresentValue(double Rate, const std::vector<double>& CashFlows);

// The rate r > -1 (a fraction) at which the net present value of CashFlows
// is 0, found by Newton's method on x = -ln(1 + r) starting from 0 when
// every running sum of the flows up to the last negative one stays
// negative, else from Guess. Flows that are all of one sign give -1. Raises
// EMathError when all flows are 0, when Guess is -1 or below, and when the
// iteration fails or does not settle within 15 steps.
double InternalRateOfReturn(double Guess, const std::vector<double>& CashFlows);

// Compares B with the reference A; both get their CalcLifeCycleCost first.
// The alternative with the higher initial cost is the one that invests the
// difference, paid back by its lower yearly cost:
// - A dearer: PaybackA = initial difference / yearly saving (1e10 when the
//   yearly costs are equal; negative when A also costs more each year),
//   IrrA and NpvA (at A's inflation-adjusted rate) of the flows "minus the
//   difference now, the saving each year of A's life time"; PaybackB, IrrB
//   and NpvB are 0;
// - otherwise: PaybackB from the saving of B (1e10 without a saving), IrrB
//   and NpvB over B's life time at B's rate; PaybackA, IrrA, NpvA are 0.
// Life times are rounded to whole years (halves to the even neighbour); the
// flows run over the longer of the two, the years beyond the shorter one
// being 0. Rates are in percent: an IRR of -1 (no saving) is -100; an IRR or
// NPV that cannot be computed gives 0. A life time that rounds below 0 years
// or above 1 000 000 raises EArgumentOutOfRangeException before anything is
// calculated or written.
void CalcSimplePayback(TvbkLifeCycleCost& A, TvbkLifeCycleCost& B, double& PaybackA, double& PaybackB,
                       double& IrrA, double& IrrB, double& NpvA, double& NpvB);
