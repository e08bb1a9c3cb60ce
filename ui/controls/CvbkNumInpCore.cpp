/*
 * Turns the number behind a numeric edit into display text and keeps that number, its bounds and
 * its data type consistent. The setters store a property, pull the bounds and the value back into
 * range where needed, and tell the caller whether the text has to be rewritten with UpdateText. A
 * typed number enters through Valid, which stores it, replaces it with a bound or refuses it.
 * UpdateText then sends float types through FormatNumInpFloat and prints other types as whole
 * numbers, writing the rounded number back to FValue. The As methods read the same FValue and give
 * 0 when it doesn't fit the requested type.
 */
#include "CvbkNumInpCore.h"

#include "Zav.Base.PlatformFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Kept as a float so that the limit widened to double in DataTypeRange is exactly a float value,
// and a number inside it stays finite when AsSingle narrows it.
constexpr float cSingleHighest = 3.4e38f;

// The decimal digits of |Value| rounded to Precision significant digits and
// the decimal exponent E of 0.d1d2... x 10^E. Value is finite and not 0.
void DecimalDigits(double Value, int Precision, std::string& Digits, int& E)
{
    char buf[64];
    // With Precision 6, 1234.5 prints as "1.23450e+03". A carry is already settled here: 999.96 at
    // Precision 4 gives "1.000e+03", so the digits and the exponent agree.
    std::snprintf(buf, sizeof buf, "%.*e", Precision - 1, std::fabs(Value));
    const std::string text(buf);
    const size_t ePos = text.find('e');
    Digits = text.substr(0, 1);
    // At one significant digit there is no point in the text and nothing to append.
    if (ePos > 2) {
        Digits += text.substr(2, ePos - 2);
    }
    // printf puts one digit before the point while E counts from 0.d1d2, hence the 1 added: "e+03"
    // gives E = 4.
    E = std::atoi(text.c_str() + ePos + 1) + 1;
}

std::string NonFiniteText(double Value)
{
    // NaN has to be tested first, because it fails the comparison below and would come out as
    // "-INF".
    if (std::isnan(Value)) {
        return "NAN";
    }
    return Value > 0 ? "INF" : "-INF";
}

// "E", the sign ("-" only, or always), the exponent padded with zeros to
// Width digits (0: unpadded).
std::string ExponentText(int Exponent, bool AlwaysSign, int Width)
{
    std::string text = "E";
    if (Exponent < 0) {
        text += '-';
    } else if (AlwaysSign) {
        text += '+';
    }
    std::string number = std::to_string(std::abs(Exponent));
    // Width is a minimum: at Width 2 an exponent of 5 becomes "05", while 120 stays as it is.
    if (static_cast<int>(number.size()) < Width) {
        number.insert(0, static_cast<size_t>(Width) - number.size(), '0');
    }
    return text + number;
}

int ExponentWidth(int Decimals)
{
    // Up to 4 the decimals setting doubles as the least number of exponent digits; from 5 on the
    // exponent is unpadded.
    return Decimals <= 4 ? Decimals : 0;
}

// The general form of the digits (trailing zeros dropped inside).
std::string GeneralText(std::string Digits, int E, int Precision, int Decimals, char Separator)
{
    // Digits is the function's own copy, so the caller's digits keep their zeros. One digit is
    // always left.
    while (Digits.size() > 1 && Digits.back() == '0') {
        Digits.pop_back();
    }
    std::string text;
    // Plain notation covers E from -3 up to the precision. 0.000123 has E = -3 and gives
    // "0.000123"; 0.0000123 has E = -4 and gives "1.23E-05" when Decimals is 2.
    if (E <= Precision && E >= -3) {
        if (E <= 0) {
            text = "0";
            text += Separator;
            text.append(static_cast<size_t>(-E), '0');
            text += Digits;
        } else if (static_cast<int>(Digits.size()) <= E) {
            // A whole number gets back the zeros dropped above: 1500 arrives as "15" with E = 4,
            // so two zeros are appended.
            text = Digits;
            text.append(static_cast<size_t>(E) - Digits.size(), '0');
        } else {
            // The point falls inside the digits: "125" with E = 2 gives "12", the separator and
            // "5".
            text = Digits.substr(0, static_cast<size_t>(E));
            text += Separator;
            text += Digits.substr(static_cast<size_t>(E));
        }
        return text;
    }
    text = Digits.substr(0, 1);
    if (Digits.size() > 1) {
        text += Separator;
        text += Digits.substr(1);
    }
    return text + ExponentText(E - 1, false, ExponentWidth(Decimals));
}

bool InRange(double Value, double Lowest, double Highest)
{
    // Both comparisons fail for NaN, so it counts as outside; ClampToDataType and the As methods
    // rely on this.
    return Value >= Lowest && Value <= Highest;
}

}  // namespace

bool IsFloatDataType(TDataType DataType)
{
    return DataType == dtDouble || DataType == dtReal || DataType == dtSingle;
}

// On false the two outputs are left untouched, so a caller that ignores the result must set them
// beforehand.
bool DataTypeRange(TDataType DataType, double& Lowest, double& Highest)
{
    switch (DataType) {
        case dtByte:
            Lowest = 0;
            Highest = 255;
            return true;
        case dtDouble:
            Lowest = -1.7e308;
            Highest = 1.7e308;
            return true;
        case dtExtended:
            return false;
        case dtInteger:
            Lowest = -32768;
            Highest = 32767;
            return true;
        case dtLongint:
            // The range is symmetric, so -2147483648 lies outside it.
            Lowest = -2147483647.0;
            Highest = 2147483647.0;
            return true;
        case dtReal:
            Lowest = -1.7e38;
            Highest = 1.7e38;
            return true;
        case dtShortint:
            Lowest = -128;
            Highest = 127;
            return true;
        case dtSingle:
            Lowest = -static_cast<double>(cSingleHighest);
            Highest = static_cast<double>(cSingleHighest);
            return true;
        case dtWord:
            Lowest = 0;
            Highest = 65535;
            return true;
    }
    return false;
}

double RoundToSignificantDigits(double X, int N)
{
    // Written as a negated comparison so that NaN is returned here too. Zero must not reach the
    // logarithm below.
    if (!(std::fabs(X) > 1e-12) || !std::isfinite(X)) {
        return X;
    }
    // e is the power of ten of the last digit kept. For 1234.5 and N = 3 it is 3 - 3 + 1 = 1, so
    // 123.45 is rounded to 123 and scaled back to 1230.
    const double e = std::floor(std::log10(std::fabs(X))) - N + 1;
    const double magnitude = std::nearbyint(std::fabs(X) * std::pow(10.0, -e)) * std::pow(10.0, e);
    return X < 0 ? -magnitude : magnitude;
}

std::string FormatNumInpFloat(double Value, TNumericType NumericType, int Digits, int Decimals,
                              char DecimalSeparator)
{
    if (!std::isfinite(Value)) {
        return NonFiniteText(Value);
    }
    // The upper limits also keep the printed text within the fixed buffers used here and in
    // DecimalDigits.
    const int precision = std::clamp(Digits, 2, 17);
    const int decimals = std::clamp(Decimals, 0, 17);
    // The sign is kept apart because the digits are taken from the absolute value. Negative zero
    // gets no sign, as it isn't less than 0.
    const std::string sign = Value < 0 ? "-" : "";

    // Zero has no leading significant digit, so DecimalDigits can't serve it. At precision 3 and
    // Decimals 2 the exponent form is "0.00E+00".
    if (Value == 0.0) {
        switch (NumericType) {
            case ntGeneral:
                return "0";
            case ntExponent:
                return "0" + std::string(1, DecimalSeparator) +
                       std::string(static_cast<size_t>(precision) - 1, '0') +
                       ExponentText(0, true, ExponentWidth(Decimals));
            case ntFixed:
                return decimals > 0 ? "0" + std::string(1, DecimalSeparator) +
                                          std::string(static_cast<size_t>(decimals), '0')
                                    : "0";
        }
    }

    std::string digits;
    int e = 0;
    DecimalDigits(Value, precision, digits, e);
    switch (NumericType) {
        case ntGeneral:
            return sign + GeneralText(digits, e, precision, Decimals, DecimalSeparator);
        case ntExponent: {
            // Unlike the general form, this one keeps trailing zeros: 1234.5 at precision 6 and
            // Decimals 2 gives "1.23450E+03".
            std::string text = digits.substr(0, 1);
            if (digits.size() > 1) {
                text += DecimalSeparator;
                text += digits.substr(1);
            }
            return sign + text + ExponentText(e - 1, true, ExponentWidth(Decimals));
        }
        case ntFixed:
            break;
    }

    // More integer digits than the precision can supply: the general form then takes its exponent
    // branch. 1234567 at precision 5 and Decimals 2 gives "1.2346E+06".
    if (e > precision) {
        return sign + GeneralText(digits, e, precision, Decimals, DecimalSeparator);
    }
    std::string text;
    if (e + decimals < precision) {
        // Fewer digits than the precision: round to the decimals directly.
        char buf[64];
        // Formatting Value itself avoids rounding twice, first to the precision and then to the
        // decimals. Here e is below the precision, so the text stays short enough for the buffer.
        std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(Value));
        text = buf;
        for (char& c : text) {
            if (c == '.') {
                c = DecimalSeparator;
            }
        }
        // -0.001 with two decimals gives "0.00" instead of "-0.00".
        if (text.find_first_not_of("0.,") == std::string::npos) {
            return text;  // rounds to zero: no sign
        }
        return sign + text;
    }
    std::string fraction;
    if (e <= 0) {
        text = "0";
        // Zeros between the point and the first digit are restored: 0.00123 at precision 3 has e =
        // -2, so "123" becomes "00123".
        fraction = std::string(static_cast<size_t>(-e), '0') + digits;
    } else {
        text = digits.substr(0, static_cast<size_t>(e));
        fraction = digits.substr(static_cast<size_t>(e));
    }
    if (decimals > 0) {
        // At this point the fraction is never longer than decimals, so this pads and doesn't cut.
        // 1234.567 at precision 5 with 3 decimals has "6" left and shows "1234.600".
        fraction.resize(static_cast<size_t>(decimals), '0');
        text += DecimalSeparator;
        text += fraction;
    }
    return sign + text;
}

std::string FormatNumInpBound(double Value, char DecimalSeparator)
{
    std::string text = vbkFormatGeneral(Value, DecimalSeparator);
    const size_t ePos = text.find('E');
    if (ePos != std::string::npos) {
        size_t start = ePos + 1;
        if (start < text.size() && (text[start] == '-' || text[start] == '+')) {
            ++start;
        }
        // Only the digits after the sign count: in "1E-5" the width is 1, so two zeros go in
        // behind the minus.
        const size_t width = text.size() - start;
        if (width < 3) {
            text.insert(start, 3 - width, '0');
        }
    }
    return text;
}

// Infinite bounds mean no limit. They last until the first ClampToDataType under a type with a
// range, which replaces them with the ends of that range.
TvbkNumInpCore::TvbkNumInpCore()
    : FMax(std::numeric_limits<double>::infinity()), FMin(-std::numeric_limits<double>::infinity())
{
}

bool TvbkNumInpCore::SetDataType(TDataType Value)
{
    FDataType = Value;
    if (!IsFloatDataType(Value) && Value != dtExtended) {
        FNumericType = ntGeneral;
    }
    // Must follow the assignment of FDataType, which the clamp reads. A change to dtByte turns
    // bounds of -10 and 500 into 0 and 255, and a value of 300 into 0.
    ClampToDataType();
    return true;
}

bool TvbkNumInpCore::SetDecimals(std::uint16_t Value)
{
    if (Value == FDecimals) {
        return false;
    }
    // The decimals also set the tolerance of Valid, so a change affects which numbers are accepted
    // as well as the text.
    FDecimals = Value;
    return true;
}

bool TvbkNumInpCore::SetDigits(std::uint16_t Value)
{
    if (Value == FDigits) {
        return false;
    }
    FDigits = Value;
    return true;
}

bool TvbkNumInpCore::SetMax(double Value)
{
    if (Value == FMax) {
        return false;
    }
    FMax = Value;
    // The order matters: first the type's range, then the other bound, then the value. With FMin 0
    // and FValue 50, a new maximum of -5 is raised to 0 and the value follows to 0. This happens
    // whatever FValidate says.
    ClampToDataType();
    if (FMin > FMax) {
        FMax = FMin;
    }
    if (FValue > FMax) {
        FValue = FMax;
    }
    return true;
}

bool TvbkNumInpCore::SetMin(double Value)
{
    if (Value == FMin) {
        return false;
    }
    FMin = Value;
    // Mirrors SetMax: a minimum above FMax is lowered to FMax before the value is raised to it.
    ClampToDataType();
    if (FMin > FMax) {
        FMin = FMax;
    }
    if (FMin > FValue) {
        FValue = FMin;
    }
    return true;
}

bool TvbkNumInpCore::SetNumericType(TNumericType Value)
{
    // Types other than the three float ones refuse a display format, so the data type has to be
    // set first.
    if (!IsFloatDataType(FDataType) || Value == FNumericType) {
        return false;
    }
    FNumericType = Value;
    return true;
}

bool TvbkNumInpCore::SetSignificantDigits(std::int32_t Value)
{
    if (Value == FSignificantDigits) {
        return false;
    }
    FSignificantDigits = Value;
    return true;
}

bool TvbkNumInpCore::SetValidate(TValidate Value)
{
    if (Value == FValidate) {
        return false;
    }
    FValidate = Value;
    // Under vaNone the value may have left the bounds, so turning the check on brings it back. It
    // becomes FMin whichever side it was on, and that is the one case where the text needs
    // rewriting.
    if (Value != vaNone && (FValue < FMin || FValue > FMax)) {
        FValue = FMin;
        return true;
    }
    return false;
}

void TvbkNumInpCore::ClampToDataType()
{
    double lowest = 0;
    double highest = 0;
    if (!DataTypeRange(FDataType, lowest, highest)) {
        return;
    }
    // A NaN lies outside every range.
    if (!InRange(FMin, lowest, highest)) {
        FMin = lowest;
    }
    if (!InRange(FMax, lowest, highest)) {
        FMax = highest;
    }
    if (!InRange(FValue, lowest, highest)) {
        // 0 lies in every range DataTypeRange gives.
        FValue = 0;
    }
}

bool TvbkNumInpCore::Valid(double AValue)
{
    const double eps = std::pow(10.0, -static_cast<double>(FDecimals));
    // Numbers no further apart than eps count as equal. With two decimals and FMax 100, both
    // 100.005 and 99.995 are stored as 100.
    const auto compare = [eps](double a, double b) {
        if (std::fabs(a - b) <= eps) {
            return 0;
        }
        return a < b ? -1 : 1;
    };
    const int cMin = compare(AValue, FMin);
    const int cMax = compare(AValue, FMax);
    // Under vaNone every number passes, yet one close to a bound still snaps to it. FMin is tried
    // first when both bounds are within eps.
    if (FValidate == vaNone || (cMin >= 0 && cMax <= 0)) {
        if (cMin == 0) {
            FValue = FMin;
        } else if (cMax == 0) {
            FValue = FMax;
        } else {
            FValue = AValue;
        }
        return true;
    }
    if (FValidate == vaSilent) {
        // Numbers inside the bounds were accepted above, so this comparison tells the side. The
        // result is still false although a bound was stored.
        FValue = AValue < FMin ? FMin : FMax;
    }
    return false;
}

std::string TvbkNumInpCore::UpdateText(char DecimalSeparator)
{
    if (IsFloatDataType(FDataType)) {
        // The rounding to significant digits affects the text alone; FValue keeps its full
        // precision.
        const double shown =
            FSignificantDigits > 0 ? RoundToSignificantDigits(FValue, FSignificantDigits) : FValue;
        return FormatNumInpFloat(shown, FNumericType, FDigits, FDecimals, DecimalSeparator);
    }
    FValue = std::nearbyint(FValue);
    if (!std::isfinite(FValue)) {
        return NonFiniteText(FValue);
    }
    // The comparison also holds for -0.0, which rounding -0.4 produces.
    if (FValue == 0.0) {
        FValue = 0.0;  // no "-0"
    }
    // Room for the largest double, which has 309 digits before the point.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", FValue);
    return buf;
}

int TvbkNumInpCore::TypingLimit() const
{
    // The default of 12 digits allows 20 characters; with 4 digits or fewer the limit stays at 12.
    return std::max(12, static_cast<int>(FDigits) + 8);
}

namespace {

template <class TInt>
TInt RoundedInRange(double Value, TDataType DataType)
{
    double lowest = 0;
    double highest = 0;
    DataTypeRange(DataType, lowest, highest);
    // The range is tested before rounding, so as a byte 254.6 gives 255 but 255.4 gives 0. Since
    // the ends of the ranges are whole numbers, rounding can't leave them and the cast is always
    // defined.
    return InRange(Value, lowest, highest) ? static_cast<TInt>(std::nearbyint(Value)) : TInt{0};
}

double InRangeOrZero(double Value, TDataType DataType)
{
    double lowest = 0;
    double highest = 0;
    DataTypeRange(DataType, lowest, highest);
    return InRange(Value, lowest, highest) ? Value : 0.0;
}

}  // namespace

std::uint8_t TvbkNumInpCore::AsByte() const
{
    return RoundedInRange<std::uint8_t>(FValue, dtByte);
}

std::int16_t TvbkNumInpCore::AsInteger() const
{
    return RoundedInRange<std::int16_t>(FValue, dtInteger);
}

std::int32_t TvbkNumInpCore::AsLongint() const
{
    return RoundedInRange<std::int32_t>(FValue, dtLongint);
}

std::int8_t TvbkNumInpCore::AsShortInt() const
{
    return RoundedInRange<std::int8_t>(FValue, dtShortint);
}

std::uint16_t TvbkNumInpCore::AsWord() const
{
    return RoundedInRange<std::uint16_t>(FValue, dtWord);
}

double TvbkNumInpCore::AsDouble() const
{
    return InRangeOrZero(FValue, dtDouble);
}

double TvbkNumInpCore::AsReal() const
{
    return InRangeOrZero(FValue, dtReal);
}

float TvbkNumInpCore::AsSingle() const
{
    // The range check comes before the narrowing, which could otherwise overflow the float.
    return static_cast<float>(InRangeOrZero(FValue, dtSingle));
}
