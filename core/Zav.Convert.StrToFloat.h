// Reads numbers from texts whose decimal separator is not known in
// advance. It starts with the user's separator; when a text does not parse
// it tries the other of "," and "." and keeps that one for the following
// texts, so a whole file written with the other separator costs one failed
// attempt only. A text that parses with neither gives DefaultValue and sets
// Error; Convert never throws.
#pragma once

#include <string>

class TvbkStrToFloatConverter {
public:
    TvbkStrToFloatConverter() = default;
    ~TvbkStrToFloatConverter() { DoneConvert(); }

    double Convert(const std::string& AStr);
    // After this, Convert keeps the separator it has instead of taking the
    // user's at its next call.
    void DoneConvert() { FFirstConvert = false; }

    double DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(double Value) { FDefaultValue = Value; }
    // True when the last Convert failed.
    bool Error() const { return FError; }

private:
    double FDefaultValue = 0;
    bool FError = false;
    char FTargetDecSep = '.';
    bool FFirstConvert = true;
};
