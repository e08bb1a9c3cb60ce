/*
 * Converts between seconds and the dialogs' duration text. Writing splits off whole days and
 * formats the rest as a time of day; DurationDayDigits measures the same day text, so a mask built
 * from it has room for what DurationText returns. Reading cuts the text into days, time and
 * milliseconds and adds them up. Mask and parser both take the separators from the user's
 * settings.
 */
#include "UvbkDurationText.h"

#include "UvbkPlotUtils.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringUtils.h"

#include <cmath>
#include <cstdio>
#include <vector>

void SplitDurationDays(double Seconds, double& Days, double& Rest)
{
    // The same as taking 86400 s off while at least 86400 s are left, and it
    // ends for any magnitude.
    Days = 0;
    Rest = Seconds;
    // The negated comparison also catches NaN; such input, infinities and anything below one day,
    // negatives included, stay whole in Rest with Days 0.
    if (!(Seconds >= 86400.0) || !std::isfinite(Seconds)) {
        return;
    }
    Days = std::floor(Seconds / 86400.0);
    Rest = Seconds - Days * 86400.0;
    // Rounding in the division can leave a day too many in Rest. The second condition ends the
    // loop when Rest is so large that subtracting a day no longer changes it.
    while (Rest >= 86400.0 && Rest - 86400.0 < Rest) {
        Days += 1;
        Rest -= 86400.0;
    }
    // If the quotient was rounded up, Rest is negative and a day is given back.
    while (Rest < 0 && Days > 0) {
        Days -= 1;
        Rest += 86400.0;
    }
}

namespace {

std::string DayCountText(double Days)
{
    // The largest double has 309 digits before the point, so the buffer holds any finite count.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%02.0f", Days);
    return buf;
}

// A time of day "h:m:s" or "h:m" in the user's time separator, as the
// platform reads one: hours 0 .. 23, minutes and seconds 0 .. 59.
bool ReadTimeOfDay(const std::string& Text, char Separator, double& Seconds)
{
    std::vector<std::string> parts(1);
    for (const char c : Text) {
        if (c == Separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    // Seconds may be missing and then stay 0: "1:30" gives 5400 s.
    if (parts.size() < 2 || parts.size() > 3) {
        return false;
    }
    int values[3] = {0, 0, 0};
    const int limits[3] = {23, 59, 59};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string p = parts[i];
        TrimLeadingBlanks(p);
        TrimTrailingBlanks(p);
        // At most two digits also keeps v below 100, so it cannot overflow.
        if (p.empty() || p.size() > 2) {
            return false;
        }
        int v = 0;
        for (const char c : p) {
            if (c < '0' || c > '9') {
                return false;
            }
            v = v * 10 + (c - '0');
        }
        if (v > limits[i]) {
            return false;
        }
        values[i] = v;
    }
    const TDateTime t = (values[0] * 3600.0 + values[1] * 60.0 + values[2]) / 86400.0;
    Seconds = TimeToSeconds(t);
    return true;
}

}  // namespace

int DurationDayDigits(double Seconds)
{
    double days = 0;
    double rest = 0;
    SplitDurationDays(Seconds, days, rest);
    const int digits = static_cast<int>(DayCountText(days).size());
    return digits < 2 ? 2 : digits;
}

std::string DurationText(double Seconds)
{
    double days = 0;
    double rest = 0;
    SplitDurationDays(Seconds, days, rest);
    return DayCountText(days) + " days. " + SecondsToTimeStr(rest);
}

QString DurationMask(int DayDigits)
{
    const TvbkFormatSettings fs = vbkUserFormatSettings();
    const QString time = QStringLiteral("\\") + QLatin1Char(fs.TimeSeparator);
    const QString dec = QStringLiteral("\\") + QLatin1Char(fs.DecimalSeparator);
    // The backslashes make the letters and separators literal; a bare d or a would be an input
    // position in a Qt mask.
    return QString(DayDigits < 2 ? 2 : DayDigits, QLatin1Char('9')) + QStringLiteral(" \\d\\a\\y\\s. 09") +
           time + QStringLiteral("99") + time + QStringLiteral("99") + dec + QStringLiteral("999;_");
}

bool ParseDurationText(const std::string& Text, double& Seconds)
{
    const TvbkFormatSettings fs = vbkUserFormatSettings();
    const std::string marker = "days.";
    const std::size_t at = Text.find(marker);
    std::string days = at == std::string::npos ? std::string() : Text.substr(0, at);
    const std::string rest = at == std::string::npos ? Text : Text.substr(at + marker.size());
    // Searched only behind the marker, so the point of "days." is not taken for the decimal
    // separator.
    const std::size_t dec = rest.rfind(fs.DecimalSeparator);
    std::string milli = dec == std::string::npos ? std::string() : rest.substr(dec + 1);
    std::string time = dec == std::string::npos ? rest : rest.substr(0, dec);
    for (std::string* part : {&days, &milli, &time}) {
        TrimLeadingBlanks(*part);
        TrimTrailingBlanks(*part);
    }
    double d = 0;
    double ms = 0;
    if (!vbkTextToFloat(days, fs.DecimalSeparator, d) || !vbkTextToFloat(milli, fs.DecimalSeparator, ms)) {
        return false;
    }
    double t = 0;
    if (!ReadTimeOfDay(time, fs.TimeSeparator, t)) {
        t = 0;
    }
    // "01 days. 01:01:01.500" gives 86400 + 3661 + 0.5 = 90061.5. The last part is a count of
    // milliseconds, not a fraction: "5" adds 0.005 s.
    const double total = d * 86400.0 + t + ms / 1000.0;
    if (!std::isfinite(total)) {
        return false;
    }
    Seconds = total;
    return true;
}
