// The short month names of the program's format settings, used by the month
// charts and tables.
#pragma once

#include <array>
#include <string>

// The short name of a month (1..12), as UTF-8; the empty string outside 1..12.
// The names are taken once from the environment's locale (LC_ALL, LC_TIME,
// LANG), "Jan" to "Dec" where that gives none, unless the program has set
// its own.
std::string ShortMonthName(int Month);

// Sets the twelve short month names for the whole process; an empty array
// element returns that month to the environment's name.
void vbkSetShortMonthNames(const std::array<std::string, 12>& Names);
