// Stands in for the two window-system services the plot library's small
// utilities use: the system metric of the vertical scroll-bar width and the
// combo-box message that sets the width of a combo box's drop-down list
// (the list opens at least that wide; the combo box keeps its own width).
#pragma once

class QComboBox;

// The width of a vertical scroll bar in pixels (the style's scroll-bar
// extent).
int vbkVScrollBarMetric();
// Sets the least width of Combo's drop-down list.
void vbkSetComboDroppedWidth(QComboBox& Combo, int Width);
// The width set last (0 when never set).
int vbkComboDroppedWidth(const QComboBox& Combo);
