/*
 * A blue link label whose target falls back on its caption.
 */
#include "URLLabel.h"

TURLLabel::TURLLabel(QWidget* Parent) : TvbkCustomLinkLabel(Parent, Qt::blue)
{
    SetColorNormal(Qt::blue);
}

QString TURLLabel::LinkTarget() const
{
    return FURL.isEmpty() ? text() : FURL;
}
