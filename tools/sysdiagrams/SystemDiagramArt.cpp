/*
 * Paints one refrigeration stage from fixed pixel coordinates. DrawDiagram first draws the heat
 * rejection chosen by the condenser code, then Cycle adds the part that is the same for all codes.
 * The two halves meet only through agreed points, the coil's edges at (60, 70) and (160, 70), so
 * moving one means moving the other. The helpers set their own pen and leave the brush empty,
 * which later outline shapes depend on.
 */
#include "SystemDiagramArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace sysdiagrams {

namespace {

// Used for both suction and discharge gas; Liquid takes over from the condenser outlet to the
// evaporator.
const QColor Refrigerant(176, 32, 32);
const QColor Liquid(32, 64, 176);
const QColor Water(0, 128, 160);
const QColor Equipment(64, 64, 64);

void Arrow(QPainter& P, QPoint From, QPoint To, const QColor& Colour)
{
    P.setPen(QPen(Colour, 2));
    P.drawLine(From, To);
    // The unit vector along the line; the lower bound of 1.0 keeps a zero-length arrow from
    // dividing by zero.
    const QPointF d = QPointF(To - From) / std::max(1.0, QLineF(From, To).length());
    const QPointF n(-d.y(), d.x());
    const QPointF tip(To);
    QPolygonF head;
    // The head is 6 long and 6 wide. For (40, 202) to (40, 167), d is (0, -1) and n is (1, 0),
    // which puts the rear corners at (43, 173) and (37, 173).
    head << tip << tip - 6 * d + 3 * n << tip - 6 * d - 3 * n;
    P.setBrush(Colour);
    P.drawPolygon(head);
    // Fan draws its circle without setting a brush, so a fill left here would colour it.
    P.setBrush(Qt::NoBrush);
}

void Box(QPainter& P, const QRect& R, const QString& Text, const QColor& Fill)
{
    P.setPen(QPen(Equipment, 1.5));
    P.setBrush(Fill);
    P.drawRect(R);
    P.setBrush(Qt::NoBrush);
    // Text takes the pen's colour, and the frame's wide pen is no longer needed.
    P.setPen(Equipment);
    P.drawText(R, Qt::AlignCenter, Text);
}

void Fan(QPainter& P, QPoint Centre)
{
    P.setPen(QPen(Equipment, 1.2));
    P.drawEllipse(Centre, 9, 9);
    P.drawLine(Centre + QPoint(-7, -3), Centre + QPoint(7, 3));
    P.drawLine(Centre + QPoint(-3, 7), Centre + QPoint(3, -7));
}

// The refrigeration cycle below the heat rejection, which leaves the
// condenser inlet at (60, 70) and the outlet at (160, 70).
void Cycle(QPainter& P, bool HeatRecovery)
{
    // Evaporator.
    Box(P, QRect(55, 190, 110, 24), QStringLiteral("Evaporator"), QColor(220, 235, 255));
    // Compressor.
    P.setPen(QPen(Equipment, 1.5));
    // The circle spans y 134 to 166, which is where the discharge line starts and the suction
    // arrow stops just short.
    P.setBrush(QColor(235, 235, 235));
    P.drawEllipse(QPoint(40, 150), 16, 16);
    P.setBrush(Qt::NoBrush);
    P.drawText(QRect(24, 142, 32, 16), Qt::AlignCenter, QStringLiteral("C"));
    // Suction line, evaporator to compressor.
    Arrow(P, QPoint(55, 202), QPoint(40, 202), Refrigerant);
    Arrow(P, QPoint(40, 202), QPoint(40, 167), Refrigerant);
    // Discharge line, optionally through the heat-recovery exchanger.
    if (HeatRecovery) {
        Arrow(P, QPoint(40, 134), QPoint(40, 122), Refrigerant);
        // The exchanger is centred on the discharge line at x = 40, and the line is split into the
        // pieces below and above it.
        Box(P, QRect(22, 98, 36, 24), QStringLiteral("HR"), QColor(255, 225, 200));
        P.setPen(QPen(Water, 2));
        P.drawLine(QPoint(6, 104), QPoint(22, 104));
        P.drawLine(QPoint(6, 116), QPoint(22, 116));
        Arrow(P, QPoint(40, 98), QPoint(40, 70), Refrigerant);
    } else {
        Arrow(P, QPoint(40, 134), QPoint(40, 70), Refrigerant);
    }
    Arrow(P, QPoint(40, 70), QPoint(60, 70), Refrigerant);
    // Liquid line with the expansion valve.
    Arrow(P, QPoint(160, 70), QPoint(185, 70), Liquid);
    Arrow(P, QPoint(185, 70), QPoint(185, 140), Liquid);
    P.setPen(QPen(Equipment, 1.5));
    QPolygon valve;
    // The outline passes the centre (185, 150) twice, giving two triangles tip to tip. The liquid
    // line stops at y 140 and resumes at 160 to leave room for them.
    valve << QPoint(177, 140) << QPoint(193, 140) << QPoint(185, 150) << QPoint(177, 160) << QPoint(193, 160)
          << QPoint(185, 150);
    P.drawPolygon(valve);
    Arrow(P, QPoint(185, 160), QPoint(185, 202), Liquid);
    Arrow(P, QPoint(185, 202), QPoint(165, 202), Liquid);
}

// A refrigerant coil from (60, 58) to (160, 82).
void Coil(QPainter& P, const QString& Text, const QColor& Fill)
{
    // The vertical middle is y 70, the height at which Cycle attaches its lines.
    Box(P, QRect(60, 58, 100, 24), Text, Fill);
}

// A water or brine loop from the exchanger at the top of the coil up to a
// cooler drawn by the caller at y 10..40.
void Loop(QPainter& P)
{
    // Warm water leaves the coil at x = 80 and returns at x = 140; a cooler has to span both at y
    // 40.
    Arrow(P, QPoint(80, 58), QPoint(80, 40), Water);
    Arrow(P, QPoint(140, 40), QPoint(140, 58), Water);
}

}  // namespace

QStringList CondenserCodes()
{
    // These must match the literals compared in DrawDiagram; a code without a branch there gets an
    // unlabelled coil.
    return {QStringLiteral("AC"), QStringLiteral("DC"), QStringLiteral("EC"),
            QStringLiteral("CT"), QStringLiteral("WC"), QStringLiteral("HC")};
}

QString DiagramFileName(const QString& Code, bool HeatRecovery)
{
    // "DC" with heat recovery gives "DC_HR.bmp".
    return Code + (HeatRecovery ? QStringLiteral("_HR") : QString()) + QStringLiteral(".bmp");
}

QImage DrawDiagram(const QString& Code, bool HeatRecovery)
{
    QImage image(DiagramWidth, DiagramHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter P(&image);
    P.setRenderHint(QPainter::Antialiasing, true);
    QFont font = P.font();
    font.setPixelSize(10);
    P.setFont(font);

    // The comparison is exact and case-sensitive, so "ac" ends in the last branch.
    if (Code == QLatin1String("AC")) {
        Coil(P, QStringLiteral("Air cooled"), QColor(255, 235, 235));
        for (int x : {85, 110, 135}) {
            Fan(P, QPoint(x, 40));
        }
        Arrow(P, QPoint(110, 26), QPoint(110, 8), Equipment);
    } else if (Code == QLatin1String("DC") || Code == QLatin1String("HC")) {
        Coil(P, QStringLiteral("Condenser"), QColor(255, 235, 235));
        Loop(P);
        const bool hybrid = Code == QLatin1String("HC");
        Box(P, QRect(70, 14, 80, 26), hybrid ? QStringLiteral("Hybrid cooler") : QStringLiteral("Dry cooler"),
            QColor(225, 245, 250));
        Fan(P, QPoint(175, 27));
        if (hybrid) {
            // The wetted pads in front of the coil.
            P.setPen(QPen(Water, 1.5, Qt::DashLine));
            P.drawLine(QPoint(64, 12), QPoint(64, 42));
            P.drawLine(QPoint(156, 12), QPoint(156, 42));
        }
    } else if (Code == QLatin1String("EC")) {
        Coil(P, QStringLiteral("Evaporative"), QColor(255, 235, 235));
        P.setPen(QPen(Water, 1.5));
        // Gives six sprays, at x 70, 86, 102, 118, 134 and 150, each of two strokes spreading
        // downwards from the pipe.
        for (int x = 70; x <= 150; x += 16) {
            P.drawLine(QPoint(x, 46), QPoint(x - 3, 54));
            P.drawLine(QPoint(x, 46), QPoint(x + 3, 54));
        }
        P.drawLine(QPoint(65, 44), QPoint(155, 44));
        Fan(P, QPoint(110, 26));
        Box(P, QRect(60, 86, 100, 8), QString(), QColor(200, 230, 245));
    } else if (Code == QLatin1String("CT")) {
        Coil(P, QStringLiteral("Condenser"), QColor(255, 235, 235));
        Loop(P);
        QPolygon tower;
        // The base runs from x 78 to 142 at y 40, so both pipes of Loop end on it.
        tower << QPoint(78, 40) << QPoint(142, 40) << QPoint(132, 8) << QPoint(88, 8);
        P.setPen(QPen(Equipment, 1.5));
        P.setBrush(QColor(225, 245, 250));
        P.drawPolygon(tower);
        P.setBrush(Qt::NoBrush);
        P.drawText(QRect(78, 14, 64, 24), Qt::AlignCenter, QStringLiteral("Tower"));
    } else if (Code == QLatin1String("WC")) {
        Coil(P, QStringLiteral("Water cooled"), QColor(255, 235, 235));
        // Drawn here instead of by Loop because the flow is the other way round: water enters at x
        // = 80 and leaves at x = 140.
        Arrow(P, QPoint(80, 30), QPoint(80, 58), Water);
        Arrow(P, QPoint(140, 58), QPoint(140, 30), Water);
        P.setPen(Water);
        P.drawText(QRect(60, 14, 100, 14), Qt::AlignCenter, QStringLiteral("Water in / out"));
    } else {
        Coil(P, QString(), QColor(255, 235, 235));
    }
    Cycle(P, HeatRecovery);
    // Ends painting before the image is handed to the caller.
    P.end();
    return image;
}

}  // namespace sysdiagrams
