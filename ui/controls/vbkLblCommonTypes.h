// The enumerations shared by the edit controls.
#pragma once

// Reaction of a numeric edit to a number outside its range.
enum TValidate { vaMessage, vaSilent, vaNone };

// Display format of a numeric edit's floating-point value.
enum TNumericType { ntGeneral, ntExponent, ntFixed };

// Kind of number a numeric edit holds.
enum TDataType { dtByte, dtDouble, dtExtended, dtInteger, dtLongint, dtReal, dtShortint, dtSingle, dtWord };
