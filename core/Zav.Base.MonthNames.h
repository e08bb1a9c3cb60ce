// The month and day names of the program's format settings, used by the
// month charts and tables and the warnings tree.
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

// The long name of a month (1..12) the same way, "January" to "December"
// where the locale gives none; the empty string outside 1..12.
std::string LongMonthName(int Month);
void vbkSetLongMonthNames(const std::array<std::string, 12>& Names);

// The long name of a day of the week, 1 Sunday to 7 Saturday, the same
// way, "Sunday" to "Saturday" where the locale gives none; the empty string
// outside 1..7.
std::string LongDayName(int Day);
void vbkSetLongDayNames(const std::array<std::string, 7>& Names);

// The short name of a day of the week (1 Sunday to 7 Saturday) the same
// way, "Sun" to "Sat" where the locale gives none.
std::string ShortDayName(int Day);
void vbkSetShortDayNames(const std::array<std::string, 7>& Names);
