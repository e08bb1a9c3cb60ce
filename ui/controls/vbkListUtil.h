// Helpers of list controls: the horizontal scroll extent of a list box.
#pragma once

class QListWidget;

// The width of the widest item text in the list's font, plus a vertical
// scroll bar's width and 5 pixels with AddScrollBar, kept as the list's
// horizontal extent (a 16-bit value; readable with ListBoxHorzExtent). The
// list scrolls horizontally by itself when its items are wider.
int FitListBoxHorzExtent(QListWidget& List, bool AddScrollBar);
// The extent set last (0 before the first fit).
int ListBoxHorzExtent(const QListWidget& List);
