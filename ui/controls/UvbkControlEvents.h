// The event types of the controls. A control's events are public handler
// members named after the event (OnMouseDown, OnPaint); the control calls an
// assigned handler synchronously, with itself as Sender, and passes the
// parameters a handler may change by reference.
#pragma once

#include <QChar>
#include <QObject>
#include <QPoint>
#include <Qt>

#include <functional>

class QPainter;

// The keyboard modifiers held during the event.
using TShiftState = Qt::KeyboardModifiers;

using TNotifyEvent = std::function<void(QObject* Sender)>;
// X and Y are in the control's coordinates.
using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
// Key is a Qt key code (Qt::Key_Left); the handler may change it.
using TKeyEvent = std::function<void(QObject* Sender, int& Key, TShiftState Shift)>;
// Key is the typed character; the handler may change it (a null character
// swallows it).
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;
// Canvas is the painter of the control's current paint.
using TPaintEvent = std::function<void(QObject* Sender, QPainter& Canvas)>;
// MousePos in the control's coordinates, (-1, -1) when raised by keyboard;
// setting Handled keeps the standard menu away.
using TContextPopupEvent = std::function<void(QObject* Sender, QPoint MousePos, bool& Handled)>;
