// Stands in for the platform's visual-style services of the header panels
// and group boxes: a program-wide switch whether visual styles are enabled
// (on by default), themed elements drawn through the application's QStyle
// (check boxes, group-box frames) or by hand (group heads, their collapse
// and expand buttons), and the classic pieces both controls share (the
// frame-control check box, etched frames and the chevrons of a collapse
// button).
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

// Whether the program draws with visual styles; controls that offer themed
// drawing use it only while this is on.
bool vbkStyleServicesEnabled();
void vbkSetStyleServicesEnabled(bool Value);

// The look of a hot-tracked element.
enum class TvbkElementState { esNormal, esHot, esPressed, esDisabled };

// Themed check box (13 x 13) through the widget's style.
void vbkDrawThemedCheckBox(QPainter& Canvas, const QWidget& Widget, const QRect& Rect, bool Checked,
                           TvbkElementState State);
// Themed group-box frame through the widget's style.
void vbkDrawThemedGroupFrame(QPainter& Canvas, const QWidget& Widget, const QRect& Rect, bool Enabled);
// The head of an explorer-bar group: a light vertical gradient with a
// rounded outline.
void vbkDrawThemedGroupHead(QPainter& Canvas, const QWidget& Widget, const QRect& Rect);
// The body of an explorer-bar group below its head.
void vbkDrawThemedGroupBackground(QPainter& Canvas, const QWidget& Widget, const QRect& Rect);
// The round collapse (Expanded) or expand button of a group head, centred
// in Rect.
void vbkDrawThemedGroupButton(QPainter& Canvas, const QWidget& Widget, const QRect& Rect, bool Expanded,
                              TvbkElementState State);

// The classic frame-control check box in Rect (13 x 13): a sunken edge, the
// window colour inside (button face when inactive) and the check mark; Flat
// frames the ring inside the edge in the button-face colour.
void vbkDrawClassicCheckBox(QPainter& Canvas, const QWidget& Widget, const QRect& Rect, bool Checked,
                            bool Enabled, bool Flat);
// A one-pixel frame inside Rect (its right and bottom edges exclusive).
void vbkFrameRect(QPainter& Canvas, const QRect& Rect, const QColor& Colour);
// The etched frame over Rect: in the highlight colour over Rect with its left
// and top edges moved in by one pixel, then in the shadow colour over that
// rectangle shifted one pixel left and up.
void vbkFrameEtched(QPainter& Canvas, const QWidget& Widget, const QRect& Rect);
// Two chevrons, 7 pixels wide, 4 high and two pixels thick, their right end
// at Right, the first with its top at Top and the second 4 pixels lower;
// pointing up or down.
void vbkDrawChevrons(QPainter& Canvas, int Right, int Top, bool Up, const QColor& Colour);

// The height limits of a control before it was folded.
struct TvbkFoldedLimits {
    int Minimum = 0;
    int Maximum = 16777215;
};

// Folds or unfolds a header control to Height. In its parent's layout a
// folded control is held at Height by its height limits (the old ones are
// kept in Saved and given back on unfolding), so the layout follows.
void vbkApplyFoldedHeight(QWidget& Widget, int Height, bool Folded, TvbkFoldedLimits& Saved);
