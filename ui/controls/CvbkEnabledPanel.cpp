/*
 * Tells TvbkEnabledChildren of the panel's enabled state after the panel itself has taken it, from
 * setEnabled and from changeEvent.
 */
#include "CvbkEnabledPanel.h"

#include "UvbkEventBoundary.h"

TvbkCustomEnabledPanel::TvbkCustomEnabledPanel(QWidget* Parent)
    : TvbkPanel(Parent), TvbkEnabledChildren(static_cast<QWidget&>(*this))
{
}

void TvbkCustomEnabledPanel::setEnabled(bool Value)
{
    TvbkPanel::setEnabled(Value);
    Apply();
}

void TvbkCustomEnabledPanel::changeEvent(QEvent* Event)
{
    vbkEventBoundary(this, [&] {
        TvbkPanel::changeEvent(Event);
        Changed(*Event);
    });
}

TvbkEnabledPanel::TvbkEnabledPanel(QWidget* Parent) : TvbkCustomEnabledPanel(Parent) {}
