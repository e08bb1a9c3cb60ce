/*
 * Draws check boxes, group frames, group heads and fold buttons in a themed and a classic look,
 * with colours from the widget's palette. A process-wide flag records whether the themed look is
 * wanted; the drawing functions do not consult it, so the choice between the two looks is the
 * caller's. Functions that change the painter's pen, brush or hints save and restore it around
 * their work. Apart from the drawing, vbkApplyFoldedHeight fixes and releases a widget's height
 * when it is folded and unfolded within a layout.
 */
#include "UvbkPlatformThemes.h"

#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace {

bool StyleServicesEnabled = true;

QColor Role(const QWidget& Widget, QPalette::ColorRole Colour)
{
    // Follows the enabled state alone: a widget in an inactive window still gets the Active
    // colours.
    return Widget.palette().color(Widget.isEnabled() ? QPalette::Active : QPalette::Disabled, Colour);
}

}  // namespace

bool vbkStyleServicesEnabled()
{
    return StyleServicesEnabled;
}

void vbkSetStyleServicesEnabled(bool Value)
{
    StyleServicesEnabled = Value;
}

void vbkDrawThemedCheckBox(QPainter& Canvas, const QWidget& Widget, const QRect& Rect, bool Checked,
                           TvbkElementState State)
{
    QStyleOptionButton option;
    option.initFrom(&Widget);
    option.rect = Rect;
    // initFrom copies the state of the whole widget. These flags are cleared so that the mouse or
    // focus being elsewhere on the widget does not show on this box; State then sets them again
    // where they apply.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Sunken);
    option.state |= Checked ? QStyle::State_On : QStyle::State_Off;
    if (State == TvbkElementState::esDisabled) {
        option.state &= ~QStyle::State_Enabled;
    } else {
        // Set explicitly, because initFrom leaves the flag out for a disabled widget while State
        // may describe an enabled box.
        option.state |= QStyle::State_Enabled;
        if (State == TvbkElementState::esHot) {
            option.state |= QStyle::State_MouseOver;
        } else if (State == TvbkElementState::esPressed) {
            option.state |= QStyle::State_Sunken;
        }
    }
    Widget.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &Canvas, &Widget);
}

void vbkDrawThemedGroupFrame(QPainter& Canvas, const QWidget& Widget, const QRect& Rect, bool Enabled)
{
    // A rounded frame with a light inner line (styles offset their own
    // group-box frames below a title, so it is drawn here).
    if (Rect.width() < 3 || Rect.height() < 3) {
        return;
    }
    const QPalette::ColorGroup group = Enabled ? QPalette::Active : QPalette::Disabled;
    QColor outer = Widget.palette().color(group, QPalette::Mid);
    if (!Enabled) {
        outer = outer.lighter(115);
    }
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, true);
    Canvas.setBrush(Qt::NoBrush);
    // The light line is drawn first, one pixel right of and below the outer one, which then covers
    // it where they meet. The half pixels put the pen on pixel centres: for a 100 by 50 Rect at
    // the origin the light line runs from 1.5 to 99.5 across and the outer one from 0.5 to 98.5.
    Canvas.setPen(QPen(Widget.palette().color(group, QPalette::Light), 1));
    Canvas.drawRoundedRect(QRectF(Rect).adjusted(1.5, 1.5, -0.5, -0.5), 2, 2);
    Canvas.setPen(QPen(outer, 1));
    Canvas.drawRoundedRect(QRectF(Rect).adjusted(0.5, 0.5, -1.5, -1.5), 2, 2);
    Canvas.restore();
}

void vbkDrawThemedGroupHead(QPainter& Canvas, const QWidget& Widget, const QRect& Rect)
{
    if (Rect.isEmpty()) {
        return;
    }
    Canvas.save();
    QLinearGradient fill(Rect.topLeft(), Rect.bottomLeft());
    fill.setColorAt(0.0, Role(Widget, QPalette::Base));
    fill.setColorAt(1.0, Role(Widget, QPalette::Button));
    QPainterPath outline;
    outline.addRoundedRect(QRectF(Rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    Canvas.setRenderHint(QPainter::Antialiasing, true);
    // The fill goes first, as it would otherwise cover the inner half of the outline.
    Canvas.fillPath(outline, fill);
    Canvas.setPen(Role(Widget, QPalette::Mid));
    Canvas.drawPath(outline);
    Canvas.restore();
}

void vbkDrawThemedGroupBackground(QPainter& Canvas, const QWidget& Widget, const QRect& Rect)
{
    if (!Rect.isEmpty()) {
        Canvas.fillRect(Rect, Role(Widget, QPalette::Base));
    }
}

void vbkDrawThemedGroupButton(QPainter& Canvas, const QWidget& Widget, const QRect& Rect, bool Expanded,
                              TvbkElementState State)
{
    // The button is a circle of at most 15 pixels that shrinks with the smaller side: 20 by 12
    // gives 12. Below 9 nothing is drawn, since the pair of chevrons needs 9 rows.
    const int size = std::max(0, std::min({15, Rect.width(), Rect.height()}));
    if (size < 9) {
        return;
    }
    const QRect circle(Rect.left() + (Rect.width() - size) / 2, Rect.top() + (Rect.height() - size) / 2, size,
                       size);
    // The states esNormal and esDisabled share this face; a disabled look comes from Role, which
    // goes by the widget's own enabled state.
    QColor face = Role(Widget, QPalette::Button);
    if (State == TvbkElementState::esHot) {
        face = Role(Widget, QPalette::Light);
    } else if (State == TvbkElementState::esPressed) {
        face = Role(Widget, QPalette::Midlight).darker(110);
    }
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, true);
    Canvas.setBrush(face);
    Canvas.setPen(Role(Widget, State == TvbkElementState::esNormal ? QPalette::Mid : QPalette::Dark));
    Canvas.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
    Canvas.restore();
    // Two small chevrons inside, 7 wide and 2 x 4 high, centred.
    const int right = circle.left() + (size - 7) / 2 + 7;
    // With a size of 15 at the origin, right is 4 + 7 = 11 and top is 3. Expanded is passed on as
    // Up, so an open group shows chevrons pointing upwards.
    const int top = circle.top() + (size - 9) / 2;
    vbkDrawChevrons(Canvas, right, top, Expanded, Role(Widget, QPalette::ButtonText));
}

void vbkFrameRect(QPainter& Canvas, const QRect& Rect, const QColor& Colour)
{
    if (Rect.isEmpty()) {
        return;
    }
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // Without a pen each strip fills exactly its one-pixel width or height; a pen would add to it.
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(Colour);
    Canvas.drawRect(Rect.left(), Rect.top(), Rect.width(), 1);
    Canvas.drawRect(Rect.left(), Rect.bottom(), Rect.width(), 1);
    Canvas.drawRect(Rect.left(), Rect.top(), 1, Rect.height());
    Canvas.drawRect(Rect.right(), Rect.top(), 1, Rect.height());
    Canvas.restore();
}

void vbkFrameEtched(QPainter& Canvas, const QWidget& Widget, const QRect& Rect)
{
    // Both frames are one pixel smaller than Rect, so that the pair, offset by one pixel, fills
    // Rect exactly: a 100 by 50 Rect gives two frames of 99 by 49.
    const QRect moved = Rect.adjusted(1, 1, 0, 0);
    vbkFrameRect(Canvas, moved, Role(Widget, QPalette::Light));
    // The dark frame has to come second, as it must win where the two cross.
    vbkFrameRect(Canvas, moved.translated(-1, -1), Role(Widget, QPalette::Dark));
}

void vbkDrawClassicCheckBox(QPainter& Canvas, const QWidget& Widget, const QRect& Rect, bool Checked,
                            bool Enabled, bool Flat)
{
    const QPalette& colours = Widget.palette();
    // The edges keep their Active colours on a disabled box too; there the interior and the tick
    // show the state.
    const QColor shadow = colours.color(QPalette::Active, QPalette::Dark);
    const QColor highlight = colours.color(QPalette::Active, QPalette::Light);
    const QColor face = colours.color(QPalette::Active, QPalette::Button);
    const QColor darkShadow = colours.color(QPalette::Active, QPalette::Shadow);
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // Sunken outer edge.
    Canvas.setPen(shadow);
    // Stops one pixel short, because the corners at the top right and bottom left belong to the
    // highlight lines.
    Canvas.drawLine(Rect.left(), Rect.top(), Rect.right() - 1, Rect.top());
    Canvas.drawLine(Rect.left(), Rect.top(), Rect.left(), Rect.bottom() - 1);
    Canvas.setPen(highlight);
    Canvas.drawLine(Rect.left(), Rect.bottom(), Rect.right(), Rect.bottom());
    Canvas.drawLine(Rect.right(), Rect.top(), Rect.right(), Rect.bottom());
    // Inner edge: dark shadow and face for the raised look, face all round for the flat one.
    const QRect ring = Rect.adjusted(1, 1, -1, -1);
    // Both variants fill the same one-pixel ring, so the interior and the tick keep their place
    // whether the box is flat or not.
    if (Flat) {
        vbkFrameRect(Canvas, ring, face);
    } else {
        Canvas.setPen(darkShadow);
        Canvas.drawLine(ring.left(), ring.top(), ring.right() - 1, ring.top());
        Canvas.drawLine(ring.left(), ring.top(), ring.left(), ring.bottom() - 1);
        Canvas.setPen(face);
        Canvas.drawLine(ring.left(), ring.bottom(), ring.right(), ring.bottom());
        Canvas.drawLine(ring.right(), ring.top(), ring.right(), ring.bottom());
    }
    const QRect inside = Rect.adjusted(2, 2, -2, -2);
    Canvas.fillRect(inside, Enabled ? colours.color(QPalette::Active, QPalette::Base) : face);
    if (Checked) {
        // The classic check mark: three strokes of a 7 x 7 tick.
        Canvas.setPen(Enabled ? colours.color(QPalette::Active, QPalette::Text)
                              : colours.color(QPalette::Disabled, QPalette::Text));
        // The tick has a fixed size and is not scaled. In a 13 by 13 box at the origin the
        // interior runs from 2 to 10, x is 3 and y is 5, and the tick covers 3 to 9 both ways, one
        // pixel clear on each side.
        const int x = inside.left() + 1;
        const int y = inside.top() + 3;
        for (int k = 0; k < 3; ++k) {
            Canvas.drawLine(x, y + k, x + 2, y + 2 + k);
            Canvas.drawLine(x + 2, y + 2 + k, x + 6, y - 2 + k);
        }
    }
    Canvas.restore();
}

void vbkDrawChevrons(QPainter& Canvas, int Right, int Top, bool Up, const QColor& Colour)
{
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setPen(QPen(Colour, 1));
    // Two identical chevrons, the second four rows lower. Right is the column of the outer tip,
    // and the shape extends 7 columns to the left of it.
    for (const int t : {Top, Top + 4}) {
        const int r = Right;
        if (Up) {
            const QPoint outer[] = {{r - 7, t + 4}, {r - 4, t + 1}, {r, t + 5}};
            const QPoint inner[] = {{r - 6, t + 4}, {r - 4, t + 2}, {r - 1, t + 5}};
            Canvas.drawPolyline(outer, 3);
            Canvas.drawPolyline(inner, 3);
        } else {
            // With Right 11 and Top 3 the first outer line runs (4, 4), (7, 7), (11, 3); the inner
            // one lies within it and thickens the stroke.
            const QPoint outer[] = {{r - 7, t + 1}, {r - 4, t + 4}, {r, t}};
            const QPoint inner[] = {{r - 6, t + 1}, {r - 4, t + 3}, {r - 1, t}};
            Canvas.drawPolyline(outer, 3);
            Canvas.drawPolyline(inner, 3);
        }
    }
    Canvas.restore();
}

// Folding stores the height limits in Saved and unfolding restores them, so calls must alternate,
// starting with a fold, and pass the same Saved: a second fold in a row would store the fixed
// height as the limits. Height is used only when folding.
void vbkApplyFoldedHeight(QWidget& Widget, int Height, bool Folded, TvbkFoldedLimits& Saved)
{
    QWidget* parent = Widget.parentWidget();
    // The test finds a widget placed directly in the parent's layout; for one in a nested layout
    // or in none, nothing is changed and Saved stays as it was.
    const bool inLayout =
        parent != nullptr && parent->layout() != nullptr && parent->layout()->indexOf(&Widget) >= 0;
    if (inLayout) {
        if (Folded) {
            Saved.Minimum = Widget.minimumHeight();
            Saved.Maximum = Widget.maximumHeight();
            Widget.setFixedHeight(Height);
        } else {
            Widget.setMinimumHeight(Saved.Minimum);
            Widget.setMaximumHeight(Saved.Maximum);
        }
        Widget.updateGeometry();
    }
}
