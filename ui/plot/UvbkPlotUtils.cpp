/*
 * Converts times of day to and from seconds, copies a memo's text and sizes combo-box lists to
 * their widest item.
 */
#include "UvbkPlotUtils.h"

#include "UvbkPlatformWindowSystem.h"
#include "vbkGrphUtil.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

double TimeToSeconds(TDateTime T)
{
    // The time of day to the millisecond, as the platform decodes it.
    const double frac = T - std::floor(T);
    // Taking the floor keeps the fraction positive for negative dates too. A fraction of 0.75
    // gives 64800000 ms, which is 18 hours or 64800 seconds.
    std::int64_t ms = static_cast<std::int64_t>(std::nearbyint(frac * 86400000.0));
    // A time within half a millisecond of midnight rounds up to a full day and counts as 0.
    if (ms >= 86400000) {
        ms = 0;
    }
    const std::int64_t h = ms / 3600000;
    const std::int64_t m = (ms / 60000) % 60;
    const std::int64_t s = (ms / 1000) % 60;
    const std::int64_t milli = ms % 1000;
    return static_cast<double>(h * 3600 + m * 60 + s) + static_cast<double>(milli) / 1000.0;
}

std::string SecondsToTimeStr(double Seconds)
{
    std::string text;
    SecondsToTimeText(Seconds, text, TimeOpt(toHour) | TimeOpt(toMin) | TimeOpt(toSec) | TimeOpt(toMSec));
    return text;
}

void CopyAllToClipboard(QPlainTextEdit& Memo)
{
    // Selecting all replaces the user's selection; afterwards only the cursor position is
    // restored, with nothing selected.
    const int position = Memo.textCursor().position();
    Memo.selectAll();
    Memo.copy();
    QTextCursor cursor = Memo.textCursor();
    cursor.setPosition(position);
    Memo.setTextCursor(cursor);
}

void FitComboDropDownWidth(QComboBox& Combo, bool AddScrollBar)
{
    const QFontMetrics fm(Combo.font());
    int width = 0;
    for (int i = 0; i < Combo.count(); ++i) {
        width = std::max(width, fm.horizontalAdvance(Combo.itemText(i)));
    }
    // Limited before narrowing, as 70000 would otherwise wrap to 4464.
    SetComboDropDownWidth(Combo, static_cast<std::uint16_t>(std::min(width, 65535)), AddScrollBar);
}

void SetComboDropDownWidth(QComboBox& Combo, std::uint16_t Width, bool AddScrollBar)
{
    // The sum is an int, so it may exceed the 16-bit range of Width.
    vbkSetComboDroppedWidth(Combo, AddScrollBar ? Width + VScrollBarWidth() + 5 : Width);
}

int VScrollBarWidth()
{
    return vbkVScrollBarMetric();
}
