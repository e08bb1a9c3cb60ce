/*
 * Reads and moves the screen pointer through QCursor, behind one shared service object built on
 * first use.
 */
#include "UvbkPlatformPointer.h"

#include <QCursor>

QPoint TvbkPlatformPointer::Pos()
{
    return QCursor::pos();
}

void TvbkPlatformPointer::SetPos(QPoint APos)
{
    QCursor::setPos(APos);
}

TvbkPointerService& vbkPlatformPointer()
{
    static TvbkPlatformPointer pointer;
    return pointer;
}
