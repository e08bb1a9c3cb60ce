/*
 * Shows a fixed-size clickable picture whose left click runs a replaceable callback, which starts
 * out as opening the product page.
 */
#include "CMakersMarkLabel.h"

#include "DQuelvorSplash.h"
#include "UQuelvorWebAddresses.h"
#include "UvbkEventBoundary.h"
#include "UvbkShellOpen.h"

#include <QMouseEvent>

TMakersMarkLabel::TMakersMarkLabel(QWidget* Parent) : QLabel(Parent), OnClick(&TMakersMarkLabel::OpenProductPage)
{
    setPixmap(MakersMark());
    setFixedSize(100, 47);
    setCursor(Qt::PointingHandCursor);
}

void TMakersMarkLabel::OpenProductPage()
{
    vbkShellOpen(QString::fromStdString(QuelvorWebAddresses().ProductPageAddress));
}

void TMakersMarkLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    vbkEventBoundary(this, [&] {
        // Letting go outside the label is no click, and an emptied OnClick also leaves the event
        // to QLabel.
        if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()) && OnClick)
            OnClick();
        else
            QLabel::mouseReleaseEvent(Event);
    });
}
