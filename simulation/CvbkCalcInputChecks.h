// The checks a project's systems must pass before a year or a rating-point
// run starts. Every caller of a calculation (the main window's Calculate
// and rating-point commands, the headless year run) runs them first and
// refuses the run when any message comes back. The checks look at every
// system and collect their messages instead of stopping at the first, so
// that the user sees everything to mend at once. Each message names the
// system (and the pack) it is about and is translated.
#pragma once

#include <string>
#include <vector>

class TvbkPackSystem;
class TvbkPackSystemList;

// The messages of one system's problems; empty when it may be calculated.
// Checked: a calculated pack (the medium-temperature pack of every system
// but the boiler, the low-temperature pack of a two-pack system) must not
// hold vapour-injection compressors, which the cycles do not calculate.
std::vector<std::string> CheckCalculationInputs(const TvbkPackSystem& ASystem);
// The messages of every system of the list, in list order.
std::vector<std::string> CheckCalculationInputs(const TvbkPackSystemList& ASystems);
