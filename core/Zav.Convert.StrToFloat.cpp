/*
 * Parses with the remembered separator and, if that fails, swaps comma and point and tries once
 * more.
 */
#include "Zav.Convert.StrToFloat.h"

#include "Zav.Base.LocaleFormat.h"

double TvbkStrToFloatConverter::Convert(const std::string& AStr)
{
    TvbkFormatSettings format = vbkUserFormatSettings();
    // Taken once only, so that a later swap is not undone by the next call.
    if (FFirstConvert) {
        FTargetDecSep = format.DecimalSeparator;
        FFirstConvert = false;
    }
    FError = false;
    double value;
    if (vbkTextToFloat(AStr, FTargetDecSep, value))
        return value;
    FTargetDecSep = FTargetDecSep == ',' ? '.' : ',';
    if (vbkTextToFloat(AStr, FTargetDecSep, value))
        return value;
    FError = true;
    return FDefaultValue;
}
