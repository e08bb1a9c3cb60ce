// The common behaviour of the link labels (TURLLabel, TvbkEMailLabel): a
// label whose font follows the mouse (ColorMoveOver and underlined while the
// mouse is over it, ColorClick while a button is held on it, ColorNormal
// and plain once it leaves) and which opens its target when a button is
// released on it after a press. A disabled label gets no mouse events and is
// drawn greyed.
#pragma once

#include "UvbkControlEvents.h"

#include <QColor>
#include <QLabel>

class TvbkCustomLinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor ColorNormal READ ColorNormal WRITE SetColorNormal)
    Q_PROPERTY(QColor ColorMoveOver READ ColorMoveOver WRITE SetColorMoveOver)
    Q_PROPERTY(QColor ColorClick READ ColorClick WRITE SetColorClick)

public:
    QColor ColorNormal() const { return FColorNormal; }
    // Stores the colour and gives the font that colour.
    void SetColorNormal(const QColor& Value);
    QColor ColorMoveOver() const { return FColorMoveOver; }
    void SetColorMoveOver(const QColor& Value) { FColorMoveOver = Value; }
    QColor ColorClick() const { return FColorClick; }
    void SetColorClick(const QColor& Value) { FColorClick = Value; }

    // The colour the text is drawn in while the label is enabled.
    QColor FontColor() const;
    // True while a button pressed on the label has not been released.
    bool IsDown() const { return Down; }

    // Raised by a press of any button (by the link label only).
    TMouseEvent OnMouseDown;
    // Never raised: the labels keep the release for themselves.
    TMouseEvent OnMouseUp;
    // A left-button click on the label, as on any label.
    TNotifyEvent OnClick;

protected:
    // ColorNormal is stored as given, without touching the font.
    TvbkCustomLinkLabel(QWidget* Parent, const QColor& InitialColorNormal);

    // The text handed to the shell.
    virtual QString LinkTarget() const = 0;
    // Whether a press raises OnMouseDown.
    virtual bool PassesMouseDown() const = 0;

    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

    QColor FColorNormal;
    QColor FColorMoveOver;
    QColor FColorClick;
    bool Down = false;

private:
    void SetFontColor(const QColor& Color);
    void SetUnderlineOnly(bool Underline);
    bool FLeftDown = false;
};
