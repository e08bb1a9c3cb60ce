// The pictures of the system frame: a schematic of a whole system of one
// type (its packs, evaporators, cascade exchanger, condenser or gas cooler,
// heat source and heating) with flooded or dry-expansion evaporators. The
// build draws them into "System diagrams" beside the programs as
// "TT_MM_LL_<name>.png": the type's two-digit number, the MT and the LT
// pack's option characters (flooded, indirect) and the type's name.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace sysdiagrams {

constexpr int SystemPictureWidth = 400;
constexpr int SystemPictureHeight = 300;

// One system type the frame offers, with the flooded choices it offers.
struct TSystemTypeArt {
    int Type;
    const char* Name;
    const char* Caption;
    bool MTFloodedChoice;
    bool LTFloodedChoice;
};

// The types 0 to 24.
const std::vector<TSystemTypeArt>& SystemTypeArts();
// The picture of a type with the MT and LT evaporators flooded or not.
QImage DrawSystemPicture(const TSystemTypeArt& Art, bool FloodedMT, bool FloodedLT);
// "TT_MM_LL_<name>.png".
QString SystemPictureFileName(const TSystemTypeArt& Art, bool FloodedMT, bool FloodedLT);

}  // namespace sysdiagrams
