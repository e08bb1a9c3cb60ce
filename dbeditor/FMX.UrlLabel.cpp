/*
 * Hover events switch the underline of a blue label through one helper, and a left press hands the
 * stored target to the URL opener.
 */
#include "FMX.UrlLabel.h"

#include "UrlOpen.h"
#include "UvbkEventBoundary.h"

#include <QMouseEvent>

TFmxUrlLabel::TFmxUrlLabel(QWidget* Owner) : QLabel(Owner)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255, 255));
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void TFmxUrlLabel::mousePressEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        if (Event->button() == Qt::LeftButton)
            TUrlOpen::Open(targetUrl);
    });
}

void TFmxUrlLabel::enterEvent(QEnterEvent* /*Event*/)
{
    SetUnderline(true);
}

void TFmxUrlLabel::leaveEvent(QEvent* /*Event*/)
{
    SetUnderline(false);
}

void TFmxUrlLabel::SetUnderline(bool Value)
{
    // Only the underline of the copied font changes, so family and size stay.
    QFont f = font();
    f.setUnderline(Value);
    setFont(f);
}
