// Durations as the plot's dialogs show them in a masked edit: the day count
// with at least two digits, " days. ", then the rest as a time of day with
// milliseconds ("01 days. 01:01:01.500" for 90061.5 s), in the user's time
// and decimal separators. The day field of the mask is as wide as the day
// count needs (two digits at least), so that 100 days or more are shown as
// they are held.
#pragma once

#include <QString>

#include <string>

// The whole days of Seconds (none for less than one day) and what is left.
void SplitDurationDays(double Seconds, double& Days, double& Rest);
// The number of digits of the day count of Seconds, at least 2.
int DurationDayDigits(double Seconds);
// The text of a duration.
std::string DurationText(double Seconds);
// The input mask for a day field of DayDigits digits: "99 \d\a\y\s. 09:99:99",
// the decimal separator and "999", with "_" for an empty position.
QString DurationMask(int DayDigits);

// Reads a duration text: the day count before "days.", the milliseconds
// from the last decimal separator on, the rest as a time of day, blanks
// trimmed from each. An unreadable time of day counts as 0. False when the
// day count or the milliseconds cannot be read (Seconds is left).
bool ParseDurationText(const std::string& Text, double& Seconds);
