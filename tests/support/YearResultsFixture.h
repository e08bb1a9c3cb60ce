// A year run replayed by hand for the tests of the result views: a system
// of any type and a year calculator over it that never runs, whose results
// store takes the year totals, the month sums, the hours of unmet demand
// and the calculation warnings the test writes. The test links the
// simulation (the result views do); the unit system of the calling thread
// must be set up (InitUnitSystem) before the system is made.
#pragma once

#include "CvbkCalcWarnings.h"
#include "CvbkRunSchedule.h"
#include "CvbkYearCalculator.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class ReplayedYear {
public:
    explicit ReplayedYear(TvbkSystemType Type, const std::string& Name = "S1")
        : system_(std::make_unique<TvbkPackSystem>())
    {
        system_->SetSystemName(Name);
        system_->SetSystemType(Type);
        schedule_.DefaultSchedule();
        calc_ = std::make_unique<TvbkYearCalculator>(*system_, schedule_, 1, 12);
    }

    TvbkPackSystem& System() const { return *system_; }
    TvbkYearCalculator& Calc() const { return *calc_; }
    // The year totals (J, m3) and the hours of unmet demand.
    TvbkSystemResultsStoreList& Results() const { return calc_->SysResults(); }
    // The month sums of the MT and the LT stage (J).
    TvbkMonthResult& Months() const { return calc_->SysResults().MonthResult(); }
    TvbkMonthResult& MonthsLT() const { return calc_->SysResults().MonthResultLT(); }

    // Appends a warning of 2007 with its text lines.
    TvbkCalcWarning& AddWarning(TvbkCalculateWarning Kind, int Month, int Day, int Hour,
                                const std::vector<std::string>& Lines = {}, bool Transcritical = false)
    {
        auto w = std::make_unique<TvbkCalcWarning>(Kind, 2007, static_cast<std::uint16_t>(Month),
                                                   static_cast<std::uint16_t>(Day),
                                                   static_cast<std::uint16_t>(Hour), Transcritical);
        for (const std::string& line : Lines)
            w->WarnStringsL().Add(line);
        TvbkCalcWarningList& list = calc_->CalcWarnings();
        return *list.GetItem(list.Add(std::move(w)));
    }

private:
    std::unique_ptr<TvbkPackSystem> system_;
    TvbkRunSchedule schedule_;
    std::unique_ptr<TvbkYearCalculator> calc_;
};

}  // namespace testsupport
