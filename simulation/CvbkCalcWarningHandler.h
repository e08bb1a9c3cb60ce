// What the year and the rating-point calculators share to turn the warning
// flags of each stage and hour into calculation warnings: the calendar of
// the run, the system calculated and the run's warning list, with the two
// handlers that the hourly system calculators reach through their warning
// callbacks (refrigeration packs and heat pumps). A handler adds one
// warning per problem, dated by the calendar, with the values its lines
// show in the user's display units (one decimal), and marks an hour whose
// result means nothing with a delivered capacity of -1. A main compressor
// whose last point lay outside its application envelope gives a warning of
// its own with a copy of the envelope and the point. The lines themselves
// are written when first read (CvbkCalcWarningTexts.h), from the values and
// the system name, unit labels, separator and translations of the hour the
// warning was made in.
#pragma once

#include "CvbkCalcTimeHandler.h"
#include "CvbkCalcWarnings.h"
#include "Zav.Compressor.Types.h"

#include <initializer_list>
#include <memory>
#include <string>

class TvbkCompressorPackModel;
class TvbkDischargeSideHP;
class TvbkPackResults;
class TvbkPackSystem;
class TvbkSuctionSide;
class TvbkSuctionSideHP;

class TvbkCalcWarningHandler {
public:
    // A calendar and an empty warning list for ASystem (referenced, never
    // freed here).
    explicit TvbkCalcWarningHandler(TvbkPackSystem& ASystem);
    virtual ~TvbkCalcWarningHandler();
    TvbkCalcWarningHandler(const TvbkCalcWarningHandler&) = delete;
    TvbkCalcWarningHandler& operator=(const TvbkCalcWarningHandler&) = delete;

    // The warnings of one running refrigeration stage in the calendar's
    // current hour: Results is the stage's weighted result, QeMech its
    // required mechanical cooling capacity (W). wTeNotFound, wTcNotFound and
    // wNotCalculated (the solver could not calculate the hour at all) set
    // Results.Qe to -1; the lines show the values as calculated.
    void HandleRefrigerationWarnings(TvbkPackResults& Results, const TvbkCompressorPackModel& Pack,
                                     const TvbkSuctionSide& SucSide, TWarnings Warnings, double QeMech,
                                     bool IsLT);
    // The warnings of one heat-pump stage in the calendar's current hour:
    // QcReq is the heat the stage must deliver, QcBackupDel the heat of the
    // backup heater (0 for the low stage), QeReq the evaporator demand
    // (negative: none, and no evaporator lines), all W. PackRunning tells
    // whether the stage ran this hour: only then are its compressors'
    // last points checked against their envelopes, since a stage that did
    // not run left them at an earlier hour's point. The flags that make the
    // hour meaningless set Results.Qc and Results.Qe to -1. DiscSide is not
    // consulted.
    void HandleHeatingWarnings(TvbkPackResults& Results, const TvbkCompressorPackModel& Pack,
                               const TvbkSuctionSideHP& SucSide, const TvbkDischargeSideHP& DiscSide,
                               TWarnings Warnings, double QcReq, double QcBackupDel, double QeReq, bool IsLT,
                               bool PackRunning);

    TvbkCalcTimeHandler& TimeHandler() const { return *FTimeHandler; }
    TvbkPackSystem& System() const { return *FSystem; }
    TvbkCalcWarningList& CalcWarnings() const { return *FCalcWarnings; }

private:
    // A new warning of the calendar's current hour, appended to the list.
    TvbkCalcWarning& AddWarning(TvbkCalculateWarning Kind, bool TransC);
    // What a warning of this call is written from: the texts of the
    // handler's last warnings while they still hold (checked once a call),
    // the stage and the values.
    TvbkCalcWarningSource Source(TvbkCalculateWarning Kind, bool HeatPump, bool IsLT,
                                 std::initializer_list<double> Values);
    // The three lines of a corrected suction-gas heat-exchanger efficiency.
    void AddEtaTCorrected(const TvbkPackResults& Results, double DTshTotK, double EtaT, bool TransC);
    // One warning per main compressor whose last point lay outside its
    // envelope.
    void CheckEnvelopes(const TvbkCompressorPackModel& Pack);

    std::unique_ptr<TvbkCalcTimeHandler> FTimeHandler;
    TvbkPackSystem* FSystem;  // referenced
    std::unique_ptr<TvbkCalcWarningList> FCalcWarnings;
    std::shared_ptr<const TvbkCalcWarningTexts> FTexts;
    bool FTextsChecked = false;  // FTexts are those of the current call
};
