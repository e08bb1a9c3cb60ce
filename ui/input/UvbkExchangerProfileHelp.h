// The page of the exchanger help dialogs ("Te Profile", "Tc Profile", "Tgc
// Profile"): on a white 640 x 417 page a picture of the temperatures of the
// refrigerant and of the secondary side over the exchanged capacity, with
// the temperature differences and the capacity marked by arrows and their
// names, the axis texts "Capacity" and "Temperature " (turned by 90
// degrees) and OK at the bottom.
#pragma once

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class TvbkRotateLabel;

// One marked difference: a double arrow between two points and its name in
// a box beside it.
struct TvbkExchangerHelpMark {
    std::string Name;
    std::string ObjectName;
    QPoint From;
    QPoint To;
    QRect Label;
};

// One curve with its name.
struct TvbkExchangerHelpCurve {
    std::vector<QPoint> Points;
    QColor Color;
    std::string Name;
    std::string ObjectName;
    QRect Label;
};

struct TvbkExchangerHelpFigure {
    std::string Caption;
    TvbkExchangerHelpCurve Refrigerant;
    TvbkExchangerHelpCurve Secondary;
    std::vector<TvbkExchangerHelpMark> Marks;
    // Dashed guides (from, to) that lead the arrows to the curves.
    std::vector<std::pair<QPoint, QPoint>> Guides;
};

// The picture: axes, the two curves, the guides and the arrows.
class TvbkExchangerHelpPicture : public QWidget {
public:
    TvbkExchangerHelpPicture(const TvbkExchangerHelpFigure& AFigure, QWidget* Parent);

    static constexpr int OriginX = 70;
    static constexpr int OriginY = 340;
    static constexpr int AxisRight = 610;
    static constexpr int AxisTop = 20;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TvbkExchangerHelpFigure FFigure;
};

class TvbkExchangerProfileHelpDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int PageWidth = 640;
    static constexpr int PageHeight = 417;

    // Owned by AOwner (the application's active window when null is
    // given), translated, centred on the screen.
    TvbkExchangerProfileHelpDlg(QWidget* AOwner, const TvbkExchangerHelpFigure& AFigure);

    TvbkExchangerHelpPicture* Picture;
    QLabel* LblCapacity;
    TvbkRotateLabel* LblTemperature;
    QPushButton* OKBtn;
};
