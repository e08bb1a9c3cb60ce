// The air-cooled condenser, the dry cooler and the free cooler.
#include "Zav.Condenser.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.SameValue.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

// ---- TvbkAirCooledCondenser -------------------------------------------------------

TvbkAirCooledCondenser::TvbkAirCooledCondenser()
{
    FHasPump = false;
    FHasFan = true;
}

// The base part is taken from whatever exchanger is given, the three design fields only from an
// air-cooled source or a class derived from it. Another source leaves them as they are.
void TvbkAirCooledCondenser::Assign(const TBaseExternalHeatExchanger& ABaseExchanger)
{
    TvbkBasicCondenser::Assign(ABaseExchanger);
    if (const auto* source = dynamic_cast<const TvbkAirCooledCondenser*>(&ABaseExchanger)) {
        FDT_0 = source->FDT_0;
        FQc_0 = source->FQc_0;
        FDTNom = source->FDTNom;
    }
}

// Turns the two design points into UAs, FUA_0 with the fan off and FUA_100 at full fan: a nominal
// heat of 100000 at 10 K gives 10000 per K. If either difference is not positive, nothing changes
// here and FInitialized is not set, so a calculation that finds it false tries again.
void TvbkAirCooledCondenser::InitExchanger()
{
    if (FDT_0 > 0.0 && FDTNom > 0.0) {
        FUA_0 = FQc_0 / FDT_0;
        FUA_100 = FQNom / FDTNom;
        FInitialized = true;
    }
}

// Rereads the two differences under a cooler's own keys after the base Load has filled them; FQc_0
// stays as read from Air_Qc_0. The caller must run InitExchanger again, because the UAs still rest
// on the earlier values.
void TvbkAirCooledCondenser::LoadAirKeys(TvbkBinaryIniFile& AIni, const std::string& Section, const char* KeyDT_0,
                                         const char* KeyDTNom, double DefaultDT)
{
    FDT_0 = AIni.ReadFloat(Section, KeyDT_0, DefaultDT);
    FDTNom = AIni.ReadFloat(Section, KeyDTNom, DefaultDT);
}

void TvbkAirCooledCondenser::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkBasicCondenser::Load(AIni, Section);
    FDT_0 = AIni.ReadFloat(Section, "Air_DT_0", StdValues().StdCondDTACSI);
    FQc_0 = AIni.ReadFloat(Section, "Air_Qc_0", 0.0);
    FDTNom = AIni.ReadFloat(Section, "Air_DTNom", StdValues().StdCondDTACSI);
    InitExchanger();
}

void TvbkAirCooledCondenser::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkBasicCondenser::Save(AIni, Section);
    AIni.WriteFloat(Section, "Air_DT_0", FDT_0);
    AIni.WriteFloat(Section, "Air_Qc_0", FQc_0);
    AIni.WriteFloat(Section, "Air_DTNom", FDTNom);
}

void TvbkAirCooledCondenser::SetCondenserDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom,
                                                      double AWFanNom)
{
    FDT_0 = ADT_0;
    FDTNom = ADTNom;
    FQc_0 = AQc_0;
    FQNom = AQcNom;
    FWFanNom = AWFanNom;
    InitExchanger();
}

// The fan gets what the pump leaves, so the two add up to W. With a NominalQc of 100000, 3 percent
// and a pump fraction of 0.2, W is 3000: 600 for the pump and 2400 for the fan.
void TvbkAirCooledCondenser::SplitAuxPower(double NominalQc, double Pct)
{
    const double W = Pct / 100.0 * NominalQc;
    FWPumpNom = FPumpPowerFraction * W;
    FWFanNom = W - FWPumpNom;
}

// One difference serves both design points, so with a positive DT the ratio FUA_0 / FUA_100 equals
// QcPctFanOff / 100.
void TvbkAirCooledCondenser::SizeLoopCooler(double NominalQc, double DT, double QcPctFanOff, double WPct)
{
    FDT_0 = DT;
    FDTNom = DT;
    FQc_0 = QcPctFanOff / 100.0 * NominalQc;
    SplitAuxPower(NominalQc, WPct);
    FQNom = NominalQc;
    InitExchanger();
}

void TvbkAirCooledCondenser::SetLoopCoolerDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom,
                                                       double AWFanNom, double AWPumpNom)
{
    FWPumpNom = AWPumpNom;
    TvbkAirCooledCondenser::SetCondenserDesignValues(ADT_0, AQc_0, ADTNom, AQcNom, AWFanNom);
}

void TvbkAirCooledCondenser::StandardCondenser(double NominalQc, double, double, double)
{
    const TvbkStdValues& s = StdValues();
    // A transcritical cycle has its own difference and fan share; the fan-off share is the same
    // for both cycles.
    FDT_0 = FIsTranscriticalCycle ? s.StdCondDTACTransSI : s.StdCondDTACSI;
    FDTNom = FDT_0;
    FQc_0 = s.StdCondQcPctFanOffAC / 100.0 * NominalQc;
    FWFanNom = (FIsTranscriticalCycle ? s.StdCondWFanNomPctACTrans : s.StdCondWFanNomPctAC) / 100.0 * NominalQc;
    FQNom = NominalQc;
    InitExchanger();
}

// Linear between fan off and full fan: with UAs of 1000 and 10000, a needed UA of 5500 gives 0.5.
// The result is not limited here, so it falls below 0 under FUA_0 and exceeds 1 over FUA_100.
double TvbkAirCooledCondenser::FanCapacity(double UA) const
{
    // Equal UAs would divide by zero, so the fan is then either off or full.
    if (SameValue(FUA_100, FUA_0))
        return UA <= FUA_0 ? 0.0 : 1.0;
    return (UA - FUA_0) / (FUA_100 - FUA_0);
}

TvbkAmb TvbkAirCooledCondenser::CalcCondenser(double Tc, double Qc, TvbkAmb CondAmb, bool AllowCapAbove100)
{
    if (!FInitialized)
        InitExchanger();
    // The UA needed is the heat over the difference to the dry air: 50000 at Tc 40 and air of 30
    // degC needs 5000. FCapacity is set first because CalcAuxPower is not handed it.
    if (!SameValue(Tc, CondAmb.Tdry))
        FCapacity = FanCapacity(Qc / (Tc - CondAmb.Tdry));
    else
        FCapacity = 0.0;
    CalcAuxPower(AllowCapAbove100);
    CondAmb.TAmb = CondAmb.Tdry;
    return CondAmb;
}

double TvbkAirCooledCondenser::QcCap100(double Tc, TvbkAmb CondAmb)
{
    if (!FInitialized)
        InitExchanger();
    // This replaces the capacity an earlier CalcCondenser left, so read that result before asking
    // for the full capacity.
    FCapacity = 1.0;
    const double result = FUA_100 * (Tc - CondAmb.Tdry);
    CalcAuxPower(true);
    return result;
}

double TvbkAirCooledCondenser::TcGuess(double Qc, const TvbkAmb& CondAmb, double)
{
    // Without a full-fan UA (never initialised) the nominal difference is
    // the best guess.
    if (IsZero(Qc) || !(FUA_100 > 0.0))
        return CondAmb.Tdry + FDTNom;
    // Assumes full fan: 100000 with a UA of 10000 puts Tc 10 K above the dry air.
    return CondAmb.Tdry + Qc / FUA_100;
}

// ---- TvbkDryCooler ----------------------------------------------------------------

TvbkDryCooler::TvbkDryCooler()
{
    FHasPump = true;
    FHasFan = true;
}

void TvbkDryCooler::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkAirCooledCondenser::Load(AIni, Section);
    // The cooler's own keys replace what the Air_ keys gave. Where they are absent the dry-cooler
    // standard applies, not the Air_ value.
    LoadAirKeys(AIni, Section, "DryCool_DT_0", "DryCool_DTNom", StdValues().StdCondDTDCSI);
    InitExchanger();
}

void TvbkDryCooler::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    TvbkAirCooledCondenser::Save(AIni, Section);
    AIni.WriteFloat(Section, "DryCool_DT_0", FDT_0);
    AIni.WriteFloat(Section, "DryCool_DTNom", FDTNom);
}

void TvbkDryCooler::StandardCondenser(double NominalQc, double, double, double)
{
    const TvbkStdValues& s = StdValues();
    SizeLoopCooler(NominalQc, s.StdCondDTDCSI, s.StdCondQcPctFanOffDC, s.StdCondWFanNomPctDC);
}

void TvbkDryCooler::SetCondenserDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom,
                                             double AWFanNom, double AWPumpNom)
{
    SetLoopCoolerDesignValues(ADT_0, AQc_0, ADTNom, AQcNom, AWFanNom, AWPumpNom);
}

// ---- TvbkFreeCooler ---------------------------------------------------------------

TvbkFreeCooler::TvbkFreeCooler()
{
    FHasPump = true;
    FHasFan = true;
}

void TvbkFreeCooler::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    TvbkAirCooledCondenser::Load(AIni, Section);
    // The base Load has already read these same keys. The second reading matters only where they
    // are absent: it puts the free-cooler standard in place of the condenser's.
    LoadAirKeys(AIni, Section, "Air_DT_0", "Air_DTNom", StdValues().StdFreeCoolDTDCSI);
    InitExchanger();
}

void TvbkFreeCooler::StandardCondenser(double NominalQc, double, double, double)
{
    const TvbkStdValues& s = StdValues();
    SizeLoopCooler(NominalQc, s.StdFreeCoolDTDCSI, s.StdFreeCoolQPctFanOffDC, s.StdFreeCoolWFanNomPctDC);
}

void TvbkFreeCooler::SetCondenserDesignValues(double ADT_0, double AQc_0, double ADTNom, double AQcNom,
                                              double AWFanNom, double AWPumpNom)
{
    SetLoopCoolerDesignValues(ADT_0, AQc_0, ADTNom, AQcNom, AWFanNom, AWPumpNom);
}
