// A label that shows the time elapsed since it was reset, always as
// "hh:nn:ss": "00:00:00" at the reset (the hours wrap at 24). The calendar of a run
// refreshes it once per simulated hour through StopWatch(); the new caption
// is painted when the window next processes its messages.
#pragma once

#include "UvbkStopWatchText.h"

#include <QLabel>

class TvbkStopWatchLabel : public QLabel, private TvbkStopWatchTextTarget {
    Q_OBJECT
    Q_PROPERTY(double ElapsedTime READ ElapsedTime)
    Q_PROPERTY(bool PadWithBlanks READ PadWithBlanks WRITE SetPadWithBlanks)

public:
    // Without a clock the local time of day is used (tests pass their own).
    explicit TvbkStopWatchLabel(QWidget* Parent = nullptr, TvbkClock AClock = {});

    // The elapsed time (days) of the last reset or update.
    TDateTime ElapsedTime() const { return FStopWatch.ElapsedTime(); }
    bool PadWithBlanks() const { return FStopWatch.PadWithBlanks(); }
    void SetPadWithBlanks(bool Value) { FStopWatch.SetPadWithBlanks(Value); }

    // Starts again at the current time and shows "00:00:00".
    void reset() { FStopWatch.reset(); }
    // Shows the elapsed text (with a blank before and after it when
    // PadWithBlanks) when it differs from the caption. Hides QWidget::update
    // for this class: call QWidget::update for a plain repaint.
    void update() { FStopWatch.update(); }

    // What the calendar steps once per hour.
    TvbkStopWatchText& StopWatch() { return FStopWatch; }

private:
    void ShowText(const std::string& Text) override;

    TvbkStopWatchText FStopWatch;
};
