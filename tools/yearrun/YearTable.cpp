/*
 * Turns the results of a calculated year into one line per month and prints the lines with their
 * sum, as a text table or as CSV. At each month end the collector reads the month's electric
 * energies and derives heat, cold and unmet hours as the rise of running year totals since its
 * previous call. It therefore has to be called once per month, in calendar order, and one
 * collector serves one run. The year line is added up from the month lines, not read from the
 * totals. The printers work on finished reports, whose energies are already in kWh.
 */
#include "YearTable.h"

#include "CvbkCalcWarnings.h"
#include "CvbkYearCalculator.h"
#include "Zav.Base.MonthNames.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"

#include <cstdio>

namespace {

// 1000 W over 3600 s. The results come in joules and are divided by this once, when a month line
// is made.
constexpr double kJoulePerKWh = 3.6e6;

// A text longer than 63 characters is cut off by snprintf instead of running past the buffer.
std::string Fixed(double Value, int Decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", Decimals, Value);
    return text;
}

// Aligns to the right: "12.5" in a width of 12 gets eight spaces in front. A text that is already
// as wide comes back whole, so a large figure shifts its row instead of losing digits.
std::string Padded(const std::string& Text, std::size_t Width)
{
    return Text.size() >= Width ? Text : std::string(Width - Text.size(), ' ') + Text;
}

// The pack's compressors in their order, a run of equal ones as "N x name".
std::string CompressorNames(const TvbkCompressorPackModel& Pack)
{
    std::string names;
    // The loop has no step of its own, because i jumps past a whole run at the end of the body.
    // Compressors A, A, B give "2 x A, B", while A, B, A stays "A, B, A": just neighbours are
    // joined.
    for (int i = 0; i < Pack.NComp();) {
        const TvbkCompressorPolynomial& p = Pack.Compressor(i).CompressorPoly();
        const std::string name = p.Manufacturer() + " " + p.Name();
        int n = 1;
        while (i + n < Pack.NComp()) {
            const TvbkCompressorPolynomial& q = Pack.Compressor(i + n).CompressorPoly();
            // Two compressors count as equal when manufacturer and name agree; nothing else about
            // them is compared.
            if (q.Manufacturer() + " " + q.Name() != name)
                break;
            ++n;
        }
        names += (names.empty() ? "" : ", ") + (n > 1 ? std::to_string(n) + " x " : std::string()) + name;
        i += n;
    }
    return names.empty() ? "none" : names;
}

bool HasLowStage(const TvbkPackSystem& S)
{
    return TwoPackSystemTypes.Contains(S.SystemType());
}

std::string LineLabel(int Month)
{
    return Month == 0 ? "Year" : ShortMonthName(Month);
}

}  // namespace

// Energies of 3.6e9 J after the first month and 9.0e9 J after the second give lines of 1000 and
// 1500 kWh.
void TYearTableCollector::MonthReady(const TvbkSystemResultsStoreList& Results)
{
    const int m = Results.CurMonth();
    const TvbkMonthEnergies e = MonthEnergies(Results.MonthResult(), Results.MonthResultLT(), m);
    TYearTableLine line;
    line.Month = m;
    line.Compressor = e.Compressor / kJoulePerKWh;
    line.FansAndPumps = e.FansAndPumps / kJoulePerKWh;
    line.AuxiliaryHeater = e.AuxiliaryHeater / kJoulePerKWh;
    // Added from the converted parts, so it matches the three columns before it up to their
    // rounding in print.
    line.Total = line.Compressor + line.FansAndPumps + line.AuxiliaryHeater;
    // Heat pumps deliver heat; refrigeration systems cooling to their loads.
    const double delivered = Results.EYearQeDelUseful;
    line.Cooling = (delivered - FCoolingSoFar) / kJoulePerKWh;
    // Moved on after the difference is taken; the other way round the month would come out as
    // zero. The totals below follow the same order.
    FCoolingSoFar = delivered;
    line.HeatingLoad = (Results.EYearQcReqTot - FHeatingLoadSoFar) / kJoulePerKWh;
    // The useful heat (the window's "Energy delivered") less the auxiliary
    // heater's is the heat pump's (of a cascade without the heat its low
    // stage hands to the high one).
    const double byPump = Results.EYearQcDelUseful - Results.EYearQcDelBackup;
    line.HeatingByPump = (byPump - FHeatingByPumpSoFar) / kJoulePerKWh;
    line.HeatingByAux = (Results.EYearQcDelBackup - FHeatingByAuxSoFar) / kJoulePerKWh;
    FHeatingLoadSoFar = Results.EYearQcReqTot;
    FHeatingByPumpSoFar = byPump;
    FHeatingByAuxSoFar = Results.EYearQcDelBackup;
    line.UnmetHours = Results.HYearDQ - FUnmetSoFar;
    FUnmetSoFar = Results.HYearDQ;
    FMonths.push_back(line);
}

// Month keeps its default of 0, by which the printers recognise the year line. Without any month
// the sum is all zeros.
TYearTableLine TYearTableCollector::Year() const
{
    TYearTableLine y;
    for (const TYearTableLine& m : FMonths) {
        y.Compressor += m.Compressor;
        y.FansAndPumps += m.FansAndPumps;
        y.AuxiliaryHeater += m.AuxiliaryHeater;
        y.Total += m.Total;
        y.Cooling += m.Cooling;
        y.HeatingLoad += m.HeatingLoad;
        y.HeatingByPump += m.HeatingByPump;
        y.HeatingByAux += m.HeatingByAux;
        y.UnmetHours += m.UnmetHours;
    }
    return y;
}

std::vector<std::pair<std::string, int>> WarningsPerKind(const TvbkCalcWarningList& Warnings)
{
    // The position of a name is the numeric value of its kind, so the names must stand in the
    // order of the enumeration.
    static const char* const kKinds[] = {"none",
                                         "required capacity not delivered",
                                         "Te not found",
                                         "Tc not found",
                                         "flash gas",
                                         "suction-gas heat exchanger efficiency corrected",
                                         "compressor outside its application envelope",
                                         "parallel compressor capacity",
                                         "ejector not solved",
                                         "ejector liquid temperature not solved",
                                         "LT flow into the ejector suction",
                                         "liquid subcooling not solved",
                                         "internal pinch not solved",
                                         "internal pinch too low",
                                         "Tc and drive capacity not found",
                                         "Te and drive capacity not found",
                                         "operating point not calculated"};
    constexpr int kindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);
    // Catches a kind added or removed without its name, but not two names that changed places.
    static_assert(kindCount == CalculateWarningCount, "a name for every kind of warning");
    std::array<int, kindCount> counts{};
    for (int i = 0; i < Warnings.Count(); ++i) {
        const int kind = static_cast<int>(Warnings.Items(i)->CalcWarning);
        // A value outside the table is left out of the counts, as it would index past the array.
        if (kind >= 0 && kind < kindCount)
            ++counts[static_cast<std::size_t>(kind)];
    }
    std::vector<std::pair<std::string, int>> result;
    // Kinds that did not occur are dropped; the report prints "none" when nothing is left.
    for (int k = 0; k < kindCount; ++k)
        if (counts[static_cast<std::size_t>(k)] > 0)
            result.emplace_back(kKinds[k], counts[static_cast<std::size_t>(k)]);
    return result;
}

namespace {

// The evaporating temperature the year runs at: one value, or the range of
// the hours when the profile varies.
std::string YearTe(const TvbkGenericProfile& Profile)
{
    const TvbkProfileYearValues te = ProfileYearValues(Profile);
    // A constant temperature of 263.15 K prints as "-10.0"; hours between 258.15 K and 268.15 K
    // print as "-15.0 to -5.0".
    if (te.Min == te.Max)
        return Fixed(te.Min - 273.15, 1);
    return Fixed(te.Min - 273.15, 1) + " to " + Fixed(te.Max - 273.15, 1);
}

}  // namespace

void PrintYearRunReport(std::ostream& Out, const TYearRunReport& Report)
{
    // System has to point at a living pack system, since names, loads and compressors are read
    // from it while printing.
    const TvbkPackSystem& s = *Report.System;
    const TvbkPackProperties& mt = s.Properties();
    const TvbkPackProperties& lt = s.LTProperties();
    const bool two = HasLowStage(s);
    Out << "System      " << s.SystemName() << " (system type " << static_cast<int>(s.SystemType())
        << ", refrigerant " << mt.Pack().RNumber();
    if (two)
        Out << ", LT " << lt.Pack().RNumber();
    Out << ")\n";
    Out << "Location    " << Report.Location << ", ambient offset " << Fixed(Report.Offset, 1) << " K\n";
    const bool heating = HeatingSystemTypes.Contains(s.SystemType());
    if (heating) {
        const TvbkDischargeSideHP& hp = mt.DischargeSideHP();
        const TvbkGenericProfile& qc = hp.QcProfile();
        Out << "Loads       heating " << Fixed(qc.DimValue().GetSIValue() / 1000.0, 1) << " kW at "
            << Fixed(qc.TambAtDim().GetSIValue() - 273.15, 1) << " C ambient, supply ";
        if (hp.IsDayNight)
            Out << Fixed(hp.TSupplyDay.GetSIValue() - 273.15, 1) << " C day, "
                << Fixed(hp.TSupplyNight.GetSIValue() - 273.15, 1) << " C night";
        else
            Out << Fixed(hp.TSupply.GetSIValue() - 273.15, 1) << " C";
        if (s.SystemType() != stBoiler) {
            const TvbkSuctionSideHP& source = mt.SuctionSideHP();
            // A constant evaporating temperature is absolute and is converted to Celsius. The
            // other control holds a difference in K, from which 273.15 must not be taken.
            if (source.TeCtrl == cmCst)
                Out << ", Te " << Fixed(source.TeConst.GetSIValue() - 273.15, 1) << " C";
            else
                Out << ", Te " << Fixed(source.TeTAmbBeta.GetSIValue(), 1) << " K below the source";
        }
        Out << "\n";
    } else {
        const TvbkGenericProfile& qeMT = mt.SuctionSide().QeProfile();
        Out << "Loads       MT " << Fixed(qeMT.DimValue().GetSIValue() / 1000.0, 1) << " kW";
        if (two)
            Out << ", LT " << Fixed(lt.SuctionSide().QeProfile().DimValue().GetSIValue() / 1000.0, 1) << " kW";
        Out << " at " << Fixed(qeMT.TambAtDim().GetSIValue() - 273.15, 1) << " C ambient, Te MT "
            << YearTe(mt.SuctionSide().TeProfile()) << " C";
        if (two)
            Out << ", LT " << YearTe(lt.SuctionSide().TeProfile()) << " C";
        Out << "\n";
    }
    if (s.SystemType() != stBoiler)
        Out << "MT pack     " << CompressorNames(mt.Pack()) << "\n";
    if (two)
        Out << "LT pack     " << CompressorNames(lt.Pack()) << "\n";
    Out << "\n";
    // The headings are as wide as the fields below them: 5 characters for the month, 12 for each
    // energy and 9 for the hours. Change both together.
    if (heating)
        Out << "Month  Compressor  Fans+pumps  Aux.heater       Total     Heating   Heat pump  Aux.heater  Unmet h\n"
            << "              kWh         kWh         kWh         kWh    load kWh         kWh    heat kWh\n";
    else
        Out << "Month  Compressor  Fans+pumps  Aux.heater       Total     Cooling  Unmet h\n"
            << "              kWh         kWh         kWh         kWh         kWh\n";
    auto line = [&Out, heating](const TYearTableLine& l) {
        // The length is tested first because the subtraction is unsigned and would wrap round for
        // a label longer than five characters.
        Out << LineLabel(l.Month) << std::string(LineLabel(l.Month).size() < 5 ? 5 - LineLabel(l.Month).size() : 0, ' ')
            << Padded(Fixed(l.Compressor, 1), 12) << Padded(Fixed(l.FansAndPumps, 1), 12)
            << Padded(Fixed(l.AuxiliaryHeater, 1), 12) << Padded(Fixed(l.Total, 1), 12);
        if (heating)
            Out << Padded(Fixed(l.HeatingLoad, 1), 12) << Padded(Fixed(l.HeatingByPump, 1), 12)
                << Padded(Fixed(l.HeatingByAux, 1), 12);
        else
            Out << Padded(Fixed(l.Cooling, 1), 12);
        Out << Padded(std::to_string(l.UnmetHours), 9) << "\n";
    };
    for (const TYearTableLine& m : Report.Months)
        line(m);
    line(Report.Year);
    Out << "\nWarnings";
    if (Report.Warnings.empty())
        Out << "    none\n";
    else {
        Out << "\n";
        for (const auto& [kind, count] : Report.Warnings)
            Out << "  " << Padded(std::to_string(count), 6) << "  " << kind << "\n";
    }
}

void PrintYearRunCsv(std::ostream& Out, const std::vector<TYearRunReport>& Reports)
{
    // The order of these names has to match the order in which the lambda below writes the values.
    Out << "system,location,month,compressor_kWh,fans_pumps_kWh,aux_heater_kWh,total_kWh,cooling_kWh,"
           "unmet_hours,heating_load_kWh,heating_hp_kWh,heating_aux_kWh\n";
    for (const TYearRunReport& r : Reports) {
        auto line = [&](const TYearTableLine& l) {
            // The names stand in quotes so that a comma in one does not start a new field. The
            // year row has "year" where the others have the month number.
            Out << '"' << r.System->SystemName() << "\",\"" << r.Location << "\"," << (l.Month == 0 ? "year" : std::to_string(l.Month))
                << ',' << Fixed(l.Compressor, 3) << ',' << Fixed(l.FansAndPumps, 3) << ','
                << Fixed(l.AuxiliaryHeater, 3) << ',' << Fixed(l.Total, 3) << ',' << Fixed(l.Cooling, 3) << ','
                << l.UnmetHours << ',' << Fixed(l.HeatingLoad, 3) << ',' << Fixed(l.HeatingByPump, 3) << ','
                << Fixed(l.HeatingByAux, 3) << "\n";
        };
        for (const TYearTableLine& m : r.Months)
            line(m);
        line(r.Year);
    }
}
