/*
 * The label hands itself to its stopwatch as the text target; ShowText skips an unchanged caption
 * to spare a repaint.
 */
#include "vbkComp_TvbkStopWatchLabel.h"

#include <utility>

TvbkStopWatchLabel::TvbkStopWatchLabel(QWidget* Parent, TvbkClock AClock)
    : QLabel(Parent), FStopWatch(this, std::move(AClock))
{
}

void TvbkStopWatchLabel::ShowText(const std::string& Text)
{
    const QString caption = QString::fromStdString(Text);
    if (caption != text()) {
        setText(caption);  // repaints at the next message processing
    }
}
