/*
 * Reads the scroll-bar width from the application style and sets the least width of a combo box's
 * list.
 */
#include "UvbkPlatformWindowSystem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QVariant>

namespace {
const char* const DroppedWidthProperty = "vbkDroppedWidth";
}

int vbkVScrollBarMetric()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void vbkSetComboDroppedWidth(QComboBox& Combo, int Width)
{
    // The width is stored on the combo box itself, so it can be read back as set, even without a
    // view.
    Combo.setProperty(DroppedWidthProperty, Width);
    if (Combo.view() != nullptr) {
        Combo.view()->setMinimumWidth(Width);
    }
}

int vbkComboDroppedWidth(const QComboBox& Combo)
{
    const QVariant v = Combo.property(DroppedWidthProperty);
    return v.isValid() ? v.toInt() : 0;
}
