/*
 * Gives the label its translated caption and builds the mailto: target, using the caption when no
 * address is set.
 */
#include "CvbkEMailLabel.h"

#include "UvbkTranslate.h"

#include <QPalette>

TvbkEMailLabel::TvbkEMailLabel(QWidget* Parent)
    : TvbkCustomLinkLabel(Parent, QPalette().color(QPalette::Active, QPalette::WindowText))
{
    setText(vbkTranslate("Email"));
}

QString TvbkEMailLabel::LinkTarget() const
{
    return QStringLiteral("mailto:") + (FEMail.isEmpty() ? text() : FEMail);
}
