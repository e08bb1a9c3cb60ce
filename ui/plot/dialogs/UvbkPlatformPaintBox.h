// Stands in for the platform's paint box: a plain drawing area of a dialog
// on which its owner draws (a sample or a preview) whenever it paints.
#pragma once

#include "UvbkControlEvents.h"

#include <QWidget>

class TvbkPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TvbkPaintBox(QWidget* Parent = nullptr);

    // Called with the painter of every paint, inside the event boundary.
    TPaintEvent OnPaint;

protected:
    void paintEvent(QPaintEvent* Event) override;
};
