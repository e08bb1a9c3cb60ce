// The state and the rules of the numeric edit without its widget: value,
// bounds, data type and display format, the formatting of the value into a
// text, the clamps of the data types and the range check. Plain C++, so the
// rules are tested without a display.
#pragma once

#include "vbkLblCommonTypes.h"

#include <cstdint>
#include <string>

// True for dtDouble, dtReal and dtSingle (dtExtended is none of them).
bool IsFloatDataType(TDataType DataType);

// The inclusive range of a data type; false for dtExtended, which has none.
bool DataTypeRange(TDataType DataType, double& Lowest, double& Highest);

// X rounded to N significant digits (ties to even); |X| <= 1e-12 unchanged.
double RoundToSignificantDigits(double X, int N);

// Value in the display format of a float type: precision Digits (2 to 17),
// Decimals, the given decimal separator.
std::string FormatNumInpFloat(double Value, TNumericType NumericType, int Digits, int Decimals,
                              char DecimalSeparator);

// The number of the range message: the general form with 15 significant
// digits and the exponent padded to at least three digits ("1.7E308",
// "1E-005").
std::string FormatNumInpBound(double Value, char DecimalSeparator);

class TvbkNumInpCore {
public:
    // Writers of the properties. Each gives true when the text must be
    // rewritten (UpdateText).
    bool SetDataType(TDataType Value);
    bool SetDecimals(std::uint16_t Value);
    bool SetDigits(std::uint16_t Value);
    bool SetMax(double Value);
    bool SetMin(double Value);
    bool SetNumericType(TNumericType Value);
    bool SetSignificantDigits(std::int32_t Value);
    bool SetValidate(TValidate Value);

    // Pulls FMin, FMax and FValue into the data type's range (a value
    // outside it becomes 0).
    void ClampToDataType();

    // The range check of a number: true when it is accepted (a number within
    // 10^-Decimals of a bound is stored as that bound). Refused: vaSilent
    // stores the nearer bound, vaMessage keeps the value (the caller shows
    // the message).
    bool Valid(double AValue);

    // The text of the value in the display format; an integer type first
    // rounds the value (ties to even) and keeps the rounded value.
    std::string UpdateText(char DecimalSeparator);

    // The typed text can hold this many characters.
    int TypingLimit() const;

    // The value in a type: inside the type's range (bounds inclusive) the
    // value rounded to the nearest integer (ties to even), else 0.
    std::uint8_t AsByte() const;
    std::int16_t AsInteger() const;
    std::int32_t AsLongint() const;
    std::int8_t AsShortInt() const;
    std::uint16_t AsWord() const;
    double AsDouble() const;
    double AsReal() const;
    float AsSingle() const;

    std::uint16_t FDecimals = 2;
    std::uint16_t FDigits = 12;
    double FMax;
    double FMin;
    TNumericType FNumericType = ntGeneral;
    TDataType FDataType = dtDouble;
    double FValue = 0.0;
    TValidate FValidate = vaMessage;
    std::int32_t FSignificantDigits = 0;

    TvbkNumInpCore();
};
