/*
 * Holds the list of system types and draws a schematic for each from a few shared layouts.
 * DrawSystemPicture writes the caption, picks the name of the heat rejection with Transcritical
 * and the arrangement with LayoutOf, and then places one or two closed loops with Stage. Types
 * that share a layout differ in their texts, not in their pipes. Both choices depend on the bare
 * type number, so a new type has to be entered in the list and checked against both functions.
 */
#include "SystemTypeArt.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace sysdiagrams {

namespace {

// Hot marks suction and discharge gas, Cold the liquid line. The boiler picture, which has no
// refrigerant lines, uses Heating and Cold for its water flow and return.
const QColor Hot(176, 32, 32);
const QColor Cold(32, 64, 176);
const QColor Heating(200, 110, 0);
const QColor Equipment(64, 64, 64);

// What a type's picture holds.
enum class TLayout { OneStage, TwoPacks, Cascade, TwoStage, HeatPump, CascadeHeatPump, Boiler };

// Types 4, 8, 9, 10, 15, 18, 19, 23 and 24 reach TwoStage through the default, and so would a
// number added later without a case.
TLayout LayoutOf(int Type)
{
    switch (Type) {
        case 0:
        case 1:
        case 14:
        case 16:
        case 21:
            return TLayout::OneStage;
        case 2:
        case 3:
        case 11:
        case 12:
            return TLayout::TwoPacks;
        case 5:
        case 6:
        case 7:
            return TLayout::Cascade;
        case 13:
        case 20:
            return TLayout::HeatPump;
        case 17:
            return TLayout::CascadeHeatPump;
        case 22:
            return TLayout::Boiler;
        default:
            return TLayout::TwoStage;
    }
}

// Decides between "Gas cooler" and "Condenser". Type 7 (cascade, CO2), 17 and 22 count as not
// transcritical, while any number from 23 up does.
bool Transcritical(int Type)
{
    return Type == 1 || Type == 4 || Type == 6 || (Type >= 14 && Type <= 16) || (Type >= 18 && Type <= 21) ||
           Type >= 23;
}

void Line(QPainter& P, QPoint A, QPoint B, const QColor& Colour)
{
    P.setPen(QPen(Colour, 2));
    P.drawLine(A, B);
}

void Arrow(QPainter& P, QPoint From, QPoint To, const QColor& Colour)
{
    Line(P, From, To, Colour);
    // The unit vector of the line, guarded against a zero length. For (60, 233) to (60, 166) it is
    // (0, -1), so the head's rear corners lie at (63.5, 173) and (56.5, 173).
    const QPointF d = QPointF(To - From) / std::max(1.0, QLineF(From, To).length());
    const QPointF n(-d.y(), d.x());
    const QPointF tip(To);
    P.setBrush(Colour);
    P.drawPolygon(QPolygonF({tip, tip - 7 * d + 3.5 * n, tip - 7 * d - 3.5 * n}));
    // The valve in Stage is drawn without setting a brush and would be filled if this one stayed.
    P.setBrush(Qt::NoBrush);
}

void Box(QPainter& P, const QRect& R, const QString& Text, const QColor& Fill)
{
    P.setPen(QPen(Equipment, 1.5));
    P.setBrush(Fill);
    P.drawRect(R);
    P.setBrush(Qt::NoBrush);
    P.setPen(Equipment);
    // Wrapping lets a long text such as "MT evaporators, flooded" use the height of a narrow box.
    P.drawText(R, Qt::AlignCenter | Qt::TextWordWrap, Text);
}

// The radius of 17 is repeated as an offset wherever a pipe meets the circle, so both have to
// change together.
void Compressor(QPainter& P, QPoint Centre, const QString& Label)
{
    P.setPen(QPen(Equipment, 1.5));
    P.setBrush(QColor(235, 235, 235));
    P.drawEllipse(Centre, 17, 17);
    P.setBrush(Qt::NoBrush);
    P.drawText(QRect(Centre.x() - 17, Centre.y() - 17, 34, 34), Qt::AlignCenter, Label);
}

QString EvaporatorText(const QString& Stage, bool Flooded)
{
    return Stage + (Flooded ? QStringLiteral(" evaporators, flooded") : QStringLiteral(" evaporators"));
}

// One stage: compressor on the left, heat rejection on top, the
// evaporator at Y below; gives the compressor's centre.
QPoint Stage(QPainter& P, int Left, int Top, int Bottom, const QString& Upper, const QColor& UpperFill,
             const QString& Lower, const QColor& LowerFill, const QString& Label)
{
    // The right edge of both boxes. With Left = 60 they span x 80 to 230, and the liquid line runs
    // at x = 250.
    const int right = Left + 170;
    Box(P, QRect(Left + 20, Top, 150, 26), Upper, UpperFill);
    Box(P, QRect(Left + 20, Bottom, 150, 26), Lower, LowerFill);
    // Top and Bottom are the upper edges of boxes 26 high, so 13 leads to their middle. Top 50 and
    // Bottom 230 give y 153, halfway between the box centres at 63 and 243.
    const QPoint comp(Left, (Top + Bottom) / 2 + 13);
    Compressor(P, comp, Label);
    // From here the loop is drawn in flow direction: discharge, liquid line, then suction back to
    // the compressor.
    Arrow(P, QPoint(Left, comp.y() - 17), QPoint(Left, Top + 13), Hot);
    Arrow(P, QPoint(Left, Top + 13), QPoint(Left + 20, Top + 13), Hot);
    Line(P, QPoint(right, Top + 13), QPoint(right + 20, Top + 13), Cold);
    Arrow(P, QPoint(right + 20, Top + 13), QPoint(right + 20, Bottom + 13), Cold);
    Arrow(P, QPoint(right + 20, Bottom + 13), QPoint(right, Bottom + 13), Cold);
    // A plain line, as the arrowhead belongs to the upward piece that ends at the compressor.
    Line(P, QPoint(Left + 20, Bottom + 13), QPoint(Left, Bottom + 13), Hot);
    Arrow(P, QPoint(Left, Bottom + 13), QPoint(Left, comp.y() + 17), Hot);
    // The expansion valve on the liquid line.
    const int vy = (Top + Bottom) / 2 + 13;
    P.setPen(QPen(Equipment, 1.5));
    // Taking the lower left corner before the lower right makes the sides cross at (right + 20,
    // vy), so four points give the valve's two triangles, centred on the liquid line.
    P.drawPolygon(QPolygon({QPoint(right + 12, vy - 8), QPoint(right + 28, vy - 8),
                            QPoint(right + 12, vy + 8), QPoint(right + 28, vy + 8)}));
    return comp;
}

}  // namespace

const std::vector<TSystemTypeArt>& SystemTypeArts()
{
    // The entries run from 0 to 24 without a gap, so an entry's index equals its type number. The
    // name goes into the picture's file name and the caption into its title; changing a name
    // therefore renames the file. The list is built once, and references to it stay valid until
    // the program ends.
    static const std::vector<TSystemTypeArt> arts = {
        {0, "OneStage", "One stage", true, false},
        {1, "OneStageTrans", "One stage transcritical", true, false},
        {2, "TwoOneStage", "Two one stage", true, true},
        {3, "TwoOneStageCommon", "Two one stage, common cond.", true, true},
        {4, "TwoStageTrans", "Two stage transcritical", true, true},
        {5, "TwoStageCascade", "Cascade", true, true},
        {6, "TwoStageCascadeTrans", "Cascade, transcritical", true, true},
        {7, "TwoStageCascadeCO2", "Cascade, CO2", true, true},
        {8, "TwoStageOpenIntercooler", "Two stage open intercooler", true, true},
        {9, "TwoStageClosedIntercooler", "Two stage closed intercooler", true, true},
        {10, "TwoStageLiquidInjection", "Two stage liquid injection", false, true},
        {11, "TwoOneStageSubCool", "Two one stage subcooling", true, true},
        {12, "TwoOneStageSubCoolCommon", "Two one stage, common cond. subcooling", true, true},
        {13, "OneStageHP", "Heat pump, subcritical", false, false},
        {14, "OneStageTransParallel", "One stage transcritical, parallel compression", false, false},
        {15, "TwoStageTransParallel", "Two stage transcritical, parallel compression", false, true},
        {16, "OneStageTransEjector", "One stage transcritical with ejector", false, false},
        {17, "TwoStageCascadeHP", "Cascade heat pump, subcritical", false, false},
        {18, "TwoStageTransEjector", "Two stage transcritical, ejector", false, true},
        {19, "TwoStageTransEjectorParallel", "Two stage transcritical, ejector, PC", false, true},
        {20, "OneStageTransHP", "Heat pump, transcritical", false, false},
        {21, "OneStageTransEjectorParallel", "One stage transcritical, ejector, parallel compression", false,
         false},
        {22, "Boiler", "Boiler system", false, false},
        {23, "TwoStageTransOpenIntercooler", "Two stage transcritical, open intercooler", true, true},
        {24, "TwoStageTransOpenIntercoolerParallel", "Two stage transcritical, open intercooler, PC", false,
         true},
    };
    return arts;
}

QString SystemPictureFileName(const TSystemTypeArt& Art, bool FloodedMT, bool FloodedLT)
{
    // Type 4 with only MT flooded gives "04_10_00_TwoStageTrans.png". The second digit of each
    // option pair stays 0 here. Each arg call fills the lowest marker left, so the calls must keep
    // this order.
    return QStringLiteral("%1_%2_%3_%4.png")
        .arg(Art.Type, 2, 10, QLatin1Char('0'))
        .arg(FloodedMT ? QStringLiteral("10") : QStringLiteral("00"))
        .arg(FloodedLT ? QStringLiteral("10") : QStringLiteral("00"))
        .arg(QString::fromLatin1(Art.Name));
}

QImage DrawSystemPicture(const TSystemTypeArt& Art, bool FloodedMT, bool FloodedLT)
{
    QImage image(SystemPictureWidth, SystemPictureHeight, QImage::Format_RGB32);
    // The pixels of a new QImage are undefined until filled.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    QFont title = font;
    title.setBold(true);
    title.setPixelSize(12);
    p.setFont(title);
    p.setPen(Equipment);
    p.drawText(QRect(8, 4, SystemPictureWidth - 16, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromLatin1(Art.Caption));
    // Back to the plain font, which the boxes and compressor labels take over from the painter.
    p.setFont(font);

    // Needed by every layout but the boiler's.
    const QString rejection =
        Transcritical(Art.Type) ? QStringLiteral("Gas cooler") : QStringLiteral("Condenser");
    const QColor hotFill(255, 225, 220);
    const QColor coldFill(220, 235, 255);
    // There is no default branch, so a new TLayout value without a case would leave just the
    // caption on the picture.
    switch (LayoutOf(Art.Type)) {
        case TLayout::OneStage:
            // A single stage has no LT evaporator, so FloodedLT has no effect on the drawing.
            Stage(p, 60, 50, 230, rejection, hotFill, EvaporatorText(QStringLiteral("MT"), FloodedMT),
                  coldFill, QStringLiteral("MT"));
            break;
        case TLayout::TwoPacks:
            // The two packs are separate loops one above the other. Types 3 and 12 share a
            // condenser, which is shown by giving both upper boxes the same text, not by joining
            // the pipes.
            Stage(p, 40, 40, 130,
                  Art.Type == 3 || Art.Type == 12 ? QStringLiteral("Common condenser") : rejection, hotFill,
                  EvaporatorText(QStringLiteral("MT"), FloodedMT), coldFill, QStringLiteral("MT"));
            Stage(p, 40, 180, 260,
                  Art.Type == 3 || Art.Type == 12 ? QStringLiteral("Common condenser") : rejection, hotFill,
                  EvaporatorText(QStringLiteral("LT"), FloodedLT), coldFill, QStringLiteral("LT"));
            break;
        case TLayout::Cascade:
            Stage(p, 60, 40, 130, rejection, hotFill, QStringLiteral("Cascade heat exchanger"),
                  QColor(235, 225, 250), QStringLiteral("MT"));
            // The lower box of the MT loop is taken by the cascade heat exchanger, so the MT
            // evaporators get a box of their own to the right.
            Box(p, QRect(290, 78, 100, 40), EvaporatorText(QStringLiteral("MT"), FloodedMT), coldFill);
        // Branches off the liquid line at y 66, above the valve, which starts at y 90.
        Arrow(p, QPoint(250, 66), QPoint(290, 90), Cold);
            // The same exchanger appears again as the LT loop's heat rejection, in the same fill
            // so that the two boxes read as one.
            Stage(p, 60, 180, 260, QStringLiteral("Cascade heat exchanger"), QColor(235, 225, 250),
                  EvaporatorText(QStringLiteral("LT"), FloodedLT), coldFill, QStringLiteral("LT"));
            break;
        case TLayout::TwoStage:
            Stage(p, 60, 40, 150, rejection, hotFill, EvaporatorText(QStringLiteral("MT"), FloodedMT),
                  coldFill, QStringLiteral("MT"));
            // Only the upper stage is a full loop; the LT compressor stands in line below the MT
            // one at x = 60.
            Compressor(p, QPoint(60, 250), QStringLiteral("LT"));
            // The LT discharge joins the MT suction line below the MT
            // compressor.
            Arrow(p, QPoint(60, 233), QPoint(60, 166), Hot);
            // Without an outline the junction dot keeps its radius of 3. It sits at y 163, where
            // the MT suction line turns up (Bottom 150 + 13), and the LT arrow ends at its lower
            // edge, y 166.
            p.setPen(Qt::NoPen);
            p.setBrush(Hot);
            p.drawEllipse(QPoint(60, 163), 3, 3);
            p.setBrush(Qt::NoBrush);
            Box(p, QRect(110, 240, 150, 26), EvaporatorText(QStringLiteral("LT"), FloodedLT), coldFill);
            // Ends at x 77, the right edge of the LT compressor's circle (60 + 17).
            Arrow(p, QPoint(110, 253), QPoint(77, 253), Hot);
            break;
        case TLayout::HeatPump:
            // The heat source replaces the evaporator text, so neither flooded flag changes this
            // picture.
            Stage(p, 60, 50, 230, QStringLiteral("Heating (") + rejection + QStringLiteral(")"),
                  QColor(255, 235, 200), QStringLiteral("Heat source"), coldFill, QStringLiteral("HP"));
            Arrow(p, QPoint(250, 40), QPoint(250, 50), Heating);
            break;
        case TLayout::CascadeHeatPump:
            // Type 17 is the one type with this layout and is not transcritical, so the box reads
            // "Heating (Condenser)".
            Stage(p, 60, 40, 130, QStringLiteral("Heating (") + rejection + QStringLiteral(")"),
                  QColor(255, 235, 200), QStringLiteral("Cascade heat exchanger"), QColor(235, 225, 250),
                  QStringLiteral("MT"));
            Stage(p, 60, 180, 260, QStringLiteral("Cascade heat exchanger"), QColor(235, 225, 250),
                  QStringLiteral("Heat source"), coldFill, QStringLiteral("LT"));
            break;
        case TLayout::Boiler:
            Box(p, QRect(130, 120, 140, 50), QStringLiteral("Boiler"), QColor(255, 235, 200));
            // The flow leaves the boiler upwards at x = 200 and the return comes down at x = 240,
            // both stopping below the label.
            Arrow(p, QPoint(200, 120), QPoint(200, 60), Heating);
            Arrow(p, QPoint(240, 60), QPoint(240, 120), Cold);
            p.setPen(Equipment);
            p.drawText(QRect(120, 36, 160, 20), Qt::AlignCenter, QStringLiteral("Heating water"));
            break;
    }
    return image;
}

}  // namespace sysdiagrams
