// The table the headless year run prints: a header naming the system, the
// location, the loads and the compressors, one line per month (compressor,
// fans and pumps, auxiliary heater and total electric energy and the
// cooling delivered, in kWh, and the hours of unmet demand), the year line
// (the sum of the month lines) and the warnings per kind. A system of a
// heating type (heat pumps, the boiler) shows its heating load and
// supply temperature in the header and, per month, the heating load and
// the heating delivered by the heat pump and by the auxiliary heater in
// place of the cooling. With CSV the same figures as comma-separated
// values (the three heating columns last, zero for refrigeration).
#pragma once

#include "Zav.PackSystem.ResultsStore.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

class TvbkCalcWarningList;
class TvbkPackSystem;

struct TYearTableLine {
    int Month = 0;  // 1..12; 0 for the year
    double Compressor = 0.0;       // kWh
    double FansAndPumps = 0.0;     // kWh
    double AuxiliaryHeater = 0.0;  // kWh
    double Total = 0.0;            // kWh
    double Cooling = 0.0;          // kWh delivered to the loads
    double HeatingLoad = 0.0;      // kWh of heating load (systems of a heating type)
    double HeatingByPump = 0.0;    // kWh of heating delivered by the heat pump
    double HeatingByAux = 0.0;     // kWh of heating delivered by the auxiliary heater
    int UnmetHours = 0;
};

// Collects the month lines at each month end of a run.
class TYearTableCollector {
public:
    // The month just closed (the list's current month before it advances).
    void MonthReady(const TvbkSystemResultsStoreList& Results);

    const std::vector<TYearTableLine>& Months() const { return FMonths; }
    // The sum of the month lines.
    TYearTableLine Year() const;

private:
    std::vector<TYearTableLine> FMonths;
    double FCoolingSoFar = 0.0;  // J
    double FHeatingLoadSoFar = 0.0, FHeatingByPumpSoFar = 0.0, FHeatingByAuxSoFar = 0.0;  // J
    int FUnmetSoFar = 0;
};

// The number of warnings of each kind, in the order of the kinds.
std::vector<std::pair<std::string, int>> WarningsPerKind(const TvbkCalcWarningList& Warnings);

struct TYearRunReport {
    const TvbkPackSystem* System = nullptr;
    std::string Location;
    double Offset = 0.0;  // K
    std::vector<TYearTableLine> Months;
    TYearTableLine Year;
    std::vector<std::pair<std::string, int>> Warnings;
};

void PrintYearRunReport(std::ostream& Out, const TYearRunReport& Report);
// One CSV header line, then the month and year lines of each report.
void PrintYearRunCsv(std::ostream& Out, const std::vector<TYearRunReport>& Reports);
