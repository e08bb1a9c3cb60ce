// What every formatting dialog of the plot does with the values it edits:
// a control is enabled by its value's Enabled flag and shown by its
// Visible flag, and a value is written back only when it is both enabled
// and visible.
#pragma once

#include <initializer_list>

class QWidget;
class TvbkDialogValue;

// The control is enabled by Value's Enabled and hidden unless Value is
// Visible (hidden explicitly, so the state holds before the dialog shows).
void vbkFollowValue(QWidget* Control, const TvbkDialogValue& Value);
void vbkFollowValue(std::initializer_list<QWidget*> Controls, const TvbkDialogValue& Value);

// The control's value may be written into Value.
bool vbkWriteBack(const TvbkDialogValue& Value);
