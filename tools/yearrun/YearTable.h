// The table the headless year run prints: a header naming the system, the
// location, the loads and the compressors, one line per month (compressor,
// fans and pumps, auxiliary heater and total electric energy and the
// cooling delivered, in kWh, and the hours of unmet demand), the year line
// (the sum of the month lines) and the warnings per kind. With CSV the same
// figures as comma-separated values.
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
