/*
 * Copies the reference system's load profiles onto the other systems of a list.
 * AssignReferenceCapacities finds the reference, then picks heating or cooling for each other
 * system by its type and the two settings. For cooling, ReferenceLoadMap decides which reference
 * side feeds which own side, and AssignReferenceCoolingCap carries that out. The reference itself
 * is only read.
 */
#include "Zav.PackSystem.ReferenceCapacity.h"

#include "Zav.Base.SafeIniFile.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"

namespace {

const char* const kGeneral = "General";

bool IsTwoPack(const TvbkPackSystem& S) { return TwoPackSystemTypes.Contains(S.SystemType()); }

}  // namespace

TvbkEqualLoadSettings ReadEqualLoadSettings(const TvbkSafeIniFile& Ini)
{
    TvbkEqualLoadSettings s;
    s.EqualCoolCap = Ini.ReadBool(kGeneral, "EqualCoolCap", true);
    s.EqualHeatCap = Ini.ReadBool(kGeneral, "EqualHeatCap", true);
    return s;
}

void WriteEqualLoadSettings(TvbkSafeIniFile& Ini, const TvbkEqualLoadSettings& Settings)
{
    Ini.WriteBool(kGeneral, "EqualCoolCap", Settings.EqualCoolCap);
    Ini.WriteBool(kGeneral, "EqualHeatCap", Settings.EqualHeatCap);
}

TvbkReferenceLoadMap ReferenceLoadMap(bool TwoPack, bool ReferenceTwoPack)
{
    using S = TvbkReferenceLoadSource;
    if (TwoPack && ReferenceTwoPack)
        return {S::rlsMT, S::rlsLT};
    // The single-pack reference has just one load. It goes to the LT side, and the MT side gets
    // none, so the duty is not counted twice.
    if (TwoPack)
        return {S::rlsMTWithoutLoad, S::rlsMT};
    if (ReferenceTwoPack)
        return {S::rlsLT, S::rlsNone};
    return {S::rlsMT, S::rlsNone};
}

void AssignReferenceCoolingCap(TvbkPackSystem& System, const TvbkPackSystem& Reference)
{
    const TvbkGenericProfile& refMT = Reference.Properties().SuctionSide().QeProfile();
    const TvbkGenericProfile& refLT = Reference.LTProperties().SuctionSide().QeProfile();
    const auto take = [&](TvbkGenericProfile& Own, TvbkReferenceLoadSource Source) {
        switch (Source) {
        case TvbkReferenceLoadSource::rlsMT:
            Own.Assign(refMT);
            break;
        case TvbkReferenceLoadSource::rlsLT:
            Own.Assign(refLT);
            break;
        case TvbkReferenceLoadSource::rlsMTWithoutLoad:
            Own.Assign(refMT);
            // Has to follow Assign, which would bring the reference's own value back. The rest of
            // the profile stays that of the reference.
            Own.DimValue().SetSIValue(0.0);
            break;
        // The side keeps the profile it had; nothing is cleared.
        case TvbkReferenceLoadSource::rlsNone:
            break;
        }
    };
    const TvbkReferenceLoadMap map = ReferenceLoadMap(IsTwoPack(System), IsTwoPack(Reference));
    take(System.Properties().SuctionSide().QeProfile(), map.MT);
    take(System.LTProperties().SuctionSide().QeProfile(), map.LT);
}

void AssignReferenceHeatingCap(TvbkPackSystem& System, const TvbkPackSystem& Reference)
{
    TvbkDischargeSideHP& own = System.Properties().DischargeSideHP();
    const TvbkDischargeSideHP& ref = Reference.Properties().DischargeSideHP();
    own.QcProfile().Assign(ref.QcProfile());
    // This choice is held beside the profile and not in it, so it needs its own copy.
    own.UseDayMeanTamb = ref.UseDayMeanTamb;
}

TvbkPackSystem* FindReferenceSystem(const TvbkPackSystemList& Systems)
{
    for (int i = 0; i < Systems.Count(); ++i)
        if (Systems.Items(i).ReferenceSystem())
            return &Systems.Items(i);
    return nullptr;
}

void AssignReferenceCapacities(TvbkPackSystemList& Systems, const TvbkEqualLoadSettings& Settings)
{
    const TvbkPackSystem* reference = FindReferenceSystem(Systems);
    if (reference == nullptr)
        return;
    for (int i = 0; i < Systems.Count(); ++i) {
        TvbkPackSystem& system = Systems.Items(i);
        // Compared by address, not by flag: a second system flagged as reference is treated like
        // the others and takes over the loads of the first.
        if (&system == reference)
            continue;
        // The type is decided before the setting, so a heating system with EqualHeatCap off keeps
        // its loads and does not fall through to the cooling branch.
        if (HeatingSystemTypes.Contains(system.SystemType())) {
            if (Settings.EqualHeatCap)
                AssignReferenceHeatingCap(system, *reference);
        } else if (Settings.EqualCoolCap) {
            AssignReferenceCoolingCap(system, *reference);
        }
    }
}
