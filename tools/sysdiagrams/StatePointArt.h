// The pictures above the rating points' state-point table: the system's
// schematic with a key that numbers its state points as the table numbers
// its rows (row k: the stage and the place of its point). The build draws
// them into "System diagrams statepoints" beside the programs as
// "TT_MM_LL_<name>.png" (the type's two-digit number and the option digits
// of the MT and LT stage: flooded, indirect), one for every type with a
// state-point table and every flooded choice the type offers.
#pragma once

#include "SystemTypeArt.h"

#include <QImage>
#include <QString>

#include <string>
#include <vector>

namespace sysdiagrams {

// The size of the picture's place above the table: it stands there whole.
constexpr int StatePointPictureWidth = 292;
constexpr int StatePointPictureHeight = 292;

// The types whose rating points have a state-point table.
bool HasStatePoints(int Type);
// The key's lines, one per table row: "MT: compressor discharge" and the like.
std::vector<std::string> StatePointKey(int Type, bool FloodedMT);
QImage DrawStatePointPicture(const TSystemTypeArt& Art, bool FloodedMT, bool FloodedLT);
// "TT_MM_LL_<name>.png", as the system picture.
QString StatePointPictureFileName(const TSystemTypeArt& Art, bool FloodedMT, bool FloodedLT);

}  // namespace sysdiagrams
