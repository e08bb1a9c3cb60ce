/*
 * Keeps pixmaps of one fixed size and paints them by index. Images are fitted on entry, so drawing
 * needs no scaling, and the range check in Image serves Draw as well.
 */
#include "UvbkImageList.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TvbkImageList::TvbkImageList(int Width, int Height, QObject* Parent)
    : QObject(Parent), FWidth(Width), FHeight(Height)
{
}

int TvbkImageList::Add(const QPixmap& Image)
{
    // Another size is stretched without keeping its proportions: 32 x 16 in a 16 x 16 list is
    // halved in width only.
    FImages.push_back(Image.size() == QSize(FWidth, FHeight)
                          ? Image
                          : Image.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    emit OnChange();
    return Count() - 1;
}

void TvbkImageList::Clear()
{
    FImages.clear();
    emit OnChange();
}

QPixmap TvbkImageList::Image(int Index) const
{
    return Index >= 0 && Index < Count() ? FImages[static_cast<size_t>(Index)] : QPixmap();
}

void TvbkImageList::Draw(QPainter& Canvas, int X, int Y, int Index, bool Enabled) const
{
    QPixmap image = Image(Index);
    if (image.isNull())
        return;
    if (!Enabled) {
        QStyleOption option;
        option.palette = QApplication::palette();
        image = QApplication::style()->generatedIconPixmap(QIcon::Disabled, image, &option);
    }
    Canvas.drawPixmap(X, Y, image);
}
