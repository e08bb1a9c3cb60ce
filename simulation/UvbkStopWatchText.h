// The text of the stopwatch label: the time elapsed since the last reset,
// always in the one form "hh:nn:ss", "00:00:00" at the reset instant (the
// hours wrap at 24), so the label's text never changes its width. The label widget shows what it is handed
// through TvbkStopWatchTextTarget; a text equal to the one shown last is not
// handed over again. The clock can be replaced (tests).
#pragma once

#include "Zav.Platform.DateUtils.h"

#include <string>

// Stands in for the label that shows the stopwatch: sets its caption and
// repaints at the next message processing.
class TvbkStopWatchTextTarget {
public:
    virtual ~TvbkStopWatchTextTarget() = default;
    virtual void ShowText(const std::string& Text) = 0;
};

class TvbkStopWatchText {
public:
    // Without a clock the local time of day (vbkNow) is used.
    explicit TvbkStopWatchText(TvbkStopWatchTextTarget* ATarget = nullptr, TvbkClock AClock = {});

    // Starts again at the current time and shows "00:00:00".
    void reset();
    // Shows the elapsed text (with one blank before and after it when
    // PadWithBlanks) when it differs from the text shown.
    void update();

    // The elapsed time as a date-time number (days) of the last reset or
    // update.
    TDateTime ElapsedTime() const { return FValue; }
    bool PadWithBlanks() const { return FPadWithBlanks; }
    void SetPadWithBlanks(bool Value) { FPadWithBlanks = Value; }
    // The text shown last ("" before the first reset).
    const std::string& Caption() const { return FShown; }
    TvbkStopWatchTextTarget* Target() const { return FTarget; }
    void SetTarget(TvbkStopWatchTextTarget* ATarget) { FTarget = ATarget; }

    // Sets FValue to now minus the start and formats it.
    std::string GetElapsedText();

private:
    void Show(const std::string& Text);

    TvbkStopWatchTextTarget* FTarget;
    TvbkClock FClock;
    TDateTime FValue = 0;
    TDateTime FStartTime = 0;
    std::string FCaption;  // the last text built by update
    std::string FShown;    // the caption the label shows
    bool FPadWithBlanks = false;
};
