// Stands in for the platform's image list: images of one size, drawn by
// index. Controls that show its images listen to OnChange (each change of
// the list) and to QObject::destroyed.
#pragma once

#include <QObject>
#include <QPixmap>

#include <vector>

class QPainter;

class TvbkImageList : public QObject {
    Q_OBJECT

public:
    TvbkImageList(int Width, int Height, QObject* Parent = nullptr);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FImages.size()); }
    // Adds the image scaled to the list's size and gives its index.
    int Add(const QPixmap& Image);
    void Clear();
    // The image at Index; a null pixmap outside the list.
    QPixmap Image(int Index) const;
    // Draws image Index with its top-left corner at (X, Y); disabled images
    // are drawn greyed. An index outside the list draws nothing.
    void Draw(QPainter& Canvas, int X, int Y, int Index, bool Enabled = true) const;

signals:
    void OnChange();

private:
    int FWidth;
    int FHeight;
    std::vector<QPixmap> FImages;
};
