// The one check of a project's inputs before a year or a rating-point run,
// shared by the main window's Calculate and rating-point commands and the
// headless year run. It refuses what no calculation can make sense of: a
// system type this version does not calculate, heat pumps mixed with
// refrigeration systems, coupled packs on different refrigerants, a pack
// without compressors or naming one the database lacks, a compressor whose
// data are for another refrigerant or whose coefficients are no numbers or
// give no positive capacity and power over its envelope, loads,
// temperatures and powers that are no numbers or lie outside their physical
// range (loads and powers not negative, the evaporating temperature below
// the fluid's critical temperature and below the temperature the pack
// condenses at), and the checks of CheckCalculationInputs. Every problem is
// one message naming the system, the pack and the field; the messages of
// every system are collected, so that the user sees all there is to mend.
#pragma once

#include <string>
#include <vector>

class TvbkPackSystem;
class TvbkPackSystemList;

// One system's problems; empty when it may be calculated.
std::vector<std::string> CheckProjectInputs(const TvbkPackSystem& ASystem);
// The problems of each of the systems (as the check of one system gives
// them), the systems checked side by side on at most Jobs threads (0 or
// less: every core; each thread with the calling thread's units).
std::vector<std::vector<std::string>> CheckEachSystemInputs(const std::vector<const TvbkPackSystem*>& ASystems,
                                                            int Jobs);
// Every system's problems in list order, then that of the mix.
std::vector<std::string> CheckProjectInputs(const TvbkPackSystemList& ASystems);
// Of those, the ones of stored values that are no numbers at all (NaN or
// infinite): a project file holding such a value is damaged, and the main
// window refuses to open it, since its edits cannot show such a value.
std::vector<std::string> ProjectValuesThatAreNoNumbers(const TvbkPackSystemList& ASystems);
