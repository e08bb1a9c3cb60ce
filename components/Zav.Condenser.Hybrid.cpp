// The hybrid cooler: an air-cooled coil with adiabatic pre-cooling pads.
#include "Zav.Condenser.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.SameValue.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Solver.NewtonRaphson.h"

#include <algorithm>
#include <cmath>

TvbkHybridCooler::TvbkHybridCooler()
{
    FHasPump = true;
    FHasFan = true;
    FSatEffNom = StdValues().StdCondTempEffHC;
    // The standard value is in kelvin, while FTambMin is compared with Tdry in degC.
    FTambMin = StdValues().StdCondTambMinHCSI - 273.15;
    FVairNom = 0.0;
}

void TvbkHybridCooler::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    TvbkAirCooledCondenser::Assign(ABaseExchanger);
    if (const auto* source = dynamic_cast<const TvbkHybridCooler*>(&ABaseExchanger)) {
        FSatEffNom = source->FSatEffNom;
        FTambMin = source->FTambMin;
        FVairNom = source->FVairNom;
        FTcNom = source->FTcNom;
    }
}

// The tolerance matters as well: an efficiency just under 1 would send the logarithm in
// InitExchanger towards infinity.
bool TvbkHybridCooler::PadsSaturate() const
{
    // An efficiency above 1 is taken as 1: the pads cannot cool the air
    // below its wet bulb.
    return CompareValue(FSatEffNom, 1.0, 1e-5) >= 0;
}

// Heat capacity rate of the air stream: density times volume flow times specific heat of the moist
// air. Amb holds degC and percent, FHumAir takes kelvin and a fraction, hence the conversions.
double TvbkHybridCooler::AirCapacityRate(const TvbkAmb& Amb, double V) const
{
    const double T = Amb.Tdry + 273.15;
    const double w = FHumAir.WTRH(T, Amb.RH / 100.0);
    return FHumAir.RhoWetTW(T, w) * V * FHumAir.CpWetW(w);
}

void TvbkHybridCooler::InitExchanger()
{
    TvbkAirCooledCondenser::InitExchanger();
    const TvbkStdValues& s = StdValues();
    TvbkAmb reference;
    reference.SetConstTemp(s.StdCondTempEffTambHCSI - 273.15);
    reference.RH = s.StdCondTempEffRHHCSI * 100.0;
    reference.Twb = FHumAir.TwbTRH(s.StdCondTempEffTambHCSI, s.StdCondTempEffRHHCSI) - 273.15;
    FCdotSec_Nom = AirCapacityRate(reference, FVairNom);
    // Inverts efficiency = 1 - exp(-UA / C): an efficiency of 0.8 gives a UA of 1.609 times the
    // air's rate. The -1 only marks saturating pads; UpdateTamb tests PadsSaturate before it would
    // use this value.
    FUA_100_water = PadsSaturate() ? -1.0 : -std::log(1.0 - FSatEffNom) * FCdotSec_Nom;
}

void TvbkHybridCooler::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkAirCooledCondenser::Load(AIni, Section);
    const TvbkStdValues& s = StdValues();
    LoadAirKeys(AIni, Section, "Hybrid_DT_0", "Hybrid_DTNom", s.StdCondDTHCSI);
    FSatEffNom = AIni.ReadFloat(Section, "Hybrid_TempEff", s.StdCondTempEffHC);
    FTambMin = AIni.ReadFloat(Section, "Hybrid_TambMin", s.StdCondTambMinHCSI - 273.15);
    FVairNom = AIni.ReadFloat(Section, "Hybrid_VairNom", 0.0);
    // The base Load worked with the Air_ keys, so the coil and pad UAs have to be derived again
    // from the Hybrid_ keys.
    InitExchanger();
}

void TvbkHybridCooler::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkAirCooledCondenser::Save(AIni, Section);
    AIni.WriteFloat(Section, "Hybrid_DT_0", FDT_0);
    AIni.WriteFloat(Section, "Hybrid_DTNom", FDTNom);
    AIni.WriteFloat(Section, "Hybrid_TempEff", FSatEffNom);
    AIni.WriteFloat(Section, "Hybrid_TambMin", FTambMin);
    AIni.WriteFloat(Section, "Hybrid_VairNom", FVairNom);
}

void TvbkHybridCooler::SetCondenserDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom,
                                                double AWFanNom, double AWPumpNom, double ASatEff,
                                                double ATambMin, double AVairNom)
{
    SetLoopCoolerDesignValues(ADT_0, AQc_0, ADTNom, AQcNom, AWFanNom, AWPumpNom);
    FSatEffNom = ASatEff;
    FTambMin = ATambMin;
    FVairNom = AVairNom;
    // Needed after the pad values are stored, since the pads' UA depends on FSatEffNom and
    // FVairNom.
    InitExchanger();
}

void TvbkHybridCooler::StandardCondenser(double NominalQc, double NominalTc, double, double)
{
    const TvbkStdValues& s = StdValues();
    FDT_0 = FIsTranscriticalCycle ? s.StdCondDTACTransSI : s.StdCondDTHCSI;
    FDTNom = FDT_0;
    SplitAuxPower(NominalQc, FIsTranscriticalCycle ? s.StdCondWFanNomPctACTrans : s.StdCondWFanNomPctHC);
    FTambMin = (FIsTranscriticalCycle ? s.StdGCTambMinHCSI : s.StdCondTambMinHCSI) - 273.15;
    FQc_0 = s.StdCondQcPctFanOffHC / 100.0 * NominalQc;
    FQNom = NominalQc;
    FTcNom = NominalTc;
    FSatEffNom = s.StdCondTempEffHC;
    // SplitAuxPower must have run before this, because the air flow follows from the fan power:
    // 2400 at a specific fan power of 600 gives 4.
    FVairNom = FWFanNom / s.StdCondSFPHCSI;
    InitExchanger();
}

// Recovers the pad efficiency from the temperatures, the reverse of the last step of UpdateTamb:
// 30 degC dry, 20 wet bulb and 22 after the pads give 0.8. Saturated air has no depression to use
// and gives 0.
double TvbkHybridCooler::SatEff(const TvbkAmb& CondAmb) const
{
    const double wetBulbDepression = CondAmb.Tdry - CondAmb.Twb;
    if (IsZero(wetBulbDepression))
        return 0.0;
    return 1.0 - (CondAmb.TAmb - CondAmb.Twb) / wetBulbDepression;
}

void TvbkHybridCooler::UpdateTamb(double Capacity, TvbkAmb& CondAmb)
{
    if (CondAmb.Tdry < FTambMin) {
        FSatEff = 0.0;
    } else {
        const double Cair = AirCapacityRate(CondAmb, Capacity * FVairNom);
        // Without air flow the exponent would divide by zero; its limit for a vanishing flow is an
        // efficiency of 1. A nominal air flow of 0 ends here too.
        if (IsZero(Cair) || PadsSaturate()) {
            FSatEff = 1.0;
        } else {
            // Without speed control the UA and the air rate both scale with Capacity, which
            // cancels out, so the efficiency depends only on the air state. With speed control the
            // UA follows a power of Capacity and the efficiency changes with fan speed.
            const double UAw = FSpeedControlledFan
                                   ? FUA_100_water * std::pow(Capacity, StdValues().StdHumPadUAPowerSpeedHC)
                                   : FUA_100_water * Capacity;
            FSatEff = 1.0 - std::exp(-UAw / Cair);
        }
    }
    CondAmb.TAmb = CondAmb.Tdry - FSatEff * (CondAmb.Tdry - CondAmb.Twb);
}

// Assumes the capacity c for the pads, works out the coil capacity needed with the air they
// deliver, and returns the difference, which is zero when both agree. Each call also leaves its
// results in Work, FSatEff, FCapacity and the auxiliary power.
double TvbkHybridCooler::WetCapacityResidual(double c, double Tc, double Qc, TvbkAmb& Work, bool PumpOn,
                                             bool AllowCapAbove100)
{
    UpdateTamb(c, Work);
    // Condensing at the air temperature needs the full coil.
    if (SameValue(Tc, Work.TAmb))
        FCapacity = 1.0;
    else
        FCapacity = FanCapacity(Qc / (Tc - Work.TAmb));
    // CalcAuxPower looks at the member and not at PumpOn, so the flag is switched for this one
    // call and then set back.
    FHasPump = PumpOn;
    CalcAuxPower(AllowCapAbove100);
    FHasPump = true;
    return FCapacity - c;
}

void TvbkHybridCooler::SolveWetCapacity(double Tc, double Qc, TvbkAmb& CondAmb, bool AllowCapAbove100)
{
    // The trial calls change only this copy; the air temperature reached is written to CondAmb at
    // the end.
    TvbkAmb work = CondAmb;
    const double upper = AllowCapAbove100 ? 10.0 : 1.0;
    if (work.Tdry < FTambMin) {
        // Dry pads: no pump, no pre-cooling.
        WetCapacityResidual(0.0, Tc, Qc, work, false, AllowCapAbove100);
    } else if (QcCap100(Tc, work) < Qc) {
        // Even full capacity falls short, so there is no balance to search for. This call also
        // replaces the FCapacity and FSatEff that QcCap100 has just set.
        WetCapacityResidual(1.0, Tc, Qc, work, true, AllowCapAbove100);
    } else {
        double c = 1.0;
        try {
            // The root is sought between 0 and upper. The value of c is not read afterwards: what
            // counts is the state the residual calls leave in the members and in work.
            Brent1Obj(
                c, 1e-5, 10,
                [&](double X) { return WetCapacityResidual(X, Tc, Qc, work, true, AllowCapAbove100); }, 0.0,
                upper);
        } catch (...) {
            // no bracket, too many steps or a fault of the residual: full capacity
            WetCapacityResidual(1.0, Tc, Qc, work, true, AllowCapAbove100);
        }
    }
    CondAmb.TAmb = work.TAmb;
    CondAmb.TSupply = work.TAmb;
    CondAmb.TReturn = work.TAmb;
}

TvbkAmb TvbkHybridCooler::CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100)
{
    if (!FInitialized)
        InitExchanger();
    TvbkAmb result = CondAmb;
    SolveWetCapacity(Tc, Qc, result, AllowCapAbove100);
    // The air flow stops at its nominal value even where FCapacity is allowed above 1.
    FVair = FVairNom * std::min(FCapacity, 1.0);
    if (result.Tdry < FTambMin) {
        FmWater = 0.0;
    } else {
        const double T = result.Tdry + 273.15;
        double I = 0.0, w = 0.0;
        FHumAir.IWTRH(T, result.RH / 100.0, I, w);
        const double ma = FHumAir.RhoWetTW(T, w) * FVair;
        // The pads cool the air at constant enthalpy, so the humidity after them follows from TAmb
        // and the entering I. The rise in humidity times the air mass flow is the water
        // evaporated.
        const double w2 = FHumAir.WTI(result.TAmb + 273.15, I);
        FmWater = ma * (w2 - w);
    }
    return result;
}

double TvbkHybridCooler::QcCap100(double Tc, TvbkAmb CondAmb)
{
    if (!FInitialized)
        InitExchanger();
    FCapacity = 1.0;
    FSatEff = FSatEffNom;
    // Pre-cooled air raises the capacity: at 35 degC dry, 20 wet bulb and an efficiency of 0.8 the
    // coil sees 23 degC, so Tc 38 leaves 15 K instead of 3. Below FTambMin the pads are dry and
    // the coil sees Tdry.
    const double Tair =
        CondAmb.Tdry >= FTambMin ? CondAmb.Tdry - FSatEff * (CondAmb.Tdry - CondAmb.Twb) : CondAmb.Tdry;
    const double result = FUA_100 * (Tc - Tair);
    CalcAuxPower(true);
    return result;
}
