// The pictures of the discharge-side frame: a schematic of one refrigeration
// stage with the condenser of one type, optionally with a heat-recovery
// exchanger in the discharge line. The build draws them into the folder
// "System diagrams" beside the programs as "<code>[_HR].bmp".
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace sysdiagrams {

constexpr int DiagramWidth = 220;
constexpr int DiagramHeight = 236;

// The condenser codes: "AC", "DC", "EC", "CT", "WC", "HC".
QStringList CondenserCodes();
// The picture of one condenser code; an unknown code draws the bare cycle.
QImage DrawDiagram(const QString& Code, bool HeatRecovery);
// The file name of a picture: code, "_HR" with heat recovery, ".bmp".
QString DiagramFileName(const QString& Code, bool HeatRecovery);

}  // namespace sysdiagrams
