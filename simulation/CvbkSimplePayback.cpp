/*
 * Works out the life-cycle cost of one alternative and compares two alternatives by payback,
 * internal rate of return and net present value. CalcLifeCycleCost derives the totals, the
 * effective interest rate and the present values from the entered costs and rates; LCCAtYear reads
 * those derived fields, so they must be calculated or loaded first. CalcSimplePayback recalculates
 * both alternatives, lays out the extra initial cost and the yearly savings of the dearer one as
 * cash flows, and hands these to InternalRateOfReturn and NetPresentValue.
 */
#include "CvbkSimplePayback.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace {

constexpr double kNoPayback = 1e10;
// Also bounds the cash-flow vector of CalcSimplePayback, which holds one element per year.
constexpr double kMaxLifeTimeYears = 1000000;

// A percentage as a whole number, halves to the even neighbour.
int RoundPercent(double Value)
{
    const double r = std::nearbyint(CheckFinite(Value, "share of the life-cycle cost"));
    // Checked before the cast, because converting a double outside the range of int is undefined.
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        throw EMathError(TMathErrorKind::Overflow, "The share of the life-cycle cost is out of range");
    return static_cast<int>(r);
}

// A life time in whole years, halves to the even neighbour.
int WholeYears(double LifeTime, const char* Alternative)
{
    const double n = std::nearbyint(LifeTime);
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(n >= 0 && n <= kMaxLifeTimeYears))
        throw EArgumentOutOfRangeException(std::string("The life time of ") + Alternative + " (" +
                                           std::to_string(LifeTime) + " years) must lie between 0 and " +
                                           std::to_string(static_cast<long>(kMaxLifeTimeYears)) + " years");
    return static_cast<int>(n);
}

}  // namespace

TvbkLifeCycleCost::TvbkLifeCycleCost() : FCurrencyStr(vbkUserCurrencyString()) {}

// Present value of 1 paid at the end of each of N years at the rate I, a fraction: (d - 1) / (I *
// d) with d = (1 + I)^N. For I = 0.05 and N = 10, d is 1.6289 and the factor 7.72. N need not be
// whole.
double PresentValueFactor(double I, double N)
{
    // At a rate of zero the formula becomes 0 / 0; its limit is N, the plain sum of the payments.
    if (std::fabs(I) < 1e-12)
        return N;
    if (!(1 + I > 0))
        throw EMathError(TMathErrorKind::InvalidOp, "The discount rate must lie above -100 %");
    const double d = CheckFinite(std::pow(1 + I, N), "present-value factor");
    // Here d cannot be told from 1, as with N = 0, and the quotient would be lost to rounding; N
    // is again the limit.
    if (std::fabs(d - 1) < 1e-12)
        return N;
    return Divide(d - 1, I * d);
}

void TvbkLifeCycleCost::CalcLifeCycleCost()
{
    FInitialCost = FEquipmentCost + FInstallationCost;
    FYearlyEnergyCost = FEnergyConsumption * FEnergyPrice + FBackupEnergyConsumption * FBackupEnergyPrice;
    FTotalAnnualCost = FYearlyEnergyCost + FMaintenanceCost;
    // The interest rate cleared of inflation, as a fraction: 5 % interest and 2 % inflation give
    // 0.03 / 1.02 = 0.0294. The yearly costs can therefore stay at today's prices in the present
    // values below.
    const double i = Divide(FInterestRate / 100 - FInflationRate / 100, 1 + FInflationRate / 100);
    FEffInterestRate = 100 * i;
    const double f = PresentValueFactor(i, FLifeTime);
    FPVEnergyCost = f * FYearlyEnergyCost;
    FPVMaintenanceCost = f * FMaintenanceCost;
    FPVOperatingCost = f * FTotalAnnualCost;
    FLifeCycleCost = FPVOperatingCost + FInitialCost;
    // The shares need a positive total to divide by; otherwise the first two are 0 and the energy
    // share below becomes 100.
    if (FLifeCycleCost > 0) {
        FInitialCostPct = RoundPercent(100 * FInitialCost / FLifeCycleCost);
        FPVMaintenanceCostPct = RoundPercent(100 * FPVMaintenanceCost / FLifeCycleCost);
    } else {
        FInitialCostPct = 0;
        FPVMaintenanceCostPct = 0;
    }
    // Energy takes the remainder instead of being rounded itself, so that the three shares add up
    // to 100: 33.3, 33.3 and 33.4 are shown as 33, 33 and 34.
    FPVEnergyCostPct = 100 - FInitialCostPct - FPVMaintenanceCostPct;
}

// Cost accumulated after T years, at the effective rate that CalcLifeCycleCost left in percent. At
// T = 0 the factor is 0 and only the initial cost remains.
double TvbkLifeCycleCost::LCCAtYear(double T) const
{
    return PresentValueFactor(FEffInterestRate / 100, T) * FTotalAnnualCost + FInitialCost;
}

void TvbkLifeCycleCost::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    // The field's present value is the default, so a missing key leaves the field unchanged. The
    // present values of energy and maintenance and the percentage shares are not stored;
    // CalcLifeCycleCost fills them.
    auto read = [&](const char* Key, double& Field) { Field = AIni.ReadFloat(Section, Key, Field); };
    read("EquipmentCost", FEquipmentCost);
    read("InitialCost", FInitialCost);
    read("LifeCycleCost", FLifeCycleCost);
    read("InterestRate", FInterestRate);
    read("InstallationCost", FInstallationCost);
    read("EnergyConsumption", FEnergyConsumption);
    read("EnergyPrice", FEnergyPrice);
    read("BackupEnergyConsumption", FBackupEnergyConsumption);
    read("BackupEnergyPrice", FBackupEnergyPrice);
    read("MaintenanceCost", FMaintenanceCost);
    read("PVOperatingCost", FPVOperatingCost);
    read("TotalAnnualCost", FTotalAnnualCost);
    read("LifeTime", FLifeTime);
    FCurrencyStr = AIni.ReadString(Section, "CurrencyStr", vbkUserCurrencyString());
    read("InflationRate", FInflationRate);
    read("YearlyEnergyCost", FYearlyEnergyCost);
    read("EffInterestRate", FEffInterestRate);
}

void TvbkLifeCycleCost::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteFloat(Section, "EquipmentCost", FEquipmentCost);
    AIni.WriteFloat(Section, "InitialCost", FInitialCost);
    AIni.WriteFloat(Section, "LifeCycleCost", FLifeCycleCost);
    AIni.WriteFloat(Section, "InterestRate", FInterestRate);
    AIni.WriteFloat(Section, "InstallationCost", FInstallationCost);
    AIni.WriteFloat(Section, "EnergyConsumption", FEnergyConsumption);
    AIni.WriteFloat(Section, "EnergyPrice", FEnergyPrice);
    AIni.WriteFloat(Section, "BackupEnergyConsumption", FBackupEnergyConsumption);
    AIni.WriteFloat(Section, "BackupEnergyPrice", FBackupEnergyPrice);
    AIni.WriteFloat(Section, "MaintenanceCost", FMaintenanceCost);
    AIni.WriteFloat(Section, "PVOperatingCost", FPVOperatingCost);
    AIni.WriteFloat(Section, "TotalAnnualCost", FTotalAnnualCost);
    AIni.WriteFloat(Section, "LifeTime", FLifeTime);
    AIni.WriteString(Section, "CurrencyStr", FCurrencyStr);
    AIni.WriteFloat(Section, "InflationRate", FInflationRate);
    AIni.WriteFloat(Section, "YearlyEnergyCost", FYearlyEnergyCost);
    AIni.WriteFloat(Section, "EffInterestRate", FEffInterestRate);
}

// Copies the same fields that SaveToIni writes; the remaining results are this object's own until
// its next CalcLifeCycleCost.
void TvbkLifeCycleCost::Assign(const TvbkLifeCycleCost& Source)
{
    FEquipmentCost = Source.FEquipmentCost;
    FInitialCost = Source.FInitialCost;
    FLifeCycleCost = Source.FLifeCycleCost;
    FInterestRate = Source.FInterestRate;
    FInstallationCost = Source.FInstallationCost;
    FEnergyConsumption = Source.FEnergyConsumption;
    FEnergyPrice = Source.FEnergyPrice;
    FBackupEnergyConsumption = Source.FBackupEnergyConsumption;
    FBackupEnergyPrice = Source.FBackupEnergyPrice;
    FMaintenanceCost = Source.FMaintenanceCost;
    FPVOperatingCost = Source.FPVOperatingCost;
    FTotalAnnualCost = Source.FTotalAnnualCost;
    FLifeTime = Source.FLifeTime;
    FCurrencyStr = Source.FCurrencyStr;
    FInflationRate = Source.FInflationRate;
    FYearlyEnergyCost = Source.FYearlyEnergyCost;
    FEffInterestRate = Source.FEffInterestRate;
}

// CashFlows[t] is discounted by (1 + Rate)^t, so the first flow counts in full and an empty list
// gives 0. The flows -1000, 600, 600 at 0.1 give -1000 + 545.45 + 495.87 = 41.32.
double NetPresentValue(double Rate, const std::vector<double>& CashFlows)
{
    if (!(Rate > -1))
        throw EMathError(TMathErrorKind::InvalidOp, "The discount rate must lie above -100 %");
    double sum = 0;
    for (std::size_t t = 0; t < CashFlows.size(); ++t)
        sum = CheckFinite(sum + Divide(CashFlows[t], CheckFinite(std::pow(1 + Rate, static_cast<double>(t)),
                                                                 "net present value")),
                          "net present value");
    return sum;
}

// Finds the rate at which the discounted flows sum to zero, by Newton's method on ln(-M / P),
// where P sums the discounted flows that are not negative and M the negative ones. The logarithm
// makes the function close to a straight line in x: for -1000, 1100 the first step already lands
// on x = -ln 1.1, a rate of 0.1. The result is a fraction.
double InternalRateOfReturn(double Guess, const std::vector<double>& CashFlows)
{
    if (!(Guess > -1))
        throw EMathError(TMathErrorKind::InvalidOp, "The guess of the internal rate must lie above -100 %");
    std::ptrdiff_t lastNegative = -1;
    for (std::size_t t = 0; t < CashFlows.size(); ++t)
        if (CashFlows[t] < 0)
            lastNegative = static_cast<std::ptrdiff_t>(t);
    // When the running sums stay negative up to the last negative flow, the search starts at x =
    // 0, a rate of zero, and Guess is not used. An outlay followed only by savings is such a case.
    bool runningSumsNegative = true;
    double running = 0;
    for (std::ptrdiff_t t = 0; t <= lastNegative; ++t) {
        running += CashFlows[static_cast<std::size_t>(t)];
        if (!(running < 0))
            runningSumsNegative = false;
    }
    // x = -ln(1 + r), so the flows form the polynomial sum CF[t] z^t in z = e^x.
    double x = runningSumsNegative ? 0 : -Ln(1 + Guess);
    for (int step = 0; step < 15; ++step) {
        const double z = Exp(x);
        double P = 0, M = 0, dP = 0, dM = 0;
        double zt = 1;
        for (std::size_t t = 0; t < CashFlows.size(); ++t) {
            const double term = CashFlows[t] * zt;
            if (CashFlows[t] >= 0) {
                P += term;
                dP += static_cast<double>(t) * term;
            } else {
                M += term;
                dM += static_cast<double>(t) * term;
            }
            // A z above 1 raised over many years can overflow; this stops the search before an
            // infinite term enters the sums.
            zt = CheckFinite(zt * z, "internal rate of return");
        }
        CheckFinite(P + dP - M - dM, "internal rate of return");
        // M is at most 0 and P at least 0, so this holds only when both are zero, as for an empty
        // list. Flows of one sign only get -1 below, that is -100 %.
        if (M >= P)
            throw EMathError(TMathErrorKind::InvalidOp, "The cash flows have no internal rate of return");
        if (M >= 0 || P <= 0)
            return -1;
        // The slope of ln(-M / P) in x is dM / M - dP / P, because the derivative of z^t in x is t
        // * z^t.
        const double delta = Divide(Ln(Divide(-M, P)), Divide(dM, M) - Divide(dP, P));
        x -= delta;
        // The absolute part lets the test succeed when x itself is close to 0. The rate follows
        // from x = -ln(1 + r).
        if (std::fabs(delta) < 1e-15 + 1e-12 * std::fabs(x))
            return Exp(-x) - 1;
    }
    throw EMathError(TMathErrorKind::InvalidOp, "The internal rate of return does not converge");
}

// Only the alternative with the higher initial cost gets figures of its own; the other's are set
// to 0. The payback is in years and not discounted: 1000 more to buy and 200 less per year give 5.
// The rates of return are in percent.
void CalcSimplePayback(TvbkLifeCycleCost& A, TvbkLifeCycleCost& B, double& PaybackA, double& PaybackB,
                       double& IrrA, double& IrrB, double& NpvA, double& NpvB)
{
    // Both life times are checked before A, B or a result is changed; an exception from here
    // reaches the caller.
    const int nA = WholeYears(A.LifeTime(), "the reference alternative");
    const int nB = WholeYears(B.LifeTime(), "the compared alternative");
    A.CalcLifeCycleCost();
    B.CalcLifeCycleCost();
    // Element 0 is the purchase and element t is year t; years past the life time of the dearer
    // alternative stay 0.
    std::vector<double> cf(static_cast<std::size_t>(std::max(nA, nB)) + 1, 0.0);
    // Captures cf by reference, so it must be called after the flows are filled in. A rate that
    // cannot be found is reported as 0, which the caller cannot tell from a true 0 %.
    auto irr = [&] {
        try {
            return 100 * InternalRateOfReturn(0.1, cf);
        } catch (const EMathError&) {
            return 0.0;
        }
    };
    auto npv = [&](double Rate) {
        try {
            return NetPresentValue(Rate, cf);
        } catch (const EMathError&) {
            return 0.0;
        }
    };
    if (A.InitialCost() > B.InitialCost()) {
        try {
            PaybackA = Divide(A.InitialCost() - B.InitialCost(), B.TotalAnnualCost() - A.TotalAnnualCost());
        } catch (const EMathError&) {
            PaybackA = kNoPayback;
        }
        PaybackB = 0;
        cf[0] = B.InitialCost() - A.InitialCost();
        for (int t = 1; t <= nA; ++t)
            cf[static_cast<std::size_t>(t)] = B.TotalAnnualCost() - A.TotalAnnualCost();
        IrrA = irr();
        NpvA = npv(A.EffInterestRate() / 100);
        IrrB = 0;
        NpvB = 0;
    } else {
        // Equal initial costs come here too; with a positive yearly saving B's payback is then 0.
        PaybackA = 0;
        const double s = A.TotalAnnualCost() - B.TotalAnnualCost();
        // Stays in place when B costs as much or more per year than A, since the extra outlay is
        // then not recovered.
        PaybackB = kNoPayback;
        if (s > 0) {
            try {
                PaybackB = Divide(B.InitialCost() - A.InitialCost(), s);
            } catch (const EMathError&) {
                PaybackB = kNoPayback;
            }
        }
        cf[0] = A.InitialCost() - B.InitialCost();
        for (int t = 1; t <= nB; ++t)
            cf[static_cast<std::size_t>(t)] = s;
        IrrB = irr();
        NpvB = npv(B.EffInterestRate() / 100);
        IrrA = 0;
        NpvA = 0;
    }
}
