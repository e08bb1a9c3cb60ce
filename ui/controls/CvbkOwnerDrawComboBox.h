// The combo box the colour, font and line pickers build on: the common
// events of the platform's combo box and, when owner-drawn, entries of a
// fixed height that the derived box paints itself, in the list and in the
// closed box.
#pragma once

#include "UvbkControlEvents.h"

#include <QComboBox>

class TvbkOwnerDrawComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)

public:
    explicit TvbkOwnerDrawComboBox(QWidget* Parent = nullptr);

    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);

    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // Paints entry Index into Rect; Selected: the entry is highlighted. The
    // painter's brush colour is the entry's background.
    virtual void DrawItem(QPainter& Painter, const QRect& Rect, int Index, bool Selected);

protected:
    // Turns owner drawing on (the constructors of the derived boxes).
    void SetOwnerDraw(bool Value);
    bool OwnerDraw() const { return FOwnerDraw; }
    // Room an owner-drawn entry needs beside its text (a swatch, a glyph, a
    // line), added to the width the box asks for.
    virtual int ItemExtraWidth() const { return 0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void paintEvent(QPaintEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    bool FOwnerDraw = false;
    int FItemHeight = 16;
};
