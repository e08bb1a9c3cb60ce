// Small utilities of the plot library and of the chart code beside it:
// time of day to seconds and seconds back to a time text, copying a whole
// memo to the clipboard, and fitting a combo box's drop-down list to its
// widest item.
#pragma once

#include "Zav.Base.PlatformIniFiles.h"

#include <cstdint>
#include <string>

class QComboBox;
class QPlainTextEdit;

// hours * 3600 + minutes * 60 + seconds + milliseconds / 1000 of the time
// of day of T (the date is dropped).
double TimeToSeconds(TDateTime T);
// Seconds as hh:mm:ss.mmm (days in front when there are any).
std::string SecondsToTimeStr(double Seconds);
// Copies all text to the clipboard; the caret returns where it was and
// nothing stays selected.
void CopyAllToClipboard(QPlainTextEdit& Memo);
// The drop-down list at least as wide as the widest item (0 without items),
// plus the scroll-bar width and 5 when AddScrollBar.
void FitComboDropDownWidth(QComboBox& Combo, bool AddScrollBar);
void SetComboDropDownWidth(QComboBox& Combo, std::uint16_t Width, bool AddScrollBar);
// The width of a vertical scroll bar in pixels.
int VScrollBarWidth();
