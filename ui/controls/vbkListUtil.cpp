#include "vbkListUtil.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace {
const char* const ExtentProperty = "vbkHorzExtent";
}

int FitListBoxHorzExtent(QListWidget& List, bool AddScrollBar)
{
    const QFontMetrics metrics(List.font());
    int widest = 0;
    for (int i = 0; i < List.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(List.item(i)->text()));
    if (AddScrollBar)
        widest += List.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &List) + 5;
    const int extent = widest & 0xFFFF;
    List.setProperty(ExtentProperty, extent);
    List.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return extent;
}

int ListBoxHorzExtent(const QListWidget& List)
{
    return List.property(ExtentProperty).toInt();
}
