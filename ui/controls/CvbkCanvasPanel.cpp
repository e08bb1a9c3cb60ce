/*
 * Passes the painting and the keys of a panel to handlers set from outside. Taking a key needs two
 * steps while the panel has the focus: accepting the shortcut override makes Qt deliver the key as
 * an ordinary press, and that press then goes to OnKeyDown and ends there. Without that handler,
 * presses reach keyPressEvent and its character handler.
 */
#include "CvbkCanvasPanel.h"

#include "UvbkEventBoundary.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// The keys that would otherwise move the focus or press a dialog's button.
bool IsDialogKey(int Key)
{
    switch (Key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}

}  // namespace

TvbkCanvasPanel::TvbkCanvasPanel(QWidget* Parent) : TvbkPanel(Parent)
{
    SetParentBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

void TvbkCanvasPanel::Paint(QPainter& Canvas)
{
    TvbkPanel::Paint(Canvas);
    if (OnPaint) {
        // Pen, brush, font or clipping changed by the handler are undone afterwards, so they do
        // not reach later painting.
        Canvas.save();
        OnPaint(this, Canvas);
        Canvas.restore();
    }
}

bool TvbkCanvasPanel::event(QEvent* Event)
{
    return vbkEventBoundary(this, [&]() -> bool {
        // Only keys pressed on the panel itself: those a focused child left
        // unhandled take their usual way.
        if (OnKeyDown && hasFocus() && Event->type() == QEvent::ShortcutOverride &&
            IsDialogKey(static_cast<QKeyEvent*>(Event)->key())) {
            Event->accept();
            return true;
        }
        // Returning here keeps the press from the base class, which would move the focus on Tab,
        // and from keyPressEvent, so OnKeyPress stays silent.
        if (OnKeyDown && hasFocus() && Event->type() == QEvent::KeyPress) {
            auto* keyEvent = static_cast<QKeyEvent*>(Event);
            int key = keyEvent->key();
            Event->accept();
            OnKeyDown(this, key, keyEvent->modifiers());
            return true;
        }
        return TvbkPanel::event(Event);
    });
}

void TvbkCanvasPanel::keyPressEvent(QKeyEvent* Event)
{
    vbkEventBoundary(this, [&] {
        const QString text = Event->text();
        // Keys that type nothing, such as the arrows, have an empty text.
        if (OnKeyPress && !text.isEmpty()) {
            QChar key = text.front();
            OnKeyPress(this, key);
        }
        TvbkPanel::keyPressEvent(Event);
    });
}

void TvbkCanvasPanel::keyReleaseEvent(QKeyEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (OnKeyUp) {
            int key = Event->key();
            OnKeyUp(this, key, Event->modifiers());
        }
        TvbkPanel::keyReleaseEvent(Event);
    });
}
