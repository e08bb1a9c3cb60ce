/*
 * Turns the state-point rows of a system type into text lines and paints them, numbered, under a
 * half-size schematic. vbkStatePointRows supplies an MT and an LT point number per row;
 * StatePointKey picks the stage, looks the place up in the map that fits the type and returns the
 * lines in row order. DrawStatePointPicture fetches the rows a second time, because row k decides
 * the marker colour beside line k. Key and rows must therefore be asked for with the same type and
 * the same FloodedMT.
 */
#include "StatePointArt.h"

#include "Zav.Pack.StatePointRows.h"

#include <QPainter>

#include <algorithm>
#include <map>

namespace sysdiagrams {

namespace {

using TPlaces = std::map<int, const char*>;

// The single-stage cycle (and every LT stage below an MT cycle).
const TPlaces& StandardPlaces()
{
    // Built on the first call and kept until the program ends, so MTPlaces and LTPlaces can hand
    // out its address.
    static const TPlaces places = {
        {1, "suction, after the IHX"},
        {2, "compressor outlet"},
        {3, "condenser inlet"},
        {4, "condenser outlet"},
        {5, "liquid after the IHX"},
        {6, "end of the liquid line"},
        {7, "evaporator inlet"},
        {8, "evaporator outlet"},
        {9, "non-useful superheat"},
        {10, "end of heat recovery"},
        {11, "end of the suction line"},
        {12, "after the accumulator"},
    };
    return places;
}

// The transcritical cycle with receiver and gas bypass.
const TPlaces& BypassPlaces()
{
    // Points 3 and 18 to 20 have no entry, so a row with point 3 would read "MT: state point 3".
    static const TPlaces places = {
        {1, "suction, after the IHX"},
        {2, "compressor discharge"},
        {4, "gas-cooler outlet"},
        {5, "HP gas after the IHX"},
        {6, "liquid from the receiver"},
        {7, "evaporator inlet"},
        {8, "evaporator outlet"},
        {9, "non-useful superheat"},
        {10, "receiver inlet"},
        {11, "receiver liquid"},
        {12, "receiver vapour"},
        {13, "flash gas after bypass"},
        {14, "suction before the IHX"},
        {15, "parallel discharge"},
        {16, "gas-cooler inlet"},
        {17, "end of heat recovery"},
        {21, "LT discharge + MT gas"},
    };
    return places;
}

// The transcritical cycles with an ejector.
const TPlaces& EjectorPlaces()
{
    // This cycle has its own numbering: 3 is the end of heat recovery here but the condenser inlet
    // in the standard map. A type sent to the wrong map would still get plausible text.
    static const TPlaces places = {
        {1, "suction, after the IHX"},
        {2, "compressor discharge"},
        {3, "end of heat recovery"},
        {4, "gas-cooler outlet"},
        {5, "motive inlet, after IHX"},
        {6, "liquid to evaporators"},
        {7, "evaporator inlet"},
        {8, "evaporator outlet"},
        {9, "ejector suction"},
        {10, "ejector outlet"},
        {11, "receiver liquid"},
        {12, "receiver vapour"},
        {13, "vapour to compressors"},
        {14, "suction before the IHX"},
        {15, "parallel discharge"},
        {16, "gas-cooler inlet"},
        {17, "ejector suction inlet"},
    };
    return places;
}

// The places of the MT cycle by type; none where the key names the point
// by its number only.
const TPlaces* MTPlaces(int Type)
{
    switch (Type) {
        case stOneStage:
        case stOneStageHP:
            return &StandardPlaces();
        case stOneStageTrans:
        case stTwoStageTrans:
        case stOneStageTransParallel:
        case stTwoStageTransParallel:
            return &BypassPlaces();
        case stOneStageTransEjector:
        case stTwoStageTransEjector:
        case stTwoStageTransEjectorParallel:
        case stOneStageTransEjectorParallel:
            return &EjectorPlaces();
        // Null is a valid answer: KeyLine then writes the bare point number.
        default:
            return nullptr;
    }
}

// The LT stage below a transcritical MT cycle is a single-stage cycle.
const TPlaces* LTPlaces(int Type)
{
    switch (Type) {
        case stTwoStageTrans:
        case stTwoStageTransParallel:
        case stTwoStageTransEjector:
        case stTwoStageTransEjectorParallel:
            return &StandardPlaces();
        default:
            return nullptr;
    }
}

// A null map and a point absent from the map end in the same fallback, so a row gets a line either
// way.
std::string KeyLine(const char* Stage, int Point, const TPlaces* Places)
{
    if (Places != nullptr) {
        const auto found = Places->find(Point);
        if (found != Places->end())
            return std::string(Stage) + ": " + found->second;
    }
    return std::string(Stage) + ": state point " + std::to_string(Point);
}

}  // namespace

bool HasStatePoints(int Type)
{
    // The range test stands first so that a number outside 0 to 24 is never cast to the enum. Rows
    // are counted for the non-flooded case only.
    return Type >= 0 && Type <= 24 && vbkStatePointRows(static_cast<TvbkSystemType>(Type), false).Count() > 0;
}

// Type is cast without a range test here, so it has to be a valid system type number.
std::vector<std::string> StatePointKey(int Type, bool FloodedMT)
{
    const TvbkStatePointRows rows = vbkStatePointRows(static_cast<TvbkSystemType>(Type), FloodedMT);
    std::vector<std::string> key;
    for (int k = 0; k < rows.Count(); ++k) {
        const int m = rows.MT[static_cast<std::size_t>(k)];
        const int l = rows.LT[static_cast<std::size_t>(k)];
        // An MT number of 1 or more claims the row, even if an LT number is set too; anything
        // lower makes it an LT row.
        key.push_back(m >= 1 ? KeyLine("MT", m, MTPlaces(Type)) : KeyLine("LT", l, LTPlaces(Type)));
    }
    return key;
}

QString StatePointPictureFileName(const TSystemTypeArt& Art, bool FloodedMT, bool FloodedLT)
{
    // The name equals that of the system picture for the same choices, so the two sets need
    // separate folders or one overwrites the other.
    return SystemPictureFileName(Art, FloodedMT, FloodedLT);
}

QImage DrawStatePointPicture(const TSystemTypeArt& Art, bool FloodedMT, bool FloodedLT)
{
    QImage image(StatePointPictureWidth, StatePointPictureHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter p(&image);
    // Filters the schematic as it is scaled down; without it thin lines could drop out.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The system's schematic at half its size, centred at the top.
    const QImage schematic = DrawSystemPicture(Art, FloodedMT, FloodedLT);
    const QSize half = schematic.size() / 2;
    p.drawImage(QRect(QPoint((StatePointPictureWidth - half.width()) / 2, 0), half), schematic);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(9);
    const QColor text(64, 64, 64);
    const QColor mt(32, 64, 176);
    const QColor lt(0, 128, 96);
    const int size = 10;
    // The row number in a circle of its stage's colour, as the table's
    // first column gives it.
    const auto marker = [&](QPoint At, int Number, bool LT) {
        const QRect circle(At, QSize(size, size));
        p.setPen(QPen(LT ? lt : mt, 1));
        p.setBrush(LT ? QColor(215, 245, 232) : QColor(220, 235, 255));
        p.drawEllipse(circle);
        p.setBrush(Qt::NoBrush);
        QFont digits = font;
        // Two digits need the smaller size to fit the 10-pixel circle.
        digits.setPixelSize(Number >= 10 ? 6 : 7);
        p.setFont(digits);
        // Number 0 leaves the circle empty, which the colour legend uses.
        if (Number > 0)
            p.drawText(circle, Qt::AlignCenter, QString::number(Number));
        // The font is put back for the caller, but the pen keeps the stage colour, so callers set
        // the text pen after each marker.
        p.setFont(font);
    };
    const TvbkStatePointRows rows = vbkStatePointRows(static_cast<TvbkSystemType>(Art.Type), FloodedMT);
    const std::vector<std::string> key = StatePointKey(Art.Type, FloodedMT);
    // The key below the schematic in two columns, filled down.
    const int perColumn = static_cast<int>((key.size() + 1) / 2);
    const int top = half.height() + 4;
    // Rows close up when the key is long: with top at 200 and 9 rows per column, 90 / 9 gives a
    // step of 10 instead of 12. The lower bound of 1 avoids a division by zero for an empty key.
    const int step = std::min(12, (StatePointPictureHeight - top - 2) / std::max(1, perColumn));
    const int column = StatePointPictureWidth / 2;
    bool hasLT = false;
    for (std::size_t k = 0; k < key.size(); ++k) {
        // With 13 lines perColumn is 7, so k = 6 ends the left column and k = 7 starts the right
        // one at r = 0.
        const int c = static_cast<int>(k) / std::max(1, perColumn);
        const int r = static_cast<int>(k) % std::max(1, perColumn);
        const QPoint at(2 + c * column, top + r * step);
        // Must agree with the test in StatePointKey, or the colour would contradict the line's
        // stage.
        const bool isLT = rows.MT[k] < 1;
        hasLT = hasLT || isLT;
        marker(at, static_cast<int>(k) + 1, isLT);
        // Without its stage: the circle's colour tells it.
        const std::string line = key[k].substr(key[k].find(": ") + 2);
        p.setPen(text);
        // The text is 130 pixels wide and starts 13 pixels after the marker's left edge, so the
        // right column ends at 291, just inside the picture.
        p.drawText(QRect(at.x() + size + 3, at.y() - 1, column - size - 6, size + 2), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(line));
    }
    // Which colour is which stage, in the schematic's right margin.
    int y = 4;
    for (bool isLT : {false, true}) {
        // MT comes first and is drawn in any case; LT is left out when no row of the key belongs
        // to it.
        if (isLT && !hasLT)
            break;
        const QPoint at(StatePointPictureWidth - 42, y);
        marker(at, 0, isLT);
        p.setPen(text);
        p.drawText(QRect(at.x() + size + 3, y - 1, 30, size + 2), Qt::AlignLeft | Qt::AlignVCenter,
                   isLT ? QStringLiteral("LT") : QStringLiteral("MT"));
        y += size + 4;
    }
    return image;
}

}  // namespace sysdiagrams
