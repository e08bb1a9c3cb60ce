// The calculation warnings of a run: one warning per problem of a stage in
// one hour, stamped with the calendar's year, month, day and hour, with its
// kind, a few translated text lines (values in the user's display units)
// and, for an operating point outside a compressor's application envelope,
// a copy of that envelope and the point. The run's list owns its warnings;
// the warnings tree sorts it by kind and time.
//
// A warning of a run keeps what its lines are made of, not the lines: the
// first read of WarnStringsL() writes them (CvbkCalcWarningTexts.h) and
// keeps them. That read changes the warning, so a warning is read by one
// thread at a time: the year's worker makes them, and the program reads
// them after the run has ended.
#pragma once

#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Envelope.h"
#include "Zav.Platform.ObjectList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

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

struct TvbkCalcWarningTexts;

// What the lines of a warning are made of, taken when the warning handler
// made it. Values holds the numbers the lines show, in display units as
// converted then, in the order the warning's kind writes them (the value
// block of a stage: the ambient, the delivered and the required capacities;
// the envelope point: Te, then Tc or the gas-cooler pressure).
struct TvbkCalcWarningSource {
    std::shared_ptr<const TvbkCalcWarningTexts> Texts;  // null: nothing to write
    std::array<double, 6> Values{};
    // "   " manufacturer and name of the compressor outside its envelope.
    std::string Compressor;
    int CompressorNo = 0;  // 1 for the first of the pack
    TvbkCalculateWarning Kind = cwNone;
    bool HeatPump = false;        // the texts of a heat-pump stage
    bool IsLT = false;            // the low-temperature stage
    bool WithEvaporator = false;  // the heat pump's block shows its evaporator
    bool Transcritical = false;   // the envelope point's Tc is a pressure
};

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
    // Lines not yet written are copied as what they are made of and written
    // by the copy when it is read.
    void Assign(const TvbkCalcWarning& ACalcWarning);

    // The lines are to be written from Source when first read; any lines
    // kept so far are dropped.
    void SetSource(TvbkCalcWarningSource Source);

    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    // Only an envelope warning holds an envelope; every other one shows an
    // empty one (and gets one of its own when changed through this).
    TvbkCompressorEnvelope& Envelope();
    const TvbkCompressorEnvelope& Envelope() const;
    // The point outside the envelope in display units: Te a temperature, Tc
    // a temperature or, for a transcritical compressor, the gas-cooler
    // pressure.
    double Te = 0.0;
    double Tc = 0.0;
    // The lines, written at the first read. The editable list is the
    // written one: lines added to it follow the written lines and stay.
    TvbkStringList& WarnStringsL() { return Lines(); }
    const TvbkStringList& WarnStringsL() const { return Lines(); }
    TvbkCalculateWarning CalcWarning = cwNone;
    // Days since 30 December 1899.
    int Date = 0;
    bool Transcritical = false;

private:
    TvbkStringList& Lines() const;

    TvbkCalcWarningSource FSource;
    std::unique_ptr<TvbkCompressorEnvelope> FEnvelope;      // null: empty
    mutable std::unique_ptr<TvbkStringList> FWarnStringsL;  // null: not written yet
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
