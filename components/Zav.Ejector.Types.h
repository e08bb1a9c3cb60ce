// The two enumerations of the ejector and the nominal design point the user
// edits for a vapour ejector (SI: K, Pa; the entrainment ratio is entrained
// over motive mass flow).
#pragma once

#include "Zav.Units.ValueWithUnit.h"

#include <cstdint>
#include <string>

class TvbkBinaryIniFile;

// Stored as its ordinal.
enum TZavEjectorType : std::uint8_t { VapourEjector, LiquidEjector };

// The efficiency curve over the volume-flow ratio; never stored. Scoped,
// because Power is also the checked power function.
enum class TZavEjectorFitCurve : std::uint8_t { Polynomial, Power };

// The nominal operating point of an ejector as the user enters it. Every
// value starts unset, so its default applies until a value is entered or
// loaded.
class TBasicEjectorDesign {
public:
    // Te 263.15 K, superheat 10 K, Tint 277.15 K, Pgc 9.5 MPa, Tgo 310.15 K,
    // entrainment the standard value "StdEjectorEntrainment".
    TBasicEjectorDesign();
    virtual ~TBasicEjectorDesign() = default;
    TBasicEjectorDesign(const TBasicEjectorDesign&) = delete;
    TBasicEjectorDesign& operator=(const TBasicEjectorDesign&) = delete;

    // NonStandard and the six values (entered, suggested and default numbers).
    virtual void Assign(const TBasicEjectorDesign& ABasicDesign);
    // "NonStandardEjector" (default false), then "TeNom", "DTshNom",
    // "TintNom", "PgcNom", "TgoNom", "EntrainmentNom"; a missing key leaves
    // its value unset.
    virtual void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    virtual void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    // The user keeps these values; automatic sizing does not overwrite them.
    bool NonStandard = false;
    TvbkTemperature& TeNom() { return FTeNom; }
    const TvbkTemperature& TeNom() const { return FTeNom; }
    TvbkTemperatureDiff& DTshNom() { return FDTshNom; }
    const TvbkTemperatureDiff& DTshNom() const { return FDTshNom; }
    TvbkTemperature& TintNom() { return FTintNom; }
    const TvbkTemperature& TintNom() const { return FTintNom; }
    TvbkPressure& PgcNom() { return FPgcNom; }
    const TvbkPressure& PgcNom() const { return FPgcNom; }
    TvbkTemperature& TgoNom() { return FTgoNom; }
    const TvbkTemperature& TgoNom() const { return FTgoNom; }
    TvbkNoUnit& EntrainmentNom() { return FEntrainmentNom; }
    const TvbkNoUnit& EntrainmentNom() const { return FEntrainmentNom; }

private:
    TvbkTemperature FTeNom;
    TvbkTemperatureDiff FDTshNom;
    TvbkTemperature FTintNom;
    TvbkPressure FPgcNom;
    TvbkTemperature FTgoNom;
    TvbkNoUnit FEntrainmentNom;
};
