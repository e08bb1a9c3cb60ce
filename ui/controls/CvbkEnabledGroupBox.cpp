/*
 * Hands the box's enabled state to TvbkEnabledChildren from two places, the setEnabled here and
 * changeEvent.
 */
#include "CvbkEnabledGroupBox.h"

#include "UvbkEventBoundary.h"

TvbkEnabledGroupBox::TvbkEnabledGroupBox(QWidget* Parent)
    : QGroupBox(Parent), TvbkEnabledChildren(static_cast<QWidget&>(*this))
{
}

TvbkEnabledGroupBox::TvbkEnabledGroupBox(const QString& Title, QWidget* Parent)
    : QGroupBox(Title, Parent), TvbkEnabledChildren(static_cast<QWidget&>(*this))
{
}

void TvbkEnabledGroupBox::setEnabled(bool Value)
{
    // QWidget::setEnabled is not virtual: a call through a QWidget pointer bypasses this one.
    QGroupBox::setEnabled(Value);
    Apply();
}

void TvbkEnabledGroupBox::changeEvent(QEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QGroupBox::changeEvent(Event);
        Changed(*Event);
    });
}
