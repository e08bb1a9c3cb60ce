/*
 * Hands each paint event to OnPaint with a fresh painter, which is created only when a handler is
 * set.
 */
#include "UvbkPlatformPaintBox.h"

#include "UvbkEventBoundary.h"

#include <QPainter>

TvbkPaintBox::TvbkPaintBox(QWidget* Parent) : QWidget(Parent) {}

void TvbkPaintBox::paintEvent(QPaintEvent* /*Event*/)
{
    vbkEventBoundary(this, [&] {
        if (OnPaint) {
            QPainter painter(this);
            OnPaint(this, painter);
        }
    });
}
