/*
 * Makes a label behave as a link: the mouse handlers change its text colour and underline, and
 * releasing a pressed button over it opens LinkTarget().
 */
#include "CvbkCustomLinkLabel.h"

#include "UvbkEventBoundary.h"
#include "UvbkShellOpen.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>

TvbkCustomLinkLabel::TvbkCustomLinkLabel(QWidget* Parent, const QColor& InitialColorNormal)
    : QLabel(Parent), FColorNormal(InitialColorNormal), FColorMoveOver(Qt::blue), FColorClick(Qt::red)
{
}

void TvbkCustomLinkLabel::SetColorNormal(const QColor& Value)
{
    FColorNormal = Value;
    SetFontColor(Value);
}

QColor TvbkCustomLinkLabel::FontColor() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void TvbkCustomLinkLabel::SetFontColor(const QColor& Color)
{
    // Only the enabled groups: a disabled label keeps the greyed text.
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::WindowText, Color);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, Color);
    setPalette(colours);
    update();
}

// Family and size stay as they are, while bold, italic and strike-out are cleared on each call,
// whether the underline goes on or off.
void TvbkCustomLinkLabel::SetUnderlineOnly(bool Underline)
{
    QFont shape = font();
    shape.setBold(false);
    shape.setItalic(false);
    shape.setStrikeOut(false);
    shape.setUnderline(Underline);
    setFont(shape);
}

void TvbkCustomLinkLabel::enterEvent(QEnterEvent* Event)
{
    vbkEventBoundary(this, [&] {
        SetFontColor(Down ? FColorClick : FColorMoveOver);
        SetUnderlineOnly(true);
        QLabel::enterEvent(Event);
    });
}

void TvbkCustomLinkLabel::leaveEvent(QEvent* Event)
{
    vbkEventBoundary(this, [&] {
        SetFontColor(FColorNormal);
        SetUnderlineOnly(false);
        QLabel::leaveEvent(Event);
    });
}

void TvbkCustomLinkLabel::mousePressEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        // Accepting the press keeps it from going on to the parent widget. Down then holds for any
        // button, FLeftDown for the left one only.
        Event->accept();
        Down = true;
        FLeftDown = Event->button() == Qt::LeftButton;
        SetFontColor(FColorClick);
        if (PassesMouseDown() && OnMouseDown) {
            const QPoint at = Event->position().toPoint();
            OnMouseDown(this, Event->button(), Event->modifiers(), at.x(), at.y());
        }
    });
}

void TvbkCustomLinkLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        Event->accept();
        const QPoint at = Event->position().toPoint();
        // The flags are copied and cleared before the link is opened, so a handler that runs from
        // here on finds the label released.
        const bool wasDown = Down;
        const bool clicked = FLeftDown && Event->button() == Qt::LeftButton && rect().contains(at);
        Down = false;
        FLeftDown = false;
        if (at.x() < 0 || at.y() < 0 || at.y() > height() || at.x() > width()) {
            SetFontColor(FColorNormal);
        } else {
            // Any button opens the link, but OnClick below needs the left one, pressed and
            // released on the label. A release outside opens nothing and brings the normal colour
            // back.
            if (wasDown) {
                vbkShellOpen(LinkTarget());
            }
            SetFontColor(FColorMoveOver);
        }
        if (clicked && OnClick) {
            OnClick(this);
        }
    });
}
