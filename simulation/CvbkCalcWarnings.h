// The calculation warnings of a run: one warning per problem of a stage in
// one hour, stamped with the calendar's year, month, day and hour, with its
// kind, a few translated text lines (values already in the user's display
// units) and, for an operating point outside a compressor's application
// envelope, a copy of that envelope and the point. The run's list owns its
// warnings; the warnings tree sorts it by kind and time.
#pragma once

#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Envelope.h"
#include "Zav.Platform.ObjectList.h"

#include <cstdint>
#include <memory>

enum TvbkCalculateWarning : std::uint8_t {
    cwNone,
    cwCapToLow,
    cwTeNotFound,
    cwTcNotFound,
    cwFlashGas,
    cwEtaTCorrected,
    cwOutsideEnvelope,
    cwParallelCap,
    cwEjectorNotSolved,
    cwEjectorTLigNotSolved,
    cwEjectorLTflowIntoEjecSuc,
    cwDTscNotSolved,
    cwInnerPinchNotSolved,
    cwInnerPinchTooLow,
    cwTcAndCapNotFound,
    cwTeAndDriveNotFound,
    cwNotCalculated  // the stage's operating point could not be calculated at all
};
constexpr int CalculateWarningCount = 17;

class TvbkCalcWarning {
public:
    // Kind cwNone, zero date, no lines, an envelope without points.
    TvbkCalcWarning();
    // Date is the whole-day serial of (AYear, AMonth, ADay); a day that is
    // no date raises EDateEncodeError.
    TvbkCalcWarning(TvbkCalculateWarning ACalcWarning, std::uint16_t AYear, std::uint16_t AMonth,
                    std::uint16_t ADay, std::uint16_t AHour, bool TransC);
    ~TvbkCalcWarning();
    TvbkCalcWarning(const TvbkCalcWarning&) = delete;
    TvbkCalcWarning& operator=(const TvbkCalcWarning&) = delete;

    // Every field; the lines and the envelope become copies of their own.
    void Assign(const TvbkCalcWarning& ACalcWarning);

    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    TvbkCompressorEnvelope& Envelope() { return *FEnvelope; }
    const TvbkCompressorEnvelope& Envelope() const { return *FEnvelope; }
    // The point outside the envelope in display units: Te a temperature, Tc
    // a temperature or, for a transcritical compressor, the gas-cooler
    // pressure.
    double Te = 0.0;
    double Tc = 0.0;
    TvbkStringList& WarnStringsL() { return *FWarnStringsL; }
    const TvbkStringList& WarnStringsL() const { return *FWarnStringsL; }
    TvbkCalculateWarning CalcWarning = cwNone;
    // Days since 30 December 1899.
    int Date = 0;
    bool Transcritical = false;

private:
    std::unique_ptr<TvbkCompressorEnvelope> FEnvelope;
    std::unique_ptr<TvbkStringList> FWarnStringsL;
};

// Negative, zero or positive as A comes before, with or after B: by kind,
// then year, month, day and hour.
int CompareCalcWarnings(const TvbkCalcWarning& A, const TvbkCalcWarning& B);

class TvbkCalcWarningList : public TvbkObjectList<TvbkCalcWarning> {
public:
    // In place by CompareCalcWarnings; warnings equal in all its keys keep
    // no defined order.
    void Sort();
};
