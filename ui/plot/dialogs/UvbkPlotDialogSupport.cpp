/*
 * Applies a value's two flags to one control or to each of a list, and requires both flags before
 * an edit is stored.
 */
#include "UvbkPlotDialogSupport.h"

#include "vbkComType.h"

#include <QWidget>

void vbkFollowValue(QWidget* Control, const TvbkDialogValue& Value)
{
    Control->setEnabled(Value.Enabled());
    Control->setVisible(Value.Visible());
}

void vbkFollowValue(std::initializer_list<QWidget*> Controls, const TvbkDialogValue& Value)
{
    for (QWidget* control : Controls) {
        vbkFollowValue(control, Value);
    }
}

bool vbkWriteBack(const TvbkDialogValue& Value)
{
    return Value.Enabled() && Value.Visible();
}
