/*
 * Gives the nominal design point of an ejector its defaults, copies it and moves it to and from an
 * ini section. The work is delegated value by value, with the plain flag NonStandard handled
 * beside the unit-carrying values.
 */
#include "Zav.Ejector.Types.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

// StdValues() is called during construction, so the standard values must be available before the
// first design is created.
TBasicEjectorDesign::TBasicEjectorDesign()
    : FTeNom(263.15),
      FDTshNom(10.0),
      FTintNom(277.15),
      FPgcNom(9500000.0),
      FTgoNom(310.15),
      FEntrainmentNom(StdValues().StdEjectorEntrainment)
{
}

void TBasicEjectorDesign::Assign(const TBasicEjectorDesign& ABasicDesign)
{
    NonStandard = ABasicDesign.NonStandard;
    FTeNom.Assign(ABasicDesign.FTeNom);
    FDTshNom.Assign(ABasicDesign.FDTshNom);
    FTintNom.Assign(ABasicDesign.FTintNom);
    FPgcNom.Assign(ABasicDesign.FPgcNom);
    FTgoNom.Assign(ABasicDesign.FTgoNom);
    FEntrainmentNom.Assign(ABasicDesign.FEntrainmentNom);
}

void TBasicEjectorDesign::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    NonStandard = AIni.ReadBool(Section, "NonStandardEjector", false);
    FTeNom.LoadFromIni(AIni, Section, "TeNom");
    FDTshNom.LoadFromIni(AIni, Section, "DTshNom");
    FTintNom.LoadFromIni(AIni, Section, "TintNom");
    FPgcNom.LoadFromIni(AIni, Section, "PgcNom");
    FTgoNom.LoadFromIni(AIni, Section, "TgoNom");
    FEntrainmentNom.LoadFromIni(AIni, Section, "EntrainmentNom");
}

// Each key must match the one LoadFromIni reads for the same value; a renamed key would come back
// as unset, or as false for the flag.
void TBasicEjectorDesign::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteBool(Section, "NonStandardEjector", NonStandard);
    FTeNom.SaveToIni(AIni, Section, "TeNom");
    FDTshNom.SaveToIni(AIni, Section, "DTshNom");
    FTintNom.SaveToIni(AIni, Section, "TintNom");
    FPgcNom.SaveToIni(AIni, Section, "PgcNom");
    FTgoNom.SaveToIni(AIni, Section, "TgoNom");
    FEntrainmentNom.SaveToIni(AIni, Section, "EntrainmentNom");
}
