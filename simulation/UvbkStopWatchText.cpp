/*
 * Turns the clock's distance from the start set by reset into the label's text; an update before
 * the first reset would measure from day zero.
 */
#include "UvbkStopWatchText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

TvbkStopWatchText::TvbkStopWatchText(TvbkStopWatchTextTarget* ATarget, TvbkClock AClock)
    : FTarget(ATarget), FClock(AClock ? std::move(AClock) : TvbkClock(vbkNow))
{
}

std::string TvbkStopWatchText::GetElapsedText()
{
    const TDateTime now = FClock();
    FValue = now - FStartTime;
    // A clock set back shows no elapsed time rather than a wrapped one.
    const double elapsed = FValue > 0 && std::isfinite(FValue) ? FValue : 0.0;
    // Rounding to whole milliseconds first keeps a day fraction just under a full second from
    // being cut down; 1.5 days give 129600000 ms and show 12:00:00.
    const std::int64_t ms = std::llround(elapsed * 86400000.0);
    const std::int64_t totalSec = ms / 1000;
    const int sec = static_cast<int>(totalSec % 60);
    const int min = static_cast<int>(totalSec / 60 % 60);
    const int hour = static_cast<int>(totalSec / 3600 % 24);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, min, sec);
    return buf;
}

void TvbkStopWatchText::reset()
{
    FStartTime = FClock();
    // Handed over even when unchanged, and without blanks, so with padding on the next update
    // shows its text again.
    Show(GetElapsedText());
}

void TvbkStopWatchText::update()
{
    const std::string text = GetElapsedText();
    FCaption = FPadWithBlanks ? " " + text + " " : text;
    if (FCaption != FShown)
        Show(FCaption);
}

void TvbkStopWatchText::Show(const std::string& Text)
{
    FShown = Text;
    if (FTarget)
        FTarget->ShowText(Text);
}
